// A list whose click only selects a row is chosen in by every road a click
// has: the arrows and the other keys of a list, and a screen reader's
// selection through the accessibility bus; each gesture chooses once, the
// click that ends it included. What code selects chooses nothing, and
// nothing is chosen under a modal box.
#include "runtime/accessibilite.h"
#include "runtime/choix_liste.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QDialog>
#include <QListWidget>
#include <QTest>
#include <QVBoxLayout>

namespace {

const QStringList kLignes{"apple", "banana", "cherry", "date", "elder"};

int rang(const QString& s) { return s.section(QLatin1Char(':'), 1).toInt(); }

// The window of the list, and a box modal to the program, up once a step
// has shown it.
struct Fenetre {
    QWidget fenetre;
    QListWidget* liste = new QListWidget(&fenetre);
    QDialog boite;

    Fenetre()
    {
        auto* l = new QVBoxLayout(&fenetre);
        l->addWidget(liste);
        liste->addItems(kLignes);
        boite.setWindowModality(Qt::ApplicationModal);
    }
};

// One step of a gesture: a key ("Down", "Space", "End", a letter), a click
// or a double click on a row ("click:2", "dclick:0"), the bus's selection
// of a row ("bus:2"), that selection and a box that comes up before the
// click it reports ("bus+box:2"), two selections of the row at once, the
// second clearing it ("bus2:2"), the same selection and the list sorted
// Z to A before the click ("bus+sort:2"), the bus reading every row
// ("read"), the list sorted Z to A ("sort"), the code setting the current
// row ("code:2").
void faire(Fenetre& f, const QString& pas)
{
    QListWidget* l = f.liste;
    auto centre = [l](int r) {
        l->doItemsLayout();
        return l->visualItemRect(l->item(r)).center();
    };
    if (pas.startsWith(QLatin1String("click:"))) {
        QTest::mouseClick(l->viewport(), Qt::LeftButton, Qt::NoModifier, centre(rang(pas)));
    } else if (pas.startsWith(QLatin1String("dclick:"))) {
        // What the window system delivers for a double click.
        const QPoint p = centre(rang(pas));
        QTest::mouseClick(l->viewport(), Qt::LeftButton, Qt::NoModifier, p);
        QTest::mousePress(l->viewport(), Qt::LeftButton, Qt::NoModifier, p);
        QTest::mouseDClick(l->viewport(), Qt::LeftButton, Qt::NoModifier, p);
        QTest::mouseRelease(l->viewport(), Qt::LeftButton, Qt::NoModifier, p);
    } else if (pas.startsWith(QLatin1String("bus"))) {
        QAccessibleInterface* ligne = QAccessible::queryAccessibleInterface(l)->child(rang(pas));
        QVERIFY(ligne && ligne->actionInterface());
        QAccessibleActionInterface* a = ligne->actionInterface();
        a->doAction(QAccessibleActionInterface::toggleAction());
        if (pas.startsWith(QLatin1String("bus2:")))
            a->doAction(QAccessibleActionInterface::toggleAction());
        else if (pas.startsWith(QLatin1String("bus+box:")))
            f.boite.show();
        else if (pas.startsWith(QLatin1String("bus+sort:")))
            l->sortItems(Qt::DescendingOrder);
    } else if (pas == QLatin1String("read")) {
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(l);
        for (int r = 0; r < i->childCount(); ++r)
            QCOMPARE(i->child(r)->text(QAccessible::Name), l->item(r)->text());
    } else if (pas == QLatin1String("sort")) {
        l->sortItems(Qt::DescendingOrder);
    } else if (pas.startsWith(QLatin1String("code:"))) {
        l->setCurrentRow(rang(pas));
    } else if (pas == QLatin1String("Down")) {
        QTest::keyClick(l, Qt::Key_Down);
    } else if (pas == QLatin1String("Up")) {
        QTest::keyClick(l, Qt::Key_Up);
    } else if (pas == QLatin1String("Space")) {
        QTest::keyClick(l, Qt::Key_Space);
    } else if (pas == QLatin1String("Home")) {
        QTest::keyClick(l, Qt::Key_Home);
    } else if (pas == QLatin1String("End")) {
        QTest::keyClick(l, Qt::Key_End);
    } else {
        QTest::keyClicks(l, pas);
    }
    // The click the bus reports comes after its call has returned.
    QTest::qWait(20);
}

} // namespace

class TestChoixListe : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { rt::installerAccessibilite(); }
    void choix_data();
    void choix();
};

void TestChoixListe::choix_data()
{
    QTest::addColumn<QString>("geste");
    QTest::addColumn<QStringList>("choisies");
    // The list has the focus: its first row is current, not selected.
    QTest::newRow("the arrows") << "Down Down Up" << QStringList{"banana", "cherry", "banana"};
    QTest::newRow("Space on the current row") << "Space" << QStringList{"apple"};
    QTest::newRow("End, Home and a letter") << "End Home c" << QStringList{"elder", "apple", "cherry"};
    QTest::newRow("a click, then an arrow") << "click:2 Down" << QStringList{"cherry", "date"};
    QTest::newRow("a click on the row the arrow chose") << "Down click:1" << QStringList{"banana", "banana"};
    QTest::newRow("a double click, then an arrow") << "dclick:0 Down" << QStringList{"apple", "banana"};
    QTest::newRow("the bus selects a row") << "bus:3" << QStringList{"date"};
    QTest::newRow("the bus selects, then clears the row, then selects it again") << "bus:3 bus:3 bus:3"
                                                                                  << QStringList{"date", "date"};
    QTest::newRow("the arrow, then the bus on another row") << "Down bus:4" << QStringList{"banana", "elder"};
    QTest::newRow("the bus selects a row and clears it before its click comes") << "bus2:3" << QStringList{};
    QTest::newRow("a box comes up between the bus's selection and its click") << "bus+box:3" << QStringList{};
    // Rows read through the bus, then sorted: the bus's second row is the
    // one the list shows second now.
    QTest::newRow("the bus selects a row of the list sorted after it was read") << "read sort bus:1"
                                                                                 << QStringList{"date"};
    QTest::newRow("the list sorted between the bus's selection and its click") << "bus+sort:1"
                                                                                << QStringList{"banana"};
    // A button pressed through the bus leaves the focus on the list.
    QTest::newRow("the code sets the current row, the list with the focus") << "code:2" << QStringList{};
    QTest::newRow("the arrow, the code's row, then the bus back on the arrow's row")
        << "Down code:2 bus:1" << QStringList{"banana", "banana"};
}

void TestChoixListe::choix()
{
    QFETCH(QString, geste);
    QFETCH(QStringList, choisies);
    Fenetre f;
    QListWidget* l = f.liste;
    QStringList vues;
    rt::surChoix(l, [&vues](QListWidgetItem* i) { vues << i->text(); });
    f.fenetre.show();
    f.fenetre.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.fenetre));
    l->setFocus(Qt::TabFocusReason);
    QCOMPARE(l->currentRow(), 0);
    QVERIFY(l->selectedItems().isEmpty());
    for (const QString& pas : geste.split(QLatin1Char(' '))) {
        faire(f, pas);
        if (QTest::currentTestFailed())
            return;
    }
    QCOMPARE(vues, choisies);
}

QTEST_MAIN(TestChoixListe)
#include "test_choix_liste.moc"
