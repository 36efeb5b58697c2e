// The progression chart of the current pupil, opened from its menu on a
// real progression file: the curve, the start, present and progress
// figures, records of other pupils and groups left out, the file that
// cannot be read, and the printed window.
#include "app/boites.h"
#include "app/etat.h"
#include "app/feuille1.h"
#include "pupils/magasin.h"
#include "pupils/progression.h"
#include "pupils/sauvegarde.h"
#include "runtime/couleurs.h"
#include "runtime/formes.h"
#include "runtime/imprimante.h"
#include "tests/support/boites.h"
#include "tests/support/environnement.h"
#include "tests/support/impression.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTest>

#include <memory>

using tav::g;
namespace mg = tav::magasin;

struct Valeur {
    QString nom;
    qint32 efficacite;
    QString groupe = QStringLiteral("cm1.tav");
};
Q_DECLARE_METATYPE(QList<Valeur>)

namespace {

QByteArray fichier(const QList<Valeur>& valeurs)
{
    QByteArray b;
    for (const Valeur& v : valeurs) {
        QByteArray r = mg::encoderProgression({mg::nom20(v.nom), 0, v.groupe});
        // Written byte by byte: a value outside 0..300 must reach the file.
        for (int i = 0; i < 4; ++i)
            r[20 + i] = static_cast<char>((static_cast<quint32>(v.efficacite) >> (8 * i)) & 0xFF);
        b += r;
    }
    return b;
}

struct Vu {
    QStringList chiffres; // number, start, present, progress
    QList<QPointF> points; // the anchor, then each later point of the curve
    bool ancreVisible = false;
    bool cercle = false;
    QPointF centre;
    double depart = -1;    // y of the start line; -1 hidden
    QString titre, eleve, groupe;
    QImage trace;          // the chart as it is painted
};

// Whether the chart's picture shows the curve's blue at the pixel of that
// point in chart units, or at one of its neighbours.
bool bleuEn(const QImage& trace, QPointF p)
{
    const QPoint c(qRound(p.x() * trace.width() / 600.0), qRound(p.y() * trace.height() / 480.0));
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (trace.rect().contains(c + QPoint(dx, dy)) && trace.pixelColor(c + QPoint(dx, dy)) == QColor(Qt::blue))
                return true;
    return false;
}

// Empty when the picture shows the curve through every segment between
// the points, and none of it to the right of the last one.
QString ecartTrace(const QImage& trace, const QList<QPointF>& points)
{
    for (qsizetype i = 1; i < points.size(); ++i) {
        const QPointF milieu = (points.at(i - 1) + points.at(i)) / 2;
        const bool dedans = milieu.y() >= 0 && milieu.y() < 480;
        if (dedans && !bleuEn(trace, milieu))
            return QStringLiteral("no curve between value %1 and value %2").arg(i).arg(i + 1);
    }
    const int droite = qRound(points.last().x() * trace.width() / 600.0) + 1;
    for (int x = droite + 1; x < trace.width(); ++x)
        for (int y = 0; y < trace.height(); ++y)
            if (trace.pixelColor(x, y) == QColor(Qt::blue))
                return QStringLiteral("the curve is painted at %1,%2, right of its last value").arg(x).arg(y);
    return QString();
}

void lire(tav::WProgression* w, Vu& vu)
{
    vu = Vu{};
    vu.chiffres << w->Etiquette8->text() << w->Etiquette12->text() << w->Etiquette10->text() << w->Etiquette16->text();
    vu.titre = w->windowTitle();
    vu.eleve = w->Etiquette5->text();
    vu.groupe = w->Etiquette6->text();
    vu.trace = w->dessin->grab().toImage();
    for (const rt::ElementDessin& f : w->dessin->figures()) {
        if (f.nom == QLatin1String("Line5(0)")) {
            vu.points.prepend(QPointF(f.x1, f.y1));
            vu.ancreVisible = f.visible;
            QCOMPARE(QPointF(f.x2, f.y2), QPointF(f.x1, f.y1));
        } else if (f.nom == QLatin1String("Line5")) {
            // The curve goes on from the anchor's point.
            QVERIFY(f.visible);
            QCOMPARE(f.genre, rt::ElementDessin::Genre::LigneBrisee);
            QCOMPARE(f.points.value(0), vu.points.value(0));
            vu.points << f.points.mid(1);
        } else if (f.nom == QLatin1String("Line6") && f.visible) {
            vu.depart = f.y1;
        } else if (f.genre == rt::ElementDessin::Genre::Cercle) {
            vu.cercle = true;
            vu.centre = QPointF(f.x1, f.y1);
            QCOMPARE(f.rayon, 2.5);
        }
    }
}

// The main window with a chosen pupil of cm1.tav.
tav::Feuille1* avecEleve(const QString& nom, qint32 efficacite)
{
    tav::Feuille1* f = rt::forme<tav::Feuille1>();
    f->Timer1->setEnabled(false);
    f->Minuterie1->setEnabled(false);
    g.fichier_groupe = QStringLiteral("cm1.tav");
    g.fiche_eleve = tav::FicheEleve{};
    g.fiche_eleve.nom = mg::nom20(nom);
    g.fiche_eleve.efficacite = efficacite;
    g.nom_eleve = g.fiche_eleve.nom;
    f->activer(QStringLiteral("eleve"), true);
    f->activer(QStringLiteral("progression"), true);
    return f;
}

// Opens the chart by its menu; `action` runs on it, then "Ok" closes it.
bool ouvrir(tav::Feuille1* f, const std::function<void(tav::WProgression*)>& action)
{
    tavtest::Repondeur rep;
    rep.attendre(QStringLiteral("w_progression"), [action](QWidget* w) {
        action(static_cast<tav::WProgression*>(w));
        tavtest::cliquerSur(w, QStringLiteral("Commande1"));
    });
    f->action(QStringLiteral("progression"))->trigger();
    if (!rep.termine())
        qWarning("%s", qPrintable(rep.erreurs().join(QLatin1Char('\n'))));
    return rep.termine() && !rt::existante<tav::WProgression>();
}

QList<QPointF> points(std::initializer_list<std::pair<double, double>> l)
{
    QList<QPointF> r;
    for (auto [x, y] : l)
        r << QPointF(x, y);
    return r;
}

} // namespace

class TestProgression : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<tavtest::SortiePdf> m_pdf;

private slots:
    void init() { m_pdf = std::make_unique<tavtest::SortiePdf>(QStringLiteral("progression")); }
    void cleanup() { m_pdf.reset(); }

    void graphique_data();
    void graphique();
    void fenetre();
    void fichierIllisible();
    void apresUneSauvegarde();
    void imprimer();
};

void TestProgression::graphique_data()
{
    QTest::addColumn<QString>("groupe");       // the group file
    QTest::addColumn<bool>("fichierPresent");
    QTest::addColumn<QList<Valeur>>("valeurs");
    QTest::addColumn<qint32>("efficacite");    // the pupil's present efficiency
    QTest::addColumn<qint32>("tampon");        // left in the buffer before
    QTest::addColumn<QStringList>("chiffres"); // number, start, present, progress
    QTest::addColumn<QList<QPointF>>("attendus");
    QTest::addColumn<double>("depart");        // the start line's y, -1 hidden

    const QString cm1 = QStringLiteral("cm1.tav");
    QTest::newRow("new group") << cm1 << false << QList<Valeur>{} << 0 << 0 << QStringList{"0", "-", "0", "-"}
                               << points({{30, 320}}) << -1.0;
    QTest::newRow("new group, present efficiency") << cm1 << false << QList<Valeur>{} << 55 << 0
                                                   << QStringList{"0", "-", "55", "-"} << points({{30, 320}}) << -1.0;
    QTest::newRow("new group, buffer as the pupil") << cm1 << false << QList<Valeur>{} << 55 << 55
                                                    << QStringList{"0", "-", "0", "-"} << points({{30, 265}}) << -1.0;
    QTest::newRow("one value") << cm1 << true << QList<Valeur>{{"Anna", 70}} << 70 << 0
                               << QStringList{"1", "-", "70", "-"} << points({{30, 250}}) << -1.0;
    // Below five values the start line lies on the axis.
    QTest::newRow("four values") << cm1 << true
                                 << QList<Valeur>{{"Anna", 40}, {"Anna", 50}, {"Anna", 60}, {"Anna", 70}} << 70 << 0
                                 << QStringList{"4", "-", "70", "-"}
                                 << points({{30, 280}, {280, 270}, {405, 260}, {530, 250}}) << 320.0;
    QTest::newRow("five rising") << cm1 << true
                                 << QList<Valeur>{{"Anna", 40}, {"Anna", 50}, {"Anna", 60}, {"Anna", 70}, {"Anna", 80}}
                                 << 80 << 0 << QStringList{"5", "60", "80", "20"}
                                 << points({{30, 280}, {230, 270}, {330, 260}, {430, 250}, {530, 240}}) << 260.0;
    QTest::newRow("five falling") << cm1 << true
                                  << QList<Valeur>{{"Anna", 80}, {"Anna", 70}, {"Anna", 60}, {"Anna", 50}, {"Anna", 40}}
                                  << 40 << 0 << QStringList{"5", "60", "40", "0"}
                                  << points({{30, 240}, {230, 250}, {330, 260}, {430, 270}, {530, 280}}) << 260.0;
    // Another pupil, the same name in another group, another case: none
    // of them counts. The file's last value is not the pupil's: the
    // present box shows the pupil's own efficiency.
    QTest::newRow("other pupils and groups")
        << cm1 << true
        << QList<Valeur>{{"Bob", 90}, {"Anna", 40}, {"Anna", 99, "cm2.tav"}, {"Anna", 60}, {"anna", 77}} << 65 << 0
        << QStringList{"2", "-", "65", "-"} << points({{30, 280}, {530, 260}}) << 320.0;
    QTest::newRow("no value of the pupil") << cm1 << true << QList<Valeur>{{"Bob", 90}, {"Zoe", 120}} << 0 << 0
                                           << QStringList{"0", "-", "0", "-"} << points({{30, 200}}) << -1.0;
    // The group field holds 12 characters of a longer group file name.
    QTest::newRow("long group file name")
        << "grandegroupe1.tav" << true
        << QList<Valeur>{{"Anna", 40, "grandegroupe1.tav"}, {"Anna", 50, "grandegroupe1.tav"}} << 50 << 0
        << QStringList{"2", "-", "50", "-"} << points({{30, 280}, {530, 270}}) << 320.0;
    // A value outside 0 to 300 cannot be true (a damaged record): it is no
    // point and no rate; the buffer still ends on the file's last record.
    QTest::newRow("outside 0 to 300") << cm1 << true << QList<Valeur>{{"Anna", 350}, {"Anna", 60}, {"Anna", -20}}
                                      << 60 << 0 << QStringList{"1", "-", "60", "-"} << points({{30, 260}}) << -1.0;

    // However many values, the curve ends at x 530, inside the plot: a
    // whole step down to 1 unit, then the fraction of a unit that fits.
    const auto serie = [&cm1](int n, double pas) {
        QList<Valeur> valeurs;
        QList<QPointF> courbe{QPointF(30, 220)};
        for (int i = 1; i <= n; ++i) {
            valeurs << Valeur{QStringLiteral("Anna"), 100};
            if (i > 1)
                courbe << QPointF(30 + i * pas, 220);
        }
        QTest::addRow("%d values", n) << cm1 << true << valeurs << 100 << 0
                                      << QStringList{QString::number(n), "100", "100", "0"} << courbe << 220.0;
    };
    serie(250, 2);
    serie(500, 1);
    serie(501, 500.0 / 501);
    serie(600, 500.0 / 600);
    serie(4000, 500.0 / 4000);
}

void TestProgression::graphique()
{
    QFETCH(QString, groupe);
    QFETCH(bool, fichierPresent);
    QFETCH(QList<Valeur>, valeurs);
    QFETCH(qint32, efficacite);
    QFETCH(qint32, tampon);
    QFETCH(QStringList, chiffres);
    QFETCH(QList<QPointF>, attendus);
    QFETCH(double, depart);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    const QString pro = groupe.left(groupe.size() - 4) + QStringLiteral(".pro");
    if (fichierPresent)
        env.ecrire(pro, fichier(valeurs));
    tav::Feuille1* f = avecEleve(QStringLiteral("Anna"), efficacite);
    g.fichier_groupe = groupe;
    g.efficacite_progression = tampon;
    Vu vu;
    QVERIFY(ouvrir(f, [&vu](tav::WProgression* w) { lire(w, vu); }));
    QCOMPARE(vu.chiffres, chiffres);
    QCOMPARE(vu.points, attendus);
    // What the pupil sees: the curve painted from value to value, inside
    // the plot however many values there are.
    const QString ecart = ecartTrace(vu.trace, attendus);
    QVERIFY2(ecart.isEmpty(), qPrintable(ecart));
    QCOMPARE(vu.depart, depart);
    const bool compte = chiffres.first() != QLatin1String("0");
    QCOMPARE(vu.cercle, compte);
    if (compte)
        QCOMPARE(vu.centre, attendus.first());
    // A new group's file is created empty; the walk leaves the last record
    // read in the buffer.
    QVERIFY(env.existe(pro));
    QCOMPARE(env.lire(pro), fichier(valeurs));
    QCOMPARE(g.efficacite_progression, valeurs.isEmpty() ? tampon : valeurs.last().efficacite);
}

void TestProgression::fenetre()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env, 1.5);
    tav::Feuille1* f = avecEleve(QStringLiteral("Anna"), 0);
    Vu vu;
    QSizeF taille;
    QStringList legendes;
    QVERIFY(ouvrir(f, [&](tav::WProgression* w) {
        lire(w, vu);
        taille = rt::tailleTwips(w);
        legendes << w->Etiquette1->text() << w->Etiquette9->text() << w->Etiquette7->text() << w->Etiquette13->text()
                 << w->Etiquette14->text() << w->Etiquette11->text() << w->Etiquette15->text()
                 << w->Commande2->text() << w->Commande1->text() << w->Label2->text() << w->Label3->text()
                 << w->Label4->text();
        // The chart's units cover the whole window: 600 x 480.
        QCOMPARE(w->dessin->geometry(), w->rect());
        QCOMPARE(w->dessin->echelleLargeur(), 600.0);
        QCOMPARE(w->dessin->echelleHauteur(), 480.0);
        // The "300" label stands at the height of the 300 level.
        QCOMPARE(w->Label2->y(), rt::enPixels(10 * 4980 * 1.5 / 480));
    }));
    QCOMPARE(vu.titre, QStringLiteral("Progression of the efficiency rate"));
    QCOMPARE(vu.eleve, QStringLiteral("Anna                "));
    QCOMPARE(vu.groupe, QStringLiteral("cm1.tav"));
    QCOMPARE(taille, QSizeF(6585 * 1.5, 4980 * 1.5));
    QCOMPARE(legendes, QStringList({"Pupil:", "Group: ", "number of rates:", "start efficiency:", "(rates 1to5)",
                                    "present efficiency:", "progress:", "Print", "Ok", "300", "200", "100"}));
}

void TestProgression::fichierIllisible()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    // A folder where the progression file should be.
    QVERIFY(QDir().mkpath(env.programme() + QStringLiteral("cm1.pro")));
    tav::Feuille1* f = avecEleve(QStringLiteral("Anna"), 0);
    QString vu;
    tavtest::Repondeur rep;
    rep.attendre(QStringLiteral("MsgBox"), [&vu](QWidget* w) {
        auto* mb = static_cast<QMessageBox*>(w);
        vu = mb->windowTitle() + QLatin1Char('|') + mb->text();
        tavtest::cliquerBouton(mb, QMessageBox::Ok);
    });
    f->action(QStringLiteral("progression"))->trigger();
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(vu, QStringLiteral("Tavoro 32 US|No progression file for this group!"));
    QVERIFY(!rt::existante<tav::WProgression>());
}

void TestProgression::apresUneSauvegarde()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::FicheEleve anna;
    anna.nom = mg::nom20(QStringLiteral("Anna"));
    env.ecrire(QStringLiteral("cm1.tav"), mg::encoderFiche(anna));
    tav::Feuille1* f = avecEleve(QStringLiteral("Anna"), 450);
    g.resultats_a_sauver = 1;
    {
        tavtest::Repondeur rep;
        rep.cliquer(QStringLiteral("aff_input"), QStringLiteral("bouton_oui"));
        rep.cliquer(QStringLiteral("aff_msg"), QStringLiteral("Command1"));
        tav::enregistrer_resultats();
        QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    }
    // The saved record holds 300; the pupil's 450 differs, and cannot be
    // true (no result makes more than 300): it is shown blank.
    QCOMPARE(g.efficacite_progression, 300);
    Vu vu;
    QVERIFY(ouvrir(f, [&vu](tav::WProgression* w) { lire(w, vu); }));
    QCOMPARE(vu.chiffres, QStringList({"1", "-", "", "-"}));
    QCOMPARE(vu.points, points({{30, 20}}));
}

void TestProgression::imprimer()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    env.ecrire(QStringLiteral("cm1.pro"), fichier({{"Anna", 40}, {"Anna", 90}}));
    tav::Feuille1* f = avecEleve(QStringLiteral("Anna"), 90);
    QImage image;
    QPoint bouton, debut;
    QColor fond;
    bool boutonsApres = false;
    QVERIFY(ouvrir(f, [&](tav::WProgression* w) {
        bouton = w->Commande1->geometry().center();
        debut = w->dessin->enPixels(30, 280).toPoint();
        fond = rt::fond(w);
        QTest::mouseClick(w->Commande2, Qt::LeftButton);
        const QList<rt::ElementPage> page = rt::Imprimante::instance().page();
        QCOMPARE(page.size(), 1);
        QCOMPARE(page.first().genre, rt::ElementPage::Genre::Image);
        QCOMPARE(page.first().texte, QStringLiteral("w_progression"));
        image = page.first().image;
        boutonsApres = w->Commande1->isVisible() && w->Commande2->isVisible();
    }));
    QVERIFY(QFile::exists(m_pdf->chemin()));
    QVERIFY(!image.isNull());
    // Printed without its buttons, with the start of the curve.
    QCOMPARE(image.pixelColor(bouton * image.devicePixelRatio()), fond);
    QCOMPARE(image.pixelColor(debut * image.devicePixelRatio()), QColor(Qt::black));
    QVERIFY(boutonsApres);
}

QTEST_MAIN(TestProgression)
#include "test_progression.moc"
