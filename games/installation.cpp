/*
 * Ties six window names to factories, so that a caller holding just the name can have the window
 * made; each lambda creates a new object when it is called. The call to installer_fins_partie
 * follows once these six are registered.
 */
#include "games/installation.h"

#include "games/fin_partie.h"
#include "games/glouton.h"
#include "games/mem_ico.h"
#include "games/qcm.h"
#include "games/wdiscriminer.h"
#include "games/wintrus.h"
#include "games/wmemory.h"
#include "runtime/formes.h"

namespace tav {

void installer_jeux()
{
    rt::Registre::enregistrer(QStringLiteral("glouton"), [] { return new Glouton; });
    rt::Registre::enregistrer(QStringLiteral("Wdiscriminer"), [] { return new Wdiscriminer; });
    rt::Registre::enregistrer(QString::fromUtf8(qcm::NOM), [] { return new qcm; });
    rt::Registre::enregistrer(QStringLiteral("Wintrus"), [] { return new Wintrus; });
    rt::Registre::enregistrer(QStringLiteral("Wmemory"), [] { return new Wmemory; });
    rt::Registre::enregistrer(QStringLiteral("mem_ico"), [] { return new mem_ico; });
    installer_fins_partie();
}

} // namespace tav
