// Incomplete sentences on a real main window holding an analysed current
// text: the window opened by the launcher and by its menu, sentences, blanks
// and proposals drawn from scripted random numbers, real clicks on the
// proposals, and the end folding the mark into the pupil's record.
#include "app/analyse.h"
#include "app/etat.h"
#include "app/feuille1.h"
#include "app/lanceur.h"
#include "exercises_text/wph_incompl.h"
#include "runtime/couleurs.h"
#include "runtime/formes.h"
#include "runtime/hasard.h"
#include "tests/support/boites.h"
#include "tests/support/environnement.h"
#include "tests/support/exercices.h"

#include <QPointer>
#include <QTest>

using tavtest::disparue;
using tavtest::Releve;
using tav::g;
using tav::Wph_incompl;

namespace {

// Four sentences, the second too short to be tried. Words by number:
// 0 The 1 cat 2 sat 3 on 4 the 5 mat | 6 A 7 dog 8 ran | 9 The 10 big 11 brown
// 12 fox 13 jumps 14 over 15 it | 16 Birds 17 sing 18 in 19 the 20 tall 21 trees.
const QString kQuatre = QStringLiteral(
    "The cat sat on the mat. A dog ran. The big brown fox jumps over it. Birds sing in the tall trees.");
const QStringList kPhrasesQuatre = {"The cat sat on the mat.", "A dog ran.", "The big brown fox jumps over it.",
                                    "Birds sing in the tall trees."};

const QString kInadapte = QStringLiteral("Tom ran. Ann sat down. We go home now.");
const QString kMessageInadapte = QStringLiteral("Ce texte ne permet pas de faire cet exercice!");

const tavtest::Exercice kExercice{"Wph_incompl", 6, "Ph_incompl", "phrinc_aide"};

Wph_incompl* ouverte() { return tavtest::ouverte<Wph_incompl>(); }

// The main window holding `texte`, on the test's clock.
tav::Feuille1* fenetreAvecTexte(const QString& texte) { return tavtest::fenetreSurHorloge(texte); }

// The draw r that gives floor(n x r) = i.
float parmi(int i, int n) { return static_cast<float>((i + 0.5) / n); }
// The draw that lands a proposal on word number m of the current text.
float mot(int m) { return static_cast<float>((m + 0.5) / ((g.nb_elements - 1) / 2.0)); }

// Words of sentence i of a text, as the window splits it.
int motsPhrase(const QString& texte, int i)
{
    const QStringList phrases = tav::decouper_phrases(texte, tav::OptionsPhrases::phrasesIncompletes());
    return int(tav::decouper(phrases.value(i), tav::OptionsMots::mots()).size());
}

// Draws that are not looked at, fixed so that a failure reproduces.
QList<float> suite(int n)
{
    QList<float> t;
    quint32 x = 12345;
    for (int i = 0; i < n; ++i) {
        x = x * 1103515245u + 12345u;
        t << static_cast<float>((x >> 8) % 10000) / 10000.0f;
    }
    return t;
}

// Opens the window by the launcher, the way the toolbar does, with these
// draws first.
Wph_incompl* lancer(const QList<float>& tirages)
{
    return tavtest::lancer<Wph_incompl>(kExercice, tirages);
}

// The first sentence: the sentence drawn, the blanked word drawn, seven
// proposals drawn; then draws nobody looks at.
QList<float> tiragesPremiere(int phrase, int nbPhrases, int cache, int nbMots, const QList<int>& mots)
{
    QList<float> t{parmi(phrase, nbPhrases), parmi(cache, nbMots - 1)};
    for (int m : mots)
        t << mot(m);
    return t + suite(400);
}

// The first sentence of kQuatre, "cat" blanked, and these word numbers
// drawn for the other seven proposals (by default " big ", " Birds ",
// " cat ", " dog " ...).
const QList<int> kSeptMots = {7, 10, 16, 21, 3, 12, 19};
QList<float> tiragesChat(const QList<int>& mots = kSeptMots) { return tiragesPremiere(0, 4, 1, 6, mots); }

// The main window holding kQuatre, then the window opened on that first
// sentence.
Wph_incompl* lancerChat(const QList<int>& mots = kSeptMots)
{
    fenetreAvecTexte(kQuatre);
    return lancer(tiragesChat(mots));
}

QStringList legendes(const Wph_incompl* w)
{
    QStringList l;
    for (const tav::EtiquetteActive* e : w->rep)
        if (rt::visible(e))
            l << e->text();
    return l;
}

QString reponse(const Wph_incompl* w) { return QLatin1Char(' ') + w->listmot.value(w->mot_cache) + QLatin1Char(' '); }

void cliquer(Wph_incompl* w, int i) { QTest::mouseClick(w->rep[i], Qt::LeftButton); }

void cliquerJuste(Wph_incompl* w)
{
    for (int i = 0; i < w->rep.size(); ++i)
        if (rt::visible(w->rep[i]) && w->rep[i]->text() == reponse(w))
            return cliquer(w, i);
    QFAIL("no right proposal");
}

void cliquerFaux(Wph_incompl* w)
{
    for (int i = 0; i < w->rep.size(); ++i)
        if (rt::visible(w->rep[i]) && w->rep[i]->text() != reponse(w))
            return cliquer(w, i);
    QFAIL("no wrong proposal");
}

// One sentence: its wrong clicks, then the right one or not, then Next.
struct Phrase {
    int faux;
    bool trouvee;
};

// Slot of the incomplete sentences in the pupil's record.
constexpr int kSlot = 6;
Releve releve() { return tavtest::releve(kSlot); }

} // namespace

Q_DECLARE_METATYPE(QList<Phrase>)

class TestWphIncompl : public QObject {
    Q_OBJECT
private slots:
    void ouverture_data();
    void ouverture();
    void tuteurAuChargement_data();
    void tuteurAuChargement();
    void choixPhrase_data();
    void choixPhrase();
    void blanc_data();
    void blanc();
    void propositions_data();
    void propositions();
    void clics();
    void memeMotDeuxFois();
    void suivanteEtTutorat();
    void finEnregistree_data();
    void finEnregistree();
    void finSansEssai();
    void finEnDouble();
    void texteInadapte_data();
    void texteInadapte();
    void texteInadapteSousUneBoite();
    void touches();
};

// ---- Opening -------------------------------------------------------------------

void TestWphIncompl::ouverture_data() { tavtest::lignesOuverture(kExercice); }

void TestWphIncompl::ouverture()
{
    QFETCH(bool, parLeMenu);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = fenetreAvecTexte(kQuatre);
    g.score_exercice = 5;
    g.texte_courant.clear();

    rt::scripterTirages(tiragesChat());
    const QString ecarts = tavtest::ouvrirPar(kExercice, parLeMenu);
    QVERIFY2(ecarts.isEmpty(), qPrintable(ecarts));

    Wph_incompl* w = ouverte();
    QVERIFY(w);
    QVERIFY(w->isVisible());
    QVERIFY(w->windowState() & Qt::WindowMaximized);
    QCOMPARE(g.texte_courant, f->Texte1->texte());
    QCOMPARE(w->Liste1, kPhrasesQuatre);
    QCOMPARE(w->nb_phrases_liste, 4);
    QCOMPARE(g.score_exercice, 0);
    QCOMPARE(w->nb_phrases_vues, 1);
    QCOMPARE(w->dernier_choix, 7);
    QCOMPARE(w->question->text(), QStringLiteral("The ___ sat on the mat."));

    QCOMPARE(w->aide->text(), QStringLiteral("Help"));
    QCOMPARE(w->Suivante->text(), QStringLiteral("Next"));
    QCOMPARE(w->Finphincompl->text(), QStringLiteral("End"));
    QCOMPARE(w->Etiquette2->text(), QStringLiteral("number of tries:"));
    QCOMPARE(w->Etiquette3->text(), QStringLiteral("number of arranged sentences"));
    QCOMPARE(w->score->text(), QStringLiteral("0"));
    QCOMPARE(rt::fond(w->zone), QColor(217, 223, 28));
    QCOMPARE(rt::fond(w->Picture1), QColor(217, 223, 28));
    QCOMPARE(rt::fond(w->Finphincompl), QColor(154, 216, 43));
    QCOMPARE(rt::fond(w->Suivante), QColor(154, 216, 43));
    QVERIFY(!rt::visible(w->Suivante));
    QVERIFY(!rt::visible(w->just));
    QVERIFY(!rt::visible(w->faux));
    QVERIFY(!w->Minuterie1->enabled());
    QCOMPARE(w->Minuterie1->interval(), 1000);
    for (const char* nom : {"question", "rep(0)", "rep(7)", "propo", "Picture1", "Finphincompl", "Suivante",
                            "Etiquette2", "score", "Etiquette3", "nbrph", "just", "faux", "Minuterie1", "aide"})
        QVERIFY2(w->findChild<QObject*>(QString::fromUtf8(nom)), nom);
    // The proposals in a column of four, left then right.
    QCOMPARE(w->rep[1]->x(), w->rep[0]->x());
    QVERIFY(w->rep[1]->y() > w->rep[0]->y());
    QVERIFY(w->rep[4]->x() > w->rep[0]->x());
    QCOMPARE(w->rep[4]->y(), w->rep[0]->y());
}

void TestWphIncompl::tuteurAuChargement_data()
{
    QTest::addColumn<int>("moyenne");
    QTest::addColumn<bool>("avant");
    QTest::addColumn<bool>("apres");
    QTest::newRow("never done") << 0 << false << true;
    QTest::newRow("7 checks") << 7 << false << true;
    QTest::newRow("8 unchecks") << 8 << true << false;
    QTest::newRow("negative average checks") << -3 << false << true;
}

void TestWphIncompl::tuteurAuChargement()
{
    QFETCH(int, moyenne);
    QFETCH(bool, avant);
    QFETCH(bool, apres);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = fenetreAvecTexte(kQuatre);
    g.fiche_eleve.notes[6] = qint16(moyenne);
    g.fiche_eleve.nb_faits[6] = 3;
    f->action(QStringLiteral("tuteur"))->setChecked(avant);
    QVERIFY(lancer(suite(100)));
    QCOMPARE(f->action(QStringLiteral("tuteur"))->isChecked(), apres);
}

// ---- Sentences, blanks and proposals ---------------------------------------------

void TestWphIncompl::choixPhrase_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<int>("nbPhrases");
    QTest::addColumn<int>("depart");
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<int>("suivante");

    QTest::newRow("first sentence") << kQuatre << 4 << 0 << kPhrasesQuatre[0] << 1;
    QTest::newRow("three words skipped") << kQuatre << 4 << 1 << kPhrasesQuatre[2] << 3;
    QTest::newRow("last sentence, next wraps") << kQuatre << 4 << 3 << kPhrasesQuatre[3] << 0;
    const QString courte = QStringLiteral("Tom has a big cat. We ran.");
    QTest::newRow("search wraps to the first") << courte << 2 << 1 << "Tom has a big cat." << 1;
    const QString quatreMots = QStringLiteral("Tom has a cat. Ann has a red hat.");
    QTest::newRow("four words skipped, five kept") << quatreMots << 2 << 0 << "Ann has a red hat." << 0;
    QTest::newRow("joined lower-case piece")
        << QStringLiteral("Le chat dort. le chien aussi dort bien.") << 1 << 0
        << "Le chat dort. le chien aussi dort bien." << 0;
    QTest::newRow("no end mark at the end")
        << QStringLiteral("We go. Then the big dog sat down") << 2 << 0 << "Then the big dog sat down" << 0;
}

void TestWphIncompl::choixPhrase()
{
    QFETCH(QString, texte);
    QFETCH(int, nbPhrases);
    QFETCH(int, depart);
    QFETCH(QString, phrase);
    QFETCH(int, suivante);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    fenetreAvecTexte(texte);
    Wph_incompl* w = lancer(QList<float>{parmi(depart, nbPhrases)} + suite(400));
    QVERIFY(w);
    QCOMPARE(w->nb_phrases_liste, nbPhrases);
    QCOMPARE(w->phrase_complete, phrase);
    QCOMPARE(w->phrase_suivante, suivante);
    QVERIFY(w->nb_mots_phrase >= 5);
    QCOMPARE(w->listmot, w->Listmottrouee);
    QCOMPARE(w->texte_inadapte, 0);
    // Whatever word is blanked, the blank keeps the sentence's length and
    // the blanked word is never the last.
    QCOMPARE(w->question->text().size(), phrase.size());
    QVERIFY(w->mot_cache < w->nb_mots_phrase - 1);
}

void TestWphIncompl::blanc_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<int>("cache");
    QTest::addColumn<QString>("question");

    QTest::newRow("a word") << "The cat sat on the mat." << 1 << "The ___ sat on the mat.";
    QTest::newRow("first word") << "The cat sat on the mat." << 0 << "___ cat sat on the mat.";
    QTest::newRow("fifth of six, never the last") << "The cat sat on the mat." << 4 << "The cat sat on ___ mat.";
    QTest::newRow("opening word met again: the later one") << "Tom saw Tom and Ann run." << 0
                                                            << "Tom saw ___ and Ann run.";
    QTest::newRow("inside a longer word") << "Oh,,,,,,,,,,,, chaton chat dort bien." << 2
                                          << "Oh,,,,,,,,,,,, ____on chat dort bien.";
    QTest::newRow("after an apostrophe and a hyphen") << "It is l'homme peut-être, he said." << 3
                                                      << "It is l'homme _________, he said.";
    QTest::newRow("more than 27 letters")
        << "We saw antidisestablishmentarianisms in old books." << 2
        << "We saw ___________________________ms in old books.";
    QTest::newRow("lower-case start keeps its blank")
        << "il pleut sur la ville. Le vent souffle fort ce soir." << 0 << " __ pleut sur la ville.";
}

void TestWphIncompl::blanc()
{
    QFETCH(QString, texte);
    QFETCH(int, cache);
    QFETCH(QString, question);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    fenetreAvecTexte(texte);
    Wph_incompl* w = lancer(QList<float>{0.0f, parmi(cache, motsPhrase(texte, 0) - 1)} + suite(400));
    QVERIFY(w);
    QCOMPARE(w->mot_cache, cache);
    QCOMPARE(w->question->text(), question);
    QCOMPARE(w->phrase_complete, w->Liste1.at(0));
}

void TestWphIncompl::propositions_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<int>("phrase");
    QTest::addColumn<int>("cache");
    QTest::addColumn<QList<float>>("tirages");
    QTest::addColumn<QStringList>("attendues");
    QTest::addColumn<int>("indiceMot");

    // The word and seven words of the text, in alphabetical order, case
    // not counted.
    const QStringList huit = {" big ", " Birds ", " cat ", " dog ", " fox ", " on ", " the ", " trees "};
    QTest::newRow("eight, sorted") << kQuatre << 0 << 1 << QList<float>{7, 10, 16, 21, 3, 12, 19} << huit << 38;
    // A position drawn twice is drawn again.
    QTest::newRow("a position drawn again")
        << kQuatre << 0 << 1 << QList<float>{7, 10, 10, 16, 7, 21, 3, 12, 19} << huit << 38;
    // Two positions holding the same word give two equal proposals, and the
    // blanked word itself may come.
    QTest::newRow("same word twice, and the blanked one")
        << kQuatre << 0 << 1 << QList<float>{0, 9, 1, 21, 3, 12, 19}
        << QStringList{" cat ", " cat ", " fox ", " on ", " The ", " The ", " the ", " trees "} << 38;
    // A text that begins and ends with a word: its last word is out of reach
    // (the largest draw gives the word before it).
    QTest::newRow("last word out of reach")
        << "Go home now. The cat sat on the mat and the dog ran" << 1 << 1 << QList<float>{-1, 0, 1, 2, 3, 5, 6}
        << QStringList{" cat ", " dog ", " Go ", " home ", " now ", " on ", " sat ", " The "} << 12;
    // A text that begins with a separator: the words are the odd tokens.
    QTest::newRow("text starting with a separator")
        << "\"Tom has a big cat.\" Ann has a dog." << 0 << 1 << QList<float>{0, 5, 8, 1, 2, 3, 7}
        << QStringList{" a ", " a ", " Ann ", " big ", " dog ", " has ", " has ", " Tom "} << 15;
    // Fewer word positions than proposals: each position once, no endless
    // draw.
    QTest::newRow("short text, fewer proposals")
        << "Tom has a big cat." << 0 << 1 << QList<float>{4, 0, 0, 3, 1, 4, 2}
        << QStringList{" a ", " big ", " cat ", " has ", " has ", " Tom "} << 4;
}

void TestWphIncompl::propositions()
{
    QFETCH(QString, texte);
    QFETCH(int, phrase);
    QFETCH(int, cache);
    QFETCH(QList<float>, tirages);
    QFETCH(QStringList, attendues);
    QFETCH(int, indiceMot);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    fenetreAvecTexte(texte);
    // The search starts at the first sentence. Word numbers become draws;
    // -1 stands for the largest draw.
    QList<float> t{0.0f, parmi(cache, motsPhrase(texte, phrase) - 1)};
    for (float m : tirages)
        t << (m < 0 ? 0.99999994f : mot(int(m)));
    Wph_incompl* w = lancer(t + suite(400));
    QVERIFY(w);
    QCOMPARE(legendes(w), attendues);
    QCOMPARE(g.indice_mot, indiceMot);
    QCOMPARE(w->propo->count(), attendues.size());
    for (int i = 0; i < w->rep.size(); ++i) {
        QCOMPARE(rt::visible(w->rep[i]), i < attendues.size());
        if (i < attendues.size())
            QCOMPARE(rt::fond(w->rep[i]), rt::QBColor(15));
    }
}

// ---- Clicks --------------------------------------------------------------------

void TestWphIncompl::clics()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    // " big ", " Birds ", " cat ", " dog " ...: the blank is "cat".
    Wph_incompl* w = lancerChat();
    QVERIFY(w);
    QCOMPARE(w->rep[2]->text(), QStringLiteral(" cat "));

    // The right button is no click.
    QTest::mouseClick(w->rep[3], Qt::RightButton);
    QCOMPARE(w->nb_essais, 0);

    // The same wrong proposal twice: two tries, two wrong clicks.
    cliquer(w, 3);
    QVERIFY(rt::visible(w->faux));
    QVERIFY(!rt::visible(w->just));
    QCOMPARE(rt::fond(w->rep[3]), QColor(255, 0, 0));
    QCOMPARE(w->score->text(), QStringLiteral("1"));
    cliquer(w, 3);
    QCOMPARE(w->nb_essais, 2);
    QCOMPARE(w->erreurs_phrase, 2);
    QCOMPARE(g.score_exercice, 0);
    QVERIFY(!rt::visible(w->Suivante));
    QCOMPARE(w->question->text(), QStringLiteral("The ___ sat on the mat."));

    cliquer(w, 2);
    QCOMPARE(w->question->text(), QStringLiteral("The cat sat on the mat."));
    QCOMPARE(w->phrase_trouvee, 1);
    QCOMPARE(g.score_exercice, 1);
    QCOMPARE(rt::fond(w->rep[2]), QColor(0, 255, 0));
    QCOMPARE(rt::fond(w->rep[3]), QColor(255, 0, 0));
    QCOMPARE(w->nbrph->text(), QStringLiteral("1"));
    QCOMPARE(w->score->text(), QStringLiteral("3"));
    QVERIFY(rt::visible(w->Suivante));
    // Both pictures up, the right one over the wrong one.
    QVERIFY(rt::visible(w->just));
    QVERIFY(rt::visible(w->faux));
    const QObjectList ordre = w->Picture1->children();
    QVERIFY(ordre.indexOf(w->just) > ordre.indexOf(w->faux));

    // After the right answer nothing counts.
    cliquer(w, 0);
    cliquer(w, 2);
    QCOMPARE(w->nb_essais, 3);
    QCOMPARE(g.score_exercice, 1);
    QCOMPARE(rt::fond(w->rep[0]), rt::QBColor(15));
    QCOMPARE(w->score->text(), QStringLiteral("3"));
}

void TestWphIncompl::memeMotDeuxFois()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    // "cat" blanked, and drawn from its own place: two " cat " proposals.
    Wph_incompl* w = lancerChat({1, 9, 0, 21, 3, 12, 19});
    QVERIFY(w);
    QCOMPARE(w->rep[0]->text(), QStringLiteral(" cat "));
    QCOMPARE(w->rep[1]->text(), QStringLiteral(" cat "));
    cliquer(w, 1);
    QCOMPARE(w->phrase_trouvee, 1);
    QCOMPARE(rt::fond(w->rep[1]), QColor(0, 255, 0));
}

void TestWphIncompl::suivanteEtTutorat()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = fenetreAvecTexte(kQuatre);
    g.fiche_eleve.notes[6] = 7;
    g.fiche_eleve.nb_faits[6] = 1;
    Wph_incompl* w = lancer(tiragesChat());
    QVERIFY(w);
    QAction* tuteur = f->action(QStringLiteral("tuteur"));
    QVERIFY(tuteur->isChecked());

    // The first sentence always offers eight.
    QCOMPARE(legendes(w).size(), 8);
    cliquerFaux(w);
    cliquerJuste(w);
    QTest::mouseClick(w->Suivante, Qt::LeftButton);
    // A wrong click in tutor mode: four from now on. The search skipped the
    // short sentence.
    QCOMPARE(w->dernier_choix, 3);
    QCOMPARE(legendes(w).size(), 4);
    QCOMPARE(w->phrase_complete, kPhrasesQuatre[2]);
    QCOMPARE(w->nb_phrases_vues, 2);
    QCOMPARE(w->erreurs_phrase, 0);
    QVERIFY(!rt::visible(w->Suivante));
    QVERIFY(!rt::visible(w->just));
    QVERIFY(!rt::visible(w->faux));
    for (int i = 0; i < 4; ++i)
        QCOMPARE(rt::fond(w->rep[i]), rt::QBColor(15));

    // Found at once: four still.
    cliquerJuste(w);
    QCOMPARE(w->nbrph->text(), QStringLiteral("2"));
    QTest::mouseClick(w->Suivante, Qt::LeftButton);
    QCOMPARE(legendes(w).size(), 4);
    QCOMPARE(w->phrase_complete, kPhrasesQuatre[3]);

    // Out of tutor mode: eight again; after the last sentence the first.
    cliquerJuste(w);
    tuteur->setChecked(false);
    QTest::mouseClick(w->Suivante, Qt::LeftButton);
    QCOMPARE(legendes(w).size(), 8);
    QCOMPARE(w->phrase_complete, kPhrasesQuatre[0]);
    QCOMPARE(w->nb_phrases_vues, 4);
}

// ---- The end ---------------------------------------------------------------------

void TestWphIncompl::finEnregistree_data()
{
    QTest::addColumn<QList<Phrase>>("phrases");
    QTest::addColumn<Releve>("avant");
    QTest::addColumn<Releve>("apres");
    QTest::addColumn<int>("note");

    // Readability 71; speed, comprehension and nb_exercices never move.
    const Releve vierge{0, 0, 0, 0, 4000, 60, 2, 0};
    // 3 found in 3 tries, a 4th shown but not tried: floor(7.5) - (3 - 4).
    QTest::newRow("a shown sentence untried gives a point back")
        << QList<Phrase>{{0, true}, {0, true}, {0, true}, {0, false}} << vierge
        << Releve{8, 1, 71, 1, 4000, 60, 2, 1} << 8;
    // 2 found in 6 tries: 10 - 4.
    QTest::newRow("each extra try costs a point")
        << QList<Phrase>{{2, true}, {2, true}} << Releve{7, 1, 50, 1, 4000, 60, 2, 0}
        << Releve{6, 2, 60, 2, 4000, 60, 2, 1} << 6;
    // 1 found in 14 tries, 2 shown: 5 - 12, folded as it is.
    QTest::newRow("negative mark folded")
        << QList<Phrase>{{13, true}, {0, false}} << vierge << Releve{-7, 1, 71, 1, 4000, 60, 2, 1} << -7;
    QTest::newRow("negative mark averaged towards zero")
        << QList<Phrase>{{13, true}, {0, false}} << Releve{7, 1, 71, 1, 4000, 60, 2, 0}
        << Releve{0, 2, 71, 2, 4000, 60, 2, 1} << -7;
    // A mark of 0 is still a result to save.
    QTest::newRow("one try, nothing found") << QList<Phrase>{{1, false}} << vierge
                                            << Releve{0, 1, 71, 1, 4000, 60, 2, 1} << 0;
}

void TestWphIncompl::finEnregistree()
{
    QFETCH(QList<Phrase>, phrases);
    QFETCH(Releve, avant);
    QFETCH(Releve, apres);
    QFETCH(int, note);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = fenetreAvecTexte(kQuatre);
    g.lisibilite = 71;
    tavtest::poser(kSlot, avant);

    Wph_incompl* w = lancer(suite(2000));
    QVERIFY(w);
    QPointer<Wph_incompl> garde(w);
    f->action(QStringLiteral("tuteur"))->setChecked(false);
    tavtest::masquerTexte(f);
    for (int i = 0; i < phrases.size(); ++i) {
        if (i > 0)
            QTest::mouseClick(w->Suivante, Qt::LeftButton);
        for (int n = 0; n < phrases[i].faux; ++n)
            cliquerFaux(w);
        if (phrases[i].trouvee)
            cliquerJuste(w);
    }
    tavtest::Repondeur rep;
    QTest::mouseClick(w->Finphincompl, Qt::LeftButton);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(g.score_exercice, note);
    QVERIFY(releve() == apres);
    QVERIFY(f->Minuterie1->enabled());
    QVERIFY(tavtest::texteMontre(f));
    QVERIFY(disparue(garde));
}

void TestWphIncompl::finSansEssai()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = fenetreAvecTexte(kQuatre);
    Wph_incompl* w = lancer(suite(400));
    QVERIFY(w);
    QPointer<Wph_incompl> garde(w);
    tavtest::masquerTexte(f);
    // Right-button clicks and Next's absence: still nothing tried.
    QTest::mouseClick(w->rep[0], Qt::RightButton);
    const Releve avant = releve();
    QTest::mouseClick(w->Finphincompl, Qt::LeftButton);
    QVERIFY(releve() == avant);
    QCOMPARE(g.resultats_a_sauver, 0);
    QVERIFY(!f->Minuterie1->enabled());
    QVERIFY(tavtest::texteMontre(f));
    QVERIFY(disparue(garde));
}

void TestWphIncompl::finEnDouble()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    fenetreAvecTexte(kQuatre);
    Wph_incompl* w = lancer(suite(400));
    QVERIFY(w);
    QPointer<Wph_incompl> garde(w);
    cliquerJuste(w);
    // A queued second click and a tick after the end find nothing to do.
    w->Finphincompl_Click();
    w->Finphincompl_Click();
    w->Minuterie1_Timer();
    QCOMPARE(g.fiche_eleve.nb_faits[6], qint16(1));
    QCOMPARE(g.fiche_eleve.notes[6], qint16(10));
    QCOMPARE(g.fiche_eleve.nb_faits[15], qint16(1));
    QVERIFY(disparue(garde));
}

// ---- A text without a usable sentence ------------------------------------------------

void TestWphIncompl::texteInadapte_data()
{
    QTest::addColumn<QString>("affiche");
    QTest::addColumn<bool>("horlogeReelle");
    QTest::newRow("short sentences, tick called") << QString() << false;
    QTest::newRow("short sentences, the real timer") << QString() << true;
    // The text shown changed since it was counted; "A." is a piece too short
    // to be a sentence: the window finds no sentence at all.
    QTest::newRow("no sentence at all") << QStringLiteral("A.") << false;
}

void TestWphIncompl::texteInadapte()
{
    QFETCH(QString, affiche);
    QFETCH(bool, horlogeReelle);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = fenetreAvecTexte(kInadapte);
    if (!affiche.isEmpty())
        f->Texte1->setTexte(affiche);
    tavtest::masquerTexte(f);
    const Releve avant = releve();

    tavtest::Repondeur rep;
    QString message;
    tavtest::attendreMessage(rep, &message);
    Wph_incompl* w = lancer(suite(50));
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(message, kMessageInadapte);
    QVERIFY(w);
    QPointer<Wph_incompl> garde(w);
    // Open, with an empty question and no proposals, until the tick.
    QCOMPARE(w->texte_inadapte, 1);
    QVERIFY(w->question->text().isEmpty());
    QVERIFY(legendes(w).isEmpty());
    QVERIFY(w->Minuterie1->enabled());
    QCOMPARE(w->Minuterie1->interval(), 1000);

    if (horlogeReelle) {
        QTRY_VERIFY_WITH_TIMEOUT(disparue(garde), 60000);
    } else {
        // (The real timer may have ticked already on a slow run.)
        if (garde)
            garde->Minuterie1_Timer();
        QVERIFY(disparue(garde));
    }
    QVERIFY(releve() == avant);
    QVERIFY(!f->Minuterie1->enabled());
    QVERIFY(tavtest::texteMontre(f));
}

void TestWphIncompl::texteInadapteSousUneBoite()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    fenetreAvecTexte(kInadapte);
    Wph_incompl* w = nullptr;
    {
        tavtest::Repondeur rep;
        QString message;
        tavtest::attendreMessage(rep, &message);
        w = lancer(suite(50));
        QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    }
    QVERIFY(w);
    QPointer<Wph_incompl> garde(w);

    // The Help box is up when the tick comes: the window stays under it.
    const QString ecarts = tavtest::ticSousLaConsigne(w, kExercice, [w] { w->Minuterie1_Timer(); });
    QVERIFY2(ecarts.isEmpty(), qPrintable(ecarts));

    // The first tick after it closes the window.
    w->Minuterie1_Timer();
    QVERIFY(disparue(garde));
    QCOMPARE(g.fiche_eleve.nb_faits[6], qint16(0));
}

// ---- Keys ------------------------------------------------------------------------------

void TestWphIncompl::touches()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    Wph_incompl* w = lancerChat();
    QVERIFY(w);
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));

    // Letters typed on End answer nothing and end nothing, nor does the
    // blank typed after them.
    QPointer<Wph_incompl> garde(w);
    w->Finphincompl->setFocus();
    for (Qt::Key k : {Qt::Key_C, Qt::Key_A, Qt::Key_T, Qt::Key_Space})
        QTest::keyClick(w->Finphincompl, k);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(ouverte(), w);
    QVERIFY(!w->finEnCours());
    QCOMPARE(w->nb_essais, 0);

    // Space presses the focused button: Next once the sentence is found.
    cliquer(w, 2);
    w->Suivante->setFocus();
    QTest::keyClick(w->Suivante, Qt::Key_Space);
    QCOMPARE(w->nb_phrases_vues, 2);
    QCOMPARE(w->phrase_complete, kPhrasesQuatre[2]);

    // Enter on End ends the exercise.
    w->Finphincompl->setFocus();
    QTest::keyClick(w->Finphincompl, Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(garde.isNull());
}

QTEST_MAIN(TestWphIncompl)
#include "test_wph_incompl.moc"
