// A surface that text is printed onto, at a pen position, in the current
// font and colour, measured in points or in twips. It keeps what it printed
// (each run with its place, font and colour) and paints it again whenever
// the widget repaints, so the drawing survives being covered; tests read the
// runs instead of pixels. Controls laid over the text are its children and
// share its coordinates.
#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QPointF>
#include <QString>
#include <QWidget>

namespace rt {

enum class Unite { Twips, Points };

struct Trace {
    QString texte;
    double x = 0, y = 0; // in the surface's unit, top left of the run
    QColor couleur;
    QFont police;
};

class Canevas : public QWidget {
    Q_OBJECT
public:
    explicit Canevas(QWidget* parent = nullptr, const QString& nom = QString());

    void setUnite(Unite u) { m_unite = u; }
    Unite unite() const { return m_unite; }

    double currentX() const { return m_x; }
    double currentY() const { return m_y; }
    void setCurrentX(double x) { m_x = x; }
    void setCurrentY(double y) { m_y = y; }

    QColor foreColor() const { return m_couleur; }
    void setForeColor(const QColor& c) { m_couleur = c; }

    // The printing font (not the widget's own font).
    QFont police() const { return m_police; }
    void setPolice(const QFont& f) { m_police = f; }
    void setTaillePolice(double points) { m_police.setPointSizeF(points); }
    void setNomPolice(const QString& nom) { m_police.setFamily(nom); }

    // Width of the text's longest line and height of all its lines.
    double TextWidth(const QString& t) const;
    double TextHeight(const QString& t) const;

    // Prints at the pen. A line feed inside the text starts a new line (the
    // pen back to the left edge, one line height down); with `finDeLigne`
    // the pen also goes to the start of the next line afterwards, else it
    // stays after the text.
    void Print(const QString& t, bool finDeLigne = true);

    // Forgets every run and puts the pen at the top left.
    void Cls();

    const QList<Trace>& traces() const { return m_traces; }

    // Conversions between the surface's unit and pixels.
    int enPixels(double unites) const;
    double depuisPixels(double pixels) const;
    QRect rectangle(double x, double y, double largeur, double hauteur) const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    double hauteurLigne() const;
    Unite m_unite = Unite::Twips;
    double m_x = 0, m_y = 0;
    QColor m_couleur = Qt::black;
    QFont m_police;
    QList<Trace> m_traces;
};

} // namespace rt
