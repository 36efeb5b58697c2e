#include "app/fichiers_du_programme.h"

#include "app/boites.h"
#include "runtime/dialogue_commun.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace tav {

namespace {

// Group and progression files, busy flags, and the data files of the
// teacher's utilities (quizzes, odd-one-out themes, function-word lists,
// similar-words series, group instructions).
const QStringList kExtensions = {QStringLiteral("tav"), QStringLiteral("pro"), QStringLiteral("flg"),
                                 QStringLiteral("qcm"), QStringLiteral("itr"), QStringLiteral("da1"),
                                 QStringLiteral("da2"), QStringLiteral("da3"), QStringLiteral("lim"),
                                 QStringLiteral("cns")};

// The settings files and the two programs.
const QStringList kNoms = {QStringLiteral("passe.dat"),  QStringLiteral("pw.dat"),      QStringLiteral("consigne.dat"),
                           QStringLiteral("traduc.dat"), QStringLiteral("defaut.dat"),  QStringLiteral("screen.dat"),
                           QStringLiteral("Tavoro32"),   QStringLiteral("Kalmeno"),     QStringLiteral("Tavoro32.exe"),
                           QStringLiteral("Kalmeno.exe")};

bool nom_du_programme(const QString& chemin)
{
    const QFileInfo fi(chemin);
    return kNoms.contains(fi.fileName(), Qt::CaseInsensitive)
        || kExtensions.contains(fi.suffix(), Qt::CaseInsensitive);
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
