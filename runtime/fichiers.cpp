#include "runtime/fichiers.h"

#include "runtime/enregistrements.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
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

// Writes a whole file in place: the old content stays whole when the
// write fails (a full disk), and a file this write created goes again.
int ecrireEnPlace(const QString& chemin, const QByteArray& octets, bool verrou)
{
    const bool nouveau = !QFileInfo::exists(chemin);
    FichierEnregistrements f;
    if (!f.ouvrir(chemin, true))
        return numeroErreur(f.erreur());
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
    // A link stays a link: what it leads to is replaced.
    const QFileInfo fi(chemin);
    const QString cible = fi.isSymLink() ? fi.symLinkTarget() : chemin;
    // The permissions the file has, or those a new file gets.
    mode_t mode = 0;
    struct stat st {};
    if (::stat(QFile::encodeName(cible).constData(), &st) == 0) {
        mode = st.st_mode & 07777;
    } else {
        const mode_t masque = ::umask(0);
        ::umask(masque);
        mode = 0666 & ~masque;
    }
    // Not QSaveFile: it reports a write that the disk cut short (a full
    // disk, a size limit) as done, and commits the cut file.
    const int err = remplacerParRenommage(cible, octets, mode);
    if (err != 0 && raison)
        *raison = QString::fromLocal8Bit(std::strerror(err));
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
