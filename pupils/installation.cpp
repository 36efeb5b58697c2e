#include "pupils/installation.h"

#include "app/services.h"
#include "pupils/bibliotheque.h"
#include "pupils/drapeaux.h"

namespace tav {

void installer_pupils()
{
    services::Table& t = services::table();
    t.verifier_bibliotheque = verifier_bibliotheque;
    t.creer_dossier_flags = creer_dossier_flags;
}

} // namespace tav
