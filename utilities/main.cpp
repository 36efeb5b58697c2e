#include "runtime/polices.h"
#include "runtime/style.h"
#include "utilities/demarrage.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    rt::installer_style();
    rt::installer_substitutions_polices();
    kal::installer_kalmeno();
    kal::demarrer();
    return app.exec();
}
