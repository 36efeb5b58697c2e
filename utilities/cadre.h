// Kalmeno's MDI frame and the base of every window it holds.
//
// The frame has no menu of its own: its menu bar shows the menus of the
// active child. A child is one instance in the form registry; loading it
// runs its load, then shows it in the frame, in front of the others.
// On a screen too small for the design the frame and every child are scaled
// down as Tavoro32 scales its windows, or further where the menu and title
// bars, which keep their size, leave them less room (g.facteur_ecran);
// elsewhere they keep their design sizes. The frame grows, as far as the
// screen allows, to hold a child or the controls of a maximised child;
// past that a child larger than the frame is reached with the frame's
// scroll bars, and a child whose controls do not fit in it with its own.
#pragma once

#include "runtime/echelle.h"
#include "runtime/formes.h"

#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <tuple>
#include <utility>

namespace kal {

class FormeEnfant;

// Turns a control's font italic (the scaling-free forms keep it so).
void italique(QWidget* w);

// A field whose text goes to a file line: as long as the line may be, and
// what it shows is what a save writes, for `filtre` turns at once what is
// typed or pasted into what the file can hold.
void filtrer_saisie(QLineEdit* champ, QString (*filtre)(const QString&));

class MDIForm1 : public QMainWindow, public rt::Chargeable {
    Q_OBJECT
public:
    static constexpr const char* NOM = "MDIForm1";
    MDIForm1();

    // The start of the program: program folder, centring, text table, then
    // the start form.
    void charger() override;

    QMdiArea* zone = nullptr;

    // The frame's design size in twips, its menu bar included.
    static constexpr double kLargeurDessin = 8865;
    static constexpr double kHauteurDessin = 6810;

    // Shows a child's menus in the menu bar, in place of the others.
    void montrerMenus(FormeEnfant* enfant);

    // A child larger than the area that shows the children, or maximised
    // with controls that need more than that area: the frame grows to hold
    // it, as far as the screen allows (the rest is scrolled to).
    void faireDeLaPlace(FormeEnfant* enfant);

    // A child comes to the front, active, its menus on the bar and the
    // keyboard in it.
    void mettreDevant(FormeEnfant* enfant);

protected:
    // However the frame is closed, the program ends (nothing is asked).
    void closeEvent(QCloseEvent* e) override;

private:
    void activee(QMdiSubWindow* fenetre);
    // What the frame and its children multiply their design by on this
    // screen (g.facteur_ecran), its menu bar `barre` pixels high.
    double facteurPourEcran(int barre) const;
    // The height of the menu bar with a menu in it.
    int hauteurBarre() const;
};

class FormeEnfant : public QMdiSubWindow, public rt::Chargeable {
    Q_OBJECT
public:
    // `nom` is the form's name; the size is the design size of its client
    // area (where the controls sit) in twips.
    FormeEnfant(const QString& nom, double largeur, double hauteur, bool maximisee);

    // Runs the form's load, then shows it in the frame, in front.
    void charger() final;

    // The keyboard goes to the form: to the control that had it last, or
    // to its first control that Tab reaches.
    void prendreLeClavier();

    // The client area on which the controls sit, and their table. The area
    // is never smaller than its controls need: it scrolls within the form.
    QWidget* contenu = nullptr;
    rt::TableControles controles;
    QScrollArea* defilement = nullptr;

    // What the frame's menu bar shows while the form is active: its menus,
    // and commands placed on the bar itself.
    const QList<QAction*>& barreMenus() const { return m_barre; }
    bool maximisee() const { return m_maximisee; }

protected:
    virtual void chargerForme() = 0;
    // Runs at every change of size of the client area (after the load).
    virtual void redimensionnee() {}

    // A plain-text label placed in twips, in the form's own font; the
    // second in Arial of that size.
    QLabel* etiquette(const QString& nom, double gauche, double haut, double largeur, double hauteur);
    QLabel* etiquette(const QString& nom, double gauche, double haut, double largeur, double hauteur,
                      double taille, bool gras = false);
    // A button placed in twips; Enter in another control never clicks it.
    QPushButton* bouton(const QString& nom, double gauche, double haut, double largeur, double hauteur);

    // The logo: a red "T" in Arial 24 (bold, else italic) and "avoro" in
    // bold italic beside it.
    std::pair<QLabel*, QLabel*> logo(const QString& nomT, double gaucheT, double hautT, const QString& nomAvoro,
                                     double gaucheAvoro, double hautAvoro, bool tGras);

    // A control that follows the form's size itself (a frame line): it does
    // not count among what the client area must hold, which is then the
    // controls and this margin (twips) to their right and below them.
    void suitLaForme(QWidget* w, double marge);

    QMenu* ajouterMenu(const QString& nom);
    // A menu without items, whose click is a command.
    QAction* ajouterCommande(const QString& nom);

    // Only the form's own buttons close it (or the end of the program).
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // The design geometry and fonts times the frame's screen factor.
    void mettreAEchelle();
    // Once the captions are set: every label of a scaled form holds its
    // caption.
    void tenirLesLegendes();
    // The client area's least size: its visible controls and a margin.
    void mesurerContenu();
    QList<QAction*> m_barre;
    QList<QWidget*> m_suiveurs;
    double m_marge = 0;
    // The client area's design size, in twips, and in pixels once scaled.
    QSizeF m_dessinTwips;
    QSize m_tailleDessin;
    bool m_maximisee;
    bool m_charge = false;
};

} // namespace kal
