#include "pupils/progression.h"

#include "app/couleurs_programme.h"
#include "app/etat.h"
#include "app/fabrique_controles.h"
#include "app/textes_ui.h"
#include "pupils/groupe.h"
#include "runtime/couleurs.h"
#include "runtime/formes.h"
#include "runtime/imprimante.h"
#include "runtime/messages.h"
#include "runtime/nombres.h"
#include "runtime/pointeur.h"

#include <cerrno>

namespace tav {

namespace {

constexpr double kLargeurGraphique = 600;
constexpr double kHauteurGraphique = 480;
// y of efficiency 0; efficiency e is drawn at y = kZero - e.
constexpr double kZero = 320;
constexpr double kAxe = 30;
constexpr double kDroite = 532;

} // namespace

WProgression::WProgression() : rt::Boite(QString::fromUtf8(NOM))
{
    dessin = new rt::Dessin(this, QStringLiteral("dessin"));
    controles.ajouter(dessin, rt::Genre::Autre, 0, 0, 6585, 4980);

    const PoliceDessin arial{"Arial", 9};
    const PoliceDessin petite{"Arial", 8.25};
    const auto graduation = [this, &petite](const char* nom, const char* texte) {
        QLabel* e = creer_etiquette(controles, this, QString::fromUtf8(nom), {30, 0, 300, 300}, petite);
        e->setText(QString::fromUtf8(texte));
        return e;
    };
    Label2 = graduation("Label2", "300");
    Label3 = graduation("Label3", "200");
    Label4 = graduation("Label4", "100");

    const auto legende = [this, &arial](const char* nom, PlaceTwips p) {
        return creer_etiquette(controles, this, QString::fromUtf8(nom), p, arial, Qt::AlignRight | Qt::AlignTop);
    };
    const auto valeur = [this, &arial](const char* nom, PlaceTwips p, const char* texte) {
        QLabel* e = creer_case_valeur(controles, this, QString::fromUtf8(nom), p, arial, Qt::white, Qt::AlignHCenter);
        e->setText(QString::fromUtf8(texte));
        return e;
    };
    Etiquette1 = legende("Etiquette1", {0, 3750, 870, 210});
    Etiquette5 = valeur("Etiquette5", {900, 3705, 1980, 300}, "");
    Etiquette9 = legende("Etiquette9", {45, 4095, 1110, 210});
    Etiquette6 = valeur("Etiquette6", {1170, 4095, 1710, 300}, "");
    Etiquette7 = legende("Etiquette7", {45, 4530, 2265, 210});
    Etiquette8 = valeur("Etiquette8", {2340, 4500, 540, 300}, "0");
    Etiquette13 = legende("Etiquette13", {2940, 3690, 1785, 210});
    rt::setEncre(Etiquette13, Qt::red);
    Etiquette12 = valeur("Etiquette12", {4800, 3690, 540, 300}, "-");
    Etiquette14 = legende("Etiquette14", {2955, 3885, 1755, 210});
    Etiquette11 = legende("Etiquette11", {2940, 4140, 1785, 210});
    Etiquette10 = valeur("Etiquette10", {4800, 4095, 540, 300}, "0");
    Etiquette15 = legende("Etiquette15", {3360, 4545, 1380, 210});
    Etiquette16 = valeur("Etiquette16", {4800, 4500, 540, 300}, "-");
    Commande2 = creer_bouton(controles, this, QStringLiteral("Commande2"), {5505, 3810, 924, 444}, arial);
    Commande1 = creer_bouton(controles, this, QStringLiteral("Commande1"), {5505, 4350, 924, 444}, arial);
    Commande1->setText(QStringLiteral("Ok"));
    // Esc closes the window as it closes the other boxes: its Ok.
    setBoutonFermer(Commande1);
    dessin->lower();
    connect(Commande1, &QPushButton::clicked, this, [this] { rt::Registre::decharger(this); });
    connect(Commande2, &QPushButton::clicked, this, &WProgression::imprimer);

    // Load
    const double fe = g.facteur_ecran;
    rt::dimensionner(this, 6585 * fe, 4980 * fe);
    rt::mettre_a_echelle(controles, fe, rt::PolitiquePolice::PolicesEtCombos, g.police_ecran);
    rt::setFond(this, couleur::vert);
    rt::setFond(Commande1, couleur::vert_bouton);
    rt::setFond(Commande2, couleur::vert_bouton);
    rt::centrer(this);

    Etiquette5->setText(g.fiche_eleve.nom);
    Etiquette6->setText(g.fichier_groupe);
    Etiquette1->setText(texte(60));   // "Pupil:"
    Etiquette9->setText(texte(62));   // "Group: "
    Etiquette7->setText(texte(284));  // "number of rates:"
    Etiquette13->setText(texte(285)); // "start efficiency:"
    Etiquette11->setText(texte(286)); // "present efficiency:"
    Etiquette15->setText(texte(287)); // "progress:"
    Commande2->setText(texte(165));   // "Print"
    Etiquette14->setText(texte(288)); // "(rates 1to5)"
    setWindowTitle(texte(289));       // "Progression of the efficiency rate"

    // The chart's fixed figures, in chart units.
    dessin->setEchelle(kLargeurGraphique, kHauteurGraphique);
    rt::ElementDessin fond;
    fond.genre = rt::ElementDessin::Genre::Rectangle;
    fond.nom = QStringLiteral("Shape1");
    fond.x1 = kAxe;
    fond.y1 = 20;
    fond.x2 = kAxe + 502;
    fond.y2 = kZero;
    fond.rempli = true;
    dessin->ajouter(fond);
    dessin->ligne(QStringLiteral("Line2"), kAxe, 20, kAxe, kZero);
    dessin->ligne(QStringLiteral("Line1"), kAxe, kZero, kDroite, kZero);
    dessin->ligne(QStringLiteral("Line3"), 32, 120, kDroite, 120, Qt::black, true);
    dessin->ligne(QStringLiteral("Line4"), 32, 220, kDroite, 220, Qt::black, true);
    dessin->ligne(QStringLiteral("Line6"), 31, 150, kDroite, 150, Qt::red, true).visible = false;
    dessin->ligne(QStringLiteral("Line5(0)"), 0, 0, 0, 0, Qt::blue).visible = false;
    for (auto [etiquette, haut] : {std::pair{Label2, 10.0}, std::pair{Label3, 110.0}, std::pair{Label4, 210.0}})
        if (rt::Controle* c = controles.trouver(etiquette))
            controles.placer(*c, c->gauche, enTwipsY(haut), c->largeur, c->hauteur);

    magasin::SerieProgression serie;
    m_lecture = magasin::lireSerieProgression(g.dossier_appli, g.fichier_groupe, g.fiche_eleve.nom, serie);
    if (m_lecture.ok())
        tracer(serie);
    rt::setPointeurEcran(rt::Pointeur::Defaut);
}

double WProgression::enTwipsX(double x) const { return x * rt::tailleTwips(this).width() / kLargeurGraphique; }
double WProgression::enTwipsY(double y) const { return y * rt::tailleTwips(this).height() / kHauteurGraphique; }

void WProgression::tracer(const magasin::SerieProgression& serie)
{
    // A value that cannot be true is no point of the curve nor of the
    // figures, and counts for no rate.
    QList<qint32> valeurs = serie.valeurs;
    valeurs.removeIf([](qint32 v) { return !magasin::efficaciteVraie(v); });
    const qsizetype compte = valeurs.size();
    // The values share 500 units: the c-th (c >= 2) stands at 30 + c x pas,
    // a whole number of units while there are at most 500 values. Beyond
    // that a whole step would be 0 and the curve would leave the plot: the
    // step is then the fraction that still puts the last value at x 530.
    double pas = 10;
    if (compte > 0) {
        pas = static_cast<double>(rt::Int(500.0 / static_cast<double>(compte)));
        if (pas == 0)
            pas = 500.0 / static_cast<double>(compte);
    }

    // Every record read passes through the progression buffer; the walk
    // ends on the file's last record. The anchor takes the pupil's first
    // value, or without one what the buffer holds after the walk.
    if (serie.nombre > 0)
        g.efficacite_progression = serie.derniere;
    const qint32 ancre0 = magasin::efficaciteVraie(g.efficacite_progression) ? g.efficacite_progression : 0;
    const double y0 = kZero - (compte > 0 ? valeurs.first() : ancre0);
    rt::ElementDessin* ancre = dessin->figure(QStringLiteral("Line5(0)"));
    ancre->x1 = ancre->x2 = kAxe;
    ancre->y1 = ancre->y2 = y0;
    ancre->visible = true;

    if (compte >= 2) {
        QList<QPointF> courbe;
        courbe.reserve(compte);
        courbe << QPointF(kAxe, y0);
        for (qsizetype c = 2; c <= compte; ++c)
            courbe << QPointF(kAxe + pas * static_cast<double>(c), kZero - valeurs.at(c - 1));
        dessin->ligneBrisee(QStringLiteral("Line5"), courbe, Qt::blue);
    }

    if (compte >= 5) {
        long long somme = 0;
        for (qsizetype c = 0; c < 5; ++c)
            somme += valeurs.at(c);
        Etiquette12->setText(QString::number(rt::Int(static_cast<double>(somme) / 5.0)));
    }
    if (compte >= 2) {
        // Below five values the start reads "-": the line lies on the axis.
        rt::ElementDessin* depart = dessin->figure(QStringLiteral("Line6"));
        depart->x1 = 31;
        depart->x2 = kDroite;
        depart->y1 = depart->y2 = kZero - rt::Val(Etiquette12->text());
        depart->visible = true;
    }
    if (compte > 0)
        Etiquette10->setText(QString::number(valeurs.last()));

    // The pupil's present efficiency when it is not the file's last value.
    if (g.efficacite_progression != g.fiche_eleve.efficacite)
        Etiquette10->setText(magasin::nombreAffiche(g.fiche_eleve.efficacite, magasin::efficaciteVraie(g.fiche_eleve)));
    if (compte > 0)
        dessin->cercle(kAxe, y0, 2.5, Qt::black, Qt::black, QStringLiteral("debut"));
    Etiquette8->setText(QString::number(compte));
    if (compte >= 5 && !Etiquette10->text().isEmpty()) {
        const double d = rt::Val(Etiquette10->text()) - rt::Val(Etiquette12->text());
        Etiquette16->setText(d > 0 ? QString::number(static_cast<long long>(d)) : QStringLiteral("0"));
    }
    dessin->rafraichir();
}

void WProgression::imprimer()
{
    const rt::EnCours enCours(this, __func__);
    if (!enCours)
        return;
    // The window's image, without its buttons.
    Commande1->hide();
    Commande2->hide();
    rt::imprimer_forme(this);
    Commande1->show();
    Commande2->show();
}

void menu_progression()
{
    rt::setPointeurEcran(rt::Pointeur::Sablier);
    WProgression* w = rt::forme<WProgression>();
    const magasin::Resultat r = w->lecture();
    if (!r.ok()) {
        rt::Registre::decharger(w);
        rt::setPointeurEcran(rt::Pointeur::Defaut);
        // A file in use, or one longer than a progression file can be:
        // the file and the reason are told, the file left as it is.
        if (r.statut == magasin::Statut::Occupe || r.erreur == EFBIG)
            message_fichier(QStringLiteral("The progression chart could not be shown"), r);
        else
            rt::MsgBox(texte(199)); // "No progression file for this group!"
        return;
    }
    w->afficherModal();
}

} // namespace tav
