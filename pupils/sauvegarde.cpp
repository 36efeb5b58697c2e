#include "pupils/sauvegarde.h"

#include "app/boites.h"
#include "app/etat.h"
#include "app/feuille1.h"
#include "app/maj.h"
#include "app/textes_ui.h"
#include "pupils/drapeaux.h"
#include "pupils/groupe.h"
#include "pupils/magasin.h"
#include "pupils/motpasse.h"
#include "runtime/couleurs.h"
#include "runtime/cp1252.h"
#include "runtime/formes.h"
#include "runtime/nombres.h"
#include "tavoro_config.h"

#include <QScopeGuard>

namespace tav {

int code_eleve(const QString& nom20, const QString& fichier_groupe)
{
    const QByteArray n = magasin::champFixe(nom20, 20);
    const QByteArray groupe = rt::encoder1252(fichier_groupe);
    int somme = 0;
    for (char c : n + groupe)
        somme += static_cast<quint8>(c);
    return somme - static_cast<quint8>(n.at(0)) + TAVORO_CODE_DECALAGE;
}

namespace {

QString resultats_non_enregistres()
{
    return selon_lecteur(QStringLiteral("Your results were not saved"),
                         QStringLiteral("The pupil's results were not saved"));
}

// The group file as a save opens it: never made when it is missing. A
// group erased, or moved away by a backup, at another station while this
// one waited for its lock is not brought back empty to lose her results
// in: the save fails and keeps them.
magasin::FichierGroupe groupe_de_la_sauvegarde()
{
    magasin::FichierGroupe groupe = groupe_courant();
    groupe.fixerCreation(false);
    return groupe;
}

// Results that could not be written: the message `t` (what did not happen,
// why and what to do, then the lines of the files concerned) told with,
// before those lines, that they are kept for the next try.
void message_gardes(QString t)
{
    const qsizetype fin = t.indexOf(QLatin1Char('\n'));
    t.insert(fin < 0 ? t.size() : fin,
             QLatin1Char(' ')
                 + selon_lecteur(QStringLiteral("Your results are kept: they will be saved at your next change of "
                                                "pupil or when you quit."),
                                 QStringLiteral("The pupil's results are kept: they will be saved at the next change "
                                                "of pupil or when the program is quit.")));
    message(t, ImageMessage::Danger);
}

void message_gardes(const magasin::Resultat& r)
{
    message_gardes(rt::message_echec(resultats_non_enregistres(), rt::lecteur_courant(), echec_de(r)));
}

// Her record no longer in the group file (erased at another station):
// nothing was written, and the file is named for the teacher.
void message_gardes_sans_fiche(const QString& fichier)
{
    message_gardes(resultats_non_enregistres() + QStringLiteral(": ")
                   + selon_lecteur(QStringLiteral("you are no longer in the group. Ask your teacher."),
                                   QStringLiteral("the pupil is no longer in the group. Put the pupil back in "
                                                  "the group, or answer No to let these results go."))
                   + QStringLiteral("\n\n") + fichier + QStringLiteral(": ") + g.fiche_eleve.nom.trimmed()
                   + QStringLiteral(" is not in this file"));
}

enum class Nommage {
    Fait,   // named, and his record appended with these results
    Annule, // the naming cancelled: the results stay pending
    Echec,  // the record could not be appended (echec tells why)
};

// Names the "new" pupil and adds his record.
Nommage nommer_nouvel_eleve(magasin::Resultat& echec)
{
    const QString reponse = demander(texte(187)); // "Pupils name:"
    if (reponse.isEmpty())
        return Nommage::Annule;
    const QString nomAvant = g.fiche_eleve.nom;
    g.fiche_eleve.nom = magasin::nomSaisi(reponse);
    for (;;) {
        // A name of blanks, first answer or retry, names nobody: it cancels.
        if (g.fiche_eleve.nom.trimmed().isEmpty())
            return Nommage::Annule;
        // The name test and the append are one step on the shared file.
        bool ajoute = false;
        const magasin::Resultat r = groupe_de_la_sauvegarde().ajouterSiAbsent(g.fiche_eleve, ajoute);
        if (!r.ok()) {
            // Still "new", as before the question: named at the next try.
            g.fiche_eleve.nom = nomAvant;
            echec = r;
            return Nommage::Echec;
        }
        if (ajoute)
            break;
        message(texte(188), ImageMessage::Danger); // "This anme already exists !"
        g.fiche_eleve.nom = magasin::nomSaisi(demander(texte(187)));
    }
    if (g.code_eleve_exige == 1)
        message(texte(189) + rt::signe_nombre(code_eleve(g.fiche_eleve.nom, g.fichier_groupe))); // "Pupils code: "
    return Nommage::Fait;
}

bool code_accepte()
{
    const int attendu = code_eleve(g.fiche_eleve.nom, g.fichier_groupe);
    for (int essai = 1; essai <= 3; ++essai) {
        MotPasse* m = rt::forme<MotPasse>();
        m->setWindowTitle(texte(189));
        m->afficherModal();
        const double tape = rt::Val(g.mot_de_passe_saisi);
        g.mot_de_passe_saisi.clear();
        if (tape == attendu)
            return true;
        // "Incorrect code! Try again!  " ... " tries"
        message(texte(256) + rt::signe_nombre(3 - essai) + texte(257));
    }
    return false;
}

} // namespace

bool enregistrer_resultats()
{
    // Released at the end whatever happens but a failed write: released
    // before the write-back, another station could take the pupil and
    // overwrite this save.
    auto liberer = qScopeGuard([] { liberer_drapeau(g.nom_eleve, g.fichier_groupe); });

    const bool tuteur = rt::existante<Feuille1>() && rt::existante<Feuille1>()->Minuterie1->enabled();
    if (Feuille1* f = rt::existante<Feuille1>())
        f->Minuterie1->setEnabled(false);
    // Results that could not be written stay with the pupil, who stays the
    // current one, flag held and tutor as it was: nothing is lost, and the
    // next change of pupil or Quit asks again.
    const auto garder = [&liberer, tuteur](const auto& pourquoi) {
        liberer.dismiss();
        pourquoi();
        if (Feuille1* f = rt::existante<Feuille1>())
            f->Minuterie1->setEnabled(tuteur);
        return false;
    };

    AffInput* q = rt::forme<AffInput>();
    setLegende(q->Label1, g.nom_eleve.trimmed() + QStringLiteral(":\n\r") + texte(255)); // "Save the results ?"
    rt::setFond(q->bouton_oui, QColor(0, 255, 0));
    rt::setFond(q->bouton_non, QColor(255, 0, 0));
    q->afficherModal();
    if (g.reponse_oui == 0) {
        g.resultats_a_sauver = 0;
        return true;
    }

    const bool nouveau = g.nom_eleve == QLatin1String("new");
    if (nouveau) {
        magasin::Resultat echec;
        switch (nommer_nouvel_eleve(echec)) {
        case Nommage::Fait:
            break;
        case Nommage::Annule:
            return true;
        case Nommage::Echec:
            return garder([&echec] { message_gardes(echec); });
        }
    }
    if (g.code_eleve_exige == 1 && !code_accepte())
        return true;

    g.nom_eleve = g.fiche_eleve.nom;
    // A pupil named just now was appended with these very results: the
    // group file is read and written once.
    bool trouve = true;
    magasin::FichierGroupe groupe = groupe_de_la_sauvegarde();
    const magasin::Resultat r = nouveau ? magasin::Resultat{} : groupe.reecrire(g.fiche_eleve, trouve);
    if (!r.ok())
        return garder([&r] { message_gardes(r); });
    // Erased from the group at another station meanwhile: nothing was
    // written, and her results are kept as for any other failed save (put
    // back in the group, she saves them; answered No, they go).
    if (!trouve)
        return garder([&groupe] { message_gardes_sans_fiche(groupe.chemin()); });

    rt::forme<Maj>()->flash();
    message(texte(258), ImageMessage::Succes); // "Results are saved!"

    if (g.fiche_eleve.efficacite != 0) {
        magasin::FicheProgression p;
        p.nom = g.fiche_eleve.nom;
        p.efficacite = g.fiche_eleve.efficacite;
        p.groupe = g.fichier_groupe;
        // The buffer holds the value as the record stores it (clamped).
        g.efficacite_progression = magasin::decoderProgression(magasin::encoderProgression(p)).efficacite;
        const magasin::Resultat rp = magasin::ajouterProgression(g.dossier_appli, g.fichier_groupe, p);
        if (!rp.ok())
            message_fichier(selon_lecteur(QStringLiteral("Your results were saved, but your progression chart was not "
                                                         "brought up to date"),
                                          QStringLiteral("The pupil's results were saved, but the progression chart "
                                                         "was not brought up to date")),
                            rp);
    }
    g.resultats_a_sauver = 0;
    return true;
}

} // namespace tav
