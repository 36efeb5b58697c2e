// The password prompt and the teacher-password check, through the real
// prompt typed into with the keyboard.
#include "app/etat.h"
#include "app/parametres.h"
#include "pupils/motpasse.h"
#include "runtime/attente.h"
#include "runtime/formes.h"
#include "tests/pupils/crypto_en_panne.h"
#include "tests/support/boites.h"
#include "tests/support/environnement.h"
#include "tavoro_config.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <dlfcn.h>
#include <openssl/evp.h>

using tav::g;

namespace {

// Types the text into the prompt and validates it with Enter or "Ok".
void taper(tavtest::Repondeur& rep, const QString& texte, bool entree)
{
    rep.attendre("motpasse", [texte, entree](QWidget* w) {
        auto* champ = w->findChild<QLineEdit*>(QStringLiteral("saisie_mp"));
        QVERIFY(champ);
        QVERIFY(champ->text().isEmpty()); // every opening starts empty
        QCOMPARE(champ->echoMode(), QLineEdit::Password);
        QTest::keyClick(champ, Qt::Key_Escape); // does not close it
        tavtest::taper(champ, texte);
        if (entree)
            QTest::keyClick(champ, Qt::Key_Return);
        else
            tavtest::cliquerSur(w, QStringLiteral("Commande1"));
    });
}

// The rounds of every key derived in this process (in any thread: the key
// is derived beside the interface thread).
std::atomic<qint64> g_toursDerives{0};

} // namespace

// Every key the program derives comes here on its way to libcrypto: its
// rounds are counted, and a key of more rounds than a pw.dat may ask for
// is refused rather than derived, which could take hours.
extern "C" int PKCS5_PBKDF2_HMAC(const char* pass, int passlen, const unsigned char* salt, int saltlen, int iter,
                                 const EVP_MD* digest, int keylen, unsigned char* out)
{
    using Derivation = int (*)(const char*, int, const unsigned char*, int, int, const EVP_MD*, int, unsigned char*);
    static const auto bibliotheque = reinterpret_cast<Derivation>(::dlsym(RTLD_NEXT, "PKCS5_PBKDF2_HMAC"));
    g_toursDerives += iter;
    if (iter > tav::kToursPbkdf2Max || !bibliotheque)
        return 0;
    return bibliotheque(pass, passlen, salt, saltlen, iter, digest, keylen, out);
}

namespace {

qint32 digestHerite(const QString& texte)
{
    tav::code_mot_de_passe(texte);
    return g.code_saisi;
}

// The teacher's password as pw.dat gave it: "secret!" in the salted form
// (of ten rounds), or "tavoro" as the legacy digest.
void poserSecret(bool sale)
{
    if (sale) {
        g.secret_maitre.pbkdf2 = true;
        g.secret_maitre.iterations = 10;
        g.secret_maitre.sel = QByteArray(16, 'S');
        g.secret_maitre.cle = tav::pbkdf2_sha256("secret!", g.secret_maitre.sel, 10, 32);
        g.code_maitre = 0;
    } else {
        g.code_maitre = digestHerite(QStringLiteral("tavoro"));
    }
}

// Where a row's pw.dat comes from: its bytes in the row, the file an
// earlier build wrote (kept beside this test), or a key at the most
// rounds a file may ask for, derived when the row runs.
enum class Source { Octets, BuildPrecedent, MillionDeTours };

// The salt of the files made here.
const QByteArray kSel = QByteArray::fromBase64("AQIDBAUGBwgJCgsMDQ4PEA==");

// A window painted during a wait, and the hourglass over it, as the
// interface thread sees them from a timer.
class Temoin : public QObject {
public:
    explicit Temoin(QWidget* fenetre) : m_fenetre(fenetre)
    {
        fenetre->installEventFilter(this);
        m_sonde.setInterval(1);
        connect(&m_sonde, &QTimer::timeout, this, [this] {
            if (!rt::attenteEnCours())
                return;
            ++tours;
            const QCursor* c = QGuiApplication::overrideCursor();
            sablier = sablier && c && c->shape() == Qt::WaitCursor;
            m_fenetre->update();
        });
        m_sonde.start();
    }
    int peintures = 0; // paints while the wait ran
    int tours = 0;     // the timer's ticks meanwhile
    bool sablier = true;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && rt::attenteEnCours())
            ++peintures;
        return false;
    }

private:
    QWidget* m_fenetre;
    QTimer m_sonde;
};

} // namespace

Q_DECLARE_METATYPE(Source)

class TestMotPasse : public QObject {
    Q_OBJECT
private slots:
    void digest_data();
    void digest();
    void pbkdf2_data();
    void pbkdf2();
    void comparaison_data();
    void comparaison();
    void selsDifferents();
    void fichierPw_data();
    void fichierPw();
    void verification_data();
    void verification();
    void cleImpossible_data();
    void cleImpossible();
    void fenetrePeinte_data();
    void fenetrePeinte();

private:
    // pw.dat for "maître1" at a million rounds, made once, when a row
    // first needs it (a data function that derived it would hang unnamed).
    QByteArray fichierMillion();
    QByteArray m_fichierMillion;
};

QByteArray TestMotPasse::fichierMillion()
{
    if (m_fichierMillion.isEmpty()) {
        tav::SecretMaitre plus;
        plus.iterations = tav::kToursPbkdf2Max;
        plus.sel = kSel;
        plus.cle = tav::pbkdf2_sha256(QStringLiteral("maître1").toUtf8(), plus.sel, plus.iterations, 32);
        m_fichierMillion = tav::octets_pw_dat(plus);
    }
    return m_fichierMillion;
}

void TestMotPasse::digest_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<qint64>("somme");
    QTest::newRow("empty") << "" << qint64(0);
    QTest::newRow("abc") << "abc" << qint64(97 + 98 * 2 + 99 * 3);
    QTest::newRow("cac, same digest as abc") << "cac" << qint64(99 + 97 * 2 + 99 * 3);
    QTest::newRow("é is 233") << "é" << qint64(233);
    QTest::newRow("default password") << "tavoro" << qint64(2344);
}

void TestMotPasse::digest()
{
    QFETCH(QString, texte);
    QFETCH(qint64, somme);
    tavtest::Environnement env;
    QCOMPARE(digestHerite(texte), qint32(somme * TAVORO_DIGEST_MULTIPLIER));
    // A long text does not overflow: the sum is reduced to 32 bits.
    const QString longue(300, QChar(0xFF));
    qint64 s = 0;
    for (int p = 1; p <= 300; ++p)
        s += 255LL * p;
    QCOMPARE(digestHerite(longue), qint32(quint32(quint64(s) * TAVORO_DIGEST_MULTIPLIER)));
}

// Published PBKDF2-HMAC-SHA256 vectors, and passwords at the edge of the
// HMAC block (64 bytes: used as the key as it is; 65: hashed first).
void TestMotPasse::pbkdf2_data()
{
    QTest::addColumn<QByteArray>("motDePasse");
    QTest::addColumn<QByteArray>("sel");
    QTest::addColumn<int>("tours");
    QTest::addColumn<QByteArray>("cle"); // hex

    QTest::newRow("1 round") << QByteArray("password") << QByteArray("salt") << 1
                             << QByteArray("120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b");
    QTest::newRow("2 rounds") << QByteArray("password") << QByteArray("salt") << 2
                              << QByteArray("ae4d0c95af6b46d32d0adff928f06dd02a303f8ef3c251dfd6e2d85a95474c43");
    QTest::newRow("4096 rounds") << QByteArray("password") << QByteArray("salt") << 4096
                                 << QByteArray("c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a");
    // Salt and output over several blocks; bytes 0 in password and salt.
    QTest::newRow("salt and key over several blocks")
        << QByteArray("passwordPASSWORDpassword") << QByteArray("saltSALTsaltSALTsaltSALTsaltSALTsalt") << 4096
        << QByteArray("348c89dbcbd32b2f32d814b8116e84cf2b17347ebc1800181c4e2a1fb8dd53e1c635518c7dac47e9");
    QTest::newRow("bytes 0") << QByteArray("pass\0word", 9) << QByteArray("sa\0lt", 5) << 4096
                             << QByteArray("89b69d0516f829893c696226650a8687");
    // 64-byte keys, two blocks of output.
    QTest::newRow("64-byte key, 1 round")
        << QByteArray("passwd") << QByteArray("salt") << 1
        << QByteArray("55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
                      "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783");
    QTest::newRow("64-byte key, 80000 rounds")
        << QByteArray("Password") << QByteArray("NaCl") << 80000
        << QByteArray("4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56"
                      "a1d425a1225833549adb841b51c9b3176a272bdebba1d078478f62b397f33c8d");
    const QByteArray bloc = "passwordPASSWORDpasswordPASSWORDpasswordPASSWORDpasswordPASSWORD";
    QTest::newRow("password of 63 bytes") << bloc.left(63) << QByteArray("salt") << 1
                                          << QByteArray("610b670b85297319d92c34bbece7e72383a312091998d275342e4ee6850d6ee9");
    QTest::newRow("password of 64 bytes, one HMAC block")
        << bloc << QByteArray("salt") << 1
        << QByteArray("dc237231dc4a84b018568ad6460da4de76ad31433a3f7e36046bc3ec32b53c6e");
    QTest::newRow("password of 65 bytes") << bloc + '1' << QByteArray("salt") << 1
                                          << QByteArray("936250de67e5d625c2e7c86fcd6109fc8734d6063bff0bc5e6e012b9de3516c4");
    QTest::newRow("password of 100 bytes") << QByteArray(100, 'p') << QByteArray("salt") << 3
                                           << QByteArray("f598272d35e2ca276ac07694cf01636c4d643ad3075956477cfdd83eda46d9f6");
}

void TestMotPasse::pbkdf2()
{
    QFETCH(QByteArray, motDePasse);
    QFETCH(QByteArray, sel);
    QFETCH(int, tours);
    QFETCH(QByteArray, cle);
    QCOMPARE(tav::pbkdf2_sha256(motDePasse, sel, tours, static_cast<int>(cle.size() / 2)).toHex(), cle);
}

// Two keys are equal only when every byte and the length agree: a key
// differing from the right one in a single byte, wherever it lies, or
// cut short, or longer, is refused (a check that looked at some of the
// bytes only would let one wrong password in 256 through).
void TestMotPasse::comparaison_data()
{
    QTest::addColumn<QByteArray>("a");
    QTest::addColumn<QByteArray>("b");
    QTest::addColumn<bool>("egaux");

    const QByteArray cle = QByteArray::fromHex("120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b");
    const auto autre = [&cle](qsizetype i, char masque) {
        QByteArray k = cle;
        k[i] = static_cast<char>(k.at(i) ^ masque);
        return k;
    };
    QTest::newRow("the same key") << cle << QByteArray(cle) << true;
    QTest::newRow("first byte differs") << cle << autre(0, 0x01) << false;
    QTest::newRow("a middle byte differs") << cle << autre(16, 0x40) << false;
    QTest::newRow("last byte differs") << cle << autre(31, 0x10) << false;
    QTest::newRow("only the top bit of a byte differs") << cle << autre(7, char(0x80)) << false;
    QTest::newRow("a prefix of the key") << cle << cle.left(31) << false;
    QTest::newRow("the key and one byte more") << cle << cle + cle.right(1) << false;
    QTest::newRow("empty against the key") << QByteArray() << cle << false;
    QTest::newRow("both empty") << QByteArray() << QByteArray() << true;
}

void TestMotPasse::comparaison()
{
    QFETCH(QByteArray, a);
    QFETCH(QByteArray, b);
    QFETCH(bool, egaux);
    QCOMPARE(tav::egaux_en_temps_constant(a, b), egaux);
    QCOMPARE(tav::egaux_en_temps_constant(b, a), egaux);
}

// Each new key has a salt of its own: the same password set twice gives
// two different salts and keys in pw.dat (one stolen file tells nothing
// of another school's, and no table made in advance fits it), and each
// file lets that password in.
void TestMotPasse::selsDifferents()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    QList<tav::SecretMaitre> secrets;
    QList<QByteArray> fichiers;
    for (int i = 0; i < 2; ++i) {
        const tav::SecretMaitre s = tav::secret_maitre_pour(QStringLiteral("maître1"));
        QVERIFY(tav::ecrire_pw_dat(s));
        fichiers << env.lire(QStringLiteral("pw.dat"));
        g.secret_maitre = {};
        tav::lire_pw_dat();
        QVERIFY(g.secret_maitre.pbkdf2);
        QCOMPARE(g.secret_maitre.sel, s.sel);
        QVERIFY(tav::mot_de_passe_maitre_valide(QStringLiteral("maître1")));
        QVERIFY(!tav::mot_de_passe_maitre_valide(QStringLiteral("maitre1")));
        secrets << s;
    }
    QCOMPARE(secrets.at(0).sel.size(), 16);
    QCOMPARE(secrets.at(0).cle.size(), 32);
    QVERIFY(secrets.at(0).sel != secrets.at(1).sel);
    QVERIFY(secrets.at(0).cle != secrets.at(1).cle);
    QVERIFY(fichiers.at(0) != fichiers.at(1));
    // Sixteen bytes drawn, not one byte repeated.
    QVERIFY(secrets.at(0).sel != QByteArray(16, secrets.at(0).sel.at(0)));
    // Rounds within the range every reader of pw.dat accepts.
    QVERIFY(secrets.at(0).iterations >= tav::kToursPbkdf2Min);
    QVERIFY(secrets.at(0).iterations <= tav::kToursPbkdf2Max);
}

// pw.dat as it lies in the program folder, read at start, then the teacher
// password typed into the real prompt.
void TestMotPasse::fichierPw_data()
{
    QTest::addColumn<Source>("source");
    QTest::addColumn<QByteArray>("pw"); // the file, for Source::Octets
    QTest::addColumn<QString>("tape");
    QTest::addColumn<bool>("accepte");
    QTest::addColumn<int>("tours"); // the rounds of the key the entry derives, 0 for none
    // Written for "maître1": 1000 rounds, salt bytes 1..16.
    const QByteArray ecrit =
        "pbkdf2-sha256$1000$AQIDBAUGBwgJCgsMDQ4PEA==$MaPXf4/ky3XqWFNdsHYfyf4Z25F4GDXPGlvIIQ4vxk8=\r\n";
    const Source o = Source::Octets;
    QTest::newRow("file of this build, its password") << o << ecrit << QStringLiteral("maître1") << true << 1000;
    QTest::newRow("file of this build, another password") << o << ecrit << QStringLiteral("maitre1") << false << 1000;
    QTest::newRow("file of this build, the built-in password") << o << ecrit << "tavoro" << false << 1000;
    // Rounds out of range make the file damaged: the built-in password
    // holds, at once, instead of hours of work for every station.
    QByteArray enorme = ecrit;
    enorme.replace("$1000$", "$2000000000$");
    QTest::newRow("two billion rounds, the built-in password") << o << enorme << "tavoro" << true << 0;
    QTest::newRow("two billion rounds, the file's password") << o << enorme << QStringLiteral("maître1") << false << 0;
    QByteArray peu = ecrit;
    peu.replace("$1000$", "$999$");
    QTest::newRow("too few rounds, the built-in password") << o << peu << "tavoro" << true << 0;
    QByteArray dixMillions = ecrit;
    dixMillions.replace("$1000$", "$10000000$");
    QTest::newRow("ten million rounds, the built-in password") << o << dixMillions << "tavoro" << true << 0;
    // A file the teacher set with the program before its key came from the
    // system's crypto library (100000 rounds, a password with accents).
    const Source b = Source::BuildPrecedent;
    QTest::newRow("file of the earlier build, its password")
        << b << QByteArray() << QStringLiteral("l'école du maître") << true << 100000;
    QTest::newRow("file of the earlier build, unaccented")
        << b << QByteArray() << QStringLiteral("l'ecole du maitre") << false << 100000;
    QTest::newRow("file of the earlier build, the built-in password")
        << b << QByteArray() << "tavoro" << false << 100000;
    // The most rounds a file may ask for.
    const Source m = Source::MillionDeTours;
    QTest::newRow("a million rounds, its password")
        << m << QByteArray() << QStringLiteral("maître1") << true << 1000000;
    QTest::newRow("a million rounds, another password")
        << m << QByteArray() << QStringLiteral("maitre1") << false << 1000000;
}

void TestMotPasse::fichierPw()
{
    QFETCH(Source, source);
    QFETCH(QByteArray, pw);
    QFETCH(QString, tape);
    QFETCH(bool, accepte);
    QFETCH(int, tours);
    if (source == Source::BuildPrecedent) {
        QFile f(QFINDTESTDATA("donnees/pw_100000.dat"));
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(f.fileName()));
        pw = f.readAll();
        QVERIFY(pw.startsWith("pbkdf2-sha256$100000$") && pw.endsWith("=\r\n"));
    } else if (source == Source::MillionDeTours) {
        pw = fichierMillion();
        QVERIFY(pw.startsWith("pbkdf2-sha256$1000000$"));
    }
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    env.ecrire(QStringLiteral("pw.dat"), pw);
    tav::lire_pw_dat();
    tavtest::Repondeur rep;
    taper(rep, tape, true);
    if (!accepte)
        tavtest::attendreBoite(rep, QStringLiteral("aff_msg"), {}, QStringLiteral("Command1"));
    // Whatever the file holds, the entry derives one key of the file's
    // rounds, a million at most, or none from a damaged file: the work is
    // what the file can make bigger.
    const qint64 avant = g_toursDerives;
    QCOMPARE(tav::verifier_mot_de_passe_maitre(), accepte);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(g_toursDerives - avant, qint64(tours));
}

void TestMotPasse::verification_data()
{
    QTest::addColumn<bool>("sale");     // the salted form of pw.dat
    QTest::addColumn<QString>("tape");
    QTest::addColumn<bool>("entree");
    QTest::addColumn<bool>("accepte");
    QTest::newRow("legacy, right, Enter") << false << "tavoro" << true << true;
    QTest::newRow("legacy, right, Ok button") << false << "tavoro" << false << true;
    QTest::newRow("legacy, wrong") << false << "tavor" << true << false;
    QTest::newRow("legacy, empty") << false << "" << false << false;
    QTest::newRow("salted, right") << true << "secret!" << true << true;
    QTest::newRow("salted, wrong") << true << "secret" << false << false;
    QTest::newRow("salted, empty") << true << "" << true << false;
}

void TestMotPasse::verification()
{
    QFETCH(bool, sale);
    QFETCH(QString, tape);
    QFETCH(bool, entree);
    QFETCH(bool, accepte);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    poserSecret(sale);
    tavtest::Repondeur rep;
    taper(rep, tape, entree);
    bool danger = false;
    if (!accepte)
        rep.attendre("aff_msg", [&danger](QWidget* w) {
            danger = !w->findChild<QWidget*>(QStringLiteral("danger"))->isHidden();
            tavtest::cliquerSur(w, QStringLiteral("Command1"));
        });
    QCOMPARE(tav::verifier_mot_de_passe_maitre(), accepte);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(danger, !accepte);
    QVERIFY(g.mot_de_passe_saisi.isEmpty()); // the typed text is not kept
}

// The crypto library cannot derive the key of the typed text: the teacher
// is told the password could not be checked, not that it is wrong, and
// nothing is let in; a legacy digest needs no library and is checked as
// ever. Once the library works, the right password is let in again.
void TestMotPasse::cleImpossible_data()
{
    QTest::addColumn<bool>("sale");
    QTest::addColumn<QString>("tape");
    QTest::addColumn<bool>("accepte");
    QTest::addColumn<QString>("message"); // the box, "" none
    const QString impossible = QStringLiteral(
        "The password could not be checked: the cryptography library of this computer failed to compute the "
        "password's key. Try again; if it fails again, use another computer and have this one repaired.");
    QTest::newRow("salted, right") << true << "secret!" << false << impossible;
    QTest::newRow("salted, wrong") << true << "secret" << false << impossible;
    QTest::newRow("legacy, right") << false << "tavoro" << true << "";
    QTest::newRow("legacy, wrong") << false << "tavor" << false << "Incorrect password!";
}

void TestMotPasse::cleImpossible()
{
    QFETCH(bool, sale);
    QFETCH(QString, tape);
    QFETCH(bool, accepte);
    QFETCH(QString, message);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    poserSecret(sale);
    tavtest::Repondeur rep;
    taper(rep, tape, true);
    QString vu;
    if (!message.isEmpty())
        rep.attendre("aff_msg", [&vu](QWidget* w) {
            vu = w->findChild<QLabel*>(QStringLiteral("Label1"))->text();
            tavtest::cliquerSur(w, QStringLiteral("Command1"));
        });
    bool verifie = false;
    {
        const tavtest::CryptoEnPanne panne;
        QVERIFY(panne.posee());
        verifie = tav::verifier_mot_de_passe_maitre();
    }
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(verifie, accepte);
    QCOMPARE(vu, message);
    QVERIFY(g.mot_de_passe_saisi.isEmpty());
    QCOMPARE(tav::mot_de_passe_maitre_valide(sale ? QStringLiteral("secret!") : QStringLiteral("tavoro")), true);
}

// While a key is derived (the check at the most rounds a pw.dat may ask
// for, and a new key at the build's rounds) the window stays painted with
// the hourglass over it, and the toolkit's timers tick: the work runs
// beside the windows' event loop, not in it.
void TestMotPasse::fenetrePeinte_data()
{
    QTest::addColumn<bool>("nouvelleCle");
    QTest::newRow("the check of a password at a million rounds") << false;
    QTest::newRow("a new key at the build's rounds") << true;
}

void TestMotPasse::fenetrePeinte()
{
    QFETCH(bool, nouvelleCle);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    if (!nouvelleCle) {
        env.ecrire(QStringLiteral("pw.dat"), fichierMillion());
        tav::lire_pw_dat();
        QCOMPARE(g.secret_maitre.iterations, tav::kToursPbkdf2Max);
    }

    QWidget fenetre;
    fenetre.resize(240, 120);
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    Temoin temoin(&fenetre);

    if (nouvelleCle) {
        const tav::SecretMaitre s = tav::secret_maitre_pour(QStringLiteral("maître1"));
        QCOMPARE(s.cle, tav::pbkdf2_sha256(QStringLiteral("maître1").toUtf8(), s.sel, s.iterations, 32));
    } else {
        tavtest::Repondeur rep;
        taper(rep, QStringLiteral("maître1"), true);
        QVERIFY(tav::verifier_mot_de_passe_maitre());
        QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    }
    QVERIFY2(temoin.tours > 0, "no timer ticked while the key was derived");
    QVERIFY2(temoin.peintures > 0, "the window was not painted while the key was derived");
    QVERIFY(temoin.sablier);
    QVERIFY(!rt::attenteEnCours());
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

QTEST_MAIN(TestMotPasse)
#include "test_motpasse.moc"
