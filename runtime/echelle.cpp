#include "runtime/echelle.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGuiApplication>
#include <QApplication>
#include <QScreen>
#include <cmath>

namespace rt {

double twipsParPixel()
{
    const QScreen* s = QGuiApplication::primaryScreen();
    const double dpi = s ? s->logicalDotsPerInchY() : 96.0;
    return 1440.0 / (dpi > 0 ? dpi : 96.0);
}

int enPixels(double twips)
{
    return static_cast<int>(std::lround(twips / twipsParPixel()));
}

double enTwips(int pixels)
{
    return pixels * twipsParPixel();
}

QSizeF ecranTwips()
{
    const QScreen* s = QGuiApplication::primaryScreen();
    const QSize px = s ? s->geometry().size() : QSize(800, 600);
    const double t = twipsParPixel();
    return QSizeF(px.width() * t, px.height() * t);
}

double facteur_pour(double largeurTwips, double hauteurTwips)
{
    double f = hauteurTwips / 7590.0;
    const float ratio = static_cast<float>(largeurTwips) / static_cast<float>(hauteurTwips);
    if (ratio < 1.33f)
        f *= 0.917;
    return f;
}

double facteur_ecran_courant()
{
    const QSizeF e = ecranTwips();
    return facteur_pour(e.width(), e.height());
}

Controle& TableControles::ajouter(QWidget* w, Genre genre, double gauche, double haut,
                                  double largeur, double hauteur)
{
    auto* c = new Controle;
    c->nom = w->objectName();
    c->genre = genre;
    c->objet = w;
    c->widget = w;
    c->aTaille = true;
    c->gauche = gauche;
    c->haut = haut;
    c->largeur = largeur;
    c->hauteur = hauteur;
    m_controles.append(c);
    appliquer(*c);
    return *c;
}

Controle& TableControles::ajouterSansTaille(QObject* o, Genre genre)
{
    auto* c = new Controle;
    c->nom = o->objectName();
    c->genre = genre;
    c->objet = o;
    c->widget = nullptr;
    m_controles.append(c);
    return *c;
}

Controle& TableControles::police(Controle& c, const QString& nom, double taille, bool gras)
{
    c.aPolice = true;
    c.police = nom;
    c.taillePolice = taille;
    c.gras = gras;
    appliquer(c);
    return c;
}

Controle* TableControles::trouver(const QString& nom)
{
    for (Controle* c : m_controles)
        if (c->nom == nom)
            return c;
    return nullptr;
}

Controle* TableControles::trouver(const QObject* o)
{
    for (Controle* c : m_controles)
        if (c->objet == o)
            return c;
    return nullptr;
}

void TableControles::placer(Controle& c, double gauche, double haut, double largeur, double hauteur)
{
    c.gauche = gauche;
    c.haut = haut;
    c.largeur = largeur;
    c.hauteur = hauteur;
    appliquer(c);
}

void TableControles::placer(const QString& nom, double gauche, double haut, double largeur,
                            double hauteur)
{
    if (Controle* c = trouver(nom))
        placer(*c, gauche, haut, largeur, hauteur);
}

TableControles::~TableControles()
{
    qDeleteAll(m_controles);
}

void appliquer(const Controle& c)
{
    if (!c.widget)
        return;
    if (c.aPolice) {
        QFont f = c.widget->font();
        f.setFamily(c.police);
        if (c.taillePolice > 0)
            f.setPointSizeF(c.taillePolice);
        f.setBold(c.gras);
        c.widget->setFont(f);
    }
    if (c.aTaille) {
        if (c.genre == Genre::Combo) {
            // A combo box's height follows its font.
            c.widget->move(enPixels(c.gauche), enPixels(c.haut));
            c.widget->resize(enPixels(c.largeur), c.widget->sizeHint().height());
        } else {
            c.widget->setGeometry(enPixels(c.gauche), enPixels(c.haut), enPixels(c.largeur),
                                  enPixels(c.hauteur));
        }
    }
}

bool ExistProperty(const Controle& c, const QString& propriete)
{
    const QString p = propriete.toLower();
    if (p == QLatin1String("width") || p == QLatin1String("height") || p == QLatin1String("left")
        || p == QLatin1String("top"))
        return c.aTaille;
    if (p == QLatin1String("font"))
        return c.aPolice;
    return c.objet && c.objet->property(propriete.toUtf8().constData()).isValid();
}

void mettre_a_echelle(TableControles& table, double f, PolitiquePolice politique,
                      const QString& police_ecran, bool grasOff)
{
    for (Controle* c : table.tous()) {
        if (c->genre == Genre::Combo) {
            c->gauche *= f;
            c->haut *= f;
            c->largeur *= f;
            if (ExistProperty(*c, QStringLiteral("Font"))) {
                c->taillePolice *= f;
                if (politique == PolitiquePolice::PolicesEtCombos
                    || politique == PolitiquePolice::CombosSeulement)
                    c->police = police_ecran;
                if (grasOff)
                    c->gras = false;
            }
            appliquer(*c);
            continue;
        }
        if (ExistProperty(*c, QStringLiteral("Width")) && ExistProperty(*c, QStringLiteral("Height"))) {
            c->gauche *= f;
            c->haut *= f;
            c->largeur *= f;
            c->hauteur *= f;
        }
        if (ExistProperty(*c, QStringLiteral("Font"))) {
            c->taillePolice *= f;
            if (politique == PolitiquePolice::PolicesEtCombos || politique == PolitiquePolice::Polices)
                c->police = police_ecran;
            if (grasOff)
                c->gras = false;
        }
        appliquer(*c);
    }
}

void dimensionner(QWidget* forme, double largeurTwips, double hauteurTwips)
{
    forme->setProperty("rt_largeur_twips", largeurTwips);
    forme->setProperty("rt_hauteur_twips", hauteurTwips);
    forme->resize(enPixels(largeurTwips), enPixels(hauteurTwips));
}

QSizeF tailleTwips(const QWidget* forme)
{
    const QVariant l = forme->property("rt_largeur_twips");
    const QVariant h = forme->property("rt_hauteur_twips");
    if (l.isValid() && h.isValid())
        return QSizeF(l.toDouble(), h.toDouble());
    return QSizeF(enTwips(forme->width()), enTwips(forme->height()));
}

void centrer(QWidget* forme)
{
    const QSizeF e = ecranTwips();
    const QSizeF t = tailleTwips(forme);
    const long long gauche = (static_cast<long long>(std::llround(e.width())) - static_cast<long long>(std::llround(t.width()))) / 2;
    const long long haut = (static_cast<long long>(std::llround(e.height())) - static_cast<long long>(std::llround(t.height()))) / 2;
    forme->move(enPixels(static_cast<double>(gauche)), enPixels(static_cast<double>(haut)));
}

void centrerSur(QWidget* forme, QWidget* proprietaire)
{
    if (!proprietaire)
        proprietaire = QApplication::activeWindow();
    if (!proprietaire || proprietaire == forme) {
        centrer(forme);
        return;
    }
    const QRect r = proprietaire->frameGeometry();
    forme->move(r.center() - QPoint(forme->width() / 2, forme->height() / 2));
}

} // namespace rt
