// The three small boxes that close a duel of the memory games: Robby won
// (`ordi_gagne`), the pupil won (`joueur_g`) or a draw (`match_nul`). Each
// shows a heading, one of its eleven messages drawn at random, two pictures
// that take turns every half second, and an "Ok" button that closes it.
// They record nothing.
#pragma once

#include "exercises_text/consignes.h"
#include "runtime/boite.h"
#include "runtime/minuterie.h"

#include <QLabel>
#include <QPushButton>
#include <QString>
#include <array>

namespace tav {

struct DescriptionFinPartie {
    const char* nom = nullptr;
    double largeur, hauteur; // twips
    PlaceTwips entete;
    PlaceTwips message;
    PlaceTwips troisieme;     // largeur 0: no third label
    PlaceTwips images;        // both pictures, one over the other
    PlaceTwips bouton;
    const char* image1 = nullptr;      // shown first after the first tick: hidden
    const char* image2 = nullptr;
    bool robby;              // Robby's pictures, else the child's
    int premierMessage;      // text table entry of the first of eleven messages
};

class FinPartie : public rt::Boite {
    Q_OBJECT
public:
    // The load: size, scaling, centring, texts, the message drawn, colours.
    explicit FinPartie(const DescriptionFinPartie& d);

    QLabel* Etiquette1 = nullptr;            // the heading
    QLabel* Etiquette2 = nullptr;            // the message drawn
    QLabel* Etiquette3 = nullptr;  // "You will be better next time!" (Robby won)
    QLabel* image1 = nullptr;                // Dessin5, Dessin9 or Dessin8
    QLabel* image2 = nullptr;                // Dessin6, Dessin10 or Dessin7
    QPushButton* Commande1 = nullptr;
    rt::Minuterie* Minuterie1 = nullptr;

    // The message's number, 1 to 11.
    int indice_message = 0;

public slots:
    void Minuterie1_Timer();
    void Commande1_Click();

protected:
    void paintEvent(QPaintEvent* e) override;
};

// The eleven messages of the box that loaded last, entries 1 to 11.
const std::array<QString, 12>& messages_fin();

// Makes the three boxes available by name.
void installer_fins_partie();

} // namespace tav
