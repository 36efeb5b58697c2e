// Incomplete sentences: one sentence of the current text is shown with one
// of its words blanked out, and the pupil clicks the missing word among the
// proposals under it (the word and words drawn from the whole text). The
// sentences come in text order from a random one, only those of five words
// or more; the end folds a mark out of 10 and the text's readability into
// the pupil's record.
#pragma once

#include "exercises_text/exercice.h"
#include "exercises_text/outils_phrases.h"
#include "runtime/formes.h"
#include "runtime/minuterie.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace tav {

class Wph_incompl : public FenetreExercice, public rt::Chargeable {
    Q_OBJECT
public:
    static constexpr const char* NOM = "Wph_incompl";
    Wph_incompl();
    void charger() override;

    QLabel* question = nullptr;               // the sentence with its blank
    QList<EtiquetteActive*> rep;    // the eight proposals, "rep(i)"
    QListWidget* propo = nullptr;             // hidden: the proposals, sorted
    QPushButton* Finphincompl = nullptr;      // End
    QPushButton* Suivante = nullptr;          // Next
    QLabel* Etiquette2 = nullptr;             // "number of tries:"
    QLabel* score = nullptr;                  // nb_essais
    QLabel* Etiquette3 = nullptr;             // "number of arranged sentences"
    QLabel* nbrph = nullptr;                  // the sentences found
    QLabel* just = nullptr;                   // right
    QLabel* faux = nullptr;                   // wrong
    rt::Minuterie* Minuterie1 = nullptr;      // closes an unfit window

    // Hidden lists: the sentences of the text, the words of the sentence
    // being tried (two copies).
    QStringList Liste1;
    QStringList listmot;
    QStringList Listmottrouee;

    int nb_phrases_liste = 0;
    int phrase_suivante = 0;
    int nb_mots_phrase = 0;
    int mot_cache = 0;
    QString phrase_complete;
    int dernier_choix = 7;
    int nb_phrases_vues = 0;
    int nb_essais = 0;
    int erreurs_phrase = 0;
    int phrase_trouvee = 0;
    int texte_inadapte = 0;

public slots:
    void rep_Click(int i);
    void Suivante_Click();
    void Finphincompl_Click();
    void Minuterie1_Timer();

    void decouper_phrases();
    void decouper_mots(const QString& phrase);
    void preparer_phrase();

private:
    // The proposals drawn from the text for the current sentence.
    void tirer_propositions(const QString& mot);
};

} // namespace tav
