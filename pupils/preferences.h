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

    QLabel* Etiquette1 = nullptr;
    QCheckBox* Coche2 = nullptr;  // pupil code when results are saved
    QCheckBox* Check1 = nullptr;  // texts protected
    QLabel* Label4 = nullptr;
    QLabel* Label9 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QWidget* Picture1 = nullptr;
    QRadioButton* Option3 = nullptr; // odd-one-out lists: internal, A, B, C
    QRadioButton* Option4 = nullptr;
    QRadioButton* Option5 = nullptr;
    QRadioButton* Option6 = nullptr;
    QLabel* Label7 = nullptr;
    QCheckBox* Check3 = nullptr;  // corrections in the text with errors
    QGroupBox* Frame1 = nullptr;
    QWidget* Picture2 = nullptr;
    QRadioButton* Option1 = nullptr; // anagram errors
    QRadioButton* Option2 = nullptr; // one or two wrong letters
    QLabel* Label6 = nullptr;
    QCheckBox* Check2 = nullptr;  // two players
    QLabel* Label11 = nullptr;
    QCheckBox* Check5 = nullptr;  // similar words from discrim.lim
    QLabel* Label2 = nullptr;
    QLabel* gr_def = nullptr;     // the default group
    QListWidget* File1 = nullptr;
    QLabel* Label10 = nullptr;
    QCheckBox* Check4 = nullptr;  // group instructions at start
    QCheckBox* Coche1 = nullptr;  // hidden, kept without effect
    QLabel* Etiquette2 = nullptr;
    QLineEdit* Texte1 = nullptr;  // the teacher password
    QPushButton* Commande1 = nullptr;

private:
    void montrerMotDePasse(bool avecEtiquette = true);
    void testerListe(QRadioButton* option, const QString& fichier, const QString& absent);
    void ok();
};

// The menu "Preferences" (and the side panel's picture): the dialog, then
// passe.dat read again.
void menu_preferences();

} // namespace tav
