// The accent-key rows of text reconstruction and of both clozes, built by
// the window's load for each interface language: which keys, their
// letters and places in the panel, and a click writing its letter into the
// answer. (The dictation's row has its own test.)
#include "app/etat.h"
#include "app/feuille1.h"
#include "app/lanceur.h"
#include "exercises_cloze/newclosure.h"
#include "exercises_cloze/newoutils.h"
#include "exercises_text/wrecons.h"
#include "runtime/formes.h"
#include "runtime/hasard.h"
#include "tests/support/environnement.h"
#include "tests/support/exercices.h"
#include "tests/support/texte.h"

#include <QTest>
#include <cmath>

using tav::g;

namespace {

// A key as the row should hold it: its index, letter and place (twips at
// factor 1).
struct Touche {
    int indice;
    QString lettre;
    double gauche, haut;
};
using Rangee = QList<Touche>;

// Keys `premier` to `premier + lettres.size() - 1` on one line from `gauche`.
Rangee ligne(int premier, const QString& lettres, double gauche, double haut)
{
    Rangee r;
    for (int i = 0; i < lettres.size(); ++i)
        r << Touche{premier + i, lettres.mid(i, 1), gauche + 300.0 * i, haut};
    return r;
}

QWidget* ouvrir(const QString& fenetre)
{
    if (fenetre == QLatin1String("Wrecons")) {
        tavtest::fenetreAvecTexte(QStringLiteral("Alpha bravo charlie delta foxtrot hotel india."));
        g.mode_duel = 0;
        tav::lancer_exercice(2);
        return rt::Registre::existante(fenetre);
    }
    if (fenetre == QLatin1String("newoutils")) {
        tav::Feuille1* f = tavtest::fenetreAvecTexte(QStringLiteral("The cat and the dog sat on the old mat."));
        f->action(QStringLiteral("tuteur"))->setChecked(false);
    } else {
        tavtest::fenetreAvecTexte(QStringLiteral("cat dog sun pig box hen cup map fox jug owl bed."));
        g.fiche_eleve.notes[1] = 9;
    }
    tavtest::demarrerHorloge();
    return tav::montrer_forme(fenetre);
}

tav::ClavierAccents* clavier(QWidget* w) { return dynamic_cast<tav::ClavierAccents*>(w); }

} // namespace

Q_DECLARE_METATYPE(Rangee)

class TestClavierAccents : public QObject {
    Q_OBJECT
private slots:
    void rangees_data();
    void rangees();
    void clic_data();
    void clic();
};

void TestClavierAccents::rangees_data()
{
    QTest::addColumn<QString>("fenetre");
    QTest::addColumn<QString>("langue");
    QTest::addColumn<double>("facteur");
    QTest::addColumn<Rangee>("touches");

    const QString fr = QStringLiteral("âêëîïôöû");
    const QString de = QStringLiteral("ßäëüöæÄËÖÜ");
    const QString es = QStringLiteral("áéíóúñáéíóúñÁÉÍÓÚÑ");
    const QString it = QStringLiteral("àèéìòóùÀÈÉÌÒÓÙ");
    const QString oc = QStringLiteral("àáéèíóòú");

    // Text reconstruction: keys 0 and 1 at 130 and 430, every row one line.
    const auto recons = [](const QString& l) { return ligne(0, l.left(2), 130, 15); };
    QTest::newRow("Wrecons, English") << "Wrecons" << "English" << 1.0 << Rangee{};
    QTest::newRow("Wrecons, French") << "Wrecons" << QStringLiteral("Français") << 1.0
                                     << recons(fr) + ligne(2, fr.mid(2), 730, 15);
    QTest::newRow("Wrecons, German") << "Wrecons" << "Deutsch" << 1.0 << recons(de) + ligne(3, de.mid(2), 730, 15);
    // The longest line ends at 5530 in a panel of 5655.
    QTest::newRow("Wrecons, Spanish, factor 1.5")
        << "Wrecons" << QStringLiteral("Española") << 1.5 << recons(es) + ligne(3, es.mid(2), 730, 15);
    QTest::newRow("Wrecons, Italian") << "Wrecons" << "Italiano" << 1.0 << recons(it) + ligne(3, it.mid(2), 730, 15);
    QTest::newRow("Wrecons, Occitan") << "Wrecons" << "Occitan" << 1.0 << recons(oc) + ligne(3, oc.mid(2), 730, 15);

    // The clozes: keys 0 and 1 at 0 and 300; the French row from 600, the
    // other short rows from 730; the Spanish and Italian rows wrap after
    // key 10 to a second line from the panel's edge.
    for (const char* n : {"newclosure", "newoutils"}) {
        const QString w = QString::fromLatin1(n);
        const double haut0 = w == QLatin1String("newclosure") ? 15 : 0;
        const auto debut = [haut0](const QString& l) { return ligne(0, l.left(2), 0, haut0); };
        QTest::addRow("%s, English", n) << w << "English" << 1.0 << Rangee{};
        QTest::addRow("%s, French", n) << w << QStringLiteral("Français") << 1.0
                                       << debut(fr) + ligne(2, fr.mid(2), 600, haut0);
        QTest::addRow("%s, German", n) << w << "Deutsch" << 1.0 << debut(de) + ligne(3, de.mid(2), 730, haut0);
        QTest::addRow("%s, Occitan", n) << w << "Occitan" << 1.0 << debut(oc) + ligne(3, oc.mid(2), 730, haut0);
        QTest::addRow("%s, Spanish", n) << w << QStringLiteral("Española") << 1.0
                                        << debut(es) + ligne(3, es.mid(2, 8), 600, 15) + ligne(11, es.mid(10), 0, 315);
        QTest::addRow("%s, Italian, factor 1.5", n)
            << w << "Italiano" << 1.5 << debut(it) + ligne(3, it.mid(2, 8), 600, 15) + ligne(11, it.mid(10), 0, 315);
    }
}

// The load builds the row of the interface language and no other; each
// key sits where its language's layout puts it.
void TestClavierAccents::rangees()
{
    QFETCH(QString, fenetre);
    QFETCH(QString, langue);
    QFETCH(double, facteur);
    QFETCH(Rangee, touches);
    tavtest::Environnement env;
    tavtest::preparerEtat(env, facteur);
    g.langue = langue;
    QWidget* w = ouvrir(fenetre);
    QVERIFY(w);
    tav::ClavierAccents* c = clavier(w);
    QVERIFY(c);
    auto* table = fenetre == QLatin1String("Wrecons") ? &static_cast<tav::Wrecons*>(w)->controles
                                                      : &static_cast<tav::ClozeCommun*>(w)->controles;

    if (touches.isEmpty()) {
        // Only the two design keys, without letters.
        QCOMPARE(c->clavier.keys(), (QList<int>{0, 1}));
        QVERIFY(c->clavier[0]->text().isEmpty());
        return;
    }
    QList<int> indices;
    for (const Touche& t : touches)
        indices << t.indice;
    QCOMPARE(c->clavier.keys(), indices);
    const rt::Controle* c0 = table->trouver(c->clavier[0]);
    for (const Touche& t : touches) {
        rt::BoutonImage* b = c->clavier.value(t.indice);
        QCOMPARE(b->objectName(), QStringLiteral("clavier(%1)").arg(t.indice));
        QCOMPARE(b->text(), t.lettre);
        const rt::Controle* k = table->trouver(b);
        QVERIFY2(std::abs(k->gauche - t.gauche * facteur) < 0.51, qPrintable(QString::number(k->gauche)));
        QVERIFY2(std::abs(k->haut - t.haut * facteur) < 0.51, qPrintable(QString::number(k->haut)));
        QCOMPARE(k->largeur, 300 * facteur);
        QCOMPARE(k->hauteur, c0->hauteur);
        QCOMPARE(b->font().family(), c->clavier[0]->font().family());
        if (t.indice > 1)
            QVERIFY(rt::visible(b));
        // A key names its letter to a screen reader and takes no focus.
        QCOMPARE(b->focusPolicy(), Qt::NoFocus);
    }
}

void TestClavierAccents::clic_data()
{
    QTest::addColumn<QString>("fenetre");
    QTest::newRow("text reconstruction") << "Wrecons";
    QTest::newRow("cloze") << "newclosure";
    QTest::newRow("function-word cloze") << "newoutils";
}

// After Begin a click on a key appends its letter to the answer, beyond
// the filter and the length limit of typed letters.
void TestClavierAccents::clic()
{
    QFETCH(QString, fenetre);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    g.langue = QStringLiteral("Deutsch");
    QWidget* w = ouvrir(fenetre);
    QVERIFY(w);
    tav::ClavierAccents* c = clavier(w);
    auto* debut = w->findChild<QPushButton*>(QStringLiteral("commencer"));
    QTest::mouseClick(debut, Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    for (int k : {0, 10, 10, 10})
        QTest::mouseClick(c->clavier.value(k), Qt::LeftButton);
    const QString attendu = QStringLiteral("ßÜÜÜ");
    if (auto* r = qobject_cast<tav::Wrecons*>(w)) {
        QCOMPARE(r->reponse->text(), attendu);
        QCOMPARE(r->focusWidget(), static_cast<QWidget*>(r->reponse));
    } else {
        QCOMPARE(static_cast<tav::ClozeCommun*>(w)->Etiquette1[0]->text(), attendu);
    }
}

QTEST_MAIN(TestClavierAccents)
#include "test_clavier_accents.moc"
