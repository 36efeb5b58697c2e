/*
 * Runs the program's main window: a menu tree built from a table, a locked text box, a strip of
 * exercise pictures along the bottom and a hidden side panel. The constructor creates and wires
 * everything at design size; charger then scales it with the factor held in the shared state g,
 * sets the captions and loads the default group, and montrer puts the window on screen. Menus and
 * commands are reached by name through two maps, which the enabling and caption methods search in
 * turn. A close request is never obeyed: it leads to the program's exit.
 */
#include "app/feuille1.h"
#include "app/impression.h"

#include "app/demarrage.h"
#include "app/etat.h"
#include "app/images.h"
#include "app/aide_html.h"
#include "app/infos.h"
#include "app/lanceur.h"
#include "app/menus_exercices.h"
#include "app/tuteur.h"
#include "app/parametres.h"
#include "app/aproposb.h"
#include "app/boites.h"
#include "app/services.h"
#include "app/textes_ui.h"
#include "runtime/chemins.h"
#include "runtime/couleurs.h"
#include "runtime/echelle.h"
#include "runtime/enregistrements.h"
#include "runtime/formes.h"
#include "runtime/hasard.h"
#include "runtime/menus.h"
#include "runtime/messages.h"
#include "runtime/nombres.h"
#include "runtime/pointeur.h"
#include "runtime/programme.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QFileInfo>
#include <QMenuBar>

namespace tav {

namespace {

// One row of the menu tree. The name is the key under which the entry is stored and later found,
// so it has to be unique. A row must come after its parent's row: "j_ordi" needs "memory_image"
// already built, or the lookup gives null and the entry lands on the menu bar.
struct Item {
    const char* nom = nullptr;
    const char* parent = nullptr; // "" for the menu bar
    // A positive number is also the caption that charger sets. A negative one, as for "infos", is
    // skipped there, so that menu keeps the "?" it gets when it is built.
    int texte;          // entry of the text table; 0 for a separator
    // True stores the entry in m_menus, false in m_actions. "bib" is false with no parent: a
    // command placed directly on the menu bar.
    bool sousMenu;
};

// The menu tree in caption order (the order the load sets the captions).
const Item kMenus[] = {
    {"file", "", 2, true},
    {"nouveau", "file", 3, false},
    {"open", "file", 4, false},
    {"trait0", "file", 0, false},
    {"modifier", "file", 5, false},
    {"trait1", "file", 0, false},
    {"enregistrer", "file", 6, false},
    {"imprimer", "file", 7, false},
    {"trait2", "file", 0, false},
    {"quitter", "file", 8, false},
    {"bib", "", 9, false},
    {"edition", "", 10, true},
    {"edititem(0)", "edition", 11, false},
    {"edititem(1)", "edition", 12, false},
    {"edititem(2)", "edition", 13, false},
    {"exo", "", 14, true},
    {"closure", "exo", 15, false},
    {"recons", "exo", 16, true},
    {"seul", "recons", 17, false},
    {"a_deux", "recons", 18, false},
    {"outils", "exo", 19, false},
    {"trait3", "exo", 0, false},
    {"flash", "exo", 20, false},
    {"trait4", "exo", 0, false},
    {"Ph_melang", "exo", 21, false},
    {"Ph_incompl", "exo", 22, false},
    {"ph_espaces", "exo", 23, false},
    {"trait5", "exo", 0, false},
    {"VITESSE", "exo", 24, false},
    {"mots_identiques", "exo", 25, false},
    {"trait6", "exo", 0, false},
    {"intrus", "exo", 26, false},
    {"ranger", "exo", 27, false},
    {"trait11", "exo", 0, false},
    {"memory_image", "exo", 28, true},
    {"j_seul", "memory_image", 29, false},
    {"j_ordi", "memory_image", 30, true},
    {"n_débutant", "j_ordi", 31, false},
    {"n_confirmé", "j_ordi", 32, false},
    {"memory_mot", "exo", 33, true},
    {"j2_seul", "memory_mot", 34, false},
    {"j2_ordi", "memory_mot", 35, true},
    {"n2_débutant", "j2_ordi", 36, false},
    {"n2_confirmé", "j2_ordi", 37, false},
    {"quiz", "exo", 38, false},
    {"trait12", "exo", 0, false},
    {"texte_mel", "exo", 39, false},
    {"ch_erreurs", "exo", 40, false},
    {"eleve", "", 41, true},
    {"trait7", "eleve", 0, false},
    {"changer", "eleve", 42, false},
    {"trait8", "eleve", 0, false},
    {"resul", "eleve", 43, false},
    {"trait13", "eleve", 0, false},
    {"progression", "eleve", 44, false},
    {"groupe", "", 45, true},
    {"changer_c", "groupe", 46, false},
    {"trait16", "groupe", 0, false},
    {"res_groupe", "groupe", 47, false},
    {"trait15", "groupe", 0, false},
    {"resul_gr", "groupe", 48, false},
    {"trait9", "groupe", 0, false},
    {"creer_g", "groupe", 49, false},
    {"infos", "", -1, true},
    {"menu_consigne", "infos", 50, false},
    {"tuteur", "infos", 51, false},
    {"imp_exo", "infos", 52, false},
    {"nom_texte", "infos", 53, false},
    {"dico", "infos", 54, false},
    {"trait14", "infos", 0, false},
    {"aide", "infos", 55, false},
    {"pref", "infos", 57, false},
    {"passwrd", "infos", 58, false},
    {"trait10", "infos", 0, false},
    {"about", "infos", 59, false},
};

// Menus that are disabled before the window loads.
const char* const kInactifsAuDessin[] = {"enregistrer", "imprimer", "edition", "exo",  "eleve",
                                         "progression", "groupe",  "imp_exo", "dico", "pref",
                                         "passwrd"};

// Tool tip of each strip picture, as an entry of the text table, indexed by picture number. Most
// are the number of the matching menu caption: picture 0 takes 15, like "closure", and picture 16
// takes 42, like "changer". The order is not quite the menu's, since 33 comes before 28.
const int kBulles[19] = {15, 16, 19, 20, 21, 22, 23, 24, 25, 26, 27, 33, 28, 38, 39, 40, 42, 46, 301};

// Left edge of a strip picture in design twips. Pictures 0 to 15 advance by 525, which leaves 30
// between pictures 495 wide: picture 1 is at 675 and picture 15 at 8025. The last three have fixed
// places, and 18 comes before 16 and 17, at 8550.
double gaucheBarre(int i)
{
    if (i <= 15)
        return 150 + 525.0 * i;
    return i == 16 ? 9000 : (i == 17 ? 9510 : 8550);
}

} // namespace

// The index must be 0 to 18, as it goes into the table unchecked.
int texte_bulle_barre(int indice) { return kBulles[indice]; }

Feuille1::Feuille1()
{
    setObjectName(QString::fromUtf8(NOM));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    // No caption shows: a screen reader names the program.
    setAccessibleName(rt::titreProgramme());
    m_zone = new QWidget(this);
    m_zone->setObjectName(QStringLiteral("zone"));
    setCentralWidget(m_zone);
    rt::setFond(this, Qt::white);
    rt::setFond(m_zone, Qt::white);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(12);
    setFont(f);

    // The order counts from here on: the controls are children of m_zone, created above, and the
    // helpers below receive the window only once its menus and controls exist.
    construireMenus();
    construireControles();
    m_apercu = new rt::ApercuClavier(this);
    installer_menus_exercices(this);
    installer_tuteur(this);
    brancher_infos(this);
    services::brancher(this);
}

void Feuille1::construireMenus()
{
    QMenuBar* barre = menuBar();
    for (const Item& it : kMenus) {
        const QString nom = QString::fromUtf8(it.nom);
        const QString parentNom = QString::fromUtf8(it.parent);
        // Finds the parent among the submenus built by earlier rows. An empty parent name stands
        // for the menu bar and gives null.
        QMenu* parent = parentNom.isEmpty() ? nullptr : m_menus.value(parentNom);
        // A separator is stored as an action too, so "trait1" and the like can be found by name as
        // commands are.
        if (it.texte == 0) {
            m_actions.insert(nom, rt::separateur(parent, nom));
            continue;
        }
        if (it.sousMenu) {
            QMenu* m = parent ? rt::sousMenu(parent, nom) : rt::sousMenu(barre, nom);
            m_menus.insert(nom, m);
        } else {
            QAction* a = parent ? rt::commande(parent, nom) : rt::commande(barre, nom);
            m_actions.insert(nom, a);
        }
    }
    // Design captions of the menus whose captions the load leaves alone.
    rt::setTitre(m_menus.value(QStringLiteral("infos")), QStringLiteral("?"));

    m_actions.value(QStringLiteral("changer"))->setShortcut(QKeySequence(QStringLiteral("Ctrl+L")));
    m_actions.value(QStringLiteral("resul"))->setShortcut(QKeySequence(QStringLiteral("Ctrl+R")));
    m_actions.value(QStringLiteral("progression"))->setShortcut(QKeySequence(QStringLiteral("Ctrl+P")));
    QAction* tuteur = m_actions.value(QStringLiteral("tuteur"));
    // Checked before installer_tuteur receives the window, so nothing connected there reacts to
    // this first change.
    tuteur->setCheckable(true);
    tuteur->setChecked(true);
    m_actions.value(QStringLiteral("imp_exo"))->setCheckable(true);
    // This needs both maps filled: the list mixes submenus such as "exo" with commands such as
    // "imprimer", and activer ignores a name it cannot find.
    for (const char* n : kInactifsAuDessin)
        activer(QString::fromUtf8(n), false);

    connect(m_actions.value(QStringLiteral("quitter")), &QAction::triggered, this, [] { quitter(); });
    connect(m_actions.value(QStringLiteral("open")), &QAction::triggered, this, &Feuille1::afficher_un_texte);
    connect(m_actions.value(QStringLiteral("bib")), &QAction::triggered, this, &Feuille1::bibliotheque);
    connect(m_actions.value(QStringLiteral("nouveau")), &QAction::triggered, this, &Feuille1::nouveau_texte);
    connect(m_actions.value(QStringLiteral("modifier")), &QAction::triggered, this, &Feuille1::modifier_texte);
    connect(m_actions.value(QStringLiteral("enregistrer")), &QAction::triggered, this, &Feuille1::enregistrer_texte);
    connect(m_actions.value(QStringLiteral("imprimer")), &QAction::triggered, this, [] { imprimer_texte(); });
    // The edit entries are prepared each time the menu is about to open, so their state follows
    // the text at that moment.
    connect(m_menus.value(QStringLiteral("edition")), &QMenu::aboutToShow, this, &Feuille1::preparer_edition);
    // The clipboard is emptied first, so its former content is gone even when the cut puts nothing
    // in its place. The copy below does the same.
    connect(m_actions.value(QStringLiteral("edititem(0)")), &QAction::triggered, this, [this] {
        QApplication::clipboard()->clear();
        Texte1->cut();
    });
    connect(m_actions.value(QStringLiteral("edititem(1)")), &QAction::triggered, this, [this] {
        QApplication::clipboard()->clear();
        Texte1->copy();
    });
    // No emptying here: it would leave nothing to paste.
    connect(m_actions.value(QStringLiteral("edititem(2)")), &QAction::triggered, this, [this] { Texte1->paste(); });
    connect(m_actions.value(QStringLiteral("aide")), &QAction::triggered, this, [] { menu_aide(); });
    connect(m_actions.value(QStringLiteral("about")), &QAction::triggered, this, &Feuille1::aPropos);
}

// Creates the controls and registers them with unscaled design coordinates, each relative to its
// own parent; charger scales the whole table later. Most start hidden.
void Feuille1::construireControles()
{
    auto nommer = [](QObject* o, const QString& nom) { o->setObjectName(nom); };

    Texte1 = new rt::BoiteTexte(m_zone, QStringLiteral("Texte1"));
    Texte1->setAccessibleName(texte(2)); // "Text"
    Texte1->setFrameShape(QFrame::NoFrame);
    Texte1->setVerrouille(true);
    rt::setFond(Texte1, Qt::white);
    rt::setEncre(Texte1, Qt::black);
    Texte1->hide();
    // Without tracking, Qt reports moves only while a button is held, and eventFilter would not
    // see the pointer leave the pictures for the text.
    Texte1->viewport()->setMouseTracking(true);
    // The filter sits on the viewport because a scrolling widget receives its mouse events there,
    // not on the outer box.
    Texte1->viewport()->installEventFilter(this);
    controles.police(controles.ajouter(Texte1, rt::Genre::Texte, 80, 5, 9635, 7215),
                     QStringLiteral("Arial"), 12);

    listemot = new QListWidget(m_zone);
    nommer(listemot, QStringLiteral("listemot"));
    listemot->hide();
    controles.police(controles.ajouter(listemot, rt::Genre::Liste, 0, 0, 1200, 1200),
                     QStringLiteral("MS Sans Serif"), 12, true);

    Image1 = new QWidget(m_zone);
    nommer(Image1, QStringLiteral("Image1"));
    rt::setFond(Image1, Qt::white);
    Image1->hide();
    Image1->setMouseTracking(true);
    Image1->installEventFilter(this);
    // The top is 7590 - 660 = 6930, so the strip's lower edge meets the bottom of the 7590 high
    // design. placerBarre works it out again from the real height.
    controles.ajouter(Image1, rt::Genre::Image, 0, 7590 - 660, 9630, 660);
    for (int i = 0; i < 19; ++i) {
        auto* b = new rt::BoutonImage(Image1, QStringLiteral("VisualButtonEx1(%1)").arg(i));
        b->setImage(images::barre(i));
        controles.ajouter(b, rt::Genre::Image, gaucheBarre(i), 60, 495, 555);
        // Picture 18 is built and wired like the others but starts hidden.
        if (i == 18)
            b->hide();
        // The index is captured by value, so each picture reports its own number after the loop
        // has ended.
        connect(b, &rt::BoutonImage::survole, this, [this, i] { survolBarre(i); });
        // The pupil and group pictures open their pickers; every other one
        // opens its exercise at once, without its instruction box.
        if (i == 16)
            connect(b, &rt::BoutonImage::clicked, this, [] { services::bouton_eleve(); });
        else if (i == 17)
            connect(b, &rt::BoutonImage::clicked, this, [] { services::bouton_groupe(); });
        else
            connect(b, &rt::BoutonImage::clicked, this, [i] { lancer_exercice(i + 1); });
        // The position in this list equals the picture number, which survolBarre and charger rely
        // on when they index it.
        VisualButtonEx1.append(b);
    }

    b_outils = new QFrame(m_zone);
    nommer(b_outils, QStringLiteral("b_outils"));
    b_outils->setFrameShape(QFrame::Panel);
    b_outils->hide();
    controles.ajouter(b_outils, rt::Genre::Cadre, 9480, 0, 800, 6500);
    // Builds one side panel picture, hidden. The three share a left edge and follow one another by
    // their own height of 555: 3360, 3915, 4470. Their built-in images, 19 to 21, continue the
    // numbering of the strip's 0 to 18.
    auto panneau = [this](const QString& nom, double haut, int image) {
        auto* b = new rt::BoutonImage(b_outils, nom);
        b->setImage(images::barre(image));
        b->hide();
        controles.ajouter(b, rt::Genre::Image, 45, haut, 495, 555);
        // The three members are read when the pointer arrives, not now: while the first picture is
        // being built, the other two pointers are not set yet.
        connect(b, &rt::BoutonImage::survole, this, [this, b] {
            for (rt::BoutonImage* p : {b_pref, b_bib, notes_eleve})
                p->setCadre(p == b);
        });
        return b;
    };
    b_pref = panneau(QStringLiteral("b_pref"), 3360, 19);
    b_bib = panneau(QStringLiteral("b_bib"), 3915, 20);
    connect(b_bib, &rt::BoutonImage::clicked, this, &Feuille1::bibliotheque);
    notes_eleve = panneau(QStringLiteral("notes_eleve"), 4470, 21);

    // Timers have no rectangle, so they enter the table without a size. Their intervals are set in
    // charger.
    Minuterie1 = new rt::Minuterie(this, QStringLiteral("Minuterie1"));
    controles.ajouterSansTaille(Minuterie1, rt::Genre::Minuterie);
    Timer1 = new rt::Minuterie(this, QStringLiteral("Timer1"));
    Timer1->setEnabled(true);
    controles.ajouterSansTaille(Timer1, rt::Genre::Minuterie);

    transfert = new QLabel(m_zone);
    nommer(transfert, QStringLiteral("transfert"));
    transfert->setTextFormat(Qt::PlainText);
    transfert->hide();
    controles.police(controles.ajouter(transfert, rt::Genre::Etiquette, 0, 0, 1500, 300),
                     QStringLiteral("Arial"), 12);
    nmot = new QLabel(m_zone);
    nommer(nmot, QStringLiteral("nmot"));
    nmot->setTextFormat(Qt::PlainText);
    nmot->hide();
    controles.police(controles.ajouter(nmot, rt::Genre::Etiquette, 0, 300, 1500, 300),
                     QStringLiteral("Arial"), 12);

    dialogue1 = new rt::DialogueCommun(this, QStringLiteral("dialogue1"));
    controles.ajouterSansTaille(dialogue1, rt::Genre::DialogueCommun);

    // The voice panel and the speech controls: nothing shows them.
    Frame2 = new QFrame(m_zone);
    nommer(Frame2, QStringLiteral("Frame2"));
    Frame2->hide();
    controles.ajouter(Frame2, rt::Genre::Cadre, 6000, 600, 3000, 1200);
    HScroll1 = new QScrollBar(Qt::Horizontal, Frame2);
    nommer(HScroll1, QStringLiteral("HScroll1"));
    HScroll1->setRange(-10, 10);
    controles.ajouter(HScroll1, rt::Genre::BarreDefilement, 120, 600, 2400, 255);
    Command1 = new QPushButton(QStringLiteral("<"), Frame2);
    Command1->setAccessibleName(QStringLiteral("Close the voice panel"));
    nommer(Command1, QStringLiteral("Command1"));
    Command1->setAutoDefault(false);
    controles.police(controles.ajouter(Command1, rt::Genre::Bouton, 2580, 120, 300, 300),
                     QStringLiteral("Arial"), 12);
    Label1 = new QLabel(Frame2);
    nommer(Label1, QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::PlainText);
    controles.police(controles.ajouter(Label1, rt::Genre::Etiquette, 120, 240, 1500, 300),
                     QStringLiteral("Arial"), 12);
    Picture6 = new QLabel(Frame2);
    nommer(Picture6, QStringLiteral("Picture6"));
    controles.ajouter(Picture6, rt::Genre::Image, 1800, 120, 400, 400);
    connect(Command1, &QPushButton::clicked, Frame2, &QWidget::hide);

    speaker1 = new QLabel(m_zone);
    nommer(speaker1, QStringLiteral("speaker1"));
    speaker1->hide();
    controles.ajouter(speaker1, rt::Genre::Image, 0, 600, 400, 400);
    speaker2 = new QLabel(m_zone);
    nommer(speaker2, QStringLiteral("speaker2"));
    speaker2->hide();
    controles.ajouter(speaker2, rt::Genre::Image, 0, 1000, 400, 400);
    // The loop goes through the addresses of the members so that each new list is stored in the
    // member itself. The later loop only reads them, and plain pointers are enough.
    for (QListWidget** l : {&Listevoix, &v_sapi, &v_sapi4}) {
        *l = new QListWidget(m_zone);
        (*l)->hide();
    }
    nommer(Listevoix, QStringLiteral("Listevoix"));
    nommer(v_sapi, QStringLiteral("v_sapi"));
    nommer(v_sapi4, QStringLiteral("v_sapi4"));
    for (QListWidget* l : {Listevoix, v_sapi, v_sapi4})
        controles.police(controles.ajouter(l, rt::Genre::Liste, 0, 1400, 1200, 900),
                         QStringLiteral("Arial"), 12);
}

// Second stage, run on the finished window: scaling, pictures and captions, then the default group
// and its figures, and last the starting text. The captions of the pupil and group menus are set
// twice, first from the table and then with the current name, so those steps must keep their
// order.
void Feuille1::charger()
{
    // Taken as it is, without the fallback to 1 of g.facteur(): the factor must be known by now,
    // as 0 would give a window of no size. With 1.5 the window measures 14445 by 11385 twips.
    const double f = g.facteur_ecran;
    // 1 to 3: size, scaling, side panel.
    rt::dimensionner(this, 9630 * f, 7590 * f);
    rt::mettre_a_echelle(controles, f, rt::PolitiquePolice::PolicesEtCombos, g.police_ecran);
    // The side panel goes 700 design twips from the right edge instead of at its registered 9480:
    // with a factor of 1.5 its left is 14445 - 1050 = 13395. The value already includes the
    // factor, so this comes after the table has been scaled.
    if (rt::Controle* c = controles.trouver(b_outils))
        controles.placer(*c, 9630 * f - 700 * f, c->haut, c->largeur, c->hauteur);

    // 5: the pictures of the program folder replace the built-in ones.
    const QString dossierImages = g.dossier_appli + QStringLiteral("icones_barre/");
    // File names in the same order as the buttons of the next list: the loop pairs them by index.
    const QStringList panneau = {QStringLiteral("prefs.jpg"), QStringLiteral("bib.jpg"),
                                 QStringLiteral("notes.jpg")};
    const QList<rt::BoutonImage*> boutonsPanneau = {b_pref, b_bib, notes_eleve};
    for (int i = 0; i < 3; ++i)
        boutonsPanneau[i]->chargerImage(rt::resoudre(dossierImages, panneau[i]));
    for (int i = 0; i < 19; ++i)
        VisualButtonEx1[i]->chargerImage(rt::resoudre(dossierImages, fichier_image_barre(i)));
    for (int i = 0; i < 19; ++i)
        VisualButtonEx1[i]->setToolTip(texte(kBulles[i]));
    // The side panel's pictures have no tool tip: named by the menu entry
    // each of them runs.
    b_pref->setAccessibleName(texte(57)); // "Preferences"
    b_bib->setAccessibleName(texte(9));   // "Library"
    notes_eleve->setAccessibleName(texte(43)); // "Results"

    // 6: captions.
    for (const Item& it : kMenus)
        if (it.texte > 0)
            setLegendeMenu(QString::fromUtf8(it.nom), texte(it.texte));
    Command1->setToolTip(texte(311)); // "close"
    Label1->setText(texte(259));      // "Speed"

    // 7 to 11
    g.dossier_commun = dossier_special(35);
    rt::setPointeurEcran(rt::Pointeur::Sablier);
    rt::Randomize();
    g.mode_liste_mots = 1;
    g.bruitage = 0;
    g.resultats_a_sauver = 0;
    g.nom_eleve = QStringLiteral("new");
    // Replaces the plain caption the loop above gave this menu. Placed before that loop, the
    // pupil's name would be overwritten.
    setLegendeMenu(QStringLiteral("eleve"), texte(60) + g.nom_eleve);

    // 12 to 16: default group, its library, the flags folder.
    lire_defaut_dat();
    // Set before the steps that read it: the menu captions, the pupil count and the group means
    // all use g.fichier_groupe.
    g.fichier_groupe = g.groupe_defaut;
    services::verifier_bibliotheque();
    services::creer_dossier_flags();
    // With a group library, the caption adds the group's name without its last four characters, a
    // dot and a three-letter extension: "abc.xyz" has 7 characters, Left keeps 3 and "abc"
    // remains.
    if (g.bibliotheque_groupe == 1)
        setLegendeMenu(QStringLiteral("bib"), texte(9) + QStringLiteral(": ") + rt::Left(g.fichier_groupe, g.fichier_groupe.size() - 4));
    setLegendeMenu(QStringLiteral("groupe"), texte(62) + g.fichier_groupe);

    // 17: pupil count. The group file is opened without truncation (and
    // created when missing): a truncating open would wipe the group.
    {
        // 92 is the size of one pupil record on disk. When the opening or the count fails,
        // g.nb_eleves keeps its former value. The block ends this file object's life before the
        // means are worked out from the same file.
        rt::FichierEnregistrements groupe;
        qint64 n = 0;
        if (groupe.ouvrir(rt::resoudre(g.dossier_appli, g.fichier_groupe), true) && groupe.compter(92, n))
            g.nb_eleves = static_cast<int>(n);
    }
    // 18
    if (QWidget* ce = rt::Registre::charger(QStringLiteral("changer_eleve")))
        if (auto* nenr = ce->findChild<QLabel*>(QStringLiteral("nenr")))
            nenr->setText(QString::number(g.nb_eleves));

    // 19, 20: no pupil yet, group means.
    g.fiche_eleve = FicheEleve{};
    // Names are held at exactly 20 characters, so "new" gets 17 blanks. This follows the reset of
    // the record, which leaves the name empty.
    g.fiche_eleve.nom = QStringLiteral("new").leftJustified(20, QLatin1Char(' '));
    // Cleared before the calculation, so that no figure of an earlier group remains in an entry it
    // does not fill.
    g.moyennes_groupe.fill(0);
    g.effectifs_groupe.fill(0);
    services::calculer_moyennes_groupe(g.fichier_groupe);

    // 21, 22
    m_apercu->setActif(true);
    // "pref" and "passwrd" were disabled when the menus were built and become available now. The
    // other entries of that list are left as they are by this step.
    activer(QStringLiteral("nom_texte"), false);
    activer(QStringLiteral("pref"), true);
    activer(QStringLiteral("passwrd"), true);
    Minuterie1->setInterval(500);
    Timer1->setInterval(600);
    setCursor(Qt::ArrowCursor);

    // 23
    texte_de_depart();
}

void Feuille1::montrer()
{
    // Done before show, so the window comes up at its final size. The resulting size change
    // reaches resizeEvent, which puts the strip back at the bottom.
    rt::couvrirEcran(this);
    show();
    // The keyboard goes to the program's window as it comes up, with or
    // without a window manager to hand it over.
    activateWindow();
}

// Enables or disables a menu entry by name, whether it is a submenu or a command. Submenus are
// searched first; an unknown name changes nothing.
void Feuille1::activer(const QString& nom, bool actif)
{
    // value gives null for a missing key and adds nothing to the map, so the search can go on to
    // the commands.
    if (QMenu* m = m_menus.value(nom))
        rt::activer(m, actif);
    else if (QAction* a = m_actions.value(nom))
        a->setEnabled(actif);
}

bool Feuille1::estActif(const QString& nom) const
{
    if (QMenu* m = m_menus.value(nom))
        return rt::actif(m);
    if (QAction* a = m_actions.value(nom))
        return a->isEnabled();
    // An unknown name counts as disabled, so a misspelt one gives no other sign.
    return false;
}

// Same search as activer: submenus, then commands, and nothing for an unknown name. It can run
// again at any time to put the current pupil or group in a caption.
void Feuille1::setLegendeMenu(const QString& nom, const QString& texte)
{
    if (QMenu* m = m_menus.value(nom))
        rt::setTitre(m, texte);
    else if (QAction* a = m_actions.value(nom))
        rt::setTitre(a, texte);
}

void Feuille1::closeEvent(QCloseEvent* e)
{
    // The window is never closed: a close request is the program's exit.
    e->ignore();
    // Once the exit is under way, a further close request must not start it a second time.
    if (rt::finEnCours())
        return;
    quitter();
}

void Feuille1::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    // The strip's place depends on the real size of m_zone, so it has to be worked out again after
    // each change.
    placerBarre();
}

// Sees the events of the strip and of the text's viewport before they do. Moves are only observed
// and go on to their target, while the press on the locked text is consumed.
bool Feuille1::eventFilter(QObject* o, QEvent* e)
{
    // Moving off the pictures, over the strip or the text, removes the
    // frame that marks the picture under the pointer.
    if (e->type() == QEvent::MouseMove && (o == Image1 || o == Texte1->viewport()))
        effacerCadres(true);
    // Another button than the left one on the locked text, while it could
    // be modified: tell the pupil why typing does nothing.
    if (e->type() == QEvent::MouseButtonPress && o == Texte1->viewport()
        && static_cast<QMouseEvent*>(e)->button() != Qt::LeftButton && Texte1->verrouille()
        && estActif(QStringLiteral("modifier"))) {
        message(texte(251)); // "locked text!"
        // True stops the press here, so the text box does not act on it after the message.
        return true;
    }
    return QMainWindow::eventFilter(o, e);
}

// Sets the strip along the bottom of m_zone at its current height and full width. With a height of
// 11385 twips and a strip of 990, its top is 11385 - 990 = 10395.
void Feuille1::placerBarre()
{
    // The strip is aligned to the bottom edge, across the whole width.
    rt::Controle* c = controles.trouver(Image1);
    if (!c)
        return;
    // The widget measures itself in pixels and the table works in twips, so both sizes are
    // converted before they are combined with the strip's height.
    const double largeur = rt::enTwips(m_zone->width());
    const double hauteur = rt::enTwips(m_zone->height());
    controles.placer(*c, 0, hauteur - c->hauteur, largeur, c->hauteur);
    rt::degagerBande(controles, Image1);
}

// Frames the picture under the pointer and clears all the others in the same pass, so the strip
// shows one frame at most. The side panel is not touched.
void Feuille1::survolBarre(int indice)
{
    for (int i = 0; i < VisualButtonEx1.size(); ++i)
        VisualButtonEx1[i]->setCadre(i == indice);
}

// Takes the frames off the strip and, when panneau is true, off the side panel as well.
void Feuille1::effacerCadres(bool panneau)
{
    for (rt::BoutonImage* b : VisualButtonEx1)
        b->setCadre(false);
    if (panneau)
        for (rt::BoutonImage* b : {b_pref, b_bib, notes_eleve})
            b->setCadre(false);
}

// Shows the about box and waits until it is closed. The screen factor is kept aside and put back
// afterwards, so whatever happens to it meanwhile, the main window's later calculations use the
// same scale.
void Feuille1::aPropos()
{
    const double garde = g.facteur_ecran;
    Aproposb* a = rt::forme<Aproposb>();
    // Comes before afficherModal, which returns only after the box has closed.
    a->cacherControlesDemarrage();
    a->afficherModal();
    g.facteur_ecran = garde;
}

} // namespace tav
