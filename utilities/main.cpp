#include "runtime/polices.h"
#include "utilities/demarrage.h"

#include <QApplication>
#include <QStyleFactory>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    rt::installer_substitutions_polices();
    kal::installer_kalmeno();
    kal::demarrer();
    return app.exec();
}
