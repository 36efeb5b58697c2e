// The program's exit: the Quit menu and the window's close request run the
// one exit routine, which offers to save, releases the pupil, says goodbye
// and ends the program exactly once.
#include "app/demarrage.h"
#include "app/etat.h"
#include "app/feuille1.h"
#include "app/maj.h"
#include "app/services.h"
#include "runtime/formes.h"
#include "runtime/programme.h"
#include "tests/support/boites.h"
#include "tests/support/environnement.h"

#include <QTest>

using tav::g;

namespace {

struct Journal {
    QStringList appels;
};

tav::Feuille1* demarrer(tavtest::Repondeur& rep)
{
    rep.cliquer(QStringLiteral("aproposb"), QStringLiteral("Commande1"));
    if (!tav::demarrer())
        return nullptr;
    return rt::existante<tav::Feuille1>();
}

// Records the pupil routines the exit calls, in order.
void espionner(Journal& j, bool* minuterieCoupee)
{
    auto& t = tav::services::table();
    t.enregistrer_resultats = [&j, minuterieCoupee] {
        if (minuterieCoupee)
            *minuterieCoupee = !rt::existante<tav::Feuille1>()->Minuterie1->enabled();
        j.appels << QStringLiteral("save");
        g.resultats_a_sauver = 0;
        return true;
    };
    t.liberer_drapeau = [&j](const QString& nom, const QString& groupe) {
        j.appels << QStringLiteral("release ") + nom.trimmed() + QLatin1Char(' ') + groupe;
    };
}

} // namespace

class TestSortie : public QObject {
    Q_OBJECT
private slots:
    void sortie_data();
    void sortie();
    void demandeRepeteePendantLaSortie();
    void boiteAuRevoir();
};

void TestSortie::sortie_data()
{
    QTest::addColumn<bool>("parMenu");
    QTest::addColumn<int>("aSauver");
    QTest::addColumn<QStringList>("appels");
    const QStringList sansSauver = {"release new inconnue.tav", "goodbye"};
    const QStringList avecSauver = {"save", "release new inconnue.tav", "goodbye"};
    QTest::newRow("Quit, nothing to save") << true << 0 << sansSauver;
    QTest::newRow("close request, nothing to save") << false << 0 << sansSauver;
    QTest::newRow("Quit, results pending") << true << 1 << avecSauver;
    QTest::newRow("close request, results pending") << false << 1 << avecSauver;
}

void TestSortie::sortie()
{
    QFETCH(bool, parMenu);
    QFETCH(int, aSauver);
    QFETCH(QStringList, appels);
    tavtest::Environnement env;
    tavtest::Repondeur rep;
    tav::Feuille1* f = demarrer(rep);
    QVERIFY(f);
    Journal j;
    bool minuterieCoupee = false;
    espionner(j, &minuterieCoupee);
    f->Minuterie1->setEnabled(true);
    g.resultats_a_sauver = aSauver;

    rep.attendre(QStringLiteral("maj"), [&j](QWidget* w) {
        j.appels << QStringLiteral("goodbye");
        tavtest::cliquerSur(w, QStringLiteral("VisualButtonEx1"));
    });
    if (parMenu)
        f->action("quitter")->trigger();
    else
        QVERIFY(!f->close());

    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(j.appels, appels);
    QCOMPARE(env.fins(), 1);
    if (aSauver)
        QVERIFY(minuterieCoupee);
    // The main window is never closed by a request: only the end removes it.
    QVERIFY(rt::existante<tav::Feuille1>());
    QVERIFY(f->isVisible());
}

void TestSortie::demandeRepeteePendantLaSortie()
{
    tavtest::Environnement env;
    tavtest::Repondeur rep;
    tav::Feuille1* f = demarrer(rep);
    QVERIFY(f);
    Journal j;
    espionner(j, nullptr);
    g.resultats_a_sauver = 1;
    // While the goodbye box is open, the user closes the window and picks
    // Quit again: neither may start a second exit.
    rep.attendre(QStringLiteral("maj"), [f](QWidget* w) {
        f->close();
        f->action("quitter")->trigger();
        tavtest::cliquerSur(w, QStringLiteral("VisualButtonEx1"));
    });
    f->action("quitter")->trigger();
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(j.appels, QStringList({"save", "release new inconnue.tav"}));
    QCOMPARE(env.fins(), 1);
    // Once the end has begun a close request runs nothing more.
    QVERIFY(rt::finEnCours());
    f->close();
    QCOMPARE(env.fins(), 1);
    QCOMPARE(j.appels.size(), 2);
}

void TestSortie::boiteAuRevoir()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env, 1.5);
    g.police_ecran = QStringLiteral("Liberation Serif");
    tav::Maj* m = rt::forme<tav::Maj>();
    QCOMPARE(m->Etiquette1->text(), QStringLiteral("Goodbye!"));
    QCOMPARE(m->Etiquette1->font().family(), QStringLiteral("Liberation Serif"));
    QCOMPARE(m->Etiquette1->font().pointSizeF(), 18.0);
    QCOMPARE(rt::tailleTwips(m), QSizeF(3420 * 1.5, 1665 * 1.5));

    // Flashed while results are written: it stays loaded and hidden, and
    // the exit's modal show uses the same instance.
    m->flash();
    QVERIFY(m->isHidden());
    QCOMPARE(rt::existante<tav::Maj>(), m);
    QCOMPARE(env.fins(), 0);

    tavtest::Repondeur rep;
    rep.attendre(QStringLiteral("maj"), [m](QWidget* w) {
        QCOMPARE(w, static_cast<QWidget*>(m));
        tavtest::cliquerSur(w, QStringLiteral("VisualButtonEx1"));
    });
    m->afficherModal();
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(env.fins(), 1);
}

QTEST_MAIN(TestSortie)
#include "test_sortie.moc"
