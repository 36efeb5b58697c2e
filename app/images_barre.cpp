// The toolbar's built-in pictures: one drawing per exercise that shows what
// the exercise asks of the pupil (a blank to fill, cards to turn, a question
// mark...), all in one style: a rounded tile in the exercise's own tint
// holding a small scene drawn with dark outlines. Drawn twice as large as
// the strip shows them at 1280 x 1024, so that they stay sharp when the
// strip shrinks or grows them. At 800 x 600 the strip shows them about 40
// pixels wide: each scene has a shape of its own, drawn with thick strokes,
// that tells it from the others there and in grey, and none relies on
// small words.
#include "app/images.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <functional>

namespace tav::images {

namespace {

// The drawings are made in a box of 100 x 112 units; the picture itself
// is 132 x 148 pixels.
constexpr int kLargeur = 132;
constexpr int kHauteur = 148;
constexpr double kEchelle = kLargeur / 100.0;

const QColor kEncre(35, 35, 45);
const QColor kGrisMot(150, 150, 160);
const QColor kJauneTrou(255, 226, 60);
const QColor kBlanc(255, 255, 255);
const QColor kVertJuste(30, 150, 60);
const QColor kRougeFaux(215, 40, 40);
const QColor kBleuDos(60, 110, 200);

QPen trait(const QColor& c, double largeur)
{
    return QPen(c, largeur, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

QFont police(double taille, bool gras = true)
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(qRound(taille));
    f.setBold(gras);
    return f;
}

QPixmap dessiner(const std::function<void(QPainter&)>& scene)
{
    QPixmap p(kLargeur, kHauteur);
    p.fill(Qt::white);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setRenderHint(QPainter::TextAntialiasing);
    g.scale(kEchelle, kEchelle);
    scene(g);
    return p;
}

// The tile every exercise picture stands on.
void tuile(QPainter& g, const QColor& teinte)
{
    g.setPen(trait(teinte.darker(160), 3.5));
    QColor fond = teinte;
    fond.setHsv(teinte.hue(), qMax(40, teinte.saturation() / 3), 250);
    g.setBrush(fond);
    g.drawRoundedRect(QRectF(3, 3, 94, 106), 14, 14);
}

// A sheet of paper.
void page(QPainter& g, const QRectF& r)
{
    g.setPen(trait(kEncre, 2.5));
    g.setBrush(kBlanc);
    g.drawRoundedRect(r, 4, 4);
}

// A word: a grey bar.
void mot(QPainter& g, double x, double y, double l)
{
    g.setPen(Qt::NoPen);
    g.setBrush(kGrisMot);
    g.drawRoundedRect(QRectF(x, y - 3.5, l, 7), 3.5, 3.5);
}

// A blank to fill: an empty yellow box.
void trou(QPainter& g, const QRectF& r)
{
    g.setPen(trait(kEncre, 2));
    g.setBrush(kJauneTrou);
    g.drawRect(r);
}

// A line of words from x: a positive width is a word, a negative one a
// blank of that width.
void ligne(QPainter& g, double x, double y, std::initializer_list<double> largeurs)
{
    for (double l : largeurs) {
        if (l > 0)
            mot(g, x, y, l);
        else
            trou(g, QRectF(x, y - 7, -l, 14));
        x += std::abs(l) + 4;
    }
}

void texte(QPainter& g, const QRectF& r, const QString& s, double taille, const QColor& c = kEncre,
           Qt::Alignment a = Qt::AlignCenter)
{
    g.setFont(police(taille));
    g.setPen(c);
    g.drawText(r, a, s);
}

// A card with a word on it.
void carte(QPainter& g, const QRectF& r, const QString& s, double taille, const QColor& fond = kBlanc)
{
    g.setPen(trait(kEncre, 2.2));
    g.setBrush(fond);
    g.drawRoundedRect(r, 4, 4);
    texte(g, r, s, taille);
}

void fleche(QPainter& g, const QPainterPath& chemin, const QColor& c, double largeur)
{
    g.setPen(trait(c, largeur));
    g.setBrush(Qt::NoBrush);
    g.drawPath(chemin);
    // The head points along the last stretch of the path.
    const QPointF bout = chemin.pointAtPercent(1.0);
    const QPointF avant = chemin.pointAtPercent(0.9);
    const double a = std::atan2(bout.y() - avant.y(), bout.x() - avant.x());
    const double t = largeur * 3.2;
    QPolygonF tete;
    tete << bout << QPointF(bout.x() - t * std::cos(a - 0.5), bout.y() - t * std::sin(a - 0.5))
         << QPointF(bout.x() - t * std::cos(a + 0.5), bout.y() - t * std::sin(a + 0.5));
    g.setPen(trait(c, 1));
    g.setBrush(c);
    g.drawPolygon(tete);
}

void coche(QPainter& g, const QPointF& o, double t, const QColor& c = kVertJuste)
{
    g.setPen(trait(c, t / 4));
    g.setBrush(Qt::NoBrush);
    g.drawPolyline(QPolygonF{o + QPointF(-t / 2, 0), o + QPointF(-t / 8, t * 0.38), o + QPointF(t / 2, -t * 0.4)});
}

void crayon(QPainter& g, const QPointF& pointe, double angleDegres, double longueur)
{
    g.save();
    g.translate(pointe);
    g.rotate(angleDegres);
    // Drawn pointing left from its tip, along the x axis.
    const double e = 5;
    g.setPen(trait(kEncre, 2));
    g.setBrush(QColor(250, 200, 60));
    g.drawRect(QRectF(12, -e, longueur - 20, 2 * e));
    g.setBrush(QColor(240, 130, 150));
    g.drawRoundedRect(QRectF(longueur - 8, -e, 8, 2 * e), 2, 2);
    g.setBrush(QColor(245, 225, 190));
    g.drawPolygon(QPolygonF{QPointF(0, 0), QPointF(12, -e), QPointF(12, e)});
    g.setBrush(kEncre);
    g.drawPolygon(QPolygonF{QPointF(0, 0), QPointF(4.5, -e * 0.38), QPointF(4.5, e * 0.38)});
    g.restore();
}

void loupe(QPainter& g, const QPointF& centre, double rayon)
{
    // Thick enough to stay a ring and a handle at the toolbar's size.
    g.setPen(trait(kEncre, rayon * 0.4));
    const QPointF manche = centre + QPointF(rayon * 0.8, rayon * 0.8);
    g.drawLine(manche, manche + QPointF(rayon * 0.85, rayon * 0.85));
    g.setPen(trait(kEncre, rayon * 0.22));
    g.setBrush(QColor(225, 240, 255));
    g.drawEllipse(centre, rayon, rayon);
}

// The back of a face-down memory card.
void dos(QPainter& g, const QRectF& r)
{
    g.setPen(trait(kEncre, 2.2));
    g.setBrush(kBleuDos);
    g.drawRoundedRect(r, 4, 4);
    g.setPen(trait(QColor(255, 255, 255, 170), 1.6));
    g.setClipRect(r.adjusted(3, 3, -3, -3));
    for (double d = -r.height(); d < r.width(); d += 7)
        g.drawLine(QPointF(r.left() + d, r.bottom()), QPointF(r.left() + d + r.height(), r.top()));
    g.setClipping(false);
}

// A ring drawn around what the pupil picks.
void anneau(QPainter& g, const QRectF& r, const QColor& c)
{
    g.setPen(trait(c, 3.5));
    g.setBrush(Qt::NoBrush);
    g.drawEllipse(r);
}

// ---- One picture per exercise -------------------------------------------------

// Cloze: a text with one big blank, the caret waiting in it for the word
// to type.
void cloze(QPainter& g)
{
    tuile(g, QColor(230, 80, 60));
    page(g, QRectF(12, 12, 76, 88));
    ligne(g, 19, 25, {22, 16, 18});
    ligne(g, 19, 88, {26, 32});
    g.setPen(trait(kEncre, 4));
    g.setBrush(kJauneTrou);
    g.drawRect(QRectF(18, 38, 64, 36));
    // The text caret, an I-beam.
    g.setPen(trait(kEncre, 4.5));
    g.drawLine(QPointF(36, 44), QPointF(36, 68));
    g.drawLine(QPointF(29, 44), QPointF(43, 44));
    g.drawLine(QPointF(29, 68), QPointF(43, 68));
}

// Text reconstruction: every long word hidden by a line, a pencil writing
// them back.
void reconstitution(QPainter& g)
{
    tuile(g, QColor(240, 150, 40));
    page(g, QRectF(12, 12, 76, 88));
    // A hidden word is a line of underscores; short words stay.
    auto tirets = [&g](double x, double y, std::initializer_list<double> largeurs) {
        for (double l : largeurs) {
            if (l > 0) {
                g.setPen(trait(kEncre, 3));
                g.drawLine(QPointF(x, y), QPointF(x + l, y));
            } else {
                mot(g, x, y - 3, -l);
            }
            x += std::abs(l) + 5;
        }
    };
    tirets(19, 30, {20, -8, 24});
    tirets(19, 47, {-10, 26, 18});
    tirets(19, 64, {30, -8, 12});
    tirets(19, 81, {14});
    crayon(g, QPointF(40, 84), -35, 44);
}

// Function-word cloze: the little words that come again and again are the
// blanks: a row of small blanks over a tally of how often they come.
void mots_frequents(QPainter& g)
{
    tuile(g, QColor(220, 190, 30));
    for (int i = 0; i < 3; ++i)
        trou(g, QRectF(11 + i * 27, 14, 24, 18));
    // The tally: four strokes and the one across them.
    g.setPen(trait(kEncre, 6.5));
    for (int i = 0; i < 4; ++i)
        g.drawLine(QPointF(26 + i * 14, 46), QPointF(26 + i * 14, 96));
    g.drawLine(QPointF(14, 90), QPointF(84, 52));
}

// Flash words: a word shown for a flash, then hidden by stars.
void flash(QPainter& g)
{
    tuile(g, QColor(150, 200, 60));
    carte(g, QRectF(10, 58, 80, 30), QString(), 1);
    texte(g, QRectF(10, 62, 80, 30), QStringLiteral("* * * *"), 22);
    QPolygonF eclair{QPointF(56, 8),  QPointF(30, 44), QPointF(46, 44),
                     QPointF(36, 74), QPointF(70, 32), QPointF(53, 32), QPointF(66, 8)};
    g.setPen(trait(kEncre, 2.5));
    g.setBrush(QColor(255, 215, 0));
    g.drawPolygon(eclair);
}

// Mixed sentences: the words of a sentence out of order, to be dragged
// into the row of empty places.
void phrases_melangees(QPainter& g)
{
    tuile(g, QColor(60, 170, 90));
    g.save();
    g.translate(30, 26);
    g.rotate(-12);
    carte(g, QRectF(-18, -9, 36, 18), QString(), 1);
    mot(g, -12, 0, 24);
    g.restore();
    g.save();
    g.translate(68, 22);
    g.rotate(10);
    carte(g, QRectF(-16, -9, 32, 18), QString(), 1);
    mot(g, -10, 0, 20);
    g.restore();
    g.save();
    g.translate(50, 48);
    g.rotate(-4);
    carte(g, QRectF(-14, -9, 28, 18), QString(), 1);
    mot(g, -8, 0, 16);
    g.restore();
    // The places of the sentence, in a row.
    g.setPen(QPen(kEncre, 2, Qt::DashLine));
    g.setBrush(kBlanc);
    g.drawRect(QRectF(9, 80, 26, 18));
    g.drawRect(QRectF(38, 80, 26, 18));
    g.drawRect(QRectF(67, 80, 24, 18));
    QPainterPath chemin(QPointF(82, 34));
    chemin.quadTo(QPointF(94, 58), QPointF(81, 76));
    fleche(g, chemin, kEncre, 3);
}

// Incomplete sentences: a sentence with a gap, and below it the words to
// choose from as three round buttons, the middle one chosen.
void phrases_incompletes(QPainter& g)
{
    tuile(g, QColor(40, 170, 160));
    page(g, QRectF(9, 12, 82, 26));
    ligne(g, 14, 25, {20, -22, 22});
    // From the gap down to the choice.
    QPainterPath chemin(QPointF(36, 40));
    chemin.lineTo(QPointF(49, 54));
    fleche(g, chemin, kEncre, 3);
    for (int i = 0; i < 3; ++i) {
        const QPointF c(20 + i * 30, 76);
        g.setPen(trait(kEncre, 4));
        g.setBrush(kBlanc);
        g.drawEllipse(c, 12, 12);
        if (i == 1) {
            g.setPen(Qt::NoPen);
            g.setBrush(kEncre);
            g.drawEllipse(c, 6.5, 6.5);
        }
    }
}

// Sentences without spaces: the words run together, a space to put back.
void sans_espaces(QPainter& g)
{
    tuile(g, QColor(50, 140, 210));
    carte(g, QRectF(8, 14, 84, 34), QString(), 1);
    texte(g, QRectF(8, 14, 84, 34), QStringLiteral("thecat"), 25);
    // Where the space goes.
    g.setPen(trait(kRougeFaux, 3));
    g.drawLine(QPointF(50, 18), QPointF(50, 44));
    QPolygonF pointe{QPointF(50, 50), QPointF(43, 60), QPointF(57, 60)};
    g.setPen(trait(kRougeFaux, 1));
    g.setBrush(kRougeFaux);
    g.drawPolygon(pointe);
    // The space bar of the keyboard.
    g.setPen(trait(kEncre, 2.5));
    g.setBrush(QColor(235, 235, 240));
    g.drawRoundedRect(QRectF(12, 70, 76, 22), 6, 6);
    g.setPen(trait(kEncre, 2.5));
    g.drawPolyline(QPolygonF{QPointF(34, 76), QPointF(34, 84), QPointF(66, 84), QPointF(66, 76)});
}

// Fast reading: a text against the clock.
void lecture_rapide(QPainter& g)
{
    tuile(g, QColor(70, 100, 220));
    page(g, QRectF(10, 12, 50, 62));
    for (int i = 0; i < 5; ++i)
        mot(g, 16, 24 + i * 11, i % 2 ? 30 : 38);
    // The stopwatch.
    const QPointF c(62, 72);
    g.setPen(trait(kEncre, 3));
    g.setBrush(QColor(220, 220, 230));
    g.drawRect(QRectF(58, 41, 8, 7));
    g.drawLine(QPointF(78, 52), QPointF(83, 47));
    g.setBrush(kBlanc);
    g.drawEllipse(c, 24, 24);
    g.setPen(trait(kEncre, 2));
    for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6;
        g.drawLine(c + QPointF(19 * std::cos(a), 19 * std::sin(a)), c + QPointF(22 * std::cos(a), 22 * std::sin(a)));
    }
    g.setPen(trait(kRougeFaux, 3.5));
    g.drawLine(c, c + QPointF(11, -12));
    g.setBrush(kEncre);
    g.setPen(Qt::NoPen);
    g.drawEllipse(c, 3, 3);
}

// Similar words: the word at the top is found among look-alikes.
void mots_semblables(QPainter& g)
{
    tuile(g, QColor(120, 80, 210));
    carte(g, QRectF(24, 12, 52, 26), QStringLiteral("cat"), 19, kJauneTrou);
    carte(g, QRectF(7, 60, 28, 20), QStringLiteral("cot"), 11.5);
    carte(g, QRectF(36, 60, 28, 20), QStringLiteral("cat"), 11.5);
    carte(g, QRectF(65, 60, 28, 20), QStringLiteral("act"), 11.5);
    anneau(g, QRectF(31, 51, 38, 38), kVertJuste);
    coche(g, QPointF(50, 99), 14);
}

// Odd one out: one thing in the column does not belong with the others.
void intrus(QPainter& g)
{
    tuile(g, QColor(170, 70, 190));
    page(g, QRectF(24, 10, 52, 92));
    g.setPen(trait(kEncre, 2.2));
    g.setBrush(QColor(120, 190, 250));
    for (double y : {22.0, 44.0, 88.0})
        g.drawEllipse(QPointF(50, y), 8, 8);
    g.setBrush(QColor(250, 170, 40));
    g.drawPolygon(QPolygonF{QPointF(50, 57), QPointF(59, 73), QPointF(41, 73)});
    anneau(g, QRectF(33, 51, 34, 28), kRougeFaux);
}

// Alphabetical order: A, B, C in a column and the arrow of the order.
void ordre_alphabetique(QPainter& g)
{
    tuile(g, QColor(210, 70, 150));
    const QColor fonds[3] = {QColor(255, 240, 170), QColor(255, 220, 120), QColor(255, 200, 70)};
    for (int i = 0; i < 3; ++i)
        carte(g, QRectF(12 + i * 8, 12 + i * 31, 36, 26), QString(QChar(u'A' + i)), 22, fonds[i]);
    QPainterPath chemin(QPointF(80, 16));
    chemin.lineTo(QPointF(80, 94));
    fleche(g, chemin, kEncre, 4);
}

// The four cards of a memory game: two face down, two alike face up, on
// one diagonal or the other (the two memories differ in grey by their
// layout, not only by the faces).
void quatre_cartes(QPainter& g, bool dosEnHautAGauche, const std::function<void(const QRectF&)>& face)
{
    const QRectF cases[4] = {QRectF(10, 12, 38, 42), QRectF(52, 12, 38, 42), QRectF(10, 58, 38, 42),
                             QRectF(52, 58, 38, 42)};
    const int d = dosEnHautAGauche ? 0 : 1;
    dos(g, cases[d]);
    dos(g, cases[3 - d]);
    for (const QRectF& r : {cases[1 - d], cases[2 + d]}) {
        g.setPen(trait(kEncre, 2.2));
        g.setBrush(kBlanc);
        g.drawRoundedRect(r, 4, 4);
        face(r);
    }
}

// Memory with words: the two cards turned show the same word.
void memoire_mots(QPainter& g)
{
    tuile(g, QColor(200, 110, 90));
    quatre_cartes(g, true, [&g](const QRectF& r) { texte(g, r, QStringLiteral("cat"), 15); });
}

// Memory with pictures: the two cards turned show the same picture.
void memoire_images(QPainter& g)
{
    tuile(g, QColor(120, 150, 90));
    quatre_cartes(g, false, [&g](const QRectF& r) {
        const QPointF c = r.center();
        QPolygonF etoile;
        for (int i = 0; i < 10; ++i) {
            const double rayon = i % 2 ? 6.5 : 15;
            const double a = -M_PI / 2 + i * M_PI / 5;
            etoile << c + QPointF(rayon * std::cos(a), rayon * std::sin(a) + 1.5);
        }
        g.setPen(trait(kEncre, 2));
        g.setBrush(QColor(255, 200, 0));
        g.drawPolygon(etoile);
    });
}

// Quiz: a question and four answers to choose from.
void quiz(QPainter& g)
{
    tuile(g, QColor(90, 130, 150));
    QPainterPath bulle;
    bulle.addRoundedRect(QRectF(12, 8, 76, 44), 14, 14);
    QPainterPath queue;
    queue.moveTo(30, 48);
    queue.lineTo(24, 62);
    queue.lineTo(44, 48);
    queue.closeSubpath();
    g.setPen(trait(kEncre, 2.5));
    g.setBrush(kBlanc);
    g.drawPath(bulle.united(queue));
    texte(g, QRectF(12, 6, 76, 46), QStringLiteral("?"), 40, QColor(30, 80, 200));
    const QRectF reponses[4] = {QRectF(14, 66, 34, 14), QRectF(52, 66, 34, 14), QRectF(14, 86, 34, 14),
                                QRectF(52, 86, 34, 14)};
    for (const QRectF& r : reponses) {
        g.setPen(trait(kEncre, 2));
        g.setBrush(kBlanc);
        g.drawRect(r);
        mot(g, r.left() + 5, r.center().y(), r.width() - 10);
    }
    coche(g, QPointF(69, 90), 20);
}

// Mixed-up text: the sentences of the text, numbered, out of order.
void texte_melange(QPainter& g)
{
    tuile(g, QColor(150, 120, 80));
    const char* const numeros[3] = {"2", "3", "1"};
    for (int i = 0; i < 3; ++i) {
        const double y = 12 + i * 31;
        page(g, QRectF(8, y, 66, 26));
        texte(g, QRectF(8, y, 18, 26), QString::fromLatin1(numeros[i]), 18);
        mot(g, 28, y + 9, 40);
        mot(g, 28, y + 18, 26);
    }
    QPainterPath chemin(QPointF(80, 86));
    chemin.cubicTo(QPointF(96, 70), QPointF(96, 34), QPointF(82, 22));
    fleche(g, chemin, kEncre, 3.5);
}

// Text with errors: a big magnifying glass over a text, a wrong word
// underlined in red inside the lens.
void texte_erreurs(QPainter& g)
{
    tuile(g, QColor(120, 120, 130));
    page(g, QRectF(8, 10, 62, 60));
    ligne(g, 14, 22, {22, 20});
    ligne(g, 14, 58, {16, 28});
    loupe(g, QPointF(42, 42), 27);
    mot(g, 26, 38, 32);
    QPainterPath vague(QPointF(25, 48));
    for (int i = 0; i < 6; ++i)
        vague.quadTo(QPointF(27.7 + i * 5.5, i % 2 ? 53 : 43), QPointF(30.5 + i * 5.5, 48));
    g.setPen(trait(kRougeFaux, 3.5));
    g.setBrush(Qt::NoBrush);
    g.drawPath(vague);
}

// Dictation: a voice speaks, the pupil writes.
void dictee(QPainter& g)
{
    tuile(g, QColor(100, 150, 200));
    g.setPen(trait(kEncre, 2.5));
    g.setBrush(QColor(90, 90, 100));
    g.drawRect(QRectF(14, 22, 14, 20));
    g.drawPolygon(QPolygonF{QPointF(28, 22), QPointF(44, 10), QPointF(44, 54), QPointF(28, 42)});
    g.setBrush(Qt::NoBrush);
    g.drawArc(QRectF(42, 18, 16, 28), -55 * 16, 110 * 16);
    g.drawArc(QRectF(44, 10, 26, 44), -55 * 16, 110 * 16);
    page(g, QRectF(10, 64, 80, 36));
    g.setPen(trait(kEncre, 1.5));
    g.drawLine(QPointF(16, 88), QPointF(84, 88));
    QPainterPath ecrit(QPointF(18, 84));
    for (int i = 0; i < 5; ++i)
        ecrit.quadTo(QPointF(21 + i * 7, i % 2 ? 86 : 74), QPointF(25 + i * 7, 84));
    g.setPen(trait(QColor(30, 60, 170), 2.2));
    g.drawPath(ecrit);
    crayon(g, QPointF(56, 84), -40, 40);
}

using Scene = void (*)(QPainter&);

const Scene kExercices[] = {cloze,           reconstitution, mots_frequents, flash,
                            phrases_melangees, phrases_incompletes, sans_espaces, lecture_rapide,
                            mots_semblables, intrus,          ordre_alphabetique, memoire_mots,
                            memoire_images,  quiz,            texte_melange,  texte_erreurs};

// ---- The pupil, group and side-panel pictures -------------------------------------

// Drawn in a box of 66 x 74 units.
void outil(QPainter& g, int indice)
{
    static const QColor livres[] = {{230, 80, 60}, {150, 200, 60}, {50, 140, 210}, {210, 70, 150}};
    g.scale(100.0 / 66, 100.0 / 66);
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
    case 19: // preferences: a gear-like wheel
        g.setBrush(QColor(150, 150, 160));
        g.drawEllipse(QRectF(12, 16, 42, 42));
        g.setBrush(Qt::white);
        g.drawEllipse(QRectF(26, 30, 14, 14));
        break;
    case 20: // library: books
        for (int i = 0; i < 4; ++i) {
            g.setBrush(livres[i]);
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
}

} // namespace

QPixmap barre(int indice)
{
    if (indice >= 0 && indice < static_cast<int>(std::size(kExercices)))
        return dessiner(kExercices[indice]);
    if (indice == 18)
        return dessiner(dictee);
    return dessiner([indice](QPainter& g) { outil(g, indice); });
}

} // namespace tav::images

namespace tav {

QString fichier_image_barre(int indice)
{
    if (indice <= 15)
        return QStringLiteral("b%1.jpg").arg(indice + 1);
    return indice == 16 ? QStringLiteral("eleve.jpg")
                        : (indice == 17 ? QStringLiteral("groupe.jpg") : QStringLiteral("dictee.jpg"));
}

QString fichier_image_aide(int indice)
{
    return fichier_image_barre(indice).replace(QStringLiteral(".jpg"), QStringLiteral(".png"));
}

} // namespace tav
