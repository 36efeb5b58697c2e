// The similar-words series editor driven as a teacher drives it: series
// typed, paged through, appended, deleted and saved into discrim.lim, with
// the missing-words and minimum checks, and the file counted back by the
// main program.
#include "app/etat.h"
#include "app/menus_exercices.h"
#include "runtime/formes.h"
#include "tests/support/boites.h"
#include "tests/support/environnement.h"
#include "tests/support/kalmeno.h"
#include "utilities/cadre.h"
#include "utilities/editeur_series.h"
#include "utilities/etat.h"
#include "utilities/fichier_series.h"

#include <QFile>
#include <QTest>

using tavtest::MessageVu;
using tavtest::message;

namespace {

// Returns the raw bytes of a fixture in donnees/, located by QFINDTESTDATA. Its format does not
// depend on the code under test, so comparing a saved file with it pins the exact bytes on disk.
QByteArray donnee(const char* nom)
{
    return tavtest::contenuFichier(QFINDTESTDATA(QStringLiteral("donnees/") + QLatin1String(nom)));
}

// The six words of series i of a made-up file: "s<i>a" to "s<i>f".
QStringList serie(int i)
{
    QStringList r;
    for (const char c : {'a', 'b', 'c', 'd', 'e', 'f'})
        r << QStringLiteral("s%1%2").arg(i).arg(QLatin1Char(c));
    return r;
}

// Series are numbered from 1, as in the editor's table. The bytes come from ligne_serie() and
// octets_series(), so an expectation built here follows a format change in those two functions;
// one taken from donnee() does not.
QByteArray fichier(int n)
{
    QStringList lignes;
    for (int i = 1; i <= n; ++i)
        lignes << kal::ligne_serie(serie(i));
    return kal::octets_series(lignes);
}

// The editor opened from the start form's menu; when discrim.lim is
// missing, its message is answered and returned in *vu.
kal::MotDiscr* editeur(MessageVu* vu = nullptr)
{
    tavtest::demarrerKalmeno();
    if (!vu)
        return tavtest::ouvrirEditeur<kal::MotDiscr>("mots_identiques");
    // The pointer is captured by reference because message() returns the box it saw, not the
    // result of the action it runs.
    kal::MotDiscr* e = nullptr;
    *vu = message([&e] { e = tavtest::ouvrirEditeur<kal::MotDiscr>("mots_identiques"); });
    return e;
}

// Reads what the screen shows, not table_series. The tests compare the two separately to tell
// words merely typed from words already stored.
QStringList champs(kal::MotDiscr* e)
{
    QStringList r;
    for (QLineEdit* t : e->Text1)
        r << t->text();
    return r;
}

// Types the six words as a user would: a click in each field, then keys.
void taper(kal::MotDiscr* e, const QStringList& mots)
{
    for (int i = 0; i < 6; ++i) {
        QLineEdit* t = e->Text1[i];
        QTest::mouseClick(t, Qt::LeftButton);
        // Select all, then Delete: without this an empty word would leave the old text in place,
        // since typing nothing changes nothing.
        QTest::keyClick(t, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(t, Qt::Key_Delete);
        // value() yields an empty string past the end of the list, so a list shorter than six
        // words leaves the remaining fields empty.
        tavtest::taper(t, mots.value(i));
    }
}

// Types n series from the first (an empty editor): each but the last
// followed by Append.
void saisir(kal::MotDiscr* e, int n)
{
    // For n = 6 this makes five Append clicks. Series 6 is left in the fields only, and enters the
    // table when a later button stores it.
    for (int i = 1; i <= n; ++i) {
        taper(e, serie(i));
        if (i < n)
            e->Command6->click();
    }
}

// Clicks Save with no answer queued, for the case where no message is expected. QVERIFY2 returns
// from this helper only: on failure the test is marked failed, but the caller runs on to its next
// line.
void sauver(kal::MotDiscr* e)
{
    tavtest::Repondeur rep;
    e->Command7->click();
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
}

// The number of series the main program counts in discrim.lim.
int compteDuProgramme()
{
    // The count is passed through the main program's global state, so it has to be read straight
    // after the call that refreshes it.
    tav::compter_entrees_liste(QStringLiteral("discrim.lim"));
    return tav::g.nb_mots_fichier;
}

} // namespace

// Each test builds its own Environnement, calls preparerEtat(), puts the files it needs in place
// and only then opens the editor, because the editor reads discrim.lim as it opens. Qt Test calls
// a _data slot to fill the table for the slot of the same name, which then runs once per row with
// a new environment.
class TestEditeurSeries : public QObject {
    Q_OBJECT
private slots:
    void chargement();
    void sansFichier();
    void creerEnregistrerRelire();
    void ouvrirParcourirEnregistrer();
    void motsManquants_data();
    void motsManquants();
    void auxBouts();
    void moinsDeSix();
    void supprimer_data();
    void supprimer();
    void supprimerLaSeule();
    void auDelaDe400();
    void lectureDuFichier_data();
    void lectureDuFichier();
    void virgule();
    void fin_data();
    void fin();
    void aide_data();
    void aide();
    void bilingue();
    void erreurEcriture();
};

// The state right after opening on a file of seven series: series 1 shown, monolingual mode on,
// the bilingual controls hidden and no change pending.
void TestEditeurSeries::chargement()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    env.ecrire(QStringLiteral("discrim.lim"), donnee("discrim.lim"));
    kal::MotDiscr* e = editeur();
    QVERIFY(e);
    kal::MDIForm1* cadre = rt::existante<kal::MDIForm1>();
    QCOMPARE(e->objectName(), QStringLiteral("mot_discr"));
    QCOMPARE(e->windowTitle(), QStringLiteral("Similar words"));
    QVERIFY(e->isMaximized());
    QCOMPARE(cadre->windowTitle(), QStringLiteral("Util_tavoro - [Similar words]"));
    QCOMPARE(e->Label1->text(), QStringLiteral("File:"));
    QCOMPARE(e->Label3->text(), QStringLiteral("external file:"));
    QCOMPARE(e->Label2->text(), QStringLiteral("discrim.lim"));
    QCOMPARE(e->compteur->text(), QStringLiteral("1"));
    // Pairing each button with its caption lets one loop check them; the order is first, previous,
    // next, last, then the editing buttons and End.
    const QList<QPair<QPushButton*, QString>> boutons{
        {e->Command4, "I<"}, {e->Command3, "<"}, {e->Command2, ">"}, {e->Command5, ">I"},
        {e->Command6, "Append"}, {e->Command8, "Delete"}, {e->Command7, "Save"}, {e->Command1, "End"}};
    for (const auto& [b, t] : boutons)
        QCOMPARE(b->text(), t);
    QCOMPARE(champs(e), (QStringList{"cat", "cap", "can", "car", "cab", "cot"}));
    QCOMPARE(e->nb_series, 7);
    // The casts give the braced list a single element type, which the loop needs because the
    // members are of different widget classes.
    for (QWidget* w : {static_cast<QWidget*>(e->Option1), static_cast<QWidget*>(e->Option2),
                       static_cast<QWidget*>(e->listmot), static_cast<QWidget*>(e->Text2[0])})
        QVERIFY(!rt::visible(w));
    QCOMPARE(e->Text1[3]->objectName(), QStringLiteral("Text1(3)"));
    // findChild() looks by object name whatever the visibility, so it finds this translation field
    // although the monolingual mode hides it.
    QVERIFY(e->findChild<QLineEdit*>(QStringLiteral("Text2(5)")));
    QCOMPARE(e->series_modifiees, 0);
    QCOMPARE(e->mode_monolingue, 1);
}

// Without a file the editor still opens, after its message, on one empty series that can be filled
// at once.
void TestEditeurSeries::sansFichier()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    MessageVu vu;
    kal::MotDiscr* e = editeur(&vu);
    QCOMPARE(vu.texte, QStringLiteral("File <discrim.lim> don't exist!"));
    QCOMPARE(vu.titre, QStringLiteral("Kalmeno"));
    QCOMPARE(e->compteur->text(), QStringLiteral("1"));
    QCOMPARE(champs(e), QStringList(6, QString()));
    QCOMPARE(e->nb_series, 1);
    // Six words and Append: series 2, empty.
    taper(e, serie(1));
    // Append stores the six words as series 1 before it opens series 2, so the fields must be
    // complete at this point.
    e->Command6->click();
    QCOMPARE(e->compteur->text(), QStringLiteral("2"));
    QCOMPARE(champs(e), QStringList(6, QString()));
    // The clicks made by taper() raise this flag, as ouvrirParcourirEnregistrer() checks; after
    // Append it is expected to be 0 again.
    QCOMPARE(e->series_modifiees, 0);
    // Moving on from the empty series is refused.
    const MessageVu manque = message([e] { e->Command2->click(); });
    QCOMPARE(manque.texte, QStringLiteral("missing words:  6"));
    QCOMPARE(e->compteur->text(), QStringLiteral("2"));
    // Append fills the table only. The file comes into being with Save.
    QVERIFY(!env.existe(QStringLiteral("discrim.lim")));
}

// The full round trip: words typed, saved, counted by the main program, read by the series reader,
// then shown again by a newly opened editor.
void TestEditeurSeries::creerEnregistrerRelire()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    MessageVu vu;
    kal::MotDiscr* e = editeur(&vu);
    // The fifth series holds a word with an inner blank and the sixth holds accented words, the
    // two cases where a word could come back altered.
    const QList<QStringList> mots{{"cat", "cap", "can", "car", "cab", "cot"},
                                  {"bat", "bad", "bag", "ban", "bar", "bay"},
                                  {"pin", "pen", "pan", "pun", "pit", "pet"},
                                  {"hop", "hot", "hog", "hob", "hoe", "hut"},
                                  {"ice cream", "ice", "cream", "rice", "nice", "mice"},
                                  {QString::fromUtf8("réel"), QString::fromUtf8("règle"), QString::fromUtf8("rêve"),
                                   QString::fromUtf8("régal"), "rien", "rire"}};
    for (qsizetype i = 0; i < mots.size(); ++i) {
        taper(e, mots.at(i));
        if (i + 1 < mots.size())
            e->Command6->click();
    }
    QCOMPARE(e->compteur->text(), QStringLiteral("6"));
    sauver(e);
    // Compared with a fixture and not with octets_series(), so that a wrong separator, line end or
    // accent cannot hide on both sides of the comparison.
    QCOMPARE(env.lire(QStringLiteral("discrim.lim")), donnee("six.lim"));
    QCOMPARE(e->series_modifiees, 0);
    // The main program counts six series: enough for its exercise.
    QCOMPARE(compteDuProgramme(), 6);
    QStringList items;
    QCOMPARE(kal::lire_fichier_series(env.programme() + QStringLiteral("discrim.lim"), items), kal::EtatSeries::Lu);
    QCOMPARE(items.size(), 6);
    // The list returned by the reader counts from 0, unlike table_series, which counts from 1:
    // item 4 is series 5.
    QCOMPARE(items.at(4), QStringLiteral("/ice cream/ice/cream/rice/nice/mice/"));

    // Opened again: the words come back as typed, blanks inside included.
    e->Command1->click();
    // Lets the events left by the closing form run before the menu opens the editor again.
    QCoreApplication::processEvents();
    kal::MotDiscr* nouveau = editeur();
    QCOMPARE(nouveau->nb_series, 6);
    nouveau->Command5->click();
    QCOMPARE(nouveau->compteur->text(), QStringLiteral("6"));
    QCOMPARE(champs(nouveau), mots.at(5));
    nouveau->Command3->click();
    QCOMPARE(champs(nouveau), mots.at(4));
}

void TestEditeurSeries::ouvrirParcourirEnregistrer()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    env.ecrire(QStringLiteral("discrim.lim"), donnee("discrim.lim"));
    kal::MotDiscr* e = editeur();
    // Starting at 1 the counter goes 2, 3, 7, 6, 1, so each of the four paging buttons is used at
    // least once. Each move also stores the series it leaves.
    const QList<QPair<QPushButton*, QString>> parcours{
        {e->Command2, "2"}, {e->Command2, "3"}, {e->Command5, "7"}, {e->Command3, "6"}, {e->Command4, "1"}};
    for (const auto& [b, attendu] : parcours) {
        b->click();
        QCOMPARE(e->compteur->text(), attendu);
    }
    e->Command5->click();
    QCOMPARE(champs(e), (QStringList{"sun", "son", "sin", "sum", "sub", "sue"}));
    // Pages stored as they were: saved, the same bytes.
    sauver(e);
    // Series 1, 2, 3, 6 and 7 have been stored again by the moves and the save, so the equality
    // shows that storing an unchanged series rewrites the same line.
    QCOMPARE(env.lire(QStringLiteral("discrim.lim")), donnee("discrim.lim"));
    // A word changed on series 2 and stored by a move.
    e->Command4->click();
    e->Command2->click();
    QTest::mouseClick(e->Text1[2], Qt::LeftButton);
    // The click alone raises the flag, before any key is pressed. End relies on this to decide
    // whether to ask about saving.
    QCOMPARE(e->series_modifiees, 1);
    // The End key puts the caret after the last letter, so the typed s turns "bag" into "bags"
    // wherever the click landed.
    QTest::keyClick(e->Text1[2], Qt::Key_End);
    QTest::keyClicks(e->Text1[2], QStringLiteral("s"));
    e->Command2->click();
    sauver(e);
    QByteArray attendu = donnee("discrim.lim");
    // The marks around the words keep the replacement to whole words of series 2.
    attendu.replace("/bat/bad/bag/", "/bat/bad/bags/");
    QCOMPARE(env.lire(QStringLiteral("discrim.lim")), attendu);
}

// One row for each kind of button that has to store the current series first. The button is given
// by its object name, the key that cliquerSur() uses.
void TestEditeurSeries::motsManquants_data()
{
    QTest::addColumn<QString>("bouton");
    QTest::addColumn<int>("vides");
    QTest::newRow(">, one field empty") << "Command2" << 1;
    QTest::newRow("I<, three empty") << "Command4" << 3;
    QTest::newRow("Append, one empty") << "Command6" << 1;
    QTest::newRow("Save, six empty") << "Command7" << 6;
}

void TestEditeurSeries::motsManquants()
{
    QFETCH(QString, bouton);
    QFETCH(int, vides);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    // Eight series keep Save above its minimum of six, so in the Save row only the missing-words
    // check can refuse.
    env.ecrire(QStringLiteral("discrim.lim"), fichier(8));
    kal::MotDiscr* e = editeur();
    e->Command2->click();
    QStringList mots = serie(2);
    // Empties from the last field backwards: with vides = 3, the indices 5, 4 and 3 are cleared
    // and the first three words stay.
    for (int i = 0; i < vides; ++i)
        mots[5 - i].clear();
    taper(e, mots);
    const MessageVu vu = message([e, &bouton] { tavtest::cliquerSur(e->contenu, bouton); });
    QCOMPARE(vu.texte, QStringLiteral("missing words:  %1").arg(vides));
    // Nothing changed: the counter, the number of series, the table, the file.
    QCOMPARE(e->compteur->text(), QStringLiteral("2"));
    QCOMPARE(e->nb_series, 8);
    // The table still has the old words of series 2: the check comes before the storing, so a
    // refused button leaves no half-filled entry behind.
    QCOMPARE(e->table_series[2], kal::ligne_serie(serie(2)));
    QCOMPARE(champs(e), mots);
    QCOMPARE(env.lire(QStringLiteral("discrim.lim")), fichier(8));
    // A field of blanks counts as filled.
    for (int i = 0; i < vides; ++i) {
        e->Text1[5 - i]->setText(QStringLiteral(" "));
        mots[5 - i] = QStringLiteral(" ");
    }
    // The same button now goes through, and the blanks are stored as words. For one empty field,
    // entry 2 ends with a word made of a single blank.
    tavtest::cliquerSur(e->contenu, bouton);
    QCOMPARE(e->table_series[2], kal::ligne_serie(mots));
}

void TestEditeurSeries::auxBouts()
{
    // No wrap-around: ">" on the last stores and stays, "<" on the first too.
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    env.ecrire(QStringLiteral("discrim.lim"), fichier(6));
    kal::MotDiscr* e = editeur();
    e->Command3->click();
    QCOMPARE(e->compteur->text(), QStringLiteral("1"));
    QCOMPARE(champs(e), serie(1));
    e->Command5->click();
    // No series of fichier(6) contains the words of serie(60), so finding them in entry 6 proves
    // that the button stored the fields although the counter did not move.
    taper(e, serie(60));
    e->Command2->click();
    QCOMPARE(e->compteur->text(), QStringLiteral("6"));
    QCOMPARE(champs(e), serie(60));
    QCOMPARE(e->table_series[6], kal::ligne_serie(serie(60)));
}

// Deleting may take the table below six series; it is Save that enforces the minimum, and it
// refuses before touching the file.
void TestEditeurSeries::moinsDeSix()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    env.ecrire(QStringLiteral("discrim.lim"), fichier(6));
    kal::MotDiscr* e = editeur();
    // Down to five series: the file stays as it was.
    message([e] { e->Command8->click(); }, QMessageBox::Yes);
    QCOMPARE(e->nb_series, 5);
    const MessageVu vu = message([e] { e->Command7->click(); });
    QCOMPARE(vu.texte, QStringLiteral("min 6 series are needed (6x6 words)"));
    QCOMPARE(env.lire(QStringLiteral("discrim.lim")), fichier(6));
    // The current series was stored all the same.
    QCOMPARE(e->table_series[1], kal::ligne_serie(serie(2)));
}

// After a deletion the editor shows the series before the deleted one: 5 of 10 leads to 4, and 10
// of 10 to 9. The first has none before it, so the former 2 is shown, now numbered 1.
void TestEditeurSeries::supprimer_data()
{
    QTest::addColumn<int>("nombre");
    QTest::addColumn<int>("courante");
    QTest::addColumn<bool>("oui");
    QTest::addColumn<int>("montree");  // the former number of the series shown
    QTest::addColumn<int>("derniere"); // where >I leads afterwards
    QTest::newRow("5 of 10") << 10 << 5 << true << 4 << 9;
    QTest::newRow("the first of 10") << 10 << 1 << true << 2 << 9;
    QTest::newRow("the last of 10") << 10 << 10 << true << 9 << 9;
    QTest::newRow("answered No") << 10 << 5 << false << 5 << 10;
}

void TestEditeurSeries::supprimer()
{
    QFETCH(int, nombre);
    QFETCH(int, courante);
    QFETCH(bool, oui);
    QFETCH(int, montree);
    QFETCH(int, derniere);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    env.ecrire(QStringLiteral("discrim.lim"), fichier(nombre));
    kal::MotDiscr* e = editeur();
    // The editor opens on series 1, so courante - 1 clicks reach the wanted one: four clicks for
    // series 5.
    for (int i = 1; i < courante; ++i)
        e->Command2->click();
    const MessageVu vu = message([e] { e->Command8->click(); }, oui ? QMessageBox::Yes : QMessageBox::No);
    QCOMPARE(vu.texte, QStringLiteral("Delete?"));
    QCOMPARE(vu.defaut, QMessageBox::Yes);
    QCOMPARE(champs(e), serie(montree));
    e->Command5->click();
    QCOMPARE(e->compteur->text(), QString::number(derniere));
    // Deleting writes nothing, nor counts as a change.
    QCOMPARE(env.lire(QStringLiteral("discrim.lim")), fichier(nombre));
    // End asks its question only when this flag is set, so a deletion on its own does not bring
    // the question up.
    QCOMPARE(e->series_modifiees, 0);
    if (!oui)
        return;
    sauver(e);
    QStringList lignes;
    // The expected file is the original without the deleted line, the others in their old order:
    // the table has closed the gap.
    for (int i = 1; i <= nombre; ++i)
        if (i != courante)
            lignes << kal::ligne_serie(serie(i));
    QCOMPARE(env.lire(QStringLiteral("discrim.lim")), kal::octets_series(lignes));
}

void TestEditeurSeries::supprimerLaSeule()
{
    // The only series: its entry is emptied, the fields keep its words, and
    // the next move stores them again as series 1.
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    env.ecrire(QStringLiteral("discrim.lim"), fichier(1));
    kal::MotDiscr* e = editeur();
    message([e] { e->Command8->click(); }, QMessageBox::Yes);
    // The number of series does not fall below 1, so the counter still has an entry to point at.
    QCOMPARE(e->nb_series, 1);
    QVERIFY(e->table_series[1].isEmpty());
    QCOMPARE(champs(e), serie(1));
    QCOMPARE(e->compteur->text(), QStringLiteral("1"));
    // The fields still hold six words, so the move passes the missing-words check and fills the
    // emptied entry again.
    e->Command2->click();
    QCOMPARE(e->table_series[1], kal::ligne_serie(serie(1)));
}

// The table holds at most 400 series. Of the 450 in the file, 401 to 450 are not loaded, and so
// they are gone from the file once it is saved.
void TestEditeurSeries::auDelaDe400()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    env.ecrire(QStringLiteral("discrim.lim"), fichier(450));
    kal::MotDiscr* e = editeur();
    QCOMPARE(e->nb_series, 400);
    // Append at the limit: series 400 opened empty, replaced when stored.
    e->Command6->click();
    QCOMPARE(e->compteur->text(), QStringLiteral("400"));
    QCOMPARE(e->nb_series, 400);
    QCOMPARE(champs(e), QStringList(6, QString()));
    taper(e, serie(999));
    sauver(e);
    QStringList lignes;
    for (int i = 1; i < 400; ++i)
        lignes << kal::ligne_serie(serie(i));
    // Entry 400 now holds the words typed after Append; the former series 400 is replaced, not
    // pushed to 401.
    lignes << kal::ligne_serie(serie(999));
    QCOMPARE(env.lire(QStringLiteral("discrim.lim")), kal::octets_series(lignes));
    QCOMPARE(compteDuProgramme(), 400);
}

// Contents that a teacher could write by hand in a text editor. nombre and compte are separate
// columns since the two programs may differ: an empty file is one empty series for the editor and
// no item for the counter.
void TestEditeurSeries::lectureDuFichier_data()
{
    QTest::addColumn<QByteArray>("contenu");
    QTest::addColumn<int>("nombre");       // series held
    QTest::addColumn<int>("compte");       // items the main program counts
    QTest::addColumn<QStringList>("premiere"); // the fields of series 1
    QTest::addColumn<QStringList>("seconde");  // the fields of series 2 (after >)
    const QStringList vide(6, QString());
    QTest::newRow("empty file: one empty series, no message") << QByteArray() << 1 << 0 << vide
                                                              << QStringList(6, QStringLiteral("x"));
    // The comma cuts the first line into "/a" and "b/c/d/e/f/g/". With the second line that makes
    // three items, and the second item gives b to g.
    QTest::newRow("a comma: two items, the first yielding no word")
        << QByteArray("/a,b/c/d/e/f/g/\r\n/h/i/j/k/l/m/\r\n") << 3 << 3 << vide << QStringList{"b", "c", "d", "e", "f", "g"};
    // A stop separates words as the slash does: "Mr./o.k." gives Mr, o and k. The line then has
    // seven words, and the seventh, w, finds no field.
    QTest::newRow("a stop and inner marks") << QByteArray("/Mr./o.k./x/y/z/w/\r\n/a/b/c/d/e/f/\r\n") << 2 << 2
                                            << QStringList{"Mr", "o", "k", "x", "y", "z"}
                                            << QStringList{"a", "b", "c", "d", "e", "f"};
    // Only one series is held, so ">" stays on it and the second expectation equals the first.
    QTest::newRow("blank lines after the last series are no series")
        << QByteArray("/a/b/c/d/e/f/\r\n\r\n\r\n") << 1 << 1 << QStringList{"a", "b", "c", "d", "e", "f"}
        << QStringList{"a", "b", "c", "d", "e", "f"};
    QTest::newRow("LF line ends, no final line end")
        << QByteArray("/a/b/c/d/e/f/\n/g/h/i/j/k/l/") << 2 << 2 << QStringList{"a", "b", "c", "d", "e", "f"}
        << QStringList{"g", "h", "i", "j", "k", "l"};
}

void TestEditeurSeries::lectureDuFichier()
{
    QFETCH(QByteArray, contenu);
    QFETCH(int, nombre);
    QFETCH(int, compte);
    QFETCH(QStringList, premiere);
    QFETCH(QStringList, seconde);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    env.ecrire(QStringLiteral("discrim.lim"), contenu);
    kal::MotDiscr* e = editeur();
    QCOMPARE(e->nb_series, nombre);
    QCOMPARE(champs(e), premiere);
    QCOMPARE(compteDuProgramme(), compte);
    // Moving on needs six words in the fields.
    for (int i = 0; i < 6; ++i)
        if (e->Text1[i]->text().isEmpty())
            e->Text1[i]->setText(QStringLiteral("x"));
    e->Command2->click();
    QCOMPARE(champs(e), seconde);
}

// Typing ",x" after "s1a" must leave "s1ax": the comma is dropped and the letter behind it is
// kept.
void TestEditeurSeries::virgule()
{
    // A comma typed in a word would cut the line in two for both programs'
    // readers: the field does not take it.
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    env.ecrire(QStringLiteral("discrim.lim"), fichier(6));
    kal::MotDiscr* e = editeur();
    QTest::mouseClick(e->Text1[0], Qt::LeftButton);
    QTest::keyClick(e->Text1[0], Qt::Key_End);
    QTest::keyClicks(e->Text1[0], QStringLiteral(",x"));
    QCOMPARE(e->Text1[0]->text(), QStringLiteral("s1ax"));
    sauver(e);
    // Still six after the save: a comma reaching the file would have made the count seven.
    QCOMPARE(compteDuProgramme(), 6);
    QVERIFY(!env.lire(QStringLiteral("discrim.lim")).contains(','));
}

// What decides is the click in a field, not whether the table differs from the file; the Delete
// row fixes that distinction.
void TestEditeurSeries::fin_data()
{
    QTest::addColumn<bool>("clic");      // a click in a field first
    QTest::addColumn<bool>("supprimer"); // a Delete first
    QTest::addColumn<int>("reponse");    // 0 no question, 1 No, 2 Yes
    QTest::newRow("a click, then End: the question, No") << true << false << 1;
    QTest::newRow("a click, then End: the question, Yes: saved") << true << false << 2;
    QTest::newRow("a Delete and End without a click: no question") << false << true << 0;
    QTest::newRow("nothing done: no question") << false << false << 0;
}

void TestEditeurSeries::fin()
{
    QFETCH(bool, clic);
    QFETCH(bool, supprimer);
    QFETCH(int, reponse);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    env.ecrire(QStringLiteral("discrim.lim"), fichier(7));
    kal::MotDiscr* e = editeur();
    if (supprimer)
        message([e] { e->Command8->click(); }, QMessageBox::Yes);
    if (clic) {
        QTest::mouseClick(e->Text1[0], Qt::LeftButton);
        QTest::keyClick(e->Text1[0], Qt::Key_End);
        QTest::keyClicks(e->Text1[0], QStringLiteral("z"));
    }
    tavtest::Repondeur rep;
    MessageVu vu;
    // The answer is queued before the click on End because the question box holds up that click
    // until it is answered. With reponse 0 nothing is queued.
    if (reponse)
        tavtest::repondreMessage(rep, reponse == 2 ? QMessageBox::Yes : QMessageBox::No, &vu);
    e->Command1->click();
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    if (reponse)
        QCOMPARE(vu.texte, QStringLiteral("save the words ?"));
    QByteArray attendu = fichier(7);
    // Yes stores the series on screen before saving, so the z typed a moment ago is in the file.
    // In the other rows the seven original series stay, the deleted one included.
    if (reponse == 2)
        attendu.replace("/s1a/", "/s1az/");
    QCOMPARE(env.lire(QStringLiteral("discrim.lim")), attendu);
    QCoreApplication::processEvents();
    // Whatever the answer, the form has closed and no longer exists once the pending events have
    // run.
    QVERIFY(!rt::existante<kal::MotDiscr>());
}

// The text depends on the number of series held: under six it recalls the minimum, otherwise it
// gives the count. The parts follow one another without a separator, as the expected strings show.
void TestEditeurSeries::aide_data()
{
    QTest::addColumn<int>("nombre");
    QTest::addColumn<QString>("texte");
    QTest::newRow("one series") << 1 << "File <discrim.lim>min 6 series are needed (6x6 words)maxi 400 series of 6 words!";
    QTest::newRow("12 series") << 12 << "File <discrim.lim> contains  12 series !maxi 400 series of 6 words!";
}

void TestEditeurSeries::aide()
{
    QFETCH(int, nombre);
    QFETCH(QString, texte);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    env.ecrire(QStringLiteral("discrim.lim"), fichier(nombre));
    kal::MotDiscr* e = editeur();
    const MessageVu vu = message([e] { e->aide->trigger(); });
    QCOMPARE(vu.texte, texte);
    QCOMPARE(vu.titre, QStringLiteral("Kalmeno"));
}

void TestEditeurSeries::bilingue()
{
    // The hidden bilingual mode: a series line and its translations line.
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    env.ecrire(QStringLiteral("discrim.lim"), fichier(6));
    env.ecrire(QStringLiteral("fr_ital.lim"), donnee("fr_ital.lim"));
    kal::MotDiscr* e = editeur();
    // click() acts on a hidden button as long as it is enabled, which is how the test reaches a
    // mode that the screen does not offer.
    e->Option2->click();
    QCOMPARE(e->mode_bilingue, 1);
    QCOMPARE(e->Label2->text(), QStringLiteral("fr_ital.lim"));
    // 13 lines: 6 series, the unpaired last line ignored.
    QCOMPARE(e->nb_series, 6);
    // In this mode a series takes two lines: the words go into Text1 and the translations into
    // Text2, field by field.
    QCOMPARE(champs(e), (QStringList{"w1a", "w1b", "w1c", "w1d", "w1e", "w1f"}));
    QVERIFY(rt::visible(e->Text2[0]));
    QCOMPARE(e->Text2[5]->text(), QStringLiteral("t1f"));
    e->Command2->click();
    QCOMPARE(e->Text2[0]->text(), QStringLiteral("t2a"));
    // An empty translation counts as missing.
    e->Text2[3]->clear();
    const MessageVu vu = message([e] { e->Command2->click(); });
    QCOMPARE(vu.texte, QStringLiteral("missing words:  1"));
    e->Text2[3]->setText(QStringLiteral("t2d"));
    sauver(e);
    QByteArray attendu = donnee("fr_ital.lim");
    // The thirteenth line has no translations line and was not loaded, so the saved file ends
    // after the sixth pair.
    attendu.chop(QByteArray("/extra/a/b/c/d/e/\r\n").size());
    QCOMPARE(env.lire(QStringLiteral("fr_ital.lim")), attendu);
    // Back to discrim.lim, untouched.
    e->Option1->click();
    QCOMPARE(e->Label2->text(), QStringLiteral("discrim.lim"));
    QCOMPARE(champs(e), serie(1));
    QVERIFY(!rt::visible(e->Text2[0]));
    QCOMPARE(env.lire(QStringLiteral("discrim.lim")), fichier(6));
}

void TestEditeurSeries::erreurEcriture()
{
    // discrim.lim cannot be written: said so, the file and the tables stay.
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    // A folder with the file's name makes the write fail on any system. It also counts as a
    // missing file when the editor opens, hence the message answered below.
    QVERIFY(QDir().mkpath(env.programme() + QStringLiteral("discrim.lim")));
    MessageVu vu;
    kal::MotDiscr* e = editeur(&vu);
    QCOMPARE(vu.texte, QStringLiteral("File <discrim.lim> don't exist!"));
    // Six complete series are needed to pass both the missing-words check and the minimum, so that
    // Save gets as far as writing.
    saisir(e, 6);
    const MessageVu erreur = message([e] { e->Command7->click(); });
    const QString ecart = tavtest::ecartErreurEnregistrement(erreur, env.programme() + QStringLiteral("discrim.lim"));
    QVERIFY2(ecart.isEmpty(), qPrintable(ecart));
    QVERIFY(QFileInfo(env.programme() + QStringLiteral("discrim.lim")).isDir());
    QCOMPARE(e->nb_series, 6);
    QCOMPARE(e->table_series[6], kal::ligne_serie(serie(6)));
    // The flag drops to 0 only after a save that succeeded, as creerEnregistrerRelire() checks.
    // Here the change remains pending, so that End can still offer to save.
    QCOMPARE(e->series_modifiees, 1);
}

// Supplies main() with the application object that widgets need. The moc file is included below
// because the Q_OBJECT class is declared in a source file, not in a header.
QTEST_MAIN(TestEditeurSeries)
#include "test_editeur_series.moc"
