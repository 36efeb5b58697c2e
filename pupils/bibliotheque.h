// A group's own text library: the folder named after the group.
#pragma once

#include <QString>

namespace tav {

// The group name of a group file: its name less the last 4 characters.
QString nom_groupe(const QString& fichier_groupe);

// -1 when the current group's folder holds at least one ordinary file.
int bibliotheque_non_vide();

// Sets bibliotheque_groupe and the caption of the main window's Library
// menu for the current group.
void verifier_bibliotheque();

} // namespace tav
