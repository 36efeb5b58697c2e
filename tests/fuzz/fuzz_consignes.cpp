// A group's instructions (.cns) of any bytes, as the instructions viewer
// and their editor read them: the text saved by the editor reads back the
// same.
#include "tests/fuzz/commun.h"

#include "runtime/cp1252.h"
#include "utilities/fichier_consignes.h"

using namespace kal;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille)
{
    fuzz::vider();
    const QString chemin = fuzz::dossier() + nom_consignes(QStringLiteral("cm1.tav"));
    fuzz::ecrire(QStringLiteral("cm1.cns"), fuzz::octets(donnees, taille));

    QString contenu;
    FUZZ_VERIFIER(lire_fichier_consignes(chemin, contenu) == EtatConsignes::Lu);
    const QString consignes = consignes_du_contenu(contenu);

    // A text whose Windows-1252 bytes are valid UTF-8 as well ("Ã©", read
    // from a UTF-8 file) reads back as UTF-8: such a text has no form of
    // its own in this format, and is left out of the round trip.
    const QByteArray ecrit = octets_consignes(consignes);
    if (rt::decoderTexte(ecrit) != rt::decoder1252(ecrit))
        return 0;

    FUZZ_VERIFIER(ecrire_fichier_consignes(chemin, consignes));
    FUZZ_EGAUX(fuzz::lire(QStringLiteral("cm1.cns")), ecrit);
    QString relu;
    FUZZ_VERIFIER(lire_fichier_consignes(chemin, relu) == EtatConsignes::Lu);
    FUZZ_EGAUX(consignes_du_contenu(relu), rt::filtrer1252(consignes));
    return 0;
}
