// Whole-file reads and writes that report what happened instead of
// throwing or passing a failure off as success.
#pragma once

#include <QByteArray>
#include <QString>

namespace rt {

enum class Lecture { Ok, Absent, Erreur };

Lecture lireTout(const QString& chemin, QByteArray& octets);

// Replaces the file's content in place (creating it when missing). A
// failed write (a full disk) leaves the old content whole, and removes the
// file again when this write created it.
bool ecrireTout(const QString& chemin, const QByteArray& octets);

// Creates the file empty when it is missing; an existing file is kept.
bool creerSiAbsent(const QString& chemin);

// The file exists and is empty afterwards.
bool vider(const QString& chemin);

// Writes a whole file under a whole-file lock, so that no other station
// reads or writes it meanwhile: open without truncating, lock, then write
// in place as ecrireTout does. 0 when written, else the error number the program
// reports (53 not found, 61 disk full, 70 permission denied or locked,
// 75 path/file access error, 76 path not found).
int ecrireSousVerrou(const QString& chemin, const QByteArray& octets);

// Replaces the whole file at once: the bytes go to a temporary of a unique
// name in the same folder, synced, then renamed over the file, so a reader
// (another station) sees the old content or the new, and a failed write
// (disk full, read-only folder) leaves the old content as it was. False
// and the reason in *raison when it could not be done.
bool remplacerFichier(const QString& chemin, const QByteArray& octets, QString* raison = nullptr);

// Deletes a file (never a folder). False when there was no such file or it
// could not be deleted; nothing else is touched.
bool supprimerFichier(const QString& chemin);

// File attributes "normal" and "hidden" have no meaning here: they succeed
// and change nothing (the file names are shared and must stay as they are).
inline bool attributNormal(const QString&) { return true; }
inline bool attributCache(const QString&) { return true; }

} // namespace rt
