// A list whose click only selects a row is chosen in by every road a click
// has: the arrows and the other keys of a list, and a screen reader's
// selection through the accessibility bus; each gesture chooses once, the
// click that ends it included.
#include "runtime/accessibilite.h"
#include "runtime/choix_liste.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QListWidget>
#include <QTest>
#include <QVBoxLayout>

namespace {

const QStringList kLignes{"apple", "banana", "cherry", "date", "elder"};

int rang(const QString& s) { return s.section(QLatin1Char(':'), 1).toInt(); }

// One step of a gesture: a key ("Down", "Space", "End", a letter), a click
// or a double click on a row ("click:2", "dclick:0"), or the bus's
// selection of a row ("bus:2").
void faire(QListWidget* l, const QString& pas)
{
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
    } else if (pas.startsWith(QLatin1String("bus:"))) {
        QAccessibleInterface* ligne = QAccessible::queryAccessibleInterface(l)->child(rang(pas));
        QVERIFY(ligne && ligne->actionInterface());
        ligne->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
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
}

void TestChoixListe::choix()
{
    QFETCH(QString, geste);
    QFETCH(QStringList, choisies);
    QWidget fenetre;
    auto* l = new QListWidget(&fenetre);
    (new QVBoxLayout(&fenetre))->addWidget(l);
    l->addItems(kLignes);
    QStringList vues;
    rt::surChoix(l, [&vues](QListWidgetItem* i) { vues << i->text(); });
    fenetre.show();
    fenetre.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&fenetre));
    l->setFocus(Qt::TabFocusReason);
    QCOMPARE(l->currentRow(), 0);
    QVERIFY(l->selectedItems().isEmpty());
    for (const QString& pas : geste.split(QLatin1Char(' ')))
        faire(l, pas);
    QCOMPARE(vues, choisies);
}

QTEST_MAIN(TestChoixListe)
#include "test_choix_liste.moc"
