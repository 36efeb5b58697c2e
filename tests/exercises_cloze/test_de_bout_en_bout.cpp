// A whole session in one run, the way a pupil goes through it: the program
// starts, he picks his name, does a cloze from its menu, and the program
// ends with his results saved into the group file on disk.
#include "app/demarrage.h"
#include "app/etat.h"
#include "app/feuille1.h"
#include "exercises_cloze/newclosure.h"
#include "pupils/magasin.h"
#include "runtime/formes.h"
#include "runtime/hasard.h"
#include "tests/support/boites.h"
#include "tests/support/environnement.h"

#include <QListWidget>
#include <QTest>

using tav::g;
namespace mg = tav::magasin;

namespace {

// 5 blanks: a text under 300 characters.
const QByteArray kIntro =
    "Tom has a red kite. He runs up the green hill with his dog. The wind lifts the kite "
    "high above the trees. Tom laughs and the dog barks at the sky.\r\n";

void cliquerNom(QWidget* eleves, const QString& nom)
{
    auto* l = eleves->findChild<QListWidget*>(QStringLiteral("listenoms"));
    QVERIFY(l);
    for (int i = 0; i < l->count(); ++i)
        if (l->item(i)->text().trimmed() == nom) {
            QTest::mouseClick(l->viewport(), Qt::LeftButton, Qt::NoModifier, l->visualItemRect(l->item(i)).center());
            return;
        }
    QFAIL("name not listed");
}

} // namespace

class TestDeBoutEnBout : public QObject {
    Q_OBJECT
private slots:
    void clozeSauveeALaSortie()
    {
        tavtest::Environnement env;
        tav::FicheEleve anna;
        anna.nom = mg::nom20(QStringLiteral("Anna"));
        tav::FicheEleve bob;
        bob.nom = mg::nom20(QStringLiteral("Bob"));
        bob.vitesse = 1234;
        env.ecrire(QStringLiteral("inconnue.tav"), mg::encoderFiche(anna) + mg::encoderFiche(bob));
        env.ecrire(QStringLiteral("intro.txt"), kIntro);
        double heure = 36000;
        rt::setHorloge([&heure] { return heure; });

        // Start: the about box, then the main window on the start text.
        tavtest::Repondeur rep;
        rep.cliquer(QStringLiteral("aproposb"), QStringLiteral("Commande1"));
        QVERIFY(tav::demarrer());
        tav::Feuille1* f = rt::existante<tav::Feuille1>();
        QVERIFY(f);
        QVERIFY(f->Texte1->texte().startsWith(QStringLiteral("Tom has a red kite.")));

        // The pupil picks his name.
        rep.attendre(QStringLiteral("eleves"), [](QWidget* w) { cliquerNom(w, QStringLiteral("Anna")); });
        tavtest::cliquerSur(f->Image1, QStringLiteral("VisualButtonEx1(16)"));
        QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
        QCOMPARE(g.nom_eleve, mg::nom20(QStringLiteral("Anna")));

        // The cloze from its menu: the instruction box first.
        rep.cliquer(QStringLiteral("closure_aide"), QStringLiteral("Commande1"));
        f->action(QStringLiteral("closure"))->trigger();
        QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
        QPointer<tav::Newclosure> w = rt::existante<tav::Newclosure>();
        QVERIFY(w);
        QVERIFY(w->isVisible());
        // A new pupil's cloze average is 0: the tutor is on.
        QVERIFY(f->action(QStringLiteral("tuteur"))->isChecked());

        rt::scripterTirages({0.1f});
        QTest::mouseClick(w->commencer, Qt::LeftButton);
        QCOMPARE(w->dernier_trou, 4);
        // Every blank answered right, typed on the keyboard and sent with
        // Enter on the focused Next word button.
        for (int b = 0; b <= w->dernier_trou; ++b) {
            const int k = w->trous[b].tag.toInt();
            const QString attendu = f->listemot->item(k)->text();
            heure += 20;
            QWidget* focus = w->focusWidget();
            QVERIFY(focus);
            QTest::keyClicks(focus, attendu);
            QCOMPARE(w->Etiquette1[b]->text(), attendu);
            QTest::keyClick(focus, Qt::Key_Return);
        }
        QVERIFY(w->Commande2->isHidden());
        QCOMPARE(g.score_exercice, 10);

        // End: the tutor's feedback, then the main window again.
        rep.cliquer(QStringLiteral("tuteur"), QStringLiteral("Commande1"));
        QTest::mouseClick(w->Commande1, Qt::LeftButton);
        QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(w.isNull());
        QVERIFY(!f->Texte1->isHidden());
        QCOMPARE(g.resultats_a_sauver, 1);

        // Quit: "Save the results ?" answered yes, then goodbye.
        rep.cliquer(QStringLiteral("aff_input"), QStringLiteral("bouton_oui"));
        rep.cliquer(QStringLiteral("aff_msg"), QStringLiteral("Command1"));
        rep.cliquer(QStringLiteral("maj"), QStringLiteral("VisualButtonEx1"));
        f->action(QStringLiteral("quitter"))->trigger();
        QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
        QCOMPARE(env.fins(), 1);

        // On disk: two 92-byte records, Anna's with her cloze mark, Bob's
        // untouched.
        const QByteArray groupe = env.lire(QStringLiteral("inconnue.tav"));
        QCOMPARE(groupe.size(), 2 * 92);
        const tav::FicheEleve lue = mg::decoderFiche(groupe.left(92));
        QCOMPARE(lue.nom, mg::nom20(QStringLiteral("Anna")));
        QCOMPARE(int(lue.notes[1]), 10);
        QCOMPARE(int(lue.nb_faits[1]), 1);
        // Readability folded when he picked his name and again by the cloze.
        QCOMPARE(int(lue.nb_faits[15]), 2);
        QVERIFY(lue.notes[15] != 0);
        QCOMPARE(lue.comprehension, 100);
        QVERIFY(lue.vitesse > 0);
        QCOMPARE(mg::decoderFiche(groupe.mid(92)).vitesse, 1234);
        QVERIFY(!env.existe(QStringLiteral("flags/Annainconnue.flg")));
    }
};

QTEST_MAIN(TestDeBoutEnBout)
#include "test_de_bout_en_bout.moc"
