// Odd-one-out theme files (.itr) of any bytes, as the exercise (43 themes)
// and the theme editor (50) read them: never more lines than the reader
// takes, and the lines the editor saves unchanged read back as the same
// themes with the same words.
#include "tests/fuzz/commun.h"

#include "app/analyse.h"
#include "utilities/fichier_intrus.h"

using namespace kal;

namespace {

QList<QStringList> motsExercice(const QStringList& lignes)
{
    return fuzz::pourChaque(lignes, [](const QString& l) { return tav::decouper(l, tav::OptionsMots::mots()); });
}
QList<QStringList> motsEditeur(const QStringList& lignes) { return fuzz::pourChaque(lignes, mots_theme); }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille)
{
    const QByteArray octets = fuzz::octets(donnees, taille);
    for (const int maximum : {kMaxThemesExercice, kMaxThemesEditeur}) {
        const LectureIntrus l = lire_intrus(octets, maximum);
        FUZZ_VERIFIER(l.lignes.size() <= maximum);
        FUZZ_VERIFIER(!l.trop || l.lignes.size() == maximum);
        for (const QString& ligne : l.lignes)
            FUZZ_VERIFIER(ligne.startsWith(u' '));

        const LectureIntrus relue = lire_intrus(octets_intrus(l.lignes), maximum);
        FUZZ_EGAUX(relue.lignes.size(), l.lignes.size());
        FUZZ_VERIFIER(!relue.trop);
        FUZZ_EGAUX(motsExercice(relue.lignes), motsExercice(l.lignes));
        FUZZ_EGAUX(motsEditeur(relue.lignes), motsEditeur(l.lignes));

        // Themes the editor builds from the words it shows.
        QStringList baties;
        for (const QStringList& mots : motsEditeur(l.lignes)) {
            QStringList propres;
            for (const QString& m : mots)
                propres << mot_theme(m);
            baties << ligne_theme(propres);
        }
        FUZZ_EGAUX(motsEditeur(lire_intrus(octets_intrus(baties), maximum).lignes), motsEditeur(baties));
    }
    return 0;
}
