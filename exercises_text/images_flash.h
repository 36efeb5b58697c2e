// Pictures of the flash-words window, drawn in code.
#pragma once

#include <QPixmap>

namespace tav::images_flash {

QPixmap invitation();   // Image1: an open eye under a lightning bolt, "look now"
QPixmap attente();      // Image2: a hand pointing down at the boxes, "your turn"
QPixmap faux();         // Image3: a red cross, the last answer was wrong
QPixmap juste();        // Image4: a green tick, the last answer was right
QPixmap adaptatif();    // Image5: a stopwatch whose hand springs back and forth
QPixmap fixe();         // Image6: a stopwatch with a padlock, the time stays

} // namespace tav::images_flash
