#include "pupils/installation.h"

#include "app/bibliotheque_textes.h"
#include "app/services.h"
#include "pupils/bibliotheque.h"
#include "pupils/drapeaux.h"
#include "pupils/eleves.h"
#include "pupils/groupe.h"
#include "pupils/groupes.h"
#include "pupils/retour.h"
#include "pupils/sauvegarde.h"
#include "runtime/formes.h"

namespace tav {

void installer_pupils()
{
    services::Table& t = services::table();
    t.verifier_bibliotheque = verifier_bibliotheque;
    t.creer_dossier_flags = creer_dossier_flags;
    t.calculer_moyennes_groupe = calculer_moyennes_groupe;
    t.enregistrer_resultats = enregistrer_resultats;
    t.liberer_drapeau = liberer_drapeau;
    t.bouton_eleve = bouton_eleve;
    installer_retour();
    installer_groupes();
    rt::Registre::enregistrer(QString::fromUtf8(Bibliotheque::NOM), [] { return new Bibliotheque; });
}

} // namespace tav
