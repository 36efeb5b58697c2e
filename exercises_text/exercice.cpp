#include "exercises_text/exercice.h"

#include "app/etat.h"
#include "app/feuille1.h"
#include "app/lanceur.h"
#include "app/textes_ui.h"
#include "runtime/apercu_clavier.h"
#include "runtime/formes.h"
#include "runtime/hasard.h"
#include "runtime/nombres.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <cmath>

namespace tav {

namespace {

// Running mean of a 16-bit field: sums in wide integers, counts saturate.
qint16 compte_plus_un(qint16 n) { return rt::sature16(static_cast<long long>(n) + 1); }

} // namespace

void cumuler_note(int k, int note)
{
    if (k < 1 || k > 15)
        return;
    auto& moyenne = g.fiche_eleve.notes[k];
    auto& nombre = g.fiche_eleve.nb_faits[k];
    if (nombre < 1)
        moyenne = rt::sature16(note);
    else
        moyenne = rt::sature16(static_cast<long long>(
            std::trunc((static_cast<double>(moyenne) * nombre + note) / (nombre + 1.0))));
    nombre = compte_plus_un(nombre);
}

void cumuler_vitesse(double vitesse, int note)
{
    FicheEleve& f = g.fiche_eleve;
    const double n = g.nb_exercices;
    const double x = f.vitesse != 0 ? (vitesse + n * f.vitesse) / (n + 1.0) : vitesse;
    long long v = rt::arrondi(x);
    if (v > 30000)
        v = 30000;
    f.vitesse = rt::sature32(v);

    const long long c = 10LL * note;
    if (f.comprehension != 0)
        f.comprehension = rt::sature32(rt::arrondi((n * f.comprehension + c) / (n + 1.0)));
    else
        f.comprehension = rt::sature32(c);
}

void ajouter_exercice()
{
    g.nb_exercices = rt::sature16(static_cast<long long>(g.nb_exercices) + 1);
}

double vitesse_mots(double mots, double secondes, double facteur)
{
    if (secondes == 0)
        return 0;
    return std::floor(mots / secondes) * facteur;
}

long long secondes_horloge() { return rt::arrondi(rt::Timer()); }

QString jeton(const Feuille1* f, int k)
{
    if (!f || k < 0 || k >= f->listemot->count())
        return QString();
    return f->listemot->item(k)->text();
}

QString jeton_texte(int k) { return jeton(rt::existante<Feuille1>(), k); }

// ---- The window ------------------------------------------------------------

FenetreExercice::FenetreExercice(const QString& nom, const QString& boiteAide, double largeurTwips,
                                 double hauteurTwips, double hauteurBandeTwips)
    : m_boiteAide(boiteAide)
{
    setObjectName(nom);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setWindowTitle(QString());

    aide = new QAction(texte(55), this);
    aide->setObjectName(QStringLiteral("aide"));
    menuBar()->addAction(aide);
    connect(aide, &QAction::triggered, this, &FenetreExercice::aide_Click);

    zone = new QWidget(this);
    zone->setObjectName(QStringLiteral("zone"));
    zone->setAutoFillBackground(true);
    setCentralWidget(zone);

    Picture1 = new QWidget(zone);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setAutoFillBackground(true);
    m_hauteurBande = hauteurBandeTwips;

    const double fe = g.facteur();
    m_tailleDessin = QSizeF(largeurTwips * fe, hauteurTwips * fe);
    rt::dimensionner(this, m_tailleDessin.width(), m_tailleDessin.height());
    rt::couvrirEcran(this);

    qApp->installEventFilter(this);
}

FenetreExercice::~FenetreExercice() { qApp->removeEventFilter(this); }

void FenetreExercice::mettreAEchelle() { mettreAEchelle(rt::PolitiquePolice::Polices); }

void FenetreExercice::mettreAEchelle(rt::PolitiquePolice politique, bool grasOff)
{
    const double fe = g.facteur();
    rt::mettre_a_echelle(controles, fe, politique, g.police_ecran, grasOff);
    m_hauteurBande = m_hauteurBande * fe;
    placerBande();
}

void FenetreExercice::placerBande()
{
    const int h = rt::enPixels(m_hauteurBande);
    Picture1->setGeometry(0, zone->height() - h, zone->width(), h);
    Picture1->raise();
    rt::degagerBande(controles, Picture1);
}

void FenetreExercice::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    placerBande();
}

void FenetreExercice::closeEvent(QCloseEvent* e)
{
    // Only the window's own End (or its time limit) closes it.
    if (!m_fin && rt::Registre::existante(objectName()) == this) {
        e->ignore();
        return;
    }
    QMainWindow::closeEvent(e);
}

void FenetreExercice::aide_Click()
{
    if (m_boiteAide.isEmpty())
        return;
    QWidget* boite = rt::Registre::charger(m_boiteAide);
    // Named after its exercise, as when the main window's Exercises menu
    // shows it.
    if (boite && !accessibleName().isEmpty())
        boite->setAccessibleName(accessibleName() + QStringLiteral(": instructions"));
    montrerModal(boite);
}

void FenetreExercice::montrerModal(QWidget* boite)
{
    if (boite)
        tav::montrer_modal(boite);
}

bool FenetreExercice::boiteModaleOuverte() { return QApplication::activeModalWidget() != nullptr; }

bool FenetreExercice::commencerFin()
{
    if (m_fin)
        return false;
    m_fin = true;
    return true;
}

void FenetreExercice::fermer()
{
    m_fin = true;
    if (Feuille1* f = rt::existante<Feuille1>()) {
        f->Image1->setVisible(true);
        f->Texte1->setVisible(true);
        // The keyboard goes back to the main window, with or without a
        // window manager to hand it over.
        if (isActiveWindow())
            f->activateWindow();
    }
    rt::Registre::decharger(this);
}

void FenetreExercice::devenirEnfant()
{
    setWindowState(Qt::WindowNoState);
    // The native window made for the menu bar goes: the window draws inside
    // its new parent's.
    destroy();
}

void FenetreExercice::cocherTuteurSelon(int slot, int seuil)
{
    if (Feuille1* f = rt::existante<Feuille1>())
        if (QAction* a = f->action(QStringLiteral("tuteur")))
            a->setChecked(g.fiche_eleve.notes[slot] < seuil);
}

bool FenetreExercice::modeTuteur()
{
    Feuille1* f = rt::existante<Feuille1>();
    QAction* a = f ? f->action(QStringLiteral("tuteur")) : nullptr;
    return a && a->isChecked();
}

bool FenetreExercice::apercuTouche(QKeyEvent*) { return false; }

void FenetreExercice::setBoutonFin(QAbstractButton* b) { m_boutonFin = b; }

void FenetreExercice::showEvent(QShowEvent* e)
{
    // The window opens with the focus on its work, or on nothing: never on
    // End, where the first Space or Enter would end what has just begun.
    if (m_boutonFin && !e->spontaneous()) {
        QWidget* premier = focusWidget() ? focusWidget() : rt::premierArretTab(this);
        if (premier == m_boutonFin)
            zone->setFocus(Qt::OtherFocusReason);
    }
    QMainWindow::showEvent(e);
}

namespace {

bool estTabulation(const QKeyEvent* e)
{
    return (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab)
           && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

bool estEntree(const QKeyEvent* e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }

} // namespace

bool FenetreExercice::toucheDeFin(QWidget* recepteur, QKeyEvent* e)
{
    if (!m_boutonFin || recepteur != m_boutonFin)
        return false;
    if (estTabulation(e)) {
        // Tab is no typing: the pupil moves on (or, End being the only
        // stop, comes back to it).
        m_frappeSurFin = false;
        rt::tabuler(this, e->key() == Qt::Key_Tab);
        return true;
    }
    const bool espace = e->key() == Qt::Key_Space;
    if ((espace && !m_frappeSurFin) || estEntree(e)) {
        if (!e->isAutoRepeat() && m_boutonFin->isVisible() && m_boutonFin->isEnabled())
            m_boutonFin->click();
        return true;
    }
    // A character typed here is not meant for End: neither it nor the
    // blank that separates it from the next word presses it.
    if (!espace && !e->text().isEmpty() && e->text().at(0).isPrint())
        m_frappeSurFin = true;
    return true;
}

bool FenetreExercice::toucheDeBouton(QWidget* recepteur, QKeyEvent* e)
{
    auto* b = qobject_cast<QAbstractButton*>(recepteur);
    if (!b || b->isCheckable() || (e->modifiers() & ~Qt::KeypadModifier))
        return false;
    if (e->key() != Qt::Key_Space && !estEntree(e))
        return false;
    // Pressed here: a push button takes Enter by itself only in a dialog
    // box, and Space must not reach the exercise's own keys on its way.
    if (!e->isAutoRepeat() && b->isVisible() && b->isEnabled())
        b->click();
    return true;
}

bool est_dans(QObject* o, QWidget* fenetre)
{
    // A window placed inside a frame is not its controls' top-level window:
    // the test follows the parents, which stop at any window of its own.
    auto* w = qobject_cast<QWidget*>(o);
    return w && fenetre && (w == fenetre || fenetre->isAncestorOf(w));
}

bool FenetreExercice::suiteDuTrajet(const QEvent* e, const QWidget* w) const
{
    return e == m_trajet.evenement && m_trajet.recepteur && !m_trajet.recepteur->isWindow()
           && w == m_trajet.recepteur->parentWidget();
}

bool FenetreExercice::eventFilter(QObject* o, QEvent* e)
{
    // A key event that the control it was sent to leaves unaccepted travels
    // on to that control's parent, then to the parent's parent, as the same
    // event object: the preview must see it at its first stop only. Qt
    // builds key events on the stack, so a later key (after a held Shift,
    // or pressed while another is still down) can sit at the very address
    // of an earlier one: the address alone tells nothing. A step of the
    // journey is the same object at the direct parent of the last stop with
    // no other key event of this window in between; every new key press is
    // announced by a shortcut override first, and a release ends a key.
    switch (e->type()) {
    case QEvent::FocusIn:
        if (o == m_boutonFin)
            m_frappeSurFin = false;
        break;
    case QEvent::ShortcutOverride:
    case QEvent::KeyRelease:
        if (est_dans(o, this))
            m_trajet = {};
        break;
    case QEvent::KeyPress:
        if (est_dans(o, this) && !m_fin) {
            auto* w = static_cast<QWidget*>(o);
            if (suiteDuTrajet(e, w)) {
                m_trajet.recepteur = w;
                return false;
            }
            m_trajet = {e, w};
            auto* k = static_cast<QKeyEvent*>(e);
            if (toucheDeFin(w, k))
                return true;
            // Tab moves the focus within this window, whatever control has
            // it (a text box would take it as a character), unless it is
            // one of the exercise's keys.
            if (estTabulation(k) && !(k->key() == Qt::Key_Tab && tabulationExercice())) {
                rt::tabuler(this, k->key() == Qt::Key_Tab);
                return true;
            }
            // The keys of the focused button are its own: the pupil who
            // went to it with Tab means to press it.
            const bool avale = toucheDeBouton(w, k) || apercuTouche(k);
            // Keys of a box the preview or the button opened went to the
            // box; this key's journey goes on from here.
            m_trajet = {e, w};
            return avale;
        }
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(o, e);
}

} // namespace tav
