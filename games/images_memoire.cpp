/*
 * Paints the memory games' pictures from vector shapes. icone() looks up a drawing function and
 * its colour in kFaces, while the four character pictures combine shared head and body pieces.
 * Both ways go through peindre(), which supplies a fresh pixmap and a painter scaled so that
 * drawings can think in a 100 x 100 square. Inside a drawing the order is the depth: what is
 * painted later hides what came before. Pen and brush stay as the last helper left them, so a new
 * shape must set whichever it does not want to inherit.
 */
#include "games/images_memoire.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <functional>
#include <iterator>
#include <cmath>

namespace tav::images_memoire {

namespace {

// The side of the finished picture in pixels. Drawings never use it, so it can change without
// touching their coordinates.
constexpr int kCote = 96;
const QColor kTrait(40, 40, 40);
const QColor kVert(40, 150, 50);
const QColor kBrun(120, 75, 30);
const QColor kJaune(250, 205, 30);

// Every picture is drawn in a 100 x 100 square of its own units.
QPixmap peindre(bool fondBlanc, const std::function<void(QPainter&)>& dessin)
{
    QPixmap p(kCote, kCote);
    // Faces get an opaque white card; the characters stay transparent so that whatever lies behind
    // shows through.
    p.fill(fondBlanc ? Qt::white : Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    // At 96 pixels the factor is 0.96: the centre (50, 50) lands on pixel (48, 48), and a pen 2
    // wide becomes 1.92.
    g.scale(kCote / 100.0, kCote / 100.0);
    // Called before peindre() returns, so callers may capture their locals by reference. The
    // painter is new each time and has no brush, which drawings with open curves count on.
    dessin(g);
    return p;
}

// Changes the pen alone; the brush keeps its colour. Round caps lengthen a line by half its width
// at both ends.
void plume(QPainter& g, const QColor& c, double largeur = 2)
{
    g.setPen(QPen(c, largeur, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

// The drawing's own colour, outlined a shade darker.
void teinte(QPainter& g, const QColor& c, int assombri = 150)
{
    // darker(150) divides the brightness by 1.5. Since pen and brush are both replaced, a special
    // pen has to be set after this call, not before.
    plume(g, c.darker(assombri));
    g.setBrush(c);
}

// ---- The faces of the picture game -----------------------------------------

void soleil(QPainter& g, const QColor& c)
{
    // Twelve rays run from radius 27 to 42. Counting half the pen, they start at 24.5 while the
    // disc and its outline end at 23, which leaves a thin gap.
    plume(g, c.darker(130), 5);
    for (int i = 0; i < 12; ++i) {
        // Steps of 30 degrees. As y grows downwards, i = 3 points down: from (50, 77) to (50, 92).
        const double a = i * M_PI / 6;
        g.drawLine(QPointF(50 + 27 * std::cos(a), 50 + 27 * std::sin(a)),
                   QPointF(50 + 42 * std::cos(a), 50 + 42 * std::sin(a)));
    }
    teinte(g, c, 130);
    g.drawEllipse(QPointF(50, 50), 22, 22);
}

void lune(QPainter& g, const QColor& c)
{
    // The crescent is one disc minus another that sits further right and higher. On the line y =
    // 50 the part left over runs from x = 14 to about 35.6, and the opening faces the upper right.
    QPainterPath disque;
    disque.addEllipse(QPointF(50, 50), 36, 36);
    QPainterPath ombre;
    ombre.addEllipse(QPointF(66, 40), 32, 32);
    teinte(g, c, 140);
    g.drawPath(disque.subtracted(ombre));
}

void etoile(QPainter& g, const QColor& c)
{
    QPolygonF e;
    for (int i = 0; i < 10; ++i) {
        // Even points are tips at radius 42, odd ones hollows at 17. Starting at -90 degrees puts
        // the first tip on top at (50, 12), and i = 5 gives the lowest hollow at (50, 71).
        const double r = i % 2 == 0 ? 42 : 17;
        const double a = -M_PI / 2 + i * M_PI / 5;
        // The centre is at y = 54 and not 50, because the two bottom tips only reach about y = 88:
        // the star then has 12 units free above and below.
        e << QPointF(50 + r * std::cos(a), 54 + r * std::sin(a));
    }
    teinte(g, c, 140);
    g.drawPolygon(e);
}

void coeur(QPainter& g, const QColor& c)
{
    QPainterPath h;
    // The outline leaves the bottom point, passes the dip at (50, 32) and comes back. The halves
    // mirror each other about x = 50 (10 and 90, 28 and 72), so a change on one side needs its
    // twin.
    h.moveTo(50, 86);
    h.cubicTo(10, 60, 8, 30, 28, 20);
    h.cubicTo(40, 14, 50, 24, 50, 32);
    h.cubicTo(50, 24, 60, 14, 72, 20);
    h.cubicTo(92, 30, 90, 60, 50, 86);
    teinte(g, c, 140);
    g.drawPath(h);
}

void maison(QPainter& g, const QColor& c)
{
    plume(g, kTrait);
    g.setBrush(QColor(240, 225, 190));
    g.drawRect(QRectF(22, 46, 56, 42));
    g.setBrush(c);
    // Only the roof takes the given colour. It overhangs the walls by 8 units on both sides, and
    // its base at 48 hides their top edge at 46.
    g.drawPolygon(QPolygonF{QPointF(14, 48), QPointF(50, 14), QPointF(86, 48)});
    g.setBrush(kBrun);
    g.drawRect(QRectF(44, 64, 14, 24));
    g.setBrush(QColor(150, 210, 250));
    g.drawRect(QRectF(28, 54, 11, 11));
    g.drawRect(QRectF(63, 54, 11, 11));
}

void arbre(QPainter& g, const QColor& c)
{
    plume(g, kTrait);
    g.setBrush(kBrun);
    g.drawRect(QRectF(43, 56, 14, 34));
    g.setBrush(c);
    // Drawn after the trunk: the crown reaches down to y = 68 and hides the trunk's top, which
    // starts at 56.
    g.drawEllipse(QPointF(50, 40), 32, 28);
}

void fleur(QPainter& g, const QColor& c)
{
    plume(g, kVert, 4);
    g.drawLine(QPointF(50, 50), QPointF(50, 94));
    teinte(g, c, 140);
    for (int i = 0; i < 5; ++i) {
        // Five petals 72 degrees apart, the first straight up at (50, 22). Neighbouring centres
        // are about 21 units apart, less than two radii of 12, so the petals overlap without gaps.
        const double a = -M_PI / 2 + i * 2 * M_PI / 5;
        g.drawEllipse(QPointF(50 + 18 * std::cos(a), 40 + 18 * std::sin(a)), 12, 12);
    }
    g.setBrush(kJaune);
    // Petals stop 6 units short of the centre; this disc of radius 10 covers the hole and the top
    // of the stem.
    g.drawEllipse(QPointF(50, 40), 10, 10);
}

void pomme(QPainter& g, const QColor& c)
{
    teinte(g, c);
    g.drawEllipse(QPointF(50, 58), 32, 30);
    plume(g, kBrun, 4);
    // The stalk starts at y = 30, just inside the fruit whose top is at 28, so the two stay
    // joined.
    g.drawLine(QPointF(50, 30), QPointF(54, 14));
    plume(g, kVert.darker(130));
    g.setBrush(kVert);
    g.drawEllipse(QRectF(56, 14, 20, 10));
}

void poisson(QPainter& g, const QColor& c)
{
    teinte(g, c);
    // The tail's point at x = 70 lies inside the body, which reaches x = 78 and is painted next to
    // hide the join.
    g.drawPolygon(QPolygonF{QPointF(70, 50), QPointF(94, 30), QPointF(94, 70)});
    g.drawEllipse(QPointF(44, 50), 34, 22);
    g.setBrush(Qt::white);
    g.drawEllipse(QPointF(26, 44), 6, 6);
    g.setBrush(Qt::black);
    // The pupil sits one unit left of the white's centre, so the fish looks the way it swims.
    g.drawEllipse(QPointF(25, 44), 2.5, 2.5);
}

void voiture(QPainter& g, const QColor& c)
{
    plume(g, kTrait);
    g.setBrush(c);
    g.drawRoundedRect(QRectF(8, 48, 84, 24), 6, 6);
    g.drawPolygon(QPolygonF{QPointF(26, 48), QPointF(36, 30), QPointF(66, 30), QPointF(76, 48)});
    g.setBrush(QColor(190, 230, 250));
    // The two panes stop at x = 49 and start again at 53, leaving a pillar of the car's colour
    // between them.
    g.drawPolygon(QPolygonF{QPointF(33, 47), QPointF(40, 35), QPointF(49, 35), QPointF(49, 47)});
    g.drawPolygon(QPolygonF{QPointF(53, 47), QPointF(53, 35), QPointF(63, 35), QPointF(70, 47)});
    g.setBrush(QColor(30, 30, 30));
    // Wheels come last, so they cover the lower edge of the body at y = 72.
    g.drawEllipse(QPointF(28, 74), 10, 10);
    g.drawEllipse(QPointF(72, 74), 10, 10);
}

void bateau(QPainter& g, const QColor& c)
{
    plume(g, QColor(30, 90, 200), 3);
    g.drawLine(QPointF(4, 90), QPointF(96, 90));
    plume(g, kTrait);
    g.setBrush(c);
    g.drawPolygon(QPolygonF{QPointF(10, 66), QPointF(90, 66), QPointF(76, 84), QPointF(24, 84)});
    g.drawLine(QPointF(50, 66), QPointF(50, 10));
    g.setBrush(Qt::white);
    // The sails start 3 units to either side of the mast at x = 50, so the mast remains visible
    // between them.
    g.drawPolygon(QPolygonF{QPointF(53, 12), QPointF(53, 60), QPointF(84, 60)});
    g.drawPolygon(QPolygonF{QPointF(47, 20), QPointF(47, 60), QPointF(22, 60)});
}

void parapluie(QPainter& g, const QColor& c)
{
    plume(g, kTrait, 3);
    g.setBrush(Qt::NoBrush);
    g.drawLine(QPointF(50, 46), QPointF(50, 82));
    // From 180 degrees, a half turn anticlockwise passes through the bottom: the hook starts on
    // the left, under the shaft, and opens upwards.
    g.drawArc(QRectF(50, 76, 14, 14), 180 * 16, 180 * 16);
    teinte(g, c);
    QPainterPath toile;
    toile.moveTo(8, 48);
    // arcTo() takes whole degrees, unlike drawArc() with its sixteenths. The sweep of -180 goes
    // over the top from (8, 48), exactly where moveTo() stands, to (92, 48); a different start
    // point would add a stray line.
    toile.arcTo(QRectF(8, 12, 84, 72), 180, -180);
    toile.closeSubpath();
    g.drawPath(toile);
}

void cle(QPainter& g, const QColor& c)
{
    plume(g, c.darker(150), 9);
    g.setBrush(Qt::NoBrush);
    g.drawEllipse(QPointF(28, 50), 16, 16);
    g.drawLine(QPointF(44, 50), QPointF(90, 50));
    g.drawLine(QPointF(78, 50), QPointF(78, 66));
    g.drawLine(QPointF(88, 50), QPointF(88, 62));
    // The ring and shaft are stroked again, 5 wide over 9, which leaves a dark border of 2 units
    // on both sides. The teeth keep the single dark stroke.
    plume(g, c, 5);
    g.drawEllipse(QPointF(28, 50), 16, 16);
    g.drawLine(QPointF(44, 50), QPointF(90, 50));
}

void cloche(QPainter& g, const QColor& c)
{
    QPainterPath b;
    // The profile is symmetrical about x = 50: 16 pairs with 84, 28 with 72 and 24 with 76.
    b.moveTo(16, 76);
    b.cubicTo(28, 70, 24, 22, 50, 18);
    b.cubicTo(76, 22, 72, 70, 84, 76);
    b.closeSubpath();
    teinte(g, c);
    // The clapper goes in before the bell, so the rim at y = 76 lies over its top.
    g.drawEllipse(QPointF(50, 84), 8, 8);
    g.drawPath(b);
    g.drawEllipse(QPointF(50, 14), 5, 5);
}

void tasse(QPainter& g, const QColor& c)
{
    plume(g, QColor(150, 150, 150), 2);
    // Three wisps 12 units apart, at x = 32, 44 and 56. No brush has been set yet, so the curves
    // stay lines.
    for (int i = 0; i < 3; ++i) {
        QPainterPath vapeur;
        vapeur.moveTo(32 + 12 * i, 34);
        vapeur.cubicTo(26 + 12 * i, 26, 38 + 12 * i, 20, 32 + 12 * i, 10);
        g.drawPath(vapeur);
    }
    plume(g, c.darker(150), 6);
    g.setBrush(Qt::NoBrush);
    // A full ring for the handle: the mug painted next covers it up to x = 74, and only the loop
    // on the right remains.
    g.drawEllipse(QPointF(76, 58), 11, 11);
    teinte(g, c);
    g.drawRoundedRect(QRectF(18, 38, 56, 48), 10, 10);
}

void ballon(QPainter& g, const QColor& c)
{
    plume(g, kTrait, 1.5);
    QPainterPath fil;
    fil.moveTo(50, 70);
    fil.cubicTo(40, 80, 60, 86, 48, 98);
    g.setBrush(Qt::NoBrush);
    g.drawPath(fil);
    teinte(g, c);
    g.drawEllipse(QPointF(50, 38), 26, 32);
    // The knot's tip at y = 68 overlaps the balloon, which ends at 70, so no gap shows between
    // them.
    g.drawPolygon(QPolygonF{QPointF(46, 74), QPointF(54, 74), QPointF(50, 68)});
    // Without this the highlight would be ringed by the dark outline pen that teinte() left.
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(255, 255, 255, 150));
    g.drawEllipse(QPointF(40, 26), 6, 9);
}

void cerf_volant(QPainter& g, const QColor& c)
{
    plume(g, kTrait, 1.5);
    QPainterPath queue;
    queue.moveTo(50, 74);
    queue.cubicTo(30, 84, 70, 88, 44, 98);
    // The tail is an open curve, and a path is filled as if closed. It stays a line because the
    // painter still has no brush, so it must be drawn before teinte().
    g.drawPath(queue);
    teinte(g, c);
    g.drawPolygon(QPolygonF{QPointF(50, 4), QPointF(80, 34), QPointF(50, 74), QPointF(20, 34)});
    plume(g, c.darker(150), 1.5);
    // The two spars follow the diagonals of the sail and must come after it to be seen.
    g.drawLine(QPointF(50, 4), QPointF(50, 74));
    g.drawLine(QPointF(20, 34), QPointF(80, 34));
}

void champignon(QPainter& g, const QColor& c)
{
    plume(g, kTrait);
    g.setBrush(QColor(245, 235, 210));
    g.drawRoundedRect(QRectF(38, 48, 24, 40), 8, 8);
    g.setBrush(c);
    QPainterPath chapeau;
    // The start is the leftmost point of the arc's box, whose middle is y = 12 + 42 = 54. The arc
    // passes over the top and the closing line makes the flat underside, which hides the top of
    // the foot.
    chapeau.moveTo(10, 54);
    chapeau.arcTo(QRectF(10, 12, 80, 84), 180, -180);
    chapeau.closeSubpath();
    g.drawPath(chapeau);
    g.setPen(Qt::NoPen);
    g.setBrush(Qt::white);
    g.drawEllipse(QPointF(32, 36), 6, 6);
    g.drawEllipse(QPointF(56, 26), 7, 7);
    g.drawEllipse(QPointF(72, 44), 5, 5);
}

void nuage(QPainter& g, const QColor& c)
{
    plume(g, QColor(30, 110, 220), 4);
    for (int i = 0; i < 4; ++i)
        g.drawLine(QPointF(26 + 16 * i, 70), QPointF(22 + 16 * i, 86));
    // The cloud is four shapes in one colour; with an outline their borders would show inside it.
    // The rectangle fills the hollow below and ends at y = 64, level with the two lower puffs.
    g.setPen(Qt::NoPen);
    g.setBrush(c);
    g.drawEllipse(QPointF(32, 48), 20, 16);
    g.drawEllipse(QPointF(54, 38), 24, 22);
    g.drawEllipse(QPointF(72, 50), 18, 14);
    g.drawRect(QRectF(32, 48, 40, 16));
}

void papillon(QPainter& g, const QColor& c)
{
    teinte(g, c);
    g.drawEllipse(QPointF(30, 36), 22, 18);
    g.drawEllipse(QPointF(70, 36), 22, 18);
    g.drawEllipse(QPointF(34, 66), 15, 14);
    g.drawEllipse(QPointF(66, 66), 15, 14);
    // The wings of the two sides overlap around the middle, from x = 48 to 52; the body, 46 to 54,
    // is painted over that seam.
    plume(g, kTrait, 2);
    g.setBrush(kTrait);
    g.drawRoundedRect(QRectF(46, 26, 8, 52), 4, 4);
    g.drawLine(QPointF(48, 27), QPointF(40, 12));
    g.drawLine(QPointF(52, 27), QPointF(60, 12));
}

void chat(QPainter& g, const QColor& c)
{
    teinte(g, c, 160);
    // Both lower corners of each ear lie inside the head's ellipse, so the head painted next hides
    // the ears' base and leaves the points.
    g.drawPolygon(QPolygonF{QPointF(18, 40), QPointF(22, 8), QPointF(44, 28)});
    g.drawPolygon(QPolygonF{QPointF(82, 40), QPointF(78, 8), QPointF(56, 28)});
    g.drawEllipse(QPointF(50, 54), 36, 32);
    g.setBrush(QColor(60, 170, 60));
    g.drawEllipse(QPointF(36, 48), 6, 8);
    g.drawEllipse(QPointF(64, 48), 6, 8);
    g.setBrush(QColor(240, 120, 140));
    g.drawPolygon(QPolygonF{QPointF(45, 60), QPointF(55, 60), QPointF(50, 66)});
    plume(g, kTrait, 1.5);
    // The sign mirrors the whiskers about x = 50: the first one runs from (40, 64) to (14, 58) for
    // -1 and from (60, 64) to (86, 58) for 1.
    for (int s : {-1, 1}) {
        g.drawLine(QPointF(50 + 10 * s, 64), QPointF(50 + 36 * s, 58));
        g.drawLine(QPointF(50 + 10 * s, 66), QPointF(50 + 36 * s, 70));
    }
}

void horloge(QPainter& g, const QColor& c)
{
    // The given colour appears in the rim alone, darkened; the dial itself stays white.
    plume(g, c.darker(140), 8);
    g.setBrush(Qt::white);
    g.drawEllipse(QPointF(50, 50), 38, 38);
    plume(g, kTrait, 3);
    for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6;
        g.drawLine(QPointF(50 + 28 * std::cos(a), 50 + 28 * std::sin(a)),
                   QPointF(50 + 32 * std::cos(a), 50 + 32 * std::sin(a)));
    }
    plume(g, kTrait, 5);
    // The hand of length 22 points straight up and the shorter one, about 18, down to the right:
    // the clock shows roughly four.
    g.drawLine(QPointF(50, 50), QPointF(50, 28));
    g.drawLine(QPointF(50, 50), QPointF(66, 58));
}

void balle(QPainter& g, const QColor& c)
{
    teinte(g, c);
    g.drawEllipse(QPointF(50, 50), 38, 38);
    plume(g, Qt::white, 6);
    g.setBrush(Qt::NoBrush);
    // Each seam is part of an ellipse lying mostly outside the ball. This one spans -60 to 60
    // degrees and bulges right, the next spans 120 to 240 and bulges left; they touch at (50, 50).
    g.drawArc(QRectF(-6, 12, 56, 76), -60 * 16, 120 * 16);
    g.drawArc(QRectF(50, 12, 56, 76), 120 * 16, 120 * 16);
}

void feuille(QPainter& g, const QColor& c)
{
    QPainterPath f;
    f.moveTo(14, 86);
    // Two curves make the leaf, one out to the tip at (88, 10) and one back to the stem at (14,
    // 86); the vein then starts from that same stem point.
    f.cubicTo(10, 40, 40, 12, 88, 10);
    f.cubicTo(88, 60, 60, 90, 14, 86);
    teinte(g, c, 160);
    g.drawPath(f);
    plume(g, c.darker(160), 2.5);
    g.drawLine(QPointF(14, 86), QPointF(70, 30));
}

void fusee(QPainter& g, const QColor& c)
{
    plume(g, kTrait);
    g.setBrush(QColor(250, 140, 30));
    g.drawPolygon(QPolygonF{QPointF(40, 80), QPointF(60, 80), QPointF(50, 98)});
    g.setBrush(c);
    // The fins alone take the given colour. Their inner edges at x = 36 and 64 are hidden by the
    // hull, which is slightly wider there and painted after them.
    g.drawPolygon(QPolygonF{QPointF(36, 62), QPointF(20, 84), QPointF(36, 78)});
    g.drawPolygon(QPolygonF{QPointF(64, 62), QPointF(80, 84), QPointF(64, 78)});
    QPainterPath corps;
    corps.moveTo(50, 4);
    corps.cubicTo(70, 20, 66, 60, 64, 80);
    corps.lineTo(36, 80);
    corps.cubicTo(34, 60, 30, 20, 50, 4);
    g.setBrush(QColor(230, 230, 235));
    g.drawPath(corps);
    g.setBrush(QColor(150, 210, 250));
    g.drawEllipse(QPointF(50, 40), 8, 8);
}

void oiseau(QPainter& g, const QColor& c)
{
    teinte(g, c, 160);
    g.drawPolygon(QPolygonF{QPointF(20, 52), QPointF(2, 38), QPointF(4, 62)});
    g.drawEllipse(QPointF(42, 58), 28, 20);
    g.drawEllipse(QPointF(70, 38), 15, 15);
    g.setBrush(QColor(250, 160, 20));
    g.drawPolygon(QPolygonF{QPointF(84, 34), QPointF(98, 40), QPointF(84, 44)});
    // The wing lies wholly on the body, so it needs a darker shade than the given colour to stand
    // out.
    g.setBrush(c.darker(130));
    QPainterPath aile;
    aile.moveTo(24, 54);
    aile.cubicTo(34, 36, 52, 40, 58, 56);
    aile.cubicTo(46, 64, 34, 64, 24, 54);
    g.drawPath(aile);
    g.setBrush(Qt::black);
    g.drawEllipse(QPointF(74, 35), 2.5, 2.5);
    plume(g, QColor(250, 160, 20), 3);
    // The legs start at y = 78, the lowest level of the body's ellipse.
    g.drawLine(QPointF(38, 78), QPointF(36, 94));
    g.drawLine(QPointF(50, 78), QPointF(52, 94));
}

void bonhomme_neige(QPainter& g, const QColor& c)
{
    plume(g, kTrait);
    g.setBrush(Qt::white);
    g.drawEllipse(QPointF(50, 72), 24, 22);
    g.drawEllipse(QPointF(50, 36), 16, 15);
    // Only the hat takes the given colour; the snow stays white and is visible on the white card
    // through its dark outline.
    g.setBrush(c);
    g.drawRect(QRectF(36, 6, 28, 14));
    g.drawRect(QRectF(30, 19, 40, 5));
    g.setBrush(QColor(250, 130, 20));
    g.drawPolygon(QPolygonF{QPointF(50, 36), QPointF(68, 40), QPointF(50, 42)});
    g.setBrush(kTrait);
    g.drawEllipse(QPointF(44, 32), 2, 2);
    g.drawEllipse(QPointF(56, 32), 2, 2);
    for (double y : {62.0, 72.0, 82.0})
        g.drawEllipse(QPointF(50, y), 2.5, 2.5);
    plume(g, kBrun, 3);
    // The arms start at x = 28 and 72, just about on the edge of the lower ball at that height.
    g.drawLine(QPointF(28, 64), QPointF(8, 50));
    g.drawLine(QPointF(72, 64), QPointF(92, 50));
}

void poire(QPainter& g, const QColor& c)
{
    QPainterPath p;
    // The outline runs down the right side and up the left as a mirror image about x = 50: 62 with
    // 38, 70 with 30, 86 with 14. Both sides must change together.
    p.moveTo(50, 18);
    p.cubicTo(62, 18, 62, 40, 70, 52);
    p.cubicTo(86, 72, 76, 96, 50, 96);
    p.cubicTo(24, 96, 14, 72, 30, 52);
    p.cubicTo(38, 40, 38, 18, 50, 18);
    teinte(g, c);
    g.drawPath(p);
    plume(g, kBrun, 4);
    g.drawLine(QPointF(50, 18), QPointF(46, 4));
}

void banane(QPainter& g, const QColor& c)
{
    QPainterPath b;
    b.moveTo(14, 30);
    b.cubicTo(20, 80, 70, 90, 92, 58);
    b.cubicTo(70, 74, 34, 70, 24, 26);
    // The closing line from (24, 26) to (14, 30) forms the blunt end, and the brown stalk starts
    // from its middle.
    b.closeSubpath();
    teinte(g, c, 160);
    g.drawPath(b);
    plume(g, kBrun, 5);
    g.drawLine(QPointF(18, 28), QPointF(16, 18));
}

void carotte(QPainter& g, const QColor& c)
{
    plume(g, kVert.darker(130), 4);
    g.drawLine(QPointF(68, 28), QPointF(70, 6));
    g.drawLine(QPointF(70, 30), QPointF(88, 12));
    g.drawLine(QPointF(72, 32), QPointF(94, 30));
    teinte(g, c);
    g.drawPolygon(QPolygonF{QPointF(56, 26), QPointF(76, 44), QPointF(10, 94)});
    // Only the root takes the given colour; its grooves use the same shade as the outline teinte()
    // gives it by default.
    plume(g, c.darker(150), 2);
    g.drawLine(QPointF(50, 46), QPointF(56, 52));
    g.drawLine(QPointF(38, 62), QPointF(44, 68));
}

void chapeau(QPainter& g, const QColor& c)
{
    plume(g, kTrait);
    g.setBrush(c);
    g.drawRoundedRect(QRectF(28, 14, 44, 56), 4, 4);
    // The brim is painted after the crown and hides its bottom edge at y = 70; the red ribbon then
    // goes over both.
    g.drawEllipse(QRectF(6, 64, 88, 20));
    g.setBrush(QColor(220, 40, 40));
    g.drawRect(QRectF(28, 56, 44, 10));
}

void botte(QPainter& g, const QColor& c)
{
    QPainterPath b;
    b.moveTo(30, 8);
    b.lineTo(62, 8);
    b.lineTo(62, 62);
    b.cubicTo(84, 64, 94, 72, 94, 86);
    b.lineTo(94, 92);
    b.lineTo(24, 92);
    b.lineTo(30, 8);
    teinte(g, c, 160);
    g.drawPath(b);
    // The sole covers the last 8 units of the boot, y = 84 to 92, over its full width. The cuff is
    // 2 units wider than the leg on both sides, so it looks folded over.
    g.setBrush(c.darker(140));
    g.drawRect(QRectF(24, 84, 70, 8));
    g.drawRect(QRectF(28, 8, 36, 10));
}

void lunettes(QPainter& g, const QColor& c)
{
    plume(g, c.darker(140), 6);
    g.setBrush(QColor(200, 230, 250));
    g.drawEllipse(QPointF(28, 56), 18, 16);
    g.drawEllipse(QPointF(72, 56), 18, 16);
    g.setBrush(Qt::NoBrush);
    // From 20 to 160 degrees the arc passes over the top, so the bridge is arched; the mouths in
    // these pictures start at 200 and curve the other way.
    g.drawArc(QRectF(40, 44, 20, 16), 20 * 16, 140 * 16);
    g.drawLine(QPointF(10, 52), QPointF(4, 30));
    g.drawLine(QPointF(90, 52), QPointF(96, 30));
}

void ancre(QPainter& g, const QColor& c)
{
    plume(g, c.darker(130), 8);
    g.setBrush(Qt::NoBrush);
    g.drawEllipse(QPointF(50, 14), 8, 8);
    g.drawLine(QPointF(50, 22), QPointF(50, 88));
    g.drawLine(QPointF(30, 36), QPointF(70, 36));
    // From 190 to 350 degrees, through the bottom: the curved arms stop a little below the level
    // of the box's middle on both sides.
    g.drawArc(QRectF(16, 44, 68, 46), 190 * 16, 160 * 16);
    g.setBrush(c.darker(130));
    // A thin pen in the brush's own colour keeps the flukes pointed while they blend with the
    // thick strokes. Their corners mirror about x = 50.
    plume(g, c.darker(130), 2);
    g.drawPolygon(QPolygonF{QPointF(8, 58), QPointF(22, 60), QPointF(12, 70)});
    g.drawPolygon(QPolygonF{QPointF(92, 58), QPointF(78, 60), QPointF(88, 70)});
}

void livre(QPainter& g, const QColor& c)
{
    plume(g, kTrait);
    g.setBrush(c);
    g.drawPolygon(QPolygonF{QPointF(4, 30), QPointF(50, 40), QPointF(96, 30), QPointF(96, 82), QPointF(50, 92),
                            QPointF(4, 82)});
    g.setBrush(Qt::white);
    // The pages sit 8 units higher than the cover and 6 units further in, so the cover shows as a
    // border at the sides and below.
    g.drawPolygon(QPolygonF{QPointF(10, 22), QPointF(50, 32), QPointF(50, 84), QPointF(10, 74)});
    g.drawPolygon(QPolygonF{QPointF(90, 22), QPointF(50, 32), QPointF(50, 84), QPointF(90, 74)});
    plume(g, QColor(150, 150, 150), 2);
    for (int i = 0; i < 4; ++i) {
        // The lines of print fall towards the fold, like the edges of the pages. The last pair, i
        // = 3, starts at y = 66 on the outside and ends at 72 near the fold.
        g.drawLine(QPointF(16, 36 + 10 * i), QPointF(44, 42 + 10 * i));
        g.drawLine(QPointF(56, 42 + 10 * i), QPointF(84, 36 + 10 * i));
    }
}

void crayon(QPainter& g, const QColor& c)
{
    g.save();
    // The pencil is described lying flat around the origin. Moving to the centre before rotating
    // makes it turn about the middle of the picture; the tip at (-50, 0) ends near (14.6, 85.4),
    // at the bottom left.
    g.translate(50, 50);
    g.rotate(-45);
    plume(g, kTrait);
    g.setBrush(c);
    g.drawRect(QRectF(-30, -10, 56, 20));
    g.setBrush(QColor(240, 140, 160));
    g.drawRoundedRect(QRectF(26, -10, 14, 20), 3, 3);
    g.setBrush(QColor(245, 220, 180));
    g.drawPolygon(QPolygonF{QPointF(-30, -10), QPointF(-50, 0), QPointF(-30, 10)});
    g.setBrush(kTrait);
    g.drawPolygon(QPolygonF{QPointF(-43, -3.5), QPointF(-50, 0), QPointF(-43, 3.5)});
    g.restore();
}

void ampoule(QPainter& g, const QColor& c)
{
    teinte(g, c);
    QPainterPath verre;
    verre.moveTo(38, 64);
    verre.cubicTo(20, 50, 20, 8, 50, 8);
    verre.cubicTo(80, 8, 80, 50, 62, 64);
    verre.closeSubpath();
    g.drawPath(verre);
    plume(g, kTrait);
    g.setBrush(QColor(160, 160, 170));
    g.drawRect(QRectF(38, 64, 24, 18));
    g.drawRoundedRect(QRectF(42, 82, 16, 8), 3, 3);
    plume(g, kTrait, 1.5);
    g.drawLine(QPointF(38, 70), QPointF(62, 70));
    g.drawLine(QPointF(38, 76), QPointF(62, 76));
    plume(g, c.darker(170), 2);
    // A polyline never uses the brush; drawPolygon() would close the filament and fill it with the
    // grey of the base.
    g.drawPolyline(QPolygonF{QPointF(44, 62), QPointF(44, 40), QPointF(50, 46), QPointF(56, 40), QPointF(56, 62)});
}

void couronne(QPainter& g, const QColor& c)
{
    teinte(g, c);
    // The points run from the lower left over three peaks to the lower right. The middle peak at y
    // = 18 stands above the side ones at 26.
    g.drawPolygon(QPolygonF{QPointF(10, 80), QPointF(6, 26), QPointF(30, 52), QPointF(50, 18), QPointF(70, 52),
                            QPointF(94, 26), QPointF(90, 80)});
    g.setBrush(QColor(220, 40, 60));
    g.drawEllipse(QPointF(50, 66), 6, 6);
    g.setBrush(QColor(40, 120, 220));
    g.drawEllipse(QPointF(28, 68), 5, 5);
    g.drawEllipse(QPointF(72, 68), 5, 5);
}

void escargot(QPainter& g, const QColor& c)
{
    plume(g, kTrait);
    g.setBrush(QColor(200, 220, 120));
    QPainterPath corps;
    corps.moveTo(6, 84);
    corps.lineTo(80, 84);
    corps.cubicTo(88, 84, 90, 70, 84, 60);
    corps.lineTo(80, 40);
    corps.lineTo(74, 40);
    corps.lineTo(70, 74);
    corps.lineTo(6, 78);
    corps.closeSubpath();
    g.drawPath(corps);
    g.drawLine(QPointF(78, 42), QPointF(72, 26));
    g.drawLine(QPointF(80, 42), QPointF(90, 28));
    g.setBrush(c);
    // The shell is painted over the body, whose straight back it hides.
    g.drawEllipse(QPointF(40, 54), 28, 26);
    g.setBrush(Qt::NoBrush);
    QPainterPath spirale;
    // The spiral is made of 40 short segments. The radius grows from 2 to 24 while the angle
    // reaches 16.8 radians, about two and two thirds turns, so it stays inside the shell's radii
    // of 28 and 26.
    for (int i = 0; i <= 40; ++i) {
        const double a = i * 0.42;
        const double r = 2 + i * 0.55;
        const QPointF p(40 + r * std::cos(a), 54 + r * std::sin(a));
        if (i == 0)
            spirale.moveTo(p);
        else
            spirale.lineTo(p);
    }
    plume(g, c.darker(170), 3);
    g.drawPath(spirale);
}

void locomotive(QPainter& g, const QColor& c)
{
    plume(g, kTrait);
    g.setBrush(c);
    g.drawRect(QRectF(8, 28, 34, 44));
    g.drawRect(QRectF(42, 46, 46, 26));
    g.drawRect(QRectF(66, 24, 12, 22));
    g.setBrush(QColor(190, 230, 250));
    g.drawRect(QRectF(15, 36, 20, 16));
    g.setBrush(kTrait);
    g.drawRect(QRectF(4, 22, 42, 7));
    g.drawPolygon(QPolygonF{QPointF(88, 62), QPointF(98, 74), QPointF(88, 74)});
    g.setBrush(QColor(60, 60, 60));
    // Wheels are centred at y = 78, below the body's edge at 72, and painted after it so that they
    // stay whole.
    for (double x : {22.0, 52.0, 76.0})
        g.drawEllipse(QPointF(x, 78), 10, 10);
    // The puffs of smoke have no outline, unlike the solid parts.
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(200, 200, 210));
    g.drawEllipse(QPointF(74, 14), 8, 6);
    g.drawEllipse(QPointF(86, 8), 6, 5);
}

void avion(QPainter& g, const QColor& c)
{
    teinte(g, c, 160);
    g.drawPolygon(QPolygonF{QPointF(44, 46), QPointF(24, 92), QPointF(38, 92), QPointF(66, 50)});
    g.drawPolygon(QPolygonF{QPointF(44, 40), QPointF(24, 6), QPointF(38, 6), QPointF(66, 38)});
    g.drawPolygon(QPolygonF{QPointF(10, 44), QPointF(4, 26), QPointF(12, 26), QPointF(22, 42)});
    // The pale fuselage comes after the wings and tail: it spans y = 38 to 52 and covers the roots
    // of the wings on both sides.
    g.setBrush(QColor(235, 235, 240));
    g.drawRoundedRect(QRectF(4, 38, 92, 14), 7, 7);
    g.setBrush(QColor(120, 190, 240));
    for (double x : {60.0, 70.0, 80.0})
        g.drawEllipse(QPointF(x, 44), 2.5, 2.5);
}

void velo(QPainter& g, const QColor& c)
{
    plume(g, kTrait, 4);
    g.setBrush(Qt::NoBrush);
    g.drawEllipse(QPointF(22, 68), 18, 18);
    g.drawEllipse(QPointF(78, 68), 18, 18);
    plume(g, c.darker(120), 5);
    // The frame returns to its first point to close the shape. Its rear corner (22, 68) is the
    // centre of the rear wheel, so moving a wheel means moving the frame too.
    g.drawPolyline(QPolygonF{QPointF(22, 68), QPointF(42, 40), QPointF(72, 40), QPointF(50, 68), QPointF(22, 68)});
    g.drawLine(QPointF(42, 40), QPointF(50, 68));
    g.drawLine(QPointF(72, 40), QPointF(78, 68));
    g.drawLine(QPointF(70, 32), QPointF(72, 40));
    plume(g, kTrait, 5);
    g.drawLine(QPointF(64, 30), QPointF(76, 30));
    g.drawLine(QPointF(34, 32), QPointF(48, 32));
}

void glace(QPainter& g, const QColor& c)
{
    plume(g, kTrait);
    g.setBrush(QColor(220, 170, 100));
    g.drawPolygon(QPolygonF{QPointF(30, 46), QPointF(70, 46), QPointF(50, 98)});
    plume(g, QColor(170, 120, 60), 1.5);
    g.drawLine(QPointF(36, 54), QPointF(62, 66));
    g.drawLine(QPointF(64, 54), QPointF(40, 70));
    teinte(g, c, 140);
    // The scoop reaches down to y = 56 and hides the cone's upper edge at 46, so it appears to sit
    // in the cone.
    g.drawEllipse(QPointF(50, 36), 22, 20);
    g.setBrush(QColor(220, 30, 40));
    g.drawEllipse(QPointF(52, 12), 6, 6);
}

void bougie(QPainter& g, const QColor& c)
{
    plume(g, QColor(200, 100, 0));
    g.setBrush(QColor(255, 200, 0));
    QPainterPath flamme;
    flamme.moveTo(50, 4);
    flamme.cubicTo(62, 18, 60, 30, 50, 32);
    flamme.cubicTo(40, 30, 38, 18, 50, 4);
    g.drawPath(flamme);
    plume(g, kTrait, 2);
    g.drawLine(QPointF(50, 32), QPointF(50, 40));
    teinte(g, c);
    g.drawRect(QRectF(36, 40, 28, 46));
    plume(g, kTrait);
    g.setBrush(QColor(170, 170, 180));
    // The holder is painted last: starting at y = 82, it hides the foot of the candle, which ends
    // at 86.
    g.drawEllipse(QRectF(20, 82, 60, 14));
}

void cerises(QPainter& g, const QColor& c)
{
    plume(g, kVert.darker(130), 3.5);
    g.setBrush(Qt::NoBrush);
    QPainterPath tiges;
    tiges.moveTo(30, 66);
    tiges.quadTo(40, 30, 62, 10);
    // A second moveTo() starts a separate stalk in the same path; both end at (62, 10), under the
    // leaf. The lower ends lie inside the cherries painted afterwards.
    tiges.moveTo(70, 70);
    tiges.quadTo(66, 36, 62, 10);
    g.drawPath(tiges);
    g.setBrush(kVert);
    plume(g, kVert.darker(130), 2);
    g.drawEllipse(QRectF(62, 6, 26, 12));
    teinte(g, c);
    g.drawEllipse(QPointF(28, 76), 18, 18);
    g.drawEllipse(QPointF(72, 78), 18, 18);
}

void enveloppe(QPainter& g, const QColor& c)
{
    plume(g, kTrait);
    g.setBrush(c);
    g.drawRect(QRectF(6, 24, 88, 56));
    // The flap is lightened a little so that it stands out from the envelope in the same colour.
    g.setBrush(c.lighter(115));
    g.drawPolygon(QPolygonF{QPointF(6, 24), QPointF(50, 58), QPointF(94, 24)});
    g.setBrush(QColor(220, 40, 40));
    g.drawRect(QRectF(72, 62, 14, 12));
}

void cadeau(QPainter& g, const QColor& c)
{
    plume(g, kTrait);
    g.setBrush(c);
    g.drawRect(QRectF(14, 44, 72, 50));
    g.drawRect(QRectF(8, 32, 84, 14));
    g.setBrush(kJaune);
    // The ribbon comes after the box and the lid, running down over both from y = 32 to 94.
    g.drawRect(QRectF(44, 32, 12, 62));
    g.setBrush(Qt::NoBrush);
    plume(g, QColor(200, 150, 0), 4);
    // The loops of the bow touch at x = 50, the middle of the ribbon, and stand on the lid's top
    // edge at y = 32.
    g.drawEllipse(QRectF(26, 12, 24, 20));
    g.drawEllipse(QRectF(50, 12, 24, 20));
}

void tambour(QPainter& g, const QColor& c)
{
    plume(g, kTrait);
    g.setBrush(c);
    g.drawRect(QRectF(14, 40, 72, 40));
    g.drawEllipse(QRectF(14, 70, 72, 20));
    g.setBrush(QColor(245, 235, 215));
    // The skin is centred on y = 40, the top edge of the side, and painted after it: hiding that
    // straight edge is what makes the drum look round.
    g.drawEllipse(QRectF(14, 30, 72, 20));
    plume(g, Qt::white, 2.5);
    g.drawPolyline(QPolygonF{QPointF(18, 50), QPointF(30, 80), QPointF(44, 52), QPointF(58, 84), QPointF(70, 52),
                             QPointF(82, 80)});
    plume(g, kBrun, 5);
    g.drawLine(QPointF(40, 36), QPointF(14, 6));
    g.drawLine(QPointF(60, 36), QPointF(86, 6));
}

void guitare(QPainter& g, const QColor& c)
{
    g.save();
    g.translate(50, 50);
    // The guitar is described upright around the origin, then leant 35 degrees clockwise, which
    // brings the top of the neck near (81, 6).
    g.rotate(35);
    plume(g, kTrait);
    g.setBrush(kBrun);
    g.drawRect(QRectF(-5, -50, 10, 52));
    g.drawRect(QRectF(-8, -54, 16, 10));
    g.setBrush(c);
    QPainterPath caisse;
    caisse.addEllipse(QPointF(0, 22), 24, 24);
    caisse.addEllipse(QPointF(0, -4), 17, 17);
    // The two rounds of the body overlap. With the default odd-even rule the shared part would be
    // a hole, so the rule must be set before simplified(), which then merges them into one outline
    // without inner lines.
    caisse.setFillRule(Qt::WindingFill);
    g.drawPath(caisse.simplified());
    g.setBrush(kTrait);
    g.drawEllipse(QPointF(0, 8), 7, 7);
    g.drawRect(QRectF(-9, 30, 18, 4));
    g.restore();
}

void tee_shirt(QPainter& g, const QColor& c)
{
    teinte(g, c, 160);
    QPainterPath t;
    t.moveTo(36, 10);
    // The curve is pulled towards (50, 22) without reaching it; the neckline's lowest point is at
    // y = 16.
    t.quadTo(50, 22, 64, 10);
    t.lineTo(94, 24);
    t.lineTo(84, 44);
    t.lineTo(74, 38);
    t.lineTo(74, 92);
    t.lineTo(26, 92);
    t.lineTo(26, 38);
    t.lineTo(16, 44);
    t.lineTo(6, 24);
    t.closeSubpath();
    g.drawPath(t);
    g.setBrush(Qt::white);
    // The stripe is as wide as the chest, x = 26 to 74, and leaves the sleeves alone.
    g.drawRect(QRectF(26, 50, 48, 9));
}

using Motif = void (*)(QPainter&, const QColor&);

// One picture: the drawing function and the colour passed to it. What that colour covers is the
// function's choice, from the whole sun to the snowman's hat alone.
struct Face {
    Motif motif;
    QColor couleur;
};

// Fifty drawings that differ in shape, not only in colour: a pupil who
// cannot tell red from green still tells every picture from the others.
const Face kFaces[] = {
    {soleil, QColor(250, 200, 20)},     {lune, QColor(245, 215, 60)},       {etoile, QColor(250, 190, 0)},
    {coeur, QColor(220, 30, 50)},       {maison, QColor(200, 50, 40)},      {arbre, QColor(50, 160, 60)},
    {fleur, QColor(230, 60, 140)},      {pomme, QColor(220, 30, 30)},       {poisson, QColor(250, 140, 20)},
    {voiture, QColor(40, 100, 220)},    {bateau, QColor(150, 80, 30)},      {parapluie, QColor(140, 60, 200)},
    {cle, QColor(210, 170, 30)},        {cloche, QColor(230, 190, 40)},     {tasse, QColor(40, 130, 220)},
    {ballon, QColor(230, 40, 60)},      {cerf_volant, QColor(240, 100, 20)}, {champignon, QColor(210, 40, 40)},
    {nuage, QColor(170, 175, 190)},     {papillon, QColor(60, 150, 240)},   {chat, QColor(240, 150, 60)},
    {horloge, QColor(200, 40, 40)},     {balle, QColor(60, 110, 230)},      {feuille, QColor(60, 170, 60)},
    {fusee, QColor(210, 40, 40)},       {oiseau, QColor(70, 150, 230)},     {bonhomme_neige, QColor(40, 40, 50)},
    {poire, QColor(170, 200, 50)},      {banane, QColor(250, 215, 40)},     {carotte, QColor(245, 130, 30)},
    {chapeau, QColor(50, 50, 60)},      {botte, QColor(60, 150, 70)},       {lunettes, QColor(120, 60, 40)},
    {ancre, QColor(60, 80, 140)},       {livre, QColor(180, 40, 60)},       {crayon, QColor(250, 200, 40)},
    {ampoule, QColor(255, 235, 110)},   {couronne, QColor(245, 195, 30)},   {escargot, QColor(190, 120, 60)},
    {locomotive, QColor(200, 50, 50)},  {avion, QColor(90, 140, 220)},      {velo, QColor(230, 60, 120)},
    {glace, QColor(250, 180, 200)},     {bougie, QColor(120, 90, 220)},     {cerises, QColor(200, 20, 40)},
    {enveloppe, QColor(245, 235, 200)}, {cadeau, QColor(60, 170, 200)},     {tambour, QColor(210, 60, 50)},
    {guitare, QColor(230, 140, 40)},    {tee_shirt, QColor(40, 170, 120)},
};
// icone() checks its number against kIcones and not the table's length, so the two must agree. A
// picture's number is its position here: inserting one in the middle renumbers those after it.
static_assert(std::size(kFaces) == kIcones);

// ---- Robby and the pupil ------------------------------------------------------

void tete_robot(QPainter& g, bool sourire)
{
    plume(g, kTrait, 2);
    g.drawLine(QPointF(50, 18), QPointF(50, 8));
    g.setBrush(QColor(230, 40, 40));
    g.drawEllipse(QPointF(50, 7), 5, 5);
    g.setBrush(QColor(170, 180, 195));
    g.drawRoundedRect(QRectF(26, 18, 48, 36), 6, 6);
    g.drawRect(QRectF(20, 30, 6, 12));
    g.drawRect(QRectF(74, 30, 6, 12));
    g.setBrush(QColor(80, 220, 250));
    g.drawEllipse(QPointF(40, 32), 6, 6);
    g.drawEllipse(QPointF(60, 32), 6, 6);
    g.setBrush(Qt::NoBrush);
    // A smile is the lower arc from 200 to 340 degrees; otherwise the mouth is a flat line. No
    // brush is left set, so the caller must choose one for the body.
    if (sourire)
        g.drawArc(QRectF(38, 36, 24, 12), 200 * 16, 140 * 16);
    else
        g.drawLine(QPointF(40, 46), QPointF(60, 46));
}

void corps_robot(QPainter& g, bool brasLeves)
{
    plume(g, kTrait, 2);
    g.setBrush(QColor(150, 160, 175));
    // The body starts at y = 56, two units below the head that tete_robot() draws, so the two
    // functions need the same origin.
    g.drawRoundedRect(QRectF(30, 56, 40, 30), 4, 4);
    g.setBrush(QColor(250, 200, 30));
    g.drawEllipse(QPointF(50, 70), 5, 5);
    plume(g, kTrait, 6);
    // Shoulders stay at y = 62 in both poses and only the hands move, from 84 up to 40, so
    // switching pictures looks like a gesture.
    if (brasLeves) {
        g.drawLine(QPointF(30, 62), QPointF(12, 40));
        g.drawLine(QPointF(70, 62), QPointF(88, 40));
    } else {
        g.drawLine(QPointF(30, 62), QPointF(16, 84));
        g.drawLine(QPointF(70, 62), QPointF(84, 84));
    }
    g.drawLine(QPointF(40, 86), QPointF(40, 98));
    g.drawLine(QPointF(60, 86), QPointF(60, 98));
}

void tete_enfant(QPainter& g, bool bouche_ouverte)
{
    plume(g, kTrait, 2);
    g.setBrush(QColor(250, 210, 170));
    g.drawEllipse(QPointF(50, 36), 24, 26);
    g.setBrush(QColor(150, 80, 30));
    QPainterPath cheveux;
    cheveux.moveTo(26, 34);
    cheveux.cubicTo(24, 6, 76, 6, 74, 34);
    cheveux.cubicTo(64, 20, 40, 24, 26, 34);
    // The hair is painted over the top of the face, and its lower curve leaves the forehead free
    // above the eyes.
    g.drawPath(cheveux);
    g.setBrush(kTrait);
    g.drawEllipse(QPointF(41, 36), 3, 3);
    g.drawEllipse(QPointF(59, 36), 3, 3);
    if (bouche_ouverte) {
        g.setBrush(QColor(200, 40, 60));
        // A chord closes the half ellipse with a straight line and fills it, which gives an open
        // mouth; the arc in the other branch is just a line.
        g.drawChord(QRectF(40, 40, 20, 16), 180 * 16, 180 * 16);
    } else {
        g.setBrush(Qt::NoBrush);
        g.drawArc(QRectF(40, 40, 20, 12), 200 * 16, 140 * 16);
    }
}

} // namespace

QPixmap icone(int numero)
{
    // A number outside the table falls back to the first picture: -1 and 50 both give the sun.
    if (numero < 0 || numero >= kIcones)
        numero = 0;
    const Face& f = kFaces[numero];
    return peindre(true, [&](QPainter& g) { f.motif(g, f.couleur); });
}

QPixmap robby()
{
    return peindre(false, [](QPainter& g) {
        // This portrait has a short body and no legs. Unshifted it would span about y = 2 to 78;
        // moving it down by 14 centres it better.
        g.translate(0, 14);
        tete_robot(g, false);
        plume(g, kTrait, 2);
        g.setBrush(QColor(150, 160, 175));
        g.drawRoundedRect(QRectF(30, 56, 40, 22), 4, 4);
    });
}

QPixmap eleve()
{
    return peindre(false, [](QPainter& g) {
        // Moves the bust down so that the head starts near y = 18 and the shoulders end at 98.
        // Here too the shift applies to all that is drawn after it.
        g.translate(0, 8);
        tete_enfant(g, false);
        plume(g, kTrait, 2);
        g.setBrush(QColor(40, 120, 220));
        g.drawRoundedRect(QRectF(28, 62, 44, 28), 10, 10);
    });
}

QPixmap robby_content(bool brasLeves)
{
    return peindre(false, [brasLeves](QPainter& g) {
        // No shift is needed, since the body with its legs fills the height. The head is the same
        // in both poses, so the two pictures line up when they alternate.
        tete_robot(g, true);
        corps_robot(g, brasLeves);
    });
}

QPixmap enfant_content(bool mainLevee)
{
    return peindre(false, [mainLevee](QPainter& g) {
        // One flag drives both changes: raised arms go with an open mouth, lowered arms with a
        // closed smile.
        tete_enfant(g, mainLevee);
        plume(g, kTrait, 2);
        g.setBrush(QColor(40, 120, 220));
        g.drawRoundedRect(QRectF(32, 62, 36, 30), 8, 8);
        // The sleeveless arms use a darker skin tone, as they are plain strokes without an outline
        // of their own.
        plume(g, QColor(250, 210, 170).darker(140), 7);
        if (mainLevee) {
            g.drawLine(QPointF(34, 66), QPointF(14, 40));
            g.drawLine(QPointF(66, 66), QPointF(86, 40));
        } else {
            g.drawLine(QPointF(34, 66), QPointF(20, 90));
            g.drawLine(QPointF(66, 66), QPointF(80, 90));
        }
        plume(g, kTrait, 6);
        g.drawLine(QPointF(42, 92), QPointF(42, 99));
        g.drawLine(QPointF(58, 92), QPointF(58, 99));
    });
}

} // namespace tav::images_memoire
