// The interface text table: which entries exist, where their blanks and
// line feeds sit, and a few texts that other parts of the program look for.
#include "app/etat.h"
#include "app/textes_ui.h"

#include <QtTest>

#include <functional>

using namespace tav;

namespace {

// "51 62 144-148" -> {51, 62, 144, 145, 146, 147, 148}
QList<int> numeros(const QString& liste)
{
    // The numbers come out in the order written, so a list must be ascending to match what
    // entrees_ou() returns. An empty string yields an empty list.
    QList<int> r;
    for (const QString& mot : liste.split(u' ', Qt::SkipEmptyParts)) {
        // A word without a hyphen splits into one part, so first and last are the same and the
        // loop adds one number: "51" gives 51..51.
        const QStringList bornes = mot.split(u'-');
        const int de = bornes.first().toInt();
        const int a = bornes.last().toInt();
        for (int n = de; n <= a; ++n)
            r << n;
    }
    return r;
}

// Entries 1..326 whose text satisfies the test (a missing entry is a null
// QString, so the test decides itself what to do with it).
QList<int> entrees_ou(const std::function<bool(const QString&)>& test)
{
    // Built in ascending order. Entry 0 is left out here and checked by nombre_d_entrees().
    QList<int> r;
    for (int n = 1; n <= 326; ++n)
        if (test(textes_ui[std::size_t(n)]))
            r << n;
    return r;
}

using Test = std::function<bool(const QString&)>;

} // namespace

// Lets QTest carry a std::function in a data column. It has to stand at global scope, before the
// first addColumn or QFETCH of that type.
Q_DECLARE_METATYPE(Test)

class TestTextes : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the other tests, which read the table without filling it first.
    void initTestCase() { textes_anglais(); }

    void nombre_d_entrees()
    {
        // 326 numbers less the 25 listed in the "absent" row of ensembles_data() leave 301. Adding
        // or removing an entry changes both places.
        QCOMPARE(entrees_ou([](const QString& s) { return !s.isNull(); }).size(), 301);
        QVERIFY(textes_ui[0].isNull());
    }

    // Each property is computed over the whole table and must hold on
    // exactly these entries, no more, no fewer.
    void ensembles_data()
    {
        QTest::addColumn<Test>("test");
        QTest::addColumn<QString>("attendu");

        QTest::newRow("absent") << Test([](const QString& s) { return s.isNull(); })
                                << "56 63-68 70-80 89 90 100 250 300 305 312";
        // isEmpty() is also true for a null string, so the gaps are excluded first. The empty list
        // expected here means that a present entry must have some text.
        QTest::newRow("empty") << Test([](const QString& s) { return !s.isNull() && s.isEmpty(); })
                               << "";
        QTest::newRow("leading blank") << Test([](const QString& s) { return s.startsWith(u' '); })
                                       << "96 98 109 152 159 170 194 197 213 248 257 295 323 324";
        QTest::newRow("trailing blank")
            << Test([](const QString& s) { return s.endsWith(u' '); })
            << "51 62 95 97 99 126 144-148 150 151 158-160 168-170 172 179 189 194 196 200 201 "
               "204 206 214 219-223 256 268 269 271 273 274 276 278 299";
        QTest::newRow("double blank") << Test([](const QString& s) { return s.contains(u"  "); })
                                      << "148 194 219 256 273";
        QTest::newRow("line feed") << Test([](const QString& s) { return s.contains(u'\n'); })
                                   << "201 320";
        // A tab or a carriage return would be caught here; the line feed has its own row above.
        QTest::newRow("other control") << Test([](const QString& s) {
            for (QChar c : s)
                if (c.unicode() < 0x20 && c != u'\n')
                    return true;
            return false;
        }) << "";
        QTest::newRow("non-ASCII") << Test([](const QString& s) {
            for (QChar c : s)
                if (c.unicode() > 0x7e)
                    return true;
            return false;
        }) << "134";
    }

    void ensembles()
    {
        QFETCH(Test, test);
        QFETCH(QString, attendu);
        // The lists are compared element by element, so one entry too many or too few fails the
        // row.
        QCOMPARE(entrees_ou(test), numeros(attendu));
    }

    void lignes_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QStringList>("lignes");

        // Both lines end in a blank and the second starts with one. The line feed keeps those
        // blanks apart, which is why 201 is listed under "trailing blank" but not under "double
        // blank".
        QTest::newRow("export") << 201
                                << QStringList{"Export the results of the group ", " The filename is: "};
        QTest::newRow("import") << 320
                                << QStringList{"ATTENTION!",
                                               "You can import a list of pupils names",
                                               "recorded in a file with text format ad structured as :",
                                               "Firstname Name", "Firstname Name", "Firstname Name",
                                               "etc..."};
    }

    // Joined by single line feeds, none at the end, blanks around them kept.
    void lignes()
    {
        QFETCH(int, n);
        QFETCH(QStringList, lignes);
        // split() keeps empty parts, so a doubled line feed would add an empty line and fail the
        // comparison.
        QCOMPARE(texte(n).split(u'\n'), lignes);
        QVERIFY(!texte(n).endsWith(u'\n'));
    }

    // Written as Windows-1252 the sign is the single byte 0xB0.
    void degre()
    {
        const QString& s = texte(134);
        // "question n" is 10 characters and the sign is the eleventh.
        QCOMPARE(s.size(), 11);
        QVERIFY(s.startsWith(QLatin1String("question n")));
        QCOMPARE(s.back(), QChar(0x00B0));
    }

    void textes_choisis_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("texte");
        // When false, the text only has to occur somewhere in the entry.
        QTest::addColumn<bool>("exact");

        QTest::newRow("language") << 1 << "English" << true;
        QTest::newRow("trailing blank") << 51 << "Teaching assistant " << true;
        QTest::newRow("guillemets") << 88 << "<<Begin>>" << false;
        QTest::newRow("blank before ?") << 171 << "Overwrite file ?" << true;
        // Compared letter for letter, so correcting the spelling in the table means changing this
        // row too.
        QTest::newRow("odd spelling") << 188 << "This anme already exists !" << true;
        QTest::newRow("goodbye") << 306 << "Goodbye!" << true;
        QTest::newRow("last entry") << 326 << "Hide Robby" << true;
    }

    void textes_choisis()
    {
        QFETCH(int, n);
        // This local hides the function of the same name, hence the tav:: prefix on the calls
        // below.
        QFETCH(QString, texte);
        QFETCH(bool, exact);
        if (exact)
            QCOMPARE(tav::texte(n), texte);
        else
            QVERIFY2(tav::texte(n).contains(texte), qPrintable(tav::texte(n)));
        // texte() hands out the table's own string.
        QCOMPARE(&tav::texte(n), &textes_ui[std::size_t(n)]);
    }

    void langue()
    {
        // Cleared first, so that the value left by initTestCase() cannot make the check pass.
        g.langue.clear();
        textes_anglais();
        QCOMPARE(g.langue, QStringLiteral("English"));
    }

    // A second fill gives the same table, gaps included, even after a
    // caller scribbled over it.
    void second_remplissage()
    {
        textes_anglais();
        // A copy, so the changes below do not reach it. Entry 2 has a text and entry 56 is a gap,
        // which covers both restoring and emptying.
        const auto avant = textes_ui;
        textes_ui[2] = QStringLiteral("changed");
        textes_ui[56] = QStringLiteral("stray");
        textes_anglais();
        for (std::size_t n = 0; n < textes_ui.size(); ++n) {
            QCOMPARE(textes_ui[n], avant[n]);
            // QString's == treats null and empty as equal, so the comparison above would miss a
            // gap refilled with "".
            QCOMPARE(textes_ui[n].isNull(), avant[n].isNull());
        }
    }

    void entree_absente_data()
    {
        QTest::addColumn<int>("n");
        QTest::newRow("zero") << 0;
        QTest::newRow("gap") << 56;
        QTest::newRow("past the end") << 327;
        QTest::newRow("negative") << -1;
    }

    void entree_absente()
    {
#ifdef QT_NO_DEBUG
        QFETCH(int, n);
        // This also accepts a null string, since it compares equal to an empty one.
        QCOMPARE(texte(n), QStringLiteral(""));
#else
        QSKIP("asserting build: a missing entry stops the program");
#endif
    }
};

// Runs on a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestTextes)
#include "test_textes.moc"
