#include "exercises_cloze/installation.h"

#include "exercises_cloze/newclosure.h"
#include "runtime/formes.h"

namespace tav {

void installer_exercices_cloze()
{
    rt::Registre::enregistrer(QString::fromUtf8(Newclosure::NOM), [] { return new Newclosure; });
}

} // namespace tav
