// The built-in word lists: their exact words and order, and the layout the
// callers search in (one blank on each side of every word).
#include "app/etat.h"
#include "games/listes_mots.h"
#include "tests/support/environnement.h"

#include <QSet>
#include <QTest>
#include <functional>

using tav::g;

namespace {

using Remplissage = std::function<void()>;

struct Liste {
    Remplissage remplir;
    QString* valeur;
};

Liste liste(const QString& nom)
{
    if (nom == QLatin1String("articles"))
        return {tav::liste_articles, &g.liste_mots_outils};
    if (nom == QLatin1String("prepositions"))
        return {tav::liste_prepositions, &g.liste_mots_outils};
    return {tav::remplir_mots_joker, &g.mots_joker};
}

} // namespace

class TestListesMots : public QObject {
    Q_OBJECT
private slots:
    void contenu_data();
    void contenu();
    void remplaceLaValeur_data();
    void remplaceLaValeur();
    void motsJokerParPosition();
};

void TestListesMots::contenu_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("debut");
    QTest::addColumn<QString>("fin");
    QTest::addColumn<int>("mots");
    QTest::addColumn<int>("differents");
    QTest::addColumn<QStringList>("presents");  // word -> how many times
    QTest::addColumn<QList<int>>("fois");

    QTest::newRow("articles and pronouns")
        << "articles" << " a an the a I you" << "other otherwise " << 54 << 51
        << QStringList{"whom", "I", "a", "he", "whosever"} << QList<int>{1, 2, 2, 2, 1};
    QTest::newRow("prepositions, adverbs, conjunctions")
        << "prepositions" << " by down during" << "since whether " << 96 << 77
        << QStringList{"until", "toward", "since", "and", "immediately"} << QList<int>{2, 1, 3, 2, 1};
    QTest::newRow("joker nouns") << "joker" << " balcony building cellar" << "son brother " << 59 << 53
                                 << QStringList{"marriage", "heat", "Mummy", "mummy", "wife"}
                                 << QList<int>{3, 2, 1, 0, 1};
}

void TestListesMots::contenu()
{
    QFETCH(QString, nom);
    QFETCH(QString, debut);
    QFETCH(QString, fin);
    QFETCH(int, mots);
    QFETCH(int, differents);
    QFETCH(QStringList, presents);
    QFETCH(QList<int>, fois);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    const Liste l = liste(nom);
    QVERIFY(l.valeur->isEmpty());
    l.remplir();
    const QString& s = *l.valeur;

    QVERIFY(s.startsWith(debut));
    QVERIFY(s.endsWith(fin));
    // One blank on each side of every word: the pieces join without a
    // double blank and nothing but blanks separates the words.
    QVERIFY(!s.contains(QStringLiteral("  ")));
    QVERIFY(s.startsWith(QLatin1Char(' ')) && s.endsWith(QLatin1Char(' ')));
    const QStringList decoupe = s.mid(1, s.size() - 2).split(QLatin1Char(' '));
    QCOMPARE(decoupe.size(), mots);
    QCOMPARE(QSet<QString>(decoupe.begin(), decoupe.end()).size(), differents);
    for (int i = 0; i < presents.size(); ++i) {
        const QString cadre = QLatin1Char(' ') + presents[i] + QLatin1Char(' ');
        QCOMPARE(int(s.count(cadre)), fois[i]);
    }
}

void TestListesMots::remplaceLaValeur_data()
{
    QTest::addColumn<QString>("nom");
    QTest::newRow("articles") << "articles";
    QTest::newRow("prepositions") << "prepositions";
    QTest::newRow("joker") << "joker";
}

void TestListesMots::remplaceLaValeur()
{
    QFETCH(QString, nom);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    const Liste l = liste(nom);
    l.remplir();
    const QString une = *l.valeur;
    // A second call, or a call over another list, leaves the same string.
    *l.valeur = QStringLiteral(" left over ");
    l.remplir();
    QCOMPARE(*l.valeur, une);
    l.remplir();
    QCOMPARE(*l.valeur, une);
}

void TestListesMots::motsJokerParPosition()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::remplir_mots_joker();
    const QStringList mots = g.mots_joker.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QCOMPARE(mots.size(), 59);
    QCOMPARE(mots.first(), QStringLiteral("balcony"));
    QCOMPARE(mots.at(55), QStringLiteral("wife"));
    QCOMPARE(mots.at(56), QStringLiteral("daughter"));
    QCOMPARE(mots.at(57), QStringLiteral("son"));
    QCOMPARE(mots.last(), QStringLiteral("brother"));
    // The boundaries of the three pieces.
    QCOMPARE(mots.at(15), QStringLiteral("hearth"));
    QCOMPARE(mots.at(16), QStringLiteral("butter"));
    QCOMPARE(mots.at(31), QStringLiteral("singer"));
    QCOMPARE(mots.at(32), QStringLiteral("anniversary"));
    // The reconstruction draws only touch the other lists' strings when
    // asked: filling the joker nouns leaves the cloze's list alone.
    QVERIFY(g.liste_mots_outils.isEmpty());
}

QTEST_MAIN(TestListesMots)
#include "test_listes_mots.moc"
