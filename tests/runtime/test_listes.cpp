/*
 * Checks how list data in Windows-1252 bytes is cut into text and number items, and how single
 * items are written back as lines. Most tests are tables: a slot ending in _data fills rows, and
 * the slot of the same name builds a fresh reader or calls a writer for each row. One reader moves
 * forward through its bytes, so the order of reads within a test matters. The last test joins both
 * halves by writing several lines and reading them with mixed calls.
 */
#include "runtime/listes.h"

#include <QTest>

#include <limits>

namespace {

// An invalid QVariant in a table stands for "no value" (nullopt).
template <typename T>
QVariant versVariant(const std::optional<T>& valeur)
{
    // The variant takes the type of T, which is why the tables below build their cells with
    // fromValue<qint16> or fromValue<qint32>. An engaged optional holding an empty string gives a
    // valid variant, distinct from "no value".
    return valeur ? QVariant::fromValue(*valeur) : QVariant();
}

} // namespace

// Qt Test pairs slots by name and runs the test once per row. The names and types given to
// addColumn must match those in QFETCH, or the test fails at run time.
class TestListes : public QObject {
    Q_OBJECT

private slots:
    void textes_data();
    void textes();
    void nombres_data();
    void nombres();
    void entier16_data();
    void entier16();
    void entier32_data();
    void entier32();
    void valeurNombre_data();
    void valeurNombre();
    void ligneNombre_data();
    void ligneNombre();
    void ligneTexte_data();
    void ligneTexte();
    void ligneTexteIntact_data();
    void ligneTexteIntact();
    void ecritureRelue();
};

void TestListes::textes_data()
{
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<QStringList>("items");

    // No bytes means no items, while a lone line end closes one empty item. A line end after the
    // last item does not open another.
    QTest::newRow("empty data") << QByteArray() << QStringList{};
    QTest::newRow("empty line") << QByteArray("\r\n") << QStringList{""};
    QTest::newRow("comma splits") << QByteArray("a,b.tav\r\n") << QStringList{"a", "b.tav"};
    // A comma inside quotes belongs to the text. What stands between the closing quote and the
    // next separator is thrown away, so the result is "x, y" then "z".
    QTest::newRow("quoted, tail dropped") << QByteArray("\"x, y\" tail,z") << QStringList{"x, y", "z"};
    QTest::newRow("blanks trimmed") << QByteArray("  inconnue.tav  \r\n") << QStringList{"inconnue.tav"};
    QTest::newRow("tabs trimmed") << QByteArray("\tx\t,y") << QStringList{"x", "y"};
    QTest::newRow("inner blanks kept") << QByteArray("mon fichier.tav\r\n") << QStringList{"mon fichier.tav"};
    QTest::newRow("LF line ends") << QByteArray("a\nb\n") << QStringList{"a", "b"};
    QTest::newRow("CR line ends") << QByteArray("a\rb\r") << QStringList{"a", "b"};
    QTest::newRow("no final line end") << QByteArray("a\r\nb") << QStringList{"a", "b"};
    // Text reads keep empty lines as empty items, unlike number reads, which skip them.
    QTest::newRow("empty line between") << QByteArray("a\r\n\r\nb\r\n") << QStringList{"a", "", "b"};
    // Only CR followed by LF counts as one line end. Here the first CR ends "a" and the second
    // ends an empty item before "b".
    QTest::newRow("two lone CRs are two line ends") << QByteArray("a\r\rb") << QStringList{"a", "", "b"};
    QTest::newRow("LF LF is two line ends") << QByteArray("a\n\nb") << QStringList{"a", "", "b"};
    // The comma ends "a", then the line end closes an empty item of its own, giving three items
    // and not two.
    QTest::newRow("comma then line end") << QByteArray("a,\r\nb") << QStringList{"a", "", "b"};
    QTest::newRow("LF CR is two line ends") << QByteArray("a\n\rb") << QStringList{"a", "", "b"};
    QTest::newRow("leading comma") << QByteArray(",b") << QStringList{"", "b"};
    // Within quotes a line end is data: the CR LF stays in the item, and only the one after the
    // closing quote separates.
    QTest::newRow("quoted spans lines") << QByteArray("\"l1\r\nl2\"\r\nz") << QStringList{"l1\r\nl2", "z"};
    QTest::newRow("quoted keeps blanks") << QByteArray("\" a \"\r\n") << QStringList{" a "};
    QTest::newRow("unclosed quote") << QByteArray("\"open") << QStringList{"open"};
    // Byte 0x80 decodes to U+20AC, where Latin-1 would give a control character, so this row tells
    // the two encodings apart.
    QTest::newRow("Windows-1252 bytes") << QByteArray("\x80 caf\xE9\r\n") << QStringList{QStringLiteral("\u20AC caf\u00E9")};
}

void TestListes::textes()
{
    QFETCH(QByteArray, octets);
    QFETCH(QStringList, items);

    rt::LecteurListe lecteur(octets);
    QStringList lus;
    // The condition tests whether an item was returned, not whether it has text, so empty items
    // are collected and the loop stops only when nothing is left.
    while (const auto item = lecteur.texte())
        lus.append(*item);
    QCOMPARE(lus, items);
    QVERIFY(lecteur.fin());
}

void TestListes::nombres_data()
{
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<QVariantList>("valeurs"); // read in turn, then the end

    const QVariant non; // not a number

    QTest::newRow("print item") << QByteArray(" 1 \r\n") << QVariantList{1.0};
    QTest::newRow("bare digit") << QByteArray("1") << QVariantList{1.0};
    QTest::newRow("empty data") << QByteArray() << QVariantList{};
    // Line ends and blanks are passed over in search of a number, so this data holds none. A text
    // read of a single line end would return an empty item.
    QTest::newRow("only line ends and blanks") << QByteArray("\r\n \t\n\r") << QVariantList{};
    QTest::newRow("several lines") << QByteArray(" 1 \r\n 2 \r\n-3 \r\n") << QVariantList{1.0, 2.0, -3.0};
    QTest::newRow("LF lines") << QByteArray("1\n2\n") << QVariantList{1.0, 2.0};
    QTest::newRow("CR lines") << QByteArray("1\r2\r") << QVariantList{1.0, 2.0};
    QTest::newRow("empty lines skipped") << QByteArray("\r\n\r\n  \t7\r\n") << QVariantList{7.0};
    QTest::newRow("commas") << QByteArray("1,2, 3") << QVariantList{1.0, 2.0, 3.0};
    QTest::newRow("fractions") << QByteArray("+2.25,.5,5.,-0.5") << QVariantList{2.25, 0.5, 5.0, -0.5};
    QTest::newRow("letters") << QByteArray("abc") << QVariantList{non};
    // A bad item is consumed up to its separator: "12abc" gives no value, with no partial 12, and
    // the next read starts at 7.
    QTest::newRow("bad item consumed") << QByteArray("12abc,7") << QVariantList{non, 7.0};
    QTest::newRow("exponent refused") << QByteArray("1e5\r\n4") << QVariantList{non, 4.0};
    QTest::newRow("lone point and sign") << QByteArray(".\r\n-\r\n+") << QVariantList{non, non, non};
    QTest::newRow("two points") << QByteArray("1.2.3") << QVariantList{non};
    QTest::newRow("blank after sign") << QByteArray("- 5") << QVariantList{non};
    QTest::newRow("two numbers in one item") << QByteArray("1 2") << QVariantList{non};
    // A comma is not skipped as a line end is: it closes an empty item, which counts as one failed
    // read before 5.
    QTest::newRow("empty item before comma") << QByteArray(",5") << QVariantList{non, 5.0};
    QTest::newRow("quoted number is text") << QByteArray("\"5\"") << QVariantList{non};
}

void TestListes::nombres()
{
    QFETCH(QByteArray, octets);
    QFETCH(QVariantList, valeurs);

    rt::LecteurListe lecteur(octets);
    for (const QVariant& attendu : valeurs)
        QCOMPARE(versVariant(lecteur.nombre()), attendu);
    // A failed read looks the same for a bad item and for the end, so fin() is needed to tell them
    // apart. The extra read also passes leftover line ends.
    QVERIFY(!lecteur.nombre());
    QVERIFY(lecteur.fin());
}

void TestListes::entier16_data()
{
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<QVariant>("valeur");

    // Ties go to the even neighbour: 1.5 and 2.5 both give 2, and 3.5 gives 4. Rounding half away
    // from zero would turn 2.5 into 3.
    QTest::newRow("1.5 up to even") << QByteArray("1.5") << QVariant::fromValue<qint16>(2);
    QTest::newRow("2.5 down to even") << QByteArray("2.5") << QVariant::fromValue<qint16>(2);
    QTest::newRow("3.5 up to even") << QByteArray("3.5") << QVariant::fromValue<qint16>(4);
    QTest::newRow("-2.5 to even") << QByteArray("-2.5") << QVariant::fromValue<qint16>(-2);
    QTest::newRow("2.6 nearest") << QByteArray("2.6") << QVariant::fromValue<qint16>(3);
    QTest::newRow("upper bound") << QByteArray("32767") << QVariant::fromValue<qint16>(32767);
    // The range is checked after rounding: 32767.4 becomes 32767 and fits, whereas the tie 32767.5
    // goes to the even 32768 and is refused. Values out of range yield nothing and are neither
    // wrapped nor clamped.
    QTest::newRow("rounds down into range") << QByteArray("32767.4") << QVariant::fromValue<qint16>(32767);
    QTest::newRow("rounds up out of range") << QByteArray("32767.5") << QVariant();
    QTest::newRow("lower bound") << QByteArray("-32768") << QVariant::fromValue<qint16>(-32768);
    QTest::newRow("below") << QByteArray("-32769") << QVariant();
    QTest::newRow("40000") << QByteArray("40000") << QVariant();
    QTest::newRow("not a number") << QByteArray("abc") << QVariant();
    QTest::newRow("end") << QByteArray() << QVariant();
}

void TestListes::entier16()
{
    QFETCH(QByteArray, octets);
    QFETCH(QVariant, valeur);

    rt::LecteurListe lecteur(octets);
    QCOMPARE(versVariant(lecteur.entier16()), valeur);
}

void TestListes::entier32_data()
{
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<QVariant>("valeur");

    QTest::newRow("-12345") << QByteArray("-12345 \r\n") << QVariant::fromValue<qint32>(-12345);
    QTest::newRow("above 16 bits") << QByteArray("40000") << QVariant::fromValue<qint32>(40000);
    QTest::newRow("0.5 to even") << QByteArray("0.5") << QVariant::fromValue<qint32>(0);
    QTest::newRow("upper bound") << QByteArray("2147483647") << QVariant::fromValue<qint32>(2147483647);
    QTest::newRow("above") << QByteArray("2147483648") << QVariant();
    QTest::newRow("lower bound") << QByteArray("-2147483648")
                                 << QVariant::fromValue<qint32>(std::numeric_limits<qint32>::min());
    QTest::newRow("below") << QByteArray("-2147483649") << QVariant();
    // 400 nines exceed the largest double, about 1.8e308, and must give no value.
    QTest::newRow("beyond a double") << QByteArray(400, '9') << QVariant();
    // 1e-401 is below the smallest positive double. Unlike the overflow above, this is accepted
    // and reads as 0.
    QTest::newRow("tiny fraction") << QByteArray("0." + QByteArray(400, '0') + "1") << QVariant::fromValue<qint32>(0);
}

void TestListes::entier32()
{
    QFETCH(QByteArray, octets);
    QFETCH(QVariant, valeur);

    rt::LecteurListe lecteur(octets);
    QCOMPARE(versVariant(lecteur.entier32()), valeur);
}

// This parser gets one item already cut out and decoded, so separators have no meaning to it:
// "1,5" is refused whole, and a line end is a foreign character.
void TestListes::valeurNombre_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QVariant>("valeur");

    QTest::newRow("blanks around") << QStringLiteral(" 12.5 ") << QVariant(12.5);
    QTest::newRow("tabs and sign") << QStringLiteral("\t-3\t") << QVariant(-3.0);
    QTest::newRow("plus, half") << QStringLiteral("+.5") << QVariant(0.5);
    QTest::newRow("letters") << QStringLiteral("abc") << QVariant();
    QTest::newRow("trailing letters") << QStringLiteral("12abc") << QVariant();
    QTest::newRow("exponent") << QStringLiteral("1e5") << QVariant();
    QTest::newRow("decimal comma") << QStringLiteral("1,5") << QVariant();
    QTest::newRow("empty") << QString() << QVariant();
    QTest::newRow("blanks only") << QStringLiteral("  ") << QVariant();
    QTest::newRow("line end is not a blank") << QStringLiteral("1\r\n") << QVariant();
    // U+0661 is a digit in Unicode but not in ASCII, so a test based on QChar::isDigit() would
    // wrongly let it in.
    QTest::newRow("non-ASCII digit") << QStringLiteral("\u0661") << QVariant();
}

void TestListes::valeurNombre()
{
    QFETCH(QString, item);
    QFETCH(QVariant, valeur);

    QCOMPARE(versVariant(rt::valeurNombre(item)), valeur);
}

void TestListes::ligneNombre_data()
{
    QTest::addColumn<qint64>("n");
    QTest::addColumn<QByteArray>("octets");

    // The leading space takes the place of the minus sign, so negative numbers have none. Both
    // kinds end with a space before the CR LF.
    QTest::newRow("1") << qint64(1) << QByteArray(" 1 \r\n");
    QTest::newRow("0") << qint64(0) << QByteArray(" 0 \r\n");
    QTest::newRow("-12345") << qint64(-12345) << QByteArray("-12345 \r\n");
    QTest::newRow("32767") << qint64(32767) << QByteArray(" 32767 \r\n");
    // The magnitude 9223372036854775808 does not fit in qint64, so negating the number to print
    // its digits would overflow.
    QTest::newRow("lowest") << std::numeric_limits<qint64>::min() << QByteArray("-9223372036854775808 \r\n");
}

void TestListes::ligneNombre()
{
    QFETCH(qint64, n);
    QFETCH(QByteArray, octets);

    QCOMPARE(rt::ligneNombre(n), octets);
}

void TestListes::ligneTexte_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QByteArray>("octets");

    QTest::newRow("file name") << QStringLiteral("inconnue.tav") << QByteArray("inconnue.tav\r\n");
    QTest::newRow("empty") << QString() << QByteArray("\r\n");
    // Text is written without quotes, so outer blanks reach the file but would be trimmed when
    // read back. The quoting writer tested further down keeps them.
    QTest::newRow("blanks kept") << QStringLiteral(" a b ") << QByteArray(" a b \r\n");
    QTest::newRow("Windows-1252") << QStringLiteral("caf\u00E9 \u20AC") << QByteArray("caf\xE9 \x80\r\n");
    // A character with no Windows-1252 byte becomes "?", so the original text cannot be recovered.
    QTest::newRow("no byte") << QStringLiteral("\u4E2D") << QByteArray("?\r\n");
}

void TestListes::ligneTexte()
{
    QFETCH(QString, texte);
    QFETCH(QByteArray, octets);

    QCOMPARE(rt::ligneTexte(texte), octets);
}

void TestListes::ligneTexteIntact_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<bool>("relu"); // the reader gives the text back

    QTest::newRow("plain") << QStringLiteral("inconnue.tav") << QByteArray("inconnue.tav\r\n") << true;
    QTest::newRow("empty") << QString() << QByteArray("\r\n") << true;
    // A quote has a special role only at the start of an item, so this text needs no quoting.
    // Quotes are added just where the reader would cut or trim.
    QTest::newRow("inner blanks and quote") << QStringLiteral("a \"b\" c") << QByteArray("a \"b\" c\r\n") << true;
    QTest::newRow("comma") << QStringLiteral("a, b") << QByteArray("\"a, b\"\r\n") << true;
    QTest::newRow("CR inside") << QStringLiteral("a\rb") << QByteArray("\"a\rb\"\r\n") << true;
    QTest::newRow("LF inside") << QStringLiteral("a\nb") << QByteArray("\"a\nb\"\r\n") << true;
    QTest::newRow("leading blank") << QStringLiteral(" a") << QByteArray("\" a\"\r\n") << true;
    QTest::newRow("trailing tab") << QStringLiteral("a\t") << QByteArray("\"a\t\"\r\n") << true;
    QTest::newRow("only blanks") << QStringLiteral("  ") << QByteArray("\"  \"\r\n") << true;
    // No form keeps both a quote and a cut: written as it stands.
    QTest::newRow("leading quote") << QStringLiteral("\"a") << QByteArray("\"a\r\n") << false;
    // Bare, the text is split at its comma. Wrapped in quotes, it would end at its own inner
    // quote, leaving "a,".
    QTest::newRow("comma and quote") << QStringLiteral("a,\"b") << QByteArray("a,\"b\r\n") << false;
}

void TestListes::ligneTexteIntact()
{
    QFETCH(QString, texte);
    QFETCH(QByteArray, octets);
    QFETCH(bool, relu);

    QCOMPARE(rt::ligneTexteIntact(texte), octets);
    rt::LecteurListe lecteur(octets);
    const std::optional<QString> item = lecteur.texte();
    // Both conditions are needed: equality alone would miss leftover items, and fin() alone would
    // miss altered text. The bytes read here equal the written ones, since the comparison above
    // has already passed.
    QCOMPARE(item == texte && lecteur.fin(), relu);
}

// A file written with the print items must read back item for item.
void TestListes::ecritureRelue()
{
    // The mix is deliberate in its effects: accented letters exercise the encoding, 40000 exceeds
    // 16 bits and needs entier32(), and the empty line sits right after a number.
    const QByteArray fichier = rt::ligneTexte(QStringLiteral("\u00C9l\u00E8ve")) + rt::ligneNombre(-7)
                               + rt::ligneNombre(40000) + rt::ligneTexte(QString())
                               + rt::ligneTexte(QStringLiteral("fin"));

    rt::LecteurListe lecteur(fichier);
    QCOMPARE(versVariant(lecteur.texte()), QVariant(QStringLiteral("\u00C9l\u00E8ve")));
    QCOMPARE(versVariant(lecteur.entier16()), QVariant::fromValue<qint16>(-7));
    QCOMPARE(versVariant(lecteur.entier32()), QVariant::fromValue<qint32>(40000));
    // The number read must have consumed its own line end, or this read would return the rest of
    // that line and "fin" would come one read late. A number read here would skip the empty line.
    QCOMPARE(versVariant(lecteur.texte()), QVariant(QString()));
    QCOMPARE(versVariant(lecteur.texte()), QVariant(QStringLiteral("fin")));
    QVERIFY(lecteur.fin());
    QVERIFY(!lecteur.texte());
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc output is included
// below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestListes)
#include "test_listes.moc"
