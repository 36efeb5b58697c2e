// The picture button as a keyboard and assistive technology meet it: Tab,
// Space and Enter, its press for each mouse button, what a screen reader is
// told of it and of the program's other buttons, and what their actions
// do; and the guard that keeps a form's handler from running twice at once
// or its form from being deleted under it.
#include "runtime/accessibilite.h"
#include "runtime/boite.h"
#include "runtime/bouton_image.h"
#include "runtime/formes.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace {

// A window with a text box, then two picture buttons: the second one a
// label that takes clicks.
struct Fenetre {
    QWidget w;
    QLineEdit* texte = new QLineEdit(&w);
    rt::BoutonImage* bouton = new rt::BoutonImage(&w, QStringLiteral("bouton"));
    rt::BoutonImage* etiquette = new rt::BoutonImage(&w, QStringLiteral("etiquette"));
    QPushButton* fin = new QPushButton(QStringLiteral("End"), &w);

    Fenetre()
    {
        rt::installerAccessibilite();
        auto* l = new QVBoxLayout(&w);
        for (QWidget* c : {static_cast<QWidget*>(texte), static_cast<QWidget*>(bouton),
                           static_cast<QWidget*>(etiquette), static_cast<QWidget*>(fin)})
            l->addWidget(c);
        QPixmap p(16, 16);
        p.fill(Qt::red);
        bouton->setImage(p);
        bouton->setMinimumSize(30, 30);
        etiquette->commeEtiquette();
        etiquette->setText(QStringLiteral("word"));
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
    }
};

QAccessibleInterface* acces(QObject* o) { return QAccessible::queryAccessibleInterface(o); }

// A box whose OK shows a message box, then unloads the box; `rappel`
// runs while the message is up. Its Cancel, another guarded handler,
// unloads it at once.
class BoiteEssai : public rt::Boite {
public:
    static constexpr const char* NOM = "boite_essai_reentree";
    BoiteEssai() : rt::Boite(QString::fromUtf8(NOM))
    {
        ok = new QPushButton(QStringLiteral("OK"), this);
        ok->setObjectName(QStringLiteral("ok"));
        connect(ok, &QPushButton::clicked, this, &BoiteEssai::valider);
        annuler = new QPushButton(QStringLiteral("Cancel"), this);
        annuler->setObjectName(QStringLiteral("annuler"));
        connect(annuler, &QPushButton::clicked, this, &BoiteEssai::abandonner);
    }
    void valider()
    {
        const rt::EnCours enCours(this, __func__);
        if (!enCours)
            return;
        ++executions;
        // Not a child of the box: a box deleted under this handler must
        // fail the test, not take the message with it.
        QDialog message;
        QTimer::singleShot(0, &message, [this, &message] {
            if (rappel)
                rappel();
            message.accept();
        });
        QPointer<BoiteEssai> moi(this);
        message.exec();
        // Still here after the message, whatever ran meanwhile.
        if (!moi) {
            *detruiteSousLeGestionnaire = true;
            return;
        }
        resteLa = objectName() == QLatin1String(NOM);
        rt::Registre::decharger(this);
    }
    void abandonner()
    {
        const rt::EnCours enCours(this, __func__);
        if (!enCours)
            return;
        rt::Registre::decharger(this);
    }
    QPushButton* ok;
    QPushButton* annuler;
    int executions = 0;
    bool resteLa = false;
    std::function<void()> rappel;
    // Outlives the box.
    std::shared_ptr<bool> detruiteSousLeGestionnaire = std::make_shared<bool>(false);
};

} // namespace

class TestBoutonImage : public QObject {
    Q_OBJECT
private slots:
    void clavier_data();
    void clavier();
    void tabulation();
    void rectangleDeFocus();
    void boutonsDeLaSouris();
    void nomAccessible_data();
    void nomAccessible();
    void actionAccessible_data();
    void actionAccessible();
    void actionSousUneBoite();
    void gestionnaireReentre_data();
    void gestionnaireReentre();
};

void TestBoutonImage::clavier_data()
{
    QTest::addColumn<int>("touche");
    QTest::addColumn<int>("repetitions"); // auto-repeats while the key is held down
    QTest::addColumn<bool>("boite");      // in a dialog box, which presses its focused button on Enter
    QTest::addColumn<int>("clics"); // -1: once, on a command button of the box instead
    QTest::newRow("Space") << int(Qt::Key_Space) << 0 << false << 1;
    QTest::newRow("Return") << int(Qt::Key_Return) << 0 << false << 1;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << 0 << false << 1;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << 0 << false << 0;
    QTest::newRow("a letter") << int(Qt::Key_A) << 0 << false << 0;
    // A key held down presses the button once, however long it repeats,
    // also where the window presses its focused button on Enter.
    QTest::newRow("Space held down") << int(Qt::Key_Space) << 5 << false << 1;
    QTest::newRow("Return held down") << int(Qt::Key_Return) << 5 << false << 1;
    QTest::newRow("keypad Enter held down") << int(Qt::Key_Enter) << 5 << false << 1;
    QTest::newRow("Return held down in a box") << int(Qt::Key_Return) << 5 << true << 1;
    QTest::newRow("keypad Enter held down in a box") << int(Qt::Key_Enter) << 5 << true << 1;
    // The box's own Enter, which presses a focused command button too.
    QTest::newRow("Return held down on a command button in a box") << int(Qt::Key_Return) << 5 << true << -1;
    QTest::newRow("keypad Enter held down on a command button in a box") << int(Qt::Key_Enter) << 5 << true << -1;
}

// The focused picture is pressed by Space and Enter, as a command button.
void TestBoutonImage::clavier()
{
    QFETCH(int, touche);
    QFETCH(int, repetitions);
    QFETCH(bool, boite);
    QFETCH(int, clics);
    Fenetre f;
    // The box: the picture button and a text box beside it.
    rt::Boite b(QStringLiteral("boite_essai_touches"));
    auto* dansLaBoite = new rt::BoutonImage(&b, QStringLiteral("bouton"));
    if (boite) {
        auto* l = new QVBoxLayout(&b);
        l->addWidget(new QLineEdit(&b));
        l->addWidget(dansLaBoite);
        dansLaBoite->setMinimumSize(30, 30);
        if (clics < 0)
            l->addWidget(new QPushButton(QStringLiteral("Next"), &b));
        b.show();
        b.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&b));
    }
    if (clics < 0) {
        auto* commande = b.findChild<QPushButton*>();
        QSignalSpy clic(commande, &QPushButton::clicked);
        commande->setFocus(Qt::TabFocusReason);
        for (int i = 0; i <= repetitions; ++i) {
            QKeyEvent e(QEvent::KeyPress, touche, touche == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier,
                        QStringLiteral("\r"), i > 0);
            QApplication::sendEvent(commande, &e);
        }
        QCOMPARE(clic.count(), 1);
        return;
    }
    rt::BoutonImage* bouton = boite ? dansLaBoite : f.bouton;
    QSignalSpy clic(bouton, &rt::BoutonImage::clicked);
    QSignalSpy appui(bouton, qOverload<Qt::MouseButton>(&rt::BoutonImage::pressed));
    bouton->setFocus(Qt::TabFocusReason);
    // As the keyboard sends a held key: its press, then a release and a
    // press marked as repeats for each repeat, then its release.
    const QString texte = touche == Qt::Key_Space    ? QStringLiteral(" ")
                          : touche == Qt::Key_A      ? QStringLiteral("a")
                          : touche == Qt::Key_Escape ? QStringLiteral("\x1b")
                                                     : QStringLiteral("\r");
    auto envoyer = [bouton, touche, &texte](QEvent::Type type, bool repetee) {
        QKeyEvent e(type, touche, touche == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier, texte, repetee);
        QApplication::sendEvent(bouton, &e);
    };
    envoyer(QEvent::KeyPress, false);
    for (int i = 0; i < repetitions; ++i) {
        envoyer(QEvent::KeyRelease, true);
        envoyer(QEvent::KeyPress, true);
    }
    envoyer(QEvent::KeyRelease, false);
    QCOMPARE(clic.count(), clics);
    // The press comes with it, as the left button's.
    QCOMPARE(appui.count(), clics);
    if (clics)
        QCOMPARE(appui.first().first().value<Qt::MouseButton>(), Qt::LeftButton);
}

// Tab goes from the text box to the picture button and on to End; a label
// that takes clicks is passed over, and a click takes no focus.
void TestBoutonImage::tabulation()
{
    Fenetre f;
    f.texte->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(f.texte, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.bouton));
    QTest::keyClick(f.bouton, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.fin));
    QTest::keyClick(f.fin, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.bouton));

    f.texte->setFocus(Qt::OtherFocusReason);
    QTest::mouseClick(f.bouton, Qt::LeftButton);
    QTest::mouseClick(f.etiquette, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.texte));
}

// While it has the focus the picture shows it, as a command button does:
// a dotted rectangle over the picture, gone once the focus leaves.
void TestBoutonImage::rectangleDeFocus()
{
    Fenetre f;
    f.bouton->setFocus(Qt::TabFocusReason);
    QVERIFY(f.bouton->hasFocus());
    const QImage avec = f.bouton->grab().toImage();
    f.texte->setFocus(Qt::TabFocusReason);
    const QImage sans = f.bouton->grab().toImage();
    // The rectangle's top edge, 3 pixels in: dots of black and white over
    // the red picture.
    int pointsDuRectangle = 0, rouges = 0;
    for (int x = 3; x < avec.width() - 4; ++x) {
        pointsDuRectangle += avec.pixelColor(x, 3) == QColor(Qt::black) || avec.pixelColor(x, 3) == QColor(Qt::white);
        rouges += sans.pixelColor(x, 3) == QColor(Qt::red);
    }
    QCOMPARE(pointsDuRectangle, avec.width() - 7);
    QCOMPARE(rouges, sans.width() - 7);
}

// Each mouse button gives its press; only the left one clicks.
void TestBoutonImage::boutonsDeLaSouris()
{
    Fenetre f;
    QSignalSpy clic(f.bouton, &rt::BoutonImage::clicked);
    QSignalSpy appui(f.bouton, qOverload<Qt::MouseButton>(&rt::BoutonImage::pressed));
    QTest::mouseClick(f.bouton, Qt::RightButton);
    QTest::mouseClick(f.bouton, Qt::LeftButton);
    QCOMPARE(clic.count(), 1);
    QCOMPARE(appui.count(), 2);
    QCOMPARE(appui.at(0).first().value<Qt::MouseButton>(), Qt::RightButton);
    QCOMPARE(appui.at(1).first().value<Qt::MouseButton>(), Qt::LeftButton);
}

void TestBoutonImage::nomAccessible_data()
{
    QTest::addColumn<QString>("bulle");
    QTest::addColumn<QString>("nomDonne"); // given by the form, "" none
    QTest::addColumn<QString>("legende");
    QTest::addColumn<QString>("nom");
    QTest::newRow("named by its tool tip") << "Closure" << "" << "" << "Closure";
    QTest::newRow("the form's name stays") << "Closure" << "Quit" << "" << "Quit";
    QTest::newRow("a caption names a label") << "" << "" << "owl" << "owl";
}

// A screen reader finds a push button, named.
void TestBoutonImage::nomAccessible()
{
    QFETCH(QString, bulle);
    QFETCH(QString, nomDonne);
    QFETCH(QString, legende);
    QFETCH(QString, nom);
    Fenetre f;
    if (!nomDonne.isEmpty())
        f.bouton->setAccessibleName(nomDonne);
    f.bouton->setToolTip(QStringLiteral("old tip"));
    f.bouton->setToolTip(bulle);
    f.bouton->setText(legende);
    QAccessibleInterface* i = acces(f.bouton);
    QVERIFY(i);
    QCOMPARE(i->role(), QAccessible::PushButton);
    QCOMPARE(i->text(QAccessible::Name), nom);
    QVERIFY(i->state().focusable);
    QVERIFY(!acces(f.etiquette)->state().focusable);
}

void TestBoutonImage::actionAccessible_data()
{
    QTest::addColumn<QString>("genre");
    QTest::addColumn<int>("role");
    QTest::addColumn<bool>("coche"); // checked before the action
    QTest::newRow("picture button") << "image" << int(QAccessible::PushButton) << false;
    QTest::newRow("push button") << "bouton" << int(QAccessible::PushButton) << false;
    QTest::newRow("check box, ticked") << "case" << int(QAccessible::CheckBox) << true;
    QTest::newRow("check box, not ticked") << "case" << int(QAccessible::CheckBox) << false;
    QTest::newRow("option, not chosen") << "option" << int(QAccessible::RadioButton) << false;
    QTest::newRow("option already chosen") << "option" << int(QAccessible::RadioButton) << true;
}

// The action an assistive technology offers is the click: the state
// changes as a click changes it and every click handler runs, once.
void TestBoutonImage::actionAccessible()
{
    QFETCH(QString, genre);
    QFETCH(int, role);
    QFETCH(bool, coche);
    Fenetre f;
    QAbstractButton* b = f.bouton;
    if (genre == QLatin1String("bouton"))
        b = f.fin;
    else if (genre == QLatin1String("case"))
        b = new QCheckBox(QStringLiteral("Capitals"), &f.w);
    else if (genre == QLatin1String("option")) {
        b = new QRadioButton(QStringLiteral("Alphabetical order"), &f.w);
        (new QRadioButton(QStringLiteral("Ascending length"), &f.w))->setChecked(!coche);
    }
    b->setChecked(coche);
    b->show();
    QSignalSpy clic(b, &QAbstractButton::clicked);

    QAccessibleInterface* i = acces(b);
    QVERIFY(i && i->actionInterface());
    QCOMPARE(int(i->role()), role);
    const QStringList actions = i->actionInterface()->actionNames();
    const QString action = b->isCheckable() ? QAccessibleActionInterface::toggleAction()
                                            : QAccessibleActionInterface::pressAction();
    QVERIFY2(actions.contains(action), qPrintable(actions.join(',')));
    i->actionInterface()->doAction(action);
    QTRY_COMPARE(clic.count(), 1);
    QTest::qWait(150);
    QCOMPARE(clic.count(), 1);
    // A click never unchecks a chosen option; it toggles a check box.
    const bool attendu = genre == QLatin1String("option") ? true : (genre == QLatin1String("case") ? !coche : false);
    QCOMPARE(b->isChecked(), attendu);
}

// Under a modal box a click on the window below does nothing; neither
// does an action of a button there.
void TestBoutonImage::actionSousUneBoite()
{
    Fenetre f;
    QSignalSpy clic(f.bouton, &rt::BoutonImage::clicked);
    QDialog boite(&f.w);
    int clicsSousLaBoite = -1;
    QTimer::singleShot(0, &boite, [&] {
        acces(f.bouton)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTest::qWait(200);
        clicsSousLaBoite = clic.count();
        boite.accept();
    });
    boite.exec();
    QCOMPARE(clicsSousLaBoite, 0);
    acces(f.bouton)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(clic.count(), 1);
}

void TestBoutonImage::gestionnaireReentre_data()
{
    QTest::addColumn<QString>("pendant"); // what happens while the message is up
    QTest::addColumn<int>("executions");
    QTest::newRow("OK clicked again") << "ok" << 1;
    QTest::newRow("the box unloaded by another road") << "decharger" << 1;
    QTest::newRow("another handler unloads the box") << "annuler" << 1;
    QTest::newRow("nothing") << "" << 1;
}

// A handler that shows a box and then unloads its form runs once however
// often it is reached while the box is up, and its form stays alive until
// it has returned, also when another handler (Cancel) runs meanwhile and
// unloads the form: that one runs, and the form is gone from the screen
// and the registry at once.
void TestBoutonImage::gestionnaireReentre()
{
    QFETCH(QString, pendant);
    QFETCH(int, executions);
    rt::Registre::enregistrer(QString::fromUtf8(BoiteEssai::NOM), [] { return new BoiteEssai; });
    QPointer<BoiteEssai> b = rt::forme<BoiteEssai>();
    const bool dechargee = pendant == QLatin1String("decharger") || pendant == QLatin1String("annuler");
    bool dechargeeSousLaBoite = false;
    if (pendant == QLatin1String("ok"))
        b->rappel = [b] { b->ok->click(); };
    else if (dechargee)
        b->rappel = [b, pendant, &dechargeeSousLaBoite] {
            if (pendant == QLatin1String("annuler"))
                b->annuler->click();
            else
                rt::Registre::decharger(b);
            dechargeeSousLaBoite = b && b->isHidden() && !rt::Registre::existante(QString::fromUtf8(BoiteEssai::NOM));
            // Deletions due now are done, none of the busy box.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        };
    const std::shared_ptr<bool> detruite = b->detruiteSousLeGestionnaire;
    QTimer::singleShot(0, b, [b] { b->ok->click(); });
    b->afficherModal();
    QVERIFY2(!*detruite, "the box was deleted under its running handler");
    QCOMPARE(dechargeeSousLaBoite, dechargee);
    QVERIFY(b);
    QCOMPARE(b->executions, executions);
    QVERIFY(b->resteLa);
    QVERIFY(!rt::enCours(b));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(b.isNull());
    QVERIFY(!rt::Registre::existante(QString::fromUtf8(BoiteEssai::NOM)));
}

QTEST_MAIN(TestBoutonImage)
#include "test_bouton_image.moc"
