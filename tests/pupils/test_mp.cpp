// The change of the teacher password through the real form, opened from
// the main window's menu "Teacher", and the pw.dat it leaves.
#include "app/etat.h"
#include "app/parametres.h"
#include "pupils/motpasse.h"
#include "pupils/mp.h"
#include "tests/pupils/crypto_en_panne.h"
#include "tests/pupils/fixture_maitre.h"

#include "tavoro_config.h"

#include <QDir>
#include <QRegularExpression>

using tav::g;
namespace mt = tavtest::maitre;

namespace {

tav::Mp* mp(QWidget* w) { return static_cast<tav::Mp*>(w); }

// Types into a field of the form and clicks a button; the boxes that the
// click opens are answered by the responder meanwhile.
void essayer(QLineEdit* champ, const QString& texte, QPushButton* bouton)
{
    mt::saisir(champ, texte);
    QTest::mouseClick(bouton, Qt::LeftButton);
}

// The password holds for the check of every guarded operation.
bool valide(const QString& texte) { return tav::mot_de_passe_maitre_valide(texte); }

const QRegularExpression kFormeSalee(
    QStringLiteral("^pbkdf2-sha256\\$%1\\$[A-Za-z0-9+/]{22}==\\$[A-Za-z0-9+/]{43}=\\r\\n$").arg(TAVORO_PBKDF2_ITERATIONS));

} // namespace

class TestMp : public QObject {
    Q_OBJECT
private slots:
    void changement_data();
    void changement();
    void nouveauRaccourciApresEtape2();
    void ecritureImpossible();
    void cleImpossible_data();
    void cleImpossible();
};

void TestMp::changement_data()
{
    QTest::addColumn<bool>("avecFichier");
    // The file's bytes; for "sale", made by the row itself.
    QTest::addColumn<QByteArray>("pwDat");
    QTest::addColumn<bool>("sale"); // a salted key of `ancien` at the build's rounds
    QTest::addColumn<QString>("ancien");
    QTest::newRow("no pw.dat: the built-in password") << false << QByteArray() << false << "tavoro";
    const qint64 somme = 'v' + 'i' * 2 + 'e' * 3 + 'u' * 4 + 'x' * 5;
    QTest::newRow("legacy digest, upgraded")
        << true << QByteArray(" ") + QByteArray::number(somme * TAVORO_DIGEST_MULTIPLIER) + " \r\n" << false
        << "vieux";
    QTest::newRow("salted") << true << QByteArray() << true << "vieux!";
    QTest::newRow("damaged pw.dat: the built-in password") << true << QByteArray("abc\r\n") << false << "tavoro";
}

void TestMp::changement()
{
    QFETCH(bool, avecFichier);
    QFETCH(QByteArray, pwDat);
    QFETCH(bool, sale);
    QFETCH(QString, ancien);
    if (sale)
        pwDat = tav::octets_pw_dat(tav::secret_maitre_pour(ancien));
    tavtest::Environnement env;
    tav::Feuille1* f = mt::fenetre(env);
    if (avecFichier) {
        env.ecrire(QStringLiteral("pw.dat"), pwDat);
        tav::lire_pw_dat();
    }
    QVERIFY(valide(ancien));

    tavtest::Repondeur rep;
    QStringList messages, plaines;
    QList<bool> etape2Visible, etape3Visible;
    bool resteOuvert = false;
    rep.attendre(QStringLiteral("mp"), [&](QWidget* w) {
        tav::Mp* m = mp(w);
        QCOMPARE(m->windowTitle(), QStringLiteral("New password"));
        QVERIFY(m->Text1->isVisible());
        QCOMPARE(m->Text1->echoMode(), QLineEdit::Password);
        // A wrong current password: the form stays at stage 1.
        mt::noterMessage(rep, &messages);
        essayer(m->Text1, QStringLiteral("nope"), m->Command2);
        etape2Visible << m->Text2->isVisible();
        essayer(m->Text1, ancien, m->Command2);
        etape2Visible << m->Text2->isVisible();
        // Three characters are too few, four are enough.
        mt::noterMsgBox(rep, &plaines);
        essayer(m->Text2, QStringLiteral("abc"), m->Command3);
        etape3Visible << m->Text3->isVisible();
        essayer(m->Text2, QStringLiteral("abcd"), m->Command3);
        etape3Visible << m->Text3->isVisible();
        // The second entry differs in letter case only.
        mt::noterMessage(rep, &messages);
        essayer(m->Text3, QStringLiteral("ABCD"), m->Command1);
        resteOuvert = m->isVisible();
        essayer(m->Text3, QStringLiteral("abcd"), m->Command1);
    });
    f->action(QStringLiteral("passwrd"))->trigger();
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(messages, QStringList({QStringLiteral("Incorrect password! [danger]"), QStringLiteral("error")}));
    QCOMPARE(plaines, QStringList{QStringLiteral("mot trop court!")});
    QCOMPARE(etape2Visible, QList<bool>({false, true}));
    QCOMPARE(etape3Visible, QList<bool>({false, true}));
    QVERIFY(resteOuvert);
    QVERIFY(!rt::existante<tav::Mp>());

    // Only a salted key reaches the file, never the password.
    const QByteArray ecrit = env.lire(QStringLiteral("pw.dat"));
    QVERIFY2(kFormeSalee.match(QString::fromLatin1(ecrit)).hasMatch(), ecrit.constData());
    QVERIFY(!ecrit.contains("abcd"));
    // In force at once, and again after the next start.
    QVERIFY(valide(QStringLiteral("abcd")));
    QVERIFY(!valide(ancien));
    QVERIFY(!valide(QStringLiteral("ABCD")));
    QVERIFY(!valide(QString()));
    tav::lire_pw_dat();
    QVERIFY(valide(QStringLiteral("abcd")));
    QVERIFY(!valide(ancien));
}

void TestMp::nouveauRaccourciApresEtape2()
{
    // Stage 2 accepted "abcd"; the teacher then shortens both entries to
    // "ab": stage 3 refuses it too, and Cancel leaves everything as it was.
    tavtest::Environnement env;
    mt::fenetre(env);
    tavtest::Repondeur rep;
    QStringList plaines;
    bool ouvertApres = false;
    rep.attendre(QStringLiteral("mp"), [&](QWidget* w) {
        tav::Mp* m = mp(w);
        essayer(m->Text1, QStringLiteral("tavoro"), m->Command2);
        essayer(m->Text2, QStringLiteral("abcd"), m->Command3);
        mt::saisir(m->Text2, QStringLiteral("ab"));
        mt::noterMsgBox(rep, &plaines);
        essayer(m->Text3, QStringLiteral("ab"), m->Command1);
        ouvertApres = m->isVisible();
        QTest::mouseClick(m->Command4, Qt::LeftButton);
    });
    tav::menu_mot_de_passe();
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(plaines, QStringList{QStringLiteral("mot trop court!")});
    QVERIFY(ouvertApres);
    QVERIFY(!env.existe(QStringLiteral("pw.dat")));
    QVERIFY(valide(QStringLiteral("tavoro")));
    QVERIFY(!valide(QStringLiteral("ab")));
}

void TestMp::ecritureImpossible()
{
    // pw.dat cannot be replaced (here a folder holds its name): the teacher
    // is told, the old password stays valid and the form stays open.
    tavtest::Environnement env;
    mt::fenetre(env);
    QVERIFY(QDir().mkpath(env.programme() + QStringLiteral("pw.dat")));
    tav::lire_pw_dat();
    tavtest::Repondeur rep;
    QStringList messages;
    bool ouvertApres = false;
    rep.attendre(QStringLiteral("mp"), [&](QWidget* w) {
        tav::Mp* m = mp(w);
        essayer(m->Text1, QStringLiteral("tavoro"), m->Command2);
        essayer(m->Text2, QStringLiteral("nouveau"), m->Command3);
        mt::noterMessage(rep, &messages);
        essayer(m->Text3, QStringLiteral("nouveau"), m->Command1);
        ouvertApres = m->isVisible();
        QTest::mouseClick(m->Command4, Qt::LeftButton);
    });
    tav::menu_mot_de_passe();
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(messages.size(), 1);
    QVERIFY(messages.at(0).endsWith(QStringLiteral(" [danger]")));
    const QString ecart = tavtest::ecartMessageEchec(
        messages.at(0).chopped(9), QStringLiteral("The new password was not saved (the old one is still valid)"),
        QStringLiteral("a folder stands where the file should be"), env.programme() + "pw.dat");
    QVERIFY2(ecart.isEmpty(), qPrintable(ecart));
    QVERIFY(!messages.at(0).contains(QStringLiteral("nouveau")));
    QVERIFY(ouvertApres);
    QVERIFY(valide(QStringLiteral("tavoro")));
    QVERIFY(!valide(QStringLiteral("nouveau")));
    QVERIFY(QFileInfo(env.programme() + QStringLiteral("pw.dat")).isDir());
    QVERIFY(QDir(env.programme()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("pw")).isEmpty());
}

// The crypto library cannot derive a key, at the check of the current
// password or at the new password's: the teacher is told that, never that
// the password is wrong nor sent to pw.dat, which stays as it was with the
// old password in force; the form stays where it was, and the same
// password typed again once the library works goes on.
void TestMp::cleImpossible_data()
{
    QTest::addColumn<int>("etape"); // the stage whose OK meets the failure: 1 or 3
    QTest::addColumn<QString>("message");
    QTest::newRow("the current password, salted, checked")
        << 1
        << "The password could not be checked: the cryptography library of this computer failed to compute the "
           "password's key. Try again; if it fails again, use another computer and have this one repaired. [danger]";
    QTest::newRow("the new password's key")
        << 3
        << "The new password was not saved (the old one is still valid): the cryptography library of this computer "
           "failed to compute the password's key. Try again; if it fails again, use another computer and have this "
           "one repaired. [danger]";
}

void TestMp::cleImpossible()
{
    QFETCH(int, etape);
    QFETCH(QString, message);
    tavtest::Environnement env;
    mt::fenetre(env);
    // A salted password to check at stage 1; the built-in one, checked
    // without the library, to reach stage 3.
    const QString ancien = etape == 1 ? QStringLiteral("vieux!") : QStringLiteral("tavoro");
    QByteArray avant;
    if (etape == 1) {
        avant = tav::octets_pw_dat(tav::secret_maitre_pour(ancien));
        env.ecrire(QStringLiteral("pw.dat"), avant);
        tav::lire_pw_dat();
    }
    tavtest::Repondeur rep;
    QStringList messages;
    bool etapeSuivante = true;
    bool ouvert = false;
    QByteArray pwDatPendant;
    bool valideAncien = false;
    rep.attendre(QStringLiteral("mp"), [&](QWidget* w) {
        tav::Mp* m = mp(w);
        if (etape == 3) {
            essayer(m->Text1, ancien, m->Command2);
            essayer(m->Text2, QStringLiteral("nouveau"), m->Command3);
            mt::saisir(m->Text3, QStringLiteral("nouveau"));
        } else {
            mt::saisir(m->Text1, ancien);
        }
        QPushButton* ok = etape == 1 ? m->Command2 : m->Command1;
        {
            const tavtest::CryptoEnPanne panne;
            QVERIFY(panne.posee());
            mt::noterMessage(rep, &messages);
            QTest::mouseClick(ok, Qt::LeftButton);
        }
        etapeSuivante = etape == 1 ? m->Text2->isVisible() : false;
        ouvert = m->isVisible();
        pwDatPendant = env.lire(QStringLiteral("pw.dat"));
        valideAncien = valide(ancien);
        // Once the library works, the same OK goes on.
        QTest::mouseClick(ok, Qt::LeftButton);
        if (etape == 1) {
            QVERIFY(m->Text2->isVisible());
            QTest::mouseClick(m->Command4, Qt::LeftButton);
        }
    });
    tav::menu_mot_de_passe();
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(messages, QStringList{message});
    QVERIFY(!etapeSuivante);
    QVERIFY(ouvert);
    QCOMPARE(pwDatPendant, avant);
    QVERIFY(valideAncien);
    if (etape == 1) {
        QCOMPARE(env.lire(QStringLiteral("pw.dat")), avant);
    } else {
        // Saved on the second OK.
        QVERIFY(valide(QStringLiteral("nouveau")));
        QVERIFY(kFormeSalee.match(QString::fromLatin1(env.lire(QStringLiteral("pw.dat")))).hasMatch());
    }
}

QTEST_MAIN(TestMp)
#include "test_mp.moc"
