#include "games/images_memoire.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <functional>
#include <iterator>
#include <cmath>

namespace tav::images_memoire {

namespace {

constexpr int kCote = 96;
const QColor kTrait(40, 40, 40);
const QColor kVert(40, 150, 50);
const QColor kBrun(120, 75, 30);
const QColor kJaune(250, 205, 30);

// Every picture is drawn in a 100 x 100 square of its own units.
QPixmap peindre(bool fondBlanc, const std::function<void(QPainter&)>& dessin)
{
    QPixmap p(kCote, kCote);
    p.fill(fondBlanc ? Qt::white : Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.scale(kCote / 100.0, kCote / 100.0);
    dessin(g);
    return p;
}

void plume(QPainter& g, const QColor& c, double largeur = 2)
{
    g.setPen(QPen(c, largeur, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

// ---- The faces of the picture game -----------------------------------------

void soleil(QPainter& g, const QColor& c)
{
    plume(g, c.darker(130), 5);
    for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6;
        g.drawLine(QPointF(50 + 27 * std::cos(a), 50 + 27 * std::sin(a)),
                   QPointF(50 + 42 * std::cos(a), 50 + 42 * std::sin(a)));
    }
    plume(g, c.darker(130));
    g.setBrush(c);
    g.drawEllipse(QPointF(50, 50), 22, 22);
}

void lune(QPainter& g, const QColor& c)
{
    QPainterPath disque;
    disque.addEllipse(QPointF(50, 50), 36, 36);
    QPainterPath ombre;
    ombre.addEllipse(QPointF(66, 40), 32, 32);
    plume(g, c.darker(140));
    g.setBrush(c);
    g.drawPath(disque.subtracted(ombre));
}

void etoile(QPainter& g, const QColor& c)
{
    QPolygonF e;
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 == 0 ? 42 : 17;
        const double a = -M_PI / 2 + i * M_PI / 5;
        e << QPointF(50 + r * std::cos(a), 54 + r * std::sin(a));
    }
    plume(g, c.darker(140));
    g.setBrush(c);
    g.drawPolygon(e);
}

void coeur(QPainter& g, const QColor& c)
{
    QPainterPath h;
    h.moveTo(50, 86);
    h.cubicTo(10, 60, 8, 30, 28, 20);
    h.cubicTo(40, 14, 50, 24, 50, 32);
    h.cubicTo(50, 24, 60, 14, 72, 20);
    h.cubicTo(92, 30, 90, 60, 50, 86);
    plume(g, c.darker(140));
    g.setBrush(c);
    g.drawPath(h);
}

void maison(QPainter& g, const QColor& c)
{
    plume(g, kTrait);
    g.setBrush(QColor(240, 225, 190));
    g.drawRect(QRectF(22, 46, 56, 42));
    g.setBrush(c);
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
    g.drawEllipse(QPointF(50, 40), 32, 28);
}

void fleur(QPainter& g, const QColor& c)
{
    plume(g, kVert, 4);
    g.drawLine(QPointF(50, 50), QPointF(50, 94));
    plume(g, c.darker(140));
    g.setBrush(c);
    for (int i = 0; i < 5; ++i) {
        const double a = -M_PI / 2 + i * 2 * M_PI / 5;
        g.drawEllipse(QPointF(50 + 18 * std::cos(a), 40 + 18 * std::sin(a)), 12, 12);
    }
    g.setBrush(kJaune);
    g.drawEllipse(QPointF(50, 40), 10, 10);
}

void pomme(QPainter& g, const QColor& c)
{
    plume(g, c.darker(150));
    g.setBrush(c);
    g.drawEllipse(QPointF(50, 58), 32, 30);
    plume(g, kBrun, 4);
    g.drawLine(QPointF(50, 30), QPointF(54, 14));
    plume(g, kVert.darker(130));
    g.setBrush(kVert);
    g.drawEllipse(QRectF(56, 14, 20, 10));
}

void poisson(QPainter& g, const QColor& c)
{
    plume(g, c.darker(150));
    g.setBrush(c);
    g.drawPolygon(QPolygonF{QPointF(70, 50), QPointF(94, 30), QPointF(94, 70)});
    g.drawEllipse(QPointF(44, 50), 34, 22);
    g.setBrush(Qt::white);
    g.drawEllipse(QPointF(26, 44), 6, 6);
    g.setBrush(Qt::black);
    g.drawEllipse(QPointF(25, 44), 2.5, 2.5);
}

void voiture(QPainter& g, const QColor& c)
{
    plume(g, kTrait);
    g.setBrush(c);
    g.drawRoundedRect(QRectF(8, 48, 84, 24), 6, 6);
    g.drawPolygon(QPolygonF{QPointF(26, 48), QPointF(36, 30), QPointF(66, 30), QPointF(76, 48)});
    g.setBrush(QColor(190, 230, 250));
    g.drawPolygon(QPolygonF{QPointF(33, 47), QPointF(40, 35), QPointF(49, 35), QPointF(49, 47)});
    g.drawPolygon(QPolygonF{QPointF(53, 47), QPointF(53, 35), QPointF(63, 35), QPointF(70, 47)});
    g.setBrush(QColor(30, 30, 30));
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
    g.drawPolygon(QPolygonF{QPointF(53, 12), QPointF(53, 60), QPointF(84, 60)});
    g.drawPolygon(QPolygonF{QPointF(47, 20), QPointF(47, 60), QPointF(22, 60)});
}

void parapluie(QPainter& g, const QColor& c)
{
    plume(g, kTrait, 3);
    g.setBrush(Qt::NoBrush);
    g.drawLine(QPointF(50, 46), QPointF(50, 82));
    g.drawArc(QRectF(50, 76, 14, 14), 180 * 16, 180 * 16);
    plume(g, c.darker(150));
    g.setBrush(c);
    QPainterPath toile;
    toile.moveTo(8, 48);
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
    plume(g, c, 5);
    g.drawEllipse(QPointF(28, 50), 16, 16);
    g.drawLine(QPointF(44, 50), QPointF(90, 50));
}

void cloche(QPainter& g, const QColor& c)
{
    QPainterPath b;
    b.moveTo(16, 76);
    b.cubicTo(28, 70, 24, 22, 50, 18);
    b.cubicTo(76, 22, 72, 70, 84, 76);
    b.closeSubpath();
    plume(g, c.darker(150));
    g.setBrush(c);
    g.drawEllipse(QPointF(50, 84), 8, 8);
    g.drawPath(b);
    g.drawEllipse(QPointF(50, 14), 5, 5);
}

void tasse(QPainter& g, const QColor& c)
{
    plume(g, QColor(150, 150, 150), 2);
    for (int i = 0; i < 3; ++i) {
        QPainterPath vapeur;
        vapeur.moveTo(32 + 12 * i, 34);
        vapeur.cubicTo(26 + 12 * i, 26, 38 + 12 * i, 20, 32 + 12 * i, 10);
        g.drawPath(vapeur);
    }
    plume(g, c.darker(150), 6);
    g.setBrush(Qt::NoBrush);
    g.drawEllipse(QPointF(76, 58), 11, 11);
    plume(g, c.darker(150));
    g.setBrush(c);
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
    plume(g, c.darker(150));
    g.setBrush(c);
    g.drawEllipse(QPointF(50, 38), 26, 32);
    g.drawPolygon(QPolygonF{QPointF(46, 74), QPointF(54, 74), QPointF(50, 68)});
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
    g.drawPath(queue);
    plume(g, c.darker(150));
    g.setBrush(c);
    g.drawPolygon(QPolygonF{QPointF(50, 4), QPointF(80, 34), QPointF(50, 74), QPointF(20, 34)});
    plume(g, c.darker(150), 1.5);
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
    g.setPen(Qt::NoPen);
    g.setBrush(c);
    g.drawEllipse(QPointF(32, 48), 20, 16);
    g.drawEllipse(QPointF(54, 38), 24, 22);
    g.drawEllipse(QPointF(72, 50), 18, 14);
    g.drawRect(QRectF(32, 48, 40, 16));
}

void papillon(QPainter& g, const QColor& c)
{
    plume(g, c.darker(150));
    g.setBrush(c);
    g.drawEllipse(QPointF(30, 36), 22, 18);
    g.drawEllipse(QPointF(70, 36), 22, 18);
    g.drawEllipse(QPointF(34, 66), 15, 14);
    g.drawEllipse(QPointF(66, 66), 15, 14);
    plume(g, kTrait, 2);
    g.setBrush(kTrait);
    g.drawRoundedRect(QRectF(46, 26, 8, 52), 4, 4);
    g.drawLine(QPointF(48, 27), QPointF(40, 12));
    g.drawLine(QPointF(52, 27), QPointF(60, 12));
}

void chat(QPainter& g, const QColor& c)
{
    plume(g, c.darker(160));
    g.setBrush(c);
    g.drawPolygon(QPolygonF{QPointF(18, 40), QPointF(22, 8), QPointF(44, 28)});
    g.drawPolygon(QPolygonF{QPointF(82, 40), QPointF(78, 8), QPointF(56, 28)});
    g.drawEllipse(QPointF(50, 54), 36, 32);
    g.setBrush(QColor(60, 170, 60));
    g.drawEllipse(QPointF(36, 48), 6, 8);
    g.drawEllipse(QPointF(64, 48), 6, 8);
    g.setBrush(QColor(240, 120, 140));
    g.drawPolygon(QPolygonF{QPointF(45, 60), QPointF(55, 60), QPointF(50, 66)});
    plume(g, kTrait, 1.5);
    for (int s : {-1, 1}) {
        g.drawLine(QPointF(50 + 10 * s, 64), QPointF(50 + 36 * s, 58));
        g.drawLine(QPointF(50 + 10 * s, 66), QPointF(50 + 36 * s, 70));
    }
}

void horloge(QPainter& g, const QColor& c)
{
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
    g.drawLine(QPointF(50, 50), QPointF(50, 28));
    g.drawLine(QPointF(50, 50), QPointF(66, 58));
}

void balle(QPainter& g, const QColor& c)
{
    plume(g, c.darker(150));
    g.setBrush(c);
    g.drawEllipse(QPointF(50, 50), 38, 38);
    plume(g, Qt::white, 6);
    g.setBrush(Qt::NoBrush);
    g.drawArc(QRectF(-6, 12, 56, 76), -60 * 16, 120 * 16);
    g.drawArc(QRectF(50, 12, 56, 76), 120 * 16, 120 * 16);
}

void feuille(QPainter& g, const QColor& c)
{
    QPainterPath f;
    f.moveTo(14, 86);
    f.cubicTo(10, 40, 40, 12, 88, 10);
    f.cubicTo(88, 60, 60, 90, 14, 86);
    plume(g, c.darker(160));
    g.setBrush(c);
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

using Motif = void (*)(QPainter&, const QColor&);

struct Face {
    Motif motif;
    QColor couleurs[2];
};

// Twenty-five drawings, each in two colours that tell them apart at once.
const Face kFaces[] = {
    {soleil, {QColor(250, 200, 20), QColor(250, 120, 30)}},
    {lune, {QColor(245, 215, 60), QColor(170, 180, 200)}},
    {etoile, {QColor(250, 200, 0), QColor(60, 120, 230)}},
    {coeur, {QColor(220, 30, 50), QColor(240, 120, 200)}},
    {maison, {QColor(200, 50, 40), QColor(60, 90, 200)}},
    {arbre, {QColor(50, 160, 60), QColor(230, 140, 30)}},
    {fleur, {QColor(230, 60, 140), QColor(130, 80, 220)}},
    {pomme, {QColor(220, 30, 30), QColor(130, 200, 40)}},
    {poisson, {QColor(250, 140, 20), QColor(40, 170, 200)}},
    {voiture, {QColor(220, 40, 40), QColor(40, 100, 220)}},
    {bateau, {QColor(150, 80, 30), QColor(220, 60, 60)}},
    {parapluie, {QColor(140, 60, 200), QColor(30, 170, 110)}},
    {cle, {QColor(210, 170, 30), QColor(140, 140, 150)}},
    {cloche, {QColor(230, 190, 40), QColor(200, 90, 40)}},
    {tasse, {QColor(40, 130, 220), QColor(220, 70, 110)}},
    {ballon, {QColor(230, 40, 60), QColor(60, 180, 80)}},
    {cerf_volant, {QColor(240, 100, 20), QColor(120, 60, 200)}},
    {champignon, {QColor(210, 40, 40), QColor(170, 110, 60)}},
    {nuage, {QColor(170, 175, 190), QColor(90, 95, 110)}},
    {papillon, {QColor(250, 170, 30), QColor(60, 150, 240)}},
    {chat, {QColor(240, 150, 60), QColor(130, 130, 140)}},
    {horloge, {QColor(200, 40, 40), QColor(40, 140, 60)}},
    {balle, {QColor(60, 110, 230), QColor(240, 90, 30)}},
    {feuille, {QColor(60, 170, 60), QColor(200, 120, 30)}},
    {fusee, {QColor(210, 40, 40), QColor(50, 90, 200)}},
};
constexpr int kMotifs = static_cast<int>(std::size(kFaces));
static_assert(2 * kMotifs == kIcones);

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
    if (sourire)
        g.drawArc(QRectF(38, 36, 24, 12), 200 * 16, 140 * 16);
    else
        g.drawLine(QPointF(40, 46), QPointF(60, 46));
}

void corps_robot(QPainter& g, bool brasLeves)
{
    plume(g, kTrait, 2);
    g.setBrush(QColor(150, 160, 175));
    g.drawRoundedRect(QRectF(30, 56, 40, 30), 4, 4);
    g.setBrush(QColor(250, 200, 30));
    g.drawEllipse(QPointF(50, 70), 5, 5);
    plume(g, kTrait, 6);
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
    g.drawPath(cheveux);
    g.setBrush(kTrait);
    g.drawEllipse(QPointF(41, 36), 3, 3);
    g.drawEllipse(QPointF(59, 36), 3, 3);
    if (bouche_ouverte) {
        g.setBrush(QColor(200, 40, 60));
        g.drawChord(QRectF(40, 40, 20, 16), 180 * 16, 180 * 16);
    } else {
        g.setBrush(Qt::NoBrush);
        g.drawArc(QRectF(40, 40, 20, 12), 200 * 16, 140 * 16);
    }
}

} // namespace

QPixmap icone(int numero)
{
    if (numero < 0 || numero >= kIcones)
        numero = 0;
    const Face& f = kFaces[numero % kMotifs];
    const QColor c = f.couleurs[numero / kMotifs];
    return peindre(true, [&](QPainter& g) { f.motif(g, c); });
}

QPixmap robby()
{
    return peindre(false, [](QPainter& g) {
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
        tete_robot(g, true);
        corps_robot(g, brasLeves);
    });
}

QPixmap enfant_content(bool mainLevee)
{
    return peindre(false, [mainLevee](QPainter& g) {
        tete_enfant(g, mainLevee);
        plume(g, kTrait, 2);
        g.setBrush(QColor(40, 120, 220));
        g.drawRoundedRect(QRectF(32, 62, 36, 30), 8, 8);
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
