// Pictures of the alphabetical-order window, drawn in code: the verdict
// shown after each drop of a word.
#pragma once

#include <QPixmap>

namespace tav::images_ranger {

QPixmap juste(int cote); // a green tick in a round badge
QPixmap faux(int cote);  // a red cross in a round badge

} // namespace tav::images_ranger
