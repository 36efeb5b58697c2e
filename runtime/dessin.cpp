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

ElementDessin& Dessin::ajouter(const ElementDessin& f)
{
    update();
    if (!f.nom.isEmpty())
        if (ElementDessin* deja = figure(f.nom)) {
            *deja = f;
            return *deja;
        }
    m_figures.append(f);
    return m_figures.last();
}

ElementDessin& Dessin::ligne(const QString& nom, double x1, double y1, double x2, double y2, const QColor& couleur,
                      bool pointille)
{
    return ajouter({.nom = nom, .x1 = x1, .y1 = y1, .x2 = x2, .y2 = y2, .couleur = couleur, .pointille = pointille});
}

ElementDessin& Dessin::cercle(double x, double y, double rayon, const QColor& contour, const QColor& remplissage)
{
    return ajouter({.genre = ElementDessin::Genre::Cercle, .nom = {}, .x1 = x, .y1 = y, .rayon = rayon, .couleur = contour,
                    .rempli = true, .remplissage = remplissage});
}

ElementDessin* Dessin::figure(const QString& nom)
{
    for (ElementDessin& f : m_figures)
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
    const auto plume = [](const ElementDessin& f) {
        QPen pen(f.couleur, 0); // one pixel whatever the scale
        pen.setStyle(f.pointille ? Qt::DotLine : Qt::SolidLine);
        return pen;
    };
    for (ElementDessin::Genre genre : {ElementDessin::Genre::Rectangle, ElementDessin::Genre::Cercle, ElementDessin::Genre::Ligne}) {
        for (const ElementDessin& f : m_figures) {
            if (f.genre != genre || !f.visible)
                continue;
            p.setPen(plume(f));
            p.setBrush(f.rempli ? QBrush(f.remplissage) : QBrush(Qt::NoBrush));
            const QPointF a = enPixels(f.x1, f.y1);
            switch (f.genre) {
            case ElementDessin::Genre::Rectangle:
                p.setPen(Qt::NoPen);
                p.drawRect(QRectF(a, enPixels(f.x2, f.y2)));
                break;
            case ElementDessin::Genre::Cercle: {
                const double r = f.rayon * width() / m_largeur;
                p.drawEllipse(a, r, r);
                break;
            }
            case ElementDessin::Genre::Ligne:
                // A line of no length shows nothing.
                if (f.x1 != f.x2 || f.y1 != f.y2)
                    p.drawLine(a, enPixels(f.x2, f.y2));
                break;
            }
        }
    }
}

} // namespace rt
