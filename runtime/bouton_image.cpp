#include "runtime/bouton_image.h"

#include "runtime/accessibilite.h"
#include "runtime/fichiers.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

namespace rt {

BoutonImage::BoutonImage(QWidget* parent, const QString& nom) : QAbstractButton(parent)
{
    installerAccessibilite();
    setObjectName(nom);
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    // Keyboard only: a click must not take the focus from the text or the
    // answer the pupil is working in.
    setFocusPolicy(Qt::TabFocus);
    // Painted like the picture and the label it stands for.
    setBackgroundRole(QPalette::Window);
    setForegroundRole(QPalette::WindowText);
    // The left button's press, whatever road it came by.
    connect(this, &QAbstractButton::pressed, this, [this] { emit pressed(Qt::LeftButton); });
}

bool BoutonImage::chargerImage(const QString& chemin)
{
    QPixmap p;
    if (!lireImage(chemin, p))
        return false;
    setImage(p);
    return true;
}

void BoutonImage::setImage(const QPixmap& image)
{
    m_image = image;
    updateGeometry();
    update();
}

void BoutonImage::setCadre(bool simple)
{
    if (m_cadre == simple)
        return;
    m_cadre = simple;
    update();
}

void BoutonImage::setFace(const QColor& couleur)
{
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, couleur);
    setPalette(p);
}

void BoutonImage::setScaledContents(bool etiree)
{
    m_etiree = etiree;
    update();
}

void BoutonImage::setAlignment(Qt::Alignment alignement)
{
    m_alignement = alignement;
    update();
}

void BoutonImage::commeEtiquette()
{
    setFocusPolicy(Qt::NoFocus);
    unsetCursor();
}

QSize BoutonImage::sizeHint() const
{
    if (!m_image.isNull())
        return m_image.deviceIndependentSize().toSize();
    const QSize t = fontMetrics().size(Qt::TextSingleLine, text());
    return t + QSize(2, 2);
}

void BoutonImage::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QRect face = rect();
    if (m_cadre) {
        // A plain one-pixel box in the caption's colour.
        p.setPen(palette().color(QPalette::WindowText));
        p.drawRect(face.adjusted(0, 0, -1, -1));
        face.adjust(1, 1, -1, -1);
    }
    if (!m_image.isNull()) {
        if (m_etiree) {
            p.drawPixmap(face, m_image);
        } else {
            QRect r(QPoint(0, 0), m_image.deviceIndependentSize().toSize());
            r.moveCenter(face.center());
            p.drawPixmap(r, m_image);
        }
    }
    if (!text().isEmpty()) {
        // A framed caption at a side keeps half an "x" off the frame.
        QRect zone = face;
        const int retrait = m_cadre ? fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 : 0;
        if (m_alignement & Qt::AlignLeft)
            zone.setLeft(zone.left() + retrait);
        else if (m_alignement & Qt::AlignRight)
            zone.setRight(zone.right() - retrait);
        style()->drawItemText(&p, zone, static_cast<int>(m_alignement), palette(), isEnabled(), text(),
                              foregroundRole());
    }
    if (hasFocus()) {
        // The dotted focus rectangle, dark dots over light so that it shows
        // on any picture.
        const QRect r = rect().adjusted(3, 3, -4, -4);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Qt::white, 1));
        p.drawRect(r);
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        p.drawRect(r);
    }
}

void BoutonImage::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) {
        QAbstractButton::mousePressEvent(e);
        return;
    }
    // The other buttons press without clicking (the side panel's results
    // picture shows the group's results on them).
    e->accept();
    emit pressed(e->button());
}

void BoutonImage::mouseMoveEvent(QMouseEvent* e)
{
    QAbstractButton::mouseMoveEvent(e);
    // Accepted here: the container must not take the move as one over
    // its empty part.
    e->accept();
    emit survole();
}

void BoutonImage::enterEvent(QEnterEvent* e)
{
    emit survole();
    QAbstractButton::enterEvent(e);
}

void BoutonImage::keyPressEvent(QKeyEvent* e)
{
    // A focused command button takes Enter as a click, as Space. Its
    // repeats while the key is held are the button's too: left to the
    // form, they would reach a box's own Enter, which presses the focused
    // button again at each one.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->accept();
        if (!e->isAutoRepeat())
            click();
        return;
    }
    QAbstractButton::keyPressEvent(e);
}

bool BoutonImage::event(QEvent* e)
{
    if (e->type() == QEvent::ToolTipChange) {
        // The tool tip names the button, unless the form named it itself.
        if (accessibleName().isEmpty() || accessibleName() == m_nomDeBulle) {
            m_nomDeBulle = toolTip();
            setAccessibleName(m_nomDeBulle);
        }
    }
    return QAbstractButton::event(e);
}

} // namespace rt
