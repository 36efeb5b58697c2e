// Flash words on a real main window holding an analysed current text: the
// window opened by the launcher and by its menu, the ten words drawn from
// scripted random numbers or read from the text's word file, real clicks and
// keys, a clock that moves at each read so that every flash ends, and the
// end folding the mark into the pupil's record.
#include "app/etat.h"
#include "app/feuille1.h"
#include "app/lanceur.h"
#include "exercises_text/wflash.h"
#include "runtime/bouton_image.h"
#include "runtime/couleurs.h"
#include "runtime/formes.h"
#include "runtime/hasard.h"
#include "runtime/pointeur.h"
#include "tests/support/boites.h"
#include "tests/support/environnement.h"
#include "tests/support/exercices.h"
#include "tests/support/texte.h"

#include <QDir>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <functional>

using tav::g;
using tav::Wflash;
using tavtest::disparue;

namespace {

// Eight stars are shown until the first flash and seventeen after one, so the text of the flash
// box also tells whether a word has been shown yet.
const QString kEtoiles8 = QStringLiteral("********");
const QString kEtoiles17 = QStringLiteral("*****************");
const QColor kFond(217, 223, 28);

// The exercise clock: each read moves it on by g_pas seconds and lets the
// running test look at the window while a word is shown.
double g_horloge = 0;
// The size of a clock step also sets how finely a flash can be measured: dureeDe() allows one step
// too much.
double g_pas = 0.01;
// Called inside the clock read, while the window is in the middle of its wait. It must be empty
// whenever the objects it refers to are gone.
std::function<void()> g_pendantLecture;

// Word number i of the texts below: "Word01", "word02" ... (a sentence
// starts with a capital).
QString motNumero(int i) { return QStringLiteral("%1ord%2").arg(i == 1 ? 'W' : 'w').arg(i, 2, 10, QLatin1Char('0')); }
QStringList listeNumerotee(const QList<int>& numeros)
{
    // Works from word numbers, so that the expected lists can be written as the positions of the
    // words in the text.
    QStringList m;
    for (int i : numeros)
        m << motNumero(i);
    return m;
}
// "Word01 word02 ... wordNN.": distinct words of six letters.
QString motsNumerotes(int n)
{
    // The words are separated by single blanks and closed by a full stop, which gives two tokens a
    // word: 25 words make 50 tokens and 21 make 42.
    QList<int> numeros;
    for (int i = 1; i <= n; ++i)
        numeros << i;
    return listeNumerotee(numeros).join(QLatin1Char(' ')) + QLatin1Char('.');
}

// Each word has six letters, which keeps the rule for words under four characters out of the tests
// that are not about it.
const QString kVingtCinq = motsNumerotes(25);

tav::Feuille1* fenetreAvecTexte(const QString& texte)
{
    // The clock is set up again with every new main window, so a step or a callback left by an
    // earlier test does not reach the next one. A test that wants another step has to set g_pas
    // after this call, as fin() does.
    tav::Feuille1* f = tavtest::fenetreAvecTexte(texte);
    g_horloge = 1000;
    g_pas = 0.01;
    g_pendantLecture = nullptr;
    // Time moves because it is read. A wait that reads the clock until half a second has gone ends
    // after some fifty reads, without depending on the speed of the machine. The step is added
    // before the callback runs, so the callback sees the same time that the caller gets.
    rt::setHorloge([] {
        g_horloge += g_pas;
        if (g_pendantLecture)
            g_pendantLecture();
        return g_horloge;
    });
    return f;
}

// The 4 is the same index as in g.fiche_eleve.notes[4] and nb_faits[4], which the tests set and
// read directly.
const tavtest::Exercice kExercice{"Wflash", 4, "flash", "flash_aide"};

Wflash* ouverte() { return tavtest::ouverte<Wflash>(); }

// Opens the window by the launcher with the first draw given.
Wflash* lancer(float tirage = 0.0f)
{
    // A main window with its text must be there already. Tests that need an earlier average write
    // it between fenetreAvecTexte() and this call, because the window takes its first display time
    // from it while opening.
    return tavtest::lancer<Wflash>(kExercice, {tirage});
}

// The main window holding the 25 numbered words, then the window opened on
// them.
Wflash* lancerVingtCinq()
{
    fenetreAvecTexte(kVingtCinq);
    return lancer();
}

QStringList boites(const Wflash* w)
{
    QStringList t;
    for (const auto* e : w->Etiquette1)
        t << e->text();
    return t;
}

// Right and wrong answers are told by the text colour alone, and this reads it from the palette.
QColor encre(const QWidget* w) { return w->palette().color(QPalette::WindowText); }

// Counts the paints of a widget.
class CompteurPeintures : public QObject {
public:
    // Used as an event filter on the flash box: it counts the paint events that come by.
    int n = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++n;
        // Returning false lets the event go on to the widget. With true the word would be counted
        // but not painted.
        return false;
    }
};

// What a flash showed, seen from the clock reads of its wait.
struct Vu {
    // The word, its colour and peintAvant are taken at the first clock read. If no word was shown,
    // nothing read the clock: lectures stays 0 and the word stays empty, and tests use this to
    // tell that no flash took place.
    QString mot;
    QColor couleur;
    bool peintAvant = false; // painted with the word before the wait began
    double duree = 0;        // clock seconds between the first and last read
    int lectures = 0;
};

// Runs one flash request with the draw r and watches it.
Vu observerFlash(Wflash* w, float r, const std::function<void()>& demander,
                 const std::function<void(int lecture)>& pendant = {})
{
    // The draw is scripted right before the request, so it is this flash that uses it.
    rt::scripterTirages({r});
    CompteurPeintures peintures;
    w->flash->installEventFilter(&peintures);
    Vu vu;
    double premiere = 0;
    g_pendantLecture = [&] {
        // The first read is the moment the wait begins. What the box shows then is what the pupil
        // sees, and a paint counted by then means that the word had reached the screen before its
        // time started to run.
        if (vu.lectures == 0) {
            vu.mot = w->flash->text();
            vu.couleur = encre(w->flash);
            vu.peintAvant = peintures.n > 0;
            premiere = g_horloge;
        }
        // Updated at each read, so that after the last one it holds the whole wait.
        vu.duree = g_horloge - premiere;
        if (pendant)
            pendant(vu.lectures);
        ++vu.lectures;
    };
    // The whole flash, wait included, runs inside this call. That is why the result is complete as
    // soon as it returns.
    demander();
    // The callback refers to local variables of this function, so it must be taken out before they
    // disappear.
    g_pendantLecture = nullptr;
    // The window still exists here even when the key has ended the exercise: its deletion is
    // deferred, and touches() sends the deferred deletes after this function has returned.
    w->flash->removeEventFilter(&peintures);
    return vu;
}

Vu cliquerFlash(Wflash* w, float r) { return observerFlash(w, r, [w] { QTest::mouseClick(w->flash, Qt::LeftButton); }); }

// The draw that flashes the n-th remaining word (1-based).
float tiragePosition(int position, int restants) { return static_cast<float>((position - 0.5) / restants); }

// One answer: a flash of the first remaining word, then a click on its box
// or on the box after it (holding another word).
void repondre(Wflash* w, bool juste)
{
    // A draw of 0 picks the first word still to be found. The box after it is taken modulo the ten
    // boxes, so a wrong answer for box 9 goes to box 0.
    cliquerFlash(w, 0.0f);
    const int boite = juste ? w->indice_flash : (w->indice_flash + 1) % Wflash::kBoites;
    QTest::mouseClick(w->Etiquette1[boite], Qt::LeftButton);
}

// Display times are built up by adding and subtracting 0.15, which has no exact binary form. After
// a few answers an equality test could fail on the last digits.
bool procheDe(double a, double b) { return std::abs(a - b) < 1e-9; }

// The flash lasts the display time it was asked for, to one clock step.
bool dureeDe(const Vu& vu, double temps) { return vu.duree >= temps - 1e-6 && vu.duree < temps + g_pas + 1e-6; }

// A click that comes in from the system while the program is busy.
void posterClic(QWidget* w)
{
    // Mouse events carry the position twice, in the widget and on the screen, and both are worked
    // out from the centre of the widget.
    const QPointF p = QPointF(w->rect().center());
    const QPointF global = QPointF(w->mapToGlobal(p.toPoint()));
    // Posted events wait in the queue, unlike the clicks of QTest, which are delivered at once.
    // The queue takes over the event and deletes it, so it has to be made with new.
    QCoreApplication::postEvent(
        w, new QMouseEvent(QEvent::MouseButtonPress, p, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(
        w, new QMouseEvent(QEvent::MouseButtonRelease, p, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
}

} // namespace

// The tests share the clock variables above. Each of them goes through fenetreAvecTexte(),
// directly or by lancerVingtCinq(), and so starts from a fresh clock.
class TestWflash : public QObject {
    Q_OBJECT
private slots:
    void ouverture_data();
    void ouverture();
    void motsDuTexte_data();
    void motsDuTexte();
    void motsDuFichier_data();
    void motsDuFichier();
    void flash_data();
    void flash();
    void clicsPendantLeFlash();
    void reponses_data();
    void reponses();
    void memeMotDansDeuxBoites();
    void clicsSansFlash();
    void dixMotsTrouves();
    void options_data();
    void options();
    void touches_data();
    void touches();
    void aideEtPointeur();
    void fin_data();
    void fin();
    void finEnDouble();
};

// ---- Opening -----------------------------------------------------------------

void TestWflash::ouverture_data()
{
    // The average so far decides the first display time: 5 still gives half a second, while 6
    // starts at 0.1. The two rows stand on either side of that boundary.
    QTest::addColumn<bool>("parLeMenu");
    QTest::addColumn<int>("moyenne");
    QTest::addColumn<double>("temps");
    QTest::newRow("launcher, flash-words average 5") << false << 5 << 0.5;
    QTest::newRow("menu flash, flash-words average 6") << true << 6 << 0.1;
}

void TestWflash::ouverture()
{
    QFETCH(bool, parLeMenu);
    QFETCH(int, moyenne);
    QFETCH(double, temps);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = fenetreAvecTexte(kVingtCinq);
    // Written before the window opens, since the first display time is settled then.
    g.fiche_eleve.notes[4] = qint16(moyenne);
    // The tutor mark is the teacher's: this window leaves it alone.
    f->action(QStringLiteral("tuteur"))->setChecked(true);

    rt::scripterTirages({0.0f});
    const QString ecarts = tavtest::ouvrirPar(kExercice, parLeMenu);
    QVERIFY2(ecarts.isEmpty(), qPrintable(ecarts));

    Wflash* w = ouverte();
    QVERIFY(w);
    QVERIFY(w->isVisible());
    QVERIFY(w->windowState() & Qt::WindowMaximized);
    // The controls are looked up by object name, including the numbered form "Etiquette1(0)".
    // Other tests find their controls by these names too, so a renamed control shows up here
    // first.
    for (const char* nom : {"Label1", "flash", "flashscore", "nessais", "texte1", "etiquette3", "Option1", "Option2",
                            "Image1", "Image2", "Image3", "Image4", "Image5", "Image6", "swit", "Finflash", "aide",
                            "Picture1", "Etiquette1(0)", "Etiquette1(9)"})
        QVERIFY2(w->findChild<QObject*>(QString::fromUtf8(nom)), nom);
    QCOMPARE(w->aide->text(), QStringLiteral("Help"));
    QCOMPARE(w->Finflash->text(), QStringLiteral("End"));
    QCOMPARE(w->texte1->text(), QStringLiteral("correct answers:"));
    QCOMPARE(w->etiquette3->text(), QStringLiteral("number of tries:"));
    QCOMPARE(w->flash->text(), kEtoiles8);
    QCOMPARE(rt::fond(w->zone), kFond);
    QCOMPARE(rt::fond(w->Picture1), kFond);
    QCOMPARE(rt::fond(w->Option1), kFond);
    QCOMPARE(rt::fond(w->Option2), kFond);
    QCOMPARE(rt::fond(w->Finflash), QColor(154, 216, 43));
    QCOMPARE(rt::fond(w->Etiquette1[3]), QColor(Qt::white));

    QVERIFY(w->Option1->isChecked());
    QVERIFY(!w->Option2->isChecked());
    QVERIFY(rt::visible(w->Image1));
    QVERIFY(!rt::visible(w->Image2));
    QVERIFY(rt::visible(w->Image3));
    QVERIFY(rt::visible(w->Image4));
    QVERIFY(!rt::visible(w->swit));
    QVERIFY(rt::visible(w->flash));
    // Both counters are empty until the first answer and do not show a zero.
    QVERIFY(w->flashscore->text().isEmpty());
    QVERIFY(w->nessais->text().isEmpty());

    QCOMPARE(w->temps_affichage, temps);
    QCOMPARE(w->pas_temps, 0.15);
    // One letter stands for each box still to be found, A for box 0 up to J for box 9. A right
    // answer takes its letter out, and the next draw is made among the letters left.
    QCOMPARE(w->codes_restants, QStringLiteral("ABCDEFGHIJ"));
    QCOMPARE(w->nb_restants, 10);
    QCOMPARE(w->nb_justes, 0);
    QCOMPARE(w->nb_essais, 0);
    QCOMPARE(w->attente_reponse, 0);
    QCOMPARE(rt::pointeurEcran(), rt::Pointeur::Fleche);
    QVERIFY(f->action(QStringLiteral("tuteur"))->isChecked());

    // The word boxes: two columns of five, in box order.
    for (int k = 0; k < 5; ++k) {
        // Boxes 0 to 4 form the left column and 5 to 9 the right one, so box k + 5 stands on the
        // same row as box k.
        QCOMPARE(w->Etiquette1[k]->x(), w->Etiquette1[0]->x());
        QCOMPARE(w->Etiquette1[k + 5]->y(), w->Etiquette1[k]->y());
        QVERIFY(w->Etiquette1[k + 5]->x() > w->Etiquette1[k]->x());
        if (k > 0)
            QVERIFY(w->Etiquette1[k]->y() > w->Etiquette1[k - 1]->y());
    }
}

// ---- The ten words ----------------------------------------------------------------

void TestWflash::motsDuTexte_data()
{
    // Words and separators take turns in the token list. In a text that starts with a word, word n
    // is token 2(n - 1). With a step of 4, the walk from token 0 therefore meets words 1, 3, 5 and
    // so on.
    QTest::addColumn<QString>("texte");
    QTest::addColumn<float>("tirage");
    QTest::addColumn<int>("elements");
    QTest::addColumn<int>("premier");
    QTest::addColumn<int>("pas");
    QTest::addColumn<QStringList>("mots");

    // 50 tokens: every fourth token, from one of the first five words.
    QTest::newRow("first word") << kVingtCinq << 0.0f << 50 << 0 << 4
                                << listeNumerotee({1, 3, 5, 7, 9, 11, 13, 15, 17, 19});
    // A draw of 0.2 among the first five words gives the second one, which is token 2.
    QTest::newRow("second word") << kVingtCinq << 0.2f << 50 << 2 << 4
                                 << listeNumerotee({2, 4, 6, 8, 10, 12, 14, 16, 18, 20});
    // The highest draw must stay on the fifth word, token 8. Ten steps from there end at word 23,
    // still inside the text.
    QTest::newRow("fifth word") << kVingtCinq << 0.99999994f << 50 << 8 << 4
                                << listeNumerotee({5, 7, 9, 11, 13, 15, 17, 19, 21, 23});
    // 42 tokens: past the last token the walk starts again one word after
    // the first.
    QTest::newRow("walk starting again") << motsNumerotes(21) << 0.99999994f << 42 << 8 << 4
                                         << listeNumerotee({5, 7, 9, 11, 13, 15, 17, 19, 21, 6});
    // A token of fewer than 4 characters gives way to the next word, once.
    QTest::newRow("short words passed over")
        << QStringLiteral("Alpha bravo cat delta echo fox golf hotel ink juliet kilo lima mike nov oscar.") << 0.0f
        << 30 << 0 << 2
        << QStringList{"Alpha", "bravo", "delta", "echo", "golf", "hotel", "juliet", "kilo", "lima", "mike"};
    // A text opening with a separator has its words at odd indices.
    QTest::newRow("text starting with a separator")
        << QLatin1Char('"') + kVingtCinq + QLatin1Char('"') << 0.0f << 51 << 1 << 4
        << listeNumerotee({1, 3, 5, 7, 9, 11, 13, 15, 17, 19});
    // Fewer than 21 tokens: no step at all, only the short-word rule and
    // the fresh start move on.
    QTest::newRow("short text") << QStringLiteral("Big red fox.") << 0.0f << 6 << 0 << 0
                                << QStringList{"Big", "red", "fox", "red", "fox", "red", "fox", "red", "fox", "red"};
}

void TestWflash::motsDuTexte()
{
    QFETCH(QString, texte);
    QFETCH(float, tirage);
    QFETCH(int, elements);
    QFETCH(int, premier);
    QFETCH(int, pas);
    QFETCH(QStringList, mots);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    fenetreAvecTexte(texte);
    // Checks the token count first. The expected step and words depend on it, so a change in how
    // texts are split is reported here and not as a puzzling list of words.
    QCOMPARE(g.nb_elements, elements);
    Wflash* w = lancer(tirage);
    QVERIFY(w);
    QCOMPARE(boites(w), mots);
    QCOMPARE(w->flashlist, mots);
    // The first token and the step are kept in the shared state g, not in the window, so they are
    // checked there.
    QCOMPARE(g.premier_trou, premier);
    QCOMPARE(g.pas_trous, pas);
    QCOMPARE(w->nb_mots, 11);
    QVERIFY(w->mots_fichier.isEmpty());
}

void TestWflash::motsDuFichier_data()
{
    // The name of the word file is that of the text with its ending replaced by ".fsh". The rows
    // vary three things: where the file lies, how its items are written, and whether there are the
    // ten items needed.
    QTest::addColumn<QString>("fichierTexte");
    QTest::addColumn<bool>("groupe");
    QTest::addColumn<QString>("fichier"); // where the word file lies in the program folder
    QTest::addColumn<QByteArray>("contenu");
    QTest::addColumn<QStringList>("mots"); // empty: the text's words stay

    // Items may be parted by commas or by line ends, and the two can be mixed. The last two of the
    // twelve are left unused.
    const QByteArray douze = "un,deux,trois\r\nquatre,cinq,six\r\nsept,huit,neuf\r\ndix,onze,douze\r\n";
    const QStringList dix = {"un", "deux", "trois", "quatre", "cinq", "six", "sept", "huit", "neuf", "dix"};
    QTest::newRow("nine items ignored") << "conte.txt" << false << "conte.fsh"
                                        << QByteArray("un,deux,trois,quatre,cinq,six,sept,huit,neuf\r\n")
                                        << QStringList();
    QTest::newRow("twelve items: the first ten") << "conte.txt" << false << "conte.fsh" << douze << dix;
    QTest::newRow("ten items, one a line")
        << "conte.txt" << false << "conte.fsh"
        << QByteArray("un\r\ndeux\r\ntrois\r\nquatre\r\ncinq\r\nsix\r\nsept\r\nhuit\r\nneuf\r\ndix\r\n") << dix;
    // Quotes keep a comma inside an item and are dropped themselves. The blanks in front of "deux"
    // are dropped as well.
    QTest::newRow("a comma inside quotes")
        << "conte.txt" << false << "conte.fsh" << QByteArray("\"Hello, you\",  deux,trois,quatre,cinq,six,sept,huit,neuf,dix")
        << QStringList{"Hello, you", "deux", "trois", "quatre", "cinq", "six", "sept", "huit", "neuf", "dix"};
    // The empty item counts towards the ten. Without it the file would have nine and be ignored.
    QTest::newRow("a blank line is an empty item")
        << "conte.txt" << false << "conte.fsh" << QByteArray("un\r\n\r\ntrois,quatre,cinq,six,sept,huit,neuf,dix\r\n")
        << QStringList{"un", "", "trois", "quatre", "cinq", "six", "sept", "huit", "neuf", "dix"};
    // The byte e9 is "é" in Windows-1252. Read as UTF-8 it would be invalid and the word would not
    // match.
    QTest::newRow("Windows-1252 text")
        << "conte.txt" << false << "conte.fsh" << QByteArray("caf\xe9,deux,trois,quatre,cinq,six,sept,huit,neuf,dix")
        << QStringList{QStringLiteral("café"), "deux", "trois", "quatre", "cinq", "six", "sept", "huit", "neuf", "dix"};
    // Only the name of the text counts here. The word file is still looked for in the program
    // folder, not beside the text.
    QTest::newRow("text opened from another folder") << "/home/eleve/textes/conte.txt" << false << "conte.fsh" << douze
                                                     << dix;
    QTest::newRow("name shorter than 4 characters") << "abc" << false << "abc.fsh" << douze << dix;
    QTest::newRow("file named in other capitals") << "conte.txt" << false << "Conte.FSH" << douze << dix;
    QTest::newRow("group folder") << "conte.txt" << true << "classe/conte.fsh" << douze << dix;
    // The two places do not stand in for each other: with a group the program folder is not tried,
    // and without one the group folder is not.
    QTest::newRow("group folder only: program folder file ignored")
        << "conte.txt" << true << "conte.fsh" << douze << QStringList();
    QTest::newRow("no group folder: group file ignored")
        << "conte.txt" << false << "classe/conte.fsh" << douze << QStringList();
    // A file called just ".fsh" does exist in this row. A text without a name must not pick it up.
    QTest::newRow("text without a file name") << "" << false << ".fsh" << douze << QStringList();
    QTest::newRow("no word file") << "conte.txt" << false << "" << QByteArray() << QStringList();
}

void TestWflash::motsDuFichier()
{
    QFETCH(QString, fichierTexte);
    QFETCH(bool, groupe);
    QFETCH(QString, fichier);
    QFETCH(QByteArray, contenu);
    QFETCH(QStringList, mots);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    fenetreAvecTexte(kVingtCinq);
    // The names are set after the text is in place and before the window opens, because the word
    // file is looked for during opening.
    g.fichier_texte = fichierTexte;
    g.fichier_groupe = QStringLiteral("classe.tav");
    g.bibliotheque_groupe = groupe ? 1 : 0;
    // The group folder is made for every row, so a row without a group shows that the folder is
    // passed over although it exists.
    QDir().mkpath(env.programme() + QStringLiteral("classe"));
    if (!fichier.isEmpty())
        env.ecrire(fichier, contenu);

    Wflash* w = lancer(0.0f);
    QVERIFY(w);
    // When the file is missing or refused, the result must be the ordinary walk through the text,
    // with first token 0 and step 4, as if no file had been looked for.
    if (mots.isEmpty()) {
        const QStringList duTexte = listeNumerotee({1, 3, 5, 7, 9, 11, 13, 15, 17, 19});
        QCOMPARE(boites(w), duTexte);
        QCOMPARE(w->flashlist, duTexte);
        QCOMPARE(g.premier_trou, 0);
        QCOMPARE(g.pas_trous, 4);
        QVERIFY(w->mots_fichier.isEmpty());
        return;
    }
    QCOMPARE(boites(w), mots);
    QCOMPARE(w->flashlist, mots);
    QCOMPARE(w->mots_fichier, mots);
    // With words from a file, both values are 1 in place of a position and step in the text.
    QCOMPARE(g.premier_trou, 1);
    QCOMPARE(g.pas_trous, 1);
    QCOMPARE(w->nb_mots, 11);
    // The flash shows the file's words.
    const Vu vu = cliquerFlash(w, tiragePosition(1, 10));
    QCOMPARE(vu.mot, mots.first());
}

// ---- A flash ---------------------------------------------------------------------

void TestWflash::flash_data()
{
    QTest::addColumn<QString>("demande");
    // The draw is spread over the words left. With ten of them, 0.5 gives box 5 and 0.95 gives box
    // 9.
    QTest::addColumn<float>("tirage");
    QTest::addColumn<int>("boite");
    QTest::newRow("flash box, first word") << "flash" << 0.0f << 0;
    QTest::newRow("flash box, sixth word") << "flash" << 0.5f << 5;
    QTest::newRow("hidden button, last word") << "swit" << 0.95f << 9;
    QTest::newRow("Space, last word") << "Space" << 0.99999994f << 9;
}

void TestWflash::flash()
{
    QFETCH(QString, demande);
    QFETCH(float, tirage);
    QFETCH(int, boite);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    Wflash* w = lancerVingtCinq();
    QVERIFY(w);
    // Read before the request, so that the flash is compared with the box and not with itself.
    const QString mot = w->Etiquette1[boite]->text();

    bool image2Pendant = false;
    const Vu vu = observerFlash(
        w, tirage,
        [&] {
            if (demande == QLatin1String("flash"))
                QTest::mouseClick(w->flash, Qt::LeftButton);
            else if (demande == QLatin1String("swit"))
                w->swit->click();
            else
                QTest::keyClick(w->Option1, Qt::Key_Space);
        },
        [&](int) { image2Pendant = rt::visible(w->Image2); });

    // Painted with the word before the wait, in colour value 2, for the
    // display time.
    QCOMPARE(vu.mot, mot);
    // Value 2 is used as a plain colour whose red part is 2, which is nearly black. It is not
    // rt::QBColor(2), the colour that marks a right answer.
    QCOMPARE(vu.couleur, QColor(2, 0, 0));
    QVERIFY(vu.peintAvant);
    // Half a second asked for must measure between 0.5 and 0.51, one clock step more at the most.
    QVERIFY2(dureeDe(vu, 0.5), qPrintable(QString::number(vu.duree)));
    // Space shows the answer picture before the word.
    QCOMPARE(image2Pendant, demande == QLatin1String("Space"));

    QCOMPARE(w->flash->text(), kEtoiles17);
    // The word is remembered after it has been masked, because the answer is compared with it.
    QCOMPARE(w->mot_flashe, mot);
    QCOMPARE(w->indice_flash, boite);
    // position_tiree counts from 1 and indice_flash from 0. They agree here because no word has
    // been found yet; once letters are gone from the list the two drift apart.
    QCOMPARE(w->position_tiree, boite + 1);
    QCOMPARE(w->attente_reponse, 1);
    // Image2 takes the place of Image1 while an answer is awaited, and the answer swaps them back.
    QVERIFY(rt::visible(w->Image2));
    QVERIFY(!rt::visible(w->Image1));
    QCOMPARE(ouverte(), w);
    QVERIFY(!w->finEnCours());
}

void TestWflash::clicsPendantLeFlash()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    Wflash* w = lancerVingtCinq();
    QVERIFY(w);

    // Two clicks come in while the word is shown: the right box, then
    // another one. Nothing is handled before the word is masked, then both
    // in order: the first answers, the second finds no answer awaited.
    bool traitesPendant = false;
    // Position 3 of 10 is a draw of 0.25, which flashes box 2, the first of the two boxes clicked
    // below.
    const Vu vu = observerFlash(
        w, tiragePosition(3, 10), [w] { QTest::mouseClick(w->flash, Qt::LeftButton); },
        [&](int lecture) {
            // Both clicks are put in the queue at the first read, so they lie there during nearly
            // the whole wait.
            if (lecture == 0) {
                posterClic(w->Etiquette1[2]);
                posterClic(w->Etiquette1[7]);
            }
            // Looked at on each read: an answer counted too early or a word changed too soon would
            // set the flag.
            if (w->nb_essais != 0 || w->flash->text() != w->Etiquette1[2]->text())
                traitesPendant = true;
        });
    // A wait of half a second in steps of 0.01 takes about fifty reads. The lower bound makes sure
    // that the check above had many chances to catch something.
    QVERIFY(vu.lectures > 10);
    QVERIFY(!traitesPendant);
    QCoreApplication::processEvents();
    QTRY_COMPARE(w->nb_essais, 1);
    // The events are run once more after the first answer has been counted, which gives the second
    // click its chance to be counted wrongly.
    QCoreApplication::processEvents();
    QCOMPARE(w->nb_essais, 1);
    QCOMPARE(w->nb_justes, 1);
    QCOMPARE(encre(w->Etiquette1[2]), rt::QBColor(2));
    QVERIFY(encre(w->Etiquette1[7]) != rt::QBColor(4));
}

// ---- Answers ---------------------------------------------------------------------

void TestWflash::reponses_data()
{
    QTest::addColumn<int>("moyenne");
    QTest::addColumn<QString>("option"); // "" or the control clicked first
    QTest::addColumn<QList<bool>>("justes");
    QTest::addColumn<QList<int>>("flashees"); // box flashed before each answer
    // From 0.5, right answers give 0.35 and 0.2; the next would give 0.05 and is held at 0.1. A
    // wrong answer then adds 0.15 and makes 0.25, and a right one returns to 0.1. In the fixed
    // mode the step is 0, so the time stays at 1.
    QTest::addColumn<QList<double>>("temps");  // display time after each answer

    QTest::newRow("adaptive: right answers down to 0.1, a wrong one adds 0.15")
        << 5 << "" << QList<bool>{true, true, true, true, false, true} << QList<int>{0, 1, 2, 3, 4, 4}
        << QList<double>{0.35, 0.2, 0.1, 0.1, 0.25, 0.1};
    QTest::newRow("adaptive from 0.1: wrong answers add up")
        << 6 << "" << QList<bool>{false, false, true} << QList<int>{0, 0, 0} << QList<double>{0.25, 0.4, 0.25};
    QTest::newRow("fixed: always one second")
        << 5 << "Option2" << QList<bool>{true, false, true} << QList<int>{0, 1, 1} << QList<double>{1.0, 1.0, 1.0};
}

void TestWflash::reponses()
{
    QFETCH(int, moyenne);
    QFETCH(QString, option);
    QFETCH(QList<bool>, justes);
    QFETCH(QList<int>, flashees);
    QFETCH(QList<double>, temps);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    fenetreAvecTexte(kVingtCinq);
    // Set between the text and the opening, which is why this test does not use lancerVingtCinq().
    g.fiche_eleve.notes[4] = qint16(moyenne);
    Wflash* w = lancer();
    QVERIFY(w);
    if (!option.isEmpty())
        QTest::mouseClick(w->findChild<QWidget*>(option), Qt::LeftButton);

    int nbJustes = 0;
    QString codes = QStringLiteral("ABCDEFGHIJ");
    for (int i = 0; i < justes.size(); ++i) {
        // The flash lasts the time valid before its answer. The answer changes the time for the
        // next flash.
        const double avant = w->temps_affichage;
        const Vu vu = cliquerFlash(w, 0.0f);
        QCOMPARE(w->indice_flash, flashees[i]);
        QVERIFY2(dureeDe(vu, avant), qPrintable(QStringLiteral("%1 for %2").arg(vu.duree).arg(avant)));

        const int boite = justes[i] ? flashees[i] : flashees[i] + 1;
        QTest::mouseClick(w->Etiquette1[boite], Qt::LeftButton);
        // A wrong answer leaves the word in the draw, so the same box comes up again. A draw of 0
        // takes the first letter left, hence a right answer removes the first letter of the
        // expected list.
        if (justes[i]) {
            ++nbJustes;
            codes.remove(0, 1);
        }
        QVERIFY2(procheDe(w->temps_affichage, temps[i]), qPrintable(QString::number(w->temps_affichage)));
        QCOMPARE(encre(w->Etiquette1[boite]), rt::QBColor(justes[i] ? 2 : 4));
        // Image4 goes with a right answer and Image3 with a wrong one. Both are on show at
        // opening, and from the first answer on just one of them is.
        QCOMPARE(rt::visible(w->Image4), justes[i]);
        QCOMPARE(rt::visible(w->Image3), !justes[i]);
        QVERIFY(rt::visible(w->Image1));
        QVERIFY(!rt::visible(w->Image2));
        // With the word forgotten and nothing awaited, a further click on a box has nothing to
        // answer.
        QVERIFY(w->mot_flashe.isEmpty());
        QCOMPARE(w->attente_reponse, 0);
        QCOMPARE(w->nb_essais, i + 1);
        QCOMPARE(w->nessais->text(), QString::number(i + 1));
        QCOMPARE(w->nb_justes, nbJustes);
        QCOMPARE(w->flashscore->text(), QString::number(nbJustes));
        QCOMPARE(w->codes_restants, codes);
        QCOMPARE(w->nb_restants, codes.size());
    }
}

void TestWflash::memeMotDansDeuxBoites()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    // Three words have to fill ten boxes, so after "Big" the walk goes round between "red" and
    // "fox". Boxes 1 and 3 both get "red".
    fenetreAvecTexte(QStringLiteral("Big red fox."));
    Wflash* w = lancer();
    QVERIFY(w);
    QCOMPARE(w->Etiquette1[1]->text(), QStringLiteral("red"));
    QCOMPARE(w->Etiquette1[3]->text(), QStringLiteral("red"));

    // Box 1's word flashed, box 3 clicked: the same word, so right; box 1
    // leaves the draw, box 3 stays in it.
    cliquerFlash(w, tiragePosition(2, 10));
    QCOMPARE(w->indice_flash, 1);
    QTest::mouseClick(w->Etiquette1[3], Qt::LeftButton);
    QCOMPARE(w->nb_justes, 1);
    QCOMPARE(encre(w->Etiquette1[3]), rt::QBColor(2));
    // The letter of the flashed box goes, here B, not that of the clicked box, D. The second "red"
    // can still be flashed later.
    QCOMPARE(w->codes_restants, QStringLiteral("ACDEFGHIJ"));
}

void TestWflash::clicsSansFlash()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    Wflash* w = lancerVingtCinq();
    QVERIFY(w);
    const QColor avant = encre(w->Etiquette1[0]);

    // Before any flash.
    QTest::mouseClick(w->Etiquette1[0], Qt::LeftButton);
    QCOMPARE(w->nb_essais, 0);
    QVERIFY(w->nessais->text().isEmpty());
    QCOMPARE(encre(w->Etiquette1[0]), avant);

    // A second click after the answer; and a right-button click.
    cliquerFlash(w, 0.0f);
    // The right button is not an answer, and it does not use up the flash either: the left click
    // that follows is still counted.
    QTest::mouseClick(w->Etiquette1[0], Qt::RightButton);
    QCOMPARE(w->nb_essais, 0);
    QTest::mouseClick(w->Etiquette1[0], Qt::LeftButton);
    QTest::mouseClick(w->Etiquette1[1], Qt::LeftButton);
    QCOMPARE(w->nb_essais, 1);
    QCOMPARE(w->nb_justes, 1);
    QCOMPARE(encre(w->Etiquette1[1]), avant);

    // A new flash request before answering replaces the flashed word.
    cliquerFlash(w, 0.0f);
    QCOMPARE(w->mot_flashe, w->Etiquette1[1]->text());
    // A is already found, so nine letters are left, B to J. The fourth of them is E, which is box
    // 4.
    cliquerFlash(w, tiragePosition(4, 9));
    QCOMPARE(w->mot_flashe, w->Etiquette1[4]->text());
    QTest::mouseClick(w->Etiquette1[4], Qt::LeftButton);
    QCOMPARE(w->nb_justes, 2);
    QCOMPARE(w->codes_restants, QStringLiteral("BCDFGHIJ"));
}

void TestWflash::dixMotsTrouves()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    Wflash* w = lancerVingtCinq();
    QVERIFY(w);
    for (int i = 0; i < 10; ++i) {
        repondre(w, true);
        // With the first word left drawn and found each time, the boxes come up in order from 0 to
        // 9.
        QCOMPARE(w->indice_flash, i);
    }
    QCOMPARE(w->nb_justes, 10);
    QCOMPARE(w->nb_restants, 0);
    QCOMPARE(w->flashscore->text(), QStringLiteral("10"));
    for (QWidget* c : {static_cast<QWidget*>(w->swit), static_cast<QWidget*>(w->flash),
                       static_cast<QWidget*>(w->Image1), static_cast<QWidget*>(w->Image2)})
        QVERIFY2(!rt::visible(c), qPrintable(c->objectName()));
    for (auto* b : w->Etiquette1)
        QVERIFY(!b->isEnabled());
    // Found words keep their colour.
    QCOMPARE(encre(w->Etiquette1[9]), rt::QBColor(2));

    // Nothing left to flash: the request shows no word and waits for nothing.
    const Vu vu = observerFlash(w, 0.0f, [w] { w->swit->click(); });
    // No clock read means that no wait took place, so the request stopped before showing a word.
    QCOMPARE(vu.lectures, 0);
    QTest::mouseClick(w->Etiquette1[0], Qt::LeftButton);
    QCOMPARE(w->nb_essais, 10);
    QVERIFY(rt::visible(w->Finflash));
    // End has to stay usable, as it is the way out once the boxes are closed.
    QVERIFY(w->Finflash->isEnabled());
}

// ---- Options ---------------------------------------------------------------------

void TestWflash::options_data()
{
    QTest::addColumn<int>("moyenne");
    QTest::addColumn<QStringList>("clics");
    // The adaptive option means 0.5 with a step of 0.15, the fixed one 1.0 with a step of 0. Each
    // picture must do the same as the option beside it.
    QTest::addColumn<double>("temps");
    QTest::addColumn<double>("pas");
    QTest::addColumn<bool>("adaptatif");

    QTest::newRow("Option2") << 5 << QStringList{"Option2"} << 1.0 << 0.0 << false;
    QTest::newRow("its picture Image6") << 5 << QStringList{"Image6"} << 1.0 << 0.0 << false;
    QTest::newRow("Option2 then Option1") << 5 << QStringList{"Option2", "Option1"} << 0.5 << 0.15 << true;
    QTest::newRow("Image6 then Image5") << 5 << QStringList{"Image6", "Image5"} << 0.5 << 0.15 << true;
    // Choosing the selected option again restarts its time.
    QTest::newRow("Option1 from 0.1") << 6 << QStringList{"Option1"} << 0.5 << 0.15 << true;
}

void TestWflash::options()
{
    QFETCH(int, moyenne);
    QFETCH(QStringList, clics);
    QFETCH(double, temps);
    QFETCH(double, pas);
    QFETCH(bool, adaptatif);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    fenetreAvecTexte(kVingtCinq);
    g.fiche_eleve.notes[4] = qint16(moyenne);
    Wflash* w = lancer();
    QVERIFY(w);
    for (const QString& nom : clics) {
        QWidget* c = w->findChild<QWidget*>(nom);
        QVERIFY(c);
        QTest::mouseClick(c, Qt::LeftButton, Qt::NoModifier, c->rect().center());
    }
    QCOMPARE(w->temps_affichage, temps);
    QCOMPARE(w->pas_temps, pas);
    QCOMPARE(w->Option1->isChecked(), adaptatif);
    QCOMPARE(w->Option2->isChecked(), !adaptatif);
    // The numbers above are fields of the window. This flash shows that the wait really uses them.
    const Vu vu = cliquerFlash(w, 0.0f);
    QVERIFY(dureeDe(vu, temps));
}

// ---- Keys, Help, pointer -----------------------------------------------------------

void TestWflash::touches_data()
{
    QTest::addColumn<QString>("controle");
    QTest::addColumn<int>("touche");
    QTest::addColumn<bool>("flashe");
    // Tells the rows that close the window from those that leave it open, since the checks after
    // the key are different.
    QTest::addColumn<bool>("termine");
    // Space flashes from any control but End: there End takes it, as
    // Enter, and ends the exercise.
    QTest::newRow("Space on End") << "Finflash" << int(Qt::Key_Space) << false << true;
    QTest::newRow("Space on Option2") << "Option2" << int(Qt::Key_Space) << true << false;
    QTest::newRow("Enter on End") << "Finflash" << int(Qt::Key_Return) << false << true;
    QTest::newRow("Enter on Option2") << "Option2" << int(Qt::Key_Return) << false << false;
    QTest::newRow("a letter on End") << "Finflash" << int(Qt::Key_A) << false << false;
}

void TestWflash::touches()
{
    QFETCH(QString, controle);
    QFETCH(int, touche);
    QFETCH(bool, flashe);
    QFETCH(bool, termine);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    QPointer<Wflash> w = lancerVingtCinq();
    QVERIFY(w);
    QWidget* c = w->findChild<QWidget*>(controle);
    QVERIFY(c);
    c->setFocus();
    // The draw is scripted for every row, even where no flash is expected. The count of clock
    // reads then tells whether one took place.
    const Vu vu = observerFlash(w, 0.0f, [&] { QTest::keyClick(c, Qt::Key(touche)); });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QCOMPARE(vu.lectures > 0, flashe);
    if (termine) {
        QVERIFY(w.isNull());
        QVERIFY(!ouverte());
        return;
    }
    QCOMPARE(w->attente_reponse, flashe ? 1 : 0);
    QCOMPARE(w->mot_flashe, flashe ? w->Etiquette1[0]->text() : QString());
    // The key pressed nothing else.
    QCOMPARE(ouverte(), w.data());
    QVERIFY(!w->finEnCours());
    QVERIFY(w->Option1->isChecked());
    // A key that had chosen Option2 would have set the time to 1.0, so this also shows that Space
    // did not press the option it was sent to.
    QCOMPARE(w->temps_affichage, 0.5);
}

void TestWflash::aideEtPointeur()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    Wflash* w = lancerVingtCinq();
    QVERIFY(w);
    // One answer is given first, so that a Help that restarted the exercise would show in the
    // counters.
    repondre(w, true);

    tavtest::Repondeur rep;
    bool ouverteSousLaBoite = false;
    // The check is made while the instructions are on screen, and its result is kept in a variable
    // for the test to verify afterwards.
    tavtest::attendreConsigne(rep, kExercice, nullptr, [&](QWidget*) { ouverteSousLaBoite = ouverte() == w; });
    w->aide->trigger();
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QVERIFY(ouverteSousLaBoite);
    QCOMPARE(ouverte(), w);
    QCOMPARE(w->nb_justes, 1);
    QCOMPARE(w->nb_essais, 1);

    // Moving over the window gives the arrow back.
    rt::setPointeurEcran(rt::Pointeur::Sablier);
    // sendEvent() delivers the event before it returns and does not delete it, so it can live on
    // the stack, unlike the posted clicks above.
    QMouseEvent deplacement(QEvent::MouseMove, QPointF(5, 5), w->zone->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                            Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w->zone, &deplacement);
    QCOMPARE(rt::pointeurEcran(), rt::Pointeur::Fleche);
}

// ---- The end ---------------------------------------------------------------------

void TestWflash::fin_data()
{
    QTest::addColumn<int>("faux");
    QTest::addColumn<int>("justes");
    QTest::addColumn<int>("noteAvant");
    QTest::addColumn<int>("faitsAvant");
    // The mark is the right answers less half the wrong ones, in whole numbers: 10 right and 4
    // wrong give 8, 5 right and 3 wrong give 4. A first mark is recorded as it is. A later one is
    // averaged, so 7 and 2 give 4, and 1 and -2 give 0.
    QTest::addColumn<int>("note");
    QTest::addColumn<int>("faits");

    QTest::newRow("no answer: nothing recorded") << 0 << 0 << 7 << 1 << 7 << 1;
    QTest::newRow("14 answers, 10 right") << 4 << 10 << 0 << 0 << 8 << 1;
    QTest::newRow("13 answers, 3 right: negative mark") << 10 << 3 << 0 << 0 << -2 << 1;
    QTest::newRow("negative mark averaged towards zero") << 10 << 3 << 1 << 1 << 0 << 2;
    QTest::newRow("one wrong answer costs nothing") << 1 << 2 << 7 << 1 << 4 << 2;
    // Half a wrong answer is not a point off: the half goes down.
    QTest::newRow("3 right, 1 wrong: marks 3") << 1 << 3 << 0 << 0 << 3 << 1;
    QTest::newRow("5 right, 3 wrong: marks 4") << 3 << 5 << 0 << 0 << 4 << 1;
    QTest::newRow("wrong answers only") << 2 << 0 << 0 << 0 << -1 << 1;
}

void TestWflash::fin()
{
    QFETCH(int, faux);
    QFETCH(int, justes);
    QFETCH(int, noteAvant);
    QFETCH(int, faitsAvant);
    QFETCH(int, note);
    QFETCH(int, faits);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = fenetreAvecTexte(kVingtCinq);
    // In tutor mode too, no feedback box.
    f->action(QStringLiteral("tuteur"))->setChecked(true);
    // Wrong answers lengthen the flashes: ten of them from 0.5 reach 2 seconds. The larger step
    // cuts the number of clock reads to a fifth.
    g_pas = 0.05;
    g.fiche_eleve.notes[4] = qint16(noteAvant);
    g.fiche_eleve.nb_faits[4] = qint16(faitsAvant);
    g.lisibilite = 70;
    g.fiche_eleve.vitesse = 9000;
    g.nb_exercices = 3;
    Wflash* w = lancer();
    QVERIFY(w);
    QPointer<Wflash> garde(w);
    tavtest::masquerTexte(f);
    // The wrong answers come first because they leave the words in the draw. After ten right ones
    // the boxes are disabled and no further answer could be given.
    for (int i = 0; i < faux; ++i)
        repondre(w, false);
    for (int i = 0; i < justes; ++i)
        repondre(w, true);
    QCOMPARE(w->nb_essais, faux + justes);

    tavtest::Repondeur rep;
    QTest::mouseClick(w->Finflash, Qt::LeftButton);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    // Ending without an answer must leave no trace: the mark, the count, the flag and the main
    // window's timer stay as they were.
    const bool enregistre = faux + justes > 0;
    QCOMPARE(int(g.fiche_eleve.notes[4]), note);
    QCOMPARE(int(g.fiche_eleve.nb_faits[4]), faits);
    QCOMPARE(g.resultats_a_sauver, enregistre ? 1 : 0);
    QCOMPARE(f->Minuterie1->enabled(), enregistre);
    // No readability, no speed.
    QCOMPARE(g.fiche_eleve.nb_faits[15], qint16(0));
    // This exercise records its mark alone. The speed and the number of exercises keep the values
    // set above.
    QCOMPARE(g.fiche_eleve.vitesse, 9000);
    QCOMPARE(g.nb_exercices, 3);
    QVERIFY(f->action(QStringLiteral("tuteur"))->isChecked());
    QVERIFY(tavtest::texteMontre(f));
    QVERIFY(disparue(garde));
}

void TestWflash::finEnDouble()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = fenetreAvecTexte(kVingtCinq);
    Wflash* w = lancer();
    QVERIFY(w);
    repondre(w, true);
    // A second click queued behind the first.
    QTest::mouseClick(w->Finflash, Qt::LeftButton);
    // The handler is called directly, while the window still waits for its deletion. If it folded
    // the mark again, the count would be 2.
    w->Finflash_Click();
    QCOMPARE(g.fiche_eleve.notes[4], qint16(1));
    QCOMPARE(g.fiche_eleve.nb_faits[4], qint16(1));
    QVERIFY(f->Minuterie1->enabled());
}

QTEST_MAIN(TestWflash)
#include "test_wflash.moc"
