// The text information window opened from the "?" menu: its five figures
// worked out from the shown text, its size and caption, and the empty text
// that opens nothing.
#include "app/etat.h"
#include "app/feuille1.h"
#include "app/infos.h"
#include "runtime/formes.h"
#include "tests/support/boites.h"
#include "tests/support/environnement.h"
#include "tests/support/texte.h"

#include <QLocale>
#include <QTest>

using tav::g;

namespace {

struct Vu {
    QString titre, mots, differents, phrases, parPhrase, lisibilite;
    QSizeF taille;
    QString legendes;
};

// Opens the window by its menu and reads it before closing it with "Ok".
Vu ouvrir(tav::Feuille1* f, bool* fermee = nullptr)
{
    Vu vu;
    tavtest::Repondeur rep;
    rep.attendre(QStringLiteral("Wanalyse"), [&vu](QWidget* w) {
        auto* a = static_cast<tav::Wanalyse*>(w);
        vu.titre = a->windowTitle();
        vu.mots = a->nmots->text();
        vu.differents = a->ttr_l->text();
        vu.phrases = a->nph->text();
        vu.parPhrase = a->mp->text();
        vu.lisibilite = a->fl->text();
        vu.taille = rt::tailleTwips(a);
        vu.legendes = QStringList{a->Etiquette5->text(), a->Etiquette11->text(), a->Etiquette8->text(),
                                  a->Etiquette9->text(), a->Etiquette1->text()}
                          .join(QLatin1Char('|'));
        tavtest::cliquerSur(w, QStringLiteral("Commande1"));
    });
    f->activer(QStringLiteral("nom_texte"), true);
    f->action(QStringLiteral("nom_texte"))->trigger();
    if (!rep.termine())
        qWarning("%s", qPrintable(rep.erreurs().join(QLatin1Char('\n'))));
    if (fermee)
        *fermee = rep.termine() && !rt::existante<tav::Wanalyse>();
    return vu;
}

// A number with one decimal digit, in the system's notation.
QString decimal(const char* texte)
{
    return QString::fromLatin1(texte).replace(QLatin1Char('.'), QLocale().decimalPoint());
}

} // namespace

class TestInfos : public QObject {
    Q_OBJECT
private slots:
    void chiffres_data();
    void chiffres();
    void fenetre();
    void texteVide();
};

void TestInfos::chiffres_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("mots");
    QTest::addColumn<QString>("differents");
    QTest::addColumn<QString>("phrases");
    QTest::addColumn<QString>("parPhrase");
    QTest::addColumn<QString>("lisibilite");

    // 22 tokens: 11 words, and 10.5 / 3 words per sentence, while the
    // readability takes 11 / 3.
    QTest::newRow("eleven words in three sentences")
        << "One two three. Four five six seven. Eight nine ten dozen." << "11" << "11" << "3" << decimal("3.5") << "82";
    // A leading quotation mark: one word more than the text has.
    QTest::newRow("begins and ends with a separator") << "\"The cat sat on the mat.\"" << "7" << "5" << "1"
                                                      << decimal("6.0") << "126";
    // The, the and THE count once; "the dog" joins the first sentence;
    // 11 / 2 / 2 = 2.75 shows 2.8.
    QTest::newRow("case not counted") << "The cat. the dog. THE end." << "6" << "4" << "2" << decimal("2.8") << "112";
    // 10 / 2 / 4 = 1.25: a half goes up.
    QTest::newRow("half a tenth goes up") << "Aa. Bb. Cc. Dd ee ff" << "6" << "6" << "4" << decimal("1.3") << "144";
    QTest::newRow("readability below 0 shows 0")
        << "Extraordinarily incomprehensible characteristics notwithstanding." << "4" << "4" << "1" << decimal("3.5")
        << "0";
    // Digits, apostrophes and hyphens are letters of the readability.
    QTest::newRow("digits, apostrophes and hyphens") << "It's 2-3 o'clock now." << "4" << "4" << "1" << decimal("3.5")
                                                     << "74";
    QTest::newRow("the same without them") << "It is 2 3 o clock now." << "7" << "7" << "1" << decimal("6.5") << "135";
}

void TestInfos::chiffres()
{
    QFETCH(QString, texte);
    QFETCH(QString, mots);
    QFETCH(QString, differents);
    QFETCH(QString, phrases);
    QFETCH(QString, parPhrase);
    QFETCH(QString, lisibilite);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = tavtest::fenetreAvecTexte(texte);
    const Vu vu = ouvrir(f);
    QCOMPARE(vu.mots, mots);
    QCOMPARE(vu.differents, differents);
    QCOMPARE(vu.phrases, phrases);
    QCOMPARE(vu.parPhrase, parPhrase);
    QCOMPARE(vu.lisibilite, lisibilite);
    // The window's count of different words is the analysis' one.
    QCOMPARE(vu.differents, QString::number(g.nb_mots_differents));
    if (lisibilite == QLatin1String("0"))
        QVERIFY(g.lisibilite < 0); // the stored readability keeps its sign
}

void TestInfos::fenetre()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env, 1.5);
    tav::Feuille1* f = tavtest::fenetreAvecTexte(QStringLiteral("The cat sat on the mat."));
    g.fichier_texte = QStringLiteral("chat.txt");
    bool fermee = false;
    const Vu vu = ouvrir(f, &fermee);
    QCOMPARE(vu.titre, QStringLiteral("Informations about the text chat.txt"));
    QCOMPARE(vu.taille, QSizeF(4590 * 1.5, 3120 * 1.5));
    QCOMPARE(vu.legendes, QStringLiteral("Words:|Different words:|Sentences:|Words per sentences:|Readability:"));
    // "Ok" unloads it; the next opening starts afresh.
    QVERIFY(fermee);
    QCOMPARE(ouvrir(f).mots, QStringLiteral("6"));
}

void TestInfos::texteVide()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = tavtest::fenetreAvecTexte(QString());
    tavtest::Repondeur rep; // no box may open
    f->activer(QStringLiteral("nom_texte"), true);
    f->action(QStringLiteral("nom_texte"))->trigger();
    QTest::qWait(100);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QVERIFY(!rt::existante<tav::Wanalyse>());
}

QTEST_MAIN(TestInfos)
#include "test_infos.moc"
