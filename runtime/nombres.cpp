#include "runtime/nombres.h"

#include "runtime/cp1252.h"
#include "runtime/listes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace rt {

namespace {

// Converting a double outside the target range is undefined behaviour in
// C++, so every whole-number result passes through here first. NaN gives 0.
template <typename Entier>
Entier saturerReel(double x)
{
    if (std::isnan(x))
        return 0;
    // The upper bound of a 64-bit type is not exactly representable as a
    // double; comparing with 2^63 (">=") keeps the cast below in range.
    constexpr double haut = static_cast<double>(std::numeric_limits<Entier>::max()) + 1.0;
    constexpr double bas = static_cast<double>(std::numeric_limits<Entier>::min());
    if (x >= haut)
        return std::numeric_limits<Entier>::max();
    if (x < bas)
        return std::numeric_limits<Entier>::min();
    return static_cast<Entier>(x);
}

template <typename Entier>
Entier saturerEntier(long long v)
{
    return static_cast<Entier>(std::clamp<long long>(v, std::numeric_limits<Entier>::min(),
                                                     std::numeric_limits<Entier>::max()));
}

bool estChiffre(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// Per-character case change that only accepts a result which can still be
// saved in the 8-bit files, so the text never changes length or gains "?".
template <typename Changer>
QString changerCasse(const QString& t, Changer changer)
{
    QString resultat = t;
    for (QChar& c : resultat) {
        const QChar autre = changer(c);
        if (octet1252(autre) >= 0)
            c = autre;
    }
    return resultat;
}

} // namespace

long long Int(double x)
{
    return saturerReel<long long>(std::floor(x));
}

long long arrondi(double x)
{
    // Default rounding mode (to nearest): halves go to the even neighbour.
    return saturerReel<long long>(std::nearbyint(x));
}

QString signe_nombre(long long n)
{
    if (n < 0)
        return QString::number(n);
    return QLatin1Char(' ') + QString::number(n);
}

double Val(const QString& texte)
{
    const qsizetype taille = texte.size();
    qsizetype i = 0;
    while (i < taille && (texte.at(i) == QLatin1Char(' ') || texte.at(i) == QLatin1Char('\t')))
        ++i;

    if (i < taille && (texte.at(i) == QLatin1Char('+') || texte.at(i) == QLatin1Char('-')))
        ++i;

    bool chiffre = false;
    while (i < taille && estChiffre(texte.at(i))) {
        ++i;
        chiffre = true;
    }
    if (i < taille && texte.at(i) == QLatin1Char('.')) {
        ++i;
        while (i < taille && estChiffre(texte.at(i))) {
            ++i;
            chiffre = true;
        }
    }
    if (!chiffre)
        return 0.0;

    // The leading part now has the list-item number syntax, so it is
    // converted by the same code as the numbers read from files.
    return valeurNombre(texte.first(i)).value_or(0.0);
}

QString Left(const QString& t, qsizetype n)
{
    if (n <= 0)
        return QString();
    return t.first(std::min(n, t.size()));
}

QString Right(const QString& t, qsizetype n)
{
    if (n <= 0)
        return QString();
    return t.last(std::min(n, t.size()));
}

QString Mid(const QString& t, qsizetype debut1)
{
    return Mid(t, debut1, t.size());
}

QString Mid(const QString& t, qsizetype debut1, qsizetype longueur)
{
    const qsizetype debut = std::max<qsizetype>(debut1, 1) - 1;
    if (debut >= t.size() || longueur <= 0)
        return QString();
    return t.sliced(debut, std::min(longueur, t.size() - debut));
}

QString Trim(const QString& t)
{
    qsizetype debut = 0;
    qsizetype fin = t.size();
    while (debut < fin && t.at(debut) == QLatin1Char(' '))
        ++debut;
    while (fin > debut && t.at(fin - 1) == QLatin1Char(' '))
        --fin;
    return t.mid(debut, fin - debut);
}

QString majuscules(const QString& t)
{
    return changerCasse(t, [](QChar c) { return c.toUpper(); });
}

QString minuscules(const QString& t)
{
    return changerCasse(t, [](QChar c) { return c.toLower(); });
}

qint32 efficacite(double comprehension, double vitesse)
{
    return saturerReel<qint32>(std::floor(comprehension / 100.0 * vitesse / 186.0));
}

qint16 sature16(long long v)
{
    return saturerEntier<qint16>(v);
}

qint32 sature32(long long v)
{
    return saturerEntier<qint32>(v);
}

} // namespace rt
