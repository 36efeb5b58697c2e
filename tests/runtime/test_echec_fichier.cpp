// The message of a file that could not be read or written: the cause told
// in plain words, from the system's error number or from what the place
// shows, and the message a pupil or the teacher reads.
#include "runtime/echec_fichier.h"
#include "runtime/messages.h"
#include "runtime/programme.h"
#include "tests/support/boites.h"
#include "tests/support/environnement.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTest>

#include <cerrno>

Q_DECLARE_METATYPE(rt::CauseFichier)
Q_DECLARE_METATYPE(rt::Lecteur)

class TestEchecFichier : public QObject {
    Q_OBJECT
private slots:
    void cause_data();
    void cause();
    void message_data();
    void message();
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
    QTest::newRow("busy") << "flags/Annacm1.flg" << EBUSY << C::Occupe;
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
    QCOMPARE(rt::cause_echec(env.programme() + place, erreur), cause);
}

void TestEchecFichier::message_data()
{
    QTest::addColumn<QString>("quoi");
    QTest::addColumn<rt::Lecteur>("lecteur");
    QTest::addColumn<bool>("dansLeProgramme"); // the file lies in the program folder
    QTest::addColumn<rt::CauseFichier>("cause");
    QTest::addColumn<QString>("raison");
    QTest::addColumn<QString>("attendu"); // %1 stands for the file

    using C = rt::CauseFichier;
    const auto eleve = rt::Lecteur::Eleve;
    const auto maitre = rt::Lecteur::Maitre;
    QTest::newRow("pupil, read-only program folder")
        << "Your results were not saved" << eleve << true << C::LectureSeule << "Read-only file system"
        << "Your results were not saved: the program folder cannot be written. Ask your teacher.\n\n"
           "%1: Read-only file system";
    QTest::newRow("pupil, busy")
        << "Your name could not be chosen" << eleve << true << C::Occupe
        << "the file is in use at another workstation"
        << "Your name could not be chosen: another computer is using the file. Try again in a moment.\n\n"
           "%1: the file is in use at another workstation";
    QTest::newRow("pupil, folder missing")
        << "The list of pupils could not be read" << eleve << true << C::DossierAbsent << "No such file or directory"
        << "The list of pupils could not be read: its folder cannot be found. Ask your teacher.\n\n"
           "%1: No such file or directory";
    QTest::newRow("teacher, disk full elsewhere")
        << "The file was not saved" << maitre << false << C::Plein << "No space left on device"
        << "The file was not saved: the disk is full. Make room on the disk.\n\n%1: No space left on device";
    QTest::newRow("teacher, not allowed")
        << "The preferences were not saved" << maitre << true << C::Interdit << "Permission denied"
        << "The preferences were not saved: this computer may not change the program folder. Let the users of "
           "this computer write in the folder, or choose another one.\n\n%1: Permission denied";
    QTest::newRow("teacher, file missing, no reason given")
        << "The names were not imported" << maitre << false << C::FichierAbsent << ""
        << "The names were not imported: the file cannot be found. Check that the file is there.\n\n%1";
    QTest::newRow("teacher, anything else")
        << "The group was not erased" << maitre << true << C::Autre << "Is a directory"
        << "The group was not erased: the file could not be used. Check the file named below.\n\n"
           "%1: Is a directory";
}

void TestEchecFichier::message()
{
    QFETCH(QString, quoi);
    QFETCH(rt::Lecteur, lecteur);
    QFETCH(bool, dansLeProgramme);
    QFETCH(rt::CauseFichier, cause);
    QFETCH(QString, raison);
    QFETCH(QString, attendu);
    tavtest::Environnement env;
    const QString fichier = dansLeProgramme ? env.programme() + QStringLiteral("flags/Annacm1.flg")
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

QTEST_MAIN(TestEchecFichier)
#include "test_echec_fichier.moc"
