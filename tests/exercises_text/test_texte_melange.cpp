// Mixed-up text on a real main window holding an analysed current text: the
// window opened by the launcher and by its menu, groups shuffled by scripted
// draws, sentences moved by pressing a label and dropping on another, the
// corrections, Next, the clock moved by hand, and the end folding the mark,
// the speed and the readability into the pupil's record.
#include "app/analyse.h"
#include "app/etat.h"
#include "app/feuille1.h"
#include "app/lanceur.h"
#include "exercises_text/texte_melange.h"
#include "runtime/couleurs.h"
#include "runtime/formes.h"
#include "runtime/hasard.h"
#include "runtime/imprimante.h"
#include "tests/exercises_text/fixture_phrases.h"
#include "tests/support/boites.h"
#include "tests/support/environnement.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QPointer>
#include <QTest>

using fixture::attendreBoite;
using fixture::disparue;
using fixture::fenetreAvecTexte;
using fixture::horloge;
using fixture::Releve;
using tav::g;
using tav::texte_melange;

namespace {

const QStringList kSept = {"One cat sat.",       "Two dogs ran.",    "Three birds sang.",  "Four fish swam.",
                           "Five frogs hopped.", "Six bees buzzed.", "Seven ants marched."};

QString texteDe(const QStringList& phrases, int n) { return QStringList(phrases.mid(0, n)).join(QLatin1Char(' ')); }

// 151 words and 150 separators: 301 tokens, the last one a word.
QString texte301()
{
    QStringList phrases;
    for (int i = 0; i < 30; ++i)
        phrases << QStringLiteral("Alpha bravo charlie delta echo.");
    return phrases.join(QLatin1Char(' ')) + QStringLiteral(" Fin");
}

const tavtest::Exercice kExercice{"texte_melange", 15, "texte_mel", "texte_mel_aide"};

texte_melange* ouverte() { return tavtest::ouverte<texte_melange>(); }

// The draw u that picks letter s (from 1) among r remaining ones.
float lettre(int s, int r) { return r < 2 ? 0.0f : static_cast<float>((s - 0.5) / (r - 1)); }

// The draws that lay a group out in the order of these letters (1-based
// positions in what remains of "ABCDE").
QList<float> ordre(const QList<int>& positions)
{
    QList<float> t;
    int r = int(positions.size());
    for (int s : positions)
        t << lettre(s, r--);
    return t;
}

// Every group in the text's order.
QList<float> dansLOrdre() { return QList<float>(40, 0.0f); }

texte_melange* lancer(const QList<float>& tirages) { return tavtest::lancer<texte_melange>(kExercice, tirages); }

QStringList legendes(const texte_melange* w)
{
    QStringList l;
    for (int i = 0; i < 5; ++i)
        l << (rt::visible(w->Etiquette1[i]) ? w->Etiquette1[i]->text() : QStringLiteral("(hidden)"));
    return l;
}

QColor encre(const QWidget* e) { return e->palette().color(QPalette::WindowText); }

double haut(texte_melange* w, int i) { return tav::haut_twips(w->controles, w->Etiquette1[i]); }
double hauteur(texte_melange* w, int i) { return tav::hauteur_twips(w->controles, w->Etiquette1[i]); }

// Delivers a drop of these data on a widget the way a drag ends over it:
// Qt hands a drop only to the widget that took the drag's entry.
void lacher(QWidget* arrivee, QMimeData* donnees)
{
    QDragEnterEvent entree(QPoint(5, 5), Qt::MoveAction, donnees, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(arrivee, &entree);
    QDropEvent depot(QPointF(5, 5), Qt::MoveAction, donnees, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(arrivee, &depot);
}

// Moves a sentence the way the pupil does: a press on the source label,
// then the drop of what its drag carries onto the target label.
void deposer(texte_melange* w, int source, int cible)
{
    QWidget* depart = w->Etiquette1[source];
    QTest::mousePress(depart, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QMimeData donnees;
    donnees.setData(tav::EtiquetteActive::typeMime(), QByteArray::number(source));
    lacher(w->Etiquette1[cible], &donnees);
    QTest::mouseRelease(depart, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
}

// Puts the shown group in order through the green field.
void ranger(texte_melange* w)
{
    for (int i = 0; i < w->taille_groupe; ++i) {
        const QString voulue = w->Liste1.value(w->debut_groupe + i);
        if (!rt::visible(w->Etiquette1[i]) || w->Etiquette1[i]->text() == voulue)
            continue;
        if (!w->Etiquette1[i]->text().isEmpty())
            deposer(w, i, texte_melange::kChampVert);
        for (int j = i + 1; j < 5; ++j)
            if (w->Etiquette1[j]->text() == voulue)
                deposer(w, j, i);
        // What was parked goes into the slot the wanted sentence left.
        for (int j = i + 1; j < 5; ++j)
            if (rt::visible(w->Etiquette1[j]) && w->Etiquette1[j]->text().isEmpty()
                && !w->Etiquette1[texte_melange::kChampVert]->text().isEmpty())
                deposer(w, texte_melange::kChampVert, j);
    }
}

// A correction that fails: a sentence parked in the green field leaves its
// slot empty; it comes back afterwards.
void echouer(texte_melange* w)
{
    deposer(w, 0, texte_melange::kChampVert);
    QTest::mouseClick(w->Commande2, Qt::LeftButton);
    deposer(w, texte_melange::kChampVert, 0);
}

// Slot of the mixed-up text in the pupil's record.
constexpr int kSlot = 13;
Releve releve() { return fixture::releve(kSlot); }

} // namespace

class TestTexteMelange : public QObject {
    Q_OBJECT
private slots:
    void ouverture_data();
    void ouverture();
    void decoupage_data();
    void decoupage();
    void melange_data();
    void melange();
    void glisserDeposer();
    void groupeDeTrois();
    void correction_data();
    void correction();
    void suivant();
    void fin_data();
    void fin();
    void tuteur_data();
    void tuteur();
    void finEnDouble();
    void limiteDeTemps_data();
    void limiteDeTemps();
    void limiteSousUneBoite();
    void impression_data();
    void impression();
    void touches_data();
    void touches();
};

// ---- Opening -------------------------------------------------------------------

void TestTexteMelange::ouverture_data()
{
    tavtest::lignesOuverture(kExercice);
}

void TestTexteMelange::ouverture()
{
    QFETCH(bool, parLeMenu);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = fenetreAvecTexte(texteDe(kSept, 7));
    g.score_exercice = 4;
    g.vitesse_exercice = 9;
    g.comprehension_exercice = 9;

    rt::scripterTirages(dansLOrdre());
    const QString ecarts = tavtest::ouvrirPar(kExercice, parLeMenu);
    QVERIFY2(ecarts.isEmpty(), qPrintable(ecarts));

    texte_melange* w = ouverte();
    QVERIFY(w);
    QVERIFY(w->isVisible());
    QVERIFY(w->windowState() & Qt::WindowMaximized);
    QCOMPARE(g.texte_courant, f->Texte1->texte());
    QCOMPARE(w->Liste1, kSept);
    QCOMPARE(w->taille_groupe, 5);
    QCOMPARE(w->phrases_restantes, 2);
    QCOMPARE(w->etiquette_source, 99);
    QCOMPARE(g.score_exercice, 0);
    QCOMPARE(g.vitesse_exercice, 0);
    QCOMPARE(g.comprehension_exercice, 0);

    QCOMPARE(w->aide->text(), QStringLiteral("Help"));
    QCOMPARE(w->Commande1->text(), QStringLiteral("End"));
    QCOMPARE(w->Commande2->text(), QStringLiteral("Correction"));
    QCOMPARE(w->encore->text(), QStringLiteral("Next"));
    QCOMPARE(w->Etiquette3->text(), QStringLiteral("number of tries:"));
    QCOMPARE(w->Etiquette4->text(), QStringLiteral("s"));
    QCOMPARE(rt::fond(w->zone), QColor(217, 223, 28));
    QCOMPARE(rt::fond(w->Picture1), QColor(217, 223, 28));
    for (QWidget* b : {static_cast<QWidget*>(w->Commande1), static_cast<QWidget*>(w->Commande2),
                       static_cast<QWidget*>(w->encore)})
        QCOMPARE(rt::fond(b), QColor(154, 216, 43));
    QCOMPARE(rt::fond(w->Etiquette1[5]), QColor(125, 202, 26));
    QCOMPARE(rt::fond(w->Etiquette1[0]), QColor(Qt::white));
    QVERIFY(rt::visible(w->Commande2));
    QVERIFY(!rt::visible(w->encore));
    QVERIFY(!rt::visible(w->imp));
    // Both pictures up at first, the right one on top.
    QVERIFY(rt::visible(w->dessin2));
    QVERIFY(rt::visible(w->Dessin1));
    const QObjectList pile = w->Picture1->children();
    QVERIFY(pile.indexOf(w->dessin2) > pile.indexOf(w->Dessin1));
    // The clock runs from the load.
    QVERIFY(w->Minuterie1->enabled());
    QCOMPARE(w->Minuterie1->interval(), 1000);
    QCOMPARE(w->debut_chrono, 1000LL);
    for (const char* nom : {"Etiquette1(0)", "Etiquette1(5)", "Picture1", "Commande1", "Commande2", "encore",
                            "duree", "Etiquette4", "Etiquette3", "nessai", "imp", "dessin2", "Dessin1",
                            "Minuterie1", "aide"})
        QVERIFY2(w->findChild<QObject*>(QString::fromUtf8(nom)), nom);
}

// ---- Sentences and shuffle ----------------------------------------------------------

void TestTexteMelange::decoupage_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QStringList>("phrases");

    QTest::newRow("seven sentences") << texteDe(kSept, 7) << kSept;
    // Joined after ";", where the incomplete sentences keep two.
    QTest::newRow("semicolon joins") << "Il pleut; il fait froid." << QStringList{"Il pleut; il fait froid."};
    // A line end ends a sentence as a blank; the next line never joins it.
    QTest::newRow("line end without a mark")
        << "A title\r\nthe text goes on. The end."
        << QStringList{"A title ", "the text goes on.", "The end."};
    QTest::newRow("lower-case start keeps a blank")
        << "it rains. The sun is out. We play." << QStringList{" it rains.", "The sun is out.", "We play."};
}

void TestTexteMelange::decoupage()
{
    QFETCH(QString, texte);
    QFETCH(QStringList, phrases);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    fenetreAvecTexte(texte);
    texte_melange* w = lancer(dansLOrdre());
    QVERIFY(w);
    QCOMPARE(w->Liste1, phrases);
    QCOMPARE(w->nb_phrases_liste, phrases.size());
    QCOMPARE(w->taille_groupe, std::min(5, int(phrases.size())));
}

void TestTexteMelange::melange_data()
{
    QTest::addColumn<int>("nbPhrases");
    QTest::addColumn<QList<float>>("tirages");
    QTest::addColumn<QStringList>("attendues");

    const QString cache = QStringLiteral("(hidden)");
    // B D A C E: the last sentence always lowest.
    QTest::newRow("five, shuffled") << 7 << ordre({2, 3, 1, 1, 1})
                                    << QStringList{kSept[1], kSept[3], kSept[0], kSept[2], kSept[4]};
    // The largest draw still leaves the last letter for the last label.
    QTest::newRow("largest draws") << 5 << QList<float>(5, 0.99999994f)
                                   << QStringList{kSept[3], kSept[2], kSept[1], kSept[0], kSept[4]};
    QTest::newRow("in order by chance") << 7 << QList<float>(5, 0.0f)
                                        << QStringList{kSept[0], kSept[1], kSept[2], kSept[3], kSept[4]};
    QTest::newRow("three, the third lowest")
        << 3 << ordre({2, 1, 1}) << QStringList{kSept[1], kSept[0], kSept[2], cache, cache};
    QTest::newRow("two") << 2 << QList<float>{0.99999994f, 0.99999994f}
                         << QStringList{kSept[0], kSept[1], cache, cache, cache};
}

void TestTexteMelange::melange()
{
    QFETCH(int, nbPhrases);
    QFETCH(QList<float>, tirages);
    QFETCH(QStringList, attendues);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    fenetreAvecTexte(texteDe(kSept, nbPhrases));
    texte_melange* w = lancer(tirages);
    QVERIFY(w);
    QCOMPARE(legendes(w), attendues);

    // Stacked from 60 twips down, 108 twips apart, the green field under
    // the last sentence.
    const int n = std::min(5, nbPhrases);
    QCOMPARE(haut(w, 0), 60.0);
    for (int p = 1; p <= n; ++p) {
        const int i = p == n ? texte_melange::kChampVert : p;
        QCOMPARE(haut(w, i), haut(w, p - 1) + hauteur(w, p - 1) + 108);
    }
    QVERIFY(hauteur(w, 0) > 0);
    QVERIFY(rt::visible(w->Etiquette1[texte_melange::kChampVert]));
    QVERIFY(w->Etiquette1[texte_melange::kChampVert]->text().isEmpty());
}

// ---- Drag and drop ---------------------------------------------------------------------

void TestTexteMelange::glisserDeposer()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    fenetreAvecTexte(texteDe(kSept, 7));
    texte_melange* w = lancer(ordre({2, 3, 1, 1, 1}));
    QVERIFY(w);
    const QStringList depart{kSept[1], kSept[3], kSept[0], kSept[2], kSept[4]};

    // Any button's press names the source.
    QTest::mousePress(w->Etiquette1[3], Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    QCOMPARE(w->etiquette_source, 3);
    QTest::mouseRelease(w->Etiquette1[3], Qt::RightButton, Qt::NoModifier, QPoint(5, 5));

    // A failed correction hides Correction; only a drop shows it again.
    QTest::mouseClick(w->Commande2, Qt::LeftButton);
    QVERIFY(!rt::visible(w->Commande2));

    // Onto a label that holds a sentence, or onto itself: nothing.
    deposer(w, 0, 1);
    deposer(w, 0, 0);
    QCOMPARE(legendes(w), depart);
    QCOMPARE(w->etiquette_source, 0);
    QVERIFY(!rt::visible(w->Commande2));

    // Onto the green field: parked there, its slot empty; only the green
    // field is stacked again.
    const double hautSeptieme = haut(w, 1);
    deposer(w, 0, texte_melange::kChampVert);
    QCOMPARE(w->Etiquette1[texte_melange::kChampVert]->text(), kSept[1]);
    QVERIFY(w->Etiquette1[0]->text().isEmpty());
    QVERIFY(rt::visible(w->Commande2));
    QCOMPARE(haut(w, 1), hautSeptieme);
    QCOMPARE(haut(w, 0), 60.0);

    // The sentence of label 2 into the empty first slot: the labels from
    // there down are stacked under it again; the emptied one keeps its
    // sentence-less height.
    deposer(w, 2, 0);
    QCOMPARE(legendes(w), (QStringList{kSept[0], kSept[3], QString(), kSept[2], kSept[4]}));
    QCOMPARE(haut(w, 0), 60.0);
    for (int i = 1; i <= texte_melange::kChampVert; ++i)
        QCOMPARE(haut(w, i), haut(w, i - 1) + hauteur(w, i - 1) + 108);

    // A drag that is not one of these labels' is refused.
    QMimeData autre;
    autre.setText(kSept[6]);
    lacher(w->Etiquette1[2], &autre);
    QVERIFY(w->Etiquette1[2]->text().isEmpty());

    // The green field back into the empty slot; then in order.
    deposer(w, texte_melange::kChampVert, 2);
    QCOMPARE(w->Etiquette1[2]->text(), kSept[1]);
    ranger(w);
    QCOMPARE(legendes(w), kSept.mid(0, 5));
}

void TestTexteMelange::groupeDeTrois()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    fenetreAvecTexte(texteDe(kSept, 3));
    texte_melange* w = lancer(ordre({2, 1, 1}));
    QVERIFY(w);
    const double champ = haut(w, texte_melange::kChampVert);

    // A hidden label takes no sentence.
    deposer(w, 0, 3);
    QCOMPARE(w->Etiquette1[3]->text(), QString());
    QCOMPARE(w->Etiquette1[0]->text(), kSept[1]);

    // Parked in the green field: with a group under five nothing is
    // stacked again, the green field keeps its place.
    deposer(w, 1, texte_melange::kChampVert);
    QCOMPARE(w->Etiquette1[texte_melange::kChampVert]->text(), kSept[0]);
    QCOMPARE(haut(w, texte_melange::kChampVert), champ);

    // A drop on the first label stacks down to label 3 (hidden), not to the
    // green field.
    deposer(w, texte_melange::kChampVert, 1);
    deposer(w, 0, texte_melange::kChampVert);
    deposer(w, 1, 0);
    QCOMPARE(haut(w, texte_melange::kChampVert), champ);
    QCOMPARE(haut(w, 3), haut(w, 2) + hauteur(w, 2) + 108);
    deposer(w, texte_melange::kChampVert, 1);
    QCOMPARE(legendes(w).mid(0, 3), kSept.mid(0, 3));

    // The hidden empty labels count as right.
    QTest::mouseClick(w->Commande2, Qt::LeftButton);
    QCOMPARE(g.score_exercice, 10);
    QVERIFY(!rt::visible(w->encore));
}

// ---- Correction and Next -------------------------------------------------------------

void TestTexteMelange::correction_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<int>("echecs");
    QTest::addColumn<int>("note");
    QTest::addColumn<bool>("suivant");

    QTest::newRow("7 sentences, in order at once") << texteDe(kSept, 7) << 0 << 10 << true;
    QTest::newRow("6 sentences, two failures") << texteDe(kSept, 6) << 2 << 8 << false;
    QTest::newRow("eleven failures: 0, not negative") << texteDe(kSept, 5) << 11 << 0 << false;
    // Split here into one sentence: already in order.
    QTest::newRow("a single sentence") << QStringLiteral("Il pleut; il fait froid.") << 0 << 10 << false;
}

void TestTexteMelange::correction()
{
    QFETCH(QString, texte);
    QFETCH(int, echecs);
    QFETCH(int, note);
    QFETCH(bool, suivant);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    fenetreAvecTexte(texte);
    texte_melange* w = lancer(dansLOrdre());
    QVERIFY(w);
    const int n = w->taille_groupe;

    for (int i = 0; i + 1 < echecs; ++i) {
        echouer(w);
        QCOMPARE(w->nb_echecs, i + 1);
        QCOMPARE(w->nessai->text(), QString::number(i + 1));
    }
    if (echecs > 0) {
        // The last failure: the empty first slot red, the others green; the
        // wrong picture.
        deposer(w, 0, texte_melange::kChampVert);
        QTest::mouseClick(w->Commande2, Qt::LeftButton);
        QCOMPARE(encre(w->Etiquette1[0]), QColor(255, 0, 0));
        for (int i = 1; i < 5; ++i)
            QCOMPARE(encre(w->Etiquette1[i]), QColor(0, 128, 0));
        QVERIFY(rt::visible(w->Dessin1));
        QVERIFY(!rt::visible(w->dessin2));
        QVERIFY(!rt::visible(w->Commande2));
        QVERIFY(w->Minuterie1->enabled());
        QCOMPARE(g.score_exercice, 0);
        deposer(w, texte_melange::kChampVert, 0);
    }

    horloge() += 20;
    w->Minuterie1_Timer();
    QTest::mouseClick(w->Commande2, Qt::LeftButton);
    QCOMPARE(g.score_exercice, note);
    QCOMPARE(w->nb_echecs, echecs);
    QCOMPARE(w->nessai->text(), QString::number(echecs));
    QVERIFY(!w->Minuterie1->enabled());
    QCOMPARE(w->duree_secondes, 20LL);
    QVERIFY(rt::visible(w->dessin2));
    QVERIFY(!rt::visible(w->Dessin1));
    QVERIFY(!rt::visible(w->Commande2));
    for (int i = 0; i <= texte_melange::kChampVert; ++i)
        QCOMPARE(encre(w->Etiquette1[i]), QColor(0, 0, 0));
    QVERIFY(!w->Etiquette1[texte_melange::kChampVert]->isEnabled());
    QCOMPARE(rt::visible(w->encore), suivant);
    QCOMPARE(w->taille_groupe, n);

    // The clock stays stopped: a late tick changes nothing.
    horloge() += 100;
    w->Minuterie1_Timer();
    QCOMPARE(w->duree_secondes, 20LL);
}

void TestTexteMelange::suivant()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    fenetreAvecTexte(texteDe(kSept, 7));
    // The first group shuffled, the second: of two, the last always lowest.
    texte_melange* w = lancer(ordre({2, 3, 1, 1, 1}) + QList<float>{0.99999994f, 0.5f});
    QVERIFY(w);
    ranger(w);
    QTest::mouseClick(w->Commande2, Qt::LeftButton);
    QVERIFY(rt::visible(w->encore));

    horloge() += 50;
    QTest::mouseClick(w->encore, Qt::LeftButton);
    QCOMPARE(w->debut_groupe, 5);
    QCOMPARE(w->phrases_restantes, 0);
    QCOMPARE(w->etiquette_source, 99);
    QCOMPARE(w->taille_groupe, 5);
    QCOMPARE(legendes(w), (QStringList{kSept[5], kSept[6], "(hidden)", "(hidden)", "(hidden)"}));
    for (int i = 2; i < 5; ++i)
        QVERIFY(w->Etiquette1[i]->text().isEmpty());
    tav::EtiquetteActive* champ = w->Etiquette1[texte_melange::kChampVert];
    QVERIFY(rt::visible(champ));
    QVERIFY(champ->isEnabled());
    QVERIFY(champ->text().isEmpty());
    QCOMPARE(rt::fond(champ), QColor(125, 202, 26));
    QCOMPARE(haut(w, texte_melange::kChampVert), haut(w, 1) + hauteur(w, 1) + 108);
    for (int i = 0; i < 2; ++i)
        QCOMPARE(encre(w->Etiquette1[i]), QColor(0, 0, 0));
    QVERIFY(!rt::visible(w->dessin2));
    QVERIFY(!rt::visible(w->Dessin1));
    QVERIFY(!rt::visible(w->encore));
    QVERIFY(rt::visible(w->Commande2));
    // The clock starts again for this group.
    QVERIFY(w->Minuterie1->enabled());
    QCOMPARE(w->debut_chrono, 1050LL);

    // A drop on the first label stacks down to label 5 through the hidden
    // ones: the green field moves down under three empty lines.
    deposer(w, 0, texte_melange::kChampVert);
    deposer(w, texte_melange::kChampVert, 0);
    QVERIFY(haut(w, texte_melange::kChampVert) > haut(w, 1) + hauteur(w, 1) + 108);

    horloge() += 7;
    w->Minuterie1_Timer();
    QCOMPARE(w->duree->text(), QStringLiteral("7"));
    QTest::mouseClick(w->Commande2, Qt::LeftButton);
    QCOMPARE(g.score_exercice, 10);
    QVERIFY(!rt::visible(w->encore));
}

// ---- The end ------------------------------------------------------------------------------

void TestTexteMelange::fin_data()
{
    QTest::addColumn<int>("echecs");
    QTest::addColumn<bool>("resolu");
    QTest::addColumn<int>("secondes"); // -1: no tick before the end
    QTest::addColumn<Releve>("avant");
    QTest::addColumn<Releve>("apres");

    // 301 tokens: 150.5 words. Readability 71.
    // Two failures, solved in 30 s: mark 8, floor(150.5 / 30) x 1800.
    QTest::newRow("solved, first run") << 2 << true << 30 << Releve{0, 0, 0, 0, 0, 0, 0, 0}
                                       << Releve{8, 1, 71, 1, 9000, 80, 1, 1};
    // Nothing in order after 45 s: mark 0 and a speed all the same; the
    // comprehension mean 52.5 goes to the even 52.
    QTest::newRow("never in order") << 1 << false << 45 << Releve{6, 2, 50, 1, 9000, 70, 3, 0}
                                    << Releve{4, 3, 60, 2, 8100, 52, 4, 1};
    // Solved before the first tick: one second is counted, the speed capped.
    QTest::newRow("solved before any tick") << 0 << true << -1 << Releve{0, 0, 0, 0, 0, 0, 0, 0}
                                            << Releve{10, 1, 71, 1, 30000, 100, 1, 1};
    // Neither a tick nor a correction: still one second.
    QTest::newRow("End at once") << 0 << false << -1 << Releve{0, 0, 0, 0, 0, 0, 0, 0}
                                 << Releve{0, 1, 71, 1, 30000, 0, 1, 1};
}

void TestTexteMelange::fin()
{
    QFETCH(int, echecs);
    QFETCH(bool, resolu);
    QFETCH(int, secondes);
    QFETCH(Releve, avant);
    QFETCH(Releve, apres);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = fenetreAvecTexte(texte301());
    QCOMPARE(g.nb_elements, 301);
    g.lisibilite = 71;
    f->action(QStringLiteral("tuteur"))->setChecked(false);
    fixture::poser(kSlot, avant);
    texte_melange* w = lancer(dansLOrdre());
    QVERIFY(w);
    QPointer<texte_melange> garde(w);
    tavtest::masquerTexte(f);

    for (int i = 0; i < echecs; ++i)
        echouer(w);
    if (secondes >= 0) {
        horloge() += secondes;
        w->Minuterie1_Timer();
    }
    if (resolu) {
        QTest::mouseClick(w->Commande2, Qt::LeftButton);
        // Time spent after the group was solved does not count.
        horloge() += 200;
        w->Minuterie1_Timer();
    }

    tavtest::Repondeur rep;
    QTest::mouseClick(w->Commande1, Qt::LeftButton);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QVERIFY(releve() == apres);
    QVERIFY(!f->Minuterie1->enabled());
    QVERIFY(tavtest::texteMontre(f));
    QVERIFY(disparue(garde));
}

void TestTexteMelange::tuteur_data()
{
    QTest::addColumn<bool>("resolu");
    QTest::addColumn<bool>("boite");
    QTest::newRow("mark 10: the feedback box") << true << true;
    QTest::newRow("mark 0: no box") << false << false;
}

void TestTexteMelange::tuteur()
{
    QFETCH(bool, resolu);
    QFETCH(bool, boite);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = fenetreAvecTexte(texte301());
    f->action(QStringLiteral("tuteur"))->setChecked(true);
    texte_melange* w = lancer(dansLOrdre());
    QVERIFY(w);
    QPointer<texte_melange> garde(w);
    horloge() += 30;
    w->Minuterie1_Timer();
    if (resolu)
        QTest::mouseClick(w->Commande2, Qt::LeftButton);

    tavtest::Repondeur rep;
    // Shown before anything is folded, with the tutor timer still off.
    bool rienPlie = false;
    bool timerAvant = true;
    if (boite)
        attendreBoite(rep, QStringLiteral("tuteur"), [&](QWidget*) {
            rienPlie = g.fiche_eleve.nb_faits[13] == 0 && g.nb_exercices == 0 && g.resultats_a_sauver == 0;
            timerAvant = f->Minuterie1->enabled();
        });
    QTest::mouseClick(w->Commande1, Qt::LeftButton);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    if (boite) {
        QVERIFY(rienPlie);
        QVERIFY(!timerAvant);
        QCOMPARE(g.vitesse_exercice, 27000);
        QCOMPARE(g.comprehension_exercice, 100);
    } else {
        QCOMPARE(g.vitesse_exercice, 0);
        QCOMPARE(g.comprehension_exercice, 0);
    }
    QCOMPARE(f->Minuterie1->enabled(), boite);
    QCOMPARE(g.fiche_eleve.vitesse, 9000);
    QCOMPARE(g.fiche_eleve.nb_faits[13], qint16(1));
    QCOMPARE(g.nb_exercices, 1);
    QVERIFY(disparue(garde));
}

void TestTexteMelange::finEnDouble()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = fenetreAvecTexte(texte301());
    f->action(QStringLiteral("tuteur"))->setChecked(true);
    texte_melange* w = lancer(dansLOrdre());
    QVERIFY(w);
    QPointer<texte_melange> garde(w);
    horloge() += 30;
    w->Minuterie1_Timer();
    QTest::mouseClick(w->Commande2, Qt::LeftButton);

    // Under the feedback box: a queued End and a tick 700 seconds on.
    tavtest::Repondeur rep;
    bool ouverteSousLaBoite = false;
    attendreBoite(rep, QStringLiteral("tuteur"), [&](QWidget*) {
        w->Commande1_Click();
        horloge() += 700;
        w->Minuterie1_Timer();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ouverteSousLaBoite = ouverte() == w;
    });
    w->Commande1_Click();
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QVERIFY(ouverteSousLaBoite);
    QVERIFY(disparue(garde));
    QCOMPARE(g.fiche_eleve.nb_faits[13], qint16(1));
    QCOMPARE(g.fiche_eleve.nb_faits[15], qint16(1));
    QCOMPARE(g.nb_exercices, 1);
}

// ---- The time limit --------------------------------------------------------------------------

void TestTexteMelange::limiteDeTemps_data()
{
    QTest::addColumn<int>("secondes");
    QTest::addColumn<bool>("fermee");
    QTest::newRow("600 seconds") << 600 << false;
    QTest::newRow("601 seconds") << 601 << true;
}

void TestTexteMelange::limiteDeTemps()
{
    QFETCH(int, secondes);
    QFETCH(bool, fermee);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = fenetreAvecTexte(texteDe(kSept, 7));
    texte_melange* w = lancer(dansLOrdre());
    QVERIFY(w);
    QPointer<texte_melange> garde(w);
    tavtest::masquerTexte(f);
    // The limit is per group: the second group's clock starts at Next.
    QTest::mouseClick(w->Commande2, Qt::LeftButton);
    horloge() += 500;
    QTest::mouseClick(w->encore, Qt::LeftButton);
    const Releve avant = releve();

    horloge() += secondes;
    w->Minuterie1_Timer();
    QCOMPARE(disparue(garde), fermee);
    QVERIFY(releve() == avant);
    QVERIFY(!f->Minuterie1->enabled());
    if (fermee) {
        QVERIFY(tavtest::texteMontre(f));
    } else {
        QCOMPARE(w->duree->text(), QString::number(secondes));
    }
}

void TestTexteMelange::limiteSousUneBoite()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    fenetreAvecTexte(texteDe(kSept, 7));
    texte_melange* w = lancer(dansLOrdre());
    QVERIFY(w);
    QPointer<texte_melange> garde(w);

    tavtest::Repondeur rep;
    bool ouverteSousLaBoite = false;
    attendreBoite(rep, QStringLiteral("texte_mel_aide"), [&](QWidget*) {
        horloge() += 601;
        w->Minuterie1_Timer();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ouverteSousLaBoite = ouverte() == w && !w->finEnCours();
    });
    w->aide->trigger();
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QVERIFY(ouverteSousLaBoite);
    QCOMPARE(ouverte(), w);

    w->Minuterie1_Timer();
    QVERIFY(disparue(garde));
    QCOMPARE(g.fiche_eleve.nb_faits[13], qint16(0));
    QCOMPARE(g.resultats_a_sauver, 0);
}

// ---- Printing and keys ---------------------------------------------------------------------------

void TestTexteMelange::impression_data()
{
    QTest::addColumn<bool>("coche");
    QTest::newRow("printing of exercises on") << true;
    QTest::newRow("printing of exercises off") << false;
}

void TestTexteMelange::impression()
{
    QFETCH(bool, coche);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = fenetreAvecTexte(texteDe(kSept, 7));
    f->action(QStringLiteral("imp_exo"))->setChecked(coche);
    texte_melange* w = lancer(dansLOrdre());
    QVERIFY(w);
    QCOMPARE(rt::visible(w->imp), coche);
    if (!coche)
        return;
    // A click prints the sheet (here into a file) and leaves the exercise
    // as it was, without its picture.
    const QString pdf = QDir::tempPath()
                        + QStringLiteral("/tavoro_texte_melange_%1.pdf").arg(QCoreApplication::applicationPid());
    rt::Imprimante::setSortiePdf(pdf);
    tavtest::Repondeur rep;
    QTest::mouseClick(w->imp, Qt::LeftButton);
    QTest::qWait(100);
    rt::Imprimante::setSortiePdf(QString());
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QVERIFY(QFile::remove(pdf));
    QCOMPARE(ouverte(), w);
    QVERIFY(!rt::visible(w->imp));
    QCOMPARE(legendes(w), kSept.mid(0, 5));
}

void TestTexteMelange::touches_data()
{
    QTest::addColumn<int>("touche");
    QTest::addColumn<int>("modificateurs");
    QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier);
    QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
}

void TestTexteMelange::touches()
{
    QFETCH(int, touche);
    QFETCH(int, modificateurs);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    fenetreAvecTexte(texteDe(kSept, 7));
    texte_melange* w = lancer(ordre({2, 3, 1, 1, 1}));
    QVERIFY(w);
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));

    // Letters do nothing; Space and Enter press the focused button.
    w->Commande2->setFocus();
    QTest::keyClick(w->Commande2, Qt::Key_A);
    QCOMPARE(w->nb_echecs, 0);
    QTest::keyClick(w->Commande2, Qt::Key(touche), Qt::KeyboardModifiers(modificateurs));
    QCOMPARE(w->nb_echecs, 1);
    QCOMPARE(ouverte(), w);
}

QTEST_MAIN(TestTexteMelange)
#include "test_texte_melange.moc"
