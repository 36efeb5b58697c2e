// Sorted list boxes: an item goes before the first item that compares
// greater without regard to case, so equal items keep their arrival order.
// (Qt's own sorting compares with case.)
#pragma once

#include <QListWidget>
#include <QVariant>

namespace rt {

QListWidgetItem* insererTrie(QListWidget* liste, const QString& texte, const QVariant& donnee = QVariant());

} // namespace rt
