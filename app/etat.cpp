#include "app/etat.h"

namespace tav {

Etat g;

void reinitialiser_etat() { g = Etat{}; }

} // namespace tav
