// The odd-one-out theme editor driven as a teacher drives it: themes typed
// word by word, paged through, added and deleted, files saved, opened and
// printed, with the limits and their messages; the saved file read back
// the way the main program's odd-one-out exercise reads it.
#include "app/analyse.h"
#include "runtime/accessibilite.h"
#include "runtime/echelle.h"
#include "runtime/formes.h"
#include "runtime/imprimante.h"
#include "runtime/pointeur.h"
#include "tests/support/boites.h"
#include "tests/support/environnement.h"
#include "tests/support/kalmeno.h"
#include "tests/support/listes.h"
#include "utilities/editeur_themes.h"
#include "utilities/intro.h"
#include "utilities/fichier_intrus.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

using rt::ElementPage;
using tavtest::MessageVu;
using tavtest::message;

namespace {

const QList<QStringList> kThemes{
    QString::fromUtf8("fruit apple pear plum fig lime kiwi date peach melon grape lemon").split(' '),
    QString::fromUtf8("animal cat dog cow pig hen fox owl bat rat yak emu").split(' '),
    QString::fromUtf8("colour red blue green black white pink brown grey gold cyan café").split(' '),
    QString::fromUtf8("tool saw axe drill file").split(' '),
};

QByteArray donnee(const char* nom)
{
    return tavtest::contenuFichier(QFINDTESTDATA(QStringLiteral("donnees/") + QLatin1String(nom)));
}

kal::FormIntrus* editeur()
{
    tavtest::demarrerKalmeno();
    return tavtest::ouvrirEditeur<kal::FormIntrus>("intrus");
}

void cliquer(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

// Each item typed into the field, then Enter.
void taper(kal::FormIntrus* e, const QStringList& items)
{
    for (const QString& item : items)
        tavtest::taper(e->mot_saisi, item + QLatin1Char('\n'));
}

// n themes of 12 items ("t<i>w<k>"), each but the last followed by New
// topic; the last one holds `dernier` items.
void remplir(kal::FormIntrus* e, int n, int dernier = 12)
{
    for (int i = 1; i <= n; ++i) {
        QStringList items;
        for (int k = 0; k < (i == n ? dernier : 12); ++k)
            items << QStringLiteral("t%1w%2").arg(i).arg(k);
        taper(e, items);
        if (i < n)
            cliquer(e->nouveau_theme);
    }
}

QStringList liste(kal::FormIntrus* e)
{
    return tavtest::elements(e->listmot);
}

// "theme shown / count / items".
QString compteurs(kal::FormIntrus* e)
{
    return e->lig_courante->text() + QLatin1Char('/') + e->nombre_lig->text() + QLatin1Char('/')
           + e->nombre_mots->text();
}

void dialogue(kal::FormIntrus* e, QPushButton* b, const QString& chemin)
{
    tavtest::Repondeur rep;
    tavtest::repondreFichier(rep, chemin);
    cliquer(b);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    Q_UNUSED(e);
}

} // namespace

class TestEditeurThemes : public QObject {
    Q_OBJECT
private:
    QString m_pdf;

private slots:
    void init()
    {
        m_pdf = QDir::tempPath() + QStringLiteral("/kalmeno_itr_%1.pdf").arg(QCoreApplication::applicationPid());
        QFile::remove(m_pdf);
        rt::Imprimante::setSortiePdf(m_pdf);
    }
    void cleanup()
    {
        rt::Imprimante::setSortiePdf(QString());
        QFile::remove(m_pdf);
    }

    void chargement();
    void creerEnregistrerRelire();
    void ouvrirParcourir();
    void fichierVide();
    void limites_data();
    void limites();
    void quaranteNeufThemes();
    void supprimerTheme_data();
    void supprimerTheme();
    void editionDesMots();
    void motChoisiSansSouris_data();
    void motChoisiSansSouris();
    void lectureImpossible_data();
    void lectureImpossible();
    void erreurEcriture();
    void fin_data();
    void fin();
    void impression();
    void impressionLongue();
    void aides();
};

void TestEditeurThemes::chargement()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    kal::FormIntrus* e = editeur();
    QVERIFY(e);
    QCOMPARE(e->windowTitle(), QStringLiteral("Intrder"));
    QCOMPARE(compteurs(e), QStringLiteral("1/1/0"));
    QCOMPARE(e->ouvrir->text(), QStringLiteral("Open Intruder file "));
    QCOMPARE(e->nouveau_theme->text(), QStringLiteral("New topic"));
    QVERIFY(e->Label3->isHidden() && e->Label8->isHidden());
    // The Help menu states both limits.
    const MessageVu vu = message([e] { e->aide->trigger(); });
    QCOMPARE(vu.texte, QStringLiteral("min 4 topics per file are needed! 12 words are needed per topic!"));
}

void TestEditeurThemes::creerEnregistrerRelire()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    kal::FormIntrus* e = editeur();
    cliquer(e->creer);
    for (int i = 0; i < kThemes.size(); ++i) {
        taper(e, kThemes.at(i));
        if (i + 1 < kThemes.size())
            cliquer(e->nouveau_theme);
    }
    QCOMPARE(compteurs(e), QStringLiteral("4/4/5"));
    QCOMPARE(e->theme->text(), QStringLiteral("tool"));
    // No extension is added to the name typed.
    const QString chemin = env.programme() + QStringLiteral("listea.itr");
    dialogue(e, e->sauver, chemin);
    QCOMPARE(env.lire(QStringLiteral("listea.itr")), donnee("quatre.itr"));
    QCOMPARE(e->nom_fichier, chemin);

    // The main program's reader takes the four themes and every word.
    QStringList lues;
    QCOMPARE(kal::lire_fichier_intrus(chemin, kal::kMaxThemesExercice, lues), kal::EtatFichierIntrus::Lu);
    QCOMPARE(lues.size(), 4);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(tav::decouper(lues.at(i), tav::OptionsMots::mots()), kThemes.at(i));
}

void TestEditeurThemes::ouvrirParcourir()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    env.ecrire(QStringLiteral("quatre.itr"), donnee("quatre.itr"));
    kal::FormIntrus* e = editeur();
    dialogue(e, e->ouvrir, env.programme() + QStringLiteral("quatre.itr"));
    QCOMPARE(compteurs(e), QStringLiteral("1/4/12"));
    QCOMPARE(liste(e), kThemes.at(0));
    QCOMPARE(e->theme->text(), QStringLiteral("fruit"));
    // Previous on theme 1 shows the last theme, Next on the last shows 1.
    cliquer(e->precedente);
    QCOMPARE(compteurs(e), QStringLiteral("4/4/5"));
    QCOMPARE(liste(e), kThemes.at(3));
    // Five items do not leave a theme.
    const MessageVu vu = message([e] { cliquer(e->suivante); });
    QCOMPARE(vu.texte, QStringLiteral("12 words are needed per topic!"));
    QCOMPARE(compteurs(e), QStringLiteral("4/4/5"));
    taper(e, {"a", "b", "c", "d", "e", "f", "g"});
    cliquer(e->suivante);
    QCOMPARE(compteurs(e), QStringLiteral("1/4/12"));
    cliquer(e->suivante);
    QCOMPARE(liste(e), kThemes.at(1));

    // Saved again: the themes shown are rebuilt, the others written back
    // as read; read again, every word comes back in order.
    dialogue(e, e->sauver, env.programme() + QStringLiteral("copie.itr"));
    QStringList lues;
    QCOMPARE(kal::lire_fichier_intrus(env.programme() + QStringLiteral("copie.itr"), kal::kMaxThemesEditeur, lues),
             kal::EtatFichierIntrus::Lu);
    QCOMPARE(lues.size(), 4);
    QCOMPARE(kal::mots_theme(lues.at(2)), kThemes.at(2));
    const QStringList ajoutes{"a", "b", "c", "d", "e", "f", "g"};
    QCOMPARE(kal::mots_theme(lues.at(3)), kThemes.at(3) + ajoutes);
    QVERIFY(env.lire(QStringLiteral("copie.itr")).startsWith("  fruit apple pear "));

    // Create, the save declined: an empty table, the name kept.
    const MessageVu offre = message([e] { cliquer(e->creer); }, QMessageBox::No);
    QCOMPARE(offre.texte, QStringLiteral("save the words ?"));
    QCOMPARE(compteurs(e), QStringLiteral("1/1/0"));
    QVERIFY(e->lignes[1].isEmpty() && e->lignes[2].isEmpty() && e->theme->text().isEmpty());
    QCOMPARE(e->nom_fichier, env.programme() + QStringLiteral("copie.itr"));
}

// An empty theme file opens as one empty theme, as a new table: the theme
// typed into it stays when a new topic is added.
void TestEditeurThemes::fichierVide()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    env.ecrire(QStringLiteral("vide.itr"), QByteArray());
    kal::FormIntrus* e = editeur();
    dialogue(e, e->ouvrir, env.programme() + QStringLiteral("vide.itr"));
    QCOMPARE(compteurs(e), QStringLiteral("1/1/0"));
    QCOMPARE(e->nb_themes, 1);
    taper(e, kThemes.at(0));
    QCOMPARE(compteurs(e), QStringLiteral("1/1/12"));
    cliquer(e->nouveau_theme);
    QCOMPARE(compteurs(e), QStringLiteral("2/2/0"));
    QCOMPARE(kal::mots_theme(e->lignes[1]), kThemes.at(0));
    taper(e, kThemes.at(1));
    cliquer(e->precedente);
    QCOMPARE(compteurs(e), QStringLiteral("1/2/12"));
    QCOMPARE(liste(e), kThemes.at(0));
    QCOMPARE(e->theme->text(), QStringLiteral("fruit"));
}

void TestEditeurThemes::limites_data()
{
    QTest::addColumn<int>("themes");   // themes typed (12 items each but the last)
    QTest::addColumn<int>("dernier");  // items of the last one
    QTest::addColumn<QString>("bouton");
    QTest::addColumn<QString>("texte");
    const QString douze = QStringLiteral("12 words are needed per topic!");
    QTest::newRow("New topic, 11 items") << 1 << 11 << "nouveau_theme" << douze;
    QTest::newRow("Next, 11 items") << 2 << 11 << "suivante" << douze;
    QTest::newRow("Previous, 0 items") << 2 << 0 << "precedente" << douze;
    QTest::newRow("Save, 3 themes") << 3 << 12 << "sauver" << "min 4 topics per file are needed!";
    QTest::newRow("Save, 4 themes, 4 items") << 4 << 4 << "sauver" << douze;
}

void TestEditeurThemes::limites()
{
    QFETCH(int, themes);
    QFETCH(int, dernier);
    QFETCH(QString, bouton);
    QFETCH(QString, texte);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    kal::FormIntrus* e = editeur();
    remplir(e, themes, dernier);
    const QString avant = compteurs(e);
    const QStringList items = liste(e);
    const MessageVu vu = message([e, bouton] { tavtest::cliquerSur(e->contenu, bouton); });
    QCOMPARE(vu.texte, texte);
    QCOMPARE(vu.titre, QStringLiteral("Kalmeno"));
    QCOMPARE(compteurs(e), avant);
    QCOMPARE(liste(e), items);
    QVERIFY(QDir(env.programme()).entryList({"*.itr"}, QDir::Files).isEmpty());
}

void TestEditeurThemes::quaranteNeufThemes()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    kal::FormIntrus* e = editeur();
    remplir(e, 48);
    cliquer(e->nouveau_theme);
    QCOMPARE(compteurs(e), QStringLiteral("49/49/0"));
    // Past 48 themes Append does nothing: the 49th theme stays empty, and
    // New topic adds no 50th.
    taper(e, {"plus"});
    QCOMPARE(compteurs(e), QStringLiteral("49/49/0"));
    const MessageVu vu = message([e] { cliquer(e->nouveau_theme); });
    QCOMPARE(vu.texte, QStringLiteral("12 words are needed per topic!"));
    QCOMPARE(compteurs(e), QStringLiteral("49/49/0"));
    // Delete topic removes it; a file of 48 themes is then saved.
    message([e] { cliquer(e->sup_theme); }, QMessageBox::Yes);
    QCOMPARE(compteurs(e), QStringLiteral("1/48/12"));
    dialogue(e, e->sauver, env.programme() + QStringLiteral("grand.itr"));
    QCOMPARE(env.lire(QStringLiteral("grand.itr")).count("\r\n"), 48);
}

void TestEditeurThemes::supprimerTheme_data()
{
    QTest::addColumn<int>("themes");
    QTest::addColumn<int>("montre");   // theme shown when deleting
    QTest::addColumn<bool>("oui");
    QTest::addColumn<QString>("apres");  // counters after
    QTest::addColumn<QString>("tete");   // heading shown after
    QTest::newRow("theme 2 of 5") << 5 << 2 << true << "2/4/12" << "t3w0";
    QTest::newRow("theme 5 of 5") << 5 << 5 << true << "1/4/12" << "t1w0";
    QTest::newRow("answer No") << 5 << 2 << false << "2/5/12" << "t2w0";
    QTest::newRow("one theme") << 1 << 1 << true << "1/1/12" << "t1w0";
}

void TestEditeurThemes::supprimerTheme()
{
    QFETCH(int, themes);
    QFETCH(int, montre);
    QFETCH(bool, oui);
    QFETCH(QString, apres);
    QFETCH(QString, tete);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    kal::FormIntrus* e = editeur();
    remplir(e, themes);
    // Bounded: a Next that never reaches the theme fails, it does not spin.
    for (int i = 0; i < themes && e->theme_courant != montre; ++i)
        cliquer(e->suivante);
    QCOMPARE(e->theme_courant, montre);
    const MessageVu vu = message([e] { cliquer(e->sup_theme); }, oui ? QMessageBox::Yes : QMessageBox::No);
    QCOMPARE(vu.texte, QStringLiteral("Delete?"));
    QCOMPARE(compteurs(e), apres);
    QCOMPARE(e->theme->text(), tete);
    // The lines above the count are emptied.
    QVERIFY(e->lignes[e->nb_themes + 1].isEmpty());
}

void TestEditeurThemes::editionDesMots()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    kal::FormIntrus* e = editeur();
    // Replace and Delete with a word typed but none selected do nothing.
    taper(e, {"fruit", "apple", "pear"});
    // Append waits for a click into the field or a key typed in it.
    QVERIFY(!e->ajouter->isEnabled());
    QTest::mouseClick(e->mot_saisi, Qt::LeftButton);
    QVERIFY(e->ajouter->isEnabled());
    tavtest::taper(e->mot_saisi, QStringLiteral("plum"));
    cliquer(e->modifier);
    cliquer(e->supprimer);
    QCOMPARE(liste(e), QStringList({"fruit", "apple", "pear"}));
    cliquer(e->ajouter);
    QCOMPARE(compteurs(e), QStringLiteral("1/1/4"));

    // Replace the heading: the label follows.
    QListWidgetItem* tete = e->listmot->item(0);
    QTest::mouseClick(e->listmot->viewport(), Qt::LeftButton, {}, e->listmot->visualItemRect(tete).center());
    QCOMPARE(e->mot_saisi->text(), QStringLiteral("fruit"));
    QVERIFY(e->modifier->isEnabled() && e->supprimer->isEnabled() && !e->ajouter->isEnabled());
    e->mot_saisi->clear();
    tavtest::taper(e->mot_saisi, QStringLiteral("fruits"));
    cliquer(e->modifier);
    QCOMPARE(e->theme->text(), QStringLiteral("fruits"));
    QCOMPARE(liste(e), QStringList({"fruits", "apple", "pear", "plum"}));
    QVERIFY(!e->modifier->isEnabled() && !e->supprimer->isEnabled());

    // A double click deletes; deleting the heading makes the next item
    // item 0.
    QListWidgetItem* poire = e->listmot->item(2);
    // A double click is a click, then the second press.
    QTest::mouseClick(e->listmot->viewport(), Qt::LeftButton, {}, e->listmot->visualItemRect(poire).center());
    QTest::mouseDClick(e->listmot->viewport(), Qt::LeftButton, {}, e->listmot->visualItemRect(poire).center());
    QCOMPARE(liste(e), QStringList({"fruits", "apple", "plum"}));
    QTest::mouseClick(e->listmot->viewport(), Qt::LeftButton, {},
                      e->listmot->visualItemRect(e->listmot->item(0)).center());
    cliquer(e->supprimer);
    QCOMPARE(liste(e), QStringList({"apple", "plum"}));
    QCOMPARE(compteurs(e), QStringLiteral("1/1/2"));

    // A comma or a double quote would cut the line in two for both
    // readers: the field never holds one.
    tavtest::taper(e->mot_saisi, QStringLiteral("a,b\"c"));
    QCOMPARE(e->mot_saisi->text(), QStringLiteral("abc"));
    // An item with a blank is kept as typed and comes back as two words.
    e->mot_saisi->clear();
    tavtest::taper(e->mot_saisi, QStringLiteral("ice cream\n"));
    e->ranger_theme();
    QCOMPARE(e->lignes[1], QStringLiteral("  apple plum ice cream "));
    QCOMPARE(kal::mots_theme(e->lignes[1]), QStringList({"apple", "plum", "ice", "cream"}));
}

void TestEditeurThemes::motChoisiSansSouris_data()
{
    QTest::addColumn<bool>("auClavier");
    QTest::newRow("the arrow, the list having the focus") << true;
    QTest::newRow("a screen reader's selection through the bus") << false;
}

// A word chosen in the list without the pointer goes into the field, ready
// to be replaced or deleted, as a click puts it there.
void TestEditeurThemes::motChoisiSansSouris()
{
    QFETCH(bool, auClavier);
    rt::installerAccessibilite();
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    kal::FormIntrus* e = editeur();
    taper(e, {"fruit", "apple", "pear"});
    QVERIFY(e->mot_saisi->text().isEmpty());
    if (auClavier) {
        e->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(e->window()));
        e->listmot->setFocus(Qt::TabFocusReason);
        e->listmot->setCurrentRow(0, QItemSelectionModel::NoUpdate);
        QTest::keyClick(e->listmot, Qt::Key_Down);
    } else {
        QAccessibleInterface* ligne = QAccessible::queryAccessibleInterface(e->listmot)->child(1);
        QVERIFY(ligne && ligne->actionInterface());
        ligne->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    }
    QTRY_COMPARE_WITH_TIMEOUT(e->mot_saisi->text(), QStringLiteral("apple"), 60000);
    QVERIFY(e->modifier->isEnabled() && e->supprimer->isEnabled() && !e->ajouter->isEnabled());
    cliquer(e->supprimer);
    QCOMPARE(liste(e), QStringList({"fruit", "pear"}));
}

void TestEditeurThemes::lectureImpossible_data()
{
    QTest::addColumn<int>("lignes"); // lines of the file
    QTest::addColumn<bool>("lu");
    QTest::newRow("51 lines") << 51 << false;
    QTest::newRow("50 lines") << 50 << true;
    QTest::newRow("empty lines count") << 4 << true;
}

void TestEditeurThemes::lectureImpossible()
{
    QFETCH(int, lignes);
    QFETCH(bool, lu);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    const QString chemin = env.programme() + QStringLiteral("f.itr");
    {
        QByteArray octets;
        for (int i = 1; i <= lignes; ++i)
            octets += i == 2 ? QByteArray("\r\n") : QByteArray("  h%1 a b c \r\n").replace("%1", QByteArray::number(i));
        env.ecrire(QStringLiteral("f.itr"), octets);
    }
    kal::FormIntrus* e = editeur();
    taper(e, {"keep", "these"});
    if (!lu) {
        // A file gone meanwhile says so the same way.
        const QString absent = env.programme() + QStringLiteral("absent.itr");
        const MessageVu manque = message([e, absent] { QVERIFY(!e->lire_intrus(absent)); });
        QCOMPARE(manque.texte, QStringLiteral("File ") + absent + QStringLiteral(" don't exist!"));
        QCOMPARE(e->nb_themes, 1);
    }
    tavtest::Repondeur rep;
    MessageVu vu;
    tavtest::repondreFichier(rep, chemin);
    if (!lu)
        tavtest::repondreMessage(rep, QMessageBox::Ok, &vu);
    cliquer(e->ouvrir);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    if (lu) {
        QCOMPARE(e->nb_themes, lignes);
        QCOMPARE(compteurs(e), QStringLiteral("1/%1/4").arg(lignes));
        // An empty line is a theme without words.
        QCOMPARE(e->lignes[2], QStringLiteral(" "));
    } else {
        QCOMPARE(vu.texte, QStringLiteral("File ") + chemin + QStringLiteral(" don't exist!"));
        QCOMPARE(compteurs(e), QStringLiteral("1/1/2"));
        QCOMPARE(liste(e), QStringList({"keep", "these"}));
    }
    // The six buttons are available after a failed read too.
    QVERIFY(e->sauver->isEnabled() && e->suivante->isEnabled() && e->imprimer->isEnabled());
}

void TestEditeurThemes::erreurEcriture()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    env.ecrire(QStringLiteral("dossier.itr"), donnee("quatre.itr"));
    kal::FormIntrus* e = editeur();
    remplir(e, 4, 5);
    // A folder in the way: the file is not written, and the teacher is told.
    QVERIFY(QDir().mkpath(env.programme() + QStringLiteral("rep.itr")));
    bool ecrit = true;
    const MessageVu vu = message([e, &ecrit, &env] { ecrit = e->ecrire_intrus(env.programme() + "rep.itr"); });
    QVERIFY(!ecrit);
    const QString ecart = tavtest::ecartErreurEnregistrement(vu, env.programme() + QStringLiteral("rep.itr"));
    QVERIFY2(ecart.isEmpty(), qPrintable(ecart));
    QVERIFY(QFileInfo(env.programme() + QStringLiteral("rep.itr")).isDir());
    QCOMPARE(e->nb_themes, 4);
}

void TestEditeurThemes::fin_data()
{
    QTest::addColumn<int>("themes");    // 0: nothing stored yet
    QTest::addColumn<int>("dernier");
    QTest::addColumn<int>("reponse");   // 0 no question, 1 No, 2 Yes
    QTest::addColumn<QString>("message");  // after Yes, "" for none
    QTest::addColumn<QString>("nom");       // typed in the save dialog
    QTest::addColumn<bool>("ferme");
    QTest::newRow("first theme being typed") << 1 << 5 << 0 << "" << "" << true;
    QTest::newRow("No") << 4 << 12 << 1 << "" << "" << true;
    QTest::newRow("Yes, 3 themes") << 3 << 12 << 2 << "min 4 topics per file are needed!" << "" << false;
    QTest::newRow("Yes, 4 themes, 3 items") << 4 << 3 << 2 << "12 words are needed per topic!" << "" << true;
    QTest::newRow("Yes, saved") << 4 << 5 << 2 << "" << "fin.itr" << true;
}

void TestEditeurThemes::fin()
{
    QFETCH(int, themes);
    QFETCH(int, dernier);
    QFETCH(int, reponse);
    QFETCH(QString, message);
    QFETCH(QString, nom);
    QFETCH(bool, ferme);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    kal::FormIntrus* e = editeur();
    remplir(e, themes, dernier);
    tavtest::Repondeur rep;
    MessageVu question;
    MessageVu vu;
    if (reponse > 0)
        tavtest::repondreMessage(rep, reponse == 2 ? QMessageBox::Yes : QMessageBox::No, &question);
    if (!message.isEmpty())
        tavtest::repondreMessage(rep, QMessageBox::Ok, &vu);
    if (!nom.isEmpty())
        tavtest::repondreFichier(rep, env.programme() + nom);
    cliquer(e->fin);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    if (reponse > 0)
        QCOMPARE(question.texte, QStringLiteral("save the words ?"));
    QCOMPARE(vu.texte, message);
    QCoreApplication::processEvents();
    QCOMPARE(rt::existante<kal::FormIntrus>() == nullptr, ferme);
    if (!nom.isEmpty())
        QCOMPARE(env.lire(nom).count("\r\n"), 4);
    if (ferme) {
        // Opened again, the editor starts afresh.
        kal::FormIntrus* nouveau = editeur();
        QCOMPARE(compteurs(nouveau), QStringLiteral("1/1/0"));
        QVERIFY(nouveau->lignes[1].isEmpty());
    }
}

void TestEditeurThemes::impression()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    env.ecrire(QStringLiteral("quatre.itr"), donnee("quatre.itr"));
    kal::FormIntrus* e = editeur();
    // No file chosen: the heading alone; theme 1 never stored: its number.
    cliquer(e->imprimer);
    QCOMPARE(rt::pointeurEcran(), rt::Pointeur::Fleche);
    const QList<ElementPage> vide = rt::Imprimante::instance().page();
    QCOMPARE(vide.size(), 3);
    QCOMPARE(vide.at(0).texte, QStringLiteral("Words of the file "));
    QCOMPARE(vide.at(2).texte, QStringLiteral("1 "));

    const QString chemin = env.programme() + QStringLiteral("quatre.itr");
    dialogue(e, e->ouvrir, chemin);
    // Theme 1 shown and left: rebuilt; the others as read. A change not
    // stored is not printed.
    cliquer(e->suivante);
    taper(e, {"unstored"});
    cliquer(e->imprimer);
    QVERIFY(QFileInfo(m_pdf).size() > 0);
    const QList<ElementPage> page = rt::Imprimante::instance().page();
    QCOMPARE(page.size(), 2 + 4 * 2);
    QCOMPARE(page.at(0).texte, QStringLiteral("Words of the file ") + chemin);
    QCOMPARE(page.at(0).x, 1.0);
    QCOMPARE(page.at(0).y, 1.0);
    QCOMPARE(page.at(1).texte, QString(page.at(1).texte.size(), QLatin1Char('_')));
    QVERIFY(page.at(1).texte.size() > 40);
    for (int i = 0; i < 4; ++i) {
        const ElementPage& numero = page.at(2 + 2 * i);
        const ElementPage& mots = page.at(3 + 2 * i);
        QCOMPARE(numero.texte, QStringLiteral("%1 ").arg(i + 1));
        QCOMPARE(numero.x, 1.0);
        QCOMPARE(mots.y, numero.y);
        QVERIFY(mots.x > numero.x);
        QCOMPARE(mots.taillePolice, 10.0);
        QCOMPARE(mots.feuille, 1);
        const QString blancs = i == 0 ? QStringLiteral("  ") : QStringLiteral(" ");
        QVERIFY2(mots.texte.startsWith(blancs + kThemes.at(i).first()), qPrintable(mots.texte));
        QCOMPARE(kal::mots_theme(mots.texte), kThemes.at(i));
        if (i > 0)
            QVERIFY(mots.y > page.at(1 + 2 * i).y);
    }
}

void TestEditeurThemes::impressionLongue()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    rt::Imprimante& p = rt::Imprimante::instance();
    p.setUnite(rt::UnitePapier::Caracteres);
    const double largeur = p.ScaleWidth();
    const double hauteur = p.ScaleHeight();
    p.abandonner();
    const double W = largeur - 25;
    // Lines of words "w<nnn>" (5 characters and a blank), long enough to
    // break twice.
    QString ligne;
    for (int k = 0; ligne.size() < 2.5 * W; ++k)
        ligne += QStringLiteral(" w%1").arg(k % 1000, 3, 10, QLatin1Char('0'));
    QByteArray octets;
    for (int i = 0; i < 50; ++i)
        octets += ligne.trimmed().toLatin1() + "\r\n";
    env.ecrire(QStringLiteral("long.itr"), octets);
    kal::FormIntrus* e = editeur();
    dialogue(e, e->ouvrir, env.programme() + QStringLiteral("long.itr"));
    cliquer(e->imprimer);
    const QList<ElementPage> page = rt::Imprimante::instance().page();
    // Theme 1: its number, then three rows; the continuation rows start 5
    // characters in, on the rows given by the row counter, and the blank at
    // each break is dropped.
    QCOMPARE(page.at(2).texte, QStringLiteral("1 "));
    const ElementPage& r1 = page.at(3);
    const ElementPage& r2 = page.at(4);
    const ElementPage& r3 = page.at(5);
    QCOMPARE(r2.x, 5.0);
    QCOMPARE(r3.x, 5.0);
    QCOMPARE(r2.y, 5.0);
    QCOMPARE(r3.y, 6.0);
    QVERIFY(!r2.texte.startsWith(' ') && !r3.texte.startsWith(' '));
    QCOMPARE(r1.texte + ' ' + r2.texte + ' ' + r3.texte, e->lignes[1]);
    // The break falls before the word whose following blank lies at or past
    // W characters of the line.
    const qsizetype coupure = r1.texte.size() + 1; // the dropped blank, counted from 1
    QVERIFY(e->lignes[1].indexOf(' ', coupure) + 1 >= W);
    QVERIFY(r1.texte.lastIndexOf(' ') + 1 < W);
    // Fifty themes of three rows run over several sheets; a new sheet goes
    // on from its first rows.
    QVERIFY(page.last().feuille >= 2);
    for (const ElementPage& el : page)
        QVERIFY(el.y < hauteur + 1);
    bool suite = false;
    for (qsizetype i = 1; i < page.size(); ++i)
        if (page.at(i).feuille == 2 && page.at(i - 1).feuille == 1)
            suite = page.at(i).y <= 2.0;
    QVERIFY(suite);
}

void TestEditeurThemes::aides()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    kal::FormIntrus* e = editeur();
    const auto visible = [](QLabel* l) { return !l->isHidden(); };
    // Between the topic buttons and the file buttons: the form itself. The
    // pointer starts there (a move to where it already is moves nothing).
    const QPoint coinVide(rt::enPixels(5800), rt::enPixels(3000));
    QTest::mouseMove(e->contenu, coinVide);
    // Switch off: nothing shows.
    rt::existante<kal::Intro>()->aide_activer->setChecked(false);
    QTest::mouseMove(e->ajouter, e->ajouter->rect().center());
    QTest::qWait(50);
    QVERIFY(!visible(e->Label5));
    QTest::mouseMove(e->contenu, coinVide);
    rt::existante<kal::Intro>()->aide_activer->setChecked(true);
    QTest::mouseMove(e->ajouter, e->ajouter->rect().center());
    QTRY_VERIFY(visible(e->Label5));
    QCOMPARE(e->Label5->text(), QStringLiteral("Add the word of the edition field to the list of the words"));
    // The field's label replaces it; the list's label comes beside it.
    QTest::mouseMove(e->mot_saisi, e->mot_saisi->rect().center());
    QTRY_VERIFY(!visible(e->Label5) && visible(e->Label4));
    QTest::mouseMove(e->listmot->viewport(), e->listmot->viewport()->rect().center());
    QTRY_VERIFY(visible(e->Label4) && visible(e->Label3));
    // The form's own background hides them all.
    QTest::mouseMove(e->contenu, coinVide);
    const QList<QLabel*> aides{e->Label3, e->Label4, e->Label5, e->Label6, e->Label7, e->Label8};
    QTRY_VERIFY(std::none_of(aides.begin(), aides.end(), visible));
}

QTEST_MAIN(TestEditeurThemes)
#include "test_editeur_themes.moc"
