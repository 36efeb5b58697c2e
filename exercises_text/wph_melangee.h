// Mixed sentences: one sentence of the current text at a time, its words in
// alphabetical order as labels that the pupil drags onto a row of slots
// standing in the order of the sentence, punctuation already in place. Next
// offers another sentence; End folds a running mark into the pupil's
// record.
#pragma once

#include "exercises_text/exercice.h"
#include "runtime/formes.h"

#include <QLabel>
#include <QPoint>
#include <QPushButton>
#include <QStringList>

namespace tav {

class Wph_melangee;

// The MIME type of a dragged word label: its index, as decimal text.
inline constexpr const char* kMimeEtiquette = "application/x-tavoro-etiquette";

// A word label: a press tells the window, a move past the drag distance
// starts dragging the label when the window allowed it.
class EtiquetteMot : public QLabel {
    Q_OBJECT
public:
    EtiquetteMot(Wph_melangee* fenetre, QWidget* parent, int index);
    int index() const { return m_index; }

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    Wph_melangee* m_fenetre = nullptr;
    int m_index;
    QPoint m_depart;
    Qt::MouseButton m_bouton = Qt::NoButton; // the button that may drag
};

// A slot: word labels are dropped on it.
class CaseTriee : public QLabel {
    Q_OBJECT
public:
    CaseTriee(Wph_melangee* fenetre, QWidget* parent, int index);
    int index() const { return m_index; }

protected:
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    Wph_melangee* m_fenetre = nullptr;
    int m_index;
};

class Wph_melangee : public FenetreExercice, public rt::Chargeable {
    Q_OBJECT
public:
    static constexpr const char* NOM = "Wph_melangee";
    static constexpr int kEtiquettes = 32;

    Wph_melangee();
    void charger() override;

    QList<EtiquetteMot*> Etiquette1;      // the word labels
    QList<CaseTriee*> triee;              // the slots, in sentence order
    QPushButton* Finphmelangee = nullptr; // End
    QPushButton* Suivante = nullptr;      // Next
    QLabel* Etiquette3 = nullptr;         // "number of tries:"
    QLabel* score = nullptr;
    QLabel* Etiquette4 = nullptr;         // "words to arrange:"
    QLabel* nranger = nullptr;
    QLabel* just = nullptr;               // right sign
    QLabel* faux = nullptr;               // wrong sign

    // Hidden lists: the sentences of the text, the items of the sentence in
    // order (words and punctuation marks), its words in alphabetical order.
    QStringList Liste1;
    QStringList listmot;
    QStringList Listmottriee;

    qint16 nb_phrases_liste = 0;
    qint16 phrase_suivante = 0;
    qint16 texte_inadapte = 0;
    qint16 nb_essais = 0;
    qint16 nb_bien_places = 0;
    qint16 case_suivante = 0;
    qint16 note_phrase = 0;
    qint16 note_cumulee = 999; // 999: no sentence ended with Next yet
    qint16 mots_a_ranger = 0;

    // The caption of an empty slot.
    static QString caseVide();

    // A press on word label `index`: true when it may be dragged.
    bool Etiquette1_MouseDown(int index, Qt::MouseButton bouton);
    // Word label `source` dropped on slot `index`.
    void triee_DragDrop(int index, int source);

public slots:
    void Suivante_Click();
    void Finphmelangee_Click();
    void Form_Activate();
    void decouper_phrases();
    void afficher_phrase();

protected:
    void showEvent(QShowEvent* e) override;

private:
    static bool prePlace(const QString& item);
    // The label rows: left to right from (x0, y0), a new row once x has
    // passed 8000 twips.
    void placerEnLignes(const QList<QLabel*>& etiquettes, double x0, double y0);
    void placerCases();
    void apresPlacement();
    void montrerSigne(bool juste);
    // Folds the current sentence's mark into the running mark.
    void noterPhrase();
    void viderCase(CaseTriee* c);
};

} // namespace tav
