// The dictation: the pupil types the current text one word at a time in the
// answer box and validates each word with Enter or a separator key. The
// window rebuilds the text in its picture as he goes, each word of the text
// with the separator after it, black when he typed it right and light red
// when not, and counts the right words. After the last word the answer box
// goes and a Print button prints what the pupil typed, coloured the same
// way. Sentence and Word build the text a speech engine would say. Nothing
// is folded into the pupil's record.
//
// The window is the only child of the multiple-document frame MDI1: opening
// it loads the frame, and the frame stays open when it ends.
#pragma once

#include "exercises_text/clavier_accents.h"
#include "exercises_text/exercice.h"
#include "runtime/canevas.h"
#include "runtime/formes.h"

#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QScrollBar>
#include <QStringList>

class QMdiSubWindow;

namespace tav {

// The spoken form of a word: from the Word button (the word with its
// separator) or after a check (the new current word alone). A few French
// words are respelt, and an elided one-letter word is spelt out as its
// letter, a blank and the apostrophe.
QString mot_a_dire(const QString& jeton, const QString& separateur, bool boutonMot);

class Dictee : public FenetreExercice, public rt::Chargeable, public ClavierAccents {
    Q_OBJECT
public:
    static constexpr const char* NOM = "dictee";
    Dictee();
    // The load: runs once the window is in the registry.
    void charger() override;

    // Controls.
    rt::Canevas* Image1 = nullptr;          // the text rebuilt as the pupil types
    QPushButton* vox = nullptr;             // Sentence
    QPushButton* Command1 = nullptr;        // Word
    QLineEdit* Texte1 = nullptr;            // the answer box
    QScrollBar* HScroll1 = nullptr;         // nothing reads it
    QLabel* Etiquette1 = nullptr;           // grey strip behind the bottom row
    QLabel* Etiquette2 = nullptr;           // "You wrote exactly"
    QLabel* affscore = nullptr;             // right words
    QLabel* Etiquette3 = nullptr;           // " words about"
    QLabel* totscore = nullptr;             // words of the text
    QPushButton* Command2 = nullptr;        // Print
    QPushButton* Commande1 = nullptr;       // End
    QLabel* mot_tape = nullptr;             // hidden measures: the word being checked
    QLabel* mot_suivant = nullptr;          // and the separator after it
    QStringList Listmot_tape;     // what the pupil typed, one item per check

    // The frame's window that holds this one (null before the load).
    QMdiSubWindow* cadre() const { return m_cadre; }

    // State.
    qint16 indice_courant = 0; // token index of the word to type now
    qint16 x_ecriture = 0;     // where the next word is written, in twips
    qint16 y_ecriture = 0;
    qint16 mots_justes = 0;
    qint16 fin_phrase = 0;     // first token after the current sentence
    QString phrase_courante;
    // The last text built for speaking.
    QString texte_parle;

signals:
    // A text ready to be spoken; this build has no speech engine.
    void aDire(const QString& texte);

public slots:
    void verif();
    void phrase();
    void Command1_Click();
    void vox_Click();
    void Command2_Click();
    void Commande1_Click();
    void clavier_Click(int index) override;

public:
    // A character typed in the answer box (Enter as '\r'): true when the
    // key is swallowed.
    bool Texte1_KeyPress(QChar c);
    void Texte1_MouseDown(Qt::MouseButton bouton);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    // The window's own font (which the scaling leaves as designed) and
    // what a text measures in it, in twips.
    double largeurFenetre(const QString& t) const;
    double hauteurFenetre(const QString& t) const;
    // An auto-sized label takes the size of its caption.
    void ajuster(QLabel* e);
    double largeurTwips(QLabel* e);
    double hauteurTwips(QLabel* e);
    void dire(const QString& t);
    void etirerBande();

    QFont m_policeFenetre;
    QMdiSubWindow* m_cadre = nullptr;
    // How far the rows under the text stand above their scaled design, in
    // twips.
    double m_remontee = 0;
    bool m_charge = false;
};

} // namespace tav
