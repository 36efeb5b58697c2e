/*
 * Builds the box that closes a game, one class serving three outcomes, each described by a row of
 * a constant table. Registration ties each row's name to a factory, and the constructor turns the
 * row into labels, two pictures, a button and a timer, then scales them and draws one of eleven
 * messages at random. From there the timer swaps the pictures until the button stops it and
 * unloads the box.
 */
#include "games/fin_partie.h"

#include "app/etat.h"
#include "app/textes_ui.h"
#include "games/images_memoire.h"
#include "runtime/couleurs.h"
#include "runtime/formes.h"
#include "runtime/hasard.h"
#include "runtime/nombres.h"

#include <QPainter>
#include <array>

namespace tav {

namespace {

const QColor kFond(255, 233, 10);
const QColor kFondBouton(217, 239, 34);
constexpr int kMessages = 11;

// One copy for the program's life: each box fills it with its own texts
// when it loads.
std::array<QString, kMessages + 1> s_messages_fin;

// The number closing each row is the first of eleven consecutive text numbers: 269 gives 269 to
// 279, and 280 is the third label's text. An empty {} place has zero width, which leaves the third
// label out.
const DescriptionFinPartie kBoites[] = {
    {"ordi_gagne", 4455, 1725, {1305, 120, 2985, 285}, {1305, 495, 3030, 570}, {1305, 1110, 2430, 570},
     {150, 180, 1050, 975}, {3780, 1140, 564, 396}, "Dessin5", "Dessin6", true, 269},
    {"joueur_g", 4335, 1875, {1230, 90, 2985, 435}, {1230, 675, 2175, 975}, {}, {90, 105, 1050, 975},
     {3555, 1215, 564, 396}, "Dessin9", "Dessin10", false, 202},
    {"match_nul", 4455, 1830, {1320, 90, 2220, 255}, {1335, 465, 2175, 930}, {}, {120, 120, 1050, 975},
     {3600, 1200, 684, 396}, "Dessin8", "Dessin7", false, 218},
};

// The heading is chosen by the row's name, so renaming a row changes it: a name matching neither
// test gets the draw heading.
QString entete(const DescriptionFinPartie& d)
{
    const QString nom = QString::fromUtf8(d.nom);
    if (nom == QLatin1String("ordi_gagne"))
        return texte(281); // "I'm the winner!"
    if (nom == QLatin1String("joueur_g"))
        return texte(214) + rt::Trim(g.nom_eleve) + QStringLiteral(" !") + texte(213); // "Well Done! " ... " You win !"
    return texte(229); // "We draw a match!"
}

} // namespace

// The texts are those of the box built last, in slots 1 to 11. Slot 0 is never filled.
const std::array<QString, 12>& messages_fin() { return s_messages_fin; }

FinPartie::FinPartie(const DescriptionFinPartie& d) : rt::Boite(QString::fromUtf8(d.nom))
{
    // A thin frame and no title bar.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowTitle(QString());

    auto etiquette = [this](const QString& nom, const PlaceTwips& r) {
        auto* e = new QLabel(this);
        e->setObjectName(nom);
        e->setTextFormat(Qt::PlainText);
        e->setWordWrap(true);
        e->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        controles.police(controles.ajouter(e, rt::Genre::Etiquette, r.gauche, r.haut, r.largeur, r.hauteur),
                         QStringLiteral("MS Sans Serif"), 8.25);
        return e;
    };
    // Both pictures take the same place, so swapping them looks like one figure moving.
    auto image = [this, &d](const char* nom, bool levee) {
        auto* i = new QLabel(this);
        i->setObjectName(QString::fromUtf8(nom));
        i->setScaledContents(true);
        i->setPixmap(d.robby ? images_memoire::robby_content(levee) : images_memoire::enfant_content(levee));
        controles.ajouter(i, rt::Genre::Image, d.images.gauche, d.images.haut, d.images.largeur, d.images.hauteur);
        return i;
    };

    image1 = image(d.image1, false);
    image2 = image(d.image2, true);
    Etiquette1 = etiquette(QStringLiteral("Etiquette1"), d.entete);
    Etiquette2 = etiquette(QStringLiteral("Etiquette2"), d.message);
    if (d.troisieme.largeur > 0)
        Etiquette3 = etiquette(QStringLiteral("Etiquette3"), d.troisieme);
    Commande1 = new QPushButton(QStringLiteral("Ok"), this);
    Commande1->setObjectName(QStringLiteral("Commande1"));
    Commande1->setAutoDefault(false);
    controles.police(controles.ajouter(Commande1, rt::Genre::Bouton, d.bouton.gauche, d.bouton.haut,
                                       d.bouton.largeur, d.bouton.hauteur),
                     QStringLiteral("MS Sans Serif"), 8.25);
    Minuterie1 = new rt::Minuterie(this, QStringLiteral("Minuterie1"));
    controles.ajouterSansTaille(Minuterie1, rt::Genre::Minuterie);

    // Load
    const double f = g.facteur();
    rt::dimensionner(this, d.largeur * f, d.hauteur * f);
    // Scaling works on the registered controls, so each must have been added to the collection
    // before this call.
    rt::mettre_a_echelle(controles, f, rt::PolitiquePolice::PolicesEtCombos, g.police_ecran);
    rt::centrer(this);
    rt::Randomize();
    Etiquette1->setText(entete(d));
    setAccessibleName(Etiquette1->text().trimmed()); // no caption shows: named by what it says
    if (Etiquette3)
        Etiquette3->setText(texte(280)); // "You will be better next time!"
    for (int i = 1; i <= kMessages; ++i)
        s_messages_fin[i] = texte(d.premierMessage + i - 1);
    Minuterie1->setInterval(500);
    Minuterie1->setEnabled(true);
    // A draw of 0.5 gives 0.5 * 11 + 1 = 6.5, so message 6. The check that follows keeps the index
    // off the unused slot 0 and inside the array.
    indice_message = static_cast<int>(rt::Int(rt::Rnd() * static_cast<double>(kMessages) + 1));
    if (indice_message < 1 || indice_message > kMessages)
        indice_message = 1;
    Etiquette2->setText(s_messages_fin[indice_message]);
    rt::setFond(this, kFond);
    rt::setFond(Commande1, kFondBouton);

    connect(Minuterie1, &rt::Minuterie::tick, this, &FinPartie::Minuterie1_Timer);
    connect(Commande1, &QPushButton::clicked, this, &FinPartie::Commande1_Click);
}

void FinPartie::Minuterie1_Timer()
{
    // isHidden reads the picture's own state, whereas isVisible would also depend on the window
    // being shown.
    if (!image1->isHidden()) {
        image1->hide();
        image2->show();
    } else if (!image2->isHidden()) {
        image2->hide();
        image1->show();
    }
}

void FinPartie::Commande1_Click()
{
    // The timer stops first, and no member is used once the box is unloaded.
    Minuterie1->setEnabled(false);
    rt::Registre::decharger(this);
}

void FinPartie::paintEvent(QPaintEvent* e)
{
    rt::Boite::paintEvent(e);
    QPainter p(this);
    p.setPen(QColor(64, 64, 64));
    // A one-pixel pen draws the right and bottom edges at x + width and y + height, so without the
    // -1 they would fall outside the window.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void installer_fins_partie()
{
    for (const DescriptionFinPartie& d : kBoites) {
        // The factory keeps a pointer to the row, which stays valid because the table lives as
        // long as the program.
        const DescriptionFinPartie* ligne = &d;
        rt::Registre::enregistrer(QString::fromUtf8(d.nom), [ligne] { return new FinPartie(*ligne); });
    }
}

} // namespace tav
