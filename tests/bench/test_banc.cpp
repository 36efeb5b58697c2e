// The benchmark's options do what its usage says: --action times only the
// windows and readers whose name holds the text, nothing else; an option
// it cannot follow stops it at once, before it times anything.
#include <QProcess>
#include <QTest>

#include <algorithm>

namespace {

// The table's lines of the figures: what comes between its heading and
// the growth lines.
QStringList lignesDeFigures(const QByteArray& sortie)
{
    QStringList lignes;
    bool dansLaTable = false;
    for (const QByteArray& l : sortie.split('\n')) {
        const QString ligne = QString::fromUtf8(l);
        if (ligne.startsWith(QLatin1String("action ")))
            dansLaTable = true;
        else if (ligne.startsWith(QLatin1String("growth")))
            dansLaTable = false;
        else if (dansLaTable && !ligne.trimmed().isEmpty())
            lignes << ligne;
    }
    return lignes;
}

} // namespace

class TestBanc : public QObject {
    Q_OBJECT
private slots:
    void options_data();
    void options();
};

void TestBanc::options_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("code");
    // Each figure line begins with one of these; empty for a run refused.
    QTest::addColumn<QStringList>("figures");

    const QStringList vite{QStringLiteral("--rapide"), QStringLiteral("--fois"), QStringLiteral("1")};
    QTest::newRow("an action: its window only") << (QStringList{"--action", "chart"} + vite) << 0
                                                << QStringList{"progression chart", "  ratio of each pair"};
    QTest::newRow("an action: its reader only") << (QStringList{"--action", "reading: quiz"} + vite) << 0
                                                << QStringList{"reading: quiz", "  ratio of each pair"};
    QTest::newRow("an action that no window's name holds") << (QStringList{"--action", "stations"} + vite) << 3
                                                           << QStringList{};
    QTest::newRow("an action with the stations only")
        << (QStringList{"--seulement", "postes", "--action", "chart"} + vite) << 3 << QStringList{};
    QTest::newRow("runs that are not a number") << QStringList{"--rapide", "--fois", "three"} << 3 << QStringList{};
    QTest::newRow("no runs") << QStringList{"--rapide", "--fois", "0"} << 3 << QStringList{};
}

void TestBanc::options()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, code);
    QFETCH(QStringList, figures);
    const QString banc = qEnvironmentVariable("TAVORO_BANC");
    QVERIFY2(!banc.isEmpty(), "TAVORO_BANC names the benchmark program");

    QProcess p;
    p.start(banc, arguments);
    QVERIFY(p.waitForStarted());
    // Read as it comes: a figure the option did not ask for fails the row
    // as soon as it is printed, without waiting for the rest of the run.
    QByteArray sortie;
    QString ecart;
    while (ecart.isEmpty() && p.state() != QProcess::NotRunning) {
        p.waitForReadyRead(200);
        sortie += p.readAllStandardOutput();
        const QStringList lignes = lignesDeFigures(sortie.left(sortie.lastIndexOf('\n') + 1));
        for (const QString& l : lignes)
            if (std::none_of(figures.cbegin(), figures.cend(), [&l](const QString& f) { return l.startsWith(f); }))
                ecart = QStringLiteral("a figure it was not asked for: \"%1\"").arg(l);
    }
    if (!ecart.isEmpty()) {
        p.kill();
        p.waitForFinished();
        QFAIL(qPrintable(ecart));
    }
    p.waitForFinished();
    sortie += p.readAllStandardOutput();
    const QByteArray erreurs = p.readAllStandardError();
    QVERIFY2(p.exitStatus() == QProcess::NormalExit, erreurs.constData());
    QVERIFY2(p.exitCode() == code, qPrintable(QStringLiteral("ended with %1\n%2%3")
                                                  .arg(p.exitCode())
                                                  .arg(QString::fromUtf8(sortie), QString::fromUtf8(erreurs))));
    const QStringList lignes = lignesDeFigures(sortie);
    if (code != 0) {
        // Refused before it times anything, saying why.
        QVERIFY2(lignes.isEmpty(), qPrintable(lignes.join(QLatin1Char('\n'))));
        QVERIFY(!erreurs.trimmed().isEmpty());
        return;
    }
    QVERIFY2(!lignes.isEmpty(), sortie.constData());
    for (const QString& l : lignes)
        QVERIFY2(std::any_of(figures.cbegin(), figures.cend(), [&l](const QString& f) { return l.startsWith(f); }),
                 qPrintable(l));
}

QTEST_GUILESS_MAIN(TestBanc)
#include "test_banc.moc"
