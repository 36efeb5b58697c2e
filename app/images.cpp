/*
 * Draws small fixed-size pictures in code, so none depends on an image file. Each public function
 * takes a filled canvas from toile, paints on it with antialiasing in plain pixel coordinates, and
 * returns the pixmap by value. The two robot pictures share visage. Nothing is cached: a call
 * paints its picture anew, and since QPixmap needs a running QGuiApplication, none may be called
 * before it exists.
 */
#include "app/images.h"

#include <QPainter>
#include <QPainterPath>

namespace tav::images {

namespace {
// The fill is required: a new QPixmap holds undefined pixels, which would show wherever a scene
// paints nothing.
QPixmap toile(int l, int h, const QColor& fond)
{
    QPixmap p(l, h);
    p.fill(fond);
    return p;
}

// The antenna rises above r by about 0.14 of its height plus the ball's radius, so callers leave
// room there: with r at y 20 and 66 high, the ball's centre is near y 10.8. Returns with the
// painter's brush off.
void visage(QPainter& p, const QRectF& r, bool sourire)
{
    p.setPen(QPen(Qt::black, 3));
    p.setBrush(QColor(170, 190, 210));
    p.drawRoundedRect(r, 10, 10);
    p.setBrush(QColor(40, 120, 220));
    const double w = r.width(), h = r.height();
    p.drawEllipse(QRectF(r.left() + w * 0.2, r.top() + h * 0.25, w * 0.18, h * 0.18));
    p.drawEllipse(QRectF(r.left() + w * 0.62, r.top() + h * 0.25, w * 0.18, h * 0.18));
    p.setBrush(Qt::NoBrush);
    const QRectF bouche(r.left() + w * 0.25, r.top() + h * 0.45, w * 0.5, h * 0.3);
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock: 200 to 340
    // degrees is the lower curve.
    if (sourire)
        p.drawArc(bouche, 200 * 16, 140 * 16);
    else
        p.drawLine(bouche.bottomLeft() - QPointF(0, h * 0.1), bouche.bottomRight() - QPointF(0, h * 0.1));
    p.drawLine(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.top() - h * 0.12));
    p.drawEllipse(QPointF(r.center().x(), r.top() - h * 0.14), 4, 4);
}
} // namespace

QPixmap danger()
{
    QPixmap p = toile(96, 96, Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    QPainterPath t;
    t.moveTo(48, 6);
    t.lineTo(92, 88);
    t.lineTo(4, 88);
    t.closeSubpath();
    g.setPen(QPen(QColor(140, 0, 0), 4));
    g.setBrush(QColor(230, 30, 30));
    g.drawPath(t);
    g.setPen(QPen(Qt::white, 9, Qt::SolidLine, Qt::RoundCap));
    g.drawLine(48, 34, 48, 60);
    // With the round cap, a point becomes a dot as wide as the pen, 9 pixels.
    g.drawPoint(48, 75);
    return p;
}

QPixmap robot_smile()
{
    QPixmap p = toile(96, 96, Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    visage(g, QRectF(14, 20, 68, 66), true);
    return p;
}

QPixmap question()
{
    QPixmap p = toile(96, 96, Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(0, 90, 0), 4));
    g.setBrush(QColor(120, 200, 90));
    g.drawEllipse(QRectF(6, 6, 84, 84));
    QFont f(QStringLiteral("Liberation Sans"));
    // A size in pixels keeps the glyph inside the circle whatever the screen's resolution.
    f.setPixelSize(60);
    f.setBold(true);
    g.setFont(f);
    g.setPen(Qt::white);
    g.drawText(QRectF(6, 6, 84, 84), Qt::AlignCenter, QStringLiteral("?"));
    return p;
}

QPixmap saisie()
{
    QPixmap p = toile(96, 96, Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(Qt::black, 3));
    g.setBrush(Qt::white);
    g.drawRect(QRectF(10, 30, 76, 36));
    g.setPen(QPen(QColor(200, 60, 0), 6, Qt::SolidLine, Qt::RoundCap));
    g.drawLine(QPointF(60, 10), QPointF(30, 58));
    return p;
}

QPixmap au_revoir()
{
    QPixmap p = toile(96, 96, Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    visage(g, QRectF(10, 24, 60, 60), true);
    g.setPen(QPen(Qt::black, 3));
    // Set again because visage leaves no brush, and the hand would be hollow.
    g.setBrush(QColor(170, 190, 210));
    g.drawEllipse(QRectF(72, 8, 18, 22)); // a waving hand
    g.drawLine(QPointF(70, 60), QPointF(80, 30));
    return p;
}

QPixmap bouton_fin()
{
    QPixmap p = toile(64, 56, QColor(224, 224, 224));
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(0, 110, 0), 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    g.drawPolyline(QPolygonF({QPointF(16, 30), QPointF(28, 42), QPointF(48, 14)}));
    return p;
}

QPixmap a_propos()
{
    QPixmap p = toile(120, 110, Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(60, 40, 20), 3));
    g.setBrush(QColor(250, 240, 200));
    g.drawRect(QRectF(10, 20, 48, 70));
    g.drawRect(QRectF(58, 20, 48, 70));
    g.setPen(QPen(QColor(120, 120, 120), 2));
    // Six lines, y 32 to 82, inside pages that end at 90.
    for (int y = 32; y < 84; y += 10) {
        g.drawLine(16, y, 52, y);
        g.drawLine(64, y, 100, y);
    }
    return p;
}

} // namespace tav::images
