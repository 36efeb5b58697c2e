// The pupil results window: for each exercise slot a bar of the pupil's
// mean mark beside a bar of the group's mean and the number of times it was
// done, then the pupil's and the group's speed, comprehension and
// efficiency and the readability of the texts worked on. The group means
// and the pupil choice write some of its value labels while it is loaded
// hidden; the Results menu fills it and shows it modally. A click on an
// exercise row closes it and opens that exercise at once.
#pragma once

#include "runtime/boite.h"

#include <QLabel>
#include <QList>
#include <QPushButton>

namespace rt {
class Figure;
}

namespace tav {

class Resultats : public rt::Boite {
    Q_OBJECT
public:
    static constexpr const char* NOM = "resultats";
    // The load: layout, scaling, colours, captions, centred.
    Resultats();

    QLabel* Etiquette14 = nullptr;  // "Global rates:"
    QLabel* Etiquette21 = nullptr;  // "Group"
    rt::Figure* Forme13 = nullptr;  // legend of the group bars
    QLabel* Etiquette23 = nullptr;  // the pupil's name
    rt::Figure* Forme14 = nullptr;  // legend of the pupil bars
    QList<QLabel*> Etiquette1; // exercise rows 0..13 (slot = row + 1)
    rt::Figure* Forme12 = nullptr;  // the chart area
    QList<rt::Figure*> moy_graph; // group mean bars
    QList<rt::Figure*> Forme1;    // pupil mean bars
    QList<QLabel*> FREQ;  // times done
    QLabel* Etiquette15 = nullptr;  // "done"
    QLabel* Etiquette22 = nullptr;  // "X"
    QLabel* Etiquette18 = nullptr;  // "Readability of the texts:"
    QLabel* lisibilite = nullptr;   // objectName "lisibilité"
    QLabel* Etiquette13 = nullptr;  // "Speed"
    QLabel* Etiquette24 = nullptr;  // "Comprehension"
    QLabel* Etiquette16 = nullptr;  // "Efficiency"
    QLabel* Etiquette19 = nullptr;  // "words/hour"
    QLabel* Etiquette20 = nullptr;  // "%"
    rt::Figure* Forme15 = nullptr;
    QLabel* vitesse_gr = nullptr;
    QLabel* compreh_gr = nullptr;
    QLabel* eff_gr = nullptr;
    rt::Figure* Forme16 = nullptr;
    QLabel* VITESSE = nullptr;
    QLabel* COMPREHENSION = nullptr;
    QLabel* EFFICACITE = nullptr;
    QPushButton* Commande2 = nullptr; // "Print"
    QPushButton* Commande1 = nullptr; // "Ok"

    // Index of the row last painted white under the mouse.
    int ligne_survolee = 0;

    // Writes the current pupil's record and the group means into the
    // window (the speed capped, negative marks set to 0 and the efficiency
    // recomputed in the record).
    void remplir();

    // A click on exercise row k.
    void Etiquette1_Click(int k);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    void survoler(int k);
    void imprimer();
    int m_ligneAppuyee = -1;
};

// The Results menu (and the side panel's results picture, left button).
void menu_resultats();

// Counts the list items of a file of the program folder into
// nb_mots_fichier; a missing or unreadable file: "Pas de fichier externe
// disponible!" and 0.
void compter_entrees_liste_resultats(const QString& fichier);

} // namespace tav
