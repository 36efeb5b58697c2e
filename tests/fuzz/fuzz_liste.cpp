// The list-input reader that every settings and list file goes through, on
// any bytes: it always comes to an end, each item it gives back is written
// by the print-item writers so that it reads back the same, and an item
// read as text converts to the number the number reader finds in it.
#include "tests/fuzz/commun.h"

#include "runtime/cp1252.h"
#include "runtime/listes.h"

namespace {

enum class Lecture { Texte, Nombre, Entier16, Entier32 };

void verifierTexte(const QString& item)
{
    rt::LecteurListe relu(rt::ligneTexteIntact(item));
    FUZZ_EGAUX(relu.texte(), std::optional<QString>(item));
    FUZZ_VERIFIER(relu.fin());

    // The same item read as a number: only where the number reader sees
    // the same field (it stops at a comma or a line end, and skips line ends
    // before a number).
    if (!item.contains(u',') && !item.contains(u'\r') && !item.contains(u'\n'))
        FUZZ_EGAUX(rt::valeurNombre(item), rt::LecteurListe(rt::encoder1252(item)).nombre());
}

template <typename Entier>
void verifierEntier(std::optional<Entier> valeur, std::optional<Entier> (rt::LecteurListe::*lire)())
{
    if (!valeur)
        return;
    rt::LecteurListe relu(rt::ligneNombre(*valeur));
    FUZZ_EGAUX((relu.*lire)(), valeur);
}

// Reads the whole data, taking the items in turn as the kinds given.
void lireTout(const QByteArray& octets, std::initializer_list<Lecture> sortes)
{
    rt::LecteurListe lecteur(octets);
    qsizetype appels = 0;
    for (;;) {
        for (const Lecture s : sortes) {
            if (lecteur.fin())
                return;
            // Each call consumes at least one byte.
            FUZZ_VERIFIER(++appels <= octets.size());
            switch (s) {
            case Lecture::Texte: {
                const std::optional<QString> item = lecteur.texte();
                FUZZ_VERIFIER(item.has_value());
                verifierTexte(*item);
                break;
            }
            case Lecture::Nombre:
                lecteur.nombre();
                break;
            case Lecture::Entier16:
                verifierEntier(lecteur.entier16(), &rt::LecteurListe::entier16);
                break;
            case Lecture::Entier32:
                verifierEntier(lecteur.entier32(), &rt::LecteurListe::entier32);
                break;
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille)
{
    const QByteArray octets = fuzz::octets(donnees, taille);
    lireTout(octets, {Lecture::Texte});
    lireTout(octets, {Lecture::Entier32});
    lireTout(octets, {Lecture::Texte, Lecture::Entier16, Lecture::Nombre, Lecture::Entier32});
    // At the end, nothing more.
    rt::LecteurListe fini(QByteArray{});
    FUZZ_VERIFIER(!fini.texte() && !fini.nombre());
    return 0;
}
