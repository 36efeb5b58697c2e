// The pupils store on real files: the byte layout of the group and
// progression records, record counting of damaged files, the locked
// operations, the atomic deletion and the group means.
#include "pupils/magasin.h"
#include "runtime/enregistrements.h"
#include "tests/support/environnement.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <thread>

using namespace tav;
using namespace tav::magasin;

Q_DECLARE_METATYPE(tav::FicheEleve)
Q_DECLARE_METATYPE(tav::magasin::Statut)

namespace {
// The writers of a record into a shared file.
enum class Ecriture { Ajout, AjoutSiAbsent, Reecriture, Progression };
} // namespace
Q_DECLARE_METATYPE(Ecriture)

namespace {

const QString kGroupe = QStringLiteral("cm1.tav");

// A fresh program folder for each case.
struct Dossier {
    QTemporaryDir tmp;
    QString racine() const { return tmp.path() + QLatin1Char('/'); }
    QString chemin(const QString& nom = kGroupe) const { return racine() + nom; }
    void ecrire(const QByteArray& octets, const QString& nom = kGroupe) const
    {
        QFile f(chemin(nom));
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(octets), octets.size());
    }
    QByteArray lire(const QString& nom = kGroupe) const
    {
        QFile f(chemin(nom));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList entrees() const
    {
        return QDir(tmp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
};

// Whether a request for a lock on that file waits in the kernel: a line
// "N: -> OFDLCK ADVISORY WRITE ..." of /proc/locks with the file's inode.
bool attenteDansLeNoyau(const QString& chemin)
{
    struct stat st {};
    QFile f(QStringLiteral("/proc/locks"));
    if (::stat(QFile::encodeName(chemin).constData(), &st) != 0 || !f.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    const QByteArray inode = QByteArray::number(static_cast<qulonglong>(st.st_ino));
    for (const QByteArray& ligne : f.readAll().split('\n')) {
        const QList<QByteArray> champs = ligne.simplified().split(' ');
        if (champs.size() > 6 && champs.at(1) == "->" && champs.at(6).split(':').value(2) == inode)
            return true;
    }
    return false;
}

FicheEleve fiche(const QString& nom, qint32 vitesse = 0, int slot = 0, qint16 note = 0, qint16 faits = 0)
{
    FicheEleve f;
    f.nom = nom20(nom);
    f.vitesse = vitesse;
    if (slot > 0) {
        f.notes[slot] = note;
        f.nb_faits[slot] = faits;
    }
    return f;
}

QByteArray enregistrements(const QStringList& noms)
{
    QByteArray b;
    for (int i = 0; i < noms.size(); ++i)
        b += encoderFiche(fiche(noms[i], 100 + i));
    return b;
}

// n records named P1, P2, ...
QByteArray eleves(int n)
{
    QStringList noms;
    for (int i = 1; i <= n; ++i)
        noms << QStringLiteral("P%1").arg(i);
    return enregistrements(noms);
}

// n progression records of the group.
QByteArray progressions(int n)
{
    QByteArray b;
    for (int i = 1; i <= n; ++i)
        b += encoderProgression({nom20(QStringLiteral("P%1").arg(i)), i % 300, kGroupe});
    return b;
}

QString fichierDe(Ecriture e) { return e == Ecriture::Progression ? QStringLiteral("cm1.pro") : kGroupe; }

// Zoe appended (group or progression), or Anna's record written back.
Resultat ecrire(const QString& dossier, Ecriture e)
{
    bool fait = false;
    switch (e) {
    case Ecriture::Ajout:
        return FichierGroupe(dossier, kGroupe).ajouter(fiche(QStringLiteral("Zoe"), 7));
    case Ecriture::AjoutSiAbsent:
        return FichierGroupe(dossier, kGroupe).ajouterSiAbsent(fiche(QStringLiteral("Zoe"), 7), fait);
    case Ecriture::Reecriture:
        return FichierGroupe(dossier, kGroupe).reecrire(fiche(QStringLiteral("Anna"), 999), fait);
    case Ecriture::Progression:
        return ajouterProgression(dossier, kGroupe, {nom20(QStringLiteral("Zoe")), 50, kGroupe});
    }
    return {};
}

// What a whole write of ecrire() adds to that content.
QByteArray ecrit(Ecriture e, const QByteArray& avant)
{
    switch (e) {
    case Ecriture::Ajout:
    case Ecriture::AjoutSiAbsent:
        return avant.left(nombreEnregistrements(avant.size(), kLongueurFiche) * kLongueurFiche)
            + encoderFiche(fiche(QStringLiteral("Zoe"), 7));
    case Ecriture::Reecriture:
        return avant.left(kLongueurFiche) + encoderFiche(fiche(QStringLiteral("Anna"), 999));
    case Ecriture::Progression:
        return avant + encoderProgression({nom20(QStringLiteral("Zoe")), 50, kGroupe});
    }
    return {};
}

QByteArray hex(const char* texte) { return QByteArray::fromHex(QByteArray(texte).replace(' ', "")); }

// The documented fixture: Anna, speed 12000, comprehension 80, efficiency
// 51, notes(1) 6 done twice, notes(15) -3.
FicheEleve ficheAnna()
{
    FicheEleve f = fiche(QStringLiteral("Anna"), 12000, 1, 6, 2);
    f.comprehension = 80;
    f.efficacite = 51;
    f.notes[15] = -3;
    return f;
}

QByteArray octetsAnna()
{
    return hex("416e6e61 20202020 20202020 20202020 20202020" // name, blank-padded
               "e02e0000 50000000 33000000"                   // speed, comprehension, efficiency
               "0600 0000 0000 0000 0000 0000 0000 0000"      // notes(1..8)
               "0000 0000 0000 0000 0000 0000 fdff"           // notes(9..15)
               "0200 0000 0000 0000 0000 0000 0000 0000"      // nb_faits(1..8)
               "0000 0000 0000 0000 0000 0000 0000");         // nb_faits(9..15)
}

} // namespace

class TestMagasin : public QObject {
    Q_OBJECT

private slots:
    void ficheDoree();
    void champNom_data();
    void champNom();
    void progression_data();
    void progression();
    void comptage_data();
    void comptage();
    void fichiersAbimes_data();
    void fichiersAbimes();
    void erreurs_data();
    void erreurs();
    void occupe_data();
    void occupe();
    void remplacementPendantAttente();
    void lecture();
    void nomsExacts_data();
    void nomsExacts();
    void reecriture();
    void suppression_data();
    void suppression();
    void suppressionRestesTemporaires();
    void suppressionEchouee();
    void ecritureInterrompue_data();
    void ecritureInterrompue();
    void disquePlein_data();
    void disquePlein();
    void nomsSaisis_data();
    void nomsSaisis();
    void moyennes_data();
    void moyennes();
    void nombreExercices();
};

// The record written to disk is the documented layout byte for byte, and
// reads back to the same fields.
void TestMagasin::ficheDoree()
{
    QCOMPARE(encoderFiche(ficheAnna()), octetsAnna());

    Dossier d;
    FichierGroupe groupe(d.racine(), kGroupe);
    QVERIFY(groupe.ajouter(ficheAnna()).ok());
    QCOMPARE(d.lire(), octetsAnna());

    FicheEleve lue;
    bool trouve = false;
    QVERIFY(groupe.lire(QStringLiteral("Anna"), lue, trouve).ok());
    QVERIFY(trouve);
    QCOMPARE(encoderFiche(lue), octetsAnna());
    QCOMPARE(lue.notes[15], qint16(-3));
    QCOMPARE(lue.nom.size(), 20);
}

// Names are Windows-1252, cut in bytes to 20 and padded with blanks.
void TestMagasin::champNom_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QByteArray>("champ");

    QTest::newRow("short") << QStringLiteral("Tom") << QByteArray("Tom                 ");
    QTest::newRow("accent") << QStringLiteral("Zoë") << QByteArray("Zo\xEB                 ");
    QTest::newRow("no 1252 byte") << QStringLiteral("A\U0001F600") << QByteArray("A?                  ");
    QTest::newRow("cut at 20") << QStringLiteral("Abcdefghijklmnopqrstuvwxy") << QByteArray("Abcdefghijklmnopqrst");
    QTest::newRow("empty") << QString() << QByteArray(20, ' ');
}

void TestMagasin::champNom()
{
    QFETCH(QString, nom);
    QFETCH(QByteArray, champ);

    QCOMPARE(champFixe(nom, 20), champ);
    QCOMPARE(encoderFiche(fiche(nom)).left(20), champ);
    // The name held in memory is the one the record will hold.
    QCOMPARE(nom20(nom).size(), 20);
    QCOMPARE(champFixe(nom20(nom), 20), champ);
}

// The 36-byte progression record, appended under the lock after whatever
// the file holds; the efficiency is clamped to 0..300.
void TestMagasin::progression_data()
{
    QTest::addColumn<qint32>("efficacite");
    QTest::addColumn<QString>("fichierGroupe");
    QTest::addColumn<QByteArray>("octets");

    QTest::newRow("450 clamped to 300") << 450 << kGroupe
                                        << hex("416e6e61 20202020 20202020 20202020 20202020"
                                               "2c010000"
                                               "636d312e 74617620 20202020");
    QTest::newRow("-5 clamped to 0") << -5 << kGroupe
                                     << hex("416e6e61 20202020 20202020 20202020 20202020"
                                            "00000000"
                                            "636d312e 74617620 20202020");
    QTest::newRow("70 kept, 12-character group") << 70 << QStringLiteral("inconnue.tav")
                                                 << hex("416e6e61 20202020 20202020 20202020 20202020"
                                                        "46000000"
                                                        "696e636f 6e6e7565 2e746176");
}

void TestMagasin::progression()
{
    QFETCH(qint32, efficacite);
    QFETCH(QString, fichierGroupe);
    QFETCH(QByteArray, octets);

    FicheProgression p;
    p.nom = nom20(QStringLiteral("Anna"));
    p.efficacite = efficacite;
    p.groupe = fichierGroupe;
    QCOMPARE(encoderProgression(p), octets);

    // Five records already there: the new one is the sixth.
    Dossier d;
    const QString pro = fichierGroupe.left(fichierGroupe.size() - 4) + QStringLiteral(".pro");
    const QByteArray avant(180, 'x');
    d.ecrire(avant, pro);
    p.groupe = QStringLiteral("ignored.tav");
    QVERIFY(ajouterProgression(d.racine(), fichierGroupe, p).ok());
    QCOMPARE(d.lire(pro), avant + octets);

    const FicheProgression relue = decoderProgression(octets);
    QCOMPARE(relue.nom, nom20(QStringLiteral("Anna")));
    QCOMPARE(relue.efficacite, qBound(0, efficacite, 300));
}

// Records are counted to the nearest whole number, halves to even.
void TestMagasin::comptage_data()
{
    QTest::addColumn<int>("longueur");
    QTest::addColumn<int>("nombre");

    const int longueurs[] = {0, 46, 92, 138, 230, 276, 286, 322, 336, 460};
    const int nombres[] = {0, 0, 1, 2, 2, 3, 3, 4, 4, 5};
    for (int i = 0; i < 10; ++i)
        QTest::addRow("%d bytes", longueurs[i]) << longueurs[i] << nombres[i];
}

void TestMagasin::comptage()
{
    QFETCH(int, longueur);
    QFETCH(int, nombre);

    QCOMPARE(nombreEnregistrements(longueur, kLongueurFiche), qint64(nombre));
    Dossier d;
    d.ecrire(QByteArray(longueur, 'A'));
    int n = -1;
    QVERIFY(FichierGroupe(d.racine(), kGroupe).compter(n).ok());
    QCOMPARE(n, nombre);
    QList<FicheEleve> toutes;
    QVERIFY(FichierGroupe(d.racine(), kGroupe).fiches(toutes).ok());
    QCOMPARE(toutes.size(), nombre);
}

// Damaged files read without fault, and an append never makes them worse:
// it lands right after the last counted record.
void TestMagasin::fichiersAbimes_data()
{
    QTest::addColumn<QByteArray>("contenu");
    QTest::addColumn<QStringList>("noms");
    QTest::addColumn<int>("nombre");
    QTest::addColumn<int>("positionAjout");

    const QByteArray trois = enregistrements({QStringLiteral("Anna"), QStringLiteral("Bob"), QStringLiteral("Cleo")});
    const QStringList abc = {nom20(QStringLiteral("Anna")), nom20(QStringLiteral("Bob")), nom20(QStringLiteral("Cleo"))};

    QTest::newRow("fragment under half a record")
        << trois + QByteArray(10, 'z') << abc << 3 << 276;
    QTest::newRow("fragment over half a record")
        << trois + encoderFiche(fiche(QStringLiteral("Dora"))).left(60)
        << (QStringList(abc) << nom20(QStringLiteral("Dora"))) << 4 << 368;
    QByteArray trou = trois;
    trou[92] = '\0';
    QTest::newRow("record without pupil in the middle")
        << trou << QStringList{abc[0], abc[2]} << 3 << 276;
    QTest::newRow("empty") << QByteArray() << QStringList() << 0 << 0;
}

void TestMagasin::fichiersAbimes()
{
    QFETCH(QByteArray, contenu);
    QFETCH(QStringList, noms);
    QFETCH(int, nombre);
    QFETCH(int, positionAjout);

    Dossier d;
    d.ecrire(contenu);
    FichierGroupe groupe(d.racine(), kGroupe);
    QStringList lus;
    QVERIFY(groupe.noms(lus).ok());
    QCOMPARE(lus, noms);
    int n = -1;
    QVERIFY(groupe.compter(n).ok());
    QCOMPARE(n, nombre);

    const FicheEleve nouveau = fiche(QStringLiteral("Eve"), 7);
    QVERIFY(groupe.ajouter(nouveau).ok());
    const QByteArray apres = d.lire();
    QCOMPARE(apres.size(), positionAjout + kLongueurFiche);
    // What the count holds stays; a partial last record reads on as zeros.
    QCOMPARE(apres.left(positionAjout), contenu.leftJustified(positionAjout, '\0', true));
    QCOMPARE(apres.mid(positionAjout), encoderFiche(nouveau));
}

// Every file failure is a status naming the file, never a crash, and never
// a file made outside the program folder. A folder where the file goes is
// named as a folder in the reason.
void TestMagasin::erreurs_data()
{
    QTest::addColumn<QString>("fichierGroupe");
    QTest::addColumn<QStringList>("dossiers"); // folders in the way
    QTest::addColumn<QString>("raison");       // of every failure; "" any

    QTest::newRow("group and progression files are folders")
        << kGroupe << QStringList{"cm1.pro", "cm1.tav"}
        << QStringLiteral("a folder stands where the file should be (%1)")
               .arg(QString::fromLocal8Bit(std::strerror(EISDIR)));
    QTest::newRow("name leaving the folder") << QStringLiteral("../x.tav") << QStringList() << QString();
    QTest::newRow("no group name") << QStringLiteral(".tav") << QStringList() << QString();
    QTest::newRow("not a group file") << QStringLiteral("cm1.txt") << QStringList() << QString();
}

void TestMagasin::erreurs()
{
    QFETCH(QString, fichierGroupe);
    QFETCH(QStringList, dossiers);
    QFETCH(QString, raison);

    Dossier d;
    const QString sous = d.racine() + QStringLiteral("prog/");
    QVERIFY(QDir().mkpath(sous));
    for (const QString& nom : dossiers)
        QVERIFY(QDir().mkpath(sous + nom));
    const QStringList avant = d.entrees();

    FichierGroupe groupe(sous, fichierGroupe);
    int n = 0;
    QStringList noms;
    QList<FicheEleve> fiches;
    FicheEleve f;
    bool drapeau = false;
    const QList<Resultat> resultats = {
        groupe.creer(),
        groupe.compter(n),
        groupe.noms(noms),
        groupe.fiches(fiches),
        groupe.lire(QStringLiteral("Anna"), f, drapeau),
        groupe.ajouterSiAbsent(fiche(QStringLiteral("Anna")), drapeau),
        groupe.ajouter(fiche(QStringLiteral("Anna"))),
        groupe.reecrire(fiche(QStringLiteral("Anna")), drapeau),
        groupe.supprimer(QStringLiteral("Anna"), n),
        ajouterProgression(sous, fichierGroupe, FicheProgression{QStringLiteral("Anna"), 5, fichierGroupe}),
    };
    for (const Resultat& r : resultats) {
        QCOMPARE(r.statut, Statut::Erreur);
        QVERIFY(!r.fichier.isEmpty());
        QVERIFY(!r.raison.isEmpty());
        if (!raison.isEmpty())
            QCOMPARE(r.raison, raison);
    }
    QCOMPARE(d.entrees(), avant);
    QCOMPARE(QDir(sous).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name), dossiers);
}

// A station holding the file: walks share a reader's lock, writers wait for
// the wait limit and report the file busy, leaving it untouched.
void TestMagasin::occupe_data()
{
    QTest::addColumn<bool>("tiersExclusif");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<Statut>("attendu");

    QTest::newRow("writer holds, count") << true << "count" << Statut::Occupe;
    QTest::newRow("writer holds, read") << true << "read" << Statut::Occupe;
    QTest::newRow("writer holds, append") << true << "append" << Statut::Occupe;
    QTest::newRow("reader holds, count") << false << "count" << Statut::Ok;
    QTest::newRow("reader holds, read") << false << "read" << Statut::Ok;
    QTest::newRow("reader holds, append") << false << "append" << Statut::Occupe;
    QTest::newRow("reader holds, write back") << false << "rewrite" << Statut::Occupe;
    QTest::newRow("reader holds, delete") << false << "delete" << Statut::Occupe;
}

void TestMagasin::occupe()
{
    QFETCH(bool, tiersExclusif);
    QFETCH(QString, operation);
    QFETCH(Statut, attendu);

    Dossier d;
    const QByteArray contenu = enregistrements({QStringLiteral("Anna"), QStringLiteral("Bob")});
    d.ecrire(contenu);
    // Another station's lock: another open descriptor of the file.
    rt::FichierEnregistrements tiers;
    QVERIFY(tiers.ouvrir(d.chemin(), false));
    QCOMPARE(tiers.verrouiller(tiersExclusif ? rt::Verrou::Exclusif : rt::Verrou::Partage, 0, 0),
             rt::Verrouillage::Obtenu);

    FichierGroupe groupe(d.racine(), kGroupe);
    groupe.fixerAttente(150);
    QElapsedTimer chrono;
    chrono.start();
    Resultat r;
    int n = 0;
    bool b = false;
    FicheEleve f;
    if (operation == QLatin1String("count"))
        r = groupe.compter(n);
    else if (operation == QLatin1String("read"))
        r = groupe.lire(QStringLiteral("Bob"), f, b);
    else if (operation == QLatin1String("append"))
        r = groupe.ajouterSiAbsent(fiche(QStringLiteral("Cleo")), b);
    else if (operation == QLatin1String("rewrite"))
        r = groupe.reecrire(fiche(QStringLiteral("Bob"), 999), b);
    else
        r = groupe.supprimer(QStringLiteral("Bob"), n);
    QCOMPARE(r.statut, attendu);
    if (attendu == Statut::Occupe) {
        // The whole wait: a loaded machine only makes it longer.
        QVERIFY(chrono.elapsed() >= 140);
        QCOMPARE(r.fichier, d.chemin());
    }
    QCOMPARE(d.lire(), contenu);

    tiers.fermer();
    QVERIFY(groupe.compter(n).ok());
    QCOMPARE(n, 2);
}

// A writer that waited for the lock while another station replaced the
// file writes into the new file, not into the replaced one.
void TestMagasin::remplacementPendantAttente()
{
    Dossier d;
    d.ecrire(enregistrements({QStringLiteral("Anna"), QStringLiteral("Bob")}));
    rt::FichierEnregistrements tiers;
    QVERIFY(tiers.ouvrir(d.chemin(), false));
    QCOMPARE(tiers.verrouiller(rt::Verrou::Exclusif, 0, 0), rt::Verrouillage::Obtenu);

    Resultat r;
    bool trouve = false;
    std::thread ecrivain([&] {
        FichierGroupe groupe(d.racine(), kGroupe);
        r = groupe.reecrire(fiche(QStringLiteral("Bob"), 4242), trouve);
    });
    QTRY_VERIFY2(attenteDansLeNoyau(d.chemin()), "the writer never waited for the lock");
    const QByteArray nouveau = enregistrements({QStringLiteral("Bob"), QStringLiteral("Cleo")});
    QVERIFY(tiers.remplacerContenu(nouveau));
    tiers.fermer();
    ecrivain.join();

    QVERIFY(r.ok());
    QVERIFY(trouve);
    const QByteArray apres = d.lire();
    QCOMPARE(apres.size(), 2 * kLongueurFiche);
    QCOMPARE(apres.left(kLongueurFiche), encoderFiche(fiche(QStringLiteral("Bob"), 4242)));
    QCOMPARE(apres.mid(kLongueurFiche), nouveau.mid(kLongueurFiche));
}

// The first record of a name wins; a missing pupil gives zeros with the
// requested name kept (never a nameless record for the caller to save).
void TestMagasin::lecture()
{
    Dossier d;
    d.ecrire(encoderFiche(fiche(QStringLiteral("Bob"), 1)) + encoderFiche(fiche(QStringLiteral("Anna"), 45000))
             + encoderFiche(fiche(QStringLiteral("Anna"), 2)));
    FichierGroupe groupe(d.racine(), kGroupe);
    FicheEleve f;
    bool trouve = false;
    QVERIFY(groupe.lire(QStringLiteral("Anna"), f, trouve).ok());
    QVERIFY(trouve);
    QCOMPARE(f.vitesse, 45000); // stored as it is; capping is the caller's display

    QVERIFY(groupe.lire(QStringLiteral("Zed"), f, trouve).ok());
    QVERIFY(!trouve);
    QCOMPARE(f.nom, nom20(QStringLiteral("Zed")));
    QCOMPARE(encoderFiche(f).mid(20), QByteArray(72, '\0'));

    // A missing group file is created empty, as every station expects.
    FichierGroupe neuf(d.racine(), QStringLiteral("cm2.tav"));
    QVERIFY(neuf.lire(QStringLiteral("Anna"), f, trouve).ok());
    QVERIFY(!trouve);
    QVERIFY(QFileInfo(d.chemin(QStringLiteral("cm2.tav"))).isFile());
}

// Names compare exactly on their 20-character forms.
void TestMagasin::nomsExacts_data()
{
    QTest::addColumn<QString>("present");
    QTest::addColumn<QString>("candidat");
    QTest::addColumn<bool>("ajoute");

    QTest::newRow("case differs") << "Anna" << "anna" << true;
    QTest::newRow("same name") << "Anna" << "Anna" << false;
    QTest::newRow("trailing blanks are padding") << "Anna" << "Anna   " << false;
    QTest::newRow("leading blank differs") << "Anna" << " Anna" << true;
    QTest::newRow("cut to 20 collides") << "Abcdefghijklmnopqrstuvwxy" << "Abcdefghijklmnopqrst12345" << false;
    QTest::newRow("accent differs") << "Zoe" << "Zoë" << true;
}

void TestMagasin::nomsExacts()
{
    QFETCH(QString, present);
    QFETCH(QString, candidat);
    QFETCH(bool, ajoute);

    Dossier d;
    FichierGroupe groupe(d.racine(), kGroupe);
    bool b = false;
    QVERIFY(groupe.ajouterSiAbsent(fiche(present, 1), b).ok());
    QVERIFY(b);
    QVERIFY(groupe.ajouterSiAbsent(fiche(candidat, 2), b).ok());
    QCOMPARE(b, ajoute);
    QCOMPARE(d.lire().size(), (ajoute ? 2 : 1) * kLongueurFiche);
    QCOMPARE(d.lire().left(kLongueurFiche), encoderFiche(fiche(present, 1)));
}

// The write-back changes that record's 92 bytes and nothing else; a pupil
// gone from the file is reported and nothing is written.
void TestMagasin::reecriture()
{
    Dossier d;
    QByteArray contenu = enregistrements({QStringLiteral("Anna"), QStringLiteral("Bob"), QStringLiteral("Bob")});
    QByteArray vide(kLongueurFiche, '\0'); // a record holding no pupil
    contenu += vide;
    d.ecrire(contenu);
    FichierGroupe groupe(d.racine(), kGroupe);

    bool trouve = false;
    const FicheEleve bob = fiche(QStringLiteral("Bob"), 777, 3, 9, 4);
    QVERIFY(groupe.reecrire(bob, trouve).ok());
    QVERIFY(trouve);
    QByteArray attendu = contenu;
    attendu.replace(kLongueurFiche, kLongueurFiche, encoderFiche(bob));
    QCOMPARE(d.lire(), attendu);

    // Erased at another station meanwhile.
    QVERIFY(groupe.reecrire(fiche(QStringLiteral("Cleo"), 5), trouve).ok());
    QVERIFY(!trouve);
    // A nameless fiche never lands on a record without pupil.
    FicheEleve sansNom;
    sansNom.nom = QString(20, QChar(0));
    sansNom.vitesse = 5;
    QVERIFY(groupe.reecrire(sansNom, trouve).ok());
    QVERIFY(!trouve);
    QCOMPARE(groupe.ajouter(sansNom).statut, Statut::Erreur);
    QCOMPARE(d.lire(), attendu);
}

// Deleting keeps the other records in order and drops records without a
// pupil; the file keeps its permissions.
void TestMagasin::suppression_data()
{
    QTest::addColumn<QStringList>("avant");
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QStringList>("apres");
    QTest::addColumn<int>("supprimes");

    QTest::newRow("both Anna records") << QStringList{"Anna", "Bob", "Anna", "Cleo"} << "Anna"
                                       << QStringList{"Bob", "Cleo"} << 2;
    QTest::newRow("only pupil") << QStringList{"Anna"} << "Anna" << QStringList() << 1;
    QTest::newRow("absent") << QStringList{"Anna", "Bob"} << "anna" << QStringList{"Anna", "Bob"} << 0;
    QTest::newRow("record without pupil dropped") << QStringList{"Anna", QString(), "Bob"} << "Bob"
                                                  << QStringList{"Anna"} << 1;
}

void TestMagasin::suppression()
{
    QFETCH(QStringList, avant);
    QFETCH(QString, nom);
    QFETCH(QStringList, apres);
    QFETCH(int, supprimes);

    Dossier d;
    QByteArray contenu;
    for (const QString& n : avant)
        contenu += n.isNull() ? QByteArray(kLongueurFiche, '\0') : encoderFiche(fiche(n, n.size()));
    d.ecrire(contenu);
    QVERIFY(::chmod(QFile::encodeName(d.chemin()).constData(), 0664) == 0);

    int n = -1;
    QVERIFY(FichierGroupe(d.racine(), kGroupe).supprimer(nom, n).ok());
    QCOMPARE(n, supprimes);
    QByteArray attendu;
    for (const QString& a : apres)
        attendu += encoderFiche(fiche(a, a.size()));
    QCOMPARE(d.lire(), supprimes ? attendu : contenu);
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(d.chemin()).constData(), &st), 0);
    QCOMPARE(st.st_mode & 07777, mode_t(0664));
    QCOMPARE(d.entrees(), QStringList{kGroupe});
}

// Files left by an interrupted deletion, whatever their name, never add
// records to the group, and the deletion leaves no file of its own; the
// hidden temporary a station killed in the middle of one left goes with
// it, another file is left as it is.
void TestMagasin::suppressionRestesTemporaires()
{
    Dossier d;
    const QByteArray contenu = enregistrements({QStringLiteral("Anna"), QStringLiteral("Bob")});
    d.ecrire(contenu);
    const QByteArray intrus = enregistrements({QStringLiteral("Intrus")});
    d.ecrire(intrus, QStringLiteral("xyyx.tmp"));
    d.ecrire(intrus, QStringLiteral(".cm1.tav.AbC123"));
    QStringList apres = d.entrees();
    apres.removeOne(QStringLiteral(".cm1.tav.AbC123"));

    int n = 0;
    QVERIFY(FichierGroupe(d.racine(), kGroupe).supprimer(QStringLiteral("Anna"), n).ok());
    QCOMPARE(n, 1);
    QCOMPARE(d.lire(), contenu.mid(kLongueurFiche));
    QCOMPARE(d.entrees(), apres);
    QCOMPARE(d.lire(QStringLiteral("xyyx.tmp")), intrus);
}

// A deletion that cannot write its new file leaves the group file byte for
// byte as it was, and no temporary behind. The write is made to fail by a
// file-size limit, which holds even for root.
void TestMagasin::suppressionEchouee()
{
    Dossier d;
    const QByteArray contenu = enregistrements({QStringLiteral("Anna"), QStringLiteral("Bob"), QStringLiteral("Cleo")});
    d.ecrire(contenu);
    FichierGroupe groupe(d.racine(), kGroupe);

    int n = -1;
    Resultat r;
    {
        const tavtest::LimiteTailleFichiers limite(100); // less than the 184 bytes left to write
        r = groupe.supprimer(QStringLiteral("Anna"), n);
    }

    QCOMPARE(r.statut, Statut::Erreur);
    QVERIFY(!r.raison.isEmpty());
    QCOMPARE(n, 0);
    QCOMPARE(d.lire(), contenu);
    QCOMPARE(d.entrees(), QStringList{kGroupe});
}

// A record write that the disk stops part-way (here a file size limit,
// which holds even for root) leaves the file byte for byte as it was and
// says why; one that fits is written whole.
void TestMagasin::ecritureInterrompue_data()
{
    QTest::addColumn<Ecriture>("ecriture");
    QTest::addColumn<QByteArray>("avant");
    QTest::addColumn<qint64>("limite");
    QTest::addColumn<bool>("reussi");

    const QByteArray deux = enregistrements({QStringLiteral("Anna"), QStringLiteral("Bob")});
    QTest::newRow("append, no room at all") << Ecriture::Ajout << deux << qint64(184) << false;
    QTest::newRow("append cut after 48 bytes") << Ecriture::Ajout << deux << qint64(232) << false;
    QTest::newRow("append that just fits") << Ecriture::Ajout << deux << qint64(276) << true;
    // A fragment under half a record is no record: the append writes over
    // it, and puts it back when it fails.
    const QByteArray fragment = deux + QByteArray(30, 'x');
    QTest::newRow("append over a fragment, cut") << Ecriture::Ajout << fragment << qint64(250) << false;
    QTest::newRow("append over a fragment, whole") << Ecriture::Ajout << fragment << qint64(276) << true;
    QTest::newRow("append after a name test, cut") << Ecriture::AjoutSiAbsent << deux << qint64(232) << false;
    QTest::newRow("append after a name test, whole") << Ecriture::AjoutSiAbsent << deux << qint64(276) << true;
    // Anna's record cut short by another program: writing it back needs
    // the file to grow.
    const QByteArray coupee =
        encoderFiche(fiche(QStringLiteral("Bob"))) + encoderFiche(fiche(QStringLiteral("Anna"))).left(60);
    QTest::newRow("write-back of a cut record, cut") << Ecriture::Reecriture << coupee << qint64(152) << false;
    QTest::newRow("write-back of a cut record, whole") << Ecriture::Reecriture << coupee << qint64(184) << true;
    QTest::newRow("progression cut after 28 bytes") << Ecriture::Progression << progressions(113) << qint64(4096)
                                                    << false;
    QTest::newRow("progression that just fits") << Ecriture::Progression << progressions(113) << qint64(4104)
                                                << true;
}

void TestMagasin::ecritureInterrompue()
{
    QFETCH(Ecriture, ecriture);
    QFETCH(QByteArray, avant);
    QFETCH(qint64, limite);
    QFETCH(bool, reussi);
    Dossier d;
    const QString fichier = fichierDe(ecriture);
    d.ecrire(avant, fichier);

    Resultat r;
    {
        const tavtest::LimiteTailleFichiers l(limite);
        r = ecrire(d.racine(), ecriture);
    }
    if (reussi) {
        QVERIFY2(r.ok(), qPrintable(r.raison));
        QCOMPARE(d.lire(fichier), ecrit(ecriture, avant));
    } else {
        QCOMPARE(r.statut, Statut::Erreur);
        QCOMPARE(r.fichier, d.chemin(fichier));
        QVERIFY(!r.raison.isEmpty());
        QCOMPARE(d.lire(fichier), avant);
    }
}

// The same on a real full disk: a tmpfs of 16 pages, filled up, where the
// group file of 44 pupils (4048 bytes) and the progression file of 113
// records (4068 bytes) each end 48 and 28 bytes short of a page.
void TestMagasin::disquePlein_data()
{
    QTest::addColumn<Ecriture>("ecriture");
    QTest::addColumn<QByteArray>("avant");
    QTest::newRow("pupil added") << Ecriture::Ajout << eleves(44);
    QTest::newRow("pupil added after a name test") << Ecriture::AjoutSiAbsent << eleves(44);
    QTest::newRow("progression record") << Ecriture::Progression << progressions(113);
}

void TestMagasin::disquePlein()
{
    QFETCH(Ecriture, ecriture);
    QFETCH(QByteArray, avant);
    Dossier d;
    const QString disque = d.racine() + QStringLiteral("disque/");
    QVERIFY(QDir().mkpath(disque));
    tavtest::DisqueMinuscule tmpfs;
    if (const QString pourquoi = tavtest::monterSiTmpfs(tavtest::Disque::Tmpfs, tmpfs, disque); !pourquoi.isEmpty())
        QSKIP(qPrintable(pourquoi));
    const QString fichier = fichierDe(ecriture);
    d.ecrire(avant, QStringLiteral("disque/") + fichier);
    QVERIFY(tmpfs.remplir());

    const Resultat r = ecrire(disque, ecriture);
    QCOMPARE(r.statut, Statut::Erreur);
    QCOMPARE(r.raison, QStringLiteral("the disk is full (%1)").arg(QString::fromLocal8Bit(std::strerror(ENOSPC))));
    QCOMPARE(d.lire(QStringLiteral("disque/") + fichier), avant);
    // Counted as before: the pupil is not there.
    if (ecriture != Ecriture::Progression) {
        QStringList n;
        QVERIFY(FichierGroupe(disque, kGroupe).noms(n).ok());
        QCOMPARE(n.size(), 44);
        QVERIFY(!n.contains(nom20(QStringLiteral("Zoe"))));
    }
}

// A name typed or imported: control characters become blanks before it is
// cut or padded to 20.
void TestMagasin::nomsSaisis_data()
{
    QTest::addColumn<QString>("saisi");
    QTest::addColumn<QString>("nom");
    QTest::newRow("plain") << "Tom Sawyer" << "Tom Sawyer          ";
    QTest::newRow("TAB") << "Tom\tSawyer" << "Tom Sawyer          ";
    QTest::newRow("line ends") << "Tom\r\nSawyer" << "Tom  Sawyer         ";
    QTest::newRow("NUL first") << QString(QChar(0)) + "Tom" << " Tom                ";
    QTest::newRow("escape and DEL") << "T\x1bo\x7fm" << "T o m               ";
    QTest::newRow("undefined Windows-1252 byte kept") << QString("Tom") + QChar(0x81)
                                                      << QString("Tom") + QChar(0x81) + QString(16, ' ');
    QTest::newRow("accents kept") << "Zoé Müller" << "Zoé Müller          ";
    QTest::newRow("control past 20 cut") << "Abcdefghijklmnopqrst\tu" << "Abcdefghijklmnopqrst";
    QTest::newRow("TAB only: a blank name") << "\t" << "                    ";
}

void TestMagasin::nomsSaisis()
{
    QFETCH(QString, saisi);
    QFETCH(QString, nom);
    QCOMPARE(nomSaisi(saisi), nom);
}

// Group means over records 1..count.
void TestMagasin::moyennes_data()
{
    QTest::addColumn<QList<FicheEleve>>("fiches");
    QTest::addColumn<qint32>("vitesse");
    QTest::addColumn<qint32>("comprehension");
    QTest::addColumn<qint32>("efficacite");
    QTest::addColumn<int>("slot");
    QTest::addColumn<qint32>("moyenne");
    QTest::addColumn<qint32>("effectif");

    FicheEleve a = ficheAnna();
    FicheEleve b = fiche(QStringLiteral("B"), 0, 1, 8, 1);
    QTest::newRow("A and B: only A has a speed") << QList<FicheEleve>{a, b} << 12000 << 80 << 51 << 1 << 7 << 2;
    QTest::newRow("slot nobody did") << QList<FicheEleve>{a, b} << 12000 << 80 << 51 << 2 << 0 << 1;
    QTest::newRow("negative mark adds 0")
        << QList<FicheEleve>{fiche("X", 0, 4, -6, 1), fiche("Y", 0, 4, 4, 1)} << 0 << 0 << 0 << 4 << 2 << 2;
    QTest::newRow("15 / 2 -> 8")
        << QList<FicheEleve>{fiche("X", 0, 5, 7, 1), fiche("Y", 0, 5, 8, 3)} << 0 << 0 << 0 << 5 << 8 << 2;
    QTest::newRow("13 / 2 -> 6")
        << QList<FicheEleve>{fiche("X", 0, 5, 6, 1), fiche("Y", 0, 5, 7, 3)} << 0 << 0 << 0 << 5 << 6 << 2;
    QTest::newRow("mark of a pupil who did not do the slot still adds")
        << QList<FicheEleve>{fiche("X", 0, 6, 3, 0), fiche("Y", 0, 6, 4, 1)} << 0 << 0 << 0 << 6 << 7 << 1;
    QTest::newRow("speed capped at 30000")
        << QList<FicheEleve>{fiche("X", 45000), fiche("Y", 30005)} << 30000 << 0 << 0 << 1 << 0 << 1;
    QTest::newRow("speed halves to even") << QList<FicheEleve>{fiche("X", 3), fiche("Y", 2)} << 2 << 0 << 0 << 1 << 0 << 1;
    QTest::newRow("no pupil") << QList<FicheEleve>{} << 0 << 0 << 0 << 1 << 0 << 0;
    // Values no result can make (a damaged record) count for nothing: the
    // pupil is left out of the means they would spoil.
    FicheEleve abimee = ficheAnna();
    abimee.comprehension = 16843009;
    QTest::newRow("comprehension over 100") << QList<FicheEleve>{a, abimee} << 12000 << 80 << 51 << 1 << 6 << 2;
    FicheEleve efficace = ficheAnna();
    efficace.efficacite = 301;
    QTest::newRow("efficiency over 300") << QList<FicheEleve>{a, efficace} << 12000 << 80 << 51 << 1 << 6 << 2;
    QTest::newRow("mark over 10")
        << QList<FicheEleve>{fiche("X", 0, 4, 257, 1), fiche("Y", 0, 4, 4, 1)} << 0 << 0 << 0 << 4 << 4 << 1;
    QTest::newRow("negative count")
        << QList<FicheEleve>{fiche("X", 0, 4, 8, -3), fiche("Y", 0, 4, 4, 1)} << 0 << 0 << 0 << 4 << 4 << 1;
}

void TestMagasin::moyennes()
{
    QFETCH(QList<FicheEleve>, fiches);
    QFETCH(qint32, vitesse);
    QFETCH(qint32, comprehension);
    QFETCH(qint32, efficacite);
    QFETCH(int, slot);
    QFETCH(qint32, moyenne);
    QFETCH(qint32, effectif);

    // Through a real file: what the results window computes from.
    Dossier d;
    QByteArray contenu;
    for (const FicheEleve& f : fiches)
        contenu += encoderFiche(f);
    d.ecrire(contenu);
    QList<FicheEleve> lues;
    QVERIFY(FichierGroupe(d.racine(), kGroupe).fiches(lues).ok());

    const Moyennes m = calculerMoyennes(lues);
    QCOMPARE(m.nombre, fiches.size());
    QCOMPARE(m.vitesse, vitesse);
    QCOMPARE(m.comprehension, comprehension);
    QCOMPARE(m.efficacite, efficacite);
    QCOMPARE(m.moyennes[slot], moyenne);
    QCOMPARE(m.effectifs[slot], effectif);
    QCOMPARE(m.moyennes[15], 0);
    QCOMPARE(m.effectifs[15], 0);
}

// The weight of the running means: seven slots, summed without overflow.
void TestMagasin::nombreExercices()
{
    FicheEleve f;
    for (int k = 1; k <= 15; ++k)
        f.nb_faits[k] = static_cast<qint16>(k);
    QCOMPARE(magasin::nombreExercices(f), 1 + 3 + 8 + 9 + 10 + 13 + 14);
    f.nb_faits.fill(32767);
    QCOMPARE(magasin::nombreExercices(f), 7 * 32767);
}

QTEST_GUILESS_MAIN(TestMagasin)
#include "test_magasin.moc"
