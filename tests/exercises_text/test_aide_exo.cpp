// The hint popup: a clicked word comes back through Feuille1::transfert
// without its padding blanks, OK brings back nothing even after a word
// was highlighted, each use starts again from the load, and the popup's
// size and place follow the screen factor and the caller's settings.
#include "app/etat.h"
#include "app/feuille1.h"
#include "app/lanceur.h"
#include "exercises_text/aide_exo.h"
#include "runtime/couleurs.h"
#include "runtime/echelle.h"
#include "runtime/formes.h"
#include "tests/support/boites.h"
#include "tests/support/environnement.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QWindow>
#include <cmath>

using tav::g;

namespace {

// The caption Etiquette1 has right after the load. deuxUsages checks it before changing the text,
// then again on the second popup, to show that a caller's message does not carry over.
const QString kMessage = QStringLiteral(
    "No! Your answer is wrong! The right answer is in the list: you can click or remember the word!");
// White is a word's resting background and yellow marks the word last hovered. The tests compare
// these exact colours for each label.
const QColor kBlanc(255, 255, 255);
const QColor kJaune(255, 255, 0);

// Builds the main form whose transfert label receives the popup's answer. Both timers are stopped
// so that no tick can run main window code while the popup's event loop is turning.
tav::Feuille1* fenetre()
{
    tav::Feuille1* f = rt::forme<tav::Feuille1>();
    f->Timer1->setEnabled(false);
    f->Minuterie1->setEnabled(false);
    // Left over from an earlier use: the popup must replace it.
    f->transfert->setText(QStringLiteral("previous"));
    return f;
}

// The pointer moving over a control, as the window system reports it to
// the popup's window.
void survoler(tav::AideExo* b, QWidget* w)
{
    // The event goes to the popup's QWindow, not to the control, so the control's centre has to be
    // translated into popup coordinates first. Qt then finds the child under that point, as it
    // does for a real pointer.
    QTest::mouseMove(b->windowHandle(), w->mapTo(b, w->rect().center()));
}

} // namespace

// Qt Test runs a slot once for each row that its "_data" namesake adds, so the two names must stay
// in step. Each run builds its own environment and forms, and therefore no test relies on another
// having run.
class TestAideExo : public QObject {
    Q_OBJECT
private slots:
    void motClique_data();
    void motClique();
    void motAuClavier_data();
    void motAuClavier();
    void survolPuisOk();
    void deuxUsages();
    void tailleEtPlace_data();
    void tailleEtPlace();
};

void TestAideExo::motClique_data()
{
    QTest::addColumn<QStringList>("legendes"); // captions of items 0.. as the caller sets them
    QTest::addColumn<int>("clic");
    QTest::addColumn<QString>("transfert");

    // Ten captions fill items 0 to 9, so row index 9 reaches the last label. The index counts from
    // 0: 3 is " apple ", the fourth word.
    const QStringList dix = {" house ", " cat ", " dog ", " apple ", " tree ",
                             " river ", " sun ", " moon ", " bread ", " stone "};
    QTest::newRow("word 3 of 10") << dix << 3 << "apple";
    QTest::newRow("first word") << dix << 0 << "house";
    QTest::newRow("last word") << dix << 9 << "stone";
    // The two blanks inside "the  end" must survive while the single ones at its ends go. A
    // clean-up that also collapsed inner runs would fail here.
    QTest::newRow("inner blanks stay") << QStringList{" ice cream ", " the  end "} << 1 << "the  end";
    QTest::newRow("several blanks around") << QStringList{"   far   "} << 0 << "far";
    // Only blanks are padding: other characters at the ends are the word's.
    QTest::newRow("apostrophe kept") << QStringList{" don't! "} << 0 << "don't!";
    // The odd-one-out exercise fills item 7 alone.
    QTest::newRow("item 7 alone") << QStringList{"", "", "", "", "", "", "", " lion "} << 7 << "lion";
}

void TestAideExo::motClique()
{
    QFETCH(QStringList, legendes);
    QFETCH(int, clic);
    QFETCH(QString, transfert);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = fenetre();

    auto* b = rt::forme<tav::AideExo>();
    QVERIFY(b);
    // An empty caption means the caller leaves that item as loaded, which is how a row can offer
    // item 7 without items 0 to 6.
    for (int i = 0; i < legendes.size(); ++i) {
        if (legendes[i].isEmpty())
            continue;
        // The padded caption is set directly on the label instead of going through proposer, so
        // the blanks are really there when the click is handled and their removal is what gets
        // tested.
        b->Etiquette2[i]->setText(legendes[i]);
        b->Etiquette2[i]->setVisible(true);
    }
    b->Dessin1->setVisible(true);
    b->dessin2->setVisible(false);
    // A QPointer turns null when its object is destroyed, so the end of the test can check
    // destruction without touching a dangling b.
    QPointer<tav::AideExo> garde(b);

    tavtest::Repondeur rep;
    // The answer has to be registered before montrer_modal, because that call returns only once
    // the popup is closed. clic is captured by value and used later, from inside the popup's loop.
    rep.attendre(QStringLiteral("aide_exo"), [clic](QWidget* w) {
        auto* a = static_cast<tav::AideExo*>(w);
        QTest::mouseClick(a->Etiquette2[clic], Qt::LeftButton);
    });
    tav::montrer_modal(b);
    // Checked ahead of the result, so that a popup that was never answered reports the helper's
    // own errors and not a puzzling text mismatch.
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));

    QCOMPARE(f->transfert->text(), transfert);
    QVERIFY(!rt::Registre::existante(QStringLiteral("aide_exo")));
    // Deletion through deleteLater waits for an event loop to process it. Sending the
    // DeferredDelete events by hand forces it now; without this the null check below could run too
    // early. b must not be used after this point.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(garde.isNull());
}

using Touches = QList<QPair<int, int>>; // key, modifiers
// The alias is needed as well as the declaration: the comma inside QPair<int, int> would otherwise
// be read as separating two macro arguments.
Q_DECLARE_METATYPE(Touches)

void TestAideExo::motAuClavier_data()
{
    QTest::addColumn<QStringList>("legendes");
    QTest::addColumn<Touches>("touches");
    QTest::addColumn<QString>("transfert");
    const QStringList six = {" house ", " cat ", " dog ", " apple ", " tree ", " river "};
    const int rien = Qt::NoModifier;
    QTest::newRow("Tab from OK to the first word, Space")
        << six << Touches{{Qt::Key_Tab, rien}, {Qt::Key_Space, rien}} << "house";
    // Qt reports Shift+Tab as Key_Backtab with the Shift modifier. Going backwards from OK wraps
    // round to the last visible word, item 5.
    QTest::newRow("Shift+Tab to the last word, Return")
        << six << Touches{{Qt::Key_Backtab, Qt::ShiftModifier}, {Qt::Key_Return, rien}} << "river";
    // Tab reaches "house", Down "cat" and Right "dog", so Right steps forward just as Down does.
    // The keypad key is Key_Enter, a different code from Key_Return, and has to be accepted too.
    QTest::newRow("down the words with the arrows, keypad Enter")
        << six
        << Touches{{Qt::Key_Tab, rien}, {Qt::Key_Down, rien}, {Qt::Key_Right, rien}, {Qt::Key_Enter, Qt::KeypadModifier}}
        << "dog";
    QTest::newRow("down, then up back to the first word")
        << six << Touches{{Qt::Key_Tab, rien}, {Qt::Key_Down, rien}, {Qt::Key_Up, rien}, {Qt::Key_Space, rien}}
        << "house";
    QTest::newRow("right, then left back to the first word")
        << six << Touches{{Qt::Key_Tab, rien}, {Qt::Key_Right, rien}, {Qt::Key_Left, rien}, {Qt::Key_Return, rien}}
        << "house";
    // Up must neither wrap round nor fall back to OK: the first would hand back "river", the
    // second an empty text.
    QTest::newRow("up from the first word stays there")
        << six << Touches{{Qt::Key_Tab, rien}, {Qt::Key_Up, rien}, {Qt::Key_Space, rien}} << "house";
    QTest::newRow("down from the last word stays there")
        << six << Touches{{Qt::Key_Backtab, Qt::ShiftModifier}, {Qt::Key_Down, rien}, {Qt::Key_Space, rien}} << "river";
    // The odd-one-out exercise fills item 7 alone: the hidden words are
    // passed over.
    QTest::newRow("item 7 alone")
        << QStringList{"", "", "", "", "", "", "", " lion "} << Touches{{Qt::Key_Tab, rien}, {Qt::Key_Space, rien}}
        << "lion";
    // The popup opens on OK: Enter at once hands back no word.
    QTest::newRow("Return at once") << six << Touches{{Qt::Key_Return, rien}} << "";
}

// The words are reached and picked from the keyboard with the same effect
// as a click: the word, without its blanks, handed back and the popup
// gone.
void TestAideExo::motAuClavier()
{
    QFETCH(QStringList, legendes);
    QFETCH(Touches, touches);
    QFETCH(QString, transfert);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = fenetre();
    auto* b = rt::forme<tav::AideExo>();
    QVERIFY(b);
    for (int i = 0; i < legendes.size(); ++i) {
        if (!legendes[i].isEmpty())
            b->proposer(i, legendes[i].trimmed());
    }
    // Records which control had the focus before each key. Joined with " > ", it becomes the
    // failure message when the keys did not close the popup.
    QStringList focus;
    tavtest::Repondeur rep;
    rep.attendre(QStringLiteral("aide_exo"), [&](QWidget* w) {
        // Key presses depend on the focus widget, which needs an active window. If activation
        // fails, OK is clicked so that montrer_modal can return instead of blocking the run.
        if (!QTest::qWaitForWindowActive(w)) {
            focus << QStringLiteral("the popup never became active");
            static_cast<tav::AideExo*>(w)->Command1->click();
            return;
        }
        for (const auto& [touche, modificateurs] : touches) {
            // Read again for each key, since the previous one may have moved the focus. With no
            // focus widget the popup itself receives the key.
            QWidget* recepteur = QApplication::focusWidget();
            focus << (recepteur ? recepteur->objectName() : QStringLiteral("nothing"));
            QTest::keyClick(recepteur ? recepteur : w, Qt::Key(touche), Qt::KeyboardModifiers(modificateurs));
            // A key that picks a word or presses OK closes the popup, and any keys left in the row
            // must not be sent to a form that is gone.
            if (!rt::Registre::existante(QStringLiteral("aide_exo")))
                break;
        }
        // The keys ran out without closing the popup. It is marked for the check below and closed
        // through OK, so the modal call still ends.
        if (rt::Registre::existante(QStringLiteral("aide_exo"))) {
            focus << QStringLiteral("still open");
            static_cast<tav::AideExo*>(w)->Command1->click();
        }
    });
    tav::montrer_modal(b);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(f->transfert->text(), transfert);
    QVERIFY2(!focus.contains(QStringLiteral("still open")), qPrintable(focus.join(" > ")));
    QVERIFY(!rt::Registre::existante(QStringLiteral("aide_exo")));
}

void TestAideExo::survolPuisOk()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = fenetre();
    auto* b = rt::forme<tav::AideExo>();
    for (int i = 0; i < 6; ++i)
        b->proposer(i, QStringLiteral("word%1").arg(i));

    // Colours are gathered while the popup is open and compared after it closes. QCOMPARE leaves
    // only the function it stands in, so a failure inside the lambda would not stop the test.
    QList<QColor> apresDeux, apresCinq, horsDesMots;
    // -1 is no item's index, so a handler that never ran cannot pass for a hover on a word.
    int indiceApresCinq = -1;
    auto couleurs = [](tav::AideExo* a) {
        QList<QColor> c;
        for (QLabel* e : a->Etiquette2)
            c << rt::fond(e);
        return c;
    };
    tavtest::Repondeur rep;
    rep.attendre(QStringLiteral("aide_exo"), [&](QWidget* w) {
        auto* a = static_cast<tav::AideExo*>(w);
        survoler(a, a->Etiquette2[2]);
        apresDeux = couleurs(a);
        survoler(a, a->Etiquette2[5]);
        apresCinq = couleurs(a);
        indiceApresCinq = a->indice_survol;
        // Off the words: the last one stays yellow.
        survoler(a, a->Dessin1->isVisible() ? a->Dessin1 : a->dessin2);
        horsDesMots = couleurs(a);
        QTest::mouseClick(a->Command1, Qt::LeftButton);
    });
    tav::montrer_modal(b);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));

    // One entry for each of the ten labels, including items 6 to 9, which are not offered here and
    // must stay white.
    QList<QColor> attendu(10, kBlanc);
    attendu[2] = kJaune;
    QCOMPARE(apresDeux, attendu);
    // Moving from item 2 to item 5 must turn item 2 white again: one word at most is yellow.
    attendu[2] = kBlanc;
    attendu[5] = kJaune;
    QCOMPARE(apresCinq, attendu);
    QCOMPARE(indiceApresCinq, 5);
    QCOMPARE(horsDesMots, attendu);
    // OK hands back nothing, not the highlighted word.
    QCOMPARE(f->transfert->text(), QString());
    QVERIFY(!rt::Registre::existante(QStringLiteral("aide_exo")));
}

void TestAideExo::deuxUsages()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = fenetre();

    // First use: the caller's own message, words, figure and hand.
    auto* b = rt::forme<tav::AideExo>();
    QCOMPARE(b->Etiquette1->text(), kMessage);
    b->Etiquette1->setText(QStringLiteral("No! This word is not in the text. You can use the joker."));
    // This position and the size 18 below differ from the loaded 2145 twips and 9.75 points, so
    // either one leaking into the second popup would show.
    b->placerMessage(70, 4000);
    b->setTaillePoliceMessage(18);
    b->proposer(0, QStringLiteral("one"));
    b->proposer(1, QStringLiteral("two"));
    b->dessin2->setVisible(true);
    b->hand->setVisible(true);
    b->handbis->setVisible(false);
    {
        // The inner block ends this helper's life before rep2 is set up for the same form name.
        tavtest::Repondeur rep;
        rep.attendre(QStringLiteral("aide_exo"), [](QWidget* w) {
            auto* a = static_cast<tav::AideExo*>(w);
            survoler(a, a->Etiquette2[1]);
            QTest::mouseClick(a->Etiquette2[1], Qt::LeftButton);
        });
        tav::montrer_modal(b);
        QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    }
    QCOMPARE(f->transfert->text(), QStringLiteral("two"));
    // Destroys the first popup before the second is loaded, so that c starts from a fresh load.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Second use: nothing of the first is left but the transfer label.
    auto* c = rt::forme<tav::AideExo>();
    QCOMPARE(c->Etiquette1->text(), kMessage);
    QCOMPARE(c->Etiquette1->font().pointSizeF(), 9.75);
    QCOMPARE(c->Etiquette1->x(), rt::enPixels(2145));
    // The first use hovered item 1, so 0 shows that the index was reset. The cast matches the
    // field's type, as QCOMPARE wants the same type on both sides.
    QCOMPARE(c->indice_survol, qint16(0));
    for (QLabel* e : c->Etiquette2) {
        // The popup has not been shown yet, and QWidget::isVisible() is false for children of a
        // hidden window, so it could not tell the items apart. rt::visible can, as the checks on
        // dessin2 and handbis show.
        QVERIFY2(!rt::visible(e), qPrintable(e->objectName()));
        QCOMPARE(e->text(), QString(8, QLatin1Char(' ')));
        QCOMPARE(rt::fond(e), kBlanc);
    }
    QVERIFY(!rt::visible(c->Dessin1));
    QVERIFY(rt::visible(c->dessin2));
    QVERIFY(!rt::visible(c->hand));
    QVERIFY(rt::visible(c->handbis));
    // Loading the popup leaves the previous answer in place; it is the OK click further down that
    // empties it.
    QCOMPARE(f->transfert->text(), QStringLiteral("two"));

    // The second use answered with OK.
    tavtest::Repondeur rep2;
    rep2.cliquer(QStringLiteral("aide_exo"), QStringLiteral("Command1"));
    tav::montrer_modal(c);
    QVERIFY2(rep2.termine(), qPrintable(rep2.erreurs().join('\n')));
    QCOMPARE(f->transfert->text(), QString());
}

void TestAideExo::tailleEtPlace_data()
{
    QTest::addColumn<double>("facteur");
    QTest::addColumn<double>("haut");     // twips set by the caller; <0: left alone
    QTest::addColumn<double>("hauteur");  // twips set by the caller; <0: left alone
    QTest::addColumn<double>("hautVu");
    QTest::addColumn<double>("hauteurVue");

    QTest::newRow("as loaded, x1") << 1.0 << -1.0 << -1.0 << 2310.0 << 4920.0;
    // Only the height follows the factor: 4920 * 1.4 = 6888 twips, while the loaded top stays at
    // 2310.
    QTest::newRow("as loaded, x1.4") << 1.4 << -1.0 << -1.0 << 2310.0 << 4920.0 * 1.4;
    // The caller passes twips that are already scaled, and the setters must not scale them again:
    // a top of 3000 * 1.4 = 4200 is expected back as 4200, and a height of 5040 as 5040.
    QTest::newRow("cloze, blank near the top") << 1.4 << 3000.0 * 1.4 << 3600.0 * 1.4 << 3000.0 * 1.4
                                               << 3600.0 * 1.4;
    QTest::newRow("cloze, lower blank") << 1.0 << 100.0 << -1.0 << 100.0 << 4920.0;
    QTest::newRow("reconstruction, no words") << 1.0 << -1.0 << 4100.0 << 2310.0 << 4100.0;
}

void TestAideExo::tailleEtPlace()
{
    QFETCH(double, facteur);
    QFETCH(double, haut);
    QFETCH(double, hauteur);
    QFETCH(double, hautVu);
    QFETCH(double, hauteurVue);
    tavtest::Environnement env;
    tavtest::preparerEtat(env, facteur);
    // Has to be set before the popup is loaded, because the load gives this family to the word
    // labels, as checked below.
    g.police_ecran = QStringLiteral("DejaVu Serif");
    // The returned pointer is not needed, but the form is: closing the popup with OK writes to its
    // transfert label.
    fenetre();

    auto* b = rt::forme<tav::AideExo>();
    // The load's size, not the design one.
    QCOMPARE(rt::tailleTwips(b), QSizeF(5010 * facteur, 4920 * facteur));
    QCOMPARE(b->windowTitle(), QStringLiteral("Help"));
    QCOMPARE(rt::fond(b), QColor(217, 239, 34));
    QCOMPARE(rt::fond(b->Command1), QColor(154, 216, 43));
    QCOMPARE(b->Command1->text(), QStringLiteral("OK"));
    QCOMPARE(b->Etiquette1->palette().color(QPalette::WindowText), QColor(0, 0, 128));
    QCOMPARE(b->Etiquette2[4]->palette().color(QPalette::WindowText), QColor(0, 128, 0));
    QCOMPARE(b->Etiquette2[4]->objectName(), QStringLiteral("Etiquette2(4)"));
    QCOMPARE(b->Etiquette2[4]->font().pointSizeF(), 12 * facteur);
    QCOMPARE(b->Etiquette2[4]->font().family(), QStringLiteral("DejaVu Serif"));
    // Rows are 405 twips apart, starting at 45, so item 4 sits at 45 + 1620 = 1665. The factor is
    // applied before the conversion to pixels, so rounding happens once.
    QCOMPARE(b->Etiquette2[4]->y(), rt::enPixels((45 + 405 * 4) * facteur));
    QCOMPARE(b->Command1->geometry(), QRect(rt::enPixels(3600 * facteur), rt::enPixels(2385 * facteur),
                                           rt::enPixels(1080 * facteur), rt::enPixels(675 * facteur)));

    if (haut >= 0)
        b->setHautTwips(haut);
    if (hauteur >= 0)
        b->setHauteurTwips(hauteur);

    tavtest::Repondeur rep;
    // Geometry is copied while the popup is open, since the form is no longer available once
    // montrer_modal returns.
    QRect vu;
    int hauteurMessage = 0, largeurMessage = 0, ligne = 0;
    rep.attendre(QStringLiteral("aide_exo"), [&](QWidget* w) {
        auto* a = static_cast<tav::AideExo*>(w);
        vu = QRect(a->pos(), a->size());
        hauteurMessage = a->Etiquette1->height();
        largeurMessage = a->Etiquette1->width();
        ligne = QFontMetrics(a->Etiquette1->font()).height();
        QTest::mouseClick(a->Command1, Qt::LeftButton);
    });
    tav::montrer_modal(b);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));

    // Centred across the screen, at the caller's top.
    const double ecran = rt::ecranTwips().width();
    // Both widths are rounded to whole twips and the division is an integer one, so an odd
    // difference loses its half twip. With a factor of 1.4 the popup is 7014 wide; on a 15001 twip
    // screen, 7987 / 2 gives 3993.
    const double gauche = (std::llround(ecran) - std::llround(5010 * facteur)) / 2;
    QCOMPARE(vu.topLeft(), QPoint(rt::enPixels(gauche), rt::enPixels(hautVu)));
    QCOMPARE(vu.size(), QSize(rt::enPixels(5010 * facteur), rt::enPixels(hauteurVue)));
    // The message keeps its width and shows all its lines.
    QCOMPARE(largeurMessage, rt::enPixels(2700 * facteur));
    // The line height comes from the label's own font, so the bound of three lines holds whatever
    // the factor. A label left at a height too small for the wrapped message would fail.
    QVERIFY(hauteurMessage >= ligne * 3);
}

// Supplies a main() with a QApplication, which widgets require. The moc output is included below
// because the Q_OBJECT class is declared in this source and not in a header.
QTEST_MAIN(TestAideExo)
#include "test_aide_exo.moc"
