#include "runtime/fichiers.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace rt {

Lecture lireTout(const QString& chemin, QByteArray& octets)
{
    octets.clear();
    QFileInfo fi(chemin);
    if (!fi.exists())
        return Lecture::Absent;
    QFile f(chemin);
    if (!fi.isFile() || !f.open(QIODevice::ReadOnly))
        return Lecture::Erreur;
    octets = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return Lecture::Erreur;
    return Lecture::Ok;
}

bool ecrireTout(const QString& chemin, const QByteArray& octets)
{
    QFile f(chemin);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    if (f.write(octets) != octets.size())
        return false;
    return f.flush() && f.error() == QFileDevice::NoError;
}

bool creerSiAbsent(const QString& chemin)
{
    if (QFileInfo::exists(chemin))
        return true;
    QFile f(chemin);
    // Append mode never truncates, should another station create it first.
    return f.open(QIODevice::WriteOnly | QIODevice::Append);
}

namespace {
int numeroErreur(int e)
{
    switch (e) {
    case ENOENT:
    case ENOTDIR:
        return 76;
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return 61;
    case EAGAIN:
    case EBUSY:
        return 70;
    default:
        return 75;
    }
}
} // namespace

int ecrireSousVerrou(const QString& chemin, const QByteArray& octets)
{
    const QByteArray nom = QFile::encodeName(chemin);
    const int fd = ::open(nom.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return numeroErreur(errno);
    struct flock verrou {};
    verrou.l_type = F_WRLCK;
    verrou.l_whence = SEEK_SET;
    verrou.l_start = 0;
    verrou.l_len = 0; // the whole file
    int erreur = 0;
    if (::fcntl(fd, F_OFD_SETLK, &verrou) != 0) {
        erreur = (errno == EAGAIN || errno == EACCES) ? 70 : numeroErreur(errno);
        ::close(fd);
        return erreur;
    }
    if (::ftruncate(fd, 0) != 0) {
        erreur = numeroErreur(errno);
    } else {
        qsizetype ecrit = 0;
        while (ecrit < octets.size()) {
            const ssize_t n = ::write(fd, octets.constData() + ecrit, static_cast<size_t>(octets.size() - ecrit));
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                erreur = numeroErreur(errno);
                break;
            }
            ecrit += n;
        }
    }
    verrou.l_type = F_UNLCK;
    ::fcntl(fd, F_OFD_SETLK, &verrou);
    if (::close(fd) != 0 && erreur == 0)
        erreur = numeroErreur(errno);
    return erreur;
}

bool remplacerFichier(const QString& chemin, const QByteArray& octets, QString* raison)
{
    QSaveFile f(chemin);
    const bool ok = f.open(QIODevice::WriteOnly) && f.write(octets) == octets.size() && f.commit();
    if (!ok && raison)
        *raison = f.errorString();
    return ok;
}

bool vider(const QString& chemin) { return ecrireTout(chemin, QByteArray()); }

bool supprimerFichier(const QString& chemin)
{
    const QFileInfo fi(chemin);
    if (!fi.isFile() && !fi.isSymLink())
        return false;
    return ::unlink(QFile::encodeName(chemin).constData()) == 0;
}

} // namespace rt
