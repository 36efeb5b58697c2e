/*
 * Turns a failed file operation, given as a path and an errno value, into a cause and then into
 * words. cause_echec goes by the errno where that is clear enough and otherwise looks at what
 * stands on the disk. Two wordings build on the causes: constat_echec and raison_echec state the
 * fact about one file, while message_echec composes the whole message, with advice that depends on
 * the reader. The disk is examined at the time of the call, so the answer is best asked for
 * straight after the failure.
 */
#include "runtime/echec_fichier.h"

#include "runtime/programme.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace rt {

namespace {

// Whether this user may do that to the path: its effective rights, those
// every open of the program is judged by.
bool permis(const QString& chemin, int mode)
{
    // The mode is a mask and all its rights must be granted. A path that does not exist gives
    // false too.
    return faccessat(AT_FDCWD, QFile::encodeName(chemin).constData(), mode, AT_EACCESS) == 0;
}

// The nearest folder of the path that exists, and whether the path's own
// folder is it.
QString dossierExistant(const QString& chemin, bool* leSien)
{
    // For "/a/b/c.txt" where only "/a" exists, d goes from "/a/b" to "/a" and leSien becomes
    // false. A path ending in "/" counts as the folder itself, not as its parent.
    QString d = QFileInfo(chemin).absolutePath();
    *leSien = true;
    while (!d.isEmpty() && !QFileInfo(d).isDir()) {
        const QString parent = QFileInfo(d).absolutePath();
        // The root is its own parent; without this test the loop could run forever.
        if (parent == d)
            break;
        d = parent;
        *leSien = false;
    }
    return d;
}

// The disk of that folder: read-only, full, or neither.
CauseFichier selonLeDisque(const QString& dossier)
{
    struct statvfs sv {};
    // When the disk cannot be questioned, the answer is Autre, which callers take as nothing
    // found.
    if (statvfs(QFile::encodeName(dossier).constData(), &sv) == 0) {
        // Tested before the free space, because a read-only disk may well have no free block
        // either and would pass for full.
        if (sv.f_flag & ST_RDONLY)
            return CauseFichier::LectureSeule;
        // f_bavail counts the blocks open to ordinary users, so a disk with only its reserved part
        // left is full here.
        if (sv.f_bavail == 0)
            return CauseFichier::Plein;
    }
    return CauseFichier::Autre;
}

// Finds a cause from the state of the disk alone, for errors that do not name one. The tests go
// from the outside in: the folder, what stands at the name, the disk, then the rights. Each relies
// on the ones before it having found nothing.
CauseFichier selonLaPlace(const QString& chemin)
{
    bool leSien = true;
    const QString dossier = dossierExistant(chemin, &leSien);
    if (!leSien)
        return CauseFichier::DossierAbsent;
    // What stands at the name (a link followed, as the writers that replace
    // the file follow it to see what it leads to).
    const QFileInfo place(chemin);
    if (place.isDir())
        return CauseFichier::DossierALaPlace;
    // A pipe or a device, for instance. A link that leads nowhere does not count as existing and
    // goes on as an absent file.
    if (place.exists() && !place.isFile())
        return CauseFichier::PasUnFichier;
    if (const CauseFichier disque = selonLeDisque(dossier); disque != CauseFichier::Autre)
        return disque;
    // Adding or replacing a name in a folder takes both the right to write and the right to pass
    // through it.
    const bool dossierModifiable = permis(dossier, W_OK | X_OK);
    // With a folder open to changes the file alone is to blame; otherwise the folder is named, as
    // it has to be opened first.
    if (place.exists() && !permis(chemin, R_OK | W_OK))
        return dossierModifiable ? CauseFichier::Protege : CauseFichier::Interdit;
    // A closed folder matters only when the file has yet to be created; a file already there and
    // open to this user leaves the cause at Autre.
    if (!dossierModifiable && !place.exists())
        return CauseFichier::Interdit;
    return CauseFichier::Autre;
}

// A refusal on a file that exists in a folder this user may change: the
// file itself is protected (its permissions), not the folder.
bool fichierProtege(const QString& chemin)
{
    const QFileInfo f(chemin);
    // False for a folder or an absent file, which cause_echec then reports as Interdit.
    return f.isFile() && permis(f.absolutePath(), W_OK | X_OK);
}

// The file lies in the program folder or below it.
bool dansLeProgramme(const QString& chemin)
{
    const QString programme = QDir(dossierProgramme()).absolutePath();
    const QString dossier = QFileInfo(chemin).absolutePath();
    // The "/" added before comparing keeps "/prog2" from passing for a folder inside "/prog".
    // Paths are compared as text, without following links.
    return !programme.isEmpty() && (dossier == programme || dossier.startsWith(programme + QLatin1Char('/')));
}

// The file lies in the program folder, and the program folder itself is
// gone: a share not connected.
bool programmeAbsent(const QString& chemin)
{
    return dansLeProgramme(chemin) && !QFileInfo(dossierProgramme()).isDir();
}

QString dansQuelDossier(const QString& chemin)
{
    return dansLeProgramme(chemin) ? QStringLiteral("the program folder") : QStringLiteral("its folder");
}

// The answer has no capital and no full stop, because message_echec sets it between a colon and a
// full stop.
QString pourquoi(const EchecFichier& e)
{
    switch (e.cause) {
    case CauseFichier::LectureSeule:
        return dansQuelDossier(e.fichier) + QStringLiteral(" cannot be written");
    case CauseFichier::Interdit:
        // A folder the program opens itself (the flags folder).
        if (e.fichier.endsWith(QLatin1Char('/')))
            return QStringLiteral("this computer may not open the folder");
        return QStringLiteral("this computer may not change ") + dansQuelDossier(e.fichier);
    case CauseFichier::Protege:
        return QStringLiteral("this computer may not change the file");
    case CauseFichier::Plein:
        return QStringLiteral("the disk is full");
    case CauseFichier::Occupe:
        return QStringLiteral("another computer is using the file");
    case CauseFichier::DossierAbsent:
        return programmeAbsent(e.fichier) ? QStringLiteral("the program folder cannot be found")
                                          : QStringLiteral("its folder cannot be found");
    case CauseFichier::FichierAbsent:
        return QStringLiteral("the file cannot be found");
    case CauseFichier::DossierALaPlace:
        return QStringLiteral("a folder stands where the file should be");
    case CauseFichier::PasUnFichier:
        return QStringLiteral("something that is not a file stands where the file should be");
    case CauseFichier::TropGrand:
        return QStringLiteral("the file is too large");
    case CauseFichier::Lien:
        return QStringLiteral("the program does not write through a link");
    case CauseFichier::Autre:
        break;
    }
    return QStringLiteral("the file could not be used");
}

// Gives one full sentence of advice, chosen by the reader first and the cause second.
QString queFaire(const EchecFichier& e, Lecteur lecteur)
{
    const CauseFichier cause = e.cause;
    // Comes before the test on the reader: waiting is something a pupil can do without the
    // teacher.
    if (cause == CauseFichier::Occupe)
        return QStringLiteral("Try again in a moment.");
    if (lecteur == Lecteur::Eleve)
        return QStringLiteral("Ask your teacher.");
    switch (cause) {
    case CauseFichier::LectureSeule:
    case CauseFichier::Interdit:
        // A folder of the program's own, which no other can replace.
        if (e.fichier.endsWith(QLatin1Char('/')))
            return QStringLiteral("Let the users of this computer open and write in the folder named below.");
        return QStringLiteral("Let the users of this computer write in the folder, or choose another one.");
    case CauseFichier::Protege:
        return QStringLiteral("Let the users of this computer write the file named below.");
    case CauseFichier::Plein:
        return QStringLiteral("Make room on the disk.");
    case CauseFichier::DossierAbsent:
        return QStringLiteral("Check that the folder (or the network share) is there.");
    case CauseFichier::FichierAbsent:
        return QStringLiteral("Check that the file is there.");
    case CauseFichier::DossierALaPlace:
        return QStringLiteral("Move or rename the folder named below.");
    case CauseFichier::PasUnFichier:
        return QStringLiteral("Remove what stands at the name below.");
    case CauseFichier::Lien:
        return QStringLiteral("Put the file or folder itself in place of the link.");
    // Takes the causes with no remedy of their own, such as TropGrand and Autre.
    default:
        return QStringLiteral("Check the file named below.");
    }
}

} // namespace

// Maps an errno value to a cause. An error that is not listed, 0 included, is settled by looking
// at the path in selonLaPlace.
CauseFichier cause_echec(const QString& chemin, int erreur)
{
    switch (erreur) {
    case EROFS:
        return CauseFichier::LectureSeule;
    case ENOSPC:
    // A used-up quota has the same remedy as a full disk; constat_echec tells them apart again
    // from the errno.
    case EDQUOT:
        return CauseFichier::Plein;
    case EACCES:
    case EPERM: {
        // A read-only disk answers so too, for some file systems.
        bool leSien = true;
        if (selonLeDisque(dossierExistant(chemin, &leSien)) == CauseFichier::LectureSeule)
            return CauseFichier::LectureSeule;
        // The system gives the same refusal for a protected file and a closed folder, so the
        // folder's rights decide between the two.
        return fichierProtege(chemin) ? CauseFichier::Protege : CauseFichier::Interdit;
    }
    case EBUSY:
    case ETXTBSY:
    // EAGAIN is what a lock asked for without waiting returns when another holds it.
    case EAGAIN:
        return CauseFichier::Occupe;
    case ENOTDIR:
        // ENOTDIR means that some part of the path is not a folder, so the file's folder cannot be
        // there.
        return CauseFichier::DossierAbsent;
    case EISDIR:
        return CauseFichier::DossierALaPlace;
    case EFBIG:
        return CauseFichier::TropGrand;
    case ELOOP:
        // A name the writers may not go through: a link.
        return CauseFichier::Lien;
    // Opening a file gives ENOENT both when the file is missing and when a folder on the way is,
    // so the path is walked to tell which.
    case ENOENT: {
        bool leSien = true;
        dossierExistant(chemin, &leSien);
        return leSien ? CauseFichier::FichierAbsent : CauseFichier::DossierAbsent;
    }
    default:
        break;
    }
    return selonLaPlace(chemin);
}

// States the fact about one path in more detail than the cause alone, going back to the errno
// where one cause covers several cases. A path ending in "/" means a folder and is worded first.
QString constat_echec(const QString& chemin, int erreur)
{
    // A folder the program opens itself (the flags folder).
    if (chemin.endsWith(QLatin1Char('/'))) {
        // The final "/" is dropped so that a file standing at the folder's name can be seen.
        const QFileInfo place(chemin.chopped(1));
        switch (erreur) {
        case ENOENT:
            return QStringLiteral("the folder is missing");
        case ENOTDIR:
            // For "/a/flags/", a file named "flags" gives the first wording; if "/a" is the file,
            // nothing exists at the full name and the second applies.
            return place.exists() && !place.isDir()
                       ? QStringLiteral("a file stands where the folder should be")
                       : QStringLiteral("a file stands where one of its folders should be");
        case EACCES:
        case EPERM:
            // On a read-only disk the refusal is not about rights, so it leaves this switch for
            // the general wording below.
            if (cause_echec(chemin, erreur) != CauseFichier::LectureSeule)
                return QStringLiteral("the users of this computer may not open the folder");
            break;
        default:
            break;
        }
    }
    switch (cause_echec(chemin, erreur)) {
    case CauseFichier::LectureSeule:
        return QStringLiteral("the disk is read-only");
    case CauseFichier::Interdit:
        return QStringLiteral("the users of this computer may not write in ") + dansQuelDossier(chemin);
    case CauseFichier::Protege:
        // Refused a change, or refused even a reading.
        return permis(chemin, R_OK) ? QStringLiteral("the file is read-only")
                                    : QStringLiteral("the users of this computer may not open the file");
    case CauseFichier::Plein:
        return erreur == EDQUOT ? QStringLiteral("the disk space allowed to this user is used up")
                                : QStringLiteral("the disk is full");
    case CauseFichier::Occupe:
        return erreur == ETXTBSY ? QStringLiteral("a program is running from the file")
                                 : QStringLiteral("the file is busy at another computer");
    case CauseFichier::DossierAbsent:
        // DossierAbsent comes from ENOTDIR as well as from a folder not found, and only the errno
        // tells which.
        if (erreur == ENOTDIR)
            return QStringLiteral("a file stands where one of its folders should be");
        return programmeAbsent(chemin) ? QStringLiteral("the program folder is missing")
                                       : QStringLiteral("its folder is missing");
    case CauseFichier::FichierAbsent:
        return QStringLiteral("the file is missing");
    case CauseFichier::DossierALaPlace:
        return QStringLiteral("a folder stands where the file should be");
    case CauseFichier::PasUnFichier:
        return QStringLiteral("something that is not a file stands where the file should be");
    case CauseFichier::TropGrand:
        return QStringLiteral("the file is too large");
    case CauseFichier::Lien:
        return QStringLiteral("a link stands where the file should be");
    case CauseFichier::Autre:
        break;
    }
    // Reached only for the cause Autre, so what was found on the disk wins: EIO on a path whose
    // folder is gone is reported as a missing folder.
    switch (erreur) {
    case EIO:
        return QStringLiteral("the disk could not read or write it");
    case ENAMETOOLONG:
        return QStringLiteral("its name is too long");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("this computer has too many files open");
    case ENOMEM:
        return QStringLiteral("this computer is short of memory");
    // A network share that went away under the program.
    case ETIMEDOUT:
    case EHOSTDOWN:
    case EHOSTUNREACH:
    case ENETDOWN:
    case ENETUNREACH:
    case ENETRESET:
    case ECONNABORTED:
    case ECONNRESET:
    case ECONNREFUSED:
    case ESTALE:
    case ENOLINK:
    case ECOMM:
        return QStringLiteral("the network share does not answer");
    default:
        break;
    }
    return QStringLiteral("the file could not be used");
}

// Adds the system's own words in brackets: ENOSPC gives "the disk is full" followed by the text of
// strerror.
QString raison_echec(const QString& chemin, int erreur)
{
    const QString mots = constat_echec(chemin, erreur);
    // With no errno strerror would speak of success, which would contradict the reason.
    if (erreur == 0)
        return mots;
    return mots + QStringLiteral(" (") + QString::fromLocal8Bit(std::strerror(erreur)) + QLatin1Char(')');
}

QString nombre_en_clair(qint64 n)
{
    // The messages are in English: its separators, whatever the system's.
    static const QLocale anglais(QLocale::English, QLocale::UnitedStates);
    // 1234567 becomes "1,234,567".
    return anglais.toString(n);
}

QString raison_trop_grand(const QString& sorte, qint64 longueur, qint64 maximum, const QString& detail)
{
    // The values go in through a single call of arg, so a "%2" inside sorte or detail is left as
    // it is. An empty detail also drops its comma.
    return QStringLiteral("the file is larger than %1 can be (%2 bytes; at most %3 bytes%4)")
        .arg(sorte, nombre_en_clair(longueur), nombre_en_clair(maximum),
             detail.isEmpty() ? QString() : QStringLiteral(", ") + detail);
}

namespace {
// The reader for the whole process: a pupil, except while a GesteDuMaitre is alive.
Lecteur s_lecteur = Lecteur::Eleve;
} // namespace

Lecteur lecteur_courant() { return s_lecteur; }

// The former reader is saved before it is replaced.
GesteDuMaitre::GesteDuMaitre() : m_avant(s_lecteur) { s_lecteur = Lecteur::Maitre; }

// Restores what was there rather than the pupil, so the end of a nested gesture leaves the outer
// one in force. This needs them to end in the reverse order of their start, as local objects do.
GesteDuMaitre::~GesteDuMaitre() { s_lecteur = m_avant; }

// Only the first failure gives the cause and the advice, so the one that matters most has to head
// the list; the others appear just as lines with their path and reason.
QString message_echec(const QString& quoi, Lecteur lecteur, const QList<EchecFichier>& echecs)
{
    // An empty list is read as a default EchecFichier, and the message then ends after the advice.
    const EchecFichier premier = echecs.isEmpty() ? EchecFichier{} : echecs.constFirst();
    QString t = quoi + QStringLiteral(": ") + pourquoi(premier) + QStringLiteral(". ") + queFaire(premier, lecteur);
    // Together with the line feed put before each path, this leaves a blank line above the list.
    if (!echecs.isEmpty())
        t += QLatin1Char('\n');
    for (const EchecFichier& e : echecs) {
        t += QLatin1Char('\n') + e.fichier;
        if (!e.raison.isEmpty())
            t += QStringLiteral(": ") + e.raison;
    }
    return t;
}

QString message_echec(const QString& quoi, Lecteur lecteur, const EchecFichier& echec)
{
    return message_echec(quoi, lecteur, QList<EchecFichier>{echec});
}

} // namespace rt
