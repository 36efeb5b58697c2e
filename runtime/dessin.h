// A drawing surface in units of its own (a scale width and height mapped
// onto the widget): named lines, broken lines, rectangles and circles, kept
// as a list of figures and painted again whenever the widget repaints.
// Tests read the figures instead of pixels. Rectangles (filled, without
// border) lie under everything, then the circles, then the lines and broken
// lines in the order they were added.
#pragma once

#include <QColor>
#include <QHash>
#include <QList>
#include <QPointF>
#include <QString>
#include <QWidget>

namespace rt {

struct ElementDessin {
    enum class Genre { Ligne, Rectangle, Cercle, LigneBrisee };
    Genre genre = Genre::Ligne;
    QString nom;
    // A line from (x1, y1) to (x2, y2); a rectangle from its top left
    // (x1, y1) to its bottom right (x2, y2); a circle centred on (x1, y1).
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // A broken line: a segment from each point to the next (a curve of
    // many values is one figure, not one figure per value).
    QList<QPointF> points{};
    double rayon = 0; // circles, in horizontal units
    QColor couleur = Qt::black;
    bool pointille = false;
    bool rempli = false; // rectangles and circles
    QColor remplissage = Qt::white;
    bool visible = true;
};

class Dessin : public QWidget {
    Q_OBJECT
public:
    explicit Dessin(QWidget* parent = nullptr, const QString& nom = QString());

    // The units across and down the widget (600 x 480 makes x 600 the
    // right edge).
    void setEchelle(double largeur, double hauteur);
    double echelleLargeur() const { return m_largeur; }
    double echelleHauteur() const { return m_hauteur; }

    // Adds a figure (a figure of the same name is replaced in place). A
    // figure keeps the name it was added with: a name is found by a table
    // made as figures are added, however many there are.
    ElementDessin& ajouter(const ElementDessin& f);
    ElementDessin& ligne(const QString& nom, double x1, double y1, double x2, double y2, const QColor& couleur = Qt::black,
                  bool pointille = false);
    ElementDessin& cercle(double x, double y, double rayon, const QColor& contour, const QColor& remplissage,
                          const QString& nom = QString());
    ElementDessin& ligneBrisee(const QString& nom, const QList<QPointF>& points, const QColor& couleur = Qt::black);

    // The figure of that name, nullptr when there is none.
    ElementDessin* figure(const QString& nom);
    const QList<ElementDessin>& figures() const { return m_figures; }
    // Repaints after figures were changed through figure().
    void rafraichir() { update(); }

    QPointF enPixels(double x, double y) const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    double m_largeur = 1, m_hauteur = 1;
    QList<ElementDessin> m_figures;
    QHash<QString, qsizetype> m_parNom; // index in m_figures
};

} // namespace rt
