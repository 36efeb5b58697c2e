// The 16-colour palette of the answers and colour helpers for widgets.
#pragma once

#include <QColor>
#include <QWidget>

namespace rt {

QColor QBColor(int n);

// Paints a widget's background (and, for buttons, their face).
void setFond(QWidget* w, const QColor& c);
QColor fond(const QWidget* w);
void setEncre(QWidget* w, const QColor& c);

} // namespace rt
