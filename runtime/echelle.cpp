/*
 * Keeps the place, size and font of each control of a form as doubles in a table of Controle
 * entries and derives the widget's pixels from them. A change is written to the entry first, then
 * pushed out by appliquer() (font, then place) or by poser() (place alone), so rounding to pixels
 * does not pile up in the stored values. A form registers its controls, then mettre_a_echelle()
 * multiplies the entries in place. The corrections rentrerDansConteneurs() and degagerBande()
 * measure real widgets, so they need containers and strip already at their final size.
 */
#include "runtime/echelle.h"

#include "runtime/style.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QGuiApplication>
#include <QApplication>
#include <QScreen>
#include <cmath>

namespace rt {

namespace {

// The control's twips geometry onto its widget, after its font: a combo
// box's height follows the font. Taller than its design (its frame and
// arrow keep their size at a small factor), it grows about the middle of
// its design place, never above its container's top.
void poser(const Controle& c)
{
    if (!c.widget || !c.aTaille)
        return;
    if (c.genre == Genre::Combo) {
        const int hauteur = c.widget->sizeHint().height();
        const int dessin = enPixels(c.hauteur);
        // At 96 DPI a design height of 315 twips is 21 pixels; a size hint of 27 moves the box up
        // by (27 - 21) / 2 = 3 pixels. A hint smaller than the design leaves the top where it was.
        int haut = enPixels(c.haut);
        if (hauteur > dessin && dessin > 0)
            haut = std::max(0, haut - (hauteur - dessin) / 2);
        c.widget->move(enPixels(c.gauche), haut);
        c.widget->resize(enPixels(c.largeur), hauteur);
    } else {
        c.widget->setGeometry(enPixels(c.gauche), enPixels(c.haut), enPixels(c.largeur), enPixels(c.hauteur));
    }
}

} // namespace

// The vertical DPI serves both axes, so a control keeps its proportions: 15 twips a pixel at 96
// DPI, 12 at 120. Without a screen, or with a DPI of zero or less, 96 is assumed, so the division
// is never by zero.
double twipsParPixel()
{
    const QScreen* s = QGuiApplication::primaryScreen();
    const double dpi = s ? s->logicalDotsPerInchY() : 96.0;
    return 1440.0 / (dpi > 0 ? dpi : 96.0);
}

// Rounds to the nearest pixel, halves away from zero: at 15 twips a pixel, 22 gives 1 and 23 gives
// 2. A position and a size rounded separately can add up to one pixel more than their sum rounded
// once.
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

// At 96 DPI, 1024 x 768 is 15360 x 11520 twips: the ratio 1.333 is not below 1.33, so the factor
// is 11520 / 7590 = 1.518. For 1280 x 1024 the ratio is 1.25 and 15360 / 7590 = 2.024 becomes
// 1.856.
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

// The name is copied from objectName() here, so it must be set before this call for trouver() to
// find it. Each entry is allocated on its own: the returned reference stays valid as the list
// grows, until the table is destroyed.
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

// Until this is called the entry counts as having no font, and scaling leaves the widget's font
// alone. A size of 0 or less keeps the widget's own point size.
Controle& TableControles::police(Controle& c, const QString& nom, double taille, bool gras)
{
    c.aPolice = true;
    c.police = nom;
    c.taillePolice = taille;
    c.gras = gras;
    appliquer(c);
    return c;
}

// Exact, case-sensitive match; of two controls with the same name, the one registered first is
// returned.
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

// A name that is not in the table is ignored without a word to the caller.
void TableControles::placer(const QString& nom, double gauche, double haut, double largeur,
                            double hauteur)
{
    if (Controle* c = trouver(nom))
        placer(*c, gauche, haut, largeur, hauteur);
}

void TableControles::deplacer(Controle& c, double gauche, double haut, double largeur, double hauteur)
{
    c.gauche = gauche;
    c.haut = haut;
    c.largeur = largeur;
    c.hauteur = hauteur;
    poser(c);
}

// Frees the entries only; the widgets and objects they point to are not deleted here.
TableControles::~TableControles()
{
    qDeleteAll(m_controles);
}

void appliquer(const Controle& c)
{
    if (!c.widget)
        return;
    if (c.aPolice) {
        // Starting from the widget's present font keeps what the entry does not hold, such as
        // italic or underline.
        QFont f = c.widget->font();
        f.setFamily(c.police);
        if (c.taillePolice > 0)
            f.setPointSizeF(c.taillePolice);
        f.setBold(c.gras);
        c.widget->setFont(f);
    }
    poser(c);
}

// The geometry names and "font" are matched in any case and answered from the entry, so a widget
// whose font was never given through police() answers false. Other names go to Qt as written,
// where case counts.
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

// The factor applies to the current values, not to a kept design: two calls with 0.8 would leave
// 0.64 of the original size.
void mettre_a_echelle(TableControles& table, double f, PolitiquePolice politique,
                      const QString& police_ecran, bool grasOff)
{
    for (Controle* c : table.tous()) {
        if (c->genre == Genre::Combo) {
            // Its height follows its font; the design's height is the
            // place it is centred on.
            c->gauche *= f;
            c->haut *= f;
            c->largeur *= f;
            c->hauteur *= f;
            if (ExistProperty(*c, QStringLiteral("Font"))) {
                c->taillePolice *= f;
                // The policy decides the family only; the point size has been scaled whatever it
                // says.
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
            // A control designed a few twips past its container's left or
            // top edge only ever showed the part inside: that part is what
            // it keeps.
            if (c->gauche < 0) {
                // The right edge stays put: left -60 and width 1200 at factor 0.5 become -30 and
                // 600, then 0 and 570. A control wholly outside ends with width 0.
                c->largeur = std::max(0.0, c->largeur + c->gauche);
                c->gauche = 0;
            }
            if (c->haut < 0) {
                c->hauteur = std::max(0.0, c->hauteur + c->haut);
                c->haut = 0;
            }
        }
        if (ExistProperty(*c, QStringLiteral("Font"))) {
            c->taillePolice *= f;
            if (politique == PolitiquePolice::PolicesEtCombos || politique == PolitiquePolice::Polices)
                c->police = police_ecran;
            if (grasOff)
                c->gras = false;
        }
        // An option's circle and a check box's box shrink with the control.
        if (c->widget && (c->genre == Genre::Option || c->genre == Genre::Case))
            mettreMarqueAEchelle(c->widget, f);
        appliquer(*c);
    }
}

// The exact twips are kept as properties because pixels lose them: at 96 DPI, 1000 twips become 67
// pixels, which read back as 1005.
void dimensionner(QWidget* forme, double largeurTwips, double hauteurTwips)
{
    forme->setProperty("rt_largeur_twips", largeurTwips);
    forme->setProperty("rt_hauteur_twips", hauteurTwips);
    forme->resize(enPixels(largeurTwips), enPixels(hauteurTwips));
}

// The size recorded by dimensionner() wins even if the window was resized since by other means.
QSizeF tailleTwips(const QWidget* forme)
{
    const QVariant l = forme->property("rt_largeur_twips");
    const QVariant h = forme->property("rt_hauteur_twips");
    if (l.isValid() && h.isValid())
        return QSizeF(l.toDouble(), h.toDouble());
    return QSizeF(enTwips(forme->width()), enTwips(forme->height()));
}

// A form larger than the screen gets a negative position, its overflow shared between both sides.
void centrer(QWidget* forme)
{
    const QSizeF e = ecranTwips();
    const QSizeF t = tailleTwips(forme);
    const long long gauche = (static_cast<long long>(std::llround(e.width())) - static_cast<long long>(std::llround(t.width()))) / 2;
    const long long haut = (static_cast<long long>(std::llround(e.height())) - static_cast<long long>(std::llround(t.height()))) / 2;
    forme->move(enPixels(static_cast<double>(gauche)), enPixels(static_cast<double>(haut)));
}

// Without an owner or an active window, or when that window is the form itself, the screen is
// used. The form's present pixel size counts, so size it first.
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

void rentrerDansConteneurs(TableControles& table)
{
    for (Controle* c : table.tous()) {
        if (!c->widget || !c->aTaille || c->genre == Genre::Combo)
            continue;
        const QWidget* p = c->widget->parentWidget();
        // A parent that is neither a window nor in the table has no place known here, so its
        // children are left alone. A container registered before its children is corrected first,
        // and they are then measured against its new size.
        if (!p || (!p->isWindow() && !table.trouver(p)))
            continue;
        const double largeur = enTwips(p->width());
        const double hauteur = enTwips(p->height());
        double l = c->gauche, t = c->haut, w = c->largeur, h = c->hauteur;
        // In a container 4500 wide, a control at 4000 of width 1000 moves to 3500; one of width
        // 5000 goes to 0 and is cut to 4500.
        if (l + w > largeur) {
            w = std::min(w, largeur);
            l = largeur - w;
        }
        if (t + h > hauteur) {
            h = std::min(h, hauteur);
            t = hauteur - h;
        }
        // Rounding to whole pixels must not push it out again.
        if (enPixels(l) + enPixels(w) > p->width())
            w = enTwips(p->width() - enPixels(l));
        // For example, at 15 twips a pixel in a container 100 pixels high, top 997.5 and height
        // 502.5 round to 67 + 34 = 101; the height becomes 33 pixels, 495 twips.
        if (enPixels(t) + enPixels(h) > p->height())
            h = enTwips(p->height() - enPixels(t));
        if (l != c->gauche || t != c->haut || w != c->largeur || h != c->hauteur)
            table.deplacer(*c, l, t, w, h);
    }
}

void degagerBande(TableControles& table, const QWidget* bande)
{
    if (!bande)
        return;
    // The strip's y counts from its parent's top, hence the test below that the control shares
    // that parent.
    const double hautBande = enTwips(bande->y());
    for (Controle* c : table.tous()) {
        auto* zone = qobject_cast<QAbstractScrollArea*>(c->widget);
        if (!zone || !c->aTaille || zone->parentWidget() != bande->parentWidget())
            continue;
        // The height before the cut, unless the control was placed again
        // since.
        double avant = c->hauteur;
        const QVariant coupe = zone->property("rt_hauteur_coupee");
        // Top 1000, height 3000 and a strip at 3500 give a cut to 2500. If the strip moves to
        // 3800, the height still equals the recorded cut, so 3000 is taken up again and cut to
        // 2800. A height changed in between differs from the record and becomes the new starting
        // point.
        if (coupe.isValid() && coupe.toDouble() == c->hauteur)
            avant = zone->property("rt_hauteur_avant_coupe").toDouble();
        // A control that starts below the strip's top gets height 0, not a negative one.
        const double h = std::max(0.0, std::min(avant, hautBande - c->haut));
        zone->setProperty("rt_hauteur_coupee", h);
        zone->setProperty("rt_hauteur_avant_coupe", avant);
        if (h != c->hauteur)
            table.deplacer(*c, c->gauche, c->haut, c->largeur, h);
    }
}

void couvrirEcran(QWidget* fenetre)
{
    const QScreen* s = fenetre->screen() ? fenetre->screen() : QGuiApplication::primaryScreen();
    if (s)
        fenetre->setGeometry(s->availableGeometry());
    fenetre->setWindowState(fenetre->windowState() | Qt::WindowMaximized);
}

void garderSurEcran(QWidget* fenetre)
{
    const QScreen* s = fenetre->screen() ? fenetre->screen() : QGuiApplication::primaryScreen();
    if (!s)
        return;
    const QRect ecran = s->availableGeometry();
    // The frame the window manager adds is known once the window is shown.
    const QRect cadre = fenetre->isVisible() ? fenetre->frameGeometry() : fenetre->geometry();
    QPoint p = cadre.topLeft();
    // QRect::right() is the last pixel inside, hence the + 1: on a screen 1024 wide, a window 300
    // wide at 900 moves to 724. The left bound is applied last, so a window wider than the screen
    // keeps its left edge in sight.
    p.setX(std::max(ecran.left(), std::min(p.x(), ecran.right() + 1 - cadre.width())));
    p.setY(std::max(ecran.top(), std::min(p.y(), ecran.bottom() + 1 - cadre.height())));
    // Moving by the difference holds whether the rectangle measured was the framed or the bare
    // one.
    if (p != cadre.topLeft())
        fenetre->move(fenetre->pos() + (p - cadre.topLeft()));
}

} // namespace rt
