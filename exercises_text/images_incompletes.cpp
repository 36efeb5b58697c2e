#include "exercises_text/images_incompletes.h"

#include <QPainter>
#include <QPainterPath>

namespace tav::images_phrases {

namespace {

constexpr int kCote = 96;

// A transparent square with a pale disc and a dark ring: the common ground
// of both result pictures, so that they read as a pair.
QPixmap disque(const QColor& anneau, const QColor& fond)
{
    QPixmap p(kCote, kCote);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(anneau, 5));
    g.setBrush(fond);
    g.drawEllipse(QRectF(6, 6, kCote - 12, kCote - 12));
    return p;
}

} // namespace

QPixmap juste()
{
    QPixmap p = disque(QColor(20, 120, 20), QColor(225, 250, 215));
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    QPainterPath coche;
    coche.moveTo(26, 50);
    coche.lineTo(42, 68);
    coche.lineTo(72, 28);
    g.setPen(QPen(QColor(0, 150, 0), 11, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    g.setBrush(Qt::NoBrush);
    g.drawPath(coche);
    return p;
}

QPixmap faux()
{
    QPixmap p = disque(QColor(150, 20, 20), QColor(255, 228, 222));
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(220, 0, 0), 11, Qt::SolidLine, Qt::RoundCap));
    g.drawLine(QPointF(32, 32), QPointF(64, 64));
    g.drawLine(QPointF(64, 32), QPointF(32, 64));
    return p;
}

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
