// Similar words: six rows a screen, each with a model word on the left and
// the six look-alike words of one series on its right; the pupil clicks the
// word identical to the model, once per row. Three levels draw their series
// from three thirds of the series table (or every level from the teacher's
// file); in tutor mode a quick faultless screen moves the pupil up a level
// and three errors move him down. The end folds the right answers as a mark
// out of 10 into slot 9 of the pupil's record, with a speed and the
// comprehension.
#pragma once

#include "exercises_text/exercice.h"
#include "runtime/minuterie.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <array>

namespace tav {

class EtiquetteActive;

class Wdiscriminer : public FenetreExercice {
    Q_OBJECT
public:
    static constexpr const char* NOM = "Wdiscriminer";
    static constexpr int kLignes = 6;
    static constexpr int kMots = 6;
    Wdiscriminer();

    // Row k (0 to 5) holds the model ql(k + 1), the six words of the
    // series and a closing label on its right.
    std::array<QLabel*, kLignes> ql{};
    std::array<std::array<EtiquetteActive*, kMots>, kLignes> mots{}; // ligne1(0) ... Ligne6(5)
    std::array<QLabel*, kLignes> supl{};
    QStringList listmot; // the words of the series being laid out

    QGroupBox* Cadre1 = nullptr;   // "Level"
    QWidget* Picture2 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QRadioButton* Option3 = nullptr;
    QPushButton* Commande1 = nullptr; // End
    QPushButton* suivant = nullptr;   // Next
    QLabel* Etiquette2 = nullptr;     // "correct answers:"
    QLabel* Discrimscore = nullptr;
    QLabel* Etiquette4 = nullptr;     // "time"
    QLabel* duree = nullptr;
    QLabel* Etiquette3 = nullptr;     // "s"
    rt::Minuterie* Minuterie1 = nullptr;

    // The run.
    int niveau_courant = 1;
    int serie_min = 0;
    int serie_max = 0;
    int serie_tiree = 0;
    QString series_ecran;          // " " then "/ n/" for each series of the screen
    int max_serie_fichier = 0;     // series read from the teacher's file, less one
    bool series_du_fichier = false; // the teacher's series are the ones drawn
    long long debut_ecran = 0;     // clock at the start of the screen
    long long temps_cumule = 0;    // counted seconds of the screens before
    long long temps_total = 0;     // counted seconds so far
    int nb_erreurs = 0;
    int lignes_faites = 0;           // rows answered on this screen
    int lignes_ecran_precedent = 0;  // rows answered on the screen left last
    int nb_ecrans = 0;               // finished screens

    // A label's caption as the window compares it, carriage returns
    // included (the label shows them as line breaks).
    static QString legende(const QLabel* etiquette);

public slots:
    // A click on word `indice` (0 to 5) of row `ligne` (1 to 6).
    void mot_Click(int ligne, int indice);
    void Minuterie1_Timer();
    void Option1_Click();
    void Option2_Click();
    void Option3_Click();
    void suivant_Click();
    void Commande1_Click();

    void construire_ecran();
    void tirer_serie();
    void decouper_mots();
    void lire_discrim_lim();

private:
    // The level is chosen (by its button or by the tutor) and a new screen
    // follows at once.
    void choisir_niveau(int niveau);
    // Font size and caption of a label of the rows.
    void poserLegende(QLabel* etiquette, const QString& legende, double taillePolice);
    // The level buttons inside their frame, under its title.
    void placerNiveaux();
};

} // namespace tav
