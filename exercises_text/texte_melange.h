// Mixed-up text: the current text is cut into sentences, shown in groups of
// at most five in a shuffled order, one sentence per label; the pupil drags
// them into the text's order, using a green field under the group to park
// one sentence, and asks for a correction. The end folds a mark out of 10,
// a reading speed and the text's readability into the pupil's record; a
// group left for more than 600 seconds closes the window unrecorded.
#pragma once

#include "exercises_text/exercice.h"
#include "exercises_text/outils_phrases.h"
#include "runtime/formes.h"
#include "runtime/minuterie.h"

#include <QLabel>
#include <QPushButton>

namespace tav {

class texte_melange : public FenetreExercice, public rt::Chargeable {
    Q_OBJECT
public:
    static constexpr const char* NOM = "texte_melange";
    texte_melange();
    void charger() override;

    // The sentence slots "Etiquette1(0)" .. (4), top to bottom, and the green
    // field "Etiquette1(5)".
    QList<EtiquetteActive*> Etiquette1;
    QPushButton* Commande1 = nullptr;   // End
    QPushButton* Commande2 = nullptr;   // Correction
    QPushButton* encore = nullptr;      // Next
    QLabel* duree = nullptr;            // seconds on the shown group
    QLabel* Etiquette4 = nullptr;       // "s"
    QLabel* Etiquette3 = nullptr;       // "number of tries:"
    QLabel* nessai = nullptr;           // nb_echecs
    EtiquetteActive* imp = nullptr;     // print button
    QLabel* dessin2 = nullptr;          // right
    QLabel* Dessin1 = nullptr;          // wrong
    rt::Minuterie* Minuterie1 = nullptr;

    // Hidden lists: the sentences in text order; the tokens of a sentence
    // being printed.
    QStringList Liste1;
    QStringList listmot;

    int nb_phrases_liste = 0;
    int debut_groupe = 0;
    int taille_groupe = 0;
    int phrases_restantes = 0;
    int etiquette_source = 99;
    int nb_echecs = 0;
    long long debut_chrono = 0;
    long long duree_secondes = 0;
    int nb_mots_phrase = 0;

    // The green field's index among the labels.
    static constexpr int kChampVert = 5;

public slots:
    void Etiquette1_MouseDown(int i);
    void Etiquette1_DragDrop(int j, int source);
    void Commande2_Click();
    void encore_Click();
    void Commande1_Click();
    void Minuterie1_Timer();
    void imp_Click();

    void decouper_phrases();
    // The tokens of a sentence as they are printed, words and separator
    // runs in turn, into listmot and nb_mots_phrase.
    void decouper_mots_phrase(const QString& phrase);

private:
    // Lays out a group of n sentences from debut_groupe in a shuffled order.
    void disposer_groupe(int n, bool suivant);
    void legende(int i, const QString& texte);
    void demarrer_chrono();
};

} // namespace tav
