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

// A rule of "_" across the printable page, in the current unit.
QString regle_page(rt::Imprimante& p);

struct FeuilleImprimee {
    // Exercise sheets: rule, empty line, title (8 points), rule, and for
    // some an empty line; without a title, the text printout's heading (the
    // file name, then a rule).
    QString titre;
    bool ligneVideApresTitre = false;
    // Underscores to print for token k (its text t, `masques` tokens masked
    // so far), or -1 to print the token itself.
    std::function<int(int k, const QString& t, int masques)> masque;
    // Printed after the body: an empty line, a rule and these words in
    // alphabetical order, each followed by ", ".
    bool avecBanque = false;
    QStringList banque;
};

// Lays the current text out on one page and sends it to the printer.
void imprimer_texte_masque(const FeuilleImprimee& feuille);

// "Print the text": asks first, then prints the text with its file name.
void imprimer_texte();

// The token's mark kind (quotes and dashes at line ends), 0 to 6.
int genre_marque(const QString& t);

} // namespace tav
