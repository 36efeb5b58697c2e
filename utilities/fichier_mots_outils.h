// The function-word lists of a text (".da1", ".da2", ".da3", named after
// the text): the words the function-word cloze blanks in that text.
// Windows-1252 text, one word a line in alphabetical order, CR LF after
// every line, then one empty line. The list editor writes them, the main
// program's cloze reads them.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kal {

// The list editor holds at most this many words.
constexpr int kMaxMotsOutils = 39;

// A word as a list file holds it: no double quote and no comma (the reader
// would cut the list there, or take the words after a leading quote as one
// quoted item; no word of a text holds either), "?" for a character with
// no Windows-1252 byte.
QString mot_outil(const QString& mot);

// The bytes of a list: every word followed by CR LF, then a lone CR LF.
QByteArray octets_mots_outils(const QStringList& mots);

// Replaces the file at once; a failed write leaves the file that was there
// untouched. False (and the reason) on failure.
[[nodiscard]] bool ecrire_fichier_mots_outils(const QString& chemin, const QStringList& mots, QString* raison = nullptr);

// The words of a list as the cloze takes them: every list-input item (a
// word ends at a comma or a line end; blanks before it are skipped), in
// file order, without the empty items and the items made of a lone blank
// or a lone CR. Words are given as written (the cloze compares them
// without regard to case).
QStringList mots_outils(const QByteArray& octets);

// Reads a list file; false when it is missing or cannot be read.
bool lire_fichier_mots_outils(const QString& chemin, QStringList& mots);

} // namespace kal
