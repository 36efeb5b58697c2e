// Busy flags between workstations, with real separate processes where two
// stations meet: taking, refusing, releasing, the names of the flag files,
// and the purge.
#include "pupils/magasin.h"
#include "runtime/enregistrements.h"
#include "tests/pupils/poste.h"
#include "tests/support/environnement.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace tav::magasin;
using tavtest::Poste;

namespace {

const QString kGroupe = QStringLiteral("cm1.tav");

// A program folder with its flags folder.
struct Dossier {
    QTemporaryDir tmp;
    Dossier() { QDir().mkpath(flags()); }
    QString racine() const { return tmp.path() + QLatin1Char('/'); }
    QString flags() const { return racine() + QStringLiteral("flags/"); }
    bool existe(const QString& fichier) const { return QFileInfo::exists(flags() + fichier); }
    // Every file under the program folder, relative to it.
    QStringList fichiers() const
    {
        QStringList r;
        QDirIterator it(tmp.path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext())
            r << QDir(tmp.path()).relativeFilePath(it.next());
        r.sort();
        return r;
    }
};

QByteArray contenuAttendu()
{
    const QByteArray enr = QByteArray::fromHex("0f00") + "drapeau fichier" + QByteArray(3, '\0');
    return enr + enr;
}

} // namespace

class TestDrapeaux : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void prendreEtLiberer();
    void deuxPostes();
    void nomsBizarres_data();
    void nomsBizarres();
    void sentinelleEtCollisions_data();
    void sentinelleEtCollisions();
    void memeProcessus();
    void liberationApresRemplacement();
    void purge();
    void erreurs_data();
    void erreurs();
    void compter_data();
    void compter();
    void dossierEchange_data();
    void dossierEchange();
};

void TestDrapeaux::initTestCase()
{
    QVERIFY2(QFileInfo(tavtest::cheminTravailleur()).isExecutable(), qPrintable(tavtest::cheminTravailleur()));
}

// A take writes the 40-byte flag and keeps it; the release deletes it.
void TestDrapeaux::prendreEtLiberer()
{
    Dossier d;
    Drapeau drapeau(d.racine());
    QCOMPARE(drapeau.prendre(nom20(QStringLiteral("Anna")), kGroupe), Prise::Prise);
    QVERIFY(drapeau.tenu());
    QCOMPARE(drapeau.cheminTenu(), d.flags() + QStringLiteral("Annacm1.flg"));
    QFile f(drapeau.cheminTenu());
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), contenuAttendu());

    drapeau.liberer();
    QVERIFY(!drapeau.tenu());
    QVERIFY(d.fichiers().isEmpty());
    drapeau.liberer(); // nothing held: nothing happens
    QVERIFY(d.fichiers().isEmpty());
}

// Two stations on one pupil: the second is refused until the first
// releases, and a station that ends releases what it holds.
void TestDrapeaux::deuxPostes()
{
    Dossier d;
    Poste p1(d.racine());
    Poste p2(d.racine());
    QVERIFY(p1.pret() && p2.pret());
    const QString anna = nom20(QStringLiteral("Anna"));

    QCOMPARE(p1.prendre(anna, kGroupe), QStringLiteral("taken"));
    QCOMPARE(p2.prendre(anna, kGroupe), QStringLiteral("refused"));
    QCOMPARE(p2.prendre(anna, kGroupe), QStringLiteral("refused"));
    QCOMPARE(p1.liberer(), QStringLiteral("released"));
    QVERIFY(!d.existe(QStringLiteral("Annacm1.flg")));
    QCOMPARE(p2.prendre(anna, kGroupe), QStringLiteral("taken"));
    QCOMPARE(p1.prendre(anna, kGroupe), QStringLiteral("refused"));
    QVERIFY(p2.quitter());
    QVERIFY(!d.existe(QStringLiteral("Annacm1.flg")));
    QCOMPARE(p1.prendre(anna, kGroupe), QStringLiteral("taken"));
}

// Whatever the pupil's name, its flag lies inside flags/, and two stations
// still exclude each other on it.
void TestDrapeaux::nomsBizarres_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("fichier");

    QTest::newRow("plain, padded") << nom20(QStringLiteral("Anna")) << QStringLiteral("Annacm1.flg");
    QTest::newRow("apostrophe") << QStringLiteral("O'Brien") << QStringLiteral("O'Briencm1.flg");
    QTest::newRow("leading blank") << QStringLiteral(" Tom") << QStringLiteral("Tomcm1.flg");
    QTest::newRow("slash") << QStringLiteral("a/b") << QStringLiteral("a%2Fbcm1.flg");
    QTest::newRow("dot dot") << QStringLiteral("..") << QStringLiteral("..cm1.flg");
    QTest::newRow("climbing") << QStringLiteral("../../x") << QStringLiteral("..%2F..%2Fxcm1.flg");
    QTest::newRow("wildcards") << QStringLiteral("*?") << QStringLiteral("%2A%3Fcm1.flg");
    QTest::newRow("percent") << QStringLiteral("50%") << QStringLiteral("50%25cm1.flg");
    QTest::newRow("control") << QStringLiteral("a\tb") << QStringLiteral("a%09bcm1.flg");
    QTest::newRow("accent") << QStringLiteral("Zoë") << QStringLiteral("Zoëcm1.flg");
    QTest::newRow("emoji") << QStringLiteral("\U0001F600") << QStringLiteral("%3Fcm1.flg");
    QTest::newRow("20 blanks") << QString(20, QLatin1Char(' ')) << QStringLiteral("cm1.flg");
}

void TestDrapeaux::nomsBizarres()
{
    QFETCH(QString, nom);
    QFETCH(QString, fichier);

    QCOMPARE(nomDrapeau(nom, kGroupe), QStringLiteral("flags/") + fichier);
    QCOMPARE(nomDrapeau(nom20(nom), kGroupe), QStringLiteral("flags/") + fichier);

    Dossier d;
    Poste p1(d.racine());
    Poste p2(d.racine());
    QVERIFY(p1.pret() && p2.pret());
    QCOMPARE(p1.prendre(nom20(nom), kGroupe), QStringLiteral("taken"));
    QCOMPARE(d.fichiers(), QStringList{QStringLiteral("flags/") + fichier});
    QCOMPARE(p2.prendre(nom20(nom), kGroupe), QStringLiteral("refused"));
    QCOMPARE(p1.liberer(), QStringLiteral("released"));
    QVERIFY(d.fichiers().isEmpty());
    QCOMPARE(p2.prendre(nom20(nom), kGroupe), QStringLiteral("taken"));
}

// A station only ever releases the flag it holds: releasing "no pupil",
// or a name that runs together into another pupil's flag name, leaves the
// holder's flag alone.
void TestDrapeaux::sentinelleEtCollisions_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("groupe");
    QTest::addColumn<QString>("autreNom");
    QTest::addColumn<QString>("autreGroupe");
    QTest::addColumn<QString>("fichier");

    QTest::newRow("pupil named new") << "new" << kGroupe << "new" << kGroupe << "newcm1.flg";
    QTest::newRow("Ann of acm1 against Anna of cm1") << "Anna" << kGroupe << "Ann" << "acm1.tav" << "Annacm1.flg";
}

void TestDrapeaux::sentinelleEtCollisions()
{
    QFETCH(QString, nom);
    QFETCH(QString, groupe);
    QFETCH(QString, autreNom);
    QFETCH(QString, autreGroupe);
    QFETCH(QString, fichier);

    Dossier d;
    Poste p1(d.racine());
    Poste p2(d.racine());
    Poste p3(d.racine());
    QVERIFY(p1.pret() && p2.pret() && p3.pret());

    QCOMPARE(p1.prendre(nom20(nom), groupe), QStringLiteral("taken"));
    // The station with no pupil releases, as at every pupil change.
    QCOMPARE(p2.liberer(), QStringLiteral("released"));
    QVERIFY(d.existe(fichier));
    QCOMPARE(p2.prendre(nom20(autreNom), autreGroupe), QStringLiteral("refused"));
    QCOMPARE(p2.liberer(), QStringLiteral("released"));
    QVERIFY(d.existe(fichier));
    // Holding another pupil, it releases only that one.
    QCOMPARE(p2.prendre(nom20(QStringLiteral("Bob")), kGroupe), QStringLiteral("taken"));
    QCOMPARE(p2.liberer(), QStringLiteral("released"));
    QCOMPARE(d.fichiers(), QStringList{QStringLiteral("flags/") + fichier});
    QCOMPARE(p3.prendre(nom20(nom), groupe), QStringLiteral("refused"));
}

// Two holders inside one process exclude each other like two stations
// (the lock belongs to the open file, not to the process).
void TestDrapeaux::memeProcessus()
{
    Dossier d;
    Drapeau a(d.racine());
    Drapeau b(d.racine());
    const QString anna = nom20(QStringLiteral("Anna"));
    QCOMPARE(a.prendre(anna, kGroupe), Prise::Prise);
    Resultat r;
    QCOMPARE(b.prendre(anna, kGroupe, &r), Prise::Refusee);
    QVERIFY(!b.tenu());
    QCOMPARE(r.statut, Statut::Occupe);
    QCOMPARE(a.prendre(anna, kGroupe), Prise::Prise); // already its own

    // Moving on to another pupil lets the first one go.
    QCOMPARE(a.prendre(nom20(QStringLiteral("Bob")), kGroupe), Prise::Prise);
    QCOMPARE(d.fichiers(), QStringList{QStringLiteral("flags/Bobcm1.flg")});
    QCOMPARE(b.prendre(anna, kGroupe), Prise::Prise);
}

// When the flag's name no longer leads to the file this station holds
// (deleted by hand and taken anew elsewhere), the release leaves the new
// file alone.
void TestDrapeaux::liberationApresRemplacement()
{
    Dossier d;
    Drapeau a(d.racine());
    QCOMPARE(a.prendre(nom20(QStringLiteral("Anna")), kGroupe), Prise::Prise);
    const QString chemin = a.cheminTenu();
    QVERIFY(QFile::remove(chemin));
    Drapeau b(d.racine());
    QCOMPARE(b.prendre(nom20(QStringLiteral("Anna")), kGroupe), Prise::Prise);

    a.liberer();
    QVERIFY(QFileInfo::exists(chemin));
    QVERIFY(b.tenu());
    Drapeau c(d.racine());
    QCOMPARE(c.prendre(nom20(QStringLiteral("Anna")), kGroupe), Prise::Refusee);
}

// The purge deletes stale flags only: a flag held, even by this very
// process, stays and stays held; other files are not its business.
void TestDrapeaux::purge()
{
    Dossier d;
    Drapeau vivant(d.racine());
    QCOMPARE(vivant.prendre(nom20(QStringLiteral("Anna")), kGroupe), Prise::Prise);
    for (const QString& nom : {QStringLiteral("Bobcm1.flg"), QStringLiteral("CLEOCM1.FLG"), QStringLiteral("notes.txt")}) {
        QFile f(d.flags() + nom);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(contenuAttendu());
    }

    QCOMPARE(Drapeau::purger(d.racine()), 2);
    QCOMPARE(d.fichiers(), (QStringList{QStringLiteral("flags/Annacm1.flg"), QStringLiteral("flags/notes.txt")}));
    Drapeau autre(d.racine());
    QCOMPARE(autre.prendre(nom20(QStringLiteral("Anna")), kGroupe), Prise::Refusee);

    vivant.liberer();
    QCOMPARE(Drapeau::purger(d.racine()), 0);
    QCOMPARE(d.fichiers(), QStringList{QStringLiteral("flags/notes.txt")});
}

// A take that cannot work is an error with its reason, never "busy", and
// creates nothing.
void TestDrapeaux::erreurs_data()
{
    QTest::addColumn<QString>("flags"); // what stands at flags: "" none, "file", "folder", "link", "dead link"
    QTest::addColumn<QString>("groupe");
    QTest::addColumn<QString>("raison");

    QTest::newRow("no flags folder") << "" << kGroupe << "the folder is missing (No such file or directory)";
    QTest::newRow("flags is a file") << "file" << kGroupe
                                     << "a file stands where the folder should be (Not a directory)";
    QTest::newRow("not a group file name") << "folder" << "cm1" << "not a group file name";
    QTest::newRow("group name leaving the folder") << "folder" << "../../x.tav" << "not a group file name";
    // A link planted in place of the folder: nothing is written where it
    // leads, and a purge deletes nothing there. The reason names the link,
    // not what the system answers a folder opened without following it.
    QTest::newRow("flags is a link to a folder elsewhere") << "link" << kGroupe << "the flags folder is a link";
    QTest::newRow("flags is a link to nothing") << "dead link" << kGroupe << "the flags folder is a link";
}

void TestDrapeaux::erreurs()
{
    QFETCH(QString, flags);
    QFETCH(QString, groupe);
    QFETCH(QString, raison);

    QTemporaryDir tmp;
    const QString racine = tmp.path() + QLatin1Char('/');
    if (flags == QLatin1String("file")) {
        QFile f(racine + QStringLiteral("flags"));
        QVERIFY(f.open(QIODevice::WriteOnly));
    } else if (flags == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(racine + QStringLiteral("flags")));
    }
    QTemporaryDir ailleurs;
    if (flags == QLatin1String("link")) {
        QFile f(ailleurs.filePath(QStringLiteral("Bobcm1.flg")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QVERIFY(QFile::link(ailleurs.path(), racine + QStringLiteral("flags")));
    } else if (flags == QLatin1String("dead link")) {
        QVERIFY(QFile::link(ailleurs.filePath(QStringLiteral("rien")), racine + QStringLiteral("flags")));
    }
    const QStringList avant = QDir(racine).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

    Drapeau drapeau(racine);
    Resultat r;
    QCOMPARE(drapeau.prendre(nom20(QStringLiteral("Anna")), groupe, &r), Prise::Erreur);
    QCOMPARE(r.statut, Statut::Erreur);
    QVERIFY(!r.fichier.isEmpty());
    QCOMPARE(r.raison, raison);
    QVERIFY(!drapeau.tenu());
    QCOMPARE(QDir(racine).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), avant);
    if (flags == QLatin1String("folder"))
        QVERIFY(QDir(racine + QStringLiteral("flags")).isEmpty());
    if (flags == QLatin1String("link")) {
        QCOMPARE(Drapeau::purger(racine), 0);
        QCOMPARE(QDir(ailleurs.path()).entryList(QDir::Files), QStringList{QStringLiteral("Bobcm1.flg")});
    }
    QVERIFY(!QFileInfo::exists(ailleurs.filePath(QStringLiteral("rien"))));
}

// The flags of a group counted before the group is erased or reset: only
// regular files, found without following a link; what no flag is (a link
// or a folder of a flag's name, a FIFO) counts no pupil and is left as it
// is. A flags folder that is there but cannot be read may hold flags of
// pupils at work: the count is not 0 then, but a failure with its reason.
void TestDrapeaux::compter_data()
{
    QTest::addColumn<QString>("flags"); // what stands at flags: "folder", "link", "file", "closed" (mode 0), ""
    QTest::addColumn<QStringList>("dedans"); // in the folder: "x.flg" a stale flag, "x.flg@" a link to a
                                             // file elsewhere, "x.flg/" a folder, "x.flg|" a FIFO
    QTest::addColumn<int>("nombre");
    QTest::addColumn<QString>("raison");

    const QStringList rien;
    QTest::newRow("a link and a folder of flag names")
        << "folder" << QStringList{"Zoecm1.flg@", "Xcm1.flg/"} << 0 << "";
    QTest::newRow("a FIFO of a flag's name") << "folder" << QStringList{"Ycm1.flg|"} << 0 << "";
    QTest::newRow("a flag among them")
        << "folder" << QStringList{"Zoecm1.flg@", "Xcm1.flg/", "Ycm1.flg|", "Annacm1.flg"} << 1 << "";
    QTest::newRow("no flags folder") << "" << rien << 0 << "";
    QTest::newRow("flags a link to a folder") << "link" << rien << -1 << "the flags folder is a link";
    QTest::newRow("flags a file") << "file" << rien << -1
                                  << "a file stands where the folder should be (Not a directory)";
    QTest::newRow("flags closed to this user")
        << "closed" << QStringList{"Annacm1.flg"} << -1
        << "the users of this computer may not open the folder (Permission denied)";
}

void TestDrapeaux::compter()
{
    QFETCH(QString, flags);
    QFETCH(QStringList, dedans);
    QFETCH(int, nombre);
    QFETCH(QString, raison);

    QTemporaryDir tmp;
    QTemporaryDir ailleurs;
    const QString racine = tmp.path() + QLatin1Char('/');
    const QString dossier = racine + QStringLiteral("flags/");
    const QByteArray siens("someone's own notes");
    {
        QFile f(ailleurs.filePath(QStringLiteral("notes.txt")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(siens);
    }
    if (flags == QLatin1String("link")) {
        QVERIFY(QFile::link(ailleurs.path(), dossier.chopped(1)));
    } else if (flags == QLatin1String("file")) {
        QFile f(dossier.chopped(1));
        QVERIFY(f.open(QIODevice::WriteOnly));
    } else if (!flags.isEmpty()) {
        QVERIFY(QDir().mkpath(dossier));
    }
    for (const QString& d : dedans) {
        if (d.endsWith(QLatin1Char('@'))) {
            QVERIFY(QFile::link(ailleurs.filePath(QStringLiteral("notes.txt")), dossier + d.chopped(1)));
        } else if (d.endsWith(QLatin1Char('/'))) {
            QVERIFY(QDir().mkpath(dossier + d));
        } else if (d.endsWith(QLatin1Char('|'))) {
            QCOMPARE(::mkfifo(QFile::encodeName(dossier + d.chopped(1)).constData(), 0666), 0);
        } else {
            QFile f(dossier + d);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(contenuAttendu());
        }
    }
    if (flags == QLatin1String("closed"))
        QVERIFY(QFile::setPermissions(dossier, {}));

    int n = 0;
    Resultat r;
    {
        // The permissions as a user of the stations meets them.
        const tavtest::PermissionsAppliquees permissions;
        n = Drapeau::compter(racine, kGroupe, &r);
    }
    if (flags == QLatin1String("closed"))
        QVERIFY(QFile::setPermissions(dossier,
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    QCOMPARE(n, nombre);
    QCOMPARE(r.raison, raison);
    if (nombre < 0)
        QCOMPARE(r.fichier, dossier);
    // What is no flag stays as it is; what a link leads to is not touched.
    for (const QString& d : dedans) {
        const QString nom = d.endsWith(QLatin1Char('@')) || d.endsWith(QLatin1Char('/')) || d.endsWith(QLatin1Char('|'))
                                ? d.chopped(1)
                                : d;
        QVERIFY2(QFileInfo(dossier + nom).exists() || QFileInfo(dossier + nom).isSymLink(), qPrintable(nom));
    }
    QFile sien(ailleurs.filePath(QStringLiteral("notes.txt")));
    QVERIFY(sien.open(QIODevice::ReadOnly));
    QCOMPARE(sien.readAll(), siens);
    QCOMPARE(QDir(ailleurs.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("notes.txt")});
}

// The flags folder swapped for a link to a folder elsewhere while a
// station works in it, at the very moment a flag file is opened: the flag
// is still taken, released or purged in the folder that was opened (now
// under another name), and nothing of the folder the link leads to is
// made, deleted or written, not even a file of a flag's name there.
void TestDrapeaux::dossierEchange_data()
{
    QTest::addColumn<QString>("geste");
    QTest::newRow("take") << "take";
    QTest::newRow("release") << "release";
    QTest::newRow("purge") << "purge";
}

void TestDrapeaux::dossierEchange()
{
    QFETCH(QString, geste);
    Dossier d;
    QTemporaryDir ailleurs;
    const QString flags = d.flags().chopped(1);
    const QString vrai = d.racine() + QStringLiteral("flags.vrai/");
    // Someone's own files out there, of flag names, no station holding them.
    const QByteArray siens("someone's own notes");
    for (const QString& nom : {QStringLiteral("Annacm1.flg"), QStringLiteral("Bobcm1.flg")}) {
        QFile f(ailleurs.filePath(nom));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(siens);
    }
    const auto echanger = [&] { return QDir().rename(flags, vrai.chopped(1)) && QFile::link(ailleurs.path(), flags); };
    bool echange = false;
    bool echangeFait = false;
    const auto aLOuverture = [&](const QString& chemin) {
        if (!echange && chemin.startsWith(d.flags())) {
            echange = true;
            echangeFait = echanger();
        }
    };
    const QString anna = nom20(QStringLiteral("Anna"));

    Drapeau drapeau(d.racine());
    if (geste == QLatin1String("take")) {
        rt::setObservateurOuvertures(aLOuverture);
        const Prise p = drapeau.prendre(anna, kGroupe);
        rt::setObservateurOuvertures({});
        QVERIFY(echangeFait);
        QCOMPARE(p, Prise::Prise);
        QVERIFY(QFileInfo::exists(vrai + QStringLiteral("Annacm1.flg")));
        drapeau.liberer();
    } else if (geste == QLatin1String("release")) {
        QCOMPARE(drapeau.prendre(anna, kGroupe), Prise::Prise);
        QVERIFY(echanger());
        drapeau.liberer();
    } else {
        QFile perime(d.flags() + QStringLiteral("Bobcm1.flg"));
        QVERIFY(perime.open(QIODevice::WriteOnly));
        perime.write(contenuAttendu());
        perime.close();
        rt::setObservateurOuvertures(aLOuverture);
        const int n = Drapeau::purger(d.racine());
        rt::setObservateurOuvertures({});
        QVERIFY(echangeFait);
        QCOMPARE(n, 1);
    }
    // The flag taken, released or purged is gone from the folder it lies in.
    QCOMPARE(QDir(vrai).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    QCOMPARE(QDir(ailleurs.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             (QStringList{QStringLiteral("Annacm1.flg"), QStringLiteral("Bobcm1.flg")}));
    for (const QString& nom : {QStringLiteral("Annacm1.flg"), QStringLiteral("Bobcm1.flg")}) {
        QFile f(ailleurs.filePath(nom));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), siens);
    }
}

QTEST_GUILESS_MAIN(TestDrapeaux)
#include "test_drapeaux.moc"
