/*
 * Gives the numbered colours, and sets or reads the colours of widgets. setFond notes its colour
 * in the property "rt_fond", which fond reads before it falls back on the palette.
 */
#include "runtime/couleurs.h"

#include <QAbstractButton>

namespace rt {

QColor QBColor(int n)
{
    static const QColor table[16] = {
        {0, 0, 0},     {0, 0, 128},   {0, 128, 0},   {0, 128, 128},
        {128, 0, 0},   {128, 0, 128}, {128, 128, 0}, {192, 192, 192},
        {128, 128, 128}, {0, 0, 255}, {0, 255, 0},   {0, 255, 255},
        {255, 0, 0},   {255, 0, 255}, {255, 255, 0}, {255, 255, 255}};
    // The second modulo brings negative numbers into range: -1 gives -1, then 15, which is white;
    // 17 gives 1.
    return table[(n % 16 + 16) % 16];
}

void setFond(QWidget* w, const QColor& c)
{
    // Needed for buttons: their colour goes into a style sheet, so the palette would not tell it.
    w->setProperty("rt_fond", c);
    // A picture button paints its face as the picture it stands for does.
    if (qobject_cast<QAbstractButton*>(w) && !w->inherits("rt::BoutonImage")) {
        w->setStyleSheet(QStringLiteral("background-color: %1;").arg(c.name()));
        return;
    }
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    // Base is the background of text fields and lists, Window that of plain widgets.
    p.setColor(QPalette::Base, c);
    w->setPalette(p);
}

QColor fond(const QWidget* w)
{
    const QVariant v = w->property("rt_fond");
    if (v.isValid())
        return v.value<QColor>();
    return w->palette().color(QPalette::Window);
}

void setEncre(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::Text, c);
    p.setColor(QPalette::ButtonText, c);
    w->setPalette(p);
}

} // namespace rt
