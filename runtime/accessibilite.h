// What assistive technology (screen readers, switch access) sees of the
// program's buttons, check boxes, option buttons, menu items, lists and
// text boxes, and what its actions do: the action of a button is its click,
// the very road a mouse click takes, so the handlers run once and alike
// whichever road was taken. Names are read without the blanks that pad
// what the screen shows (" rose ", a pupil's name filled to 20 letters).
//
// Under a modal box nothing beneath it acts, whatever the road: a click
// there is refused by the toolkit, and so is every action of these
// descriptions (a button pressed, a menu command chosen or a menu opened, a
// list item selected, a text's selection, caret or content changed) in a
// window the box blocks.
#pragma once

class QWidget;

namespace rt {

// Puts the program's descriptions in place of the toolkit's (idempotent;
// the forms' registry and the picture buttons call it, so every program and
// test has it before its first control is described).
void installerAccessibilite();

// Whether a click on w is refused now, and so any action of assistive
// technology on it: while the program waits for another station's lock,
// or when a modal box blocks w's window (the box itself and the windows it
// opened are not blocked; a window-modal box blocks only the windows under
// it).
bool clicRefuse(const QWidget* w);

} // namespace rt
