// Driving list boxes the way a user does: clicks on an item found by its
// text.
#pragma once

#include <QListWidget>
#include <QStringList>
#include <QTest>

namespace tavtest {

inline QStringList elements(const QListWidget* liste)
{
    QStringList r;
    for (int i = 0; i < liste->count(); ++i)
        r << liste->item(i)->text();
    return r;
}

// Clicks (or double-clicks) the item showing exactly that text; false when
// no item shows it.
inline bool cliquerElement(QListWidget* liste, const QString& texte, bool double_clic = false)
{
    for (int i = 0; i < liste->count(); ++i) {
        QListWidgetItem* item = liste->item(i);
        if (item->text() != texte)
            continue;
        // The view lays its items out later; a click must find them now.
        liste->doItemsLayout();
        liste->scrollToItem(item);
        const QRect r = liste->visualItemRect(item);
        if (!r.isValid() || !liste->viewport()->rect().contains(r.center()))
            return false;
        const QPoint p = r.center();
        QWidget* v = liste->viewport();
        QTest::mouseClick(v, Qt::LeftButton, Qt::NoModifier, p);
        if (double_clic) {
            // What the window system delivers for the second click.
            QTest::mousePress(v, Qt::LeftButton, Qt::NoModifier, p);
            QTest::mouseDClick(v, Qt::LeftButton, Qt::NoModifier, p);
            QTest::mouseRelease(v, Qt::LeftButton, Qt::NoModifier, p);
        }
        return true;
    }
    return false;
}

} // namespace tavtest
