/*
 * Turns a list of words into the bytes of a list file and back. Writing encodes the words as they
 * stand, so they must have gone through mot_outil first, or a comma in a word would split it on
 * reading. Reading cuts the bytes with rt::LecteurListe and drops the blank items.
 */
#include "utilities/fichier_mots_outils.h"

#include "runtime/cp1252.h"
#include "runtime/fichiers.h"
#include "runtime/listes.h"
#include "utilities/fichier_intrus.h"

namespace kal {

// A list word and a theme's item are cut by the same reader at the same
// characters.
QString mot_outil(const QString& mot) { return mot_theme(mot); }

QByteArray octets_mots_outils(const QStringList& mots)
{
    QByteArray octets;
    for (const QString& mot : mots) {
        octets += rt::encoder1252(mot);
        octets += "\r\n";
    }
    // The words "de" and "la" give de, CR LF, la, CR LF, CR LF; an empty list gives a lone CR LF.
    return octets + "\r\n";
}

bool ecrire_fichier_mots_outils(const QString& chemin, const QStringList& mots, QString* raison)
{
    return rt::remplacerFichier(chemin, octets_mots_outils(mots), raison);
}

QStringList mots_outils(const QByteArray& octets)
{
    rt::LecteurListe lecteur(octets);
    QStringList mots;
    while (const std::optional<QString> item = lecteur.texte()) {
        if (item->isEmpty() || *item == QLatin1String(" ") || *item == QLatin1String("\r"))
            continue;
        mots.append(*item);
    }
    return mots;
}

bool lire_fichier_mots_outils(const QString& chemin, QStringList& mots)
{
    // Cleared first, so a failed read leaves no old words behind.
    mots.clear();
    QByteArray octets;
    if (chemin.isEmpty() || rt::lireTout(chemin, octets) != rt::Lecture::Ok)
        return false;
    mots = mots_outils(octets);
    return true;
}

} // namespace kal
