// Fast reading on a real main window holding an analysed current text: the
// window opened by the launcher and by its menu, targets drawn from scripted
// random numbers, real clicks on the text, the clock moved by hand, and the
// end folding the run into the pupil's record.
#include "app/analyse.h"
#include "app/boites.h"
#include "app/etat.h"
#include "app/feuille1.h"
#include "app/lanceur.h"
#include "exercises_text/wvitesse.h"
#include "runtime/boite.h"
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
using tav::Wvitesse;
using tavtest::disparue;
using tavtest::fenetreSurHorloge;
using tavtest::horloge;
using tavtest::Releve;

namespace {

// Distinct words of four letters or more: a click near one word never
// finds another by chance.
const QString kAlphabet = QStringLiteral(
    "Alpha bravo charlie delta foxtrot golf hotel india juliet kilo lima mike november oscar "
    "papa quebec romeo sierra tango uniform victor whiskey yankee zulu.");

// The slot 8 here is the same record slot as kSlot below, and "vit_aide" is the registered name of
// the instruction box that limiteSousUneBoite looks for. ouverture, lancer and the Help case all
// pass this one description to the shared helpers, so a change here reaches each of them.
const tavtest::Exercice kExercice{"Wvitesse", 8, "VITESSE", "vit_aide"};

// Looks the window up again instead of keeping a pointer, so a test can tell whether the same
// instance is still open, as touchesAvalees does.
Wvitesse* ouverte() { return tavtest::ouverte<Wvitesse>(); }

// Opens the window by the launcher, the way the toolbar does.
Wvitesse* lancer() { return tavtest::lancer<Wvitesse>(kExercice); }

// The draw that lands on word number k of a text of n tokens.
float tirage(int k, int n) { return static_cast<float>((k + 0.5) / (n / 2.0)); }

// The draws that land on these words (first occurrence of each).
QList<float> tiragesPour(const QStringList& mots)
{
    // The main window must already hold its analysed text here, so call this after
    // fenetreSurHorloge. The pointer is used without a null test.
    tav::Feuille1* f = rt::existante<tav::Feuille1>();
    // Words and separators alternate in listemot, so the words sit at even indices when the text
    // starts with a word and at odd ones when it starts with a separator such as a quotation mark.
    const int decalage = g.debut_texte == QLatin1String("mot") ? 0 : 1;
    QList<float> t;
    for (const QString& mot : mots) {
        // Steps over separators by going two at a time. In the alphabet text "lima" is found at
        // index 20, which gives word number 10 and the draw 10.5 / 24 = 0.4375. The half keeps the
        // draw in the middle of the word's share of the range, away from float rounding at its
        // edges.
        for (int i = decalage; i < f->listemot->count(); i += 2)
            if (f->listemot->item(i)->text() == mot) {
                // The offset is taken off before halving, so the number counts words and not
                // tokens: index 3 in a text opening with a quotation mark is word 1.
                t << tirage((i - decalage) / 2, g.nb_elements);
                break;
            }
    }
    // The comparison is exact, case included. A word that is not found adds no draw, which moves
    // the later draws one target forward; the warning explains the failures that follow.
    if (t.size() != mots.size())
        qWarning("a word is not in the text");
    return t;
}

// The quest box pads the word with a blank on each side, as the tirages test checks, so it is
// trimmed before being searched for in the text.
QString cible(Wvitesse* w) { return w->quest->text().trimmed(); }

// A real left (or other) click on the text, at character `position` of what
// the box shows.
void cliquer(Wvitesse* w, int position, Qt::MouseButton bouton = Qt::LeftButton)
{
    // A separate cursor on the same document gives the caret's place on screen without moving the
    // caret of the box itself.
    QTextCursor c(w->Texte1->document());
    c.setPosition(position);
    // One pixel to the right of the caret line lands in the left part of the next character, so Qt
    // maps the point back to the same position and not to a neighbour.
    const QPoint point = w->Texte1->cursorRect(c).center() + QPoint(1, 0);
    // Confirms that the pixel maps back to the wanted character before clicking. A failed QCOMPARE
    // returns from this helper only, so the caller keeps running unless it tests
    // currentTestFailed, as jouer does.
    QCOMPARE(w->Texte1->cursorForPosition(point).position(), position);
    QTest::mouseClick(w->Texte1->viewport(), bouton, Qt::NoModifier, point);
}

// A click inside the current target, or far from it.
void cliquerJuste(Wvitesse* w) { cliquer(w, w->Texte1->toPlainText().indexOf(cible(w)) + 1); }
// Picks whichever end of the text is far from the target, so the stretch read around the click
// cannot contain it. "hotel" starts at 39, so the click goes near the end; "india" starts at 45,
// so it goes to character 1.
void cliquerFaux(Wvitesse* w)
{
    // Targets meant for cliquerJuste should lie well inside the text. Near the start the stretch
    // read begins at the caret itself (see carets 4 and 8 in fenetreDeLecture), so a click one
    // letter into the first word would cut off its first letter. The earliest word clicked this
    // way is "golf", at 34.
    const QString t = w->Texte1->toPlainText();
    cliquer(w, t.indexOf(cible(w)) > 40 ? 1 : t.size() - 2);
}

// Begin, then one click per entry: true on the target, false away from it.
void jouer(Wvitesse* w, const QList<bool>& clics)
{
    // Begin draws the first target and each click up to the ninth draws the next one, so a run of
    // n clicks needs n + 1 scripted draws, or ten for a run of ten clicks.
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    for (bool juste : clics) {
        if (juste)
            cliquerJuste(w);
        else
            cliquerFaux(w);
        // Stops at the first click that missed its character; going on would shift every later
        // target and bury the real cause under other failures.
        if (QTest::currentTestFailed())
            return;
    }
}

// The nine targets of a run of eight clicks whose word numbers add up to 120
// (the last one is drawn by the eighth click).
const QStringList kNeufCibles = {"lima", "november", "papa", "romeo", "tango", "victor", "juliet", "hotel", "romeo"};
// Five right out of eight, the smallest number of clicks the tests see recorded: the same run with
// seven clicks leaves the record alone in finSansEnregistrement.
const QList<bool> kCinqSurHuit = {true, true, true, true, true, false, false, false};

// Begin, then these clicks on the nine targets above (by default the run
// of eight clicks, five right).
void jouerLesCibles(Wvitesse* w, const QList<bool>& clics = kCinqSurHuit)
{
    // The draws must be scripted before jouer presses Begin, because Begin takes the first one.
    // The word numbers are 10, 12, 14, 16, 18, 20, 8, 6 and 16, which add up to 120.
    rt::scripterTirages(tiragesPour(kNeufCibles));
    jouer(w, clics);
}

// Slot of fast reading in the pupil's record.
constexpr int kSlot = 8;
Releve releve() { return tavtest::releve(kSlot); }

} // namespace

// Qt Test runs each private slot once for every row its _data partner adds, and each run builds
// its own Environnement and state, so no row depends on the one before.
class TestWvitesse : public QObject {
    Q_OBJECT
private slots:
    void ouverture_data();
    void ouverture();
    void taillePolice_data();
    void taillePolice();
    void tirages_data();
    void tirages();
    void texteSansMotLong();
    void fenetreDeLecture_data();
    void fenetreDeLecture();
    void apresLeDixiemeClic();
    void autresBoutonsEtDoubleClic();
    void texteInactifAvantDebut_data();
    void texteInactifAvantDebut();
    void touchesAvalees_data();
    void touchesAvalees();
    void finEnregistree_data();
    void finEnregistree();
    void tuteur_data();
    void tuteur();
    void finSansEnregistrement_data();
    void finSansEnregistrement();
    void finEnDouble_data();
    void finEnDouble();
    void limiteDeTemps_data();
    void limiteDeTemps();
    void limiteSousUneBoite_data();
    void limiteSousUneBoite();
};

// ---- Opening -----------------------------------------------------------------

void TestWvitesse::ouverture_data() { tavtest::lignesOuverture(kExercice); }

void TestWvitesse::ouverture()
{
    // This column comes from tavtest::lignesOuverture and chooses between the menu and the
    // launcher; the checks that follow are the same for both ways in.
    QFETCH(bool, parLeMenu);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    fenetreSurHorloge(QStringLiteral("Cats nap.\r\nDogs run to the barn now."));
    // A score left by an earlier exercise. Opening the window has to bring it back to 0, which is
    // checked further down.
    g.score_exercice = 5;
    // The menu shows the instruction box first.
    const QString ecarts = tavtest::ouvrirPar(kExercice, parLeMenu);
    QVERIFY2(ecarts.isEmpty(), qPrintable(ecarts));

    Wvitesse* w = ouverte();
    QVERIFY(w);
    QVERIFY(w->isVisible());
    QVERIFY(w->windowState() & Qt::WindowMaximized);
    // What the main window holds with CR LF, shown with LF (the analysis
    // put a blank after the full stop).
    QCOMPARE(w->Texte1->toPlainText(), QStringLiteral("Cats nap. \nDogs run to the barn now."));
    // The text stays disabled until Begin, so no click can count before a target exists. Read-only
    // is a separate state and still matters once the box is enabled.
    QVERIFY(!w->Texte1->isEnabled());
    QVERIFY(w->Texte1->isReadOnly());
    QCOMPARE(w->aide->text(), QStringLiteral("Help"));
    QCOMPARE(w->Command1->text(), QStringLiteral("Begin"));
    QCOMPARE(w->Commande1->text(), QStringLiteral("End"));
    QCOMPARE(w->Etiquette1->text(), QStringLiteral("correct answers:"));
    QCOMPARE(w->Etiquette3->text(), QStringLiteral("time"));
    QCOMPARE(w->Etiquette2->text(), QStringLiteral("s"));
    QCOMPARE(rt::fond(w->Command1), QColor(217, 239, 34));
    QCOMPARE(rt::fond(w->Commande1), QColor(217, 239, 34));
    QVERIFY(rt::visible(w->Command1));
    QVERIFY(!rt::visible(w->quest));
    QVERIFY(!w->Minuterie1->enabled());
    QCOMPARE(g.score_exercice, 0);
    // The other tests and the shared helpers reach controls by object name, so a renamed control
    // must fail here with its name as the message.
    for (const char* nom : {"Texte1", "Picture1", "quest", "score", "duree", "Etiquette1", "Etiquette2",
                            "Etiquette3", "Command1", "Commande1", "selection", "Minuterie1", "aide"})
        QVERIFY2(w->findChild<QObject*>(QString::fromUtf8(nom)), nom);
}

void TestWvitesse::taillePolice_data()
{
    tavtest::lignesTaillePolice(1.5);
}

// Opens the window on texts of several lengths and checks the point size against the table from
// lignesTaillePolice, which is built with the argument 1.5. The factor goes into the state before
// the main window is made.
void TestWvitesse::taillePolice()
{
    QFETCH(int, longueur);
    QFETCH(double, facteur);
    QFETCH(double, points);
    tavtest::Environnement env;
    tavtest::preparerEtat(env, facteur);
    const QString texte = tavtest::texteDeLongueur(longueur);
    fenetreSurHorloge(texte);
    // Makes sure the analysis kept the length unchanged; otherwise a row meant for one side of a
    // length limit could silently test the other.
    QCOMPARE(g.texte_courant.size(), longueur);

    Wvitesse* w = lancer();
    QVERIFY(w);
    QCOMPARE(w->Texte1->font().pointSizeF(), points);
    QCOMPARE(w->Texte1->font().family(), g.police_ecran);
}

// ---- The draw ----------------------------------------------------------------

void TestWvitesse::tirages_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QList<float>>("tirages");
    QTest::addColumn<QStringList>("cibles");
    // Running total of word numbers after each target. In the first row the words 10, 0 and 23
    // give 10, 10 and 33. In the second row the draws for words 0 and 2 are dropped and 3 is kept,
    // then 1 ("am") is dropped and 7 kept, so the totals are 3 and 10. With a separator first,
    // words sit at odd indices, and half an odd index ends in .5: index 3 gives 1.5, which counts
    // as 2.
    QTest::addColumn<QList<int>>("cumuls");

    // 48 tokens: word k at index 2k.
    QTest::newRow("words at even indices") << kAlphabet
                                           << QList<float>{tirage(10, 48), tirage(0, 48), tirage(23, 48)}
                                           << QStringList{"lima", "Alpha", "zulu"} << QList<int>{10, 10, 33};
    // 18 tokens; "I" and "a" are drawn again, only the kept word counts.
    QTest::newRow("short words drawn again")
        << QStringLiteral("I am a big ox in a red box.")
        << QList<float>{tirage(0, 18), tirage(2, 18), tirage(3, 18), tirage(1, 18), tirage(7, 18)}
        << QStringList{"big", "red"} << QList<int>{3, 10};
    // 11 tokens from a separator: words at odd indices, each half goes to
    // the even neighbour (half up would give 1, 3, 4, 7, 11).
    QTest::newRow("text starting with a separator")
        << QStringLiteral("\"Alpha bravo charlie delta foxtrot.\"")
        << QList<float>{tirage(0, 11), tirage(1, 11), tirage(0, 11), tirage(2, 11), tirage(3, 11)}
        << QStringList{"Alpha", "bravo", "Alpha", "charlie", "delta"} << QList<int>{0, 2, 2, 4, 8};
    // 0.95 reaches index 11, one past the last token: drawn again.
    QTest::newRow("index past the end drawn again")
        << QStringLiteral("\"Alpha bravo charlie delta foxtrot.\"") << QList<float>{0.95f, tirage(4, 11)}
        << QStringList{"foxtrot"} << QList<int>{4};
}

void TestWvitesse::tirages()
{
    QFETCH(QString, texte);
    QFETCH(QList<float>, tirages);
    QFETCH(QStringList, cibles);
    QFETCH(QList<int>, cumuls);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    fenetreSurHorloge(texte);
    Wvitesse* w = lancer();
    QVERIFY(w);
    // Scripted after the window is open and just before Begin, so the first value in the list
    // serves the first target.
    rt::scripterTirages(tirages);

    QTest::mouseClick(w->Command1, Qt::LeftButton);
    QVERIFY(!rt::visible(w->Command1));
    QVERIFY(rt::visible(w->quest));
    QVERIFY(w->Texte1->isEnabled());
    QVERIFY(w->Minuterie1->enabled());
    QCOMPARE(w->Minuterie1->interval(), 1000);
    for (int i = 0; i < cibles.size(); ++i) {
        // Begin has already drawn the first target. Each later one needs a click, and a wrong
        // click draws too, so character 0 will do whatever the target is.
        if (i > 0)
            cliquer(w, 0);
        // The blanks on both sides are part of what is shown, so the raw text is compared here and
        // not the trimmed cible().
        QCOMPARE(w->quest->text(), QLatin1Char(' ') + cibles[i] + QLatin1Char(' '));
        QCOMPARE(int(w->cumul_mots), cumuls[i]);
    }
}

// With no word long enough, redrawing until one fits would never end. Begin must notice this
// beforehand, give its message and leave the window as it was, so that End still closes it without
// touching the record.
void TestWvitesse::texteSansMotLong()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    fenetreSurHorloge(QStringLiteral("I am in a ox. We go up to it."));
    Wvitesse* w = lancer();
    QVERIFY(w);
    QPointer<Wvitesse> garde(w);

    tavtest::Repondeur rep;
    QString message;
    // The answer has to be set up before the click on Begin: the message opens during that click,
    // and the test only gets control back once it is closed.
    tavtest::attendreMessage(rep, &message);
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(message, QStringLiteral("This text has no word of three letters or more!"));
    // Nothing started.
    QVERIFY(rt::visible(w->Command1));
    QVERIFY(!rt::visible(w->quest));
    QVERIFY(!w->Texte1->isEnabled());
    QVERIFY(!w->Minuterie1->enabled());

    const Releve avant = releve();
    QTest::mouseClick(w->Commande1, Qt::LeftButton);
    QVERIFY(disparue(garde));
    QVERIFY(releve() == avant);
}

// ---- Clicks on the text --------------------------------------------------------

void TestWvitesse::fenetreDeLecture_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("mot");
    QTest::addColumn<int>("position");
    // The twenty characters expected in the selection label. In the rows below, carets 0, 4 and 8
    // read from the caret itself, while 11, 21, 24 and 25 read from ten characters before it.
    QTest::addColumn<QString>("lus");
    QTest::addColumn<bool>("trouve");

    const QString chat = QStringLiteral("My other cat sat on a mat. It ran far from our home to the old barn.");
    const QString le = QStringLiteral("The cat sat on a mat. It ran far from our home to the old barn.");
    const QString grange = QStringLiteral("Then barnyard cats ran off. The dog sat at home in the sun.");
    // The match is a plain search inside the stretch read, not a comparison of whole words: "ther
    // cat" contains "the", so a click on "other" counts as right.
    QTest::newRow("target inside a longer word") << chat << "the" << 4 << "ther cat sat on a ma" << true;
    QTest::newRow("case counts") << le << "the" << 0 << "The cat sat on a mat" << false;
    // The click falls inside "barnyard", which starts at 5, yet reading from 8 gives "nyard" and
    // the answer is wrong. Three characters further on, the stretch starts at 1 and holds the
    // whole word.
    QTest::newRow("caret 8 reads from 8") << grange << "barnyard" << 8 << "nyard cats ran off. " << false;
    QTest::newRow("caret 11 reads from 1") << grange << "barnyard" << 11 << "hen barnyard cats ra" << true;
    QTest::newRow("caret 25 reads 15 to 34") << grange << "dog" << 25 << "ats ran off. The dog" << true;
    // "dog" occupies characters 32 to 34. Reading up to 33 leaves "do", so one caret position
    // decides between right and wrong.
    QTest::newRow("caret 24 reads 14 to 33") << grange << "dog" << 24 << "cats ran off. The do" << false;
    // The line end counts one character, as the box shows it.
    QTest::newRow("after a line end") << QStringLiteral("Cats nap.\r\nDogs run to the barn now.") << "barn" << 21
                                      << "Dogs run to the barn" << true;
}

void TestWvitesse::fenetreDeLecture()
{
    QFETCH(QString, texte);
    QFETCH(QString, mot);
    QFETCH(int, position);
    QFETCH(QString, lus);
    QFETCH(bool, trouve);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    fenetreSurHorloge(texte);
    Wvitesse* w = lancer();
    QVERIFY(w);
    // Two draws of the same word: Begin takes one, and the click under test takes the other for
    // its next target.
    rt::scripterTirages(tiragesPour({mot}) + tiragesPour({mot}));
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    QCOMPARE(cible(w), mot);

    cliquer(w, position);
    QCOMPARE(w->selection->text(), lus);
    QCOMPARE(g.score_exercice, trouve ? 1 : 0);
    // A wrong first click leaves the score label empty; it does not show "0".
    QCOMPARE(w->score->text(), trouve ? QStringLiteral("1") : QString());
    QCOMPARE(w->nb_clics, 1);
    // The press leaves no selection and the caret at the start.
    QVERIFY(!w->Texte1->textCursor().hasSelection());
    QCOMPARE(w->Texte1->textCursor().position(), 0);
}

void TestWvitesse::apresLeDixiemeClic()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = fenetreSurHorloge(kAlphabet);
    // With the tutor off no feedback box is involved, so the test sees only the click rules.
    f->action(QStringLiteral("tuteur"))->setChecked(false);
    Wvitesse* w = lancer();
    QVERIFY(w);
    // Ten draws for ten clicks: Begin takes one and clicks one to nine take the rest. The tenth
    // click draws nothing, so "papa" stays the target although the quest box is hidden.
    rt::scripterTirages(tiragesPour({"golf", "hotel", "india", "juliet", "kilo", "lima", "mike", "november",
                                     "oscar", "papa"}));
    tavtest::Repondeur rep;

    // Nine right, the tenth away from its target.
    jouer(w, {true, true, true, true, true, true, true, true, true, false});
    QCOMPARE(g.score_exercice, 9);
    QCOMPARE(w->nb_clics, 10);
    QVERIFY(!w->Minuterie1->enabled());
    QVERIFY(!rt::visible(w->quest));
    QCOMPARE(cible(w), QStringLiteral("papa"));
    // The time is frozen.
    horloge() += 50;
    // No tick ran during the ten clicks, so the duration was still 0 when the run stopped. A clock
    // still going would show 50 here.
    w->Minuterie1_Timer();
    QCOMPARE(w->duree_secondes, 0LL);

    // Still scored against the last target until ten are right, no new draw.
    cliquerFaux(w);
    QCOMPARE(w->nb_clics, 11);
    QCOMPARE(g.score_exercice, 9);
    cliquerJuste(w);
    QCOMPARE(w->nb_clics, 12);
    QCOMPARE(g.score_exercice, 10);
    QCOMPARE(w->score->text(), QStringLiteral("10"));
    QCOMPARE(cible(w), QStringLiteral("papa"));
    // Ten right: clicks and double clicks do nothing more.
    cliquerJuste(w);
    // Before ten right answers a double click brings up a message, as the next test shows. At ten
    // it has to stay silent, and no box is awaited here.
    QTest::mouseDClick(w->Texte1->viewport(), Qt::LeftButton);
    QCOMPARE(w->nb_clics, 12);
    QCOMPARE(g.score_exercice, 10);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
}

void TestWvitesse::autresBoutonsEtDoubleClic()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    fenetreSurHorloge(kAlphabet);
    Wvitesse* w = lancer();
    QVERIFY(w);
    // Two draws are enough: "kilo" for Begin and "mike" after the single click that counts. The
    // right click takes none.
    rt::scripterTirages(tiragesPour({"kilo", "mike"}));
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    const QString t = w->Texte1->toPlainText();

    // The right button: the locked-text box with its danger picture; the
    // click is not counted and the target stays.
    tavtest::Repondeur rep;
    // These are filled in while the box is open, because its controls may be gone by the time the
    // click returns.
    QString texteVu;
    bool dangerVu = false;
    tavtest::attendreBoite(
        rep, QStringLiteral("aff_msg"),
        [&](QWidget* b) {
            auto* m = static_cast<tav::AffMsg*>(b);
            texteVu = m->Label1->text();
            dangerVu = rt::visible(m->danger);
        },
        QStringLiteral("Command1"));
    cliquer(w, t.indexOf(QStringLiteral("kilo")) + 1, Qt::RightButton);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(texteVu, QStringLiteral("locked text!"));
    QVERIFY(dangerVu);
    QCOMPARE(w->nb_clics, 0);
    QCOMPARE(g.score_exercice, 0);
    QCOMPARE(cible(w), QStringLiteral("kilo"));

    // A double click: its first press counts once, then the box says why,
    // left-aligned and without a picture.
    bool gauche = false;
    bool image = true;
    tavtest::attendreBoite(
        rep, QStringLiteral("aff_msg"),
        [&](QWidget* b) {
            auto* m = static_cast<tav::AffMsg*>(b);
            texteVu = m->Label1->text();
            gauche = m->Label1->alignment().testFlag(Qt::AlignLeft);
            image = rt::visible(m->danger) || rt::visible(m->robot_smile);
        },
        QStringLiteral("Command1"));
    // The point is worked out once and used for the whole sequence, since a counted press sends
    // the caret back to the start and both clicks of a double click must hit the same place.
    QTextCursor c(w->Texte1->document());
    c.setPosition(t.indexOf(QStringLiteral("kilo")) + 1);
    const QPoint point = w->Texte1->cursorRect(c).center() + QPoint(1, 0);
    QTest::mouseClick(w->Texte1->viewport(), Qt::LeftButton, Qt::NoModifier, point);
    // Click, double-click event, release is the order in which a real double click reaches a
    // widget. Only the first press may count, so nb_clics ends at 1 and the target moves on to
    // "mike".
    QTest::mouseDClick(w->Texte1->viewport(), Qt::LeftButton, Qt::NoModifier, point);
    QTest::mouseRelease(w->Texte1->viewport(), Qt::LeftButton, Qt::NoModifier, point);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(texteVu, QStringLiteral("only a single click!"));
    QVERIFY(gauche);
    QVERIFY(!image);
    QCOMPARE(w->nb_clics, 1);
    QCOMPARE(g.score_exercice, 1);
    QCOMPARE(cible(w), QStringLiteral("mike"));
}

void TestWvitesse::texteInactifAvantDebut_data()
{
    QTest::addColumn<int>("bouton");
    QTest::newRow("left button") << int(Qt::LeftButton);
    QTest::newRow("right button") << int(Qt::RightButton);
}

void TestWvitesse::texteInactifAvantDebut()
{
    QFETCH(int, bouton);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    fenetreSurHorloge(kAlphabet);
    Wvitesse* w = lancer();
    QVERIFY(w);
    tavtest::Repondeur rep;
    QTest::mouseClick(w->Texte1->viewport(), Qt::MouseButton(bouton), Qt::NoModifier, QPoint(10, 10));
    // Leaves the event loop time to bring up a box, if the click had wrongly caused one, before
    // the responder is asked for its result.
    QTest::qWait(100);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(w->nb_clics, 0);
    QVERIFY(w->selection->text().isEmpty());
}

void TestWvitesse::touchesAvalees_data()
{
    QTest::addColumn<QString>("controle");
    QTest::addColumn<int>("touche");
    QTest::addColumn<bool>("commence"); // whether the run begins
    // A focused Begin takes Space and Enter, End the same keys; every
    // other key is dropped.
    QTest::newRow("space on Begin") << "Command1" << int(Qt::Key_Space) << true;
    // Enter has its own row because a plain Qt push button answers to Space, and to Enter only
    // when it is a default or auto-default button.
    QTest::newRow("Enter on Begin") << "Command1" << int(Qt::Key_Return) << true;
    QTest::newRow("a letter on Begin") << "Command1" << int(Qt::Key_A) << false;
    QTest::newRow("a letter on End") << "Commande1" << int(Qt::Key_A) << false;
}

void TestWvitesse::touchesAvalees()
{
    QFETCH(QString, controle);
    QFETCH(int, touche);
    QFETCH(bool, commence);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    fenetreSurHorloge(kAlphabet);
    Wvitesse* w = lancer();
    QVERIFY(w);
    QWidget* cibleTouche = w->findChild<QWidget*>(controle);
    QVERIFY(cibleTouche);
    cibleTouche->setFocus();
    QTest::keyClick(cibleTouche, Qt::Key(touche));
    // Carries out any pending deletion now, so a window wrongly closed by the key would already be
    // gone when the next line looks for it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(ouverte(), w);
    QVERIFY(!w->finEnCours());
    QCOMPARE(rt::visible(w->Command1), !commence);
    QCOMPARE(w->Minuterie1->enabled(), commence);
    // The typed letter must not reach the text either, even though the box shares the window with
    // the focused button.
    QCOMPARE(w->Texte1->toPlainText(), kAlphabet);
}

// ---- The end -------------------------------------------------------------------

void TestWvitesse::finEnregistree_data()
{
    QTest::addColumn<Releve>("avant");
    QTest::addColumn<Releve>("apres");
    // Eight clicks, five right, word numbers adding up to 120, 30 seconds,
    // readability 71: mark 5, speed floor(120 / 30) x 1800.
    QTest::newRow("first run") << Releve{0, 0, 0, 0, 0, 0, 0, 0} << Releve{5, 1, 71, 1, 7200, 50, 1, 1};
    // Averaged with the earlier runs, nb_exercices growing after the speed.
    QTest::newRow("after earlier runs") << Releve{7, 1, 50, 1, 9000, 80, 3, 0}
                                        << Releve{6, 2, 60, 2, 8550, 72, 4, 1};
    // (7200 + 54800) / 2 = 31000 words an hour, stored as the 30000 cap.
    QTest::newRow("a mean of 31000 stored as 30000") << Releve{7, 1, 50, 1, 54800, 80, 1, 0}
                                                   << Releve{6, 2, 60, 2, 30000, 65, 2, 1};
}

// Plays the same run over three earlier records and compares the whole record, so a field changed
// by mistake fails as surely as one left out.
void TestWvitesse::finEnregistree()
{
    QFETCH(Releve, avant);
    QFETCH(Releve, apres);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = fenetreSurHorloge(kAlphabet);
    // With the tutor off, End folds the run straight away and the main window's tutor timer must
    // stay off. The tuteur test covers the opposite case.
    f->action(QStringLiteral("tuteur"))->setChecked(false);
    g.lisibilite = 71;
    tavtest::poser(kSlot, avant);

    Wvitesse* w = lancer();
    QVERIFY(w);
    QPointer<Wvitesse> garde(w);
    // Hides the main text first, so that texteMontre at the end proves that End brought it back.
    tavtest::masquerTexte(f);
    jouerLesCibles(w);
    QCOMPARE(g.score_exercice, 5);
    QCOMPARE(int(w->cumul_mots), 120);
    horloge() += 30;
    // The tick is called directly: it reads the hand-moved clock, so thirty seconds pass at once
    // and the real one-second timer plays no part.
    w->Minuterie1_Timer();
    QCOMPARE(w->duree->text(), QStringLiteral("30"));

    tavtest::Repondeur rep;
    QTest::mouseClick(w->Commande1, Qt::LeftButton);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QVERIFY(releve() == apres);
    QVERIFY(!f->Minuterie1->enabled());
    QVERIFY(tavtest::texteMontre(f));
    QVERIFY(disparue(garde));
}

void TestWvitesse::tuteur_data()
{
    QTest::addColumn<bool>("boite");
    QTest::newRow("feedback box") << true;
    QTest::newRow("feedback box missing") << false;
}

void TestWvitesse::tuteur()
{
    QFETCH(bool, boite);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    if (!boite)
        rt::Registre::enregistrer(QStringLiteral("tuteur"), {});
    else if (!rt::Registre::disponible(QStringLiteral("tuteur")))
        // Until the real feedback box is part of the build.
        rt::Registre::enregistrer(QStringLiteral("tuteur"), [] {
            auto* b = new rt::Boite(QStringLiteral("tuteur"));
            auto* ok = new QPushButton(QStringLiteral("OK"), b);
            ok->setObjectName(QStringLiteral("Commande1"));
            QObject::connect(ok, &QPushButton::clicked, b, [b] { rt::Registre::decharger(b); });
            return b;
        });
    tav::Feuille1* f = fenetreSurHorloge(kAlphabet);
    f->action(QStringLiteral("tuteur"))->setChecked(true);
    Wvitesse* w = lancer();
    QVERIFY(w);
    QPointer<Wvitesse> garde(w);
    jouerLesCibles(w);
    horloge() += 30;
    w->Minuterie1_Timer();

    tavtest::Repondeur rep;
    // Shown before anything is folded, with the text hidden under it and
    // the tutor timer still off.
    bool rienPlie = false;
    // Starts at true, the opposite of what is expected, so the check fails if the box never opened
    // and the probe never ran. rienPlie starts at false for the same reason.
    bool timerAvant = true;
    QColor encre;
    if (boite)
        tavtest::attendreBoite(rep, QStringLiteral("tuteur"), [&](QWidget*) {
            rienPlie = g.fiche_eleve.nb_faits[8] == 0 && g.nb_exercices == 0;
            timerAvant = f->Minuterie1->enabled();
            encre = w->Texte1->palette().color(QPalette::Text);
        });
    QTest::mouseClick(w->Commande1, Qt::LeftButton);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    // The figures of this exercise are kept apart from the record: the same run gives 10000 here
    // and 7200 in fiche_eleve.vitesse.
    QCOMPARE(g.vitesse_exercice, 10000);
    QCOMPARE(g.comprehension_exercice, 50);
    if (boite) {
        QVERIFY(rienPlie);
        QVERIFY(!timerAvant);
        QCOMPARE(encre, rt::QBColor(15));
    }
    QVERIFY(f->Minuterie1->enabled());
    QCOMPARE(g.fiche_eleve.notes[8], qint16(5));
    QCOMPARE(g.fiche_eleve.vitesse, 7200);
    QCOMPARE(g.nb_exercices, 1);
    QVERIFY(disparue(garde));
}

void TestWvitesse::finSansEnregistrement_data()
{
    QTest::addColumn<QList<bool>>("clics");
    QTest::addColumn<bool>("tic");
    // Seven right answers and thirty seconds still leave no trace, so it is the number of clicks
    // that decides and not the score.
    QTest::newRow("seven clicks") << QList<bool>{true, true, true, true, true, true, true} << true;
    // Without a tick the duration is still 0 seconds, which gives no speed to compute, so the run
    // is dropped although it has its eight clicks.
    QTest::newRow("eight clicks, End before the first tick") << kCinqSurHuit << false;
    // The clock handler is called on a run that never began; it must neither start anything nor
    // make End record a result.
    QTest::newRow("End before Begin") << QList<bool>{} << true;
}

void TestWvitesse::finSansEnregistrement()
{
    QFETCH(QList<bool>, clics);
    QFETCH(bool, tic);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = fenetreSurHorloge(kAlphabet);
    // The tutor is on deliberately: a run that is not recorded must bring no feedback box and must
    // leave the tutor timer off.
    f->action(QStringLiteral("tuteur"))->setChecked(true);
    // Values other than zero, so a fold done by mistake would show up as a changed average or
    // count.
    g.fiche_eleve.vitesse = 9000;
    g.nb_exercices = 3;
    Wvitesse* w = lancer();
    QVERIFY(w);
    QPointer<Wvitesse> garde(w);
    tavtest::masquerTexte(f);
    if (!clics.isEmpty())
        jouerLesCibles(w, clics);
    if (tic) {
        horloge() += 30;
        w->Minuterie1_Timer();
    }
    const Releve avant = releve();

    tavtest::Repondeur rep;
    QTest::mouseClick(w->Commande1, Qt::LeftButton);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QVERIFY(releve() == avant);
    QCOMPARE(g.resultats_a_sauver, 0);
    QVERIFY(!f->Minuterie1->enabled());
    QVERIFY(tavtest::texteMontre(f));
    QVERIFY(disparue(garde));
}

void TestWvitesse::finEnDouble_data()
{
    QTest::addColumn<bool>("enTutorat");
    QTest::newRow("End again after the end") << false;
    QTest::newRow("End and the clock again under the feedback box") << true;
}

void TestWvitesse::finEnDouble()
{
    QFETCH(bool, enTutorat);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    if (enTutorat && !rt::Registre::disponible(QStringLiteral("tuteur")))
        QSKIP("no feedback box in this build");
    tav::Feuille1* f = fenetreSurHorloge(kAlphabet);
    f->action(QStringLiteral("tuteur"))->setChecked(enTutorat);
    // Red serves as a witness. Closing on the time limit turns the main text black, as
    // limiteDeTemps shows, so red at the end proves that path was not taken.
    rt::setEncre(f->Texte1, Qt::red);
    Wvitesse* w = lancer();
    QVERIFY(w);
    jouerLesCibles(w);
    horloge() += 30;
    w->Minuterie1_Timer();

    tavtest::Repondeur rep;
    if (enTutorat)
        tavtest::attendreBoite(rep, QStringLiteral("tuteur"), [w](QWidget*) {
            // A queued click and a late tick, 700 seconds on.
            w->Commande1_Click();
            // 30 + 700 seconds is well past the 600-second limit, so this tick would close the
            // window if End were not already under way.
            horloge() += 700;
            w->Minuterie1_Timer();
        });
    // The handler is called directly, as a queued click would do, so it is the handler itself that
    // must ignore the second call and not a hidden or disabled button.
    w->Commande1_Click();
    if (!enTutorat)
        w->Commande1_Click();
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    // Counting once is the point: a second fold would give 2 in these entries and in nb_exercices,
    // and would average the run with itself.
    QCOMPARE(g.fiche_eleve.nb_faits[8], qint16(1));
    QCOMPARE(g.fiche_eleve.nb_faits[15], qint16(1));
    QCOMPARE(g.nb_exercices, 1);
    QCOMPARE(f->Texte1->palette().color(QPalette::Text), QColor(Qt::red));
}

// ---- The time limit -------------------------------------------------------------

void TestWvitesse::limiteDeTemps_data()
{
    QTest::addColumn<int>("secondes");
    QTest::addColumn<bool>("fermee");
    // The limit is strict: at 600 seconds the window is still open and shows the time, and one
    // second more closes it.
    QTest::newRow("600 seconds") << 600 << false;
    QTest::newRow("601 seconds") << 601 << true;
}

void TestWvitesse::limiteDeTemps()
{
    QFETCH(int, secondes);
    QFETCH(bool, fermee);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = fenetreSurHorloge(kAlphabet);
    rt::setEncre(f->Texte1, Qt::red);
    Wvitesse* w = lancer();
    QVERIFY(w);
    QPointer<Wvitesse> garde(w);
    tavtest::masquerTexte(f);
    jouerLesCibles(w);
    const Releve avant = releve();

    horloge() += secondes;
    w->Minuterie1_Timer();
    QCOMPARE(disparue(garde), fermee);
    // The run has its eight clicks and would be recorded by End, but closing on the time limit
    // throws it away.
    QVERIFY(releve() == avant);
    if (fermee) {
        QCOMPARE(f->Texte1->palette().color(QPalette::Text), QColor(Qt::black));
        QVERIFY(tavtest::texteMontre(f));
    } else {
        QCOMPARE(w->duree->text(), QString::number(secondes));
        QCOMPARE(f->Texte1->palette().color(QPalette::Text), QColor(Qt::red));
    }
}

void TestWvitesse::limiteSousUneBoite_data()
{
    QTest::addColumn<bool>("aide");
    QTest::newRow("locked-text message") << false;
    QTest::newRow("Help box") << true;
}

// A tick past the limit arrives while another box is open above the window. Closing then would
// destroy the window under the box's own call, so the tick must leave it open and a later one does
// the closing.
void TestWvitesse::limiteSousUneBoite()
{
    QFETCH(bool, aide);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    if (aide && !rt::Registre::disponible(QStringLiteral("vit_aide")))
        QSKIP("no instruction box in this build");
    tav::Feuille1* f = fenetreSurHorloge(kAlphabet);
    rt::setEncre(f->Texte1, Qt::red);
    Wvitesse* w = lancer();
    QVERIFY(w);
    QPointer<Wvitesse> garde(w);
    jouerLesCibles(w, {true});

    // Runs while the box is open. 601 seconds is the first value over the limit, so only the open
    // box can be holding the window back.
    const auto tic = [w] {
        horloge() += 601;
        w->Minuterie1_Timer();
    };
    const QString ecarts =
        aide ? tavtest::ticSousLaConsigne(w, kExercice, tic)
             : tavtest::ticSousUneBoite(
                   w, QStringLiteral("aff_msg"), [w] { cliquer(w, 1, Qt::RightButton); }, tic,
                   QStringLiteral("Command1"));
    QVERIFY2(ecarts.isEmpty(), qPrintable(ecarts));
    // Still red, so the limit's closing steps have not run even in part while the box was open.
    QCOMPARE(f->Texte1->palette().color(QPalette::Text), QColor(Qt::red));

    // The first tick after the box is gone closes.
    w->Minuterie1_Timer();
    QVERIFY(disparue(garde));
    QCOMPARE(f->Texte1->palette().color(QPalette::Text), QColor(Qt::black));
    QCOMPARE(g.fiche_eleve.nb_faits[8], qint16(0));
}

// The class is declared in a .cpp file and carries Q_OBJECT, so the generated .moc has to be
// included after it; without that line the test slots would not link.
QTEST_MAIN(TestWvitesse)
#include "test_wvitesse.moc"
