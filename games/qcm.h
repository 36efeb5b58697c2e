// The multiple-choice quiz: the questions of a quiz file (.qcm), one at a
// time in random order, each with its right answer and three wrong ones
// shuffled into four answer boxes. A right answer takes the question out of
// play, a wrong one leaves it in. The quiz ends when every question has been
// answered right or when the pupil presses End; the right answers over the
// questions shown, out of 10, go into the memory games' and quiz's slot of
// the pupil's record. A robot with a speech bubble says what to do and
// reacts to each answer.
#pragma once

#include "exercises_text/exercice.h"
#include "runtime/formes.h"
#include "runtime/liste_fichiers.h"
#include "runtime/minuterie.h"

#include <QLabel>
#include <QList>
#include <QPushButton>
#include <array>

namespace tav {

class EtiquetteActive;

class qcm : public FenetreExercice, public rt::Chargeable {
    Q_OBJECT
public:
    static constexpr const char* NOM = "qcm";
    qcm();
    void charger() override;

    // The slot of the pupil's record that the quiz shares with the memory
    // games, and the bounds of a playable quiz.
    static constexpr int kSlot = 12;
    static constexpr int kMinQuestions = 5;
    static constexpr int kMaxQuestions = 50;

    QLabel* Etiquette7 = nullptr;           // "question n°"
    QLabel* Etiquette5 = nullptr;           // the row of the question shown
    QLabel* Etiquette8 = nullptr;           // "there are:"
    QLabel* Etiquette6 = nullptr;           // nb_questions_lues
    QLabel* bulle = nullptr;                // the speech bubble
    QLabel* serie = nullptr;                // "série": "Choose a file"
    QLabel* repondre = nullptr;             // "répondre": "Click on the answer"
    QLabel* oui = nullptr;                  // "YES!"
    QLabel* non = nullptr;                  // "NO!"
    QLabel* Dessin1 = nullptr;              // frowning, lamp off
    QLabel* dessin2 = nullptr;              // smiling, lamp off
    QLabel* Dessin3 = nullptr;              // smiling, looking aside
    QLabel* Dessin4 = nullptr;              // smiling, lamp lit
    QLabel* Dessin5 = nullptr;              // frowning, lamp lit
    QLabel* mainh = nullptr;                // hand pointing at the answers
    QLabel* hand = nullptr;                 // hands pointing down at the list
    QLabel* handbis = nullptr;
    rt::ListeFichiers* Fichier1 = nullptr;  // the quiz files
    QLabel* Etiquette9 = nullptr;           // background of the question and answers
    QLabel* Etiquette2 = nullptr;           // band behind the question
    EtiquetteActive* question = nullptr;
    QPushButton* suite = nullptr;           // ">"
    QPushButton* vox = nullptr;             // speech: never shown
    QList<EtiquetteActive*> Etiquette10; // the four answers
    EtiquetteActive* imp = nullptr;         // prints the worksheet
    QLabel* Etiquette11 = nullptr;          // "correct answers:"
    QLabel* score = nullptr;                // nb_bonnes
    QLabel* Etiquette3 = nullptr;           // "number of tries:"
    QLabel* ncoup = nullptr;                // nb_essais
    QPushButton* Suivante = nullptr;        // "Next"
    QPushButton* Commande1 = nullptr;       // "End"
    rt::Minuterie* Minuterie1 = nullptr;    // 500 ms: a file is to be chosen
    rt::Minuterie* Minuterie2 = nullptr;    // 400 ms: a question waits
    rt::Minuterie* Minuterie3 = nullptr;    // 300 ms: after a wrong answer

    // Row k (1..50) holds question k of the file: column 1 the question,
    // 2 the right answer, 3 to 5 the wrong ones; row 0 and column 0 unused.
    std::array<std::array<QString, 6>, kMaxQuestions + 1> table_qcm;
    int nb_questions_lues = 0;
    // Question k is named by the character of code 64 + k.
    QString lettres_questions;
    // One character for each question not yet answered right.
    QString reserve_questions;
    int nb_restantes = 0;
    int position_tiree = 0;  // 1-based, in reserve_questions
    int question_tiree = 0;  // row of the question shown
    int nb_essais = 0;       // questions shown
    int nb_bonnes = 0;       // right answers
    int reponse_donnee = 0;  // 1 from an answer until the next question
    QString nom_qcm;         // the quiz file in use, as the pupil sees it

    // The folder the list shows and a click reads from: the group's own
    // folder when it holds a quiz file, else the program folder.
    static QString dossier_des_qcm();

public slots:
    void Fichier1_Click(const QString& nom);
    void Etiquette10_Click(int i);
    void Suivante_Click();
    void suite_Click();
    void question_Click();
    void Commande1_Click();
    void imp_Click();
    void Minuterie1_Timer();
    void Minuterie2_Timer();
    void Minuterie3_Timer();

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void ouvrir_qcm_texte();
    void offrir_liste();
    // Reads the quiz file into the table; false (after telling the pupil)
    // when it holds fewer than 5 whole questions.
    bool lire_qcm(const QString& chemin);
    void demarrer();
    void tirer_question();
    // Columns 2 to 5 of a row (the right answer and the three wrong ones)
    // in a drawn order, one draw per answer box.
    QList<int> ordre_reponses();
    // The robot starts blinking at 400 ms, the list's animation stops.
    void robotAttentif();

    bool m_quiz = false; // a quiz has started
};

} // namespace tav
