// Start-up of Tavoro32 and the one exit routine of the program.
#pragma once

#include <QString>

namespace tav {

// Runs the start-up sequence up to the main window. False when another
// copy of the program runs: the caller then ends at once, touching nothing.
bool demarrer();

// The program's exit: closes the help windows, offers to save the pending
// results, releases the pupil's busy flag, says goodbye and ends. When the
// results could not be written it stops there: they are kept, the pupil
// stays, and the program goes on.
void quitter();

// The version "major.mm.rrrr".
QString version_pour(int majeur, int mineur, int revision);

// Special folder by id (35: the common application-data folder); "" for
// any folder this system does not know.
QString dossier_special(int id);

// Text up to, not including, its first NUL.
QString couper_au_nul(const QString& texte);

// Fonts named by the program's forms, mapped to the metric-compatible
// families installed with it.
void installer_substitutions_polices();

// Tests: lets the exit routine run again after a hooked end.
void reinitialiser_sortie();

} // namespace tav
