// The lock requests on shared record files of this process, counted on
// their way to the kernel: a test program that asks for these counts has
// every fcntl of its process go through a counter that hands it on to
// the system.
#pragma once

namespace tavtest {

// Blocking requests (a wait queued in the kernel) and tries that do not
// wait, so far, of all the threads of the process.
int attentesVerrou();
int essaisVerrou();

// The same, of the calling thread alone.
int attentesVerrouDuFil();
int essaisVerrouDuFil();

} // namespace tavtest
