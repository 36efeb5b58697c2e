// A text file as the main window, the list editor and the instructions
// viewer read it: its encoding found, its line ends made CR LF; then, for
// a file the main window takes (1700 bytes at most), cut into words,
// separators and sentences and rated, as the analysis and every exercise
// do.
#include "tests/fuzz/commun.h"

#include "app/analyse.h"
#include "runtime/boite_texte.h"
#include "runtime/cp1252.h"
#include "runtime/lettres_mots.h"

#include <QStringList>

using namespace tav;

namespace {

// The main window refuses a longer text file before it looks at its words.
constexpr std::size_t kTailleMaxi = 1700;

void verifierEncodage(const QByteArray& octets, const QString& texte)
{
    // Every byte has its character and comes back from it.
    FUZZ_EGAUX(rt::encoder1252(rt::decoder1252(octets)), octets);
    // UTF-8 is chosen only for bytes that are exactly that text in UTF-8;
    // anything else is read byte by byte.
    if (!octets.startsWith("\xEF\xBB\xBF") && texte != rt::decoder1252(octets))
        FUZZ_EGAUX(texte.toUtf8(), octets);
}

// The text as the window keeps it: CR LF line ends, Windows-1252 only.
void verifierForme(const QString& t)
{
    FUZZ_VERIFIER(rt::representable1252(t));
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (t.at(i) == u'\r')
            FUZZ_VERIFIER(i + 1 < t.size() && t.at(i + 1) == u'\n');
        if (t.at(i) == u'\n')
            FUZZ_VERIFIER(i > 0 && t.at(i - 1) == u'\r');
    }
}

void verifierMots(const QString& t)
{
    // Words and separators together give the text back, less its CRs and
    // with each tab as four blanks.
    OptionsMots tout;
    tout.garderSeparateurs = true;
    QString attendu = t;
    attendu.remove(u'\r').replace(u'\t', QLatin1String("    "));
    FUZZ_EGAUX(decouper(t, tout).join(QString()), attendu);

    // Plain words: runs of word characters, nothing else.
    const QStringList mots = decouper(t, OptionsMots::mots());
    for (const QString& m : mots) {
        FUZZ_VERIFIER(!m.isEmpty());
        for (QChar c : m)
            FUZZ_VERIFIER(est_car_mot(c));
    }
    const QStringList majuscules = decouper(t, OptionsMots::motsMajuscules());
    FUZZ_EGAUX(majuscules.size(), mots.size());

    for (const OptionsMots& o : {OptionsMots::texteAffiche(QStringLiteral("English")),
                                 OptionsMots::texteAffiche(QStringLiteral("Français")),
                                 OptionsMots::phraseMelangee(), OptionsMots::impression()}) {
        for (const QString& j : decouper(t, o)) {
            FUZZ_VERIFIER(!j.contains(u'\r'));
            if (o.coupe25 && !j.isEmpty() && est_car_mot(j.at(0)))
                FUZZ_VERIFIER(j.size() <= 25);
        }
    }
}

void verifierPhrases(const QString& t)
{
    for (const OptionsPhrases& o : {OptionsPhrases::comptage(), OptionsPhrases::phrasesIncompletes(),
                                    OptionsPhrases::texteMelange(), OptionsPhrases::lignesGardees(),
                                    OptionsPhrases::lignesEnBlanc()}) {
        int comptees = -1;
        const QStringList phrases = decouper_phrases(t, o, &comptees);
        FUZZ_VERIFIER(comptees >= 0 && comptees <= phrases.size());
        for (qsizetype i = 0; i < phrases.size(); ++i) {
            FUZZ_VERIFIER(!phrases.at(i).isEmpty());
            // Only a joined first piece keeps a leading blank.
            if (i > 0 || !o.premiereAvecBlanc)
                FUZZ_VERIFIER(phrases.at(i).at(0) != u' ');
        }
    }
    const int n = compter_phrases_texte(t);
    FUZZ_VERIFIER(n >= 0 && n <= t.size());
}

void verifierAnalyse(const QString& t)
{
    // Cleaning a clean text changes nothing.
    const QString propre = normaliser(t);
    FUZZ_EGAUX(normaliser(propre), propre);

    const int phrases = compter_phrases_texte(propre);
    for (const QString& langue : {QStringLiteral("English"), QStringLiteral("Français")}) {
        const Analyse a = analyser(propre, phrases, langue);
        FUZZ_EGAUX(a.nb_elements, a.jetons.size());
        FUZZ_VERIFIER(a.lettres >= 0 && a.lettres <= propre.size());
        FUZZ_VERIFIER(a.nb_mots_differents >= 0 && a.nb_mots_differents <= a.nb_elements);
        FUZZ_VERIFIER(a.lisibilite >= -32768 && a.lisibilite <= 32767);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille)
{
    const QByteArray octets = fuzz::octets(donnees, taille);
    const QString lu = rt::decoderTexte(octets);
    verifierEncodage(octets, lu);
    const QString texte = rt::filtrer1252(rt::versCRLF(lu));
    verifierForme(texte);
    if (taille > kTailleMaxi)
        return 0;
    verifierMots(texte);
    verifierPhrases(texte);
    verifierAnalyse(texte);
    return 0;
}
