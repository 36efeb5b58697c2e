/*
 * Builds labels and push buttons for the results windows, each one created under its parent,
 * named, and entered with its place and font in the caller's table.
 */
#include "pupils/controles_resultats.h"

#include "runtime/couleurs.h"

namespace tav::controles_resultats {

QLabel* etiquette(rt::TableControles& t, QWidget* parent, const QString& nom, double gauche, double haut,
                  double largeur, double hauteur, const QString& police, double taille, bool gras)
{
    auto* e = new QLabel(parent);
    e->setObjectName(nom);
    e->setTextFormat(Qt::PlainText);
    // ajouter hands back the table entry it makes, and police then sets the font on that same
    // entry.
    t.police(t.ajouter(e, rt::Genre::Etiquette, gauche, haut, largeur, hauteur), police, taille, gras);
    return e;
}

QPushButton* bouton(rt::TableControles& t, QWidget* parent, const QString& nom, double gauche, double haut,
                    double largeur, double hauteur, double taille)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(nom);
    b->setAutoDefault(false);
    t.police(t.ajouter(b, rt::Genre::Bouton, gauche, haut, largeur, hauteur), QStringLiteral("Arial"), taille);
    return b;
}

} // namespace tav::controles_resultats
