#include "games/robby.h"

#include "app/etat.h"
#include "games/jeu_memoire.h"
#include "runtime/couleurs.h"
#include "runtime/formes.h"
#include "runtime/hasard.h"
#include "runtime/nombres.h"
#include "runtime/pointeur.h"

namespace tav {

namespace {

const QColor kGris(192, 192, 192);
const QColor kJaune(255, 255, 0);

bool sur(const VuePlateau& v, int c) { return c >= 0 && c < kCartesMemoire && v.sur_plateau[c]; }

// A card on the board drawn at random, other than `autre`; kAucuneCarte
// when there is none to draw (the draw would never end).
int carte_au_hasard(const VuePlateau& v, int autre)
{
    bool possible = false;
    for (int c = 0; c < kCartesMemoire; ++c)
        possible = possible || (v.sur_plateau[c] && c != autre);
    if (!possible)
        return kAucuneCarte;
    int c;
    do
        c = static_cast<int>(rt::Int(rt::Rnd() * 20.0));
    while (!sur(v, c) || c == autre);
    return c;
}

} // namespace

int jumeau(const VuePlateau& v, int c)
{
    if (c < 0 || c >= kCartesMemoire)
        return kAucuneCarte;
    for (int t = 0; t < kCartesMemoire; ++t)
        if (t != c && v.sur_plateau[t] && v.jouee[t] && v.face[t] == v.face[c])
            return t;
    return kAucuneCarte;
}

CoupRobby choisir_cartes(const VuePlateau& v, int carte1_joueur, int carte2_joueur, int niveau)
{
    rt::Randomize();
    CoupRobby coup;
    // The pupil's last two cards first: when the twin of either was seen,
    // the pair is taken at once.
    if (sur(v, carte2_joueur)) {
        coup.carte1 = carte2_joueur;
        coup.carte2 = jumeau(v, coup.carte1);
        if (coup.carte2 != kAucuneCarte)
            return coup;
        if (sur(v, carte1_joueur)) {
            coup.carte1 = carte1_joueur;
            coup.carte2 = jumeau(v, coup.carte1);
            if (coup.carte2 == kAucuneCarte)
                coup.carte2 = carte_au_hasard(v, coup.carte1);
            return coup;
        }
    }
    // A card at random; only the advanced level remembers its twin.
    coup.carte1 = carte_au_hasard(v, kAucuneCarte);
    coup.carte2 = niveau != 1 ? jumeau(v, coup.carte1) : kAucuneCarte;
    if (coup.carte2 == kAucuneCarte)
        coup.carte2 = carte_au_hasard(v, coup.carte1);
    return coup;
}

// ---- Robby's moves in the memory windows -----------------------------------

VuePlateau JeuMemoire::vue() const
{
    VuePlateau v;
    for (int k = 0; k < kCartes; ++k) {
        v.sur_plateau[k] = surPlateau(k);
        v.jouee[k] = Tag(k) == kJoue;
        v.face[k] = cleFace(k);
    }
    return v;
}

void JeuMemoire::Minuterie2_Timer()
{
    // Robby waits while a box is up (the instruction box of the Help menu,
    // or the end-of-game box that this tick opened).
    if (finEnCours() || boiteModaleOuverte())
        return;
    if (tour_robby == 1) {
        tour_robby = 0;
        robby_en_jeu = 1;
        jouer_robby();
    }
    if (paires_robby + g.score_exercice >= kPaires && nb_joueurs == 2 && fin_partie_vue == 0)
        ouvrirFinDePartie();
}

void JeuMemoire::ouvrirFinDePartie()
{
    // Set before the box opens: the ticks that come while it is up show no
    // second one.
    fin_partie_vue = 1;
    QString boite = QStringLiteral("match_nul");
    if (g.score_exercice < paires_robby)
        boite = QStringLiteral("ordi_gagne");
    else if (g.score_exercice > paires_robby)
        boite = QStringLiteral("joueur_g");
    montrerModal(rt::Registre::charger(boite));
}

void JeuMemoire::jouer_robby()
{
    rt::setFond(Etiquette5, kGris);
    rt::setFond(Etiquette3, kJaune);
    choisir_cartes_robby();
    rt::setPointeurEcran(rt::Pointeur::Sablier);
    Minuterie1->setInterval(2000);
    montrer_carte(carte1_robby);
    repeindre(carte1_robby);
    rt::attendre_horloge(0.5);
    montrer_carte(carte2_robby);
    Minuterie1->setEnabled(true);
}

void JeuMemoire::choisir_cartes_robby()
{
    const CoupRobby coup = choisir_cartes(vue(), carte1_joueur, carte2_joueur, niveau_robby);
    carte1_robby = coup.carte1;
    carte2_robby = coup.carte2;
}

void JeuMemoire::Minuterie1_Timer()
{
    if (finEnCours() || boiteModaleOuverte())
        return;
    conclure_coup_robby();
    rt::setPointeurEcran(rt::Pointeur::Fleche);
}

void JeuMemoire::conclure_coup_robby()
{
    const int a = carte1_robby;
    const int b = carte2_robby;
    // Nothing to conclude without a move in view.
    if (!surPlateau(a) || !surPlateau(b))
        return;
    const bool pareilles = cleFace(a) == cleFace(b);
    if (!pareilles && m_var.pauseReversRobby > 0) {
        rt::attendre_horloge(m_var.pauseReversRobby);
    }
    retourner(a);
    retourner(b);
    repeindre(a);
    repeindre(b);
    Minuterie1->setEnabled(false);
    if (!pareilles) {
        robby_en_jeu = 0;
        rt::setFond(Etiquette3, kGris);
        rt::setFond(Etiquette5, kJaune);
        Etiquette1[a]->setProperty("Tag", kJoue);
        Etiquette1[b]->setProperty("Tag", kJoue);
    } else {
        ++paires_robby;
        scordi->setText(QString::number(paires_robby));
        retirer(a);
        retirer(b);
        tour_robby = 1;
    }
    if (paires_robby + g.score_exercice > kPaires - 1) {
        tour_robby = 0;
        if (m_var.griserApresDernier)
            rt::setFond(Etiquette3, kGris);
    }
}

} // namespace tav
