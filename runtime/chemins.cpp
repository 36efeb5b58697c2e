/*
 * Finds the name under which a file really stands in a folder, and tells plain file names from
 * paths.
 */
#include "runtime/chemins.h"

#include <QDir>
#include <QFileInfo>

namespace rt {

QString resoudre(const QString& dossier, const QString& nom)
{
    const QString exact = dossier + nom;
    // An empty name gives the folder itself.
    if (QFileInfo::exists(exact) || nom.isEmpty())
        return exact;
    const QString minus = nom.toLower();
    QString trouve;
    int n = 0;
    const QStringList entrees =
        QDir(dossier).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QString& e : entrees) {
        if (e.toLower() == minus) {
            trouve = e;
            ++n;
        }
    }
    // With "A.txt" and "a.TXT" both there, "a.txt" matches twice: the choice would be arbitrary,
    // so the name stays as given.
    return n == 1 ? dossier + trouve : exact;
}

bool nomSimple(const QString& nom)
{
    return !nom.isEmpty() && nom != QLatin1String(".") && nom != QLatin1String("..")
        && !nom.contains(QLatin1Char('/')) && !nom.contains(QLatin1Char('\\'))
        && !nom.contains(QChar(0));
}

bool nomSimpleAvecExtension(const QString& nom, const QString& extension)
{
    // The size test refuses ".tav" alone, while "a.TAV" passes.
    return nomSimple(nom) && nom.size() > extension.size() && nom.endsWith(extension, Qt::CaseInsensitive);
}

} // namespace rt
