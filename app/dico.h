// The dictionary of the current text: its different words with how often
// each occurs, in alphabetical order, by ascending frequency or by
// ascending length, printed in columns or saved as a word-list file.
#pragma once

#include "runtime/boite.h"
#include "runtime/dialogue_commun.h"
#include "runtime/formes.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace tav {

enum class OrdreDico { Alphabetique, Frequence, Longueur };

// One row of the shown list: the word padded to 25 characters, a blank and
// its count; or the count (or the length) on two digits at least, a blank
// and the word.
QString ligne_dictionnaire(OrdreDico ordre, const QString& mot, int compte, int longueur);

class Dictionn : public rt::Boite, public rt::Chargeable {
    Q_OBJECT
public:
    static constexpr const char* NOM = "dictionn";
    Dictionn();
    // The load: it runs once the window is in the registry, where the list
    // routine finds it.
    void charger() override;

    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QRadioButton* Option3 = nullptr;
    QListWidget* liste3 = nullptr;
    QCheckBox* Check1 = nullptr;
    QLabel* md = nullptr;
    QLabel* Etiquette1 = nullptr;
    QPushButton* Commande2 = nullptr;
    QPushButton* Commande3 = nullptr;
    QPushButton* Commande1 = nullptr;
    // The word table, one word per index in order of first occurrence: the
    // word, its count and its length.
    QListWidget* Liste1 = nullptr;
    QListWidget* Liste2 = nullptr;
    QListWidget* Liste4 = nullptr;
    rt::DialogueCommun* Dialogue1 = nullptr;

private:
    void majuscules();
    void ordre(const QString& mode);
    void imprimer();
    void enregistrer();
};

// Rebuilds the word table ("ini", then the alphabetical rows) or shows its
// rows in another order: "alpha", "frequence", anything else by length.
// Works on the loaded dictionary window; nothing when there is none.
void listes_dictionnaire(const QString& mode);

} // namespace tav
