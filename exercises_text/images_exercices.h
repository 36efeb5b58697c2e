// Pictures of the exercise windows, drawn in code: the figures and hands of
// the hint popup, and the right and wrong signs every exercise window shows
// after an answer.
#pragma once

#include <QPixmap>

namespace tav::images_exo {

QPixmap figure_doute();     // a pupil thinking it over, a question mark above
QPixmap figure_idee();      // a pupil who has found it, a lit bulb above
// A hand pointing up, filling a picture of that size (taller than wide by
// default).
QPixmap main_debout(int largeur = 74, int hauteur = 160);
QPixmap main_couchee();     // a hand lying, pointing left (wider than tall)

// The answer signs, in a square picture of side `cote` pixels: a green tick
// and a red cross, each on a light disc inside a ring of its colour.
QPixmap juste(int cote = 96);
QPixmap faux(int cote = 96);

} // namespace tav::images_exo
