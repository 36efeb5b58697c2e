/*
 * Connects the pupil and group features to the rest of the program at start-up. Functions go into
 * the shared services table, window makers into the registry under their `NOM`, and menu
 * connections into `branchements`, as functions that receive the main window later. Nothing is
 * shown here; windows are made when the registry is asked for them. `installer_retour`,
 * `installer_conseil`, `installer_consignes_groupe` and `installer_groupes` are called from here
 * too.
 */
#include "pupils/installation.h"

#include "app/bibliotheque_textes.h"
#include "app/feuille1.h"
#include "app/services.h"
#include "pupils/bibliotheque.h"
#include "pupils/conseil.h"
#include "pupils/consignes_groupe.h"
#include "pupils/drapeaux.h"
#include "pupils/eleves.h"
#include "pupils/groupe.h"
#include "pupils/groupes.h"
#include "pupils/liste_eleves.h"
#include "pupils/mp.h"
#include "pupils/preferences.h"
#include "pupils/progression.h"
#include "pupils/resultats.h"
#include "pupils/resultats_groupe.h"
#include "pupils/retour.h"
#include "pupils/sauvegarde.h"
#include "runtime/formes.h"

namespace tav {

namespace {

// The class must have a `NOM` and a constructor without arguments; the stored function makes a new
// window at each call.
template <class T>
void enregistrer_forme()
{
    rt::Registre::enregistrer(QString::fromUtf8(T::NOM), [] { return new T; });
}

// The teacher's commands of the main window.
void brancher_maitre(Feuille1* f)
{
    // With `f` as context, the connection ends with the main window and cannot outlive it.
    QObject::connect(f->action(QStringLiteral("changer")), &QAction::triggered, f, [] { menu_liste_eleves(); });
    QObject::connect(f->action(QStringLiteral("pref")), &QAction::triggered, f, [] { menu_preferences(); });
    QObject::connect(f->b_pref, &rt::BoutonImage::clicked, f, [] { menu_preferences(); });
    QObject::connect(f->action(QStringLiteral("passwrd")), &QAction::triggered, f, [] { menu_mot_de_passe(); });
}

} // namespace

void installer_pupils()
{
    // Taken by reference: the entries must land in the shared table, not in a copy.
    services::Table& t = services::table();
    t.verifier_bibliotheque = verifier_bibliotheque;
    t.creer_dossier_flags = creer_dossier_flags;
    t.calculer_moyennes_groupe = calculer_moyennes_groupe;
    t.enregistrer_resultats = enregistrer_resultats;
    t.liberer_drapeau = liberer_drapeau;
    // One service for two steps: the pupil is reset first, then the timers are set for the state
    // this leaves.
    t.oublier_eleve = [] {
        reinitialiser_eleve();
        minuteries_apres_choix();
    };
    t.bouton_eleve = bouton_eleve;
    installer_retour();
    installer_conseil();
    installer_consignes_groupe();
    enregistrer_forme<ChangerEleve>();
    enregistrer_forme<Mp>();
    enregistrer_forme<Options>();
    t.branchements.append(brancher_maitre);

    rt::Registre::enregistrer(QString::fromUtf8(WProgression::NOM), [] { return new WProgression; });
    t.branchements.append([](Feuille1* f) {
        QObject::connect(f->action(QStringLiteral("progression")), &QAction::triggered, f, [] { menu_progression(); });
    });

    // `calculer_moyennes_groupe` writes its labels through the registry's "resultats" window, so
    // that window has to be registered even if the user never opens it.
    rt::Registre::enregistrer(QString::fromUtf8(Resultats::NOM), [] { return new Resultats; });
    rt::Registre::enregistrer(QString::fromUtf8(ResultatsGroupe::NOM), [] { return new ResultatsGroupe; });
    t.branchements.append([](Feuille1* f) {
        QObject::connect(f->action(QStringLiteral("resul")), &QAction::triggered, f, [] { menu_resultats(); });
        QObject::connect(f->action(QStringLiteral("res_groupe")), &QAction::triggered, f,
                         [] { menu_resultats_groupe(); });
        QObject::connect(f->action(QStringLiteral("resul_gr")), &QAction::triggered, f,
                         [] { menu_exporter_resultats(); });
        // The side panel's results picture: the left button shows the
        // pupil's results, any other the group's.
        QObject::connect(f->notes_eleve, &rt::BoutonImage::pressed, f, [](Qt::MouseButton b) {
            // `pressed` passes the button along, so the choice is made as the button goes down,
            // not on its release.
            if (b == Qt::LeftButton)
                menu_resultats();
            else
                menu_resultats_groupe();
        });
    });
    // Adds the `bouton_groupe` service and the group windows, and appends its own menu connections
    // to those above.
    installer_groupes();
    rt::Registre::enregistrer(QString::fromUtf8(Bibliotheque::NOM), [] { return new Bibliotheque; });
}

} // namespace tav
