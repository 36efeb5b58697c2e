// The choice of a row in a list whose click only selects it (a name shown
// as the selection, a word put into the field to change it): the keyboard
// and the accessibility bus choose a row as the pointer does. A click on a
// row chooses it, the row already selected too; so does every change of
// the selected row by the list's own keys while it has the focus (the
// arrows, Home, End, a letter, Space on the current row), and a screen
// reader's selection of a row, which the bus reports as a click. One
// gesture is one choice: the click that ends a press which moved the
// selection is not a second one. What code selects in the list chooses
// nothing, whether or not the list has the focus (the row after one that
// the code behind a button removed, the button pressed through the bus,
// which leaves the focus where it is).
#pragma once

#include <functional>

class QListWidget;
class QListWidgetItem;

namespace rt {

// Calls choix with the row chosen in liste, each time one is. A change
// that leaves no row selected chooses nothing.
void surChoix(QListWidget* liste, std::function<void(QListWidgetItem*)> choix);

} // namespace rt
