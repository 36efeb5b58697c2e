// Pictures of the hint popup, drawn in code.
#pragma once

#include <QPixmap>

namespace tav::images_exo {

QPixmap figure_doute();     // a pupil thinking it over, a question mark above
QPixmap figure_idee();      // a pupil who has found it, a lit bulb above
QPixmap main_debout();      // a hand pointing up (taller than wide)
QPixmap main_couchee();     // a hand lying, pointing left (wider than tall)

} // namespace tav::images_exo
