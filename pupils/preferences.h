// The preferences dialog: anybody may look at the teacher's settings;
// changing one asks for the teacher password, and only OK with the right
// password writes the settings files and applies the values.
#pragma once

#include "runtime/boite.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace tav {

class Options : public rt::Boite {
    Q_OBJECT
public:
    static constexpr const char* NOM = "options";
    Options();

    QLabel* Etiquette1;
    QCheckBox* Coche2;  // pupil code when results are saved
    QCheckBox* Check1;  // texts protected
    QLabel* Label4;
    QLabel* Label9;
    QGroupBox* Frame2;
    QWidget* Picture1;
    QRadioButton* Option3; // odd-one-out lists: internal, A, B, C
    QRadioButton* Option4;
    QRadioButton* Option5;
    QRadioButton* Option6;
    QLabel* Label7;
    QCheckBox* Check3;  // corrections in the text with errors
    QGroupBox* Frame1;
    QWidget* Picture2;
    QRadioButton* Option1; // anagram errors
    QRadioButton* Option2; // one or two wrong letters
    QLabel* Label6;
    QCheckBox* Check2;  // two players
    QLabel* Label11;
    QCheckBox* Check5;  // similar words from discrim.lim
    QLabel* Label2;
    QLabel* gr_def;     // the default group
    QListWidget* File1;
    QLabel* Label10;
    QCheckBox* Check4;  // group instructions at start
    QCheckBox* Coche1;  // hidden, kept without effect
    QLabel* Etiquette2;
    QLineEdit* Texte1;  // the teacher password
    QPushButton* Commande1;

private:
    void montrerMotDePasse(bool avecEtiquette = true);
    void testerListe(QRadioButton* option, const QString& fichier, const QString& absent);
    void ok();
};

// The menu "Preferences" (and the side panel's picture): the dialog, then
// passe.dat read again.
void menu_preferences();

} // namespace tav
