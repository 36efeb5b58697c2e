// Mixed sentences on a real main window holding an analysed current text:
// the window opened by the launcher and by its menu, sentences chosen from
// scripted draws, words pressed with the real mouse and dropped on the real
// slots through synthetic drop events (a real drag loop blocks offscreen),
// and the end folding the running mark into the pupil's record.
#include "app/etat.h"
#include "app/feuille1.h"
#include "app/lanceur.h"
#include "exercises_text/wph_melangee.h"
#include "runtime/couleurs.h"
#include "runtime/echelle.h"
#include "runtime/formes.h"
#include "runtime/hasard.h"
#include "runtime/pointeur.h"
#include "tests/support/boites.h"
#include "tests/support/environnement.h"
#include "tests/support/exercices.h"
#include "tests/support/texte.h"

#include <QMimeData>
#include <QPointer>
#include <QTest>

using tav::g;
using tav::Wph_melangee;
using tavtest::disparue;
using tavtest::Releve;
using tavtest::Route;

namespace {

// Three sentences of seven words to arrange each, then one too short.
const QString kTrois = QStringLiteral("The cat sleeps, and a dog barks. Big fish swim in the deep sea. "
                                      "My old aunt bakes very good bread. Go home.");

// Expected colours, read back by the opening test from the real widgets: this one from both zone
// and Picture1, the next from the End and Next buttons, then the word labels, then the text of an
// empty slot.
const QColor kFond(217, 223, 28);
const QColor kBouton(154, 216, 43);
const QColor kJauneClair(255, 255, 128);
const QColor kVert(0, 128, 0);

// Handed to every opening, refusal and help helper, so that all the tests address the same
// exercise.
const tavtest::Exercice kExercice{"Wph_melangee", 5, "Ph_melang", "phrmel_aide"};

Wph_melangee* ouverte() { return tavtest::ouverte<Wph_melangee>(); }

// Opens the window by the launcher, the first draw scripted.
Wph_melangee* lancer(const QString& texte, float tirage = 0.0f)
{
    // The draw has to be scripted before the window opens, because opening already chooses the
    // first sentence. With four sentences, 0.5 gives index 2, the third.
    return tavtest::lancerSurTexte<Wph_melangee>(kExercice, texte, {tirage});
}

// Marks are items of their own, so the joined sentence has a blank before each of them: "barks ."
// and not "barks.".
QString phrase(const Wph_melangee* w) { return w->listmot.join(QLatin1Char(' ')); }

QStringList legendesMontrees(const Wph_melangee* w)
{
    // The texts come in label order, so comparing the list checks the alphabetical order as well
    // as the words. Each text keeps its blank on both sides.
    QStringList l;
    for (const QLabel* e : w->Etiquette1)
        if (rt::visible(e))
            l << e->text();
    return l;
}

// The first shown label reading " mot ".
int etiquette(const Wph_melangee* w, const QString& mot)
{
    // Hidden labels are passed over, since a placed word keeps its text on its hidden label. The
    // comparison respects case, so "the" does not find "The".
    for (int i = 0; i < w->Etiquette1.size(); ++i)
        if (rt::visible(w->Etiquette1[i]) && w->Etiquette1[i]->text() == QLatin1Char(' ') + mot + QLatin1Char(' '))
            return i;
    // The word is not on show, for instance because it is already placed. glisser refuses this
    // value, but clicDroit does not check it, so its callers must.
    return -1;
}

// A press on the label with the real mouse, then the drop the drag would
// end with, delivered to the slot.
void glisser(Wph_melangee* w, int source, int cible, Qt::MouseButton bouton = Qt::LeftButton)
{
    // A failed QVERIFY leaves only this helper, not the test that called it. Callers that loop
    // have to ask QTest::currentTestFailed() themselves.
    QVERIFY(source >= 0 && cible >= 0);
    QLabel* e = w->Etiquette1[source];
    QTest::mousePress(e, bouton, Qt::NoModifier, e->rect().center());
    auto* donnees = new QMimeData;
    // The drop carries the index of the label as decimal text, not the word: label 3 travels as
    // "3".
    donnees->setData(QString::fromLatin1(tav::kMimeEtiquette), QByteArray::number(source));
    // The same button is passed to the press and to the drop, so a right-button drag can be played
    // as well as a left-button one.
    tavtest::lacher(w->triee[cible], donnees, bouton);
    // The data is still owned here after the drop, so it is freed by hand.
    delete donnees;
    // A right drop hides the label, so the release is sent only when the drop was wrong and the
    // label is still there.
    if (rt::visible(e))
        QTest::mouseRelease(e, bouton, Qt::NoModifier, e->rect().center());
}

// A right-button press on a label (the shortcut), released again.
void clicDroit(Wph_melangee* w, int source)
{
    QLabel* e = w->Etiquette1[source];
    QTest::mousePress(e, Qt::RightButton, Qt::NoModifier, e->rect().center());
    // The press alone places the word when it is the one expected next, and its label is then
    // hidden. A wrong word stays on show and gets its release.
    if (rt::visible(e))
        QTest::mouseRelease(e, Qt::RightButton, Qt::NoModifier, e->rect().center());
}

// Slots of punctuation marks hold their mark from the start, so they never count as empty and the
// loops below pass over them.
bool vide(const Wph_melangee* w, int i) { return w->triee[i]->text() == Wph_melangee::caseVide(); }

// A wrong drop: some shown word onto an empty slot it does not belong to.
void glisserFaux(Wph_melangee* w)
{
    // Takes the first empty slot and the first shown label that does not fit it. In "The cat
    // sleeps, and a dog barks." the first wrong drop is " a " onto slot 0, which waits for " The
    // ".
    for (int i = 0; i < w->listmot.size(); ++i) {
        if (!vide(w, i))
            continue;
        // The texts are compared, not the indexes, so the twin of an equal word is not taken for a
        // wrong one.
        for (int s = 0; s < w->Etiquette1.size(); ++s)
            if (rt::visible(w->Etiquette1[s])
                && w->Etiquette1[s]->text() != QLatin1Char(' ') + w->listmot[i] + QLatin1Char(' ')) {
                // A wrong drop leaves both slot and label as they were, so the same pair can serve
                // again for the next wrong drop.
                glisser(w, s, i);
                return;
            }
    }
    // Reached when no slot is empty, or when the only words left fit every empty slot, as with a
    // single word still to place.
    QFAIL("no wrong drop left");
}

// Every word dragged onto its slot, in sentence order.
void toutPlacer(Wph_melangee* w)
{
    // Item i of listmot belongs in slot i, which is why one index serves for both.
    for (int i = 0; i < w->listmot.size(); ++i)
        if (vide(w, i)) {
            // The label is looked up afresh for each slot. With equal words the first label still
            // shown is taken, since the one used before is hidden by then.
            glisser(w, etiquette(w, w->listmot[i]), i);
            // Stops at the first failed drop, which would otherwise be followed by a string of
            // failures with the same cause.
            if (QTest::currentTestFailed())
                return;
        }
}

// One sentence: `faux` wrong drops, then every word in place.
void jouer(Wph_melangee* w, int faux)
{
    // The tries add up to the wrong drops plus the words: 2 wrong drops on a seven-word sentence
    // make 9 tries.
    for (int k = 0; k < faux; ++k)
        glisserFaux(w);
    toutPlacer(w);
}

// Left edge and top of a control in design twips (factor 1).
QPoint twips(const QWidget* c) { return QPoint(qRound(rt::enTwips(c->x())), qRound(rt::enTwips(c->y()))); }

// Slot of the mixed sentences in the pupil's record.
constexpr int kSlot = 5;
Releve releve() { return tavtest::releve(kSlot); }

} // namespace

// Qt Test runs each slot once per row of the slot of the same name ending in _data. Every test
// builds its own environment and opens its own window, so none depends on what another left
// behind.
class TestWph_melangee : public QObject {
    Q_OBJECT
private slots:
    void ouverture_data();
    void ouverture();
    void decoupage_data();
    void decoupage();
    void choix_data();
    void choix();
    void suivanteApresLaDerniere();
    void uneSeulePhrase();
    void depots_data();
    void depots();
    void motsEgaux();
    void casesElargies();
    void raccourci_data();
    void raccourci();
    void suivanteVide();
    void noteCumulee_data();
    void noteCumulee();
    void finSansRien_data();
    void finSansRien();
    void finEnDouble();
    void texteInadapte_data();
    void texteInadapte();
    void aide();
};

// ---- Opening -------------------------------------------------------------------

void TestWph_melangee::ouverture_data() { tavtest::lignesOuverture(kExercice); }

void TestWph_melangee::ouverture()
{
    QFETCH(bool, parLeMenu);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tavtest::fenetreAvecTexte(QStringLiteral("The cat sleeps, and a dog barks."));
    // Scripted before either route opens the window, as the sentence is drawn during the opening.
    rt::scripterTirages({0.0f});
    // The window comes after the box.
    const QString ecarts = tavtest::ouvrirPar(kExercice, parLeMenu);
    // The helper returns the differences it met as text, so an empty string means that the route
    // went as expected.
    QVERIFY2(ecarts.isEmpty(), qPrintable(ecarts));
    Wph_melangee* w = ouverte();
    QVERIFY(w);
    QVERIFY(w->isVisible());
    QVERIFY(w->windowState() & Qt::WindowMaximized);
    // The screen pointer must be back to its default once the window is up, whichever route was
    // taken.
    QCOMPARE(rt::pointeurEcran(), rt::Pointeur::Defaut);

    QCOMPARE(w->aide->text(), QStringLiteral("Help"));
    QCOMPARE(w->Finphmelangee->text(), QStringLiteral("End"));
    QCOMPARE(w->Suivante->text(), QStringLiteral("Next"));
    QCOMPARE(w->Etiquette3->text(), QStringLiteral("number of tries:"));
    QCOMPARE(w->Etiquette4->text(), QStringLiteral("words to arrange:"));
    QCOMPARE(rt::fond(w->zone), kFond);
    QCOMPARE(rt::fond(w->Picture1), kFond);
    QCOMPARE(rt::fond(w->Finphmelangee), kBouton);
    QCOMPARE(rt::fond(w->Suivante), kBouton);
    // Next stays hidden until every word of the sentence is placed, and neither sign shows before
    // the first press.
    QVERIFY(!rt::visible(w->Suivante));
    QVERIFY(!rt::visible(w->just));
    QVERIFY(!rt::visible(w->faux));

    // Nine items, seven words in alphabetical order without regard to case.
    QCOMPARE(w->listmot.size(), 9);
    // The shared state holds the same count as the window's own list: seven words, the comma and
    // the full stop.
    QCOMPARE(g.nb_mots_liste, 9);
    QCOMPARE(legendesMontrees(w), (QStringList{" a ", " and ", " barks ", " cat ", " dog ", " sleeps ", " The "}));
    QCOMPARE(w->score->text(), QStringLiteral("0"));
    // Only words are counted here, not marks: 9 items less 2 marks leave 7.
    QCOMPARE(w->nranger->text(), QStringLiteral("7"));
    for (int i = 0; i < 7; ++i) {
        const QLabel* e = w->Etiquette1[i];
        QCOMPARE(rt::fond(e), kJauneClair);
        QVERIFY(e->autoFillBackground());
        QCOMPARE(e->frameShape(), QFrame::Box);
    }
    // There are always kEtiquettes labels. Those beyond the words of the sentence must stay
    // hidden.
    for (int i = 7; i < Wph_melangee::kEtiquettes; ++i)
        QVERIFY(!rt::visible(w->Etiquette1[i]));

    // The slots: empty ones white with a border and green text, the comma
    // and the full stop in place, black, 18 points, bare.
    for (int i = 0; i < 9; ++i) {
        const QLabel* c = w->triee[i];
        QVERIFY(rt::visible(c));
        // The items are The 0, cat 1, sleeps 2, comma 3, and 4, a 5, dog 6, barks 7, full stop 8.
        const bool marque = i == 3 || i == 8;
        QCOMPARE(c->text(), marque ? (i == 3 ? QStringLiteral(",") : QStringLiteral(".")) : Wph_melangee::caseVide());
        QCOMPARE(c->font().pointSizeF(), marque ? 18.0 : 12.0);
        QCOMPARE(c->frameShape(), marque ? QFrame::NoFrame : QFrame::Box);
        QCOMPARE(c->autoFillBackground(), !marque);
        QCOMPARE(c->palette().color(QPalette::WindowText), marque ? QColor(Qt::black) : kVert);
        // The background is checked on word slots only, since a mark does not fill its own.
        if (!marque)
            QCOMPARE(rt::fond(c), QColor(Qt::white));
    }
    for (int i = 9; i < Wph_melangee::kEtiquettes; ++i)
        QVERIFY(!rt::visible(w->triee[i]));

    // Rows from (240, 120) for the words and (240, 2880) for the slots,
    // 50 twips apart.
    QCOMPARE(twips(w->Etiquette1[0]), QPoint(240, 120));
    QCOMPARE(twips(w->triee[0]), QPoint(240, 2880));
    for (int i = 1; i < 7; ++i) {
        const QLabel* a = w->Etiquette1[i - 1];
        QCOMPARE(w->Etiquette1[i]->y(), a->y());
        // The positions are whole pixels and 50 twips is no whole number of them: at 96 dpi a
        // pixel is 15 twips, so 50 twips is about 3.3 pixels. The tolerance is that one pixel.
        QVERIFY(qAbs(rt::enTwips(w->Etiquette1[i]->x() - a->x() - a->width()) - 50) <= 15);
    }
}

// ---- The sentences ----------------------------------------------------------------

void TestWph_melangee::decoupage_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QStringList>("phrases");
    QTest::newRow("stops") << "Alpha bravo charlie. Delta echo? Foxtrot golf! Hotel india; Juliet kilo."
                           << QStringList{"Alpha bravo charlie.", "Delta echo?", "Foxtrot golf!", "Hotel india;",
                                          "Juliet kilo."};
    // The text is cut at the line feed, so the carriage return before it remains as the last
    // character of the first sentence.
    QTest::newRow("a line end ends a sentence and stays with it")
        << "Alpha bravo charlie delta\r\nEcho foxtrot golf hotel."
        << QStringList{"Alpha bravo charlie delta\r", "Echo foxtrot golf hotel."};
    // A piece that begins with a lower-case letter is joined to the one before with a blank. After
    // the line end this gives the carriage return, a blank, then "off".
    QTest::newRow("lower case joins, also after a line end")
        << "The cat sat. then it ran\r\noff to bed."
        << QStringList{"The cat sat. then it ran\r off to bed."};
    // There is no sentence before it to join, so it is kept as a sentence although it begins in
    // lower case.
    QTest::newRow("a lower-case first piece stands alone")
        << "the cat sat. The dog ran." << QStringList{"the cat sat.", "The dog ran."};
    QTest::newRow("a piece of one character goes")
        << "A. The cat sat down." << QStringList{"The cat sat down."};
    // The last piece is kept without a stop, and none is added to it.
    QTest::newRow("no stop at the end") << "The cat sat. Dogs bark at night"
                                        << QStringList{"The cat sat.", "Dogs bark at night"};
}

void TestWph_melangee::decoupage()
{
    QFETCH(QString, texte);
    QFETCH(QStringList, phrases);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    // The default draw of 0 is enough here: the list of sentences is the same whichever one is
    // shown.
    Wph_melangee* w = lancer(texte);
    QVERIFY(w);
    QCOMPARE(w->Liste1, phrases);
    QCOMPARE(w->nb_phrases_liste, qint16(phrases.size()));
    // The text kept in the shared state has to match what the main window displays, carriage
    // returns included.
    QCOMPARE(g.texte_courant, rt::existante<tav::Feuille1>()->Texte1->texte());
}

void TestWph_melangee::choix_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<float>("tirage");
    QTest::addColumn<QString>("montree");
    QTest::addColumn<int>("suivante");

    // Each of these sentences has four items, three words and a stop, which is the fewest the
    // exercise accepts. None is skipped, so these rows show the effect of the draw alone.
    const QString quatre = QStringLiteral("Alpha bravo charlie. Delta echo foxtrot. Golf hotel india. Juliet kilo lima.");
    QTest::newRow("r 0") << quatre << 0.0f << "Alpha bravo charlie ." << 1;
    // 0.5 x 4 is 2, the third sentence, and Next will begin its search at index 3.
    QTest::newRow("r 0.5 of 4") << quatre << 0.5f << "Golf hotel india ." << 3;
    // The largest float below 1: times 4 it stays below 4 and gives index 3, the last. The next
    // index wraps round to 0.
    QTest::newRow("r just below 1") << quatre << 0.99999994f << "Juliet kilo lima ." << 0;
    // "Go home." has 3 items: the next sentence is tried.
    QTest::newRow("too short, the next one")
        << QStringLiteral("Alpha bravo charlie. Go home. Delta echo foxtrot.") << 0.4f << "Delta echo foxtrot ." << 0;
    // 0.9 x 2 is 1.8, cut to index 1. "Go home." is refused, the search wraps to index 0, and the
    // next index is 1 again.
    QTest::newRow("too short at the end, back to the first")
        << QStringLiteral("Alpha bravo charlie. Go home.") << 0.9f << "Alpha bravo charlie ." << 1;
    // A line without a stop: its line end gives no item.
    QTest::newRow("a line of four words")
        << QStringLiteral("Alpha bravo charlie delta\r\nGo home.") << 0.0f << "Alpha bravo charlie delta" << 1;
    // Three words and no stop make three items, one fewer than needed. The carriage return does
    // not make up the fourth.
    QTest::newRow("a line of three words is too short")
        << QStringLiteral("Alpha bravo charlie\r\nDelta echo foxtrot.") << 0.0f << "Delta echo foxtrot ." << 0;
    // 33 items: too many; marks count as items.
    QTest::newRow("more than 32 items")
        << QStringLiteral("A b c d e f g h i j k l m n o p q r s t u v w x y z aa bb cc dd ee ff. Go on now.")
        << 0.0f << "Go on now ." << 0;
    // 26 single letters and 5 pairs make 31 words, and the stop is the 32nd item: the longest
    // sentence accepted. The row above has one word more.
    QTest::newRow("32 items")
        << QStringLiteral("A b c d e f g h i j k l m n o p q r s t u v w x y z aa bb cc dd ee. Go on now.")
        << 0.0f << "A b c d e f g h i j k l m n o p q r s t u v w x y z aa bb cc dd ee ." << 1;
}

void TestWph_melangee::choix()
{
    QFETCH(QString, texte);
    QFETCH(float, tirage);
    QFETCH(QString, montree);
    QFETCH(int, suivante);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    Wph_melangee* w = lancer(texte, tirage);
    QVERIFY(w);
    QCOMPARE(phrase(w), montree);
    // The index where Next begins its search, not necessarily that of the sentence it will show,
    // since an unusable one is skipped.
    QCOMPARE(int(w->phrase_suivante), suivante);
    QCOMPARE(w->texte_inadapte, qint16(0));
}

void TestWph_melangee::suivanteApresLaDerniere()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    // 0.5 x 4 is 2. The next index is then 3, "Go home.", so Next has to skip a sentence and wrap
    // round in a single step.
    Wph_melangee* w = lancer(kTrois, 0.5f); // 4 sentences: the third
    QVERIFY(w);
    QCOMPARE(phrase(w), QStringLiteral("My old aunt bakes very good bread ."));
    toutPlacer(w);
    QVERIFY(rt::visible(w->Suivante));
    // "Go home." is skipped, the first sentence comes back.
    QTest::mouseClick(w->Suivante, Qt::LeftButton);
    QCOMPARE(phrase(w), QStringLiteral("The cat sleeps , and a dog barks ."));
    QVERIFY(!rt::visible(w->Suivante));
    QVERIFY(!rt::visible(w->just));
    QVERIFY(!rt::visible(w->faux));
    // The tries start again from 0 with each sentence.
    QCOMPARE(w->score->text(), QStringLiteral("0"));
    // The slots of the longer sentence before are emptied and hidden.
    for (int i = 0; i < Wph_melangee::kEtiquettes; ++i) {
        // Nine items now, against eight in the sentence before.
        QCOMPARE(rt::visible(w->triee[i]), i < 9);
        // Slot 7 is the telling one: it held the full stop at 18 points in the sentence before and
        // must now be an empty word slot at 12 points.
        if (i != 3 && i != 8) {
            QVERIFY(vide(w, i));
            QCOMPARE(w->triee[i]->font().pointSizeF(), 12.0);
        }
    }

}

void TestWph_melangee::uneSeulePhrase()
{
    // A text with one usable sentence shows it again.
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    // The first and last sentences have three items each. The search passes over the first at the
    // opening, then over both at Next, and ends on the middle one again.
    Wph_melangee* w = lancer(QStringLiteral("Go home. Big fish swim in the deep sea. Go on."), 0.0f);
    QVERIFY(w);
    toutPlacer(w);
    QTest::mouseClick(w->Suivante, Qt::LeftButton);
    QCOMPARE(phrase(w), QStringLiteral("Big fish swim in the deep sea ."));
    // The labels hidden while the words were being placed must all be on show again.
    QCOMPARE(legendesMontrees(w).size(), 7);
}

// ---- Placing words -------------------------------------------------------------------

void TestWph_melangee::depots_data()
{
    // Drops as "word>slot"; the state after the last one.
    QTest::addColumn<QStringList>("depots");
    QTest::addColumn<int>("essais");
    QTest::addColumn<int>("places");
    QTest::addColumn<bool>("juste");
    // One entry for each slot; an empty string stands for the text of an empty slot.
    QTest::addColumn<QStringList>("cases");
    // The cat sleeps , and a dog barks .
    QTest::newRow("right") << QStringList{"cat>1"} << 1 << 1 << true
                           << QStringList{"", " cat ", "", ",", "", "", "", "", "."};
    QTest::newRow("wrong") << QStringList{"dog>1"} << 1 << 0 << false
                           << QStringList{"", "", "", ",", "", "", "", "", "."};
    // Dropping onto a filled slot counts as a try and shows the wrong sign, but the word already
    // there stays.
    QTest::newRow("on a filled slot") << QStringList{"cat>1", "dog>1"} << 2 << 1 << false
                                      << QStringList{"", " cat ", "", ",", "", "", "", "", "."};
    // A mark takes no word, yet the drop is counted as a try like any other wrong one.
    QTest::newRow("on a mark") << QStringList{"dog>3"} << 1 << 0 << false
                               << QStringList{"", "", "", ",", "", "", "", "", "."};
    QTest::newRow("case counts") << QStringList{"The>5"} << 1 << 0 << false
                                 << QStringList{"", "", "", ",", "", "", "", "", "."};
    // The tries are 1 wrong and 2 right. A word dropped wrongly stays available and can be placed
    // later.
    QTest::newRow("wrong then right") << QStringList{"barks>0", "The>0", "barks>7"} << 3 << 2 << true
                                      << QStringList{" The ", "", "", ",", "", "", "", " barks ", "."};
}

void TestWph_melangee::depots()
{
    QFETCH(QStringList, depots);
    QFETCH(int, essais);
    QFETCH(int, places);
    QFETCH(bool, juste);
    QFETCH(QStringList, cases);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    Wph_melangee* w = lancer(QStringLiteral("The cat sleeps, and a dog barks."));
    QVERIFY(w);

    for (const QString& d : depots) {
        // "dog>1" splits into the word and the number of the slot.
        const QStringList p = d.split(QLatin1Char('>'));
        const int source = etiquette(w, p[0]);
        QVERIFY2(source >= 0, qPrintable(p[0]));
        // The press alone shows the wrong sign.
        QTest::mousePress(w->Etiquette1[source], Qt::LeftButton);
        QVERIFY(rt::visible(w->faux));
        QVERIFY(!rt::visible(w->just));
        // Released before the full drag, which presses again. The two presses add nothing to the
        // tries: a row with one drop expects exactly one.
        QTest::mouseRelease(w->Etiquette1[source], Qt::LeftButton);
        glisser(w, source, p[1].toInt());
        // A placed word leaves its label hidden.
        QCOMPARE(rt::visible(w->Etiquette1[source]), w->triee[p[1].toInt()]->text() != w->Etiquette1[source]->text());
    }
    QCOMPARE(int(w->nb_essais), essais);
    QCOMPARE(int(w->nb_bien_places), places);
    QCOMPARE(w->score->text(), QString::number(essais));
    QCOMPARE(rt::visible(w->just), juste);
    QCOMPARE(rt::visible(w->faux), !juste);
    for (int i = 0; i < cases.size(); ++i)
        QCOMPARE(w->triee[i]->text(), cases[i].isEmpty() ? Wph_melangee::caseVide() : cases[i]);
    // Each placed word takes one label off the show, and a wrong drop takes none.
    QCOMPARE(legendesMontrees(w).size(), 7 - places);
    // No row places all seven words, so Next must not have appeared.
    QVERIFY(!rt::visible(w->Suivante));
}

void TestWph_melangee::motsEgaux()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    // "a" twice: either label fits either slot.
    Wph_melangee* w = lancer(QStringLiteral("I saw a cat and a dog."));
    QVERIFY(w);
    QCOMPARE(legendesMontrees(w), (QStringList{" a ", " a ", " and ", " cat ", " dog ", " I ", " saw "}));
    // The labels are used crosswise, the second " a " on the later slot first, so a match by label
    // index instead of by text would fail.
    glisser(w, 1, 5);
    glisser(w, 0, 2);
    QCOMPARE(int(w->nb_bien_places), 2);
    // One past the slot filled last, which was slot 2. It is not the first empty slot, since slots
    // 0 and 1 have no word yet.
    QCOMPARE(int(w->case_suivante), 3);
    QCOMPARE(w->triee[2]->text(), QStringLiteral(" a "));
    QCOMPARE(w->triee[5]->text(), QStringLiteral(" a "));
}

void TestWph_melangee::casesElargies()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    Wph_melangee* w = lancer(QStringLiteral("The cat sleeps, and a dog barks."));
    QVERIFY(w);
    // Width and position are noted before the drop, because the empty slot is narrower than the
    // word it will hold.
    const int largeur = w->triee[2]->width();
    const int apres = w->triee[3]->x();
    glisser(w, etiquette(w, QStringLiteral("sleeps")), 2);
    // The slot takes the word's width and the slots after it move on.
    QVERIFY(w->triee[2]->width() > largeur);
    // The next slot moves by just what this one has gained; one pixel is allowed for rounding.
    QVERIFY(qAbs(w->triee[3]->x() - (apres + w->triee[2]->width() - largeur)) <= 1);
    // The words do not move: a placed word leaves its place empty.
    QCOMPARE(twips(w->Etiquette1[0]), QPoint(240, 120));

    // Every word placed: Next shows, the words to arrange are all gone.
    toutPlacer(w);
    QVERIFY(rt::visible(w->Suivante));
    QVERIFY(legendesMontrees(w).isEmpty());
    QCOMPARE(int(w->nb_bien_places), 7);
}

void TestWph_melangee::raccourci_data()
{
    // Right-button presses on words, in order; the state after the last.
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QStringList>("mots");
    QTest::addColumn<int>("essais");
    QTest::addColumn<int>("places");
    QTest::addColumn<int>("suivante");
    QTest::addColumn<bool>("juste");
    const QString chat = QStringLiteral("The cat sleeps, and a dog barks.");
    QTest::newRow("words in order") << chat << QStringList{"The", "cat"} << 2 << 2 << 2 << true;
    // After "sleeps" in slot 2 the next slot would be 3, the comma. It is passed over, so "and"
    // fits slot 4 and the count ends at 5.
    QTest::newRow("steps over the comma") << chat << QStringList{"The", "cat", "sleeps", "and"} << 4 << 4 << 5 << true;
    // A wrong word is dragged instead: no try until it is dropped.
    QTest::newRow("wrong word") << chat << QStringList{"cat"} << 0 << 0 << 0 << false;
    QTest::newRow("wrong after right") << chat << QStringList{"The", "dog"} << 1 << 1 << 1 << false;
    // The inverted mark is an item of its own in slot 1. The next slot stays there, so pressing
    // "donde", which belongs in slot 2, places nothing.
    QTest::newRow("inverted question mark is not stepped over")
        << QStringLiteral("Dime ¿donde esta el gato?") << QStringList{"Dime", "donde"} << 1 << 1 << 1 << false;
    QTest::newRow("lone hyphen is not stepped over")
        << QStringLiteral("Tom - the cat - sat down.") << QStringList{"Tom", "the"} << 1 << 1 << 1 << false;
    // The colon in slot 1 is passed over after "Note", so "the" goes to slot 2 and "cat" to slot
    // 3, which leaves 4 as the next slot.
    QTest::newRow("colon stepped over once")
        << QStringLiteral("Note: the cat sat.") << QStringList{"Note", "the", "cat"} << 3 << 3 << 4 << true;
}

void TestWph_melangee::raccourci()
{
    QFETCH(QString, texte);
    QFETCH(QStringList, mots);
    QFETCH(int, essais);
    QFETCH(int, places);
    QFETCH(int, suivante);
    QFETCH(bool, juste);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    Wph_melangee* w = lancer(texte);
    QVERIFY(w);
    for (const QString& mot : mots) {
        // Looked up at each press, as the labels of the words placed before are hidden.
        const int i = etiquette(w, mot);
        QVERIFY2(i >= 0, qPrintable(mot));
        clicDroit(w, i);
    }
    QCOMPARE(int(w->nb_essais), essais);
    QCOMPARE(int(w->nb_bien_places), places);
    QCOMPARE(int(w->case_suivante), suivante);
    QCOMPARE(rt::visible(w->just), juste);
    // A press that places nothing leaves the wrong sign on show, although it does not count as a
    // try.
    QCOMPARE(rt::visible(w->faux), !juste);
    QCOMPARE(w->score->text(), QString::number(essais));
    // The next slot is one past the last word placed, so that word must stand just before it.
    if (juste)
        QCOMPARE(w->triee[suivante - 1]->text(), QLatin1Char(' ') + mots.last() + QLatin1Char(' '));

    // The right-button drag of a wrong word is counted when it lands.
    if (!juste) {
        // Dropped on the slot the shortcut was waiting on, a mark in two of the rows. Wrong either
        // way, it must add exactly one try.
        glisser(w, etiquette(w, mots.last()), suivante, Qt::RightButton);
        QCOMPARE(int(w->nb_essais), essais + 1);
    }
}

// Next with all words placed: the hidden labels are emptied, the running
// mark starts from the first sentence.
void TestWph_melangee::suivanteVide()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    Wph_melangee* w = lancer(kTrois);
    QVERIFY(w);
    // The value before any sentence is marked. It must not enter the average: after one sentence
    // the running mark is that sentence's mark alone.
    QCOMPARE(w->note_cumulee, qint16(999));
    jouer(w, 1);
    QTest::mouseClick(w->Suivante, Qt::LeftButton);
    // A sentence is worth 10 less one for each wrong drop, so the single wrong one gives 9.
    QCOMPARE(w->note_phrase, qint16(9));
    QCOMPARE(w->note_cumulee, qint16(9));
    for (int i = 7; i < Wph_melangee::kEtiquettes; ++i)
        QVERIFY(w->Etiquette1[i]->text().isEmpty());
    QCOMPARE(phrase(w), QStringLiteral("Big fish swim in the deep sea ."));
    // The record is not touched before End.
    QCOMPARE(g.fiche_eleve.nb_faits[5], qint16(0));
    QCOMPARE(g.resultats_a_sauver, 0);
}

// ---- Marks and the end ------------------------------------------------------------------

void TestWph_melangee::noteCumulee_data()
{
    // Wrong drops per sentence; -1: the sentence is left untouched. Every
    // sentence but the last ends with Next, the last with End.
    QTest::addColumn<QList<int>>("faux");
    // The running mark expected after each press on Next, so there is one entry fewer than there
    // are sentences.
    QTest::addColumn<QList<int>>("cumuls");
    QTest::addColumn<int>("note");
    QTest::newRow("seven words in nine drops") << QList<int>{2} << QList<int>{} << 8;
    // 13 wrong drops would give 10 - 13, that is -3; the mark stops at 0.
    QTest::newRow("twenty drops, below zero") << QList<int>{13} << QList<int>{} << 0;
    // The running mark is averaged with each new one: 8, then (8 + 10) / 2 = 9, then (9 + 6) / 2 =
    // 7.5. A half goes to the even number, here 8.
    QTest::newRow("8, 10, then 6: 7.5 goes to 8") << QList<int>{2, 0, 4} << QList<int>{8, 9} << 8;
    // The sentence left untouched counts as 0, so (9 + 0) / 2 = 4.5, and the half goes to the even
    // number, 4.
    QTest::newRow("End right after Next: 4.5 goes to 4") << QList<int>{2, 0, -1} << QList<int>{8, 9} << 4;
}

void TestWph_melangee::noteCumulee()
{
    QFETCH(QList<int>, faux);
    QFETCH(QList<int>, cumuls);
    QFETCH(int, note);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    Wph_melangee* w = lancer(kTrois);
    QVERIFY(w);
    // The readability of the text, which the end averages into slot 15 of the record.
    g.lisibilite = 64;
    // One earlier mark in the record, so that the end must average instead of just writing. A
    // final mark of 8 gives (6 + 8) / 2 = 7.
    g.fiche_eleve.notes[5] = 6;
    g.fiche_eleve.nb_faits[5] = 1;
    g.fiche_eleve.notes[15] = 70;
    g.fiche_eleve.nb_faits[15] = 1;
    // A QPointer becomes null when its object is destroyed, so the closing can be checked without
    // touching a deleted window.
    QPointer<Wph_melangee> garde(w);
    // The text is hidden first, so that finding it on show at the end proves that the exercise
    // brought it back.
    tav::Feuille1* f = tavtest::masquerTexte();

    for (int k = 0; k < faux.size(); ++k) {
        if (faux[k] >= 0)
            jouer(w, faux[k]);
        // The last sentence is closed by End, not by Next.
        if (k + 1 < faux.size()) {
            QTest::mouseClick(w->Suivante, Qt::LeftButton);
            QCOMPARE(int(w->note_cumulee), cumuls[k]);
        }
    }
    QTest::mouseClick(w->Finphmelangee, Qt::LeftButton);
    // The window is still there to be read after the click; its removal is checked last.
    QCOMPARE(int(w->note_cumulee), note);
    // (6 x 1 + note) / 2 truncated; readability (70 + 64) / 2.
    QCOMPARE(releve(), (Releve{qint16((6 + note) / 2), 2, 67, 2, 0, 0, 0, 1}));
    // The timer runs only after an end that recorded a mark. With nothing to record it stays off,
    // as the next test checks.
    QVERIFY(f->Minuterie1->enabled());
    QVERIFY(tavtest::texteMontre(f));
    QVERIFY(disparue(garde));
}

void TestWph_melangee::finSansRien_data()
{
    QTest::addColumn<bool>("pressionDroite");
    QTest::newRow("End at once") << false;
    QTest::newRow("a wrong right-button press is no try") << true;
}

void TestWph_melangee::finSansRien()
{
    QFETCH(bool, pressionDroite);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    Wph_melangee* w = lancer(kTrois);
    QVERIFY(w);
    QPointer<Wph_melangee> garde(w);
    tav::Feuille1* f = tavtest::masquerTexte();
    // "dog" is not the first word of the sentence, so the press shows the wrong sign without
    // making a try.
    if (pressionDroite)
        clicDroit(w, etiquette(w, QStringLiteral("dog")));
    // Taken after the press, so the comparison covers the end alone.
    const Releve avant = releve();
    QTest::mouseClick(w->Finphmelangee, Qt::LeftButton);
    QCOMPARE(releve(), avant);
    QVERIFY(!f->Minuterie1->enabled());
    QVERIFY(tavtest::texteMontre(f));
    QVERIFY(disparue(garde));
}

void TestWph_melangee::finEnDouble()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    Wph_melangee* w = lancer(kTrois);
    QVERIFY(w);
    jouer(w, 0);
    // The handlers are called directly and in a row, with no return to the event loop between
    // them, as when a second click arrives while the window is closing.
    w->Finphmelangee_Click();
    w->Finphmelangee_Click();
    // Next after the end must change nothing either: the counts below stay at one exercise done.
    w->Suivante_Click();
    QCOMPARE(g.fiche_eleve.nb_faits[5], qint16(1));
    QCOMPARE(g.fiche_eleve.notes[5], qint16(10));
    QCOMPARE(g.fiche_eleve.nb_faits[15], qint16(1));
}

void TestWph_melangee::texteInadapte_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<Route>("route");
    // Three, three and two items: no sentence reaches the four that are needed.
    QTest::newRow("sentences too short, launcher") << "Go home. Run now! Sit." << Route::Lanceur;
    QTest::newRow("sentences too short, menu") << "Go home. Run now! Sit." << Route::Menu;
    QTest::newRow("from the results window, text hidden") << "Go home. Run now! Sit." << Route::Forme;
    // Five items would be enough by number, but none is a word, so there is nothing to arrange and
    // the text is refused.
    QTest::newRow("marks and hyphens only") << "- - - - ." << Route::Lanceur;
}

void TestWph_melangee::texteInadapte()
{
    QFETCH(QString, texte);
    QFETCH(Route, route);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = tavtest::fenetreAvecTexte(texte);
    // Red is put on beforehand so that the black found at the end shows that the refusal restores
    // the ink.
    rt::setEncre(f->Texte1, Qt::red);
    // Values other than zero, so that a mark of 0 or one more exercise counted by the refusal
    // would show up.
    g.fiche_eleve.notes[5] = 4;
    g.fiche_eleve.nb_faits[5] = 2;
    const Releve avant = releve();

    tavtest::Repondeur rep;
    QString message;
    // The answer has to be ready before the opening, since the message box comes up while the
    // opening call is still running.
    tavtest::attendreRefus(rep, kExercice, route, &message);
    // Hidden only after the refusal is prepared, and only on this route: the text must be on show
    // again at the end by all of them.
    if (route == Route::Forme)
        tavtest::masquerTexte(f);
    tavtest::ouvrir(kExercice, route);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(message, QStringLiteral("Ce texte n'est pas compatible avec cet exercice!"));

    // Shown, then gone as soon as it is up.
    QVERIFY(tavtest::attendreQue([] {
        // Deferred deletions are otherwise held back until control returns to the event loop they
        // were posted from, so they are delivered by hand on each check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return ouverte() == nullptr;
    }));
    QCOMPARE(releve(), avant);
    QVERIFY(!f->Minuterie1->enabled());
    QCOMPARE(f->Texte1->palette().color(QPalette::Text), QColor(Qt::black));
    QVERIFY(tavtest::texteMontre(f));
    QCOMPARE(rt::pointeurEcran(), rt::Pointeur::Defaut);
}

void TestWph_melangee::aide()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    Wph_melangee* w = lancer(kTrois);
    QVERIFY(w);
    // One word is placed first, so that there is some progress the help could lose.
    glisser(w, etiquette(w, QStringLiteral("The")), 0);
    tavtest::Repondeur rep;
    QString consigne;
    // Set up before the action is triggered, because the box with the instructions is answered
    // while that call is running.
    tavtest::lireConsigne(rep, kExercice, &consigne);
    w->aide->trigger();
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(consigne, QStringLiteral("The words of a sentence are displayed in disorder. Drag them to their right place."));
    // The exercise goes on where it was.
    QCOMPARE(ouverte(), w);
    QCOMPARE(int(w->nb_bien_places), 1);
    QCOMPARE(w->triee[0]->text(), QStringLiteral(" The "));
}

// Supplies main() with a full application, as the tests need real widgets. The moc file has to be
// included below because the Q_OBJECT class is declared in this source and not in a header.
QTEST_MAIN(TestWph_melangee)
#include "test_wph_melangee.moc"
