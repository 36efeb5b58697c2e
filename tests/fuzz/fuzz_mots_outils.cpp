// Function-word lists (.da1, .da2, .da3) of any bytes, as the cloze reads
// them: no empty word, and a list the editor writes, from words it picks
// out of any text, reads back with the same words.
#include "tests/fuzz/commun.h"

#include "runtime/cp1252.h"
#include "utilities/editeur_listes.h"
#include "utilities/fichier_mots_outils.h"

#include <QRegularExpression>

using namespace kal;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille)
{
    const QByteArray octets = fuzz::octets(donnees, taille);
    const QStringList mots = mots_outils(octets);
    for (const QString& m : mots)
        FUZZ_VERIFIER(!m.isEmpty() && m != QLatin1String(" ") && m != QLatin1String("\r"));

    // The editor's words: each run of the text between blanks and line ends
    // picked as the teacher picks a word of it.
    QStringList choisis;
    static const QRegularExpression separateurs(QStringLiteral("[ \t\r\n]+"));
    for (const QString& selection : rt::decoder1252(octets).split(separateurs, Qt::SkipEmptyParts)) {
        const QString mot = FeuilleOutils::mot_selectionne(selection);
        if (!mot.isEmpty() && choisis.size() < kMaxMotsOutils)
            choisis << mot;
    }
    FUZZ_EGAUX(mots_outils(octets_mots_outils(choisis)), choisis);
    return 0;
}
