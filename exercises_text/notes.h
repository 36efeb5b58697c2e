// The marks out of 10 of the exercises, each from what the pupil did: the
// rules the exercise windows apply at their end, and the ones the help
// page's examples are worked out with.
#pragma once

namespace tav::notes {

// Closure: the words right or nearly right out of the blanks, x 10, rounded.
long long closure(int justes, int trous);
// Frequent words: the same, rounded down.
long long mots_frequents(int justes, int trous);
// Reconstitute: the words found out of the different hidden words, x 10,
// rounded down, less a point for every four tries that found nothing (a
// joker among them); never below 0.
long long reconstitution(int trouves, int caches, int essais);
// Flash words: the right answers less a point for every two wrong ones;
// it may be below 0.
long long flash(long long justes, long long essais);
// Mixed sentences: one sentence's mark, the words placed out of those to
// place, x 10, less a point for every drop that missed, rounded, never
// below 0; then each new sentence is half of the running mark.
long long phrase_melangee(int placees, int a_placer, int essais);
long long phrases_melangees(int avant, int phrase);
// Incomplete sentences: the sentences answered right out of those shown,
// x 10, rounded down, less a point for every try beyond one a sentence;
// it may be below 0.
long long phrases_incompletes(int justes, int vues, int essais);
// Sentences without spaces: the right words out of the sentence's words,
// x 10, rounded, at most 10.
long long sans_espaces(int justes, int mots);
// Fast reading: the words found, out of 10.
long long lecture_rapide(int trouves);
// Similar words: the right answers out of the six rows of each screen,
// x 10, rounded.
long long mots_semblables(int justes, int ecrans);
// Intruder: the right clicks out of all the clicks, x 10, rounded.
long long intrus(int justes, int clics);
// Alphabetical order: the words placed out of those shown, x 10, rounded,
// less the penalty points; never below 0.
long long ordre_alphabetique(int placees, int montres, double penalites);
// Memory: against Robby the pairs taken; alone the pairs less the tries
// divided by the pairs (rounded down), never below 0.
long long memoire(int paires, double coups, bool contreRobby);
// Quiz: the right answers out of the questions shown, x 10, rounded down.
long long quiz(int bonnes, int questions);
// Mixed text: 10 less a point for every correction that found a sentence
// out of place; never below 0.
long long texte_melange(int echecs);
// Text with errors: the errors found less a point for every two clicks
// that found nothing, never below 0; out of 10 whatever the number of
// errors of the game (doubled with 5).
long long texte_erreurs(long long trouvees, long long clics, int erreurs);

} // namespace tav::notes
