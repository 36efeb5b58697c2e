// Makes the reading and sentence exercise windows, their instruction boxes
// and the hint popup available by name.
#pragma once

namespace tav {

void installer_exercices_texte();

} // namespace tav
