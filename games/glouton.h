// Text with errors: the current text is drawn on the window with 5 or 10 of
// its words altered (anagrams, or one or two wrong letters, as the teacher
// chose); each altered word is a label over the text. The pupil clicks the
// altered words as fast as possible, and types the right word when the
// teacher asks for corrections. Every click counts as a try; the strip shows
// the seconds, the tries and the errors found. End folds a mark out of 10,
// a reading speed and the text's readability into the pupil's record; the
// game ends by itself after 1600 seconds.
#pragma once

#include "exercises_text/exercice.h"
#include "exercises_text/outils_phrases.h"
#include "runtime/canevas.h"
#include "runtime/formes.h"
#include "runtime/minuterie.h"

#include <QLabel>
#include <QList>
#include <QPointF>
#include <QPushButton>
#include <QStringList>

namespace tav {

class Glouton : public FenetreExercice, public rt::Chargeable {
    Q_OBJECT
public:
    static constexpr const char* NOM = "glouton";
    // Past this many seconds of play the game ends as End does.
    static constexpr long long kLimiteSecondes = 1600;

    Glouton();
    // The load: builds a new game from the current text and shows the
    // window.
    void charger() override;

    rt::Canevas* fond = nullptr;                // the window's surface, the text drawn on it
    QList<EtiquetteActive*> Etiquette1; // the altered words, over the text
    // Tag of each label: the word of the text it hides, "" when it holds no
    // error to find (never placed, found or spent).
    QStringList Tag;
    // Where each placed label stands on the surface, in points.
    QList<QPointF> places;

    QLabel* duree = nullptr;          // seconds of play
    QLabel* Etiquette4 = nullptr;     // "s"
    QLabel* Etiquette5 = nullptr;     // "number of tries:"
    QLabel* aff_nessais = nullptr;    // tries
    QLabel* Etiquette3 = nullptr;     // "errors found:"
    QLabel* Label2 = nullptr;         // yellow box behind the count of errors found
    QLabel* err_trouvee = nullptr;    // errors found
    QLabel* Etiquette8 = nullptr;     // "/10" or "/5"
    QLabel* Dessin1 = nullptr;        // the robot, once every error is found
    QPushButton* Commande1 = nullptr; // End
    QLabel* Label1 = nullptr;         // the kind of errors
    rt::Minuterie* Minuterie2 = nullptr;

    // The game.
    int indice_etiquette = 0;   // labels placed so far
    int partie_finie = 0;       // 1 once every error has been found
    int nb_essais = 0;          // clicks counted as tries
    QString mot_altere;         // the last altered form made
    long long heure_debut = 0;  // clock seconds when play started
    long long temps_ecoule = 0; // seconds of play at the last tick
    int derniere_etiquette = 4; // 9 in a game of 10 errors, 4 in one of 5

    // The errors the pupil has to find: the words actually altered.
    int nombreErreurs() const { return indice_etiquette; }

    // Alter token `indice` of the main window's list into mot_altere, and
    // give its word to the label being placed.
    void faire_anagramme(int indice);
    void alterer_lettres(int indice);

public slots:
    void Etiquette1_Click(int i);
    // A click on the surface (text and margins): a try that finds nothing.
    void Form_Click();
    void Minuterie2_Timer();
    void Commande1_Click();

protected:
    bool apercuTouche(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void placerSurface();
    void placerEtiquette(int etiquette, int jeton, double x, double y);
    void compterEssai();
    void trouver(int i);
    void montrerMot(int i, const QColor& couleur);
    // The typed correction; false when the window went meanwhile.
    bool demanderCorrection(QString& reponse);
};

} // namespace tav
