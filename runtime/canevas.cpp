/*
 * Text is kept as runs placed in the surface's unit; pixels come in only when it is measured or
 * painted. Print stores each line at the pen, in the printing font, and moves the pen by the
 * measured width; paintEvent replays the runs in the order they were printed. Runs hold bare
 * numbers, so the unit has to be settled before the first Print: a later change would move what is
 * already there.
 */
#include "runtime/canevas.h"

#include "runtime/echelle.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace rt {

Canevas::Canevas(QWidget* parent, const QString& nom) : QWidget(parent)
{
    setObjectName(nom);
    m_police = font();
}

// Twips per unit of the surface.
static double twipsParUnite(Unite u) { return u == Unite::Points ? 20.0 : 1.0; }

int Canevas::enPixels(double unites) const
{
    // A point is 20 twips: at 15 twips to the pixel, 9 points are 180 twips, so 12 pixels.
    return static_cast<int>(std::lround(unites * twipsParUnite(m_unite) / twipsParPixel()));
}

double Canevas::depuisPixels(double pixels) const
{
    return pixels * twipsParPixel() / twipsParUnite(m_unite);
}

QRect Canevas::rectangle(double x, double y, double largeur, double hauteur) const
{
    return QRect(enPixels(x), enPixels(y), enPixels(largeur), enPixels(hauteur));
}

double Canevas::TextWidth(const QString& t) const
{
    const QFontMetricsF fm(m_police, this);
    double max = 0;
    for (const QString& ligne : t.split(QLatin1Char('\n')))
        max = std::max(max, fm.horizontalAdvance(QString(ligne).remove(QLatin1Char('\r'))));
    return depuisPixels(max);
}

double Canevas::hauteurLigne() const
{
    const QFontMetricsF fm(m_police, this);
    return depuisPixels(fm.height());
}

double Canevas::TextHeight(const QString& t) const
{
    // An empty text is one line high, and a final line feed counts the empty line after it.
    return hauteurLigne() * (t.count(QLatin1Char('\n')) + 1);
}

void Canevas::Print(const QString& t, bool finDeLigne)
{
    const QStringList lignes = t.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lignes.size(); ++i) {
        if (i > 0) {
            m_x = 0;
            m_y += hauteurLigne();
        }
        QString ligne = lignes.at(i);
        ligne.remove(QLatin1Char('\r'));
        // An empty line leaves no run, yet the pen has already moved down for it.
        if (!ligne.isEmpty()) {
            m_traces.append({ligne, m_x, m_y, m_couleur, m_police});
            m_x += TextWidth(ligne);
        }
    }
    if (finDeLigne) {
        m_x = 0;
        m_y += hauteurLigne();
    }
    update();
}

void Canevas::Cls()
{
    m_traces.clear();
    m_x = 0;
    m_y = 0;
    update();
}

void Canevas::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    for (const Trace& t : m_traces) {
        p.setFont(t.police);
        p.setPen(t.couleur);
        const QFontMetricsF fm(t.police, this);
        const double px = t.x * twipsParUnite(m_unite) / twipsParPixel();
        const double py = t.y * twipsParUnite(m_unite) / twipsParPixel();
        // drawText places the baseline while a run keeps its top left, hence the ascent.
        p.drawText(QPointF(px, py + fm.ascent()), t.texte);
    }
}

} // namespace rt
