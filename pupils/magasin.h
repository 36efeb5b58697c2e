// The pupils' files on disk, shared by every workstation of the program
// folder: group files of 92-byte pupil records, progression files of
// 36-byte records and the busy flags. This layer uses QtCore only and shows
// nothing: every call returns a status that the forms turn into a message.
//
// Several stations work on one folder at once. Every operation on a group
// file runs under a whole-file lock (shared for reading, exclusive for
// writing); no lock is ever held across a dialog.
#pragma once

#include "app/etat.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>

namespace rt {
class FichierEnregistrements;
}

namespace tav::magasin {

enum class Statut {
    Ok,
    Occupe, // the file stayed locked by another station for too long
    Erreur, // the file cannot be opened, read or written
};

struct [[nodiscard]] Resultat {
    Statut statut = Statut::Ok;
    QString fichier; // the file concerned
    QString raison;  // what went wrong, for the message
    int erreur = 0;  // the system's error number (errno) when it refused
    // The file was missing and could not be made: the message says it could
    // not be created, not that it could not be read.
    bool creation = false;
    bool ok() const { return statut == Statut::Ok; }
};

// ---- Formats ----

constexpr int kLongueurFiche = 92;
constexpr int kLongueurProgression = 36;

// The largest files the formats allow, past which a reader refuses a file
// at once (Statut::Erreur, erreur EFBIG, the file left as it is) instead
// of reading gigabytes that anyone who can write the folder may put there.
// Record numbers and the pupil count are 16-bit: a group holds at most
// 32767 pupils, and the progression chart numbers at most 32767 records.
constexpr qint64 kElevesMax = 32767;
constexpr qint64 kTailleGroupeMax = kElevesMax * kLongueurFiche;              // 3,014,564 bytes
constexpr qint64 kProgressionsMax = 32767;
constexpr qint64 kTailleProgressionMax = kProgressionsMax * kLongueurProgression; // 1,179,612 bytes
// A busy flag: two records of 20 bytes.
constexpr qint64 kTailleDrapeauMax = 40;

// A text as a fixed field: Windows-1252, cut to the width, blank-padded.
QByteArray champFixe(const QString& texte, int largeur);
// A pupil name as the program holds it: exactly 20 characters (cut, or
// padded with blanks).
QString nom20(const QString& nom);

// A name as it comes in, typed or imported, of a pupil or a group: every
// control character (a TAB, a line end...) made a blank, so that no name
// splits a line or a field of the files and printouts that show it.
QString sansControles(const QString& nom);
// A typed or imported pupil name as the program holds it: sansControles,
// then nom20.
QString nomSaisi(const QString& nom);

QByteArray encoderFiche(const FicheEleve& fiche);
FicheEleve decoderFiche(const QByteArray& octets); // zero-padded when short

struct FicheProgression {
    QString nom;            // the 20-character pupil name
    qint32 efficacite = 0;  // 0..300 (clamped by the encoder)
    QString groupe;         // the group file name, cut or padded to 12
};
QByteArray encoderProgression(const FicheProgression& p);
FicheProgression decoderProgression(const QByteArray& octets);

// ---- Values no result can hold ----
//
// A record that another program or a failing disk damaged can hold any
// bytes. A value that no result of the program can make is shown blank by
// every window that shows records and left out of the group means: never a
// number that looks true ("16843009% correct"). The record itself stays as
// it is on disk, and the export copies it as it is: a blank there would
// read as an exercise not done, where the number shows the teacher (or
// whoever mends the file) what the record holds.

// The highest efficiency a record holds (the progression records are
// clamped to it).
constexpr qint32 kEfficaciteMax = 300;
// Words per hour; above the windows' cap it is shown as the cap.
inline bool vitesseVraie(qint32 v) { return v >= 0; }
// Percent of right answers.
inline bool comprehensionVraie(qint32 c) { return c >= 0 && c <= 100; }
inline bool efficaciteVraie(qint32 e) { return e >= 0 && e <= kEfficaciteMax; }
// A record's efficiency, worked out from its speed and comprehension: true
// only when they are too.
inline bool efficaciteVraie(const FicheEleve& f)
{
    return efficaciteVraie(f.efficacite) && vitesseVraie(f.vitesse) && comprehensionVraie(f.comprehension);
}
// A mark is out of 10. Below 0 it can be: the flash-words exercise takes a
// point for every two wrong tries, and such a mark counts as 0.
inline bool noteVraie(qint16 n) { return n <= 10; }
// How many times an exercise was done.
inline bool nombreVrai(qint16 n) { return n >= 0; }
// The number as a window shows it: "" when it cannot be true.
inline QString nombreAffiche(qint64 n, bool vrai) { return vrai ? QString::number(n) : QString(); }

// Number of records of a file length: the nearest whole number, a half
// going to the even neighbour.
qint64 nombreEnregistrements(qint64 longueur, int longueurEnregistrement);

// A group file name the store accepts: a plain name (no folder part), at
// least 5 characters, ending in ".tav" in any case. Anything else could
// reach outside the program folder or has no group name.
bool nomFichierGroupeValide(const QString& fichier);

// A group name typed by the teacher for a new group: its file name is a
// valid group file name, and it holds no ".", none of the characters the
// stations' file systems refuse ("/", "\", ":", "*", "?", """, "<", ">",
// "|", control characters) and only characters of Windows-1252.
bool nomGroupeSaisiValide(const QString& nom);

// The records of a group without their results: every number set to 0,
// the records without a pupil left out, the order kept.
QList<FicheEleve> sansResultats(const QList<FicheEleve>& fiches);

// Exercises that also measured the speed (slots 1, 3, 8, 9, 10, 13 and 14):
// the weight of the running means of speed and comprehension. Summed in 32
// bits, so it never overflows.
qint32 nombreExercices(const FicheEleve& fiche);

// How long a file may stay locked by another station before a call gives
// Statut::Occupe, in milliseconds.
constexpr int kAttenteVerrou = 5000;

// ---- Group file ----

// A group file longer than kTailleGroupeMax is refused by every call
// (Statut::Erreur, erreur EFBIG) before anything of it is read, and an
// append to a group of kElevesMax pupils is refused the same way.
class FichierGroupe {
public:
    // dossier ends with "/"; fichier is the group file's name.
    FichierGroupe(const QString& dossier, const QString& fichier);

    QString chemin() const;

    // Creates the file empty when it is missing.
    Resultat creer();

    Resultat compter(int& nombre);
    // Names of records 1..count in file order, a name whose first byte is 0
    // left out.
    Resultat noms(QStringList& noms);
    // Every record 1..count (the means, the export, the tables).
    Resultat fiches(QList<FicheEleve>& fiches);

    // The first record of that (20-character) name. Not found: the fiche
    // holds zeros and the requested name.
    Resultat lire(const QString& nom, FicheEleve& fiche, bool& trouve);

    // Appends the record unless a record of the same name exists; the test
    // and the append are one locked step. Every write of a record is whole
    // or none: a failed one (a full disk) leaves the file exactly as it was
    // and gives Statut::Erreur.
    Resultat ajouterSiAbsent(const FicheEleve& fiche, bool& ajoute);
    // Appends without a name test.
    Resultat ajouter(const FicheEleve& fiche);

    // Writes the record over the first record 1..count of the same name;
    // trouve is false (and nothing is written) when there is none.
    Resultat reecrire(const FicheEleve& fiche, bool& trouve);
    // The first record 1..count of that (20-character) name read, changed
    // by `changer` and written back, the read and the write under one
    // exclusive lock: no station's save comes in between, and a station
    // queues for the file once. trouve is false (and nothing is written)
    // when there is none.
    //
    // Every call on a group or progression file holds its lock only for
    // its work: when another station holds the file, the wait, the read,
    // the change and the write-back with its sync all run in the thread
    // that waits (rt::attendreSansFiger), and the lock is let go there. `changer` may so run in that thread: it must
    // touch only what it captured, never a widget or the program's state.
    Resultat modifier(const QString& nom, const std::function<void(FicheEleve&)>& changer, bool& trouve);

    // Removes every record of that name, the others keeping their order.
    // The file is replaced atomically: on any failure it is left as it was.
    Resultat supprimer(const QString& nom, int& supprimes);

    // The longest wait for another station's lock (kAttenteVerrou unless
    // set), after which a call gives Statut::Occupe.
    void fixerAttente(int millisecondes) { m_attente = millisecondes; }
    // Whether opening a missing group file creates it (the default). Off,
    // a call on a missing file gives Statut::Erreur: a group erased at
    // another station is never brought back empty by a copy or a reset.
    void fixerCreation(bool creer) { m_creer = creer; }

    // Makes a new group file holding these records. When the file already
    // holds records (another station made the group meanwhile) nothing is
    // written and existait is true.
    Resultat creerAvec(const QList<FicheEleve>& fiches, bool& existait);

    // Sets every result of the group back to zero, the pupils and their
    // order kept (records without a pupil go). The file is replaced
    // atomically: on any failure it is left as it was. Never creates it.
    Resultat reinitialiser(int& nombre);

    // Deletes the group file under its exclusive lock; a missing file is
    // not an error.
    Resultat effacer();

private:
    // attente: the longest wait for the lock in ms, m_attente when < 0.
    Resultat ouvrir(rt::FichierEnregistrements& f, bool exclusif, int attente = -1) const;
    // The n whole records read into contenu under a shared lock held only
    // for the read (see sousVerrou).
    Resultat lireTout(QByteArray& contenu, qint64& n) const;
    // Opens under the lock, then reads the n whole records into contenu.
    Resultat ouvrirEtLire(rt::FichierEnregistrements& f, bool exclusif, QByteArray& contenu, qint64& n,
                          int attente = -1) const;

    QString m_dossier;
    QString m_fichier;
    int m_attente = kAttenteVerrou;
    bool m_creer = true;
};

// Appends one progression record to the group's ".pro" file (group name +
// ".pro" in the program folder), under an exclusive lock. The record number
// is taken inside the lock, so two stations never write the same record. A
// failed append leaves the file exactly as it was.
// The group field is the group file name, whatever p.groupe holds.
Resultat ajouterProgression(const QString& dossier, const QString& fichierGroupe, const FicheProgression& p);

// Every record of the group's progression file, in file order, the last
// one zero-padded when the file ends inside it. Read under a shared lock,
// so that no record is seen half written by another station; a missing
// file is created empty, and one longer than kTailleProgressionMax is
// refused (Statut::Erreur, erreur EFBIG) before anything of it is read.
Resultat lireProgression(const QString& dossier, const QString& fichierGroupe, QList<FicheProgression>& fiches);

// One pupil's values in the group's progression file: the efficiency of
// each record of his, in file order. A record is his when its 20 name bytes
// are his name's (nom20 as the field stores it) and its group field, less
// its trailing blanks, is the group file name as the field holds it (cut at
// 12 characters). Read as lireProgression reads, the records compared as
// the bytes on disk, without a text made for any of them.
struct SerieProgression {
    QList<qint32> valeurs;
    qint64 nombre = 0;       // records of the file, whoever they belong to
    qint32 derniere = 0;     // the efficiency of the file's last record
};
Resultat lireSerieProgression(const QString& dossier, const QString& fichierGroupe, const QString& nom20,
                              SerieProgression& serie);

// Deletes the group's ".pro" file under its exclusive lock (the whole
// progression history of the group); a missing file is not an error.
Resultat effacerProgression(const QString& dossier, const QString& fichierGroupe);

// ---- Group means ----

struct Moyennes {
    qint32 vitesse = 0;
    qint32 comprehension = 0;
    qint32 efficacite = 0;
    std::array<qint32, 16> moyennes{};  // slots 1..14
    std::array<qint32, 16> effectifs{}; // slots 1..14
    int nombre = 0;                     // records of the file
};
Moyennes calculerMoyennes(const QList<FicheEleve>& fiches);

// ---- Busy flags ----

// The flag file of a pupil of a group: flags/ + the name without its outer
// blanks + the group name + ".flg". Characters that could reach outside the
// folder ("/", "\", ":", "*", "?", """, "<", ">", "|", "%", control
// characters) are written as "%XX" (hex of the Windows-1252 byte).
QString nomDrapeau(const QString& nom, const QString& fichierGroupe);

enum class Prise { Prise, Refusee, Erreur };

// The one flag a station holds. Taking opens the flags folder itself (a
// link in its place is refused), then, relative to that descriptor, opens
// (or creates) the flag, locks bytes 20..39 without waiting, checks that
// the name still names the locked file and writes its 40 bytes. Releasing
// deletes the file through the same descriptor while it is still locked,
// then closes it. A station only ever releases the flag it holds; a flag
// left by a dead station is unlocked and is taken over, but a file longer
// than a flag (kTailleDrapeauMax) is an Erreur and is left as it is.
class Drapeau {
public:
    explicit Drapeau(const QString& dossier);
    ~Drapeau(); // releases
    Drapeau(const Drapeau&) = delete;
    Drapeau& operator=(const Drapeau&) = delete;

    // Taking a flag while holding another releases the held one first (a
    // station holds one flag at a time); taking again the flag already
    // held gives Prise::Prise. Refusee only when another holder has the
    // lock (another station, or another Drapeau of this process); a missing
    // or unwritable flags folder is an Erreur, described in *erreur.

    Prise prendre(const QString& nom, const QString& fichierGroupe, Resultat* erreur = nullptr);
    void liberer();
    bool tenu() const;
    QString cheminTenu() const;

    // Deletes the flags of the folder that no station holds (locked first,
    // so a live flag is never deleted, not even one this process holds),
    // each one found, opened and deleted through the folder's descriptor.
    // Returns the number deleted.
    static int purger(const QString& dossier);

    // The number of flag files of the folder that belong to a group: the
    // regular files whose name ends, without regard to case, with the group
    // name (as a flag name writes it) and ".flg". A group whose name ends
    // another group's name counts that group's flags too. A missing flags
    // folder holds none; one that is there but cannot be read (refused to
    // this user, a link or a file in its place) may hold any: -1, the
    // reason in *erreur.
    static int compter(const QString& dossier, const QString& fichierGroupe, Resultat* erreur = nullptr);

private:
    QString m_dossier;
    // The flag held, opened in the flags folder's descriptor.
    std::unique_ptr<rt::FichierEnregistrements> m_fichier;
    QString m_chemin;
};

} // namespace tav::magasin
