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

    QLabel* Label1 = nullptr;
    QLabel* Label13 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Label9 = nullptr;
    rt::BoutonImage* VisualButtonEx1 = nullptr;
    rt::BoutonImage* VisualButtonEx2 = nullptr;
    rt::BoutonImage* VisualButtonEx3 = nullptr;
    rt::BoutonImage* VisualButtonEx4 = nullptr;
    rt::BoutonImage* VisualButtonEx5 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label12 = nullptr;
    QLabel* Label11 = nullptr;
    // Switches the editors' help labels; hidden and ticked, never changed.
    QCheckBox* aide_activer = nullptr;
    // The frame line around the form.
    QFrame* Label8 = nullptr;

    QMenu* fichier = nullptr;
    QAction* qcm = nullptr;
    QAction* intrus = nullptr;
    QAction* outils = nullptr;
    QAction* mots_identiques = nullptr;
    QAction* menu_consigne = nullptr;
    QAction* trait = nullptr;
    QAction* quitter = nullptr;

protected:
    void chargerForme() override;
    void redimensionnee() override;

private:
    rt::BoutonImage* bouton(int numero, const QString& forme, bool montrer);
};

} // namespace kal
