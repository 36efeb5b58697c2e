#include "runtime/apercu_clavier.h"

#include <QApplication>
#include <QKeyEvent>

namespace rt {

ApercuClavier::ApercuClavier(QWidget* fenetre) : QObject(fenetre), m_fenetre(fenetre)
{
    qApp->installEventFilter(this);
}

ApercuClavier::~ApercuClavier()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

bool ApercuClavier::eventFilter(QObject* o, QEvent* e)
{
    if (!m_actif || !m_fenetre)
        return false;
    if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease)
        return false;
    auto* w = qobject_cast<QWidget*>(o);
    return w && w->window() == m_fenetre;
}

} // namespace rt
