// The three shared boxes, opened the way callers open them and answered
// with real clicks and keys while they are modal.
#include "app/boites.h"
#include "app/etat.h"
#include "runtime/couleurs.h"
#include "runtime/formes.h"
#include "runtime/messages.h"
#include "tests/support/boites.h"
#include "tests/support/environnement.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>

#include <cmath>

using tav::g;

namespace {

const QColor kFond(255, 233, 10);
const QColor kOk(217, 239, 34);

// rt::forme needs the concrete type at compile time, so the name from the data row is matched
// against each class's NOM. An unknown name gives nullptr, which taille() and controles() check
// before going on.
rt::Boite* charger(const QString& nom)
{
    if (nom == QLatin1String(tav::AffMsg::NOM))
        return rt::forme<tav::AffMsg>();
    if (nom == QLatin1String(tav::AffInput::NOM))
        return rt::forme<tav::AffInput>();
    if (nom == QLatin1String(tav::AffSaisie::NOM))
        return rt::forme<tav::AffSaisie>();
    return nullptr;
}

// The button that closes each box.
QString boutonDeSortie(const QString& nom)
{
    // The question box has no Command1; NON is used as its neutral way out.
    return nom == QLatin1String(tav::AffInput::NOM) ? QStringLiteral("bouton_non")
                                                   : QStringLiteral("Command1");
}

// Allows one pixel of difference, because scaled twips rarely fall on whole pixels. With 15 twips
// to a pixel, 2497.5 twips is 166.5 pixels, and both 166 and 167 pass.
bool proche(int px, double twips) { return std::abs(px - twips / rt::twipsParPixel()) <= 1.0; }

} // namespace

class TestBoites : public QObject {
    Q_OBJECT
private slots:
    void taille_data();
    void taille();
    void controles_data();
    void controles();
    void question_data();
    void question();
    void clavier_data();
    void clavier();
    void messageSysteme_data();
    void messageSysteme();
    void saisie_data();
    void saisie();
    void imagesDuMessage();
    void legende_data();
    void legende();
};

// Sizes are in twips after the 1.5 scale set by taille(): 5130 by 2497.5 is 3420 by 1665 times
// 1.5.
void TestBoites::taille_data()
{
    QTest::addColumn<QString>("boite");
    QTest::addColumn<double>("largeur");
    QTest::addColumn<double>("hauteur");
    QTest::newRow("aff_msg") << "aff_msg" << 5130.0 << 2497.5;
    QTest::newRow("aff_input") << "aff_input" << 7200.0 << 3780.0;
    QTest::newRow("aff_saisie") << "aff_saisie" << 7125.0 << 3645.0;
}

// Checks the size twice: in twips on the loaded box before it is shown, then in pixels on the
// visible window, so a resize made while showing the box is caught too.
void TestBoites::taille()
{
    QFETCH(QString, boite);
    QFETCH(double, largeur);
    QFETCH(double, hauteur);
    tavtest::Environnement env;
    tavtest::preparerEtat(env, 1.5);
    tavtest::Repondeur rep;

    rt::Boite* b = charger(boite);
    QVERIFY(b);
    QCOMPARE(rt::tailleTwips(b), QSizeF(largeur, hauteur));
    QCOMPARE(rt::fond(b), kFond);

    QSize montree;
    bool visible = false;
    // The size is copied out here because the box is unloaded once its button is clicked, before
    // afficherModal() returns to the checks.
    rep.attendre(boite, [&](QWidget* w) {
        montree = w->size();
        visible = w->isVisible();
        tavtest::cliquerSur(w, boutonDeSortie(boite));
    });
    b->afficherModal();
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QVERIFY(visible);
    QVERIFY2(proche(montree.width(), largeur) && proche(montree.height(), hauteur),
             qPrintable(QStringLiteral("%1x%2 px").arg(montree.width()).arg(montree.height())));
    // Closed by its button: unloaded.
    QVERIFY(!rt::Registre::existante(boite));
}

void TestBoites::controles_data()
{
    QTest::addColumn<QString>("boite");
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QRectF>("twips");
    QTest::addColumn<QString>("police"); // empty: no font
    QTest::addColumn<double>("taille");
    QTest::addColumn<bool>("gras");
    QTest::addColumn<QColor>("couleur"); // invalid: not checked

    // Positions, sizes and font sizes all carry the 1.5 scale: 3645 is 2430 times 1.5, and the 18
    // point font is 12 times 1.5.
    QTest::newRow("aff_msg OK") << "aff_msg" << "Command1" << QRectF(3645, 1755, 1305, 562.5)
                                << "Arial" << 18.0 << false << kOk;
    QTest::newRow("aff_msg label") << "aff_msg" << "Label1" << QRectF(45, 112.5, 4927.5, 2250)
                                   << "Comic Sans MS" << 16.875 << false << QColor();
    // Pictures have no font, so the size and bold columns are fillers that controles() skips.
    QTest::newRow("aff_msg danger") << "aff_msg" << "danger" << QRectF(202.5, 1012.5, 1500, 1500)
                                    << "" << 0.0 << false << QColor();
    QTest::newRow("aff_msg robot") << "aff_msg" << "robot_smile" << QRectF(67.5, 1485, 1575, 1462.5)
                                   << "" << 0.0 << false << QColor();
    QTest::newRow("aff_input OUI") << "aff_input" << "bouton_oui" << QRectF(157.5, 2655, 2452.5, 855)
                                   << "Arial" << 14.625 << false << QColor(255, 0, 0);
    QTest::newRow("aff_input NON") << "aff_input" << "bouton_non" << QRectF(4470, 2655, 2452.5, 855)
                                   << "Arial" << 14.625 << false << QColor(0, 255, 0);
    QTest::newRow("aff_input label") << "aff_input" << "Label1" << QRectF(180, 180, 5017.5, 2137.5)
                                     << "Comic Sans MS" << 23.625 << false << QColor();
    // Not scaled, its left edge 1300 twips short of the box's width.
    QTest::newRow("aff_input picture") << "aff_input" << "Image1" << QRectF(5900, 135, 1200, 1200)
                                       << "" << 0.0 << false << QColor();
    QTest::newRow("aff_saisie OK") << "aff_saisie" << "Command1" << QRectF(5400, 2520, 1237.5, 765)
                                   << "Comic Sans MS" << 12.375 << true << kOk;
    QTest::newRow("aff_saisie field") << "aff_saisie" << "Text1" << QRectF(202.5, 1395, 4972.5, 832.5)
                                      << "Comic Sans MS" << 18.0 << false << QColor();
    QTest::newRow("aff_saisie label") << "aff_saisie" << "Label1" << QRectF(157.5, 180, 5490, 697.5)
                                      << "Comic Sans MS" << 18.0 << false << QColor();
    // The picture keeps its 1200 by 1200 size whatever the scale, and its left edge follows the
    // box's scaled width: 7125 - 1300 = 5825. Its top is scaled, 75 times 1.5 giving 112.5.
    QTest::newRow("aff_saisie picture") << "aff_saisie" << "Image1" << QRectF(5825, 112.5, 1200, 1200)
                                        << "" << 0.0 << false << QColor();
}

// Compares the geometry recorded in the control's entry with the expected twips, then the real
// widget with the same values in pixels. An entry that is right but was never applied to its
// widget fails the second comparison.
void TestBoites::controles()
{
    QFETCH(QString, boite);
    QFETCH(QString, nom);
    QFETCH(QRectF, twips);
    QFETCH(QString, police);
    QFETCH(double, taille);
    QFETCH(bool, gras);
    QFETCH(QColor, couleur);
    tavtest::Environnement env;
    tavtest::preparerEtat(env, 1.5);

    rt::Boite* b = charger(boite);
    QVERIFY(b);
    const rt::Controle* c = b->controles.trouver(nom);
    // Both pointers are checked before use, so a misspelt control name fails the row instead of
    // crashing the run.
    QVERIFY(c && c->widget);
    QCOMPARE(QRectF(c->gauche, c->haut, c->largeur, c->hauteur), twips);
    const QRect px = c->widget->geometry();
    QVERIFY2(proche(px.x(), twips.x()) && proche(px.y(), twips.y())
                 && proche(px.width(), twips.width()) && proche(px.height(), twips.height()),
             qPrintable(QStringLiteral("%1,%2 %3x%4 px").arg(px.x()).arg(px.y()).arg(px.width()).arg(px.height())));

    // A control must have a font exactly when the row names one, so a font given to a picture is
    // an error as well.
    QCOMPARE(c->aPolice, !police.isEmpty());
    if (!police.isEmpty()) {
        // The design font: these boxes give the screen font to combo boxes only.
        QCOMPARE(c->police, police);
        QCOMPARE(c->widget->font().family(), police);
        // The recorded size and the size the widget really uses are compared separately, as
        // fractions: 16.875 must not be rounded to 17.
        QCOMPARE(c->taillePolice, taille);
        QCOMPARE(c->widget->font().pointSizeF(), taille);
        QCOMPARE(c->widget->font().bold(), gras);
    }
    if (couleur.isValid())
        QCOMPARE(rt::fond(c->widget), couleur);
}

// The pairs cover a change of answer in both directions and a repeated OUI, where a flag left over
// from the first question would go unnoticed without the check at load.
void TestBoites::question_data()
{
    QTest::addColumn<QString>("premier");
    QTest::addColumn<QString>("second");
    QTest::newRow("OUI then NON") << "bouton_oui" << "bouton_non";
    QTest::newRow("OUI twice") << "bouton_oui" << "bouton_oui";
    QTest::newRow("NON then OUI") << "bouton_non" << "bouton_oui";
}

// Asks two questions in a row and checks that each return value and g.reponse_oui agree with the
// button clicked, with no trace of the answer before.
void TestBoites::question()
{
    QFETCH(QString, premier);
    QFETCH(QString, second);
    tavtest::Environnement env;
    tavtest::preparerEtat(env, 1.5);
    tavtest::Repondeur rep;

    const auto oui = [](const QString& bouton) { return bouton == QLatin1String("bouton_oui"); };
    QList<int> auChargement;
    // Queues one answer per opening, in order. The button name is captured by value, since the
    // loop variable is gone by the time the handler runs.
    for (const QString& bouton : {premier, second})
        rep.attendre(QStringLiteral("aff_input"), [&auChargement, bouton](QWidget* w) {
            // Read before the click, so it shows what loading the box left in the flag and not the
            // new answer.
            auChargement << g.reponse_oui;
            tavtest::cliquerSur(w, bouton);
        });

    g.reponse_oui = 1; // a stale answer the load must clear
    const bool r1 = tav::question(QStringLiteral("Continue?"));
    QCOMPARE(r1, oui(premier));
    QCOMPARE(g.reponse_oui, oui(premier) ? 1 : 0);
    const bool r2 = tav::question(QStringLiteral("Really?"));
    QCOMPARE(r2, oui(second));
    QCOMPARE(g.reponse_oui, oui(second) ? 1 : 0);

    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    // Both openings must have found 0. The first started from the stale 1, and after a first OUI
    // the second did too.
    QCOMPARE(auChargement, (QList<int>{0, 0}));
}

void TestBoites::clavier_data()
{
    QTest::addColumn<QString>("boite");
    QTest::addColumn<QString>("tape");  // typed into the box's text box first
    QTest::addColumn<QString>("cible"); // the control focused and keyed; "" the box's own focus
    QTest::addColumn<int>("touche");
    QTest::addColumn<bool>("fermee");
    QTest::addColumn<QString>("reponse"); // reponse_oui or saisie afterwards
    // A message: its only button answers Enter, keypad Enter and Esc.
    QTest::newRow("message, Enter") << "aff_msg" << "" << "" << int(Qt::Key_Return) << true << "";
    QTest::newRow("message, keypad Enter") << "aff_msg" << "" << "" << int(Qt::Key_Enter) << true << "";
    QTest::newRow("message, Esc") << "aff_msg" << "" << "" << int(Qt::Key_Escape) << true << "";
    QTest::newRow("message, Space on OK") << "aff_msg" << "" << "Command1" << int(Qt::Key_Space) << true << "";
    // A key that means nothing to the box must leave it open; clavier() then tries the close
    // request and leaves by the button.
    QTest::newRow("message, a letter") << "aff_msg" << "" << "" << int(Qt::Key_A) << false << "";
    // A question: Enter and Space press the focused answer; Esc has no
    // answer to give.
    QTest::newRow("question, Enter on OUI") << "aff_input" << "" << "bouton_oui" << int(Qt::Key_Return) << true << "1";
    QTest::newRow("question, Enter on NON") << "aff_input" << "" << "bouton_non" << int(Qt::Key_Return) << true << "0";
    QTest::newRow("question, Space on OUI") << "aff_input" << "" << "bouton_oui" << int(Qt::Key_Space) << true << "1";
    // The expected 0 is the value cleared at load, read while the question is still open; the
    // click on NON comes later.
    QTest::newRow("question, Esc") << "aff_input" << "" << "bouton_oui" << int(Qt::Key_Escape) << false << "0";
    // An input: Enter in the text box is OK; Esc does not throw the text
    // away.
    QTest::newRow("input, Enter") << "aff_saisie" << "Lea" << "" << int(Qt::Key_Return) << true << "Lea";
    QTest::newRow("input, keypad Enter") << "aff_saisie" << "Lea" << "" << int(Qt::Key_Enter) << true << "Lea";
    QTest::newRow("input, Enter on OK") << "aff_saisie" << "Lea" << "Command1" << int(Qt::Key_Return) << true
                                        << "Lea";
    // The expected answer is empty although Lea was typed: the text reaches g.saisie when the box
    // is accepted, and Esc does not accept it.
    QTest::newRow("input, Esc") << "aff_saisie" << "Lea" << "" << int(Qt::Key_Escape) << false << "";
}

// Opened as callers open them, each box takes the keyboard as any desktop
// box does; the window's close request never closes one.
void TestBoites::clavier()
{
    QFETCH(QString, boite);
    QFETCH(QString, tape);
    QFETCH(QString, cible);
    QFETCH(int, touche);
    QFETCH(bool, fermee);
    QFETCH(QString, reponse);
    tavtest::Environnement env;
    tavtest::preparerEtat(env, 1.5);
    tavtest::Repondeur rep;

    QWidget* focusALOuverture = nullptr;
    bool fermeeParLaTouche = false;
    bool fermeeParLaDemande = false;
    QString reponseApres;
    // Runs while the box is modal. It must always end with the box closed, by the key under test
    // or by the exit button, or afficherModal() would not return.
    rep.attendre(boite, [&](QWidget* w) {
        auto* d = qobject_cast<QDialog*>(w);
        // Noted before anything is typed or focused, so it is the focus the box chose by itself.
        focusALOuverture = d->focusWidget();
        if (!tape.isEmpty())
            tavtest::taper(d->focusWidget(), tape);
        // An empty cible keys whatever has the focus. If nothing has it, or the named control is
        // not found, the key goes to the dialog itself.
        QWidget* c = cible.isEmpty() ? d->focusWidget() : d->findChild<QWidget*>(cible);
        if (!c)
            c = d;
        c->setFocus();
        QTest::keyClick(c, Qt::Key(touche));
        // Hidden or unloaded both count as closed.
        fermeeParLaTouche = !d->isVisible() || !rt::Registre::existante(boite);
        // Taken right after the key and before the exit button, which could change the answer: a
        // click on NON or OK here would hide what the key did.
        reponseApres = boite == QLatin1String("aff_input") ? QString::number(g.reponse_oui) : g.saisie;
        if (fermeeParLaTouche)
            return;
        // Reached when the key left the box open. The close request has to be refused, and the
        // real button then ends the modal loop.
        d->close();
        fermeeParLaDemande = !d->isVisible();
        tavtest::cliquerSur(w, boutonDeSortie(boite));
    });
    charger(boite)->afficherModal();

    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(fermeeParLaTouche, fermee);
    QVERIFY(!fermeeParLaDemande);
    QCOMPARE(reponseApres, reponse);
    QVERIFY(!rt::Registre::existante(boite));
    // A box that asks for text opens in its text box.
    if (boite == QLatin1String("aff_saisie"))
        QCOMPARE(focusALOuverture ? focusALOuverture->objectName() : QString(), QStringLiteral("Text1"));
}

// Enumerators travel through the data table as int, and messageSysteme() converts them back to
// rt::Boutons for the call.
void TestBoites::messageSysteme_data()
{
    QTest::addColumn<int>("boutons");
    QTest::addColumn<int>("touche");
    QTest::addColumn<int>("reponse");
    const int ok = int(rt::Boutons::Ok), okAnnuler = int(rt::Boutons::OkAnnuler), ouiNon = int(rt::Boutons::OuiNon),
              ouiNonOui = int(rt::Boutons::OuiNonDefautOui);
    QTest::newRow("OK, Enter") << ok << int(Qt::Key_Return) << int(QMessageBox::Ok);
    QTest::newRow("OK, keypad Enter") << ok << int(Qt::Key_Enter) << int(QMessageBox::Ok);
    QTest::newRow("OK, Esc") << ok << int(Qt::Key_Escape) << int(QMessageBox::Ok);
    QTest::newRow("OK and Cancel, Enter") << okAnnuler << int(Qt::Key_Return) << int(QMessageBox::Ok);
    QTest::newRow("OK and Cancel, Esc") << okAnnuler << int(Qt::Key_Escape) << int(QMessageBox::Cancel);
    // The same two buttons give opposite results for Enter: OuiNon has No as its default,
    // OuiNonDefautOui has Yes.
    QTest::newRow("Yes and No, Enter is No") << ouiNon << int(Qt::Key_Return) << int(QMessageBox::No);
    QTest::newRow("Yes and No, Enter is Yes") << ouiNonOui << int(Qt::Key_Return) << int(QMessageBox::Yes);
}

// The plain message box answers the keyboard: Enter its default button,
// Esc its only OK or its Cancel or No. The focus then comes back to the
// control that had it.
void TestBoites::messageSysteme()
{
    QFETCH(int, boutons);
    QFETCH(int, touche);
    QFETCH(int, reponse);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    // Gives the focus a place to start from and return to; without a window of its own the last
    // check would have nothing to look for.
    QWidget fenetre;
    auto* champ = new QLineEdit(&fenetre);
    fenetre.show();
    fenetre.activateWindow();
    // A field in an inactive window does not get the application's focus, so the test waits before
    // setting it.
    QVERIFY(QTest::qWaitForWindowActive(&fenetre));
    champ->setFocus();

    tavtest::Repondeur rep;
    bool fermee = false;
    rep.attendre(QStringLiteral("MsgBox"), [&](QWidget* w) {
        // The key goes to the widget that has the focus, as a real key press would, and to the box
        // itself if there is none.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, Qt::Key(touche));
        fermee = !w->isVisible();
        // If the key did not close the box, it is closed here so that the test fails on fermee
        // instead of hanging in MsgBox.
        if (!fermee)
            static_cast<QDialog*>(w)->done(0);
    });
    const int r = rt::MsgBox(QStringLiteral("Overwrite file ?"), rt::Boutons(boutons));
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QVERIFY(fermee);
    QCOMPARE(r, reponse);
    // The window may be activated again only after MsgBox returns, so the focus is polled and not
    // read once.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(champ));
}

void TestBoites::saisie_data()
{
    QTest::addColumn<QString>("texte");
    QTest::newRow("empty field") << "";
    QTest::newRow("typed text") << "Bonjour Lea, 12 ans!";
}

// Opens the input box twice. The first opening returns the typed text, the second checks that
// neither the field nor g.saisie kept anything from it.
void TestBoites::saisie()
{
    QFETCH(QString, texte);
    tavtest::Environnement env;
    tavtest::preparerEtat(env, 1.5);
    tavtest::Repondeur rep;

    rep.attendre(QStringLiteral("aff_saisie"), [texte](QWidget* w) {
        auto* t = w->findChild<QLineEdit*>(QStringLiteral("Text1"));
        // The empty row presses OK without typing, so an empty answer must replace the stale
        // g.saisie set below.
        if (t && !texte.isEmpty())
            QTest::keyClicks(t, texte);
        tavtest::cliquerSur(w, QStringLiteral("Command1"));
    });
    // Both are expected to end up empty, so they start with a visible word: if the second handler
    // never ran, the comparison would fail.
    QString champAuRetour = QStringLiteral("not shown");
    QString saisieAuRetour = QStringLiteral("not shown");
    rep.attendre(QStringLiteral("aff_saisie"), [&](QWidget* w) {
        champAuRetour = w->findChild<QLineEdit*>(QStringLiteral("Text1"))->text();
        saisieAuRetour = g.saisie;
        tavtest::cliquerSur(w, QStringLiteral("Command1"));
    });

    g.saisie = QStringLiteral("stale");
    QCOMPARE(tav::demander(QStringLiteral("Your name:")), texte);
    QCOMPARE(g.saisie, texte);
    // The next opening starts empty and OK leaves an empty answer.
    QCOMPARE(tav::demander(QStringLiteral("Your name:")), QString());
    QCOMPARE(g.saisie, QString());

    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(champAuRetour, QString());
    QCOMPARE(saisieAuRetour, QString());
}

// Shows a message with the danger picture, then one with a caption and no picture, to prove that a
// picture set for one caller does not reach the next.
void TestBoites::imagesDuMessage()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env, 1.5);
    tavtest::Repondeur rep;

    // Becomes null when the widget is destroyed, which tells real deletion from mere hiding.
    QPointer<QWidget> premiere;
    // Each flag starts at the opposite of what is expected, so a handler that did not run cannot
    // pass.
    bool dangerVu = false, robotVu = true;
    rep.attendre(QStringLiteral("aff_msg"), [&](QWidget* w) {
        premiere = w;
        dangerVu = w->findChild<QWidget*>(QStringLiteral("danger"))->isVisible();
        robotVu = w->findChild<QWidget*>(QStringLiteral("robot_smile"))->isVisible();
        tavtest::cliquerSur(w, QStringLiteral("Command1"));
    });
    tav::message(QStringLiteral("The file cannot be read."), tav::ImageMessage::Danger);
    QVERIFY(dangerVu);
    QVERIFY(!robotVu);

    // The next caller sets only the caption: the picture is gone with the
    // instance that showed it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!premiere);
    tav::AffMsg* b = rt::forme<tav::AffMsg>();
    // isHidden() and not isVisible(): the box is not shown yet, so every child would report itself
    // as not visible, even a picture about to appear with it.
    QVERIFY(b->danger->isHidden());
    QVERIFY(b->robot_smile->isHidden());
    tav::setLegende(b->Label1, QStringLiteral("Done."));
    bool dangerEncore = true;
    rep.attendre(QStringLiteral("aff_msg"), [&](QWidget* w) {
        dangerEncore = w->findChild<QWidget*>(QStringLiteral("danger"))->isVisible();
        tavtest::cliquerSur(w, QStringLiteral("Command1"));
    });
    b->afficherModal();
    QVERIFY(!dangerEncore);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
}

void TestBoites::legende_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("affiche");
    QTest::newRow("angle brackets") << "<<Begin>> and <b>end</b>" << "<<Begin>> and <b>end</b>";
    QTest::newRow("ampersand") << "Tom & Jerry" << "Tom & Jerry";
    QTest::newRow("CR LF") << "one\r\ntwo" << "one\ntwo";
    // A pair in the reverse order is still one line break, not two.
    QTest::newRow("LF CR") << "one\n\rtwo" << "one\ntwo";
    QTest::newRow("CR") << "one\rtwo" << "one\ntwo";
    QTest::newRow("LF") << "one\ntwo" << "one\ntwo";
    // Pairs are taken one at a time: four characters give two breaks, so the blank line survives.
    QTest::newRow("two CR LF") << "one\r\n\r\ntwo" << "one\n\ntwo";
}

// Reads the caption back from the label of the open box, so the text has gone the whole way
// through tav::message().
void TestBoites::legende()
{
    QFETCH(QString, texte);
    QFETCH(QString, affiche);
    tavtest::Environnement env;
    tavtest::preparerEtat(env, 1.5);
    tavtest::Repondeur rep;

    QString vu;
    // Starts at a value other than the expected one, so PlainText can only come from the label.
    Qt::TextFormat format = Qt::AutoText;
    rep.attendre(QStringLiteral("aff_msg"), [&](QWidget* w) {
        auto* l = w->findChild<QLabel*>(QStringLiteral("Label1"));
        vu = l->text();
        format = l->textFormat();
        tavtest::cliquerSur(w, QStringLiteral("Command1"));
    });
    tav::message(texte);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(vu, affiche);
    // Plain text is what keeps the tags of the first row on screen as typed; with automatic
    // detection the label could turn them into bold.
    QCOMPARE(format, Qt::PlainText);
}

QTEST_MAIN(TestBoites)
#include "test_boites.moc"
