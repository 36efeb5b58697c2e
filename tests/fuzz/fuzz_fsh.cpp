// A text's word file (.fsh) of any bytes, as the flash and memory
// exercises read it: all ten words, each as the list reader gives it, or
// none at all.
#include "tests/fuzz/commun.h"

#include "app/etat.h"
#include "exercises_text/wflash.h"
#include "runtime/listes.h"

using tav::g;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille)
{
    const QByteArray octets = fuzz::octets(donnees, taille);
    fuzz::seul(QStringLiteral("texte.fsh"), octets);
    g.fichier_texte = fuzz::dossier() + QStringLiteral("texte.txt");

    const QStringList mots = tav::lire_mots_du_texte();
    if (mots.isEmpty())
        return 0;
    FUZZ_EGAUX(mots.size(), tav::Wflash::kBoites);
    rt::LecteurListe lecteur(octets);
    for (const QString& mot : mots)
        FUZZ_EGAUX(lecteur.texte(), std::optional<QString>(mot));
    return 0;
}
