// The computer player Robby of the memory games: how he chooses his two
// cards. He remembers every card that has been face up in a missed attempt
// (his own and the pupil's), always looks first at the two cards the pupil
// has just turned, and at the advanced level also uses his memory for a
// card he picked at random.
#pragma once

#include <QString>
#include <array>

namespace tav {

constexpr int kCartesMemoire = 20;
// No card (no second card found yet).
constexpr int kAucuneCarte = 22;

// What Robby knows of the board.
struct VuePlateau {
    std::array<bool, kCartesMemoire> sur_plateau{}; // still on the board
    std::array<bool, kCartesMemoire> jouee{};       // face up once in a missed attempt
    std::array<QString, kCartesMemoire> face{};     // equal texts: the same face
};

struct CoupRobby {
    int carte1 = kAucuneCarte;
    int carte2 = kAucuneCarte;
};

// The lowest-numbered card other than c that is on the board, was seen in
// a missed attempt and shows the same face as c; kAucuneCarte when none.
int jumeau(const VuePlateau& v, int c);

// Robby's two cards after the pupil's attempt (carte1_joueur, carte2_joueur)
// at that level (1 beginner, anything else advanced). The generator is
// seeded from the clock first; random cards are drawn among the cards on
// the board, so the board must hold at least two.
CoupRobby choisir_cartes(const VuePlateau& v, int carte1_joueur, int carte2_joueur, int niveau);

} // namespace tav
