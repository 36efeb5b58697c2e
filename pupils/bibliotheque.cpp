/*
 * Derives a folder name from the current group's file name, looks for files in that folder, and
 * reflects the answer in shared state and a menu caption.
 */
#include "pupils/bibliotheque.h"

#include "app/etat.h"
#include "app/feuille1.h"
#include "app/textes_ui.h"
#include "runtime/chemins.h"
#include "runtime/formes.h"
#include "runtime/nombres.h"

#include <QDir>

namespace tav {

QString nom_groupe(const QString& fichier_groupe)
{
    // Cuts by length without checking the ending: "inconnue.tav" has 12 characters, so the first
    // 8, "inconnue", remain.
    return rt::Left(fichier_groupe, fichier_groupe.size() - 4);
}

int bibliotheque_non_vide()
{
    const QString nom = nom_groupe(g.fichier_groupe);
    if (!rt::nomSimple(nom))
        return 0;
    const QDir d(rt::resoudre(g.dossier_appli, nom));
    if (!d.exists())
        return 0;
    // Hidden files and sub-folders do not count.
    return d.entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty() ? 0 : -1;
}

void verifier_bibliotheque()
{
    // Cleared first, so a group without files does not keep the previous group's 1.
    g.bibliotheque_groupe = 0;
    QString legende = texte(9); // "Library"
    if (bibliotheque_non_vide() == -1) {
        legende += QStringLiteral(": ") + nom_groupe(g.fichier_groupe);
        g.bibliotheque_groupe = 1;
    }
    // With no main window open, only the flag is updated.
    if (Feuille1* f = rt::existante<Feuille1>())
        f->setLegendeMenu(QStringLiteral("bib"), legende);
}

} // namespace tav
