// The programs' style: a caption wider than its control goes on over
// several lines when the control is tall enough, on every kind of control
// that shows a caption, coloured by a style sheet or not; a caption that
// fits stays on one line, and one that would be cut through its letters
// stays on one line too.
#include "runtime/couleurs.h"
#include "runtime/style.h"
#include "tests/support/environnement.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>

namespace {

const QString kLongue = QStringLiteral("with transfer of the names of selected group");

// The height of the ink in the part of the control where its caption is
// drawn, from its highest dark pixel to its lowest.
int hauteurDEncre(QWidget* w, int gauche)
{
    const QImage im = w->grab().toImage();
    int premiere = -1, derniere = -1;
    for (int y = 2; y < im.height() - 2; ++y) {
        bool encre = false;
        for (int x = gauche; x < im.width() - 3 && !encre; ++x)
            encre = qGray(im.pixel(x, y)) < 128;
        if (encre) {
            if (premiere < 0)
                premiere = y;
            derniere = y;
        }
    }
    return premiere < 0 ? 0 : derniere - premiere + 1;
}

} // namespace

class TestStyle : public QObject {
    Q_OBJECT
private slots:
    void legendes_data();
    void legendes();
};

void TestStyle::legendes_data()
{
    QTest::addColumn<QString>("genre");
    QTest::addColumn<bool>("couleur"); // background set the program's way (a style sheet for buttons)
    QTest::addColumn<QString>("texte");
    QTest::addColumn<int>("hauteur");  // pixels
    QTest::addColumn<bool>("plusieurs"); // drawn over several lines

    for (const QString genre : {"button", "option", "check box", "label"}) {
        for (bool couleur : {false, true}) {
            const QString suite = couleur ? QStringLiteral(", coloured") : QString();
            QTest::newRow(qPrintable(genre + QStringLiteral(", too wide, room for three lines") + suite))
                << genre << couleur << kLongue << 70 << true;
            QTest::newRow(qPrintable(genre + QStringLiteral(", too wide, room for one line") + suite))
                << genre << couleur << kLongue << 20 << false;
            QTest::newRow(qPrintable(genre + QStringLiteral(", fits") + suite))
                << genre << couleur << QStringLiteral("Ok") << 70 << false;
        }
    }
}

void TestStyle::legendes()
{
    QFETCH(QString, genre);
    QFETCH(bool, couleur);
    QFETCH(QString, texte);
    QFETCH(int, hauteur);
    QFETCH(bool, plusieurs);
    tavtest::Environnement env;
    QVERIFY(rt::legendesSurPlusieursLignes());

    QWidget fenetre;
    fenetre.resize(300, 200);
    std::unique_ptr<QWidget> w;
    int gauche = 4;
    if (genre == QLatin1String("button")) {
        w = std::make_unique<QPushButton>(texte, &fenetre);
    } else if (genre == QLatin1String("option")) {
        w = std::make_unique<QRadioButton>(texte, &fenetre);
        gauche = 25; // right of the round indicator
    } else if (genre == QLatin1String("check box")) {
        w = std::make_unique<QCheckBox>(texte, &fenetre);
        gauche = 25;
    } else {
        w = std::make_unique<QLabel>(texte, &fenetre);
    }
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(12);
    w->setFont(f);
    w->setGeometry(0, 0, 150, hauteur);
    if (couleur)
        rt::setFond(w.get(), QColor(154, 216, 43));
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    // One line of ink is never taller than the font's line.
    const int encre = hauteurDEncre(w.get(), gauche);
    QVERIFY2(encre > 0, "no caption drawn");
    QCOMPARE(encre > w->fontMetrics().height(), plusieurs);
}

QTEST_MAIN(TestStyle)
#include "test_style.moc"
