// Start-up of the program and the main window's load, driven the way a
// user meets them: the about box first, then the main window.
#include "app/demarrage.h"
#include "app/etat.h"
#include "app/feuille1.h"
#include "app/parametres.h"
#include "app/textes_ui.h"
#include "runtime/formes.h"
#include "runtime/menus.h"
#include "tests/support/boites.h"
#include "tests/support/environnement.h"

#include <QDir>
#include <QFileInfo>
#include <QApplication>
#include <QMenuBar>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

using tav::g;

namespace {

// Runs the start-up, answering the about box with its Ok button.
tav::Feuille1* demarrer(tavtest::Repondeur& rep, bool* aproposAvantFenetre = nullptr)
{
    // The answer is queued before the start-up runs, because the about box comes up inside
    // tav::demarrer() and this function gets control back only once that call is over.
    rep.attendre(QStringLiteral("aproposb"), [aproposAvantFenetre](QWidget* w) {
        // The look-up happens while the about box is still on screen. True means that no main
        // window had been made by then, which is how dossierNeuf proves the order of the two.
        // Callers that pass no pointer skip the check.
        if (aproposAvantFenetre)
            *aproposAvantFenetre = rt::existante<tav::Feuille1>() == nullptr;
        tavtest::cliquerSur(w, QStringLiteral("Commande1"));
    });
    // A start-up that reports failure gives a null window, as does one that leaves no main window
    // behind. The tests therefore check the result before they use it.
    if (!tav::demarrer())
        return nullptr;
    return rt::existante<tav::Feuille1>();
}

QString legende(tav::Feuille1* f, const QString& nom)
{
    // A menu node is either a submenu or a plain entry. The submenu is tried first, so "groupe" is
    // read from a QMenu, while "bib", which has none, falls through to its action.
    if (QMenu* m = f->menu(nom))
        return rt::titre(m);
    return rt::titre(f->action(nom));
}

} // namespace

// The tests share the global state g, so each one builds its own Environnement before it starts
// the program. Files that a start must read are written between those two steps; written later,
// they would not be seen by the load. A slot with a _data partner runs once for each row of it.
class TestDemarrage : public QObject {
    Q_OBJECT
private slots:
    void dossierNeuf();
    void etatsDesMenus_data();
    void etatsDesMenus();
    void etatsAvecTexteDeDepart_data();
    void etatsAvecTexteDeDepart();
    void policeDuTexteDeDepart_data();
    void policeDuTexteDeDepart();
    void consignes_data();
    void consignes();
    void nombreEleves_data();
    void nombreEleves();
    void bibliothequeDuGroupe_data();
    void bibliothequeDuGroupe();
    void groupeParDefaut_data();
    void groupeParDefaut();
    void apercuDesTouches();
    void raccourciSousMenuInactif();
    void cadresDeLaBarre();
    void facteurEtVersion_data();
    void facteurEtVersion();
};

// Starts in a folder where the test has written nothing, then checks the three results of the
// load: the files on disk, the shared state in g, and the captions and widgets of the window.
void TestDemarrage::dossierNeuf()
{
    tavtest::Environnement env;
    tavtest::Repondeur rep;
    bool aproposAvant = false;
    tav::Feuille1* f = demarrer(rep, &aproposAvant);
    QVERIFY(f);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QVERIFY(aproposAvant);
    QVERIFY(f->isVisible());
    QVERIFY(f->windowFlags() & Qt::FramelessWindowHint);

    // These four must exist with 0 bytes after the first start. The other tests fill some of them
    // in advance to get a different start.
    for (const char* nom : {"passe.dat", "consigne.dat", "defaut.dat", "inconnue.tav"}) {
        QVERIFY2(env.existe(QString::fromUtf8(nom)), nom);
        QCOMPARE(QFileInfo(env.programme() + QString::fromUtf8(nom)).size(), 0);
    }
    QVERIFY(QFileInfo(env.programme() + "flags").isDir());
    // Unlike the four files above, these two must stay absent after a plain start.
    QVERIFY(!env.existe("pw.dat"));
    QVERIFY(!env.existe("traduc.dat"));
    // The screen font is kept under the data folder, not beside the program, as one line ended by
    // CR LF.
    QFile ecran(env.donnees() + "/cadet-ormond/Tavoro 32 us/screen.dat");
    QVERIFY(ecran.open(QIODevice::ReadOnly));
    QCOMPARE(ecran.readAll(), QByteArray("Times New Roman\r\n"));

    QCOMPARE(g.dossier_appli, env.programme());
    QCOMPARE(g.groupe_defaut, QStringLiteral("inconnue.tav"));
    QCOMPARE(g.nom_eleve, QStringLiteral("new"));
    // The name in the pupil record is padded with blanks to 20 characters, here 3 letters and 17
    // blanks, while g.nom_eleve holds the bare name. Comparing one with the other needs the
    // padding taken into account.
    QCOMPARE(g.fiche_eleve.nom, QStringLiteral("new                 "));
    // With no pw.dat in the folder, the master code is the digest the program has by default.
    QCOMPARE(g.code_maitre, tav::digest_par_defaut());
    QCOMPARE(g.plein_ecran, -1);
    QCOMPARE(g.mode_liste_mots, 1);
    QCOMPARE(g.verrouillage, 1);
    // Captions are compared to the letter: the pupil's has no blank after its colon, the group's
    // has one.
    QCOMPARE(legende(f, "eleve"), QStringLiteral("Pupil:new"));
    QCOMPARE(legende(f, "groupe"), QStringLiteral("Group: inconnue.tav"));
    QCOMPARE(legende(f, "bib"), QStringLiteral("Library"));
    QCOMPARE(legende(f, "infos"), QStringLiteral("?"));
    QCOMPARE(legende(f, "tuteur"), QStringLiteral("Teaching assistant "));
    QCOMPARE(legende(f, "n_confirmé"), QStringLiteral("Advanced"));
    QCOMPARE(legende(f, "edititem(1)"), QStringLiteral("Copy"));
    QVERIFY(f->action("tuteur")->isChecked());
    QVERIFY(!f->action("imp_exo")->isChecked());
    // isHidden() reads the widget's own flag, so the three checks hold whatever the state of the
    // parent widgets.
    QVERIFY(f->Texte1->isHidden());
    QVERIFY(f->Image1->isHidden());
    QVERIFY(f->VisualButtonEx1[18]->isHidden());
    // The intervals are set during the load even for a timer that is not enabled, as Minuterie1
    // shows just below.
    QCOMPARE(f->Minuterie1->interval(), 500);
    QCOMPARE(f->Timer1->interval(), 600);
    QVERIFY(!f->Minuterie1->enabled());
    QCOMPARE(f->VisualButtonEx1[11]->toolTip(), QStringLiteral("Memory (words)"));
    QCOMPARE(f->VisualButtonEx1[17]->toolTip(), QStringLiteral("List of groups"));
    // Every menu node is found by its name in the window.
    QVERIFY(f->findChild<QAction*>("n2_débutant"));
    QVERIFY(f->findChild<QMenu*>("j2_ordi"));
    QVERIFY(f->findChild<QAction*>("ch_erreurs"));
}

void TestDemarrage::etatsDesMenus_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<bool>("actif");
    // No start text yet: the state of a window without text.
    const QStringList actifs = {"file", "nouveau", "open", "modifier", "quitter", "bib", "infos",
                                "tuteur", "aide", "pref", "passwrd", "about"};
    const QStringList inactifs = {"enregistrer", "imprimer", "edition", "exo", "eleve", "groupe",
                                  "imp_exo", "nom_texte", "dico", "menu_consigne", "progression"};
    // The row is called after the menu node, so a failure names the entry concerned.
    for (const QString& n : actifs)
        QTest::newRow(qPrintable(n)) << n << true;
    for (const QString& n : inactifs)
        QTest::newRow(qPrintable(n)) << n << false;
}

void TestDemarrage::etatsDesMenus()
{
    QFETCH(QString, nom);
    QFETCH(bool, actif);
    tavtest::Environnement env;
    tavtest::Repondeur rep;
    tav::Feuille1* f = demarrer(rep);
    QVERIFY(f);
    QCOMPARE(f->estActif(nom), actif);
}

// A start text of n characters (CR LF counted 2) holding several sentences.
QByteArray texteDeDepart(int n)
{
    // The seed is 65 characters long and each added sentence brings 14. For n = 300, 17 additions
    // give 303 characters, which are then cut back to 300.
    QByteArray t = "The cat sleeps. The dog runs fast.\r\nBirds sing in the tall trees.";
    while (t.size() < n)
        t += " A bird sings.";
    t = t.left(n);
    // The last character is replaced, not followed, by the full stop, so the length stays exactly
    // n. With n = 300 the cut leaves "A bird sin", which becomes "A bird si.". n must be at least
    // 1.
    if (!t.endsWith('.'))
        t[t.size() - 1] = '.';
    return t;
}

void TestDemarrage::etatsAvecTexteDeDepart_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<bool>("actif");
    const QStringList actifs = {"nouveau", "open", "modifier", "imprimer", "quitter", "bib", "exo", "closure",
                                "n2_confirmé", "eleve", "changer", "resul", "groupe", "creer_g", "infos",
                                "tuteur", "imp_exo", "nom_texte", "dico", "aide", "pref", "passwrd", "about"};
    // Showing a text does not enable everything: these four stay off, as they were without a text.
    const QStringList inactifs = {"enregistrer", "edition", "progression", "menu_consigne"};
    for (const QString& n : actifs)
        QTest::newRow(qPrintable(n)) << n << true;
    for (const QString& n : inactifs)
        QTest::newRow(qPrintable(n)) << n << false;
}

void TestDemarrage::etatsAvecTexteDeDepart()
{
    QFETCH(QString, nom);
    QFETCH(bool, actif);
    tavtest::Environnement env;
    // The load takes intro.txt as its start text, so the file must be in place before demarrer().
    // No other setting is needed to get a text on screen.
    env.ecrire("intro.txt", texteDeDepart(300));
    tavtest::Repondeur rep;
    tav::Feuille1* f = demarrer(rep);
    QVERIFY(f);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(f->estActif(nom), actif);
    // The text box and the picture, both hidden after a start without text, are now shown, and the
    // box is locked against typing.
    QVERIFY(!f->Texte1->isHidden());
    QVERIFY(f->Texte1->verrouille());
    QVERIFY(!f->Image1->isHidden());
    QCOMPARE(g.fichier_texte, QStringLiteral("intro.txt"));
    QVERIFY(g.nb_phrases >= 2);
    // The hidden word list and the element count come from the same analysis and must agree, one
    // item for each element.
    QCOMPARE(f->listemot->count(), g.nb_elements);
}

void TestDemarrage::policeDuTexteDeDepart_data()
{
    QTest::addColumn<int>("longueur");
    QTest::addColumn<double>("points");
    // The two rows stand on either side of the limit: 599 characters still get 14 points, and 600
    // is the first length to get 12.
    QTest::newRow("599 characters") << 599 << 14.0;
    QTest::newRow("600 characters") << 600 << 12.0;
}

void TestDemarrage::policeDuTexteDeDepart()
{
    QFETCH(int, longueur);
    QFETCH(double, points);
    tavtest::Environnement env;
    env.ecrire("intro.txt", texteDeDepart(longueur));
    tavtest::Repondeur rep;
    tav::Feuille1* f = demarrer(rep);
    QVERIFY(f);
    // Checked first because the font depends on the length. If the load added or dropped a
    // character, such as one half of a CR LF, the rows would no longer sit on the limit.
    QCOMPARE(g.texte_courant.size(), longueur);
    // The size is scaled by the screen factor, so the expected value is multiplied by it too and
    // holds on a screen of another size.
    QCOMPARE(f->Texte1->font().pointSizeF(), points * g.facteur_ecran);
}

void TestDemarrage::consignes_data()
{
    // The first two columns are file contents, where an empty one means that the test writes no
    // such file. The other four are the states expected after the load.
    QTest::addColumn<QByteArray>("consigne");
    QTest::addColumn<QByteArray>("passe");
    QTest::addColumn<bool>("fichierActif");
    QTest::addColumn<bool>("timer1");
    QTest::addColumn<bool>("menuConsigne");
    QTest::addColumn<bool>("modifier");
    // The program's own encoder makes the bytes, so the row does not depend on how passe.dat is
    // laid out.
    const QByteArray r2un = tav::octets_passe_dat({0, 1, 0, 0, 0, 0, 1});
    QTest::newRow("instructions on") << QByteArray(" 1 \r\n") << QByteArray() << false << true << true << true;
    QTest::newRow("instructions off") << QByteArray(" 0 \r\n") << QByteArray() << true << false << false << true;
    QTest::newRow("no instructions file") << QByteArray() << QByteArray() << true << false << false << true;
    // Protecting the texts turns off "modifier" alone; the other three states are those of the row
    // without any file.
    QTest::newRow("texts protected") << QByteArray() << r2un << true << false << false << false;
}

void TestDemarrage::consignes()
{
    QFETCH(QByteArray, consigne);
    QFETCH(QByteArray, passe);
    QFETCH(bool, fichierActif);
    QFETCH(bool, timer1);
    QFETCH(bool, menuConsigne);
    QFETCH(bool, modifier);
    tavtest::Environnement env;
    if (!consigne.isEmpty())
        env.ecrire("consigne.dat", consigne);
    if (!passe.isEmpty())
        env.ecrire("passe.dat", passe);
    tavtest::Repondeur rep;
    tav::Feuille1* f = demarrer(rep);
    QVERIFY(f);
    QCOMPARE(f->estActif("file"), fichierActif);
    // Being enabled and actually running are asked separately, so a timer that is switched on but
    // does not tick fails here.
    QCOMPARE(f->Timer1->enabled(), timer1);
    QCOMPARE(f->Timer1->enMarche(), timer1);
    QCOMPARE(f->estActif("menu_consigne"), menuConsigne);
    QCOMPARE(f->estActif("modifier"), modifier);
}

void TestDemarrage::nombreEleves_data()
{
    QTest::addColumn<int>("octets");
    QTest::addColumn<int>("eleves");
    // The rows fit 92 bytes a pupil: 460 / 92 is 5. Halves go to the even neighbour, so 230 / 92 =
    // 2.5 gives 2, 138 / 92 = 1.5 gives 2 as well, and 46 / 92 = 0.5 gives 0.
    QTest::newRow("460") << 460 << 5;
    QTest::newRow("230 half to even") << 230 << 2;
    QTest::newRow("138 half to even") << 138 << 2;
    QTest::newRow("46 half to even") << 46 << 0;
    QTest::newRow("empty") << 0 << 0;
}

void TestDemarrage::nombreEleves()
{
    QFETCH(int, octets);
    QFETCH(int, eleves);
    tavtest::Environnement env;
    // Bytes of 'x' make no real pupil records; they are enough because the count comes from the
    // size of the file.
    const QByteArray contenu(octets, 'x');
    env.ecrire("inconnue.tav", contenu);
    tavtest::Repondeur rep;
    QVERIFY(demarrer(rep));
    QCOMPARE(g.nb_eleves, eleves);
    // Counting the pupils never changes the group file.
    QCOMPARE(env.lire("inconnue.tav"), contenu);
}

void TestDemarrage::bibliothequeDuGroupe_data()
{
    QTest::addColumn<QString>("fichierDansDossier");
    QTest::addColumn<QString>("legendeAttendue");
    QTest::addColumn<int>("drapeau");
    // The library folder bears the group's name without its .tav. It counts only when a visible
    // file lies directly in it: a hidden file or a text one level further down leaves the plain
    // caption and a flag of 0.
    QTest::newRow("folder with a text") << "cm1/lecture.txt" << "Library: cm1" << 1;
    QTest::newRow("only a hidden file") << "cm1/.cache" << "Library" << 0;
    QTest::newRow("only a sub-folder") << "cm1/sous/texte.txt" << "Library" << 0;
    QTest::newRow("no folder") << "" << "Library" << 0;
}

void TestDemarrage::bibliothequeDuGroupe()
{
    QFETCH(QString, fichierDansDossier);
    QFETCH(QString, legendeAttendue);
    QFETCH(int, drapeau);
    tavtest::Environnement env;
    // Names a group whose file does not exist yet. The last check of the test shows that the start
    // creates it.
    env.ecrire("defaut.dat", "cm1.tav\r\n");
    if (!fichierDansDossier.isEmpty())
        env.ecrire(fichierDansDossier, "Un texte.");
    tavtest::Repondeur rep;
    tav::Feuille1* f = demarrer(rep);
    QVERIFY(f);
    QCOMPARE(rt::titre(f->action("bib")), legendeAttendue);
    QCOMPARE(g.bibliotheque_groupe, drapeau);
    QCOMPARE(rt::titre(f->menu("groupe")), QStringLiteral("Group: cm1.tav"));
    QVERIFY(env.existe("cm1.tav"));
}

// defaut.dat names the group opened at start; a name that is no group
// file name opens the default group without a word (no file error box).
void TestDemarrage::groupeParDefaut_data()
{
    QTest::addColumn<QByteArray>("defaut");
    QTest::addColumn<QString>("groupe");
    QTest::newRow("a group file") << QByteArray("cm1.tav\r\n") << "cm1.tav";
    QTest::newRow("a group name without its .tav") << QByteArray("cm1\r\n") << "inconnue.tav";
    QTest::newRow("a name in another folder") << QByteArray("../cm1.tav\r\n") << "inconnue.tav";
}

void TestDemarrage::groupeParDefaut()
{
    QFETCH(QByteArray, defaut);
    QFETCH(QString, groupe);
    tavtest::Environnement env;
    env.ecrire("defaut.dat", defaut);
    tavtest::Repondeur rep;
    tav::Feuille1* f = demarrer(rep);
    QVERIFY(f);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(rep.vues(), QStringList{"aproposb"});
    QCOMPARE(g.fichier_groupe, groupe);
    QCOMPARE(rt::titre(f->menu("groupe")), QStringLiteral("Group: ") + groupe);
    QVERIFY(env.existe(groupe));
    // A name without its .tav is dropped, not completed, and no file of that bare name may be left
    // behind.
    QVERIFY(!env.existe("cm1"));
}

void TestDemarrage::apercuDesTouches()
{
    tavtest::Environnement env;
    tavtest::Repondeur rep;
    tav::Feuille1* f = demarrer(rep);
    QVERIFY(f);
    // A text shown in an editable box: the window's key preview alone must
    // keep every key from reaching it.
    f->Texte1->setTexte(QStringLiteral("Le texte.\r\nFin."));
    f->Texte1->setVerrouille(false);
    f->Texte1->show();
    f->Texte1->setFocus();
    // Focus and menu shortcuts depend on a window that is on screen, so no key is sent before
    // this.
    QVERIFY(QTest::qWaitForWindowExposed(f));
    QTest::keyClicks(f->Texte1, QStringLiteral("abc"));
    QTest::keyClick(f->Texte1, Qt::Key_Delete);
    QTest::keyClick(f->Texte1, Qt::Key_Backspace);
    QTest::keyClick(f->Texte1, Qt::Key_Tab);
    QCOMPARE(f->Texte1->texte(), QStringLiteral("Le texte.\r\nFin."));

    // Menu shortcuts still work.
    f->activer("eleve", true);
    // The spy counts how often the command fires, apart from whatever its boxes do afterwards.
    QSignalSpy changer(f->action("changer"), &QAction::triggered);
    // The command asks for the teacher password; an empty one is refused.
    rep.cliquer("motpasse", "Commande1");
    rep.cliquer("aff_msg", "Command1");
    // Ctrl+L opens the password box and then the refusal within this very call. Both answers are
    // therefore queued above it; after it would be too late.
    QTest::keyClick(f->Texte1, Qt::Key_L, Qt::ControlModifier);
    QCOMPARE(changer.count(), 1);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));

    // Off again (a text being typed): keys reach the box.
    f->apercu()->setActif(false);
    // Places the cursor after "Fin." so that the typed x lands at the end, where the expected text
    // has it.
    f->Texte1->moveCursor(QTextCursor::End);
    QTest::keyClicks(f->Texte1, QStringLiteral("x"));
    QCOMPARE(f->Texte1->texte(), QStringLiteral("Le texte.\r\nFin.x"));
}

void TestDemarrage::raccourciSousMenuInactif()
{
    tavtest::Environnement env;
    tavtest::Repondeur rep;
    tav::Feuille1* f = demarrer(rep);
    QVERIFY(f);
    QVERIFY(QTest::qWaitForWindowExposed(f));
    // The pupil menu is disabled while no text is shown: its shortcuts
    // must do nothing, though the commands themselves are enabled.
    QVERIFY(!f->estActif("eleve"));
    // The action itself is enabled, so the two counts of 0 below can only be due to the disabled
    // menu above it.
    QVERIFY(f->action("changer")->isEnabled());
    QSignalSpy changer(f->action("changer"), &QAction::triggered);
    QSignalSpy resul(f->action("resul"), &QAction::triggered);
    QTest::keyClick(f, Qt::Key_L, Qt::ControlModifier);
    QTest::keyClick(f, Qt::Key_R, Qt::ControlModifier);
    QCOMPARE(changer.count(), 0);
    QCOMPARE(resul.count(), 0);
}

void TestDemarrage::cadresDeLaBarre()
{
    tavtest::Environnement env;
    tavtest::Repondeur rep;
    tav::Feuille1* f = demarrer(rep);
    QVERIFY(f);
    // A start without text leaves both hidden, so the test shows them by hand to have something to
    // move over.
    f->Image1->show();
    f->Texte1->show();
    QVERIFY(QTest::qWaitForWindowExposed(f));
    // Returns the numbers of all framed buttons, so a frame left on the previous button fails the
    // comparison just as a missing one does.
    auto cadres = [f] {
        QList<int> r;
        for (int i = 0; i < f->VisualButtonEx1.size(); ++i)
            if (f->VisualButtonEx1[i]->cadre())
                r << i;
        return r;
    };
    // The pointer moving over a widget, as the window system reports it.
    auto survoler = [](QWidget* w) {
        const QPointF p(5, 5);
        // The event is built and delivered directly, without moving the real pointer. sendEvent()
        // returns after it has been handled, so the frames can be read at once.
        QMouseEvent e(QEvent::MouseMove, p, w->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    };
    survoler(f->VisualButtonEx1[3]);
    QCOMPARE(cadres(), QList<int>({3}));
    survoler(f->VisualButtonEx1[4]);
    QCOMPARE(cadres(), QList<int>({4}));
    // A scrolling text box gets its mouse events on its viewport, so that is the widget to send
    // the move to.
    survoler(f->Texte1->viewport());
    QCOMPARE(cadres(), QList<int>());
    // Frames button 7 first; without it the list would already be empty and the move over the
    // picture would prove nothing.
    survoler(f->VisualButtonEx1[7]);
    survoler(f->Image1);
    QCOMPARE(cadres(), QList<int>());
}

void TestDemarrage::facteurEtVersion_data()
{
    QTest::addColumn<int>("majeur");
    QTest::addColumn<int>("mineur");
    QTest::addColumn<int>("revision");
    QTest::addColumn<QString>("version");
    // The minor number is padded to two digits and the revision to four, while the major stays as
    // it is: 4, 4, 9 gives 4.04.0009.
    QTest::newRow("4.4.9") << 4 << 4 << 9 << "4.04.0009";
    QTest::newRow("2.12.345") << 2 << 12 << 345 << "2.12.0345";
    QTest::newRow("1.0.1") << 1 << 0 << 1 << "1.00.0001";
}

void TestDemarrage::facteurEtVersion()
{
    QFETCH(int, majeur);
    QFETCH(int, mineur);
    QFETCH(int, revision);
    QFETCH(QString, version);
    QCOMPARE(tav::version_pour(majeur, mineur, revision), version);
    QCOMPARE(tav::couper_au_nul(QStringLiteral("abc") + QChar(0) + QStringLiteral("def")), QStringLiteral("abc"));
    // A null QString compares equal to an empty one, so this holds for either result.
    QCOMPARE(tav::dossier_special(36), QString());
}

QTEST_MAIN(TestDemarrage)
#include "test_demarrage.moc"
