// The similar-words series files (discrim.lim, fr_ital.lim) of any bytes:
// the series the exercise and the series editor read, saved unchanged by
// the editor, read back as the same series with the same words.
#include "tests/fuzz/commun.h"

#include "games/series.h"
#include "utilities/fichier_series.h"

using namespace kal;

namespace {

// What each side makes of the series: the exercise's words and the
// editor's words of every line.
QList<QStringList> motsExercice(const QStringList& items) { return fuzz::pourChaque(items, tav::mots_de_serie); }
QList<QStringList> motsEditeur(const QStringList& items) { return fuzz::pourChaque(items, mots_serie); }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille)
{
    const QStringList items = items_series(fuzz::octets(donnees, taille));
    // The editor writes back the lines it read, each one as it read it;
    // only empty series at the end go, as a file cannot hold them. A series
    // of blanks is written between quotes and so stays, even at the end.
    QStringList lus = items;
    while (!lus.isEmpty() && lus.last().isEmpty())
        lus.removeLast();
    const QStringList relus = items_series(octets_series(items));
    FUZZ_EGAUX(relus.size(), lus.size());
    FUZZ_EGAUX(motsExercice(relus), motsExercice(lus));
    FUZZ_EGAUX(motsEditeur(relus), motsEditeur(lus));

    // A series the editor builds from the words it shows reads back with
    // those words.
    QStringList lignes;
    for (const QStringList& mots : motsEditeur(items)) {
        QStringList propres;
        for (const QString& m : mots)
            propres << mot_serie(m);
        lignes << ligne_serie(propres);
    }
    const QStringList baties = items_series(octets_series(lignes));
    FUZZ_EGAUX(motsEditeur(baties), motsEditeur(lignes));
    return 0;
}
