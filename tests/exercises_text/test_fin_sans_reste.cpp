// An ended exercise leaves nothing behind: opened and ended again and again
// by the toolbar's launcher, every exercise gives back its window, its
// controls and the memory it took (the first opening, which loads what
// the program keeps for good, set aside).
#include "app/feuille1.h"
#include "tests/support/environnement.h"
#include "tests/support/exercices.h"
#include "tests/support/texte.h"

#include <QApplication>
#include <QTest>

#include <malloc.h>

namespace {

const char* const kTexte = "The lighthouse stands on the rock. Its light turns all night long. Ships pass far away "
                           "on the dark sea. The keeper climbs the stairs every evening. Birds sleep on the cliffs "
                           "near the old tower. In the morning the fog rolls in from the cold water.";

// Bytes the heap hands out at this moment.
qint64 tasEnUsage()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return static_cast<qint64>(::mallinfo2().uordblks);
}

} // namespace

class TestFinSansReste : public QObject {
    Q_OBJECT
private slots:
    void exercice_data();
    void exercice();
};

void TestFinSansReste::exercice_data()
{
    QTest::addColumn<int>("numero");
    for (int n = 1; n <= 16; ++n)
        QTest::addRow("launcher number %d", n) << n;
}

void TestFinSansReste::exercice()
{
    QFETCH(int, numero);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = tavtest::fenetreAvecTexte(QString::fromLatin1(kTexte));
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f));
    // The first openings load what the program keeps for good (fonts,
    // text already shaped once).
    for (int i = 0; i < 10; ++i)
        QVERIFY(tavtest::ouvrirEtFinir(numero));

    const qsizetype widgets = QApplication::allWidgets().size();
    const qint64 avant = tasEnUsage();
    constexpr int kFois = 10;
    for (int i = 0; i < kFois; ++i)
        QVERIFY(tavtest::ouvrirEtFinir(numero));
    QCOMPARE(QApplication::allWidgets().size(), widgets);
    // A few kilobytes of the toolkit's own (words shaped for the first time)
    // may stay; a picture, a control or a window per exercise may not, nor
    // the style's pictures of its buttons.
    const qint64 reste = (tasEnUsage() - avant) / kFois;
    QVERIFY2(reste < 6144, qPrintable(QStringLiteral("%1 bytes left per exercise").arg(reste)));
}

QTEST_MAIN(TestFinSansReste)
#include "test_fin_sans_reste.moc"
