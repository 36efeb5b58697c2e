// What the sentence windows (mixed sentences, sentences without spaces,
// incomplete sentences, mixed-up text) share: their palette, the way they
// make their controls in twips, labels of a control array that answer
// clicks and carry a sentence from one to another by drag and drop, the
// auto-size of a label, the split of the shown text into sentences and the
// round over the sentences that looks for one fit for the exercise.
#pragma once

#include "app/analyse.h"
#include "app/fabrique_controles.h"
#include "runtime/echelle.h"

#include <QColor>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QStringList>
#include <functional>

class QMimeData;

namespace tav {

class FenetreExercice;

// The palette of these windows.
QColor fond_phrases();        // window and bottom strip
QColor bouton_phrases();      // buttons
QColor legende_phrases();     // text of the captions beside the counters
QColor encre_compteur();      // text of the counters

// Window and bottom strip in the palette, and these buttons in its button
// colour.
void peindre_fenetre_phrases(FenetreExercice* w, const QList<QPushButton*>& boutons = {});

// A label of a control array. It tells its presses (any button) and its
// clicks (left button pressed and released over it) with its index. Once
// made draggable, moving the pointer past the drag distance with a button
// held starts a drag carrying its index; a draggable label that is visible
// and enabled takes such a drop and tells it with its own index and the
// carried one.
class EtiquetteActive : public QLabel {
    Q_OBJECT
public:
    EtiquetteActive(int indice, QWidget* parent);

    int indice() const { return m_indice; }
    void setGlissable(bool glissable);

    // The private type of the carried data, and the index it holds (-1 when
    // the data is not ours).
    static QString typeMime();
    static int indiceTransporte(const QMimeData* donnees);
    // True while a drag started by one of these labels runs (its loop is up).
    static bool glissementEnCours();

signals:
    void appui(int indice, Qt::MouseButton bouton);
    void clic(int indice);
    void depot(int indice, int source);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    bool accepte(const QMimeData* donnees, QObject* source) const;
    void glisser();

    int m_indice;
    bool m_glissable = false;
    bool m_appuiGauche = false;
    Qt::MouseButtons m_boutons;
    QPoint m_depart;
};

// Controls made in a window's twips table (scaled later with the table),
// in Arial. Labels hold plain text, without margin, vertically centred.
QLabel* etiquette_phrases(rt::TableControles& t, QWidget* parent, const QString& nom, const PlaceTwips& r,
                          double taillePolice = 9, bool gras = false);
EtiquetteActive* etiquette_active(rt::TableControles& t, QWidget* parent, const QString& nom, int indice,
                                  const PlaceTwips& r, double taillePolice);
// A button that a key never presses: the windows read every key first.
QPushButton* bouton_phrases(rt::TableControles& t, QWidget* parent, const QString& nom, const PlaceTwips& r);
// A caption beside a counter: transparent, right-aligned, in the caption
// colour.
QLabel* legende_compteur(rt::TableControles& t, QWidget* parent, const QString& nom, const PlaceTwips& r,
                         double taillePolice);
// A counter: white, single border, bold, in the counter colour.
QLabel* compteur(rt::TableControles& t, QWidget* parent, const QString& nom, const PlaceTwips& r,
                 Qt::Alignment alignement);
// A picture, hidden or shown, scaled into its rectangle.
QLabel* image_phrases(rt::TableControles& t, QWidget* parent, const QString& nom, const PlaceTwips& r,
                      const QPixmap& image);

// Auto-size of a label after its caption changed: a label that wraps keeps
// its width and takes the height of its wrapped text (one line when empty);
// one that does not wrap takes the size of its text. In the table, in twips.
void ajuster_taille(rt::TableControles& t, QLabel* etiquette);
// A control's current top and height, and a new top, in twips.
double haut_twips(rt::TableControles& t, QWidget* w);
double hauteur_twips(rt::TableControles& t, QWidget* w);
void placer_haut(rt::TableControles& t, QWidget* w, double haut);
// Auto-size of a control that takes the size its caption asks for (its
// size hint), width and height.
void ajuster_a_la_legende(rt::TableControles& t, QWidget* w);

// The sentences of the main window's text by a splitter's rule; the text is
// copied into texte_courant first.
QStringList phrases_du_texte(const OptionsPhrases& regle);

// The first sentence tried: floor(nombre x r), r drawn from the program's
// random source.
qint16 tirer_phrase(qsizetype nombre);

// Takes the sentences in turn from `suivante` (back to the first after the
// last), each at most once, and returns the index of the first one the test
// accepts, or -1 when none does. `suivante` ends one past the last sentence
// tried.
qsizetype choisir_phrase(const QStringList& phrases, qint16& suivante,
                         const std::function<bool(const QString&)>& utilisable);

// "" at or past the end of a hidden list, as a list box reads.
inline QString lire(const QStringList& liste, qsizetype i) { return liste.value(i); }

} // namespace tav
