// The feedback boxes: the comment, efficiency and robot of `tuteur` for the
// edge values of comprehension and speed, the speed cap, the blinking lamp,
// the pupil's name, and the running-values box `remarque`.
#include "app/etat.h"
#include "app/lanceur.h"
#include "pupils/retour.h"
#include "runtime/couleurs.h"
#include "runtime/echelle.h"
#include "runtime/formes.h"
#include "tests/support/boites.h"
#include "tests/support/environnement.h"

#include <QPointer>
#include <QTest>

using tav::g;

namespace {

// The expected rows below split on comprehension 70 and speed 20000, both limits inclusive. This
// text goes with 70 or more at a speed under 20000, the next with less than 70 at 20000 or more,
// the third with both reached and the last with neither.
const QString kMieuxVite = QStringLiteral("Well done! You answer correctly, try to read faster next time.");
const QString kMoinsVite = QStringLiteral("You often mistake, try to read slower next time.");
const QString kEfficace = QStringLiteral("Well done! Your reading becomes effective! ");
const QString kFlash = QStringLiteral("To improve your results, do often the flash words exercice.");

// The heads shown, by name.
QStringList tetes(tav::Tuteur* t)
{
    QStringList r;
    // The heads are taken in a fixed order, so the result can be compared with a literal list.
    // Comparing with a one-name list also proves that the other three heads are hidden.
    for (QLabel* d : {t->Dessin1, t->Dessin2, t->Dessin3, t->Dessin4})
        if (rt::visible(d))
            r << d->objectName();
    return r;
}

} // namespace

// Each slot ending in _data feeds its rows to the slot of the same name without the suffix, which
// Qt Test runs once per row. Every test builds its own environment and state, so no row relies on
// values left by another.
class TestRetour : public QObject {
    Q_OBJECT
private slots:
    void tuteur_data();
    void tuteur();
    void clignotement();
    void nomDeLEleve_data();
    void nomDeLEleve();
    void remarque_data();
    void remarque();
};

void TestRetour::tuteur_data()
{
    // The first two columns are the input, the others what must come out. The expected
    // efficiencies fit comprehension times capped speed divided by 18600, with the fraction
    // dropped: 100 * 12000 / 18600 = 64.5 gives 64.
    QTest::addColumn<int>("comprehension");
    QTest::addColumn<int>("vitesse");
    QTest::addColumn<QString>("commentaire");
    QTest::addColumn<int>("efficacite");
    QTest::addColumn<bool>("sourire");
    QTest::addColumn<int>("vitesseApres");

    QTest::newRow("understood, slow") << 100 << 12000 << kMieuxVite << 64 << true << 12000;
    // The speed is lowered to 30000 before anything uses it.
    QTest::newRow("fast, capped") << 60 << 40000 << kMoinsVite << 96 << true << 30000;
    // 70 * 20000 / 18600 is 75.3, hence 75. One point and one unit of speed less, in the next row,
    // move the comment to the opposite quadrant while the efficiency only falls to 74.
    QTest::newRow("both limits exactly") << 70 << 20000 << kEfficace << 75 << true << 20000;
    QTest::newRow("just below both limits") << 69 << 19999 << kFlash << 74 << true << 19999;
    QTest::newRow("nothing understood, slow") << 0 << 12000 << kFlash << 0 << false << 12000;
    QTest::newRow("nothing understood, fast") << 0 << 25000 << kMoinsVite << 0 << false << 25000;
    // An efficiency of 100 or more still gets its quadrant's comment.
    QTest::newRow("efficiency above 100") << 100 << 45000 << kEfficace << 161 << true << 30000;
    QTest::newRow("cap exactly") << 93 << 30000 << kEfficace << 150 << true << 30000;
    // The smile starts at an efficiency of 50: 100 * 9300 / 18600 is exactly 50. In the next row
    // 49.99 is cut to 49, not rounded up, so the other pair of heads appears.
    QTest::newRow("efficiency 50") << 100 << 9300 << kMieuxVite << 50 << true << 9300;
    QTest::newRow("efficiency 49.99") << 100 << 9299 << kMieuxVite << 49 << false << 9299;
    QTest::newRow("speed 0") << 100 << 0 << kMieuxVite << 0 << false << 0;
}

void TestRetour::tuteur()
{
    QFETCH(int, comprehension);
    QFETCH(int, vitesse);
    QFETCH(QString, commentaire);
    QFETCH(int, efficacite);
    QFETCH(bool, sourire);
    QFETCH(int, vitesseApres);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);

    // The routine alone, as the find-the-errors game uses it.
    g.comprehension_exercice = comprehension;
    g.vitesse_exercice = vitesse;
    // No row expects -7, so a routine that left the efficiency unwritten would fail the
    // comparison.
    g.efficacite_exercice = -7;
    tav::taux_efficacite();
    QCOMPARE(g.efficacite_exercice, efficacite);
    QCOMPARE(g.vitesse_exercice, vitesseApres);
    QCOMPARE(g.comprehension_exercice, comprehension);

    // The box computes it again at its load.
    g.vitesse_exercice = vitesse;
    // The speed had to be put back as well, because the first call may have lowered it: with 40000
    // the global now holds 30000, and the box's own capping would go untested. Comprehension was
    // just checked to be unchanged.
    g.efficacite_exercice = -7;
    g.nom_eleve = QStringLiteral("Tom");
    tavtest::Repondeur rep;
    QString vu;
    QStringList avantTic, premierTic, secondTic;
    rep.attendre(QStringLiteral("tuteur"), [&](QWidget* w) {
        auto* t = static_cast<tav::Tuteur*>(w);
        vu = t->Etiquette2->text();
        avantTic = tetes(t);
        // Calling the handler directly gives the two changes of the lamp without waiting for the
        // clock; the real timer has its own test.
        t->Minuterie1_Timer();
        premierTic = tetes(t);
        t->Minuterie1_Timer();
        secondTic = tetes(t);
        QTest::mouseClick(t->Commande1, Qt::LeftButton);
    });
    // The answer is registered beforehand because this call returns only once the box is closed.
    // What the box showed is therefore copied out inside the handler.
    tav::montrer_modal(rt::forme<tav::Tuteur>());
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));

    QCOMPARE(vu, commentaire);
    QCOMPARE(g.efficacite_exercice, efficacite);
    QCOMPARE(g.vitesse_exercice, vitesseApres);
    // The lit head of its family first, then dark, then lit again.
    const QString allume = sourire ? QStringLiteral("Dessin3") : QStringLiteral("Dessin1");
    const QString eteint = sourire ? QStringLiteral("Dessin4") : QStringLiteral("Dessin2");
    // The lamp alternates within one pair, Dessin3 and Dessin4 from an efficiency of 50, Dessin1
    // and Dessin2 below it.
    QCOMPARE(avantTic, QStringList{allume});
    QCOMPARE(premierTic, QStringList{eteint});
    QCOMPARE(secondTic, QStringList{allume});
    QVERIFY(!rt::Registre::existante(QStringLiteral("tuteur")));
}

void TestRetour::clignotement()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env, 1.5);
    // 40 * 10000 / 18600 gives 21, under 50, so the ticks further down must alternate between
    // Dessin2 and Dessin1.
    g.comprehension_exercice = 40;
    g.vitesse_exercice = 10000;

    auto* t = rt::forme<tav::Tuteur>();
    QVERIFY(t);
    // The load: size and colours, and the lamp's timer already running.
    QCOMPARE(rt::tailleTwips(t), QSizeF(4755 * 1.5, 2055 * 1.5));
    QCOMPARE(rt::fond(t), QColor(217, 239, 34));
    QCOMPARE(rt::fond(t->Commande1), QColor(154, 216, 43));
    QCOMPARE(t->Commande1->text(), QStringLiteral("Ok"));
    QCOMPARE(t->Etiquette1->font().pointSizeF(), 12 * 1.5);
    QVERIFY(t->Etiquette1->font().bold());
    QCOMPARE(t->Etiquette1->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    QCOMPARE(t->Minuterie1->interval(), 500);
    QVERIFY(t->Minuterie1->enMarche());

    // The real timer, over two ticks: dark from the first, lit again from
    // the second (the lamp seen after each tick, its own handler done).
    QPointer<rt::Minuterie> minuterie(t->Minuterie1);
    QStringList apresTicks;
    // Direct connections run in the order they were made, so this one, added after the load, sees
    // the heads once the box's own handler has switched them.
    connect(t->Minuterie1, &rt::Minuterie::tick, t, [&apresTicks, t] { apresTicks << tetes(t).join(QLatin1Char(',')); });
    bool deuxTicks = false;
    tavtest::Repondeur rep;
    rep.attendre(QStringLiteral("tuteur"), [&](QWidget* w) {
        // The wait has to take place while the box is open, since Ok stops the timer. More than
        // two ticks may be gathered, which is why only the first two are compared.
        deuxTicks = tavtest::attendreQue([&apresTicks] { return apresTicks.size() >= 2; });
        QTest::mouseClick(static_cast<tav::Tuteur*>(w)->Commande1, Qt::LeftButton);
    });
    tav::montrer_modal(t);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QVERIFY(deuxTicks);
    QCOMPARE(apresTicks.mid(0, 2), (QStringList{"Dessin2", "Dessin1"}));
    // Ok stopped the lamp with the box.
    QVERIFY(!minuterie || !minuterie->enMarche());
}

void TestRetour::nomDeLEleve_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("legende");
    QTest::newRow("padded to 20") << "Paul                " << "Paul !";
    QTest::newRow("blanks on both sides") << "  Anne Marie  " << "Anne Marie !";
    QTest::newRow("no pupil") << "" << " !";
}

void TestRetour::nomDeLEleve()
{
    QFETCH(QString, nom);
    QFETCH(QString, legende);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    g.nom_eleve = nom;
    auto* t = rt::forme<tav::Tuteur>();
    // The caption is the name without its outer blanks, followed by " !"; the blank inside "Anne
    // Marie" stays. The global must keep its padding.
    QCOMPARE(t->Etiquette1->text(), legende);
    QCOMPARE(g.nom_eleve, nom);
}

void TestRetour::remarque_data()
{
    QTest::addColumn<int>("efficacite");
    QTest::addColumn<int>("comprehension");
    QTest::addColumn<int>("vitesse");
    QTest::addColumn<QString>("commentaire");

    // Comprehension 20 and speed 5000 alone would call for the flash words; an efficiency of 100
    // takes precedence here, unlike in `tuteur`.
    QTest::newRow("running efficiency 100") << 100 << 20 << 5000 << "Well done!  You read fast and well! ";
    QTest::newRow("99: by quadrant") << 99 << 80 << 23000 << kEfficace;
    QTest::newRow("understood, slow") << 40 << 70 << 10000 << kMieuxVite;
    QTest::newRow("fast, not understood") << 40 << 50 << 20000 << kMoinsVite;
    QTest::newRow("neither") << 10 << 30 << 8000 << kFlash;
}

void TestRetour::remarque()
{
    QFETCH(int, efficacite);
    QFETCH(int, comprehension);
    QFETCH(int, vitesse);
    QFETCH(QString, commentaire);
    tavtest::Environnement env;
    // Not scaled: the factor plays no part.
    tavtest::preparerEtat(env, 2.0);
    g.nom_eleve = QStringLiteral("Lea                 ");
    g.fiche_eleve.efficacite = efficacite;
    g.fiche_eleve.comprehension = comprehension;
    g.fiche_eleve.vitesse = vitesse;
    // The exercise's own values are not the box's business.
    g.comprehension_exercice = 100;
    // By themselves these two would give the "effective" comment, so the rows expecting another
    // text would fail if the box read them.
    g.vitesse_exercice = 25000;

    tavtest::Repondeur rep;
    QString nom, vu;
    QSizeF taille;
    rep.attendre(QStringLiteral("remarque"), [&](QWidget* w) {
        auto* r = static_cast<tav::Remarque*>(w);
        nom = r->Etiquette1->text();
        vu = r->Etiquette2->text();
        taille = rt::tailleTwips(r);
        QTest::mouseClick(r->Commande1, Qt::LeftButton);
    });
    tav::montrer_modal(rt::forme<tav::Remarque>());
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    // The name appears exactly as stored, padding included, where `tuteur` trims it.
    QCOMPARE(nom, g.nom_eleve);
    QCOMPARE(vu, commentaire);
    // With the factor of 2.0 applied, the size would be 12150 by 3120.
    QCOMPARE(taille, QSizeF(6075, 1560));
    QVERIFY(!rt::Registre::existante(QStringLiteral("remarque")));
}

// The class is defined in this source file, so the moc output has to be included after it for its
// slots to be found.
QTEST_MAIN(TestRetour)
#include "test_retour.moc"
