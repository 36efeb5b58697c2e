// Whole-file reads and writes that report what happened instead of
// throwing or passing a failure off as success.
#pragma once

#include <QByteArray>
#include <QString>

class QPixmap;

namespace rt {

enum class Lecture { Ok, Absent, Erreur };

// The largest file a reader takes in whole, unless it says otherwise: the
// settings, lists and data files of the program folder hold a few
// kilobytes, and each reader is made to go through a megabyte in well
// under a second.
constexpr qint64 kTailleLueMax = 1024 * 1024;
// A picture of the program folder (the toolbar's, the memory game's).
constexpr qint64 kTailleImageMax = 16 * 1024 * 1024;

// Reads a whole file of the program folder or one a user chose, opened by
// the one rule of FichierEnregistrements::ouvrir: a regular file (or a
// link to one) of at most `maximum` bytes. A FIFO, device, socket or
// folder, or a link to one, is an Erreur at once, never waited on: the
// reader's "not available". Absent when there is no such file (or the
// name is a link to nothing). *taille, when given, receives the length of
// a regular file, also of one refused as too long.
[[nodiscard]] Lecture lireTout(const QString& chemin, QByteArray& octets, qint64 maximum = kTailleLueMax,
                               qint64* taille = nullptr);

// Whether lireTout would read the file.
bool lisible(const QString& chemin, qint64 maximum = kTailleLueMax);

// A picture file read as lireTout reads (at most kTailleImageMax bytes);
// false, the picture left as it was, when it cannot be read or decoded.
bool lireImage(const QString& chemin, QPixmap& image);

// Replaces the file's content in place (creating it when missing). A
// failed write (a full disk) leaves the old content whole, and removes the
// file again when this write created it. A name that is a link, or not a
// regular file, is refused: nothing is written through it.
[[nodiscard]] bool ecrireTout(const QString& chemin, const QByteArray& octets);

// Creates the file empty when there is nothing of that name; an existing
// file is kept, and a link is never followed to create its target.
[[nodiscard]] bool creerSiAbsent(const QString& chemin);

// The file exists and is empty afterwards (as ecrireTout writes).
[[nodiscard]] bool vider(const QString& chemin);

// Writes a whole file under a whole-file lock, so that no other station
// reads or writes it meanwhile: open without truncating, lock, then write
// in place as ecrireTout does. 0 when written, else the error number the program
// reports (53 not found, 61 disk full, 70 permission denied or locked,
// 75 path/file access error, 76 path not found).
[[nodiscard]] int ecrireSousVerrou(const QString& chemin, const QByteArray& octets);

// Replaces the whole file at once: the bytes go to a temporary of a unique
// name in the same folder, synced, then renamed over the file, so a reader
// (another station) sees the old content or the new, and a failed write
// (disk full, read-only folder) leaves the old content as it was. The name
// itself is replaced: a link there becomes the new regular file, and what
// it led to is never opened nor written. A name that leads to something
// else than a regular file (a FIFO, a device, a folder) is refused, and so
// is a file this user may not write (made read-only): renaming over it
// would need only the folder, but the file is kept as it is, as an open
// for writing would keep it. False and the reason in *raison when it
// could not be done.
[[nodiscard]] bool remplacerFichier(const QString& chemin, const QByteArray& octets, QString* raison = nullptr);

// Deletes a file (never a folder). False when there was no such file or it
// could not be deleted; nothing else is touched.
[[nodiscard]] bool supprimerFichier(const QString& chemin);

// File attributes "normal" and "hidden" have no meaning here: they succeed
// and change nothing (the file names are shared and must stay as they are).
inline bool attributNormal(const QString&) { return true; }
inline bool attributCache(const QString&) { return true; }

} // namespace rt
