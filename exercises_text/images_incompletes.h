// Pictures of the sentence windows (incomplete sentences, mixed-up text),
// drawn in code: the print button, and the answer signs every exercise
// window shares.
#pragma once

#include "exercises_text/images_exercices.h"

#include <QPixmap>

namespace tav::images_phrases {

using images_exo::faux;  // wrong: a red cross on a light disc
using images_exo::juste; // right: a green tick on a light disc
QPixmap imprimante();    // the print button: a small printer with its sheet

} // namespace tav::images_phrases
