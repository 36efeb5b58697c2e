// The about box, shown modally and answered with real clicks: its load,
// the screen-font choice at start-up, and its Ok button in the start-up
// form and in the form the menu opens.
#include "app/aproposb.h"
#include "app/etat.h"
#include "runtime/echelle.h"
#include "runtime/formes.h"
#include "tests/support/boites.h"
#include "tests/support/environnement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QSysInfo>
#include <QTest>

#include <optional>
#include <sys/stat.h>

using tav::g;

namespace {

QString cheminEcran(const tavtest::Environnement& env)
{
    return env.donnees() + QStringLiteral("/cadet-ormond/Tavoro 32 us/screen.dat");
}

// Stores a screen font the way an earlier run left it; a null array leaves
// no file at all.
void poserEcran(const tavtest::Environnement& env, const QByteArray& octets)
{
    if (octets.isNull())
        return;
    QVERIFY(QDir().mkpath(QFileInfo(cheminEcran(env)).path()));
    QFile f(cheminEcran(env));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(octets);
}

QByteArray lireEcran(const tavtest::Environnement& env)
{
    QFile f(cheminEcran(env));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

template <class T>
T* enfant(QWidget* boite, const char* nom)
{
    return boite->findChild<T*>(QString::fromLatin1(nom));
}

// Shows the box modally until it unloads; fails the test rather than hang
// when the box is answered wrongly.
void montrer(tav::Aproposb* boite, tavtest::Repondeur& rep)
{
    boite->afficherModal();
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join(QStringLiteral("; "))));
    QVERIFY(rt::existante<tav::Aproposb>() == nullptr);
}

} // namespace

class TestApropos : public QObject {
    Q_OBJECT

private slots:
    void chargement();
    void versionDuProgramme_data();
    void versionDuProgramme();
    void policesDeLaBoite_data();
    void policesDeLaBoite();
    void ok_data();
    void ok();
    void choixDePolice_data();
    void choixDePolice();
    void clavier_data();
    void clavier();
    void okQuandScreenDatNePeutEtreEcrit_data();
    void okQuandScreenDatNePeutEtreEcrit();
};

void TestApropos::chargement()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    poserEcran(env, "Verdana\r\n");
    g.facteur_ecran = 3.0; // a value from another screen
    g.version_appli = QStringLiteral("3.02.0017");

    auto* boite = rt::forme<tav::Aproposb>();

    const double fe = rt::facteur_ecran_courant();
    QCOMPARE(g.facteur_ecran, fe);
    const QSizeF twips = rt::tailleTwips(boite);
    QCOMPARE(twips.width(), 5190 * fe);
    QCOMPARE(twips.height(), 4500 * fe);
    QCOMPARE(boite->size(), QSize(rt::enPixels(5190 * fe), rt::enPixels(4500 * fe)));

    // Centred on the screen, to the pixel.
    const QRect ecran = QGuiApplication::primaryScreen()->geometry();
    QVERIFY(qAbs(boite->x() * 2 + boite->width() - ecran.width()) <= 2);
    QVERIFY(qAbs(boite->y() * 2 + boite->height() - ecran.height()) <= 2);

    QCOMPARE(enfant<QLabel>(boite, "Label3")->text(), QStringLiteral("3.02.0017"));
    QCOMPARE(enfant<QLabel>(boite, "Label2")->text(), QStringLiteral("English"));
    QCOMPARE(enfant<QPushButton>(boite, "Command1")->text(), QStringLiteral("Fonts"));
    QCOMPARE(enfant<QPushButton>(boite, "Commande1")->text(), QStringLiteral("Ok"));
    QCOMPARE(enfant<QLabel>(boite, "Label2")->palette().color(QPalette::WindowText), QColor(Qt::red));
    QCOMPARE(boite->palette().color(QPalette::Window), QColor(192, 192, 255));
    QVERIFY(rt::visible(enfant<QPushButton>(boite, "Command1")));
    QCOMPARE(g.police_ecran, QStringLiteral("Verdana"));
}

void TestApropos::versionDuProgramme_data()
{
    QTest::addColumn<int>("bits");
    QTest::addColumn<QString>("noyau");
    QTest::addColumn<QString>("famille");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("ligne1");
    QTest::addColumn<QString>("ligne2");
    QTest::newRow("64 bits, Debian") << 64 << "linux" << "debian" << "12" << "Version 64 bits for Linux"
                                     << "Debian 12";
    QTest::newRow("32 bits, Ubuntu") << 32 << "linux" << "ubuntu" << "22.04" << "Version 32 bits for Linux"
                                     << "Ubuntu 22.04";
    QTest::newRow("distribution unknown: the kernel's version")
        << 64 << "linux" << "unknown" << "unknown" << "Version 64 bits for Linux" << "6.1.0-18-amd64";
    QTest::newRow("macOS") << 64 << "darwin" << "macos" << "14.2" << "Version 64 bits for macOS" << "macOS 14.2";
    QTest::newRow("Windows") << 64 << "winnt" << "windows" << "10" << "Version 64 bits for Windows" << "Windows 10";
    QTest::newRow("another kernel") << 64 << "haiku" << "unknown" << "unknown" << "Version 64 bits for Haiku"
                                    << "6.1.0-18-amd64";
}

// The box says what this build is and where it runs: never a system it was
// not built for.
void TestApropos::versionDuProgramme()
{
    QFETCH(int, bits);
    QFETCH(QString, noyau);
    QFETCH(QString, famille);
    QFETCH(QString, version);
    QFETCH(QString, ligne1);
    QFETCH(QString, ligne2);
    QCOMPARE(tav::version_du_programme(bits, noyau), ligne1);
    QCOMPARE(tav::famille_du_systeme(noyau, famille, version, QStringLiteral("6.1.0-18-amd64")), ligne2);

    // The box itself, on this machine.
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    auto* boite = rt::forme<tav::Aproposb>();
    const QString l1 = enfant<QLabel>(boite, "Etiquette2")->text();
    const QString l2 = enfant<QLabel>(boite, "Label7")->text();
    QCOMPARE(l1, tav::version_du_programme(QSysInfo::WordSize, QSysInfo::kernelType()));
    QVERIFY2(l1.startsWith(QStringLiteral("Version %1 bits for ").arg(sizeof(void*) * 8)), qPrintable(l1));
    QCOMPARE(l2, tav::famille_du_systeme(QSysInfo::kernelType(), QSysInfo::productType(),
                                         QSysInfo::productVersion(), QSysInfo::kernelVersion()));
    if (QSysInfo::kernelType() == QLatin1String("linux"))
        QVERIFY2(!l1.contains(QStringLiteral("Windows")) && !l2.contains(QStringLiteral("XP")), qPrintable(l1 + l2));
}

void TestApropos::policesDeLaBoite_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QRectF>("place"); // design twips
    QTest::addColumn<double>("taille");
    QTest::addColumn<bool>("gras");
    // Sized to its caption, centred where the design centres it.
    QTest::addColumn<bool>("ajustee");

    QTest::newRow("Etiquette2") << QStringLiteral("Etiquette2") << QRectF(1365, 0, 2460, 225) << 9.0 << true << true;
    QTest::newRow("Label7") << QStringLiteral("Label7") << QRectF(1080, 240, 3375, 255) << 9.0 << true << true;
    QTest::newRow("Label3") << QStringLiteral("Label3") << QRectF(60, 1000, 1425, 300) << 9.75 << true << false;
    QTest::newRow("Label2") << QStringLiteral("Label2") << QRectF(60, 1300, 1245, 360) << 9.75 << false << false;
    QTest::newRow("Command1") << QStringLiteral("Command1") << QRectF(2985, 3795, 1095, 495) << 8.25 << false
                              << false;
    QTest::newRow("Commande1") << QStringLiteral("Commande1") << QRectF(4170, 3795, 810, 495) << 8.25 << true
                               << false;
}

// The box is scaled like every form, but its controls keep their own
// fonts: the screen font chosen on it must not change the box itself.
void TestApropos::policesDeLaBoite()
{
    QFETCH(QString, nom);
    QFETCH(QRectF, place);
    QFETCH(double, taille);
    QFETCH(bool, gras);
    QFETCH(bool, ajustee);

    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    poserEcran(env, "DejaVu Sans Mono\r\n");
    g.police_ecran = QStringLiteral("Liberation Mono");

    auto* boite = rt::forme<tav::Aproposb>();
    QCOMPARE(g.police_ecran, QStringLiteral("DejaVu Sans Mono"));
    const double fe = g.facteur_ecran;

    auto* w = boite->findChild<QWidget*>(nom);
    QVERIFY(w);
    QCOMPARE(w->font().family(), QStringLiteral("Arial"));
    QVERIFY(qAbs(w->font().pointSizeF() - taille * fe) < 0.01);
    QCOMPARE(w->font().bold(), gras);
    const QRect dessin(rt::enPixels(place.left() * fe), rt::enPixels(place.top() * fe),
                       rt::enPixels(place.width() * fe), rt::enPixels(place.height() * fe));
    if (!ajustee) {
        QCOMPARE(w->geometry(), dessin);
        return;
    }
    QCOMPARE(w->y(), dessin.y());
    QCOMPARE(w->height(), dessin.height());
    QVERIFY(qAbs(w->geometry().center().x() - dessin.center().x()) <= 1);
    auto* e = static_cast<QLabel*>(w);
    QVERIFY2(e->fontMetrics().horizontalAdvance(e->text()) <= e->width(), qPrintable(e->text()));
}

void TestApropos::ok_data()
{
    QTest::addColumn<bool>("menu");       // opened from the menu About
    QTest::addColumn<QByteArray>("avant"); // screen.dat before, null when missing
    QTest::addColumn<QByteArray>("apres");
    QTest::addColumn<QString>("police");

    const QByteArray absent;
    QTest::newRow("start-up, first run") << false << absent << QByteArray("Times New Roman\r\n")
                                         << QStringLiteral("Times New Roman");
    QTest::newRow("start-up, stored font") << false << QByteArray("Verdana\r\n") << QByteArray("Verdana\r\n")
                                           << QStringLiteral("Verdana");
    // Rewritten even unchanged: the missing line end shows the write.
    QTest::newRow("menu, stored font") << true << QByteArray("Verdana") << QByteArray("Verdana\r\n")
                                       << QStringLiteral("Verdana");
    QTest::newRow("menu, no file") << true << absent << QByteArray("Times New Roman\r\n")
                                   << QStringLiteral("Times New Roman");
}

void TestApropos::ok()
{
    QFETCH(bool, menu);
    QFETCH(QByteArray, avant);
    QFETCH(QByteArray, apres);
    QFETCH(QString, police);

    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    poserEcran(env, avant);
    g.plein_ecran = 0;
    g.taille_affichage = 0;

    auto* boite = rt::forme<tav::Aproposb>();
    const int tailleAuChargement = g.taille_affichage;
    if (menu)
        boite->cacherControlesDemarrage();
    // The menu keeps its own factor across the box; the start-up form
    // takes the screen's again on Ok.
    g.facteur_ecran = 0.25;

    tavtest::Repondeur rep;
    bool boutonPolices = true;
    rep.attendre(QStringLiteral("aproposb"), [&boutonPolices](QWidget* w) {
        boutonPolices = enfant<QPushButton>(w, "Command1")->isVisible();
        tavtest::cliquerSur(w, QStringLiteral("Commande1"));
    });
    montrer(boite, rep);

    QCOMPARE(boutonPolices, !menu);
    QCOMPARE(g.police_ecran, police);
    QCOMPARE(lireEcran(env), apres);
    if (menu) {
        QCOMPARE(g.plein_ecran, 0);
        QCOMPARE(g.facteur_ecran, 0.25);
        QCOMPARE(g.taille_affichage, tailleAuChargement);
    } else {
        QCOMPARE(g.plein_ecran, -1);
        QCOMPARE(g.facteur_ecran, rt::facteur_ecran_courant());
        QCOMPARE(g.taille_affichage, 2);
    }
}

void TestApropos::choixDePolice_data()
{
    QTest::addColumn<QByteArray>("avant");
    QTest::addColumn<bool>("accepte");
    QTest::addColumn<QString>("police");

    QTest::newRow("chosen") << QByteArray("Verdana\r\n") << true << QStringLiteral("Liberation Sans");
    QTest::newRow("chosen on first run") << QByteArray() << true << QStringLiteral("Liberation Sans");
    QTest::newRow("cancelled") << QByteArray("Verdana\r\n") << false << QStringLiteral("Verdana");
    QTest::newRow("cancelled on first run") << QByteArray() << false << QStringLiteral("Times New Roman");
}

void TestApropos::choixDePolice()
{
    QFETCH(QByteArray, avant);
    QFETCH(bool, accepte);
    QFETCH(QString, police);

    // The program's own font substitutions rely on the Liberation fonts.
    QVERIFY2(QFontDatabase::families().contains(QStringLiteral("Liberation Sans")),
             "the Liberation fonts are not installed");

    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    poserEcran(env, avant);
    auto* boite = rt::forme<tav::Aproposb>();

    tavtest::Repondeur rep;
    bool nonNatif = false;
    QString policeAvantOk;
    QString etiquetteAvantOk;
    rep.cliquer(QStringLiteral("aproposb"), QStringLiteral("Command1"));
    rep.attendre(QStringLiteral("dialogue_police"), [accepte, &nonNatif](QWidget* w) {
        auto* d = static_cast<QFontDialog*>(w);
        nonNatif = d->testOption(QFontDialog::DontUseNativeDialog);
        if (accepte) {
            // Size and style are offered but not kept: only the family is.
            QFont f(QStringLiteral("Liberation Sans"));
            f.setPointSize(20);
            f.setItalic(true);
            d->setCurrentFont(f);
            d->accept();
        } else {
            d->reject();
        }
    });
    rep.attendre(QStringLiteral("aproposb"), [&](QWidget* w) {
        policeAvantOk = g.police_ecran;
        etiquetteAvantOk = enfant<QLabel>(w, "Label3")->font().family();
        tavtest::cliquerSur(w, QStringLiteral("Commande1"));
    });
    montrer(boite, rep);

    QVERIFY(nonNatif);
    QCOMPARE(policeAvantOk, police);
    QCOMPARE(etiquetteAvantOk, QStringLiteral("Arial"));
    QCOMPARE(g.police_ecran, police);
    QCOMPARE(lireEcran(env), police.toLatin1() + "\r\n");
    QCOMPARE(g.plein_ecran, -1);
}

void TestApropos::clavier_data()
{
    QTest::addColumn<int>("touche");
    QTest::addColumn<QString>("focus");  // the button given the focus ("" as the box opens)
    QTest::addColumn<bool>("fermee");    // the key closed the box (as Ok)
    QTest::addColumn<QString>("ensuite"); // the box that came next, if any
    // Two buttons and no cancel: Esc answers nothing, wherever the focus.
    QTest::newRow("Escape on Ok") << int(Qt::Key_Escape) << "Commande1" << false << "";
    QTest::newRow("Escape on Fonts") << int(Qt::Key_Escape) << "Command1" << false << "";
    // The box opens with the focus on Ok: Enter at once answers it.
    QTest::newRow("Return as the box opens") << int(Qt::Key_Return) << "" << true << "";
    QTest::newRow("Space as the box opens") << int(Qt::Key_Space) << "" << true << "";
    // Enter, as Space, presses the focused button.
    QTest::newRow("Return on Ok") << int(Qt::Key_Return) << "Commande1" << true << "";
    QTest::newRow("keypad Enter on Ok") << int(Qt::Key_Enter) << "Commande1" << true << "";
    QTest::newRow("Return on Fonts") << int(Qt::Key_Return) << "Command1" << false << "dialogue_police";
    QTest::newRow("Space on Fonts") << int(Qt::Key_Space) << "Command1" << false << "dialogue_police";
}

// The keyboard answers the box as it answers any desktop box, and only
// the box's buttons act: a key that closes it is its Ok, storing the font.
void TestApropos::clavier()
{
    QFETCH(int, touche);
    QFETCH(QString, focus);
    QFETCH(bool, fermee);
    QFETCH(QString, ensuite);

    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    auto* boite = rt::forme<tav::Aproposb>();

    tavtest::Repondeur rep;
    bool ouverte = false;
    bool fichier = true;
    QString focusAOuverture;
    rep.attendre(QStringLiteral("aproposb"), [&, touche](QWidget* w) {
        QWidget* b = focus.isEmpty() ? w->focusWidget() : w->findChild<QWidget*>(focus);
        focusAOuverture = w->focusWidget() ? w->focusWidget()->objectName() : QString();
        b->setFocus();
        QTest::keyClick(b, Qt::Key(touche));
        QTest::qWait(100);
        ouverte = w->isVisible() && rt::existante<tav::Aproposb>() == w;
        fichier = QFileInfo::exists(cheminEcran(env));
        if (ouverte)
            tavtest::cliquerSur(w, QStringLiteral("Commande1"));
    });
    if (!ensuite.isEmpty())
        rep.attendre(ensuite, [](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    montrer(boite, rep);

    QCOMPARE(focusAOuverture, QStringLiteral("Commande1"));
    QCOMPARE(ouverte, !fermee);
    QCOMPARE(fichier, fermee);
    QStringList vues{QStringLiteral("aproposb")};
    if (!ensuite.isEmpty())
        vues << ensuite;
    QCOMPARE(rep.vues(), vues);
}

// A screen font that cannot be stored must not keep the program from
// starting: Ok still closes the box, and says the font was not saved and
// why. The file there before stays whole, and a FIFO in its place is left
// as it is.
void TestApropos::okQuandScreenDatNePeutEtreEcrit_data()
{
    QTest::addColumn<QString>("cas");
    QTest::newRow("the data folder is a file") << "dossier";
    QTest::newRow("file size limit") << "limite";
    QTest::newRow("full tmpfs") << "tmpfs";
    QTest::newRow("a FIFO in place of the file") << "fifo";
}

void TestApropos::okQuandScreenDatNePeutEtreEcrit()
{
    QFETCH(QString, cas);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    g.langue = QStringLiteral("English");
    const QString bloque = env.donnees() + QStringLiteral("/fichier");
    tavtest::DisqueMinuscule tmpfs;
    const QByteArray ancien("Arial\r\n");
    if (cas == QLatin1String("dossier")) {
        QFile f(bloque);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        g.dossier_commun = bloque;
    } else {
        QVERIFY(QDir().mkpath(QFileInfo(cheminEcran(env)).path()));
        if (cas == QLatin1String("tmpfs")) {
            QString pourquoi;
            if (!tmpfs.monter(QFileInfo(cheminEcran(env)).path(), 64 * 1024, &pourquoi))
                QSKIP(qPrintable(pourquoi));
        }
        if (cas == QLatin1String("fifo"))
            QVERIFY(tavtest::poserPiege(cheminEcran(env), tavtest::Piege::Fifo, QString()));
        else
            poserEcran(env, ancien);
        if (cas == QLatin1String("tmpfs"))
            QVERIFY(tmpfs.remplir());
    }
    auto* boite = rt::forme<tav::Aproposb>();

    tavtest::Repondeur rep;
    rep.cliquer(QStringLiteral("aproposb"), QStringLiteral("Commande1"));
    QString message;
    rep.attendre(QStringLiteral("aff_msg"), [&message](QWidget* w) {
        message = w->findChild<QLabel*>(QStringLiteral("Label1"))->text();
        tavtest::cliquerSur(w, QStringLiteral("Command1"));
    });
    {
        std::optional<tavtest::LimiteTailleFichiers> limite;
        if (cas == QLatin1String("limite"))
            limite.emplace(3);
        montrer(boite, rep);
    }

    QVERIFY2(message.startsWith(QStringLiteral("The screen font was not saved: ")), qPrintable(message));
    QCOMPARE(g.plein_ecran, -1);
    // The font the box read at its load (the file's, or the default).
    const bool lisible = cas == QLatin1String("limite") || cas == QLatin1String("tmpfs");
    QCOMPARE(g.police_ecran, lisible ? QStringLiteral("Arial") : QStringLiteral("Times New Roman"));
    if (cas == QLatin1String("dossier")) {
        QCOMPARE(QFileInfo(bloque).size(), qint64(0));
    } else if (cas == QLatin1String("fifo")) {
        QVERIFY2(message.contains(
                     QStringLiteral("screen.dat: something that is not a file stands where the file should be")),
                 qPrintable(message));
        QVERIFY(S_ISFIFO(tavtest::identite(cheminEcran(env)).second));
    } else {
        QCOMPARE(lireEcran(env), ancien);
        QCOMPARE(QDir(QFileInfo(cheminEcran(env)).path()).entryList(QDir::Files | QDir::Hidden).filter(
                     QStringLiteral("screen.dat")),
                 QStringList{QStringLiteral("screen.dat")});
    }
}

QTEST_MAIN(TestApropos)
#include "test_apropos.moc"
