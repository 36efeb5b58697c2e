#include "runtime/fichiers.h"

#include <QFile>
#include <QFileInfo>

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

bool vider(const QString& chemin) { return ecrireTout(chemin, QByteArray()); }

} // namespace rt
