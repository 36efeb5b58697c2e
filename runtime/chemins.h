// File names fixed or derived by the program: opened by their exact name
// when it exists, else by their single match without regard to case, else
// as given (so a file copied from another system with other capitals is
// still found, and nothing new is ever created under a second spelling).
#pragma once

#include <QString>

namespace rt {

// dossier ends with "/"; the result is dossier + the name to use.
QString resoudre(const QString& dossier, const QString& nom);

// True when the name is a plain file name: not empty, no "/" or "\",
// not "." or "..", no NUL.
bool nomSimple(const QString& nom);

// A plain file name ending with that extension (".tav"), without regard to
// case, with at least one character before it.
bool nomSimpleAvecExtension(const QString& nom, const QString& extension);

} // namespace rt
