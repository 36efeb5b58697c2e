// Shape and line controls: a filled box, a circle or a vertical line drawn
// on a form. They take no mouse events of their own (a move over a shape is
// a move over the form beneath it) and keep their colours as properties
// that tests read.
#pragma once

#include <QColor>
#include <QWidget>

namespace rt {

class Figure : public QWidget {
    Q_OBJECT
public:
    enum class Genre { Rectangle, Cercle, LigneVerticale };

    Figure(QWidget* parent, const QString& nom, Genre genre);

    Genre genre() const { return m_genre; }

    // Fill colour; an invalid colour leaves the inside transparent.
    void setRemplissage(const QColor& c);
    QColor remplissage() const { return m_remplissage; }
    // Border (or line) colour; black unless set.
    void setTrait(const QColor& c);
    QColor trait() const { return m_trait; }
    void setPointille(bool pointille);
    bool pointille() const { return m_pointille; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    Genre m_genre;
    QColor m_remplissage;
    QColor m_trait = Qt::black;
    bool m_pointille = false;
};

} // namespace rt
