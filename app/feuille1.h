// The main window: the current text, its menus, the toolbar strip at its
// bottom and the timers of the tutor and of the group instructions.
#pragma once

#include "runtime/apercu_clavier.h"
#include "runtime/boite_texte.h"
#include "runtime/bouton_image.h"
#include "runtime/dialogue_commun.h"
#include "runtime/echelle.h"
#include "runtime/formes.h"
#include "runtime/minuterie.h"

#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMap>
#include <QPushButton>
#include <QScrollBar>

namespace tav {

class Feuille1 : public QMainWindow, public rt::Chargeable {
    Q_OBJECT
public:
    static constexpr const char* NOM = "Feuille1";
    Feuille1();
    // The window's load: it runs once the window is in the registry, so the
    // routines it calls (the text analysis) reach its controls.
    void charger() override;

    rt::TableControles controles;

    // Controls other windows use.
    rt::BoiteTexte* Texte1 = nullptr;
    QListWidget* listemot = nullptr;
    QWidget* Image1 = nullptr;
    QList<rt::BoutonImage*> VisualButtonEx1;
    QFrame* b_outils = nullptr;
    rt::BoutonImage* b_pref = nullptr;
    rt::BoutonImage* b_bib = nullptr;
    rt::BoutonImage* notes_eleve = nullptr;
    rt::Minuterie* Minuterie1 = nullptr;
    rt::Minuterie* Timer1 = nullptr;
    QLabel* transfert = nullptr;
    QLabel* nmot = nullptr;
    rt::DialogueCommun* dialogue1 = nullptr;
    QFrame* Frame2 = nullptr;
    QScrollBar* HScroll1 = nullptr;
    QPushButton* Command1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Picture6 = nullptr;
    QLabel* speaker1 = nullptr;
    QLabel* speaker2 = nullptr;
    QListWidget* Listevoix = nullptr;
    QListWidget* v_sapi = nullptr;
    QListWidget* v_sapi4 = nullptr;

    // Menus by name: top menus and sub-menus, and commands.
    QMenu* menu(const QString& nom) const { return m_menus.value(nom); }
    QAction* action(const QString& nom) const { return m_actions.value(nom); }
    // Enables a menu or a command by its name.
    void activer(const QString& nom, bool actif);
    bool estActif(const QString& nom) const;
    void setLegendeMenu(const QString& nom, const QString& texte);

    rt::ApercuClavier* apercu() const { return m_apercu; }

    // The current text: its reader and writer, and the text commands.
    bool lire_texte(const QString& chemin, bool silencieux = false);
    bool ecrire_texte(const QString& chemin);
    void afficher_un_texte();
    void bibliotheque();
    void nouveau_texte();
    void modifier_texte();
    void enregistrer_texte();
    // Enables or disables several menus at once.
    void activer(const QStringList& noms, bool actif);

    // Shows the window maximised over the whole screen, with or without a
    // window manager to do it.
    void montrer();

    // Public method kept for the speech engine, which this build never
    // creates.
    void verifier_voix() {}

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void construireMenus();
    void construireControles();
    void placerBarre();
    void survolBarre(int indice);
    void effacerCadres(bool panneau);
    void aPropos();
    bool adopter_texte(bool barreSiRefus);
    void texte_de_depart();
    void preparer_edition();
    void taillePoliceTexte(double points);

    QWidget* m_zone = nullptr;
    QMap<QString, QMenu*> m_menus;
    QMap<QString, QAction*> m_actions;
    rt::ApercuClavier* m_apercu = nullptr;
};

// The caption entry of the toolbar's tool tips, index 0..18.
int texte_bulle_barre(int indice);

} // namespace tav
