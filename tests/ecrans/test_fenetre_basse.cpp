// A window lower than its scaled design (the title and menu bars of its
// frame keep their size, a small screen leaves it less room): the
// dictation's rows under its text stay inside the window, above its
// bottom edge, and go back to their design places when it grows again.
#include "app/lanceur.h"
#include "app/mdi1.h"
#include "exercises_cloze/dictee.h"
#include "runtime/echelle.h"
#include "runtime/formes.h"
#include "tests/support/environnement.h"
#include "tests/support/texte.h"

#include <QMdiSubWindow>
#include <QTest>

namespace {

QString rect(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

class TestFenetreBasse : public QObject {
    Q_OBJECT
private slots:
    void dictee_data();
    void dictee();
};

void TestFenetreBasse::dictee_data()
{
    QTest::addColumn<int>("moins"); // pixels taken from the frame's height
    QTest::newRow("a little lower") << 60;
    QTest::newRow("much lower") << 150;
}

void TestFenetreBasse::dictee()
{
    QFETCH(int, moins);
    tavtest::Environnement env;
    tavtest::preparerEtat(env, 1.0);
    tavtest::fenetreAvecTexte(QStringLiteral("The lighthouse stands on the rock. It is old and white."));
    tav::lancer_exercice(19);
    auto* d = rt::existante<tav::Dictee>();
    auto* cadre = rt::existante<tav::Mdi1>();
    QVERIFY(d && cadre && d->cadre());
    QVERIFY(QTest::qWaitForWindowExposed(cadre));
    // Opened at full size, the window is as designed (the frame's area had
    // no size yet when it came up).
    QTRY_COMPARE(d->Image1->height(), rt::enPixels(5400));
    QCOMPARE(d->vox->y(), rt::enPixels(5520));
    QWidget* const rangees[] = {d->vox, d->Command1, d->Texte1, d->HScroll1, d->Etiquette2, d->affscore,
                                d->Etiquette3, d->totscore, d->Commande1};
    QList<QRect> dessin;
    for (QWidget* w : rangees)
        dessin << w->geometry();
    const QRect image = d->Image1->geometry();
    const int zone = d->zone->height();
    // The frame is lower: the child in it, maximised, follows.
    cadre->setWindowState(Qt::WindowNoState);
    cadre->setGeometry(cadre->x(), cadre->y(), cadre->width(), cadre->height() - moins);
    QTRY_VERIFY(d->zone->height() <= zone - moins);
    for (QWidget* w : rangees)
        QVERIFY2(QRect(QPoint(0, 0), d->zone->size()).contains(w->geometry()),
                 qPrintable(QStringLiteral("%1 at %2, outside the window's %3x%4")
                                .arg(w->objectName(), rect(w->geometry()))
                                .arg(d->zone->width())
                                .arg(d->zone->height())));
    // The text's picture gives up the room, the row under it stays under it.
    QVERIFY2(d->Image1->geometry().bottom() < d->vox->y(),
             qPrintable(rect(d->Image1->geometry()) + QStringLiteral(" over ") + rect(d->vox->geometry())));

    cadre->setGeometry(cadre->x(), cadre->y(), cadre->width(), cadre->height() + moins);
    QTRY_COMPARE(d->zone->height(), zone);
    for (qsizetype i = 0; i < dessin.size(); ++i)
        QCOMPARE(rangees[i]->geometry(), dessin.at(i));
    QCOMPARE(d->Image1->geometry(), image);
}

QTEST_MAIN(TestFenetreBasse)
#include "test_fenetre_basse.moc"
