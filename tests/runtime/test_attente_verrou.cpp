// Waiting for another station's lock on a shared record file: the lock is
// taken as soon as its holder lets it go, the wait ends at its deadline
// when it never does, and the end of a wait leaves nothing behind that
// could interrupt the program later.
#include "runtime/enregistrements.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <thread>
#include <sys/stat.h>
#include <time.h>
#include <vector>

Q_DECLARE_METATYPE(rt::Verrou)
Q_DECLARE_METATYPE(rt::Verrouillage)

namespace {

using Horloge = std::chrono::steady_clock;

double msEntre(Horloge::time_point a, Horloge::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// Whether /proc/locks shows a request blocked on that file: a line
// "N: -> OFDLCK ADVISORY WRITE -1 MAJ:MIN:INODE 0 EOF", queued in the
// kernel behind the lock that holds it back. Known by its inode only: on
// a layered file system the device named there is not the one stat gives.
bool enAttenteDansLeNoyau(const struct stat& fichier)
{
    QFile f(QStringLiteral("/proc/locks"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    const QByteArray inode = QByteArray::number(static_cast<qulonglong>(fichier.st_ino));
    for (const QByteArray& ligne : f.readAll().split('\n')) {
        const QList<QByteArray> champs = ligne.simplified().split(' ');
        if (champs.size() > 6 && champs.at(1) == "->" && champs.at(6).split(':').value(2) == inode)
            return true;
    }
    return false;
}

} // namespace

class TestAttenteVerrou : public QObject {
    Q_OBJECT
private slots:
    void attente_data();
    void attente();
    void passationImmediate();
    void fileDuNoyau();
    void rienApresLEcheance();

private:
    QTemporaryDir m_dossier;
    QString fichier() const { return m_dossier.filePath(QStringLiteral("cm1.tav")); }
};

// Another station holds the file in one mode, this one asks in another:
// granted at once, granted when the holder lets go, or refused at the
// deadline.
void TestAttenteVerrou::attente_data()
{
    QTest::addColumn<rt::Verrou>("tenu");
    QTest::addColumn<rt::Verrou>("demande");
    QTest::addColumn<int>("liberation"); // ms after the request; -1 never
    QTest::addColumn<int>("echeance");   // ms
    QTest::addColumn<rt::Verrouillage>("attendu");
    QTest::addColumn<int>("auPlus");     // ms the request took at most

    using V = rt::Verrou;
    using R = rt::Verrouillage;
    QTest::newRow("two readers share") << V::Partage << V::Partage << -1 << 1000 << R::Obtenu << 500;
    QTest::newRow("writer waits for a reader") << V::Partage << V::Exclusif << 150 << 3000 << R::Obtenu << 1500;
    QTest::newRow("reader waits for a writer") << V::Exclusif << V::Partage << 150 << 3000 << R::Obtenu << 1500;
    QTest::newRow("writers, freed in time") << V::Exclusif << V::Exclusif << 100 << 3000 << R::Obtenu << 1500;
    QTest::newRow("never freed: busy at the deadline") << V::Exclusif << V::Exclusif << -1 << 300 << R::Refuse << 2000;
    // Refused at the deadline, not some time after it.
    QTest::newRow("freed after the deadline") << V::Exclusif << V::Exclusif << 900 << 400 << R::Refuse << 750;
    QTest::newRow("no wait asked") << V::Exclusif << V::Exclusif << -1 << 0 << R::Refuse << 500;
}

void TestAttenteVerrou::attente()
{
    QFETCH(rt::Verrou, tenu);
    QFETCH(rt::Verrou, demande);
    QFETCH(int, liberation);
    QFETCH(int, echeance);
    QFETCH(rt::Verrouillage, attendu);
    QFETCH(int, auPlus);

    rt::FichierEnregistrements tiers;
    QVERIFY(tiers.ouvrir(fichier(), true));
    QCOMPARE(tiers.verrouiller(tenu, 0, 0), rt::Verrouillage::Obtenu);

    rt::FichierEnregistrements moi;
    QVERIFY(moi.ouvrir(fichier(), true));
    rt::Verrouillage obtenu = rt::Verrouillage::Erreur;
    Horloge::time_point debut, fin;
    // A jthread: a check that fails before the join still waits for it.
    std::jthread poste([&] {
        debut = Horloge::now();
        obtenu = moi.verrouillerAttente(demande, 0, 0, echeance);
        fin = Horloge::now();
    });
    Horloge::time_point libereA = Horloge::time_point::max();
    if (liberation >= 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(liberation));
        libereA = Horloge::now();
        QVERIFY(tiers.deverrouiller(0, 0));
    }
    poste.join();
    QCOMPARE(obtenu, attendu);
    const double duree = msEntre(debut, fin);
    QVERIFY2(duree <= auPlus, qPrintable(QString::number(duree)));
    // Granted only once free; refused not before the deadline.
    const bool conflit = tenu == rt::Verrou::Exclusif || demande == rt::Verrou::Exclusif;
    if (attendu == rt::Verrouillage::Obtenu && conflit)
        QVERIFY(fin >= libereA);
    if (attendu == rt::Verrouillage::Refuse)
        QVERIFY2(duree >= echeance - 5, qPrintable(QString::number(duree)));
}

// The lock goes to the waiting station the moment it is free, however long
// that station has waited already: no pause of its own keeps it from a
// free lock.
void TestAttenteVerrou::passationImmediate()
{
    rt::FichierEnregistrements tiers;
    QVERIFY(tiers.ouvrir(fichier(), true));
    rt::FichierEnregistrements moi;
    QVERIFY(moi.ouvrir(fichier(), true));
    std::vector<double> retards;
    for (int essai = 0; essai < 20; ++essai) {
        QCOMPARE(tiers.verrouiller(rt::Verrou::Exclusif, 0, 0), rt::Verrouillage::Obtenu);
        Horloge::time_point obtenuA;
        rt::Verrouillage r = rt::Verrouillage::Erreur;
        std::jthread poste([&] {
            r = moi.verrouillerAttente(rt::Verrou::Exclusif, 0, 0, 5000);
            obtenuA = Horloge::now();
        });
        // Long enough for a station that pauses between tries to be deep
        // into its longest pauses, and freed at a different moment of
        // them each time.
        std::this_thread::sleep_for(std::chrono::milliseconds(30 + (essai * 7) % 20));
        const auto libereA = Horloge::now();
        QVERIFY(tiers.deverrouiller(0, 0));
        poste.join();
        QCOMPARE(r, rt::Verrouillage::Obtenu);
        retards.push_back(msEntre(libereA, obtenuA));
        QVERIFY(moi.deverrouiller(0, 0));
    }
    std::sort(retards.begin(), retards.end());
    QVERIFY2(retards[retards.size() / 2] < 2, qPrintable(QStringLiteral("median %1 ms").arg(retards[retards.size() / 2])));
}

// A station that waits is queued in the kernel behind the holder, as
// every other waiting station is, instead of asking again now and then:
// the kernel hands the lock to the stations already waiting the moment it
// is free, and none of them is passed over by luck of timing.
void TestAttenteVerrou::fileDuNoyau()
{
    rt::FichierEnregistrements tiers;
    QVERIFY(tiers.ouvrir(fichier(), true));
    QCOMPARE(tiers.verrouiller(rt::Verrou::Exclusif, 0, 0), rt::Verrouillage::Obtenu);
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(fichier()).constData(), &st), 0);
    QVERIFY(!enAttenteDansLeNoyau(st));

    rt::FichierEnregistrements moi;
    QVERIFY(moi.ouvrir(fichier(), true));
    std::atomic<rt::Verrouillage> obtenu = rt::Verrouillage::Erreur;
    std::atomic<bool> fini = false;
    std::jthread poste([&] {
        obtenu = moi.verrouillerAttente(rt::Verrou::Exclusif, 0, 0, 10000);
        fini = true;
    });
    QElapsedTimer chrono;
    chrono.start();
    bool enFile = false;
    while (!enFile && !fini && chrono.elapsed() < 5000) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        enFile = enAttenteDansLeNoyau(st);
    }
    QVERIFY(tiers.deverrouiller(0, 0));
    poste.join();
    QVERIFY2(enFile, "the waiting station never showed in /proc/locks as queued behind the holder");
    QCOMPARE(obtenu.load(), rt::Verrouillage::Obtenu);
    QVERIFY(!enAttenteDansLeNoyau(st));
}

// After a wait that ran out, no signal of the deadline reaches the
// program: a sleep that follows runs its whole length.
void TestAttenteVerrou::rienApresLEcheance()
{
    rt::FichierEnregistrements tiers;
    QVERIFY(tiers.ouvrir(fichier(), true));
    QCOMPARE(tiers.verrouiller(rt::Verrou::Exclusif, 0, 0), rt::Verrouillage::Obtenu);
    rt::FichierEnregistrements moi;
    QVERIFY(moi.ouvrir(fichier(), true));
    for (int essai = 0; essai < 5; ++essai) {
        QCOMPARE(moi.verrouillerAttente(rt::Verrou::Exclusif, 0, 0, 30), rt::Verrouillage::Refuse);
        struct timespec sommeil {0, 50 * 1000 * 1000};
        QCOMPARE(::nanosleep(&sommeil, &sommeil), 0);
    }
}

QTEST_GUILESS_MAIN(TestAttenteVerrou)
#include "test_attente_verrou.moc"
