/*
 * Turns results of the group store into messages for the user and into the shared state `g` that
 * the rest of the program reads. A failed `magasin::Resultat` goes through `echec_de` for its
 * cause, then through `message_fichier`, or through `message_lecture` when the reading may also
 * have had to make the file. `lire_fiche_eleve` and `calculer_moyennes_groupe` both read a group
 * file, tell of a failure themselves, and fill `g` only from a reading that worked.
 */
#include "pupils/groupe.h"

#include "app/boites.h"
#include "app/etat.h"
#include "runtime/formes.h"

#include <QLabel>

namespace tav {

rt::EchecFichier echec_de(const magasin::Resultat& r)
{
    // A busy file is recognised by its status alone; for any other status the cause is worked out
    // from the file and its error code.
    const rt::CauseFichier cause =
        r.statut == magasin::Statut::Occupe ? rt::CauseFichier::Occupe : rt::cause_echec(r.fichier, r.erreur);
    return {r.fichier, cause, r.raison};
}

void message_fichier(const QString& quoi, const magasin::Resultat& r, rt::Lecteur lecteur)
{
    message(rt::message_echec(quoi, lecteur, echec_de(r)), ImageMessage::Danger);
}

void message_lecture(const QString& quoi, const QString& fichier, const magasin::Resultat& r, rt::Lecteur lecteur)
{
    message_fichier(r.creation ? fichier + QStringLiteral(" could not be created") : quoi, r, lecteur);
}

QString selon_lecteur(const QString& eleve, const QString& maitre)
{
    return rt::lecteur_courant() == rt::Lecteur::Maitre ? maitre : eleve;
}

magasin::FichierGroupe groupe_courant() { return magasin::FichierGroupe(g.dossier_appli, g.fichier_groupe); }

bool lire_fiche_eleve(const QString& nom)
{
    // Reads into a local record, so a failed reading leaves `g.fiche_eleve` untouched.
    FicheEleve fiche;
    bool trouve = false;
    const magasin::Resultat r = groupe_courant().lire(magasin::nom20(nom), fiche, trouve);
    if (!r.ok()) {
        message_lecture(selon_lecteur(QStringLiteral("Your results could not be read"),
                                      QStringLiteral("The pupil's results could not be read")),
                        QStringLiteral("The group's file"), r);
        return false;
    }
    if (!trouve) {
        fiche = FicheEleve{};
        fiche.nom = magasin::nom20(nom);
    }
    if (fiche.vitesse > 30000)
        fiche.vitesse = 30000;
    g.fiche_eleve = fiche;
    g.nb_exercices = magasin::nombreExercices(fiche);
    return true;
}

void legende_resultats(const QString& etiquette, const QString& texte)
{
    if (QWidget* r = rt::Registre::charger(QStringLiteral("resultats")))
        if (auto* l = r->findChild<QLabel*>(etiquette))
            l->setText(texte);
}

void calculer_moyennes_groupe(const QString& fichier)
{
    // Zeroed before the reading, so a failed reading or an empty group never shows the means of
    // the group before.
    g.comprehension_groupe = g.vitesse_groupe = g.efficacite_groupe = 0;
    g.moyennes_groupe.fill(0);
    g.effectifs_groupe.fill(0);
    QList<FicheEleve> fiches;
    const magasin::Resultat r = magasin::FichierGroupe(g.dossier_appli, fichier).fiches(fiches);
    if (!r.ok()) {
        message_lecture(QStringLiteral("The group's results could not be read"), QStringLiteral("The group's file"), r);
        return;
    }
    const magasin::Moyennes m = magasin::calculerMoyennes(fiches);
    g.nb_eleves = m.nombre;
    if (m.nombre == 0)
        return; // an empty group leaves the labels as they were
    g.vitesse_groupe = m.vitesse;
    g.comprehension_groupe = m.comprehension;
    g.efficacite_groupe = m.efficacite;
    g.moyennes_groupe = m.moyennes;
    g.effectifs_groupe = m.effectifs;
    legende_resultats(QStringLiteral("eff_gr"), QString::number(g.efficacite_groupe));
    // 30000 is shown as "30000", 30001 already as ">30000".
    legende_resultats(QStringLiteral("vitesse_gr"),
                      g.vitesse_groupe < 30001 ? QString::number(g.vitesse_groupe) : QStringLiteral(">30000"));
    legende_resultats(QStringLiteral("compreh_gr"), QString::number(g.comprehension_groupe));
}

} // namespace tav
