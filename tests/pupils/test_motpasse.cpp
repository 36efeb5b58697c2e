// The password prompt and the teacher-password check, through the real
// prompt typed into with the keyboard.
#include "app/etat.h"
#include "app/parametres.h"
#include "pupils/motpasse.h"
#include "runtime/formes.h"
#include "tests/support/boites.h"
#include "tests/support/environnement.h"
#include "tavoro_config.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>

#include <ctime>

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

// Milliseconds of processor time this thread has used.
qint64 tempsCalcul()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<qint64>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

qint32 digestHerite(const QString& texte)
{
    tav::code_mot_de_passe(texte);
    return g.code_saisi;
}

} // namespace

class TestMotPasse : public QObject {
    Q_OBJECT
private slots:
    void digest_data();
    void digest();
    void pbkdf2();
    void comparaison_data();
    void comparaison();
    void selsDifferents();
    void fichierPw_data();
    void fichierPw();
    void verification_data();
    void verification();
};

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

void TestMotPasse::pbkdf2()
{
    // Published PBKDF2-HMAC-SHA256 vectors.
    QCOMPARE(tav::pbkdf2_sha256("password", "salt", 1, 32).toHex(),
             QByteArray("120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b"));
    QCOMPARE(tav::pbkdf2_sha256("password", "salt", 2, 32).toHex(),
             QByteArray("ae4d0c95af6b46d32d0adff928f06dd02a303f8ef3c251dfd6e2d85a95474c43"));
    QCOMPARE(tav::pbkdf2_sha256("password", "salt", 4096, 32).toHex(),
             QByteArray("c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a"));
    // Salt and output over several blocks; bytes 0 in password and salt.
    QCOMPARE(tav::pbkdf2_sha256("passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 40).toHex(),
             QByteArray("348c89dbcbd32b2f32d814b8116e84cf2b17347ebc1800181c4e2a1fb8dd53e1c635518c7dac47e9"));
    QCOMPARE(tav::pbkdf2_sha256(QByteArray("pass\0word", 9), QByteArray("sa\0lt", 5), 4096, 16).toHex(),
             QByteArray("89b69d0516f829893c696226650a8687"));
    // A password longer than a hash block is hashed first.
    QCOMPARE(tav::pbkdf2_sha256(QByteArray(100, 'p'), "salt", 3, 32).toHex(),
             QByteArray("f598272d35e2ca276ac07694cf01636c4d643ad3075956477cfdd83eda46d9f6"));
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

    const QByteArray cle = tav::pbkdf2_sha256("maître1", "sel de seize oct", 1000, 32);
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
    QTest::addColumn<QByteArray>("pw");
    QTest::addColumn<QString>("tape");
    QTest::addColumn<bool>("accepte");
    // Written by this build for "maître1": 1000 rounds, salt bytes 1..16.
    const QByteArray ecrit =
        "pbkdf2-sha256$1000$AQIDBAUGBwgJCgsMDQ4PEA==$MaPXf4/ky3XqWFNdsHYfyf4Z25F4GDXPGlvIIQ4vxk8=\r\n";
    QTest::newRow("file of this build, its password") << ecrit << QStringLiteral("maître1") << true;
    QTest::newRow("file of this build, another password") << ecrit << QStringLiteral("maitre1") << false;
    QTest::newRow("file of this build, the built-in password") << ecrit << "tavoro" << false;
    // Rounds out of range make the file damaged: the built-in password
    // holds, at once, instead of hours of work for every station.
    QByteArray enorme = ecrit;
    enorme.replace("$1000$", "$2000000000$");
    QTest::newRow("two billion rounds, the built-in password") << enorme << "tavoro" << true;
    QTest::newRow("two billion rounds, the file's password") << enorme << QStringLiteral("maître1") << false;
    QByteArray peu = ecrit;
    peu.replace("$1000$", "$999$");
    QTest::newRow("too few rounds, the built-in password") << peu << "tavoro" << true;
    QByteArray dixMillions = ecrit;
    dixMillions.replace("$1000$", "$10000000$");
    QTest::newRow("ten million rounds, the built-in password") << dixMillions << "tavoro" << true;
    // The most rounds a file may ask for.
    tav::SecretMaitre plus;
    plus.iterations = tav::kToursPbkdf2Max;
    plus.sel = QByteArray::fromBase64("AQIDBAUGBwgJCgsMDQ4PEA==");
    plus.cle = tav::pbkdf2_sha256(QStringLiteral("maître1").toUtf8(), plus.sel, plus.iterations, 32);
    const QByteArray million = tav::octets_pw_dat(plus);
    QVERIFY(million.startsWith("pbkdf2-sha256$1000000$"));
    QTest::newRow("a million rounds, its password") << million << QStringLiteral("maître1") << true;
    QTest::newRow("a million rounds, another password") << million << QStringLiteral("maitre1") << false;
}

void TestMotPasse::fichierPw()
{
    QFETCH(QByteArray, pw);
    QFETCH(QString, tape);
    QFETCH(bool, accepte);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    env.ecrire(QStringLiteral("pw.dat"), pw);
    tav::lire_pw_dat();
    tavtest::Repondeur rep;
    taper(rep, tape, true);
    if (!accepte)
        tavtest::attendreBoite(rep, QStringLiteral("aff_msg"), {}, QStringLiteral("Command1"));
    // Whatever the file holds, the entry answers within a second of work
    // (the time this thread computes: a loaded machine shares it out more
    // slowly, but the work is what the file can make bigger).
    QElapsedTimer chrono;
    chrono.start();
    const qint64 debut = tempsCalcul();
    QCOMPARE(tav::verifier_mot_de_passe_maitre(), accepte);
    const qint64 calcul = tempsCalcul() - debut;
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QVERIFY2(calcul < 1000, qPrintable(QStringLiteral("the entry took %1 ms of work").arg(calcul)));
    QVERIFY2(chrono.elapsed() < 10000, "the entry took more than 10 s");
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
    if (sale) {
        g.secret_maitre.pbkdf2 = true;
        g.secret_maitre.iterations = 10;
        g.secret_maitre.sel = QByteArray(16, 'S');
        g.secret_maitre.cle = tav::pbkdf2_sha256("secret!", g.secret_maitre.sel, 10, 32);
        g.code_maitre = 0;
    } else {
        g.code_maitre = digestHerite(QStringLiteral("tavoro"));
    }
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

QTEST_MAIN(TestMotPasse)
#include "test_motpasse.moc"
