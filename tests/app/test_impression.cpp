// The printed text: "Print the text" and the sheet layout on the printer's
// character grid, printed into a real PDF file, checked on the page model.
#include "app/etat.h"
#include "app/feuille1.h"
#include "app/impression.h"
#include "runtime/imprimante.h"
#include "tests/support/boites.h"
#include "tests/support/environnement.h"
#include "tests/support/texte.h"

#include <QAbstractButton>
#include <QFile>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QTest>

using tav::g;
using rt::ElementPage;

namespace {

// Read-only view of the singleton printer, whose page the helpers below read once a printing call
// has returned.
const rt::Imprimante& imprimante() { return rt::Imprimante::instance(); }

// The text runs of the last page, without the circles.
QList<ElementPage> textes()
{
    // Runs are copied in the order they were laid out; the tests rely on that order when they
    // index from the start or the end of the list.
    QList<ElementPage> r;
    for (const ElementPage& e : imprimante().page())
        if (e.genre == ElementPage::Genre::Texte)
            r << e;
    return r;
}

// Finds the first element whose whole text equals `texte`, or nullptr, so a negated call proves a
// word was not printed. The pointer is to an element of the page, not a copy: use it before
// printing again.
const ElementPage* premier(const QString& texte)
{
    for (const ElementPage& e : imprimante().page())
        if (e.texte == texte)
            return &e;
    return nullptr;
}

// Answers the "Print the text" question.
void repondre(tavtest::Repondeur& rep, QMessageBox::StandardButton bouton, QString* titre = nullptr)
{
    // Register this before triggering the print, since the box is modal and the call returns only
    // once it is answered. `titre` is written when the box shows, so its target must live until
    // then.
    rep.attendre(QStringLiteral("MsgBox"), [bouton, titre](QWidget* w) {
        auto* mb = static_cast<QMessageBox*>(w);
        if (titre)
            *titre = mb->windowTitle() + QLatin1Char('|') + mb->text();
        mb->button(bouton)->click();
    });
}

} // namespace

class TestImpression : public QObject {
    Q_OBJECT
private:
    // Set by init() for each test; the process id in the name keeps two simultaneous runs from
    // sharing a file.
    QString m_pdf;

private slots:
    void init()
    {
        m_pdf = QDir::tempPath() + QStringLiteral("/tavoro_impression_%1.pdf").arg(QCoreApplication::applicationPid());
        // A leftover file is removed first, so finding one afterwards proves that the current test
        // printed it.
        QFile::remove(m_pdf);
        rt::Imprimante::setSortiePdf(m_pdf);
    }
    // Runs after a failed test too, so neither the output path nor the file reaches the next one.
    void cleanup()
    {
        rt::Imprimante::setSortiePdf(QString());
        QFile::remove(m_pdf);
    }

    void annuler()
    {
        tavtest::Environnement env;
        tavtest::preparerEtat(env);
        tav::Feuille1* f = tavtest::fenetreAvecTexte(QStringLiteral("The cat sat on the mat. The dog ran away."));
        g.fichier_texte = QStringLiteral("chat.txt");
        // A disabled action ignores trigger(), so the question would never come up.
        f->activer(QStringLiteral("imprimer"), true);
        tavtest::Repondeur rep;
        QString vu;
        repondre(rep, QMessageBox::Cancel, &vu);
        f->action(QStringLiteral("imprimer"))->trigger();
        QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
        QCOMPARE(vu, QStringLiteral("chat.txt|    Printing the text  "));
        QVERIFY(!QFile::exists(m_pdf));
    }

    void texteImprime()
    {
        tavtest::Environnement env;
        tavtest::preparerEtat(env);
        tav::Feuille1* f = tavtest::fenetreAvecTexte(
            QStringLiteral("The cat sat on the mat.\r\n\xabHello\xbb, said the dog.\r\n-Yes, said the cat."));
        g.fichier_texte = QStringLiteral("chat.txt");
        f->activer(QStringLiteral("imprimer"), true);
        tavtest::Repondeur rep;
        repondre(rep, QMessageBox::Ok);
        f->action(QStringLiteral("imprimer"))->trigger();
        QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));

        QFile pdf(m_pdf);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.read(5).startsWith("%PDF"));

        const QList<ElementPage> t = textes();
        // Guards the fixed indices used below.
        QVERIFY(t.size() > 5);
        // Heading: the file name at column 5 of line 1, a rule under it.
        QCOMPARE(t.at(0).texte, QStringLiteral("chat.txt"));
        QCOMPARE(t.at(0).x, 5.0);
        QCOMPARE(t.at(0).y, 1.0);
        QVERIFY(t.at(1).texte.startsWith(QStringLiteral("____")));
        QCOMPARE(t.at(1).x, 0.0);
        // Body double-spaced from line 5; each paragraph starts a new line.
        QCOMPARE(premier("The")->x, 1.0);
        QCOMPARE(premier("The")->y, 5.0);
        QCOMPARE(premier("The")->taillePolice, 12.0);
        // A paragraph opening with a quote mark: the mark at column 1, the
        // first word at column 3.
        const ElementPage* guillemet = premier(QStringLiteral("\""));
        // The guillemet of the source text is looked up as a plain double quote, the form it takes
        // on paper.
        QVERIFY(guillemet);
        QCOMPARE(guillemet->x, 1.0);
        QCOMPARE(guillemet->y, 7.0);
        QCOMPARE(premier("Hello")->x, 3.0);
        QCOMPARE(premier("Hello")->y, 7.0);
        // A paragraph opening with a dash.
        QCOMPARE(premier("Yes")->x, 3.0);
        QCOMPARE(premier("Yes")->y, 9.0);
        // premier() would stop at the first dash wherever it stood, so the loop asks for one at
        // this exact position.
        bool tiret = false;
        for (const ElementPage& e : t)
            tiret = tiret || (e.texte == QStringLiteral("-") && e.x == 1.0 && e.y == 9.0);
        QVERIFY(tiret);
        // Nothing is masked by the text printout.
        QCOMPARE(f->nmot->text(), QStringLiteral("0"));
        for (const ElementPage& e : t)
            QVERIFY(!(e.y >= 5 && e.texte.startsWith(QLatin1Char('_'))));
    }

    void retourALaLigne()
    {
        tavtest::Environnement env;
        tavtest::preparerEtat(env);
        QString texte;
        for (int i = 0; i < 60; ++i)
            texte += QStringLiteral("Reading is fun. ");
        tavtest::fenetreAvecTexte(texte.trimmed());
        // The unit must be characters before the width is read, because the check below adds a
        // column and a number of letters. With W = 80, "Reading" may start at column 67 (67 + 7 =
        // 74 < 75) but not at 68, unless it opens the line at column 1.
        rt::Imprimante::instance().setUnite(rt::UnitePapier::Caracteres);
        const double W = rt::Imprimante::instance().ScaleWidth();
        rt::Imprimante::instance().abandonner();
        QVERIFY(W > 40);
        tav::imprimer_texte_masque(tav::FeuilleImprimee{});

        // A word that would reach W - 5 starts the next body line at column
        // 1; lines stay two units apart.
        QList<double> lignes;
        for (const ElementPage& e : textes()) {
            // Skips the heading and the blank runs between words.
            if (e.y < 5 || e.texte.trimmed().isEmpty())
                continue;
            // Lines are kept in order of first appearance, so the final loop checks their order as
            // well as their spacing.
            if (!lignes.contains(e.y))
                lignes << e.y;
            // A run holding a full stop is exempt from the right limit; only words must respect
            // it.
            const bool ponctuation = e.texte.contains(QLatin1Char('.'));
            if (!ponctuation)
                QVERIFY2(e.x == 1.0 || e.x + e.texte.size() < W - 5, qPrintable(e.texte));
        }
        // Without several lines, wrapping would not have been exercised. The fourth, index 3, is
        // expected at 5 + 2 * 3 = 11.
        QVERIFY(lignes.size() > 3);
        for (qsizetype i = 0; i < lignes.size(); ++i)
            QCOMPARE(lignes.at(i), 5.0 + 2 * i);
    }

    void feuilleMasquee()
    {
        tavtest::Environnement env;
        tavtest::preparerEtat(env);
        tavtest::fenetreAvecTexte(QStringLiteral("The cat sat on the mat. The dog ran away."));
        // The mask receives a token's number and text and returns the length of its blank, or -1
        // to print it. Spaces count as tokens, which is why "cat", the second word, is number 2
        // and "mat", the sixth, number 10.
        tav::FeuilleImprimee f;
        f.titre = QStringLiteral("Find the missing words in the text.");
        // Tokens 2 ("cat") and 10 ("mat") blanked, the first one longer.
        f.masque = [](int k, const QString& t, int) { return k == 2 ? int(t.size()) + 2 : k == 10 ? int(t.size()) : -1; };
        f.avecBanque = true;
        // Given out of order, so that a bank printed unsorted would fail the last checks.
        f.banque = {QStringLiteral("mat"), QStringLiteral("Cat")};
        tav::imprimer_texte_masque(f);
        QVERIFY(QFile::exists(m_pdf));

        const QList<ElementPage> t = textes();
        // Sheet heading: rule, empty line, title at 8 points, rule; body
        // from line 6.
        QVERIFY(t.at(0).texte.startsWith(QStringLiteral("___")));
        QCOMPARE(t.at(0).x, 1.0);
        QCOMPARE(t.at(0).y, 1.0);
        QCOMPARE(t.at(1).texte, f.titre);
        QCOMPARE(t.at(1).taillePolice, 8.0);
        QVERIFY(t.at(2).texte.startsWith(QStringLiteral("___")));
        // The size is back to 12 after the title's 8.
        QCOMPARE(t.at(2).taillePolice, 12.0);
        QCOMPARE(premier("The")->y, 6.0);
        // The match is on the whole run: the bank's "mat, " does not count as "mat", so this sees
        // the body only.
        QVERIFY(!premier("cat"));
        QVERIFY(!premier("mat"));
        // "cat" asked for 3 + 2 = 5 underscores, "mat" for 3.
        QVERIFY(premier("_____"));
        QVERIFY(premier("___"));
        // The word bank: alphabetical, case not counted, each with ", ".
        QCOMPARE(t.at(t.size() - 2).texte, QStringLiteral("Cat, "));
        // The bank is the last text on the page, hence the indices from the end; the final word
        // keeps its separator too.
        QCOMPARE(t.at(t.size() - 1).texte, QStringLiteral("mat, "));
    }

    void sansImprimante()
    {
        // The message is expected only where Qt reports no default printer.
        if (!QPrinterInfo::defaultPrinter().isNull())
            QSKIP("this machine has a default printer");
        tavtest::Environnement env;
        tavtest::preparerEtat(env);
        tavtest::fenetreAvecTexte(QStringLiteral("The cat sat on the mat. The dog ran away."));
        // Undoes the PDF output chosen by init(); it has to come before the printing call.
        rt::Imprimante::setSortiePdf(QString());
        tavtest::Repondeur rep;
        QString vu;
        rep.attendre(QStringLiteral("MsgBox"), [&vu](QWidget* w) {
            auto* mb = static_cast<QMessageBox*>(w);
            vu = mb->text();
            tavtest::cliquerBouton(mb, QMessageBox::Ok);
        });
        // Called directly, without the menu action, so the failure message is the only box to
        // answer.
        tav::imprimer_texte_masque(tav::FeuilleImprimee{});
        QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
        QCOMPARE(vu, QStringLiteral("Nothing was printed: No printer is available."));
        // The page was still laid out.
        QVERIFY(premier("cat"));
    }

    // Each row pairs a token with its expected class; 0 means no mark was recognised.
    void genres_data()
    {
        QTest::addColumn<QString>("jeton");
        QTest::addColumn<int>("genre");
        QTest::newRow("plain") << " " << 0;
        QTest::newRow("dash") << "-" << 1;
        QTest::newRow("line feed then quote") << QString::fromUtf8("\n\u00ab") << 2;
        QTest::newRow("quote then line feed") << QString::fromUtf8("\u00ab\n") << 3;
        QTest::newRow("line feed then closing quote") << QString::fromUtf8("\n\u00bb") << 4;
        QTest::newRow("closing quote then line feed") << QString::fromUtf8("\u00bb\n") << 5;
        QTest::newRow("line feed then dash") << "\n-" << 6;
        // This token holds both the closing quote then line feed (5) and the line feed then dash
        // (6); the later class is returned.
        QTest::newRow("last test wins") << QString::fromUtf8("\u00bb\n-") << 6;
    }
    void genres()
    {
        QFETCH(QString, jeton);
        QFETCH(int, genre);
        QCOMPARE(tav::genre_marque(jeton), genre);
    }
};

// The .moc include is needed because the Q_OBJECT class is defined in a source file, not a header.
QTEST_MAIN(TestImpression)
#include "test_impression.moc"
