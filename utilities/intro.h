// The start form: the menu and the picture buttons that open the editors.
#pragma once

#include "runtime/bouton_image.h"
#include "utilities/cadre.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>

namespace kal {

class Intro : public FormeEnfant {
    Q_OBJECT
public:
    static constexpr const char* NOM = "Kalmeno.intro";
    Intro();

    QLabel* Label1;
    QLabel* Label13;
    QLabel* Label2;
    QLabel* Label4;
    QLabel* Label3;
    QLabel* Label10;
    QLabel* Label9;
    rt::BoutonImage* VisualButtonEx1;
    rt::BoutonImage* VisualButtonEx2;
    rt::BoutonImage* VisualButtonEx3;
    rt::BoutonImage* VisualButtonEx4;
    rt::BoutonImage* VisualButtonEx5;
    QLabel* Label7;
    QLabel* Label6;
    QLabel* Label5;
    QLabel* Label12;
    QLabel* Label11;
    // Switches the editors' help labels; hidden and ticked, never changed.
    QCheckBox* aide_activer;
    // The frame line around the form.
    QFrame* Label8;

    QMenu* fichier;
    QAction* qcm;
    QAction* intrus;
    QAction* outils;
    QAction* mots_identiques;
    QAction* menu_consigne;
    QAction* trait;
    QAction* quitter;

protected:
    void chargerForme() override;
    void redimensionnee() override;

private:
    rt::BoutonImage* bouton(int numero, const QString& forme, bool montrer);
};

} // namespace kal
