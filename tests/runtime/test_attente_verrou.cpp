// Waiting for another station's lock on a shared record file: the lock is
// taken as soon as its holder lets it go, the wait ends at its deadline
// when it never does, and the end of a wait leaves nothing behind that
// could interrupt the program later. On the interface thread the windows
// stay painted under the hourglass while nothing acts.
#include "app/boites.h"
#include "app/etat.h"
#include "pupils/magasin.h"
#include "pupils/motpasse.h"
#include "runtime/accessibilite.h"
#include "runtime/attente.h"
#include "runtime/enregistrements.h"
#include "runtime/formes.h"
#include "runtime/minuterie.h"
#include "tests/pupils/poste.h"
#include "tests/support/verrous.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <sys/stat.h>
#include <time.h>
#include <vector>

Q_DECLARE_METATYPE(rt::Verrou)
Q_DECLARE_METATYPE(rt::Verrouillage)

namespace {

using Horloge = std::chrono::steady_clock;

double msEntre(Horloge::time_point a, Horloge::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// Until a try that does not wait has been made since `avant` of them:
// the station has asked, and has been refused or not.
void attendreUnEssai(int avant)
{
    while (tavtest::essaisVerrou() == avant)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Whether /proc/locks shows a request blocked on that file: a line
// "N: -> OFDLCK ADVISORY WRITE -1 MAJ:MIN:INODE 0 EOF", queued in the
// kernel behind the lock that holds it back. Known by its inode only: on
// a layered file system the device named there is not the one stat gives.
bool enAttenteDansLeNoyau(const struct stat& fichier)
{
    QFile f(QStringLiteral("/proc/locks"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    const QByteArray inode = QByteArray::number(static_cast<qulonglong>(fichier.st_ino));
    for (const QByteArray& ligne : f.readAll().split('\n')) {
        const QList<QByteArray> champs = ligne.simplified().split(' ');
        if (champs.size() > 6 && champs.at(1) == "->" && champs.at(6).split(':').value(2) == inode)
            return true;
    }
    return false;
}

// A line of text alone in `fenetre`, the window shown: where keys typed
// during a wait would land.
QLineEdit* ligneDeTexte(QWidget& fenetre)
{
    auto* texte = new QLineEdit(&fenetre);
    (new QVBoxLayout(&fenetre))->addWidget(texte);
    fenetre.show();
    return texte;
}

} // namespace

class TestAttenteVerrou : public QObject {
    Q_OBJECT
private slots:
    void attente_data();
    void attente();
    void passationImmediate();
    void fileDuNoyau();
    void rienApresLEcheance();
    void fenetreVivante();
    void verrouTenuPourLeTravail_data();
    void verrouTenuPourLeTravail();
    void entreePendantLAttente_data();
    void entreePendantLAttente();
    void attenteDansUneAttente_data();
    void attenteDansUneAttente();
    void attentesALaSuite();
    void touchesSelonLIssue_data();
    void touchesSelonLIssue();

private:
    QTemporaryDir m_dossier;
    QString fichier() const { return m_dossier.filePath(QStringLiteral("cm1.tav")); }
};

// Another station holds the file in one mode, this one asks in another:
// granted at once, granted when the holder lets go, or refused at the
// deadline; alike from a thread of its own and from the interface thread
// (where the wait runs beside the windows' event loop).
void TestAttenteVerrou::attente_data()
{
    QTest::addColumn<rt::Verrou>("tenu");
    QTest::addColumn<rt::Verrou>("demande");
    QTest::addColumn<int>("liberation"); // ms after the request's first try; -1 never
    QTest::addColumn<int>("echeance");   // ms
    QTest::addColumn<rt::Verrouillage>("attendu");
    QTest::addColumn<bool>("attend");    // waits in the kernel (else answered by its first try)
    QTest::addColumn<bool>("interface"); // asked on the interface thread

    using V = rt::Verrou;
    using R = rt::Verrouillage;
    for (const bool interface : {false, true}) {
        const char* ou = interface ? ", interface thread" : "";
        QTest::addRow("two readers share%s", ou) << V::Partage << V::Partage << -1 << 1000 << R::Obtenu << false << interface;
        QTest::addRow("writer waits for a reader%s", ou)
            << V::Partage << V::Exclusif << 150 << 3000 << R::Obtenu << true << interface;
        QTest::addRow("reader waits for a writer%s", ou)
            << V::Exclusif << V::Partage << 150 << 3000 << R::Obtenu << true << interface;
        QTest::addRow("writers, freed in time%s", ou)
            << V::Exclusif << V::Exclusif << 100 << 3000 << R::Obtenu << true << interface;
        QTest::addRow("never freed: busy at the deadline%s", ou)
            << V::Exclusif << V::Exclusif << -1 << 300 << R::Refuse << true << interface;
        // Refused at the deadline, not some time after it.
        QTest::addRow("freed after the deadline%s", ou)
            << V::Exclusif << V::Exclusif << 900 << 400 << R::Refuse << true << interface;
        QTest::addRow("no wait asked%s", ou) << V::Exclusif << V::Exclusif << -1 << 0 << R::Refuse << false << interface;
    }
}

void TestAttenteVerrou::attente()
{
    QFETCH(rt::Verrou, tenu);
    QFETCH(rt::Verrou, demande);
    QFETCH(int, liberation);
    QFETCH(int, echeance);
    QFETCH(rt::Verrouillage, attendu);
    QFETCH(bool, attend);
    QFETCH(bool, interface);

    rt::FichierEnregistrements tiers;
    QVERIFY(tiers.ouvrir(fichier(), true));
    QCOMPARE(tiers.verrouiller(tenu, 0, 0), rt::Verrouillage::Obtenu);

    rt::FichierEnregistrements moi;
    QVERIFY(moi.ouvrir(fichier(), true));
    rt::Verrouillage obtenu = rt::Verrouillage::Erreur;
    Horloge::time_point debut, fin;
    int attentes = -1;
    const auto demander = [&] {
        const int avant = tavtest::attentesVerrou();
        debut = Horloge::now();
        obtenu = moi.verrouillerAttente(demande, 0, 0, echeance);
        fin = Horloge::now();
        attentes = tavtest::attentesVerrou() - avant;
    };
    Horloge::time_point libereA = Horloge::time_point::max();
    bool libere = liberation < 0;
    const int essais = tavtest::essaisVerrou();
    const auto liberer = [&] {
        if (liberation < 0)
            return;
        attendreUnEssai(essais);
        std::this_thread::sleep_for(std::chrono::milliseconds(liberation));
        libereA = Horloge::now();
        libere = tiers.deverrouiller(0, 0);
    };
    {
        // A jthread: a check that fails before the join still waits for it.
        std::jthread autre(interface ? std::function<void()>(liberer) : std::function<void()>(demander));
        if (interface)
            demander();
        else
            liberer();
    }
    QVERIFY(libere);
    QCOMPARE(obtenu, attendu);
    const double duree = msEntre(debut, fin);
    // Queued in the kernel when it has to wait (and once: the deadline's
    // signal ends the wait), else answered without a wait.
    QCOMPARE(attentes, attend ? 1 : 0);
    // Granted only once free; refused not before the deadline (a loaded
    // machine only makes it later).
    const bool conflit = tenu == rt::Verrou::Exclusif || demande == rt::Verrou::Exclusif;
    if (attendu == rt::Verrouillage::Obtenu && conflit)
        QVERIFY(fin >= libereA);
    if (attendu == rt::Verrouillage::Refuse)
        QVERIFY2(duree >= echeance - 5, qPrintable(QString::number(duree)));
    QVERIFY(!rt::attenteEnCours());
}

// The lock goes to the waiting station the moment it is free, however long
// that station has waited already: no pause of its own keeps it from a
// free lock. It tries once, then waits in the kernel, asked once, until
// the lock is let go: a station that paused and asked again would make
// request after request.
void TestAttenteVerrou::passationImmediate()
{
    rt::FichierEnregistrements tiers;
    QVERIFY(tiers.ouvrir(fichier(), true));
    rt::FichierEnregistrements moi;
    QVERIFY(moi.ouvrir(fichier(), true));
    for (int essai = 0; essai < 20; ++essai) {
        QCOMPARE(tiers.verrouiller(rt::Verrou::Exclusif, 0, 0), rt::Verrouillage::Obtenu);
        rt::Verrouillage r = rt::Verrouillage::Erreur;
        int essais = -1, attentes = -1;
        const int avant = tavtest::essaisVerrou();
        std::jthread poste([&] {
            r = moi.verrouillerAttente(rt::Verrou::Exclusif, 0, 0, 5000);
            essais = tavtest::essaisVerrouDuFil();
            attentes = tavtest::attentesVerrouDuFil();
        });
        // Refused once; then long enough for a station that pauses between
        // tries to be deep into its longest pauses, and freed at a
        // different moment of them each time.
        attendreUnEssai(avant);
        std::this_thread::sleep_for(std::chrono::milliseconds(30 + (essai * 7) % 20));
        QVERIFY(tiers.deverrouiller(0, 0));
        poste.join();
        QCOMPARE(r, rt::Verrouillage::Obtenu);
        QCOMPARE(essais, 1);
        QCOMPARE(attentes, 1);
        QVERIFY(moi.deverrouiller(0, 0));
    }
}

// A station that waits is queued in the kernel behind the holder, as
// every other waiting station is, instead of asking again now and then:
// the kernel hands the lock to the stations already waiting the moment it
// is free, and none of them is passed over by luck of timing.
void TestAttenteVerrou::fileDuNoyau()
{
    rt::FichierEnregistrements tiers;
    QVERIFY(tiers.ouvrir(fichier(), true));
    QCOMPARE(tiers.verrouiller(rt::Verrou::Exclusif, 0, 0), rt::Verrouillage::Obtenu);
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(fichier()).constData(), &st), 0);
    QVERIFY(!enAttenteDansLeNoyau(st));

    rt::FichierEnregistrements moi;
    QVERIFY(moi.ouvrir(fichier(), true));
    std::atomic<rt::Verrouillage> obtenu = rt::Verrouillage::Erreur;
    std::atomic<bool> fini = false;
    std::jthread poste([&] {
        obtenu = moi.verrouillerAttente(rt::Verrou::Exclusif, 0, 0, 10000);
        fini = true;
    });
    QElapsedTimer chrono;
    chrono.start();
    bool enFile = false;
    while (!enFile && !fini && chrono.elapsed() < 5000) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        enFile = enAttenteDansLeNoyau(st);
    }
    QVERIFY(tiers.deverrouiller(0, 0));
    poste.join();
    QVERIFY2(enFile, "the waiting station never showed in /proc/locks as queued behind the holder");
    QCOMPARE(obtenu.load(), rt::Verrouillage::Obtenu);
    QVERIFY(!enAttenteDansLeNoyau(st));
}

// After a wait that ran out, no signal of the deadline reaches the
// program: a sleep that follows runs its whole length.
void TestAttenteVerrou::rienApresLEcheance()
{
    rt::FichierEnregistrements tiers;
    QVERIFY(tiers.ouvrir(fichier(), true));
    QCOMPARE(tiers.verrouiller(rt::Verrou::Exclusif, 0, 0), rt::Verrouillage::Obtenu);
    rt::FichierEnregistrements moi;
    QVERIFY(moi.ouvrir(fichier(), true));
    for (int essai = 0; essai < 5; ++essai) {
        QCOMPARE(moi.verrouillerAttente(rt::Verrou::Exclusif, 0, 0, 30), rt::Verrouillage::Refuse);
        struct timespec sommeil {0, 50 * 1000 * 1000};
        QCOMPARE(::nanosleep(&sommeil, &sommeil), 0);
    }
}

// Another station (a process of its own) holds the file while a window's
// handler asks for it: during the wait the window paints and the
// hourglass shows, but nothing acts (the program's timer holds its ticks,
// a button's action from assistive technology and a guarded handler do
// nothing, the window is not closed); the lock is taken the moment the
// station lets go, and the pointer comes back.
void TestAttenteVerrou::fenetreVivante()
{
    rt::installerAccessibilite();
    tavtest::Poste autre(m_dossier.path());
    QVERIFY(autre.pret());
    QCOMPARE(autre.commande(QStringLiteral("lock cm1.tav")), QStringLiteral("locked"));

    QWidget fenetre;
    fenetre.resize(240, 120);
    auto* bouton = new QPushButton(QStringLiteral("Cancel"), &fenetre);
    int clics = 0;
    connect(bouton, &QPushButton::clicked, this, [&clics] { ++clics; });
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));

    rt::Minuterie minuterie;
    int ticks = 0;
    connect(&minuterie, &rt::Minuterie::tick, this, [&ticks] { ++ticks; });
    minuterie.setInterval(10);
    minuterie.setEnabled(true);

    class Peintures : public QObject {
    public:
        int n = 0;

    protected:
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Paint && rt::attenteEnCours())
                ++n;
            return false;
        }
    } peintures;
    fenetre.installEventFilter(&peintures);

    // Probes of the interface thread's event loop during the wait.
    int tours = 0;
    bool sablier = true, gardeRefusee = false, resteOuverte = false;
    int ticksAuDebut = -1, ticksPendant = -1, clicsPendant = -1;
    QString liberation;
    qint64 libereA = -1;
    QElapsedTimer chrono;
    QTimer sonde;
    sonde.setInterval(20);
    connect(&sonde, &QTimer::timeout, this, [&] {
        if (!rt::attenteEnCours())
            return;
        ++tours;
        const QCursor* c = QGuiApplication::overrideCursor();
        sablier = sablier && c && c->shape() == Qt::WaitCursor;
        if (tours == 1) {
            ticksAuDebut = ticks;
            fenetre.update();
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(bouton);
            a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            const rt::EnCours enCours(&fenetre, "gestionnaire");
            gardeRefusee = !enCours;
            // What the window manager's close button does.
            fenetre.windowHandle()->close();
        } else if (tours == 15) {
            ticksPendant = ticks - ticksAuDebut;
            clicsPendant = clics;
            resteOuverte = fenetre.isVisible();
            liberation = autre.commande(QStringLiteral("unlock"));
            libereA = chrono.elapsed();
        }
    });
    sonde.start();

    rt::FichierEnregistrements moi;
    QVERIFY(moi.ouvrir(fichier(), true));
    chrono.start();
    QCOMPARE(moi.verrouillerAttente(rt::Verrou::Exclusif, 0, 0, rt::kAttenteVerrou), rt::Verrouillage::Obtenu);
    const qint64 duree = chrono.elapsed();
    sonde.stop();

    QCOMPARE(liberation, QStringLiteral("unlocked"));
    QVERIFY2(tours >= 15, qPrintable(QString::number(tours)));
    // Taken once the station let go (before the deadline: it would have
    // been refused at it).
    QVERIFY2(libereA >= 0 && duree >= libereA,
             qPrintable(QStringLiteral("%1 ms, freed at %2 ms").arg(duree).arg(libereA)));
    QVERIFY2(peintures.n > 0, "the window was not painted during the wait");
    QVERIFY(sablier);
    QCOMPARE(ticksPendant, 0);
    QCOMPARE(clicsPendant, 0);
    QVERIFY(gardeRefusee);
    QVERIFY(resteOuverte);
    QVERIFY(!rt::attenteEnCours());
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    // Afterwards the timer ticks again; the refused action never clicks.
    QTRY_VERIFY(ticks > ticksAuDebut);
    QTest::qWait(200);
    QCOMPARE(clics, 0);
    QVERIFY(fenetre.isVisible());
}

// A save or a teacher's change on the interface thread that has to wait
// for another station holds the file's lock only while it works: the
// wait, the read, the fold and the write-back run together beside the
// windows, and the lock is let go before the interface thread takes up
// again. Here the interface thread
// is held up right when the station lets go (as a loaded machine holds it
// up before it runs again): meanwhile the save is written and the file is
// free.
void TestAttenteVerrou::verrouTenuPourLeTravail_data()
{
    QTest::addColumn<QString>("sauvegarde");
    QTest::addColumn<QString>("fichier"); // the file the station holds, which the save changes
    // Then the group file: how many pupils, and Anna's speed and count of
    // exercise 1.
    QTest::addColumn<int>("eleves");
    QTest::addColumn<int>("vitesse");
    QTest::addColumn<int>("faits");
    QTest::newRow("record written back") << "rewrite" << "cm2.tav" << 1 << 4321 << 3;
    QTest::newRow("record folded") << "fold" << "cm2.tav" << 1 << 100 << 4;
    QTest::newRow("pupil added") << "add" << "cm2.tav" << 2 << 100 << 3;
    QTest::newRow("progression record appended") << "progression" << "cm2.pro" << 1 << 100 << 3;
    QTest::newRow("pupil appended by the teacher") << "append" << "cm2.tav" << 2 << 100 << 3;
    QTest::newRow("pupil deleted") << "delete" << "cm2.tav" << 0 << 0 << 0;
    QTest::newRow("results set back to zero") << "reset" << "cm2.tav" << 1 << 0 << 0;
    // A reading holds the file no longer than its read either.
    QTest::newRow("pupils read") << "read" << "cm2.tav" << 1 << 100 << 3;
}

void TestAttenteVerrou::verrouTenuPourLeTravail()
{
    QFETCH(QString, sauvegarde);
    QFETCH(QString, fichier);
    QFETCH(int, eleves);
    QFETCH(int, vitesse);
    QFETCH(int, faits);
    namespace mg = tav::magasin;
    QTemporaryDir dossier;
    const QString programme = dossier.path() + QLatin1Char('/');
    tav::FicheEleve anna;
    anna.nom = mg::nom20(QStringLiteral("Anna"));
    anna.vitesse = 100;
    anna.nb_faits[1] = 3;
    {
        mg::FichierGroupe creation(programme, QStringLiteral("cm2.tav"));
        QVERIFY(creation.ajouter(anna).ok());
    }
    tavtest::Poste autre(programme);
    QVERIFY(autre.pret());
    QCOMPARE(autre.commande(QStringLiteral("lock ") + fichier), QStringLiteral("locked"));

    QWidget fenetre;
    fenetre.resize(200, 100);
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));

    // During the wait: the station lets go, then the interface thread is
    // held up, up to 3 s, until the file holds the save (a reading leaves
    // it as it is) and is free (a lock taken without waiting and let go at
    // once).
    const QString chemin = programme + fichier;
    const auto contenu = [&chemin] {
        QFile f(chemin);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray avant = contenu();
    const bool lecture = sauvegarde == QLatin1String("read");
    bool pendantAttente = false;
    bool libreEtEcrit = false;
    QTimer::singleShot(100, this, [&] {
        pendantAttente = rt::attenteEnCours();
        if (autre.commande(QStringLiteral("unlock")) != QLatin1String("unlocked"))
            return;
        QElapsedTimer chrono;
        chrono.start();
        do {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            if (!lecture && contenu() == avant)
                continue;
            rt::FichierEnregistrements essai;
            libreEtEcrit = essai.ouvrir(chemin, false)
                && essai.verrouiller(rt::Verrou::Exclusif, 0, 0) == rt::Verrouillage::Obtenu;
        } while (!libreEtEcrit && chrono.elapsed() < 3000);
    });

    mg::FichierGroupe groupe(programme, QStringLiteral("cm2.tav"));
    mg::Resultat r;
    bool fait = false;
    if (sauvegarde == QLatin1String("rewrite")) {
        tav::FicheEleve f = anna;
        f.vitesse = 4321;
        r = groupe.reecrire(f, fait);
    } else if (sauvegarde == QLatin1String("fold")) {
        r = groupe.modifier(anna.nom, [](tav::FicheEleve& f) { f.nb_faits[1] = static_cast<qint16>(f.nb_faits[1] + 1); },
                            fait);
    } else if (sauvegarde == QLatin1String("add") || sauvegarde == QLatin1String("append")) {
        tav::FicheEleve bob;
        bob.nom = mg::nom20(QStringLiteral("Bob"));
        if (sauvegarde == QLatin1String("add"))
            r = groupe.ajouterSiAbsent(bob, fait);
        else
            fait = (r = groupe.ajouter(bob)).ok();
    } else if (sauvegarde == QLatin1String("delete")) {
        int supprimes = 0;
        r = groupe.supprimer(anna.nom, supprimes);
        fait = supprimes == 1;
    } else if (sauvegarde == QLatin1String("reset")) {
        int nombre = 0;
        r = groupe.reinitialiser(nombre);
        fait = nombre == 1;
    } else if (lecture) {
        QList<tav::FicheEleve> lues;
        r = groupe.fiches(lues);
        fait = lues.size() == 1;
    } else {
        r = mg::ajouterProgression(programme, QStringLiteral("cm2.tav"), {anna.nom, 70, QString()});
        fait = true;
    }
    QVERIFY(pendantAttente);
    QVERIFY2(libreEtEcrit, "the file was not free, with the save written, while the interface thread was held up");
    QVERIFY2(r.ok(), qPrintable(r.raison));
    QVERIFY(fait);

    // Done once, whole.
    QList<tav::FicheEleve> fiches;
    QVERIFY(groupe.fiches(fiches).ok());
    QList<mg::FicheProgression> progression;
    QVERIFY(mg::lireProgression(programme, QStringLiteral("cm2.tav"), progression).ok());
    QCOMPARE(fiches.size(), eleves);
    if (eleves > 0) {
        QCOMPARE(fiches.first().vitesse, vitesse);
        QCOMPARE(fiches.first().nb_faits[1], qint16(faits));
    }
    QCOMPARE(progression.size(), sauvegarde == QLatin1String("progression") ? 1 : 0);
}

// What the user types or clicks while a wait runs, given to the window
// through the platform's own road (as the window system hands it): nothing
// of it acts during the wait, a menu's shortcut included; the keys come
// afterwards, in order, to the window that has the keyboard then (the box
// opened after the wait once it is active, the box that a kept key
// opened, or else the window typed in), and the click is lost. A wait
// that fails drops them: the box of its failure waits for a key pressed
// once it shows.
void TestAttenteVerrou::entreePendantLAttente_data()
{
    QTest::addColumn<QString>("geste");   // "br", "click", "shortcut", or Enter then "br"
    QTest::addColumn<bool>("reussie");    // whether the wait's work succeeds
    // The box: "after" the wait a list, "late" the same shown without being
    // made active and made active 200 ms later (as a window manager does),
    // by the "key" Enter a list, "message" after the wait a box with a
    // default button, "warning" after the wait the program's message with
    // its danger sign (told of a step after the wait that failed); or none.
    QTest::addColumn<QString>("boite");
    QTest::addColumn<QString>("champ");   // the window's text field at the end
    // The list's current row at the end; for the message, the key that
    // closed it (Escape is typed once it is active); for the warning, "OK"
    // when it was still open to be clicked once seen active a while.
    QTest::addColumn<QString>("choisi");
    QTest::newRow("keys, a box opens after the wait") << "br" << true << "after" << "" << "Bruno";
    QTest::newRow("keys, the box made active late") << "br" << true << "late" << "" << "Bruno";
    QTest::newRow("keys, no box: the window typed in") << "br" << true << "" << "br" << "";
    QTest::newRow("keys, the first opens a box that takes the others") << "\rbr" << true << "key" << "" << "Bruno";
    QTest::newRow("Enter, then a message") << "\r" << true << "message" << "" << "Return";
    QTest::newRow("Enter, the wait fails: its message waits") << "\r" << false << "message" << "" << "Escape";
    QTest::newRow("Enter, the wait succeeds, then a warning: it waits") << "\r" << true << "warning" << "" << "OK";
    QTest::newRow("click") << "click" << true << "" << "" << "";
    QTest::newRow("a menu's shortcut") << "shortcut" << true << "" << "" << "";
}

namespace {

// What a window manager does with a box that opens: it shows it, and makes
// it active a moment later. Meanwhile the window beneath keeps the keyboard.
class ActivationTardive : public QObject {
public:
    ActivationTardive(QWidget* boite, QWindow* dessous) : m_boite(boite), m_dessous(dessous)
    {
        m_boite->winId();
        m_boite->windowHandle()->installEventFilter(this);
    }
    bool dessousActifAvant = false; // the window beneath had the keyboard until then

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::Expose || m_tardive)
            return false;
        m_tardive = true;
        // The platform makes a window active as it shows it: back to the
        // window beneath, then to the box 200 ms later.
        m_dessous->requestActivate();
        QTimer::singleShot(200, m_boite, [this] {
            dessousActifAvant = QGuiApplication::focusWindow() == m_dessous;
            m_boite->windowHandle()->requestActivate();
        });
        return false;
    }

private:
    QWidget* m_boite;
    QWindow* m_dessous;
    bool m_tardive = false;
};

} // namespace

void TestAttenteVerrou::entreePendantLAttente()
{
    QFETCH(QString, geste);
    QFETCH(bool, reussie);
    QFETCH(QString, boite);
    QFETCH(QString, champ);
    QFETCH(QString, choisi);

    QWidget fenetre;
    auto* disposition = new QVBoxLayout(&fenetre);
    auto* texte = new QLineEdit(&fenetre);
    auto* bouton = new QPushButton(QStringLiteral("OK"), &fenetre);
    disposition->addWidget(texte);
    disposition->addWidget(bouton);
    int clics = 0;
    connect(bouton, &QPushButton::clicked, this, [&clics] { ++clics; });
    // A menu's shortcut, as the main window's Ctrl+L opens the teacher's
    // list: run inside the wait, its box would open over the wait.
    int raccourcis = 0;
    auto* action = new QAction(&fenetre);
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    fenetre.addAction(action);
    connect(action, &QAction::triggered, this, [&raccourcis] { ++raccourcis; });
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowActive(&fenetre));
    texte->setFocus();

    // The box with a list; it ends itself once its list shows Bruno, or
    // after 3 s.
    QString courant;
    bool dessousActif = true;
    const auto ouvrirBoite = [&] {
        QDialog d(&fenetre);
        d.setModal(true);
        auto* liste = new QListWidget(&d);
        liste->addItems({QStringLiteral("Anna"), QStringLiteral("Bob"), QStringLiteral("Bruno")});
        (new QVBoxLayout(&d))->addWidget(liste);
        std::unique_ptr<ActivationTardive> tardive;
        if (boite == QLatin1String("late"))
            tardive = std::make_unique<ActivationTardive>(&d, fenetre.windowHandle());
        QTimer sonde;
        QElapsedTimer chrono;
        chrono.start();
        connect(&sonde, &QTimer::timeout, &d, [&] {
            if ((liste->currentItem() && liste->currentItem()->text() == QLatin1String("Bruno"))
                || chrono.elapsed() > 3000)
                d.accept();
        });
        sonde.start(20);
        d.exec();
        courant = liste->currentItem() ? liste->currentItem()->text() : QString();
        if (tardive)
            dessousActif = tardive->dessousActifAvant;
    };
    // The message with its default button: Enter presses it, Escape
    // closes the box; Escape is typed once the box is active.
    const auto ouvrirMessage = [&] {
        QDialog d(&fenetre);
        d.setModal(true);
        auto* ok = new QPushButton(QStringLiteral("OK"), &d);
        ok->setDefault(true);
        connect(ok, &QPushButton::clicked, &d, &QDialog::accept);
        (new QVBoxLayout(&d))->addWidget(ok);
        QTimer sonde;
        connect(&sonde, &QTimer::timeout, &d, [&] {
            if (QGuiApplication::focusWindow() == d.windowHandle()) {
                sonde.stop();
                QTest::keyClick(d.windowHandle(), Qt::Key_Escape);
            }
        });
        sonde.start(20);
        courant = d.exec() == QDialog::Accepted ? QStringLiteral("Return") : QStringLiteral("Escape");
    };
    // The warning: OK clicked once the box has been seen active at five
    // looks of the probe, unless a kept Enter closed it before.
    const auto ouvrirAvertissement = [&] {
        QTimer sonde;
        int vues = 0;
        connect(&sonde, &QTimer::timeout, this, [&] {
            auto* m = rt::existante<tav::AffMsg>();
            if (!m || QGuiApplication::focusWindow() != m->windowHandle() || ++vues < 5)
                return;
            sonde.stop();
            courant = QStringLiteral("OK");
            m->Command1->click();
        });
        sonde.start(20);
        const double facteur = tav::g.facteur_ecran;
        tav::g.facteur_ecran = 1; // the box takes its size from the screen's
        tav::message(QStringLiteral("The file was not saved."), tav::ImageMessage::Danger);
        tav::g.facteur_ecran = facteur;
        if (courant.isEmpty())
            courant = QStringLiteral("Return");
    };
    if (boite == QLatin1String("key"))
        connect(texte, &QLineEdit::returnPressed, this, ouvrirBoite);

    std::atomic<bool> libre{false};
    QString textePendant = QStringLiteral("?");
    int clicsPendant = -1, raccourcisPendant = -1;
    QTimer::singleShot(50, this, [&] {
        if (rt::attenteEnCours()) {
            if (geste == QLatin1String("click")) {
                QTest::mouseClick(fenetre.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                                  bouton->mapTo(&fenetre, bouton->rect().center()));
            } else if (geste == QLatin1String("shortcut")) {
                QTest::keyClick(fenetre.windowHandle(), Qt::Key_L, Qt::ControlModifier);
            } else {
                for (const QChar c : geste)
                    if (c == QLatin1Char('\r'))
                        QTest::keyClick(fenetre.windowHandle(), Qt::Key_Return);
                    else
                        QTest::keyClick(fenetre.windowHandle(), c.toLatin1());
            }
            textePendant = texte->text();
            clicsPendant = clics;
            raccourcisPendant = raccourcis;
        }
        libre = true;
    });
    const bool issue = rt::attendreSansFiger([&libre, reussie] {
        while (!libre)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return reussie;
    });
    QCOMPARE(issue, reussie);
    QCOMPARE(textePendant, QString());
    QCOMPARE(clicsPendant, 0);
    QCOMPARE(raccourcisPendant, 0);
    // The handler that waited goes on before any of it.
    QCOMPARE(texte->text(), QString());

    if (boite == QLatin1String("after") || boite == QLatin1String("late"))
        ouvrirBoite();
    else if (boite == QLatin1String("message"))
        ouvrirMessage();
    else if (boite == QLatin1String("warning"))
        ouvrirAvertissement();
    else if (boite == QLatin1String("key"))
        QTRY_VERIFY_WITH_TIMEOUT(!courant.isEmpty(), 60000);
    QTest::qWait(300);
    QVERIFY2(dessousActif, "the box was made active at once: nothing here was late");
    QCOMPARE(courant, choisi);
    QCOMPARE(texte->text(), champ);
    QCOMPARE(clics, 0);
    // A kept key is a plain key: no shortcut runs from it afterwards.
    QCOMPARE(raccourcis, 0);
}

// A wait that starts while another runs (a timer's handler, or the
// assistive technology reaching a road that waits): each work runs once,
// whole, beside the windows; each wait returns once its own work is done
// and says how it went, whichever work ends first; and nothing acts until
// the first wait ends, the second's end included.
void TestAttenteVerrou::attenteDansUneAttente_data()
{
    QTest::addColumn<bool>("interieureDabord"); // the inner work ends first
    QTest::addColumn<bool>("interieureReussie");
    QTest::newRow("the inner work ends first") << true << true;
    QTest::newRow("the inner work ends first and fails") << true << false;
    QTest::newRow("the outer work ends first, the inner fails") << false << false;
}

void TestAttenteVerrou::attenteDansUneAttente()
{
    QFETCH(bool, interieureDabord);
    QFETCH(bool, interieureReussie);

    QWidget fenetre;
    QLineEdit* texte = ligneDeTexte(fenetre);
    QVERIFY(QTest::qWaitForWindowActive(&fenetre));
    texte->setFocus();

    // Each work runs until it is let go, then counts itself.
    std::atomic<bool> libreExterieure{false}, libreInterieure{false};
    std::atomic<int> faitesExterieure{0}, faitesInterieure{0};
    const auto travail = [](std::atomic<bool>& libre, std::atomic<int>& faites, bool reussie) {
        return [&libre, &faites, reussie] {
            while (!libre)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            ++faites;
            return reussie;
        };
    };
    // Whatever goes wrong, every work is let go within 5 s.
    QTimer secours;
    secours.setSingleShot(true);
    connect(&secours, &QTimer::timeout, &fenetre, [&] { libreExterieure = libreInterieure = true; });
    secours.start(5000);

    bool interieure = false, enCoursApres = false;
    int faitesPendant = -1;
    QString textePendant = QStringLiteral("?");
    QTimer::singleShot(30, &fenetre, [&] {
        if (!rt::attenteEnCours())
            return;
        // The first work let go during the second wait, the other after it.
        QTimer::singleShot(30, &fenetre, [&] {
            (interieureDabord ? libreInterieure : libreExterieure) = true;
            QTimer::singleShot(30, &fenetre, [&] { (interieureDabord ? libreExterieure : libreInterieure) = true; });
        });
        interieure = rt::attendreSansFiger(travail(libreInterieure, faitesInterieure, interieureReussie));
        faitesPendant = faitesInterieure;
        // A key typed once the second wait is over, while the first runs:
        // it acts no more than during the second.
        enCoursApres = rt::attenteEnCours();
        QTest::keyClick(fenetre.windowHandle(), 'x');
        textePendant = texte->text();
    });
    const bool exterieure = rt::attendreSansFiger(travail(libreExterieure, faitesExterieure, true));
    secours.stop();

    QCOMPARE(faitesPendant, 1);
    QCOMPARE(interieure, interieureReussie);
    QCOMPARE(exterieure, true);
    QCOMPARE(faitesExterieure.load(), 1);
    QCOMPARE(faitesInterieure.load(), 1);
    QVERIFY(enCoursApres);
    QCOMPARE(textePendant, QString());
    QVERIFY(!rt::attenteEnCours());
    // The key comes once the first wait is over.
    QTRY_COMPARE(texte->text(), QStringLiteral("x"));
}

// Waits one right after the other, as a save that reads then writes: each
// returns once its own work is done, with its own outcome, and all of
// them run in the one thread kept for them (a thread started for each
// wait would start behind every other task of a busy machine).
void TestAttenteVerrou::attentesALaSuite()
{
    QWidget fenetre;
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));

    constexpr int kAttentes = 200;
    std::vector<int> faites(kAttentes, 0);
    std::vector<std::thread::id> fils(kAttentes);
    int justes = 0;
    for (int i = 0; i < kAttentes; ++i) {
        const bool reussie = i % 3 != 0;
        const bool issue = rt::attendreSansFiger([&faites, &fils, i, reussie] {
            ++faites[i];
            fils[i] = std::this_thread::get_id();
            return reussie;
        });
        if (issue == reussie && faites[i] == 1)
            ++justes;
    }
    QCOMPARE(justes, kAttentes);
    QVERIFY(fils.front() != std::this_thread::get_id());
    QCOMPARE(std::count(fils.begin(), fils.end(), fils.front()), kAttentes);
    QVERIFY(!rt::attenteEnCours());
}

// The roads that wait: keys typed during a wait that succeeds come
// afterwards; a wait that fails drops them, since the message of its
// failure comes next and must wait for a key pressed once it shows ("The
// list of pupils could not be read: another computer is using the
// file...", "Incorrect password!"). A key typed after the wait follows the
// kept ones, if any.
void TestAttenteVerrou::touchesSelonLIssue_data()
{
    // "lock" a record file's lock, "store" the pupils of a group, both
    // held by another station (let go once the keys are typed, or never);
    // "password" the teacher's password checked, right or wrong. The
    // group's saves, the other station letting go once it has changed the
    // file: "erased" her record rewritten while she is no longer in it,
    // "taken" a new pupil named as one already there, "free" one not.
    QTest::addColumn<QString>("chemin");
    QTest::addColumn<bool>("reussie");
    QTest::newRow("lock, let go") << "lock" << true;
    QTest::newRow("lock, held past the deadline") << "lock" << false;
    QTest::newRow("group read, let go") << "store" << true;
    QTest::newRow("group read, held past the deadline") << "store" << false;
    QTest::newRow("right password") << "password" << true;
    QTest::newRow("wrong password") << "password" << false;
    QTest::newRow("save, her record erased meanwhile") << "erased" << false;
    QTest::newRow("new pupil, the name taken meanwhile") << "taken" << false;
    QTest::newRow("new pupil, the name free") << "free" << true;
}

void TestAttenteVerrou::touchesSelonLIssue()
{
    QFETCH(QString, chemin);
    QFETCH(bool, reussie);
    namespace mg = tav::magasin;

    QWidget fenetre;
    QLineEdit* texte = ligneDeTexte(fenetre);
    QVERIFY(QTest::qWaitForWindowActive(&fenetre));
    texte->setFocus();

    QTemporaryDir dossier;
    const QString programme = dossier.path() + QLatin1Char('/');
    {
        tav::FicheEleve anna;
        anna.nom = mg::nom20(QStringLiteral("Anna"));
        mg::FichierGroupe creation(programme, QStringLiteral("cm1.tav"));
        QVERIFY(creation.ajouter(anna).ok());
    }
    rt::FichierEnregistrements tiers;
    QVERIFY(tiers.ouvrir(programme + QStringLiteral("cm1.tav"), true));
    QCOMPARE(tiers.verrouiller(rt::Verrou::Exclusif, 0, 0), rt::Verrouillage::Obtenu);

    const tav::SecretMaitre avant = tav::g.secret_maitre;
    tav::SecretMaitre& secret = tav::g.secret_maitre;
    secret.pbkdf2 = true;
    secret.iterations = 100000;
    secret.sel = QByteArray(16, '\x5a');
    secret.cle = tav::pbkdf2_sha256(QStringLiteral("maître1").toUtf8(), secret.sel, secret.iterations, 32);

    bool tapees = false;
    QTimer sonde;
    connect(&sonde, &QTimer::timeout, this, [&] {
        if (!rt::attenteEnCours())
            return;
        sonde.stop();
        QTest::keyClick(fenetre.windowHandle(), 'b');
        QTest::keyClick(fenetre.windowHandle(), 'r');
        tapees = texte->text().isEmpty();
        if (chemin == QLatin1String("erased") || chemin == QLatin1String("taken")) {
            tav::FicheEleve autre;
            autre.nom = mg::nom20(chemin == QLatin1String("erased") ? QStringLiteral("Zoe") : QStringLiteral("Bruno"));
            QVERIFY(tiers.ecrireEntier(1, mg::encoderFiche(autre)));
            QVERIFY(tiers.deverrouiller(0, 0));
        } else if (reussie && chemin != QLatin1String("password")) {
            QVERIFY(tiers.deverrouiller(0, 0));
        }
    });
    sonde.start(1);
    bool issue = false;
    mg::FichierGroupe groupe(programme, QStringLiteral("cm1.tav"));
    groupe.fixerAttente(300);
    if (chemin == QLatin1String("lock")) {
        rt::FichierEnregistrements moi;
        QVERIFY(moi.ouvrir(programme + QStringLiteral("cm1.tav"), true));
        issue = moi.verrouillerAttente(rt::Verrou::Exclusif, 0, 0, 300) == rt::Verrouillage::Obtenu;
    } else if (chemin == QLatin1String("store")) {
        QStringList noms;
        issue = groupe.noms(noms).ok() && noms.size() == 1;
    } else if (chemin == QLatin1String("erased")) {
        tav::FicheEleve anna;
        anna.nom = mg::nom20(QStringLiteral("Anna"));
        bool trouve = false;
        issue = groupe.reecrire(anna, trouve).ok() && trouve;
    } else if (chemin == QLatin1String("taken") || chemin == QLatin1String("free")) {
        tav::FicheEleve bruno;
        bruno.nom = mg::nom20(QStringLiteral("Bruno"));
        bool ajoute = false;
        issue = groupe.ajouterSiAbsent(bruno, ajoute).ok() && ajoute;
    } else {
        issue = tav::mot_de_passe_maitre_valide(reussie ? QStringLiteral("maître1") : QStringLiteral("maître2"));
    }
    sonde.stop();
    tav::g.secret_maitre = avant;
    QVERIFY2(tapees, "no key was typed during the wait");
    QCOMPARE(issue, reussie);
    // The handler that waited goes on before any of it.
    QCOMPARE(texte->text(), QString());
    QTest::keyClick(fenetre.windowHandle(), 'x');
    const QString attendu = reussie ? QStringLiteral("brx") : QStringLiteral("x");
    QTRY_COMPARE(texte->text(), attendu);
}

QTEST_MAIN(TestAttenteVerrou)
#include "test_attente_verrou.moc"
