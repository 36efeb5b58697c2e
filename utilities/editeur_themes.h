// The odd-one-out theme editor: the teacher builds theme files word by
// word. The shown theme lives in the list `listmot` (item 0 is its
// heading); it goes back into the table of theme lines when the teacher
// leaves it, adds a theme or saves. Files are opened and saved under any
// name, and the table can be printed.
#pragma once

#include "runtime/dialogue_commun.h"
#include "utilities/cadre.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <array>

namespace kal {

class FormIntrus : public FormeEnfant {
    Q_OBJECT
public:
    static constexpr const char* NOM = "Form_intrus";
    FormIntrus();

    QPushButton* precedente = nullptr;
    QLabel* theme = nullptr;
    QPushButton* suivante = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* lig_courante = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* nombre_lig = nullptr;
    QPushButton* nouveau_theme = nullptr;
    QPushButton* sup_theme = nullptr;
    QListWidget* listmot = nullptr;
    QLabel* nombre_mots = nullptr;
    QLineEdit* mot_saisi = nullptr;
    QPushButton* ajouter = nullptr;
    QPushButton* modifier = nullptr;
    QPushButton* supprimer = nullptr;
    QPushButton* ouvrir = nullptr;
    QPushButton* creer = nullptr;
    QPushButton* sauver = nullptr;
    QPushButton* imprimer = nullptr;
    QPushButton* fin = nullptr;
    // Help labels.
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;
    rt::DialogueCommun* dialogue1 = nullptr;
    QAction* aide = nullptr;

    // Lines 1 to nb_themes are the themes; line 0 is never used and the
    // lines above the count are empty.
    std::array<QString, 51> lignes;
    int nb_themes = 1;
    int theme_courant = 1;
    int compte_mots = 0;
    QString nom_fichier;

    void ranger_theme();
    void decouper_theme(const QString& ligne);
    // False (after saying so) when the file could not be read; the table
    // is then as it was.
    bool lire_intrus(const QString& chemin);
    // False (after saying so) when the file could not be written.
    bool ecrire_intrus(const QString& chemin);
    void sauver_intrus();
    void imprimer_themes();

protected:
    void chargerForme() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void montrer_theme(int k);
    void montrerCompte();
    bool assez_de_mots(int minimum);
    void ajouter_mot();
    void choisir_mot(QListWidgetItem* item);
    void remplacer_mot();
    void supprimer_mot();
    void changer_theme(int pas);
    void nouveau();
    void supprimer_theme();
    void vider_table();
    void rendre_disponibles();
    void creer_fichier();
    void ouvrir_fichier();
    void fermer();
    void survol(QObject* o);
    QString dossierDialogue() const;
};

} // namespace kal
