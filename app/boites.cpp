/*
 * Builds three modal boxes and the functions that show them and bring back their answers. Each
 * constructor adds its controls at their design places in twips, then charger() scales them
 * together with the box. The answers travel through g: the constructor sets the answer that stands
 * for no reply, a button overwrites it and unloads the box, and the function reads g once
 * afficherModal() returns. The caption has to be set before that call, since AffMsg measures it
 * while being shown.
 */
#include "app/boites.h"

#include "app/couleurs_programme.h"
#include "app/etat.h"
#include "app/images.h"
#include "runtime/attente.h"
#include "runtime/couleurs.h"
#include "runtime/formes.h"
#include "runtime/messages.h"

#include <algorithm>

namespace tav {

namespace {

QLabel* etiquette(rt::Boite* b, const QString& nom, double l, double t, double w, double h)
{
    auto* e = new QLabel(b);
    e->setObjectName(nom);
    // Plain text, so that a "<" in a caption shows as typed and is not read as markup.
    e->setTextFormat(Qt::PlainText);
    e->setAttribute(Qt::WA_TransparentForMouseEvents);
    b->controles.ajouter(e, rt::Genre::Etiquette, l, t, w, h);
    return e;
}

QLabel* image(rt::Boite* b, const QString& nom, double l, double t, double w, double h,
              const QPixmap& p)
{
    auto* e = new QLabel(b);
    e->setObjectName(nom);
    // The pixmap follows the label's size, so scaling the control scales the picture too.
    e->setScaledContents(true);
    e->setPixmap(p);
    e->setAttribute(Qt::WA_TransparentForMouseEvents);
    b->controles.ajouter(e, rt::Genre::Image, l, t, w, h);
    return e;
}

QPushButton* bouton(rt::Boite* b, const QString& nom, const QString& texte, double l, double t,
                    double w, double h)
{
    auto* e = new QPushButton(texte, b);
    e->setObjectName(nom);
    // Qt lets a button of a dialog become the default one just by taking the focus. With this off,
    // a box where Enter must answer names its button itself, as AffSaisie does.
    e->setAutoDefault(false);
    b->controles.ajouter(e, rt::Genre::Bouton, l, t, w, h);
    return e;
}

// The box's own size, then its controls, each by the screen factor.
void charger(rt::Boite* b, double largeur, double hauteur)
{
    const double f = g.facteur_ecran;
    rt::dimensionner(b, largeur * f, hauteur * f);
    // Works on the controls already registered in b->controles, so the constructors call charger()
    // only after adding theirs; a later one would keep its design size.
    rt::mettre_a_echelle(b->controles, f, rt::PolitiquePolice::CombosSeulement, g.police_ecran);
    rt::setFond(b, couleur::jaune_boite);
    rt::centrerSur(b, nullptr);
}

// A picture 1200 twips square, unscaled, at the box's right edge. On a
// screen too small for the design it shrinks with the box, or it would
// cover the question and the field beside it.
void placerImage(rt::Boite* b, QLabel* img)
{
    // The box's width is read back below, so charger() must have run. With both factors at 0.8, a
    // box of 4800 is 3840 wide: the picture is 960 square at 2800 and leaves 80 at the right.
    // Above 1 the factor is capped, so the picture stays at 1200 with a margin of 100.
    const double f = std::min(1.0, g.facteur());
    const double largeur = rt::tailleTwips(b).width();
    b->controles.placer(img->objectName(), largeur - 1300 * f, b->controles.trouver(img)->haut, 1200 * f,
                        1200 * f);
}
} // namespace

AffMsg::AffMsg() : rt::Boite(QString::fromUtf8(NOM))
{
    setAccessibleName(QStringLiteral("Message")); // no caption shows
    Command1 = bouton(this, QStringLiteral("Command1"), QStringLiteral("OK"), 2430, 1170, 870, 375);
    controles.police(*controles.trouver(Command1), QStringLiteral("Arial"), 12);
    danger = image(this, QStringLiteral("danger"), 135, 675, 1000, 1000, images::danger());
    danger->hide();
    robot_smile = image(this, QStringLiteral("robot_smile"), 45, 990, 1050, 975, images::robot_smile());
    robot_smile->hide();
    Label1 = etiquette(this, QStringLiteral("Label1"), 30, 75, 3285, 1500);
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1->setWordWrap(true);
    controles.police(*controles.trouver(Label1), QStringLiteral("Comic Sans MS"), 11.25);
    // Label1 reaches from 75 down to 1575 and is made after the button, which starts at 1170;
    // without this it would lie on top of the button.
    Command1->raise();

    charger(this, 3420, 1665);
    rt::setFond(Command1, couleur::vert);
    connect(Command1, &QPushButton::clicked, this, [this] { rt::Registre::decharger(this); });
}

void AffMsg::showEvent(QShowEvent* e)
{
    const int ecart = rt::enPixels(75);
    // The height the wrapped text really needs at the label's present width, not the height the
    // label has.
    const int basTexte = Label1->y() + Label1->heightForWidth(Label1->width());
    int bas = 0;
    for (QWidget* w : {static_cast<QWidget*>(danger), static_cast<QWidget*>(robot_smile),
                       static_cast<QWidget*>(Command1)}) {
        // isHidden() tells what was hidden on purpose, so a picture that message() did not ask for
        // neither moves nor makes the box taller.
        if (w->isHidden())
            continue;
        rt::Controle* c = controles.trouver(w);
        // Controls only ever move down, so a short text leaves the design as it is. With 15 twips
        // to the pixel, no picture and text ending at pixel 130, the button goes from 78 to 135
        // and ends at 160. The box grows from 111 to 165 and moves up by 27.
        if (w->y() < basTexte + ecart)
            controles.deplacer(*c, c->gauche, rt::enTwips(basTexte + ecart), c->largeur, c->hauteur);
        bas = std::max(bas, w->y() + w->height());
    }
    // Keeping height() among the three means the box never shrinks.
    const int hauteur = std::max({height(), bas + ecart, basTexte + ecart});
    if (hauteur > height()) {
        // Still centred where it was.
        const int plus = hauteur - height();
        rt::dimensionner(this, rt::tailleTwips(this).width(), rt::enTwips(hauteur));
        move(x(), y() - plus / 2);
        rt::Controle* c = controles.trouver(Label1);
        // The label is stretched to the box's new bottom edge, or the end of a long text would be
        // cut off.
        controles.deplacer(*c, c->gauche, c->haut, c->largeur, rt::enTwips(hauteur) - c->haut);
    }
    rt::Boite::showEvent(e);
}

AffInput::AffInput() : rt::Boite(QString::fromUtf8(NOM))
{
    setAccessibleName(QStringLiteral("Question")); // no caption shows
    bouton_oui = bouton(this, QStringLiteral("bouton_oui"), QStringLiteral("OUI"), 105, 1770, 1635, 570);
    controles.police(*controles.trouver(bouton_oui), QStringLiteral("Arial"), 9.75);
    rt::setFond(bouton_oui, QColor(255, 0, 0));
    bouton_non = bouton(this, QStringLiteral("bouton_non"), QStringLiteral("NON"), 2980, 1770, 1635, 570);
    controles.police(*controles.trouver(bouton_non), QStringLiteral("Arial"), 9.75);
    rt::setFond(bouton_non, QColor(0, 255, 0));
    Image1 = image(this, QStringLiteral("Image1"), 3525, 90, 1200, 1200, images::question());
    Label1 = etiquette(this, QStringLiteral("Label1"), 120, 120, 3345, 1425);
    Label1->setWordWrap(true);
    controles.police(*controles.trouver(Label1), QStringLiteral("Comic Sans MS"), 15.75);

    charger(this, 4800, 2520);
    placerImage(this, Image1);
    // No is the answer until OUI is clicked, so a box closed in another way counts as No.
    g.reponse_oui = 0;
    connect(bouton_oui, &QPushButton::clicked, this, [this] {
        g.reponse_oui = 1;
        rt::Registre::decharger(this);
    });
    connect(bouton_non, &QPushButton::clicked, this, [this] {
        g.reponse_oui = 0;
        rt::Registre::decharger(this);
    });
}

AffSaisie::AffSaisie() : rt::Boite(QString::fromUtf8(NOM))
{
    setAccessibleName(QStringLiteral("Question")); // no caption shows
    Command1 = bouton(this, QStringLiteral("Command1"), QStringLiteral("OK"), 3600, 1680, 825, 510);
    controles.police(*controles.trouver(Command1), QStringLiteral("Comic Sans MS"), 8.25, true);
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    controles.ajouter(Text1, rt::Genre::Texte, 135, 930, 3315, 555);
    controles.police(*controles.trouver(Text1), QStringLiteral("Comic Sans MS"), 12);
    Image1 = image(this, QStringLiteral("Image1"), 3480, 75, 1200, 1200, images::saisie());
    Label1 = etiquette(this, QStringLiteral("Label1"), 105, 120, 3660, 465);
    Label1->setWordWrap(true);
    Label1->setBuddy(Text1); // the field is read by its question
    controles.police(*controles.trouver(Label1), QStringLiteral("Comic Sans MS"), 12);

    charger(this, 4750, 2430);
    placerImage(this, Image1);
    // Enter in the text box gives the answer.
    setBoutonParDefaut(Command1);
    // An answer left from an earlier box must not come back when this one closes without OK.
    g.saisie.clear();
    rt::setFond(Command1, couleur::vert);
    connect(Command1, &QPushButton::clicked, this, [this] {
        // Read before the unload, as the field belongs to the box.
        g.saisie = Text1->text();
        rt::Registre::decharger(this);
    });
}

void setLegende(QLabel* etiquette, const QString& texte)
{
    // Set here as well, since the label may come from a window that did not build it with
    // etiquette().
    etiquette->setTextFormat(Qt::PlainText);
    etiquette->setText(rt::sautsDeLigne(texte));
}

void message(const QString& texte, ImageMessage image)
{
    AffMsg* b = rt::forme<AffMsg>();
    setLegende(b->Label1, texte);
    b->danger->setVisible(image == ImageMessage::Danger);
    // A warning is never answered by a key typed under the hourglass of
    // the wait before it.
    if (image == ImageMessage::Danger)
        rt::oublierTouchesGardees();
    b->robot_smile->setVisible(image == ImageMessage::Succes);
    b->afficherModal();
}

bool question(const QString& texte)
{
    AffInput* b = rt::forme<AffInput>();
    setLegende(b->Label1, texte);
    b->afficherModal();
    // Read from g and not from the box, which its buttons have unloaded by now.
    return g.reponse_oui == 1;
}

QString demander(const QString& invite)
{
    AffSaisie* b = rt::forme<AffSaisie>();
    setLegende(b->Label1, invite);
    b->afficherModal();
    return g.saisie;
}

} // namespace tav
