#include "utilities/boites.h"

#include "runtime/messages.h"
#include "utilities/etat.h"

#include <QMessageBox>

namespace kal {

void message(const QString& texte) { rt::MsgBox(texte); }

bool question(const QString& invite)
{
    g.question_message = invite;
    return rt::MsgBox(g.question_message, rt::Boutons::OuiNonDefautOui, rt::Icone::Exclamation)
           == QMessageBox::Yes;
}

} // namespace kal
