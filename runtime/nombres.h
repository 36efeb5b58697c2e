// Number and string behaviour shared by every subsystem: one helper each,
// used everywhere, so that rounding and clamping never drift apart.
#pragma once

#include <QString>
#include <cstdint>

namespace rt {

// Largest whole number not above x (also for negatives).
long long Int(double x);

// Nearest whole number, a half going to the even neighbour.
long long arrondi(double x);

// Number written with a blank in place of the sign when not negative:
// 9 -> " 9", -5 -> "-5".
QString signe_nombre(long long n);

// Leading number of a text ("12abc" -> 12, " 3.5" -> 3.5), 0 when none.
double Val(const QString& texte);

// Substrings that clamp and never throw (1-based start for Mid).
QString Left(const QString& t, qsizetype n);
QString Right(const QString& t, qsizetype n);
QString Mid(const QString& t, qsizetype debut1);
QString Mid(const QString& t, qsizetype debut1, qsizetype longueur);
// Blanks removed on both sides; other white space is kept (names and
// fields are padded with blanks only).
QString Trim(const QString& t);

// Per-character case change: the length never changes; a character whose
// other case has no Windows-1252 byte (or is more than one character) is
// kept as it is.
QString majuscules(const QString& t);
QString minuscules(const QString& t);

// Efficiency of a comprehension (percent) and a speed (words per hour).
qint32 efficacite(double comprehension, double vitesse);

// Saturating conversions to the 16-bit and 32-bit fields of the records.
qint16 sature16(long long v);
qint32 sature32(long long v);

} // namespace rt
