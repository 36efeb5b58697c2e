// The group's results: the table of every pupil of the current group file
// with speed, comprehension and efficiency (sorted by name, printable), and
// the export menu. Both menus put the current pupil aside first.
#pragma once

#include "app/etat.h"
#include "runtime/boite.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace tav {

class ResultatsGroupe : public rt::Boite {
    Q_OBJECT
public:
    static constexpr const char* NOM = "resultats_groupe";
    // The load: layout, then the table read from the group file.
    ResultatsGroupe();

    QLabel* Label1 = nullptr;  // "NAME:"
    QLabel* Label2 = nullptr;  // "words/hour"
    QLabel* Label3 = nullptr;  // "Comprehension"
    QLabel* Label4 = nullptr;  // "Efficiency"
    QListWidget* liste_eleves = nullptr;
    QPushButton* Command2 = nullptr; // "Print"
    QPushButton* Command1 = nullptr; // "Ok"

    // Prints the heading and the rows, in columns and pages when they do
    // not fit on one.
    void imprimer();

private:
    void remplir();
};

// One row of the table: the 20-character name, then the speed and the
// comprehension each in the signed form padded to 8 characters, then the
// efficiency in the signed form.
QString ligne_resultats_groupe(const FicheEleve& fiche);

// Puts the current pupil aside: pending results offered for saving, his
// busy flag released, then no pupil chosen. False, the pupil kept as he
// was, when his results could not be written.
bool mettre_eleve_de_cote();

// The menu "Resultats of the group" (and the side panel's results picture,
// other buttons).
void menu_resultats_groupe();

// The menu "Export the resultats of the group": question, export, then the
// pupil put aside; a failed export is reported and changes nothing else.
void menu_exporter_resultats();

} // namespace tav
