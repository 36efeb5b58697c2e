// Sentences without spaces on a real main window holding an analysed current
// text: the window opened by the launcher and by its menu, sentences chosen
// from scripted draws, blanks put in and taken out with real keys and real
// clicks, the correction read back from the runs of its drawing surface,
// and each correction folding its mark into the pupil's record.
#include "app/etat.h"
#include "app/feuille1.h"
#include "app/lanceur.h"
#include "exercises_text/wespaces.h"
#include "runtime/couleurs.h"
#include "runtime/formes.h"
#include "runtime/hasard.h"
#include "tests/support/boites.h"
#include "tests/support/environnement.h"
#include "tests/support/exercices.h"
#include "tests/support/texte.h"

#include <QPointer>
#include <QTest>
#include <QTextCursor>

using tav::g;
using tav::Wespaces;
using tavtest::disparue;
using tavtest::Releve;
using tavtest::Route;

namespace {

// The sentence has 26 characters with its five blanks and 21 without them. In the box as loaded,
// position 21 is therefore the very end and position 20 lies in front of the full stop; the
// editing rows count from these figures.
const QString kChat = QStringLiteral("The cat sleeps on the mat.");
const QColor kFond(217, 223, 28);
const QColor kBouton(154, 216, 43);

// The 7 is the same index as kSlot and as the literal 7 in g.fiche_eleve.notes[7] and nb_faits[7]
// below, so these have to change together.
const tavtest::Exercice kExercice{"Wespaces", 7, "ph_espaces", "phresp_aide"};

Wespaces* ouverte() { return tavtest::ouverte<Wespaces>(); }

// Opens the window by the launcher, the first draw scripted.
Wespaces* lancer(const QString& texte, float tirage = 0.0f)
{
    // One draw is enough: it settles the first sentence, and Next then goes on in text order
    // without a new draw, as suivante() shows.
    return tavtest::lancerSurTexte<Wespaces>(kExercice, texte, {tirage});
}

// The window up front with the keyboard focus where it puts it.
bool active(Wespaces* w)
{
    // Activation is asked of the window system and arrives later through events, so the function
    // waits in the event loop and returns whether it came. Tests that look at hasFocus() or
    // focusWidget() call it first, because a widget in an inactive window does not hold the
    // application's focus.
    w->activateWindow();
    return QTest::qWaitForWindowActive(w);
}

QString boite(const Wespaces* w) { return w->Texte1->toPlainText(); }
int curseur(const Wespaces* w) { return w->Texte1->textCursor().position(); }

// The point of the sentence box in front of character `position`.
QPoint point(Wespaces* w, int position)
{
    // A second cursor on the same document does the measuring, so the caret the pupil sees stays
    // where it is. Moving the widget's own cursor here would change the result of the tests that
    // check the caret.
    QTextCursor c(w->Texte1->document());
    c.setPosition(position);
    // The caret rectangle stands on the boundary between two characters, so the point is nudged
    // one pixel to the right of its centre and then asked back through cursorForPosition(). A
    // mismatch prints a warning and the click still goes ahead, so look for that message first
    // when a text comparison fails.
    const QPoint p = w->Texte1->cursorRect(c).center() + QPoint(1, 0);
    if (w->Texte1->cursorForPosition(p).position() != position)
        qWarning("the click would land elsewhere");
    return p;
}

void cliquer(Wespaces* w, int position, Qt::MouseButton bouton = Qt::LeftButton)
{
    // A text edit takes its mouse events in its viewport, and point() works in viewport
    // coordinates. Sent to Texte1 itself, the click would use the wrong origin.
    QTest::mouseClick(w->Texte1->viewport(), bouton, Qt::NoModifier, point(w, position));
}

// The blanks of `cible` put in by clicks, left to right.
void taper(Wespaces* w, const QString& cible)
{
    // Working from left to right keeps the box equal to the target up to i, so i means the same
    // place in both. From "Dogsrunveryfast." to "Dogs runveryfast.", i = 4 finds a blank in the
    // target and "r" in the box, and one click there makes them agree. Where the box already has
    // the blank no click is made, since that would take it out. The target must be the box's text
    // plus blanks and must not end in a blank, or at(i) would read past the end.
    for (int i = 0; i < cible.size(); ++i)
        if (cible.at(i) == QLatin1Char(' ') && boite(w).at(i) != QLatin1Char(' '))
            cliquer(w, i);
    // A failed QCOMPARE leaves this helper, not the test that called it: the failure is recorded
    // and the caller runs on. An odd mark reported after a failure here is usually its
    // consequence.
    QCOMPARE(boite(w), cible);
}

// One step of a pupil: a key ("Space", "shift+Right", "x"), "click:N" or
// "dblclick:N".
void agir(Wespaces* w, const QString& action)
{
    // The prefix is cut off by its length, 6 characters here and 9 for "dblclick:", and the rest
    // is read as a character position. "dblclick:6" does not start with "click:", so the order of
    // the two tests does not matter.
    if (action.startsWith(QLatin1String("click:"))) {
        cliquer(w, action.mid(6).toInt());
        return;
    }
    if (action.startsWith(QLatin1String("dblclick:"))) {
        // The point is worked out once, before the first press. The first click already puts a
        // blank in, so a point measured again afterwards could lie elsewhere. The events follow in
        // the order of a real double click: press and release, the double click, its release.
        const QPoint p = point(w, action.mid(9).toInt());
        QTest::mouseClick(w->Texte1->viewport(), Qt::LeftButton, Qt::NoModifier, p);
        QTest::mouseDClick(w->Texte1->viewport(), Qt::LeftButton, Qt::NoModifier, p);
        QTest::mouseRelease(w->Texte1->viewport(), Qt::LeftButton, Qt::NoModifier, p);
        return;
    }
    Qt::KeyboardModifiers mod = Qt::NoModifier;
    QString nom = action;
    // Shift is the one modifier understood. The six characters of "shift+" are dropped, and the
    // remaining name goes through the same table as a plain key.
    if (nom.startsWith(QLatin1String("shift+"))) {
        mod = Qt::ShiftModifier;
        nom = nom.mid(6);
    }
    // A name that is not in this table is typed letter by letter through keyClicks(). That is how
    // "x" and "Z" work, but a misspelt key name would be typed as well instead of being reported.
    // The keys go straight to the sentence box, whichever widget has the focus.
    static const QHash<QString, Qt::Key> touches = {
        {"Space", Qt::Key_Space}, {"Backspace", Qt::Key_Backspace}, {"Delete", Qt::Key_Delete},
        {"Left", Qt::Key_Left},   {"Right", Qt::Key_Right},         {"Home", Qt::Key_Home},
        {"End", Qt::Key_End},     {"Return", Qt::Key_Return},       {"Tab", Qt::Key_Tab}};
    if (touches.contains(nom))
        QTest::keyClick(w->Texte1, touches.value(nom), mod);
    else
        QTest::keyClicks(w->Texte1, nom, mod);
}

// The drawing as lines of "text|colour" runs, one list per line.
QList<QStringList> lignes(const Wespaces* w)
{
    // A new list starts when the y of a run differs from that of the run before, so the result
    // depends on the order of drawing and on the runs of one line sharing exactly the same y.
    QList<QStringList> l;
    double y = -1;
    for (const rt::Trace& t : w->Image1->traces()) {
        if (l.isEmpty() || t.y != y) {
            l.append(QStringList());
            y = t.y;
        }
        // The colour is turned back into its number by trying rt::QBColor(0) to rt::QBColor(15) in
        // turn. A run in some other colour comes out as 16, which matches no expected row.
        int n = 0;
        while (n < 16 && rt::QBColor(n) != t.couleur)
            ++n;
        l.last() << t.texte + QLatin1Char('|') + QString::number(n);
    }
    return l;
}

// Slot of the sentences without spaces in the pupil's record.
constexpr int kSlot = 7;
// A snapshot of the record, compared as a whole. Taken before and after an action, it shows that
// nothing was written without naming the fields one by one.
Releve releve() { return tavtest::releve(kSlot); }

} // namespace

// Qt Test runs the private slots as tests and feeds each one the rows of the slot with the same
// name plus "_data". Every test here makes its own Environnement and calls preparerEtat() before
// it opens a window, so the tests do not build on one another.
class TestWespaces : public QObject {
    Q_OBJECT
private slots:
    void ouverture_data();
    void ouverture();
    void choix_data();
    void choix();
    void sansPhraseUtilisable_data();
    void sansPhraseUtilisable();
    void edition_data();
    void edition();
    void autresBoutons_data();
    void autresBoutons();
    void touchesSurUnBouton();
    void correction_data();
    void correction();
    void lignesLongues();
    void entree();
    void suivante();
    void fin_data();
    void fin();
    void minuterie();
    void aide();
};

// ---- Opening -------------------------------------------------------------------

void TestWespaces::ouverture_data() { tavtest::lignesOuverture(kExercice); }

// Both ways of opening must give the same window, so the checks are shared and parLeMenu merely
// picks the way in.
void TestWespaces::ouverture()
{
    QFETCH(bool, parLeMenu);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tavtest::fenetreAvecTexte(kChat);
    // The draw has to be scripted before the window opens, because the sentence is chosen while it
    // loads.
    rt::scripterTirages({0.0f});
    // ouvrirPar() returns its findings as text, and an empty string means that nothing differed.
    // The text itself is printed when the check fails.
    const QString ecarts = tavtest::ouvrirPar(kExercice, parLeMenu);
    QVERIFY2(ecarts.isEmpty(), qPrintable(ecarts));
    Wespaces* w = ouverte();
    QVERIFY(w);
    QVERIFY(w->isVisible());
    QVERIFY(w->windowState() & Qt::WindowMaximized);

    QCOMPARE(w->aide->text(), QStringLiteral("Help"));
    QCOMPARE(w->Commande1->text(), QStringLiteral("End"));
    QCOMPARE(w->correction->text(), QStringLiteral("Correction"));
    QCOMPARE(w->Suivante->text(), QStringLiteral("Next"));
    QCOMPARE(w->Etiquette2->text(), QStringLiteral("You find"));
    QCOMPARE(w->Etiquette3->text(), QStringLiteral("words about"));
    QCOMPARE(rt::fond(w->zone), kFond);
    QCOMPARE(rt::fond(w->Picture1), kFond);
    for (QWidget* b : {static_cast<QWidget*>(w->Commande1), static_cast<QWidget*>(w->correction),
                       static_cast<QWidget*>(w->Suivante)})
        QCOMPARE(rt::fond(b), kBouton);
    // Correction and Next take turns: one is shown while the other is hidden. The four score
    // labels stay hidden until a correction has filled them.
    QVERIFY(rt::visible(w->correction));
    QVERIFY(!rt::visible(w->Suivante));
    for (QWidget* e : {w->Etiquette2, w->affscore, w->Etiquette3, w->totscore})
        QVERIFY(!rt::visible(e));

    // The sentence without blanks, 18 points, black on white; the caret
    // after the first character; the picture behind the box.
    QCOMPARE(boite(w), QStringLiteral("Thecatsleepsonthemat."));
    QCOMPARE(curseur(w), 1);
    QCOMPARE(w->Texte1->font().pointSizeF(), 18.0);
    QCOMPARE(w->Texte1->palette().color(QPalette::Text), QColor(Qt::black));
    QCOMPARE(rt::fond(w->Texte1), QColor(Qt::white));
    QCOMPARE(w->Image1->geometry(), w->Texte1->geometry());
    // Qt paints sibling widgets in the order of their parent's child list, the last on top, and
    // raising or lowering a widget moves it in that list. A smaller index for Image1 therefore
    // means that the drawing lies behind the sentence box; after a correction the test expects the
    // reverse.
    QVERIFY(w->zone->children().indexOf(w->Image1) < w->zone->children().indexOf(w->Texte1));
    QCOMPARE(w->nb_mots_phrase, qint16(6));
    // Each word sits between its own two slashes, so neighbours meet as "//" and a word can be
    // told from a mere part of another one. The full stop is not in the list; it is kept apart in
    // dernier_caractere.
    QCOMPARE(w->liste_mots_phrase, QStringLiteral("/The//cat//sleeps//on//the//mat/"));
    QCOMPARE(w->dernier_caractere, QStringLiteral("."));
    QCOMPARE(w->Minuterie1->interval(), 500);
}

// ---- The sentences ---------------------------------------------------------------

void TestWespaces::choix_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<float>("tirage");
    QTest::addColumn<QString>("montree");
    QTest::addColumn<QString>("fin");
    // The index of the sentence that Next will try, counted from 0. It goes back to 0 after the
    // last one, so a text with one sentence expects 0.
    QTest::addColumn<int>("suivante");
    const QString trois = QStringLiteral("The cat sleeps on the mat. Go home now. Big dogs run fast.");
    QTest::newRow("r 0") << trois << 0.0f << "Thecatsleepsonthemat." << "." << 1;
    // A draw of 0.4 falls in the second third of three sentences, on "Go home now.", which is
    // passed over for the third. Having used the last sentence, the window expects 0 next.
    QTest::newRow("three words are too few") << trois << 0.4f << "Bigdogsrunfast." << "." << 0;
    // 0.99999994f is the largest float below 1. It must still land on the last sentence and not
    // one past it.
    QTest::newRow("r just below 1") << trois << 0.99999994f << "Bigdogsrunfast." << "." << 0;
    QTest::newRow("commas go too") << QStringLiteral("Yes, we can go now.") << 0.0f << "Yeswecangonow." << "." << 0;
    // A line end ends the sentence: it closes it but shows nothing.
    QTest::newRow("a line end ends a sentence")
        << QStringLiteral("Alpha bravo charlie delta\r\nEcho foxtrot golf hotel.") << 0.0f << "Alphabravocharliedelta"
        << "\r" << 1;
    QTest::newRow("a lower-case first sentence stands alone")
        << QStringLiteral("the cat sat on it. The dog ran.") << 0.0f << "thecatsatonit." << "." << 1;
    // "Go." is too short and is passed over. The sentence taken has no full stop, so its closing
    // character is simply its last letter, which also stays in the word shown.
    QTest::newRow("no stop at the end") << QStringLiteral("Go. Dogs run very fast") << 0.0f << "Dogsrunveryfast"
                                        << "t" << 0;
}

void TestWespaces::choix()
{
    QFETCH(QString, texte);
    QFETCH(float, tirage);
    QFETCH(QString, montree);
    QFETCH(QString, fin);
    QFETCH(int, suivante);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    Wespaces* w = lancer(texte, tirage);
    QVERIFY(w);
    QCOMPARE(boite(w), montree);
    QCOMPARE(w->dernier_caractere, fin);
    QCOMPARE(int(w->phrase_suivante), suivante);
    // The blanks and commas are taken out of the window's own copy. The current text must still be
    // what the main window shows, since other exercises work from it.
    QCOMPARE(g.texte_courant, rt::existante<tav::Feuille1>()->Texte1->texte());
}

void TestWespaces::sansPhraseUtilisable_data()
{
    QTest::addColumn<Route>("route");
    QTest::newRow("launcher") << Route::Lanceur;
    QTest::newRow("menu") << Route::Menu;
    QTest::newRow("results window, text hidden") << Route::Forme;
}

void TestWespaces::sansPhraseUtilisable()
{
    QFETCH(Route, route);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    // Sentences of two, two and three words: none reaches the four words of the shortest sentence
    // accepted elsewhere in these tests.
    tav::Feuille1* f = tavtest::fenetreAvecTexte(QStringLiteral("Go home. Run now! Sit down here."));
    const Releve avant = releve();
    tavtest::Repondeur rep;
    QString message;
    // The answer to the message must be ready before ouvrir() is called, because the message box
    // appears inside that call and holds it until somebody closes it.
    tavtest::attendreRefus(rep, kExercice, route, &message);
    if (route == Route::Forme)
        tavtest::masquerTexte(f);
    QVERIFY(!tavtest::ouvrir(kExercice, route));
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(message, QStringLiteral("Ce texte ne permet pas de faire cet execice!"));
    // Closed at its load, never shown; nothing recorded or flagged.
    QCOMPARE(ouverte(), nullptr);
    QCOMPARE(releve(), avant);
    QVERIFY(!f->Minuterie1->enabled());
    // On the results window route the text was hidden just before. A refused exercise must leave
    // it on show, whichever route was taken.
    QVERIFY(tavtest::texteMontre(f));
}

// ---- Editing ------------------------------------------------------------------------

void TestWespaces::edition_data()
{
    // From "Thecatsleepsonthemat." with the caret after "T".
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<int>("caret");
    const QString brut = QStringLiteral("Thecatsleepsonthemat.");
    QTest::newRow("as loaded") << QStringList{} << brut << 1;
    // The caret starts at 1, two steps to the right bring it to 3, and the blank goes in there and
    // pushes the caret to 4.
    QTest::newRow("space at the caret") << QStringList{"Right", "Right", "Space"}
                                        << "The catsleepsonthemat." << 4;
    QTest::newRow("space at the start") << QStringList{"Home", "Space"} << " Thecatsleepsonthemat." << 1;
    QTest::newRow("backspace takes the blank before")
        << QStringList{"Right", "Right", "Space", "Backspace"} << brut << 3;
    // Backspace takes out blanks and nothing else. Behind the full stop it leaves both the text
    // and the caret at 21.
    QTest::newRow("backspace after a letter") << QStringList{"End", "Backspace"} << brut << 21;
    QTest::newRow("backspace at the start") << QStringList{"Home", "Backspace"} << brut << 0;
    QTest::newRow("delete and letters change nothing") << QStringList{"Home", "Delete", "x", "Z", "Tab"} << brut << 0;
    QTest::newRow("arrows then space") << QStringList{"End", "Left", "Space"} << "Thecatsleepsonthemat ." << 21;
    // An ordinary editor would replace the selected "Th" by the typed blank. Here no letter may be
    // lost, and the blank goes in at position 0.
    QTest::newRow("a selection is never replaced")
        << QStringList{"Home", "shift+Right", "shift+Right", "Space"} << " Thecatsleepsonthemat." << 1;
    QTest::newRow("a click puts a blank in") << QStringList{"click:3"} << "The catsleepsonthemat." << 4;
    // The first click puts a blank at 3, and the second finds it right behind the click and
    // removes it. The caret ends at 4, one past the click, whereas Backspace on the same blank
    // leaves it at 3.
    QTest::newRow("a click before a blank takes it out")
        << QStringList{"click:3", "click:3"} << brut << 4;
    QTest::newRow("a click at the end") << QStringList{"click:21"} << "Thecatsleepsonthemat. " << 22;
    QTest::newRow("a click at the start") << QStringList{"click:0"} << " Thecatsleepsonthemat." << 1;
    QTest::newRow("a double click is one click") << QStringList{"dblclick:6"} << "Thecat sleepsonthemat." << 7;
    // The clicks give "The cat sleepsonthemat." with the caret at 8, and Space adds a second blank
    // and moves it to 9. Left goes back to 8, and Backspace removes the blank before it, which
    // leaves one blank and the caret at 7.
    QTest::newRow("clicks and keys") << QStringList{"click:3", "click:7", "Space", "Left", "Backspace"}
                                     << "The cat sleepsonthemat." << 7;
}

void TestWespaces::edition()
{
    QFETCH(QStringList, actions);
    QFETCH(QString, texte);
    QFETCH(int, caret);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    Wespaces* w = lancer(kChat);
    QVERIFY(w);
    const Releve avant = releve();
    for (const QString& a : actions)
        agir(w, a);
    QCOMPARE(boite(w), texte);
    QCOMPARE(curseur(w), caret);
    // No selection may be left behind by the actions. The row without actions is exempt, as
    // nothing has been done to the box there.
    QVERIFY(!w->Texte1->textCursor().hasSelection() || actions.isEmpty());
    // Editing records nothing.
    QCOMPARE(releve(), avant);
    QCOMPARE(ouverte(), w);
}

void TestWespaces::autresBoutons_data()
{
    QTest::addColumn<int>("bouton");
    QTest::newRow("right button") << int(Qt::RightButton);
    QTest::newRow("middle button") << int(Qt::MiddleButton);
}

void TestWespaces::autresBoutons()
{
    QFETCH(int, bouton);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    Wespaces* w = lancer(kChat);
    QVERIFY(w);
    QVERIFY(active(w));
    // The focus is moved away from the sentence first. Without this step, finding it on Texte1
    // afterwards would not show that the click had moved it.
    w->correction->setFocus();
    tavtest::Repondeur rep;
    QString message;
    tavtest::attendreMessage(rep, &message);
    cliquer(w, 3, Qt::MouseButton(bouton));
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(message, QStringLiteral("Utilisez le bouton de gauche svp!"));
    QCOMPARE(boite(w), QStringLiteral("Thecatsleepsonthemat."));
    // The click gave the sentence the focus, and it has it again once the
    // message is gone: Enter runs the correction.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->Texte1));
    // The key goes to whatever widget has the focus, not to Texte1 by name, so the count of 1 also
    // proves that the focus is really back.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(g.fiche_eleve.nb_faits[7], qint16(1));
}

// A focused button takes Space and Enter: Correction corrects and Next
// goes on, and neither key puts a blank in the sentence. Backspace and the
// other keys stay the sentence's from a button. On End the keys are End's:
// the sentence stays as it is, and Enter ends the exercise.
void TestWespaces::touchesSurUnBouton()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    // A guarded pointer, because Enter on End destroys the window during this test and the last
    // check needs to see it become null.
    QPointer<Wespaces> w = lancer(kChat);
    QVERIFY(w);
    QVERIFY(active(w));
    w->Texte1->setFocus();
    QTest::keyClick(w->Texte1, Qt::Key_Space);
    QCOMPARE(boite(w), QStringLiteral("T hecatsleepsonthemat."));
    w->correction->setFocus();
    // The key is sent to the button, yet the blank typed a moment ago disappears from the
    // sentence.
    QTest::keyClick(w->correction, Qt::Key_Backspace);
    QCOMPARE(boite(w), QStringLiteral("Thecatsleepsonthemat."));
    for (Qt::Key k : {Qt::Key_Left, Qt::Key_A, Qt::Key_Delete})
        QTest::keyClick(w->correction, k);
    QCOMPARE(g.fiche_eleve.nb_faits[7], qint16(0));

    // The sentence is compared before the count: Space must run the correction once and must not
    // reach the sentence as a blank too.
    QTest::keyClick(w->correction, Qt::Key_Space);
    QCOMPARE(boite(w), QStringLiteral("Thecatsleepsonthemat."));
    QCOMPARE(g.fiche_eleve.nb_faits[7], qint16(1));
    QVERIFY(!rt::visible(w->correction));
    QVERIFY(rt::visible(w->Suivante));

    w->Suivante->setFocus();
    QTest::keyClick(w->Suivante, Qt::Key_Return);
    QVERIFY(rt::visible(w->correction));
    QVERIFY(!rt::visible(w->Suivante));
    // The text has one sentence, so Next comes round to the same one. The caret now stands at 0,
    // unlike the 1 it has after loading, and going on adds nothing to the count.
    QCOMPARE(boite(w), QStringLiteral("Thecatsleepsonthemat."));
    QCOMPARE(curseur(w), 0);
    QCOMPARE(g.fiche_eleve.nb_faits[7], qint16(1));

    w->Commande1->setFocus();
    for (Qt::Key k : {Qt::Key_Backspace, Qt::Key_Left, Qt::Key_A})
        QTest::keyClick(w->Commande1, k);
    QCOMPARE(boite(w), QStringLiteral("Thecatsleepsonthemat."));
    QVERIFY(!w->finEnCours());
    QTest::keyClick(w->Commande1, Qt::Key_Space); // after a letter: typing
    QCOMPARE(boite(w), QStringLiteral("Thecatsleepsonthemat."));
    QVERIFY(!w->finEnCours());
    QTest::keyClick(w->Commande1, Qt::Key_Return);
    // The window is deleted through a deferred delete, which normally waits for the event loop.
    // Sending these events by hand makes the deletion happen now, before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(w.isNull());
}

// ---- Correction -------------------------------------------------------------------------

void TestWespaces::correction_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("saisie");
    // The first list holds the pupil's words and the second the right sentence. Colour 0 marks a
    // word that belongs to the sentence, 12 one that does not, and 2 the model. The closing
    // character takes the colour of the pupil's last word, hence ".|12" after a wrong one.
    QTest::addColumn<QList<QStringList>>("dessin");
    QTest::addColumn<int>("trouves");
    QTest::addColumn<int>("total");
    // The mark is ten times the words found over the words of the sentence, rounded and held at
    // 10. Four of six give 6.67 and so 7. An exact half goes to the even number: 7.5 becomes 8 and
    // 2.5 becomes 2.
    QTest::addColumn<int>("note");

    QTest::newRow("four words of six") << kChat << "The cat sleeps onthe mat."
                                       << QList<QStringList>{
                                              QStringList{"The |0", "cat |0", "sleeps |0", "onthe |12", "mat |0", ".|0"},
                                              QStringList{"The |2", "cat |2", "sleeps |2", "on |2", "the |2", "mat |2",
                                                          ".|2"}}
                                       << 4 << 6 << 7;
    QTest::newRow("no blank put in") << kChat << "Thecatsleepsonthemat."
                                     << QList<QStringList>{QStringList{"Thecatsleepsonthemat |12", ".|12"},
                                                           QStringList{"The |2", "cat |2", "sleeps |2", "on |2",
                                                                       "the |2", "mat |2", ".|2"}}
                                     << 0 << 6 << 0;
    QTest::newRow("three of four: 7.5 goes to 8")
        << "Dogs run very fast." << "Dogs run very f ast."
        << QList<QStringList>{QStringList{"Dogs |0", "run |0", "very |0", "f |12", "ast |12", ".|12"},
                              QStringList{"Dogs |2", "run |2", "very |2", "fast |2", ".|2"}}
        << 3 << 4 << 8;
    QTest::newRow("one of four: 2.5 goes to 2")
        << "Dogs run very fast." << "Dogs runveryfast."
        << QList<QStringList>{QStringList{"Dogs |0", "runveryfast |12", ".|12"},
                              QStringList{"Dogs |2", "run |2", "very |2", "fast |2", ".|2"}}
        << 1 << 4 << 2;
    QTest::newRow("commas are not drawn")
        << "Yes, we can go now." << "Yes we can go now."
        << QList<QStringList>{QStringList{"Yes |0", "we |0", "can |0", "go |0", "now |0", ".|0"},
                              QStringList{"Yes |2", "we |2", "can |2", "go |2", "now |2", ".|2"}}
        << 5 << 5 << 10;
    // The pupil's words are looked up one by one and a word is not used up once found. "A", "a"
    // four times, "is" and "fruit" make 7 out of 5, which would be 14 without the upper limit.
    QTest::newRow("more right words than words: 10 at most")
        << "A banana is a fruit." << "A b a n a n a is a fruit."
        << QList<QStringList>{QStringList{"A |0", "b |12", "a |0", "n |12", "a |0", "n |12", "a |0", "is |0", "a |0",
                                          "fruit |0", ".|0"},
                              QStringList{"A |2", "banana |2", "is |2", "a |2", "fruit |2", ".|2"}}
        << 7 << 5 << 10;
    // The closing "t" is drawn after the complete word "fast ", so the letter appears twice in the
    // drawing.
    QTest::newRow("no stop: the last letter closes")
        << "Go. Dogs run very fast" << "Dogs run very fast"
        << QList<QStringList>{QStringList{"Dogs |0", "run |0", "very |0", "fast |0", "t|0"},
                              QStringList{"Dogs |2", "run |2", "very |2", "fast |2", "t|2"}}
        << 4 << 4 << 10;
    QTest::newRow("a line end closes with nothing")
        << "Alpha bravo charlie delta\r\nEcho." << "Alpha bravo charlie delta"
        << QList<QStringList>{QStringList{"Alpha |0", "bravo |0", "charlie |0", "delta |0"},
                              QStringList{"Alpha |2", "bravo |2", "charlie |2", "delta |2"}}
        << 4 << 4 << 10;
}

void TestWespaces::correction()
{
    QFETCH(QString, texte);
    QFETCH(QString, saisie);
    QFETCH(QList<QStringList>, dessin);
    QFETCH(int, trouves);
    QFETCH(int, total);
    QFETCH(int, note);
    tavtest::Environnement env;
    tavtest::preparerEtat(env, 1.25);
    Wespaces* w = lancer(texte);
    QVERIFY(w);
    // The record is given its earlier values after the window has opened and before the correction
    // reads them: one mark of 4 for this exercise, and in slot 15 an average of 0 with a count of
    // 3. With a new mark of 7, the result is (4 + 7) / 2 = 5 in whole numbers, with counts of 2
    // and 4.
    g.lisibilite = 50;
    g.fiche_eleve.notes[7] = 4;
    g.fiche_eleve.nb_faits[7] = 1;
    g.fiche_eleve.notes[15] = 0;
    g.fiche_eleve.nb_faits[15] = 3;
    taper(w, saisie);

    QTest::mouseClick(w->correction, Qt::LeftButton);
    QCOMPARE(lignes(w), dessin);
    // Each run right after the one before on its line; the sentence under
    // the pupil's words.
    const QList<rt::Trace>& traces = w->Image1->traces();
    // The pen has to move on by the measured width of the text, its trailing blank included.
    // Otherwise words would overlap or drift apart at other screen factors.
    for (int i = 1; i < traces.size(); ++i)
        if (traces[i].y == traces[i - 1].y)
            QCOMPARE(traces[i].x, traces[i - 1].x + w->Image1->TextWidth(traces[i - 1].texte));
    QCOMPARE(traces.first().x, 0.0);
    QCOMPARE(traces.first().y, 0.0);
    // The size follows the screen factor given to preparerEtat(): 14 points times 1.25 make 17.5.
    QCOMPARE(traces.first().police.pointSizeF(), 14 * 1.25);
    QCOMPARE(traces.first().police.family(), g.police_ecran);
    QVERIFY(!traces.first().police.bold());

    for (QWidget* e : {w->Etiquette2, w->affscore, w->Etiquette3, w->totscore})
        QVERIFY(rt::visible(e));
    QCOMPARE(w->affscore->text(), QString::number(trouves));
    QCOMPARE(w->totscore->text(), QString::number(total));
    QCOMPARE(g.score_exercice, note);
    // The drawing now lies in front of the sentence box, so the pupil sees the correction in the
    // place of the text.
    QVERIFY(w->zone->children().indexOf(w->Image1) > w->zone->children().indexOf(w->Texte1));
    QVERIFY(rt::visible(w->Suivante));
    QVERIFY(!rt::visible(w->correction));
    // Folded at once: (4 + note) / 2; a readability average of 0 is
    // replaced. The flag waits for End.
    QCOMPARE(releve(), (Releve{qint16((4 + note) / 2), 2, 50, 4, 0, 0, 0, 0}));
}

// A long sentence is usable; a line ends after the word that passes 8000
// twips (times the screen factor).
void TestWespaces::lignesLongues()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env, 1.25);
    QStringList mots;
    // Forty numbered words and the leading "Long" make 41 words. The capital opens the sentence
    // and the full stop closes it.
    for (int i = 0; i < 40; ++i)
        mots << QStringLiteral("word%1").arg(i);
    const QString phrase = QStringLiteral("Long ") + mots.join(QLatin1Char(' ')) + QLatin1Char('.');
    Wespaces* w = lancer(phrase);
    QVERIFY(w);
    QCOMPARE(w->nb_mots_phrase, qint16(41));
    taper(w, phrase);
    QTest::mouseClick(w->correction, Qt::LeftButton);

    const double limite = 8000 * 1.25;
    const QList<rt::Trace>& traces = w->Image1->traces();
    // There are 41 words and the full stop, drawn once as the pupil wrote them and once as the
    // right sentence, which makes 84 runs.
    QCOMPARE(traces.size(), 2 * 42);
    int lignesVues = 1;
    for (int i = 0; i + 1 < traces.size(); ++i) {
        const rt::Trace& t = traces[i];
        // The right-hand edge of the run, in the units of the limit. The limit is tested after a
        // word has been drawn, so the last word of a line sticks out beyond 10000 and those before
        // it do not.
        const double fin = t.x + w->Image1->TextWidth(t.texte);
        if (traces[i + 1].y != t.y) {
            ++lignesVues;
            // A word ends its line only past the limit (the full stop ends
            // the pupil's part).
            if (t.texte != QLatin1String("."))
                QVERIFY2(fin > limite, qPrintable(t.texte));
            QCOMPARE(traces[i + 1].x, 0.0);
        } else {
            QVERIFY2(fin <= limite, qPrintable(t.texte));
        }
    }
    // The sentence was typed without a mistake, so both parts have the same words and break in the
    // same places. Four lines in total mean that each part was broken at least once.
    QVERIFY(lignesVues >= 4);
}

void TestWespaces::entree()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    Wespaces* w = lancer(kChat);
    QVERIFY(w);
    QVERIFY(active(w));
    w->Texte1->setFocus();
    // The focus may arrive a little after setFocus(), through events, so the check is repeated
    // until it holds or the time runs out.
    QTRY_VERIFY(w->Texte1->hasFocus());
    taper(w, QStringLiteral("The cat sleeps on the mat."));
    QTest::keyClick(w->Texte1, Qt::Key_Return);
    QCOMPARE(g.fiche_eleve.nb_faits[7], qint16(1));
    QCOMPARE(g.fiche_eleve.notes[7], qint16(10));
    QVERIFY(rt::visible(w->Suivante));
    // Once per sentence.
    QTest::keyClick(w->Texte1, Qt::Key_Enter);
    // Enter stays available after the correction, on both the keypad and the main keyboard. A
    // second fold would count the exercise twice and raise the readability count in slot 15 as
    // well.
    QTest::keyClick(w->Texte1, Qt::Key_Return);
    QCOMPARE(g.fiche_eleve.nb_faits[7], qint16(1));
    QCOMPARE(g.fiche_eleve.nb_faits[15], qint16(1));
}

void TestWespaces::suivante()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    Wespaces* w = lancer(QStringLiteral("The cat sleeps on the mat. Go home now. Big dogs run fast."));
    QVERIFY(w);
    QVERIFY(active(w));
    // Correcting without having put in a single blank gives a first mark of 0. It is the 0 in the
    // average checked further down.
    QTest::mouseClick(w->correction, Qt::LeftButton);
    QTest::mouseClick(w->Suivante, Qt::LeftButton);

    QVERIFY(w->zone->children().indexOf(w->Image1) < w->zone->children().indexOf(w->Texte1));
    QVERIFY(rt::visible(w->Texte1));
    for (QWidget* e : {w->Etiquette2, w->affscore, w->Etiquette3, w->totscore})
        QVERIFY(!rt::visible(e));
    QVERIFY(rt::visible(w->correction));
    QVERIFY(!rt::visible(w->Suivante));
    // "Go home now." is skipped; the caret at the start, the box focused.
    QCOMPARE(boite(w), QStringLiteral("Bigdogsrunfast."));
    QCOMPARE(curseur(w), 0);
    QTRY_VERIFY(w->Texte1->hasFocus());
    QCOMPARE(w->nb_mots_phrase, qint16(4));

    // The next correction folds its own mark; after the last sentence the
    // first comes back.
    taper(w, QStringLiteral("Big dogs run fast."));
    QTest::mouseClick(w->correction, Qt::LeftButton);
    QCOMPARE(g.fiche_eleve.nb_faits[7], qint16(2));
    QCOMPARE(g.fiche_eleve.notes[7], qint16(5)); // (0 + 10) / 2
    QTest::mouseClick(w->Suivante, Qt::LeftButton);
    QCOMPARE(boite(w), QStringLiteral("Thecatsleepsonthemat."));
    // The second sentence has four words and a full stop, drawn in two parts: ten runs. Next sends
    // the drawing behind the box without wiping it, and the next correction replaces it.
    QCOMPARE(w->Image1->traces().size(), 2 * 4 + 2); // the last drawing stays behind
}

void TestWespaces::fin_data()
{
    QTest::addColumn<bool>("corriger");
    QTest::newRow("End right after load") << false;
    QTest::newRow("End after a correction") << true;
}

void TestWespaces::fin()
{
    QFETCH(bool, corriger);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    Wespaces* w = lancer(kChat);
    QVERIFY(w);
    // The click on End may delete the window at once or later. The guarded pointer tells which,
    // and keeps the second End from being tried on a window that is gone.
    QPointer<Wespaces> garde(w);
    tav::Feuille1* f = tavtest::masquerTexte();
    if (corriger)
        QTest::mouseClick(w->correction, Qt::LeftButton);
    // Taken after the correction and before End, so that whatever differs afterwards was written
    // by End alone.
    const Releve corrige = releve();

    QTest::mouseClick(w->Commande1, Qt::LeftButton);
    if (garde) {
        // A second End does nothing more; the window's own timer is off.
        garde->Commande1_Click();
        QVERIFY(!garde->Minuterie1->enabled());
    }
    // Nothing folded by End itself, but the flag always, and the tutor timer.
    Releve attendu = corrige;
    // The expected record is the earlier snapshot with one field changed. Anything else that End
    // might write would make the comparison fail.
    attendu.a_sauver = 1;
    QCOMPARE(releve(), attendu);
    QCOMPARE(g.fiche_eleve.nb_faits[7], qint16(corriger ? 1 : 0));
    QVERIFY(f->Minuterie1->enabled());
    QVERIFY(tavtest::texteMontre(f));
    QVERIFY(disparue(garde));
}

void TestWespaces::minuterie()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    Wespaces* w = lancer(kChat);
    QVERIFY(w);
    QVERIFY(active(w));
    // At the timer's tick the box has the focus, and the timer is off.
    QTRY_VERIFY_WITH_TIMEOUT(w->Texte1->hasFocus(), 60000);
    QTRY_VERIFY_WITH_TIMEOUT(!w->Minuterie1->enabled(), 60000);

    // A tick moves the focus to the box; the box's focus stops the timer.
    w->Commande1->setFocus();
    QTRY_VERIFY(w->Commande1->hasFocus());
    // The timer is off by now, because the box had the focus. It has to be switched on again, or
    // finding it off after the tick would prove nothing.
    w->Minuterie1->setEnabled(true);
    w->Minuterie1_Timer();
    QTRY_VERIFY(w->Texte1->hasFocus());
    QVERIFY(!w->Minuterie1->enabled());
    // It moved the focus only: the caret and the sentence are as they were.
    QCOMPARE(boite(w), QStringLiteral("Thecatsleepsonthemat."));
    QCOMPARE(curseur(w), 1);
}

void TestWespaces::aide()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    Wespaces* w = lancer(kChat);
    QVERIFY(w);
    // A blank is put in first, so that a Help that reloaded the sentence would be noticed.
    agir(w, QStringLiteral("click:3"));
    tavtest::Repondeur rep;
    QString consigne;
    // The reader of the instructions must be waiting before Help is triggered, as the box opens
    // inside trigger().
    tavtest::lireConsigne(rep, kExercice, &consigne);
    w->aide->trigger();
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QVERIFY(consigne.startsWith(QStringLiteral("A sentence is displayed without spaces between the words.")));
    QCOMPARE(ouverte(), w);
    QCOMPARE(boite(w), QStringLiteral("The catsleepsonthemat."));
}

// QTEST_MAIN supplies this program's main(), so each test file is built as a program of its own.
// The moc file is included below it because the class with Q_OBJECT is declared in this source
// file and not in a header.
QTEST_MAIN(TestWespaces)
#include "test_wespaces.moc"
