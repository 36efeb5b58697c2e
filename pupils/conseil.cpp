#include "pupils/conseil.h"

#include "app/boites.h"
#include "app/couleurs_programme.h"
#include "app/etat.h"
#include "app/feuille1.h"
#include "app/textes_ui.h"
#include "pupils/images_conseil.h"
#include "pupils/images_retour.h"
#include "pupils/magasin.h"
#include "runtime/couleurs.h"
#include "runtime/formes.h"
#include "runtime/nombres.h"

#include <QAction>
#include <limits>

namespace tav {

namespace {

const QColor kBleu(0, 0, 255);
const QColor kRouge(255, 0, 0);

// Entries of the text table naming the slots 1..14.
constexpr int kNomsExercices[15] = {0, 15, 16, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 39, 40};

// The list's lines end with LF then CR, in that order.
const QString kFinLigne = QStringLiteral("\n\r");

void arreterTuteur()
{
    if (Feuille1* f = rt::existante<Feuille1>())
        f->Minuterie1->setEnabled(false);
}

} // namespace

Conseil::Conseil() : rt::Boite(QString::fromUtf8(NOM))
{
    setWindowTitle(QString());
    // No caption shows: named by what it is.
    setAccessibleName(texte(51).trimmed()); // "Teaching assistant "

    // Every control is created by this one step: plain-text labels that let
    // the clicks through, placed in twips, with their design font.
    auto legende = [this](const char* nom, double l, double t, double w, double h, double taille, bool gras,
                          Qt::Alignment alignement) {
        auto* e = new QLabel(this);
        e->setObjectName(QString::fromUtf8(nom));
        e->setTextFormat(Qt::PlainText);
        e->setWordWrap(true);
        e->setAlignment(alignement);
        e->setAttribute(Qt::WA_TransparentForMouseEvents);
        controles.police(controles.ajouter(e, rt::Genre::Etiquette, l, t, w, h), QStringLiteral("Arial"), taille,
                         gras);
        return e;
    };
    auto bouton = [this](const char* nom, double l, double t, double w, double h, double taille) {
        auto* b = new QPushButton(this);
        b->setObjectName(QString::fromUtf8(nom));
        b->setAutoDefault(false);
        controles.police(controles.ajouter(b, rt::Genre::Bouton, l, t, w, h), QStringLiteral("Arial"), taille, true);
        return b;
    };
    const Qt::Alignment hautGauche = Qt::AlignLeft | Qt::AlignTop;

    Dessin1 = new QLabel(this);
    Dessin1->setObjectName(QStringLiteral("Dessin1"));
    Dessin1->setScaledContents(true);
    Dessin1->setPixmap(images_retour::robot(true, true));
    controles.ajouter(Dessin1, rt::Genre::Image, 200, 50, 1050, 975);

    Etiquette1 = legende("Etiquette1", 1320, 50, 3960, 420, 14.25, false, hautGauche);
    ma_vit = legende("ma_vit", 2760, 480, 2520, 1485, 9, false, hautGauche);
    liste_exercises = legende("liste_exercises", 60, 1080, 2565, 3735, 8.25, false, hautGauche);
    liste_exercises->setWordWrap(false);
    liste_exercises->setFrameShape(QFrame::Box);
    Etiquette2 = legende("Etiquette2", 2775, 1950, 2610, 1470, 9, false, hautGauche);
    Etiquette3 = legende("Etiquette3", 2805, 3480, 2490, 660, 12, true, Qt::AlignCenter);
    Etiquette3->setFrameShape(QFrame::Box);

    Command1 = bouton("Command1", 2805, 4250, 750, 540, 8.25);
    VisualButtonEx1 = new rt::BoutonImage(this, QStringLiteral("VisualButtonEx1"));
    VisualButtonEx1->setImage(images_conseil::porte());
    // The door leaves the teaching assistant.
    VisualButtonEx1->setAccessibleName(texte(8) + QLatin1Char(' ') + texte(51).trimmed());
    controles.ajouter(VisualButtonEx1, rt::Genre::Image, 3740, 4250, 615, 540);
    Commande1 = bouton("Commande1", 4500, 4250, 800, 540, 9);

    for (QLabel* e : {Etiquette1, ma_vit, Etiquette2})
        rt::setEncre(e, kBleu);
    rt::setEncre(liste_exercises, Qt::black);
    rt::setEncre(Etiquette3, kRouge);
    rt::setFond(liste_exercises, couleur::jaune_pale);
    rt::setFond(Etiquette3, couleur::jaune_pale);

    connect(Commande1, &QPushButton::clicked, this, &Conseil::Commande1_Click);
    connect(Command1, &QPushButton::clicked, this, &Conseil::Command1_Click);
    connect(VisualButtonEx1, &rt::BoutonImage::clicked, this, &Conseil::VisualButtonEx1_Click);

    charger();
}

void Conseil::charger()
{
    const double f = g.facteur_ecran;
    rt::dimensionner(this, 5475 * f, 4995 * f);
    rt::mettre_a_echelle(controles, f, rt::PolitiquePolice::Polices, g.police_ecran);
    // The list keeps its rounded hand, whatever the screen font.
    if (rt::Controle* c = controles.trouver(liste_exercises)) {
        c->police = QStringLiteral("Comic Sans Ms");
        rt::appliquer(*c);
    }
    rt::centrer(this);
    Command1->setText(texte(137));  // "NO!"
    Commande1->setText(texte(136)); // "YES!"
    rt::setFond(this, couleur::vert);
    rt::setFond(Command1, couleur::vert_bouton);
    rt::setFond(Commande1, couleur::vert_bouton);

    for (int s = 1; s <= 14; ++s)
        nom_exercice[s] = texte(kNomsExercices[s]);

    const FicheEleve& fiche = g.fiche_eleve;
    const QString eleve = rt::Trim(fiche.nom);

    // The least practised exercise, the first of equal counts. No true
    // count is out of the race: a pupil who has done every exercise a hundred times
    // or more is still advised the one he has done least, with the whole
    // window filled in.
    int plusPetit = std::numeric_limits<int>::max();
    int jamais = 0;
    g.exercice_conseille = 1;
    QString liste = texte(294) + kFinLigne; // "You have done the exercises:"
    for (int s = 1; s <= 14; ++s) {
        const int n = fiche.nb_faits[s];
        // A count that cannot be true is shown blank and is out of the race.
        const bool vrai = magasin::nombreVrai(fiche.nb_faits[s]);
        if (vrai && n < plusPetit) {
            plusPetit = n;
            g.exercice_conseille = s;
        }
        if (n == 0)
            ++jamais;
        liste += QStringLiteral(" ") + (vrai ? rt::signe_nombre(n) : QString()) + QStringLiteral(" X ")
                 + nom_exercice[s] + kFinLigne;
    }

    if (g.resultats_a_sauver != 0)
        Etiquette1->setText(eleve + QStringLiteral(" !"));
    else
        Etiquette1->setText(texte(144) + QStringLiteral(" ") + eleve + QStringLiteral(" !")); // "Hello "

    const qint32 comprehension = fiche.comprehension;
    const qint32 vitesse = fiche.vitesse;
    // Values that cannot be true are judged as none: no efficiency to tell.
    const bool valeursVraies = magasin::efficaciteVraie(fiche);
    QString a, b, c;
    if (jamais == 0)
        a = texte(145); // "Well done!You have made all exercises. "
    if (jamais == 14) {
        a = texte(146); // "It's your first practice. "
        g.exercice_conseille = 1;
    } else if ((comprehension != 0 || vitesse != 0) && valeursVraies) {
        // Each later rule replaces the comment of an earlier one. The first
        // reads the efficiency as stored before this window recomputes it.
        if (fiche.efficacite >= 100)
            b = texte(148); // "Well done!  You read fast and well! "
        if (comprehension >= 70 && vitesse < 20000)
            b = texte(149); // "... try to read faster next time."
        if (comprehension < 70 && vitesse >= 20000)
            b = texte(150); // "You often mistake, try to read slower next time! "
        if (comprehension >= 70 && vitesse >= 20000)
            b = texte(151); // "Well done! Your reading becomes effective! "
        // A slow reader who understands little, once every exercise has
        // been tried, trains with flash words.
        if (jamais == 0 && comprehension < 50 && vitesse < 19000) {
            c = texte(152);
            g.exercice_conseille = 4;
        }
    } else {
        a = texte(147); // "I can't calculate your efficiency! "
    }

    Etiquette2->setText(a + b + c + QStringLiteral(" ") + texte(153)); // "You should do the exercise:"
    Etiquette3->setText(nom_exercice[g.exercice_conseille]);
    setLegende(liste_exercises, liste);

    if (!valeursVraies)
        return;
    g.fiche_eleve.efficacite = rt::efficacite(comprehension, vitesse);
    if (vitesse != 0 && comprehension != 0 && jamais != 14)
        ma_vit->setText(texte(158) + rt::signe_nombre(vitesse) + texte(159) + rt::signe_nombre(comprehension)
                        + texte(160) + rt::signe_nombre(g.fiche_eleve.efficacite));
}

void Conseil::Commande1_Click()
{
    arreterTuteur();
    rt::Registre::decharger(this);
}

void Conseil::Command1_Click()
{
    arreterTuteur();
    g.exercice_conseille = 0;
    rt::Registre::decharger(this);
}

void Conseil::VisualButtonEx1_Click()
{
    if (Feuille1* f = rt::existante<Feuille1>())
        f->action(QStringLiteral("tuteur"))->setChecked(false);
    g.tuteur_refuse = 1;
    arreterTuteur();
    g.exercice_conseille = 0;
    rt::Registre::decharger(this);
}

void installer_conseil()
{
    rt::Registre::enregistrer(QString::fromUtf8(Conseil::NOM), [] { return new Conseil; });
}

} // namespace tav
