// The computer player Robby: his choice of cards at both levels from
// scripted draws (his memory of the cards seen in missed attempts), his
// moves in the word game with the half-second wait and the reveal timer,
// the pairs he takes, and the end-of-game box the turn timer opens once.
#include "app/etat.h"
#include "games/robby.h"
#include "games/wmemory.h"
#include "runtime/formes.h"
#include "runtime/hasard.h"
#include "runtime/pointeur.h"
#include "tests/games/fixture_memoire.h"
#include "tests/support/boites.h"
#include "tests/support/environnement.h"
#include "tests/support/texte.h"

#include <QPointer>
#include <QTest>

using tav::g;
using tav::Wmemory;
using namespace memtest;

namespace {

QList<float> cartes(const QList<int>& c)
{
    QList<float> t;
    for (int k : c)
        t << tirage(k, 20);
    return t;
}

Wmemory* duel(int niveau)
{
    tavtest::fenetreAvecTexte(texteDix());
    installerHorloge();
    return ouvrirMots(2, niveau);
}

// The pupil misses with cards a then b; Robby's move is due.
void rater(Wmemory* w, int a, int b)
{
    cliquerCarte(w, a);
    cliquerCarte(w, b);
}

// One tick of the turn timer with the draws Robby will use.
void tour(Wmemory* w, const QList<int>& tirages = {})
{
    rt::scripterTirages(cartes(tirages));
    w->Minuterie2_Timer();
}

} // namespace

class TestMemoireRobby : public QObject {
    Q_OBJECT
private slots:
    void choix_data();
    void choix();
    void coup_data();
    void coup();
    void conclusion_data();
    void conclusion();
    void memoire_data();
    void memoire();
    void derniereParDeRobby();
    void finDePartie_data();
    void finDePartie();
    void joueursDeLaPartie();
};

// ---- The choice ------------------------------------------------------------------

void TestMemoireRobby::choix_data()
{
    QTest::addColumn<QList<int>>("retirees");
    QTest::addColumn<QList<int>>("marquees");
    QTest::addColumn<QList<int>>("memeFace"); // cards sharing one face besides the pairs k, k + 10
    QTest::addColumn<int>("carte1");          // the pupil's last attempt
    QTest::addColumn<int>("carte2");
    QTest::addColumn<int>("niveau");
    QTest::addColumn<QList<int>>("tirages");  // cards drawn at random, in order
    QTest::addColumn<int>("robby1");
    QTest::addColumn<int>("robby2");

    using L = QList<int>;
    for (int niveau : {1, 2}) {
        QTest::addRow("level %d: the twin of the second card seen: taken at once", niveau)
            << L{} << L{0, 1, 11} << L{} << 0 << 1 << niveau << L{} << 1 << 11;
        QTest::addRow("level %d: only the twin of the first card seen", niveau)
            << L{} << L{0, 1, 10} << L{} << 0 << 1 << niveau << L{} << 0 << 10;
        QTest::addRow("level %d: neither seen: the first card and a random one", niveau)
            << L{} << L{0, 1} << L{} << 0 << 1 << niveau << L{5} << 0 << 5;
    }
    QTest::newRow("an unmarked twin is not remembered")
        << L{} << L{0, 1} << L{} << 0 << 1 << 2 << L{11} << 0 << 11;
    QTest::newRow("random draws skip the first card and the removed cards")
        << L{5, 15} << L{0, 1} << L{} << 0 << 1 << 1 << L{0, 5, 15, 7} << 0 << 7;
    QTest::newRow("two twins seen: the lower-numbered one")
        << L{} << L{0, 1, 16, 6} << L{1, 6, 16} << 0 << 1 << 1 << L{} << 1 << 6;
    QTest::newRow("second card gone: a random card, advanced remembers its twin")
        << L{1, 11} << L{0, 3, 13} << L{} << 0 << 1 << 2 << L{3} << 3 << 13;
    QTest::newRow("second card gone: a random card, beginner does not")
        << L{1, 11} << L{0, 3, 13} << L{} << 0 << 1 << 1 << L{3, 9} << 3 << 9;
    QTest::newRow("second card gone: the first card is not used either")
        << L{1, 11} << L{0, 10} << L{} << 0 << 1 << 1 << L{4, 2} << 4 << 2;
    QTest::newRow("advanced, random card without a twin seen")
        << L{1, 11} << L{0, 10} << L{} << 0 << 1 << 2 << L{4, 2} << 4 << 2;
    QTest::newRow("no twin of the second card and the first card gone")
        << L{0, 10} << L{1} << L{} << 0 << 1 << 1 << L{2, 3} << 2 << 3;
    QTest::newRow("no attempt of the pupil yet") << L{} << L{} << L{} << 99 << 99 << 2 << L{8, 8, 4} << 8 << 4;
}

void TestMemoireRobby::choix()
{
    QFETCH(QList<int>, retirees);
    QFETCH(QList<int>, marquees);
    QFETCH(QList<int>, memeFace);
    QFETCH(int, carte1);
    QFETCH(int, carte2);
    QFETCH(int, niveau);
    QFETCH(QList<int>, tirages);
    QFETCH(int, robby1);
    QFETCH(int, robby2);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);

    tav::VuePlateau v;
    for (int k = 0; k < tav::kCartesMemoire; ++k) {
        v.sur_plateau[k] = !retirees.contains(k);
        v.jouee[k] = marquees.contains(k);
        v.face[k] = memeFace.contains(k) ? QStringLiteral("Z") : QString::number(k % 10);
    }
    const float temoin = 0.123f;
    rt::scripterTirages(cartes(tirages) << temoin);
    const tav::CoupRobby coup = tav::choisir_cartes(v, carte1, carte2, niveau);
    QCOMPARE(coup.carte1, robby1);
    QCOMPARE(coup.carte2, robby2);
    // Every scripted draw was used, none more.
    QCOMPARE(rt::Rnd(), temoin);
}

// ---- Moves in the window -------------------------------------------------------------

void TestMemoireRobby::coup_data()
{
    QTest::addColumn<int>("niveau");
    QTest::newRow("beginner") << 1;
    QTest::newRow("advanced") << 2;
}

void TestMemoireRobby::coup()
{
    // Right after the pupil's miss Robby's first card is one of the two the
    // pupil turned; the second follows half a second later.
    QFETCH(int, niveau);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    Wmemory* w = duel(niveau);
    QVERIFY(w);
    rater(w, 3, 6);
    QCOMPARE(w->tour_robby, 1);
    QCOMPARE(fond(w->Etiquette3), kJaune);
    QCOMPARE(fond(w->Etiquette5), kGris);

    int lectures = 0;
    double debut = 0;
    bool premiereSeule = true;
    pendantLecture() = [&] {
        if (lectures++ == 0)
            debut = horloge();
        premiereSeule = premiereSeule && w->faceMontree(3) && !w->faceMontree(9);
    };
    tour(w, {9});
    pendantLecture() = nullptr;
    QVERIFY(premiereSeule);
    QVERIFY(horloge() - debut >= 0.5 - 1e-9);
    QVERIFY(horloge() - debut < 0.5 + 2 * pas());

    QCOMPARE(w->carte1_robby, 3);
    QCOMPARE(w->carte2_robby, 9);
    QVERIFY(w->faceMontree(3));
    QVERIFY(w->faceMontree(9));
    QCOMPARE(fond(w->Etiquette1[9]), QColor(Qt::white));
    QCOMPARE(w->tour_robby, 0);
    QCOMPARE(w->robby_en_jeu, 1);
    QCOMPARE(rt::pointeurEcran(), rt::Pointeur::Sablier);
    QVERIFY(w->Minuterie1->enabled());
    QCOMPARE(w->Minuterie1->interval(), 2000);
    QVERIFY(w->Minuterie2->enabled());
    // The pupil's clicks are ignored during the move; a tick meanwhile only
    // runs the end test.
    cliquerCarte(w, 12);
    QVERIFY(!w->faceMontree(12));
    w->Minuterie2_Timer();
    QCOMPARE(w->carte1_robby, 3);
    QVERIFY(w->Minuterie1->enabled());
}

void TestMemoireRobby::conclusion_data()
{
    QTest::addColumn<int>("seconde");  // Robby's random second card after the pupil's 0, 1
    QTest::addColumn<bool>("paire");
    QTest::newRow("a miss hands back to the pupil") << 5 << false;
    QTest::newRow("a pair and Robby plays again") << 10 << true;
}

void TestMemoireRobby::conclusion()
{
    QFETCH(int, seconde);
    QFETCH(bool, paire);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    Wmemory* w = duel(1);
    QVERIFY(w);
    rater(w, 0, 1);
    tour(w, {seconde});
    QCOMPARE(w->carte1_robby, 0);
    QCOMPARE(w->carte2_robby, seconde);

    w->Minuterie1_Timer();
    QVERIFY(!w->Minuterie1->enabled());
    QCOMPARE(rt::pointeurEcran(), rt::Pointeur::Fleche);
    QVERIFY(!w->faceMontree(0));
    QVERIFY(!w->faceMontree(seconde));
    QCOMPARE(w->paires_robby, paire ? 1 : 0);
    QCOMPARE(w->scordi->text(), QString::number(w->paires_robby));
    QCOMPARE(w->surPlateau(0), !paire);
    QCOMPARE(w->surPlateau(seconde), !paire);
    QCOMPARE(w->tour_robby, paire ? 1 : 0);
    QCOMPARE(w->robby_en_jeu, paire ? 1 : 0);
    QCOMPARE(fond(w->Etiquette3), paire ? kJaune : kGris);
    QCOMPARE(fond(w->Etiquette5), paire ? kGris : kJaune);
    if (!paire) {
        QCOMPARE(w->Tag(0), tav::kJoue);
        QCOMPARE(w->Tag(seconde), tav::kJoue);
        QCOMPARE(fond(w->Etiquette1[seconde]), kDos);
        // The pupil plays.
        cliquerCarte(w, 7);
        QVERIFY(w->faceMontree(7));
        return;
    }
    // The next tick is Robby's next move: the pupil's second card is still
    // on the board, its twin unseen, his first card gone, so a random card.
    tour(w, {4, 6});
    QCOMPARE(w->carte1_robby, 4);
    QCOMPARE(w->carte2_robby, 6);
    QCOMPARE(w->robby_en_jeu, 1);
}

void TestMemoireRobby::memoire_data()
{
    QTest::addColumn<int>("niveau");
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    for (int niveau : {1, 2}) {
        QTest::addRow("level %d, the seen twin's card turned second", niveau) << niveau << 4 << 12;
        QTest::addRow("level %d, the seen twin's card turned first", niveau) << niveau << 12 << 4;
    }
}

void TestMemoireRobby::memoire()
{
    // Robby saw card 2 in his own missed move; when the pupil later turns
    // its twin 12, Robby takes the pair at once, at both levels.
    QFETCH(int, niveau);
    QFETCH(int, a);
    QFETCH(int, b);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    Wmemory* w = duel(niveau);
    QVERIFY(w);
    rater(w, 0, 1);
    tour(w, {2});
    w->Minuterie1_Timer();
    QCOMPARE(w->Tag(2), tav::kJoue);

    rater(w, a, b);
    tour(w);
    QCOMPARE(w->carte1_robby, 12);
    QCOMPARE(w->carte2_robby, 2);
    w->Minuterie1_Timer();
    QCOMPARE(w->paires_robby, 1);
    QVERIFY(!w->surPlateau(2));
    QVERIFY(!w->surPlateau(12));
}

void TestMemoireRobby::derniereParDeRobby()
{
    // The pupil takes eight pairs and misses; Robby takes the last two and
    // the next tick names the winner once.
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    Wmemory* w = duel(2);
    QVERIFY(w);
    g.nom_eleve = QStringLiteral("  Anna  ");
    prendrePaires(w, {0, 1, 2, 3, 4, 5, 6, 7});
    rater(w, 8, 9);
    tour(w, {18});
    QCOMPARE(w->carte1_robby, 8);
    w->Minuterie1_Timer();
    QCOMPARE(w->paires_robby, 1);
    QCOMPARE(w->tour_robby, 1);
    tour(w, {19});
    QCOMPARE(w->carte1_robby, 19);
    QCOMPARE(w->carte2_robby, 9);
    w->Minuterie1_Timer();
    QCOMPARE(w->paires_robby, 2);
    QCOMPARE(w->tour_robby, 0);
    QCOMPARE(w->robby_en_jeu, 1);
    QCOMPARE(fond(w->Etiquette3), kGris);
    QCOMPARE(w->fin_partie_vue, 0);

    tavtest::Repondeur rep;
    QString entete;
    rep.attendre(QStringLiteral("joueur_g"), [&](QWidget* b) {
        entete = b->findChild<QLabel*>(QStringLiteral("Etiquette1"))->text();
        // Ticks while the box is up open no other box.
        w->Minuterie2_Timer();
        tavtest::cliquerSur(b, QStringLiteral("Commande1"));
    });
    w->Minuterie2_Timer();
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(entete, QStringLiteral("Well Done! Anna ! You win !"));
    QCOMPARE(w->fin_partie_vue, 1);
    w->Minuterie2_Timer();
    QVERIFY(rep.vues() == QStringList{QStringLiteral("joueur_g")});

    // The board stays empty until End, which records the pupil's pairs.
    QPointer<QWidget> garde(w);
    QTest::mouseClick(w->Fin, Qt::LeftButton);
    QVERIFY(disparue(garde));
    QCOMPARE(g.fiche_eleve.notes[12], 8);
}

void TestMemoireRobby::finDePartie_data()
{
    QTest::addColumn<int>("joueurs");
    QTest::addColumn<int>("eleve");
    QTest::addColumn<int>("robby");
    QTest::addColumn<QString>("boite"); // "" none
    QTest::newRow("5 to 5: a draw") << 2 << 5 << 5 << "match_nul";
    QTest::newRow("6 to 4: the pupil wins") << 2 << 6 << 4 << "joueur_g";
    QTest::newRow("4 to 6: Robby wins") << 2 << 4 << 6 << "ordi_gagne";
    QTest::newRow("9 pairs gone: not yet") << 2 << 5 << 4 << "";
    QTest::newRow("alone, never") << 1 << 10 << 0 << "";
}

void TestMemoireRobby::finDePartie()
{
    QFETCH(int, joueurs);
    QFETCH(int, eleve);
    QFETCH(int, robby);
    QFETCH(QString, boite);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tavtest::fenetreAvecTexte(texteDix());
    installerHorloge();
    Wmemory* w = ouvrirMots(joueurs, 1);
    QVERIFY(w);
    g.score_exercice = eleve;
    w->paires_robby = robby;

    tavtest::Repondeur rep(1000);
    if (!boite.isEmpty())
        rep.cliquer(boite, QStringLiteral("Commande1"));
    w->Minuterie2_Timer();
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(w->fin_partie_vue, boite.isEmpty() ? 0 : 1);
    // A tick later: no second box.
    w->Minuterie2_Timer();
    QCOMPARE(rep.vues().size(), boite.isEmpty() ? 0 : 1);
}

void TestMemoireRobby::joueursDeLaPartie()
{
    // Another memory game opened meanwhile changes the shared players and
    // level; this game keeps its own.
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    Wmemory* w = duel(1);
    QVERIFY(w);
    g.nb_joueurs = 1;
    g.niveau_robby = 2;
    rater(w, 0, 1);
    QCOMPARE(w->tour_robby, 1);
    // Beginner: a random first card does not bring its seen twin.
    w->Etiquette1[1]->hide();
    w->Etiquette1[11]->hide();
    w->Etiquette1[3]->setProperty("Tag", tav::kJoue);
    w->Etiquette1[13]->setProperty("Tag", tav::kJoue);
    tour(w, {3, 8});
    QCOMPARE(w->carte1_robby, 3);
    QCOMPARE(w->carte2_robby, 8);
}

QTEST_MAIN(TestMemoireRobby)
#include "test_memoire_robby.moc"
