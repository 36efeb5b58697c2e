#include "games/installation.h"

#include "games/fin_partie.h"
#include "games/mem_ico.h"
#include "games/wmemory.h"
#include "runtime/formes.h"

namespace tav {

void installer_jeux()
{
    rt::Registre::enregistrer(QStringLiteral("Wmemory"), [] { return new Wmemory; });
    rt::Registre::enregistrer(QStringLiteral("mem_ico"), [] { return new mem_ico; });
    installer_fins_partie();
}

} // namespace tav
