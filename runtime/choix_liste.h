// The choice of a row in a list whose click only selects it (a name shown
// as the selection, a word put into the field to change it): the keyboard
// and the accessibility bus choose a row as the pointer does. A click on a
// row chooses it, the row already selected too; so does every change of
// the selected row while the list has the focus (the arrows, Home, End, a
// letter, Space on the current row), and a screen reader's selection of a
// row, which the bus reports as a click. One gesture is one choice: the
// click that ends a press which moved the selection, or the click the bus
// reports after it selected a row in the list that has the focus, is not a
// second one. What the code behind another control selects in the list
// (the row after one it removed) chooses nothing.
#pragma once

#include <functional>

class QListWidget;
class QListWidgetItem;

namespace rt {

// Calls choix with the row chosen in liste, each time one is. A change
// that leaves no row selected chooses nothing.
void surChoix(QListWidget* liste, std::function<void(QListWidgetItem*)> choix);

} // namespace rt
