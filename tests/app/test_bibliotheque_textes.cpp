// The library picker opened from the main window's menu "Library": the
// texts it lists (the group's own folder or the program folder), where it
// opens, and the text taken by a pick.
#include "app/bibliotheque_textes.h"
#include "app/etat.h"
#include "app/feuille1.h"
#include "runtime/couleurs.h"
#include "runtime/echelle.h"
#include "runtime/formes.h"
#include "tests/support/boites.h"
#include "tests/support/environnement.h"
#include "tests/support/listes.h"

#include <QDir>
#include <QTest>

using tav::g;

namespace {

// The texts share the same tail and differ in their first sentence, so comparing g.texte_courant
// with one of them tells which file was loaded.
QByteArray texte(const char* debut)
{
    return QByteArray(debut) + " The keeper climbs the stairs every evening. Ships see the light from far "
                               "away. The sea is calm tonight and the wind has gone.";
}

const QByteArray kIntro = texte("The lighthouse stands on the rock.");

// Builds the folder first and the form last. choix() finds the group flag and the intro text
// already set when this returns, so the files must be on disk before the form is created.
tav::Feuille1* fenetre(const tavtest::Environnement& env, bool groupe, bool textesGroupe)
{
    tavtest::preparerEtat(env, 1.5);
    env.ecrire("intro.txt", kIntro);
    env.ecrire("b.txt", texte("Text b."));
    // The upper-case extension must still be listed, and the list is sorted without regard to
    // case: a.TXT, b.txt, intro.txt, Zed.txt. A case-sensitive sort would put Zed.txt first.
    env.ecrire("a.TXT", texte("Text a."));
    env.ecrire("Zed.txt", texte("Text zed."));
    // This file, notes.dat and the folder dossier.txt must stay out of the list: a dot file,
    // another extension, and a directory whose name merely ends like a text.
    env.ecrire(".cache.txt", texte("Hidden."));
    env.ecrire("notes.dat", "not a text");
    QDir().mkpath(env.programme() + "dossier.txt");
    if (groupe) {
        env.ecrire("defaut.dat", "cm1.tav\r\n");
        // Written even when the group has no text, so the cm1 folder exists and the picker has an
        // empty library to show.
        env.ecrire("cm1/liste.da1", "words");
        if (textesGroupe) {
            env.ecrire("cm1/lecture.txt", texte("Text of the group."));
            env.ecrire("cm1/autre.txt", texte("Another text of the group."));
        }
    }
    tav::Feuille1* f = rt::forme<tav::Feuille1>();
    // Keeps the form's timer from firing while the picker is open.
    f->Timer1->setEnabled(false);
    return f;
}

} // namespace

class TestBibliothequeTextes : public QObject {
    Q_OBJECT
private slots:
    void choix_data();
    void choix();
};

void TestBibliothequeTextes::choix_data()
{
    QTest::addColumn<bool>("groupe");
    QTest::addColumn<bool>("textesGroupe");
    QTest::addColumn<QString>("geste"); // click, keys, cancel
    QTest::addColumn<QString>("nom");   // the file clicked
    QTest::addColumn<QStringList>("liste");
    const QStringList programme = {"a.TXT", "b.txt", "intro.txt", "Zed.txt"};
    QTest::newRow("program folder, a click picks") << false << false << "click" << "b.txt" << programme;
    QTest::newRow("group folder only") << true << true << "click" << "lecture.txt"
                                       << QStringList{"autre.txt", "lecture.txt"};
    QTest::newRow("arrow keys move, Enter picks") << false << false << "keys" << "" << programme;
    QTest::newRow("Cancel") << false << false << "cancel" << "" << programme;
    // An empty group folder gives an empty list; the picker does not fall back on the program
    // folder's texts.
    QTest::newRow("group library without a text") << true << false << "cancel" << "" << QStringList();
}

void TestBibliothequeTextes::choix()
{
    QFETCH(bool, groupe);
    QFETCH(bool, textesGroupe);
    QFETCH(QString, geste);
    QFETCH(QString, nom);
    QFETCH(QStringList, liste);
    tavtest::Environnement env;
    tav::Feuille1* f = fenetre(env, groupe, textesGroupe);
    QCOMPARE(g.bibliotheque_groupe, groupe ? 1 : 0);
    QCOMPARE(g.texte_courant, QString::fromLatin1(kIntro));

    tavtest::Repondeur rep;
    QStringList vue;
    QPoint place;
    QColor fond;
    QString choisiAvantEntree;
    bool ouvertApresFleches = false;
    // Registered before the menu action is triggered, because the picker is answered while
    // trigger() is still running. A QVERIFY that fails in here leaves the lambda alone, and the
    // checks after trigger() still run.
    rep.attendre("bibliotheque", [&](QWidget* w) {
        auto* b = static_cast<tav::Bibliotheque*>(w);
        vue = tavtest::elements(b->File1);
        // Both are window positions, so the difference does not depend on where the main window
        // was placed.
        place = b->pos() - f->pos();
        fond = rt::fond(b->File1);
        if (geste == QLatin1String("click")) {
            QVERIFY(tavtest::cliquerElement(b->File1, nom));
        } else if (geste == QLatin1String("keys")) {
            b->File1->setFocus();
            QTest::keyClick(b->File1, Qt::Key_Down);
            QTest::keyClick(b->File1, Qt::Key_Down);
            ouvertApresFleches = b->isVisible();
            // Read before Enter: moving with the arrows must leave the choice at ".txt" and the
            // picker open.
            choisiAvantEntree = g.texte_choisi;
            QVERIFY(b->File1->currentItem());
            // The row left nom empty; filling it with the highlighted item lets the final checks
            // treat Enter like a click on that name.
            nom = b->File1->currentItem()->text();
            QTest::keyClick(b->File1, Qt::Key_Return);
        } else {
            tavtest::cliquerSur(b, QStringLiteral("Command1"));
        }
    });
    f->action("bib")->trigger();
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(vue, liste);
    // 700 scaled twips right of and below the main window's corner.
    QCOMPARE(place, QPoint(rt::enPixels(700 * 1.5), rt::enPixels(700 * 1.5)));
    QCOMPARE(fond, QColor(255, 255, 0));
    QVERIFY(!rt::Registre::existante("bibliotheque"));
    if (geste == QLatin1String("keys")) {
        QVERIFY(ouvertApresFleches);
        QCOMPARE(choisiAvantEntree, QStringLiteral(".txt"));
    }

    // An empty nom now means Cancel, since the keys case has filled it in. The text loaded at the
    // start must still be current.
    if (nom.isEmpty()) {
        QCOMPARE(g.texte_choisi, QStringLiteral(".txt"));
        QCOMPARE(g.texte_courant, QString::fromLatin1(kIntro));
        QCOMPARE(g.fichier_texte, QStringLiteral("intro.txt"));
        return;
    }
    QCOMPARE(g.texte_choisi, nom);
    QCOMPARE(g.fichier_texte, nom);
    // The globals hold the bare file name even for a group, so the folder is added here:
    // lecture.txt is read back from cm1/lecture.txt.
    QCOMPARE(g.texte_courant, QString::fromLatin1(env.lire(groupe ? "cm1/" + nom : nom)));
}

QTEST_MAIN(TestBibliothequeTextes)
#include "test_bibliotheque_textes.moc"
