/*
 * Turns a design rectangle and font into a ready control: each builder makes its widget under the
 * given parent, sets what is particular to its kind, and hands it to one shared template that
 * names it and enters it in the window's control table. The bordered figure label is the plain
 * label with a frame and a background added.
 */
#include "app/fabrique_controles.h"

#include "runtime/couleurs.h"

namespace tav {

namespace {

template <class W>
W* inscrire(rt::TableControles& t, W* w, rt::Genre genre, const QString& nom, const PlaceTwips& p,
            const PoliceDessin& police)
{
    w->setObjectName(nom);
    // The font goes to the table entry that ajouter has just returned, so the rectangle and the
    // font stay together in one entry.
    t.police(t.ajouter(w, genre, p.gauche, p.haut, p.largeur, p.hauteur), QString::fromUtf8(police.nom),
             police.taille, police.gras);
    return w;
}

} // namespace

void police_de_fenetre(QWidget* fenetre)
{
    QFont police(QStringLiteral("MS Sans Serif"));
    police.setPointSizeF(8.25);
    police.setBold(true);
    fenetre->setFont(police);
}

QLabel* creer_etiquette(rt::TableControles& t, QWidget* parent, const QString& nom, const PlaceTwips& p,
                        const PoliceDessin& police, Qt::Alignment alignement)
{
    auto* e = new QLabel(parent);
    e->setTextFormat(Qt::PlainText);
    e->setAlignment(alignement);
    return inscrire(t, e, rt::Genre::Etiquette, nom, p, police);
}

QLabel* creer_case_valeur(rt::TableControles& t, QWidget* parent, const QString& nom, const PlaceTwips& p,
                          const PoliceDessin& police, const QColor& fond, Qt::Alignment alignement)
{
    // Vertical centring is added to the caller's flags, so callers give a horizontal alignment
    // only.
    QLabel* e = creer_etiquette(t, parent, nom, p, police, alignement | Qt::AlignVCenter);
    e->setFrameShape(QFrame::Box);
    rt::setFond(e, fond);
    return e;
}

QPushButton* creer_bouton(rt::TableControles& t, QWidget* parent, const QString& nom, const PlaceTwips& p,
                          const PoliceDessin& police)
{
    auto* b = new QPushButton(parent);
    // In a dialog, Enter could otherwise press a button merely because it has the focus.
    b->setAutoDefault(false);
    return inscrire(t, b, rt::Genre::Bouton, nom, p, police);
}

QRadioButton* creer_option(rt::TableControles& t, QWidget* parent, const QString& nom, const PlaceTwips& p,
                           const PoliceDessin& police)
{
    return inscrire(t, new QRadioButton(parent), rt::Genre::Option, nom, p, police);
}

QCheckBox* creer_case(rt::TableControles& t, QWidget* parent, const QString& nom, const PlaceTwips& p,
                      const PoliceDessin& police)
{
    return inscrire(t, new QCheckBox(parent), rt::Genre::Case, nom, p, police);
}

} // namespace tav
