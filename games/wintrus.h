// Odd one out: three columns of ten words, each column drawn from one
// theme with one word of a fourth theme slipped in; the pupil clicks the
// intruder of each column, then asks for the next screen. Themes come from
// the built-in list at three levels or from the teacher's theme file. In
// tutor mode a wrong click names the column's topic and leaves the column
// open. The End folds the share of right answers, a reading speed and a
// comprehension value into slot 10 of the pupil's record; after 600
// seconds the window closes without a result.
#pragma once

#include "exercises_text/exercice.h"
#include "runtime/bouton_image.h"
#include "runtime/formes.h"
#include "runtime/minuterie.h"

#include <QFrame>
#include <QLabel>
#include <QList>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <array>

namespace tav {

class Wintrus : public FenetreExercice, public rt::Chargeable {
    Q_OBJECT
public:
    static constexpr const char* NOM = "Wintrus";
    static constexpr int kLignes = 10;   // words of a column
    static constexpr int kColonnes = 3;

    Wintrus();
    // The load: levels, counters, the theme table (an external list when
    // the preferences ask for one) and the first screen.
    void charger() override;

    // The three columns of ten word labels, "Liste1(0)".."liste3(9)".
    QList<rt::BoutonImage*> Liste1;
    QList<rt::BoutonImage*> Liste2;
    QList<rt::BoutonImage*> liste3;
    QPushButton* Commande1 = nullptr;   // End
    QPushButton* suivant = nullptr;     // Next
    QFrame* niveau = nullptr;           // the level choice
    QWidget* Picture2 = nullptr;
    QRadioButton* Option3 = nullptr;    // easy
    QRadioButton* Option2 = nullptr;    // difficult
    QRadioButton* Option1 = nullptr;    // moderate (offered after a refused theme file)
    QLabel* Etiquette2 = nullptr;       // "correct answers:"
    QLabel* affscore = nullptr;
    QLabel* Etiquette3 = nullptr;       // "number of tries:"
    QLabel* nessais = nullptr;
    QLabel* Etiquette4 = nullptr;       // "time"
    QLabel* duree = nullptr;
    rt::BoutonImage* imp = nullptr;     // prints the screen's words
    rt::Minuterie* Minuterie1 = nullptr;

    // Hidden lists: the items of the theme last split (0 the heading), and
    // items 0 to 9 of the intruder theme. Reading past the end gives "".
    QStringList listmot;
    QStringList listintrus;

    // The themes the level draws from: theme k is the character of code
    // 64 + k; the first nb_themes_niveau characters take part.
    QString lettres_niveau;
    int nb_themes_niveau = 0;
    std::array<int, 5> themes_ecran{};     // 1..3 the columns, 4 the intruders
    std::array<int, 4> rangs_intrus{};     // 1..3: the intruder's row, 1 to 9
    std::array<int, kLignes> positions_mots{}; // row k shows item positions_mots[k]
    std::array<QString, 4> titres_colonnes;    // 1..3: the columns' headings

    int nb_justes = 0;
    int nb_essais = 0;        // counted clicks and tutor hints
    int colonnes_faites = 0;  // columns answered on this screen
    int nb_ecrans = 0;        // screens shown, 1 for the first
    long long debut_ecran = 0;   // clock seconds when the screen started
    long long temps_cumule = 0;  // seconds of the finished screens
    long long temps_total = 0;   // seconds counted so far

    // The label of column j (1..3) at row k (0..9).
    rt::BoutonImage* etiquette(int j, int k) const;

    // Builds one screen from the level and the theme table; false when the
    // level cannot give four themes that fill a column.
    bool construire_ecran();
    void decouper_mots(const QString& theme);
    void tirer_positions_mots();
    void tirer_rangs_intrus();
    void preparer_liste_externe();
    void lire_liste_itr(const QString& nom);

public slots:
    void Liste1_Click(int index);
    void Liste2_Click(int index);
    void liste3_Click(int index);
    void Minuterie1_Timer();
    void suivant_Click();
    void Option1_Click();
    void Option2_Click();
    void Option3_Click();
    void Commande1_Click();
    void imp_Click();

private:
    // One answer in column j.
    void repondre(int j, int index);
    void montrerIndice(int j);
    void ecranSuivant();
    void montrerCompteurs();
    // Checks one level option and clears the others (nullptr clears all).
    void cocherNiveau(QRadioButton* option);
    void refuserListe(const QString& nom);
};

} // namespace tav
