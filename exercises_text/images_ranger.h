// The right and wrong signs under the name the word-order windows first knew
// them by; the drawing is the one every exercise window shares.
#pragma once

#include "exercises_text/images_exercices.h"

namespace tav::images_ranger {

using images_exo::faux;  // a red cross on a light disc
using images_exo::juste; // a green tick on a light disc

} // namespace tav::images_ranger
