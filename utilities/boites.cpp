/*
 * Wraps rt::MsgBox: notices and save failures both go through message, while question calls it
 * directly and reduces the answer to a bool.
 */
#include "utilities/boites.h"

#include "runtime/echec_fichier.h"
#include "runtime/messages.h"
#include "utilities/etat.h"
#include "utilities/textes.h"

#include <QMessageBox>

namespace kal {

void message(const QString& texte) { rt::MsgBox(texte); }

void message_enregistrement(const QString& chemin, const QString& raison)
{
    // cause_echec works from the path alone, so the caller's reason is passed beside it.
    message(texte(T::RecordingError) + QLatin1Char('\n')
            + rt::message_echec(QStringLiteral("The file was not saved"), rt::Lecteur::Maitre,
                                {chemin, rt::cause_echec(chemin), raison}));
}

bool question(const QString& invite)
{
    // The prompt stays in g after the box closes; the next question overwrites it.
    g.question_message = invite;
    return rt::MsgBox(g.question_message, rt::Boutons::OuiNonDefautOui, rt::Icone::Exclamation)
           == QMessageBox::Yes;
}

} // namespace kal
