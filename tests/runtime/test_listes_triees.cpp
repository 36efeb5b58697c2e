// The one alphabetical order of the sorted lists: accents among their
// letter, case not counted, equal texts in their arrival order; the same
// whether a list is sorted whole, filled in one go or grows one text at a
// time; and the same on a machine whose language is not set.
#include "runtime/listes_triees.h"
#include "tests/support/listes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Where each text of `tries` arrived: among equal texts, the first arrival
// not taken yet, the order in which a stable sort keeps them.
QList<qsizetype> arrivees(const QStringList& arrivee, const QStringList& tries)
{
    QList<qsizetype> r;
    QList<bool> pris(arrivee.size(), false);
    for (const QString& t : tries) {
        qsizetype i = 0;
        while (i < arrivee.size() && (pris.at(i) || arrivee.at(i) != t))
            ++i;
        if (i == arrivee.size())
            return {};
        pris[i] = true;
        r << i;
    }
    return r;
}

// The Qt::UserRole value of each row.
QList<qsizetype> valeurs(const QListWidget& liste)
{
    QList<qsizetype> r;
    for (int i = 0; i < liste.count(); ++i)
        r << liste.item(i)->data(Qt::UserRole).value<qsizetype>();
    return r;
}

} // namespace

class TestListesTriees : public QObject {
    Q_OBJECT
private slots:
    void ordre_data();
    void ordre();
    void ajoutAUneListeRemplie();
    void langues_data();
    void langues();
    void fichiers();
};

void TestListesTriees::ordre_data()
{
    QTest::addColumn<QStringList>("arrivee");
    QTest::addColumn<QStringList>("attendu");

    QTest::newRow("accents among their letter") << QStringList{"Zero", "Max", "\u00C9lodie", "bob"}
                                                << QStringList{"bob", "\u00C9lodie", "Max", "Zero"};
    QTest::newRow("a word with an accent among the e's")
        << QStringList{"t", "\u00E9cole.", "a", "zoo", "eau"} << QStringList{"a", "eau", "\u00E9cole.", "t", "zoo"};
    QTest::newRow("the same letters: no accent first") << QStringList{"\u00E9lan", "elan", "\u00C9lan"}
                                                       << QStringList{"elan", "\u00E9lan", "\u00C9lan"};
    QTest::newRow("case not counted, equal names keep their arrival order")
        << QStringList{"anna", "Bob", "Anna", "bob", "ANNA"} << QStringList{"anna", "Anna", "ANNA", "Bob", "bob"};
    QTest::newRow("names padded with blanks: the shorter first")
        << QStringList{"Anna                ", "Ann                 ", "Annabelle           "}
        << QStringList{"Ann                 ", "Anna                ", "Annabelle           "};
    QTest::newRow("digits as characters, before letters") << QStringList{"b2", "10", "a", "9"}
                                                          << QStringList{"10", "9", "a", "b2"};
    QTest::newRow("letters beyond Latin-1") << QStringList{"\u0153uf", "oz", "ob", "\u0160arka", "sarah"}
                                            << QStringList{"ob", "\u0153uf", "oz", "sarah", "\u0160arka"};
    // Far more equal texts than a sort does by insertion (an unstable sort
    // keeps small lists in order too): the same names in many spellings
    // and many times each, whose positions tell their arrival order.
    QStringList egaux, annas, bobs;
    for (int i = 0; i < 60; ++i) {
        QString nom = i % 3 == 2 ? QStringLiteral("bob") : QStringLiteral("anna");
        for (int k = 0; k < nom.size(); ++k)
            if ((i >> k) & 1)
                nom[k] = nom.at(k).toUpper();
        egaux << nom;
        (i % 3 == 2 ? bobs : annas) << nom;
    }
    QTest::newRow("sixty equal names keep their arrival order") << egaux << annas + bobs;
    QTest::newRow("one text") << QStringList{"\u00C9mile"} << QStringList{"\u00C9mile"};
    QTest::newRow("none") << QStringList{} << QStringList{};
}

// Sorted whole, filled in one go, or grown one text at a time (hidden
// list or list box): one order. Each row's value is its arrival number,
// which shows the order of equal texts even when they are spelt alike.
void TestListesTriees::ordre()
{
    QFETCH(QStringList, arrivee);
    QFETCH(QStringList, attendu);
    const QList<qsizetype> numeros = arrivees(arrivee, attendu);
    QCOMPARE(numeros.size(), attendu.size());
    QVariantList donnees;
    for (qsizetype i = 0; i < arrivee.size(); ++i)
        donnees << QVariant::fromValue(i);

    QStringList entiere = arrivee;
    rt::trierAlphabetique(entiere);
    QCOMPARE(entiere, attendu);
    QCOMPARE(rt::ordreAlphabetique(arrivee), numeros);

    QListWidget remplie;
    rt::remplirTrie(&remplie, arrivee, donnees);
    QCOMPARE(tavtest::elements(&remplie), attendu);
    QCOMPARE(valeurs(remplie), numeros);

    QStringList cachee;
    QListWidget boite;
    for (qsizetype i = 0; i < arrivee.size(); ++i) {
        rt::insererTrie(cachee, arrivee.at(i));
        rt::insererTrie(&boite, arrivee.at(i), donnees.at(i));
    }
    QCOMPARE(cachee, attendu);
    QCOMPARE(tavtest::elements(&boite), attendu);
    QCOMPARE(valeurs(boite), numeros);
}

// Texts added to a list that already holds some: the ones there came first
// among equals, and each text keeps its own value.
void TestListesTriees::ajoutAUneListeRemplie()
{
    QListWidget l;
    rt::remplirTrie(&l, {"Max", "bob"}, {2, 1});
    rt::remplirTrie(&l, {"\u00C9lodie", "Bob", "zo\u00E9"}, {3, 4});
    QCOMPARE(tavtest::elements(&l), (QStringList{"bob", "Bob", "\u00C9lodie", "Max", "zo\u00E9"}));
    QVariantList valeurs;
    for (int i = 0; i < l.count(); ++i)
        valeurs << l.item(i)->data(Qt::UserRole);
    QCOMPARE(valeurs, (QVariantList{1, 4, 3, 2, QVariant()}));

    // One more, after its equal.
    QListWidgetItem* item = rt::insererTrie(&l, QStringLiteral("BOB"), 5);
    QCOMPARE(l.row(item), 2);
    QCOMPARE(item->data(Qt::UserRole), QVariant(5));
}

// A machine without a language (the C or POSIX locale) sorts as English
// does; the languages of the stations sort their accents the same way.
void TestListesTriees::langues_data()
{
    QTest::addColumn<QLocale>("langue");
    QTest::newRow("no language (C)") << QLocale::c();
    QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates);
    QTest::newRow("French") << QLocale(QLocale::French, QLocale::France);
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany);
    QTest::newRow("Italian") << QLocale(QLocale::Italian, QLocale::Italy);
    QTest::newRow("Spanish") << QLocale(QLocale::Spanish, QLocale::Spain);
}

void TestListesTriees::langues()
{
    QFETCH(QLocale, langue);
    const QCollator c = rt::collationPour(langue);
    QStringList noms{"Zero", "Max", "\u00C9mile", "\u00C9lodie", "bob", "\u00E9cole", "eve"};
    std::stable_sort(noms.begin(), noms.end(), [&c](const QString& a, const QString& b) { return c.compare(a, b) < 0; });
    QCOMPARE(noms, (QStringList{"bob", "\u00E9cole", "\u00C9lodie", "\u00C9mile", "eve", "Max", "Zero"}));
    QCOMPARE(c.compare(QStringLiteral("anna"), QStringLiteral("ANNA")), 0);
}

// A folder's file list: the pattern without regard to case, no folder, no
// hidden file, in the one order.
void TestListesTriees::fichiers()
{
    QTemporaryDir d;
    for (const char* nom : {"Zed.txt", "a.TXT", "\u00E9cole.txt", ".cache.txt", "notes.dat", "B.txt"}) {
        QFile f(d.filePath(QString::fromUtf8(nom)));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    QVERIFY(QDir(d.path()).mkdir(QStringLiteral("dossier.txt")));
    QCOMPARE(rt::fichiersTries(d.path(), QStringLiteral("*.txt")),
             (QStringList{"a.TXT", "B.txt", "\u00E9cole.txt", "Zed.txt"}));
    QCOMPARE(rt::fichiersTries(QString(), QStringLiteral("*.txt")), QStringList());
}

QTEST_MAIN(TestListesTriees)
#include "test_listes_triees.moc"
