// The printed sheets of the cloze windows: the current text double-spaced,
// each blank of the exercise printed as underscores, one per letter of the
// word it hides, whatever the pupil has answered so far.
#pragma once

#include <QString>
#include <QStringList>

class QListWidget;

namespace tav {

struct FeuilleTrous {
    // The sheet's title, printed small between two rules.
    QString titre;
    // The Tag of each blank label in label order: the index of the token it
    // covers in the main window's token list, increasing; empty past the
    // blanks the window placed.
    QStringList tags;
    // The window's hidden sorted list of removed words, when the sheet ends
    // with a word bank: emptied, then given one item "word, " per blank
    // printed; the bank is printed in its order.
    QListWidget* motsOtes = nullptr;
};

// Prints the sheet at once, without asking. The shared blank counter
// nb_mots ends as the number of blanks printed. False when nothing could be
// printed (the user has been told why).
bool imprimer_feuille_trous(const FeuilleTrous& feuille);

} // namespace tav
