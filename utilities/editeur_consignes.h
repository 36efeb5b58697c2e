// The group instructions editor: lists the group files of the program
// folder, shows the instructions of the group chosen (its ".cns" file) and
// lets the teacher modify, save or delete them, with cut, copy and paste
// buttons that share a buffer of their own.
//
// Four states: no group chosen; viewing (typing blocked, Modify and Copy
// only); editing new instructions (a group without any: Save, Modify and
// the three clipboard buttons, typing allowed); editing (after Modify:
// Delete as well).
#pragma once

#include "runtime/boite_texte.h"
#include "runtime/bouton_image.h"
#include "runtime/liste_fichiers.h"
#include "utilities/cadre.h"

#include <QLabel>
#include <QPushButton>

namespace kal {

class Consignes : public FormeEnfant {
    Q_OBJECT
public:
    static constexpr const char* NOM = "Kalmeno.consignes";
    Consignes();

    QLabel* Label1 = nullptr;
    rt::ListeFichiers* File1 = nullptr;  // the group files
    QLabel* Label2 = nullptr;
    QLabel* etiquette1 = nullptr;        // the instruction file's name
    rt::BoiteTexte* Text1 = nullptr;     // the instructions
    QPushButton* Command2 = nullptr;     // Save
    QPushButton* Command3 = nullptr;     // Modify
    QPushButton* Command4 = nullptr;     // Delete
    QPushButton* Command1 = nullptr;     // End
    rt::BoutonImage* couper = nullptr;
    rt::BoutonImage* copier = nullptr;
    rt::BoutonImage* coller = nullptr;
    QLabel* message = nullptr;           // what kind of instructions are shown
    rt::BoiteTexte* presse_papier = nullptr;

    QString fichier_consigne;
    QString texte_consigne;
    int edition_consigne = 0;

    // Reads the instruction file of that name into texte_consigne (less
    // the CR LF that ends it); says so when there is none.
    void lire_consigne(const QString& nom);
    // The group file chosen in the list: its instructions shown.
    void choisir_groupe(const QString& fichierGroupe);

protected:
    void chargerForme() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void modifier();
    void sauver();
    void supprimer();
    void couper_texte();
    void copier_texte();
    void coller_texte();
    void fermer();
    // The question of this form: No is the default answer.
    bool question_sauver();
    QString chemin_consigne() const;
    rt::BoutonImage* boutonPressePapier(const QString& nom, double gauche, int image);
    void montrerEdition(bool supprimer);
};

} // namespace kal
