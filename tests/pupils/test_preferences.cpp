// The preferences dialog through its real controls: what it shows, what
// OK with the teacher password writes (byte for byte) and applies at once,
// and what a wrong password or an unwritable file leaves.
#include "app/etat.h"
#include "pupils/preferences.h"
#include "runtime/echelle.h"
#include "tests/pupils/fixture_maitre.h"
#include "tests/support/listes.h"

#include <QDir>
#include <QTemporaryDir>

using tav::g;
namespace mt = tavtest::maitre;

namespace {

// The cast is unchecked. It holds because each caller passes the widget its handler received for
// the window named "options".
tav::Options* options(QWidget* w) { return static_cast<tav::Options*>(w); }

// A click of the teacher on a control; "File1:name" clicks that group file.
void faire(tav::Options* o, const QString& geste)
{
    // The prefix is six characters long, so "File1:cm2.tav" leaves "cm2.tav".
    if (geste.startsWith(QStringLiteral("File1:"))) {
        const QString nom = geste.mid(6);
        // The match is exact and counts case: a test that wrote CM2.TAV must ask for it in
        // capitals. If the check fails, it leaves only this helper, and the calling handler goes
        // on.
        const QList<QListWidgetItem*> items = o->File1->findItems(nom, Qt::MatchExactly);
        QVERIFY2(items.size() == 1, qPrintable(nom));
        // visualItemRect gives viewport coordinates, so the click must go to the viewport and not
        // to the list widget itself.
        const QPoint p = o->File1->visualItemRect(items.first()).center();
        QTest::mouseClick(o->File1->viewport(), Qt::LeftButton, Qt::NoModifier, p);
        return;
    }
    auto* b = o->findChild<QAbstractButton*>(geste);
    QVERIFY2(b, qPrintable(geste));
    // Near the left edge, where a check box or radio button has its mark. The middle of a wide
    // control may lie outside the part that reacts to a click.
    QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(8, b->height() / 2));
}

// Seven values in file order. The first is the pupil code setting and the last the chosen list, 1
// to 4.
QByteArray passe(std::array<qint16, 7> v) { return tav::octets_passe_dat(v); }

// The settings the dialog applies, in one list for comparing.
QList<int> reglages()
{
    // Positions matter: enregistrement() reads index 2 (modification_permise) and index 10
    // (affichage_consignes), and its rows list their values in this same order.
    return {g.code_eleve_exige, g.texte_protege,  g.modification_permise, g.correction_erreurs,
            g.erreurs_anagrammes, g.type_erreurs, g.option_duel,          g.mode_duel,
            g.liste_intrus,     g.source_discrimination, g.affichage_consignes};
}

const QStringList kFichiers{"passe.dat", "consigne.dat", "traduc.dat", "defaut.dat"};

// A snapshot by file name. A missing file gets a marker text, so a file that is newly created
// empty still differs from one that was never there.
QMap<QString, QByteArray> contenus(const tavtest::Environnement& env)
{
    QMap<QString, QByteArray> m;
    for (const QString& n : kFichiers)
        m[n] = env.existe(n) ? env.lire(n) : QByteArray("<none>");
    return m;
}

// Settings files of a school that has set its preferences already.
void preferencesExistantes(tavtest::Environnement& env)
{
    // The last value, 3, is the list that lectureSansChangement() expects to find as Option5.
    env.ecrire("passe.dat", passe({1, 0, 1, 1, 0, 0, 3}));
    env.ecrire("consigne.dat", " 1 \r\n");
    env.ecrire("traduc.dat", " 1 \r\n");
    env.ecrire("defaut.dat", "cm1.tav\r\n");
    env.ecrire("cm1.tav", "");
    env.ecrire("CM2.TAV", "");
}

} // namespace

// Most tests go the same way: prepare the files, build the main window, register a handler with
// the Repondeur, then start the command. The handler works the open dialog and presses OK, and the
// checks follow once the command has returned. The handler must be registered before the command
// starts. taille() differs: it builds the form directly and measures it.
class TestPreferences : public QObject {
    Q_OBJECT
private slots:
    void lectureSansChangement();
    void enregistrement_data();
    void enregistrement();
    void motDePasseFaux();
    void fichierImpossible_data();
    void fichierImpossible();
    void taille_data();
    void taille();
};

// Opens the dialog on existing preferences, notes what it shows and presses OK with nothing
// touched, which must ask for no password and write nothing.
void TestPreferences::lectureSansChangement()
{
    tavtest::Environnement env;
    preferencesExistantes(env);
    // Three entries the group list must leave out: another extension, a hidden file and a folder
    // whose name ends in .tav.
    env.ecrire("a.txt", "");
    env.ecrire(".cache.tav", "");
    QDir().mkpath(env.programme() + "dossier.tav");
    tav::Feuille1* f = mt::fenetre(env);
    QCOMPARE(g.groupe_defaut, QStringLiteral("cm1.tav"));
    // Switched on here so that the dialog can be seen to stop it. It is expected to stay off after
    // the dialog closes too.
    f->Timer1->setEnabled(true);
    // Taken before the other station's write, so passe.dat has to be replaced in the expected
    // contents further down.
    const auto avant = contenus(env);

    tavtest::Repondeur rep;
    // Both start at the value the test rejects, so a handler that never ran cannot pass for a good
    // result.
    bool timerPendant = true, champCache = false;
    QStringList groupes;
    QList<bool> coches;
    QString titre, defaut;
    rep.attendre(QStringLiteral("options"), [&](QWidget* w) {
        // The handler only notes values, and the checks come afterwards. A failed QVERIFY in here
        // would leave the lambda before OK is pressed, with the dialog still open.
        tav::Options* o = options(w);
        titre = o->windowTitle();
        timerPendant = f->Timer1->enabled();
        champCache = o->Texte1->isHidden() && o->Etiquette2->isHidden();
        coches = {o->Coche2->isChecked(), o->Check1->isChecked(), o->Check3->isChecked(), o->Option1->isChecked(),
                  o->Option2->isChecked(), o->Check2->isChecked(), o->Option5->isChecked(), o->Check5->isChecked(),
                  o->Check4->isChecked()};
        groupes = tavtest::elements(o->File1);
        defaut = o->gr_def->text();
        // Meanwhile another station saves its preferences.
        env.ecrire("passe.dat", passe({0, 1, 0, 0, 0, 0, 2}));
        QTest::mouseClick(o->Commande1, Qt::LeftButton);
    });
    // The side panel's picture runs the same command as the menu.
    emit f->b_pref->clicked();
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(titre, QStringLiteral("Preferences"));
    QVERIFY(champCache);
    // Same order as the list filled in the handler. Option5 follows from list 3 in passe.dat,
    // Check5 from traduc.dat and Check4 from consigne.dat.
    QCOMPARE(coches, QList<bool>({true, false, true, false, true, false, true, true, true}));
    // Regular, visible "*.tav" files of the program folder, case not counted.
    QCOMPARE(groupes, QStringList({"cm1.tav", "CM2.TAV", "inconnue.tav"}));
    QCOMPARE(defaut, QStringLiteral("cm1.tav"));
    QVERIFY(!timerPendant);
    QVERIFY(!f->Timer1->enabled());
    // Nothing written; the other station's passe.dat is in force.
    auto attendu = avant;
    attendu["passe.dat"] = passe({0, 1, 0, 0, 0, 0, 2});
    QCOMPARE(contenus(env), attendu);
    // A 3 here would mean that the values read when the dialog opened had stayed in force.
    QCOMPARE(g.liste_intrus, 2);
    QCOMPARE(g.modification_permise, 0);
}

// Each row starts from default settings, so its files and values are the complete state after the
// clicks, not only what they changed.
void TestPreferences::enregistrement_data()
{
    QTest::addColumn<QStringList>("gestes");
    QTest::addColumn<QStringList>("listesPresentes");
    QTest::addColumn<bool>("etiquette");          // the password field's label shows
    QTest::addColumn<QStringList>("boites");       // plain message boxes
    QTest::addColumn<QByteArray>("passeDat");
    QTest::addColumn<QByteArray>("consigneDat");
    QTest::addColumn<QByteArray>("traducDat");
    QTest::addColumn<QByteArray>("defautDat");
    // code, protected, editable, corrections, anagrams, error type, duel
    // option, duel, list, similar words source, instructions
    QTest::addColumn<QList<int>>("valeurs");

    // List A has its own message. Lists B and C share the other one, so Option5 and Option6 expect
    // the same text.
    const QString absentA = QStringLiteral("This file is not available in the directory of Tavoro! You must create it!");
    const QString absentBC =
        QStringLiteral("Il faudra saisir ce fichier, car il n'est pas dans le répertoire de Tavoro!");
    // Check4 writes 1 to consigne.dat, yet the last value stays 0: the variable follows only when
    // the file is read again. Protecting the text turns modification_permise from -1 to 0.
    QTest::newRow("everything changed")
        << QStringList{"Coche2", "Check1", "Check3", "Option2", "Check2", "Option6", "Check5", "Check4", "File1:cm2.tav"}
        << QStringList() << true << QStringList{absentBC} << passe({1, 1, 1, 1, 1, 0, 4}) << QByteArray(" 1 \r\n")
        << QByteArray(" 1 \r\n") << QByteArray("cm2.tav\r\n") << QList<int>{1, 1, 0, 1, 0, 0, 1, 1, 4, 1, 0};
    QTest::newRow("list B missing") << QStringList{"Option5"} << QStringList() << true << QStringList{absentBC}
                                    << passe({0, 0, 0, 0, 0, 0, 3}) << QByteArray(" 0 \r\n") << QByteArray(" 0 \r\n")
                                    << QByteArray("inconnue.tav\r\n") << QList<int>{0, 0, -1, 0, 1, 1, 0, 0, 3, 0, 0};
    // The message is only a notice: the list is saved as 2 all the same, exactly as in the next
    // row, where its file exists.
    QTest::newRow("list A missing") << QStringList{"Option4"} << QStringList() << true << QStringList{absentA}
                                    << passe({0, 0, 0, 0, 0, 0, 2}) << QByteArray(" 0 \r\n") << QByteArray(" 0 \r\n")
                                    << QByteArray("inconnue.tav\r\n") << QList<int>{0, 0, -1, 0, 1, 1, 0, 0, 2, 0, 0};
    QTest::newRow("list A present") << QStringList{"Option4"} << QStringList{"listea.itr"} << true << QStringList()
                                    << passe({0, 0, 0, 0, 0, 0, 2}) << QByteArray(" 0 \r\n") << QByteArray(" 0 \r\n")
                                    << QByteArray("inconnue.tav\r\n") << QList<int>{0, 0, -1, 0, 1, 1, 0, 0, 2, 0, 0};
    // The password field itself must still show; only its label stays away.
    QTest::newRow("similar words only: no label") << QStringList{"Check5"} << QStringList() << false << QStringList()
                                    << passe({0, 0, 0, 0, 0, 0, 1}) << QByteArray(" 0 \r\n") << QByteArray(" 1 \r\n")
                                    << QByteArray("inconnue.tav\r\n") << QList<int>{0, 0, -1, 0, 1, 1, 0, 0, 1, 1, 0};
    // The name is written in quotes. The read-back at the end of enregistrement() must return it
    // whole, including the part after the comma.
    QTest::newRow("group name with a comma") << QStringList{"File1:a,b.tav"} << QStringList() << true << QStringList()
                                    << passe({0, 0, 0, 0, 0, 0, 1}) << QByteArray(" 0 \r\n") << QByteArray(" 0 \r\n")
                                    << QByteArray("\"a,b.tav\"\r\n") << QList<int>{0, 0, -1, 0, 1, 1, 0, 0, 1, 0, 0};
}

void TestPreferences::enregistrement()
{
    QFETCH(QStringList, gestes);
    QFETCH(QStringList, listesPresentes);
    QFETCH(bool, etiquette);
    QFETCH(QStringList, boites);
    QFETCH(QByteArray, passeDat);
    QFETCH(QByteArray, consigneDat);
    QFETCH(QByteArray, traducDat);
    QFETCH(QByteArray, defautDat);
    QFETCH(QList<int>, valeurs);
    tavtest::Environnement env;
    env.ecrire("cm2.tav", "");
    env.ecrire("a,b.tav", "");
    for (const QString& l : listesPresentes)
        env.ecrire(l, "");
    tav::Feuille1* f = mt::fenetre(env); // a fresh folder: every setting at its default
    // Enabled beforehand, so that the row which protects the text can show the menu being switched
    // off.
    f->activer(QStringLiteral("modifier"), true);

    tavtest::Repondeur rep;
    QStringList vues;
    bool etiquetteVue = false, champVu = false;
    rep.attendre(QStringLiteral("options"), [&](QWidget* w) {
        tav::Options* o = options(w);
        // One reply for each expected box, registered before the clicks, because a box comes up
        // while a click is still being handled.
        for (int i = 0; i < boites.size(); ++i)
            mt::noterMsgBox(rep, &vues);
        for (const QString& geste : gestes)
            faire(o, geste);
        // Noted after the clicks and before OK, while the dialog is still on screen.
        etiquetteVue = o->Etiquette2->isVisible();
        champVu = o->Texte1->isVisible();
        mt::saisir(o->Texte1, QStringLiteral("tavoro"));
        QTest::mouseClick(o->Commande1, Qt::LeftButton);
    });
    f->action(QStringLiteral("pref"))->trigger();
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(vues, boites);
    QVERIFY(champVu);
    QCOMPARE(etiquetteVue, etiquette);
    QCOMPARE(env.lire("passe.dat"), passeDat);
    QCOMPARE(env.lire("consigne.dat"), consigneDat);
    QCOMPARE(env.lire("traduc.dat"), traducDat);
    QCOMPARE(env.lire("defaut.dat"), defautDat);
    // In force at once: the variables, and the text menu.
    QCOMPARE(reglages(), valeurs);
    // Compared with 0 and not with 1, because permission is stored as -1.
    QCOMPARE(f->estActif(QStringLiteral("modifier")), valeurs.at(2) != 0);
    // The next start reads back what was written.
    const QString defaut = g.groupe_defaut;
    tav::lire_defaut_dat();
    QCOMPARE(g.groupe_defaut, defaut);
    tav::lire_consigne_dat();
    QCOMPARE(g.affichage_consignes, consigneDat == " 1 \r\n" ? 1 : 0);
    tav::lire_passe_dat();
    tav::lire_traduc_dat();
    // The expected value is taken over from the file just read and checked. In the first row it
    // goes from 0 to 1, while the other ten values must come back unchanged.
    valeurs[10] = g.affichage_consignes;
    QCOMPARE(reglages(), valeurs);
}

void TestPreferences::motDePasseFaux()
{
    // Several controls changed, then a wrong password: files, variables and
    // menus are as before; only the tutor was switched on by unticking the
    // instructions.
    tavtest::Environnement env;
    preferencesExistantes(env);
    tav::Feuille1* f = mt::fenetre(env);
    // Switched off first, otherwise the effect of Check4 on it could not be seen.
    f->action(QStringLiteral("tuteur"))->setChecked(false);
    f->activer(QStringLiteral("modifier"), true);
    // Brings the variables in line with the files, so that the list noted next holds the school's
    // settings.
    tav::lire_passe_dat();
    tav::lire_consigne_dat();
    tav::lire_traduc_dat();
    const QList<int> avant = reglages();
    const auto fichiers = contenus(env);

    tavtest::Repondeur rep;
    QStringList messages;
    bool tuteurPendant = false;
    rep.attendre(QStringLiteral("options"), [&](QWidget* w) {
        tav::Options* o = options(w);
        for (const QString& geste : QStringList{"Coche2", "Check1", "Option3", "Option1", "File1:CM2.TAV"})
            faire(o, geste);
        // consigne.dat holds 1, so the box is ticked and this click unticks it. It stands apart
        // from the loop so that the tutor is read right after it.
        faire(o, QStringLiteral("Check4"));
        tuteurPendant = f->action(QStringLiteral("tuteur"))->isChecked();
        mt::saisir(o->Texte1, QStringLiteral("tavor"));
        // Must be registered before OK, since the message appears during that click.
        mt::noterMessage(rep, &messages);
        QTest::mouseClick(o->Commande1, Qt::LeftButton);
    });
    f->action(QStringLiteral("pref"))->trigger();
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(messages, QStringList{QStringLiteral("Incorrect password! [danger]")});
    // A wrong password closes the dialog; there is no second try.
    QVERIFY(!rt::existante<tav::Options>());
    QCOMPARE(contenus(env), fichiers);
    QCOMPARE(reglages(), avant);
    QCOMPARE(g.groupe_defaut, QStringLiteral("cm1.tav"));
    QVERIFY(f->estActif(QStringLiteral("modifier")));
    QVERIFY(tuteurPendant);
    QVERIFY(f->action(QStringLiteral("tuteur"))->isChecked());
}

// defaut.dat cannot be replaced (what holds its name is no file the
// program may replace: a folder, a FIFO, a link to a FIFO elsewhere): the
// teacher is told, the other files and the values are saved all the same,
// and what was there stays as it was.
void TestPreferences::fichierImpossible_data()
{
    QTest::addColumn<tavtest::Piege>("piege");
    QTest::newRow("a folder") << tavtest::Piege::Dossier;
    QTest::newRow("a FIFO") << tavtest::Piege::Fifo;
    QTest::newRow("a link to a FIFO") << tavtest::Piege::LienFifo;
}

void TestPreferences::fichierImpossible()
{
    QFETCH(tavtest::Piege, piege);
    tavtest::Environnement env;
    // Room outside the program folder for the FIFO a link leads to. It must live as long as the
    // test, because its destructor removes the folder.
    QTemporaryDir ailleurs;
    QVERIFY(tavtest::poserPiege(env.programme() + "defaut.dat", piege, ailleurs.path()));
    // Compared again at the end, to show that the obstacle itself was neither replaced nor
    // altered.
    const auto avant = tavtest::identite(env.programme() + "defaut.dat");
    tav::Feuille1* f = mt::fenetre(env);
    tavtest::Repondeur rep;
    QStringList messages;
    rep.attendre(QStringLiteral("options"), [&](QWidget* w) {
        tav::Options* o = options(w);
        faire(o, QStringLiteral("Coche2"));
        mt::saisir(o->Texte1, QStringLiteral("tavoro"));
        mt::noterMessage(rep, &messages);
        QTest::mouseClick(o->Commande1, Qt::LeftButton);
    });
    f->action(QStringLiteral("pref"))->trigger();
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(messages.size(), 1);
    QVERIFY(messages.at(0).endsWith(QStringLiteral(" [danger]")));
    // What stands there is named: a folder, or something else than a file.
    const QString pourquoi = piege == tavtest::Piege::Dossier
                                 ? QStringLiteral("a folder stands where the file should be")
                                 : QStringLiteral("something that is not a file stands where the file should be");
    // The ending " [danger]" is nine characters long and is cut off before the text is compared.
    const QString ecart = tavtest::ecartMessageEchec(messages.at(0).chopped(9),
                                                     QStringLiteral("Some of the preferences were not saved"), pourquoi,
                                                     env.programme() + "defaut.dat");
    QVERIFY2(ecart.isEmpty(), qPrintable(ecart));
    QVERIFY(!messages.at(0).contains(QStringLiteral("passe.dat")));
    // Only Coche2 was clicked: the first value becomes 1 and the rest keep their defaults, with
    // list 1.
    QCOMPARE(env.lire("passe.dat"), passe({1, 0, 0, 0, 0, 0, 1}));
    QCOMPARE(env.lire("consigne.dat"), QByteArray(" 0 \r\n"));
    QCOMPARE(g.code_eleve_exige, 1);
    QCOMPARE(tavtest::identite(env.programme() + "defaut.dat"), avant);
}

void TestPreferences::taille_data()
{
    QTest::addColumn<double>("facteur");
    QTest::addColumn<double>("echelle");
    // Above 1 the dialog takes 0.8 of the factor: 1.2 x 0.8 = 0.96. The rows for 1 and 0.9 use the
    // factor as it is.
    QTest::newRow("1.2: 0.8 of it") << 1.2 << 0.96;
    QTest::newRow("1") << 1.0 << 1.0;
    QTest::newRow("0.9") << 0.9 << 0.9;
}

void TestPreferences::taille()
{
    QFETCH(double, facteur);
    QFETCH(double, echelle);
    tavtest::Environnement env;
    tavtest::preparerEtat(env, facteur);
    tav::Options* o = rt::forme<tav::Options>();
    const QSizeF t = rt::tailleTwips(o);
    // 15 twips are one pixel at 96 dpi, which leaves room for rounding. At 0.96 the width should
    // be near 6609.6 twips.
    QVERIFY2(qAbs(t.width() - 6885 * echelle) <= 15, qPrintable(QString::number(t.width())));
    QVERIFY2(qAbs(t.height() - 6930 * echelle) <= 15, qPrintable(QString::number(t.height())));
    // Controls and fonts follow the same scale.
    QVERIFY(qAbs(rt::enTwips(o->Commande1->x()) - 5505 * echelle) <= 15);
    // Point sizes are not rounded to pixels, hence the narrow margin: 8.25 x 0.96 = 7.92.
    QVERIFY(qAbs(o->Coche2->font().pointSizeF() - 8.25 * echelle) < 0.01);
}

// Supplies main() with the application object that widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestPreferences)
#include "test_preferences.moc"
