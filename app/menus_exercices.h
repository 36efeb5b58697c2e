// The commands of the Exercises menu, the "Printing of exercises" mark and
// the item counter of the teacher's list files.
#pragma once

#include "runtime/messages.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace tav {

class Feuille1;

// Connects the commands of the menu to the main window.
void installer_menus_exercices(Feuille1* f);

// The list-input items of a file of the program folder, in file order;
// blank lines and blanks after the last item make no items. nullopt when
// the file cannot be read.
std::optional<QStringList> entrees_liste(const QString& nom);

// Sets nb_mots_fichier to the number of list-input items of the file of the
// program folder; on a failure "external file not available!" and 0.
void compter_entrees_liste(const QString& nom);
// The same count, a failure shown as `absent` with that icon (empty title).
void compter_entrees_liste(const QString& nom, const QString& absent, rt::Icone icone);

} // namespace tav
