// Pictures of the memory games and of their end-of-game boxes, drawn in
// code: the built-in faces of the picture game, the computer player Robby
// and the pupil of the bottom bar, and the two pairs of pictures that take
// turns in the end-of-game boxes.
#pragma once

#include <QPixmap>

namespace tav::images_memoire {

// Built-in faces of the picture game: 50 different pictures, numbered 0 to
// 49 (a number outside gives picture 0).
constexpr int kIcones = 50;
QPixmap icone(int numero);

QPixmap robby(); // the computer player, on his turn square
QPixmap eleve(); // the pupil, on his turn square

// The pairs of the end-of-game boxes: Robby cheering (arms down, arms up)
// and a child cheering (hand down, hand up).
QPixmap robby_content(bool brasLeves);
QPixmap enfant_content(bool mainLevee);

} // namespace tav::images_memoire
