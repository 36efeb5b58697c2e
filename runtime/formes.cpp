#include "runtime/formes.h"

#include "runtime/accessibilite.h"
#include "runtime/attente.h"

#include <QDialog>
#include <QHash>
#include <QPixmapCache>
#include <QDebug>

#include <algorithm>

namespace rt {

namespace {
struct Entree {
    Registre::Fabrique fabrique;
    QPointer<QWidget> instance;
    bool enChargement = false;
};

QHash<QString, Entree>& table()
{
    static QHash<QString, Entree> t;
    return t;
}

// The running guarded handlers of each busy form, innermost last, and
// whether it was unloaded meanwhile.
struct Occupation {
    QList<const char*> gestionnaires;
    bool dechargee = false;
};

QHash<const QWidget*, Occupation>& occupations()
{
    static QHash<const QWidget*, Occupation> o;
    return o;
}
} // namespace

EnCours::EnCours(QWidget* forme, const char* gestionnaire)
    : m_forme(forme), m_cle(forme), m_gestionnaire(gestionnaire)
{
    // While the program waits for another station nothing starts: the
    // handler that waits goes on afterwards.
    if (attenteEnCours()) {
        m_premier = false;
        return;
    }
    Occupation& o = occupations()[m_cle];
    m_premier = std::none_of(o.gestionnaires.cbegin(), o.gestionnaires.cend(),
                             [gestionnaire](const char* g) { return qstrcmp(g, gestionnaire) == 0; });
    if (m_premier)
        o.gestionnaires.append(gestionnaire);
}

EnCours::~EnCours()
{
    if (!m_premier)
        return;
    auto it = occupations().find(m_cle);
    if (it == occupations().end())
        return;
    it->gestionnaires.removeOne(m_gestionnaire);
    if (!it->gestionnaires.isEmpty())
        return;
    const bool dechargee = it->dechargee;
    occupations().erase(it);
    if (dechargee && m_forme)
        m_forme->deleteLater();
}

bool enCours(const QWidget* forme)
{
    auto it = occupations().constFind(forme);
    return it != occupations().constEnd() && !it->gestionnaires.isEmpty();
}

void Registre::enregistrer(const QString& nom, Fabrique fabrique)
{
    table()[nom].fabrique = std::move(fabrique);
}

bool Registre::disponible(const QString& nom)
{
    auto it = table().constFind(nom);
    return it != table().constEnd() && it->fabrique;
}

QWidget* Registre::charger(const QString& nom)
{
    auto it = table().find(nom);
    if (it == table().end() || !it->fabrique)
        return nullptr;
    if (it->instance)
        return it->instance;
    installerAccessibilite();
    if (it->enChargement) {
        // A form touched from inside its own constructor: the instance is
        // not complete yet, there is nothing sound to hand out.
        qWarning() << "form touched during its own construction:" << nom;
        return nullptr;
    }
    it->enChargement = true;
    QWidget* w = it->fabrique();
    // The factory may have touched other forms: look the entry up again.
    Entree& e = table()[nom];
    e.enChargement = false;
    if (w && w->objectName().isEmpty())
        w->setObjectName(nom);
    e.instance = w;
    if (auto* c = dynamic_cast<Chargeable*>(w))
        c->charger();
    return w;
}

QWidget* Registre::existante(const QString& nom)
{
    auto it = table().constFind(nom);
    return it == table().constEnd() ? nullptr : it->instance.data();
}

void Registre::decharger(QWidget* forme)
{
    if (!forme)
        return;
    for (auto it = table().begin(); it != table().end(); ++it) {
        if (it->instance == forme)
            it->instance = nullptr;
    }
    if (auto* d = qobject_cast<QDialog*>(forme); d && d->isVisible())
        d->done(0);
    forme->hide();
    // A handler of the form still at work (under a box it opened) deletes
    // it when it returns.
    if (auto it = occupations().find(forme); it != occupations().end() && !it->gestionnaires.isEmpty())
        it->dechargee = true;
    else
        forme->deleteLater();
    // The style keeps a picture of every button it has drawn, keyed by the
    // button's own colours: the pictures of an unloaded form's buttons
    // would never serve again, and would pile up form after form.
    QPixmapCache::clear();
}

void Registre::decharger(const QString& nom)
{
    decharger(existante(nom));
}

void Registre::toutDecharger()
{
    QList<QWidget*> formes;
    for (auto& e : table())
        if (e.instance)
            formes.append(e.instance);
    for (QWidget* w : formes)
        decharger(w);
}

} // namespace rt
