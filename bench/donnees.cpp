/*
 * Builds the benchmark's data files from two short name lists and generators with fixed seeds, so
 * the same sizes give the same contents on each run. For a group, names become pupil records,
 * which are encoded and written; progression records and library texts go straight to the same
 * writing helper. That helper replaces an existing file and stops the program on failure, so no
 * figure is measured on a half-written file.
 */
#include "bench/donnees.h"

#include "app/etat.h"
#include "pupils/magasin.h"
#include "runtime/listes_triees.h"
#include "tests/support/fiches.h"

#include <QDir>
#include <QFile>

#include <random>

namespace banc {

namespace mg = tav::magasin;

namespace {

const char* const kPrenoms[] = {"Élodie", "bob",    "Max",    "Zoë",   "Émile",  "Chloé", "Noël",
                                "Anaïs",  "zacharie", "Éva",  "oscar", "Inès",   "Léa",   "hugo",
                                "Jérôme", "Agnès",  "Ludovic", "Cécile", "ursule", "Yann"};
const char* const kNoms[] = {"Dupré",  "Martin", "Bérard", "dubois", "Écuyer", "Lefèvre", "Moreau",
                             "Garçon", "Étienne", "Roux",  "Ødegård", "Faure", "Girard",  "Perrin",
                             "Rémy",   "Blanc",  "Guérin", "Muller", "Henry",  "Rivière"};

void ecrire(const QString& chemin, const QByteArray& octets)
{
    // The result is not looked at: if the folder could not be made, the open below fails and stops
    // the program.
    QDir().mkpath(QFileInfo(chemin).path());
    QFile f(chemin);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(octets) != octets.size())
        qFatal("cannot write %s", qPrintable(chemin));
}

} // namespace

QStringList nomsEleves(int n)
{
    QStringList noms;
    noms.reserve(n);
    // 20 first names by 20 surnames give 400 pairs before a number is needed.
    const int paires = static_cast<int>(std::size(kPrenoms) * std::size(kNoms));
    for (int i = 0; i < n; ++i) {
        // The first name changes at each step and the surname every 20: 0 is "Élodie Dupré", 20
        // "Élodie Martin", 400 "Élodie Dupré 1". The longest pair has 16 characters, so a number
        // of up to three digits still fits in 20.
        QString nom = QString::fromUtf8(kPrenoms[i % std::size(kPrenoms)]) + QLatin1Char(' ')
                      + QString::fromUtf8(kNoms[(i / std::size(kPrenoms)) % std::size(kNoms)]);
        if (i >= paires)
            nom += QLatin1Char(' ') + QString::number(i / paires);
        noms << nom;
    }
    rt::trierAlphabetique(noms);
    return noms;
}

QList<tav::FicheEleve> fichesGroupe(const QStringList& noms)
{
    // The values depend on the order of the draws: one more draw in the loop would change all
    // those after it.
    std::mt19937 hasard(7);
    QList<tav::FicheEleve> fiches;
    fiches.reserve(noms.size());
    for (const QString& nom : noms) {
        tav::FicheEleve f;
        f.nom = mg::nom20(nom);
        f.vitesse = static_cast<qint32>(hasard() % 30000);
        f.comprehension = static_cast<qint32>(hasard() % 101);
        f.efficacite = static_cast<qint32>(hasard() % 301);
        // Results are numbered from 1 to 15; slot 0 keeps its default value.
        for (int k = 1; k <= 15; ++k) {
            f.notes[k] = static_cast<qint16>(hasard() % 11);
            f.nb_faits[k] = static_cast<qint16>(hasard() % 20);
        }
        fiches << f;
    }
    return fiches;
}

void ecrireGroupe(const QString& chemin, const QList<tav::FicheEleve>& fiches)
{
    ecrire(chemin, tavtest::groupe(fiches));
}

void ecrireGroupe(const QString& chemin, const QStringList& noms)
{
    ecrireGroupe(chemin, fichesGroupe(noms));
}

void ecrireProgression(const QString& chemin, const QString& nom, const QString& fichierGroupe, int n)
{
    std::mt19937 hasard(11);
    QByteArray b;
    b.reserve(n * mg::kLongueurProgression);
    for (int i = 0; i < n; ++i)
        b += mg::encoderProgression({nom, static_cast<qint32>(hasard() % 301), fichierGroupe});
    ecrire(chemin, b);
}

void ecrireTextes(const QString& dossier, int n)
{
    const QStringList noms = nomsEleves(n);
    for (int i = 0; i < n; ++i)
        ecrire(dossier + QLatin1Char('/') + noms.at(i) + QStringLiteral(".txt"),
               QByteArrayLiteral("The lighthouse stands on the rock.\r\n"));
}

} // namespace banc
