/*
 * Shared parts of the sentence windows: labels that can be clicked or dragged onto one another,
 * helpers that make and size controls in twips, and the choice of sentences. A label tells its
 * window what happened through signals carrying its index. A press notes the starting point, a
 * long enough move turns it into a drag, and a release counts as a click only if no drag took
 * over. The dragged index travels as MIME data and comes out again in dropEvent(). Sizes go
 * through the TableControles, which holds each control's place in twips.
 */
#include "exercises_text/outils_phrases.h"

#include "app/couleurs_programme.h"
#include "app/etat.h"
#include "app/fabrique_controles.h"
#include "app/feuille1.h"
#include "exercises_text/exercice.h"
#include "runtime/boite_texte.h"
#include "runtime/couleurs.h"
#include "runtime/formes.h"
#include "runtime/hasard.h"
#include "runtime/nombres.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <climits>

namespace tav {

namespace {

// Drags of these labels now running (a drag runs its own loop).
int g_glissements = 0;

rt::Controle& controle(rt::TableControles& t, QWidget* w)
{
    // The widget must already be in the table; ajuster_a_la_legende(), which puts up with one that
    // is not, does its own lookup.
    rt::Controle* c = t.trouver(w);
    Q_ASSERT(c);
    return *c;
}

} // namespace

QColor fond_phrases() { return couleur::jaune_exercice; }
QColor bouton_phrases() { return couleur::vert_bouton; }
QColor legende_phrases() { return QColor(192, 64, 0); }
QColor encre_compteur() { return QColor(0, 0, 255); }

void peindre_fenetre_phrases(FenetreExercice* w, const QList<QPushButton*>& boutons)
{
    rt::setFond(w->zone, fond_phrases());
    rt::setFond(w->Picture1, fond_phrases());
    for (QPushButton* b : boutons)
        rt::setFond(b, bouton_phrases());
}

// ---- Labels of a control array ----------------------------------------------

EtiquetteActive::EtiquetteActive(int indice, QWidget* parent) : QLabel(parent), m_indice(indice)
{
    // By default QLabel guesses the format, and a sentence holding something like a tag would be
    // shown as markup.
    setTextFormat(Qt::PlainText);
}

void EtiquetteActive::setGlissable(bool glissable)
{
    m_glissable = glissable;
    // One switch makes the label both a source and a target of drags.
    setAcceptDrops(glissable);
}

QString EtiquetteActive::typeMime() { return QStringLiteral("application/x-tavoro32-etiquette"); }

int EtiquetteActive::indiceTransporte(const QMimeData* donnees)
{
    // Gives -1 for a missing object, another format, text that is not a number or a negative
    // number, so callers test only for a value below 0.
    if (!donnees || !donnees->hasFormat(typeMime()))
        return -1;
    bool ok = false;
    const int i = donnees->data(typeMime()).toInt(&ok);
    return ok && i >= 0 ? i : -1;
}

bool EtiquetteActive::glissementEnCours() { return g_glissements > 0; }

void EtiquetteActive::mousePressEvent(QMouseEvent* e)
{
    // Kept for two uses: measuring how far the pointer has gone, and holding the drag outline at
    // the point where the label was gripped.
    m_depart = e->position().toPoint();
    m_boutons = e->buttons();
    m_appuiGauche = e->button() == Qt::LeftButton;
    emit appui(m_indice, e->button());
}

void EtiquetteActive::mouseMoveEvent(QMouseEvent* e)
{
    // m_boutons is emptied when a drag starts, so the same press cannot start a second one.
    if (!m_glissable || e->buttons() == Qt::NoButton || m_boutons == Qt::NoButton)
        return;
    // The distance is the sum of both directions: with a threshold of 10, 6 across and 5 down make
    // 11 and start the drag.
    if ((e->position().toPoint() - m_depart).manhattanLength() < QApplication::startDragDistance())
        return;
    // Both are cleared before glisser(), which does not return until the drag ends; a release
    // arriving later is then no click.
    m_boutons = Qt::NoButton;
    m_appuiGauche = false;
    glisser();
}

void EtiquetteActive::mouseReleaseEvent(QMouseEvent* e)
{
    // Leaving the label before letting go cancels the click, as on a button.
    const bool clique =
        m_appuiGauche && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    m_appuiGauche = false;
    m_boutons = e->buttons();
    if (clique)
        emit clic(m_indice);
}

void EtiquetteActive::glisser()
{
    // The drag object takes ownership of this data in setMimeData().
    auto* donnees = new QMimeData;
    donnees->setData(typeMime(), QByteArray::number(m_indice));
    // No picture of the sentence: only the outline of the label follows
    // the pointer.
    QPixmap contour(size());
    contour.fill(Qt::transparent);
    {
        // The inner block ends the painter before the picture is handed to the drag.
        QPainter p(&contour);
        p.setPen(QPen(Qt::black, 1, Qt::DashLine));
        // A one-pixel pen draws the right and bottom sides one pixel beyond the rectangle, so it
        // is made smaller to keep them in the picture.
        p.drawRect(contour.rect().adjusted(0, 0, -1, -1));
    }
    QPointer<QDrag> glissement = new QDrag(this);
    glissement->setMimeData(donnees);
    glissement->setPixmap(contour);
    glissement->setHotSpot(m_depart);
    ++g_glissements;
    // Blocks until the drop or the cancel while events go on being handled. Only the file-wide
    // counter is touched afterwards, no member of the label, which may be gone by then.
    glissement->exec(Qt::MoveAction);
    --g_glissements;
}

bool EtiquetteActive::accepte(const QMimeData* donnees, QObject* source) const
{
    // Nothing here excludes the label being dragged, so depot can carry the same index twice and
    // the receiver has to expect it.
    if (!m_glissable || !isEnabled() || isHidden() || indiceTransporte(donnees) < 0)
        return false;
    // A drag from another window's labels is not ours to take.
    auto* origine = qobject_cast<QWidget*>(source);
    return !origine || origine->window() == window();
}

void EtiquetteActive::dragEnterEvent(QDragEnterEvent* e)
{
    if (accepte(e->mimeData(), e->source()))
        e->acceptProposedAction();
    else
        e->ignore();
}

void EtiquetteActive::dragMoveEvent(QDragMoveEvent* e)
{
    if (accepte(e->mimeData(), e->source()))
        e->acceptProposedAction();
    else
        e->ignore();
}

void EtiquetteActive::dropEvent(QDropEvent* e)
{
    // Checked again because the label may have been disabled or hidden since the drag entered it.
    if (!accepte(e->mimeData(), e->source())) {
        e->ignore();
        return;
    }
    e->acceptProposedAction();
    emit depot(m_indice, indiceTransporte(e->mimeData()));
}

// ---- Making the controls -----------------------------------------------------

QLabel* etiquette_phrases(rt::TableControles& t, QWidget* parent, const QString& nom, const PlaceTwips& r,
                          double taillePolice, bool gras)
{
    return creer_etiquette(t, parent, nom, r, {"Arial", taillePolice, gras}, Qt::AlignLeft | Qt::AlignVCenter);
}

EtiquetteActive* etiquette_active(rt::TableControles& t, QWidget* parent, const QString& nom, int indice,
                                  const PlaceTwips& r, double taillePolice)
{
    auto* e = new EtiquetteActive(indice, parent);
    e->setObjectName(nom);
    e->setMargin(0);
    t.police(t.ajouter(e, rt::Genre::Etiquette, r.gauche, r.haut, r.largeur, r.hauteur), QStringLiteral("Arial"),
             taillePolice);
    return e;
}

QPushButton* bouton_phrases(rt::TableControles& t, QWidget* parent, const QString& nom, const PlaceTwips& r)
{
    return creer_bouton(t, parent, nom, r, {"Arial", 9.75});
}

QLabel* legende_compteur(rt::TableControles& t, QWidget* parent, const QString& nom, const PlaceTwips& r,
                         double taillePolice)
{
    QLabel* e = etiquette_phrases(t, parent, nom, r, taillePolice);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e->setAutoFillBackground(false);
    rt::setEncre(e, legende_phrases());
    return e;
}

QLabel* compteur(rt::TableControles& t, QWidget* parent, const QString& nom, const PlaceTwips& r,
                 Qt::Alignment alignement)
{
    QLabel* e = etiquette_phrases(t, parent, nom, r, 9, true);
    e->setFrameShape(QFrame::Box);
    e->setAlignment(alignement | Qt::AlignVCenter);
    e->setAutoFillBackground(true);
    rt::setFond(e, Qt::white);
    rt::setEncre(e, encre_compteur());
    return e;
}

QLabel* image_phrases(rt::TableControles& t, QWidget* parent, const QString& nom, const PlaceTwips& r,
                      const QPixmap& image)
{
    auto* e = new QLabel(parent);
    e->setObjectName(nom);
    e->setPixmap(image);
    // The picture is stretched to the size given in twips, whatever its own size in pixels.
    e->setScaledContents(true);
    t.ajouter(e, rt::Genre::Image, r.gauche, r.haut, r.largeur, r.hauteur);
    return e;
}

// ---- Sizes and places in twips -----------------------------------------------

void ajuster_taille(rt::TableControles& t, QLabel* etiquette)
{
    rt::Controle& c = controle(t, etiquette);
    const QFontMetrics fm(etiquette->font());
    // A framed label keeps its text half an "x" from the frame on the side
    // it is aligned to.
    int retrait = etiquette->indent();
    // A negative indent is Qt's automatic one, worked out here by hand so that the size matches
    // what the label will draw.
    if (retrait < 0)
        retrait = etiquette->frameWidth() > 0 ? fm.horizontalAdvance(QLatin1Char('x')) / 2 - etiquette->margin() : 0;
    const Qt::Alignment a = etiquette->alignment();
    const int bord = 2 * (etiquette->frameWidth() + etiquette->margin());
    // For a left-aligned label with a 1-pixel frame, no margin and an "x" 6 pixels wide, the
    // indent is 3 and the frame takes 2, so a text of 40 needs 45. Centred text gets no indent.
    const int cadre = bord + ((a & (Qt::AlignLeft | Qt::AlignRight)) ? std::max(0, retrait) : 0);
    const int cadreHaut = bord + ((a & (Qt::AlignTop | Qt::AlignBottom)) ? std::max(0, retrait) : 0);
    const QString texte = etiquette->text();
    double largeur = c.largeur;
    // One line is the height kept for an empty text, so the label does not collapse.
    int hauteur = fm.height();
    if (etiquette->wordWrap()) {
        // With word wrap the width stays and only the height follows the text; at least one pixel
        // is kept for labels narrower than their frame.
        const int place = std::max(1, rt::enPixels(c.largeur) - cadre);
        if (!texte.isEmpty())
            hauteur = fm.boundingRect(QRect(0, 0, place, INT_MAX / 2), Qt::TextWordWrap, texte).height();
    } else {
        // Without word wrap, only line breaks in the text itself start a new line, and both width
        // and height follow.
        const QRect r = fm.boundingRect(QRect(0, 0, INT_MAX / 2, INT_MAX / 2), 0, texte);
        largeur = rt::enTwips(r.width() + cadre);
        if (!texte.isEmpty())
            hauteur = r.height();
    }
    t.placer(c, c.gauche, c.haut, largeur, rt::enTwips(hauteur + cadreHaut));
}

double haut_twips(rt::TableControles& t, QWidget* w) { return controle(t, w).haut; }

double hauteur_twips(rt::TableControles& t, QWidget* w) { return controle(t, w).hauteur; }

void placer_haut(rt::TableControles& t, QWidget* w, double haut)
{
    rt::Controle& c = controle(t, w);
    t.placer(c, c.gauche, haut, c.largeur, c.hauteur);
}

void ajuster_a_la_legende(rt::TableControles& t, QWidget* w)
{
    rt::Controle* c = t.trouver(w);
    if (!c)
        return;
    // The hint depends on the caption and the font, so set both before calling this.
    const QSize taille = w->sizeHint();
    t.placer(*c, c->gauche, c->haut, rt::enTwips(taille.width()), rt::enTwips(taille.height()));
}

// ---- The text ------------------------------------------------------------------

QStringList phrases_du_texte(const OptionsPhrases& regle)
{
    const Feuille1* f = rt::existante<Feuille1>();
    // The text is also left in the shared state, where it replaces the previous one; without a
    // Feuille1 it becomes empty.
    g.texte_courant = f ? f->Texte1->texte() : QString();
    return decouper_phrases(g.texte_courant, regle);
}

qint16 tirer_phrase(qsizetype nombre)
{
    const double r = rt::Rnd();
    // For 5 sentences, a draw of 0.83 gives 4.15 and so index 4, the last one.
    return rt::sature16(rt::Int(static_cast<double>(nombre) * r));
}

qsizetype choisir_phrase(const QStringList& phrases, qint16& suivante,
                         const std::function<bool(const QString&)>& utilisable)
{
    const qsizetype n = phrases.size();
    // Each sentence is tried at most once: with 3 sentences and suivante at 2, the order is 2, 0,
    // 1. An empty list skips the loop and gives -1.
    for (qsizetype essai = 0; essai < n; ++essai) {
        // A draw is always below the count; a list that shrank since wraps.
        const qsizetype i = (suivante >= 0 && suivante < n) ? suivante : 0;
        // Moved on before the test, so the next call starts after this sentence whether it was
        // taken or refused.
        suivante = static_cast<qint16>(i + 1 < n ? i + 1 : 0);
        if (utilisable(phrases.at(i)))
            return i;
    }
    return -1;
}

} // namespace tav
