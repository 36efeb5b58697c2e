// The message of a file that could not be read or written: the cause told
// in plain words, from the system's error number or from what the place
// shows, and the message a pupil or the teacher reads.
#include "runtime/echec_fichier.h"
#include "pupils/drapeaux.h"
#include "pupils/eleves.h"
#include "pupils/groupe.h"
#include "pupils/motpasse.h"
#include "pupils/mp.h"
#include "utilities/boites.h"
#include "utilities/fichier_qcm.h"
#include "utilities/textes.h"
#include "pupils/liste_eleves.h"
#include "pupils/sauvegarde.h"
#include "runtime/enregistrements.h"
#include "runtime/programme.h"
#include "tests/pupils/fixture_maitre.h"
#include "runtime/messages.h"
#include "runtime/programme.h"
#include "tests/support/boites.h"
#include "tests/support/environnement.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTest>

#include <QTemporaryDir>

#include <cerrno>
#include <optional>
#include <sys/stat.h>

namespace mg = tav::magasin;
namespace mt = tavtest::maitre;
using tav::g;

namespace {

// Where the files of the program folder stand when the user acts.
enum class Lieu { DossierLectureSeule, FichierLectureSeule, DossierAbsent, DisquePlein, FichierOccupe };

// What the user does: the pupil, or the teacher behind the password.
enum class Geste {
    Demarrage,         // the program starts (the group's file is missing)
    ListeEleve,        // the pupil opens her list of names, then cancels
    ChoixDuNom,        // the pupil picks her name in it
    Enregistrement,    // the pupil saves her results
    ListeMaitre,       // the teacher opens the list of pupils
    Effacement,        // the teacher erases a pupil there
    Ajout,             // the teacher adds a pupil there
    SortieDuMaitre,    // the teacher opens the list: the outgoing pupil's results are saved
};

// The expected text of the busy-pupil box, which also works as a marker: in raisonsDesGestes the
// box recorder compares each expected text with it, and on a match waits for a MsgBox instead of
// the aff_msg window that shows the other messages.
const QString kOccupe = QStringLiteral("This pupil is working!");

// A real failure, each of another kind and another box.
enum class Echec {
    PwLectureSeule,   // pw.dat read-only when the teacher sets a new password
    DossierGroupe,    // a folder in place of the group file
    GroupeTropGrand,  // a group file larger than any group
    DrapeauTropGrand, // a busy flag larger than a flag
    FlagsLien,        // the flags folder a link
    DossierQuiz,      // a folder in place of the quiz Kalmeno saves
};

// The places the tables of causes name, under the program folder: a
// file, a folder and a FIFO where files go, and, for a place under
// "lecture_seule/", a read-only disk mounted there. A step that fails
// fails the test; a disk the machine will not mount leaves its reason in
// *sauter, for the row to be skipped.
void preparerPlaces(const tavtest::Environnement& env, tavtest::DisqueMinuscule& disque, const QString& place,
                    QString* sauter)
{
    // Serves twice: as an ordinary file that exists, and as a wrong path component in
    // "un_fichier/x.flg", where a folder would have to stand.
    env.ecrire(QStringLiteral("un_fichier"), "x");
    QVERIFY(QDir().mkpath(env.programme() + QStringLiteral("dossier.dat")));
    // Made with the POSIX call, which fails if the name already exists, so this function can run
    // only once per environment. The path is converted with encodeName because the call takes the
    // bytes of the file system, not a QString.
    QCOMPARE(::mkfifo(QFile::encodeName(env.programme() + QStringLiteral("tube.dat")).constData(), 0666), 0);
    if (place.startsWith(QLatin1String("lecture_seule/"))) {
        const QString dossier = env.programme() + QStringLiteral("lecture_seule");
        QVERIFY(QDir().mkpath(dossier));
        if (!disque.monter(dossier, 64 * 1024, sauter))
            return;
        // The disk is mounted first and made read-only afterwards. Nothing has to be written on it
        // in between: the rows only name a path there, and the file itself does not need to exist.
        QVERIFY(disque.lectureSeule());
    }
}

} // namespace

// Lets the test tables hold these enums as column types. The macro has to stand at global scope,
// which is why the three local enums are declared here, after their unnamed namespace has closed.
Q_DECLARE_METATYPE(rt::CauseFichier)
Q_DECLARE_METATYPE(rt::Lecteur)
Q_DECLARE_METATYPE(Lieu)
Q_DECLARE_METATYPE(Geste)
Q_DECLARE_METATYPE(Echec)

class TestEchecFichier : public QObject {
    Q_OBJECT
private slots:
    void cause_data();
    void cause();
    void constat_data();
    void constat();
    void nombres_data();
    void nombres();
    void boites_data();
    void boites();
    void message_data();
    void message();
    void raisonsDesGestes_data();
    void raisonsDesGestes();
    // The one test without a _data slot: it runs once, where the others run once per row of the
    // table that precedes them.
    void cheminLong();
};

// The table shows that the error number alone does not settle the cause. EACCES gives Interdit for
// a file still to be made, Protege for an existing file in a folder that may change, and
// LectureSeule on a read-only disk. ENOENT likewise splits into FichierAbsent and DossierAbsent,
// depending on whether the folder of the file is there.
void TestEchecFichier::cause_data()
{
    QTest::addColumn<QString>("place");  // where the file goes, under the program folder
    QTest::addColumn<int>("erreur");     // errno, 0 when the system said nothing
    QTest::addColumn<rt::CauseFichier>("cause");

    using C = rt::CauseFichier;
    // cm1.tav is not created by this test and lies on a writable disk, so for this row the number
    // alone has to decide: EROFS means a read-only disk even if the place does not look like one.
    QTest::newRow("read-only disk") << "cm1.tav" << EROFS << C::LectureSeule;
    QTest::newRow("disk full") << "cm1.tav" << ENOSPC << C::Plein;
    QTest::newRow("quota used up") << "cm1.tav" << EDQUOT << C::Plein;
    QTest::newRow("no permission") << "cm1.tav" << EACCES << C::Interdit;
    QTest::newRow("operation not permitted") << "cm1.tav" << EPERM << C::Interdit;
    // Same number as "no permission" above, but un_fichier exists and its folder can be written,
    // so the fault lies with the file itself. The remedy told to the teacher differs accordingly.
    QTest::newRow("no permission on a file of a folder that may change") << "un_fichier" << EACCES << C::Protege;
    // The flags folder does not exist in this test, yet the answer is Occupe and not
    // DossierAbsent: a precise number from the system wins over what the place shows.
    QTest::newRow("busy") << "flags/Annacm1.flg" << EBUSY << C::Occupe;
    QTest::newRow("locked, try again") << "cm1.tav" << EAGAIN << C::Occupe;
    QTest::newRow("a program running from the file") << "Tavoro32" << ETXTBSY << C::Occupe;
    // Some file systems answer a write on a read-only disk so.
    QTest::newRow("no permission on a read-only disk") << "lecture_seule/cm1.tav" << EACCES << C::LectureSeule;
    QTest::newRow("not permitted on a read-only disk") << "lecture_seule/cm1.tav" << EPERM << C::LectureSeule;
    QTest::newRow("file missing in its folder") << "absent.tav" << ENOENT << C::FichierAbsent;
    // Compare with absent.tav just above: the number is the same, but here the parent folder is
    // missing too, and that is the cause to tell.
    QTest::newRow("folder missing") << "flags/Annacm1.flg" << ENOENT << C::DossierAbsent;
    QTest::newRow("a file where a folder goes") << "un_fichier/x.flg" << ENOTDIR << C::DossierAbsent;
    // The system said nothing precise: the place tells.
    QTest::newRow("nothing said, folder missing") << "flags/Annacm1.flg" << 0 << C::DossierAbsent;
    QTest::newRow("nothing said, a folder in the file's place") << "dossier.dat" << 0 << C::DossierALaPlace;
    QTest::newRow("a folder in the file's place") << "dossier.dat" << EISDIR << C::DossierALaPlace;
    QTest::newRow("nothing said, a FIFO in the file's place") << "tube.dat" << 0 << C::PasUnFichier;
    // EINVAL says little by itself. It becomes PasUnFichier here because the place holds a FIFO,
    // the same answer as when no number is given.
    QTest::newRow("refused as no regular file, a FIFO") << "tube.dat" << EINVAL << C::PasUnFichier;
    QTest::newRow("a link where the program does not go through one") << "cm1.tav" << ELOOP << C::Lien;
    QTest::newRow("too large") << "cm1.tav" << EFBIG << C::TropGrand;
}

void TestEchecFichier::cause()
{
    QFETCH(QString, place);
    QFETCH(int, erreur);
    QFETCH(rt::CauseFichier, cause);
    tavtest::Environnement env;
    tavtest::DisqueMinuscule disque;
    QString sauter;
    preparerPlaces(env, disque, place, &sauter);
    // A QVERIFY that fails inside preparerPlaces returns from that function only. Without this
    // check the test would go on with places half made and report a misleading second failure.
    if (QTest::currentTestFailed())
        return;
    // QSKIP returns from the function it is written in, so the helper hands back its reason and
    // the test slot itself does the skipping. Failure is checked first, so that a broken setup is
    // not hidden as a skipped row.
    if (!sauter.isEmpty())
        QSKIP(qPrintable(sauter));
    // The two parts are joined without a separator because the path given by env.programme()
    // already ends with a slash.
    QCOMPARE(rt::cause_echec(env.programme() + place, erreur), cause);
}

// What the line of each file says is wrong with it: plain words a teacher
// acts on, then the system's words for whoever repairs it. A place that
// ends with "/" is a folder the program opens itself (the flags folder).
void TestEchecFichier::constat_data()
{
    QTest::addColumn<QString>("place"); // under the program folder; "donnees:" under the data folder
    QTest::addColumn<int>("erreur");
    QTest::addColumn<QString>("mots");

    QTest::newRow("a read-only file") << "un_fichier" << EACCES << "the file is read-only (Permission denied)";
    // Same number as the row above, on another existing file. What separates them is whether the
    // file can be read: un_fichier can, so it is called read-only, while constat() strips
    // illisible of its permissions.
    QTest::newRow("a file this user may not even read")
        << "illisible" << EACCES << "the users of this computer may not open the file (Permission denied)";
    QTest::newRow("a file to make in the program folder, refused")
        << "cm1.tav" << EACCES << "the users of this computer may not write in the program folder (Permission denied)";
    // Lies outside the program folder, so the words say "its folder", where the row above names
    // the program folder. EPERM and EACCES share the plain words and differ only in the system's
    // words between parentheses.
    QTest::newRow("a file to make elsewhere, not permitted")
        << "donnees:quiz.qcm" << EPERM
        << "the users of this computer may not write in its folder (Operation not permitted)";
    QTest::newRow("a read-only disk") << "lecture_seule/cm1.tav" << EROFS
                                      << "the disk is read-only (Read-only file system)";
    QTest::newRow("refused on a read-only disk")
        << "lecture_seule/cm1.tav" << EACCES << "the disk is read-only (Permission denied)";
    QTest::newRow("disk full") << "cm1.tav" << ENOSPC << "the disk is full (No space left on device)";
    // cause_echec gives one cause, Plein, for both this number and ENOSPC, but the words differ:
    // with a quota the disk may still have room, and only this user's share is used up.
    QTest::newRow("quota used up") << "cm1.tav" << EDQUOT
                                   << "the disk space allowed to this user is used up (Disk quota exceeded)";
    QTest::newRow("locked by another station")
        << "cm1.tav" << EAGAIN << "the file is busy at another computer (Resource temporarily unavailable)";
    QTest::newRow("a program running from the file") << "Tavoro32" << ETXTBSY
                                                     << "a program is running from the file (Text file busy)";
    QTest::newRow("file missing") << "absent.tav" << ENOENT << "the file is missing (No such file or directory)";
    QTest::newRow("its folder missing") << "flags/Annacm1.flg" << ENOENT
                                        << "its folder is missing (No such file or directory)";
    QTest::newRow("a file where one of its folders goes")
        << "un_fichier/x.flg" << ENOTDIR << "a file stands where one of its folders should be (Not a directory)";
    QTest::newRow("a folder in the file's place")
        << "dossier.dat" << EISDIR << "a folder stands where the file should be (Is a directory)";
    // With no error number there are no system words to quote, so the sentence must end without
    // parentheses, unlike the EISDIR row above.
    QTest::newRow("nothing said, a folder in the file's place")
        << "dossier.dat" << 0 << "a folder stands where the file should be";
    QTest::newRow("nothing said, a FIFO in the file's place")
        << "tube.dat" << 0 << "something that is not a file stands where the file should be";
    QTest::newRow("refused as no regular file, a FIFO")
        << "tube.dat" << EINVAL << "something that is not a file stands where the file should be (Invalid argument)";
    QTest::newRow("a link in the file's place")
        << "cm1.tav" << ELOOP << "a link stands where the file should be (Too many levels of symbolic links)";
    QTest::newRow("too large") << "cm1.tav" << EFBIG << "the file is too large (File too large)";
    QTest::newRow("a failing disk") << "cm1.tav" << EIO << "the disk could not read or write it (Input/output error)";
    QTest::newRow("a name too long") << "cm1.tav" << ENAMETOOLONG << "its name is too long (File name too long)";
    QTest::newRow("too many files open")
        << "cm1.tav" << EMFILE << "this computer has too many files open (Too many open files)";
    QTest::newRow("out of memory") << "cm1.tav" << ENOMEM
                                   << "this computer is short of memory (Cannot allocate memory)";
    QTest::newRow("a share gone, handle stale")
        << "cm1.tav" << ESTALE << "the network share does not answer (Stale file handle)";
    QTest::newRow("a share gone, timed out")
        << "cm1.tav" << ETIMEDOUT << "the network share does not answer (Connection timed out)";
    // Stands for the numbers that have no plain words of their own: the sentence is general, and
    // the system's words in parentheses carry the precise reason.
    QTest::newRow("anything else") << "cm1.tav" << EXDEV << "the file could not be used (Invalid cross-device link)";
    // The final slash changes the subject of the sentence. ENOENT on "flags/" gives "the folder is
    // missing", while the same number on "flags/Annacm1.flg" gives "its folder is missing".
    QTest::newRow("a folder missing") << "flags/" << ENOENT << "the folder is missing (No such file or directory)";
    QTest::newRow("a file in a folder's place")
        << "un_fichier/" << ENOTDIR << "a file stands where the folder should be (Not a directory)";
    QTest::newRow("a folder refused")
        << "dossier.dat/" << EACCES << "the users of this computer may not open the folder (Permission denied)";
}

void TestEchecFichier::constat()
{
    QFETCH(QString, place);
    QFETCH(int, erreur);
    QFETCH(QString, mots);
    tavtest::Environnement env;
    env.ecrire(QStringLiteral("illisible"), "x");
    // Done after the file is written, since an empty set of permissions takes away the right to
    // write as well as the right to read.
    QVERIFY(QFile::setPermissions(env.programme() + QStringLiteral("illisible"), {}));
    tavtest::DisqueMinuscule disque;
    QString sauter;
    preparerPlaces(env, disque, place, &sauter);
    if (QTest::currentTestFailed())
        return;
    if (!sauter.isEmpty())
        QSKIP(qPrintable(sauter));
    const QString donnees = QStringLiteral("donnees:");
    // Rows beginning with "donnees:" are moved to the data folder, whose path has no final slash,
    // hence the one added here. Cutting the eight characters of the prefix turns
    // "donnees:quiz.qcm" into "quiz.qcm". The other rows are appended to the program folder as
    // they are.
    const QString chemin = place.startsWith(donnees) ? env.donnees() + QLatin1Char('/') + place.mid(donnees.size())
                                                     : env.programme() + place;
    // The file permissions as a user of the stations meets them.
    const tavtest::PermissionsAppliquees permissions;
    // Only this call runs under the permissions object, which is declared after the places are
    // made. Being the last local, it is also destroyed first, before the disk and the environment
    // are torn down.
    QCOMPARE(rt::raison_echec(chemin, erreur), mots);
}

// Numbers are written with the thousands separators of the messages'
// language.
void TestEchecFichier::nombres_data()
{
    QTest::addColumn<qint64>("n");
    QTest::addColumn<QString>("ecrit");
    QTest::newRow("three digits") << qint64(999) << "999";
    QTest::newRow("a thousand") << qint64(1000) << "1,000";
    // The largest size a group file may have: 32,767 pupils of 92 bytes make 3,014,564 bytes. The
    // messages about an oversized group quote the same number.
    QTest::newRow("the largest group file") << qint64(3014564) << "3,014,564";
    // 2,147,483,648 is two to the power 31, one more than a 32-bit int can hold. It would come out
    // negative if the value were narrowed on its way, which is why the column is a qint64.
    QTest::newRow("past 32 bits") << qint64(2147483648) << "2,147,483,648";
    // The sign must stay in front and must not count as a digit when the groups of three are
    // formed.
    QTest::newRow("negative") << qint64(-40960) << "-40,960";
}

void TestEchecFichier::nombres()
{
    QFETCH(qint64, n);
    QFETCH(QString, ecrit);
    QCOMPARE(rt::nombre_en_clair(n), ecrit);
}

// Real failures of both programs, each told through its box: what did not
// happen and why, what to do, then the file and what is wrong with it.
void TestEchecFichier::boites_data()
{
    QTest::addColumn<Echec>("echec");
    QTest::addColumn<QString>("attendu"); // %1 stands for the program folder

    QTest::newRow("a read-only pw.dat, the teacher's new password")
        << Echec::PwLectureSeule
        << "The new password was not saved (the old one is still valid): this computer may not change the file. Let "
           "the users of this computer write the file named below.\n\n%1pw.dat: the file is read-only (Permission "
           "denied)";
    QTest::newRow("a folder in place of the group file, the group's results")
        << Echec::DossierGroupe
        << "The group's results could not be read: a folder stands where the file should be. Ask your teacher.\n\n"
           "%1cm1.tav: a folder stands where the file should be (Is a directory)";
    // The two sizes in the text follow from boites(), which makes the file one byte longer than
    // the limit: 3,014,564 + 1 gives the 3,014,565 bytes reported.
    QTest::newRow("a group file larger than any group, the teacher's list of pupils")
        << Echec::GroupeTropGrand
        << "The list of pupils could not be read: the file is too large. Check the file named below.\n\n%1cm1.tav: "
           "the file is larger than a group can be (3,014,565 bytes; at most 3,014,564 bytes, 32,767 pupils of 92 "
           "bytes)";
    QTest::newRow("a busy flag larger than a flag, the pupil's name")
        << Echec::DrapeauTropGrand
        << "Your name could not be chosen: the file is too large. Ask your teacher.\n\n%1flags/Annacm1.flg: the file "
           "is larger than a busy flag can be (1,000 bytes; at most 40 bytes)";
    QTest::newRow("the flags folder a link, the pupil's name")
        << Echec::FlagsLien
        << "Your name could not be chosen: the program does not write through a link. Ask your teacher.\n\n"
           "%1flags/Annacm1.flg: the flags folder is a link";
    // The first line belongs to Kalmeno's own message and ends with a space before the line break.
    // The comparison is exact, so that space matters.
    QTest::newRow("a folder in place of a quiz, Kalmeno's quiz editor")
        << Echec::DossierQuiz
        << "recording error \nThe file was not saved: a folder stands where the file should be. Move or rename the "
           "folder named below.\n\n%1chat.qcm: a folder stands where the file should be (Is a directory)";
}

// Each case brings about a real failure on disk, announces the expected box through noter, then
// calls the program's own function. That call shows the box, the handler notes its text and closes
// it, and the call returns. The announcement therefore has to come before the call that fails. The
// single comparison at the end serves the six cases.
void TestEchecFichier::boites()
{
    QFETCH(Echec, echec);
    QFETCH(QString, attendu);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    const QString programme = env.programme();
    // The busy flag's file name is built from the pupil and the group file without its extension:
    // Anna in cm1.tav gives flags/Annacm1.flg, the name the flag cases below depend on.
    g.fichier_groupe = QStringLiteral("cm1.tav");
    env.ecrire(QStringLiteral("cm1.tav"), mt::groupe({mt::fiche("Anna", 900)}));

    tavtest::Repondeur rep;
    QString vu;
    // Queues one expected box. The inner handler runs later, after this lambda has returned, so it
    // captures only vu, which lives as long as the test, and not the parameter boite.
    const auto noter = [&rep, &vu](const QString& boite) {
        rep.attendre(boite, [&vu](QWidget* w) {
            // Two kinds of window can arrive: a QMessageBox, recognised by the cast, or the
            // program's own AffMsg. Whatever is not the first is taken for the second without a
            // check, so noter may be given only the names of these two.
            if (auto* m = qobject_cast<QMessageBox*>(w)) {
                vu = m->text();
                m->button(QMessageBox::Ok)->click();
                return;
            }
            vu = static_cast<tav::AffMsg*>(w)->Label1->text();
            tavtest::cliquerSur(w, QStringLiteral("Command1"));
        });
    };
    switch (echec) {
    case Echec::PwLectureSeule: {
        env.ecrire(QStringLiteral("pw.dat"), " 12345 \r\n");
        // The file is made read-only after its content is written, and the permissions object
        // comes later still, so that the preparation itself is not refused.
        QVERIFY(QFile::setPermissions(programme + QStringLiteral("pw.dat"), QFileDevice::ReadOwner));
        g.secret_maitre = {};
        // The coded password is left in g.code_saisi. Copying it to g.code_maitre makes this the
        // password in force, which the form then accepts as the old one.
        tav::code_mot_de_passe(QStringLiteral("ancien"));
        g.code_maitre = g.code_saisi;
        const tavtest::PermissionsAppliquees permissions;
        rep.attendre(QStringLiteral("mp"), [&](QWidget* w) {
            auto* m = static_cast<tav::Mp*>(w);
            mt::saisir(m->Text1, QStringLiteral("ancien"));
            QTest::mouseClick(m->Command2, Qt::LeftButton);
            mt::saisir(m->Text2, QStringLiteral("nouveau"));
            QTest::mouseClick(m->Command3, Qt::LeftButton);
            mt::saisir(m->Text3, QStringLiteral("nouveau"));
            // Queued inside the handler of the password form, just before the click that tries to
            // save, because the failure box opens on top of that form, during the click.
            noter(QStringLiteral("aff_msg"));
            QTest::mouseClick(m->Command1, Qt::LeftButton);
            QTest::mouseClick(m->Command4, Qt::LeftButton);
        });
        tav::menu_mot_de_passe();
        // The message promises that the old password is still valid, so the refused save must
        // leave the file byte for byte as it was.
        QCOMPARE(env.lire(QStringLiteral("pw.dat")), QByteArray(" 12345 \r\n"));
        break;
    }
    case Echec::DossierGroupe:
        // The file has to go first: mkpath cannot make a folder under a name that a file already
        // holds.
        QVERIFY(QFile::remove(programme + QStringLiteral("cm1.tav")));
        QVERIFY(QDir().mkpath(programme + QStringLiteral("cm1.tav")));
        noter(QStringLiteral("aff_msg"));
        tav::calculer_moyennes_groupe(QStringLiteral("cm1.tav"));
        break;
    case Echec::GroupeTropGrand: {
        // One byte past the limit is enough to be refused, which tests the exact boundary. The
        // bytes added by the resize are not looked at here; the size is what counts.
        QVERIFY(QFile::resize(programme + QStringLiteral("cm1.tav"), mg::kTailleGroupeMax + 1));
        // While this object lives, messages address the teacher: the text expected says "Check the
        // file named below", where the previous case, without it, says "Ask your teacher". It has
        // to be built before the list is filled.
        const rt::GesteDuMaitre maitre;
        noter(QStringLiteral("aff_msg"));
        QListWidget liste;
        tav::remplir_liste_eleves(&liste);
        // A refused file must leave the list empty, not partly filled.
        QCOMPARE(liste.count(), 0);
        break;
    }
    case Echec::DrapeauTropGrand:
        // The flag is 1,000 bytes long where 40 is the most allowed, the two figures the message
        // quotes. The flag is then not taken, and prendre_drapeau returns -1.
        env.ecrire(QStringLiteral("flags/Annacm1.flg"), QByteArray(1000, ' '));
        noter(QStringLiteral("aff_msg"));
        QCOMPARE(tav::prendre_drapeau(mg::nom20(QStringLiteral("Anna")), QStringLiteral("cm1.tav")), -1);
        break;
    case Echec::FlagsLien: {
        // The folder the link leads to. It is declared in the case's own block so that it still
        // exists when the program meets the link and when its content is checked.
        QTemporaryDir ailleurs;
        QVERIFY(QFile::link(ailleurs.path(), programme + QStringLiteral("flags")));
        noter(QStringLiteral("aff_msg"));
        QCOMPARE(tav::prendre_drapeau(mg::nom20(QStringLiteral("Anna")), QStringLiteral("cm1.tav")), -1);
        // Failing with the right message is not enough: nothing may have been written through the
        // link, so the folder behind it must still be empty.
        QVERIFY(QDir(ailleurs.path()).isEmpty());
        break;
    }
    case Echec::DossierQuiz: {
        const QString quiz = programme + QStringLiteral("chat.qcm");
        QVERIFY(QDir().mkpath(quiz));
        QString raison;
        // The write reports its failure by returning false and filling raison. The box comes from
        // message_enregistrement, which is given that reason, so it is expected only from there
        // on.
        QVERIFY(!kal::ecrire_fichier_qcm(quiz, {kal::QuestionQcm{"Q", "A", "B", "C", "A"}}, &raison));
        kal::textes_anglais();
        noter(QStringLiteral("MsgBox"));
        kal::message_enregistrement(quiz, raison);
        break;
    }
    }
    // Checked before the text: had the box not come, vu would be empty, and the errors gathered by
    // the responder explain more than a failed comparison.
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join(QLatin1Char('\n'))));
    QCOMPARE(vu, attendu.arg(programme));
}

// No file is touched here: the cause and the reason are given directly, so the rows test the
// wording alone. The cause and the place choose what is said to be wrong, and the reader chooses
// the advice. The reason is quoted after the path in the last paragraph.
void TestEchecFichier::message_data()
{
    QTest::addColumn<QString>("quoi");
    QTest::addColumn<rt::Lecteur>("lecteur");
    // Where the file lies: in the program folder ("programme"), elsewhere
    // ("ailleurs"), or in a folder beside it whose name begins with the
    // program folder's ("voisin": prog and prog2); or the folder the
    // program opens itself, its flags folder ("dossier").
    QTest::addColumn<QString>("ou");
    QTest::addColumn<rt::CauseFichier>("cause");
    QTest::addColumn<QString>("raison");
    QTest::addColumn<QString>("attendu"); // %1 stands for the file

    using C = rt::CauseFichier;
    const auto eleve = rt::Lecteur::Eleve;
    const auto maitre = rt::Lecteur::Maitre;
    QTest::newRow("pupil, read-only program folder")
        << "Your results were not saved" << eleve << "programme" << C::LectureSeule << "Read-only file system"
        << "Your results were not saved: the program folder cannot be written. Ask your teacher.\n\n"
           "%1: Read-only file system";
    // A busy file frees itself, so the pupil is told to try again; in the rows around it she is
    // sent to her teacher.
    QTest::newRow("pupil, busy")
        << "Your name could not be chosen" << eleve << "programme" << C::Occupe
        << "the file is in use at another workstation"
        << "Your name could not be chosen: another computer is using the file. Try again in a moment.\n\n"
           "%1: the file is in use at another workstation";
    QTest::newRow("pupil, folder missing")
        << "The list of pupils could not be read" << eleve << "programme" << C::DossierAbsent << "No such file or directory"
        << "The list of pupils could not be read: its folder cannot be found. Ask your teacher.\n\n"
           "%1: No such file or directory";
    QTest::newRow("teacher, disk full elsewhere")
        << "The file was not saved" << maitre << "ailleurs" << C::Plein << "No space left on device"
        << "The file was not saved: the disk is full. Make room on the disk.\n\n%1: No space left on device";
    // Interdit concerns the folder, so the advice is to open it for writing or choose another.
    // Protege, in the next row, concerns the file alone, and its advice names only the file.
    QTest::newRow("teacher, not allowed")
        << "The preferences were not saved" << maitre << "programme" << C::Interdit << "Permission denied"
        << "The preferences were not saved: this computer may not change the program folder. Let the users of "
           "this computer write in the folder, or choose another one.\n\n%1: Permission denied";
    QTest::newRow("teacher, read-only file")
        << "The pupil was not added" << maitre << "programme" << C::Protege << "Permission denied"
        << "The pupil was not added: this computer may not change the file. Let the users of this computer write "
           "the file named below.\n\n%1: Permission denied";
    // An empty reason leaves the path alone on its line, with no colon after it.
    QTest::newRow("teacher, file missing, no reason given")
        << "The names were not imported" << maitre << "ailleurs" << C::FichierAbsent << ""
        << "The names were not imported: the file cannot be found. Check that the file is there.\n\n%1";
    // With a program folder named prog, the file lies in prog2. The path of the second begins with
    // the letters of the first, so a comparison that ignored the slash would wrongly announce the
    // program folder; the text must say "its folder".
    QTest::newRow("teacher, read-only folder beside the program folder, of a name that begins as its")
        << "The file was not saved" << maitre << "voisin" << C::LectureSeule << "Read-only file system"
        << "The file was not saved: its folder cannot be written. Let the users of this computer write in the "
           "folder, or choose another one.\n\n%1: Read-only file system";
    QTest::newRow("pupil, a folder in the file's place")
        << "The list of pupils could not be read" << eleve << "programme" << C::DossierALaPlace
        << "a folder stands where the file should be (Is a directory)"
        << "The list of pupils could not be read: a folder stands where the file should be. Ask your teacher.\n\n"
           "%1: a folder stands where the file should be (Is a directory)";
    QTest::newRow("teacher, a folder in the file's place")
        << "The group was not erased" << maitre << "programme" << C::DossierALaPlace
        << "a folder stands where the file should be (Is a directory)"
        << "The group was not erased: a folder stands where the file should be. Move or rename the folder named "
           "below.\n\n%1: a folder stands where the file should be (Is a directory)";
    QTest::newRow("teacher, a FIFO in the file's place")
        << "The file was not saved" << maitre << "ailleurs" << C::PasUnFichier
        << "something that is not a file stands where the file should be"
        << "The file was not saved: something that is not a file stands where the file should be. Remove what "
           "stands at the name below.\n\n%1: something that is not a file stands where the file should be";
    QTest::newRow("teacher, too large")
        << "The list of pupils could not be read" << maitre << "programme" << C::TropGrand
        << "the file is larger than a group can be (3,014,565 bytes; at most 3,014,564 bytes)"
        << "The list of pupils could not be read: the file is too large. Check the file named below.\n\n"
           "%1: the file is larger than a group can be (3,014,565 bytes; at most 3,014,564 bytes)";
    QTest::newRow("teacher, a link")
        << "The group was not erased" << maitre << "dossier" << C::Lien << "the flags folder is a link"
        << "The group was not erased: the program does not write through a link. Put the file or folder itself in "
           "place of the link.\n\n%1: the flags folder is a link";
    // The place is a folder the program opens itself, so both the fault and the remedy speak of
    // opening it, unlike the other Interdit row, which is about changing the program folder.
    QTest::newRow("teacher, the flags folder refused")
        << "The results were not set back to zero" << maitre << "dossier" << C::Interdit
        << "the users of this computer may not open the folder (Permission denied)"
        << "The results were not set back to zero: this computer may not open the folder. Let the users of this "
           "computer open and write in the folder named below.\n\n%1: the users of this computer may not open the "
           "folder (Permission denied)";
    QTest::newRow("teacher, anything else")
        << "The group was not erased" << maitre << "programme" << C::Autre << "Is a directory"
        << "The group was not erased: the file could not be used. Check the file named below.\n\n"
           "%1: Is a directory";
}

void TestEchecFichier::message()
{
    QFETCH(QString, quoi);
    QFETCH(rt::Lecteur, lecteur);
    QFETCH(QString, ou);
    QFETCH(rt::CauseFichier, cause);
    QFETCH(QString, raison);
    QFETCH(QString, attendu);
    tavtest::Environnement env;
    QString programme = env.programme();
    // Takes off the final slash so that "2/quiz.qcm" can be glued to the folder's name: a path
    // ending in prog/ becomes prog2/quiz.qcm.
    programme.chop(1);
    // "ailleurs" has no test of its own: whatever is none of the three named places falls through
    // to the data folder. A misspelt place in a row would end up there too.
    const QString fichier = ou == QLatin1String("programme") ? env.programme() + QStringLiteral("flags/Annacm1.flg")
                            : ou == QLatin1String("voisin")  ? programme + QStringLiteral("2/quiz.qcm")
                            : ou == QLatin1String("dossier") ? env.programme() + QStringLiteral("flags/")
                                                             : env.donnees() + QStringLiteral("/quiz.qcm");
    QCOMPARE(rt::message_echec(quoi, lecteur, {fichier, cause, raison}), attendu.arg(fichier));
}

// Several files: the first one's cause speaks, each file has a line
// holding its path as it is (a screen reader reads it, a copy of the
// message carries it), and a path wider than the box breaks where the box
// draws it, the box staying within the screen.
void TestEchecFichier::cheminLong()
{
    tavtest::Environnement env;
    const QString a = env.programme() + QStringLiteral("passe.dat");
    // The 300 letters form a single folder name with no space in it, so the box has no easy place
    // to break the line. The path is only text here; the folder is not created.
    const QString b = env.programme() + QStringLiteral("%1/defaut.dat").arg(QString(300, QLatin1Char('x')));
    const QString vu = rt::message_echec(QStringLiteral("Some of the preferences were not saved"), rt::Lecteur::Maitre,
                                         {{a, rt::CauseFichier::Plein, QStringLiteral("No space left on device")},
                                          {b, rt::CauseFichier::Autre, QStringLiteral("Is a directory")}});
    // The list holds Plein, then Autre. Only the first cause may appear in the opening sentence.
    QVERIFY(vu.startsWith(QStringLiteral("Some of the preferences were not saved: the disk is full.")));
    const QStringList lignes = vu.split(QLatin1Char('\n'));
    // Four lines: the sentence, an empty line, and one line for each of the two files. The long
    // path therefore holds no line break, even though it is wider than a box.
    QCOMPARE(lignes.size(), 4);
    QVERIFY(lignes.at(1).isEmpty());
    QCOMPARE(lignes.at(2), a + QStringLiteral(": No space left on device"));
    QCOMPARE(lignes.at(3), b + QStringLiteral(": Is a directory"));

    tavtest::Repondeur rep;
    QString texte;
    int largeur = 0;
    int hauteur = 0;
    int ligne = 0;
    // The measures are taken inside the handler, while the box is on screen. Once OK is clicked,
    // MsgBox returns and there is no window left to measure.
    rep.attendre(QStringLiteral("MsgBox"), [&](QWidget* w) {
        largeur = w->width();
        // The name Qt gives the label that holds the text of a message box. Its font gives the
        // height of one line, against which the height of the label is compared.
        const auto* etiquette = w->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        hauteur = etiquette ? etiquette->height() : 0;
        ligne = etiquette ? etiquette->fontMetrics().height() : 0;
        texte = static_cast<QMessageBox*>(w)->text();
        static_cast<QMessageBox*>(w)->button(QMessageBox::Ok)->click();
    });
    rt::MsgBox(vu);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join(QLatin1Char('\n'))));
    // Wherever the box broke the long path to draw it, its text must be the message unchanged.
    QCOMPARE(texte, vu);
    QVERIFY2(largeur <= QGuiApplication::primaryScreen()->availableGeometry().width(),
             qPrintable(QStringLiteral("a box %1 pixels wide").arg(largeur)));
    // Four lines, and more: the long path takes several.
    QVERIFY2(hauteur >= 6 * ligne, qPrintable(QStringLiteral("%1 pixels for lines of %2").arg(hauteur).arg(ligne)));
}

void TestEchecFichier::raisonsDesGestes_data()
{
    // One table of what the pupil and the teacher read when a file of the
    // program folder cannot be used: the reason is the first failing call's
    // (a flags folder that cannot be made on a read-only disk cannot be
    // written, it is not missing), a file that was being made "could not
    // be created", and the words are for whoever acts (never "Ask your
    // teacher" to the teacher). The first paragraph of each box shown.
    QTest::addColumn<Lieu>("lieu");
    QTest::addColumn<Geste>("geste");
    QTest::addColumn<QStringList>("messages");

    // Fragments glued together in the rows below. Those that state a cause start with a colon and
    // those that give advice with a space, so nom + ecrit + eleve reads "Your name could not be
    // chosen: the program folder cannot be written. Ask your teacher."
    const QString eleve = QStringLiteral(" Ask your teacher.");
    const QString dossier = QStringLiteral(" Let the users of this computer write in the folder, or choose another one.");
    const QString partage = QStringLiteral(" Check that the folder (or the network share) is there.");
    const QString fichier = QStringLiteral(" Let the users of this computer write the file named below.");
    const QString place = QStringLiteral(" Make room on the disk.");
    const QString attendre = QStringLiteral(" Try again in a moment.");
    const QString ecrit = QStringLiteral(": the program folder cannot be written.");
    const QString protege = QStringLiteral(": this computer may not change the file.");
    const QString absent = QStringLiteral(": the program folder cannot be found.");
    const QString plein = QStringLiteral(": the disk is full.");
    const QString autre = QStringLiteral(": another computer is using the file.");
    const QString sauve = QStringLiteral("Results are saved!");
    const QString nom = QStringLiteral("Your name could not be chosen");
    const QString resultats = QStringLiteral("Your results were not saved");
    // Results that could not be written are kept for the next try.
    const QString gardes = QStringLiteral(
        " Your results are kept: they will be saved at your next change of pupil or when you quit.");
    const QString ajoute = QStringLiteral("The pupil was not added");
    const QString efface = QStringLiteral("The pupil was not erased");
    const QString liste = QStringLiteral("The list of pupils could not be read");

    using L = Lieu;
    using G = Geste;
    auto ligne = [](const char* nomLigne, Lieu l, Geste ge, const QStringList& m) {
        QTest::newRow(nomLigne) << l << ge << m;
    };
    ligne("read-only folder, start", L::DossierLectureSeule, G::Demarrage,
          {"The group's file could not be created" + ecrit + eleve});
    ligne("read-only folder, pupil picks her name", L::DossierLectureSeule, G::ChoixDuNom, {nom + ecrit + eleve});
    ligne("read-only folder, pupil saves", L::DossierLectureSeule, G::Enregistrement, {resultats + ecrit + eleve + gardes});
    ligne("read-only folder, teacher erases", L::DossierLectureSeule, G::Effacement, {efface + ecrit + dossier});
    ligne("read-only folder, teacher adds", L::DossierLectureSeule, G::Ajout, {ajoute + ecrit + dossier});
    ligne("read-only file, pupil picks her name", L::FichierLectureSeule, G::ChoixDuNom, {nom + protege + eleve});
    ligne("read-only file, pupil saves", L::FichierLectureSeule, G::Enregistrement, {resultats + protege + eleve + gardes});
    ligne("read-only file, teacher adds", L::FichierLectureSeule, G::Ajout, {ajoute + protege + fichier});
    ligne("missing folder, pupil opens her list", L::DossierAbsent, G::ListeEleve, {liste + absent + eleve});
    ligne("missing folder, pupil saves", L::DossierAbsent, G::Enregistrement, {resultats + absent + eleve + gardes});
    ligne("missing folder, teacher opens the list", L::DossierAbsent, G::ListeMaitre, {liste + absent + partage});
    ligne("full disk, pupil picks her name", L::DisquePlein, G::ChoixDuNom, {nom + plein + eleve});
    // Two boxes are expected in this order. The results themselves were saved and only the chart
    // failed, so the second message does not end with the sentence about results being kept for
    // later.
    ligne("full disk, pupil saves", L::DisquePlein, G::Enregistrement,
          {sauve, "Your results were saved, but your progression chart was not brought up to date" + plein + eleve});
    ligne("full disk, teacher erases", L::DisquePlein, G::Effacement, {efface + plein + place});
    ligne("full disk, teacher saves the outgoing pupil", L::DisquePlein, G::SortieDuMaitre,
          {sauve, "The pupil's results were saved, but the progression chart was not brought up to date" + plein
                      + place});
    // Two kinds of occupation are told apart in these four rows. When picking or erasing a name,
    // the pupil's flag is held by another station; when saving or adding, it is the group file
    // that is locked, and the message then names the file as busy.
    ligne("file in use, pupil picks her name", L::FichierOccupe, G::ChoixDuNom, {kOccupe});
    ligne("file in use, pupil saves", L::FichierOccupe, G::Enregistrement, {resultats + autre + attendre + gardes});
    ligne("file in use, teacher erases", L::FichierOccupe, G::Effacement, {kOccupe});
    ligne("file in use, teacher adds", L::FichierOccupe, G::Ajout, {ajoute + autre + attendre});
}

// Sets the scene, plays one gesture, then compares the boxes seen. The order matters: the disk is
// mounted, files are written, rights are taken away, the main form is built, and only then is the
// place filled, moved or occupied. Windows are modal, so each one is announced to the responder
// before the click or call that opens it, and windows opened from another are announced inside
// that one's handler.
void TestEchecFichier::raisonsDesGestes()
{
    QFETCH(Lieu, lieu);
    QFETCH(Geste, geste);
    QFETCH(QStringList, messages);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    const QString programme = env.programme();
    const QString groupe = programme + QStringLiteral("inconnue.tav");
    const QString drapeau = programme + QStringLiteral("flags/Annainconnue.flg");

    tavtest::DisqueMinuscule tmpfs;
    // A read-only or full program folder needs a file system of its own. It is mounted before any
    // file is written, since a mount hides what the folder held before.
    if (lieu == Lieu::DossierLectureSeule || lieu == Lieu::DisquePlein) {
        if (const QString pourquoi = tavtest::monterSiTmpfs(tavtest::Disque::Tmpfs, tmpfs, programme);
            !pourquoi.isEmpty())
            QSKIP(qPrintable(pourquoi));
    }
    // For the start, the group file must be missing: the message expected is about the failure to
    // create it.
    if (geste != Geste::Demarrage)
        env.ecrire(QStringLiteral("inconnue.tav"), mt::groupe({mt::fiche("Anna", 900), mt::fiche("Bob")}));
    if (lieu == Lieu::FichierLectureSeule) {
        env.ecrire(QStringLiteral("flags/Annainconnue.flg"), QByteArray(40, ' ')); // left by a dead station
        // Both files lose the right to be written, because the gestures do not meet the same one:
        // picking a name needs the flag, while saving and adding a pupil need the group file.
        for (const QString& f : {groupe, drapeau})
            QVERIFY(QFile::setPermissions(f, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    }
    // Only now, because the group file above had to be written while the disk still accepted it.
    if (lieu == Lieu::DossierLectureSeule)
        QVERIFY(tmpfs.lectureSeule());
    tav::lire_pw_dat();

    // The pupil at work, her results pending.
    const auto auTravail = [] {
        // Sets up the state that saving starts from: a current pupil, her record with changed
        // figures, and the mark that results are waiting. Without that mark there would be nothing
        // to save.
        g.nom_eleve = mg::nom20("Anna");
        g.fiche_eleve = mt::fiche("Anna", 1200);
        g.fiche_eleve.comprehension = 80;
        g.fiche_eleve.efficacite = 5;
        g.resultats_a_sauver = 1;
    };

    tavtest::Repondeur rep(15000);
    QStringList vus;
    // Stand for another computer. Both are declared at the level of the test, not in the branches
    // that use them, so that what they hold lasts for the whole gesture.
    mg::Drapeau autreStation(programme);
    rt::FichierEnregistrements autrePoste;
    // Each box expected: its text noted, then closed; meanwhile the other
    // station that held the group file is done with it.
    const auto noter = [&rep, &vus, &autrePoste](const QStringList& textes) {
        // Queues the boxes in the order of the texts. A text only decides which kind of window to
        // wait for; what the windows really said goes into vus and is compared at the very end.
        for (const QString& t : textes) {
            if (t == kOccupe) {
                mt::noterMsgBox(rep, &vus);
                continue;
            }
            rep.attendre(QStringLiteral("aff_msg"), [&vus, &autrePoste](QWidget* w) {
                vus << static_cast<tav::AffMsg*>(w)->Label1->text();
                autrePoste.fermer();
                tavtest::cliquerSur(w, QStringLiteral("Command1"));
            });
        }
    };

    // For the start, the gesture is the first creation of the main form, so its box is expected
    // and checked here, before the common path below asks for the form again.
    if (geste == Geste::Demarrage) {
        noter(messages);
        rt::forme<tav::Feuille1>();
        QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    }
    tav::Feuille1* f = rt::forme<tav::Feuille1>();
    // The two timers are stopped so that nothing they trigger can run in the middle of the
    // gesture.
    f->Minuterie1->setEnabled(false);
    f->Timer1->setEnabled(false);

    // Filled after the form is built and the group file is written, so that the gesture is the
    // first thing to run short of room.
    if (lieu == Lieu::DisquePlein)
        QVERIFY(tmpfs.remplir());
    if (lieu == Lieu::DossierAbsent) {
        // The folder is renamed, which makes its path vanish while the program is running. The
        // final slash is removed first so that the new suffix lands on the folder's own name.
        QString ailleurs = programme;
        ailleurs.chop(1);
        QVERIFY(QDir().rename(ailleurs, ailleurs + QStringLiteral(".parti")));
    }
    // Takes the flag of Anna in this group as another station would. Prise is also checked because
    // a flag not taken would let the gesture succeed and blur the cause of the failure.
    if (lieu == Lieu::FichierOccupe && (geste == Geste::ChoixDuNom || geste == Geste::Effacement))
        QCOMPARE(autreStation.prendre(mg::nom20("Anna"), QStringLiteral("inconnue.tav")), mg::Prise::Prise);
    // Another station writing the group file, for longer than a station waits.
    const auto occuper = [&] {
        // Does nothing for the other gestures and places. It is a lambda rather than a step of the
        // setup because the right moment differs: adding a pupil first needs the list opened, and
        // locks the file only then.
        if (lieu == Lieu::FichierOccupe && (geste == Geste::Enregistrement || geste == Geste::Ajout)) {
            QVERIFY(autrePoste.ouvrir(groupe, false));
            QCOMPARE(autrePoste.verrouiller(rt::Verrou::Exclusif, 0, 0), rt::Verrouillage::Obtenu);
        }
    };
    // Optional because only one place needs it, and because it can then be ended by hand before
    // the final checks. It starts after the files and the form are ready.
    std::optional<tavtest::PermissionsAppliquees> permissions;
    if (lieu == Lieu::FichierLectureSeule)
        permissions.emplace();

    // Clicks the middle of Anna's row, as a user would. Names are trimmed before comparison, so
    // padding does not matter. A name not found marks the test as failed but only leaves this
    // lambda, so the calling handler still goes on to close its window.
    const auto cliquerNom = [](QListWidget* l) {
        for (int i = 0; i < l->count(); ++i)
            if (l->item(i)->text().trimmed() == QLatin1String("Anna")) {
                QTest::mouseClick(l->viewport(), Qt::LeftButton, Qt::NoModifier,
                                  l->visualItemRect(l->item(i)).center());
                return;
            }
        QFAIL("Anna is not listed");
    };
    // Opens the teacher's list and runs the given action in it. The password box is announced
    // first because it comes first. The list is closed after the action has returned, boxes
    // included, which lets trigger() return.
    const auto listeDuMaitre = [&](const std::function<void(tav::ChangerEleve*)>& action) {
        mt::taperMotPasse(rep, QStringLiteral("tavoro"));
        rep.attendre(QStringLiteral("changer_eleve"), [action](QWidget* w) {
            action(static_cast<tav::ChangerEleve*>(w));
            QTest::mouseClick(static_cast<tav::ChangerEleve*>(w)->Commande2, Qt::LeftButton);
        });
        f->action(QStringLiteral("changer"))->trigger();
    };

    switch (geste) {
    case Geste::Demarrage:
        break;
    case Geste::ListeEleve:
    case Geste::ChoixDuNom:
        // With a missing folder, the message comes as the list is being opened, so it is queued
        // before the list. When a name is picked, it comes from the click, and is queued inside
        // the list's handler.
        if (geste == Geste::ListeEleve)
            noter(messages);
        rep.attendre(QStringLiteral("eleves"), [&](QWidget* w) {
            if (geste == Geste::ChoixDuNom) {
                noter(messages);
                cliquerNom(w->findChild<QListWidget*>(QStringLiteral("listenoms")));
            }
            tavtest::cliquerSur(w, QStringLiteral("Commande2"));
        });
        tav::bouton_eleve();
        break;
    case Geste::Enregistrement:
        auTravail();
        occuper();
        // The program asks before it saves: the question is answered yes first, and only then can
        // the messages come.
        tavtest::attendreBoite(rep, QStringLiteral("aff_input"), {}, QStringLiteral("bouton_oui"));
        noter(messages);
        tav::enregistrer_resultats();
        break;
    case Geste::ListeMaitre:
        mt::taperMotPasse(rep, QStringLiteral("tavoro"));
        // Queued between the password and the list: the failure is told first, then the list still
        // opens and has to be closed.
        noter(messages);
        rep.attendre(QStringLiteral("changer_eleve"),
                     [](QWidget* w) { QTest::mouseClick(static_cast<tav::ChangerEleve*>(w)->Commande2, Qt::LeftButton); });
        f->action(QStringLiteral("changer"))->trigger();
        break;
    case Geste::Effacement:
        listeDuMaitre([&](tav::ChangerEleve* c) {
            cliquerNom(c->listenoms);
            // Erasing asks for the password a second time, so this box is queued before the
            // messages that follow it.
            mt::taperMotPasse(rep, QStringLiteral("tavoro"));
            noter(messages);
            QTest::mouseClick(c->Commande4, Qt::LeftButton);
        });
        break;
    case Geste::Ajout:
        listeDuMaitre([&](tav::ChangerEleve* c) {
            // Locked here, with the list already open, so that the lock meets the addition and not
            // the reading of the names.
            occuper();
            tavtest::attendreBoite(rep, QStringLiteral("aff_saisie"), [](QWidget* w) {
                QTest::keyClicks(w->findChild<QLineEdit*>(QStringLiteral("Text1")), QStringLiteral("Zoe"));
            }, QStringLiteral("Command1"));
            noter(messages);
            QTest::mouseClick(c->Commande3, Qt::LeftButton);
        });
        break;
    // Joins two sequences: the password first, then the question about the results still waiting,
    // answered yes, then the messages, and last the teacher's list.
    case Geste::SortieDuMaitre:
        auTravail();
        mt::taperMotPasse(rep, QStringLiteral("tavoro"));
        tavtest::attendreBoite(rep, QStringLiteral("aff_input"), {}, QStringLiteral("bouton_oui"));
        noter(messages);
        rep.attendre(QStringLiteral("changer_eleve"),
                     [](QWidget* w) { QTest::mouseClick(static_cast<tav::ChangerEleve*>(w)->Commande2, Qt::LeftButton); });
        f->action(QStringLiteral("changer"))->trigger();
        break;
    }
    // Ends the restricted permissions before the checks, and before the locals declared earlier
    // are cleaned up.
    permissions.reset();
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QStringList premiers;
    // Keeps what comes before the first blank line. The paragraph cut off holds the path and the
    // system's words, which boites() compares in full.
    for (const QString& v : vus)
        premiers << v.section(QStringLiteral("\n\n"), 0, 0).trimmed();
    // Comparing the two lists also checks the number of boxes and their order.
    QCOMPARE(premiers, messages);
}

QTEST_MAIN(TestEchecFichier)
#include "test_echec_fichier.moc"
