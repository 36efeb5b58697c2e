// The message of a file that could not be read or written: the cause told
// in plain words, from the system's error number or from what the place
// shows, and the message a pupil or the teacher reads.
#include "runtime/echec_fichier.h"
#include "pupils/eleves.h"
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

#include <cerrno>
#include <optional>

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

const QString kOccupe = QStringLiteral("This pupil is working!");

} // namespace

Q_DECLARE_METATYPE(rt::CauseFichier)
Q_DECLARE_METATYPE(rt::Lecteur)
Q_DECLARE_METATYPE(Lieu)
Q_DECLARE_METATYPE(Geste)

class TestEchecFichier : public QObject {
    Q_OBJECT
private slots:
    void cause_data();
    void cause();
    void message_data();
    void message();
    void raisonsDesGestes_data();
    void raisonsDesGestes();
    void cheminLong();
};

void TestEchecFichier::cause_data()
{
    QTest::addColumn<QString>("place");  // where the file goes, under the program folder
    QTest::addColumn<int>("erreur");     // errno, 0 when the system said nothing
    QTest::addColumn<rt::CauseFichier>("cause");

    using C = rt::CauseFichier;
    QTest::newRow("read-only disk") << "cm1.tav" << EROFS << C::LectureSeule;
    QTest::newRow("disk full") << "cm1.tav" << ENOSPC << C::Plein;
    QTest::newRow("quota used up") << "cm1.tav" << EDQUOT << C::Plein;
    QTest::newRow("no permission") << "cm1.tav" << EACCES << C::Interdit;
    QTest::newRow("operation not permitted") << "cm1.tav" << EPERM << C::Interdit;
    QTest::newRow("no permission on a file of a folder that may change") << "un_fichier" << EACCES << C::Protege;
    QTest::newRow("busy") << "flags/Annacm1.flg" << EBUSY << C::Occupe;
    QTest::newRow("locked, try again") << "cm1.tav" << EAGAIN << C::Occupe;
    QTest::newRow("a program running from the file") << "Tavoro32" << ETXTBSY << C::Occupe;
    // Some file systems answer a write on a read-only disk so.
    QTest::newRow("no permission on a read-only disk") << "lecture_seule/cm1.tav" << EACCES << C::LectureSeule;
    QTest::newRow("not permitted on a read-only disk") << "lecture_seule/cm1.tav" << EPERM << C::LectureSeule;
    QTest::newRow("file missing in its folder") << "absent.tav" << ENOENT << C::FichierAbsent;
    QTest::newRow("folder missing") << "flags/Annacm1.flg" << ENOENT << C::DossierAbsent;
    QTest::newRow("a file where a folder goes") << "un_fichier/x.flg" << ENOTDIR << C::DossierAbsent;
    // The system said nothing precise: the place tells.
    QTest::newRow("nothing said, folder missing") << "flags/Annacm1.flg" << 0 << C::DossierAbsent;
    QTest::newRow("nothing said, a folder in the file's place") << "dossier.dat" << 0 << C::Autre;
    QTest::newRow("a folder in the file's place") << "dossier.dat" << EISDIR << C::Autre;
}

void TestEchecFichier::cause()
{
    QFETCH(QString, place);
    QFETCH(int, erreur);
    QFETCH(rt::CauseFichier, cause);
    tavtest::Environnement env;
    env.ecrire(QStringLiteral("un_fichier"), "x");
    QVERIFY(QDir().mkpath(env.programme() + QStringLiteral("dossier.dat")));
    tavtest::DisqueMinuscule disque;
    if (place.startsWith(QLatin1String("lecture_seule/"))) {
        const QString dossier = env.programme() + QStringLiteral("lecture_seule");
        QVERIFY(QDir().mkpath(dossier));
        QString pourquoi;
        if (!disque.monter(dossier, 64 * 1024, &pourquoi))
            QSKIP(qPrintable(pourquoi));
        QVERIFY(disque.lectureSeule());
    }
    QCOMPARE(rt::cause_echec(env.programme() + place, erreur), cause);
}

void TestEchecFichier::message_data()
{
    QTest::addColumn<QString>("quoi");
    QTest::addColumn<rt::Lecteur>("lecteur");
    // Where the file lies: in the program folder ("programme"), elsewhere
    // ("ailleurs"), or in a folder beside it whose name begins with the
    // program folder's ("voisin": prog and prog2).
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
    QTest::newRow("teacher, not allowed")
        << "The preferences were not saved" << maitre << "programme" << C::Interdit << "Permission denied"
        << "The preferences were not saved: this computer may not change the program folder. Let the users of "
           "this computer write in the folder, or choose another one.\n\n%1: Permission denied";
    QTest::newRow("teacher, read-only file")
        << "The pupil was not added" << maitre << "programme" << C::Protege << "Permission denied"
        << "The pupil was not added: this computer may not change the file. Let the users of this computer write "
           "the file named below.\n\n%1: Permission denied";
    QTest::newRow("teacher, file missing, no reason given")
        << "The names were not imported" << maitre << "ailleurs" << C::FichierAbsent << ""
        << "The names were not imported: the file cannot be found. Check that the file is there.\n\n%1";
    QTest::newRow("teacher, read-only folder beside the program folder, of a name that begins as its")
        << "The file was not saved" << maitre << "voisin" << C::LectureSeule << "Read-only file system"
        << "The file was not saved: its folder cannot be written. Let the users of this computer write in the "
           "folder, or choose another one.\n\n%1: Read-only file system";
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
    programme.chop(1);
    const QString fichier = ou == QLatin1String("programme") ? env.programme() + QStringLiteral("flags/Annacm1.flg")
                            : ou == QLatin1String("voisin")  ? programme + QStringLiteral("2/quiz.qcm")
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
    const QString b = env.programme() + QStringLiteral("%1/defaut.dat").arg(QString(300, QLatin1Char('x')));
    const QString vu = rt::message_echec(QStringLiteral("Some of the preferences were not saved"), rt::Lecteur::Maitre,
                                         {{a, rt::CauseFichier::Plein, QStringLiteral("No space left on device")},
                                          {b, rt::CauseFichier::Autre, QStringLiteral("Is a directory")}});
    QVERIFY(vu.startsWith(QStringLiteral("Some of the preferences were not saved: the disk is full.")));
    const QStringList lignes = vu.split(QLatin1Char('\n'));
    QCOMPARE(lignes.size(), 4);
    QVERIFY(lignes.at(1).isEmpty());
    QCOMPARE(lignes.at(2), a + QStringLiteral(": No space left on device"));
    QCOMPARE(lignes.at(3), b + QStringLiteral(": Is a directory"));

    tavtest::Repondeur rep;
    QString texte;
    int largeur = 0;
    int hauteur = 0;
    int ligne = 0;
    rep.attendre(QStringLiteral("MsgBox"), [&](QWidget* w) {
        largeur = w->width();
        const auto* etiquette = w->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        hauteur = etiquette ? etiquette->height() : 0;
        ligne = etiquette ? etiquette->fontMetrics().height() : 0;
        texte = static_cast<QMessageBox*>(w)->text();
        static_cast<QMessageBox*>(w)->button(QMessageBox::Ok)->click();
    });
    rt::MsgBox(vu);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join(QLatin1Char('\n'))));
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
    ligne("full disk, pupil saves", L::DisquePlein, G::Enregistrement,
          {sauve, "Your results were saved, but your progression chart was not brought up to date" + plein + eleve});
    ligne("full disk, teacher erases", L::DisquePlein, G::Effacement, {efface + plein + place});
    ligne("full disk, teacher saves the outgoing pupil", L::DisquePlein, G::SortieDuMaitre,
          {sauve, "The pupil's results were saved, but the progression chart was not brought up to date" + plein
                      + place});
    ligne("file in use, pupil picks her name", L::FichierOccupe, G::ChoixDuNom, {kOccupe});
    ligne("file in use, pupil saves", L::FichierOccupe, G::Enregistrement, {resultats + autre + attendre + gardes});
    ligne("file in use, teacher erases", L::FichierOccupe, G::Effacement, {kOccupe});
    ligne("file in use, teacher adds", L::FichierOccupe, G::Ajout, {ajoute + autre + attendre});
}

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
    if (lieu == Lieu::DossierLectureSeule || lieu == Lieu::DisquePlein) {
        if (const QString pourquoi = tavtest::monterSiTmpfs(tavtest::Disque::Tmpfs, tmpfs, programme);
            !pourquoi.isEmpty())
            QSKIP(qPrintable(pourquoi));
    }
    if (geste != Geste::Demarrage)
        env.ecrire(QStringLiteral("inconnue.tav"), mt::groupe({mt::fiche("Anna", 900), mt::fiche("Bob")}));
    if (lieu == Lieu::FichierLectureSeule) {
        env.ecrire(QStringLiteral("flags/Annainconnue.flg"), QByteArray(40, ' ')); // left by a dead station
        for (const QString& f : {groupe, drapeau})
            QVERIFY(QFile::setPermissions(f, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    }
    if (lieu == Lieu::DossierLectureSeule)
        QVERIFY(tmpfs.lectureSeule());
    tav::lire_pw_dat();

    // The pupil at work, her results pending.
    const auto auTravail = [] {
        g.nom_eleve = mg::nom20("Anna");
        g.fiche_eleve = mt::fiche("Anna", 1200);
        g.fiche_eleve.comprehension = 80;
        g.fiche_eleve.efficacite = 5;
        g.resultats_a_sauver = 1;
    };

    tavtest::Repondeur rep(15000);
    QStringList vus;
    mg::Drapeau autreStation(programme);
    rt::FichierEnregistrements autrePoste;
    // Each box expected: its text noted, then closed; meanwhile the other
    // station that held the group file is done with it.
    const auto noter = [&rep, &vus, &autrePoste](const QStringList& textes) {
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

    if (geste == Geste::Demarrage) {
        noter(messages);
        rt::forme<tav::Feuille1>();
        QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    }
    tav::Feuille1* f = rt::forme<tav::Feuille1>();
    f->Minuterie1->setEnabled(false);
    f->Timer1->setEnabled(false);

    if (lieu == Lieu::DisquePlein)
        QVERIFY(tmpfs.remplir());
    if (lieu == Lieu::DossierAbsent) {
        QString ailleurs = programme;
        ailleurs.chop(1);
        QVERIFY(QDir().rename(ailleurs, ailleurs + QStringLiteral(".parti")));
    }
    if (lieu == Lieu::FichierOccupe && (geste == Geste::ChoixDuNom || geste == Geste::Effacement))
        QCOMPARE(autreStation.prendre(mg::nom20("Anna"), QStringLiteral("inconnue.tav")), mg::Prise::Prise);
    // Another station writing the group file, for longer than a station waits.
    const auto occuper = [&] {
        if (lieu == Lieu::FichierOccupe && (geste == Geste::Enregistrement || geste == Geste::Ajout)) {
            QVERIFY(autrePoste.ouvrir(groupe, false));
            QCOMPARE(autrePoste.verrouiller(rt::Verrou::Exclusif, 0, 0), rt::Verrouillage::Obtenu);
        }
    };
    std::optional<tavtest::PermissionsAppliquees> permissions;
    if (lieu == Lieu::FichierLectureSeule)
        permissions.emplace();

    const auto cliquerNom = [](QListWidget* l) {
        for (int i = 0; i < l->count(); ++i)
            if (l->item(i)->text().trimmed() == QLatin1String("Anna")) {
                QTest::mouseClick(l->viewport(), Qt::LeftButton, Qt::NoModifier,
                                  l->visualItemRect(l->item(i)).center());
                return;
            }
        QFAIL("Anna is not listed");
    };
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
        tavtest::attendreBoite(rep, QStringLiteral("aff_input"), {}, QStringLiteral("bouton_oui"));
        noter(messages);
        tav::enregistrer_resultats();
        break;
    case Geste::ListeMaitre:
        mt::taperMotPasse(rep, QStringLiteral("tavoro"));
        noter(messages);
        rep.attendre(QStringLiteral("changer_eleve"),
                     [](QWidget* w) { QTest::mouseClick(static_cast<tav::ChangerEleve*>(w)->Commande2, Qt::LeftButton); });
        f->action(QStringLiteral("changer"))->trigger();
        break;
    case Geste::Effacement:
        listeDuMaitre([&](tav::ChangerEleve* c) {
            cliquerNom(c->listenoms);
            mt::taperMotPasse(rep, QStringLiteral("tavoro"));
            noter(messages);
            QTest::mouseClick(c->Commande4, Qt::LeftButton);
        });
        break;
    case Geste::Ajout:
        listeDuMaitre([&](tav::ChangerEleve* c) {
            occuper();
            tavtest::attendreBoite(rep, QStringLiteral("aff_saisie"), [](QWidget* w) {
                QTest::keyClicks(w->findChild<QLineEdit*>(QStringLiteral("Text1")), QStringLiteral("Zoe"));
            }, QStringLiteral("Command1"));
            noter(messages);
            QTest::mouseClick(c->Commande3, Qt::LeftButton);
        });
        break;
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
    permissions.reset();
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QStringList premiers;
    for (const QString& v : vus)
        premiers << v.section(QStringLiteral("\n\n"), 0, 0).trimmed();
    QCOMPARE(premiers, messages);
}

QTEST_MAIN(TestEchecFichier)
#include "test_echec_fichier.moc"
