// The main window, the goodbye box and the dictionary as a keyboard user
// and a screen reader meet them: the toolbar and side-panel pictures named
// and reached by Tab, a picture pressed by Enter, the goodbye box answered
// from the keyboard, and the dictionary's options changed through their
// accessibility actions doing what a click does.
#include "app/dico.h"
#include "app/etat.h"
#include "app/feuille1.h"
#include "app/maj.h"
#include "exercises_cloze/newclosure.h"
#include "runtime/formes.h"
#include "tests/support/boites.h"
#include "tests/support/environnement.h"
#include "tests/support/exercices.h"
#include "tests/support/listes.h"
#include "tests/support/texte.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QMenuBar>
#include <QTest>

using tav::g;

namespace {

QAccessibleInterface* acces(QObject* o) { return QAccessible::queryAccessibleInterface(o); }

void agir(QObject* o, const QString& action) { acces(o)->actionInterface()->doAction(action); }

QStringList lignes(const tav::Dictionn* d)
{
    return tavtest::elements(d->liste3);
}

// The main window with a short text, shown and active so that the keys
// reach it; null if the window never became active.
tav::Feuille1* fenetreActive()
{
    tav::Feuille1* f = tavtest::fenetreAvecTexte(QStringLiteral("The cat sat on the mat. The dog ran."));
    f->show();
    f->activateWindow();
    return QTest::qWaitForWindowActive(f) ? f : nullptr;
}

} // namespace

class TestAccessibilite : public QObject {
    Q_OBJECT
private slots:
    void imagesNommees_data();
    void imagesNommees();
    void tabulationJusquALaBarre();
    void menusAuClavier();
    void auRevoirAuClavier_data();
    void auRevoirAuClavier();
    void optionsDuDictionnaire_data();
    void optionsDuDictionnaire();
};

void TestAccessibilite::imagesNommees_data()
{
    QTest::addColumn<QString>("image");
    QTest::addColumn<QString>("nom");
    const char* const bulles[] = {"Closure", "Reconstitute", "Frequent words", "Flash words", "Mixed sentences",
                                  "Incomplete sentences", "Sentences without spaces", "Fast reading",
                                  "Similar words", "Intruder", "Alphabetical order", "Memory (words)",
                                  "Memory (pictures)", "Quiz", "Mixed text", "Text with errors",
                                  "List of pupils", "List of groups", "Dictation"};
    for (int i = 0; i < 19; ++i)
        QTest::addRow("toolbar %d", i) << QStringLiteral("VisualButtonEx1(%1)").arg(i)
                                       << QString::fromUtf8(bulles[i]);
    QTest::newRow("side panel, preferences") << "b_pref" << "Preferences";
    QTest::newRow("side panel, library") << "b_bib" << "Library";
    QTest::newRow("side panel, results") << "notes_eleve" << "Results";
}

// Every picture of the main window is a push button a screen reader can
// name: the toolbar's by their tool tips, the side panel's by their menu
// entries.
void TestAccessibilite::imagesNommees()
{
    QFETCH(QString, image);
    QFETCH(QString, nom);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = tavtest::fenetreAvecTexte(QStringLiteral("The cat sat on the mat."));
    QWidget* b = f->findChild<QWidget*>(image);
    QVERIFY(b);
    QAccessibleInterface* i = acces(b);
    QVERIFY(i);
    QCOMPARE(i->role(), QAccessible::PushButton);
    QCOMPARE(i->text(QAccessible::Name), nom);
    QVERIFY(i->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
}

// With a text shown, typing changes nothing, yet Tab leaves the text for
// the toolbar and Enter on its first picture opens the cloze at once.
void TestAccessibilite::tabulationJusquALaBarre()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = fenetreActive();
    QVERIFY(f);
    f->Texte1->setFocus();
    const QString avant = f->Texte1->texte();
    tavtest::taper(f->Texte1, QStringLiteral("Ab\t"));
    QCOMPARE(f->Texte1->texte(), avant);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->VisualButtonEx1.at(0)));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->VisualButtonEx1.at(1)));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(tavtest::ouverte<tav::Newclosure>());
}

// With a text shown, the menu bar still takes its arrows once it has the
// keyboard: Right moves to the next menu, Down opens it.
void TestAccessibilite::menusAuClavier()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = fenetreActive();
    QVERIFY(f);
    QMenuBar* barre = f->menuBar();
    QList<QAction*> visibles;
    for (QAction* a : barre->actions())
        if (a->isVisible())
            visibles << a;
    QVERIFY(visibles.size() >= 2);
    QMenu* premier = visibles.at(0)->menu();
    QVERIFY(premier);
    f->Texte1->setFocus();
    // Alt alone gives the menu bar the keyboard, on its first menu.
    QTest::keyClick(f->Texte1, Qt::Key_Alt);
    QTRY_COMPARE(barre->activeAction(), visibles.at(0));
    QTest::keyClick(barre, Qt::Key_Right);
    QCOMPARE(barre->activeAction(), visibles.at(1));
    QTest::keyClick(barre, Qt::Key_Left);
    QCOMPARE(barre->activeAction(), visibles.at(0));
    QTest::keyClick(barre, Qt::Key_Down);
    QTRY_VERIFY(premier->isVisible());
    QTest::keyClick(premier, Qt::Key_Escape);
    QTest::keyClick(barre, Qt::Key_Escape);
}

void TestAccessibilite::auRevoirAuClavier_data()
{
    QTest::addColumn<int>("touche");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    QTest::newRow("Space") << int(Qt::Key_Space);
    QTest::newRow("Escape") << int(Qt::Key_Escape);
}

// The goodbye box opens with its only button focused, named for a screen
// reader: any of its keys ends the program.
void TestAccessibilite::auRevoirAuClavier()
{
    QFETCH(int, touche);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tavtest::Repondeur rep;
    QString focus;
    QString nom;
    rep.attendre(QStringLiteral("maj"), [&](QWidget* w) {
        QWidget* b = w->focusWidget();
        focus = b ? b->objectName() : QString();
        nom = b ? acces(b)->text(QAccessible::Name) : QString();
        QTest::keyClick(b ? b : w, Qt::Key(touche));
        // The test's end of the program leaves the box up: OK by hand.
        if (w->isVisible())
            static_cast<QDialog*>(w)->done(0);
    });
    rt::forme<tav::Maj>()->afficherModal();
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(focus, QStringLiteral("VisualButtonEx1"));
    QCOMPARE(nom, QStringLiteral("Quit"));
    QCOMPARE(env.fins(), 1);
}

void TestAccessibilite::optionsDuDictionnaire_data()
{
    QTest::addColumn<QString>("controle");
    QTest::addColumn<QStringList>("attendues");
    QTest::addColumn<QString>("md");
    // Capitals off: the rows in the text's case, the count after a blank.
    QTest::newRow("Capitals") << "Check1"
                              << QStringList{QStringLiteral("cat").leftJustified(25) + QStringLiteral(" 1"),
                                             QStringLiteral("The").leftJustified(25) + QStringLiteral(" 1")}
                              << " 2";
    QTest::newRow("Ascending frequency") << "Option2" << QStringList{"01 CAT", "01 THE"} << "2";
    QTest::newRow("Ascending length") << "Option3" << QStringList{"03 CAT", "03 THE"} << "2";
}

// The action a screen reader or switch access uses on an option or the
// check box rebuilds the list, as a click does.
void TestAccessibilite::optionsDuDictionnaire()
{
    QFETCH(QString, controle);
    QFETCH(QStringList, attendues);
    QFETCH(QString, md);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tavtest::fenetreAvecTexte(QStringLiteral("The cat."));
    tav::Dictionn* d = rt::forme<tav::Dictionn>();
    d->setWindowModality(Qt::NonModal);
    d->show();
    QVERIFY(QTest::qWaitForWindowExposed(d));
    auto* b = d->findChild<QAbstractButton*>(controle);
    QVERIFY(b);
    agir(b, QAccessibleActionInterface::toggleAction());
    QTRY_COMPARE(lignes(d), attendues);
    QCOMPARE(d->md->text(), md);
}

QTEST_MAIN(TestAccessibilite)
#include "test_accessibilite.moc"
