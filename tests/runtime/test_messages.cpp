// The plain message box shows the icon asked for: the exclamation mark of
// the questions and warnings is the warning sign, not the information one.
#include "runtime/messages.h"
#include "tests/support/boites.h"
#include "tests/support/environnement.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTest>

// Makes the enumeration known to Qt's metatype system, through which the data table stores a
// column's values and QFETCH reads them back.
Q_DECLARE_METATYPE(rt::Icone)

class TestMessages : public QObject {
    Q_OBJECT
private slots:
    void icones_data();
    void icones();
};

void TestMessages::icones_data()
{
    QTest::addColumn<rt::Icone>("icone");
    QTest::addColumn<QMessageBox::Icon>("vue");
    QTest::newRow("none") << rt::Icone::Aucune << QMessageBox::NoIcon;
    QTest::newRow("warning") << rt::Icone::Avertissement << QMessageBox::Warning;
    QTest::newRow("exclamation") << rt::Icone::Exclamation << QMessageBox::Warning;
    QTest::newRow("question") << rt::Icone::Question << QMessageBox::Question;
}

void TestMessages::icones()
{
    QFETCH(rt::Icone, icone);
    QFETCH(QMessageBox::Icon, vue);
    tavtest::Environnement env;
    // Starts at an icon that no row expects: if the action below never runs, the comparison fails
    // instead of passing by chance.
    QMessageBox::Icon montree = QMessageBox::Critical;
    bool image = false;
    tavtest::Repondeur rep;
    // Runs while MsgBox() further down is still waiting for its answer, so the locals captured by
    // reference are alive. It reads the box before the click that closes it.
    rep.attendre(QStringLiteral("MsgBox"), [&montree, &image](QWidget* w) {
        auto* mb = static_cast<QMessageBox*>(w);
        montree = mb->icon();
        image = !mb->iconPixmap().isNull();
        tavtest::cliquerBouton(mb, QMessageBox::Yes);
    });
    rt::MsgBox(QStringLiteral("save the words ?"), rt::Boutons::OuiNonDefautOui, icone);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(montree, vue);
    // The icon's picture must follow its value: absent for "none", present for the others.
    QCOMPARE(image, vue != QMessageBox::NoIcon);
}

QTEST_MAIN(TestMessages)
#include "test_messages.moc"
