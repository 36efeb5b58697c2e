#include "pupils/images_conseil.h"

#include <QPainter>
#include <QPainterPath>

namespace tav::images_conseil {

QPixmap porte()
{
    QPixmap p(82, 72);
    p.fill(QColor(236, 236, 236));
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);

    // The frame and the dark room behind the open door.
    g.setPen(QPen(QColor(90, 60, 30), 3));
    g.setBrush(QColor(40, 40, 48));
    g.drawRect(QRectF(38, 6, 34, 62));

    // The door leaf, swung towards the viewer.
    QPolygonF battant({QPointF(72, 6), QPointF(58, 12), QPointF(58, 64), QPointF(72, 68)});
    g.setBrush(QColor(176, 112, 56));
    g.drawPolygon(battant);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(250, 210, 60));
    g.drawEllipse(QPointF(61.5, 40), 2.2, 2.2);

    // The arrow, from the left into the doorway.
    g.setPen(QPen(QColor(20, 140, 40), 7, Qt::SolidLine, Qt::RoundCap));
    g.drawLine(QPointF(6, 38), QPointF(38, 38));
    QPainterPath pointe;
    pointe.moveTo(54, 38);
    pointe.lineTo(36, 26);
    pointe.lineTo(36, 50);
    pointe.closeSubpath();
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(20, 140, 40));
    g.drawPath(pointe);
    return p;
}

QPixmap main_vers_la_gauche()
{
    QPixmap p(120, 56);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(120, 70, 40), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    g.setBrush(QColor(250, 212, 170));

    // The sleeve on the right.
    g.save();
    g.setBrush(QColor(60, 110, 200));
    g.drawRect(QRectF(96, 14, 20, 32));
    g.restore();

    // The back of the hand with the folded fingers ...
    QPainterPath paume;
    paume.moveTo(96, 16);
    paume.cubicTo(84, 12, 70, 14, 62, 18);
    paume.lineTo(62, 44);
    paume.cubicTo(72, 50, 86, 48, 96, 44);
    paume.closeSubpath();
    g.drawPath(paume);
    for (double y : {27.0, 35.0, 43.0})
        g.drawRoundedRect(QRectF(52, y - 5, 16, 9), 4, 4);

    // ... and the stretched forefinger pointing left.
    g.drawRoundedRect(QRectF(8, 14, 60, 10), 5, 5);
    // The thumb along the top.
    g.drawRoundedRect(QRectF(66, 8, 22, 9), 4, 4);
    return p;
}

} // namespace tav::images_conseil
