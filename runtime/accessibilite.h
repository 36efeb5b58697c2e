// What assistive technology (screen readers, switch access) sees of the
// program's controls and windows, and what its actions do: the action of a
// button is its click, the very road a mouse click takes, so the handlers
// run once and alike whichever road was taken. Names are read without the
// blanks that pad what the screen shows (" rose ", a pupil's name filled to
// 20 letters).
//
// Under a modal box nothing beneath it acts, whatever the road: a click
// there is refused by the toolkit, and so is every action of these
// descriptions in a window the box blocks: a button pressed, a menu command
// chosen or a menu opened, a list item selected, a drop-down list opened, a
// scroll bar's or a slider's value set, a text's selection, caret or content
// changed (a field of one line or a box of many), and the focus asked for on
// any control or window within a frame. A menu command chosen through the
// bus closes its menus first, as a click does; a box that comes up closes
// the menus and lists left open beneath it.
#pragma once

class QWidget;

namespace rt {

// Puts the program's descriptions in place of the toolkit's (idempotent;
// the forms' registry and the picture buttons call it, so every program and
// test has it before its first control is described).
void installerAccessibilite();

// Whether a click on w is refused now, and so any action of assistive
// technology on it: while the program waits for another station's lock,
// or when a modal box blocks w's window. The box shown last and every
// window it opened act, whether or not the box is a child of the one
// beneath it; what lies beneath is refused: every window under a box
// modal to the program, and under a box modal to its window, the chain of
// windows that opened it and every window they opened. A menu or a list
// that pops up belongs to the window it was opened from.
bool clicRefuse(const QWidget* w);

} // namespace rt
