#include "exercises_text/images_incompletes.h"

#include <QPainter>

namespace tav::images_phrases {

QPixmap imprimante()
{
    QPixmap p(64, 60);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    // The sheet coming out at the top, with a few lines of text.
    g.setPen(QPen(QColor(90, 90, 90), 1.5));
    g.setBrush(Qt::white);
    g.drawRect(QRectF(16, 3, 32, 26));
    for (int i = 0; i < 3; ++i)
        g.drawLine(QPointF(21, 10 + 6 * i), QPointF(43, 10 + 6 * i));
    // The body and its paper slot.
    g.setPen(QPen(QColor(40, 40, 60), 2));
    g.setBrush(QColor(110, 130, 170));
    g.drawRoundedRect(QRectF(4, 24, 56, 24), 5, 5);
    g.setBrush(QColor(40, 40, 60));
    g.drawRect(QRectF(14, 40, 36, 4));
    // A lit button.
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(80, 220, 80));
    g.drawEllipse(QPointF(51, 31), 3, 3);
    // The tray under it.
    g.setBrush(QColor(200, 200, 210));
    g.drawRect(QRectF(12, 48, 40, 9));
    return p;
}

} // namespace tav::images_phrases
