// The teacher's list of the pupils of the current group, behind the
// teacher password: choose, add, import, erase, and print the list with
// each pupil's code.
#pragma once

#include "runtime/boite.h"
#include "runtime/dialogue_commun.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace tav {

class ChangerEleve : public rt::Boite {
    Q_OBJECT
public:
    static constexpr const char* NOM = "changer_eleve";
    ChangerEleve();

    QLabel* Etiquette1;
    QLabel* Etiquette2; // the selected name
    QLabel* Etiquette3;
    QLabel* nenr;       // the pupil count
    QListWidget* listenoms;
    QPushButton* Commande4; // "Erase"
    QPushButton* Commande3; // "Add"
    QPushButton* Command1;  // "Import"
    QPushButton* Commande2; // "Cancel"
    QPushButton* Commande1; // "Ok"
    QPushButton* imprimliste;
    rt::DialogueCommun* Dialogue1;

    // The window's caption and count for the current group.
    void legendes();
    // The list read again from the group file, with its count.
    void reconstruire();

private:
    void selectionner(QListWidgetItem* item);
    void doubleClic(QListWidgetItem* item);
    void ok();
    void ajouter();
    void importer();
    void effacer();
    void imprimer();
};

// The menu "List of pupils": the teacher password, then the list.
void menu_liste_eleves();

} // namespace tav
