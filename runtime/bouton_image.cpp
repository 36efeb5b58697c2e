#include "runtime/bouton_image.h"

#include <QMouseEvent>

namespace rt {

BoutonImage::BoutonImage(QWidget* parent, const QString& nom) : QLabel(parent)
{
    setObjectName(nom);
    setScaledContents(true);
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    setAlignment(Qt::AlignCenter);
}

bool BoutonImage::chargerImage(const QString& chemin)
{
    QPixmap p;
    if (!p.load(chemin))
        return false;
    setPixmap(p);
    return true;
}

void BoutonImage::setImage(const QPixmap& image) { setPixmap(image); }

void BoutonImage::setCadre(bool simple)
{
    setFrameShape(simple ? QFrame::Box : QFrame::NoFrame);
}

bool BoutonImage::cadre() const { return frameShape() == QFrame::Box; }

void BoutonImage::setFace(const QColor& couleur)
{
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, couleur);
    setPalette(p);
}

void BoutonImage::mousePressEvent(QMouseEvent* e)
{
    m_appui = true;
    emit pressed(e->button());
}

void BoutonImage::mouseReleaseEvent(QMouseEvent* e)
{
    const bool dedans = rect().contains(e->position().toPoint());
    if (m_appui && dedans && e->button() == Qt::LeftButton) {
        m_appui = false;
        emit clicked();
        return;
    }
    m_appui = false;
}

void BoutonImage::mouseMoveEvent(QMouseEvent* e)
{
    // Accepted here: the container must not take the move as one over
    // its empty part.
    e->accept();
    emit survole();
}

void BoutonImage::enterEvent(QEnterEvent* e)
{
    emit survole();
    QLabel::enterEvent(e);
}

} // namespace rt
