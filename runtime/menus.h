// Menu helpers: every node carries its name as objectName; captions have
// "&" doubled so that a pupil's name can never become an accelerator; a
// top menu is enabled or disabled through its menu action, which also
// silences the shortcuts of its items.
#pragma once

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QString>

namespace rt {

QString legende(const QString& texte);

QMenu* sousMenu(QMenuBar* barre, const QString& nom, const QString& titre = QString());
QMenu* sousMenu(QMenu* parent, const QString& nom, const QString& titre = QString());
QAction* commande(QMenuBar* barre, const QString& nom, const QString& titre = QString());
QAction* commande(QMenu* parent, const QString& nom, const QString& titre = QString());
QAction* separateur(QMenu* parent, const QString& nom);

void setTitre(QMenu* m, const QString& texte);
void setTitre(QAction* a, const QString& texte);
// The caption as the program set it (without the doubled "&").
QString titre(const QMenu* m);
QString titre(const QAction* a);

void activer(QMenu* m, bool actif);
bool actif(const QMenu* m);

} // namespace rt
