/*
 * Defines fcntl in the test program itself, so that calls made in the process come here, are
 * counted when they ask for an open file description lock, and go on to the system's fcntl with
 * the same arguments.
 */
#include "tests/support/verrous.h"

#include <atomic>
#include <cstdarg>
#include <dlfcn.h>
#include <fcntl.h>

namespace {

std::atomic<int> g_attentes{0};
std::atomic<int> g_essais{0};
thread_local int t_attentes = 0;
thread_local int t_essais = 0;

} // namespace

extern "C" int fcntl(int fd, int commande, ...)
{
    va_list arguments;
    va_start(arguments, commande);
    void* argument = va_arg(arguments, void*);
    va_end(arguments);
    using Fcntl = int (*)(int, int, ...);
    static const auto systeme = reinterpret_cast<Fcntl>(::dlsym(RTLD_NEXT, "fcntl"));
    if (commande == F_OFD_SETLKW) {
        // Counted before the call, so a request still waiting in the kernel already shows.
        ++g_attentes;
        ++t_attentes;
    } else if (commande == F_OFD_SETLK) {
        ++g_essais;
        ++t_essais;
    }
    return systeme(fd, commande, argument);
}

namespace tavtest {

int attentesVerrou() { return g_attentes; }
int essaisVerrou() { return g_essais; }
int attentesVerrouDuFil() { return t_attentes; }
int essaisVerrouDuFil() { return t_essais; }

} // namespace tavtest
