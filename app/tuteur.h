// The tutor timer, the instructions timer and their two menu commands.
#pragma once

namespace tav {

class Feuille1;

// Connects the timers' ticks and the "Teaching assistant " and "Display of
// instructions" commands to the main window.
void installer_tuteur(Feuille1* f);

} // namespace tav
