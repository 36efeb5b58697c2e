// The about box: version and language; at start-up also the place where
// the screen font is chosen and stored.
#pragma once

#include "runtime/boite.h"
#include "runtime/dialogue_commun.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace tav {

class Aproposb : public rt::Boite {
    Q_OBJECT
public:
    static constexpr const char* NOM = "aproposb";
    Aproposb();

    QLabel* Image1;
    QLabel* Etiquette2;
    QLabel* Label7;
    QLabel* Label3;
    QLabel* Label2;
    QPushButton* Command1;
    QPushButton* Commande1;
    rt::DialogueCommun* CommonDialog1;
    // Display-size pictures and options, kept hidden and inert.
    QLabel* Image2;
    QLabel* Image3;
    QLabel* Image4;
    QRadioButton* Option1;
    QRadioButton* Option2;
    QRadioButton* Option3;

    // Hides the start-up controls (the box opened from the menu).
    void cacherControlesDemarrage();

private:
    void polices();
    void ok();
};

} // namespace tav
