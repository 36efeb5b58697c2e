// Files of fixed-length records shared by several workstations through the
// program folder (group files, progression files, busy flags).
//
// Raw POSIX descriptors, not QFile: the locks belong to the descriptor and
// a buffered layer would hide short reads and writes. Every descriptor is
// opened close-on-exec, so that a program started later (a print spooler,
// a help viewer) never inherits it and keeps a lock alive after we die.
//
// Locks are Linux open-file-description locks: they belong to one open
// descriptor, so two descriptors of one process conflict like two stations
// do, and closing some other descriptor of the same file never drops them
// (a classic fcntl lock would be dropped by any close of the file in the
// process). They are advisory: every participant asks for its lock before
// it touches the data. A lock belongs to an inode, not to a name, so after
// a lock is granted on a file that someone may delete or replace by rename,
// toujoursLa() tells whether the name still leads to the locked file.
//
// This is the only code of the program that calls fcntl, unlink or rename
// on the shared files.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace rt {

// Number of records of a file length: the nearest whole number, a half
// going to the even neighbour (a partial last record of more than half a
// record counts, a smaller one does not).
qint64 nombreEnregistrements(qint64 longueur, int longueurEnregistrement);

// A folder of the shared folder opened once, never through a link put in
// its place: the files in it are then opened, checked and deleted relative
// to this descriptor (FichierEnregistrements::ouvrir with a folder), so that
// the folder swapped for a link afterwards leads nowhere else.
class DossierOuvert {
public:
    DossierOuvert() = default;
    ~DossierOuvert();
    DossierOuvert(const DossierOuvert&) = delete;
    DossierOuvert& operator=(const DossierOuvert&) = delete;

    // The folder itself: a link in its place, or anything else than a
    // folder, is refused (ENOTDIR). False with erreur() set.
    bool ouvrir(const QString& chemin);
    void fermer();
    bool ouvert() const { return m_fd >= 0; }
    int fd() const { return m_fd; }
    // The path given, ending with "/".
    const QString& chemin() const { return m_chemin; }
    int erreur() const { return m_erreur; }
    // Its words for the user (rt::raison_echec).
    QString raison() const;

    // The names the folder holds now, read through the descriptor ("." and
    // ".." left out).
    QStringList noms() const;
    // The name is a regular file of the folder itself (a link is not
    // followed).
    bool fichierRegulier(const QString& nom) const;

private:
    int m_fd = -1;
    QString m_chemin;
    int m_erreur = 0;
};

enum class Verrou { Partage, Exclusif };
enum class Verrouillage { Obtenu, Refuse, Erreur };

// How long a group or progression file may stay locked by another station
// before the caller reports it as busy, in milliseconds.
constexpr int kAttenteVerrou = 5000;

class FichierEnregistrements {
public:
    FichierEnregistrements() = default;
    // Adopts a descriptor given up by detacher().
    FichierEnregistrements(int fd, const QString& chemin);
    ~FichierEnregistrements();
    FichierEnregistrements(const FichierEnregistrements&) = delete;
    FichierEnregistrements& operator=(const FichierEnregistrements&) = delete;
    FichierEnregistrements(FichierEnregistrements&& autre) noexcept;
    FichierEnregistrements& operator=(FichierEnregistrements&& autre) noexcept;

    // The one way the program opens a file of the program folder or one a
    // user chose: opened without blocking (a FIFO put in place of the file
    // must not hold the station), then kept only when the opened file is a
    // regular one; a FIFO, device, socket or folder, or a link to one, is
    // refused with EISDIR or EINVAL. For writing (ecriture), a name that is
    // a link is refused too (ELOOP): a link planted in the shared folder
    // must not turn a write into one elsewhere. creer: a missing file is
    // created empty, 0666 less the umask, and never through a link (one to
    // nothing stays so: ENOENT). ecriture false opens for reading only.
    bool ouvrir(const QString& chemin, bool creer, bool ecriture = true);
    // The same for the file `nom` (a plain name) of an opened folder,
    // relative to its descriptor, never through a link at that name; the
    // folder's descriptor is kept with the file, and toujoursLa() and
    // supprimerNom() go through it too.
    bool ouvrir(const DossierOuvert& dossier, const QString& nom, bool creer, bool ecriture = true);
    // The last ouvrir() made the file (it was missing).
    bool cree() const { return m_cree; }
    // Closing drops every lock of this descriptor.
    void fermer();
    // Gives the descriptor up without closing it (its locks stay).
    int detacher();

    bool ouvert() const { return m_fd >= 0; }
    const QString& chemin() const { return m_chemin; }
    // errno of the last failure, and its words for the user
    // (rt::raison_echec).
    int erreur() const { return m_erreur; }
    QString raison() const;

    bool longueur(qint64& octets);
    // The whole content, from the start to the end, when it holds at most
    // `maximum` bytes; a longer file (also one grown meanwhile) is refused
    // with EFBIG, nothing of it kept.
    bool lireEntier(qint64 maximum, QByteArray& octets);
    bool compter(int longueurEnregistrement, qint64& nombre);
    // Bytes debut..debut+n-1; what lies past the end reads as zeros.
    bool lirePlage(qint64 debut, qint64 n, QByteArray& octets);
    // Record numero (from 1) of that length, zero-padded past the end.
    bool lire(qint64 numero, int longueurEnregistrement, QByteArray& octets);
    // Writes a whole record (its length is the record length) with one
    // pwrite, at (numero - 1) x length.
    [[nodiscard]] bool ecrire(qint64 numero, const QByteArray& enregistrement);
    // Writes a whole record and syncs it, or leaves the file exactly as it
    // was: on a short or failed write or sync (a full disk, a size limit),
    // the bytes it wrote over are put back and the file is cut back to its
    // old length. Meant to be called under an exclusive lock, so that no
    // other station sees the record half written. Appending is writing the
    // record after the last one.
    [[nodiscard]] bool ecrireEntier(qint64 numero, const QByteArray& enregistrement);
    // Replaces the whole content in place (the same file, its other names
    // and locks kept): the new bytes over the old and synced, then the file
    // cut to their length, and synced. On a failure the old content is put
    // back, so the file is as it was. Of the old content only what the new
    // bytes cover is kept meanwhile, and the rest past their end while it
    // is small (kResteGarde): a file of any length is replaced without
    // being read whole. A failure of the last sync, once a larger rest is
    // cut (a failing disk), is reported with the new content in place.
    [[nodiscard]] bool remplacerEnPlace(const QByteArray& contenu);

    // longueur 0 = from debut to the end of the file, also past it (the
    // whole file when debut is 0, records appended later included).
    Verrouillage verrouiller(Verrou mode, qint64 debut, qint64 longueur);
    // Waits at most attenteMs for the lock (Refuse when the time ran out),
    // asleep in the kernel until the lock is free, so that a station gets
    // it the moment its holder lets it go (a deadline signal of the
    // waiting thread ends the wait; without one it asks again every
    // millisecond). On the interface thread the wait runs in a thread of
    // its own and the windows stay painted meanwhile (attendreSansFiger).
    Verrouillage verrouillerAttente(Verrou mode, qint64 debut, qint64 longueur, int attenteMs);
    bool deverrouiller(qint64 debut, qint64 longueur);

    // The name still leads to this open file: same device and inode, and
    // the file has not been deleted.
    bool toujoursLa();

    // Deletes the name when it still leads to this file; meant to be done
    // while this descriptor holds the lock, so that nobody can take the
    // file between the test and the deletion. False (erreur() 0) when the
    // name leads elsewhere or nowhere.
    bool supprimerNom();

    // Replaces the file's content at once for everyone: a temporary of a
    // unique name in the same folder, with this file's permissions, written
    // and synced, its length checked, then renamed over the name; the folder
    // is synced last. On failure the file is left as it was and the
    // temporary is removed. This descriptor keeps the old, now nameless
    // file and its lock until it is closed: stations waiting for the lock
    // then find the name leads to a new file and open it again.
    [[nodiscard]] bool remplacerContenu(const QByteArray& contenu);

private:
    // One request without waiting, unannounced.
    Verrouillage essayer(Verrou mode, qint64 debut, qint64 longueur);
    // Tells the observer of setObservateurVerrous().
    void annoncer(Verrou mode) const;
    // The wait itself, on the thread that waits.
    Verrouillage attendreVerrou(Verrou mode, qint64 debut, qint64 longueur, int attenteMs);
    bool echec(int err);
    // After a failed write: the old bytes back at debut, the file cut back
    // to its old length; gives false with err as the error.
    bool retablir(qint64 debut, const QByteArray& ancien, qint64 longueurAncienne, int err);

    bool ouvrirA(int dossier, const QByteArray& nom, bool creer, bool ecriture);
    // The name to look up in m_dossier (or the path, without a folder).
    int dossierDuNom() const;
    QByteArray nomDansDossier() const;

    int m_fd = -1;
    // The folder opened for the file (a descriptor of its own), or -1 when
    // the file was opened by its path.
    int m_dossier = -1;
    QByteArray m_nom;
    QString m_chemin;
    int m_erreur = 0;
    bool m_cree = false;
};

// The most of an old content past the new one's end that
// remplacerEnPlace() keeps to put it back.
constexpr qint64 kResteGarde = 1024 * 1024;

// Replaces the content of the file of that name at once for everyone: a
// temporary of a unique name in the same folder, with these permissions,
// written whole and synced, its length checked, then renamed over the name;
// the folder is synced last. On failure the file is left as it was and the
// temporary removed. The temporary is write-locked from its making to its
// rename, and the temporaries of this file that no station holds so (left
// by a station that died before its rename) are removed first. 0 when
// done, else the error number.
[[nodiscard]] int remplacerParRenommage(const QString& chemin, const QByteArray& contenu, unsigned mode);

// Removes from the folder the temporaries of remplacerParRenommage that no
// station is writing any more (left by one killed, or cut off by a power
// cut, before its rename): those of the file `nom`, or, when nom is empty,
// those of every file whose name is not hidden. Only a regular file whose
// name is exactly "." + that name + "." + the six letters or digits of
// mkostemp goes, looked at and removed through the folder's descriptor,
// never through a link; one whose writer still holds its lock stays. The
// number removed.
int supprimerTemporairesAbandonnes(const QString& dossier, const QString& nom = QString());

// Tests: called with the temporary's path once remplacerParRenommage has
// written, synced and checked it, just before its rename, on the thread
// that writes; empty to stop.
void setObservateurRemplacements(std::function<void(const QString& temporaire)> observateur);

// Tests: called with the file's path at every lock request of a
// FichierEnregistrements (one per verrouiller() or verrouillerAttente()
// call, whatever it waits), on the thread that asks; empty to stop.
void setObservateurVerrous(std::function<void(const QString& chemin, Verrou mode)> observateur);

// Tests: called with the file's path just before every open of a
// FichierEnregistrements (by its path or in an opened folder), on the
// thread that opens; empty to stop.
void setObservateurOuvertures(std::function<void(const QString& chemin)> observateur);

// Opens the file (creer as above) and takes a whole-file lock, waiting at
// most attenteMs; when the name meanwhile leads to another file (deleted,
// or replaced by rename), closes it and starts again with the new file.
Verrouillage ouvrirVerrouille(FichierEnregistrements& f, const QString& chemin, bool creer, Verrou mode,
                              int attenteMs = kAttenteVerrou);

} // namespace rt
