// Sentences without spaces: one sentence of the current text is shown run
// together, without its blanks and commas. The pupil puts the blanks back
// by clicking between letters or with Space and Backspace; the correction
// draws his words, right ones in black and wrong ones in light red, with
// the sentence in green under them, and folds a mark into his record at
// once. Next offers another sentence; End closes. Correction, Next and End
// take Space and Enter once Tab has brought the focus to them.
#pragma once

#include "exercises_text/exercice.h"
#include "runtime/boite_texte.h"
#include "runtime/canevas.h"
#include "runtime/formes.h"
#include "runtime/minuterie.h"

#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <functional>

namespace tav {

class Wespaces : public FenetreExercice, public rt::Chargeable {
    Q_OBJECT
public:
    static constexpr const char* NOM = "Wespaces";
    Wespaces();
    void charger() override;

    rt::BoiteTexte* Texte1 = nullptr;    // the sentence box
    rt::Canevas* Image1 = nullptr;       // the drawing of the correction
    rt::Minuterie* Minuterie1 = nullptr; // gives the focus to the sentence box
    QPushButton* Commande1 = nullptr;    // End
    QPushButton* correction = nullptr;   // Correction
    QPushButton* Suivante = nullptr;     // Next
    QLabel* Etiquette2 = nullptr;        // "You find"
    QLabel* affscore = nullptr;
    QLabel* Etiquette3 = nullptr;        // "words about"
    QLabel* totscore = nullptr;

    // Hidden lists: the sentences of the text, the words of the chosen
    // sentence, the words of the pupil's sentence.
    QStringList Liste1;
    QStringList listmot;
    QStringList listmotdec;

    qint16 nb_phrases_liste = 0;
    qint16 phrase_suivante = 0;
    QString phrase_choisie;
    qint16 nb_mots_phrase = 0;
    QString liste_mots_phrase;   // "/w1//w2/..."
    QString dernier_caractere;
    qint16 position_curseur = 0;

    // The words of a sentence: runs of word characters, nothing else.
    static QStringList decouper_mots(const QString& phrase);

public slots:
    void correction_Click();
    void Suivante_Click();
    void Commande1_Click();
    void Minuterie1_Timer();
    void afficher_sans_espaces();

protected:
    bool apercuTouche(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // Takes the next usable sentence into phrase_choisie; false when none.
    bool choisirPhrase();
    void Texte1_Click(int position);
    void Texte1_MouseDown(Qt::MouseButton bouton);
    void Texte1_GotFocus();
    // The sentence box's text changes: the caret goes one past the recorded
    // position.
    void changerTexte(const QString& texte);
    void placerCurseur(int position);
    int curseur() const;
    // Draws words on the correction picture, wrapping after the word that
    // passes the line's limit.
    void dessinerMots(const QStringList& mots, const std::function<QColor(const QString&)>& couleur);
    void montrerResultats(bool visibles);

    bool m_clicArme = false;
    int m_positionClic = 0;
};

} // namespace tav
