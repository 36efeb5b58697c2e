// The message of a file that could not be read or written: first, in plain
// words, what did not happen, why and what to do; then, on lines of their
// own for whoever repairs it, each file concerned and what is wrong with
// it, in plain words too, the system's own words kept after them.
//
//   Your results were not saved: the program folder cannot be written.
//   Ask your teacher.
//
//   /school/tavoro/flags/Annacm1.flg: the disk is read-only (Read-only file system)
//
// This is the one place that turns a system error number, or a failure the
// program finds itself (a file too large, a link), into those words: every
// failure box of both programs goes through it.
#pragma once

#include <QList>
#include <QString>

namespace rt {

// Why, as the user can understand it.
enum class CauseFichier {
    LectureSeule,  // the folder is on a disk that cannot be written
    Interdit,      // the system does not let this user change the folder
    Protege,       // the file itself may not be written (its folder may)
    Plein,         // no room left on the disk
    Occupe,        // another workstation holds the file
    DossierAbsent, // the folder is missing (a share not connected)
    FichierAbsent, // the file is missing
    DossierALaPlace, // a folder stands where the file should be
    PasUnFichier,  // something else than a file or a folder stands there (a FIFO, a device)
    TropGrand,     // the file is larger than its kind can be
    Lien,          // a link stands where the program never goes through one
    Autre,
};

// Who reads the message: a pupil is sent to the teacher, the teacher is
// told what to change.
enum class Lecteur { Eleve, Maitre };

// Who acts now: the pupil, unless a teacher's gesture runs. A message shown
// deep inside a step both share (saving the results, taking a pupil's busy
// flag) then speaks to the one in front of the screen.
Lecteur lecteur_courant();

// The teacher acts for as long as it lives (from the teacher's password to
// the end of the gesture it opened).
class GesteDuMaitre {
public:
    GesteDuMaitre();
    ~GesteDuMaitre();
    GesteDuMaitre(const GesteDuMaitre&) = delete;
    GesteDuMaitre& operator=(const GesteDuMaitre&) = delete;

private:
    Lecteur m_avant;
};

// The cause of a failure on `chemin` from the system's error number
// (errno), or, when that is 0 or says nothing precise, from what the place
// shows now: its folder missing, on a read-only disk, not writable, full,
// a folder or something else than a file in the file's place.
CauseFichier cause_echec(const QString& chemin, int erreur = 0);

// What is wrong with the file, in plain words for whoever repairs it ("the
// file is read-only", "a folder stands where the file should be"), from
// the error number as cause_echec() reads it.
QString constat_echec(const QString& chemin, int erreur = 0);

// The reason told on the file's line: constat_echec(), then the system's
// words for the error number in brackets: "the file is read-only
// (Permission denied)". Without an error number, the plain words alone.
QString raison_echec(const QString& chemin, int erreur);

// The reason of a file refused as larger than its kind can be, its figures
// after it: "the file is larger than a group can be (3,014,656 bytes; at
// most 3,014,564 bytes, 32,767 pupils of 92 bytes)". `sorte` names the
// kind ("a group"); `detail`, when given, what the most holds.
QString raison_trop_grand(const QString& sorte, qint64 longueur, qint64 maximum, const QString& detail = {});

// A number as the messages write it, with the program's thousands
// separators: 3014564 -> "3,014,564".
QString nombre_en_clair(qint64 n);

struct EchecFichier {
    QString fichier;
    CauseFichier cause = CauseFichier::Autre;
    // What is wrong with it, in plain words, the system's words in
    // brackets after them (raison_echec), for whoever repairs it.
    QString raison;
};

// `quoi` says what did not happen ("Your results were not saved"); the
// cause of the first failure explains it.
QString message_echec(const QString& quoi, Lecteur lecteur, const QList<EchecFichier>& echecs);
QString message_echec(const QString& quoi, Lecteur lecteur, const EchecFichier& echec);

} // namespace rt
