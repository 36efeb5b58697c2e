#include "games/installation.h"

#include "games/glouton.h"
#include "games/qcm.h"
#include "games/wdiscriminer.h"
#include "games/wintrus.h"
#include "runtime/formes.h"

namespace tav {

void installer_jeux()
{
    rt::Registre::enregistrer(QStringLiteral("glouton"), [] { return new Glouton; });
    rt::Registre::enregistrer(QStringLiteral("Wdiscriminer"), [] { return new Wdiscriminer; });
    rt::Registre::enregistrer(QString::fromUtf8(qcm::NOM), [] { return new qcm; });
    rt::Registre::enregistrer(QStringLiteral("Wintrus"), [] { return new Wintrus; });
}

} // namespace tav
