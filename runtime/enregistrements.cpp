#include "runtime/enregistrements.h"

#include "runtime/attente.h"
#include "runtime/echec_fichier.h"
#include "runtime/nombres.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <csignal>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>
#include <functional>
#include <optional>
#include <vector>

namespace rt {

qint64 nombreEnregistrements(qint64 longueur, int longueurEnregistrement)
{
    if (longueur <= 0 || longueurEnregistrement <= 0)
        return 0;
    return arrondi(static_cast<double>(longueur) / longueurEnregistrement);
}

namespace {

QByteArray nomSysteme(const QString& chemin) { return QFile::encodeName(chemin); }

// Writes everything, going on after a short write (a full disk shows as
// ENOSPC on the next call).
bool ecrireToutA(int fd, const char* donnees, qint64 n, qint64 position)
{
    qint64 fait = 0;
    while (fait < n) {
        const ssize_t r = ::pwrite(fd, donnees + fait, static_cast<size_t>(n - fait), position + fait);
        if (r < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (r == 0) {
            errno = EIO;
            return false;
        }
        fait += r;
    }
    return true;
}

void pause(int millisecondes) { ::usleep(static_cast<useconds_t>(millisecondes) * 1000); }

// An open-file-description lock request of that type over a byte range.
struct flock demande(short type, qint64 debut, qint64 longueur)
{
    struct flock v {};
    v.l_type = type;
    v.l_whence = SEEK_SET;
    v.l_start = debut;
    v.l_len = longueur;
    v.l_pid = 0; // required by open-file-description locks
    return v;
}

short typeVerrou(Verrou mode) { return mode == Verrou::Exclusif ? F_WRLCK : F_RDLCK; }

void rienAFaire(int) {}

// The real-time signal that ends a lock wait at its deadline, with a
// handler that does nothing, installed without SA_RESTART so that the
// waiting fcntl returns EINTR. 0 when the signal is already someone
// else's.
int signalEcheance()
{
    static const int numero = [] {
        const int s = SIGRTMAX - 3;
        struct sigaction ancien {};
        if (::sigaction(s, nullptr, &ancien) != 0 || (ancien.sa_flags & SA_SIGINFO) != 0
            || ancien.sa_handler != SIG_DFL)
            return 0;
        struct sigaction action {};
        action.sa_handler = rienAFaire;
        sigemptyset(&action.sa_mask);
        action.sa_flags = 0;
        return ::sigaction(s, &action, nullptr) == 0 ? s : 0;
    }();
    return numero;
}

// Whether a blocking lock request on this file can be ended by a signal.
// On a Windows (SMB) share the client waits for the server's answer in a
// state only a kill ends: a station would hang as long as another holds
// the lock. There the lock is asked for again instead.
bool attenteInterruptible(int fd)
{
    struct statfs s {};
    if (::fstatfs(fd, &s) != 0)
        return false;
    constexpr unsigned long kCifs = 0xFF534D42UL, kSmb2 = 0xFE534D42UL, kSmb = 0x517BUL;
    const auto type = static_cast<unsigned long>(s.f_type) & 0xFFFFFFFFUL;
    return type != kCifs && type != kSmb2 && type != kSmb;
}

// A timer of this thread that sends it the deadline's signal after
// `millisecondes`, then every millisecond (a signal that came just before
// the wait began would not interrupt it), until destroyed.
class Echeance {
public:
    explicit Echeance(int millisecondes)
    {
        const int s = signalEcheance();
        if (s == 0)
            return;
        struct sigevent ev {};
        ev.sigev_notify = SIGEV_THREAD_ID;
        ev.sigev_signo = s;
        ev._sigev_un._tid = ::gettid();
        if (::timer_create(CLOCK_MONOTONIC, &ev, &m_minuteur) != 0)
            return;
        sigset_t seul;
        sigemptyset(&seul);
        sigaddset(&seul, s);
        ::pthread_sigmask(SIG_UNBLOCK, &seul, &m_masque);
        struct itimerspec quand {};
        quand.it_value.tv_sec = millisecondes / 1000;
        quand.it_value.tv_nsec = static_cast<long>(millisecondes % 1000) * 1000000L;
        quand.it_interval.tv_nsec = 1000000L;
        if (::timer_settime(m_minuteur, 0, &quand, nullptr) != 0) {
            ::timer_delete(m_minuteur);
            ::pthread_sigmask(SIG_SETMASK, &m_masque, nullptr);
            return;
        }
        m_armee = true;
    }
    ~Echeance()
    {
        if (!m_armee)
            return;
        // A signal sent before the deletion is taken by the handler on the
        // way back from it, while the signal is still unblocked: nothing
        // is left pending to interrupt a later call.
        ::timer_delete(m_minuteur);
        ::pthread_sigmask(SIG_SETMASK, &m_masque, nullptr);
    }
    Echeance(const Echeance&) = delete;
    Echeance& operator=(const Echeance&) = delete;

    bool armee() const { return m_armee; }

private:
    timer_t m_minuteur{};
    sigset_t m_masque{};
    bool m_armee = false;
};

} // namespace

namespace {
std::function<void(const QString&)>& observateurOuvertures()
{
    static std::function<void(const QString&)> o;
    return o;
}

void annoncerOuverture(const QString& chemin)
{
    if (observateurOuvertures())
        observateurOuvertures()(chemin);
}
} // namespace

void setObservateurOuvertures(std::function<void(const QString& chemin)> observateur)
{
    observateurOuvertures() = std::move(observateur);
}

DossierOuvert::~DossierOuvert() { fermer(); }

bool DossierOuvert::ouvrir(const QString& chemin)
{
    fermer();
    QString nom = chemin;
    while (nom.size() > 1 && nom.endsWith(QLatin1Char('/')))
        nom.chop(1);
    m_chemin = nom + QLatin1Char('/');
    m_erreur = 0;
    // O_NOFOLLOW on a link makes O_DIRECTORY fail: a link is never taken
    // for the folder, whatever it leads to. Named without its final "/",
    // which would make the system follow a link there.
    m_fd = ::open(nomSysteme(nom).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (m_fd < 0) {
        m_erreur = errno;
        return false;
    }
    return true;
}

void DossierOuvert::fermer()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

// Its path ends with "/": the reason is told of a folder.
QString DossierOuvert::raison() const { return raison_echec(m_chemin, m_erreur); }

QStringList DossierOuvert::noms() const
{
    QStringList r;
    if (m_fd < 0)
        return r;
    // A description of its own: reading it moves no position of m_fd.
    const int d = ::openat(m_fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (d < 0)
        return r;
    DIR* dir = ::fdopendir(d);
    if (!dir) {
        ::close(d);
        return r;
    }
    while (const dirent* e = ::readdir(dir)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0)
            continue;
        r << QFile::decodeName(e->d_name);
    }
    ::closedir(dir);
    return r;
}

bool DossierOuvert::fichierRegulier(const QString& nom) const
{
    struct stat st {};
    return m_fd >= 0 && ::fstatat(m_fd, nomSysteme(nom).constData(), &st, AT_SYMLINK_NOFOLLOW) == 0
        && S_ISREG(st.st_mode);
}

FichierEnregistrements::FichierEnregistrements(int fd, const QString& chemin) : m_fd(fd), m_chemin(chemin) {}

FichierEnregistrements::~FichierEnregistrements() { fermer(); }

FichierEnregistrements::FichierEnregistrements(FichierEnregistrements&& autre) noexcept
    : m_fd(autre.m_fd), m_dossier(autre.m_dossier), m_nom(std::move(autre.m_nom)),
      m_chemin(std::move(autre.m_chemin)), m_erreur(autre.m_erreur), m_cree(autre.m_cree)
{
    autre.m_fd = -1;
    autre.m_dossier = -1;
}

FichierEnregistrements& FichierEnregistrements::operator=(FichierEnregistrements&& autre) noexcept
{
    if (this != &autre) {
        fermer();
        m_fd = autre.m_fd;
        m_dossier = autre.m_dossier;
        m_nom = std::move(autre.m_nom);
        m_chemin = std::move(autre.m_chemin);
        m_erreur = autre.m_erreur;
        m_cree = autre.m_cree;
        autre.m_fd = -1;
        autre.m_dossier = -1;
    }
    return *this;
}

bool FichierEnregistrements::echec(int err)
{
    m_erreur = err;
    return false;
}

QString FichierEnregistrements::raison() const { return raison_echec(m_chemin, m_erreur); }

bool FichierEnregistrements::ouvrir(const QString& chemin, bool creer, bool ecriture)
{
    fermer();
    m_chemin = chemin;
    m_nom.clear();
    annoncerOuverture(m_chemin);
    return ouvrirA(AT_FDCWD, nomSysteme(chemin), creer, ecriture);
}

bool FichierEnregistrements::ouvrir(const DossierOuvert& dossier, const QString& nom, bool creer, bool ecriture)
{
    fermer();
    m_chemin = dossier.chemin() + nom;
    m_nom = nomSysteme(nom);
    annoncerOuverture(m_chemin);
    if (!dossier.ouvert())
        return echec(EBADF);
    if (!ouvrirA(dossier.fd(), m_nom, creer, ecriture))
        return false;
    m_dossier = ::fcntl(dossier.fd(), F_DUPFD_CLOEXEC, 0);
    if (m_dossier < 0) {
        const int e = errno;
        fermer();
        return echec(e);
    }
    return true;
}

bool FichierEnregistrements::ouvrirA(int dossier, const QByteArray& nom, bool creer, bool ecriture)
{
    m_erreur = 0;
    m_cree = false;
    // A FIFO of that name must not block the station: O_NONBLOCK on the
    // open only, then refused below as not a regular file.
    const int drapeaux = (ecriture ? O_RDWR | O_NOFOLLOW : O_RDONLY) | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    int fd = ::openat(dossier, nom.constData(), drapeaux);
    // A missing file is made as a new file of its own: O_EXCL never follows
    // a link, not even one to nothing, whose target elsewhere would be
    // created. Another station may make it in between: it is opened then.
    if (fd < 0 && errno == ENOENT && creer) {
        fd = ::openat(dossier, nom.constData(), drapeaux | O_CREAT | O_EXCL, 0666);
        if (fd >= 0)
            m_cree = true;
        else if (errno == EEXIST)
            fd = ::openat(dossier, nom.constData(), drapeaux);
    }
    if (fd < 0)
        return echec(errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int e = errno;
        ::close(fd);
        return echec(e);
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return echec(S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
    }
    const int fl = ::fcntl(fd, F_GETFL);
    if (fl >= 0)
        ::fcntl(fd, F_SETFL, fl & ~O_NONBLOCK);
    m_fd = fd;
    return true;
}

int FichierEnregistrements::dossierDuNom() const { return m_dossier >= 0 ? m_dossier : AT_FDCWD; }

QByteArray FichierEnregistrements::nomDansDossier() const
{
    return m_dossier >= 0 ? m_nom : nomSysteme(m_chemin);
}

void FichierEnregistrements::fermer()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (m_dossier >= 0) {
        ::close(m_dossier);
        m_dossier = -1;
    }
}

int FichierEnregistrements::detacher()
{
    const int fd = m_fd;
    m_fd = -1;
    return fd;
}

bool FichierEnregistrements::longueur(qint64& octets)
{
    octets = 0;
    struct stat st {};
    if (::fstat(m_fd, &st) != 0)
        return echec(errno);
    octets = st.st_size;
    return true;
}

bool FichierEnregistrements::lireEntier(qint64 maximum, QByteArray& octets)
{
    octets.clear();
    qint64 n = 0;
    if (!longueur(n))
        return false;
    if (n > maximum)
        return echec(EFBIG);
    // To the end, which may have moved since the length was taken: one
    // byte past the maximum tells a file grown too long.
    QByteArray b(n + 1, Qt::Uninitialized);
    qint64 fait = 0;
    for (;;) {
        if (fait == b.size()) {
            if (b.size() > maximum)
                return echec(EFBIG);
            b.resize(qMin<qint64>(b.size() * 2, maximum + 1));
        }
        const ssize_t r = ::pread(m_fd, b.data() + fait, static_cast<size_t>(b.size() - fait), fait);
        if (r < 0) {
            if (errno == EINTR)
                continue;
            return echec(errno);
        }
        if (r == 0)
            break;
        fait += r;
    }
    b.truncate(fait);
    octets = b;
    return true;
}

bool FichierEnregistrements::compter(int longueurEnregistrement, qint64& nombre)
{
    nombre = 0;
    qint64 n = 0;
    if (!longueur(n))
        return false;
    nombre = nombreEnregistrements(n, longueurEnregistrement);
    return true;
}

bool FichierEnregistrements::lirePlage(qint64 debut, qint64 n, QByteArray& octets)
{
    octets = QByteArray(n, '\0');
    qint64 fait = 0;
    while (fait < n) {
        const ssize_t r = ::pread(m_fd, octets.data() + fait, static_cast<size_t>(n - fait), debut + fait);
        if (r < 0) {
            if (errno == EINTR)
                continue;
            return echec(errno);
        }
        if (r == 0)
            break; // the end: the rest stays zero
        fait += r;
    }
    return true;
}

bool FichierEnregistrements::lire(qint64 numero, int longueurEnregistrement, QByteArray& octets)
{
    return lirePlage((numero - 1) * longueurEnregistrement, longueurEnregistrement, octets);
}

bool FichierEnregistrements::ecrire(qint64 numero, const QByteArray& enregistrement)
{
    if (!ecrireToutA(m_fd, enregistrement.constData(), enregistrement.size(), (numero - 1) * enregistrement.size()))
        return echec(errno);
    return true;
}

bool FichierEnregistrements::retablir(qint64 debut, const QByteArray& ancien, qint64 longueurAncienne, int err)
{
    // Putting back bytes inside the old length needs no new space.
    if (!ancien.isEmpty())
        ecrireToutA(m_fd, ancien.constData(), ancien.size(), debut);
    while (::ftruncate(m_fd, longueurAncienne) != 0 && errno == EINTR) {
    }
    ::fdatasync(m_fd);
    return echec(err);
}

bool FichierEnregistrements::ecrireEntier(qint64 numero, const QByteArray& enregistrement)
{
    qint64 avant = 0;
    if (!longueur(avant))
        return false;
    const qint64 debut = (numero - 1) * enregistrement.size();
    // What the record covers of the old file (a fragment at its end, or the
    // record it replaces), to be put back if the write fails.
    QByteArray recouvert;
    if (avant > debut && !lirePlage(debut, qMin<qint64>(avant - debut, enregistrement.size()), recouvert))
        return false;
    if (ecrireToutA(m_fd, enregistrement.constData(), enregistrement.size(), debut) && ::fdatasync(m_fd) == 0)
        return true;
    return retablir(debut, recouvert, avant, errno);
}

bool FichierEnregistrements::remplacerEnPlace(const QByteArray& contenu)
{
    const qint64 n = contenu.size();
    qint64 avant = 0;
    if (!longueur(avant))
        return false;
    // What the new bytes cover, and the rest past their end while it is
    // small: never the whole of an old file of any length.
    const bool resteGarde = avant - n <= kResteGarde;
    QByteArray ancien;
    if (!lirePlage(0, resteGarde ? avant : qMin(avant, n), ancien))
        return false;
    // The new bytes are on the disk before anything of the old is cut.
    if (!ecrireToutA(m_fd, contenu.constData(), n, 0) || ::fdatasync(m_fd) != 0) {
        const int e = errno;
        return retablir(0, ancien.left(n), avant, e);
    }
    if (avant <= n)
        return true;
    int err = 0;
    while (::ftruncate(m_fd, n) != 0) {
        if (errno != EINTR) {
            err = errno;
            break;
        }
    }
    // Not cut: the old rest is still there behind the new bytes.
    if (err != 0)
        return retablir(0, ancien.left(n), avant, err);
    if (::fdatasync(m_fd) == 0)
        return true;
    err = errno;
    return resteGarde ? retablir(0, ancien, avant, err) : echec(err);
}

namespace {
std::function<void(const QString&, Verrou)>& observateurVerrous()
{
    static std::function<void(const QString&, Verrou)> o;
    return o;
}
} // namespace

void setObservateurVerrous(std::function<void(const QString& chemin, Verrou mode)> observateur)
{
    observateurVerrous() = std::move(observateur);
}

void FichierEnregistrements::annoncer(Verrou mode) const
{
    if (observateurVerrous())
        observateurVerrous()(m_chemin, mode);
}

Verrouillage FichierEnregistrements::verrouiller(Verrou mode, qint64 debut, qint64 longueur)
{
    annoncer(mode);
    return essayer(mode, debut, longueur);
}

Verrouillage FichierEnregistrements::essayer(Verrou mode, qint64 debut, qint64 longueur)
{
    struct flock v = demande(typeVerrou(mode), debut, longueur);
    for (;;) {
        if (::fcntl(m_fd, F_OFD_SETLK, &v) == 0)
            return Verrouillage::Obtenu;
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EACCES) {
            m_erreur = errno;
            return Verrouillage::Refuse;
        }
        echec(errno);
        return Verrouillage::Erreur;
    }
}

Verrouillage FichierEnregistrements::verrouillerAttente(Verrou mode, qint64 debut, qint64 longueur, int attenteMs)
{
    annoncer(mode);
    const Verrouillage r = essayer(mode, debut, longueur);
    if (r != Verrouillage::Refuse || attenteMs <= 0)
        return r;
    // Held by another station: the wait goes on in a thread of its own
    // while the windows stay painted.
    Verrouillage obtenu = Verrouillage::Refuse;
    attendreSansFiger([&] {
        obtenu = attendreVerrou(mode, debut, longueur, attenteMs);
        return obtenu == Verrouillage::Obtenu;
    });
    return obtenu;
}

Verrouillage FichierEnregistrements::attendreVerrou(Verrou mode, qint64 debut, qint64 longueur, int attenteMs)
{
    QElapsedTimer chrono;
    chrono.start();

    // A blocking request: the kernel hands the lock over the moment its
    // holder lets it go, to the stations already waiting, instead of to
    // whoever happens to ask again first after a pause. The deadline's
    // signal interrupts the wait.
    std::optional<Echeance> echeance;
    if (attenteInterruptible(m_fd))
        echeance.emplace(attenteMs);
    if (echeance && echeance->armee()) {
        struct flock v = demande(typeVerrou(mode), debut, longueur);
        for (;;) {
            if (::fcntl(m_fd, F_OFD_SETLKW, &v) == 0)
                return Verrouillage::Obtenu;
            if (errno != EINTR) {
                echec(errno);
                return Verrouillage::Erreur;
            }
            // The deadline, or some other signal: ask again until the
            // deadline has passed.
            if (chrono.elapsed() >= attenteMs) {
                m_erreur = EAGAIN;
                return Verrouillage::Refuse;
            }
        }
    }

    // No deadline signal to be had: asking again every millisecond never
    // leaves a free lock waiting long.
    for (;;) {
        const qint64 reste = attenteMs - chrono.elapsed();
        if (reste <= 0)
            return Verrouillage::Refuse;
        pause(1);
        const Verrouillage encore = essayer(mode, debut, longueur);
        if (encore != Verrouillage::Refuse)
            return encore;
    }
}

bool FichierEnregistrements::deverrouiller(qint64 debut, qint64 longueur)
{
    struct flock v = demande(F_UNLCK, debut, longueur);
    if (::fcntl(m_fd, F_OFD_SETLK, &v) != 0)
        return echec(errno);
    return true;
}

bool FichierEnregistrements::toujoursLa()
{
    m_erreur = 0;
    struct stat ouvert {};
    struct stat nomme {};
    if (::fstat(m_fd, &ouvert) != 0)
        return echec(errno);
    // In an opened folder the name itself is looked at, a link not
    // followed: the file was opened so.
    if (::fstatat(dossierDuNom(), nomDansDossier().constData(), &nomme, m_dossier >= 0 ? AT_SYMLINK_NOFOLLOW : 0)
        != 0)
        return echec(errno);
    return ouvert.st_nlink > 0 && ouvert.st_dev == nomme.st_dev && ouvert.st_ino == nomme.st_ino;
}

bool FichierEnregistrements::supprimerNom()
{
    if (!toujoursLa()) {
        m_erreur = 0;
        return false;
    }
    if (::unlinkat(dossierDuNom(), nomDansDossier().constData(), 0) != 0)
        return echec(errno);
    return true;
}

bool FichierEnregistrements::remplacerContenu(const QByteArray& contenu)
{
    m_erreur = 0;
    struct stat ancien {};
    if (::fstat(m_fd, &ancien) != 0)
        return echec(errno);
    // mkstemp makes the file 0600: the other stations' users could not
    // open the group file any more.
    const int err = remplacerParRenommage(m_chemin, contenu, ancien.st_mode & 07777);
    return err == 0 || echec(err);
}

namespace {

std::function<void(const QString&)>& observateurRemplacements()
{
    static std::function<void(const QString&)> o;
    return o;
}

// The six characters mkostemp puts in place of "XXXXXX".
constexpr qsizetype kLongueurUnique = 6;

bool caractereUnique(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The file whose temporary `entree` is ("." + its name + "." + six letters
// or digits), or nothing when `entree` is no temporary of a replacement.
QByteArray fichierDuTemporaire(const QByteArray& entree)
{
    const qsizetype n = entree.size();
    if (n < 3 + kLongueurUnique || entree.at(0) != '.' || entree.at(n - kLongueurUnique - 1) != '.')
        return {};
    for (qsizetype i = n - kLongueurUnique; i < n; ++i)
        if (!caractereUnique(entree.at(i)))
            return {};
    return entree.mid(1, n - kLongueurUnique - 2);
}

bool memeFichier(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Removes the temporary `entree` of the folder `d` when no station is
// writing it any more. Its writer holds a write lock on it from just after
// making it to its rename: a lock refused is a station at work. The name is
// looked at, opened, checked and removed through the folder's descriptor,
// never through a link; anything else than a regular file stays.
bool supprimerSiAbandonne(int d, const char* entree)
{
    struct stat nomme {};
    if (::fstatat(d, entree, &nomme, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(nomme.st_mode))
        return false;
    const int fd = ::openat(d, entree, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool supprime = false;
    struct stat ouvert {};
    struct flock v = demande(F_RDLCK, 0, 0);
    if (::fstat(fd, &ouvert) == 0 && S_ISREG(ouvert.st_mode) && memeFichier(ouvert, nomme)
        && ::fcntl(fd, F_OFD_SETLK, &v) == 0) {
        // Locked: its writer is gone, or has not locked it yet and will
        // find it has no name any more. The name must still be this file,
        // and not what a rename has put there meanwhile.
        struct stat encore {};
        if (::fstatat(d, entree, &encore, AT_SYMLINK_NOFOLLOW) == 0 && memeFichier(encore, ouvert))
            supprime = ::unlinkat(d, entree, 0) == 0;
    }
    ::close(fd);
    return supprime;
}

// Takes the write lock of a temporary just made, without waiting, and
// checks it still has its name: another station's sweep may have removed
// it between its making and the lock. False when it must be made again.
bool temporaireTenu(int t, const char* nom)
{
    struct flock v = demande(F_WRLCK, 0, 0);
    while (::fcntl(t, F_OFD_SETLK, &v) != 0) {
        if (errno == EINTR)
            continue;
        // Held by a sweep, which is removing it.
        if (errno == EAGAIN || errno == EACCES)
            return false;
        // A file system without locks: no sweep can lock it either.
        break;
    }
    struct stat ouvert {};
    struct stat nomme {};
    return ::fstat(t, &ouvert) == 0 && ouvert.st_nlink > 0
        && ::fstatat(AT_FDCWD, nom, &nomme, AT_SYMLINK_NOFOLLOW) == 0 && memeFichier(ouvert, nomme);
}

} // namespace

int supprimerTemporairesAbandonnes(const QString& dossier, const QString& nom)
{
    const int d = ::open(nomSysteme(dossier).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (d < 0)
        return 0;
    // A description of its own for the listing, so that the removals go
    // through d alone.
    const int l = ::openat(d, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* liste = l >= 0 ? ::fdopendir(l) : nullptr;
    if (!liste) {
        if (l >= 0)
            ::close(l);
        ::close(d);
        return 0;
    }
    const QByteArray fichier = nomSysteme(nom);
    std::vector<QByteArray> candidats;
    while (const dirent* e = ::readdir(liste)) {
        const QByteArray entree(e->d_name);
        const QByteArray de = fichierDuTemporaire(entree);
        // A hidden file's temporary is only taken for that very file.
        if (de.isEmpty() || (fichier.isEmpty() ? de.startsWith('.') : de != fichier))
            continue;
        candidats.push_back(entree);
    }
    ::closedir(liste);
    int supprimes = 0;
    for (const QByteArray& entree : candidats)
        supprimes += supprimerSiAbandonne(d, entree.constData()) ? 1 : 0;
    ::close(d);
    return supprimes;
}

void setObservateurRemplacements(std::function<void(const QString& temporaire)> observateur)
{
    observateurRemplacements() = std::move(observateur);
}

int remplacerParRenommage(const QString& chemin, const QByteArray& contenu, unsigned mode)
{
    const QFileInfo info(chemin);
    const QString dossier = info.absolutePath();
    // What a station killed before its rename left of this file (a copy of
    // it, every pupil's results in a group's) goes first.
    supprimerTemporairesAbandonnes(dossier, info.fileName());
    // Hidden, unique to this call, and no match for "*.tav": a deletion
    // interrupted at any point never adds a file or records to a group.
    QByteArray modele = nomSysteme(dossier + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
    std::vector<char> nomTemporaire;
    int t = -1;
    // Locked from now to its rename, so that no other station's sweep takes
    // it for one left behind; made again when a sweep came first.
    for (int essai = 0; t < 0; ++essai) {
        nomTemporaire.assign(modele.constData(), modele.constData() + modele.size() + 1);
        t = ::mkostemp(nomTemporaire.data(), O_CLOEXEC);
        if (t < 0)
            return errno;
        if (temporaireTenu(t, nomTemporaire.data()))
            break;
        ::close(t);
        t = -1;
        if (essai == 9)
            return EAGAIN;
    }

    // Removed while still locked: once closed, the name may already be
    // another writer's temporary.
    auto abandon = [&](int err) {
        ::unlink(nomTemporaire.data());
        ::close(t);
        return err;
    };

    if (::fchmod(t, static_cast<mode_t>(mode)) != 0)
        return abandon(errno);
    if (!ecrireToutA(t, contenu.constData(), contenu.size(), 0))
        return abandon(errno);
    if (::fsync(t) != 0)
        return abandon(errno);
    struct stat ecrit {};
    if (::fstat(t, &ecrit) != 0)
        return abandon(errno);
    if (ecrit.st_size != contenu.size())
        return abandon(EIO);
    if (observateurRemplacements())
        observateurRemplacements()(QFile::decodeName(nomTemporaire.data()));
    // rename replaces the name in one step: the file never goes missing,
    // so no station can recreate it empty in between.
    if (::rename(nomTemporaire.data(), nomSysteme(chemin).constData()) != 0)
        return abandon(errno);
    ::close(t);

    // The new name must survive a power cut too. Some file systems cannot
    // sync a folder; the replacement itself is done by then.
    const int d = ::open(nomSysteme(dossier).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (d >= 0) {
        ::fsync(d);
        ::close(d);
    }
    return 0;
}

Verrouillage ouvrirVerrouille(FichierEnregistrements& f, const QString& chemin, bool creer, Verrou mode,
                              int attenteMs)
{
    QElapsedTimer chrono;
    chrono.start();
    for (;;) {
        // A shared lock only needs reading: a station allowed to read the
        // folder but not to write it still lists the pupils.
        if (!f.ouvrir(chemin, creer, mode == Verrou::Exclusif))
            return Verrouillage::Erreur;
        const int reste = static_cast<int>(qMax<qint64>(0, attenteMs - chrono.elapsed()));
        const Verrouillage r = f.verrouillerAttente(mode, 0, 0, reste);
        if (r != Verrouillage::Obtenu)
            return r;
        if (f.toujoursLa())
            return Verrouillage::Obtenu;
        // Deleted or replaced while we waited: what we hold is no longer
        // the file. Another station's replacement is followed at once.
        if (f.erreur() != 0 && f.erreur() != ENOENT)
            return Verrouillage::Erreur;
        f.fermer();
        if (chrono.elapsed() >= attenteMs)
            return Verrouillage::Refuse;
    }
}

} // namespace rt
