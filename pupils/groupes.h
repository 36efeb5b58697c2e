// The group pickers: the dialog of the menu "List of groups" (a click
// selects, "Ok" or a double click changes the group) and the small box of
// the toolbar's group button (one click changes the group). Both list the
// group files of the program folder; after either closes the pupil is
// "new" and the group means are recomputed.
#pragma once

#include "runtime/boite.h"
#include "runtime/liste_fichiers.h"

#include <QLabel>
#include <QPushButton>

namespace tav {

class Feuille1;

class ChangerClasse : public rt::Boite {
    Q_OBJECT
public:
    static constexpr const char* NOM = "changer_classe";
    ChangerClasse();
    QLabel* Etiquette1 = nullptr;
    rt::ListeFichiers* Fichier1 = nullptr;
    QPushButton* Commande2 = nullptr;
    QPushButton* Commande1 = nullptr;

private:
    void selectionner(QListWidgetItem* item);
    void choisir();
};

class Classes : public rt::Boite {
    Q_OBJECT
public:
    static constexpr const char* NOM = "classes";
    Classes();
    rt::ListeFichiers* Fichier1 = nullptr;
    QPushButton* Commande2 = nullptr;
    QLabel* Etiquette1 = nullptr;

private:
    void choisir(QListWidgetItem* item);
};

// The picked group file becomes current: the pupil "new" with his numbers
// cleared, the menus, the library check. The caller closes the picker and
// recomputes the means.
void changer_groupe(const QString& fichier);

// The group stays; the pupil becomes "new" with his numbers cleared (his
// name field kept) and the progression menu is disabled.
void garder_groupe();

// The menu "List of groups" and the toolbar's group button: pending
// results saved, the pupil's flag released, the picker shown, the means of
// the group then current recomputed.
void menu_changer_classe();
void bouton_groupe();

// The menu "Manage the groups": the teacher password, then the group
// management window.
void menu_gerer_groupes();

// Registers the forms and wires the main window's group menus.
void installer_groupes();

} // namespace tav
