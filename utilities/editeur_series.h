// The similar-words series editor: the teacher types, pages through,
// appends, deletes and saves the series of six look-alike words of
// "discrim.lim" in the program folder, which the main program's
// similar-words exercise reads. No file dialog: it always works on that
// file.
//
// The six fields are stored into the table of series lines by every move,
// Append and Save, and each of these first refuses while a field is empty.
// A hidden bilingual mode keeps every series with a line of translations
// in "fr_ital.lim".
#pragma once

#include "utilities/cadre.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <array>

namespace kal {

class MotDiscr : public FormeEnfant {
    Q_OBJECT
public:
    static constexpr const char* NOM = "mot_discr";
    MotDiscr();

    QLabel* Label1 = nullptr;
    QLabel* compteur = nullptr;   // the number of the series shown
    QLabel* Label3 = nullptr;
    QLabel* Label2 = nullptr;     // the file's name
    QRadioButton* Option1 = nullptr; // monolingual, hidden
    QRadioButton* Option2 = nullptr; // bilingual, hidden
    std::array<QLineEdit*, 6> Text1{}; // the words
    std::array<QLineEdit*, 6> Text2{}; // the translations (bilingual)
    QPushButton* Command4 = nullptr; // I<
    QPushButton* Command3 = nullptr; // <
    QPushButton* Command2 = nullptr; // >
    QPushButton* Command5 = nullptr; // >I
    QPushButton* Command6 = nullptr; // Append
    QPushButton* Command8 = nullptr; // Delete
    QPushButton* Command7 = nullptr; // Save
    QPushButton* Command1 = nullptr; // End
    QListWidget* listmot = nullptr;  // the words of the line last split
    QAction* aide = nullptr;

    // Entry k (1 to nb_series) is series line k; entry 0 is never used.
    std::array<QString, 401> table_series;
    std::array<QString, 201> table_traductions;
    int nb_series = 1;
    int serie_courante = 1;
    int mots_manquants = 0;
    int series_modifiees = 0;
    int mode_monolingue = 1;
    int mode_bilingue = 0;

    void compter_mots_manquants();
    void afficher_serie();
    void afficher_traduction();
    // Stores the fields as series k (and its translations).
    void ranger_serie(int k);
    // Puts the words of a line into listmot; an empty line leaves it as it
    // was.
    void decouper_serie(const QString& ligne);
    // Reads the file of the mode into the tables.
    void lire_series();
    // Writes the tables into the file of the mode; false (after saying so)
    // when it could not be written.
    bool ecrire_series();

protected:
    void chargerForme() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    enum class Deplacement { Premiere, Precedente, Suivante, Derniere };

    void montrer_serie(int k);
    bool verifier_mots();
    void deplacer(Deplacement d);
    void ajouter();
    void supprimer();
    void enregistrer();
    bool refuser_si_trop_peu();
    void fermer();
    void aide_series();
    void changer_mode(bool bilingue);
    QString nom_fichier() const;
    QLineEdit* champ(const QString& nom, double gauche, double haut, double largeur);
};

} // namespace kal
