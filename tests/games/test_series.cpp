// The built-in similar-word series: the filling of the shared table and the
// split of a series into its words.
#include "app/etat.h"
#include "games/series.h"
#include "tests/support/environnement.h"

#include <QTest>

using tav::g;

// Checks the built-in series table in g and the splitter that turns one series into words. The
// table tests each set up their own environment and state, call remplir_listes_discrimination and
// then read g.listes_discrimination, so none leans on another's filling. One pins the count and
// the bounds of the filling, one compares chosen entries letter for letter, and one runs over
// entries 1 to 404 for their shape. The last test hands strings straight to mots_de_serie and
// needs no table.
class TestSeries : public QObject {
    Q_OBJECT
private slots:
    void remplissage();
    void entrees_data();
    void entrees();
    void forme();
    void mots_data();
    void mots();
};

void TestSeries::remplissage()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    // The count starts at 0, so the 404 found below can only come from the filling.
    QCOMPARE(g.nb_listes_discrimination, 0);
    // Entries outside 1..404 are no business of the filling; a text's own
    // words in 1..10 are replaced.
    g.listes_discrimination[0] = QStringLiteral("zero");
    // Entries 0 and 405 sit one step outside each end of the filled range, so a loop running one
    // too far would overwrite a marker.
    g.listes_discrimination[405] = QStringLiteral("last");
    for (int i = 1; i <= 10; ++i)
        g.listes_discrimination[i] = QStringLiteral("/own/");

    tav::remplir_listes_discrimination();
    QCOMPARE(g.nb_listes_discrimination, 404);
    QCOMPARE(g.listes_discrimination[0], QStringLiteral("zero"));
    QCOMPARE(g.listes_discrimination[405], QStringLiteral("last"));
    QCOMPARE(g.listes_discrimination[1], QStringLiteral("/am/an/as/at/be/by/"));
    QCOMPARE(g.listes_discrimination[10], QStringLiteral("/few/fix/fly/for/get/God/"));
}

void TestSeries::entrees_data()
{
    QTest::addColumn<int>("indice");
    QTest::addColumn<QString>("serie");
    QTest::newRow("1") << 1 << "/am/an/as/at/be/by/";
    QTest::newRow("19, a band starts") << 19 << "/arch/area/arm/armor/army/art/";
    QTest::newRow("134, end of the first third") << 134 << "/opera/orange/order/organ/origin/owner/";
    // The é is spelled as its UTF-8 bytes C3 A9 and decoded by fromUtf8, so the expected text does
    // not depend on the encoding of this source.
    QTest::newRow("146, accented") << 146 << QString::fromUtf8("/recoil/reform/regard/r\xc3\xa9gimlet/regret/relief/");
    QTest::newRow("226, accented") << 226 << QString::fromUtf8("/fencing/ferment/fertile/fiance\xc3\xa9/fiction/figure/");
    QTest::newRow("268, end of the second third") << 268 << "/partner/passion/passport/pastime/paternal/patient/";
    QTest::newRow("279, accented") << 279 << QString::fromUtf8("/milkier/cafes\xc3\xa9hers/ferries/premier/derriere/janeiro/");
    QTest::newRow("342") << 342 << "/multiply//negation/negation/negative/neurology/nonsense/";
    QTest::newRow("395, capitals kept") << 395 << "/visibility/voluntary/wallpaper/Wednesday/wholesale/witchcraft/";
    QTest::newRow("404") << 404 << "/favorable/financial/financing/finishing/fireworks/fisherman/";
}

void TestSeries::entrees()
{
    QFETCH(int, indice);
    QFETCH(QString, serie);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::remplir_listes_discrimination();
    QCOMPARE(g.listes_discrimination[indice], serie);
}

// Every series is "/" + words each followed by "/": six words, apart from
// the irregular entries the table keeps as they are.
void TestSeries::forme()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::remplir_listes_discrimination();
    // The entries with an empty slot. The comparison below works both ways: a listed entry that
    // lost its double slash fails, and so does an unlisted one that gained it.
    const QList<int> creuses = {109, 139, 151, 187, 293, 294, 328, 342};
    for (int i = 1; i <= 404; ++i) {
        const QString s = g.listes_discrimination[i];
        const QByteArray ici = "series " + QByteArray::number(i);
        QVERIFY2(s.startsWith('/') && s.endsWith('/'), ici.constData());
        QCOMPARE(s.contains(QStringLiteral("//")), creuses.contains(i));
        QVERIFY2(!s.contains(' '), ici.constData());
        // An empty slot yields no word, so the entries listed above still count six; entry 46
        // alone holds seven.
        QCOMPARE(tav::mots_de_serie(s).size(), i == 46 ? 7 : 6);
    }
}

void TestSeries::mots_data()
{
    QTest::addColumn<QString>("serie");
    QTest::addColumn<QStringList>("mots");
    QTest::newRow("an empty slot gives no word")
        << "/healer/heart/heaven/heavy//hermit/hernia/"
        << QStringList{"healer", "heart", "heaven", "heavy", "hermit", "hernia"};
    QTest::newRow("seven words") << "/menu/mess/mill/mine/mink/mint/Miss/"
                                 << QStringList{"menu", "mess", "mill", "mine", "mink", "mint", "Miss"};
    // Repeats are kept in their places, so this series gives six words, with negation second and
    // third.
    QTest::newRow("a word twice") << "/multiply//negation/negation/negative/neurology/nonsense/"
                                  << QStringList{"multiply", "negation", "negation", "negative", "neurology",
                                                 "nonsense"};
    QTest::newRow("accents, apostrophes and hyphens are word characters")
        << QString::fromUtf8("/r\xc3\xa9gimlet/o'clock/well-to-do/")
        << QStringList{QString::fromUtf8("r\xc3\xa9gimlet"), "o'clock", "well-to-do"};
    QTest::newRow("blanks and commas separate too") << "/cat dog,cow/" << QStringList{"cat", "dog", "cow"};
    // A word counts only once a separator closes it: cat and cap are each followed by a slash, can
    // is not.
    QTest::newRow("the word that reaches the end is dropped") << "/cat/cap/can" << QStringList{"cat", "cap"};
    QTest::newRow("empty") << "" << QStringList{};
}

void TestSeries::mots()
{
    QFETCH(QString, serie);
    QFETCH(QStringList, mots);
    QCOMPARE(tav::mots_de_serie(serie), mots);
}

QTEST_MAIN(TestSeries)
#include "test_series.moc"
