// The real executable, started from a copy of the program folder: a second
// copy started by the same user ends at once, touching no file: it looks
// at the first one's lock once, and does not wait for it.
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/inotify.h>
#include <unistd.h>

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

// The openings of one file of a folder while it lives, as the kernel tells
// them (inotify): a copy of the program that finds the lock of another
// opens it to see whose it is, once each time it tries.
class Ouvertures {
public:
    Ouvertures(const QString& dossier, const QByteArray& nom)
        : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)), m_nom(nom)
    {
        if (m_fd >= 0)
            // Each opening followed by its closing: two openings in a row
            // unread would be told as one.
            m_veille = ::inotify_add_watch(m_fd, QFile::encodeName(dossier).constData(), IN_OPEN | IN_CLOSE);
    }
    ~Ouvertures()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Ouvertures(const Ouvertures&) = delete;
    Ouvertures& operator=(const Ouvertures&) = delete;

    bool prete() const { return m_fd >= 0 && m_veille >= 0; }

    // The openings of the file so far.
    int nombre()
    {
        alignas(inotify_event) char tampon[4096];
        for (;;) {
            const ssize_t n = ::read(m_fd, tampon, sizeof tampon);
            if (n <= 0)
                return m_nombre;
            for (ssize_t i = 0; i < n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(tampon + i);
                if ((e->mask & IN_OPEN) != 0 && e->len > 0 && QByteArray(e->name) == m_nom)
                    ++m_nombre;
                i += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
            }
        }
    }

private:
    int m_fd;
    int m_veille = -1;
    QByteArray m_nom;
    int m_nombre = 0;
};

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

    Ouvertures ouvertures(run, "Tavoro32.lock");
    QVERIFY(ouvertures.prete());
    QProcess second;
    second.setProcessEnvironment(env);
    second.setWorkingDirectory(racine.path());
    second.start(programme + QStringLiteral("/Tavoro32"), {});
    QVERIFY(second.waitForFinished(20000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    // One look: a copy that waited for the lock, even half a second,
    // would have looked again and again.
    QVERIFY2(ouvertures.nombre() <= 1, qPrintable(QString::number(ouvertures.nombre())));
    QCOMPARE(etat(programme), avant);
    QVERIFY(premier.state() == QProcess::Running);

    premier.kill();
    premier.waitForFinished(5000);
}

QTEST_GUILESS_MAIN(TestProcessus)
#include "test_processus.moc"
