/*
 * Sets up the instruction boxes and the hint popup, then enters eight exercise windows in the
 * register, each under a text key with a function that makes one. No window is built here: each
 * lambda creates a new one when it is called.
 */
#include "exercises_text/installation.h"

#include "exercises_text/aide_exo.h"
#include "exercises_text/consignes.h"
#include "exercises_text/wflash.h"
#include "exercises_text/wranger.h"
#include "exercises_text/wespaces.h"
#include "exercises_text/wph_melangee.h"
#include "exercises_text/texte_melange.h"
#include "exercises_text/wph_incompl.h"
#include "exercises_text/wrecons.h"
#include "exercises_text/wvitesse.h"
#include "runtime/formes.h"

namespace tav {

void installer_exercices_texte()
{
    installer_consignes();
    installer_aide_exo();
    // The compiler does not check the key against the class, so renaming a class leaves its key
    // unchanged.
    rt::Registre::enregistrer(QStringLiteral("Wvitesse"), [] { return new Wvitesse; });
    rt::Registre::enregistrer(QStringLiteral("Wranger"), [] { return new Wranger; });
    rt::Registre::enregistrer(QStringLiteral("Wflash"), [] { return new Wflash; });
    rt::Registre::enregistrer(QStringLiteral("Wph_melangee"), [] { return new Wph_melangee; });
    rt::Registre::enregistrer(QStringLiteral("Wespaces"), [] { return new Wespaces; });
    rt::Registre::enregistrer(QStringLiteral("Wph_incompl"), [] { return new Wph_incompl; });
    rt::Registre::enregistrer(QStringLiteral("texte_melange"), [] { return new texte_melange; });
    rt::Registre::enregistrer(QStringLiteral("Wrecons"), [] { return new Wrecons; });
}

} // namespace tav
