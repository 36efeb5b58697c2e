// The exercise launcher (toolbar, MDI toolbar and tutor), the answer check
// of the cloze exercises and the empty pause routine.
#pragma once

#include <QString>

class QWidget;

namespace tav {

// Opens the exercise of that number (1..19) or shows why not. Nothing at
// all happens while no text is current (no main window, its text box not
// locked, or no sentence counted): an exercise never runs on an empty text
// or on one still being typed.
void lancer_exercice(int numero);

// Grades `reponse` against the token Feuille1.listemot(indice_mot): sets
// couleur_reponse (2 exact, 6 close, 12 wrong), adds 1 to score_exercice
// when exact or close, and lower-cases the answer when it was not exact.
void verifier_reponse(QString& reponse);

void pause();

// What a screen reader names the window of the form `forme` by, where the
// window shows no caption (an exercise: its menu command); "" for others.
QString nom_de_fenetre(const QString& forme);

// Opens a form by name: "shown" modeless (an open one is only raised), or
// only "loaded" (its own load shows it). Nothing when the form is absent.
// An exercise's window gets its name.
QWidget* montrer_forme(const QString& nom);
QWidget* charger_forme(const QString& nom);

// Shows a loaded form modally and returns when it is closed or unloaded.
void montrer_modal(QWidget* forme);

} // namespace tav
