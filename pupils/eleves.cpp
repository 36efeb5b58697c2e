/*
 * Lets a pupil be chosen from the group's list and makes that pupil current, or puts the
 * placeholder "new" in place. The toolbar button saves pending results, releases the busy flag,
 * resets to "new", fills the list and shows the picker modally. A choice takes the pupil's flag
 * first, then reads the record, then closes the picker. The outcome travels through the shared
 * state g, so after the picker closes g.nom_eleve tells whether somebody was chosen.
 */
#include "pupils/eleves.h"

#include "app/couleurs_programme.h"
#include "app/etat.h"
#include "app/feuille1.h"
#include "app/textes_ui.h"
#include "pupils/drapeaux.h"
#include "pupils/groupe.h"
#include "pupils/magasin.h"
#include "pupils/sauvegarde.h"
#include "runtime/couleurs.h"
#include "runtime/formes.h"
#include "runtime/listes_triees.h"
#include "runtime/nombres.h"

#include <cmath>

namespace tav {

Eleves::Eleves() : rt::Boite(QString::fromUtf8(NOM))
{
    setAccessibleName(QStringLiteral("Choose a pupil")); // no caption shows
    setWindowFlag(Qt::WindowTitleHint, false);
    listenoms = new QListWidget(this);
    listenoms->setObjectName(QStringLiteral("listenoms"));
    listenoms->setAccessibleName(QStringLiteral("Pupils"));
    controles.police(controles.ajouter(listenoms, rt::Genre::Liste, 23, 30, 2760, 2040),
                     QStringLiteral("Arial"), 14.25);
    Commande2 = new QPushButton(this);
    Commande2->setObjectName(QStringLiteral("Commande2"));
    controles.police(controles.ajouter(Commande2, rt::Genre::Bouton, 15, 2085, 2775, 300),
                     QStringLiteral("Arial"), 8.25);
    etiquette2 = new QLabel(this);
    etiquette2->setObjectName(QStringLiteral("etiquette2"));
    etiquette2->setTextFormat(Qt::PlainText);
    etiquette2->hide();
    controles.ajouter(etiquette2, rt::Genre::Etiquette, 0, 0, 0, 0);

    // Load
    const double f = g.facteur_ecran;
    rt::dimensionner(this, 2850 * f, 2460 * f);
    rt::mettre_a_echelle(controles, f, rt::PolitiquePolice::Polices, g.police_ecran);
    rt::setFond(this, couleur::vert);
    rt::setFond(listenoms, couleur::vert);
    rt::setFond(Commande2, couleur::jaune_pale);
    placer_pres_du_texte(this);
    Commande2->setText(texte(178)); // "Cancel"
    // No flag is held while the list waits for a choice; choisir takes the next one.
    liberer_drapeau(g.nom_eleve, g.fichier_groupe);

    // A click or Enter chooses; moving with the arrow keys only moves.
    connect(listenoms, &QListWidget::itemClicked, this, &Eleves::choisir);
    connect(listenoms, &QListWidget::itemActivated, this, &Eleves::choisir);
    connect(Commande2, &QPushButton::clicked, this, [this] { rt::Registre::decharger(this); });
}

void Eleves::choisir(QListWidgetItem* item)
{
    // A double click can send both itemClicked and itemActivated here; a call that is not granted
    // the guard stops at once.
    const rt::EnCours enCours(this, __func__);
    if (!enCours)
        return;
    if (!item)
        return;
    // The stored name is read from the item's data, because the flag and the record are looked up
    // by it.
    const QString nom = item->data(Qt::UserRole).toString();
    etiquette2->setText(nom);
    // Busy at another station, or her record unreadable: the picker stays
    // open.
    if (prendre_drapeau(nom, g.fichier_groupe) == -1 || !choisir_eleve(nom))
        return;
    rt::Registre::decharger(this);
}

void placer_pres_du_texte(QWidget* boite)
{
    Feuille1* fe = rt::existante<Feuille1>();
    if (!fe) {
        rt::centrer(boite);
        return;
    }
    // Beside the main window's text, near its bottom right corner.
    const double f = g.facteur_ecran;
    const rt::Controle* t = fe->controles.trouver(fe->Texte1);
    const QSizeF taille = rt::tailleTwips(boite);
    // With a factor of 1, a text 9000 twips wide, a box of 2850 and the main window at 0, the left
    // edge is 9000 - 2850 + 0 + 420 = 6570 twips.
    const double gauche = t->largeur - taille.width() + rt::enTwips(fe->x()) + 420 * f;
    const double haut = t->hauteur - taille.height() + rt::enTwips(fe->y()) + 450 * f;
    boite->move(rt::enPixels(gauche), rt::enPixels(haut));
}

// Pending results are dropped here, since the save mark is cleared and the record blanked. A
// caller that wants them kept must save first, as bouton_eleve does.
void reinitialiser_eleve()
{
    g.nom_eleve = QStringLiteral("new");
    Feuille1* f = rt::existante<Feuille1>();
    if (f) {
        f->activer(QStringLiteral("progression"), false);
        if (g.affichage_consignes == 0)
            f->action(QStringLiteral("tuteur"))->setChecked(true);
    }
    g.resultats_a_sauver = 0;
    if (f)
        f->setLegendeMenu(QStringLiteral("eleve"), texte(60) + g.nom_eleve);
    g.fiche_eleve = FicheEleve{};
    g.fiche_eleve.nom = magasin::nom20(QStringLiteral("new"));
}

void remplir_liste_eleves(QListWidget* liste)
{
    QStringList noms;
    const magasin::Resultat r = groupe_courant().noms(noms);
    if (!r.ok())
        message_lecture(QStringLiteral("The list of pupils could not be read"), QStringLiteral("The group's file"), r);
    // Built in the same order as the names, so that each name is paired with its own data when the
    // list is sorted.
    QVariantList donnees;
    donnees.reserve(noms.size());
    for (const QString& nom : noms)
        donnees.append(nom);
    rt::remplirTrie(liste, noms, donnees);
    g.nb_eleves = liste->count();
}

void cumuler_lisibilite()
{
    // Slot 15 holds the running mean of readability and the number of texts behind it. A mean of 0
    // counts as no mean yet and takes the new value as it is. Otherwise, a mean of 40 over 3 texts
    // and a new text at 60 give (40 * 3 + 60) / 4 = 45, and the count becomes 4.
    auto& moyenne = g.fiche_eleve.notes[15];
    auto& nombre = g.fiche_eleve.nb_faits[15];
    if (moyenne == 0)
        moyenne = rt::sature16(g.lisibilite);
    else
        moyenne = rt::sature16(rt::Int((static_cast<double>(moyenne) * nombre + g.lisibilite) / (nombre + 1.0)));
    // Raised only after the mean is worked out, which needs the old count. The sum is made in long
    // long so that adding 1 cannot overflow before sature16 sees it.
    nombre = rt::sature16(static_cast<long long>(nombre) + 1);
}

bool choisir_eleve(const QString& nom)
{
    // Read before the name and captions change, so a failure leaves those as they were.
    if (!lire_fiche_eleve(nom)) {
        liberer_drapeau(nom, g.fichier_groupe);
        return false;
    }
    // A pupil erased meanwhile keeps the listed name: a later save reports
    // that nothing was written.
    g.fiche_eleve.nom = magasin::nom20(nom);
    g.nom_eleve = magasin::nom20(nom);
    g.tuteur_refuse = 0;
    Feuille1* f = rt::existante<Feuille1>();
    if (f)
        f->setLegendeMenu(QStringLiteral("eleve"), texte(60) + g.nom_eleve);
    const FicheEleve& fiche = g.fiche_eleve;
    legende_resultats(QStringLiteral("VITESSE"), magasin::nombreAffiche(fiche.vitesse, magasin::vitesseVraie(fiche.vitesse)));
    legende_resultats(QStringLiteral("COMPREHENSION"),
                      magasin::nombreAffiche(fiche.comprehension, magasin::comprehensionVraie(fiche.comprehension)));
    legende_resultats(QStringLiteral("EFFICACITE"), magasin::nombreAffiche(fiche.efficacite, magasin::efficaciteVraie(fiche)));
    // Must come before the next caption, which shows the mean with the current text already
    // counted.
    cumuler_lisibilite();
    legende_resultats(QStringLiteral("lisibilité"), QString::number(g.fiche_eleve.notes[15]));
    if (f)
        f->activer(QStringLiteral("progression"), true);
    return true;
}

void bouton_eleve()
{
    // Saved first, released after: the outgoing pupil stays held while his
    // results are written. Results that could not be written keep her the
    // current pupil: the picker does not open.
    if (g.resultats_a_sauver != 0 && !enregistrer_resultats())
        return;
    liberer_drapeau(g.nom_eleve, g.fichier_groupe);
    // The window is not touched again after afficherModal, because both a choice and Cancel unload
    // it.
    Eleves* e = rt::forme<Eleves>();
    e->listenoms->clear();
    reinitialiser_eleve();
    remplir_liste_eleves(e->listenoms);
    e->afficherModal();
    minuteries_apres_choix();
}

void minuteries_apres_choix()
{
    if (Feuille1* f = rt::existante<Feuille1>()) {
        const bool choisi = g.nom_eleve != QLatin1String("new");
        // After Cancel the name is still "new", so the tutor's timer runs even when instructions
        // are to be shown. One of the two timers is enabled and the other disabled.
        const bool consignes = choisi && g.affichage_consignes == 1;
        f->Minuterie1->setEnabled(!consignes);
        f->Timer1->setEnabled(consignes);
    }
}

} // namespace tav
