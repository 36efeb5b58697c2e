// The main window, the goodbye box and the dictionary as a keyboard user
// and a screen reader meet them: the toolbar and side-panel pictures named
// and reached by Tab, a picture pressed by Enter, the goodbye box answered
// from the keyboard, and the dictionary's options changed through their
// accessibility actions doing what a click does, Escape closing the
// windows of figures. Under a modal box, no road of the accessibility bus
// acts on a control of any kind beneath it, while the box on top of a
// pile acts by every road; a menu's command closes its menu before it
// acts, and no menu stays open beneath a box. Labels are read without their padding, the
// help as a document. A row of a window's list chosen by the keyboard or
// through the bus does what a click on it does.
#include "app/bibliotheque_textes.h"
#include "app/dico.h"
#include "app/etat.h"
#include "app/feuille1.h"
#include "app/lanceur.h"
#include "app/maj.h"
#include "exercises_cloze/newclosure.h"
#include "pupils/eleves.h"
#include "pupils/gestion_groupes.h"
#include "pupils/groupes.h"
#include "pupils/liste_eleves.h"
#include "pupils/preferences.h"
#include "pupils/progression.h"
#include "pupils/resultats.h"
#include "runtime/accessibilite.h"
#include "runtime/boite_texte.h"
#include "runtime/formes.h"
#include "tests/support/boites.h"
#include "tests/support/environnement.h"
#include "tests/support/exercices.h"
#include "tests/support/fiches.h"
#include "tests/support/listes.h"
#include "tests/support/texte.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QComboBox>
#include <QCompleter>
#include <QDialog>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringListModel>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

using tav::g;

namespace {

QAccessibleInterface* acces(QObject* o) { return QAccessible::queryAccessibleInterface(o); }

void agir(QObject* o, const QString& action) { acces(o)->actionInterface()->doAction(action); }

QStringList lignes(const tav::Dictionn* d)
{
    return tavtest::elements(d->liste3);
}

// The main window with a short text, shown and active so that the keys
// reach it; null if the window never became active.
tav::Feuille1* fenetreActive()
{
    tav::Feuille1* f = tavtest::fenetreAvecTexte(QStringLiteral("The cat sat on the mat. The dog ran."));
    f->show();
    f->activateWindow();
    return QTest::qWaitForWindowActive(f) ? f : nullptr;
}

// Puts in w a control of each kind the programs make, named by its object
// name (the list view shows modele).
void garnir(QWidget* w, QStringListModel* modele)
{
    auto* l = new QVBoxLayout(w);
    auto ajouter = [&](QWidget* c, const char* nom) {
        c->setObjectName(QLatin1String(nom));
        c->setAccessibleName(QLatin1String(nom));
        l->addWidget(c);
        return c;
    };
    ajouter(new QPushButton(QStringLiteral("Start")), "depart");
    static_cast<QLineEdit*>(ajouter(new QLineEdit(QStringLiteral("field")), "champ"))->setCursorPosition(0);
    auto* passe = static_cast<QLineEdit*>(ajouter(new QLineEdit(QStringLiteral("secret")), "passe"));
    passe->setEchoMode(QLineEdit::Password);
    static_cast<QComboBox*>(ajouter(new QComboBox, "liste"))->addItems({QStringLiteral("a"), QStringLiteral("b")});
    static_cast<QScrollBar*>(ajouter(new QScrollBar(Qt::Horizontal), "barre"))->setRange(0, 10);
    static_cast<rt::BoiteTexte*>(ajouter(new rt::BoiteTexte, "texte"))->setTexte(QStringLiteral("The cat."));
    static_cast<QTextBrowser*>(ajouter(new QTextBrowser, "aide"))->setPlainText(QStringLiteral("Help text."));
    static_cast<QListView*>(ajouter(new QListView, "vue"))->setModel(modele);
    auto* outil = static_cast<QToolButton*>(ajouter(new QToolButton, "outil"));
    outil->setText(QStringLiteral("Tool"));
    outil->setProperty("clics", 0);
    QObject::connect(outil, &QToolButton::clicked, outil,
                     [outil] { outil->setProperty("clics", outil->property("clics").toInt() + 1); });
    auto* zone = static_cast<QMdiArea*>(ajouter(new QMdiArea, "zone"));
    for (const char* nom : {"editeur1", "editeur2"}) {
        auto* e = new QLineEdit;
        e->setObjectName(QLatin1String(nom) + QStringLiteral("_champ"));
        QMdiSubWindow* f = zone->addSubWindow(e);
        f->setObjectName(QLatin1String(nom));
        f->setWindowTitle(QLatin1String(nom));
    }
    auto* dessin = ajouter(new QWidget, "dessin");
    dessin->setFocusPolicy(Qt::StrongFocus);
    auto* defilement = static_cast<QScrollArea*>(ajouter(new QScrollArea, "defilement"));
    defilement->setWidget(new QLabel(QStringLiteral("Inside")));
    // A menu bar whose menu counts the presses of its command.
    auto* menus = new QMenuBar(w);
    menus->setObjectName(QStringLiteral("menus"));
    l->setMenuBar(menus);
    auto* menu = new QMenu(QStringLiteral("Menu"), menus);
    menu->setObjectName(QStringLiteral("menu"));
    menus->addMenu(menu);
    menu->setProperty("clics", 0);
    QObject::connect(menu->addAction(QStringLiteral("Command")), &QAction::triggered, menu,
                     [menu] { menu->setProperty("clics", menu->property("clics").toInt() + 1); });
}

// A window with a control of each kind the programs make, and a modal box
// over it.
struct SousUneBoite {
    QWidget fenetre;
    QDialog boite;
    QStringListModel modele{{QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")}};

    SousUneBoite()
    {
        garnir(&fenetre, &modele);
        boite.setWindowModality(Qt::ApplicationModal);
        boite.setWindowTitle(QStringLiteral("Box"));
    }
};

// What the window's keyboard focus is on (a window under a box keeps the
// control that will have it back).
QString focus(QWidget* w)
{
    QWidget* f = w->window()->focusWidget();
    return f ? f->objectName() : QString();
}

QString texteDe(QWidget* w)
{
    if (auto* c = qobject_cast<QLineEdit*>(w))
        return c->text() + QLatin1Char('|') + QString::number(c->cursorPosition()) + QLatin1Char('|')
               + c->selectedText();
    if (auto* b = qobject_cast<QPlainTextEdit*>(w))
        return b->toPlainText() + QLatin1Char('|') + b->textCursor().selectedText();
    auto* b = qobject_cast<QTextEdit*>(w);
    return b->toPlainText() + QLatin1Char('|') + b->textCursor().selectedText();
}

// A road of the accessibility bus into a control, and what it would change.
struct Route {
    const char* quoi;
    const char* controle;
    void (*agir)(QAccessibleInterface*);
    QString (*etat)(QWidget*);
};

void focusDemande(QAccessibleInterface* i) { i->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction()); }

const Route kRoutes[] = {
    {"field: text set", "champ", [](QAccessibleInterface* i) { i->setText(QAccessible::Value, QStringLiteral("new")); },
     texteDe},
    {"field: text inserted", "champ", [](QAccessibleInterface* i) { i->editableTextInterface()->insertText(0, "ab"); },
     texteDe},
    {"field: text deleted", "champ", [](QAccessibleInterface* i) { i->editableTextInterface()->deleteText(0, 2); },
     texteDe},
    {"field: caret moved", "champ", [](QAccessibleInterface* i) { i->textInterface()->setCursorPosition(3); },
     texteDe},
    {"field: text selected", "champ", [](QAccessibleInterface* i) { i->textInterface()->setSelection(0, 1, 3); },
     texteDe},
    {"password field: text replaced", "passe",
     [](QAccessibleInterface* i) { i->editableTextInterface()->replaceText(0, 2, "xy"); }, texteDe},
    {"text box: text inserted", "texte",
     [](QAccessibleInterface* i) { i->editableTextInterface()->insertText(0, "A "); }, texteDe},
    {"help: text selected", "aide", [](QAccessibleInterface* i) { i->textInterface()->setSelection(0, 0, 4); },
     texteDe},
    {"drop-down list: its list opened", "liste",
     [](QAccessibleInterface* i) { i->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction()); },
     [](QWidget* w) { return QString::number(static_cast<QComboBox*>(w)->view()->isVisible()); }},
    {"scroll bar: value set", "barre", [](QAccessibleInterface* i) { i->valueInterface()->setCurrentValue(5); },
     [](QWidget* w) { return QString::number(static_cast<QScrollBar*>(w)->value()); }},
    {"list view: row selected", "vue",
     [](QAccessibleInterface* i) { i->child(1)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction()); },
     [](QWidget* w) {
         QStringList lignes;
         for (const QModelIndex& m : static_cast<QListView*>(w)->selectionModel()->selectedIndexes())
             lignes << m.data().toString();
         return lignes.join(QLatin1Char(','));
     }},
    {"tool button: pressed", "outil",
     [](QAccessibleInterface* i) { i->actionInterface()->doAction(QAccessibleActionInterface::pressAction()); },
     [](QWidget* w) { return w->property("clics").toString(); }},
    {"field: focus asked for", "champ", focusDemande, focus},
    {"drop-down list: focus asked for", "liste", focusDemande, focus},
    {"list view: focus asked for", "vue", focusDemande, focus},
    {"tool button: focus asked for", "outil", focusDemande, focus},
    {"window of a frame: focus asked for", "editeur2", focusDemande, focus},
    {"drawing: focus asked for", "dessin", focusDemande, focus},
    {"scrolled area: focus asked for", "defilement", focusDemande, focus},
    {"menu bar: its menu opened", "menus",
     [](QAccessibleInterface* i) { i->child(0)->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction()); },
     [](QWidget* w) { return QString::number(w->findChild<QMenu*>(QStringLiteral("menu"))->isVisible()); }},
    {"menu: a command pressed", "menu",
     [](QAccessibleInterface* i) { i->child(0)->actionInterface()->doAction(QAccessibleActionInterface::pressAction()); },
     [](QWidget* w) { return w->property("clics").toString(); }},
};

// What a screen reader reads of a control: its name, its value, its text.
QString lecture(QAccessibleInterface* i)
{
    QString s = i->text(QAccessible::Name) + QLatin1Char('|') + i->text(QAccessible::Value);
    if (QAccessibleTextInterface* t = i->textInterface())
        s += QLatin1Char('|') + t->text(0, t->characterCount());
    if (QAccessibleValueInterface* v = i->valueInterface())
        s += QLatin1Char('|') + v->currentValue().toString();
    return s;
}

// A window whose list acts on a click: the click selects the row (shows
// it as the selection), or takes it and closes the window (a picker); and
// what the click changed.
struct ListeCliquable {
    const char* forme;
    QWidget* (*ouvrir)();
    const char* liste;
    QString (*effet)(QWidget*);
};

QString texteEtiquette(QWidget* w, const char* nom)
{
    auto* l = w->findChild<QLabel*>(QLatin1String(nom));
    return l ? l->text().trimmed() : QStringLiteral("(no label %1)").arg(QLatin1String(nom));
}

// The window loaded and filled as its caller fills it.
template <class T>
QWidget* charger()
{
    return rt::forme<T>();
}

const ListeCliquable kListes[] = {
    {"group management", charger<tav::CreerGroupe>, "Fichier1",
     [](QWidget* w) {
         // The group selected, and the frame that erases or resets it.
         auto* c = static_cast<tav::CreerGroupe*>(w);
         return c->Etiquette1->text() + (c->Frame2->isVisibleTo(c) ? QStringLiteral(" +reset") : QString());
     }},
    {"group list", charger<tav::ChangerClasse>, "Fichier1", [](QWidget* w) { return texteEtiquette(w, "Etiquette1"); }},
    {"teacher's pupil list",
     [] {
         auto* c = rt::forme<tav::ChangerEleve>();
         c->reconstruire();
         return static_cast<QWidget*>(c);
     },
     "listenoms", [](QWidget* w) { return texteEtiquette(w, "Etiquette2"); }},
    {"preferences' groups", charger<tav::Options>, "File1", [](QWidget* w) { return texteEtiquette(w, "gr_def"); }},
    {"group picker", charger<tav::Classes>, "Fichier1", [](QWidget*) { return g.fichier_groupe; }},
    {"pupil picker",
     [] {
         auto* e = rt::forme<tav::Eleves>();
         tav::remplir_liste_eleves(e->listenoms);
         return static_cast<QWidget*>(e);
     },
     "listenoms", [](QWidget*) { return g.nom_eleve.trimmed(); }},
    {"library", charger<tav::Bibliotheque>, "File1", [](QWidget*) { return g.texte_choisi; }},
};

} // namespace

class TestAccessibilite : public QObject {
    Q_OBJECT
private slots:
    void imagesNommees_data();
    void imagesNommees();
    void tabulationJusquALaBarre();
    void menusAuClavier();
    void auRevoirAuClavier_data();
    void auRevoirAuClavier();
    void echapFerme_data();
    void echapFerme();
    void optionsDuDictionnaire_data();
    void optionsDuDictionnaire();
    void sousUneBoiteModale_data();
    void sousUneBoiteModale();
    void quiUneBoiteBloque_data();
    void quiUneBoiteBloque();
    void pileDeBoites_data();
    void pileDeBoites();
    void listeDuneBoiteDeroulante();
    void texteDunChamp_data();
    void texteDunChamp();
    void etiquetteLue_data();
    void etiquetteLue();
    void aideEnDocument();
    void ligneChoisieSansSouris_data();
    void ligneChoisieSansSouris();
};

void TestAccessibilite::imagesNommees_data()
{
    QTest::addColumn<QString>("image");
    QTest::addColumn<QString>("nom");
    const char* const bulles[] = {"Closure", "Reconstitute", "Frequent words", "Flash words", "Mixed sentences",
                                  "Incomplete sentences", "Sentences without spaces", "Fast reading",
                                  "Similar words", "Intruder", "Alphabetical order", "Memory (words)",
                                  "Memory (pictures)", "Quiz", "Mixed text", "Text with errors",
                                  "List of pupils", "List of groups", "Dictation"};
    for (int i = 0; i < 19; ++i)
        QTest::addRow("toolbar %d", i) << QStringLiteral("VisualButtonEx1(%1)").arg(i)
                                       << QString::fromUtf8(bulles[i]);
    QTest::newRow("side panel, preferences") << "b_pref" << "Preferences";
    QTest::newRow("side panel, library") << "b_bib" << "Library";
    QTest::newRow("side panel, results") << "notes_eleve" << "Results";
}

// Every picture of the main window is a push button a screen reader can
// name: the toolbar's by their tool tips, the side panel's by their menu
// entries.
void TestAccessibilite::imagesNommees()
{
    QFETCH(QString, image);
    QFETCH(QString, nom);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = tavtest::fenetreAvecTexte(QStringLiteral("The cat sat on the mat."));
    QWidget* b = f->findChild<QWidget*>(image);
    QVERIFY(b);
    QAccessibleInterface* i = acces(b);
    QVERIFY(i);
    QCOMPARE(i->role(), QAccessible::PushButton);
    QCOMPARE(i->text(QAccessible::Name), nom);
    QVERIFY(i->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
}

// With a text shown, typing changes nothing, yet Tab leaves the text for
// the toolbar and Enter on its first picture opens the cloze at once.
void TestAccessibilite::tabulationJusquALaBarre()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = fenetreActive();
    QVERIFY(f);
    f->Texte1->setFocus();
    const QString avant = f->Texte1->texte();
    tavtest::taper(f->Texte1, QStringLiteral("Ab\t"));
    QCOMPARE(f->Texte1->texte(), avant);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->VisualButtonEx1.at(0)));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->VisualButtonEx1.at(1)));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(tavtest::ouverte<tav::Newclosure>());
}

// With a text shown, the menu bar still takes its arrows once it has the
// keyboard: Right moves to the next menu, Down opens it.
void TestAccessibilite::menusAuClavier()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = fenetreActive();
    QVERIFY(f);
    QMenuBar* barre = f->menuBar();
    QList<QAction*> visibles;
    for (QAction* a : barre->actions())
        if (a->isVisible())
            visibles << a;
    QVERIFY(visibles.size() >= 2);
    QMenu* premier = visibles.at(0)->menu();
    QVERIFY(premier);
    f->Texte1->setFocus();
    // Alt alone gives the menu bar the keyboard, on its first menu.
    QTest::keyClick(f->Texte1, Qt::Key_Alt);
    QTRY_COMPARE(barre->activeAction(), visibles.at(0));
    QTest::keyClick(barre, Qt::Key_Right);
    QCOMPARE(barre->activeAction(), visibles.at(1));
    QTest::keyClick(barre, Qt::Key_Left);
    QCOMPARE(barre->activeAction(), visibles.at(0));
    QTest::keyClick(barre, Qt::Key_Down);
    QTRY_VERIFY(premier->isVisible());
    QTest::keyClick(premier, Qt::Key_Escape);
    QTest::keyClick(barre, Qt::Key_Escape);
}

void TestAccessibilite::auRevoirAuClavier_data()
{
    QTest::addColumn<int>("touche");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    QTest::newRow("Space") << int(Qt::Key_Space);
    QTest::newRow("Escape") << int(Qt::Key_Escape);
}

// The goodbye box opens with its only button focused, named for a screen
// reader: any of its keys ends the program.
void TestAccessibilite::auRevoirAuClavier()
{
    QFETCH(int, touche);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tavtest::Repondeur rep;
    QString focus;
    QString nom;
    rep.attendre(QStringLiteral("maj"), [&](QWidget* w) {
        QWidget* b = w->focusWidget();
        focus = b ? b->objectName() : QString();
        nom = b ? acces(b)->text(QAccessible::Name) : QString();
        QTest::keyClick(b ? b : w, Qt::Key(touche));
        // The test's end of the program leaves the box up: OK by hand.
        if (w->isVisible())
            static_cast<QDialog*>(w)->done(0);
    });
    rt::forme<tav::Maj>()->afficherModal();
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(focus, QStringLiteral("VisualButtonEx1"));
    QCOMPARE(nom, QStringLiteral("Quit"));
    QCOMPARE(env.fins(), 1);
}

void TestAccessibilite::echapFerme_data()
{
    QTest::addColumn<QString>("fenetre");
    QTest::newRow("Results") << QString::fromUtf8(tav::Resultats::NOM);
    QTest::newRow("Progression") << QString::fromUtf8(tav::WProgression::NOM);
}

// Escape closes the windows of figures, their Ok beside their Print, as
// it closes the other boxes.
void TestAccessibilite::echapFerme()
{
    QFETCH(QString, fenetre);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tavtest::fenetreAvecTexte(QStringLiteral("The cat."));
    QWidget* w = fenetre == QLatin1String(tav::Resultats::NOM) ? static_cast<QWidget*>(rt::forme<tav::Resultats>())
                                                               : rt::forme<tav::WProgression>();
    QVERIFY(w);
    bool ouverte = true;
    QString focus;
    tavtest::Repondeur rep;
    rep.attendre(fenetre, [&](QWidget* b) {
        QWidget* f = QApplication::focusWidget();
        focus = f ? f->objectName() : QString();
        QTest::keyClick(f ? f : b, Qt::Key_Escape);
        ouverte = rt::Registre::existante(fenetre) != nullptr;
        if (ouverte)
            tavtest::cliquerSur(b, QStringLiteral("Commande1"));
    });
    tav::montrer_modal(w);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QVERIFY2(!ouverte, qPrintable(QStringLiteral("Escape left the window open (the focus on %1)").arg(focus)));
}

void TestAccessibilite::optionsDuDictionnaire_data()
{
    QTest::addColumn<QString>("controle");
    QTest::addColumn<QStringList>("attendues");
    QTest::addColumn<QString>("md");
    // Capitals off: the rows in the text's case, the count after a blank.
    QTest::newRow("Capitals") << "Check1"
                              << QStringList{QStringLiteral("cat").leftJustified(25) + QStringLiteral(" 1"),
                                             QStringLiteral("The").leftJustified(25) + QStringLiteral(" 1")}
                              << " 2";
    QTest::newRow("Ascending frequency") << "Option2" << QStringList{"01 CAT", "01 THE"} << "2";
    QTest::newRow("Ascending length") << "Option3" << QStringList{"03 CAT", "03 THE"} << "2";
}

// The action a screen reader or switch access uses on an option or the
// check box rebuilds the list, as a click does.
void TestAccessibilite::optionsDuDictionnaire()
{
    QFETCH(QString, controle);
    QFETCH(QStringList, attendues);
    QFETCH(QString, md);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tavtest::fenetreAvecTexte(QStringLiteral("The cat."));
    tav::Dictionn* d = rt::forme<tav::Dictionn>();
    d->setWindowModality(Qt::NonModal);
    d->show();
    QVERIFY(QTest::qWaitForWindowExposed(d));
    auto* b = d->findChild<QAbstractButton*>(controle);
    QVERIFY(b);
    agir(b, QAccessibleActionInterface::toggleAction());
    QTRY_COMPARE(lignes(d), attendues);
    QCOMPARE(d->md->text(), md);
}

void TestAccessibilite::sousUneBoiteModale_data()
{
    QTest::addColumn<int>("route");
    for (int i = 0; i < int(std::size(kRoutes)); ++i)
        QTest::newRow(kRoutes[i].quoi) << i;
}

// Under a modal box a road of the bus into a control beneath it changes
// nothing, while what a screen reader reads of the control stays readable;
// once the box is gone, the same road acts.
void TestAccessibilite::sousUneBoiteModale()
{
    QFETCH(int, route);
    const Route& r = kRoutes[route];
    rt::installerAccessibilite();
    SousUneBoite f;
    f.fenetre.show();
    f.fenetre.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.fenetre));
    f.fenetre.findChild<QWidget*>(QStringLiteral("depart"))->setFocus();
    auto* controle = f.fenetre.findChild<QWidget*>(QLatin1String(r.controle));
    QVERIFY(controle);
    QAccessibleInterface* i = acces(controle);
    QVERIFY(i);
    const QString avant = r.etat(controle);
    const QString lu = lecture(i);

    f.boite.show();
    QCOMPARE(QApplication::activeModalWidget(), static_cast<QWidget*>(&f.boite));
    r.agir(i);
    // A button's click comes a moment after its action.
    QTest::qWait(200);
    QCOMPARE(r.etat(controle), avant);
    QCOMPARE(lecture(i), lu);

    f.boite.hide();
    f.fenetre.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.fenetre));
    r.agir(i);
    QTRY_VERIFY2(r.etat(controle) != avant, "the road does nothing even without a box");
}

// Which windows a box blocks, as the toolkit blocks their clicks: all
// others under a box modal to the program, the window hierarchy of a box
// modal to its window, each box of a pile; never the box itself nor what
// it opened.
enum class Cas { SousLaBoite, DansLaBoite, ListeDeCompletion, SousDeuxBoites, BoiteDuDessous, DansLaBoiteDuDessus,
                 SoeurDeLaFenetre, OuvreurDeLaFenetre, HorsDeLaFenetre, MenuSousLaBoite };
Q_DECLARE_METATYPE(Cas)

void TestAccessibilite::quiUneBoiteBloque_data()
{
    QTest::addColumn<Cas>("cas");
    QTest::addColumn<bool>("refuse");
    QTest::newRow("a window under a box modal to the program") << Cas::SousLaBoite << true;
    QTest::newRow("a field of the box") << Cas::DansLaBoite << false;
    QTest::newRow("the completion list of the box's field") << Cas::ListeDeCompletion << false;
    QTest::newRow("another window under a box modal to its window over a modal box") << Cas::SousDeuxBoites << true;
    QTest::newRow("the lower box of the pile") << Cas::BoiteDuDessous << true;
    QTest::newRow("the upper box of the pile") << Cas::DansLaBoiteDuDessus << false;
    QTest::newRow("a window opened by the window a box is modal to") << Cas::SoeurDeLaFenetre << true;
    QTest::newRow("the window that opened the window a box is modal to") << Cas::OuvreurDeLaFenetre << true;
    QTest::newRow("a window of another hierarchy than the box's") << Cas::HorsDeLaFenetre << false;
    // Open, it takes the input: only the window it came from tells.
    QTest::newRow("a menu of a window under the box, open") << Cas::MenuSousLaBoite << true;
}

void TestAccessibilite::quiUneBoiteBloque()
{
    QFETCH(Cas, cas);
    QFETCH(bool, refuse);
    rt::installerAccessibilite();
    QWidget fenetre, autre;
    fenetre.show();
    autre.show();
    auto* outil = new QWidget(&fenetre, Qt::Tool);
    outil->show();
    const bool duneFenetre =
        cas == Cas::SoeurDeLaFenetre || cas == Cas::OuvreurDeLaFenetre || cas == Cas::HorsDeLaFenetre;
    // Modal to the window, or to the tool window that the window opened.
    QDialog boite(!duneFenetre ? nullptr : cas == Cas::OuvreurDeLaFenetre ? outil : &fenetre);
    boite.setWindowModality(duneFenetre ? Qt::WindowModal : Qt::ApplicationModal);
    auto* champ = new QLineEdit(&boite);
    auto* completion = new QCompleter(QStringList{QStringLiteral("apple"), QStringLiteral("apricot")}, champ);
    champ->setCompleter(completion);
    boite.show();
    QDialog dessus(&boite);
    dessus.setWindowModality(Qt::WindowModal);
    auto* champDessus = new QLineEdit(&dessus);
    const bool pile = cas == Cas::SousDeuxBoites || cas == Cas::BoiteDuDessous || cas == Cas::DansLaBoiteDuDessus;
    if (pile)
        dessus.show();
    QWidget* controle = nullptr;
    switch (cas) {
    case Cas::SousLaBoite:
    case Cas::SousDeuxBoites:
        controle = &autre;
        break;
    case Cas::DansLaBoite:
    case Cas::BoiteDuDessous:
        controle = champ;
        break;
    case Cas::ListeDeCompletion: {
        boite.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&boite));
        champ->setFocus();
        QTest::keyClicks(champ, QStringLiteral("ap"));
        QTRY_VERIFY(completion->popup()->isVisible());
        controle = completion->popup();
        // The row picked through the bus fills the field, as a click does.
        QAccessibleInterface* ligne = acces(controle)->child(1);
        QVERIFY(ligne);
        ligne->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QTRY_COMPARE(champ->text(), QStringLiteral("apricot"));
        QVERIFY(!rt::clicRefuse(champ));
        return;
    }
    case Cas::DansLaBoiteDuDessus:
        controle = champDessus;
        break;
    case Cas::SoeurDeLaFenetre:
        controle = outil;
        break;
    case Cas::OuvreurDeLaFenetre:
        controle = &fenetre;
        break;
    case Cas::HorsDeLaFenetre:
        controle = &autre;
        break;
    case Cas::MenuSousLaBoite: {
        // Opened by the code beneath once the box is up.
        auto* menu = new QMenu(&autre);
        menu->addAction(QStringLiteral("Command"));
        menu->popup(autre.mapToGlobal(QPoint(0, 0)));
        QTRY_VERIFY(menu->isVisible());
        QCOMPARE(QApplication::activePopupWidget(), static_cast<QWidget*>(menu));
        controle = menu;
        break;
    }
    }
    QCOMPARE(rt::clicRefuse(controle), refuse);
}

// How the windows of a pile of boxes stand: which is on top, which
// are beneath it.
enum class Pile { DeuxBoitesSansLien, FenetreSurProgramme, ProgrammeSurFenetre, OuvreurDeLOuvreur,
                  DessousReduitPuisRendu, OuverteParUnMenu, SurUnMenuOuvert };
Q_DECLARE_METATYPE(Pile)

void TestAccessibilite::pileDeBoites_data()
{
    QTest::addColumn<Pile>("pile");
    QTest::newRow("two boxes modal to the program, the upper one no child of the lower")
        << Pile::DeuxBoitesSansLien;
    QTest::newRow("a box modal to its window over a box modal to the program") << Pile::FenetreSurProgramme;
    QTest::newRow("a box modal to the program over a box modal to its window") << Pile::ProgrammeSurFenetre;
    QTest::newRow("a box modal to a window that another window opened") << Pile::OuvreurDeLOuvreur;
    // The window system's own hide and show, as the task bar minimises and
    // restores a window, leave the pile as the program made it.
    QTest::newRow("two boxes modal to the program, the lower one minimised and restored")
        << Pile::DessousReduitPuisRendu;
    // As switch access and voice control choose a command: the command
    // closes its menu before it acts, as a click does.
    QTest::newRow("a box opened by a command of a menu opened through the bus") << Pile::OuverteParUnMenu;
    // A box that comes up by itself (a timer's) over an open menu.
    QTest::newRow("a box shown over a menu opened through the bus") << Pile::SurUnMenuOuvert;
}

// Whatever the links between them, the box shown last acts by every road
// of the bus, its button first; every road into a window beneath it is
// refused, and no menu is left open beneath it. The box that a teacher's
// pupil list opens to ask a name is no child of the list: both are boxes
// of the program.
void TestAccessibilite::pileDeBoites()
{
    QFETCH(Pile, pile);
    rt::installerAccessibilite();
    QStringListModel modele{{QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")}};
    // The lowest window, under every box.
    QWidget principale;
    principale.setObjectName(QStringLiteral("principale"));
    garnir(&principale, &modele);
    principale.show();
    QVERIFY(QTest::qWaitForWindowExposed(&principale));
    // The second window of the pile: a box, or a window opened by the
    // first.
    std::unique_ptr<QWidget> milieu;
    switch (pile) {
    case Pile::DeuxBoitesSansLien:
    case Pile::FenetreSurProgramme:
    case Pile::DessousReduitPuisRendu:
        milieu = std::make_unique<QDialog>();
        milieu->setWindowModality(Qt::ApplicationModal);
        break;
    case Pile::ProgrammeSurFenetre:
        milieu = std::make_unique<QDialog>(&principale);
        milieu->setWindowModality(Qt::WindowModal);
        break;
    case Pile::OuvreurDeLOuvreur:
    case Pile::OuverteParUnMenu:
    case Pile::SurUnMenuOuvert:
        milieu = std::make_unique<QWidget>(&principale, Qt::Window);
        break;
    }
    milieu->setObjectName(QStringLiteral("milieu"));
    garnir(milieu.get(), &modele);
    milieu->show();
    QVERIFY(QTest::qWaitForWindowExposed(milieu.get()));
    // The box on top.
    QDialog dessus(pile == Pile::FenetreSurProgramme || pile == Pile::OuvreurDeLOuvreur ? milieu.get() : nullptr);
    dessus.setObjectName(QStringLiteral("dessus"));
    dessus.setWindowModality(pile == Pile::FenetreSurProgramme || pile == Pile::OuvreurDeLOuvreur
                                 ? Qt::WindowModal
                                 : Qt::ApplicationModal);
    garnir(&dessus, &modele);
    auto* ok = new QPushButton(QStringLiteral("OK"), &dessus);
    ok->setObjectName(QStringLiteral("ok"));
    QObject::connect(ok, &QPushButton::clicked, &dessus, &QDialog::accept);
    // The main window's menu, opened through the bus; its command "Open"
    // shows the box on top, as a menu's command shows an exercise's
    // instructions.
    auto* menu = principale.findChild<QMenu*>(QStringLiteral("menu"));
    QVERIFY(menu);
    bool menuOuvertAuClic = false;
    QObject::connect(menu->addAction(QStringLiteral("Open")), &QAction::triggered, &dessus, [&] {
        menuOuvertAuClic = menu->isVisible();
        dessus.show();
    });
    if (pile == Pile::OuverteParUnMenu || pile == Pile::SurUnMenuOuvert) {
        // A box out of the task bar, as an exercise's instructions: the
        // toolkit closes no menu as it comes up.
        dessus.setWindowFlags(Qt::Tool);
        dessus.setWindowModality(Qt::ApplicationModal);
        agir(principale.findChild<QMenuBar*>(QStringLiteral("menus"))->actions().at(0),
             QAccessibleActionInterface::showMenuAction());
        QTRY_VERIFY(menu->isVisible());
    }
    if (pile == Pile::OuverteParUnMenu)
        acces(menu)->child(1)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    else
        dessus.show();
    QTRY_VERIFY(dessus.isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(&dessus));
    QCOMPARE(QApplication::activeModalWidget(), static_cast<QWidget*>(&dessus));
    // Beneath the box, no menu is left open to take the keyboard from it.
    QVERIFY2(!menuOuvertAuClic, "the menu was still open when its command acted");
    QVERIFY2(!menu->isVisible(), "a menu stays open beneath the box");
    QVERIFY(!QApplication::activePopupWidget());
    if (pile == Pile::DessousReduitPuisRendu) {
        milieu->showMinimized();
        QTRY_VERIFY(milieu->isMinimized());
        milieu->showNormal();
        QTRY_VERIFY(!milieu->isMinimized() && milieu->isVisible());
    }

    // Beneath: every road into every window changes nothing.
    struct Essai {
        QString ou;
        const Route* route;
        QWidget* controle;
        QString avant;
    };
    QList<Essai> dessous;
    for (QWidget* fenetre : {static_cast<QWidget*>(&principale), milieu.get()}) {
        for (const Route& r : kRoutes) {
            auto* c = fenetre->findChild<QWidget*>(QLatin1String(r.controle));
            QVERIFY(c);
            dessous.append({fenetre->objectName(), &r, c, r.etat(c)});
        }
    }
    for (const Essai& e : dessous)
        e.route->agir(acces(e.controle));
    // A button's click comes a moment after its action.
    QTest::qWait(200);
    QStringList agi;
    for (const Essai& e : dessous) {
        if (e.route->etat(e.controle) != e.avant)
            agi << e.ou + QStringLiteral(": ") + QLatin1String(e.route->quoi);
    }
    QVERIFY2(agi.isEmpty(), qPrintable(QStringLiteral("acted beneath the box on top: ") + agi.join(", ")));

    // On top: every road acts.
    for (const Route& r : kRoutes) {
        auto* c = dessus.findChild<QWidget*>(QLatin1String(r.controle));
        QVERIFY(c);
        const QString avant = r.etat(c);
        r.agir(acces(c));
        QTRY_VERIFY2(r.etat(c) != avant, r.quoi);
        if (auto* liste = qobject_cast<QComboBox*>(c))
            liste->hidePopup();
    }
    agir(ok, QAccessibleActionInterface::pressAction());
    QTRY_VERIFY(!dessus.isVisible());
    QCOMPARE(dessus.result(), int(QDialog::Accepted));
}

// A drop-down list's rows are read as its child, and the list names the
// drop-down list as its parent, as a screen reader walks up from a row.
void TestAccessibilite::listeDuneBoiteDeroulante()
{
    rt::installerAccessibilite();
    QComboBox c;
    c.addItems({QStringLiteral("a"), QStringLiteral("b")});
    c.show();
    QAccessibleInterface* i = acces(&c);
    QVERIFY(i && i->child(0));
    QCOMPARE(i->child(0)->parent(), i);
    QCOMPARE(i->indexOfChild(i->child(0)), 0);
    QCOMPARE(i->child(0)->childCount(), 2);
}

void TestAccessibilite::texteDunChamp_data()
{
    QTest::addColumn<bool>("masque");
    QTest::addColumn<int>("debut");
    QTest::addColumn<int>("fin");
    QTest::addColumn<QString>("lu");
    QTest::newRow("all of it") << false << 0 << 3 << "Bob";
    QTest::newRow("the middle letter") << false << 1 << 2 << "o";
    QTest::newRow("bounds past both ends") << false << -1 << 9 << "Bob";
    QTest::newRow("end before start") << false << 2 << 0 << "";
    QTest::newRow("a password field") << true << 0 << 3 << "";
}

// What a screen reader reads of a field of one line, by offsets.
void TestAccessibilite::texteDunChamp()
{
    QFETCH(bool, masque);
    QFETCH(int, debut);
    QFETCH(int, fin);
    QFETCH(QString, lu);
    rt::installerAccessibilite();
    QLineEdit champ(QStringLiteral("Bob"));
    if (masque)
        champ.setEchoMode(QLineEdit::Password);
    QAccessibleInterface* i = acces(&champ);
    QVERIFY(i && i->textInterface());
    QCOMPARE(i->textInterface()->text(debut, fin), lu);
}

void TestAccessibilite::etiquetteLue_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<bool>("avecCompagnon");
    QTest::addColumn<QString>("nom");
    // The label above the teacher's list shows the name as the record
    // holds it, filled to 20 letters.
    QTest::newRow("a pupil's name filled to 20") << QStringLiteral("Anna").leftJustified(20) << false << "Anna";
    // A word of Similar words framed by line ends and blanks.
    QTest::newRow("a word between line ends") << "\r  house \r" << false << "house";
    QTest::newRow("inner blanks and breaks stay") << " ice  cream\nto go " << false << "ice  cream\nto go";
    QTest::newRow("the mnemonic of a field's label") << "&Name: " << true << "Name:";
    QTest::newRow("an & with no field to go to") << "Tom & Jerry" << false << "Tom & Jerry";
    QTest::newRow("rich text") << " <b>Bold</b> word " << false << "Bold word";
}

// A screen reader reads a label by what it shows, without the padding.
void TestAccessibilite::etiquetteLue()
{
    QFETCH(QString, texte);
    QFETCH(bool, avecCompagnon);
    QFETCH(QString, nom);
    rt::installerAccessibilite();
    QWidget fenetre;
    auto* l = new QLabel(texte, &fenetre);
    if (avecCompagnon)
        l->setBuddy(new QLineEdit(&fenetre));
    QAccessibleInterface* i = acces(l);
    QVERIFY(i);
    QCOMPARE(i->role(), QAccessible::StaticText);
    QCOMPARE(i->text(QAccessible::Name), nom);
}

// The help is a document a screen reader browses, read only.
void TestAccessibilite::aideEnDocument()
{
    rt::installerAccessibilite();
    QTextBrowser aide;
    aide.setPlainText(QStringLiteral("How to use the program."));
    QAccessibleInterface* i = acces(&aide);
    QVERIFY(i && i->textInterface());
    QCOMPARE(i->role(), QAccessible::Document);
    QVERIFY(i->state().readOnly);
    QCOMPARE(i->textInterface()->text(0, 3), QStringLiteral("How"));
}

void TestAccessibilite::ligneChoisieSansSouris_data()
{
    QTest::addColumn<int>("fenetre");
    QTest::addColumn<bool>("auClavier");
    QTest::addColumn<QString>("attendu");
    auto ligne = [](const char* forme, bool auClavier, const char* attendu) {
        for (int i = 0; i < int(std::size(kListes)); ++i) {
            if (qstrcmp(kListes[i].forme, forme) == 0)
                QTest::addRow("%s, %s", forme, auClavier ? "the arrow" : "the bus")
                    << i << auClavier << QString::fromUtf8(attendu);
        }
    };
    // Lists whose click selects: the arrow that moves the selection is the
    // click, and so is the bus's selection.
    ligne("group management", true, "cm2.tav +reset");
    ligne("group management", false, "cm2.tav +reset");
    ligne("group list", true, "cm2.tav");
    ligne("group list", false, "cm2.tav");
    ligne("teacher's pupil list", true, "Bob");
    ligne("teacher's pupil list", false, "Bob");
    ligne("preferences' groups", true, "cm2.tav");
    ligne("preferences' groups", false, "cm2.tav");
    // Pickers, whose click takes the row: the arrows only move (Enter
    // takes), the bus's selection takes.
    ligne("group picker", false, "cm2.tav");
    ligne("pupil picker", false, "Bob");
    ligne("library", false, "b.txt");
}

// A row of a window's list chosen without the pointer does what a click on
// it does: by the arrow from the first row to the second, the keyboard
// focus on the list; or selected through the accessibility bus, as a
// screen reader does. The program folder holds the groups cm1.tav,
// cm2.tav and inconnue.tav (the current one: Anna, Bob and Carl) and the
// texts a.txt and b.txt.
void TestAccessibilite::ligneChoisieSansSouris()
{
    QFETCH(int, fenetre);
    QFETCH(bool, auClavier);
    QFETCH(QString, attendu);
    const ListeCliquable& l = kListes[fenetre];
    rt::installerAccessibilite();
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    env.ecrire("inconnue.tav", tavtest::groupe({tavtest::fiche("Anna"), tavtest::fiche("Bob"), tavtest::fiche("Carl")}));
    env.ecrire("cm1.tav", tavtest::groupe({tavtest::fiche("Dora")}));
    env.ecrire("cm2.tav", tavtest::groupe({tavtest::fiche("Eve")}));
    for (const char* t : {"a.txt", "b.txt"})
        env.ecrire(QLatin1String(t), "The cat sat on the mat.");
    tavtest::fenetreAvecTexte(QStringLiteral("The cat sat on the mat."));
    g.fichier_groupe = QStringLiteral("inconnue.tav");
    g.nom_eleve = QStringLiteral("new");
    g.texte_choisi = QStringLiteral(".txt");
    QPointer<QWidget> w = l.ouvrir();
    QVERIFY(w);
    w->show();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    auto* liste = w->findChild<QListWidget*>(QLatin1String(l.liste));
    QVERIFY(liste && liste->count() >= 2);
    const QString avant = l.effet(w);
    if (auClavier) {
        liste->setFocus(Qt::TabFocusReason);
        QCOMPARE(liste->currentRow(), 0);
        QTest::keyClick(liste, Qt::Key_Down);
    } else {
        QAccessibleInterface* ligne = acces(liste)->child(1);
        QVERIFY(ligne && ligne->actionInterface());
        ligne->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    }
    QTRY_COMPARE_WITH_TIMEOUT(l.effet(w ? w.data() : nullptr), attendu, 60000);
    QVERIFY2(avant != attendu, "the row was chosen before");
    if (w)
        rt::Registre::decharger(w);
}

QTEST_MAIN(TestAccessibilite)
#include "test_accessibilite.moc"
