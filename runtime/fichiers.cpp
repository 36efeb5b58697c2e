#include "runtime/fichiers.h"

#include "runtime/echec_fichier.h"
#include "runtime/enregistrements.h"

#include <QFile>
#include <QFileInfo>
#include <QPixmap>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rt {

namespace {

// Opens for reading by the one rule; Absent when nothing is there.
Lecture ouvrirEnLecture(FichierEnregistrements& f, const QString& chemin)
{
    if (f.ouvrir(chemin, false, false))
        return Lecture::Ok;
    return f.erreur() == ENOENT || f.erreur() == ENOTDIR ? Lecture::Absent : Lecture::Erreur;
}

} // namespace

Lecture lireTout(const QString& chemin, QByteArray& octets, qint64 maximum, qint64* taille)
{
    octets.clear();
    if (taille)
        *taille = 0;
    FichierEnregistrements f;
    const Lecture l = ouvrirEnLecture(f, chemin);
    if (l != Lecture::Ok)
        return l;
    if (taille && !f.longueur(*taille))
        return Lecture::Erreur;
    return f.lireEntier(maximum, octets) ? Lecture::Ok : Lecture::Erreur;
}

bool lisible(const QString& chemin, qint64 maximum)
{
    FichierEnregistrements f;
    qint64 n = 0;
    return ouvrirEnLecture(f, chemin) == Lecture::Ok && f.longueur(n) && n <= maximum;
}

bool lireImage(const QString& chemin, QPixmap& image)
{
    QByteArray octets;
    QPixmap p;
    if (lireTout(chemin, octets, kTailleImageMax) != Lecture::Ok || !p.loadFromData(octets))
        return false;
    image = p;
    return true;
}

bool creerSiAbsent(const QString& chemin)
{
    // O_EXCL never follows a link, not even one to nothing: an existing
    // name of any kind is kept as it is, and only a new regular file is
    // made. Nothing is truncated, should another station create it first.
    const int fd = ::open(QFile::encodeName(chemin).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd >= 0) {
        ::close(fd);
        return true;
    }
    return errno == EEXIST;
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

// Writes a whole file in place: the old content stays whole when the
// write fails (a full disk), and a file this write created goes again.
int ecrireEnPlace(const QString& chemin, const QByteArray& octets, bool verrou)
{
    FichierEnregistrements f;
    if (!f.ouvrir(chemin, true))
        return numeroErreur(f.erreur());
    // Told by the open itself: a file another station made just before is
    // not this write's to remove.
    const bool nouveau = f.cree();
    // The whole file locked, also what a longer content adds past its end.
    if (verrou) {
        switch (f.verrouiller(Verrou::Exclusif, 0, 0)) {
        case Verrouillage::Obtenu:
            break;
        case Verrouillage::Refuse:
            return 70;
        case Verrouillage::Erreur:
            return numeroErreur(f.erreur());
        }
    }
    if (f.remplacerEnPlace(octets))
        return 0;
    const int erreur = numeroErreur(f.erreur());
    if (nouveau)
        f.supprimerNom();
    return erreur;
}

} // namespace

bool ecrireTout(const QString& chemin, const QByteArray& octets) { return ecrireEnPlace(chemin, octets, false) == 0; }

int ecrireSousVerrou(const QString& chemin, const QByteArray& octets) { return ecrireEnPlace(chemin, octets, true); }

bool remplacerFichier(const QString& chemin, const QByteArray& octets, QString* raison)
{
    const QByteArray nom = QFile::encodeName(chemin);
    // What the name leads to must be a regular file, or nothing: a FIFO,
    // a device or a folder put in its place is not the program's file.
    struct stat cible {};
    if (::stat(nom.constData(), &cible) == 0 && !S_ISREG(cible.st_mode)) {
        // A folder is named as one: the teacher looks for a folder.
        if (raison)
            *raison = raison_echec(chemin, S_ISDIR(cible.st_mode) ? EISDIR : 0);
        return false;
    }
    // The permissions of the file the name itself is, or those a new file
    // gets (also in place of a link: its target's are not copied).
    mode_t mode = 0;
    struct stat st {};
    if (::lstat(nom.constData(), &st) == 0 && S_ISREG(st.st_mode)) {
        mode = st.st_mode & 07777;
        // Renaming over the file needs only the folder: a file its
        // permissions keep this user from writing (made read-only by the
        // teacher) would be replaced all the same. The kernel is asked
        // what it answers the record writers, an open for writing: the
        // mode bits, an access list, the immutable flag, a read-only disk,
        // and root, who may write any file, alike.
        const int fd = ::open(nom.constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) {
            const int e = errno;
            if (raison)
                *raison = raison_echec(chemin, e);
            return false;
        }
        ::close(fd);
    } else {
        const mode_t masque = ::umask(0);
        ::umask(masque);
        mode = 0666 & ~masque;
    }
    // Renamed over the name: a link there is replaced, never followed.
    // Not QSaveFile: it reports a write that the disk cut short (a full
    // disk, a size limit) as done, and commits the cut file.
    const int err = remplacerParRenommage(chemin, octets, mode);
    if (err != 0 && raison)
        *raison = raison_echec(chemin, err);
    return err == 0;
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
