// The teacher's settings files: the bytes the preferences write into
// passe.dat, and what each reader makes of good, damaged, missing and
// unopenable files in a real program folder.
#include "app/demarrage.h"
#include "app/etat.h"
#include "app/parametres.h"
#include "pupils/magasin.h"
#include "runtime/echec_fichier.h"
#include "tests/pupils/poste.h"
#include "tests/support/boites.h"
#include "tests/support/environnement.h"
#include "tests/support/kalmeno.h"
#include "utilities/fichier_consignes.h"
#include "utilities/fichier_intrus.h"
#include "utilities/fichier_mots_outils.h"
#include "utilities/fichier_qcm.h"
#include "utilities/fichier_series.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <optional>
#include <tuple>
#include <unistd.h>

#include <array>
#include <functional>

using tav::g;

namespace {

// How a settings file is present in the program folder before a read.
enum class Forme { Fichier, Absent, Dossier };

void poser(const tavtest::Environnement& env, const QString& nom, Forme forme, const QByteArray& octets)
{
    if (forme == Forme::Fichier)
        env.ecrire(nom, octets);
    else if (forme == Forme::Dossier)
        QVERIFY(QDir().mkpath(env.programme() + nom));
}

// What a reader must leave on disk: the file untouched, emptied, created
// empty, not created, or the unopenable folder still in place.
enum class Reste { Intact, Vide, Aucun, Dossier };

void verifierReste(const tavtest::Environnement& env, const QString& nom, Reste reste,
                   const QByteArray& avant)
{
    const QFileInfo fi(env.programme() + nom);
    switch (reste) {
    case Reste::Intact:
        QVERIFY(fi.isFile());
        QCOMPARE(env.lire(nom), avant);
        break;
    case Reste::Vide:
        QVERIFY2(fi.isFile(), qPrintable(nom + QStringLiteral(" should exist")));
        QCOMPARE(fi.size(), qint64(0));
        break;
    case Reste::Aucun:
        QVERIFY2(!fi.exists(), qPrintable(nom + QStringLiteral(" should not have been created")));
        break;
    case Reste::Dossier:
        QVERIFY(fi.isDir());
        break;
    }
}

// One 100-byte record slot: a 4-byte tagged value, the rest unused.
QByteArray enregistrement(quint16 type, qint16 valeur)
{
    QByteArray r(100, '\0');
    r[0] = char(type & 0xff);
    r[1] = char(type >> 8);
    r[2] = char(quint16(valeur) & 0xff);
    r[3] = char(quint16(valeur) >> 8);
    return r;
}

// The option variables passe.dat drives, in record order.
struct Options {
    int code_eleve_exige, texte_protege, modification_permise, correction_erreurs,
        erreurs_anagrammes, type_erreurs, option_duel, mode_duel, liste_intrus;
};

// Every variable at a value no record can give, so "left as it was" shows.
constexpr Options AVANT{7, 7, 7, 7, 7, 7, 7, 7, 7};

void poserOptions(const Options& o)
{
    g.code_eleve_exige = o.code_eleve_exige;
    g.texte_protege = o.texte_protege;
    g.modification_permise = o.modification_permise;
    g.correction_erreurs = o.correction_erreurs;
    g.erreurs_anagrammes = o.erreurs_anagrammes;
    g.type_erreurs = o.type_erreurs;
    g.option_duel = o.option_duel;
    g.mode_duel = o.mode_duel;
    g.liste_intrus = o.liste_intrus;
}

QString decrire(const Options& o)
{
    return QStringLiteral("code %1 protected %2 editable %3 corrections %4 anagrams %5 "
                          "error-type %6 duel %7 duel-mode %8 odd-list %9")
        .arg(o.code_eleve_exige).arg(o.texte_protege).arg(o.modification_permise)
        .arg(o.correction_erreurs).arg(o.erreurs_anagrammes).arg(o.type_erreurs)
        .arg(o.option_duel).arg(o.mode_duel).arg(o.liste_intrus);
}

QString actuelles()
{
    return decrire({g.code_eleve_exige, g.texte_protege, g.modification_permise, g.correction_erreurs,
                    g.erreurs_anagrammes, g.type_erreurs, g.option_duel, g.mode_duel, g.liste_intrus});
}

QByteArray base64(int taille, char octet) { return QByteArray(taille, octet).toBase64(); }

QString dossierEcran(const tavtest::Environnement& env, const QString& code)
{
    return env.donnees() + QStringLiteral("/cadet-ormond/Tavoro 32 ") + code + QLatin1Char('/');
}

// A file's bytes; a null array when it cannot be read.
QByteArray lireFichier(const QString& chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every file under a folder, relative to it.
QStringList fichiersSous(const QString& dossier)
{
    QStringList r;
    QDirIterator it(dossier, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        r << QDir(dossier).relativeFilePath(it.next());
    return r;
}

} // namespace

Q_DECLARE_METATYPE(Forme)
Q_DECLARE_METATYPE(Reste)
Q_DECLARE_METATYPE(Options)

using Lecteur = std::function<QString()>;
Q_DECLARE_METATYPE(Lecteur)
using Ecrivain = std::function<bool(QString*)>;
Q_DECLARE_METATYPE(Ecrivain)
// A writer given the path of its file, as its caller passes it.
using EcrivainVers = std::function<bool(const QString& chemin, QString* raison)>;
Q_DECLARE_METATYPE(EcrivainVers)
// What stands in a settings file's place before it is written, besides a
// tavtest::Piege: the file itself, nothing, or a link to a file elsewhere
// of mode 0600 (not the mode a new file gets).
constexpr int kFichier = -1;
constexpr int kAucun = -2;
constexpr int kLienMode0600 = -3;

// What comes upon the hidden copies a replacement left behind: the next
// write of the same file, or a start of either program.
enum class Balayage { Ecriture, DemarrageTavoro, DemarrageKalmeno };
Q_DECLARE_METATYPE(Balayage)

class TestParametres : public QObject {
    Q_OBJECT

private slots:
    void octetsPasseDat();
    void passeDat_data();
    void passeDat();
    void unNombre_data();
    void unNombre();
    void defautDat_data();
    void defautDat();
    void ecrireDefautDat_data();
    void ecrireDefautDat();
    void pwDat_data();
    void pwDat();
    void autresCapitales_data();
    void autresCapitales();
    void dossierLangue_data();
    void dossierLangue();
    void lireScreenDat_data();
    void lireScreenDat();
    void ecrireScreenDat_data();
    void ecrireScreenDat();
    void ecrivains_data();
    void ecrivains();
    void lectureSeule_data();
    void lectureSeule();
    void temporairesAbandonnes_data();
    void temporairesAbandonnes();
};

// The preferences dialog writes this and the start-up reads it: both ends
// must agree on every byte, including the sign of a value.
void TestParametres::octetsPasseDat()
{
    const std::array<qint16, 7> valeurs{1, -2, 0x1234, 0, 32767, -32768, 4};
    const QByteArray b = tav::octets_passe_dat(valeurs);
    QCOMPARE(b.size(), 604);
    QByteArray attendu;
    for (qint16 v : valeurs)
        attendu += enregistrement(2, v);
    attendu.truncate(604);
    QCOMPARE(b.toHex(' '), attendu.toHex(' '));
}

void TestParametres::passeDat_data()
{
    QTest::addColumn<Forme>("forme");
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<Options>("attendu");
    QTest::addColumn<Reste>("reste");

    const auto dat = [](std::array<qint16, 7> v) { return tav::octets_passe_dat(v); };
    const Options zero{0, 0, -1, 0, 1, 1, 0, 7, 1}; // every record read as 0

    QTest::newRow("all ones") << Forme::Fichier << dat({1, 1, 1, 1, 1, 1, 1})
                              << Options{1, 1, 0, 1, 0, 0, 1, 1, 1} << Reste::Intact;
    QTest::newRow("all zeros") << Forme::Fichier << dat({0, 0, 0, 0, 0, 0, 0}) << zero << Reste::Intact;
    QTest::newRow("empty file") << Forme::Fichier << QByteArray() << zero << Reste::Intact;
    QTest::newRow("missing file") << Forme::Absent << QByteArray() << zero << Reste::Vide;
    // Unopenable: the defaults, never the values held before the read.
    QTest::newRow("unopenable") << Forme::Dossier << QByteArray() << zero << Reste::Dossier;

    QTest::newRow("values other than 0 and 1")
        << Forme::Fichier << dat({2, 2, 2, 2, 2, 2, 3}) << Options{7, 7, -1, 7, 7, 0, 7, 7, 3}
        << Reste::Intact;
    QTest::newRow("negative values")
        << Forme::Fichier << dat({-1, -1, -1, -1, -1, -1, -1}) << Options{7, 7, -1, 7, 7, 0, 7, 7, 1}
        << Reste::Intact;
    QTest::newRow("external list C")
        << Forme::Fichier << dat({0, 0, 0, 1, 0, 0, 4}) << Options{0, 0, -1, 0, 0, 0, 0, 7, 4}
        << Reste::Intact;
    QTest::newRow("list 5 is internal")
        << Forme::Fichier << dat({0, 0, 0, 0, 0, 0, 5}) << zero << Reste::Intact;
    QTest::newRow("list 9 is internal")
        << Forme::Fichier << dat({0, 0, 0, 0, 0, 0, 9}) << zero << Reste::Intact;

    // Records past the end of the file read as 0.
    QTest::newRow("ends after record 4")
        << Forme::Fichier << dat({1, 1, 1, 1, 1, 1, 3}).left(400)
        << Options{1, 1, 0, 1, 0, 0, 0, 7, 1} << Reste::Intact;
    QTest::newRow("record 7 cut inside its value")
        << Forme::Fichier << dat({0, 0, 0, 0, 0, 0, 3}).left(602) << zero << Reste::Intact;
    QTest::newRow("full last record")
        << Forme::Fichier << dat({0, 0, 0, 0, 0, 0, 3}) + QByteArray(96, '\0')
        << Options{0, 0, -1, 0, 1, 1, 0, 7, 3} << Reste::Intact;

    // The 96 bytes after each value carry nothing, whatever they hold.
    QByteArray bruit = dat({1, 0, 1, 0, 1, 0, 2}) + QByteArray(96, '\0');
    for (int n = 0; n < 7; ++n)
        bruit.replace(n * 100 + 4, 96, QByteArray(96, char(0xff)));
    QTest::newRow("unused bytes filled") << Forme::Fichier << bruit << Options{1, 0, -1, 1, 1, 1, 1, 1, 2}
                                         << Reste::Intact;

    // A never-written record (type 0) is empty whatever its value bytes.
    QByteArray jamaisEcrit = dat({1, 1, 1, 1, 1, 1, 2});
    jamaisEcrit[100] = 0; // record 2 untagged, its value bytes still say 1
    QTest::newRow("untagged record") << Forme::Fichier << jamaisEcrit
                                     << Options{1, 0, -1, 1, 0, 0, 1, 1, 2} << Reste::Intact;

    // An unknown type ends the reading: what was set stays, the rest keeps
    // its earlier value.
    QByteArray abime = dat({1, 1, 0, 0, 1, 0, 2});
    abime[200] = 3;
    QTest::newRow("unknown type at record 3")
        << Forme::Fichier << abime << Options{1, 1, 0, 7, 7, 0, 7, 7, 7} << Reste::Intact;
    QByteArray abime1 = dat({1, 1, 1, 1, 1, 1, 2});
    abime1[1] = 1; // type 0x0102
    QTest::newRow("unknown type at record 1")
        << Forme::Fichier << abime1 << Options{7, 7, 7, 7, 7, 0, 7, 7, 7} << Reste::Intact;
    QByteArray abime7 = dat({1, 0, 1, 0, 0, 0, 3});
    abime7[600] = char(0xff);
    QTest::newRow("unknown type at record 7")
        << Forme::Fichier << abime7 << Options{1, 0, -1, 1, 1, 1, 0, 7, 7} << Reste::Intact;
}

void TestParametres::passeDat()
{
    QFETCH(Forme, forme);
    QFETCH(QByteArray, octets);
    QFETCH(Options, attendu);
    QFETCH(Reste, reste);

    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    poser(env, QStringLiteral("passe.dat"), forme, octets);
    poserOptions(AVANT);

    tav::lire_passe_dat();

    QCOMPARE(actuelles(), decrire(attendu));
    verifierReste(env, QStringLiteral("passe.dat"), reste, octets);
}

void TestParametres::unNombre_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<Forme>("forme");
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<int>("attendu");
    QTest::addColumn<Reste>("reste");

    for (const char* nom : {"consigne.dat", "traduc.dat"}) {
        const auto cas = [nom](const char* titre, Forme forme, const QByteArray& octets, int attendu,
                               Reste reste) {
            QTest::addRow("%s: %s", nom, titre)
                << QString::fromLatin1(nom) << forme << octets << attendu << reste;
        };
        cas("as written", Forme::Fichier, " 1 \r\n", 1, Reste::Intact);
        cas("zero", Forme::Fichier, " 0 \r\n", 0, Reste::Intact);
        cas("after a blank line", Forme::Fichier, "\r\n  1\r\n", 1, Reste::Intact);
        cas("first of two items", Forme::Fichier, "1,0\r\n", 1, Reste::Intact);
        cas("not a number", Forme::Fichier, "abc", 0, Reste::Vide);
        cas("too big for an Integer", Forme::Fichier, "40000\r\n", 0, Reste::Vide);
        cas("empty", Forme::Fichier, "", 0, Reste::Vide);
        cas("missing", Forme::Absent, "", 0, Reste::Vide);
        cas("unopenable", Forme::Dossier, "", 0, Reste::Dossier);
    }
}

void TestParametres::unNombre()
{
    QFETCH(QString, nom);
    QFETCH(Forme, forme);
    QFETCH(QByteArray, octets);
    QFETCH(int, attendu);
    QFETCH(Reste, reste);

    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    poser(env, nom, forme, octets);
    g.affichage_consignes = 7;
    g.source_discrimination = 7;

    const bool consigne = nom == QLatin1String("consigne.dat");
    if (consigne)
        tav::lire_consigne_dat();
    else
        tav::lire_traduc_dat();

    // Each reader fills its own variable and no other.
    QCOMPARE(consigne ? g.affichage_consignes : g.source_discrimination, attendu);
    QCOMPARE(consigne ? g.source_discrimination : g.affichage_consignes, 7);
    verifierReste(env, nom, reste, octets);
}

void TestParametres::defautDat_data()
{
    QTest::addColumn<Forme>("forme");
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<QString>("attendu");
    QTest::addColumn<Reste>("reste");

    const QString inconnue = QStringLiteral("inconnue.tav");
    QTest::newRow("as written") << Forme::Fichier << QByteArray("inconnue.tav\r\n") << inconnue
                                << Reste::Intact;
    QTest::newRow("blanks around") << Forme::Fichier << QByteArray("  CM1 matin.tav  \r\n")
                                   << QStringLiteral("CM1 matin.tav") << Reste::Intact;
    QTest::newRow("comma ends the item") << Forme::Fichier << QByteArray("a,b.tav\r\n") << inconnue
                                         << Reste::Vide;
    QTest::newRow("quoted item keeps its comma") << Forme::Fichier << QByteArray("\"a,b.tav\"\r\n")
                                                 << QStringLiteral("a,b.tav") << Reste::Intact;
    QTest::newRow("Windows-1252") << Forme::Fichier << QByteArray("\xe9l\xe8ves.tav\r\n")
                                  << QStringLiteral("élèves.tav") << Reste::Intact;
    QTest::newRow("no line end") << Forme::Fichier << QByteArray("groupe.tav")
                                 << QStringLiteral("groupe.tav") << Reste::Intact;

    QTest::newRow("extension in capitals") << Forme::Fichier << QByteArray("CM1.TAV\r\n")
                                           << QStringLiteral("CM1.TAV") << Reste::Intact;

    // Only a group file name is taken; anything else (a name without its
    // ".tav", the part before a comma) is refused like a damaged file, with
    // no message: the default group is opened.
    QTest::newRow("no extension") << Forme::Fichier << QByteArray("cm1\r\n") << inconnue << Reste::Vide;
    QTest::newRow("extension only") << Forme::Fichier << QByteArray(".tav\r\n") << inconnue << Reste::Vide;
    QTest::newRow("another extension") << Forme::Fichier << QByteArray("cm1.txt\r\n") << inconnue << Reste::Vide;
    // A name that leaves the program folder is refused like a damaged file.
    QTest::newRow("slash") << Forme::Fichier << QByteArray("sous/groupe.tav\r\n") << inconnue << Reste::Vide;
    QTest::newRow("backslash") << Forme::Fichier << QByteArray("sous\\groupe.tav\r\n") << inconnue
                               << Reste::Vide;
    QTest::newRow("parent") << Forme::Fichier << QByteArray("..\r\n") << inconnue << Reste::Vide;
    QTest::newRow("absolute") << Forme::Fichier << QByteArray("/etc/passwd\r\n") << inconnue << Reste::Vide;
    QTest::newRow("empty line") << Forme::Fichier << QByteArray("\r\n") << inconnue << Reste::Vide;
    QTest::newRow("empty file") << Forme::Fichier << QByteArray() << inconnue << Reste::Vide;
    QTest::newRow("missing") << Forme::Absent << QByteArray() << inconnue << Reste::Vide;
    QTest::newRow("unopenable") << Forme::Dossier << QByteArray() << inconnue << Reste::Dossier;
}

void TestParametres::defautDat()
{
    QFETCH(Forme, forme);
    QFETCH(QByteArray, octets);
    QFETCH(QString, attendu);
    QFETCH(Reste, reste);

    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    poser(env, QStringLiteral("defaut.dat"), forme, octets);
    g.groupe_defaut = QStringLiteral("avant.tav");

    tav::lire_defaut_dat();

    QCOMPARE(g.groupe_defaut, attendu);
    verifierReste(env, QStringLiteral("defaut.dat"), reste, octets);
}

void TestParametres::ecrireDefautDat_data()
{
    QTest::addColumn<QString>("groupe");
    QTest::addColumn<QByteArray>("octets");

    QTest::newRow("plain") << QStringLiteral("cm1.tav") << QByteArray("cm1.tav\r\n");
    QTest::newRow("inner blank") << QStringLiteral("mon groupe.tav") << QByteArray("mon groupe.tav\r\n");
    QTest::newRow("comma") << QStringLiteral("a,b.tav") << QByteArray("\"a,b.tav\"\r\n");
    QTest::newRow("leading blank") << QStringLiteral(" cm1.tav") << QByteArray("\" cm1.tav\"\r\n");
    QTest::newRow("CR inside") << QStringLiteral("a\rb.tav") << QByteArray("\"a\rb.tav\"\r\n");
    QTest::newRow("LF inside") << QStringLiteral("a\nb.tav") << QByteArray("\"a\nb.tav\"\r\n");
    QTest::newRow("inner quote") << QStringLiteral("a\"b.tav") << QByteArray("a\"b.tav\r\n");
}

// Whatever name the reader took, written back it reads the same.
void TestParametres::ecrireDefautDat()
{
    QFETCH(QString, groupe);
    QFETCH(QByteArray, octets);

    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    QVERIFY(tav::ecrire_defaut_dat(groupe));
    QCOMPARE(env.lire(QStringLiteral("defaut.dat")), octets);
    g.groupe_defaut.clear();
    tav::lire_defaut_dat();
    QCOMPARE(g.groupe_defaut, groupe);
}

void TestParametres::pwDat_data()
{
    QTest::addColumn<Forme>("forme");
    QTest::addColumn<QByteArray>("octets");
    // Legacy digest expected, or 0 for the PBKDF2 record below.
    QTest::addColumn<qint32>("digest");
    QTest::addColumn<bool>("pbkdf2");
    QTest::addColumn<int>("tours"); // of the PBKDF2 record read

    const qint32 defaut = tav::digest_par_defaut();
    QTest::newRow("missing") << Forme::Absent << QByteArray() << defaut << false << 0;
    QTest::newRow("unopenable") << Forme::Dossier << QByteArray() << defaut << false << 0;
    QTest::newRow("empty") << Forme::Fichier << QByteArray() << defaut << false << 0;
    QTest::newRow("blank line") << Forme::Fichier << QByteArray("\r\n") << defaut << false << 0;
    QTest::newRow("not a number") << Forme::Fichier << QByteArray("abc\r\n") << defaut << false << 0;
    // 0 is the digest of the empty password: it must not open the
    // teacher's commands to anyone.
    QTest::newRow("zero") << Forme::Fichier << QByteArray(" 0 \r\n") << defaut << false << 0;
    QTest::newRow("as written") << Forme::Fichier << QByteArray(" 12345 \r\n") << 12345 << false << 0;
    QTest::newRow("negative") << Forme::Fichier << QByteArray("-12345 ") << -12345 << false << 0;
    QTest::newRow("half rounds to even (up)") << Forme::Fichier << QByteArray("1.5") << 2 << false << 0;
    QTest::newRow("half rounds to even (down)") << Forme::Fichier << QByteArray("2.5") << 2 << false << 0;
    QTest::newRow("largest Long") << Forme::Fichier << QByteArray("2147483647\r\n") << 2147483647 << false << 0;
    QTest::newRow("smallest Long") << Forme::Fichier << QByteArray("-2147483648\r\n")
                                   << qint32(-2147483647 - 1) << false << 0;
    QTest::newRow("one past the largest") << Forme::Fichier << QByteArray("2147483648\r\n") << defaut << false << 0;
    QTest::newRow("rounds past the largest") << Forme::Fichier << QByteArray("2147483647.5\r\n") << defaut
                                             << false << 0;
    QTest::newRow("one past the smallest") << Forme::Fichier << QByteArray("-2147483649\r\n") << defaut
                                           << false << 0;
    QTest::newRow("huge") << Forme::Fichier << QByteArray("99999999999999999999999\r\n") << defaut << false << 0;

    const QByteArray sel = base64(16, 's');
    const QByteArray cle = base64(32, 'k');
    const auto pb = [](const QByteArray& algo, const QByteArray& it, const QByteArray& s, const QByteArray& k) {
        return algo + '$' + it + '$' + s + '$' + k + "\r\n";
    };
    QTest::newRow("pbkdf2") << Forme::Fichier << pb("pbkdf2-sha256", "120000", sel, cle) << 0 << true << 120000;
    // A stray character is refused, not skipped over.
    QTest::newRow("pbkdf2 bad salt base64")
        << Forme::Fichier << pb("pbkdf2-sha256", "120000", sel.left(8) + "!" + sel.mid(8), cle) << defaut << false << 0;
    QTest::newRow("pbkdf2 bad key base64")
        << Forme::Fichier << pb("pbkdf2-sha256", "120000", sel, cle.left(20) + "*" + cle.mid(20)) << defaut
        << false << 0;
    QTest::newRow("pbkdf2 short salt") << Forme::Fichier << pb("pbkdf2-sha256", "120000", base64(15, 's'), cle)
                                       << defaut << false << 0;
    QTest::newRow("pbkdf2 long key") << Forme::Fichier << pb("pbkdf2-sha256", "120000", sel, base64(33, 'k'))
                                     << defaut << false << 0;
    QTest::newRow("pbkdf2 no iterations") << Forme::Fichier << pb("pbkdf2-sha256", "0", sel, cle) << defaut
                                          << false << 0;
    QTest::newRow("pbkdf2 negative iterations") << Forme::Fichier << pb("pbkdf2-sha256", "-5", sel, cle)
                                                << defaut << false << 0;
    QTest::newRow("pbkdf2 iterations not a number") << Forme::Fichier << pb("pbkdf2-sha256", "many", sel, cle)
                                                    << defaut << false << 0;
    // The rounds must lie in 1,000 .. 1,000,000: a count far above them
    // would make every password entry hang.
    QTest::newRow("pbkdf2 fewest rounds") << Forme::Fichier << pb("pbkdf2-sha256", "1000", sel, cle) << 0 << true
                                          << 1000;
    QTest::newRow("pbkdf2 most rounds") << Forme::Fichier << pb("pbkdf2-sha256", "1000000", sel, cle) << 0 << true
                                        << 1000000;
    QTest::newRow("pbkdf2 too few rounds") << Forme::Fichier << pb("pbkdf2-sha256", "999", sel, cle) << defaut
                                           << false << 0;
    QTest::newRow("pbkdf2 too many rounds") << Forme::Fichier << pb("pbkdf2-sha256", "1000001", sel, cle)
                                            << defaut << false << 0;
    QTest::newRow("pbkdf2 ten million rounds") << Forme::Fichier << pb("pbkdf2-sha256", "10000000", sel, cle)
                                               << defaut << false << 0;
    QTest::newRow("pbkdf2 two billion rounds") << Forme::Fichier << pb("pbkdf2-sha256", "2000000000", sel, cle)
                                               << defaut << false << 0;
    QTest::newRow("pbkdf2 rounds past 32 bits") << Forme::Fichier << pb("pbkdf2-sha256", "99999999999", sel, cle)
                                                << defaut << false << 0;
    QTest::newRow("pbkdf2 other hash") << Forme::Fichier << pb("pbkdf2-sha1", "120000", sel, cle) << defaut
                                       << false << 0;
    QTest::newRow("pbkdf2 extra field") << Forme::Fichier << pb("pbkdf2-sha256", "120000", sel, cle + "$x")
                                        << defaut << false << 0;
}

void TestParametres::pwDat()
{
    QFETCH(Forme, forme);
    QFETCH(QByteArray, octets);
    QFETCH(qint32, digest);
    QFETCH(bool, pbkdf2);
    QFETCH(int, tours);

    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    poser(env, QStringLiteral("pw.dat"), forme, octets);
    // A secret left from an earlier read must not survive a failed one.
    g.code_maitre = 4242;
    g.secret_maitre.pbkdf2 = true;
    g.secret_maitre.digest = 4242;
    g.secret_maitre.iterations = 99;
    g.secret_maitre.sel = QByteArray(16, 'x');
    g.secret_maitre.cle = QByteArray(32, 'x');

    tav::lire_pw_dat();

    QCOMPARE(g.secret_maitre.pbkdf2, pbkdf2);
    if (pbkdf2) {
        QCOMPARE(g.secret_maitre.iterations, tours);
        QCOMPARE(g.secret_maitre.sel, QByteArray(16, 's'));
        QCOMPARE(g.secret_maitre.cle, QByteArray(32, 'k'));
    } else {
        QCOMPARE(g.code_maitre, digest);
        QCOMPARE(g.secret_maitre.digest, digest);
        QVERIFY(g.secret_maitre.sel.isEmpty());
        QVERIFY(g.secret_maitre.cle.isEmpty());
    }
    // The reader never creates or repairs pw.dat.
    verifierReste(env, QStringLiteral("pw.dat"),
                  forme == Forme::Absent ? Reste::Aucun
                                         : forme == Forme::Dossier ? Reste::Dossier : Reste::Intact,
                  octets);
}

void TestParametres::autresCapitales_data()
{
    QTest::addColumn<QString>("nom");   // the name on disk
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<Lecteur>("lire");  // runs the reader, gives what it read
    QTest::addColumn<QString>("attendu");
    QTest::addColumn<qint64>("taille"); // of the file afterwards

    const Lecteur passe = [] { tav::lire_passe_dat(); return QString::number(g.liste_intrus); };
    const Lecteur consigne = [] { tav::lire_consigne_dat(); return QString::number(g.affichage_consignes); };
    const Lecteur traduc = [] { tav::lire_traduc_dat(); return QString::number(g.source_discrimination); };
    const Lecteur defaut = [] { tav::lire_defaut_dat(); return g.groupe_defaut; };
    const Lecteur pw = [] { tav::lire_pw_dat(); return QString::number(g.code_maitre); };

    const QByteArray dat = tav::octets_passe_dat({0, 0, 0, 0, 0, 0, 3});
    QTest::newRow("passe.dat") << "PASSE.DAT" << dat << passe << "3" << qint64(dat.size());
    QTest::newRow("consigne.dat") << "Consigne.DAT" << QByteArray(" 1 \r\n") << consigne << "1" << qint64(5);
    QTest::newRow("traduc.dat") << "TRADUC.dat" << QByteArray(" 1 \r\n") << traduc << "1" << qint64(5);
    QTest::newRow("defaut.dat") << "DEFAUT.DAT" << QByteArray("cm1.tav\r\n") << defaut << "cm1.tav" << qint64(9);
    QTest::newRow("pw.dat") << "PW.DAT" << QByteArray(" 777 \r\n") << pw << "777" << qint64(7);
    // A damaged file is emptied where it is, not doubled by a second one.
    QTest::newRow("consigne.dat emptied") << "Consigne.DAT" << QByteArray("abc") << consigne << "0" << qint64(0);
    QTest::newRow("defaut.dat emptied") << "DEFAUT.DAT" << QByteArray("../x.tav") << defaut << "inconnue.tav"
                                        << qint64(0);
}

// Files copied from another system may carry other capitals: each reader
// uses the file that is there and never creates a second spelling.
void TestParametres::autresCapitales()
{
    QFETCH(QString, nom);
    QFETCH(QByteArray, octets);
    QFETCH(Lecteur, lire);
    QFETCH(QString, attendu);
    QFETCH(qint64, taille);

    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    env.ecrire(nom, octets);

    QCOMPARE(lire(), attendu);
    QCOMPARE(QDir(env.programme()).entryList(QDir::Files | QDir::Hidden), QStringList{nom});
    QCOMPARE(QFileInfo(env.programme() + nom).size(), taille);
}

void TestParametres::dossierLangue_data()
{
    QTest::addColumn<QString>("langue");
    QTest::addColumn<QString>("code"); // "" when the language has no folder

    QTest::newRow("French") << QStringLiteral("Français") << QStringLiteral("fr");
    QTest::newRow("German") << QStringLiteral("Deutsch") << QStringLiteral("ger");
    QTest::newRow("English") << QStringLiteral("English") << QStringLiteral("us");
    QTest::newRow("Italian") << QStringLiteral("Italiano") << QStringLiteral("it");
    QTest::newRow("Spanish") << QStringLiteral("Española") << QStringLiteral("es");
    QTest::newRow("other") << QStringLiteral("Occitan") << QString();
    QTest::newRow("other capitals") << QStringLiteral("english") << QString();
    QTest::newRow("none") << QString() << QString();
}

void TestParametres::dossierLangue()
{
    QFETCH(QString, langue);
    QFETCH(QString, code);

    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    g.langue = langue;
    QCOMPARE(tav::dossier_langue(), code.isEmpty() ? QString() : dossierEcran(env, code));
    // A data folder given with its final slash gives the same folder.
    g.dossier_commun = env.donnees() + QLatin1Char('/');
    QCOMPARE(tav::dossier_langue(), code.isEmpty() ? QString() : dossierEcran(env, code));
    // Without a data folder there is no folder at all, never one at the root.
    g.dossier_commun.clear();
    QCOMPARE(tav::dossier_langue(), QString());
}

void TestParametres::lireScreenDat_data()
{
    QTest::addColumn<QString>("langue");
    QTest::addColumn<bool>("commun");      // a common data folder is known
    QTest::addColumn<QString>("code");     // the language folder holding the file
    QTest::addColumn<Forme>("forme");
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<QString>("police");
    QTest::addColumn<int>("taille");

    const auto cas = [](const char* titre, const char* langue, bool commun, const char* code, Forme forme,
                        const QByteArray& octets, const char* police, int taille) {
        QTest::newRow(titre) << QString::fromUtf8(langue) << commun << QString::fromLatin1(code) << forme
                             << octets << QString::fromUtf8(police) << taille;
    };
    const char* tnr = "Times New Roman";
    cas("stored font", "English", true, "us", Forme::Fichier, "Verdana\r\n", "Verdana", 0);
    cas("no line end", "English", true, "us", Forme::Fichier, "Comic Sans MS", "Comic Sans MS", 0);
    cas("Windows-1252", "English", true, "us", Forme::Fichier, "Fonte \xe9l\xe9gante\r\n", "Fonte élégante", 0);
    cas("French folder", "Français", true, "fr", Forme::Fichier, "Verdana\r\n", "Verdana", 0);
    cas("missing", "English", true, "us", Forme::Absent, "", tnr, 2);
    cas("empty", "English", true, "us", Forme::Fichier, "", tnr, 2);
    // An empty name would leave every window without a font.
    cas("blank line", "English", true, "us", Forme::Fichier, "\r\n", tnr, 2);
    cas("unopenable", "English", true, "us", Forme::Dossier, "", tnr, 2);
    cas("another language's file", "English", true, "fr", Forme::Fichier, "Verdana\r\n", tnr, 2);
    // Another language reads nothing and changes nothing.
    cas("other language", "Occitan", true, "us", Forme::Fichier, "Verdana\r\n", "Avant", 0);
    cas("no data folder", "English", false, "us", Forme::Fichier, "Verdana\r\n", tnr, -1);
}

void TestParametres::lireScreenDat()
{
    QFETCH(QString, langue);
    QFETCH(bool, commun);
    QFETCH(QString, code);
    QFETCH(Forme, forme);
    QFETCH(QByteArray, octets);
    QFETCH(QString, police);
    QFETCH(int, taille);

    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    const QString dossier = dossierEcran(env, code);
    QVERIFY(QDir().mkpath(dossier));
    if (forme == Forme::Fichier) {
        QFile f(dossier + QStringLiteral("screen.dat"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(octets);
    } else if (forme == Forme::Dossier) {
        QVERIFY(QDir().mkpath(dossier + QStringLiteral("screen.dat")));
    }
    g.langue = langue;
    if (!commun)
        g.dossier_commun.clear();
    g.police_ecran = QStringLiteral("Avant");
    g.taille_affichage = 0;

    tav::lire_screen_dat();

    QCOMPARE(g.police_ecran, police);
    if (taille >= 0)
        QCOMPARE(g.taille_affichage, taille);
    // Reading never writes.
    if (forme == Forme::Fichier)
        QCOMPARE(QFileInfo(dossier + QStringLiteral("screen.dat")).size(), qint64(octets.size()));
    else if (forme == Forme::Absent)
        QVERIFY(!QFileInfo::exists(dossier + QStringLiteral("screen.dat")));
}

void TestParametres::ecrireScreenDat_data()
{
    QTest::addColumn<QString>("langue");
    QTest::addColumn<bool>("commun");
    QTest::addColumn<QByteArray>("existant"); // earlier content of the us file, if any
    QTest::addColumn<QString>("police");
    QTest::addColumn<QString>("code");        // folder written, "" for none
    QTest::addColumn<QByteArray>("octets");

    const auto cas = [](const char* titre, const char* langue, bool commun, const QByteArray& existant,
                        const char* police, const char* code, const QByteArray& octets) {
        QTest::newRow(titre) << QString::fromUtf8(langue) << commun << existant << QString::fromUtf8(police)
                             << QString::fromLatin1(code) << octets;
    };
    cas("first write", "English", true, "", "Times New Roman", "us", "Times New Roman\r\n");
    cas("replaces a longer name", "English", true, "A very long font family name\r\n", "Arial", "us", "Arial\r\n");
    cas("Windows-1252", "English", true, "", "Fonte élégante", "us", "Fonte \xe9l\xe9gante\r\n");
    cas("German folder", "Deutsch", true, "", "Verdana", "ger", "Verdana\r\n");
    // A name the reader would cut or trim goes between quotes.
    cas("a comma", "English", true, "", "Font, Bold", "us", "\"Font, Bold\"\r\n");
    cas("outer blanks", "English", true, "", "\t Arial ", "us", "\"\t Arial \"\r\n");
    cas("other language", "Occitan", true, "", "Verdana", "", "");
    cas("no data folder", "English", false, "", "Verdana", "", "");
}

void TestParametres::ecrireScreenDat()
{
    QFETCH(QString, langue);
    QFETCH(bool, commun);
    QFETCH(QByteArray, existant);
    QFETCH(QString, police);
    QFETCH(QString, code);
    QFETCH(QByteArray, octets);

    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    if (!existant.isEmpty()) {
        QVERIFY(QDir().mkpath(dossierEcran(env, QStringLiteral("us"))));
        QFile f(dossierEcran(env, QStringLiteral("us")) + QStringLiteral("screen.dat"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(existant);
    }
    g.langue = langue;
    if (!commun)
        g.dossier_commun.clear();
    g.police_ecran = police;
    // Where a path built on an empty data folder would land.
    const QString racine = QStringLiteral("/cadet-ormond/Tavoro 32 us/screen.dat");
    const QByteArray racineAvant = lireFichier(racine);
    const QStringList courantAvant = QDir::current().entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    QVERIFY(tav::ecrire_screen_dat());

    if (code.isEmpty()) {
        QCOMPARE(fichiersSous(env.donnees()), QStringList());
        // Never a file at the filesystem root or beside the process.
        QCOMPARE(lireFichier(racine), racineAvant);
        QCOMPARE(QDir::current().entryList(QDir::AllEntries | QDir::NoDotAndDotDot), courantAvant);
        return;
    }
    QFile f(dossierEcran(env, code) + QStringLiteral("screen.dat"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), octets);

    // What is written reads back as the same name.
    g.police_ecran = QStringLiteral("autre");
    tav::lire_screen_dat();
    QCOMPARE(g.police_ecran, police);
}

// The writers of the settings files replace a file in one step: a reader
// of the old file meanwhile reads it whole, and a write the disk stops
// part-way (a file size limit here) fails with its reason and leaves the
// old file whole, with no temporary behind. Nothing is ever written through
// a link someone put in the shared folder: a link to a file elsewhere (the
// teacher's own) is replaced by the settings file, what it led to left as
// it was; a FIFO, or a link to one, is refused and left in place, and so
// is a folder, the reason naming a folder. A file keeps its permissions; a
// new one gets those of any file a program makes, 0666 less the umask, so
// that the users of the other stations can read it (and write it, under
// the umask 002 a shared folder is set up with), also the one put in the
// place of a link, whatever the mode of the file the link led to.
void TestParametres::ecrivains_data()
{
    using tavtest::Piege;
    QTest::addColumn<QString>("nom");
    QTest::addColumn<Ecrivain>("ecrire");
    QTest::addColumn<QByteArray>("octets"); // what a whole write leaves
    QTest::addColumn<bool>("disquePlein");
    QTest::addColumn<int>("piege");         // a tavtest::Piege in the file's place, or kFichier, kAucun
    QTest::addColumn<int>("masque");        // the umask
    QTest::addColumn<int>("mode");          // the permissions afterwards, -1 when nothing is written
    const std::array<qint16, 7> options{1, 0, 1, 0, 1, 0, 3};
    tav::SecretMaitre secret;
    secret.pbkdf2 = true;
    secret.iterations = 1000;
    secret.sel = QByteArray(16, 's');
    secret.cle = QByteArray(32, 'k');
    const QList<std::tuple<const char*, Ecrivain, QByteArray>> ecrivains{
        {"passe.dat", [options](QString* r) { return tav::ecrire_passe_dat(options, r); },
         tav::octets_passe_dat(options)},
        {"consigne.dat", [](QString* r) { return tav::ecrire_consigne_dat(1, r); }, " 1 \r\n"},
        {"traduc.dat", [](QString* r) { return tav::ecrire_traduc_dat(0, r); }, " 0 \r\n"},
        {"defaut.dat", [](QString* r) { return tav::ecrire_defaut_dat(QStringLiteral("cm2.tav"), r); }, "cm2.tav\r\n"},
        {"pw.dat", [secret](QString* r) { return tav::ecrire_pw_dat(secret, r); }, tav::octets_pw_dat(secret)},
    };
    for (const auto& [nom, ecrire, octets] : ecrivains) {
        const QString n = QString::fromLatin1(nom);
        QTest::addRow("%s written", nom) << n << ecrire << octets << false << kFichier << 022 << 0660;
        QTest::addRow("%s made new", nom) << n << ecrire << octets << false << kAucun << 022 << 0644;
        QTest::addRow("%s on a full disk", nom) << n << ecrire << octets << true << kFichier << 022 << -1;
        QTest::addRow("%s over a link to a file elsewhere", nom) << n << ecrire << octets << false
                                                                 << int(Piege::LienFichier) << 022 << 0644;
        QTest::addRow("%s over a link to a file of mode 0600", nom) << n << ecrire << octets << false
                                                                     << kLienMode0600 << 022 << 0644;
        QTest::addRow("%s over a link to a FIFO", nom) << n << ecrire << octets << false << int(Piege::LienFifo)
                                                       << 022 << -1;
        QTest::addRow("%s over a FIFO", nom) << n << ecrire << octets << false << int(Piege::Fifo) << 022 << -1;
        QTest::addRow("%s over a folder", nom) << n << ecrire << octets << false << int(Piege::Dossier) << 022 << -1;
    }
    const auto& [nom, ecrire, octets] = ecrivains.at(3);
    QTest::addRow("%s made new under umask 002", nom) << QString::fromLatin1(nom) << ecrire << octets << false
                                                      << kAucun << 002 << 0664;
}

void TestParametres::ecrivains()
{
    QFETCH(QString, nom);
    QFETCH(Ecrivain, ecrire);
    QFETCH(QByteArray, octets);
    QFETCH(bool, disquePlein);
    QFETCH(int, piege);
    QFETCH(int, masque);
    QFETCH(int, mode);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    const QString chemin = env.programme() + nom;
    const QByteArray ancien(1000, 'o');
    QTemporaryDir ailleurs;
    const QString cible = QDir(ailleurs.path()).filePath(QStringLiteral("notes.txt"));
    if (piege >= 0) {
        QVERIFY(tavtest::poserPiege(chemin, tavtest::Piege(piege), ailleurs.path(), ancien));
    } else if (piege == kLienMode0600) {
        QVERIFY(tavtest::poserPiege(chemin, tavtest::Piege::LienFichier, ailleurs.path(), ancien));
        QVERIFY(QFile::setPermissions(cible, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    } else if (piege == kFichier) {
        env.ecrire(nom, ancien);
        QVERIFY(QFile::setPermissions(chemin, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                  | QFileDevice::ReadGroup | QFileDevice::WriteGroup));
    }
    const auto avant = tavtest::identite(chemin);
    QFile lecteur(chemin);
    if (piege == kFichier)
        QVERIFY(lecteur.open(QIODevice::ReadOnly));

    QString raison;
    bool ok = false;
    {
        const tavtest::MasqueCreation umask(masque);
        std::optional<tavtest::LimiteTailleFichiers> limite;
        if (disquePlein)
            limite.emplace(4);
        ok = ecrire(&raison);
    }
    // A link to a file is replaced by the settings file; a FIFO, or a link
    // to one, is no file to replace, nor is a folder, which is named so.
    const bool ecrit = !disquePlein && (piege < 0 || piege == int(tavtest::Piege::LienFichier));
    QCOMPARE(ok, ecrit);
    QCOMPARE(raison.isEmpty(), ecrit);
    if (lecteur.isOpen())
        QCOMPARE(lecteur.readAll(), ancien);
    if (ecrit) {
        QVERIFY(QFileInfo(chemin).isFile() && !QFileInfo(chemin).isSymLink());
        QCOMPARE(env.lire(nom), octets);
        QCOMPARE(QString::number(tavtest::permissions(chemin), 8), QString::number(mode, 8));
    } else if (piege == kFichier) {
        QCOMPARE(env.lire(nom), ancien);
    } else if (piege == int(tavtest::Piege::Dossier)) {
        QCOMPARE(raison, QStringLiteral("a folder stands where the file should be (%1)")
                             .arg(QString::fromLocal8Bit(std::strerror(EISDIR))));
        QCOMPARE(tavtest::identite(chemin), avant);
    } else {
        QCOMPARE(raison, QStringLiteral("something that is not a file stands where the file should be"));
        QCOMPARE(tavtest::identite(chemin), avant);
    }
    tavtest::verifierAilleurs(ailleurs.path(), ancien);
    if (piege == kLienMode0600)
        QCOMPARE(tavtest::permissions(cible), 0600);
    QCOMPARE(QDir(env.programme()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System),
             QStringList{nom});
}

// A file that its permissions keep the user from writing (a teacher made
// it read-only, 0444, in a folder every user may write) is not replaced
// by any writer that renames a new file over its name, which the folder
// alone would allow: the save fails with the reason the system gives any
// write of it, the message says the file itself may not be changed, and
// nothing changes. Run as a user who is not root (root may write any
// file), in a child process; the same file left writable is replaced and
// keeps its mode.
void TestParametres::lectureSeule_data()
{
    QTest::addColumn<QString>("fichier"); // in the program folder, or in the user's data folder ("donnees:")
    QTest::addColumn<EcrivainVers>("ecrire");
    QTest::addColumn<QByteArray>("octets"); // what a save leaves
    QTest::addColumn<bool>("protege");

    const std::array<qint16, 7> options{1, 0, 1, 0, 1, 0, 3};
    tav::SecretMaitre secret;
    secret.pbkdf2 = true;
    secret.iterations = 1000;
    secret.sel = QByteArray(16, 's');
    secret.cle = QByteArray(32, 'k');
    const QStringList series{QStringLiteral("/cat/cap/can/car/cab/cot/")};
    const QStringList mots{QStringLiteral("cat"), QStringLiteral("dog")};
    const QList<kal::QuestionQcm> quiz{kal::QuestionQcm{"Q", "A", "B", "C", "A"}};
    using Vers = EcrivainVers;
    const QList<std::tuple<const char*, QString, Vers, QByteArray>> ecrivains{
        {"passe.dat", "passe.dat", [options](const QString&, QString* r) { return tav::ecrire_passe_dat(options, r); },
         tav::octets_passe_dat(options)},
        {"consigne.dat", "consigne.dat", [](const QString&, QString* r) { return tav::ecrire_consigne_dat(1, r); },
         " 1 \r\n"},
        {"traduc.dat", "traduc.dat", [](const QString&, QString* r) { return tav::ecrire_traduc_dat(1, r); },
         " 1 \r\n"},
        {"defaut.dat", "defaut.dat",
         [](const QString&, QString* r) { return tav::ecrire_defaut_dat(QStringLiteral("cm2.tav"), r); },
         "cm2.tav\r\n"},
        {"pw.dat", "pw.dat", [secret](const QString&, QString* r) { return tav::ecrire_pw_dat(secret, r); },
         tav::octets_pw_dat(secret)},
        {"screen.dat", "donnees:cadet-ormond/Tavoro 32 us/screen.dat",
         [](const QString&, QString* r) { return tav::ecrire_screen_dat(r); }, "Verdana\r\n"},
        {"group instructions (.cns)", "cm1.cns",
         [](const QString& c, QString* r) { return kal::ecrire_fichier_consignes(c, QStringLiteral("Read."), r); },
         kal::octets_consignes(QStringLiteral("Read."))},
        {"similar-words series", kal::kFichierSeries,
         [series](const QString& c, QString* r) { return kal::ecrire_fichier_series(c, series, r); },
         kal::octets_series(series)},
        {"bilingual series (.lim)", kal::kFichierSeriesBilingue,
         [series](const QString& c, QString* r) { return kal::ecrire_fichier_series(c, series, r); },
         kal::octets_series(series)},
        {"odd-one-out themes (.itr)", "listea.itr",
         [mots](const QString& c, QString* r) { return kal::ecrire_fichier_intrus(c, mots, r); },
         kal::octets_intrus(mots)},
        {"quiz (.qcm)", "chat.qcm", [quiz](const QString& c, QString* r) { return kal::ecrire_fichier_qcm(c, quiz, r); },
         kal::octets_qcm(quiz)},
        {"function words (.da1)", "chat.da1",
         [mots](const QString& c, QString* r) { return kal::ecrire_fichier_mots_outils(c, mots, r); },
         kal::octets_mots_outils(mots)},
    };
    for (const auto& [nom, fichier, vers, octets] : ecrivains)
        for (const bool protege : {true, false})
            QTest::addRow("%s, %s", nom, protege ? "read-only" : "writable") << fichier << vers << octets << protege;
}

void TestParametres::lectureSeule()
{
    QFETCH(QString, fichier);
    QFETCH(EcrivainVers, ecrire);
    QFETCH(QByteArray, octets);
    QFETCH(bool, protege);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    g.langue = QStringLiteral("English");
    g.police_ecran = QStringLiteral("Verdana");
    const QString prefixe = QStringLiteral("donnees:");
    const QString chemin = fichier.startsWith(prefixe) ? env.donnees() + QLatin1Char('/') + fichier.mid(prefixe.size())
                                                       : env.programme() + fichier;
    // A folder every user may write, up to the file; the file the user's
    // own.
    const QString racine = QDir::cleanPath(env.programme() + QStringLiteral(".."));
    QVERIFY(QDir().mkpath(QFileInfo(chemin).path()));
    for (QString d = QFileInfo(chemin).path(); d.startsWith(racine); d = QFileInfo(d).path())
        QVERIFY(QFile::setPermissions(d, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                             | QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                             | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther));
    const QByteArray ancien("the teacher's own content\r\n");
    {
        QFile f(chemin);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(ancien), ancien.size());
    }
    if (::geteuid() == 0)
        QCOMPARE(::chown(QFile::encodeName(chemin).constData(), tavtest::uidUtilisateur(), tavtest::gidUtilisateur()), 0);
    const QFileDevice::Permissions lecture = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    QVERIFY(QFile::setPermissions(chemin, protege ? lecture : lecture | QFileDevice::WriteOwner));
    const int mode = tavtest::permissions(chemin);
    const auto avant = tavtest::identite(chemin);

    QString pourquoi;
    const std::optional<QString> vu = tavtest::commeUtilisateur(
        [&] {
            QString raison;
            if (ecrire(chemin, &raison))
                return QStringLiteral("written");
            return QStringLiteral("refused: %1, cause %2").arg(raison).arg(int(rt::cause_echec(chemin)));
        },
        &pourquoi);
    if (!vu)
        QSKIP(qPrintable(pourquoi));

    if (protege) {
        QCOMPARE(*vu, QStringLiteral("refused: the file is read-only (%1), cause %2")
                          .arg(QString::fromLocal8Bit(std::strerror(EACCES)))
                          .arg(int(rt::CauseFichier::Protege)));
        QCOMPARE(lireFichier(chemin), ancien);
        QCOMPARE(tavtest::identite(chemin), avant);
    } else {
        QCOMPARE(*vu, QStringLiteral("written"));
        QCOMPARE(lireFichier(chemin), octets);
    }
    QCOMPARE(tavtest::permissions(chemin), mode);
    // No temporary left behind.
    QCOMPARE(QDir(QFileInfo(chemin).path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QFileInfo(chemin).fileName()});
}

// A station killed (SIGKILL, as a power cut would end it) between writing a
// replacement's temporary and renaming it leaves a hidden copy of the file
// (of every pupil's results, for a group file). The next write of that file
// removes it, and so does a start of either program in the folders it
// writes; what only looks like one (another length, a character mkostemp
// never puts, a name not hidden, another file's copy at that file's write),
// a link or a folder named like one, and the temporary of a station still
// writing are left alone, the last one then renamed by its station as
// ever.
void TestParametres::temporairesAbandonnes_data()
{
    QTest::addColumn<QString>("fichier"); // in the program folder, or in the user's data folder ("donnees:")
    QTest::addColumn<Ecrivain>("ecrire"); // its next write
    QTest::addColumn<Balayage>("balayage");

    const std::array<qint16, 7> options{1, 0, 1, 0, 1, 0, 3};
    const QList<std::tuple<const char*, QString, Ecrivain>> fichiers{
        {"settings file", QStringLiteral("passe.dat"),
         [options](QString* r) { return tav::ecrire_passe_dat(options, r); }},
        {"group file", QStringLiteral("cm1.tav"),
         [](QString* r) {
             // The teacher's delete of a pupil.
             int n = 0;
             const tav::magasin::Resultat res =
                 tav::magasin::FichierGroupe(g.dossier_appli, QStringLiteral("cm1.tav")).supprimer(QStringLiteral("Anna"), n);
             *r = res.raison;
             return res.ok() && n == 1;
         }},
        {"screen font", QStringLiteral("donnees:cadet-ormond/Tavoro 32 us/screen.dat"),
         [](QString* r) { return tav::ecrire_screen_dat(r); }},
    };
    for (const auto& [nom, fichier, ecrire] : fichiers) {
        QTest::addRow("%s, its next write", nom) << fichier << ecrire << Balayage::Ecriture;
        QTest::addRow("%s, Tavoro32 started", nom) << fichier << ecrire << Balayage::DemarrageTavoro;
        // Kalmeno writes nothing in the user's data folder.
        if (!fichier.startsWith(QStringLiteral("donnees:")))
            QTest::addRow("%s, Kalmeno started", nom) << fichier << ecrire << Balayage::DemarrageKalmeno;
    }
}

void TestParametres::temporairesAbandonnes()
{
    QFETCH(QString, fichier);
    QFETCH(Ecrivain, ecrire);
    QFETCH(Balayage, balayage);
    if (tavtest::cheminTravailleur().isEmpty())
        QSKIP("no second station (TAVORO_TRAVAILLEUR)");
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    g.langue = QStringLiteral("English");
    const QString prefixe = QStringLiteral("donnees:");
    const QString chemin = fichier.startsWith(prefixe) ? env.donnees() + QLatin1Char('/') + fichier.mid(prefixe.size())
                                                       : env.programme() + fichier;
    const QString dossier = QFileInfo(chemin).path() + QLatin1Char('/');
    const QString nom = QFileInfo(chemin).fileName();
    QVERIFY(QDir().mkpath(dossier));
    const QList<tav::FicheEleve> eleves{tav::FicheEleve{tav::magasin::nom20(QStringLiteral("Anna"))},
                                        tav::FicheEleve{tav::magasin::nom20(QStringLiteral("Bob"))}};
    QByteArray contenu;
    for (const tav::FicheEleve& f : eleves)
        contenu += tav::magasin::encoderFiche(f);
    {
        QFile f(chemin);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(contenu), contenu.size());
    }

    // Two stations replace the file; each stops once its temporary is
    // written. The first is killed there, once the second has made its
    // own (a write looks for what others left of the file first).
    const auto remplacer = [&](tavtest::Poste& poste, const QByteArray& texte) {
        const QString r = poste.commande(QStringLiteral("replace ") + QString::fromLatin1(nom.toUtf8().toPercentEncoding())
                                         + QLatin1Char(' ') + QString::fromLatin1(texte.toPercentEncoding()));
        return r.startsWith(QStringLiteral("temporary "))
                   ? QString::fromUtf8(QByteArray::fromPercentEncoding(r.mid(10).toLatin1()))
                   : QString();
    };
    tavtest::Poste tue(dossier);
    QVERIFY(tue.pret());
    const QString abandonne = remplacer(tue, "killed");
    QVERIFY(!abandonne.isEmpty());
    tavtest::Poste vivant(dossier);
    QVERIFY(vivant.pret());
    const QString enCours = remplacer(vivant, "still writing");
    QVERIFY(!enCours.isEmpty());
    tue.tuer();
    QVERIFY(QFileInfo(abandonne).isFile());

    // What only looks like a temporary of the file, or is none.
    const QString autre = QStringLiteral(".autre.dat.AbC123");
    QStringList semblables{QStringLiteral(".%1.AbC12").arg(nom), QStringLiteral(".%1.AbC1234").arg(nom),
                           QStringLiteral(".%1.AbC-12").arg(nom), QStringLiteral(".%1.AbC_12").arg(nom),
                           QStringLiteral("%1.AbC123").arg(nom), QStringLiteral("x.%1.AbC123").arg(nom)};
    for (const QString& s : semblables) {
        QFile f(dossier + s);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(contenu), contenu.size());
    }
    {
        QFile f(dossier + autre);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(contenu), contenu.size());
    }
    QTemporaryDir ailleurs;
    const QString cible = ailleurs.filePath(QStringLiteral("notes.txt"));
    {
        QFile f(cible);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(contenu), contenu.size());
    }
    const QString lien = QStringLiteral(".%1.L1nk00").arg(nom);
    QVERIFY(QFile::link(cible, dossier + lien));
    const QString repertoire = QStringLiteral(".%1.D1r000").arg(nom);
    QVERIFY(QDir().mkpath(dossier + repertoire));

    switch (balayage) {
    case Balayage::Ecriture: {
        QString raison;
        QVERIFY2(ecrire(&raison), qPrintable(raison));
        break;
    }
    case Balayage::DemarrageTavoro: {
        tavtest::Repondeur rep;
        rep.cliquer(QStringLiteral("aproposb"), QStringLiteral("Commande1"));
        QVERIFY(tav::demarrer());
        QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
        break;
    }
    case Balayage::DemarrageKalmeno:
        QVERIFY(tavtest::demarrerKalmeno());
        break;
    }

    QVERIFY2(!QFileInfo::exists(abandonne), qPrintable(abandonne));
    QVERIFY2(QFileInfo(enCours).isFile(), qPrintable(enCours));
    // Another file's copy goes at a start, not at this file's write.
    if (balayage == Balayage::Ecriture)
        semblables << autre;
    else
        QVERIFY(!QFileInfo::exists(dossier + autre));
    for (const QString& s : semblables)
        QCOMPARE(lireFichier(dossier + s), contenu);
    QVERIFY(QFileInfo(dossier + lien).isSymLink());
    QCOMPARE(lireFichier(cible), contenu);
    QVERIFY(QFileInfo(dossier + repertoire).isDir());

    // The station still writing renames its temporary as ever.
    QCOMPARE(vivant.commande(QStringLiteral("go")), QStringLiteral("replaced"));
    QCOMPARE(lireFichier(chemin), QByteArray("still writing"));
    QStringList caches;
    for (const QString& e : QDir(dossier).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System))
        if (e.startsWith(QLatin1Char('.')))
            caches << e;
    QStringList attendus = semblables.filter(QRegularExpression(QStringLiteral("^\\.")));
    attendus << lien << repertoire;
    caches.sort();
    attendus.sort();
    QCOMPARE(caches, attendus);
}

QTEST_MAIN(TestParametres)
#include "test_parametres.moc"
