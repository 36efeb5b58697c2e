// The tutor's advice. In tutor mode the main window's tutor timer opens
// `conseil` modally: it greets the pupil, lists how often each of the
// fourteen exercises was done, recomputes the pupil's efficiency, names the
// exercise the pupil needs most with a comment on his reading, and waits
// for "YES!" (the timer then starts that exercise), "NO!" (not now) or the
// door (no more advice until a pupil is chosen again or tutor mode is
// ticked again).
#pragma once

#include "runtime/boite.h"
#include "runtime/bouton_image.h"

#include <QLabel>
#include <QPushButton>
#include <array>

namespace tav {

class Conseil : public rt::Boite {
    Q_OBJECT
public:
    static constexpr const char* NOM = "conseil";
    // The load: it reads fiche_eleve and resultats_a_sauver, and sets
    // exercice_conseille and fiche_eleve.efficacite.
    Conseil();

    QLabel* Dessin1 = nullptr;          // the robot, lamp lit
    QLabel* Etiquette1 = nullptr;       // greeting
    QLabel* ma_vit = nullptr;           // speed, comprehension and efficiency
    QLabel* liste_exercises = nullptr;  // how often each exercise was done
    QLabel* Etiquette2 = nullptr;       // comment and "You should do the exercise:"
    QLabel* Etiquette3 = nullptr;       // the advised exercise
    QPushButton* Command1 = nullptr;    // "NO!"
    rt::BoutonImage* VisualButtonEx1 = nullptr; // the door: stop the tutor
    QPushButton* Commande1 = nullptr;   // "YES!"

    // Names of the exercise slots 1..14.
    std::array<QString, 15> nom_exercice;

public slots:
    void Commande1_Click();
    void Command1_Click();
    void VisualButtonEx1_Click();

private:
    void charger();
};

// Makes the advice window available by its name.
void installer_conseil();

} // namespace tav
