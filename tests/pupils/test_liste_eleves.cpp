// The teacher's pupil list, opened from the main window's menu behind the
// teacher password, on real group files and busy flags; a second station
// is a separate process where the flags between stations matter.
#include "app/etat.h"
#include "pupils/drapeaux.h"
#include "pupils/eleves.h"
#include "pupils/liste_eleves.h"
#include "pupils/sauvegarde.h"
#include "runtime/imprimante.h"
#include "runtime/menus.h"
#include "runtime/nombres.h"
#include "runtime/pointeur.h"
#include "tests/pupils/fixture_maitre.h"
#include "tests/pupils/poste.h"
#include "tests/support/listes.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <optional>

using tav::g;
namespace mg = tav::magasin;
namespace mt = tavtest::maitre;

namespace {

// The ways to answer the list that choix() tries. Annuler clicks a name first, so that it shows a
// selection being dropped.
enum class Geste { OkAvecNom, DoubleClic, OkSansNom, Annuler };

// The cast is unchecked. It holds only for the widget that the Repondeur hands over under the name
// "changer_eleve".
tav::ChangerEleve* liste(QWidget* w) { return static_cast<tav::ChangerEleve*>(w); }

QStringList elements(tav::ChangerEleve* c)
{
    return tavtest::elements(c->listenoms);
}

// Clicks the first entry whose text equals the padded name, so with two records of one name the
// upper one is taken. If none matches, QFAIL records the failure and leaves this function only;
// the caller goes on.
void cliquerNom(tav::ChangerEleve* c, const QString& nom, bool double_ = false)
{
    for (int i = 0; i < c->listenoms->count(); ++i)
        if (c->listenoms->item(i)->text() == mg::nom20(nom)) {
            // visualItemRect gives viewport coordinates, which is why the mouse events go to the
            // viewport and not to the list widget itself.
            const QPoint p = c->listenoms->visualItemRect(c->listenoms->item(i)).center();
            if (double_) {
                // A double click is a press, a release, then a double click.
                QTest::mouseClick(c->listenoms->viewport(), Qt::LeftButton, Qt::NoModifier, p);
                QTest::mouseDClick(c->listenoms->viewport(), Qt::LeftButton, Qt::NoModifier, p);
            } else {
                QTest::mouseClick(c->listenoms->viewport(), Qt::LeftButton, Qt::NoModifier, p);
            }
            return;
        }
    QFAIL(qPrintable(QStringLiteral("not listed: ") + nom));
}

// The names of the group file, in file order.
QStringList nomsDuFichier(const tavtest::Environnement& env)
{
    QStringList noms;
    const mg::Resultat r = mg::FichierGroupe(env.programme(), QStringLiteral("inconnue.tav")).noms(noms);
    // An unreadable file gives a marker and not an empty list. Otherwise a failed read would pass
    // for a group without pupils, which effacement() expects after the only pupil is erased.
    return r.ok() ? noms : QStringList{QStringLiteral("<unreadable>")};
}

// Brings expected names to the form in which the file and the list hold them: cut or padded with
// blanks to 20 characters.
QStringList noms20(const QStringList& noms)
{
    QStringList r;
    for (const QString& n : noms)
        r << mg::nom20(n);
    return r;
}

// Opens the list from the menu with the teacher password; `action` works in
// it (and must close it).
void ouvrir(tavtest::Repondeur& rep, tav::Feuille1* f, const std::function<void(tav::ChangerEleve*)>& action)
{
    // The right password is always typed here, so tests of a wrong one to open the list don't use
    // this helper. Both answers are registered before the menu entry is triggered, in the order in
    // which the boxes appear.
    mt::taperMotPasse(rep, QStringLiteral("tavoro"));
    // `action` is captured by copy, but what it captured by reference belongs to the calling test
    // and must live until the list has closed.
    rep.attendre(QStringLiteral("changer_eleve"), [action](QWidget* w) { action(liste(w)); });
    f->action(QStringLiteral("changer"))->trigger();
}

void fermer(tav::ChangerEleve* c) { QTest::mouseClick(c->Commande2, Qt::LeftButton); }

} // namespace

// Qt needs this to carry a Geste in a test data column. It has to stand at global scope, outside
// the unnamed namespace that holds the enum.
Q_DECLARE_METATYPE(Geste)

class TestListeEleves : public QObject {
    Q_OBJECT
private slots:
    void ouverture_data();
    void ouverture();
    void sauverAvantDeLacher();
    void choix_data();
    void choix();
    void ajout_data();
    void ajout();
    void ajoutDisquePlein_data();
    void ajoutDisquePlein();
    void import_data();
    void import();
    void effacement_data();
    void effacement();
    void impression_data();
    void impression();
};

void TestListeEleves::ouverture_data()
{
    QTest::addColumn<QString>("motDePasse");
    QTest::newRow("right password") << "tavoro";
    QTest::newRow("wrong password") << "tavor";
    // An empty entry counts as a wrong password: it must bring the same message as any other and
    // must not be taken for Cancel.
    QTest::newRow("empty password") << "";
}

void TestListeEleves::ouverture()
{
    QFETCH(QString, motDePasse);
    const bool bon = motDePasse == QLatin1String("tavoro");
    tavtest::Environnement env;
    // The names are given out of order on purpose, so that a list showing them in file order fails
    // the sorting check.
    tav::Feuille1* f = mt::fenetre(env, {mt::fiche("charlie"), mt::fiche("Anna"), mt::fiche("bob")});
    // The flag is taken before the pupil is made current, the same order as at a real choice; the
    // flag file is then there to be checked in both outcomes.
    QCOMPARE(tav::prendre_drapeau(mg::nom20("Anna"), "inconnue.tav"), 0);
    tav::choisir_eleve(mg::nom20("Anna"));
    // Stopped by hand so that the end of the test can tell the outcomes apart: running again after
    // the list was opened, still stopped after a refused password.
    f->Minuterie1->setEnabled(false);

    tavtest::Repondeur rep;
    mt::taperMotPasse(rep, motDePasse);
    QStringList messages, vus;
    QString titre, compte, nomPendant;
    // Starts as true, so the check after the list has closed fails if the lambda never ran.
    bool drapeauPendant = true;
    // Exactly one box is expected after the password: the list when it is right, the refusal when
    // it is wrong.
    if (bon)
        rep.attendre(QStringLiteral("changer_eleve"), [&](QWidget* w) {
            tav::ChangerEleve* c = liste(w);
            vus = elements(c);
            titre = c->windowTitle();
            compte = c->nenr->text();
            nomPendant = g.nom_eleve;
            drapeauPendant = env.existe(QStringLiteral("flags/Annainconnue.flg"));
            fermer(c);
        });
    else
        mt::noterMessage(rep, &messages);
    // Returns once the boxes have been answered, so the locals noted by the lambdas can be
    // compared from here on.
    f->action(QStringLiteral("changer"))->trigger();
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    if (!bon) {
        // Nothing opens; the current pupil stays, held.
        QCOMPARE(messages, QStringList{QStringLiteral("Incorrect password! [danger]")});
        QCOMPARE(g.nom_eleve, mg::nom20("Anna"));
        QVERIFY(env.existe(QStringLiteral("flags/Annainconnue.flg")));
        QVERIFY(!f->Minuterie1->enabled());
        return;
    }
    // Sorted without regard to case, names kept with their blanks.
    QCOMPARE(vus, noms20({"Anna", "bob", "charlie"}));
    QCOMPARE(titre, QStringLiteral("Pupils per group inconnue.tav"));
    QCOMPARE(compte, QStringLiteral("3"));
    // While it is open no pupil is current and the flag is let go.
    QCOMPARE(nomPendant, QStringLiteral("new"));
    QVERIFY(!drapeauPendant);
    QCOMPARE(g.nom_eleve, QStringLiteral("new"));
    QCOMPARE(rt::titre(f->menu(QStringLiteral("eleve"))), QStringLiteral("Pupil:new"));
    // It was stopped above, so finding it enabled means that leaving the list started it. Timer1
    // stays off because no pupil was chosen.
    QVERIFY(f->Minuterie1->enabled());
    QVERIFY(!f->Timer1->enabled());
    QVERIFY(!rt::existante<tav::ChangerEleve>());
}

void TestListeEleves::sauverAvantDeLacher()
{
    // The outgoing pupil's pending results are saved before his flag is let
    // go: another station cannot take him while the save question is up.
    tavtest::Environnement env;
    tav::Feuille1* f = mt::fenetre(env, {mt::fiche("Anna", 100), mt::fiche("Bob", 200)});
    QCOMPARE(tav::prendre_drapeau(mg::nom20("Anna"), "inconnue.tav"), 0);
    tav::choisir_eleve(mg::nom20("Anna"));
    // The file still holds 100 for Anna. Only a real save can make it 4321, the value read back at
    // the end.
    g.fiche_eleve.vitesse = 4321;
    g.resultats_a_sauver = 1;
    // A separate process, because the question is whether the flag keeps out another station, not
    // another object of this program.
    tavtest::Poste autre(env.programme());
    QVERIFY(autre.pret());

    QString pendantQuestion, pendantListe;
    tavtest::Repondeur rep;
    mt::taperMotPasse(rep, QStringLiteral("tavoro"));
    // The expected order is the password, the save question, the confirmation, then the list. The
    // other station tries for Anna twice: refused during the question, successful once the list is
    // up.
    rep.attendre(QStringLiteral("aff_input"), [&](QWidget* w) {
        pendantQuestion = autre.prendre(mg::nom20("Anna"), "inconnue.tav");
        tavtest::cliquerSur(w, QStringLiteral("bouton_oui"));
    });
    rep.cliquer(QStringLiteral("aff_msg"), QStringLiteral("Command1")); // "Results are saved!"
    rep.attendre(QStringLiteral("changer_eleve"), [&](QWidget* w) {
        pendantListe = autre.prendre(mg::nom20("Anna"), "inconnue.tav");
        fermer(liste(w));
    });
    f->action(QStringLiteral("changer"))->trigger();
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(pendantQuestion, QStringLiteral("refused"));
    QCOMPARE(pendantListe, QStringLiteral("taken"));
    tav::FicheEleve anna;
    bool trouve = false;
    // The result and `trouve` are both checked, so a missing record can't be mistaken for one with
    // a wrong speed.
    QVERIFY(mg::FichierGroupe(env.programme(), "inconnue.tav").lire(mg::nom20("Anna"), anna, trouve).ok());
    QVERIFY(trouve);
    QCOMPARE(anna.vitesse, 4321);
    QCOMPARE(g.resultats_a_sauver, 0);
}

void TestListeEleves::choix_data()
{
    QTest::addColumn<Geste>("geste");
    QTest::addColumn<bool>("occupe");     // Anna works at another station
    QTest::addColumn<int>("consignes");   // affichage_consignes
    QTest::addColumn<QString>("eleve");   // the current pupil afterwards
    QTest::addColumn<bool>("resteOuverte");
    QTest::addColumn<QStringList>("boites"); // plain message boxes shown

    // One entry for each message box expected. choix() uses the length of this list to register as
    // many answers.
    const QStringList occupe{QStringLiteral("This pupil is working!\n")};
    QTest::newRow("Ok with a name") << Geste::OkAvecNom << false << 0 << "Anna" << false << QStringList();
    QTest::newRow("Ok with a name, instructions on") << Geste::OkAvecNom << false << 1 << "Anna" << false << QStringList();
    QTest::newRow("double click") << Geste::DoubleClic << false << 0 << "Anna" << false << QStringList();
    // Instructions are on here, yet no pupil is chosen: the row shows that the setting alone
    // doesn't start Timer1.
    QTest::newRow("Ok without a name") << Geste::OkSansNom << false << 1 << "new" << false << QStringList();
    QTest::newRow("Cancel after a click") << Geste::Annuler << false << 0 << "new" << false << QStringList();
    QTest::newRow("Ok on a busy pupil") << Geste::OkAvecNom << true << 0 << "new" << false << occupe;
    // The two busy rows differ in what happens to the list: Ok closes it without a pupil, while a
    // double click leaves it open for another choice.
    QTest::newRow("double click on a busy pupil") << Geste::DoubleClic << true << 0 << "new" << true << occupe;
}

void TestListeEleves::choix()
{
    QFETCH(Geste, geste);
    QFETCH(bool, occupe);
    QFETCH(int, consignes);
    QFETCH(QString, eleve);
    QFETCH(bool, resteOuverte);
    QFETCH(QStringList, boites);
    tavtest::Environnement env;
    // Anna is set up with a speed of 45000, above the 30000 expected once she is current.
    tav::Feuille1* f = mt::fenetre(env, {mt::fiche("Anna", 45000), mt::fiche("Bob")});
    g.affichage_consignes = consignes;
    // A second flag object in this process plays the other station here. In the free rows it takes
    // no flag until the end, when it must be refused.
    mg::Drapeau autre(env.programme());
    if (occupe)
        QCOMPARE(autre.prendre(mg::nom20("Anna"), "inconnue.tav"), mg::Prise::Prise);

    tavtest::Repondeur rep;
    QStringList vues;
    QString selection;
    bool ouverte = false;
    ouvrir(rep, f, [&](tav::ChangerEleve* c) {
        // The answers are registered once the list is open, before the gesture that brings the
        // boxes up.
        for (int i = 0; i < boites.size(); ++i)
            mt::noterMsgBox(rep, &vues);
        switch (geste) {
        case Geste::OkAvecNom:
            cliquerNom(c, QStringLiteral("Anna"));
            // Read before Ok is pressed, to catch the state in which the click has selected a name
            // but nothing has been chosen.
            selection = c->Etiquette2->text();
            QTest::mouseClick(c->Commande1, Qt::LeftButton);
            break;
        case Geste::DoubleClic:
            cliquerNom(c, QStringLiteral("Anna"), true);
            break;
        case Geste::OkSansNom:
            QTest::mouseClick(c->Commande1, Qt::LeftButton);
            break;
        case Geste::Annuler:
            cliquerNom(c, QStringLiteral("Anna"));
            fermer(c);
            break;
        }
        // `c` is used after the gesture may have closed the list, so the form must outlive its
        // closing until this lambda returns.
        ouverte = c->isVisible();
        // ouvrir() requires its action to close the list. After a refused double click it is still
        // open and has to be closed here, once the emptied selection has been read.
        if (ouverte) {
            selection = c->Etiquette2->text();
            fermer(c);
        }
    });
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(vues, boites);
    QCOMPARE(ouverte, resteOuverte);
    if (geste == Geste::OkAvecNom && !occupe)
        QCOMPARE(selection, mg::nom20("Anna")); // a click only selects
    if (resteOuverte)
        QVERIFY(selection.isEmpty()); // a refused choice clears the selection
    const bool choisi = eleve != QLatin1String("new");
    QCOMPARE(g.nom_eleve, choisi ? mg::nom20(eleve) : eleve);
    // One of the two timers runs afterwards. A pupil chosen with instructions on gives Timer1; in
    // every other case, such as Ok without a name with instructions on, it is Minuterie1.
    QCOMPARE(f->Minuterie1->enabled(), !(choisi && consignes == 1));
    QCOMPARE(f->Timer1->enabled(), choisi && consignes == 1);
    if (choisi) {
        // The record was set up with 45000, so the speed is held down to 30000 by the time the
        // pupil is current.
        QCOMPARE(g.fiche_eleve.vitesse, 30000);
        QCOMPARE(rt::titre(f->menu(QStringLiteral("eleve"))), QStringLiteral("Pupil:") + mg::nom20(eleve));
        // Held: the other station is refused now.
        QCOMPARE(autre.prendre(mg::nom20("Anna"), "inconnue.tav"), mg::Prise::Refusee);
    } else if (occupe) {
        // A refused choice must neither remove nor take over the flag of the station where the
        // pupil is working.
        QVERIFY(autre.tenu()); // the other station's flag is untouched
        QVERIFY(env.existe(QStringLiteral("flags/Annainconnue.flg")));
    }
}

void TestListeEleves::ajout_data()
{
    QTest::addColumn<QString>("tape");
    QTest::addColumn<int>("codeExige");
    QTest::addColumn<QStringList>("ajoutes");  // names appended to the file
    QTest::addColumn<QStringList>("boites");   // plain message boxes shown

    const QString existe = QStringLiteral("This anme already exists !");
    // The code depends on the padded name and on the group. It is worked out with the program's
    // own function, so the row checks that the right code is shown, not how it is calculated.
    const QString code = QStringLiteral("Pupils code: ") + rt::signe_nombre(tav::code_eleve(mg::nom20("Zoe"), "inconnue.tav"));
    QTest::newRow("new name") << "Zoe" << 0 << QStringList{"Zoe"} << QStringList();
    QTest::newRow("new name, its code shown") << "Zoe" << 1 << QStringList{"Zoe"} << QStringList{code};
    // Names are compared exactly when looking for a duplicate, although the list is sorted without
    // regard to case: "anna" and "Anna" can both be in a group.
    QTest::newRow("differs in letter case only") << "anna" << 0 << QStringList{"anna"} << QStringList();
    // Codes are switched on here, but nothing is added, so the only box is the one about the
    // existing name.
    QTest::newRow("same name") << "Anna" << 1 << QStringList() << QStringList{existe};
    // 9 letters, a blank and 10 letters make exactly 20 characters; "-Smith" is dropped.
    QTest::newRow("cut to 20 characters") << "Zacharias Montgomery-Smith" << 0 << QStringList{"Zacharias Montgomery"}
                                          << QStringList();
    // The cut comes before the search for a duplicate: the first 20 letters, a to t, are the third
    // name already in the group, so the add is refused.
    QTest::newRow("same first 20 characters") << "Abcdefghijklmnopqrstuvwxy" << 0 << QStringList()
                                              << QStringList{existe};
    QTest::newRow("leading blank kept") << " Anna" << 0 << QStringList{" Anna"} << QStringList();
    // With nothing but blanks the add is dropped without a word, and no code is shown even though
    // codes are switched on.
    QTest::newRow("empty") << "" << 1 << QStringList() << QStringList();
    QTest::newRow("blanks only") << "   " << 1 << QStringList() << QStringList();
    // Pasted: a control character becomes a blank.
    QTest::newRow("TAB pasted") << "Tom\tSawyer" << 0 << QStringList{"Tom Sawyer"} << QStringList();
    // The line end becomes a blank and leaves a name of blanks only, which is dropped like the row
    // above it that is typed.
    QTest::newRow("line end pasted only") << "\r" << 0 << QStringList() << QStringList();
}

void TestListeEleves::ajout()
{
    QFETCH(QString, tape);
    QFETCH(int, codeExige);
    QFETCH(QStringList, ajoutes);
    QFETCH(QStringList, boites);
    tavtest::Environnement env;
    // The third name is exactly 20 characters long, the one the over-long name with the same
    // beginning must collide with.
    const QStringList avant{"Anna", "bob", "Abcdefghijklmnopqrst"};
    tav::Feuille1* f = mt::fenetre(env, {mt::fiche(avant.at(0)), mt::fiche(avant.at(1)), mt::fiche(avant.at(2))});
    g.code_eleve_exige = codeExige;

    tavtest::Repondeur rep;
    QStringList vues, listees;
    QString compte;
    ouvrir(rep, f, [&](tav::ChangerEleve* c) {
        rep.attendre(QStringLiteral("aff_saisie"), [tape](QWidget* w) {
            auto* champ = w->findChild<QLineEdit*>(QStringLiteral("Text1"));
            if (std::any_of(tape.begin(), tape.end(), [](QChar c) { return c.unicode() < 0x20; })) {
                // No key types a control character into the field; pasting does.
                QGuiApplication::clipboard()->setText(tape);
                QTest::keyClick(champ, Qt::Key_V, Qt::ControlModifier);
                // Makes sure that the field really kept the control character; if the paste lost
                // it, the row would no longer test the replacement.
                QCOMPARE(champ->text(), tape);
            } else {
                QTest::keyClicks(champ, tape);
            }
            tavtest::cliquerSur(w, QStringLiteral("Command1"));
        });
        for (int i = 0; i < boites.size(); ++i)
            mt::noterMsgBox(rep, &vues);
        // The click returns after the entry box and any messages have been answered, so the list
        // and the counter read next already show the outcome.
        QTest::mouseClick(c->Commande3, Qt::LeftButton);
        listees = elements(c);
        compte = c->nenr->text();
        fermer(c);
    });
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(vues, boites);
    // New names go to the end of the file, whatever their place in the alphabet; only the
    // displayed list is sorted.
    const QStringList attendus = noms20(avant + ajoutes);
    QCOMPARE(nomsDuFichier(env), attendus);
    QStringList tries = attendus;
    // "Anna" and "anna" are equal for this comparison. The stable sort keeps them in file order,
    // which is the order expected in the list.
    std::stable_sort(tries.begin(), tries.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    QCOMPARE(listees, tries);
    QCOMPARE(compte, QString::number(attendus.size()));
    QCOMPARE(g.nb_eleves, attendus.size());
    // Adding never makes the pupil current.
    QCOMPARE(g.nom_eleve, QStringLiteral("new"));
    // No flag file at all may remain: adding a name doesn't reserve the pupil for this station.
    QVERIFY(QDir(env.programme() + QStringLiteral("flags")).entryList(QDir::Files).isEmpty());
}

// "Add" on a full disk: the write of "Ghost" stops after the 48 bytes left
// in the last page of a group of 44 pupils. The failure is told, the file
// stays as it was, and "Ghost" is neither listed nor counted: adding him
// again meets the full disk again, not a name that exists.
void TestListeEleves::ajoutDisquePlein_data() { tavtest::lignesDisque(); }

void TestListeEleves::ajoutDisquePlein()
{
    QFETCH(tavtest::Disque, disque);
    tavtest::Environnement env;
    // Declared after `env`, so it is destroyed first, while the program folder it was set up on
    // still exists.
    tavtest::DisqueMinuscule tmpfs;
    // The helper gives a reason when this kind of disk can't be had here; the row is then skipped
    // and not failed.
    if (const QString pourquoi = tavtest::monterSiTmpfs(disque, tmpfs, env.programme()); !pourquoi.isEmpty())
        QSKIP(qPrintable(pourquoi));
    QList<tav::FicheEleve> fiches;
    for (int i = 1; i <= 44; ++i)
        fiches << mt::fiche(QStringLiteral("P%1").arg(i));
    tav::Feuille1* f = mt::fenetre(env, fiches);
    const QByteArray avant = env.lire(QStringLiteral("inconnue.tav"));
    // 4048 bytes for 44 pupils is 92 bytes a record. A 4096-byte page leaves 48 bytes, so a 45th
    // record, ending at 4140, is cut in the middle. If the record size changes, the number of
    // pupils has to change too.
    QCOMPARE(avant.size(), 4048);
    // The disk is filled only after the window has been set up, because the group file needs its
    // space first.
    if (disque == tavtest::Disque::Tmpfs)
        QVERIFY(tmpfs.remplir());

    tavtest::Repondeur rep;
    QStringList vues, listees;
    QString compte;
    ouvrir(rep, f, [&](tav::ChangerEleve* c) {
        // The limit is set up inside the lambda so that it holds only while the list is open; it
        // ends with the lambda's scope, before the checks that follow.
        std::optional<tavtest::LimiteTailleFichiers> limite;
        // 4096 lets the existing 4048 bytes through and stops the next record after 48 bytes, the
        // same break as on the full disk.
        if (disque == tavtest::Disque::Limite)
            limite.emplace(4096);
        // The second try shows whether the first left a trace: had "Ghost" stayed in the file or
        // in the list, the message would be about an existing name.
        for (int essai = 0; essai < 2; ++essai) {
            rep.attendre(QStringLiteral("aff_saisie"), [](QWidget* w) {
                QTest::keyClicks(w->findChild<QLineEdit*>(QStringLiteral("Text1")), QStringLiteral("Ghost"));
                tavtest::cliquerSur(w, QStringLiteral("Command1"));
            });
            mt::noterMessage(rep, &vues);
            QTest::mouseClick(c->Commande3, Qt::LeftButton);
        }
        listees = elements(c);
        compte = c->nenr->text();
        fermer(c);
    });
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(vues.size(), 2);
    // Both messages must carry the danger sign, which marks a failure, and neither may be about a
    // duplicate.
    for (const QString& v : vues)
        QVERIFY2(v.endsWith(QStringLiteral(" [danger]")) && !v.contains(QStringLiteral("already exists")),
                 qPrintable(v));
    // Equality byte for byte also proves that the 48 bytes written before the failure were taken
    // off again.
    QCOMPARE(env.lire(QStringLiteral("inconnue.tav")), avant);
    QCOMPARE(compte, QStringLiteral("44"));
    QCOMPARE(listees.size(), 44);
    QVERIFY(!listees.contains(mg::nom20("Ghost")));
}

void TestListeEleves::import_data()
{
    QTest::addColumn<bool>("annule");
    QTest::addColumn<QByteArray>("contenu");
    QTest::addColumn<QStringList>("ajoutes");
    QTest::addColumn<QStringList>("boites"); // after the notice

    // The message starts with the padded name, so this text begins with its own blank and is
    // appended to nom20() below.
    const QString existe = QStringLiteral(" This anme already exists !");
    // Blank lines, a name of the group, a name twice, every kind of line
    // end, a UTF-8 letter, a long last line without a line end.
    const QByteArray fichier = "Tom Sawyer\r\n\r\nAnna\r\nHuck Finn\nTom Sawyer\r   \r\nZo\xc3\xab\r\n"
                               "Becky Thatcher-Longname";
    // Names are added in file order. "Anna" is already in the group and the second "Tom Sawyer"
    // repeats the first, so each brings a box while the import goes on; the blank lines bring
    // none. The last name is cut after 20 characters, at "Longn".
    QTest::newRow("file") << false << fichier
                          << QStringList{"Tom Sawyer", "Huck Finn", QStringLiteral("Zoë"), "Becky Thatcher-Longn"}
                          << QStringList{mg::nom20("Anna") + existe, mg::nom20("Tom Sawyer") + existe};
    // The byte E9 followed by a line end is not valid UTF-8, so the file is read as Windows-1252,
    // where it is é. A comma doesn't separate names: "Anna ,Bob" is one name, different from
    // "Anna".
    QTest::newRow("Windows-1252 file") << false << QByteArray("Jos\xe9\r\nAnna ,Bob\r\n")
                                       << QStringList{QStringLiteral("José"), "Anna ,Bob"} << QStringList();
    // Control characters of a line are blanks, so that the export keeps
    // one field per name; a line of them only is a blank line.
    QTest::newRow("control characters") << false << QByteArray("Tom\tSawyer\r\nHuck\x01" "Finn\r\n\t\r\n\x0b\x0c\r\n")
                                        << QStringList{"Tom Sawyer", "Huck Finn"} << QStringList();
    // The file is the same as in the first row, so it is the cancelled dialog alone that keeps the
    // names out.
    QTest::newRow("dialog cancelled") << true << fichier << QStringList() << QStringList();
}

void TestListeEleves::import()
{
    QFETCH(bool, annule);
    QFETCH(QByteArray, contenu);
    QFETCH(QStringList, ajoutes);
    QFETCH(QStringList, boites);
    tavtest::Environnement env;
    tav::Feuille1* f = mt::fenetre(env, {mt::fiche("Anna"), mt::fiche("bob")});
    g.code_eleve_exige = 1; // no code is shown on import all the same
    env.ecrire(QStringLiteral("classe.txt"), contenu);

    tavtest::Repondeur rep;
    QStringList notice, vues;
    QString compte;
    ouvrir(rep, f, [&](tav::ChangerEleve* c) {
        // The boxes come in this order: the notice, the file dialog, then one message for each
        // name that already exists.
        mt::noterMsgBox(rep, &notice);
        // An empty path stands for cancelling the dialog.
        tavtest::repondreFichier(rep, annule ? QString() : env.programme() + QStringLiteral("classe.txt"));
        for (int i = 0; i < boites.size(); ++i)
            mt::noterMsgBox(rep, &vues);
        QTest::mouseClick(c->Command1, Qt::LeftButton);
        compte = c->nenr->text();
        fermer(c);
    });
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    // The notice comes before the dialog, so it is shown once even when the dialog is then
    // cancelled.
    QCOMPARE(notice.size(), 1);
    QVERIFY(notice.at(0).startsWith(QStringLiteral("ATTENTION!\nYou can import a list of pupils names\n")));
    QCOMPARE(vues, boites);
    // The imported names follow the existing ones in the order of their lines.
    const QStringList attendus = noms20(QStringList{"Anna", "bob"} + ajoutes);
    QCOMPARE(nomsDuFichier(env), attendus);
    QCOMPARE(compte, QString::number(attendus.size()));
    QCOMPARE(g.nom_eleve, QStringLiteral("new"));
}

void TestListeEleves::effacement_data()
{
    QTest::addColumn<QStringList>("groupe");
    QTest::addColumn<QString>("motDePasse");
    // When true, the other process takes Anna's flag before the list is opened.
    QTest::addColumn<bool>("occupeAilleurs");
    QTest::addColumn<QString>("reponse");   // to the question, "" when none comes
    QTest::addColumn<QStringList>("apres");
    QTest::addColumn<QStringList>("messages"); // aff_msg and plain boxes

    const QStringList trois{"Anna", "bob", "charlie"};
    QTest::newRow("yes") << trois << "tavoro" << false << "OUI" << QStringList{"bob", "charlie"} << QStringList();
    QTest::newRow("no") << trois << "tavoro" << false << "NON" << trois << QStringList();
    QTest::newRow("wrong password") << trois << "tavor" << false << "" << trois
                                    << QStringList{"Incorrect password! [danger]"};
    // The password is accepted, but the erase question never comes: the pupil can't be reserved
    // for this station.
    QTest::newRow("working at another station") << trois << "tavoro" << true << "" << trois
                                                << QStringList{"This pupil is working!\n"};
    // The file must remain a readable group with no records, since nomsDuFichier() would give its
    // marker for one that can't be read.
    QTest::newRow("the only pupil") << QStringList{"Anna"} << "tavoro" << false << "OUI" << QStringList()
                                    << QStringList();
    // One confirmation removes every record of the name, not just the one that was clicked.
    QTest::newRow("two records of the name") << QStringList{"Anna", "bob", "Anna"} << "tavoro" << false << "OUI"
                                             << QStringList{"bob"} << QStringList();
}

void TestListeEleves::effacement()
{
    QFETCH(QStringList, groupe);
    QFETCH(QString, motDePasse);
    QFETCH(bool, occupeAilleurs);
    QFETCH(QString, reponse);
    QFETCH(QStringList, apres);
    QFETCH(QStringList, messages);
    tavtest::Environnement env;
    QList<tav::FicheEleve> fiches;
    for (const QString& n : groupe)
        fiches << mt::fiche(n);
    tav::Feuille1* f = mt::fenetre(env, fiches);
    tavtest::Poste autre(env.programme());
    QVERIFY(autre.pret());
    if (occupeAilleurs)
        QCOMPARE(autre.prendre(mg::nom20("Anna"), "inconnue.tav"), QStringLiteral("taken"));

    tavtest::Repondeur rep;
    QStringList vus, listees;
    QString question, pendantQuestion, selection, compte;
    double points = 0;
    ouvrir(rep, f, [&](tav::ChangerEleve* c) {
        cliquerNom(c, QStringLiteral("Anna"));
        // Erasing asks for the password again, although one was given to open the list.
        // `motDePasse` is the one typed here; ouvrir() has already dealt with the first.
        mt::taperMotPasse(rep, motDePasse);
        for (const QString& m : messages) {
            // The ending of the expected text decides which recorder is used: messages with the
            // danger sign and plain boxes are different windows.
            if (m.endsWith(QStringLiteral("[danger]")))
                mt::noterMessage(rep, &vus);
            else
                mt::noterMsgBox(rep, &vus);
        }
        // No answer is registered where no question may come, that is after a wrong password or
        // for a busy pupil.
        if (!reponse.isEmpty())
            rep.attendre(QStringLiteral("aff_input"), [&, reponse](QWidget* w) {
                auto* q = static_cast<tav::AffInput*>(w);
                question = q->Label1->text();
                points = q->Label1->font().pointSizeF();
                // Held by this station while the teacher decides.
                pendantQuestion = autre.prendre(mg::nom20("Anna"), "inconnue.tav");
                tavtest::cliquerSur(w, reponse == QLatin1String("OUI") ? QStringLiteral("bouton_oui")
                                                                       : QStringLiteral("bouton_non"));
            });
        QTest::mouseClick(c->Commande4, Qt::LeftButton);
        listees = elements(c);
        compte = c->nenr->text();
        // Read before the list is closed. After a "yes" it must be empty, because the selected
        // pupil no longer exists.
        selection = c->Etiquette2->text();
        fermer(c);
    });
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(vus, messages);
    QCOMPARE(nomsDuFichier(env), noms20(apres));
    QCOMPARE(compte, QString::number(listees.size()));
    QCOMPARE(g.nb_eleves, listees.size());
    if (!reponse.isEmpty()) {
        // The name is shown with its padding, so 16 blanks stand between "Anna" and the question
        // mark.
        QCOMPARE(question, QStringLiteral("Erase the results of:\n") + mg::nom20("Anna") + QLatin1Char('?'));
        QCOMPARE(points, 12.0);
        // This station takes the flag before asking, so nobody can start working as the pupil
        // while the answer is awaited.
        QCOMPARE(pendantQuestion, QStringLiteral("refused"));
    }
    if (reponse == QLatin1String("OUI"))
        QVERIFY(selection.isEmpty());
    if (apres.isEmpty()) {
        QCOMPARE(compte, QStringLiteral("0"));
        QCOMPARE(g.nom_eleve, QStringLiteral("new"));
        QCOMPARE(rt::titre(f->menu(QStringLiteral("eleve"))), QStringLiteral("Pupil:new"));
    }
    // This station holds nothing afterwards: the other one may take him,
    // unless it held him all along.
    QCOMPARE(autre.prendre(mg::nom20("Anna"), "inconnue.tav"), QStringLiteral("taken"));
}

void TestListeEleves::impression_data()
{
    QTest::addColumn<QString>("motDePasse");
    QTest::newRow("right password") << "tavoro";
    QTest::newRow("wrong password") << "nope";
}

void TestListeEleves::impression()
{
    QFETCH(QString, motDePasse);
    const bool bon = motDePasse == QLatin1String("tavoro");
    tavtest::Environnement env;
    tav::Feuille1* f = mt::fenetre(env, {mt::fiche("charlie"), mt::fiche("Anna"), mt::fiche("bob")});
    const QString pdf = env.programme() + QStringLiteral("liste.pdf");
    // Printing goes to a file in the test's own folder, whose presence and size tell whether
    // anything was printed.
    rt::Imprimante::setSortiePdf(pdf);
    // The output setting is static and would outlast this row. The guard resets it even when a
    // failed comparison or the early return leaves the function.
    const auto retour = qScopeGuard([] { rt::Imprimante::setSortiePdf(QString()); });

    tavtest::Repondeur rep;
    QStringList messages;
    ouvrir(rep, f, [&](tav::ChangerEleve* c) {
        // Printing the list asks for the password once more, separately from the one typed in
        // ouvrir().
        mt::taperMotPasse(rep, motDePasse);
        if (!bon)
            mt::noterMessage(rep, &messages);
        QTest::mouseClick(c->imprimliste, Qt::LeftButton);
        fermer(c);
    });
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    if (!bon) {
        QCOMPARE(messages, QStringList{QStringLiteral("Incorrect password! [danger]")});
        // After a refused password not even an empty output file may be left behind.
        QVERIFY(!QFileInfo::exists(pdf));
        return;
    }
    // The pointer must be back to the arrow once printing has ended.
    QCOMPARE(rt::pointeurEcran(), rt::Pointeur::Fleche);
    QVERIFY(QFileInfo(pdf).size() > 0);
    const QList<rt::ElementPage>& page = rt::Imprimante::instance().page();
    // Three elements for the heading and one for each of the three pupils. The checks by index
    // below depend on it.
    QVERIFY(page.size() >= 6);
    // Heading: a rule, the title in small print, a rule.
    QVERIFY(page.at(0).texte.startsWith(QStringLiteral("_____")));
    QCOMPARE(page.at(0).y, 1.0);
    QCOMPARE(page.at(0).x, 0.0);
    QCOMPARE(page.at(1).texte, QStringLiteral("Pupils per group inconnue.tav> avec leur code"));
    QCOMPARE(page.at(1).taillePolice, 8.0);
    QCOMPARE(page.at(2).texte, page.at(0).texte);
    QCOMPARE(page.at(2).taillePolice, 12.0);
    // One line a pupil from row 6, alphabetical, each with his code.
    QStringList lignes;
    // The line spacing is measured between the first two pupils and not fixed, so the test only
    // demands that it is plausible and stays the same down the page.
    const double interligne = page.size() > 4 ? page.at(4).y - page.at(3).y : 0;
    QVERIFY(interligne > 0.9 && interligne < 1.5);
    for (qsizetype i = 3; i < page.size(); ++i) {
        // With a spacing of 1.2, for example, the pupils stand at 6.0, 7.2 and 8.4: the element at
        // index 3 is the first line.
        QCOMPARE(page.at(i).y, 6.0 + interligne * static_cast<double>(i - 3));
        QCOMPARE(page.at(i).x, 0.0);
        lignes << page.at(i).texte;
    }
    QStringList attendues;
    // These names are in alphabetical order, while the file holds charlie, Anna, bob; the printout
    // has to follow the sorted list.
    for (const QString& n : QStringList{"Anna", "bob", "charlie"})
        attendues << mg::nom20(n) + QStringLiteral(" (")
                + rt::signe_nombre(tav::code_eleve(mg::nom20(n), QStringLiteral("inconnue.tav"))) + QStringLiteral(" )");
    QCOMPARE(lignes, attendues);
}

QTEST_MAIN(TestListeEleves)
#include "test_liste_eleves.moc"
