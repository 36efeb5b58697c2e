// The teacher's group management on a real program folder: creating a
// group with or without its pupils' names, erasing and resetting a group,
// and the refusals while pupils of the group work at other stations (real
// second processes holding their flags).
#include "app/boites.h"
#include "app/etat.h"
#include "pupils/gestion_groupes.h"
#include "pupils/magasin.h"
#include "runtime/formes.h"
#include "tests/pupils/poste.h"
#include "tests/support/boites.h"
#include "tests/support/environnement.h"
#include "tests/support/listes.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <memory>

using tav::g;
namespace mg = tav::magasin;

namespace {

tav::FicheEleve fiche(const QString& nom, qint32 vitesse)
{
    tav::FicheEleve f;
    f.nom = mg::nom20(nom);
    f.vitesse = vitesse;
    f.comprehension = 80;
    f.efficacite = 51;
    for (int k = 1; k <= 15; ++k) {
        f.notes[k] = static_cast<qint16>(k);
        f.nb_faits[k] = 2;
    }
    return f;
}

QByteArray octets(const QList<tav::FicheEleve>& fiches)
{
    QByteArray b;
    for (const auto& f : fiches)
        b += mg::encoderFiche(f);
    return b;
}

// Anna, a record without a pupil, Bob: the group cm1 with its history,
// instructions and text folder; the current group is inconnue.tav.
QByteArray groupeCm1()
{
    return mg::encoderFiche(fiche("Anna", 12000)) + QByteArray(mg::kLongueurFiche, '\0')
        + mg::encoderFiche(fiche("Bob", 9000));
}

QByteArray noms(const QStringList& liste)
{
    QList<tav::FicheEleve> fiches;
    for (const QString& n : liste) {
        tav::FicheEleve f;
        f.nom = mg::nom20(n);
        fiches << f;
    }
    return octets(fiches);
}

tav::CreerGroupe* ouvrir(tavtest::Environnement& env, const QString& courant = QStringLiteral("inconnue.tav"))
{
    tavtest::preparerEtat(env);
    env.ecrire("inconnue.tav", octets({fiche("Zoe", 100)}));
    env.ecrire("cm1.tav", groupeCm1());
    env.ecrire("cm1.pro", QByteArray(72, 'p'));
    env.ecrire("cm1.cns", "Read slowly.");
    env.ecrire("cm1/lecture.txt", "A text of the group.");
    QDir().mkpath(env.programme() + "flags");
    g.fichier_groupe = courant;
    g.fiche_eleve = fiche("Zoe", 100);
    tav::CreerGroupe* w = rt::forme<tav::CreerGroupe>();
    w->show();
    return w;
}

// The text of the next box (aff_msg or a plain message box), answered.
void noterMessage(tavtest::Repondeur& rep, const QString& boite, QString* texte)
{
    rep.attendre(boite, [texte](QWidget* w) {
        if (auto* m = qobject_cast<QMessageBox*>(w)) {
            *texte = m->text();
            tavtest::cliquerBouton(m, QMessageBox::Ok);
            return;
        }
        *texte = w->findChild<QLabel*>(QStringLiteral("Label1"))->text();
        tavtest::cliquerSur(w, QStringLiteral("Command1"));
    });
}

void repondre(tavtest::Repondeur& rep, bool oui, QString* question)
{
    rep.attendre("aff_input", [oui, question](QWidget* w) {
        *question = w->findChild<QLabel*>(QStringLiteral("Label1"))->text();
        tavtest::cliquerSur(w, oui ? QStringLiteral("bouton_oui") : QStringLiteral("bouton_non"));
    });
}

// Stations of other processes, each holding one pupil's flag.
struct Stations {
    std::vector<std::unique_ptr<tavtest::Poste>> postes;
    bool prendre(const QString& dossier, const QStringList& drapeaux)
    {
        for (const QString& d : drapeaux) {
            const QStringList parts = d.split('|');
            postes.push_back(std::make_unique<tavtest::Poste>(dossier));
            if (!postes.back()->pret() || postes.back()->prendre(parts[0], parts[1]) != QLatin1String("taken"))
                return false;
        }
        return true;
    }
};

} // namespace

class TestGestionGroupes : public QObject {
    Q_OBJECT
private slots:
    void creer_data();
    void creer();
    void effacer_data();
    void effacer();
    void reinitialiser_data();
    void reinitialiser();
    void fermer_data();
    void fermer();
    void refus_data();
    void refus();
    void drapeauxDuGroupe();
    void dossierDesDrapeaux_data();
    void dossierDesDrapeaux();
    void groupeFaitAilleurs();
};

void TestGestionGroupes::creer_data()
{
    QTest::addColumn<QString>("saisie");
    QTest::addColumn<bool>("transfert");
    QTest::addColumn<bool>("sourceEffacee"); // erased at another station meanwhile
    QTest::addColumn<QString>("fichier");    // the group made; empty: none
    QTest::addColumn<QString>("message");    // start of the message shown
    QTest::addColumn<QByteArray>("contenu");
    QTest::newRow("without transfer") << "cm2" << false << false << "cm2.tav" << "" << QByteArray();
    QTest::newRow("name cut to 8 characters") << "abcdefghij" << false << false << "abcdefgh.tav" << ""
                                              << QByteArray();
    QTest::newRow("name with a dot") << "abc.def" << false << false << "" << "" << QByteArray();
    QTest::newRow("existing name in other case") << "CM1" << false << false << "" << "This anme already exists !"
                                                 << QByteArray();
    QTest::newRow("empty answer") << "" << false << false << "" << "" << QByteArray();
    QTest::newRow("path separator") << "../x" << false << false << "" << "" << QByteArray();
    QTest::newRow("slash") << "a/b" << false << false << "" << "" << QByteArray();
    QTest::newRow("backslash") << "a\\b" << false << false << "" << "" << QByteArray();
    QTest::newRow("question mark") << "wh?t" << false << false << "" << "" << QByteArray();
    // A control character becomes a blank, as in a pupil's name.
    QTest::newRow("TAB inside") << "cm\t4" << false << false << "cm 4.tav" << "" << QByteArray();
    QTest::newRow("character outside Windows-1252") << QString::fromUtf8("x\u4e00") << false << false << ""
                                                     << "" << QByteArray();
    QTest::newRow("with transfer of the names") << "cm3" << true << false << "cm3.tav" << ""
                                                << noms({"Anna", "Bob"});
    QTest::newRow("transfer from a group erased meanwhile")
        << "cm3" << true << true << "" << "The group was not created: the file cannot be found. " << QByteArray();
}

void TestGestionGroupes::creer()
{
    QFETCH(QString, saisie);
    QFETCH(bool, transfert);
    QFETCH(bool, sourceEffacee);
    QFETCH(QString, fichier);
    QFETCH(QString, message);
    QFETCH(QByteArray, contenu);
    tavtest::Environnement env;
    tav::CreerGroupe* w = ouvrir(env);
    const QStringList avant = QDir(env.programme()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    QVERIFY(!w->Option2->isEnabled());
    QVERIFY(w->Option1->isChecked());

    QVERIFY(tavtest::cliquerElement(w->Fichier1, "cm1.tav"));
    QCOMPARE(w->Etiquette1->text(), QStringLiteral("cm1.tav"));
    QVERIFY(w->Option2->isEnabled());
    QVERIFY(!w->Frame2->isHidden());
    if (transfert)
        tavtest::cliquerSur(w, "Option2");
    QCOMPARE(w->Option2->isChecked(), transfert);
    if (sourceEffacee)
        QVERIFY(QFile::remove(env.programme() + "cm1.tav"));

    tavtest::Repondeur rep;
    QString invite;
    rep.attendre("aff_saisie", [&invite, saisie](QWidget* s) {
        invite = s->findChild<QLabel*>(QStringLiteral("Label1"))->text();
        // Typed as one key event carrying the text (it may hold characters
        // no key of the test keyboard has).
        QTest::sendKeyEvent(QTest::Click, s->findChild<QLineEdit*>(QStringLiteral("Text1")), Qt::Key_unknown, saisie,
                            Qt::NoModifier);
        tavtest::cliquerSur(s, QStringLiteral("Command1"));
    });
    QString vu;
    if (!message.isEmpty())
        noterMessage(rep, "aff_msg", &vu);
    tavtest::cliquerSur(w, "Command1");
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(invite, QStringLiteral("Name of the group\nmaxi 8 characters"));
    QVERIFY2(message.isEmpty() ? vu.isEmpty() : vu.startsWith(message), qPrintable(vu));

    QStringList apres = QDir(env.programme()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    QStringList attendu = avant;
    if (sourceEffacee)
        attendu.removeAll("cm1.tav");
    if (!fichier.isEmpty()) {
        attendu << fichier << fichier.chopped(4);
        QCOMPARE(env.lire(fichier), contenu);
        QVERIFY(QFileInfo(env.programme() + fichier.chopped(4)).isDir());
        QVERIFY(tavtest::elements(w->Fichier1).contains(fichier));
    }
    attendu.sort();
    apres.sort();
    QCOMPARE(apres, attendu);
    // The selected group is read only; the current group is not touched.
    if (!sourceEffacee)
        QCOMPARE(env.lire("cm1.tav"), groupeCm1());
    QCOMPARE(g.fichier_groupe, QStringLiteral("inconnue.tav"));
    // A creation keeps the selection.
    QCOMPARE(w->Etiquette1->text(), QStringLiteral("cm1.tav"));
    QVERIFY(!w->Frame2->isHidden());
}

void TestGestionGroupes::effacer_data()
{
    QTest::addColumn<QString>("courant");
    QTest::addColumn<QStringList>("tenus");   // flags held at other stations
    QTest::addColumn<QStringList>("perimes"); // flag files nobody holds
    QTest::addColumn<int>("reponse");         // -1 no question, 0 no, 1 yes
    QTest::addColumn<QString>("boite");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("efface");
    const QStringList rien;
    QTest::newRow("the current group, other case")
        << "CM1.TAV" << rien << rien << -1 << "aff_msg" << "You cannot remove the current group!" << false;
    QTest::newRow("two pupils at other stations")
        << "inconnue.tav" << QStringList{"Anna|cm1.tav", "Bob|cm1.tav"} << rien << -1 << "MsgBox"
        << " 2 Pupils are working!\nDelete impossible!" << false;
    QTest::newRow("a group whose name ends with cm1")
        << "inconnue.tav" << QStringList{"Zoe|xcm1.tav"} << rien << -1 << "MsgBox"
        << " 1 Pupils are working!\nDelete impossible!" << false;
    QTest::newRow("stale flags only") << "inconnue.tav" << rien << QStringList{"Annacm1.flg", "Bobcm1.flg"} << 1
                                      << "" << "" << true;
    QTest::newRow("a pupil of another group at work")
        << "inconnue.tav" << QStringList{"Anna|cm2.tav"} << rien << 1 << "" << "" << true;
    QTest::newRow("answered no") << "inconnue.tav" << rien << rien << 0 << "" << "" << false;
}

void TestGestionGroupes::effacer()
{
    QFETCH(QString, courant);
    QFETCH(QStringList, tenus);
    QFETCH(QStringList, perimes);
    QFETCH(int, reponse);
    QFETCH(QString, boite);
    QFETCH(QString, message);
    QFETCH(bool, efface);
    tavtest::Environnement env;
    tav::CreerGroupe* w = ouvrir(env, courant);
    Stations stations;
    QVERIFY(stations.prendre(env.programme(), tenus));
    for (const QString& p : perimes)
        env.ecrire("flags/" + p, QByteArray(40, 'x'));
    QVERIFY(tavtest::cliquerElement(w->Fichier1, "cm1.tav"));
    QVERIFY(!w->Command2->isHidden());

    tavtest::Repondeur rep;
    QString vu, question;
    if (!boite.isEmpty())
        noterMessage(rep, boite, &vu);
    if (reponse >= 0)
        repondre(rep, reponse == 1, &question);
    tavtest::cliquerSur(w, "Command2");
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(vu, message);
    if (reponse >= 0)
        QCOMPARE(question, QStringLiteral("Erase\ncm1.tav?"));

    QCOMPARE(env.existe("cm1.tav"), !efface);
    QCOMPARE(env.existe("cm1.pro"), !efface);
    // The folder, the instructions and the other groups stay.
    QVERIFY(env.existe("cm1/lecture.txt"));
    QVERIFY(env.existe("cm1.cns"));
    QVERIFY(env.existe("inconnue.tav"));
    QCOMPARE(tavtest::elements(w->Fichier1).contains("cm1.tav"), !efface);
    QCOMPARE(w->Etiquette1->text().isEmpty(), efface);
    QCOMPARE(w->Frame2->isHidden(), efface);
    // Stale flags are purged, held ones never.
    for (const QString& p : perimes)
        QCOMPARE(env.existe("flags/" + p), !efface && reponse < 0);
    QCOMPARE(QDir(env.programme() + "flags").entryList(QDir::Files).size(), static_cast<int>(tenus.size()));
    QCOMPARE(g.fichier_groupe, courant);
}

void TestGestionGroupes::reinitialiser_data()
{
    QTest::addColumn<QString>("courant");
    QTest::addColumn<QStringList>("tenus");
    QTest::addColumn<bool>("effaceAilleurs"); // the group erased at another station meanwhile
    QTest::addColumn<int>("reponse");
    QTest::addColumn<QString>("boite");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("remis");
    const QStringList rien;
    QTest::newRow("the current group")
        << "cm1.tav" << rien << false << -1 << "aff_msg" << "Results of the current group are not initialisable!"
        << false;
    QTest::newRow("the current group under another spelling")
        << "CM1.tav" << rien << false << -1 << "aff_msg" << "Results of the current group are not initialisable!"
        << false;
    QTest::newRow("a pupil at another station") << "inconnue.tav" << QStringList{"Bob|cm1.tav"} << false << -1
                                                << "MsgBox" << "Pupils are working!" << false;
    QTest::newRow("answered no") << "inconnue.tav" << rien << false << 0 << "" << "" << false;
    QTest::newRow("reset") << "inconnue.tav" << rien << false << 1 << "" << "" << true;
    QTest::newRow("erased meanwhile") << "inconnue.tav" << rien << true << 1 << "aff_msg"
                                      << "The results were not set back to zero: the file cannot be found. " << false;
}

void TestGestionGroupes::reinitialiser()
{
    QFETCH(QString, courant);
    QFETCH(QStringList, tenus);
    QFETCH(bool, effaceAilleurs);
    QFETCH(int, reponse);
    QFETCH(QString, boite);
    QFETCH(QString, message);
    QFETCH(bool, remis);
    tavtest::Environnement env;
    tav::CreerGroupe* w = ouvrir(env, courant);
    // What an interrupted reset of the old program left: it must not leak
    // into the group.
    env.ecrire("wmmyn338r.gzk", noms({"Intruder"}));
    Stations stations;
    QVERIFY(stations.prendre(env.programme(), tenus));
    QVERIFY(tavtest::cliquerElement(w->Fichier1, "cm1.tav"));
    if (effaceAilleurs)
        QVERIFY(QFile::remove(env.programme() + "cm1.tav"));

    tavtest::Repondeur rep;
    QString vu, question;
    if (reponse >= 0)
        repondre(rep, reponse == 1, &question);
    if (!boite.isEmpty())
        noterMessage(rep, boite, &vu);
    tavtest::cliquerSur(w, "Command3");
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QVERIFY2(message.isEmpty() ? vu.isEmpty() : vu.startsWith(message), qPrintable(vu));
    if (reponse >= 0)
        QCOMPARE(question, QStringLiteral("initialize results\ncm1.tav?"));

    if (effaceAilleurs) {
        // Never brought back empty.
        QVERIFY(!env.existe("cm1.tav"));
        QVERIFY(env.existe("cm1.pro"));
    } else {
        // Every pupil kept, in order, with all numbers 0; the record
        // without a pupil goes with the history.
        QCOMPARE(env.lire("cm1.tav"), remis ? noms({"Anna", "Bob"}) : groupeCm1());
        QCOMPARE(env.existe("cm1.pro"), !remis);
    }
    QCOMPARE(w->Etiquette1->text().isEmpty(), remis);
    QCOMPARE(w->Frame2->isHidden(), remis);
    QCOMPARE(env.lire("wmmyn338r.gzk"), noms({"Intruder"}));
    QCOMPARE(g.fichier_groupe, courant);
}

void TestGestionGroupes::fermer_data()
{
    QTest::addColumn<QString>("bouton");
    QTest::newRow("Ok") << "Commande1";
    QTest::newRow("Cancel") << "Commande2";
}

void TestGestionGroupes::fermer()
{
    QFETCH(QString, bouton);
    tavtest::Environnement env;
    tav::CreerGroupe* w = ouvrir(env);
    const QByteArray avant = mg::encoderFiche(g.fiche_eleve);
    QVERIFY(tavtest::cliquerElement(w->Fichier1, "cm1.tav"));
    g.fichier_groupe = QStringLiteral("cm1.tav");
    QPointer<tav::CreerGroupe> p(w);
    tavtest::cliquerSur(w, bouton);
    QCOMPARE(g.fichier_groupe, QStringLiteral("inconnue.tav"));
    QCOMPARE(mg::encoderFiche(g.fiche_eleve), avant);
    QVERIFY(!rt::Registre::existante("creer_groupe"));
    QVERIFY(tavtest::attendreQue([&p] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return p.isNull();
    }));
}

void TestGestionGroupes::refus_data()
{
    QTest::addColumn<QString>("langue");
    QTest::addColumn<QString>("effacement");
    QTest::addColumn<QString>("remise");
    QTest::newRow("English") << "English" << " 3 Pupils are working!\rDelete impossible!" << "Pupils are working!";
    QTest::newRow("Français") << QString::fromUtf8("Français")
                              << QString::fromUtf8("Il y a 3 élève(s) entrain de travailler! \rSuppression impossible!")
                              << QString::fromUtf8("Elève(s) entrain de travailler! ");
    QTest::newRow("another language, no line break")
        << "Occitan" << " 3 Pupils are working!Delete impossible!" << "Pupils are working!";
}

void TestGestionGroupes::refus()
{
    QFETCH(QString, langue);
    QFETCH(QString, effacement);
    QFETCH(QString, remise);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    g.langue = langue;
    QCOMPARE(tav::refus_effacement(3), effacement);
    QCOMPARE(tav::refus_reinitialisation(), remise);
}

void TestGestionGroupes::drapeauxDuGroupe()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    QDir().mkpath(env.programme() + "flags");
    for (const char* n : {"Annacm1.flg", ".bobcm1.flg", "ZoeXCM1.FLG", "Annacm2.flg", "cm1.flg.old"})
        env.ecrire(QStringLiteral("flags/") + n, QByteArray(40, 'x'));
    // A pupil whose name starts with "." has a hidden flag; it counts.
    QCOMPARE(mg::Drapeau::compter(env.programme(), "cm1.tav"), 3);
    // A group name the flag names write coded is matched coded.
    mg::Drapeau d(env.programme());
    QCOMPARE(d.prendre(mg::nom20("Anna"), "a%b.tav"), mg::Prise::Prise);
    QCOMPARE(mg::Drapeau::compter(env.programme(), "a%b.tav"), 1);
    QCOMPARE(tav::eleves_au_travail("a%b.tav"), 1);
    // The purge took the stale ones of every group, not the held one.
    QCOMPARE(QDir(env.programme() + "flags").entryList(QDir::Files | QDir::Hidden),
             QStringList({"Annaa%25b.flg", "cm1.flg.old"}));
}

// Erasing or resetting a group after the count of its pupils at work. What
// only looks like a flag in the flags folder (a link of a flag's name to a
// file elsewhere, a folder of a flag's name) holds no pupil: the gesture
// goes on, and leaves them, and what the link leads to, as they are. A
// flags folder that is there but cannot be read may hold the flags of
// pupils at work: the group is left alone and the teacher told why.
void TestGestionGroupes::dossierDesDrapeaux_data()
{
    QTest::addColumn<QString>("bouton"); // Command2 erase, Command3 reset
    QTest::addColumn<QString>("flags");  // "pieges": a link and a folder of flag names; "link": flags a link;
                                         // "closed": flags closed to this user, Bob of cm1 at work
    QTest::addColumn<QString>("message"); // "" the question comes, answered yes; %1 the program folder

    const QString efface = QStringLiteral("The group was not erased");
    const QString remis = QStringLiteral("The results were not set back to zero");
    const QString lien = QStringLiteral(": the program does not write through a link. Put the file or folder itself "
                                        "in place of the link.\n\n%1flags/: the flags folder is a link");
    const QString ferme = QStringLiteral(": this computer may not open the folder. Let the users of this computer "
                                         "open and write in the folder named below.\n\n%1flags/: the users of this "
                                         "computer may not open the folder (Permission denied)");
    QTest::newRow("erase, a link and a folder of flag names") << "Command2" << "pieges" << "";
    QTest::newRow("reset, a link and a folder of flag names") << "Command3" << "pieges" << "";
    QTest::newRow("erase, flags a link") << "Command2" << "link" << efface + lien;
    QTest::newRow("reset, flags a link") << "Command3" << "link" << remis + lien;
    QTest::newRow("erase, flags closed, a pupil at work") << "Command2" << "closed" << efface + ferme;
    QTest::newRow("reset, flags closed, a pupil at work") << "Command3" << "closed" << remis + ferme;
}

void TestGestionGroupes::dossierDesDrapeaux()
{
    QFETCH(QString, bouton);
    QFETCH(QString, flags);
    QFETCH(QString, message);
    tavtest::Environnement env;
    tav::CreerGroupe* w = ouvrir(env);
    const QString dossier = env.programme() + "flags";
    // The folder a link in place of the flags folder leads to, and a file of
    // someone's own elsewhere.
    QTemporaryDir ailleurs;
    QTemporaryDir siens;
    const QString notes = siens.filePath("notes.txt");
    const QByteArray contenu("someone's own notes");
    {
        QFile f(notes);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(contenu);
    }
    Stations stations;
    if (flags == "pieges") {
        QVERIFY(QFile::link(notes, dossier + "/Zoecm1.flg"));
        QVERIFY(QDir().mkpath(dossier + "/Xcm1.flg"));
    } else if (flags == "link") {
        QVERIFY(QDir(dossier).removeRecursively());
        QVERIFY(QFile::link(ailleurs.path(), dossier));
    } else {
        QVERIFY(stations.prendre(env.programme(), {"Bob|cm1.tav"}));
        QVERIFY(QFile::setPermissions(dossier, {}));
    }
    QVERIFY(tavtest::cliquerElement(w->Fichier1, "cm1.tav"));

    tavtest::Repondeur rep;
    QString vu, question;
    if (message.isEmpty())
        repondre(rep, true, &question);
    else
        noterMessage(rep, "aff_msg", &vu);
    {
        // The permissions as a user of the stations meets them.
        const tavtest::PermissionsAppliquees permissions;
        tavtest::cliquerSur(w, bouton);
        QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    }
    QVERIFY(QFile::setPermissions(dossier, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    const bool fait = message.isEmpty();
    QCOMPARE(vu, fait ? QString() : message.arg(env.programme()));
    if (bouton == "Command2") {
        QCOMPARE(env.existe("cm1.tav"), !fait);
    } else {
        QCOMPARE(env.lire("cm1.tav"), fait ? noms({"Anna", "Bob"}) : groupeCm1());
    }
    QCOMPARE(env.existe("cm1.pro"), !fait);
    if (flags == "pieges") {
        QVERIFY(QFileInfo(dossier + "/Zoecm1.flg").isSymLink());
        QVERIFY(QFileInfo(dossier + "/Xcm1.flg").isDir());
    }
    QFile f(notes);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), contenu);
    QCOMPARE(QDir(ailleurs.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

void TestGestionGroupes::groupeFaitAilleurs()
{
    // Another station made the group, with its pupils, after the list was
    // read: the creation neither adds to it nor empties it.
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    env.ecrire("cm9.tav", groupeCm1());
    bool existait = false;
    QVERIFY(mg::FichierGroupe(env.programme(), "cm9.tav").creerAvec({fiche("Zoe", 1)}, existait).ok());
    QVERIFY(existait);
    QCOMPARE(env.lire("cm9.tav"), groupeCm1());
}

QTEST_MAIN(TestGestionGroupes)
#include "test_gestion_groupes.moc"
