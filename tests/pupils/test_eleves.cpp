// The pupil picker reached from the toolbar's pupil button, on a real
// group file, with the busy flags of real files.
#include "app/etat.h"
#include "app/feuille1.h"
#include "pupils/drapeaux.h"
#include "app/boites.h"
#include "pupils/eleves.h"
#include "pupils/groupe.h"
#include "pupils/magasin.h"
#include "runtime/attente.h"
#include "runtime/echec_fichier.h"
#include "runtime/enregistrements.h"
#include "runtime/formes.h"
#include "runtime/menus.h"
#include "tests/support/boites.h"
#include "tests/support/environnement.h"
#include "tests/pupils/poste.h"
#include "tests/support/listes.h"
#include "tests/support/verrous.h"

#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QTest>

using tav::g;
namespace mg = tav::magasin;

namespace {

// The name goes through nom20, so the record holds the padded form, and comparisons with names
// read back must use nom20 too. The speed is stored as given, with no cap here, which lets a test
// write one above the limit.
tav::FicheEleve fiche(const QString& nom, qint32 vitesse = 0)
{
    tav::FicheEleve f;
    f.nom = mg::nom20(nom);
    f.vitesse = vitesse;
    return f;
}

// The main window with a text shown, on a group file of these pupils.
tav::Feuille1* fenetre(tavtest::Environnement& env, const QList<tav::FicheEleve>& fiches)
{
    // The caller owns env and must keep it alive as long as the window is used. The state is
    // prepared and both files are written before the form is asked for.
    tavtest::preparerEtat(env);
    QByteArray b;
    // The group file is the encoded records end to end, with nothing before or between them. An
    // empty list gives an empty file, the case of a group without pupils.
    for (const auto& f : fiches)
        b += mg::encoderFiche(f);
    env.ecrire("inconnue.tav", b);
    env.ecrire("intro.txt", "The cat sleeps. The dog runs fast. The birds sing in the tall green trees all day long. The sun shines on the quiet garden.");
    return rt::forme<tav::Feuille1>();
}

// The texts come back untrimmed, blanks included, so callers compare them with nom20 names.
QStringList elementsListe(QWidget* eleves)
{
    return tavtest::elements(eleves->findChild<QListWidget*>(QStringLiteral("listenoms")));
}

// Rows are matched on trimmed text, so callers pass the bare name, and the first match is the one
// clicked. The QVERIFY and QFAIL here leave only this helper: the failure is recorded, but the
// calling code goes on.
void cliquerNom(QWidget* eleves, const QString& nom)
{
    auto* l = eleves->findChild<QListWidget*>(QStringLiteral("listenoms"));
    QVERIFY(l);
    for (int i = 0; i < l->count(); ++i)
        if (l->item(i)->text().trimmed() == nom) {
            // visualItemRect answers in viewport coordinates, so the click must go to the viewport
            // and not to the list itself.
            const QRect r = l->visualItemRect(l->item(i));
            QTest::mouseClick(l->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
            return;
        }
    QFAIL("name not listed");
}

} // namespace

// The tests share the global g. Those with a window start from the state fenetre prepares;
// lisibilite opens none and sets the fields it needs itself.
class TestEleves : public QObject {
    Q_OBJECT
private slots:
    void groupeVideEtAnnulation();
    void choix_data();
    void choix();
    void eleveOccupe();
    void groupeOccupe();
    void sauverAvantDeLacher();
    void lisibilite_data();
    void lisibilite();
};

void TestEleves::groupeVideEtAnnulation()
{
    tavtest::Environnement env;
    tav::Feuille1* f = fenetre(env, {});
    tavtest::Repondeur rep;
    QStringList liste;
    // The answer is registered before the click that opens the picker. The list is copied while
    // the picker is up and checked only after termine().
    rep.attendre("eleves", [&liste](QWidget* w) {
        liste = elementsListe(w);
        tavtest::cliquerSur(w, QStringLiteral("Commande2"));
    });
    tavtest::cliquerSur(f->Image1, QStringLiteral("VisualButtonEx1(16)"));
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QVERIFY(liste.isEmpty());
    QCOMPARE(g.nb_eleves, 0);
    // With no pupil, the current name is the bare "new" while the record's name is padded by
    // nom20, so the two strings are not equal.
    QCOMPARE(g.nom_eleve, QStringLiteral("new"));
    QCOMPARE(g.fiche_eleve.nom, mg::nom20("new"));
    // Cancelling leaves the same timers as a choice with instructions off: Minuterie1 runs and
    // Timer1 does not.
    QVERIFY(f->Minuterie1->enabled());
    QVERIFY(!f->Timer1->enabled());
    QVERIFY(!f->estActif("progression"));
}

void TestEleves::choix_data()
{
    QTest::addColumn<int>("consignes");
    QTest::newRow("instructions off") << 0;
    QTest::newRow("instructions on") << 1;
}

void TestEleves::choix()
{
    QFETCH(int, consignes);
    tavtest::Environnement env;
    // The file order (charlie, Anna, bob) differs from the expected list order, so a picker that
    // showed the records as stored would fail.
    tav::Feuille1* f = fenetre(env, {fiche("charlie", 100), fiche("Anna", 45000), fiche("bob", 200)});
    g.affichage_consignes = consignes;
    // Set to 1 beforehand so that the 0 checked below can only come from the choice of a pupil.
    g.tuteur_refuse = 1;
    tavtest::Repondeur rep;
    QStringList liste;
    rep.attendre("eleves", [&liste](QWidget* w) {
        liste = elementsListe(w);
        cliquerNom(w, QStringLiteral("Anna"));
    });
    tavtest::cliquerSur(f->Image1, QStringLiteral("VisualButtonEx1(16)"));
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    // Sorted without regard to case, names kept with their blanks.
    QCOMPARE(liste, QStringList({mg::nom20("Anna"), mg::nom20("bob"), mg::nom20("charlie")}));
    QCOMPARE(g.nb_eleves, 3);
    QCOMPARE(g.nom_eleve, mg::nom20("Anna"));
    // Anna's record was written with 45000. A limit gives 30000, where a wrap to 16 bits would
    // give -20536.
    QCOMPARE(g.fiche_eleve.vitesse, 30000); // capped in memory
    QCOMPARE(g.tuteur_refuse, 0);
    QCOMPARE(rt::titre(f->menu("eleve")), QStringLiteral("Pupil:") + mg::nom20("Anna"));
    QVERIFY(f->estActif("progression"));
    // One timer or the other runs, never both: with 0 it is Minuterie1, with 1 it is Timer1.
    QCOMPARE(f->Minuterie1->enabled(), consignes == 0);
    QCOMPARE(f->Timer1->enabled(), consignes == 1);
    QVERIFY(env.existe("flags/Annainconnue.flg"));
    // The next pupil change lets the flag go.
    tav::liberer_drapeau(g.nom_eleve, g.fichier_groupe);
    QVERIFY(!env.existe("flags/Annainconnue.flg"));
}

void TestEleves::eleveOccupe()
{
    tavtest::Environnement env;
    tav::Feuille1* f = fenetre(env, {fiche("Anna"), fiche("Bob")});
    // Another station holds Anna.
    mg::Drapeau autre(env.programme());
    // A holder in this same process is enough to play the other station, since the lock goes with
    // the open file: the picker's own attempt is refused all the same.
    QCOMPARE(autre.prendre(mg::nom20("Anna"), "inconnue.tav"), mg::Prise::Prise);

    tavtest::Repondeur rep;
    bool resteOuvert = false;
    rep.attendre("eleves", [&rep, &resteOuvert](QWidget* w) {
        // Registered from inside the picker's answer, before the name is clicked, because that
        // click is what brings the message up. A failed comparison in it leaves only the lambda,
        // and OK is then not clicked.
        rep.attendre("MsgBox", [&resteOuvert, w](QWidget* m) {
            QCOMPARE(static_cast<QMessageBox*>(m)->text().trimmed(), QStringLiteral("This pupil is working!"));
            tavtest::cliquerBouton(m, QMessageBox::Ok);
            // Whether the picker stays can only be seen once the message has closed, hence the
            // delay. With w as context the call is dropped if the picker is destroyed, and
            // resteOuvert then stays false.
            QTimer::singleShot(50, w, [w, &resteOuvert] {
                resteOuvert = w->isVisible();
                tavtest::cliquerSur(w, QStringLiteral("Commande2"));
            });
        });
        cliquerNom(w, QStringLiteral("Anna"));
    });
    tavtest::cliquerSur(f->Image1, QStringLiteral("VisualButtonEx1(16)"));
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QVERIFY(resteOuvert);
    QCOMPARE(g.nom_eleve, QStringLiteral("new"));
    // Anna's flag still belongs to the other station.
    QVERIFY(autre.tenu());
    QVERIFY(env.existe("flags/Annainconnue.flg"));
}

// Another station holds the group file and has stopped: the click on a
// name waits for it, the picker painted under the hourglass meanwhile,
// and at the wait limit the pupil reads that the file is in use, as the
// store's busy answer words it.
void TestEleves::groupeOccupe()
{
    tavtest::Environnement env;
    tav::Feuille1* f = fenetre(env, {fiche("Anna", 100), fiche("Bob")});
    tavtest::Poste autre(env.programme());
    QVERIFY(autre.pret());
    mg::FichierGroupe groupe(env.programme(), "inconnue.tav");

    // Watches the application's events during a lock wait and lets them all through by returning
    // false. sablier starts true and, once false, stays so; it proves something only if events
    // were seen, which the peintures check ensures.
    class Sonde : public QObject {
    public:
        QPointer<QWidget> fenetre;
        int peintures = 0;
        bool sablier = true;

    protected:
        bool eventFilter(QObject* o, QEvent* e) override
        {
            // The isWidgetType test also makes the cast below valid, since an application filter
            // sees events of objects that are not widgets.
            if (!rt::attenteEnCours() || !o->isWidgetType())
                return false;
            // fenetre is null until the picker's answer sets it, so paints of other windows are
            // not counted.
            if (e->type() == QEvent::Paint && fenetre && static_cast<QWidget*>(o)->window() == fenetre)
                ++peintures;
            const QCursor* c = QGuiApplication::overrideCursor();
            sablier = sablier && c && c->shape() == Qt::WaitCursor;
            return false;
        }
    } sonde;
    qApp->installEventFilter(&sonde);

    // The message comes only after the whole lock wait, so the time allowed here must be longer
    // than that wait.
    tavtest::Repondeur rep(rt::kAttenteVerrou + 5000);
    QElapsedTimer chrono;
    qint64 duree = -1;
    int attentes = -1;
    QString texte, attendu, courante, prise;
    bool restee = false;
    rep.attendre("eleves", [&](QWidget* w) {
        // Locked only once the picker is up, so that the click on the name is what meets the lock.
        QCOMPARE(autre.commande(QStringLiteral("lock inconnue.tav")), QStringLiteral("locked"));
        // The message of the store's busy answer, as it reads without waiting.
        groupe.fixerAttente(0);
        tav::FicheEleve lue;
        bool trouve = false;
        const mg::Resultat occupe = groupe.lire(mg::nom20("Anna"), lue, trouve);
        QCOMPARE(occupe.statut, mg::Statut::Occupe);
        // The expected text is built by the program's own functions from a real busy result, so it
        // follows any change of wording.
        attendu = rt::message_echec(QStringLiteral("Your results could not be read"), rt::Lecteur::Eleve,
                                    tav::echec_de(occupe));
        sonde.fenetre = w;
        // Counted after the direct read above, so that only waits caused by the click enter the
        // difference.
        const int attentesAvant = tavtest::attentesVerrou();
        rep.attendre("aff_msg", [&, attentesAvant](QWidget* m) {
            duree = chrono.elapsed();
            attentes = tavtest::attentesVerrou() - attentesAvant;
            texte = static_cast<tav::AffMsg*>(m)->Label1->text();
            tavtest::cliquerSur(m, QStringLiteral("Command1"));
        });
        chrono.start();
        cliquerNom(w, QStringLiteral("Anna"));
        // Her record unread, she is not made current (a blank record would
        // later be saved over hers): the picker stays open and her flag is
        // free for another station.
        restee = w->isVisible();
        // Read before Commande2 is clicked, so it shows what the failed read left and not what
        // cancelling does.
        courante = g.nom_eleve;
        prise = autre.prendre(mg::nom20("Anna"), "inconnue.tav");
        QCOMPARE(autre.liberer(), QStringLiteral("released"));
        tavtest::cliquerSur(w, QStringLiteral("Commande2"));
    });
    tavtest::cliquerSur(f->Image1, QStringLiteral("VisualButtonEx1(16)"));
    qApp->removeEventFilter(&sonde);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(autre.commande(QStringLiteral("unlock")), QStringLiteral("unlocked"));
    // One wait, to its end (a loaded machine only makes it longer).
    QCOMPARE(attentes, 1);
    QVERIFY2(duree >= rt::kAttenteVerrou - 50, qPrintable(QString::number(duree)));
    QCOMPARE(texte, attendu);
    QVERIFY2(sonde.peintures > 0, "the picker was not painted during the wait");
    QVERIFY(sonde.sablier);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    QVERIFY(restee);
    QCOMPARE(courante, QStringLiteral("new"));
    QCOMPARE(prise, QStringLiteral("taken"));
    QCOMPARE(g.fiche_eleve.nom, mg::nom20("new"));
    QCOMPARE(g.resultats_a_sauver, 0);
}

void TestEleves::sauverAvantDeLacher()
{
    tavtest::Environnement env;
    tav::Feuille1* f = fenetre(env, {fiche("Anna", 100), fiche("Bob", 200)});
    // The flag is taken before the pupil is made current, and 0 means it was obtained. Without it
    // the other station would not be refused below.
    QCOMPARE(tav::prendre_drapeau(mg::nom20("Anna"), "inconnue.tav"), 0);
    tav::choisir_eleve(mg::nom20("Anna"));
    // Changed in memory only: the file still says 100, so 4321 read back at the end proves the
    // save.
    g.fiche_eleve.vitesse = 4321;
    g.resultats_a_sauver = 1;
    tavtest::Poste autre(env.programme());
    QVERIFY(autre.pret());

    // While the outgoing pupil's save question is up, and while his record
    // is written, another station cannot take him; once the picker shows,
    // it can.
    QString pendantQuestion, pendantChoix;
    tavtest::Repondeur rep;
    rep.attendre("aff_input", [&](QWidget* w) {
        pendantQuestion = autre.prendre(mg::nom20("Anna"), "inconnue.tav");
        tavtest::cliquerSur(w, QStringLiteral("bouton_oui"));
    });
    rep.cliquer("aff_msg", "Command1"); // "Results are saved!"
    // The other station keeps the flag from here on, so the picker is cancelled and no pupil is
    // chosen.
    rep.attendre("eleves", [&](QWidget* w) {
        pendantChoix = autre.prendre(mg::nom20("Anna"), "inconnue.tav");
        tavtest::cliquerSur(w, QStringLiteral("Commande2"));
    });
    tavtest::cliquerSur(f->Image1, QStringLiteral("VisualButtonEx1(16)"));
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(pendantQuestion, QStringLiteral("refused"));
    QCOMPARE(pendantChoix, QStringLiteral("taken"));
    tav::FicheEleve anna;
    bool trouve = false;
    // A fresh FichierGroupe reads the record from the file, not from g.
    QVERIFY(mg::FichierGroupe(env.programme(), "inconnue.tav").lire(mg::nom20("Anna"), anna, trouve).ok());
    QVERIFY(trouve);
    QCOMPARE(anna.vitesse, 4321);
}

void TestEleves::lisibilite_data()
{
    QTest::addColumn<int>("moyenne");
    QTest::addColumn<int>("nombre");
    QTest::addColumn<int>("valeur");
    QTest::addColumn<int>("moyenneApres");
    QTest::addColumn<int>("nombreApres");
    // An average of 0 counts as none yet: the value replaces it, where a weighted mean would give
    // 72 / 6 = 12.
    QTest::newRow("first text") << 0 << 5 << 72 << 72 << 6;
    // (60 * 1000 + 70) / 1001 is just over 60. The product 60000 is beyond 16 bits, so it must be
    // computed in a wider type.
    QTest::newRow("1000 texts, no overflow") << 60 << 1000 << 70 << 60 << 1001;
    // (-5 * 1 - 6) / 2 is -5.5, expected as -6; plain integer division in C++ would truncate to
    // -5.
    QTest::newRow("negative floors down") << -5 << 1 << -6 << -6 << 2;
    // 32767 is the largest qint16, so one more text must leave the count there and not wrap it to
    // a negative number.
    QTest::newRow("count saturates") << 10 << 32767 << 10 << 10 << 32767;
}

void TestEleves::lisibilite()
{
    QFETCH(int, moyenne);
    QFETCH(int, nombre);
    QFETCH(int, valeur);
    QFETCH(int, moyenneApres);
    QFETCH(int, nombreApres);
    tavtest::Environnement env;
    g.fiche_eleve.notes[15] = static_cast<qint16>(moyenne);
    g.fiche_eleve.nb_faits[15] = static_cast<qint16>(nombre);
    g.lisibilite = valeur;
    tav::cumuler_lisibilite();
    QCOMPARE(int(g.fiche_eleve.notes[15]), moyenneApres);
    QCOMPARE(int(g.fiche_eleve.nb_faits[15]), nombreApres);
}

// These tests create widgets and need a full QApplication, so the guiless main of the flag tests
// would not do.
QTEST_MAIN(TestEleves)
#include "test_eleves.moc"
