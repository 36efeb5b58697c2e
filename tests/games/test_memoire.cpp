// The word memory game on a real main window holding an analysed text: its
// roads in (menus with their instruction box, launcher), the word list, the
// deal from scripted draws with its refusals and its redraw limit, the
// text's own word file, the pupil's clicks with the wait after his second
// card, and the End that folds slot 12 once.
#include "app/etat.h"
#include "app/feuille1.h"
#include "app/lanceur.h"
#include "games/wmemory.h"
#include "runtime/boite_texte.h"
#include "runtime/couleurs.h"
#include "runtime/formes.h"
#include "runtime/hasard.h"
#include "runtime/pointeur.h"
#include "tests/games/fixture_memoire.h"
#include "tests/support/boites.h"
#include "tests/support/environnement.h"
#include "tests/support/exercices.h"
#include "tests/support/texte.h"

#include <QDir>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>

using tav::g;
using tav::Wmemory;
using namespace memtest;

namespace {

// Reads the word of each card in card order, whether or not it shows: a label's text is there even
// while the label is hidden. The result can therefore be compared with the deal before a card has
// been turned.
QStringList motsDesCartes(const Wmemory* w)
{
    QStringList l;
    for (const QLabel* e : w->Etiquette2)
        l << e->text();
    return l;
}

// Words "Word01" ... "WordNN": different words that fit on a card.
QStringList motsNumerotes(int n)
{
    // Numbering starts at 1, so list position 0 holds "Word01" and position n - 1 holds "WordNN".
    // The number is padded to two digits, which keeps the words the same length up to 99.
    QStringList l;
    for (int i = 1; i <= n; ++i)
        l << QStringLiteral("Word%1").arg(i, 2, 10, QLatin1Char('0'));
    return l;
}

// The refusal tests rely on this word being wider than a card, so it has to stay long whatever
// font the labels use.
const QString kLong = QStringLiteral("Supercalifragilisticexpialidocious");

} // namespace

// Each test sets up the same way and in this order: the environment, the state prepared from it,
// the main window with its text, then the game. The order matters because the game deals its cards
// from that text while it opens, and because g is global: without a fresh state, marks and word
// counts would leak from one test or row into the next.
class TestMemoire : public QObject {
    Q_OBJECT
private slots:
    void ouverture_data();
    void ouverture();
    void listeDeMots_data();
    void listeDeMots();
    void donne();
    void refus_data();
    void refus();
    void limiteDeTirages();
    void listePerso_data();
    void listePerso();
    void carteAppuyee();
    void tours_data();
    void tours();
    void attenteApresDeuxiemeCarte();
    void clicsIgnoresPendantRobby();
    void fin_data();
    void fin();
    void finDeuxFois();
    void aide();
};

// ---- Opening -------------------------------------------------------------------

void TestMemoire::ouverture_data()
{
    QTest::addColumn<QString>("menu");  // "" = launcher number 12
    QTest::addColumn<int>("joueurs");
    QTest::addColumn<QString>("niveau");
    QTest::newRow("launcher 12: duel, advanced") << "" << 2 << "Advanced";
    // Alone, the level is left empty because the test compares the level label for two players
    // only.
    QTest::newRow("menu j2_seul: alone") << "j2_seul" << 1 << "";
    QTest::newRow("menu n2_débutant: beginner") << "n2_débutant" << 2 << "Beginner";
    QTest::newRow("menu n2_confirmé: advanced") << "n2_confirmé" << 2 << "Advanced";
}

void TestMemoire::ouverture()
{
    QFETCH(QString, menu);
    QFETCH(int, joueurs);
    QFETCH(QString, niveau);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    principale();
    // A score other than 0 is left behind on purpose, so the check for 0 further down proves that
    // opening the game resets it.
    g.score_exercice = 5;
    // The draws must be scripted before the window opens, since the deal happens during the
    // opening. Ten different positions for ten words mean that no draw is refused.
    rt::scripterTirages(tiragesDonne(identite(10), 10));

    // The helper returns a description of what went wrong on the way in. An empty string means
    // that the launcher or the menu behaved as expected, otherwise the text becomes the failure
    // message.
    const QString ecarts = ouvrirParLanceurOuMenu(12, menu);
    QVERIFY2(ecarts.isEmpty(), qPrintable(ecarts));
    Wmemory* w = ouverte<Wmemory>();
    QVERIFY(w);
    QVERIFY(w->isVisible());
    QCOMPARE(w->nb_joueurs, joueurs);

    // The bar for one or two players.
    const bool duel = joueurs == 2;
    // Four widgets belong to the duel and two, the count of tries and its caption, to the pupil
    // alone. The two sets are never shown together, while the pupil's own label and score show in
    // both modes.
    QCOMPARE(rt::visible(w->Etiquette3), duel);
    QCOMPARE(rt::visible(w->Dessin1), duel);
    QCOMPARE(rt::visible(w->scordi), duel);
    QCOMPARE(rt::visible(w->niveau_jeu), duel);
    QCOMPARE(rt::visible(w->lbl_ncoup), !duel);
    QCOMPARE(rt::visible(w->affncoup), !duel);
    QVERIFY(rt::visible(w->Etiquette5));
    QVERIFY(rt::visible(w->scorjoueur));
    if (duel)
        QCOMPARE(w->niveau_jeu->text(), niveau);

    // The load's state, captions and colours.
    QCOMPARE(w->aide->text(), QStringLiteral("Help"));
    QCOMPARE(w->Fin->text(), QStringLiteral("End"));
    QCOMPARE(w->lbl_ncoup->text(), QStringLiteral("number of tries"));
    QCOMPARE(g.score_exercice, 0);
    // Cards are numbered 0 to 19, so 99 can't be a card: no first card has been turned yet.
    QCOMPARE(w->carte1_joueur, 99);
    // The count is a double because each card turned adds half an attempt.
    QCOMPARE(w->nb_coups, 0.0);
    QCOMPARE(w->scorjoueur->text(), QStringLiteral("0"));
    QCOMPARE(w->affncoup->text(), QStringLiteral("0"));
    QCOMPARE(fond(w->zone), QColor(168, 224, 27));
    QCOMPARE(fond(w->Picture1), QColor(168, 224, 27));
    QCOMPARE(fond(w->Fin), QColor(125, 202, 26));
    QCOMPARE(fond(w->Etiquette5), kJaune);
    QCOMPARE(fond(w->Etiquette3), kGris);
    // Minuterie2 already runs after the opening, even for a pupil alone, while Minuterie1 stays
    // off until Robby makes a move.
    QVERIFY(w->Minuterie2->enabled());
    QCOMPARE(w->Minuterie2->interval(), 500);
    QVERIFY(!w->Minuterie1->enabled());
    QCOMPARE(rt::pointeurEcran(), rt::Pointeur::Defaut);
    for (int k = 0; k < Wmemory::kCartes; ++k) {
        QCOMPARE(fond(w->Etiquette1[k]), kDos);
        QVERIFY(!w->faceMontree(k));
        QVERIFY(w->Tag(k).isEmpty());
    }
}

// ---- The word list and the deal -----------------------------------------------------

void TestMemoire::listeDeMots_data()
{
    QTest::addColumn<QString>("texte");
    // The expected entries are in capitals with one blank on each side, the form in which the game
    // stores a word and shows it on a card.
    QTest::addColumn<QStringList>("liste");
    QTest::newRow("text order, repeats kept") << "The cat and the dog." << QStringList{" THE ", " CAT ", " AND ", " THE ", " DOG "};
    QTest::newRow("last word without a stop") << "Sun and moon" << QStringList{" SUN ", " AND ", " MOON "};
    // Only the first hyphen goes: "-well" gives WELL, but "--done" keeps its second one and gives
    // -DONE.
    QTest::newRow("one leading hyphen dropped") << "-well --done" << QStringList{" WELL ", " -DONE "};
    // Dropping the hyphen leaves an empty word, and its two framing blanks remain as an entry of
    // their own. It still counts, so this text has three entries.
    QTest::newRow("a lone hyphen is an empty entry") << "one - two" << QStringList{" ONE ", "  ", " TWO "};
    // The comma and the line break end a word just as a blank does, and the capitals cover
    // accented letters too: "été" becomes "ÉTÉ".
    QTest::newRow("apostrophes, digits and accents stay in the word")
        << QStringLiteral("l'été 1999, s'il\r\nvous") << QStringList{QStringLiteral(" L'ÉTÉ "), " 1999 ", " S'IL ", " VOUS "};
}

void TestMemoire::listeDeMots()
{
    QFETCH(QString, texte);
    QFETCH(QStringList, liste);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = principale(texte);
    // Emptied so that the comparison below can only hold if opening the game fills it again from
    // the main window.
    g.texte_courant.clear();
    Wmemory* w = ouvrirMots(1, 1, {});
    QVERIFY(w);
    QCOMPARE(w->listnontriee, liste);
    // The count includes repeats: "The cat and the dog." gives 5, not 4.
    QCOMPARE(g.nb_mots_liste, liste.size());
    QCOMPARE(g.texte_courant, f->Texte1->texte());
    QCOMPARE(w->liste_perso_chargee, 0);
    // However few its words, the board is dealt.
    for (const QString& m : motsDesCartes(w))
        QVERIFY2(liste.contains(m), qPrintable(m));
}

void TestMemoire::donne()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    principale();
    // Faces drawn in the order 3, 0, 1, 2, 4 ... 9; card k gets entry 19 - k.
    QList<int> places = identite(20);
    // The reversed places run from 19 down to 0. Card 0 gets entry 19, the word of face 9, while
    // cards 9 and 19 get entries 10 and 0, which are the two copies of word 3.
    std::reverse(places.begin(), places.end());
    Wmemory* w = ouvrirMots(1, 1, tiragesDonne({3, 0, 1, 2, 4, 5, 6, 7, 8, 9}, 10, places));
    QVERIFY(w);
    const QStringList dix = {carteMot(3), carteMot(0), carteMot(1), carteMot(2), carteMot(4),
                             carteMot(5), carteMot(6), carteMot(7), carteMot(8), carteMot(9)};
    // The list holds the ten faces in the order drawn, then the same ten again, so entries i and i
    // + 10 make a pair.
    QCOMPARE(w->listcouple, dix + dix);
    for (int k = 0; k < Wmemory::kCartes; ++k) {
        QCOMPARE(w->Etiquette2[k]->text(), w->listcouple.at(19 - k));
        QVERIFY(w->Etiquette2[k]->isHidden());
        // With no background of its own, a word lets the colour of the card beneath it show
        // through.
        QVERIFY(!w->Etiquette2[k]->autoFillBackground());
    }
}

void TestMemoire::refus_data()
{
    QTest::addColumn<int>("nbMots");     // "Word01" ... before "at" and the long word
    // A refused draw is followed by another for the same face, so each row needs ten positions
    // plus one for each refusal.
    QTest::addColumn<QList<int>>("positions");
    QTest::addColumn<QStringList>("premieres"); // the first faces chosen

    // Positions: 0 .. nbMots - 1 the numbered words, nbMots "at", nbMots + 1 the long word.
    QTest::newRow("40 different words: a two-letter word is refused")
        << 40 << QList<int>{40, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9} << QStringList{" WORD01 ", " WORD02 "};
    // This text has 39 different words against 42 in the row above. "at", at position 37, is
    // therefore taken at once and ten draws are enough.
    QTest::newRow("under 40 different words: a two-letter word is taken")
        << 37 << QList<int>{37, 0, 1, 2, 3, 4, 5, 6, 7, 8} << QStringList{" AT ", " WORD01 "};
    // Position 38 is the long word. It is refused although this text is under the limit that lets
    // short words in, so width is tested whatever the number of words.
    QTest::newRow("a word too wide for a card is refused")
        << 37 << QList<int>{38, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9} << QStringList{" WORD01 ", " WORD02 "};
    // Word 0 is taken on the first draw and refused on the next two. Twelve positions thus make
    // ten faces.
    QTest::newRow("a word chosen already is refused")
        << 37 << QList<int>{0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9} << QStringList{" WORD01 ", " WORD02 ", " WORD03 "};
}

void TestMemoire::refus()
{
    QFETCH(int, nbMots);
    QFETCH(QList<int>, positions);
    QFETCH(QStringList, premieres);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    principale((motsNumerotes(nbMots) << QStringLiteral("at") << kLong).join(QLatin1Char(' ')));
    // The rows depend on which side of 40 this count falls, and the draws are scripted for this
    // many words, so it is checked before the game opens.
    QCOMPARE(g.nb_mots_differents, nbMots + 2);
    Wmemory* w = ouvrirMots(1, 1, tiragesDonne(positions, nbMots + 2));
    QVERIFY(w);
    // The order of the first faces shows that a refused draw leaves no gap: the next accepted word
    // takes the same place.
    QCOMPARE(w->listcouple.mid(0, premieres.size()), premieres);
    QVERIFY(!w->listcouple.contains(QLatin1Char(' ') + kLong.toUpper() + QLatin1Char(' ')));
    // Ten different faces, each on two cards.
    const QStringList faces = w->listcouple.mid(0, 10);
    // A set drops repeats, so a size of 10 proves that the ten faces all differ.
    QCOMPARE(QSet<QString>(faces.begin(), faces.end()).size(), 10);
    for (const QString& m : faces)
        QCOMPARE(motsDesCartes(w).count(m), 2);
}

void TestMemoire::limiteDeTirages()
{
    // Three words cannot make ten faces: after 500 redraws in all the words
    // drawn are taken, each face from then on tested once and redrawn once.
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    principale(QStringLiteral("Apple berry cherry."));
    QList<int> positions{0};          // face 0: APPLE
    // These are the first draw for face 1 and its 501 redraws. The last one is kept without a
    // test, although APPLE is already face 0.
    positions << QList<int>(502, 0);  // face 1: APPLE refused 501 times, then taken
    positions << 0 << 1;              // face 2: APPLE refused, BERRY taken
    positions << 1 << 2;              // face 3: BERRY refused, CHERRY taken
    // CHERRY at position 2 is always taken by now, so it is refused once. The redraw gives APPLE,
    // which is kept although it is a repeat.
    for (int i = 4; i < 10; ++i)
        positions << 2 << 0;          // faces 4 to 9: refused, APPLE taken
    Wmemory* w = ouvrirMots(1, 1, tiragesDonne(positions, 3));
    QVERIFY(w);
    // APPLE fills eight of the ten faces, so it lies on sixteen of the twenty cards.
    QCOMPARE(w->listcouple.mid(0, 10), (QStringList{" APPLE ", " APPLE ", " BERRY ", " CHERRY ", " APPLE ", " APPLE ",
                                                    " APPLE ", " APPLE ", " APPLE ", " APPLE "}));
    // No places were passed to the deal here, and entry k then lies on card k. The click tests
    // count on this: cards k and k + 10 are a pair.
    QCOMPARE(motsDesCartes(w), w->listcouple);
}

void TestMemoire::listePerso_data()
{
    QTest::addColumn<bool>("groupe");
    QTest::addColumn<QString>("fichier");
    QTest::addColumn<QByteArray>("contenu");
    QTest::addColumn<QStringList>("liste"); // empty: the text's words stay

    const QStringList dix = {" SUN ", " MOON ", " STAR ", " TREE ", " ROSE ", " LAKE ", " HILL ", " BIRD ", " FISH ", " WOLF "};
    // Commas and line ends both separate items, so four lines of uneven length still give ten
    // words in reading order.
    const QByteArray texteDix = "sun,moon,star\r\ntree,rose,lake\r\nhill,bird,fish\r\nwolf\r\n";
    QTest::newRow("ten items replace the text's words") << false << "conte.fsh" << texteDix << dix;
    // Ten words are the least that can fill the board with different faces. With nine, the file is
    // left aside as a whole and not completed from the text.
    QTest::newRow("nine items change nothing")
        << false << "conte.fsh" << QByteArray("sun,moon,star,tree,rose,lake,hill,bird,fish\r\n") << QStringList();
    // "Sun" becomes SUN like the rest, and "frog" and "duck", the eleventh and twelfth items, are
    // dropped.
    QTest::newRow("twelve items: the first ten, upper-cased")
        << false << "conte.fsh" << QByteArray("Sun,moon,star,tree,rose,lake,hill,bird,fish,wolf,frog,duck\r\n") << dix;
    QTest::newRow("the group's own folder") << true << "classe/conte.fsh" << texteDix << dix;
    QTest::newRow("no file") << false << "" << QByteArray() << QStringList();
}

void TestMemoire::listePerso()
{
    QFETCH(bool, groupe);
    QFETCH(QString, fichier);
    QFETCH(QByteArray, contenu);
    QFETCH(QStringList, liste);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    principale();
    // The word file takes the text's name with another ending: conte.txt leads to conte.fsh. With
    // the group library on, it is looked for in a folder named after the group file, so classe.tav
    // leads to classe/conte.fsh.
    g.fichier_texte = QStringLiteral("conte.txt");
    g.fichier_groupe = QStringLiteral("classe.tav");
    g.bibliotheque_groupe = groupe ? 1 : 0;
    QDir().mkpath(env.programme() + QStringLiteral("classe"));
    if (!fichier.isEmpty())
        env.ecrire(fichier, contenu);

    // The board is dealt twice when the file is used: no draws scripted.
    Wmemory* w = ouvrirMots(1, 1, {});
    QVERIFY(w);
    // The main text also has ten words, so the count is 10 in both outcomes. Only the flag and the
    // list itself tell which source was used.
    if (liste.isEmpty()) {
        QCOMPARE(w->liste_perso_chargee, 0);
        QCOMPARE(g.nb_mots_liste, 10);
        QCOMPARE(w->listnontriee.first(), carteMot(0));
        return;
    }
    QCOMPARE(w->liste_perso_chargee, 1);
    QCOMPARE(w->listnontriee, liste);
    QCOMPARE(g.nb_mots_liste, 10);
    // Each of the ten words lies on exactly two cards.
    for (const QString& m : liste)
        QCOMPARE(motsDesCartes(w).count(m), 2);
}

// ---- The pupil's turns --------------------------------------------------------------

void TestMemoire::carteAppuyee()
{
    // The face shows as soon as the card is pressed, before the release.
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    principale();
    Wmemory* w = ouvrirMots();
    QVERIFY(w);
    // A widget's geometry is given in its parent's coordinates, the ones childAt expects. Looking
    // the card up once before the press shows that the same lookup afterwards is a fair test.
    const QPoint centre = w->Etiquette1[4]->geometry().center();
    QCOMPARE(w->zone->childAt(centre), w->Etiquette1[4]);
    QTest::mousePress(w->Etiquette1[4], Qt::LeftButton);
    QVERIFY(w->faceMontree(4));
    QCOMPARE(fond(w->Etiquette1[4]), QColor(Qt::white));
    // Pressing only shows the face. The half attempt and the record of the first card come with
    // the release.
    QCOMPARE(w->nb_coups, 0.0);
    // The word now lies over the card and the click still reaches the card.
    QCOMPARE(w->zone->childAt(centre), w->Etiquette1[4]);
    QTest::mouseRelease(w->Etiquette1[4], Qt::LeftButton);
    QCOMPARE(w->nb_coups, 0.5);
    QCOMPARE(w->premiere_retournee, 1);
    QCOMPARE(w->carte1_joueur, 4);
}

void TestMemoire::tours_data()
{
    QTest::addColumn<int>("joueurs");
    QTest::addColumn<QList<int>>("clics");
    QTest::addColumn<double>("coups");
    QTest::addColumn<int>("paires");
    QTest::addColumn<int>("tourRobby");
    QTest::addColumn<bool>("minuterie2");
    // Cards marked here were turned back after a miss. Cards taken as a pair leave the board
    // without a mark.
    QTest::addColumn<QList<int>>("marquees");
    QTest::addColumn<QList<int>>("retirees");
    QTest::addColumn<QList<int>>("visibles"); // faces left showing

    QTest::newRow("a pair leaves the board, the pupil plays again")
        << 1 << QList<int>{2, 12} << 1.0 << 1 << 0 << false << QList<int>{} << QList<int>{2, 12} << QList<int>{};
    QTest::newRow("a pair in the duel too")
        << 2 << QList<int>{2, 12} << 1.0 << 1 << 0 << false << QList<int>{} << QList<int>{2, 12} << QList<int>{};
    // Minuterie2 starts again after a miss even when the pupil plays alone and no turn passes to
    // Robby.
    QTest::newRow("alone, a miss turns both back and marks them")
        << 1 << QList<int>{2, 3} << 1.0 << 0 << 0 << true << QList<int>{2, 3} << QList<int>{} << QList<int>{};
    QTest::newRow("in the duel, a miss hands over to Robby")
        << 2 << QList<int>{2, 3} << 1.0 << 0 << 1 << true << QList<int>{2, 3} << QList<int>{} << QList<int>{};
    // The second click on a card already showing is ignored: it neither adds a half attempt nor
    // makes the card a pair with itself.
    QTest::newRow("the same card twice counts once")
        << 1 << QList<int>{5, 5} << 0.5 << 0 << 0 << false << QList<int>{} << QList<int>{} << QList<int>{5};
    QTest::newRow("a removed card takes no clicks")
        << 1 << QList<int>{2, 12, 2, 12} << 1.0 << 1 << 0 << false << QList<int>{} << QList<int>{2, 12} << QList<int>{};
    // Five cards turned make 2.5 attempts. The miss on 1 and 2 starts Minuterie2, and turning card
    // 7 stops it again, which is why it is expected off here.
    QTest::newRow("pair then miss then first card")
        << 1 << QList<int>{0, 10, 1, 2, 7} << 2.5 << 1 << 0 << false << QList<int>{1, 2} << QList<int>{0, 10}
        << QList<int>{7};
}

void TestMemoire::tours()
{
    QFETCH(int, joueurs);
    QFETCH(QList<int>, clics);
    QFETCH(double, coups);
    QFETCH(int, paires);
    QFETCH(int, tourRobby);
    QFETCH(bool, minuterie2);
    QFETCH(QList<int>, marquees);
    QFETCH(QList<int>, retirees);
    QFETCH(QList<int>, visibles);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    principale();
    Wmemory* w = ouvrirMots(joueurs, 2);
    QVERIFY(w);
    for (int k : clics)
        cliquerCarte(w, k);

    QCOMPARE(w->nb_coups, coups);
    // During play the score is the number of pairs. End replaces it with the mark when there is
    // one to record.
    QCOMPARE(g.score_exercice, paires);
    QCOMPARE(w->scorjoueur->text(), QString::number(paires));
    QCOMPARE(w->tour_robby, tourRobby);
    QCOMPARE(w->Minuterie2->enabled(), minuterie2);
    QVERIFY(!w->Minuterie1->enabled());
    for (int k = 0; k < Wmemory::kCartes; ++k) {
        QCOMPARE(w->Tag(k) == tav::kJoue, marquees.contains(k));
        QCOMPARE(w->surPlateau(k), !retirees.contains(k));
        // The word label is separate from the card, so it has to vanish along with a card that has
        // been taken.
        QCOMPARE(rt::visible(w->Etiquette2[k]) && retirees.contains(k), false);
        QCOMPARE(w->faceMontree(k), visibles.contains(k));
        if (!visibles.contains(k) && !retirees.contains(k))
            QCOMPARE(fond(w->Etiquette1[k]), kDos);
    }
    // The attempts show as a whole number after a second card.
    if (coups == static_cast<int>(coups))
        QCOMPARE(w->affncoup->text(), QString::number(static_cast<int>(coups)));
    // Who plays next.
    const bool aRobby = joueurs == 2 && tourRobby == 1;
    // Yellow shows who is to play and grey who waits: Etiquette3 is Robby's label and Etiquette5
    // the pupil's.
    QCOMPARE(fond(w->Etiquette3), aRobby ? kJaune : kGris);
    QCOMPARE(fond(w->Etiquette5), aRobby ? kGris : kJaune);
}

void TestMemoire::attenteApresDeuxiemeCarte()
{
    // Both faces stay 1.5 s with the hourglass; clicks made meanwhile are
    // handled after the wait.
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    principale();
    Wmemory* w = ouvrirMots();
    QVERIFY(w);
    cliquerCarte(w, 1);

    // The function set below is called again and again while the game waits. The first call notes
    // the start and queues a click, and each call checks the faces and the pointer. Once a flag
    // has turned false it stays so, and one bad moment fails the test.
    int lectures = 0;
    double debut = 0;
    bool facesVues = true;
    bool sablier = true;
    pendantLecture() = [&] {
        if (lectures++ == 0) {
            debut = horloge();
            // A click that comes in while the window is busy.
            QCoreApplication::postEvent(w->Etiquette1[4], new QMouseEvent(QEvent::MouseButtonPress, QPointF(5, 5),
                                                                          QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                                                                          Qt::NoModifier));
        }
        facesVues = facesVues && w->faceMontree(1) && w->faceMontree(2);
        sablier = sablier && rt::pointeurEcran() == rt::Pointeur::Sablier;
    };
    // This call returns only when the wait is over, so reading the clock right after it gives the
    // end of the wait.
    cliquerCarte(w, 2);
    const double fin = horloge();
    // The function refers to local variables of this test, so it must be removed before they go
    // out of scope.
    pendantLecture() = nullptr;
    QVERIFY(facesVues);
    QVERIFY(sablier);
    // The lower bound leaves room for rounding in the doubles. The upper one allows two steps of
    // the clock, since the wait can only notice its end at a step.
    QVERIFY2(fin - debut >= 1.5 - 1e-9 && fin - debut < 1.5 + 2 * pas(), qPrintable(QString::number(fin - debut)));
    QVERIFY(!w->faceMontree(1));
    QVERIFY(!w->faceMontree(2));
    QCOMPARE(rt::pointeurEcran(), rt::Pointeur::Defaut);
    // The click made during the wait turns card 4 now.
    QVERIFY(!w->faceMontree(4));
    // Only now is the queued press delivered. A press without its release is enough to show the
    // face.
    QCoreApplication::processEvents();
    QVERIFY(w->faceMontree(4));
}

void TestMemoire::clicsIgnoresPendantRobby()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    principale();
    Wmemory* w = ouvrirMots(2, 2);
    QVERIFY(w);
    // Cards 0 and 1 differ, so this miss gives Robby the turn.
    cliquerCarte(w, 0);
    cliquerCarte(w, 1);
    QCOMPARE(w->tour_robby, 1);
    cliquerCarte(w, 5);
    QVERIFY(!w->faceMontree(5));
    QCOMPARE(w->nb_coups, 1.0);
    // The fields are set by hand to separate the two locks: first the turn alone blocked the
    // click, now Robby's move under way must do so by itself.
    w->tour_robby = 0;
    w->robby_en_jeu = 1;
    cliquerCarte(w, 5);
    QVERIFY(!w->faceMontree(5));
    QCOMPARE(w->nb_coups, 1.0);
    QCOMPARE(w->premiere_retournee, 0);
}

// ---- End ---------------------------------------------------------------------------------

void TestMemoire::fin_data()
{
    QTest::addColumn<int>("joueurs");
    QTest::addColumn<int>("paires");   // pairs (k, k + 10) taken first
    // The duel allows only one miss because the turn then passes to Robby and further clicks are
    // ignored.
    QTest::addColumn<int>("rates");    // then misses (0, 1) ... alone; one miss in the duel
    QTest::addColumn<int>("cartesSeules"); // a last lone card turned
    QTest::addColumn<int>("noteAvant");
    QTest::addColumn<int>("faitsAvant");
    QTest::addColumn<int>("note");     // -1: nothing recorded
    QTest::addColumn<int>("moyenne");
    QTest::addColumn<int>("faits");

    QTest::newRow("ten pairs in ten attempts give 9") << 1 << 10 << 0 << 0 << 0 << 0 << 9 << 9 << 1;
    QTest::newRow("two pairs in 21 attempts give 0") << 1 << 2 << 19 << 0 << 0 << 0 << 0 << 0 << 1;
    // The new mean weighs the old one by the exercises done: (4 x 1 + 0) / 2 = 2.
    QTest::newRow("no pair in two attempts gives 0") << 1 << 0 << 2 << 0 << 4 << 1 << 0 << 2 << 2;
    QTest::newRow("three pairs in five attempts give 2") << 1 << 3 << 2 << 0 << 0 << 0 << 2 << 2 << 1;
    QTest::newRow("one attempt records nothing") << 1 << 0 << 1 << 0 << 6 << 3 << -1 << 6 << 3;
    QTest::newRow("one card turned records nothing") << 1 << 0 << 0 << 1 << 6 << 3 << -1 << 6 << 3;
    // A pair and a lone card make 1.5 attempts. One full attempt isn't enough for a record, but
    // anything beyond it is, even an unfinished one.
    QTest::newRow("three cards make a record") << 1 << 1 << 0 << 1 << 0 << 0 << 0 << 0 << 1;
    // The miss costs nothing here: three pairs give 3, whereas alone three pairs with two misses
    // give 2.
    QTest::newRow("in the duel the mark is the pairs") << 2 << 3 << 1 << 0 << 0 << 0 << 3 << 3 << 1;
    // (7 x 1 + 8) / 2 = 7.5 becomes 8 here and (7 x 1 + 6) / 2 = 6.5 becomes 6 in the next row: a
    // half goes to the even neighbour.
    QTest::newRow("the new mean rounds 7.5 to 8") << 1 << 9 << 1 << 0 << 7 << 1 << 8 << 8 << 2;
    QTest::newRow("the new mean rounds 6.5 to 6") << 2 << 6 << 0 << 0 << 7 << 1 << 6 << 6 << 2;
}

void TestMemoire::fin()
{
    QFETCH(int, joueurs);
    QFETCH(int, paires);
    QFETCH(int, rates);
    QFETCH(int, cartesSeules);
    QFETCH(int, noteAvant);
    QFETCH(int, faitsAvant);
    QFETCH(int, note);
    QFETCH(int, moyenne);
    QFETCH(int, faits);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = principale();
    g.fiche_eleve.notes[12] = static_cast<qint16>(noteAvant);
    g.fiche_eleve.nb_faits[12] = static_cast<qint16>(faitsAvant);
    // Kept so that the end of the test can show that the game leaves the pupil's speed and the
    // number of exercises as they were.
    const qint32 vitesse = g.fiche_eleve.vitesse;
    const int exercices = g.nb_exercices;
    Wmemory* w = ouvrirMots(joueurs, 2);
    QVERIFY(w);
    // The guarded pointer turns null when the window is destroyed. After End, w itself may point
    // to freed memory, so only the guard is used.
    QPointer<QWidget> garde(w);
    masquerPourLaFin(f);

    jouerPairesPuisRates(w, paires, rates);
    // Turning card 0 more than once would count only once, so the column is meant to hold 0 or 1.
    for (int i = 0; i < cartesSeules; ++i)
        cliquerCarte(w, 0);

    QTest::mouseClick(w->Fin, Qt::LeftButton);
    QVERIFY(disparue(garde));
    // The request to save is raised only when a mark was recorded. In the rows with -1, the mean
    // and the count must also equal their values from before.
    QCOMPARE(g.resultats_a_sauver, note < 0 ? 0 : 1);
    if (note >= 0)
        QCOMPARE(g.score_exercice, note);
    QCOMPARE(g.fiche_eleve.notes[12], moyenne);
    QCOMPARE(g.fiche_eleve.nb_faits[12], faits);
    // Only slot 12 changes.
    QCOMPARE(g.fiche_eleve.vitesse, vitesse);
    QCOMPARE(g.nb_exercices, exercices);
    // The main window's text and toolbar come back, the text in black; the
    // tutor timer is left alone.
    QVERIFY(tavtest::texteMontre(f));
    QCOMPARE(f->Texte1->palette().color(QPalette::Text), QColor(0, 0, 0));
    QVERIFY(!f->Minuterie1->enabled());
    QCOMPARE(rt::pointeurEcran(), rt::Pointeur::Defaut);
}

void TestMemoire::finDeuxFois()
{
    // A second End (a queued click, or one during Robby's move) does
    // nothing: the mark is folded once, the timers stay stopped and the
    // hourglass of the move is gone.
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    principale();
    Wmemory* w = ouvrirMots(2, 2);
    QVERIFY(w);
    QPointer<QWidget> garde(w);
    // One pair makes the mark 1. With the miss that follows it comes to two attempts, enough for a
    // record.
    prendrePaires(w, {5});
    cliquerCarte(w, 0);
    cliquerCarte(w, 1);
    // Robby's choice of a card is drawn at random, so it is scripted before his timer is called by
    // hand.
    rt::scripterTirages({tirage(7, 20)});
    w->Minuterie2_Timer();
    QVERIFY(w->Minuterie1->enabled());
    QCOMPARE(rt::pointeurEcran(), rt::Pointeur::Sablier);

    w->Fin_Click();
    w->Fin_Click();
    QVERIFY(!w->Minuterie1->enabled());
    QVERIFY(!w->Minuterie2->enabled());
    // Ticks that arrive after End must not bring the game back to life. They are called here while
    // the window still exists, before the check that it goes away.
    w->Minuterie1_Timer();
    w->Minuterie2_Timer();
    QVERIFY(disparue(garde));
    QCOMPARE(g.fiche_eleve.notes[12], 1);
    // A second folding of the same mark would leave the mean at 1 but raise this count to 2, so it
    // is the count that gives it away.
    QCOMPARE(g.fiche_eleve.nb_faits[12], 1);
    QCOMPARE(rt::pointeurEcran(), rt::Pointeur::Defaut);
}

void TestMemoire::aide()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    principale();
    Wmemory* w = ouvrirMots(2, 2);
    QVERIFY(w);
    cliquerCarte(w, 0);
    cliquerCarte(w, 1);
    QCOMPARE(w->tour_robby, 1);

    // Robby waits while the instruction box is up.
    tavtest::Repondeur rep;
    QString texte;
    // The answer must be in place before the help is triggered, as it is what reads the box and
    // closes it. The timer tick inside it comes at the one moment when Robby is due to play but
    // the box is still open.
    rep.attendre(QStringLiteral("mem_aide"), [&](QWidget* b) {
        texte = b->findChild<QLabel*>(QStringLiteral("Etiquette1"))->text();
        w->Minuterie2_Timer();
        tavtest::cliquerSur(b, QStringLiteral("Commande1"));
    });
    w->aide->trigger();
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(texte, QStringLiteral("Cards are displayed. You can turn over 2 cards by clicking them. If the 2 cards are "
                                   "identical, you continue with playing otherwise, the computer plays."));
    // The tick was ignored without being lost: the turn is still Robby's and his move hasn't
    // begun.
    QCOMPARE(w->tour_robby, 1);
    QCOMPARE(w->robby_en_jeu, 0);
    QVERIFY(ouverte<Wmemory>() == w);
    // Once the box is gone, Robby plays.
    rt::scripterTirages({tirage(5, 20)});
    // The same call as before now starts the move, so it was the open box alone that held Robby
    // back.
    w->Minuterie2_Timer();
    QCOMPARE(w->robby_en_jeu, 1);
}

// The macro supplies a main that creates the application the widgets need and runs the slots
// above. As the class is declared in a .cpp file, the generated .moc must be included after it.
QTEST_MAIN(TestMemoire)
#include "test_memoire.moc"
