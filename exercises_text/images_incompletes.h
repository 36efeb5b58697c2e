// Pictures of the sentence windows (incomplete sentences, mixed-up text),
// drawn in code: the result of the last answer and the print button.
#pragma once

#include <QPixmap>

namespace tav::images_phrases {

QPixmap juste();      // right: a green tick on a light disc
QPixmap faux();       // wrong: a red cross on a light disc
QPixmap imprimante(); // the print button: a small printer with its sheet

} // namespace tav::images_phrases
