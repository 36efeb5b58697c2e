#include "games/wdiscriminer.h"

#include "app/boites.h"
#include "app/etat.h"
#include "app/feuille1.h"
#include "app/menus_exercices.h"
#include "app/textes_ui.h"
#include "exercises_text/notes.h"
#include "exercises_text/outils_phrases.h"
#include "games/series.h"
#include "runtime/couleurs.h"
#include "runtime/formes.h"
#include "runtime/hasard.h"
#include "runtime/messages.h"
#include "runtime/nombres.h"
#include "runtime/pointeur.h"

#include <QPointer>
#include <QRadioButton>
#include <algorithm>

namespace tav {

namespace {

const QColor kFond(254, 210, 50);
const QColor kBouton(168, 224, 27);
// Answer colours of the 16-colour palette.
constexpr int kJuste = 10;
constexpr int kFaux = 12;
constexpr int kBlanc = 15;

// Slot of this exercise in the pupil's record.
constexpr int kSlot = 9;
// Past this many counted seconds the window closes without a result.
constexpr long long kLimiteSecondes = 600;
// A screen finished faster than this, without error, moves the pupil up in
// tutor mode; this many errors move him down.
constexpr long long kEcranRapide = 15;
constexpr int kErreursDescente = 3;
// Words a screen counts for the speed: six rows of seven words.
constexpr double kMotsParEcran = 42;
// Series the teacher's file may give, and the fewest a screen needs.
constexpr int kSeriesFichierMax = 400;

const QLatin1Char kCR('\r');

const char* const kNomsLignes[Wdiscriminer::kLignes] = {"ligne1", "ligne2", "ligne3", "ligne4", "Ligne5", "Ligne6"};
const double kHautsLignes[Wdiscriminer::kLignes] = {330, 1380, 2430, 3480, 4530, 5580};

// Entry i of the series table, "" outside it.
QString serie(int i)
{
    if (i < 0 || i >= static_cast<int>(g.listes_discrimination.size()))
        return QString();
    return g.listes_discrimination[static_cast<size_t>(i)];
}

} // namespace

Wdiscriminer::Wdiscriminer() : FenetreExercice(QString::fromUtf8(NOM), QStringLiteral("motid_aide"), 9630, 7695, 840)
{
    // The six rows.
    for (int k = 0; k < kLignes; ++k) {
        const double haut = kHautsLignes[k];
        ql[k] = etiquette_phrases(controles, zone, QStringLiteral("ql%1").arg(k + 1), {300, haut, 1360, 270}, 12);
        ql[k]->setAlignment(Qt::AlignCenter);
        rt::setFond(ql[k], rt::QBColor(kBlanc));
        for (int j = 0; j < kMots; ++j) {
            EtiquetteActive* e = etiquette_active(
                controles, zone, QStringLiteral("%1(%2)").arg(QString::fromUtf8(kNomsLignes[k])).arg(j), j,
                {1680, haut, 1000, 270}, 12);
            rt::setFond(e, rt::QBColor(kBlanc));
            connect(e, &EtiquetteActive::clic, this, [this, k](int j) { mot_Click(k + 1, j); });
            mots[k][j] = e;
        }
        supl[k] = etiquette_phrases(controles, zone, QStringLiteral("supl%1").arg(k + 1), {8000, haut, 100, 270}, 12);
        rt::setFond(supl[k], rt::QBColor(kBlanc));
    }

    // The bottom strip.
    Etiquette2 = legende_compteur(controles, Picture1, QStringLiteral("Etiquette2"), {165, 210, 1500, 240}, 9);
    Discrimscore = compteur(controles, Picture1, QStringLiteral("Discrimscore"), {1725, 205, 600, 255}, Qt::AlignHCenter);
    Etiquette4 = legende_compteur(controles, Picture1, QStringLiteral("Etiquette4"), {975, 450, 690, 240}, 9);
    duree = compteur(controles, Picture1, QStringLiteral("duree"), {1725, 450, 600, 255}, Qt::AlignHCenter);
    Etiquette3 = legende_compteur(controles, Picture1, QStringLiteral("Etiquette3"), {2370, 450, 300, 240}, 9);
    Etiquette3->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    Cadre1 = new QGroupBox(Picture1);
    Cadre1->setObjectName(QStringLiteral("Cadre1"));
    controles.police(controles.ajouter(Cadre1, rt::Genre::Cadre, 4200, 120, 2415, 520), QStringLiteral("Arial"), 9);
    Picture2 = new QWidget(Cadre1);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    controles.ajouter(Picture2, rt::Genre::Image, 60, 210, 2295, 270);
    QRadioButton** options[] = {&Option1, &Option2, &Option3};
    for (int i = 0; i < 3; ++i) {
        auto* o = new QRadioButton(QString::number(i + 1), Picture2);
        o->setObjectName(QStringLiteral("Option%1").arg(i + 1));
        // A number alone says nothing to a screen reader.
        o->setAccessibleName(texte(292) + QStringLiteral(" %1").arg(i + 1)); // "Level 1"
        controles.police(controles.ajouter(o, rt::Genre::Option, 720.0 * i, 0, 615, 255), QStringLiteral("Arial"), 9);
        *options[i] = o;
    }

    suivant = bouton_phrases(controles, Picture1, QStringLiteral("suivant"), {6840, 225, 1455, 375});
    suivant->hide();
    Commande1 = bouton_phrases(controles, Picture1, QStringLiteral("Commande1"), {8475, 225, 1100, 372});

    Minuterie1 = new rt::Minuterie(this, QStringLiteral("Minuterie1"));
    controles.ajouterSansTaille(Minuterie1, rt::Genre::Minuterie);

    // Load: the scaling (bold off everywhere in this window), the captions
    // and colours.
    mettreAEchelle(rt::PolitiquePolice::Polices, true);
    aide->setText(texte(55));        // "Help"
    Etiquette2->setText(texte(87));  // "correct answers:"
    Etiquette4->setText(texte(119)); // "time"
    Etiquette3->setText(texte(120)); // "s"
    suivant->setText(texte(291));    // "Next"
    Commande1->setText(texte(86));   // "End"
    Cadre1->setTitle(texte(292));    // "Level"
    placerNiveaux();
    duree->setText(QStringLiteral("0"));
    for (QWidget* w : {zone, Picture1, Picture2, static_cast<QWidget*>(Cadre1), static_cast<QWidget*>(Option1),
                       static_cast<QWidget*>(Option2), static_cast<QWidget*>(Option3)})
        rt::setFond(w, kFond);
    rt::setFond(Commande1, kBouton);
    rt::setFond(suivant, kBouton);

    rt::Randomize();
    remplir_listes_discrimination();
    Minuterie1->setInterval(1000);
    if (g.source_discrimination == 1)
        lire_discrim_lim();

    debut_ecran = secondes_horloge();
    temps_cumule = 0;
    nb_erreurs = 0;
    lignes_faites = 0;
    lignes_ecran_precedent = 0;
    g.score_exercice = 0;
    nb_ecrans = 0;
    niveau_courant = 1;
    Option1->setChecked(true);
    construire_ecran();

    connect(Minuterie1, &rt::Minuterie::tick, this, &Wdiscriminer::Minuterie1_Timer);
    connect(Option1, &QRadioButton::clicked, this, &Wdiscriminer::Option1_Click);
    connect(Option2, &QRadioButton::clicked, this, &Wdiscriminer::Option2_Click);
    connect(Option3, &QRadioButton::clicked, this, &Wdiscriminer::Option3_Click);
    connect(suivant, &QPushButton::clicked, this, &Wdiscriminer::suivant_Click);
    connect(Commande1, &QPushButton::clicked, this, &Wdiscriminer::Commande1_Click);
    setBoutonFin(Commande1);
}

QString Wdiscriminer::legende(const QLabel* etiquette) { return etiquette->property("legende").toString(); }

void Wdiscriminer::placerNiveaux()
{
    // The frame's title is drawn in the scaled font, and the room its design
    // leaves under it does not hold the buttons at that size: near factor 1
    // they were cut off at the bottom, near factor 2 they started above the
    // frame's border. They take the frame's inside, from under its title,
    // as tall as they need; the frame grows down when it is too short, and
    // up as far as it must to end inside the strip.
    int besoin = 0;
    for (QRadioButton* o : {Option1, Option2, Option3})
        besoin = std::max(besoin, o->sizeHint().height());
    rt::Controle* cadre = controles.trouver(Cadre1);
    rt::Controle* image = controles.trouver(Picture2);
    if (!cadre || !image)
        return;
    if (Cadre1->contentsRect().height() < besoin) {
        const double hauteur = rt::enTwips(Cadre1->height() + besoin - Cadre1->contentsRect().height());
        const double haut = std::max(0.0, std::min(cadre->haut, rt::enTwips(Picture1->height()) - hauteur));
        controles.deplacer(*cadre, cadre->gauche, haut, cadre->largeur, hauteur);
    }
    const QRect dedans = Cadre1->contentsRect();
    const int gauche = std::max(dedans.left(), rt::enPixels(image->gauche));
    const int largeur = std::min(rt::enPixels(image->largeur), dedans.right() + 1 - gauche);
    controles.deplacer(*image, rt::enTwips(gauche), rt::enTwips(dedans.top()), rt::enTwips(largeur),
                       rt::enTwips(dedans.height()));
    for (QRadioButton* o : {Option1, Option2, Option3})
        if (rt::Controle* c = controles.trouver(o))
            controles.deplacer(*c, c->gauche, 0, c->largeur, rt::enTwips(dedans.height()));
}

// ---- The teacher's series ---------------------------------------------------------

void Wdiscriminer::lire_discrim_lim()
{
    const std::optional<QStringList> items = entrees_liste(QStringLiteral("discrim.lim"));
    if (!items) {
        rt::MsgBox(texte(193)); // "external file not available!"
        return;
    }
    const int n = static_cast<int>(std::min<qsizetype>(items->size(), kSeriesFichierMax));
    max_serie_fichier = n - 1;
    // A screen needs six different series: with fewer the built-in ones
    // stay, and the teacher is told why.
    if (n < kLignes) {
        rt::MsgBox(texte(195) + texte(295)); // "Not enough words in the file!" " Internal list enabled!"
        return;
    }
    for (int i = 1; i <= n; ++i)
        g.listes_discrimination[static_cast<size_t>(i)] = items->at(i - 1);
    series_du_fichier = true;
}

// ---- A screen ------------------------------------------------------------------

void Wdiscriminer::tirer_serie()
{
    int indice = 0;
    QString cle;
    do {
        const double r = rt::Rnd();
        indice = static_cast<int>(rt::arrondi((serie_max - serie_min + 1) * r + serie_min));
        cle = QLatin1Char('/') + rt::signe_nombre(indice) + QLatin1Char('/');
    } while (series_ecran.contains(cle));
    series_ecran += cle;
    serie_tiree = indice;
}

void Wdiscriminer::decouper_mots()
{
    rt::setPointeurEcran(rt::Pointeur::Sablier);
    listmot = mots_de_serie(serie(serie_tiree));
}

void Wdiscriminer::poserLegende(QLabel* etiquette, const QString& texteLegende, double taillePolice)
{
    if (taillePolice > 0) {
        rt::Controle* c = controles.trouver(etiquette);
        c->taillePolice = taillePolice;
        rt::appliquer(*c);
    }
    etiquette->setProperty("legende", texteLegende);
    setLegende(etiquette, texteLegende);
}

void Wdiscriminer::construire_ecran()
{
    rt::setPointeurEcran(rt::Pointeur::Fleche);
    series_ecran = QStringLiteral(" ");
    const int tiers = static_cast<int>(rt::Int(g.nb_listes_discrimination / 3.0));
    switch (niveau_courant) {
    case 1:
        serie_min = 1;
        serie_max = tiers;
        break;
    case 2:
        serie_min = tiers;
        serie_max = tiers + tiers;
        break;
    default:
        serie_min = tiers + tiers;
        serie_max = g.nb_listes_discrimination - 1;
        break;
    }
    if (series_du_fichier) {
        serie_min = 1;
        serie_max = max_serie_fichier;
    }
    const double taille = (niveau_courant == 3 ? 9 : 12) * g.facteur();
    const rt::Controle* fin = controles.trouver(Commande1);

    for (int k = 0; k < kLignes; ++k) {
        tirer_serie();
        decouper_mots();
        const QString modele = listmot.value(static_cast<int>(rt::Int(static_cast<double>(rt::Rnd()) * 5)) + 1);

        // The model and the first word share a height; the first word's
        // caption has two more blanks, so it never equals the model's.
        poserLegende(ql[k], kCR + QStringLiteral("  ") + modele + QLatin1Char(' ') + kCR, taille);
        poserLegende(mots[k][0], kCR + QStringLiteral("    ") + listmot.value(0) + QLatin1Char(' ') + kCR, taille);
        ajuster_taille(controles, mots[k][0]);
        rt::Controle* cq = controles.trouver(ql[k]);
        const rt::Controle* c0 = controles.trouver(mots[k][0]);
        controles.placer(*cq, cq->gauche, cq->haut, cq->largeur, c0->hauteur);

        const rt::Controle* avant = c0;
        for (int j = 1; j < kMots; ++j) {
            QLabel* e = mots[k][j];
            e->hide();
            poserLegende(e, kCR + QStringLiteral("  ") + listmot.value(j) + QLatin1Char(' ') + kCR, taille);
            ajuster_taille(controles, e);
            rt::Controle* c = controles.trouver(e);
            controles.placer(*c, avant->gauche + avant->largeur, c0->haut, c->largeur, c->hauteur);
            e->show();
            avant = c;
        }

        // The closing label runs from the last word to a little past the
        // left of End.
        QLabel* s = supl[k];
        poserLegende(s, QStringLiteral(" "), 0);
        rt::Controle* cs = controles.trouver(s);
        const double gauche = avant->gauche + avant->largeur;
        const double bord = fin->gauche + 1000 * g.facteur();
        controles.placer(*cs, gauche, cs->haut, bord > gauche ? bord - gauche : cs->largeur, avant->hauteur);
    }

    rt::setPointeurEcran(rt::Pointeur::Fleche);
    Minuterie1->setEnabled(true);
    debut_ecran = secondes_horloge();
}

// ---- The pupil's clicks ------------------------------------------------------------

void Wdiscriminer::mot_Click(int ligne, int indice)
{
    if (finEnCours() || ligne < 1 || ligne > kLignes || indice < 0 || indice >= kMots)
        return;
    const std::array<EtiquetteActive*, kMots>& rang = mots[ligne - 1];
    QLabel* e = rang[indice];
    if (!e->isEnabled())
        return;
    // The whole caption counts, blanks and case included.
    if (legende(e) == legende(ql[ligne - 1])) {
        rt::setFond(e, rt::QBColor(kJuste));
        ++g.score_exercice;
        Discrimscore->setText(rt::signe_nombre(g.score_exercice));
    } else {
        rt::setFond(e, rt::QBColor(kFaux));
        ++nb_erreurs;
    }
    // One answer a row.
    for (QLabel* m : rang)
        m->setEnabled(false);
    ++lignes_faites;
}

void Wdiscriminer::choisir_niveau(int niveau)
{
    QRadioButton* options[] = {Option1, Option2, Option3};
    for (int i = 0; i < 3; ++i)
        options[i]->setChecked(i + 1 == niveau);
    niveau_courant = niveau;
    suivant_Click();
}

void Wdiscriminer::Option1_Click()
{
    if (!finEnCours())
        choisir_niveau(1);
}

void Wdiscriminer::Option2_Click()
{
    if (!finEnCours())
        choisir_niveau(2);
}

void Wdiscriminer::Option3_Click()
{
    if (!finEnCours())
        choisir_niveau(3);
}

void Wdiscriminer::suivant_Click()
{
    if (finEnCours())
        return;
    for (const auto& rang : mots)
        for (QLabel* m : rang) {
            m->setEnabled(true);
            rt::setFond(m, rt::QBColor(kBlanc));
        }
    debut_ecran = secondes_horloge();
    suivant->hide();
    // The time, errors and right answers run on; only the rows restart.
    lignes_ecran_precedent = lignes_faites;
    lignes_faites = 0;
    construire_ecran();
}

// ---- The clock -----------------------------------------------------------------------

void Wdiscriminer::Minuterie1_Timer()
{
    // A stopped clock: a tick still queued changes nothing.
    if (finEnCours() || !Minuterie1->enabled())
        return;
    const long long total = secondes_horloge() - debut_ecran + temps_cumule;
    if (total > kLimiteSecondes) {
        // Closing under an open box would pull the window from beneath it:
        // the first tick after the box is gone closes.
        if (boiteModaleOuverte() || !commencerFin())
            return;
        Minuterie1->setEnabled(false);
        temps_cumule = 0;
        temps_total = 0;
        fermer();
        return;
    }
    temps_total = total;
    duree->setText(QString::number(temps_total));
    if (lignes_faites != kLignes)
        return;

    // The screen is finished: the wait before the next one is not counted.
    const long long temps_ecran = temps_total - temps_cumule;
    Minuterie1->setEnabled(false);
    suivant->show();
    ++nb_ecrans;
    temps_cumule = temps_total;

    const bool tuteur = modeTuteur();
    if (tuteur && nb_erreurs >= kErreursDescente) {
        if (niveau_courant > 1)
            choisir_niveau(niveau_courant - 1);
        nb_erreurs = 0;
    } else if (nb_erreurs == 1 || nb_erreurs == 2) {
        // The errors run on into the next screen.
        suivant_Click();
    } else if (tuteur && nb_erreurs == 0 && temps_ecran < kEcranRapide && niveau_courant < 3) {
        choisir_niveau(niveau_courant + 1);
    } else {
        nb_erreurs = 0;
    }
}

// ---- End ---------------------------------------------------------------------------

void Wdiscriminer::Commande1_Click()
{
    // The clock first: its tick must not close the window while this end
    // waits on the feedback box.
    if (!commencerFin())
        return;
    Minuterie1->setEnabled(false);
    g.resultats_a_sauver = 1;

    // A result needs the latest change of screen to have left a finished
    // screen.
    if (temps_total == 0 || lignes_ecran_precedent < kLignes) {
        fermer();
        return;
    }

    if (nb_ecrans == 0)
        nb_ecrans = 1;
    // Right answers of screens the clock did not see finished: as many
    // screens are counted as the answers need, so the mark stays within 10.
    while (g.score_exercice / (6.0 * nb_ecrans) * 10 > 10)
        ++nb_ecrans;
    const int note = static_cast<int>(notes::mots_semblables(g.score_exercice, nb_ecrans));
    g.score_exercice = note;
    const double vitesse = vitesse_mots(kMotsParEcran * nb_ecrans, static_cast<double>(temps_total), 7200);

    QPointer<Wdiscriminer> moi(this);
    if (modeTuteur()) {
        g.vitesse_exercice = rt::sature32(rt::arrondi(vitesse));
        g.comprehension_exercice = note * 10;
        repaint();
        montrerModal(rt::Registre::charger(QStringLiteral("tuteur")));
        if (Feuille1* f = rt::existante<Feuille1>())
            f->Minuterie1->setEnabled(true);
    }

    cumuler_note(kSlot, note);
    cumuler_vitesse(vitesse, note);
    ajouter_exercice();

    if (moi)
        fermer();
}

} // namespace tav
