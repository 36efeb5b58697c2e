#include "pupils/installation.h"

#include "app/feuille1.h"
#include "app/services.h"
#include "pupils/bibliotheque.h"
#include "pupils/drapeaux.h"
#include "pupils/eleves.h"
#include "pupils/groupe.h"
#include "pupils/progression.h"
#include "pupils/retour.h"
#include "pupils/sauvegarde.h"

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

    rt::Registre::enregistrer(QString::fromUtf8(WProgression::NOM), [] { return new WProgression; });
    t.branchements.append([](Feuille1* f) {
        QObject::connect(f->action(QStringLiteral("progression")), &QAction::triggered, f, [] { menu_progression(); });
    });
}

} // namespace tav
