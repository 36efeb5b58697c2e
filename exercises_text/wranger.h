// Alphabetical order: twelve different words of the current text, drawn at
// random and shown in upper case, are dragged by the pupil onto a column of
// rank slots, the first slot for the word that comes first in alphabetical
// order. A wrong drop costs a penalty point, or in tutor mode colours the
// words that come before the dropped one. The End button folds a mark out
// of 10 into slot 11 of the pupil's record; after 600 seconds the window
// closes without a result.
#pragma once

#include "exercises_text/exercice.h"
#include "runtime/minuterie.h"

#include <QLabel>
#include <QList>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>

class QMimeData;

namespace tav {

class Wranger : public FenetreExercice {
    Q_OBJECT
public:
    static constexpr const char* NOM = "Wranger";
    // Words drawn, word labels and rank slots.
    static constexpr int kMots = 12;

    // A dragged word label travels as this private type holding its index.
    static QString typeGlisser();
    static QMimeData* donneesGlisser(int indice);
    // The index a drag carries; -1 when it is not one of our word labels.
    static int indiceGlisse(const QMimeData* donnees);

    Wranger();

    QList<QLabel*> Etiquette1; // the drawn words, left column, dragged
    QList<QLabel*> rang;       // the rank slots, first to twelfth; drop targets
    QListWidget* Wlist = nullptr;        // hidden, sorted: the order the slots expect
    QStringList wlistnontriee; // every word of the text, in text order
    QLabel* Etiquette3 = nullptr;        // "time"
    QLabel* duree = nullptr;             // seconds since the opening
    QLabel* Etiquette4 = nullptr;        // "s"
    QLabel* Etiquette5 = nullptr;        // "penalties"
    QLabel* ptspenalites = nullptr;      // penalty points
    QLabel* just = nullptr;              // shown after a right drop
    QLabel* faux = nullptr;              // shown after a wrong drop
    QPushButton* Commande1 = nullptr;    // End
    rt::Minuterie* Minuterie1 = nullptr; // one-second clock

    qint16 nb_mots_texte = 0;
    qint16 tirages[kMots + 1] = {}; // index in wlistnontriee drawn for slot i
    qint16 nb_places = 0;           // words dropped on their right slot
    qint32 debut_chrono = 0;        // clock seconds at the opening
    qint32 duree_secondes = 0;
    QString mot_lache;              // the word last dropped on a wrong slot
    // Words actually shown (12 unless the text has too few usable words).
    int nb_mots_tires = 0;

    // What rank slot i expects: entry i of Wlist, "" past its end.
    QString motAttendu(int i) const;

    // Drags word label i: a press of any button on it, then a move past the
    // drag distance, `depart` being the press point in the label.
    void glisser(int indice, const QPoint& depart);
    // Word label `source` dropped on rank slot i.
    void rang_DragDrop(int i, int source);

    void decouper_mots();
    void colorer_etiquettes();

    // True while a word is being dragged (the drag runs its own loop).
    bool glissementEnCours() const { return m_glissement; }

public slots:
    void Commande1_Click();
    void Minuterie1_Timer();

private:
    void tirer_mots();
    QString tirer(int i);
    void montrerMot(const QString& mot);
    // Sizes a label to its caption, keeping its place.
    void ajusterALaLegende(QLabel* e);

    bool m_glissement = false;
};

} // namespace tav
