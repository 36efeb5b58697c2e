// Control builders and the colours shared by the two results windows.
#pragma once

#include "runtime/echelle.h"

#include <QColor>
#include <QLabel>
#include <QPushButton>

namespace tav::controles_resultats {

// The windows' face and their buttons' face.
const QColor kFond(217, 239, 34);
const QColor kBouton(154, 216, 43);

// A plain-text label, registered in the window's table in twips.
QLabel* etiquette(rt::TableControles& t, QWidget* parent, const QString& nom, double gauche, double haut,
                  double largeur, double hauteur, const QString& police, double taille, bool gras = false);

// A push button painted with the buttons' face.
QPushButton* bouton(rt::TableControles& t, QWidget* parent, const QString& nom, double gauche, double haut,
                    double largeur, double hauteur, double taille);

} // namespace tav::controles_resultats
