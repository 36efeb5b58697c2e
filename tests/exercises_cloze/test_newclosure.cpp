// The cloze window on a real main window and a real current text: blanks
// placed from scripted draws, typing through real key events, grading and
// colours, the tutor's word-choice popup answered by clicks, the folds of
// the end, the time limit and the drawn layout.
#include "app/analyse.h"
#include "app/boites.h"
#include "app/etat.h"
#include "app/feuille1.h"
#include "app/lanceur.h"
#include "app/textes_ui.h"
#include "exercises_cloze/newclosure.h"
#include "exercises_text/aide_exo.h"
#include "runtime/boite_texte.h"
#include "runtime/couleurs.h"
#include "runtime/formes.h"
#include "runtime/hasard.h"
#include "runtime/nombres.h"
#include "tests/exercises_cloze/fixture_closure.h"
#include "tests/support/boites.h"
#include "tests/support/environnement.h"
#include "tests/support/exercices.h"
#include "tests/support/texte.h"

#include <QTest>
#include <cmath>

using tav::g;
using tav::Newclosure;

namespace {

// Words whose letters never make one of them "close" to another.
const QStringList kMots = {"cat", "dog", "sun", "pig", "box", "hen", "cup", "map", "fox", "jug",
                           "owl", "bed", "kit", "rub", "zip", "elm", "ivy", "yak", "web", "van"};

// nbMots words, one blank apart, ending with "."; the last word is
// lengthened to reach `longueur` characters when it is given.
QString texteMots(int nbMots, int longueur = 0, const QString& debut = QString())
{
    // The text is nbMots words of three letters, nbMots - 1 blanks and one full stop, so 4 *
    // nbMots characters and 2 * nbMots tokens: 12 words make 48 characters and 24 tokens. A
    // one-character `debut` adds one of each and moves the words from even to odd token numbers.
    // Past 20 words the list starts again, so a long text repeats its words.
    QStringList mots;
    for (int i = 0; i < nbMots; ++i)
        mots << kMots.at(i % kMots.size());
    QString t = debut + mots.join(QLatin1Char(' ')) + QLatin1Char('.');
    if (longueur > 0) {
        // The text can only be lengthened. A caller passes few enough words that their natural
        // length does not exceed `longueur`.
        Q_ASSERT(t.size() <= longueur);
        // The padding goes in just before the full stop, so it lengthens the last word and leaves
        // the number of tokens unchanged. With texteMots(20, 320, "(") the 81 natural characters
        // receive 239 letters "o" and the text still has 41 tokens. Length and token count can
        // thus be tested apart.
        t.insert(t.size() - 1, QString(longueur - t.size(), QLatin1Char('o')));
    }
    return t;
}

using closuretest::kHistoire;

// The test's own clock (tavtest::horloge), moved by hand.
double& g_heure = tavtest::horloge();

// A cloze average that leaves the tutor mode off when the window loads.
constexpr int kSansTuteur = 9;

// The main window holding `texte` as its current text, analysed and locked;
// the pupil's cloze average is `moyenne` (0: the tutor mode comes on).
tav::Feuille1* fenetreAvecTexte(const QString& texte, int moyenne = 0)
{
    // The average has to be in the record before ouvrir(), because loading the cloze window reads
    // it to switch the tutor mode. A test that wants another average may still overwrite notes[1]
    // between the two calls. The clock is started here too, so the times set later through g_heure
    // count from a known start.
    tav::Feuille1* f = tavtest::fenetreAvecTexte(texte);
    g.fiche_eleve.notes[1] = static_cast<qint16>(moyenne);
    tavtest::demarrerHorloge();
    return f;
}

Newclosure* ouvrir()
{
    // The cast gives null when the form shown under that name is not a Newclosure. The first test
    // checks the result, the others use it directly.
    auto* w = qobject_cast<Newclosure*>(tav::montrer_forme(QStringLiteral("newclosure")));
    return w;
}

// Begin, with the first blank on the p-th possible word (0..4); `autres`
// are the draws that come after it.
void commencer(Newclosure* w, int p, const QList<float>& autres = {})
{
    // The draw is the middle of the p-th fifth of the range 0 to 1: 0.1 for p = 0, 0.5 for p = 2,
    // 0.9 for p = 4. Staying away from the borders keeps float rounding from choosing the
    // neighbouring word. The draws must be queued before the click, since Begin uses the first of
    // them to place the blanks.
    rt::scripterTirages(QList<float>{static_cast<float>((p + 0.5) / 5)} + autres);
    QTest::mouseClick(w->commencer, Qt::LeftButton);
}

using tavtest::jeton;

// Real key presses and releases, one per character, letters outside ASCII
// included (as a keyboard layout would give them).
using tavtest::taper;

// Types into the current blank and presses Enter on the focused button.
void repondre(Newclosure* w, const QString& reponse)
{
    // Begin leaves the focus on the Next word button, which receives the keys for the current
    // blank. The widget is kept so that Enter goes where the letters went. An empty answer types
    // nothing and only presses Enter, which validates whatever the blank already holds.
    QWidget* focus = w->focusWidget();
    taper(focus, reponse);
    QTest::keyClick(focus, Qt::Key_Return);
}

// A blank's tag holds the number of its hidden token as text, so the expected word is found by
// turning the tag back into a number. This means something only after Begin has placed blank b.
QString mot(const Newclosure* w, int b) { return jeton(static_cast<int>(rt::Val(w->trous[b].tag))); }

bool souligne(const QLabel* e) { return e->font().underline(); }
QColor encre(const QLabel* e) { return e->palette().color(QPalette::WindowText); }

} // namespace

// Qt Test runs the private slots in the order declared, once for each row of the matching _data
// slot where there is one. The tests share the global state g, so each begins with an
// Environnement and preparerEtat before it opens a window. A new test must do the same, or it
// inherits the marks and counters of the one before.
class TestNewclosure : public QObject {
    Q_OBJECT
private slots:
    void chargementEtCommencer_data();
    void chargementEtCommencer();
    void nombreDeTrous_data();
    void nombreDeTrous();
    void placementDesTrous_data();
    void placementDesTrous();
    void dessin_data();
    void dessin();
    void frappe_data();
    void frappe();
    void touchesQuiValident_data();
    void touchesQuiValident();
    void touchesAvantCommencer_data();
    void touchesAvantCommencer();
    void clavierAccents();
    void notation_data();
    void notation();
    void tuteurIndices();
    void indiceHautOuBas_data();
    void indiceHautOuBas();
    void finTuteur_data();
    void finTuteur();
    void finAvantCommencer();
    void limiteDeTemps_data();
    void limiteDeTemps();
    void limitePendantIndice();
    void texteVerrouille_data();
    void texteVerrouille();
};

// ---- Load and Begin ----------------------------------------------------------

void TestNewclosure::chargementEtCommencer_data()
{
    QTest::addColumn<int>("moyenne");
    QTest::addColumn<bool>("tuteurAvant");
    QTest::addColumn<bool>("impression");
    QTest::addColumn<bool>("tuteurApres");

    // Averages 7 and 8 stand on the two sides of the limit. In these two rows the tutor option
    // starts in the opposite state to the one expected, so that loading has to change it both ways
    // and cannot pass by leaving it alone.
    QTest::newRow("average 7 checks the tutor") << 7 << false << false << true;
    QTest::newRow("average 8 unchecks the teacher's tutor") << 8 << true << false << false;
    QTest::newRow("printing offered") << 9 << false << true << false;
}

void TestNewclosure::chargementEtCommencer()
{
    QFETCH(int, moyenne);
    QFETCH(bool, tuteurAvant);
    QFETCH(bool, impression);
    QFETCH(bool, tuteurApres);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = fenetreAvecTexte(texteMots(30));
    f->action(QStringLiteral("tuteur"))->setChecked(tuteurAvant);
    f->action(QStringLiteral("imp_exo"))->setChecked(impression);
    // This replaces the average of 0 set by fenetreAvecTexte and must come before ouvrir(), which
    // decides the tutor mode from it. The score of 5 set next is a leftover that loading has to
    // clear.
    g.fiche_eleve.notes[1] = static_cast<qint16>(moyenne);
    g.score_exercice = 5;

    Newclosure* w = ouvrir();
    QVERIFY(w);
    QCOMPARE(f->action(QStringLiteral("tuteur"))->isChecked(), tuteurApres);
    QCOMPARE(w->Texte1->texte(), f->Texte1->texte());
    QVERIFY(rt::visible(w->Texte1));
    QCOMPARE(w->commencer->text(), QStringLiteral("Begin"));
    QCOMPARE(w->Commande2->text(), QStringLiteral("Next word"));
    QCOMPARE(w->Commande1->text(), QStringLiteral("End"));
    QCOMPARE(w->Etiquette4->text(), QStringLiteral("correct answers:"));
    QCOMPARE(w->Etiquette3->text(), QStringLiteral("s"));
    QCOMPARE(w->aide->text(), QStringLiteral("Help"));
    // Before Begin the count of words is 1. It becomes the number of blanks once they are placed,
    // as nombreDeTrous checks.
    QCOMPARE(g.nb_mots, 1);
    QCOMPARE(g.score_exercice, 0);
    QVERIFY(!rt::visible(w->Commande2));
    QVERIFY(!rt::visible(w->SSPanel1));
    QVERIFY(!rt::visible(w->imp));
    for (QLabel* e : w->Etiquette1)
        QVERIFY(!rt::visible(e));
    QCOMPARE(rt::fond(w->commencer), QColor(217, 239, 34));

    commencer(w, 0);
    QVERIFY(!w->aide->isEnabled());
    QVERIFY(!rt::visible(w->Texte1));
    QVERIFY(!rt::visible(w->commencer));
    QVERIFY(rt::visible(w->Commande2));
    // The helpers rely on this focus: repondre and several tests type into whatever widget has it
    // after Begin.
    QCOMPARE(w->focusWidget(), w->Commande2);
    // English builds no accent keys: the panel shows empty.
    QVERIFY(rt::visible(w->SSPanel1));
    QVERIFY(!rt::visible(w->clavier[0]));
    QVERIFY(!rt::visible(w->clavier[1]));
    QCOMPARE(rt::visible(w->imp), impression);
    QVERIFY(w->Minuterie1->enabled());
    QCOMPARE(w->Minuterie1->interval(), 1000);
    QCOMPARE(w->duree->text(), QStringLiteral("0"));
    // The yellow ground marks the current blank, the grey one a blank still to come. Validating an
    // answer moves the yellow to the next label.
    QCOMPARE(rt::fond(w->Etiquette1[0]), rt::QBColor(14));
    QCOMPARE(rt::fond(w->Etiquette1[1]), QColor(224, 224, 224));
}

void TestNewclosure::nombreDeTrous_data()
{
    QTest::addColumn<int>("longueur");
    QTest::addColumn<int>("trous");
    QTest::addColumn<int>("taille");
    QTest::addColumn<int>("interligne");

    // Two limits are tried from both sides. At 300 characters the number of planned blanks goes
    // from 5 to 10, and at 600 the font goes from 14 to 12 points while the extra space between
    // lines goes from 2 to 0.
    QTest::newRow("299 characters") << 299 << 5 << 14 << 2;
    QTest::newRow("300 characters") << 300 << 10 << 14 << 2;
    QTest::newRow("599 characters") << 599 << 10 << 14 << 2;
    QTest::newRow("600 characters") << 600 << 10 << 12 << 0;
}

void TestNewclosure::nombreDeTrous()
{
    QFETCH(int, longueur);
    QFETCH(int, trous);
    QFETCH(int, taille);
    QFETCH(int, interligne);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    // One word for every five characters leaves room for the padding, as a word and its separator
    // take four. For 299 that is 59 words, 236 characters and 63 letters of padding. The 118
    // tokens are enough for the planned blanks to fit, so only the length decides their number.
    fenetreAvecTexte(texteMots(longueur / 5, longueur));
    Newclosure* w = ouvrir();
    QCOMPARE(w->Texte1->font().pointSizeF(), double(taille));

    commencer(w, 2);
    // dernier_trou is an index counted from 0 while nb_mots is a count, hence the difference of
    // one. With no blank at all it is -1.
    QCOMPARE(w->dernier_trou, trous - 1);
    QCOMPARE(g.nb_mots, trous);
    for (int i = 0; i < Newclosure::kNbTrous; ++i)
        QCOMPARE(rt::visible(w->Etiquette1[i]), i < trous);
    QCOMPARE(w->fond->police().pointSizeF(), double(taille));
    QCOMPARE(w->fond->police().family(), QFont(g.police_ecran).family());
    QCOMPARE(w->interligne, double(interligne));
    QCOMPARE(w->taille_police, taille);
}

void TestNewclosure::placementDesTrous_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("premier");
    QTest::addColumn<int>("pas");
    QTest::addColumn<int>("trous");
    QTest::addColumn<int>("justes"); // blanks answered right, the first ones; the others left empty
    QTest::addColumn<int>("note");

    // Words and separators alternate in these texts, so the words have even numbers here and odd
    // ones when the text opens with a bracket. Draw p therefore gives token 2p or 2p + 1. The
    // steps, 6 and 8, are even because an odd step would land on a separator every other time.
    const QString long40 = texteMots(40);
    for (int p = 0; p < 5; ++p)
        QTest::addRow("word first, draw %d", p) << long40 << p << 2 * p << 6 << 5 << 5 << 10;
    for (int p = 0; p < 5; ++p)
        QTest::addRow("separator first, draw %d", p) << texteMots(40, 0, "(") << p << 2 * p + 1 << 8 << 5 << 5 << 10;
    // Up to 20 tokens there is a single blank and the step is 0. One token more, in the next row,
    // gives five blanks, here on tokens 1, 3, 5, 7 and 9.
    QTest::newRow("20 tokens: one blank") << texteMots(10) << 4 << 8 << 0 << 1 << 1 << 10;
    QTest::newRow("21 tokens: step 2") << texteMots(10, 0, "(") << 0 << 1 << 2 << 5 << 5 << 10;
    // 41 tokens over 300 characters: 10 planned, from token 9 every 4th.
    QTest::newRow("too short for its blanks") << texteMots(20, 320, "(") << 4 << 9 << 4 << 8 << 8 << 10;
    // Three words make six tokens, numbered 0 to 5, so a first blank on token 8 lies past the end
    // and none can be placed.
    QTest::newRow("shorter than the first blank") << texteMots(3) << 4 << 8 << 0 << 0 << 0 << 0;
    // Fewer blanks than planned make a mark with a fraction: taken to the
    // nearest, not down (two thirds of 10 is 7, not 6), nor up.
    QTest::newRow("9 blanks, 6 right: two thirds gives 7")
        << texteMots(20, 320, "(") << 2 << 5 << 4 << 9 << 6 << 7;
    // Blanks start at token 5 and go by 4 up to 37. A tenth would need token 41, but the last of
    // the 41 tokens is number 40. Four right answers out of nine then give 40 / 9 = 4.44, taken to
    // 4.
    QTest::newRow("9 blanks, 4 right: 4.4 gives 4") << texteMots(20, 320, "(") << 2 << 5 << 4 << 9 << 4 << 4;
}

void TestNewclosure::placementDesTrous()
{
    QFETCH(QString, texte);
    QFETCH(int, position);
    QFETCH(int, premier);
    QFETCH(int, pas);
    QFETCH(int, trous);
    QFETCH(int, justes);
    QFETCH(int, note);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    // Without the tutor a wrong or empty answer is settled at the first validation. With it, the
    // blanks left empty below would open the hint popup instead of moving on.
    fenetreAvecTexte(texte, kSansTuteur);
    Newclosure* w = ouvrir();
    // No blank at all: the pupil is told why at Begin.
    tavtest::Repondeur rep;
    QString message;
    // The answer to the box is prepared before Begin is clicked, because the message comes up
    // during that click.
    if (trous == 0)
        tavtest::attendreMessage(rep, &message);
    commencer(w, position);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));

    QCOMPARE(g.premier_trou, premier);
    QCOMPARE(g.pas_trous, pas);
    QCOMPARE(g.indice_mot, premier);
    QCOMPARE(g.nb_mots, trous);
    QCOMPARE(w->dernier_trou, trous - 1);
    // Each label has to stand for a real word. The token number follows from the first blank and
    // the step, and the first character of the token tells a word from a separator. The stored
    // length is compared too, since it is what limits typing in that blank.
    for (int b = 0; b < trous; ++b) {
        const int k = premier + b * pas;
        QCOMPARE(w->trous[b].tag, QString::number(k));
        QVERIFY2(tav::est_car_mot(jeton(k).at(0)), qPrintable(jeton(k)));
        QCOMPARE(w->longueurs_trous[b], int(jeton(k).size()));
        QVERIFY(rt::visible(w->Etiquette1[b]));
    }
    for (int b = trous; b < Newclosure::kNbTrous; ++b)
        QVERIFY(!rt::visible(w->Etiquette1[b]));

    if (trous == 0) {
        // Nothing to answer: no Next word that would do nothing, no clock;
        // End remains and works.
        QCOMPARE(message, QStringLiteral("This text is too short: no word can be hidden in it. Choose a longer text."));
        QVERIFY(!rt::visible(w->Commande2));
        QVERIFY(!rt::visible(w->commencer));
        QVERIFY(rt::visible(w->Commande1));
        QVERIFY(!w->Minuterie1->enabled());
        // The last blank is -1 here, so current blank 0 is already past it and there is nothing to
        // validate. No cloze is counted in the record, yet End below still counts one exercise.
        QCOMPARE(w->trou_courant, 0);
        QCOMPARE(g.fiche_eleve.nb_faits[1], qint16(0));
        QTest::mouseClick(w->Commande1, Qt::LeftButton);
        QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
        QVERIFY(!rt::Registre::existante(QStringLiteral("newclosure")));
        QCOMPARE(g.nb_exercices, 1);
        return;
    }
    // The mark is out of 10 whatever the number of blanks: every blank
    // right gives 10.
    for (int b = 0; b < trous; ++b)
        repondre(w, b < justes ? mot(w, b) : QString());
    // While blanks remain, score_exercice counts the right answers. Validating the last blank
    // turns the count into a mark out of 10: 6 right out of 9 gives 60 / 9 = 6.67, taken to 7.
    QCOMPARE(g.score_exercice, note);
    // The average of 9 set to keep the tutor off has no weight in the result, because no cloze had
    // been counted yet. The first mark replaces it.
    QCOMPARE(g.fiche_eleve.notes[1], qint16(note));
}

// ---- Layout ------------------------------------------------------------------

void TestNewclosure::dessin_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<double>("interligne");
    QTest::newRow("under 600 characters") << kHistoire << 2.0;
    QTest::newRow("600 characters or more") << kHistoire + QStringLiteral("\r\n") + kHistoire << 0.0;
}

// Replays the runs and blanks in token order and checks the pen's rules:
// each morceau starts where the previous one ended, a line feed starts the
// next token at x = 6 one line lower, a wrap only for a word of three
// characters or more that would pass 480 points, one line plus the gap
// lower, and each blank label stands where the pen was.
void TestNewclosure::dessin()
{
    QFETCH(QString, texte);
    QFETCH(double, interligne);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    fenetreAvecTexte(texte);
    Newclosure* w = ouvrir();
    commencer(w, 1);
    // Ten blanks show that both texts reach 300 characters and have enough tokens. The second row
    // joins the story to itself to pass 600 characters, where the line gap disappears.
    QCOMPARE(w->dernier_trou, 9);
    rt::Canevas* c = w->fond;
    QCOMPARE(c->unite(), rt::Unite::Points);
    const double ligne = c->TextHeight(QStringLiteral("X"));
    const double limite = 480;

    // This gives the blank for a token number, so that the loop over the tokens can tell a hidden
    // word from drawn text.
    QMap<int, int> blancs;
    for (int b = 0; b <= w->dernier_trou; ++b)
        blancs.insert(static_cast<int>(rt::Val(w->trous[b].tag)), b);

    const QList<rt::Trace>& traces = c->traces();
    qsizetype n = 0;
    // x and y follow the pen as the layout should have moved it, and n is the next drawn run to
    // compare. The checks below compare real positions with this model and then move the model on,
    // so one misplaced run would upset the ones after it.
    double x = 6, y = 0;
    int sauts = 0;           // line feeds since the last morceau
    bool dansLeJeton = false; // the line feed was inside the current token
    auto proche = [](double a, double b) { return std::abs(a - b) < 1e-6; };
    // A QVERIFY2 that fails inside a lambda leaves only the lambda. The callers therefore test
    // currentTestFailed() and return themselves, otherwise the loop would go on from a wrong pen
    // position.
    auto verifierPlace = [&](const QString& morceau, double px, double py, double avance) {
        const double largeur = c->TextWidth(morceau);
        // After line feeds the pen comes down by plain line heights, without the extra gap that a
        // wrap adds. Text following the feed within the same token starts at 0, while a new token
        // starts at the margin of 6.
        if (sauts > 0) {
            QVERIFY2(proche(px, dansLeJeton ? 0 : 6), qPrintable(morceau));
            QVERIFY2(proche(py, y + sauts * ligne), qPrintable(morceau));
        } else if (proche(py, y)) {
            QVERIFY2(proche(px, x), qPrintable(morceau));
            // Pieces of one or two characters may pass the right limit. This keeps a full stop or
            // a blank on the line of the word before it.
            if (morceau.size() > 2)
                QVERIFY2(px + largeur <= limite + 1e-6, qPrintable(morceau));
        } else {
            // The run is lower with no line feed before it, so it was wrapped. That is right only
            // if it has at least three characters and would really have passed 480 from the old
            // pen position.
            QVERIFY2(morceau.size() > 2, qPrintable(morceau));
            QVERIFY2(x + largeur > limite, qPrintable(morceau));
            QVERIFY2(proche(px, 6), qPrintable(morceau));
            QVERIFY2(proche(py, y + c->TextHeight(morceau) + interligne), qPrintable(morceau));
        }
        x = px + avance;
        y = py;
        sauts = 0;
    };

    for (int k = 0; k < g.nb_elements; ++k) {
        const QString t = jeton(k);
        if (blancs.contains(k)) {
            const Newclosure::Trou& b = w->trous[blancs.value(k)];
            QLabel* e = w->Etiquette1[blancs.value(k)];
            QCOMPARE(e->parentWidget(), c);
            QCOMPARE(e->geometry(), c->rectangle(b.gauche, b.haut, b.largeur, b.hauteur));
            QCOMPARE(b.hauteur, c->TextHeight(t));
            QVERIFY(proche(b.largeur, c->TextWidth(t) + 1));
            QVERIFY(e->text().isEmpty());
            // The label stands one point to the right of the pen and is one point wider than the
            // hidden word. Moving the pen by the label's width leaves room for the word although
            // the label is empty, so the layout depends on the hidden word and not on what is
            // typed.
            verifierPlace(t, b.gauche - 1, b.haut, b.largeur);
            if (QTest::currentTestFailed())
                return;
            continue;
        }
        // A separator token can hold line feeds, and each piece between them is drawn as a run of
        // its own. A token of two line feeds splits into three empty pieces: nothing is drawn and
        // two feeds are left waiting for the next run.
        const QStringList morceaux = t.split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < morceaux.size(); ++i) {
            if (i > 0) {
                ++sauts;
                dansLeJeton = true;
            }
            if (morceaux.at(i).isEmpty())
                continue;
            QVERIFY2(n < traces.size(), "a token was not drawn");
            const rt::Trace& r = traces.at(n++);
            QCOMPARE(r.texte, morceaux.at(i));
            QCOMPARE(r.couleur, rt::QBColor(0));
            verifierPlace(r.texte, r.x, r.y, c->TextWidth(r.texte));
            if (QTest::currentTestFailed())
                return;
        }
        // Feeds still waiting at the end of a token belong to the next one, which starts at the
        // margin. Clearing the flag is what makes verifierPlace expect 6 and not 0.
        if (sauts > 0) {
            dansLeJeton = false;
            x = 6;
        }
    }
    // Every run on the canvas must have been matched with a token. A run left over would be text
    // drawn twice or a hidden word shown.
    QCOMPARE(n, traces.size());
    // This guards the test itself: on a text that stays on a few lines, the wrapping rules above
    // would hardly be tried.
    QVERIFY2(y > 3 * ligne, "the text never wrapped");
}

// ---- Typing ------------------------------------------------------------------

void TestNewclosure::frappe_data()
{
    QTest::addColumn<QString>("touches");
    QTest::addColumn<QString>("legende");

    QTest::newRow("letters") << "ca" << "ca";
    QTest::newRow("no more than the word's length") << "catch" << "cat";
    // Signs that are not part of a word are dropped without ending the answer, so the letter after
    // them still goes in. Space is not among these rows because it validates the blank.
    QTest::newRow("comma not added") << "c,a" << "ca";
    QTest::newRow("other signs not added") << "c.!?a" << "ca";
    QTest::newRow("accented letter") << QStringLiteral("cé") << QStringLiteral("cé");
    QTest::newRow("apostrophe, hyphen and digit") << "'-1" << "'-1";
    // The joker replaces what was typed, it does not add to it: "xy*" leaves only the "c" of
    // "cat". Letters typed afterwards follow that first letter.
    QTest::newRow("star gives the first letter") << "xy*" << "c";
    QTest::newRow("star then letters") << "*at" << "cat";
    QTest::newRow("backspace") << "cax\b" << "ca";
    QTest::newRow("backspace on an empty blank") << "\b" << "";
    // The fourth key would be refused in a full blank of three letters. Backspace frees one place
    // and the "t" then fits.
    QTest::newRow("full blank, backspace, letter") << "cax\bt" << "cat";
}

void TestNewclosure::frappe()
{
    QFETCH(QString, touches);
    QFETCH(QString, legende);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    fenetreAvecTexte(texteMots(12), kSansTuteur);
    Newclosure* w = ouvrir();
    commencer(w, 0);
    // The expected texts in the rows all suppose that the hidden word is "cat", so this is checked
    // before typing.
    QCOMPARE(mot(w, 0), QStringLiteral("cat"));

    taper(w->focusWidget(), touches);
    QCOMPARE(w->Etiquette1[0]->text(), legende);
    // Filling a blank to its last letter does not validate it. Only a validating key or the Next
    // word button moves to the next one.
    QCOMPARE(w->trou_courant, 0);
    QCOMPARE(w->Etiquette1[0]->font().pointSize(), w->taille_police);
    QVERIFY(w->Etiquette1[1]->text().isEmpty());
}

void TestNewclosure::touchesQuiValident_data()
{
    QTest::addColumn<int>("touche");
    QTest::newRow("Tab") << int(Qt::Key_Tab);
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

void TestNewclosure::touchesQuiValident()
{
    QFETCH(int, touche);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    fenetreAvecTexte(texteMots(12), kSansTuteur);
    Newclosure* w = ouvrir();
    commencer(w, 0);

    // "ca" is close enough to "cat" to earn the point, and the label then shows the full word. The
    // typed answer stays readable in tampon_reponse, which is how the test sees that the
    // validating key added nothing to it.
    taper(w->Commande2, QStringLiteral("ca"));
    QTest::keyClick(w->Commande2, static_cast<Qt::Key>(touche));
    // One check, of what was typed, the key itself not added.
    QCOMPARE(g.tampon_reponse, QStringLiteral("ca"));
    // The focus is on a button, which Space or Enter could also press. A second validation from
    // the same key would take the current blank to 2, so the value 1 shows that the key was
    // handled once.
    QCOMPARE(w->trou_courant, 1);
    QCOMPARE(g.score_exercice, 1);
    QCOMPARE(w->Etiquette1[0]->text(), QStringLiteral("cat"));
    QVERIFY(w->Etiquette1[1]->text().isEmpty());
    QCOMPARE(w->focusWidget(), w->Commande2);
}

// Before Begin nothing typed changes the text or a blank, but Tab moves
// between the window's buttons and Space or Enter presses the focused one,
// so that the exercise starts without a mouse.
void TestNewclosure::touchesAvantCommencer_data()
{
    QTest::addColumn<int>("touche");
    QTest::newRow("Space") << int(Qt::Key_Space);
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
}

void TestNewclosure::touchesAvantCommencer()
{
    QFETCH(int, touche);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    fenetreAvecTexte(texteMots(12));
    Newclosure* w = ouvrir();
    const QString avant = w->Texte1->texte();

    // The keys go first to the End button and then to the text, both able to receive them before
    // Begin. No space is typed here, since it would press End and close the window.
    w->Commande1->setFocus();
    taper(w->Commande1, QStringLiteral("cat\b*A"));
    taper(w->Texte1, QStringLiteral("cat\b*"));
    QCOMPARE(w->Texte1->texte(), avant);
    QCOMPARE(w->clavier_bloque, 1);
    QVERIFY(w->Etiquette1[0]->text().isEmpty());

    // From End, Shift+Tab and Tab come back to End through Begin.
    w->Commande1->setFocus();
    QTest::keyClick(w->Commande1, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(w->focusWidget(), w->commencer);
    QTest::keyClick(w->commencer, Qt::Key_Tab);
    QCOMPARE(w->focusWidget(), w->Commande1);
    QTest::keyClick(w->Commande1, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(w->focusWidget(), w->commencer);
    QVERIFY(rt::visible(w->commencer));

    // The key that presses Begin must do only that. The checks after it show the keyboard
    // unlocked, End not started, and the first blank neither validated nor scored.
    QTest::keyClick(w->commencer, static_cast<Qt::Key>(touche));
    QCOMPARE(w->clavier_bloque, 0);
    QVERIFY(!rt::visible(w->commencer));
    QVERIFY(!w->finEnCours());
    QCOMPARE(w->trou_courant, 0);
    QCOMPARE(g.score_exercice, 0);
}

void TestNewclosure::clavierAccents()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    fenetreAvecTexte(texteMots(12), kSansTuteur);
    Newclosure* w = ouvrir();
    commencer(w, 0);
    // A language's builder would give the key its letter and show it.
    w->clavier[0]->setText(QStringLiteral("â"));
    w->clavier[0]->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));

    // The blank is filled to its three letters first, so that both clicks on the accent key go
    // beyond the limit that stops real typing.
    taper(w->Commande2, QStringLiteral("cat"));
    QTest::mouseClick(w->clavier[0], Qt::LeftButton);
    QTest::mouseClick(w->clavier[0], Qt::LeftButton);
    // Neither the length limit nor the filter applies to a key.
    QCOMPARE(w->Etiquette1[0]->text(), QStringLiteral("catââ"));

    // Blank 0 already holds its text, so an empty answer only presses Enter on it. The others get
    // their right word, which brings the exercise to its end.
    for (int b = 0; b <= w->dernier_trou; ++b)
        repondre(w, b == 0 ? QString() : mot(w, b));
    QCOMPARE(w->trou_courant, w->dernier_trou + 1);
    // The labels are copied once the last blank is validated. The accent key and the keyboard are
    // then tried again, and no label may change.
    const QStringList apres = [w] {
        QStringList l;
        for (QLabel* e : w->Etiquette1)
            l << e->text();
        return l;
    }();
    QTest::mouseClick(w->clavier[0], Qt::LeftButton);
    taper(w, QStringLiteral("ab"));
    for (int i = 0; i < Newclosure::kNbTrous; ++i)
        QCOMPARE(w->Etiquette1[i]->text(), apres.at(i));
}

// ---- Grading -----------------------------------------------------------------

void TestNewclosure::notation_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("reponse");
    QTest::addColumn<QString>("attendu");
    QTest::addColumn<int>("couleur");
    QTest::addColumn<int>("note");

    // "The cat sat on the mat.": token 0 "The", token 2 "cat".
    QTest::newRow("exact") << 1 << "cat" << "cat" << 2 << 10;
    // This text has 12 tokens and therefore a single blank, so the mark can only be 10 or 0. A
    // near answer, by a capital or by the order of its letters, earns the full mark and differs
    // from an exact one only in colour: 6 instead of 2. Wrong and empty answers get 12.
    QTest::newRow("capital letter only") << 0 << "the" << "The" << 6 << 10;
    QTest::newRow("letters in another order") << 1 << "tac" << "cat" << 6 << 10;
    QTest::newRow("wrong") << 1 << "dog" << "cat" << 12 << 0;
    QTest::newRow("empty") << 1 << "" << "cat" << 12 << 0;
}

void TestNewclosure::notation()
{
    QFETCH(int, position);
    QFETCH(QString, reponse);
    QFETCH(QString, attendu);
    QFETCH(int, couleur);
    QFETCH(int, note);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = fenetreAvecTexte(QStringLiteral("The cat sat on the mat."));
    // One earlier cloze and earlier speed and comprehension to average with.
    g.fiche_eleve.notes[1] = kSansTuteur;
    g.fiche_eleve.nb_faits[1] = 1;
    g.fiche_eleve.vitesse = 9000;
    g.fiche_eleve.comprehension = 50;
    g.nb_exercices = 1;
    const int lisibilite = g.lisibilite;
    Newclosure* w = ouvrir();
    commencer(w, position);
    QCOMPARE(w->dernier_trou, 0);

    // The clock starts at 1000, so this is 6.4 seconds and the window shows whole seconds. The
    // tick is called by hand to avoid waiting for the real timer, and it must come before the
    // answer, because validating the only blank ends the exercise and computes the speed.
    g_heure = 1006.4;
    w->Minuterie1_Timer();
    QCOMPARE(w->duree->text(), QStringLiteral("6"));
    repondre(w, reponse);

    QLabel* e = w->Etiquette1[0];
    QCOMPARE(e->text(), attendu);
    QCOMPARE(g.couleur_reponse, couleur);
    QCOMPARE(encre(e), rt::QBColor(couleur));
    QCOMPARE(rt::fond(e), rt::QBColor(15));
    QVERIFY(souligne(e));
    QCOMPARE(w->newclosure_sc->text(), QString::number(note / 10));
    QCOMPARE(g.score_exercice, note);
    QVERIFY(!rt::visible(w->Commande2));
    QVERIFY(!w->Minuterie1->enabled());
    // 12 tokens in 6 seconds: 1 word a second, 10800 an hour.
    QCOMPARE(g.fiche_eleve.vitesse, qint32((10800 + 9000) / 2));
    // The mark times 10 is averaged with the earlier 50: a mark of 10 gives (50 + 100) / 2 = 75
    // and a mark of 0 gives 25. The cloze average next is cut to an integer: (9 + 10) / 2 gives 9
    // and (9 + 0) / 2 gives 4.
    QCOMPARE(g.fiche_eleve.comprehension, qint32(rt::arrondi((50 + 10.0 * note) / 2)));
    QCOMPARE(g.fiche_eleve.notes[1], qint16((9 + note) / 2));
    QCOMPARE(g.fiche_eleve.nb_faits[1], qint16(2));
    // Validating the last blank updates the pupil's averages, but the exercise itself is counted
    // only by End, which takes this to 2 below.
    QCOMPARE(g.nb_exercices, 1);

    // The main text is hidden first so that the check after End proves that closing the window
    // shows it again.
    tavtest::masquerTexte(f);
    tavtest::Repondeur rep; // no box expected without the tutor
    QTest::mouseClick(w->Commande1, Qt::LeftButton);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QVERIFY(!rt::Registre::existante(QStringLiteral("newclosure")));
    // A finished cloze is recorded even with a mark of 0.
    QCOMPARE(g.resultats_a_sauver, 1);
    QCOMPARE(g.nb_exercices, 2);
    QCOMPARE(g.fiche_eleve.nb_faits[15], qint16(1));
    QCOMPARE(g.fiche_eleve.notes[15], qint16(lisibilite));
    QVERIFY(tavtest::texteMontre(f));
    QVERIFY(!f->Minuterie1->enabled());
}

// ---- Tutor -------------------------------------------------------------------

// First wrong answer: all the blanks' words; a click puts one into the
// blank. Second: three words with the expected one, OK leaves the blank
// empty. Third: accepted in red.
void TestNewclosure::tuteurIndices()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = fenetreAvecTexte(texteMots(12));
    Newclosure* w = ouvrir();
    QVERIFY(Newclosure::modeTuteur());
    // Begin on token 0, then the first popup's order (the digits as they
    // come), the redraw of the second popup's first slot (blank 2) and its
    // order.
    commencer(w, 0, {0, 0, 0, 0, 0, 0.5f, 0, 0, 0});
    QCOMPARE(w->dernier_trou, 4);
    const QStringList mots = {"cat", "dog", "sun", "pig", "box"};
    for (int b = 0; b < 5; ++b)
        QCOMPARE(mot(w, b), mots.at(b));

    tavtest::Repondeur rep;
    QStringList vus;
    bool figure = false;
    double haut = 0;
    // The handler is queued before the wrong answer because the popup opens while that answer is
    // being validated. Everything about the popup is read inside the handler, while it is still
    // open, and the click on the second word closes it.
    rep.attendre(QStringLiteral("aide_exo"), [&](QWidget* boite) {
        auto* a = static_cast<tav::AideExo*>(boite);
        for (QLabel* e : a->Etiquette2)
            if (rt::visible(e))
                vus << e->text();
        figure = rt::visible(a->dessin2) && !rt::visible(a->Dessin1);
        haut = a->hautTwips();
        tavtest::cliquerSur(a, QStringLiteral("Etiquette2(1)"));
    });
    repondre(w, QStringLiteral("zzz"));
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(vus, QStringList({" cat ", " dog ", " sun ", " pig ", " box "}));
    QVERIFY(figure);
    QCOMPARE(haut, 3000.0);
    QCOMPARE(w->Etiquette1[0]->text(), QStringLiteral("dog"));
    QCOMPARE(f->transfert->text(), QStringLiteral("dog"));
    // Choosing a word in the popup only fills the blank. The same blank stays current and the
    // attempt is counted, so the pupil still has to validate the word.
    QCOMPARE(w->trou_courant, 0);
    QCOMPARE(w->essais_trou, 1);
    QCOMPARE(rt::fond(w->Etiquette1[0]), rt::QBColor(14));

    vus.clear();
    QString message;
    double hauteur = 0;
    rep.attendre(QStringLiteral("aide_exo"), [&](QWidget* boite) {
        auto* a = static_cast<tav::AideExo*>(boite);
        for (QLabel* e : a->Etiquette2)
            if (rt::visible(e))
                vus << e->text();
        message = a->Etiquette1->text();
        hauteur = rt::tailleTwips(a).height();
        tavtest::cliquerSur(a, QStringLiteral("Command1"));
    });
    // The blank holds "dog" from the first popup, so Next word validates a second wrong answer.
    // This time the popup offers three words only, and its OK button empties the blank.
    QTest::mouseClick(w->Commande2, Qt::LeftButton);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(vus, QStringList({" sun ", " dog ", " cat "}));
    QCOMPARE(message, tav::texte(83));
    QCOMPARE(hauteur, 3600.0);
    QVERIFY(w->Etiquette1[0]->text().isEmpty());
    QCOMPARE(w->essais_trou, 2);

    // The blank is now empty, which is a third wrong answer. With both hints used the expected
    // word is written in red without a point, and the attempt count returns to 0 for the next
    // blank.
    QTest::mouseClick(w->Commande2, Qt::LeftButton);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(w->trou_courant, 1);
    QCOMPARE(w->Etiquette1[0]->text(), QStringLiteral("cat"));
    QCOMPARE(encre(w->Etiquette1[0]), rt::QBColor(12));
    QCOMPARE(g.score_exercice, 0);
    QCOMPARE(w->essais_trou, 0);
    QCOMPARE(rt::fond(w->Etiquette1[1]), rt::QBColor(14));

    // The next blank gets its own two hints.
    rep.cliquer(QStringLiteral("aide_exo"), QStringLiteral("Etiquette2(0)"));
    // A first draw close to 1 takes the last of the five words for the first slot. Clicking that
    // slot therefore gives "box", where the zeros used for the first popup put "cat" there.
    rt::scripterTirages({0.99f, 0, 0, 0, 0});
    repondre(w, QStringLiteral("zzz"));
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(w->Etiquette1[1]->text(), QStringLiteral("box"));
    QCOMPARE(w->essais_trou, 1);
}

void TestNewclosure::indiceHautOuBas_data()
{
    QTest::addColumn<QString>("debut");
    QTest::addColumn<double>("haut");
    QTest::newRow("blank on the first line") << QString() << 3000.0;
    // Ten line feeds push the first blank more than 120 points down. The popup then opens near the
    // top, at 100 twips or 5 points. For a blank on the first line it opens at 3000 twips, or 150
    // points, and so stays clear of the blank in both cases.
    QTest::newRow("blank below 120 points") << "(" + QString("\r\n").repeated(10) << 100.0;
}

void TestNewclosure::indiceHautOuBas()
{
    QFETCH(QString, debut);
    QFETCH(double, haut);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    fenetreAvecTexte(texteMots(12, 0, debut));
    Newclosure* w = ouvrir();
    commencer(w, 0);
    QCOMPARE(w->trous[0].haut > 120, haut == 100.0);

    tavtest::Repondeur rep;
    double vu = 0;
    rep.attendre(QStringLiteral("aide_exo"), [&vu](QWidget* boite) {
        vu = static_cast<tav::AideExo*>(boite)->hautTwips();
        tavtest::cliquerSur(boite, QStringLiteral("Command1"));
    });
    // Next word on an empty blank counts as a wrong answer, which is enough to open the first
    // hint.
    QTest::mouseClick(w->Commande2, Qt::LeftButton);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(vu, haut);
}

void TestNewclosure::finTuteur_data()
{
    QTest::addColumn<int>("reponses");
    QTest::addColumn<bool>("retour");
    QTest::addColumn<int>("comprehension");
    QTest::addColumn<int>("notesFaites");

    QTest::newRow("all blanks done") << 5 << true << 100 << 1;
    // With all five blanks done the mark is 10 and comprehension 100. Stopping at the last blank
    // leaves the plain count of 4 right answers, which gives 40, and no cloze is recorded.
    // Stopping earlier brings no feedback box, so the last row's comprehension is not compared.
    QTest::newRow("at the last blank") << 4 << true << 40 << 0;
    QTest::newRow("before the last blank") << 3 << false << 0 << 0;
}

void TestNewclosure::finTuteur()
{
    QFETCH(int, reponses);
    QFETCH(bool, retour);
    QFETCH(int, comprehension);
    QFETCH(int, notesFaites);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = fenetreAvecTexte(texteMots(12));
    Newclosure* w = ouvrir();
    commencer(w, 0);
    // The time is set and shown before any answer, so that both the end of the last blank and an
    // early End compute the speed from 6 seconds.
    g_heure = 1006;
    w->Minuterie1_Timer();
    for (int b = 0; b < reponses; ++b)
        repondre(w, mot(w, b));
    QCOMPARE(g.fiche_eleve.nb_faits[1], qint16(notesFaites));

    tavtest::Repondeur rep;
    bool cacheVu = false;
    // A box is expected only when the pupil has reached the last blank. Whether the cover is
    // visible has to be read in the handler, as the cloze window is gone after the click.
    if (retour)
        rep.attendre(QStringLiteral("tuteur"), [&cacheVu, w](QWidget* boite) {
            cacheVu = rt::visible(w->cache);
            tavtest::cliquerSur(boite, QStringLiteral("Commande1"));
        });
    QTest::mouseClick(w->Commande1, Qt::LeftButton);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(f->Minuterie1->enabled(), retour);
    // The main window's timer was started by the tutor's feedback. It is stopped here so that it
    // cannot fire during the rest of the test.
    f->Minuterie1->setEnabled(false);
    QVERIFY(!rt::Registre::existante(QStringLiteral("newclosure")));
    QCOMPARE(g.nb_exercices, 1);
    QCOMPARE(g.fiche_eleve.nb_faits[15], qint16(1));
    QCOMPARE(g.resultats_a_sauver, 1);
    if (retour) {
        QVERIFY(cacheVu);
        // 24 tokens in 6 seconds: floor(12 / 6) x 10800.
        QCOMPARE(g.vitesse_exercice, qint32(21600));
        QCOMPARE(g.comprehension_exercice, qint32(comprehension));
    }
}

void TestNewclosure::finAvantCommencer()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = fenetreAvecTexte(texteMots(12));
    // One earlier readability of 40 and a current one of 60 make the expected average (40 + 60) /
    // 2 = 50, with a count of 2.
    g.fiche_eleve.notes[15] = 40;
    g.fiche_eleve.nb_faits[15] = 1;
    g.lisibilite = 60;
    Newclosure* w = ouvrir();
    QVERIFY(Newclosure::modeTuteur());
    QVERIFY(w->aide->isEnabled());
    f->Texte1->hide();

    tavtest::Repondeur rep;
    // End before Begin closes the window with no feedback box, even in tutor mode. The text read
    // still counts as an exercise and in the readability average, but there is no result to save,
    // no cloze and no speed.
    QTest::mouseClick(w->Commande1, Qt::LeftButton);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QVERIFY(!rt::Registre::existante(QStringLiteral("newclosure")));
    QCOMPARE(g.resultats_a_sauver, 0);
    QCOMPARE(g.nb_exercices, 1);
    QCOMPARE(g.fiche_eleve.notes[15], qint16(50));
    QCOMPARE(g.fiche_eleve.nb_faits[15], qint16(2));
    QCOMPARE(g.fiche_eleve.nb_faits[1], qint16(0));
    QCOMPARE(g.fiche_eleve.vitesse, 0);
    QVERIFY(!f->Minuterie1->enabled());
    QVERIFY(rt::visible(f->Texte1));
}

// ---- Time limit --------------------------------------------------------------

void TestNewclosure::limiteDeTemps_data()
{
    QTest::addColumn<double>("heure");
    QTest::addColumn<bool>("fin");
    // With the clock starting at 1000, these times are 1900 and 1901 seconds of work. The limit
    // itself is still allowed and the next second ends the exercise.
    QTest::newRow("1900 s: still running") << 2900.0 << false;
    QTest::newRow("1901 s: ends once") << 2901.0 << true;
}

// At the last blank in tutor mode: a tick past the limit runs End, whose
// feedback box is up while the clock ticks on; the work is folded once.
void TestNewclosure::limiteDeTemps()
{
    QFETCH(double, heure);
    QFETCH(bool, fin);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = fenetreAvecTexte(texteMots(12));
    // End destroys the window during the test. The QPointer turns null when that happens, so the
    // handler and the checks after it can ask whether the window still exists.
    QPointer<Newclosure> w = ouvrir();
    commencer(w, 0);
    for (int b = 0; b < 4; ++b)
        repondre(w, mot(w, b));

    g_heure = heure;
    tavtest::Repondeur rep;
    bool arreteeDansLeRetour = false;
    // The timer must already be stopped when the box shows. Two more ticks are then forced by
    // hand, the pointer being tested before each since a tick could close the window. If either
    // ran End again, the exercise and readability counts below would be 2.
    if (fin)
        rep.attendre(QStringLiteral("tuteur"), [&](QWidget* boite) {
            arreteeDansLeRetour = w && !w->Minuterie1->enabled();
            if (w)
                w->Minuterie1_Timer();
            if (w)
                w->Minuterie1_Timer();
            tavtest::cliquerSur(boite, QStringLiteral("Commande1"));
        });
    w->Minuterie1_Timer();
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    f->Minuterie1->setEnabled(false);
    if (!fin) {
        QVERIFY(w);
        QCOMPARE(w->duree->text(), QStringLiteral("1900"));
        QCOMPARE(g.nb_exercices, 0);
        return;
    }
    QVERIFY(arreteeDansLeRetour);
    QVERIFY(!rt::Registre::existante(QStringLiteral("newclosure")));
    QCOMPARE(g.nb_exercices, 1);
    QCOMPARE(g.fiche_eleve.nb_faits[15], qint16(1));
    // Not finished: no cloze mark.
    QCOMPARE(g.fiche_eleve.nb_faits[1], qint16(0));
    // The exercise stops at the last blank with four right answers, so the plain count gives 4 x
    // 10 = 40 as in finTuteur.
    QCOMPARE(g.comprehension_exercice, qint32(40));
}

// The limit passes while the hint popup is up: nothing until it is closed,
// End at the first tick after.
void TestNewclosure::limitePendantIndice()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    fenetreAvecTexte(texteMots(12));
    QPointer<Newclosure> w = ouvrir();
    commencer(w, 0);

    tavtest::Repondeur rep;
    bool encoreLa = false;
    rep.attendre(QStringLiteral("aide_exo"), [&](QWidget* boite) {
        // This is 2000 seconds of work, past the limit. Ending now would close the cloze window
        // under a popup still waiting for its answer, so the tick has to do nothing until the
        // popup is closed.
        g_heure = 3000;
        w->Minuterie1_Timer();
        encoreLa = w && !w->finEnCours() && rt::Registre::existante(QStringLiteral("newclosure"));
        tavtest::cliquerSur(boite, QStringLiteral("Command1"));
    });
    repondre(w, QStringLiteral("zzz"));
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QVERIFY(encoreLa);
    QCOMPARE(g.nb_exercices, 0);

    // The first blank is still current, well before the last one, so End shows no feedback box and
    // none is prepared. The tick finds the limit already passed and closes the window at once.
    w->Minuterie1_Timer();
    QVERIFY(!rt::Registre::existante(QStringLiteral("newclosure")));
    QCOMPARE(g.nb_exercices, 1);
    QCOMPARE(g.fiche_eleve.nb_faits[15], qint16(1));
}

// ---- Mouse on the text -------------------------------------------------------

void TestNewclosure::texteVerrouille_data()
{
    QTest::addColumn<int>("bouton");
    QTest::addColumn<bool>("message");
    // A left click is ignored in silence, while the other two buttons bring the warning. In the
    // three cases the text stays as it was and nothing gets selected.
    QTest::newRow("left") << int(Qt::LeftButton) << false;
    QTest::newRow("right") << int(Qt::RightButton) << true;
    QTest::newRow("middle") << int(Qt::MiddleButton) << true;
}

void TestNewclosure::texteVerrouille()
{
    QFETCH(int, bouton);
    QFETCH(bool, message);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    fenetreAvecTexte(texteMots(12));
    Newclosure* w = ouvrir();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    const QString avant = w->Texte1->texte();

    tavtest::Repondeur rep;
    QString vu;
    bool danger = false;
    if (message)
        rep.attendre(QStringLiteral("aff_msg"), [&](QWidget* boite) {
            auto* m = static_cast<tav::AffMsg*>(boite);
            vu = m->Label1->text();
            danger = rt::visible(m->danger);
            tavtest::cliquerSur(m, QStringLiteral("Command1"));
        });
    // A scrolling text widget receives mouse events on its viewport, so the click is sent there
    // and not to Texte1 itself. The handler for the warning is queued before it because the box
    // opens during the click.
    QTest::mouseClick(w->Texte1->viewport(), static_cast<Qt::MouseButton>(bouton));
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    if (message) {
        QCOMPARE(vu, QStringLiteral("locked text!"));
        QVERIFY(danger);
    }
    QCOMPARE(w->Texte1->texte(), avant);
    QVERIFY(!w->Texte1->textCursor().hasSelection());
}

// QTEST_MAIN supplies the main function, with the application object that widgets need. The test
// class is declared in a .cpp file, so the output of moc has to be included after it for the slots
// to be found.
QTEST_MAIN(TestNewclosure)
#include "test_newclosure.moc"
