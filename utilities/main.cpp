#include "runtime/fin_session.h"
#include "runtime/polices.h"
#include "runtime/style.h"
#include "utilities/demarrage.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // Ended by the exit routine only: a Quit of Qt's loop is taken as the
    // session's end, which ends it at once.
    QApplication::setQuitOnLastWindowClosed(false);
    rt::installer_style();
    rt::installer_substitutions_polices();
    kal::installer_kalmeno();
    // The end of the session (shutdown, logout) ends Kalmeno as the
    // frame's closing does: every window unloaded, nothing asked.
    rt::installerFinDeSession({kal::fermer_tout, {}});
    kal::demarrer();
    return app.exec();
}
