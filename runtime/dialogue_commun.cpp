/*
 * Runs Qt's font and file dialogs and hands back the choice. Opening and saving share executer,
 * which starts from the FileName of the instance and writes it back only when a file is accepted,
 * so a cancelled dialog leaves the former name in place. filtresDialogue turns the piped filter
 * into the list Qt expects.
 */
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
    // exec blocks until the dialog closes; on cancel famille is left as it was.
    if (d.exec() != QDialog::Accepted)
        return false;
    famille = d.selectedFont().family();
    return true;
}

QStringList filtresDialogue(const QString& filtre)
{
    const QStringList p = filtre.split(QLatin1Char('|'));
    // Without a "|" the whole text is taken as one ready-made filter.
    if (p.size() < 2)
        return {filtre};
    QStringList filtres;
    // Goes by pairs: in "Text|*.txt|All" the last description has no pattern and is dropped.
    for (qsizetype i = 0; i + 1 < p.size(); i += 2) {
        QString motifs = p.at(i + 1).trimmed();
        // Qt separates patterns by spaces: "Tables|*.tav;*.txt" becomes "Tables (*.tav *.txt)".
        motifs.replace(QLatin1Char(';'), QLatin1Char(' '));
        const QString description = p.at(i).trimmed();
        // A description that already names its patterns is shown as it
        // stands: the dialog would name them a second time.
        const QString fin = QStringLiteral("(") + motifs + QStringLiteral(")");
        // A filter such as "*.*|*.*" is offered as "*.*" alone.
        if (description == motifs)
            filtres << description;
        else if (description.endsWith(fin))
            filtres << description.chopped(fin.size()).trimmed() + QLatin1Char(' ') + fin;
        else
            filtres << description + QLatin1Char(' ') + fin;
    }
    return filtres;
}

static bool executer(DialogueCommun& dc, QFileDialog::AcceptMode mode, const QString& dossier,
                     const QString& filtre, bool doitExister = true)
{
    QFileDialog d(QApplication::activeWindow());
    d.setObjectName(QStringLiteral("dialogue_fichier"));
    // The dialog accepts the name of an existing file without a question, so asking before an
    // overwrite falls to the caller.
    d.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
    d.setAcceptMode(mode);
    // doitExister counts only for opening; a save takes a new name in any case.
    d.setFileMode(mode == QFileDialog::AcceptOpen && doitExister ? QFileDialog::ExistingFile
                                                                 : QFileDialog::AnyFile);
    d.setDirectory(dossier);
    d.setNameFilters(filtresDialogue(filtre));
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
