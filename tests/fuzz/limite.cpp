// Not a reader: the check of the fuzz runs' time limit itself. The input
// "calcule" works two seconds of processor time, which the limit stops;
// "dort" waits two seconds without working, as a reader does on a loaded
// machine, which the limit lets pass.
#include "tests/fuzz/commun.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace {

double secondesDeCalcul()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille)
{
    const QByteArray entree = fuzz::octets(donnees, taille);
    if (entree == "dort") {
        std::this_thread::sleep_for(std::chrono::seconds(2));
    } else if (entree == "calcule") {
        const double debut = secondesDeCalcul();
        volatile unsigned long long n = 0;
        while (secondesDeCalcul() - debut < 2)
            n = n + 1;
    }
    return 0;
}
