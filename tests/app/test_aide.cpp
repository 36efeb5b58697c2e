// The help window, the remaining commands of the "?" menu and the roads of
// the toolbar and side-panel pictures, driven on the real main window.
#include "app/aide_html.h"
#include "app/etat.h"
#include "app/feuille1.h"
#include "app/services.h"
#include "runtime/bouton_image.h"
#include "runtime/formes.h"
#include "tests/support/boites.h"
#include "tests/support/environnement.h"
#include "tests/support/texte.h"

#include <algorithm>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QTextBrowser>
#include <QTextBlock>
#include <QPointer>
#include <QTimer>

using tav::g;

namespace {

const QString kTexte = QStringLiteral("The cat sat on the mat. The dog ran away from the big red barn.");

void ecrireFichier(const QString& chemin, const QByteArray& octets)
{
    QDir().mkpath(QFileInfo(chemin).absolutePath());
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(octets);
}

QString dossierAideUtilisateur(const tavtest::Environnement& env)
{
    return env.donnees() + QStringLiteral("/cadet-ormond/Tavoro 32 us/");
}

QByteArray page(const QString& mot, const QString& liens = {})
{
    return (QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body><p>") + mot
            + QStringLiteral("</p>") + liens + QStringLiteral("</body></html>"))
        .toUtf8();
}

// Runs a gesture and notes the name of every modal box it opens; each is
// closed as soon as it is seen (unloaded when it is a form, else rejected).
// A box that will not close fails the wait instead of hanging the run.
QStringList boitesOuvertes(const std::function<void()>& geste)
{
    QStringList vues;
    QList<QPointer<QWidget>> vus;
    QTimer t;
    t.setInterval(30);
    QObject::connect(&t, &QTimer::timeout, [&vues, &vus] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w)
            return;
        if (!vus.contains(w)) {
            vus << w;
            vues << w->objectName();
        }
        if (rt::Registre::existante(w->objectName()) == w)
            rt::Registre::decharger(w);
        else if (auto* d = qobject_cast<QDialog*>(w))
            d->done(0);
    });
    t.start();
    geste();
    tavtest::attendreQue([] { return QApplication::activeModalWidget() == nullptr; }, 3000);
    t.stop();
    return vues;
}

// Clicks the link whose text is `texte` in the help window, at its place on
// the screen.
void cliquerLien(QTextBrowser* b, const QString& texte)
{
    const QTextCursor c = b->document()->find(texte);
    QVERIFY2(!c.isNull(), qPrintable(texte));
    QTextCursor milieu(b->document());
    milieu.setPosition(c.selectionStart() + 1);
    const QPoint p = b->cursorRect(milieu).center();
    QTest::mouseClick(b->viewport(), Qt::LeftButton, Qt::NoModifier, p);
}

const QStringList kFenetres = {"newclosure",  "Wrecons",  "newoutils",    "Wflash",  "Wph_melangee", "Wph_incompl",
                               "Wespaces",    "Wvitesse", "Wdiscriminer", "Wintrus", "Wranger",      "Wmemory",
                               "mem_ico",     "qcm",      "texte_melange", "glouton", "", "", "dictee"};

} // namespace

class TestAide : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void pageMontree_data();
    void pageMontree();
    void fenetreUniqueEtFermeeALaSortie();
    void autreLangue();
    void liens_data();
    void liens();
    void menuAide_data();
    void menuAide();
    void barre_data();
    void barre();
    void panneau_data();
    void panneau();
};

void TestAide::cleanup()
{
    if (QTextBrowser* b = tav::fenetre_aide())
        delete b;
}

void TestAide::pageMontree_data()
{
    QTest::addColumn<QString>("utilisateur"); // name of the user's copy, "" for none
    QTest::addColumn<bool>("programme");      // a copy in the program folder
    QTest::addColumn<QString>("attendu");     // word of the page shown

    QTest::newRow("user's copy first") << "Help_tavoro.html" << true << "USERPAGE";
    QTest::newRow("user's copy only") << "Help_tavoro.html" << false << "USERPAGE";
    QTest::newRow("other capitals") << "help_TAVORO.html" << false << "USERPAGE";
    QTest::newRow("program folder copy") << "" << true << "PROGRAMPAGE";
    QTest::newRow("no file at all") << "" << false << "Help file not found.";
}

void TestAide::pageMontree()
{
    QFETCH(QString, utilisateur);
    QFETCH(bool, programme);
    QFETCH(QString, attendu);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    if (!utilisateur.isEmpty())
        ecrireFichier(dossierAideUtilisateur(env) + utilisateur, page(QStringLiteral("USERPAGE")));
    if (programme)
        env.ecrire(QStringLiteral("Help_tavoro.html"), page(QStringLiteral("PROGRAMPAGE")));
    tav::Feuille1* f = rt::forme<tav::Feuille1>();
    f->Timer1->setEnabled(false);

    QVERIFY(boitesOuvertes([f] { f->action(QStringLiteral("aide"))->trigger(); }).isEmpty());
    QTextBrowser* b = tav::fenetre_aide();
    QVERIFY(b);
    QCOMPARE(b->objectName(), QStringLiteral("aide_html"));
    QVERIFY(b->isVisible());
    QCOMPARE(b->toPlainText().trimmed(), attendu);
    // The program goes on: no end, the main window still there.
    QCOMPARE(env.fins(), 0);
    QCOMPARE(rt::existante<tav::Feuille1>(), f);
}

void TestAide::fenetreUniqueEtFermeeALaSortie()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    env.ecrire(QStringLiteral("Help_tavoro.html"), page(QStringLiteral("FIRST")));
    tav::Feuille1* f = rt::forme<tav::Feuille1>();
    f->Timer1->setEnabled(false);
    f->action(QStringLiteral("aide"))->trigger();
    QPointer<QTextBrowser> b = tav::fenetre_aide();
    QVERIFY(b);
    // A second "Help" reuses the open window and shows the page as it is now.
    env.ecrire(QStringLiteral("Help_tavoro.html"), page(QStringLiteral("SECOND")));
    f->action(QStringLiteral("aide"))->trigger();
    QCOMPARE(tav::fenetre_aide(), b.data());
    QCOMPARE(b->toPlainText().trimmed(), QStringLiteral("SECOND"));
    const QWidgetList hauts = QApplication::topLevelWidgets();
    QCOMPARE(std::count_if(hauts.begin(), hauts.end(),
                           [](QWidget* w) { return w->objectName() == QLatin1String("aide_html") && w->isVisible(); }),
             1);
    // The user closes it: the next "Help" opens a new one.
    b->close();
    QTRY_VERIFY(!b);
    f->action(QStringLiteral("aide"))->trigger();
    b = tav::fenetre_aide();
    QVERIFY(b && b->isVisible());
    // The program's exit closes it.
    tavtest::Repondeur rep;
    rep.attendre(QStringLiteral("maj"),
                 [](QWidget* w) { tavtest::cliquerSur(w, QStringLiteral("VisualButtonEx1")); });
    f->action(QStringLiteral("quitter"))->trigger();
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QTRY_VERIFY(!b || !b->isVisible());
    QCOMPARE(env.fins(), 1);
}

void TestAide::autreLangue()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    env.ecrire(QStringLiteral("Help_tavoro.html"), page(QStringLiteral("PAGE")));
    tav::Feuille1* f = rt::forme<tav::Feuille1>();
    g.langue = QStringLiteral("Deutsch");
    f->action(QStringLiteral("aide"))->trigger();
    QVERIFY(!tav::fenetre_aide());
}

void TestAide::liens_data()
{
    QTest::addColumn<QString>("lien");
    QTest::addColumn<QString>("apres"); // the page shown after the click

    QTest::newRow("page next to it") << "other.html" << "OTHERPAGE";
    QTest::newRow("anchor of the page") << "#bas" << "HELPPAGE";
    QTest::newRow("web") << "http://example.com/" << "HELPPAGE";
    QTest::newRow("mail") << "mailto:someone@example.com" << "HELPPAGE";
    QTest::newRow("page outside the folder") << "../secret.html" << "HELPPAGE";
    QTest::newRow("absolute file") << "file:///etc/hostname" << "HELPPAGE";
    QTest::newRow("missing page") << "nothing.html" << "HELPPAGE";
}

void TestAide::liens()
{
    QFETCH(QString, lien);
    QFETCH(QString, apres);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    const QString dossier = dossierAideUtilisateur(env);
    ecrireFichier(dossier + QStringLiteral("Help_tavoro.html"),
                  page(QStringLiteral("HELPPAGE"),
                       QStringLiteral("<p><a href=\"%1\">LINKTEXT</a></p><a name=\"bas\"></a>").arg(lien)));
    ecrireFichier(dossier + QStringLiteral("other.html"), page(QStringLiteral("OTHERPAGE")));
    ecrireFichier(env.donnees() + QStringLiteral("/cadet-ormond/secret.html"), page(QStringLiteral("SECRET")));
    tav::Feuille1* f = rt::forme<tav::Feuille1>();
    f->Timer1->setEnabled(false);
    f->action(QStringLiteral("aide"))->trigger();
    QTextBrowser* b = tav::fenetre_aide();
    QVERIFY(b);
    QVERIFY(QTest::qWaitForWindowExposed(b));
    QVERIFY(b->toPlainText().contains(QStringLiteral("LINKTEXT")));
    cliquerLien(b, QStringLiteral("LINKTEXT"));
    QTest::qWait(50);
    QCOMPARE(b->toPlainText().section(QLatin1Char('\n'), 0, 0).trimmed(), apres);
    QCOMPARE(tav::fenetre_aide(), b);
}

void TestAide::menuAide_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("texte");       // a current text shown first
    QTest::addColumn<QStringList>("boites"); // the modal boxes it opens

    QTest::newRow("about") << "about" << false << QStringList{"aproposb"};
    QTest::newRow("informations") << "nom_texte" << true << QStringList{"Wanalyse"};
    QTest::newRow("informations without text") << "nom_texte" << false << QStringList{};
    QTest::newRow("dictionary") << "dico" << true << QStringList{"dictionn"};
    QTest::newRow("preferences") << "pref" << false << QStringList{"options"};
    QTest::newRow("teacher") << "passwrd" << false << QStringList{"mp"};
    QTest::newRow("help") << "aide" << false << QStringList{};
}

void TestAide::menuAide()
{
    QFETCH(QString, item);
    QFETCH(bool, texte);
    QFETCH(QStringList, boites);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = texte ? tavtest::fenetreAvecTexte(kTexte) : rt::forme<tav::Feuille1>();
    f->Timer1->setEnabled(false);
    f->activer(item, true);
    QCOMPARE(boitesOuvertes([f, item] { f->action(item)->trigger(); }), boites);
    QCOMPARE(tav::fenetre_aide() != nullptr, item == QLatin1String("aide"));
    QCOMPARE(env.fins(), 0);
}

void TestAide::barre_data()
{
    QTest::addColumn<int>("indice");
    QTest::addColumn<QString>("fenetre"); // the exercise window it opens
    QTest::addColumn<QString>("appel");   // or the pupils' routine it calls
    for (int i = 0; i < 19; ++i) {
        const QString appel = i == 16 ? QStringLiteral("pupil") : i == 17 ? QStringLiteral("group") : QString();
        QTest::newRow(qPrintable(QStringLiteral("picture %1").arg(i))) << i << kFenetres[i] << appel;
    }
}

void TestAide::barre()
{
    QFETCH(int, indice);
    QFETCH(QString, fenetre);
    QFETCH(QString, appel);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    QStringList charges;
    for (const QString& nom : kFenetres)
        if (!nom.isEmpty())
            rt::Registre::enregistrer(nom, [nom, &charges] {
                charges << nom;
                return new QWidget;
            });
    QStringList appels;
    tav::services::table().bouton_eleve = [&appels] { appels << QStringLiteral("pupil"); };
    tav::services::table().bouton_groupe = [&appels] { appels << QStringLiteral("group"); };
    tav::Feuille1* f = tavtest::fenetreAvecTexte(kTexte);
    g.nb_mots_differents = 12;

    const QStringList vues = boitesOuvertes(
        [f, indice] { QTest::mouseClick(f->VisualButtonEx1.at(indice), Qt::LeftButton); });
    QCOMPARE(appels, appel.isEmpty() ? QStringList{} : QStringList{appel});
    QCOMPARE(charges, fenetre.isEmpty() ? QStringList{} : QStringList{fenetre});
    // Straight into the exercise: no instruction box first.
    QVERIFY2(vues.isEmpty() || !fenetre.isEmpty(), qPrintable(vues.join(',')));
    QVERIFY(!vues.contains(QStringLiteral("consignes")));
    for (const QString& nom : kFenetres)
        if (!nom.isEmpty())
            rt::Registre::enregistrer(nom, {});
}

void TestAide::panneau_data()
{
    QTest::addColumn<QString>("image");
    QTest::addColumn<int>("bouton");
    QTest::addColumn<QString>("menu"); // the menu whose click it repeats

    QTest::newRow("preferences") << "b_pref" << int(Qt::LeftButton) << "pref";
    QTest::newRow("library") << "b_bib" << int(Qt::LeftButton) << "bib";
    QTest::newRow("results, left button") << "notes_eleve" << int(Qt::LeftButton) << "resul";
    QTest::newRow("results, right button") << "notes_eleve" << int(Qt::RightButton) << "res_groupe";
}

void TestAide::panneau()
{
    QFETCH(QString, image);
    QFETCH(int, bouton);
    QFETCH(QString, menu);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = tavtest::fenetreAvecTexte(kTexte);
    auto* b = f->findChild<rt::BoutonImage*>(image);
    QVERIFY(b);
    f->activer(menu, true);
    const QStringList parMenu = boitesOuvertes([f, menu] { f->action(menu)->trigger(); });
    QVERIFY(!parMenu.isEmpty());
    const QStringList parImage = boitesOuvertes(
        [b, bouton] { QTest::mouseClick(b, Qt::MouseButton(bouton)); });
    QCOMPARE(parImage, parMenu);
}

QTEST_MAIN(TestAide)
#include "test_aide.moc"
