// The real executable, started from a copy of the program folder: a second
// copy started by the same user ends at once, touching no file.
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Name, size and modification time of everything under a folder.
QStringList etat(const QString& dossier)
{
    QStringList r;
    QDirIterator it(dossier, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo fi = it.fileInfo();
        r << fi.filePath() + QLatin1Char(' ') + QString::number(fi.size()) + QLatin1Char(' ')
                + QString::number(fi.lastModified().toMSecsSinceEpoch());
    }
    r.sort();
    return r;
}

} // namespace

class TestProcessus : public QObject {
    Q_OBJECT
private slots:
    void secondeInstance();
};

void TestProcessus::secondeInstance()
{
    const QString source = qEnvironmentVariable("TAVORO_PROGRAM_DIR") + QStringLiteral("/Tavoro32");
    QVERIFY2(QFileInfo::exists(source), qPrintable(source));
    QTemporaryDir racine;
    const QString programme = racine.path() + QStringLiteral("/programme");
    const QString run = racine.path() + QStringLiteral("/run");
    QVERIFY(QDir().mkpath(programme));
    QVERIFY(QDir().mkpath(run));
    QFile::setPermissions(run, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // A copy, not a link: the program folder is the folder of the
    // executable file itself.
    QVERIFY(QFile::copy(source, programme + QStringLiteral("/Tavoro32")));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), run);
    env.insert(QStringLiteral("XDG_DATA_HOME"), racine.path() + QStringLiteral("/donnees"));

    QProcess premier;
    premier.setProcessEnvironment(env);
    premier.setWorkingDirectory(racine.path());
    premier.start(programme + QStringLiteral("/Tavoro32"), {});
    QVERIFY(premier.waitForStarted(5000));
    // The first copy holds its lock as soon as it runs (it then waits on
    // its about box).
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(run + QStringLiteral("/Tavoro32.lock")), 10000);
    QTest::qWait(300);
    const QStringList avant = etat(programme);

    QProcess second;
    second.setProcessEnvironment(env);
    second.setWorkingDirectory(racine.path());
    QElapsedTimer chrono;
    chrono.start();
    second.start(programme + QStringLiteral("/Tavoro32"), {});
    QVERIFY(second.waitForFinished(10000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QVERIFY(chrono.elapsed() < 5000);
    QCOMPARE(etat(programme), avant);
    QVERIFY(premier.state() == QProcess::Running);

    premier.kill();
    premier.waitForFinished(5000);
}

QTEST_GUILESS_MAIN(TestProcessus)
#include "test_processus.moc"
