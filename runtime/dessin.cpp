/*
 * Figures are kept in scale units and turned into pixels at each paint, so a resized widget needs
 * no new figures. The drawing calls all end in ajouter, which appends a figure or overwrites the
 * one of the same name, and m_parNom holds the index of each named figure. Nothing removes or
 * reorders figures, which is what keeps those indexes right.
 */
#include "runtime/dessin.h"

#include <QPainter>

namespace rt {

Dessin::Dessin(QWidget* parent, const QString& nom) : QWidget(parent)
{
    setObjectName(nom);
    // Mouse events pass through to the widget beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Dessin::setEchelle(double largeur, double hauteur)
{
    // A scale of zero or less becomes 1, since enPixels divides by it.
    m_largeur = largeur > 0 ? largeur : 1;
    m_hauteur = hauteur > 0 ? hauteur : 1;
    update();
}

ElementDessin& Dessin::ajouter(const ElementDessin& f)
{
    update();
    if (!f.nom.isEmpty()) {
        const auto deja = m_parNom.constFind(f.nom);
        if (deja != m_parNom.constEnd()) {
            // The replaced figure keeps its index, and so its place in the drawing order. The
            // reference returned here or below holds only until the next figure is appended, which
            // may move the list.
            ElementDessin& e = m_figures[*deja];
            e = f;
            return e;
        }
        // The size before the append is the index the new figure will get.
        m_parNom.insert(f.nom, m_figures.size());
    }
    m_figures.append(f);
    return m_figures.last();
}

ElementDessin& Dessin::ligne(const QString& nom, double x1, double y1, double x2, double y2, const QColor& couleur,
                      bool pointille)
{
    return ajouter({.nom = nom, .x1 = x1, .y1 = y1, .x2 = x2, .y2 = y2, .couleur = couleur, .pointille = pointille});
}

ElementDessin& Dessin::cercle(double x, double y, double rayon, const QColor& contour, const QColor& remplissage,
                              const QString& nom)
{
    return ajouter({.genre = ElementDessin::Genre::Cercle, .nom = nom, .x1 = x, .y1 = y, .rayon = rayon,
                    .couleur = contour, .rempli = true, .remplissage = remplissage});
}

ElementDessin& Dessin::ligneBrisee(const QString& nom, const QList<QPointF>& points, const QColor& couleur)
{
    return ajouter({.genre = ElementDessin::Genre::LigneBrisee, .nom = nom, .points = points, .couleur = couleur});
}

ElementDessin* Dessin::figure(const QString& nom)
{
    const auto i = m_parNom.constFind(nom);
    // Changes made through this pointer show once rafraichir is called. The name must not be
    // changed through it, as the table would still hold the old one.
    return i == m_parNom.constEnd() ? nullptr : &m_figures[*i];
}

QPointF Dessin::enPixels(double x, double y) const
{
    // With a scale of 600 x 480 on a widget 1200 pixels wide, x 300 falls at pixel 600.
    return QPointF(x * width() / m_largeur, y * height() / m_hauteur);
}

void Dessin::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const auto plume = [](const ElementDessin& f) {
        QPen pen(f.couleur, 0); // one pixel whatever the scale
        pen.setStyle(f.pointille ? Qt::DotLine : Qt::SolidLine);
        return pen;
    };
    using G = ElementDessin::Genre;
    const auto aSonTour = [](G genre, G tour) { return genre == tour || (genre == G::LigneBrisee && tour == G::Ligne); };
    // One pass over the figures for each layer: what is painted later covers what came before,
    // whatever the order of adding.
    for (G tour : {G::Rectangle, G::Cercle, G::Ligne}) {
        for (const ElementDessin& f : m_figures) {
            if (!aSonTour(f.genre, tour) || !f.visible)
                continue;
            p.setPen(plume(f));
            p.setBrush(f.rempli ? QBrush(f.remplissage) : QBrush(Qt::NoBrush));
            const QPointF a = enPixels(f.x1, f.y1);
            switch (f.genre) {
            case G::Rectangle:
                // Replaces the pen set above, so that the rectangle has no border.
                p.setPen(Qt::NoPen);
                p.drawRect(QRectF(a, enPixels(f.x2, f.y2)));
                break;
            case G::Cercle: {
                // Both radii use the horizontal scale, so a circle stays round when the two scales
                // differ.
                const double r = f.rayon * width() / m_largeur;
                p.drawEllipse(a, r, r);
                break;
            }
            case G::Ligne:
                // A line of no length shows nothing.
                if (f.x1 != f.x2 || f.y1 != f.y2)
                    p.drawLine(a, enPixels(f.x2, f.y2));
                break;
            case G::LigneBrisee: {
                QPolygonF trace;
                trace.reserve(f.points.size());
                for (const QPointF& q : f.points)
                    trace << enPixels(q.x(), q.y());
                if (trace.size() >= 2)
                    p.drawPolyline(trace);
                break;
            }
            }
        }
    }
}

} // namespace rt
