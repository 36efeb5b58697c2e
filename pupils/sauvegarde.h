// Saving the current pupil's results: the question, naming a new pupil,
// the pupil code, the write-back and the progression record.
#pragma once

#include <QString>

namespace tav {

// The pupil code of a 20-character name in a group file.
int code_eleve(const QString& nom20, const QString& fichier_groupe);

// Offers to save the pending results and saves them. The pupil's busy flag
// is released at its end, on every path, never before the write-back.
void enregistrer_resultats();

} // namespace tav
