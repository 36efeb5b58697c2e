// Odd-one-out theme files (.itr): one theme a line, its heading then its
// words apart by blanks, Windows-1252 text with CR LF line ends, no header
// and no count. The theme editor reads and writes them under any name; the
// main program's odd-one-out exercise reads "listea.itr", "listeb.itr" and
// "listec.itr" of the program folder. Both read a line the same way, as one
// list item: leading blanks skipped, the item ending at the first comma or
// at the line end, or running to the next double quote when it opens with
// one. So a comma in a line splits it into two themes, and an empty line is
// a theme without words. The two sides only differ in how many lines they
// take.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kal {

// Lines the theme editor's table holds.
constexpr int kMaxThemesEditeur = 50;
// Lines the odd-one-out exercise takes from a file.
constexpr int kMaxThemesExercice = 43;

struct LectureIntrus {
    // One table line per item read, in file order: one blank, then the item
    // as read (so a theme written back unchanged keeps its form).
    QStringList lignes;
    // A line past `maximum` was there: the file holds too many themes for
    // this reader. `lignes` holds the first `maximum` lines all the same.
    bool trop = false;
};

// Reads the data of a theme file, at most `maximum` lines.
LectureIntrus lire_intrus(const QByteArray& octets, int maximum);

enum class EtatFichierIntrus { Lu, Absent, Illisible, Trop };

// Reads a theme file. `lignes` receives what was read, also with Trop (the
// lines before the one too many); it is empty when the file could not be
// read.
EtatFichierIntrus lire_fichier_intrus(const QString& chemin, int maximum, QStringList& lignes);

// The line the editor stores for a theme it shows: one blank, then one
// blank before every item, then one blank ("  fruit apple pear ").
QString ligne_theme(const QStringList& items);

// The items of a table line: every run of word characters, the heading
// first, a run that reaches the end of the line included.
QStringList mots_theme(const QString& ligne);

// An item as a theme line can hold it: no comma and no double quote (the
// readers of both programs would cut the line there and shift every theme
// after it), "?" for a character with no Windows-1252 byte.
QString mot_theme(const QString& mot);

// The bytes of a theme file: every line followed by CR LF; a line the
// reader would split (read from a quoted item, with a comma or a line end
// in it) goes between double quotes.
QByteArray octets_intrus(const QStringList& lignes);

// Replaces the file at once; a failed write leaves the file that was there
// untouched. False (and the reason) on failure.
[[nodiscard]] bool ecrire_fichier_intrus(const QString& chemin, const QStringList& lignes, QString* raison = nullptr);

} // namespace kal
