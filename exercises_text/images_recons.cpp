#include "exercises_text/images_recons.h"

#include <QPainter>
#include <QPainterPath>

namespace tav::images_recons {

QPixmap imprimante()
{
    const int cote = 64;
    QPixmap p(cote, cote);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);

    // The sheet waiting at the back, with its lines of underscores.
    g.setPen(QPen(QColor(90, 90, 90), 1.5));
    g.setBrush(Qt::white);
    g.drawRect(QRectF(18, 4, 28, 22));
    g.setPen(QPen(QColor(60, 60, 160), 1.5, Qt::DashLine));
    for (int y = 10; y <= 20; y += 5)
        g.drawLine(QPointF(22, y), QPointF(42, y));

    // The body of the printer.
    QPainterPath corps;
    corps.addRoundedRect(QRectF(6, 24, 52, 24), 5, 5);
    g.setPen(QPen(QColor(40, 40, 40), 2));
    g.setBrush(QColor(150, 170, 190));
    g.drawPath(corps);
    // Its green light.
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(40, 200, 60));
    g.drawEllipse(QPointF(50, 31), 3, 3);

    // The printed sheet coming out at the front.
    g.setPen(QPen(QColor(90, 90, 90), 1.5));
    g.setBrush(Qt::white);
    g.drawRect(QRectF(16, 40, 32, 20));
    g.setPen(QPen(QColor(30, 30, 30), 1.5));
    for (int y = 46; y <= 56; y += 5)
        g.drawLine(QPointF(20, y), QPointF(44, y));
    return p;
}

} // namespace tav::images_recons
