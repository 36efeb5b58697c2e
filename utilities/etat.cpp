/*
 * Defines the shared state and resets it by assigning a fresh Etat.
 */
#include "utilities/etat.h"

namespace kal {

Etat g;

void reinitialiser_etat() { g = Etat{}; }

} // namespace kal
