#include "games/images_qcm.h"

#include "exercises_text/images_exercices.h"
#include "pupils/images_retour.h"

#include <QPainter>
#include <QPainterPath>
#include <QTransform>

namespace tav::images_qcm {

namespace {

// The upright hand of the hint popup, turned by that many degrees.
QPixmap main_tournee(double degres)
{
    QTransform t;
    t.rotate(degres);
    return images_exo::main_debout().transformed(t, Qt::SmoothTransformation);
}

} // namespace

QPixmap robot(bool sourire, bool lampeAllumee) { return images_retour::robot(sourire, lampeAllumee); }

QPixmap robot_content() { return images_retour::robot(true, false, true); }

QPixmap main_vers_le_bas(int pose)
{
    // The second pose leans a little, so that the two frames make the hand
    // wave at the list.
    return main_tournee(pose == 0 ? 180 : 165);
}

QPixmap main_vers_les_reponses() { return main_tournee(45); }

QPixmap bulle()
{
    const int l = 168, h = 136;
    QPixmap p(l, h);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);

    // A rounded cloud of words with its tail going down to the left, where
    // the robot stands.
    QPainterPath forme;
    forme.addRoundedRect(QRectF(4, 4, l - 8, h - 34), 34, 34);
    QPainterPath queue;
    queue.moveTo(40, h - 40);
    queue.lineTo(26, h - 4);
    queue.lineTo(72, h - 40);
    queue.closeSubpath();
    forme = forme.united(queue);

    g.setPen(QPen(QColor(60, 60, 60), 3));
    g.setBrush(QColor(255, 255, 240));
    g.drawPath(forme);
    return p;
}

} // namespace tav::images_qcm
