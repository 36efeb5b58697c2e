/*
 * Setters store a value and schedule a repaint; paintEvent redraws the shape from those values and
 * the widget's current size.
 */
#include "runtime/figures.h"

#include <QPainter>

namespace rt {

Figure::Figure(QWidget* parent, const QString& nom, Genre genre) : QWidget(parent), m_genre(genre)
{
    setObjectName(nom);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Figure::setRemplissage(const QColor& c)
{
    m_remplissage = c;
    update();
}

void Figure::setTrait(const QColor& c)
{
    m_trait = c;
    update();
}

void Figure::setPointille(bool pointille)
{
    m_pointille = pointille;
    update();
}

void Figure::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QPen stylo(m_trait);
    stylo.setStyle(m_pointille ? Qt::DotLine : Qt::SolidLine);
    p.setPen(stylo);
    p.setBrush(m_remplissage.isValid() ? QBrush(m_remplissage) : QBrush(Qt::NoBrush));
    // The one-pixel outline falls one pixel past the rectangle's width and height: a 100 by 40
    // widget draws 99 by 39, or its right and bottom edges would be clipped.
    const QRect r = rect().adjusted(0, 0, -1, -1);
    switch (m_genre) {
    case Genre::Rectangle:
        p.drawRect(r);
        break;
    case Genre::Cercle: {
        const int d = qMin(r.width(), r.height());
        p.setRenderHint(QPainter::Antialiasing);
        // Centred along the longer side: in 99 by 39, d is 39 and x starts at 30.
        p.drawEllipse(QRect(r.x() + (r.width() - d) / 2, r.y() + (r.height() - d) / 2, d, d));
        break;
    }
    case Genre::LigneVerticale:
        p.drawLine(QPoint(width() / 2, 0), QPoint(width() / 2, height() - 1));
        break;
    }
}

} // namespace rt
