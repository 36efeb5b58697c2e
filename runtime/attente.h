// Work that may block for seconds (another station's lock on a shared
// file) done without freezing the windows.
#pragma once

#include <functional>

namespace rt {

// Runs `travail` to its end, then returns what it returned: whether the
// work succeeded.
//
// On the interface thread of a program with windows, the work runs in a
// thread of its own while this thread keeps the windows alive under the
// hourglass: it paints, follows the window system's exposures and sizes,
// and answers assistive technology's questions, but nothing acts
// meanwhile. Keys typed during the wait are kept and come afterwards, in
// order, to the window that has the keyboard after the wait, once it has
// it (the box the handler opens next, when it opens one; keys typed after
// the wait while some are still kept come after them; no menu shortcut
// runs from a kept key; kept 5 seconds at most for a window to take
// them). A wait whose work fails drops every key kept so far instead: the
// message of the failure that follows waits for a key pressed once it
// shows, and is never answered unseen by a key typed under the hourglass.
// Clicks, the wheel and the other input of the mouse reach nothing
// and are lost, as under a modal box; the program's timers hold their
// ticks; a button's action from assistive technology does nothing; a
// handler guarded by EnCours does not start; a window is not closed by the
// window manager. Anywhere else (a process without windows, another
// thread) the work runs right here.
//
// The work must not touch widgets or the program's state: only what the
// caller hands it. It says whether it succeeded: false for anything the
// caller then tells the user as a failure.
bool attendreSansFiger(const std::function<bool()>& travail);

// Whether the interface thread is inside such a wait.
bool attenteEnCours();

// Drops the keys still kept from a wait, as a failed wait does: for a
// warning told after a wait that itself succeeded (a step after it
// failed, or the work done found it could not do what was asked), which
// must wait for a key pressed once it shows.
void oublierTouchesGardees();

} // namespace rt
