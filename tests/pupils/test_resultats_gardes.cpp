// Results that could not be saved stay with the pupil: another station
// holding the group file past the wait (a real second process), the group
// file moved away or erased while the save waited for that station, her
// record erased from the group, a full disk, a write cut short, a
// read-only file. The pupil stays the current one with her busy flag, the
// gesture that asked for the save goes no further, the message says her
// results are kept, and no group file is made; once the file can be
// written, the next change of pupil or Quit asks again and saves them.
#include "app/boites.h"
#include "app/demarrage.h"
#include "app/etat.h"
#include "app/feuille1.h"
#include "app/textes_ui.h"
#include "pupils/drapeaux.h"
#include "pupils/eleves.h"
#include "pupils/magasin.h"
#include "runtime/enregistrements.h"
#include "runtime/formes.h"
#include "runtime/menus.h"
#include "tests/pupils/fixture_maitre.h"
#include "tests/pupils/poste.h"
#include "tests/support/boites.h"
#include "tests/support/environnement.h"
#include "tests/support/texte.h"

#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using tav::g;
namespace mg = tav::magasin;

namespace {

// What keeps the results from the disk the first time.
enum class Panne {
    Verrou,      // another station holds the group file past the wait
    DisquePlein, // a tiny disk filled up
    Limite,      // a limit on the size of the files this process writes
    LectureSeule, // the group file may not be written
    // Another station holds the group file; while the save waits for it,
    // the file is renamed away (a backup), then the station lets it go.
    Renomme,
    // The same, the station erasing the file under its lock (the teacher's
    // group erase there) before it lets it go.
    Efface,
    HorsGroupe, // her record erased from the group at another station
};

// The lock held by the other station is waited for by the save.
bool attendAutrePoste(Panne p) { return p == Panne::Verrou || p == Panne::Renomme || p == Panne::Efface; }

// The gesture that asks for the save.
enum class Geste { Eleve, Groupe, ResultatsGroupe, ListeMaitre, Quitter };

} // namespace

Q_DECLARE_METATYPE(Panne)
Q_DECLARE_METATYPE(Geste)

namespace {

const QString kGroupe = QStringLiteral("inconnue.tav");

// Her results as the exercises left them in memory, worked out by hand.
tav::FicheEleve resultats(const QString& nom)
{
    tav::FicheEleve f;
    f.nom = mg::nom20(nom);
    f.vitesse = 4321;
    f.comprehension = 80;
    f.efficacite = 55;
    f.notes[1] = 7;
    f.nb_faits[1] = 2;
    f.notes[4] = -1;
    f.nb_faits[4] = 1;
    return f;
}

// Starts the gesture; `reussi`: the save goes through, and the window the
// gesture opens is answered (a picker or a list cancelled, the goodbye
// box closed).
void faire(Geste geste, tav::Feuille1* f, tavtest::Repondeur& rep, bool reussi)
{
    switch (geste) {
    case Geste::Eleve:
        if (reussi)
            rep.cliquer(QStringLiteral("eleves"), QStringLiteral("Commande2"));
        tavtest::cliquerSur(f->Image1, QStringLiteral("VisualButtonEx1(16)"));
        break;
    case Geste::Groupe:
        if (reussi)
            rep.cliquer(QStringLiteral("classes"), QStringLiteral("Commande2"));
        tavtest::cliquerSur(f->Image1, QStringLiteral("VisualButtonEx1(17)"));
        break;
    case Geste::ResultatsGroupe:
        if (reussi)
            rep.cliquer(QStringLiteral("resultats_groupe"), QStringLiteral("Command1"));
        f->action(QStringLiteral("res_groupe"))->trigger();
        break;
    case Geste::ListeMaitre:
        if (reussi)
            rep.cliquer(QStringLiteral("changer_eleve"), QStringLiteral("Commande2"));
        f->action(QStringLiteral("changer"))->trigger();
        break;
    case Geste::Quitter:
        if (reussi)
            rep.cliquer(QStringLiteral("maj"), QStringLiteral("VisualButtonEx1"));
        f->action(QStringLiteral("quitter"))->trigger();
        break;
    }
}

// The boxes of the save itself, the message noted.
void repondreSauvegarde(tavtest::Repondeur& rep, Geste geste, bool nouveau, QStringList& messages)
{
    if (geste == Geste::ListeMaitre)
        tavtest::maitre::taperMotPasse(rep, QStringLiteral("tavoro"));
    rep.cliquer(QStringLiteral("aff_input"), QStringLiteral("bouton_oui"));
    if (nouveau)
        rep.attendre(QStringLiteral("aff_saisie"), [](QWidget* w) {
            QTest::keyClicks(w->findChild<QLineEdit*>(QStringLiteral("Text1")), QStringLiteral("Tom"));
            tavtest::cliquerSur(w, QStringLiteral("Command1"));
        });
    tavtest::maitre::noterMessage(rep, &messages);
}

} // namespace

class TestResultatsGardes : public QObject {
    Q_OBJECT
private slots:
    void gardes_data();
    void gardes();
};

void TestResultatsGardes::gardes_data()
{
    QTest::addColumn<Panne>("panne");
    QTest::addColumn<bool>("nouveau"); // the pupil is still "new": she is named at the save
    QTest::addColumn<Geste>("premier");
    QTest::addColumn<Geste>("second");
    QTest::addColumn<QString>("pourquoi"); // the reason told, when it is known

    const QString occupe = QStringLiteral("another computer is using the file. Try again in a moment.");
    const QString plein = QStringLiteral("the disk is full. Ask your teacher.");
    QTest::newRow("held lock: change of pupil, then again") << Panne::Verrou << false << Geste::Eleve << Geste::Eleve
                                                            << occupe;
    QTest::newRow("held lock: Quit, then again") << Panne::Verrou << false << Geste::Quitter << Geste::Quitter
                                                 << occupe;
    QTest::newRow("held lock: change of pupil, then Quit") << Panne::Verrou << false << Geste::Eleve
                                                           << Geste::Quitter << occupe;
    // A record written over in place takes no new room: the pupil named at
    // the save, whose record is appended, meets the full disk.
    QTest::newRow("full disk, new pupil: change of pupil, then again")
        << Panne::DisquePlein << true << Geste::Eleve << Geste::Eleve << plein;
    QTest::newRow("full disk, new pupil: Quit, then again")
        << Panne::DisquePlein << true << Geste::Quitter << Geste::Quitter << plein;
    QTest::newRow("write cut short: change of group, then change of pupil")
        << Panne::Limite << false << Geste::Groupe << Geste::Eleve << QString();
    QTest::newRow("write cut short: group results, then again")
        << Panne::Limite << false << Geste::ResultatsGroupe << Geste::ResultatsGroupe << QString();
    QTest::newRow("write cut short: teacher's list of pupils, then again")
        << Panne::Limite << false << Geste::ListeMaitre << Geste::ListeMaitre << QString();
    QTest::newRow("read-only group file: change of pupil, then Quit")
        << Panne::LectureSeule << false << Geste::Eleve << Geste::Quitter
        << QStringLiteral("this computer may not change the file. Ask your teacher.");
    const QString introuvable = QStringLiteral("the file cannot be found. Ask your teacher.");
    QTest::newRow("group file renamed away during the wait: change of pupil, then again")
        << Panne::Renomme << false << Geste::Eleve << Geste::Eleve << introuvable;
    QTest::newRow("group file erased during the wait: Quit, then change of pupil")
        << Panne::Efface << false << Geste::Quitter << Geste::Eleve << introuvable;
    QTest::newRow("group file erased during the wait, new pupil: change of pupil, then again")
        << Panne::Efface << true << Geste::Eleve << Geste::Eleve << introuvable;
    QTest::newRow("her record erased from the group: change of pupil, then Quit")
        << Panne::HorsGroupe << false << Geste::Eleve << Geste::Quitter
        << QStringLiteral("you are no longer in the group. Ask your teacher.");
    QTest::newRow("her record erased from the group: teacher's list of pupils, then again")
        << Panne::HorsGroupe << false << Geste::ListeMaitre << Geste::ListeMaitre
        << QStringLiteral("the pupil is no longer in the group. Put the pupil back in the group, or answer No "
                          "to let these results go.");
}

void TestResultatsGardes::gardes()
{
    QFETCH(Panne, panne);
    QFETCH(bool, nouveau);
    QFETCH(Geste, premier);
    QFETCH(Geste, second);
    QFETCH(QString, pourquoi);

    tavtest::Environnement env;
    tavtest::DisqueMinuscule tmpfs;
    if (panne == Panne::DisquePlein)
        if (const QString raison = tavtest::monterSiTmpfs(tavtest::Disque::Tmpfs, tmpfs, env.programme());
            !raison.isEmpty())
            QSKIP(qPrintable(raison));
    tavtest::preparerEtat(env);
    tav::lire_pw_dat();
    tav::creer_dossier_flags();
    // Anna second: a limit below the file's length cuts her record.
    QList<tav::FicheEleve> fiches = {tavtest::maitre::fiche("Bob", 200), tavtest::maitre::fiche("Anna", 100)};
    // A group file 28 bytes short of a page: a record appended needs one more.
    if (panne == Panne::DisquePlein)
        for (int i = 0; i < 42; ++i)
            fiches << tavtest::maitre::fiche(QStringLiteral("P%1").arg(i));
    env.ecrire(kGroupe, tavtest::maitre::groupe(fiches));
    const QByteArray groupeAvant = env.lire(kGroupe);
    const QString cheminGroupe = env.programme() + kGroupe;
    tav::Feuille1* f = tavtest::fenetreAvecTexte(QStringLiteral("The cat sleeps. The dog runs fast in the garden."));
    g.fichier_groupe = kGroupe;
    for (const char* commande : {"eleve", "groupe", "changer", "res_groupe", "quitter"})
        f->activer(QString::fromLatin1(commande), true);

    const QString nom = nouveau ? QStringLiteral("new") : mg::nom20(QStringLiteral("Anna"));
    if (!nouveau) {
        QCOMPARE(tav::prendre_drapeau(nom, kGroupe), 0);
        QVERIFY(tav::choisir_eleve(nom));
    }
    const tav::FicheEleve attendue = resultats(nouveau ? QStringLiteral("Tom") : QStringLiteral("Anna"));
    g.fiche_eleve = resultats(nouveau ? QStringLiteral("new") : QStringLiteral("Anna"));
    g.resultats_a_sauver = 1;
    // No advice box of the tutor: its timer runs, and must run again after.
    g.tuteur_refuse = 1;
    f->Minuterie1->setEnabled(true);
    const QString legende = rt::titre(f->menu(QStringLiteral("eleve")));

    // Whether another station may take her now.
    std::optional<tavtest::Poste> autre;
    if (attendAutrePoste(panne)) {
        autre.emplace(env.programme());
        QVERIFY(autre->pret());
    }
    const auto autrePrend = [&]() -> bool {
        if (autre) {
            const QString r = autre->prendre(mg::nom20(QStringLiteral("Anna")), kGroupe);
            if (r == QLatin1String("taken"))
                autre->liberer();
            return r == QLatin1String("taken");
        }
        mg::Drapeau d(env.programme());
        return d.prendre(mg::nom20(QStringLiteral("Anna")), kGroupe) == mg::Prise::Prise;
    };

    // ---- The file cannot be written.
    std::optional<tavtest::LimiteTailleFichiers> limite;
    std::optional<tavtest::PermissionsAppliquees> permissions;
    const QString ailleurs = cheminGroupe + QStringLiteral(".bak");
    // The other station lets the file go once a byte comes through this
    // FIFO, which the save's wait for the lock sends (the second request
    // for it: the first, made at once, was refused).
    QTemporaryDir tuyaux;
    const QByteArray fifo = QFile::encodeName(tuyaux.filePath(QStringLiteral("liberer")));
    std::atomic<int> demandes{0};
    std::atomic<bool> faitPendantAttente{false};
    // In the thread that waits: no test macro there, the outcome is checked after.
    const auto pendantAttente = [&] {
        if (panne == Panne::Renomme
            && ::rename(QFile::encodeName(cheminGroupe).constData(), QFile::encodeName(ailleurs).constData()) != 0)
            return;
        const int w = ::open(fifo.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (w < 0)
            return;
        faitPendantAttente = ::write(w, "x", 1) == 1;
        ::close(w);
    };
    switch (panne) {
    case Panne::Verrou:
        QCOMPARE(autre->commande(QStringLiteral("lock ") + kGroupe), QStringLiteral("locked"));
        break;
    case Panne::Renomme:
    case Panne::Efface:
        QCOMPARE(autre->commande(QStringLiteral("lock ") + kGroupe), QStringLiteral("locked"));
        QVERIFY(::mkfifo(fifo.constData(), 0600) == 0);
        QCOMPARE(autre->commande(QStringLiteral("await ") + QString::fromLatin1(fifo.toPercentEncoding())
                                 + (panne == Panne::Efface ? QStringLiteral(" delete") : QStringLiteral(" unlock"))),
                 QStringLiteral("waiting"));
        rt::setObservateurVerrous([&](const QString& chemin, rt::Verrou) {
            if (chemin == cheminGroupe && ++demandes == 2)
                pendantAttente();
        });
        break;
    case Panne::HorsGroupe:
        env.ecrire(kGroupe, tavtest::maitre::groupe({tavtest::maitre::fiche("Bob", 200)}));
        break;
    case Panne::DisquePlein:
        QVERIFY(tmpfs.remplir());
        break;
    case Panne::Limite:
        limite.emplace(150);
        break;
    case Panne::LectureSeule:
        QVERIFY(QFile::setPermissions(cheminGroupe, QFileDevice::ReadOwner | QFileDevice::ReadGroup
                                                        | QFileDevice::ReadOther));
        permissions.emplace();
        break;
    }
    QStringList messages;
    {
        tavtest::Repondeur rep(rt::kAttenteVerrou + 5000);
        repondreSauvegarde(rep, premier, nouveau, messages);
        faire(premier, f, rep, false);
        rt::setObservateurVerrous({});
        QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    }
    limite.reset();
    permissions.reset();
    if (panne == Panne::Renomme || panne == Panne::Efface) {
        QVERIFY(faitPendantAttente);
    }

    // Nothing written, nothing lost: she is still the current pupil, her
    // results in memory and pending, her flag held, the tutor's timer on.
    QCOMPARE(messages.size(), 1);
    const QString parMaitre = premier == Geste::ListeMaitre ? QStringLiteral("The pupil's results")
                                                            : QStringLiteral("Your results");
    const QString gardes = premier == Geste::ListeMaitre
                               ? QStringLiteral("The pupil's results are kept: they will be saved at the next change "
                                                "of pupil or when the program is quit.")
                               : QStringLiteral("Your results are kept: they will be saved at your next change of "
                                                "pupil or when you quit.");
    const QString premierAlinea = messages.first().section(QStringLiteral("\n\n"), 0, 0);
    QVERIFY2(premierAlinea.startsWith(parMaitre + QStringLiteral(" were not saved: ") + pourquoi)
                 && premierAlinea.endsWith(QLatin1Char(' ') + gardes),
             qPrintable(messages.first()));
    QVERIFY2(messages.first().endsWith(QStringLiteral(" [danger]")), qPrintable(messages.first()));
    // No group file made where it went, nothing written to the one left.
    if (panne == Panne::Renomme || panne == Panne::Efface)
        QVERIFY(!env.existe(kGroupe));
    else if (panne == Panne::HorsGroupe)
        QCOMPARE(env.lire(kGroupe), tavtest::maitre::groupe({tavtest::maitre::fiche("Bob", 200)}));
    else
        QCOMPARE(env.lire(kGroupe), groupeAvant);
    if (panne == Panne::Renomme)
        QCOMPARE(QFile(ailleurs).size(), groupeAvant.size());
    QVERIFY(!env.existe(QStringLiteral("inconnue.pro")) || env.lire(QStringLiteral("inconnue.pro")).isEmpty());
    QCOMPARE(g.nom_eleve, nom);
    QCOMPARE(mg::encoderFiche(g.fiche_eleve),
             mg::encoderFiche(resultats(nouveau ? QStringLiteral("new") : QStringLiteral("Anna"))));
    QCOMPARE(g.resultats_a_sauver, 1);
    QCOMPARE(g.fichier_groupe, kGroupe);
    QCOMPARE(rt::titre(f->menu(QStringLiteral("eleve"))), legende);
    QCOMPARE(env.fins(), 0);
    QVERIFY(f->Minuterie1->enabled());
    if (!nouveau)
        QVERIFY2(!autrePrend(), "another station took her while her results were kept");

    // ---- The file can be written again: the question comes again, and
    // her results are saved as they were worked out.
    switch (panne) {
    case Panne::Verrou:
        QCOMPARE(autre->commande(QStringLiteral("unlock")), QStringLiteral("unlocked"));
        break;
    case Panne::DisquePlein:
        QVERIFY(QFile::remove(env.programme() + QStringLiteral(".remplissage")));
        break;
    case Panne::Limite:
        break;
    case Panne::LectureSeule:
        QVERIFY(QFile::setPermissions(cheminGroupe, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        break;
    // Brought back, from its backup; she is put back in the group.
    case Panne::Renomme:
        QVERIFY(QFile::rename(ailleurs, cheminGroupe));
        break;
    case Panne::Efface:
        env.ecrire(kGroupe, groupeAvant);
        break;
    case Panne::HorsGroupe:
        env.ecrire(kGroupe, tavtest::maitre::groupe({tavtest::maitre::fiche("Bob", 200), tavtest::maitre::fiche("Anna")}));
        break;
    }
    messages.clear();
    {
        tavtest::Repondeur rep;
        repondreSauvegarde(rep, second, nouveau, messages);
        faire(second, f, rep, true);
        QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    }
    QCOMPARE(messages, QStringList{QStringLiteral("Results are saved!")});
    tav::FicheEleve lue;
    bool trouve = false;
    QVERIFY(mg::FichierGroupe(env.programme(), kGroupe).lire(attendue.nom, lue, trouve).ok());
    QVERIFY(trouve);
    QCOMPARE(mg::encoderFiche(lue), mg::encoderFiche(attendue));
    QList<mg::FicheProgression> progression;
    QVERIFY(mg::lireProgression(env.programme(), kGroupe, progression).ok());
    QCOMPARE(progression.size(), 1);
    QCOMPARE(progression.first().efficacite, 55);
    QCOMPARE(g.resultats_a_sauver, 0);
    QCOMPARE(env.fins(), second == Geste::Quitter ? 1 : 0);
    if (!nouveau)
        QVERIFY(autrePrend());
}

QTEST_MAIN(TestResultatsGardes)
#include "test_resultats_gardes.moc"
