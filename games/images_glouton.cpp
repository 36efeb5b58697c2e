/*
 * Paints the reward picture with antialiased shapes on a transparent pixmap, from back to front,
 * so that later shapes cover earlier ones.
 */
#include "games/images_glouton.h"

#include <QPainter>

namespace tav::images_glouton {

QPixmap robot()
{
    QPixmap p(35, 32);
    p.fill(Qt::transparent);
    QPainter d(&p);
    d.setRenderHint(QPainter::Antialiasing);
    const QPen trait(QColor(64, 64, 64), 1);

    // The lamp on its stalk, with a soft glow.
    d.setPen(trait);
    d.drawLine(QPointF(17.5, 6), QPointF(17.5, 10));
    d.setPen(Qt::NoPen);
    d.setBrush(QColor(255, 255, 160, 140));
    // The glow is translucent (alpha 140) and has no outline; the solid lamp is then drawn over
    // its middle.
    d.drawEllipse(QPointF(17.5, 4), 4, 4);
    d.setPen(trait);
    d.setBrush(QColor(255, 220, 0));
    d.drawEllipse(QPointF(17.5, 4), 2.5, 2.5);

    // Ears, then the head.
    d.setBrush(QColor(150, 150, 150));
    d.drawRect(QRectF(2, 16, 4, 8));
    d.drawRect(QRectF(29, 16, 4, 8));
    d.setBrush(QColor(190, 190, 190));
    d.drawRoundedRect(QRectF(6, 10, 23, 20), 3, 3);

    // Eyes and a smiling mouth.
    d.setBrush(QColor(40, 90, 200));
    d.drawEllipse(QPointF(12.5, 17), 2.5, 2.5);
    d.drawEllipse(QPointF(22.5, 17), 2.5, 2.5);
    d.setBrush(Qt::NoBrush);
    d.setPen(QPen(QColor(64, 64, 64), 1.5, Qt::SolidLine, Qt::RoundCap));
    // Angles are in sixteenths of a degree, anticlockwise from the right: 200 to 340 degrees
    // passes under the centre, hence a smile.
    d.drawArc(QRectF(11, 19, 13, 7), 200 * 16, 140 * 16);
    return p;
}

} // namespace tav::images_glouton
