// The memory game with words: the cards hide ten words of the current text
// (or of the text's own word file), each on two cards.
#pragma once

#include "games/jeu_memoire.h"

namespace tav {

class Wmemory : public JeuMemoire {
    Q_OBJECT
public:
    static constexpr const char* NOM = "Wmemory";
    Wmemory();

    // The word of each card, hidden until the card is turned.
    std::array<QLabel*, kCartes> Etiquette2{};
    // 1 once the text's own word file replaced the text's words.
    int liste_perso_chargee = 0;

    QString cleFace(int k) const override;
    QWidget* faceDe(int k) const override;

    // Whether the deal refuses an entry of the word list: too wide for a
    // card, too short for the text, or already chosen.
    bool mot_refuse(const QString& entree) const;

public slots:
    // The word list: every word of the main text in text order, upper-cased
    // and framed by blanks.
    void decouper_mots();
    // The text's own word file, when it holds ten items or more, replaces
    // the word list by its first ten.
    void memo_perso();
    void distribuer_cartes();
};

} // namespace tav
