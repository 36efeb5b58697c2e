// The pictures of the advice window and of the group instructions viewer
// that the feedback box's robot heads do not cover, drawn in code.
#pragma once

#include <QPixmap>

namespace tav::images_conseil {

// The advice window's "stop the tutor" button: a door standing ajar with a
// green arrow going into it.
QPixmap porte();

// A hand pointing left, wider than tall: it shows the pupil the way from
// the robot to the instructions.
QPixmap main_vers_la_gauche();

} // namespace tav::images_conseil
