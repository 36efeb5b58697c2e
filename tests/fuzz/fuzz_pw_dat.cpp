// pw.dat, the teacher's secret: whatever the bytes, the reader never leaves
// the teacher's commands open to an empty password, and a salted key it
// accepted is written back and read again unchanged. No key is derived
// here: how many rounds a key may cost is the reader's own check.
#include "tests/fuzz/commun.h"

#include "app/etat.h"
#include "app/parametres.h"

using tav::g;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille)
{
    fuzz::seul(QStringLiteral("pw.dat"), fuzz::octets(donnees, taille));

    tav::lire_pw_dat();
    const tav::SecretMaitre lu = g.secret_maitre;
    if (!lu.pbkdf2) {
        // A legacy digest, or the built-in one: never 0, the empty password's.
        FUZZ_VERIFIER(g.code_maitre != 0);
        FUZZ_EGAUX(lu.digest, g.code_maitre);
        return 0;
    }
    // No more rounds than a password entry checks within a second.
    FUZZ_VERIFIER(lu.iterations >= tav::kToursPbkdf2Min && lu.iterations <= tav::kToursPbkdf2Max);
    FUZZ_EGAUX(lu.sel.size(), 16);
    FUZZ_EGAUX(lu.cle.size(), 32);

    FUZZ_VERIFIER(tav::ecrire_pw_dat(lu));
    fuzz::preparerEtat();
    tav::lire_pw_dat();
    FUZZ_VERIFIER(g.secret_maitre.pbkdf2);
    FUZZ_EGAUX(g.secret_maitre.iterations, lu.iterations);
    FUZZ_EGAUX(g.secret_maitre.sel, lu.sel);
    FUZZ_EGAUX(g.secret_maitre.cle, lu.cle);
    return 0;
}
