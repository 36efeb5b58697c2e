#include "exercises_text/consignes.h"

#include "app/couleurs_programme.h"
#include "app/etat.h"
#include "app/textes_ui.h"
#include "runtime/couleurs.h"
#include "runtime/formes.h"

#include <QPainter>

namespace tav {

namespace {

const QColor kBlanc(255, 255, 255);
constexpr QColor kVert = couleur::vert;
constexpr QColor kVertBouton = couleur::vert_bouton;
constexpr QColor kJaune = couleur::jaune_boite;

const PlaceTwips kSans{};

} // namespace

const QList<DescriptionConsigne>& descriptions_consignes()
{
    // Boxes of the exercises that start green keep the menu's own colour;
    // the white and yellow ones tell the exercise apart when opened from
    // its Help menu.
    static const QList<DescriptionConsigne> t = {
        {"closure_aide", 5625, 1800, {180, 120, 5055, 1455}, kSans, {4965, 1275, 495, 375}, "OK", 88, 0,
         kVert, kVertBouton, true},
        {"recons_aide", 5730, 2055, {228, 60, 5220, 960}, {210, 1080, 5310, 810}, {5025, 1590, 540, 315}, "OK",
         106, 107, kVert, kVertBouton, false},
        {"outils_aide", 5295, 1770, {195, 120, 4830, 1005}, kSans, {4485, 1110, 510, 375}, "OK", 99, 0, kVert,
         kVertBouton, false},
        {"flash_aide", 5730, 2520, {90, 90, 5430, 1305}, {90, 1440, 5445, 720}, {4935, 1920, 555, 360}, "OK",
         108, 109, kBlanc, kVert, false},
        {"phrmel_aide", 5445, 1680, {105, 90, 5010, 1365}, kSans, {4605, 990, 570, 405}, "OK", 112, 0, kBlanc,
         kVert, false},
        {"phrinc_aide", 5625, 1575, {120, 135, 5235, 900}, kSans, {4650, 960, 645, 360}, "OK", 114, 0, kBlanc,
         kVert, false},
        {"phresp_aide", 5385, 2100, {180, 105, 4935, 1665}, kSans, {4440, 1440, 675, 375}, "OK", 118, 0, kBlanc,
         kVert, false},
        {"vit_aide", 5730, 1620, {180, 120, 5235, 1245}, kSans, {4665, 960, 660, 405}, "OK", 122, 0, kVert,
         kVertBouton, false},
        {"motid_aide", 5460, 1515, {180, 135, 4965, 765}, kSans, {4425, 795, 735, 390}, "OK", 230, 0, kVert,
         kVertBouton, false},
        {"intr_aide", 6105, 1755, {135, 105, 5775, 1185}, kSans, {5160, 1080, 675, 360}, "OK", 127, 0, kVert,
         kVertBouton, false},
        {"ordalph_aide", 5700, 1410, {135, 120, 5295, 825}, kSans, {4680, 855, 630, 330}, "OK", 129, 0, kVert,
         kVertBouton, false},
        {"mem_aide", 5250, 1830, {165, 120, 4845, 1455}, kSans, {4464, 1200, 600, 360}, "OK", 131, 0, kJaune,
         kVert, false},
        {"texte_mel_aide", 5475, 1605, {105, 90, 4905, 1245}, kSans, {4680, 1080, 480, 312}, "ok", 139, 0,
         kJaune, kVert, false},
        {"erreur_aide", 5430, 1785, {120, 150, 4935, 1230}, kSans, {4620, 1080, 600, 420}, "Ok", 143, 0, kVert,
         kVertBouton, false},
    };
    return t;
}

QStringList noms_consignes()
{
    QStringList noms;
    for (const DescriptionConsigne& d : descriptions_consignes())
        noms << QString::fromUtf8(d.nom);
    return noms;
}

const DescriptionConsigne* description_consigne(const QString& nom)
{
    for (const DescriptionConsigne& d : descriptions_consignes())
        if (nom == QLatin1String(d.nom))
            return &d;
    return nullptr;
}

Consigne::Consigne(const DescriptionConsigne& d)
    : rt::Boite(QString::fromUtf8(d.nom)), Etiquette2(nullptr), m_desc(d)
{
    // No title bar: the box draws its own thin frame. A tool window stays
    // out of the task bar.
    Qt::WindowFlags drapeaux = Qt::Dialog | Qt::FramelessWindowHint;
    if (d.horsBarreDesTaches)
        drapeaux |= Qt::Tool;
    setWindowFlags(drapeaux);
    setWindowTitle(QString());

    // The controls live in the client area, inside the frame.
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("client"));

    Etiquette1 = etiquette(QStringLiteral("Etiquette1"), d.etiquette1);
    if (d.etiquette2.largeur > 0)
        Etiquette2 = etiquette(QStringLiteral("Etiquette2"), d.etiquette2);

    Commande1 = new QPushButton(QString::fromUtf8(d.legendeBouton), m_client);
    Commande1->setObjectName(QStringLiteral("Commande1"));
    Commande1->setAutoDefault(false);
    // A push button paints its own face (its colour is set below), and the
    // labels never take the focus: the button holds it while the box is up.
    controles.police(controles.ajouter(Commande1, rt::Genre::Bouton, d.bouton.gauche, d.bouton.haut,
                                       d.bouton.largeur, d.bouton.hauteur),
                     QStringLiteral("Arial"), 8.25, true);
    // The button covers the lower right corner of the last label.
    Commande1->raise();
    Commande1->setFocus();

    // Load
    const double f = g.facteur_ecran;
    rt::dimensionner(this, d.largeur * f, d.hauteur * f);
    const int cadre = rt::enPixels(kCadreTwips);
    m_client->setGeometry(rect().adjusted(cadre, cadre, -cadre, -cadre));
    rt::mettre_a_echelle(controles, f, rt::PolitiquePolice::PolicesEtCombos, g.police_ecran);
    rt::centrer(this);
    Etiquette1->setText(texte(d.texte1));
    if (Etiquette2)
        Etiquette2->setText(texte(d.texte2));
    // The button's face is its own style: a background the opener gives
    // the box afterwards reaches the labels, not the button.
    rt::setFond(Commande1, d.fondBouton);
    rt::setFond(this, d.fond);

    connect(Commande1, &QPushButton::clicked, this, [this] { rt::Registre::decharger(this); });
}

QLabel* Consigne::etiquette(const QString& nom, const PlaceTwips& r)
{
    auto* e = new QLabel(m_client);
    e->setObjectName(nom);
    e->setTextFormat(Qt::PlainText);
    e->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    e->setWordWrap(true);
    // A fixed rectangle: a text too long for it loses its last lines, the
    // label neither grows nor scrolls.
    e->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    e->setFocusPolicy(Qt::NoFocus);
    e->setAttribute(Qt::WA_TransparentForMouseEvents);
    controles.police(controles.ajouter(e, rt::Genre::Etiquette, r.gauche, r.haut, r.largeur, r.hauteur),
                     QStringLiteral("Arial"), 9);
    return e;
}

void Consigne::paintEvent(QPaintEvent* e)
{
    rt::Boite::paintEvent(e);
    QPainter p(this);
    const QRect r = rect().adjusted(0, 0, -1, -1);
    p.setPen(QColor(64, 64, 64));
    p.drawRect(r);
    p.setPen(QColor(160, 160, 160));
    p.drawRect(r.adjusted(1, 1, -1, -1));
}

void installer_consignes()
{
    for (const DescriptionConsigne& d : descriptions_consignes()) {
        const DescriptionConsigne* ligne = &d;
        rt::Registre::enregistrer(QString::fromUtf8(d.nom), [ligne] { return new Consigne(*ligne); });
    }
}

} // namespace tav
