// The dictionary of the text: its rows in the three orders with and
// without capitals, the count label, the word-list file it saves
// (Windows-1252, CR LF) and its printout in columns and pages, checked on
// the printer's page model of a real PDF.
#include "app/boites.h"
#include "app/dico.h"
#include "app/etat.h"
#include "app/feuille1.h"
#include "app/fichiers_du_programme.h"
#include "app/parametres.h"
#include "pupils/export.h"
#include "pupils/magasin.h"
#include "pupils/motpasse.h"
#include "runtime/cp1252.h"
#include "runtime/formes.h"
#include "runtime/imprimante.h"
#include "tests/support/boites.h"
#include "tests/support/environnement.h"
#include "tests/support/impression.h"
#include "tests/support/listes.h"
#include "tests/support/texte.h"
#include "utilities/fichier_consignes.h"
#include "utilities/fichier_intrus.h"
#include "utilities/fichier_mots_outils.h"
#include "utilities/fichier_qcm.h"
#include "utilities/fichier_series.h"

#include <QAbstractButton>
#include <QDirIterator>
#include <QFile>
#include <QMessageBox>
#include <QTest>

#include <memory>
#include <unistd.h>

using tav::g;
using rt::ElementPage;

namespace {

// The main window with the text, and its dictionary open (not modally).
tav::Dictionn* ouvrir(const QString& texte)
{
    // The window comes first, since it holds the analysed text, and the file name is set before
    // the form is made because the dictionary's title contains it.
    tavtest::fenetreAvecTexte(texte);
    g.fichier_texte = QStringLiteral("chat.txt");
    tav::Dictionn* d = rt::forme<tav::Dictionn>();
    // Without this the dialog would block the main window. Here the test clicks in it directly;
    // parLeMenu covers the way a user opens it.
    d->setWindowModality(Qt::NonModal);
    d->show();
    return d;
}

// Clicks an option or a check box on its mark.
void cocher(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(8, b->height() / 2)); }

QStringList lignes(const tav::Dictionn* d)
{
    // Reads the rows in the order shown, so comparing them checks the sorting as well as the text.
    return tavtest::elements(d->liste3);
}

// The word n times, blank-separated.
QString fois(const QString& mot, int n)
{
    // fois("ww", 3) gives "ww ww ww", with no blank at the end, so callers can add a full stop
    // straight after it.
    QStringList r;
    for (int i = 0; i < n; ++i)
        r << mot;
    return r.join(QLatin1Char(' '));
}

// An alphabetical row: the word on 25 characters, a blank, the count.
QString alpha(const QString& mot, int n) { return mot.leftJustified(25, QLatin1Char(' ')) + QLatin1Char(' ') + QString::number(n); }

// The values follow Option1, Option2 and Option3 of the dialog. The data tables carry them as int,
// a type Qt Test can store and print without registration.
enum Ordre { Alpha, Frequence, Longueur };

} // namespace

class TestDico : public QObject {
    Q_OBJECT
private:
    // The PDF that receives the printouts. init() makes a new one before each test row and
    // cleanup() releases it, so what one row prints cannot be found by the next.
    std::unique_ptr<tavtest::SortiePdf> m_pdf;

private slots:
    void init() { m_pdf = std::make_unique<tavtest::SortiePdf>(QStringLiteral("dico")); }
    void cleanup() { m_pdf.reset(); }

    void lignes_data();
    void lignes();
    void compteEtMajuscules();
    void parLeMenu();
    void enregistrer_data();
    void enregistrer();
    void fichiersDuProgramme_data();
    void fichiersDuProgramme();
    void fichiersLivres();
    void fichiersEcrits();
    void imprimer_data();
    void imprimer();
    void imprimerEnColonnes();
};

void TestDico::lignes_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<bool>("majuscules");
    QTest::addColumn<int>("ordre");
    QTest::addColumn<QStringList>("attendu");

    // The CAT row is spelled out without the alpha() helper, to pin the width itself: 3 letters
    // and 22 blanks make 25, then come a blank and the count. The three spellings of "the" add up
    // to 3 once they are in capitals.
    QTest::newRow("capitals: one row per word")
        << "The cat. THE dog. the end." << true << int(Alpha)
        << QStringList{QStringLiteral("CAT") + QString(22, QLatin1Char(' ')) + QStringLiteral(" 1"), alpha("DOG", 1),
                       alpha("END", 1), alpha("THE", 3)};
    // Equal rows without regard to case stay in the order they came.
    QTest::newRow("no capitals: one row per spelling")
        << "The cat. THE dog. the end." << false << int(Alpha)
        << QStringList{alpha("cat", 1), alpha("dog", 1), alpha("end", 1), alpha("The", 1), alpha("THE", 1),
                       alpha("the", 1)};
    // In capitals both "t" and "T" become T, and that row is left out. The two "a" still add up to
    // 2.
    QTest::newRow("capitals drop t and T") << "I have a t and a T here." << true << int(Alpha)
                                           << QStringList{alpha("A", 2), alpha("AND", 1), alpha("HAVE", 1),
                                                          alpha("HERE", 1), alpha("I", 1)};
    // With the spellings kept apart, only the capital T is left out, and "t" gets a row of its
    // own.
    QTest::newRow("no capitals drop T only") << "I have a t and a T here." << false << int(Alpha)
                                             << QStringList{alpha("a", 2), alpha("and", 1), alpha("have", 1),
                                                            alpha("here", 1), alpha("I", 1), alpha("t", 1)};
    // Exactly 25 letters fill the column, which leaves the single blank before the count as the
    // only separator.
    QTest::newRow("a word of 25 characters") << "abcdefghijklmnopqrstuvwxy." << true << int(Alpha)
                                             << QStringList{QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXY 1")};
    // Counts are padded to two digits, so sorting the rows as text gives 02, 09, 10, 12. Equal
    // counts fall in alphabetical order: BB precedes XX although xx comes first in the text.
    QTest::newRow("ascending frequency")
        << fois("ww", 12) + ' ' + fois("zz", 10) + ' ' + fois("xx", 2) + ' ' + fois("yy", 9) + ' ' + fois("bb", 2) + '.'
        << true << int(Frequence) << QStringList{"02 BB", "02 XX", "09 YY", "10 ZZ", "12 WW"};
    // A count of 100 has three digits and sorts as text.
    QTest::newRow("a count of 100") << fois("aa", 100) + ' ' + fois("cc", 11) + ' ' + fois("bb", 10) + '.' << true
                                    << int(Frequence) << QStringList{"10 BB", "100 AA", "11 CC"};
    // Here the number is the length of the word, not its count: THE occurs twice and still gives
    // one row, 03 THE.
    QTest::newRow("ascending length") << "I am the tiger, the tiger." << true << int(Longueur)
                                      << QStringList{"01 I", "02 AM", "03 THE", "05 TIGER"};
    // All four spellings have 3 letters. Rows that differ only by case keep the order of the text,
    // so cat stands before CAT and The before the.
    QTest::newRow("length without capitals") << "The cat, the CAT." << false << int(Longueur)
                                             << QStringList{"03 cat", "03 CAT", "03 The", "03 the"};
}

void TestDico::lignes()
{
    QFETCH(QString, texte);
    QFETCH(bool, majuscules);
    QFETCH(int, ordre);
    QFETCH(QStringList, attendu);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Dictionn* d = ouvrir(texte);
    // The dialog opens with capitals on and in alphabetical order. The clicks below rely on this,
    // since a click only flips the box from the state it is in.
    QVERIFY(d->Check1->isChecked());
    QVERIFY(d->Option1->isChecked());
    // Capitals are switched before the order is chosen, because a click on Check1 puts the list
    // back in alphabetical order and would undo the choice.
    if (!majuscules)
        cocher(d->Check1);
    // The check box is mirrored in the shared state as 1 or 0.
    QCOMPARE(g.majuscules_mots, majuscules ? 1 : 0);
    if (ordre == Frequence)
        cocher(d->Option2);
    else if (ordre == Longueur)
        cocher(d->Option3);
    // The leading :: picks the helper above; inside the class the plain name means this test slot.
    QCOMPARE(::lignes(d), attendu);
}

void TestDico::compteEtMajuscules()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Dictionn* d = ouvrir(QStringLiteral("I have a t and a T here."));
    // On opening: the analysis' count of different words, plain digits.
    QCOMPARE(g.nb_mots_differents, 6);
    QCOMPARE(d->md->text(), QStringLiteral("6"));
    // The label says 6 and the list holds 5. The analysis counts T as a word (I, HAVE, A, T, AND,
    // HERE), while the list leaves it out.
    QCOMPARE(d->liste3->count(), 5);
    QCOMPARE(d->windowTitle(), QStringLiteral("List of the words of chat.txt"));

    // "Capitals" while the frequencies are shown: the rows again, in
    // alphabetical order, counted after a blank.
    cocher(d->Option2);
    QCOMPARE(tavtest::elements(d->liste3).value(0), QStringLiteral("01 AND"));
    cocher(d->Check1);
    QVERIFY(d->Option1->isChecked());
    QVERIFY(!d->Option2->isChecked());
    // The first row has the alphabetical form again, which confirms that the frequency order is
    // gone.
    QCOMPARE(tavtest::elements(d->liste3).value(0), alpha("a", 2));
    QCOMPARE(d->md->text(), QStringLiteral(" 6"));
    cocher(d->Check1);
    // Back in capitals the T row disappears, and the label shows 5 where it showed 6 on opening
    // with the same settings.
    QCOMPARE(d->md->text(), QStringLiteral(" 5"));
}

void TestDico::parLeMenu()
{
    tavtest::Environnement env;
    // A screen factor other than 1 is needed here: with 1, sizes that were never scaled would pass
    // the checks below.
    tavtest::preparerEtat(env, 1.5);
    tav::Feuille1* f = tavtest::fenetreAvecTexte(QStringLiteral("The cat sat."));
    g.fichier_texte = QStringLiteral("chat.txt");
    // Triggering a disabled action does nothing, so the entry is enabled by hand first.
    f->activer(QStringLiteral("dico"), true);
    QStringList vu;
    tavtest::Repondeur rep;
    // The dialog opened by the menu keeps control until it is closed. Its contents are therefore
    // read inside this answer and kept in vu, to be compared after the dialog has gone.
    rep.attendre(QStringLiteral("dictionn"), [&vu](QWidget* w) {
        auto* d = static_cast<tav::Dictionn*>(w);
        vu << d->windowTitle() << ::lignes(d) << d->Option1->text() << d->Option2->text() << d->Option3->text()
           << d->Check1->text() << d->Commande2->text() << d->Commande3->text() << d->Etiquette1->text();
        // Sizes and fonts grow with the factor: the width goes from 4125 to 6187.5 twips and the
        // list's font from 9.75 to 14.625 points.
        QCOMPARE(rt::tailleTwips(d), QSizeF(4125 * 1.5, 5430 * 1.5));
        QCOMPARE(d->liste3->height(), rt::enPixels(1740 * 1.5));
        QCOMPARE(d->liste3->font().pointSizeF(), 9.75 * 1.5);
        QVERIFY(d->liste3->font().bold());
        tavtest::cliquerSur(w, QStringLiteral("Commande1"));
    });
    f->action(QStringLiteral("dico"))->trigger();
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(vu, QStringList({"List of the words of chat.txt", alpha("CAT", 1), alpha("SAT", 1), alpha("THE", 1),
                              "Alphabetical order", "Ascending frequency", "Ascending length", "Capitals", "Print",
                              "Save", "Different words:"}));
    // Closing the dialog must also destroy it, so the next opening builds a new one from the text
    // of that moment.
    QVERIFY(!rt::existante<tav::Dictionn>());
}

void TestDico::enregistrer_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QByteArray>("avant"); // the file before; empty: none
    QTest::addColumn<QString>("reponse");  // to "Overwrite file ?"; empty: not asked
    QTest::addColumn<bool>("annuler");     // the save dialog cancelled
    QTest::addColumn<bool>("dossierAbsent");
    QTest::addColumn<QByteArray>("apres");
    QTest::addColumn<QString>("message");

    // The expected file holds the rows as the list shows them, each ended by CR LF, the last one
    // too. The two "café" share a row with a count of 2.
    const QByteArray cafe = rt::encoder1252(alpha(QStringLiteral("CAFÉ"), 2) + "\r\n" + alpha(QStringLiteral("LÀ"), 1)
                                            + "\r\n" + alpha(QStringLiteral("THE"), 1) + "\r\n");
    // Checks the expected bytes themselves before they are used: in Windows-1252 É is the single
    // byte C9, whereas UTF-8 would give two bytes.
    QVERIFY(cafe.contains('\xC9') && cafe.endsWith("1\r\n"));
    QTest::newRow("new file") << "The café, café là." << QByteArray() << "" << false << false << cafe << "";
    QTest::newRow("overwritten") << "The café, café là." << QByteArray("old") << "Yes" << false << false << cafe << "";
    // Answering No ends the save: the old contents stay, and the file dialog is not expected a
    // second time.
    QTest::newRow("overwrite refused") << "The café, café là." << QByteArray("old") << "No" << false << false
                                       << QByteArray("old") << "";
    QTest::newRow("cancelled") << "The café, café là." << QByteArray() << "" << true << false << QByteArray() << "";
    // The only word of this text is T, which the list leaves out. Saving an empty list still
    // replaces the old file, leaving 0 bytes.
    QTest::newRow("empty list, empty file") << "T." << QByteArray("old") << "Yes" << false << false << QByteArray("")
                                            << "";
    QTest::newRow("cannot be written") << "The cat." << QByteArray() << "" << false << true << QByteArray()
                                       << "Erreur lors d'une tentative de fermeture de fichier, réessayez.";
}

void TestDico::enregistrer()
{
    QFETCH(QString, texte);
    QFETCH(QByteArray, avant);
    QFETCH(QString, reponse);
    QFETCH(bool, annuler);
    QFETCH(bool, dossierAbsent);
    QFETCH(QByteArray, apres);
    QFETCH(QString, message);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    // The folder "absent" is not created, so opening the file for writing fails and the error
    // message can be checked.
    const QString nom = dossierAbsent ? QStringLiteral("absent/mots.txt") : QStringLiteral("mots.txt");
    if (!avant.isEmpty())
        env.ecrire(nom, avant);
    tav::Dictionn* d = ouvrir(texte);

    tavtest::Repondeur rep;
    // An empty path stands for a cancelled dialog. The answers are queued in the order in which
    // the boxes come up: file dialog, overwrite question, error message.
    tavtest::repondreFichier(rep, annuler ? QString() : env.programme() + nom);
    QString question;
    // No is the default button of the question, so pressing Return by habit does not overwrite the
    // file.
    if (!reponse.isEmpty())
        rep.attendre(QStringLiteral("MsgBox"), [&question, reponse](QWidget* w) {
            auto* mb = static_cast<QMessageBox*>(w);
            question = mb->windowTitle() + QLatin1Char('|') + mb->text();
            QCOMPARE(mb->defaultButton(), mb->button(QMessageBox::No));
            mb->button(reponse == QLatin1String("Yes") ? QMessageBox::Yes : QMessageBox::No)->click();
        });
    QString vu;
    if (!message.isEmpty())
        rep.attendre(QStringLiteral("MsgBox"), [&vu](QWidget* w) {
            vu = static_cast<QMessageBox*>(w)->text();
            tavtest::cliquerBouton(w, QMessageBox::Ok);
        });
    QTest::mouseClick(d->Commande3, Qt::LeftButton);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    if (!reponse.isEmpty())
        QCOMPARE(question, QStringLiteral("Tavoro 32 US|Overwrite file ?"));
    QCOMPARE(vu, message);
    // The file is there if the save could go through or if it existed before. A cancelled save of
    // a new name gives false on both sides, and a refused overwrite gives true.
    QCOMPARE(env.existe(nom), !(annuler || dossierAbsent) || !avant.isEmpty());
    // For the cancelled and unwritable rows apres is empty, so reading a file that does not exist
    // must yield no bytes.
    QCOMPARE(env.lire(nom), apres);
}

// Saving the word list over a file the program keeps is refused with a
// message, and the dialog comes back for another name: the file stays as
// it was. A name that leads to such a file (a link, a second hard link)
// counts as that file.
void TestDico::fichiersDuProgramme_data()
{
    QTest::addColumn<QString>("nom");  // typed in the dialog
    // "": a file of its own; "symbolique" or "dur": a link to cm1.tav;
    // "dossier": the file of its own reached through a folder of the
    // user's that is a link to its folder in the program folder.
    QTest::addColumn<QString>("lien");
    QTest::newRow("group file") << "cm1.tav" << "";
    // Case does not matter in the comparison: CM1.Tav is refused although a file system may keep
    // it apart from cm1.tav.
    QTest::newRow("group file in other capitals") << "CM1.Tav" << "";
    QTest::newRow("progression file") << "cm1.pro" << "";
    QTest::newRow("busy flag") << "flags/Annacm1.flg" << "";
    // Only the last extension counts, whatever dots come before it.
    QTest::newRow("busy flag of a name with a dot") << "flags/J. Smithcm1.flg" << "";
    QTest::newRow("group file with a dot in its name") << "cm1.2024.tav" << "";
    QTest::newRow("teacher password") << "pw.dat" << "";
    QTest::newRow("default group") << "defaut.dat" << "";
    QTest::newRow("odd-one-out themes") << "listea.itr" << "";
    QTest::newRow("quiz") << "chat.qcm" << "";
    QTest::newRow("function words") << "chat.da2" << "";
    QTest::newRow("similar words") << "discrim.lim" << "";
    QTest::newRow("group instructions") << "cm1.cns" << "";
    // Names such as this one have no extension to go by and are refused as they stand, while the
    // rows above it are mostly kinds of data file.
    QTest::newRow("the program") << "Tavoro32" << "";
    QTest::newRow("the utilities") << "Kalmeno" << "";
    QTest::newRow("the help") << "Help_tavoro.html" << "";
    QTest::newRow("a picture of the help") << "aide/b1.png" << "";
    // A .txt file is not refused for its extension, since mots.txt is accepted in the same test.
    // This one is refused because a text of that name comes with the program.
    QTest::newRow("a shipped text") << "the_garden.txt" << "";
    QTest::newRow("a shipped text in other capitals") << "THE_GARDEN.TXT" << "";
    QTest::newRow("a picture of the help in other capitals") << "AIDE/B1.PNG" << "";
    QTest::newRow("a shipped text through a folder of the user's linked to the program folder")
        << "the_garden.txt" << "dossier";
    QTest::newRow("a picture of the help through a folder of the user's linked to its folder")
        << "aide/b1.png" << "dossier";
    QTest::newRow("a school's toolbar picture") << "icones_barre/b3.jpg" << "";
    QTest::newRow("a school's memory picture") << "ico_memo/chat.jpg" << "";
    QTest::newRow("the group results' export") << "cm1.xls" << "";
    QTest::newRow("words of a flash exercise") << "chat.fsh" << "";
    // Names of several dots are judged by their last one.
    QTest::newRow("busy flag of a name with a dot") << "flags/J. Smithcm1.flg" << "";
    QTest::newRow("group file of a name with a dot") << "cm1.2024.tav" << "";
    QTest::newRow("progression file of a name with a dot") << "cm1.2024.pro" << "";
    // Neither name gives anything away, as .txt is open to the user. The refusal must come from
    // the file they lead to.
    QTest::newRow("a link to the group file") << "lien.txt" << "symbolique";
    QTest::newRow("a second name of the group file") << "double.txt" << "dur";
}

// One click on Save is answered three times: a path that belongs to the program, the Ok of the
// refusal, then a free name. The test passes if the first file is untouched and the second is
// written.
void TestDico::fichiersDuProgramme()
{
    QFETCH(QString, nom);
    QFETCH(QString, lien);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    // Content every one of those files may hold (defaut.dat is read when
    // the main window loads, and must stay as written).
    const QByteArray garde("cm1.tav\r\n");
    // cm1.tav is written in all rows, because the link rows need it as their target and the end of
    // the test checks that it is unchanged.
    const QString groupe = env.programme() + QStringLiteral("cm1.tav");
    env.ecrire(QStringLiteral("cm1.tav"), garde);
    QString chemin = env.programme() + nom;
    // A symbolic link can be followed to the path of its target. A hard link has no such path: it
    // is a second name of the same file, and the two can be matched only by comparing the files
    // themselves.
    if (lien == QLatin1String("symbolique"))
        QVERIFY(QFile::link(groupe, chemin));
    else if (lien == QLatin1String("dur"))
        QCOMPARE(::link(QFile::encodeName(groupe).constData(), QFile::encodeName(chemin).constData()), 0);
    else
        env.ecrire(nom, garde);
    // Puts a link in the data folder that leads to the file's own folder: the program folder for
    // the_garden.txt, its aide folder for b1.png. The path given to the dialog then lies outside
    // the program folder, while nom still leads to the real file for the check at the end.
    if (lien == QLatin1String("dossier")) {
        const QString raccourci = env.donnees() + QStringLiteral("/raccourci");
        QVERIFY(QFile::link(QFileInfo(chemin).path(), raccourci));
        chemin = raccourci + QLatin1Char('/') + QFileInfo(chemin).fileName();
    }
    tav::Dictionn* d = ouvrir(QStringLiteral("The cat."));

    tavtest::Repondeur rep;
    tavtest::repondreFichier(rep, chemin);
    QString refus;
    bool danger = false;
    // The refusal takes the place of "Overwrite file ?", for which no answer is queued although
    // the file exists. Text and danger sign are stored and compared later, since a failed QCOMPARE
    // in here would leave only the lambda.
    rep.attendre(QStringLiteral("aff_msg"), [&](QWidget* w) {
        auto* m = static_cast<tav::AffMsg*>(w);
        refus = m->Label1->text();
        danger = !m->danger->isHidden();
        tavtest::cliquerSur(w, QStringLiteral("Command1"));
    });
    // The second path is used only if the dialog comes back after the refusal, within the same
    // click.
    tavtest::repondreFichier(rep, env.programme() + QStringLiteral("mots.txt"));
    QTest::mouseClick(d->Commande3, Qt::LeftButton);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(refus, QStringLiteral("This file belongs to the program and cannot be replaced. Choose another name."));
    QVERIFY(danger);
    QCOMPARE(env.lire(nom), garde);
    QCOMPARE(env.lire(QStringLiteral("cm1.tav")), garde);
    // The new name gets the complete word list, so the refusal loses nothing of the save.
    QCOMPARE(env.lire(QStringLiteral("mots.txt")),
             rt::encoder1252(alpha(QStringLiteral("CAT"), 1) + "\r\n" + alpha(QStringLiteral("THE"), 1) + "\r\n"));
}

// The guard knows every file the build puts in the program folder (from
// the build's own list): each one of the assembled folder is refused, and
// a file of that name elsewhere is not the program's.
void TestDico::fichiersLivres()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    // The assembled program folder is passed in through the environment. The test fails, and does
    // not skip, when the variable is not set.
    const QString livre = qEnvironmentVariable("TAVORO_PROGRAM_DIR");
    QVERIFY(!livre.isEmpty());
    // The guard judges paths against this folder, so it must be set before the first call. The
    // final slash is needed because paths are made by adding a name straight to it.
    g.dossier_appli = livre + QLatin1Char('/');
    QStringList vus;
    for (QDirIterator it(livre, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString chemin = it.next();
        vus << QDir(livre).relativeFilePath(chemin);
        QVERIFY2(tav::fichier_du_programme(chemin), qPrintable(chemin));
    }
    // A few files known to be delivered must have been seen. Otherwise an empty or wrong folder
    // would pass, since the loop above would have had nothing to refuse.
    for (const char* attendu : {"Tavoro32", "Kalmeno", "Help_tavoro.html", "aide/b1.png", "intro.txt"})
        QVERIFY2(vus.contains(QString::fromLatin1(attendu)), attendu);
    // The test's own folder is no longer the program folder at this point, so the same file name
    // there belongs to the user.
    QVERIFY(!tav::fichier_du_programme(env.programme() + QStringLiteral("intro.txt")));
}

// What the programs write in their folder is the program's, each file:
// the settings, a group with its progression and a busy flag, the export,
// and every data file of the teacher's utilities.
void TestDico::fichiersEcrits()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    g.langue = QStringLiteral("English");
    // The writers must report success, because a file that was not written would simply be missing
    // from the scan below.
    QVERIFY(tav::ecrire_passe_dat({1, 0, 1, 0, 1, 0, 3}));
    QVERIFY(tav::ecrire_consigne_dat(1));
    QVERIFY(tav::ecrire_traduc_dat(1));
    QVERIFY(tav::ecrire_defaut_dat(QStringLiteral("J. Smith.tav")));
    QVERIFY(tav::ecrire_pw_dat(tav::secret_maitre_pour(QStringLiteral("secret"))));
    QVERIFY(tav::ecrire_screen_dat());
    namespace mg = tav::magasin;
    // The group name contains a dot and a blank, so the names derived from it for the progression,
    // the flag and the export are tested in their awkward form.
    mg::FichierGroupe groupe(env.programme(), QStringLiteral("J. Smith.tav"));
    bool ajoute = false;
    tav::FicheEleve fiche;
    // The name is put in the 20-character form of the pupil record before it is used, and the
    // progression and the flag take it from there.
    fiche.nom = mg::nom20(QStringLiteral("Anna B."));
    QVERIFY(groupe.ajouterSiAbsent(fiche, ajoute).ok());
    QVERIFY(mg::ajouterProgression(env.programme(), QStringLiteral("J. Smith.tav"), {fiche.nom, 10, {}}).ok());
    // A start-up makes this folder, but this test does not run one.
    QVERIFY(QDir().mkpath(env.programme() + QStringLiteral("flags")));
    mg::Drapeau drapeau(env.programme());
    QCOMPARE(drapeau.prendre(fiche.nom, QStringLiteral("J. Smith.tav")), mg::Prise::Prise);
    QVERIFY(tav::exporter_resultats(QStringLiteral("J. Smith.tav")).ok());
    const QString p = env.programme();
    // The utilities' files are written without any entries: the guard is asked about their paths,
    // not about what they hold.
    QVERIFY(kal::ecrire_fichier_qcm(p + QStringLiteral("chat.qcm"), {}));
    QVERIFY(kal::ecrire_fichier_intrus(p + QStringLiteral("listea.itr"), {}));
    QVERIFY(kal::ecrire_fichier_mots_outils(p + QStringLiteral("chat.da2"), {}));
    QVERIFY(kal::ecrire_fichier_series(p + kal::kFichierSeries, {}));
    QVERIFY(kal::ecrire_fichier_consignes(p + kal::nom_consignes(QStringLiteral("J. Smith.tav")), QString()));

    int n = 0;
    // Both folders are scanned because screen.dat goes to the data folder. Hidden files are
    // included so that a stray one is checked too.
    for (const QString& dossier : {env.programme(), env.donnees()})
        for (QDirIterator it(dossier, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext(); ++n) {
            const QString chemin = it.next();
            QVERIFY2(tav::fichier_du_programme(chemin), qPrintable(chemin));
        }
    // Six settings files, the group, its progression, the flag and the export make 10, and the
    // five files of the utilities bring it to 15. A writer that is added or that leaves a second
    // file changes this number.
    QCOMPARE(n, 15);
}

void TestDico::imprimer_data()
{
    QTest::addColumn<int>("ordre");
    QTest::addColumn<QString>("titre");
    // The heading joins the dialog's title and the caption of the chosen order; the alphabetical
    // one alone has an addition in brackets.
    QTest::newRow("alphabetical") << int(Alpha) << "List of the words of chat.txt Alphabetical order (+fréquence)";
    QTest::newRow("frequency") << int(Frequence) << "List of the words of chat.txt Ascending frequency";
    QTest::newRow("length") << int(Longueur) << "List of the words of chat.txt Ascending length";
}

void TestDico::imprimer()
{
    QFETCH(int, ordre);
    QFETCH(QString, titre);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    // Set before the printout so that the font of the heading can be compared with a known name.
    g.police_ecran = QStringLiteral("Liberation Serif");
    tav::Dictionn* d = ouvrir(QStringLiteral("The cat sat on the mat, the cat."));
    if (ordre == Frequence)
        cocher(d->Option2);
    else if (ordre == Longueur)
        cocher(d->Option3);
    QTest::mouseClick(d->Commande2, Qt::LeftButton);

    const QList<ElementPage> page = rt::Imprimante::instance().page();
    QVERIFY(QFile::exists(m_pdf->chemin()));
    // Three elements come before the rows: the heading, the rule and the line of counts.
    QCOMPARE(page.size(), 3 + d->liste3->count());
    QCOMPARE(page.at(0).texte, titre);
    QCOMPARE(page.at(0).x, 5.0);
    QCOMPARE(page.at(0).y, 1.0);
    QCOMPARE(page.at(0).taillePolice, 12.0);
    QCOMPARE(page.at(0).police, QStringLiteral("Liberation Serif"));
    // A rule across the page, then the counts: 8 words, 5 rows; the lines
    // follow each other a line height apart from the heading's line 1.
    const double h = page.at(2).y - page.at(1).y;
    // The line height is measured from two neighbouring elements, because it depends on the font.
    // The bounds only rule out lines that overlap or stand far apart.
    QVERIFY(h >= 1 && h < 1.5);
    QVERIFY(page.at(1).texte.size() > 60);
    QCOMPARE(page.at(1).texte, QString(page.at(1).texte.size(), QLatin1Char('_')));
    QCOMPARE(QPointF(page.at(1).x, page.at(1).y), QPointF(0, 1 + h));
    // THE occurs 3 times, CAT twice, and SAT, ON and MAT once, which makes 8 words in 5 rows. Each
    // number is preceded by a blank of its own, hence the two blanks after the colons.
    QCOMPARE(page.at(2).texte, QStringLiteral("Words:  8 Different words:  5"));
    QCOMPARE(page.at(2).x, 0.0);
    // The rows from line 5, at column 5.
    for (int i = 0; i < d->liste3->count(); ++i) {
        QCOMPARE(page.at(3 + i).texte, d->liste3->item(i)->text());
        QCOMPARE(QPointF(page.at(3 + i).x, page.at(3 + i).y), QPointF(5, 5 + i * h));
    }
}

void TestDico::imprimerEnColonnes()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    // The numbers are padded to three digits, so alphabetical order is also numerical order. 200
    // words used once each give 200 rows of the same length, enough to fill several columns and
    // more than one page.
    QStringList mots;
    for (int i = 1; i <= 200; ++i)
        mots << QStringLiteral("mot%1").arg(i, 3, 10, QLatin1Char('0'));
    tav::Dictionn* d = ouvrir(mots.join(QLatin1Char(' ')) + QLatin1Char('.'));
    QCOMPARE(d->liste3->count(), 200);
    QTest::mouseClick(d->Commande2, Qt::LeftButton);
    // The elements and the page sizes are copied before the print job is dropped by abandonner(),
    // and the checks below work on these copies.
    const QList<ElementPage> page = rt::Imprimante::instance().page();
    rt::Imprimante& p = rt::Imprimante::instance();
    const double hauteur = p.ScaleHeight();
    const double largeur = p.ScaleWidth();
    p.abandonner();

    // Every row once, in order; a column runs from line 5 until the line
    // passes the page height less 5; the next column stands the second
    // row's length and 25 further; a column that would not fit starts the
    // next page at column 5, without the heading.
    const QList<ElementPage> rangs = page.mid(3);
    QCOMPARE(rangs.size(), 200);
    // A row has 25 + 1 + 1 = 27 characters, so columns stand 27 + 25 = 52 apart, at 5, 57, 109 and
    // so on.
    const double pas = alpha(QStringLiteral("MOT001"), 1).size() + 25;
    const double h = rangs.at(1).y - rangs.at(0).y;
    double x = 5, y = 5;
    int pageNo = 1;
    int colonnes = 0;
    int pages = 1;
    // The loop replays the layout: it compares a row with the expected place, then works out the
    // place of the next one.
    for (int i = 0; i < rangs.size(); ++i) {
        const ElementPage& e = rangs.at(i);
        QCOMPARE(e.texte, d->liste3->item(i)->text());
        QCOMPARE(e.x, x);
        // y is a sum of many measured line heights and may be off by a rounding error, so a small
        // tolerance is allowed. x is built from whole numbers and can be compared exactly.
        QVERIFY(qAbs(e.y - y) < 1e-9);
        QCOMPARE(e.feuille, pageNo);
        y += h;
        // The limit is tested after a row has been placed, so it decides where the next row goes.
        // On a width of 100, for example, a column at 57 ends at 84 and fits, while one at 109
        // would end at 136 and opens the next page at column 5.
        if (y > hauteur - 5) {
            ++colonnes;
            x += pas;
            if (x + rangs.first().texte.size() > largeur) {
                x = 5;
                ++pageNo;
                ++pages;
            }
            y = 5;
        }
    }
    // Makes sure that the text was long enough to reach both rules; with fewer rows the loop would
    // pass without a change of column or page.
    QVERIFY(colonnes >= 3);
    QVERIFY(pages >= 2);
    // The heading belongs to the first page only, so no element of a later one may begin with it.
    for (const ElementPage& e : page)
        if (e.feuille > 1)
            QVERIFY(!e.texte.startsWith(QStringLiteral("List of the words")));
}

QTEST_MAIN(TestDico)
#include "test_dico.moc"
