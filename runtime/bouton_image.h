// A stretched picture that acts as a button: a click, the mouse button
// pressed, a thin frame when asked, the hand cursor over it, a face colour.
#pragma once

#include <QLabel>
#include <QPixmap>

namespace rt {

class BoutonImage : public QLabel {
    Q_OBJECT
public:
    explicit BoutonImage(QWidget* parent = nullptr, const QString& nom = QString());

    // Loads a picture file; false (and the picture kept) when it cannot.
    bool chargerImage(const QString& chemin);
    void setImage(const QPixmap& image);
    void setCadre(bool simple);
    bool cadre() const;
    void setFace(const QColor& couleur);

signals:
    void clicked();
    void pressed(Qt::MouseButton bouton);
    void survole();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent* e) override;

private:
    bool m_appui = false;
};

} // namespace rt
