#include "exercises_text/wranger.h"

#include "app/analyse.h"
#include "app/couleurs_programme.h"
#include "app/etat.h"
#include "app/feuille1.h"
#include "app/textes_ui.h"
#include "exercises_text/images_exercices.h"
#include "exercises_text/notes.h"
#include "runtime/couleurs.h"
#include "runtime/formes.h"
#include "runtime/hasard.h"
#include "runtime/listes_triees.h"
#include "runtime/nombres.h"
#include "runtime/pointeur.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>

namespace tav {

namespace {

const QColor kFond(254, 210, 50);
const QColor kBoutonFin(168, 224, 27);

// Slot of this exercise in the pupil's record.
constexpr int kSlot = 11;
// Past this many seconds an unfinished exercise closes by itself.
constexpr long long kLimiteSecondes = 600;
// Redraws a slot may take before it is given up.
constexpr int kRetiragesMax = 300;
// An empty rank slot shows 16 blanks.
const QString kCaseVide(16, QLatin1Char(' '));

// Design geometry, in twips: the two columns and the bottom strip.
constexpr double kBande = 720;
constexpr double kGaucheMots = 1560;
constexpr double kGaucheRangs = 5160;
constexpr double kHautPremier = 360;
constexpr double kPas = 480;
constexpr double kHauteurMot = 405;
// Blank space between a label's border and its caption, in pixels.
constexpr int kMarge = 3;

// A word label: a press of any button picks it up, moving past the drag
// distance drags it.
class EtiquetteMot : public QLabel {
public:
    EtiquetteMot(Wranger* fenetre, int indice, QWidget* parent)
        : QLabel(parent), m_fenetre(fenetre), m_indice(indice)
    {
    }

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        m_depart = e->position().toPoint();
        m_presse = true;
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        if (!m_presse || e->buttons() == Qt::NoButton)
            return;
        if ((e->position().toPoint() - m_depart).manhattanLength() < QApplication::startDragDistance())
            return;
        m_presse = false;
        m_fenetre->glisser(m_indice, m_depart);
    }
    void mouseReleaseEvent(QMouseEvent*) override { m_presse = false; }

private:
    Wranger* m_fenetre = nullptr;
    int m_indice;
    QPoint m_depart;
    bool m_presse = false;
};

// A rank slot: takes the drops of word labels, and of nothing else.
class CaseRang : public QLabel {
public:
    CaseRang(Wranger* fenetre, int indice, QWidget* parent) : QLabel(parent), m_fenetre(fenetre), m_indice(indice)
    {
        setAcceptDrops(true);
    }

protected:
    void dragEnterEvent(QDragEnterEvent* e) override { accepter(e); }
    void dragMoveEvent(QDragMoveEvent* e) override { accepter(e); }
    void dropEvent(QDropEvent* e) override
    {
        const int source = Wranger::indiceGlisse(e->mimeData());
        // A word of another window is no word of this one.
        auto* depuis = qobject_cast<QWidget*>(e->source());
        if (source < 0 || (depuis && depuis->window() != window())) {
            e->ignore();
            return;
        }
        e->acceptProposedAction();
        m_fenetre->rang_DragDrop(m_indice, source);
    }

private:
    void accepter(QDropEvent* e)
    {
        if (Wranger::indiceGlisse(e->mimeData()) >= 0)
            e->acceptProposedAction();
        else
            e->ignore();
    }
    Wranger* m_fenetre = nullptr;
    int m_indice;
};

} // namespace

// ---- The dragged data ---------------------------------------------------------

QString Wranger::typeGlisser() { return QStringLiteral("application/x-tavoro-wranger-mot"); }

QMimeData* Wranger::donneesGlisser(int indice)
{
    auto* d = new QMimeData;
    d->setData(typeGlisser(), QByteArray::number(indice));
    return d;
}

int Wranger::indiceGlisse(const QMimeData* donnees)
{
    if (!donnees || !donnees->hasFormat(typeGlisser()))
        return -1;
    bool ok = false;
    const int i = donnees->data(typeGlisser()).toInt(&ok);
    return ok && i >= 0 && i < kMots ? i : -1;
}

// ---- Load -------------------------------------------------------------------------

Wranger::Wranger() : FenetreExercice(QString::fromUtf8(NOM), QStringLiteral("ordalph_aide"), 9510, 7590, kBande)
{
    // The two columns: white bordered labels, sized to their captions.
    const auto colonne = [this](QLabel* e, const char* nom, int i, double gauche) {
        e->setObjectName(QStringLiteral("%1(%2)").arg(QLatin1String(nom)).arg(i));
        e->setTextFormat(Qt::PlainText);
        e->setFrameShape(QFrame::Box);
        e->setMargin(0);
        e->setIndent(0);
        e->setAlignment(Qt::AlignCenter);
        rt::setFond(e, Qt::white);
        controles.police(controles.ajouter(e, rt::Genre::Etiquette, gauche, kHautPremier + i * kPas, 1200, kHauteurMot),
                         QStringLiteral("Arial"), 14.25);
        e->hide();
    };
    for (int i = 0; i < kMots; ++i) {
        auto* mot = new EtiquetteMot(this, i, zone);
        colonne(mot, "Etiquette1", i, kGaucheMots);
        Etiquette1 << mot;
        auto* place = new CaseRang(this, i, zone);
        colonne(place, "rang", i, kGaucheRangs);
        place->setText(kCaseVide);
        rang << place;
    }

    Wlist = new QListWidget(zone);
    Wlist->setObjectName(QStringLiteral("Wlist"));
    Wlist->hide();

    // The strip: counters and their captions, then the verdict pictures,
    // which share one place.
    struct Dessin {
        QLabel** etiquette;
        const char* nom = nullptr;
        double gauche, haut, largeur, hauteur;
        bool gras;
    };
    const Dessin bande[] = {
        {&Etiquette3, "Etiquette3", 240, 240, 600, 255, false},
        {&duree, "duree", 900, 180, 700, 330, true},
        {&Etiquette4, "Etiquette4", 1660, 240, 300, 255, false},
        {&Etiquette5, "Etiquette5", 2280, 240, 1320, 255, false},
        {&ptspenalites, "ptspenalites", 3660, 180, 600, 330, true},
        {&just, "just", 5040, 60, 600, 600, false},
        {&faux, "faux", 5040, 60, 600, 600, false},
    };
    for (const Dessin& d : bande) {
        auto* e = new QLabel(Picture1);
        e->setObjectName(QString::fromUtf8(d.nom));
        e->setTextFormat(Qt::PlainText);
        controles.police(controles.ajouter(e, rt::Genre::Etiquette, d.gauche, d.haut, d.largeur, d.hauteur),
                         QStringLiteral("Arial"), 9.75, d.gras);
        *d.etiquette = e;
    }
    Etiquette3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Etiquette5->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (QLabel* c : {duree, ptspenalites}) {
        c->setAlignment(Qt::AlignCenter);
        c->setFrameShape(QFrame::Box);
        rt::setFond(c, Qt::white);
    }

    Commande1 = new QPushButton(Picture1);
    Commande1->setObjectName(QStringLiteral("Commande1"));
    Commande1->setAutoDefault(false);
    controles.police(controles.ajouter(Commande1, rt::Genre::Bouton, 8160, 170, 1100, 375), QStringLiteral("Arial"),
                     9.75);

    Minuterie1 = new rt::Minuterie(this, QStringLiteral("Minuterie1"));
    controles.ajouterSansTaille(Minuterie1, rt::Genre::Minuterie);

    // This window keeps its designed fonts: only their sizes follow the
    // screen.
    mettreAEchelle(rt::PolitiquePolice::Aucune);
    for (QLabel* p : {just, faux}) {
        p->setScaledContents(true);
        p->hide();
    }
    just->setPixmap(images_exo::juste(just->height()));
    faux->setPixmap(images_exo::faux(faux->height()));
    for (QLabel* place : rang)
        ajusterALaLegende(place);

    cocherTuteurSelon(kSlot, 7);

    Minuterie1->setInterval(1000);
    Minuterie1->setEnabled(true);
    debut_chrono = rt::sature32(secondes_horloge());
    ptspenalites->setText(QStringLiteral("0"));
    nb_places = 0;

    rt::setPointeurEcran(rt::Pointeur::Sablier);
    rt::Randomize();
    decouper_mots();
    g.score_exercice = 0;
    Wlist->clear();

    rt::setFond(zone, kFond);
    rt::setFond(Picture1, kFond);
    rt::setFond(Commande1, kBoutonFin);
    aide->setText(texte(55));        // "Help"
    Commande1->setText(texte(86));   // "End"
    Etiquette3->setText(texte(119)); // "time"
    Etiquette5->setText(texte(128)); // "penalties"
    Etiquette4->setText(texte(120)); // "s"

    tirer_mots();
    rt::setPointeurEcran(rt::Pointeur::Defaut);

    connect(Commande1, &QPushButton::clicked, this, &Wranger::Commande1_Click);
    setBoutonFin(Commande1);
    connect(Minuterie1, &rt::Minuterie::tick, this, &Wranger::Minuterie1_Timer);
}

void Wranger::ajusterALaLegende(QLabel* e)
{
    rt::Controle* c = controles.trouver(e);
    if (!c)
        return;
    const QFontMetrics fm(e->font());
    const int cadre = 2 * e->frameWidth();
    c->largeur = rt::enTwips(fm.horizontalAdvance(e->text()) + cadre + 2 * kMarge);
    c->hauteur = rt::enTwips(fm.height() + cadre + 2 * kMarge);
    rt::appliquer(*c);
}

// ---- The words ----------------------------------------------------------------------

void Wranger::decouper_mots()
{
    rt::setPointeurEcran(rt::Pointeur::Sablier);
    const Feuille1* f = rt::existante<Feuille1>();
    g.texte_courant = f ? f->Texte1->texte() : QString();
    // Upper case, separators dropped, a leading hyphen taken off.
    wlistnontriee = decouper(g.texte_courant, OptionsMots::motsMajuscules());
    nb_mots_texte = rt::sature16(wlistnontriee.size());
    rt::setPointeurEcran(rt::Pointeur::Defaut);
}

QString Wranger::tirer(int i)
{
    // From the second word on: the text's first word is never drawn from
    // its first place.
    const double r = rt::Rnd();
    tirages[i] = rt::sature16(rt::Int(r * (nb_mots_texte - 1)) + 1);
    return QLatin1Char('/') + wlistnontriee.value(tirages[i]);
}

void Wranger::tirer_mots()
{
    // Every accepted word after a "/": a candidate found in it equals an
    // accepted word or begins one.
    QString historique = QStringLiteral(" ");
    const auto refuse = [&historique](const QString& c) {
        return historique.contains(c) || c.size() <= 2 || c.contains(QLatin1Char('\''))
            || c.contains(QLatin1Char('-'));
    };
    nb_mots_tires = 0;
    for (int i = 0; i < kMots; ++i) {
        int nb_retirages = 0;
        QString candidat = tirer(i);
        while (refuse(candidat)) {
            candidat = tirer(i);
            if (++nb_retirages >= kRetiragesMax)
                break;
        }
        if (nb_retirages >= kRetiragesMax)
            continue;
        historique += candidat;
        montrerMot(candidat.mid(1));
    }
}

void Wranger::montrerMot(const QString& mot)
{
    // A slot given up leaves no gap: the words shown and their rank slots
    // stay together from the top, so every slot shown can be filled.
    const int k = nb_mots_tires++;
    Etiquette1[k]->setText(mot);
    ajusterALaLegende(Etiquette1[k]);
    Etiquette1[k]->show();
    rang[k]->show();
    rt::insererTrie(Wlist, mot);
}

QString Wranger::motAttendu(int i) const
{
    QListWidgetItem* item = i >= 0 ? Wlist->item(i) : nullptr;
    return item ? item->text() : QString();
}

// ---- Dragging and dropping -------------------------------------------------------

void Wranger::glisser(int indice, const QPoint& depart)
{
    if (finEnCours() || m_glissement || indice < 0 || indice >= kMots)
        return;
    // The drag runs its own event loop: the clock must not close the window
    // from under it.
    m_glissement = true;
    QLabel* source = Etiquette1[indice];
    auto* drag = new QDrag(source);
    drag->setMimeData(donneesGlisser(indice));
    // The word itself follows the pointer.
    drag->setPixmap(source->grab());
    drag->setHotSpot(depart);
    QPointer<Wranger> moi(this);
    drag->exec(Qt::MoveAction);
    if (moi)
        m_glissement = false;
}

void Wranger::rang_DragDrop(int i, int source)
{
    if (finEnCours() || i < 0 || i >= kMots || source < 0 || source >= kMots)
        return;
    QLabel* place = rang[i];
    QLabel* mot = Etiquette1[source];
    // Only a slot and a word on show take part; a filled slot takes nothing.
    if (!rt::visible(place) || !rt::visible(mot) || place->text() != kCaseVide)
        return;

    if (mot->text() == motAttendu(i)) {
        place->setText(mot->text());
        ajusterALaLegende(place);
        mot->hide();
        ++nb_places;
        just->show();
        faux->hide();
    } else {
        mot_lache = mot->text();
        if (modeTuteur()) {
            colorer_etiquettes();
        } else {
            ptspenalites->setText(QString::number(rt::arrondi(rt::Val(ptspenalites->text())) + 1));
            just->hide();
            faux->show();
        }
    }
    // Everything in place: the clock stops, and its limit with it.
    if (nb_places >= nb_mots_tires)
        Minuterie1->setEnabled(false);
}

void Wranger::colorer_etiquettes()
{
    // The words before the dropped one take the program's green, in the
    // order the slots expect (the sorted lists' alphabetical order): ÉTÉ
    // comes before ZÈBRE and ZOO in the hint as in the answer.
    for (QLabel* e : Etiquette1) {
        const bool avant = rt::comparerAlphabetique(e->text(), mot_lache) < 0;
        rt::setFond(e, avant ? couleur::vert : QColor(Qt::white));
    }
}

// ---- The clock ---------------------------------------------------------------------

void Wranger::Minuterie1_Timer()
{
    // A stopped clock keeps the time frozen, whatever tick is still queued.
    if (finEnCours() || !Minuterie1->enabled())
        return;
    duree_secondes = rt::sature32(secondes_horloge() - debut_chrono);
    if (duree_secondes <= kLimiteSecondes) {
        duree->setText(QString::number(duree_secondes));
        return;
    }
    // Closing under an open box or a running drag would pull the window
    // from beneath it: the first tick after they are gone closes.
    if (boiteModaleOuverte() || m_glissement || !commencerFin())
        return;
    Minuterie1->setEnabled(false);
    duree_secondes = 0;
    fermer();
}

// ---- End -----------------------------------------------------------------------------

void Wranger::Commande1_Click()
{
    // The clock first: its tick must not end the window a second time.
    if (!commencerFin())
        return;
    Minuterie1->setEnabled(false);

    const double penalites = rt::Val(ptspenalites->text());
    if (penalites < 1 && nb_places < 1) {
        fermer();
        return;
    }

    g.resultats_a_sauver = 1;
    // Out of the words shown: twelve, unless the text had too few.
    const int places = nb_mots_tires > 0 ? nb_mots_tires : kMots;
    g.score_exercice = static_cast<int>(notes::ordre_alphabetique(nb_places, places, penalites));
    cumuler_note(kSlot, g.score_exercice);

    fermer();
    if (Feuille1* f = rt::existante<Feuille1>())
        f->Minuterie1->setEnabled(true);
}

} // namespace tav
