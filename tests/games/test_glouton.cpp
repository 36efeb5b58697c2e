// Text with errors on a real main window holding an analysed current text:
// the altered words chosen and altered from scripted draws, the text drawn
// with the labels over it, real clicks on the labels and on the text, the
// typed corrections answered in the input box, the clock moved by hand, and
// the end folding the game into the pupil's record.
#include "app/boites.h"
#include "app/etat.h"
#include "app/feuille1.h"
#include "app/lanceur.h"
#include "games/glouton.h"
#include "games/texte_altere.h"
#include "exercises_text/outils_phrases.h"
#include "runtime/boite_texte.h"
#include "runtime/couleurs.h"
#include "runtime/formes.h"
#include "runtime/hasard.h"
#include "runtime/pointeur.h"
#include "tests/support/boites.h"
#include "tests/support/environnement.h"
#include "tests/support/exercices.h"
#include "tests/support/texte.h"

#include <QPointer>
#include <QTest>
#include <cmath>

using tav::g;
using tav::Glouton;

namespace {

// A label's word turns green when its error is found and red when the typed correction was wrong.
// Yellow is the background of the counter boxes in the strip.
const QColor kVert(0, 128, 0);
const QColor kRouge(255, 0, 0);
const QColor kJaune(255, 255, 0);

// A draw that is never made by the code under test: what is left of a
// script after it shows how many draws were taken.
constexpr float kTemoin = 0.123f;

// Each word has a vowel and none reads the same backwards, so both ways of altering a word can
// change it. There are fewer words than most texts here need, so texteDe starts again at "apple"
// after "silver".
const QStringList kMots = {"apple", "river", "garden", "pencil", "window", "orange",
                           "basket", "rabbit", "candle", "forest", "meadow", "silver"};

// A text of `jetons` tokens: words apart by single blanks, ending with a
// full stop (an even count), or with a word (an odd count).
QString texteDe(int jetons)
{
    // Words stand at the even token positions and blanks at the odd ones, so token 2k is word k.
    // The choice tests count on this when they name the position of a picked word.
    QString t;
    // 59 tokens give 30 words and 29 blanks. 60 tokens give the same 30 words and 29 blanks, and
    // the full stop added below is the sixtieth token.
    const int mots = (jetons + 1) / 2;
    for (int i = 0; i < mots; ++i) {
        QString m = kMots.at(i % kMots.size());
        if (i == 0)
            m[0] = m.at(0).toUpper();
        t += m;
        if (i < mots - 1)
            t += QLatin1Char(' ');
    }
    if (jetons % 2 == 0)
        t += QLatin1Char('.');
    return t;
}

// The test's own clock (tavtest::horloge), moved by hand.
double& g_horloge = tavtest::horloge();

// Looks the game up without opening it, so the result is null before the game loads and after it
// is deleted. Tests use it both to get the window and to prove that there is none.
Glouton* ouverte() { return qobject_cast<Glouton*>(rt::Registre::existante(QStringLiteral("glouton"))); }

// The main window with `texte` as its current text, on a clock of the
// test's own, and the draws of the next game: `premier` for the first word,
// then `suite` for every draw of the alterations.
tav::Feuille1* preparer(const QString& texte, float premier = 0.0f, float suite = 0.5f)
{
    tav::Feuille1* f = tavtest::fenetreAvecTexte(texte);
    // The clock is set before the game opens because the game takes its starting time from it. It
    // stands at 1000, the value expected in heure_debut and the base that tic adds to.
    tavtest::demarrerHorloge();
    QList<float> tirages{premier};
    // Anagrams take one draw a character: ten words of 14 letters, the longest used here, need
    // 140. The drawing test alters the words a second time from what is left, so 280 in all, still
    // within the 400.
    for (int i = 0; i < 400; ++i)
        tirages << suite;
    // The script is set last, so that its first draw goes to the choice of the first word and the
    // following ones to the alterations.
    rt::scripterTirages(tirages);
    return f;
}

Glouton* exposee(Glouton* w)
{
    // A null window is passed on as it is and a missed exposure only warns. The caller's own
    // QVERIFY decides whether the test can go on.
    if (w && !QTest::qWaitForWindowExposed(w))
        qWarning("game window not exposed");
    return w;
}

// Loads the game the way its openers do.
Glouton* ouvrir(const QString& texte, float premier = 0.0f, float suite = 0.5f)
{
    preparer(texte, premier, suite);
    tav::charger_forme(QStringLiteral("glouton"));
    return exposee(ouverte());
}

// The clock `s` seconds after play started, and one tick.
void tic(Glouton* w, double s)
{
    // The time is absolute, not added to the tick before: tic(w, 12) and then tic(w, 40) mean 40
    // seconds of play, not 52. The handler is called directly, so it runs even when the timer is
    // disabled, which lets a test check what a late tick does.
    g_horloge = 1000 + s;
    w->Minuterie2_Timer();
}

void cliquerEtiquette(Glouton* w, int i) { QTest::mouseClick(w->Etiquette1[i], Qt::LeftButton); }

// A click on the text's surface away from every label.
void cliquerTexte(Glouton* w)
{
    // The bottom right corner is the place least likely to lie under a label. The check below
    // makes sure of it, as a click on a label would count as an answer and not as a miss.
    const QPoint p(w->fond->width() - 4, w->fond->height() - 4);
    // A QVERIFY that fails in a helper returns from the helper alone: the click is not made and
    // the test is marked as failed, but the caller carries on.
    QVERIFY(w->fond->childAt(p) == nullptr);
    QTest::mouseClick(w->fond, Qt::LeftButton, Qt::NoModifier, p);
}

bool disparue(const QPointer<Glouton>& w)
{
    // Qt deletes a window closed through deleteLater only when its deferred delete event is
    // delivered. Delivering it here makes the result certain at once, without waiting for the
    // event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Both ends are checked: the object is gone and the registry no longer finds a game under this
    // name.
    return w.isNull() && !ouverte();
}

// The record as End may change it (slot 14).
using tavtest::Releve;
Releve releve() { return tavtest::releve(14); }

void cocherTuteur(bool coche)
{
    // The main window must already exist, so this is called after ouvrir.
    QAction* a = rt::existante<tav::Feuille1>()->action(QStringLiteral("tuteur"));
    QVERIFY(a);
    a->setChecked(coche);
}

} // namespace

// Each test makes its own Environnement and prepares the state before it opens a window, because
// the clock, the scripted draws and g are shared by the whole program. A slot named with _data
// supplies the rows for the slot of the same name, which runs once for each row and fetches the
// columns by name.
class TestGlouton : public QObject {
    Q_OBJECT
private slots:
    void alterations_data();
    void alterations();
    void ouverture_data();
    void ouverture();
    void uneSeuleFenetre();
    void choix_data();
    void choix();
    void taillePolice_data();
    void taillePolice();
    void dessin_data();
    void dessin();
    void clics();
    void toutTrouve();
    void corrections_data();
    void corrections();
    void touchesAvalees();
    void horloge();
    void aideSansArreterLHorloge();
    void limiteDeTemps_data();
    void limiteDeTemps();
    void limiteSousLaCorrection();
    void fin_data();
    void fin();
    void finAvecHistorique();
    void tuteur_data();
    void tuteur();
    void finEnDouble_data();
    void finEnDouble();
    void texteCourt_data();
    void texteCourt();
};

// ---- The two alterations ---------------------------------------------------------

void TestGlouton::alterations_data()
{
    QTest::addColumn<bool>("anagramme");
    QTest::addColumn<QString>("mot");
    QTest::addColumn<QList<float>>("tirages");
    QTest::addColumn<QString>("attendu");

    // This is the largest float below 1. It picks the last choice of a draw, as 0.0f picks the
    // first, so the rows reach both ends of the range.
    const float haut = 0.99999994f;
    // Anagrams: one draw a character; the last character stays last.
    QTest::newRow("the, shuffled back, reversed") << true << "the" << QList<float>{0.2f, 0.9f, 0.9f} << "eht";
    QTest::newRow("the, h first") << true << "the" << QList<float>{0.7f, 0.0f, 0.0f} << "hte";
    QTest::newRow("two letters: backwards") << true << "is" << QList<float>{haut, haut} << "si";
    // "did" reads the same backwards, so turning it round when the shuffle gives it back cannot
    // alter it. The word then comes out unchanged.
    QTest::newRow("did, given back twice") << true << "did" << QList<float>{0.2f, 0.5f, 0.5f} << "did";
    QTest::newRow("did, i first") << true << "did" << QList<float>{0.7f, 0.5f, 0.5f} << "idd";
    QTest::newRow("Ils reversed") << true << "Ils" << QList<float>{0.2f, 0.5f, 0.5f} << "slI";
    // The first draw differs from the row above but the result is the same: a shuffle that lands
    // on "lIs" is not kept, and the word comes out reversed.
    QTest::newRow("Ils shuffled to lIs") << true << "Ils" << QList<float>{0.7f, 0.5f, 0.5f} << "slI";
    QTest::newRow("one letter") << true << "a" << QList<float>{0.5f} << "u";
    QTest::newRow("u stays u") << true << "u" << QList<float>{0.5f} << "u";
    QTest::newRow("highest draws") << true << "garden" << QList<float>(6, haut) << "edragn";
    QTest::newRow("lowest draws: reversed") << true << "garden" << QList<float>(6, 0.0f) << "nedrag";
    // Wrong letters: one draw when there is a vowel to replace, none else.
    QTest::newRow("le") << false << "le" << QList<float>{} << "la";
    QTest::newRow("Le") << false << "Le" << QList<float>{} << "la";
    QTest::newRow("la") << false << "la" << QList<float>{} << "le";
    QTest::newRow("La") << false << "La" << QList<float>{} << "le";
    QTest::newRow("LE: a small vowel") << false << "LE" << QList<float>{0.5f} << "Li";
    QTest::newRow("my: no vowel") << false << "my" << QList<float>{} << "li";
    // A word with no vowel to replace becomes the start of "lislnldldl" cut to its own length:
    // "my" gives "li" and "rhythms", of seven letters, gives "lislnld".
    QTest::newRow("rhythms: no vowel") << false << "rhythms" << QList<float>{} << "lislnld";
    // The replacement has ten characters and no more, so this word of 13 letters comes out shorter
    // than it was.
    QTest::newRow("longer than ten") << false << "rhythmsrhythm" << QList<float>{} << "lislnldldl";
    // The draw picks one of a, e, i, o, u in fifths: 0.1 x 5 = 0.5 gives a, 0.3 x 5 = 1.5 gives e.
    // Here it gives the vowel the word already has, so "cat" is replaced by the three letters
    // "lis" rather than left right.
    QTest::newRow("cat, a drawn again") << false << "cat" << QList<float>{0.1f} << "lis";
    QTest::newRow("cat, e") << false << "cat" << QList<float>{0.3f} << "cet";
    QTest::newRow("cat, i") << false << "cat" << QList<float>{0.5f} << "cit";
    QTest::newRow("cat, o") << false << "cat" << QList<float>{0.7f} << "cot";
    QTest::newRow("cat, u") << false << "cat" << QList<float>{haut} << "cut";
    // An accented letter counts as a vowel but equals none of the five that can be drawn, so even
    // the draw for a changes the word.
    QTest::newRow("accented first vowel always changes") << false << "été" << QList<float>{0.1f} << "até";
    // The new vowel is a small letter even where it replaces a capital: 0.3 gives e, so "Ouch"
    // becomes "euch".
    QTest::newRow("capital first vowel") << false << "Ouch" << QList<float>{0.3f} << "euch";
}

void TestGlouton::alterations()
{
    QFETCH(bool, anagramme);
    QFETCH(QString, mot);
    QFETCH(QList<float>, tirages);
    QFETCH(QString, attendu);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    rt::scripterTirages(tirages + QList<float>{kTemoin});
    QCOMPARE(anagramme ? tav::faire_anagramme(mot) : tav::alterer_lettres(mot), attendu);
    // The marker must be the very next draw. If the alteration took one draw too few, an unused
    // one would come out here, and if it took one too many, the marker would already be gone.
    QCOMPARE(rt::Rnd(), kTemoin);
}

// ---- Opening ---------------------------------------------------------------------

void TestGlouton::ouverture_data()
{
    QTest::addColumn<bool>("parLeMenu");
    QTest::addColumn<int>("anagrammes");
    QTest::addColumn<QString>("genre");
    QTest::newRow("launcher number 16, anagrams") << false << 1 << "anagrammes";
    QTest::newRow("menu Text with errors, wrong letters") << true << 0 << "1 or 2 wrong letters";
}

void TestGlouton::ouverture()
{
    QFETCH(bool, parLeMenu);
    QFETCH(int, anagrammes);
    QFETCH(QString, genre);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = preparer(texteDe(80));
    QVERIFY(g.nb_phrases > 0);
    g.erreurs_anagrammes = anagrammes;
    // A score left by an earlier exercise, which opening the game must bring back to 0.
    g.score_exercice = 7;

    tavtest::Repondeur rep;
    // It starts as true so that the check after the menu fails unless the box really came and
    // found no game loaded behind it.
    bool chargeeSousLaBoite = true;
    if (parLeMenu)
        rep.attendre(QStringLiteral("erreur_aide"), [&chargeeSousLaBoite](QWidget* b) {
            chargeeSousLaBoite = ouverte() != nullptr;
            tavtest::cliquerSur(b, QStringLiteral("Commande1"));
        });
    if (parLeMenu)
        f->action(QStringLiteral("ch_erreurs"))->trigger();
    else
        tav::lancer_exercice(16);
    // On the way through the menu this proves that the instruction box came and was answered.
    // Through the launcher nothing was announced.
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    if (parLeMenu)
        QVERIFY(!chargeeSousLaBoite);

    Glouton* w = exposee(ouverte());
    QVERIFY(w);
    QVERIFY(w->isVisible());
    QVERIFY(!w->isModal());
    QVERIFY(w->windowState() & Qt::WindowMaximized);
    // The main window is left as it was.
    QVERIFY(tavtest::texteMontre(f));

    QCOMPARE(w->aide->text(), QStringLiteral("Help"));
    QCOMPARE(w->Commande1->text(), QStringLiteral("End"));
    QCOMPARE(w->Etiquette5->text(), QStringLiteral("number of tries:"));
    QCOMPARE(w->Etiquette3->text(), QStringLiteral("errors found:"));
    QCOMPARE(w->Etiquette4->text(), QStringLiteral("s"));
    QCOMPARE(w->Label1->text(), genre);
    QCOMPARE(w->Etiquette8->text(), QStringLiteral("/10"));
    for (QLabel* c : {w->duree, w->aff_nessais, w->err_trouvee})
        QCOMPARE(c->text(), QStringLiteral("0"));
    QCOMPARE(rt::fond(w->Commande1), QColor(217, 239, 34));
    for (QLabel* c : {w->duree, w->aff_nessais, w->Label2})
        QCOMPARE(rt::fond(c), kJaune);
    for (QLabel* c : {w->duree, w->aff_nessais, w->err_trouvee, w->Etiquette8}) {
        QCOMPARE(c->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        QVERIFY(c->font().bold());
    }
    for (QLabel* c : {w->Etiquette3, w->Etiquette4, w->Etiquette5})
        QCOMPARE(c->palette().color(QPalette::WindowText), QColor(192, 64, 0));
    // The count lies above its yellow box.
    QVERIFY(w->Picture1->children().indexOf(w->Label2) < w->Picture1->children().indexOf(w->err_trouvee));
    QVERIFY(!rt::visible(w->Dessin1));
    QVERIFY(w->Minuterie2->enabled());
    QCOMPARE(w->Minuterie2->interval(), 500);
    QCOMPARE(w->heure_debut, 1000);
    QCOMPARE(w->nb_essais, 0);
    QCOMPARE(w->partie_finie, 0);
    QCOMPARE(g.score_exercice, 0);
    QCOMPARE(rt::pointeurEcran(), rt::Pointeur::Defaut);

    // Ten labels over the text, white, each hiding its word.
    QCOMPARE(w->derniere_etiquette, 9);
    QCOMPARE(w->nombreErreurs(), 10);
    // A label shows the altered word while Tag keeps the word of the text at the same index. That
    // pair is what a click later works from: a Tag that is not empty means an error still to be
    // found.
    for (int i = 0; i < 10; ++i) {
        QLabel* e = w->Etiquette1[i];
        QCOMPARE(e->parentWidget(), w->fond);
        QVERIFY(rt::visible(e));
        QCOMPARE(rt::fond(e), QColor(255, 255, 255));
        QVERIFY(!e->font().bold());
        QVERIFY(!w->Tag[i].isEmpty());
        QVERIFY2(e->text() != w->Tag[i], qPrintable(e->text()));
    }
    for (const char* nom : {"fond", "Picture1", "duree", "Etiquette4", "Etiquette5", "aff_nessais", "Etiquette3",
                            "Label2", "err_trouvee", "Etiquette8", "Dessin1", "Commande1", "Label1", "Minuterie2",
                            "aide", "Etiquette1(0)", "Etiquette1(9)"})
        QVERIFY2(w->findChild<QObject*>(QString::fromUtf8(nom)), nom);
}

void TestGlouton::uneSeuleFenetre()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    Glouton* w = ouvrir(texteDe(80));
    QVERIFY(w);
    // This copy is taken before the click, because finding a word empties its Tag. Only the
    // entries from 1 on can therefore be compared at the end.
    const QStringList tags = w->Tag;
    cliquerEtiquette(w, 0);
    // Opened again while it runs: the same game goes on.
    tav::lancer_exercice(16);
    // Had the launcher started a new game, the window might be another one, the count would be
    // back to 0 and the words might be chosen afresh.
    QCOMPARE(ouverte(), w);
    QCOMPARE(w->err_trouvee->text(), QStringLiteral("1"));
    QCOMPARE(w->Tag.mid(1), tags.mid(1));
}

// ---- Choosing the words ----------------------------------------------------------

void TestGlouton::choix_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<float>("tirage");
    QTest::addColumn<QString>("debut");
    QTest::addColumn<int>("premier");
    QTest::addColumn<int>("pas");
    QTest::addColumn<int>("derniere");
    QTest::addColumn<QString>("sur");

    // The steps in these rows fit a tenth of the tokens less one, rounded down to an even number:
    // 58 / 10 gives 5 and so 4, 199 / 10 gives 19 and so 18. An even step matters because words
    // and separators alternate: from a word it lands on a word again.
    QTest::newRow("59 tokens: 5 errors") << texteDe(59) << 0.0f << "mot" << 0 << 4 << 4 << "/5";
    QTest::newRow("60 tokens: 10 errors") << texteDe(60) << 0.0f << "mot" << 0 << 4 << 9 << "/10";
    // The first word is drawn among the first five. The highest draw takes the fifth, at token 8,
    // and 0.5 x 5 = 2.5 takes the third, at token 4.
    QTest::newRow("highest draw: fifth word") << texteDe(60) << 0.99999994f << "mot" << 8 << 4 << 9 << "/10";
    QTest::newRow("middle draw: third word") << texteDe(200) << 0.5f << "mot" << 4 << 18 << 9 << "/10";
    // The bracket is token 0, which moves the words to the odd positions: the third word is at 5
    // instead of 4. With 101 tokens the step is 100 / 10 = 10.
    QTest::newRow("text starting with a separator") << QStringLiteral("(") + texteDe(100) << 0.5f << "sep" << 5
                                                    << 10 << 9 << "/10";
}

void TestGlouton::choix()
{
    QFETCH(QString, texte);
    QFETCH(float, tirage);
    QFETCH(QString, debut);
    QFETCH(int, premier);
    QFETCH(int, pas);
    QFETCH(int, derniere);
    QFETCH(QString, sur);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    Glouton* w = ouvrir(texte, tirage);
    QVERIFY(w);
    QCOMPARE(g.debut_texte, debut);
    QCOMPARE(g.premier_trou, premier);
    QCOMPARE(g.pas_trous, pas);
    QCOMPARE(w->derniere_etiquette, derniere);
    QCOMPARE(w->Etiquette8->text(), sur);
    QCOMPARE(w->nombreErreurs(), derniere + 1);
    // The index is left one step beyond the last pick: with 60 tokens and a first word at 0, 0 +
    // 10 x 4 = 40, while the last altered word is token 36.
    QCOMPARE(g.indice_mot, premier + (derniere + 1) * pas);
    // All ten labels exist in every game. Those beyond the last one in use must be hidden and hold
    // no word, or they would count as errors to be found.
    for (int i = 0; i < 10; ++i) {
        QCOMPARE(rt::visible(w->Etiquette1[i]), i <= derniere);
        QCOMPARE(w->Tag[i], i <= derniere ? tav::jeton_texte(premier + i * pas) : QString());
    }
}

void TestGlouton::taillePolice_data()
{
    tavtest::lignesTaillePolice(1.25);
}

void TestGlouton::taillePolice()
{
    QFETCH(int, longueur);
    QFETCH(double, facteur);
    QFETCH(double, points);
    tavtest::Environnement env;
    tavtest::preparerEtat(env, facteur);
    // One character is kept back for the full stop, so that the text has exactly the length the
    // font size is chosen from.
    QString texte = texteDe(1000).left(longueur - 1);
    // A cut just after a blank would leave that blank before the full stop. For a length of 13 the
    // cut gives "Apple river " with its blank, which becomes "Apple river", then "Apple riverx"
    // and finally "Apple riverx.".
    while (texte.endsWith(QLatin1Char(' ')))
        texte.chop(1);
    texte = texte.leftJustified(longueur - 1, QLatin1Char('x')) + QLatin1Char('.');
    Glouton* w = ouvrir(texte);
    QVERIFY(w);
    // The main window must hold the text at this exact length, otherwise the row would be testing
    // another size than the one it names.
    QCOMPARE(rt::existante<tav::Feuille1>()->Texte1->texte().size(), longueur);
    QCOMPARE(w->fond->police().pointSizeF(), points);
    QCOMPARE(w->fond->police().family(), QStringLiteral("Times New Roman"));
    for (QLabel* e : w->Etiquette1)
        QCOMPARE(e->font().pointSizeF(), points);
    // The size is checked on the labels and on each piece drawn, since a label covers its word
    // properly only if both use the same font.
    for (const rt::Trace& t : w->fond->traces())
        QCOMPARE(t.police.pointSizeF(), points);
    // The strip is scaled too.
    QCOMPARE(w->duree->font().pointSizeF(), 9 * facteur);
    QCOMPARE(w->Commande1->font().pointSizeF(), 9.75 * facteur);
}

// ---- Drawing ---------------------------------------------------------------------

void TestGlouton::dessin_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<bool>("anagrammes");
    // Long words wrap, so that picked words also go to a new line; a line
    // feed of the text starts its line at x 6.
    QString longs;
    const QStringList mots = {"extraordinary", "understanding", "communication", "responsibility", "international",
                              "entertainment", "environmental", "consideration"};
    // The eighteenth word ends a sentence with a line feed instead of a blank, so the text has one
    // line break of its own besides those made by the wrapping.
    for (int i = 0; i < 36; ++i)
        longs += mots.at(i % mots.size()) + (i == 17 ? QStringLiteral(".\r\n") : QStringLiteral(" "));
    longs.chop(1);
    longs += QLatin1Char('.');
    QTest::newRow("long words and a line feed, anagrams") << longs << true;
    QTest::newRow("long words and a line feed, wrong letters") << longs << false;
    QTest::newRow("short words") << texteDe(120) << true;
}

void TestGlouton::dessin()
{
    QFETCH(QString, texte);
    QFETCH(bool, anagrammes);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    g.erreurs_anagrammes = anagrammes ? 1 : 0;
    // The draws after the first are all 0.3, so altering a word again later in the test gives the
    // same result as the game got.
    Glouton* w = ouvrir(texte, 0.0f, 0.3f);
    QVERIFY(w);
    rt::Canevas* c = w->fond;
    QCOMPARE(c->unite(), rt::Unite::Points);
    QCOMPARE(g.premier_trou, 0);
    const double ligne = c->TextHeight(QStringLiteral("X"));
    const double limite = 480;
    // Positions are sums of measured widths in points, so they are compared within a tiny
    // tolerance rather than for equality.
    auto proche = [](double a, double b) { return std::abs(a - b) < 1e-6; };

    // The first word is picked: its label at (7, -0.3), the text going on
    // past the width of the word of the text.
    const QString premier = tav::jeton_texte(0);
    QCOMPARE(w->places[0], QPointF(7, -0.3));
    QCOMPARE(w->Etiquette1[0]->pos(), QPoint(c->enPixels(7), c->enPixels(-0.3)));
    QVERIFY(!c->traces().isEmpty());
    // The label stands one point right of the starting x of 6, hence 7. The next token follows the
    // width of the right word, so the layout does not depend on how the word was altered.
    QVERIFY(proche(c->traces().first().x, 7 + c->TextWidth(premier)));
    QVERIFY(proche(c->traces().first().y, 0));

    // Every token after that, as the layout rules place it.
    QMap<int, int> etiquettes; // token -> label
    for (int i = 0; i < w->nombreErreurs(); ++i)
        etiquettes.insert(g.premier_trou + i * g.pas_trous, i);
    // The traces are the pieces drawn on the surface, in drawing order. The loop below replays the
    // layout and takes one trace for each piece it expects.
    const QList<rt::Trace>& traces = c->traces();
    qsizetype n = 0;
    double x = 6, y = 0;
    int renvoisDeMots = 0, renvois = 0, sautsDuTexte = 0;
    // A token of one or two characters, such as a blank or a full stop, is never sent to a new
    // line, even past the limit. A longer one is: at x 450 a width of 40 would reach 490, over
    // 480, so it goes two lines down and to x 0.
    auto renvoyer = [&](const QString& t) {
        if (t.size() > 2 && x + c->TextWidth(t) > limite) {
            y += 2 * ligne;
            x = 0;
            return true;
        }
        return false;
    };
    // A picked word and the token after it are handled in the same pass, the inner ++k moving on
    // to the second. Two picked words are never neighbours, as the step between them is even.
    for (int k = 0; k < g.nb_elements; ++k) {
        if (etiquettes.contains(k)) {
            const int e = etiquettes.value(k);
            const QString mot = tav::jeton_texte(k);
            if (renvoyer(mot))
                ++renvoisDeMots;
            QCOMPARE(w->Tag[e], mot);
            QVERIFY2(proche(w->places[e].x(), x + 1) && proche(w->places[e].y(), y - 0.3), qPrintable(mot));
            QCOMPARE(w->Etiquette1[e]->pos(), QPoint(c->enPixels(x + 1), c->enPixels(y - 0.3)));
            // Every draw of the alterations is the same: what is left of the
            // script alters the word the same way again.
            QCOMPARE(w->Etiquette1[e]->text(), anagrammes ? tav::faire_anagramme(mot) : tav::alterer_lettres(mot));
            // Starting from x 6 this gives 7 plus the width of the word, the position checked
            // above for the first trace.
            x += 1 + c->TextWidth(mot);
            ++k;
        }
        const QString t = tav::jeton_texte(k);
        if (renvoyer(t))
            ++renvois;
        // A token may hold line feeds along with other characters. Each piece after the first
        // starts at x 0, one line lower, whereas wrapping goes two lines down.
        const QStringList morceaux = t.split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < morceaux.size(); ++i) {
            if (i > 0) {
                x = 0;
                y += ligne;
                ++sautsDuTexte;
            }
            // An empty piece still moves the position but leaves no trace, so none may be taken
            // for it.
            if (morceaux.at(i).isEmpty())
                continue;
            QVERIFY2(n < traces.size(), "a token was not drawn");
            const rt::Trace& r = traces.at(n++);
            QCOMPARE(r.texte, morceaux.at(i));
            QCOMPARE(r.couleur, rt::QBColor(0));
            QVERIFY2(proche(r.x, x) && proche(r.y, y), qPrintable(r.texte));
            x += c->TextWidth(r.texte);
        }
        // Once the whole token is drawn, the next one starts at 6 again, the left margin of the
        // text's own lines, and not at the 0 used for wrapped tokens.
        if (t.contains(QLatin1Char('\n')))
            x = 6;
    }
    // Every trace has been matched, so nothing was drawn twice or in addition, and no picked word
    // was drawn under its label.
    QCOMPARE(n, traces.size());
    // These counts guard the test itself: without a wrapped picked word and a wrapped token, the
    // rules for new lines would pass without having been used.
    if (texte.contains(QLatin1Char('\n'))) {
        QCOMPARE(sautsDuTexte, 1);
        QVERIFY2(renvoisDeMots > 0, "no picked word went to a new line");
        QVERIFY2(renvois > 0, "no token went to a new line");
    }
}

// ---- Play --------------------------------------------------------------------------

void TestGlouton::clics()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    Glouton* w = ouvrir(texteDe(80));
    QVERIFY(w);

    // An altered word found: its word back, green, one more found.
    const QString mot = w->Tag[2];
    cliquerEtiquette(w, 2);
    QCOMPARE(w->nb_essais, 1);
    QCOMPARE(w->aff_nessais->text(), QStringLiteral("1"));
    QCOMPARE(w->err_trouvee->text(), QStringLiteral("1"));
    QCOMPARE(w->Etiquette1[2]->text(), mot);
    QCOMPARE(w->Etiquette1[2]->palette().color(QPalette::WindowText), kVert);
    QVERIFY(!w->Etiquette1[2]->font().bold());
    // The emptied Tag marks the error as settled, which is why the next click on the same label
    // counts as a try and not as a second find.
    QVERIFY(w->Tag[2].isEmpty());

    // Again on a found word: a try, nothing else.
    cliquerEtiquette(w, 2);
    QCOMPARE(w->nb_essais, 2);
    QCOMPARE(w->err_trouvee->text(), QStringLiteral("1"));
    QCOMPARE(w->Etiquette1[2]->text(), mot);

    // On the text: a try. On the strip, or with the right button: nothing.
    cliquerTexte(w);
    QCOMPARE(w->nb_essais, 3);
    QCOMPARE(w->aff_nessais->text(), QStringLiteral("3"));
    // Neither the strip nor the right button may cost a try, since the mark falls with the number
    // of tries that found nothing.
    QTest::mouseClick(w->Picture1, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    QTest::mouseClick(w->Etiquette1[3], Qt::RightButton);
    QTest::mouseClick(w->fond, Qt::RightButton, Qt::NoModifier, QPoint(w->fond->width() - 4, w->fond->height() - 4));
    QCOMPARE(w->nb_essais, 3);
    QCOMPARE(w->err_trouvee->text(), QStringLiteral("1"));
    QVERIFY(w->Minuterie2->enabled());
    QCOMPARE(w->partie_finie, 0);
}

void TestGlouton::toutTrouve()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    Glouton* w = ouvrir(texteDe(59));
    QVERIFY(w);
    QCOMPARE(w->nombreErreurs(), 5);
    // The time is set before the clicks because the last find stops the clock: 12 is the value
    // that must then remain.
    tic(w, 12);
    for (int i = 0; i < 4; ++i)
        cliquerEtiquette(w, i);
    QVERIFY(w->Minuterie2->enabled());
    QVERIFY(!rt::visible(w->Dessin1));
    cliquerEtiquette(w, 4);

    // Every error found: the clock stops where it was, the robot shows.
    QCOMPARE(w->err_trouvee->text(), QStringLiteral("5"));
    QVERIFY(!w->Minuterie2->enabled());
    QCOMPARE(w->partie_finie, 1);
    QVERIFY(rt::visible(w->Dessin1));
    // The handler is called although the timer is off, so it has to leave the time alone by itself
    // once the game is finished.
    tic(w, 40);
    QCOMPARE(w->duree->text(), QStringLiteral("12"));
    QCOMPARE(w->temps_ecoule, 12);

    // The labels no longer answer; the text still counts tries.
    cliquerEtiquette(w, 0);
    // Five clicks found the five errors and the sixth, on a label, was ignored. The click on the
    // text that follows is counted and makes 6.
    QCOMPARE(w->nb_essais, 5);
    cliquerTexte(w);
    QCOMPARE(w->nb_essais, 6);
    QCOMPARE(w->aff_nessais->text(), QStringLiteral("6"));
}

void TestGlouton::corrections_data()
{
    QTest::addColumn<QString>("tape");   // "=" the word of the text
    QTest::addColumn<bool>("trouve");
    QTest::newRow("the right word") << "=" << true;
    QTest::newRow("another case") << "upper" << false;
    QTest::newRow("a trailing blank") << "= " << false;
    QTest::newRow("nothing typed") << "" << false;
}

void TestGlouton::corrections()
{
    QFETCH(QString, tape);
    QFETCH(bool, trouve);
    tavtest::Environnement env;
    tavtest::preparerEtat(env, 1.5);
    g.correction_erreurs = 1;
    Glouton* w = ouvrir(texteDe(59));
    QVERIFY(w);
    const QString mot = w->Tag[1];
    // The picked word is known only once the game is open, so the rows describe the answer by a
    // pattern: "= " becomes the right word with a blank after it, which must be refused.
    const QString reponse = tape == QLatin1String("upper") ? mot.toUpper() : QString(tape).replace('=', mot);

    tavtest::Repondeur rep;
    QString invite;
    double taille = 0;
    // The value -1 cannot be a number of tries, so the check for 1 also proves that the box came.
    // The try is counted before the box opens, whatever is then typed.
    int essaisPendant = -1;
    // The answer is prepared before the click, because the checks after the click already read
    // what was noted while the box was open.
    rep.attendre(QStringLiteral("aff_saisie"), [&](QWidget* b) {
        auto* s = static_cast<tav::AffSaisie*>(b);
        invite = s->Label1->text();
        taille = s->Label1->font().pointSizeF();
        essaisPendant = w->nb_essais;
        s->Text1->setText(reponse);
        tavtest::cliquerSur(b, QStringLiteral("Command1"));
    });
    cliquerEtiquette(w, 1);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(invite, QStringLiteral("What's the correct word?"));
    QCOMPARE(taille, 15.0);
    QCOMPARE(essaisPendant, 1);

    // The right word is shown whether or not the answer was right. Only the colour and the count
    // tell the two cases apart, and the emptied Tag leaves no second chance.
    QCOMPARE(w->Etiquette1[1]->text(), mot);
    QCOMPARE(w->Etiquette1[1]->palette().color(QPalette::WindowText), trouve ? kVert : kRouge);
    QCOMPARE(w->err_trouvee->text(), trouve ? QStringLiteral("1") : QStringLiteral("0"));
    QVERIFY(w->Tag[1].isEmpty());

    // Found or spent, the word asks nothing more: a try, no box.
    cliquerEtiquette(w, 1);
    QCOMPARE(w->nb_essais, 2);

    // The other four found: a spent error keeps the game going.
    for (int i : {0, 2, 3, 4}) {
        const QString juste = w->Tag[i];
        rep.attendre(QStringLiteral("aff_saisie"), [juste](QWidget* b) {
            static_cast<tav::AffSaisie*>(b)->Text1->setText(juste);
            tavtest::cliquerSur(b, QStringLiteral("Command1"));
        });
        cliquerEtiquette(w, i);
    }
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(w->err_trouvee->text(), trouve ? QStringLiteral("5") : QStringLiteral("4"));
    // The hunt ends when all five are found, not when all five are settled. With one wrong answer
    // the count stays at 4 and the clock runs on until End or the time limit.
    QCOMPARE(w->partie_finie, trouve ? 1 : 0);
    QCOMPARE(w->Minuterie2->enabled(), !trouve);
    QCOMPARE(rt::visible(w->Dessin1), trouve);
}

void TestGlouton::touchesAvalees()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    Glouton* w = ouvrir(texteDe(80));
    QVERIFY(w);
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    // On End a letter, and the blank after it, press nothing; Enter ends.
    QPointer<Glouton> garde(w);
    w->Commande1->setFocus();
    // Qt presses a focused button on Space, so without the game's own handling the blank would end
    // the game in the middle of the hunt.
    for (Qt::Key k : {Qt::Key_A, Qt::Key_Space})
        QTest::keyClick(w->Commande1, k);
    QCOMPARE(ouverte(), w);
    QVERIFY(!w->finEnCours());
    QCOMPARE(w->nb_essais, 0);
    QTest::keyClick(w->Commande1, Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(garde.isNull());
}

// ---- The clock ---------------------------------------------------------------------

void TestGlouton::horloge()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    Glouton* w = ouvrir(texteDe(80));
    QVERIFY(w);
    tic(w, 0.4);
    QCOMPARE(w->duree->text(), QStringLiteral("0"));
    tic(w, 0.5); // whole seconds taken to the nearest, halves to even
    QCOMPARE(w->duree->text(), QStringLiteral("0"));
    // Rounding halves to even takes 1.5 to 2 but 0.5 to 0, so the first second shows only once
    // more than half of it has passed.
    tic(w, 1.5);
    QCOMPARE(w->duree->text(), QStringLiteral("2"));
    QCOMPARE(w->temps_ecoule, 2);
    // 1600 seconds is the last value allowed, so the game is still open here.
    tic(w, 1600);
    QCOMPARE(w->duree->text(), QStringLiteral("1600"));
    QCOMPARE(ouverte(), w);
}

void TestGlouton::aideSansArreterLHorloge()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    Glouton* w = ouvrir(texteDe(80));
    QVERIFY(w);
    tavtest::Repondeur rep;
    QString texteBoite;
    QString dureeSousLaBoite;
    rep.attendre(QStringLiteral("erreur_aide"), [&](QWidget* b) {
        if (auto* e = b->findChild<QLabel*>(QStringLiteral("Etiquette1")))
            texteBoite = e->text();
        // A tick while the help is open must still move the time: reading the instructions does
        // not stop the game.
        tic(w, 30);
        dureeSousLaBoite = w->duree->text();
        tavtest::cliquerSur(b, QStringLiteral("Commande1"));
    });
    w->aide->trigger();
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(texteBoite, QStringLiteral("A text is displayed on screen with errors. Find them quickly: click on "
                                        "them. Once you have found the 10 errors, the Timer is stopped"));
    QCOMPARE(dureeSousLaBoite, QStringLiteral("30"));
    QCOMPARE(ouverte(), w);
    QVERIFY(w->Minuterie2->enabled());
}

void TestGlouton::limiteDeTemps_data()
{
    QTest::addColumn<int>("essais");
    QTest::addColumn<bool>("enregistre");
    // A game is recorded from eight tries on. Both rows find three words and differ by one click
    // on the text, so they stand on either side of that limit.
    QTest::newRow("8 tries: recorded") << 8 << true;
    QTest::newRow("7 tries: nothing recorded") << 7 << false;
}

void TestGlouton::limiteDeTemps()
{
    QFETCH(int, essais);
    QFETCH(bool, enregistre);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    Glouton* w = ouvrir(texteDe(80));
    QVERIFY(w);
    QPointer<Glouton> garde(w);
    for (int i = 0; i < 3; ++i)
        cliquerEtiquette(w, i);
    for (int i = 3; i < essais; ++i)
        cliquerTexte(w);
    // 1600.4 is rounded to 1600, which is not yet over the limit. 1601 is, and it ends the game
    // without a click on End.
    tic(w, 1600.4);
    QVERIFY(ouverte());
    tic(w, 1601);
    QVERIFY(disparue(garde));
    if (enregistre) {
        // 3 - Int(5 / 2), speed Int(40 / 1601) x 3700 = 0.
        QCOMPARE(g.fiche_eleve.notes[14], 1);
        QCOMPARE(g.fiche_eleve.nb_faits[14], 1);
        QCOMPARE(g.fiche_eleve.vitesse, 0);
        QCOMPARE(g.fiche_eleve.comprehension, 10);
        QCOMPARE(g.nb_exercices, 1);
        QCOMPARE(g.resultats_a_sauver, 1);
    } else {
        QCOMPARE(g.fiche_eleve.nb_faits[14], 0);
        QCOMPARE(g.nb_exercices, 0);
        QCOMPARE(g.resultats_a_sauver, 0);
    }
}

void TestGlouton::limiteSousLaCorrection()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    g.correction_erreurs = 1;
    Glouton* w = ouvrir(texteDe(80));
    QVERIFY(w);
    QPointer<Glouton> garde(w);
    // Seven misses and the click on the label make eight tries, just enough for the game to be
    // recorded when the limit ends it.
    for (int i = 0; i < 7; ++i)
        cliquerTexte(w);

    // The limit falls while the pupil types: the game waits for the answer.
    tavtest::Repondeur rep;
    bool ouverteSousLaBoite = false;
    const QString juste = w->Tag[0];
    rep.attendre(QStringLiteral("aff_saisie"), [&](QWidget* b) {
        // Both ticks are past the limit, yet they must not close the game: the click being handled
        // still needs the window when the box returns.
        tic(w, 1700);
        tic(w, 1700.5);
        ouverteSousLaBoite = ouverte() == w && !w->finEnCours();
        static_cast<tav::AffSaisie*>(b)->Text1->setText(juste);
        tavtest::cliquerSur(b, QStringLiteral("Command1"));
    });
    cliquerEtiquette(w, 0);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QVERIFY(ouverteSousLaBoite);
    QVERIFY(!garde.isNull());
    QCOMPARE(w->err_trouvee->text(), QStringLiteral("1"));
    QCOMPARE(g.fiche_eleve.nb_faits[14], 0);

    // The first tick after it ends the game, with the word just found.
    tic(w, 1701);
    QVERIFY(disparue(garde));
    QCOMPARE(g.fiche_eleve.nb_faits[14], 1);
    QCOMPARE(g.fiche_eleve.notes[14], 0); // 1 - Int(7 / 2)
    QCOMPARE(g.nb_exercices, 1);
    QCOMPARE(g.resultats_a_sauver, 1);
}

// ---- End -----------------------------------------------------------------------------

void TestGlouton::fin_data()
{
    QTest::addColumn<int>("jetons");
    QTest::addColumn<int>("trouvees");
    QTest::addColumn<int>("ratees");   // clicks on the text
    QTest::addColumn<double>("secondes");
    QTest::addColumn<bool>("enregistre");
    QTest::addColumn<int>("note");
    QTest::addColumn<int>("vitesse");
    QTest::addColumn<int>("a_sauver");

    // The mark is the number found less half the misses, rounded down: 10 - Int(3 / 2) = 9. The
    // speed is Int(40 words / 10 s) x 3700 = 14800.
    QTest::newRow("10 found in 13 tries") << 80 << 10 << 3 << 10.0 << true << 9 << 14800 << 1;
    QTest::newRow("5 found in 5 tries: not recorded") << 59 << 5 << 0 << 10.0 << false << 0 << 0 << 0;
    // With five errors the result is doubled to give a mark out of 10: (5 - Int(3 / 2)) x 2 = 8.
    // The speed comes from half the tokens: Int(29.5 / 10) x 3700 = 7400.
    QTest::newRow("5 found in 8 tries: doubled") << 59 << 5 << 3 << 10.0 << true << 8 << 7400 << 1;
    // 2 - Int(18 / 2) would be -7, and the mark stops at 0. The game is still marked for saving,
    // unlike the next row where nothing was found.
    QTest::newRow("2 found in 20 tries") << 80 << 2 << 18 << 10.0 << true << 0 << 14800 << 1;
    QTest::newRow("0 found in 10 tries: flag left") << 80 << 0 << 10 << 10.0 << true << 0 << 14800 << 0;
    // The 13 tries would be enough, but 0.4 seconds is rounded to 0, and a game with no time is
    // not recorded.
    QTest::newRow("before the first second") << 80 << 10 << 3 << 0.4 << false << 0 << 0 << 0;
    QTest::newRow("200 tokens in 60 s") << 200 << 10 << 0 << 60.0 << true << 10 << 3700 << 1;
    QTest::newRow("200 tokens in 120 s") << 200 << 10 << 0 << 120.0 << true << 10 << 0 << 1;
    // Int(100 / 1) x 3700 would give 370000, so the speed stops at 30000.
    QTest::newRow("speed capped") << 200 << 10 << 0 << 1.0 << true << 10 << 30000 << 1;
}

void TestGlouton::fin()
{
    QFETCH(int, jetons);
    QFETCH(int, trouvees);
    QFETCH(int, ratees);
    QFETCH(double, secondes);
    QFETCH(bool, enregistre);
    QFETCH(int, note);
    QFETCH(int, vitesse);
    QFETCH(int, a_sauver);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    Glouton* w = ouvrir(texteDe(jetons));
    QVERIFY(w);
    QCOMPARE(g.nb_elements, jetons);
    QPointer<Glouton> garde(w);
    tav::Feuille1* f = rt::existante<tav::Feuille1>();
    cocherTuteur(false);
    g.lisibilite = 57;
    // The time comes before the clicks: once every error is found the clock no longer moves, and
    // the speed would be worked out from 0 seconds.
    tic(w, secondes);
    for (int i = 0; i < trouvees; ++i)
        cliquerEtiquette(w, i);
    for (int i = 0; i < ratees; ++i)
        cliquerTexte(w);
    // Hidden by a results row: End brings the main window's text back.
    tavtest::masquerTexte(f);

    tavtest::Repondeur rep; // no box at all
    QTest::mouseClick(w->Commande1, Qt::LeftButton);
    QVERIFY(disparue(garde));
    // This gives a box or a timer that End might have started the time to show itself before the
    // check that no box came.
    QTest::qWait(50);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QVERIFY(tavtest::texteMontre(f));
    QVERIFY(!f->Minuterie1->enabled());

    // The fields are, in order, the mark and count of slot 14, the readability and count of slot
    // 15, the speed, the comprehension, the number of exercises and the flag for saving.
    // Comprehension is ten times the mark, and a game that is not recorded leaves all eight at 0.
    const Releve attendu = enregistre ? Releve{qint16(note), 1, 57, 1, vitesse, 10 * note, 1, a_sauver}
                                      : Releve{0, 0, 0, 0, 0, 0, 0, 0};
    QCOMPARE(releve(), attendu);
    if (enregistre)
        QCOMPARE(g.score_exercice, note);
}

void TestGlouton::finAvecHistorique()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    Glouton* w = ouvrir(texteDe(80));
    QVERIFY(w);
    // The earlier counts are all different, 2 for slot 14, 1 for slot 15 and 3 exercises, so an
    // average weighted with the wrong count would give another result.
    auto& fiche = g.fiche_eleve;
    fiche.notes[14] = 6;
    fiche.nb_faits[14] = 2;
    fiche.notes[15] = 50;
    fiche.nb_faits[15] = 1;
    fiche.vitesse = 9000;
    fiche.comprehension = 70;
    g.nb_exercices = 3;
    g.lisibilite = 61;
    g.resultats_a_sauver = 0;
    tic(w, 8);
    for (int i = 0; i < 10; ++i)
        cliquerEtiquette(w, i);
    for (int i = 0; i < 3; ++i)
        cliquerTexte(w);
    QTest::mouseClick(w->Commande1, Qt::LeftButton);

    // Mark 9: slot 14 (6 x 2 + 9) / 3 = 7; speed Int(40 / 8) x 3700 = 18500
    // weighted with 3 x 9000: 11375; comprehension (210 + 90) / 4 = 75;
    // readability Int((50 + 61) / 2) = 55.
    const Releve attendu{7, 3, 55, 2, 11375, 75, 4, 1};
    QCOMPARE(releve(), attendu);
}

void TestGlouton::tuteur_data()
{
    QTest::addColumn<int>("ratees");
    QTest::addColumn<double>("secondes");
    QTest::addColumn<bool>("enregistre");
    QTest::addColumn<int>("vitesse");
    QTest::addColumn<int>("comprehension");
    QTest::addColumn<int>("efficacite");
    // 10 found: Int(40 / 4) x 3700 = 37000, capped.
    QTest::newRow("fast, capped") << 3 << 4.0 << true << 30000 << 90 << 145;
    // Int(40 / 10) x 3700 = 14800; mark 10 - Int(10 / 2) = 5.
    QTest::newRow("ten misses") << 10 << 10.0 << true << 14800 << 50 << 39;
    // These are the three values put in g before the game: a game that is not recorded must leave
    // them as they were.
    QTest::newRow("not recorded") << 0 << 0.4 << false << 111 << 22 << 33;
}

void TestGlouton::tuteur()
{
    QFETCH(int, ratees);
    QFETCH(double, secondes);
    QFETCH(bool, enregistre);
    QFETCH(int, vitesse);
    QFETCH(int, comprehension);
    QFETCH(int, efficacite);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    Glouton* w = ouvrir(texteDe(80));
    QVERIFY(w);
    tav::Feuille1* f = rt::existante<tav::Feuille1>();
    cocherTuteur(true);
    // Values no row would compute, so that they show whether End wrote the results of this game or
    // left those of the last one.
    g.vitesse_exercice = 111;
    g.comprehension_exercice = 22;
    g.efficacite_exercice = 33;
    tic(w, secondes);
    for (int i = 0; i < 10; ++i)
        cliquerEtiquette(w, i);
    for (int i = 0; i < ratees; ++i)
        cliquerTexte(w);

    // No feedback box: the values are set and the tutor timer started.
    tavtest::Repondeur rep;
    QTest::mouseClick(w->Commande1, Qt::LeftButton);
    QTest::qWait(50);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QVERIFY(!ouverte());
    QCOMPARE(g.vitesse_exercice, vitesse);
    QCOMPARE(g.comprehension_exercice, comprehension);
    QCOMPARE(g.efficacite_exercice, efficacite);
    // The tutor timer starts only after a recorded game, as otherwise there is no new result for
    // the tutor to use.
    QCOMPARE(f->Minuterie1->enabled(), enregistre);
    QCOMPARE(g.fiche_eleve.nb_faits[14], enregistre ? 1 : 0);
}

void TestGlouton::finEnDouble_data()
{
    QTest::addColumn<bool>("parLaLimite");
    QTest::newRow("End clicked, then End and a tick") << false;
    QTest::newRow("time limit, then End") << true;
}

void TestGlouton::finEnDouble()
{
    QFETCH(bool, parLaLimite);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    Glouton* w = ouvrir(texteDe(80));
    QVERIFY(w);
    QPointer<Glouton> garde(w);
    cocherTuteur(true);
    tic(w, 20);
    // Eight finds are eight tries, enough to be recorded, but two errors are left, so the clock is
    // still running when the end comes.
    for (int i = 0; i < 8; ++i)
        cliquerEtiquette(w, i);
    if (parLaLimite) {
        g_horloge = 1000 + 1700;
        w->Minuterie2->setEnabled(true);
        w->Minuterie2_Timer();
    } else {
        w->Commande1_Click();
    }
    // The window is closing but its deletion is deferred, so w can still be used until disparue
    // delivers the delete event.
    QVERIFY(w->finEnCours());
    QVERIFY(!w->Minuterie2->enabled());
    // A queued click or tick reaching the dying window.
    w->Commande1_Click();
    w->Minuterie2_Timer();
    QVERIFY(disparue(garde));
    // A second pass through the end would make these counts 2 and weigh the same game twice in the
    // pupil's averages.
    QCOMPARE(g.fiche_eleve.nb_faits[14], 1);
    QCOMPARE(g.fiche_eleve.nb_faits[15], 1);
    QCOMPARE(g.nb_exercices, 1);
}

// ---- Short texts -----------------------------------------------------------------------

void TestGlouton::texteCourt_data()
{
    QTest::addColumn<int>("jetons");
    QTest::addColumn<float>("tirage");
    QTest::addColumn<int>("derniere");
    QTest::addColumn<int>("placees");
    QTest::addColumn<QString>("sur");
    QTest::addColumn<int>("ratees"); // clicks on the text after the hunt
    QTest::addColumn<int>("note");
    // Marks out of 10 whatever the number of words altered.
    // Under 21 tokens the step is 0: one word altered of the game's 5.
    QTest::newRow("20 tokens: one altered word") << 20 << 0.0f << 4 << 1 << "/1" << 6 << 0;
    // 61 tokens, a late first word: the tenth pick runs past the end.
    QTest::newRow("61 tokens: nine altered words") << 61 << 0.99999994f << 9 << 9 << "/9" << 0 << 10;
    // Three misses, counting the click on the empty label, give 9 - Int(3 / 2) = 8 out of 9.
    // Brought to 10 this is 8.9, so 9.
    QTest::newRow("61 tokens, two misses") << 61 << 0.99999994f << 9 << 9 << "/9" << 2 << 9;
}

void TestGlouton::texteCourt()
{
    QFETCH(int, jetons);
    QFETCH(float, tirage);
    QFETCH(int, derniere);
    QFETCH(int, placees);
    QFETCH(QString, sur);
    QFETCH(int, ratees);
    QFETCH(int, note);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    Glouton* w = ouvrir(texteDe(jetons), tirage);
    QVERIFY(w);
    QCOMPARE(g.nb_elements, jetons);
    QCOMPARE(w->derniere_etiquette, derniere);
    QCOMPARE(w->nombreErreurs(), placees);
    QCOMPARE(w->Etiquette8->text(), sur);
    // The labels left over are shown, empty, holding no error: a click on
    // one is a try and nothing else.
    for (int i = placees; i <= derniere; ++i) {
        QVERIFY(rt::visible(w->Etiquette1[i]));
        QVERIFY(w->Etiquette1[i]->text().isEmpty());
        QVERIFY(w->Tag[i].isEmpty());
    }
    // This label is beyond the words really altered in every row, so its click finds nothing and
    // its try counts as a miss in the marks expected above.
    w->Etiquette1_Click(derniere);
    QCOMPARE(w->nb_essais, 1);
    QCOMPARE(w->err_trouvee->text(), QStringLiteral("0"));

    // Finding the words really altered ends the hunt.
    tic(w, 30);
    for (int i = 0; i < placees; ++i)
        cliquerEtiquette(w, i);
    // The end depends on the number of words altered and not on the number of labels shown: one
    // find is enough with 20 tokens, although five labels are visible.
    QCOMPARE(w->partie_finie, 1);
    QVERIFY(!w->Minuterie2->enabled());
    QVERIFY(rt::visible(w->Dessin1));
    for (int i = 0; i < ratees; ++i)
        cliquerTexte(w);
    // The three rows come to 8, 10 and 12 tries, all enough for End to record the game.
    QCOMPARE(w->nb_essais, 1 + placees + ratees);
    w->Commande1_Click();
    QCOMPARE(g.fiche_eleve.nb_faits[14], 1);
    QCOMPARE(g.fiche_eleve.notes[14], note);
}

QTEST_MAIN(TestGlouton)
#include "test_glouton.moc"
