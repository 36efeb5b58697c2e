// The files the program keeps in its folder, which no window that pupils
// reach may write over: every station of the class writes to that folder,
// so a name typed in a save dialog is outside input like any other.
#pragma once

#include <QString>

namespace rt {
class DialogueCommun;
}

namespace tav {

// Whether writing to this path would replace a file the program keeps: a
// group, progression or busy-flag file, a settings file, a data file of
// the teacher's utilities, or a program. An existing name is also judged
// by where it leads: a link to one of those files, or a second name of a
// file (more than one hard link), counts as one.
bool fichier_du_programme(const QString& chemin);

// The save dialog of a window that pupils reach: while the name chosen is
// one of the program's own files, says so and shows the dialog again.
// False when the user cancels; the name chosen is then in FileName.
bool choisir_fichier_a_ecrire(rt::DialogueCommun* dialogue, const QString& dossier, const QString& filtre);

} // namespace tav
