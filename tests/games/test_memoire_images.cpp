// The picture memory game: opened by its own load from the menus and the
// launcher, its fifty built-in pictures and the JPEG files of "ico_memo",
// the deal of distinct picture slots from scripted draws, the points where
// it differs from the word game (one-second wait, faces over the card,
// Robby's extra look at a missed pair, squares), and its End.
#include "app/etat.h"
#include "app/feuille1.h"
#include "app/lanceur.h"
#include "games/images_memoire.h"
#include "games/mem_ico.h"
#include "runtime/boite_texte.h"
#include "runtime/couleurs.h"
#include "runtime/formes.h"
#include "runtime/hasard.h"
#include "runtime/pointeur.h"
#include "tests/games/fixture_memoire.h"
#include "tests/support/boites.h"
#include "tests/support/environnement.h"
#include "tests/support/exercices.h"
#include "tests/support/images.h"
#include "tests/support/texte.h"

#include <QBitArray>
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QTest>

using tav::g;
using tav::mem_ico;
using namespace memtest;

namespace {

// A small picture of one colour, saved as JPEG.
QByteArray jpeg(const QColor& c)
{
    QImage i(40, 40, QImage::Format_RGB32);
    i.fill(c);
    QByteArray octets;
    QBuffer b(&octets);
    b.open(QIODevice::WriteOnly);
    i.save(&b, "JPG");
    return octets;
}

QColor centre(const QPixmap& p) { return p.toImage().pixelColor(p.width() / 2, p.height() / 2); }

bool proche(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) < 24 && std::abs(a.green() - b.green()) < 24 && std::abs(a.blue() - b.blue()) < 24;
}

bool memeImage(const QPixmap& a, const QPixmap& b) { return a.toImage() == b.toImage(); }

} // namespace

class TestMemoireImages : public QObject {
    Q_OBJECT
private slots:
    void ouverture_data();
    void ouverture();
    void imagesIntegrees();
    void formesDistinctes();
    void dossierIcoMemo();
    void donne();
    void tourDuJoueur();
    void rateEnDuel();
    void robbyRegardeEncore();
    void derniereParDeRobby();
    void fin_data();
    void fin();
};

void TestMemoireImages::ouverture_data()
{
    QTest::addColumn<QString>("menu"); // "" = launcher number 13
    QTest::addColumn<int>("joueurs");
    QTest::addColumn<QString>("niveau");
    QTest::newRow("launcher 13: duel, advanced") << "" << 2 << "Advanced";
    QTest::newRow("menu j_seul: alone") << "j_seul" << 1 << "";
    QTest::newRow("menu n_débutant: beginner") << "n_débutant" << 2 << "Beginner";
}

void TestMemoireImages::ouverture()
{
    QFETCH(QString, menu);
    QFETCH(int, joueurs);
    QFETCH(QString, niveau);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    principale();
    rt::scripterTirages(tiragesDonne(identite(10), 50));

    const QString ecarts = ouvrirParLanceurOuMenu(13, menu);
    QVERIFY2(ecarts.isEmpty(), qPrintable(ecarts));
    mem_ico* w = ouverte<mem_ico>();
    QVERIFY(w);
    // Only loaded by its openers: its load showed it, with the normal pointer.
    QVERIFY(w->isVisible());
    QCOMPARE(rt::pointeurEcran(), rt::Pointeur::Defaut);
    QCOMPARE(w->nb_joueurs, joueurs);
    QCOMPARE(rt::visible(w->scordi), joueurs == 2);
    QCOMPARE(rt::visible(w->affncoup), joueurs == 1);
    if (joueurs == 2)
        QCOMPARE(w->niveau_jeu->text(), niveau);
    QCOMPARE(g.nb_mots_liste, 50);
    QCOMPARE(fond(w->zone), QColor(168, 224, 27));
    QCOMPARE(fond(w->Etiquette5), kJaune);
    QCOMPARE(fond(w->Etiquette3), kGris);
    for (QLabel* e : {w->scordi, w->scorjoueur, w->affncoup}) {
        QCOMPARE(fond(e), kGris);
        QCOMPARE(e->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    }
    for (int k = 0; k < mem_ico::kCartes; ++k) {
        QVERIFY(w->Dessin4[k]->isHidden());
        QVERIFY(w->Dessin4[k]->testAttribute(Qt::WA_TransparentForMouseEvents));
    }
}

void TestMemoireImages::imagesIntegrees()
{
    // Without the folder the fifty built-in pictures are used; no two of
    // them are alike, or the game would show pairs that are not pairs.
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    principale();
    mem_ico* w = ouvrirImages();
    QVERIFY(w);
    QList<QImage> vues;
    for (int i = 0; i < mem_ico::kImages; ++i) {
        QVERIFY(memeImage(w->Dessin3[i], tav::images_memoire::icone(i)));
        const QImage im = w->Dessin3[i].toImage();
        QVERIFY2(!vues.contains(im), qPrintable(QString::number(i)));
        vues << im;
    }
}

void TestMemoireImages::formesDistinctes()
{
    // A pupil who does not tell colours apart must still tell every
    // picture from every other: seen as ink on white at the size of a small
    // card, no two pictures may cover nearly the same pixels.
    constexpr int kCote = 32;
    QList<QBitArray> masques;
    for (int i = 0; i < mem_ico::kImages; ++i) {
        masques << tavtest::encre(tav::images_memoire::icone(i).toImage(), QSize(kCote, kCote), 235);
        QVERIFY(masques.last().count(true) > 0);
    }
    for (int i = 0; i < masques.size(); ++i)
        for (int j = i + 1; j < masques.size(); ++j) {
            const double ecart = tavtest::ecartEncre(masques[i], masques[j]);
            QVERIFY2(ecart >= 0.12, qPrintable(QStringLiteral("pictures %1 and %2 share %3 of their ink")
                                                   .arg(i).arg(j).arg(1.0 - ecart)));
        }
}

void TestMemoireImages::dossierIcoMemo()
{
    // The JPEG files in name order fill the first slots, whatever the case
    // of their names; a file that cannot be read leaves its slot's own
    // picture, and other kinds of files are not used.
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    principale();
    env.ecrire(QStringLiteral("ico_memo/b.jpg"), jpeg(Qt::green));
    env.ecrire(QStringLiteral("ico_memo/A.JPG"), jpeg(Qt::red));
    env.ecrire(QStringLiteral("ico_memo/c.jpg"), jpeg(Qt::blue));
    env.ecrire(QStringLiteral("ico_memo/d.jpg"), QByteArray("not a picture"));
    env.ecrire(QStringLiteral("ico_memo/0.png"), jpeg(Qt::yellow));
    mem_ico* w = ouvrirImages();
    QVERIFY(w);
    QVERIFY(proche(centre(w->Dessin3[0]), Qt::red));
    QVERIFY(proche(centre(w->Dessin3[1]), Qt::green));
    QVERIFY(proche(centre(w->Dessin3[2]), Qt::blue));
    for (int i = 3; i < mem_ico::kImages; ++i)
        QVERIFY(memeImage(w->Dessin3[i], tav::images_memoire::icone(i)));
    // Card 0 shows slot 0: the red picture.
    QVERIFY(proche(centre(w->Dessin4[0]->pixmap()), Qt::red));
}

void TestMemoireImages::donne()
{
    // Slot numbers are compared as numbers: 1, 5 and 15 all come; a slot
    // drawn again is redrawn, without any limit.
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    principale();
    QList<int> places = identite(20);
    std::swap(places[0], places[19]);
    mem_ico* w = ouvrirImages(1, 1, tiragesDonne({1, 5, 15, 5, 15, 1, 5, 2, 3, 4, 6, 7, 8, 49}, 50, places));
    QVERIFY(w);
    const QStringList dix = {"1", "5", "15", "2", "3", "4", "6", "7", "8", "49"};
    QCOMPARE(w->listcouple, dix + dix);
    QCOMPARE(w->listnontriee.size(), 50);
    QCOMPARE(w->listnontriee.first(), QStringLiteral("0"));
    QCOMPARE(w->listnontriee.last(), QStringLiteral("49"));
    for (int k = 0; k < mem_ico::kCartes; ++k) {
        const int slot = w->listcouple.at(places[k]).toInt();
        QCOMPARE(w->image_carte[k], slot);
        QVERIFY(memeImage(w->Dessin4[k]->pixmap(), w->Dessin3[slot]));
    }
}

void TestMemoireImages::tourDuJoueur()
{
    // The picture goes over the card, which keeps its colour; both stay
    // one second after the second card; the same slot makes a pair.
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    principale();
    mem_ico* w = ouvrirImages();
    QVERIFY(w);
    cliquerCarte(w, 3);
    QVERIFY(w->faceMontree(3));
    QCOMPARE(fond(w->Etiquette1[3]), kDos);

    int lectures = 0;
    double debut = 0;
    pendantLecture() = [&] {
        if (lectures++ == 0)
            debut = horloge();
    };
    cliquerCarte(w, 4);
    pendantLecture() = nullptr;
    QVERIFY(horloge() - debut >= 1.0 - 1e-9);
    QVERIFY(horloge() - debut < 1.0 + 2 * pas());
    QVERIFY(!w->faceMontree(3));
    QVERIFY(!w->faceMontree(4));
    QCOMPARE(w->Tag(3), tav::kJoue);

    prendrePaires(w, {3});
    QVERIFY(!w->surPlateau(3));
    QVERIFY(!w->surPlateau(13));
    QVERIFY(w->Dessin4[13]->isHidden());
    QCOMPARE(g.score_exercice, 1);
    QCOMPARE(w->affncoup->text(), QStringLiteral("2"));
}

void TestMemoireImages::rateEnDuel()
{
    // The pupil's miss only makes Robby's square visible; the colours
    // change when his move starts.
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    principale();
    mem_ico* w = ouvrirImages(2, 1);
    QVERIFY(w);
    cliquerCarte(w, 0);
    cliquerCarte(w, 1);
    QCOMPARE(w->tour_robby, 1);
    QVERIFY(rt::visible(w->Etiquette3));
    QCOMPARE(fond(w->Etiquette3), kGris);
    QCOMPARE(fond(w->Etiquette5), kJaune);
    rt::scripterTirages({tirage(6, 20)});
    w->Minuterie2_Timer();
    QCOMPARE(fond(w->Etiquette3), kJaune);
    QCOMPARE(fond(w->Etiquette5), kGris);
    QVERIFY(w->faceMontree(0));
    QVERIFY(w->faceMontree(6));
}

void TestMemoireImages::robbyRegardeEncore()
{
    // Robby's missed pair stays 0.2 s more, both faces showing, before it
    // is turned back.
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    principale();
    mem_ico* w = ouvrirImages(2, 2);
    QVERIFY(w);
    cliquerCarte(w, 0);
    cliquerCarte(w, 1);
    rt::scripterTirages({tirage(6, 20)});
    w->Minuterie2_Timer();

    int lectures = 0;
    double debut = 0;
    bool visibles = true;
    pendantLecture() = [&] {
        if (lectures++ == 0)
            debut = horloge();
        visibles = visibles && w->faceMontree(0) && w->faceMontree(6);
    };
    w->Minuterie1_Timer();
    pendantLecture() = nullptr;
    QVERIFY(lectures > 0);
    QVERIFY(visibles);
    QVERIFY(horloge() - debut >= 0.2 - 1e-9);
    QVERIFY(horloge() - debut < 0.2 + 2 * pas());
    QVERIFY(!w->faceMontree(0));
    QVERIFY(!w->faceMontree(6));
    QCOMPARE(w->robby_en_jeu, 0);
    QCOMPARE(w->Tag(6), tav::kJoue);

    // A pair is turned back at once.
    cliquerCarte(w, 2);
    cliquerCarte(w, 3);
    rt::scripterTirages({tirage(12, 20)});
    w->Minuterie2_Timer();
    QCOMPARE(w->carte1_robby, 2);
    QCOMPARE(w->carte2_robby, 12);
    lectures = 0;
    pendantLecture() = [&] { ++lectures; };
    w->Minuterie1_Timer();
    pendantLecture() = nullptr;
    QCOMPARE(lectures, 0);
    QCOMPARE(w->paires_robby, 1);
}

void TestMemoireImages::derniereParDeRobby()
{
    // When Robby takes the last pair the squares stay as they are.
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    principale();
    mem_ico* w = ouvrirImages(2, 2);
    QVERIFY(w);
    prendrePaires(w, {0, 1, 2, 3, 4, 5, 6, 7, 8});
    w->Etiquette1[9]->setProperty("Tag", tav::kJoue);
    w->Etiquette1[19]->setProperty("Tag", tav::kJoue);
    w->tour_robby = 1;
    w->carte1_joueur = 9;
    w->carte2_joueur = 19;
    // Robby takes 19 and its twin 9 (both seen), the last pair.
    w->Minuterie2_Timer();
    QCOMPARE(w->carte1_robby, 19);
    w->Minuterie1_Timer();
    QCOMPARE(w->paires_robby, 1);
    QCOMPARE(w->tour_robby, 0);
    QCOMPARE(fond(w->Etiquette3), kJaune);

    tavtest::Repondeur rep;
    rep.cliquer(QStringLiteral("joueur_g"), QStringLiteral("Commande1"));
    w->Minuterie2_Timer();
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
}

void TestMemoireImages::fin_data()
{
    QTest::addColumn<int>("paires");
    QTest::addColumn<int>("rates");
    QTest::addColumn<int>("note");  // -1: nothing recorded
    QTest::addColumn<int>("moyenne");
    QTest::addColumn<int>("faits");
    // The slot held 7 once: the new mean is truncated.
    QTest::newRow("9 pairs, 1 miss: 8, mean 7.5 gives 7") << 9 << 1 << 8 << 7 << 2;
    QTest::newRow("one attempt: nothing") << 0 << 1 << -1 << 7 << 1;
}

void TestMemoireImages::fin()
{
    QFETCH(int, paires);
    QFETCH(int, rates);
    QFETCH(int, note);
    QFETCH(int, moyenne);
    QFETCH(int, faits);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = principale();
    g.fiche_eleve.notes[12] = 7;
    g.fiche_eleve.nb_faits[12] = 1;
    mem_ico* w = ouvrirImages();
    QVERIFY(w);
    QPointer<QWidget> garde(w);
    masquerPourLaFin(f);
    jouerPairesPuisRates(w, paires, rates);
    QTest::mouseClick(w->Fin, Qt::LeftButton);
    QVERIFY(disparue(garde));
    QCOMPARE(g.resultats_a_sauver, note < 0 ? 0 : 1);
    QCOMPARE(g.fiche_eleve.notes[12], moyenne);
    QCOMPARE(g.fiche_eleve.nb_faits[12], faits);
    // A recorded game switches the tutor timer on; the text keeps its colour.
    QCOMPARE(f->Minuterie1->enabled(), note >= 0);
    QVERIFY(tavtest::texteMontre(f));
    QCOMPARE(f->Texte1->palette().color(QPalette::Text), QColor(0, 0, 200));
}

QTEST_MAIN(TestMemoireImages)
#include "test_memoire_images.moc"
