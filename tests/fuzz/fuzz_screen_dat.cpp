// screen.dat, the user's screen font: what the reader takes from any bytes
// is written back and read again unchanged.
#include "tests/fuzz/commun.h"

#include "app/etat.h"
#include "app/parametres.h"

using tav::g;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille)
{
    fuzz::vider();
    fuzz::preparerEtat();
    const QString dossier = tav::dossier_langue();
    FUZZ_VERIFIER(dossier.startsWith(fuzz::dossier()));
    fuzz::ecrire(dossier.mid(fuzz::dossier().size()) + QStringLiteral("screen.dat"), fuzz::octets(donnees, taille));

    tav::lire_screen_dat();
    const QString police = g.police_ecran;
    FUZZ_VERIFIER(!police.isEmpty());

    FUZZ_VERIFIER(tav::ecrire_screen_dat());
    g.police_ecran.clear();
    tav::lire_screen_dat();
    FUZZ_EGAUX(g.police_ecran, police);
    return 0;
}
