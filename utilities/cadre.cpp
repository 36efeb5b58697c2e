#include "utilities/cadre.h"

#include "runtime/apercu_clavier.h"
#include "runtime/couleurs.h"
#include "runtime/enregistrements.h"
#include "runtime/menus.h"
#include "runtime/programme.h"
#include "utilities/demarrage.h"
#include "utilities/etat.h"
#include "utilities/images.h"
#include "utilities/intro.h"
#include "utilities/textes.h"

#include <QChildEvent>
#include <QCloseEvent>
#include <QMenuBar>
#include <QScreen>
#include <QStyleOptionTitleBar>

#include <algorithm>
#include <cmath>
#include <limits>

namespace kal {

void italique(QWidget* w)
{
    QFont f = w->font();
    f.setItalic(true);
    w->setFont(f);
}

void filtrer_saisie(QLineEdit* champ, QString (*filtre)(const QString&))
{
    champ->setMaxLength(std::numeric_limits<int>::max());
    QObject::connect(champ, &QLineEdit::textEdited, champ, [champ, filtre](const QString& texte) {
        const QString f = filtre(texte);
        if (f == texte)
            return;
        const int pos = champ->cursorPosition();
        champ->setText(f);
        champ->setCursorPosition(std::min<int>(pos, f.size()));
    });
}

MDIForm1::MDIForm1()
{
    setObjectName(QString::fromUtf8(NOM));
    setWindowTitle(QStringLiteral("Util_tavoro"));
    setWindowIcon(images::icone());
    zone = new QMdiArea(this);
    zone->setObjectName(QStringLiteral("zone"));
    zone->setBackground(Qt::white);
    // A child keeps the state it was designed with when it comes to the
    // front: the maximised ones are kept so below, the others open at their
    // design size.
    zone->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    // A child taller or wider than the frame is reached by scrolling.
    zone->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    zone->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(zone);
    // Created now so that its height is part of the frame from the start.
    menuBar()->setObjectName(QStringLiteral("menus"));
    connect(zone, &QMdiArea::subWindowActivated, this, &MDIForm1::activee);
}

void MDIForm1::charger()
{
    // The drive is always "" here, so there is no drive to make current.
    g.lecteur_appli.clear();
    g.dossier_appli = rt::dossierProgramme();
    // What a station killed in the middle of a save left behind goes,
    // unless a station is still writing it.
    rt::supprimerTemporairesAbandonnes(g.dossier_appli);
    // On a screen too small for the design the frame and its children
    // shrink; the frame's menu bar keeps its size, and only the area of
    // the children below it scales.
    const int barre = hauteurBarre();
    g.facteur_ecran = facteurPourEcran(barre);
    const double f = g.facteur_ecran;
    const double barreTwips = rt::enTwips(barre);
    rt::dimensionner(this, kLargeurDessin * f, barreTwips + (kHauteurDessin - barreTwips) * f);
    rt::centrer(this);
    textes_anglais();
    rt::forme<Intro>();
}

int MDIForm1::hauteurBarre() const
{
    // Empty until a child shows its menus: measured with one menu in it.
    QMenuBar essai;
    essai.setFont(menuBar()->font());
    essai.addAction(QStringLiteral("File"));
    return std::max(menuBar()->sizeHint().height(), essai.sizeHint().height());
}

double MDIForm1::facteurPourEcran(int barre) const
{
    const QScreen* s = screen();
    if (!s)
        return 1.0;
    // The frame is designed for a screen at least 7590 twips high, as
    // Tavoro32's windows are: on a lower one it shrinks at least by
    // Tavoro32's factor. It never grows past its design.
    double f = std::min(1.0, rt::facteur_ecran_courant());
    // What keeps its size whatever the factor: the frame's menu bar, the
    // title bar of an editor that is not maximised, and the title bar and
    // borders the desktop puts around the frame (not known before the frame
    // is shown: as tall as a title bar of the frame's own children). On a
    // small screen they take a larger share of its height than the design
    // gave them, and the children's area shrinks further so that they
    // still fit on the screen.
    QStyleOptionTitleBar titre;
    titre.initFrom(this);
    const int hauteurTitre = style()->pixelMetric(QStyle::PM_TitleBarHeight, &titre, this);
    const int bord = style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, this);
    const QRect dispo = s->availableGeometry();
    const double zone = kHauteurDessin - rt::enTwips(barre);
    const double place = rt::enTwips(dispo.height() - barre - hauteurTitre - (hauteurTitre + 2 * bord));
    if (zone > 0 && place > 0)
        f = std::min(f, place / zone);
    const double largeur = rt::enTwips(dispo.width() - 4 * bord);
    if (largeur > 0)
        f = std::min(f, largeur / kLargeurDessin);
    return f;
}

void MDIForm1::montrerMenus(FormeEnfant* enfant)
{
    QMenuBar* barre = menuBar();
    for (QAction* a : barre->actions())
        barre->removeAction(a);
    barre->addActions(enfant->barreMenus());
}

void MDIForm1::faireDeLaPlace(FormeEnfant* enfant)
{
    int largeur = 0, hauteur = 0;
    if (enfant->isMaximized()) {
        // It takes the whole area below the menu bar (also before the
        // frame is shown and laid out): what its controls need past that.
        const int cadre = 2 * zone->frameWidth();
        largeur = std::max(0, enfant->contenu->minimumWidth() + cadre - width());
        hauteur = std::max(0, hauteurBarre() + enfant->contenu->minimumHeight() + cadre - height());
    } else {
        const QSize vue = zone->viewport()->size();
        largeur = std::max(0, enfant->x() + enfant->width() - vue.width());
        hauteur = std::max(0, enfant->y() + enfant->height() - vue.height());
    }
    if (largeur == 0 && hauteur == 0)
        return;
    const QScreen* s = screen();
    if (!s)
        return;
    const QSize bord = frameGeometry().size() - size();
    const QSize place = s->availableGeometry().size() - bord;
    resize(QSize(width() + largeur, height() + hauteur).boundedTo(place).expandedTo(size()));
    rt::garderSurEcran(this);
}

void MDIForm1::activee(QMdiSubWindow* fenetre)
{
    // The area has no active child while the frame itself is inactive: the
    // menus of the last active child stay.
    auto* enfant = qobject_cast<FormeEnfant*>(fenetre);
    if (!enfant)
        return;
    montrerMenus(enfant);
    // Children designed maximised stay so when they come back to the front.
    if (enfant->maximisee() && !enfant->isMaximized())
        enfant->showMaximized();
}

void MDIForm1::mettreDevant(FormeEnfant* enfant)
{
    if (!enfant)
        return;
    zone->setActiveSubWindow(enfant);
    montrerMenus(enfant);
    // The frame's keyboard goes into the child: when the frame gets the
    // keyboard back (after a box shown while the child loaded), it is this
    // child that the area brings to the front, not the one the keyboard
    // was in before.
    enfant->prendreLeClavier();
}

void MDIForm1::closeEvent(QCloseEvent* e)
{
    e->ignore();
    if (rt::finEnCours())
        return;
    fermer_tout();
}

FormeEnfant::FormeEnfant(const QString& nom, double largeur, double hauteur, bool maximisee)
    : m_maximisee(maximisee)
{
    setObjectName(nom);
    // No control box: neither close nor minimise nor maximise buttons.
    setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowIcon(images::icone());
    contenu = new QWidget;
    contenu->setObjectName(QStringLiteral("contenu"));
    // The font of the controls that have none of their own.
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    contenu->setFont(f);
    contenu->installEventFilter(this);
    defilement = new QScrollArea;
    defilement->setObjectName(QStringLiteral("defilement"));
    defilement->setFrameShape(QFrame::NoFrame);
    defilement->setWidgetResizable(true);
    // It only scrolls: Tab goes from control to control, never onto it.
    defilement->setFocusPolicy(Qt::NoFocus);
    defilement->setWidget(contenu);
    setWidget(defilement);
    m_dessinTwips = QSizeF(largeur, hauteur);
    m_tailleDessin = QSize(rt::enPixels(largeur), rt::enPixels(hauteur));
    rt::dimensionner(this, largeur, hauteur);
}

void FormeEnfant::mettreAEchelle()
{
    const double f = g.facteur_ecran;
    if (f == 1.0)
        return;
    const QSizeF t = m_dessinTwips * f;
    m_tailleDessin = QSize(rt::enPixels(t.width()), rt::enPixels(t.height()));
    rt::dimensionner(this, t.width(), t.height());
    // The font of the controls that have none of their own shrinks with
    // them; the others keep their own font, at their size times f.
    QFont police = contenu->font();
    police.setPointSizeF(police.pointSizeF() * f);
    contenu->setFont(police);
    rt::mettre_a_echelle(controles, f, rt::PolitiquePolice::Aucune, QString());
    // A font's line does not shrink as fast as its size: a one-line label
    // (the logo's) keeps the height of a line, rounded up to whole points
    // as a screen of any scale draws it.
    for (rt::Controle* c : controles.tous()) {
        auto* l = qobject_cast<QLabel*>(c->widget);
        if (!l || l->wordWrap() || !c->aTaille)
            continue;
        const double ligne = rt::enTwips(static_cast<int>(std::ceil(QFontMetricsF(l->font()).height())));
        if (c->hauteur < ligne)
            controles.placer(*c, c->gauche, c->haut, c->largeur, ligne);
    }
}

void FormeEnfant::tenirLesLegendes()
{
    if (g.facteur_ecran >= 1.0)
        return;
    // A font does not shrink as evenly as the design: at a small factor a
    // caption may need a little more than its scaled label (one more
    // wrapped line, the logo's big letter a point wider). The label grows
    // to hold it, to the right for one line, downwards for several.
    for (rt::Controle* c : controles.tous()) {
        auto* l = qobject_cast<QLabel*>(c->widget);
        if (!l || !c->aTaille || l->text().isEmpty() || l->textFormat() == Qt::RichText)
            continue;
        const QFontMetrics fm = l->fontMetrics();
        const QRect r = l->contentsRect();
        const int bordL = l->width() - r.width(), bordH = l->height() - r.height();
        const int drapeaux = int(l->alignment()) | (l->wordWrap() ? int(Qt::TextWordWrap) : 0);
        const QRect besoin = fm.boundingRect(QRect(0, 0, r.width(), 1 << 20), drapeaux, l->text());
        double largeur = c->largeur, hauteur = c->hauteur;
        if (!l->wordWrap() && besoin.width() > r.width())
            largeur = rt::enTwips(besoin.width() + bordL);
        if (besoin.height() > r.height() && (l->wordWrap() || besoin.width() <= r.width()))
            hauteur = rt::enTwips(besoin.height() + bordH);
        if (largeur != c->largeur || hauteur != c->hauteur)
            controles.deplacer(*c, c->gauche, c->haut, largeur, hauteur);
    }
}

void FormeEnfant::charger()
{
    // A child loads its frame first, so the text table is filled when its
    // own load takes its captions.
    MDIForm1* cadre = rt::forme<MDIForm1>();
    mettreAEchelle();
    chargerForme();
    tenirLesLegendes();
    if (!cadre)
        return;
    cadre->zone->addSubWindow(this);
    mesurerContenu();
    if (m_maximisee) {
        showMaximized();
        cadre->faireDeLaPlace(this);
    } else {
        // The design size is the client area's: the title bar and the
        // borders come on top of it.
        show();
        resize(size() + m_tailleDessin - defilement->size());
        cadre->faireDeLaPlace(this);
    }
    m_charge = true;
    redimensionnee();
    cadre->mettreDevant(this);
}

void FormeEnfant::prendreLeClavier()
{
    QWidget* f = focusWidget();
    if (!f || !contenu->isAncestorOf(f) || !f->isVisible() || !f->isEnabled())
        f = rt::premierArretTab(contenu);
    if (f)
        f->setFocus(Qt::OtherFocusReason);
    else
        setFocus(Qt::OtherFocusReason);
}

QLabel* FormeEnfant::etiquette(const QString& nom, double gauche, double haut, double largeur, double hauteur)
{
    auto* e = new QLabel(contenu);
    e->setObjectName(nom);
    e->setTextFormat(Qt::PlainText);
    e->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    e->setWordWrap(true);
    controles.ajouter(e, rt::Genre::Etiquette, gauche, haut, largeur, hauteur);
    return e;
}

QLabel* FormeEnfant::etiquette(const QString& nom, double gauche, double haut, double largeur, double hauteur,
                               double taille, bool gras)
{
    QLabel* e = etiquette(nom, gauche, haut, largeur, hauteur);
    controles.police(*controles.trouver(e), QStringLiteral("Arial"), taille, gras);
    return e;
}

QPushButton* FormeEnfant::bouton(const QString& nom, double gauche, double haut, double largeur, double hauteur)
{
    auto* b = new QPushButton(contenu);
    b->setObjectName(nom);
    b->setAutoDefault(false);
    controles.ajouter(b, rt::Genre::Bouton, gauche, haut, largeur, hauteur);
    return b;
}

std::pair<QLabel*, QLabel*> FormeEnfant::logo(const QString& nomT, double gaucheT, double hautT,
                                              const QString& nomAvoro, double gaucheAvoro, double hautAvoro,
                                              bool tGras)
{
    QLabel* t = etiquette(nomT, gaucheT, hautT, 225, 540, 24, tGras);
    t->setWordWrap(false);
    t->setText(QStringLiteral("T"));
    rt::setEncre(t, Qt::red);
    if (!tGras)
        italique(t);
    // The big letter whole: its bar runs above the rest of the word.
    const QFontMetrics fm(t->font());
    const double largeurT = rt::enTwips(fm.boundingRect(QRect(), Qt::AlignLeft | Qt::AlignTop, t->text()).width());
    controles.placer(*controles.trouver(t), gaucheT, hautT, std::max(225.0, largeurT), 540);
    QLabel* avoro = etiquette(nomAvoro, gaucheAvoro, hautAvoro, 645, 225, 9.75, true);
    avoro->setWordWrap(false);
    avoro->setText(QStringLiteral("avoro"));
    italique(avoro);
    return {t, avoro};
}

QMenu* FormeEnfant::ajouterMenu(const QString& nom)
{
    auto* m = new QMenu(this);
    m->setObjectName(nom);
    m_barre.append(m->menuAction());
    return m;
}

QAction* FormeEnfant::ajouterCommande(const QString& nom)
{
    auto* a = new QAction(this);
    a->setObjectName(nom);
    m_barre.append(a);
    return a;
}

void FormeEnfant::closeEvent(QCloseEvent* e)
{
    e->ignore();
}

void FormeEnfant::suitLaForme(QWidget* w, double marge)
{
    m_suiveurs.append(w);
    m_marge = std::max(m_marge, marge);
}

void FormeEnfant::mesurerContenu()
{
    QRect etendue;
    for (QObject* o : contenu->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (w && !w->isWindow() && !w->isHidden() && !m_suiveurs.contains(w))
            etendue |= w->geometry();
    }
    const int marge = rt::enPixels(m_marge);
    contenu->setMinimumSize(std::max(0, etendue.right() + 1 + marge), std::max(0, etendue.bottom() + 1 + marge));
}

bool FormeEnfant::eventFilter(QObject* o, QEvent* e)
{
    if (o == contenu) {
        switch (e->type()) {
        case QEvent::ChildAdded:
            if (auto* w = qobject_cast<QWidget*>(static_cast<QChildEvent*>(e)->child()))
                w->installEventFilter(this);
            break;
        case QEvent::Resize:
            if (m_charge)
                redimensionnee();
            break;
        default:
            break;
        }
        return QMdiSubWindow::eventFilter(o, e);
    }
    // A control shown, hidden, moved or resized may change what the client
    // area must hold.
    if (auto* w = qobject_cast<QWidget*>(o); w && w->parentWidget() == contenu) {
        switch (e->type()) {
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::Move:
        case QEvent::Resize:
            if (!m_suiveurs.contains(w))
                mesurerContenu();
            break;
        default:
            break;
        }
    }
    return QMdiSubWindow::eventFilter(o, e);
}

} // namespace kal
