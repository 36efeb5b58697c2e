// Kalmeno's own pictures, drawn in code: the start form's background, the
// faces of its five picture buttons, the program's icon and the faces of
// the clipboard buttons.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>

namespace kal::images {

// The start form's background, for a form of that size.
QPixmap fond_intro(const QSize& taille);
// The picture of start-form button 1 to 5: quiz, odd one out, frequent
// words, similar words, instructions.
QPixmap bouton(int numero);
QIcon icone();
// The faces of the instructions editor's clipboard buttons: 1 cut (a pair
// of scissors), 2 copy (two sheets), 3 paste (a clipboard).
QPixmap presse_papier(int numero);

} // namespace kal::images
