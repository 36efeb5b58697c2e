// The one-item settings and data files: the list-input reader and the
// print-item writer that every reader and writer of both programs share.
//
// Reader rules: leading blanks (space, tab) are skipped; a number item also
// skips line ends. A text item that starts with a double quote runs to the
// next double quote and the rest up to the comma or line end is dropped;
// otherwise an item runs to a comma, CR, LF or the end of the data, and its
// trailing blanks are dropped. An empty line is an empty text item. After an
// item the comma, or the line end (CR LF, LF or CR), is consumed. No item
// left before the end of the data is a failure.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace rt {

class LecteurListe {
public:
    explicit LecteurListe(QByteArray octets);

    // Next text item (decoded from Windows-1252); nullopt at the end.
    std::optional<QString> texte();

    // Next number item as a double: optional sign, digits, optional
    // fraction, blanks around ignored. nullopt at the end or when the item
    // is not a number (the item is consumed all the same).
    std::optional<double> nombre();

    // Number items converted to an integer type: the value is taken to the
    // nearest whole number (halves to even); out of range is a failure.
    std::optional<qint16> entier16();
    std::optional<qint32> entier32();

    bool fin() const;

private:
    QByteArray m_octets;
    qsizetype m_pos = 0;
};

// Parses one whole text as a number item (used for items read as text and
// then converted). nullopt when it is not a number.
std::optional<double> valeurNombre(const QString& item);

// Print items, each followed by CR LF: a number n >= 0 is written as
// " n ", a negative one as "-n ". A text is written unchanged in 1252.
QByteArray ligneNombre(qint64 n);
QByteArray ligneTexte(const QString& texte);
// The reader would take the text as several items, or not as it stands:
// it holds a comma or a line end, or starts with a double quote.
bool coupeALaLecture(const QString& texte);
// A text item that the reader gives back whole: between double quotes when
// the reader would cut it or drop its blanks at either end, else
// unchanged. A text that needs the quotes but holds a double quote has no
// such form; it is written unchanged.
QByteArray ligneTexteIntact(const QString& texte);

} // namespace rt
