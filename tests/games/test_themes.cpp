// The odd-one-out themes: the 41 built-in themes as the window's splitter
// reads them, what filling the table leaves alone, and the theme files as
// both programs read them.
#include "app/analyse.h"
#include "app/etat.h"
#include "games/themes.h"
#include "tests/support/environnement.h"
#include "utilities/fichier_intrus.h"

#include <QDir>
#include <QTest>

using tav::g;

namespace {

// Checks the odd-one-out themes on two paths. For the built-in ones, the tests fill
// g.themes_intrus through remplir_themes_intrus and split an entry with this helper, whose item 0
// is the heading and whose later items are the theme's words. For theme files, raw bytes go to
// lire_intrus, which returns the lines and a flag for too many, while lire_fichier_intrus is given
// a path and reports a state beside the list it fills. The tests that use g or the disk first
// build an environment of their own.
QStringList mots(int theme) { return tav::decouper(g.themes_intrus[theme], tav::OptionsMots::mots()); }

} // namespace

class TestThemes : public QObject {
    Q_OBJECT
private slots:
    void integres_data();
    void integres();
    void disposition();
    void remplissageGardeLeReste();
    void lecture_data();
    void lecture();
    void fichier_data();
    void fichier();
};

// ---- Built-in themes -------------------------------------------------------------

void TestThemes::integres_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<QString>("titre");
    QTest::addColumn<int>("nombre");   // words after the heading
    QTest::addColumn<QString>("premier");
    QTest::addColumn<QString>("dernier");

    struct Ligne {
        const char* titre;
        int nombre;
        const char* premier;
        const char* dernier;
    };
    // The position in this list is the theme's number, so the rows must stay in table order.
    // Spellings such as "captian" and "medecine" are compared as they stand: changing one here
    // without the table makes its row fail.
    const Ligne lignes[] = {
        {"house", 25, "balcony", "window"},       {"furniture", 11, "cupboard", "footstool"},
        {"heating", 15, "light", "stove"},        {"food", 25, "butter", "meat"},
        {"castle", 14, "Lord", "kingdom"},        {"body", 38, "beard", "knee"},
        {"clothes", 38, "overall", "glove"},      {"town", 14, "inn", "village"},
        {"agriculture", 18, "campaign", "farmer"}, {"flower", 12, "bouquet", "cornflower"},
        {"fruit", 12, "almond", "apple"},         {"tree", 10, "birch", "elm"},
        {"hunt", 10, "rifle", "shot"},            {"farm", 23, "donkey", "chick"},
        {"wild", 13, "camel", "monkey"},          {"bird", 14, "raven", "stork"},
        {"fish", 11, "herring", "cod"},           {"insect", 12, "bee", "dragonfly"},
        {"metal", 12, "steel", "lead"},           {"weather", 29, "shower", "snow"},
        {"game", 11, "ball", "paperplane"},       {"sports", 13, "boxing", "bike"},
        {"space", 11, "astronaut", "uranus"},     {"number", 16, "one", "sixteen"},
        {"calendar", 9, "autumn", "September"},   {"profession", 11, "butcher", "fireman"},
        {"shopping", 26, "buy", "commerce"},      {"mail", 12, "address", "postmark"},
        {"state", 21, "administration", "governor"}, {"justice", 18, "amend", "lawyer"},
        {"army", 17, "arm", "captian"},           {"virtue", 12, "affectionate", "anxiety"},
        {"vice", 20, "brutal", "sadness"},        {"cleanliness", 16, "bath", "lavatory"},
        {"education", 24, "bulletin", "table"},   {"calculation", 17, "estimating", "weight"},
        {"information", 17, "notify", "novel"},   {"geography", 15, "volcano", "valley"},
        {"medecine", 21, "ambulance", "treatment"}, {"music", 17, "song", "drum"},
        {"family", 27, "anniversary", "brother"},
    };
    // Raised before use, so numbering starts at 1: house is theme 1, calendar 25 and family 41.
    int k = 0;
    for (const Ligne& l : lignes) {
        ++k;
        QTest::addRow("%d %s", k, l.titre) << k << QString::fromUtf8(l.titre) << l.nombre
                                           << QString::fromUtf8(l.premier) << QString::fromUtf8(l.dernier);
    }
}

void TestThemes::integres()
{
    QFETCH(int, theme);
    QFETCH(QString, titre);
    QFETCH(int, nombre);
    QFETCH(QString, premier);
    QFETCH(QString, dernier);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::remplir_themes_intrus();

    const QStringList m = mots(theme);
    // value() gives an empty string for a missing item, so an empty entry fails here and the test
    // stops before last() is called on an empty list.
    QCOMPARE(m.value(0), titre);
    // The heading is taken off: house splits into 26 items for 25 words.
    QCOMPARE(m.size() - 1, nombre);
    QCOMPARE(m.value(1), premier);
    QCOMPARE(m.last(), dernier);
    // Every theme fills a column; only "calendar" is one word short of ten.
    QVERIFY(nombre >= 10 || theme == 25);
}

void TestThemes::disposition()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::remplir_themes_intrus();

    for (int k = 1; k <= tav::kThemesIntegres; ++k) {
        const QString e = g.themes_intrus[k];
        // One blank before the heading and after every word, never two.
        QVERIFY2(e.startsWith(QLatin1Char(' ')) && e.endsWith(QLatin1Char(' ')), qPrintable(e));
        QVERIFY2(!e.contains(QStringLiteral("  ")), qPrintable(e));
    }
    // Expressions of several words are separate words.
    const QStringList ville = mots(8);
    QCOMPARE(ville.count(QStringLiteral("town")), 3); // heading and twice among the words
    QVERIFY(ville.contains(QStringLiteral("part")));
    QVERIFY(ville.contains(QStringLiteral("of")));
    QVERIFY(mots(20).contains(QStringLiteral("lightning")));
    // An accented word stays one word; capitals belong to the word.
    QVERIFY(mots(1).contains(QString::fromUtf8("façade")));
    // The lookup is case-sensitive, so the heading "state" of theme 29 cannot satisfy it.
    QVERIFY(mots(29).contains(QStringLiteral("State")));
    QVERIFY(mots(41).contains(QStringLiteral("Mummy")));
}

// Entries 0, 42 and 43 lie just outside the 41 built-in themes and must come through untouched,
// while the first and last inside, 1 and 41, must lose their leftover lines.
void TestThemes::remplissageGardeLeReste()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    // What an external list of 43 lines left behind.
    for (int k = 0; k <= 43; ++k)
        g.themes_intrus[k] = QStringLiteral(" line%1 a b c d e f g h i j").arg(k);

    tav::remplir_themes_intrus();

    QCOMPARE(g.themes_intrus[0], QStringLiteral(" line0 a b c d e f g h i j"));
    QCOMPARE(mots(1).value(0), QStringLiteral("house"));
    QCOMPARE(mots(41).value(0), QStringLiteral("family"));
    QCOMPARE(g.themes_intrus[42], QStringLiteral(" line42 a b c d e f g h i j"));
    QCOMPARE(g.themes_intrus[43], QStringLiteral(" line43 a b c d e f g h i j"));
}

// ---- Theme files ---------------------------------------------------------------

void TestThemes::lecture_data()
{
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<QStringList>("lignes");
    QTest::addColumn<bool>("trop");

    // The two limits the rows are run with. The expectations below hold for 50 lines in the editor
    // and 43 in the exercise, so changing either constant means changing the rows.
    const int e = kal::kMaxThemesEditeur;
    const int x = kal::kMaxThemesExercice;
    // Outer blanks go and a single one is put in front, which gives the file's themes the same
    // leading blank as the built-in entries.
    QTest::newRow("lines as the editor writes them")
        << QByteArray("  fruit apple pear \r\n  tree oak elm \r\n") << e
        << QStringList{" fruit apple pear", " tree oak elm"} << false;
    QTest::newRow("last line without a line end")
        << QByteArray("fruit apple\r\ntree oak") << e << QStringList{" fruit apple", " tree oak"} << false;
    // The empty line keeps its place as a lone blank, the prefix with nothing after it, so the
    // themes after it keep their rank.
    QTest::newRow("an empty line is a theme") << QByteArray("fruit apple\r\n\r\ntree oak\r\n") << e
                                              << QStringList{" fruit apple", " ", " tree oak"} << false;
    QTest::newRow("a comma splits the line into two themes")
        << QByteArray("fruit apple, pear plum\r\ntree oak\r\n") << e
        << QStringList{" fruit apple", " pear plum", " tree oak"} << false;
    // The opening quote protects the comma, and what follows the closing quote on that line is
    // dropped: "pear" does not appear in the result.
    QTest::newRow("a line opening with a double quote") << QByteArray("\"fruit, apple\" pear\r\ntree\r\n") << e
                                                        << QStringList{" fruit, apple", " tree"} << false;
    // Byte E7 is ç in Windows-1252. The literal is cut in two because a, d and e are hex digits
    // and would otherwise be read as part of the escape.
    QTest::newRow("Windows-1252 letters") << QByteArray("house fa\xe7" "ade\r\n") << e
                                          << QStringList{QString::fromUtf8(" house façade")} << false;
    QTest::newRow("empty file") << QByteArray() << e << QStringList{} << false;

    QByteArray cinquante, quarante_trois;
    QStringList l50, l43;
    for (int i = 1; i <= 50; ++i) {
        cinquante += "t" + QByteArray::number(i) + " w\r\n";
        l50 << QStringLiteral(" t%1 w").arg(i);
    }
    for (int i = 1; i <= 43; ++i) {
        quarante_trois += "t" + QByteArray::number(i) + " w\r\n";
        l43 << QStringLiteral(" t%1 w").arg(i);
    }
    QTest::newRow("editor: 50 lines") << cinquante << e << l50 << false;
    // The surplus line is not returned: the list stays at 50 and only the flag tells that there
    // was more.
    QTest::newRow("editor: a 51st line") << cinquante + "t51 w\r\n" << e << l50 << true;
    QTest::newRow("exercise: 43 lines") << quarante_trois << x << l43 << false;
    // The line after the last one taken is judged however it looks.
    QTest::newRow("exercise: a 44th line, even empty") << quarante_trois + "\r\n" << x << l43 << true;
}

void TestThemes::lecture()
{
    QFETCH(QByteArray, octets);
    QFETCH(int, maximum);
    QFETCH(QStringList, lignes);
    QFETCH(bool, trop);
    const kal::LectureIntrus l = kal::lire_intrus(octets, maximum);
    QCOMPARE(l.lignes, lignes);
    QCOMPARE(l.trop, trop);
}

void TestThemes::fichier_data()
{
    QTest::addColumn<QString>("cas");
    QTest::addColumn<int>("etat");
    QTest::addColumn<int>("lignes");
    QTest::newRow("read") << "lu" << int(kal::EtatFichierIntrus::Lu) << 4;
    QTest::newRow("missing") << "absent" << int(kal::EtatFichierIntrus::Absent) << 0;
    QTest::newRow("a folder of that name") << "dossier" << int(kal::EtatFichierIntrus::Illisible) << 0;
    // A file over the limit still hands back its first 43 lines along with the state.
    QTest::newRow("too many lines") << "trop" << int(kal::EtatFichierIntrus::Trop) << 43;
}

void TestThemes::fichier()
{
    QFETCH(QString, cas);
    QFETCH(int, etat);
    QFETCH(int, lignes);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    // No separator is added, so programme() has to end with one for this path to meet the file
    // written by ecrire.
    const QString chemin = env.programme() + QStringLiteral("listea.itr");
    // The case "absent" matches no branch, so nothing is created. The folder takes the file's very
    // name, and the 44 lines are one above the exercise limit.
    if (cas == QLatin1String("lu"))
        env.ecrire(QStringLiteral("listea.itr"), "a 1\r\nb 2\r\nc 3\r\nd 4\r\n");
    else if (cas == QLatin1String("dossier"))
        QVERIFY(QDir().mkpath(chemin));
    else if (cas == QLatin1String("trop"))
        env.ecrire(QStringLiteral("listea.itr"), QByteArray("x y\r\n").repeated(44));

    // The list starts with one item to show that the reader replaces its content: 4 lines read
    // give 4 and not 5, and a missing file gives 0 and not 1.
    QStringList lues{QStringLiteral("left over")};
    QCOMPARE(int(kal::lire_fichier_intrus(chemin, kal::kMaxThemesExercice, lues)), etat);
    QCOMPARE(lues.size(), lignes);
    // first() needs a non-empty list, hence the guard for the missing file and the folder.
    if (lignes > 0)
        QCOMPARE(lues.first(), cas == QLatin1String("lu") ? QStringLiteral(" a 1") : QStringLiteral(" x y"));
}

QTEST_MAIN(TestThemes)
#include "test_themes.moc"
