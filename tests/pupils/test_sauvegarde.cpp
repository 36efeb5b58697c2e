// Saving a pupil's results through the real boxes, on real group and
// progression files.
#include "app/boites.h"
#include "app/etat.h"
#include "app/feuille1.h"
#include "pupils/drapeaux.h"
#include "pupils/magasin.h"
#include "pupils/motpasse.h"
#include "pupils/sauvegarde.h"
#include "runtime/enregistrements.h"
#include "runtime/formes.h"
#include "tests/support/boites.h"
#include "tests/support/environnement.h"
#include "tests/support/fiches.h"

#include "tavoro_config.h"

#include <QDir>
#include <QLineEdit>
#include <QTest>

#include <optional>

using tav::g;
using tavtest::groupe;
namespace mg = tav::magasin;

// What the boxes of one save are answered with, in order.
struct Etape {
    // The last kind, aff_msg, is also the fallback of repondre(): a name that is none of the other
    // three is handled as a message box.
    QString boite;  // aff_input, aff_saisie, aff_msg, motpasse
    // Read by box kind: for aff_input anything but "OUI" clicks No, for aff_saisie and motpasse it
    // is typed, and for aff_msg it is ignored, hence the "" in the rows.
    QString valeur; // OUI/NON, or the text typed
};
// QTest keeps the data columns in QVariant, so addColumn() and QFETCH need the list type
// registered.
Q_DECLARE_METATYPE(QList<Etape>)

namespace {

// Fills slot 1 of the notes and counts and leaves the other slots at their defaults. The name goes
// through mg::nom20(), which pads it with blanks to 20 characters, so a later comparison must use
// the padded form too.
tav::FicheEleve fiche(const QString& nom, qint32 vitesse = 0, qint16 note1 = 0, qint16 fait1 = 0)
{
    tav::FicheEleve f;
    f.nom = mg::nom20(nom);
    f.vitesse = vitesse;
    f.notes[1] = note1;
    f.nb_faits[1] = fait1;
    return f;
}

// Queues one handler per step, in the order the boxes must appear. It has to be called before
// enregistrer_resultats(), during which the boxes open and the handlers run. The caller's messages
// list is held by reference and must outlive the save.
void repondre(tavtest::Repondeur& rep, const QList<Etape>& etapes, QStringList& messages)
{
    for (const Etape& e : etapes) {
        // Copied because the handlers run after this function has returned. Some callers pass a
        // braced list, which is gone by then, so capturing e by reference would dangle.
        const QString boite = e.boite;
        const QString valeur = e.valeur;
        rep.attendre(boite, [boite, valeur, &messages](QWidget* w) {
            if (boite == QLatin1String("aff_input")) {
                tavtest::cliquerSur(w, valeur == QLatin1String("OUI") ? QStringLiteral("bouton_oui")
                                                                      : QStringLiteral("bouton_non"));
            } else if (boite == QLatin1String("aff_saisie")) {
                QTest::keyClicks(w->findChild<QLineEdit*>(QStringLiteral("Text1")), valeur);
                tavtest::cliquerSur(w, QStringLiteral("Command1"));
            } else if (boite == QLatin1String("motpasse")) {
                // The code is confirmed with the Return key and not with a button, unlike the name
                // box.
                QTest::keyClicks(w->findChild<QLineEdit*>(QStringLiteral("saisie_mp")), valeur);
                QTest::keyClick(w->findChild<QLineEdit*>(QStringLiteral("saisie_mp")), Qt::Key_Return);
            } else {
                // Reached for any name not matched above, so a new kind of box needs its own
                // branch before this one, or the cast would be applied to another widget type.
                auto* m = static_cast<tav::AffMsg*>(w);
                // The pictures shown are folded into the text, so one string checks both: "Results
                // are saved!" with the smile visible becomes "Results are saved! [smile]". It is
                // read before the click that dismisses the box.
                messages << m->Label1->text() + (m->danger->isHidden() ? QString() : QStringLiteral(" [danger]"))
                        + (m->robot_smile->isHidden() ? QString() : QStringLiteral(" [smile]"));
                tavtest::cliquerSur(w, QStringLiteral("Command1"));
            }
        });
    }
}

} // namespace

// QTest runs the private slots and pairs a test with the slot of the same name ending in _data.
// The tests share the global state g, so each one makes a fresh environment, calls preparerEtat()
// and then sets the fields it depends on.
class TestSauvegarde : public QObject {
    Q_OBJECT
private slots:
    void sauvegarde_data();
    void sauvegarde();
    void codeEleve();
    void progression_data();
    void progression();
    void progressionDisquePlein_data();
    void progressionDisquePlein();
};

void TestSauvegarde::sauvegarde_data()
{
    QTest::addColumn<QString>("eleve");          // the current pupil ("new" or a name)
    QTest::addColumn<int>("codeExige");
    QTest::addColumn<bool>("effaceAilleurs");     // erased at another station meanwhile
    QTest::addColumn<QList<Etape>>("etapes");
    QTest::addColumn<QStringList>("messages");   // aff_msg texts expected
    QTest::addColumn<QStringList>("nomsApres");  // names of the group file afterwards
    QTest::addColumn<int>("aSauver");            // resultats_a_sauver afterwards
    QTest::addColumn<bool>("anneEcrite");        // Anna's record holds the new results
    // One request is expected per name or record looked up in the group file; a save cancelled or
    // refused before that point expects 0.
    QTest::addColumn<int>("verrous");            // lock requests on the group file

    const QStringList deux = {mg::nom20("Anna"), mg::nom20("Bob")};
    const QString saved = QStringLiteral("Results are saved! [smile]");
    // Answering No gives the results up: nothing is written, yet resultats_a_sauver falls to 0. A
    // cancelled name box leaves it at 1.
    QTest::newRow("answer No") << "Anna" << 0 << false << QList<Etape>{{"aff_input", "NON"}} << QStringList()
                               << deux << 0 << false << 0;
    QTest::newRow("named pupil") << "Anna" << 0 << false << QList<Etape>{{"aff_input", "OUI"}, {"aff_msg", ""}}
                                 << QStringList{saved} << deux << 0 << true << 1;
    QTest::newRow("new pupil") << "new" << 0 << false
                               << QList<Etape>{{"aff_input", "OUI"}, {"aff_saisie", "Tom"}, {"aff_msg", ""}}
                               << QStringList{saved} << QStringList{deux + QStringList{mg::nom20("Tom")}} << 0 << false << 1;
    // Anna is refused under a first lock and Tom is added under a second, hence 2. The lock is not
    // kept while the name box is open again.
    QTest::newRow("name already taken")
        << "new" << 0 << false
        << QList<Etape>{{"aff_input", "OUI"}, {"aff_saisie", "Anna"}, {"aff_msg", ""}, {"aff_saisie", "Tom"}, {"aff_msg", ""}}
        << QStringList{"This anme already exists ! [danger]", saved}
        << QStringList{deux + QStringList{mg::nom20("Tom")}} << 0 << false << 2;
    QTest::newRow("empty name") << "new" << 0 << false
                                << QList<Etape>{{"aff_input", "OUI"}, {"aff_saisie", ""}} << QStringList() << deux
                                << 1 << false << 0;
    // Blanks name nobody: the save is cancelled like an empty answer.
    QTest::newRow("blank name") << "new" << 0 << false
                                << QList<Etape>{{"aff_input", "OUI"}, {"aff_saisie", "    "}} << QStringList() << deux
                                << 1 << false << 0;
    QTest::newRow("blank name at the retry")
        << "new" << 0 << false
        << QList<Etape>{{"aff_input", "OUI"}, {"aff_saisie", "Bob"}, {"aff_msg", ""}, {"aff_saisie", "  "}}
        << QStringList{"This anme already exists ! [danger]"} << deux << 1 << false << 1;
    QTest::newRow("empty name at the retry")
        << "new" << 0 << false
        << QList<Etape>{{"aff_input", "OUI"}, {"aff_saisie", "Bob"}, {"aff_msg", ""}, {"aff_saisie", ""}}
        << QStringList{"This anme already exists ! [danger]"} << deux << 1 << false << 1;
    // An empty code counts as a wrong try and does not cancel: the tries left go 2, 1, 0. The code
    // is checked before the group file is locked, so 0 requests are expected and the results stay
    // to be saved.
    QTest::newRow("three wrong codes")
        << "Anna" << 1 << false
        << QList<Etape>{{"aff_input", "OUI"}, {"motpasse", "1"}, {"aff_msg", ""}, {"motpasse", "2"}, {"aff_msg", ""},
                        {"motpasse", ""}, {"aff_msg", ""}}
        << QStringList{"Incorrect code! Try again!   2 tries", "Incorrect code! Try again!   1 tries",
                       "Incorrect code! Try again!   0 tries"}
        << deux << 1 << false << 0;
    // Nothing written, nothing made: her results are kept with her, and
    // so is her flag ("<group>" is the group file's path).
    QTest::newRow("erased meanwhile")
        << "Anna" << 0 << true << QList<Etape>{{"aff_input", "OUI"}, {"aff_msg", ""}}
        << QStringList{"Your results were not saved: you are no longer in the group. Ask your teacher. Your results "
                       "are kept: they will be saved at your next change of pupil or when you quit.\n\n<group>: "
                       "Anna is not in this file [danger]"}
        << QStringList{mg::nom20("Bob")} << 1 << false << 1;
}

void TestSauvegarde::sauvegarde()
{
    QFETCH(QString, eleve);
    QFETCH(int, codeExige);
    QFETCH(bool, effaceAilleurs);
    QFETCH(QList<Etape>, etapes);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, nomsApres);
    QFETCH(int, aSauver);
    QFETCH(bool, anneEcrite);
    QFETCH(int, verrous);

    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::creer_dossier_flags();
    g.fichier_groupe = QStringLiteral("cm1.tav");
    const QByteArray avant = groupe({fiche("Anna", 100, 5, 1), fiche("Bob", 200, 4, 1)});
    // For the erased row the file is written without Anna, while g still describes her as the
    // current pupil.
    env.ecrire("cm1.tav", effaceAilleurs ? groupe({fiche("Bob", 200, 4, 1)}) : avant);
    const QByteArray fichierAvant = env.lire("cm1.tav");
    g.code_eleve_exige = codeExige;
    g.resultats_a_sauver = 1;
    if (eleve == QLatin1String("new")) {
        // The bare word "new", not padded by nom20(), marks a pupil who has no name yet; the name
        // box supplies it during the save.
        g.nom_eleve = QStringLiteral("new");
        g.fiche_eleve = fiche("new", 3000, 9, 1);
    } else {
        g.nom_eleve = mg::nom20(eleve);
        // A named pupil holds a flag before the save, so the flag count at the end can tell
        // whether it was released. This needs the flags folder and g.fichier_groupe to be set
        // first.
        QCOMPARE(tav::prendre_drapeau(g.nom_eleve, g.fichier_groupe), 0);
        g.fiche_eleve = fiche(eleve, 3000, 7, 2);
    }

    tavtest::Repondeur rep;
    QStringList vus;
    repondre(rep, etapes, vus);
    // A save queues for the group file once: its record is looked up and
    // written back under one lock.
    int demandes = 0;
    // The observer compares paths as text, so the expected one is taken from FichierGroupe itself.
    // A match adds 1 and any other file adds 0.
    const QString cheminGroupe = mg::FichierGroupe(env.programme(), g.fichier_groupe).chemin();
    rt::setObservateurVerrous([&](const QString& chemin, rt::Verrou) { demandes += chemin == cheminGroupe; });
    tav::enregistrer_resultats();
    // Removed before the first check, because a failing check returns at once and would leave an
    // observer referring to destroyed locals.
    rt::setObservateurVerrous({});
    // Checked first: a box that did not come, or came out of turn, explains the mismatches that
    // would follow.
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    // The rows are built before the temporary folder exists, so the real path can be put in only
    // here.
    messages.replaceInStrings(QStringLiteral("<group>"), cheminGroupe);
    QCOMPARE(vus, messages);
    QCOMPARE(g.resultats_a_sauver, aSauver);
    QCOMPARE(demandes, verrous);

    QStringList noms;
    QVERIFY(mg::FichierGroupe(env.programme(), "cm1.tav").noms(noms).ok());
    QCOMPARE(noms, nomsApres);
    tav::FicheEleve anna;
    bool trouve = false;
    // ok() tells that the file could be read, not that Anna is in it: the erased row must pass
    // here as well.
    QVERIFY(mg::FichierGroupe(env.programme(), "cm1.tav").lire(mg::nom20("Anna"), anna, trouve).ok());
    if (anneEcrite) {
        QCOMPARE(anna.vitesse, 3000);
        QCOMPARE(anna.notes[1], qint16(7));
        // Only Anna's record changed.
        const QByteArray apres = env.lire("cm1.tav");
        // Anna's record comes first, so the bytes from 92 on must be unchanged.
        QCOMPARE(apres.mid(92), fichierAvant.mid(92));
    } else if (vus.isEmpty() || effaceAilleurs) {
        // Compared byte for byte in the rows that ended without a message and in the erased row.
        QCOMPARE(env.lire("cm1.tav"), fichierAvant);
    }
    // A pupil missing from the group must leave no progression record either; an absent file and
    // an empty one are both accepted.
    if (effaceAilleurs)
        QVERIFY(!env.existe("cm1.pro") || env.lire("cm1.pro").isEmpty());
    // The pupil's flag is released on every path but results kept.
    QCOMPARE(QDir(env.programme() + "flags").entryList(QDir::Files).size(), effaceAilleurs ? 1 : 0);
}

// Checks the code computation alone, then a save that asks for it. In the sum, 848 is T 84, o 111,
// m 109 and 17 blanks of 32; 634 is the seven characters of cm1.tav.
void TestSauvegarde::codeEleve()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    // "Tom" + 17 blanks of cm1.tav: 848 + 634 - 84, plus the installation's offset.
    QCOMPARE(tav::code_eleve(mg::nom20("Tom"), "cm1.tav") - TAVORO_CODE_DECALAGE, 1398);

    g.fichier_groupe = QStringLiteral("cm1.tav");
    env.ecrire("cm1.tav", groupe({fiche("Tom")}));
    g.nom_eleve = mg::nom20("Tom");
    g.fiche_eleve = fiche("Tom", 1000, 6, 1);
    g.code_eleve_exige = 1;
    g.resultats_a_sauver = 1;
    tavtest::Repondeur rep;
    QStringList vus;
    // A typed code is read as its leading number.
    repondre(rep, {{"aff_input", "OUI"}, {"motpasse", QString::number(1398 + TAVORO_CODE_DECALAGE) + "abc"}, {"aff_msg", ""}}, vus);
    tav::enregistrer_resultats();
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    // A single message means the code was accepted at the first try, despite the letters after it.
    QCOMPARE(vus, QStringList{"Results are saved! [smile]"});
    QCOMPARE(g.resultats_a_sauver, 0);
}

void TestSauvegarde::progression_data()
{
    QTest::addColumn<int>("efficacite");
    // The value 0 writes no record, while -5 writes one holding 0: the zero case is decided on the
    // raw value, before it is brought into 0 to 300.
    QTest::addColumn<int>("enregistree"); // -1: no record
    QTest::newRow("0: none") << 0 << -1;
    QTest::newRow("70") << 70 << 70;
    QTest::newRow("450 clamped") << 450 << 300;
    QTest::newRow("-5 clamped") << -5 << 0;
}

void TestSauvegarde::progression()
{
    QFETCH(int, efficacite);
    QFETCH(int, enregistree);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    g.fichier_groupe = QStringLiteral("inconnue.tav");
    env.ecrire("inconnue.tav", groupe({fiche("Anna")}));
    env.ecrire("inconnue.pro", QByteArray(180, 'p')); // five records of another pupil
    g.nom_eleve = mg::nom20("Anna");
    g.fiche_eleve = fiche("Anna", 1000, 6, 1);
    g.fiche_eleve.efficacite = efficacite;
    g.resultats_a_sauver = 1;
    tavtest::Repondeur rep;
    QStringList vus;
    repondre(rep, {{"aff_input", "OUI"}, {"aff_msg", ""}}, vus);
    tav::enregistrer_resultats();
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    const QByteArray pro = env.lire("inconnue.pro");
    if (enregistree < 0) {
        QCOMPARE(pro.size(), 180);
        return;
    }
    // Five records of 36 bytes make 180, and the appended one brings the file to 216.
    QCOMPARE(pro.size(), 216); // record 6
    QCOMPARE(pro.left(180), QByteArray(180, 'p'));
    const mg::FicheProgression p = mg::decoderProgression(pro.mid(180));
    QCOMPARE(p.nom, mg::nom20("Anna"));
    QCOMPARE(p.efficacite, enregistree);
    // The group name fills the last 12 bytes of the record, offsets 24 to 35, so it starts at 180
    // + 24 = 204. "inconnue.tav" is exactly 12 characters long.
    QCOMPARE(pro.mid(204, 12), QByteArray("inconnue.tav"));
}

// The disk full when the progression record is appended: the group record
// is saved, the failure is told, and the progression file keeps its 113
// records and no fragment of a 114th.
void TestSauvegarde::progressionDisquePlein_data() { tavtest::lignesDisque(); }

void TestSauvegarde::progressionDisquePlein()
{
    QFETCH(tavtest::Disque, disque);
    tavtest::Environnement env;
    // Declared after env, so it is destroyed before it, while the folder still exists.
    tavtest::DisqueMinuscule tmpfs;
    // Must come before the files are written: a file system mounted on the folder hides what was
    // there earlier. A non-empty reason means the mount could not be had, and the row is skipped.
    if (const QString pourquoi = tavtest::monterSiTmpfs(disque, tmpfs, env.programme()); !pourquoi.isEmpty())
        QSKIP(qPrintable(pourquoi));
    tavtest::preparerEtat(env);
    g.fichier_groupe = QStringLiteral("inconnue.tav");
    env.ecrire("inconnue.tav", groupe({fiche("Bob"), fiche("Anna")}));
    // 113 records take 4068 bytes and one more would end at 4104, past 4096. The first 28 bytes of
    // the new record could still fit, which is how a fragment could be left behind.
    const QByteArray pro(113 * 36, 'p'); // ends 28 bytes short of a 4096-byte page
    env.ecrire("inconnue.pro", pro);
    // Filled after both files are written, since those writes need the room.
    if (disque == tavtest::Disque::Tmpfs)
        QVERIFY(tmpfs.remplir());
    g.nom_eleve = mg::nom20("Anna");
    g.fiche_eleve = fiche("Anna", 1000, 6, 1);
    // Must not be 0, or no progression record would be attempted and nothing would fail.
    g.fiche_eleve.efficacite = 70;
    g.resultats_a_sauver = 1;

    tavtest::Repondeur rep;
    QStringList vus;
    repondre(rep, {{"aff_input", "OUI"}, {"aff_msg", ""}, {"aff_msg", ""}}, vus);
    {
        // The optional keeps the limit within these braces, so it is gone before the checks, and
        // the other kinds of disk run without it.
        std::optional<tavtest::LimiteTailleFichiers> limite;
        if (disque == tavtest::Disque::Limite)
            limite.emplace(4096);
        tav::enregistrer_resultats();
    }
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(vus.size(), 2);
    QCOMPARE(vus.at(0), QStringLiteral("Results are saved! [smile]"));
    // Just the danger mark is required; the full text is printed if it is missing.
    QVERIFY2(vus.at(1).endsWith(QStringLiteral(" [danger]")), qPrintable(vus.at(1)));
    QCOMPARE(env.lire("inconnue.pro"), pro);
    tav::FicheEleve anna;
    bool trouve = false;
    QVERIFY(mg::FichierGroupe(env.programme(), "inconnue.tav").lire(mg::nom20("Anna"), anna, trouve).ok());
    QVERIFY(trouve);
    QCOMPARE(anna.vitesse, 1000);
    // The failed append does not undo the group record: the new efficacite is there although the
    // progression file has no trace of it.
    QCOMPARE(anna.efficacite, 70);
}

// Provides main() with the application object the boxes need. The .moc is included below because
// the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TestSauvegarde)
#include "test_sauvegarde.moc"
