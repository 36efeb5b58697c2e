// The main window holding a current text, analysed the way the program
// analyses a text it shows.
#pragma once

#include <QString>

namespace tav {
class Feuille1;
}

namespace tavtest {

// Loads the main window (no start text in a fresh program folder) and makes
// `texte` its current text: locked, analysed, shown with the toolbar and the
// exercise menu. The instructions and tutor timers are stopped so that no
// window opens by itself.
tav::Feuille1* fenetreAvecTexte(const QString& texte);

// A text of exactly `longueur` characters (at least one), a short sentence
// over and over, ending with a full stop: for the sizes the windows set
// their font by.
QString texteDeLongueur(int longueur);

// Token k of the main window's word list, as the analysis left it ("" when
// there is none).
QString jeton(int k);

} // namespace tavtest
