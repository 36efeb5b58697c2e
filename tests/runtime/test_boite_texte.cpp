// The multi-line text box of both programs: a paste takes the text of the
// clipboard as plain text through the box's filter and nothing else, and no
// source of either program makes a multi-line box of another kind.
#include "runtime/boite_texte.h"

#include <QApplication>
#include <QClipboard>
#include <QDirIterator>
#include <QFile>
#include <QMimeData>
#include <QRegularExpression>
#include <QTest>

class TestBoiteTexte : public QObject {
    Q_OBJECT

private slots:
    void coller_data();
    void coller();
    void aucuneAutreBoite();
};

void TestBoiteTexte::coller_data()
{
    QTest::addColumn<QStringList>("formats");   // MIME type, then its data, in pairs
    QTest::addColumn<bool>("verrouillee");
    QTest::addColumn<QString>("attendu");        // the text after the paste (CR LF)

    const QString png = QStringLiteral("\x89PNG\r\n");
    QTest::newRow("no format at all") << QStringList() << false << "ab";
    QTest::newRow("a picture alone") << QStringList{QStringLiteral("image/png"), png} << false << "ab";
    QTest::newRow("HTML alone") << QStringList{QStringLiteral("text/html"), QStringLiteral("<b>big</b>")} << false
                                << "ab";
    QTest::newRow("plain text") << QStringList{QStringLiteral("text/plain"), QStringLiteral("xy")} << false
                                << "axyb";
    QTest::newRow("text with HTML: the plain text")
        << QStringList{QStringLiteral("text/html"), QStringLiteral("<b>big</b>"), QStringLiteral("text/plain"),
                       QStringLiteral("big")}
        << false << "abigb";
    QTest::newRow("CR LF lines, a character with no Windows-1252 byte")
        << QStringList{QStringLiteral("text/plain"), QStringLiteral("1\r\n2\u0101")} << false << "a1\r\n2?b";
    QTest::newRow("locked box") << QStringList{QStringLiteral("text/plain"), QStringLiteral("xy")} << true << "ab";
}

// Through the clipboard and the box's own paste, the road of Ctrl+V, the
// context menu and Edition > Paste.
void TestBoiteTexte::coller()
{
    QFETCH(QStringList, formats);
    QFETCH(bool, verrouillee);
    QFETCH(QString, attendu);

    rt::BoiteTexte boite;
    boite.setTexte(QStringLiteral("ab"));
    boite.setVerrouille(verrouillee);
    QTextCursor c = boite.textCursor();
    c.setPosition(1);
    boite.setTextCursor(c);

    auto* donnees = new QMimeData;
    for (qsizetype i = 0; i + 1 < formats.size(); i += 2)
        donnees->setData(formats.at(i), formats.at(i + 1).toUtf8());
    QApplication::clipboard()->setMimeData(donnees);
    boite.paste();
    QCOMPARE(boite.texte(), attendu);
}

// Every multi-line box that a source of either program creates is the one
// above: no plain editor of the toolkit, and none of the toolkit's boxes
// that make one inside (a message's details, a multi-line input box, the
// error message window). The help window is the only other one: a
// read-only browser, which takes no paste or drop at all.
void TestBoiteTexte::aucuneAutreBoite()
{
    const QRegularExpression interdit(QStringLiteral(
        R"(\bnew\s+(QTextEdit|QPlainTextEdit|QTextBrowser)\b|public\s+(QTextEdit|QPlainTextEdit|QTextBrowser)\b)"
        R"(|\b(QTextEdit|QPlainTextEdit|QTextBrowser)\s+\w+\s*[;({]|setDetailedText|getMultiLineText|QErrorMessage)"));
    const QStringList permis{QStringLiteral("runtime/boite_texte.h"), QStringLiteral("runtime/boite_texte.cpp")};
    QStringList fautes;
    int lus = 0;
    for (const char* dossier : {"app", "pupils", "exercises_text", "exercises_cloze", "games", "utilities", "runtime"}) {
        QDirIterator it(QStringLiteral(TAVORO_SOURCES "/") + QLatin1String(dossier),
                        {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString chemin = it.next();
            const QString relatif = chemin.mid(qsizetype(sizeof(TAVORO_SOURCES)));
            if (permis.contains(relatif))
                continue;
            QFile f(chemin);
            QVERIFY(f.open(QIODevice::ReadOnly));
            ++lus;
            const QStringList lignes = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
            for (qsizetype i = 0; i < lignes.size(); ++i) {
                const auto m = interdit.match(lignes.at(i));
                // The help window's browser, read-only.
                if (m.hasMatch() && !(relatif == QLatin1String("app/aide_html.cpp")
                                      && m.captured().contains(QLatin1String("QTextBrowser"))))
                    fautes << QStringLiteral("%1:%2: %3").arg(relatif).arg(i + 1).arg(lignes.at(i).trimmed());
            }
        }
    }
    QVERIFY2(lus > 0, "no source found");
    QVERIFY2(fautes.isEmpty(), qPrintable(QStringLiteral("multi-line boxes other than rt::BoiteTexte:\n")
                                          + fautes.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestBoiteTexte)
#include "test_boite_texte.moc"
