/*
 * Keeps one lock file for the process; once it is held, further calls return true without locking
 * again.
 */
#include "runtime/instance.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

namespace rt {

bool instanceUnique()
{
    static QLockFile* verrou = nullptr;
    if (verrou)
        return true;
    QString dossier = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dossier.isEmpty())
        dossier = QDir::tempPath();
    auto* v = new QLockFile(dossier + QStringLiteral("/Tavoro32.lock"));
    // Zero turns off expiry by age, so a long-running copy keeps its lock.
    v->setStaleLockTime(0);
    if (!v->tryLock(0)) {
        delete v;
        return false;
    }
    verrou = v;
    return true;
}

} // namespace rt
