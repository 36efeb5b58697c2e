#include "games/installation.h"

#include "games/qcm.h"
#include "runtime/formes.h"

namespace tav {

void installer_jeux()
{
    rt::Registre::enregistrer(QString::fromUtf8(qcm::NOM), [] { return new qcm; });
}

} // namespace tav
