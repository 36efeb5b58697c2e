// A teacher's dialog whose button shows a box and then closes the dialog,
// pressed again while that box is up (a click queued, or sent through the
// accessibility bus, which no modal box holds back): the handler runs
// once, and nothing is deleted under it.
#include "pupils/groupes.h"
#include "pupils/mp.h"
#include "pupils/preferences.h"
#include "tests/pupils/fixture_maitre.h"

#include <QPointer>

namespace mt = tavtest::maitre;

namespace {

// How a row's dialog is reached, and what happens in it: `ouvrir` opens
// it; in the box `dialogue`, `preparer` runs, then the button `bouton` is
// pressed; in the box `boite` it shows, that button is pressed again, then
// the box's own `fermeBoite` closes it; `apres` closes the dialog when it
// is still up (empty: it closed itself).
struct Cas {
    std::function<void()> ouvrir;
    QString dialogue;
    std::function<void(QWidget*)> preparer;
    QString bouton;
    QString boite;
    QString fermeBoite;
    QString apres;
};

} // namespace

Q_DECLARE_METATYPE(Cas)

class TestReentree : public QObject {
    Q_OBJECT
private slots:
    void pressionSousLaBoite_data();
    void pressionSousLaBoite();
};

void TestReentree::pressionSousLaBoite_data()
{
    QTest::addColumn<Cas>("cas");
    QTest::addColumn<QStringList>("vues");

    const auto taper = [](const char* champ, const char* texte) {
        return [champ, texte](QWidget* w) {
            QTest::keyClicks(w->findChild<QLineEdit*>(QString::fromLatin1(champ)), QString::fromLatin1(texte));
        };
    };
    QTest::newRow("preferences, OK under \"Incorrect password!\"")
        << Cas{tav::menu_preferences, "options",
               [](QWidget* w) {
                   tavtest::cliquerSur(w, QStringLiteral("Coche2"));
                   QTest::keyClicks(w->findChild<QLineEdit*>(QStringLiteral("Texte1")), QStringLiteral("wrong"));
               },
               "Commande1", "aff_msg", "Command1", ""}
        << QStringList{"options", "aff_msg"};
    QTest::newRow("new password, OK under \"Incorrect password!\"")
        << Cas{tav::menu_mot_de_passe, "mp", taper("Text1", "wrong"), "Command2", "aff_msg", "Command1", "Command4"}
        << QStringList{"mp", "aff_msg"};
    QTest::newRow("group management, Create under the name box")
        << Cas{tav::menu_gerer_groupes, "creer_groupe", {}, "Command1", "aff_saisie", "Command1", "Commande1"}
        << QStringList{"motpasse", "creer_groupe", "aff_saisie"};
}

void TestReentree::pressionSousLaBoite()
{
    QFETCH(Cas, cas);
    QFETCH(QStringList, vues);
    tavtest::Environnement env;
    mt::fenetre(env);
    tavtest::Repondeur rep;
    if (vues.first() == QLatin1String("motpasse"))
        mt::taperMotPasse(rep, QStringLiteral("tavoro"));

    QPointer<QWidget> dialogue;
    bool vivantSousLaBoite = false;
    rep.attendre(cas.dialogue, [&](QWidget* w) {
        dialogue = w;
        if (cas.preparer)
            cas.preparer(w);
        tavtest::cliquerSur(w, cas.bouton);
        // Back from the handler, its dialog either closed itself or waits
        // for its own closing button.
        if (dialogue && dialogue->isVisible() && !cas.apres.isEmpty())
            tavtest::cliquerSur(dialogue, cas.apres);
    });
    rep.attendre(cas.boite, [&](QWidget* w) {
        // Pressed again, from inside the box's loop, as a queued click is.
        if (dialogue) {
            auto* bouton = dialogue->findChild<QAbstractButton*>(cas.bouton);
            if (!bouton) {
                tavtest::fermerBoite(w);
                QFAIL(qPrintable(QStringLiteral("no button %1 on %2").arg(cas.bouton, cas.dialogue)));
            }
            bouton->click();
        }
        // The box stays up a while: deletions due by now happen.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        vivantSousLaBoite = !dialogue.isNull();
        tavtest::cliquerSur(w, cas.fermeBoite);
    });
    cas.ouvrir();

    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    // One box: the second press showed none.
    QCOMPARE(rep.vues(), vues);
    QVERIFY(vivantSousLaBoite);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(dialogue.isNull());
}

QTEST_MAIN(TestReentree)
#include "test_reentree.moc"
