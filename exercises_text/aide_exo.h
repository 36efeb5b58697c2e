// The hint popup of the exercises: after a wrong answer in tutor mode it
// shows a message, a picture and up to ten words to choose from, by a
// click or from the keyboard (Tab or the arrows to a word, then Space or
// Enter). The popup knows nothing of its callers: they fill it after its
// load, show it modally and read the chosen word from the main window's
// hidden label Feuille1::transfert once it has closed ("" when the pupil
// pressed OK).
#pragma once

#include "runtime/boite.h"

#include <QLabel>
#include <QList>
#include <QPushButton>

class QKeyEvent;

namespace tav {

class AideExo : public rt::Boite {
    Q_OBJECT
public:
    static constexpr const char* NOM = "aide_exo";
    // The load: size, scaling, colours, title, message.
    AideExo();

    static constexpr int kNbMots = 10;

    QLabel* Etiquette1 = nullptr;             // the message
    QList<QLabel*> Etiquette2;      // the words, "Etiquette2(0)".."Etiquette2(9)"
    QPushButton* Command1 = nullptr;          // OK: no word
    QLabel* Dessin1 = nullptr;                // two figures at the same place
    QLabel* dessin2 = nullptr;
    QLabel* hand = nullptr;                   // the hand upright ...
    QLabel* handbis = nullptr;                // ... and lying
    qint16 indice_survol = 0;       // the word last painted yellow

    // What a caller may change before showing the popup. Values are in
    // twips and points already multiplied by the screen factor, as the
    // callers work them out.
    void setHautTwips(double haut);         // the window's top on the screen
    void setHauteurTwips(double hauteur);   // the window's height
    void placerMessage(double gauche, double largeur);
    void setTaillePoliceMessage(double points);
    // Shows word i (0..9) with one blank on each side.
    void proposer(int i, const QString& mot);
    // Word i (0..9) in that size; the lying hand then points at it.
    void montrerDuDoigt(int i, double points);

    // The window's top and height in twips as last set.
    double hautTwips() const { return m_haut; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    // Space or Enter on word i picks it, as a click does; an arrow moves
    // to the next word. False for any other key.
    bool toucheSurMot(int i, const QKeyEvent* e);
    void choisir(int i);
    void ok();
    void survoler(int i);
    // The labels with automatic size follow their captions.
    void ajusterTailles();
    void placer();
    void placerMain();

    double m_haut;
    int m_motMontre = -1;
    int m_appui = -1;
};

// Makes the popup available by its name.
void installer_aide_exo();

} // namespace tav
