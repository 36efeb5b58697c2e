#include "runtime/listes.h"

#include "runtime/cp1252.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

namespace rt {

namespace {

bool estBlanc(char c)
{
    return c == ' ' || c == '\t';
}

bool estBlanc(QChar c)
{
    return c == u' ' || c == u'\t';
}

bool estFinDeLigne(char c)
{
    return c == '\r' || c == '\n';
}

// Consumes the comma or the one line end (CR LF, LF or a lone CR) that
// ends an item; the caller stands on it or at the end of the data.
void consommerSeparateur(const QByteArray& octets, qsizetype& pos)
{
    if (pos >= octets.size())
        return;
    const char separateur = octets.at(pos++);
    if (separateur == '\r' && pos < octets.size() && octets.at(pos) == '\n')
        ++pos;
}

bool estChiffre(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// The number syntax shared by list items and whole texts. Works on any
// sequence of code units so that a QString item is judged by exactly the
// same rules as the bytes of a file; anything outside ASCII simply fails
// the digit and sign tests.
template <typename Lire>
std::optional<double> analyserNombre(qsizetype taille, Lire lire)
{
    qsizetype i = 0;
    auto blanc = [&](qsizetype k) { return lire(k) == u' ' || lire(k) == u'\t'; };

    while (i < taille && blanc(i))
        ++i;

    QByteArray normalise;
    if (i < taille && (lire(i) == u'+' || lire(i) == u'-')) {
        if (lire(i) == u'-')
            normalise.append('-');
        ++i;
    }

    QByteArray entiere;
    while (i < taille && estChiffre(lire(i)))
        entiere.append(static_cast<char>(lire(i++)));

    QByteArray fraction;
    if (i < taille && lire(i) == u'.') {
        ++i;
        while (i < taille && estChiffre(lire(i)))
            fraction.append(static_cast<char>(lire(i++)));
    }

    if (entiere.isEmpty() && fraction.isEmpty())
        return std::nullopt;

    while (i < taille && blanc(i))
        ++i;
    if (i != taille)
        return std::nullopt;

    // "5." and ".5" are written out in full so the conversion below never
    // has to guess at them. std::from_chars ignores the process locale,
    // unlike strtod, which would read "1.5" as 1 under a comma locale.
    normalise.append(entiere.isEmpty() ? QByteArray("0") : entiere);
    normalise.append('.');
    normalise.append(fraction.isEmpty() ? QByteArray("0") : fraction);

    double valeur = 0.0;
    const char* debut = normalise.constData();
    const char* fin = debut + normalise.size();
    const auto [ptr, erreur] = std::from_chars(debut, fin, valeur);
    if (erreur == std::errc::result_out_of_range) {
        // Too many digits for a double: a huge value becomes infinity (the
        // integer readers reject it as out of range), a tiny one zero.
        const bool negatif = normalise.startsWith('-');
        const bool enorme = entiere.count('0') != entiere.size();
        const double limite = enorme ? std::numeric_limits<double>::infinity() : 0.0;
        return negatif ? -limite : limite;
    }
    if (erreur != std::errc() || ptr != fin)
        return std::nullopt;
    return valeur;
}

template <typename Entier>
std::optional<Entier> versEntier(std::optional<double> valeur)
{
    if (!valeur)
        return std::nullopt;
    // Relies on the default round-to-nearest mode: halves go to even.
    const double arrondie = std::nearbyint(*valeur);
    if (!(arrondie >= static_cast<double>(std::numeric_limits<Entier>::min())
          && arrondie <= static_cast<double>(std::numeric_limits<Entier>::max())))
        return std::nullopt;
    return static_cast<Entier>(arrondie);
}

} // namespace

LecteurListe::LecteurListe(QByteArray octets)
    : m_octets(std::move(octets))
{
}

bool LecteurListe::fin() const
{
    return m_pos >= m_octets.size();
}

std::optional<QString> LecteurListe::texte()
{
    const qsizetype taille = m_octets.size();
    if (m_pos >= taille)
        return std::nullopt;

    while (m_pos < taille && estBlanc(m_octets.at(m_pos)))
        ++m_pos;

    QByteArray item;
    if (m_pos < taille && m_octets.at(m_pos) == '"') {
        ++m_pos;
        const qsizetype debut = m_pos;
        while (m_pos < taille && m_octets.at(m_pos) != '"')
            ++m_pos;
        item = m_octets.mid(debut, m_pos - debut);
        // Whatever follows the closing quote on the same field is dropped.
        while (m_pos < taille && m_octets.at(m_pos) != ',' && !estFinDeLigne(m_octets.at(m_pos)))
            ++m_pos;
    } else {
        const qsizetype debut = m_pos;
        while (m_pos < taille && m_octets.at(m_pos) != ',' && !estFinDeLigne(m_octets.at(m_pos)))
            ++m_pos;
        qsizetype finItem = m_pos;
        while (finItem > debut && estBlanc(m_octets.at(finItem - 1)))
            --finItem;
        item = m_octets.mid(debut, finItem - debut);
    }

    consommerSeparateur(m_octets, m_pos);
    return decoder1252(item);
}

std::optional<double> LecteurListe::nombre()
{
    const qsizetype taille = m_octets.size();
    while (m_pos < taille && (estBlanc(m_octets.at(m_pos)) || estFinDeLigne(m_octets.at(m_pos))))
        ++m_pos;
    if (m_pos >= taille)
        return std::nullopt;

    const qsizetype debut = m_pos;
    while (m_pos < taille && m_octets.at(m_pos) != ',' && !estFinDeLigne(m_octets.at(m_pos)))
        ++m_pos;
    const QByteArray item = m_octets.mid(debut, m_pos - debut);

    consommerSeparateur(m_octets, m_pos);

    return analyserNombre(item.size(), [&item](qsizetype k) {
        return static_cast<char16_t>(static_cast<unsigned char>(item.at(k)));
    });
}

std::optional<qint16> LecteurListe::entier16()
{
    return versEntier<qint16>(nombre());
}

std::optional<qint32> LecteurListe::entier32()
{
    return versEntier<qint32>(nombre());
}

std::optional<double> valeurNombre(const QString& item)
{
    return analyserNombre(item.size(), [&item](qsizetype k) { return item.at(k).unicode(); });
}

QByteArray ligneNombre(qint64 n)
{
    QByteArray ligne;
    if (n >= 0)
        ligne.append(' ');
    ligne.append(QByteArray::number(n));
    ligne.append(" \r\n");
    return ligne;
}

QByteArray ligneTexte(const QString& texte)
{
    return encoder1252(texte) + QByteArrayLiteral("\r\n");
}

bool coupeALaLecture(const QString& texte)
{
    return texte.contains(u',') || texte.contains(u'\r') || texte.contains(u'\n') || texte.startsWith(u'"');
}

QByteArray ligneTexteIntact(const QString& texte)
{
    const bool blancAuBout = !texte.isEmpty() && (estBlanc(texte.front()) || estBlanc(texte.back()));
    if ((coupeALaLecture(texte) || blancAuBout) && !texte.contains(u'"'))
        return ligneTexte(u'"' + texte + u'"');
    return ligneTexte(texte);
}

} // namespace rt
