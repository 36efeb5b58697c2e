// Eight workstations on one program folder at once, as real processes
// started together: appending pupils, racing on the same names, updating
// their own pupils, contending for one pupil, deleting while others save,
// folding marks into one record, appending progression records. Afterwards every file is checked exactly:
// nothing lost, nothing doubled, nothing torn.
//
// The workers' seeds are printed; a failing run can be replayed with them.
// TAVORO_STRESS_DIR may point the folder to a real network share.
#include "pupils/magasin.h"
#include "tests/pupils/poste.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace tav;
using namespace tav::magasin;
using tavtest::Poste;

namespace {

// The checks below spell out names derived from this one: the progression file "cm1.pro" and the
// group field "cm1.tav" padded to 12 characters. Change them together.
const QString kGroupe = QStringLiteral("cm1.tav");
constexpr int kPostes = 8;

// The caller owns the result, and deleting it removes the folder. An unset or empty variable gives
// the system's temporary place; otherwise the X's become a unique suffix, so repeated runs on one
// share do not meet.
QTemporaryDir* nouveauDossier()
{
    const QString base = qEnvironmentVariable("TAVORO_STRESS_DIR");
    return base.isEmpty() ? new QTemporaryDir : new QTemporaryDir(base + QStringLiteral("/postes-XXXXXX"));
}

// Worker i, pupil p: worker 3's pupil 2 is "O3_2". The same names serve to create the pupils and
// to look them up at the end.
QString nomPropre(int i, int p) { return QStringLiteral("O%1_%2").arg(i).arg(p); }

// The record the worker's append mode writes for worker i, pupil j.
FicheEleve ficheAjout(int i, int j)
{
    FicheEleve f;
    f.nom = nom20(QStringLiteral("W%1_%2").arg(i).arg(j));
    // Tells the records apart while j stays below 1000: worker 3, pupil 42 gives 3042.
    f.vitesse = i * 1000 + j;
    // Slots start at 1; slot 0 keeps its default. The count cycles from 0 to 6 with j, so pupil 99
    // has 1.
    for (int k = 1; k <= 15; ++k) {
        f.notes[k] = static_cast<qint16>(k);
        f.nb_faits[k] = static_cast<qint16>(j % 7);
    }
    return f;
}

// Takes the digits after the first "cle=" in the line: "added=12" gives 12 for "added". A missing
// key gives -1, which stays distinct from a real 0. The key goes into the pattern unescaped, so it
// must be plain letters.
int valeur(const QString& ligne, const QString& cle)
{
    const QRegularExpressionMatch m = QRegularExpression(cle + QStringLiteral("=(\\d+)")).match(ligne);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// A file that is absent or cannot be opened reads as empty, so the size checks then see 0 bytes.
QByteArray lire(const QString& chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The workers of one run: started, held at the barrier until all are
// ready, let go together, then waited for.
class Equipe {
public:
    // Returns an empty string once every worker has its "go", otherwise the first failure. Workers
    // already started stay in m_processus and are killed when their QProcess is destroyed.
    QString lancer(const QString& dossier, const QStringList& modes, int iterations, quint32 graine)
    {
        for (int i = 0; i < modes.size(); ++i) {
            auto p = std::make_shared<QProcess>();
            // Brings error output into the text that attendre() reports. It also means that a
            // worker must print nothing on either channel before "ready".
            p->setProcessChannelMode(QProcess::MergedChannels);
            p->start(tavtest::cheminTravailleur(),
                     {QStringLiteral("--dir"), dossier, QStringLiteral("--id"), QString::number(i),
                      QStringLiteral("--mode"), modes[i], QStringLiteral("--iters"), QString::number(iterations),
                      QStringLiteral("--seed"), QString::number(graine + i), QStringLiteral("--groupe"), kGroupe});
            if (!p->waitForStarted(10000))
                return QStringLiteral("worker %1 did not start").arg(i);
            m_processus << p;
        }
        // The barrier: no "go" is written before each worker has reported. The inner loop is
        // needed because a wake-up may bring only part of a line.
        for (int i = 0; i < m_processus.size(); ++i) {
            QProcess& p = *m_processus[i];
            while (!p.canReadLine()) {
                if (!p.waitForReadyRead(10000))
                    return QStringLiteral("worker %1 never ready").arg(i);
            }
            const QByteArray ligne = p.readLine().trimmed();
            if (ligne != "ready")
                return QStringLiteral("worker %1: %2").arg(i).arg(QString::fromUtf8(ligne));
        }
        // QProcess only sends what is written when it is waited on: flush
        // each "go" now, or the workers would start one after another.
        for (const auto& p : m_processus)
            p->write("go\n");
        for (int i = 0; i < m_processus.size(); ++i) {
            // The test on bytesToWrite comes first because waitForBytesWritten also returns false
            // when nothing is left to send, which would look like a failure.
            if (m_processus[i]->bytesToWrite() > 0 && !m_processus[i]->waitForBytesWritten(10000))
                return QStringLiteral("worker %1 did not get go").arg(i);
        }
        return {};
    }

    // Each worker's summary line; an error text instead when one failed.
    QString attendre(QStringList& resumes)
    {
        // One clock for the whole team: if worker 0 takes 30 s, the next one has 70 s left, not a
        // fresh 100 s.
        QElapsedTimer chrono;
        chrono.start();
        QString erreurs;
        for (int i = 0; i < m_processus.size(); ++i) {
            QProcess& p = *m_processus[i];
            // At least 1 ms is passed, since a late clock could otherwise give -1, which Qt takes
            // as waiting without limit.
            if (!p.waitForFinished(static_cast<int>(qMax<qint64>(1, 100000 - chrono.elapsed())))) {
                p.kill();
                p.waitForFinished(5000);
                erreurs += QStringLiteral("worker %1 timed out; ").arg(i);
            }
            // lancer() has already consumed the "ready" line, so what remains must begin with
            // "ok".
            const QString sortie = QString::fromUtf8(p.readAll()).trimmed();
            if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0 || !sortie.startsWith(QLatin1String("ok")))
                erreurs += QStringLiteral("worker %1 exit %2: %3; ").arg(i).arg(p.exitCode()).arg(sortie);
            // Added for a failed worker too, so that resumes[i] always belongs to worker i.
            resumes << sortie;
        }
        return erreurs;
    }

private:
    // In order of worker id. Shared pointers because a QProcess cannot be copied into a list.
    QList<std::shared_ptr<QProcess>> m_processus;
};

} // namespace

// postes() runs a team of free-running workers for each data row and judges only the files they
// leave; panne() drives three stations step by step, where the order of events matters.
class TestPlusieursPostes : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void postes_data();
    void postes();
    void panne();
};

void TestPlusieursPostes::initTestCase()
{
    // A failure here makes Qt Test skip the other tests, instead of each one failing on a worker
    // that cannot start.
    QVERIFY2(QFileInfo(tavtest::cheminTravailleur()).isExecutable(), qPrintable(tavtest::cheminTravailleur()));
}

void TestPlusieursPostes::postes_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("iterations");

    // Each a few seconds at most; "shared" runs 2 s by the clock.
    QTest::newRow("append distinct pupils") << "append" << 100;
    // The 0 is not a count of work: the checks of this row and of "shared" do not use the
    // iterations.
    QTest::newRow("same names at once") << "samenames" << 0;
    QTest::newRow("own pupils") << "own" << 50;
    QTest::newRow("one shared pupil") << "shared" << 0;
    QTest::newRow("deleting while others save") << "churn" << 100;
    QTest::newRow("one pupil folded, read and write under one lock") << "fold" << 100;
    QTest::newRow("progression appends") << "progress" << 100;
}

void TestPlusieursPostes::postes()
{
    QFETCH(QString, mode);
    QFETCH(int, iterations);

    // Declared before the team, hence destroyed after it: if a check returns early, the remaining
    // workers are killed before their folder is removed.
    std::unique_ptr<QTemporaryDir> tmp(nouveauDossier());
    QVERIFY(tmp->isValid());
    const QString dossier = tmp->path() + QLatin1Char('/');
    QVERIFY(QDir().mkpath(dossier + QStringLiteral("flags")));
    FichierGroupe groupe(dossier, kGroupe);
    QVERIFY(groupe.creer().ok());

    // Pupils that exist before the stations start.
    QStringList modes(kPostes, mode);
    QStringList prealables;
    if (mode == QLatin1String("own")) {
        for (int i = 0; i < kPostes; ++i)
            for (int p = 0; p < 4; ++p)
                prealables << nomPropre(i, p);
    } else if (mode == QLatin1String("churn")) {
        // Worker 0 churns while workers 1 to 7 update their own pupils, which makes 7 * 4 + 1 = 29
        // pupils to create.
        modes.fill(QStringLiteral("own"));
        modes[0] = QStringLiteral("churn");
        for (int i = 1; i < kPostes; ++i)
            for (int p = 0; p < 4; ++p)
                prealables << nomPropre(i, p);
        prealables << QStringLiteral("Churn");
    } else if (mode == QLatin1String("shared") || mode == QLatin1String("fold")) {
        prealables << QStringLiteral("Shared");
    }
    // Only the name is set. The final counts are compared with the number of updates alone, so the
    // counters must start from zero.
    for (const QString& nom : prealables) {
        FicheEleve f;
        f.nom = nom20(nom);
        QVERIFY(groupe.ajouter(f).ok());
    }

    const quint32 graine = QRandomGenerator::global()->bounded(1000000u);
    qInfo("seeds %u..%u", graine, graine + kPostes - 1);
    Equipe equipe;
    const QString depart = equipe.lancer(dossier, modes, iterations, graine);
    QVERIFY2(depart.isEmpty(), qPrintable(depart));
    QStringList resumes;
    const QString fin = equipe.attendre(resumes);
    QVERIFY2(fin.isEmpty(), qPrintable(fin));

    // Read once the workers have ended, so nothing moves any more. The raw bytes are kept as well,
    // because the size checks catch a partial record.
    QList<FicheEleve> fiches;
    QVERIFY(groupe.fiches(fiches).ok());
    const QByteArray contenu = lire(groupe.chemin());
    const QByteArray progression = lire(dossier + QStringLiteral("cm1.pro"));
    QMap<QString, int> occurrences;
    for (const FicheEleve& f : fiches) {
        QVERIFY2(f.nom.at(0) != QChar(0), "a record without pupil");
        ++occurrences[f.nom];
    }
    for (auto it = occurrences.cbegin(); it != occurrences.cend(); ++it)
        QVERIFY2(it.value() == 1, qPrintable(it.key() + QStringLiteral(" more than once")));

    if (mode == QLatin1String("append")) {
        // With 100 iterations, 800 records exactly.
        QCOMPARE(contenu.size(), kPostes * iterations * kLongueurFiche);
        QCOMPARE(occurrences.size(), kPostes * iterations);
        for (const FicheEleve& f : fiches) {
            // Worker and pupil are recovered from the name, whose padding is spaces. Comparing the
            // encoded forms covers the whole record rather than a few chosen fields.
            const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^W(\\d+)_(\\d+) *$")).match(f.nom);
            QVERIFY2(m.hasMatch(), qPrintable(f.nom));
            QCOMPARE(encoderFiche(f), encoderFiche(ficheAjout(m.captured(1).toInt(), m.captured(2).toInt())));
        }
    } else if (mode == QLatin1String("samenames")) {
        QCOMPARE(contenu.size(), 30 * kLongueurFiche);
        for (int n = 0; n < 30; ++n)
            QCOMPARE(occurrences.value(nom20(QStringLiteral("S%1").arg(n))), 1);
        // Each name must be claimed by one worker only: if two both reported adding the same
        // pupil, the file could look right but the sum would be 31.
        int ajoutes = 0;
        for (const QString& r : resumes)
            ajoutes += valeur(r, QStringLiteral("added"));
        QCOMPARE(ajoutes, 30);
    } else if (mode == QLatin1String("own") || mode == QLatin1String("churn")) {
        // In churn mode worker 0 has no pupils of its own.
        const int premier = mode == QLatin1String("churn") ? 1 : 0;
        QCOMPARE(contenu.size(), prealables.size() * kLongueurFiche);
        for (const FicheEleve& f : fiches) {
            if (f.nom == nom20(QStringLiteral("Churn"))) {
                // Values run from 0, so 100 iterations end at 99.
                QCOMPARE(f.vitesse, iterations - 1); // the last one appended
                continue;
            }
            QVERIFY2(f.nb_faits[1] == iterations, qPrintable(f.nom + QStringLiteral(" lost an update")));
            QCOMPARE(f.vitesse, 10 * iterations);
        }
        for (int i = premier; i < kPostes; ++i)
            for (int p = 0; p < 4; ++p)
                QCOMPARE(occurrences.value(nom20(nomPropre(i, p))), 1);
    } else if (mode == QLatin1String("shared")) {
        // Progression records carry the worker's id plus one in efficacite: worker 3's are counted
        // under 4. This ties each record to the station that claims it, beyond the mere total.
        int pris = 0;
        QMap<int, int> prisPar;
        for (int i = 0; i < kPostes; ++i) {
            prisPar[1 + i] = valeur(resumes[i], QStringLiteral("took"));
            pris += prisPar[1 + i];
        }
        // Without this, a run where nobody got the pupil would pass with zeros on both sides.
        QVERIFY(pris > 0);
        QCOMPARE(fiches.size(), 1);
        QCOMPARE(int(fiches[0].nb_faits[1]), pris);
        QCOMPARE(progression.size(), pris * kLongueurProgression);
        QMap<int, int> enregistresPar;
        for (int q = 0; q < pris; ++q) {
            const FicheProgression p = decoderProgression(progression.mid(q * kLongueurProgression, kLongueurProgression));
            QCOMPARE(p.nom, nom20(QStringLiteral("Shared")));
            QCOMPARE(p.groupe, QStringLiteral("cm1.tav     "));
            ++enregistresPar[p.efficacite];
        }
        for (auto it = prisPar.cbegin(); it != prisPar.cend(); ++it)
            QCOMPARE(enregistresPar.value(it.key()), it.value());
    } else if (mode == QLatin1String("fold")) {
        // Read and written back in one locked step: a fold of another
        // station never comes in between and is lost.
        QCOMPARE(fiches.size(), 1);
        QCOMPARE(int(fiches[0].nb_faits[1]), kPostes * iterations);
        // Reported for information; no limit is imposed on it.
        int plusLente = 0;
        for (const QString& r : resumes)
            plusLente = qMax(plusLente, valeur(r, QStringLiteral("slowest")));
        qInfo("slowest fold %d ms", plusLente);
    } else if (mode == QLatin1String("progress")) {
        QCOMPARE(progression.size(), kPostes * iterations * kLongueurProgression);
        // Counts per pupil and value rather than a sequence, because the order in which stations
        // append is not fixed. Worker 3, round 5 expects "P3" with 35.
        QMap<QPair<QString, int>, int> attendus;
        QMap<QPair<QString, int>, int> trouves;
        for (int i = 0; i < kPostes; ++i)
            for (int j = 0; j < iterations; ++j)
                ++attendus[qMakePair(nom20(QStringLiteral("P%1").arg(i)), (i * 10 + j) % 300)];
        for (int q = 0; q < kPostes * iterations; ++q) {
            const FicheProgression p = decoderProgression(progression.mid(q * kLongueurProgression, kLongueurProgression));
            QCOMPARE(p.groupe, QStringLiteral("cm1.tav     "));
            ++trouves[qMakePair(p.nom, int(p.efficacite))];
        }
        QCOMPARE(trouves, attendus);
    }

    // Every flag released, no marker, no temporary left by a deletion.
    QCOMPARE(QDir(dossier + QStringLiteral("flags")).entryList(QDir::Files | QDir::Hidden), QStringList());
    QStringList restes = QDir(dossier).entryList(QDir::Files | QDir::Hidden);
    // Removing a name that is absent does nothing, so modes that write no progression pass too.
    restes.removeAll(kGroupe);
    restes.removeAll(QStringLiteral("cm1.pro"));
    QCOMPARE(restes, QStringList());
}

// A station that dies holding a pupil: its flag stays on disk unlocked and
// the next station takes it over; the purge leaves a held flag alone and
// removes one whose holder is gone.
void TestPlusieursPostes::panne()
{
    std::unique_ptr<QTemporaryDir> tmp(nouveauDossier());
    const QString dossier = tmp->path() + QLatin1Char('/');
    QVERIFY(QDir().mkpath(dossier + QStringLiteral("flags")));
    const QString anna = nom20(QStringLiteral("Anna"));
    const QString fichier = dossier + nomDrapeau(anna, kGroupe);

    // a is the first holder, b takes over from it, and c purges and tries from outside.
    Poste a(dossier);
    Poste b(dossier);
    Poste c(dossier);
    QVERIFY(a.pret() && b.pret() && c.pret());
    QCOMPARE(a.prendre(anna, kGroupe), QStringLiteral("taken"));
    QCOMPARE(b.prendre(anna, kGroupe), QStringLiteral("refused"));

    a.tuer();
    QVERIFY(QFileInfo::exists(fichier)); // stale: left behind, unlocked
    QCOMPARE(b.prendre(anna, kGroupe), QStringLiteral("taken"));
    // b now holds the flag that a left, so the purge must count nothing. The refusal that follows
    // shows that the lock, not just the file, survived it.
    QCOMPARE(c.purger(), QStringLiteral("purged 0"));
    QVERIFY(QFileInfo::exists(fichier));
    QCOMPARE(c.prendre(anna, kGroupe), QStringLiteral("refused"));

    b.tuer();
    QCOMPARE(c.purger(), QStringLiteral("purged 1"));
    QVERIFY(!QFileInfo::exists(fichier));
    // With the flag file gone, the pupil can be taken afresh.
    QCOMPARE(c.prendre(anna, kGroupe), QStringLiteral("taken"));
}

// No widgets are used, so the test runs without a display.
QTEST_GUILESS_MAIN(TestPlusieursPostes)
#include "test_plusieurs_postes.moc"
