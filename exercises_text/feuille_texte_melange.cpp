#include "exercises_text/feuille_texte_melange.h"

#include "app/impression.h"
#include "app/textes_ui.h"
#include "exercises_text/texte_melange.h"
#include "runtime/imprimante.h"

namespace tav {

namespace {

// A sentence starts at this column, its continuation lines too, leaving
// room for the circle before it.
constexpr double kColonneTexte = 5;
// The circle: its centre's column, how far below the sentence's first line
// its centre is, and its radius, in character cells.
constexpr double kColonneCercle = 2;
constexpr double kCercleSousLigne = 1;
constexpr double kRayonCercle = 1.5;
// Lines from one sentence to the next.
constexpr int kEcartPhrases = 3;
// The first sentence's line.
constexpr int kPremiereLigne = 6;

} // namespace

bool imprimer_feuille_texte_melange(texte_melange& w)
{
    rt::Imprimante& p = commencer_feuille(texte(290));
    const double largeur = p.ScaleWidth();
    int ligne = kPremiereLigne;
    p.setCurrentX(1);
    p.setCurrentY(ligne);
    // The green field is not printed; an empty slot prints its circle only.
    for (int i = 0; i < w.taille_groupe && i < texte_melange::kChampVert; ++i) {
        w.decouper_mots_phrase(w.Etiquette1[i]->text());
        p.Circle(kColonneCercle, ligne + kCercleSousLigne, kRayonCercle);
        p.setCurrentX(kColonneTexte);
        p.setCurrentY(ligne);
        for (int k = 0; k < w.nb_mots_phrase; ++k) {
            p.Print(w.listmot.at(k), false);
            if (retour_avant(p.currentX(), w.listmot.value(k + 1), largeur)) {
                ++ligne;
                p.setCurrentX(kColonneTexte);
                p.setCurrentY(ligne);
            }
        }
        ligne += kEcartPhrases;
        p.setCurrentX(1);
        p.setCurrentY(ligne);
    }
    return finir_feuille();
}

} // namespace tav
