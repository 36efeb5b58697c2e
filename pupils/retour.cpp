#include "pupils/retour.h"

#include "app/couleurs_programme.h"
#include "app/etat.h"
#include "app/textes_ui.h"
#include "pupils/images_retour.h"
#include "runtime/couleurs.h"
#include "runtime/formes.h"
#include "runtime/nombres.h"

#include <cmath>

namespace tav {

namespace {

const QColor kBleu(0, 0, 255);

// Above this speed a reading is not taken at its word: the efficiency
// stays below 200 and fits its 16-bit store.
constexpr qint32 kVitesseMax = 30000;

// The comment for a comprehension (percent) and a speed (words per hour):
// good understanding is 70 or more, fast reading 20000 or more.
QString commentaire(qint32 comprehension, qint32 vitesse)
{
    const bool comprend = comprehension >= 70;
    const bool rapide = vitesse >= 20000;
    if (comprend && !rapide)
        return texte(149); // "Well done! You answer correctly, try to read faster next time."
    if (!comprend && rapide)
        return texte(282); // "You often mistake, try to read slower next time."
    if (comprend && rapide)
        return texte(151); // "Well done! Your reading becomes effective! "
    return texte(283);     // "To improve your results, do often the flash words exercice."
}

QLabel* etiquette(rt::Boite* b, const QString& nom, double l, double t, double w, double h,
                  double taille, bool gras)
{
    auto* e = new QLabel(b);
    e->setObjectName(nom);
    e->setTextFormat(Qt::PlainText);
    e->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    e->setWordWrap(true);
    e->setAttribute(Qt::WA_TransparentForMouseEvents);
    b->controles.police(b->controles.ajouter(e, rt::Genre::Etiquette, l, t, w, h), QStringLiteral("Arial"),
                        taille, gras);
    return e;
}

QPushButton* bouton(rt::Boite* b, double l, double t, double w, double h, double taille, bool gras)
{
    auto* e = new QPushButton(QStringLiteral("Ok"), b);
    e->setObjectName(QStringLiteral("Commande1"));
    e->setAutoDefault(false);
    b->controles.police(b->controles.ajouter(e, rt::Genre::Bouton, l, t, w, h), QStringLiteral("Arial"),
                        taille, gras);
    return e;
}

} // namespace

void taux_efficacite()
{
    if (g.vitesse_exercice > kVitesseMax)
        g.vitesse_exercice = kVitesseMax;
    const double e = g.comprehension_exercice / 100.0 * g.vitesse_exercice / 186.0;
    g.efficacite_exercice = static_cast<int>(std::trunc(e));
}

Tuteur::Tuteur() : rt::Boite(QString::fromUtf8(NOM))
{
    setAccessibleName(texte(51).trimmed()); // "Teaching assistant ": no caption shows
    Minuterie1 = new rt::Minuterie(this, QStringLiteral("Minuterie1"));
    controles.ajouterSansTaille(Minuterie1, rt::Genre::Minuterie);

    // The four heads lie on one another; the timer shows one at a time.
    auto tete = [this](const QString& nom, bool sourire, bool allumee) {
        auto* e = new QLabel(this);
        e->setObjectName(nom);
        e->setScaledContents(true);
        e->setPixmap(images_retour::robot(sourire, allumee));
        e->setAttribute(Qt::WA_TransparentForMouseEvents);
        controles.ajouter(e, rt::Genre::Image, 120, 120, 1050, 975);
        return e;
    };
    Dessin3 = tete(QStringLiteral("Dessin3"), true, true);
    Dessin4 = tete(QStringLiteral("Dessin4"), true, false);
    Dessin1 = tete(QStringLiteral("Dessin1"), false, true);
    Dessin2 = tete(QStringLiteral("Dessin2"), false, false);

    Etiquette1 = etiquette(this, QStringLiteral("Etiquette1"), 1755, 330, 2460, 350, 12, true);
    rt::setEncre(Etiquette1, kBleu);
    Etiquette2 = etiquette(this, QStringLiteral("Etiquette2"), 150, 1125, 3615, 810, 9, false);
    Commande1 = bouton(this, 3840, 1440, 735, 390, 9, true);

    // Load
    const double f = g.facteur_ecran;
    rt::dimensionner(this, 4755 * f, 2055 * f);
    rt::mettre_a_echelle(controles, f, rt::PolitiquePolice::PolicesEtCombos, g.police_ecran);
    rt::setFond(Commande1, couleur::vert_bouton);
    rt::setFond(this, couleur::vert);
    rt::centrer(this);
    Minuterie1->setInterval(500);
    Minuterie1->setEnabled(true);

    Etiquette1->setText(rt::Trim(g.nom_eleve) + QStringLiteral(" !"));
    taux_efficacite();
    // The efficiency does not choose the comment: an exercise of 100 or
    // more still gets the comment of its comprehension and speed.
    Etiquette2->setText(commentaire(g.comprehension_exercice, g.vitesse_exercice));

    // Our choice for the first half second, before the timer's first tick:
    // only the lit head of the family the efficiency calls for shows (the
    // smiling one from 50 up, the doubtful one below), so the box never
    // opens on the wrong face.
    const bool sourire = g.efficacite_exercice >= 50;
    for (QLabel* d : {Dessin1, Dessin2, Dessin3, Dessin4})
        d->hide();
    (sourire ? Dessin3 : Dessin1)->show();

    connect(Minuterie1, &rt::Minuterie::tick, this, &Tuteur::Minuterie1_Timer);
    connect(Commande1, &QPushButton::clicked, this, [this] {
        Minuterie1->setEnabled(false);
        rt::Registre::decharger(this);
    });
}

void Tuteur::Minuterie1_Timer()
{
    // Each family blinks between its lit and its dark head; the other
    // family's heads are kept hidden.
    auto basculer = [](QLabel* allume, QLabel* eteint, QLabel* autre1, QLabel* autre2) {
        if (rt::visible(allume)) {
            for (QLabel* d : {allume, autre1, autre2})
                d->hide();
            eteint->show();
        } else if (rt::visible(eteint)) {
            for (QLabel* d : {eteint, autre1, autre2})
                d->hide();
            allume->show();
        }
    };
    if (g.efficacite_exercice >= 50)
        basculer(Dessin3, Dessin4, Dessin1, Dessin2);
    else
        basculer(Dessin1, Dessin2, Dessin3, Dessin4);
}

Remarque::Remarque() : rt::Boite(QString::fromUtf8(NOM))
{
    setAccessibleName(texte(51).trimmed()); // "Teaching assistant ": no caption shows
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFrameShape(QFrame::Box);
    Label1->setAttribute(Qt::WA_TransparentForMouseEvents);
    rt::setFond(Label1, couleur::jaune_pale);
    controles.ajouter(Label1, rt::Genre::Etiquette, 15, 30, 6030, 1500);

    Etiquette1 = etiquette(this, QStringLiteral("Etiquette1"), 144, 96, 2796, 396, 12, true);
    rt::setEncre(Etiquette1, kBleu);
    rt::setFond(Etiquette1, couleur::jaune_pale);
    Etiquette2 = etiquette(this, QStringLiteral("Etiquette2"), 144, 624, 4812, 684, 9, true);
    rt::setFond(Etiquette2, couleur::jaune_pale);
    Commande1 = bouton(this, 5280, 960, 636, 396, 8.25, false);

    // Load: the box keeps its design size, fonts and colours.
    rt::dimensionner(this, 6075, 1560);
    rt::centrer(this);
    Etiquette1->setText(g.nom_eleve);
    if (g.fiche_eleve.efficacite >= 100)
        Etiquette2->setText(texte(148)); // "Well done!  You read fast and well! "
    else
        Etiquette2->setText(commentaire(g.fiche_eleve.comprehension, g.fiche_eleve.vitesse));

    connect(Commande1, &QPushButton::clicked, this, [this] { rt::Registre::decharger(this); });
}

void installer_retour()
{
    rt::Registre::enregistrer(QString::fromUtf8(Tuteur::NOM), [] { return new Tuteur; });
    rt::Registre::enregistrer(QString::fromUtf8(Remarque::NOM), [] { return new Remarque; });
}

} // namespace tav
