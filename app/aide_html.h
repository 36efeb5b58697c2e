// The program's help: our own English help page shown in a window of the
// program. Links inside the help folder are followed; anything else (the
// web, mail, files elsewhere) is not.
#pragma once

#include <QString>

class QTextBrowser;

namespace tav {

// The help page's name, in the user's data folder and in the program folder.
inline constexpr const char* kFichierAide = "Help_tavoro.html";
// The folder of the page's toolbar pictures, beside the page.
inline constexpr const char* kDossierImagesAide = "aide";

// The page the help window shows: the user's copy
// (<data home>/cadet-ormond/Tavoro 32 us/Help_tavoro.html), else the copy
// shipped in the program folder; "" when neither exists.
QString chemin_aide();

// The "Help" command: reads the data folder again, then opens (or raises)
// the help window. A help file that cannot be found gives a one-line page;
// the program goes on. Languages without a help page open nothing.
void menu_aide();

// The open help window, or nullptr.
QTextBrowser* fenetre_aide();

} // namespace tav
