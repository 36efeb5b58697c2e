// The tutor timer, the instructions timer and their two commands on a real
// main window whose real timers run; the advice and instructions windows
// are stand-ins registered under their names.
#include "app/demarrage.h"
#include "app/etat.h"
#include "app/feuille1.h"
#include "runtime/formes.h"
#include "runtime/pointeur.h"
#include "tests/support/boites.h"
#include "tests/support/environnement.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

using tav::g;

namespace {

const QStringList kFenetres = {"newclosure", "Wmemory", "mem_ico", "texte_melange", "glouton"};

// Windows loaded, in order, and whether the advice was still open then.
QStringList g_charges;
bool g_conseilOuvertAuLancement = false;
// Calls of the advice's modal loop.
int g_appelsConseil = 0;
// The slot the stand-in advice names as soon as it loads.
int g_slotAuChargement = 0;
// Loads of the instructions window and the time of the first one.
int g_chargementsConsignes = 0;
QElapsedTimer g_depuis;
qint64 g_consignesApres = -1;

// The instructions window; the real one's load switches Timer1 off.
void enregistrerConsignes(bool coupeTimer1)
{
    g_chargementsConsignes = 0;
    g_consignesApres = -1;
    rt::Registre::enregistrer(QStringLiteral("consignes"), [coupeTimer1] {
        if (++g_chargementsConsignes == 1)
            g_consignesApres = g_depuis.elapsed();
        if (coupeTimer1) {
            g.fenetre_consignes = 1;
            rt::existante<tav::Feuille1>()->Timer1->setEnabled(false);
        }
        return new QWidget;
    });
}

class ConseilFactice : public QDialog {
public:
    ConseilFactice()
    {
        setObjectName(QStringLiteral("conseil"));
        g.exercice_conseille = g_slotAuChargement;
    }
    int exec() override
    {
        ++g_appelsConseil;
        return QDialog::exec();
    }
};

void enregistrerFormes(bool conseil = true)
{
    g_charges.clear();
    g_conseilOuvertAuLancement = false;
    g_appelsConseil = 0;
    g_slotAuChargement = 0;
    for (const QString& nom : kFenetres)
        rt::Registre::enregistrer(nom, [nom] {
            g_charges << nom;
            if (QWidget* c = rt::Registre::existante(QStringLiteral("conseil")))
                g_conseilOuvertAuLancement |= c->isVisible();
            return new QWidget;
        });
    if (conseil)
        rt::Registre::enregistrer(QStringLiteral("conseil"), [] { return new ConseilFactice; });
    else
        rt::Registre::enregistrer(QStringLiteral("conseil"), {});
}

// The advice as the pupil answers it: the slot chosen, the tutor timer
// switched off, the box unloaded.
void repondreConseil(tavtest::Repondeur& rep, int slot, std::function<void()> vue = {})
{
    rep.attendre(QStringLiteral("conseil"), [slot, vue](QWidget* w) {
        if (vue)
            vue();
        g.exercice_conseille = slot;
        rt::existante<tav::Feuille1>()->Minuterie1->setEnabled(false);
        rt::Registre::decharger(w);
    });
}

// A pupil reading a current text with tutor mode on.
tav::Feuille1* fenetreEnTutorat()
{
    tav::Feuille1* f = rt::forme<tav::Feuille1>();
    f->Timer1->setEnabled(false);
    f->Texte1->setTexte(QStringLiteral("The cat sat on the mat. The dog ran away."));
    f->Texte1->setVerrouille(true);
    f->Texte1->show();
    g.nb_phrases = 2;
    g.nb_mots_differents = 10;
    g.nom_eleve = QStringLiteral("Anna");
    g.fenetre_consignes = 0;
    g.tuteur_refuse = 0;
    f->action(QStringLiteral("tuteur"))->setChecked(true);
    f->Minuterie1->setEnabled(true);
    // As the start-up leaves it.
    rt::setPointeurEcran(rt::Pointeur::Fleche);
    return f;
}

} // namespace

class TestTuteur : public QObject {
    Q_OBJECT
private slots:
    void conditions_data();
    void conditions();
    void exerciceConseille_data();
    void exerciceConseille();
    void conseilSansDoublon();
    void cliquerTuteur_data();
    void cliquerTuteur();
    void consignesAuDemarrage();
    void consignesAbsentes();
    void afficherConsignes();
};

void TestTuteur::conditions_data()
{
    QTest::addColumn<QString>("panne");
    QTest::addColumn<bool>("conseil");
    QTest::newRow("all hold") << "" << true;
    QTest::newRow("text hidden") << "hidden" << false;
    QTest::newRow("text being typed") << "unlocked" << false;
    QTest::newRow("no pupil") << "pupil" << false;
    QTest::newRow("instructions open") << "instructions" << false;
    QTest::newRow("advice refused") << "refused" << false;
    QTest::newRow("tutor unticked") << "unticked" << false;
    QTest::newRow("no advice window") << "absent" << false;
}

void TestTuteur::conditions()
{
    QFETCH(QString, panne);
    QFETCH(bool, conseil);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = fenetreEnTutorat();
    enregistrerFormes(panne != QLatin1String("absent"));
    if (panne == QLatin1String("hidden"))
        f->Texte1->hide();
    else if (panne == QLatin1String("unlocked"))
        f->Texte1->setVerrouille(false);
    else if (panne == QLatin1String("pupil"))
        g.nom_eleve = QStringLiteral("new");
    else if (panne == QLatin1String("instructions"))
        g.fenetre_consignes = 1;
    else if (panne == QLatin1String("refused"))
        g.tuteur_refuse = 1;
    else if (panne == QLatin1String("unticked"))
        f->action(QStringLiteral("tuteur"))->setChecked(false);

    // The spy hears each tick after the tutor's own handler: a box opened
    // by the first tick sees none counted yet.
    QSignalSpy ticks(f->Minuterie1, &rt::Minuterie::tick);
    int ticksALaBoite = -1;
    tavtest::Repondeur rep;
    if (conseil) {
        repondreConseil(rep, 0, [&ticks, &ticksALaBoite] { ticksALaBoite = ticks.count(); });
        QVERIFY(tavtest::attendreQue([] { return g_appelsConseil > 0; }));
        QCOMPARE(ticksALaBoite, 0);
        QTest::qWait(100);
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(ticks.count() >= 2, 60000);
    }
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(g_appelsConseil, conseil ? 1 : 0);
    QVERIFY(g_charges.isEmpty());
}

void TestTuteur::exerciceConseille_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("fenetre");
    QTest::addColumn<bool>("montree");
    QTest::addColumn<int>("numero");
    QTest::newRow("slot 1, cloze") << 1 << "newclosure" << true << 1;
    QTest::newRow("slot 12, words memory") << 12 << "Wmemory" << true << 12;
    QTest::newRow("slot 13, mixed text") << 13 << "texte_melange" << true << 15;
    QTest::newRow("slot 14, text with errors") << 14 << "glouton" << false << 16;
    QTest::newRow("refused") << 0 << "" << false << 0;
}

void TestTuteur::exerciceConseille()
{
    QFETCH(int, slot);
    QFETCH(QString, fenetre);
    QFETCH(bool, montree);
    QFETCH(int, numero);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    fenetreEnTutorat();
    enregistrerFormes();

    tavtest::Repondeur rep;
    repondreConseil(rep, slot);
    QVERIFY(tavtest::attendreQue([] { return g_appelsConseil > 0; }));
    QVERIFY(tavtest::attendreQue([] { return !rt::Registre::existante("conseil"); }));
    QTest::qWait(50);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));

    QCOMPARE(g.exercice_conseille, numero);
    if (fenetre.isEmpty()) {
        QVERIFY(g_charges.isEmpty());
    } else {
        QCOMPARE(g_charges, QStringList{fenetre});
        QCOMPARE(rt::Registre::existante(fenetre)->isVisible(), montree);
        QVERIFY(!g_conseilOuvertAuLancement);
    }
    // Back to normal after a launch; a refused advice leaves it alone.
    QCOMPARE(rt::pointeurEcran(), numero ? rt::Pointeur::Defaut : rt::Pointeur::Fleche);
}

void TestTuteur::conseilSansDoublon()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = fenetreEnTutorat();
    enregistrerFormes();
    // A fast timer, so that many ticks arrive while the advice stays open.
    f->Minuterie1->setInterval(100);
    // Named as soon as it loads: a nested tick would launch it at once.
    g_slotAuChargement = 1;

    tavtest::Repondeur rep;
    QSignalSpy ticks(f->Minuterie1, &rt::Minuterie::tick);
    int ticksALaBoite = -1;
    rep.attendre(QStringLiteral("conseil"), [f, &ticks, &ticksALaBoite](QWidget* w) {
        // Qt never fires a timer again while its own slot runs, but a timer
        // switched off and on (as a pupil choice does) is a new one, and it
        // fires inside the box's modal loop: the box stays open for four of
        // its ticks.
        ticksALaBoite = ticks.count();
        f->Minuterie1->setEnabled(false);
        f->Minuterie1->setEnabled(true);
        QObject::connect(f->Minuterie1, &rt::Minuterie::tick, w, [w, &ticks, &ticksALaBoite] {
            if (ticks.count() >= ticksALaBoite + 4) {
                rt::existante<tav::Feuille1>()->Minuterie1->setEnabled(false);
                rt::Registre::decharger(w);
            }
        });
    });
    QVERIFY(tavtest::attendreQue([] { return g_appelsConseil > 0; }));
    QVERIFY(tavtest::attendreQue([] { return !g_charges.isEmpty(); }));
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QVERIFY2(ticks.count() >= ticksALaBoite + 4, "the ticks did not come while the advice was open");
    QCOMPARE(g_appelsConseil, 1);
    QCOMPARE(g_charges, QStringList{"newclosure"});
    QVERIFY(!g_conseilOuvertAuLancement);
}

void TestTuteur::cliquerTuteur_data()
{
    QTest::addColumn<bool>("coche");
    QTest::addColumn<bool>("minuterie");
    QTest::addColumn<int>("clics");
    QTest::addColumn<bool>("cocheApres");
    QTest::addColumn<bool>("minuterieApres");
    QTest::addColumn<int>("refuseApres");
    QTest::newRow("on, twice") << true << true << 2 << true << true << 0;
    QTest::newRow("on, once") << true << true << 1 << false << false << 1;
    QTest::newRow("off, once") << false << false << 1 << true << true << 0;
    QTest::newRow("off, twice") << false << false << 2 << false << false << 0;
    QTest::newRow("ticked, timer off") << true << false << 1 << false << true << 1;
    QTest::newRow("unticked, timer on") << false << true << 1 << true << false << 0;
    QTest::newRow("unticked, timer on, twice") << false << true << 2 << false << true << 0;
}

void TestTuteur::cliquerTuteur()
{
    QFETCH(bool, coche);
    QFETCH(bool, minuterie);
    QFETCH(int, clics);
    QFETCH(bool, cocheApres);
    QFETCH(bool, minuterieApres);
    QFETCH(int, refuseApres);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = rt::forme<tav::Feuille1>();
    f->Timer1->setEnabled(false);
    QAction* tuteur = f->action(QStringLiteral("tuteur"));
    tuteur->setChecked(coche);
    f->Minuterie1->setEnabled(minuterie);
    g.tuteur_refuse = 1;

    for (int i = 0; i < clics; ++i)
        tuteur->trigger();
    QCOMPARE(tuteur->isChecked(), cocheApres);
    QCOMPARE(f->Minuterie1->enabled(), minuterieApres);
    QCOMPARE(f->Minuterie1->enMarche(), minuterieApres);
    QCOMPARE(g.tuteur_refuse, refuseApres);
}

void TestTuteur::consignesAuDemarrage()
{
    tavtest::Environnement env;
    env.ecrire("consigne.dat", " 1 \r\n");
    enregistrerConsignes(true);
    tavtest::Repondeur rep;
    rep.attendre(QStringLiteral("aproposb"), [](QWidget* w) { tavtest::cliquerSur(w, QStringLiteral("Commande1")); });
    QVERIFY(tav::demarrer());
    g_depuis.start();
    tav::Feuille1* f = rt::existante<tav::Feuille1>();
    QVERIFY(f->action(QStringLiteral("tuteur"))->isChecked());

    // Loaded by the first tick, which switches the timer off (checked below).
    QTRY_VERIFY_WITH_TIMEOUT(g_chargementsConsignes >= 1, 60000);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(g_chargementsConsignes, 1);
    QVERIFY2(g_consignesApres >= 500, qPrintable(QString::number(g_consignesApres)));
    QWidget* c = rt::Registre::existante(QStringLiteral("consignes"));
    QVERIFY(c && c->isVisible());
    QCOMPARE(c->windowModality(), Qt::NonModal);
    QVERIFY(!f->action(QStringLiteral("tuteur"))->isChecked());
    QVERIFY(!f->Timer1->enabled());
}

void TestTuteur::consignesAbsentes()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    rt::Registre::enregistrer(QStringLiteral("consignes"), {});
    tav::Feuille1* f = rt::forme<tav::Feuille1>();
    QVERIFY(f->Timer1->enabled());
    QSignalSpy ticks(f->Timer1, &rt::Minuterie::tick);

    // One tick, after which the timer is off (no second can come).
    QTRY_VERIFY_WITH_TIMEOUT(ticks.count() >= 1, 60000);
    QCOMPARE(ticks.count(), 1);
    QVERIFY(!f->Timer1->enabled());
    QVERIFY(!f->action(QStringLiteral("tuteur"))->isChecked());
}

void TestTuteur::afficherConsignes()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    enregistrerConsignes(false);
    tav::Feuille1* f = rt::forme<tav::Feuille1>();
    f->Timer1->setEnabled(false);
    f->Minuterie1->setEnabled(true);
    QAction* commande = f->action(QStringLiteral("menu_consigne"));
    commande->setEnabled(true);

    tavtest::Repondeur rep;
    commande->trigger();
    commande->trigger();
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(g_chargementsConsignes, 1);
    QWidget* c = rt::Registre::existante(QStringLiteral("consignes"));
    QVERIFY(c && c->isVisible());
    QVERIFY(!f->action(QStringLiteral("tuteur"))->isChecked());
    // Only the check mark: the timer is the tutor command's business.
    QVERIFY(f->Minuterie1->enabled());
}

QTEST_MAIN(TestTuteur)
#include "test_tuteur.moc"
