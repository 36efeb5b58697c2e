// Every reader of a file of the program folder over a 1 MB file of the
// shapes that cost a reader most (one endless word or line, a separator
// repeated, many different words, quotes that never close, numbers of a
// million digits): each one done within a second.
#include "app/etat.h"
#include "app/parametres.h"
#include "pupils/magasin.h"
#include "runtime/boite_texte.h"
#include "runtime/cp1252.h"
#include "runtime/listes.h"
#include "tests/support/environnement.h"
#include "utilities/fichier_consignes.h"
#include "utilities/fichier_intrus.h"
#include "utilities/fichier_mots_outils.h"
#include "utilities/fichier_qcm.h"
#include "utilities/fichier_series.h"

#include <QElapsedTimer>
#include <QTest>

#include <functional>

using tav::g;

namespace {

constexpr qsizetype kMega = 1024 * 1024;

// A second for each reader; the sanitizer build, not optimised and
// checking every access, runs them up to ten times slower.
#ifdef TAVORO_SANITIZE
constexpr qint64 kLimiteMs = 10000;
#else
constexpr qint64 kLimiteMs = 1000;
#endif

QByteArray repete(const QByteArray& motif) { return motif.repeated(kMega / motif.size() + 1).left(kMega); }

// A million bytes of different words: "a1 a2 a3 ...".
QByteArray motsDifferents()
{
    QByteArray b;
    b.reserve(kMega + 16);
    for (int i = 0; b.size() < kMega; ++i)
        b += "m" + QByteArray::number(i) + ' ';
    return b.left(kMega);
}

using Lecteur = std::function<void(const tavtest::Environnement&, const QByteArray&)>;

// Each reader as the program runs it on a file of that content.
const QList<QPair<const char*, Lecteur>>& lecteurs()
{
    static const QList<QPair<const char*, Lecteur>> l = {
        {"list items", [](const tavtest::Environnement&, const QByteArray& b) {
             rt::LecteurListe lecteur(b);
             while (lecteur.texte()) {}
         }},
        {"list numbers", [](const tavtest::Environnement&, const QByteArray& b) {
             rt::LecteurListe lecteur(b);
             while (!lecteur.fin())
                 lecteur.entier32();
         }},
        {"text", [](const tavtest::Environnement&, const QByteArray& b) {
             // As the main window and the instructions viewer take a text in;
             // the window looks at the words of 1700 bytes at most.
             rt::filtrer1252(rt::versCRLF(rt::decoderTexte(b)));
         }},
        {"group file", [](const tavtest::Environnement& env, const QByteArray& b) {
             env.ecrire(QStringLiteral("cm1.tav"), b);
             tav::magasin::FichierGroupe f(env.programme(), QStringLiteral("cm1.tav"));
             QList<tav::FicheEleve> fiches;
             QVERIFY(f.fiches(fiches).ok());
             tav::magasin::calculerMoyennes(fiches);
             QStringList noms;
             QVERIFY(f.noms(noms).ok());
             tav::FicheEleve fiche;
             bool trouve = false;
             QVERIFY(f.lire(QStringLiteral("nobody"), fiche, trouve).ok());
         }},
        {"progression file", [](const tavtest::Environnement& env, const QByteArray& b) {
             env.ecrire(QStringLiteral("cm1.pro"), b);
             QList<tav::magasin::FicheProgression> fiches;
             QVERIFY(tav::magasin::lireProgression(env.programme(), QStringLiteral("cm1.tav"), fiches).ok());
         }},
        {"settings files", [](const tavtest::Environnement& env, const QByteArray& b) {
             for (const char* nom : {"passe.dat", "consigne.dat", "defaut.dat", "pw.dat"})
                 env.ecrire(QString::fromLatin1(nom), b);
             tav::lire_passe_dat();
             tav::lire_consigne_dat();
             tav::lire_defaut_dat();
             tav::lire_pw_dat();
         }},
        {"series", [](const tavtest::Environnement&, const QByteArray& b) { kal::items_series(b); }},
        {"themes", [](const tavtest::Environnement&, const QByteArray& b) { kal::lire_intrus(b, kal::kMaxThemesEditeur); }},
        {"function words", [](const tavtest::Environnement&, const QByteArray& b) { kal::mots_outils(b); }},
        {"quiz", [](const tavtest::Environnement&, const QByteArray& b) { kal::lire_qcm(b); }},
        {"instructions", [](const tavtest::Environnement& env, const QByteArray& b) {
             env.ecrire(QStringLiteral("cm1.cns"), b);
             QString texte;
             kal::lire_fichier_consignes(env.programme() + QStringLiteral("cm1.cns"), texte);
         }},
    };
    return l;
}

} // namespace

class TestLecteursVolumineux : public QObject {
    Q_OBJECT

private slots:
    void unMega_data();
    void unMega();
};

void TestLecteursVolumineux::unMega_data()
{
    QTest::addColumn<int>("lecteur");
    QTest::addColumn<QByteArray>("octets");

    const QList<QPair<const char*, QByteArray>> formes = {
        {"one word", repete("a")},
        {"different words", motsDifferents()},
        {"short sentences", repete("Il lit. ")},
        {"apostrophes", repete("'")},
        {"hyphens", repete("-il")},
        {"blanks", repete(" ")},
        {"line ends", repete("\r\n")},
        {"commas", repete(",")},
        {"open quote", "\"" + repete("x")},
        {"quotes", repete("\"")},
        {"digits", repete("7")},
        {"Windows-1252 letters", repete("\xE9t\xE9 ")},
        {"UTF-8 letters", repete("\xC3\xA9t\xC3\xA9 ")},
        {"zeros", QByteArray(kMega, '\0')},
    };
    for (int i = 0; i < lecteurs().size(); ++i)
        for (const auto& [forme, octets] : formes)
            QTest::addRow("%s, %s", lecteurs().at(i).first, forme) << i << octets;
}

void TestLecteursVolumineux::unMega()
{
    QFETCH(int, lecteur);
    QFETCH(QByteArray, octets);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);

    QElapsedTimer chrono;
    chrono.start();
    lecteurs().at(lecteur).second(env, octets);
    QVERIFY2(chrono.elapsed() < kLimiteMs, qPrintable(QStringLiteral("%1 ms").arg(chrono.elapsed())));
}

QTEST_MAIN(TestLecteursVolumineux)
#include "test_lecteurs_volumineux.moc"
