// The files of the series, function-word list and instructions editors,
// as their one reader and writer make them: what both programs read of a
// file, byte for byte.
#include "tests/support/environnement.h"
#include "utilities/editeur_listes.h"
#include "utilities/fichier_consignes.h"
#include "utilities/fichier_intrus.h"
#include "utilities/fichier_mots_outils.h"
#include "utilities/fichier_qcm.h"
#include "utilities/fichier_series.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <optional>

// Checks the readers and writers of the editors' files against exact bytes and exact word lists.
// Qt Test runs each test once per row of the table built by the slot of the same name plus _data,
// so the two names must stay paired. The rows go from pure parsing, through writing and reading
// back, to real saves in a program folder that meet missing folders, size limits, links and FIFOs.
// Every test builds its own environment before it calls the utilities, so no file passes from one
// row to the next.
class TestFormatsEditeurs : public QObject {
    Q_OBJECT
private slots:
    void motsDUneSerie_data();
    void motsDUneSerie();
    void itemsDesSeries_data();
    void itemsDesSeries();
    void seriesRelues_data();
    void seriesRelues();
    void motsOutils_data();
    void motsOutils();
    void motChoisiRelu_data();
    void motChoisiRelu();
    void consignes_data();
    void consignes();
    void nomDesConsignes_data();
    void nomDesConsignes();
    void ecritureDesSeries_data();
    void ecritureDesSeries();
    void liensDesEcrivains_data();
    void liensDesEcrivains();
};

// A word counts only once a separator closes it. Slash and full stop both separate, blanks do not,
// and two separators side by side give no empty word: "/Mr./a/" closes "Mr" at the stop, finds
// nothing between the stop and the slash, then closes "a".
void TestFormatsEditeurs::motsDUneSerie_data()
{
    QTest::addColumn<QString>("ligne");
    QTest::addColumn<QStringList>("mots");
    QTest::newRow("six words") << "/cat/cap/can/car/cab/cot/" << QStringList{"cat", "cap", "can", "car", "cab", "cot"};
    QTest::newRow("blanks inside and around stay") << "/ice cream/ b /c/d/e/f/"
                                                   << QStringList{"ice cream", " b ", "c", "d", "e", "f"};
    QTest::newRow("a stop at the end is dropped") << "/Mr./a/" << QStringList{"Mr", "a"};
    QTest::newRow("a mark inside cuts the word") << "/o.k./a/" << QStringList{"o", "k", "a"};
    QTest::newRow("accents, apostrophe and hyphen are letters")
        << QString::fromUtf8("/réel/aujourd'hui/porte-clé/") << QStringList{QString::fromUtf8("réel"), "aujourd'hui",
                                                                             QString::fromUtf8("porte-clé")};
    // Nothing closes "b", so it is lost. For the same reason "abc" below gives no word at all: a
    // line needs its closing slash to keep its last word.
    QTest::newRow("a run that reaches the end is dropped") << "/a/b" << QStringList{"a"};
    QTest::newRow("no separator at all") << "abc" << QStringList();
    QTest::newRow("separators in a row") << "//a//b//" << QStringList{"a", "b"};
}

void TestFormatsEditeurs::motsDUneSerie()
{
    QFETCH(QString, ligne);
    QFETCH(QStringList, mots);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    QCOMPARE(kal::mots_serie(ligne), mots);
}

// Here the file's bytes are cut into items, one step before mots_serie cuts an item into words.
// Items keep their slashes, and an item may be empty.
void TestFormatsEditeurs::itemsDesSeries_data()
{
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("one line an item") << QByteArray("/a/b/\r\n/c/d/\r\n") << QStringList{"/a/b/", "/c/d/"};
    QTest::newRow("a comma splits a line") << QByteArray("/a,b/c/\r\n/d/\r\n") << QStringList{"/a", "b/c/", "/d/"};
    // An empty line between two others must keep its place as an item, or the series after it
    // would change number. Only the blank lines that end the file are left out, as the next row
    // shows, even when they hold spaces.
    QTest::newRow("an empty line inside is an empty item") << QByteArray("/a/\r\n\r\n/b/\r\n")
                                                           << QStringList{"/a/", "", "/b/"};
    QTest::newRow("blank lines at the end are no items") << QByteArray("/a/\r\n\r\n  \r\n") << QStringList{"/a/"};
    QTest::newRow("blanks before a line are skipped") << QByteArray("  /a/\r\n") << QStringList{"/a/"};
    QTest::newRow("LF, CR and no final line end") << QByteArray("/a/\n/b/\r/c/") << QStringList{"/a/", "/b/", "/c/"};
    // The letter e is written \x65 because a C++ hex escape takes every hex digit that follows:
    // "\xE9el" would be read as one longer escape. The bytes are r, E9, e, l.
    QTest::newRow("Windows-1252") << QByteArray("/r\xE9\x65l/\r\n") << QStringList{QString::fromUtf8("/réel/")};
    QTest::newRow("empty") << QByteArray() << QStringList();
}

void TestFormatsEditeurs::itemsDesSeries()
{
    QFETCH(QByteArray, octets);
    QFETCH(QStringList, items);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    QCOMPARE(kal::items_series(octets), items);
}

// Both writers put quotes around a line that holds a comma or a line end. They differ on a leading
// blank: the series file quotes it, since its reader skips blanks before an unquoted line, while
// the theme file writes it bare.
void TestFormatsEditeurs::seriesRelues_data()
{
    QTest::addColumn<QStringList>("lignes"); // as an editor holds them
    QTest::addColumn<QByteArray>("series");  // the series file's bytes
    QTest::addColumn<QByteArray>("themes");  // the theme file's bytes
    QTest::newRow("as the editors build them") << QStringList{"/a/b/", "  fruit apple "}
                                               << QByteArray("/a/b/\r\n\"  fruit apple \"\r\n")
                                               << QByteArray("/a/b/\r\n  fruit apple \r\n");
    // Lines read from quoted items go back between quotes, so that no line
    // is split and no series or theme moves.
    QTest::newRow("a comma") << QStringList{"/a,b/c/", "/d/"} << QByteArray("\"/a,b/c/\"\r\n/d/\r\n")
                             << QByteArray("\"/a,b/c/\"\r\n/d/\r\n");
    QTest::newRow("a line end") << QStringList{"/a/\r\n/b/", "/d/"} << QByteArray("\"/a/\r\n/b/\"\r\n/d/\r\n")
                                << QByteArray("\"/a/\r\n/b/\"\r\n/d/\r\n");
    // A blank the series editor counts in a word.
    QTest::newRow("a leading blank") << QStringList{" /a/"} << QByteArray("\" /a/\"\r\n")
                                     << QByteArray(" /a/\r\n");
}

// The series go through a full round trip and must come back as identical text. The themes must
// give the same number of lines and the same words in each.
void TestFormatsEditeurs::seriesRelues()
{
    QFETCH(QStringList, lignes);
    QFETCH(QByteArray, series);
    QFETCH(QByteArray, themes);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    QCOMPARE(kal::octets_series(lignes), series);
    QCOMPARE(kal::items_series(series), lignes);
    QCOMPARE(kal::octets_intrus(lignes), themes);
    const kal::LectureIntrus relue = kal::lire_intrus(themes, kal::kMaxThemesEditeur);
    // The sizes must match before the loop: QCOMPARE leaves the test on a mismatch, so at(i) never
    // goes past the end of the lines read.
    QCOMPARE(relue.lignes.size(), lignes.size());
    // Words are compared here, not the text of the lines, because a theme's leading blanks stand
    // in the file without quotes.
    for (qsizetype i = 0; i < lignes.size(); ++i)
        QCOMPARE(kal::mots_theme(relue.lignes.at(i)), kal::mots_theme(lignes.at(i)));
}

// Unlike the series reader, this one drops empty lines wherever they stand and trims the blanks on
// both sides of a word. It keeps capitals and a final full stop: "école." stays whole where
// mots_serie would cut off the stop.
void TestFormatsEditeurs::motsOutils_data()
{
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<QStringList>("mots");
    QTest::newRow("as the editor writes it") << QByteArray("a\r\nand\r\nthe\r\n\r\n") << QStringList{"a", "and", "the"};
    QTest::newRow("a comma splits a word in two") << QByteArray("x,y\r\nz\r\n\r\n") << QStringList{"x", "y", "z"};
    QTest::newRow("empty lines and blanks skipped") << QByteArray("\r\n  \r\n a \r\n\r\nb\r\n") << QStringList{"a", "b"};
    QTest::newRow("words kept as written") << QByteArray("The\r\n\xE9\x63ole.\r\n")
                                           << QStringList{"The", QString::fromUtf8("école.")};
}

void TestFormatsEditeurs::motsOutils()
{
    QFETCH(QByteArray, octets);
    QFETCH(QStringList, mots);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    QCOMPARE(kal::mots_outils(octets), mots);
    // Written back, the words read give the editor's bytes.
    if (QTest::currentDataTag() == QLatin1String("as the editor writes it"))
        QCOMPARE(kal::octets_mots_outils(mots), octets);
}

void TestFormatsEditeurs::motChoisiRelu_data()
{
    QTest::addColumn<QString>("selection"); // what the list editor's double-click selected
    QTest::addColumn<QString>("mot");
    QTest::newRow("a plain word") << "dog " << "dog";
    QTest::newRow("quoted speech") << "\"Hello\"" << "Hello";
    QTest::newRow("an opening quote") << "\"Oui," << "Oui";
    QTest::newRow("a lone quote") << "\"" << "";
    // The comma is taken out, not used as a cut. Left in, "a,b" would come back from the file as
    // the two words "a" and "b".
    QTest::newRow("a comma before the last mark") << "a,b;" << "ab";
}

// The word the list editor lists is the word the cloze reads back.
void TestFormatsEditeurs::motChoisiRelu()
{
    QFETCH(QString, selection);
    QFETCH(QString, mot);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    QCOMPARE(kal::FeuilleOutils::mot_selectionne(selection), mot);
    // The word stands between two neighbours, so that a word split in two, or one that swallows
    // the next line, shows in the list read back.
    const QStringList liste{QStringLiteral("avant"), mot, QStringLiteral("apres")};
    QStringList attendue = liste;
    // A lone quote leaves an empty word, whose line the reader skips: for that row only "avant"
    // and "apres" are expected.
    attendue.removeAll(QString());
    QCOMPARE(kal::mots_outils(kal::octets_mots_outils(liste)), attendue);
}

// The writer adds one CR LF after the text, whatever its end. "Read." with an empty line after it
// therefore ends with two, and reading back must take off just one.
void TestFormatsEditeurs::consignes_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QByteArray>("octets");
    QTest::newRow("one line") << "Hello" << QByteArray("Hello\r\n");
    QTest::newRow("two lines") << "Read.\r\nAnswer." << QByteArray("Read.\r\nAnswer.\r\n");
    QTest::newRow("an empty line at the end") << "Read.\r\n" << QByteArray("Read.\r\n\r\n");
    QTest::newRow("accents") << QString::fromUtf8("Élèves") << QByteArray("\xC9l\xE8ves\r\n");
    // A character with no Windows-1252 byte becomes a single question mark, so this text does not
    // come back as it was typed.
    QTest::newRow("no Windows-1252 byte") << QString::fromUtf8("π day") << QByteArray("? day\r\n");
}

void TestFormatsEditeurs::consignes()
{
    QFETCH(QString, texte);
    QFETCH(QByteArray, octets);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    const QString chemin = env.programme() + QStringLiteral("g.cns");
    QVERIFY(kal::ecrire_fichier_consignes(chemin, texte));
    QCOMPARE(env.lire(QStringLiteral("g.cns")), octets);
    QString contenu;
    QCOMPARE(kal::lire_fichier_consignes(chemin, contenu), kal::EtatConsignes::Lu);
    // The reader leaves the writer's final CR LF in place; consignes_du_contenu is what removes
    // it. U+03C0 is the π of the last row, and the replacement changes nothing in the others. It
    // works on a copy, as replace() alters the string it is called on.
    QCOMPARE(contenu, QString(texte).replace(QChar(0x3C0), QLatin1Char('?')) + QStringLiteral("\r\n"));
    // What the editor shows again: the text as it was typed.
    QCOMPARE(kal::consignes_du_contenu(contenu), QString(texte).replace(QChar(0x3C0), QLatin1Char('?')));
    // contenu still holds the text of the first read, so the check below proves that a missing
    // file empties it.
    QCOMPARE(kal::lire_fichier_consignes(env.programme() + QStringLiteral("autre.cns"), contenu),
             kal::EtatConsignes::Absent);
    QVERIFY(contenu.isEmpty());
}

// The group's name loses four characters and gains ".cns" in small letters, while the rest keeps
// its case: "CM2.TAV" becomes "CM2.cns".
void TestFormatsEditeurs::nomDesConsignes_data()
{
    QTest::addColumn<QString>("groupe");
    QTest::addColumn<QString>("nom");
    QTest::newRow("default group") << "inconnue.tav" << "inconnue.cns";
    QTest::newRow("capitals kept") << "CM2.TAV" << "CM2.cns";
    QTest::newRow("the last four characters go, whatever they are") << "ce1.grp" << "ce1.cns";
}

void TestFormatsEditeurs::nomDesConsignes()
{
    QFETCH(QString, groupe);
    QFETCH(QString, nom);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    QCOMPARE(kal::nom_consignes(groupe), nom);
}

// The series file is replaced in one step: a station reading the old file
// meanwhile reads it whole, the name leads to the new one. A save that
// cannot be made says why and leaves the file that was there whole. The
// file keeps its permissions; a new one is readable by the users of the
// other stations (0666 less the umask, as any file a program makes).
void TestFormatsEditeurs::ecritureDesSeries_data()
{
    QTest::addColumn<QString>("cas");
    QTest::addColumn<bool>("ecrit");
    QTest::addColumn<int>("mode"); // the permissions afterwards, under umask 022
    // 0660 can only come from the old file: under umask 022 a new one would get 0666 less 022,
    // that is 0644, as in the next row.
    QTest::newRow("replaced") << "" << true << 0660;
    QTest::newRow("made new") << "nouveau" << true << 0644;
    // The permissions checked are those of the old series file in the program folder, which a
    // failed save must not touch.
    QTest::newRow("into a missing folder") << "dossier" << false << 0660;
    QTest::newRow("disk full") << "limite" << false << 0660;
}

void TestFormatsEditeurs::ecritureDesSeries()
{
    QFETCH(QString, cas);
    QFETCH(bool, ecrit);
    QFETCH(int, mode);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    const bool nouveau = cas == QLatin1String("nouveau");
    const QString fichier = env.programme() + kal::kFichierSeries;
    QByteArray ancien;
    // Declared outside the block below so that it stays open across the save.
    QFile lecteur(fichier);
    if (!nouveau) {
        // Forty lines of 27 bytes make 1080, against 54 for the new content, so a save made over
        // the old file in place would show through the open reader.
        for (int i = 0; i < 40; ++i)
            ancien += "/old/ole/odd/oak/oat/owl/\r\n";
        env.ecrire(kal::kFichierSeries, ancien);
        QVERIFY(QFile::setPermissions(fichier, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                   | QFileDevice::ReadGroup | QFileDevice::WriteGroup));
        // Nothing is read yet: the reading comes after the save. On Unix an open file keeps
        // leading to the old content once another has taken its name.
        QVERIFY(lecteur.open(QIODevice::ReadOnly));
    }
    const QString chemin = cas == QLatin1String("dossier") ? env.programme() + QStringLiteral("absent/discrim.lim")
                                                           : fichier;
    const QStringList lignes{QStringLiteral("/cat/cap/can/car/cab/cot/"), QStringLiteral("/dog/dig/dug/dot/den/doe/")};

    QString raison;
    bool ok = false;
    {
        // The umask and the size limit live only inside this block, around the save alone. The old
        // file, larger than the limit, is written before it.
        const tavtest::MasqueCreation umask(022);
        std::optional<tavtest::LimiteTailleFichiers> limite;
        if (cas == QLatin1String("limite"))
            limite.emplace(40);
        // The two lines make 2 x 27 = 54 bytes, more than the 40 allowed in the "limite" row, so
        // the save fails while writing and not when opening.
        ok = kal::ecrire_fichier_series(chemin, lignes, &raison);
    }
    QCOMPARE(ok, ecrit);
    // A reason is given exactly when the save fails; after a good save it stays empty.
    QCOMPARE(raison.isEmpty(), ecrit);
    // Read through the file opened before the save: the old content, whole.
    if (!nouveau)
        QCOMPARE(lecteur.readAll(), ancien);
    QCOMPARE(env.lire(kal::kFichierSeries), ecrit ? kal::octets_series(lignes) : ancien);
    // The writer must not make the missing folder to get its file saved.
    QVERIFY(!env.existe(QStringLiteral("absent")));
    // No temporary left behind.
    QCOMPARE(QDir(env.programme()).entryList(QDir::Files | QDir::Hidden), QStringList{kal::kFichierSeries});
    // Compared as octal text, so that a failure shows 660 or 644 and not a decimal number.
    QCOMPARE(QString::number(tavtest::permissions(fichier), 8), QString::number(mode, 8));
}

// Nothing of the utilities is ever written through a link someone put in
// the shared folder: a link to a file elsewhere (the teacher's own) is
// replaced by the data file, what it led to left as it was; a FIFO, or a
// link to one, is refused with its reason and left in place.
void TestFormatsEditeurs::liensDesEcrivains_data()
{
    using tavtest::Piege;
    QTest::addColumn<QString>("nom");
    QTest::addColumn<int>("ecrivain");
    QTest::addColumn<Piege>("piege");
    // The place of a name in this list is the number of its writer in liensDesEcrivains(): the two
    // lists must keep the same order. Five names and three traps make 15 rows.
    const QStringList noms{QStringLiteral("chat.qcm"), QStringLiteral("listea.itr"), QStringLiteral("chat.da1"),
                           kal::kFichierSeries, QStringLiteral("cm1.cns")};
    const QList<QPair<const char*, Piege>> pieges{
        {"a link to a file elsewhere", Piege::LienFichier}, {"a link to a FIFO", Piege::LienFifo}, {"a FIFO", Piege::Fifo}};
    for (int i = 0; i < noms.size(); ++i)
        for (const auto& [quoi, piege] : pieges)
            QTest::addRow("%s, %s", qPrintable(noms.at(i)), quoi) << noms.at(i) << i << piege;
}

void TestFormatsEditeurs::liensDesEcrivains()
{
    QFETCH(QString, nom);
    QFETCH(int, ecrivain);
    QFETCH(tavtest::Piege, piege);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    const QString chemin = env.programme() + nom;
    QTemporaryDir ailleurs;
    const QByteArray ancien("the teacher's own notes\r\n");
    QVERIFY(tavtest::poserPiege(chemin, piege, ailleurs.path(), ancien));
    // Taken before the save, to tell afterwards that the very same object is still there, not
    // another put in its place.
    const auto avant = tavtest::identite(chemin);
    const QStringList mots{QStringLiteral("cat"), QStringLiteral("dog")};
    // One writer for each name of the table, behind a common signature. They hold chemin and mots
    // by reference and are called only in this function; each row runs one of them.
    const QList<std::function<bool(QString*)>> ecrivains{
        [&](QString* r) {
            return kal::ecrire_fichier_qcm(chemin, {kal::QuestionQcm{"Q", "A", "B", "C", "A"}}, r);
        },
        [&](QString* r) { return kal::ecrire_fichier_intrus(chemin, mots, r); },
        [&](QString* r) { return kal::ecrire_fichier_mots_outils(chemin, mots, r); },
        [&](QString* r) { return kal::ecrire_fichier_series(chemin, mots, r); },
        [&](QString* r) { return kal::ecrire_fichier_consignes(chemin, QStringLiteral("Read."), r); },
    };
    QString raison;
    const bool ecrit = ecrivains.at(ecrivain)(&raison);
    if (piege == tavtest::Piege::LienFichier) {
        QVERIFY2(ecrit, qPrintable(raison));
        // isFile() follows links and would also be true of a link to a file, so isSymLink() is
        // needed to prove that the link is gone.
        QVERIFY(QFileInfo(chemin).isFile() && !QFileInfo(chemin).isSymLink());
    } else {
        // Opening a FIFO to write normally waits for a reader. A writer that opened it before
        // looking at what it is would hang here instead of failing.
        QVERIFY(!ecrit);
        QCOMPARE(raison, QStringLiteral("something that is not a file stands where the file should be"));
        QCOMPARE(tavtest::identite(chemin), avant);
    }
    // Checked for every trap, whether the save was made or refused.
    tavtest::verifierAilleurs(ailleurs.path(), ancien);
    // QDir::System is needed for a FIFO to be listed, and QDir::Hidden would show a temporary file
    // with a dotted name. One entry must remain: the new file or the trap itself.
    QCOMPARE(QDir(env.programme()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             QStringList{nom});
}

// The .moc file is included below because a class with Q_OBJECT is declared in this source file
// and not in a header.
QTEST_MAIN(TestFormatsEditeurs)
#include "test_formats_editeurs.moc"
