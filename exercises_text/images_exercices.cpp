/*
 * Paints the pictures of the exercises with QPainter: a child in doubt or struck by an idea, a
 * pointing hand, and right and wrong marks, each returned as a new pixmap on a transparent ground.
 * The child, the hand and the marks are placed by fractions of the size they are given, so their
 * shapes follow it. The child and hand helpers draw with a painter their caller has already
 * opened, while the badge helper opens the painter itself and leaves it active for the caller to
 * draw the mark and end it. No state is kept between calls.
 */
#include "exercises_text/images_exercices.h"

#include <QPainter>
#include <QPainterPath>
#include <QTransform>

namespace tav::images_exo {

namespace {

QPixmap toile(int l, int h)
{
    QPixmap p(l, h);
    // A new pixmap's content is undefined until it is filled.
    p.fill(Qt::transparent);
    return p;
}

// A child's head and shoulders filling the lower part of the picture.
void enfant(QPainter& g, const QRectF& r, bool content)
{
    const double w = r.width(), h = r.height();
    // Shoulders and shirt.
    g.setPen(QPen(QColor(30, 60, 120), 2));
    g.setBrush(QColor(70, 130, 220));
    // Runs to 1.08 of the height on purpose of shape: in a 130 pixel picture the shirt ends near
    // 139.6, so its lower rounded corners are cut off.
    g.drawRoundedRect(QRectF(r.left() + w * 0.18, r.top() + h * 0.78, w * 0.64, h * 0.3), 18, 18);
    // Face.
    const QRectF tete(r.left() + w * 0.28, r.top() + h * 0.32, w * 0.44, h * 0.48);
    g.setPen(QPen(QColor(120, 70, 30), 2));
    g.setBrush(QColor(250, 210, 170));
    g.drawEllipse(tete);
    // Hair.
    g.setBrush(QColor(120, 70, 30));
    // Angles are in sixteenths of a degree, counterclockwise from three o'clock: the chord goes
    // from 20 to 160 degrees and its straight edge forms the fringe.
    g.drawChord(tete.adjusted(-2, -4, 2, 0), 20 * 16, 140 * 16);
    // Eyes: turned up when in doubt.
    g.setBrush(Qt::black);
    g.setPen(Qt::NoPen);
    const double yeux = tete.top() + tete.height() * (content ? 0.5 : 0.44);
    g.drawEllipse(QPointF(tete.left() + tete.width() * 0.33, yeux), 3.5, 3.5);
    g.drawEllipse(QPointF(tete.left() + tete.width() * 0.67, yeux), 3.5, 3.5);
    // Mouth.
    g.setPen(QPen(QColor(150, 30, 30), 3, Qt::SolidLine, Qt::RoundCap));
    // The eyes' black brush would otherwise fill the wavy mouth, since drawPath fills open paths
    // too.
    g.setBrush(Qt::NoBrush);
    const QRectF bouche(tete.left() + tete.width() * 0.3, tete.top() + tete.height() * 0.58,
                        tete.width() * 0.4, tete.height() * 0.22);
    if (content) {
        // From 200 to 340 degrees is the lower part of the ellipse, hence a smile.
        g.drawArc(bouche, 200 * 16, 140 * 16);
    } else {
        QPainterPath vague;
        vague.moveTo(bouche.left(), bouche.center().y());
        vague.cubicTo(bouche.left() + bouche.width() * 0.33, bouche.top(),
                      bouche.left() + bouche.width() * 0.66, bouche.bottom(), bouche.right(),
                      bouche.center().y());
        g.drawPath(vague);
    }
}

// A round badge filling the square, light inside a darker ring; the painter
// is left on the picture with the ring's colour for the mark.
void badge(QPixmap& p, const QColor& fond, const QColor& trait, QPainter& g)
{
    const int cote = p.width();
    p.fill(Qt::transparent);
    g.begin(&p);
    g.setRenderHint(QPainter::Antialiasing);
    // The pen straddles the outline, so this inset keeps the ring whole: for a side of 28 the
    // ellipse spans 2 to 26 and the stroke 1 to 27.
    const double bord = cote / 14.0;
    g.setPen(QPen(trait, bord));
    g.setBrush(fond);
    g.drawEllipse(QRectF(bord, bord, cote - 2 * bord, cote - 2 * bord));
    g.setPen(QPen(trait, cote / 7.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    g.setBrush(Qt::NoBrush);
}

// A hand pointing up: the index finger, the fist and the cuff.
void main_vers_le_haut(QPainter& g, double l, double h)
{
    g.setPen(QPen(QColor(110, 60, 20), 2));
    g.setBrush(QColor(250, 205, 160));
    // Index finger.
    g.drawRoundedRect(QRectF(l * 0.38, h * 0.04, l * 0.24, h * 0.5), l * 0.12, l * 0.12);
    // Fist with the folded fingers.
    g.drawRoundedRect(QRectF(l * 0.16, h * 0.42, l * 0.68, h * 0.36), l * 0.18, l * 0.18);
    // Two folds, at 0.58 and 0.66 of the height, stopping short of the fist's right edge.
    for (int i = 1; i < 3; ++i)
        g.drawLine(QPointF(l * 0.2, h * (0.5 + 0.08 * i)), QPointF(l * 0.58, h * (0.5 + 0.08 * i)));
    // Thumb along the side.
    g.drawRoundedRect(QRectF(l * 0.08, h * 0.46, l * 0.2, h * 0.2), l * 0.1, l * 0.1);
    // Cuff.
    g.setBrush(Qt::white);
    g.drawRect(QRectF(l * 0.2, h * 0.78, l * 0.6, h * 0.18));
}

} // namespace

QPixmap figure_doute()
{
    QPixmap p = toile(140, 130);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    enfant(g, QRectF(0, 10, 140, 120), false);
    QFont f(QStringLiteral("Liberation Sans"));
    // A size in pixels keeps the sign within its fixed box whatever the screen's resolution.
    f.setPixelSize(40);
    f.setBold(true);
    g.setFont(f);
    g.setPen(QColor(200, 30, 30));
    g.drawText(QRectF(88, 0, 52, 50), Qt::AlignCenter, QStringLiteral("?"));
    return p;
}

QPixmap figure_idee()
{
    QPixmap p = toile(140, 130);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    enfant(g, QRectF(0, 10, 140, 120), true);
    // A lit bulb with its rays.
    g.setPen(QPen(QColor(160, 120, 0), 2));
    g.setBrush(QColor(255, 235, 60));
    g.drawEllipse(QRectF(100, 6, 26, 26));
    g.setBrush(QColor(150, 150, 150));
    g.drawRect(QRectF(107, 31, 12, 7));
    for (int i = 0; i < 5; ++i) {
        QTransform t;
        t.translate(113, 19);
        // Around the bulb's centre (113, 19) the rays point to -150, -110, -70, -30 and 10
        // degrees, where -90 is straight up; they start at 17, clear of the bulb's radius of 13.
        t.rotate(-150 + 40 * i);
        g.drawLine(t.map(QPointF(17, 0)), t.map(QPointF(23, 0)));
    }
    return p;
}

QPixmap main_debout(int largeur, int hauteur)
{
    QPixmap p = toile(largeur, hauteur);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    main_vers_le_haut(g, largeur, hauteur);
    return p;
}

QPixmap main_couchee()
{
    // The upright hand turned a quarter to the left.
    QTransform t;
    t.rotate(-90);
    // The result is sized to the turned picture, so width and height change places and no
    // translation is needed.
    return main_debout().transformed(t, Qt::SmoothTransformation);
}

QPixmap juste(int cote)
{
    // A zero, negative or tiny side still gives an 8 by 8 picture, larger than requested.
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
    // The two fractions add up to 1, which centres the cross.
    const double a = cote * 0.32, b = cote * 0.68;
    g.drawLine(QPointF(a, a), QPointF(b, b));
    g.drawLine(QPointF(a, b), QPointF(b, a));
    g.end();
    return p;
}

} // namespace tav::images_exo
