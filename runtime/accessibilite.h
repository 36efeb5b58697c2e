// What assistive technology (screen readers, switch access) sees of the
// program's buttons, check boxes and option buttons, and what its actions
// do: the action of a button is its click, the very road a mouse click
// takes, so the handlers run once and alike whichever road was taken.
#pragma once

namespace rt {

// Puts the program's description of buttons in place of the toolkit's
// (idempotent; the forms' registry and the picture buttons call it, so
// every program and test has it before its first button is described).
void installerAccessibilite();

} // namespace rt
