#include "exercises_text/images_ranger.h"

#include <QPainter>
#include <QPainterPath>

namespace tav::images_ranger {

namespace {

// A round badge filling the square, light inside a darker ring; the painter
// is left on the picture with the ring's colour for the mark.
void badge(QPixmap& p, const QColor& fond, const QColor& trait, QPainter& g)
{
    const int cote = p.width();
    p.fill(Qt::transparent);
    g.begin(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const double bord = cote / 14.0;
    g.setPen(QPen(trait, bord));
    g.setBrush(fond);
    g.drawEllipse(QRectF(bord, bord, cote - 2 * bord, cote - 2 * bord));
    g.setPen(QPen(trait, cote / 7.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    g.setBrush(Qt::NoBrush);
}

} // namespace

QPixmap juste(int cote)
{
    cote = qMax(cote, 8);
    QPixmap p(cote, cote);
    QPainter g;
    badge(p, QColor(220, 250, 210), QColor(20, 140, 40), g);
    QPainterPath coche;
    coche.moveTo(cote * 0.27, cote * 0.52);
    coche.lineTo(cote * 0.44, cote * 0.70);
    coche.lineTo(cote * 0.75, cote * 0.32);
    g.drawPath(coche);
    g.end();
    return p;
}

QPixmap faux(int cote)
{
    cote = qMax(cote, 8);
    QPixmap p(cote, cote);
    QPainter g;
    badge(p, QColor(255, 225, 220), QColor(200, 30, 30), g);
    const double a = cote * 0.32, b = cote * 0.68;
    g.drawLine(QPointF(a, a), QPointF(b, b));
    g.drawLine(QPointF(a, b), QPointF(b, a));
    g.end();
    return p;
}

} // namespace tav::images_ranger
