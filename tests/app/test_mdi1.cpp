// The frame of the dictation window: its size and place, its own toolbar
// (pictures, tool tips, clicks, frames under the pointer), a child window
// inside it, and closing it, which ends the program.
#include "app/etat.h"
#include "app/feuille1.h"
#include "app/images.h"
#include "app/mdi1.h"
#include "runtime/formes.h"
#include "tests/support/boites.h"
#include "tests/support/environnement.h"
#include "tests/support/texte.h"

#include <QImage>
#include <QMouseEvent>
#include <QTest>

using tav::g;

namespace {

// Finds a toolbar picture's layout record by its indexed name, for example "VisualButtonEx1(3)"
// for i = 3. The record holds position and size in twips, which chargement compares without any
// rounding to pixels.
rt::Controle* controle(tav::Mdi1* m, int i) { return m->controles.trouver(QStringLiteral("VisualButtonEx1(%1)").arg(i)); }

// Sends the move straight to w, with p in w's own coordinates and no button held. sendEvent
// returns only once the event is handled, so the frames can be checked on the next line, and the
// real pointer plays no part.
void survoler(QWidget* w, QPoint p)
{
    QMouseEvent e(QEvent::MouseMove, p, w->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

} // namespace

// Qt Test runs each private slot as a test, once per row when a slot of the same name ending in
// _data exists. The application state g is global, so each test builds its own Environnement and
// calls preparerEtat before it creates a window.
class TestMdi1 : public QObject {
    Q_OBJECT
private slots:
    void chargement_data();
    void chargement();
    void imagesDuDossier();
    void clics_data();
    void clics();
    void cadres();
    void fenetreEnfant();
    void fermeture_data();
    void fermeture();
};

void TestMdi1::chargement_data()
{
    // The full-screen flag is 0 or -1, not 0 or 1. The empty font name in the last row must be
    // replaced during loading, while a name already set must survive.
    QTest::addColumn<double>("facteur");
    QTest::addColumn<int>("pleinEcran");
    QTest::addColumn<QString>("police");
    QTest::addColumn<QString>("policeApres");
    QTest::newRow("factor 1") << 1.0 << 0 << "Times New Roman" << "Times New Roman";
    QTest::newRow("factor 1.5, full screen") << 1.5 << -1 << "Times New Roman" << "Times New Roman";
    QTest::newRow("no screen font yet") << 1.0 << 0 << "" << "Comic Sans Ms";
}

void TestMdi1::chargement()
{
    QFETCH(double, facteur);
    QFETCH(int, pleinEcran);
    QFETCH(QString, police);
    QFETCH(QString, policeApres);
    tavtest::Environnement env;
    tavtest::preparerEtat(env, facteur);
    // Both values must be in place before rt::forme creates the frame, since the checks that
    // follow look at what loading made of them.
    g.police_ecran = police;
    g.plein_ecran = pleinEcran;
    tav::Mdi1* m = rt::forme<tav::Mdi1>();
    QCOMPARE(g.police_ecran, policeApres);
    QCOMPARE(rt::tailleTwips(m), QSizeF(10380 * facteur, 7590 * facteur));
    QCOMPARE(m->objectName(), QStringLiteral("MDI1"));
    if (pleinEcran == 0) {
        // Centred: (screen - frame) \ 2 in whole twips.
        const QSizeF e = rt::ecranTwips();
        // Integer division drops the half twip. At factor 1.5 the frame is 11385 twips high; on a
        // screen 15360 high that gives 3975 / 2 = 1987, not 1987.5, and only then is the result
        // turned into pixels.
        const auto milieu = [](double ecran, double forme) {
            return rt::enPixels(double((std::llround(ecran) - std::llround(forme)) / 2));
        };
        QCOMPARE(m->pos(), QPoint(milieu(e.width(), 10380 * facteur), milieu(e.height(), 7590 * facteur)));
    }
    m->montrer();
    QCOMPARE(m->isMaximized(), pleinEcran == -1);

    // The strip: hidden until a dictation ends, 660 twips high at the
    // bottom; 19 pictures, the dictation's hidden.
    QVERIFY(m->Image1->isHidden());
    QCOMPARE(m->controles.trouver(m->Image1)->hauteur, 660 * facteur);
    QCOMPARE(m->VisualButtonEx1.size(), 19);
    // Left edges by index, not in order across the strip. Pictures 0 to 15 are 525 twips apart
    // (150 + 15 * 525 = 8025), and at 495 wide they leave 30 between them. Picture 18, last in the
    // list, sits at 8550, between 15 and 16.
    const QList<double> gauches = {150, 675, 1200, 1725, 2250, 2775, 3300, 3825, 4350, 4875,
                                   5400, 5925, 6450, 6975, 7500, 8025, 9135, 9660, 8550};
    for (int i = 0; i < 19; ++i) {
        QCOMPARE(controle(m, i)->gauche, gauches.at(i) * facteur);
        QCOMPARE(controle(m, i)->haut, 60 * facteur);
        QCOMPARE(controle(m, i)->largeur, 495 * facteur);
        // isHidden looks at the picture's own state, so the result does not depend on whether a
        // parent is showing.
        QCOMPARE(m->VisualButtonEx1.at(i)->isHidden(), i == 18);
        QVERIFY(!m->VisualButtonEx1.at(i)->pixmap().isNull());
    }
    QCOMPARE(m->VisualButtonEx1.at(0)->toolTip(), QStringLiteral("Closure"));
    QCOMPARE(m->VisualButtonEx1.at(15)->toolTip(), QStringLiteral("Text with errors"));
    QCOMPARE(m->VisualButtonEx1.at(16)->toolTip(), QStringLiteral("List of pupils"));
    QCOMPARE(m->VisualButtonEx1.at(17)->toolTip(), QStringLiteral("List of groups"));
    QCOMPARE(m->VisualButtonEx1.at(18)->toolTip(), QStringLiteral("Dictation"));

    // The strip shown: the area of the child windows ends above it.
    m->Image1->show();
    // The layout settles through the event loop, hence the polling. The height test keeps an area
    // that has not been laid out yet from passing.
    QVERIFY(tavtest::attendreQue([m] { return m->zone->height() > 0 && m->zone->height() <= m->Image1->y(); }));
    QCOMPARE(m->Image1->width(), m->centralWidget()->width());
}

void TestMdi1::imagesDuDossier()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    // A picture of the folder replaces the built-in one; a missing or
    // unreadable one keeps it, without a word.
    QImage image(7, 9, QImage::Format_RGB32);
    // An unusual size, 7 by 9, marks the replacement picture. JPEG is lossy, so the size is
    // compared below rather than the pixels.
    image.fill(Qt::red);
    QDir().mkpath(env.programme() + QStringLiteral("icones_barre"));
    // File numbers start at 1 and indexes at 0: b3.jpg belongs to picture 2. The files must exist
    // before the frame is created.
    QVERIFY(image.save(env.programme() + QStringLiteral("icones_barre/b3.jpg"), "JPG"));
    env.ecrire(QStringLiteral("icones_barre/eleve.jpg"), "not a picture");
    tavtest::Repondeur rep;
    tav::Mdi1* m = rt::forme<tav::Mdi1>();
    QCOMPARE(m->VisualButtonEx1.at(2)->pixmap().size(), QSize(7, 9));
    QCOMPARE(m->VisualButtonEx1.at(16)->pixmap().toImage(), tav::images::barre(16).toImage());
    // Lets the event loop run, so that a message box opened late would still come up before the
    // check.
    QTest::qWait(50);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
}

void TestMdi1::clics_data()
{
    QTest::addColumn<int>("indice");
    QTest::addColumn<QString>("forme");   // the window that opens
    QTest::addColumn<bool>("bandeVisible");
    QTest::newRow("cloze") << 0 << "newclosure" << false;
    QTest::newRow("flash words") << 3 << "Wflash" << false;
    QTest::newRow("pupils") << 16 << "eleves" << true;
}

void TestMdi1::clics()
{
    QFETCH(int, indice);
    QFETCH(QString, forme);
    QFETCH(bool, bandeVisible);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tavtest::fenetreAvecTexte(QStringLiteral("The cat sat on the mat. The dog ran after the cat."));
    tav::Mdi1* m = rt::forme<tav::Mdi1>();
    m->montrer();
    m->Image1->show();
    tavtest::Repondeur rep;
    bool vu = false;
    // The answer has to be registered before the click, because the pupils window is dealt with
    // while the click is being processed. The flag proves that the window really appeared.
    if (forme == QLatin1String("eleves"))
        rep.attendre(forme, [&vu](QWidget* w) {
            vu = true;
            tavtest::cliquerSur(w, QStringLiteral("Commande2"));
        });
    QTest::mouseClick(m->VisualButtonEx1.at(indice), Qt::LeftButton);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    if (forme != QLatin1String("eleves")) {
        // Opened at once, in a window of its own, not inside the frame.
        QWidget* w = rt::Registre::existante(forme);
        QVERIFY(w);
        QVERIFY(w->isVisible());
        QVERIFY(m->zone->subWindowList().isEmpty());
    } else {
        QVERIFY(vu);
    }
    // The strip was shown by hand above, so a hidden strip here is the effect of the click.
    QCOMPARE(!m->Image1->isHidden(), bandeVisible);
}

void TestMdi1::cadres()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = rt::forme<tav::Feuille1>();
    tav::Mdi1* m = rt::forme<tav::Mdi1>();
    m->montrer();
    m->Image1->show();
    // Returns the indexes of all framed pictures. Comparing the whole list checks both that the
    // right one is framed and that no other is.
    const auto encadres = [m] {
        QList<int> r;
        for (int i = 0; i < m->VisualButtonEx1.size(); ++i)
            if (m->VisualButtonEx1.at(i)->cadre())
                r << i;
        return r;
    };
    survoler(m->VisualButtonEx1.at(3), QPoint(5, 5));
    QCOMPARE(encadres(), QList<int>{3});
    // No leave event is sent to picture 3, so the move over picture 4 must itself clear the
    // earlier frame.
    survoler(m->VisualButtonEx1.at(4), QPoint(5, 5));
    QCOMPARE(encadres(), QList<int>{4});
    // Off the pictures: no frame here, nor on the main window's side panel.
    f->b_pref->setCadre(true);
    // These two frames are switched on by hand so that their clearing can be seen.
    f->notes_eleve->setCadre(true);
    survoler(m->Image1, QPoint(m->Image1->width() - 2, 2));
    QVERIFY(encadres().isEmpty());
    QVERIFY(!f->b_pref->cadre());
    QVERIFY(!f->notes_eleve->cadre());
    QVERIFY(!f->b_bib->cadre());
}

void TestMdi1::fenetreEnfant()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    // The factory puts its widget into the frame while it is being built. Nothing else in this
    // test creates the frame, so finding it afterwards shows that the call brought it up.
    rt::Registre::enregistrer(QStringLiteral("enfant"), [] {
        auto* w = new QWidget;
        tav::montrer_dans_mdi1(w);
        return w;
    });
    QWidget* enfant = rt::Registre::charger(QStringLiteral("enfant"));
    tav::Mdi1* m = rt::existante<tav::Mdi1>();
    QVERIFY(m);
    QVERIFY(m->isVisible());
    QCOMPARE(m->zone->subWindowList().size(), 1);
    QCOMPARE(m->zone->subWindowList().constFirst()->widget(), enfant);
    // The child unloads: the frame stays, with no child.
    rt::Registre::decharger(enfant);
    // Removal may need a turn of the event loop, so it is polled. From here on enfant must not be
    // used.
    QVERIFY(tavtest::attendreQue([m] { return m->zone->subWindowList().isEmpty(); }));
    QCOMPARE(rt::existante<tav::Mdi1>(), m);
    QVERIFY(m->isVisible());
}

void TestMdi1::fermeture_data()
{
    QTest::addColumn<int>("aSauver");
    QTest::addColumn<QStringList>("boites");
    QTest::newRow("nothing to save") << 0 << QStringList{"maj"};
    QTest::newRow("results pending") << 1 << QStringList{"aff_input", "maj"};
}

void TestMdi1::fermeture()
{
    QFETCH(int, aSauver);
    QFETCH(QStringList, boites);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Mdi1* m = rt::forme<tav::Mdi1>();
    m->montrer();
    // Set after loading and before the close, which is when pending results matter.
    g.resultats_a_sauver = aSauver;
    g.nom_eleve = QStringLiteral("new");
    tavtest::Repondeur rep;
    if (aSauver)
        rep.cliquer(QStringLiteral("aff_input"), QStringLiteral("bouton_non"));
    rep.cliquer(QStringLiteral("maj"), QStringLiteral("VisualButtonEx1"));
    // The close is refused: the exit runs instead.
    QVERIFY(!m->close());
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    // The list comparison also checks the order: with results pending, aff_input must come before
    // maj.
    QCOMPARE(rep.vues(), boites);
    QCOMPARE(env.fins(), 1);
    // The same frame object is still there, since the refused close did not destroy it.
    QCOMPARE(rt::existante<tav::Mdi1>(), m);
}

// The class is declared in a .cpp file, so its generated meta-object code has to be included here,
// after the declaration.
QTEST_MAIN(TestMdi1)
#include "test_mdi1.moc"
