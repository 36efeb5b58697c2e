#include "games/installation.h"

#include "games/glouton.h"
#include "runtime/formes.h"

namespace tav {

void installer_jeux()
{
    rt::Registre::enregistrer(QStringLiteral("glouton"), [] { return new Glouton; });
}

} // namespace tav
