/*
 * Puts a test on known ground, then makes the file system refuse things on demand. Environnement
 * builds temporary folders and resets the program's global state. The other guards alter something
 * held by the process or the calling thread (size limit, umask, mounts, capabilities) and undo it
 * in their destructors, so guards of one kind must end in the reverse order of their making. A
 * mount that is refused comes back as a reason, so that the caller can skip the case.
 * commeUtilisateur instead changes the user in a forked child, because the test process could not
 * become root again.
 */
#include "tests/support/environnement.h"

#include "app/demarrage.h"
#include "app/etat.h"
#include "app/services.h"
#include "app/textes_ui.h"
#include "exercises_cloze/installation.h"
#include "exercises_text/installation.h"
#include "games/installation.h"
#include "pupils/installation.h"
#include "runtime/formes.h"
#include "runtime/hasard.h"
#include "runtime/pointeur.h"
#include "runtime/programme.h"
#include "runtime/style.h"
#include "tests/support/boites.h"
#include "utilities/demarrage.h"
#include "utilities/etat.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>

#include <QElapsedTimer>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <linux/capability.h>
#include <poll.h>
#include <sys/wait.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <sys/stat.h>

namespace tavtest {

Environnement::Environnement() : m_fins(std::make_shared<int>(0))
{
    QDir().mkpath(programme());
    QDir().mkpath(donnees());
    QDir().mkpath(runtime());
    // The XDG convention wants this folder open to its owner alone, and Qt checks that when it is
    // asked for the runtime location.
    QFile::setPermissions(runtime(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_DATA_HOME", donnees().toUtf8());
    qputenv("XDG_RUNTIME_DIR", runtime().toUtf8());

    rt::Registre::toutDecharger();
    // deleteLater() leaves a form alive until its event is delivered; delivering it here keeps
    // forms of the previous test from outliving the state reset just below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    tav::reinitialiser_etat();
    tav::reinitialiser_sortie();
    // Emptied before the installers run, so that whatever they put in the table stays.
    tav::services::table() = {};
    tav::installer_pupils();
    tav::installer_exercices_texte();
    tav::installer_exercices_cloze();
    tav::installer_jeux();
    kal::reinitialiser_etat();
    kal::installer_kalmeno();
    rt::setDossierProgramme(programme());
    rt::reinitialiserFin();
    // Drops a clock left by an earlier test, such as the one demarrerHorloge installs, and the
    // next line drops its scripted draws.
    rt::setHorloge(nullptr);
    rt::scripterTirages({});
    rt::setPointeurEcran(rt::Pointeur::Defaut);
    tav::installer_substitutions_polices();
    // The programs' own style, as their main functions install it.
    if (!rt::legendesSurPlusieursLignes())
        rt::installer_style();
    // The hook holds its own share of the counter and not `this`, so a call that comes late still
    // finds a live integer.
    auto fins = m_fins;
    rt::setCrochetFin([fins] {
        ++*fins;
        // The goodbye box would stay open: the process is not ending.
        rt::Registre::decharger(QStringLiteral("maj"));
    });
    // Started last, once the old forms are gone, and stopped first in the destructor, so it does
    // not watch while forms are being unloaded.
    m_garde = std::make_unique<GardeBoites>();
}

// The hook stays in place while the forms are unloaded: an end of the program reached by that
// unloading still goes to the test's hook. It is removed only afterwards.
Environnement::~Environnement()
{
    m_garde.reset();
    rt::Registre::toutDecharger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    rt::setCrochetFin(nullptr);
    rt::reinitialiserFin();
}

QString Environnement::programme() const { return m_racine.path() + QStringLiteral("/programme/"); }
QString Environnement::donnees() const { return m_racine.path() + QStringLiteral("/donnees"); }
QString Environnement::runtime() const { return m_racine.path() + QStringLiteral("/run"); }

// `nom` may hold subfolders, which are made on the way. A failed QVERIFY leaves this function
// only; the calling test goes on, already marked as failed.
void Environnement::ecrire(const QString& nom, const QByteArray& octets) const
{
    const QString chemin = programme() + nom;
    QDir().mkpath(QFileInfo(chemin).path());
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(octets);
}

// A missing file and an empty one both give an empty array; existe() tells them apart.
QByteArray Environnement::lire(const QString& nom) const
{
    QFile f(programme() + nom);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

bool Environnement::existe(const QString& nom) const { return QFileInfo::exists(programme() + nom); }

struct LimiteTailleFichiers::Etat {
    struct rlimit limite {};
    void (*signal)(int) = SIG_DFL;
};

LimiteTailleFichiers::LimiteTailleFichiers(qint64 octets) : m_ancien(std::make_unique<Etat>())
{
    ::getrlimit(RLIMIT_FSIZE, &m_ancien->limite);
    // Ignored before the limit is lowered, since the default action of SIGXFSZ ends the process at
    // the first write past it.
    m_ancien->signal = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit petite = m_ancien->limite;
    // Only the soft limit moves. The hard limit keeps its value, which lets the destructor raise
    // the soft one again without privileges.
    petite.rlim_cur = static_cast<rlim_t>(octets);
    if (::setrlimit(RLIMIT_FSIZE, &petite) != 0)
        qWarning("file size limit not set: %s", std::strerror(errno));
}

LimiteTailleFichiers::~LimiteTailleFichiers()
{
    ::setrlimit(RLIMIT_FSIZE, &m_ancien->limite);
    // Put back after the limit, so that no write meets the low limit with the old handler in
    // place.
    std::signal(SIGXFSZ, m_ancien->signal);
}

// umask() returns the mask it replaces, so one call both sets the new one and saves the old.
MasqueCreation::MasqueCreation(unsigned masque) : m_ancien(::umask(static_cast<mode_t>(masque))) {}

MasqueCreation::~MasqueCreation() { ::umask(static_cast<mode_t>(m_ancien)); }

int permissions(const QString& chemin)
{
    struct stat st {};
    // stat() follows links: for a link, the bits are those of its target, and a dangling link
    // gives -1.
    if (::stat(QFile::encodeName(chemin).constData(), &st) != 0)
        return -1;
    return static_cast<int>(st.st_mode & 07777);
}

DisqueMinuscule::~DisqueMinuscule()
{
    // The folder's name is set only by a mount that succeeded, so an empty name means there is
    // nothing to undo. MNT_DETACH lets the unmount succeed even while a file there is still open.
    if (!m_dossier.isEmpty())
        ::umount2(QFile::encodeName(m_dossier).constData(), MNT_DETACH);
}

bool DisqueMinuscule::monter(const QString& dossier, qint64 octets, QString* raison)
{
    // For 64 * 1024 bytes this reads "size=65536,mode=0777", that is 16 pages of 4096 bytes. The
    // open mode lets a user other than root write there too.
    const QByteArray options = "size=" + QByteArray::number(octets) + ",mode=0777";
    if (::mount("tmpfs", QFile::encodeName(dossier).constData(), "tmpfs",
                MS_NOSUID | MS_NODEV, options.constData())
        != 0) {
        *raison = QStringLiteral("no tmpfs can be mounted here: ") + QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    m_dossier = dossier;
    return true;
}

bool DisqueMinuscule::remplir()
{
    // Page by page, so that no page is left half free.
    QFile f(m_dossier + QStringLiteral("/.remplissage"));
    // Unbuffered, so that each write reaches the kernel and the loop itself sees the one that
    // fails. Append lets a second call take up pages freed since the first.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return false;
    const QByteArray page(4096, 'r');
    while (f.write(page) == page.size()) {
    }
    return true;
}

bool DisqueMinuscule::lectureSeule()
{
    // A remount replaces the flags, so those of the first mount are given again. The kernel
    // refuses it while a file there is open for writing.
    return !m_dossier.isEmpty()
        && ::mount(nullptr, QFile::encodeName(m_dossier).constData(), nullptr,
                   MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr)
               == 0;
}

namespace {
// The capabilities that let root read, write and change any file whatever
// its permissions.
constexpr quint32 kPassedroits =
    (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);

// Version 3 of this interface spreads the capabilities over two 32-bit words, hence the array of
// two; the three in kPassedroits lie in the first. Pid 0 means the calling thread.
bool capacites(__user_cap_data_struct (&d)[2])
{
    __user_cap_header_struct h{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capget, &h, d) == 0;
}

bool fixerEffectives(quint32 effectives)
{
    __user_cap_data_struct d[2]{};
    // The current sets are read first so that only the effective one changes. The permitted set is
    // kept, which is what allows the capabilities to be raised again later.
    if (!capacites(d))
        return false;
    d[0].effective = effectives;
    __user_cap_header_struct h{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capset, &h, d) == 0;
}
} // namespace

PermissionsAppliquees::PermissionsAppliquees()
{
    __user_cap_data_struct d[2]{};
    if (!capacites(d) || (d[0].effective & kPassedroits) == 0)
        return;
    m_effectives = d[0].effective;
    // The mask covers bits 1 to 3, that is 0xE: effective capabilities 0x3F become 0x31. On
    // failure m_changees stays false and the destructor touches nothing.
    m_changees = fixerEffectives(m_effectives & ~kPassedroits);
    if (!m_changees)
        qWarning("root's override of the file permissions kept: %s", std::strerror(errno));
}

PermissionsAppliquees::~PermissionsAppliquees()
{
    if (m_changees)
        fixerEffectives(m_effectives);
}

void lignesDisque()
{
    QTest::addColumn<Disque>("disque");
    QTest::newRow("file size limit") << Disque::Limite;
    QTest::newRow("full tmpfs") << Disque::Tmpfs;
}

QString monterSiTmpfs(Disque disque, DisqueMinuscule& tmpfs, const QString& dossier)
{
    QString pourquoi;
    if (disque == Disque::Tmpfs && !tmpfs.monter(dossier, 64 * 1024, &pourquoi))
        return pourquoi;
    return {};
}

bool poserPiege(const QString& chemin, Piege piege, const QString& ailleurs, const QByteArray& octets)
{
    // The mkfifo and link cases fail when something already stands at `chemin`, so the caller
    // removes the real file first; a folder already there counts as made.
    const QByteArray nom = QFile::encodeName(chemin);
    const QString tube = QDir(ailleurs).filePath(QStringLiteral("tube"));
    const QString sien = QDir(ailleurs).filePath(QStringLiteral("notes.txt"));
    switch (piege) {
    case Piege::Fifo:
        return ::mkfifo(nom.constData(), 0666) == 0;
    case Piege::LienFifo:
        return ::mkfifo(QFile::encodeName(tube).constData(), 0666) == 0 && QFile::link(tube, chemin);
    case Piege::LienZero:
        return QFile::link(QStringLiteral("/dev/zero"), chemin);
    case Piege::LienFichier: {
        QFile f(sien);
        if (!f.open(QIODevice::WriteOnly) || f.write(octets) != octets.size())
            return false;
        // Closed so that the bytes are on the file before anyone reads it through the link.
        f.close();
        return QFile::link(sien, chemin);
    }
    case Piege::LienRien:
        // A symbolic link can be made to a name that does not exist; a program that creates
        // through it would make "rien" appear, which verifierAilleurs looks for.
        return QFile::link(QDir(ailleurs).filePath(QStringLiteral("rien")), chemin);
    case Piege::Dossier:
        return QDir().mkpath(chemin);
    }
    return false;
}

void verifierAilleurs(const QString& ailleurs, const QByteArray& octets)
{
    QFile sien(QDir(ailleurs).filePath(QStringLiteral("notes.txt")));
    if (sien.exists()) {
        QVERIFY(sien.open(QIODevice::ReadOnly));
        QCOMPARE(sien.readAll(), octets);
    }
    const QString tube = QDir(ailleurs).filePath(QStringLiteral("tube"));
    // identite() does not follow links, so a link put in place of the FIFO fails here even if it
    // leads to another FIFO.
    if (QFileInfo(tube).exists())
        QVERIFY(S_ISFIFO(identite(tube).second));
    QVERIFY(!QFileInfo::exists(QDir(ailleurs).filePath(QStringLiteral("rien"))));
}

QPair<quint64, quint32> identite(const QString& chemin)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(chemin).constData(), &st) != 0)
        return {0, 0};
    return {static_cast<quint64>(st.st_ino), static_cast<quint32>(st.st_mode)};
}

// Both functions look at the current user on each call: root gets 65534, and the child, once it
// has become that user, gets the same number from geteuid().
unsigned uidUtilisateur() { return ::geteuid() == 0 ? 65534 : ::geteuid(); }

unsigned gidUtilisateur() { return ::geteuid() == 0 ? 65534 : ::getegid(); }

std::optional<QString> commeUtilisateur(const std::function<QString()>& action, QString* pourquoi)
{
    const auto echec = [pourquoi](const QString& r) -> std::optional<QString> {
        if (pourquoi)
            *pourquoi = r;
        return std::nullopt;
    };
    int tube[2];
    // O_CLOEXEC keeps the pipe out of programs that `action` may start; one holding the writing
    // end would delay the end of file the parent waits for.
    if (::pipe2(tube, O_CLOEXEC) != 0)
        return echec(QStringLiteral("no pipe: ") + QString::fromLocal8Bit(std::strerror(errno)));
    // Text still in the stdio buffers would be copied into the child and could come out twice.
    std::fflush(nullptr);
    const pid_t enfant = ::fork();
    if (enfant < 0) {
        ::close(tube[0]);
        ::close(tube[1]);
        return echec(QStringLiteral("no child: ") + QString::fromLocal8Bit(std::strerror(errno)));
    }
    // The child leaves by _exit on every path below: a normal exit would run the exit handlers
    // inherited from the test process. Codes 3 and 4 mean the user could not be taken, 5 that the
    // pipe failed.
    if (enfant == 0) {
        ::close(tube[0]);
        // Root becomes the other user for good: groups, group, then user
        // (which drops every capability).
        if (::geteuid() == 0
            && (::setgroups(0, nullptr) != 0 || ::setgid(gidUtilisateur()) != 0 || ::setuid(uidUtilisateur()) != 0))
            ::_exit(3);
        if (::geteuid() == 0)
            ::_exit(4);
        const QByteArray sortie = action().toUtf8();
        // A pipe may take only part of a long text, so each pass sends what is left. The parent
        // reads meanwhile, which keeps the pipe from staying full.
        for (qsizetype fait = 0; fait < sortie.size();) {
            const ssize_t n = ::write(tube[1], sortie.constData() + fait, static_cast<size_t>(sortie.size() - fait));
            if (n <= 0)
                ::_exit(5);
            fait += n;
        }
        ::_exit(0);
    }
    ::close(tube[1]);
    // The parent's writing end had to be closed first, or read() would not report the end of the
    // answer.
    QByteArray lu;
    QElapsedTimer chrono;
    chrono.start();
    bool fini = false;
    while (!fini && chrono.elapsed() < 20000) {
        struct pollfd p {tube[0], POLLIN, 0};
        // Waiting in slices of 100 ms lets the loop check its 20 seconds even when the child sends
        // nothing.
        if (::poll(&p, 1, 100) <= 0)
            continue;
        char tampon[4096];
        const ssize_t n = ::read(tube[0], tampon, sizeof tampon);
        if (n > 0)
            lu.append(tampon, n);
        else if (n == 0 || errno != EINTR)
            fini = true;
    }
    ::close(tube[0]);
    // Killed before waitpid, which would otherwise block on a child that hangs.
    if (!fini)
        ::kill(enfant, SIGKILL);
    int etat = 0;
    while (::waitpid(enfant, &etat, 0) < 0 && errno == EINTR) {
    }
    // Tested before the signal, since the SIGKILL sent above would otherwise be reported as a
    // crash.
    if (!fini)
        return echec(QStringLiteral("the child did not answer within 20 seconds"));
    if (WIFSIGNALED(etat))
        return echec(QStringLiteral("the child ended by signal %1").arg(WTERMSIG(etat)));
    if (WEXITSTATUS(etat) == 3 || WEXITSTATUS(etat) == 4)
        return echec(QStringLiteral("the user %1 could not be taken").arg(uidUtilisateur()));
    if (WEXITSTATUS(etat) != 0)
        return echec(QStringLiteral("the child ended with %1").arg(WEXITSTATUS(etat)));
    // An empty text is still an answer, distinct from nullopt.
    return QString::fromUtf8(lu);
}

void preparerEtat(const Environnement& env, double facteur)
{
    tav::textes_anglais();
    tav::g.dossier_appli = env.programme();
    tav::g.dossier_commun = env.donnees();
    tav::g.facteur_ecran = facteur;
    tav::g.police_ecran = QStringLiteral("Times New Roman");
    tav::g.verrouillage = 1;
}

} // namespace tavtest
