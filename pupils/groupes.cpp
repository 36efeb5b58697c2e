/*
 * Lets the user pick another group file through one of two modal windows, and opens the teacher's
 * group management. Both pickers go through `ouvrir_selecteur`, which saves and releases the
 * outgoing pupil, shows the window, then recomputes the means. Inside a picker, a choice ends in
 * `changer_groupe` and a cancel in `garder_groupe`; both leave the pupil "new" in the shared state
 * `g`. `installer_groupes` registers the windows and links them to the main window's menus and to
 * the toolbar service.
 */
#include "pupils/groupes.h"

#include "app/couleurs_programme.h"
#include "app/etat.h"
#include "app/feuille1.h"
#include "app/services.h"
#include "app/textes_ui.h"
#include "pupils/bibliotheque.h"
#include "pupils/drapeaux.h"
#include "pupils/eleves.h"
#include "pupils/gestion_groupes.h"
#include "pupils/groupe.h"
#include "pupils/magasin.h"
#include "pupils/motpasse.h"
#include "pupils/sauvegarde.h"
#include "runtime/choix_liste.h"
#include "runtime/couleurs.h"
#include "runtime/formes.h"

#include <QAction>

namespace tav {

namespace {

// The list of the group files, its height set after the scaling.
void listerGroupes(rt::TableControles& controles, rt::ListeFichiers* liste, double hauteurTwips)
{
    // Position and width are kept as they stand and only the height is replaced. The caller passes
    // it already multiplied by the screen factor, for example 1560 * f.
    if (rt::Controle* c = controles.trouver(liste))
        controles.placer(*c, c->gauche, c->haut, c->largeur, hauteurTwips);
    liste->setMotif(QStringLiteral("*.tav"));
    liste->setDossier(g.dossier_appli);
}

// The outgoing pupil: pending results saved, then his flag released. He
// is made "new" at once, before the picker shows: the tutor timer keeps
// ticking in the picker's loop and must not advise a pupil this station no
// longer holds. Results that could not be written keep him the current
// pupil, in the current group: the picker does not open.
template <class Selecteur>
void ouvrir_selecteur()
{
    // The save is tried only when results are pending; when it fails, nothing below runs, so the
    // flag stays held and the pupil stays current.
    if (g.resultats_a_sauver != 0 && !enregistrer_resultats())
        return;
    // Must come before `garder_groupe`, which overwrites `g.nom_eleve` with "new": the flag is
    // found by the pupil's own name and group.
    liberer_drapeau(g.nom_eleve, g.fichier_groupe);
    garder_groupe();
    rt::forme<Selecteur>()->afficherModal();
    // `g.fichier_groupe` is read only after the window has closed, so the means are those of the
    // newly picked group, or of the old one after a cancel.
    calculer_moyennes_groupe(g.fichier_groupe);
}

} // namespace

// ---- changer_classe ----

ChangerClasse::ChangerClasse() : rt::Boite(QString::fromUtf8(NOM))
{
    Etiquette1 = nouveau_controle<QLabel>(this, "Etiquette1");
    Etiquette1->setFrameShape(QFrame::Box);
    Etiquette1->setAutoFillBackground(true);
    Fichier1 = new rt::ListeFichiers(this, QStringLiteral("Fichier1"));
    Fichier1->setAccessibleName(QStringLiteral("Groups"));
    Commande2 = nouveau_controle<QPushButton>(this, "Commande2");
    Commande1 = nouveau_controle<QPushButton>(this, "Commande1");
    const QString arial = QStringLiteral("Arial");
    controles.police(controles.ajouter(Etiquette1, rt::Genre::Etiquette, 240, 240, 1572, 372), arial, 8.25, true);
    controles.police(controles.ajouter(Fichier1, rt::Genre::Liste, 240, 840, 1575, 1560), arial, 8.25, true);
    controles.police(controles.ajouter(Commande2, rt::Genre::Bouton, 240, 2520, 1572, 492), arial, 8.25, true);
    controles.police(controles.ajouter(Commande1, rt::Genre::Bouton, 240, 3240, 1572, 492), arial, 8.25, true);
    Commande1->setText(QStringLiteral("Ok"));

    // Load
    const double f = g.facteur_ecran;
    rt::dimensionner(this, 2205 * f, 4515 * f);
    rt::mettre_a_echelle(controles, f, rt::PolitiquePolice::Aucune, g.police_ecran, true);
    // Comes after `mettre_a_echelle` because the height given here already includes the factor f.
    listerGroupes(controles, Fichier1, 1560 * f);
    rt::centrer(this);
    setWindowTitle(texte(45));   // "Group"
    Commande2->setText(texte(178)); // "Cancel"
    rt::setFond(this, couleur::vert);
    rt::setFond(Etiquette1, Qt::white);
    rt::setFond(Fichier1, Qt::white);
    rt::setFond(Commande1, couleur::vert_bouton);
    rt::setFond(Commande2, couleur::vert_bouton);

    // A click only selects (as do the arrows and a screen reader); "Ok" or
    // a double click changes the group.
    rt::surChoix(Fichier1, [this](QListWidgetItem* item) { selectionner(item); });
    connect(Fichier1, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        if (item && !item->text().isEmpty())
            choisir();
    });
    // `choisir` takes no item: it uses the name that `selectionner` left in `Etiquette1`, for "Ok"
    // and for a double click alike.
    connect(Commande1, &QPushButton::clicked, this, &ChangerClasse::choisir);
    connect(Commande2, &QPushButton::clicked, this, [this] {
        garder_groupe();
        rt::Registre::decharger(this);
    });
}

void ChangerClasse::selectionner(QListWidgetItem* item)
{
    // A null item or an empty text keeps the name selected before.
    if (item && !item->text().isEmpty())
        Etiquette1->setText(item->text());
}

void ChangerClasse::choisir()
{
    // The guard is tied to this window and this function's name; when it is not obtained, the call
    // ends without changing anything.
    const rt::EnCours enCours(this, __func__);
    if (!enCours)
        return;
    // "Ok" with nothing selected acts like "Cancel": the group stays.
    if (Etiquette1->text().isEmpty())
        garder_groupe();
    else
        changer_groupe(Etiquette1->text());
    // Last step on purpose: no member is used once the window has been unloaded.
    rt::Registre::decharger(this);
}

// ---- classes ----

Classes::Classes() : rt::Boite(QString::fromUtf8(NOM))
{
    setAccessibleName(QStringLiteral("Choose a group")); // no caption shows
    setWindowFlag(Qt::WindowTitleHint, false);
    Fichier1 = new rt::ListeFichiers(this, QStringLiteral("Fichier1"));
    Fichier1->setAccessibleName(QStringLiteral("Groups"));
    Commande2 = nouveau_controle<QPushButton>(this, "Commande2");
    Etiquette1 = nouveau_controle<QLabel>(this, "Etiquette1");
    // Never shown to the user: it only carries the picked name from the list to `changer_groupe`.
    Etiquette1->hide();
    const QString arial = QStringLiteral("Arial");
    controles.police(controles.ajouter(Fichier1, rt::Genre::Liste, 30, 30, 2055, 2070), arial, 14.25);
    controles.police(controles.ajouter(Commande2, rt::Genre::Bouton, 15, 2100, 2055, 300), arial, 8.25);
    controles.police(controles.ajouter(Etiquette1, rt::Genre::Etiquette, 90, 435, 1575, 375), arial, 8.25);

    // Load
    const double f = g.facteur_ecran;
    rt::dimensionner(this, 2145 * f, 2460 * f);
    rt::mettre_a_echelle(controles, f, rt::PolitiquePolice::Polices, g.police_ecran);
    rt::setFond(this, couleur::vert);
    rt::setFond(Fichier1, couleur::vert);
    rt::setFond(Commande2, couleur::jaune_pale);
    listerGroupes(controles, Fichier1, 2070 * f);
    placer_pres_du_texte(this);
    Commande2->setText(texte(178)); // "Cancel"

    // One click is a choice (so is Enter); the arrow keys only move.
    connect(Fichier1, &QListWidget::itemClicked, this, &Classes::choisir);
    // `itemClicked` does not cover the keyboard, so `itemActivated` is connected too, for Enter.
    connect(Fichier1, &QListWidget::itemActivated, this, &Classes::choisir);
    connect(Commande2, &QPushButton::clicked, this, [this] {
        garder_groupe();
        rt::Registre::decharger(this);
    });
}

void Classes::choisir(QListWidgetItem* item)
{
    const rt::EnCours enCours(this, __func__);
    if (!enCours)
        return;
    // Without a usable item the box stays open and the group is unchanged, whereas "Ok" in the
    // other picker closes it.
    if (!item || item->text().isEmpty())
        return;
    Etiquette1->setText(item->text());
    changer_groupe(Etiquette1->text());
    rt::Registre::decharger(this);
}

// ---- shared steps ----

void garder_groupe()
{
    // Only `g.nom_eleve` becomes "new". The record is replaced by an empty one, so its name is set
    // aside first and put back; the two names can therefore differ afterwards.
    g.nom_eleve = QStringLiteral("new");
    const QString nom = g.fiche_eleve.nom;
    g.fiche_eleve = FicheEleve{};
    g.fiche_eleve.nom = nom;
    // `existante` is tested for null, so the state is reset even when there is no main window to
    // update.
    if (Feuille1* f = rt::existante<Feuille1>()) {
        f->setLegendeMenu(QStringLiteral("eleve"), texte(60) + g.nom_eleve); // "Pupil:"
        f->activer(QStringLiteral("progression"), false);
    }
}

void changer_groupe(const QString& fichier)
{
    // Only a group file of the program folder can become current.
    if (!magasin::nomFichierGroupeValide(fichier)) {
        // A refused name is handled like a cancel: the group, its menu caption and the library are
        // left alone, but the pupil still becomes "new".
        garder_groupe();
        return;
    }
    g.fichier_groupe = fichier;
    garder_groupe();
    if (Feuille1* f = rt::existante<Feuille1>())
        f->setLegendeMenu(QStringLiteral("groupe"), texte(62) + fichier); // "Group: "
    // Comes last, once the new group file is current and the pupil's record is cleared.
    verifier_bibliotheque();
}

void menu_changer_classe() { ouvrir_selecteur<ChangerClasse>(); }

void bouton_groupe() { ouvrir_selecteur<Classes>(); }

void menu_gerer_groupes()
{
    // A wrong or abandoned password ends here, before any teacher's gesture begins.
    if (!verifier_mot_de_passe_maitre())
        return;
    // Lives until the modal window returns, so it spans everything the teacher does there.
    const rt::GesteDuMaitre maitre;
    rt::forme<CreerGroupe>()->afficherModal();
}

void installer_groupes()
{
    // Only the functions that make the windows are stored here, each under the `NOM` of its class;
    // no window is built yet.
    rt::Registre::enregistrer(QString::fromUtf8(ChangerClasse::NOM), [] { return new ChangerClasse; });
    rt::Registre::enregistrer(QString::fromUtf8(Classes::NOM), [] { return new Classes; });
    rt::Registre::enregistrer(QString::fromUtf8(CreerGroupe::NOM), [] { return new CreerGroupe; });
    services::Table& t = services::table();
    t.bouton_groupe = bouton_groupe;
    // The main window comes in as an argument, so it need not exist when this runs. It is also the
    // context of each connection, which Qt drops when the window is destroyed.
    t.branchements << [](Feuille1* f) {
        QObject::connect(f->action(QStringLiteral("changer_c")), &QAction::triggered, f, [] { menu_changer_classe(); });
        QObject::connect(f->action(QStringLiteral("creer_g")), &QAction::triggered, f, [] { menu_gerer_groupes(); });
    };
}

} // namespace tav
