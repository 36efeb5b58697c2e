/*
 * Paints a robot head on a transparent pixmap, from back to front, since each shape covers those
 * drawn before it. The three flags choose the lamp, the gaze and the mouth; the rest is fixed.
 */
#include "pupils/images_retour.h"

#include <QPainter>
#include <QPainterPath>

namespace tav::images_retour {

QPixmap robot(bool sourire, bool lampeAllumee, bool deCote)
{
    QPixmap p(140, 130);
    // A new QPixmap has undefined content, so it is cleared before painting.
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);

    // Lamp on its stalk.
    g.setPen(QPen(Qt::black, 3));
    g.drawLine(QPointF(70, 36), QPointF(70, 20));
    if (lampeAllumee) {
        g.setPen(Qt::NoPen);
        g.setBrush(QColor(255, 240, 120, 150));
        g.drawEllipse(QPointF(70, 13), 13, 13);
        g.setBrush(QColor(255, 60, 30));
    } else {
        g.setBrush(QColor(90, 40, 40));
    }
    // The glow switched the pen off; the bulb needs its outline in both cases.
    g.setPen(QPen(Qt::black, 2));
    g.drawEllipse(QPointF(70, 13), 7, 7);

    // Head with its ears.
    g.setPen(QPen(Qt::black, 3));
    g.setBrush(QColor(170, 190, 210));
    g.drawRect(QRectF(14, 62, 10, 30));
    g.drawRect(QRectF(116, 62, 10, 30));
    const QRectF tete(24, 36, 92, 88);
    g.drawRoundedRect(tete, 12, 12);

    // Eyes: looking straight on a smiling head, turned up on a doubtful one.
    g.setBrush(Qt::white);
    const QRectF oeilG(38, 56, 24, 24), oeilD(78, 56, 24, 24);
    g.drawEllipse(oeilG);
    g.drawEllipse(oeilD);
    g.setBrush(QColor(40, 120, 220));
    g.setPen(Qt::NoPen);
    // The white has radius 12 and the iris 6, so a shift of 6 along one axis brings the iris just
    // to the rim.
    const QPointF regard(deCote ? 6 : 0, sourire ? 0 : -6);
    g.drawEllipse(oeilG.center() + regard, 6, 6);
    g.drawEllipse(oeilD.center() + regard, 6, 6);

    // Mouth.
    g.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::RoundCap));
    // Without this, `drawPath` would fill the wavy mouth with the blue of the eyes.
    g.setBrush(Qt::NoBrush);
    if (sourire) {
        // Qt counts arcs in sixteenths of a degree, counter-clockwise from three o'clock: 200 to
        // 340 degrees passes through the bottom, which makes a smile.
        g.drawArc(QRectF(44, 76, 52, 32), 200 * 16, 140 * 16);
    } else {
        QPainterPath vague;
        vague.moveTo(46, 102);
        vague.cubicTo(58, 92, 70, 112, 82, 102);
        vague.quadTo(88, 97, 94, 100);
        g.drawPath(vague);
    }
    return p;
}

} // namespace tav::images_retour
