// The commands of the Exercises menu, triggered through the real actions
// of the main window, with stand-in instruction boxes and exercise windows
// registered under the real names.
#include "app/etat.h"
#include "app/feuille1.h"
#include "app/menus_exercices.h"
#include "runtime/couleurs.h"
#include "runtime/formes.h"
#include "runtime/pointeur.h"
#include "tests/support/boites.h"
#include "tests/support/environnement.h"

#include <QAbstractButton>
#include <QDialog>
#include <QDir>
#include <QMessageBox>
#include <QTest>

using tav::g;

namespace {

// Expected colour of the green boxes. Boxes listed with white or yellow expect it too in
// commandes_data, except mem_aide.
const QColor kVert(217, 239, 34);
const QColor kJaune(255, 233, 10);

// Boxes and the background each paints itself when it loads.
const QList<QPair<QString, QColor>> kBoites = {
    {"closure_aide", kVert},  {"recons_aide", kVert},    {"outils_aide", kVert},  {"vit_aide", kVert},
    {"motid_aide", kVert},    {"intr_aide", kVert},      {"ordalph_aide", kVert}, {"erreur_aide", kVert},
    {"flash_aide", Qt::white}, {"phrmel_aide", Qt::white}, {"phrinc_aide", Qt::white},
    {"phresp_aide", Qt::white}, {"mem_aide", kJaune},     {"texte_mel_aide", kJaune}};

const QStringList kFenetres = {"newclosure", "Wrecons",      "newoutils", "Wflash",  "Wph_melangee",
                               "Wph_incompl", "Wespaces",    "Wvitesse",  "Wdiscriminer", "Wintrus",
                               "Wranger",    "Wmemory",      "mem_ico",   "qcm",     "texte_melange",
                               "glouton"};

// What opened, in order: boxes as "box:name", windows by name.
QStringList g_journal;
// The background of each box when it was shown.
QHash<QString, QColor> g_fondVu;
// The pointer each window found when it loaded.
QHash<QString, rt::Pointeur> g_pointeurVu;

class BoiteFactice : public QDialog {
public:
    BoiteFactice(const QString& nom, const QColor& fond)
    {
        setObjectName(nom);
        rt::setFond(this, fond);
    }

protected:
    // Recording at show time and not in the constructor catches the final background. A box shown
    // twice would leave two journal entries and fail the list comparison.
    void showEvent(QShowEvent* e) override
    {
        g_journal << QStringLiteral("box:") + objectName();
        g_fondVu.insert(objectName(), rt::fond(this));
        QDialog::showEvent(e);
    }
};

// Passing false registers an empty builder under the name, which replaces one registered earlier;
// formesAbsentes relies on this to take forms away halfway through.
void enregistrerFormes(bool boites = true, bool fenetres = true)
{
    // These records are globals shared by all the data rows, so entries of the previous row would
    // otherwise count as openings of this one.
    g_journal.clear();
    g_fondVu.clear();
    g_pointeurVu.clear();
    for (const auto& boite : kBoites) {
        const QString& nom = boite.first;
        if (boites)
            rt::Registre::enregistrer(nom, [boite] { return new BoiteFactice(boite.first, boite.second); });
        else
            rt::Registre::enregistrer(nom, {});
    }
    for (const QString& nom : kFenetres) {
        if (fenetres)
            rt::Registre::enregistrer(nom, [nom] {
                // The builder runs when the window is loaded, not when it is shown, so windows
                // that stay hidden, such as mem_ico, are journalled too.
                g_journal << nom;
                // The pointer has to be read during loading: a command may put the default one
                // back before it returns, and the hourglass would then go unseen.
                g_pointeurVu.insert(nom, rt::pointeurEcran());
                // A new QWidget is hidden until someone shows it, so its visibility after the
                // command tells whether the command called for it.
                return new QWidget;
            });
        else
            rt::Registre::enregistrer(nom, {});
    }
}

// The next box is `nom`; it is unloaded as its OK button would.
void dechargerBoite(tavtest::Repondeur& rep, const QString& nom)
{
    // Queue this before triggering the command, since trigger() does not return while the box is
    // still open.
    rep.attendre(nom, [](QWidget* w) { rt::Registre::decharger(w); });
}

// The pointers are kept in the queued answer and written only when the message appears, so the
// variables behind them must live until the command has returned. A null titre or icone is
// skipped.
void noterMessage(tavtest::Repondeur& rep, QString* texte, QString* titre = nullptr,
                  QMessageBox::Icon* icone = nullptr)
{
    rep.attendre(QStringLiteral("MsgBox"), [texte, titre, icone](QWidget* w) {
        // The cast is not checked: the answer relies on "MsgBox" standing for a QMessageBox.
        auto* mb = static_cast<QMessageBox*>(w);
        *texte = mb->text();
        if (titre)
            *titre = mb->windowTitle();
        if (icone)
            *icone = mb->icon();
        // Clicked last, because the text, title and icon must be read while the box still exists.
        tavtest::cliquerBouton(mb, QMessageBox::Ok);
    });
}

// The main window as a current text leaves it, the menus enabled, and the
// variables the commands set at values none of them writes.
tav::Feuille1* fenetreAvecTexte(const QString& texte = QStringLiteral("The cat sat. The dog ran."))
{
    tav::Feuille1* f = rt::forme<tav::Feuille1>();
    f->Timer1->setEnabled(false);
    f->Texte1->setTexte(texte);
    f->Texte1->setVerrouille(true);
    f->Texte1->show();
    // A disabled QAction ignores trigger(), so the commands would silently do nothing without
    // this.
    f->activer(QStringLiteral("exo"), true);
    f->activer(QStringLiteral("imp_exo"), true);
    // The smallest values that are accepted: refus_data shows 1 sentence refused and 2 accepted, 9
    // different words refused and 10 accepted.
    g.nb_phrases = 2;
    g.nb_mots_differents = 10;
    // Selects the built-in series, so the commands need no discrim.lim; fichierDiscrimination sets
    // its own source afterwards.
    g.source_discrimination = 0;
    g.mode_liste_mots = 0;
    // For example "seul" must turn this 7 into 0 and "a_deux" into 1, while "closure" must leave
    // it at 7. The players and the level work the same way.
    g.mode_duel = 7;
    g.nb_joueurs = 7;
    g.niveau_robby = 7;
    // The pointer belongs to the whole application; starting from the default proves that an
    // hourglass seen by a window was set by the command under test.
    rt::setPointeurEcran(rt::Pointeur::Defaut);
    return f;
}

} // namespace

class TestMenusExercices : public QObject {
    Q_OBJECT
private slots:
    void commandes_data();
    void commandes();
    void refus_data();
    void refus();
    void fichierDiscrimination_data();
    void fichierDiscrimination();
    void formesAbsentes();
    void boiteSansDialogue();
    void impressionDesExercices();
};

// An empty boite means that the exercise opens with no box. montree is the visibility of the
// window once the command is over, sablier whether the hourglass was up while it loaded.
void TestMenusExercices::commandes_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("boite");
    QTest::addColumn<QColor>("fond");
    QTest::addColumn<QString>("fenetre");
    QTest::addColumn<bool>("montree");
    QTest::addColumn<bool>("sablier");
    QTest::addColumn<int>("duel");
    QTest::addColumn<int>("joueurs");
    QTest::addColumn<int>("niveau");
    QTest::addColumn<int>("modeListe");

    // The defaults are the values left by fenetreAvecTexte, so a row that omits them asserts that
    // the command touches none of these variables.
    auto ligne = [](const char* menu, const char* boite, QColor fond, const char* fenetre, bool montree,
                    bool sablier, int duel = 7, int joueurs = 7, int niveau = 7, int modeListe = 0) {
        QTest::newRow(menu) << QString::fromUtf8(menu) << QString::fromUtf8(boite) << fond
                            << QString::fromUtf8(fenetre) << montree << sablier << duel << joueurs << niveau
                            << modeListe;
    };
    ligne("closure", "closure_aide", kVert, "newclosure", true, false);
    // Same window as "a_deux"; only the missing box and mode_duel, 0 here and 1 there, tell the
    // two commands apart.
    ligne("seul", "", QColor(), "Wrecons", true, false, 0);
    ligne("a_deux", "recons_aide", kVert, "Wrecons", true, false, 1);
    ligne("outils", "outils_aide", kVert, "newoutils", true, false);
    // Boxes that load white or yellow are shown green from the menu...
    ligne("flash", "flash_aide", kVert, "Wflash", true, false);
    ligne("Ph_melang", "phrmel_aide", kVert, "Wph_melangee", true, true);
    ligne("Ph_incompl", "phrinc_aide", kVert, "Wph_incompl", true, false);
    ligne("ph_espaces", "phresp_aide", kVert, "Wespaces", true, false);
    ligne("texte_mel", "texte_mel_aide", kVert, "texte_melange", true, false);
    ligne("VITESSE", "vit_aide", kVert, "Wvitesse", true, false);
    // The final 1 is mode_liste_mots, which starts at 0; "intrus" is the only other row that
    // expects it to change.
    ligne("mots_identiques", "motid_aide", kVert, "Wdiscriminer", true, true, 7, 7, 7, 1);
    ligne("intrus", "intr_aide", kVert, "Wintrus", true, true, 7, 7, 7, 1);
    ligne("ranger", "ordalph_aide", kVert, "Wranger", true, true);
    // ...but the memory box keeps its own yellow.
    ligne("j_seul", "mem_aide", kJaune, "mem_ico", false, true, 7, 1, 7);
    // Against the computer level, "n_débutant" gives 2 players and level 1, "n_confirmé" 2 players
    // and level 2. "j_seul" gives 1 player and leaves the level at 7.
    ligne("n_débutant", "mem_aide", kJaune, "mem_ico", false, true, 7, 2, 1);
    ligne("n_confirmé", "mem_aide", kJaune, "mem_ico", false, true, 7, 2, 2);
    ligne("j2_seul", "mem_aide", kJaune, "Wmemory", true, true, 7, 1, 7);
    ligne("n2_débutant", "mem_aide", kJaune, "Wmemory", true, true, 7, 2, 1);
    ligne("n2_confirmé", "mem_aide", kJaune, "Wmemory", true, true, 7, 2, 2);
    // This window and the one of the next row must be loaded but still hidden when the command
    // returns.
    ligne("quiz", "", QColor(), "qcm", false, true);
    ligne("ch_erreurs", "erreur_aide", kVert, "glouton", false, false);
}

void TestMenusExercices::commandes()
{
    QFETCH(QString, menu);
    QFETCH(QString, boite);
    QFETCH(QColor, fond);
    QFETCH(QString, fenetre);
    QFETCH(bool, montree);
    QFETCH(bool, sablier);
    QFETCH(int, duel);
    QFETCH(int, joueurs);
    QFETCH(int, niveau);
    QFETCH(int, modeListe);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = fenetreAvecTexte();
    enregistrerFormes();

    tavtest::Repondeur rep;
    QStringList attendu;
    if (!boite.isEmpty()) {
        dechargerBoite(rep, boite);
        attendu << QStringLiteral("box:") + boite;
    }
    // The box comes before the window, and the whole list is compared, so a wrong order or an
    // extra opening fails as well.
    attendu << fenetre;
    QAction* a = f->action(menu);
    QVERIFY(a);
    a->trigger();
    // Checked before the journal so that an unanswered box is reported with its own error and not
    // as a mere difference between lists.
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));

    QCOMPARE(g_journal, attendu);
    if (!boite.isEmpty())
        QCOMPARE(g_fondVu.value(boite), fond);
    QWidget* w = rt::Registre::existante(fenetre);
    QVERIFY(w);
    QCOMPARE(w->isVisible(), montree);
    // value() returns a default pointer for a window that never loaded, so this means something
    // only after the journal has been compared.
    QCOMPARE(g_pointeurVu.value(fenetre) == rt::Pointeur::Sablier, sablier);
    QCOMPARE(g.mode_duel, duel);
    QCOMPARE(g.nb_joueurs, joueurs);
    QCOMPARE(g.niveau_robby, niveau);
    QCOMPARE(g.mode_liste_mots, modeListe);
}

// A row is either a refusal, with a message and nothing opened, or an acceptance, with an empty
// message and the box then the window. refus() picks the answer to queue from the message alone.
void TestMenusExercices::refus_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<int>("nbPhrases");
    QTest::addColumn<int>("motsDifferents");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("ouvertes");

    const QString marques = QStringLiteral("The cat sat. The dog ran.");
    // The comma is the only punctuation here, and it must not count as the end of a sentence.
    const QString sansMarque = QStringLiteral("The cat sat, the dog ran");
    QTest::newRow("mixed sentences, no mark") << "Ph_melang" << sansMarque << 2 << 10
                                              << "The text has no sentences!" << QStringList();
    QTest::newRow("incomplete sentences, no mark") << "Ph_incompl" << sansMarque << 2 << 10
                                                   << "The text has no sentences!" << QStringList();
    QTest::newRow("semicolon is a mark") << "Ph_melang" << "one cat; one dog" << 2 << 10 << ""
                                         << QStringList{"box:phrmel_aide", "Wph_melangee"};
    QTest::newRow("question mark is a mark") << "Ph_incompl" << "Who ran?" << 2 << 10 << ""
                                             << QStringList{"box:phrinc_aide", "Wph_incompl"};
    // Nine is one below the limit. The two spaces before it belong to the expected text, which is
    // compared exactly.
    for (const char* menu : {"j2_seul", "n2_débutant", "n2_confirmé"})
        QTest::addRow("%s, 9 words", menu) << QString::fromUtf8(menu) << marques << 2 << 9
                                           << "The text has only  9 different words!" << QStringList();
    QTest::newRow("words memory, 10 words") << "n2_confirmé" << marques << 2 << 10 << ""
                                            << QStringList{"box:mem_aide", "Wmemory"};
    // Pictures need no words of the text.
    QTest::newRow("pictures memory, 3 words") << "n_confirmé" << marques << 2 << 3 << ""
                                              << QStringList{"box:mem_aide", "mem_ico"};
    QTest::newRow("mixed text, 1 sentence") << "texte_mel" << marques << 1 << 10 << "2 sentences are needed!"
                                            << QStringList();
    QTest::newRow("mixed text, 2 sentences") << "texte_mel" << marques << 2 << 10 << ""
                                             << QStringList{"box:texte_mel_aide", "texte_melange"};
}

void TestMenusExercices::refus()
{
    QFETCH(QString, menu);
    QFETCH(QString, texte);
    QFETCH(int, nbPhrases);
    QFETCH(int, motsDifferents);
    QFETCH(QString, message);
    QFETCH(QStringList, ouvertes);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = fenetreAvecTexte(texte);
    enregistrerFormes();
    // Must follow fenetreAvecTexte, which sets 2 and 10 and would overwrite the values of the row.
    g.nb_phrases = nbPhrases;
    g.nb_mots_differents = motsDifferents;

    tavtest::Repondeur rep;
    QString texteVu, titreVu;
    // An accepted row waits for its box instead: mid(4) drops the "box:" prefix, so
    // "box:phrmel_aide" gives "phrmel_aide".
    if (!message.isEmpty())
        noterMessage(rep, &texteVu, &titreVu);
    else
        dechargerBoite(rep, ouvertes.first().mid(4));
    f->action(menu)->trigger();
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(g_journal, ouvertes);
    if (!message.isEmpty()) {
        QCOMPARE(texteVu, message);
        QCOMPARE(titreVu, QStringLiteral("Tavoro 32 US"));
        // Still 7 means that the refusal came before the command wrote the players and the level.
        QCOMPARE(g.nb_joueurs, 7);
        QCOMPARE(g.niveau_robby, 7);
        QCOMPARE(rt::pointeurEcran(), rt::Pointeur::Defaut);
    }
}

void TestMenusExercices::fichierDiscrimination_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<QString>("genre"); // "file", "missing" or "folder"
    QTest::addColumn<QByteArray>("contenu");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("nbFichier");
    QTest::addColumn<bool>("ouvre");

    // A line of this form counts as one entry however many words it holds: 5 lines give 5, 6 lines
    // give 6, and 6 is the least that opens the exercise.
    const QByteArray serie("/lit/lot/lu/lait/lis/lys/\r\n");
    QTest::newRow("missing") << 1 << "missing" << QByteArray() << "external file not available!" << 0 << false;
    // A folder bearing the file's name exists but cannot be read as a file, which must end like a
    // missing one.
    QTest::newRow("unreadable") << 1 << "folder" << QByteArray() << "external file not available!" << 0 << false;
    // No entry at all stops the command without a message, unlike 1 to 5 entries would suggest
    // from the 5-line row; the count still becomes 0.
    QTest::newRow("empty") << 1 << "file" << QByteArray() << "" << 0 << false;
    QTest::newRow("only blank lines") << 1 << "file" << QByteArray("\r\n  \r\n") << "" << 0 << false;
    QTest::newRow("5 lines") << 1 << "file" << serie.repeated(5) << "Not enough words in the file!" << 5 << false;
    QTest::newRow("6 lines") << 1 << "file" << serie.repeated(6) << "" << 6 << true;
    // chopped(2) removes the last "\r\n"; the unfinished line must still be counted.
    QTest::newRow("6 lines, no final line end") << 1 << "file" << serie.repeated(6).chopped(2) << "" << 6 << true;
    QTest::newRow("5 lines then blank lines") << 1 << "file" << serie.repeated(5) + "\r\n \r\n\r\n"
                                              << "Not enough words in the file!" << 5 << false;
    // Two lines of three items give 3 + 3 = 6, just enough to open.
    QTest::newRow("commas end items") << 1 << "file" << QByteArray("a,b,c\r\nd,e,f\r\n") << "" << 6 << true;
    // The built-in series: the file is not looked at (42 is left alone).
    QTest::newRow("built-in series, file unreadable") << 0 << "folder" << QByteArray() << "" << 42 << true;
    QTest::newRow("built-in series, 2 lines") << 0 << "file" << serie.repeated(2) << "" << 42 << true;
}

void TestMenusExercices::fichierDiscrimination()
{
    QFETCH(int, source);
    QFETCH(QString, genre);
    QFETCH(QByteArray, contenu);
    QFETCH(QString, message);
    QFETCH(int, nbFichier);
    QFETCH(bool, ouvre);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = fenetreAvecTexte();
    enregistrerFormes();
    // For "missing" neither branch applies and nothing is created.
    if (genre == QLatin1String("file"))
        env.ecrire("discrim.lim", contenu);
    else if (genre == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(env.programme() + "discrim.lim"));
    g.source_discrimination = source;
    // 42 differs from the counts that reading can give in these rows (0, 5 and 6), so it survives
    // only if the file was not read.
    g.nb_mots_fichier = 42;

    tavtest::Repondeur rep;
    QString texteVu, titreVu;
    QMessageBox::Icon icone = QMessageBox::NoIcon;
    if (!message.isEmpty())
        noterMessage(rep, &texteVu, &titreVu, &icone);
    if (ouvre)
        dechargerBoite(rep, "motid_aide");
    f->action("mots_identiques")->trigger();
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));

    // With no message expected texteVu stays empty, which equals the empty text of the row.
    QCOMPARE(texteVu, message);
    // This message is told apart from the other by its warning icon and its empty title.
    if (message == QLatin1String("external file not available!")) {
        QCOMPARE(icone, QMessageBox::Warning);
        QCOMPARE(titreVu, QString());
    } else if (!message.isEmpty()) {
        QCOMPARE(titreVu, QStringLiteral("Tavoro 32 US"));
    }
    QCOMPARE(g.nb_mots_fichier, nbFichier);
    const QStringList attendu = ouvre ? QStringList{"box:motid_aide", "Wdiscriminer"} : QStringList();
    QCOMPARE(g_journal, attendu);
    // Set before the file is looked at, and kept when it refuses.
    QCOMPARE(g.mode_liste_mots, 1);
}

void TestMenusExercices::formesAbsentes()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = fenetreAvecTexte();

    // No box yet: the exercise opens without it.
    enregistrerFormes(false, true);
    tavtest::Repondeur rep;
    f->action("flash")->trigger();
    QCOMPARE(g_journal, QStringList{"Wflash"});
    QVERIFY(rt::Registre::existante("Wflash")->isVisible());

    // Nothing at all: no box, no window, and the hourglass does not stay.
    enregistrerFormes(false, false);
    // The pointer is checked after each command, so an hourglass left behind is caught at the
    // command that left it.
    for (const char* menu : {"closure", "a_deux", "Ph_melang", "mots_identiques", "j_seul", "n2_confirmé",
                             "quiz", "texte_mel", "ch_erreurs"}) {
        f->action(QString::fromUtf8(menu))->trigger();
        QCOMPARE(rt::pointeurEcran(), rt::Pointeur::Defaut);
    }
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    // The second registration cleared the journal, so the "Wflash" of the first half is no longer
    // in it.
    QVERIFY(g_journal.isEmpty());
}

// A QDialog can hold its caller by running modally, but a plain QWidget has no such means, so the
// command has to wait for the closing in some other way.
void TestMenusExercices::boiteSansDialogue()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = fenetreAvecTexte();
    enregistrerFormes();
    // A box built as a plain window still holds the command until it closes.
    rt::Registre::enregistrer("vit_aide", [] {
        // Not a BoiteFactice, so it writes nothing in the journal; that is why only "Wvitesse" is
        // expected at the end.
        auto* w = new QWidget;
        w->setObjectName("vit_aide");
        return w;
    });
    tavtest::Repondeur rep;
    // Starts at true so that the test fails if the answer never runs.
    bool fenetreAvantFermeture = true;
    rep.attendre("vit_aide", [&fenetreAvantFermeture](QWidget* w) {
        // Must be read before the box is unloaded, as the closing is what lets the command go on
        // to the exercise.
        fenetreAvantFermeture = rt::Registre::existante("Wvitesse") != nullptr;
        rt::Registre::decharger(w);
    });
    f->action("VITESSE")->trigger();
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QVERIFY(!fenetreAvantFermeture);
    QCOMPARE(g_journal, QStringList{"Wvitesse"});
}

void TestMenusExercices::impressionDesExercices()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = fenetreAvecTexte();
    QAction* a = f->action("imp_exo");
    QVERIFY(!a->isChecked());
    // Each trigger flips the check mark, so two of them must bring the option back to unchecked.
    a->trigger();
    QVERIFY(a->isChecked());
    a->trigger();
    QVERIFY(!a->isChecked());
}

// Supplies main() with a QApplication. The .moc include after it is needed because the Q_OBJECT
// class is declared in this source and not in a header.
QTEST_MAIN(TestMenusExercices)
#include "test_menus_exercices.moc"
