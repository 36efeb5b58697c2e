/*
 * Builds the start form and links its picture buttons and menu entries to the editors. The
 * constructor creates and places the controls without their texts, and connects each click to
 * montrer_forme or charger_forme with the name of a form. chargerForme then fills in the window
 * title, menu, labels and accessible names through texte, so it relies on the pointers the
 * constructor has set. redimensionnee fits the frame line and the background picture to the
 * current size of the form's area.
 */
#include "utilities/intro.h"

#include "runtime/couleurs.h"
#include "runtime/menus.h"
#include "runtime/programme.h"
#include "utilities/demarrage.h"
#include "utilities/images.h"
#include "utilities/textes.h"

#include <QSysInfo>

namespace kal {

// Buttons stand 600 twips apart from 3240 down, so button 3 is at 3240 + 2 * 600 = 4440. With
// montrer a click goes to montrer_forme, without it to charger_forme. The lambda copies forme and
// montrer because it runs after this call has returned.
rt::BoutonImage* Intro::bouton(int numero, const QString& forme, bool montrer)
{
    auto* b = new rt::BoutonImage(contenu, QStringLiteral("VisualButtonEx%1").arg(numero));
    b->setImage(images::bouton(numero));
    b->setFace(QColor(224, 224, 224));
    b->setCadre(true);
    controles.ajouter(b, rt::Genre::Bouton, 1320, 3240 + (numero - 1) * 600, 615, 615);
    connect(b, &rt::BoutonImage::clicked, this, [forme, montrer] {
        if (montrer)
            montrer_forme(forme);
        else
            charger_forme(forme);
    });
    return b;
}

Intro::Intro() : FormeEnfant(QStringLiteral("intro"), 8865, 6810, true)
{
    // The shadow first, so that the red title lies over it.
    Label1 = etiquette(QStringLiteral("Label1"), 945, 855, 2430, 750, 24, true);
    // Label1 stands 45 twips right of Label13 and 30 below it, which is the part of the shadow
    // that shows.
    rt::setEncre(Label1, QColor(128, 128, 128));
    Label13 = etiquette(QStringLiteral("Label13"), 900, 825, 2430, 750, 24, true);
    rt::setEncre(Label13, Qt::red);
    Label2 = etiquette(QStringLiteral("Label2"), 975, 1860, 1905, 750, 9.75, false);
    Label2->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    italique(Label2);
    Label4 = etiquette(QStringLiteral("Label4"), 4080, 375, 3885, 330, 9.75, true);
    Label4->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    rt::setFond(Label4, Qt::white);
    rt::setEncre(Label4, Qt::red);
    Label3 = etiquette(QStringLiteral("Label3"), 4665, 1095, 3285, 435, 8.25, false);
    Label3->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    rt::setFond(Label3, Qt::white);
    std::tie(Label10, Label9) = logo(QStringLiteral("Label10"), 7125, 1950, QStringLiteral("Label9"), 7305, 2100,
                                     false);

    // The form names must match those of the menu entries below, which open the same editors. The
    // instructions button alone passes false and so takes the menu's path, charger_forme.
    VisualButtonEx1 = bouton(1, QStringLiteral("Kalmeno.Feuille1"), true);
    VisualButtonEx2 = bouton(2, QStringLiteral("Form_intrus"), true);
    VisualButtonEx3 = bouton(3, QStringLiteral("feuille_outils"), true);
    VisualButtonEx4 = bouton(4, QStringLiteral("mot_discr"), true);
    VisualButtonEx5 = bouton(5, QStringLiteral("Kalmeno.consignes"), false);

    // Each caption starts 240 twips below the top of its button (3480 against 3240) and follows in
    // the same steps of 600, so buttons and captions must move together.
    Label7 = etiquette(QStringLiteral("Label7"), 2160, 3480, 4530, 540, 9.75, false);
    Label6 = etiquette(QStringLiteral("Label6"), 2160, 4080, 4845, 435, 9.75, false);
    Label5 = etiquette(QStringLiteral("Label5"), 2160, 4680, 5790, 435, 9.75, false);
    Label12 = etiquette(QStringLiteral("Label12"), 2160, 5280, 5895, 435, 9.75, false);
    Label11 = etiquette(QStringLiteral("Label11"), 2160, 5880, 2850, 330, 9.75, false);
    for (QLabel* l : {Label7, Label6, Label5, Label12, Label11})
        rt::setFond(l, Qt::white);

    aide_activer = new QCheckBox(contenu);
    aide_activer->setObjectName(QStringLiteral("aide_activer"));
    controles.police(controles.ajouter(aide_activer, rt::Genre::Case, 5280, 6240, 2850, 435),
                     QStringLiteral("Arial"), 8.25);
    rt::setFond(aide_activer, Qt::white);
    aide_activer->setChecked(true);
    aide_activer->hide();

    Label8 = new QFrame(contenu);
    Label8->setObjectName(QStringLiteral("Label8"));
    Label8->setFrameShape(QFrame::Box);
    // Label8 is created after the buttons and spans the form, so it lies over them; without this
    // attribute it would take their clicks.
    Label8->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The size is only a start: redimensionnee sets the real one.
    controles.ajouter(Label8, rt::Genre::Etiquette, -10, -10, 0, 0);
    // The line runs 90 twips inside the right and bottom edges.
    suitLaForme(Label8, 150);

    fichier = ajouterMenu(QStringLiteral("fichier"));
    qcm = rt::commande(fichier, QStringLiteral("qcm"));
    intrus = rt::commande(fichier, QStringLiteral("intrus"));
    outils = rt::commande(fichier, QStringLiteral("outils"));
    mots_identiques = rt::commande(fichier, QStringLiteral("mots_identiques"));
    menu_consigne = rt::commande(fichier, QStringLiteral("menu_consigne"));
    trait = rt::separateur(fichier, QStringLiteral("trait"));
    quitter = rt::commande(fichier, QStringLiteral("quitter"));

    // The inner lambda keeps the bare pointer, which holds because the names passed are string
    // literals and live as long as the program.
    auto charge = [](const char* forme) { return [forme] { charger_forme(QString::fromUtf8(forme)); }; };
    connect(qcm, &QAction::triggered, this, charge("Kalmeno.Feuille1"));
    connect(intrus, &QAction::triggered, this, charge("Form_intrus"));
    connect(outils, &QAction::triggered, this, charge("feuille_outils"));
    connect(mots_identiques, &QAction::triggered, this, charge("mot_discr"));
    connect(menu_consigne, &QAction::triggered, this, charge("Kalmeno.consignes"));
    // At once: no form is unloaded and nothing is asked.
    connect(quitter, &QAction::triggered, this, [] { rt::fin(); });
}

void Intro::chargerForme()
{
    // Done here too, so that the frame and the background do not have to wait for a change of
    // size.
    redimensionnee();
    setWindowTitle(texte(T::Toolbox));
    rt::setTitre(fichier, texte(T::File));
    rt::setTitre(qcm, texte(T::Quiz));
    rt::setTitre(intrus, texte(T::Intrder));
    rt::setTitre(outils, texte(T::FrequentWords));
    rt::setTitre(mots_identiques, texte(T::SimilarWords));
    rt::setTitre(menu_consigne, texte(T::Instructions));
    rt::setTitre(quitter, texte(T::Quit));
    // Each picture is named after the editor it opens, as its menu entry.
    const std::pair<rt::BoutonImage*, T> noms[] = {{VisualButtonEx1, T::Quiz},
                                                   {VisualButtonEx2, T::Intrder},
                                                   {VisualButtonEx3, T::FrequentWords},
                                                   {VisualButtonEx4, T::SimilarWords},
                                                   {VisualButtonEx5, T::Instructions}};
    // The button faces are pictures, so a screen reader needs this name to tell them apart.
    for (const auto& [b, t] : noms)
        b->setAccessibleName(texte(t));
    // The system this build runs on, never one it was not built for.
    Label4->setText(texte(T::Version).arg(rt::nomDuSysteme(QSysInfo::kernelType())));
    Label3->setText(texte(T::Notice));
    Label2->setText(texte(T::CreationOfExternalFiles));
    Label1->setText(texte(T::Toolbox));
    // The same text as Label1, since the shadow has to repeat the title.
    Label13->setText(texte(T::Toolbox));
    Label7->setText(texte(T::FileForTheQuiz));
    Label6->setText(texte(T::FileForIntruder));
    Label5->setText(texte(T::FileForFrequentWords));
    Label12->setText(texte(T::FileForSimilarWords));
    Label11->setText(texte(T::FileWithInstructions));
    aide_activer->setText(texte(T::EnabledHelpMessages));
}

// The frame starts at -10 and is 80 twips shorter than the area, so an area 9000 wide puts its
// right edge at 8910.
void Intro::redimensionnee()
{
    // The frame line runs around the form's own area, a little inside its
    // right and bottom edges, and so around every control (the area is
    // never smaller than they need).
    controles.placer(QStringLiteral("Label8"), -10, -10, rt::enTwips(contenu->width()) - 80,
                     rt::enTwips(contenu->height()) - 80);
    // A brush repeats its pixmap like tiles. Painting the picture anew at the exact size of
    // contenu makes it show once, unbroken, at the new size.
    QPalette p = contenu->palette();
    p.setBrush(QPalette::Window, QBrush(images::fond_intro(contenu->size())));
    contenu->setPalette(p);
    // Makes Qt fill contenu with the palette's Window brush before it paints; a plain child widget
    // does not do so by itself.
    contenu->setAutoFillBackground(true);
}

} // namespace kal
