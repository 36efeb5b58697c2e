/*
 * Checks the Windows-1252 conversions of the runtime in both directions, between bytes and QString
 * text. The first test sweeps the 256 byte values through the whole-text functions, then through
 * the single-character ones, so that the two families have to agree. The two table-driven tests
 * pin chosen byte and character pairs, then characters that have no byte. QtTest runs each _data
 * slot first and calls the slot of the same name once per row. The tests share no state.
 */
#include "runtime/cp1252.h"

#include <QSet>
#include <QTest>

class TestCp1252 : public QObject {
    Q_OBJECT

private slots:
    void chaqueOctetFaitLAllerRetour();
    void correspondances_data();
    void correspondances();
    void sansOctet_data();
    void sansOctet();
};

// Every byte must survive decode then encode, and no two bytes may decode to
// the same character (a duplicated table entry would silently rewrite files).
void TestCp1252::chaqueOctetFaitLAllerRetour()
{
    QByteArray tous;
    for (int octet = 0; octet < 256; ++octet)
        tous.append(static_cast<char>(octet));

    const QString texte = rt::decoder1252(tous);
    QCOMPARE(texte.size(), 256);
    QCOMPARE(rt::encoder1252(texte), tous);
    QVERIFY(rt::representable1252(texte));
    QCOMPARE(rt::filtrer1252(texte), texte);

    QSet<char16_t> vus;
    for (int octet = 0; octet < 256; ++octet) {
        const QChar c = rt::car1252(static_cast<unsigned char>(octet));
        // Whole-text and single-byte decoding must agree at the same index. Indexing by byte value
        // is valid because one byte gives one UTF-16 unit, which the size of 256 checked above
        // guarantees.
        QCOMPARE(texte.at(octet), c);
        QCOMPARE(rt::octet1252(c), octet);
        vus.insert(c.unicode());
    }
    QCOMPARE(vus.size(), 256);
}

void TestCp1252::correspondances_data()
{
    QTest::addColumn<int>("octet");
    QTest::addColumn<int>("unicode");

    QTest::newRow("ASCII A") << 0x41 << 0x41;
    QTest::newRow("NUL") << 0x00 << 0x00;
    QTest::newRow("euro") << 0x80 << 0x20AC;
    QTest::newRow("undefined 0x81 stays C1") << 0x81 << 0x0081;
    QTest::newRow("low quote") << 0x82 << 0x201A;
    QTest::newRow("S caron") << 0x8A << 0x0160;
    QTest::newRow("undefined 0x8D") << 0x8D << 0x008D;
    QTest::newRow("undefined 0x8F") << 0x8F << 0x008F;
    QTest::newRow("undefined 0x90") << 0x90 << 0x0090;
    QTest::newRow("en dash") << 0x96 << 0x2013;
    QTest::newRow("trade mark") << 0x99 << 0x2122;
    QTest::newRow("undefined 0x9D") << 0x9D << 0x009D;
    QTest::newRow("Y diaeresis") << 0x9F << 0x0178;
    QTest::newRow("no-break space") << 0xA0 << 0x00A0;
    QTest::newRow("degree") << 0xB0 << 0x00B0;
    QTest::newRow("e acute") << 0xE9 << 0x00E9;
    QTest::newRow("y diaeresis") << 0xFF << 0x00FF;
}

void TestCp1252::correspondances()
{
    QFETCH(int, octet);
    QFETCH(int, unicode);

    const QChar c(static_cast<char16_t>(unicode));
    QCOMPARE(rt::car1252(static_cast<unsigned char>(octet)), c);
    QCOMPARE(rt::octet1252(c), octet);
    QCOMPARE(rt::encoder1252(QString(c)), QByteArray(1, static_cast<char>(octet)));
    QCOMPARE(rt::decoder1252(QByteArray(1, static_cast<char>(octet))), QString(c));
}

void TestCp1252::sansOctet_data()
{
    QTest::addColumn<QString>("caractere");

    QTest::newRow("CJK") << QStringLiteral("\u4E2D");
    QTest::newRow("A macron U+0100") << QStringLiteral("\u0100");
    // Byte 0x80 is the euro sign, so the C1 control U+0080 has no byte.
    QTest::newRow("C1 U+0080 taken by euro") << QStringLiteral("\u0080");
    QTest::newRow("Greek alpha") << QStringLiteral("\u03B1");
    QTest::newRow("emoji, one character in two units") << QString::fromUtf8("\xF0\x9F\x98\x80");
}

void TestCp1252::sansOctet()
{
    QFETCH(QString, caractere);

    const QString texte = QStringLiteral("a") + caractere + QStringLiteral("b");
    // Only the first UTF-16 unit is looked up. For the emoji that is the high surrogate 0xD83D,
    // which has no byte of its own, while the pair as a whole must give a single question mark:
    // four units go in and "a?b" comes out.
    QCOMPARE(rt::octet1252(caractere.at(0)), -1);
    QVERIFY(!rt::representable1252(texte));
    QCOMPARE(rt::encoder1252(texte), QByteArray("a?b"));
    QCOMPARE(rt::filtrer1252(texte), QStringLiteral("a?b"));
}

QTEST_GUILESS_MAIN(TestCp1252)
#include "test_cp1252.moc"
