// The program-wide random source and the exercise clock. Tests script the
// draws and set the clock instead of waiting.
#pragma once

#include <QList>
#include <functional>

namespace rt {

// Seeds the generator from the clock.
void Randomize();
// Next draw, single precision, in [0, 1).
float Rnd();
// Tests: the next draws come from this list (then the generator again).
void scripterTirages(const QList<float>& tirages);

// Seconds since midnight, backed by a monotonic clock so that midnight
// never breaks a duration.
double Timer();
// Tests: a clock of their own (nullptr goes back to the real one).
void setHorloge(std::function<double()> horloge);

// Blocks for that many seconds of the clock above without handling any
// event: input made meanwhile is delivered afterwards, in order. Should the
// clock stand still or go back, one second of real time more ends the wait.
void attendre_horloge(double secondes);

} // namespace rt
