// Saving the current pupil's results: the question, naming a new pupil,
// the pupil code, the write-back and the progression record.
#pragma once

#include <QString>

namespace tav {

// The pupil code of a 20-character name in a group file.
int code_eleve(const QString& nom20, const QString& fichier_groupe);

// Offers to save the pending results and saves them. False when they could
// not be written (the group file busy past the wait, a full disk, a
// read-only folder or file, the group file gone or her record no longer in
// it): they are kept in memory, resultats_a_sauver stays 1, the pupil stays
// the current one and keeps her busy flag, and the message told her so;
// the caller then does not go on (no change of pupil or group, no end of
// the program), and the question comes again at her next change of pupil
// or at Quit. A save never makes the group file. True on every other path
// (saved, answered No, the naming cancelled, the code refused): the busy
// flag is then released, never before the write-back.
bool enregistrer_resultats();

} // namespace tav
