/*
 * Runs one round of hunting altered words in a text. charger() resets the counters, draws the text
 * and, through a callback, covers chosen words with labels whose Tag keeps the right word. Clicks
 * arrive by two ways, a label or the bare surface, and both count as tries; a hit or a wrong
 * correction empties the label's Tag. The half-second timer measures the play time and calls
 * Commande1_Click() past the limit, so the button and the clock share one ending. indice_etiquette
 * must be final before play starts, because nombreErreurs() reads it as the number of errors to
 * find.
 */
#include "games/glouton.h"

#include "app/boites.h"
#include "app/etat.h"
#include "app/feuille1.h"
#include "app/textes_ui.h"
#include "exercises_text/notes.h"
#include "games/images_glouton.h"
#include "games/texte_altere.h"
#include "pupils/eleves.h"
#include "pupils/retour.h"
#include "runtime/couleurs.h"
#include "runtime/hasard.h"
#include "runtime/nombres.h"
#include "runtime/pointeur.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>

namespace tav {

namespace {

// Slot of this game in the pupil's record.
constexpr int kSlot = 14;
// Tries a game needs before End records it.
constexpr int kEssaisMinimum = 8;
// Words per second are turned into words per hour with this factor.
constexpr double kFacteurVitesse = 3700;

const QColor kBouton(217, 239, 34);
const QColor kJaune(255, 255, 0);
const QColor kBleu(0, 0, 255);
const QColor kLegende(192, 64, 0);
// montrerMot() uses these two for a revealed word: green when it counts as found, red when the
// typed correction was wrong.
const QColor kTrouve(0, 128, 0);
const QColor kPerdu(255, 0, 0);

// The system's colour of window backgrounds (where text is written).
QColor fondSysteme() { return QGuiApplication::palette().color(QPalette::Base); }

// The window's surface: it tells a left click (pressed and released over
// it) to the game.
class Surface : public rt::Canevas {
public:
    // The callback must hold a function, since calling an empty std::function throws.
    Surface(QWidget* parent, std::function<void()> clic)
        : rt::Canevas(parent, QStringLiteral("fond")), m_clic(std::move(clic))
    {
    }

protected:
    // Any press replaces the flag, so a left press followed by a right press no longer leads to a
    // click.
    void mousePressEvent(QMouseEvent* e) override { m_appui = e->button() == Qt::LeftButton; }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        // Qt sends the release to the widget that took the press even if the pointer has left it;
        // testing the position lets the pupil cancel by dragging away.
        const bool clic = m_appui && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
        // Cleared before the callback, so the surface is ready for a new click whatever the game
        // does in it.
        m_appui = false;
        if (clic)
            m_clic();
    }

private:
    std::function<void()> m_clic;
    bool m_appui = false;
};

} // namespace

Glouton::Glouton() : FenetreExercice(QString::fromUtf8(NOM), QStringLiteral("erreur_aide"), 9990, 7590, 700)
{
    // The surface comes first because the ten labels are its children, which is what puts them
    // over the drawn text.
    fond = new Surface(zone, [this] { Form_Click(); });
    fond->setAutoFillBackground(true);

    // Ten labels are made whatever the game's length; a game of 5 errors uses indexes 0 to 4 and
    // the rest stay hidden.
    for (int i = 0; i < 10; ++i) {
        auto* e = new EtiquetteActive(i, fond);
        e->setObjectName(QStringLiteral("Etiquette1(%1)").arg(i));
        e->setAutoFillBackground(true);
        e->hide();
        connect(e, &EtiquetteActive::clic, this, &Glouton::Etiquette1_Click);
        Etiquette1 << e;
    }
    // Both lists get their ten entries now, since later code indexes them directly with a label's
    // number.
    Tag.fill(QString(), 10);
    places.fill(QPointF(), 10);

    auto legende = [this](const QString& nom, double l, double t, double w, double h, double taille,
                          bool gras) {
        auto* e = new QLabel(Picture1);
        e->setObjectName(nom);
        e->setTextFormat(Qt::PlainText);
        controles.police(controles.ajouter(e, rt::Genre::Etiquette, l, t, w, h), QStringLiteral("Arial"), taille,
                         gras);
        return e;
    };
    auto compteur = [&](const QString& nom, double l) {
        QLabel* e = legende(nom, l, 180, 495, 300, 9, true);
        e->setText(QStringLiteral("0"));
        e->setAlignment(Qt::AlignCenter);
        e->setFrameShape(QFrame::Box);
        e->setAutoFillBackground(true);
        rt::setFond(e, kJaune);
        rt::setEncre(e, kBleu);
        return e;
    };
    auto titre = [&](const QString& nom, double l, double w, double h, Qt::Alignment a) {
        QLabel* e = legende(nom, l, 180, w, h, 9, false);
        e->setAlignment(a | Qt::AlignVCenter);
        rt::setEncre(e, kLegende);
        return e;
    };

    duree = compteur(QStringLiteral("duree"), 435);
    Etiquette4 = titre(QStringLiteral("Etiquette4"), 1005, 345, 315, Qt::AlignLeft);
    Etiquette5 = titre(QStringLiteral("Etiquette5"), 2010, 1905, 300, Qt::AlignRight);
    aff_nessais = compteur(QStringLiteral("aff_nessais"), 3975);
    Etiquette3 = titre(QStringLiteral("Etiquette3"), 4500, 1680, 375, Qt::AlignRight);

    // The yellow box first, so that the two counts lie above it.
    Label2 = legende(QStringLiteral("Label2"), 6210, 180, 1185, 300, 9, false);
    Label2->setFrameShape(QFrame::Box);
    Label2->setAutoFillBackground(true);
    rt::setFond(Label2, kJaune);
    err_trouvee = legende(QStringLiteral("err_trouvee"), 6240, 180, 405, 255, 9, true);
    err_trouvee->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Etiquette8 = legende(QStringLiteral("Etiquette8"), 6705, 180, 495, 255, 9, true);
    Etiquette8->setText(QStringLiteral("/10"));
    for (QLabel* e : {err_trouvee, Etiquette8})
        rt::setEncre(e, kBleu);

    Dessin1 = new QLabel(Picture1);
    Dessin1->setObjectName(QStringLiteral("Dessin1"));
    Dessin1->setPixmap(images_glouton::robot());
    Dessin1->setScaledContents(true);
    Dessin1->hide();
    controles.ajouter(Dessin1, rt::Genre::Image, 7785, 30, 525, 480);

    Commande1 = new QPushButton(Picture1);
    Commande1->setObjectName(QStringLiteral("Commande1"));
    Commande1->setAutoDefault(false);
    controles.police(controles.ajouter(Commande1, rt::Genre::Bouton, 8475, 85, 1100, 375), QStringLiteral("Arial"),
                     9.75);

    Label1 = legende(QStringLiteral("Label1"), 405, 450, 2760, 255, 8.25, false);

    Minuterie2 = new rt::Minuterie(this, QStringLiteral("Minuterie2"));
    controles.ajouterSansTaille(Minuterie2, rt::Genre::Minuterie);

    connect(Commande1, &QPushButton::clicked, this, &Glouton::Commande1_Click);
    setBoutonFin(Commande1);
    connect(Minuterie2, &rt::Minuterie::tick, this, &Glouton::Minuterie2_Timer);
}

// ---- The load: a new game --------------------------------------------------

void Glouton::charger()
{
    mettreAEchelle();
    // Needs the scaled window: the surface takes its size from zone.
    placerSurface();

    // Short texts are drawn larger; the altered words share the text's type.
    Feuille1* f1 = rt::existante<Feuille1>();
    // Without a main window the length is 0 and counts as short. 599 characters give size 14, 600
    // give 12, both multiplied by the scale factor.
    const qsizetype longueur = f1 ? f1->Texte1->texte().size() : 0;
    QFont police = fond->police();
    if (!g.police_ecran.isEmpty())
        police.setFamily(g.police_ecran);
    police.setPointSizeF((longueur < 600 ? 14 : 12) * g.facteur());
    police.setBold(false);
    fond->setPolice(police);
    // Must come before the drawing, because placerEtiquette() sizes each label from its font.
    for (EtiquetteActive* e : Etiquette1)
        e->setFont(police);

    err_trouvee->setText(QStringLiteral("0"));
    nb_essais = 0;
    temps_ecoule = 0;
    partie_finie = 0;
    // The mark lives in the shared state, so it is cleared here and remains 0 if the game ends
    // without enough tries.
    g.score_exercice = 0;
    heure_debut = secondes_horloge();
    rt::setPointeurEcran(rt::Pointeur::Sablier);

    aide->setText(texte(55));        // "Help"
    Commande1->setText(texte(86));   // "End"
    Etiquette5->setText(texte(103)); // "number of tries:"
    Etiquette3->setText(texte(140)); // "errors found:"
    Etiquette4->setText(texte(120)); // "s"
    rt::setFond(Commande1, kBouton);
    Label1->setText(g.erreurs_anagrammes == 1 ? texte(141) : texte(142)); // "anagrammes", "1 or 2 wrong letters"

    for (EtiquetteActive* e : Etiquette1)
        e->hide();
    // placerEtiquette() copies this colour to the labels, so an altered word is not given away by
    // its ink.
    fond->setForeColor(rt::QBColor(0));
    rt::setFond(zone, fondSysteme());
    rt::setFond(fond, fondSysteme());
    fond->setUnite(rt::Unite::Points);
    fond->Cls();

    rt::Randomize();
    derniere_etiquette = choisir_mots_a_alterer();
    if (derniere_etiquette == 4)
        Etiquette8->setText(QStringLiteral("/5"));
    // Reset before the drawing, which raises it label by label. If ten words were wanted and only
    // seven were placed, it ends at 7 and the strip shows "/7".
    indice_etiquette = 0;
    dessiner_texte_altere(*fond, derniere_etiquette, [this](int etiquette, int jeton, double x, double y) {
        placerEtiquette(etiquette, jeton, x, y);
    });
    // A short text may hold fewer altered words than the game's labels: the
    // pupil is told how many there really are, and finding them all ends the
    // hunt.
    if (nombreErreurs() != derniere_etiquette + 1)
        Etiquette8->setText(QLatin1Char('/') + QString::number(nombreErreurs()));

    rt::setPointeurEcran(rt::Pointeur::Defaut);
    Minuterie2->setInterval(500);
    Minuterie2->setEnabled(true);
    // Set again now that the text is laid out, so that the preparation is not charged to the
    // pupil's time.
    heure_debut = secondes_horloge();
    duree->setText(QStringLiteral("0"));

    for (int i = 0; i <= derniere_etiquette; ++i) {
        rt::setFond(Etiquette1[i], QColor(255, 255, 255));
        Etiquette1[i]->show();
    }
    fond->repaint();
    show();
    raise();
    activateWindow();
}

// Relies on placerEtiquette() having set indice_etiquette to the label being filled. The tav::
// prefix is needed: inside the class the bare name finds this member and not the free function
// that takes a word.
void Glouton::faire_anagramme(int indice)
{
    const QString mot = jeton_texte(indice);
    mot_altere = tav::faire_anagramme(mot);
    Tag[indice_etiquette] = mot;
}

// Follows the same contract as faire_anagramme(): the altered form goes to mot_altere, the
// untouched word to the current label's Tag.
void Glouton::alterer_lettres(int indice)
{
    const QString mot = jeton_texte(indice);
    mot_altere = tav::alterer_lettres(mot);
    Tag[indice_etiquette] = mot;
}

// Called back during the drawing for a word to cover. indice_etiquette first names the label for
// the altering methods, then moves one past it, so after label 6 it reads 7, which is also the
// count of errors. This holds as long as labels are placed in rising order from 0.
void Glouton::placerEtiquette(int etiquette, int jeton, double x, double y)
{
    indice_etiquette = etiquette;
    if (g.erreurs_anagrammes == 1)
        faire_anagramme(jeton);
    else
        alterer_lettres(jeton);
    EtiquetteActive* e = Etiquette1[etiquette];
    // The small offset is in points: a word at (100, 50) gets its label at (101, 49.7). places
    // keeps the same position that move() receives in pixels.
    places[etiquette] = QPointF(x + 1, y - 0.3);
    e->move(fond->enPixels(x + 1), fond->enPixels(y - 0.3));
    e->setText(mot_altere);
    rt::setEncre(e, fond->foreColor());
    // After the text and font are set, so the label covers just its word and clicks beside it can
    // reach the surface.
    e->adjustSize();
    indice_etiquette = etiquette + 1;
}

void Glouton::resizeEvent(QResizeEvent* e)
{
    FenetreExercice::resizeEvent(e);
    placerSurface();
}

void Glouton::placerSurface()
{
    const int bande = rt::enPixels(700 * g.facteur());
    // The surface leaves out the strip's height at the bottom; a window shorter than the strip
    // gives height 0 and not a negative one.
    fond->setGeometry(0, 0, zone->width(), std::max(0, zone->height() - bande));
    Picture1->raise();
}

// ---- Play ------------------------------------------------------------------

void Glouton::compterEssai()
{
    ++nb_essais;
    aff_nessais->setText(QString::number(nb_essais));
}

void Glouton::Form_Click()
{
    if (finEnCours())
        return;
    compterEssai();
}

// Must run while Tag[i] still holds the word. The label is resized because the right word can be
// wider or narrower than the altered one.
void Glouton::montrerMot(int i, const QColor& couleur)
{
    EtiquetteActive* e = Etiquette1[i];
    e->setText(Tag[i]);
    QFont p = e->font();
    p.setBold(false);
    e->setFont(p);
    rt::setEncre(e, couleur);
    e->adjustSize();
    e->repaint();
}

// The label's text is itself the counter: "3" is read back as 3 and becomes "4".
// Etiquette1_Click() and Commande1_Click() read it too, so it must stay a plain number.
void Glouton::trouver(int i)
{
    err_trouvee->setText(QString::number(rt::Int(rt::Val(err_trouvee->text())) + 1));
    montrerMot(i, kTrouve);
}

bool Glouton::demanderCorrection(QString& reponse)
{
    // The window can be destroyed while the question is open. The guarded pointer is tested before
    // any member is touched.
    QPointer<Glouton> moi(this);
    AffSaisie* b = rt::forme<AffSaisie>();
    if (rt::Controle* c = b->controles.trouver(b->Label1)) {
        c->taillePolice = 10 * g.facteur();
        rt::appliquer(*c);
    }
    reponse = demander(texte(190)); // "What's the correct word?"
    if (!moi || finEnCours())
        return false;
    activateWindow();
    setFocus();
    return true;
}

// The try is counted before the Tag is looked at, so clicking a word already found or lost costs a
// try and changes nothing else.
void Glouton::Etiquette1_Click(int i)
{
    if (finEnCours() || partie_finie == 1 || i < 0 || i >= Etiquette1.size())
        return;
    compterEssai();
    if (Tag[i].isEmpty())
        return;

    if (g.correction_erreurs == 1) {
        QString reponse;
        // Returns without touching a member, because the window may be gone.
        if (!demanderCorrection(reponse))
            return;
        // The comparison is exact, capitals and spaces included. An empty answer cannot match, as
        // Tag[i] was found non-empty above.
        if (Tag[i] == reponse)
            trouver(i);
        else
            montrerMot(i, kPerdu);
    } else {
        trouver(i);
    }
    // One chance per word, right or wrong. With 5 errors and one failed correction the count can
    // reach 4 at most, so that game ends by the button or the time limit.
    Tag[i].clear();

    // Stopping the timer freezes temps_ecoule at its last tick; the window stays open with the
    // robot until End is pressed.
    if (rt::Val(err_trouvee->text()) >= nombreErreurs()) {
        Minuterie2->setEnabled(false);
        partie_finie = 1;
        Dessin1->show();
    }
}

bool Glouton::apercuTouche(QKeyEvent*)
{
    // Nothing is typed here (a focused button, End among them, takes its
    // own Space and Enter before they come here).
    return true;
}

// ---- The clock ---------------------------------------------------------------

void Glouton::Minuterie2_Timer()
{
    // A stopped clock keeps the time as it was, whatever tick is still queued.
    if (finEnCours() || !Minuterie2->enabled())
        return;
    // Computed from the start time and not by adding ticks, so late or lost ticks cause no drift.
    // At 1600 seconds play goes on; 1601 ends it.
    const long long ecoule = secondes_horloge() - heure_debut;
    if (ecoule > kLimiteSecondes) {
        // Not under a box opened from the game (a correction being typed,
        // the instructions): the first tick after it ends the game.
        if (boiteModaleOuverte())
            return;
        // Stored first, since Commande1_Click() works out the speed from it.
        temps_ecoule = ecoule;
        Commande1_Click();
        return;
    }
    temps_ecoule = ecoule;
    duree->setText(QString::number(temps_ecoule));
}

// ---- End -----------------------------------------------------------------------

void Glouton::Commande1_Click()
{
    // Nothing below runs when commencerFin() refuses, which keeps a game from being recorded
    // twice.
    if (!commencerFin())
        return;
    Minuterie2->setEnabled(false);

    const long long trouvees = rt::Int(rt::Val(err_trouvee->text()));
    const long long essais = nb_essais;
    // At least one second keeps the speed's divisor above zero. With 7 tries the window closes and
    // nothing is recorded.
    if (temps_ecoule >= 1 && essais >= kEssaisMinimum) {
        if (trouvees > 0)
            g.resultats_a_sauver = 1;
        g.score_exercice = static_cast<int>(notes::texte_erreurs(trouvees, essais, nombreErreurs()));

        // Dividing by 2.0 keeps the half: 101 elements give 50.5 words.
        const double mots = g.nb_elements / 2.0;
        const double secondes = static_cast<double>(temps_ecoule);
        if (modeTuteur()) {
            g.vitesse_exercice = rt::sature32(rt::arrondi(vitesse_mots(mots, secondes, kFacteurVitesse)));
            // A mark of 7 becomes 70. The LL makes the product 64-bit before it is clamped to 32
            // bits.
            g.comprehension_exercice = rt::sature32(10LL * g.score_exercice);
            taux_efficacite();
            if (Feuille1* f = rt::existante<Feuille1>())
                f->Minuterie1->setEnabled(true);
        }
        cumuler_note(kSlot, g.score_exercice);
        cumuler_vitesse(vitesse_mots(mots, secondes, kFacteurVitesse), g.score_exercice);
        ajouter_exercice();
        cumuler_lisibilite();
    }

    if (Feuille1* f = rt::existante<Feuille1>())
        f->activateWindow();
    // Last on purpose: no member is used once the window has been told to close.
    fermer();
}

} // namespace tav
