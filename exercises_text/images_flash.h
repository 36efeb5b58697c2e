// Pictures of the flash-words window, drawn in code (its right and wrong
// signs are the ones every exercise window shows).
#pragma once

#include <QPixmap>

namespace tav::images_flash {

QPixmap invitation();   // Image1: an open eye under a lightning bolt, "look now"
QPixmap attente();      // Image2: a hand pointing down at the boxes, "your turn"
QPixmap adaptatif();    // Image5: a stopwatch whose hand springs back and forth
QPixmap fixe();         // Image6: a stopwatch with a padlock, the time stays

} // namespace tav::images_flash
