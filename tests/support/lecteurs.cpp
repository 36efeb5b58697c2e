/*
 * Pairs the program's file readers with contents that are heavy to read, so that a caller can run
 * each reader on each shape at the length it wants. Readers that work on bytes get the content
 * directly; those that open a file first have it written into the program folder under the name
 * they look for. What was read is dropped, and only the group and progression readers check that
 * the reading succeeded.
 */
#include "tests/support/lecteurs.h"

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

#include <QTest>

namespace tavtest {

namespace {

// One copy more than the whole number that fits, then cut to n. For "Il lit. " (8 bytes) and n =
// 20: 20 / 8 + 1 = 3 copies, 24 bytes, cut to 20, so the last sentence may stop in its middle. The
// pattern must not be empty, as its size divides n.
QByteArray repete(const QByteArray& motif, qsizetype n) { return motif.repeated(n / motif.size() + 1).left(n); }

// Different words: "m0 m1 m2 ...".
QByteArray motsDifferents(qsizetype n)
{
    QByteArray b;
    // The loop stops at the first word that reaches n, and a word takes at most 12 bytes, so the
    // spare 16 avoid a last reallocation. For n = 7 it builds "m0 m1 m2 " (9 bytes) and returns
    // "m0 m1 m".
    b.reserve(n + 16);
    for (int i = 0; b.size() < n; ++i)
        b += "m" + QByteArray::number(i) + ' ';
    return b.left(n);
}

} // namespace

const QList<LecteurContenu>& lecteursContenu()
{
    static const QList<LecteurContenu> l = {
        {"list items", 0, [](const Environnement&, const QByteArray& b) {
             rt::LecteurListe lecteur(b);
             while (lecteur.texte()) {}
         }},
        {"list numbers", 0, [](const Environnement&, const QByteArray& b) {
             rt::LecteurListe lecteur(b);
             while (!lecteur.fin())
                 lecteur.entier32();
         }},
        {"text", 0, [](const Environnement&, const QByteArray& b) {
             // As the main window and the instructions viewer take a text in;
             // the window looks at the words of 1700 bytes at most.
             rt::filtrer1252(rt::versCRLF(rt::decoderTexte(b)));
         }},
        {"group file", 1, [](const Environnement& env, const QByteArray& b) {
             // A failed QVERIFY leaves this lambda only, not the test function that called it.
             // `trouve` is not looked at: the lookup just has to succeed on whatever the bytes
             // hold.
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
        {"progression file", 1, [](const Environnement& env, const QByteArray& b) {
             env.ecrire(QStringLiteral("cm1.pro"), b);
             QList<tav::magasin::FicheProgression> fiches;
             QVERIFY(tav::magasin::lireProgression(env.programme(), QStringLiteral("cm1.tav"), fiches).ok());
         }},
        {"settings files", 4, [](const Environnement& env, const QByteArray& b) {
             // The same bytes go into all four files, hence the 4 of this entry: the content is
             // read four times over.
             for (const char* nom : {"passe.dat", "consigne.dat", "defaut.dat", "pw.dat"})
                 env.ecrire(QString::fromLatin1(nom), b);
             tav::lire_passe_dat();
             tav::lire_consigne_dat();
             tav::lire_defaut_dat();
             tav::lire_pw_dat();
         }},
        {"series", 0, [](const Environnement&, const QByteArray& b) { kal::items_series(b); }},
        {"themes", 0, [](const Environnement&, const QByteArray& b) { kal::lire_intrus(b, kal::kMaxThemesEditeur); }},
        {"function words", 0, [](const Environnement&, const QByteArray& b) { kal::mots_outils(b); }},
        {"quiz", 0, [](const Environnement&, const QByteArray& b) { kal::lire_qcm(b); }},
        {"instructions", 1, [](const Environnement& env, const QByteArray& b) {
             env.ecrire(QStringLiteral("cm1.cns"), b);
             QString texte;
             kal::lire_fichier_consignes(env.programme() + QStringLiteral("cm1.cns"), texte);
         }},
    };
    return l;
}

const QList<FormeContenu>& formesCouteuses()
{
    // The length is met exactly except for "open quote", which gives n + 1 bytes. A cut can split
    // a letter: the UTF-8 pattern has 6 bytes, so n = 7 ends on a lone C3.
    static const QList<FormeContenu> l = {
        {"one word", [](qsizetype n) { return repete("a", n); }},
        {"different words", motsDifferents},
        {"short sentences", [](qsizetype n) { return repete("Il lit. ", n); }},
        {"apostrophes", [](qsizetype n) { return repete("'", n); }},
        {"hyphens", [](qsizetype n) { return repete("-il", n); }},
        {"blanks", [](qsizetype n) { return repete(" ", n); }},
        {"line ends", [](qsizetype n) { return repete("\r\n", n); }},
        {"commas", [](qsizetype n) { return repete(",", n); }},
        {"open quote", [](qsizetype n) { return "\"" + repete("x", n); }},
        {"quotes", [](qsizetype n) { return repete("\"", n); }},
        {"digits", [](qsizetype n) { return repete("7", n); }},
        {"Windows-1252 letters", [](qsizetype n) { return repete("\xE9t\xE9 ", n); }},
        {"UTF-8 letters", [](qsizetype n) { return repete("\xC3\xA9t\xC3\xA9 ", n); }},
        {"zeros", [](qsizetype n) { return QByteArray(n, '\0'); }},
    };
    return l;
}

} // namespace tavtest
