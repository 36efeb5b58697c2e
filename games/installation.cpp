#include "games/installation.h"

#include "games/wdiscriminer.h"
#include "runtime/formes.h"

namespace tav {

void installer_jeux()
{
    rt::Registre::enregistrer(QStringLiteral("Wdiscriminer"), [] { return new Wdiscriminer; });
}

} // namespace tav
