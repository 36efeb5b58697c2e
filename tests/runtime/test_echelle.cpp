// Twips geometry and the scaling step every form runs at load, the timer
// control, the screen pointer and the one-instance-per-form registry.
#include "runtime/echelle.h"
#include "runtime/formes.h"
#include "runtime/minuterie.h"
#include "runtime/pointeur.h"
#include "tests/support/environnement.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStyleOptionButton>
#include <QTest>

#include <cmath>

Q_DECLARE_METATYPE(rt::PolitiquePolice)
Q_DECLARE_METATYPE(rt::Genre)
Q_DECLARE_METATYPE(rt::Pointeur)

namespace {

const QString kPoliceEcran = QStringLiteral("Times New Roman");

// Empty when the widget sits where its twips say (one pixel of rounding
// allowed), else what differs.
QString ecartPixels(const QWidget* w, double l, double t, double lg, double h)
{
    const double tpp = rt::twipsParPixel();
    const QRect r = w->geometry();
    const auto loin = [](int px, double attendu) { return std::abs(px - attendu) > 1.0; };
    if (loin(r.x(), l / tpp) || loin(r.y(), t / tpp) || loin(r.width(), lg / tpp)
        || loin(r.height(), h / tpp))
        return QStringLiteral("%1 at %2,%3 %4x%5 px, expected %6,%7 %8x%9")
            .arg(w->objectName())
            .arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())
            .arg(l / tpp).arg(t / tpp).arg(lg / tpp).arg(h / tpp);
    return QString();
}

// A form as the program builds them: a label, a combo box, a frame with a
// button inside, a picture without a font, a timer and a menu command.
struct FormeEssai {
    QWidget forme;
    rt::TableControles controles;
    QLabel* etiquette;
    QComboBox* combo;
    QFrame* cadre;
    QPushButton* enfant;
    QLabel* image;
    rt::Minuterie* minuterie;
    QAction* menu;

    FormeEssai()
    {
        etiquette = new QLabel(QStringLiteral("Name:"), &forme);
        etiquette->setObjectName(QStringLiteral("Label1"));
        controles.police(controles.ajouter(etiquette, rt::Genre::Etiquette, 150, 120, 2400, 300),
                         QStringLiteral("Comic Sans MS"), 12, true);

        combo = new QComboBox(&forme);
        combo->setObjectName(QStringLiteral("Combo1"));
        combo->addItems({QStringLiteral("one"), QStringLiteral("two")});
        controles.police(controles.ajouter(combo, rt::Genre::Combo, 300, 600, 2000, 315),
                         QStringLiteral("Arial"), 10, true);

        cadre = new QFrame(&forme);
        cadre->setObjectName(QStringLiteral("Frame1"));
        controles.police(controles.ajouter(cadre, rt::Genre::Cadre, 450, 1200, 4000, 2400),
                         QStringLiteral("Arial"), 8);

        // Its position is relative to the frame.
        enfant = new QPushButton(QStringLiteral("Go"), cadre);
        enfant->setObjectName(QStringLiteral("Command1"));
        controles.police(controles.ajouter(enfant, rt::Genre::Bouton, 240, 360, 1200, 450),
                         QStringLiteral("Arial"), 9.75, true);

        image = new QLabel(&forme);
        image->setObjectName(QStringLiteral("Image1"));
        controles.ajouter(image, rt::Genre::Image, 5000, 150, 1000, 1000);

        minuterie = new rt::Minuterie(&forme, QStringLiteral("Timer1"));
        minuterie->setInterval(500);
        controles.ajouterSansTaille(minuterie, rt::Genre::Minuterie);

        menu = new QAction(QStringLiteral("&File"), &forme);
        menu->setObjectName(QStringLiteral("fichier"));
        controles.ajouterSansTaille(menu, rt::Genre::Menu);
    }
};

} // namespace

class TestEchelle : public QObject {
    Q_OBJECT
private slots:
    void facteur_data();
    void facteur();
    void miseAEchelle();
    void politiques_data();
    void politiques();
    void grasOff_data();
    void grasOff();
    void avantLeBord_data();
    void avantLeBord();
    void marques_data();
    void marques();
    void comboPlusHaut_data();
    void comboPlusHaut();
    void rentrer_data();
    void rentrer();
    void degagerBande();
    void ecran();
    void existProperty_data();
    void existProperty();
    void minuterie_data();
    void minuterie();
    void minuterieRelancee();
    void pointeur_data();
    void pointeur();
    void registre();
    void formeAbsente();
};

void TestEchelle::facteur_data()
{
    QTest::addColumn<double>("largeur");
    QTest::addColumn<double>("hauteur");
    QTest::addColumn<QString>("facteur");
    QTest::newRow("4:3, no correction") << 15360.0 << 11520.0 << "1.517787";
    QTest::newRow("5:4, corrected") << 19200.0 << 15360.0 << "1.855747";
    QTest::newRow("wide screen") << 20480.0 << 11520.0 << "1.517787";
    // 1.33 exactly: equal to the single-precision constant, so not below
    // it (a double-precision ratio would be below and corrected).
    QTest::newRow("ratio 1.33 exactly") << 10640.0 << 8000.0 << "1.054018";
    QTest::newRow("just below 1.33") << 10600.0 << 8000.0 << "0.966535";
}

void TestEchelle::facteur()
{
    QFETCH(double, largeur);
    QFETCH(double, hauteur);
    QFETCH(QString, facteur);
    QCOMPARE(QString::number(rt::facteur_pour(largeur, hauteur), 'f', 6), facteur);
}

void TestEchelle::miseAEchelle()
{
    tavtest::Environnement env;
    FormeEssai fe;
    fe.combo->sizeHint(); // the font database's one-time set-up, before the check
    // Timers and menus have no size: the step must pass them silently.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    rt::mettre_a_echelle(fe.controles, 1.5, rt::PolitiquePolice::Aucune, kPoliceEcran);

    struct Attendu { const char* nom; double l, t, w, h, taille; };
    const Attendu attendus[] = {
        {"Label1", 225, 180, 3600, 450, 18},
        {"Frame1", 675, 1800, 6000, 3600, 12},
        // Relative to the frame, scaled once (not 2.25 times).
        {"Command1", 360, 540, 1800, 675, 14.625},
        {"Image1", 7500, 225, 1500, 1500, 0},
    };
    for (const Attendu& a : attendus) {
        const rt::Controle* c = fe.controles.trouver(QString::fromUtf8(a.nom));
        QVERIFY2(c, a.nom);
        QCOMPARE(c->gauche, a.l);
        QCOMPARE(c->haut, a.t);
        QCOMPARE(c->largeur, a.w);
        QCOMPARE(c->hauteur, a.h);
        const QString ecart = ecartPixels(c->widget, a.l, a.t, a.w, a.h);
        QVERIFY2(ecart.isEmpty(), qPrintable(ecart));
        if (a.taille > 0) {
            QCOMPARE(c->taillePolice, a.taille);
            QCOMPARE(c->widget->font().pointSizeF(), a.taille);
        }
    }
    QCOMPARE(fe.enfant->parentWidget(), fe.cadre);

    // The combo box: left, top and width scaled, height from its font.
    const rt::Controle* combo = fe.controles.trouver(QStringLiteral("Combo1"));
    QCOMPARE(combo->gauche, 450.0);
    QCOMPARE(combo->haut, 900.0);
    QCOMPARE(combo->largeur, 3000.0);
    QCOMPARE(combo->taillePolice, 15.0);
    QCOMPARE(fe.combo->font().pointSizeF(), 15.0);
    const double tpp = rt::twipsParPixel();
    QVERIFY(std::abs(fe.combo->x() - 450 / tpp) <= 1);
    QVERIFY(std::abs(fe.combo->y() - 900 / tpp) <= 1);
    QVERIFY(std::abs(fe.combo->width() - 3000 / tpp) <= 1);
    QCOMPARE(fe.combo->height(), fe.combo->sizeHint().height());

    // The picture had no font and got none.
    QVERIFY(!fe.controles.trouver(QStringLiteral("Image1"))->aPolice);

    // Timer and menu untouched and still working.
    const rt::Controle* t = fe.controles.trouver(QStringLiteral("Timer1"));
    const rt::Controle* m = fe.controles.trouver(QStringLiteral("fichier"));
    QVERIFY(t && m);
    for (const rt::Controle* c : {t, m}) {
        QVERIFY(!c->aTaille);
        QCOMPARE(c->gauche, 0.0);
        QCOMPARE(c->largeur, 0.0);
        QCOMPARE(c->taillePolice, 0.0);
    }
    QCOMPARE(fe.minuterie->interval(), 500);
    QCOMPARE(fe.menu->text(), QStringLiteral("&File"));
}

void TestEchelle::politiques_data()
{
    QTest::addColumn<rt::PolitiquePolice>("politique");
    QTest::addColumn<QStringList>("avecPoliceEcran");
    const QStringList polices = {"Label1", "Frame1", "Command1"};
    QTest::newRow("fonts and combo boxes") << rt::PolitiquePolice::PolicesEtCombos
                                           << (polices + QStringList{"Combo1"});
    QTest::newRow("fonts only") << rt::PolitiquePolice::Polices << polices;
    QTest::newRow("combo boxes only") << rt::PolitiquePolice::CombosSeulement << QStringList{"Combo1"};
    QTest::newRow("none") << rt::PolitiquePolice::Aucune << QStringList{};
}

void TestEchelle::politiques()
{
    QFETCH(rt::PolitiquePolice, politique);
    QFETCH(QStringList, avecPoliceEcran);
    tavtest::Environnement env;
    FormeEssai fe;
    QHash<QString, QString> design;
    for (const rt::Controle* c : fe.controles.tous())
        design.insert(c->nom, c->police);

    rt::mettre_a_echelle(fe.controles, 1.5, politique, kPoliceEcran);

    for (const QString nom : {"Label1", "Combo1", "Frame1", "Command1"}) {
        const rt::Controle* c = fe.controles.trouver(nom);
        const QString attendue = avecPoliceEcran.contains(nom) ? kPoliceEcran : design.value(nom);
        QCOMPARE(c->police, attendue);
        QCOMPARE(c->widget->font().family(), attendue);
    }
    // Controls without a font are never given one.
    for (const QString nom : {"Image1", "Timer1", "fichier"}) {
        const rt::Controle* c = fe.controles.trouver(nom);
        QVERIFY2(!c->aPolice, qPrintable(nom));
        QVERIFY2(c->police.isEmpty(), qPrintable(nom));
    }
    QVERIFY(fe.image->font().family() != kPoliceEcran);
}

void TestEchelle::grasOff_data()
{
    QTest::addColumn<bool>("grasOff");
    QTest::newRow("bold kept") << false;
    QTest::newRow("bold turned off") << true;
}

void TestEchelle::grasOff()
{
    QFETCH(bool, grasOff);
    tavtest::Environnement env;
    FormeEssai fe;
    rt::mettre_a_echelle(fe.controles, 1.5, rt::PolitiquePolice::Aucune, kPoliceEcran, grasOff);

    // Designed bold: the label, the combo box and the button in the frame.
    for (const QString nom : {"Label1", "Combo1", "Command1"}) {
        const rt::Controle* c = fe.controles.trouver(nom);
        QCOMPARE(c->gras, !grasOff);
        QCOMPARE(c->widget->font().bold(), !grasOff);
        QVERIFY(c->police != kPoliceEcran);
    }
    QVERIFY(!fe.cadre->font().bold());
}

void TestEchelle::existProperty_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<bool>("largeur");
    QTest::addColumn<bool>("hauteur");
    QTest::addColumn<bool>("police");
    QTest::newRow("label") << "Label1" << true << true << true;
    QTest::newRow("combo box") << "Combo1" << true << true << true;
    QTest::newRow("frame") << "Frame1" << true << true << true;
    QTest::newRow("button in frame") << "Command1" << true << true << true;
    QTest::newRow("picture") << "Image1" << true << true << false;
    QTest::newRow("timer") << "Timer1" << false << false << false;
    QTest::newRow("menu") << "fichier" << false << false << false;
}

void TestEchelle::existProperty()
{
    QFETCH(QString, nom);
    QFETCH(bool, largeur);
    QFETCH(bool, hauteur);
    QFETCH(bool, police);
    tavtest::Environnement env;
    FormeEssai fe;
    const rt::Controle* c = fe.controles.trouver(nom);
    QVERIFY(c);
    QCOMPARE(rt::ExistProperty(*c, QStringLiteral("Width")), largeur);
    QCOMPARE(rt::ExistProperty(*c, QStringLiteral("Height")), hauteur);
    QCOMPARE(rt::ExistProperty(*c, QStringLiteral("Font")), police);
    // Names are read by call-by-name, whatever their case.
    QCOMPARE(rt::ExistProperty(*c, QStringLiteral("WIDTH")), largeur);
    QCOMPARE(rt::ExistProperty(*c, QStringLiteral("font")), police);
    QVERIFY(!rt::ExistProperty(*c, QStringLiteral("NoSuchProperty")));
}

void TestEchelle::minuterie_data()
{
    QTest::addColumn<bool>("actif");
    QTest::addColumn<int>("intervalle");
    QTest::addColumn<bool>("intervalleDabord");
    QTest::addColumn<bool>("enMarche");
    QTest::newRow("enabled, interval 20") << true << 20 << false << true;
    QTest::newRow("interval 20, then enabled") << true << 20 << true << true;
    QTest::newRow("enabled, interval 0") << true << 0 << false << false;
    QTest::newRow("interval 0, then enabled") << true << 0 << true << false;
    QTest::newRow("disabled, interval 20") << false << 20 << false << false;
}

void TestEchelle::minuterie()
{
    QFETCH(bool, actif);
    QFETCH(int, intervalle);
    QFETCH(bool, intervalleDabord);
    QFETCH(bool, enMarche);
    rt::Minuterie m;
    QSignalSpy ticks(&m, &rt::Minuterie::tick);
    if (intervalleDabord)
        m.setInterval(intervalle);
    m.setEnabled(actif);
    if (!intervalleDabord)
        m.setInterval(intervalle);

    QCOMPARE(m.enMarche(), enMarche);
    QCOMPARE(m.enabled(), actif);
    QTest::qWait(120);
    if (enMarche)
        QVERIFY(ticks.count() >= 1);
    else
        QCOMPARE(ticks.count(), 0);
}

void TestEchelle::minuterieRelancee()
{
    rt::Minuterie m;
    QSignalSpy ticks(&m, &rt::Minuterie::tick);
    m.setInterval(400);
    m.setEnabled(true);
    QTest::qWait(250);
    if (ticks.count() != 0)
        QSKIP("the machine is too slow for this timing");

    // Off and on again: the count starts from nothing.
    m.setEnabled(false);
    QVERIFY(!m.enMarche());
    m.setEnabled(true);
    QVERIFY(m.enMarche());
    QElapsedTimer depuis;
    depuis.start();
    QTRY_COMPARE_WITH_TIMEOUT(ticks.count(), 1, 60000);
    QVERIFY2(depuis.elapsed() >= 360, qPrintable(QString::number(depuis.elapsed())));
}

void TestEchelle::pointeur_data()
{
    QTest::addColumn<QList<rt::Pointeur>>("suite");
    QTest::addColumn<bool>("sablier");
    using P = rt::Pointeur;
    QTest::newRow("two hourglasses, then default") << QList<P>{P::Sablier, P::Sablier, P::Defaut} << false;
    QTest::newRow("three hourglasses, then arrow") << QList<P>{P::Sablier, P::Sablier, P::Sablier, P::Fleche} << false;
    QTest::newRow("two hourglasses") << QList<P>{P::Sablier, P::Sablier} << true;
    QTest::newRow("default, then hourglass") << QList<P>{P::Defaut, P::Sablier} << true;
    QTest::newRow("arrow alone") << QList<P>{P::Fleche} << false;
}

void TestEchelle::pointeur()
{
    QFETCH(QList<rt::Pointeur>, suite);
    QFETCH(bool, sablier);
    tavtest::Environnement env;
    for (rt::Pointeur p : suite)
        rt::setPointeurEcran(p);
    QCOMPARE(rt::pointeurEcran(), suite.last());
    if (sablier) {
        QVERIFY(QGuiApplication::overrideCursor());
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        // Exactly one override: a single restore clears it.
        QGuiApplication::restoreOverrideCursor();
    }
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

namespace {
class FormeComptee : public QWidget {
public:
    static constexpr const char* NOM = "forme_comptee";
    static inline int chargements = 0;
    FormeComptee() { ++chargements; }
    QString legende = QStringLiteral("design");
};
} // namespace

void TestEchelle::registre()
{
    tavtest::Environnement env;
    FormeComptee::chargements = 0;
    QVERIFY(!rt::existante<FormeComptee>());

    FormeComptee* premiere = rt::forme<FormeComptee>();
    QVERIFY(premiere);
    QCOMPARE(FormeComptee::chargements, 1);
    QCOMPARE(premiere->objectName(), QStringLiteral("forme_comptee"));
    premiere->legende = QStringLiteral("changed");
    premiere->show();

    QCOMPARE(rt::forme<FormeComptee>(), premiere);
    QCOMPARE(rt::existante<FormeComptee>(), premiere);
    QCOMPARE(rt::Registre::charger(QStringLiteral("forme_comptee")), premiere);
    QCOMPARE(FormeComptee::chargements, 1);

    QPointer<FormeComptee> ancienne(premiere);
    rt::decharger<FormeComptee>();
    QVERIFY(!rt::existante<FormeComptee>());
    QVERIFY(ancienne && ancienne->isHidden());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!ancienne);

    FormeComptee* seconde = rt::forme<FormeComptee>();
    QVERIFY(seconde);
    QCOMPARE(FormeComptee::chargements, 2);
    QCOMPARE(seconde->legende, QStringLiteral("design"));
    QVERIFY(seconde->isHidden());
}

void TestEchelle::formeAbsente()
{
    tavtest::Environnement env;
    const QString nom = QStringLiteral("forme_jamais_enregistree");
    const auto avant = QApplication::topLevelWidgets().size();
    QVERIFY(!rt::Registre::disponible(nom));
    QCOMPARE(rt::Registre::charger(nom), nullptr);
    QCOMPARE(rt::Registre::existante(nom), nullptr);
    rt::Registre::decharger(nom); // nothing to unload, no harm
    QCOMPARE(QApplication::topLevelWidgets().size(), avant);
    QVERIFY(!rt::Registre::disponible(nom));
}

// A control designed a few twips before its container's left or top edge
// keeps, once scaled, the part that showed inside.
void TestEchelle::avantLeBord_data()
{
    QTest::addColumn<QRectF>("dessin"); // twips
    QTest::addColumn<QRectF>("apres");  // twips, at factor 1.5
    QTest::newRow("above the top") << QRectF(2025, -15, 1815, 255) << QRectF(3037.5, 0, 2722.5, 360);
    QTest::newRow("left of and above") << QRectF(-30, -45, 1485, 1365) << QRectF(0, 0, 2182.5, 1980);
    QTest::newRow("wholly before the edge") << QRectF(-2000, 100, 1000, 300) << QRectF(0, 150, 0, 450);
    QTest::newRow("inside") << QRectF(30, 45, 100, 100) << QRectF(45, 67.5, 150, 150);
}

void TestEchelle::avantLeBord()
{
    QFETCH(QRectF, dessin);
    QFETCH(QRectF, apres);
    tavtest::Environnement env;
    QWidget forme;
    rt::TableControles t;
    auto* e = new QLabel(&forme);
    e->setObjectName(QStringLiteral("Etiquette2"));
    t.ajouter(e, rt::Genre::Etiquette, dessin.x(), dessin.y(), dessin.width(), dessin.height());
    rt::mettre_a_echelle(t, 1.5, rt::PolitiquePolice::Aucune, kPoliceEcran);
    const rt::Controle* c = t.trouver(e);
    QCOMPARE(QRectF(c->gauche, c->haut, c->largeur, c->hauteur), apres);
    const QString ecart = ecartPixels(e, apres.x(), apres.y(), apres.width(), apres.height());
    QVERIFY2(ecart.isEmpty(), qPrintable(ecart));
}

// The circle of an option and the box of a check box, on a form scaled
// down, shrink with it: the mark stays whole in its control, and the gap
// between mark and caption shrinks too. On a form scaled up they keep the
// system's size.
void TestEchelle::marques_data()
{
    QTest::addColumn<bool>("option"); // else a check box
    QTest::addColumn<double>("facteur");
    for (bool option : {true, false}) {
        const char* genre = option ? "option" : "check box";
        // 1024x600 and 1366x768 at scale factor 2.
        QTest::newRow(qPrintable(QStringLiteral("%1, 512x300").arg(QLatin1String(genre)))) << option << 0.592885;
        QTest::newRow(qPrintable(QStringLiteral("%1, 683x384").arg(QLatin1String(genre)))) << option << 0.758893;
        QTest::newRow(qPrintable(QStringLiteral("%1, scaled up").arg(QLatin1String(genre)))) << option << 1.5;
    }
}

void TestEchelle::marques()
{
    QFETCH(bool, option);
    QFETCH(double, facteur);
    tavtest::Environnement env;
    QWidget forme;
    rt::dimensionner(&forme, 6000, 3000);
    QAbstractButton* b = option ? static_cast<QAbstractButton*>(new QRadioButton(QStringLiteral("easy"), &forme))
                                : new QCheckBox(QStringLiteral("easy"), &forme);
    // The odd-one-out's level, as designed.
    rt::TableControles t;
    t.police(t.ajouter(b, option ? rt::Genre::Option : rt::Genre::Case, 0, 0, 1080, 215),
             QStringLiteral("Arial"), 8.25);
    QStyleOptionButton opt;
    opt.initFrom(b);
    const auto marque = [&] {
        return b->style()->subElementRect(option ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator,
                                          &opt, b);
    };
    const QStyle::PixelMetric hauteur = option ? QStyle::PM_ExclusiveIndicatorHeight : QStyle::PM_IndicatorHeight;
    const QStyle::PixelMetric ecart = option ? QStyle::PM_RadioButtonLabelSpacing : QStyle::PM_CheckBoxLabelSpacing;
    const int systeme = b->style()->pixelMetric(hauteur, nullptr, nullptr);
    const int ecartSysteme = b->style()->pixelMetric(ecart, nullptr, nullptr);

    rt::mettre_a_echelle(t, facteur, rt::PolitiquePolice::Aucune, kPoliceEcran);
    opt.initFrom(b);
    const QRect m = marque();
    QVERIFY2(QRect(QPoint(0, 0), b->size()).contains(m),
             qPrintable(QStringLiteral("mark %1,%2 %3x%4 in a control of %5x%6")
                            .arg(m.x()).arg(m.y()).arg(m.width()).arg(m.height())
                            .arg(b->width()).arg(b->height())));
    if (facteur < 1) {
        QVERIFY(m.height() <= systeme * facteur);
        QVERIFY(b->style()->pixelMetric(ecart, &opt, b) <= ecartSysteme * facteur);
    } else {
        QCOMPARE(m.height(), systeme);
        QCOMPARE(b->style()->pixelMetric(ecart, &opt, b), ecartSysteme);
    }
}

// A combo box is as tall as its font and its frame make it: taller than
// its scaled design, it grows about the middle of its design place, never
// above the top of its container.
void TestEchelle::comboPlusHaut_data()
{
    QTest::addColumn<double>("haut"); // twips, in the design
    QTest::newRow("below the top") << 150.0;
    QTest::newRow("at the top") << 0.0;
}

void TestEchelle::comboPlusHaut()
{
    QFETCH(double, haut);
    tavtest::Environnement env;
    QWidget forme;
    rt::dimensionner(&forme, 6000, 3000);
    auto* combo = new QComboBox(&forme);
    combo->addItems({QStringLiteral("articles/pronouns"), QStringLiteral("prepositions")});
    rt::TableControles t;
    t.police(t.ajouter(combo, rt::Genre::Combo, 120, haut, 3150, 315), QStringLiteral("Arial"), 9);
    // The function-word exercise's list of words at 512x300.
    const double f = 0.592885;
    rt::mettre_a_echelle(t, f, rt::PolitiquePolice::Aucune, kPoliceEcran);
    const double tpp = rt::twipsParPixel();
    const double milieu = (haut + 315 / 2.0) * f / tpp;
    QVERIFY2(combo->height() > 315 * f / tpp, "the combo box is no taller than its design");
    if (milieu - combo->height() / 2.0 >= 0)
        QVERIFY2(std::abs(combo->geometry().center().y() + 0.5 - milieu) <= 1,
                 qPrintable(QStringLiteral("middle at %1, designed at %2").arg(combo->geometry().center().y()).arg(milieu)));
    else
        QCOMPARE(combo->y(), 0);
}

// A control past the right or bottom edge of its box, or of a frame of the
// box, moves back in, or keeps the part inside when it is larger; what lies
// inside stays where it is. The widget keeps the font it was given.
void TestEchelle::rentrer_data()
{
    QTest::addColumn<bool>("dansLeCadre"); // in a 1500 x 1500 frame at 300,300 of the 3000 x 2000 box
    QTest::addColumn<QRectF>("dessin");
    QTest::addColumn<QRectF>("apres");
    QTest::newRow("past the bottom") << false << QRectF(45, 990, 1050, 1200) << QRectF(45, 800, 1050, 1200);
    QTest::newRow("past the right") << false << QRectF(2500, 100, 600, 300) << QRectF(2400, 100, 600, 300);
    QTest::newRow("taller than the box") << false << QRectF(100, 300, 500, 2500) << QRectF(100, 0, 500, 2000);
    QTest::newRow("inside") << false << QRectF(100, 100, 500, 500) << QRectF(100, 100, 500, 500);
    QTest::newRow("past the frame's bottom") << true << QRectF(0, 1200, 600, 450) << QRectF(0, 1050, 600, 450);
}

void TestEchelle::rentrer()
{
    QFETCH(bool, dansLeCadre);
    QFETCH(QRectF, dessin);
    QFETCH(QRectF, apres);
    tavtest::Environnement env;
    QWidget forme;
    rt::dimensionner(&forme, 3000, 2000);
    rt::TableControles t;
    auto* cadre = new QFrame(&forme);
    t.ajouter(cadre, rt::Genre::Cadre, 300, 300, 1500, 1500);
    auto* e = new QLabel(dansLeCadre ? static_cast<QWidget*>(cadre) : &forme);
    t.police(t.ajouter(e, rt::Genre::Image, dessin.x(), dessin.y(), dessin.width(), dessin.height()),
             QStringLiteral("Arial"), 9);
    QFont donnee = e->font();
    donnee.setPointSizeF(20);
    e->setFont(donnee);
    rt::rentrerDansConteneurs(t);
    const rt::Controle* c = t.trouver(e);
    const double pixel = rt::twipsParPixel();
    QVERIFY2(std::abs(c->gauche - apres.x()) <= pixel && std::abs(c->haut - apres.y()) <= pixel
                 && std::abs(c->largeur - apres.width()) <= pixel && std::abs(c->hauteur - apres.height()) <= pixel,
             qPrintable(QStringLiteral("%1,%2 %3x%4").arg(c->gauche).arg(c->haut).arg(c->largeur).arg(c->hauteur)));
    QVERIFY(QRect(QPoint(0, 0), e->parentWidget()->size()).contains(e->geometry()));
    QCOMPARE(e->font().pointSizeF(), 20.0);
}

// A text box reaching under the strip at the bottom of its window ends at
// the strip's top, follows the strip when it moves, and never grows past
// the height it had before.
void TestEchelle::degagerBande()
{
    tavtest::Environnement env;
    QWidget zone;
    zone.resize(rt::enPixels(9000), rt::enPixels(7000));
    rt::TableControles t;
    auto* texte = new QPlainTextEdit(&zone);
    t.ajouter(texte, rt::Genre::Texte, 0, 0, 9000, 7000);
    auto* bande = new QWidget(&zone);
    bande->setGeometry(0, rt::enPixels(6000), zone.width(), rt::enPixels(1000));
    rt::degagerBande(t, bande);
    QCOMPARE(texte->geometry().bottom() + 1, bande->y());

    // The window grows: the strip goes down, the text follows it.
    zone.resize(rt::enPixels(9000), rt::enPixels(7500));
    bande->move(0, rt::enPixels(6500));
    rt::degagerBande(t, bande);
    QCOMPARE(texte->geometry().bottom() + 1, bande->y());
    // Further down than the text ever reached: it keeps its own height.
    bande->move(0, rt::enPixels(8000));
    rt::degagerBande(t, bande);
    QCOMPARE(texte->height(), rt::enPixels(7000));
    // Placed again meanwhile: that is its height from then on.
    t.placer(*t.trouver(texte), 0, 0, 9000, 5000);
    bande->move(0, rt::enPixels(6000));
    rt::degagerBande(t, bande);
    QCOMPARE(texte->height(), rt::enPixels(5000));
}

// A full-screen window has the screen's size also where nothing maximises
// it; a box placed partly off the screen comes back onto it whole.
void TestEchelle::ecran()
{
    tavtest::Environnement env;
    const QRect disponible = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget plein;
    rt::dimensionner(&plein, 9630, 7590);
    rt::couvrirEcran(&plein);
    QVERIFY(plein.windowState() & Qt::WindowMaximized);
    QCOMPARE(plein.normalGeometry(), disponible);

    QWidget boite;
    boite.resize(300, 200);
    for (const QPoint p : {QPoint(disponible.right() - 100, disponible.bottom() - 50), QPoint(-40, -30)}) {
        boite.move(p);
        rt::garderSurEcran(&boite);
        QVERIFY2(disponible.contains(boite.geometry()), qPrintable(QStringLiteral("%1,%2").arg(boite.x()).arg(boite.y())));
    }
    boite.move(disponible.topLeft() + QPoint(10, 20));
    rt::garderSurEcran(&boite);
    QCOMPARE(boite.pos(), disponible.topLeft() + QPoint(10, 20));
}

QTEST_MAIN(TestEchelle)
#include "test_echelle.moc"
