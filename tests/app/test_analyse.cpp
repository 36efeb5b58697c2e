// Cleaning, word and sentence splitting, counts and readability of a text,
// on plain strings and through the main window.
#include "app/analyse.h"
#include "app/etat.h"
#include "app/feuille1.h"
#include "app/textes_ui.h"
#include "runtime/formes.h"
#include "runtime/pointeur.h"
#include "tests/support/boites.h"
#include "tests/support/environnement.h"
#include "tests/support/listes.h"

#include <QLabel>
#include <QTest>

using tav::g;

namespace {

// Turns the name held in a table row into the matching option set. Only "texte" uses langue; the
// other four ignore it, so the language written in their rows has no effect on the result. A
// misspelt name ends in qFatal, which aborts the whole test program rather than failing one row.
tav::OptionsMots optionsMots(const QString& membre, const QString& langue)
{
    if (membre == QLatin1String("texte"))
        return tav::OptionsMots::texteAffiche(langue);
    if (membre == QLatin1String("phrase"))
        return tav::OptionsMots::phraseMelangee();
    if (membre == QLatin1String("mots"))
        return tav::OptionsMots::mots();
    if (membre == QLatin1String("majuscules"))
        return tav::OptionsMots::motsMajuscules();
    if (membre == QLatin1String("impression"))
        return tav::OptionsMots::impression();
    qFatal("unknown member %s", qPrintable(membre));
}

// Counterpart of optionsMots for sentence splitting. The rows of phrases_data show how the sets
// differ: after a semicolon, "gardees" and "melange" join a piece that starts in lower case, while
// "comptage" and "incompletes" keep it apart. The sets also treat line ends differently.
tav::OptionsPhrases optionsPhrases(const QString& membre)
{
    if (membre == QLatin1String("comptage"))
        return tav::OptionsPhrases::comptage();
    if (membre == QLatin1String("gardees"))
        return tav::OptionsPhrases::lignesGardees();
    if (membre == QLatin1String("blanc"))
        return tav::OptionsPhrases::lignesEnBlanc();
    if (membre == QLatin1String("incompletes"))
        return tav::OptionsPhrases::phrasesIncompletes();
    if (membre == QLatin1String("melange"))
        return tav::OptionsPhrases::texteMelange();
    qFatal("unknown member %s", qPrintable(membre));
}

const QString kChat = QStringLiteral("The cat sleeps. The dog runs fast.");
// Fourteen items, seven words and seven separators in strict alternation. The stop and the blank
// after it form one separator. The counts 14, 6 and 72 expected in other tests rest on this list,
// so changing kChat means changing them too.
const QStringList kJetonsChat = {"The", " ", "cat", " ", "sleeps", ". ", "The",
                                 " ",   "dog", " ", "runs", " ",      "fast", "."};
// Thirty characters, so it passes the 25-character cut that some option sets apply to a word.
const QString k30 = QStringLiteral("abcdefghijklmnopqrstuvwxyzabcd");

// Makes a list readable in a failure message: brackets reveal empty items and outer blanks, and
// line ends are written as escapes. An empty item shows as [].
QString lisible(const QStringList& l)
{
    QStringList r;
    // The loop takes each string by value because replace() changes it in place and the list is
    // const.
    for (QString s : l)
        r << u'[' + s.replace(u'\r', QLatin1String("\\r")).replace(u'\n', QLatin1String("\\n")) + u']';
    return r.join(u' ');
}

} // namespace

// Qt Test runs the private slots in the order declared, and a slot with the suffix _data supplies
// the rows for the slot it is named after. A new test has to be declared here to be run at all.
class TestAnalyse : public QObject {
    Q_OBJECT
private slots:
    void caracteresDeMot_data();
    void caracteresDeMot();
    void ensembleDesCaracteres();
    void nettoyage_data();
    void nettoyage();
    void mots_data();
    void mots();
    void phrases_data();
    void phrases();
    void comptagePhrases_data();
    void comptagePhrases();
    void analyse_data();
    void analyse();
    void texteAffiche_data();
    void texteAffiche();
    void sansFenetrePrincipale();
    void phraseMelangee_data();
    void phraseMelangee();
};

void TestAnalyse::caracteresDeMot_data()
{
    QTest::addColumn<QChar>("c");
    QTest::addColumn<bool>("mot");
    QTest::newRow("digit") << QChar(u'7') << true;
    QTest::newRow("apostrophe") << QChar(u'\'') << true;
    QTest::newRow("hyphen") << QChar(u'-') << true;
    QTest::newRow("A grave") << QChar(u'À') << true;
    QTest::newRow("sharp s") << QChar(u'ß') << true;
    QTest::newRow("thorn small") << QChar(u'þ') << true;
    QTest::newRow("y diaeresis") << QChar(u'ÿ') << true;
    // The set is not symmetrical between cases: the capital A ring belongs to words while the
    // small one does not. Code that folds case before testing a character would therefore get
    // another answer.
    QTest::newRow("A ring capital") << QChar(u'Å') << true;
    QTest::newRow("a ring small") << QChar(u'å') << false;
    QTest::newRow("O stroke") << QChar(u'Ø') << false;
    QTest::newRow("o stroke") << QChar(u'ø') << false;
    QTest::newRow("thorn capital") << QChar(u'Þ') << false;
    QTest::newRow("times") << QChar(u'×') << false;
    QTest::newRow("divide") << QChar(u'÷') << false;
    QTest::newRow("guillemet") << QChar(u'«') << false;
    QTest::newRow("S caron (byte 0x8A)") << QChar(u'Š') << false;
    QTest::newRow("oe (byte 0x9C)") << QChar(u'œ') << false;
    QTest::newRow("underscore") << QChar(u'_') << false;
    QTest::newRow("tab") << QChar(u'\t') << false;
    // Looks like the Latin letter but has another code, which shows that the test goes by code and
    // not by shape.
    QTest::newRow("Cyrillic a") << QChar(u'а') << false;
}

void TestAnalyse::caracteresDeMot()
{
    QFETCH(QChar, c);
    QFETCH(bool, mot);
    QCOMPARE(tav::est_car_mot(c), mot);
}

void TestAnalyse::ensembleDesCaracteres()
{
    int n = 0;
    // The counter is an int because a 16-bit one would wrap from 0xFFFF to 0 and the loop would
    // never end.
    for (int u = 0; u <= 0xFFFF; ++u)
        n += tav::est_car_mot(QChar(char16_t(u))) ? 1 : 0;
    // The total closes the gaps left by the table: 10 digits, 52 unaccented letters, the
    // apostrophe and the hyphen make 64, and the 64 codes from 0xC0 to 0xFF less the six rejected
    // above (å, Ø, ø, Þ, × and ÷) make 58, so 122.
    QCOMPARE(n, 122);

    for (int u = 0; u < 256; ++u) {
        // The range runs from a to z and from à to þ. It is not the lower-case part of the word
        // characters: it takes in å, ÷ and ø, which est_car_mot rejects, and leaves out ß (223)
        // and ÿ (255), which est_car_mot accepts.
        const bool attendu = (u >= 97 && u <= 122) || (u >= 224 && u <= 254);
        QVERIFY2(tav::est_minuscule_jonction(QChar(char16_t(u))) == attendu, qPrintable(QString::number(u)));
    }
}

// A mark gets a blank after it unless a blank, another mark or the end of the text follows, and a
// run of blanks shrinks to one. A blank before a mark stays, as in the first row.
void TestAnalyse::nettoyage_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("propre");
    QTest::newRow("comma and double blank") << "Hello ,world.  Bye" << "Hello , world. Bye";
    QTest::newRow("line end after stop") << "Hi.\r\nYo" << "Hi. \r\nYo";
    QTest::newRow("every mark") << "a:b;c!d?e,f.g" << "a: b; c! d? e, f. g";
    QTest::newRow("runs of marks") << "Wait...what?!" << "Wait... what?!";
    // The rule does not look at digits, so a decimal number is split like the end of a sentence.
    QTest::newRow("decimal point") << "3.5" << "3. 5";
    // Leading blanks shrink to one and are not trimmed away, so a cleaned text can still start
    // with a separator.
    QTest::newRow("leading blanks") << "   Go" << " Go";
    QTest::newRow("stop at the end") << "End." << "End.";
    QTest::newRow("tab kept") << "a\t\tb" << "a\t\tb";
    QTest::newRow("empty") << "" << "";
}

void TestAnalyse::nettoyage()
{
    QFETCH(QString, texte);
    QFETCH(QString, propre);
    QCOMPARE(tav::normaliser(texte), propre);
}

// For "texte" and "impression" the expected lists alternate words and separators, with an empty
// word put in where two separators would meet. The other sets return a plain list of items and
// have no such alternation.
void TestAnalyse::mots_data()
{
    QTest::addColumn<QString>("membre");
    QTest::addColumn<QString>("langue");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QStringList>("jetons");

    const QString en = QStringLiteral("English");
    const QString fr = QStringLiteral("Français");

    // The shown text.
    QTest::newRow("text: sentences") << "texte" << en << kChat << kJetonsChat;
    QTest::newRow("text: leading quote")
        << "texte" << en << "\"Go\" now." << QStringList{"\"", "Go", "\" ", "now", "."};
    // In a separator the carriage return is dropped, the line feed is kept, and a tab becomes four
    // blanks.
    QTest::newRow("text: line end and tab")
        << "texte" << en << "One.\r\nTwo\tthree" << QStringList{"One", ".\n", "Two", "    ", "three"};
    // The hyphen before a pronoun becomes a separator of its own, even in English. Compounds such
    // as arc-en-ciel stay whole.
    QTest::newRow("text: pronoun") << "texte" << en << "dit-il" << QStringList{"dit", "-", "il"};
    QTest::newRow("text: pronoun vous") << "texte" << en << "rendez-vous" << QStringList{"rendez", "-", "vous"};
    QTest::newRow("text: euphonic t") << "texte" << en << "a-t-il" << QStringList{"a", "-", "t", "-", "il"};
    QTest::newRow("text: compound") << "texte" << en << "arc-en-ciel" << QStringList{"arc-en-ciel"};
    QTest::newRow("text: pronoun is case-sensitive") << "texte" << en << "dit-IL" << QStringList{"dit-IL"};
    // The hyphen ending "ab-" becomes a separator and the blank is another, so an empty word
    // stands between them to keep the alternation.
    QTest::newRow("text: trailing hyphen")
        << "texte" << en << "ab- c" << QStringList{"ab", "-", "", " ", "c"};
    // The lone hyphen is a separator with an empty word on each side: a, blank, empty, hyphen,
    // empty, blank, b. That makes seven items, four of them words.
    QTest::newRow("text: lone hyphen")
        << "texte" << en << "a - b" << QStringList{"a", " ", "", "-", "", " ", "b"};
    // A hyphen opening a word moves to the end of the separator before it, so the word is listed
    // without it. The next two rows are the exceptions: a single letter after the hyphen, and a
    // text that starts with the hyphen and so has no separator to take it.
    QTest::newRow("text: dash onto separator")
        << "texte" << en << "He said -hello" << QStringList{"He", " ", "said", " -", "hello"};
    QTest::newRow("text: short dashed word kept") << "texte" << en << "a -b" << QStringList{"a", " ", "-b"};
    QTest::newRow("text: dash at the start")
        << "texte" << en << "-hello world." << QStringList{"-hello", " ", "world", "."};
    QTest::newRow("text: 25-character cut") << "texte" << en << k30 + " x" << QStringList{k30.left(25), " ", "x"};
    QTest::newRow("text: English apostrophe")
        << "texte" << en << "don't l'arbre" << QStringList{"don't", " ", "l'arbre"};
    // The blank after D' is dropped and the two parts become one word, whatever the language.
    QTest::newRow("text: English D' abord")
        << "texte" << en << "D' abord" << QStringList{"D'abord"};
    // In French the elided article is a word by itself, and a blank that is not in the text is
    // added after it to keep the alternation.
    QTest::newRow("text: elision") << "texte" << fr << "l'arbre" << QStringList{"l'", " ", "arbre"};
    // The added blank and the one already in the text end up in the same separator, hence two
    // blanks.
    QTest::newRow("text: elision before a blank") << "texte" << fr << "l' un" << QStringList{"l'", "  ", "un"};
    QTest::newRow("text: elision at the end") << "texte" << fr << "qu'" << QStringList{"qu'", " "};
    QTest::newRow("text: aujourd'hui") << "texte" << fr << "aujourd'hui" << QStringList{"aujourd'hui"};
    QTest::newRow("text: quelqu'un any case") << "texte" << fr << "QUELQU'UN" << QStringList{"QUELQU'UN"};
    QTest::newRow("text: D'abord")
        << "texte" << fr << "D'abord, non" << QStringList{"D'abord", ", ", "non"};
    QTest::newRow("text: d'abord after words")
        << "texte" << fr << "Et d'abord" << QStringList{"Et", " ", "d'abord"};
    QTest::newRow("text: abord alone after a blank") << "texte" << fr << " abord" << QStringList{" ", "abord"};
    QTest::newRow("text: empty") << "texte" << fr << "" << QStringList{};

    // The mixed-sentence window.
    QTest::newRow("sentence: punctuation items")
        << "phrase" << en << "Oh, yes!" << QStringList{"Oh", ",", "yes", "!"};
    QTest::newRow("sentence: inverted marks")
        << "phrase" << en << "¡Hola! ¿Qué?" << QStringList{"¡", "Hola", "!", "¿", "Qué", "?"};
    // This set drops quotation marks, blanks and line ends and gives every stop its own item. The
    // elision stays whole although the language is French, and the 30-character word is not cut.
    QTest::newRow("sentence: no word rules")
        << "phrase" << fr << "«dit-il» l'arbre...\r\n" + k30
        << QStringList{"dit-il", "l'arbre", ".", ".", ".", k30};

    // Plain words.
    QTest::newRow("words: separators dropped")
        << "mots" << fr << "The cat, \"the\" dog-il l'a.\r\n" << QStringList{"The", "cat", "the", "dog-il", "l'a"};

    // Upper-case words.
    QTest::newRow("upper: leading hyphen removed")
        << "majuscules" << en << "-bonjour dit-il, élève -x" << QStringList{"BONJOUR", "DIT-IL", "ÉLÈVE", "X"};
    // Removing the hyphen leaves an empty word, and that word stays in the list.
    QTest::newRow("upper: lone hyphen") << "majuscules" << en << "a - b" << QStringList{"A", "", "B"};

    // The printed mixed text.
    QTest::newRow("print: apostrophe whatever the language")
        << "impression" << en << "don't l'arbre" << QStringList{"don'", " ", "t", " ", "l'", " ", "arbre"};
    QTest::newRow("print: aujourd'hui any case")
        << "impression" << en << "Aujourd'hui" << QStringList{"Aujourd'hui"};
    // Unlike the French shown text, which keeps this word whole, the printed text splits it;
    // aujourd'hui is spared in both.
    QTest::newRow("print: quelqu'un split")
        << "impression" << en << "quelqu'un" << QStringList{"quelqu'", " ", "un"};
    QTest::newRow("print: no pronoun, -t- or D' rule")
        << "impression" << fr << "dit-il a-t-il D'abord"
        << QStringList{"dit-il", " ", "a-t-il", " ", "D'", " ", "abord"};
    QTest::newRow("print: dash and cut")
        << "impression" << en << "Say -hi\t" + k30 << QStringList{"Say", " -", "hi", "    ", k30.left(25)};
}

void TestAnalyse::mots()
{
    QFETCH(QString, membre);
    QFETCH(QString, langue);
    QFETCH(QString, texte);
    QFETCH(QStringList, jetons);
    const QStringList obtenus = tav::decouper(texte, optionsMots(membre, langue));
    // QVERIFY2 with lisible() prints both lists in full, where QCOMPARE on two lists would report
    // only the first difference.
    QVERIFY2(obtenus == jetons, qPrintable(lisible(obtenus) + QLatin1String("  expected  ") + lisible(jetons)));
}

// The number of sentences is not always the size of the list. In these rows a piece starting in
// lower case that may be joined takes one off the count, even when it is the first and has nothing
// before it to join.
void TestAnalyse::phrases_data()
{
    QTest::addColumn<QString>("membre");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QStringList>("phrases");
    QTest::addColumn<int>("comptees");

    QTest::newRow("abbreviation joined")
        << "comptage" << "Mr. smith came. He left." << QStringList{"Mr. smith came.", "He left."} << 2;
    // Three pieces, two of them starting in lower case, so the count is 1. The list still holds
    // two items, because "hello." is kept and "world." is added to it.
    QTest::newRow("joined first piece")
        << "comptage" << "hello. world. Foo." << QStringList{"hello. world.", "Foo."} << 1;
    QTest::newRow("semicolon does not join")
        << "comptage" << "Yes; no." << QStringList{"Yes;", "no."} << 2;
    QTest::newRow("accented lower case joins")
        << "comptage" << "Vu. école fermée." << QStringList{"Vu. école fermée."} << 1;
    // "A." is too short to be a sentence and disappears from both the list and the count, while
    // three characters such as "Go." are enough.
    QTest::newRow("short piece skipped") << "comptage" << "A. Bob ran." << QStringList{"Bob ran."} << 1;
    QTest::newRow("line ends dropped")
        << "comptage" << "Up\r\nDown.\r\n" << QStringList{"UpDown."} << 1;
    QTest::newRow("last piece without stop")
        << "comptage" << "Go. Come back" << QStringList{"Go.", "Come back"} << 2;
    QTest::newRow("blank piece not stored") << "comptage" << "Go.   " << QStringList{"Go."} << 1;

    // The line end closes the piece. Its line feed is dropped and its carriage return stays at the
    // end of the item.
    QTest::newRow("line end kept")
        << "gardees" << "Title\r\nThe end." << QStringList{"Title\r", "The end."} << 2;
    QTest::newRow("line end kept, joins")
        << "gardees" << "A line\r\nand more." << QStringList{"A line\r and more."} << 1;
    QTest::newRow("semicolon joins") << "gardees" << "Yes; no." << QStringList{"Yes; no."} << 1;

    QTest::newRow("line end as blank")
        << "blanc" << "Title\r\nThe end." << QStringList{"Title ", "The end."} << 2;
    // Two blanks: one stands for the line end, the other is put in when the lower-case piece is
    // joined.
    QTest::newRow("line end as blank, joins")
        << "blanc" << "A line\r\nand more." << QStringList{"A line  and more."} << 1;

    // The first piece is joined to nothing, yet the joining blank is still added, so the item
    // starts with one. Under "comptage" the same case gives no leading blank.
    QTest::newRow("lower-case start after a blank")
        << "incompletes" << "il pleut. Le vent souffle." << QStringList{" il pleut.", "Le vent souffle."} << 1;
    QTest::newRow("lower-case piece joined")
        << "incompletes" << "Le chat dort. le chien aussi dort bien."
        << QStringList{"Le chat dort. le chien aussi dort bien."} << 1;
    QTest::newRow("semicolon keeps two")
        << "incompletes" << "Il pleut; il fait froid." << QStringList{"Il pleut;", "il fait froid."} << 2;
    // In the last piece the carriage return goes and the line feed stays, whereas the line end
    // after "home." leaves no trace.
    QTest::newRow("last line feed kept")
        << "incompletes" << "Go home.\r\nIt rains today\r\n" << QStringList{"Go home.", "It rains today\n"} << 2;
    QTest::newRow("last character kept")
        << "incompletes" << "Go home. It rains today" << QStringList{"Go home.", "It rains today"} << 2;

    // A line end both closes a piece and protects the next one: "snow." starts in lower case but
    // is not joined, since "and then" ended with its line. "and then" itself is joined, because a
    // stop comes before it.
    QTest::newRow("semicolon joins, line end does not")
        << "melange" << "Il pleut; il fait froid.\r\nand then\r\nsnow."
        << QStringList{"Il pleut; il fait froid. and then ", "snow."} << 2;
    QTest::newRow("lower-case start, last line end as blank")
        << "melange" << "it rains.\r\nLast line\r" << QStringList{" it rains.", "Last line "} << 1;
    QTest::newRow("last line feed kept after a word")
        << "melange" << "One day. Two\n" << QStringList{"One day.", "Two\n"} << 2;
}

void TestAnalyse::phrases()
{
    QFETCH(QString, membre);
    QFETCH(QString, texte);
    QFETCH(QStringList, phrases);
    QFETCH(int, comptees);
    // No row expects -1, so a call that never writes the count fails.
    int n = -1;
    const QStringList obtenues = tav::decouper_phrases(texte, optionsPhrases(membre), &n);
    QVERIFY2(obtenues == phrases, qPrintable(lisible(obtenues)));
    QCOMPARE(n, comptees);
}

void TestAnalyse::comptagePhrases_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<int>("nb");
    // Two messages tell two kinds of zero apart: 253 when the text has no sentence mark, 254 when
    // it has marks but no piece counts as a sentence.
    QTest::addColumn<int>("message"); // 0: none

    QTest::newRow("two sentences") << kChat << 2 << 0;
    QTest::newRow("abbreviation") << "Mr. smith came. He left." << 2 << 0;
    QTest::newRow("semicolon") << "Yes; no." << 2 << 0;
    QTest::newRow("after a question") << "Is it? yes it is." << 1 << 0;
    // Both pieces start in lower case, so both are taken off and the count falls to 0.
    QTest::newRow("all lower case") << "hello world. this is fine." << 0 << 254;
    QTest::newRow("one letter") << "A." << 0 << 254;
    QTest::newRow("no punctuation") << "Hello world" << 0 << 253;
    QTest::newRow("empty") << "" << 0 << 253;
}

void TestAnalyse::comptagePhrases()
{
    QFETCH(QString, texte);
    QFETCH(int, nb);
    QFETCH(int, message);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    // A value no row expects, so that a count left over from an earlier text would be noticed,
    // including where 0 is expected.
    g.nb_phrases = 99;

    tavtest::Repondeur rep;
    QString vu;
    bool danger = false;
    if (message)
        rep.attendre(QStringLiteral("aff_msg"), [&](QWidget* w) {
            // The label is read while the box is still open; the text is copied out and compared
            // once the call has returned.
            vu = w->findChild<QLabel*>(QStringLiteral("Label1"))->text();
            danger = w->findChild<QWidget*>(QStringLiteral("danger"))->isVisible();
            tavtest::cliquerSur(w, QStringLiteral("Command1"));
        });
    // Starts from the hourglass so that the check made after a message proves the pointer was put
    // back by compter_phrases.
    rt::setPointeurEcran(rt::Pointeur::Sablier);
    tav::compter_phrases(texte);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join(u'\n')));
    QCOMPARE(g.nb_phrases, nb);
    QCOMPARE(tav::compter_phrases_texte(texte), nb);
    if (message) {
        QCOMPARE(vu, tav::texte(message));
        QVERIFY(danger);
        // The user answers the box with the ordinary pointer.
        QCOMPARE(rt::pointeurEcran(), rt::Pointeur::Defaut);
    }
}

// nb_mots is the number of items less one, halved and rounded down, not the number of words: 14
// items give 6 though kChat has seven words. The index falls as letters per nb_mots rise: 9
// letters over 3 give 112, 10 over 1 give -98.
void TestAnalyse::analyse_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("langue");
    QTest::addColumn<int>("nb_phrases");
    QTest::addColumn<int>("nb_elements");
    QTest::addColumn<QString>("debut");
    QTest::addColumn<int>("nb_mots");
    QTest::addColumn<int>("differents");
    QTest::addColumn<int>("lettres");
    QTest::addColumn<int>("lisibilite");

    const QString en = QStringLiteral("English");
    QTest::newRow("cat and dog") << kChat << en << 2 << 14 << "mot" << 6 << 6 << 26 << 72;
    QTest::newRow("hello world") << "Hello world." << en << 1 << 4 << "mot" << 1 << 2 << 10 << -98;
    QTest::newRow("case-blind different words")
        << " The the THE." << en << 1 << 7 << "sep" << 3 << 1 << 9 << 112;
    QTest::newRow("leading quote") << "\"Quoted\" text." << en << 1 << 5 << "sep" << 2 << 2 << 10 << 53;
    // The item is cut to 25 characters but all 30 are counted as letters, plus the b, so 31.
    QTest::newRow("long word counts in full") << k30 + " b." << en << 1 << 4 << "mot" << 1 << 2 << 31 << -736;
    QTest::newRow("one word: no index") << "Hi." << en << 1 << 2 << "mot" << 0 << 1 << 2 << 0;
    // Same text as "hello world" but with a sentence count of 0. The index depends on that count,
    // and 0 is returned instead of a division by it.
    QTest::newRow("no sentence: no index") << "Hello world." << en << 0 << 4 << "mot" << 1 << 2 << 10 << 0;
    // The index stops at -32768, the smallest signed 16-bit value. With about 30 points lost per
    // letter, 1701 letters over one counted word would go far below it.
    QTest::newRow("1700 characters")
        << QString(1700, u'x') + " b." << en << 1 << 4 << "mot" << 1 << 2 << 1701 << -32768;
    // The hyphen stays part of the first word, so the text starts with "mot" and the hyphen is
    // counted among the letters: 6 and 5 make 11.
    QTest::newRow("dash first") << "-hello world." << en << 1 << 4 << "mot" << 1 << 2 << 11 << -128;
    QTest::newRow("elided words") << "l'ami, l'AMI." << "Français" << 1 << 8 << "mot" << 3 << 2 << 10 << 102;
    // Rounding down matters here: less one, zero items give -1, and half of that rounds down to
    // -1. C++ integer division would give 0. With no item at all, debut is still "mot".
    QTest::newRow("empty") << "" << en << 0 << 0 << "mot" << -1 << 0 << 0 << 0;
}

void TestAnalyse::analyse()
{
    QFETCH(QString, texte);
    QFETCH(QString, langue);
    QFETCH(int, nb_phrases);
    QFETCH(int, nb_elements);
    QFETCH(QString, debut);
    QFETCH(int, nb_mots);
    QFETCH(int, differents);
    QFETCH(int, lettres);
    QFETCH(int, lisibilite);

    const tav::Analyse a = tav::analyser(texte, nb_phrases, langue);
    QCOMPARE(a.nb_elements, nb_elements);
    QCOMPARE(a.jetons.size(), nb_elements);
    QCOMPARE(a.debut, debut);
    QCOMPARE(a.nb_mots, nb_mots);
    QCOMPARE(a.nb_mots_differents, differents);
    QCOMPARE(a.lettres, lettres);
    QCOMPARE(a.lisibilite, lisibilite);
}

void TestAnalyse::texteAffiche_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("affiche");
    QTest::addColumn<int>("nb_phrases");
    QTest::addColumn<QStringList>("jetons");
    QTest::addColumn<QString>("debut");
    QTest::addColumn<int>("lisibilite");

    QTest::newRow("cat and dog") << kChat << kChat << 2 << kJetonsChat << "mot" << 72;
    QTest::newRow("cleaned, two lines")
        << "Hello ,world.\r\nBye  now." << "Hello , world. \r\nBye now." << 2
        << QStringList{"Hello", " , ", "world", ". \n", "Bye", " ", "now", "."} << "mot" << 43;
    // Cleaning puts a blank between the exclamation mark and the closing quote, so mark, blank,
    // quote and blank form one separator. The piece after the mark opens with the quote, not a
    // lower-case letter, so it is not joined and two sentences are counted.
    QTest::newRow("opening quote")
        << "\"Go!\" said Tom." << "\"Go! \" said Tom." << 2
        << QStringList{"\"", "Go", "! \" ", "said", " ", "Tom", "."} << "sep" << 114;
}

void TestAnalyse::texteAffiche()
{
    QFETCH(QString, texte);
    QFETCH(QString, affiche);
    QFETCH(int, nb_phrases);
    QFETCH(QStringList, jetons);
    QFETCH(QString, debut);
    QFETCH(int, lisibilite);

    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = rt::forme<tav::Feuille1>();
    QVERIFY(f);
    // Items from an earlier text, which the exact comparison of the list below would reveal if
    // they were not cleared.
    f->listemot->addItems({"stale", "tokens"});
    rt::setPointeurEcran(rt::Pointeur::Defaut);

    // The order the callers follow when a text is shown.
    tav::normaliser_espaces(texte);
    QCOMPARE(f->Texte1->texte(), affiche);
    // The hourglass set by normaliser_espaces outlasts the call and is only taken down by
    // decouper_mots, so a caller that stops in between leaves it showing.
    QCOMPARE(rt::pointeurEcran(), rt::Pointeur::Sablier);
    tav::compter_phrases(f->Texte1->texte());
    // decouper_mots takes the sentence count from g.nb_phrases for the readability index, which is
    // why the count has to come first.
    QCOMPARE(g.nb_phrases, nb_phrases);
    tav::decouper_mots(f->Texte1->texte());
    QCOMPARE(rt::pointeurEcran(), rt::Pointeur::Defaut);

    const QStringList liste = tavtest::elements(f->listemot);
    QVERIFY2(liste == jetons, qPrintable(lisible(liste)));
    QCOMPARE(g.nb_elements, jetons.size());
    QCOMPARE(g.debut_texte, debut);
    // This formula holds for the rows here, none of which is empty. For an empty list it gives 0,
    // whereas analyser returns -1.
    QCOMPARE(g.nb_mots, int((jetons.size() - 1) / 2));
    QCOMPARE(g.lisibilite, lisibilite);
}

// The counts must reach the shared state even when there is no window to show the text, and the
// calls must not create one. The sentence count is set by hand because compter_phrases is not
// called here.
void TestAnalyse::sansFenetrePrincipale()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::normaliser_espaces(kChat);
    g.nb_phrases = 2;
    tav::decouper_mots(kChat);
    QVERIFY(!rt::existante<tav::Feuille1>());
    QCOMPARE(g.nb_elements, 14);
    QCOMPARE(g.nb_mots_differents, 6);
    QCOMPARE(g.lisibilite, 72);
    QCOMPARE(rt::pointeurEcran(), rt::Pointeur::Defaut);
}

void TestAnalyse::phraseMelangee_data()
{
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<QStringList>("listmot");
    QTest::addColumn<QStringList>("triee");

    QTest::newRow("comma and bang") << "Oh, yes!" << QStringList{"Oh", ",", "yes", "!"} << QStringList{"Oh", "yes"};
    QTest::newRow("inverted marks")
        << "¿Qué? ¡Sí!" << QStringList{"¿", "Qué", "?", "¡", "Sí", "!"} << QStringList{"Qué", "Sí"};
    // The sort ignores case and is stable: "the" comes before "The" because it does so in the
    // sentence, and "Cat" before "cat" likewise.
    QTest::newRow("equal words keep their order")
        << "the Cat saw The cat" << QStringList{"the", "Cat", "saw", "The", "cat"}
        << QStringList{"Cat", "cat", "saw", "the", "The"};
    QTest::newRow("quotes and line end skipped")
        << "«dit-il»\r\n" << QStringList{"dit-il"} << QStringList{"dit-il"};
    QTest::newRow("empty") << "" << QStringList{} << QStringList{};
}

void TestAnalyse::phraseMelangee()
{
    QFETCH(QString, phrase);
    QFETCH(QStringList, listmot);
    QFETCH(QStringList, triee);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    // Both lists start with an item so that a call which adds to them without clearing them first
    // fails.
    QStringList l1{"old"}, l2{"old"};
    g.nb_mots_liste = 50;
    tav::mots_phrase_melangee(phrase, l1, l2);
    QCOMPARE(l1, listmot);
    QCOMPARE(l2, triee);
    // The count covers the punctuation items too: "Oh, yes!" gives 4, though the sorted list holds
    // only two words.
    QCOMPARE(g.nb_mots_liste, listmot.size());
    QCOMPARE(rt::pointeurEcran(), rt::Pointeur::Defaut);
}

// QTEST_MAIN creates the application object the widgets need. The moc file has to be included
// below because the Q_OBJECT class is declared in a source file, not in a header.
QTEST_MAIN(TestAnalyse)
#include "test_analyse.moc"
