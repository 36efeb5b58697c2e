// The teacher's similar-words series: "discrim.lim" in the program folder,
// which the series editor writes and the main program's similar-words
// exercise reads, and the bilingual file "fr_ital.lim" (a series line, then
// its translations line). Windows-1252 text, one line a series, CR LF after
// every line, no header: "/w1/w2/w3/w4/w5/w6/".
//
// Both programs read the file item by item with the one list-input reader,
// so a comma inside a line splits it into two items; the series editor
// therefore keeps commas out of the words it writes.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace kal {

inline const QString kFichierSeries = QStringLiteral("discrim.lim");
inline const QString kFichierSeriesBilingue = QStringLiteral("fr_ital.lim");

// A file holds at most 400 series (200 in the bilingual file, two lines
// each); the main program needs at least 6.
constexpr int kMaxSeries = 400;
constexpr int kMaxSeriesBilingues = 200;
constexpr int kMinSeries = 6;
constexpr int kMotsParSerie = 6;

// The file's items in order, one series (or translations) line each. Blank
// lines and blanks after the last item are no items of their own, so both
// programs count a file the same way.
QStringList items_series(const QByteArray& octets);

enum class EtatSeries { Lu, Absent, Illisible };

// Reads the items of a series file; `items` is empty unless it was read.
EtatSeries lire_fichier_series(const QString& chemin, QStringList& items);

// The line of a series: a slash, then every word followed by a slash. The
// words stand as given.
QString ligne_serie(const QStringList& mots);

// The words of a line, in order: a word is a run of the word characters
// (those of the main program's words, and the blank); any other character
// separates words, and a run that reaches the end of the line is dropped.
// So a word comes back whole, blanks included, from a line the editor
// built.
QStringList mots_serie(const QString& ligne);

// A word as a series line can hold it: no comma (it would split the line
// in two for both programs' readers) and "?" for a character with no
// Windows-1252 byte.
QString mot_serie(const QString& mot);

// The bytes of a file: every line followed by CR LF; a line the reader
// would split or trim (read from a quoted item, with a comma, a line end or
// outer blanks in it) goes between double quotes, so that it reads back as
// it was.
QByteArray octets_series(const QStringList& lignes);

// Replaces the file at once; a failed write leaves the file that was there
// untouched. False (and the reason) on failure.
[[nodiscard]] bool ecrire_fichier_series(const QString& chemin, const QStringList& lignes, QString* raison = nullptr);

} // namespace kal
