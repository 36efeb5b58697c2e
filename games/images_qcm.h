// Pictures of the quiz window, drawn in code: the robot's poses, the hands
// that show the pupil where to click, and the robot's speech bubble.
#pragma once

#include <QPixmap>

namespace tav::images_qcm {

// The robot: smiling or frowning, its head lamp lit or dark.
QPixmap robot(bool sourire, bool lampeAllumee);
// The robot smiling and looking aside, pleased with the answer.
QPixmap robot_content();
// A hand pointing down at the file list, in one of its two poses (0, 1).
QPixmap main_vers_le_bas(int pose);
// A hand pointing up and to the right, at the answers.
QPixmap main_vers_les_reponses();
// The speech bubble, its tail towards the robot below it.
QPixmap bulle();

} // namespace tav::images_qcm
