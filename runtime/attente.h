// Work that may block for seconds (another station's lock on a shared
// file) done without freezing the windows.
#pragma once

#include <functional>

namespace rt {

// Runs `travail` to its end, then returns.
//
// On the interface thread of a program with windows, the work runs in a
// thread of its own while this thread keeps the windows alive under the
// hourglass: it paints, follows the window system's exposures and sizes,
// and answers assistive technology's questions, but nothing acts
// meanwhile. Mouse and key events stay queued and come afterwards, in
// order, as they do behind any busy handler; the program's timers hold
// their ticks; a button's action from assistive technology does nothing,
// as under a modal box; a handler guarded by EnCours does not start; a
// window is not closed by the window manager. Anywhere else (a process
// without windows, another thread) the work runs right here.
//
// The work must not touch widgets or the program's state: only what the
// caller hands it.
void attendreSansFiger(const std::function<void()>& travail);

// Whether the interface thread is inside such a wait.
bool attenteEnCours();

} // namespace rt
