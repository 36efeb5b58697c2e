// The English word lists built into the program: the two function-word
// lists of the function-word cloze and the joker nouns text reconstruction
// offers beside the right words. Each list is one string, a blank first and
// every word followed by one blank, so that " " + word + " " finds a word.
#pragma once

namespace tav {

// liste_mots_outils = the articles and pronouns (54 words, some twice).
void liste_articles();

// liste_mots_outils = the prepositions, adverbs and conjunctions (96
// words, some twice).
void liste_prepositions();

// mots_joker = the 59 joker nouns (53 different), in their fixed order:
// text reconstruction draws them by position.
void remplir_mots_joker();

} // namespace tav
