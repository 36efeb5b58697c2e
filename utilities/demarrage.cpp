#include "utilities/demarrage.h"

#include "runtime/formes.h"
#include "runtime/messages.h"
#include "runtime/programme.h"
#include "utilities/cadre.h"
#include "utilities/editeur_consignes.h"
#include "utilities/editeur_listes.h"
#include "utilities/editeur_qcm.h"
#include "utilities/editeur_series.h"
#include "utilities/editeur_themes.h"
#include "utilities/intro.h"

namespace kal {

namespace {
template <class F>
void enregistrer()
{
    rt::Registre::enregistrer(QString::fromUtf8(F::NOM), [] { return new F; });
}
} // namespace

void installer_kalmeno()
{
    enregistrer<MDIForm1>();
    enregistrer<Intro>();
    enregistrer<Feuille1>();
    enregistrer<FeuilleOutils>();
    enregistrer<Consignes>();
    enregistrer<MotDiscr>();
    enregistrer<FormIntrus>();
}

void demarrer()
{
    // Message boxes with no title of their own show the program's name.
    rt::setTitreProgramme(QStringLiteral("Kalmeno"));
    if (MDIForm1* cadre = rt::forme<MDIForm1>()) {
        cadre->show();
        // The keyboard goes to the frame as it comes up, with or without a
        // window manager to hand it over.
        cadre->activateWindow();
    }
}

void fermer_tout()
{
    static const char* const ordre[] = {"Kalmeno.consignes", "feuille_outils", "Kalmeno.Feuille1",
                                        "Form_intrus", "Kalmeno.intro", "mot_discr", "MDIForm1"};
    for (const char* nom : ordre)
        rt::Registre::decharger(QString::fromUtf8(nom)); // a window not loaded is passed over
    rt::fin();
}

QWidget* charger_forme(const QString& nom)
{
    if (QWidget* w = rt::Registre::existante(nom))
        return w;
    return rt::Registre::charger(nom);
}

QWidget* montrer_forme(const QString& nom)
{
    const bool charge = rt::Registre::existante(nom) != nullptr;
    QWidget* w = charger_forme(nom);
    auto* enfant = qobject_cast<FormeEnfant*>(w);
    MDIForm1* cadre = rt::existante<MDIForm1>();
    if (charge && enfant && cadre)
        cadre->mettreDevant(enfant);
    return w;
}

int aide_activer()
{
    Intro* intro = rt::forme<Intro>();
    return intro && intro->aide_activer->isChecked() ? 1 : 0;
}

} // namespace kal
