#include "runtime/dialogue_commun.h"

#include <QApplication>
#include <QFileDialog>
#include <QFontDialog>

namespace rt {

DialogueCommun::DialogueCommun(QObject* parent, const QString& nom) : QObject(parent)
{
    setObjectName(nom);
}

bool DialogueCommun::choisirPolice(QString& famille)
{
    QFontDialog d(QApplication::activeWindow());
    d.setObjectName(QStringLiteral("dialogue_police"));
    d.setOption(QFontDialog::DontUseNativeDialog, true);
    if (!famille.isEmpty())
        d.setCurrentFont(QFont(famille));
    if (d.exec() != QDialog::Accepted)
        return false;
    famille = d.selectedFont().family();
    return true;
}

static QString filtreQt(const QString& filtre)
{
    const QStringList p = filtre.split(QLatin1Char('|'));
    if (p.size() < 2)
        return filtre;
    QString motifs = p.at(1);
    motifs.replace(QLatin1Char(';'), QLatin1Char(' '));
    return p.at(0) + QStringLiteral(" (") + motifs + QStringLiteral(")");
}

static bool executer(DialogueCommun& dc, QFileDialog::AcceptMode mode, const QString& dossier,
                     const QString& filtre, bool doitExister = true)
{
    QFileDialog d(QApplication::activeWindow());
    d.setObjectName(QStringLiteral("dialogue_fichier"));
    d.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
    d.setAcceptMode(mode);
    d.setFileMode(mode == QFileDialog::AcceptOpen && doitExister ? QFileDialog::ExistingFile
                                                                 : QFileDialog::AnyFile);
    d.setDirectory(dossier);
    d.setNameFilter(filtreQt(filtre));
    if (!dc.FileName.isEmpty())
        d.selectFile(dc.FileName);
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return false;
    dc.FileName = d.selectedFiles().constFirst();
    return true;
}

bool DialogueCommun::ouvrir(const QString& dossier, const QString& filtre, bool doitExister)
{
    return executer(*this, QFileDialog::AcceptOpen, dossier, filtre, doitExister);
}

bool DialogueCommun::enregistrer(const QString& dossier, const QString& filtre)
{
    return executer(*this, QFileDialog::AcceptSave, dossier, filtre);
}

} // namespace rt
