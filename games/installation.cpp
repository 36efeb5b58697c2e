#include "games/installation.h"

#include "games/wintrus.h"
#include "runtime/formes.h"

namespace tav {

void installer_jeux()
{
    rt::Registre::enregistrer(QStringLiteral("Wintrus"), [] { return new Wintrus; });
}

} // namespace tav
