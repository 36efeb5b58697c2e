// The shared exercise-test fixtures (tests/support/exercices.h) under the
// names the sentence-window tests know them by.
#pragma once

#include "tests/support/boites.h"
#include "tests/support/exercices.h"

namespace fixture {

using tavtest::attendreBoite;
using tavtest::disparue;
using tavtest::horloge;
using tavtest::poser;
using tavtest::Releve;
using tavtest::releve;

// The main window with `texte` as its current text; the clock reads 1000.
inline tav::Feuille1* fenetreAvecTexte(const QString& texte) { return tavtest::fenetreSurHorloge(texte); }

} // namespace fixture
