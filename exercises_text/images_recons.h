// Pictures of the text-reconstruction window, drawn in code.
#pragma once

#include <QPixmap>

namespace tav::images_recons {

QPixmap imprimante(); // imp: a printer with a sheet coming out, "print the sheet"

} // namespace tav::images_recons
