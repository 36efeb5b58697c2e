// The cloze sheet printed from a real cloze window after Begin, into a real
// PDF file, checked on the printer's page model: the heading, every blank
// as underscores (one per character of its word, answered or not), the
// word bank in the sorted list's order, the picture gone after the print,
// and no printer at all.
#include "app/etat.h"
#include "app/feuille1.h"
#include "app/lanceur.h"
#include "exercises_cloze/newclosure.h"
#include "runtime/formes.h"
#include "runtime/hasard.h"
#include "runtime/imprimante.h"
#include "tests/support/boites.h"
#include "tests/support/environnement.h"
#include "tests/support/impression.h"
#include "tests/support/listes.h"
#include "tests/support/texte.h"

#include <QAbstractButton>
#include <QFile>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QTest>

using rt::ElementPage;
using tav::g;
using tav::Newclosure;

namespace {

// 21 words: 42 tokens, so a blank every 4th token (every other word); the
// first draw puts the first blank on word 0.
const QStringList kCinq = {"zebra", "one", "Cat", "two", "dog",  "three", "ant-eater", "four", "dog", "five", "six",
                           "seven", "eight", "nine", "ten", "eleven", "twelve", "thirteen", "fourteen", "fifteen",
                           "sixteen"};

// 60 words and over 300 characters: ten blanks, one every 5th word.
QStringList soixante()
{
    const QStringList caches = {"Moon", "apple", "river", "Apple", "kite", "bridge", "owl", "garden", "lamp", "fox"};
    QStringList mots;
    for (int i = 0; i < 60; ++i)
        mots << (i % 5 == 1 && i / 5 < caches.size() ? caches.at(i / 5) : QStringLiteral("word%1").arg(i));
    return mots;
}

QString texteDe(const QStringList& mots) { return mots.join(QLatin1Char(' ')) + QLatin1Char('.'); }

QString soulignes(const QString& mot) { return QString(mot.size(), QLatin1Char('_')); }

// The printed page, cut where its rules stand: the heading (up to the
// second rule), the body, and what follows the last rule.
struct Page {
    QList<ElementPage> textes;
    QString regle;
    QList<ElementPage> entete, corps, banque;
};

Page lirePage()
{
    Page p;
    for (const ElementPage& e : rt::Imprimante::instance().page())
        if (e.genre == ElementPage::Genre::Texte)
            p.textes << e;
    if (p.textes.isEmpty())
        return p;
    p.regle = p.textes.first().texte;
    QList<qsizetype> regles;
    for (qsizetype i = 0; i < p.textes.size(); ++i)
        if (p.textes.at(i).texte == p.regle)
            regles << i;
    if (regles.size() != 3)
        return p;
    p.entete = p.textes.mid(0, regles.at(1) + 1);
    p.corps = p.textes.mid(regles.at(1) + 1, regles.at(2) - regles.at(1) - 1);
    p.banque = p.textes.mid(regles.at(2) + 1);
    return p;
}

QString joindre(const QList<ElementPage>& l)
{
    QString r;
    for (const ElementPage& e : l)
        r += e.texte;
    return r;
}

Newclosure* commencer(const QString& texte, int premier)
{
    tav::Feuille1* f = tavtest::fenetreAvecTexte(texte);
    // An average that keeps the tutor mode off.
    g.fiche_eleve.notes[1] = 9;
    f->action(QStringLiteral("tuteur"))->setChecked(false);
    f->action(QStringLiteral("imp_exo"))->setChecked(true);
    auto* w = qobject_cast<Newclosure*>(tav::montrer_forme(QStringLiteral("newclosure")));
    if (!w)
        return nullptr;
    rt::scripterTirages({static_cast<float>((premier + 0.5) / 5)});
    QTest::mouseClick(w->commencer, Qt::LeftButton);
    return w;
}

} // namespace

class TestFeuilleClosure : public tavtest::TestAvecPdf {
    Q_OBJECT
public:
    TestFeuilleClosure() : TestAvecPdf(QStringLiteral("feuille_closure")) {}

private slots:
    void feuille_data()
    {
        QTest::addColumn<QStringList>("mots");
        QTest::addColumn<int>("premier");
        QTest::addColumn<QList<int>>("caches");
        QTest::addColumn<int>("repondus");
        QTest::addColumn<QStringList>("banque");

        // Case is not counted in the bank's order; a word hidden twice is
        // there twice; a hyphen is one more underscore.
        QTest::newRow("five blanks") << kCinq << 0 << QList<int>{0, 2, 4, 6, 8} << 0
                                     << QStringList{"ant-eater, ", "Cat, ", "dog, ", "dog, ", "zebra, "};
        QTest::newRow("five blanks, two answered")
            << kCinq << 0 << QList<int>{0, 2, 4, 6, 8} << 2
            << QStringList{"ant-eater, ", "Cat, ", "dog, ", "dog, ", "zebra, "};
        QTest::newRow("five blanks from the third word")
            << kCinq << 1 << QList<int>{1, 3, 5, 7, 9} << 0
            << QStringList{"five, ", "four, ", "one, ", "three, ", "two, "};
        QTest::newRow("ten blanks") << soixante() << 1 << QList<int>{1, 6, 11, 16, 21, 26, 31, 36, 41, 46} << 0
                                    << QStringList{"apple, ", "Apple, ", "bridge, ", "fox, ", "garden, ",
                                                   "kite, ", "lamp, ", "Moon, ", "owl, ", "river, "};
        // Begin found no token at the first blank's place: the pupil is
        // told the text is too short, and no sheet is offered.
        QTest::newRow("no blank placed") << QStringList{"Hi", "there"} << 4 << QList<int>{} << 0 << QStringList{};
    }
    void feuille()
    {
        QFETCH(QStringList, mots);
        QFETCH(int, premier);
        QFETCH(QList<int>, caches);
        QFETCH(int, repondus);
        QFETCH(QStringList, banque);
        tavtest::Environnement env;
        tavtest::preparerEtat(env);
        tavtest::Repondeur debut;
        QString message;
        if (caches.isEmpty())
            tavtest::attendreMessage(debut, &message);
        Newclosure* w = commencer(texteDe(mots), premier);
        QVERIFY(w);
        QVERIFY2(debut.termine(), qPrintable(debut.erreurs().join('\n')));
        QCOMPARE(w->dernier_trou, int(caches.size()) - 1);
        if (caches.isEmpty()) {
            QVERIFY2(message.startsWith(QStringLiteral("This text is too short")), qPrintable(message));
            QVERIFY(!rt::visible(w->imp));
            return;
        }
        QVERIFY(rt::visible(w->imp));

        // Answers typed so far do not unmask their blanks on paper.
        for (int i = 0; i < repondus; ++i) {
            QWidget* focus = w->focusWidget();
            QTest::keyClicks(focus, mots.at(caches.at(i)));
            QTest::keyClick(focus, Qt::Key_Return);
            QCOMPARE(w->Etiquette1[i]->text(), mots.at(caches.at(i)));
        }
        QCOMPARE(w->trou_courant, repondus);

        tavtest::Repondeur rep;
        QTest::mouseClick(w->imp, Qt::LeftButton);
        QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
        QVERIFY(sortie().contenu().startsWith("%PDF"));

        const Page p = lirePage();
        QVERIFY2(p.entete.size() == 3, qPrintable(joindre(p.textes)));
        QVERIFY(p.regle.size() > 40);
        QCOMPARE(p.entete.at(0).x, 1.0);
        QCOMPARE(p.entete.at(0).y, 1.0);
        QCOMPARE(p.entete.at(1).texte, QStringLiteral("Find the missing words in the text."));
        QCOMPARE(p.entete.at(1).x, 1.0);
        QCOMPARE(p.entete.at(1).taillePolice, 8.0);
        QCOMPARE(p.entete.at(2).x, 1.0);
        QCOMPARE(p.entete.at(2).taillePolice, 12.0);

        // The body is the text with each hidden word's letters as
        // underscores, from column 1 of line 6.
        QStringList masques = mots;
        QList<qsizetype> longueurs;
        for (int i : caches) {
            masques[i] = soulignes(mots.at(i));
            longueurs << mots.at(i).size();
        }
        QVERIFY(!p.corps.isEmpty());
        QCOMPARE(p.corps.first().x, 1.0);
        QCOMPARE(p.corps.first().y, 6.0);
        QCOMPARE(joindre(p.corps), texteDe(masques));
        QList<qsizetype> runs;
        for (const ElementPage& e : p.corps)
            if (e.texte.startsWith(QLatin1Char('_')))
                runs << e.texte.size();
        QCOMPARE(runs, longueurs);

        // The bank, in the order of the window's sorted list.
        QStringList imprimee;
        for (const ElementPage& e : p.banque)
            imprimee << e.texte;
        QCOMPARE(imprimee, banque);
        QCOMPARE(tavtest::elements(w->Liste_mots_otes), banque);
        QCOMPARE(g.nb_mots, int(caches.size()));

        // Printed once: the picture is gone, the exercise goes on.
        QVERIFY(!rt::visible(w->imp));
        QCOMPARE(rt::Registre::existante(QStringLiteral("newclosure")), w);

        // Another print starts its bank from an empty list.
        w->imp_Click();
        QCOMPARE(tavtest::elements(w->Liste_mots_otes), banque);
        QCOMPARE(g.nb_mots, int(caches.size()));
    }

    void sansImprimante()
    {
        if (!QPrinterInfo::defaultPrinter().isNull())
            QSKIP("this machine has a default printer");
        tavtest::Environnement env;
        tavtest::preparerEtat(env);
        Newclosure* w = commencer(texteDe(kCinq), 0);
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
        QCOMPARE(rt::Registre::existante(QStringLiteral("newclosure")), w);
        QVERIFY(rt::visible(w->Commande2));
        QCOMPARE(w->Liste_mots_otes->count(), 5);
    }
};

QTEST_MAIN(TestFeuilleClosure)
#include "test_feuille_closure.moc"
