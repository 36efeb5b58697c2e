#include "exercises_cloze/installation.h"

namespace tav {

void installer_exercices_cloze()
{
}

} // namespace tav
