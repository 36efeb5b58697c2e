// The altered text of the text-with-errors game: which words of the current
// text are altered, the two ways of altering a word (an anagram, or one or
// two wrong letters), and the drawing of the text on the game's surface with
// the altered words left out for the labels that lie over them.
#pragma once

#include <QString>
#include <functional>

namespace rt {
class Canevas;
}

namespace tav {

// An anagram of the word: each character is drawn in turn among those left,
// never the last one while two or more are left, so the word keeps its last
// character at the end. A shuffle that gives the word back reverses it; a
// one-character word becomes "u"; "lIs" becomes "slI". One draw a character.
QString faire_anagramme(const QString& mot);

// The word with its first vowel (small or capital, small é and à included)
// replaced by a small vowel drawn among "aeiou" (one draw, only when there is
// such a vowel); "le"/"Le" give "la" and "la"/"La" give "le". A word that
// comes out unchanged becomes as many characters of "lislnldldl" as it has
// (ten at most); "lIs" becomes "slI".
QString alterer_lettres(const QString& mot);

// Chooses the words to alter in the main window's tokens (one draw): sets
// premier_trou (one of the first five words), indice_mot and pas_trous
// (2 x Int((nb_elements - 1) / 20) tokens between two picks). Gives the
// index of the game's last label: 9 for a text of 60 tokens or more, else 4.
int choisir_mots_a_alterer();

// What the layout tells for each picked word: the label's index, the token's
// index, and the pen (points) where the word of the text begins.
using PlacerMot = std::function<void(int etiquette, int jeton, double x, double y)>;

// Draws the main window's tokens on the surface, in points, from the pen at
// (6, 0), picking the tokens indice_mot, indice_mot + pas_trous ... while
// labels 0 to `derniere_etiquette` are left. A picked word is not drawn:
// `placer` is told, and the pen moves past the width of the word of the
// text. A token of three characters or more that would run past
// 480 x facteur_ecran points goes to the start of a line after a blank one;
// a line feed of the text starts the next line at x 6. Gives the number of
// words picked.
int dessiner_texte_altere(rt::Canevas& surface, int derniere_etiquette, const PlacerMot& placer);

} // namespace tav
