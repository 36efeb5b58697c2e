// The mixed-up text sheet printed from a real window into a real PDF file,
// checked on the printer's page model: the heading, one circle per slot of
// the group, the sentences in the order they stand on the screen, cut into
// the tokens they print as, their continuation lines, the picture gone
// after the print, and no printer at all.
#include "app/etat.h"
#include "app/feuille1.h"
#include "app/lanceur.h"
#include "exercises_text/texte_melange.h"
#include "runtime/formes.h"
#include "runtime/hasard.h"
#include "runtime/imprimante.h"
#include "tests/exercises_text/fixture_phrases.h"
#include "tests/support/boites.h"
#include "tests/support/environnement.h"
#include "tests/support/impression.h"

#include <QAbstractButton>
#include <QFile>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QTest>

using rt::ElementPage;
using tav::texte_melange;

namespace {

const QStringList kSept = {"One cat sat.",       "Two dogs ran.",    "Three birds sang.",  "Four fish swam.",
                           "Five frogs hopped.", "Six bees buzzed.", "Seven ants marched."};

// Opens the window on `texte` with printing of exercises on; `tirages`
// shuffle the first group.
texte_melange* ouvrir(const QString& texte, const QList<float>& tirages)
{
    tav::Feuille1* f = fixture::fenetreAvecTexte(texte);
    f->action(QStringLiteral("imp_exo"))->setChecked(true);
    rt::scripterTirages(tirages);
    tav::lancer_exercice(15);
    return qobject_cast<texte_melange*>(rt::Registre::existante(QString::fromUtf8(texte_melange::NOM)));
}

// The sheet as printed: its heading lines, its circles, and the text of
// each circle's sentence (the runs from the circle's line down to the next
// circle's), with the runs themselves.
struct Feuille {
    QList<ElementPage> entete, cercles;
    QStringList phrases;
    QList<QList<ElementPage>> runs;
};

Feuille lire()
{
    Feuille f;
    QList<ElementPage> corps;
    for (const ElementPage& e : rt::Imprimante::instance().page()) {
        if (e.genre == ElementPage::Genre::Cercle)
            f.cercles << e;
        else if (e.y < 6)
            f.entete << e;
        else
            corps << e;
    }
    for (qsizetype i = 0; i < f.cercles.size(); ++i) {
        const double debut = f.cercles.at(i).y - 1;
        const double fin = i + 1 < f.cercles.size() ? f.cercles.at(i + 1).y - 1 : 1e9;
        QString phrase;
        QList<ElementPage> runs;
        for (const ElementPage& e : corps)
            if (e.y >= debut && e.y < fin) {
                phrase += e.texte;
                runs << e;
            }
        f.phrases << phrase;
        f.runs << runs;
    }
    return f;
}

} // namespace

class TestFeuilleTexteMelange : public tavtest::TestAvecPdf {
    Q_OBJECT
public:
    TestFeuilleTexteMelange() : TestAvecPdf(QStringLiteral("feuille_texte_melange")) {}

private slots:
    void feuille_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QList<float>>("tirages");
        QTest::addColumn<QStringList>("imprimees");

        // Letters B, D, A, C, then the last one left.
        QTest::newRow("five of seven, shuffled")
            << kSept.join(QLatin1Char(' ')) << QList<float>{0.375f, 0.84f, 0.25f, 0.5f, 0.0f}
            << QStringList{kSept.at(1), kSept.at(3), kSept.at(0), kSept.at(2), kSept.at(4)};
        QTest::newRow("three sentences") << QStringList(kSept.mid(0, 3)).join(QLatin1Char(' '))
                                         << QList<float>{0.75f, 0.0f, 0.0f}
                                         << QStringList{kSept.at(1), kSept.at(0), kSept.at(2)};
        // An apostrophe ends its word and a blank follows it, except in
        // "aujourd'hui"; a leading dash goes to the blank before it.
        QTest::newRow("words as printed")
            << QStringLiteral("Aujourd'hui l'homme part. He said -Go away.") << QList<float>{0.0f, 0.0f}
            << QStringList{QStringLiteral("Aujourd'hui l' homme part."), QStringLiteral("He said -Go away.")};
    }
    void feuille()
    {
        QFETCH(QString, texte);
        QFETCH(QList<float>, tirages);
        QFETCH(QStringList, imprimees);
        tavtest::Environnement env;
        tavtest::preparerEtat(env);
        texte_melange* w = ouvrir(texte, tirages);
        QVERIFY(w);
        QVERIFY(rt::visible(w->imp));

        tavtest::Repondeur rep;
        QTest::mouseClick(w->imp, Qt::LeftButton);
        QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
        QVERIFY(sortie().contenu().startsWith("%PDF"));

        // Heading: rule, small title, rule, all from column 1.
        const Feuille f = lire();
        QCOMPARE(f.entete.size(), 3);
        QVERIFY(f.entete.at(0).texte.startsWith(QStringLiteral("______")));
        QCOMPARE(f.entete.at(0).y, 1.0);
        QCOMPARE(f.entete.at(1).texte, QStringLiteral("Order the sentences"));
        QCOMPARE(f.entete.at(1).taillePolice, 8.0);
        QCOMPARE(f.entete.at(2).texte, f.entete.at(0).texte);
        QCOMPARE(f.entete.at(2).taillePolice, 12.0);
        for (const ElementPage& e : f.entete)
            QCOMPARE(e.x, 1.0);

        // One circle per sentence, three lines apart from line 6, each
        // sentence at column 5 of its circle's line, in the screen's order.
        QCOMPARE(f.cercles.size(), imprimees.size());
        for (qsizetype i = 0; i < f.cercles.size(); ++i) {
            const double ligne = 6 + 3 * i;
            QCOMPARE(f.cercles.at(i).x, 2.0);
            QCOMPARE(f.cercles.at(i).y, ligne + 1);
            QCOMPARE(f.cercles.at(i).rayon, 1.5);
            QCOMPARE(f.runs.at(i).first().x, 5.0);
            QCOMPARE(f.runs.at(i).first().y, ligne);
            QCOMPARE(f.runs.at(i).first().taillePolice, 12.0);
        }
        QCOMPARE(f.phrases, imprimees);

        // Printed once: the picture is gone, the exercise goes on as it was.
        QVERIFY(!rt::visible(w->imp));
        QCOMPARE(rt::Registre::existante(QString::fromUtf8(texte_melange::NOM)), w);
        QVERIFY(w->Minuterie1->enabled());
    }

    void retourALaLigne()
    {
        tavtest::Environnement env;
        tavtest::preparerEtat(env);
        // One-letter words after a comma or a blank, and elided words:
        // wherever the margin falls, a comma, a blank or an apostrophe is
        // about to be printed.
        QString longue = QStringLiteral("Then");
        for (int i = 0; i < 240; ++i)
            longue += (i % 3 ? QStringLiteral(" ") : QStringLiteral(", "))
                      + (i % 10 == 9 ? QStringLiteral("l'ami") : QString(QChar(u'a' + i % 26)));
        longue += QLatin1Char('.');
        texte_melange* w = ouvrir(longue + QStringLiteral(" Short one."), {0.0f, 0.0f});
        QVERIFY(w);
        rt::Imprimante& p = rt::Imprimante::instance();
        p.setUnite(rt::UnitePapier::Caracteres);
        const double largeur = p.ScaleWidth();
        p.abandonner();
        QVERIFY(largeur > 40);

        QTest::mouseClick(w->imp, Qt::LeftButton);
        const Feuille f = lire();
        QCOMPARE(f.phrases, (QStringList{QString(longue).replace(QStringLiteral("l'"), QStringLiteral("l' ")),
                                         QStringLiteral("Short one.")}));

        // The long sentence runs on lines one apart, each from column 5; a
        // line never starts with punctuation, an apostrophe or a lone blank,
        // and a word that stays on a line ends before the margin.
        QList<double> lignes;
        double derniere = -1;
        for (const ElementPage& e : f.runs.at(0)) {
            const bool premier = e.y != derniere;
            derniere = e.y;
            if (premier) {
                lignes << e.y;
                QCOMPARE(e.x, 5.0);
                for (QChar c : QStringLiteral("!:;.,?'"))
                    QVERIFY2(!e.texte.contains(c), qPrintable(e.texte));
                QVERIFY(e.texte != QStringLiteral(" "));
                continue;
            }
            bool ponctue = e.texte == QStringLiteral(" ");
            for (QChar c : QStringLiteral("!:;.,?'"))
                ponctue = ponctue || e.texte.contains(c);
            if (!ponctue)
                QVERIFY2(e.x + e.texte.size() < largeur - 5, qPrintable(e.texte));
        }
        QVERIFY(lignes.size() >= 3);
        for (qsizetype i = 0; i < lignes.size(); ++i)
            QCOMPARE(lignes.at(i), 6.0 + i);
        // The next sentence three lines under the last one.
        QCOMPARE(f.cercles.at(1).y, lignes.last() + 3 + 1);
        QCOMPARE(f.runs.at(1).first().y, lignes.last() + 3);
    }

    void apresSuivant()
    {
        tavtest::Environnement env;
        tavtest::preparerEtat(env);
        texte_melange* w = ouvrir(kSept.join(QLatin1Char(' ')), QList<float>(20, 0.0f));
        QVERIFY(w);
        // The first group came in order: Correction, then Next.
        QTest::mouseClick(w->Commande2, Qt::LeftButton);
        QVERIFY(rt::visible(w->encore));
        QTest::mouseClick(w->encore, Qt::LeftButton);
        QVERIFY(rt::visible(w->imp));

        QTest::mouseClick(w->imp, Qt::LeftButton);
        // The slots of the first group are all printed: the last two
        // sentences, then three empty circles.
        const Feuille f = lire();
        QCOMPARE(f.cercles.size(), 5);
        QCOMPARE(f.phrases, (QStringList{kSept.at(5), kSept.at(6), QString(), QString(), QString()}));
        QCOMPARE(f.cercles.last().y, 19.0);
        QVERIFY(!rt::visible(w->imp));
    }

    void sansImprimante()
    {
        if (!QPrinterInfo::defaultPrinter().isNull())
            QSKIP("this machine has a default printer");
        tavtest::Environnement env;
        tavtest::preparerEtat(env);
        texte_melange* w = ouvrir(kSept.join(QLatin1Char(' ')), QList<float>(20, 0.0f));
        QVERIFY(w);
        rt::Imprimante::setSortiePdf(QString());
        tavtest::Repondeur rep;
        QString vu;
        rep.attendre(QStringLiteral("MsgBox"), [&vu](QWidget* b) {
            auto* mb = static_cast<QMessageBox*>(b);
            vu = mb->text();
            tavtest::cliquerBouton(mb, QMessageBox::Ok);
        });
        QTest::mouseClick(w->imp, Qt::LeftButton);
        QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
        QCOMPARE(vu, QStringLiteral("Nothing was printed: No printer is available."));
        // Nothing reached paper: the picture stays for another try and the
        // exercise goes on.
        QVERIFY(rt::visible(w->imp));
        QCOMPARE(rt::Registre::existante(QString::fromUtf8(texte_melange::NOM)), w);
        QCOMPARE(lire().cercles.size(), 5);
    }
};

QTEST_MAIN(TestFeuilleTexteMelange)
#include "test_feuille_texte_melange.moc"
