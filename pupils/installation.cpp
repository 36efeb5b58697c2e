#include "pupils/installation.h"

#include "app/feuille1.h"
#include "app/services.h"
#include "pupils/bibliotheque.h"
#include "pupils/drapeaux.h"
#include "pupils/eleves.h"
#include "pupils/groupe.h"
#include "pupils/resultats.h"
#include "pupils/resultats_groupe.h"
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

    rt::Registre::enregistrer(QString::fromUtf8(Resultats::NOM), [] { return new Resultats; });
    rt::Registre::enregistrer(QString::fromUtf8(ResultatsGroupe::NOM), [] { return new ResultatsGroupe; });
    t.branchements.append([](Feuille1* f) {
        QObject::connect(f->action(QStringLiteral("resul")), &QAction::triggered, f, [] { menu_resultats(); });
        QObject::connect(f->action(QStringLiteral("res_groupe")), &QAction::triggered, f,
                         [] { menu_resultats_groupe(); });
        QObject::connect(f->action(QStringLiteral("resul_gr")), &QAction::triggered, f,
                         [] { menu_exporter_resultats(); });
        // The side panel's results picture: the left button shows the
        // pupil's results, any other the group's.
        QObject::connect(f->notes_eleve, &rt::BoutonImage::pressed, f, [](Qt::MouseButton b) {
            if (b == Qt::LeftButton)
                menu_resultats();
            else
                menu_resultats_groupe();
        });
    });
}

} // namespace tav
