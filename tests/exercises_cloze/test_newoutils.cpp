// The function-word cloze on a real main window and a real current text:
// the list chooser (built-in lists, punctuation, the teacher's files in the
// program or the group folder), blanks on the list's tokens up to forty,
// the drawn layout, typing through real key events, grading, the end folds
// with this exercise's own readability rule, the time limit and the printed
// sheet.
#include "app/boites.h"
#include "app/etat.h"
#include "app/feuille1.h"
#include "app/lanceur.h"
#include "exercises_cloze/newoutils.h"
#include "games/listes_mots.h"
#include "runtime/boite_texte.h"
#include "runtime/couleurs.h"
#include "runtime/formes.h"
#include "runtime/hasard.h"
#include "runtime/imprimante.h"
#include "runtime/messages.h"
#include "runtime/nombres.h"
#include "tests/exercises_cloze/fixture_closure.h"
#include "tests/support/boites.h"
#include "tests/support/environnement.h"
#include "tests/support/exercices.h"
#include "tests/support/impression.h"
#include "tests/support/texte.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTest>
#include <cmath>

using rt::ElementPage;
using tav::g;
using tav::Newoutils;

namespace {

// 30 tokens. Articles/pronouns: The(0) a(6) I(10) the(14) a(24);
// prepositions...: and(22); punctuation: ". "(9) ", "(21) "."(29).
const QString kTexte = QStringLiteral("The cat saw a dog. I think the dog is big, and a bird sang.");

// `n` times "a cat": the article every fourth token.
QString articles(int n)
{
    // Each "a cat" gives four tokens, the article, a blank, the noun and a separator, so article
    // number b (from 0) is token 4 x b. quaranteTrous relies on that spacing.
    QStringList l;
    for (int i = 0; i < n; ++i)
        l << QStringLiteral("a cat");
    return l.join(QLatin1Char(' ')) + QLatin1Char('.');
}

// A reference, not a copy: kLong is the fixture's story under a shorter name.
const QString& kLong = closuretest::kHistoire;

// The test's own clock (tavtest::horloge), moved by hand.
double& g_heure = tavtest::horloge();

// The main window holding `texte`, read from the file "conte.txt"; the
// tutor mode as given (this window never sets it).
tav::Feuille1* fenetreAvecTexte(const QString& texte, bool tuteur = false)
{
    // The tavtest helper of the same name builds the window; this one adds the state the tests
    // rely on. The text's name gives the .da1 to .da3 list names, so it must be set before
    // ouvrir(). A test that wants another file name or folder changes g after this call and before
    // opening the exercise.
    tav::Feuille1* f = tavtest::fenetreAvecTexte(texte);
    g.fichier_texte = QStringLiteral("conte.txt");
    g.fichier_groupe = QStringLiteral("classe.tav");
    f->action(QStringLiteral("tuteur"))->setChecked(tuteur);
    tavtest::demarrerHorloge();
    return f;
}

// The form is opened by its registered name, and the cast gives null if the form behind that name
// is of another class.
Newoutils* ouvrir() { return qobject_cast<Newoutils*>(tav::montrer_forme(QStringLiteral("newoutils"))); }

// Chooses item i of the list with the mouse, in its open list.
void choisir(Newoutils* w, int i)
{
    // The click goes through the popup's own view, as a pupil's would, so picking the entry that
    // is already current is still a real choice. The popup must be exposed before its row
    // rectangles can be clicked. The helper returns void because QVERIFY leaves the function with
    // a plain return.
    QComboBox* c = w->ListeModif1;
    c->showPopup();
    QAbstractItemView* v = c->view();
    QVERIFY(QTest::qWaitForWindowExposed(v->window()));
    const QRect r = v->visualRect(v->model()->index(i, 0));
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.center());
}

using tavtest::jeton;
// The tag holds, as text, the index of the hidden token. Blanks past nb_trous have an empty tag,
// so b must stay below nb_trous.
int tag(const Newoutils* w, int b) { return static_cast<int>(rt::Val(w->trous[b].tag)); }

// Types into the current blank, then Enter on the focused button.
void repondre(Newoutils* w, const QString& reponse)
{
    // The focused widget is taken once, so that the letters and Enter reach the same one. After
    // Begin it is the "Next word" button, which keeps the focus from blank to blank. An empty
    // answer types nothing, and Enter then submits an empty blank.
    QWidget* focus = w->focusWidget();
    QTest::keyClicks(focus, reponse);
    QTest::keyClick(focus, Qt::Key_Return);
}

// Every open blank answered with its own token (trimmed: a separator's
// blank is not typed).
void repondreTout(Newoutils* w, int depuis = 0)
{
    // The trimming matters because Space itself validates. Typing ". " in full would submit the
    // blank at the space, and the Enter that follows would submit the next blank empty. A caller
    // that has already answered the first blank passes 1.
    for (int b = depuis; b < w->nb_trous; ++b)
        repondre(w, jeton(tag(w, b)).trimmed());
}

// A built-in list as its routine gives it; the chosen list is left as it
// was.
QString builtin(void (*remplir)())
{
    // The routine delivers its list in the shared g.liste_mots_outils, hence the save and restore.
    // Data functions call this too, before their test has prepared any state.
    const QString avant = g.liste_mots_outils;
    remplir();
    const QString l = g.liste_mots_outils;
    g.liste_mots_outils = avant;
    return l;
}

// The text colour of a label is its palette's WindowText entry; grading shows its verdict there.
QColor encre(const QLabel* e) { return e->palette().color(QPalette::WindowText); }

// Goes through the whole pool of labels, not just the first nb_trous, so a label wrongly left
// showing beyond the last blank turns up in the result.
QList<int> visibles(const Newoutils* w)
{
    QList<int> l;
    for (int i = 0; i < Newoutils::kNbTrous; ++i)
        if (rt::visible(w->Etiquette1[i]))
            l << i;
    return l;
}

// Expects the "File ... not available!" box and notes its text.
void attendreFichierAbsent(tavtest::Repondeur& rep, QString* texte, bool* danger)
{
    // The pointers are captured by value and written when the box appears, so the caller's
    // variables must still exist then. The box is read before its button is clicked, since the
    // click may close it.
    rep.attendre(QStringLiteral("aff_msg"), [texte, danger](QWidget* boite) {
        auto* m = static_cast<tav::AffMsg*>(boite);
        *texte = m->Label1->text();
        *danger = rt::visible(m->danger);
        tavtest::cliquerSur(m, QStringLiteral("Command1"));
    });
}

} // namespace

// Qt Test runs the slots in this order and calls each _data slot first to fill the rows of its
// namesake. The tests share the global g and the hand-moved clock, so each one starts with its own
// Environnement and preparerEtat, then the main window, then the exercise. A new test must keep
// that order, or it sees what the test before it left in g.
class TestNewoutils : public tavtest::TestAvecPdf {
    Q_OBJECT
public:
    // The base class supplies sortie(), the output that feuille() reads back after printing.
    TestNewoutils() : TestAvecPdf(QStringLiteral("newoutils")) {}

private slots:
    void chargementEtCommencer_data();
    void chargementEtCommencer();
    void choixDeListe_data();
    void choixDeListe();
    void trous_data();
    void trous();
    void sansTrouPuisAutreListe();
    void dessin_data();
    void dessin();
    void frappe_data();
    void frappe();
    void touchesQuiValident_data();
    void touchesQuiValident();
    void clavierAccents();
    void notation_data();
    void notation();
    void quaranteTrous_data();
    void quaranteTrous();
    void finTuteur_data();
    void finTuteur();
    void finAvantCommencer_data();
    void finAvantCommencer();
    void limiteDeTemps_data();
    void limiteDeTemps();
    void feuille_data();
    void feuille();
};

// ---- Load and Begin ----------------------------------------------------------

void TestNewoutils::chargementEtCommencer_data()
{
    // The two settings change together: two rows show both values of each, but not the mixed
    // cases.
    QTest::addColumn<bool>("tuteur");
    QTest::addColumn<bool>("impression");
    QTest::newRow("tutor off stays off") << false << false;
    QTest::newRow("tutor on stays on, printing offered") << true << true;
}

void TestNewoutils::chargementEtCommencer()
{
    QFETCH(bool, tuteur);
    QFETCH(bool, impression);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = fenetreAvecTexte(kTexte, tuteur);
    f->action(QStringLiteral("imp_exo"))->setChecked(impression);
    // The pupil's averages decide nothing here.
    g.fiche_eleve.notes[1] = tuteur ? 9 : 2;
    // A high average goes with the tutor on and a low one with it off. If the window switched the
    // tutor on for weak pupils and off for strong ones, both rows would fail.
    g.fiche_eleve.notes[3] = tuteur ? 9 : 2;
    // A stale score, put there so that the 0 expected after loading can only come from a reset.
    g.score_exercice = 5;

    // This test goes through the launcher, unlike the others, which call ouvrir(). The 3 is also
    // the index of this exercise's entries in notes and nb_faits.
    tav::lancer_exercice(3);
    auto* w = rt::existante<Newoutils>();
    QVERIFY(w);
    QVERIFY(w->isVisible());
    QCOMPARE(f->action(QStringLiteral("tuteur"))->isChecked(), tuteur);
    QCOMPARE(w->Texte1->texte(), f->Texte1->texte());
    QVERIFY(rt::visible(w->Texte1));
    QCOMPARE(w->commencer->text(), QStringLiteral("Begin"));
    QCOMPARE(w->Commande2->text(), QStringLiteral("Next word"));
    QCOMPARE(w->Commande1->text(), QStringLiteral("End"));
    QCOMPARE(w->Etiquette5->text(), QStringLiteral("correct answers:"));
    QCOMPARE(w->Etiquette3->text(), QStringLiteral("s"));
    QCOMPARE(w->aide->text(), QStringLiteral("Help"));
    QCOMPARE(rt::fond(w->commencer), QColor(217, 239, 34));
    QCOMPARE(rt::fond(w->Commande1), QColor(217, 239, 34));
    // The position in this list is the number the other tests pass to choisir: 0 articles, 1
    // prepositions, 2 to 4 the teacher's files, 5 punctuation. The file names are made from
    // "conte.txt" with its ending replaced.
    QStringList items;
    for (int i = 0; i < w->ListeModif1->count(); ++i)
        items << w->ListeModif1->itemText(i);
    QCOMPARE(items, QStringList({"articles/pronouns", "prepositions, adverbs, conjunctions",
                                 "conte.da1 (external file)", "conte.da2 (external file)",
                                 "conte.da3 (external file)", "punctuation"}));
    QCOMPARE(w->ListeModif1->currentIndex(), 0);
    QVERIFY(rt::visible(w->ListeModif1));
    QCOMPARE(g.liste_mots_outils, builtin(tav::liste_articles));
    // trou_maxi is the highest index, not a count: blanks 0 to 39 make forty.
    QCOMPARE(w->trou_maxi, 39);
    QCOMPARE(g.nb_mots, 1);
    QCOMPARE(g.score_exercice, 0);
    QCOMPARE(w->trou_courant, 0);
    QVERIFY(!rt::visible(w->Commande2));
    QVERIFY(!rt::visible(w->SSPanel1));
    QVERIFY(!rt::visible(w->imp));
    QVERIFY(visibles(w).isEmpty());

    // Help shows the instruction box while the text is read.
    {
        // The reply has to be armed before the action that opens the box, because the box must
        // already have been answered when trigger() returns. termine() then tells whether the
        // expected box came and nothing else went wrong.
        tavtest::Repondeur rep;
        rep.cliquer(QStringLiteral("outils_aide"), QStringLiteral("Commande1"));
        w->aide->trigger();
        QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    }

    // Typed keys are swallowed before Begin; Space on the focused Begin
    // presses it.
    w->commencer->setFocus();
    // The keys are sent to two different widgets, the Begin button and the text, to show that the
    // block covers both. clavier_bloque stays 1 until Begin sets it to 0.
    for (int touche : {int(Qt::Key_A), int(Qt::Key_Backspace)})
        QTest::keyClick(w->commencer, static_cast<Qt::Key>(touche));
    QTest::keyClicks(w->Texte1, QStringLiteral("xyz"));
    QVERIFY(rt::visible(w->commencer));
    QCOMPARE(w->clavier_bloque, 1);
    QCOMPARE(w->Texte1->texte(), f->Texte1->texte());

    QTest::keyClick(w->commencer, Qt::Key_Space);
    QVERIFY(!w->aide->isEnabled());
    QVERIFY(!rt::visible(w->Texte1));
    QVERIFY(!rt::visible(w->commencer));
    QVERIFY(!rt::visible(w->ListeModif1));
    QVERIFY(rt::visible(w->Commande2));
    // The focus must land here, since repondre() types into whichever widget holds it.
    QCOMPARE(w->focusWidget(), w->Commande2);
    // English builds no accent keys: the panel shows empty.
    QVERIFY(rt::visible(w->SSPanel1));
    QVERIFY(!rt::visible(w->clavier[0]));
    QVERIFY(!rt::visible(w->clavier[1]));
    QCOMPARE(rt::visible(w->imp), impression);
    // The timer ticks once a second, but the tests also call its handler directly after moving the
    // clock, so they need not wait for real time.
    QVERIFY(w->Minuterie1->enabled());
    QCOMPARE(w->Minuterie1->interval(), 1000);
    QCOMPARE(w->duree->text(), QStringLiteral("0"));
    QCOMPARE(w->clavier_bloque, 0);
    QCOMPARE(w->nb_trous, 5);
    QCOMPARE(g.nb_mots, 5);
    QCOMPARE(visibles(w), QList<int>({0, 1, 2, 3, 4}));
    // The current blank is light yellow and the waiting ones are grey. An answered blank turns
    // white, which notation() checks.
    QCOMPARE(rt::fond(w->Etiquette1[0]), rt::QBColor(14));
    QCOMPARE(rt::fond(w->Etiquette1[1]), QColor(224, 224, 224));
    QCOMPARE(f->action(QStringLiteral("tuteur"))->isChecked(), tuteur);
}

// ---- The list ----------------------------------------------------------------

void TestNewoutils::choixDeListe_data()
{
    QTest::addColumn<int>("choix");
    QTest::addColumn<int>("modeListe");
    QTest::addColumn<QString>("fichierTexte");
    QTest::addColumn<bool>("groupe");
    QTest::addColumn<QString>("fichier");
    QTest::addColumn<QByteArray>("contenu");
    QTest::addColumn<QString>("liste");   // "" when the articles come back
    QTest::addColumn<QString>("absent");  // the file the message names

    // This local hides the articles(int) helper inside the function. It is the list as g holds it,
    // taken from the same routine the window is expected to use.
    const QString articles = builtin(tav::liste_articles);
    // An empty line, a line with one blank, a capital and trailing empty lines: the list expected
    // from this is " the of ". Empty entries vanish, words go to lower case, and one blank stands
    // before, between and after them.
    const QByteArray mots = "\r\n \r\nThe\r\nof\r\n\r\n";
    QTest::newRow("articles") << 0 << 1 << "conte.txt" << false << "" << QByteArray() << articles << "";
    QTest::newRow("prepositions")
        << 1 << 1 << "conte.txt" << false << "" << QByteArray() << builtin(tav::liste_prepositions) << "";
    // The marks stand two blanks apart, so the punctuation list is not spaced like the word lists,
    // which have a single blank.
    QTest::newRow("punctuation") << 5 << 1 << "conte.txt" << false << "" << QByteArray()
                                 << QStringLiteral("  ;  .  ,  ?  !  :  ") << "";
    // With mode_liste_mots at 0 a built-in choice leaves the list empty. The last row of the table
    // shows that the teacher's files are still read in that mode.
    QTest::newRow("built-in lists off") << 0 << 0 << "conte.txt" << false << "" << QByteArray() << "" << "";
    QTest::newRow(".da1 in the program folder")
        << 2 << 1 << "conte.txt" << false << "conte.da1" << mots << " the of " << "";
    // The bytes \xc9 and \xe9 are É and é in Latin-1, so the file must be read as single-byte text
    // and not as UTF-8. Commas split entries as line ends do, the quotes are dropped, and É comes
    // out in lower case. Neither escape is followed by a hex digit, so each one ends where it
    // should.
    QTest::newRow(".da2, comma-separated, quoted, accented")
        << 3 << 1 << "conte.txt" << false << "conte.da2" << QByteArray("Alpha,  beta,\"GAMMA\"\r\n\xc9t\xe9\r\n")
        << QStringLiteral(" alpha beta gamma été ") << "";
    // The group folder is a subfolder of the program folder and has the name of the group file,
    // "classe.tav", without its ending.
    QTest::newRow(".da3 in the group folder") << 4 << 1 << "conte.txt" << true << "classe/conte.da3" << mots
                                              << " the of " << "";
    // A file that exists but is empty is not a missing file: no message appears, and the list is a
    // single blank, not an empty string.
    QTest::newRow("empty file") << 2 << 1 << "conte.txt" << false << "conte.da1" << QByteArray() << " " << "";
    // The folder of the text is ignored; just its file name goes into the name of the list file.
    QTest::newRow("text opened from another folder")
        << 2 << 1 << "/home/eleve/textes/conte.txt" << false << "conte.da1" << mots << " the of " << "";
    // Dropping four characters turns "conte.txt" into "conte". "abc" is too short to have such an
    // ending, so it is kept whole and gives "abc.da1".
    QTest::newRow("name shorter than 4 characters")
        << 2 << 1 << "abc" << false << "abc.da1" << mots << " the of " << "";
    QTest::newRow("missing file") << 2 << 1 << "conte.txt" << false << "" << QByteArray() << "" << "conte.da1";
    // With the next row this shows that one folder is searched, chosen by the group setting, with
    // no fallback to the other. The file is present each time, but in the folder that is not
    // searched.
    QTest::newRow("group folder: the program folder's file is not read")
        << 3 << 1 << "conte.txt" << true << "conte.da2" << mots << "" << "conte.da2";
    QTest::newRow("no group folder: the group's file is not read")
        << 4 << 1 << "conte.txt" << false << "classe/conte.da3" << mots << "" << "conte.da3";
    QTest::newRow("external list with the built-in lists off")
        << 2 << 0 << "conte.txt" << false << "conte.da1" << mots << " the of " << "";
}

void TestNewoutils::choixDeListe()
{
    QFETCH(int, choix);
    QFETCH(int, modeListe);
    QFETCH(QString, fichierTexte);
    QFETCH(bool, groupe);
    QFETCH(QString, fichier);
    QFETCH(QByteArray, contenu);
    QFETCH(QString, liste);
    QFETCH(QString, absent);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    fenetreAvecTexte(kTexte);
    // These settings replace those made by fenetreAvecTexte. They must be in place before
    // ouvrir(), which fills the list chooser and loads the first list.
    g.fichier_texte = fichierTexte;
    g.bibliotheque_groupe = groupe ? 1 : 0;
    g.mode_liste_mots = modeListe;
    // The folder is created in each row, so a missing-file row depends on the file alone and not
    // on an absent folder. It also lets the next step write into "classe/".
    QDir().mkpath(env.programme() + QStringLiteral("classe"));
    if (!fichier.isEmpty())
        env.ecrire(fichier, contenu);
    Newoutils* w = ouvrir();
    QVERIFY(w);
    const QString articles = modeListe == 1 ? builtin(tav::liste_articles) : QString();
    // Checked before anything is chosen: loading the window has already put the first list in
    // place.
    QCOMPARE(g.liste_mots_outils, articles);

    tavtest::Repondeur rep;
    QString vu;
    bool danger = false;
    if (!absent.isEmpty())
        attendreFichierAbsent(rep, &vu, &danger);
    choisir(w, choix);
    // With no reply armed, this check means that no box appeared, so the rows that find their file
    // also prove that the message stays away.
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    if (!absent.isEmpty()) {
        QCOMPARE(vu, QStringLiteral("File  <%1>  not available!").arg(absent));
        QVERIFY(danger);
        // Back on the articles, chosen again.
        QCOMPARE(w->ListeModif1->currentIndex(), 0);
        QCOMPARE(w->ListeModif1->currentText(), QStringLiteral("articles/pronouns"));
        QCOMPARE(g.liste_mots_outils, articles);
        return;
    }
    QCOMPARE(w->ListeModif1->currentIndex(), choix);
    QCOMPARE(g.liste_mots_outils, liste);
}

// ---- Blanks ------------------------------------------------------------------

void TestNewoutils::trous_data()
{
    // The expected tokens are exact, case and blanks included, whereas the matching against the
    // list ignores case.
    QTest::addColumn<QString>("texte");
    QTest::addColumn<int>("choix");
    QTest::addColumn<QByteArray>("da1");
    QTest::addColumn<QStringList>("caches"); // the tokens under the blanks, in order

    // Only whole tokens match: the "a" inside "cat" or "saw" is not hidden. A word that occurs
    // twice gives two blanks.
    QTest::newRow("articles: capitals and the pronoun I")
        << kTexte << 0 << QByteArray() << QStringList{"The", "a", "I", "the", "a"};
    QTest::newRow("prepositions") << kTexte << 1 << QByteArray() << QStringList{"and"};
    // The shown text is cleaned first: one blank after a mark, a blank
    // before a line end. A separator holding a line end, or a lone blank,
    // is never a blank.
    QTest::newRow("punctuation: a mark alone or with one blank")
        << QStringLiteral("One, two;three.  Four five.\r\nSix seven . Eight!") << 5 << QByteArray()
        << QStringList{", ", "; ", ". ", " . ", "!"};
    // The capital in the file does not matter, and the empty line adds no entry. "dog" is token 8
    // and token 16 of the text, and both are hidden.
    QTest::newRow("teacher's list") << kTexte << 2 << QByteArray("Dog\r\nsaw\r\n\r\n")
                                    << QStringList{"saw", "dog", "dog"};
}

void TestNewoutils::trous()
{
    // In the punctuation row, "two;three" is first cleaned to "two; three", so the blank hides ";
    // ", and the two blanks after "three." shrink to one. The full stop after "five" belongs to a
    // separator holding a line end, so it stays printed. That leaves five blanks.
    QFETCH(QString, texte);
    QFETCH(int, choix);
    QFETCH(QByteArray, da1);
    QFETCH(QStringList, caches);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    fenetreAvecTexte(texte);
    // The file is written before its entry is chosen, because choosing is what reads it.
    if (!da1.isEmpty())
        env.ecrire(QStringLiteral("conte.da1"), da1);
    Newoutils* w = ouvrir();
    choisir(w, choix);
    QTest::mouseClick(w->commencer, Qt::LeftButton);

    QCOMPARE(w->nb_trous, int(caches.size()));
    QCOMPARE(g.nb_mots, int(caches.size()));
    QStringList vus;
    // Starting from -1 lets token 0 be a blank. Strictly rising tags mean that the blanks follow
    // the text and that no token is used twice, which repondreTout and the loop in feuille() count
    // on.
    int avant = -1;
    for (int b = 0; b < w->nb_trous; ++b) {
        const int k = tag(w, b);
        QVERIFY(k > avant);
        avant = k;
        vus << jeton(k);
        // The length counts the whole token with its blanks: ". " has length 2, although a pupil
        // types one character.
        QCOMPARE(w->longueurs_trous[b], int(jeton(k).size()));
        QVERIFY(w->Etiquette1[b]->text().isEmpty());
    }
    QCOMPARE(vus, caches);
    QCOMPARE(visibles(w).size(), caches.size());
    for (int b = w->nb_trous; b < Newoutils::kNbTrous; ++b)
        QVERIFY(w->trous[b].tag.isEmpty());
    // The hidden tokens are not drawn; every other token is, once.
    QStringList dessines;
    // Since a text below the forty-blank limit has each matching token hidden, a hidden word must
    // not be drawn anywhere. Tokens of one character once trimmed, such as "a" or ". ", are passed
    // over.
    for (const rt::Trace& t : w->fond->traces())
        dessines << t.texte;
    for (const QString& c : caches)
        if (c.trimmed().size() > 1)
            QCOMPARE(dessines.count(c), 0);
}

// Begin with a list the text lacks: the message, the text drawn without
// blanks, the list kept; another list then lays its blanks over a freshly
// cleared window.
void TestNewoutils::sansTrouPuisAutreListe()
{
    // The default list is the articles, and this text has none. The tutor is on, so the missing
    // feedback at the end comes from the unanswered blanks and not from the setting.
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = fenetreAvecTexte(QStringLiteral("Dogs run fast. Cats sleep."), true);
    Newoutils* w = ouvrir();

    tavtest::Repondeur rep;
    QString vu, titre;
    rep.attendre(QStringLiteral("MsgBox"), [&](QWidget* b) {
        auto* mb = static_cast<QMessageBox*>(b);
        vu = mb->text();
        titre = mb->windowTitle();
        tavtest::cliquerBouton(mb, QMessageBox::Ok);
    });
    QTest::mouseClick(w->commencer, Qt::LeftButton);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(vu, QStringLiteral("This text contains no: articles/pronouns"));
    QCOMPARE(titre, QStringLiteral("Tavoro 32 US"));
    // Begin without a blank leaves the window half started: the reading text is gone and Help is
    // off, but the chooser and Begin stay and the timer does not run. That is what lets the pupil
    // pick another list and press Begin again.
    QCOMPARE(w->nb_trous, 0);
    QCOMPARE(g.nb_mots, 0);
    QVERIFY(visibles(w).isEmpty());
    QVERIFY(rt::visible(w->ListeModif1));
    QVERIFY(rt::visible(w->commencer));
    QVERIFY(!rt::visible(w->Commande2));
    QVERIFY(!rt::visible(w->Texte1));
    QVERIFY(!w->aide->isEnabled());
    QVERIFY(!w->Minuterie1->enabled());
    // Counts how often a word was drawn on the canvas. "Dogs" must still count 1 after the second
    // Begin; a canvas that was not cleared first would give 2.
    auto compter = [w](const QString& mot) {
        int n = 0;
        for (const rt::Trace& t : w->fond->traces())
            n += t.texte == mot;
        return n;
    };
    QCOMPARE(compter(QStringLiteral("Dogs")), 1);
    // Nothing to type into.
    QTest::keyClicks(w->commencer, QStringLiteral("ab"));
    QVERIFY(w->Etiquette1[0]->text().isEmpty());

    choisir(w, Newoutils::Ponctuation);
    QTest::mouseClick(w->commencer, Qt::LeftButton);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(w->nb_trous, 2);
    QCOMPARE(jeton(tag(w, 0)), QStringLiteral(". "));
    QCOMPARE(jeton(tag(w, 1)), QStringLiteral("."));
    QCOMPARE(compter(QStringLiteral("Dogs")), 1);
    QVERIFY(!rt::visible(w->ListeModif1));
    QVERIFY(rt::visible(w->Commande2));

    // End with nothing answered: no feedback (blanks left), no mark.
    QTest::mouseClick(w->Commande1, Qt::LeftButton);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QVERIFY(!rt::Registre::existante(QStringLiteral("newoutils")));
    QCOMPARE(g.fiche_eleve.nb_faits[3], qint16(0));
    QCOMPARE(g.resultats_a_sauver, 0);
    // The main window's timer is started by the feedback, as finTuteur() shows, so a stopped timer
    // confirms that none was given.
    QVERIFY(!f->Minuterie1->enabled());
}

// ---- Layout ------------------------------------------------------------------

void TestNewoutils::dessin_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<double>("facteur");
    QTest::addColumn<double>("interligne");
    // The size kept for the labels is a whole number: 14 x 1.25 = 17.5 becomes 18, and 12 x 1.25 =
    // 15 stays as it is. The canvas font itself keeps the 17.5.
    QTest::addColumn<int>("taille");

    // The gap is 2 x factor taken to the nearest, halves to even.
    QTest::newRow("factor 1.25: gap 2, 17.5 points") << kLong << 1.25 << 2.0 << 18;
    QTest::newRow("factor 1.5: gap 3, 21 points") << kLong << 1.5 << 3.0 << 21;
    QTest::newRow("600 characters or more: no gap, 12 points")
        << kLong + QStringLiteral("\r\n") + kLong << 1.25 << 0.0 << 15;
}

// Replays the tokens and checks the pen's rules: the left margin is
// 4 x factor; a blank starts a new line whenever its word would pass
// 480 x factor, another token only when it is wider than 10 points; a
// blank label stands factor points right of the pen and is factor points
// wider than its word.
void TestNewoutils::dessin()
{
    QFETCH(QString, texte);
    QFETCH(double, facteur);
    QFETCH(double, interligne);
    QFETCH(int, taille);
    tavtest::Environnement env;
    tavtest::preparerEtat(env, facteur);
    fenetreAvecTexte(texte);
    Newoutils* w = ouvrir();
    QTest::mouseClick(w->commencer, Qt::LeftButton);
    // Guards against an empty check: with few blanks, the rules for them would hardly be tried.
    QVERIFY(w->nb_trous > 10);
    rt::Canevas* c = w->fond;
    QCOMPARE(c->unite(), rt::Unite::Points);
    QCOMPARE(w->interligne, interligne);
    QCOMPARE(w->taille_police, taille);
    QCOMPARE(c->police().pointSizeF(), (texte.size() < 600 ? 14 : 12) * facteur);
    const double marge = 4 * facteur;
    const double limite = 480 * facteur;
    const double ligne = c->TextHeight(QStringLiteral("X"));

    // Turns the tags round, from token index to blank number, so the replay below can ask of each
    // token whether it is hidden.
    QMap<int, int> blancs;
    for (int b = 0; b < w->nb_trous; ++b)
        blancs.insert(tag(w, b), b);

    // The replay moves its own pen (x, y) through the tokens and takes the drawn pieces in order,
    // n being the next one due. The pen must follow the window's order of steps exactly, since an
    // error on one token shifts those after it.
    const QList<rt::Trace>& traces = c->traces();
    qsizetype n = 0;
    double x = marge, y = 0;
    bool retour = false;
    // Positions are sums of many fractional widths, so they are compared with a small tolerance
    // and not for equality.
    auto proche = [](double a, double b) { return std::abs(a - b) < 1e-6; };
    for (int k = 0; k < g.nb_elements; ++k) {
        const QString t = jeton(k);
        const double largeur = c->TextWidth(t);
        const bool blanc = blancs.contains(k);
        // With factor 1.25 the margin is 5 and the limit 600. A word 20 points wide at x = 590
        // would end at 610, so it starts a new line. A full stop of 6 points at x = 598 stays
        // where it is, unless it is itself a blank.
        if (x + largeur > limite && (blanc || largeur > 10)) {
            y += c->TextHeight(t) + interligne;
            x = marge;
            retour = true;
        }
        if (blanc) {
            const Newoutils::Trou& b = w->trous[blancs.value(k)];
            QLabel* e = w->Etiquette1[blancs.value(k)];
            QCOMPARE(e->parentWidget(), c);
            QVERIFY2(proche(b.gauche, x + facteur), qPrintable(t));
            QVERIFY2(proche(b.haut, y), qPrintable(t));
            QVERIFY(proche(b.largeur, largeur + facteur));
            QCOMPARE(b.hauteur, c->TextHeight(t));
            QCOMPARE(e->geometry(), c->rectangle(b.gauche, b.haut, b.largeur, b.hauteur));
            // The pen stops at the end of the word's room, and the label reaches one factor
            // further. With factor 1.25, x = 5 and a word of 30, the label runs from 6.25 to 37.5
            // and the pen goes to 36.25.
            x += facteur + largeur;
            continue;
        }
        // A token holding line ends is drawn piece by piece. Each line end sends the pen to 0, not
        // to the margin, and down by one line height without the extra gap. An empty piece leaves
        // no trace, so n must not advance for it.
        const QStringList morceaux = t.split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < morceaux.size(); ++i) {
            if (i > 0) {
                x = 0;
                y += ligne;
            }
            if (morceaux.at(i).isEmpty())
                continue;
            QVERIFY2(n < traces.size(), "a token was not drawn");
            const rt::Trace& r = traces.at(n++);
            QCOMPARE(r.texte, morceaux.at(i));
            QCOMPARE(r.couleur, rt::QBColor(0));
            QVERIFY2(proche(r.x, x) && proche(r.y, y), qPrintable(r.texte));
            x += c->TextWidth(r.texte);
        }
        // The left margin is restored only after the whole token, ready for the next word.
        if (morceaux.size() > 1)
            x = marge;
    }
    // The loop has shown that each expected piece was drawn; this shows that nothing more was.
    QCOMPARE(n, traces.size());
    QVERIFY2(retour, "the text never wrapped");
}

// ---- Typing ------------------------------------------------------------------

void TestNewoutils::frappe_data()
{
    // In the keys, \b stands for Backspace, which is why the test uses taper and not plain
    // keyClicks.
    QTest::addColumn<QString>("touches");
    QTest::addColumn<QString>("legende");

    // The first blank hides "The".
    QTest::newRow("letters") << "Th" << "Th";
    // "The" allows three characters, so the fourth key is dropped. The other rows are kept to
    // three accepted characters at most, so that the limit does not blur what they test.
    QTest::newRow("no more than the token's length") << "Thee" << "The";
    QTest::newRow("punctuation marks are typed") << ",;:" << ",;:";
    QTest::newRow("the other marks") << "!?." << "!?.";
    QTest::newRow("no first-letter key") << "*" << "";
    QTest::newRow("star not added") << "a*b" << "ab";
    QTest::newRow("other signs not added") << "a(b)" << "ab";
    QTest::newRow("accented letter") << QStringLiteral("é") << QStringLiteral("é");
    QTest::newRow("apostrophe, hyphen and digit") << "'-1" << "'-1";
    // The "x" is the third character and fills the blank; Backspace takes it off again, so a full
    // blank can still be corrected.
    QTest::newRow("backspace") << "Thx\b" << "Th";
    QTest::newRow("backspace on an empty blank") << "\b" << "";
}

void TestNewoutils::frappe()
{
    QFETCH(QString, touches);
    QFETCH(QString, legende);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    fenetreAvecTexte(kTexte);
    Newoutils* w = ouvrir();
    QTest::mouseClick(w->commencer, Qt::LeftButton);

    tavtest::taper(w->Commande2, touches);
    QCOMPARE(w->Etiquette1[0]->text(), legende);
    // Filling a blank does not submit it: the current blank changes on a validating key, not on
    // the last letter.
    QCOMPARE(w->trou_courant, 0);
    QCOMPARE(w->Etiquette1[0]->font().pointSize(), w->taille_police);
    QVERIFY(w->Etiquette1[1]->text().isEmpty());
}

void TestNewoutils::touchesQuiValident_data()
{
    QTest::addColumn<int>("touche");
    QTest::addColumn<bool>("valide");
    QTest::newRow("Enter") << int(Qt::Key_Return) << true;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << true;
    QTest::newRow("Space") << int(Qt::Key_Space) << true;
    QTest::newRow("Tab moves on, checks nothing") << int(Qt::Key_Tab) << false;
}

void TestNewoutils::touchesQuiValident()
{
    QFETCH(int, touche);
    QFETCH(bool, valide);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    fenetreAvecTexte(kTexte);
    Newoutils* w = ouvrir();
    QTest::mouseClick(w->commencer, Qt::LeftButton);
    // A marker value: if it is still there after the key, no check has run.
    g.tampon_reponse = QStringLiteral("untouched");

    QTest::keyClicks(w->Commande2, QStringLiteral("Th"));
    QTest::keyClick(w->Commande2, static_cast<Qt::Key>(touche));
    if (!valide) {
        QCOMPARE(w->trou_courant, 0);
        QCOMPARE(g.tampon_reponse, QStringLiteral("untouched"));
        QCOMPARE(w->Etiquette1[0]->text(), QStringLiteral("Th"));
        // Tab keeps its usual role of moving the focus, so it leaves the button and the typed
        // letters stay unchecked.
        QVERIFY(w->focusWidget() != w->Commande2);
        return;
    }
    // One check, of what was typed, the key itself not added.
    QCOMPARE(g.tampon_reponse, QStringLiteral("Th"));
    QCOMPARE(w->trou_courant, 1);
    // "Th" is close enough to "The" to count, and the label then shows the full token. Until the
    // last blank score_exercice is a running count of accepted answers; after it, it holds the
    // mark out of ten.
    QCOMPARE(g.score_exercice, 1);
    QCOMPARE(w->Etiquette1[0]->text(), QStringLiteral("The"));
    QVERIFY(w->Etiquette1[1]->text().isEmpty());
    QCOMPARE(rt::fond(w->Etiquette1[1]), rt::QBColor(14));
    QCOMPARE(w->focusWidget(), w->Commande2);
}

void TestNewoutils::clavierAccents()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    fenetreAvecTexte(kTexte);
    Newoutils* w = ouvrir();
    QTest::mouseClick(w->commencer, Qt::LeftButton);
    // A language's builder would give the key its letter and show it.
    w->clavier[0]->setText(QStringLiteral("â"));
    // The English version leaves this key hidden, so the test shows it and waits for the window to
    // be exposed; the click then lands on a key that is really on screen.
    w->clavier[0]->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));

    QTest::keyClicks(w->Commande2, QStringLiteral("The"));
    QTest::mouseClick(w->clavier[0], Qt::LeftButton);
    // Neither the length limit nor the filter applies to a key.
    QCOMPARE(w->Etiquette1[0]->text(), QStringLiteral("Theâ"));

    QTest::keyClick(w->Commande2, Qt::Key_Return);
    repondreTout(w, 1);
    // The current blank now has index 5, one past the last blank but still a valid label in the
    // pool. The comparison below therefore covers the whole pool, since a stray key would write
    // into that unused label.
    QCOMPARE(w->trou_courant, w->nb_trous);
    QStringList apres;
    for (QLabel* e : w->Etiquette1)
        apres << e->text();
    // Nothing changes once every blank is answered.
    QTest::mouseClick(w->clavier[0], Qt::LeftButton);
    // The keys go to the window itself because the "Next word" button is hidden once the last
    // blank is answered.
    QTest::keyClicks(w, QStringLiteral("ab"));
    QTest::keyClick(w, Qt::Key_Backspace);
    for (int i = 0; i < Newoutils::kNbTrous; ++i)
        QCOMPARE(w->Etiquette1[i]->text(), apres.at(i));
}

// ---- Grading -----------------------------------------------------------------

void TestNewoutils::notation_data()
{
    // The colour numbers are QBColor values: 2 green for exact, 6 dark yellow for close, 12 light
    // red for wrong. The test answers the remaining blanks correctly, so the mark depends on the
    // first answer alone.
    QTest::addColumn<int>("choix");
    QTest::addColumn<bool>("tuteur");
    QTest::addColumn<QString>("reponse"); // typed into the first blank
    QTest::addColumn<QString>("attendu");
    QTest::addColumn<int>("couleur");
    QTest::addColumn<int>("note");

    // Articles: 5 blanks, the first "The"; punctuation: 3 blanks, the
    // first ". ".
    QTest::newRow("exact") << 0 << false << "The" << "The" << 2 << 10;
    QTest::newRow("lower-case article: close, counted") << 0 << false << "the" << "The" << 6 << 10;
    QTest::newRow("wrong: 4 of 5") << 0 << false << "dog" << "The" << 12 << 8;
    // Even with the tutor on, a wrong answer gives no second try: the right word is filled in and
    // the next blank becomes current.
    QTest::newRow("wrong in tutor mode: accepted at once") << 0 << true << "dog" << "The" << 12 << 8;
    QTest::newRow("full stop without its blank: exact, bold") << 5 << false << "." << ". " << 2 << 10;
    // floor(2 / 3 x 10): rounded down, not to the nearest.
    QTest::newRow("empty: 2 of 3 gives 6") << 5 << false << "" << ". " << 12 << 6;
}

void TestNewoutils::notation()
{
    QFETCH(int, choix);
    QFETCH(bool, tuteur);
    QFETCH(QString, reponse);
    QFETCH(QString, attendu);
    QFETCH(int, couleur);
    QFETCH(int, note);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = fenetreAvecTexte(kTexte, tuteur);
    // One earlier run and earlier speed and comprehension to average with.
    g.fiche_eleve.notes[3] = 9;
    // With a count of 1, each new average is half the sum of the old and the new value. For a mark
    // of 8: (9 + 8) / 2 = 8 rounded down, speed (9000 + 10800) / 2 = 9900, and comprehension (50 +
    // 80) / 2 = 65, the mark being taken as a percentage.
    g.fiche_eleve.nb_faits[3] = 1;
    g.fiche_eleve.vitesse = 9000;
    g.fiche_eleve.comprehension = 50;
    g.nb_exercices = 1;
    Newoutils* w = ouvrir();
    choisir(w, choix);
    QTest::mouseClick(w->commencer, Qt::LeftButton);

    tavtest::Repondeur rep; // no hint popup, whatever the tutor mode
    repondre(w, reponse);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QLabel* e = w->Etiquette1[0];
    QCOMPARE(e->text(), attendu);
    QCOMPARE(g.couleur_reponse, couleur);
    QCOMPARE(encre(e), rt::QBColor(couleur));
    QCOMPARE(rt::fond(e), rt::QBColor(15));
    QVERIFY(!e->font().underline());
    QCOMPARE(e->font().bold(), choix == Newoutils::Ponctuation);
    QCOMPARE(e->font().pointSize(), w->taille_police);
    // indice_mot keeps the token index of the blank just graded, while trou_courant has already
    // moved on.
    QCOMPARE(g.indice_mot, tag(w, 0));
    QCOMPARE(w->trou_courant, 1);

    // 30 tokens in 15 seconds: one word a second, 10800 an hour.
    g_heure = 1015.4;
    // The clock began at 1000, so 15.4 seconds have passed and the display drops the fraction. The
    // tick comes before the last answers, because the last one stops the timer and the speed is
    // worked out from this duration.
    w->Minuterie1_Timer();
    QCOMPARE(w->duree->text(), QStringLiteral("15"));
    repondreTout(w, 1);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(g.score_exercice, note);
    QVERIFY(!rt::visible(w->Commande2));
    QVERIFY(!w->Minuterie1->enabled());
    QCOMPARE(g.fiche_eleve.notes[3], qint16((9 + note) / 2));
    QCOMPARE(g.fiche_eleve.nb_faits[3], qint16(2));
    // Entry 1 belongs to another exercise and must not move.
    QCOMPARE(g.fiche_eleve.nb_faits[1], qint16(0));
    QCOMPARE(g.fiche_eleve.vitesse, qint32((10800 + 9000) / 2));
    QCOMPARE(g.fiche_eleve.comprehension, qint32(rt::arrondi((50 + 10.0 * note) / 2)));
    // The last answer folds the marks, but the exercise is counted only when End closes it, which
    // is why the number is 1 here and 2 below.
    QCOMPARE(g.nb_exercices, 1);

    // With the tutor on and no blank left, End opens the feedback box. The reply is armed just
    // before the click, so a box that came earlier would have been reported as unexpected.
    if (tuteur)
        rep.cliquer(QStringLiteral("tuteur"), QStringLiteral("Commande1"));
    QTest::mouseClick(w->Commande1, Qt::LeftButton);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    // The feedback starts this timer on the main window; it is stopped here so that it does not
    // fire later in the run.
    f->Minuterie1->setEnabled(false);
    QVERIFY(!rt::Registre::existante(QStringLiteral("newoutils")));
    QCOMPARE(g.nb_exercices, 2);
    QCOMPARE(g.resultats_a_sauver, 1);
}

void TestNewoutils::quaranteTrous_data()
{
    QTest::addColumn<int>("justes");
    QTest::addColumn<int>("note");
    QTest::newRow("40 of 40") << 40 << 10;
    // 39 / 40 x 10 = 9.75, rounded down to 9: a single mistake is enough to lose the 10.
    QTest::newRow("39 of 40 gives 9") << 39 << 9;
    QTest::newRow("none right gives 0, still saved") << 0 << 0;
}

// 45 articles: the first 40 are blanks, the last five stay printed; the
// mark divides by 40.
void TestNewoutils::quaranteTrous()
{
    QFETCH(int, justes);
    QFETCH(int, note);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    fenetreAvecTexte(articles(45));
    g.resultats_a_sauver = 0;
    Newoutils* w = ouvrir();
    QTest::mouseClick(w->commencer, Qt::LeftButton);
    QCOMPARE(w->nb_trous, 40);
    QCOMPARE(visibles(w).size(), 40);
    for (int b = 0; b < 40; ++b)
        QCOMPARE(tag(w, b), 4 * b);
    // The five articles beyond the fortieth must appear in the drawing, 45 - 40 = 5, and the
    // hidden ones must not.
    int imprimes = 0;
    for (const rt::Trace& t : w->fond->traces())
        imprimes += t.texte == QLatin1String("a");
    QCOMPARE(imprimes, 5);

    for (int b = 0; b < 40; ++b)
        repondre(w, b < justes ? QStringLiteral("a") : QStringLiteral("x"));
    QCOMPARE(w->trou_courant, 40);
    QCOMPARE(g.score_exercice, note);
    // No earlier run is counted, so the mark is stored as it is, without averaging.
    QCOMPARE(g.fiche_eleve.notes[3], qint16(note));
    QCOMPARE(g.fiche_eleve.nb_faits[3], qint16(1));

    // Keys after the last blank change nothing.
    QTest::keyClicks(w, QStringLiteral("a,"));
    QCOMPARE(w->trou_courant, 40);
    // The label shows "a" even in the row answered with "x", because grading replaces a wrong
    // answer with the right token.
    QCOMPARE(w->Etiquette1[39]->text(), QStringLiteral("a"));

    tavtest::Repondeur rep;
    QTest::mouseClick(w->Commande1, Qt::LeftButton);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    // A finished exercise is kept even with a mark of 0.
    QCOMPARE(g.resultats_a_sauver, 1);
    QCOMPARE(g.nb_exercices, 1);
}

// ---- End ---------------------------------------------------------------------

void TestNewoutils::finTuteur_data()
{
    QTest::addColumn<bool>("tuteur");
    // The text has five blanks, so 4 answers stop at the last one and 5 complete the exercise.
    QTest::addColumn<int>("reponses");
    QTest::addColumn<bool>("retour");

    QTest::newRow("tutor, every blank answered") << true << 5 << true;
    QTest::newRow("tutor, at the last blank: no feedback") << true << 4 << false;
    QTest::newRow("no tutor") << false << 5 << false;
}

// The feedback box is up while the clock passes the limit and ticks: the
// work is folded once.
void TestNewoutils::finTuteur()
{
    QFETCH(bool, tuteur);
    QFETCH(int, reponses);
    QFETCH(bool, retour);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = fenetreAvecTexte(kTexte, tuteur);
    // A guarded pointer, since End destroys the window and the reply below runs while that is
    // under way; it turns null if the window is already gone.
    QPointer<Newoutils> w = ouvrir();
    QTest::mouseClick(w->commencer, Qt::LeftButton);
    g_heure = 1015;
    w->Minuterie1_Timer();
    for (int b = 0; b < reponses; ++b)
        repondre(w, jeton(tag(w, b)));
    // The main text is hidden first, so finding it visible afterwards shows that ending the
    // exercise brought it back.
    tavtest::masquerTexte(f);

    tavtest::Repondeur rep;
    bool cacheVu = false;
    if (retour)
        rep.attendre(QStringLiteral("tuteur"), [&](QWidget* boite) {
            // The clock jumps to 4000 seconds after the start, well past the limit, and the
            // handler is called directly, so a stopped timer is no protection. If a tick ended the
            // exercise again, the counts below would be 2. The speed must still come from the 15
            // seconds.
            cacheVu = w && rt::visible(w->cache);
            g_heure = 5000;
            if (w)
                w->Minuterie1_Timer();
            if (w)
                w->Minuterie1_Timer();
            tavtest::cliquerSur(boite, QStringLiteral("Commande1"));
        });
    QTest::mouseClick(w->Commande1, Qt::LeftButton);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(f->Minuterie1->enabled(), retour);
    f->Minuterie1->setEnabled(false);
    QVERIFY(!rt::Registre::existante(QStringLiteral("newoutils")));
    QVERIFY(tavtest::texteMontre(f));
    QCOMPARE(g.nb_exercices, 1);
    QCOMPARE(g.fiche_eleve.nb_faits[15], qint16(1));
    // Two folds with different conditions: entry 15, the readability, is updated each time the
    // exercise ends, and entry 3, the mark, only when the last blank has been answered.
    QCOMPARE(g.fiche_eleve.nb_faits[3], qint16(reponses == 5 ? 1 : 0));
    QCOMPARE(g.resultats_a_sauver, 1);
    if (retour) {
        QVERIFY(cacheVu);
        // 30 tokens in 15 seconds: floor(15 / 15) x 10800.
        QCOMPARE(g.vitesse_exercice, qint32(10800));
        QCOMPARE(g.comprehension_exercice, qint32(100));
    }
}

void TestNewoutils::finAvantCommencer_data()
{
    QTest::addColumn<int>("moyenne");
    QTest::addColumn<int>("nombre");
    QTest::addColumn<int>("lisibilite");
    // The new average is floor((average x count + readability) / (count + 1)). For the first row
    // that is (0 x 3 + 60) / 4 = 15.
    QTest::addColumn<int>("nouvelle");

    // The test is on the count: an average of 0 already counted is
    // averaged, not replaced.
    QTest::newRow("average 0 counted 3 times") << 0 << 3 << 60 << 15;
    // With a count of 0 the stored 40 means nothing and must not weigh on the result.
    QTest::newRow("count 0: the first value") << 40 << 0 << 60 << 60;
    QTest::newRow("mean rounded down") << 40 << 1 << 61 << 50;
    // (0 - 7) / 2 = -3.5 goes down to -4. Plain integer division in C++ would cut it to -3, so the
    // fold needs a real floor.
    QTest::newRow("negative mean floors") << 0 << 1 << -7 << -4;
}

// End before Begin: no mark and no feedback, but the readability fold and
// nb_exercices + 1.
void TestNewoutils::finAvantCommencer()
{
    QFETCH(int, moyenne);
    QFETCH(int, nombre);
    QFETCH(int, lisibilite);
    QFETCH(int, nouvelle);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = fenetreAvecTexte(kTexte, true);
    g.fiche_eleve.notes[15] = static_cast<qint16>(moyenne);
    g.fiche_eleve.nb_faits[15] = static_cast<qint16>(nombre);
    g.lisibilite = lisibilite;
    Newoutils* w = ouvrir();
    // Hidden by hand, so that the last check proves that End shows the main text again even when
    // the exercise never began.
    f->Texte1->hide();

    tavtest::Repondeur rep;
    QTest::mouseClick(w->Commande1, Qt::LeftButton);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QVERIFY(!rt::Registre::existante(QStringLiteral("newoutils")));
    QCOMPARE(g.fiche_eleve.notes[15], qint16(nouvelle));
    QCOMPARE(g.fiche_eleve.nb_faits[15], qint16(nombre + 1));
    QCOMPARE(g.nb_exercices, 1);
    QCOMPARE(g.resultats_a_sauver, 0);
    QCOMPARE(g.fiche_eleve.nb_faits[3], qint16(0));
    QCOMPARE(g.fiche_eleve.vitesse, 0);
    QVERIFY(!f->Minuterie1->enabled());
    QVERIFY(rt::visible(f->Texte1));
}

// ---- Time limit --------------------------------------------------------------

void TestNewoutils::limiteDeTemps_data()
{
    QTest::addColumn<double>("heure");
    QTest::addColumn<bool>("boite");
    QTest::addColumn<bool>("fin");
    // The clock starts at 1000, so 2900 is 1900 seconds of work. The limit itself is still
    // allowed; the exercise ends when it is exceeded.
    QTest::newRow("1900 s: still running") << 2900.0 << false << false;
    QTest::newRow("1901 s: ends") << 2901.0 << false << true;
    QTest::newRow("1901 s under a box: ends after it") << 2901.0 << true << true;
}

void TestNewoutils::limiteDeTemps()
{
    QFETCH(double, heure);
    QFETCH(bool, boite);
    QFETCH(bool, fin);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    fenetreAvecTexte(kTexte, true);
    QPointer<Newoutils> w = ouvrir();
    QTest::mouseClick(w->commencer, Qt::LeftButton);
    // One right answer out of five: enough to have something to save, not enough for a mark or for
    // feedback.
    repondre(w, QStringLiteral("The"));

    g_heure = heure;
    if (boite) {
        tavtest::Repondeur rep;
        bool encoreLa = false;
        // The tick comes while another box is open. The window must then neither close nor begin
        // to end, as it would vanish beneath the box. The end is put off, and the next tick, after
        // the box is closed, carries it out.
        rep.attendre(QStringLiteral("MsgBox"), [&](QWidget* b) {
            w->Minuterie1_Timer();
            encoreLa = w && !w->finEnCours();
            tavtest::cliquerBouton(b, QMessageBox::Ok);
        });
        // MsgBox returns only when the box has been answered, so the reply must already be armed
        // and encoreLa is set by the next line.
        rt::MsgBox(QStringLiteral("Another box"));
        QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
        QVERIFY(encoreLa);
        QCOMPARE(g.nb_exercices, 0);
    }
    tavtest::Repondeur rep; // blanks left: no feedback
    w->Minuterie1_Timer();
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    if (!fin) {
        QVERIFY(w);
        QCOMPARE(w->duree->text(), QStringLiteral("1900"));
        QCOMPARE(g.nb_exercices, 0);
        return;
    }
    QVERIFY(!rt::Registre::existante(QStringLiteral("newoutils")));
    QCOMPARE(g.nb_exercices, 1);
    QCOMPARE(g.fiche_eleve.nb_faits[15], qint16(1));
    // Not finished: no mark, but one right answer flags the save.
    QCOMPARE(g.fiche_eleve.nb_faits[3], qint16(0));
    QCOMPARE(g.resultats_a_sauver, 1);
}

// ---- Printed sheet -----------------------------------------------------------

void TestNewoutils::feuille_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<int>("choix");
    QTest::addColumn<QString>("titre");

    // The heading repeats the list's name just as the chooser shows it, file name and remark
    // included.
    QTest::newRow("articles") << kTexte << 0
                              << "Find the articles/pronouns who are missing in the text.";
    QTest::newRow("punctuation, a blank printed as its two characters")
        << kTexte << int(Newoutils::Ponctuation) << "Find the punctuation who are missing in the text.";
    // The five articles past the limit are printed in clear, as they are on the screen.
    QTest::newRow("forty blanks of 45") << articles(45) << 0
                                        << "Find the articles/pronouns who are missing in the text.";
    QTest::newRow("the teacher's list, named as shown")
        << kTexte << 2 << "Find the conte.da1 (external file) who are missing in the text.";
}

// Printed in the middle of the exercise: every blank is masked, answered or
// not, one underscore per character; no word bank.
void TestNewoutils::feuille()
{
    QFETCH(QString, texte);
    QFETCH(int, choix);
    QFETCH(QString, titre);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = fenetreAvecTexte(texte);
    // Written in each row, although only the one that chooses entry 2 reads it.
    env.ecrire(QStringLiteral("conte.da1"), "dog\r\n");
    f->action(QStringLiteral("imp_exo"))->setChecked(true);
    Newoutils* w = ouvrir();
    choisir(w, choix);
    QTest::mouseClick(w->commencer, Qt::LeftButton);
    QVERIFY(rt::visible(w->imp));
    // One blank is answered before printing, so the comparison below shows that the sheet masks it
    // like the open ones.
    repondre(w, jeton(tag(w, 0)).trimmed());
    QCOMPARE(w->trou_courant, 1);

    // Rebuilds the expected body from the tokens: "The" becomes "___" and ". " becomes "__". The
    // tags rise, so one counter b is enough, and testing b first keeps tag() from reading an
    // unused blank.
    QString attendu;
    QList<qsizetype> longueurs;
    for (int k = 0, b = 0; k < g.nb_elements; ++k) {
        if (b < w->nb_trous && tag(w, b) == k) {
            attendu += QString(jeton(k).size(), QLatin1Char('_'));
            longueurs << jeton(k).size();
            ++b;
        } else {
            attendu += jeton(k);
        }
    }

    tavtest::Repondeur rep;
    QTest::mouseClick(w->imp, Qt::LeftButton);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QVERIFY(sortie().contenu().startsWith("%PDF"));

    // The page is read back as its list of elements, because the PDF bytes themselves only tell
    // that a document was produced. Elements that are not text are left out.
    QList<ElementPage> textes;
    for (const ElementPage& e : rt::Imprimante::instance().page())
        if (e.genre == ElementPage::Genre::Texte)
            textes << e;
    QVERIFY(textes.size() > 3);
    const QString regle = textes.at(0).texte;
    // The rule is itself a text made of underscores, longer than 40 characters, so it cannot be
    // mistaken for one of the masked words, which are much shorter.
    QVERIFY(regle.size() > 40 && regle.count(QLatin1Char('_')) == regle.size());
    QCOMPARE(textes.at(1).texte, titre);
    QCOMPARE(textes.at(1).taillePolice, 8.0);
    QCOMPARE(textes.at(2).texte, regle);
    // The body follows the heading and nothing follows the body.
    const QList<ElementPage> corps = textes.mid(3);
    QCOMPARE(corps.first().x, 1.0);
    QCOMPARE(corps.first().y, 6.0);
    // The body may be split into any number of pieces, so the pieces are joined before comparing.
    // A masked blank must however be a piece of its own, or the run lengths would not match the
    // token lengths.
    QString imprime;
    QList<qsizetype> runs;
    for (const ElementPage& e : corps) {
        QVERIFY(e.texte != regle);
        imprime += e.texte;
        if (e.texte.startsWith(QLatin1Char('_')))
            runs << e.texte.size();
    }
    QCOMPARE(imprime, attendu);
    QCOMPARE(runs, longueurs);
    QCOMPARE(g.nb_mots, w->nb_trous);

    // Printed once: the picture is gone, the exercise goes on.
    QVERIFY(!rt::visible(w->imp));
    // The same window object, not a new one: printing must not close or reopen the exercise.
    QCOMPARE(rt::Registre::existante(QStringLiteral("newoutils")), w);
    QVERIFY(rt::visible(w->Commande2));
}

// Provides a main() with a QApplication, which widgets need. The moc file is included after it
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestNewoutils)
#include "test_newoutils.moc"
