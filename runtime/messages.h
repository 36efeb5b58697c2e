// The plain message box: no title of its own gives the program's title,
// plain text only, one OK unless asked otherwise.
#pragma once

#include <QMessageBox>
#include <QString>

namespace rt {

enum class Icone { Aucune, Avertissement, Exclamation, Question };
// OuiNon has No as its default button, OuiNonDefautOui has Yes.
enum class Boutons { Ok, OkAnnuler, OuiNon, OuiNonDefautOui };

// Title used when a box is given none.
QString titreProgramme();
void setTitreProgramme(const QString& titre);

// Line ends in any of the forms CR LF, LF CR, CR or LF become one break.
QString sautsDeLigne(const QString& texte);

// Shows the box modally and returns the button pressed
// (QMessageBox::Ok, Cancel, Yes or No). Enter presses the default button
// (OK, or the one the choice names); Esc closes a box with OK alone, and
// answers Cancel or No in the others. The focus then goes back where it
// was.
int MsgBox(const QString& texte, Boutons boutons = Boutons::Ok, Icone icone = Icone::Aucune,
           const QString& titre = QString(), bool titreVide = false);

} // namespace rt
