// Telling pictures apart the way a pupil who does not see colours does:
// each picture as the pixels its ink covers, seen in grey at the size it is
// shown, and the share of their ink two pictures do not have in common.
#pragma once

#include <QBitArray>
#include <QImage>
#include <QSize>

namespace tavtest {

// The pixels of the picture, brought to `taille`, whose grey is darker
// than `seuil` (0 black .. 255 white).
inline QBitArray encre(const QImage& image, const QSize& taille, int seuil)
{
    const QImage g = image.scaled(taille, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                         .convertToFormat(QImage::Format_Grayscale8);
    QBitArray m(taille.width() * taille.height());
    for (int y = 0; y < taille.height(); ++y)
        for (int x = 0; x < taille.width(); ++x)
            m.setBit(y * taille.width() + x, qGray(g.pixel(x, y)) < seuil);
    return m;
}

// 0 when the two cover the same pixels, 1 when they share none; two
// pictures without ink are alike.
inline double ecartEncre(const QBitArray& a, const QBitArray& b)
{
    const qsizetype tous = (a | b).count(true);
    return tous == 0 ? 0.0 : 1.0 - double((a & b).count(true)) / double(tous);
}

} // namespace tavtest
