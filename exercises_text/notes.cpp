/*
 * Turns the counts of an exercise into its mark. The functions keep no state, so the windows and
 * the help page get the same result from the same counts. Ratios are worked out in double, since
 * whole-number division would drop the fraction before the x 10.
 */
#include "exercises_text/notes.h"

#include "runtime/nombres.h"

#include <algorithm>
#include <cmath>

namespace tav::notes {

long long closure(int justes, int trous) { return rt::arrondi(static_cast<double>(justes) / trous * 10); }

long long mots_frequents(int justes, int trous) { return rt::Int(static_cast<double>(justes) / trous * 10); }

long long reconstitution(int trouves, int caches, int essais)
{
    // With 3 of 4 words in 10 tries, 7.5 gives 7, the 7 misses cost 1, and the mark is 6.
    const long long note =
        rt::Int(static_cast<double>(trouves) / caches * 10) - rt::Int((static_cast<double>(essais) - trouves) / 4);
    return std::max(0LL, note);
}

long long flash(long long justes, long long essais) { return rt::arrondi(justes - std::floor((essais - justes) / 2.0)); }

long long phrase_melangee(int placees, int a_placer, int essais)
{
    // With nothing to place the mark is 0 and no division takes place.
    const double brut = a_placer > 0 ? static_cast<double>(placees) / a_placer * 10.0 - (essais - placees) : 0.0;
    return std::max(0LL, rt::arrondi(brut));
}

long long phrases_melangees(int avant, int phrase) { return rt::arrondi((avant + phrase) / 2.0); }

long long phrases_incompletes(int justes, int vues, int essais)
{
    // With 2 right of 3 shown in 5 tries, 6 less 2 gives 4.
    return rt::Int(10.0 * justes / vues) - (essais - vues);
}

long long sans_espaces(int justes, int mots)
{
    // Words split off more than once can make more right words than the
    // sentence has.
    return std::min(rt::arrondi(static_cast<double>(justes) / mots * 10.0), 10LL);
}

long long lecture_rapide(int trouves) { return trouves; }

long long mots_semblables(int justes, int ecrans) { return rt::arrondi(justes / (6.0 * ecrans) * 10); }

long long intrus(int justes, int clics) { return rt::arrondi(static_cast<double>(justes) / clics * 10); }

long long ordre_alphabetique(int placees, int montres, double penalites)
{
    const long long note = rt::arrondi(static_cast<double>(placees) / montres * 10.0);
    return std::max(0LL, rt::arrondi(note - penalites));
}

long long memoire(int paires, double coups, bool contreRobby)
{
    if (contreRobby)
        return paires;
    // This must come before the division by the pairs below.
    if (paires == 0)
        return 0;
    return std::max(0LL, paires - rt::Int(coups / paires));
}

long long quiz(int bonnes, int questions) { return rt::Int(static_cast<double>(bonnes) / questions * 10); }

long long texte_melange(int echecs) { return std::max(0, 10 - echecs); }

long long texte_erreurs(long long trouvees, long long clics, int erreurs)
{
    const long long note = std::max(0LL, trouvees - rt::Int((clics - trouvees) / 2.0));
    // With 5 errors, a net 3 becomes 6; 10 needs no scaling, and 0 cannot divide.
    if (erreurs > 0 && erreurs != 10)
        return rt::arrondi(note * 10.0 / erreurs);
    return note;
}

} // namespace tav::notes
