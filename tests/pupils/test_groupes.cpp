// The group pickers reached from the menu "List of groups" and from the
// toolbar's group button, the library check that follows a group change,
// and the menu "Manage the groups" behind the teacher password.
#include "app/etat.h"
#include "app/feuille1.h"
#include "pupils/drapeaux.h"
#include "pupils/eleves.h"
#include "pupils/gestion_groupes.h"
#include "pupils/groupes.h"
#include "pupils/magasin.h"
#include "pupils/motpasse.h"
#include "runtime/formes.h"
#include "runtime/menus.h"
#include "tests/pupils/poste.h"
#include "tests/support/boites.h"
#include "tests/support/environnement.h"
#include "tests/support/listes.h"

#include <QDir>
#include <QLineEdit>
#include <QTest>

using tav::g;
namespace mg = tav::magasin;

namespace {

// Builds a record whose notes, counters, comprehension and efficiency are all non-zero, so a later
// test for zeros can't pass by accident. The name goes through nom20, which gives the fixed
// 20-character form used in the group files.
tav::FicheEleve fiche(const QString& nom, qint32 vitesse)
{
    tav::FicheEleve f;
    f.nom = mg::nom20(nom);
    f.vitesse = vitesse;
    f.comprehension = 50;
    f.efficacite = 20;
    // The arrays are used from index 1 to 15, the same range that zeros() inspects.
    for (int k = 1; k <= 15; ++k) {
        f.notes[k] = 7;
        f.nb_faits[k] = 1;
    }
    return f;
}

// A group file is its encoded records one after another, with no header or separator, so the order
// of the list is the order in the file.
QByteArray octets(const QList<tav::FicheEleve>& fiches)
{
    QByteArray b;
    for (const auto& f : fiches)
        b += mg::encoderFiche(f);
    return b;
}

// Kept as a constant because changer() compares defaut.dat with it byte for byte, to show that
// changing group leaves the default group alone.
const QByteArray kDefaut = "inconnue.tav\r\n";

// The main window with a text shown on the default group (Anna, Bob; mean
// speed 150), a group cm1 (mean speed 3000) with its own library, and
// files the pickers must not list. Anna is the current pupil.
tav::Feuille1* fenetre(tavtest::Environnement& env)
{
    // The state is prepared and the group files, folders and text are written before the main
    // window is asked for, so the window starts with everything in place.
    tavtest::preparerEtat(env);
    env.ecrire("defaut.dat", kDefaut);
    // The mean speed is (100 + 200) / 2 = 150 here and (2000 + 4000 + 3000) / 3 = 3000 for cm1.
    // The two differ widely, so a mean left over from the other group shows at once.
    env.ecrire("inconnue.tav", octets({fiche("Anna", 100), fiche("Bob", 200)}));
    env.ecrire("cm1.tav", octets({fiche("Chris", 2000), fiche("Dana", 4000), fiche("Eve", 3000)}));
    env.ecrire("cm1/lecture.txt", "A text of the group.");
    // An empty file with an upper-case extension must still be listed. The hidden file, the text
    // file and the folder named like a group that follow must not be.
    env.ecrire("b.TAV", QByteArray());
    env.ecrire(".cache.tav", QByteArray());
    env.ecrire("notes.txt", "not a group");
    QDir().mkpath(env.programme() + "dossier.tav");
    env.ecrire("intro.txt", "The cat sleeps. The dog runs fast. The birds sing in the tall green trees all day long. "
                            "The sun shines on the quiet garden.");
    tav::Feuille1* f = rt::forme<tav::Feuille1>();
    // 0 means that the flag was obtained, and Anna becomes current only then. QVERIFY can't be
    // used here, because it returns without a value from a function that must return a pointer;
    // the tests compare g.nom_eleve with Anna instead.
    if (tav::prendre_drapeau(mg::nom20("Anna"), "inconnue.tav") == 0)
        tav::choisir_eleve(mg::nom20("Anna"));
    return f;
}

// Looks at the numbers only. The name is left out on purpose: it survives the reset, and changer()
// checks it separately.
bool zeros(const tav::FicheEleve& f)
{
    if (f.vitesse || f.comprehension || f.efficacite)
        return false;
    for (int k = 1; k <= 15; ++k)
        if (f.notes[k] || f.nb_faits[k])
            return false;
    return true;
}

// Neither the read result nor `trouve` is reported, so a failed read shows only as a wrong value
// in the caller's comparison. Compare with a value that a fresh record would not hold.
tav::FicheEleve lireFiche(const tavtest::Environnement& env, const QString& groupe, const QString& nom)
{
    tav::FicheEleve f;
    bool trouve = false;
    static_cast<void>(mg::FichierGroupe(env.programme(), groupe).lire(mg::nom20(nom), f, trouve));
    return f;
}

// Opens the picker from the menu or the button; `geste` answers it.
void ouvrirSelecteur(tav::Feuille1* f, bool menu)
{
    // The answers must be registered with the Repondeur before this call, since the callers check
    // rep.termine() as soon as it returns. The two ways in open different boxes: "changer_classe"
    // from the menu, "classes" from the button.
    if (menu)
        f->action("changer_c")->trigger();
    else
        tavtest::cliquerSur(f->Image1, QStringLiteral("VisualButtonEx1(17)"));
}

} // namespace

class TestGroupes : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs each slot once per row of the slot with the same name ending in _data, and runs
    // a slot without one a single time.
    void changer_data();
    void changer();
    void sauverPuisLacher_data();
    void sauverPuisLacher();
    void pasDeConseilPendantLeChoix();
    void bibliotheque_data();
    void bibliotheque();
    void gerer_data();
    void gerer();
};

void TestGroupes::changer_data()
{
    QTest::addColumn<bool>("menu");
    // The part before "+" is done on the list and the part after it on a button. The group changes
    // only with a confirmed selection, which for the button's box is the click itself.
    QTest::addColumn<QString>("geste"); // click+ok, double, click+cancel, ok, click, cancel
    QTest::addColumn<QString>("choix");
    QTest::addColumn<QString>("groupe"); // current afterwards
    QTest::newRow("menu: click, then Ok") << true << "click+ok" << "cm1.tav" << "cm1.tav";
    QTest::newRow("menu: double click") << true << "double" << "cm1.tav" << "cm1.tav";
    QTest::newRow("menu: click, then Cancel") << true << "click+cancel" << "cm1.tav" << "inconnue.tav";
    QTest::newRow("menu: Ok without a selection") << true << "ok" << "" << "inconnue.tav";
    QTest::newRow("button: one click") << false << "click" << "cm1.tav" << "cm1.tav";
    QTest::newRow("button: Cancel") << false << "cancel" << "" << "inconnue.tav";
    // Choosing the group already in use leaves it current, yet changer() still expects the pupil
    // to be let go, just as after Cancel.
    QTest::newRow("button: the current group again") << false << "click" << "inconnue.tav" << "inconnue.tav";
}

void TestGroupes::changer()
{
    QFETCH(bool, menu);
    QFETCH(QString, geste);
    QFETCH(QString, choix);
    QFETCH(QString, groupe);
    tavtest::Environnement env;
    tav::Feuille1* f = fenetre(env);
    QCOMPARE(g.nom_eleve, mg::nom20("Anna"));
    // The flag's file name is the pupil's name without its padding, followed by the group's name
    // without its extension: Anna + inconnue.
    QVERIFY(env.existe("flags/Annainconnue.flg"));
    QVERIFY(f->estActif("progression"));
    // Set to 1 beforehand so that the comparison at the end can tell "left alone" from "reset to
    // 0".
    g.tuteur_refuse = 1;
    const bool tuteur = f->action("tuteur")->isChecked();

    tavtest::Repondeur rep;
    QStringList liste;
    QString selection;
    bool resteOuvert = false;
    // This runs while the picker is open and fills the locals that are checked after it has
    // closed. QVERIFY inside it leaves only the lambda, so changer() itself goes on after a
    // failure here.
    rep.attendre(menu ? "changer_classe" : "classes", [&](QWidget* w) {
        auto* l = w->findChild<QListWidget*>(QStringLiteral("Fichier1"));
        liste = tavtest::elements(l);
        auto* etiquette = w->findChild<QLabel*>(QStringLiteral("Etiquette1"));
        if (geste == QLatin1String("double")) {
            QVERIFY(tavtest::cliquerElement(l, choix, true));
            return;
        }
        if (geste.startsWith(QLatin1String("click")))
            QVERIFY(tavtest::cliquerElement(l, choix));
        // Cancel without any click. It is handled apart because the code below treats every other
        // gesture on the button's box as a choice made by one click.
        if (!menu && geste == QLatin1String("cancel")) {
            tavtest::cliquerSur(w, QStringLiteral("Commande2"));
            return;
        }
        if (!menu) {
            // One click was the choice.
            if (w->isVisible()) {
                // The box is closed before QFAIL, because QFAIL returns at once and would leave
                // the picker open with nobody to answer it.
                tavtest::cliquerSur(w, QStringLiteral("Commande2"));
                QFAIL("the click did not close the box");
            }
            return;
        }
        // A click only fills the selection box.
        selection = etiquette->text();
        resteOuvert = w->isVisible();
        // "click+cancel" ends with "cancel" and presses Commande2; "click+ok" and a bare "ok"
        // press Commande1. The label and the visibility are read first, since either button ends
        // the box.
        tavtest::cliquerSur(w, geste.endsWith(QLatin1String("cancel")) ? QStringLiteral("Commande2")
                                                                        : QStringLiteral("Commande1"));
    });
    ouvrirSelecteur(f, menu);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    // Group files only, without regard to case: no folder, no hidden file.
    QCOMPARE(liste, QStringList({"b.TAV", "cm1.tav", "inconnue.tav"}));
    if (menu && geste.startsWith(QLatin1String("click"))) {
        QVERIFY(resteOuvert);
        QCOMPARE(selection, choix);
    }
    // No instance of the picker may remain registered once it has been answered, whichever way
    // that was.
    QVERIFY(!rt::Registre::existante(menu ? "changer_classe" : "classes"));

    QCOMPARE(g.fichier_groupe, groupe);
    QCOMPARE(rt::titre(f->menu("groupe")), "Group: " + groupe);
    // Whatever the outcome, the pupil is "new" with every number 0 (his
    // name field kept), his flag is released and the means follow the
    // group now current.
    QCOMPARE(g.nom_eleve, QStringLiteral("new"));
    QCOMPARE(rt::titre(f->menu("eleve")), QStringLiteral("Pupil:new"));
    QVERIFY(zeros(g.fiche_eleve));
    QCOMPARE(g.fiche_eleve.nom, mg::nom20("Anna"));
    QVERIFY(!f->estActif("progression"));
    QVERIFY(!env.existe("flags/Annainconnue.flg"));
    // The expected numbers all follow from the group now current: cm1 has 3 pupils, mean 3000 and
    // a folder holding a text; inconnue has 2 pupils, mean 150 and no folder.
    const bool cm1 = groupe == QLatin1String("cm1.tav");
    QCOMPARE(g.vitesse_groupe, cm1 ? 3000 : 150);
    QCOMPARE(g.nb_eleves, cm1 ? 3 : 2);
    QCOMPARE(g.bibliotheque_groupe, cm1 ? 1 : 0);
    QCOMPARE(rt::titre(f->action("bib")), cm1 ? QStringLiteral("Library: cm1") : QStringLiteral("Library"));
    // Left alone: the tutor, the pupil's refusal, the default group.
    QCOMPARE(f->action("tuteur")->isChecked(), tuteur);
    QCOMPARE(g.tuteur_refuse, 1);
    QCOMPARE(g.groupe_defaut, QStringLiteral("inconnue.tav"));
    QCOMPARE(env.lire("defaut.dat"), kDefaut);
    // Another station may now take Anna.
    tavtest::Poste autre(env.programme());
    QVERIFY(autre.pret());
    QCOMPARE(autre.prendre(mg::nom20("Anna"), "inconnue.tav"), QStringLiteral("taken"));
}

void TestGroupes::sauverPuisLacher_data()
{
    QTest::addColumn<bool>("menu");
    QTest::newRow("menu List of groups") << true;
    QTest::newRow("toolbar group button") << false;
}

void TestGroupes::sauverPuisLacher()
{
    QFETCH(bool, menu);
    tavtest::Environnement env;
    tav::Feuille1* f = fenetre(env);
    // Only the record in memory is changed; the file still holds 100. With resultats_a_sauver set,
    // leaving the pupil must first offer to save.
    g.fiche_eleve.vitesse = 4321;
    g.resultats_a_sauver = 1;
    tavtest::Poste autre(env.programme());
    QVERIFY(autre.pret());

    // The outgoing pupil stays held while his results are offered and
    // written; once the picker shows, another station can take him.
    QString pendantQuestion, pendantChoix;
    tavtest::Repondeur rep;
    // The boxes are expected in this order: the save question, the confirmation, then the picker.
    // The attempt made during the question must be refused, and the one made during the picker
    // must succeed.
    rep.attendre("aff_input", [&](QWidget* w) {
        pendantQuestion = autre.prendre(mg::nom20("Anna"), "inconnue.tav");
        tavtest::cliquerSur(w, QStringLiteral("bouton_oui"));
    });
    rep.cliquer("aff_msg", "Command1"); // "Results are saved!"
    rep.attendre(menu ? "changer_classe" : "classes", [&](QWidget* w) {
        pendantChoix = autre.prendre(mg::nom20("Anna"), "inconnue.tav");
        // The menu's picker needs a double click to choose at once, while one click is enough in
        // the button's picker; `menu` is therefore passed on as the double-click argument.
        QVERIFY(tavtest::cliquerElement(w->findChild<QListWidget*>(QStringLiteral("Fichier1")), "cm1.tav",
                                        menu));
    });
    ouvrirSelecteur(f, menu);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(pendantQuestion, QStringLiteral("refused"));
    QCOMPARE(pendantChoix, QStringLiteral("taken"));
    // Read back from the file and not from g, which proves that the results were written to the
    // group the pupil was leaving.
    QCOMPARE(lireFiche(env, "inconnue.tav", "Anna").vitesse, 4321);
    QCOMPARE(g.resultats_a_sauver, 0);
    QCOMPARE(g.fichier_groupe, QStringLiteral("cm1.tav"));
    QCOMPARE(g.vitesse_groupe, 3000);
}

void TestGroupes::pasDeConseilPendantLeChoix()
{
    tavtest::Environnement env;
    tav::Feuille1* f = fenetre(env);
    // The tutor's advice box, as the tutor timer opens it.
    rt::Registre::enregistrer(QStringLiteral("conseil"), [] {
        auto* d = new QDialog;
        d->setObjectName(QStringLiteral("conseil"));
        return d;
    });
    // The tutor is switched on and its timer enabled so that a tick has a reason to open the
    // advice box; otherwise the test would prove nothing.
    f->action("tuteur")->setChecked(true);
    f->Minuterie1->setEnabled(true);
    QCOMPARE(g.nom_eleve, mg::nom20("Anna"));

    // While the group picker is open the tutor timer ticks on: it must not
    // advise Anna, whose flag has just been released.
    tavtest::Repondeur rep;
    rep.attendre("classes", [f](QWidget* w) {
        // The tick is sent by hand, without waiting for the interval. If the timer was stopped
        // while the picker is open, no tick could come, and none is sent.
        if (f->Minuterie1->enabled())
            emit f->Minuterie1->tick();
        tavtest::cliquerSur(w, QStringLiteral("Commande2"));
    });
    tavtest::cliquerSur(f->Image1, QStringLiteral("VisualButtonEx1(17)"));
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    // One box only: a "conseil" next to "classes" would mean that the tick advised a pupil already
    // let go.
    QCOMPARE(rep.vues(), QStringList{"classes"});
    QCOMPARE(g.nom_eleve, QStringLiteral("new"));
}

void TestGroupes::bibliotheque_data()
{
    QTest::addColumn<QStringList>("fichiers"); // made in the program folder
    // Needed only for the folder that must stay empty; the other folders come into being with the
    // files written in them.
    QTest::addColumn<QStringList>("dossiers");
    QTest::addColumn<int>("attendu");
    QTest::newRow("a text in the group folder") << QStringList{"cm1/a.txt"} << QStringList() << 1;
    QTest::newRow("any ordinary file counts") << QStringList{"cm1/liste.da1"} << QStringList() << 1;
    QTest::newRow("empty folder") << QStringList() << QStringList{"cm1"} << 0;
    QTest::newRow("only a sub-folder") << QStringList{"cm1/sous/a.txt"} << QStringList() << 0;
    QTest::newRow("only a hidden file") << QStringList{"cm1/.a.txt"} << QStringList() << 0;
    QTest::newRow("no folder") << QStringList() << QStringList() << 0;
    // Here the name exists but is an ordinary file, so there is no folder to look into.
    QTest::newRow("a file named like the group") << QStringList{"cm1"} << QStringList() << 0;
    QTest::newRow("folder named in other case") << QStringList{"CM1/a.txt"} << QStringList() << 1;
}

void TestGroupes::bibliotheque()
{
    QFETCH(QStringList, fichiers);
    QFETCH(QStringList, dossiers);
    QFETCH(int, attendu);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    // Both groups are empty files, which the pickers still list. No pupil is current in this test,
    // so no save question comes before the picker.
    env.ecrire("inconnue.tav", QByteArray());
    env.ecrire("cm1.tav", QByteArray());
    for (const QString& d : dossiers)
        QDir().mkpath(env.programme() + d);
    for (const QString& n : fichiers)
        env.ecrire(n, "x");
    // Remembered before the window and the pickers are used, for the comparison after the group
    // change.
    const QString dossierCourant = QDir::currentPath();
    tav::Feuille1* f = rt::forme<tav::Feuille1>();
    QCOMPARE(g.bibliotheque_groupe, 0);

    tavtest::Repondeur rep;
    rep.attendre("classes", [](QWidget* w) {
        QVERIFY(tavtest::cliquerElement(w->findChild<QListWidget*>(QStringLiteral("Fichier1")), "cm1.tav"));
    });
    tav::bouton_groupe();
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(g.fichier_groupe, QStringLiteral("cm1.tav"));
    QCOMPARE(g.bibliotheque_groupe, attendu);
    QCOMPARE(rt::titre(f->action("bib")), attendu ? QStringLiteral("Library: cm1") : QStringLiteral("Library"));
    QCOMPARE(QDir::currentPath(), dossierCourant); // never changed by the check

    // Back to a group without a folder: the plain caption again.
    rep.attendre("classes", [](QWidget* w) {
        QVERIFY(tavtest::cliquerElement(w->findChild<QListWidget*>(QStringLiteral("Fichier1")), "inconnue.tav"));
    });
    tav::bouton_groupe();
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(g.bibliotheque_groupe, 0);
    QCOMPARE(rt::titre(f->action("bib")), QStringLiteral("Library"));
}

void TestGroupes::gerer_data()
{
    QTest::addColumn<QString>("tape");
    QTest::addColumn<bool>("accepte");
    QTest::newRow("right password") << "tavoro" << true;
    QTest::newRow("wrong password") << "tavor" << false;
}

void TestGroupes::gerer()
{
    QFETCH(QString, tape);
    QFETCH(bool, accepte);
    tavtest::Environnement env;
    tav::Feuille1* f = fenetre(env);
    // This leaves the code of the text in g.code_saisi, and the next line makes that code the
    // master one. The copy must therefore come directly after the call.
    tav::code_mot_de_passe(QStringLiteral("tavoro"));
    g.code_maitre = g.code_saisi;
    // The encoded record is kept so that one comparison at the end covers every field that is
    // stored.
    const QByteArray fiche = mg::encoderFiche(g.fiche_eleve);

    tavtest::Repondeur rep;
    rep.attendre("motpasse", [tape](QWidget* w) {
        auto* champ = w->findChild<QLineEdit*>(QStringLiteral("saisie_mp"));
        QTest::keyClicks(champ, tape);
        QTest::keyClick(champ, Qt::Key_Return);
    });
    QString refus;
    if (accepte) {
        // A group made here is listed by the pickers the next time.
        rep.attendre("creer_groupe", [](QWidget* w) {
            // Command1 asks for the new group's name through "aff_saisie", answered by the
            // expectation registered below; Commande1 then closes this box.
            tavtest::cliquerSur(w, QStringLiteral("Command1"));
            tavtest::cliquerSur(w, QStringLiteral("Commande1"));
        });
        rep.attendre("aff_saisie", [](QWidget* w) {
            QTest::keyClicks(w->findChild<QLineEdit*>(QStringLiteral("Text1")), QStringLiteral("cm2"));
            tavtest::cliquerSur(w, QStringLiteral("Command1"));
        });
    } else {
        rep.attendre("aff_msg", [&refus](QWidget* w) {
            refus = w->findChild<QLabel*>(QStringLiteral("Label1"))->text();
            QVERIFY(!w->findChild<QWidget*>(QStringLiteral("danger"))->isHidden());
            tavtest::cliquerSur(w, QStringLiteral("Command1"));
        });
    }
    f->action("creer_g")->trigger();
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(refus, accepte ? QString() : QStringLiteral("Incorrect password!"));
    // "cm2" was typed without an extension, so the program must have added ".tav". After a refused
    // password there must be no such file.
    QCOMPARE(env.existe("cm2.tav"), accepte);
    // The current group and pupil are those of before.
    QCOMPARE(g.fichier_groupe, QStringLiteral("inconnue.tav"));
    QCOMPARE(g.nom_eleve, mg::nom20("Anna"));
    QCOMPARE(mg::encoderFiche(g.fiche_eleve), fiche);

    QStringList liste;
    rep.attendre("classes", [&liste](QWidget* w) {
        liste = tavtest::elements(w->findChild<QListWidget*>(QStringLiteral("Fichier1")));
        tavtest::cliquerSur(w, QStringLiteral("Commande2"));
    });
    tavtest::cliquerSur(f->Image1, QStringLiteral("VisualButtonEx1(17)"));
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(liste.contains("cm2.tav"), accepte);
}

// The class is declared in a .cpp file, so the moc output has to be included after it for Q_OBJECT
// to link.
QTEST_MAIN(TestGroupes)
#include "test_groupes.moc"
