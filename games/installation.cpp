#include "games/installation.h"

namespace tav {

void installer_jeux()
{
}

} // namespace tav
