// The right and wrong signs of the sentence windows, drawn in code.
#pragma once

#include <QPixmap>

namespace tav::images_phrases {

QPixmap juste(); // a green tick in a round badge
QPixmap faux();  // a red cross in a round badge

} // namespace tav::images_phrases
