// The colours the program's windows share, each written once: a window
// that takes the program's green or the exercise windows' yellow names it
// here rather than spelling it again.
#pragma once

#include <QColor>

namespace tav::couleur {

// The program's light green: the pupil boxes, the exercise menus, the
// instruction boxes and the OK buttons of the boxes.
inline constexpr QColor vert(217, 239, 34);
// The deeper green of the buttons on the light green boxes and of the End
// and Next buttons of the exercise windows.
inline constexpr QColor vert_bouton(154, 216, 43);
// The yellow of the flash-words and sentence windows and of their strips.
inline constexpr QColor jaune_exercice(217, 223, 28);
// Pale yellow: word labels, the target to find, the feedback fields.
inline constexpr QColor jaune_pale(255, 255, 128);
// The bright yellow of the message boxes and of some instruction boxes.
inline constexpr QColor jaune_boite(255, 233, 10);

} // namespace tav::couleur
