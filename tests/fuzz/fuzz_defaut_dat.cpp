// defaut.dat, the default group: the reader gives a plain file name of the
// program folder whatever the bytes, and the name it read is written back
// and read again unchanged.
#include "tests/fuzz/commun.h"

#include "app/etat.h"
#include "app/parametres.h"
#include "runtime/chemins.h"

using tav::g;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille)
{
    fuzz::seul(QStringLiteral("defaut.dat"), fuzz::octets(donnees, taille));

    tav::lire_defaut_dat();
    const QString groupe = g.groupe_defaut;
    FUZZ_VERIFIER(rt::nomSimple(groupe));

    FUZZ_VERIFIER(tav::ecrire_defaut_dat(groupe));
    g.groupe_defaut.clear();
    tav::lire_defaut_dat();
    FUZZ_EGAUX(g.groupe_defaut, groupe);
    return 0;
}
