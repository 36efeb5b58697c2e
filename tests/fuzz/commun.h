// What every fuzz target shares: a program folder of its own on disk, the
// shared state set as the start-up sets it, and the checks that stop a run
// (libFuzzer then keeps the input that failed).
#pragma once

#include <QByteArray>
#include <QDebug>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <optional>

namespace fuzz {

// The program folder of this process, ending with "/": made empty at the
// first call, in /dev/shm when there is one (a sync there costs nothing,
// and the store syncs every write), removed at the end of the process.
QString dossier();

// Files of that folder.
void ecrire(const QString& nom, const QByteArray& octets);
QByteArray lire(const QString& nom);
bool existe(const QString& nom);
// Empties the folder (its sub-folders included) between two inputs.
void vider();
// An empty folder holding only that file, and the state at its start
// values (preparerEtat).
void seul(const QString& nom, const QByteArray& octets);

// The records 1..n a store reader sees in a file of records of that
// length: the last one zero-padded when the file ends inside it.
QByteArray enregistrements(const QByteArray& octets, int longueur);

// The shared state at its start values, the English texts, the program
// folder above and the data folder inside it.
void preparerEtat();

// The input as a byte array (no copy).
inline QByteArray octets(const std::uint8_t* donnees, std::size_t taille)
{
    return QByteArray::fromRawData(reinterpret_cast<const char*>(donnees), static_cast<qsizetype>(taille));
}

// What f makes of each line, in order.
template <typename F>
QList<QStringList> pourChaque(const QStringList& lignes, F f)
{
    QList<QStringList> r;
    for (const QString& l : lignes)
        r << f(l);
    return r;
}

[[noreturn]] void echec(const char* fichier, int ligne, const char* condition, const QString& detail);

template <typename T>
QString montrer(const T& valeur)
{
    QString s;
    QDebug(&s).nospace() << valeur;
    return s.size() > 2000 ? s.left(2000) + QStringLiteral("...") : s;
}

template <typename T>
QString montrer(const std::optional<T>& valeur)
{
    return valeur ? montrer(*valeur) : QStringLiteral("(nothing)");
}

} // namespace fuzz

// A property every input must keep.
#define FUZZ_VERIFIER(condition)                                                                      \
    do {                                                                                              \
        if (!(condition))                                                                             \
            fuzz::echec(__FILE__, __LINE__, #condition, QString());                                   \
    } while (false)

// Two values that must be equal, both shown when they are not.
#define FUZZ_EGAUX(a, b)                                                                              \
    do {                                                                                              \
        const auto& fuzz_a = (a);                                                                     \
        const auto& fuzz_b = (b);                                                                     \
        if (!(fuzz_a == fuzz_b))                                                                      \
            fuzz::echec(__FILE__, __LINE__, #a " == " #b,                                             \
                        fuzz::montrer(fuzz_a) + QStringLiteral("\n  != ") + fuzz::montrer(fuzz_b));   \
    } while (false)
