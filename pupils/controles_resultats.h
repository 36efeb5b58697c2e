// Control builders shared by the two results windows.
#pragma once

#include "runtime/echelle.h"

#include <QLabel>
#include <QPushButton>

namespace tav::controles_resultats {

// A plain-text label, registered in the window's table in twips.
QLabel* etiquette(rt::TableControles& t, QWidget* parent, const QString& nom, double gauche, double haut,
                  double largeur, double hauteur, const QString& police, double taille, bool gras = false);

// A push button in Arial, never the window's default button.
QPushButton* bouton(rt::TableControles& t, QWidget* parent, const QString& nom, double gauche, double haut,
                    double largeur, double hauteur, double taille);

} // namespace tav::controles_resultats
