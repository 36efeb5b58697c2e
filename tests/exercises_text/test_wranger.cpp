// Alphabetical order on a real main window holding an analysed current
// text: the window opened by the launcher and by its menu, the twelve words
// drawn from scripted random numbers, words dragged onto their rank slots
// (a press on the word, then a drop delivered to the slot), the clock moved
// by hand, and the end folding the mark into slot 11 of the pupil's record.
#include "app/etat.h"
#include "app/feuille1.h"
#include "app/lanceur.h"
#include "exercises_text/wranger.h"
#include "runtime/couleurs.h"
#include "runtime/formes.h"
#include "runtime/hasard.h"
#include "runtime/pointeur.h"
#include "tests/support/boites.h"
#include "tests/support/environnement.h"
#include "tests/support/exercices.h"
#include "tests/support/texte.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QPointer>
#include <QTest>
#include <QTimer>

using tav::g;
using tav::Wranger;
using tavtest::disparue;
using tavtest::lacher;
using tavtest::Releve;

namespace {

const QColor kFond(254, 210, 50);
const QColor kVert(217, 239, 34);

// 28 words once upper-cased: 0 ZEBRA, 1 APPLE, 2 MANGO, 3 KIWI, 4 LEMON,
// 5 GRAPE, 6 MELON, 7 PEACH, 8 BERRY, 9 CHERRY, 10 PLUM, 11 OLIVE, 12 FIG,
// 13 DATE, 14 LIME, 15 PEAR, 16 I, 17 DON'T, 18 KNOW, 19 A, 20 WELL-KNOWN,
// 21 HELLO (written "-hello"), 22 CAT, 23 CA, 24 CATS, 25 APPLE, 26 AN,
// 27 ZEBRA. The text ends on a letter.
const QString kTexte = QStringLiteral(
    "Zebra apple mango kiwi lemon grape melon peach berry cherry plum olive fig date lime pear. "
    "I don't know a well-known -hello cat ca cats apple an zebra");
constexpr int kNbMots = 28;
// Drawn after the words of a test: what the load left of the script.
constexpr float kTemoin = 0.123f;

// The draw that lands on word j of a text of n words.
float tirage(int j, int n = kNbMots) { return static_cast<float>((j - 0.5) / (n - 1)); }

QList<float> tiragesDe(const QList<int>& indices, int n = kNbMots)
{
    QList<float> t;
    for (int j : indices)
        t << tirage(j, n);
    return t;
}

// Words 1 to 12 of kTexte, in slot order, and the order the slots expect.
const QList<int> kDouze = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
const QStringList kFruits = {"APPLE", "MANGO", "KIWI", "LEMON", "GRAPE", "MELON",
                             "PEACH", "BERRY", "CHERRY", "PLUM", "OLIVE", "FIG"};
const QStringList kFruitsTries = {"APPLE", "BERRY", "CHERRY", "FIG", "GRAPE", "KIWI",
                                  "LEMON", "MANGO", "MELON", "OLIVE", "PEACH", "PLUM"};

const tavtest::Exercice kExercice{"Wranger", 11, "ranger", "ordalph_aide"};

// The main window with `texte` as its current text, on the test's clock.
tav::Feuille1* fenetreAvecTexte(const QString& texte = kTexte) { return tavtest::fenetreSurHorloge(texte); }

Wranger* ouverte() { return tavtest::ouverte<Wranger>(); }

// Opens the window by the launcher, the way the toolbar does, its draws
// scripted (then the witness draw).
Wranger* lancer(const QList<float>& tirages = tiragesDe(kDouze))
{
    return tavtest::lancer<Wranger>(kExercice, tirages + QList<float>{kTemoin});
}

// Word label `source` pressed, then dropped on rank slot `place`, the way
// a drag ends.
void deposer(Wranger* w, int source, int place, QMimeData* donnees = nullptr)
{
    QLabel* mot = w->Etiquette1[source];
    QTest::mousePress(mot, Qt::LeftButton, Qt::NoModifier, mot->rect().center());
    std::unique_ptr<QMimeData> d(donnees ? donnees : Wranger::donneesGlisser(source));
    lacher(w->rang[place], d.get());
    QTest::mouseRelease(mot, Qt::LeftButton, Qt::NoModifier, mot->rect().center());
}

int labelDe(Wranger* w, const QString& mot)
{
    for (int i = 0; i < w->Etiquette1.size(); ++i)
        if (rt::visible(w->Etiquette1[i]) && w->Etiquette1[i]->text() == mot)
            return i;
    return -1;
}

// A move of the pointer over `mot` with a button down.
void bouger(QWidget* mot, const QPoint& point, Qt::MouseButton bouton)
{
    QMouseEvent e(QEvent::MouseMove, QPointF(point), mot->mapToGlobal(QPointF(point)), Qt::NoButton, bouton,
                  Qt::NoModifier);
    QApplication::sendEvent(mot, &e);
}

// Runs `action` when `parent` is given an object that is not a widget: the
// drag object, which is still being built then (not yet a QDrag).
class Espion : public QObject {
public:
    Espion(QObject* parent, std::function<void()> action) : m_parent(parent), m_action(std::move(action))
    {
        parent->installEventFilter(this);
    }
    ~Espion() override
    {
        if (m_parent)
            m_parent->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == m_parent && e->type() == QEvent::ChildAdded
            && !static_cast<QChildEvent*>(e)->child()->isWidgetType())
            m_action();
        return false;
    }

private:
    QPointer<QObject> m_parent;
    std::function<void()> m_action;
};

bool vide(const QLabel* place) { return place->text() == QString(16, QLatin1Char(' ')); }

// The first `n` empty slots shown get their right word.
void placer(Wranger* w, int n)
{
    for (int r = 0; r < w->rang.size() && n > 0; ++r) {
        if (!rt::visible(w->rang[r]) || !vide(w->rang[r]))
            continue;
        deposer(w, labelDe(w, w->motAttendu(r)), r);
        --n;
    }
}

// A word dropped on an empty slot that expects another one.
void seTromper(Wranger* w)
{
    for (int r = 0; r < w->rang.size(); ++r) {
        if (!rt::visible(w->rang[r]) || !vide(w->rang[r]))
            continue;
        for (int i = 0; i < w->Etiquette1.size(); ++i)
            if (rt::visible(w->Etiquette1[i]) && w->Etiquette1[i]->text() != w->motAttendu(r)) {
                deposer(w, i, r);
                return;
            }
    }
    qWarning("no wrong drop left");
}

QStringList legendes(Wranger* w)
{
    QStringList l;
    for (QLabel* e : w->Etiquette1)
        if (rt::visible(e))
            l << e->text();
    return l;
}

QStringList attendus(Wranger* w)
{
    QStringList l;
    for (int i = 0; i < w->Wlist->count(); ++i)
        l << w->motAttendu(i);
    return l;
}

// Slot of the alphabetical order in the pupil's record.
constexpr int kSlot = 11;
Releve releve() { return tavtest::releve(kSlot); }

void tuteur(tav::Feuille1* f, bool coche) { f->action(QStringLiteral("tuteur"))->setChecked(coche); }

// The main window holding kTexte, the window opened on the twelve fruits,
// then the tutor mode set as given.
Wranger* lancerFruits(bool enTutorat = false)
{
    tav::Feuille1* f = fenetreAvecTexte();
    Wranger* w = lancer();
    tuteur(f, enTutorat);
    return w;
}

} // namespace

class TestWranger : public QObject {
    Q_OBJECT
private slots:
    void ouverture_data();
    void ouverture();
    void polices_data();
    void polices();
    void tirages_data();
    void tirages();
    void motsInsuffisants_data();
    void motsInsuffisants();
    void depotJuste();
    void depotFaux_data();
    void depotFaux();
    void indiceDansLOrdreDesReponses_data();
    void indiceDansLOrdreDesReponses();
    void depotsSansEffet_data();
    void depotsSansEffet();
    void glissementReel_data();
    void glissementReel();
    void tuteurAuChargement_data();
    void tuteurAuChargement();
    void fin_data();
    void fin();
    void finEnDouble_data();
    void finEnDouble();
    void limiteDeTemps_data();
    void limiteDeTemps();
    void aide();
    void limiteSousLaBoiteAide();
    void touches_data();
    void touches();
};

// ---- Opening -----------------------------------------------------------------

void TestWranger::ouverture_data() { tavtest::lignesOuverture(kExercice); }

void TestWranger::ouverture()
{
    QFETCH(bool, parLeMenu);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = fenetreAvecTexte();
    g.score_exercice = 5;
    g.texte_courant.clear();

    QColor fondBoite;
    rt::scripterTirages(tiragesDe(kDouze) + QList<float>{kTemoin});
    const QString ecarts =
        tavtest::ouvrirPar(kExercice, parLeMenu, [&fondBoite](QWidget* b) { fondBoite = rt::fond(b); });
    QVERIFY2(ecarts.isEmpty(), qPrintable(ecarts));
    if (parLeMenu)
        QCOMPARE(fondBoite, kVert);

    Wranger* w = ouverte();
    QVERIFY(w);
    QVERIFY(w->isVisible());
    QVERIFY(w->windowState() & Qt::WindowMaximized);
    QVERIFY(w->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(rt::pointeurEcran(), rt::Pointeur::Defaut);
    QCOMPARE(g.texte_courant, f->Texte1->texte());
    QCOMPARE(g.score_exercice, 0);
    QCOMPARE(w->nb_mots_texte, qint16(kNbMots));
    QCOMPARE(w->wlistnontriee.value(21), QStringLiteral("HELLO"));
    QCOMPARE(w->wlistnontriee.value(27), QStringLiteral("ZEBRA"));

    QCOMPARE(w->aide->text(), QStringLiteral("Help"));
    QCOMPARE(w->Commande1->text(), QStringLiteral("End"));
    QCOMPARE(w->Etiquette3->text(), QStringLiteral("time"));
    QCOMPARE(w->Etiquette5->text(), QStringLiteral("penalties"));
    QCOMPARE(w->Etiquette4->text(), QStringLiteral("s"));
    QCOMPARE(w->ptspenalites->text(), QStringLiteral("0"));
    QCOMPARE(rt::fond(w->zone), kFond);
    QCOMPARE(rt::fond(w->Picture1), kFond);
    QCOMPARE(rt::fond(w->Commande1), QColor(168, 224, 27));
    // No verdict before the first drop.
    QVERIFY(!rt::visible(w->just));
    QVERIFY(!rt::visible(w->faux));
    QVERIFY(w->Minuterie1->enabled());
    QCOMPARE(w->Minuterie1->interval(), 1000);
    QCOMPARE(w->debut_chrono, 1000);
    QVERIFY(!rt::visible(w->Wlist));

    for (int i = 0; i < Wranger::kMots; ++i) {
        QCOMPARE(w->findChild<QLabel*>(QStringLiteral("Etiquette1(%1)").arg(i)), w->Etiquette1[i]);
        QCOMPARE(w->findChild<QLabel*>(QStringLiteral("rang(%1)").arg(i)), w->rang[i]);
        QVERIFY(rt::visible(w->rang[i]));
        QVERIFY(vide(w->rang[i]));
        QCOMPARE(rt::fond(w->Etiquette1[i]), QColor(Qt::white));
        // Sized to its caption, the slots one below the other.
        const QLabel* e = w->Etiquette1[i];
        QCOMPARE(e->width(), e->fontMetrics().horizontalAdvance(e->text()) + 2 * e->frameWidth() + 6);
        if (i > 0)
            QVERIFY(w->rang[i]->y() > w->rang[i - 1]->y());
    }
    QCOMPARE(legendes(w), kFruits);
    QCOMPARE(attendus(w), kFruitsTries);
    for (const char* nom : {"Picture1", "Wlist", "Etiquette3", "duree", "Etiquette4", "Etiquette5", "ptspenalites",
                            "just", "faux", "Commande1", "Minuterie1", "aide"})
        QVERIFY2(w->findChild<QObject*>(QString::fromUtf8(nom)), nom);
}

void TestWranger::polices_data()
{
    QTest::addColumn<double>("facteur");
    QTest::newRow("factor 1") << 1.0;
    QTest::newRow("factor 1.5") << 1.5;
}

void TestWranger::polices()
{
    // The screen font is not this window's: the sizes follow the screen,
    // the names stay as designed.
    QFETCH(double, facteur);
    tavtest::Environnement env;
    tavtest::preparerEtat(env, facteur);
    QVERIFY(g.police_ecran != QStringLiteral("Arial"));
    fenetreAvecTexte();
    Wranger* w = lancer();
    QVERIFY(w);
    for (QLabel* e : {w->Etiquette1[0], w->rang[11]}) {
        QCOMPARE(e->font().family(), QStringLiteral("Arial"));
        QCOMPARE(e->font().pointSizeF(), 14.25 * facteur);
    }
    QCOMPARE(w->Commande1->font().family(), QStringLiteral("Arial"));
    QCOMPARE(w->Commande1->font().pointSizeF(), 9.75 * facteur);
    QCOMPARE(w->tailleDessin(), QSizeF(9510 * facteur, 7590 * facteur));
}

// ---- The draw ----------------------------------------------------------------

void TestWranger::tirages_data()
{
    QTest::addColumn<QList<float>>("script");
    QTest::addColumn<QStringList>("mots");

    QTest::newRow("twelve at the first draw") << tiragesDe(kDouze) << kFruits;
    // "I", "A", "DON'T", "WELL-KNOWN" drawn again before "HELLO" (written
    // with a leading hyphen); "CA" begins "CAT"; the second "APPLE"; the
    // two-letter "AN"; the later "ZEBRA".
    QTest::newRow("refused words drawn again")
        << tiragesDe({16, 19, 17, 20, 21, 22, 23, 24, 1, 25, 26, 27, 2, 3, 4, 5, 6, 7})
        << QStringList{"HELLO", "CAT", "CATS", "APPLE", "AN", "ZEBRA", "MANGO", "KIWI", "LEMON", "GRAPE", "MELON",
                       "PEACH"};
    // The lowest draw reaches the second word, the highest the last one;
    // "CAT" after "CATS" begins it and is refused.
    QTest::newRow("ends of the draw, shorter after longer")
        << (QList<float>{0.0f, 0.99999994f} + tiragesDe({24, 22, 23, 2, 3, 4, 5, 6, 7, 8, 9, 10}))
        << QStringList{"APPLE", "ZEBRA", "CATS", "MANGO", "KIWI", "LEMON", "GRAPE", "MELON", "PEACH", "BERRY",
                       "CHERRY", "PLUM"};
}

void TestWranger::tirages()
{
    QFETCH(QList<float>, script);
    QFETCH(QStringList, mots);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    fenetreAvecTexte();
    Wranger* w = lancer(script);
    QVERIFY(w);
    // Every scripted draw was used, and no other.
    QCOMPARE(rt::Rnd(), kTemoin);

    QCOMPARE(w->nb_mots_tires, 12);
    QCOMPARE(legendes(w), mots);
    QStringList tries = mots;
    std::sort(tries.begin(), tries.end());
    QCOMPARE(attendus(w), tries);
    for (int i = 0; i < Wranger::kMots; ++i)
        QVERIFY(rt::visible(w->rang[i]));
}

void TestWranger::motsInsuffisants_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QList<float>>("script");
    QTest::addColumn<QStringList>("mots");

    // Five usable words: the other slots give up after their redraws.
    const QString cinq = QStringLiteral("First cat dog owl ant bee. I a I a");
    QTest::newRow("five usable words") << cinq << tiragesDe({1, 2, 3, 4, 5}, 10)
                                       << QStringList{"CAT", "DOG", "OWL", "ANT", "BEE"};
    // The first slot gives up (301 draws of "I"), the next eleven do not:
    // the words shown still start at the top.
    QTest::newRow("first slot given up") << kTexte
                                         << (QList<float>(301, tirage(16)) + tiragesDe({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}))
                                         << kFruits.mid(0, 11);
    QTest::newRow("no usable word") << QStringLiteral("A I. A I a") << QList<float>{} << QStringList{};
}

void TestWranger::motsInsuffisants()
{
    QFETCH(QString, texte);
    QFETCH(QList<float>, script);
    QFETCH(QStringList, mots);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = fenetreAvecTexte(texte);
    Wranger* w = lancer(script);
    QVERIFY(w);
    QPointer<Wranger> garde(w);
    tuteur(f, false);

    const int n = mots.size();
    QCOMPARE(w->nb_mots_tires, n);
    QCOMPARE(legendes(w), mots);
    for (int i = 0; i < Wranger::kMots; ++i) {
        QCOMPARE(rt::visible(w->Etiquette1[i]), i < n);
        QCOMPARE(rt::visible(w->rang[i]), i < n);
    }
    QCOMPARE(w->Wlist->count(), n);

    // Every word shown can be put in place; then the clock stops.
    placer(w, n);
    QCOMPARE(int(w->nb_places), n);
    QCOMPARE(legendes(w), QStringList());
    QCOMPARE(w->Minuterie1->enabled(), n == 0);
    if (n > 0) {
        tavtest::horloge() += 700;
        w->Minuterie1_Timer();
        QVERIFY(!disparue(garde));
    }

    QTest::mouseClick(w->Commande1, Qt::LeftButton);
    QVERIFY(disparue(garde));
    // All of them right is full marks; with nothing shown nothing was done.
    QCOMPARE(int(g.fiche_eleve.nb_faits[11]), n > 0 ? 1 : 0);
    QCOMPARE(int(g.fiche_eleve.notes[11]), n > 0 ? 10 : 0);
}

// ---- Dropping ----------------------------------------------------------------

void TestWranger::depotJuste()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    Wranger* w = lancerFruits();
    QVERIFY(w);

    // "BERRY" (label 7) belongs on the second slot.
    QLabel* place = w->rang[1];
    const int largeurVide = place->width();
    deposer(w, 7, 1);
    QCOMPARE(place->text(), QStringLiteral("BERRY"));
    QVERIFY(place->width() != largeurVide);
    QCOMPARE(place->width(), place->fontMetrics().horizontalAdvance(QStringLiteral("BERRY")) + 2 * place->frameWidth() + 6);
    QVERIFY(!rt::visible(w->Etiquette1[7]));
    QCOMPARE(int(w->nb_places), 1);
    QVERIFY(rt::visible(w->just));
    QVERIFY(!rt::visible(w->faux));
    QCOMPARE(w->ptspenalites->text(), QStringLiteral("0"));
    QVERIFY(w->Minuterie1->enabled());

    // The other eleven: the twelfth stops the clock.
    placer(w, 10);
    QVERIFY(w->Minuterie1->enabled());
    placer(w, 1);
    QCOMPARE(int(w->nb_places), 12);
    QVERIFY(!w->Minuterie1->enabled());
    for (int i = 0; i < Wranger::kMots; ++i)
        QCOMPARE(w->rang[i]->text(), kFruitsTries[i]);
}

void TestWranger::depotFaux_data()
{
    QTest::addColumn<bool>("enTutorat");
    QTest::newRow("tutor mode off: a penalty") << false;
    QTest::newRow("tutor mode on: the words before it coloured") << true;
}

void TestWranger::depotFaux()
{
    QFETCH(bool, enTutorat);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    Wranger* w = lancerFruits(enTutorat);
    QVERIFY(w);

    // "APPLE" in place first: the right picture shows.
    deposer(w, 0, 0);
    QVERIFY(rt::visible(w->just));
    // "LEMON" (label 3) on the second slot, which expects "BERRY".
    deposer(w, 3, 1);
    QCOMPARE(w->mot_lache, QStringLiteral("LEMON"));
    QVERIFY(vide(w->rang[1]));
    QVERIFY(rt::visible(w->Etiquette1[3]));
    QCOMPARE(int(w->nb_places), 1);
    QCOMPARE(w->ptspenalites->text(), enTutorat ? QStringLiteral("0") : QStringLiteral("1"));
    QCOMPARE(rt::visible(w->just), enTutorat);
    QCOMPARE(rt::visible(w->faux), !enTutorat);

    // In tutor mode the words that sort before "LEMON" turn green, the
    // placed "APPLE" too; "LEMON" itself and those after it stay white.
    const QStringList avant = {"APPLE", "KIWI", "GRAPE", "BERRY", "CHERRY", "FIG"};
    for (QLabel* e : w->Etiquette1) {
        const bool vert = enTutorat && avant.contains(e->text());
        QCOMPARE(rt::fond(e), vert ? kVert : QColor(Qt::white));
    }

    // A second wrong drop colours against the new word: "PLUM".
    deposer(w, 9, 2);
    QCOMPARE(w->ptspenalites->text(), enTutorat ? QStringLiteral("0") : QStringLiteral("2"));
    if (enTutorat) {
        QCOMPARE(rt::fond(w->Etiquette1[3]), kVert);  // LEMON
        QCOMPARE(rt::fond(w->Etiquette1[9]), QColor(Qt::white)); // PLUM
    }
}

void TestWranger::indiceDansLOrdreDesReponses_data()
{
    // The hint and the slots follow one alphabetical order, the sorted
    // lists': accented capitals among their base letter (ÉTÉ before ZÈBRE
    // and ZOO), where character codes would put É and È after Z and O.
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QList<float>>("script");
    QTest::addColumn<QStringList>("ordre"); // what the slots expect
    QTest::addColumn<QString>("lache");     // dropped on a slot expecting another word
    QTest::addColumn<QStringList>("verts"); // the words the hint colours

    const QString accents = QStringLiteral("First été zèbre zoo. I a I a");
    const QList<float> trois = tiragesDe({1, 2, 3}, 8);
    const QStringList ordre = {QStringLiteral("ÉTÉ"), QStringLiteral("ZÈBRE"), QStringLiteral("ZOO")};
    QTest::newRow("ÉTÉ dropped wrong: nothing before it") << accents << trois << ordre << QStringLiteral("ÉTÉ")
                                                          << QStringList();
    QTest::newRow("ZÈBRE dropped wrong: ÉTÉ before it") << accents << trois << ordre << QStringLiteral("ZÈBRE")
                                                        << QStringList{QStringLiteral("ÉTÉ")};
    QTest::newRow("ZOO dropped wrong: ÉTÉ and ZÈBRE before it")
        << accents << trois << ordre << QStringLiteral("ZOO") << QStringList{QStringLiteral("ÉTÉ"), QStringLiteral("ZÈBRE")};
    QTest::newRow("words without accents") << kTexte << tiragesDe(kDouze) << kFruitsTries << QStringLiteral("LEMON")
                                           << QStringList{"APPLE", "BERRY", "CHERRY", "FIG", "GRAPE", "KIWI"};
}

void TestWranger::indiceDansLOrdreDesReponses()
{
    QFETCH(QString, texte);
    QFETCH(QList<float>, script);
    QFETCH(QStringList, ordre);
    QFETCH(QString, lache);
    QFETCH(QStringList, verts);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = fenetreAvecTexte(texte);
    Wranger* w = lancer(script);
    QVERIFY(w);
    tuteur(f, true);
    QCOMPARE(attendus(w), ordre);

    const int source = labelDe(w, lache);
    QVERIFY(source >= 0);
    const int place = ordre.indexOf(lache) == 0 ? 1 : 0;
    deposer(w, source, place);
    QCOMPARE(w->mot_lache, lache);
    QVERIFY(vide(w->rang[place]));
    QStringList vus;
    for (QLabel* e : w->Etiquette1)
        if (rt::visible(e) && rt::fond(e) == kVert)
            vus << e->text();
    std::sort(vus.begin(), vus.end(), [&ordre](const QString& a, const QString& b) {
        return ordre.indexOf(a) < ordre.indexOf(b);
    });
    QCOMPARE(vus, verts);
}

void TestWranger::depotsSansEffet_data()
{
    QTest::addColumn<QString>("cas");
    QTest::newRow("wrong word on a filled slot") << "plein";
    QTest::newRow("the placed word again") << "place";
    QTest::newRow("data of another kind") << "autre";
    QTest::newRow("index out of range") << "hors";
}

void TestWranger::depotsSansEffet()
{
    QFETCH(QString, cas);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    Wranger* w = lancerFruits();
    QVERIFY(w);
    deposer(w, 0, 0); // APPLE in place

    if (cas == QLatin1String("plein")) {
        deposer(w, 3, 0);
    } else if (cas == QLatin1String("place")) {
        // Hidden once placed: it cannot be dropped again.
        w->rang_DragDrop(5, 0);
    } else {
        auto* d = new QMimeData;
        if (cas == QLatin1String("autre"))
            d->setText(QStringLiteral("3"));
        else
            d->setData(Wranger::typeGlisser(), "12");
        deposer(w, 3, 1, d);
    }
    QCOMPARE(w->rang[0]->text(), QStringLiteral("APPLE"));
    for (int i = 1; i < Wranger::kMots; ++i)
        QVERIFY(vide(w->rang[i]));
    QCOMPARE(int(w->nb_places), 1);
    QCOMPARE(w->ptspenalites->text(), QStringLiteral("0"));
    QVERIFY(rt::visible(w->just));
    QVERIFY(!rt::visible(w->faux));
}

void TestWranger::glissementReel_data()
{
    QTest::addColumn<int>("bouton");
    QTest::newRow("left button") << int(Qt::LeftButton);
    QTest::newRow("right button") << int(Qt::RightButton);
}

void TestWranger::glissementReel()
{
    QFETCH(int, bouton);
    // A press and a move past the drag distance start a real drag carrying
    // the word's index and showing the word; the clock cannot close the
    // window while a drag runs.
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    Wranger* w = lancerFruits();
    QVERIFY(w);
    QPointer<Wranger> garde(w);

    QLabel* mot = w->Etiquette1[7]; // BERRY
    const QPoint depart = mot->rect().center();
    QTest::mousePress(mot, Qt::MouseButton(bouton), Qt::NoModifier, depart);

    // The moment the drag comes to life, the clock passes its limit.
    bool ouverteSousLeGlissement = false;
    Espion espion(mot, [&] {
        tavtest::horloge() += 601;
        w->Minuterie1_Timer();
        ouverteSousLeGlissement = ouverte() == w && !w->finEnCours();
    });
    const int distance = QApplication::startDragDistance();
    // Not far enough yet.
    bouger(mot, depart + QPoint(distance - 1, 0), Qt::MouseButton(bouton));
    QVERIFY(!mot->findChild<QDrag*>());
    bouger(mot, depart + QPoint(distance + 1, 0), Qt::MouseButton(bouton));
    QDrag* d = mot->findChild<QDrag*>();
    QVERIFY(d);
    QCOMPARE(Wranger::indiceGlisse(d->mimeData()), 7);
    QVERIFY(!d->pixmap().isNull());
    QCOMPARE(d->hotSpot(), depart);
    QVERIFY(ouverteSousLeGlissement);
    QVERIFY(!w->glissementEnCours());

    // Let go over the second slot.
    lacher(w->rang[1], d->mimeData());
    QCOMPARE(w->rang[1]->text(), QStringLiteral("BERRY"));
    QVERIFY(!rt::visible(mot));

    // The first tick after the drag closes.
    w->Minuterie1_Timer();
    QVERIFY(disparue(garde));
    QCOMPARE(g.fiche_eleve.nb_faits[11], qint16(0));
}

// ---- Tutor mode at load --------------------------------------------------------

void TestWranger::tuteurAuChargement_data()
{
    QTest::addColumn<int>("moyenne");
    QTest::addColumn<int>("nombre");
    QTest::addColumn<bool>("avant");
    QTest::addColumn<bool>("apres");
    QTest::newRow("never done: average 0") << 0 << 0 << false << true;
    QTest::newRow("average 6 checks it") << 6 << 3 << false << true;
    QTest::newRow("average 7 unchecks it") << 7 << 3 << true << false;
    QTest::newRow("average 9 unchecks it") << 9 << 1 << true << false;
    QTest::newRow("average 6, already checked") << 6 << 2 << true << true;
}

void TestWranger::tuteurAuChargement()
{
    QFETCH(int, moyenne);
    QFETCH(int, nombre);
    QFETCH(bool, avant);
    QFETCH(bool, apres);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = fenetreAvecTexte();
    g.fiche_eleve.notes[11] = qint16(moyenne);
    g.fiche_eleve.nb_faits[11] = qint16(nombre);
    // Another slot's average has no say.
    g.fiche_eleve.notes[1] = qint16(apres ? 9 : 2);
    tuteur(f, avant);
    Wranger* w = lancer();
    QVERIFY(w);
    QCOMPARE(f->action(QStringLiteral("tuteur"))->isChecked(), apres);

    // The mark stays as set once the window is gone.
    QPointer<Wranger> garde(w);
    QTest::mouseClick(w->Commande1, Qt::LeftButton);
    QVERIFY(disparue(garde));
    QCOMPARE(f->action(QStringLiteral("tuteur"))->isChecked(), apres);
}

// ---- The end -------------------------------------------------------------------

void TestWranger::fin_data()
{
    QTest::addColumn<int>("places");
    QTest::addColumn<int>("erreurs");
    QTest::addColumn<bool>("enTutorat");
    QTest::addColumn<int>("noteAvant");
    QTest::addColumn<int>("faitsAvant");
    QTest::addColumn<int>("note");
    QTest::addColumn<int>("noteApres");
    QTest::addColumn<int>("faitsApres");

    QTest::newRow("12 right") << 12 << 0 << false << 0 << 0 << 10 << 10 << 1;
    QTest::newRow("12 right, 3 penalties") << 12 << 3 << false << 0 << 0 << 7 << 7 << 1;
    QTest::newRow("9 right: 7.5 goes to 8") << 9 << 0 << false << 0 << 0 << 8 << 8 << 1;
    QTest::newRow("3 right: 2.5 goes to 2") << 3 << 0 << false << 0 << 0 << 2 << 2 << 1;
    QTest::newRow("3 right, 4 penalties: 0") << 3 << 4 << false << 0 << 0 << 0 << 0 << 1;
    QTest::newRow("only wrong drops: 0 recorded") << 0 << 2 << false << 0 << 0 << 0 << 0 << 1;
    QTest::newRow("averaged, truncated") << 12 << 0 << false << 5 << 1 << 10 << 7 << 2;
    // No feedback box, no speed, no readability in tutor mode either.
    QTest::newRow("tutor mode") << 6 << 0 << true << 0 << 0 << 5 << 5 << 1;
    QTest::newRow("nothing done: nothing recorded") << 0 << 0 << false << 4 << 2 << 0 << 4 << 2;
}

void TestWranger::fin()
{
    QFETCH(int, places);
    QFETCH(int, erreurs);
    QFETCH(bool, enTutorat);
    QFETCH(int, noteAvant);
    QFETCH(int, faitsAvant);
    QFETCH(int, note);
    QFETCH(int, noteApres);
    QFETCH(int, faitsApres);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = fenetreAvecTexte();
    auto& fiche = g.fiche_eleve;
    fiche.notes[11] = qint16(noteAvant);
    fiche.nb_faits[11] = qint16(faitsAvant);
    fiche.notes[15] = 60;
    fiche.nb_faits[15] = 3;
    fiche.vitesse = 9000;
    fiche.comprehension = 70;
    g.nb_exercices = 4;
    g.lisibilite = 71;
    g.vitesse_exercice = 123;
    g.comprehension_exercice = 45;
    Wranger* w = lancer();
    QVERIFY(w);
    QPointer<Wranger> garde(w);
    tavtest::masquerTexte(f);
    tuteur(f, false);
    for (int i = 0; i < erreurs; ++i)
        seTromper(w);
    tuteur(f, enTutorat);
    placer(w, places);
    QCOMPARE(int(w->nb_places), places);
    QCOMPARE(w->ptspenalites->text(), QString::number(erreurs));

    const bool enregistre = places + erreurs > 0;
    Releve attendu = releve();
    attendu.note = qint16(noteApres);
    attendu.fait = qint16(faitsApres);
    if (enregistre)
        attendu.a_sauver = 1;

    tavtest::Repondeur rep;
    QTest::mouseClick(w->Commande1, Qt::LeftButton);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QVERIFY(releve() == attendu);
    if (enregistre)
        QCOMPARE(g.score_exercice, note);
    QCOMPARE(g.vitesse_exercice, 123);
    QCOMPARE(g.comprehension_exercice, 45);
    QCOMPARE(f->Minuterie1->enabled(), enregistre);
    QVERIFY(tavtest::texteMontre(f));
    QVERIFY(disparue(garde));
}

void TestWranger::finEnDouble_data()
{
    QTest::addColumn<bool>("horloge");
    QTest::newRow("End twice") << false;
    QTest::newRow("End, then the clock past 600 seconds") << true;
}

void TestWranger::finEnDouble()
{
    QFETCH(bool, horloge);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    Wranger* w = lancerFruits();
    QVERIFY(w);
    placer(w, 6);

    w->Commande1_Click();
    QVERIFY(w->finEnCours());
    QVERIFY(!w->Minuterie1->enabled());
    if (horloge) {
        tavtest::horloge() += 700;
        w->Minuterie1_Timer();
    } else {
        w->Commande1_Click();
    }
    QCOMPARE(g.fiche_eleve.notes[11], qint16(5));
    QCOMPARE(g.fiche_eleve.nb_faits[11], qint16(1));
    QVERIFY(rt::existante<tav::Feuille1>()->Minuterie1->enabled());
}

// ---- The clock -------------------------------------------------------------------

void TestWranger::limiteDeTemps_data()
{
    QTest::addColumn<int>("places");
    QTest::addColumn<int>("secondes");
    QTest::addColumn<bool>("fermee");
    QTest::newRow("600 seconds") << 4 << 600 << false;
    QTest::newRow("601 seconds") << 4 << 601 << true;
    QTest::newRow("all placed: the clock has stopped") << 12 << 5000 << false;
}

void TestWranger::limiteDeTemps()
{
    QFETCH(int, places);
    QFETCH(int, secondes);
    QFETCH(bool, fermee);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = fenetreAvecTexte();
    Wranger* w = lancer();
    QVERIFY(w);
    QPointer<Wranger> garde(w);
    tavtest::masquerTexte(f);
    tuteur(f, false);
    tavtest::horloge() += 30;
    w->Minuterie1_Timer();
    QCOMPARE(w->duree->text(), QStringLiteral("30"));
    placer(w, places);
    if (places < Wranger::kMots)
        seTromper(w);
    const Releve avant = releve();

    tavtest::horloge() += secondes - 30;
    w->Minuterie1_Timer();
    QCOMPARE(disparue(garde), fermee);
    QVERIFY(releve() == avant);
    QVERIFY(!f->Minuterie1->enabled());
    if (fermee) {
        QVERIFY(tavtest::texteMontre(f));
    } else {
        QCOMPARE(w->duree->text(), places == 12 ? QStringLiteral("30") : QString::number(secondes));
    }
}

// ---- Help and keys ------------------------------------------------------------------

void TestWranger::aide()
{
    // The instruction box in its own colour; the time runs meanwhile.
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    fenetreAvecTexte();
    Wranger* w = lancer();
    QVERIFY(w);

    tavtest::Repondeur rep;
    QColor fondVu;
    QString dureeVue;
    tavtest::attendreConsigne(rep, kExercice, nullptr, [&](QWidget* b) {
        fondVu = rt::fond(b);
        tavtest::horloge() += 5;
        w->Minuterie1_Timer();
        dureeVue = w->duree->text();
    });
    w->aide->trigger();
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(fondVu, kVert);
    QCOMPARE(dureeVue, QStringLiteral("5"));
    QCOMPARE(ouverte(), w);
    QVERIFY(w->aide->isEnabled());
}

void TestWranger::limiteSousLaBoiteAide()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    fenetreAvecTexte();
    Wranger* w = lancer();
    QVERIFY(w);
    QPointer<Wranger> garde(w);

    const QString ecarts = tavtest::ticSousLaConsigne(w, kExercice, [w] {
        tavtest::horloge() += 601;
        w->Minuterie1_Timer();
    });
    QVERIFY2(ecarts.isEmpty(), qPrintable(ecarts));

    // The first tick after the box is gone closes.
    w->Minuterie1_Timer();
    QVERIFY(disparue(garde));
    QCOMPARE(g.fiche_eleve.nb_faits[11], qint16(0));
}

void TestWranger::touches_data()
{
    QTest::addColumn<int>("touche");
    QTest::addColumn<bool>("fin");
    QTest::newRow("a letter") << int(Qt::Key_A) << false;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << false;
    QTest::newRow("an arrow") << int(Qt::Key_Down) << false;
    // End takes Space and Enter as a press.
    QTest::newRow("Space on End") << int(Qt::Key_Space) << true;
    QTest::newRow("Enter on End") << int(Qt::Key_Return) << true;
}

void TestWranger::touches()
{
    QFETCH(int, touche);
    QFETCH(bool, fin);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    Wranger* w = lancerFruits();
    QVERIFY(w);
    QPointer<Wranger> garde(w);
    placer(w, 3);

    w->Commande1->setFocus();
    QTest::keyClick(w->Commande1, Qt::Key(touche));
    // Closing the window otherwise than by End is refused.
    if (!fin)
        w->close();
    QCOMPARE(disparue(garde), fin);
    QCOMPARE(int(g.fiche_eleve.nb_faits[11]), fin ? 1 : 0);
    if (!fin) {
        QCOMPARE(int(w->nb_places), 3);
        QCOMPARE(legendes(w).size(), 9);
        QVERIFY(w->Minuterie1->enabled());
    }
}

QTEST_MAIN(TestWranger)
#include "test_wranger.moc"
