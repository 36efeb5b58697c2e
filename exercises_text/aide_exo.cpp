#include "exercises_text/aide_exo.h"

#include "app/couleurs_programme.h"
#include "app/etat.h"
#include "app/feuille1.h"
#include "app/textes_ui.h"
#include "exercises_text/images_exercices.h"
#include "runtime/couleurs.h"
#include "runtime/formes.h"
#include "runtime/nombres.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <cmath>

namespace tav {

namespace {

const QColor kBleuFonce(0, 0, 128);
const QColor kVertMot(0, 128, 0);
const QColor kBlanc(255, 255, 255);
const QColor kJauneSurvol(255, 255, 0);

// The window's top as designed, in twips; callers may move it.
constexpr double kHautDessin = 2310;

void transferer(const QString& mot)
{
    if (Feuille1* f = rt::existante<Feuille1>())
        f->transfert->setText(mot);
}

} // namespace

AideExo::AideExo() : rt::Boite(QString::fromUtf8(NOM)), m_haut(kHautDessin)
{
    auto image = [this](const QString& nom, double l, double t, double w, double h, const QPixmap& p) {
        auto* e = new QLabel(this);
        e->setObjectName(nom);
        e->setScaledContents(true);
        e->setPixmap(p);
        e->setAttribute(Qt::WA_TransparentForMouseEvents);
        controles.ajouter(e, rt::Genre::Image, l, t, w, h);
        return e;
    };

    Etiquette1 = new QLabel(this);
    Etiquette1->setObjectName(QStringLiteral("Etiquette1"));
    Etiquette1->setTextFormat(Qt::PlainText);
    Etiquette1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Etiquette1->setWordWrap(true);
    Etiquette1->setAttribute(Qt::WA_TransparentForMouseEvents);
    rt::setEncre(Etiquette1, kBleuFonce);
    controles.police(controles.ajouter(Etiquette1, rt::Genre::Etiquette, 2145, 30, 2700, 975),
                     QStringLiteral("Arial"), 9.75);

    for (int i = 0; i < kNbMots; ++i) {
        auto* e = new QLabel(QString(8, QLatin1Char(' ')), this);
        e->setObjectName(QStringLiteral("Etiquette2(%1)").arg(i));
        e->setTextFormat(Qt::PlainText);
        e->setFrameShape(QFrame::Box);
        e->setLineWidth(1);
        e->setCursor(Qt::PointingHandCursor);
        // Hovering paints the word yellow, without a button pressed.
        e->setMouseTracking(true);
        // The keyboard reaches each word too (Tab, or the arrows from one
        // word to the next) and picks it with Space or Enter.
        e->setFocusPolicy(Qt::StrongFocus);
        e->installEventFilter(this);
        rt::setFond(e, kBlanc);
        rt::setEncre(e, kVertMot);
        controles.police(controles.ajouter(e, rt::Genre::Etiquette, 75, 45 + 405.0 * i, 975, 375),
                         QStringLiteral("Arial"), 12);
        e->hide();
        Etiquette2.append(e);
    }

    Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setAutoDefault(false);
    controles.police(controles.ajouter(Command1, rt::Genre::Bouton, 3600, 2385, 1080, 675),
                     QStringLiteral("Arial"), 9.75, true);

    Dessin1 = image(QStringLiteral("Dessin1"), 3600, 1320, 1050, 975, images_exo::figure_doute());
    Dessin1->hide();
    dessin2 = image(QStringLiteral("dessin2"), 3600, 1320, 1050, 975, images_exo::figure_idee());
    hand = image(QStringLiteral("hand"), 2880, 2400, 555, 1200, images_exo::main_debout());
    hand->hide();
    handbis = image(QStringLiteral("handbis"), 2160, 2280, 1200, 555, images_exo::main_couchee());

    // Load. The design size (4920 x 4440) is replaced by a larger one.
    const double f = g.facteur_ecran;
    rt::dimensionner(this, 5010 * f, 4920 * f);
    rt::mettre_a_echelle(controles, f, rt::PolitiquePolice::PolicesEtCombos, g.police_ecran);
    rt::setFond(Command1, couleur::vert_bouton);
    rt::setFond(this, couleur::vert);
    setWindowTitle(texte(55)); // "Help"
    Etiquette1->setText(texte(81));
    indice_survol = 0;
    ajusterTailles();
    placer();

    connect(Command1, &QPushButton::clicked, this, &AideExo::ok);
}

void AideExo::setHautTwips(double haut)
{
    m_haut = haut;
    placer();
}

void AideExo::setHauteurTwips(double hauteur)
{
    rt::dimensionner(this, rt::tailleTwips(this).width(), hauteur);
    placer();
}

void AideExo::placerMessage(double gauche, double largeur)
{
    rt::Controle* c = controles.trouver(Etiquette1);
    controles.placer(*c, gauche, c->haut, largeur, c->hauteur);
    ajusterTailles();
}

void AideExo::setTaillePoliceMessage(double points)
{
    rt::Controle* c = controles.trouver(Etiquette1);
    controles.police(*c, c->police, points, c->gras);
    ajusterTailles();
}

void AideExo::proposer(int i, const QString& mot)
{
    if (i < 0 || i >= Etiquette2.size())
        return;
    Etiquette2[i]->setText(QLatin1Char(' ') + mot + QLatin1Char(' '));
    Etiquette2[i]->show();
    ajusterTailles();
}

void AideExo::montrerDuDoigt(int i, double points)
{
    if (i < 0 || i >= Etiquette2.size())
        return;
    rt::Controle* c = controles.trouver(Etiquette2[i]);
    controles.police(*c, c->police, points, c->gras);
    m_motMontre = i;
    ajusterTailles();
}

void AideExo::placerMain()
{
    // The finger (the picture's left end) just right of the word, at the
    // word's middle height.
    if (m_motMontre < 0)
        return;
    const rt::Controle* mot = controles.trouver(Etiquette2[m_motMontre]);
    rt::Controle* main = controles.trouver(handbis);
    const double f = g.facteur();
    controles.deplacer(*main, mot->gauche + mot->largeur + 60 * f, mot->haut + (mot->hauteur - main->hauteur) / 2,
                       main->largeur, main->hauteur);
}

void AideExo::ajusterTailles()
{
    // The message keeps its width and takes the height of its lines.
    if (rt::Controle* c = controles.trouver(Etiquette1)) {
        const int h = Etiquette1->heightForWidth(Etiquette1->width());
        if (h > 0)
            controles.placer(*c, c->gauche, c->haut, c->largeur, rt::enTwips(h));
    }
    // Each word takes the size of its caption.
    for (QLabel* e : std::as_const(Etiquette2)) {
        rt::Controle* c = controles.trouver(e);
        const QSize t = e->sizeHint();
        controles.placer(*c, c->gauche, c->haut, rt::enTwips(t.width()), rt::enTwips(t.height()));
    }
    placerMain();
}

void AideExo::placer()
{
    // Across the screen the popup is centred; its top is the design one
    // unless the caller moves it.
    const double ecran = rt::ecranTwips().width();
    const double largeur = rt::tailleTwips(this).width();
    const long long gauche = (std::llround(ecran) - std::llround(largeur)) / 2;
    move(rt::enPixels(static_cast<double>(gauche)), rt::enPixels(m_haut));
}

void AideExo::showEvent(QShowEvent* e)
{
    // Captions, fonts and widths may have changed since the load.
    ajusterTailles();
    // The popup opens on OK, as before the words took the keyboard: an
    // Enter pressed at once hands back no word.
    if (!focusWidget() || Etiquette2.contains(focusWidget()))
        Command1->setFocus(Qt::OtherFocusReason);
    rt::Boite::showEvent(e);
}

bool AideExo::toucheSurMot(int i, const QKeyEvent* e)
{
    if (e->modifiers() & ~Qt::KeypadModifier)
        return false;
    switch (e->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        choisir(i);
        return true;
    case Qt::Key_Up:
    case Qt::Key_Left:
    case Qt::Key_Down:
    case Qt::Key_Right: {
        // To the next word shown that way; the end word keeps the focus.
        const int pas = e->key() == Qt::Key_Up || e->key() == Qt::Key_Left ? -1 : 1;
        for (int j = i + pas; j >= 0 && j < Etiquette2.size(); j += pas) {
            if (Etiquette2[j]->isVisible()) {
                Etiquette2[j]->setFocus(Qt::OtherFocusReason);
                break;
            }
        }
        return true;
    }
    default:
        return false;
    }
}

bool AideExo::eventFilter(QObject* o, QEvent* e)
{
    const int i = Etiquette2.indexOf(qobject_cast<QLabel*>(o));
    if (i < 0)
        return rt::Boite::eventFilter(o, e);
    switch (e->type()) {
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton)
            m_appui = i;
        return true;
    case QEvent::MouseButtonRelease: {
        auto* m = static_cast<QMouseEvent*>(e);
        // A click: pressed and released over the same word.
        const bool clic = m->button() == Qt::LeftButton && m_appui == i
                          && Etiquette2[i]->rect().contains(m->position().toPoint());
        m_appui = -1;
        if (clic)
            choisir(i);
        return true;
    }
    case QEvent::MouseMove:
        survoler(i);
        return false;
    // The word the keyboard is on shows as the word under the pointer.
    case QEvent::FocusIn:
        survoler(i);
        return false;
    case QEvent::KeyPress:
        return toucheSurMot(i, static_cast<QKeyEvent*>(e)) || rt::Boite::eventFilter(o, e);
    default:
        return rt::Boite::eventFilter(o, e);
    }
}

void AideExo::choisir(int i)
{
    transferer(rt::Trim(Etiquette2[i]->text()));
    rt::Registre::decharger(this);
}

void AideExo::ok()
{
    transferer(QString());
    rt::Registre::decharger(this);
}

void AideExo::survoler(int i)
{
    if (indice_survol >= 0 && indice_survol < Etiquette2.size())
        rt::setFond(Etiquette2[indice_survol], kBlanc);
    rt::setFond(Etiquette2[i], kJauneSurvol);
    indice_survol = static_cast<qint16>(i);
}

void installer_aide_exo()
{
    rt::Registre::enregistrer(QString::fromUtf8(AideExo::NOM), [] { return new AideExo; });
}

} // namespace tav
