// The file dialogs name each filter's patterns once, whether or not the
// filter's description already shows them, and show the files they match.
#include "runtime/dialogue_commun.h"
#include "tests/support/boites.h"
#include "tests/support/environnement.h"

#include <QComboBox>
#include <QFileDialog>
#include <QTest>

class TestDialogueCommun : public QObject {
    Q_OBJECT
private slots:
    void filtres_data();
    void filtres();
};

void TestDialogueCommun::filtres_data()
{
    QTest::addColumn<QString>("filtre");
    QTest::addColumn<QStringList>("vus"); // what the dialog's list of file types shows

    QTest::newRow("patterns already in the description")
        << "text files (*.qcm)|*.qcm" << QStringList{"text files (*.qcm)"};
    QTest::newRow("wildcard in the extension") << "text files (*.da*)|*.da*" << QStringList{"text files (*.da*)"};
    QTest::newRow("description without patterns") << "Quiz|*.qcm" << QStringList{"Quiz (*.qcm)"};
    QTest::newRow("several patterns") << "Pictures|*.jpg;*.png" << QStringList{"Pictures (*.jpg *.png)"};
    // The bar separates description and patterns in turn, so these four fields make two entries,
    // and only the second, whose description shows no pattern, gets its own appended.
    QTest::newRow("several filters")
        << "text files (*.txt)|*.txt|All|*.*" << QStringList{"text files (*.txt)", "All (*.*)"};
    // A pattern in the description counts only if it is the filter's own: *.txt is not *.qcm, so
    // the real pattern is still added after it.
    QTest::newRow("description names other patterns")
        << "Quiz (*.txt)|*.qcm" << QStringList{"Quiz (*.txt) (*.qcm)"};
}

void TestDialogueCommun::filtres()
{
    QFETCH(QString, filtre);
    QFETCH(QStringList, vus);
    tavtest::Environnement env;
    env.ecrire(QStringLiteral("a.qcm"), "x");

    QStringList types;
    tavtest::Repondeur rep;
    // Registered before the dialog opens, because ouvrir returns only once this handler has
    // rejected the dialog; that rejection is also why false is expected below.
    rep.attendre(QStringLiteral("dialogue_fichier"), [&types](QWidget* w) {
        // fileTypeCombo is the name Qt gives the type list inside its own file dialog. Without
        // that widget the list of types stays empty and the final comparison fails.
        if (auto* c = w->findChild<QComboBox*>(QStringLiteral("fileTypeCombo")))
            for (int i = 0; i < c->count(); ++i)
                types << c->itemText(i);
        static_cast<QFileDialog*>(w)->reject();
    });
    rt::DialogueCommun d;
    QVERIFY(!d.ouvrir(env.programme(), filtre));
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(types, vus);
}

QTEST_MAIN(TestDialogueCommun)
#include "test_dialogue_commun.moc"
