// The printed layout of the current text, token by token on the printer's
// character grid, shared by "Print the text" and the exercise sheets: each
// sheet says its heading, which tokens it prints as underscores and whether
// a word bank follows.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace rt {
class Imprimante;
}

namespace tav {

struct FeuilleImprimee {
    // Exercise sheets: rule, empty line, title (8 points), rule, and for
    // some an empty line; without a title, the text printout's heading (the
    // file name, then a rule).
    QString titre;
    bool ligneVideApresTitre = false;
    // Underscores to print for token k (its text t, `masques` tokens masked
    // so far), or -1 to print the token itself.
    std::function<int(int k, const QString& t, int masques)> masque;
    // Printed after the body: an empty line, a rule and these words, each
    // followed by ", ", in the order a sorted list box (alphabetical, case
    // not counted) gives the items "word, ".
    bool avecBanque = false;
    QStringList banque;
};

// Lays the current text out on one page and sends it to the printer. False
// when nothing could be printed (the user has been told why).
bool imprimer_texte_masque(const FeuilleImprimee& feuille);

// What every printed sheet does around its body. The start: hourglass,
// character cells, the screen font at 12 points, and the heading of
// FeuilleImprimee::titre (the file name and a rule when there is no title).
rt::Imprimante& commencer_feuille(const QString& titre, bool ligneVideApresTitre = false);
// The end: the sheet goes to the printer (the user is told when it could
// not), then the arrow pointer. True when it was printed.
bool finir_feuille();

// Whether the line breaks before the token `suivant` when the pen is at
// column `col` of a page `largeur` columns wide: it would reach the right
// margin (largeur - 5), and it is not punctuation, a lone blank or a line
// end, which stay with what they follow.
bool retour_avant(double col, const QString& suivant, double largeur);

// "Print the text": asks first, then prints the text with its file name.
void imprimer_texte();

// The token's mark kind (quotes and dashes at line ends), 0 to 6.
int genre_marque(const QString& t);

} // namespace tav
