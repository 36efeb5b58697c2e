// The row of accent keys of the windows that take a typed answer (text
// reconstruction, both clozes, the dictation): one key per accented letter
// of the interface language, which the pupil clicks instead of typing it.
// English has no row, and its design keys are hidden. A window builds its design keys 0 and 1 at load and
// runs the builder of its language; a builder gives keys 0 and 1 the
// language's first two letters and creates the others where the window's
// layout puts them: keys 3 and up (there is no key 2), or keys 2 to 7 for
// the French row of a window whose keys sit in a panel. A click on a key
// is the window's clavier_Click with the key's index.
#pragma once

#include "runtime/bouton_image.h"
#include "runtime/echelle.h"

#include <QMap>
#include <QString>

namespace tav {

class ClavierAccents {
public:
    virtual ~ClavierAccents() = default;

    // The keys by index.
    QMap<int, rt::BoutonImage*> clavier;

    // A click on a key: the window adds its letter to the answer.
    virtual void clavier_Click(int index) = 0;

protected:
    // Where a window puts its keys.
    enum class Rangee {
        Panneau,         // a panel; every row one line, from gaucheRangee
        PanneauDeuxRangs, // a panel; the longest rows wrap after key 10
        Fenetre          // on the window; one line right after key 1
    };
    struct DessinClavier {
        Rangee rangee;
        double gauche0, gauche1, haut, largeur, hauteur; // design keys, in twips
        double gaucheFrancais; // the French key 2 of a panel
        double gaucheRangee;   // the first created key of a one-line panel row
    };

    // Creates keys 0 and 1 in `conteneur` and records them in `table`; the
    // window's scaling step then scales them with its other controls.
    void creerClavier(rt::TableControles& table, QWidget* conteneur, const DessinClavier& dessin);

    // Runs the builder of that interface language ("English" has none and
    // hides keys 0 and 1).
    void construireClavier(const QString& langue);

private:
    // Builders, one per interface language.
    void clavier_fr();
    void clavier_ger();
    void clavier_es();
    void clavier_it();
    void clavier_oc();

    rt::BoutonImage* creerTouche(int index, double gauche, double haut, double largeur, double hauteur);
    void rangee(const QString& lettres, bool deuxLignes);

    rt::TableControles* m_table = nullptr;
    QWidget* m_conteneur = nullptr;
    DessinClavier m_dessin{};
};

} // namespace tav
