// The exercise launcher driven on a real main window, with small stand-in
// exercise windows registered under the real names, and the answer check
// of the cloze exercises.
#include "app/etat.h"
#include "app/feuille1.h"
#include "app/lanceur.h"
#include "runtime/formes.h"
#include "runtime/pointeur.h"
#include "tests/support/boites.h"
#include "tests/support/environnement.h"

#include <QTest>

using tav::g;

namespace {

const QStringList kFenetres = {"newclosure",  "Wrecons",      "newoutils", "Wflash",      "Wph_melangee",
                               "Wph_incompl", "Wespaces",     "Wvitesse",  "Wdiscriminer", "Wintrus",
                               "Wranger",     "Wmemory",      "mem_ico",   "qcm",          "texte_melange",
                               "glouton",     "dictee"};

// Forms loaded, in order; a stand-in never shows itself, so a visible one
// was shown by its opener.
QStringList g_charges;

// Each factory captures its name by value, since the loop variable is gone by the time the
// launcher asks for the window.
void enregistrerFenetres()
{
    // The list is static and outlives a data row, so the names noted by the row before must go
    // first.
    g_charges.clear();
    for (const QString& nom : kFenetres)
        rt::Registre::enregistrer(nom, [nom] {
            // Noted when the window is built, not when its name is registered: a launch that
            // reuses an open window adds nothing.
            g_charges << nom;
            return new QWidget;
        });
}

void retirerFenetres()
{
    g_charges.clear();
    for (const QString& nom : kFenetres)
        rt::Registre::enregistrer(nom, {});
}

// Two sentences and no underscore: the text itself gives exercise 2 no reason to refuse it.
const QString kTexte = QStringLiteral("The cat sat on the mat. The dog ran away.");

// The main window with a current text: analysed, locked and shown.
tav::Feuille1* fenetreAvecTexte(const QString& texte = kTexte)
{
    tav::Feuille1* f = rt::forme<tav::Feuille1>();
    f->Timer1->setEnabled(false);
    f->Texte1->setTexte(texte);
    // Locked stands for a finished text; sansTexteCourant unlocks it again to play a text still
    // being typed.
    f->Texte1->setVerrouille(true);
    f->Texte1->show();
    f->Image1->show();
    // These figures are set by hand, not worked out from the text: kTexte has 8 different words
    // when case is ignored, yet 10 is stored, the lowest count the launch table shows exercise 12
    // accepting.
    g.nb_phrases = 2;
    g.nb_mots_differents = 10;
    g.mode_liste_mots = 1;
    return f;
}

// The variables a launch may set or read.
QList<int> variables()
{
    // Returned by value, so a list taken before a launch keeps the old figures and one comparison
    // covers them all. A variable added here is checked by every test that compares the two lists.
    return {g.nb_joueurs, g.niveau_robby, g.mode_liste_mots, g.mode_duel, g.nb_phrases,
            g.nb_mots_differents, g.score_exercice, g.couleur_reponse, g.exercice_conseille};
}

} // namespace

// Qt Test runs the slots in the order declared and feeds each one from the slot of the same name
// ending in _data. Each test makes its own environment, but g_charges is shared by the whole
// program.
class TestLanceur : public QObject {
    Q_OBJECT
private slots:
    void verification_data();
    void verification();
    void verificationSansFenetre();
    void lancement_data();
    void lancement();
    void reconstitutionRefusee();
    void fenetreOuverteSeulementRelevee();
    void sansTexteCourant_data();
    void sansTexteCourant();
    void fenetresAbsentes();
};

// Colour 2 goes with an exact answer, 6 with one close enough and 12 with a wrong one; the first
// two earn a point. Only the exact answer comes back untouched, the others come back in lower
// case.
void TestLanceur::verification_data()
{
    QTest::addColumn<QString>("mot");
    QTest::addColumn<int>("indice");
    QTest::addColumn<QString>("reponse");
    QTest::addColumn<int>("couleur");
    QTest::addColumn<int>("points");
    QTest::addColumn<QString>("reponseApres");

    QTest::newRow("exact with blanks around") << "cat" << 0 << " cat " << 2 << 1 << " cat ";
    QTest::newRow("case differs") << "The" << 0 << "the" << 6 << 1 << "the";
    QTest::newRow("answer lower-cased") << "the" << 0 << "THE" << 6 << 1 << "the";
    // The letters of the expected word are looked up in the answer: t, h, e and the second e are
    // found, 4 of 5. Counting e once would give 3 of 5, under two thirds.
    QTest::newRow("repeated letter counts twice") << "there" << 0 << "the" << 6 << 1 << "the";
    QTest::newRow("one letter wrong") << "house" << 0 << "horse" << 6 << 1 << "horse";
    // a and b are found, 2 letters of 3: the limit itself is accepted.
    QTest::newRow("exactly two thirds") << "abc" << 0 << "abX" << 6 << 1 << "abx";
    // The same two letters are now 2 of 4, which falls below the limit.
    QTest::newRow("under two thirds") << "abcd" << 0 << "abX" << 12 << 0 << "abx";
    QTest::newRow("wrong") << "cat" << 0 << "Dog" << 12 << 0 << "dog";
    QTest::newRow("empty answer") << "cat" << 0 << "" << 12 << 0 << "";
    // Outside the list the expected word is empty, which any answer meets.
    QTest::newRow("index past the end") << "cat" << 1 << "Cat" << 6 << 1 << "cat";
    QTest::newRow("negative index") << "cat" << -1 << "Cat" << 6 << 1 << "cat";
}

void TestLanceur::verification()
{
    QFETCH(QString, mot);
    QFETCH(int, indice);
    QFETCH(QString, reponse);
    QFETCH(int, couleur);
    QFETCH(int, points);
    QFETCH(QString, reponseApres);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = fenetreAvecTexte();
    f->listemot->clear();
    f->listemot->addItem(mot);
    g.indice_mot = indice;
    // Starting from 3 tells a point added from a score merely set to 1.
    g.score_exercice = 3;
    // No row expects 0, so a colour left unset fails.
    g.couleur_reponse = 0;

    // The answer is passed by reference and may be rewritten in place, hence the comparison with
    // reponseApres below.
    tav::verifier_reponse(reponse);
    QCOMPARE(g.couleur_reponse, couleur);
    QCOMPARE(g.score_exercice, 3 + points);
    QCOMPARE(reponse, reponseApres);
}

// With no main window there is no word list to read. The expected word then counts as empty, as
// for an index outside the list: any answer gets colour 6 and one point.
void TestLanceur::verificationSansFenetre()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    QString reponse = QStringLiteral("Word");
    tav::verifier_reponse(reponse);
    QCOMPARE(g.couleur_reponse, 6);
    QCOMPARE(g.score_exercice, 1);
    QCOMPARE(reponse, QStringLiteral("word"));
}

// A row gives the exercise number and the state before the launch, then the window expected,
// whether the launcher shows it, the message, and the players and level left behind. An empty
// window name means that nothing may load.
void TestLanceur::lancement_data()
{
    QTest::addColumn<int>("numero");
    QTest::addColumn<int>("nbPhrases");
    QTest::addColumn<int>("motsDifferents");
    QTest::addColumn<int>("modeListe");
    QTest::addColumn<QString>("forme");
    QTest::addColumn<bool>("montree");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("joueurs");
    QTest::addColumn<int>("niveau");

    // The position gives the exercise number: index 0 is exercise 1, index 7 is exercise 8.
    const QStringList simples = {"newclosure", "Wrecons", "newoutils", "Wflash", "Wph_melangee",
                                 "Wph_incompl", "Wespaces", "Wvitesse"};
    for (int i = 0; i < simples.size(); ++i)
        QTest::addRow("%d %s", i + 1, qPrintable(simples[i]))
            << i + 1 << 2 << 10 << 1 << simples[i] << true << "" << 0 << 0;
    QTest::newRow("9 word list") << 9 << 2 << 10 << 1 << "Wdiscriminer" << true << "" << 0 << 0;
    // Without the word list exercises 9 and 10 open nothing, and no message says so.
    QTest::newRow("9 no word list") << 9 << 2 << 10 << 0 << "" << false << "" << 0 << 0;
    QTest::newRow("10 word list") << 10 << 2 << 10 << 1 << "Wintrus" << true << "" << 0 << 0;
    QTest::newRow("10 no word list") << 10 << 2 << 10 << 0 << "" << false << "" << 0 << 0;
    QTest::newRow("11 Wranger") << 11 << 2 << 10 << 1 << "Wranger" << true << "" << 0 << 0;
    QTest::newRow("12 ten words") << 12 << 2 << 10 << 1 << "Wmemory" << true << "" << 2 << 2;
    // The two blanks before the 9 belong to the message, which is compared character by character.
    QTest::newRow("12 nine words") << 12 << 2 << 9 << 1 << "" << false
                                   << "The text has only  9 different words!" << 0 << 0;
    // Three different words are enough here: the minimum of exercise 12 does not apply. The window
    // is loaded but not shown by the launcher, as for 14 and 16.
    QTest::newRow("13 mem_ico") << 13 << 2 << 3 << 1 << "mem_ico" << false << "" << 2 << 2;
    QTest::newRow("14 qcm") << 14 << 2 << 10 << 1 << "qcm" << false << "" << 0 << 0;
    QTest::newRow("15 two sentences") << 15 << 2 << 10 << 1 << "texte_melange" << true << "" << 0 << 0;
    QTest::newRow("15 one sentence") << 15 << 1 << 10 << 1 << "" << false << "2 sentences are needed!" << 0 << 0;
    QTest::newRow("16 glouton") << 16 << 2 << 10 << 1 << "glouton" << false << "" << 0 << 0;
    // 17 and 18 lie between valid numbers yet open nothing, like the numbers outside 1 to 19.
    for (int n : {17, 18, 0, 20, -1})
        QTest::addRow("%d nothing", n) << n << 2 << 10 << 1 << "" << false << "" << 0 << 0;
    QTest::newRow("19 dictee") << 19 << 2 << 10 << 1 << "dictee" << true << "" << 0 << 0;
}

void TestLanceur::lancement()
{
    QFETCH(int, numero);
    QFETCH(int, nbPhrases);
    QFETCH(int, motsDifferents);
    QFETCH(int, modeListe);
    QFETCH(QString, forme);
    QFETCH(bool, montree);
    QFETCH(QString, message);
    QFETCH(int, joueurs);
    QFETCH(int, niveau);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    fenetreAvecTexte();
    enregistrerFenetres();
    // Set after fenetreAvecTexte, which would otherwise put its own 2, 10 and 1 back over the
    // row's values.
    g.nb_phrases = nbPhrases;
    g.mode_liste_mots = modeListe;
    g.nb_mots_differents = motsDifferents;
    const QList<int> avant = variables();

    tavtest::Repondeur rep;
    QString texteVu, titreVu;
    if (!message.isEmpty())
        tavtest::attendreMessage(rep, &texteVu, &titreVu);
    tav::lancer_exercice(numero);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));

    if (forme.isEmpty()) {
        QVERIFY2(g_charges.isEmpty(), qPrintable(g_charges.join(' ')));
    } else {
        // Comparing the whole list also catches a second window loaded along with the right one.
        QCOMPARE(g_charges, QStringList{forme});
        QWidget* w = rt::Registre::existante(forme);
        QVERIFY(w);
        QCOMPARE(w->isVisible(), montree);
    }
    if (!message.isEmpty()) {
        QCOMPARE(texteVu, message);
        QCOMPARE(titreVu, QStringLiteral("Tavoro 32 US"));
        // A refused launch must change nothing, so the players and level of exercise 12 may not be
        // set before its word count is checked.
        QCOMPARE(variables(), avant);
    }
    QCOMPARE(g.nb_joueurs, joueurs);
    QCOMPARE(g.niveau_robby, niveau);
}

void TestLanceur::reconstitutionRefusee()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = fenetreAvecTexte(QStringLiteral("The cat_sat. The dog ran."));
    enregistrerFenetres();
    // Text and picture are hidden and the hourglass set beforehand, so that the checks below prove
    // the refusal itself brings them back.
    f->Texte1->hide();
    f->Image1->hide();
    rt::setPointeurEcran(rt::Pointeur::Sablier);
    const QList<int> avant = variables();

    tavtest::Repondeur rep;
    QString texteVu, titreVu;
    tavtest::attendreMessage(rep, &texteVu, &titreVu);
    tav::lancer_exercice(2);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(texteVu, QStringLiteral("Attention! Your text contains the reserved character(_) !"));
    QVERIFY(g_charges.isEmpty());
    QCOMPARE(rt::pointeurEcran(), rt::Pointeur::Fleche);
    QVERIFY(rt::visible(f->Texte1));
    QVERIFY(rt::visible(f->Image1));
    QCOMPARE(variables(), avant);
}

void TestLanceur::fenetreOuverteSeulementRelevee()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    fenetreAvecTexte();
    enregistrerFenetres();
    tav::lancer_exercice(1);
    QWidget* premiere = rt::Registre::existante("newclosure");
    QVERIFY(premiere);
    tav::lancer_exercice(1);
    // The single entry matters as much as the pointer below: a window destroyed and rebuilt could
    // land at the same address, but would be noted twice.
    QCOMPARE(g_charges, QStringList{"newclosure"});
    QCOMPARE(rt::Registre::existante("newclosure"), premiere);
    QVERIFY(premiere->isVisible());
}

void TestLanceur::sansTexteCourant_data()
{
    QTest::addColumn<int>("numero");
    QTest::addColumn<bool>("verrouille");
    QTest::addColumn<int>("nbPhrases");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<int>("motsDifferents");

    // Not even the refusal messages: the launcher keeps out of the way.
    QTest::newRow("text being typed") << 1 << false << 2 << kTexte << 10;
    QTest::newRow("text being typed, dictation") << 19 << false << 2 << kTexte << 10;
    QTest::newRow("no sentence") << 1 << true << 0 << kTexte << 10;
    // This row and the next two would each bring a refusal message if the sentence count were not
    // checked first: an underscore for 2, three words for 12, no sentence for 15.
    QTest::newRow("no sentence, reserved character") << 2 << true << 0 << "a_b" << 10;
    QTest::newRow("no sentence, few words") << 12 << true << 0 << kTexte << 3;
    QTest::newRow("no sentence, mixed text") << 15 << true << 0 << kTexte << 10;
    // Exercise 13 normally sets two players and level 2, so a launch that went too far would show
    // in the variables.
    QTest::newRow("text being typed, pictures memory") << 13 << false << 2 << kTexte << 10;
}

void TestLanceur::sansTexteCourant()
{
    QFETCH(int, numero);
    QFETCH(bool, verrouille);
    QFETCH(int, nbPhrases);
    QFETCH(QString, texte);
    QFETCH(int, motsDifferents);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = fenetreAvecTexte(texte);
    enregistrerFenetres();
    f->Texte1->setVerrouille(verrouille);
    g.nb_phrases = nbPhrases;
    g.nb_mots_differents = motsDifferents;
    const QList<int> avant = variables();

    tavtest::Repondeur rep;
    tav::lancer_exercice(numero);
    // Leaves the event loop time to bring up a box opened late, before the answerer is asked
    // whether it saw one.
    QTest::qWait(50);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QVERIFY2(g_charges.isEmpty(), qPrintable(g_charges.join(' ')));
    QCOMPARE(variables(), avant);
}

void TestLanceur::fenetresAbsentes()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    retirerFenetres();
    // Without a main window.
    tav::lancer_exercice(1);
    fenetreAvecTexte();
    // No box is announced: the text has 2 sentences, 10 different words and no underscore, so none
    // of the refusals applies and any message is an error.
    tavtest::Repondeur rep;
    for (int n = 1; n <= 19; ++n)
        tav::lancer_exercice(n);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    for (const QString& nom : kFenetres)
        QVERIFY2(!rt::Registre::existante(nom), qPrintable(nom));
}

QTEST_MAIN(TestLanceur)
#include "test_lanceur.moc"
