// Similar words on a real main window: the window opened by the launcher,
// its menu and its Help, screens laid out from scripted draws, real clicks
// on the word labels, the clock moved by hand, the tutor moving the levels,
// the teacher's series file, and the end folding into slot 9.
#include "app/etat.h"
#include "app/feuille1.h"
#include "app/lanceur.h"
#include "exercises_text/outils_phrases.h"
#include "games/series.h"
#include "games/wdiscriminer.h"
#include "runtime/couleurs.h"
#include "runtime/echelle.h"
#include "runtime/formes.h"
#include "runtime/hasard.h"
#include "runtime/nombres.h"
#include "tests/support/boites.h"
#include "tests/support/environnement.h"
#include "tests/support/exercices.h"
#include "tests/support/texte.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QRadioButton>
#include <QStyleOptionGroupBox>
#include <QMessageBox>
#include <QPointer>
#include <QTest>

using tav::g;
using tav::Wdiscriminer;

namespace {

// The test's own clock (tavtest::horloge), moved by hand.
double& g_horloge = tavtest::horloge();

const QColor kFond(254, 210, 50);
const QColor kBouton(168, 224, 27);

const tavtest::Exercice kExercice{"Wdiscriminer", 9, "mots_identiques", "motid_aide"};

Wdiscriminer* ouverte() { return tavtest::ouverte<Wdiscriminer>(); }

// The main window with a current text, on a clock of the test's own.
tav::Feuille1* preparer(bool tuteur = false)
{
    tav::Feuille1* f = tavtest::fenetreAvecTexte(QStringLiteral("The cat sat on the mat. The dog ran."));
    f->action(QStringLiteral("tuteur"))->setChecked(tuteur);
    tavtest::demarrerHorloge();
    return f;
}

// Opens the window by the launcher, the way the toolbar does.
Wdiscriminer* lancer() { return tavtest::lancer<Wdiscriminer>(kExercice); }

// The draw that gives series `indice` in the range min..max (max + 1 is
// reached by the draws closest to 1).
float tirageSerie(int indice, int min, int max)
{
    if (indice == max + 1)
        return 0.99999994f;
    return static_cast<float>((indice - min) / double(max - min + 1));
}
// The draw that makes word m (1 to 5) of the row the model.
float tirageModele(int m) { return static_cast<float>((m - 0.5) / 5.0); }

// The draws of a level-1 screen of the built-in series: (series, model).
QList<float> tiragesEcran(const QList<QPair<int, int>>& lignes, int min = 1, int max = 134)
{
    QList<float> t;
    for (const auto& [serie, modele] : lignes)
        t << tirageSerie(serie, min, max) << tirageModele(modele);
    return t;
}

QString cr(const QString& blancs, const QString& mot)
{
    return QLatin1Char('\r') + blancs + mot + QLatin1Char(' ') + QLatin1Char('\r');
}

// The label of row k (0 to 5) holding the model's caption, or the first
// word, which never holds it.
tav::EtiquetteActive* juste(Wdiscriminer* w, int k)
{
    for (int j = 1; j < Wdiscriminer::kMots; ++j)
        if (Wdiscriminer::legende(w->mots[k][j]) == Wdiscriminer::legende(w->ql[k]))
            return w->mots[k][j];
    qWarning("no word like the model");
    return nullptr;
}

void cliquer(QWidget* e) { QTest::mouseClick(e, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2)); }

// Answers rows `depuis`.. of the screen: true on the model's word, false on
// the first word.
void repondre(Wdiscriminer* w, const QList<bool>& reponses, int depuis = 0)
{
    for (int i = 0; i < reponses.size(); ++i) {
        const int k = depuis + i;
        cliquer(reponses[i] ? static_cast<QWidget*>(juste(w, k)) : w->mots[k][0]);
    }
}

// A screen of six rows, `bonnes` right then the others wrong, finished by a
// tick `secondes` later; Next is clicked when the screen waits for it.
void finirEcran(Wdiscriminer* w, int bonnes, int secondes)
{
    QList<bool> r;
    for (int i = 0; i < Wdiscriminer::kLignes; ++i)
        r << (i < bonnes);
    repondre(w, r);
    g_horloge += secondes;
    w->Minuterie1_Timer();
}

void suivantSiAttendu(Wdiscriminer* w)
{
    if (rt::visible(w->suivant))
        QTest::mouseClick(w->suivant, Qt::LeftButton);
}

QStringList motsDeLaLigne(Wdiscriminer* w, int k)
{
    QStringList m;
    for (auto* e : w->mots[k])
        m << Wdiscriminer::legende(e).trimmed();
    return m;
}

// The record as the end may change it (slot 9).
using tavtest::Releve;
Releve releve() { return tavtest::releve(9); }
void poser(const Releve& r) { tavtest::poser(9, r); }

using tavtest::attendreBoite;
using tavtest::attendreMessage;
using tavtest::disparue;

// A series file of n lines "/aNNN/bNNN/.../fNNN/".
QByteArray fichierSeries(int n)
{
    QByteArray o;
    for (int i = 1; i <= n; ++i) {
        const QByteArray s = QByteArray::number(i);
        o += "/a" + s + "/b" + s + "/c" + s + "/d" + s + "/e" + s + "/f" + s + "/\r\n";
    }
    return o;
}

} // namespace


class TestWdiscriminer : public QObject {
    Q_OBJECT
private slots:
    void ouverture_data();
    void ouverture();
    void ecran_data();
    void ecran();
    void niveauDansSonCadre_data();
    void niveauDansSonCadre();
    void plages_data();
    void plages();
    void serieRetiree();
    void remplieAChaqueOuverture();
    void clics_data();
    void clics();
    void finDEcran_data();
    void finDEcran();
    void erreursReportees_data();
    void erreursReportees();
    void niveauEnCoursDEcran();
    void fin_data();
    void fin();
    void noteJamaisAuDessusDeDix();
    void finSansResultat_data();
    void finSansResultat();
    void tuteur();
    void finEnDouble_data();
    void finEnDouble();
    void limiteDeTemps_data();
    void limiteDeTemps();
    void limiteSousLAide();
    void fichier_data();
    void fichier();
};

// ---- Opening ---------------------------------------------------------------------

void TestWdiscriminer::ouverture_data()
{
    tavtest::lignesOuverture(kExercice);
}

void TestWdiscriminer::ouverture()
{
    QFETCH(bool, parLeMenu);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    preparer();
    g.score_exercice = 7;

    const QString ecarts = tavtest::ouvrirPar(kExercice, parLeMenu);
    QVERIFY2(ecarts.isEmpty(), qPrintable(ecarts));

    Wdiscriminer* w = ouverte();
    QVERIFY(w);
    QVERIFY(w->isVisible());
    QVERIFY(!w->isModal());
    QVERIFY(w->windowState() & Qt::WindowMaximized);
    QCOMPARE(w->aide->text(), QStringLiteral("Help"));
    QCOMPARE(w->Etiquette2->text(), QStringLiteral("correct answers:"));
    QCOMPARE(w->Etiquette4->text(), QStringLiteral("time"));
    QCOMPARE(w->Etiquette3->text(), QStringLiteral("s"));
    QCOMPARE(w->suivant->text(), QStringLiteral("Next"));
    QCOMPARE(w->Commande1->text(), QStringLiteral("End"));
    QCOMPARE(w->Cadre1->title(), QStringLiteral("Level"));
    for (QWidget* c : {w->zone, w->Picture1, w->Picture2, static_cast<QWidget*>(w->Cadre1),
                       static_cast<QWidget*>(w->Option1), static_cast<QWidget*>(w->Option2),
                       static_cast<QWidget*>(w->Option3)})
        QCOMPARE(rt::fond(c), kFond);
    QCOMPARE(rt::fond(w->Commande1), kBouton);
    QCOMPARE(rt::fond(w->suivant), kBouton);
    QCOMPARE(w->Etiquette2->palette().color(QPalette::WindowText), QColor(192, 64, 0));
    QCOMPARE(w->duree->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    // Bold is off on every control of this window.
    QVERIFY(!w->Discrimscore->font().bold());
    QVERIFY(!w->duree->font().bold());

    // A fresh level-1 screen with the clock running.
    QVERIFY(w->Option1->isChecked());
    QVERIFY(!w->Option2->isChecked() && !w->Option3->isChecked());
    QCOMPARE(w->niveau_courant, 1);
    QVERIFY(!rt::visible(w->suivant));
    QVERIFY(w->Discrimscore->text().isEmpty());
    QCOMPARE(w->duree->text(), QStringLiteral("0"));
    QVERIFY(w->Minuterie1->enabled());
    QCOMPARE(w->Minuterie1->interval(), 1000);
    QCOMPARE(g.score_exercice, 0);
    QCOMPARE(g.nb_listes_discrimination, 404);
    QCOMPARE(w->series_ecran.count(QLatin1Char('/')), 12);
    for (const char* nom : {"ql1", "ql6", "ligne1(0)", "ligne4(5)", "Ligne5(0)", "Ligne6(5)", "supl1", "supl6",
                            "Cadre1", "Picture2", "Option1", "Option2", "Option3", "Commande1", "suivant",
                            "Etiquette2", "Discrimscore", "Etiquette4", "duree", "Etiquette3", "Minuterie1", "aide"})
        QVERIFY2(w->findChild<QObject*>(QString::fromUtf8(nom)), nom);
}

// ---- Screens ---------------------------------------------------------------------

void TestWdiscriminer::ecran_data()
{
    QTest::addColumn<double>("facteur");
    QTest::newRow("factor 1") << 1.0;
    QTest::newRow("factor 1.5") << 1.5;
}

void TestWdiscriminer::ecran()
{
    QFETCH(double, facteur);
    tavtest::Environnement env;
    tavtest::preparerEtat(env, facteur);
    preparer();
    // Series 46 holds a seventh word, 109 an empty slot.
    rt::scripterTirages(tiragesEcran({{1, 1}, {46, 5}, {109, 3}, {2, 1}, {134, 4}, {7, 5}}));
    Wdiscriminer* w = lancer();
    QVERIFY(w);
    QCOMPARE(w->series_ecran, QStringLiteral(" / 1// 46// 109// 2// 134// 7/"));

    const QList<QStringList> attendus = {
        {"am", "an", "as", "at", "be", "by"},
        {"menu", "mess", "mill", "mine", "mink", "mint"},
        {"healer", "heart", "heaven", "heavy", "hermit", "hernia"},
        {"do", "go", "he", "if", "in", "is"},
        {"opera", "orange", "order", "organ", "origin", "owner"},
        {"box", "boy", "bug", "but", "can", "cat"}};
    const QStringList modeles = {"an", "mint", "heavy", "go", "origin", "cat"};
    const int pixelsFin = w->Commande1->x() + rt::enPixels(1000 * facteur);
    for (int k = 0; k < 6; ++k) {
        QCOMPARE(motsDeLaLigne(w, k), attendus[k]);
        QCOMPARE(Wdiscriminer::legende(w->ql[k]), cr(QStringLiteral("  "), modeles[k]));
        QCOMPARE(Wdiscriminer::legende(w->mots[k][0]), cr(QStringLiteral("    "), attendus[k][0]));
        for (int j = 1; j < 6; ++j)
            QCOMPARE(Wdiscriminer::legende(w->mots[k][j]), cr(QStringLiteral("  "), attendus[k][j]));
        // Shown on three lines.
        QCOMPARE(w->mots[k][1]->text(), QStringLiteral("\n  ") + attendus[k][1] + QStringLiteral(" \n"));

        // The words side by side from the first one's place, on the row's
        // top; the model as high as the first word; the closing label from
        // the last word to a little past the left of End.
        QCOMPARE(w->mots[k][0]->x(), rt::enPixels(1680 * facteur));
        QCOMPARE(w->ql[k]->x(), rt::enPixels(300 * facteur));
        QCOMPARE(w->ql[k]->height(), w->mots[k][0]->height());
        QVERIFY(w->mots[k][0]->height() >= QFontMetrics(w->mots[k][0]->font()).height() * 2);
        for (int j = 0; j < 6; ++j) {
            QLabel* e = w->mots[k][j];
            QVERIFY(e->isVisible());
            QVERIFY(e->isEnabled());
            QCOMPARE(e->y(), w->ql[k]->y());
            QCOMPARE(e->font().pointSizeF(), 12 * facteur);
            QVERIFY(!e->font().bold());
            if (j > 0)
                QVERIFY(qAbs(e->x() - (w->mots[k][j - 1]->x() + w->mots[k][j - 1]->width())) <= 1);
        }
        QCOMPARE(w->ql[k]->font().pointSizeF(), 12 * facteur);
        QLabel* fin = w->supl[k];
        QCOMPARE(Wdiscriminer::legende(fin), QStringLiteral(" "));
        QVERIFY(qAbs(fin->x() - (w->mots[k][5]->x() + w->mots[k][5]->width())) <= 1);
        QVERIFY(qAbs(fin->x() + fin->width() - pixelsFin) <= 2);
        QCOMPARE(fin->height(), w->mots[k][5]->height());
    }
}

void TestWdiscriminer::niveauDansSonCadre_data()
{
    QTest::addColumn<double>("facteur");
    QTest::newRow("factor 1") << 1.0;
    QTest::newRow("factor 2") << 2.0;
}

void TestWdiscriminer::niveauDansSonCadre()
{
    // The three level buttons, their circle and their number, stand inside
    // the frame drawn round them, under its title, on any screen.
    QFETCH(double, facteur);
    tavtest::Environnement env;
    tavtest::preparerEtat(env, facteur);
    preparer();
    Wdiscriminer* w = lancer();
    QVERIFY(w);
    QGroupBox* cadre = w->Cadre1;
    QStyleOptionGroupBox opt;
    opt.initFrom(cadre);
    opt.text = cadre->title();
    opt.textAlignment = cadre->alignment();
    opt.lineWidth = 1;
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    const QRect titre = cadre->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, cadre);
    const QRect dedans = cadre->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxContents, cadre);
    for (QRadioButton* o : {w->Option1, w->Option2, w->Option3}) {
        // The button draws its circle and its caption within itself: it
        // must be as large as it asks to be, and stand inside the frame.
        const QRect dessin(o->mapTo(cadre, QPoint(0, 0)), o->size());
        QVERIFY2(o->rect().contains(QRect(QPoint(0, 0), o->sizeHint())),
                 qPrintable(QStringLiteral("%1 needs %2x%3, has %4x%5").arg(o->objectName()).arg(o->sizeHint().width())
                                .arg(o->sizeHint().height()).arg(o->width()).arg(o->height())));
        QVERIFY2(dedans.contains(dessin),
                 qPrintable(QStringLiteral("%1 at %2,%3 %4x%5, inside the frame %6,%7 %8x%9").arg(o->objectName())
                                .arg(dessin.x()).arg(dessin.y()).arg(dessin.width()).arg(dessin.height())
                                .arg(dedans.x()).arg(dedans.y()).arg(dedans.width()).arg(dedans.height())));
        QVERIFY(!dessin.intersects(titre));
    }
}

void TestWdiscriminer::plages_data()
{
    QTest::addColumn<int>("niveau");
    QTest::addColumn<float>("tirage");
    QTest::addColumn<int>("serie");
    QTest::addColumn<double>("points");
    // Both ends of each level's draw, the outer ones half as often.
    QTest::newRow("level 1, lowest") << 1 << 0.0f << 1 << 12.0;
    QTest::newRow("level 1, highest") << 1 << 0.99999994f << 135 << 12.0;
    QTest::newRow("level 2, lowest") << 2 << 0.0f << 134 << 12.0;
    QTest::newRow("level 2, highest") << 2 << 0.99999994f << 269 << 12.0;
    QTest::newRow("level 3, lowest") << 3 << 0.0f << 268 << 9.0;
    QTest::newRow("level 3, highest") << 3 << 0.99999994f << 404 << 9.0;
}

void TestWdiscriminer::plages()
{
    QFETCH(int, niveau);
    QFETCH(float, tirage);
    QFETCH(int, serie);
    QFETCH(double, points);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    preparer();
    Wdiscriminer* w = lancer();
    QVERIFY(w);
    // The next screen's first row; the others come from the generator.
    rt::scripterTirages({tirage, tirageModele(1)});
    QRadioButton* options[] = {w->Option1, w->Option2, w->Option3};
    QTest::mouseClick(options[niveau - 1], Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
    QCOMPARE(w->niveau_courant, niveau);
    QVERIFY(options[niveau - 1]->isChecked());
    QVERIFY(w->series_ecran.startsWith(QStringLiteral(" /") + rt::signe_nombre(serie) + QStringLiteral("/")));
    QCOMPARE(motsDeLaLigne(w, 0), tav::mots_de_serie(g.listes_discrimination[serie]));
    for (int k = 0; k < 6; ++k) {
        QCOMPARE(w->ql[k]->font().pointSizeF(), points);
        QCOMPARE(w->mots[k][3]->font().pointSizeF(), points);
    }
}

void TestWdiscriminer::serieRetiree()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    preparer();
    // Series 5 comes twice: drawn again, on this screen only.
    QList<float> t = {tirageSerie(5, 1, 134), tirageModele(1), tirageSerie(5, 1, 134), tirageSerie(9, 1, 134)};
    t << tirageModele(1) << tiragesEcran({{10, 1}, {11, 1}, {12, 1}, {13, 1}}) << tiragesEcran({{5, 2}});
    rt::scripterTirages(t);
    Wdiscriminer* w = lancer();
    QVERIFY(w);
    QCOMPARE(w->series_ecran, QStringLiteral(" / 5// 9// 10// 11// 12// 13/"));
    QTest::mouseClick(w->Option1, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
    QVERIFY(w->series_ecran.startsWith(QStringLiteral(" / 5/")));
}

void TestWdiscriminer::remplieAChaqueOuverture()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    preparer();
    // A text's own words left in entries 1 to 10 by another exercise.
    for (int i = 1; i <= 10; ++i)
        g.listes_discrimination[i] = QStringLiteral("/own/own/own/own/own/own/");
    rt::scripterTirages(tiragesEcran({{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {10, 1}}));
    Wdiscriminer* w = lancer();
    QVERIFY(w);
    QCOMPARE(g.listes_discrimination[1], QStringLiteral("/am/an/as/at/be/by/"));
    QCOMPARE(g.listes_discrimination[10], QStringLiteral("/few/fix/fly/for/get/God/"));
    QCOMPARE(motsDeLaLigne(w, 5), QStringList({"few", "fix", "fly", "for", "get", "God"}));
}

// ---- Clicks ----------------------------------------------------------------------

void TestWdiscriminer::clics_data()
{
    QTest::addColumn<int>("serie");
    QTest::addColumn<int>("modele");
    QTest::addColumn<int>("clic");
    QTest::addColumn<bool>("bon");
    QTest::newRow("the model's word") << 7 << 3 << 3 << true;
    QTest::newRow("another word") << 7 << 3 << 4 << false;
    QTest::newRow("the first word") << 7 << 3 << 0 << false;
    // "/multiply//negation/negation/...": either copy of the model counts.
    QTest::newRow("a word twice, first copy") << 342 << 2 << 1 << true;
    QTest::newRow("a word twice, second copy") << 342 << 1 << 2 << true;
}

void TestWdiscriminer::clics()
{
    QFETCH(int, serie);
    QFETCH(int, modele);
    QFETCH(int, clic);
    QFETCH(bool, bon);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    preparer();
    // Series 342 belongs to level 3: that screen comes from its button.
    const bool niveau3 = serie > 135;
    if (!niveau3)
        rt::scripterTirages(tiragesEcran({{serie == 7 ? 8 : 7, 1}, {serie, modele}, {20, 1}, {21, 1}, {22, 1}, {23, 1}}));
    Wdiscriminer* w = lancer();
    QVERIFY(w);
    if (niveau3) {
        rt::scripterTirages(tiragesEcran({{300, 1}, {serie, modele}, {301, 1}, {302, 1}, {303, 1}, {304, 1}}, 268, 403));
        QTest::mouseClick(w->Option3, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
    }
    QCOMPARE(motsDeLaLigne(w, 1), tav::mots_de_serie(g.listes_discrimination[serie]).mid(0, 6));

    cliquer(w->mots[1][clic]);
    QCOMPARE(rt::fond(w->mots[1][clic]), rt::QBColor(bon ? 10 : 12));
    QCOMPARE(g.score_exercice, bon ? 1 : 0);
    QCOMPARE(w->Discrimscore->text(), bon ? QStringLiteral(" 1") : QString());
    QCOMPARE(w->nb_erreurs, bon ? 0 : 1);
    QCOMPARE(w->lignes_faites, 1);
    // One click a row: the row is closed, the others stay open.
    for (int j = 0; j < 6; ++j) {
        QVERIFY(!w->mots[1][j]->isEnabled());
        QVERIFY(w->mots[0][j]->isEnabled());
    }
    cliquer(w->mots[1][(clic + 1) % 6]);
    QCOMPARE(w->lignes_faites, 1);
    QCOMPARE(rt::fond(w->mots[1][(clic + 1) % 6]), rt::QBColor(15));

    // A second right answer elsewhere counts on.
    cliquer(juste(w, 0));
    QCOMPARE(g.score_exercice, bon ? 2 : 1);
    QCOMPARE(w->Discrimscore->text(), rt::signe_nombre(g.score_exercice));
}

// ---- The clock and what follows a finished screen ----------------------------------

void TestWdiscriminer::finDEcran_data()
{
    QTest::addColumn<bool>("enTutorat");
    QTest::addColumn<int>("niveau");
    QTest::addColumn<int>("erreurs");
    QTest::addColumn<int>("secondes");
    QTest::addColumn<int>("niveauApres");
    QTest::addColumn<bool>("attend"); // the finished screen waits for Next
    QTest::addColumn<int>("erreursApres");

    QTest::newRow("faultless: waits") << false << 1 << 0 << 5 << 1 << true << 0;
    QTest::newRow("faultless in 14 s without the tutor: waits") << false << 1 << 0 << 14 << 1 << true << 0;
    QTest::newRow("one error: next screen at once") << false << 1 << 1 << 30 << 1 << false << 1;
    QTest::newRow("tutor, two errors: next screen at once") << true << 2 << 2 << 30 << 2 << false << 2;
    QTest::newRow("three errors without the tutor: waits, count cleared") << false << 3 << 3 << 30 << 3 << true
                                                                         << 0;
    QTest::newRow("tutor, three errors at level 3: level 2") << true << 3 << 3 << 30 << 2 << false << 0;
    QTest::newRow("tutor, four errors at level 2: level 1") << true << 2 << 4 << 30 << 1 << false << 0;
    QTest::newRow("tutor, three errors at level 1: waits") << true << 1 << 3 << 30 << 1 << true << 0;
    QTest::newRow("tutor, faultless in 14 s at level 1: level 2") << true << 1 << 0 << 14 << 2 << false << 0;
    QTest::newRow("tutor, faultless in 15 s: waits") << true << 1 << 0 << 15 << 1 << true << 0;
    QTest::newRow("tutor, faultless in 4 s at level 2: level 3") << true << 2 << 0 << 4 << 3 << false << 0;
    QTest::newRow("tutor, faultless at level 3: waits") << true << 3 << 0 << 4 << 3 << true << 0;
}

void TestWdiscriminer::finDEcran()
{
    QFETCH(bool, enTutorat);
    QFETCH(int, niveau);
    QFETCH(int, erreurs);
    QFETCH(int, secondes);
    QFETCH(int, niveauApres);
    QFETCH(bool, attend);
    QFETCH(int, erreursApres);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    preparer(enTutorat);
    Wdiscriminer* w = lancer();
    QVERIFY(w);
    QRadioButton* options[] = {w->Option1, w->Option2, w->Option3};
    if (niveau != 1)
        QTest::mouseClick(options[niveau - 1], Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
    // A tick in the middle of the screen shows the time so far.
    g_horloge += 1;
    w->Minuterie1_Timer();
    QCOMPARE(w->duree->text(), QStringLiteral("1"));

    QList<bool> r;
    for (int i = 0; i < 6; ++i)
        r << (i >= erreurs);
    repondre(w, r);
    QCOMPARE(w->lignes_faites, 6);
    // The clock sees the finished screen at its next tick only.
    QVERIFY(w->Minuterie1->enabled());
    g_horloge += secondes - 1;
    w->Minuterie1_Timer();
    QCOMPARE(w->duree->text(), QString::number(secondes));
    QCOMPARE(w->nb_ecrans, 1);
    QCOMPARE(w->temps_cumule, qint64(secondes));
    QCOMPARE(w->niveau_courant, niveauApres);
    QVERIFY(options[niveauApres - 1]->isChecked());
    QCOMPARE(w->nb_erreurs, erreursApres);
    QCOMPARE(rt::visible(w->suivant), attend);
    QCOMPARE(w->Minuterie1->enabled(), !attend);
    QCOMPARE(w->lignes_faites, attend ? 6 : 0);
    QCOMPARE(w->lignes_ecran_precedent, attend ? 0 : 6);
    QCOMPARE(w->mots[0][0]->isEnabled(), !attend);

    if (attend) {
        // The wait is not counted; Next opens a fresh screen.
        g_horloge += 40;
        w->Minuterie1_Timer();
        QCOMPARE(w->temps_total, qint64(secondes));
        QTest::mouseClick(w->suivant, Qt::LeftButton);
        QVERIFY(!rt::visible(w->suivant));
        QVERIFY(w->Minuterie1->enabled());
        QCOMPARE(w->lignes_ecran_precedent, 6);
        QCOMPARE(w->lignes_faites, 0);
    }
    for (const auto& rang : w->mots)
        for (QLabel* e : rang) {
            QVERIFY(e->isEnabled());
            QCOMPARE(rt::fond(e), rt::QBColor(15));
        }
    g_horloge += 2;
    w->Minuterie1_Timer();
    QCOMPARE(w->temps_total, qint64(secondes) + 2);
}

void TestWdiscriminer::erreursReportees_data()
{
    QTest::addColumn<bool>("enTutorat");
    QTest::addColumn<int>("niveauApres");
    QTest::addColumn<bool>("attend");
    QTest::newRow("without the tutor: the third error clears the count") << false << 2 << true;
    QTest::newRow("tutor: the third error lowers the level") << true << 1 << false;
}

void TestWdiscriminer::erreursReportees()
{
    QFETCH(bool, enTutorat);
    QFETCH(int, niveauApres);
    QFETCH(bool, attend);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    preparer(enTutorat);
    Wdiscriminer* w = lancer();
    QVERIFY(w);
    QTest::mouseClick(w->Option2, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));

    // One error: the next screen comes at once, the error with it; a
    // faultless screen is followed at once all the same.
    finirEcran(w, 5, 20);
    QCOMPARE(w->nb_erreurs, 1);
    QVERIFY(!rt::visible(w->suivant));
    finirEcran(w, 6, 20);
    QCOMPARE(w->nb_erreurs, 1);
    QVERIFY(!rt::visible(w->suivant));
    QCOMPARE(w->niveau_courant, 2);
    // Two more make three.
    finirEcran(w, 4, 20);
    QCOMPARE(w->nb_erreurs, 0);
    QCOMPARE(w->niveau_courant, niveauApres);
    QCOMPARE(rt::visible(w->suivant), attend);
    QCOMPARE(w->nb_ecrans, 3);
    QCOMPARE(g.score_exercice, 15);
}

void TestWdiscriminer::niveauEnCoursDEcran()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    preparer();
    Wdiscriminer* w = lancer();
    QVERIFY(w);
    QPointer<Wdiscriminer> garde(w);
    finirEcran(w, 6, 20);
    QTest::mouseClick(w->suivant, Qt::LeftButton);
    repondre(w, {true, true});
    g_horloge += 30;

    // A level chosen in the middle of a screen: a new screen at once; the
    // abandoned screen's time is dropped, its right answers stay.
    QTest::mouseClick(w->Option3, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
    QCOMPARE(w->niveau_courant, 3);
    QCOMPARE(w->lignes_ecran_precedent, 2);
    QCOMPARE(w->lignes_faites, 0);
    QCOMPARE(w->ql[0]->font().pointSizeF(), 9.0);
    QCOMPARE(g.score_exercice, 8);
    g_horloge += 5;
    w->Minuterie1_Timer();
    QCOMPARE(w->temps_total, 25LL);

    // So End records nothing, but the results are to be saved.
    const Releve avant = releve();
    QTest::mouseClick(w->Commande1, Qt::LeftButton);
    QVERIFY(disparue(garde));
    Releve attendu = avant;
    attendu.a_sauver = 1;
    QCOMPARE(releve(), attendu);
}

// ---- End -------------------------------------------------------------------------

void TestWdiscriminer::fin_data()
{
    QTest::addColumn<QList<int>>("bonnes");   // right answers of each finished screen
    QTest::addColumn<QList<int>>("secondes"); // time of each finished screen
    QTest::addColumn<int>("enCours");         // right rows of the unfinished last screen
    QTest::addColumn<Releve>("avant");
    QTest::addColumn<Releve>("apres");
    QTest::addColumn<int>("note");

    const Releve vierge{0, 0, 0, 0, 0, 0, 0, 0};
    // Speed Int(42 x screens / s) x 7200, comprehension 10 x mark.
    QTest::newRow("two screens in 50 s") << QList<int>{6, 6} << QList<int>{25, 25} << 0 << vierge
                                         << Releve{10, 1, 0, 0, 7200, 100, 1, 1} << 10;
    QTest::newRow("two screens in 90 s") << QList<int>{6, 6} << QList<int>{45, 45} << 0 << vierge
                                         << Releve{10, 1, 0, 0, 0, 100, 1, 1} << 10;
    // 9 right after one finished screen: counted as two screens, 7.5 -> 8.
    QTest::newRow("one screen and three rows") << QList<int>{6} << QList<int>{20} << 3 << vierge
                                               << Releve{8, 1, 0, 0, 28800, 80, 1, 1} << 8;
    // 2.5 goes to the even neighbour.
    QTest::newRow("3 right over two screens") << QList<int>{3, 0} << QList<int>{30, 30} << 0 << vierge
                                              << Releve{2, 1, 0, 0, 7200, 20, 1, 1} << 2;
    // Mark truncated into the slot, speed and comprehension rounded means.
    QTest::newRow("after earlier results") << QList<int>{6, 6} << QList<int>{25, 25} << 0
                                           << Releve{7, 1, 0, 0, 9000, 80, 3, 0} << Releve{8, 2, 0, 0, 8550, 85, 4, 1} << 10;
    QTest::newRow("speed capped in the record") << QList<int>{6} << QList<int>{1} << 0 << vierge
                                                << Releve{10, 1, 0, 0, 30000, 100, 1, 1} << 10;
}

void TestWdiscriminer::fin()
{
    QFETCH(QList<int>, bonnes);
    QFETCH(QList<int>, secondes);
    QFETCH(int, enCours);
    QFETCH(Releve, avant);
    QFETCH(Releve, apres);
    QFETCH(int, note);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = preparer();
    poser(avant);
    Wdiscriminer* w = lancer();
    QVERIFY(w);
    QPointer<Wdiscriminer> garde(w);
    tavtest::masquerTexte(f);
    for (int i = 0; i < bonnes.size(); ++i) {
        finirEcran(w, bonnes[i], secondes[i]);
        suivantSiAttendu(w);
    }
    QList<bool> r;
    for (int i = 0; i < enCours; ++i)
        r << true;
    repondre(w, r);

    tavtest::Repondeur rep;
    QTest::mouseClick(w->Commande1, Qt::LeftButton);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(releve(), apres);
    QCOMPARE(g.score_exercice, note);
    // Without the tutor its timer is left alone.
    QVERIFY(!f->Minuterie1->enabled());
    QVERIFY(tavtest::texteMontre(f));
    QVERIFY(disparue(garde));
}

void TestWdiscriminer::noteJamaisAuDessusDeDix()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    preparer();
    Wdiscriminer* w = lancer();
    QVERIFY(w);
    finirEcran(w, 6, 20);
    QTest::mouseClick(w->suivant, Qt::LeftButton);
    // A second screen answered and left for another level before the clock
    // saw it finished, then five rows of a third: 17 right, one screen
    // counted.
    repondre(w, {true, true, true, true, true, true});
    QTest::mouseClick(w->Option2, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
    repondre(w, {true, true, true, true, true});
    QCOMPARE(g.score_exercice, 17);
    QCOMPARE(w->nb_ecrans, 1);
    QCOMPARE(w->lignes_ecran_precedent, 6);

    QTest::mouseClick(w->Commande1, Qt::LeftButton);
    // 17 right answers make three screens: 9.4, 9.
    QCOMPARE(g.fiche_eleve.notes[9], qint16(9));
    QCOMPARE(g.fiche_eleve.comprehension, 90);
}

void TestWdiscriminer::finSansResultat_data()
{
    QTest::addColumn<int>("ecrans"); // finished screens
    QTest::addColumn<bool>("tic");
    QTest::newRow("End at once") << 0 << false;
    QTest::newRow("rows answered, no screen finished") << 0 << true;
    QTest::newRow("a screen finished, End before Next") << 1 << true;
}

void TestWdiscriminer::finSansResultat()
{
    QFETCH(int, ecrans);
    QFETCH(bool, tic);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = preparer(true);
    poser({7, 1, 0, 0, 9000, 80, 3, 0});
    Wdiscriminer* w = lancer();
    QVERIFY(w);
    QPointer<Wdiscriminer> garde(w);
    tavtest::masquerTexte(f);
    for (int i = 0; i < ecrans; ++i)
        finirEcran(w, 6, 20);
    if (ecrans == 0 && tic) {
        repondre(w, {true, true, true});
        g_horloge += 20;
        w->Minuterie1_Timer();
    }

    // No feedback box, no record, the tutor timer untouched.
    tavtest::Repondeur rep;
    QTest::mouseClick(w->Commande1, Qt::LeftButton);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(releve(), (Releve{7, 1, 0, 0, 9000, 80, 3, 1}));
    QVERIFY(!f->Minuterie1->enabled());
    QVERIFY(tavtest::texteMontre(f));
    QVERIFY(disparue(garde));
}

void TestWdiscriminer::tuteur()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    QVERIFY(rt::Registre::disponible(QStringLiteral("tuteur")));
    tav::Feuille1* f = preparer(true);
    Wdiscriminer* w = lancer();
    QVERIFY(w);
    QPointer<Wdiscriminer> garde(w);
    // Slow enough for the level to stay.
    finirEcran(w, 6, 25);
    QTest::mouseClick(w->suivant, Qt::LeftButton);
    finirEcran(w, 5, 25);
    suivantSiAttendu(w);
    QCOMPARE(g.score_exercice, 11);

    tavtest::Repondeur rep;
    bool rienPlie = false;
    bool minuterieAvant = true;
    attendreBoite(rep, QStringLiteral("tuteur"), [&](QWidget*) {
        rienPlie = g.fiche_eleve.nb_faits[9] == 0 && g.nb_exercices == 0;
        minuterieAvant = f->Minuterie1->enabled();
    });
    QTest::mouseClick(w->Commande1, Qt::LeftButton);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QVERIFY(rienPlie);
    QVERIFY(!minuterieAvant);
    // 11 of 12: 9.17, 9; Int(84 / 50) x 7200.
    QCOMPARE(g.vitesse_exercice, 7200);
    QCOMPARE(g.comprehension_exercice, 90);
    QVERIFY(f->Minuterie1->enabled());
    QCOMPARE(releve(), (Releve{9, 1, 0, 0, 7200, 90, 1, 1}));
    QVERIFY(disparue(garde));
}

void TestWdiscriminer::finEnDouble_data()
{
    QTest::addColumn<bool>("enTutorat");
    QTest::newRow("End again after the end") << false;
    QTest::newRow("End and the clock again under the feedback box") << true;
}

void TestWdiscriminer::finEnDouble()
{
    QFETCH(bool, enTutorat);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = preparer(enTutorat);
    Wdiscriminer* w = lancer();
    QVERIFY(w);
    QPointer<Wdiscriminer> garde(w);
    finirEcran(w, 6, 20);
    suivantSiAttendu(w);

    tavtest::Repondeur rep;
    if (enTutorat)
        attendreBoite(rep, QStringLiteral("tuteur"), [w](QWidget*) {
            // A queued click and a late tick, 700 seconds on.
            w->Commande1_Click();
            g_horloge += 700;
            w->Minuterie1_Timer();
        });
    w->Commande1_Click();
    if (!enTutorat && garde)
        w->Commande1_Click();
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(g.fiche_eleve.nb_faits[9], qint16(1));
    QCOMPARE(g.fiche_eleve.notes[9], qint16(10));
    QCOMPARE(g.nb_exercices, 1);
    QVERIFY(rt::visible(f->Texte1));
    QVERIFY(disparue(garde));
}

// ---- The time limit ------------------------------------------------------------------

void TestWdiscriminer::limiteDeTemps_data()
{
    QTest::addColumn<int>("ecrans"); // finished screens of 100 s before
    QTest::addColumn<int>("secondes");
    QTest::addColumn<bool>("fermee");
    QTest::newRow("600 seconds") << 0 << 600 << false;
    QTest::newRow("601 seconds") << 0 << 601 << true;
    QTest::newRow("after five finished screens, 600 in all") << 5 << 100 << false;
    QTest::newRow("after five finished screens, 601 in all") << 5 << 101 << true;
}

void TestWdiscriminer::limiteDeTemps()
{
    QFETCH(int, ecrans);
    QFETCH(int, secondes);
    QFETCH(bool, fermee);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = preparer();
    Wdiscriminer* w = lancer();
    QVERIFY(w);
    QPointer<Wdiscriminer> garde(w);
    tavtest::masquerTexte(f);
    for (int i = 0; i < ecrans; ++i) {
        finirEcran(w, 6, 100);
        QTest::mouseClick(w->suivant, Qt::LeftButton);
    }
    const Releve avant = releve();

    g_horloge += secondes;
    w->Minuterie1_Timer();
    QCOMPARE(disparue(garde), fermee);
    // No message, nothing recorded, the results not marked.
    QCOMPARE(releve(), avant);
    QCOMPARE(g.resultats_a_sauver, 0);
    if (fermee) {
        QVERIFY(tavtest::texteMontre(f));
    } else {
        QCOMPARE(w->duree->text(), QString::number(100 * ecrans + secondes));
    }
}

void TestWdiscriminer::limiteSousLAide()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    preparer();
    Wdiscriminer* w = lancer();
    QVERIFY(w);
    QPointer<Wdiscriminer> garde(w);

    tavtest::Repondeur rep;
    bool ouverteSousLaBoite = false;
    attendreBoite(rep, QStringLiteral("motid_aide"), [&](QWidget*) {
        g_horloge += 601;
        w->Minuterie1_Timer();
        ouverteSousLaBoite = ouverte() == w && !w->finEnCours();
    });
    w->aide->trigger();
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QVERIFY(ouverteSousLaBoite);
    QCOMPARE(ouverte(), w);

    // The first tick after the box is gone closes.
    w->Minuterie1_Timer();
    QVERIFY(disparue(garde));
}

// ---- The teacher's series file ------------------------------------------------------

void TestWdiscriminer::fichier_data()
{
    QTest::addColumn<QByteArray>("contenu"); // "-": no file
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("series");         // series read and drawn, 0: the built-in ones

    const QByteArray six = "/cat/cat/cap/can/cot/cut/\r\n/pin/pen/pan/pun/pon/pyn/\r\n\"/sun/sum/sin/son/\"\r\n"
                           "/bat/bad/bag/ban/bar/bay/\r\n/hot/hat/hit/hut/hog/hop/\r\n/big/bag/bog/bug/beg/bag/\r\n";
    QTest::newRow("six series") << six << "" << 6;
    QTest::newRow("six series, blank lines after") << six + "\r\n\r\n" << "" << 6;
    QTest::newRow("401 series: the first 400") << fichierSeries(401) << "" << 400;
    QTest::newRow("file missing: built-in series") << QByteArray("-") << "external file not available!" << 0;
    QTest::newRow("five series: built-in series")
        << fichierSeries(5) << "Not enough words in the file! Internal list enabled!" << 0;
    QTest::newRow("empty file: built-in series")
        << QByteArray() << "Not enough words in the file! Internal list enabled!" << 0;
}

void TestWdiscriminer::fichier()
{
    QFETCH(QByteArray, contenu);
    QFETCH(QString, message);
    QFETCH(int, series);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    preparer();
    g.source_discrimination = 1;
    if (contenu != "-")
        env.ecrire(QStringLiteral("discrim.lim"), contenu);
    tav::remplir_listes_discrimination();
    const auto integrees = g.listes_discrimination;

    // Every level draws from 1 to the count of the file.
    QList<float> t;
    if (series > 0)
        for (int i = 0; i < 2; ++i)
            t << tiragesEcran({{series, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}}, 1, series - 1);
    rt::scripterTirages(t);

    tavtest::Repondeur rep;
    QString vu;
    QString titre;
    if (!message.isEmpty())
        attendreMessage(rep, &vu, &titre);
    // The launcher opens the window without looking at the file first.
    Wdiscriminer* w = lancer();
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QVERIFY(w);
    QCOMPARE(vu, message);
    if (!message.isEmpty())
        QCOMPARE(titre, QStringLiteral("Tavoro 32 US"));
    QCOMPARE(w->series_du_fichier, series > 0);
    if (series == 0) {
        QVERIFY(g.listes_discrimination == integrees);
        QVERIFY(w->serie_max == 134);
        return;
    }

    QCOMPARE(w->max_serie_fichier, series - 1);
    QCOMPARE(g.listes_discrimination[series + 1], integrees[series + 1]);
    QCOMPARE(g.listes_discrimination[405], QString());
    const QStringList attendu = tav::mots_de_serie(g.listes_discrimination[series]);
    QCOMPARE(motsDeLaLigne(w, 0), attendu.mid(0, 6));
    if (series == 6) {
        QCOMPARE(g.listes_discrimination[3], QStringLiteral("/sun/sum/sin/son/"));
        // A short series leaves its last places empty.
        QCOMPARE(motsDeLaLigne(w, 3), QStringList({"sun", "sum", "sin", "son", "", ""}));
        // "/cat/cat/...": the first word spelled like the model is wrong.
        QCOMPARE(Wdiscriminer::legende(w->ql[1]), cr(QStringLiteral("  "), QStringLiteral("cat")));
        cliquer(w->mots[1][0]);
        QCOMPARE(w->nb_erreurs, 1);
        QCOMPARE(g.score_exercice, 0);
    }
    // The file at every level.
    QTest::mouseClick(w->Option3, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
    QCOMPARE(w->serie_min, 1);
    QCOMPARE(w->serie_max, series - 1);
    QCOMPARE(motsDeLaLigne(w, 0), attendu.mid(0, 6));
    QCOMPARE(w->ql[0]->font().pointSizeF(), 9.0);
}

QTEST_MAIN(TestWdiscriminer)
#include "test_wdiscriminer.moc"
