// Windows-1252 codec used for every 8-bit file of both programs.
// Every byte round-trips: the five bytes that Windows-1252 leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control characters of the
// same value. A character with no Windows-1252 byte is written as "?".
#pragma once

#include <QByteArray>
#include <QString>

namespace rt {

// Unicode character of one Windows-1252 byte.
QChar car1252(unsigned char octet);

// Windows-1252 byte of a character, or -1 when it has none.
int octet1252(QChar c);

// True when every character of the text has a Windows-1252 byte.
bool representable1252(const QString& texte);

// Replaces every character that has no Windows-1252 byte by "?".
QString filtrer1252(const QString& texte);

QString decoder1252(const QByteArray& octets);
QByteArray encoder1252(const QString& texte);

// A text file's bytes as text: UTF-8 when they start with its byte order
// mark (which is dropped) or when they are valid UTF-8 holding a byte of
// 0x80 or more (what Linux editors write); Windows-1252 otherwise.
QString decoderTexte(const QByteArray& octets);

} // namespace rt
