// The odd-one-out window on a real main window: screens built from scripted
// draws at the three levels and from the teacher's theme files, real clicks
// on the word labels, the tutor's hint, the printed sheet, the clock moved
// by hand, and the end folding the share of right answers into slot 10.
#include "app/analyse.h"
#include "app/etat.h"
#include "app/feuille1.h"
#include "app/lanceur.h"
#include "exercises_text/aide_exo.h"
#include "games/themes.h"
#include "games/wintrus.h"
#include "runtime/couleurs.h"
#include "runtime/echelle.h"
#include "runtime/formes.h"
#include "runtime/hasard.h"
#include "runtime/imprimante.h"
#include "runtime/pointeur.h"
#include "tests/support/boites.h"
#include "tests/support/environnement.h"
#include "tests/support/exercices.h"
#include "tests/support/impression.h"
#include "tests/support/texte.h"

#include <QDir>
#include <QMessageBox>
#include <QPointer>
#include <QRandomGenerator>
#include <QSet>
#include <QTest>

using tav::g;
using tav::Wintrus;

namespace {

const QString kTexte = QStringLiteral("The cat sat on the mat. The dog ran away.");

// The test's own clock (tavtest::horloge), moved by hand.
double& g_horloge = tavtest::horloge();

// The main window with a current text, on a clock of the test's own.
tav::Feuille1* principale()
{
    tav::Feuille1* f = tavtest::fenetreAvecTexte(kTexte);
    tavtest::demarrerHorloge();
    f->action(QStringLiteral("tuteur"))->setChecked(false);
    // The load sets the tutor from this average: off unless a test asks.
    g.fiche_eleve.notes[10] = 9;
    return f;
}

const tavtest::Exercice kExercice{"Wintrus", 10, "intrus", "intr_aide"};

Wintrus* ouverte() { return tavtest::ouverte<Wintrus>(); }

// Opens the window the way the toolbar does.
Wintrus* ouvrir() { return tavtest::lancer<Wintrus>(kExercice); }

using tavtest::disparue;

// The characters naming themes (or items) de to a.
QString codes(int de, int a)
{
    QString s;
    for (int k = de; k <= a; ++k)
        s += QChar(64 + k);
    return s;
}

const QString kFacile = codes(1, 21);
const QString kDifficile = codes(22, 41);
const QString kModere = QStringLiteral("QSVWXYZ[\\]`");

QStringList items(int theme) { return tav::decouper(g.themes_intrus[theme], tav::OptionsMots::mots()); }

// The draws that make the window take these numbers in turn out of the
// characters left in `reste`, position Int(r x (n - moins)) + 1.
QList<float> prises(QString reste, int n, int moins, const QList<int>& valeurs)
{
    QList<float> t;
    for (int v : valeurs) {
        const qsizetype p = reste.indexOf(QChar(64 + v));
        if (p < 0)
            qWarning("no such character left");
        const int d = n - moins;
        t << (d > 0 ? static_cast<float>((p + 0.5) / d) : 0.0f);
        reste.remove(p, 1);
        --n;
    }
    return t;
}

// One screen: the column themes and the intruder theme, the intruders'
// rows, and the items each column shows from top to bottom (1 to 10 when
// not given). The theme table must hold the themes already.
struct Ecran {
    QList<int> themes;
    QList<int> rangs;
    QList<QList<int>> positions;
};

QList<float> tirages(const QString& niveau, const Ecran& e)
{
    QList<float> t = prises(niveau, int(niveau.size()), 0, e.themes);
    t += prises(codes(1, 10), 10, 1, e.rangs);
    for (int j = 0; j < 3; ++j) {
        QList<int> p = e.positions.value(j);
        if (p.isEmpty())
            p = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        t += prises(codes(1, 41), int(std::min<qsizetype>(items(e.themes[j]).size(), 41)), 1, p);
    }
    return t;
}

// A long run of draws from a fixed seed: screens nobody chose, the same at
// every run.
void scripterAuHasard(quint32 graine, int nombre = 40000)
{
    QRandomGenerator gen(graine);
    QList<float> t;
    for (int i = 0; i < nombre; ++i)
        t << std::min(static_cast<float>(gen.generateDouble()), 0.99999994f);
    rt::scripterTirages(t);
}

QString mot(const QAbstractButton* e) { return e->text().mid(1, e->text().size() - 2); }

// A click on the intruder of column j, or on a word that does not hold it.
void cliquer(Wintrus* w, int j, bool juste)
{
    const int rang = w->rangs_intrus[j];
    int k = rang;
    if (!juste) {
        const QString intrus = w->listintrus.value(rang);
        for (k = 0; k < Wintrus::kLignes && w->etiquette(j, k)->text().contains(intrus); ++k) {
        }
    }
    QTest::mouseClick(w->etiquette(j, k), Qt::LeftButton);
}

// Plays screens: "J" a right click, "F" a wrong one, one letter per column,
// "|" asks for the next screen; the clock moves on by the seconds of each
// screen, then ticks.
void jouer(Wintrus* w, const QString& jeu, const QList<int>& secondes)
{
    const QStringList ecrans = jeu.split(QLatin1Char('|'));
    for (int s = 0; s < ecrans.size(); ++s) {
        if (s > 0)
            QTest::mouseClick(w->suivant, Qt::LeftButton);
        for (int j = 0; j < ecrans[s].size(); ++j)
            cliquer(w, j + 1, ecrans[s].at(j) == QLatin1Char('J'));
        g_horloge += secondes.value(s);
        if (secondes.value(s) > 0)
            w->Minuterie1_Timer();
    }
}

// The record as the end may change it (slot 10).
using tavtest::Releve;
Releve releve() { return tavtest::releve(10); }
void poser(const Releve& r) { tavtest::poser(10, r); }

// A theme file line: the heading then words "<heading>1" ... "<heading>n".
QByteArray ligneTheme(const QString& titre, int mots)
{
    QByteArray l = "  " + titre.toLatin1();
    for (int i = 1; i <= mots; ++i)
        l += ' ' + titre.toLatin1() + QByteArray::number(i);
    return l + " \r\n";
}

QByteArray fichierThemes(int themes, int mots = 12)
{
    QByteArray f;
    for (int i = 1; i <= themes; ++i)
        f += ligneTheme(QStringLiteral("t%1x").arg(i), mots);
    return f;
}

const QString kNomsFichiers[] = {QString(), QString(), QStringLiteral("listea.itr"), QStringLiteral("listeb.itr"),
                                 QStringLiteral("listec.itr")};

QString messageRefus(const QString& nom)
{
    return QStringLiteral("external file <") + nom + QStringLiteral(">  not available! Internal list enabled!");
}

// Answers the refusal of a theme file, keeping its title and text.
void attendreRefus(tavtest::Repondeur& rep, QString* vu)
{
    rep.attendre(QStringLiteral("MsgBox"), [vu](QWidget* b) {
        auto* m = static_cast<QMessageBox*>(b);
        *vu = m->windowTitle() + QLatin1Char('|') + m->text();
        tavtest::cliquerBouton(m, QMessageBox::Ok);
    });
}

// The themes of many screens asked for with Next.
QSet<int> themesSurEcrans(Wintrus* w, int ecrans)
{
    QSet<int> vus;
    for (int s = 0; s < ecrans; ++s) {
        for (int i = 1; i <= 4; ++i)
            vus.insert(w->themes_ecran[i]);
        QTest::mouseClick(w->suivant, Qt::LeftButton);
    }
    return vus;
}

} // namespace

Q_DECLARE_METATYPE(Ecran)

class TestWintrus : public QObject {
    Q_OBJECT
private slots:
    void ouverture_data();
    void ouverture();
    void tuteurALOuverture_data();
    void tuteurALOuverture();
    void ecrans_data();
    void ecrans();
    void nombreuxEcrans_data();
    void nombreuxEcrans();
    void reponses_data();
    void reponses();
    void indiceDuTuteur();
    void suivant_data();
    void suivant();
    void impression();
    void finEnregistree_data();
    void finEnregistree();
    void finSansEnregistrement_data();
    void finSansEnregistrement();
    void finAvecTuteurEtEnDouble();
    void limiteDeTemps_data();
    void limiteDeTemps();
    void limiteSousUneBoite_data();
    void limiteSousUneBoite();
    void aide();
    void listeExterne_data();
    void listeExterne();
    void listeRefusee_data();
    void listeRefusee();
    void listeQuaranteDeuxLignes();
    void ligneAvecVirgule();
    void themesCourtsEcartes();
};

// ---- Opening ---------------------------------------------------------------------

void TestWintrus::ouverture_data()
{
    tavtest::lignesOuverture(kExercice);
}

void TestWintrus::ouverture()
{
    QFETCH(bool, parLeMenu);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    principale();
    g.score_exercice = 4;

    const QString ecarts = tavtest::ouvrirPar(kExercice, parLeMenu);
    QVERIFY2(ecarts.isEmpty(), qPrintable(ecarts));

    Wintrus* w = ouverte();
    QVERIFY(w);
    QVERIFY(w->isVisible());
    QVERIFY(w->windowState() & Qt::WindowMaximized);
    QCOMPARE(rt::pointeurEcran(), rt::Pointeur::Fleche);
    QCOMPARE(w->aide->text(), QStringLiteral("Help"));
    QCOMPARE(w->Commande1->text(), QStringLiteral("End"));
    QCOMPARE(w->suivant->text(), QStringLiteral("Next"));
    QCOMPARE(w->Etiquette2->text(), QStringLiteral("correct answers:"));
    QCOMPARE(w->Etiquette3->text(), QStringLiteral("number of tries:"));
    QCOMPARE(w->Etiquette4->text(), QStringLiteral("time"));
    QCOMPARE(w->Option3->text(), QStringLiteral("easy"));
    QCOMPARE(w->Option2->text(), QStringLiteral("difficult"));
    QCOMPARE(w->Option1->text(), QStringLiteral("moderate"));
    QCOMPARE(w->duree->text(), QStringLiteral("0"));
    QCOMPARE(rt::fond(w->zone), QColor(254, 210, 50));
    QCOMPARE(rt::fond(w->Picture1), QColor(254, 210, 50));
    QCOMPARE(rt::fond(w->Commande1), QColor(168, 224, 27));
    QCOMPARE(w->Etiquette2->palette().color(QPalette::WindowText), QColor(192, 64, 0));
    QCOMPARE(rt::fond(w->etiquette(2, 4)), QColor(255, 255, 255));
    QVERIFY(!w->etiquette(1, 0)->font().bold());
    // The easy level, the moderate one not offered, no printing.
    QVERIFY(w->Option3->isChecked());
    QVERIFY(!w->Option2->isChecked() && !w->Option1->isChecked());
    QVERIFY(rt::visible(w->niveau));
    QVERIFY(rt::visible(w->Option2) && rt::visible(w->Option3));
    QVERIFY(!rt::visible(w->Option1));
    QVERIFY(!rt::visible(w->suivant));
    QVERIFY(!rt::visible(w->imp));
    QCOMPARE(w->lettres_niveau, kFacile);
    QCOMPARE(w->nb_ecrans, 1);
    QCOMPARE(g.score_exercice, 0);
    QVERIFY(w->Minuterie1->enabled());
    QCOMPARE(w->Minuterie1->interval(), 1000);
    QCOMPARE(w->debut_ecran, 1000LL);
    // A first screen of easy themes, every label a word with a blank each side.
    for (int i = 1; i <= 4; ++i)
        QVERIFY(w->themes_ecran[i] >= 1 && w->themes_ecran[i] <= 21);
    for (int j = 1; j <= 3; ++j)
        for (int k = 0; k < Wintrus::kLignes; ++k) {
            const QString t = w->etiquette(j, k)->text();
            QVERIFY2(t.startsWith(QLatin1Char(' ')) && t.endsWith(QLatin1Char(' ')) && t.size() > 2, qPrintable(t));
        }
    for (const char* nom : {"Liste1(0)", "Liste2(9)", "liste3(5)", "Commande1", "suivant", "niveau", "Picture2",
                            "Option1", "Option2", "Option3", "Etiquette2", "affscore", "Etiquette3", "nessais",
                            "Etiquette4", "duree", "imp", "Minuterie1", "aide"})
        QVERIFY2(w->findChild<QObject*>(QString::fromUtf8(nom)), nom);

    // Only one instance: opening again raises it.
    tav::lancer_exercice(10);
    QCOMPARE(ouverte(), w);
}

void TestWintrus::tuteurALOuverture_data()
{
    QTest::addColumn<int>("moyenne");
    QTest::addColumn<bool>("avant");
    QTest::addColumn<bool>("coche");
    QTest::newRow("7 switches it on") << 7 << false << true;
    QTest::newRow("8 switches it off") << 8 << true << false;
    QTest::newRow("no mark yet") << 0 << false << true;
}

void TestWintrus::tuteurALOuverture()
{
    QFETCH(int, moyenne);
    QFETCH(bool, avant);
    QFETCH(bool, coche);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = principale();
    QAction* tuteur = f->action(QStringLiteral("tuteur"));
    tuteur->setChecked(avant);
    g.fiche_eleve.notes[10] = qint16(moyenne);
    Wintrus* w = ouvrir();
    QVERIFY(w);
    QPointer<Wintrus> garde(w);
    QCOMPARE(tuteur->isChecked(), coche);
    // It stays so once the window has gone.
    QTest::mouseClick(w->Commande1, Qt::LeftButton);
    QVERIFY(disparue(garde));
    QCOMPARE(tuteur->isChecked(), coche);
}

// ---- Screens ------------------------------------------------------------------------

void TestWintrus::ecrans_data()
{
    QTest::addColumn<QString>("niveau");   // the option clicked, "" the load's screen
    QTest::addColumn<QString>("lettres");
    QTest::addColumn<Ecran>("ecran");

    QTest::newRow("easy at load, theme 21 drawn") << "" << kFacile << Ecran{{21, 18, 1, 4}, {1, 5, 9}, {}};
    QTest::newRow("easy, shuffled words")
        << "" << kFacile
        << Ecran{{11, 12, 3, 16}, {3, 7, 2}, {{10, 9, 8, 7, 6, 5, 4, 3, 2, 1}, {2, 4, 6, 8, 10, 1, 3, 5, 7, 9}, {}}};
    QTest::newRow("difficult, theme 41 drawn") << "Option2" << kDifficile << Ecran{{41, 22, 30, 23}, {9, 1, 2}, {}};
    QTest::newRow("moderate after a refused list") << "Option1" << kModere << Ecran{{32, 17, 29, 19}, {4, 6, 8}, {}};
    QTest::newRow("easy again") << "Option3" << kFacile << Ecran{{2, 20, 14, 6}, {2, 3, 4}, {}};
}

void TestWintrus::ecrans()
{
    QFETCH(QString, niveau);
    QFETCH(QString, lettres);
    QFETCH(Ecran, ecran);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    principale();
    tav::remplir_themes_intrus();

    tavtest::Repondeur rep;
    QString vu;
    if (niveau == QLatin1String("Option1")) {
        // The moderate level is offered once a theme file was refused.
        g.liste_intrus = 2;
        attendreRefus(rep, &vu);
    }
    if (niveau.isEmpty())
        rt::scripterTirages(tirages(lettres, ecran));
    Wintrus* w = ouvrir();
    QVERIFY(w);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    if (!niveau.isEmpty()) {
        auto* option = w->findChild<QRadioButton*>(niveau);
        QVERIFY(rt::visible(option));
        rt::scripterTirages(tirages(lettres, ecran));
        g_horloge += 7;
        QTest::mouseClick(option, Qt::LeftButton);
        // The option acts as Next.
        QVERIFY(option->isChecked());
        QCOMPARE(w->nb_ecrans, 2);
        QCOMPARE(w->debut_ecran, 1007LL);
    }

    QCOMPARE(w->lettres_niveau.left(w->nb_themes_niveau), lettres);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(w->themes_ecran[i + 1], ecran.themes[i]);
    const QStringList intrus = items(ecran.themes[3]);
    QCOMPARE(w->listintrus, intrus.mid(0, 10));
    for (int j = 1; j <= 3; ++j) {
        const QStringList theme = items(ecran.themes[j - 1]);
        QCOMPARE(w->titres_colonnes[j], theme.at(0));
        const int rang = ecran.rangs[j - 1];
        QCOMPARE(w->rangs_intrus[j], rang);
        QList<int> p = ecran.positions.value(j - 1);
        if (p.isEmpty())
            p = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        for (int k = 0; k < Wintrus::kLignes; ++k) {
            const QString attendu = k == rang ? intrus.at(rang) : theme.at(p[k]);
            QCOMPARE(w->etiquette(j, k)->text(), QLatin1Char(' ') + attendu + QLatin1Char(' '));
        }
    }
    QCOMPARE(rt::pointeurEcran(), rt::Pointeur::Fleche);
}

void TestWintrus::nombreuxEcrans_data()
{
    QTest::addColumn<QString>("niveau");
    QTest::addColumn<QString>("lettres");
    QTest::newRow("easy") << "Option3" << kFacile;
    QTest::newRow("difficult") << "Option2" << kDifficile;
}

void TestWintrus::nombreuxEcrans()
{
    QFETCH(QString, niveau);
    QFETCH(QString, lettres);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = principale();
    f->action(QStringLiteral("imp_exo"))->setChecked(true);
    scripterAuHasard(20240611);
    Wintrus* w = ouvrir();
    QVERIFY(w);
    QTest::mouseClick(w->findChild<QRadioButton*>(niveau), Qt::LeftButton);

    QSet<int> vus;
    for (int s = 0; s < 250; ++s) {
        QSet<int> themes;
        for (int i = 1; i <= 4; ++i) {
            const int t = w->themes_ecran[i];
            QVERIFY(lettres.contains(QChar(64 + t)));
            themes.insert(t);
            vus.insert(t);
        }
        // Four different themes, three different rows, never the top one.
        QCOMPARE(themes.size(), 4);
        QSet<int> rangs;
        for (int j = 1; j <= 3; ++j) {
            const int rang = w->rangs_intrus[j];
            QVERIFY(rang >= 1 && rang <= 9);
            rangs.insert(rang);
            QCOMPARE(mot(w->etiquette(j, rang)), items(w->themes_ecran[4]).at(rang));
            // The other rows show words of the column's theme, ten
            // different items (the 9-word theme leaves one row empty).
            const QStringList theme = items(w->themes_ecran[j]).mid(1, 40);
            for (int k = 0; k < Wintrus::kLignes; ++k)
                if (k != rang)
                    QVERIFY2(theme.contains(mot(w->etiquette(j, k))) || mot(w->etiquette(j, k)).isEmpty(),
                             qPrintable(w->etiquette(j, k)->text()));
            QCOMPARE(QSet<int>(w->positions_mots.begin(), w->positions_mots.end()).size(), 10);
        }
        QCOMPARE(rangs.size(), 3);
        QTest::mouseClick(w->suivant, Qt::LeftButton);
    }
    // Every theme of the level comes up, the last one included.
    QCOMPARE(vus.size(), lettres.size());
}

// ---- Answers -------------------------------------------------------------------------

void TestWintrus::reponses_data()
{
    QTest::addColumn<Ecran>("ecran");
    QTest::addColumn<int>("colonne");
    QTest::addColumn<int>("rangee");   // the label clicked
    QTest::addColumn<bool>("juste");
    QTest::addColumn<QString>("niveau"); // the level option clicked first, "" easy at load

    const Ecran simple{{11, 12, 13, 3}, {2, 5, 8}, {}};
    QTest::newRow("the intruder") << simple << 2 << 5 << true << "";
    QTest::newRow("a word of the theme") << simple << 3 << 0 << false << "";
    // "butter" (food, item 1) slipped into the insects, which show
    // "butterfly" at row 6: the caption holds the intruder.
    QTest::newRow("a word holding the intruder") << Ecran{{18, 11, 12, 4}, {1, 2, 3}, {}} << 1 << 6 << true << "";
    // "calendar" (a difficult theme) has nine words: its tenth row shows two
    // blanks.
    QTest::newRow("the empty row of a nine-word theme")
        << Ecran{{25, 31, 33, 23}, {1, 2, 3}, {}} << 1 << 9 << false << "Option2";
}

void TestWintrus::reponses()
{
    QFETCH(Ecran, ecran);
    QFETCH(int, colonne);
    QFETCH(int, rangee);
    QFETCH(bool, juste);
    QFETCH(QString, niveau);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    principale();
    g.fiche_eleve.notes[10] = 9; // tutor off
    tav::remplir_themes_intrus();
    if (niveau.isEmpty())
        rt::scripterTirages(tirages(kFacile, ecran));
    Wintrus* w = ouvrir();
    QVERIFY(w);
    if (!niveau.isEmpty()) {
        rt::scripterTirages(tirages(kDifficile, ecran));
        QTest::mouseClick(w->findChild<QRadioButton*>(niveau), Qt::LeftButton);
    }
    if (rangee == 9 && !juste)
        QCOMPARE(w->etiquette(colonne, 9)->text(), QStringLiteral("  "));
    if (rangee == 6 && juste)
        QCOMPARE(w->etiquette(colonne, 6)->text(), QStringLiteral(" butterfly "));

    QTest::mouseClick(w->etiquette(colonne, rangee), Qt::LeftButton);

    const int rang = w->rangs_intrus[colonne];
    QCOMPARE(w->nb_justes, juste ? 1 : 0);
    QCOMPARE(w->nb_essais, 1);
    QCOMPARE(w->colonnes_faites, 1);
    QCOMPARE(w->affscore->text(), juste ? QStringLiteral(" 1") : QStringLiteral(" 0"));
    QCOMPARE(w->nessais->text(), QStringLiteral(" 1"));
    QCOMPARE(rt::fond(w->etiquette(colonne, rangee)), juste ? QColor(0, 255, 0) : QColor(255, 0, 0));
    // A wrong answer shows where the intruder was.
    QCOMPARE(rt::fond(w->etiquette(colonne, rang)), juste && rang != rangee ? QColor(255, 255, 255) : QColor(0, 255, 0));
    for (int j = 1; j <= 3; ++j)
        for (int k = 0; k < Wintrus::kLignes; ++k) {
            QCOMPARE(w->etiquette(j, k)->isEnabled(), j != colonne);
            if (j != colonne || (k != rang && k != rangee))
                QCOMPARE(rt::fond(w->etiquette(j, k)), QColor(255, 255, 255));
        }

    // The column is closed: another click there counts nothing.
    QTest::mouseClick(w->etiquette(colonne, rang), Qt::LeftButton);
    QCOMPARE(w->nb_essais, 1);
    QCOMPARE(w->colonnes_faites, 1);
}

void TestWintrus::indiceDuTuteur()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env, 1.2);
    principale();
    g.fiche_eleve.notes[10] = 7; // the load switches the tutor on
    tav::remplir_themes_intrus();
    rt::scripterTirages(tirages(kFacile, Ecran{{11, 12, 13, 3}, {2, 5, 8}, {}}));
    Wintrus* w = ouvrir();
    QVERIFY(w);

    struct Vu {
        QString message, mot;
        QStringList autres;
        bool dessin = false;
        double hauteur = 0, gauche = 0, largeur = 0, taille = 0, tailleMot = 0;
        QRect placeMot, main;
        bool mainVue = false;
        QRect popup;
    } vu;
    tavtest::Repondeur rep;
    rep.attendre(QStringLiteral("aide_exo"), [&vu](QWidget* b) {
        auto* a = static_cast<tav::AideExo*>(b);
        vu.message = a->Etiquette1->text();
        vu.mot = rt::visible(a->Etiquette2[7]) ? a->Etiquette2[7]->text() : QString();
        for (int i = 0; i < tav::AideExo::kNbMots; ++i)
            if (i != 7 && rt::visible(a->Etiquette2[i]))
                vu.autres << a->Etiquette2[i]->text();
        vu.dessin = rt::visible(a->Dessin1);
        vu.hauteur = rt::tailleTwips(a).height();
        const rt::Controle* c = a->controles.trouver(a->Etiquette1);
        vu.gauche = c->gauche;
        vu.largeur = c->largeur;
        vu.taille = c->taillePolice;
        vu.tailleMot = a->Etiquette2[7]->font().pointSizeF();
        vu.placeMot = a->Etiquette2[7]->geometry();
        vu.mainVue = rt::visible(a->handbis);
        vu.main = a->handbis->geometry();
        vu.popup = a->rect();
        tavtest::cliquerSur(b, QStringLiteral("Command1"));
    });
    // Column 2 is of theme 12, "tree": its top row is not the intruder.
    QTest::mouseClick(w->etiquette(2, 0), Qt::LeftButton);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(vu.message, QStringLiteral("No! The topic of this list is: "));
    QCOMPARE(vu.mot, QStringLiteral("tree"));
    QVERIFY(vu.autres.isEmpty());
    QVERIFY(vu.dessin);
    QVERIFY(qAbs(vu.hauteur - 3800 * 1.2) <= 2 * rt::twipsParPixel());
    QCOMPARE(vu.gauche, 100 * 1.2);
    QCOMPARE(vu.largeur, 4000 * 1.2);
    QCOMPARE(vu.taille, 16 * 1.2);
    // The topic completes the message: as large, whole in the popup, and
    // the lying hand points at it, its finger just right of the word.
    QCOMPARE(vu.tailleMot, 16 * 1.2);
    QVERIFY(vu.popup.contains(vu.placeMot));
    QVERIFY(vu.mainVue);
    QVERIFY2(vu.main.left() > vu.placeMot.right() && vu.main.left() - vu.placeMot.right() <= 10,
             qPrintable(QStringLiteral("hand at %1, word ends at %2").arg(vu.main.left()).arg(vu.placeMot.right())));
    QVERIFY(vu.main.top() <= vu.placeMot.center().y() && vu.main.bottom() >= vu.placeMot.center().y());

    // A try, the column still open and unpainted.
    QCOMPARE(w->nb_essais, 1);
    QCOMPARE(w->nessais->text(), QStringLiteral(" 1"));
    QCOMPARE(w->nb_justes, 0);
    QCOMPARE(w->colonnes_faites, 0);
    for (int k = 0; k < Wintrus::kLignes; ++k) {
        QVERIFY(w->etiquette(2, k)->isEnabled());
        QCOMPARE(rt::fond(w->etiquette(2, k)), QColor(255, 255, 255));
    }

    // A second wrong click gives the hint again; a word chosen in it is
    // not read back.
    rep.attendre(QStringLiteral("aide_exo"), [](QWidget* b) {
        auto* a = static_cast<tav::AideExo*>(b);
        QTest::mouseClick(a->Etiquette2[7], Qt::LeftButton);
    });
    QTest::mouseClick(w->etiquette(2, 1), Qt::LeftButton);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(w->nb_essais, 2);
    QCOMPARE(w->colonnes_faites, 0);

    // The right click still counts as right.
    QTest::mouseClick(w->etiquette(2, 5), Qt::LeftButton);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(w->nb_justes, 1);
    QCOMPARE(w->nb_essais, 3);
    QCOMPARE(w->colonnes_faites, 1);
    QCOMPARE(rt::fond(w->etiquette(2, 5)), QColor(0, 255, 0));
    QCOMPARE(w->affscore->text(), QStringLiteral(" 1"));
}

// ---- The clock and the next screen ---------------------------------------------------

void TestWintrus::suivant_data()
{
    QTest::addColumn<bool>("impression");
    QTest::addColumn<QString>("jeu");      // the columns answered before Next
    QTest::addColumn<int>("secondes");     // then the clock, and a tick
    QTest::addColumn<bool>("finiAvant");   // the screen finished: clock off, Next shown
    QTest::addColumn<int>("total");        // seconds counted 10 s into the next screen
    // A finished screen banks its seconds.
    QTest::newRow("finished screen") << false << "JFJ" << 20 << true << 30;
    QTest::newRow("finished screen, printing on") << true << "JJJ" << 20 << true << 30;
    // Next in the middle of a screen (offered while printing is on) drops
    // its seconds.
    QTest::newRow("unfinished screen") << true << "J" << 50 << false << 10;
}

void TestWintrus::suivant()
{
    QFETCH(bool, impression);
    QFETCH(QString, jeu);
    QFETCH(int, secondes);
    QFETCH(bool, finiAvant);
    QFETCH(int, total);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = principale();
    f->action(QStringLiteral("imp_exo"))->setChecked(impression);
    scripterAuHasard(7);
    Wintrus* w = ouvrir();
    QVERIFY(w);
    QCOMPARE(rt::visible(w->suivant), impression);
    QCOMPARE(rt::visible(w->imp), impression);

    jouer(w, jeu, {secondes});
    QCOMPARE(w->temps_total, qint64(secondes));
    QCOMPARE(w->duree->text(), QString::number(secondes));
    QCOMPARE(w->Minuterie1->enabled(), !finiAvant);
    QVERIFY(rt::visible(w->suivant));
    QCOMPARE(w->temps_cumule, qint64(finiAvant ? secondes : 0));
    // A tick while the clock is off changes nothing.
    if (finiAvant) {
        g_horloge += 100;
        w->Minuterie1_Timer();
        QCOMPARE(w->temps_total, qint64(secondes));
        g_horloge -= 100;
    }

    QTest::mouseClick(w->suivant, Qt::LeftButton);
    QCOMPARE(w->nb_ecrans, 2);
    QCOMPARE(w->colonnes_faites, 0);
    QVERIFY(w->Minuterie1->enabled());
    QCOMPARE(w->debut_ecran, qRound64(g_horloge));
    QCOMPARE(rt::visible(w->suivant), impression);
    for (int j = 1; j <= 3; ++j)
        for (int k = 0; k < Wintrus::kLignes; ++k) {
            QVERIFY(w->etiquette(j, k)->isEnabled());
            QCOMPARE(rt::fond(w->etiquette(j, k)), QColor(255, 255, 255));
        }
    g_horloge += 10;
    w->Minuterie1_Timer();
    QCOMPARE(w->temps_total, qint64(total));
    QCOMPARE(w->duree->text(), QString::number(total));
}

void TestWintrus::impression()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tavtest::SortiePdf pdf(QStringLiteral("wintrus"));
    tav::Feuille1* f = principale();
    f->action(QStringLiteral("imp_exo"))->setChecked(true);
    g.police_ecran = QStringLiteral("Arial");
    scripterAuHasard(99);
    Wintrus* w = ouvrir();
    QVERIFY(w);
    QVERIFY(rt::visible(w->imp));
    // Printed as the screen stands, answers and all.
    cliquer(w, 1, false);

    // The page's width in characters, as the printout measures it.
    rt::Imprimante& p = rt::Imprimante::instance();
    p.setUnite(rt::UnitePapier::Caracteres);
    const double W = p.ScaleWidth();
    p.abandonner();

    tavtest::Repondeur rep;
    QTest::mouseClick(w->imp, Qt::LeftButton);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QVERIFY(pdf.contenu().startsWith("%PDF"));
    QCOMPARE(rt::pointeurEcran(), rt::Pointeur::Fleche);

    QList<rt::ElementPage> textes;
    for (const rt::ElementPage& e : p.page())
        if (e.genre == rt::ElementPage::Genre::Texte && !e.texte.isEmpty())
            textes << e;
    QCOMPARE(textes.size(), 3 + 30);
    const QString regle = textes.at(0).texte;
    QVERIFY(regle.size() > 40 && regle.count(QLatin1Char('_')) == regle.size());
    QCOMPARE(textes.at(0).x, 1.0);
    QCOMPARE(textes.at(0).y, 1.0);
    QCOMPARE(textes.at(1).texte, QStringLiteral("In each row, surround the intruder!"));
    QCOMPARE(textes.at(1).taillePolice, 8.0);
    QVERIFY(textes.at(1).y > textes.at(0).y && textes.at(2).y < 5);
    QCOMPARE(textes.at(2).texte, regle);
    QCOMPARE(textes.at(2).taillePolice, 12.0);
    // Column stops 1, Int(W / 4) and 2 x Int(W / 4), the first at the edge.
    const double quart = std::floor(W / 4);
    QVERIFY(quart >= 10);
    const double colonnes[] = {0, quart - 1, 2 * quart - 1};
    int i = 3;
    for (int k = 0; k < Wintrus::kLignes; ++k)
        for (int j = 1; j <= 3; ++j) {
            const rt::ElementPage& e = textes.at(i++);
            QCOMPARE(e.texte, w->etiquette(j, k)->text());
            QCOMPARE(e.y, 5.0 + k);
            QCOMPARE(e.x, colonnes[j - 1]);
            QCOMPARE(e.taillePolice, 12.0);
            QCOMPARE(e.police, QStringLiteral("Arial"));
        }
    // The window goes on, the picture stays for another sheet.
    QCOMPARE(ouverte(), w);
    QVERIFY(rt::visible(w->imp));
}

// ---- The end ---------------------------------------------------------------------------

void TestWintrus::finEnregistree_data()
{
    QTest::addColumn<QString>("jeu");
    QTest::addColumn<QList<int>>("secondes");
    QTest::addColumn<Releve>("avant");
    QTest::addColumn<Releve>("apres");
    QTest::addColumn<int>("note");

    const Releve vide{0, 0, 0, 0, 0, 0, 0, 0};
    // Mark nearest(right / tries x 10), halves to even; speed
    // Int(30 x screens / seconds) x 7200.
    QTest::newRow("3 tries, 2 right") << "JJF" << QList<int>{10} << vide << Releve{7, 1, 0, 0, 21600, 70, 1, 1} << 7;
    QTest::newRow("4 tries, 1 right: 2.5 gives 2") << "JFF|F" << QList<int>{20, 25} << vide
                                                   << Releve{2, 1, 0, 0, 7200, 20, 1, 1} << 2;
    QTest::newRow("4 tries, 3 right: 7.5 gives 8") << "JJF|J" << QList<int>{20, 25} << vide
                                                   << Releve{8, 1, 0, 0, 7200, 80, 1, 1} << 8;
    QTest::newRow("speed capped") << "JJJ" << QList<int>{1} << vide << Releve{10, 1, 0, 0, 30000, 100, 1, 1} << 10;
    // Averaged with the earlier exercises: truncated mark, rounded means.
    QTest::newRow("after earlier exercises") << "JJF" << QList<int>{10} << Releve{7, 1, 0, 0, 9000, 80, 3, 0}
                                             << Releve{7, 2, 0, 0, 12150, 78, 4, 1} << 7;
    QTest::newRow("a slow screen") << "FFF" << QList<int>{40} << Releve{9, 3, 0, 0, 5000, 60, 1, 0}
                                   << Releve{6, 4, 0, 0, 2500, 30, 2, 1} << 0;
}

void TestWintrus::finEnregistree()
{
    QFETCH(QString, jeu);
    QFETCH(QList<int>, secondes);
    QFETCH(Releve, avant);
    QFETCH(Releve, apres);
    QFETCH(int, note);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = principale();
    poser(avant);
    g.fiche_eleve.notes[10] = qMax<qint16>(avant.note, 8); // tutor off at load
    scripterAuHasard(11);
    Wintrus* w = ouvrir();
    QVERIFY(w);
    g.fiche_eleve.notes[10] = avant.note;
    QVERIFY(!f->action(QStringLiteral("tuteur"))->isChecked());
    QPointer<Wintrus> garde(w);
    tavtest::masquerTexte(f);
    jouer(w, jeu, secondes);

    tavtest::Repondeur rep;
    QTest::mouseClick(w->Commande1, Qt::LeftButton);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(releve(), apres);
    QCOMPARE(g.score_exercice, note);
    // Readability is not this window's business.
    QCOMPARE(g.fiche_eleve.nb_faits[15], qint16(0));
    QVERIFY(f->Minuterie1->enabled());
    QVERIFY(tavtest::texteMontre(f));
    QVERIFY(disparue(garde));
}

void TestWintrus::finSansEnregistrement_data()
{
    QTest::addColumn<QString>("jeu");
    QTest::addColumn<int>("secondes");
    QTest::addColumn<bool>("tuteur");
    QTest::newRow("two tries") << "JF" << 10 << false;
    QTest::newRow("two tries, tutor on") << "JJ" << 10 << true;
    QTest::newRow("End before the first tick") << "JJJ" << 0 << false;
    QTest::newRow("End at once") << "" << 0 << true;
}

void TestWintrus::finSansEnregistrement()
{
    QFETCH(QString, jeu);
    QFETCH(int, secondes);
    QFETCH(bool, tuteur);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = principale();
    const Releve avant{6, 2, 0, 0, 9000, 70, 3, 0};
    poser(avant);
    g.fiche_eleve.notes[10] = tuteur ? 6 : 9;
    scripterAuHasard(3);
    Wintrus* w = ouvrir();
    QVERIFY(w);
    g.fiche_eleve.notes[10] = avant.note;
    QPointer<Wintrus> garde(w);
    tavtest::masquerTexte(f);
    jouer(w, jeu, {secondes});

    tavtest::Repondeur rep; // no feedback box
    QTest::mouseClick(w->Commande1, Qt::LeftButton);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(releve(), avant);
    QVERIFY(!f->Minuterie1->enabled());
    QVERIFY(tavtest::texteMontre(f));
    QVERIFY(disparue(garde));
}

void TestWintrus::finAvecTuteurEtEnDouble()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = principale();
    g.fiche_eleve.notes[10] = 5; // tutor on
    scripterAuHasard(5);
    Wintrus* w = ouvrir();
    QVERIFY(w);
    QVERIFY(f->action(QStringLiteral("tuteur"))->isChecked());
    QPointer<Wintrus> garde(w);
    jouer(w, QStringLiteral("JJJ"), {10});

    tavtest::Repondeur rep;
    bool rienPlie = false;
    bool minuterieAvant = true;
    bool ouverteSousLaBoite = false;
    rep.attendre(QStringLiteral("tuteur"), [&](QWidget* b) {
        rienPlie = g.fiche_eleve.nb_faits[10] == 0 && g.nb_exercices == 0;
        minuterieAvant = f->Minuterie1->enabled();
        // A queued second End and the time limit passing meanwhile.
        w->Commande1_Click();
        g_horloge += 700;
        w->Minuterie1_Timer();
        ouverteSousLaBoite = ouverte() == w;
        tavtest::cliquerSur(b, QStringLiteral("Commande1"));
    });
    QTest::mouseClick(w->Commande1, Qt::LeftButton);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QVERIFY(rienPlie);
    QVERIFY(!minuterieAvant);
    QVERIFY(ouverteSousLaBoite);
    QCOMPARE(g.vitesse_exercice, 21600);
    QCOMPARE(g.comprehension_exercice, 100);
    // Folded once.
    QCOMPARE(releve(), (Releve{10, 1, 0, 0, 21600, 100, 1, 1}));
    QVERIFY(f->Minuterie1->enabled());
    QVERIFY(disparue(garde));
}

void TestWintrus::limiteDeTemps_data()
{
    QTest::addColumn<QString>("jeu");
    QTest::addColumn<QList<int>>("secondes");
    QTest::addColumn<bool>("fermee");
    QTest::newRow("600 seconds") << "" << QList<int>{600} << false;
    QTest::newRow("601 seconds on an unanswered screen") << "" << QList<int>{601} << true;
    QTest::newRow("banked seconds count") << "JJJ|J" << QList<int>{300, 301} << true;
}

void TestWintrus::limiteDeTemps()
{
    QFETCH(QString, jeu);
    QFETCH(QList<int>, secondes);
    QFETCH(bool, fermee);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = principale();
    const Releve avant{6, 2, 0, 0, 9000, 70, 3, 0};
    poser(avant);
    scripterAuHasard(13);
    Wintrus* w = ouvrir();
    QVERIFY(w);
    QPointer<Wintrus> garde(w);
    tavtest::masquerTexte(f);
    jouer(w, jeu, secondes);

    QCOMPARE(releve(), avant);
    if (!fermee) {
        QCOMPARE(ouverte(), w);
        QCOMPARE(w->duree->text(), QStringLiteral("600"));
        return;
    }
    QVERIFY(disparue(garde));
    QVERIFY(tavtest::texteMontre(f));
    QVERIFY(!f->Minuterie1->enabled());
}

void TestWintrus::limiteSousUneBoite_data()
{
    QTest::addColumn<QString>("boite");
    QTest::newRow("Help box") << "intr_aide";
    QTest::newRow("tutor's hint") << "aide_exo";
}

void TestWintrus::limiteSousUneBoite()
{
    QFETCH(QString, boite);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    principale();
    g.fiche_eleve.notes[10] = 0; // tutor on
    tav::remplir_themes_intrus();
    rt::scripterTirages(tirages(kFacile, Ecran{{11, 12, 13, 3}, {2, 5, 8}, {}}));
    Wintrus* w = ouvrir();
    QVERIFY(w);
    QPointer<Wintrus> garde(w);

    tavtest::Repondeur rep;
    bool ouverteSousLaBoite = false;
    rep.attendre(boite, [&](QWidget* b) {
        g_horloge += 601;
        w->Minuterie1_Timer();
        ouverteSousLaBoite = ouverte() == w && !w->finEnCours();
        tavtest::cliquerSur(b, boite == QLatin1String("aide_exo") ? QStringLiteral("Command1")
                                                                    : QStringLiteral("Commande1"));
    });
    if (boite == QLatin1String("aide_exo"))
        QTest::mouseClick(w->etiquette(1, 0), Qt::LeftButton);
    else
        w->aide->trigger();
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QVERIFY(ouverteSousLaBoite);
    QCOMPARE(ouverte(), w);
    // The first tick after the box closes the window.
    w->Minuterie1_Timer();
    QVERIFY(disparue(garde));
    QCOMPARE(g.nb_exercices, 0);
}

void TestWintrus::aide()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    principale();
    scripterAuHasard(17);
    Wintrus* w = ouvrir();
    QVERIFY(w);
    const QList<int> themes{w->themes_ecran[1], w->themes_ecran[2], w->themes_ecran[3], w->themes_ecran[4]};

    tavtest::Repondeur rep;
    QString texte;
    rep.attendre(QStringLiteral("intr_aide"), [&texte](QWidget* b) {
        texte = b->findChild<QLabel*>(QStringLiteral("Etiquette1"))->text();
        tavtest::cliquerSur(b, QStringLiteral("Commande1"));
    });
    w->aide->trigger();
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(texte, QStringLiteral("Three lists of words are displayed. In each list there is an intruder. "
                                   "Click on the intruder."));
    // The screen and its clock go on.
    QCOMPARE(ouverte(), w);
    QCOMPARE((QList<int>{w->themes_ecran[1], w->themes_ecran[2], w->themes_ecran[3], w->themes_ecran[4]}), themes);
    QVERIFY(w->Minuterie1->enabled());
}

// ---- External theme lists -----------------------------------------------------------

void TestWintrus::listeExterne_data()
{
    QTest::addColumn<int>("preference");
    QTest::newRow("list A") << 2;
    QTest::newRow("list B") << 3;
    QTest::newRow("list C") << 4;
}

void TestWintrus::listeExterne()
{
    QFETCH(int, preference);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = principale();
    f->action(QStringLiteral("imp_exo"))->setChecked(true);
    // The other two files hold other themes: only the chosen one is read.
    for (int p = 2; p <= 4; ++p)
        env.ecrire(kNomsFichiers[p], p == preference ? fichierThemes(12) : fichierThemes(20, 30));
    g.liste_intrus = preference;
    scripterAuHasard(23);

    tavtest::Repondeur rep; // no message
    Wintrus* w = ouvrir();
    QVERIFY(w);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(g.liste_intrus, preference);
    QVERIFY(!rt::visible(w->niveau));
    QVERIFY(!w->Option1->isChecked() && !w->Option2->isChecked() && !w->Option3->isChecked());
    QCOMPARE(w->nb_themes_niveau, 12);
    QCOMPARE(w->nb_ecrans, 1);
    QCOMPARE(g.themes_intrus[12], QStringLiteral(" t12x t12x1 t12x2 t12x3 t12x4 t12x5 t12x6 t12x7 t12x8 t12x9 "
                                                 "t12x10 t12x11 t12x12"));
    // Past the file's lines the built-in themes stay.
    QCOMPARE(items(13).value(0), QStringLiteral("hunt"));
    // The columns show the file's words.
    QVERIFY(w->etiquette(1, 0)->text().startsWith(QStringLiteral(" t")));

    // Over many screens every theme of the file comes up, the last one too,
    // and nothing else.
    const QSet<int> vus = themesSurEcrans(w, 150);
    QCOMPARE(vus, QSet<int>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    QVERIFY(!rt::visible(w->niveau));
}

void TestWintrus::listeRefusee_data()
{
    QTest::addColumn<int>("preference");
    QTest::addColumn<QByteArray>("fichier"); // "-" missing, "/" a folder
    QTest::addColumn<QString>("ligne42");    // what the table keeps at 42

    QByteArray quaranteQuatre;
    for (int i = 1; i <= 44; ++i)
        quaranteQuatre += ligneTheme(QStringLiteral("f%1x").arg(i), 12);
    QTest::newRow("missing") << 2 << QByteArray("-") << "";
    QTest::newRow("not readable") << 3 << QByteArray("/") << "";
    QTest::newRow("3 lines") << 4 << fichierThemes(3) << "";
    QTest::newRow("empty") << 2 << QByteArray() << "";
    QTest::newRow("44 lines") << 3 << quaranteQuatre
                              << " f42x f42x1 f42x2 f42x3 f42x4 f42x5 f42x6 f42x7 f42x8 f42x9 f42x10 f42x11 f42x12";
    // Four lines, but only three with enough words to fill a column: no
    // first screen can be built.
    QTest::newRow("too few themes long enough") << 4 << fichierThemes(3) + ligneTheme(QStringLiteral("court"), 8)
                                                << "";
}

void TestWintrus::listeRefusee()
{
    QFETCH(int, preference);
    QFETCH(QByteArray, fichier);
    QFETCH(QString, ligne42);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = principale();
    const QString nom = kNomsFichiers[preference];
    if (fichier == "/")
        QVERIFY(QDir().mkpath(env.programme() + nom));
    else if (fichier != "-")
        env.ecrire(nom, fichier);
    g.liste_intrus = preference;
    scripterAuHasard(29);

    tavtest::Repondeur rep;
    QString vu;
    attendreRefus(rep, &vu);
    Wintrus* w = ouvrir();
    QVERIFY(w);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(vu, QStringLiteral("Tavoro 32 US|") + messageRefus(nom));

    // The built-in list at the easy level, the three levels offered.
    QCOMPARE(g.liste_intrus, 1);
    QVERIFY(rt::visible(w->niveau));
    QVERIFY(rt::visible(w->Option1) && rt::visible(w->Option2) && rt::visible(w->Option3));
    QVERIFY(w->Option3->isChecked());
    QCOMPARE(w->lettres_niveau, kFacile);
    QCOMPARE(w->nb_ecrans, 1);
    QCOMPARE(w->nb_essais, 0);
    QCOMPARE(items(1).value(0), QStringLiteral("house"));
    QCOMPARE(items(41).value(0), QStringLiteral("family"));
    QCOMPARE(g.themes_intrus[42], ligne42);
    for (int i = 1; i <= 4; ++i)
        QVERIFY(w->themes_ecran[i] <= 21);
    QCOMPARE(rt::pointeurEcran(), rt::Pointeur::Fleche);

    // The next opening in this run goes to the built-in list at once.
    QPointer<Wintrus> garde(w);
    QTest::mouseClick(w->Commande1, Qt::LeftButton);
    QVERIFY(disparue(garde));
    w = ouvrir();
    QVERIFY(w);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QVERIFY(rt::visible(w->niveau));
    QVERIFY(!rt::visible(w->Option1));
    QVERIFY(rt::visible(f->Texte1));
}

void TestWintrus::listeQuaranteDeuxLignes()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = principale();
    f->action(QStringLiteral("imp_exo"))->setChecked(true);
    env.ecrire(QStringLiteral("listea.itr"), fichierThemes(42));
    g.liste_intrus = 2;
    scripterAuHasard(31, 60000);
    tavtest::Repondeur rep;
    Wintrus* w = ouvrir();
    QVERIFY(w);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(w->nb_themes_niveau, 42);
    QCOMPARE(items(42).value(0), QStringLiteral("t42x"));

    // Themes 1 to 41 are drawn, the 42nd line never is.
    const QSet<int> vus = themesSurEcrans(w, 400);
    QCOMPARE(vus.size(), 41);
    QVERIFY(!vus.contains(42));
}

void TestWintrus::ligneAvecVirgule()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    principale();
    env.ecrire(QStringLiteral("listeb.itr"), ligneTheme(QStringLiteral("a"), 10)
                                                 + "  b b1 b2 b3 b4 b5, b6 b7 b8 b9 b10 \r\n"
                                                 + fichierThemes(4));
    g.liste_intrus = 3;
    tavtest::Repondeur rep;
    Wintrus* w = ouvrir();
    QVERIFY(w);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(w->nb_themes_niveau, 7);
    QCOMPARE(g.themes_intrus[2], QStringLiteral(" b b1 b2 b3 b4 b5"));
    QCOMPARE(g.themes_intrus[3], QStringLiteral(" b6 b7 b8 b9 b10"));
    QCOMPARE(items(4).value(0), QStringLiteral("t1x"));
    QCOMPARE(items(7).value(0), QStringLiteral("t4x"));
}

void TestWintrus::themesCourtsEcartes()
{
    // Themes too short to fill a column or to give three intruders are
    // left out of the draws; the file's other themes are played.
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = principale();
    f->action(QStringLiteral("imp_exo"))->setChecked(true);
    env.ecrire(QStringLiteral("listec.itr"), fichierThemes(3) + ligneTheme(QStringLiteral("court"), 8) + "\r\n"
                                                 + ligneTheme(QStringLiteral("neuf"), 9)
                                                 + ligneTheme(QStringLiteral("long"), 30));
    g.liste_intrus = 4;
    scripterAuHasard(37);
    tavtest::Repondeur rep;
    Wintrus* w = ouvrir();
    QVERIFY(w);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(w->nb_themes_niveau, 7);
    QCOMPARE(g.liste_intrus, 4);
    const QSet<int> vus = themesSurEcrans(w, 100);
    QCOMPARE(vus, QSet<int>({1, 2, 3, 6, 7}));
}

QTEST_MAIN(TestWintrus)
#include "test_wintrus.moc"
