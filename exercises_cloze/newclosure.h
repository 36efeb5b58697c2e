// The cloze window: the current text is shown as it is until Begin, then
// laid out on the window's drawing surface with 5 or 10 of its words, one
// every n-th word from a random start, covered by blank labels. The pupil
// types the missing word into the current (yellow) blank and presses Next
// word; the expected word then takes the blank's place, underlined, in the
// colour of its grade. In tutor mode a wrong answer first opens the word
// choice popup, twice at most per blank. After the last blank the mark, the
// reading speed and the comprehension are folded into the pupil's record.
#pragma once

#include "exercises_cloze/cloze_commun.h"

#include <QListWidget>
#include <array>

namespace tav {

class Newclosure : public ClozeCommun {
    Q_OBJECT
public:
    static constexpr const char* NOM = "newclosure";
    static constexpr int kNbTrous = 10;

    Newclosure();
    void charger() override;

    QLabel* newclosure_sc = nullptr; // right answers so far
    QLabel* Etiquette4 = nullptr;    // "correct answers:"
    QListWidget* Liste_mots_otes = nullptr;

    int dernier_trou = 4;
    int essais_trou = 0;
    std::array<int, kNbTrous + 1> indices_trous{};

    int nombreTrous() const override { return dernier_trou + 1; }

public slots:
    void commencer_Click() override;
    void Commande2_Click() override;
    void Form_KeyPress(QChar c) override;
    void imp_Click() override;

protected:
    double margeGauche() const override { return 6; }
    bool caractereAdmis(QChar c) const override;
    bool tabulationSaisie() const override { return true; }
    bool retourTuteur() const override;
    void plierLisibilite() override;

private:
    void accepter();
    void proposerMots();
    int ordonner();

    QString m_reserve; // digits still to be drawn by the hint
};

} // namespace tav
