// The end of the session: the session manager's request to save runs the
// exit's save and lets the pupil go, the program going on; SIGTERM and
// SIGHUP, or the manager's order to end, save the pending results without
// a box and end the program. On real group, progression and flag files,
// the signals raised for real.
#include "app/boites.h"
#include "app/demarrage.h"
#include "app/etat.h"
#include "app/feuille1.h"
#include "pupils/drapeaux.h"
#include "pupils/magasin.h"
#include "runtime/fin_session.h"
#include "runtime/formes.h"
#include "tests/support/boites.h"
#include "tests/support/environnement.h"
#include "tests/support/fiches.h"

#include <QApplication>
#include <QDir>
#include <QSessionManager>
#include <QTest>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

using tav::g;
namespace mg = tav::magasin;

namespace {

const QString kGroupe = QStringLiteral("inconnue.tav");

// Anna's record as a save writes it: the running values of her session,
// the mark of Sentences without spaces (slot 7) counted once more.
tav::FicheEleve anna_apres()
{
    tav::FicheEleve f = tavtest::fiche(QStringLiteral("Anna"), 3000, 80, 250);
    f.notes[7] = 9;
    f.nb_faits[7] = 2;
    return f;
}

// The main window up, its group Anna and Bob; Anna the current pupil,
// her flag taken, results pending.
tav::Feuille1* demarrer_avec_anna(tavtest::Environnement& env, tavtest::Repondeur& rep, int codeExige = 0)
{
    env.ecrire(kGroupe, tavtest::groupe({tavtest::fiche(QStringLiteral("Anna"), 2000, 70, 200),
                                         tavtest::fiche(QStringLiteral("Bob"), 1000, 60, 100)}));
    rep.cliquer(QStringLiteral("aproposb"), QStringLiteral("Commande1"));
    if (!tav::demarrer())
        return nullptr;
    tav::installer_fin_de_session();
    g.fichier_groupe = kGroupe;
    g.code_eleve_exige = codeExige;
    g.nom_eleve = mg::nom20(QStringLiteral("Anna"));
    if (tav::prendre_drapeau(g.nom_eleve, g.fichier_groupe) != 0)
        return nullptr;
    g.fiche_eleve = anna_apres();
    g.resultats_a_sauver = 1;
    return rt::existante<tav::Feuille1>();
}

QStringList drapeaux(const tavtest::Environnement& env)
{
    return QDir(env.programme() + QStringLiteral("flags")).entryList(QDir::Files);
}

// The records the progression file holds (36 bytes each).
int releves(const tavtest::Environnement& env)
{
    return env.existe(QStringLiteral("inconnue.pro")) ? env.lire(QStringLiteral("inconnue.pro")).size() / 36 : 0;
}

// The group file after the end of a session: Anna's record as the save
// folds it, Bob's untouched, and one record more in the progression file;
// or, not written, the file whole as it was (`avant`) and no record more.
void verifierGroupe(const tavtest::Environnement& env, const QByteArray& avant, bool ecrite)
{
    const QByteArray apres = env.lire(kGroupe);
    if (ecrite) {
        QCOMPARE(apres.left(92), tavtest::groupe({anna_apres()}));
        QCOMPARE(apres.mid(92), avant.mid(92));
        QCOMPARE(releves(env), 1);
    } else {
        QCOMPARE(apres, avant);
        QCOMPARE(releves(env), 0);
    }
}

void emettre_sauvegarde()
{
    auto* sm = qApp->findChild<QSessionManager*>();
    QVERIFY(sm);
    emit qApp->commitDataRequest(*sm);
}

// Another station's lock on the whole file, held until it is closed.
int tenir(const QString& chemin)
{
    const int fd = ::open(QFile::encodeName(chemin).constData(), O_RDWR | O_CLOEXEC);
    struct flock v {};
    v.l_type = F_WRLCK;
    v.l_whence = SEEK_SET;
    if (fd >= 0 && ::fcntl(fd, F_OFD_SETLK, &v) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

class TestFinSession : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { rt::setInteractionPermise({}); }
    void sauvegardeDemandee_data();
    void sauvegardeDemandee();
    void sauvegardeSousUneBoite();
    void signalDeFin_data();
    void signalDeFin();
};

void TestFinSession::sauvegardeDemandee_data()
{
    QTest::addColumn<bool>("questions");     // the session manager lets the program ask
    QTest::addColumn<int>("aSauver");
    QTest::addColumn<int>("codeExige");
    QTest::addColumn<QString>("reponse");    // to "Save the results ?": OUI, NON, or no box
    QTest::addColumn<bool>("tenu");          // another station holds the group file past the wait
    QTest::addColumn<bool>("ecrite");        // Anna's record holds her results afterwards
    QTest::addColumn<bool>("lachee");        // her flag released, no pupil current

    QTest::newRow("asked, Yes") << true << 1 << 0 << "OUI" << false << true << true;
    QTest::newRow("asked, No") << true << 1 << 0 << "NON" << false << false << true;
    QTest::newRow("asked, nothing to save") << true << 0 << 0 << "" << false << false << true;
    QTest::newRow("asked, Yes, the group file held") << true << 1 << 0 << "OUI" << true << false << false;
    QTest::newRow("not allowed to ask: saved as Yes") << false << 1 << 0 << "" << false << true << true;
    QTest::newRow("not allowed to ask, a code required: kept")
        << false << 1 << 1 << "" << false << false << false;
}

void TestFinSession::sauvegardeDemandee()
{
    QFETCH(bool, questions);
    QFETCH(int, aSauver);
    QFETCH(int, codeExige);
    QFETCH(QString, reponse);
    QFETCH(bool, tenu);
    QFETCH(bool, ecrite);
    QFETCH(bool, lachee);

    tavtest::Environnement env;
    tavtest::Repondeur rep(15000);
    QVERIFY(demarrer_avec_anna(env, rep, codeExige));
    g.resultats_a_sauver = aSauver;
    const QByteArray avant = env.lire(kGroupe);
    if (questions)
        rt::setInteractionPermise([](QSessionManager&) { return true; });

    QStringList messages;
    if (!reponse.isEmpty()) {
        rep.attendre(QStringLiteral("aff_input"), [reponse](QWidget* w) {
            tavtest::cliquerSur(w, reponse == QLatin1String("OUI") ? QStringLiteral("bouton_oui")
                                                                   : QStringLiteral("bouton_non"));
        });
        if (reponse == QLatin1String("OUI"))
            rep.attendre(QStringLiteral("aff_msg"), [&messages](QWidget* w) {
                messages << static_cast<tav::AffMsg*>(w)->Label1->text();
                tavtest::cliquerSur(w, QStringLiteral("Command1"));
            });
    }
    const int fd = tenu ? tenir(env.programme() + kGroupe) : -1;
    QVERIFY(!tenu || fd >= 0);
    emettre_sauvegarde();
    if (fd >= 0)
        ::close(fd);

    // No other box than those answered here.
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    if (tenu)
        QVERIFY2(messages.value(0).contains(QStringLiteral("Your results are kept")), qPrintable(messages.join('\n')));
    else if (reponse == QLatin1String("OUI"))
        QCOMPARE(messages, QStringList{QStringLiteral("Results are saved!")});

    verifierGroupe(env, avant, ecrite);
    if (QTest::currentTestFailed())
        return;
    if (lachee) {
        // As after Quit: her flag gone, and no pupil current, so that what
        // the program does next is not saved as hers.
        QCOMPARE(drapeaux(env), QStringList());
        QCOMPARE(g.nom_eleve, QStringLiteral("new"));
        QCOMPARE(g.resultats_a_sauver, 0);
        QCOMPARE(g.fiche_eleve.nom, mg::nom20(QStringLiteral("new")));
    } else {
        // Her results kept, and she with them.
        QCOMPARE(drapeaux(env).size(), 1);
        QCOMPARE(g.nom_eleve, mg::nom20(QStringLiteral("Anna")));
        QCOMPARE(g.resultats_a_sauver, 1);
    }
    // The program goes on: the session may.
    QCOMPARE(env.fins(), 0);
    QVERIFY(rt::existante<tav::Feuille1>());
}

void TestFinSession::sauvegardeSousUneBoite()
{
    // A box of a gesture is open: saving from under it would change the
    // pupil the gesture goes on with. Nothing happens; the end saves.
    tavtest::Environnement env;
    tavtest::Repondeur rep;
    QVERIFY(demarrer_avec_anna(env, rep));
    rt::setInteractionPermise([](QSessionManager&) { return true; });
    const QByteArray avant = env.lire(kGroupe);
    rep.attendre(QStringLiteral("aff_msg"), [](QWidget* w) {
        emettre_sauvegarde();
        tavtest::cliquerSur(w, QStringLiteral("Command1"));
    });
    tav::message(QStringLiteral("locked text!"));
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(env.lire(kGroupe), avant);
    QCOMPARE(g.nom_eleve, mg::nom20(QStringLiteral("Anna")));
    QCOMPARE(g.resultats_a_sauver, 1);
    QCOMPARE(drapeaux(env).size(), 1);
}

void TestFinSession::signalDeFin_data()
{
    QTest::addColumn<int>("signal");    // 0: the session manager's order to end, the application's Quit
    QTest::addColumn<int>("codeExige");
    QTest::addColumn<bool>("tenu");     // another station holds the group file past the wait
    QTest::addColumn<bool>("ecrite");

    QTest::newRow("SIGTERM") << int(SIGTERM) << 0 << false << true;
    QTest::newRow("SIGHUP") << int(SIGHUP) << 0 << false << true;
    QTest::newRow("the session manager's order to end") << 0 << 0 << false << true;
    QTest::newRow("SIGTERM, a code required") << int(SIGTERM) << 1 << false << false;
    QTest::newRow("SIGTERM, the group file held") << int(SIGTERM) << 0 << true << false;
}

void TestFinSession::signalDeFin()
{
    QFETCH(int, signal);
    QFETCH(int, codeExige);
    QFETCH(bool, tenu);
    QFETCH(bool, ecrite);

    tavtest::Environnement env;
    tavtest::Repondeur rep;
    QVERIFY(demarrer_avec_anna(env, rep, codeExige));
    const QByteArray avant = env.lire(kGroupe);
    const int fd = tenu ? tenir(env.programme() + kGroupe) : -1;
    QVERIFY(!tenu || fd >= 0);

    // Nobody answers: no box shows on the way to the end (the answerer
    // fails on any box).
    if (signal == 0) {
        QEvent quit(QEvent::Quit);
        QCoreApplication::sendEvent(qApp, &quit);
    } else {
        QCOMPARE(std::raise(signal), 0);
    }
    QTRY_COMPARE_WITH_TIMEOUT(env.fins(), 1, 15000);
    if (fd >= 0)
        ::close(fd);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));

    verifierGroupe(env, avant, ecrite);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(drapeaux(env), QStringList());
}

QTEST_MAIN(TestFinSession)
#include "test_fin_session.moc"
