// The feedback boxes of a finished exercise. In tutor mode an exercise
// shows `tuteur`: the pupil's name, a comment chosen from the exercise's
// comprehension and speed, and a robot head whose lamp blinks, smiling for
// an efficiency of 50 or more and doubtful below. `remarque` comments on
// the pupil's running values instead; nothing opens it at present.
#pragma once

#include "runtime/boite.h"
#include "runtime/minuterie.h"

#include <QLabel>
#include <QPushButton>

namespace tav {

// Caps vitesse_exercice at 30000 words per hour, then sets
// efficacite_exercice to the integer part of
// comprehension_exercice / 100 x vitesse_exercice / 186.
void taux_efficacite();

class Tuteur : public rt::Boite {
    Q_OBJECT
public:
    static constexpr const char* NOM = "tuteur";
    // The load; it reads nom_eleve, vitesse_exercice and
    // comprehension_exercice and sets efficacite_exercice.
    Tuteur();

    rt::Minuterie* Minuterie1 = nullptr;
    QLabel* Dessin3 = nullptr;    // smiling, lamp lit
    QLabel* Dessin4 = nullptr;    // smiling, lamp dark
    QLabel* Dessin1 = nullptr;    // doubtful, lamp lit
    QLabel* Dessin2 = nullptr;    // doubtful, lamp dark
    QLabel* Etiquette1 = nullptr; // the pupil's name and " !"
    QLabel* Etiquette2 = nullptr; // the comment
    QPushButton* Commande1 = nullptr;

public slots:
    // One blink of the robot's lamp.
    void Minuterie1_Timer();
};

class Remarque : public rt::Boite {
    Q_OBJECT
public:
    static constexpr const char* NOM = "remarque";
    // The load; it reads nom_eleve and fiche_eleve.
    Remarque();

    QLabel* Label1 = nullptr;     // the frame
    QLabel* Etiquette1 = nullptr; // the pupil's name
    QLabel* Etiquette2 = nullptr; // the comment
    QPushButton* Commande1 = nullptr;
};

// Makes both boxes available by their names.
void installer_retour();

} // namespace tav
