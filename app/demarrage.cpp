#include "app/demarrage.h"

#include "app/aproposb.h"
#include "app/boites.h"
#include "app/etat.h"
#include "app/feuille1.h"
#include "app/maj.h"
#include "app/parametres.h"
#include "app/services.h"
#include "app/textes_ui.h"
#include "runtime/attente.h"
#include "runtime/boite.h"
#include "runtime/echelle.h"
#include "runtime/enregistrements.h"
#include "runtime/fin_session.h"
#include "runtime/formes.h"
#include "runtime/instance.h"
#include "runtime/pointeur.h"
#include "runtime/polices.h"
#include "runtime/programme.h"
#include "tavoro_config.h"

#include <QApplication>

namespace tav {

namespace {
bool s_sortieEnCours = false;
bool s_finSansQuestions = false;

// The boxes of a save, answered by nobody: Yes to "Save the results ?",
// as the pupil who earned them answers; a name or a code is left empty,
// which cancels the save. Each box then goes as its button unloads it.
void repondre_sans_question(rt::Boite* b)
{
    if (qobject_cast<AffInput*>(b))
        g.reponse_oui = 1;
    g.saisie.clear();
    g.mot_de_passe_saisi.clear();
    rt::Registre::decharger(b);
}

// The save of the exit, its questions answered by nobody: false when the
// results could not be written.
bool enregistrer_sans_questions()
{
    g.saisie.clear();
    g.mot_de_passe_saisi.clear();
    rt::repondreSansQuestions(repondre_sans_question);
    return services::enregistrer_resultats();
}

// The tutor's timer, off while the results are saved; true when it ran.
bool couper_tuteur()
{
    Feuille1* f = rt::existante<Feuille1>();
    const bool tuteur = f && f->Minuterie1->enabled();
    if (f)
        f->Minuterie1->setEnabled(false);
    return tuteur;
}

void remettre_tuteur(bool tuteur)
{
    if (Feuille1* f = rt::existante<Feuille1>())
        f->Minuterie1->setEnabled(tuteur);
}
} // namespace

QString version_pour(int majeur, int mineur, int revision)
{
    return QString::number(majeur) + QLatin1Char('.')
        + QStringLiteral("%1").arg(mineur, 2, 10, QLatin1Char('0')) + QLatin1Char('.')
        + QStringLiteral("%1").arg(revision, 4, 10, QLatin1Char('0'));
}

QString couper_au_nul(const QString& texte)
{
    const qsizetype n = texte.indexOf(QChar(0));
    return n < 0 ? texte : texte.left(n);
}

QString dossier_special(int id)
{
    if (id != 35)
        return QString();
    return couper_au_nul(rt::dossierDonnees());
}

void installer_substitutions_polices() { rt::installer_substitutions_polices(); }

bool demarrer()
{
    // 1 to 4
    g.dossier_commun = dossier_special(35);
    g.facteur_ecran = rt::facteur_ecran_courant();
    g.police_ecran = QStringLiteral("Times New Roman");
    g.version_appli = version_pour(TAVORO_VERSION_MAJOR, TAVORO_VERSION_MINOR, TAVORO_VERSION_PATCH);
    // 5: another copy runs: end at once, silently.
    if (!rt::instanceUnique())
        return false;
    // 6 to 10
    textes_anglais();
    g.tuteur_refuse = 0;
    g.plein_ecran = 0;
    g.lecteur_appli.clear();
    g.dossier_appli = rt::dossierProgramme();
    // What a station killed in the middle of a save left behind (a hidden
    // copy of a group file or of a setting) goes, unless a station is
    // still writing it.
    rt::supprimerTemporairesAbandonnes(g.dossier_appli);
    if (const QString langue = dossier_langue(); !langue.isEmpty())
        rt::supprimerTemporairesAbandonnes(langue);
    g.affichage_consignes = 0;
    g.fenetre_consignes = 0;
    g.verrouillage = 1;
    // 11 to 13
    lire_pw_dat();
    rt::forme<Aproposb>()->afficherModal();
    lire_passe_dat();
    lire_consigne_dat();
    // 14: the main window loads and shows.
    rt::setPointeurEcran(rt::Pointeur::Sablier);
    Feuille1* f = rt::forme<Feuille1>();
    f->montrer();
    // 15 to 17
    if (g.modification_permise == 0)
        f->activer(QStringLiteral("modifier"), false);
    if (g.affichage_consignes == 1) {
        f->Timer1->setEnabled(true);
        f->activer(QStringLiteral("file"), false);
    } else {
        f->Timer1->setEnabled(false);
        f->activer(QStringLiteral("menu_consigne"), false);
    }
    rt::setPointeurEcran(rt::Pointeur::Fleche);
    return true;
}

void quitter()
{
    // A close request arriving while the exit runs (its boxes are open)
    // must not start a second exit.
    if (s_sortieEnCours)
        return;
    s_sortieEnCours = true;
    rt::fermerFenetresAide();
    if (g.resultats_a_sauver != 0) {
        Feuille1* f = rt::existante<Feuille1>();
        const bool tuteur = f && f->Minuterie1->enabled();
        if (f)
            f->Minuterie1->setEnabled(false);
        // Results that could not be written are kept and the program goes
        // on: it never ends without the pupil's answer to the question,
        // which comes again at the next Quit.
        if (!services::enregistrer_resultats()) {
            if ((f = rt::existante<Feuille1>()))
                f->Minuterie1->setEnabled(tuteur);
            s_sortieEnCours = false;
            return;
        }
    }
    services::liberer_drapeau(g.nom_eleve, g.fichier_groupe);
    rt::forme<Maj>()->afficherModal();
    rt::fin();
}

void quitter_sans_questions()
{
    // One end: a second signal while this one saves adds nothing.
    if (s_finSansQuestions || rt::finEnCours())
        return;
    s_finSansQuestions = true;
    rt::fermerFenetresAide();
    if (g.resultats_a_sauver != 0) {
        couper_tuteur();
        // Not written (the file held past the wait): nothing more can be
        // done, the file is whole.
        enregistrer_sans_questions();
    }
    services::liberer_drapeau(g.nom_eleve, g.fichier_groupe);
    rt::fin();
}

void sauver_pour_la_session(bool questions)
{
    if (s_sortieEnCours || s_finSansQuestions || rt::finEnCours())
        return;
    // Saved from under a box, the gesture that opened it would go on with
    // another pupil's state, or none.
    if (QApplication::activeModalWidget() || rt::attenteEnCours())
        return;
    if (!questions && g.resultats_a_sauver != 0
        && (g.nom_eleve == QLatin1String("new") || g.code_eleve_exige == 1))
        return;
    // A Quit or a close asked over this one's boxes does nothing, as a
    // second exit would.
    s_sortieEnCours = true;
    if (g.resultats_a_sauver != 0) {
        const bool tuteur = couper_tuteur();
        bool ecrits = false;
        if (questions) {
            ecrits = services::enregistrer_resultats();
        } else {
            ecrits = enregistrer_sans_questions();
            rt::repondreSansQuestions({});
        }
        // Kept: she stays the current pupil, flag held, as at the exit.
        if (!ecrits) {
            remettre_tuteur(tuteur);
            s_sortieEnCours = false;
            return;
        }
    }
    services::liberer_drapeau(g.nom_eleve, g.fichier_groupe);
    services::oublier_eleve();
    s_sortieEnCours = false;
}

void installer_fin_de_session()
{
    rt::installerFinDeSession({quitter_sans_questions, sauver_pour_la_session});
}

void reinitialiser_sortie()
{
    s_sortieEnCours = false;
    s_finSansQuestions = false;
    rt::repondreSansQuestions({});
}

} // namespace tav
