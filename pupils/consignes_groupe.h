// The group instructions viewer `consignes`: the teacher's instructions
// for the current group (a text file named after the group, ".cns") shown
// read-only in a full-screen window under a greeting. It is modeless; while
// it is open the tutor stays silent.
#pragma once

#include "runtime/boite_texte.h"
#include "runtime/bouton_image.h"
#include "runtime/echelle.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QWidget>

namespace tav {

// The instructions file of the current group, a plain name in the program
// folder: "inconnue.cns" for the default group (and for a group file name
// that cannot name a file of that folder), else the group file name with
// its last 4 characters replaced by ".cns".
QString fichier_consignes();

class ConsignesGroupe : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* NOM = "consignes";
    // The load: reads the group's instructions once, sets
    // fenetre_consignes, switches the instructions timer off and enables
    // the main window's Text menu.
    ConsignesGroupe();

    rt::TableControles controles;

    QLabel* Label1 = nullptr;          // the greeting
    rt::BoiteTexte* Text1 = nullptr;   // the instructions, locked
    QPushButton* Command1 = nullptr;   // "close"
    QLabel* Dessin1 = nullptr;         // the robot, lamp dark
    QLabel* handbis = nullptr;         // a hand pointing at the text
    // Never shown: no speech, no other picture button, no scroll bar.
    QPushButton* vox = nullptr;
    rt::BoutonImage* Command2 = nullptr;
    QScrollBar* HScroll1 = nullptr;

public slots:
    void Command1_Click();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
};

// Makes the viewer available by its name.
void installer_consignes_groupe();

} // namespace tav
