#include "app/images.h"

#include <QPainter>
#include <QPainterPath>

namespace tav::images {

namespace {
QPixmap toile(int l, int h, const QColor& fond)
{
    QPixmap p(l, h);
    p.fill(fond);
    return p;
}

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
    for (int y = 32; y < 84; y += 10) {
        g.drawLine(16, y, 52, y);
        g.drawLine(64, y, 100, y);
    }
    return p;
}

QPixmap barre(int indice)
{
    static const QColor teintes[] = {
        {230, 80, 60},  {240, 150, 40}, {230, 200, 40}, {150, 200, 60}, {60, 170, 90},
        {40, 170, 160}, {50, 140, 210}, {70, 100, 220}, {120, 80, 210}, {170, 70, 190},
        {210, 70, 150}, {200, 110, 90}, {120, 150, 90}, {90, 130, 150}, {150, 120, 80},
        {110, 110, 110}};
    QPixmap p = toile(66, 74, Qt::white);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    QFont f(QStringLiteral("Liberation Sans"));
    f.setBold(true);
    if (indice >= 0 && indice <= 15) {
        g.setPen(QPen(Qt::black, 2));
        g.setBrush(teintes[indice]);
        g.drawRoundedRect(QRectF(4, 4, 58, 66), 10, 10);
        f.setPixelSize(28);
        g.setFont(f);
        g.setPen(Qt::white);
        g.drawText(QRectF(4, 4, 58, 66), Qt::AlignCenter, QString::number(indice + 1));
        return p;
    }
    g.setPen(QPen(Qt::black, 2));
    switch (indice) {
    case 16: // pupils: one head
        g.setBrush(QColor(250, 210, 160));
        g.drawEllipse(QRectF(20, 8, 26, 26));
        g.setBrush(QColor(60, 120, 200));
        g.drawRoundedRect(QRectF(12, 38, 42, 30), 8, 8);
        break;
    case 17: // groups: three heads
        g.setBrush(QColor(250, 210, 160));
        for (int i = 0; i < 3; ++i)
            g.drawEllipse(QRectF(4 + i * 20, 14 + (i == 1 ? -6 : 0), 18, 18));
        g.setBrush(QColor(90, 170, 90));
        g.drawRoundedRect(QRectF(4, 38, 58, 30), 8, 8);
        break;
    case 18: // dictation: a loudspeaker
        g.setBrush(QColor(80, 80, 80));
        g.drawRect(QRectF(10, 26, 14, 22));
        g.drawPolygon(QPolygonF({QPointF(24, 26), QPointF(40, 12), QPointF(40, 62), QPointF(24, 48)}));
        g.setBrush(Qt::NoBrush);
        g.drawArc(QRectF(36, 20, 20, 34), -60 * 16, 120 * 16);
        break;
    case 19: // preferences: a gear-like wheel
        g.setBrush(QColor(150, 150, 160));
        g.drawEllipse(QRectF(12, 16, 42, 42));
        g.setBrush(Qt::white);
        g.drawEllipse(QRectF(26, 30, 14, 14));
        break;
    case 20: // library: books
        for (int i = 0; i < 4; ++i) {
            g.setBrush(teintes[i * 3]);
            g.drawRect(QRectF(8 + i * 13, 14, 11, 50));
        }
        break;
    default: // results: a bar chart
        g.setBrush(QColor(60, 140, 210));
        g.drawRect(QRectF(8, 40, 12, 26));
        g.drawRect(QRectF(26, 24, 12, 42));
        g.drawRect(QRectF(44, 10, 12, 56));
        break;
    }
    return p;
}

} // namespace tav::images
