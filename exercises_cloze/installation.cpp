/*
 * Gives the registry a name and a factory for each cloze window, so registering builds no window:
 * one is constructed only when its factory is called.
 */
#include "exercises_cloze/installation.h"

#include "exercises_cloze/dictee.h"
#include "exercises_cloze/newclosure.h"
#include "exercises_cloze/newoutils.h"
#include "runtime/formes.h"

namespace tav {

void installer_exercices_cloze()
{
    rt::Registre::enregistrer(QString::fromUtf8(Newclosure::NOM), [] { return new Newclosure; });
    rt::Registre::enregistrer(QString::fromUtf8(Newoutils::NOM), [] { return new Newoutils; });
    rt::Registre::enregistrer(QString::fromUtf8(Dictee::NOM), [] { return new Dictee; });
}

} // namespace tav
