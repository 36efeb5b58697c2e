// The group instructions viewer: which file it reads for the current group,
// what it shows, that nothing changes the text, and how the instructions
// menu, the instructions timer and the tutor meet it on the real main
// window.
#include "app/etat.h"
#include "app/feuille1.h"
#include "app/lanceur.h"
#include "pupils/consignes_groupe.h"
#include "pupils/magasin.h"
#include "runtime/formes.h"
#include "runtime/messages.h"
#include "tests/support/boites.h"
#include "tests/support/environnement.h"
#include "tests/support/texte.h"

#include <QDir>
#include <QMessageBox>
#include <QTest>

using tav::g;

namespace {

// Only gives the main window a current text; the viewer shows the group's file, never this.
const QString kTexte = QStringLiteral("The cat sat on the mat. The dog ran after the cat.");
// Second line of the viewer's heading when the file has something in it, be it a lone line end;
// kSans stands there for an empty, missing or unreadable file.
const QString kAvec = QStringLiteral("Instructions for your group!");
const QString kSans = QStringLiteral("There are no instructions for your group!");

// Loads the form by its registered name, without the menu or the launcher, for tests that only
// read its content. The cast is unchecked, so the name must stay that of a ConsignesGroupe.
tav::ConsignesGroupe* ouvrir()
{
    return static_cast<tav::ConsignesGroupe*>(rt::Registre::charger(QStringLiteral("consignes")));
}

} // namespace

// Follows the viewer from file to screen to the tutor. The first three tests load it directly and
// look at the file chosen, the text and the greeting; the others open it from the menu, the timer
// or the launcher and look at the main window, the keyboard and the closing. g.fenetre_consignes
// links the two halves: 1 while the viewer is there, 0 once closed, and the tutor gives no advice
// until it is back to 0.
class TestConsignesGroupe : public QObject {
    Q_OBJECT
private slots:
    void fichier_data();
    void fichier();
    void contenu_data();
    void contenu();
    void salutation_data();
    void salutation();
    void menuConsignes();
    void minuterieConsignes();
    void lectureSeule();
    void fermetureParLeSysteme();
};

// The expected name is the group file's with its extension replaced by .cns, its capitals kept.
// Names too short for an extension, empty or holding a path fall back to the default group's file.
void TestConsignesGroupe::fichier_data()
{
    QTest::addColumn<QString>("groupe");
    QTest::addColumn<QString>("nom");      // the file the viewer asks for
    QTest::addColumn<QString>("surDisque"); // the file actually read

    QTest::newRow("default group") << "inconnue.tav" << "inconnue.cns" << "inconnue.cns";
    QTest::newRow("other group") << "cm1.tav" << "cm1.cns" << "cm1.cns";
    // The name asked for is CM2.cns while the disk holds cm2.CNS: the capitals are not corrected
    // in the name, so the file must be found by a search that ignores them.
    QTest::newRow("other capitals on disk") << "CM2.TAV" << "CM2.cns" << "cm2.CNS";
    QTest::newRow("any extension is dropped") << "ce1.grp" << "ce1.cns" << "ce1.cns";
    QTest::newRow("name shorter than 4") << "ab" << "inconnue.cns" << "inconnue.cns";
    QTest::newRow("no group name") << "" << "inconnue.cns" << "inconnue.cns";
    // A group file name from a damaged settings file never leads outside
    // the program folder.
    QTest::newRow("folder part") << "../autre.tav" << "inconnue.cns" << "inconnue.cns";
    QTest::newRow("absolute path") << "/tmp/x.tav" << "inconnue.cns" << "inconnue.cns";
}

// Checks the name and the content apart, since they can differ: the viewer may ask for one
// spelling and read another.
void TestConsignesGroupe::fichier()
{
    QFETCH(QString, groupe);
    QFETCH(QString, nom);
    QFETCH(QString, surDisque);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    g.nom_eleve = QStringLiteral("new");
    g.fichier_groupe = groupe;
    // Decoys: every other file the viewer could wrongly read.
    for (const char* autre : {"inconnue.cns", "cm1.cns", "cm2.CNS", "ce1.cns", "../autre.cns"})
        env.ecrire(QString::fromLatin1(autre), QByteArray("instructions of ") + autre);
    // Comes after the loop and replaces the decoy of the same name, so the default file has a text
    // of its own, unlike that of the decoys, which each hold their own name.
    if (surDisque == QLatin1String("inconnue.cns"))
        env.ecrire(surDisque, "instructions of the default group");

    QCOMPARE(tav::fichier_consignes(), nom);
    tav::ConsignesGroupe* c = ouvrir();
    QCOMPARE(c->Text1->texte(), QString::fromLatin1(env.lire(surDisque)));
}

// All rows use the group cm1.tav, so only the state of cm1.cns varies: bytes, no bytes, no file,
// or a folder bearing its name.
void TestConsignesGroupe::contenu_data()
{
    QTest::addColumn<QVariant>("octets"); // invalid: no file
    QTest::addColumn<bool>("dossier");    // a folder in place of the file
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("titre");

    QTest::newRow("two lines") << QVariant(QByteArray("Read the text twice.\r\nThen answer.\r\n")) << false
                               << "Read the text twice.\r\nThen answer.\r\n" << kAvec;
    // A line end alone is instructions: an empty line.
    QTest::newRow("a line end only") << QVariant(QByteArray("\r\n")) << false << "\r\n" << kAvec;
    // The bytes C9 and E8 are followed by plain letters, which is not valid UTF-8, so the text can
    // only be read as Windows-1252. In these literals a hex escape runs on through any hex digit;
    // it ends here because l and v are none.
    QTest::newRow("Windows-1252 accents") << QVariant(QByteArray("\xC9l\xE8ves : lisez\xA0!")) << false
                                          << QString::fromUtf8("Élèves : lisez\u00A0!") << kAvec;
    // The same accents as two bytes each. Read as Windows-1252 they would show as four wrong
    // characters instead of two letters.
    QTest::newRow("UTF-8 from a Linux editor") << QVariant(QByteArray("\xC3\x89l\xC3\xA8ves")) << false
                                               << QString::fromUtf8("Élèves") << kAvec;
    // A QVariant holding an empty QByteArray is still valid, so the file is written with no bytes;
    // the next row's bare QVariant() is invalid and writes none. Both must give the same heading.
    QTest::newRow("empty file") << QVariant(QByteArray()) << false << "" << kSans;
    QTest::newRow("missing file") << QVariant() << false << "" << kSans;
    QTest::newRow("unreadable") << QVariant() << true << "" << kSans;
}

void TestConsignesGroupe::contenu()
{
    QFETCH(QVariant, octets);
    QFETCH(bool, dossier);
    QFETCH(QString, texte);
    QFETCH(QString, titre);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    g.nom_eleve = QStringLiteral("new");
    g.fichier_groupe = QStringLiteral("cm1.tav");
    if (octets.isValid())
        env.ecrire("cm1.cns", octets.toByteArray());
    // A folder exists under the expected name but can't be read as a file, which gives an
    // unreadable case without depending on the permissions of the account running the tests.
    if (dossier)
        QVERIFY(QDir().mkpath(env.programme() + "cm1.cns"));

    // No answer is lined up: even for the unreadable row the viewer has to open by itself and say
    // so in its heading, not in a box.
    tavtest::Repondeur rep;
    tav::ConsignesGroupe* c = ouvrir();
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(c->Text1->texte(), texte);
    QCOMPARE(c->Label1->text(), QStringLiteral("Hello , new\n") + titre + QStringLiteral("\n"));
    QCOMPARE(c->Command1->text(), QStringLiteral("close"));
    QCOMPARE(g.fenetre_consignes, 1);
}

void TestConsignesGroupe::salutation_data()
{
    QTest::addColumn<QString>("eleve");
    QTest::addColumn<QString>("salut");
    // The name as stored, padding blanks included.
    QTest::newRow("pupil") << tav::magasin::nom20(QStringLiteral("Anna"))
                           << "Hello , Anna                \n" + kAvec + "\n";
    QTest::newRow("no pupil") << "new" << "Hello , new\n" + kAvec + "\n";
}

// nom20 fills Anna up to 20 characters, so 16 blanks stand before the line end. The heading must
// not trim them.
void TestConsignesGroupe::salutation()
{
    QFETCH(QString, eleve);
    QFETCH(QString, salut);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    g.nom_eleve = eleve;
    g.fichier_groupe = QStringLiteral("inconnue.tav");
    env.ecrire("inconnue.cns", "Work in pairs.");
    QCOMPARE(ouvrir()->Label1->text(), salut);
}

// Each state the viewer has to change is first set the other way (file menu off, Timer1 on, tutor
// marked), so the checks after the click can't pass by default.
void TestConsignesGroupe::menuConsignes()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    g.fichier_groupe = QStringLiteral("inconnue.tav");
    env.ecrire("inconnue.cns", "Work in pairs.");
    tav::Feuille1* f = tavtest::fenetreAvecTexte(kTexte);
    // As the start-up leaves it with the instructions option on, a pupil
    // chosen and tutor mode on.
    f->activer(QStringLiteral("file"), false);
    f->activer(QStringLiteral("menu_consigne"), true);
    f->Timer1->setEnabled(true);
    QAction* tuteur = f->action(QStringLiteral("tuteur"));
    tuteur->setChecked(true);
    f->Minuterie1->setEnabled(true);
    g.nom_eleve = tav::magasin::nom20(QStringLiteral("Anna"));
    g.fiche_eleve.nom = g.nom_eleve;

    tavtest::Repondeur rep;
    f->action(QStringLiteral("menu_consigne"))->trigger();
    // Looks the window up without creating it, so a menu that opened nothing is caught here.
    auto* c = rt::existante<tav::ConsignesGroupe>();
    QVERIFY(c);
    QVERIFY(c->isVisible());
    QCOMPARE(c->windowModality(), Qt::NonModal);
    QVERIFY(c->windowState() & Qt::WindowMaximized);
    QCOMPARE(c->Text1->texte(), QStringLiteral("Work in pairs."));
    QCOMPARE(g.fenetre_consignes, 1);
    QVERIFY(!f->Timer1->enabled());
    QVERIFY(f->estActif(QStringLiteral("file")));
    QVERIFY(!tuteur->isChecked());

    // While it is open the tutor stays silent, even in tutor mode.
    tuteur->setChecked(true);
    // The mark was just put back, so the open viewer is what holds the advice back. The wait lets
    // the event loop bring up a window that opens late.
    emit f->Minuterie1->tick();
    QTest::qWait(50);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QVERIFY(rep.vues().isEmpty());

    QTest::mouseClick(c->Command1, Qt::LeftButton);
    QCOMPARE(g.fenetre_consignes, 0);
    QVERIFY(!rt::Registre::existante(QStringLiteral("consignes")));

    // Closed: the next tick brings the advice.
    rep.cliquer(QStringLiteral("conseil"), QStringLiteral("Command1"));
    // Neither the mark nor Minuterie1 is touched after the silent tick; closing the viewer is the
    // only change, and it is enough to bring the advice.
    emit f->Minuterie1->tick();
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(rep.vues(), QStringList{"conseil"});
}

// The same opening as from the menu, but by the timer, with no file written: the viewer must come
// up even when it only has the absence of instructions to announce.
void TestConsignesGroupe::minuterieConsignes()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    g.fichier_groupe = QStringLiteral("inconnue.tav");
    g.nom_eleve = QStringLiteral("new");
    tav::Feuille1* f = tavtest::fenetreAvecTexte(kTexte);
    f->Timer1->setEnabled(true);
    f->action(QStringLiteral("tuteur"))->setChecked(true);

    emit f->Timer1->tick();
    auto* c = rt::existante<tav::ConsignesGroupe>();
    QVERIFY(c && c->isVisible());
    // No file for the default group: the greeting says so.
    QCOMPARE(c->Label1->text(), "Hello , new\n" + kSans + "\n");
    QVERIFY(c->Text1->texte().isEmpty());
    // It comes once: the viewer switched its timer off.
    QVERIFY(!f->Timer1->enabled());
    QVERIFY(!f->action(QStringLiteral("tuteur"))->isChecked());
    // The wait leaves time for events after the first tick; the same window must still be the one
    // registered, not a second one.
    QTest::qWait(700);
    QCOMPARE(rt::existante<tav::ConsignesGroupe>(), c);
}

void TestConsignesGroupe::lectureSeule()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    g.nom_eleve = QStringLiteral("new");
    g.fichier_groupe = QStringLiteral("inconnue.tav");
    const QString consignes = QStringLiteral("Line one.\r\nLine two.");
    env.ecrire("inconnue.cns", consignes.toLatin1());
    // Goes through the launcher because the window must be shown here: it is activated and given
    // the focus before keys are sent to it.
    auto* c = static_cast<tav::ConsignesGroupe*>(tav::montrer_forme(QStringLiteral("consignes")));
    QVERIFY(c);
    c->activateWindow();
    c->Text1->setFocus();

    tavtest::Repondeur rep;
    QTest::keyClicks(c->Text1, QStringLiteral("abc"));
    QTest::keyClick(c->Text1, Qt::Key_Backspace);
    QTest::keyClick(c->Text1, Qt::Key_Delete);
    QTest::keyClick(c->Text1, Qt::Key_Return);
    // Keys are also sent to the viewport and to the form itself, so that the text can't be changed
    // by a way round the box.
    QTest::keyClick(c->Text1->viewport(), Qt::Key_X);
    QTest::keyClick(c, Qt::Key_Y);
    QCOMPARE(c->Text1->texte(), consignes);
    // Not even the keys a locked box would take: no selection, no move.
    const int position = c->Text1->textCursor().position();
    // Ctrl+A would select and Ctrl+End would move the cursor in an ordinary read-only box, without
    // changing the text; comparing the text alone would miss them.
    QTest::keyClick(c->Text1, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(c->Text1, Qt::Key_End, Qt::ControlModifier);
    QVERIFY(!c->Text1->textCursor().hasSelection());
    QCOMPARE(c->Text1->textCursor().position(), position);

    // A right click says so, with the program's title.
    QString vu;
    rep.attendre(QStringLiteral("MsgBox"), [&vu](QWidget* w) {
        auto* mb = static_cast<QMessageBox*>(w);
        vu = mb->windowTitle() + QLatin1Char('|') + mb->text();
        tavtest::cliquerBouton(mb, QMessageBox::Ok);
    });
    QTest::mouseClick(c->Text1->viewport(), Qt::RightButton, Qt::NoModifier, QPoint(10, 10));
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(vu, QStringLiteral("Tavoro 32 US|locked text!"));
    QCOMPARE(c->Text1->texte(), consignes);
    // A left click does nothing else.
    QTest::mouseClick(c->Text1->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    // Still a single box after both clicks, so the message belongs to the right button only.
    QCOMPARE(rep.vues(), QStringList{"MsgBox"});
}

void TestConsignesGroupe::fermetureParLeSysteme()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    g.nom_eleve = QStringLiteral("new");
    g.fichier_groupe = QStringLiteral("inconnue.tav");
    QWidget* c = tav::montrer_forme(QStringLiteral("consignes"));
    QVERIFY(c);
    QCOMPARE(g.fenetre_consignes, 1);
    // Closed by the window system rather than by "close": the tutor must
    // not stay silent for good.
    c->close();
    // The counter must fall back on the window's own closing, not just on a click on Command1;
    // left at 1 it would keep the tutor from giving advice.
    QCOMPARE(g.fenetre_consignes, 0);
    QVERIFY(!rt::Registre::existante(QStringLiteral("consignes")));
}

QTEST_MAIN(TestConsignesGroupe)
#include "test_consignes_groupe.moc"
