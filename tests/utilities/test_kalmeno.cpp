// Kalmeno's start: the frame, the start form with its menu and picture
// buttons, the text table, and the two ways the program ends.
#include "runtime/echelle.h"
#include "runtime/formes.h"
#include "runtime/menus.h"
#include "runtime/messages.h"
#include "runtime/programme.h"
#include "tests/support/boites.h"
#include "tests/support/environnement.h"
#include "tests/support/kalmeno.h"
#include "utilities/cadre.h"
#include "utilities/demarrage.h"
#include "utilities/editeur_qcm.h"
#include "utilities/editeur_series.h"
#include "utilities/etat.h"
#include "utilities/intro.h"
#include "utilities/textes.h"

#include <QApplication>
#include <QDirIterator>
#include <QMenuBar>
#include <QProcess>
#include <QSet>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using kal::T;

namespace {

// The captions of the frame's menu bar, in order.
QStringList barre(kal::MDIForm1* cadre)
{
    QStringList r;
    for (QAction* a : cadre->menuBar()->actions())
        r << a->objectName() + QLatin1Char('=') + rt::titre(a);
    return r;
}

QMdiSubWindow* active(kal::MDIForm1* cadre) { return cadre->zone->activeSubWindow(); }

// The frame line runs around the start form's own area, 90 twips inside
// its right and bottom edges, and around every control shown on it.
void verifierCadreLigne(kal::Intro* intro)
{
    const QWidget* zone = intro->contenu;
    QTRY_COMPARE(intro->Label8->width(), rt::enPixels(rt::enTwips(zone->width()) - 80));
    QTRY_COMPARE(intro->Label8->height(), rt::enPixels(rt::enTwips(zone->height()) - 80));
    QCOMPARE(intro->Label8->pos(), QPoint(rt::enPixels(-10), rt::enPixels(-10)));
    for (QObject* o : zone->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (w && w != intro->Label8 && !w->isHidden())
            QVERIFY2(intro->Label8->geometry().contains(w->geometry()), qPrintable(w->objectName()));
    }
}

} // namespace

class TestKalmeno : public QObject {
    Q_OBJECT
private slots:
    void demarrage();
    void textes();
    void ligneDuCadre();
    void commandes_data();
    void commandes();
    void tabulation_data();
    void tabulation();
    void chargerNeRameneRien();
    void quitter();
    void fermerLeCadre();
    void programmeReel();
};

void TestKalmeno::demarrage()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    kal::MDIForm1* cadre = tavtest::demarrerKalmeno();
    QVERIFY(cadre);

    // Program folder, drive and language.
    QCOMPARE(kal::g.dossier_appli, env.programme());
    QVERIFY(kal::g.dossier_appli.endsWith(QLatin1Char('/')));
    QCOMPARE(kal::g.lecteur_appli, QString());
    QCOMPARE(kal::g.langue_utilitaire, QStringLiteral("English"));
    QCOMPARE(rt::titreProgramme(), QStringLiteral("Kalmeno"));

    // The frame: design size, centred, the start form maximised in it.
    QCOMPARE(rt::tailleTwips(cadre), QSizeF(8865, 6810));
    const QSizeF ecran = rt::ecranTwips();
    QCOMPARE(cadre->pos(), QPoint(rt::enPixels(static_cast<double>((qRound64(ecran.width()) - 8865) / 2)),
                                  rt::enPixels(static_cast<double>((qRound64(ecran.height()) - 6810) / 2))));
    QCOMPARE(cadre->zone->background().color(), QColor(Qt::white));
    kal::Intro* intro = rt::existante<kal::Intro>();
    QVERIFY(intro);
    QCOMPARE(active(cadre), intro);
    QVERIFY(intro->isMaximized());
    QCOMPARE(intro->windowTitle(), QStringLiteral("Toolbox"));
    QCOMPARE(cadre->windowTitle(), QStringLiteral("Util_tavoro - [Toolbox]"));

    // The frame's menu bar shows the start form's menu.
    QCOMPARE(barre(cadre), QStringList{QStringLiteral("=File")});
    QCOMPARE(intro->fichier->objectName(), QStringLiteral("fichier"));
    QStringList items;
    for (QAction* a : intro->fichier->actions())
        items << a->objectName() + QLatin1Char('=') + (a->isSeparator() ? QStringLiteral("-") : rt::titre(a));
    QCOMPARE(items, (QStringList{"qcm=Quiz", "intrus=Intrder", "outils=Frequent words",
                                 "mots_identiques=Similar words", "menu_consigne=Instructions", "trait=-",
                                 "quitter=Quit"}));

    // The texts of the start form.
    const QList<QPair<QLabel*, QString>> etiquettes{
        {intro->Label13, "Toolbox"},
        {intro->Label1, "Toolbox"},
        {intro->Label2, "creation of external files for Tavoro"},
        {intro->Label4, QStringLiteral("Version 3.5 for %1").arg(rt::nomDuSysteme(QSysInfo::kernelType()))},
        {intro->Label3, kal::texte(T::Notice)},
        {intro->Label10, "T"},
        {intro->Label9, "avoro"},
        {intro->Label7, "file for the Quiz"},
        {intro->Label6, "file for the exercise Intruder"},
        {intro->Label5, kal::texte(T::FileForFrequentWords)},
        {intro->Label12, "external file for the exercise Similar words"},
        {intro->Label11, "file with Instructions"}};
    for (const auto& [etiquette, texte] : etiquettes)
        QCOMPARE(etiquette->text(), texte);
    QVERIFY(intro->Label5->text().contains(QStringLiteral("Frequent words")));
    // The shadow lies under the red title, 45 twips right and 30 lower.
    QCOMPARE(intro->Label1->pos() - intro->Label13->pos(), QPoint(rt::enPixels(45), rt::enPixels(30)));
    QVERIFY(intro->contenu->children().indexOf(intro->Label1) < intro->contenu->children().indexOf(intro->Label13));

    // The help switch: hidden, ticked, and what the editors read.
    QCOMPARE(intro->aide_activer->text(), QStringLiteral("enabled help messages"));
    QVERIFY(intro->aide_activer->isHidden());
    QVERIFY(intro->aide_activer->isChecked());
    QCOMPARE(kal::aide_activer(), 1);

    // Five picture buttons in a column, each with a picture.
    for (int i = 1; i <= 5; ++i) {
        auto* b = intro->contenu->findChild<rt::BoutonImage*>(QStringLiteral("VisualButtonEx%1").arg(i));
        QVERIFY(b);
        QCOMPARE(b->geometry(), QRect(rt::enPixels(1320), rt::enPixels(3240 + (i - 1) * 600), rt::enPixels(615),
                                      rt::enPixels(615)));
        QVERIFY(!b->pixmap().isNull());
    }
    verifierCadreLigne(intro);
}

void TestKalmeno::textes()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    kal::textes_anglais();
    const int n = static_cast<int>(T::Nombre);
    // Every entry is filled, and each is named by a text of its own.
    QSet<QString> vus;
    for (int i = 0; i < n; ++i) {
        const QString& t = kal::texte(static_cast<T>(i));
        QVERIFY2(!t.trimmed().isEmpty(), qPrintable(QString::number(i)));
        QVERIFY2(!vus.contains(t), qPrintable(t));
        vus.insert(t);
    }
    // Callers glue these to names and numbers: exactly these carry a blank
    // at an end.
    const QSet<T> avecBlanc{T::RecordingError, T::ReadingError, T::OpenIntruderFile, T::FileBlank,
                            T::DontExist, T::QuestionsFromTheQuiz, T::WordsOfTheFile,
                            T::ThreeFilesForEachText, T::TextTooShort, T::InstructionsForTheGroup,
                            T::MissingWords, T::Contains, T::Series};
    for (int i = 0; i < n; ++i) {
        const QString& t = kal::texte(static_cast<T>(i));
        QCOMPARE(t != t.trimmed(), avecBlanc.contains(static_cast<T>(i)));
    }
    QCOMPARE(kal::texte(T::RecordingError), QStringLiteral("recording error "));
    QCOMPARE(kal::texte(T::DontExist), QStringLiteral(" don't exist!"));
    QCOMPARE(kal::texte(T::Series), QStringLiteral(" series "));
    QCOMPARE(kal::texte(T::ThreeFilesForEachText),
             QStringLiteral("3 files (extension  .da1, da2 et da3) for each text "));
    QCOMPARE(kal::texte(T::InstructionsForTheGroup), QStringLiteral("Intructions for the group: "));
    QCOMPARE(kal::texte(T::NoInstructionsForYourGroup), QStringLiteral("There are no instructions for your goup!"));
    QCOMPARE(kal::texte(T::Intrder), QStringLiteral("Intrder"));
    QCOMPARE(kal::texte(T::DeleteThisQuestion), QStringLiteral("Delete this question: are you sure?"));
    // A second fill gives the same table.
    const QString avant = kal::texte(T::Maxi400Series);
    kal::textes_anglais();
    QCOMPARE(kal::texte(T::Maxi400Series), avant);
}

void TestKalmeno::ligneDuCadre()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    kal::MDIForm1* cadre = tavtest::demarrerKalmeno();
    kal::Intro* intro = rt::existante<kal::Intro>();
    for (const QSize taille : {QSize(700, 520), QSize(500, 380), QSize(900, 640)}) {
        cadre->resize(taille);
        QTRY_COMPARE(cadre->size(), taille);
        verifierCadreLigne(intro);
        // Smaller than the start form needs: it scrolls.
        if (taille.height() < 400)
            QTRY_VERIFY(intro->defilement->verticalScrollBar()->isVisible());
    }
}

void TestKalmeno::commandes_data()
{
    QTest::addColumn<QString>("commande");
    QTest::addColumn<QString>("forme");
    QTest::addColumn<bool>("maximisee");
    QTest::addColumn<QStringList>("menus");   // the frame's menu bar with the editor in front
    QTest::addColumn<QString>("titre");       // the frame's caption
    const QStringList aide{QStringLiteral("aide=Help")};
    QTest::newRow("menu Quiz") << "qcm" << "Kalmeno.Feuille1" << true << aide << "Util_tavoro - [Quiz]";
    QTest::newRow("button 1") << "VisualButtonEx1" << "Kalmeno.Feuille1" << true << aide << "Util_tavoro - [Quiz]";
    QTest::newRow("menu Intrder") << "intrus" << "Form_intrus" << true << aide << "Util_tavoro - [Intrder]";
    QTest::newRow("button 2") << "VisualButtonEx2" << "Form_intrus" << true << aide << "Util_tavoro - [Intrder]";
    // The function-word editor opens at its design size.
    QTest::newRow("menu Frequent words") << "outils" << "feuille_outils" << false << aide << "Util_tavoro";
    QTest::newRow("button 3") << "VisualButtonEx3" << "feuille_outils" << false << aide << "Util_tavoro";
    QTest::newRow("menu Similar words") << "mots_identiques" << "mot_discr" << true << aide
                                        << "Util_tavoro - [Similar words]";
    QTest::newRow("button 4") << "VisualButtonEx4" << "mot_discr" << true << aide << "Util_tavoro - [Similar words]";
    // Without its file the editor says so while it loads, then comes to
    // the front all the same, with one empty series.
    QTest::newRow("button 4, no discrim.lim")
        << "VisualButtonEx4" << "mot_discr" << true << aide << "Util_tavoro - [Similar words]";
    // The instructions editor has no menu.
    QTest::newRow("menu Instructions") << "menu_consigne" << "Kalmeno.consignes" << true << QStringList()
                                       << "Util_tavoro - [Instruction]";
    QTest::newRow("button 5") << "VisualButtonEx5" << "Kalmeno.consignes" << true << QStringList()
                              << "Util_tavoro - [Instruction]";
}

void TestKalmeno::commandes()
{
    QFETCH(QString, commande);
    QFETCH(QString, forme);
    QFETCH(bool, maximisee);
    QFETCH(QStringList, menus);
    QFETCH(QString, titre);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    const bool sansSeries = QString::fromLatin1(QTest::currentDataTag()).endsWith(QLatin1String("no discrim.lim"));
    if (!sansSeries)
        env.ecrire(QStringLiteral("discrim.lim"), "/a/b/c/d/e/f/\r\n");
    kal::MDIForm1* cadre = tavtest::demarrerKalmeno();
    QVERIFY(QTest::qWaitForWindowActive(cadre));
    kal::Intro* intro = rt::existante<kal::Intro>();
    tavtest::Repondeur rep;
    tavtest::MessageVu vu;
    if (sansSeries)
        tavtest::repondreMessage(rep, QMessageBox::Ok, &vu);
    if (QAction* a = intro->fichier->findChild<QAction*>(commande))
        a->trigger();
    else
        tavtest::cliquerSur(intro->contenu, commande);
    QCoreApplication::processEvents();
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    if (sansSeries)
        QCOMPARE(vu.texte, QStringLiteral("File <discrim.lim> don't exist!"));
    if (forme.isEmpty()) {
        QCOMPARE(cadre->zone->subWindowList().size(), 1);
        QCOMPARE(active(cadre), intro);
        return;
    }
    QWidget* w = rt::Registre::existante(forme);
    QVERIFY(w);
    QCOMPARE(active(cadre), w);
    QCOMPARE(w->isMaximized(), maximisee);
    QCOMPARE(cadre->zone->subWindowList().size(), 2);
    // The editor's menu takes the place of the start form's.
    QCOMPARE(barre(cadre), menus);
    QCOMPARE(cadre->windowTitle(), titre);
    // The keyboard is in the editor, the frame the active window.
    QTRY_VERIFY(cadre->isActiveWindow());
    QTRY_VERIFY(QApplication::focusWidget() && w->isAncestorOf(QApplication::focusWidget()));
    if (auto* series = qobject_cast<kal::MotDiscr*>(w)) {
        QCOMPARE(QApplication::focusWidget(), series->Text1[0]);
        if (sansSeries) {
            QCOMPARE(series->compteur->text(), QStringLiteral("1"));
            for (QLineEdit* t : series->Text1)
                QVERIFY(t->text().isEmpty());
        }
    }
    // Tab goes round the editor's controls: none of its stops is the area
    // that scrolls them, which shows no focus.
    for (QWidget* f = w->nextInFocusChain(); f != w; f = f->nextInFocusChain()) {
        if (w->isAncestorOf(f) && f->isVisibleTo(w) && f->isEnabled() && (f->focusPolicy() & Qt::TabFocus))
            QVERIFY2(!qobject_cast<QScrollArea*>(f), qPrintable(f->objectName()));
    }
    // Back to the start form, which comes back maximised.
    cadre->zone->setActiveSubWindow(intro);
    QVERIFY(intro->isMaximized());
    QCOMPARE(w->isMaximized(), maximisee);
}

// Tab and Shift+Tab go round every control of the editor the keyboard can
// use, in reading order (its columns from top to bottom, the left one
// first), and never out of it to the start form behind it.
void TestKalmeno::tabulation_data()
{
    QTest::addColumn<QString>("commande");
    QTest::addColumn<QString>("forme");
    QTest::addColumn<QStringList>("ordre"); // every control Tab may stop at
    QTest::newRow("Quiz") << "qcm" << "Kalmeno.Feuille1"
                          << QStringList{"Texte1",     "Texte2",     "Texte3",     "Texte4",    "Texte5",
                                         "Commande10", "Commande3",  "Commande2",  "Commande11", "Commande9",
                                         "Commande4",  "Commande12", "Commande8",  "Commande6", "Commande5",
                                         "Commande7",  "Commande13", "Commande1"};
    QTest::newRow("Intrder") << "intrus" << "Form_intrus"
                             << QStringList{"precedente", "suivante",  "nouveau_theme", "sup_theme", "listmot",
                                            "mot_saisi",  "ajouter",   "modifier",      "supprimer", "ouvrir",
                                            QString::fromUtf8("créer"), "sauver", "imprimer", "fin"};
    QTest::newRow("Frequent words") << "outils" << "feuille_outils"
                                    << QStringList{"mots", "texte", "supp_mot", "enr_mot", "Command2", "Command1"};
    QStringList series;
    for (int i = 0; i < 6; ++i)
        series << QStringLiteral("Text1(%1)").arg(i) << QStringLiteral("Text2(%1)").arg(i);
    series << "Command4" << "Command3" << "Command2" << "Command5" << "Command6" << "Command8" << "Command7"
           << "Command1";
    QTest::newRow("Similar words") << "mots_identiques" << "mot_discr" << series;
    QTest::newRow("Instructions") << "menu_consigne" << "Kalmeno.consignes"
                                  << QStringList{"File1", "Text1", "Command2", "Command3", "Command4", "Command1",
                                                 "couper", "copier", "coller"};
}

void TestKalmeno::tabulation()
{
    QFETCH(QString, commande);
    QFETCH(QString, forme);
    QFETCH(QStringList, ordre);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    env.ecrire(QStringLiteral("discrim.lim"), "/a/b/c/d/e/f/\r\n");
    kal::MDIForm1* cadre = tavtest::demarrerKalmeno();
    QVERIFY(QTest::qWaitForWindowActive(cadre));
    QWidget* w = tavtest::ouvrirDepuisMenu(commande, forme);
    QVERIFY(w);
    // What the keyboard can reach now, in that order.
    QStringList attendu;
    for (const QString& nom : ordre) {
        auto* c = w->findChild<QWidget*>(nom);
        QVERIFY2(c, qPrintable(nom));
        if (c->isVisible() && c->isEnabled())
            attendu << nom;
    }
    QVERIFY(!attendu.isEmpty());
    // The editor opens with the keyboard in its first control.
    QTRY_VERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->objectName(), attendu.first());

    const auto tour = [&](Qt::Key touche, Qt::KeyboardModifiers m) {
        QStringList vus;
        for (qsizetype i = 0; i < attendu.size(); ++i) {
            QWidget* f = QApplication::focusWidget();
            if (!f || !w->isAncestorOf(f)) {
                vus << QStringLiteral("outside the editor: %1").arg(f ? f->objectName() : QStringLiteral("none"));
                break;
            }
            vus << f->objectName();
            QTest::keyClick(f, touche, m);
        }
        return vus;
    };
    QCOMPARE(tour(Qt::Key_Tab, Qt::NoModifier), attendu);
    // Round again to the first, then backwards from it.
    QCOMPARE(QApplication::focusWidget()->objectName(), attendu.first());
    QStringList arriere{attendu.first()};
    for (qsizetype i = attendu.size() - 1; i > 0; --i)
        arriere << attendu.at(i);
    QCOMPARE(tour(Qt::Key_Backtab, Qt::ShiftModifier), arriere);
    QCOMPARE(QApplication::focusWidget()->objectName(), attendu.first());
}

void TestKalmeno::chargerNeRameneRien()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    kal::MDIForm1* cadre = tavtest::demarrerKalmeno();
    kal::Intro* intro = rt::existante<kal::Intro>();
    kal::Feuille1* editeur = tavtest::ouvrirEditeurQcm();
    QVERIFY(editeur);
    editeur->Commande5->click(); // some work in the editor
    // Another window comes in front; the menu "Quiz" chosen again leaves
    // the one editor where it is.
    cadre->zone->setActiveSubWindow(intro);
    QCOMPARE(active(cadre), intro);
    QCOMPARE(barre(cadre), QStringList{QStringLiteral("=File")});
    QVERIFY(intro->isMaximized());
    intro->qcm->trigger();
    QCoreApplication::processEvents();
    QCOMPARE(active(cadre), intro);
    QCOMPARE(rt::existante<kal::Feuille1>(), editeur);
    QCOMPARE(cadre->zone->subWindowList().size(), 2);
    QCOMPARE(editeur->nb_questions, 1);
    // The first picture button brings it to the front, as it was.
    tavtest::cliquerSur(intro->contenu, QStringLiteral("VisualButtonEx1"));
    QCOMPARE(active(cadre), editeur);
    QCOMPARE(rt::existante<kal::Feuille1>(), editeur);
    QCOMPARE(editeur->nb_questions, 1);
    QCOMPARE(barre(cadre), QStringList{QStringLiteral("aide=Help")});
}

void TestKalmeno::quitter()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tavtest::demarrerKalmeno();
    kal::Feuille1* editeur = tavtest::ouvrirEditeurQcm();
    // Quit ends at once: nothing asked, no window unloaded on the way.
    tavtest::Repondeur rep;
    rt::existante<kal::Intro>()->quitter->trigger();
    QCOMPARE(env.fins(), 1);
    QCOMPARE(rt::existante<kal::Feuille1>(), editeur);
    QVERIFY(rt::existante<kal::Intro>());
    QVERIFY(rt::existante<kal::MDIForm1>());
    QTest::qWait(100);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
}

void TestKalmeno::fermerLeCadre()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    kal::MDIForm1* cadre = tavtest::demarrerKalmeno();
    kal::Feuille1* editeur = tavtest::ouvrirEditeurQcm();
    // Six questions not saved: closing the frame asks nothing.
    editeur->nb_questions = 6;
    tavtest::Repondeur rep;
    QVERIFY(!cadre->close());
    QCOMPARE(env.fins(), 1);
    QVERIFY(!rt::existante<kal::Feuille1>());
    QVERIFY(!rt::existante<kal::Intro>());
    QVERIFY(!rt::existante<kal::MDIForm1>());
    QTest::qWait(100);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QVERIFY(!QDirIterator(env.programme(), QDir::Files).hasNext());
}

void TestKalmeno::programmeReel()
{
    // The real program, started from a copy of the program folder: it runs
    // and writes nothing into its folder at start.
    const QString source = qEnvironmentVariable("TAVORO_PROGRAM_DIR") + QStringLiteral("/Kalmeno");
    QVERIFY2(QFileInfo::exists(source), qPrintable(source));
    QTemporaryDir racine;
    const QString programme = racine.path() + QStringLiteral("/programme");
    QVERIFY(QDir().mkpath(programme));
    QVERIFY(QFile::copy(source, programme + QStringLiteral("/Kalmeno")));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), racine.path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), racine.path() + QStringLiteral("/donnees"));
    QProcess p;
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(racine.path());
    p.start(programme + QStringLiteral("/Kalmeno"), {});
    QVERIFY(p.waitForStarted(5000));
    QTest::qWait(700);
    QCOMPARE(p.state(), QProcess::Running);
    QCOMPARE(QDir(programme).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"Kalmeno"});
    p.kill();
    p.waitForFinished(5000);
}

QTEST_MAIN(TestKalmeno)
#include "test_kalmeno.moc"
