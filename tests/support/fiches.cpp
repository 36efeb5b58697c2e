/*
 * Builds pupil records and the bytes of group files through the program's own name and record
 * encoders, so that the tests carry no second description of the layout.
 */
#include "tests/support/fiches.h"

#include "pupils/magasin.h"


namespace tavtest {

tav::FicheEleve fiche(const QString& nom, qint32 vitesse, qint32 comprehension, qint32 efficacite)
{
    tav::FicheEleve f;
    f.nom = tav::magasin::nom20(nom);
    f.vitesse = vitesse;
    f.comprehension = comprehension;
    f.efficacite = efficacite;
    return f;
}

QByteArray groupe(const QList<tav::FicheEleve>& fiches)
{
    QByteArray b;
    for (const auto& f : fiches)
        b += tav::magasin::encoderFiche(f);
    return b;
}

} // namespace tavtest
