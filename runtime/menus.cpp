/*
 * Builds menu bars, submenus, commands and separators, and reads or changes their captions.
 * Captions go in through legende and come out through sansEsperluettes, so callers handle plain
 * text both ways. Each node gets its bar or menu as Qt parent, which deletes it; addMenu and
 * addAction alone would take no ownership.
 */
#include "runtime/menus.h"

namespace rt {

QString legende(const QString& texte)
{
    QString t = texte;
    t.replace(QLatin1Char('&'), QLatin1String("&&"));
    return t;
}

// Undoes legende. The replacement runs left to right without overlap, so "A&&&&B" gives back
// "A&&B", and a lone "&" stays.
static QString sansEsperluettes(QString t)
{
    return t.replace(QLatin1String("&&"), QLatin1String("&"));
}

QMenu* sousMenu(QMenuBar* barre, const QString& nom, const QString& titre)
{
    auto* m = new QMenu(legende(titre), barre);
    m->setObjectName(nom);
    barre->addMenu(m);
    return m;
}

QMenu* sousMenu(QMenu* parent, const QString& nom, const QString& titre)
{
    auto* m = new QMenu(legende(titre), parent);
    m->setObjectName(nom);
    parent->addMenu(m);
    return m;
}

QAction* commande(QMenuBar* barre, const QString& nom, const QString& titre)
{
    auto* a = new QAction(legende(titre), barre);
    a->setObjectName(nom);
    barre->addAction(a);
    return a;
}

QAction* commande(QMenu* parent, const QString& nom, const QString& titre)
{
    auto* a = new QAction(legende(titre), parent);
    a->setObjectName(nom);
    parent->addAction(a);
    return a;
}

QAction* separateur(QMenu* parent, const QString& nom)
{
    QAction* a = parent->addSeparator();
    a->setObjectName(nom);
    return a;
}

void setTitre(QMenu* m, const QString& texte) { m->setTitle(legende(texte)); }
void setTitre(QAction* a, const QString& texte) { a->setText(legende(texte)); }
QString titre(const QMenu* m) { return sansEsperluettes(m->title()); }
QString titre(const QAction* a) { return sansEsperluettes(a->text()); }

void activer(QMenu* m, bool actif) { m->menuAction()->setEnabled(actif); }
bool actif(const QMenu* m) { return m->menuAction()->isEnabled(); }

} // namespace rt
