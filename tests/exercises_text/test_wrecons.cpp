// Text reconstruction on a real main window holding an analysed current
// text: opened by the launcher and by its two menus, the reading countdown
// on a clock of the test's own, the masking with its quirks, answers typed
// into the real answer box, the tutor's two hints answered in the real
// popup with scripted draws, the joker, two players, the end fold and the
// printed sheet in a real PDF.
#include "app/boites.h"
#include "app/etat.h"
#include "app/feuille1.h"
#include "app/lanceur.h"
#include "exercises_text/aide_exo.h"
#include "exercises_text/wrecons.h"
#include "runtime/bouton_image.h"
#include "runtime/couleurs.h"
#include "runtime/formes.h"
#include "runtime/hasard.h"
#include "runtime/imprimante.h"
#include "tests/support/boites.h"
#include "tests/support/environnement.h"
#include "tests/support/exercices.h"
#include "tests/support/impression.h"
#include "tests/support/texte.h"

#include <QFile>
#include <QPointer>
#include <QTest>
#include <QTextCursor>
#include <optional>

using tav::g;
using tav::Wrecons;

namespace {

// The test's own clock (tavtest::horloge), moved by hand.
double& g_horloge = tavtest::horloge();

// The main window with `texte` as its current text, on a clock of the
// test's own.
tav::Feuille1* fenetreAvecTexte(const QString& texte, double horloge = 1000)
{
    // The window comes first and the clock after it, both before an exercise opens. The default of
    // 1000 is the value the opening test later expects in debut_lecture.
    tav::Feuille1* f = tavtest::fenetreAvecTexte(texte);
    tavtest::demarrerHorloge(horloge);
    return f;
}

// Looked up on each call, so no pointer to the menu action outlives the main window of one test.
// The main window must exist, because the result is used without a check.
QAction* tuteur() { return rt::existante<tav::Feuille1>()->action(QStringLiteral("tuteur")); }

// Null when no window is registered under that name or when it has another class. The tests check
// this with QVERIFY before they use the pointer.
Wrecons* ouverte() { return qobject_cast<Wrecons*>(rt::Registre::existante(QStringLiteral("Wrecons"))); }

// Opens the window for one pupil by the launcher, the way the toolbar does;
// the tutor mode as asked once it is open.
Wrecons* lancer(bool enTutorat = false)
{
    // The launcher does not touch this flag, so a value left by a two-player test would carry over
    // without this line.
    g.mode_duel = 0;
    tav::lancer_exercice(2);
    Wrecons* w = ouverte();
    // A window that is not exposed only gives a warning here. The caller's own checks decide
    // whether the test fails.
    if (w && !QTest::qWaitForWindowExposed(w))
        qWarning("exercise window not exposed");
    // Set only after the window is open, because loading sets the mark itself from the pupil's
    // mean and would overwrite an earlier choice.
    if (w)
        tuteur()->setChecked(enTutorat);
    return w;
}

// Clicks the real button instead of calling the slot, so the connection between the two is tested
// as well.
void commencer(Wrecons* w) { QTest::mouseClick(w->commencer, Qt::LeftButton); }

// Types an answer into the answer box and presses Enter.
void repondre(Wrecons* w, const QString& mot)
{
    // The joker or a clicked hint may have left a word in the box, and the new answer would be
    // added to it. The keys go through the box's own filter, so a blank in `mot` would not arrive.
    w->reponse->clear();
    QTest::keyClicks(w->reponse, mot);
    QTest::keyClick(w->reponse, Qt::Key_Return);
}

// Qt returns line ends as a single line feed here, while texte_masque keeps CR LF. Expected screen
// texts are therefore written with \n.
QString masque(Wrecons* w) { return w->Texte->toPlainText(); }

bool disparue(const QPointer<Wrecons>& w)
{
    // A widget given to deleteLater is destroyed only when its DeferredDelete event is handled.
    // Without this call the pointer would still be set just after End, and the test would fail on
    // a window that is already closing.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return w.isNull() && !rt::Registre::existante(QStringLiteral("Wrecons"));
}

// The draw that gives joker noun k (1 to 56) in a hint.
float nom(int k) { return static_cast<float>((k - 0.5) / 56.0); }
// The largest float below 1. A draw scaled by 56 must give the last noun with it, not one past the
// end.
const float kPlusGrand = 0.99999994f;

// Twelve words to find after a first word that stays visible.
const QString kDouze = QStringLiteral(
    "Alpha bravo charlie delta foxtrot hotel india juliet kilo lima mike oscar papa.");
// In the order of the text, which is also the order in which the joker hands words out. The end
// test relies on this to skip the words that jokers have already used.
const QStringList kDouzeMots = {"bravo", "charlie", "delta", "foxtrot", "hotel", "india",
                                "juliet", "kilo", "lima", "mike", "oscar", "papa"};
const QString kCourt = QStringLiteral("Alpha bravo charlie delta foxtrot.");

// The record as the end may change it (slot 2).
using tavtest::Releve;
// Slot 2 matches the number given to lancer_exercice and the index used in notes and nb_faits.
Releve releve() { return tavtest::releve(2); }

// The visible word labels of the popup, in label order.
QStringList motsProposes(QWidget* b)
{
    // The cast is unchecked, so `b` must be the box that opens under the name aide_exo. In the
    // joker message no label is visible and the list comes back empty.
    auto* a = static_cast<tav::AideExo*>(b);
    QStringList mots;
    for (QLabel* e : std::as_const(a->Etiquette2))
        if (rt::visible(e))
            mots << e->text();
    return mots;
}

// Opens the two-player game by its menu: instruction box, the warning, the
// names asked (player 1 only when no pupil is chosen).
Wrecons* ouvrirDuel(tavtest::Repondeur& rep, const QString& nom1, const QString& nom2, bool eleveChoisi,
                    bool* avertissement = nullptr)
{
    // All replies are queued before the menu action is triggered further down, because the boxes
    // open while that trigger is still running. The order here must be the order in which the
    // boxes appear.
    rep.cliquer(QStringLiteral("recons_aide"), QStringLiteral("Commande1"));
    rep.attendre(QStringLiteral("aff_msg"), [avertissement](QWidget* b) {
        auto* m = static_cast<tav::AffMsg*>(b);
        // Asked while the window loads: not shown yet, not counting.
        Wrecons* w = ouverte();
        // The result goes into a flag for the caller to check. A QVERIFY inside the lambda would
        // only leave the lambda, not the test, and the box would stay open.
        if (avertissement)
            *avertissement = m->Label1->text() == QStringLiteral("2 players option enabled: the results are not saved!")
                             && rt::visible(m->robot_smile) && !rt::visible(m->danger) && w && !w->isVisible()
                             && !w->Minuterie1->enabled();
        // Clicked whatever the check above gave, so that the box closes and the trigger can
        // return.
        tavtest::cliquerSur(b, QStringLiteral("Command1"));
    });
    // Queues one name box. The prompt and the name are captured by value, because the inner lambda
    // runs long after nommer has returned.
    auto nommer = [&rep](const QString& invite, const QString& nom) {
        rep.attendre(QStringLiteral("aff_saisie"), [invite, nom](QWidget* b) {
            auto* s = static_cast<tav::AffSaisie*>(b);
            // An unexpected prompt is only reported and the name is typed anyway. If the two boxes
            // came in the wrong order, the later comparisons with joueur1 and joueur2 would show
            // it.
            if (s->Label1->text() != invite)
                qWarning("unexpected prompt: %s", qPrintable(s->Label1->text()));
            s->Text1->setText(nom);
            tavtest::cliquerSur(b, QStringLiteral("Command1"));
        });
    };
    // With a pupil chosen, player 1 takes the pupil's name and only one box opens. `nom1` is then
    // not used, and a reply queued for it would never be consumed.
    if (!eleveChoisi)
        nommer(QStringLiteral("Pupils name: N°1 ?"), nom1);
    nommer(QStringLiteral("Pupils name: N°2 ?"), nom2);
    // Runs the whole chain of boxes. When it returns the window is loaded, or the result below is
    // null.
    rt::existante<tav::Feuille1>()->action(QStringLiteral("a_deux"))->trigger();
    return ouverte();
}

} // namespace


// Qt Test calls init before and cleanup after every data row, and each test builds its own
// environment and window, so the rows do not depend on each other. Most tests follow one path:
// load a text, open the window, press Begin, type answers, then compare the window's fields, the
// masked text and the pupil's record.
class TestWrecons : public QObject {
    Q_OBJECT
private:
    // Optional, so that it can be built afresh in init and destroyed in cleanup while staying
    // alive for the whole body of a test.
    std::optional<tavtest::SortiePdf> m_sortie;

private slots:
    // Qt Test finds init and cleanup by name. A rename would turn them into ordinary tests and
    // leave the shared state in place between rows.
    void init();
    void cleanup();

    // The suffix _data ties this function to the test of the same name. Without that match the
    // test would run once with no row to fetch from.
    void ouverture_data();
    void ouverture();
    void taillePolice_data();
    void taillePolice();
    void tuteurAuChargement_data();
    void tuteurAuChargement();
    void compteARebours_data();
    void compteARebours();
    void commencerAvantLaFin();
    void compteAReboursSousAide();
    void masquage_data();
    void masquage();
    void masqueLimite();
    void reponses_data();
    void reponses();
    void texteAvecSouligne();
    void joker_data();
    void joker();
    void premierIndice_data();
    void premierIndice();
    void deuxiemeIndice();
    void duel_data();
    void duel();
    void finEnregistree_data();
    void finEnregistree();
    void finSansEnregistrement_data();
    void finSansEnregistrement();
    void finEnDouble_data();
    void finEnDouble();
    void feuilleImprimee_data();
    void feuilleImprimee();
    void touches();
    void boutonDroit();
};

void TestWrecons::init()
{
    // Built again for every row. The printing test reads the PDF path from it, while the other
    // tests have it at hand without using it.
    m_sortie.emplace(QStringLiteral("wrecons"));
}

void TestWrecons::cleanup()
{
    // This also runs when a test stops at a failed check. The clock and the scripted draws are
    // global, so draws left unused by a failed hint test would otherwise be served to the next
    // one.
    m_sortie.reset();
    rt::setHorloge(nullptr);
    rt::scripterTirages({});
}

// ---- Opening ----------------------------------------------------------------

void TestWrecons::ouverture_data()
{
    // Selects how the window is opened. The test compares the same strings, so a new row needs its
    // own branch there.
    QTest::addColumn<QString>("route");
    QTest::newRow("launcher number 2") << "launcher";
    QTest::newRow("menu alone, no box") << "seul";
    QTest::newRow("menu two players, box first") << "a_deux";
}

void TestWrecons::ouverture()
{
    QFETCH(QString, route);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = fenetreAvecTexte(QStringLiteral("Cats nap.\r\nDogs run home."));
    // Each menu starts in the mode opposite to the one it must set: "seul" starts at 1 and must
    // end at 0, "a_deux" starts at 0 and must end at 1. A menu that left the flag alone would fail
    // the check below.
    g.mode_duel = route == QLatin1String("a_deux") ? 0 : 1;

    tavtest::Repondeur rep;
    bool avertissement = false;
    Wrecons* w = nullptr;
    if (route == QLatin1String("a_deux")) {
        w = ouvrirDuel(rep, QStringLiteral("Ann"), QStringLiteral("Bob"), false, &avertissement);
    } else if (route == QLatin1String("seul")) {
        f->action(QStringLiteral("seul"))->trigger();
        w = ouverte();
    } else {
        // The launcher leaves the two-player mode as it was.
        g.mode_duel = 0;
        tav::lancer_exercice(2);
        w = ouverte();
    }
    // Checked before the window pointer, so that a box that went wrong is reported with its own
    // message and not as a missing window.
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QVERIFY(w);
    QCOMPARE(g.mode_duel, route == QLatin1String("a_deux") ? 1 : 0);
    if (route == QLatin1String("a_deux")) {
        QVERIFY(avertissement);
        QCOMPARE(w->joueur1, QStringLiteral("Ann"));
        QCOMPARE(w->joueur2, QStringLiteral("Bob"));
        // Player 2 opens the game, so the answer prompt carries the second name from the start.
        // Label4 belongs to player 1 and Label5 to player 2.
        QCOMPARE(w->quest->text(), QStringLiteral("Bob"));
        QCOMPARE(w->Label5->text(), QStringLiteral("Bob"));
        QCOMPARE(w->Label4->text(), QStringLiteral("Ann"));
    }

    QVERIFY(w->isVisible());
    QVERIFY(w->windowState() & Qt::WindowMaximized);
    // The CR LF of the source text is shown as a blank followed by a line end, hence the blank
    // after "nap.".
    QCOMPARE(masque(w), QStringLiteral("Cats nap. \nDogs run home."));
    QVERIFY(w->Texte->isReadOnly());
    QCOMPARE(w->aide->text(), QStringLiteral("Help"));
    QCOMPARE(w->commencer->text(), QStringLiteral("Begin"));
    QCOMPARE(w->fin->text(), QStringLiteral("End"));
    QCOMPARE(w->joker->text(), QStringLiteral("Joker"));
    QCOMPARE(w->tessais->text(), QStringLiteral("number of tries:"));
    QCOMPARE(w->Etiq_score->text(), QStringLiteral("correct answers:"));
    if (route != QLatin1String("a_deux"))
        QCOMPARE(w->quest->text(), QStringLiteral("Your answer"));
    QCOMPARE(rt::fond(w->commencer), QColor(217, 239, 34));
    QCOMPARE(rt::fond(w->fin), QColor(217, 239, 34));
    QVERIFY(rt::visible(w->commencer));
    // Everything that belongs to answering, scoring, printing or the two-player game must stay
    // hidden while the pupil is still reading. Only Begin is offered.
    for (QWidget* c : std::initializer_list<QWidget*>{w->reponse, w->quest, w->joker, w->just, w->faux, w->imp,
                                                      w->SSPanel1, w->tessais, w->nessais, w->Etiq_score, w->score,
                                                      w->Label2, w->Label3, w->Label4, w->Label5})
        QVERIFY2(!rt::visible(c), qPrintable(c->objectName()));
    QVERIFY(w->Minuterie1->enabled());
    // One tick a second. The start of the reading is taken from the test's clock, which still
    // stands at its default of 1000.
    QCOMPARE(w->Minuterie1->interval(), 1000);
    QCOMPARE(w->debut_lecture, 1000);
    // The joker nouns, ready for the hints.
    QCOMPARE(w->listemot.size(), 59);
    QCOMPARE(g.nb_mots_liste, 59);
    QCOMPARE(w->motListe(0), QStringLiteral("balcony"));
    QCOMPARE(w->motListe(58), QStringLiteral("brother"));
    // Index 59 is one past the last noun and must give an empty string, not a read outside the
    // list.
    QCOMPARE(w->motListe(59), QString());
    // Controls are looked up by object name, and the accent keys carry an index in theirs.
    // findChild returns null for a name that was changed, which names the missing control in the
    // failure.
    for (const char* nom : {"Texte", "Picture1", "reponse", "quest", "joker", "commencer", "fin", "tessais",
                            "nessais", "Etiq_score", "score", "Label2", "Label3", "Label4", "Label5", "just",
                            "faux", "SSPanel1", "clavier(0)", "clavier(1)", "imp", "Minuterie1", "aide"})
        QVERIFY2(w->findChild<QObject*>(QString::fromUtf8(nom)), nom);
}

void TestWrecons::taillePolice_data()
{
    // The rows come from a shared helper. Its columns must be called longueur, facteur and points,
    // since the test fetches them under those names.
    tavtest::lignesTaillePolice(1.5);
}

void TestWrecons::taillePolice()
{
    QFETCH(int, longueur);
    QFETCH(double, facteur);
    QFETCH(double, points);
    tavtest::Environnement env;
    tavtest::preparerEtat(env, facteur);
    const QString texte = tavtest::texteDeLongueur(longueur);
    tav::Feuille1* f = fenetreAvecTexte(texte);
    // Makes sure the main window kept every character. Otherwise the font size would be checked
    // against a text of another length.
    QCOMPARE(f->Texte1->texte().size(), longueur);
    Wrecons* w = lancer();
    QVERIFY(w);
    QCOMPARE(w->Texte->font().pointSizeF(), points);
}

void TestWrecons::tuteurAuChargement_data()
{
    // In each row `avant` is the opposite of `apres`, so loading has to change the mark to pass.
    // The limit lies between a mean of 7, which turns the tutor on, and 8, which turns it off; two
    // players turn it off whatever the mean.
    QTest::addColumn<int>("moyenne");
    QTest::addColumn<bool>("avant");
    QTest::addColumn<bool>("aDeux");
    QTest::addColumn<bool>("apres");
    QTest::newRow("mean 7 checks") << 7 << false << false << true;
    QTest::newRow("mean 8 unchecks") << 8 << true << false << false;
    QTest::newRow("mean 7, two players: unchecked") << 7 << true << true << false;
}

void TestWrecons::tuteurAuChargement()
{
    QFETCH(int, moyenne);
    QFETCH(bool, avant);
    QFETCH(bool, aDeux);
    QFETCH(bool, apres);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    fenetreAvecTexte(kCourt);
    // Written after the main window exists and before the exercise opens, because the mean is read
    // while the exercise window loads.
    g.fiche_eleve.notes[2] = static_cast<qint16>(moyenne);
    tuteur()->setChecked(avant);
    tavtest::Repondeur rep;
    Wrecons* w = nullptr;
    if (aDeux) {
        w = ouvrirDuel(rep, QStringLiteral("Ann"), QStringLiteral("Bob"), false);
    } else {
        // Not through lancer(), which would set the mark itself after loading and hide what
        // loading did.
        tav::lancer_exercice(2);
        w = ouverte();
    }
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QVERIFY(w);
    QCOMPARE(tuteur()->isChecked(), apres);
    // The mark stays as set once the window is gone.
    QPointer<Wrecons> garde(w);
    w->Fin_Click();
    QVERIFY(disparue(garde));
    QCOMPARE(tuteur()->isChecked(), apres);
}

// ---- The reading countdown --------------------------------------------------------

void TestWrecons::compteARebours_data()
{
    QTest::addColumn<double>("chargement");
    QTest::addColumn<double>("tic");
    QTest::addColumn<bool>("commence");
    // 200 tokens in 10 sentences: 100 + 100 / 10 = 110 seconds.
    QTest::newRow("110 seconds: still reading") << 1000.0 << 1110.0 << false;
    // Begin comes only once the count exceeds the reading time: 1110 - 1000 = 110 is not enough,
    // 1111 - 1000 = 111 is.
    QTest::newRow("111 seconds: Begin") << 1000.0 << 1111.0 << true;
    // Both ends of the count are whole seconds, taken to the nearest.
    QTest::newRow("1000.4 to 1110.6 counts 111") << 1000.4 << 1110.6 << true;
    // Rounded, the ends are 1001 and 1111, which gives 110, although the raw difference is 110.8.
    // In the row above, 1000 and 1111 give 111 from a raw difference of only 110.2. Rounding the
    // difference instead of the ends would fail one of the two.
    QTest::newRow("1000.6 to 1111.4 counts 110") << 1000.6 << 1111.4 << false;
}

void TestWrecons::compteARebours()
{
    QFETCH(double, chargement);
    QFETCH(double, tic);
    QFETCH(bool, commence);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    QStringList phrases;
    for (int i = 0; i < 10; ++i)
        phrases << QStringLiteral("Cats run and jump and nap in the warm sun.");
    // The load time becomes the clock's value before the window opens, since the window notes its
    // start of reading when it loads.
    fenetreAvecTexte(phrases.join(QLatin1Char(' ')), chargement);
    // The analysis figures are checked first, so that a change in how the text is counted shows up
    // here and not as a wrong countdown.
    QCOMPARE(g.nb_elements, 200);
    QCOMPARE(g.nb_phrases, 10);
    QCOMPARE(Wrecons::temps_lecture(), 110.0);
    Wrecons* w = lancer();
    QVERIFY(w);

    g_horloge = tic;
    // The tick is called by hand after the clock has been moved, so nearly two minutes of reading
    // cost no real time.
    w->Minuterie1_Timer();
    QCOMPARE(w->duree_lecture, qint32(commence ? 111 : 110));
    QCOMPARE(!rt::visible(w->commencer), commence);
    QCOMPARE(w->Minuterie1->enabled(), !commence);
    QCOMPARE(rt::visible(w->reponse), commence);
    // The 3-letter words stay, "jump" and "warm" are masked, and the second "Cats" stays because
    // the text's first word is shown at every place.
    QCOMPARE(masque(w).startsWith(QStringLiteral("Cats run and ____ and nap in the ____ sun. Cats")), commence);
    if (commence) {
        // A tick still queued does nothing more.
        g_horloge += 5;
        w->Minuterie1_Timer();
        // The clock now stands 116 seconds after the start, but the reading time was fixed at 111
        // when Begin ran.
        QCOMPARE(w->duree_lecture, qint32(111));
    }
}

void TestWrecons::commencerAvantLaFin()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    fenetreAvecTexte(kCourt);
    Wrecons* w = lancer();
    QVERIFY(w);
    g_horloge += 2;
    w->Minuterie1_Timer();
    // Begin is pressed after 2 seconds, well before the reading time has run out, and that 2 must
    // survive the rest of the test.
    QCOMPARE(w->duree_lecture, qint32(2));
    commencer(w);
    QVERIFY(!w->Minuterie1->enabled());
    QCOMPARE(masque(w), QStringLiteral("Alpha _____ _______ _____ _______."));
    // The countdown is over: later ticks change nothing.
    g_horloge += 500;
    w->Minuterie1_Timer();
    QCOMPARE(w->duree_lecture, qint32(2));
    // A text the analysis found no sentence in reads as one sentence.
    g.nb_elements = 20;
    // With no sentence the count is taken as one: 20 / 2 + (20 / 2) / 1 = 20. Using 0 as it stands
    // would divide by zero.
    g.nb_phrases = 0;
    QCOMPARE(Wrecons::temps_lecture(), 20.0);
}

void TestWrecons::compteAReboursSousAide()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    fenetreAvecTexte(kCourt);
    Wrecons* w = lancer();
    QVERIFY(w);
    // The Help box does not stop the reading time: Begin comes behind it.
    tavtest::Repondeur rep;
    // Filled inside the reply and checked after the box has closed, since a failed check in the
    // lambda would leave the box open.
    bool commenceSousLaBoite = false;
    rep.attendre(QStringLiteral("recons_aide"), [&](QWidget* b) {
        // 100 seconds are far more than a five-word text needs, so this single tick must start the
        // exercise.
        g_horloge += 100;
        w->Minuterie1_Timer();
        commenceSousLaBoite = !rt::visible(w->commencer) && masque(w).contains(QLatin1Char('_'));
        tavtest::cliquerSur(b, QStringLiteral("Commande1"));
    });
    // The box is answered while this call is still running, which is why the reply was queued
    // before it.
    w->aide->trigger();
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QVERIFY(commenceSousLaBoite);
    // The exercise must still be the same window, neither closed nor opened again by the help.
    QCOMPARE(ouverte(), w);
    QVERIFY(rt::visible(w->reponse));
}

// ---- Masking -------------------------------------------------------------------------

void TestWrecons::masquage_data()
{
    // `caches` is the list of hidden words in text order, with repeats and with a blank at both
    // ends. `distincts` counts different words only, and capital letters make a difference.
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("attendu");
    QTest::addColumn<QString>("caches");
    QTest::addColumn<int>("distincts");

    QTest::newRow("first word never masked") << kCourt << "Alpha _____ _______ _____ _______."
                                             << " bravo charlie delta foxtrot " << 4;
    // Its search stops on the first character, so later places stay too;
    // another case is another word.
    QTest::newRow("first word stays at every place")
        << "Dogs like dogs and Dogs run home." << "Dogs ____ ____ and Dogs run ____." << " like dogs home " << 3;
    // The first character is a quotation mark, so "Birds" starts at the second place and gets no
    // protection as first word. It is masked, and "birds" later counts as another word because of
    // its case.
    QTest::newRow("text starting with a separator")
        << "\"Birds sing\" and birds fly." << "\"_____ ____\" and _____ fly." << " Birds sing birds " << 3;
    // The search for "here" stops inside "Therefore": letters 2 to 5.
    QTest::newRow("Therefore and here") << "Therefore the cat saw here a mouse."
                                        << "T____fore the cat saw here a _____." << " here mouse " << 2;
    QTest::newRow("3 letters, 4 letters, apostrophes")
        << "A cat and a frog. The frogs' pond isn't far. I'll go."
        << "A cat and a ____. The frogs' ____ _____ far. ____ go." << " frog pond isn't I'll " << 4;
    // Each place of a repeated word is masked in turn; it counts once.
    QTest::newRow("repeated word") << "The snow fell. Snow and snow and snow."
                                   << "The ____ ____. ____ and ____ and ____." << " snow fell Snow snow snow " << 3;
    // The analysis keeps the first 25 letters of a longer word: those are
    // the word to find, and the tail stays visible.
    // The list lacks its closing blank while it is built: the word just
    // added still counts as one of its words.
    QTest::newRow("a word twice in a row") << "Alpha bravo bravo." << "Alpha _____ _____." << " bravo bravo " << 1;
    QTest::newRow("longer than 25 letters")
        << "Look supercalifragilisticexpialidociousxyzw now."
        << "Look " + QString(25, QLatin1Char('_')) + "lidociousxyzw now." << " supercalifragilisticexpia " << 1;
    QTest::newRow("line break") << "Cats nap.\r\nDogs run home." << "Cats nap. \n____ run ____." << " Dogs home " << 2;
    // With nothing hidden the list is a single blank, not an empty string. Later tests compare
    // with that blank to know that no word is left.
    QTest::newRow("nothing to mask") << "I am a big ox." << "I am a big ox." << " " << 0;
}

void TestWrecons::masquage()
{
    QFETCH(QString, texte);
    QFETCH(QString, attendu);
    QFETCH(QString, caches);
    QFETCH(int, distincts);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    fenetreAvecTexte(texte);
    Wrecons* w = lancer();
    QVERIFY(w);
    commencer(w);
    QCOMPARE(masque(w), attendu);
    // The masked copy keeps the text's CR LF line ends.
    QCOMPARE(w->texte_masque, rt::versCRLF(attendu));
    QCOMPARE(w->mots_caches, caches);
    // For "The snow fell. Snow and snow and snow." the list has five entries but the count is 3:
    // snow, fell and Snow.
    QCOMPARE(int(w->nb_mots_caches), distincts);
    QCOMPARE(w->score->text(), QStringLiteral("0"));
    QCOMPARE(w->nessais->text(), QStringLiteral("0"));
    for (QWidget* c : std::initializer_list<QWidget*>{w->reponse, w->quest, w->tessais, w->nessais, w->Etiq_score,
                                                      w->score, w->joker})
        QVERIFY2(rt::visible(c), qPrintable(c->objectName()));
    QVERIFY(!rt::visible(w->commencer));
    // English has no accent keys: the panel never shows.
    QVERIFY(!rt::visible(w->SSPanel1));
    QVERIFY(!rt::visible(w->imp));
}

void TestWrecons::masqueLimite()
{
    // At most 34 letters are masked, and never past the end of the text.
    const QString mot(40, QLatin1Char('w'));
    // The place counts from 1, so 3 is the first letter after "A ". Of the 40 letters, 34 become
    // "_" and the last 6 stay readable.
    QCOMPARE(tav::masquer_mot(QStringLiteral("A ") + mot + QStringLiteral("."), 3, mot.size()),
             QStringLiteral("A ") + QString(34, QLatin1Char('_')) + QString(6, QLatin1Char('w')) + QStringLiteral("."));
    // A length of 10 is asked for, but only 4 letters remain from place 3. The result must keep
    // the text's length of 6.
    QCOMPARE(tav::masquer_mot(QStringLiteral("A word"), 3, 10), QStringLiteral("A ____"));
}

// ---- Answers --------------------------------------------------------------------------

void TestWrecons::reponses_data()
{
    // `dernierJuste` tells which picture the last answer leaves on screen, while `justes` adds up
    // over all the answers of the row.
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QStringList>("reponses");
    QTest::addColumn<QString>("attendu");
    QTest::addColumn<QString>("caches");
    QTest::addColumn<int>("justes");
    QTest::addColumn<bool>("dernierJuste");

    const QString neige = QStringLiteral("The snow fell. Snow and snow and snow.");
    // One answer removes all three "snow" entries from the list and uncovers each of their places,
    // yet it scores only one point. "Snow" stays hidden as another word.
    QTest::newRow("every place of a word") << neige << QStringList{"snow"} << "The snow ____. ____ and snow and snow."
                                           << " fell Snow " << 1 << true;
    QTest::newRow("other case is a miss") << neige << QStringList{"SNOW"} << "The ____ ____. ____ and ____ and ____."
                                          << " snow fell Snow snow snow " << 0 << false;
    // The first "Snow" leaves the list when it is found, so the second finds nothing there. That
    // gives two tries and one point.
    QTest::newRow("a word found twice is a miss") << neige << QStringList{"Snow", "Snow"}
                                                  << "The ____ ____. Snow and ____ and ____."
                                                  << " snow fell snow snow " << 1 << false;
    // "and" is too short to be masked, so it is not in the list even though it stands in the text.
    QTest::newRow("a 3-letter word is a miss") << neige << QStringList{"and"} << "The ____ ____. ____ and ____ and ____."
                                               << " snow fell Snow snow snow " << 0 << false;
    // Words are compared whole: "fel" is not an entry, although "fell" contains it.
    QTest::newRow("never a part of a word") << neige << QStringList{"fel"} << "The ____ ____. ____ and ____ and ____."
                                            << " snow fell Snow snow snow " << 0 << false;
    // The found word was never masked; "Therefore" stays partly masked.
    QTest::newRow("Therefore and here") << "Therefore the cat saw here a mouse." << QStringList{"here"}
                                        << "T____fore the cat saw here a _____." << " mouse " << 1 << true;
    // The text ends without a full stop, so the place of "moon" runs up to the very last
    // character. It is also the only hidden word, so the list falls back to its single blank.
    QTest::newRow("last word of the text") << "The sun. We saw the moon" << QStringList{"moon"}
                                           << "The sun. We saw the moon" << " " << 1 << true;
    // Inside a longer masked word the place touches "_" and stays masked.
    QTest::newRow("inside a masked word") << "The bird sang a bird-song." << QStringList{"bird"}
                                          << "The bird ____ a _________." << " sang bird-song " << 1 << true;
    // A hyphen after the place does not hold the word back.
    QTest::newRow("before a hyphen") << "The bird-men' boat saw a bird." << QStringList{"bird"}
                                     << "The bird-men' ____ saw a bird." << " boat " << 1 << true;
    // The word follows a line end instead of a blank and must still be recognised as a whole word.
    QTest::newRow("after a line break") << "Cats nap.\r\nDogs run home." << QStringList{"Dogs"}
                                        << "Cats nap. \nDogs run ____." << " home " << 1 << true;
}

void TestWrecons::reponses()
{
    QFETCH(QString, texte);
    QFETCH(QStringList, reponses);
    QFETCH(QString, attendu);
    QFETCH(QString, caches);
    QFETCH(int, justes);
    QFETCH(bool, dernierJuste);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    fenetreAvecTexte(texte);
    Wrecons* w = lancer();
    QVERIFY(w);
    commencer(w);
    for (const QString& r : std::as_const(reponses))
        repondre(w, r);
    QCOMPARE(masque(w), attendu);
    QCOMPARE(w->mots_caches, caches);
    QCOMPARE(int(w->nb_justes), justes);
    QCOMPARE(w->score->text(), QString::number(justes));
    // Misses count as tries too, so the number of tries is the number of answers typed.
    QCOMPARE(int(w->nb_essais), int(reponses.size()));
    QCOMPARE(w->nessais->text(), QString::number(reponses.size()));
    QCOMPARE(rt::visible(w->just), dernierJuste);
    QCOMPARE(rt::visible(w->faux), !dernierJuste);
    // The box is emptied after a miss as well as after a hit, ready for the next answer.
    QVERIFY(w->reponse->text().isEmpty());
    // Every word found: only End (and the print picture) remain.
    const bool fini = caches == QLatin1String(" ");
    // The list decides this, not the screen: a mask can remain visible after the last word is
    // found, as in "T____fore".
    QCOMPARE(rt::visible(w->reponse), !fini);
    QCOMPARE(rt::visible(w->quest), !fini);
    QCOMPARE(rt::visible(w->joker), !fini);
}

void TestWrecons::texteAvecSouligne()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    // "dogs_" takes the underscore into the word, which gives a mask of five next to a mask of
    // four for "dogs".
    tav::Feuille1* f = fenetreAvecTexte(QStringLiteral("The dogs_ and dogs ran."));
    // The menu does not refuse a text holding "_", as the launcher does.
    f->action(QStringLiteral("seul"))->trigger();
    Wrecons* w = ouverte();
    QVERIFY(w);
    commencer(w);
    QCOMPARE(masque(w), QStringLiteral("The _____ and ____ ran."));
    // Next to a "_" of the text a place stays masked.
    repondre(w, QStringLiteral("dogs"));
    // The list is empty although a mask still stands in the text, so the exercise counts as
    // finished.
    QCOMPARE(w->mots_caches, QStringLiteral(" "));
    QCOMPARE(masque(w), QStringLiteral("The _____ and dogs ran."));
}

void TestWrecons::joker_data()
{
    // `changee` replaces the joker's word by a wrong one before Enter. It is false in the tutor
    // row, where a miss would open the hint popup that this test does not answer.
    QTest::addColumn<bool>("enTutorat");
    QTest::addColumn<bool>("changee");
    QTest::newRow("joker answer entered") << false << false;
    QTest::newRow("joker answer changed into a miss") << false << true;
    QTest::newRow("tutor mode") << true << false;
}

void TestWrecons::joker()
{
    QFETCH(bool, enTutorat);
    QFETCH(bool, changee);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    fenetreAvecTexte(kCourt);
    Wrecons* w = lancer(enTutorat);
    QVERIFY(w);
    commencer(w);
    // The button is offered from the start only outside tutor mode.
    QCOMPARE(rt::visible(w->joker), !enTutorat);
    if (enTutorat)
        w->joker->show(); // as the joker message leaves it

    QTest::mouseClick(w->joker, Qt::LeftButton);
    // The joker puts the first word still hidden into the box but does not enter it, so the number
    // of tries stays 0 until Enter is pressed.
    QCOMPARE(w->reponse->text(), QStringLiteral("bravo"));
    QCOMPARE(w->joker_utilise, qint16(1));
    QCOMPARE(w->nb_essais, qint16(0));
    // Outside tutor mode the button remains for another use. In tutor mode a single use hides it
    // again.
    QCOMPARE(rt::visible(w->joker), !enTutorat);
    // The mark joker_utilise survives the miss and is used up only by the next word found, so
    // "charlie" brings no point even though the pupil typed it.
    if (changee) {
        // The joker still weighs on the next word found.
        repondre(w, QStringLiteral("zulu"));
        QCOMPARE(w->joker_utilise, qint16(1));
        repondre(w, QStringLiteral("charlie"));
        QCOMPARE(w->mots_caches, QStringLiteral(" bravo delta foxtrot "));
    } else {
        QTest::keyClick(w->reponse, Qt::Key_Return);
        QCOMPARE(w->mots_caches, QStringLiteral(" charlie delta foxtrot "));
        QCOMPARE(masque(w), QStringLiteral("Alpha bravo _______ _____ _______."));
    }
    // A try without a point; the next word counts again.
    QCOMPARE(w->nb_justes, qint16(0));
    QVERIFY(rt::visible(w->just));
    // Cleared by the word just found, so that "delta" scores in full again.
    QCOMPARE(w->joker_utilise, qint16(0));
    repondre(w, QStringLiteral("delta"));
    QCOMPARE(w->nb_justes, qint16(1));
    // Pressing the joker is not a try, entering its word is. The changed row has zulu, charlie and
    // delta, which makes 3; the others have bravo and delta, which makes 2.
    QCOMPARE(w->nb_essais, qint16(changee ? 3 : 2));

    // With nothing left to find the joker does nothing.
    for (const QString& m : tav::mots_de_liste(w->mots_caches))
        repondre(w, m);
    QCOMPARE(w->mots_caches, QStringLiteral(" "));
    // Called directly, because the button is hidden once every word is found and could not be
    // clicked.
    w->joker_Click();
    QVERIFY(w->reponse->text().isEmpty());
    QCOMPARE(w->joker_utilise, qint16(0));
}

// ---- The tutor's hints ---------------------------------------------------------------

void TestWrecons::premierIndice_data()
{
    // `trouves` are answered before the miss to shorten the list. `tirages` must follow the exact
    // order in which the popup draws, `proposes` follows the label numbers, and `clic` is the
    // label pressed.
    QTest::addColumn<QStringList>("trouves");
    QTest::addColumn<QList<float>>("tirages");
    QTest::addColumn<QStringList>("proposes");
    QTest::addColumn<int>("clic");

    // Eight nouns: items 1 (the lowest draw), 56 (the highest), 5, 7, 16,
    // 20, 33 and 55; then the next two words to find.
    const QList<float> huit = {0.0f, kPlusGrand, nom(5), nom(7), nom(16), nom(20), nom(33), nom(55)};
    // The deal: label 0 takes the last slot, the others follow in order.
    const QList<float> donne = {0.95f, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // The ten slots hold the eight nouns, then "bravo", then "charlie". The draw 0.95 takes the
    // tenth of ten digits, so label 0 shows "charlie" and the slot before it, "bravo", ends on
    // label 9. Clicking label 0 therefore answers a word that is not the next one in the text.
    QTest::newRow("the next two words")
        << QStringList{} << huit + donne
        << QStringList{" charlie ", " building ", " daughter ", " light ", " ash ", " butter ", " jam ", " brother ",
                       " wife ", " bravo "}
        << 0;
    // One word left: the tenth word is one more noun (item 9).
    QTest::newRow("one word left")
        << QStringList{"bravo", "charlie", "delta"} << huit + QList<float>{nom(9)} + donne
        << QStringList{" heat ", " building ", " daughter ", " light ", " ash ", " butter ", " jam ", " brother ",
                       " wife ", " foxtrot "}
        << 9;
    // Each label takes the slot named by the digit drawn among those left:
    // place 1 of "0123456789", place 5 of "123456789", place 8 of
    // "12346789", then the first each time.
    QTest::newRow("dealt from the code")
        << QStringList{} << huit + QList<float>{0, 0.5f, 0.99f, 0, 0, 0, 0, 0, 0, 0}
        << QStringList{" building ", " jam ", " charlie ", " daughter ", " light ", " ash ", " butter ", " brother ",
                       " wife ", " bravo "}
        << 2;
}

void TestWrecons::premierIndice()
{
    QFETCH(QStringList, trouves);
    QFETCH(QList<float>, tirages);
    QFETCH(QStringList, proposes);
    QFETCH(int, clic);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    fenetreAvecTexte(kCourt);
    // A mean of 5 makes loading turn the tutor on by itself. For that reason the window is opened
    // without lancer(), which would set the mark afterwards.
    g.fiche_eleve.notes[2] = 5;
    tav::lancer_exercice(2);
    Wrecons* w = ouverte();
    QVERIFY(w);
    QVERIFY(tuteur()->isChecked());
    commencer(w);
    // No joker in tutor mode until the joker message.
    QVERIFY(!rt::visible(w->joker));
    for (const QString& m : std::as_const(trouves))
        repondre(w, m);
    // Scripted just before the miss, so that nothing earlier can use up a draw. One draw too many
    // or too few would shift every label that follows.
    rt::scripterTirages(tirages);

    tavtest::Repondeur rep;
    QStringList vus;
    QString messageVu;
    bool figure = false;
    QString clique;
    // The locals are captured by reference. That holds because the popup opens and closes inside
    // the repondre() call below, while they are still alive.
    rep.attendre(QStringLiteral("aide_exo"), [&](QWidget* b) {
        auto* a = static_cast<tav::AideExo*>(b);
        vus = motsProposes(b);
        messageVu = a->Etiquette1->text();
        figure = rt::visible(a->Dessin1) && !rt::visible(a->dessin2);
        // The word is read before the click, since the click ends the popup.
        clique = a->Etiquette2[clic]->text();
        QTest::mouseClick(a->Etiquette2[clic], Qt::LeftButton);
    });
    repondre(w, QStringLiteral("zulu"));
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(vus, proposes);
    QCOMPARE(messageVu, QStringLiteral(
        "No! Your answer is wrong! The right answer is in the list: you can click or remember the word!"));
    QVERIFY(figure);
    // At 1 the word popup has been shown for the current search, and a further miss would bring
    // the joker message instead.
    QCOMPARE(w->etat_aide, qint16(1));
    // The word clicked waits in the answer box, not checked yet.
    const QString mot = clique.trimmed();
    // The labels carry a blank on each side of the word; the answer box must receive it without
    // them.
    QCOMPARE(w->reponse->text(), mot);
    // Only the miss has been counted so far. Choosing a word in the popup is neither a try nor a
    // result, so both pictures stay hidden until Enter.
    QCOMPARE(w->nb_essais, qint16(trouves.size() + 1));
    QCOMPARE(int(w->nb_justes), int(trouves.size()));
    QVERIFY(!rt::visible(w->just));
    QVERIFY(!rt::visible(w->faux));
    QTest::keyClick(w->reponse, Qt::Key_Return);
    // A word taken from the list earns a full point, unlike a word given by the joker.
    QCOMPARE(int(w->nb_justes), int(trouves.size()) + 1);
    // The blanks around the word make this a search for a whole entry, not for a part of a longer
    // one.
    QVERIFY(!w->mots_caches.contains(QLatin1Char(' ') + mot + QLatin1Char(' ')));
    QCOMPARE(w->etat_aide, qint16(0));
}

void TestWrecons::deuxiemeIndice()
{
    tavtest::Environnement env;
    // The screen factor of 1.5 makes it possible to tell scaled sizes from the base sizes further
    // down.
    tavtest::preparerEtat(env, 1.5);
    fenetreAvecTexte(kCourt);
    Wrecons* w = lancer(true);
    QVERIFY(w);
    commencer(w);

    tavtest::Repondeur rep;
    // First miss: the word popup, left with OK: nothing in the answer box.
    rep.cliquer(QStringLiteral("aide_exo"), QStringLiteral("Command1"));
    repondre(w, QStringLiteral("zulu"));
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QVERIFY(w->reponse->text().isEmpty());
    // Leaving the popup without choosing a word still moves the hints on to the second stage.
    QCOMPARE(w->etat_aide, qint16(1));
    QVERIFY(!rt::visible(w->joker));

    // Second and third misses: the joker message, no word offered.
    for (int fois = 0; fois < 2; ++fois) {
        QString messageVu;
        // Starts with a dummy entry, so that an empty list afterwards proves that the reply ran
        // and really saw no word label.
        QStringList vus{"?"};
        bool figure = false;
        double hauteur = 0, gauche = 0, largeur = 0, points = 0;
        rep.attendre(QStringLiteral("aide_exo"), [&](QWidget* b) {
            auto* a = static_cast<tav::AideExo*>(b);
            messageVu = a->Etiquette1->text();
            vus = motsProposes(b);
            figure = rt::visible(a->dessin2) && !rt::visible(a->Dessin1) && rt::visible(a->hand)
                     && !rt::visible(a->handbis);
            // The sizes are read while the popup is open, because it closes with the click at the
            // end of this reply.
            hauteur = rt::tailleTwips(a).height();
            const rt::Controle* c = a->controles.trouver(a->Etiquette1);
            gauche = c->gauche;
            largeur = c->largeur;
            points = c->taillePolice;
            tavtest::cliquerSur(b, QStringLiteral("Command1"));
        });
        repondre(w, QStringLiteral("zulu"));
        QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
        QCOMPARE(messageVu, QStringLiteral("No! This word is not in the text. You can use the joker."));
        QVERIFY(vus.isEmpty());
        QVERIFY(figure);
        // 4100 x 1.5 = 6150 twips. The margin of 15 twips is one pixel at 96 dots per inch, since
        // the real height is a whole number of pixels.
        QVERIFY(qAbs(hauteur - 4100 * 1.5) < 15);
        // The stored layout values are compared directly: 105 and 6000 twips, and 27 points for
        // the font.
        QCOMPARE(gauche, 70 * 1.5);
        QCOMPARE(largeur, 4000 * 1.5);
        QCOMPARE(points, 18 * 1.5);
        // The state stays at 1, so the joker message repeats at every further miss until a joker
        // is used or a word is found.
        QCOMPARE(w->etat_aide, qint16(1));
        QVERIFY(rt::visible(w->joker));
        QVERIFY(w->reponse->text().isEmpty());
    }
    QCOMPARE(w->nb_essais, qint16(3));

    // The joker hides again in tutor mode and sends the hints back to the
    // word popup.
    QTest::mouseClick(w->joker, Qt::LeftButton);
    QVERIFY(!rt::visible(w->joker));
    QCOMPARE(w->etat_aide, qint16(0));
    QTest::keyClick(w->reponse, Qt::Key_Return);
    // Enter gives "bravo", the joker's word: it leaves the list without a point and uses up the
    // joker's mark.
    QCOMPARE(w->nb_justes, qint16(0));
    rep.cliquer(QStringLiteral("aide_exo"), QStringLiteral("Command1"));
    repondre(w, QStringLiteral("zulu"));
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(w->etat_aide, qint16(1));

    // A word found brings the word popup back for the next miss.
    repondre(w, QStringLiteral("charlie"));
    QCOMPARE(w->etat_aide, qint16(0));
    // "charlie" scores in full because the joker's mark was already spent on "bravo".
    QCOMPARE(w->nb_justes, qint16(1));
    QStringList vus;
    rep.attendre(QStringLiteral("aide_exo"), [&vus](QWidget* b) {
        vus = motsProposes(b);
        tavtest::cliquerSur(b, QStringLiteral("Command1"));
    });
    repondre(w, QStringLiteral("zulu"));
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    // The draws are not scripted here, so the order of the ten labels is unknown. Only their
    // number and the presence of the last two hidden words are checked.
    QCOMPARE(vus.size(), 10);
    QVERIFY(vus.contains(QStringLiteral(" delta ")));
    QVERIFY(vus.contains(QStringLiteral(" foxtrot ")));
}

// ---- Two players ------------------------------------------------------------------------

void TestWrecons::duel_data()
{
    // Answers are typed in turn with player 2 first, so entries 0, 2 and so on belong to player 2
    // and entries 1, 3 and so on to player 1.
    QTest::addColumn<QString>("nom1");
    QTest::addColumn<QString>("nom2");
    QTest::addColumn<bool>("eleveChoisi");
    QTest::addColumn<QStringList>("reponses");
    QTest::addColumn<int>("points1");
    QTest::addColumn<int>("points2");
    QTest::addColumn<QString>("annonce");

    // Bob finds "bravo", Ann misses with "zulu", Bob finds "charlie" and Ann finds "delta". That
    // makes 1 to 2, so Bob is announced.
    QTest::newRow("player 2 first, a miss passes the turn")
        << "Ann" << "Bob" << false << QStringList{"bravo", "zulu", "charlie", "delta"} << 1 << 2
        << "Well Done!  Bob! You win !";
    QTest::newRow("0 to 0") << "Ann" << "Bob" << false << QStringList{} << 0 << 0 << "We draw a match!";
    QTest::newRow("player 1 wins") << "Ann" << "Bob" << false << QStringList{"zulu", "bravo"} << 1 << 0
                                   << "Well Done!  Ann! You win !";
    // Empty names are replaced, and player 1 then appears as "Pupil: 1" in the announcement.
    QTest::newRow("no names typed") << "" << "" << false << QStringList{"zulu", "bravo"} << 1 << 0
                                    << "Well Done!  Pupil: 1! You win !";
    // Only player 2 finds words here, "bravo" and "charlie", yet both scores end at 2. With equal
    // names each point counts for both players, so the result is a draw.
    QTest::newRow("the same name twice") << "Ann" << "Ann" << false << QStringList{"bravo", "zulu", "charlie"} << 2
                                         << 2 << "We draw a match!";
    // The record holds the name filled with blanks to 20 characters. The announcement keeps these
    // blanks, whereas the label beside the score shows the name without them.
    QTest::newRow("chosen pupil as player 1") << "" << "Bob" << true << QStringList{"zulu", "bravo"} << 1 << 0
                                              << "Well Done!  " + QStringLiteral("Zoe").leftJustified(20) + "! You win !";
}

void TestWrecons::duel()
{
    QFETCH(QString, nom1);
    QFETCH(QString, nom2);
    QFETCH(bool, eleveChoisi);
    QFETCH(QStringList, reponses);
    QFETCH(int, points1);
    QFETCH(int, points2);
    QFETCH(QString, annonce);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = fenetreAvecTexte(kCourt);
    if (eleveChoisi) {
        g.nom_eleve = QStringLiteral("Zoe").leftJustified(20);
        g.fiche_eleve.nom = g.nom_eleve;
    }
    // A mean that would switch tutor mode on.
    g.fiche_eleve.notes[2] = 5;
    g.fiche_eleve.nb_faits[2] = 1;
    // Copied before the game starts, so that the comparison after End covers loading, playing and
    // closing.
    const Releve avant = releve();

    tavtest::Repondeur rep;
    Wrecons* w = ouvrirDuel(rep, nom1, nom2, eleveChoisi);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QVERIFY(w);
    QPointer<Wrecons> garde(w);
    QVERIFY(!tuteur()->isChecked());
    if (eleveChoisi)
        QCOMPARE(w->Label4->text(), QStringLiteral("Zoe"));
    commencer(w);
    // Begin must not switch the tutor on either, even though the mean of 5 would do so for one
    // pupil.
    QVERIFY(!tuteur()->isChecked());
    // The counters for a single pupil stay hidden, and so does the joker; the names and points of
    // the two players take their place.
    for (QWidget* c : std::initializer_list<QWidget*>{w->joker, w->tessais, w->nessais, w->Etiq_score, w->score})
        QVERIFY2(!rt::visible(c), qPrintable(c->objectName()));
    for (QWidget* c : std::initializer_list<QWidget*>{w->Label2, w->Label3, w->Label4, w->Label5, w->quest})
        QVERIFY2(rt::visible(c), qPrintable(c->objectName()));
    QCOMPARE(w->quest->text(), w->joueur2);

    for (int i = 0; i < reponses.size(); ++i) {
        // After answer 0, given by player 2, the prompt must name player 1, whether the answer was
        // right or wrong.
        repondre(w, reponses[i]);
        // Every answer passes the turn.
        QCOMPARE(w->quest->text(), i % 2 == 0 ? w->joueur1 : w->joueur2);
    }
    QCOMPARE(int(w->points_joueur1), points1);
    QCOMPARE(int(w->points_joueur2), points2);
    QCOMPARE(w->Label2->text(), QString::number(points1));
    QCOMPARE(w->Label3->text(), QString::number(points2));

    QString vu;
    bool robot = false;
    rep.attendre(QStringLiteral("aff_msg"), [&](QWidget* b) {
        auto* m = static_cast<tav::AffMsg*>(b);
        vu = m->Label1->text();
        robot = rt::visible(m->robot_smile) && !rt::visible(m->danger);
        tavtest::cliquerSur(b, QStringLiteral("Command1"));
    });
    QTest::mouseClick(w->fin, Qt::LeftButton);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(vu, annonce);
    QVERIFY(robot);
    // Nothing recorded, the tutor timer left alone.
    QCOMPARE(releve(), avant);
    // This timer starts only after an end that is recorded, which a two-player game never is.
    QVERIFY(!f->Minuterie1->enabled());
    QVERIFY(tavtest::texteMontre(f));
    QVERIFY(disparue(garde));
}

// ---- The end ------------------------------------------------------------------------------

void TestWrecons::finEnregistree_data()
{
    QTest::addColumn<int>("trouves");
    QTest::addColumn<int>("manques");
    QTest::addColumn<int>("jokers");
    // In the row after earlier runs the means are (9 + 6) / 2 = 7.5, recorded as 7, and (70 x 3 +
    // 64) / 4 = 68.5, recorded as 68. Their two counters go from 1 to 2 and from 3 to 4.
    QTest::addColumn<Releve>("avant");
    QTest::addColumn<Releve>("apres");

    // A pupil without any earlier run, so the first result is stored as it is, with nothing to
    // average.
    const Releve vierge{0, 0, 0, 0, 0, 0, 0, 0};
    // Readability 64; 12 words hidden.
    QTest::newRow("9 found in 15 tries") << 9 << 6 << 0 << vierge << Releve{6, 1, 64, 1, 0, 0, 0, 1};
    QTest::newRow("all found, no miss") << 12 << 0 << 0 << vierge << Releve{10, 1, 64, 1, 0, 0, 0, 1};
    QTest::newRow("4 found in 30 tries: not below 0") << 4 << 26 << 0 << vierge << Releve{0, 1, 64, 1, 0, 0, 0, 1};
    QTest::newRow("jokers are tries without points") << 10 << 0 << 2 << vierge << Releve{8, 1, 64, 1, 0, 0, 0, 1};
    // Averaged with earlier runs; speed and nb_exercices untouched.
    QTest::newRow("after earlier runs") << 9 << 6 << 0 << Releve{9, 1, 70, 3, 9000, 0, 4, 0}
                                        << Releve{7, 2, 68, 4, 9000, 0, 4, 1};
}

void TestWrecons::finEnregistree()
{
    QFETCH(int, trouves);
    QFETCH(int, manques);
    QFETCH(int, jokers);
    QFETCH(Releve, avant);
    QFETCH(Releve, apres);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = fenetreAvecTexte(kDouze);
    // Set once the text is loaded and before End, which takes this value into the record.
    g.lisibilite = 64;
    tavtest::poser(2, avant);

    // lancer() turns the tutor off after loading. A low mean would otherwise leave it on, and
    // every "zulu" would open a popup that nobody answers.
    Wrecons* w = lancer();
    QVERIFY(w);
    QPointer<Wrecons> garde(w);
    // Hides the main text first, so that finding it visible after End shows that End brought it
    // back.
    tavtest::masquerTexte(f);
    commencer(w);
    QCOMPARE(int(w->nb_mots_caches), 12);
    // The jokers are used first and take the words from the start of the list, here "bravo" and
    // "charlie". The typed answers below therefore begin at index `jokers`.
    for (int i = 0; i < jokers; ++i) {
        QTest::mouseClick(w->joker, Qt::LeftButton);
        QTest::keyClick(w->reponse, Qt::Key_Return);
    }
    for (int i = 0; i < trouves; ++i)
        repondre(w, kDouzeMots.at(jokers + i));
    // The misses come last. The row without misses finds all twelve words, after which the answer
    // box is hidden, so none could be typed there.
    for (int i = 0; i < manques; ++i)
        repondre(w, QStringLiteral("zulu"));
    QCOMPARE(int(w->nb_essais), trouves + manques + jokers);

    tavtest::Repondeur rep;
    QTest::mouseClick(w->fin, Qt::LeftButton);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    // Compared on its own as a plain number, so that a failure prints both marks.
    QCOMPARE(int(g.fiche_eleve.notes[2]), int(apres.note));
    QCOMPARE(releve(), apres);
    QVERIFY(f->Minuterie1->enabled());
    QVERIFY(tavtest::texteMontre(f));
    QVERIFY(disparue(garde));
}

void TestWrecons::finSansEnregistrement_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<bool>("debut");
    QTest::addColumn<QStringList>("reponses");
    QTest::newRow("End before Begin") << kCourt << false << QStringList{};
    QTest::newRow("no try") << kCourt << true << QStringList{};
    // "big" and "ox" are too short to be hidden. Both answers count as tries, but with no hidden
    // word there is nothing to give a mark for.
    QTest::newRow("nothing masked, tries made") << "I am a big ox. We go." << true << QStringList{"big", "ox"};
}

void TestWrecons::finSansEnregistrement()
{
    QFETCH(QString, texte);
    QFETCH(bool, debut);
    QFETCH(QStringList, reponses);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = fenetreAvecTexte(texte);
    // The tutor is on, so a popup would open on the misses if the window tried to offer a word.
    Wrecons* w = lancer(true);
    QVERIFY(w);
    QPointer<Wrecons> garde(w);
    tavtest::masquerTexte(f);
    if (debut)
        commencer(w);
    tavtest::Repondeur rep;
    // With nothing to find the tutor's popup has no word to offer: the
    // miss is only shown.
    for (const QString& r : std::as_const(reponses)) {
        repondre(w, r);
        QVERIFY(rt::visible(w->faux));
    }
    // Read just before End, so that the comparison shows the effect of End alone.
    const Releve avant = releve();
    QTest::mouseClick(w->fin, Qt::LeftButton);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(releve(), avant);
    QCOMPARE(g.resultats_a_sauver, 0);
    QVERIFY(!f->Minuterie1->enabled());
    QVERIFY(tavtest::texteMontre(f));
    QVERIFY(disparue(garde));
}

void TestWrecons::finEnDouble_data()
{
    QTest::addColumn<bool>("aDeux");
    QTest::newRow("End twice, alone") << false;
    QTest::newRow("End and the countdown again under the two-player result") << true;
}

void TestWrecons::finEnDouble()
{
    QFETCH(bool, aDeux);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = fenetreAvecTexte(kCourt);
    tavtest::Repondeur rep;
    // The replier is declared above the window on purpose: the two-player route already needs it
    // while opening, and the result box uses it again later.
    Wrecons* w = aDeux ? ouvrirDuel(rep, QStringLiteral("Ann"), QStringLiteral("Bob"), false) : lancer();
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QVERIFY(w);
    QPointer<Wrecons> garde(w);
    if (aDeux) {
        // Still reading when End is pressed: the countdown must not run
        // Begin under the result, and a second End shows nothing more.
        bool lectureSousLaBoite = false;
        rep.attendre(QStringLiteral("aff_msg"), [&](QWidget* b) {
            // Calls End again while the first End is still waiting inside its own result box.
            w->Fin_Click();
            g_horloge += 500;
            w->Minuterie1_Timer();
            // Begin still offered and no "_" in the masked copy mean that the late tick did not
            // start the exercise, although 500 seconds had passed.
            lectureSousLaBoite = rt::visible(w->commencer) && !w->texte_masque.contains(QLatin1Char('_'));
            tavtest::cliquerSur(b, QStringLiteral("Command1"));
        });
        w->Fin_Click();
        QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
        QVERIFY(lectureSousLaBoite);
        // The first aff_msg is the two-player warning and the last is the result. A second result
        // box would add one more entry to this list.
        QCOMPARE(rep.vues(), QStringList({"recons_aide", "aff_msg", "aff_saisie", "aff_saisie", "aff_msg"}));
    } else {
        commencer(w);
        repondre(w, QStringLiteral("bravo"));
        w->Fin_Click();
        // The window still exists here, because its deletion waits until disparue() handles the
        // posted events. The second call must therefore find that the end has already been dealt
        // with.
        w->Fin_Click();
        QCOMPARE(g.fiche_eleve.nb_faits[2], qint16(1));
        // An end that is recorded also counts in slot 15, and here again only once.
        QCOMPARE(g.fiche_eleve.nb_faits[15], qint16(1));
        // One word out of four in a single try: 1 / 4 of 10 is 2.5, recorded as 2.
        QCOMPARE(g.fiche_eleve.notes[2], qint16(2));
    }
    QVERIFY(disparue(garde));
    QVERIFY(rt::visible(f->Texte1));
}

// ---- The printed sheet ------------------------------------------------------------------------

void TestWrecons::feuilleImprimee_data()
{
    QTest::addColumn<bool>("coche");
    QTest::newRow("printing of exercises ticked") << true;
    QTest::newRow("not ticked: no print picture") << false;
}

void TestWrecons::feuilleImprimee()
{
    QFETCH(bool, coche);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = fenetreAvecTexte(
        QStringLiteral("Snow fell on the lighthouse window. The snow and the frost came to the house by the house."));
    // Ticked before the exercise opens. The print picture then appears with Begin, not earlier.
    f->action(QStringLiteral("imp_exo"))->setChecked(coche);
    Wrecons* w = lancer();
    QVERIFY(w);
    QVERIFY(!rt::visible(w->imp));
    commencer(w);
    QCOMPARE(rt::visible(w->imp), coche);
    if (!coche)
        return;
    // "Snow" is the first word and stays visible, while "snow" is hidden as another word. "house"
    // is listed twice, once for each place.
    QCOMPARE(w->mots_caches, QStringLiteral(" fell lighthouse window snow frost came house house "));
    // Found before printing, so that the sheet has one word printed in full among the blanks.
    repondre(w, QStringLiteral("came"));

    tavtest::Repondeur rep;
    QTest::mouseClick(w->imp, Qt::LeftButton);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QVERIFY(QFile::exists(m_sortie->chemin()));
    QVERIFY(!rt::visible(w->imp));

    QStringList textes;
    // Points into the printer's own page list, so it may only be used as long as nothing else is
    // printed. The second print attempt comes after its last use.
    const rt::ElementPage* premierMot = nullptr;
    const QList<rt::ElementPage>& page = rt::Imprimante::instance().page();
    for (const rt::ElementPage& e : page) {
        textes << e.texte;
        if (!premierMot && e.texte == QStringLiteral("Snow"))
            premierMot = &e;
    }
    // Heading: rule, title at 8 points, rule; the body from line 6.
    QVERIFY(page.size() > 3);
    QVERIFY(page.at(0).texte.startsWith(QStringLiteral("____")));
    QCOMPARE(page.at(0).x, 1.0);
    QCOMPARE(page.at(0).y, 1.0);
    QCOMPARE(page.at(1).texte, QStringLiteral("Reconstitute"));
    QCOMPARE(page.at(1).taillePolice, 8.0);
    QVERIFY(page.at(2).texte.startsWith(QStringLiteral("____")));
    QCOMPARE(page.at(2).taillePolice, 12.0);
    QVERIFY(premierMot);
    QCOMPARE(premierMot->x, 1.0);
    QCOMPARE(premierMot->y, 6.0);
    // Length x 1.3, a half to the even number, at every place of the word;
    // the word found and the first word in full.
    const QStringList corps = textes.mid(3);
    // The length is the letter count x 1.3, rounded: 4 letters give 5.2, so 5; 6 letters give 7.8,
    // so 8; 10 letters give 13.
    auto soulignes = [](int n) { return QString(n, QLatin1Char('_')); };
    QCOMPARE(corps.count(soulignes(5)), 2);  // fell, snow: 4 letters
    QCOMPARE(corps.count(soulignes(13)), 1); // lighthouse: 10 letters
    QCOMPARE(corps.count(soulignes(8)), 1);  // window: 6 letters
    QCOMPARE(corps.count(soulignes(6)), 3);  // frost, house, house: 5 letters (6.5 -> 6)
    QVERIFY(corps.contains(QStringLiteral("came")));
    for (const char* cache : {"fell", "lighthouse", "window", "snow", "frost", "house"})
        QVERIFY2(!corps.contains(QString::fromUtf8(cache)), cache);

    // One sheet per window.
    QFile::remove(m_sortie->chemin());
    // Called directly because the picture is hidden after printing. The file was removed just
    // before, so its return would reveal a second print.
    w->imp_Click();
    QVERIFY(!QFile::exists(m_sortie->chemin()));
}

// ---- Keys and mouse -------------------------------------------------------------------------------

void TestWrecons::touches()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    fenetreAvecTexte(kCourt);
    Wrecons* w = lancer();
    QVERIFY(w);
    // Qt gives the keyboard focus only inside an active window, and the focus check further down
    // depends on it.
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));

    // Before Begin: keys typed into the text change nothing, the answer box
    // is hidden so the focus stays.
    QTest::keyClicks(w->Texte, QStringLiteral("xy"));
    QCOMPARE(masque(w), kCourt);
    commencer(w);

    // The text takes no key; a character typed there goes to the answer.
    w->Texte->setFocus();
    QTextCursor c = w->Texte->textCursor();
    // A position other than 0 makes the two cases distinct: Delete is swallowed and leaves the
    // cursor at 10, a character sends it back to 0.
    c.setPosition(10);
    w->Texte->setTextCursor(c);
    QTest::keyClick(w->Texte, Qt::Key_Delete);
    QCOMPARE(w->Texte->textCursor().position(), 10);
    QTest::keyClick(w->Texte, Qt::Key_Q);
    QCOMPARE(masque(w), QStringLiteral("Alpha _____ _______ _____ _______."));
    QCOMPARE(w->Texte->textCursor().position(), 0);
    // The focus may move only after further events, so the check is repeated until it holds or
    // times out. The cast gives both sides the same type, which the macro needs.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->reponse));

    // Blanks are not typed; Enter on an empty answer is no try.
    QTest::keyClicks(w->reponse, QStringLiteral(" br avo "));
    // All three blanks are dropped, the one in the middle as well. An answer can therefore never
    // hold two words.
    QCOMPARE(w->reponse->text(), QStringLiteral("bravo"));
    w->reponse->clear();
    QTest::keyClick(w->reponse, Qt::Key_Return);
    QCOMPARE(w->nb_essais, qint16(0));
    QTest::keyClicks(w->reponse, QStringLiteral("bravo"));
    // The Enter key of the number pad must work like Return, which the earlier helpers use.
    QTest::keyClick(w->reponse, Qt::Key_Enter);
    QCOMPARE(w->nb_essais, qint16(1));
    QCOMPARE(w->nb_justes, qint16(1));

    // Keys at the window itself are taken; its buttons keep theirs.
    QTest::keyClick(w->zone, Qt::Key_Return);
    QCOMPARE(w->nb_essais, qint16(1));
    QCOMPARE(ouverte(), w);
}

void TestWrecons::boutonDroit()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    fenetreAvecTexte(kCourt);
    Wrecons* w = lancer();
    QVERIFY(w);
    QTextCursor c = w->Texte->textCursor();
    c.setPosition(6);
    // Characters 6 to 11 of the text are exactly "bravo". The selection is there so that its
    // removal by the right click can be seen.
    c.setPosition(11, QTextCursor::KeepAnchor);
    w->Texte->setTextCursor(c);
    QVERIFY(w->Texte->textCursor().hasSelection());

    tavtest::Repondeur rep;
    QString vu;
    bool danger = false;
    rep.attendre(QStringLiteral("aff_msg"), [&](QWidget* b) {
        auto* m = static_cast<tav::AffMsg*>(b);
        vu = m->Label1->text();
        danger = rt::visible(m->danger) && !rt::visible(m->robot_smile);
        tavtest::cliquerSur(b, QStringLiteral("Command1"));
    });
    // The click goes to the viewport, since that is the widget in a Qt text area that receives the
    // mouse events.
    QTest::mouseClick(w->Texte->viewport(), Qt::RightButton, Qt::NoModifier, QPoint(20, 10));
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(vu, QStringLiteral("locked text!"));
    QVERIFY(danger);
    // The right click must leave nothing selected, so the word cannot be taken from the text while
    // it is locked.
    QVERIFY(!w->Texte->textCursor().hasSelection());
    QCOMPARE(masque(w), kCourt);
    // The middle button too.
    rep.cliquer(QStringLiteral("aff_msg"), QStringLiteral("Command1"));
    QTest::mouseClick(w->Texte->viewport(), Qt::MiddleButton, Qt::NoModifier, QPoint(20, 10));
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    // The left button opens nothing.
    QTest::mouseClick(w->Texte->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 10));
    // Gives a box that opens with a delay the time to appear before the replier is asked again.
    QTest::qWait(100);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
}

QTEST_MAIN(TestWrecons)
#include "test_wrecons.moc"
