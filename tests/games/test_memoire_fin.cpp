// The three end-of-game boxes of the memory duel, shown modally the way the
// turn timer shows them: their headings (with the pupil's name), the
// message drawn from scripted draws among their own eleven, their sizes,
// colours and caption, the two pictures taking turns, and "Ok".
#include "app/etat.h"
#include "app/lanceur.h"
#include "games/fin_partie.h"
#include "runtime/couleurs.h"
#include "runtime/echelle.h"
#include "runtime/formes.h"
#include "runtime/hasard.h"
#include "tests/support/boites.h"
#include "tests/support/environnement.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTest>

using tav::FinPartie;
using tav::g;

namespace {

// Holds plain copies of what the box showed, since the box is unloaded by "Ok" and can no longer
// be asked once the modal call has returned.
struct Vu {
    QString entete, message, troisieme, bouton;
    bool troisiemePresent = false;
    QColor fond, fondBouton;
    QSize taille;
    QPoint centre;
    QStringList images;            // objectNames of the two pictures
    QList<int> visibles;           // pictures showing: at load, then after each of three ticks
    bool etiquettesTransparentes = true;
    // Used from 1 to 11, with slot 0 left unchecked. It is copied while the box is up because the
    // table behind it is shared and refilled.
    std::array<QString, 12> messages;
    bool repondu = false;
};

// Packs the two pictures into one number: image1 counts 1 and image2 counts 2, so 3 is both and 0
// is neither. A run of 3, 2, 1, 2 therefore reads as both, image2 alone, image1 alone, image2
// alone. isHidden looks at the picture's own state, whether or not its window is on screen.
int combien(const FinPartie* b) { return (b->image1->isHidden() ? 0 : 1) + (b->image2->isHidden() ? 0 : 2); }

// Shows the box modally, notes what it shows, ticks its picture timer and
// presses Ok.
Vu montrer(const QString& nom, float tirage, bool* detruite = nullptr)
{
    Vu vu;
    tavtest::Repondeur rep;
    QPointer<QWidget> garde;
    // The handler has to be registered before the modal call below, which returns only when the
    // box is closed.
    rep.attendre(nom, [&](QWidget* w) {
        auto* b = qobject_cast<FinPartie*>(w);
        // A widget of another class leaves the fields read below at their defaults.
        if (!b)
            return;
        // QPointer turns null by itself when the widget is destroyed, so it can still be tested
        // after the box has gone.
        garde = b;
        vu.entete = b->Etiquette1->text();
        vu.message = b->Etiquette2->text();
        // Some boxes have no third label, so the pointer is tested before its text is read.
        // Presence is noted apart from the text, to tell a missing label from an empty one.
        vu.troisiemePresent = b->Etiquette3 != nullptr;
        if (b->Etiquette3)
            vu.troisieme = b->Etiquette3->text();
        vu.bouton = b->Commande1->text();
        vu.fond = rt::fond(b);
        vu.fondBouton = rt::fond(b->Commande1);
        vu.taille = b->size();
        vu.centre = b->geometry().center();
        vu.images = {b->image1->objectName(), b->image2->objectName()};
        // The two pictures are QLabels as well and are left out. One text label that fills its
        // background is enough to turn the flag false for good.
        for (QLabel* e : b->findChildren<QLabel*>())
            if (e != b->image1 && e != b->image2)
                vu.etiquettesTransparentes = vu.etiquettesTransparentes && !e->autoFillBackground();
        vu.messages = tav::messages_fin();
        vu.visibles << combien(b);
        for (int i = 0; i < 3; ++i) {
            // The timer's handler is called directly, so the test need not wait for real ticks.
            b->Minuterie1_Timer();
            vu.visibles << combien(b);
        }
        // A failing QVERIFY or QCOMPARE returns from the lambda only, not from montrer, and the
        // click below is then skipped.
        QVERIFY(b->Minuterie1->enabled());
        QCOMPARE(b->Minuterie1->interval(), 500);
        QTest::mouseClick(b->Commande1, Qt::LeftButton);
    });
    // The draw is scripted before the box is loaded, so it is ready whenever the box picks its
    // message.
    rt::scripterTirages({tirage});
    tav::montrer_modal(rt::Registre::charger(nom));
    vu.repondu = rep.termine();
    if (!vu.repondu)
        qWarning() << rep.erreurs();
    // Only done when the caller asks. Deferred deletions normally wait for an event loop, so they
    // are delivered by hand at each try. Both conditions must hold: the widget is gone and the
    // registry has no box under that name.
    if (detruite)
        *detruite = tavtest::attendreQue([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return garde.isNull() && !rt::Registre::existante(nom);
        });
    return vu;
}

} // namespace

class TestMemoireFin : public QObject {
    Q_OBJECT
private slots:
    void boites_data();
    void boites();
    void messagesDeLaDerniereBoite();
};

void TestMemoireFin::boites_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("eleve");
    QTest::addColumn<float>("tirage");
    QTest::addColumn<QString>("entete");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("troisieme"); // "" none
    QTest::addColumn<QString>("premier");   // messages 1 and 11 of the box
    QTest::addColumn<QString>("dernier");
    QTest::addColumn<QStringList>("images");
    QTest::addColumn<QSize>("taille");      // twips

    // In these rows the message number is the whole part of draw x 11, plus 1: 0 gives 1, and 0.75
    // gives 8.25, hence 9.
    QTest::newRow("Robby won, draw 0: message 1")
        << "ordi_gagne" << "new" << 0.0f << "I'm the winner!" << "It's normal, my memory is fantastic! "
        << "You will be better next time!" << "It's normal, my memory is fantastic! "
        << "Train your memory, do a single play!" << QStringList{"Dessin5", "Dessin6"} << QSize(4455, 1725);
    QTest::newRow("Robby won, draw 0.75: message 9")
        << "ordi_gagne" << "new" << 0.75f << "I'm the winner!" << "If you want to beat me, choose the level <<beginner>>"
        << "You will be better next time!" << "It's normal, my memory is fantastic! "
        << "Train your memory, do a single play!" << QStringList{"Dessin5", "Dessin6"} << QSize(4455, 1725);
    // This draw is the largest float below 1, so it checks the upper end: 10.99... still gives
    // message 11 and does not run past the table.
    QTest::newRow("no pupil chosen: 'new', last draw: message 11")
        << "joueur_g" << "new" << 0.99999994f << "Well Done! new ! You win !" << "You beat me! Fantastic!" << ""
        << "It's normal, you have an incredible memory!" << "You beat me! Fantastic!"
        << QStringList{"Dessin9", "Dessin10"} << QSize(4335, 1875);
    // The outer blanks are dropped from the heading, while the one inside the name stays.
    QTest::newRow("a name stored with blanks, draw 0.5: message 6")
        << "joueur_g" << "  Anna Bell  " << 0.5f << "Well Done! Anna Bell ! You win !" << "You cheat?" << ""
        << "It's normal, you have an incredible memory!" << "You beat me! Fantastic!"
        << QStringList{"Dessin9", "Dessin10"} << QSize(4335, 1875);
    // Here image1 is the one named Dessin8, so the order of this list matters.
    QTest::newRow("a draw, draw 0.3: message 4")
        << "match_nul" << "new" << 0.3f << "We draw a match!" << "Misfortune chases me! " << ""
        << "My memory chips are getting weaker and weaker!" << "We can't stick to this score!"
        << QStringList{"Dessin8", "Dessin7"} << QSize(4455, 1830);
}

void TestMemoireFin::boites()
{
    QFETCH(QString, nom);
    QFETCH(QString, eleve);
    QFETCH(float, tirage);
    QFETCH(QString, entete);
    QFETCH(QString, message);
    QFETCH(QString, troisieme);
    QFETCH(QString, premier);
    QFETCH(QString, dernier);
    QFETCH(QStringList, images);
    QFETCH(QSize, taille);
    tavtest::Environnement env;
    // A factor other than 1 makes a box left at its design size fail the size check.
    const double facteur = 1.25;
    tavtest::preparerEtat(env, facteur);
    // Must be set before montrer loads the box, because the pupil's heading contains the name.
    g.nom_eleve = eleve;

    bool detruite = false;
    const Vu vu = montrer(nom, tirage, &detruite);
    // Checked first, as the other fields mean little if the box was not answered.
    QVERIFY(vu.repondu);
    QCOMPARE(vu.entete, entete);
    QCOMPARE(vu.message, message);
    // An empty expected text stands for no label at all, so presence and text are both compared.
    QCOMPARE(vu.troisiemePresent, !troisieme.isEmpty());
    QCOMPARE(vu.troisieme, troisieme);
    QCOMPARE(vu.messages[1], premier);
    QCOMPARE(vu.messages[11], dernier);
    QCOMPARE(vu.bouton, QStringLiteral("Ok"));
    QCOMPARE(vu.fond, QColor(255, 233, 10));
    QCOMPARE(vu.fondBouton, QColor(217, 239, 34));
    QVERIFY(vu.etiquettesTransparentes);
    QCOMPARE(vu.images, images);
    // Both pictures at load, then one at a time, in turn.
    QCOMPARE(vu.visibles, (QList<int>{3, 2, 1, 2}));
    // The design size times the factor, centred on the screen.
    QCOMPARE(vu.taille, QSize(rt::enPixels(taille.width() * facteur), rt::enPixels(taille.height() * facteur)));
    const QPoint milieu = QGuiApplication::primaryScreen()->geometry().center();
    // Integer centres are rounded, so a couple of pixels of difference are accepted.
    QVERIFY(std::abs(vu.centre.x() - milieu.x()) <= 2);
    QVERIFY(std::abs(vu.centre.y() - milieu.y()) <= 2);
    // "Ok" unloads the box.
    QVERIFY(detruite);
}

void TestMemoireFin::messagesDeLaDerniereBoite()
{
    // The messages are one table that each box fills again: after the
    // pupil's box, Robby's shows its own messages only.
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    // Both boxes get the same draw, 0.2, which gives 2.2 and so message 3. The texts can then
    // differ only through the table's contents.
    QVERIFY(montrer(QStringLiteral("joueur_g"), 0.2f).repondu);
    QCOMPARE(tav::messages_fin()[3], QStringLiteral("I hate this game! "));
    const Vu vu = montrer(QStringLiteral("ordi_gagne"), 0.2f);
    QVERIFY(vu.repondu);
    QCOMPARE(vu.message, QStringLiteral("I like this game! "));
    const QStringList attendus = {"It's normal, my memory is fantastic! ",
                                  "What's the matter with you today? You don't look on form!",
                                  "I like this game! ",
                                  "Do a single memoy before next challenge.",
                                  "In all modesty, i'm the greatest!  ",
                                  "I'm a formidable opponent! ",
                                  "Eat fish, it's good for memory!",
                                  "To win, find a strategy! ",
                                  "If you want to beat me, choose the level <<beginner>>",
                                  "I don't cheat! ",
                                  "Train your memory, do a single play!"};
    // The table counts from 1 and the expected list from 0, hence i - 1. Checking all eleven shows
    // that no message of the earlier box remains.
    for (int i = 1; i <= 11; ++i)
        QCOMPARE(tav::messages_fin()[i], attendus.at(i - 1));
}

// Supplies main and runs the private slots. As the Q_OBJECT class is declared in a .cpp file, its
// moc output has to be included after it.
QTEST_MAIN(TestMemoireFin)
#include "test_memoire_fin.moc"
