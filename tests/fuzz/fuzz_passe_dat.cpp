// passe.dat, the teacher's preferences: whatever the bytes, every setting
// read has a value the program knows, the file is left as it is, and the
// values the preferences window shows, saved without a change, read back
// the same.
#include "tests/fuzz/commun.h"

#include "app/etat.h"
#include "app/parametres.h"

#include <array>

using tav::g;

namespace {

// The seven values the preferences window shows for the settings read and
// writes back when the teacher changes nothing (record 6, the sound, is
// not read from the file).
std::array<qint16, 7> valeursMontrees()
{
    const auto un = [](bool b) { return static_cast<qint16>(b ? 1 : 0); };
    return {un(g.code_eleve_exige == 1),
            un(g.texte_protege == 1),
            un(g.correction_erreurs == 1),
            static_cast<qint16>(g.type_erreurs == 1 ? 0 : 1),
            un(g.option_duel == 1 || g.mode_duel == 1),
            0,
            static_cast<qint16>(g.liste_intrus >= 1 && g.liste_intrus <= 4 ? g.liste_intrus : 0)};
}

bool binaire(int v) { return v == 0 || v == 1; }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille)
{
    const QByteArray octets = fuzz::octets(donnees, taille);
    fuzz::seul(QStringLiteral("passe.dat"), octets);

    tav::lire_passe_dat();
    FUZZ_EGAUX(fuzz::lire(QStringLiteral("passe.dat")), octets);
    for (int v : {g.code_eleve_exige, g.texte_protege, g.correction_erreurs, g.erreurs_anagrammes,
                  g.type_erreurs, g.option_duel, g.mode_duel})
        FUZZ_VERIFIER(binaire(v));
    FUZZ_VERIFIER(g.modification_permise == 0 || g.modification_permise == -1);
    FUZZ_VERIFIER(g.liste_intrus >= 0 && g.liste_intrus <= 4);

    const std::array<qint16, 7> montrees = valeursMontrees();
    FUZZ_VERIFIER(tav::ecrire_passe_dat(montrees));
    FUZZ_EGAUX(fuzz::lire(QStringLiteral("passe.dat")), tav::octets_passe_dat(montrees));
    fuzz::preparerEtat();
    tav::lire_passe_dat();
    const std::array<qint16, 7> relues = valeursMontrees();
    for (int n = 0; n < 7; ++n)
        if (n != 6 || montrees[6] != 0) // "none chosen" is saved as 0 and read as list 1
            FUZZ_EGAUX(relues[n], montrees[n]);
    return 0;
}
