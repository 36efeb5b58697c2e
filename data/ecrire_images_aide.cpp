// Writes the toolbar's built-in pictures as PNG files for the help page:
// ecrire_images_aide <folder>. The page shows each exercise with the very
// picture the toolbar draws, under the toolbar's file name with ".png".
#include "app/images.h"

#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: ecrire_images_aide <folder>\n");
        return 2;
    }
    const QDir dossier(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(dossier.path())) {
        std::fprintf(stderr, "cannot make %s\n", argv[1]);
        return 1;
    }
    for (int i = 0; i < 19; ++i) {
        const QString nom = tav::fichier_image_aide(i);
        if (!tav::images::barre(i).save(dossier.filePath(nom), "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(dossier.filePath(nom)));
            return 1;
        }
    }
    return 0;
}
