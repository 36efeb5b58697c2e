#include "pupils/export.h"

#include "app/textes_ui.h"
#include "pupils/bibliotheque.h"
#include "runtime/chemins.h"
#include "runtime/cp1252.h"
#include "runtime/enregistrements.h"
#include "runtime/nombres.h"

#include <QFileInfo>

namespace tav {

namespace {

// Text-table entries of the slot titles 1..14.
constexpr int kTitres[15] = {0, 15, 16, 19, 20, 21, 22, 23, 24, 25, 26, 27, 262, 39, 40};

const QString kTab = QStringLiteral("\t");
const QString kFinLigne = QStringLiteral("\r\n");

QString champ(const QString& texte) { return texte + kTab; }
QString champ(qint64 n) { return rt::signe_nombre(n) + kTab; }

} // namespace

QString titre_exercice(int slot) { return slot >= 1 && slot <= 14 ? texte(kTitres[slot]) : QString(); }

bool sans_eleve(const FicheEleve& fiche) { return fiche.nom.isEmpty() || fiche.nom.at(0) == QChar(0); }

QString fichier_export(const QString& fichier_groupe) { return nom_groupe(fichier_groupe) + QStringLiteral(".xls"); }

QByteArray contenu_export(const QList<FicheEleve>& fiches)
{
    QString t = champ(texte(69)) + champ(texte(259)) + champ(texte(260)) + champ(texte(261)); // "NAME:" ...
    for (int k = 1; k <= 14; ++k)
        t += champ(titre_exercice(k)) + champ(QStringLiteral("fr"));
    t += kFinLigne;
    for (const FicheEleve& f : fiches) {
        // A record whose name starts with byte 0 holds no pupil: every list
        // of the group leaves it out, and so does the export.
        if (sans_eleve(f))
            continue;
        // The name as stored: its 20 characters, blanks after it included;
        // a control character another program left in it (a TAB would make
        // a field more) is shown as a blank.
        t += champ(magasin::sansControles(f.nom)) + champ(f.vitesse) + champ(f.comprehension)
            + champ(f.efficacite);
        for (int k = 1; k <= 14; ++k)
            t += champ(f.notes[k]) + champ(f.nb_faits[k]);
        t += kFinLigne;
    }
    return rt::encoder1252(t);
}

magasin::Resultat exporter_resultats(const QString& fichier_groupe)
{
    QList<FicheEleve> fiches;
    const magasin::Resultat r = magasin::FichierGroupe(g.dossier_appli, fichier_groupe).fiches(fiches);
    if (!r.ok())
        return r;
    g.nb_eleves = static_cast<int>(fiches.size());

    const QString chemin = rt::resoudre(g.dossier_appli, fichier_export(fichier_groupe));
    const bool existait = QFileInfo::exists(chemin);
    rt::FichierEnregistrements f;
    switch (rt::ouvrirVerrouille(f, chemin, true, rt::Verrou::Exclusif)) {
    case rt::Verrouillage::Obtenu:
        break;
    case rt::Verrouillage::Refuse:
        return {magasin::Statut::Occupe, chemin, QStringLiteral("the file is in use at another workstation")};
    case rt::Verrouillage::Erreur:
        return {magasin::Statut::Erreur, chemin, f.raison()};
    }
    // The new content replaces the old in one step: a failure half-way
    // never leaves a cut export, nor loses the earlier one.
    if (!f.remplacerContenu(contenu_export(fiches))) {
        const magasin::Resultat echec{magasin::Statut::Erreur, chemin, f.raison()};
        if (!existait)
            f.supprimerNom(); // no empty file left behind
        return echec;
    }
    return {};
}

} // namespace tav
