/*
 * Names, reads and writes a group's instruction file, leaving file access and encoding to the
 * runtime helpers.
 */
#include "utilities/fichier_consignes.h"

#include "runtime/cp1252.h"
#include "runtime/fichiers.h"

namespace kal {

QString nom_consignes(const QString& fichierGroupe)
{
    // "inconnue.tav" has 12 characters: the first 8 are kept, giving "inconnue.cns".
    return fichierGroupe.left(fichierGroupe.size() - 4) + QStringLiteral(".cns");
}

EtatConsignes lire_fichier_consignes(const QString& chemin, QString& texte)
{
    texte.clear();
    QByteArray octets;
    switch (rt::lireTout(chemin, octets)) {
    case rt::Lecture::Ok:
        texte = rt::decoderTexte(octets);
        return EtatConsignes::Lu;
    case rt::Lecture::Absent:
        return EtatConsignes::Absent;
    case rt::Lecture::Erreur:
        break;
    }
    return EtatConsignes::Illisible;
}

QString consignes_du_contenu(const QString& contenu)
{
    // Removes one line end at most: a text that itself ended in CR LF keeps its own.
    return contenu.endsWith(QLatin1String("\r\n")) ? contenu.left(contenu.size() - 2) : contenu;
}

QByteArray octets_consignes(const QString& texte)
{
    // This added CR LF is the one consignes_du_contenu takes off.
    return rt::encoder1252(texte) + "\r\n";
}

bool ecrire_fichier_consignes(const QString& chemin, const QString& texte, QString* raison)
{
    return rt::remplacerFichier(chemin, octets_consignes(texte), raison);
}

} // namespace kal
