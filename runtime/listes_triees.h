// Sorted lists: one alphabetical order for every sorted list box and every
// hidden sorted list of both programs. It is the desktop language's
// alphabetical order, case not counted and accented letters among their
// base letter (bob, Élodie, Max, Zero), and equal texts keep their arrival
// order. A list filled in one go sorts its texts once, each text's sort key
// computed once; a single text added later goes after the items that do
// not sort after it.
#pragma once

#include <QCollator>
#include <QList>
#include <QListWidget>
#include <QLocale>
#include <QStringList>
#include <QVariant>

namespace rt {

// The collation of a language as the sorted lists use it. A locale with no
// language of its own (C/POSIX, as on a machine where none is set) takes
// English's: a plain comparison of character codes would put every
// accented letter after "z".
QCollator collationPour(const QLocale& langue);
// The desktop language's, made at first use.
const QCollator& collation();

// The one order: below 0 when a sorts before b, 0 when neither does.
int comparerAlphabetique(const QString& a, const QString& b);

// The positions of the texts in sorted order (a stable sort).
QList<qsizetype> ordreAlphabetique(const QStringList& textes);
void trierAlphabetique(QStringList& textes);

// Adds the texts to the list box in the order (after the items it holds
// that do not sort after them; those keep their text and Qt::UserRole
// value); donnees, when given, holds each text's Qt::UserRole value.
void remplirTrie(QListWidget* liste, const QStringList& textes, const QVariantList& donnees = {});

// Adds one text to an already sorted list, after the items equal to it.
QListWidgetItem* insererTrie(QListWidget* liste, const QString& texte, const QVariant& donnee = QVariant());
qsizetype insererTrie(QStringList& liste, const QString& texte);

// The file list box's content: the names of the regular, non-hidden files
// of a folder that match a pattern without regard to case, in the sorted
// lists' order. An empty folder name lists nothing.
QStringList fichiersTries(const QString& dossier, const QString& motif);

} // namespace rt
