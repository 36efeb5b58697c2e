// Flash words: ten words of the current text (or of the text's own word
// file) stand in ten boxes; one of them is shown for a fraction of a second
// in the flash box and then masked, and the pupil clicks the box that holds
// the word he saw. The display time shrinks after each right answer and,
// in the adaptive option, grows after each wrong one.
#pragma once

#include "exercises_text/exercice.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <array>

namespace rt {
class BoutonImage;
}

namespace tav {

// The current text's file name without its folder and its 4-character
// extension: the name its companion files share (the whole name when it is
// shorter than 4 characters).
QString base_du_texte();

// The path of the current text's own companion file with that extension
// (".fsh", ".da1" ...): named after the text file's name without its folder
// and its 4-character extension, in the group's own folder when the group
// has one, else in the program folder. "" when no text file is current.
QString chemin_fichier_du_texte(const QString& extension);

// The first ten items of the current text's word file (".fsh"), in file
// order; empty when there is no such file, it cannot be read, or it holds
// fewer than ten items.
QStringList lire_mots_du_texte();

class Wflash : public FenetreExercice {
    Q_OBJECT
public:
    static constexpr const char* NOM = "Wflash";
    static constexpr int kBoites = 10;
    Wflash();

    std::array<rt::BoutonImage*, kBoites> Etiquette1{}; // the ten word boxes
    rt::BoutonImage* flash = nullptr;     // the flash box; a click flashes a word
    QLabel* Label1 = nullptr;             // frame of the flash box
    QLabel* flashscore = nullptr;         // right answers
    QLabel* nessais = nullptr;            // answers given
    QLabel* texte1 = nullptr;             // "correct answers:"
    QLabel* etiquette3 = nullptr;         // "number of tries:"
    QRadioButton* Option1 = nullptr;      // adaptive display time
    QRadioButton* Option2 = nullptr;      // fixed display time
    rt::BoutonImage* Image5 = nullptr;    // picture of Option1
    rt::BoutonImage* Image6 = nullptr;    // picture of Option2
    QLabel* Image1 = nullptr;             // invites the next flash
    QLabel* Image2 = nullptr;             // an answer is awaited
    QLabel* Image3 = nullptr;             // the last answer was wrong
    QLabel* Image4 = nullptr;             // the last answer was right
    QPushButton* swit = nullptr;          // hidden: flashes like the flash box
    QPushButton* Finflash = nullptr;      // End

    // The ten words, in box order (a hidden list: reading past its end
    // gives "").
    QStringList flashlist;
    QString motFlashlist(int i) const;
    // The word file's first ten items when the file was used.
    QStringList mots_fichier;

    double temps_affichage = 0; // seconds the next flash lasts
    double pas_temps = 0;       // change after an answer
    QString codes_restants;     // "A".."J": the boxes whose word is still to find
    int nb_restants = 0;
    int position_tiree = 0;     // 1-based position in codes_restants of the flash
    int indice_flash = 0;       // box of the flashed word
    QString mot_flashe;         // "" once answered
    int attente_reponse = 0;    // 1: a word was flashed, a box click is awaited
    int nb_justes = 0;
    int nb_essais = 0;
    int nb_mots = 0;            // words placed, plus 1

public slots:
    void flasher_mot();
    void flash_Click();
    void swit_Click();
    void Etiquette1_Click(int indice);
    void Option1_Click();
    void Image5_Click();
    void Option2_Click();
    void Image6_Click();
    void Finflash_Click();

protected:
    bool apercuTouche(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void choisirMotsDuTexte();
    void prendreMotsDuFichier();
    void attendreAffichage();
};

} // namespace tav
