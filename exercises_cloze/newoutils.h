// The function-word cloze: the pupil chooses a list of short, frequent
// tokens (articles and pronouns, prepositions/adverbs/conjunctions,
// punctuation, or one of the three word lists the teacher prepared for the
// text); Begin draws the current text on the window and covers every token
// of the list, 40 at most, with a blank. The pupil types each missing token
// and presses Next word: every answer is accepted at once and shows the
// expected token in the colour of its grade. After the last blank the mark
// (rounded down) is folded into slot 3 with the reading speed and the
// comprehension.
#pragma once

#include "exercises_cloze/cloze_commun.h"

#include <QComboBox>

namespace tav {

class Newoutils : public ClozeCommun {
    Q_OBJECT
public:
    static constexpr const char* NOM = "newoutils";
    static constexpr int kNbTrous = 40;

    // The items of the list chooser, in order.
    enum Liste { Articles = 0, Prepositions = 1, Externe1 = 2, Externe2 = 3, Externe3 = 4, Ponctuation = 5 };

    Newoutils();
    void charger() override;

    QLabel* newoutils_sc = nullptr; // right answers so far
    QLabel* Etiquette5 = nullptr;   // "correct answers:"
    QComboBox* ListeModif1 = nullptr;

    int trou_maxi = 0;
    // Blanks placed by Begin (the shared nb_mots holds the same count).
    int nb_trous = 0;

    int nombreTrous() const override { return nb_trous; }

public slots:
    // A list was chosen: liste_mots_outils gets its words.
    void ListeModif1_Click();
    void commencer_Click() override;
    void Commande2_Click() override;
    void Form_KeyPress(QChar c) override;
    void imp_Click() override;

protected:
    double margeGauche() const override;
    bool caractereAdmis(QChar c) const override;
    bool retourTuteur() const override;
    void plierLisibilite() override;

private:
    static bool lireListe(const QString& chemin);
};

} // namespace tav
