#include "pupils/drapeaux.h"

#include "app/etat.h"
#include "runtime/chemins.h"

#include <QDir>

namespace tav {

QString dossier_flags() { return rt::resoudre(g.dossier_appli, QStringLiteral("flags")) + QLatin1Char('/'); }

void creer_dossier_flags()
{
    // A failure is left to the users of the folder: the load goes on.
    QDir().mkpath(dossier_flags());
}

} // namespace tav
