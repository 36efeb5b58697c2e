#include "utilities/fichier_intrus.h"

#include "runtime/fichiers.h"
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

} // namespace kal
