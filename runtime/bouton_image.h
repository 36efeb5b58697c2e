// A picture that acts as a button: stretched over the button's whole face,
// a thin frame when asked, the hand cursor over it, a face colour; or a
// caption drawn as a label draws it. It is a real button: Tab reaches it
// (unless its form gives it no focus), Space and Enter press it, it draws a
// focus rectangle while it has the focus, and assistive technology sees a
// push button named by its tool tip, by its caption, or by the name its
// form gives it with setAccessibleName.
#pragma once

#include <QAbstractButton>
#include <QPixmap>

namespace rt {

class BoutonImage : public QAbstractButton {
    Q_OBJECT
public:
    explicit BoutonImage(QWidget* parent = nullptr, const QString& nom = QString());

    // Loads a picture file; false (and the picture kept) when it cannot.
    bool chargerImage(const QString& chemin);
    void setImage(const QPixmap& image);
    QPixmap pixmap() const { return m_image; }

    void setCadre(bool simple);
    bool cadre() const { return m_cadre; }
    void setFace(const QColor& couleur);

    // The picture stretched over the face (the default), or at its own
    // size in the middle.
    void setScaledContents(bool etiree);
    // Where the caption sits on the face.
    void setAlignment(Qt::Alignment alignement);
    Qt::Alignment alignment() const { return m_alignement; }

    // For a label that takes clicks: like any label it never takes the
    // focus, and the pointer over it is its container's.
    void commeEtiquette();

    QSize sizeHint() const override;

signals:
    // Any mouse button pressed on it (the left one also by Space, Enter
    // and an assistive technology's press).
    void pressed(Qt::MouseButton bouton);
    void survole();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool event(QEvent* e) override;

private:
    QPixmap m_image;
    bool m_cadre = false;
    bool m_etiree = true;
    Qt::Alignment m_alignement = Qt::AlignCenter;
    // The tool tip last given as the accessible name: a name the form set
    // itself is never replaced.
    QString m_nomDeBulle;
};

} // namespace rt
