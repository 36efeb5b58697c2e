// The tutor's advice window: what it makes of a pupil's record, its three
// answers, and the tutor timer that opens it and starts the exercise it
// advises, on the real main window and the real exercise windows.
#include "app/etat.h"
#include "app/feuille1.h"
#include "pupils/conseil.h"
#include "pupils/magasin.h"
#include "runtime/couleurs.h"
#include "runtime/formes.h"
#include "runtime/messages.h"
#include "tests/support/boites.h"
#include "tests/support/environnement.h"
#include "tests/support/texte.h"

#include <QTest>

using tav::g;
namespace mg = tav::magasin;

namespace {

// Loaded into the main window by enTutorat so that a current text exists when the tutor timer
// ticks. The checks look at which window opens, not at what an exercise makes of these sentences,
// so the wording can change freely.
const QString kTexte = QStringLiteral("The cat sat on the mat. The dog ran after the cat. "
                                      "The birds sang in the tall green trees all day long.");

using Comptes = QList<int>;

// Every slot done n times.
Comptes partout(int n) { return Comptes(14, n); }

// Slot s (1..14) set to n.
Comptes avec(Comptes c, int s, int n)
{
    // Slots count from 1 and the list from 0, so slot 14 is c[13]; s outside 1..14 would index
    // past the list. The list comes in by value, which lets calls nest without touching the one
    // they start from.
    c[s - 1] = n;
    return c;
}

// The current pupil's record.
void eleve(const Comptes& comptes, int comprehension, int vitesse, int efficacite)
{
    // Global state, to be set after preparerEtat and before the advice window loads, as that
    // window takes the pupil and the record from g.
    g.nom_eleve = mg::nom20(QStringLiteral("Anna"));
    g.fiche_eleve = {};
    g.fiche_eleve.nom = g.nom_eleve;
    // The record is indexed 1..14 while the list starts at 0, so comptes must hold 14 entries.
    // Negative counts pass through unchanged, which the damaged record rows rely on.
    for (int s = 1; s <= 14; ++s)
        g.fiche_eleve.nb_faits[s] = static_cast<qint16>(comptes.at(s - 1));
    g.fiche_eleve.comprehension = comprehension;
    g.fiche_eleve.vitesse = vitesse;
    g.fiche_eleve.efficacite = efficacite;
}

// Each comment expected in avis_data ends with this sentence. The texts are compared whole, so the
// blanks at the ends of these pieces count: kBravoTous + " " + kAFaire has two blanks between the
// sentences.
const QString kAFaire = QStringLiteral("You should do the exercise:");
// Expected only when no slot is at 0 and the pupil has measured results: counts all at 1 with no
// speed and no comprehension do not earn it.
const QString kBravoTous = QStringLiteral("Well done!You have made all exercises. ");
// Goes with slot 4, and only when all slots have been done, the speed is under 19000 and the
// comprehension under 50; the rows at exactly 19000 and exactly 50 hold those two limits.
const QString kFlash = QStringLiteral(" To improve your results, do often the flash words exercice.");
const QString kEfficace = QStringLiteral("Well done! Your reading becomes effective! ");

// The efficiency shown is the recomputed one, not the one stored before the window opened: (15000,
// 40, 32) gives "15000 words/hour", "40% correct" and a rate of 32 for a record that came in with
// 50.
QString vitesseTexte(int vitesse, int comprehension, int efficacite)
{
    return QStringLiteral("Your reading speed is  %1 words/hour and your answers are  %2% correct. "
                          "Your efficiency rate is  %3")
        .arg(vitesse)
        .arg(comprehension)
        .arg(efficacite);
}

// A pupil reading a current text, tutor mode on and its timer running.
tav::Feuille1* enTutorat()
{
    // The main window has to exist before its action and its timer can be set. The tests then emit
    // the tick themselves instead of waiting for the interval.
    tav::Feuille1* f = tavtest::fenetreAvecTexte(kTexte);
    f->action(QStringLiteral("tuteur"))->setChecked(true);
    f->Minuterie1->setEnabled(true);
    return f;
}

} // namespace

// Runs the advice window in two ways. avis, liste and dessin load it directly on a record placed
// in g and read its labels, while reponses and refusJusquAuTuteur go through a tick of the main
// window's timer and answer the modal window with a Repondeur. The first way settles which slot
// and which words come out of a record; the second what each button leaves behind in the timer,
// the tutor mark and g.
class TestConseil : public QObject {
    Q_OBJECT
private slots:
    void avis_data();
    void avis();
    void liste_data();
    void liste();
    void dessin();
    void reponses_data();
    void reponses();
    void refusJusquAuTuteur();
};

void TestConseil::avis_data()
{
    // Qt Test matches row values to columns by position, so each row below must follow this order;
    // QFETCH in avis then finds them by these names.
    QTest::addColumn<Comptes>("comptes");
    QTest::addColumn<int>("comprehension");
    QTest::addColumn<int>("vitesse");
    // The efficiency in the record before the window opens. It is kept apart from the last column,
    // the value after, because the two play different parts: one row stores 10 and ends at 107.
    QTest::addColumn<int>("efficaciteStockee");
    QTest::addColumn<int>("aSauver");
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("commentaire");
    QTest::addColumn<QString>("salut");
    QTest::addColumn<QString>("maVit");
    QTest::addColumn<int>("efficacite");

    // The name is stored through nom20, with its padding, yet the greeting must show it without;
    // the two blanks after Hello are part of the expected text.
    const QString bonjour = QStringLiteral("Hello  Anna !");
    // Counts 3, 1, 1, 2, then 5 for the rest. Slots 2 and 3 tie at 1, so the advice must be the
    // lower one, slot 2.
    const Comptes ordinaire = avec(avec(avec(avec(partout(5), 1, 3), 2, 1), 3, 1), 4, 2);

    // With all counts at 0 the slots tie and the first wins. The opening words differ from those
    // of a pupil who has practised but has no results.
    QTest::newRow("first practice") << partout(0) << 0 << 0 << 0 << 0 << 1 << "Closure"
                                    << "It's your first practice.  " + kAFaire << bonjour << "" << 0;
    // The efficiency is still recomputed, but no speed sentence is shown.
    QTest::newRow("first practice, measured") << partout(0) << 80 << 25000 << 0 << 0 << 1 << "Closure"
                                              << "It's your first practice.  " + kAFaire << bonjour << "" << 107;
    QTest::newRow("first of the smallest counts")
        << ordinaire << 0 << 0 << 0 << 0 << 2 << "Reconstitute"
        << "I can't calculate your efficiency!  " + kAFaire << bonjour << "" << 0;
    // All slots tie at 2, which alone would give slot 1; the slow and unsure reader is sent to
    // slot 4 instead. The efficiency goes from the stored 50 to 32.
    QTest::newRow("all done, slow and unsure: flash words")
        << partout(2) << 40 << 15000 << 50 << 0 << 4 << "Flash words" << kBravoTous + kFlash + " " + kAFaire
        << bonjour << vitesseTexte(15000, 40, 32) << 32;
    // Same results as the row above, but slots 6 and 9 are at 0: the praise and the flash words
    // both drop out, and the first of the two zeros, 6, is advised.
    QTest::newRow("some never done: no flash words")
        << avec(avec(partout(2), 6, 0), 9, 0) << 40 << 15000 << 50 << 0 << 6 << "Incomplete sentences"
        << " " + kAFaire << bonjour << vitesseTexte(15000, 40, 32) << 32;
    // One step from the flash words case: at 19000 the speed no longer counts as slow, so the tie
    // at 2 falls back to slot 1.
    QTest::newRow("speed 19000: no flash words")
        << partout(2) << 40 << 19000 << 50 << 0 << 1 << "Closure" << kBravoTous + " " + kAFaire << bonjour
        << vitesseTexte(19000, 40, 40) << 40;
    QTest::newRow("comprehension 50: no flash words")
        << partout(2) << 50 << 15000 << 50 << 0 << 1 << "Closure" << kBravoTous + " " + kAFaire << bonjour
        << vitesseTexte(15000, 50, 40) << 40;
    // The stored 10 is poor, but 80 and 25000 are judged by themselves and bring the praise. The
    // record must then hold 107.
    QTest::newRow("understands and fast, whatever the stored efficiency")
        << avec(partout(2), 3, 0) << 80 << 25000 << 10 << 0 << 3 << "Frequent words" << kEfficace + " " + kAFaire
        << bonjour << vitesseTexte(25000, 80, 107) << 107;
    QTest::newRow("understands, slow") << avec(partout(2), 8, 0) << 90 << 12000 << 200 << 0 << 8 << "Fast reading"
                                       << "Well done! You answer correctly, try to read faster next time. " + kAFaire
                                       << bonjour << vitesseTexte(12000, 90, 58) << 58;
    QTest::newRow("fast, many mistakes") << avec(partout(2), 9, 0) << 50 << 24000 << 0 << 0 << 9 << "Similar words"
                                         << "You often mistake, try to read slower next time!  " + kAFaire << bonjour
                                         << vitesseTexte(24000, 50, 64) << 64;
    // The stored efficiency, not the recomputed one, chooses this comment.
    QTest::newRow("stored efficiency 100")
        << avec(partout(3), 10, 1) << 60 << 15000 << 100 << 0 << 10 << "Intruder"
        << kBravoTous + "Well done!  You read fast and well!  " + kAFaire << bonjour << vitesseTexte(15000, 60, 48)
        << 48;
    // Twin of the row above with 99 instead of 100: the praise for reading fast and well goes,
    // while the recomputed 48 is the same in both, which shows that the stored value decides.
    QTest::newRow("stored efficiency 99") << avec(partout(3), 10, 1) << 60 << 15000 << 99 << 0 << 10 << "Intruder"
                                          << kBravoTous + " " + kAFaire << bonjour << vitesseTexte(15000, 60, 48)
                                          << 48;
    QTest::newRow("all done, nothing measured") << partout(1) << 0 << 0 << 0 << 0 << 1 << "Closure"
                                                << "I can't calculate your efficiency!  " + kAFaire << bonjour << ""
                                                << 0;
    // A speed without a comprehension is a case of its own: no complaint that the efficiency can't
    // be calculated, but no speed sentence either, and the efficiency stays 0.
    QTest::newRow("speed alone measured") << avec(partout(1), 11, 0) << 0 << 9000 << 0 << 0 << 11
                                          << "Alphabetical order" << " " + kAFaire << bonjour << "" << 0;
    // With aSauver at 1 the greeting loses its "Hello  ", while the slot and the comment are those
    // of the same record with nothing pending.
    QTest::newRow("results pending") << ordinaire << 0 << 0 << 0 << 1 << 2 << "Reconstitute"
                                     << "I can't calculate your efficiency!  " + kAFaire << "Anna !" << "" << 0;
    // Slots 2 to 14 stand at 99 and slot 1 at 100, so the first of the 99s is advised: 99 is still
    // in the race, 100 is not.
    QTest::newRow("a count of 100 is passed over") << avec(partout(99), 1, 100) << 0 << 0 << 0 << 0 << 2
                                                   << "Reconstitute" << "I can't calculate your efficiency!  " + kAFaire
                                                   << bonjour << "" << 0;
    // Beyond a hundred of each, the least practised is still advised, with
    // the whole window filled in.
    QTest::newRow("every count 100 or more")
        << avec(avec(partout(120), 7, 101), 12, 101) << 75 << 21000 << 0 << 0 << 7 << "Sentences without spaces"
        << kBravoTous + kEfficace + " " + kAFaire << bonjour << vitesseTexte(21000, 75, 84) << 84;
    QTest::newRow("memory game") << avec(partout(5), 12, 1) << 0 << 0 << 0 << 0 << 12 << "Memory (pictures)"
                                 << "I can't calculate your efficiency!  " + kAFaire << bonjour << "" << 0;
    QTest::newRow("text with errors") << avec(partout(5), 14, 4) << 0 << 0 << 0 << 0 << 14 << "Text with errors"
                                      << "I can't calculate your efficiency!  " + kAFaire << bonjour << "" << 0;
    // A damaged record: a count, a comprehension and an efficiency no result
    // can make are not judged (no comment, no speed sentence, the count
    // out of the race) and stay in the record.
    QTest::newRow("damaged record") << avec(partout(2), 1, -3) << 16843009 << 16843009 << 16843009 << 0 << 2
                                    << "Reconstitute" << "I can't calculate your efficiency!  " + kAFaire << bonjour
                                    << "" << 16843009;
}

void TestConseil::avis()
{
    QFETCH(Comptes, comptes);
    QFETCH(int, comprehension);
    QFETCH(int, vitesse);
    QFETCH(int, efficaciteStockee);
    QFETCH(int, aSauver);
    QFETCH(int, slot);
    QFETCH(QString, nom);
    QFETCH(QString, commentaire);
    QFETCH(QString, salut);
    QFETCH(QString, maVit);
    QFETCH(int, efficacite);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    // The record has to be in place before the form is loaded below, since the labels are read
    // straight after loading, with no other call to refresh them.
    eleve(comptes, comprehension, vitesse, efficaciteStockee);
    g.resultats_a_sauver = aSauver;

    auto* c = rt::forme<tav::Conseil>();
    QCOMPARE(g.exercice_conseille, slot);
    QCOMPARE(c->Etiquette3->text(), nom);
    QCOMPARE(c->Etiquette2->text(), commentaire);
    QCOMPARE(c->Etiquette1->text(), salut);
    QCOMPARE(c->ma_vit->text(), maVit);
    // The window writes the efficiency back into the record, so opening it is not a mere display;
    // the remaining checks make sure that speed, comprehension and the pending results come
    // through unchanged.
    QCOMPARE(g.fiche_eleve.efficacite, efficacite);
    // Only the efficiency of the record changes.
    QCOMPARE(g.fiche_eleve.vitesse, vitesse);
    QCOMPARE(g.fiche_eleve.comprehension, comprehension);
    QCOMPARE(g.resultats_a_sauver, aSauver);
}

void TestConseil::liste_data()
{
    QTest::addColumn<int>("mixte"); // the count of the mixed text
    QTest::addColumn<QString>("ligne");
    QTest::addColumn<int>("conseille");
    QTest::newRow("counts") << 0 << "  0 X Mixed text" << 13;
    // A count no result can make (a damaged record) shows blank, and is
    // not the least practised.
    QTest::newRow("a negative count") << -3 << "  X Mixed text" << 2;
}

void TestConseil::liste()
{
    QFETCH(int, mixte);
    QFETCH(QString, ligne);
    QFETCH(int, conseille);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    // mixte sits at index 12, slot 13. At 0 it is the least and is advised; at -3 it is out of the
    // race, and slots 2 and 3, tied at 1, leave slot 2.
    Comptes comptes{3, 1, 1, 2, 5, 5, 5, 5, 5, 5, 12, 5, mixte, 5};
    eleve(comptes, 0, 0, 0);

    auto* c = rt::forme<tav::Conseil>();
    // Each line is a blank, the count with the blank of its sign, " X " and
    // the exercise; LF CR ends every line.
    const QString attendu = QStringLiteral("You have done the exercises:\n\r"
                                           "  3 X Closure\n\r"
                                           "  1 X Reconstitute\n\r"
                                           "  1 X Frequent words\n\r"
                                           "  2 X Flash words\n\r"
                                           "  5 X Mixed sentences\n\r"
                                           "  5 X Incomplete sentences\n\r"
                                           "  5 X Sentences without spaces\n\r"
                                           "  5 X Fast reading\n\r"
                                           "  5 X Similar words\n\r"
                                           "  5 X Intruder\n\r"
                                           "  12 X Alphabetical order\n\r"
                                           "  5 X Memory (pictures)\n\r")
                            + ligne + QStringLiteral("\n\r  5 X Text with errors\n\r");
    QCOMPARE(c->liste_exercises->text(), rt::sautsDeLigne(attendu));
    // One line end for the heading and one for each of the 14 exercises makes 15, so a line lost
    // or doubled shows up here by number.
    QCOMPARE(c->liste_exercises->text().count(QLatin1Char('\n')), 15);
    QCOMPARE(g.exercice_conseille, conseille);
}

void TestConseil::dessin()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env, 1.5);
    eleve(partout(0), 0, 0, 0);

    auto* c = rt::forme<tav::Conseil>();
    const QSizeF taille = rt::tailleTwips(c);
    // The size is given in twips, here 5475 x 1.5 = 8212.5, but a window has whole pixels; the
    // margin of 20 absorbs that rounding.
    QVERIFY(qAbs(taille.width() - 5475 * 1.5) < 20);
    QVERIFY(qAbs(taille.height() - 4995 * 1.5) < 20);
    QCOMPARE(c->Commande1->text(), QStringLiteral("YES!"));
    QCOMPARE(c->Command1->text(), QStringLiteral("NO!"));
    QCOMPARE(rt::fond(c), QColor(217, 239, 34));
    QCOMPARE(rt::fond(c->Commande1), QColor(154, 216, 43));
    QCOMPARE(rt::fond(c->Command1), QColor(154, 216, 43));
    // The door button carries a picture and no words, so a missing picture would leave nothing to
    // tell the pupil what it does.
    QCOMPARE(c->VisualButtonEx1->text(), QString());
    QVERIFY(!c->VisualButtonEx1->pixmap().isNull());

    // Sizes and places scaled; the screen font everywhere but in the list.
    const rt::Controle* oui = c->controles.trouver(QStringLiteral("Commande1"));
    QCOMPARE(oui->gauche, 4500 * 1.5);
    QCOMPARE(oui->largeur, 800 * 1.5);
    QCOMPARE(c->Etiquette1->font().family(), QStringLiteral("Times New Roman"));
    QCOMPARE(c->Etiquette1->font().pointSizeF(), 14.25 * 1.5);
    QCOMPARE(c->Etiquette3->font().bold(), true);
    QCOMPARE(c->liste_exercises->font().family(), QStringLiteral("Comic Sans Ms"));
    QCOMPARE(c->liste_exercises->font().pointSizeF(), 8.25 * 1.5);
}

void TestConseil::reponses_data()
{
    QTest::addColumn<Comptes>("comptes");
    QTest::addColumn<int>("comprehension");
    QTest::addColumn<int>("vitesse");
    QTest::addColumn<QString>("bouton");
    QTest::addColumn<QString>("fenetre");
    // Read after the answer, so not always the slot: YES on slot 13 leaves 15, the launcher's
    // number, and both NO and the door leave 0.
    QTest::addColumn<int>("exercice");
    QTest::addColumn<bool>("tuteurApres");
    QTest::addColumn<int>("refuse");

    QTest::newRow("YES on a first practice starts the cloze")
        << partout(0) << 0 << 0 << "Commande1" << "newclosure" << 1 << true << 0;
    QTest::newRow("YES on flash words") << partout(2) << 40 << 15000 << "Commande1" << "Wflash" << 4 << true << 0;
    // Slot 13 is the launcher's number 15.
    QTest::newRow("YES on the mixed text")
        << avec(partout(3), 13, 0) << 0 << 0 << "Commande1" << "texte_melange" << 15 << true << 0;
    QTest::newRow("NO starts nothing") << partout(0) << 0 << 0 << "Command1" << "" << 0 << true << 0;
    QTest::newRow("the door stops the tutor") << partout(0) << 0 << 0 << "VisualButtonEx1" << "" << 0 << false << 1;
}

void TestConseil::reponses()
{
    QFETCH(Comptes, comptes);
    QFETCH(int, comprehension);
    QFETCH(int, vitesse);
    QFETCH(QString, bouton);
    QFETCH(QString, fenetre);
    QFETCH(int, exercice);
    QFETCH(bool, tuteurApres);
    QFETCH(int, refuse);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = enTutorat();
    eleve(comptes, comprehension, vitesse, 0);

    tavtest::Repondeur rep;
    bool modale = false;
    // The answer must be lined up before the tick, because the advice window is modal and is
    // answered while the tick is still being delivered. modale is noted inside, as the window is
    // gone by the time the tick returns.
    rep.attendre(QStringLiteral("conseil"), [bouton, &modale](QWidget* w) {
        modale = w->isModal() && w->isVisible();
        tavtest::cliquerSur(w, bouton);
    });
    // One tick of the tutor timer, as the timer delivers it.
    emit f->Minuterie1->tick();
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QVERIFY(modale);
    QVERIFY(!rt::Registre::existante(QStringLiteral("conseil")));

    QCOMPARE(g.exercice_conseille, exercice);
    // The timer is stopped after each of the three answers; what sets the door apart is the mark
    // taken off and tuteur_refuse at 1.
    QVERIFY(!f->Minuterie1->enabled());
    QCOMPARE(f->action(QStringLiteral("tuteur"))->isChecked(), tuteurApres);
    QCOMPARE(g.tuteur_refuse, refuse);
    // Checks both ways: the expected window is there and the other two are not. For NO and the
    // door, fenetre is empty and matches no name, so none of the three may exist.
    for (const char* nom : {"newclosure", "Wflash", "texte_melange"}) {
        QWidget* w = rt::Registre::existante(QString::fromUtf8(nom));
        QCOMPARE(w != nullptr, fenetre == QLatin1String(nom));
        if (w)
            QVERIFY(w->isVisible());
    }
}

// One main window taken through refusal, a mark put back by code, and a real restart from the
// menu, to show that only the last lifts the refusal.
void TestConseil::refusJusquAuTuteur()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = enTutorat();
    eleve(partout(0), 0, 0, 0);
    QAction* tuteur = f->action(QStringLiteral("tuteur"));

    tavtest::Repondeur rep;
    rep.cliquer(QStringLiteral("conseil"), QStringLiteral("VisualButtonEx1"));
    emit f->Minuterie1->tick();
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));

    // Refused: even with the mark ticked back by hand, and over several
    // ticks, nothing opens.
    tuteur->setChecked(true);
    // Emitted by hand, the tick arrives whether or not the timer is enabled, so it is the refusal
    // itself that must keep the window shut.
    emit f->Minuterie1->tick();
    QTest::qWait(100);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QVERIFY(rep.vues().size() == 1);

    // Ticking "Teaching assistant " again starts the tutor afresh.
    tuteur->setChecked(false);
    // trigger flips a checkable action, so the mark is taken off first for the click to put it on.
    // Unlike setChecked, it also sends triggered, as a click in the menu does.
    tuteur->trigger();
    QVERIFY(tuteur->isChecked());
    QCOMPARE(g.tuteur_refuse, 0);
    QVERIFY(f->Minuterie1->enabled());
    rep.cliquer(QStringLiteral("conseil"), QStringLiteral("Command1"));
    emit f->Minuterie1->tick();
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    // Two advice windows in the whole test: the one refused by the door and the one after the
    // restart. NO then keeps the tutor mark but stops the timer.
    QCOMPARE(rep.vues(), QStringList({"conseil", "conseil"}));
    QVERIFY(tuteur->isChecked());
    QVERIFY(!f->Minuterie1->enabled());
}

QTEST_MAIN(TestConseil)
#include "test_conseil.moc"
