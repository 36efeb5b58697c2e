#include "app/demarrage.h"
#include "exercises_cloze/installation.h"
#include "exercises_text/installation.h"
#include "games/installation.h"
#include "pupils/installation.h"
#include "runtime/programme.h"
#include "runtime/style.h"

#include <QApplication>
#include <QDir>

int main(int argc, char* argv[])
{
    // Captured before anything else: a relative path on the command line is
    // taken from where the user started the program.
    rt::setDossierLancement(QDir::currentPath());
    QApplication app(argc, argv);
    // Ended by the exit routine only: a Quit of Qt's loop is taken as the
    // session's end, which saves and ends at once.
    QApplication::setQuitOnLastWindowClosed(false);
    rt::installer_style();
    tav::installer_substitutions_polices();
    rt::setArgumentsProgramme(app.arguments().mid(1));
    tav::installer_pupils();
    tav::installer_exercices_texte();
    tav::installer_exercices_cloze();
    tav::installer_jeux();
    // From here on the end of the session (shutdown, logout) saves what
    // the pupil earned before the program ends.
    tav::installer_fin_de_session();
    if (!tav::demarrer())
        return 0;
    return app.exec();
}
