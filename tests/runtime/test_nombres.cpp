/*
 * Checks the number and text helpers of rt against tables of inputs and expected results, with
 * most rows placed at the edges: halves, negative values, empty texts, positions outside the text
 * and the limits of the integer types. Each test is a pair: Qt Test calls the function ending in
 * _data to fill the table, then runs its partner once for each row, which fetches the columns by
 * name and compares. The rows share no state, so they can be added, removed or run alone in any
 * order.
 */
#include "runtime/nombres.h"

#include <QTest>

#include <limits>

// Qt Test finds a test's table by its name, the slot's own plus "_data", so the two slots of a
// pair must be renamed together.
class TestNombres : public QObject {
    Q_OBJECT

private slots:
    void entiers_data();
    void entiers();
    void signeNombre_data();
    void signeNombre();
    void val_data();
    void val();
    void leftRight_data();
    void leftRight();
    void mid_data();
    void mid();
    void trim_data();
    void trim();
    void casse_data();
    void casse();
    void efficacite_data();
    void efficacite();
    void saturations_data();
    void saturations();
};

// Int floors, arrondi rounds halves to even; the two must not be confused
// with truncation or with qRound (which sends halves away from zero).
void TestNombres::entiers_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<qlonglong>("partieEntiere");
    QTest::addColumn<qlonglong>("arrondi");

    // Halfway between 2 and 3, the even neighbour is 2; in the next row 3.5 lies between 3 and 4
    // and goes up to 4. Rounding halves upwards would pass the second row but not this one.
    QTest::newRow("2.5") << 2.5 << 2LL << 2LL;
    QTest::newRow("3.5") << 3.5 << 3LL << 4LL;
    QTest::newRow("0.5") << 0.5 << 0LL << 0LL;
    QTest::newRow("1.5") << 1.5 << 1LL << 2LL;
    // Tells flooring from truncation: the floor is -3, while cutting off the fraction would give
    // -2. Rounding goes to the even neighbour, -2.
    QTest::newRow("-2.5") << -2.5 << -3LL << -2LL;
    QTest::newRow("-3.5") << -3.5 << -4LL << -4LL;
    // The smallest step below zero already floors to -1, although it rounds to 0.
    QTest::newRow("-0.1") << -0.1 << -1LL << 0LL;
    QTest::newRow("2.6") << 2.6 << 2LL << 3LL;
    QTest::newRow("-2.6") << -2.6 << -3LL << -3LL;
    QTest::newRow("whole negative") << -3.0 << -3LL << -3LL;
    QTest::newRow("zero") << 0.0 << 0LL << 0LL;
    // Far outside the 64-bit range. Converting such a double straight to an integer is undefined
    // in C++, so the limit has to come from a test made before the conversion.
    QTest::newRow("too large saturates") << 1e300 << std::numeric_limits<qlonglong>::max()
                                         << std::numeric_limits<qlonglong>::max();
    QTest::newRow("too small saturates") << -1e300 << std::numeric_limits<qlonglong>::min()
                                         << std::numeric_limits<qlonglong>::min();
}

void TestNombres::entiers()
{
    QFETCH(double, x);
    QFETCH(qlonglong, partieEntiere);
    QFETCH(qlonglong, arrondi);

    QCOMPARE(rt::Int(x), partieEntiere);
    QCOMPARE(rt::arrondi(x), arrondi);
}

void TestNombres::signeNombre_data()
{
    QTest::addColumn<qlonglong>("n");
    QTest::addColumn<QString>("texte");

    // A number that is not negative gets a blank where the minus sign would stand, zero included.
    QTest::newRow("9") << 9LL << QStringLiteral(" 9");
    QTest::newRow("-5") << -5LL << QStringLiteral("-5");
    QTest::newRow("0") << 0LL << QStringLiteral(" 0");
    QTest::newRow("12345") << 12345LL << QStringLiteral(" 12345");
    // The magnitude of this value does not fit in a qlonglong, so code that negates the number
    // first and then writes the sign would overflow here.
    QTest::newRow("lowest") << std::numeric_limits<qlonglong>::min() << QStringLiteral("-9223372036854775808");
}

void TestNombres::signeNombre()
{
    QFETCH(qlonglong, n);
    QFETCH(QString, texte);

    QCOMPARE(rt::signe_nombre(n), texte);
}

void TestNombres::val_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<double>("valeur");

    // Reading stops at the first character that cannot continue the number and keeps what came
    // before; text that starts with no number gives 0, not an error.
    QTest::newRow("trailing letters") << QStringLiteral("12abc") << 12.0;
    QTest::newRow("letters") << QStringLiteral("abc") << 0.0;
    QTest::newRow("sign, fraction, letter") << QStringLiteral(" -3.5x") << -3.5;
    QTest::newRow("empty") << QString() << 0.0;
    QTest::newRow("tab and blank") << QStringLiteral("\t 7") << 7.0;
    QTest::newRow("plus") << QStringLiteral("+4") << 4.0;
    QTest::newRow("leading point") << QStringLiteral(".5") << 0.5;
    QTest::newRow("trailing point") << QStringLiteral("5.") << 5.0;
    QTest::newRow("second point stops") << QStringLiteral("1.2.3") << 1.2;
    QTest::newRow("exponent stops") << QStringLiteral("1e5") << 1.0;
    QTest::newRow("blank stops") << QStringLiteral("12 34") << 12.0;
    // Blanks are skipped before the sign but not after it: the number ends before its first digit,
    // which gives 0 and not -5.
    QTest::newRow("blank after sign") << QStringLiteral("- 5") << 0.0;
    QTest::newRow("sign only") << QStringLiteral("-") << 0.0;
    QTest::newRow("point only") << QStringLiteral(".") << 0.0;
    // An Arabic-Indic digit one, which QChar::isDigit() accepts; only the digits 0 to 9 may count.
    QTest::newRow("non-ASCII digit") << QStringLiteral("\u0661") << 0.0;
}

void TestNombres::val()
{
    QFETCH(QString, texte);
    QFETCH(double, valeur);

    // QCOMPARE allows doubles a tiny relative difference, so 1.2 need not match to the last bit.
    // Where 0 is expected, only 0 passes.
    QCOMPARE(rt::Val(texte), valeur);
}

void TestNombres::leftRight_data()
{
    QTest::addColumn<QString>("texte");
    // Qt Test checks that each value has exactly its column's type, hence qsizetype(2) in the rows
    // and not a plain 2.
    QTest::addColumn<qsizetype>("n");
    QTest::addColumn<QString>("gauche");
    QTest::addColumn<QString>("droite");

    QTest::newRow("inside") << QStringLiteral("abcd") << qsizetype(2) << QStringLiteral("ab") << QStringLiteral("cd");
    QTest::newRow("whole") << QStringLiteral("abcd") << qsizetype(4) << QStringLiteral("abcd") << QStringLiteral("abcd");
    // A count beyond the end gives the whole text, without padding.
    QTest::newRow("too long") << QStringLiteral("a") << qsizetype(2) << QStringLiteral("a") << QStringLiteral("a");
    QTest::newRow("zero") << QStringLiteral("abc") << qsizetype(0) << QString() << QString();
    // A negative count gives nothing. QString::left() returns the whole text in that case, so it
    // cannot stand in for Left() without a check. The null QString() expected here also equals an
    // empty one.
    QTest::newRow("negative") << QStringLiteral("abc") << qsizetype(-1) << QString() << QString();
    QTest::newRow("empty text") << QString() << qsizetype(3) << QString() << QString();
}

void TestNombres::leftRight()
{
    QFETCH(QString, texte);
    QFETCH(qsizetype, n);
    QFETCH(QString, gauche);
    QFETCH(QString, droite);

    QCOMPARE(rt::Left(texte, n), gauche);
    QCOMPARE(rt::Right(texte, n), droite);
}

void TestNombres::mid_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<qsizetype>("debut");
    QTest::addColumn<QVariant>("longueur"); // invalid: the form without a length
    QTest::addColumn<QString>("resultat");

    const QString abc = QStringLiteral("abc");
    // Positions count from 1: starting at 2 in "abc" gives "bc".
    QTest::newRow("to the end") << abc << qsizetype(2) << QVariant() << QStringLiteral("bc");
    QTest::newRow("from 1") << abc << qsizetype(1) << QVariant() << abc;
    QTest::newRow("last") << abc << qsizetype(3) << QVariant() << QStringLiteral("c");
    QTest::newRow("just past") << abc << qsizetype(4) << QVariant() << QString();
    QTest::newRow("far past") << abc << qsizetype(5) << QVariant() << QString();
    QTest::newRow("start 0 as 1") << abc << qsizetype(0) << QVariant() << abc;
    QTest::newRow("with length") << abc << qsizetype(2) << QVariant(qsizetype(1)) << QStringLiteral("b");
    // The start is moved to 1 before the length is applied, giving "ab". Counting the two
    // characters from position 0 would leave only "a".
    QTest::newRow("start 0 with length") << abc << qsizetype(0) << QVariant(qsizetype(2)) << QStringLiteral("ab");
    // However far before the text the start lies, none of the length is used up on the way: one
    // character from -4 is still "a".
    QTest::newRow("negative start") << abc << qsizetype(-4) << QVariant(qsizetype(1)) << QStringLiteral("a");
    QTest::newRow("length too long") << abc << qsizetype(2) << QVariant(qsizetype(10)) << QStringLiteral("bc");
    // Adding this length to the start would overflow, so it has to be limited to what remains of
    // the text.
    QTest::newRow("huge length") << abc << qsizetype(2)
                                 << QVariant(std::numeric_limits<qsizetype>::max()) << QStringLiteral("bc");
    QTest::newRow("zero length") << abc << qsizetype(1) << QVariant(qsizetype(0)) << QString();
    QTest::newRow("negative length") << abc << qsizetype(1) << QVariant(qsizetype(-1)) << QString();
    QTest::newRow("past with length") << abc << qsizetype(9) << QVariant(qsizetype(1)) << QString();
}

void TestNombres::mid()
{
    QFETCH(QString, texte);
    QFETCH(qsizetype, debut);
    QFETCH(QVariant, longueur);
    QFETCH(QString, resultat);

    // An invalid variant selects the call without a length. No number could serve as that mark,
    // since 0 and -1 are lengths under test with their own result, an empty text.
    if (longueur.isValid())
        QCOMPARE(rt::Mid(texte, debut, longueur.value<qsizetype>()), resultat);
    else
        QCOMPARE(rt::Mid(texte, debut), resultat);
}

void TestNombres::trim_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("resultat");
    QTest::newRow("padded name") << "Anna                " << "Anna";
    QTest::newRow("both sides, inner kept") << "  Jean  Marc " << "Jean  Marc";
    QTest::newRow("blanks only") << "    " << "";
    QTest::newRow("empty") << "" << "";
    // Tabs, line ends and no-break spaces are part of the text.
    QTest::newRow("other white space kept") << "\t a\u00A0\r\n " << "\t a\u00A0\r\n";
}

// Only the blank itself is removed, and only at the two ends. QString::trimmed() would also take
// the tab, the line end and the no-break space that the last row keeps.
void TestNombres::trim()
{
    QFETCH(QString, texte);
    QFETCH(QString, resultat);
    QCOMPARE(rt::Trim(texte), resultat);
}

void TestNombres::casse_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("majuscules");
    QTest::addColumn<QString>("minuscules");

    QTest::newRow("ASCII") << QStringLiteral("MiXed 12!") << QStringLiteral("MIXED 12!") << QStringLiteral("mixed 12!");
    QTest::newRow("Latin-1 accents") << QStringLiteral("caf\u00E9 \u00C0") << QStringLiteral("CAF\u00C9 \u00C0")
                                     << QStringLiteral("caf\u00E9 \u00E0");
    // The other case of these lies in the 0x80..0x9F row of Windows-1252.
    QTest::newRow("y diaeresis") << QStringLiteral("\u00FF") << QStringLiteral("\u0178") << QStringLiteral("\u00FF");
    // The two forms lie in different rows of Windows-1252, 0x9F and 0xFF, so a fixed distance
    // between capitals and small letters does not hold for them.
    QTest::newRow("Y diaeresis") << QStringLiteral("\u0178") << QStringLiteral("\u0178") << QStringLiteral("\u00FF");
    QTest::newRow("s caron, oe") << QStringLiteral("\u0161\u0153") << QStringLiteral("\u0160\u0152")
                                 << QStringLiteral("\u0161\u0153");
    // Sharp s has no single-character capital in Windows-1252.
    QTest::newRow("sharp s kept") << QStringLiteral("stra\u00DFe") << QStringLiteral("STRA\u00DFE")
                                  << QStringLiteral("stra\u00DFe");
    // Micro sign's capital is Greek Mu, which has no byte.
    QTest::newRow("micro kept") << QStringLiteral("\u00B5m") << QStringLiteral("\u00B5M") << QStringLiteral("\u00B5m");
    // Unicode pairs these two letters, but neither exists in Windows-1252, so both directions
    // leave them alone.
    QTest::newRow("Greek kept") << QStringLiteral("\u03B1\u0391") << QStringLiteral("\u03B1\u0391")
                                << QStringLiteral("\u03B1\u0391");
    QTest::newRow("empty") << QString() << QString() << QString();
}

void TestNombres::casse()
{
    QFETCH(QString, texte);
    QFETCH(QString, majuscules);
    QFETCH(QString, minuscules);

    // QString::toUpper() would not do here: it turns the sharp s into "SS", which lengthens the
    // text, and gives Greek letters their capitals.
    QCOMPARE(rt::majuscules(texte), majuscules);
    QCOMPARE(rt::minuscules(texte), minuscules);
}

void TestNombres::efficacite_data()
{
    QTest::addColumn<double>("comprehension");
    QTest::addColumn<double>("vitesse");
    QTest::addColumn<qint32>("resultat");

    // The rows fit comprehension / 100 * vitesse / 186, floored: 0.8 * 30000 = 24000, and 24000 /
    // 186 = 129.03, hence 129.
    QTest::newRow("80% at 30000") << 80.0 << 30000.0 << 129;
    QTest::newRow("exactly one") << 100.0 << 186.0 << 1;
    QTest::newRow("just below one") << 100.0 << 185.99 << 0;
    QTest::newRow("half at 372") << 50.0 << 372.0 << 1;
    QTest::newRow("no comprehension") << 0.0 << 30000.0 << 0;
    // About -0.005 before flooring, so -1; truncation would give 0.
    QTest::newRow("negative floors down") << 100.0 << -1.0 << -1;
    // 1e12 / 186 is about 5.4e9, more than the 2147483647 a qint32 can hold.
    QTest::newRow("saturates high") << 100.0 << 1e12 << std::numeric_limits<qint32>::max();
    QTest::newRow("saturates low") << 100.0 << -1e12 << std::numeric_limits<qint32>::min();
}

void TestNombres::efficacite()
{
    QFETCH(double, comprehension);
    QFETCH(double, vitesse);
    QFETCH(qint32, resultat);

    QCOMPARE(rt::efficacite(comprehension, vitesse), resultat);
}

void TestNombres::saturations_data()
{
    QTest::addColumn<qlonglong>("v");
    QTest::addColumn<int>("sur16");
    QTest::addColumn<qint32>("sur32");

    QTest::newRow("small") << 123LL << 123 << 123;
    QTest::newRow("-1") << -1LL << -1 << -1;
    QTest::newRow("16-bit max") << 32767LL << 32767 << 32767;
    // One past the 16-bit limit stays at 32767, where a plain cast would wrap round to -32768. The
    // 32-bit result still holds the value unchanged.
    QTest::newRow("16-bit max + 1") << 32768LL << 32767 << 32768;
    QTest::newRow("16-bit min") << -32768LL << -32768 << -32768;
    QTest::newRow("16-bit min - 1") << -32769LL << -32768 << -32769;
    QTest::newRow("32-bit max + 1") << 2147483648LL << 32767 << std::numeric_limits<qint32>::max();
    QTest::newRow("lowest") << std::numeric_limits<qlonglong>::min() << -32768 << std::numeric_limits<qint32>::min();
}

void TestNombres::saturations()
{
    QFETCH(qlonglong, v);
    QFETCH(int, sur16);
    QFETCH(qint32, sur32);

    // Widened to int because QCOMPARE wants both sides of the same type and the column is an int.
    QCOMPARE(int(rt::sature16(v)), sur16);
    QCOMPARE(rt::sature32(v), sur32);
}

// Starts without a window system, which is enough for numbers and texts; a test that creates a
// widget would need QTEST_MAIN.
QTEST_GUILESS_MAIN(TestNombres)
#include "test_nombres.moc"
