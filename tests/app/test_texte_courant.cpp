// The current text of the main window, driven through its real menus: how
// a text comes in (a file, the library, the command line), how one is typed
// or modified and saved, the edit menu, and the three text states.
#include "app/boites.h"
#include "app/etat.h"
#include "app/feuille1.h"
#include "runtime/cp1252.h"
#include "runtime/formes.h"
#include "runtime/programme.h"
#include "tests/support/boites.h"
#include "tests/support/environnement.h"
#include "tests/support/listes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

#include <fcntl.h>
#include <unistd.h>

using tav::g;
using tavtest::repondreFichier;
using tavtest::taper;

namespace {

// The tests compare these strings with the box's text in full, so one changed blank or letter in
// the program fails them. The length messages come in a plain MsgBox when a text is read and in
// the aff_msg box when it is saved.
const QString kTropLong = QStringLiteral("The text is too long ! (maxi=1700 characters)");
const QString kTropCourt = QStringLiteral("The text is too short ! (mini <100 characters)");
const QString kErreurOuverture = QStringLiteral("Erreur lors d'une tentative d'ouverture de fichier.");
const QString kSansPonctuation = QStringLiteral("There is no punctuation in the text !");
const QString kSansMajuscule = QStringLiteral("The text is not correct. Begin sentences with a capital...");
const QString kReserve = QStringLiteral("Attention! Your text contains the reserved character(_) !");

// The start text of most cases: sentences, more than 100 bytes.
const QByteArray kIntro = "The lighthouse stands on the rock. Its light turns all night long. "
                          "Ships see it from far away. The keeper climbs the stairs.";

// A text of exactly n characters made of sentences, without "_" and without
// a leading hyphen.
QString phrases(int n)
{
    // The pattern is 47 characters long and pure ASCII, so a character count is also a byte count
    // in Latin-1, UTF-8 and Windows-1252. The rows on file sizes depend on that.
    static const QString base = QStringLiteral("The cat sat on the mat. A dog ran to the park. ");
    QString t;
    while (t.size() < n)
        t += base;
    // One place is kept for the closing full stop. For n = 100 the loop stops at 141 characters (3
    // x 47), the cut leaves 99 and the full stop makes 100. n must be at least 1: for 0 the result
    // would still hold the full stop.
    t.truncate(n - 1);
    return t + QLatin1Char('.');
}

// The main window loaded on a fresh program folder, shown so that keys and
// clicks reach it; `intro` is written as the start text when given.
tav::Feuille1* fenetre(const tavtest::Environnement& env, const QByteArray& intro = QByteArray(),
                       double facteur = 1.0)
{
    // The state and the start text must be in place before rt::forme creates the window, because
    // the tests find intro.txt already loaded on return. The test is on isNull, not isEmpty: a
    // default QByteArray means no file, while an empty but non-null one would write an empty file.
    tavtest::preparerEtat(env, facteur);
    if (!intro.isNull())
        env.ecrire(QStringLiteral("intro.txt"), intro);
    tav::Feuille1* f = rt::forme<tav::Feuille1>();
    // The timer is stopped before the window is shown, so that none of its ticks runs while a test
    // waits in the event loop.
    f->Timer1->setEnabled(false);
    f->show();
    // QVERIFY cannot be used in a function that returns a value, so a window that does not appear
    // in time is only logged and the test goes on.
    if (!QTest::qWaitForWindowExposed(f))
        qWarning("main window not exposed");
    return f;
}

// What a message box said when it was answered.
struct Vu {
    // A Vu that no box has filled keeps its empty strings. The tests use this: when no message is
    // expected they compare texte with an empty string.
    QString boite;
    QString texte;
    // This field and the font size are filled for the aff_msg box only; after a QMessageBox they
    // keep their defaults and say nothing about the box.
    bool danger = false;
    double points = 0;
};

// Expects a box named `nom` ("MsgBox" or "aff_msg"), notes it, answers OK.
void attendreBoite(tavtest::Repondeur& rep, const QString& nom, Vu* vu)
{
    // The handler keeps the bare pointer, so the caller's Vu must live until the box has been
    // answered. It must also be queued before the command that opens the box, since the tests
    // check the answers as soon as trigger() returns.
    rep.attendre(nom, [vu](QWidget* w) {
        vu->boite = w->objectName();
        // The widget's class selects the branch, not the name. Whatever is not a QMessageBox is
        // cast to AffMsg without a check, so `nom` must name one of these two kinds of box.
        if (auto* mb = qobject_cast<QMessageBox*>(w)) {
            vu->texte = mb->text();
            tavtest::cliquerBouton(mb, QMessageBox::Ok);
            return;
        }
        auto* b = static_cast<tav::AffMsg*>(w);
        vu->texte = b->Label1->text();
        // Everything is read before the click, because the click answers the box and its contents
        // may not be used after that.
        vu->danger = !b->danger->isHidden();
        vu->points = b->Label1->font().pointSizeF();
        tavtest::cliquerSur(w, QStringLiteral("Command1"));
    });
}

// Type a new text, then type `texte`.
void nouveauTexte(tav::Feuille1* f, const QString& texte)
{
    // The box is filled through the real command because that is what empties and unlocks it; keys
    // typed into a locked text are swallowed. The current text in g stays the old one until a save
    // succeeds.
    f->action(QStringLiteral("nouveau"))->trigger();
    taper(f->Texte1, texte);
}

QStringList jetons(const tav::Feuille1* f)
{
    // The list holds the tokens the analysis cut the text into, blanks included: "Half a sentence"
    // gives five elements, "Half", " ", "a", " " and "sentence".
    return tavtest::elements(f->listemot);
}

// Opens the edit menu from the menu bar, as a click on its title does.
void ouvrirEdition(tav::Feuille1* f)
{
    QMenu* m = f->menu(QStringLiteral("edition"));
    // The title's place is asked from the menu bar at each call, so the click lands on it whatever
    // the font or scale factor. The wait is needed because the tests read the state of the items
    // while the menu is open.
    const QRect r = f->menuBar()->actionGeometry(m->menuAction());
    QTest::mouseClick(f->menuBar(), Qt::LeftButton, Qt::NoModifier, r.center());
    QVERIFY(tavtest::attendreQue([m] { return m->isVisible(); }));
}

void fermerEdition(tav::Feuille1* f)
{
    // The menu is hidden directly and not by a click elsewhere, which could move the cursor or
    // drop the selection that the next step of the test works on.
    QMenu* m = f->menu(QStringLiteral("edition"));
    m->hide();
    QVERIFY(tavtest::attendreQue([m] { return !m->isVisible(); }));
}

// The state a text being typed or modified leaves.
void verifierEdition(tav::Feuille1* f)
{
    // A check that fails in this helper marks the test as failed but returns from the helper only,
    // so the calling test still runs its next lines. The first failure reported is the one to
    // read.
    QVERIFY(!f->Texte1->verrouille());
    QVERIFY(!f->apercu()->actif());
    QVERIFY(f->Image1->isHidden());
    QVERIFY(f->estActif(QStringLiteral("enregistrer")));
    QVERIFY(f->estActif(QStringLiteral("edition")));
    // "bib" is left out because it differs between the two editing states: it stays active while a
    // new text is typed and is off while a text is modified. The name is passed as the message so
    // that a failure tells which command is wrong.
    for (const char* n : {"modifier", "exo", "dico", "eleve", "groupe", "nom_texte"})
        QVERIFY2(!f->estActif(QString::fromUtf8(n)), n);
}

// The state a shown text leaves (after a read or a save).
void verifierTexteMontre(tav::Feuille1* f)
{
    // "modifier" is not checked here, since it depends on g.texte_protege after a save;
    // sauvegardeReussie and boutonDroit check it. This is the reverse of verifierEdition: text
    // locked, preview active, save and edit menu off.
    QVERIFY(f->Texte1->verrouille());
    QVERIFY(!f->Texte1->isHidden());
    QVERIFY(f->apercu()->actif());
    QVERIFY(!f->Image1->isHidden());
    QVERIFY(!f->estActif(QStringLiteral("enregistrer")));
    QVERIFY(!f->estActif(QStringLiteral("edition")));
    for (const char* n : {"exo", "dico", "imp_exo", "eleve", "groupe", "bib", "nom_texte"})
        QVERIFY2(f->estActif(QString::fromUtf8(n)), n);
}

// Holds a whole-file lock on a file, as another station writing it would.
class VerrouExterne {
public:
    explicit VerrouExterne(const QString& chemin)
    {
        // There is no O_CREAT, so the file must already exist. If it does not, the descriptor is
        // negative, no lock is tried and pris() returns false.
        m_fd = ::open(QFile::encodeName(chemin).constData(), O_RDWR | O_CLOEXEC);
        // The zeroed structure matters twice: a length of 0 means up to the end of the file,
        // however long it grows, and l_pid has to be 0 for the kind of lock asked for below.
        struct flock v {};
        v.l_type = F_WRLCK;
        v.l_whence = SEEK_SET;
        // An F_OFD_SETLK lock belongs to the open file description, not to the process. The
        // program under test runs in this same process, and an ordinary F_SETLK lock would not
        // conflict with its own. The call does not wait: a lock already held elsewhere makes it
        // fail at once.
        m_pris = m_fd >= 0 && ::fcntl(m_fd, F_OFD_SETLK, &v) == 0;
    }
    ~VerrouExterne()
    {
        // Closing the descriptor releases the lock, so the file stays locked exactly as long as
        // the object lives.
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // The constructor reports no failure by itself. A test must check this first, or it could run
    // against a file that is not locked.
    bool pris() const { return m_pris; }

private:
    int m_fd = -1;
    bool m_pris = false;
};

} // namespace

// QtTest runs the private slots in the order of their declaration. A slot whose name ends in _data
// is not a test: it fills the table from which the test of the same name is run once per row. A
// new test must be declared here as a slot, or it is not run.
class TestTexteCourant : public QObject {
    Q_OBJECT
private slots:
    // init and cleanup run around each row of a data table, not just around each function, so
    // every row starts from the same arguments and registry.
    void init();
    void cleanup();

    void afficherUnTexte_data();
    void afficherUnTexte();
    void codageDuFichier_data();
    void codageDuFichier();
    void policeDuTexte_data();
    void policeDuTexte();
    void texteSansPhrase_data();
    void texteSansPhrase();
    void bibliotheque_data();
    void bibliotheque();

    void etatsDEdition_data();
    void etatsDEdition();
    void refusDeSauvegarde_data();
    void refusDeSauvegarde();
    void longueurSauvegardee_data();
    void longueurSauvegardee();
    void octetsEcrits_data();
    void octetsEcrits();
    void sauvegardeReussie_data();
    void sauvegardeReussie();
    void rienDEcrit_data();
    void rienDEcrit();
    void ecraseUnTexteLong_data();
    void ecraseUnTexteLong();
    void fichiersDuProgramme_data();
    void fichiersDuProgramme();

    void menuEdition();
    void caracteresSaisis_data();
    void caracteresSaisis();
    void boutonDroit_data();
    void boutonDroit();

    void ligneDeCommande_data();
    void ligneDeCommande();
};

void TestTexteCourant::init()
{
    rt::setArgumentsProgramme({});
    // An empty dialog is registered under the library's name. It does no picking: the tests'
    // handlers write g.texte_choisi themselves and then accept it, so what is tested is how the
    // main window uses the choice.
    rt::Registre::enregistrer(QStringLiteral("bibliotheque"), [] {
        auto* d = new QDialog;
        d->setObjectName(QStringLiteral("bibliotheque"));
        return d;
    });
}

// The arguments are global to the process. Without this reset, the ones set by a row of
// ligneDeCommande would outlive it.
void TestTexteCourant::cleanup() { rt::setArgumentsProgramme({}); }

// --- Reading -----------------------------------------------------------

void TestTexteCourant::afficherUnTexte_data()
{
    QTest::addColumn<int>("octets"); // -1: the dialog is cancelled
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("adopte");
    // The rows stand on both sides of each limit. 1700 bytes is the last size taken and 1701 the
    // first refused. Below 100 bytes the message is a warning only: 99 bytes are announced as too
    // short and still adopted, while an empty file gets the same message and is not.
    QTest::newRow("1700 bytes") << 1700 << QString() << true;
    QTest::newRow("1701 bytes") << 1701 << kTropLong << false;
    QTest::newRow("100 bytes") << 100 << QString() << true;
    QTest::newRow("99 bytes") << 99 << kTropCourt << true;
    QTest::newRow("empty file") << 0 << kTropCourt << false;
    QTest::newRow("dialog cancelled") << -1 << QString() << false;
}

void TestTexteCourant::afficherUnTexte()
{
    QFETCH(int, octets);
    QFETCH(QString, message);
    QFETCH(bool, adopte);
    tavtest::Environnement env;
    tav::Feuille1* f = fenetre(env, kIntro);
    QCOMPARE(g.texte_courant, QString::fromLatin1(kIntro));
    QCOMPARE(g.fichier_texte, QStringLiteral("intro.txt"));
    // What the box shows and the sentence count are noted before the command, so that the refused
    // rows can prove that nothing of the previous text was lost.
    const QString montre = f->Texte1->texte();
    const int phrasesAvant = g.nb_phrases;
    // Both are shown on purpose, so that the checks after the command prove it hides them. They
    // are expected hidden in every row, even when the dialog is cancelled.
    f->Frame2->show();
    f->b_outils->show();

    // phrases() needs a length of at least 1, so the empty file (0) and the cancelled dialog (-1)
    // both get an empty content here. Only the sign of `octets` separates them, when the file
    // dialog is answered.
    const QByteArray contenu = octets > 0 ? phrases(octets).toLatin1() : QByteArray();
    const QString chemin = env.programme() + QStringLiteral("textes/lecture du jour.txt");
    env.ecrire(QStringLiteral("textes/lecture du jour.txt"), contenu);

    tavtest::Repondeur rep;
    // Answers are queued in the order in which the windows open: the file dialog first, then the
    // message about the file picked in it.
    tavtest::repondreFichier(rep, octets < 0 ? QString() : chemin);
    Vu vu;
    if (!message.isEmpty())
        attendreBoite(rep, QStringLiteral("MsgBox"), &vu);
    f->action(QStringLiteral("open"))->trigger();
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(vu.texte, message);
    QVERIFY(f->Frame2->isHidden());
    QVERIFY(f->b_outils->isHidden());

    if (adopte) {
        QCOMPARE(g.texte_courant, QString::fromLatin1(contenu));
        QCOMPARE(g.fichier_texte, QStringLiteral("lecture du jour.txt"));
        QVERIFY(g.nb_phrases > 0);
        verifierTexteMontre(f);
    } else {
        QCOMPARE(g.texte_courant, QString::fromLatin1(kIntro));
        QCOMPARE(g.fichier_texte, QStringLiteral("intro.txt"));
        QCOMPARE(f->Texte1->texte(), montre);
        QCOMPARE(g.nb_phrases, phrasesAvant);
        QVERIFY(f->Texte1->verrouille());
    }
}

void TestTexteCourant::codageDuFichier_data()
{
    QTest::addColumn<QByteArray>("contenu");
    QTest::addColumn<QString>("texte");
    // This tail is 89 characters long and brings each row over the minimum of 100. The shortest
    // beginning has 17 characters, which makes 106, so no warning box opens that the test has not
    // prepared for.
    const QByteArray fin = " The cat sat on the mat. A dog ran to the park. The sun is hot today. We all go home now.";
    const QString finT = QString::fromLatin1(fin);
    QTest::newRow("UTF-8 with its byte order mark")
        << QByteArray("\xEF\xBB\xBFLe caf\xC3\xA9 est chaud.") + fin << QStringLiteral("Le café est chaud.") + finT;
    QTest::newRow("UTF-8 without mark") << QByteArray("Le caf\xC3\xA9 est chaud.") + fin
                                        << QStringLiteral("Le café est chaud.") + finT;
    // The byte E9 followed by a blank is not valid UTF-8, so the file has to be read as
    // Windows-1252. The byte 80 tells that code page from Latin-1, where it would be a control
    // character and not the euro sign.
    QTest::newRow("Windows-1252") << QByteArray("Le caf\xE9 co\xFBte 5\x80.") + fin
                                  << QStringLiteral("Le café coûte 5€.") + finT;
    QTest::newRow("LF line ends") << QByteArray("First line.\nSecond line.\n") + fin
                                  << QStringLiteral("First line.\r\nSecond line.\r\n") + finT;
    QTest::newRow("CR LF line ends") << QByteArray("First line.\r\nSecond line.\r\n") + fin
                                     << QStringLiteral("First line.\r\nSecond line.\r\n") + finT;
}

void TestTexteCourant::codageDuFichier()
{
    QFETCH(QByteArray, contenu);
    QFETCH(QString, texte);
    tavtest::Environnement env;
    tav::Feuille1* f = fenetre(env);
    env.ecrire(QStringLiteral("lu.txt"), contenu);
    tavtest::Repondeur rep;
    tavtest::repondreFichier(rep, env.programme() + QStringLiteral("lu.txt"));
    f->action(QStringLiteral("open"))->trigger();
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(g.texte_courant, texte);
    // The box holds CR LF line ends only, whatever the file had.
    const QString montre = f->Texte1->texte();
    // If there are as many LF as CR LF pairs, no LF stands alone. The next check compares the
    // number of CR with the expected text, which excludes a lone CR as well.
    QCOMPARE(montre.count(QLatin1Char('\n')), montre.count(QStringLiteral("\r\n")));
    QCOMPARE(montre.count(QLatin1Char('\r')), texte.count(QLatin1Char('\r')));
    QVERIFY(montre.startsWith(texte.left(8)));
}

void TestTexteCourant::policeDuTexte_data()
{
    QTest::addColumn<QByteArray>("contenu");
    QTest::addColumn<double>("facteur");
    QTest::addColumn<bool>("auDemarrage");
    QTest::addColumn<double>("points");
    const QByteArray c599 = phrases(599).toLatin1();
    const QByteArray c600 = phrases(600).toLatin1();
    // Index 300 is a blank: 300 = 6 x 47 + 18, and place 18 of the pattern is the blank between
    // "the" and "mat". Replacing it by a LF keeps the byte count but adds one character once the
    // line end becomes CR LF.
    QByteArray lf598 = phrases(598).toLatin1();
    lf598[300] = '\n';
    QByteArray lf599 = phrases(599).toLatin1();
    lf599[300] = '\n';
    // The size changes at 600 characters: 14 points below, 12 from there on, each times the scale
    // factor, so 14 x 1.5 = 21 and 12 x 1.5 = 18. The two LF rows show that the count is made
    // after conversion: 599 bytes with one LF are 600 characters and get 12 points.
    QTest::newRow("599 characters") << c599 << 1.0 << false << 14.0;
    QTest::newRow("600 characters") << c600 << 1.0 << false << 12.0;
    QTest::newRow("599 characters, factor 1.5") << c599 << 1.5 << false << 21.0;
    QTest::newRow("600 characters, factor 1.5") << c600 << 1.5 << false << 18.0;
    QTest::newRow("598 bytes with a LF: 599 characters") << lf598 << 1.0 << false << 14.0;
    QTest::newRow("599 bytes with a LF: 600 characters") << lf599 << 1.0 << false << 12.0;
    QTest::newRow("start text, 599 characters") << c599 << 1.5 << true << 21.0;
    QTest::newRow("start text, 600 characters") << c600 << 1.5 << true << 18.0;
}

void TestTexteCourant::policeDuTexte()
{
    QFETCH(QByteArray, contenu);
    QFETCH(double, facteur);
    QFETCH(bool, auDemarrage);
    QFETCH(double, points);
    tavtest::Environnement env;
    // The start text and an opened file are two ways in, and both must choose the same size. When
    // the text is not meant for the start, the null array leaves intro.txt unwritten and the file
    // is opened afterwards.
    tav::Feuille1* f = fenetre(env, auDemarrage ? contenu : QByteArray(), facteur);
    if (!auDemarrage) {
        env.ecrire(QStringLiteral("lu.txt"), contenu);
        tavtest::Repondeur rep;
        tavtest::repondreFichier(rep, env.programme() + QStringLiteral("lu.txt"));
        f->action(QStringLiteral("open"))->trigger();
        QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    }
    QVERIFY(!f->Texte1->isHidden());
    QCOMPARE(f->Texte1->font().pointSizeF(), points);
}

void TestTexteCourant::texteSansPhrase_data()
{
    QTest::addColumn<QString>("commande");
    QTest::addColumn<bool>("enEdition"); // a text is being typed when it comes
    QTest::addColumn<QByteArray>("contenu");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("barre");
    const QByteArray sansPonctuation(130, 'a');
    // All the contents here are longer than 100 bytes (the loop stops at 132, the lower-case text
    // has 104). The length check therefore stays quiet and the analysis alone refuses the text.
    QByteArray sansPonctuationMots;
    while (sansPonctuationMots.size() < 120)
        sansPonctuationMots += "The rain falls on the roofs and the streets ";
    const QByteArray minuscules = "the rain falls on the roofs. and the streets are wet. "
                                  "children run home. nobody stays in the park today.";
    QTest::newRow("display, no punctuation") << "open" << false << sansPonctuationMots << kSansPonctuation << true;
    QTest::newRow("display, no capital") << "open" << false << minuscules << kSansMajuscule << true;
    QTest::newRow("library, no punctuation") << "bib" << false << sansPonctuation << kSansPonctuation << true;
    // The last column tells whether Image1 is visible after the refusal. The two commands differ
    // when a text is being typed: after a file display it is visible, after the library it stays
    // hidden as during typing.
    QTest::newRow("display while typing") << "open" << true << sansPonctuationMots << kSansPonctuation << true;
    QTest::newRow("library while typing") << "bib" << true << sansPonctuationMots << kSansPonctuation << false;
}

void TestTexteCourant::texteSansPhrase()
{
    QFETCH(QString, commande);
    QFETCH(bool, enEdition);
    QFETCH(QByteArray, contenu);
    QFETCH(QString, message);
    QFETCH(bool, barre);
    tavtest::Environnement env;
    tav::Feuille1* f = fenetre(env, kIntro);
    const int phrasesAvant = g.nb_phrases;
    const QStringList jetonsAvant = jetons(f);
    // Without a real analysis beforehand, the comparisons at the end would hold for an empty state
    // too and prove nothing.
    QVERIFY(phrasesAvant > 0);
    QVERIFY(!jetonsAvant.isEmpty());
    const QString tape = QStringLiteral("Half a sentence");
    if (enEdition)
        nouveauTexte(f, tape);
    // This is read after the typing, so in the editing rows it holds the half sentence and not the
    // start text. That is the text the refusal has to put back.
    const QString montre = f->Texte1->texte();
    env.ecrire(QStringLiteral("plat.txt"), contenu);

    tavtest::Repondeur rep;
    if (commande == QLatin1String("open"))
        tavtest::repondreFichier(rep, env.programme() + QStringLiteral("plat.txt"));
    else
        rep.attendre(QStringLiteral("bibliotheque"), [](QWidget* w) {
            // The handler plays the part of the user's choice: the file name goes into
            // g.texte_choisi before accept() closes the dialog, since the command reads it
            // afterwards.
            g.texte_choisi = QStringLiteral("plat.txt");
            static_cast<QDialog*>(w)->accept();
        });
    Vu vu;
    attendreBoite(rep, QStringLiteral("aff_msg"), &vu);
    f->action(commande)->trigger();
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(vu.texte, message);
    QVERIFY(vu.danger);

    // The previous text is back as it was, with its analysis.
    QCOMPARE(f->Texte1->texte(), montre);
    // The state has to come back as well as the text: a text that was being typed is still open to
    // keys, and a shown one is locked again.
    QCOMPARE(f->Texte1->verrouille(), !enEdition);
    // Putting a typed text back makes it the current text although it was not saved, while the
    // file name and the sentence count remain those of intro.txt.
    QCOMPARE(g.texte_courant, enEdition ? tape : QString::fromLatin1(kIntro));
    QCOMPARE(g.nb_phrases, phrasesAvant);
    // The analysis runs again on the text put back.
    const QStringList jetonsTapes = {"Half", " ", "a", " ", "sentence"};
    QCOMPARE(jetons(f), enEdition ? jetonsTapes : jetonsAvant);
    QCOMPARE(g.fichier_texte, QStringLiteral("intro.txt"));
    QCOMPARE(f->estActif(QStringLiteral("enregistrer")), enEdition);
    QCOMPARE(!f->Image1->isHidden(), barre);
}

void TestTexteCourant::bibliotheque_data()
{
    QTest::addColumn<bool>("groupe");
    QTest::addColumn<QString>("choisi");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("attendu"); // the text taken; empty: none
    QTest::newRow("program folder") << false << "lecture.txt" << QString() << "prog";
    QTest::newRow("group folder") << true << "lecture.txt" << QString() << "groupe";
    // A bare ".txt" is what the command finds when the library closes with no text picked. It must
    // be ignored silently, with no attempt to open it and so no error message.
    QTest::newRow("nothing picked") << false << ".txt" << QString() << QString();
    QTest::newRow("missing file") << false << "absent.txt" << kErreurOuverture << QString();
    QTest::newRow("too long") << false << "long.txt" << kTropLong << QString();
}

void TestTexteCourant::bibliotheque()
{
    QFETCH(bool, groupe);
    QFETCH(QString, choisi);
    QFETCH(QString, message);
    QFETCH(QString, attendu);
    tavtest::Environnement env;
    // Both folders hold a lecture.txt, and the first sentence names the folder. The content that
    // arrives therefore shows which folder was read, which the file name alone could not.
    const QByteArray prog = "The program folder holds this text. " + phrases(100).toLatin1();
    const QByteArray grp = "The group folder holds this text. " + phrases(100).toLatin1();
    env.ecrire(QStringLiteral("lecture.txt"), prog);
    env.ecrire(QStringLiteral("long.txt"), phrases(1701).toLatin1());
    if (groupe) {
        // defaut.dat names the group file cm1.tav, and the group's texts lie in the folder of the
        // same name without the extension. Both files are written before fenetre(), because the
        // loaded window must already have the group library selected.
        env.ecrire(QStringLiteral("defaut.dat"), "cm1.tav\r\n");
        env.ecrire(QStringLiteral("cm1/lecture.txt"), grp);
    }
    tav::Feuille1* f = fenetre(env, kIntro);
    QCOMPARE(g.bibliotheque_groupe, groupe ? 1 : 0);

    tavtest::Repondeur rep;
    rep.attendre(QStringLiteral("bibliotheque"), [choisi](QWidget* w) {
        g.texte_choisi = choisi;
        static_cast<QDialog*>(w)->accept();
    });
    Vu vu;
    if (!message.isEmpty())
        attendreBoite(rep, QStringLiteral("MsgBox"), &vu);
    f->action(QStringLiteral("bib"))->trigger();
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(vu.texte, message);

    if (attendu.isEmpty()) {
        QCOMPARE(g.texte_courant, QString::fromLatin1(kIntro));
        QCOMPARE(g.fichier_texte, QStringLiteral("intro.txt"));
        return;
    }
    QCOMPARE(g.texte_courant, QString::fromLatin1(attendu == QLatin1String("groupe") ? grp : prog));
    QCOMPARE(g.fichier_texte, choisi);
    verifierTexteMontre(f);
}

// --- Typing, modifying, saving ------------------------------------------

void TestTexteCourant::etatsDEdition_data()
{
    QTest::addColumn<QString>("commande");
    QTest::newRow("type a new text") << "nouveau";
    QTest::newRow("modify the text") << "modifier";
}

void TestTexteCourant::etatsDEdition()
{
    QFETCH(QString, commande);
    tavtest::Environnement env;
    tav::Feuille1* f = fenetre(env, kIntro, 1.5);
    const QString montre = f->Texte1->texte();
    QVERIFY(f->apercu()->actif());
    // A disabled action ignores trigger(), so this check keeps a command that is not offered from
    // being mistaken for one that does nothing.
    QVERIFY(f->estActif(commande));

    f->action(commande)->trigger();
    const bool nouveau = commande == QLatin1String("nouveau");
    verifierEdition(f);
    QVERIFY(!f->Texte1->isHidden());
    QVERIFY(f->Texte1->isEnabled());
    if (nouveau)
        QCOMPARE(f->focusWidget(), f->Texte1);
    QCOMPARE(f->Texte1->texte(), nouveau ? QString() : montre);
    // While a new text is typed the library can still be opened, which texteSansPhrase relies on
    // for its "library while typing" row. While a text is modified it cannot.
    QCOMPARE(f->estActif(QStringLiteral("bib")), nouveau);
    if (nouveau) {
        // A new text starts at 12 points, here times the factor 1.5. The 14 points for short texts
        // apply to a text that is shown, not to one being typed.
        QCOMPARE(f->Texte1->font().pointSizeF(), 18.0);
        QCOMPARE(f->Texte1->font().family(), QStringLiteral("Times New Roman"));
    }
    // Keys now reach the box; the current text stays until a save.
    f->Texte1->moveCursor(QTextCursor::End);
    taper(f->Texte1, QStringLiteral(" Go."));
    QCOMPARE(f->Texte1->texte(), (nouveau ? QString() : montre) + QStringLiteral(" Go."));
    QCOMPARE(g.texte_courant, QString::fromLatin1(kIntro));
    QCOMPARE(g.fichier_texte, QStringLiteral("intro.txt"));
}

void TestTexteCourant::refusDeSauvegarde_data()
{
    QTest::addColumn<QString>("saisie");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("reste"); // the box's text afterwards
    const QString t99 = phrases(99);
    // The save first removes a leading hyphen and then measures. The entry has 100 characters,
    // which would be enough, but 99 are left and it is refused. The hyphen stays removed from the
    // box after the refusal.
    QTest::newRow("leading hyphen, then too short")
        << QStringLiteral("-") + t99 << kTropCourt << t99;
    QTest::newRow("no punctuation") << QString(120, QLatin1Char('a')) << kSansPonctuation
                                    << QString(120, QLatin1Char('a'));
    // Sixteen characters taken eight times make 128, so the length is accepted and the missing
    // capitals are the only reason for the refusal.
    const QString minuscules = QStringLiteral("the rain falls. ").repeated(8);
    QTest::newRow("no capital") << minuscules << kSansMajuscule << minuscules;
    const QString souligne = phrases(150).replace(20, 1, QLatin1Char('_'));
    QTest::newRow("reserved character") << souligne << kReserve << souligne;
}

void TestTexteCourant::refusDeSauvegarde()
{
    QFETCH(QString, saisie);
    QFETCH(QString, message);
    QFETCH(QString, reste);
    tavtest::Environnement env;
    tav::Feuille1* f = fenetre(env, kIntro, 1.5);
    nouveauTexte(f, saisie);

    tavtest::Repondeur rep;
    Vu vu;
    attendreBoite(rep, QStringLiteral("aff_msg"), &vu);
    f->action(QStringLiteral("enregistrer"))->trigger();
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(vu.texte, message);
    QVERIFY(vu.danger);
    // These two messages are shown in a smaller font of 8 points, which the factor 1.5 makes 12.
    // At factor 1, longueurSauvegardee finds the 8 points themselves.
    if (message == kTropCourt || message == kReserve)
        QCOMPARE(vu.points, 12.0);
    QCOMPARE(f->Texte1->texte(), reste);
    verifierEdition(f);
    QCOMPARE(g.texte_courant, QString::fromLatin1(kIntro));
    QCOMPARE(g.fichier_texte, QStringLiteral("intro.txt"));
}

void TestTexteCourant::longueurSauvegardee_data()
{
    QTest::addColumn<QString>("saisie");
    QTest::addColumn<bool>("accepte");
    QTest::newRow("99 characters") << phrases(99) << false;
    QTest::newRow("100 characters") << phrases(100) << true;
    // A save adds a final CR LF, so the upper limit is two below the one for reading: 1698 + 2 =
    // 1700 still opens, while 1699 + 2 = 1701 would be refused when opened again.
    QTest::newRow("1698 characters") << phrases(1698) << true;
    QTest::newRow("1699 characters") << phrases(1699) << false;
    // A line end counts two.
    QTest::newRow("98 characters and a line end") << phrases(98).replace(40, 1, QLatin1Char('\n')) + QLatin1Char('A')
                                                  << true;
    // phrases(1697) keeps its length when one blank becomes a LF, and the "A" makes 1698. The line
    // end counts two, which gives 1699, one too many. In the row above, the same sum gives 98 + 1
    // + 1 = 100, just enough.
    QTest::newRow("1697 characters and a line end")
        << phrases(1697).replace(40, 1, QLatin1Char('\n')) + QLatin1Char('A') << false;
}

void TestTexteCourant::longueurSauvegardee()
{
    QFETCH(QString, saisie);
    QFETCH(bool, accepte);
    tavtest::Environnement env;
    tav::Feuille1* f = fenetre(env, kIntro);
    // Long texts are pasted: typing them key by key adds nothing.
    f->action(QStringLiteral("nouveau"))->trigger();
    // The clipboard has to be filled before the paste command runs. The paste turns each LF into
    // CR LF, so the length to reason with is that of the box and not that of the entry.
    QApplication::clipboard()->setText(saisie);
    f->action(QStringLiteral("edititem(2)"))->trigger();
    const QString dansLaBoite = f->Texte1->texte();
    QCOMPARE(dansLaBoite, QString(saisie).replace(QLatin1Char('\n'), QStringLiteral("\r\n")));

    const QString chemin = env.programme() + QStringLiteral("sauve.txt");
    tavtest::Repondeur rep;
    Vu vu;
    if (accepte)
        tavtest::repondreFichier(rep, chemin);
    else
        attendreBoite(rep, QStringLiteral("aff_msg"), &vu);
    f->action(QStringLiteral("enregistrer"))->trigger();
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    if (!accepte) {
        // The size of the box's text, with line ends counted as two, decides which limit was
        // broken. A refused row is below 100 or above 1698, so one comparison is enough.
        QCOMPARE(vu.texte, dansLaBoite.size() < 100 ? kTropCourt : kTropLong);
        QVERIFY(vu.danger);
        QCOMPARE(vu.points, 8.0);
        verifierEdition(f);
        // The refusal comes before the file dialog: no answer was queued for one, and no file may
        // have been created.
        QVERIFY(!env.existe(QStringLiteral("sauve.txt")));
        return;
    }
    const QByteArray ecrit = env.lire(QStringLiteral("sauve.txt"));
    // Each character of the box becomes one byte in Windows-1252, so the file is longer by the
    // final CR LF and by nothing else.
    QCOMPARE(ecrit.size(), dansLaBoite.size() + 2);
    QCOMPARE(ecrit, rt::encoder1252(dansLaBoite) + "\r\n");
    verifierTexteMontre(f);

    // The saved file opens again without a warning.
    tavtest::repondreFichier(rep, chemin);
    f->action(QStringLiteral("open"))->trigger();
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    // The line end added by the save is part of the text when it is read back. With 1698
    // characters this reaches 1700, the largest text that opens.
    QCOMPARE(g.texte_courant, dansLaBoite + QStringLiteral("\r\n"));
    QCOMPARE(g.fichier_texte, QStringLiteral("sauve.txt"));
}

void TestTexteCourant::octetsEcrits_data()
{
    QTest::addColumn<QString>("saisie");
    QTest::addColumn<QByteArray>("octets");
    QTest::newRow("Latin-1 letters") << QStringLiteral("Le café est là.") << QByteArray("Le caf\xE9 est l\xE0.");
    QTest::newRow("euro sign") << QStringLiteral("It costs 5€.") << QByteArray("It costs 5\x80.");
    QTest::newRow("non-breaking space") << QStringLiteral("Oui\u00A0!") << QByteArray("Oui\xA0!");
    QTest::newRow("line end inside") << QStringLiteral("One.\nTwo.") << QByteArray("One.\r\nTwo.");
    // Characters without a Windows-1252 byte are replaced one for one by a question mark.
    // caracteresSaisis shows that this already happens in the box, so the user sees the loss
    // before saving.
    QTest::newRow("no Windows-1252 byte") << QStringLiteral("\u0100 and \u4E2D.") << QByteArray("? and ?.");
    QTest::newRow("blanks kept as typed") << QStringLiteral("Two  blanks,here.") << QByteArray("Two  blanks,here.");
}

void TestTexteCourant::octetsEcrits()
{
    QFETCH(QString, saisie);
    QFETCH(QByteArray, octets);
    tavtest::Environnement env;
    tav::Feuille1* f = fenetre(env, kIntro);
    // The prefix is 101 characters of plain sentences. It satisfies the checks on length,
    // punctuation and capitals, which leaves the entry after it as the only thing that varies.
    // Being ASCII, it has the same bytes in the file.
    const QString debut = phrases(100) + QLatin1Char(' ');
    nouveauTexte(f, debut + saisie);

    tavtest::Repondeur rep;
    tavtest::repondreFichier(rep, env.programme() + QStringLiteral("octets.txt"));
    f->action(QStringLiteral("enregistrer"))->trigger();
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(env.lire(QStringLiteral("octets.txt")), debut.toLatin1() + octets + "\r\n");
    // The window shows the text as it is kept, cleaned; the file keeps it
    // as typed.
    QCOMPARE(g.texte_courant, f->Texte1->texte());
    // The "blanks kept as typed" row gives this its sense: its two blanks are in the file, checked
    // above, but must be reduced to one in the window.
    QVERIFY(!g.texte_courant.contains(QStringLiteral("  ")));
}

void TestTexteCourant::sauvegardeReussie_data()
{
    QTest::addColumn<QString>("commande");
    QTest::addColumn<QString>("nom");
    QTest::addColumn<bool>("existant");
    QTest::addColumn<int>("protege");
    QTest::addColumn<QString>("fichierTexte");
    // The name kept for the text is without its folder and limited to its last 12 characters:
    // "longername.txt" has 14 and loses the first two. Shorter names are kept whole, and the last
    // row shows that no extension is added.
    QTest::newRow("new text, 14-character name") << "nouveau" << "longername.txt" << false << 0 << "ngername.txt";
    QTest::newRow("new text, 7-character name") << "nouveau" << "abc.txt" << false << 0 << "abc.txt";
    QTest::newRow("new text over a file, Yes") << "nouveau" << "abc.txt" << true << 0 << "abc.txt";
    QTest::newRow("modified text, texts protected") << "modifier" << "abc.txt" << false << 1 << "abc.txt";
    QTest::newRow("new text, texts protected") << "nouveau" << "abc.txt" << false << 1 << "abc.txt";
    QTest::newRow("name without extension") << "nouveau" << "notes" << false << 0 << "notes";
}

void TestTexteCourant::sauvegardeReussie()
{
    QFETCH(QString, commande);
    QFETCH(QString, nom);
    QFETCH(bool, existant);
    QFETCH(int, protege);
    QFETCH(QString, fichierTexte);
    tavtest::Environnement env;
    tav::Feuille1* f = fenetre(env, kIntro);
    // The protection is switched on after the window has loaded, so Modify is still offered for
    // the first change. Its effect is looked for after the save, when Modify must be off.
    g.texte_protege = protege;
    QVERIFY(QDir().mkpath(env.programme() + QStringLiteral("dossier")));
    if (existant)
        env.ecrire(QStringLiteral("dossier/") + nom, "old");
    f->action(commande)->trigger();
    f->Texte1->moveCursor(QTextCursor::End);
    // A modified text already has its sentences and length from the start text, whereas a new one
    // needs 120 characters to pass the minimum.
    const QString saisie = commande == QLatin1String("nouveau") ? phrases(120) : QString();
    // The two blanks before "end" are deliberate: the file must keep both, while the window and
    // the current text must end in " New end." with one.
    taper(f->Texte1, saisie + QStringLiteral(" New  end."));
    // The typed text has to be noted before the save, because a successful save replaces the box's
    // contents by the cleaned text.
    const QString tape = f->Texte1->texte();

    tavtest::Repondeur rep;
    tavtest::repondreFichier(rep, env.programme() + QStringLiteral("dossier/") + nom);
    QString question;
    if (existant)
        rep.attendre(QStringLiteral("MsgBox"), [&question](QWidget* w) {
            auto* mb = static_cast<QMessageBox*>(w);
            question = mb->text();
            tavtest::cliquerBouton(mb, QMessageBox::Yes);
        });
    f->action(QStringLiteral("enregistrer"))->trigger();
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(question, existant ? QStringLiteral("Overwrite file ?") : QString());

    QCOMPARE(env.lire(QStringLiteral("dossier/") + nom), rt::encoder1252(tape) + "\r\n");
    verifierTexteMontre(f);
    QCOMPARE(f->estActif(QStringLiteral("modifier")), protege == 0);
    QCOMPARE(g.fichier_texte, fichierTexte);
    QCOMPARE(g.texte_courant, f->Texte1->texte());
    QVERIFY(g.texte_courant.endsWith(QStringLiteral(" New end.")));
    QVERIFY(g.nb_phrases > 0);
    QVERIFY(!jetons(f).isEmpty());
    // Keys are swallowed again.
    taper(f->Texte1, QStringLiteral("xyz"));
    QCOMPARE(f->Texte1->texte(), g.texte_courant);
}

void TestTexteCourant::rienDEcrit_data()
{
    QTest::addColumn<QString>("cas");
    QTest::addColumn<int>("verrouillage");
    QTest::addColumn<QString>("erreur"); // the "Erreur=" box; empty for the answer No
    QTest::newRow("answer No") << "non" << 1 << QString();
    // Here the file does not exist, so there is no question about overwriting and the error box is
    // the first to follow the dialog. In the other rows something stands at that path and the
    // question comes first.
    QTest::newRow("folder missing") << "dossier" << 1 << "Erreur=76";
    QTest::newRow("file locked by another station") << "verrou" << 1 << "Erreur=70";
    // The disk stops the write after 100 bytes: the old text stays whole.
    QTest::newRow("disk full, locking on") << "limite" << 1 << "Erreur=75";
    QTest::newRow("disk full, locking off") << "limite" << 0 << "Erreur=75";
    // A link in the file's place is not followed: what it leads to (a
    // file elsewhere) is never written.
    QTest::newRow("a link, locking on") << "lien" << 1 << "Erreur=75";
    QTest::newRow("a link, locking off") << "lien" << 0 << "Erreur=75";
}

void TestTexteCourant::rienDEcrit()
{
    QFETCH(QString, cas);
    QFETCH(int, verrouillage);
    QFETCH(QString, erreur);
    tavtest::Environnement env;
    tav::Feuille1* f = fenetre(env, kIntro);
    g.verrouillage = verrouillage;
    const QByteArray ancien = "The old text of the file.";
    QString chemin = env.programme() + QStringLiteral("ancien.txt");
    // A second temporary folder is used so that the link leads out of the program folder. Reading
    // ancien.txt through the link at the end then shows whether the file elsewhere was touched.
    QTemporaryDir ailleurs;
    const QString sien = ailleurs.filePath(QStringLiteral("ancien.txt"));
    if (cas == QLatin1String("dossier")) {
        chemin = env.programme() + QStringLiteral("absent/texte.txt");
    } else if (cas == QLatin1String("lien")) {
        QFile f(sien);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(ancien) == ancien.size());
        f.close();
        QVERIFY(QFile::link(sien, chemin));
    } else {
        env.ecrire(QStringLiteral("ancien.txt"), ancien);
    }
    // The pointer is declared outside the block so that the lock lasts until the end of the test
    // and covers the whole save. The lock is advisory, so the test can still read the file while
    // it is held.
    std::unique_ptr<VerrouExterne> verrou;
    if (cas == QLatin1String("verrou")) {
        verrou = std::make_unique<VerrouExterne>(chemin);
        QVERIFY(verrou->pris());
    }
    const QString saisie = phrases(150);
    nouveauTexte(f, saisie);

    tavtest::Repondeur rep;
    tavtest::repondreFichier(rep, chemin);
    bool nonParDefaut = false;
    Vu vu;
    if (cas == QLatin1String("dossier"))
        attendreBoite(rep, QStringLiteral("MsgBox"), &vu);
    else
        rep.attendre(QStringLiteral("MsgBox"), [&](QWidget* w) {
            auto* mb = static_cast<QMessageBox*>(w);
            // The handler only notes the result, and the test checks it later. A QVERIFY failing
            // here would return from the handler before the click and leave the modal box open.
            nonParDefaut = mb->text() == QLatin1String("Overwrite file ?")
                && mb->defaultButton() == mb->button(QMessageBox::No);
            mb->button(cas == QLatin1String("non") ? QMessageBox::No : QMessageBox::Yes)->click();
        });
    // The error box follows the question at once.
    if (!erreur.isEmpty() && cas != QLatin1String("dossier"))
        attendreBoite(rep, QStringLiteral("MsgBox"), &vu);
    {
        // The limit applies while the save runs and ends with this block, so it cannot disturb the
        // later steps. The save needs 152 bytes (150 and the line end), so it fails after its
        // first 100.
        std::optional<tavtest::LimiteTailleFichiers> limite;
        if (cas == QLatin1String("limite"))
            limite.emplace(100);
        f->action(QStringLiteral("enregistrer"))->trigger();
    }
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    if (cas != QLatin1String("dossier"))
        QVERIFY(nonParDefaut);
    // For the answer No the expected error is empty, and so is vu.texte, because no box was queued
    // to fill it.
    QCOMPARE(vu.texte, erreur);

    // Nothing written: the typed text stays in editing, the current text
    // and its name stay those of the file that holds them.
    if (cas == QLatin1String("dossier"))
        QVERIFY(!QFileInfo::exists(chemin));
    else
        QCOMPARE(env.lire(QStringLiteral("ancien.txt")), ancien);
    // The link itself must survive: replacing it by an ordinary file would leave the target whole
    // but still change what the user had there.
    if (cas == QLatin1String("lien"))
        QVERIFY(QFileInfo(chemin).isSymLink());
    // After a failed save the box holds the text exactly as typed. The cleaning belongs to a
    // successful save only.
    QCOMPARE(f->Texte1->texte(), saisie);
    verifierEdition(f);
    QCOMPARE(g.fichier_texte, QStringLiteral("intro.txt"));
    QCOMPARE(g.texte_courant, QString::fromLatin1(kIntro));
}

// A shorter text saved over a longer one leaves exactly the new text, with
// or without locking; a text that cannot be written leaves no file of its
// own behind.
void TestTexteCourant::ecraseUnTexteLong_data()
{
    QTest::addColumn<int>("verrouillage");
    QTest::newRow("locking on") << 1;
    QTest::newRow("locking off") << 0;
}

void TestTexteCourant::ecraseUnTexteLong()
{
    QFETCH(int, verrouillage);
    tavtest::Environnement env;
    tav::Feuille1* f = fenetre(env, kIntro);
    g.verrouillage = verrouillage;
    // The old file has 1502 bytes and the new text needs 122. A save that wrote over the beginning
    // without shortening the file would leave 1380 old bytes behind, which the full comparison
    // below detects.
    env.ecrire(QStringLiteral("long.txt"), rt::encoder1252(phrases(1500)) + "\r\n");
    nouveauTexte(f, phrases(120));
    const QString tape = f->Texte1->texte();

    tavtest::Repondeur rep;
    tavtest::repondreFichier(rep, env.programme() + QStringLiteral("long.txt"));
    rep.attendre(QStringLiteral("MsgBox"), [](QWidget* w) {
        auto* mb = static_cast<QMessageBox*>(w);
        tavtest::cliquerBouton(mb, QMessageBox::Yes);
    });
    f->action(QStringLiteral("enregistrer"))->trigger();
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(env.lire(QStringLiteral("long.txt")), rt::encoder1252(tape) + "\r\n");

    // A new file the disk stops half-way is removed again.
    nouveauTexte(f, phrases(120));
    tavtest::repondreFichier(rep, env.programme() + QStringLiteral("neuf.txt"));
    Vu vu;
    attendreBoite(rep, QStringLiteral("MsgBox"), &vu);
    {
        // Fifty bytes are fewer than the 122 to write, so the file is begun and then fails. As
        // neuf.txt did not exist there is no old text to keep, and the right result is no file at
        // all.
        const tavtest::LimiteTailleFichiers limite(50);
        f->action(QStringLiteral("enregistrer"))->trigger();
    }
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(vu.texte, QStringLiteral("Erreur=75"));
    QVERIFY(!env.existe(QStringLiteral("neuf.txt")));
}

// The text save refuses the program's own files as the dictionary does:
// the same message, then the dialog again.
void TestTexteCourant::fichiersDuProgramme_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<bool>("lien");
    QTest::newRow("group file") << "cm1.tav" << false;
    // The name lien.txt looks harmless, so the refusal has to come from where the path leads and
    // not from its extension. A link to an ordinary file is treated otherwise: rienDEcrit expects
    // the overwrite question and then an error.
    QTest::newRow("a link to the group file") << "lien.txt" << true;
}

void TestTexteCourant::fichiersDuProgramme()
{
    QFETCH(QString, nom);
    QFETCH(bool, lien);
    tavtest::Environnement env;
    tav::Feuille1* f = fenetre(env, kIntro);
    const QByteArray garde("kept by the program");
    env.ecrire(QStringLiteral("cm1.tav"), garde);
    if (lien)
        QVERIFY(QFile::link(env.programme() + QStringLiteral("cm1.tav"), env.programme() + nom));
    nouveauTexte(f, phrases(120));
    const QString tape = f->Texte1->texte();

    tavtest::Repondeur rep;
    tavtest::repondreFichier(rep, env.programme() + nom);
    Vu vu;
    attendreBoite(rep, QStringLiteral("aff_msg"), &vu);
    // A second answer for the file dialog is queued after the message, because the save asks for
    // another name and does not give up. The typed text must come through the refusal unchanged to
    // be written under that name.
    tavtest::repondreFichier(rep, env.programme() + QStringLiteral("texte.txt"));
    f->action(QStringLiteral("enregistrer"))->trigger();
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(vu.texte, QStringLiteral("This file belongs to the program and cannot be replaced. Choose another name."));
    QVERIFY(vu.danger);
    QCOMPARE(env.lire(QStringLiteral("cm1.tav")), garde);
    QCOMPARE(env.lire(QStringLiteral("texte.txt")), rt::encoder1252(tape) + "\r\n");
    QCOMPARE(g.fichier_texte, QStringLiteral("texte.txt"));
}

// --- Edit menu and mouse -----------------------------------------------

void TestTexteCourant::menuEdition()
{
    tavtest::Environnement env;
    tav::Feuille1* f = fenetre(env, kIntro);
    nouveauTexte(f, QStringLiteral("Hello world."));
    // The three values are cut, copy and paste, in the order of the indexes 0, 1 and 2. Cut and
    // copy follow the selection, while paste is expected active each time the menu is opened here.
    auto etat = [f] {
        return QList<bool>{f->estActif(QStringLiteral("edititem(0)")), f->estActif(QStringLiteral("edititem(1)")),
                           f->estActif(QStringLiteral("edititem(2)"))};
    };

    ouvrirEdition(f);
    QCOMPARE(etat(), QList<bool>({false, false, true}));
    fermerEdition(f);

    // Select "world." with the keyboard, then copy it.
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(f->Texte1, Qt::Key_Left, Qt::ShiftModifier);
    ouvrirEdition(f);
    QCOMPARE(etat(), QList<bool>({true, true, true}));
    fermerEdition(f);
    f->action(QStringLiteral("edititem(1)"))->trigger();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("world."));
    QCOMPARE(f->Texte1->texte(), QStringLiteral("Hello world."));

    // End drops the selection. Otherwise the paste would replace "world." by itself and the text
    // would look unchanged.
    QTest::keyClick(f->Texte1, Qt::Key_End);
    f->action(QStringLiteral("edititem(2)"))->trigger();
    QCOMPARE(f->Texte1->texte(), QStringLiteral("Hello world.world."));

    // Cut "Hello " and paste it at the end.
    QTest::keyClick(f->Texte1, Qt::Key_Home);
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(f->Texte1, Qt::Key_Right, Qt::ShiftModifier);
    f->action(QStringLiteral("edititem(0)"))->trigger();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Hello "));
    // The text was "Hello world.world." after the paste; cutting its first six characters, blank
    // included, leaves this. The cut also ends the selection, so cut and copy must be off again.
    QCOMPARE(f->Texte1->texte(), QStringLiteral("world.world."));
    ouvrirEdition(f);
    QCOMPARE(etat(), QList<bool>({false, false, true}));
    fermerEdition(f);
    QTest::keyClick(f->Texte1, Qt::Key_End);
    f->action(QStringLiteral("edititem(2)"))->trigger();
    QCOMPARE(f->Texte1->texte(), QStringLiteral("world.world.Hello "));
}

void TestTexteCourant::caracteresSaisis_data()
{
    QTest::addColumn<bool>("colle");
    QTest::addColumn<QString>("entree");
    QTest::addColumn<QString>("montre");
    QTest::newRow("typed A macron") << false << QStringLiteral("\u0100") << "?";
    QTest::newRow("typed CJK") << false << QStringLiteral("\u4E2D") << "?";
    QTest::newRow("typed euro sign") << false << QStringLiteral("\u20AC") << QStringLiteral("\u20AC");
    QTest::newRow("pasted CJK") << true << QStringLiteral("\u4E2D\u6587") << "??";
    // A character outside 16 bits takes two units in a QString but has to give one question mark,
    // not two: "a", the pair and "b" become "a?b".
    QTest::newRow("pasted outside 16 bits") << true << QStringLiteral("a\U0001F600b") << "a?b";
    QTest::newRow("pasted mixed") << true << QStringLiteral("\u0100b\u20AC\u00E9") << QStringLiteral("?b\u20AC\u00E9");
    QTest::newRow("typed outside 16 bits") << false << QStringLiteral("\U0001F600") << "?";
    // The replacement must leave line ends alone: the two letters become question marks, and the
    // LF between them becomes CR LF as in any paste.
    QTest::newRow("pasted over lines") << true << QStringLiteral("\u0100\n\u0101") << QStringLiteral("?\r\n?");
    QTest::newRow("pasted CR LF") << true << QStringLiteral("a\r\nb") << QStringLiteral("a\r\nb");
}

void TestTexteCourant::caracteresSaisis()
{
    QFETCH(bool, colle);
    QFETCH(QString, entree);
    QFETCH(QString, montre);
    tavtest::Environnement env;
    tav::Feuille1* f = fenetre(env, kIntro);
    nouveauTexte(f, QStringLiteral("Hi "));
    if (colle) {
        QApplication::clipboard()->setText(entree);
        f->action(QStringLiteral("edititem(2)"))->trigger();
    } else {
        taper(f->Texte1, entree);
    }
    QCOMPARE(f->Texte1->texte(), QStringLiteral("Hi ") + montre);
    // Typing goes on after the replaced character.
    taper(f->Texte1, QStringLiteral("z"));
    // The extra key shows that the cursor stands behind the replacement. If replacing moved it,
    // the "z" would land in the wrong place.
    QCOMPARE(f->Texte1->texte(), QStringLiteral("Hi ") + montre + QLatin1Char('z'));
}

void TestTexteCourant::boutonDroit_data()
{
    QTest::addColumn<QString>("etat");
    // The button travels through the table as an int and is turned back into a Qt::MouseButton for
    // the click.
    QTest::addColumn<int>("bouton");
    QTest::addColumn<bool>("message");
    QTest::newRow("right button, text shown") << "montre" << int(Qt::RightButton) << true;
    QTest::newRow("middle button, text shown") << "montre" << int(Qt::MiddleButton) << true;
    QTest::newRow("left button, text shown") << "montre" << int(Qt::LeftButton) << false;
    QTest::newRow("right button while typing") << "nouveau" << int(Qt::RightButton) << false;
    QTest::newRow("right button while modifying") << "modifier" << int(Qt::RightButton) << false;
    // The message needs two conditions: the text is locked and Modify is offered. In this row the
    // text is locked but cannot be modified, so the click stays silent; in the two rows above it
    // is not locked at all.
    QTest::newRow("right button, modify not offered") << "protege" << int(Qt::RightButton) << false;
}

void TestTexteCourant::boutonDroit()
{
    QFETCH(QString, etat);
    QFETCH(int, bouton);
    QFETCH(bool, message);
    tavtest::Environnement env;
    tav::Feuille1* f = fenetre(env, kIntro);
    if (etat == QLatin1String("nouveau") || etat == QLatin1String("modifier")) {
        f->action(etat)->trigger();
    } else if (etat == QLatin1String("protege")) {
        // Texts protected: after a save the text is locked and Modify is
        // not offered.
        g.texte_protege = 1;
        // Modify works this one time because the protection was set after loading. The start text
        // is then saved unchanged, and the save is what locks the text and withdraws Modify.
        f->action(QStringLiteral("modifier"))->trigger();
        tavtest::Repondeur rep;
        tavtest::repondreFichier(rep, env.programme() + QStringLiteral("garde.txt"));
        f->action(QStringLiteral("enregistrer"))->trigger();
        QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
        QVERIFY(f->Texte1->verrouille());
        QVERIFY(!f->estActif(QStringLiteral("modifier")));
    }
    tavtest::Repondeur rep;
    Vu vu;
    if (message)
        attendreBoite(rep, QStringLiteral("aff_msg"), &vu);
    // The click goes to the viewport, because a scrolling text widget receives its mouse events
    // there and not on its outer frame.
    QTest::mouseClick(f->Texte1->viewport(), Qt::MouseButton(bouton), Qt::NoModifier, QPoint(20, 20));
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    if (message) {
        QCOMPARE(vu.texte, QStringLiteral("locked text!"));
        QVERIFY(!vu.danger);
    }
}

// --- Command line --------------------------------------------------------

void TestTexteCourant::ligneDeCommande_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("fichier"); // written in the launch folder; empty: none
    QTest::addColumn<QByteArray>("contenu");
    QTest::addColumn<QString>("boite");
    QTest::addColumn<QString>("message");
    const QByteArray texte = "The command line names this text. " + phrases(100).toLatin1();
    QTest::newRow("text with sentences") << QStringList{"texte.txt"} << "texte.txt" << texte << QString() << QString();
    // The arguments are joined again with a blank, so a path that the shell split in two is found:
    // "mon" and "texte.txt" name the file "mon texte.txt".
    QTest::newRow("blank in the path, two arguments")
        << QStringList{"mon", "texte.txt"} << "mon texte.txt" << texte << QString() << QString();
    QTest::newRow("missing file") << QStringList{"absent.txt"} << QString() << QByteArray() << "MsgBox"
                                  << kErreurOuverture;
    QTest::newRow("no sentence") << QStringList{"texte.txt"} << "texte.txt" << QByteArray(150, 'a') << "aff_msg"
                                 << kSansPonctuation;
}

void TestTexteCourant::ligneDeCommande()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, fichier);
    QFETCH(QByteArray, contenu);
    QFETCH(QString, boite);
    QFETCH(QString, message);
    tavtest::Environnement env;
    QTemporaryDir lancement;
    if (!fichier.isEmpty()) {
        // The file object ends with this block, which flushes and closes it. The window is created
        // later and so reads the whole content.
        QFile fi(lancement.filePath(fichier));
        QVERIFY(fi.open(QIODevice::WriteOnly));
        fi.write(contenu);
    }
    // The launch folder and the arguments must be set before the window exists, since the text is
    // taken while it loads. A relative name is looked up in the launch folder, not in the program
    // folder.
    rt::setDossierLancement(lancement.path());
    rt::setArgumentsProgramme(arguments);
    // The start text of the program folder must not be taken instead.
    env.ecrire(QStringLiteral("intro.txt"), kIntro);

    tavtest::Repondeur rep;
    Vu vu;
    // Any message opens while the window is still loading, so its answer has to be queued before
    // fenetre() and not after it.
    if (!boite.isEmpty())
        attendreBoite(rep, boite, &vu);
    tav::Feuille1* f = fenetre(env);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(vu.texte, message);

    if (boite.isEmpty()) {
        QCOMPARE(g.texte_courant, QString::fromLatin1(contenu));
        // The text's name is the command line as given.
        QCOMPARE(g.fichier_texte, arguments.join(QLatin1Char(' ')));
        QVERIFY(!f->Texte1->isHidden());
        QVERIFY(f->Texte1->verrouille());
        QVERIFY(!f->Image1->isHidden());
        // A text given on the command line closes off each way to change or replace it, the
        // library included, which stays open after an ordinary read. Quitting and the exercises
        // remain available.
        for (const char* n : {"nouveau", "open", "modifier", "enregistrer", "imprimer", "bib", "infos", "edition"})
            QVERIFY2(!f->estActif(QString::fromUtf8(n)), n);
        for (const char* n : {"quitter", "exo", "eleve", "groupe"})
            QVERIFY2(f->estActif(QString::fromUtf8(n)), n);
        // Nothing the pupil may do changes it: right button included.
        tavtest::Repondeur souris;
        QTest::mouseClick(f->Texte1->viewport(), Qt::RightButton, Qt::NoModifier, QPoint(20, 20));
        QVERIFY2(souris.termine(), qPrintable(souris.erreurs().join('\n')));
        return;
    }
    // No text: nothing is locked against change.
    QCOMPARE(g.texte_courant, QString());
    // When the named text fails, the window does not fall back on intro.txt: there is no current
    // text, the box is hidden and the exercises are off, but another text can still be opened or
    // typed.
    QVERIFY(f->Texte1->isHidden());
    for (const char* n : {"nouveau", "open", "bib", "infos"})
        QVERIFY2(f->estActif(QString::fromUtf8(n)), n);
    QVERIFY(!f->estActif(QStringLiteral("exo")));
    // The two failures differ in one point: Image1 is visible after a text refused for lack of
    // sentences and hidden when the file could not be opened.
    QCOMPARE(!f->Image1->isHidden(), boite == QLatin1String("aff_msg"));
}

// The macro supplies main() with a QApplication, which the widgets need. The .moc file has to be
// included after the class, because a class with Q_OBJECT declared in a .cpp file gets its
// meta-object code from there.
QTEST_MAIN(TestTexteCourant)
#include "test_texte_courant.moc"
