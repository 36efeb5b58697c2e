// The quiz editor driven as a teacher drives it: creating, paging,
// editing, deleting, opening, saving and printing quizzes, with its checks
// and messages.
#include "runtime/couleurs.h"
#include "runtime/echelle.h"
#include "runtime/formes.h"
#include "runtime/imprimante.h"
#include "runtime/pointeur.h"
#include "tests/support/boites.h"
#include "tests/support/environnement.h"
#include "tests/support/kalmeno.h"
#include "utilities/cadre.h"
#include "utilities/editeur_qcm.h"
#include "utilities/etat.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QTest>

using rt::ElementPage;
using tavtest::MessageVu;
using tavtest::message;

namespace {

// QFINDTESTDATA looks the file up from the test source or build location, so the test does not
// depend on the folder it is started from. The raw bytes are kept so that a saved copy can be
// compared byte for byte.
QByteArray fixture() { return tavtest::contenuFichier(QFINDTESTDATA("donnees/exemple.qcm")); }

// A quiz of n questions "Qi", "Ai", "Bi", "Ci", "Di".
QByteArray quiz(int n)
{
    // Each field is one line ended by CR LF. For one-digit numbers a line takes 4 bytes and a
    // question 20, which the tests use to cut questions out with mid(): quiz(5).mid(20) starts at
    // "Q2".
    QByteArray o;
    for (int i = 1; i <= n; ++i)
        for (const char* p : {"Q", "A", "B", "C", "D"})
            o += p + QByteArray::number(i) + "\r\n";
    return o;
}

// The same texts as question i of quiz(), in the order of the editor's fields, so a question read
// from a file or typed by hand can be compared with champs() directly.
QStringList question(int i)
{
    QStringList r;
    for (const char* p : {"Q", "A", "B", "C", "D"})
        r << QLatin1String(p) + QString::number(i);
    return r;
}

kal::Feuille1* editeur()
{
    tavtest::demarrerKalmeno();
    return tavtest::ouvrirEditeurQcm();
}

void cliquer(kal::Feuille1* e, const char* bouton)
{
    tavtest::cliquerSur(e->contenu, QString::fromLatin1(bouton));
}

// The order is the question, the right answer, then the three wrong answers. Indices into this
// list, such as the "vide" column of questionInvalide_data(), follow it.
QStringList champs(kal::Feuille1* e)
{
    QStringList r;
    for (QLineEdit* t : e->champs())
        r << t->text();
    return r;
}

// Types the five fields as a user would (the keyboard only: no click).
void taper(kal::Feuille1* e, const QStringList& textes)
{
    const auto c = e->champs();
    for (int k = 0; k < 5; ++k) {
        // The focus is set without a click because a click in a field switches the editor to edit
        // mode. Typing this way leaves the mode as it was, which questionInvalide() needs to test
        // the browsing buttons.
        c[k]->setFocus();
        // Select all, then Delete, empties the field first, so the new text replaces the old one
        // instead of being added to it.
        QTest::keyClick(c[k], Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(c[k], Qt::Key_Delete);
        // value(k) gives an empty string past the end of the list, so a short list leaves the
        // remaining fields empty rather than failing.
        QTest::keyClicks(c[k], textes.value(k));
    }
}

// "New", the five fields typed, "Save".
void ajouter(kal::Feuille1* e, const QStringList& textes)
{
    // The editor must be in browse mode here, since "New" is hidden in edit mode. "Save" at the
    // end brings browse mode back, so calls can follow one another.
    cliquer(e, "Commande4");
    taper(e, textes);
    cliquer(e, "Commande9");
}

// "Create a quiz" and n questions typed and validated.
void creer(kal::Feuille1* e, int n)
{
    // "Create a quiz" already supplies an empty first question, so question 1 is typed without
    // "New" and only 2 to n go through ajouter(). For n = 5 that makes one direct entry and four
    // additions. It is meant for an editor holding fewer than five questions, as a fuller one
    // first offers to save.
    cliquer(e, "Commande5");
    taper(e, question(1));
    cliquer(e, "Commande9");
    for (int i = 2; i <= n; ++i)
        ajouter(e, question(i));
}

// "Open a quiz" on a file of the program folder.
void ouvrir(kal::Feuille1* e, const QString& chemin)
{
    // The answer is prepared before the click, because the click itself brings up the dialog that
    // needs it.
    tavtest::Repondeur rep;
    tavtest::repondreFichier(rep, chemin);
    cliquer(e, "Commande6");
    // A failed check returns from this helper only. The calling test is marked as failed but
    // carries on with its next line.
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
}

// The current question, a slash, then the total, such as "2/6". Before any quiz is created or
// opened both labels are empty and the result is just "/".
QString compteurs(kal::Feuille1* e) { return e->etiq_q->text() + QLatin1Char('/') + e->etiq_nq->text(); }

// Browse mode: moves, "New" and the first "Delete" live; edit mode: only
// "Save" and the second "Delete".
bool modeSaisie(kal::Feuille1* e)
{
    // Edit mode requires the browsing buttons to be hidden, and the move, "End" and "Open a quiz"
    // buttons to be disabled. Every condition must hold, so a half-made switch does not pass for
    // edit mode.
    const bool saisie = e->Commande4->isHidden() && e->Commande8->isHidden() && rt::visible(e->Commande9)
                        && rt::visible(e->Commande12) && !e->Commande2->isEnabled() && !e->Commande1->isEnabled()
                        && !e->Commande6->isEnabled();
    // After an opening straight from the load, "Save" and the second
    // "Delete" still lie behind the browsing buttons.
    const bool consultation = rt::visible(e->Commande4) && rt::visible(e->Commande8) && e->Commande2->isEnabled()
                              && e->Commande1->isEnabled() && e->Commande6->isEnabled();
    // Both flags cannot be true together, as one wants Commande2 disabled and the other enabled.
    // Equal flags therefore mean that neither mode is complete; the warning tells this apart from
    // true browse mode, since false is returned in both cases.
    if (saisie == consultation)
        qWarning("the buttons are in neither mode");
    return saisie;
}

} // namespace

// Drives the real editor form through its buttons and fields and checks counters, messages, files
// and printed elements. Qt Test runs init() and cleanup() around each test, and around each row of
// those with a _data slot. Each test makes its own environment before it opens the editor, so its
// files and state do not lean on those of another test.
class TestEditeurQcm : public QObject {
    Q_OBJECT
private:
    // Where printing goes during a test, in place of a printer. init() sets it and cleanup()
    // removes the file.
    QString m_pdf;

private slots:
    void init()
    {
        // The process id keeps two runs on the same machine from writing to the same file.
        m_pdf = QDir::tempPath() + QStringLiteral("/kalmeno_qcm_%1.pdf").arg(QCoreApplication::applicationPid());
        // A file left by an earlier run is removed first; otherwise the size check in impression()
        // could pass without anything having been printed.
        QFile::remove(m_pdf);
        rt::Imprimante::setSortiePdf(m_pdf);
    }
    void cleanup()
    {
        rt::Imprimante::setSortiePdf(QString());
        QFile::remove(m_pdf);
    }

    void chargement();
    void creerEtEnregistrer_data();
    void creerEtEnregistrer();
    void premiereQuestionVide();
    void ouvrirParcourirEnregistrer();
    void ouvertureAnnulee();
    void lectureImpossible();
    void nouvelle_data();
    void nouvelle();
    void auDelaDe50();
    void questionPerdueALaLecture();
    void supprimer_data();
    void supprimer();
    void questionInvalide_data();
    void questionInvalide();
    void moinsDeCinq();
    void offreDeSauvegarde_data();
    void offreDeSauvegarde();
    void erreurEcriture_data();
    void erreurEcriture();
    void saisieFiltree();
    void impression();
    void impressionLongue();
    void sansImprimante();
};

// Checks the form as it stands before any quiz: no question, empty counters, disabled fields, and
// every button shown with its caption.
void TestEditeurQcm::chargement()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    kal::Feuille1* e = editeur();
    QVERIFY(e);
    QCOMPARE(e->objectName(), QStringLiteral("Feuille1"));
    QCOMPARE(e->windowTitle(), QStringLiteral("Quiz"));
    QVERIFY(e->isMaximized());
    QCOMPARE(e->nb_questions, 0);
    QCOMPARE(compteurs(e), QStringLiteral("/"));
    for (QLineEdit* t : e->champs())
        QVERIFY(!t->isEnabled());
    // Every button enabled and shown; the browsing ones lie in front.
    const QList<QPair<QPushButton*, QString>> boutons{
        {e->Commande10, "I<"}, {e->Commande3, "<"}, {e->Commande2, ">"}, {e->Commande11, ">I"},
        {e->Commande4, "New"}, {e->Commande9, "Save"}, {e->Commande8, "Delete"}, {e->Commande12, "Delete"},
        {e->Commande6, "Open a quiz"}, {e->Commande5, "Create a quiz"}, {e->Commande7, "Save the quiz"},
        {e->Commande13, "Print the quiz"}, {e->Commande1, "End"}};
    for (const auto& [b, texte] : boutons) {
        QCOMPARE(b->text(), texte);
        QVERIFY(rt::visible(b) && b->isEnabled());
    }
    // All the buttons count as visible at this point, so visibility cannot tell which of two
    // overlapping ones the user reaches. childAt() returns the topmost child at a point, and that
    // must be the browsing button.
    QCOMPARE(e->contenu->childAt(e->Commande4->geometry().center()), e->Commande4);
    QCOMPARE(e->contenu->childAt(e->Commande8->geometry().center()), e->Commande8);
    QCOMPARE(e->etiquette1->text(), QString::fromUtf8("question n°"));
    QCOMPARE(e->Etiquette4->text(), QStringLiteral("the quiz includes:"));
    QCOMPARE(e->Etiquette2->text(), QStringLiteral("correct answer"));
    QCOMPARE(e->Etiquette3->text(), QStringLiteral("wrong answers"));
    // The expected rectangle goes through the same conversion to pixels as the layout, so the
    // check does not assume one screen scale.
    QCOMPARE(e->Texte1->geometry(), QRect(rt::enPixels(240), rt::enPixels(720), rt::enPixels(6012), rt::enPixels(396)));
    QCOMPARE(e->Texte2->palette().color(QPalette::Text), QColor(0, 128, 0));
    QCOMPARE(e->Texte4->palette().color(QPalette::Text), QColor(255, 0, 0));
    QCOMPARE(rt::fond(e->contenu), QColor(255, 255, 128));

    // Help.
    const MessageVu vu = message([e] { e->aide->trigger(); });
    QCOMPARE(vu.texte, QStringLiteral("file for the Quiz. 5 questions are needed!"));
    QCOMPARE(vu.titre, QStringLiteral("Kalmeno"));
}

void TestEditeurQcm::creerEtEnregistrer_data()
{
    // "tape" is the name typed in the file dialog, "ecrit" the name of the file expected on disk.
    QTest::addColumn<QString>("tape");
    QTest::addColumn<QString>("ecrit");
    QTest::newRow("no extension: .qcm added") << "quiz" << "quiz.qcm";
    QTest::newRow(".qcm kept") << "quiz.qcm" << "quiz.qcm";
    QTest::newRow(".QCM in capitals kept") << "QUIZ.QCM" << "QUIZ.QCM";
    // Only a final .qcm counts as the extension. Any other ending is taken as part of the name, so
    // quiz.txt becomes quiz.txt.qcm.
    QTest::newRow("another extension: .qcm added") << "quiz.txt" << "quiz.txt.qcm";
}

void TestEditeurQcm::creerEtEnregistrer()
{
    QFETCH(QString, tape);
    QFETCH(QString, ecrit);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    kal::Feuille1* e = editeur();
    cliquer(e, "Commande5");
    // A new quiz: one empty question being edited.
    QVERIFY(modeSaisie(e));
    QCOMPARE(compteurs(e), QStringLiteral("1/1"));
    QVERIFY(e->Texte1->isEnabled() && e->Texte1->hasFocus());
    taper(e, question(1));
    // "Save" stores the question and returns to browse mode, where "New" is available again for
    // ajouter().
    cliquer(e, "Commande9");
    QVERIFY(!modeSaisie(e));
    for (int i = 2; i <= 5; ++i)
        ajouter(e, question(i));
    QCOMPARE(compteurs(e), QStringLiteral("5/5"));

    tavtest::Repondeur rep;
    tavtest::repondreFichier(rep, env.programme() + tape);
    cliquer(e, "Commande7");
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(env.lire(ecrit), quiz(5));
    // The path remembered is the one really written, with the extension added, not the one typed.
    QCOMPARE(kal::g.fichier_qcm, env.programme() + ecrit);
    // Saving a new quiz does not put its path in the title; ouvrirParcourirEnregistrer() shows
    // that opening one does.
    QCOMPARE(e->windowTitle(), QStringLiteral("Quiz"));
}

void TestEditeurQcm::premiereQuestionVide()
{
    // Create, cancel, then four new questions: the first is written as five
    // empty lines.
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    kal::Feuille1* e = editeur();
    cliquer(e, "Commande5");
    // The cancelled question is the only one, so it stays in the quiz as an empty question and the
    // count remains 1. In nouvelle() a cancelled question is taken away because others stand
    // before it.
    cliquer(e, "Commande12");
    QVERIFY(!modeSaisie(e));
    QCOMPARE(e->nb_questions, 1);
    for (int i = 2; i <= 5; ++i)
        ajouter(e, question(i));
    tavtest::Repondeur rep;
    tavtest::repondreFichier(rep, env.programme() + QStringLiteral("vide.qcm"));
    cliquer(e, "Commande7");
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    // Five bare line ends stand for the empty question 1. mid(20) skips the 5 lines of 4 bytes of
    // "Q1" to "D1", leaving questions 2 to 5.
    QCOMPARE(env.lire(QStringLiteral("vide.qcm")), QByteArray("\r\n\r\n\r\n\r\n\r\n") + quiz(5).mid(20));
}

void TestEditeurQcm::ouvrirParcourirEnregistrer()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    env.ecrire(QStringLiteral("exemple.qcm"), fixture());
    kal::Feuille1* e = editeur();
    kal::MDIForm1* cadre = rt::existante<kal::MDIForm1>();
    const QString chemin = env.programme() + QStringLiteral("exemple.qcm");
    ouvrir(e, chemin);
    QCOMPARE(e->windowTitle(), chemin);
    // The frame window repeats the title of the editor in brackets. This is the title to expect
    // while the child window is maximized.
    QCOMPARE(cadre->windowTitle(), QStringLiteral("Util_tavoro - [%1]").arg(chemin));
    QCOMPARE(compteurs(e), QStringLiteral("1/6"));
    QCOMPARE(champs(e), (QStringList{"Which animal barks?", "the dog", "the cat", "the cow", "the hen"}));
    for (QLineEdit* t : e->champs())
        QVERIFY(t->isEnabled());

    // The moves wrap round at both ends; each stores the fields shown.
    const QList<QPair<const char*, QString>> parcours{
        {"Commande2", "2/6"}, {"Commande2", "3/6"}, {"Commande2", "4/6"}, {"Commande2", "5/6"},
        {"Commande2", "6/6"}, {"Commande2", "1/6"}, {"Commande3", "6/6"}, {"Commande3", "5/6"},
        {"Commande10", "1/6"}, {"Commande11", "6/6"}};
    for (const auto& [bouton, attendu] : parcours) {
        cliquer(e, bouton);
        QCOMPARE(compteurs(e), attendu);
    }
    // Question 6 has two blanks as its text. They are shown as they are, and being blanks rather
    // than nothing they did not stop the moves.
    QCOMPARE(champs(e).first(), QStringLiteral("  "));
    cliquer(e, "Commande3");
    cliquer(e, "Commande3");
    // Two steps back from 6 lead to question 4. Its text contains a line feed, which must stay
    // inside the one field and not push the following answers along.
    QCOMPARE(champs(e).first(), QStringLiteral("first line\nstill the same field"));

    // Written back through the fields: the same bytes.
    tavtest::Repondeur rep;
    // The name has no extension, so the file written is copie.qcm, read back below.
    tavtest::repondreFichier(rep, env.programme() + QStringLiteral("copie"));
    cliquer(e, "Commande7");
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(env.lire(QStringLiteral("copie.qcm")), fixture());
}

void TestEditeurQcm::ouvertureAnnulee()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    env.ecrire(QStringLiteral("exemple.qcm"), fixture());
    env.ecrire(QStringLiteral("autre.qcm"), quiz(7));
    kal::Feuille1* e = editeur();
    ouvrir(e, env.programme() + QStringLiteral("exemple.qcm"));
    // Moving off question 1 makes the check meaningful: an opening that started and was then
    // dropped would show up as a return to "1/6".
    cliquer(e, "Commande2");
    // Six questions: the save offer first (declined), then the open dialog,
    // cancelled. The quiz stays as it was.
    MessageVu offre;
    {
        // The block ends the life of this answering object before another one is made further
        // down, so the two sets of answers do not mix.
        tavtest::Repondeur rep;
        // The answers are queued in the order the boxes appear: the save offer, then the file
        // dialog. An empty path stands for cancelling the dialog.
        tavtest::repondreMessage(rep, QMessageBox::No, &offre);
        tavtest::repondreFichier(rep, QString());
        cliquer(e, "Commande6");
        QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    }
    QCOMPARE(offre.texte, QStringLiteral("save current quiz?"));
    QCOMPARE(offre.defaut, QMessageBox::Yes);
    QCOMPARE(kal::g.question_message, QStringLiteral("save current quiz?"));
    QCOMPARE(compteurs(e), QStringLiteral("2/6"));
    // The leading blank is part of the answer: fields are not trimmed when they are read.
    QCOMPARE(champs(e).at(1), QStringLiteral(" the right one, of course"));
    QCOMPARE(e->windowTitle(), env.programme() + QStringLiteral("exemple.qcm"));
    QCOMPARE(env.lire(QStringLiteral("exemple.qcm")), fixture());

    // Another file opened over it replaces it entirely.
    tavtest::Repondeur rep;
    tavtest::repondreMessage(rep, QMessageBox::No);
    tavtest::repondreFichier(rep, env.programme() + QStringLiteral("autre.qcm"));
    cliquer(e, "Commande6");
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    // Seven questions after six, starting again at the first: neither the old count nor the old
    // position survives.
    QCOMPARE(compteurs(e), QStringLiteral("1/7"));
    QCOMPARE(champs(e), question(1));
}

void TestEditeurQcm::lectureImpossible()
{
    // The file chosen cannot be read: the quiz held before is gone, and the
    // editor says so instead of showing it.
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    env.ecrire(QStringLiteral("exemple.qcm"), fixture());
    kal::Feuille1* e = editeur();
    ouvrir(e, env.programme() + QStringLiteral("exemple.qcm"));
    // The emptying and the reading are called directly, without the file dialog. parti.qcm was
    // never written in this environment, so the reading must fail.
    kal::g.fichier_qcm = env.programme() + QStringLiteral("parti.qcm");
    e->vider_questions();
    const MessageVu vu = message([e] { e->lire_qcm(); });
    QCOMPARE(vu.texte, QStringLiteral("File %1 don't exist!").arg(kal::g.fichier_qcm));
    QCOMPARE(e->nb_questions, 0);
    // With no question left the current number still reads 1, while the total is 0.
    QCOMPARE(compteurs(e), QStringLiteral("1/0"));
    QCOMPARE(champs(e), QStringList(5, QString()));
    QCOMPARE(e->windowTitle(), QStringLiteral("Quiz"));
}

void TestEditeurQcm::nouvelle_data()
{
    // False cancels the new question; true validates it and then cancels a later edit of another
    // question. The same button must drop a question in the first case and keep them all in the
    // second.
    QTest::addColumn<bool>("valider");
    QTest::newRow("New, then Delete: the count falls back") << false;
    QTest::newRow("New validated, then an edit cancelled: every question kept") << true;
}

void TestEditeurQcm::nouvelle()
{
    QFETCH(bool, valider);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    env.ecrire(QStringLiteral("exemple.qcm"), fixture());
    kal::Feuille1* e = editeur();
    ouvrir(e, env.programme() + QStringLiteral("exemple.qcm"));
    cliquer(e, "Commande2");
    cliquer(e, "Commande4");
    QVERIFY(modeSaisie(e));
    // This flag marks a question added by "New" but not yet validated. While it is set, cancelling
    // takes the question off the count; "Save" clears it.
    QVERIFY(e->nouvelle_en_attente);
    QCOMPARE(compteurs(e), QStringLiteral("7/7"));
    QCOMPARE(champs(e), QStringList(5, QString()));
    if (!valider) {
        cliquer(e, "Commande12");
        QVERIFY(!modeSaisie(e));
        // The count returns from 7 to 6 and the last question is shown, not question 2 from which
        // "New" was pressed.
        QCOMPARE(compteurs(e), QStringLiteral("6/6"));
        QCOMPARE(champs(e).at(1), QStringLiteral("blank question above"));
        return;
    }
    taper(e, question(7));
    cliquer(e, "Commande9");
    QVERIFY(!modeSaisie(e));
    QVERIFY(!e->nouvelle_en_attente);
    cliquer(e, "Commande10");
    // The click switches an existing question to edit mode. With no new question pending,
    // cancelling must leave the total at 7 and stay on question 1.
    QTest::mouseClick(e->Texte3, Qt::LeftButton);
    QVERIFY(modeSaisie(e));
    cliquer(e, "Commande12");
    QCOMPARE(compteurs(e), QStringLiteral("1/7"));
    cliquer(e, "Commande11");
    QCOMPARE(compteurs(e), QStringLiteral("7/7"));
    QCOMPARE(champs(e), question(7));
}

void TestEditeurQcm::auDelaDe50()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    env.ecrire(QStringLiteral("long.qcm"), quiz(52));
    kal::Feuille1* e = editeur();
    ouvrir(e, env.programme() + QStringLiteral("long.qcm"));
    // The file has 52 questions and the editor holds 50 at most, so the last two are not read. The
    // final comparison with quiz(50) confirms that they are not saved either.
    QCOMPARE(compteurs(e), QStringLiteral("1/50"));
    const MessageVu vu = message([e] { cliquer(e, "Commande4"); });
    QCOMPARE(vu.texte, QStringLiteral("Maxi 50 questions!"));
    QCOMPARE(vu.titre, QStringLiteral("Kalmeno"));
    // The refusal must come before anything changes: same count, same mode and question 1 still
    // shown.
    QCOMPARE(e->nb_questions, 50);
    QVERIFY(!modeSaisie(e));
    QCOMPARE(champs(e), question(1));
    // A click in a field and a cancel leave the fifty questions as they are.
    QTest::mouseClick(e->Texte1, Qt::LeftButton);
    QVERIFY(modeSaisie(e));
    cliquer(e, "Commande12");
    QCOMPARE(e->nb_questions, 50);
    cliquer(e, "Commande11");
    QCOMPARE(compteurs(e), QStringLiteral("50/50"));
    QCOMPARE(champs(e), question(50));
    tavtest::Repondeur rep;
    tavtest::repondreFichier(rep, env.programme() + QStringLiteral("cinquante.qcm"));
    cliquer(e, "Commande7");
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(env.lire(QStringLiteral("cinquante.qcm")), quiz(50));
}

void TestEditeurQcm::questionPerdueALaLecture()
{
    // Two lines of a sixth question are dropped at the reading, but "New"
    // shows them again in the new question.
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    // Five complete questions, then 2 of the 5 lines of a sixth. An incomplete question is not
    // counted, hence "1/5" after the opening.
    env.ecrire(QStringLiteral("q.qcm"), quiz(5) + "Q6\r\nA6\r\n");
    kal::Feuille1* e = editeur();
    ouvrir(e, env.programme() + QStringLiteral("q.qcm"));
    QCOMPARE(compteurs(e), QStringLiteral("1/5"));
    cliquer(e, "Commande4");
    QCOMPARE(compteurs(e), QStringLiteral("6/6"));
    QCOMPARE(champs(e), (QStringList{"Q6", "A6", "", "", ""}));
}

void TestEditeurQcm::supprimer_data()
{
    QTest::addColumn<int>("nombre");   // questions of the quiz
    QTest::addColumn<int>("courante"); // the question deleted
    QTest::addColumn<bool>("oui");
    QTest::addColumn<QString>("apres");   // counters afterwards
    QTest::addColumn<int>("montree");     // the former number of the question shown, 0: empty
    QTest::addColumn<QByteArray>("ecrit"); // the quiz saved afterwards ("" when not saved)
    QTest::newRow("the last of five") << 5 << 5 << true << "4/4" << 4 << QByteArray();
    // The questions after the deleted one move down a place: old question 3 becomes number 2 and
    // is shown, giving "2/4". When the last is deleted nothing follows it, so the one before is
    // shown.
    QTest::newRow("the second of five") << 5 << 2 << true << "2/4" << 3 << QByteArray();
    // Six questions are used because a quiz needs five to be saved, and one is deleted. The
    // expected bytes are question 1 followed by what comes after the first 40 bytes of quiz(6),
    // that is questions 3 to 6.
    QTest::newRow("the second of six, saved") << 6 << 2 << true << "2/5" << 3
                                              << quiz(1) + quiz(6).mid(quiz(2).size());
    QTest::newRow("answered No") << 5 << 2 << false << "2/5" << 2 << QByteArray();
    // The quiz does not fall to zero questions: the only one is emptied and the counters stay at
    // "1/1".
    QTest::newRow("the only question") << 1 << 1 << true << "1/1" << 0 << QByteArray();
}

void TestEditeurQcm::supprimer()
{
    QFETCH(int, nombre);
    QFETCH(int, courante);
    QFETCH(bool, oui);
    QFETCH(QString, apres);
    QFETCH(int, montree);
    QFETCH(QByteArray, ecrit);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    env.ecrire(QStringLiteral("q.qcm"), quiz(nombre));
    kal::Feuille1* e = editeur();
    ouvrir(e, env.programme() + QStringLiteral("q.qcm"));
    // The opening shows question 1, so courante - 1 steps reach the question to delete; none are
    // needed for the first.
    for (int i = 1; i < courante; ++i)
        cliquer(e, "Commande2");
    const MessageVu vu = message([e] { cliquer(e, "Commande8"); }, oui ? QMessageBox::Yes : QMessageBox::No);
    QCOMPARE(vu.texte, QStringLiteral("Delete this question: are you sure?"));
    QCOMPARE(vu.defaut, QMessageBox::Yes);
    QCOMPARE(vu.icone, QMessageBox::Warning); // the exclamation icon
    QCOMPARE(compteurs(e), apres);
    QCOMPARE(champs(e), montree ? question(montree) : QStringList(5, QString()));
    if (!ecrit.isEmpty()) {
        tavtest::Repondeur rep;
        tavtest::repondreFichier(rep, env.programme() + QStringLiteral("apres.qcm"));
        cliquer(e, "Commande7");
        QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
        QCOMPARE(env.lire(QStringLiteral("apres.qcm")), ecrit);
    }
}

void TestEditeurQcm::questionInvalide_data()
{
    QTest::addColumn<QString>("bouton");
    // The index follows champs(): 0 is the question, 1 the right answer, 2 to 4 the wrong ones.
    QTest::addColumn<int>("vide"); // the field left empty
    QTest::newRow("Save, no question") << "Commande9" << 0;
    QTest::newRow("Save, no third wrong answer") << "Commande9" << 4;
    QTest::newRow(">, no right answer") << "Commande2" << 1;
    QTest::newRow("I<, no first wrong answer") << "Commande10" << 2;
}

// Checks that an incomplete question blocks both "Save" and the moves, which also store the fields
// shown. The refusal must change neither the mode, the position nor the typed text.
void TestEditeurQcm::questionInvalide()
{
    QFETCH(QString, bouton);
    QFETCH(int, vide);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    env.ecrire(QStringLiteral("q.qcm"), quiz(5));
    kal::Feuille1* e = editeur();
    ouvrir(e, env.programme() + QStringLiteral("q.qcm"));
    cliquer(e, "Commande2");
    QTest::mouseClick(e->champs()[vide], Qt::LeftButton); // edit mode
    // The moves are disabled in edit mode, so for them the editor goes back to browsing before the
    // fields are typed. "Save" is tested in edit mode.
    if (bouton != QLatin1String("Commande9"))
        cliquer(e, "Commande12"); // back to browsing, the fields as typed
    QStringList textes = question(2);
    textes[vide].clear();
    taper(e, textes);
    const bool saisie = modeSaisie(e);
    const MessageVu vu = message([e, bouton] { tavtest::cliquerSur(e->contenu, bouton); });
    QCOMPARE(vu.texte, QStringLiteral("this question is not valid!"));
    // The mode is compared with the one noted before the click, as it differs between the rows:
    // edit mode for "Save", browsing for the moves.
    QCOMPARE(modeSaisie(e), saisie);
    QCOMPARE(compteurs(e), QStringLiteral("2/5"));
    QCOMPARE(champs(e), textes);
    // A field of blanks counts as filled.
    e->champs()[vide]->setText(QStringLiteral(" "));
    tavtest::cliquerSur(e->contenu, bouton);
    QVERIFY(!modeSaisie(e));
    // The table counts questions and fields from 1, while vide counts from 0: the right answer,
    // vide = 1, is at [2][2]. Question 2 is checked even after a move, since the move stores it
    // before leaving it.
    QCOMPARE(e->table_questions[2][vide + 1], QStringLiteral(" "));
}

void TestEditeurQcm::moinsDeCinq()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    kal::Feuille1* e = editeur();
    // Four questions, one short of the minimum for saving. The refusal must come without a file
    // being created.
    creer(e, 4);
    const MessageVu vu = message([e] { cliquer(e, "Commande7"); });
    QCOMPARE(vu.texte, QStringLiteral("5 questions are needed!"));
    QVERIFY(QDir(env.programme()).entryList(QDir::Files).isEmpty());
    // Four questions are dropped at the end without a question.
    tavtest::Repondeur rep;
    // No answer is prepared, as "End" should ask nothing for a quiz too short to be saved.
    cliquer(e, "Commande1");
    // Pending events are run before looking for the form, since it may only go away once they are
    // handled.
    QCoreApplication::processEvents();
    QVERIFY(!rt::existante<kal::Feuille1>());
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
}

void TestEditeurQcm::offreDeSauvegarde_data()
{
    QTest::addColumn<QString>("bouton");  // End or Create a quiz
    QTest::addColumn<bool>("oui");
    QTest::addColumn<QString>("nom");     // typed in the dialog, "" to cancel it
    QTest::newRow("End, No") << "Commande1" << false << "";
    QTest::newRow("End, Yes, a name without extension") << "Commande1" << true << "offre";
    QTest::newRow("End, Yes, a new .qcm name") << "Commande1" << true << "neuf.qcm";
    // Cancelling the file dialog does not cancel "End": the editor still closes, and no file is
    // written.
    QTest::newRow("End, Yes, dialog cancelled") << "Commande1" << true << "";
    QTest::newRow("Create, Yes") << "Commande5" << true << "avant.qcm";
}

void TestEditeurQcm::offreDeSauvegarde()
{
    QFETCH(QString, bouton);
    QFETCH(bool, oui);
    QFETCH(QString, nom);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    kal::Feuille1* e = editeur();
    // Five questions is the smallest quiz for which the save offer appears; moinsDeCinq() shows
    // that four bring none.
    creer(e, 5);
    tavtest::Repondeur rep;
    MessageVu vu;
    tavtest::repondreMessage(rep, oui ? QMessageBox::Yes : QMessageBox::No, &vu);
    // The file dialog follows only a "Yes". An answer queued after a "No" would never be used, and
    // the check on rep would fail.
    if (oui)
        tavtest::repondreFichier(rep, nom.isEmpty() ? QString() : env.programme() + nom);
    tavtest::cliquerSur(e->contenu, bouton);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(vu.texte, QStringLiteral("save current quiz?"));
    QCOMPARE(vu.defaut, QMessageBox::Yes);
    // The name is used as typed.
    const QStringList fichiers = QDir(env.programme()).entryList(QDir::Files);
    // Unlike "Save the quiz", this path adds no extension: "offre" is written as "offre", not
    // offre.qcm. With "No" or a cancelled dialog the folder must stay empty.
    QCOMPARE(fichiers, nom.isEmpty() ? QStringList() : QStringList{nom});
    if (!nom.isEmpty()) {
        QCOMPARE(env.lire(nom), quiz(5));
        QCOMPARE(kal::g.fichier_qcm, env.programme() + nom);
    }
    QCoreApplication::processEvents();
    if (bouton == QLatin1String("Commande1")) {
        QVERIFY(!rt::existante<kal::Feuille1>());
        // Opened again: a fresh editor, the last file name kept.
        kal::Feuille1* nouveau = tavtest::ouvrirEditeurQcm();
        QCOMPARE(nouveau->nb_questions, 0);
        QCOMPARE(nouveau->windowTitle(), QStringLiteral("Quiz"));
        // The file name lives in the shared state and not in the form, so it outlasts the closing.
        // It is empty when nothing was saved.
        QCOMPARE(kal::g.fichier_qcm, nom.isEmpty() ? QString() : env.programme() + nom);
    } else {
        // After the save, "Create a quiz" goes on to what was asked: one empty question in edit
        // mode.
        QCOMPARE(compteurs(e), QStringLiteral("1/1"));
        QCOMPARE(champs(e), QStringList(5, QString()));
        QVERIFY(modeSaisie(e));
    }
}

// What stands in the quiz's place and is no file the editor may replace
// (a folder, a FIFO, a link to a FIFO elsewhere) stays as it is, and the
// teacher is told.
void TestEditeurQcm::erreurEcriture_data()
{
    QTest::addColumn<tavtest::Piege>("piege");
    QTest::newRow("a folder") << tavtest::Piege::Dossier;
    QTest::newRow("a FIFO") << tavtest::Piege::Fifo;
    QTest::newRow("a link to a FIFO") << tavtest::Piege::LienFifo;
}

void TestEditeurQcm::erreurEcriture()
{
    QFETCH(tavtest::Piege, piege);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    kal::Feuille1* e = editeur();
    creer(e, 5);
    // The path is set by hand and ecrire_qcm() called directly, so the obstacle is met by the
    // writing itself and not by the file dialog.
    kal::g.fichier_qcm = env.programme() + QStringLiteral("piege.qcm");
    // A folder apart from the program folder, to hold the FIFO that the link points to.
    QTemporaryDir ailleurs;
    QVERIFY(tavtest::poserPiege(kal::g.fichier_qcm, piege, ailleurs.path()));
    // The identity is taken before the attempt, for the path itself and for the FIFO behind the
    // link. Comparing both afterwards shows that neither the link nor its target was replaced.
    const auto avant = tavtest::identite(kal::g.fichier_qcm);
    const auto tube = tavtest::identite(ailleurs.filePath(QStringLiteral("tube")));
    // It starts as true so that the false checked below can only come from ecrire_qcm().
    bool ecrit = true;
    const MessageVu vu = message([e, &ecrit] { ecrit = e->ecrire_qcm(); });
    QVERIFY(!ecrit);
    // What stands there is named: a folder, or something else than a file.
    const QString pourquoi = piege == tavtest::Piege::Dossier
                                 ? QStringLiteral("a folder stands where the file should be")
                                 : QStringLiteral("something that is not a file stands where the file should be");
    const QString ecart = tavtest::ecartErreurEnregistrement(vu, kal::g.fichier_qcm, pourquoi);
    QVERIFY2(ecart.isEmpty(), qPrintable(ecart));
    QCOMPARE(vu.titre, QStringLiteral("Kalmeno"));
    QCOMPARE(tavtest::identite(kal::g.fichier_qcm), avant);
    QCOMPARE(tavtest::identite(ailleurs.filePath(QStringLiteral("tube"))), tube);
    // The editor goes on with its quiz.
    QCOMPARE(e->nb_questions, 5);
    QVERIFY(!modeSaisie(e));
}

void TestEditeurQcm::saisieFiltree()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    kal::Feuille1* e = editeur();
    cliquer(e, "Commande5");
    // Pasted lines come in as one line; a character the file cannot hold
    // shows as the "?" it will be written as.
    QApplication::clipboard()->setText(QStringLiteral("first\r\nsecond"));
    e->Texte1->setFocus();
    QTest::keyClick(e->Texte1, Qt::Key_V, Qt::ControlModifier);
    // The CR LF pair becomes a single blank, not two. A line end inside a field would otherwise
    // split it when the quiz is written.
    QCOMPARE(e->Texte1->text(), QStringLiteral("first second"));
    e->Texte2->setFocus();
    QTest::keyClicks(e->Texte2, QStringLiteral("pi "));
    // The character is given as the text of the event, with no key of its own. The Greek letter pi
    // comes out as "?", while the é sent next is kept.
    QTest::sendKeyEvent(QTest::Click, e->Texte2, Qt::Key_unknown, QString(QChar(0x3C0)), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Click, e->Texte2, Qt::Key_unknown, QString::fromUtf8("é"), Qt::NoModifier);
    QCOMPARE(e->Texte2->text(), QString::fromUtf8("pi ?é"));
}

void TestEditeurQcm::impression()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    env.ecrire(QStringLiteral("deux.qcm"), quiz(2));
    kal::Feuille1* e = editeur();
    ouvrir(e, env.programme() + QStringLiteral("deux.qcm"));
    cliquer(e, "Commande13");
    // The pointer must be an arrow again once the printing is over.
    QCOMPARE(rt::pointeurEcran(), rt::Pointeur::Fleche);
    QVERIFY(QFileInfo(m_pdf).size() > 0);
    const QList<ElementPage>& page = rt::Imprimante::instance().page();
    // Line after line from one line down, the first one character in.
    struct Ligne {
        QString texte;
        // Counted in line heights from the title, which is 0; y is then 1 + ligne * hauteur.
        int ligne;
        bool gras;
    };
    const QString titre = QStringLiteral("Questions from the quiz ") + env.programme() + QStringLiteral("deux.qcm");
    // Questions start 6 lines apart, at 3 and 9: five lines of text and a blank one. Only the
    // question line is bold and carries the number. The rule has an empty text here because it is
    // checked separately.
    const QList<Ligne> attendu{{titre, 0, false}, {QString(), 1, false},
                               {"1 Q1", 3, true}, {"A1", 4, false}, {"B1", 5, false},
                               {"C1", 6, false}, {"D1", 7, false},
                               {"2 Q2", 9, true}, {"A2", 10, false}, {"B2", 11, false},
                               {"C2", 12, false}, {"D2", 13, false}};
    QCOMPARE(page.size(), attendu.size());
    // The height is measured between the title and the rule, so the expected positions follow the
    // font in use instead of a fixed figure.
    const double hauteur = page.at(1).y - page.at(0).y; // the height of a line
    QVERIFY(hauteur >= 1.0);
    for (qsizetype i = 0; i < page.size(); ++i) {
        const ElementPage& el = page.at(i);
        if (i == 1) {
            // The rule: underscores across the page.
            QVERIFY(el.texte.size() > 40);
            QCOMPARE(el.texte, QString(el.texte.size(), QLatin1Char('_')));
        } else {
            QCOMPARE(el.texte, attendu.at(i).texte);
        }
        QCOMPARE(el.x, i == 0 ? 1.0 : 0.0);
        // With a height of 1, for example, "1 Q1" would be at 1 + 3 = 4 and "2 Q2" at 1 + 9 = 10.
        QCOMPARE(el.y, 1 + attendu.at(i).ligne * hauteur);
        QCOMPARE(el.gras, attendu.at(i).gras);
        QCOMPARE(el.taillePolice, 12.0);
        QCOMPARE(el.unite, rt::UnitePapier::Caracteres);
        QCOMPARE(el.feuille, 1);
    }

    // Closed and opened again, with no question: the title still names the
    // last file, and the rule follows.
    e->Commande1->click();
    QCoreApplication::processEvents();
    e = tavtest::ouvrirEditeurQcm();
    e->Commande13->click();
    const QList<ElementPage>& vide = rt::Imprimante::instance().page();
    // Only the title and the rule are left. The title is unchanged because the file name outlives
    // the form.
    QCOMPARE(vide.size(), 2);
    QCOMPARE(vide.at(0).texte, titre);
}

void TestEditeurQcm::impressionLongue()
{
    // Fifty questions run over several sheets; nothing is cut.
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    env.ecrire(QStringLiteral("long.qcm"), quiz(50));
    kal::Feuille1* e = editeur();
    ouvrir(e, env.programme() + QStringLiteral("long.qcm"));
    e->Commande13->click();
    const QList<ElementPage>& page = rt::Imprimante::instance().page();
    // The title and the rule, then 5 elements for each of the 50 questions: 252 in all. The blank
    // lines between questions are not elements.
    QCOMPARE(page.size(), 2 + 50 * 5);
    QCOMPARE(page.last().texte, QStringLiteral("D50"));
    QVERIFY(page.last().feuille >= 4);
    const double hauteur = [] {
        rt::Imprimante& p = rt::Imprimante::instance();
        // The unit is set before the height is read, so that the height is in characters like the
        // y positions it is compared with.
        p.setUnite(rt::UnitePapier::Caracteres);
        const double h = p.ScaleHeight();
        p.abandonner();
        return h;
    }();
    int feuille = 0;
    for (const ElementPage& el : page) {
        // The element's own line must fit as well as its top, hence the + 1. The tiny margin
        // absorbs rounding in the floating-point positions.
        QVERIFY(el.y + 1 <= hauteur + 1e-9);
        // Sheets may only stay the same or go up by one, so none is skipped and the printing never
        // goes back. Starting from 0 lets the first element be on sheet 1.
        QVERIFY(el.feuille == feuille || el.feuille == feuille + 1);
        feuille = el.feuille;
    }
}

void TestEditeurQcm::sansImprimante()
{
    // With a default printer the printing would succeed and no message would come, so the test
    // only makes sense on a machine without one.
    if (!QPrinterInfo::defaultPrinter().isNull())
        QSKIP("this machine has a default printer");
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    env.ecrire(QStringLiteral("q.qcm"), quiz(5));
    kal::Feuille1* e = editeur();
    ouvrir(e, env.programme() + QStringLiteral("q.qcm"));
    // This withdraws the PDF output set by init(), so the printing has to look for a real printer.
    rt::Imprimante::setSortiePdf(QString());
    // The teacher is told, and the editor goes on.
    const MessageVu vu = message([e] { cliquer(e, "Commande13"); });
    QCOMPARE(vu.texte, QStringLiteral("Nothing was printed: No printer is available."));
    QCOMPARE(vu.titre, QStringLiteral("Kalmeno"));
    QCOMPARE(rt::pointeurEcran(), rt::Pointeur::Fleche);
    // A move that still works shows that the failed printing left the editor usable and the quiz
    // in place.
    cliquer(e, "Commande2");
    QCOMPARE(compteurs(e), QStringLiteral("2/5"));
}

// Supplies main() with a QApplication, which the widgets need. The .moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestEditeurQcm)
#include "test_editeur_qcm.moc"
