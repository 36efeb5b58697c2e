// Sorted list boxes: an item goes before the first item that compares
// greater without regard to case, so equal items keep their arrival order.
// (Qt's own sorting compares with case.) Hidden sorted lists held as string
// lists follow the same rule.
#pragma once

#include <QListWidget>
#include <QStringList>
#include <QVariant>

namespace rt {

// The one order of every sorted list: alphabetical, case not counted.
int comparerSansCasse(const QString& a, const QString& b);

QListWidgetItem* insererTrie(QListWidget* liste, const QString& texte, const QVariant& donnee = QVariant());
qsizetype insererTrie(QStringList& liste, const QString& texte);

// The file list box's content: the names of the regular, non-hidden files
// of a folder that match a pattern without regard to case, in the sorted
// lists' order.
QStringList fichiersTries(const QString& dossier, const QString& motif);

} // namespace rt
