#include "runtime/cp1252.h"

#include <QStringDecoder>

#include <array>

namespace rt {

namespace {

// Code points of the bytes 0x80..0x9F. Everything below is ASCII and
// everything above is Latin-1, so only this row needs a table. The five
// bytes Windows-1252 leaves undefined keep their own value as a C1 control,
// which is what makes every byte round-trip.
constexpr std::array<char16_t, 32> kLigne80 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98-9F
};

constexpr std::array<char16_t, 256> construireTable()
{
    std::array<char16_t, 256> table{};
    for (int i = 0; i < 256; ++i)
        table[i] = static_cast<char16_t>(i);
    for (int i = 0; i < 32; ++i)
        table[0x80 + i] = kLigne80[i];
    return table;
}

constexpr std::array<char16_t, 256> kTable = construireTable();

// A surrogate pair is one character with no byte: it becomes a single "?".
// Returns how many UTF-16 units the character at i occupies.
qsizetype unitesDuCaractere(const QString& texte, qsizetype i)
{
    if (texte.at(i).isHighSurrogate() && i + 1 < texte.size() && texte.at(i + 1).isLowSurrogate())
        return 2;
    return 1;
}

} // namespace

QChar car1252(unsigned char octet)
{
    return QChar(kTable[octet]);
}

int octet1252(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < 32; ++i) {
        if (kLigne80[i] == u)
            return 0x80 + i;
    }
    return -1;
}

bool representable1252(const QString& texte)
{
    for (QChar c : texte) {
        if (octet1252(c) < 0)
            return false;
    }
    return true;
}

QString filtrer1252(const QString& texte)
{
    QString resultat;
    resultat.reserve(texte.size());
    for (qsizetype i = 0; i < texte.size();) {
        const QChar c = texte.at(i);
        if (octet1252(c) >= 0) {
            resultat.append(c);
            ++i;
        } else {
            resultat.append(QLatin1Char('?'));
            i += unitesDuCaractere(texte, i);
        }
    }
    return resultat;
}

QString decoder1252(const QByteArray& octets)
{
    QString resultat(octets.size(), Qt::Uninitialized);
    QChar* sortie = resultat.data();
    for (qsizetype i = 0; i < octets.size(); ++i)
        sortie[i] = QChar(kTable[static_cast<unsigned char>(octets.at(i))]);
    return resultat;
}

QByteArray encoder1252(const QString& texte)
{
    QByteArray resultat;
    resultat.reserve(texte.size());
    for (qsizetype i = 0; i < texte.size();) {
        const int octet = octet1252(texte.at(i));
        if (octet >= 0) {
            resultat.append(static_cast<char>(octet));
            ++i;
        } else {
            resultat.append('?');
            i += unitesDuCaractere(texte, i);
        }
    }
    return resultat;
}

} // namespace rt

namespace rt {

QString decoderTexte(const QByteArray& octets)
{
    if (octets.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(octets.mid(3));
    bool huitBits = false;
    for (char c : octets)
        if (static_cast<unsigned char>(c) >= 0x80) {
            huitBits = true;
            break;
        }
    if (huitBits) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString t = utf8.decode(octets);
        if (!utf8.hasError())
            return t;
    }
    return decoder1252(octets);
}

} // namespace rt
