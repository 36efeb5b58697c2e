// Busy flags: the files of the folder "flags" that keep two workstations
// off one pupil.
#pragma once

#include <QString>

namespace tav {

// The folder of the busy flags, ending with "/".
QString dossier_flags();

// Makes the flags folder when it is missing.
void creer_dossier_flags();

} // namespace tav
