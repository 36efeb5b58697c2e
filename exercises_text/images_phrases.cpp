/*
 * Paints two round badges of 36 pixels. badge() lays the disc and sets a thick white pen, then
 * hands its painter to the caller's lambda, which only traces the sign.
 */
#include "exercises_text/images_phrases.h"

#include <QPainter>
#include <QPainterPath>

namespace tav::images_phrases {

namespace {

constexpr int kCote = 36;

// A round badge with a thick white sign drawn by `signe` over it.
template <class Signe>
QPixmap badge(const QColor& fond, const QColor& bord, Signe signe)
{
    QPixmap p(kCote, kCote);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(bord, 2));
    g.setBrush(fond);
    // The 2-pixel ring is centred on this edge, so it needs the margin to stay uncut.
    g.drawEllipse(QRectF(2, 2, kCote - 4, kCote - 4));
    QPen trait(Qt::white, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    g.setPen(trait);
    g.setBrush(Qt::NoBrush);
    signe(g);
    return p;
}

} // namespace

QPixmap juste()
{
    return badge(QColor(40, 160, 60), QColor(20, 90, 30), [](QPainter& g) {
        QPainterPath coche;
        // These points are pixels of the 36-pixel square and do not follow kCote.
        coche.moveTo(10, 19);
        coche.lineTo(16, 25);
        coche.lineTo(27, 11);
        g.drawPath(coche);
    });
}

QPixmap faux()
{
    return badge(QColor(215, 40, 40), QColor(120, 15, 15), [](QPainter& g) {
        g.drawLine(QPointF(12, 12), QPointF(24, 24));
        g.drawLine(QPointF(24, 12), QPointF(12, 24));
    });
}

} // namespace tav::images_phrases
