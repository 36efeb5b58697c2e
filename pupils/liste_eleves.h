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

    QLabel* Etiquette1 = nullptr;
    QLabel* Etiquette2 = nullptr; // the selected name
    QLabel* Etiquette3 = nullptr;
    QLabel* nenr = nullptr;       // the pupil count
    QListWidget* listenoms = nullptr;
    QPushButton* Commande4 = nullptr; // "Erase"
    QPushButton* Commande3 = nullptr; // "Add"
    QPushButton* Command1 = nullptr;  // "Import"
    QPushButton* Commande2 = nullptr; // "Cancel"
    QPushButton* Commande1 = nullptr; // "Ok"
    QPushButton* imprimliste = nullptr;
    rt::DialogueCommun* Dialogue1 = nullptr;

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
