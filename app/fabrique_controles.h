// Builders of the controls of the program's small windows (text
// information, dictionary, progression chart): each control carries its
// name, is registered in its window's table in design twips with its
// design font, and shows plain text only.
#pragma once

#include "runtime/echelle.h"

#include <QCheckBox>
#include <QColor>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace tav {

// A control's rectangle in the design, in twips.
struct PlaceTwips {
    double gauche = 0, haut = 0, largeur = 0, hauteur = 0;
};

struct PoliceDessin {
    const char* nom = nullptr;
    double taille;
    bool gras = false;
};

// The window's own font: MS Sans Serif 8.25, bold.
void police_de_fenetre(QWidget* fenetre);

QLabel* creer_etiquette(rt::TableControles& t, QWidget* parent, const QString& nom, const PlaceTwips& p,
                        const PoliceDessin& police, Qt::Alignment alignement = Qt::AlignLeft | Qt::AlignTop);
// A label that holds a figure: bordered, its background painted.
QLabel* creer_case_valeur(rt::TableControles& t, QWidget* parent, const QString& nom, const PlaceTwips& p,
                          const PoliceDessin& police, const QColor& fond, Qt::Alignment alignement);
QPushButton* creer_bouton(rt::TableControles& t, QWidget* parent, const QString& nom, const PlaceTwips& p,
                          const PoliceDessin& police);
QRadioButton* creer_option(rt::TableControles& t, QWidget* parent, const QString& nom, const PlaceTwips& p,
                           const PoliceDessin& police);
QCheckBox* creer_case(rt::TableControles& t, QWidget* parent, const QString& nom, const PlaceTwips& p,
                      const PoliceDessin& police);

} // namespace tav
