/*
 * Shows the program's version, the system it runs on and the language, with a button to choose the
 * screen font. The constructor enters the controls in a table in design units, scales that table,
 * then centres two labels on their final text. A chosen font goes into g.police_ecran at once, but
 * it is written out only by Ok, which also unloads the box. Whether the font button is visible
 * decides if Ok resets the display settings in g too.
 */
#include "app/aproposb.h"

#include "app/boites.h"
#include "app/etat.h"
#include "app/images.h"
#include "app/parametres.h"
#include "app/textes_ui.h"
#include "runtime/couleurs.h"
#include "runtime/echec_fichier.h"
#include "runtime/formes.h"
#include "runtime/pointeur.h"
#include "runtime/programme.h"

#include <QSysInfo>

namespace tav {

// When rt::nomDuSysteme gives "Linux", 64 bits reads "Version 64 bits for Linux"; when it gives an
// empty name, the text stops after "bits".
QString version_du_programme(int bits, const QString& noyau)
{
    const QString systeme = rt::nomDuSysteme(noyau);
    const QString t = QStringLiteral("Version %1 bits").arg(bits);
    return systeme.isEmpty() ? t : t + QStringLiteral(" for ") + systeme;
}

QString famille_du_systeme(const QString& noyau, const QString& famille, const QString& version,
                           const QString& versionNoyau)
{
    // A family equal to the kernel name would only repeat the system already named in the label
    // above, so the kernel version is shown instead. It also stands in when the family is empty or
    // "unknown".
    if (famille.isEmpty() || famille == QLatin1String("unknown") || famille == noyau)
        return versionNoyau;
    // The distribution's own name is lower case ("debian").
    const QString nom = rt::nomDuSysteme(famille);
    // An "unknown" version is left out rather than shown after the name.
    return version.isEmpty() || version == QLatin1String("unknown") ? nom : nom + QLatin1Char(' ') + version;
}

namespace {

// A label as wide as its caption, centred where the design centred it.
void centrer_sur_legende(rt::TableControles& t, QLabel* e)
{
    // A label that was not entered in the table is left as it is.
    rt::Controle* c = t.trouver(e);
    if (!c)
        return;
    const double largeur = rt::enTwips(e->fontMetrics().horizontalAdvance(e->text()) + 2);
    // The middle is taken before placer changes the control. With a left of 1365 and a width of
    // 2460 it is 2595, so a caption 1800 wide starts at 1695. A caption too wide for that starts
    // at 0 and grows to the right.
    const double milieu = c->gauche + c->largeur / 2;
    t.placer(*c, std::max(0.0, milieu - largeur / 2), c->haut, largeur, c->hauteur);
}

// The position and size are in design units and go into the table, which is what later scales the
// label. Plain text keeps a system name from being read as markup, and the box b owns the label.
QLabel* etiquette(Aproposb* b, const QString& nom, const QString& texte, double l, double t,
                  double w, double h, double taille, bool gras)
{
    auto* e = new QLabel(texte, b);
    e->setObjectName(nom);
    e->setTextFormat(Qt::PlainText);
    e->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    e->setAttribute(Qt::WA_TransparentForMouseEvents);
    b->controles.police(b->controles.ajouter(e, rt::Genre::Etiquette, l, t, w, h),
                        QStringLiteral("Arial"), taille, gras);
    return e;
}
} // namespace

Aproposb::Aproposb() : rt::Boite(QString::fromUtf8(NOM))
{
    // No caption shows: named by what it is.
    setAccessibleName(QStringLiteral("About"));
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(6.75);
    f.setBold(true);
    setFont(f);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setScaledContents(true);
    Image1->setPixmap(images::a_propos());
    // Above the version and the language, in the picture's own proportions.
    controles.ajouter(Image1, rt::Genre::Image, 227, 0, 1090, 1000);

    // This build and the system it runs on, in place of a fixed system name.
    const QString noyau = QSysInfo::kernelType();
    Etiquette2 = etiquette(this, QStringLiteral("Etiquette2"),
                           version_du_programme(QSysInfo::WordSize, noyau), 1365, 0, 2460, 225, 9, true);
    Label7 = etiquette(this, QStringLiteral("Label7"),
                       famille_du_systeme(noyau, QSysInfo::productType(), QSysInfo::productVersion(),
                                          QSysInfo::kernelVersion()),
                       1080, 240, 3375, 255, 9, true);
    Label3 = etiquette(this, QStringLiteral("Label3"), QString(), 60, 1000, 1425, 300, 9.75, true);
    Label2 = etiquette(this, QStringLiteral("Label2"), QString(), 60, 1300, 1245, 360, 9.75, false);
    rt::setEncre(Label2, Qt::red);

    Command1 = new QPushButton(this);
    Command1->setObjectName(QStringLiteral("Command1"));
    controles.police(controles.ajouter(Command1, rt::Genre::Bouton, 2985, 3795, 1095, 495),
                     QStringLiteral("Arial"), 8.25);
    Commande1 = new QPushButton(QStringLiteral("Ok"), this);
    Commande1->setObjectName(QStringLiteral("Commande1"));
    controles.police(controles.ajouter(Commande1, rt::Genre::Bouton, 4170, 3795, 810, 495),
                     QStringLiteral("Arial"), 8.25, true);
    CommonDialog1 = new rt::DialogueCommun(this, QStringLiteral("CommonDialog1"));
    controles.ajouterSansTaille(CommonDialog1, rt::Genre::DialogueCommun);

    // Qt shows a child along with its parent unless it was hidden explicitly, so hide() is needed
    // even before the box appears. The controls still enter the table, with no size.
    auto cache = [this](QWidget* w, const QString& nom) {
        w->setObjectName(nom);
        w->hide();
        w->setEnabled(false);
        controles.ajouter(w, rt::Genre::Autre, 0, 0, 0, 0);
    };
    cache(Image2 = new QLabel(this), QStringLiteral("Image2"));
    cache(Image3 = new QLabel(this), QStringLiteral("Image3"));
    cache(Image4 = new QLabel(this), QStringLiteral("Image4"));
    cache(Option1 = new QRadioButton(this), QStringLiteral("Option1"));
    cache(Option2 = new QRadioButton(this), QStringLiteral("Option2"));
    cache(Option3 = new QRadioButton(this), QStringLiteral("Option3"));

    // Load
    g.facteur_ecran = rt::facteur_ecran_courant();
    const double fe = g.facteur_ecran;
    rt::dimensionner(this, 5190 * fe, 4500 * fe);
    // This works on the table as filled above, so a control entered later would keep its design
    // size.
    rt::mettre_a_echelle(controles, fe, rt::PolitiquePolice::Aucune, g.police_ecran);
    // Both labels are sized to their text.
    centrer_sur_legende(controles, Etiquette2);
    centrer_sur_legende(controles, Label7);
    rt::setFond(this, QColor(192, 192, 255));
    Label3->setText(g.version_appli);
    Label2->setText(g.langue);
    Command1->setText(texte(325)); // "Fonts"
    setCursor(Qt::ArrowCursor);
    rt::centrer(this);
    lire_screen_dat();

    // Ok is the box's answer: it has the focus as the box opens, and Enter
    // from anywhere but Fonts presses it.
    Commande1->setFocus(Qt::OtherFocusReason);
    setBoutonParDefaut(Commande1);

    connect(Command1, &QPushButton::clicked, this, &Aproposb::polices);
    connect(Commande1, &QPushButton::clicked, this, &Aproposb::ok);
}

// Hiding Command1 also changes what ok does: it then leaves the scale, full-screen and display
// size values in g alone.
void Aproposb::cacherControlesDemarrage()
{
    // The casts give the braced list a single element type, which the loop needs.
    for (QWidget* w : {static_cast<QWidget*>(Command1), static_cast<QWidget*>(Image2),
                       static_cast<QWidget*>(Image3), static_cast<QWidget*>(Image4),
                       static_cast<QWidget*>(Option1), static_cast<QWidget*>(Option2),
                       static_cast<QWidget*>(Option3)})
        w->hide();
}

void Aproposb::polices()
{
    // The dialog works on a copy, so giving up the choice leaves g.police_ecran unchanged.
    QString famille = g.police_ecran;
    if (!CommonDialog1->choisirPolice(famille))
        return;
    g.police_ecran = famille.isEmpty() ? QStringLiteral("Times New Roman") : famille;
}

void Aproposb::ok()
{
    // Tested before the unloading below, while the button's visibility still tells how the box was
    // used.
    if (rt::visible(Command1)) {
        g.facteur_ecran = rt::facteur_ecran_courant();
        g.plein_ecran = -1;
        g.taille_affichage = 2;
    }
    QString raison;
    // A failed write is reported with its reason, but the box closes all the same and the chosen
    // font stays in g.police_ecran.
    if (!ecrire_screen_dat(&raison)) {
        const QString chemin = chemin_screen_dat();
        message(rt::message_echec(QStringLiteral("The screen font was not saved"), rt::Lecteur::Maitre,
                                  rt::EchecFichier{chemin, rt::cause_echec(chemin), raison}),
                ImageMessage::Danger);
    }
    // Kept last: nothing here may use the box once it is unloaded.
    rt::Registre::decharger(this);
}

} // namespace tav
