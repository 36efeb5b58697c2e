// What the two memory games share: twenty face-down cards in five columns
// of four hide ten pairs; the pupil turns two cards per attempt, a pair
// leaves the board and he plays again. Alone, the window counts the
// attempts; against the computer player Robby, Robby plays after each miss
// of the pupil and after each pair he takes. The End button folds the mark
// into slot 12 of the pupil's record. The word game and the picture game
// differ in their faces and in the few points their Variante lists.
#pragma once

#include "exercises_text/exercice.h"
#include "games/robby.h"
#include "runtime/minuterie.h"

#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <array>

namespace tav {

// The marks the board puts on a card seen in a missed attempt.
inline const QString kJoue = QStringLiteral("joué");

class JeuMemoire : public FenetreExercice {
    Q_OBJECT
public:
    static constexpr int kCartes = kCartesMemoire;
    static constexpr int kPaires = kCartes / 2;
    // The slot of the memory games (and of the quiz) in the record.
    static constexpr int kSlot = 12;
    // No card turned yet.
    static constexpr int kPasDeCarte = 99;

    ~JeuMemoire() override;

    // Card k stands in column k / 4 and row k % 4.
    std::array<QLabel*, kCartes> Etiquette1{};

    // The bottom bar.
    QLabel* Etiquette3 = nullptr;  // Robby's turn square
    QLabel* Dessin1 = nullptr;     // Robby's picture
    QLabel* scordi = nullptr;      // Robby's pairs
    QLabel* niveau_jeu = nullptr;  // "Beginner" or "Advanced"
    QLabel* Etiquette5 = nullptr;  // the pupil's turn square
    QLabel* Dessin2 = nullptr;     // the pupil's picture
    QLabel* scorjoueur = nullptr;  // the pupil's pairs
    QLabel* lbl_ncoup = nullptr;   // "number of tries"
    QLabel* affncoup = nullptr;    // the attempts
    QPushButton* Fin = nullptr;

    rt::Minuterie* Minuterie1 = nullptr; // reveal of Robby's cards (2000 ms)
    rt::Minuterie* Minuterie2 = nullptr; // turn timer (500 ms): Robby's moves, end test

    // Hidden lists: the faces the deal draws from, and the ten faces
    // chosen followed by the same ten again.
    QStringList listnontriee;
    QStringList listcouple;
    QString entreeListe(const QStringList& l, int i) const { return i >= 0 && i < l.size() ? l.at(i) : QString(); }

    // The game.
    int carte1_joueur = kPasDeCarte;
    int premiere_retournee = 0;
    int carte2_joueur = 0;
    double nb_coups = 0;
    int paires_robby = 0;
    int tour_robby = 0;
    int robby_en_jeu = 0;
    int fin_partie_vue = 0;
    int carte1_robby = kAucuneCarte;
    int carte2_robby = kAucuneCarte;
    // Who plays and at which level, as the opener set them for this game.
    int nb_joueurs = 1;
    int niveau_robby = 1;

    // A card's mark: kJoue once it has been face up in a missed attempt.
    QString Tag(int k) const;
    bool surPlateau(int k) const;
    // Whether card k shows its face (the face lies above the card).
    bool faceMontree(int k) const;
    // What two cards compare to match.
    virtual QString cleFace(int k) const = 0;
    // The face of card k: its word label or its picture.
    virtual QWidget* faceDe(int k) const = 0;

    // Shows the face of card k the way Robby turns a card.
    void montrer_carte(int k);

    // The points where the two games differ.
    struct Variante {
        double hauteurBande;      // twips
        double hauteurCarres;     // turn squares and score labels, twips
        double gaucheCartes, hautCartes;
        bool compteursGris;       // score labels blue on grey
        double attenteJoueur;     // seconds both faces of the pupil's miss stay
        bool carteBlanche;        // a card shown turns white
        bool recolorerAuRate;     // the pupil's miss recolours the squares at once
        double pauseReversRobby;  // seconds more Robby's missed pair stays face up
        bool griserApresDernier;  // Robby's square turns grey when he took the last pair
        bool noteArrondie;        // the slot's new average is rounded (else truncated)
        bool minuterieTuteur;     // a recorded end switches the tutor timer on
        bool texteNoir;           // the end paints the main text black
    };
    static const Variante kVarianteMots;
    static const Variante kVarianteImages;

public slots:
    void Etiquette1_MouseDown(int i);
    void Etiquette1_MouseUp(int i);
    void Fin_Click();
    void Minuterie2_Timer();
    void Minuterie1_Timer();
    void jouer_robby();
    void choisir_cartes_robby();
    void conclure_coup_robby();

protected:
    JeuMemoire(const QString& nom, const Variante& v);

    // The load steps both games share, up to the deal: scaling, colours,
    // captions, the bar for one or two players, the state and the timers.
    void charger_commun();
    // The squares' colours at the end of the load.
    void colorerCarres();

    // Copies the ten chosen faces to entries 10 to 19 and draws the place
    // of each card among them: entry j of listcouple for card k.
    std::array<int, kCartes> etaler_paires();

    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void retourner(int k);
    void retirer(int k);
    void repeindre(int k);
    VuePlateau vue() const;
    void ouvrirFinDePartie();

    Variante m_var;
};

} // namespace tav
