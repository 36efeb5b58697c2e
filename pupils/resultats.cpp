/*
 * Builds the window of a pupil's results and lets a click on a row open that row's exercise. The
 * constructor creates the controls and sets the fixed texts; remplir then copies the figures from
 * the global state g into bars and boxes, correcting some of the pupil's record as it goes.
 * menu_resultats joins the two: it loads the window, titles it, fills it and shows it modally. The
 * row labels send their mouse events through eventFilter, which lights the row under the pointer
 * and passes a finished click to Etiquette1_Click. That method closes the window first, then uses
 * the table kRangees to check, prepare and open the exercise.
 */
#include "pupils/resultats.h"

#include "app/couleurs_programme.h"
#include "app/etat.h"
#include "app/feuille1.h"
#include "app/lanceur.h"
#include "app/menus_exercices.h"
#include "app/textes_ui.h"
#include "pupils/controles_resultats.h"
#include "pupils/export.h"
#include "pupils/magasin.h"
#include "runtime/boite_texte.h"
#include "runtime/couleurs.h"
#include "runtime/figures.h"
#include "runtime/formes.h"
#include "runtime/imprimante.h"
#include "runtime/messages.h"
#include "runtime/nombres.h"
#include "runtime/pointeur.h"

#include <QMouseEvent>

namespace tav {

namespace {

using namespace controles_resultats;

// Blue marks the group and green the pupil, in the bars as in the legend boxes and the two lines
// of values below.
const QColor kBleu(0, 0, 255);
const QColor kVert(0, 255, 0);
const QColor kJaune(255, 255, 0);
const QColor kMagenta(255, 0, 255);
const QColor kOlive(128, 128, 0);
const QColor kRougeFonce(192, 0, 0);
const QColor kVertFonce(0, 128, 0);

// Rows run from 0 to 13, while marks, counts and group means are read at row + 1. At 240 twips a
// row, 14 rows fill the 3360 twips of the chart's height.
constexpr int kLignes = 14;
constexpr double kPasLignes = 240;
// Twips of bar per point of mean mark; a full 10 (1815) is clipped to the
// 1812-twip chart.
constexpr double kTwipsParPoint = 181.5;
// The pupil's speed is cut to this value in the record itself; for the group only the displayed
// text changes.
constexpr qint32 kVitesseMax = 30000;
// A limit of display only: 300 is shown as it is, 301 as ">300", and the record keeps the 301.
constexpr qint32 kEfficaciteAffichee = 300;

// The rows of the exercises that also measure speed and comprehension.
constexpr int kLignesVitesse[] = {0, 2, 7, 8, 9, 12, 13};

const QString kArial = QStringLiteral("Arial");

// What a click on a row opens, and the steps before.
enum class Test { Aucun, Phrase, ListeExterne, DeuxPhrases };
// One row's recipe for Etiquette1_Click. The flags only say what to prepare; the steps and their
// order are in that method.
struct Rangee {
    const char* forme = nullptr;
    Test test;
    bool duelAZero;    // text reconstruction always single-player
    bool listeMots;    // mode_liste_mots := 1
    bool sablier;      // the window puts the pointer back when loaded
    bool chargee;      // its load shows it
    bool repeindre;    // the main window repainted at once first
};
// The position in the table is the row number, so the order must stay that of the labels, whose
// titles come from titre_exercice(k + 1), and of the marks in the record.
constexpr Rangee kRangees[kLignes] = {
    {"newclosure", Test::Aucun, false, false, false, false, false},
    {"Wrecons", Test::Aucun, true, false, false, false, false},
    {"newoutils", Test::Aucun, false, false, false, false, false},
    {"Wflash", Test::Aucun, false, false, false, false, false},
    {"Wph_melangee", Test::Phrase, false, false, true, false, false},
    {"Wph_incompl", Test::Phrase, false, false, false, false, false},
    {"Wespaces", Test::Aucun, false, false, false, false, false},
    {"Wvitesse", Test::Aucun, false, false, false, false, false},
    {"Wdiscriminer", Test::ListeExterne, false, true, true, false, false},
    {"Wintrus", Test::Aucun, false, true, true, false, false},
    {"Wranger", Test::Aucun, false, false, true, false, false},
    {"qcm", Test::Aucun, false, false, true, true, true},
    {"texte_melange", Test::DeuxPhrases, false, false, false, false, false},
    {"glouton", Test::Aucun, false, false, false, true, false},
};

// Gives the name of one element of a series: "Forme1" and 3 make "Forme1(3)".
QString indice(const QString& nom, int i) { return QStringLiteral("%1(%2)").arg(nom).arg(i); }

// Places are given in unscaled twips. Entering the figure in the table is what lets the
// constructor scale it later and remplir find a bar again to change its width.
rt::Figure* figure(rt::TableControles& t, QWidget* parent, const QString& nom, rt::Figure::Genre genre,
                   double gauche, double haut, double largeur, double hauteur, const QColor& remplissage = QColor())
{
    auto* f = new rt::Figure(parent, nom, genre);
    f->setRemplissage(remplissage);
    t.ajouter(f, rt::Genre::Autre, gauche, haut, largeur, hauteur);
    return f;
}

// A value box: white, bordered, bold or not, in its alignment.
QLabel* valeur(rt::TableControles& t, QWidget* parent, const QString& nom, double gauche, double haut,
               double largeur, double hauteur, bool gras, Qt::Alignment alignement, const QColor& encre)
{
    QLabel* e = etiquette(t, parent, nom, gauche, haut, largeur, hauteur, kArial, 9, gras);
    e->setFrameShape(QFrame::Box);
    e->setAlignment(alignement | Qt::AlignVCenter);
    rt::setFond(e, Qt::white);
    rt::setEncre(e, encre);
    // The zero stays until remplir writes a figure; COMPREHENSION can go on showing it when the
    // pupil has no speed.
    e->setText(QStringLiteral("0"));
    return e;
}

// The name without the blanks that pad it.
QString sansBlancsFinaux(const QString& t)
{
    // Only the space character is removed, and only at the end: "Anne  " gives "Anne", a name made
    // of spaces gives an empty text.
    qsizetype n = t.size();
    while (n > 0 && t.at(n - 1) == QLatin1Char(' '))
        --n;
    return t.left(n);
}

// One mark anywhere is enough; neither its place nor what surrounds it is looked at, so "3.5"
// passes too.
bool contientUneMarqueDePhrase(const QString& t)
{
    for (const QChar c : {QLatin1Char('.'), QLatin1Char('?'), QLatin1Char('!'), QLatin1Char(';')})
        if (t.contains(c))
            return true;
    return false;
}

// The test of a row before its exercise opens; false (after its message)
// when the exercise cannot be done.
bool testRangee(Test test, Feuille1* f)
{
    // Without a main window, f is null and the sentence test refuses, as it does for a text with
    // no mark.
    switch (test) {
    case Test::Aucun:
        return true;
    case Test::Phrase:
        if (f && contientUneMarqueDePhrase(f->Texte1->texte()))
            return true;
        rt::MsgBox(QStringLiteral("Ce texte ne comporte pas de phrase!"));
        return false;
    case Test::ListeExterne:
        // The file is counted only when the discrimination source is 1; with another source the
        // row opens without this test.
        if (g.source_discrimination != 1)
            return true;
        // The count is read back from g.nb_mots_fichier, so the call must come before the two
        // tests below.
        compter_entrees_liste_resultats(QStringLiteral("discrim.lim"));
        // None: the counter has said why when the file is missing.
        if (g.nb_mots_fichier == 0)
            return false;
        // From 1 to 5 words are refused with a message; 6 is the smallest count that opens the
        // exercise.
        if (g.nb_mots_fichier <= 5) {
            rt::MsgBox(QStringLiteral("Le fichier ne contient pas assez de mots!"));
            return false;
        }
        return true;
    case Test::DeuxPhrases:
        if (g.nb_phrases >= 2)
            return true;
        rt::MsgBox(QStringLiteral("Il faut au moins 2 phrases!"));
        return false;
    }
    // Reached only by a value outside the enumeration, which counts as a refusal.
    return false;
}

} // namespace

// Lays everything out in twips at factor 1, then scales the whole table in one call. A new control
// must therefore be created before the call to mettre_a_echelle, or it keeps its unscaled size and
// place.
Resultats::Resultats() : rt::Boite(QString::fromUtf8(NOM))
{
    using G = rt::Figure::Genre;
    rt::TableControles& t = controles;

    Etiquette14 = etiquette(t, this, QStringLiteral("Etiquette14"), 120, 120, 2200, 210, kArial, 8.25);
    Etiquette21 = etiquette(t, this, QStringLiteral("Etiquette21"), 2400, 120, 700, 210, kArial, 8.25);
    Forme13 = figure(t, this, QStringLiteral("Forme13"), G::Rectangle, 3120, 135, 228, 180, kBleu);
    // The name grows to the left of its legend box.
    Etiquette23 = etiquette(t, this, QStringLiteral("Etiquette23"), 3400, 120, 1695, 210, kArial, 8.25);
    Etiquette23->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Forme14 = figure(t, this, QStringLiteral("Forme14"), G::Rectangle, 5124, 135, 228, 180, kVert);

    // Rows 10 and 11 start further left to hold longer titles, yet end almost level with the
    // others: 30 + 2145 = 2175 against 270 + 1900 = 2170. Row 11 joins two titles and also takes
    // the smaller letters.
    for (int k = 0; k < kLignes; ++k) {
        const bool large = k == 10 || k == 11;
        QLabel* e = etiquette(t, this, indice(QStringLiteral("Etiquette1"), k), large ? 30 : 270,
                              570 + kPasLignes * k, large ? 2145 : 1900, 225, kArial, k == 11 ? 8.25 : 9);
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Without tracking, Qt sends moves only while a button is held, and a row would not light
        // up under a passing pointer.
        e->setMouseTracking(true);
        e->setCursor(Qt::PointingHandCursor);
        e->installEventFilter(this);
        Etiquette1 << e;
    }

    Forme12 = figure(t, this, QStringLiteral("Forme12"), G::Rectangle, 2244, 588, 1812, 3360, Qt::white);
    for (int i = 0; i <= 8; ++i) {
        rt::Figure* l = figure(t, this, indice(QStringLiteral("grille"), i), G::LigneVerticale, 2424 + 180 * i, 590, 15,
                               3350);
        l->setPointille(true);
        if (i == 4)
            l->setTrait(kOlive); // five points
    }
    // Both bars start with no width; remplir gives it. In row 0 the group bar runs from 588 to 780
    // and the pupil's from 648 to 780, which leaves 60 twips of blue above the green when both are
    // long.
    for (int k = 0; k < kLignes; ++k) {
        const double haut = 588 + kPasLignes * k;
        const double hauteur = k == 5 ? 180 : 192;
        moy_graph << figure(t, this, indice(QStringLiteral("moy_graph"), k), G::Rectangle, 2244, haut, 0, hauteur,
                            kBleu);
        // Level with the bottom of the group bar.
        Forme1 << figure(t, this, indice(QStringLiteral("Forme1"), k), G::Rectangle, 2244, haut + hauteur - 132, 0, 132,
                         kVert);
        FREQ << valeur(t, this, indice(QStringLiteral("FREQ"), k), 4815, 555 + kPasLignes * k, 465, 255, true,
                       Qt::AlignRight, Qt::black);
    }
    Etiquette15 = etiquette(t, this, QStringLiteral("Etiquette15"), 4065, 570, 720, 225, kArial, 8.25);
    Etiquette15->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Etiquette22 = etiquette(t, this, QStringLiteral("Etiquette22"), 5325, 570, 200, 225, kArial, 8.25);

    // Yellow and magenta marks on the rows that feed the speed and
    // comprehension means, and on the line of their headers.
    QList<double> marques;
    for (int k : kLignesVitesse)
        marques << 615 + kPasLignes * k;
    marques << 4395;
    // The two circles of a pair are 150 wide but only 45 apart, so they overlap.
    for (int i = 0; i < marques.size(); ++i) {
        figure(t, this, indice(QStringLiteral("marque_jaune"), i), G::Cercle, 45, marques[i], 150, 150, kJaune);
        figure(t, this, indice(QStringLiteral("marque_magenta"), i), G::Cercle, 90, marques[i], 150, 150, kMagenta);
    }

    Etiquette18 = etiquette(t, this, QStringLiteral("Etiquette18"), 1590, 4110, 2775, 225, kArial, 8.25);
    Etiquette18->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lisibilite = valeur(t, this, QStringLiteral("lisibilité"), 4575, 4125, 705, 270, true, Qt::AlignRight, Qt::black);

    const auto entete = [&](const QString& nom, double gauche, double largeur) {
        QLabel* e = etiquette(t, this, nom, gauche, 4335, largeur, 225, kArial, 8.25);
        e->setAlignment(Qt::AlignCenter);
        rt::setEncre(e, kRougeFonce);
        return e;
    };
    Etiquette13 = entete(QStringLiteral("Etiquette13"), 315, 1050);
    Etiquette24 = entete(QStringLiteral("Etiquette24"), 1335, 1560);
    Etiquette16 = entete(QStringLiteral("Etiquette16"), 2970, 1395);
    Etiquette19 = etiquette(t, this, QStringLiteral("Etiquette19"), 375, 4635, 900, 195, kArial, 7.5);
    Etiquette20 = etiquette(t, this, QStringLiteral("Etiquette20"), 2016, 4608, 200, 225, kArial, 8.25);
    figure(t, this, QStringLiteral("separation(0)"), G::LigneVerticale, 1305, 4380, 15, 1140);
    figure(t, this, QStringLiteral("separation(1)"), G::LigneVerticale, 2940, 4380, 15, 1140);

    // A line of three values: speed, comprehension, efficiency.
    const auto ligneValeurs = [&](double haut, const QColor& encre, const QStringList& noms,
                                  std::initializer_list<QLabel**> cibles) {
        const double gauches[3] = {432, 1832, 3272};
        const double largeurs[3] = {750, 650, 650};
        int i = 0;
        // The targets are the addresses of the member pointers, so the loop fills the fields
        // themselves. Names and targets must come in the same order, three at most, since the
        // places are arrays of three.
        for (QLabel** cible : cibles) {
            *cible = valeur(t, this, noms[i], gauches[i], haut, largeurs[i], 255, false, Qt::AlignHCenter, encre);
            ++i;
        }
    };
    Forme15 = figure(t, this, QStringLiteral("Forme15"), G::Rectangle, 150, 4980, 225, 180, kBleu);
    ligneValeurs(4944, kBleu, {QStringLiteral("vitesse_gr"), QStringLiteral("compreh_gr"), QStringLiteral("eff_gr")},
                 {&vitesse_gr, &compreh_gr, &eff_gr});
    Forme16 = figure(t, this, QStringLiteral("Forme16"), G::Rectangle, 150, 5265, 225, 180, kVert);
    ligneValeurs(5232, kVertFonce,
                 {QStringLiteral("VITESSE"), QStringLiteral("COMPREHENSION"), QStringLiteral("EFFICACITE")},
                 {&VITESSE, &COMPREHENSION, &EFFICACITE});

    Commande2 = bouton(t, this, QStringLiteral("Commande2"), 4335, 4530, 972, 444, 9);
    Commande1 = bouton(t, this, QStringLiteral("Commande1"), 4320, 5040, 984, 444, 9);
    // Esc closes the window as it closes the other boxes: its Ok.
    setBoutonFermer(Commande1);

    // Load
    const double f = g.facteur_ecran;
    rt::dimensionner(this, 5655 * f, 6150 * f);
    // Comes once the table is complete. remplir multiplies its bar widths by the same factor to
    // stay in step with the scaled chart.
    rt::mettre_a_echelle(controles, f, rt::PolitiquePolice::PolicesEtCombos, g.police_ecran);
    rt::setFond(this, couleur::vert);
    rt::setFond(Commande1, couleur::vert_bouton);
    rt::setFond(Commande2, couleur::vert_bouton);
    Etiquette14->setText(texte(265)); // "Global rates:"
    Etiquette21->setText(texte(45));  // "Group"
    Etiquette23->setText(texte(41));  // "Pupil"
    for (int k = 0; k < kLignes; ++k)
        Etiquette1[k]->setText(k == 11 ? texte(28) + QStringLiteral(", ") + texte(38) + QStringLiteral("...")
                                       : titre_exercice(k + 1));
    Etiquette15->setText(texte(267)); // "done"
    Etiquette22->setText(QStringLiteral("X"));
    Etiquette18->setText(texte(264)); // "Readability of the texts:"
    Etiquette13->setText(texte(259)); // "Speed"
    Etiquette24->setText(texte(260)); // "Comprehension"
    Etiquette16->setText(texte(261)); // "Efficiency"
    Etiquette19->setText(texte(266)); // "words/hour"
    Etiquette20->setText(QStringLiteral("%"));
    Commande2->setText(texte(165)); // "Print"
    Commande1->setText(QStringLiteral("Ok"));
    rt::centrer(this);
    // Must always be a valid row, because survoler and mouseMoveEvent use it as an index without
    // testing it.
    ligne_survolee = 0;
    // The window needs tracking as well as the labels: a move outside the rows is what puts the
    // lit row back to black.
    setMouseTracking(true);

    connect(Commande1, &QPushButton::clicked, this, [this] { rt::Registre::decharger(this); });
    connect(Commande2, &QPushButton::clicked, this, &Resultats::imprimer);
}

void Resultats::remplir()
{
    // A reference, not a copy: the capped speed, the negative marks set to 0 and the new
    // efficiency stay in g.fiche_eleve after the window closes.
    FicheEleve& fiche = g.fiche_eleve;
    if (fiche.vitesse > kVitesseMax)
        fiche.vitesse = kVitesseMax;
    const double f = g.facteur_ecran;
    const float largeurMax = static_cast<float>(controles.trouver(Forme12)->largeur);
    // Worked out in double precision, kept in single, as wide as the chart
    // at most.
    const auto largeurBarre = [&](double points) {
        // A mark of 6 at factor 1 gives 6 x 181.5 = 1089 twips.
        const float l = static_cast<float>(points * kTwipsParPoint * f);
        return l > largeurMax ? largeurMax : l;
    };
    for (int k = 0; k < kLignes; ++k) {
        const int s = k + 1;
        rt::Controle* groupe = controles.trouver(moy_graph[k]);
        controles.placer(*groupe, groupe->gauche, groupe->haut, largeurBarre(g.moyennes_groupe[s]), groupe->hauteur);
        // A negative mark is replaced in the record, whereas another mark that noteVraie refuses
        // stays there and merely has no bar.
        if (fiche.notes[s] < 0)
            fiche.notes[s] = 0;
        // A mark that cannot be true draws no bar.
        const double note = magasin::noteVraie(fiche.notes[s]) ? fiche.notes[s] : 0;
        rt::Controle* eleve = controles.trouver(Forme1[k]);
        controles.placer(*eleve, eleve->gauche, eleve->haut, largeurBarre(note), eleve->hauteur);
        FREQ[k]->setText(magasin::nombreAffiche(fiche.nb_faits[s], magasin::nombreVrai(fiche.nb_faits[s])));
    }
    // Tested after the cap above, so a speed of 40000 is judged as 30000.
    const bool vitesseVraie = magasin::vitesseVraie(fiche.vitesse);
    const bool comprehensionVraie = magasin::comprehensionVraie(fiche.comprehension);
    VITESSE->setText(magasin::nombreAffiche(fiche.vitesse, vitesseVraie));
    // Without a speed the comprehension keeps what it showed.
    if (fiche.vitesse > 0)
        COMPREHENSION->setText(magasin::nombreAffiche(fiche.comprehension, comprehensionVraie));
    if (vitesseVraie && comprehensionVraie) {
        // Worked out afresh at each filling, and only from two plausible figures. Otherwise the
        // box is emptied and the record keeps its former efficiency, which the progression chart
        // also reads.
        fiche.efficacite = rt::efficacite(fiche.comprehension, fiche.vitesse);
        EFFICACITE->setText(fiche.efficacite > kEfficaciteAffichee ? QStringLiteral(">300")
                                                                   : QString::number(fiche.efficacite));
    } else {
        EFFICACITE->clear();
    }
    eff_gr->setText(QString::number(rt::efficacite(g.comprehension_groupe, g.vitesse_groupe)));
    vitesse_gr->setText(g.vitesse_groupe > kVitesseMax ? QStringLiteral(">30000") : QString::number(g.vitesse_groupe));
    compreh_gr->setText(QString::number(g.comprehension_groupe));
    Etiquette23->setText(sansBlancsFinaux(g.nom_eleve));
    // Slot 15 lies just after the 14 exercise marks and holds the readability; the loop above
    // never touches it.
    lisibilite->setText(QString::number(fiche.notes[15]));
}

// Black first, then white: when the pointer moves within the same row both calls concern one
// label, and the reverse order would leave it black.
void Resultats::survoler(int k)
{
    rt::setEncre(Etiquette1[ligne_survolee], Qt::black);
    rt::setEncre(Etiquette1[k], Qt::white);
    ligne_survolee = k;
}

void Resultats::mouseMoveEvent(QMouseEvent* e)
{
    rt::setEncre(Etiquette1[ligne_survolee], Qt::black);
    rt::Boite::mouseMoveEvent(e);
}

// Makes a click out of a left press and a release on the same label. Presses, moves and releases
// on a row stop here; other events, and those of other objects, go on to the base class.
bool Resultats::eventFilter(QObject* o, QEvent* e)
{
    const int k = Etiquette1.indexOf(qobject_cast<QLabel*>(o));
    if (k < 0)
        return rt::Boite::eventFilter(o, e);
    switch (e->type()) {
    case QEvent::MouseMove:
        // Handled here: passed on, it would reach the window beneath as a
        // move outside the rows.
        survoler(k);
        return true;
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton)
            m_ligneAppuyee = k;
        return true;
    case QEvent::MouseButtonRelease: {
        auto* m = static_cast<QMouseEvent*>(e);
        // Qt sends the release to the label that was pressed even when the pointer has left it,
        // hence the test of the position: sliding off a row cancels the click.
        const bool clic = m->button() == Qt::LeftButton && m_ligneAppuyee == k
                          && Etiquette1[k]->rect().contains(m->position().toPoint());
        // Forgotten before the click is handled, because that closes this window.
        m_ligneAppuyee = -1;
        if (clic)
            Etiquette1_Click(k);
        return true;
    }
    default:
        return rt::Boite::eventFilter(o, e);
    }
}

// After the window is unloaded, only k, the table, g and the main window are used. Keep it so: the
// members of this window must not be touched from there on.
void Resultats::Etiquette1_Click(int k)
{
    const rt::EnCours enCours(this, __func__);
    if (!enCours)
        return;
    // Closed first, whatever follows: a refusal leaves the user on the
    // main window as it was.
    rt::Registre::decharger(this);
    if (k < 0 || k >= kLignes)
        return;
    const Rangee& r = kRangees[k];
    const QString nom = QString::fromUtf8(r.forme);
    // An exercise this build does not have yet opens nothing.
    if (!rt::Registre::disponible(nom))
        return;
    if (r.duelAZero)
        g.mode_duel = 0;
    if (r.listeMots)
        g.mode_liste_mots = 1;
    Feuille1* f = rt::existante<Feuille1>();
    // The test comes before anything is hidden, so a refusal leaves the picture and the text in
    // view.
    if (!testRangee(r.test, f))
        return;
    if (f) {
        f->Image1->hide();
        f->Texte1->hide();
        // repaint draws at once, where update would wait for the event loop and the hidden text
        // would stay on screen during the load.
        if (r.repeindre)
            f->repaint();
    }
    if (r.sablier)
        rt::setPointeurEcran(rt::Pointeur::Sablier);
    // Windows that show themselves while loading are only loaded here; the others are loaded and
    // shown.
    const QWidget* w = r.chargee ? charger_forme(nom) : montrer_forme(nom);
    if (!w) {
        // Nothing opened after all: nothing would show the text again.
        if (r.sablier)
            rt::setPointeurEcran(rt::Pointeur::Defaut);
        if (f) {
            f->Image1->show();
            f->Texte1->show();
        }
    }
}

void Resultats::imprimer()
{
    const rt::EnCours enCours(this, __func__);
    if (!enCours)
        return;
    // The buttons are hidden just for the call, so that they are not in the printed image.
    Commande1->hide();
    Commande2->hide();
    rt::imprimer_forme(this);
    Commande1->show();
    Commande2->show();
}

// Filling comes after loading and before the modal display, at each opening, so a window already
// loaded also gets the current pupil's title and figures.
void menu_resultats()
{
    rt::setPointeurEcran(rt::Pointeur::Sablier);
    if (g.fiche_eleve.vitesse > kVitesseMax)
        g.fiche_eleve.vitesse = kVitesseMax;
    // The first touch loads the window when it is not loaded yet.
    Resultats* r = rt::forme<Resultats>();
    r->setWindowTitle(texte(200) + g.nom_eleve); // "Results of: "
    // Read without the blanks that fill the name to its 20 letters.
    r->setAccessibleName(r->windowTitle().trimmed());
    r->remplir();
    // Put back before the modal display; otherwise the hourglass would remain over the open
    // window.
    rt::setPointeurEcran(rt::Pointeur::Fleche);
    r->afficherModal();
}

// Fixes the message and icon for a missing file, so testRangee adds no message of its own when the
// count is 0.
void compter_entrees_liste_resultats(const QString& fichier)
{
    compter_entrees_liste(fichier, QStringLiteral("Pas de fichier externe disponible!"), rt::Icone::Exclamation);
}

} // namespace tav
