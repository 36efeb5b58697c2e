/*
 * Keeps the requested pointer state and applies it through Qt's stack of override cursors.
 */
#include "runtime/pointeur.h"

#include <QCursor>
#include <QGuiApplication>

namespace rt {

static Pointeur s_pointeur = Pointeur::Defaut;

void setPointeurEcran(Pointeur p)
{
    s_pointeur = p;
    if (p == Pointeur::Sablier) {
        if (QGuiApplication::overrideCursor())
            QGuiApplication::changeOverrideCursor(QCursor(Qt::WaitCursor));
        else
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        return;
    }
    // Qt stacks override cursors and each restore removes one, so the loop empties the stack;
    // Fleche and Defaut both end here.
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

Pointeur pointeurEcran() { return s_pointeur; }

} // namespace rt
