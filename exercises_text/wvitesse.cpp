#include "exercises_text/wvitesse.h"

#include "app/boites.h"
#include "app/couleurs_programme.h"
#include "app/etat.h"
#include "app/feuille1.h"
#include "app/textes_ui.h"
#include "exercises_text/notes.h"
#include "pupils/eleves.h"
#include "runtime/boite_texte.h"
#include "runtime/couleurs.h"
#include "runtime/formes.h"
#include "runtime/hasard.h"
#include "runtime/messages.h"
#include "runtime/nombres.h"
#include "runtime/pointeur.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTextCursor>

namespace tav {

namespace {

const QColor kFondCompteur(255, 255, 0);
const QColor kEncreCompteur(0, 0, 255);

// Slot of this exercise in the pupil's record.
constexpr int kSlot = 8;
// Targets of a run, and the clicks a run needs to be recorded.
constexpr int kCibles = 10;
constexpr int kClicsMinimum = 8;
// Past this many seconds the window closes by itself.
constexpr long long kLimiteSecondes = 600;
// Random draws tried before the next drawable word after the last one is
// taken: a text with few long words among many short ones still ends.
constexpr int kEssaisMax = 1000;

QLabel* etiquette(Wvitesse* w, QWidget* parent, const QString& nom, double l, double t, double larg,
                  double haut, const QString& police, double taille, bool gras)
{
    auto* e = new QLabel(parent);
    e->setObjectName(nom);
    e->setTextFormat(Qt::PlainText);
    w->controles.police(w->controles.ajouter(e, rt::Genre::Etiquette, l, t, larg, haut), police, taille, gras);
    return e;
}

QPushButton* bouton(Wvitesse* w, QWidget* parent, const QString& nom, double l, double t, double larg,
                    double haut)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(nom);
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::StrongFocus);
    w->controles.police(w->controles.ajouter(b, rt::Genre::Bouton, l, t, larg, haut),
                        QStringLiteral("Arial"), 9.75);
    return b;
}

} // namespace

Wvitesse::Wvitesse() : FenetreExercice(QString::fromUtf8(NOM), QStringLiteral("vit_aide"), 9630, 7590, 660)
{
    rt::setFond(zone, Qt::white);

    Texte1 = new rt::BoiteTexte(zone, QStringLiteral("Texte1"));
    Texte1->setAccessibleName(texte(2)); // "Text"
    Texte1->setFrameShape(QFrame::NoFrame);
    Texte1->setReadOnly(true);
    Texte1->setContextMenuPolicy(Qt::NoContextMenu);
    Texte1->setEnabled(false);
    Texte1->viewport()->setMouseTracking(true);
    rt::setFond(Texte1, Qt::white);
    controles.police(controles.ajouter(Texte1, rt::Genre::Texte, 80, 5, 9635, 7215), QStringLiteral("Arial"), 12);

    Command1 = bouton(this, Picture1, QStringLiteral("Command1"), 120, 140, 1100, 375);
    quest = etiquette(this, Picture1, QStringLiteral("quest"), 1440, 150, 1500, 360,
                      QStringLiteral("MS Sans Serif"), 12, true);
    quest->setFrameShape(QFrame::Box);
    quest->setAutoFillBackground(true);
    rt::setFond(quest, couleur::jaune_pale);
    quest->hide();
    Etiquette1 = etiquette(this, Picture1, QStringLiteral("Etiquette1"), 4200, 200, 1700, 255,
                           QStringLiteral("Arial"), 9, false);
    Etiquette1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    score = etiquette(this, Picture1, QStringLiteral("score"), 6000, 150, 600, 330, QStringLiteral("Arial"), 9, true);
    Etiquette3 = etiquette(this, Picture1, QStringLiteral("Etiquette3"), 6750, 200, 600, 255,
                           QStringLiteral("Arial"), 9, false);
    Etiquette3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    duree = etiquette(this, Picture1, QStringLiteral("duree"), 7420, 150, 700, 330, QStringLiteral("Arial"), 9, true);
    Etiquette2 = etiquette(this, Picture1, QStringLiteral("Etiquette2"), 8170, 200, 200, 255,
                           QStringLiteral("Arial"), 9, false);
    for (QLabel* c : {score, duree}) {
        c->setAlignment(Qt::AlignCenter);
        rt::setFond(c, kFondCompteur);
        rt::setEncre(c, kEncreCompteur);
    }
    Commande1 = bouton(this, Picture1, QStringLiteral("Commande1"), 8430, 140, 1100, 375);
    selection = etiquette(this, Picture1, QStringLiteral("selection"), 0, 0, 0, 0, QStringLiteral("Arial"), 9, false);
    selection->hide();

    Minuterie1 = new rt::Minuterie(this, QStringLiteral("Minuterie1"));
    controles.ajouterSansTaille(Minuterie1, rt::Genre::Minuterie);

    // Load: the frame's scaling, then the window's own set-up.
    mettreAEchelle();
    rt::setPointeurEcran(rt::Pointeur::Fleche);
    rt::setFond(Command1, couleur::vert);
    rt::setFond(Commande1, couleur::vert);
    aide->setText(texte(55));        // "Help"
    Commande1->setText(texte(86));   // "End"
    Command1->setText(texte(84));    // "Begin"
    Etiquette1->setText(texte(87));  // "correct answers:"
    Etiquette3->setText(texte(119)); // "time"
    Etiquette2->setText(texte(120)); // "s"
    Command1->show();

    g.score_exercice = 0;
    cumul_mots = 0;
    nb_clics = 0;

    // A short text gets a larger type.
    if (rt::Controle* c = controles.trouver(Texte1)) {
        const double fe = g.facteur();
        c->taillePolice = (g.texte_courant.size() < 600 ? 14 : 12) * fe;
        rt::appliquer(*c);
    }
    // The main window keeps CR LF line ends; the box shows LF, and every
    // position the clicks read is taken from what the box shows.
    if (Feuille1* f = rt::existante<Feuille1>())
        Texte1->setPlainText(rt::versLF(f->Texte1->texte()));

    // The window itself filters them: a filter of its own making would call
    // into the window while its children are destroyed after it.
    Texte1->installEventFilter(this);
    Texte1->viewport()->installEventFilter(this);

    connect(Command1, &QPushButton::clicked, this, &Wvitesse::Command1_Click);
    connect(Commande1, &QPushButton::clicked, this, &Wvitesse::Commande1_Click);
    setBoutonFin(Commande1);
    connect(Minuterie1, &rt::Minuterie::tick, this, &Wvitesse::Minuterie1_Timer);
}

// ---- Begin and the draw -----------------------------------------------------

void Wvitesse::Command1_Click()
{
    if (finEnCours())
        return;
    // Without a word of three letters or more there is nothing to find: the
    // run does not start, and End still closes the window.
    if (indicesTirables().isEmpty()) {
        rt::MsgBox(QStringLiteral("This text has no word of three letters or more!"));
        return;
    }
    Minuterie1->setInterval(1000);
    Minuterie1->setEnabled(true);
    debut_chrono = secondes_horloge();
    quest->show();
    Texte1->setEnabled(true);
    choisir_mot();
}

QList<int> Wvitesse::indicesTirables() const
{
    const Feuille1* f = rt::existante<Feuille1>();
    const int decalage = g.debut_texte == QLatin1String("mot") ? 0 : 1;
    QList<int> indices;
    // A draw reaches every word number k with 2k below the token count.
    for (int k = 0; 2 * k < g.nb_elements; ++k) {
        const int i = 2 * k + decalage;
        if (jeton(f, i).size() >= 3)
            indices << i;
    }
    return indices;
}

void Wvitesse::choisir_mot()
{
    const QList<int> tirables = indicesTirables();
    if (tirables.isEmpty())
        return;
    Command1->hide();
    const Feuille1* f = rt::existante<Feuille1>();
    const int decalage = g.debut_texte == QLatin1String("mot") ? 0 : 1;

    int indice = -1;
    int dernier = 0;
    for (int essai = 0; essai < kEssaisMax && indice < 0; ++essai) {
        const double r = rt::Rnd();
        const long long k = rt::Int(g.nb_elements / 2.0 * r - 1) + 1;
        const int i = static_cast<int>(rt::arrondi(k * 2.0)) + decalage;
        // " " & word & " " of at least 5 characters: a word of 3 or more.
        if (jeton(f, i).size() >= 3)
            indice = i;
        else
            dernier = i;
    }
    if (indice < 0) {
        indice = tirables.first();
        for (int i : tirables)
            if (i >= dernier) {
                indice = i;
                break;
            }
    }

    g.premier_trou = indice;
    quest->setText(QLatin1Char(' ') + jeton(f, indice) + QLatin1Char(' '));
    quest->adjustSize();
    // Half word numbers (a text that starts with a separator) go to the
    // even neighbour at each step.
    cumul_mots = rt::sature16(rt::arrondi(indice / 2.0 + cumul_mots));
}

QString Wvitesse::cible() const
{
    QString t = quest->text();
    while (t.startsWith(QLatin1Char(' ')))
        t.remove(0, 1);
    while (t.endsWith(QLatin1Char(' ')))
        t.chop(1);
    return t;
}

// ---- The clock --------------------------------------------------------------

void Wvitesse::Minuterie1_Timer()
{
    // A stopped clock keeps the time frozen, whatever tick is still queued.
    if (finEnCours() || !Minuterie1->enabled())
        return;
    const long long ecoule = secondes_horloge() - debut_chrono;
    if (ecoule > kLimiteSecondes) {
        // Closing under an open box would pull the window from beneath it:
        // the first tick after the box is gone closes.
        if (boiteModaleOuverte() || !commencerFin())
            return;
        Minuterie1->setEnabled(false);
        duree_secondes = 0;
        QPointer<Feuille1> f = rt::existante<Feuille1>();
        fermer();
        if (f)
            rt::setEncre(f->Texte1, rt::QBColor(0));
        return;
    }
    duree_secondes = ecoule;
    duree->setText(QString::number(duree_secondes));
}

// ---- The text ---------------------------------------------------------------

bool Wvitesse::eventFilter(QObject* o, QEvent* e)
{
    if (Texte1 && (o == Texte1 || o == Texte1->viewport()))
        return evenementTexte(o, e);
    return FenetreExercice::eventFilter(o, e);
}

bool Wvitesse::evenementTexte(QObject* o, QEvent* e)
{
    if (o == Texte1) {
        if (e->type() == QEvent::FocusOut)
            Texte1_LostFocus();
        return false;
    }
    // A disabled box gets no clicks.
    if (!Texte1->isEnabled() || finEnCours())
        return false;
    switch (e->type()) {
    case QEvent::MouseButtonPress: {
        auto* m = static_cast<QMouseEvent*>(e);
        Texte1_MouseDown(m->button(), m->position().toPoint());
        return true;
    }
    case QEvent::MouseButtonDblClick: {
        auto* m = static_cast<QMouseEvent*>(e);
        Texte1_DblClick(m->button());
        return true;
    }
    case QEvent::MouseButtonRelease:
        Texte1_MouseUp();
        return true;
    case QEvent::MouseMove:
        Texte1_MouseMove();
        return false;
    default:
        return false;
    }
}

void Wvitesse::viderSelection()
{
    // The caret goes back to the start without scrolling the text away from
    // where the pupil reads.
    QScrollBar* defilement = Texte1->verticalScrollBar();
    const int position = defilement->value();
    QTextCursor c = Texte1->textCursor();
    c.setPosition(0);
    Texte1->setTextCursor(c);
    defilement->setValue(position);
}

void Wvitesse::Texte1_MouseDown(Qt::MouseButton bouton, const QPoint& point)
{
    if (finEnCours())
        return;
    if (bouton != Qt::LeftButton) {
        message(texte(251), ImageMessage::Danger); // "locked text!"
        viderSelection();
        return;
    }
    if (g.score_exercice == kCibles)
        return;

    const int p = Texte1->cursorForPosition(point).position();
    const int debut = p > 10 ? p - 10 : p;
    selection->setText(Texte1->toPlainText().mid(debut, 20));
    viderSelection();

    // A search of the target inside the 20 characters, case counted: not a
    // test of the word under the pointer.
    if (selection->text().contains(cible())) {
        ++g.score_exercice;
        score->setText(QString::number(g.score_exercice));
    }
    ++nb_clics;
    if (nb_clics < kCibles) {
        choisir_mot();
    } else {
        // The run is over: the time stays as it is. Later clicks still count
        // against the last target until ten are right.
        Minuterie1->setEnabled(false);
        quest->hide();
    }
    viderSelection();
}

void Wvitesse::Texte1_DblClick(Qt::MouseButton bouton)
{
    if (bouton != Qt::LeftButton) {
        Texte1_MouseDown(bouton, QPoint());
        return;
    }
    // The first press of the double click has already counted.
    if (g.score_exercice >= kCibles)
        return;
    AffMsg* b = rt::forme<AffMsg>();
    setLegende(b->Label1, texte(121)); // "only a single click!"
    b->Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    b->danger->hide();
    b->robot_smile->hide();
    b->afficherModal();
}

void Wvitesse::Texte1_MouseUp() { viderSelection(); }

// Over the text the pointer is the arrow, not the text beam: nothing is
// typed or selected here.
void Wvitesse::Texte1_MouseMove() { Texte1->viewport()->setCursor(Qt::ArrowCursor); }

void Wvitesse::Texte1_LostFocus() { Texte1->viewport()->unsetCursor(); }

bool Wvitesse::apercuTouche(QKeyEvent*)
{
    // Nothing is typed here. A focused button, Begin or End, has taken
    // Space and Enter before they come here.
    return true;
}

// ---- End --------------------------------------------------------------------

void Wvitesse::rendreLaMain()
{
    if (Feuille1* f = rt::existante<Feuille1>())
        f->activateWindow();
    fermer();
}

void Wvitesse::Commande1_Click()
{
    // The clock first: its tick must not close the window while this end
    // waits on the feedback box.
    if (!commencerFin())
        return;
    Minuterie1->setEnabled(false);

    if (duree_secondes <= 0 || nb_clics < kClicsMinimum) {
        rendreLaMain();
        return;
    }

    g.resultats_a_sauver = 1;
    const double a = cumul_mots;
    const double s = static_cast<double>(duree_secondes);
    const int note = static_cast<int>(notes::lecture_rapide(g.score_exercice));

    QPointer<Wvitesse> moi(this);
    if (modeTuteur()) {
        g.vitesse_exercice = rt::sature32(rt::arrondi(vitesse_mots(a, s, 2500)));
        g.comprehension_exercice = 10 * note;
        // The text is hidden while the pupil reads how well he did.
        rt::setEncre(Texte1, rt::QBColor(15));
        Texte1->repaint();
        montrerModal(rt::Registre::charger(QStringLiteral("tuteur")));
        if (Feuille1* f = rt::existante<Feuille1>())
            f->Minuterie1->setEnabled(true);
    }

    cumuler_note(kSlot, note);
    cumuler_vitesse(vitesse_mots(a, s, 1800), note);
    ajouter_exercice();
    cumuler_lisibilite();

    if (moi)
        rendreLaMain();
}

} // namespace tav
