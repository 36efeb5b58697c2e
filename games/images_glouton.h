// The picture of the text-with-errors game, drawn in code: the robot that
// appears once every error has been found.
#pragma once

#include <QPixmap>

namespace tav::images_glouton {

// A grey robot's head with a yellow lamp on top, 35 x 32 pixels.
QPixmap robot();

} // namespace tav::images_glouton
