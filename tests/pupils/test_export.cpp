// The results export: the group written as a tab-separated Windows-1252
// file with CR LF line ends, checked byte for byte, and its failures.
#include "app/etat.h"
#include "pupils/export.h"
#include "pupils/magasin.h"
#include "tests/support/environnement.h"
#include "tests/support/fiches.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

using tav::g;
using tavtest::fiche;
using tavtest::groupe;
namespace mg = tav::magasin;

namespace {

const QByteArray kEntete =
    "NAME:\tSpeed\tComprehension\tEfficiency\t"
    "Closure\tfr\tReconstitute\tfr\tFrequent words\tfr\tFlash words\tfr\tMixed sentences\tfr\t"
    "Incomplete sentences\tfr\tSentences without spaces\tfr\tFast reading\tfr\tSimilar words\tfr\t"
    "Intruder\tfr\tAlphabetical order\tfr\tMemory\tfr\tMixed text\tfr\tText with errors\tfr\t\r\n";

// The 28 slot fields of a record whose slots are all 0.
QByteArray slotsNuls(int depuis = 1)
{
    QByteArray b;
    for (int k = depuis; k <= 14; ++k)
        b += " 0\t 0\t";
    return b;
}

} // namespace

class TestExport : public QObject {
    Q_OBJECT
private slots:
    void fichier_data();
    void fichier();
    void remplaceLeFichierPrecedent();
    void echecs_data();
    void echecs();
};

void TestExport::fichier_data()
{
    QTest::addColumn<QByteArray>("groupe");    // the group file's bytes
    QTest::addColumn<QByteArray>("attendu");   // the export's bytes
    QTest::addColumn<int>("nbEleves");

    tav::FicheEleve anna = fiche("Anna", 12000, 80, 51);
    anna.notes[1] = 6;
    anna.nb_faits[1] = 2;
    anna.notes[15] = -3; // readability: not exported
    anna.nb_faits[15] = 4;
    tav::FicheEleve zed = fiche("Zed", 45000, 80, 193); // speed as stored, not capped
    zed.notes[14] = -2;
    zed.nb_faits[14] = 1;
    zed.notes[12] = 10;
    zed.nb_faits[12] = 32767;

    const QByteArray ligneAnna = "Anna                \t 12000\t 80\t 51\t 6\t 2\t" + slotsNuls(2) + "\r\n";
    QByteArray ligneZed = "Zed                 \t 45000\t 80\t 193\t";
    for (int k = 1; k <= 11; ++k)
        ligneZed += " 0\t 0\t";
    ligneZed += " 10\t 32767\t 0\t 0\t-2\t 1\t\r\n";

    QTest::newRow("two pupils, file order") << groupe({zed, anna}) << kEntete + ligneZed + ligneAnna << 2;
    QTest::newRow("empty group") << QByteArray() << kEntete << 0;
    QTest::newRow("negative values")
        << groupe({fiche("Neg", -5, -1, -2147483647 - 1)})
        << kEntete + "Neg                 \t-5\t-1\t-2147483648\t" + slotsNuls() + "\r\n" << 1;
    // Windows-1252 bytes of the name come back as they are.
    QByteArray zoe = groupe({fiche("x", 100, 50, 0)});
    zoe.replace(0, 4, QByteArray("Zo\xEB\x81", 4));
    QTest::newRow("Windows-1252 name")
        << zoe << kEntete + QByteArray("Zo\xEB\x81", 4) + QByteArray(16, ' ') + "\t 100\t 50\t 0\t" + slotsNuls() + "\r\n"
        << 1;
    // A TAB or line end another program left in a name would add a field
    // or a line: it is written as a blank.
    QByteArray tab = groupe({fiche("x", 100, 50, 0)});
    tab.replace(0, 11, QByteArray("Tom\tSawyer\r"));
    QTest::newRow("control characters in a name")
        << tab << kEntete + QByteArray("Tom Sawyer ") + QByteArray(9, ' ') + "\t 100\t 50\t 0\t" + slotsNuls() + "\r\n"
        << 1;
    // A record that holds no pupil gives no line, but is counted.
    QByteArray trou = groupe({anna, fiche("", 0, 0, 0), anna});
    trou[92] = '\0';
    QTest::newRow("record without a pupil") << trou << kEntete + ligneAnna + ligneAnna << 3;
    // A last record cut short counts when more than half of it is there,
    // and reads as zeros past the end.
    QTest::newRow("partial last record")
        << groupe({anna}) + mg::encoderFiche(fiche("Bob", 7, 0, 0)).left(60)
        << kEntete + ligneAnna + "Bob                 \t 7\t 0\t 0\t" + slotsNuls() + "\r\n" << 2;
}

void TestExport::fichier()
{
    QFETCH(QByteArray, groupe);
    QFETCH(QByteArray, attendu);
    QFETCH(int, nbEleves);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    env.ecrire("cm1.tav", groupe);
    // The current pupil's pending results stay as they were.
    g.fiche_eleve = fiche("Tom", 3000, 70, 11);
    g.fiche_eleve.notes[4] = 7;
    g.resultats_a_sauver = 1;
    g.nb_eleves = 99;

    QVERIFY(tav::exporter_resultats(QStringLiteral("cm1.tav")).ok());
    QCOMPARE(env.lire("cm1.xls"), attendu);
    QCOMPARE(g.nb_eleves, nbEleves);
    QCOMPARE(env.lire("cm1.tav"), groupe);
    QCOMPARE(g.fiche_eleve.nom, mg::nom20("Tom"));
    QCOMPARE(g.fiche_eleve.vitesse, 3000);
    QCOMPARE(g.fiche_eleve.notes[4], qint16(7));
    QCOMPARE(g.resultats_a_sauver, 1);
    // Readable by the other stations' users, as any file the program makes.
    QVERIFY(QFileInfo(env.programme() + "cm1.xls").permissions() & QFileDevice::ReadOther);
}

void TestExport::remplaceLeFichierPrecedent()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    // A group file missing is created empty; the export has its header.
    env.ecrire("CM2.XLS", QByteArray(5000, 'x'));
    QVERIFY(tav::exporter_resultats(QStringLiteral("cm2.tav")).ok());
    QVERIFY(env.existe("cm2.tav"));
    // The earlier export, whatever its capitals, is replaced: no second file.
    QCOMPARE(env.lire("CM2.XLS"), kEntete);
    QVERIFY(!env.existe("cm2.xls"));
    QCOMPARE(QDir(env.programme()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

void TestExport::echecs_data()
{
    QTest::addColumn<QString>("fichierGroupe");
    QTest::addColumn<QString>("dossierExport"); // a folder in the export's place
    QTest::addColumn<QString>("fichierCite");   // the file the failure names

    QTest::newRow("export name taken by a folder") << "cm1.tav" << "cm1.xls" << "cm1.xls";
    QTest::newRow("group file is a folder") << "dossier.tav" << "dossier.tav" << "dossier.tav";
    QTest::newRow("group name reaching outside") << "../cm1.tav" << "" << "../cm1.tav";
}

void TestExport::echecs()
{
    QFETCH(QString, fichierGroupe);
    QFETCH(QString, dossierExport);
    QFETCH(QString, fichierCite);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    env.ecrire("cm1.tav", groupe({fiche("Anna", 100, 50, 0)}));
    if (!dossierExport.isEmpty())
        QVERIFY(QDir().mkpath(env.programme() + dossierExport));
    const QStringList avant = QDir(env.programme() + "..").entryList(QDir::AllEntries | QDir::Hidden);
    g.nb_eleves = 7;

    const mg::Resultat r = tav::exporter_resultats(fichierGroupe);
    QCOMPARE(r.statut, mg::Statut::Erreur);
    QVERIFY2(r.fichier.endsWith(fichierCite), qPrintable(r.fichier));
    QVERIFY(!r.raison.isEmpty());
    // Nothing left behind, nothing written beside the program folder.
    QCOMPARE(QDir(env.programme() + "..").entryList(QDir::AllEntries | QDir::Hidden), avant);
    QCOMPARE(QDir(env.programme()).entryList(QStringList{"*.xls*", ".*.xls*"}, QDir::Files | QDir::Hidden),
             QStringList());
    QCOMPARE(env.lire("cm1.tav"), groupe({fiche("Anna", 100, 50, 0)}));
}

QTEST_MAIN(TestExport)
#include "test_export.moc"
