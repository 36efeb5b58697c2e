#include "runtime/echec_fichier.h"

#include "runtime/programme.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/statvfs.h>
#include <unistd.h>

namespace rt {

namespace {

// The nearest folder of the path that exists, and whether the path's own
// folder is it.
QString dossierExistant(const QString& chemin, bool* leSien)
{
    QString d = QFileInfo(chemin).absolutePath();
    *leSien = true;
    while (!d.isEmpty() && !QFileInfo(d).isDir()) {
        const QString parent = QFileInfo(d).absolutePath();
        if (parent == d)
            break;
        d = parent;
        *leSien = false;
    }
    return d;
}

CauseFichier selonLaPlace(const QString& chemin)
{
    bool leSien = true;
    const QString dossier = dossierExistant(chemin, &leSien);
    if (!leSien)
        return CauseFichier::DossierAbsent;
    const QByteArray d = QFile::encodeName(dossier);
    struct statvfs sv {};
    if (statvfs(d.constData(), &sv) == 0) {
        if (sv.f_flag & ST_RDONLY)
            return CauseFichier::LectureSeule;
        if (sv.f_bavail == 0)
            return CauseFichier::Plein;
    }
    const QFileInfo f(chemin);
    const bool dossierModifiable = access(d.constData(), W_OK | X_OK) == 0;
    if (f.exists() && !f.isDir() && access(QFile::encodeName(chemin).constData(), R_OK | W_OK) != 0)
        return dossierModifiable ? CauseFichier::Protege : CauseFichier::Interdit;
    if (!dossierModifiable && !f.exists())
        return CauseFichier::Interdit;
    return CauseFichier::Autre;
}

// A refusal on a file that exists in a folder this user may change: the
// file itself is protected (its permissions), not the folder.
bool fichierProtege(const QString& chemin)
{
    const QFileInfo f(chemin);
    return f.isFile() && access(QFile::encodeName(f.absolutePath()).constData(), W_OK | X_OK) == 0;
}

// The file lies in the program folder or below it.
bool dansLeProgramme(const QString& chemin)
{
    const QString programme = QDir(dossierProgramme()).absolutePath();
    const QString dossier = QFileInfo(chemin).absolutePath();
    return !programme.isEmpty() && (dossier == programme || dossier.startsWith(programme + QLatin1Char('/')));
}

QString dansQuelDossier(const QString& chemin)
{
    return dansLeProgramme(chemin) ? QStringLiteral("the program folder") : QStringLiteral("its folder");
}

QString pourquoi(const EchecFichier& e)
{
    switch (e.cause) {
    case CauseFichier::LectureSeule:
        return dansQuelDossier(e.fichier) + QStringLiteral(" cannot be written");
    case CauseFichier::Interdit:
        return QStringLiteral("this computer may not change ") + dansQuelDossier(e.fichier);
    case CauseFichier::Protege:
        return QStringLiteral("this computer may not change the file");
    case CauseFichier::Plein:
        return QStringLiteral("the disk is full");
    case CauseFichier::Occupe:
        return QStringLiteral("another computer is using the file");
    case CauseFichier::DossierAbsent:
        // The program folder itself gone: a share not connected.
        return dansLeProgramme(e.fichier) && !QFileInfo(dossierProgramme()).isDir()
                   ? QStringLiteral("the program folder cannot be found")
                   : QStringLiteral("its folder cannot be found");
    case CauseFichier::FichierAbsent:
        return QStringLiteral("the file cannot be found");
    case CauseFichier::Autre:
        break;
    }
    return QStringLiteral("the file could not be used");
}

QString queFaire(CauseFichier cause, Lecteur lecteur)
{
    if (cause == CauseFichier::Occupe)
        return QStringLiteral("Try again in a moment.");
    if (lecteur == Lecteur::Eleve)
        return QStringLiteral("Ask your teacher.");
    switch (cause) {
    case CauseFichier::LectureSeule:
    case CauseFichier::Interdit:
        return QStringLiteral("Let the users of this computer write in the folder, or choose another one.");
    case CauseFichier::Protege:
        return QStringLiteral("Let the users of this computer write the file named below.");
    case CauseFichier::Plein:
        return QStringLiteral("Make room on the disk.");
    case CauseFichier::DossierAbsent:
        return QStringLiteral("Check that the folder (or the network share) is there.");
    case CauseFichier::FichierAbsent:
        return QStringLiteral("Check that the file is there.");
    default:
        return QStringLiteral("Check the file named below.");
    }
}

} // namespace

CauseFichier cause_echec(const QString& chemin, int erreur)
{
    switch (erreur) {
    case EROFS:
        return CauseFichier::LectureSeule;
    case ENOSPC:
    case EDQUOT:
        return CauseFichier::Plein;
    case EACCES:
    case EPERM:
        // A read-only disk answers so too, for some file systems.
        if (selonLaPlace(chemin) == CauseFichier::LectureSeule)
            return CauseFichier::LectureSeule;
        return fichierProtege(chemin) ? CauseFichier::Protege : CauseFichier::Interdit;
    case EBUSY:
    case ETXTBSY:
    case EAGAIN:
        return CauseFichier::Occupe;
    case ENOTDIR:
        return CauseFichier::DossierAbsent;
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

namespace {
Lecteur s_lecteur = Lecteur::Eleve;
} // namespace

Lecteur lecteur_courant() { return s_lecteur; }

GesteDuMaitre::GesteDuMaitre() : m_avant(s_lecteur) { s_lecteur = Lecteur::Maitre; }

GesteDuMaitre::~GesteDuMaitre() { s_lecteur = m_avant; }

QString message_echec(const QString& quoi, Lecteur lecteur, const QList<EchecFichier>& echecs)
{
    const EchecFichier premier = echecs.isEmpty() ? EchecFichier{} : echecs.constFirst();
    QString t = quoi + QStringLiteral(": ") + pourquoi(premier) + QStringLiteral(". ")
                + queFaire(premier.cause, lecteur);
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
