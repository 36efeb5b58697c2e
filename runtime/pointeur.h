// The screen's mouse pointer as one state (hourglass, arrow or default),
// however unbalanced the calls: at most one override cursor is ever set.
#pragma once

namespace rt {

enum class Pointeur { Defaut, Sablier, Fleche };

void setPointeurEcran(Pointeur p);
Pointeur pointeurEcran();

} // namespace rt
