#include "runtime/dessin.h"

#include <QPainter>

namespace rt {

Dessin::Dessin(QWidget* parent, const QString& nom) : QWidget(parent)
{
    setObjectName(nom);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Dessin::setEchelle(double largeur, double hauteur)
{
    m_largeur = largeur > 0 ? largeur : 1;
    m_hauteur = hauteur > 0 ? hauteur : 1;
    update();
}

Figure& Dessin::ajouter(const Figure& f)
{
    update();
    if (!f.nom.isEmpty())
        if (Figure* deja = figure(f.nom)) {
            *deja = f;
            return *deja;
        }
    m_figures.append(f);
    return m_figures.last();
}

Figure& Dessin::ligne(const QString& nom, double x1, double y1, double x2, double y2, const QColor& couleur,
                      bool pointille)
{
    return ajouter({.nom = nom, .x1 = x1, .y1 = y1, .x2 = x2, .y2 = y2, .couleur = couleur, .pointille = pointille});
}

Figure& Dessin::cercle(double x, double y, double rayon, const QColor& contour, const QColor& remplissage)
{
    return ajouter({.genre = Figure::Genre::Cercle, .nom = {}, .x1 = x, .y1 = y, .rayon = rayon, .couleur = contour,
                    .rempli = true, .remplissage = remplissage});
}

Figure* Dessin::figure(const QString& nom)
{
    for (Figure& f : m_figures)
        if (f.nom == nom)
            return &f;
    return nullptr;
}

QPointF Dessin::enPixels(double x, double y) const
{
    return QPointF(x * width() / m_largeur, y * height() / m_hauteur);
}

void Dessin::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const auto plume = [](const Figure& f) {
        QPen pen(f.couleur, 0); // one pixel whatever the scale
        pen.setStyle(f.pointille ? Qt::DotLine : Qt::SolidLine);
        return pen;
    };
    for (Figure::Genre genre : {Figure::Genre::Rectangle, Figure::Genre::Cercle, Figure::Genre::Ligne}) {
        for (const Figure& f : m_figures) {
            if (f.genre != genre || !f.visible)
                continue;
            p.setPen(plume(f));
            p.setBrush(f.rempli ? QBrush(f.remplissage) : QBrush(Qt::NoBrush));
            const QPointF a = enPixels(f.x1, f.y1);
            switch (f.genre) {
            case Figure::Genre::Rectangle:
                p.setPen(Qt::NoPen);
                p.drawRect(QRectF(a, enPixels(f.x2, f.y2)));
                break;
            case Figure::Genre::Cercle: {
                const double r = f.rayon * width() / m_largeur;
                p.drawEllipse(a, r, r);
                break;
            }
            case Figure::Genre::Ligne:
                // A line of no length shows nothing.
                if (f.x1 != f.x2 || f.y1 != f.y2)
                    p.drawLine(a, enPixels(f.x2, f.y2));
                break;
            }
        }
    }
}

} // namespace rt
