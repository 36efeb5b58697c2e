#include "app/fichiers_du_programme.h"

#include "app/boites.h"
#include "app/etat.h"
#include "app/parametres.h"
#include "fichiers_livres.h"
#include "runtime/dialogue_commun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace tav {

namespace {

// What the programs write, wherever it is: group and progression files,
// busy flags, the group results' export, and the data files of the
// teacher's utilities (quizzes, odd-one-out themes, function-word lists,
// similar-words series, group instructions) and of the flash exercise. A
// name of several dots ("J. Smithcm1.flg", "cm1.2024.tav") is judged by
// its last one.
const QStringList kExtensions = {QStringLiteral("tav"), QStringLiteral("pro"), QStringLiteral("flg"),
                                 QStringLiteral("xls"), QStringLiteral("qcm"), QStringLiteral("itr"),
                                 QStringLiteral("da1"), QStringLiteral("da2"), QStringLiteral("da3"),
                                 QStringLiteral("lim"), QStringLiteral("cns"), QStringLiteral("fsh")};

// The settings files.
const QStringList kNoms = {QStringLiteral("passe.dat"),  QStringLiteral("pw.dat"),     QStringLiteral("consigne.dat"),
                           QStringLiteral("traduc.dat"), QStringLiteral("defaut.dat"), QStringLiteral("screen.dat")};

// Folders of the program folder whose every file is the program's: the
// busy flags, and the pictures a school puts in place of the toolbar's and
// the memory game's.
const QStringList kDossiers = {QStringLiteral("flags"), QStringLiteral("icones_barre"), QStringLiteral("ico_memo")};

// What the build put in the program folder (the help, its pictures, the
// shipped texts, the programs), as paths inside it.
const QStringList& livres()
{
    static const QStringList l = [] {
        QStringList r;
        for (const char* f : kFichiersLivres)
            r << QString::fromUtf8(f);
        return r;
    }();
    return l;
}

// The folders of the shipped files ("aide" for the help's pictures).
bool dossierLivre(const QString& dossier)
{
    for (const QString& f : livres())
        if (f.section(QLatin1Char('/'), 0, 0).compare(dossier, Qt::CaseInsensitive) == 0 && f.contains(QLatin1Char('/')))
            return true;
    return false;
}

// The path inside the folder, "" when the path is not in it; both compared
// as given and with their links resolved.
QString dans(const QString& chemin, const QString& dossier)
{
    if (dossier.isEmpty())
        return QString();
    const QFileInfo fi(chemin);
    const QString parent = fi.absolutePath();
    const QString reel = QFileInfo(parent).canonicalFilePath();
    const QList<QPair<QString, QString>> formes = {
        {QDir::cleanPath(parent), QDir::cleanPath(QFileInfo(dossier).absoluteFilePath())},
        {reel, QFileInfo(dossier).canonicalFilePath()},
    };
    for (const auto& [p, d] : formes) {
        if (p.isEmpty() || d.isEmpty())
            continue;
        if (p.compare(d, Qt::CaseInsensitive) == 0)
            return fi.fileName();
        if (p.startsWith(d + QLatin1Char('/'), Qt::CaseInsensitive))
            return p.mid(d.size() + 1) + QLatin1Char('/') + fi.fileName();
    }
    return QString();
}

bool nom_du_programme(const QString& chemin)
{
    const QFileInfo fi(chemin);
    if (kNoms.contains(fi.fileName(), Qt::CaseInsensitive) || kExtensions.contains(fi.suffix(), Qt::CaseInsensitive))
        return true;
    // The program folder, and the user's data folder where the help may
    // stand too.
    for (const QString& dossier : {g.dossier_appli, dossier_langue()}) {
        const QString interne = dans(chemin, dossier);
        if (interne.isEmpty())
            continue;
        if (livres().contains(interne, Qt::CaseInsensitive))
            return true;
        if (interne.contains(QLatin1Char('/'))) {
            const QString premier = interne.section(QLatin1Char('/'), 0, 0);
            if (kDossiers.contains(premier, Qt::CaseInsensitive) || dossierLivre(premier))
                return true;
        }
    }
    return false;
}

} // namespace

bool fichier_du_programme(const QString& chemin)
{
    if (nom_du_programme(chemin))
        return true;
    const QFileInfo fi(chemin);
    if (!fi.exists())
        return false;
    // A link to a group file writes the group file.
    if (fi.isSymLink() && nom_du_programme(fi.canonicalFilePath()))
        return true;
    struct stat st {};
    if (::stat(QFile::encodeName(chemin).constData(), &st) != 0)
        return false;
    // A second name of a file writes every name of it: one of them may be
    // a group file.
    return S_ISREG(st.st_mode) && st.st_nlink > 1;
}

bool choisir_fichier_a_ecrire(rt::DialogueCommun* dialogue, const QString& dossier, const QString& filtre)
{
    for (;;) {
        if (!dialogue->enregistrer(dossier, filtre))
            return false;
        if (!fichier_du_programme(dialogue->FileName))
            return true;
        message(QStringLiteral("This file belongs to the program and cannot be replaced. Choose another name."),
                ImageMessage::Danger);
    }
}

} // namespace tav
