#include "app/demarrage.h"

#include "app/aproposb.h"
#include "app/etat.h"
#include "app/feuille1.h"
#include "app/maj.h"
#include "app/parametres.h"
#include "app/services.h"
#include "app/textes_ui.h"
#include "runtime/echelle.h"
#include "runtime/enregistrements.h"
#include "runtime/formes.h"
#include "runtime/instance.h"
#include "runtime/pointeur.h"
#include "runtime/polices.h"
#include "runtime/programme.h"
#include "tavoro_config.h"

namespace tav {

namespace {
bool s_sortieEnCours = false;
}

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

void reinitialiser_sortie() { s_sortieEnCours = false; }

} // namespace tav
