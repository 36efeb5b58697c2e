// The steps that fold a finished exercise into the pupil's record, and the
// window every exercise runs in: Help menu, key preview, end guard, close.
#include "app/etat.h"
#include "app/feuille1.h"
#include "app/lanceur.h"
#include "app/mdi1.h"
#include "exercises_text/exercice.h"
#include "runtime/apercu_clavier.h"
#include "runtime/boite.h"
#include "runtime/formes.h"
#include "runtime/hasard.h"
#include "tests/support/boites.h"
#include "tests/support/environnement.h"
#include "tests/support/exercices.h"
#include "tests/support/texte.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QLineEdit>
#include <QMap>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using tav::g;

namespace {

// A small exercise window: a line edit in the client area and an End
// button in the strip; the preview swallows "x" and counts what it saw.
class Essai : public tav::FenetreExercice {
public:
    static constexpr const char* NOM = "essai_exercice";
    Essai() : FenetreExercice(QString::fromUtf8(NOM), QStringLiteral("boite_essai"), 9630, 7590, 660)
    {
        saisie = new QLineEdit(zone);
        saisie->setObjectName(QStringLiteral("saisie"));
        controles.ajouter(saisie, rt::Genre::Texte, 100, 100, 3000, 400);
        fin = new QPushButton(QStringLiteral("End"), Picture1);
        fin->setObjectName(QStringLiteral("Commande1"));
        controles.ajouter(fin, rt::Genre::Bouton, 8000, 100, 1100, 375);
        mettreAEchelle();
        connect(fin, &QPushButton::clicked, this, [this] {
            if (!commencerFin())
                return;
            ++fins;
            fermer();
        });
    }
    QLineEdit* saisie;
    QPushButton* fin;
    int vues = 0;
    int fins = 0;
    QStringList textesVus; // the text of each key seen, or "#" and its code

protected:
    bool apercuTouche(QKeyEvent* e) override
    {
        ++vues;
        textesVus << (e->text().isEmpty() ? QStringLiteral("#%1").arg(e->key(), 0, 16) : e->text());
        return e->text() == QStringLiteral("x");
    }
};

// One key event of a scripted sequence: pressed or released, its key, its
// text and the modifiers down.
struct Etape {
    bool appui;
    int touche;
    QString texte;
    Qt::KeyboardModifiers modificateurs;
};
using Script = QList<Etape>;

Etape appui(int touche, const QString& texte = {}, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    return {true, touche, texte, m};
}
Etape relache(int touche, const QString& texte = {}, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    return {false, touche, texte, m};
}

// Sends every event of the script to `w`, each one built in the same
// storage, as Qt builds its key events on the stack: one address for all.
void jouer(QWidget* w, const Script& script)
{
    alignas(QKeyEvent) static unsigned char place[sizeof(QKeyEvent)];
    for (const Etape& e : script) {
        auto* ev = new (place) QKeyEvent(e.appui ? QEvent::KeyPress : QEvent::KeyRelease, e.touche,
                                         e.modificateurs, e.texte);
        QCoreApplication::sendEvent(w, ev);
        ev->~QKeyEvent();
    }
}

// One key, as the keyboard sends it: to the focused control, or to the
// window when none has the focus.
void frapper(QWidget* fenetre, int touche, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    QWidget* cible = QApplication::focusWidget() ? QApplication::focusWidget() : fenetre;
    QTest::keyClick(cible, static_cast<Qt::Key>(touche), m);
}

// In a table of keys: no key, End clicked with the mouse.
constexpr int kPointeur = 0;

// Tab (or Shift+Tab) until the focus is on `cible`; false when it never is.
bool tabulerVers(QWidget* fenetre, QWidget* cible, int touche)
{
    for (int i = 0; i < 60 && QApplication::focusWidget() != cible; ++i)
        frapper(fenetre, touche, touche == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    return QApplication::focusWidget() == cible;
}

// The main window over a text of six sentences, enough for every exercise.
tav::Feuille1* fenetrePhare()
{
    return tavtest::fenetreAvecTexte(
        QStringLiteral("The lighthouse stands on the rock. Its light turns all night long. Ships pass far away "
                       "on the dark sea. The keeper climbs the stairs every evening. Birds sleep on the cliffs "
                       "near the old tower. In the morning the fog rolls in from the cold water."));
}

} // namespace

Q_DECLARE_METATYPE(Script)

class TestFinExercice : public QObject {
    Q_OBJECT
private slots:
    void note_data()
    {
        QTest::addColumn<int>("moyenne");
        QTest::addColumn<int>("nombre");
        QTest::addColumn<int>("note");
        QTest::addColumn<int>("moyenneApres");
        QTest::addColumn<int>("nombreApres");
        QTest::newRow("first mark stored as it is") << 0 << 0 << 7 << 7 << 1;
        QTest::newRow("mean truncated") << 7 << 1 << 8 << 7 << 2;
        QTest::newRow("third mark") << 7 << 2 << 10 << 8 << 3;
        QTest::newRow("negative mark truncates towards zero") << 1 << 1 << -2 << 0 << 2;
        QTest::newRow("negative mean truncates towards zero") << -3 << 1 << -4 << -3 << 2;
        QTest::newRow("negative first mark") << 5 << 0 << -2 << -2 << 1;
        QTest::newRow("wide sum, no overflow") << 30000 << 30000 << 30000 << 30000 << 30001;
        QTest::newRow("count saturates") << 8 << 32767 << 8 << 8 << 32767;
    }
    void note()
    {
        tavtest::Environnement env;
        QFETCH(int, moyenne);
        QFETCH(int, nombre);
        QFETCH(int, note);
        g.fiche_eleve.notes[4] = qint16(moyenne);
        g.fiche_eleve.nb_faits[4] = qint16(nombre);
        tav::cumuler_note(4, note);
        QFETCH(int, moyenneApres);
        QFETCH(int, nombreApres);
        QCOMPARE(int(g.fiche_eleve.notes[4]), moyenneApres);
        QCOMPARE(int(g.fiche_eleve.nb_faits[4]), nombreApres);
        // Only that slot moves.
        QCOMPARE(int(g.fiche_eleve.nb_faits[3]) + int(g.fiche_eleve.nb_faits[5]), 0);
    }

    void vitesse_data()
    {
        QTest::addColumn<int>("nbExercices");
        QTest::addColumn<int>("vitesse");
        QTest::addColumn<int>("comprehension");
        QTest::addColumn<double>("v");
        QTest::addColumn<int>("note");
        QTest::addColumn<int>("vitesseApres");
        QTest::addColumn<int>("comprehensionApres");
        QTest::newRow("first speed capped") << 0 << 0 << 0 << 45000.0 << 7 << 30000 << 70;
        QTest::newRow("first speed just above the cap") << 0 << 0 << 0 << 31000.0 << 7 << 30000 << 70;
        QTest::newRow("speed at the cap") << 0 << 0 << 0 << 30000.0 << 7 << 30000 << 70;
        QTest::newRow("mean of 31000 capped") << 1 << 30000 << 70 << 32000.0 << 7 << 30000 << 70;
        QTest::newRow("weighted mean") << 3 << 9000 << 0 << 10800.0 << 7 << 9450 << 70;
        QTest::newRow("half goes to even (down)") << 1 << 9000 << 60 << 9001.0 << 6 << 9000 << 60;
        QTest::newRow("half goes to even (up)") << 1 << 9000 << 75 << 9003.0 << 8 << 9002 << 78;
        QTest::newRow("comprehension mean") << 3 << 9000 << 65 << 9000.0 << 8 << 9000 << 69;
        QTest::newRow("first comprehension whatever the count") << 5 << 9000 << 0 << 9000.0 << 7 << 9000 << 70;
        QTest::newRow("mean above the cap") << 1 << 30000 << 50 << 36000.0 << 5 << 30000 << 50;
    }
    void vitesse()
    {
        tavtest::Environnement env;
        QFETCH(int, nbExercices);
        QFETCH(int, vitesse);
        QFETCH(int, comprehension);
        QFETCH(double, v);
        QFETCH(int, note);
        QFETCH(int, vitesseApres);
        QFETCH(int, comprehensionApres);
        g.nb_exercices = nbExercices;
        g.fiche_eleve.vitesse = vitesse;
        g.fiche_eleve.comprehension = comprehension;
        tav::cumuler_vitesse(v, note);
        QCOMPARE(int(g.fiche_eleve.vitesse), vitesseApres);
        QCOMPARE(int(g.fiche_eleve.comprehension), comprehensionApres);
        // The count of exercises is a step of its own.
        QCOMPARE(g.nb_exercices, nbExercices);
    }

    void compteEtVitesseMots()
    {
        tavtest::Environnement env;
        g.nb_exercices = 32766;
        tav::ajouter_exercice();
        tav::ajouter_exercice();
        QCOMPARE(g.nb_exercices, 32767);
        QCOMPARE(tav::vitesse_mots(120, 30, 1800), 7200.0);
        QCOMPARE(tav::vitesse_mots(119, 30, 2500), 7500.0);
        QCOMPARE(tav::vitesse_mots(120, 0, 1800), 0.0);
        rt::setHorloge([] { return 100.5; });
        QCOMPARE(tav::secondes_horloge(), 100LL);
        rt::setHorloge([] { return 101.5; });
        QCOMPARE(tav::secondes_horloge(), 102LL);
    }

    void tuteurSelonMoyenne_data()
    {
        QTest::addColumn<int>("moyenne");
        QTest::addColumn<bool>("avant");
        QTest::addColumn<bool>("apres");
        QTest::newRow("below the threshold checks") << 7 << false << true;
        QTest::newRow("at the threshold unchecks") << 8 << true << false;
        QTest::newRow("negative mean checks") << -1 << false << true;
    }
    void tuteurSelonMoyenne()
    {
        tavtest::Environnement env;
        tavtest::preparerEtat(env);
        tav::Feuille1* f = tavtest::fenetreAvecTexte(QStringLiteral("The cat sat on the mat. The dog ran away."));
        QFETCH(bool, avant);
        QFETCH(int, moyenne);
        QFETCH(bool, apres);
        f->action(QStringLiteral("tuteur"))->setChecked(avant);
        g.fiche_eleve.notes[1] = qint16(moyenne);
        tav::FenetreExercice::cocherTuteurSelon(1, 8);
        QCOMPARE(f->action(QStringLiteral("tuteur"))->isChecked(), apres);
        QCOMPARE(tav::FenetreExercice::modeTuteur(), apres);
    }

    void fenetre()
    {
        tavtest::Environnement env;
        tavtest::preparerEtat(env);
        tav::Feuille1* f = tavtest::fenetreAvecTexte(QStringLiteral("The cat sat on the mat. The dog ran away."));
        tavtest::masquerTexte(f);
        rt::Registre::enregistrer(QStringLiteral("boite_essai"), [] {
            auto* b = new rt::Boite(QStringLiteral("boite_essai"));
            auto* ok = new QPushButton(QStringLiteral("OK"), b);
            ok->setObjectName(QStringLiteral("Commande1"));
            QObject::connect(ok, &QPushButton::clicked, b, [b] { rt::Registre::decharger(b); });
            return b;
        });

        QPointer<Essai> e = rt::forme<Essai>();
        e->show();
        QVERIFY(QTest::qWaitForWindowExposed(e));
        QVERIFY(e->windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(e->windowState() & Qt::WindowMaximized);
        QCOMPARE(e->aide->text(), QStringLiteral("Help"));
        // The strip lies along the bottom edge.
        QCOMPARE(e->Picture1->geometry().bottom(), e->zone->height() - 1);
        QCOMPARE(e->Picture1->width(), e->zone->width());

        // Help shows the box; OK returns to the window.
        tavtest::Repondeur rep;
        rep.cliquer(QStringLiteral("boite_essai"), QStringLiteral("Commande1"));
        e->aide->trigger();
        QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));

        // The preview sees each key once, before the control; it swallows "x".
        e->activateWindow();
        e->saisie->setFocus();
        QTest::keyClicks(e->saisie, QStringLiteral("axb"));
        QCOMPARE(e->saisie->text(), QStringLiteral("ab"));
        QCOMPARE(e->vues, 3);
        // An unaccepted key travelling to the parents is not seen again.
        QTest::keyClick(e->saisie, Qt::Key_F5);
        QCOMPARE(e->vues, 4);

        // The window's close request alone does not end the exercise.
        e->close();
        QVERIFY(e && e->isVisible());

        // End runs once however often it is pressed; the main text and
        // toolbar come back and the window is destroyed.
        e->fin->click();
        QVERIFY(e.isNull() || !e->isVisible());
        if (e)
            e->fin->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(e.isNull());
        QVERIFY(!f->Texte1->isHidden());
        QVERIFY(!f->Image1->isHidden());
        QVERIFY(rt::Registre::existante(QStringLiteral("essai_exercice")) == nullptr);
    }

    // Each key reaches the preview once and the control after it, whatever
    // modifiers are down and however keys overlap, though every event of
    // the sequence sits at the address of the one before.
    void apercuUneFoisParTouche_data()
    {
        QTest::addColumn<Script>("script");
        QTest::addColumn<QStringList>("vus");
        QTest::addColumn<QString>("saisi");
        const auto maj = Qt::ShiftModifier;
        const QString shift = QStringLiteral("#%1").arg(int(Qt::Key_Shift), 0, 16);
        QTest::newRow("Shift held, then a capital")
            << Script{appui(Qt::Key_Shift, {}, maj), appui(Qt::Key_A, "A", maj), relache(Qt::Key_A, "A", maj),
                      relache(Qt::Key_Shift)}
            << QStringList{shift, "A"} << "A";
        QTest::newRow("Shift held, then the joker")
            << Script{appui(Qt::Key_Shift, {}, maj), appui(Qt::Key_Asterisk, "*", maj),
                      relache(Qt::Key_Asterisk, "*", maj), relache(Qt::Key_Shift)}
            << QStringList{shift, "*"} << "*";
        QTest::newRow("Shift held over three punctuation keys")
            << Script{appui(Qt::Key_Shift, {}, maj), appui(Qt::Key_Question, "?", maj),
                      relache(Qt::Key_Question, "?", maj), appui(Qt::Key_Exclam, "!", maj),
                      relache(Qt::Key_Exclam, "!", maj), appui(Qt::Key_Colon, ":", maj),
                      relache(Qt::Key_Colon, ":", maj), relache(Qt::Key_Shift)}
            << QStringList{shift, "?", "!", ":"} << "?!:";
        QTest::newRow("second key pressed while the first is down")
            << Script{appui(Qt::Key_H, "h"), appui(Qt::Key_E, "e"), relache(Qt::Key_H, "h"),
                      relache(Qt::Key_E, "e")}
            << QStringList{"h", "e"} << "he";
        QTest::newRow("a key held down repeats")
            << Script{appui(Qt::Key_O, "o"), appui(Qt::Key_O, "o"), appui(Qt::Key_O, "o"), relache(Qt::Key_O, "o")}
            << QStringList{"o", "o", "o"} << "ooo";
        QTest::newRow("swallowed key between two typed ones")
            << Script{appui(Qt::Key_A, "a"), appui(Qt::Key_X, "x"), relache(Qt::Key_A, "a"), relache(Qt::Key_X, "x"),
                      appui(Qt::Key_B, "b"), relache(Qt::Key_B, "b")}
            << QStringList{"a", "x", "b"} << "ab";
        QTest::newRow("a key nobody takes, then a letter")
            << Script{appui(Qt::Key_F5), appui(Qt::Key_C, "c"), relache(Qt::Key_F5), relache(Qt::Key_C, "c")}
            << QStringList{QStringLiteral("#%1").arg(int(Qt::Key_F5), 0, 16), "c"} << "c";
    }
    void apercuUneFoisParTouche()
    {
        QFETCH(Script, script);
        QFETCH(QStringList, vus);
        QFETCH(QString, saisi);
        tavtest::Environnement env;
        tavtest::preparerEtat(env);
        tavtest::fenetreAvecTexte(QStringLiteral("The cat sat on the mat."));
        Essai* e = rt::forme<Essai>();
        e->show();
        QVERIFY(QTest::qWaitForWindowExposed(e));
        e->activateWindow();
        e->saisie->setFocus();

        jouer(e->saisie, script);
        QCOMPARE(e->textesVus, vus);
        QCOMPARE(e->saisie->text(), saisi);

        // The same through the test library's own key events, Shift
        // pressed by it before each capital.
        e->saisie->clear();
        e->textesVus.clear();
        QTest::sendKeyEvent(QTest::Click, e->saisie, Qt::Key_A, QStringLiteral("A"), Qt::ShiftModifier);
        QTest::sendKeyEvent(QTest::Click, e->saisie, Qt::Key_Asterisk, QStringLiteral("*"), Qt::ShiftModifier);
        QCOMPARE(e->saisie->text(), QStringLiteral("A*"));
        QCOMPARE(e->textesVus.filter(QRegularExpression(QStringLiteral("^[^#]"))),
                 (QStringList{QStringLiteral("A"), QStringLiteral("*")}));
    }

    // Every exercise ends from the keyboard alone: Tab (or Shift+Tab where
    // Tab is an exercise key) reaches End, never focused at the opening,
    // and Space or Enter presses it there, also where the exercise takes
    // Space or Enter for itself. Characters typed on End never press it,
    // nor the blank between two words; once the focus has left End and
    // come back, Space presses it again. Whatever was typed on it, the
    // pointer still ends the exercise by End.
    void finAuClavier_data()
    {
        QTest::addColumn<int>("numero");     // on the launcher
        QTest::addColumn<QString>("debut");  // a button pressed first (Tab, Space), or ""
        QTest::addColumn<int>("tabulation"); // the key that goes to End
        QTest::addColumn<QString>("frappe"); // typed once End has the focus
        QTest::addColumn<bool>("ailleurs");  // then another control clicked, and Tab back to End
        QTest::addColumn<int>("touche");     // then pressed; kPointeur: End clicked with the mouse
        QTest::addColumn<bool>("termine");   // whether that key ends the exercise
        const QList<int> numeros{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 19};
        for (int n : numeros) {
            QTest::addRow("launcher %d, Tab to End, Space", n) << n << "" << int(Qt::Key_Tab) << "" << false << int(Qt::Key_Space) << true;
            QTest::addRow("launcher %d, Tab to End, Enter", n) << n << "" << int(Qt::Key_Tab) << "" << false << int(Qt::Key_Return) << true;
        }
        // Past Begin the cloze takes Tab for Next word: Shift+Tab goes to End,
        // where Space and Enter are End's, not the blank's.
        for (int n : {1, 3}) {
            QTest::addRow("launcher %d begun, Shift+Tab to End, Space", n)
                << n << "commencer" << int(Qt::Key_Backtab) << "" << false << int(Qt::Key_Space) << true;
            QTest::addRow("launcher %d begun, Shift+Tab to End, Enter", n)
                << n << "commencer" << int(Qt::Key_Backtab) << "" << false << int(Qt::Key_Return) << true;
        }
        // Typing on End: alphabetical order and the mixed-up text ended at
        // the first blank; flash words takes Space for a flash.
        for (int n : {4, 11, 15}) {
            QTest::addRow("launcher %d, words typed on End, then Space", n)
                << n << "" << int(Qt::Key_Tab) << "ab cd" << false << int(Qt::Key_Space) << false;
            QTest::addRow("launcher %d, words typed on End, then Enter", n)
                << n << "" << int(Qt::Key_Tab) << "ab cd" << false << int(Qt::Key_Return) << true;
        }
        for (int n : numeros)
            QTest::addRow("launcher %d, a letter typed on End, then the pointer", n)
                << n << "" << int(Qt::Key_Tab) << "a" << false << kPointeur << true;
        // The focus taken from End by the pointer, not by Tab: back on End,
        // Space presses it again.
        for (int n : {1, 2, 3, 7, 19})
            QTest::addRow("launcher %d, a letter typed on End, the text clicked, Tab back to End, Space", n)
                << n << "" << int(Qt::Key_Tab) << "a" << true << int(Qt::Key_Space) << true;
    }
    void finAuClavier()
    {
        QFETCH(int, numero);
        QFETCH(QString, debut);
        QFETCH(int, tabulation);
        QFETCH(QString, frappe);
        QFETCH(bool, ailleurs);
        QFETCH(int, touche);
        QFETCH(bool, termine);
        tavtest::Environnement env;
        tavtest::preparerEtat(env);
        tav::Feuille1* f = fenetrePhare();
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        // Every box the exercise brings up (its start, its end) is closed.
        tavtest::FermeBoites fermeBoites(20);
        tav::lancer_exercice(numero);
        QPointer<tav::FenetreExercice> e = tavtest::exerciceOuvert();
        QVERIFY(e);
        QAbstractButton* fin = e->boutonFin();
        QVERIFY(fin);
        e->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(e->window()));
        QVERIFY2(QApplication::focusWidget() != fin, "End has the focus at the opening");

        if (!debut.isEmpty()) {
            auto* b = e->findChild<QAbstractButton*>(debut);
            QVERIFY(b);
            QVERIFY(tabulerVers(e, b, Qt::Key_Tab));
            frapper(e, Qt::Key_Space);
            QVERIFY(!b->isVisible());
        }
        QVERIFY2(tabulerVers(e, fin, tabulation),
                 qPrintable(QStringLiteral("the focus stops at %1").arg(
                     QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QStringLiteral("none"))));
        QTest::keyClicks(fin, frappe);
        QVERIFY2(e && !e->finEnCours(), "typing on End ended the exercise");
        if (ailleurs) {
            // The first control Tab reaches that is no button: the text.
            QWidget* autre = nullptr;
            for (QWidget* w = e->nextInFocusChain(); w != e && !autre; w = w->nextInFocusChain())
                if (rt::arretTab(e, w) && !qobject_cast<QAbstractButton*>(w))
                    autre = w;
            QVERIFY(autre);
            auto* defilant = qobject_cast<QAbstractScrollArea*>(autre);
            QTest::mouseClick(defilant ? defilant->viewport() : autre, Qt::LeftButton);
            QVERIFY2(QApplication::focusWidget() != fin, "the click left the focus on End");
            QVERIFY(tabulerVers(e, fin, tabulation));
        }
        if (touche == kPointeur)
            QTest::mouseClick(fin, Qt::LeftButton);
        else
            frapper(e, touche);
        if (termine) {
            QTRY_VERIFY2(e.isNull(), "the exercise is still open");
            return;
        }
        QTest::qWait(50);
        QVERIFY2(e && !e->finEnCours(), "a Space after words typed on End ended the exercise");
        // Away from End and back: Space presses it again.
        frapper(e, Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(tabulerVers(e, fin, Qt::Key_Tab));
        frapper(e, Qt::Key_Space);
        QTRY_VERIFY(e.isNull() || e->finEnCours());
    }

    // In every exercise window a command button the pupil has gone to with
    // Tab is pressed by Space and by Enter, once, also where the window
    // takes keys for itself: Space puts a blank in the sentence without
    // spaces, every key is dropped in fast reading or before the cloze's
    // Begin.
    void boutonAuClavier_data()
    {
        QTest::addColumn<int>("numero");    // on the launcher
        QTest::addColumn<QString>("avant"); // a button clicked first, or ""
        QTest::addColumn<QString>("bouton");
        QTest::addColumn<int>("touche");
        struct Cas {
            int numero;
            const char* avant;
            const char* bouton;
            const char* quoi;
        };
        const Cas cas[] = {
            {1, "", "commencer", "cloze, Begin"},
            {1, "commencer", "Commande2", "cloze begun, Next word"},
            {2, "", "commencer", "reconstruction, Begin"},
            {2, "commencer", "joker", "reconstruction begun, Joker"},
            {3, "", "commencer", "function-word cloze, Begin"},
            {3, "commencer", "Commande2", "function-word cloze begun, Next word"},
            {7, "", "correction", "sentences without spaces, Correction"},
            {7, "correction", "Suivante", "sentences without spaces corrected, Next"},
            {8, "", "Command1", "fast reading, Begin"},
            {15, "", "Commande2", "mixed-up text, Correction"},
            {19, "", "vox", "dictation, speech"},
            {19, "", "Command1", "dictation, word spoken again"},
        };
        const QPair<int, const char*> touches[] = {
            {Qt::Key_Space, "Space"}, {Qt::Key_Return, "Return"}, {Qt::Key_Enter, "keypad Enter"}};
        for (const Cas& c : cas)
            for (const auto& [touche, nom] : touches)
                QTest::addRow("%s, %s", c.quoi, nom)
                    << c.numero << QString::fromUtf8(c.avant) << QString::fromUtf8(c.bouton) << touche;
    }
    void boutonAuClavier()
    {
        QFETCH(int, numero);
        QFETCH(QString, avant);
        QFETCH(QString, bouton);
        QFETCH(int, touche);
        tavtest::Environnement env;
        tavtest::preparerEtat(env);
        tav::Feuille1* f = fenetrePhare();
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        // A reconstruction mark that leaves the tutor off: Joker shows.
        g.fiche_eleve.notes[2] = 10;
        tavtest::FermeBoites fermeBoites(20);
        tav::lancer_exercice(numero);
        QPointer<tav::FenetreExercice> e = tavtest::exerciceOuvert();
        QVERIFY(e);
        e->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(e->window()));
        if (!avant.isEmpty()) {
            auto* a = e->findChild<QAbstractButton*>(avant);
            QVERIFY(a && a->isVisible());
            QTest::mouseClick(a, Qt::LeftButton);
        }
        auto* b = e->findChild<QAbstractButton*>(bouton);
        QVERIFY(b && b->isVisible() && b->isEnabled());
        QVERIFY2(tabulerVers(e, b, Qt::Key_Tab),
                 qPrintable(QStringLiteral("the focus stops at %1").arg(
                     QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QStringLiteral("none"))));
        QSignalSpy clics(b, &QAbstractButton::clicked);
        frapper(e, touche, touche == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        QCOMPARE(clics.count(), 1);
        QVERIFY2(e && !e->finEnCours(), "the key ended the exercise");
    }

    // End reads the same in every exercise window, whatever the screen:
    // the pupil finds it by its look from one exercise to the next.
    void policeDeFin_data()
    {
        QTest::addColumn<double>("facteur");
        QTest::newRow("factor 1") << 1.0;
        QTest::newRow("factor 2") << 2.0;
    }
    void policeDeFin()
    {
        QFETCH(double, facteur);
        tavtest::Environnement env;
        tavtest::preparerEtat(env, facteur);
        tav::Feuille1* f = fenetrePhare();
        f->Timer1->setEnabled(false);
        tavtest::FermeBoites fermeBoites;
        QMap<QString, QStringList> fenetresParPolice;
        for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 19}) {
            tav::lancer_exercice(n);
            QPointer<tav::FenetreExercice> e = tavtest::exerciceOuvert();
            QVERIFY2(e, qPrintable(QStringLiteral("launcher %1").arg(n)));
            QVERIFY(e->boutonFin());
            const QFont p = e->boutonFin()->font();
            const QString taille = QStringLiteral("%1 pt%2").arg(p.pointSizeF()).arg(p.bold() ? " bold" : "");
            fenetresParPolice[taille] << e->objectName() + QStringLiteral(" (") + p.family() + QLatin1Char(')');
            e->fermer();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        QStringList vues;
        for (auto it = fenetresParPolice.cbegin(); it != fenetresParPolice.cend(); ++it)
            vues << it.key() + QStringLiteral(": ") + it.value().join(QStringLiteral(", "));
        QVERIFY2(fenetresParPolice.size() == 1, qPrintable(vues.join(QLatin1Char('\n'))));
    }

    // A window placed inside the frame window keeps the key preview and
    // the end guard of a window of its own.
    void fenetreDansUnCadre()
    {
        tavtest::Environnement env;
        tavtest::preparerEtat(env);
        tavtest::fenetreAvecTexte(QStringLiteral("The cat sat on the mat."));
        QPointer<Essai> e = rt::forme<Essai>();
        e->devenirEnfant();
        QMdiSubWindow* s = tav::montrer_dans_mdi1(e);
        QVERIFY(s);
        QVERIFY(!e->isWindow());
        QCOMPARE(e->window(), static_cast<QWidget*>(rt::existante<tav::Mdi1>()));

        e->saisie->setFocus();
        QTest::keyClicks(e->saisie, QStringLiteral("axb"));
        QCOMPARE(e->saisie->text(), QStringLiteral("ab"));
        QCOMPARE(e->vues, 3);

        QVERIFY(!s->close());
        QVERIFY(e && e->isVisible());
        e->fin->click();
        QCOMPARE(e->fins, 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(e.isNull());
    }
};

QTEST_MAIN(TestFinExercice)
#include "test_fin_exercice.moc"
