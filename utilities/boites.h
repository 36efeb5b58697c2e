// Kalmeno's message boxes: no title of their own (the program's name
// stands in the title bar), plain text.
#pragma once

#include <QString>

namespace kal {

// A message with the OK button.
void message(const QString& texte);

// A file could not be written: "recording error ", then what did not
// happen, why and what to do, and the file with the system's reason.
void message_enregistrement(const QString& chemin, const QString& raison);

// A yes/no question: the prompt is kept in question_message, Yes is the
// default button, the exclamation icon shows. True only for Yes.
bool question(const QString& invite);

} // namespace kal
