// Twips geometry and the scaling step every form runs at load.
//
// Forms keep their controls' geometry in twips, as designed; pixels are
// twips x logical DPI / 1440 (15 twips a pixel at 96 DPI). Each form lists
// its controls in its own table, in creation order; the scaling step walks
// that table and never Qt's internal children, so composite widgets are left
// alone and nothing is scaled twice.
#pragma once

#include <QFont>
#include <QList>
#include <QSizeF>
#include <QString>
#include <QWidget>
#include <optional>

namespace rt {

double twipsParPixel();
int enPixels(double twips);
double enTwips(int pixels);

// The primary screen's logical size in twips.
QSizeF ecranTwips();

// Screen scale factor: height / 7590, times 0.917 when the width/height
// ratio (single precision) is below 1.33.
double facteur_pour(double largeurTwips, double hauteurTwips);
double facteur_ecran_courant();

enum class Genre {
    Bouton, Etiquette, Texte, Liste, Combo, Image, Cadre, BarreDefilement,
    Case, Option, Minuterie, Menu, Ligne, DialogueCommun, Autre
};

struct Controle {
    QString nom;
    Genre genre = Genre::Autre;
    QObject* objet = nullptr;     // the widget, timer, action ...
    QWidget* widget = nullptr;    // nullptr for controls without a window
    bool aTaille = false;         // has Width and Height
    double gauche = 0, haut = 0, largeur = 0, hauteur = 0; // twips, current
    bool aPolice = false;         // has a Font
    QString police;
    double taillePolice = 0;      // points
    bool gras = false;
};

// Which controls the scaling step gives the screen font: every control
// with a font and the combo boxes, every control with a font but not the
// combo boxes, the combo boxes only, or none.
enum class PolitiquePolice { PolicesEtCombos, Polices, CombosSeulement, Aucune };

class TableControles {
public:
    // Registers a sized control; the widget is placed at once.
    Controle& ajouter(QWidget* w, Genre genre, double gauche, double haut,
                      double largeur, double hauteur);
    // Registers a control without size (timer, menu, line, dialog).
    Controle& ajouterSansTaille(QObject* o, Genre genre);

    Controle& police(Controle& c, const QString& nom, double taille, bool gras = false);

    Controle* trouver(const QString& nom);
    Controle* trouver(const QObject* o);
    const QList<Controle*>& tous() const { return m_controles; }

    // Moves and sizes a control, in twips.
    void placer(Controle& c, double gauche, double haut, double largeur, double hauteur);
    void placer(const QString& nom, double gauche, double haut, double largeur, double hauteur);
    // The same, for the place only: the widget keeps the font it has.
    void deplacer(Controle& c, double gauche, double haut, double largeur, double hauteur);

    ~TableControles();

private:
    QList<Controle*> m_controles;
};

// Applies a control's current twips geometry and font to its widget.
void appliquer(const Controle& c);

// Whether the control kind has the property (Width, Height, Font, Left,
// Top ...); other names are answered by Qt's property system.
bool ExistProperty(const Controle& c, const QString& propriete);

// The scaling step: positions, sizes and fonts times f, the screen font
// given as the policy says, bold turned off when asked; below 1, the marks
// of the options and check boxes shrink with them.
void mettre_a_echelle(TableControles& table, double f, PolitiquePolice politique,
                      const QString& police_ecran, bool grasOff = false);

// Form size in twips (applied to the window).
void dimensionner(QWidget* forme, double largeurTwips, double hauteurTwips);
QSizeF tailleTwips(const QWidget* forme);
// Centres a form on the screen: (screen - form) \ 2, in whole twips.
void centrer(QWidget* forme);
// Centres a form on another window (the active one when nullptr).
void centrerSur(QWidget* forme, QWidget* proprietaire);

// A control that reaches past the right or bottom edge of its container
// (the window or a control of the table) is moved back inside, or, larger
// than the container, keeps the part inside.
void rentrerDansConteneurs(TableControles& table);

// A text box or list that reaches under a strip docked to the bottom of its
// container ends where the strip begins, so that its last lines and its
// scroll bar stay in sight. Run again whenever the strip moves: the height
// a control had before it was cut is kept.
void degagerBande(TableControles& table, const QWidget* bande);

// A full-screen window: maximised, and of the screen's size also where no
// window manager maximises it.
void couvrirEcran(QWidget* fenetre);

// Moves a window that stands partly off the screen back onto it.
void garderSurEcran(QWidget* fenetre);

} // namespace rt
