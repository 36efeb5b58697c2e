// Fast reading: the whole current text is shown, one target word at a time
// is named in the bottom strip and the pupil clicks on it in the text. Ten
// targets make a run; the end folds the targets found, a reading speed and
// the text's readability into the pupil's record.
#pragma once

#include "exercises_text/exercice.h"
#include "runtime/boite_texte.h"
#include "runtime/minuterie.h"

#include <QLabel>
#include <QPushButton>

namespace tav {

class Wvitesse : public FenetreExercice {
    Q_OBJECT
public:
    static constexpr const char* NOM = "Wvitesse";
    Wvitesse();

    rt::BoiteTexte* Texte1 = nullptr;    // the current text, where the pupil clicks
    QLabel* quest = nullptr;            // the target, one blank before and after
    QLabel* score = nullptr;            // right clicks
    QLabel* duree = nullptr;            // elapsed seconds
    QLabel* Etiquette1 = nullptr;       // "correct answers:"
    QLabel* Etiquette2 = nullptr;       // "s"
    QLabel* Etiquette3 = nullptr;       // "time"
    QPushButton* Command1 = nullptr;    // Begin
    QPushButton* Commande1 = nullptr;   // End
    QLabel* selection = nullptr;        // hidden: the 20 characters read at each click
    rt::Minuterie* Minuterie1 = nullptr;

    // The run so far.
    int nb_clics = 0;           // left clicks on the text since Begin
    qint16 cumul_mots = 0;      // sum of the word numbers of the targets drawn
    long long debut_chrono = 0; // clock seconds at Begin
    long long duree_secondes = 0;

public slots:
    void Command1_Click();
    void Commande1_Click();
    void Minuterie1_Timer();
    void choisir_mot();

    // The text's mouse handlers; `point` is in the text's viewport.
    void Texte1_MouseDown(Qt::MouseButton bouton, const QPoint& point);
    void Texte1_DblClick(Qt::MouseButton bouton);
    void Texte1_MouseUp();
    void Texte1_MouseMove();
    void Texte1_LostFocus();

protected:
    bool apercuTouche(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // The token indices a draw can reach that hold a word of 3 letters or
    // more; empty when the text has none.
    QList<int> indicesTirables() const;
    QString cible() const;
    void viderSelection();
    void rendreLaMain();
    // The events of the text box and of its viewport, turned into the
    // handlers above.
    bool evenementTexte(QObject* o, QEvent* e);
};

} // namespace tav
