/*
 * Runs what the two memory games share: the cards, the bottom bar, the pupil's moves and the final
 * mark, with a Variante setting layout, waits and small differences. The constructor builds the
 * controls, then charger_commun resets the game. Mouse events on a card pass through eventFilter
 * to a press handler, which shows the face, and a release handler, which counts the try and
 * settles the pair. tour_robby and robby_en_jeu lock the pupil out, and g.score_exercice holds his
 * pairs until Fin_Click turns them into a mark.
 */
#include "games/jeu_memoire.h"

#include "app/etat.h"
#include "app/feuille1.h"
#include "app/textes_ui.h"
#include "exercises_text/notes.h"
#include "games/images_memoire.h"
#include "runtime/boite_texte.h"
#include "runtime/couleurs.h"
#include "runtime/formes.h"
#include "runtime/hasard.h"
#include "runtime/nombres.h"
#include "runtime/pointeur.h"


namespace tav {

namespace {

const QColor kFond(168, 224, 27);
const QColor kFondFin(125, 202, 26);
const QColor kDos(255, 255, 128);
const QColor kGris(192, 192, 192);
const QColor kJaune(255, 255, 0);
const QColor kBleu(0, 0, 255);
const QColor kRouge(255, 0, 0);

constexpr double kLargeurCarte = 1395;
constexpr double kHauteurCarte = 1215;
constexpr double kPasColonne = 1560;
constexpr double kPasLigne = 1440;

// The fold of every exercise, with the new average taken to the nearest
// (halves to even) instead of truncated.
void cumuler_note_arrondie(int k, int note)
{
    // Both values are read before cumuler_note changes them, because the exact average is rebuilt
    // from the old ones. With an average of 12 over 3 marks and a new mark of 15, (36 + 15) / 4 =
    // 12.75 is stored as 13.
    const double moyenne = g.fiche_eleve.notes[k];
    const double nombre = g.fiche_eleve.nb_faits[k];
    cumuler_note(k, note);
    if (nombre >= 1)
        g.fiche_eleve.notes[k] = rt::sature16(rt::arrondi((moyenne * nombre + note) / (nombre + 1.0)));
}

} // namespace

// The two games side by side.
const JeuMemoire::Variante JeuMemoire::kVarianteMots{
    .hauteurBande = 760, .hauteurCarres = 600, .gaucheCartes = 450, .hautCartes = 420,
    .compteursGris = false, .attenteJoueur = 1.5, .carteBlanche = true, .recolorerAuRate = true,
    .pauseReversRobby = 0, .griserApresDernier = true, .noteArrondie = true, .minuterieTuteur = false,
    .texteNoir = true};
const JeuMemoire::Variante JeuMemoire::kVarianteImages{
    .hauteurBande = 810, .hauteurCarres = 540, .gaucheCartes = 435, .hautCartes = 375,
    .compteursGris = true, .attenteJoueur = 1.0, .carteBlanche = false, .recolorerAuRate = false,
    .pauseReversRobby = 0.2, .griserApresDernier = false, .noteArrondie = false, .minuterieTuteur = true,
    .texteNoir = false};

JeuMemoire::JeuMemoire(const QString& nom, const Variante& v)
    : FenetreExercice(nom, QStringLiteral("mem_aide"), 9510, 7590, v.hauteurBande), m_var(v)
{
    // The cards, face down.
    for (int k = 0; k < kCartes; ++k) {
        auto* c = new QLabel(zone);
        c->setObjectName(QStringLiteral("Etiquette1(%1)").arg(k));
        c->setFrameShape(QFrame::Box);
        c->setAutoFillBackground(true);
        rt::setFond(c, kDos);
        // Cards fill the board column by column, four to a column. Card 6 falls in column 1, row
        // 2: in the word game, 450 + 1560 = 2010 from the left and 420 + 2 * 1440 = 3300 from the
        // top.
        controles.ajouter(c, rt::Genre::Etiquette, v.gaucheCartes + kPasColonne * (k / 4),
                          v.hautCartes + kPasLigne * (k % 4), kLargeurCarte, kHauteurCarte);
        Etiquette1[k] = c;
    }

    // The bottom bar.
    auto etiquette = [this](const char* nom, double l, double t, double larg, double haut, double points,
                            bool gras) {
        auto* e = new QLabel(Picture1);
        e->setObjectName(QString::fromUtf8(nom));
        e->setTextFormat(Qt::PlainText);
        controles.police(controles.ajouter(e, rt::Genre::Etiquette, l, t, larg, haut),
                         QStringLiteral("MS Sans Serif"), points, gras);
        return e;
    };
    auto image = [this](const char* nom, double l, double t, double larg, double haut, const QPixmap& p) {
        auto* i = new QLabel(Picture1);
        i->setObjectName(QString::fromUtf8(nom));
        i->setScaledContents(true);
        i->setPixmap(p);
        i->setAttribute(Qt::WA_TransparentForMouseEvents);
        controles.ajouter(i, rt::Genre::Image, l, t, larg, haut);
        return i;
    };
    auto compteur = [&](const char* nom, double l, double larg) {
        QLabel* e = etiquette(nom, l, 15, larg, v.hauteurCarres, 18, true);
        e->setFrameShape(QFrame::Box);
        e->setAlignment(Qt::AlignCenter);
        e->setText(QStringLiteral("0"));
        return e;
    };
    const double h = v.hauteurCarres;
    Etiquette3 = etiquette("Etiquette3", 405, 15, 600, h, 8.25, false);
    Etiquette3->setFrameShape(QFrame::Box);
    Dessin1 = image("Dessin1", 450, 75, 525, h - 105, images_memoire::robby());
    scordi = compteur("scordi", 1050, 600);
    niveau_jeu = etiquette("niveau_jeu", 1500, 30, 1425, 420, 8.25, false);
    niveau_jeu->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    rt::setEncre(niveau_jeu, kRouge);
    Etiquette5 = etiquette("Etiquette5", 3000, 15, 600, h, 8.25, false);
    Etiquette5->setFrameShape(QFrame::Box);
    Dessin2 = image("Dessin2", 3165, 105, 300, 360, images_memoire::eleve());
    scorjoueur = compteur("scorjoueur", 3630, 600);
    lbl_ncoup = etiquette("lbl_ncoup", 5370, -15, 1530, 375, 9, false);
    affncoup = compteur("affncoup", 6975, 585);
    for (QLabel* e : {Etiquette3, Etiquette5, affncoup})
        e->setAutoFillBackground(true);
    rt::setFond(affncoup, kGris);
    rt::setEncre(affncoup, kBleu);
    if (v.compteursGris)
        for (QLabel* e : {scordi, scorjoueur}) {
            e->setAutoFillBackground(true);
            rt::setFond(e, kGris);
            rt::setEncre(e, kBleu);
        }

    Fin = new QPushButton(Picture1);
    Fin->setObjectName(QStringLiteral("Fin"));
    Fin->setAutoDefault(false);
    controles.police(controles.ajouter(Fin, rt::Genre::Bouton, 8475, 145, 1100, 375),
                     QStringLiteral("MS Sans Serif"), 9.75);
    connect(Fin, &QPushButton::clicked, this, &JeuMemoire::Fin_Click);
    setBoutonFin(Fin);

    Minuterie1 = new rt::Minuterie(this, QStringLiteral("Minuterie1"));
    Minuterie2 = new rt::Minuterie(this, QStringLiteral("Minuterie2"));
    controles.ajouterSansTaille(Minuterie1, rt::Genre::Minuterie);
    controles.ajouterSansTaille(Minuterie2, rt::Genre::Minuterie);
    connect(Minuterie1, &rt::Minuterie::tick, this, &JeuMemoire::Minuterie1_Timer);
    connect(Minuterie2, &rt::Minuterie::tick, this, &JeuMemoire::Minuterie2_Timer);
}

JeuMemoire::~JeuMemoire() = default;

void JeuMemoire::charger_commun()
{
    mettreAEchelle();
    for (QWidget* w : {zone, Picture1})
        rt::setFond(w, kFond);
    rt::setFond(Fin, kFondFin);
    aide->setText(texte(55));       // "Help"
    Fin->setText(texte(86));        // "End"
    lbl_ncoup->setText(texte(130)); // "number of tries"

    fin_partie_vue = 0;
    carte1_joueur = kPasDeCarte;
    // The game keeps the players and the level it was opened with, even
    // when another memory game is opened meanwhile.
    nb_joueurs = g.nb_joueurs;
    niveau_robby = g.niveau_robby;
    const bool duel = nb_joueurs == 2;
    for (QWidget* w : {static_cast<QWidget*>(Etiquette3), static_cast<QWidget*>(Dessin1),
                       static_cast<QWidget*>(scordi), static_cast<QWidget*>(niveau_jeu)})
        w->setVisible(duel);
    for (QWidget* w : {lbl_ncoup, affncoup})
        w->setVisible(!duel);
    if (duel)
        niveau_jeu->setText(niveau_robby == 1 ? texte(31) : texte(32)); // "Beginner", "Advanced"

    rt::Randomize();
    nb_coups = 0;
    // This shared global counts the pupil's pairs during the game, so whatever it held before has
    // to be cleared.
    g.score_exercice = 0;
    paires_robby = 0;
    premiere_retournee = 0;
    tour_robby = 0;
    robby_en_jeu = 0;
    Minuterie2->setInterval(500);
    Minuterie2->setEnabled(true);
}

void JeuMemoire::colorerCarres()
{
    rt::setFond(Etiquette5, kJaune);
    rt::setFond(Etiquette3, kGris);
}

// Expects listcouple to hold its kPaires single entries. A second copy is appended, so that
// entries i and i + kPaires form a pair, and a random permutation of 0 to kCartes - 1 is returned.
// Another call on the same list would lengthen it again.
std::array<int, JeuMemoire::kCartes> JeuMemoire::etaler_paires()
{
    for (int i = 0; i < kPaires; ++i)
        listcouple << entreeListe(listcouple, i);
    std::array<int, kCartes> places{};
    std::array<bool, kCartes> prise{};
    for (int k = 0; k < kCartes; ++k) {
        int j;
        // Draws until a free place comes up: 0.37 * 20 = 7.4 gives place 7, and if 7 is taken
        // another number is drawn. The 20 has to agree with kCartes, since a place outside the
        // drawn range would keep the loop from ending.
        do
            j = static_cast<int>(rt::Int(rt::Rnd() * 20.0));
        while (j < 0 || j >= kCartes || prise[j]);
        prise[j] = true;
        places[k] = j;
    }
    return places;
}

// ---- The cards --------------------------------------------------------------

QString JeuMemoire::Tag(int k) const
{
    return k >= 0 && k < kCartes ? Etiquette1[k]->property("Tag").toString() : QString();
}

// isHidden() tells whether the card itself was hidden, as retirer does; isVisible() would also be
// false while the window is not yet shown.
bool JeuMemoire::surPlateau(int k) const { return k >= 0 && k < kCartes && !Etiquette1[k]->isHidden(); }

// Judges by stacking order, since a face stays shown beneath its card once turned back. Qt keeps
// children() from bottom to top: a card at index 12 with its face at 30 shows the face, and after
// raise() the card comes last and the answer is false. Both must be children of zone.
bool JeuMemoire::faceMontree(int k) const
{
    if (k < 0 || k >= kCartes || faceDe(k)->isHidden())
        return false;
    const QObjectList& ordre = zone->children();
    return ordre.indexOf(Etiquette1[k]) < ordre.indexOf(faceDe(k));
}

// The card is slipped just beneath its face and not hidden, so retourner can undo this with the
// colour and raise() alone.
void JeuMemoire::montrer_carte(int k)
{
    if (k < 0 || k >= kCartes)
        return;
    QWidget* face = faceDe(k);
    face->show();
    if (m_var.carteBlanche)
        rt::setFond(Etiquette1[k], Qt::white);
    Etiquette1[k]->stackUnder(face);
}

// No range check is made, so k must be a valid card. The back colour is set again because
// montrer_carte may have painted the card white.
void JeuMemoire::retourner(int k)
{
    rt::setFond(Etiquette1[k], kDos);
    Etiquette1[k]->raise();
}

// Hiding the card is what takes it out of play: surPlateau then answers false and both mouse
// handlers ignore it.
void JeuMemoire::retirer(int k)
{
    Etiquette1[k]->hide();
    faceDe(k)->hide();
}

void JeuMemoire::repeindre(int k)
{
    Etiquette1[k]->repaint();
    faceDe(k)->repaint();
}

// Returning true keeps the label and the base class from handling the click as well; other events,
// and those of other objects, go on to the base class.
bool JeuMemoire::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonRelease) {
        for (int k = 0; k < kCartes; ++k) {
            if (o != Etiquette1[k])
                continue;
            if (e->type() == QEvent::MouseButtonPress)
                Etiquette1_MouseDown(k);
            else
                Etiquette1_MouseUp(k);
            return true;
        }
    }
    return FenetreExercice::eventFilter(o, e);
}

// ---- The pupil's turns ------------------------------------------------------

void JeuMemoire::Etiquette1_MouseDown(int i)
{
    if (tour_robby == 1 || robby_en_jeu == 1 || !surPlateau(i) || finEnCours())
        return;
    montrer_carte(i);
    repeindre(i);
}

void JeuMemoire::Etiquette1_MouseUp(int i)
{
    if (tour_robby == 1 || robby_en_jeu == 1 || !surPlateau(i) || finEnCours())
        return;
    // Letting go again on the first card is no second choice: without this test the card would
    // match itself and be removed as a pair.
    if (premiere_retournee == 1 && i == carte1_joueur)
        return;
    Minuterie2->setEnabled(false);
    Minuterie1->setEnabled(false);
    // Each card counts for half a try, so a full pair adds 1 and a first card left alone leaves a
    // half, such as 3.5.
    nb_coups += 0.5;

    if (premiere_retournee == 0) {
        premiere_retournee = 1;
        carte1_joueur = i;
    } else {
        // Both faces stay in view for a moment; the window takes no input
        // meanwhile.
        rt::setPointeurEcran(rt::Pointeur::Sablier);
        rt::attendre_horloge(m_var.attenteJoueur);
        rt::setPointeurEcran(rt::Pointeur::Defaut);
        retourner(carte1_joueur);
        retourner(i);
        carte2_joueur = i;
        if (cleFace(carte1_joueur) != cleFace(i)) {
            Etiquette1[carte1_joueur]->setProperty("Tag", kJoue);
            Etiquette1[i]->setProperty("Tag", kJoue);
            // A miss hands the turn to Robby when there are two players; a found pair lets the
            // pupil play on.
            if (nb_joueurs == 2) {
                if (m_var.recolorerAuRate) {
                    rt::setFond(Etiquette3, kJaune);
                    rt::setFond(Etiquette5, kGris);
                } else {
                    Etiquette3->show();
                }
                tour_robby = 1;
            } else {
                tour_robby = 0;
            }
            Minuterie2->setEnabled(true);
        } else {
            retirer(carte1_joueur);
            retirer(i);
            ++g.score_exercice;
            scorjoueur->setText(QString::number(g.score_exercice));
            tour_robby = 0;
        }
        affncoup->setText(QString::number(nb_coups));
        premiere_retournee = 0;
    }
    // The tenth pair, say 6 for the pupil and 4 for Robby, empties the board. A found pair does
    // not restart Minuterie2 above, so it has to be set going here.
    if (paires_robby + g.score_exercice > 9)
        Minuterie2->setEnabled(true);
}

// ---- End --------------------------------------------------------------------

void JeuMemoire::Fin_Click()
{
    if (!commencerFin())
        return;
    Minuterie2->setEnabled(false);
    Minuterie1->setEnabled(false);
    // A move of Robby's may have left the hourglass.
    rt::setPointeurEcran(rt::Pointeur::Defaut);

    // More than one whole try is needed for a mark: two cards turned give 1 and no mark, three
    // give 1.5 and a mark.
    const bool note = nb_coups > 1;
    if (note) {
        g.resultats_a_sauver = 1;
        // The mark is worked out from the pair count before g.score_exercice is overwritten with
        // it; from here on the global holds the mark.
        const int resultat = static_cast<int>(notes::memoire(g.score_exercice, nb_coups, nb_joueurs == 2));
        g.score_exercice = resultat;
        if (m_var.noteArrondie)
            cumuler_note_arrondie(kSlot, resultat);
        else
            cumuler_note(kSlot, resultat);
    }

    // The main window's text and toolbar come back with the unload.
    Feuille1* f = rt::existante<Feuille1>();
    if (f && note && m_var.minuterieTuteur)
        f->Minuterie1->setEnabled(true);
    // m_var is still read after this call, so the window object has to outlive fermer(). The text
    // colour is set last because the unload brings back the main window's text.
    fermer();
    if (f && m_var.texteNoir)
        rt::setEncre(f->Texte1, rt::QBColor(0));
}

} // namespace tav
