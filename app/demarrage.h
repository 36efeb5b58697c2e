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

// The session ends: SIGTERM and SIGHUP, and the session manager's
// requests, reach the two routines below. Once, after the application
// object is made.
void installer_fin_de_session();

// The exit with nobody left to answer (the computer shut down, the session
// logged out): the pending results saved as Yes saves them, without a box,
// the progression record appended, the pupil's busy flag released, and the
// program ends. Results that cannot be written then (the group file held
// past the wait) are not: the file is left whole, and the program ends all
// the same. A name or a code that the save would ask for is nobody's to
// give: the results of a pupil not named yet, or whose code the
// preferences require, are not saved.
void quitter_sans_questions();

// The session manager asks for the work to be saved: what the exit does
// before its goodbye. `questions`: "Save the results ?" is asked, else the
// results are saved as quitter_sans_questions() saves them. The pupil is
// then no longer the current one, her flag released, and the program goes
// on, ready to end or to be used again. It changes nothing when the
// results stay pending: not written (as at the exit, she stays the current
// pupil), or, without questions, results that would need a name or a code
// (the session may go on, and she may still give them). While a box or a
// wait of the program is open it does nothing either: the pupil is in the
// middle of a gesture, and the end, when it comes, saves.
void sauver_pour_la_session(bool questions);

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
