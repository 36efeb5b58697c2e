/*
 * Paints the program's pictures with QPainter instead of loading image files. fond_intro fills a
 * pixmap of the asked size; the buttons and the icon are drawn on a transparent square from toile,
 * with helpers for a sheet, ruled lines and centred letters. The helpers leave their pen, brush or
 * font set on the painter, so code that draws after a helper call sets its own. Later shapes cover
 * earlier ones, so the order of the calls is part of each picture.
 */
#include "utilities/images.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace kal::images {

namespace {

// The shapes use fixed coordinates within 0 to 64, so another value here crops or pads the
// pictures and does not scale them.
constexpr int kCote = 64;

QPixmap toile()
{
    QPixmap p(kCote, kCote);
    // Qt leaves the pixels of a new QPixmap undefined until they are filled.
    p.fill(Qt::transparent);
    return p;
}

// A sheet of paper with a folded corner.
void feuille(QPainter& g, const QRectF& r)
{
    QPainterPath f;
    f.moveTo(r.topLeft());
    f.lineTo(r.right() - 12, r.top());
    f.lineTo(r.right(), r.top() + 12);
    f.lineTo(r.bottomRight());
    f.lineTo(r.bottomLeft());
    f.closeSubpath();
    g.setPen(QPen(QColor(90, 90, 90), 2));
    g.setBrush(Qt::white);
    g.drawPath(f);
}

// Draws n lines from gauche to droite, the first at height haut and each next one pas lower: haut
// 30, n 4 and pas 7 give 30, 37, 44 and 51. The round caps reach 1.5 pixels past both ends.
void lignes(QPainter& g, double gauche, double droite, double haut, int n, double pas, const QColor& c)
{
    g.setPen(QPen(c, 3, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < n; ++i)
        g.drawLine(QPointF(gauche, haut + i * pas), QPointF(droite, haut + i * pas));
}

void lettres(QPainter& g, const QRectF& r, const QString& t, const QColor& c, int taille)
{
    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    // A pixel size, not a point size, keeps the letters in proportion to the fixed canvas at any
    // screen resolution.
    f.setPixelSize(taille);
    g.setFont(f);
    g.setPen(c);
    g.drawText(r, Qt::AlignCenter, t);
}

} // namespace

QPixmap fond_intro(const QSize& taille)
{
    // A painter cannot open on an empty pixmap, so a size with no width or no height becomes one
    // pixel.
    QPixmap p(taille.isEmpty() ? QSize(1, 1) : taille);
    QPainter g(&p);
    QLinearGradient d(0, 0, p.width(), p.height());
    d.setColorAt(0, QColor(236, 244, 252));
    d.setColorAt(1, QColor(200, 220, 242));
    g.fillRect(p.rect(), d);
    // Faint open books along the bottom edge.
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(255, 255, 255, 120), 2));
    // A book is two arcs of 36, 72 together, and the step of 90 leaves a gap of 18: at width 200
    // the books start at 20 and 110.
    for (int x = 20; x < p.width(); x += 90) {
        const double y = p.height() - 30;
        // Qt counts angles in sixteenths of a degree, so 180 * 16 from 0 draws the upper half of
        // the ellipse.
        g.drawArc(QRectF(x, y - 10, 36, 20), 0, 180 * 16);
        g.drawArc(QRectF(x + 36, y - 10, 36, 20), 0, 180 * 16);
    }
    return p;
}

QPixmap bouton(int numero)
{
    QPixmap p = toile();
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    switch (numero) {
    case 1: // quiz: a sheet with a question mark and three ticks
        feuille(g, QRectF(10, 6, 44, 52));
        lettres(g, QRectF(10, 6, 44, 28), QStringLiteral("?"), QColor(0, 0, 160), 26);
        g.setBrush(QColor(0, 150, 0));
        g.setPen(Qt::NoPen);
        g.drawEllipse(QPointF(20, 40), 3, 3);
        g.setBrush(QColor(220, 0, 0));
        g.drawEllipse(QPointF(20, 48), 3, 3);
        lignes(g, 27, 46, 40, 2, 8, QColor(120, 120, 120));
        break;
    case 2: { // odd one out: three squares and a red circle
        g.setPen(QPen(QColor(40, 40, 40), 2));
        g.setBrush(QColor(70, 130, 220));
        g.drawRect(QRectF(8, 8, 20, 20));
        g.drawRect(QRectF(36, 8, 20, 20));
        g.drawRect(QRectF(8, 36, 20, 20));
        g.setBrush(QColor(230, 40, 40));
        g.drawEllipse(QRectF(36, 36, 20, 20));
        break;
    }
    case 3: // frequent words: a list of words
        feuille(g, QRectF(10, 6, 44, 52));
        lettres(g, QRectF(14, 8, 36, 16), QStringLiteral("the"), QColor(160, 0, 0), 13);
        lignes(g, 17, 46, 30, 4, 7, QColor(90, 90, 90));
        break;
    case 4: // similar words: two almost equal words
        lettres(g, QRectF(2, 6, 60, 24), QStringLiteral("bat"), QColor(0, 0, 140), 20);
        lettres(g, QRectF(2, 32, 60, 24), QStringLiteral("dat"), QColor(180, 0, 0), 20);
        break;
    // Button 5 has no case of its own: a number outside 1 to 4 ends here.
    default: // instructions: a sheet with a pencil
        feuille(g, QRectF(8, 6, 40, 52));
        lignes(g, 14, 40, 18, 5, 7, QColor(90, 90, 90));
        g.setPen(QPen(QColor(60, 60, 60), 1));
        g.setBrush(QColor(250, 200, 40));
        g.drawPolygon(QPolygonF({QPointF(56, 10), QPointF(62, 16), QPointF(40, 50), QPointF(34, 44)}));
        break;
    }
    return p;
}

QIcon icone()
{
    QPixmap p = toile();
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(255, 255, 128));
    g.drawRoundedRect(QRectF(2, 2, 60, 60), 10, 10);
    lettres(g, QRectF(2, 2, 60, 60), QStringLiteral("T"), QColor(220, 0, 0), 44);
    return QIcon(p);
}

QPixmap presse_papier(int numero)
{
    QPixmap p = toile();
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    switch (numero) {
    case 1: // cut: two blades crossing over two rings
        g.setPen(QPen(QColor(80, 80, 80), 4, Qt::SolidLine, Qt::RoundCap));
        g.drawLine(QPointF(22, 8), QPointF(40, 40));
        g.drawLine(QPointF(42, 8), QPointF(24, 40));
        g.setPen(QPen(QColor(200, 0, 0), 4));
        g.setBrush(Qt::NoBrush);
        g.drawEllipse(QPointF(20, 48), 8, 8);
        g.drawEllipse(QPointF(44, 48), 8, 8);
        break;
    case 2: // copy: two sheets, one over the other
        feuille(g, QRectF(6, 4, 34, 42));
        lignes(g, 12, 32, 16, 3, 8, QColor(150, 150, 150));
        // The white fill of the second sheet hides the first where they overlap, x 24 to 40 and y
        // 18 to 46.
        feuille(g, QRectF(24, 18, 34, 42));
        lignes(g, 30, 50, 32, 3, 8, QColor(90, 90, 90));
        break;
    default: // paste: a clipboard with a sheet on it
        g.setPen(QPen(QColor(90, 60, 20), 2));
        g.setBrush(QColor(190, 140, 70));
        g.drawRoundedRect(QRectF(10, 8, 44, 52), 4, 4);
        feuille(g, QRectF(16, 16, 32, 40));
        lignes(g, 21, 42, 28, 3, 8, QColor(90, 90, 90));
        g.setPen(QPen(QColor(60, 60, 60), 2));
        g.setBrush(QColor(170, 170, 170));
        // The clip comes after the board, whose top edge at y 8 it straddles from 4 to 12.
        g.drawRoundedRect(QRectF(24, 4, 16, 8), 2, 2);
        break;
    }
    return p;
}

} // namespace kal::images
