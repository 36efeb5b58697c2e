// consigne.dat and traduc.dat, the one-number settings files: the value the
// reader takes from any bytes is a 16-bit number, and written back it reads
// again the same.
#include "tests/fuzz/commun.h"

#include "app/etat.h"
#include "app/parametres.h"

using tav::g;

namespace {

struct Fichier {
    const char* nom;
    void (*lire)();
    bool (*ecrire)(int, QString*);
    int (*valeur)();
};

const Fichier kFichiers[] = {
    {"consigne.dat", tav::lire_consigne_dat, tav::ecrire_consigne_dat, [] { return g.affichage_consignes; }},
    {"traduc.dat", tav::lire_traduc_dat, tav::ecrire_traduc_dat, [] { return g.source_discrimination; }},
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille)
{
    for (const Fichier& f : kFichiers) {
        const QString nom = QString::fromLatin1(f.nom);
        fuzz::seul(nom, fuzz::octets(donnees, taille));

        f.lire();
        const int valeur = f.valeur();
        FUZZ_VERIFIER(valeur >= -32768 && valeur <= 32767);
        // A file that held no number is left empty, never with other bytes.
        const QByteArray apres = fuzz::lire(nom);
        FUZZ_VERIFIER(apres == fuzz::octets(donnees, taille) || apres.isEmpty());

        FUZZ_VERIFIER(f.ecrire(valeur, nullptr));
        fuzz::preparerEtat();
        f.lire();
        FUZZ_EGAUX(f.valeur(), valeur);
    }
    return 0;
}
