// The cloze window: the current text is shown as it is until Begin, then
// laid out on the window's drawing surface with 5 or 10 of its words, one
// every n-th word from a random start, covered by blank labels. The pupil
// types the missing word into the current (yellow) blank and presses Next
// word; the expected word then takes the blank's place, underlined, in the
// colour of its grade. In tutor mode a wrong answer first opens the word
// choice popup, twice at most per blank. After the last blank the mark, the
// reading speed and the comprehension are folded into the pupil's record.
#pragma once

#include "exercises_text/exercice.h"
#include "runtime/canevas.h"
#include "runtime/minuterie.h"
#include "runtime/formes.h"

#include <QFrame>
#include <QLabel>
#include <QList>
#include <QListWidget>
#include <QPushButton>
#include <array>

namespace rt {
class BoiteTexte;
}

namespace tav {

class Newclosure : public FenetreExercice, public rt::Chargeable {
    Q_OBJECT
public:
    static constexpr const char* NOM = "newclosure";
    static constexpr int kNbTrous = 10;
    // Time limit of the exercise, in seconds after Begin.
    static constexpr long long kLimiteSecondes = 1900;

    Newclosure();
    void charger() override;

    // Controls.
    rt::Canevas* fond = nullptr;              // the drawing surface above the strip
    rt::BoiteTexte* Texte1 = nullptr;         // the text as it is, until Begin
    QList<QLabel*> Etiquette1;      // the blanks, children of the surface
    QPushButton* commencer = nullptr;
    QPushButton* Commande2 = nullptr;         // Next word
    QPushButton* Commande1 = nullptr;         // End
    QLabel* duree = nullptr;
    QLabel* Etiquette3 = nullptr;
    QLabel* newclosure_sc = nullptr;
    QLabel* Etiquette4 = nullptr;
    QLabel* imp = nullptr;
    QFrame* SSPanel1 = nullptr;
    QList<QLabel*> clavier;         // accent keys
    QListWidget* Liste_mots_otes = nullptr;
    QLabel* cache = nullptr;
    rt::Minuterie* Minuterie1 = nullptr;

    // Where a blank stands on the surface, in points, and the token it
    // covers (its index in the main window's token list, as text).
    struct Trou {
        QString tag;
        double gauche = 0, haut = 0, largeur = 0, hauteur = 0;
    };
    std::array<Trou, kNbTrous> trous{};

    // State of the exercise.
    int trou_courant = 0;
    int dernier_trou = 4;
    int essais_trou = 0;
    int taille_police = 0;
    int clavier_bloque = 1;
    double interligne = 0;
    long long debut_chrono = 0;
    long long duree_secondes = 0;
    std::array<int, kNbTrous + 1> longueurs_trous{};
    std::array<int, kNbTrous + 1> indices_trous{};

    // The wrapping limit of the layout, in points.
    static double limiteLigne();

public slots:
    void commencer_Click();
    void Commande2_Click();
    void Commande1_Click();
    void Minuterie1_Timer();
    void clavier_Click(int index);
    // A character typed anywhere in the window (Tab, Backspace and Enter
    // come as their control characters).
    void Form_KeyPress(QChar c);
    void Texte1_MouseDown(Qt::MouseButton bouton);
    void imp_Click();

protected:
    bool apercuTouche(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void placerZoneTexte();
    QString jeton(int k) const;
    void poserTrou(int b, int k, const QString& mot);
    void passerLigne(const QString& t);
    void accepter();
    void proposerMots();
    int ordonner();

    bool m_termine = false; // the mark of the last blank was folded
    QString m_reserve;      // digits still to be drawn by the hint
};

} // namespace tav
