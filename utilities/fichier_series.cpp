#include "utilities/fichier_series.h"

#include "runtime/cp1252.h"
#include "runtime/fichiers.h"
#include "runtime/listes.h"
#include "runtime/lettres_mots.h"

namespace kal {

QStringList items_series(const QByteArray& octets)
{
    qsizetype fin = octets.size();
    while (fin > 0) {
        const char c = octets.at(fin - 1);
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
            break;
        --fin;
    }
    rt::LecteurListe lecteur(octets.left(fin));
    QStringList items;
    while (const std::optional<QString> item = lecteur.texte())
        items.append(*item);
    return items;
}

EtatSeries lire_fichier_series(const QString& chemin, QStringList& items)
{
    items.clear();
    QByteArray octets;
    switch (rt::lireTout(chemin, octets)) {
    case rt::Lecture::Ok:
        items = items_series(octets);
        return EtatSeries::Lu;
    case rt::Lecture::Absent:
        return EtatSeries::Absent;
    case rt::Lecture::Erreur:
        break;
    }
    return EtatSeries::Illisible;
}

QString ligne_serie(const QStringList& mots)
{
    QString ligne = QStringLiteral("/");
    for (const QString& mot : mots)
        ligne += mot + QLatin1Char('/');
    return ligne;
}

QStringList mots_serie(const QString& ligne)
{
    static const QString jeu = rt::lettresDeMot() + QLatin1Char(' ');
    QStringList mots;
    QString mot;
    for (const QChar c : ligne) {
        if (jeu.contains(c)) {
            mot += c;
            continue;
        }
        // A separator ends the word before it (a run of separators ends
        // one word at most).
        if (!mot.isEmpty())
            mots.append(mot);
        mot.clear();
    }
    return mots;
}

QString mot_serie(const QString& mot)
{
    QString m = mot;
    m.remove(QLatin1Char(','));
    return rt::filtrer1252(m);
}

QByteArray octets_series(const QStringList& lignes)
{
    QByteArray octets;
    // A line the editor builds has no comma and starts and ends with "/":
    // only a line read from a quoted item needs the quotes back.
    for (const QString& ligne : lignes)
        octets += rt::ligneTexteIntact(ligne);
    return octets;
}

bool ecrire_fichier_series(const QString& chemin, const QStringList& lignes, QString* raison)
{
    return rt::remplacerFichier(chemin, octets_series(lignes), raison);
}

} // namespace kal
