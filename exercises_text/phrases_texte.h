// What the two sentence windows (mixed sentences and sentences without
// spaces) share: the sentences of the current text as they both cut them,
// the draw of the first sentence tried, the round over the sentences that
// looks for one fit for the exercise, and the look of their controls.
#pragma once

#include "exercises_text/exercice.h"

#include <QLabel>
#include <QPushButton>
#include <QRectF>
#include <QStringList>
#include <functional>

namespace tav {

// The sentences of the main window's text, in text order. A line end also
// ends a sentence and stays at its end; a piece starting in lower case joins
// the sentence before it; the first piece is always a sentence of its own.
// texte_courant takes the text that was cut.
QStringList decouper_phrases_texte();

// The first sentence tried: floor(nombre x r), r drawn from the program's
// random source.
qint16 tirer_phrase(qsizetype nombre);

// Takes the sentences in turn from `suivante` (back to the first after the
// last), each at most once, and returns the index of the first one the test
// accepts, or -1 when none does. `suivante` ends one past the last sentence
// tried.
qsizetype choisir_phrase(const QStringList& phrases, qint16& suivante,
                         const std::function<bool(const QString&)>& utilisable);

// ---- Controls -----------------------------------------------------------------

// A label or a button of the window's table, placed in design twips with
// its design font.
QLabel* etiquette_phrases(FenetreExercice* w, QWidget* parent, const QString& nom, const QRectF& twips,
                          double points = 9, bool gras = false);
QPushButton* bouton_phrases(FenetreExercice* w, QWidget* parent, const QString& nom, const QRectF& twips);

// The window and its strip in RGB(217,223,28), its buttons in RGB(154,216,43).
void peindre_fenetre_phrases(FenetreExercice* w, const QList<QPushButton*>& boutons);

// An auto-sized control: its width and height follow its caption.
void ajuster_a_la_legende(rt::TableControles& table, QWidget* w);

// "" at or past the end of a hidden list, as a list box reads.
inline QString lire(const QStringList& liste, qsizetype i) { return liste.value(i); }

} // namespace tav
