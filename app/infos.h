// The text information window: five figures of the current text, worked
// out afresh from the main window's token list and text at each opening.
#pragma once

#include "runtime/boite.h"

#include <QLabel>
#include <QPushButton>
#include <QStringList>

namespace tav {

class Feuille1;

struct FiguresTexte {
    int mots = 0;          // Int((tokens - 1) / 2) + 1
    int differents = 0;    // different words, case not counted
    int phrases = 0;
    QString motsParPhrase; // one decimal digit
    int lisibilite = 0;    // never below 0
};

// The word count the information window and the dictionary's printout
// show: one more than the analysis' count for a text that begins with a
// word.
int mots_de_la_liste(int nb_elements);

// The figures of a token list (words and separators alternately, the first
// a word when debut is "mot") and of the text it came from. nb_phrases is
// at least 1 (the menu opens the window only for a text with a sentence).
FiguresTexte figures_texte(const QStringList& jetons, const QString& debut, int nb_phrases, const QString& texte);

class Wanalyse : public rt::Boite {
    Q_OBJECT
public:
    static constexpr const char* NOM = "Wanalyse";
    Wanalyse();

    QLabel* Etiquette5 = nullptr;
    QLabel* nmots = nullptr;
    QLabel* Etiquette11 = nullptr;
    QLabel* ttr_l = nullptr;
    QLabel* Etiquette8 = nullptr;
    QLabel* nph = nullptr;
    QLabel* Etiquette9 = nullptr;
    QLabel* mp = nullptr;
    QLabel* Etiquette1 = nullptr;
    QLabel* fl = nullptr;
    QPushButton* Commande1 = nullptr;
};

// The main window's "Informations" and "Dictionary" commands.
void brancher_infos(Feuille1* f);

} // namespace tav
