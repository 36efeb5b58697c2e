/*
 * Draws the four pictures of the flash-words window. Three are painted from scratch on a clear
 * square from toile(); the fourth borrows the hand of the hint popup and turns it over. Both
 * stopwatches come from chronometre(), and their callers then add the arrows or the padlock on
 * top, so the dial has to be painted first. Most positions are fractions of kCote, but pen widths
 * and small offsets are plain pixels and do not grow with it.
 */
#include "exercises_text/images_flash.h"

#include "exercises_text/images_exercices.h"

#include <QPainter>
#include <QPainterPath>
#include <QTransform>

namespace tav::images_flash {

namespace {

constexpr int kCote = 96;

QPixmap toile()
{
    QPixmap p(kCote, kCote);
    // A new QPixmap holds undefined pixels, so it is cleared before a painter opens on it.
    p.fill(Qt::transparent);
    return p;
}

// A stopwatch dial filling most of the picture, its hand at `angle`
// degrees clockwise from twelve o'clock.
void chronometre(QPainter& g, double angle)
{
    // With a side of 96 the centre is at y 53.8 and the radius is 34.6, so the dial runs from
    // about 19 to 88 and the button, 16 above it, starts at about 3.
    const QPointF centre(kCote * 0.5, kCote * 0.56);
    const double rayon = kCote * 0.36;
    // Crown and button on top.
    g.setPen(QPen(QColor(60, 60, 60), 2));
    g.setBrush(QColor(150, 150, 150));
    g.drawRect(QRectF(centre.x() - 6, centre.y() - rayon - 12, 12, 9));
    g.drawRect(QRectF(centre.x() - 9, centre.y() - rayon - 16, 18, 5));
    // Case and dial.
    g.setPen(QPen(QColor(40, 40, 40), 4));
    g.setBrush(Qt::white);
    g.drawEllipse(centre, rayon, rayon);
    // Twelve ticks.
    g.setPen(QPen(QColor(40, 40, 40), 2));
    for (int i = 0; i < 12; ++i) {
        // Saving and restoring on each turn keeps the moves from adding up: every tick starts
        // again from the picture's own axes.
        g.save();
        g.translate(centre);
        g.rotate(i * 30.0);
        // Ticks 0, 3, 6 and 9 are the long ones, 7 pixels against 3.
        g.drawLine(QPointF(0, -rayon + 3), QPointF(0, -rayon + (i % 3 == 0 ? 10 : 6)));
        g.restore();
    }
    // The hand.
    g.save();
    g.translate(centre);
    // The hand is drawn pointing up and the axes are turned under it; y grows downwards, so a
    // positive angle goes clockwise and 60 points at two o'clock.
    g.rotate(angle);
    g.setPen(QPen(QColor(200, 30, 30), 3, Qt::SolidLine, Qt::RoundCap));
    g.drawLine(QPointF(0, 4), QPointF(0, -rayon + 8));
    g.restore();
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(40, 40, 40));
    g.drawEllipse(centre, 3.5, 3.5);
}

} // namespace

QPixmap invitation()
{
    QPixmap p = toile();
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    // The eye, wide open.
    QPainterPath oeil;
    // A quadratic curve reaches only halfway to its control point: the lids pass at 0.45 and 0.79
    // of the side, which leaves room for the iris between 0.47 and 0.77.
    oeil.moveTo(kCote * 0.08, kCote * 0.62);
    oeil.quadTo(kCote * 0.5, kCote * 0.28, kCote * 0.92, kCote * 0.62);
    oeil.quadTo(kCote * 0.5, kCote * 0.96, kCote * 0.08, kCote * 0.62);
    g.setPen(QPen(QColor(30, 30, 30), 3));
    g.setBrush(Qt::white);
    g.drawPath(oeil);
    g.setBrush(QColor(40, 110, 200));
    g.drawEllipse(QPointF(kCote * 0.5, kCote * 0.62), kCote * 0.15, kCote * 0.15);
    g.setBrush(Qt::black);
    g.drawEllipse(QPointF(kCote * 0.5, kCote * 0.62), kCote * 0.06, kCote * 0.06);
    // The lightning bolt above it.
    QPolygonF eclair;
    // The lowest tip, at 0.4, stops just short of the upper lid.
    eclair << QPointF(kCote * 0.56, kCote * 0.02) << QPointF(kCote * 0.38, kCote * 0.24)
           << QPointF(kCote * 0.5, kCote * 0.24) << QPointF(kCote * 0.42, kCote * 0.4)
           << QPointF(kCote * 0.64, kCote * 0.17) << QPointF(kCote * 0.52, kCote * 0.17);
    g.setPen(QPen(QColor(160, 110, 0), 1.5));
    g.setBrush(QColor(255, 210, 0));
    g.drawPolygon(eclair);
    return p;
}

QPixmap attente()
{
    // The hint popup's upright hand, turned to point down at the boxes.
    QTransform t;
    t.rotate(180);
    // A half turn keeps the 96-pixel square at its size, so this picture matches the other three.
    return images_exo::main_debout(kCote, kCote).transformed(t);
}

QPixmap adaptatif()
{
    QPixmap p = toile();
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    chronometre(g, 60);
    // Two curved arrows around the dial: the time goes down and up.
    g.setPen(QPen(QColor(20, 120, 40), 3, Qt::SolidLine, Qt::RoundCap));
    g.setBrush(Qt::NoBrush);
    // This box has the same centre as the dial, 0.5 and 0.56 of the side, with wider radii, so the
    // arcs run round the case.
    const QRectF arc(kCote * 0.04, kCote * 0.12, kCote * 0.92, kCote * 0.88);
    // Angles are in sixteenths of a degree, anticlockwise from three o'clock: this arc covers 200
    // to 260 degrees, and the next one, from -20 to -80, is its mirror image.
    g.drawArc(arc, 200 * 16, 60 * 16);
    g.drawArc(arc, -20 * 16, -60 * 16);
    g.setBrush(QColor(20, 120, 40));
    g.setPen(Qt::NoPen);
    // The left head has its tip below its base and points down; the right one points up.
    g.drawPolygon(QPolygonF{QPointF(kCote * 0.02, kCote * 0.66), QPointF(kCote * 0.16, kCote * 0.66),
                            QPointF(kCote * 0.08, kCote * 0.78)});
    g.drawPolygon(QPolygonF{QPointF(kCote * 0.84, kCote * 0.66), QPointF(kCote * 0.98, kCote * 0.66),
                            QPointF(kCote * 0.92, kCote * 0.54)});
    return p;
}

QPixmap fixe()
{
    QPixmap p = toile();
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    chronometre(g, 0);
    // A padlock at the lower right.
    const QRectF corps(kCote * 0.62, kCote * 0.68, kCote * 0.3, kCote * 0.24);
    g.setPen(QPen(QColor(90, 70, 0), 3));
    g.setBrush(Qt::NoBrush);
    // The box is centred on the top edge of the body, so its upper half circle ends exactly there,
    // and the body painted next covers the ends.
    g.drawArc(QRectF(corps.left() + kCote * 0.05, corps.top() - kCote * 0.12, kCote * 0.2, kCote * 0.24), 0,
              180 * 16);
    g.setPen(QPen(QColor(90, 70, 0), 1.5));
    g.setBrush(QColor(220, 180, 30));
    g.drawRoundedRect(corps, 3, 3);
    g.setBrush(QColor(90, 70, 0));
    g.drawEllipse(corps.center(), 2.5, 2.5);
    return p;
}

} // namespace tav::images_flash
