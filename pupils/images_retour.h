// The robot heads of the feedback box, drawn in code.
#pragma once

#include <QPixmap>

namespace tav::images_retour {

// A robot head with its lamp on top: smiling or doubtful (eyes turned up,
// wavy mouth), the lamp lit or dark, looking ahead or aside (to its left,
// the viewer's right).
QPixmap robot(bool sourire, bool lampeAllumee, bool deCote = false);

} // namespace tav::images_retour
