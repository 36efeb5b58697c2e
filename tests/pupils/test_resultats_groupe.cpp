// The group results window and the export menu of the main window, on a
// real group file: the table, the pupil put aside (saved first, then
// released), the export question and its failure, the side panel's
// picture, and the printout on the page model.
#include "app/boites.h"
#include "app/etat.h"
#include "app/feuille1.h"
#include "pupils/drapeaux.h"
#include "pupils/magasin.h"
#include "pupils/resultats_groupe.h"
#include "runtime/formes.h"
#include "runtime/imprimante.h"
#include "runtime/menus.h"
#include "runtime/nombres.h"
#include "tests/support/boites.h"
#include "tests/support/environnement.h"
#include "tests/support/fiches.h"
#include "tests/support/listes.h"
#include "tests/support/texte.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTest>

using tav::g;
using tavtest::fiche;
using tavtest::groupe;
namespace mg = tav::magasin;

namespace {

QString n20(const QString& nom) { return mg::nom20(nom); }

// The main window on a text, the group cm1.tav current.
tav::Feuille1* preparer(tavtest::Environnement& env, const QByteArray& fichier)
{
    tavtest::preparerEtat(env);
    if (!fichier.isNull())
        env.ecrire("cm1.tav", fichier);
    tav::Feuille1* f = tavtest::fenetreAvecTexte(QStringLiteral("The cat sleeps on the mat. The dog runs away."));
    g.fichier_groupe = QStringLiteral("cm1.tav");
    f->activer(QStringLiteral("groupe"), true);
    return f;
}

// Anna is the current pupil, held by her flag, with results pending.
void annaCourante()
{
    g.nom_eleve = n20("Anna");
    QCOMPARE(tav::prendre_drapeau(g.nom_eleve, g.fichier_groupe), 0);
    g.fiche_eleve = fiche("Anna", 9000, 90, 43);
    g.resultats_a_sauver = 1;
}

QStringList drapeaux(const tavtest::Environnement& env)
{
    return QDir(env.programme() + "flags").entryList(QDir::Files);
}

QStringList lignes(QWidget* w)
{
    return tavtest::elements(w->findChild<QListWidget*>(QStringLiteral("liste_eleves")));
}

// Answers the table: keeps its rows, then "Ok".
void lireTableau(tavtest::Repondeur& rep, QStringList& rows)
{
    rep.attendre(QStringLiteral("resultats_groupe"), [&rows](QWidget* w) {
        rows = lignes(w);
        tavtest::cliquerSur(w, QStringLiteral("Command1"));
    });
}

void repondreOuiNon(tavtest::Repondeur& rep, bool oui, const std::function<void()>& avant = {})
{
    rep.attendre(QStringLiteral("aff_input"), [oui, avant](QWidget* w) {
        if (avant)
            avant();
        tavtest::cliquerSur(w, oui ? QStringLiteral("bouton_oui") : QStringLiteral("bouton_non"));
    });
}

void fermerMessage(tavtest::Repondeur& rep, QString* texte = nullptr)
{
    rep.attendre(QStringLiteral("aff_msg"), [texte](QWidget* w) {
        auto* m = static_cast<tav::AffMsg*>(w);
        if (texte)
            *texte = m->Label1->text() + (m->danger->isHidden() ? QString() : QStringLiteral(" [danger]"));
        tavtest::cliquerSur(w, QStringLiteral("Command1"));
    });
}

// The pupil is "new" afterwards, as the pupil picker leaves him.
void verifierNouveau(tav::Feuille1* f, const tavtest::Environnement& env)
{
    QCOMPARE(g.nom_eleve, QStringLiteral("new"));
    QCOMPARE(g.resultats_a_sauver, 0);
    QCOMPARE(g.fiche_eleve.nom, n20("new"));
    QCOMPARE(g.fiche_eleve.vitesse, 0);
    QCOMPARE(rt::titre(f->menu(QStringLiteral("eleve"))), QStringLiteral("Pupil:new"));
    QVERIFY(!f->estActif(QStringLiteral("progression")));
    QCOMPARE(drapeaux(env), QStringList());
}

// Opens the group's table, prints it and closes it: the page model.
QList<rt::ElementPage> imprimerTableau(tav::Feuille1* f)
{
    tavtest::Repondeur rep;
    QList<rt::ElementPage> page;
    rep.attendre(QStringLiteral("resultats_groupe"), [&page](QWidget* w) {
        tavtest::cliquerSur(w, QStringLiteral("Command2"));
        page = rt::Imprimante::instance().page();
        tavtest::cliquerSur(w, QStringLiteral("Command1"));
    });
    f->action(QStringLiteral("res_groupe"))->trigger();
    if (!rep.termine())
        qWarning("%s", qPrintable(rep.erreurs().join('\n')));
    return page;
}

} // namespace

class TestResultatsGroupe : public QObject {
    Q_OBJECT
private slots:
    void ligne_data();
    void ligne();
    void tableau_data();
    void tableau();
    void tableauApresSauvegarde_data();
    void tableauApresSauvegarde();
    void exporter_data();
    void exporter();
    void exportEchoue();
    void panneau();
    void impression();
    void impressionSurPlusieursFeuilles();
};

void TestResultatsGroupe::ligne_data()
{
    QTest::addColumn<int>("vitesse");
    QTest::addColumn<int>("comprehension");
    QTest::addColumn<int>("efficacite");
    QTest::addColumn<QString>("suite"); // the row after the 20-character name

    QTest::newRow("columns") << 12345 << 67 << 44 << " 12345   67      44";
    QTest::newRow("speed as stored") << 45000 << 80 << 193 << " 45000   80      193";
    QTest::newRow("wider than a column") << 123456789 << 100 << 300 << " 123456789 100     300";
    // Values no result can make (a damaged record): blank columns.
    QTest::newRow("negative") << -5 << -1 << -3 << QString(16, QLatin1Char(' '));
    QTest::newRow("comprehension over 100") << 12000 << 16843009 << 51 << " 12000  " + QString(8, QLatin1Char(' '));
    QTest::newRow("efficiency over 300") << 12000 << 80 << 301 << " 12000   80     ";
}

void TestResultatsGroupe::ligne()
{
    QFETCH(int, vitesse);
    QFETCH(int, comprehension);
    QFETCH(int, efficacite);
    QFETCH(QString, suite);
    QCOMPARE(tav::ligne_resultats_groupe(fiche("Anna", vitesse, comprehension, efficacite)), n20("Anna") + suite);
}

void TestResultatsGroupe::tableau_data()
{
    QTest::addColumn<QByteArray>("fichier"); // null: no group file
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("nbEleves");

    // Sorted by name without regard to case, whatever the record order; a
    // record that holds no pupil is counted, not listed.
    QByteArray quatre = groupe({fiche("Zoe", 100), fiche("", 0), fiche("anna", 12345, 67, 44), fiche("Bob", 200)});
    quatre[92] = '\0';
    QTest::newRow("three pupils") << quatre
                                  << QStringList{n20("anna") + " 12345   67      44", n20("Bob") + " 200     0       0",
                                                 n20("Zoe") + " 100     0       0"}
                                  << 4;
    QTest::newRow("empty group") << QByteArray("") << QStringList() << 0;
    QTest::newRow("no group file") << QByteArray() << QStringList() << 0;
}

void TestResultatsGroupe::tableau()
{
    QFETCH(QByteArray, fichier);
    QFETCH(QStringList, rows);
    QFETCH(int, nbEleves);
    tavtest::Environnement env;
    tav::Feuille1* f = preparer(env, fichier);
    annaCourante();
    g.resultats_a_sauver = 0; // nothing pending: no question
    g.nb_eleves = 99;

    QStringList vues;
    QString titre;
    tavtest::Repondeur rep;
    rep.attendre(QStringLiteral("resultats_groupe"), [&](QWidget* w) {
        vues = lignes(w);
        titre = w->windowTitle();
        tavtest::cliquerSur(w, QStringLiteral("Command1"));
    });
    f->action(QStringLiteral("res_groupe"))->trigger();
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(vues, rows);
    QCOMPARE(titre, QStringLiteral("Resultats of the group"));
    QCOMPARE(g.nb_eleves, nbEleves);
    QVERIFY(env.existe("cm1.tav"));
    QCOMPARE(rt::Registre::existante(QStringLiteral("resultats_groupe")), nullptr);
    verifierNouveau(f, env);
}

void TestResultatsGroupe::tableauApresSauvegarde_data()
{
    QTest::addColumn<bool>("sauver");
    QTest::addColumn<QString>("ligneAnna");
    QTest::newRow("saved first") << true << n20("Anna") + " 9000    90      43";
    QTest::newRow("not saved") << false << n20("Anna") + " 100     50      0";
}

void TestResultatsGroupe::tableauApresSauvegarde()
{
    QFETCH(bool, sauver);
    QFETCH(QString, ligneAnna);
    tavtest::Environnement env;
    tav::Feuille1* f = preparer(env, groupe({fiche("Anna", 100, 50), fiche("Bob", 200)}));
    annaCourante();

    // The save question comes before the table, and the pupil is still
    // held while it is open.
    QStringList heldDuringQuestion;
    QStringList vues;
    tavtest::Repondeur rep;
    repondreOuiNon(rep, sauver, [&] { heldDuringQuestion = drapeaux(env); });
    if (sauver)
        fermerMessage(rep);
    lireTableau(rep, vues);
    f->action(QStringLiteral("res_groupe"))->trigger();
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(heldDuringQuestion, QStringList{"Annacm1.flg"});
    QCOMPARE(vues.value(0), ligneAnna);
    verifierNouveau(f, env);
}

void TestResultatsGroupe::exporter_data()
{
    QTest::addColumn<bool>("oui");
    QTest::addColumn<bool>("pendants");   // results pending
    QTest::addColumn<bool>("sauver");     // answer to the save question
    QTest::newRow("No") << false << true << false;
    QTest::newRow("Yes, nothing pending") << true << false << false;
    QTest::newRow("Yes, pending, saved") << true << true << true;
    QTest::newRow("Yes, pending, not saved") << true << true << false;
}

void TestResultatsGroupe::exporter()
{
    QFETCH(bool, oui);
    QFETCH(bool, pendants);
    QFETCH(bool, sauver);
    tavtest::Environnement env;
    const QByteArray avant = groupe({fiche("Anna", 100, 50), fiche("Bob", 200)});
    tav::Feuille1* f = preparer(env, avant);
    annaCourante();
    g.resultats_a_sauver = pendants ? 1 : 0;

    QString question;
    QMessageBox::StandardButton defaut = QMessageBox::NoButton;
    QMessageBox::Icon icone = QMessageBox::Warning;
    QByteArray exportPendantQuestion;
    tavtest::Repondeur rep;
    rep.attendre(QStringLiteral("MsgBox"), [&](QWidget* w) {
        auto* mb = static_cast<QMessageBox*>(w);
        question = mb->windowTitle() + QLatin1Char('|') + mb->text();
        defaut = mb->standardButton(mb->defaultButton());
        icone = mb->icon();
        mb->button(oui ? QMessageBox::Yes : QMessageBox::No)->click();
    });
    if (oui && pendants) {
        // The file is written before the save question comes up.
        repondreOuiNon(rep, sauver, [&] { exportPendantQuestion = env.lire("cm1.xls"); });
        if (sauver)
            fermerMessage(rep);
    }
    f->action(QStringLiteral("resul_gr"))->trigger();
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(question, QStringLiteral("Tavoro 32 US|Export the results of the group \n The filename is: cm1.xls"));
    QCOMPARE(defaut, QMessageBox::No);
    QCOMPARE(icone, QMessageBox::NoIcon);

    if (!oui) {
        // Nothing changes: no file, the pupil stays chosen and held.
        QVERIFY(!env.existe("cm1.xls"));
        QCOMPARE(g.nom_eleve, n20("Anna"));
        QCOMPARE(g.resultats_a_sauver, 1);
        QCOMPARE(g.fiche_eleve.vitesse, 9000);
        QCOMPARE(drapeaux(env), QStringList{"Annacm1.flg"});
        return;
    }
    // The export holds the group file as it stood before the save.
    const QByteArray xls = env.lire("cm1.xls");
    QVERIFY(xls.contains("Anna                \t 100\t 50\t 0\t"));
    QVERIFY(xls.contains("Bob                 \t 200\t"));
    QCOMPARE(xls.count("\r\n"), 3);
    if (pendants)
        QCOMPARE(exportPendantQuestion, xls);
    QCOMPARE(env.lire("cm1.tav") == avant, !sauver);
    verifierNouveau(f, env);
}

void TestResultatsGroupe::exportEchoue()
{
    tavtest::Environnement env;
    tav::Feuille1* f = preparer(env, groupe({fiche("Anna", 100, 50)}));
    annaCourante();
    // A folder holds the export's name: the file cannot be written.
    QVERIFY(QDir().mkpath(env.programme() + "cm1.xls"));

    QString message;
    tavtest::Repondeur rep;
    rep.attendre(QStringLiteral("MsgBox"), [](QWidget* w) {
        tavtest::cliquerBouton(w, QMessageBox::Yes);
    });
    fermerMessage(rep, &message);
    f->action(QStringLiteral("resul_gr"))->trigger();
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QVERIFY(message.endsWith(QStringLiteral(" [danger]")));
    const QString ecart = tavtest::ecartMessageEchec(message.chopped(9), QStringLiteral("The results were not exported"),
                                                     QStringLiteral("a folder stands where the file should be"),
                                                     env.programme() + "cm1.xls");
    QVERIFY2(ecart.isEmpty(), qPrintable(ecart));
    // The menu stops there: no save question, the pupil stays chosen.
    QCOMPARE(g.nom_eleve, n20("Anna"));
    QCOMPARE(g.resultats_a_sauver, 1);
    QCOMPARE(drapeaux(env), QStringList{"Annacm1.flg"});
}

void TestResultatsGroupe::panneau()
{
    tavtest::Environnement env;
    tav::Feuille1* f = preparer(env, groupe({fiche("Anna", 100, 50)}));
    annaCourante();
    g.resultats_a_sauver = 0;

    // The left button: the pupil's results, the pupil kept.
    tavtest::Repondeur rep;
    rep.cliquer(QStringLiteral("resultats"), QStringLiteral("Commande1"));
    QTest::mousePress(f->notes_eleve, Qt::LeftButton);
    QTest::mouseRelease(f->notes_eleve, Qt::LeftButton);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(g.nom_eleve, n20("Anna"));

    // Any other button: the group's results, the pupil put aside.
    QStringList vues;
    lireTableau(rep, vues);
    QTest::mousePress(f->notes_eleve, Qt::RightButton);
    QTest::mouseRelease(f->notes_eleve, Qt::RightButton);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(vues, QStringList{n20("Anna") + " 100     50      0"});
    verifierNouveau(f, env);
}

void TestResultatsGroupe::impression()
{
    tavtest::Environnement env;
    tav::Feuille1* f = preparer(env, groupe({fiche("Zoe", 100), fiche("anna", 12345, 67, 44), fiche("Bob", 200)}));
    tavtest::SortiePdf pdf;
    const QList<rt::ElementPage> page = imprimerTableau(f);
    QVERIFY(pdf.contenu().startsWith("%PDF"));

    // The page's width, from a document of its own that is then dropped.
    rt::Imprimante& p = rt::Imprimante::instance();
    const QString regle(static_cast<qsizetype>(rt::arrondi(p.ScaleWidth())), QLatin1Char('_'));
    p.abandonner();
    QVERIFY(regle.size() > 60);
    const QStringList textes = {"Results of cm1.tav",
                                regle,
                                "NAME:           words/hour_Comprehension_Efficiency",
                                regle,
                                n20("anna") + " 12345   67      44",
                                n20("Bob") + " 200     0       0",
                                n20("Zoe") + " 100     0       0"};
    // Each print goes down one line of the 12-point font, a little more
    // than one line of the grid.
    QCOMPARE(page.size(), textes.size());
    const double h = page[1].y - page[0].y;
    QVERIFY(h >= 1 && h < 1.5);
    const QList<QPointF> places = {{5, 1}, {0, 1 + h}, {5, 1 + 2 * h}, {0, 1 + 3 * h},
                                   {5, 5}, {5, 5 + h}, {5, 5 + 2 * h}};
    for (int i = 0; i < page.size(); ++i) {
        QCOMPARE(page[i].texte, textes[i]);
        QCOMPARE(QPointF(page[i].x, page[i].y), places[i]);
        QCOMPARE(page[i].unite, rt::UnitePapier::Caracteres);
        QCOMPARE(page[i].taillePolice, 12.0);
        QCOMPARE(page[i].feuille, 1);
    }
}

void TestResultatsGroupe::impressionSurPlusieursFeuilles()
{
    tavtest::Environnement env;
    QList<tav::FicheEleve> fiches;
    for (int i = 1; i <= 130; ++i)
        fiches << fiche(QStringLiteral("P%1").arg(i, 3, 10, QLatin1Char('0')), i);
    tav::Feuille1* f = preparer(env, groupe(fiches));
    tavtest::SortiePdf pdf;
    const QList<rt::ElementPage> page = imprimerTableau(f);
    const QByteArray contenu = pdf.contenu();
    // The page's height, from a document of its own that is then dropped.
    rt::Imprimante& p = rt::Imprimante::instance();
    const double hauteur = p.ScaleHeight();
    p.abandonner();

    // The heading and its rules on the first sheet only; then every row once,
    // in list order, from line 5 of each sheet down to the first line past
    // the page height less 5.
    QCOMPARE(page.size(), 4 + 130);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(page[i].feuille, 1);
    const double h = page[1].y - page[0].y;
    int feuille = 1;
    double y = 5;
    for (int i = 0; i < 130; ++i) {
        const rt::ElementPage& e = page[4 + i];
        QCOMPARE(e.texte, tav::ligne_resultats_groupe(fiches[i]));
        QCOMPARE(e.x, 5.0);
        if (e.feuille != feuille) {
            QCOMPARE(e.feuille, feuille + 1);
            // The sheet before was full.
            QVERIFY(y > hauteur - 5);
            feuille = e.feuille;
            y = 5;
        }
        QCOMPARE(e.y, y);
        y += h;
        QVERIFY(e.y <= hauteur - 5);
    }
    QVERIFY(feuille >= 2);
    // Every sheet reached the PDF.
    QCOMPARE(int(contenu.count("/Type /Page\n")), feuille);
}

QTEST_MAIN(TestResultatsGroupe)
#include "test_resultats_groupe.moc"
