// Each test case gets a fresh program folder, data home and runtime folder,
// the shared state at its start values and no form loaded.
#pragma once

#include <QMetaType>
#include <QPair>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <optional>

namespace tavtest {

class GardeBoites;

class Environnement {
public:
    Environnement();
    ~Environnement();

    // The program folder, ending with "/".
    QString programme() const;
    // The user's data home (the common application-data folder).
    QString donnees() const;
    QString runtime() const;

    // Writes a file of the program folder.
    void ecrire(const QString& nom, const QByteArray& octets) const;
    QByteArray lire(const QString& nom) const;
    bool existe(const QString& nom) const;

    // Number of times the program's end was reached.
    int fins() const { return *m_fins; }

private:
    QTemporaryDir m_racine;
    std::shared_ptr<int> m_fins;
    // A box left open fails the test instead of hanging it.
    std::unique_ptr<GardeBoites> m_garde;
};

// A write that stops part-way, the way a full disk stops it, by one of two
// means: a limit on the size of the files this process writes (SIGXFSZ
// ignored meanwhile, so that a write past it is cut short instead of
// killing the test), or a tiny tmpfs mounted over a folder and filled up.
enum class Disque { Limite, Tmpfs };

// Sets the file size limit of this process for its life, then puts the old
// one back.
class LimiteTailleFichiers {
public:
    explicit LimiteTailleFichiers(qint64 octets);
    ~LimiteTailleFichiers();
    LimiteTailleFichiers(const LimiteTailleFichiers&) = delete;
    LimiteTailleFichiers& operator=(const LimiteTailleFichiers&) = delete;

private:
    struct Etat;
    std::unique_ptr<Etat> m_ancien;
};

// The file-creation mask (umask) of this process set for its life, then
// the old one put back.
class MasqueCreation {
public:
    explicit MasqueCreation(unsigned masque);
    ~MasqueCreation();
    MasqueCreation(const MasqueCreation&) = delete;
    MasqueCreation& operator=(const MasqueCreation&) = delete;

private:
    unsigned m_ancien;
};

// The permission bits of a file (07777 of its mode); -1 when it is missing.
int permissions(const QString& chemin);

// A tmpfs of a few pages mounted over a folder for its life (the folder's
// own content hidden meanwhile), unmounted at its end.
class DisqueMinuscule {
public:
    ~DisqueMinuscule();
    // False, with the reason, when the machine does not allow the mount.
    bool monter(const QString& dossier, qint64 octets, QString* raison);
    // Fills every free page with a file of its own, so that the next write
    // that needs a new page fails with "No space left on device".
    bool remplir();
    // Mounts it again read-only, its content kept: every change then fails
    // with "Read-only file system", for root too.
    bool lectureSeule();

private:
    QString m_dossier;
};

// The file permissions apply to this thread for its life, also when the
// tests run as root (whose override of them it lays down meanwhile), so
// that a file of mode 0444 cannot be written.
class PermissionsAppliquees {
public:
    PermissionsAppliquees();
    ~PermissionsAppliquees();
    PermissionsAppliquees(const PermissionsAppliquees&) = delete;
    PermissionsAppliquees& operator=(const PermissionsAppliquees&) = delete;

private:
    quint32 m_effectives = 0;
    bool m_changees = false;
};

// The rows of a table over both means: a column "disque", the rows "file
// size limit" and "full tmpfs".
void lignesDisque();

// For Disque::Tmpfs, mounts the tiny tmpfs over the folder; "" when done
// (or nothing to do), else why it cannot be (the case is then skipped).
QString monterSiTmpfs(Disque disque, DisqueMinuscule& tmpfs, const QString& dossier);

// What anyone who can write the shared folder can put in place of a file:
// a FIFO, a link to a FIFO, to a device (/dev/zero), to a file of someone's
// own elsewhere, to nothing (a file elsewhere yet to be made), or a folder.
enum class Piege { Fifo, LienFifo, LienZero, LienFichier, LienRien, Dossier };

// Puts it at `chemin`. What a link leads to lies in the folder `ailleurs`,
// outside the program folder: the FIFO "tube", the file "notes.txt"
// holding `octets`, or "rien", which must never be made. False when it
// could not be made.
bool poserPiege(const QString& chemin, Piege piege, const QString& ailleurs, const QByteArray& octets = {});

// What the links poserPiege makes lead to is as it was: "notes.txt" holds
// `octets`, "tube" is still a FIFO (each where it was made), "rien" was
// not made.
void verifierAilleurs(const QString& ailleurs, const QByteArray& octets);

// What stands at a path itself (a link not followed): its inode and its
// kind; equal before and after, nothing replaced it.
QPair<quint64, quint32> identite(const QString& chemin);

// The user the rows that need one who is not root run as: the user
// "nobody" (65534) when the tests run as root (the CI does), else the
// user who runs them.
unsigned uidUtilisateur();
unsigned gidUtilisateur();

// Runs `action` as that user, in a child process of its own (the file
// permissions apply to it as to any user of the stations): what it returns
// comes back. Empty, with the reason in *pourquoi, when it could not run
// so (the user could not be taken, the child crashed or did not answer
// within 20 seconds). The child may only work on files: no box, no test
// macro.
std::optional<QString> commeUtilisateur(const std::function<QString()>& action, QString* pourquoi);

// Prepares the state the start-up leaves before the main window loads
// (text table, program folder, factor 1, screen font) without showing the
// about box.
void preparerEtat(const Environnement& env, double facteur = 1.0);

} // namespace tavtest

Q_DECLARE_METATYPE(tavtest::Disque)
Q_DECLARE_METATYPE(tavtest::Piege)
