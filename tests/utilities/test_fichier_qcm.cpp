// Quiz files: what the reader makes of a file, byte for byte, and what the
// writer writes.
#include "runtime/cp1252.h"
#include "tests/support/environnement.h"
#include "utilities/fichier_qcm.h"

#include <QFile>
#include <QTest>

using kal::QuestionQcm;

namespace {

// Gives an empty array when the fixture can't be opened; the size check in exemple() then fails,
// so a missing file isn't taken for an empty quiz.
QByteArray fixture()
{
    QFile f(QFINDTESTDATA("donnees/exemple.qcm"));
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

// n lines "Ln" (1 to n), each ending with CR LF.
QByteArray lignes(int n)
{
    // Each line carries its own number, so a row can tell which line landed in which field:
    // question q, field c holds line (q - 1) * 5 + c.
    QByteArray o;
    for (int i = 1; i <= n; ++i)
        o += "L" + QByteArray::number(i) + "\r\n";
    return o;
}

} // namespace

// Qt Test pairs a slot with the one of the same name plus _data and runs it once per row, so the
// rows of lecture_data() feed lecture() and those of champ_data() feed champ().
class TestFichierQcm : public QObject {
    Q_OBJECT
private slots:
    void exemple();
    void lecture_data();
    void lecture();
    void champ_data();
    void champ();
    void ecritureImpossible();
};

void TestFichierQcm::exemple()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    const QByteArray octets = fixture();
    // Checked before any parsing: a fixture that is missing, or whose CR LF ends were converted on
    // checkout, stops the test here instead of failing later in a puzzling way.
    QCOMPARE(octets.size(), 365);

    kal::LectureQcm l;
    QCOMPARE(kal::lire_fichier_qcm(QFINDTESTDATA("donnees/exemple.qcm"), l), kal::EtatFichierQcm::Lu);
    QCOMPARE(l.nombre, 6);
    QCOMPARE(l.questions.size(), 6);
    // Fields are taken whole: quotes, commas, blanks at either end.
    QCOMPARE(l.questions[1][0], QStringLiteral("Say \"hello\", then wave: which hand?"));
    QCOMPARE(l.questions[1][1], QStringLiteral(" the right one, of course"));
    QCOMPARE(l.questions[1][2], QStringLiteral("the left one "));
    // Windows-1252 text, the five unassigned bytes included.
    QCOMPARE(l.questions[2][0], QString::fromUtf8("Où est le café ?"));
    QCOMPARE(l.questions[2][1], QString::fromUtf8("€ 5 for l’été"));
    QCOMPARE(l.questions[2][2], QString::fromUtf8("naïve ") + QChar(0x81) + QChar(0x8D) + QChar(0x8F)
                                    + QChar(0x90) + QChar(0x9D));
    // A lone LF stays in its field.
    QCOMPARE(l.questions[3][0], QStringLiteral("first line\nstill the same field"));
    // A field of blanks alone is kept as it is, not trimmed to an empty one.
    QCOMPARE(l.questions[5][0], QStringLiteral("  "));

    // Written back: the same bytes.
    QCOMPARE(kal::octets_qcm(l.questions), octets);
    // Joined without a separator, so programme() has to end with one for env.lire() to find the
    // copy under its bare name.
    const QString chemin = env.programme() + QStringLiteral("copie.qcm");
    QVERIFY(kal::ecrire_fichier_qcm(chemin, l.questions));
    QCOMPARE(env.lire(QStringLiteral("copie.qcm")), octets);
    // A file of that name is replaced.
    env.ecrire(QStringLiteral("copie.qcm"), QByteArray(2000, 'x'));
    // One question is far shorter than the 2000 bytes already there, so a writer that failed to
    // truncate would leave a tail of x behind.
    QVERIFY(kal::ecrire_fichier_qcm(chemin, l.questions.mid(0, 1)));
    QCOMPARE(env.lire(QStringLiteral("copie.qcm")), QByteArray("Which animal barks?\r\nthe dog\r\nthe cat\r\n"
                                                               "the cow\r\nthe hen\r\n"));
    // l still holds the six questions read above; the zero that follows shows that a missing file
    // resets the count instead of leaving the old one.
    QCOMPARE(kal::lire_fichier_qcm(env.programme() + QStringLiteral("absent.qcm"), l), kal::EtatFichierQcm::Absent);
    QCOMPARE(l.nombre, 0);
}

void TestFichierQcm::lecture_data()
{
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<int>("nombre");
    QTest::addColumn<int>("lues");      // questions read, a dropped one included
    QTest::addColumn<int>("question");  // a field to look at: question (1-based) ...
    QTest::addColumn<int>("champ");     // ... and field (1 to 5)
    QTest::addColumn<QString>("texte");

    // Question 0 means there is no field to look at; lecture() then skips the lookup, which would
    // otherwise use index -1.
    QTest::newRow("empty file") << QByteArray() << 0 << 0 << 0 << 0 << QString();
    QTest::newRow("25 lines") << lignes(25) << 5 << 5 << 5 << 5 << "L25";
    QTest::newRow("27 lines: two lines of a sixth dropped") << lignes(27) << 5 << 6 << 6 << 2 << "L27";
    QTest::newRow("7 lines: the second question kept short") << lignes(7) << 2 << 2 << 2 << 2 << "L7";
    QTest::newRow("7 lines: its missing fields empty") << lignes(7) << 2 << 2 << 2 << 3 << "";
    // The extra CR LF closes an empty 26th line, which is enough to start a sixth question; nombre
    // stays at 5.
    QTest::newRow("26 lines, the last empty") << lignes(25) + "\r\n" << 5 << 6 << 6 << 1 << "";
    QTest::newRow("6 lines, the last empty") << lignes(5) + "\r\n" << 2 << 2 << 2 << 1 << "";
    QTest::newRow("3 lines") << lignes(3) << 1 << 1 << 1 << 3 << "L3";
    QTest::newRow("255 lines: the first 50 questions") << lignes(255) << 50 << 50 << 50 << 5 << "L250";
    QTest::newRow("251 lines") << lignes(251) << 50 << 50 << 1 << 1 << "L1";
    // With no CR in the data nothing ends the line, so the whole text, final LF included, becomes
    // the first field.
    QTest::newRow("LF line ends: one line") << QByteArray("a\nb\nc\nd\ne\n") << 1 << 1 << 1 << 1 << "a\nb\nc\nd\ne\n";
    QTest::newRow("lone CR line ends") << QByteArray("a\rb\rc\rd\re\r") << 1 << 1 << 1 << 5 << "e";
    QTest::newRow("last line without its end") << QByteArray("a\r\nb\r\nc\r\nd\r\ne") << 1 << 1 << 1 << 5 << "e";
    QTest::newRow("LF CR: the LF stays, the CR ends the line")
        << QByteArray("a\n\rb\r\nc\r\nd\r\ne\r\n") << 1 << 1 << 1 << 1 << "a\n";
    QTest::newRow("a comma stays in its field") << QByteArray("one, two\r\n b\r\nc \r\nd\r\ne\r\n") << 1 << 1 << 1
                                                << 1 << "one, two";
    QTest::newRow("a leading blank stays") << QByteArray("one, two\r\n b\r\nc \r\nd\r\ne\r\n") << 1 << 1 << 1 << 2
                                           << " b";
}

void TestFichierQcm::lecture()
{
    QFETCH(QByteArray, octets);
    QFETCH(int, nombre);
    QFETCH(int, lues);
    QFETCH(int, question);
    QFETCH(int, champ);
    QFETCH(QString, texte);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    const kal::LectureQcm l = kal::lire_qcm(octets);
    // QCOMPARE leaves the function on failure, so once both counts have passed, the index below is
    // within range for these rows.
    QCOMPARE(l.nombre, nombre);
    QCOMPARE(l.questions.size(), lues);
    if (question > 0)
        QCOMPARE(l.questions.at(question - 1)[champ - 1], texte);
}

void TestFichierQcm::champ_data()
{
    QTest::addColumn<QString>("champ");
    QTest::addColumn<QString>("ecrit");
    // The pair is replaced as a unit; treating CR and LF separately would give two blanks, or a
    // blank and an LF.
    QTest::newRow("CR LF becomes one blank") << "one\r\ntwo" << "one two";
    QTest::newRow("lone CR becomes a blank") << "one\rtwo" << "one two";
    QTest::newRow("lone LF stays") << "one\ntwo" << "one\ntwo";
    QTest::newRow("Windows-1252 letters stay") << QString::fromUtf8("€ café’s") << QString::fromUtf8("€ café’s");
    // Each character without a byte gives one question mark, so the two symbols become two and the
    // text keeps its length.
    QTest::newRow("no Windows-1252 byte: ?") << QString::fromUtf8("π ≈ 3") << "? ? 3";
}

void TestFichierQcm::champ()
{
    QFETCH(QString, champ);
    QFETCH(QString, ecrit);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    QCOMPARE(kal::champ_qcm(champ), ecrit);
    // Whatever a field holds, the file keeps its five lines per question.
    const QuestionQcm q{champ, QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"), QStringLiteral("e")};
    const QByteArray octets = kal::octets_qcm({q, q});
    // Two questions of five fields give ten line ends. A CR let through from "one\rtwo" would make
    // twelve. CR is counted, not LF, because a lone LF may rightly remain inside a field.
    QCOMPARE(octets.count("\r"), 10);
    const kal::LectureQcm l = kal::lire_qcm(octets);
    QCOMPARE(l.nombre, 2);
    // The second copy is the one to look at: a stray line end in the first would shift every field
    // after it.
    QCOMPARE(l.questions[1][0], ecrit);
    QCOMPARE(l.questions[1][4], QStringLiteral("e"));
    // Compares raw bytes, so the encoding is checked without going through the reader. The length
    // is that of the encoded text, since a line end and the other fields follow.
    QCOMPARE(octets.left(rt::encoder1252(ecrit).size()), rt::encoder1252(ecrit));
}

void TestFichierQcm::ecritureImpossible()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    const QuestionQcm q{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"),
                        QStringLiteral("e")};
    QVERIFY(!kal::ecrire_fichier_qcm(env.programme() + QStringLiteral("absent/quiz.qcm"), {q}));
    // The writer reports failure for a missing parent folder and doesn't create it.
    QVERIFY(!env.existe(QStringLiteral("absent")));
    // A folder in the way: nothing is written and the folder stays.
    QVERIFY(QDir().mkpath(env.programme() + QStringLiteral("dossier.qcm")));
    QVERIFY(!kal::ecrire_fichier_qcm(env.programme() + QStringLiteral("dossier.qcm"), {q}));
    QVERIFY(QFileInfo(env.programme() + QStringLiteral("dossier.qcm")).isDir());
}

// Supplies main() for the test class. The .moc include has to come after the class, because
// Q_OBJECT is used in a .cpp file and the generated code needs the full definition.
QTEST_MAIN(TestFichierQcm)
#include "test_fichier_qcm.moc"
