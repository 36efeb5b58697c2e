#include "exercises_text/installation.h"

namespace tav {

void installer_exercices_texte()
{
}

} // namespace tav
