// What every exercise window shares: the frameless maximised window over the
// main window with its Help menu and its bottom strip, the key preview, the
// guards of its end, and the steps that fold a finished exercise into the
// current pupil's record.
#pragma once

#include "runtime/echelle.h"

#include <QAction>
#include <QMainWindow>
#include <QPointer>
#include <QString>

class QAbstractButton;
class QKeyEvent;

namespace tav {

class Feuille1;

// ---- Folding results into the current pupil's record ----------------------

// Mark average of slot k: the first mark is stored as it is, later ones make
// the truncated running mean; the count grows by one.
void cumuler_note(int k, int note);

// Speed (words per hour) and comprehension (10 x mark) running means,
// weighted by nb_exercices; the speed is capped at 30000. nb_exercices
// itself grows in a separate step (ajouter_exercice).
void cumuler_vitesse(double vitesse, int note);

// nb_exercices + 1, kept within its 16-bit field.
void ajouter_exercice();

// floor(a / s) x facteur: the words-per-hour figure of the exercises.
double vitesse_mots(double mots, double secondes, double facteur);

// The exercise clock: whole seconds, taken to the nearest.
long long secondes_horloge();

// ---- The current text ------------------------------------------------------

// Token k of the main window's list of the current text's tokens (words and
// separators in turn); "" without the window, before the list or at or past
// its end, as a list box reads.
QString jeton(const Feuille1* f, int k);
// The same, of the loaded main window.
QString jeton_texte(int k);

// ---- The window ------------------------------------------------------------

class FenetreExercice : public QMainWindow {
    Q_OBJECT
public:
    // `boiteAide` names the instruction box of the Help menu ("" for none);
    // the size is the design size in twips, multiplied by facteur_ecran.
    FenetreExercice(const QString& nom, const QString& boiteAide, double largeurTwips,
                    double hauteurTwips, double hauteurBandeTwips);
    ~FenetreExercice() override;

    rt::TableControles controles;

    QWidget* zone = nullptr;      // the window's client area; controls in twips
    QWidget* Picture1 = nullptr;  // bottom strip, always docked to the bottom
    QAction* aide = nullptr;      // the only menu: "Help"

    // Shows a box modally from this window.
    void montrerModal(QWidget* boite);

    // True while any modal box is up: a timer that would end or close the
    // window waits for the first tick after the box is gone.
    static bool boiteModaleOuverte();

    // First step of every end: false when an end already runs (a second End
    // from a timer tick or a queued click does nothing).
    bool commencerFin();
    bool finEnCours() const { return m_fin; }

    // Last step of every end: the main window's text and toolbar come back
    // and this window is unloaded.
    void fermer();

    // For a window its caller places inside a frame window (a child of a
    // multiple-document frame): no longer a top-level window maximised over
    // the screen. The key preview and the end guards stay as they are.
    void devenirEnfant();

    // Sets the main window's tutor mark from the slot's mark average.
    static void cocherTuteurSelon(int slot, int seuil);
    static bool modeTuteur();

    // The window's End (see setBoutonFin).
    QAbstractButton* boutonFin() const { return m_boutonFin; }

    // The scaled design size of this window (the window itself is
    // maximised over the screen).
    QSizeF tailleDessin() const { return m_tailleDessin; }

public slots:
    virtual void aide_Click();

protected:
    // Every key pressed while this window is active comes here first, before
    // the focused control: return true to swallow it. Tab and Shift+Tab
    // never come here (they move the focus), unless Tab is an exercise key;
    // nor does any key while End has the focus, nor Space and Enter while
    // another command button has it: they press that button, whatever the
    // exercise makes of them elsewhere.
    virtual bool apercuTouche(QKeyEvent* e);
    // Whether Tab (not Shift+Tab) is one of the exercise's keys just now.
    virtual bool tabulationExercice() const { return false; }

    // The window's End, the keyboard's way out of every exercise. While it
    // has the focus the keys are its own, never the exercise's: Space and
    // Enter press it, Tab and Shift+Tab move on, any other key is dropped;
    // a Space that follows characters typed there is typing, not a press,
    // until the focus comes back to End. It never takes the focus by itself
    // when the window opens: Tab brings it there.
    void setBoutonFin(QAbstractButton* b);
    // Applies the scaling step to the table (after the subclass built it):
    // the controls with a font get the screen font.
    void mettreAEchelle();
    // The same step for a window that chooses which controls get the
    // screen font (Aucune keeps every designed font name), and whether it
    // turns bold off on every control with a font.
    void mettreAEchelle(rt::PolitiquePolice politique, bool grasOff = false);

    bool eventFilter(QObject* o, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void placerBande();
    // The keys of End while it has the focus; false when End is not focused.
    bool toucheDeFin(QWidget* recepteur, QKeyEvent* e);
    // Space and Enter on a focused command button (not a check box or an
    // option, which take Space as their own): the button is pressed, once
    // however long the key is held. False for any other key or control.
    bool toucheDeBouton(QWidget* recepteur, QKeyEvent* e);
    QPointer<QAbstractButton> m_boutonFin;
    // Characters were typed while End had the focus.
    bool m_frappeSurFin = false;
    QString m_boiteAide;
    double m_hauteurBande;
    QSizeF m_tailleDessin;
    bool m_fin = false;
    // The key event on its way up through this window's controls, and
    // its last stop.
    struct Trajet {
        const QEvent* evenement = nullptr;
        QPointer<QWidget> recepteur;
    };
    Trajet m_trajet;
    bool suiteDuTrajet(const QEvent* e, const QWidget* w) const;
};

// Whether an object is a widget of that window (the window itself or one
// of its controls, not a window of its own opened from it).
bool est_dans(QObject* o, QWidget* fenetre);

} // namespace tav
