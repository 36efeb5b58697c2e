// The quiz on a real main window holding a current text: quiz files found in
// the group's folder or the program folder, read and refused the way the
// file format says, questions and answers drawn from scripted random
// numbers, real clicks on the answers, the worksheet printed into a PDF,
// and the end folding the mark into the pupil's record. A quiz is taken
// from the keyboard and through the accessibility bus as by a click.
#include "app/etat.h"
#include "app/feuille1.h"
#include "app/lanceur.h"
#include "games/qcm.h"
#include "exercises_text/outils_phrases.h"
#include "runtime/boite_texte.h"
#include "runtime/couleurs.h"
#include "runtime/accessibilite.h"
#include "runtime/echelle.h"
#include "runtime/formes.h"
#include "runtime/hasard.h"
#include "runtime/imprimante.h"
#include "runtime/pointeur.h"
#include "tests/support/boites.h"
#include "tests/support/environnement.h"
#include "tests/support/exercices.h"
#include "tests/support/impression.h"
#include "tests/support/texte.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QDir>
#include <QMessageBox>
#include <QPointer>
#include <QPrinterInfo>
#include <QTest>

using tav::g;
using tav::qcm;

namespace {

const QString kTexte = QStringLiteral("The little cat sleeps on the warm mat. The dog runs in the garden.");

// A quiz of n questions: "<tag> question k", its right answer "<tag> right
// k" and the wrong answers "<tag> wrong k a" .. "c", CR LF after each line.
QByteArray quiz(int n, const QString& tag = QStringLiteral("P"))
{
    QByteArray b;
    for (int k = 1; k <= n; ++k) {
        for (const QString& champ : {QStringLiteral("%1 question %2"), QStringLiteral("%1 right %2"),
                                     QStringLiteral("%1 wrong %2 a"), QStringLiteral("%1 wrong %2 b"),
                                     QStringLiteral("%1 wrong %2 c")})
            b += champ.arg(tag).arg(k).toLatin1() + "\r\n";
    }
    return b;
}

// The first `n` lines of a quiz.
QByteArray lignes(const QByteArray& octets, int n)
{
    QList<QByteArray> l = octets.split('\n');
    QByteArray b;
    for (int i = 0; i < n && i < l.size(); ++i)
        b += l.at(i) + '\n';
    return b;
}

// Empty when the label shows the row of "-" that stands for "no quiz yet":
// as many as the design's `nombre`, or fewer when the label is narrower,
// as many as fit then.
QString ecartTraits(const QLabel* e, int nombre)
{
    const QString t = e->text();
    if (t.isEmpty() || t != QString(t.size(), QLatin1Char('-')) || t.size() > nombre)
        return QStringLiteral("%1 shows \"%2\"").arg(e->objectName(), t);
    const QFontMetrics fm(e->font());
    const int place = e->contentsRect().width();
    if (fm.boundingRect(QRect(), 0, t).width() > place)
        return QStringLiteral("%1: %2 \"-\" do not fit").arg(e->objectName()).arg(t.size());
    if (t.size() < nombre && fm.horizontalAdvance(t + QLatin1Char('-')) <= place - fm.horizontalAdvance(QLatin1Char('x')))
        return QStringLiteral("%1: %2 \"-\" only, more fit").arg(e->objectName()).arg(t.size());
    return QString();
}

qcm* ouvert() { return qobject_cast<qcm*>(rt::Registre::existante(QStringLiteral("qcm"))); }

// The main window with the text "chat.txt" of the group "cm1.tav".
tav::Feuille1* preparer(int bibliotheque = 0)
{
    tav::Feuille1* f = tavtest::fenetreAvecTexte(kTexte);
    g.fichier_texte = QStringLiteral("chat.txt");
    g.fichier_groupe = QStringLiteral("cm1.tav");
    g.bibliotheque_groupe = bibliotheque;
    return f;
}

// Opens the quiz by the launcher, the way the toolbar does.
qcm* lancer()
{
    tav::lancer_exercice(14);
    qcm* w = ouvert();
    if (w && !QTest::qWaitForWindowExposed(w))
        qWarning("quiz window not exposed");
    return w;
}

// Draws that all land on the first place: the first question left in play,
// its answers in file order (right answer in the first box).
void tiragesEnTete(int n = 200) { rt::scripterTirages(QList<float>(n, 0.0f)); }

// A real click on a file of the list.
void cliquerFichier(qcm* w, const QString& nom)
{
    const QList<QListWidgetItem*> items = w->Fichier1->findItems(nom, Qt::MatchExactly);
    QVERIFY2(items.size() == 1, qPrintable(nom));
    const QRect r = w->Fichier1->visualItemRect(items.first());
    QTest::mouseClick(w->Fichier1->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
}

void cliquer(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center()); }

// The answer boxes showing the right answer of the question shown, or not.
QList<tav::EtiquetteActive*> boites(qcm* w, bool justes)
{
    QList<tav::EtiquetteActive*> r;
    for (tav::EtiquetteActive* e : w->Etiquette10)
        if ((e->text() == w->table_qcm[w->question_tiree][2]) == justes)
            r << e;
    return r;
}
// Clicks a box showing the right answer, or a wrong one; fails when none
// does (no question shown).
void repondre(qcm* w, bool juste)
{
    const QList<tav::EtiquetteActive*> l = boites(w, juste);
    QVERIFY2(!l.isEmpty(), juste ? "no box shows the right answer" : "no box shows a wrong answer");
    cliquer(l.first());
}
void repondreJuste(qcm* w) { repondre(w, true); }
void repondreFaux(qcm* w) { repondre(w, false); }

QStringList textes(const QList<tav::EtiquetteActive*>& l)
{
    QStringList r;
    for (const auto* e : l)
        r << e->text();
    return r;
}

QColor encre(const QWidget* w) { return w->palette().color(QPalette::WindowText); }

// Gone once the deferred deletion has run.
bool disparue(const QPointer<qcm>& w)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return w.isNull() && !ouvert();
}

// The record as the end may change it (slot 12).
using tavtest::Releve;
Releve releve() { return tavtest::releve(12); }

// Back on the main window: toolbar and text shown, the text in black.
void verifierRetour(tav::Feuille1* f)
{
    QVERIFY(tavtest::texteMontre(f));
    QCOMPARE(encre(f->Texte1), rt::QBColor(0));
    QCOMPARE(f->Texte1->palette().color(QPalette::Text), rt::QBColor(0));
}

} // namespace

class TestQcm : public QObject {
    Q_OBJECT
private slots:
    void ouverture_data();
    void ouverture();
    void aide();
    void dossiers_data();
    void dossiers();
    void lecture_data();
    void lecture();
    void sansSouris_data();
    void sansSouris();
    void questionAvantQuiz();
    void animations();
    void partie();
    void cinqJustes();
    void fin_data();
    void fin();
    void finDeuxFois();
    void impression_data();
    void impression();
    void sansImprimante();
};

void TestQcm::ouverture_data()
{
    QTest::addColumn<bool>("menu");
    QTest::newRow("launcher 14") << false;
    QTest::newRow("menu Quiz") << true;
}

void TestQcm::ouverture()
{
    QFETCH(bool, menu);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = preparer();
    env.ecrire(QStringLiteral("b.qcm"), quiz(5));
    env.ecrire(QStringLiteral("a.qcm"), quiz(6));
    env.ecrire(QStringLiteral("notes.txt"), "x");

    // No instruction box on either road; the menu's hourglass gives way to
    // the arrow once the window is loaded.
    tavtest::Repondeur rep;
    if (menu)
        f->action(QStringLiteral("quiz"))->trigger();
    else
        tav::lancer_exercice(14);
    qcm* w = ouvert();
    QVERIFY(w);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QVERIFY(rep.termine());
    QVERIFY(!w->isModal());
    QCOMPARE(rt::pointeurEcran(), rt::Pointeur::Fleche);

    // Captions from the text table, the design texts, the counters at 0.
    const QList<QPair<QWidget*, QString>> legendes = {
        {w->Commande1, "End"}, {w->Suivante, "Next"}, {w->Etiquette11, "correct answers:"},
        {w->Etiquette3, "number of tries:"}, {w->repondre, "Click on the answer"}, {w->serie, "Choose a file"},
        {w->Etiquette7, "question n°"}, {w->Etiquette8, "there are:"}, {w->oui, "YES!"}, {w->non, "NO!"},
        {w->suite, ">"}, {w->Etiquette5, "0"}, {w->Etiquette6, "0"}, {w->score, "0"}, {w->ncoup, "0"}};
    for (const auto& [c, t] : legendes) {
        const QString vu = qobject_cast<QLabel*>(c) ? static_cast<QLabel*>(c)->text()
                                                   : static_cast<QPushButton*>(c)->text();
        QCOMPARE(vu, t);
    }
    QVERIFY2(ecartTraits(w->question, 87).isEmpty(), qPrintable(ecartTraits(w->question, 87)));
    for (tav::EtiquetteActive* e : w->Etiquette10) {
        QVERIFY2(ecartTraits(e, 81).isEmpty(), qPrintable(ecartTraits(e, 81)));
        QVERIFY(!e->isEnabled());
    }
    QCOMPARE(w->Etiquette10[3]->objectName(), QStringLiteral("Etiquette10(3)"));

    // What shows while a file is to be chosen.
    for (QWidget* c : std::initializer_list<QWidget*>{w->Etiquette2, w->Etiquette9, w->serie, w->Dessin1, w->dessin2,
                                                      w->Dessin4, w->hand, w->handbis, w->question, w->bulle,
                                                      w->Fichier1, w->Commande1, w->suite, w->Picture1})
        QVERIFY2(rt::visible(c), qPrintable(c->objectName()));
    for (QWidget* c : std::initializer_list<QWidget*>{w->Suivante, w->imp, w->vox, w->mainh, w->repondre, w->oui,
                                                      w->non, w->Dessin3, w->Dessin5})
        QVERIFY2(!rt::visible(c), qPrintable(c->objectName()));
    QVERIFY(!w->suite->isEnabled());

    // Only the list's animation runs.
    QCOMPARE(w->Minuterie1->interval(), 500);
    QCOMPARE(w->Minuterie2->interval(), 400);
    QCOMPARE(w->Minuterie3->interval(), 300);
    QVERIFY(w->Minuterie1->enabled());
    QVERIFY(!w->Minuterie2->enabled());
    QVERIFY(!w->Minuterie3->enabled());

    QCOMPARE(rt::fond(w->Etiquette9), QColor(183, 166, 234));
    QCOMPARE(rt::fond(w->zone), rt::QBColor(15));
    for (QWidget* b : {static_cast<QWidget*>(w->Commande1), static_cast<QWidget*>(w->Suivante),
                       static_cast<QWidget*>(w->suite)})
        QCOMPARE(rt::fond(b), QColor(217, 239, 34));
    // The background and the question's band run to the right edge of the
    // window, and not past it.
    for (QLabel* fond : {static_cast<QLabel*>(w->Etiquette9), static_cast<QLabel*>(w->Etiquette2)})
        QTRY_COMPARE(fond->x() + fond->width(), w->zone->width());

    QCOMPARE(w->lettres_questions.size(), 50);
    QCOMPARE(w->lettres_questions.front(), QLatin1Char('A'));
    QCOMPARE(w->lettres_questions.back(), QLatin1Char('r'));
    QCOMPARE(w->nb_essais, 1);
    QCOMPARE(w->nom_qcm, QStringLiteral("chat.qcm"));
    // The quiz files of the program folder, in order.
    QCOMPARE(QDir(w->Fichier1->dossier()), QDir(env.programme()));
    QCOMPARE(w->Fichier1->noms(), (QStringList{"a.qcm", "b.qcm"}));

    // The main window's text stays hidden only when the results window
    // hid it: here it is as it was.
    QVERIFY(rt::visible(f->Texte1));
    // One instance: the launcher again raises the same window.
    tav::lancer_exercice(14);
    QCOMPARE(ouvert(), w);
}

void TestQcm::aide()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    preparer();
    qcm* w = lancer();
    QVERIFY(w);
    // The menu is there, greyed, and does nothing.
    QCOMPARE(w->aide->text(), QStringLiteral("aide"));
    QVERIFY(!w->aide->isEnabled());
    tavtest::Repondeur rep(300);
    w->aide->trigger();
    w->aide_Click();
    QTest::qWait(100);
    QVERIFY2(rep.termine() && rep.vues().isEmpty(), qPrintable(rep.vues().join(',')));
    QCOMPARE(ouvert(), w);
}

void TestQcm::dossiers_data()
{
    QTest::addColumn<int>("bibliotheque");
    // Files to write: "path:tag:questions".
    QTest::addColumn<QStringList>("fichiers");
    QTest::addColumn<QString>("message");      // on opening, "" none
    QTest::addColumn<QString>("demarre");      // tag of the quiz started at once, "" none
    QTest::addColumn<QString>("dossier");      // folder of the list, under the program folder
    QTest::addColumn<QStringList>("noms");     // names listed
    QTest::addColumn<QString>("clic");         // name clicked
    QTest::addColumn<QString>("lu");           // tag of the quiz that click starts

    QTest::newRow("no library: program folder")
        << 0 << QStringList{"a.qcm:P:5", "b.qcm:Q:5"} << "" << "" << "" << QStringList{"a.qcm", "b.qcm"} << "b.qcm"
        << "Q";
    QTest::newRow("no library, the text's quiz in the program folder: the list")
        << 0 << QStringList{"chat.qcm:P:5", "a.qcm:Q:5"} << "" << "" << "" << QStringList{"a.qcm", "chat.qcm"}
        << "chat.qcm" << "P";
    QTest::newRow("library with other quizzes: group folder")
        << 1 << QStringList{"a.qcm:P:5", "cm1/b.qcm:G:6", "cm1/c.QCM:H:5"} << "" << "" << "cm1"
        << QStringList{"b.qcm", "c.QCM"} << "c.QCM" << "H";
    QTest::newRow("library without a quiz: program folder")
        << 1 << QStringList{"a.qcm:P:5", "cm1/chat.txt:G:5"} << "" << "" << "" << QStringList{"a.qcm"} << "a.qcm"
        << "P";
    QTest::newRow("library holding the text's quiz: started at once")
        << 1 << QStringList{"chat.qcm:P:5", "cm1/chat.qcm:G:7", "cm1/b.qcm:H:5"} << "" << "G" << "-" << QStringList{}
        << "" << "";
    QTest::newRow("the text's quiz too short: message, then the group folder")
        << 1 << QStringList{"cm1/chat.qcm:G:4", "cm1/b.qcm:H:5"} << "Le fichier cm1\\chat.qcm n'est pas conforme!"
        << "" << "cm1" << QStringList{"b.qcm", "chat.qcm"} << "b.qcm" << "H";
}

void TestQcm::dossiers()
{
    QFETCH(int, bibliotheque);
    QFETCH(QStringList, fichiers);
    QFETCH(QString, message);
    QFETCH(QString, demarre);
    QFETCH(QString, dossier);
    QFETCH(QStringList, noms);
    QFETCH(QString, clic);
    QFETCH(QString, lu);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    preparer(bibliotheque);
    for (const QString& d : fichiers) {
        const QStringList p = d.split(QLatin1Char(':'));
        env.ecrire(p[0], quiz(p[2].toInt(), p[1]));
    }
    tiragesEnTete();

    tavtest::Repondeur rep;
    QString vu, titre;
    if (!message.isEmpty())
        tavtest::attendreMessage(rep, &vu, &titre);
    qcm* w = lancer();
    QVERIFY(w);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(vu, message);
    if (!message.isEmpty())
        QCOMPARE(titre, QStringLiteral("Tavoro 32 US"));

    if (!demarre.isEmpty()) {
        // No list: the first question of the text's own quiz is up.
        QVERIFY(!rt::visible(w->Fichier1));
        QCOMPARE(w->windowTitle(), QStringLiteral("Quiz:...\\cm1\\chat.qcm"));
        QCOMPARE(w->nom_qcm, QStringLiteral("cm1\\chat.qcm"));
        QCOMPARE(w->question->text(), demarre + QStringLiteral(" question 1"));
        QCOMPARE(w->Etiquette6->text(), QStringLiteral("7"));
        return;
    }
    QVERIFY(rt::visible(w->Fichier1));
    QCOMPARE(QDir(w->Fichier1->dossier()), QDir(env.programme() + dossier));
    QCOMPARE(w->Fichier1->noms(), noms);
    QVERIFY(w->Etiquette5->text() == QStringLiteral("0"));

    // A click reads from the folder shown.
    cliquerFichier(w, clic);
    QVERIFY(!rt::visible(w->Fichier1));
    QCOMPARE(w->nom_qcm, clic);
    QCOMPARE(w->question->text(), lu + QStringLiteral(" question 1"));
}

void TestQcm::lecture_data()
{
    QTest::addColumn<QByteArray>("octets");  // the file "x.qcm"
    QTest::addColumn<bool>("retire");        // removed after it was listed
    QTest::addColumn<int>("questions");      // 0: refused

    const QByteArray cinq = quiz(5);
    QTest::newRow("empty file") << QByteArray() << false << 0;
    QTest::newRow("4 questions") << quiz(4) << false << 0;
    QTest::newRow("4 questions and three lines") << lignes(cinq, 23) << false << 0;
    QTest::newRow("LF line ends: one line") << QByteArray(cinq).replace("\r\n", "\n") << false << 0;
    QTest::newRow("listed, then removed") << cinq << true << 0;
    QTest::newRow("5 questions") << cinq << false << 5;
    QTest::newRow("5 questions and one line") << lignes(quiz(6), 26) << false << 5;
    QTest::newRow("5 questions and four lines") << lignes(quiz(6), 29) << false << 5;
    QTest::newRow("5 questions and an empty line") << cinq + "\r\n" << false << 5;
    QTest::newRow("5 questions, the last line without its end") << cinq.chopped(2) << false << 5;
    QTest::newRow("52 questions: the first 50") << quiz(52) << false << 50;
}

void TestQcm::lecture()
{
    QFETCH(QByteArray, octets);
    QFETCH(bool, retire);
    QFETCH(int, questions);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    preparer();
    env.ecrire(QStringLiteral("x.qcm"), octets);
    env.ecrire(QStringLiteral("y.qcm"), quiz(5, QStringLiteral("Y")));
    tiragesEnTete();
    qcm* w = lancer();
    QVERIFY(w);
    if (retire)
        QVERIFY(QFile::remove(env.programme() + QStringLiteral("x.qcm")));

    tavtest::Repondeur rep;
    QString vu, titre;
    if (questions == 0)
        tavtest::attendreMessage(rep, &vu, &titre);
    cliquerFichier(w, QStringLiteral("x.qcm"));
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));

    // Either way the robot now waits at 400 ms and the list's hands stop.
    QVERIFY(!w->Minuterie1->enabled());
    QVERIFY(w->Minuterie2->enabled());
    QVERIFY(rt::visible(w->Dessin4));

    if (questions > 0) {
        QCOMPARE(w->nb_questions_lues, questions);
        QCOMPARE(w->Etiquette6->text(), QString::number(questions));
        QCOMPARE(w->reserve_questions, w->lettres_questions.left(questions));
        QCOMPARE(w->question->text(), QStringLiteral("P question 1"));
        QCOMPARE(textes(w->Etiquette10),
                 (QStringList{"P right 1", "P wrong 1 a", "P wrong 1 b", "P wrong 1 c"}));
        QCOMPARE(w->Etiquette5->text(), QStringLiteral("1"));
        QCOMPARE(w->ncoup->text(), QStringLiteral("1"));
        for (tav::EtiquetteActive* e : w->Etiquette10)
            QVERIFY(e->isEnabled());
        for (QWidget* c : std::initializer_list<QWidget*>{w->Fichier1, w->serie, w->hand, w->handbis, w->imp})
            QVERIFY2(!rt::visible(c), qPrintable(c->objectName()));
        QVERIFY(rt::visible(w->repondre));
        QVERIFY(rt::visible(w->mainh));
        if (questions == 50)
            QCOMPARE(w->table_qcm[50][1], QStringLiteral("P question 50"));
        return;
    }

    // Refused with the system's own message; the list stays for another
    // choice, which can start.
    QCOMPARE(vu, QStringLiteral("Le fichier x.qcm n'est pas conforme!"));
    QCOMPARE(titre, QStringLiteral("Tavoro 32 US"));
    QVERIFY(rt::visible(w->Fichier1));
    QVERIFY(!w->Etiquette10[0]->isEnabled());
    QCOMPARE(w->Etiquette6->text(), QStringLiteral("0"));
    QVERIFY2(ecartTraits(w->question, 87).isEmpty(), qPrintable(ecartTraits(w->question, 87)));
    cliquerFichier(w, QStringLiteral("y.qcm"));
    QCOMPARE(w->question->text(), QStringLiteral("Y question 1"));
    QVERIFY(!rt::visible(w->Fichier1));
}

void TestQcm::sansSouris_data()
{
    QTest::addColumn<bool>("auClavier");
    QTest::newRow("Enter on the file the arrow reached") << true;
    QTest::newRow("the file selected through the accessibility bus") << false;
}

// A quiz taken without the pointer: the arrows move among the files
// without taking one, Enter takes the file reached; a screen reader's
// selection of a file takes it, as a click does.
void TestQcm::sansSouris()
{
    QFETCH(bool, auClavier);
    rt::installerAccessibilite();
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    preparer();
    env.ecrire(QStringLiteral("x.qcm"), quiz(5, QStringLiteral("X")));
    env.ecrire(QStringLiteral("y.qcm"), quiz(5, QStringLiteral("Y")));
    tiragesEnTete();
    qcm* w = lancer();
    QVERIFY(w);
    QCOMPARE(w->Fichier1->count(), 2);
    if (auClavier) {
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w->window()));
        w->Fichier1->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w->Fichier1, Qt::Key_Down);
        QCOMPARE(w->Fichier1->currentItem()->text(), QStringLiteral("y.qcm"));
        QVERIFY2(rt::visible(w->Fichier1), "the arrow took the file");
        QTest::keyClick(w->Fichier1, Qt::Key_Return);
    } else {
        QAccessibleInterface* ligne = QAccessible::queryAccessibleInterface(w->Fichier1)->child(1);
        QVERIFY(ligne && ligne->actionInterface());
        ligne->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    }
    QTRY_COMPARE_WITH_TIMEOUT(w->question->text(), QStringLiteral("Y question 1"), 60000);
    QVERIFY(!rt::visible(w->Fichier1));
}

void TestQcm::questionAvantQuiz()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    preparer();
    env.ecrire(QStringLiteral("x.qcm"), quiz(3));
    qcm* w = lancer();
    QVERIFY(w);
    // With no quiz there is nothing to draw: the click is ignored, before
    // and after a refused file.
    cliquer(w->question);
    tavtest::Repondeur rep;
    QString vu;
    tavtest::attendreMessage(rep, &vu);
    cliquerFichier(w, QStringLiteral("x.qcm"));
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    cliquer(w->question);
    w->suite_Click();
    QCOMPARE(w->nb_essais, 1);
    QCOMPARE(w->ncoup->text(), QStringLiteral("0"));
    QVERIFY2(ecartTraits(w->question, 87).isEmpty(), qPrintable(ecartTraits(w->question, 87)));
    QCOMPARE(ouvert(), w);
}

void TestQcm::animations()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    preparer();
    env.ecrire(QStringLiteral("x.qcm"), quiz(5));
    qcm* w = lancer();
    QVERIFY(w);
    const auto etat = [w] {
        QString s;
        for (QWidget* c : std::initializer_list<QWidget*>{w->Dessin4, w->dessin2, w->hand, w->handbis, w->Dessin1,
                                                          w->Dessin5})
            s += rt::visible(c) ? QLatin1Char('1') : QLatin1Char('0');
        return s;
    };
    // A file to choose: the lamp blinks and the hand waves in step.
    QCOMPARE(etat(), QStringLiteral("111110"));
    w->Minuterie1_Timer();
    QCOMPARE(etat(), QStringLiteral("011010"));
    w->Minuterie1_Timer();
    QCOMPARE(etat(), QStringLiteral("100110"));
    w->Minuterie1_Timer();
    QCOMPARE(etat(), QStringLiteral("011010"));

    // A question waits: the lamp alone, at 400 ms.
    tiragesEnTete();
    cliquerFichier(w, QStringLiteral("x.qcm"));
    QCOMPARE(etat(), QStringLiteral("110010"));
    w->Minuterie2_Timer();
    QCOMPARE(etat(), QStringLiteral("010010"));
    w->Minuterie2_Timer();
    QCOMPARE(etat(), QStringLiteral("100010"));

    // After a wrong answer the frowning robot's lamp blinks at 300 ms.
    repondreFaux(w);
    QVERIFY(!w->Minuterie2->enabled());
    QVERIFY(w->Minuterie3->enabled());
    QCOMPARE(etat(), QStringLiteral("000010"));
    w->Minuterie3_Timer();
    QCOMPARE(etat(), QStringLiteral("000001"));
    w->Minuterie3_Timer();
    QCOMPARE(etat(), QStringLiteral("000010"));
}

// A quiz played through with scripted draws: the order of the questions and
// of the answers, the colours, a question answered wrong coming back, one
// answered right never again, and the end.
void TestQcm::partie()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = preparer();
    // Fields with commas and leading blanks are read whole; in question 2 a
    // wrong answer reads as the right one.
    QByteArray octets = "Where, exactly?\r\n Here, there\r\nNowhere\r\n here, there\r\nHere, there \r\n"
                        "Q2\r\nsame\r\nsame\r\nother\r\nthird\r\n";
    for (int k = 3; k <= 5; ++k)
        octets += QStringLiteral("Q%1\r\nR%1\r\nW%1a\r\nW%1b\r\nW%1c\r\n").arg(k).toLatin1();
    env.ecrire(QStringLiteral("x.qcm"), octets);
    g.fiche_eleve.notes[15] = 4;
    g.fiche_eleve.nb_faits[15] = 2;
    qcm* w = lancer();
    QVERIFY(w);
    QPointer<qcm> garde(w);

    // Question 1; the answers drawn from "2345": j = 4 (column 5), 1 (2),
    // 2 (4), 1 (3).
    rt::scripterTirages({0.1f, 0.75f, 0.0f, 0.5f, 0.3f});
    cliquerFichier(w, QStringLiteral("x.qcm"));
    QCOMPARE(w->question->text(), QStringLiteral("Where, exactly?"));
    QCOMPARE(textes(w->Etiquette10), (QStringList{"Here, there ", " Here, there", " here, there", "Nowhere"}));
    for (tav::EtiquetteActive* e : w->Etiquette10)
        QCOMPARE(encre(e), rt::QBColor(0));

    // Wrong (trailing blank): light red, the right box green.
    cliquer(w->Etiquette10[0]);
    QCOMPARE(encre(w->Etiquette10[0]), rt::QBColor(12));
    QCOMPARE(encre(w->Etiquette10[1]), rt::QBColor(2));
    QCOMPARE(encre(w->Etiquette10[2]), rt::QBColor(0));
    QCOMPARE(encre(w->Etiquette10[3]), rt::QBColor(0));
    QVERIFY(rt::visible(w->non));
    QVERIFY(!rt::visible(w->oui));
    QVERIFY(rt::visible(w->Dessin1));
    QVERIFY(!rt::visible(w->Dessin4) && !rt::visible(w->dessin2));
    QVERIFY(!rt::visible(w->mainh) && !rt::visible(w->repondre));
    QVERIFY(rt::visible(w->Suivante));
    QVERIFY(w->suite->isEnabled());
    QCOMPARE(w->score->text(), QStringLiteral("0"));
    QCOMPARE(w->reserve_questions, QStringLiteral("ABCDE"));

    // A second click before Next changes nothing.
    cliquer(w->Etiquette10[1]);
    QCOMPARE(w->nb_bonnes, 0);
    QCOMPARE(encre(w->Etiquette10[0]), rt::QBColor(12));
    QVERIFY(rt::visible(w->non));

    // Next: the same question can come back, its answers in a new order.
    rt::scripterTirages({0.0f, 0.0f, 0.0f, 0.0f, 0.0f});
    cliquer(w->Suivante);
    QCOMPARE(w->question->text(), QStringLiteral("Where, exactly?"));
    QCOMPARE(w->ncoup->text(), QStringLiteral("2"));
    QCOMPARE(w->Etiquette5->text(), QStringLiteral("1"));
    QVERIFY(!rt::visible(w->Suivante));
    QVERIFY(!w->suite->isEnabled());
    QVERIFY(!rt::visible(w->non) && !rt::visible(w->Dessin1));
    QVERIFY(rt::visible(w->repondre) && rt::visible(w->mainh));
    QVERIFY(w->Minuterie2->enabled() && !w->Minuterie3->enabled());
    for (tav::EtiquetteActive* e : w->Etiquette10)
        QCOMPARE(encre(e), rt::QBColor(0));

    // Right: out of play.
    cliquer(w->Etiquette10[0]);
    QCOMPARE(encre(w->Etiquette10[0]), rt::QBColor(2));
    QVERIFY(rt::visible(w->oui) && !rt::visible(w->non));
    QVERIFY(rt::visible(w->Dessin3) && !rt::visible(w->Dessin1));
    QCOMPARE(w->score->text(), QStringLiteral("1"));
    QCOMPARE(w->reserve_questions, QStringLiteral("BCDE"));
    QCOMPARE(w->nb_restantes, 4);

    // The ">" button: the last place of four is question 5.
    rt::scripterTirages({0.99999994f, 0.0f, 0.0f, 0.0f, 0.0f});
    cliquer(w->suite);
    QCOMPARE(w->question_tiree, 5);
    QCOMPARE(w->question->text(), QStringLiteral("Q5"));
    QCOMPARE(w->Etiquette5->text(), QStringLiteral("5"));
    QCOMPARE(w->ncoup->text(), QStringLiteral("3"));

    // A click on the question draws another one; the unanswered one stays.
    rt::scripterTirages({0.0f, 0.0f, 0.0f, 0.75f, 0.0f});
    cliquer(w->question);
    QCOMPARE(w->question->text(), QStringLiteral("Q2"));
    QCOMPARE(w->ncoup->text(), QStringLiteral("4"));
    QCOMPARE(w->reserve_questions, QStringLiteral("BCDE"));
    // Question 2's wrong answer that reads "same" counts as right.
    QCOMPARE(textes(w->Etiquette10), (QStringList{"same", "same", "third", "other"}));
    cliquer(w->Etiquette10[1]);
    QCOMPARE(encre(w->Etiquette10[1]), rt::QBColor(2));
    QCOMPARE(w->nb_bonnes, 2);
    QCOMPARE(w->reserve_questions, QStringLiteral("CDE"));

    // The three others, right at once; question 1 never comes back.
    tiragesEnTete();
    for (const QString& attendue : {QStringLiteral("Q3"), QStringLiteral("Q4")}) {
        cliquer(w->Suivante);
        QCOMPARE(w->question->text(), attendue);
        repondreJuste(w);
        if (QTest::currentTestFailed())
            return;
    }
    QVERIFY2(garde, "the quiz ended before its last question");
    cliquer(w->Suivante);
    QCOMPARE(w->question->text(), QStringLiteral("Q5"));
    QCOMPARE(w->nb_essais, 7);

    // The last right answer: the end message, then the end. 5 right of 7
    // shown: Int(50 / 7) = 7.
    tavtest::Repondeur rep;
    QString vu, titre;
    bool rienPlie = false;
    rep.attendre(QStringLiteral("MsgBox"), [&](QWidget* b) {
        auto* mb = static_cast<QMessageBox*>(b);
        vu = mb->text();
        titre = mb->windowTitle();
        rienPlie = g.fiche_eleve.nb_faits[12] == 0;
        tavtest::cliquerBouton(mb, QMessageBox::Ok);
    });
    repondreJuste(w);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(vu, QStringLiteral("End: Quiz"));
    QCOMPARE(titre, QStringLiteral("Tavoro 32 US"));
    QVERIFY(rienPlie);
    // Slot 12 only: no readability, no exercise count.
    QCOMPARE(releve(), (Releve{7, 1, 4, 2, 0, 0, 0, 1}));
    QVERIFY(f->Minuterie1->enabled());
    QVERIFY(disparue(garde));
    verifierRetour(f);
}

void TestQcm::cinqJustes()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = preparer();
    env.ecrire(QStringLiteral("x.qcm"), quiz(5));
    qcm* w = lancer();
    QVERIFY(w);
    QPointer<qcm> garde(w);
    // Scripted places from the back: 5, 4, 3, 2, 1.
    rt::scripterTirages(QList<float>(25, 0.99999994f));
    cliquerFichier(w, QStringLiteral("x.qcm"));
    QList<int> ordre;
    tavtest::Repondeur rep;
    QString vu;
    tavtest::attendreMessage(rep, &vu);
    for (int i = 0; i < 5; ++i) {
        QVERIFY2(garde, qPrintable(QStringLiteral("the quiz ended after %1 answers").arg(i)));
        ordre << w->question_tiree;
        repondreJuste(w);
        if (QTest::currentTestFailed())
            return;
        if (i < 4) {
            QVERIFY2(garde, qPrintable(QStringLiteral("the quiz ended after %1 answers").arg(i + 1)));
            cliquer(w->Suivante);
        }
    }
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(ordre, (QList<int>{5, 4, 3, 2, 1}));
    QCOMPARE(vu, QStringLiteral("End: Quiz"));
    QCOMPARE(g.fiche_eleve.notes[12], qint16(10));
    QCOMPARE(g.fiche_eleve.nb_faits[12], qint16(1));
    QVERIFY(disparue(garde));
    verifierRetour(f);
}

void TestQcm::fin_data()
{
    // J right, F wrong, S Next, Q a click on the question.
    QTest::addColumn<QString>("jeu");
    QTest::addColumn<int>("note");   // slot 12 before
    QTest::addColumn<int>("faits");
    QTest::addColumn<bool>("pointe"); // a mark is recorded
    QTest::addColumn<int>("noteApres");
    QTest::addColumn<int>("faitsApres");

    QTest::newRow("End at once") << "" << 6 << 1 << false << 6 << 1;
    QTest::newRow("one right answer, End") << "J" << 6 << 1 << false << 6 << 1;
    QTest::newRow("one wrong answer, End") << "F" << 0 << 0 << false << 0 << 0;
    QTest::newRow("right, Next, End: 5") << "JS" << 0 << 0 << true << 5 << 1;
    QTest::newRow("two right of three shown: 6, not 7") << "JSJS" << 0 << 0 << true << 6 << 1;
    QTest::newRow("right, Next, End into 8 over 2: 7") << "JS" << 8 << 2 << true << 7 << 3;
    QTest::newRow("question clicked: 0 of 2") << "Q" << 0 << 0 << true << 0 << 1;
    QTest::newRow("wrong, Next, wrong, Next, right: 3") << "FSFSJ" << 0 << 0 << true << 3 << 1;
    QTest::newRow("right, Next, wrong, Next: 3, into 9 over 1: 6") << "JSFS" << 9 << 1 << true << 6 << 2;
}

void TestQcm::fin()
{
    QFETCH(QString, jeu);
    QFETCH(int, note);
    QFETCH(int, faits);
    QFETCH(bool, pointe);
    QFETCH(int, noteApres);
    QFETCH(int, faitsApres);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = preparer();
    f->action(QStringLiteral("tuteur"))->setChecked(true);
    env.ecrire(QStringLiteral("x.qcm"), quiz(5));
    g.fiche_eleve.notes[12] = static_cast<qint16>(note);
    g.fiche_eleve.nb_faits[12] = static_cast<qint16>(faits);
    g.nb_exercices = 3;
    qcm* w = lancer();
    QVERIFY(w);
    QPointer<qcm> garde(w);
    tiragesEnTete();
    if (!jeu.isEmpty())
        cliquerFichier(w, QStringLiteral("x.qcm"));
    for (QChar c : jeu) {
        QVERIFY2(garde, "the quiz ended before its End");
        switch (c.toLatin1()) {
        case 'J': repondreJuste(w); break;
        case 'F': repondreFaux(w); break;
        case 'S': cliquer(w->Suivante); break;
        case 'Q': cliquer(w->question); break;
        }
        if (QTest::currentTestFailed())
            return;
    }
    QVERIFY2(garde, "the quiz ended before its End");
    rt::setPointeurEcran(rt::Pointeur::Sablier);

    // The quiz opens no feedback box, tutor mode or not.
    tavtest::Repondeur rep(300);
    cliquer(w->Commande1);
    QVERIFY2(rep.termine() && rep.vues().isEmpty(), qPrintable(rep.vues().join(',')));
    QCOMPARE(rt::pointeurEcran(), rt::Pointeur::Fleche);
    QCOMPARE(g.fiche_eleve.notes[12], qint16(noteApres));
    QCOMPARE(g.fiche_eleve.nb_faits[12], qint16(faitsApres));
    QCOMPARE(g.resultats_a_sauver, pointe ? 1 : 0);
    QCOMPARE(f->Minuterie1->enabled(), pointe);
    QCOMPARE(g.nb_exercices, 3);
    QCOMPARE(g.fiche_eleve.nb_faits[15], qint16(0));
    QVERIFY(disparue(garde));
    verifierRetour(f);
}

void TestQcm::finDeuxFois()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = preparer();
    env.ecrire(QStringLiteral("x.qcm"), quiz(5));
    qcm* w = lancer();
    QVERIFY(w);
    QPointer<qcm> garde(w);
    tiragesEnTete();
    cliquerFichier(w, QStringLiteral("x.qcm"));
    repondreJuste(w);
    if (QTest::currentTestFailed())
        return;
    cliquer(w->Suivante);
    // A second End queued behind the first one (a double click) folds
    // nothing more, and no timer starts again.
    cliquer(w->Commande1);
    QVERIFY(garde);
    garde->Commande1_Click();
    garde->Minuterie2_Timer();
    QVERIFY(!garde->Minuterie1->enabled() && !garde->Minuterie2->enabled() && !garde->Minuterie3->enabled());
    QCOMPARE(g.fiche_eleve.notes[12], qint16(5));
    QCOMPARE(g.fiche_eleve.nb_faits[12], qint16(1));
    QVERIFY(disparue(garde));
    verifierRetour(f);
}

void TestQcm::impression_data()
{
    QTest::addColumn<bool>("coche");
    QTest::newRow("printing of exercises on") << true;
    QTest::newRow("printing of exercises off") << false;
}

void TestQcm::impression()
{
    QFETCH(bool, coche);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = preparer();
    f->action(QStringLiteral("imp_exo"))->setChecked(coche);
    env.ecrire(QStringLiteral("x.qcm"), quiz(5));
    qcm* w = lancer();
    QVERIFY(w);
    // Shown only once a quiz has started.
    QVERIFY(!rt::visible(w->imp));
    tiragesEnTete(5);
    cliquerFichier(w, QStringLiteral("x.qcm"));
    QCOMPARE(rt::visible(w->imp), coche);
    if (!coche)
        return;

    // Each question's answers in a fresh order: 5, 2, 4, 3 for the first,
    // file order for the others.
    QList<float> tirages{0.75f, 0.0f, 0.5f, 0.0f};
    tirages += QList<float>(16, 0.0f);
    rt::scripterTirages(tirages);
    tavtest::SortiePdf pdf(QStringLiteral("qcm"));
    tavtest::Repondeur rep(300);
    cliquer(w->imp);
    QVERIFY2(rep.termine() && rep.vues().isEmpty(), qPrintable(rep.vues().join(',')));
    QVERIFY(pdf.contenu().startsWith("%PDF"));
    QVERIFY(!rt::visible(w->imp));
    QCOMPARE(rt::pointeurEcran(), rt::Pointeur::Fleche);
    // The quiz on the screen goes on as it was.
    QCOMPARE(w->question->text(), QStringLiteral("P question 1"));
    QCOMPARE(ouvert(), w);

    const QList<rt::ElementPage>& page = rt::Imprimante::instance().page();
    QStringList lu;
    for (const rt::ElementPage& e : page) {
        QCOMPARE(e.genre, rt::ElementPage::Genre::Texte);
        QCOMPARE(e.unite, rt::UnitePapier::Caracteres);
        QCOMPARE(e.taillePolice, 12.0);
        QCOMPARE(e.police, g.police_ecran);
        lu << (e.gras ? QStringLiteral("B|") : QString()) + e.texte;
    }
    QVERIFY(page.size() > 2);
    QCOMPARE(page[0].x, 1.0);
    QCOMPARE(page[0].y, 1.0);
    QCOMPARE(page[1].x, 0.0);
    QVERIFY(page[1].y > page[0].y);
    QCOMPARE(page[1].texte, QString(page[1].texte.size(), QLatin1Char('_')));
    QVERIFY(page[1].texte.size() > 60);

    QStringList attendu{"Quiz:  x.qcm", page[1].texte, "B| 1 P question 1", "  O  P wrong 1 c", "  O  P right 1",
                        "  O  P wrong 1 b", "  O  P wrong 1 a"};
    for (int k = 2; k <= 5; ++k) {
        attendu << QStringLiteral("B| %1 P question %1").arg(k) << QStringLiteral("  O  P right %1").arg(k);
        for (QChar c : {u'a', u'b', u'c'})
            attendu << QStringLiteral("  O  P wrong %1 %2").arg(k).arg(c);
    }
    QCOMPARE(lu, attendu);
    // An empty line before each question.
    const double ligne = page[1].y - page[0].y;
    QCOMPARE(qRound((page[2].y - page[1].y) / ligne), 2);
    QCOMPARE(qRound((page[7].y - page[6].y) / ligne), 2);
}

void TestQcm::sansImprimante()
{
    if (!QPrinterInfo::defaultPrinter().isNull())
        QSKIP("this machine has a default printer");
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = preparer();
    f->action(QStringLiteral("imp_exo"))->setChecked(true);
    env.ecrire(QStringLiteral("x.qcm"), quiz(5));
    qcm* w = lancer();
    QVERIFY(w);
    tiragesEnTete();
    cliquerFichier(w, QStringLiteral("x.qcm"));
    rt::Imprimante::setSortiePdf(QString());
    tavtest::Repondeur rep;
    QString vu;
    tavtest::attendreMessage(rep, &vu);
    cliquer(w->imp);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(vu, QStringLiteral("Nothing was printed: No printer is available."));
    // The picture stays for another try.
    QVERIFY(rt::visible(w->imp));
    QCOMPARE(rt::pointeurEcran(), rt::Pointeur::Fleche);
}

QTEST_MAIN(TestQcm)
#include "test_qcm.moc"
