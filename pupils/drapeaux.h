// Busy flags: the files of the folder "flags" that keep two workstations
// off one pupil. A station holds at most one flag at a time.
#pragma once

#include <QString>

namespace tav {

// The folder of the busy flags, ending with "/".
QString dossier_flags();

// Makes the flags folder when it is missing.
void creer_dossier_flags();

// Takes the pupil's flag: 0 when the pupil may be made current, -1 when
// another station works on him ("This pupil is working!") or the flag
// cannot be taken (a file error is shown, led by `quoi`, by default the
// words for whoever acts: "Your name could not be chosen" for the pupil).
// A flags folder still missing is made first; when it cannot be, the
// reason told is why it could not be made.
int prendre_drapeau(const QString& nom, const QString& fichier_groupe, const QString& quoi = QString());

// Releases the flag this station holds, whatever name it is given: a
// station never deletes the flag of another station.
void liberer_drapeau(const QString& nom, const QString& fichier_groupe);

} // namespace tav
