#include "runtime/apercu_clavier.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>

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

bool arretTab(const QWidget* racine, const QWidget* w)
{
    return w && w != racine && racine->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(racine)
           && w->isEnabled() && !w->focusProxy();
}

QWidget* premierArretTab(QWidget* racine)
{
    for (QWidget* w = racine->nextInFocusChain(); w != racine; w = w->nextInFocusChain())
        if (arretTab(racine, w))
            return w;
    return nullptr;
}

bool toucheDeDeplacement(int touche)
{
    switch (touche) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

bool tabuler(QWidget* racine, bool enAvant)
{
    if (!racine)
        return false;
    QWidget* depart = racine->focusWidget();
    if (!depart || (depart != racine && !racine->isAncestorOf(depart)))
        depart = racine;
    QWidget* w = depart;
    do {
        w = enAvant ? w->nextInFocusChain() : w->previousInFocusChain();
        if (arretTab(racine, w)) {
            w->setFocus(enAvant ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    } while (w != depart);
    return false;
}

bool ApercuClavier::eventFilter(QObject* o, QEvent* e)
{
    if (!m_actif || !m_fenetre)
        return false;
    if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease)
        return false;
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || w->window() != m_fenetre)
        return false;
    const int touche = static_cast<QKeyEvent*>(e)->key();
    if (touche == Qt::Key_Tab || touche == Qt::Key_Backtab) {
        // The focus moves on, as the key itself never reaches a control
        // (a text box would take Tab as a character).
        if (e->type() == QEvent::KeyPress)
            tabuler(m_fenetre, touche == Qt::Key_Tab);
        return true;
    }
    // A focused button takes its own keys (Space, Enter), and the menu bar,
    // once Alt or F10 has given it the keyboard, its arrows and Enter:
    // neither can change the text.
    return !qobject_cast<QAbstractButton*>(w) && !qobject_cast<QMenuBar*>(w);
}

} // namespace rt
