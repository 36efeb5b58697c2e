// What the two cloze windows share. The current text is shown as it is
// until Begin; Begin draws it on the window's surface with blank labels laid
// exactly over the hidden tokens (each window chooses which). The pupil
// types into the current (yellow) blank through the window's key preview
// and presses Next word; an accepted blank shows the expected token in the
// colour of its grade and the next blank turns yellow. The strip holds
// Begin, Next word, End, the score, the clock, the print picture and the
// accent panel. A one-second clock ends the exercise after 1900 seconds; the
// end shows the tutor's feedback and folds the results.
#pragma once

#include "exercises_text/clavier_accents.h"
#include "exercises_text/exercice.h"
#include "runtime/canevas.h"
#include "runtime/formes.h"
#include "runtime/minuterie.h"

#include <QFrame>
#include <QLabel>
#include <QList>
#include <QPushButton>

class QListWidget;

namespace rt {
class BoiteTexte;
}

namespace tav {

class Feuille1;

class ClozeCommun : public FenetreExercice, public rt::Chargeable, public ClavierAccents {
    Q_OBJECT
public:
    // Time limit of the exercise, in seconds after Begin.
    static constexpr long long kLimiteSecondes = 1900;

    // Controls.
    rt::Canevas* fond = nullptr;      // the drawing surface above the strip
    rt::BoiteTexte* Texte1 = nullptr; // the text as it is, until Begin
    QList<QLabel*> Etiquette1;        // the blanks, children of the surface
    QPushButton* commencer = nullptr; // Begin
    QPushButton* Commande2 = nullptr; // Next word
    QPushButton* Commande1 = nullptr; // End
    QLabel* duree = nullptr;
    QLabel* Etiquette3 = nullptr;
    rt::BoutonImage* imp = nullptr;
    QFrame* SSPanel1 = nullptr; // holds the accent keys
    QLabel* cache = nullptr;
    rt::Minuterie* Minuterie1 = nullptr;

    // Where a blank stands on the surface, in points, and the token it
    // covers (its index in the main window's token list, as text; empty for
    // a label the exercise did not use).
    struct Trou {
        QString tag;
        double gauche = 0, haut = 0, largeur = 0, hauteur = 0;
    };
    QList<Trou> trous;

    // State of the exercise.
    int trou_courant = 0;
    int taille_police = 0;
    int clavier_bloque = 1;
    double interligne = 0;
    long long debut_chrono = 0;
    long long duree_secondes = 0;
    QList<int> longueurs_trous; // characters of the token under each blank

    // The wrapping limit of the layout, in points.
    static double limiteLigne();

    // The blanks the pupil answers in turn: while trou_courant is below it,
    // a blank is open.
    virtual int nombreTrous() const = 0;

public slots:
    virtual void commencer_Click() = 0;
    // Next word: checks the current blank.
    virtual void Commande2_Click() = 0;
    void Commande1_Click();
    void Minuterie1_Timer();
    void clavier_Click(int index) override;
    // A character typed anywhere in the window (Tab, Backspace and Enter
    // come as their control characters).
    virtual void Form_KeyPress(QChar c) = 0;
    void Texte1_MouseDown(Qt::MouseButton bouton);
    virtual void imp_Click() = 0;

protected:
    // The accent panel's design: its width, and the top and height of its
    // two design keys (twips).
    struct Panneau {
        double largeur = 3330;
        double hautTouche = 15;
        double hauteurTouche = 300;
    };
    ClozeCommun(const QString& nom, const QString& boiteAide, int nbTrous, const QString& nomScore,
                const QString& nomLegende, Panneau panneau);

    QLabel* m_score = nullptr;   // right answers so far
    QLabel* m_legende = nullptr; // "correct answers:"
    bool m_termine = false;      // the mark of the last blank was folded

    static Feuille1* feuille();
    // Token k of the main window's list, "" past its end.
    static QString jeton(int k);

    // The load's steps both windows take: font sizes from the current
    // text's length, captions, colours, the surface's pen and colours, the
    // text copied, the counters at zero and every key swallowed.
    void chargerCommun();

    // Begin's first steps: Help disabled, keys let through, the text box
    // hidden, the surface's font (14 points with the given gap under 600
    // characters, 12 points without gap from 600 on), the accent panel,
    // the surface cleared and the pen at the left margin of the first line.
    // Gives the number of characters of the main window's text.
    qsizetype commencerCommun(double interligneCourt);
    // Begin's last steps once blanks are placed: the clock started, the
    // blanks shown, the first one yellow, Next word focused, the print
    // picture when printing is offered.
    void demarrer();

    // Where every line of the layout starts, in points.
    virtual double margeGauche() const = 0;
    // The pen goes to the start of the next line, one line of t lower.
    void passerLigne(const QString& t);
    // Blank b covers token k (text `mot`) at the pen, `ecart` points right
    // of it; the pen moves past the word.
    void poserTrou(int b, int k, const QString& mot, double ecart);

    // Backspace, or a character the window admits appended while the blank
    // is shorter than its word.
    void editerTrou(QChar c);
    virtual bool caractereAdmis(QChar c) const = 0;
    // Whether Tab belongs to the typing while blanks are left (it then
    // does not move the focus; Shift+Tab always does).
    virtual bool tabulationSaisie() const { return false; }
    bool tabulationExercice() const override;
    void tailleTrou(QLabel* trou) const;

    // The current blank shows token k in the colour of its grade; the next
    // one turns yellow. True when that was the last blank.
    bool accepterTrou(int k, bool souligne, bool gras);
    // After the last blank: the clock stopped, Next word hidden, the mark
    // folded into its slot with the speed and the comprehension.
    void plierResultats(int slot, int note);

    // Whether End shows the tutor's feedback (when the tutor mode is on).
    virtual bool retourTuteur() const = 0;
    // The readability fold of End.
    virtual void plierLisibilite() = 0;

    // The sheet of this exercise, printed once: the picture goes once the
    // sheet has gone to the printer (it stays when no printer took it).
    void imprimerFeuille(const QString& titre, QListWidget* banque);

    bool apercuTouche(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void placerZoneTexte();
};

} // namespace tav
