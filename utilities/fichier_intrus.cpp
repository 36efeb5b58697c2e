#include "utilities/fichier_intrus.h"

#include "runtime/fichiers.h"
#include "runtime/lettres_mots.h"
#include "utilities/fichier_series.h"
#include "runtime/listes.h"

namespace kal {

LectureIntrus lire_intrus(const QByteArray& octets, int maximum)
{
    LectureIntrus l;
    rt::LecteurListe lecteur(octets);
    while (!lecteur.fin()) {
        const std::optional<QString> champ = lecteur.texte();
        if (!champ)
            break;
        // The line is read before it is judged: one more than the table
        // holds means the file is too long, whatever that line holds.
        if (l.lignes.size() >= maximum) {
            l.trop = true;
            break;
        }
        l.lignes.append(QLatin1Char(' ') + *champ);
    }
    return l;
}

EtatFichierIntrus lire_fichier_intrus(const QString& chemin, int maximum, QStringList& lignes)
{
    lignes.clear();
    QByteArray octets;
    switch (rt::lireTout(chemin, octets)) {
    case rt::Lecture::Ok:
        break;
    case rt::Lecture::Absent:
        return EtatFichierIntrus::Absent;
    case rt::Lecture::Erreur:
        return EtatFichierIntrus::Illisible;
    }
    LectureIntrus l = lire_intrus(octets, maximum);
    lignes = l.lignes;
    return l.trop ? EtatFichierIntrus::Trop : EtatFichierIntrus::Lu;
}

QString ligne_theme(const QStringList& items)
{
    QString ligne(1, QLatin1Char(' '));
    for (const QString& item : items)
        ligne += QLatin1Char(' ') + item;
    return ligne + QLatin1Char(' ');
}

QStringList mots_theme(const QString& ligne)
{
    QStringList mots;
    QString mot;
    for (const QChar c : ligne) {
        if (rt::lettresDeMot().contains(c)) {
            mot += c;
            continue;
        }
        if (!mot.isEmpty())
            mots.append(mot);
        mot.clear();
    }
    if (!mot.isEmpty())
        mots.append(mot);
    return mots;
}

QString mot_theme(const QString& mot)
{
    QString m = mot;
    m.remove(QLatin1Char('"'));
    return mot_serie(m);
}

QByteArray octets_intrus(const QStringList& lignes)
{
    // Windows-1252, CR LF after each line. The editor's lines start and end
    // with blanks, which no reader keeps nor needs: only a line the reader
    // would split (read from a quoted item) goes back between quotes.
    QByteArray octets;
    for (const QString& ligne : lignes)
        octets += rt::coupeALaLecture(ligne) ? rt::ligneTexteIntact(ligne) : rt::ligneTexte(ligne);
    return octets;
}

bool ecrire_fichier_intrus(const QString& chemin, const QStringList& lignes, QString* raison)
{
    return rt::remplacerFichier(chemin, octets_intrus(lignes), raison);
}

} // namespace kal
