// The message of a file that could not be read or written: first, in plain
// words, what did not happen, why and what to do; then, on lines of their
// own for the teacher, each file concerned and the system's reason.
//
//   Your results were not saved: the program folder cannot be written.
//   Ask your teacher.
//
//   /school/tavoro/flags/Annacm1.flg: Read-only file system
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
// shows now: its folder missing, on a read-only disk, not writable, full.
CauseFichier cause_echec(const QString& chemin, int erreur = 0);

struct EchecFichier {
    QString fichier;
    CauseFichier cause = CauseFichier::Autre;
    QString raison; // the system's words, or the program's, for the teacher
};

// `quoi` says what did not happen ("Your results were not saved"); the
// cause of the first failure explains it.
QString message_echec(const QString& quoi, Lecteur lecteur, const QList<EchecFichier>& echecs);
QString message_echec(const QString& quoi, Lecteur lecteur, const EchecFichier& echec);

} // namespace rt
