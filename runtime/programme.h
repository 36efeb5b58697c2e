// The program folder, the end of the program and the things that must be
// let go when it ends.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

namespace rt {

// The folder of the executable, with a trailing "/". Tests point it at a
// temporary folder.
QString dossierProgramme();
void setDossierProgramme(const QString& dossier);

// The folder current when the program was launched (a relative path given
// on the command line is taken from there).
QString dossierLancement();
void setDossierLancement(const QString& dossier);

// The arguments given to the program on its command line (without the
// program's own name).
QStringList argumentsProgramme();
void setArgumentsProgramme(const QStringList& arguments);

// The name people know the system by, from Qt's kernel or product type
// ("linux" gives "Linux", "darwin" and "macos" "macOS", "winnt" "Windows";
// another, a distribution's "debian" among them, is capitalised).
QString nomDuSysteme(const QString& noyau);

// The user's data home (the common application-data folder); "" when the
// system gives none.
QString dossierDonnees();

// Something held open that the end of the program must release
// (a busy-flag lock, for instance). Returns an id for retirerRessource().
int ajouterRessource(std::function<void()> liberer);
void retirerRessource(int id);

// Help windows that the end of the program closes.
void ajouterFenetreAide(QWidget* w);
void fermerFenetresAide();

// Ends the program at once: releases every held resource, closes the help
// windows and ends the process with code 0 without running any close
// handler. A second request while the end runs does nothing.
void fin();

// True once fin() has begun: close handlers then accept silently.
bool finEnCours();

// Tests put a hook in place of the final step (the process must survive).
void setCrochetFin(std::function<void()> crochet);
// Clears the "ending" state after a hooked end (tests only).
void reinitialiserFin();

} // namespace rt
