// The pupil picker and the steps that make a pupil current or "new".
#pragma once

#include "runtime/boite.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace tav {

class Eleves : public rt::Boite {
    Q_OBJECT
public:
    static constexpr const char* NOM = "eleves";
    Eleves();
    QListWidget* listenoms = nullptr;
    QPushButton* Commande2 = nullptr;
    QLabel* etiquette2 = nullptr;

private:
    void choisir(QListWidgetItem* item);
};

// Places a small picker beside the main window's text, near its bottom
// right corner (centred when there is no main window).
void placer_pres_du_texte(QWidget* boite);

// The current pupil becomes "new".
void reinitialiser_eleve();
// Fills an emptied list with the group's names (sorted without regard to
// case; each item keeps the stored 20-character name) and sets nb_eleves.
void remplir_liste_eleves(QListWidget* liste);
// A listed pupil (whose flag the caller holds) becomes current. When her
// record cannot be read she does not, and her flag is let go: a blank
// record made current would be saved over her real results.
bool choisir_eleve(const QString& nom);
// Folds the current text's readability into the pupil's record.
void cumuler_lisibilite();

// The main window's timers once a pupil list has closed: the group's
// instructions when a pupil was chosen and they are to be shown, else the
// tutor.
void minuteries_apres_choix();

// The pupil button of the toolbar: saves what is pending, releases the
// outgoing pupil, shows the picker and sets the timers.
void bouton_eleve();

} // namespace tav
