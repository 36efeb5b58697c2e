// Kalmeno's start and end, and the opening of its windows by name.
#pragma once

#include <QString>
#include <QWidget>

namespace kal {

// Makes Kalmeno's windows available by name (each editor registers here).
void installer_kalmeno();

// The start of the program: the frame loads (program folder, centring,
// text table, start form) and shows.
void demarrer();

// The end by the frame's closing: unloads every window that is loaded, in
// a fixed order, asking nothing, then ends the program.
void fermer_tout();

// "Loads" a window: loads it when it is not loaded (it then opens in front
// of the others); a loaded window is left where it is. nullptr when the
// window is not part of this build.
QWidget* charger_forme(const QString& nom);
// "Shows" a window: the same, and a loaded window comes to the front.
QWidget* montrer_forme(const QString& nom);

// The value of the start form's help switch: 1 shows the editors' help
// labels, 0 hides them.
int aide_activer();

} // namespace kal
