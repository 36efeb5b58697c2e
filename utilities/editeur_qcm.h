// The quiz editor: the teacher writes a series of multiple-choice
// questions (a question, its right answer, three wrong answers), pages
// through them, deletes some, and creates, opens, saves and prints quiz
// files.
//
// The window switches between two sets of button states: browsing (the
// moves, "New", "Delete" and the file buttons) and editing one question
// ("Save" validates it, the second "Delete" cancels). The fields are
// copied into the question table only by validating and by the four moves.
#pragma once

#include "runtime/dialogue_commun.h"
#include "utilities/cadre.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>

namespace kal {

class Feuille1 : public FormeEnfant {
    Q_OBJECT
public:
    static constexpr const char* NOM = "Kalmeno.Feuille1";
    Feuille1();

    QLabel* etiquette1 = nullptr;
    QLabel* etiq_q = nullptr;
    QLabel* Etiquette4 = nullptr;
    QLabel* etiq_nq = nullptr;
    QLineEdit* Texte1 = nullptr;
    QLabel* Etiquette2 = nullptr;
    QLineEdit* Texte2 = nullptr;
    QLabel* Etiquette3 = nullptr;
    QLineEdit* Texte3 = nullptr;
    QLineEdit* Texte4 = nullptr;
    QLineEdit* Texte5 = nullptr;
    QPushButton* Commande10 = nullptr; // I<
    QPushButton* Commande3 = nullptr;  // <
    QPushButton* Commande2 = nullptr;  // >
    QPushButton* Commande11 = nullptr; // >I
    QPushButton* Commande4 = nullptr;  // New
    QPushButton* Commande9 = nullptr;  // Save (validate)
    QPushButton* Commande8 = nullptr;  // Delete (the question)
    QPushButton* Commande12 = nullptr; // Delete (cancel the edit)
    QPushButton* Commande6 = nullptr;  // Open a quiz
    QPushButton* Commande5 = nullptr;  // Create a quiz
    QPushButton* Commande7 = nullptr;  // Save the quiz
    QPushButton* Commande13 = nullptr; // Print the quiz
    QPushButton* Commande1 = nullptr;  // End
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QFrame* Line1 = nullptr;
    QFrame* Line2 = nullptr;
    QFrame* Line3 = nullptr;
    QFrame* Line4 = nullptr;
    rt::DialogueCommun* Dialogue1 = nullptr;
    QAction* aide = nullptr;

    // Rows 0 to 51, columns 0 to 5: row i (1 to 50) is question i, column 1
    // the question, 2 the right answer, 3 to 5 the wrong answers. Row 0 and
    // column 0 are never used; row 51 stays empty.
    std::array<std::array<QString, 6>, 52> table_questions;
    int nb_questions = 0;
    int question_courante = 0;
    bool nouvelle_en_attente = false;

    void afficher_question();
    bool verifier_question();
    void mode_saisie();
    void activer_controles();
    void vider_champs();
    void vider_questions();
    void proposer_sauvegarde_qcm();
    void lire_qcm();
    bool ecrire_qcm();

    std::array<QLineEdit*, 5> champs() const { return {Texte1, Texte2, Texte3, Texte4, Texte5}; }

protected:
    void chargerForme() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    enum class Deplacement { Premiere, Precedente, Suivante, Derniere };

    void mode_consultation();
    void stocker_champs();
    void deplacer(Deplacement d);
    void nouvelle();
    void valider();
    void annuler();
    void supprimer();
    void creer();
    void ouvrir();
    void sauver();
    void imprimer();
    void fermer();
    void aide_qcm();

    QLineEdit* champ(const QString& nom, double haut, double largeur, double hauteur, const QColor& encre);
    QPushButton* bouton(const QString& nom, double gauche, double haut, double largeur);
    QFrame* ligne(const QString& nom, double gauche, double haut, double largeur, double hauteur,
                  const QColor& couleur);
};

} // namespace kal
