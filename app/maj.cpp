#include "app/maj.h"

#include "app/etat.h"
#include "app/images.h"
#include "app/textes_ui.h"
#include "runtime/couleurs.h"
#include "runtime/programme.h"

namespace tav {

Maj::Maj() : rt::Boite(QString::fromUtf8(NOM))
{
    // No caption shows: named by what it says.
    setAccessibleName(texte(306)); // "Goodbye!"
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    setFont(f);

    Etiquette1 = new QLabel(this);
    Etiquette1->setObjectName(QStringLiteral("Etiquette1"));
    Etiquette1->setTextFormat(Qt::PlainText);
    Etiquette1->setAlignment(Qt::AlignCenter);
    rt::setEncre(Etiquette1, Qt::black);
    controles.police(controles.ajouter(Etiquette1, rt::Genre::Etiquette, 360, 120, 2730, 465),
                     QStringLiteral("Comic Sans MS"), 12);

    Dessin1 = new QLabel(this);
    Dessin1->setObjectName(QStringLiteral("Dessin1"));
    Dessin1->setScaledContents(true);
    Dessin1->setPixmap(images::au_revoir());
    controles.ajouter(Dessin1, rt::Genre::Image, 270, 645, 1050, 975);

    VisualButtonEx1 = new rt::BoutonImage(this, QStringLiteral("VisualButtonEx1"));
    VisualButtonEx1->setImage(images::bouton_fin());
    VisualButtonEx1->setFace(QColor(224, 224, 224));
    VisualButtonEx1->setFocusPolicy(Qt::StrongFocus);
    // The box opens with its only button focused: Enter or Space ends.
    VisualButtonEx1->setFocus();
    controles.ajouter(VisualButtonEx1, rt::Genre::Bouton, 2520, 960, 615, 540);

    const double fe = g.facteur_ecran;
    rt::dimensionner(this, 3420 * fe, 1665 * fe);
    rt::mettre_a_echelle(controles, fe, rt::PolitiquePolice::Polices, g.police_ecran);
    rt::setFond(this, QColor(255, 255, 0));
    rt::centrer(this);
    Etiquette1->setText(texte(306)); // "Goodbye!"
    VisualButtonEx1->setAccessibleName(texte(8)); // "Quit"

    connect(VisualButtonEx1, &rt::BoutonImage::clicked, this, [] { rt::fin(); });
}

void Maj::flash()
{
    // No event processing in between: a timer must not run while it shows.
    show();
    repaint();
    hide();
}

} // namespace tav
