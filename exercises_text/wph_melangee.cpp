/*
 * Picks a sentence, shows its words on draggable labels and checks each one against the slot it is
 * put in. The constructor builds a fixed pool of labels and slots once; afficher_phrase then
 * fills, sizes and shows as many as the sentence needs. A press on a label goes to
 * Etiquette1_MouseDown, which either places the word at once or allows a drag that ends in
 * triee_DragDrop. Both paths update the same counters and finish in apresPlacement, which shows
 * Next when all words are placed. noterPhrase must read those counters before afficher_phrase
 * resets them.
 */
#include "exercises_text/wph_melangee.h"

#include "app/analyse.h"
#include "app/couleurs_programme.h"
#include "app/etat.h"
#include "app/feuille1.h"
#include "app/textes_ui.h"
#include "exercises_text/images_exercices.h"
#include "exercises_text/notes.h"
#include "exercises_text/outils_phrases.h"
#include "pupils/eleves.h"
#include "runtime/couleurs.h"
#include "runtime/hasard.h"
#include "runtime/messages.h"
#include "runtime/nombres.h"
#include "runtime/pointeur.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <algorithm>

namespace tav {

namespace {

// Slot of this exercise in the pupil's record.
constexpr int kSlot = 5;
// A sentence is laid out when it has this many items (words and marks).
constexpr int kItemsMin = 4;
// Upper bound set by the pool: item i of a sentence uses slot i, so a longer sentence would index
// past the lists.
constexpr int kItemsMax = Wph_melangee::kEtiquettes;
// Marks the window puts in their slots itself; a lone hyphen too.
const QString kPrePlaces = QStringLiteral(",.;!?:¡¿-");
// Marks the right-button shortcut steps over.
const QString kSautes = QStringLiteral(",;.?!:");
const QColor kVert(0, 128, 0);           // &H8000
// Design twips of the rows: a new row once x has passed this.
constexpr double kLimiteLigne = 8000;
constexpr double kPasLigne = 480;
constexpr double kEcart = 50;
constexpr double kGauche = 240;
constexpr double kHautMots = 120;
// Word rows start at 120 and step by 480, so six of them (120 to 2520) begin above the slots.
constexpr double kHautCases = 2880;
// Point sizes before the screen factor.
constexpr double kPointsCase = 12;
constexpr double kPointsMarque = 18;

// The outline a dragged label leaves under the pointer.
QPixmap contour(const QSize& taille)
{
    // At least 2 by 2, so that the rectangle drawn one pixel smaller below still has a size.
    QPixmap p(taille.expandedTo(QSize(2, 2)));
    p.fill(Qt::transparent);
    QPainter peintre(&p);
    peintre.setPen(QPen(Qt::black, 1, Qt::DotLine));
    // The rectangle is one pixel short on the right and bottom because a 1-pixel pen draws its far
    // edges just outside the given size.
    peintre.drawRect(p.rect().adjusted(0, 0, -1, -1));
    return p;
}

// Tests only that the format is there; the index itself is parsed in dropEvent.
bool porteEtiquette(const QMimeData* m) { return m && m->hasFormat(QString::fromLatin1(kMimeEtiquette)); }

} // namespace

// ---- The word labels and the slots -------------------------------------------

EtiquetteMot::EtiquetteMot(Wph_melangee* fenetre, QWidget* parent, int index)
    : QLabel(parent), m_fenetre(fenetre), m_index(index)
{
}

// Arms a drag only if the window agrees. A right press that has already placed the word gets
// false, so the label it has just hidden cannot be dragged as well.
void EtiquetteMot::mousePressEvent(QMouseEvent* e)
{
    m_bouton = Qt::NoButton;
    const Qt::MouseButton bouton = e->button();
    const QPoint depart = e->position().toPoint();
    if (m_fenetre->Etiquette1_MouseDown(m_index, bouton)) {
        m_bouton = bouton;
        m_depart = depart;
    }
    e->accept();
}

void EtiquetteMot::mouseMoveEvent(QMouseEvent* e)
{
    // The button that armed the drag must still be down; holding another one is not enough.
    if (m_bouton == Qt::NoButton || !(e->buttons() & m_bouton))
        return;
    if ((e->position().toPoint() - m_depart).manhattanLength() < QApplication::startDragDistance())
        return;
    // Disarmed before exec, which runs its own event loop and may swallow the release: without
    // this, a later move could start a second drag from the same press.
    m_bouton = Qt::NoButton;
    auto* donnees = new QMimeData;
    // Only the label's index travels, as decimal text; dropEvent reads it back and the window
    // finds the label again from it.
    donnees->setData(QString::fromLatin1(kMimeEtiquette), QByteArray::number(m_index));
    auto* glisser = new QDrag(this);
    glisser->setMimeData(donnees);
    glisser->setPixmap(contour(size()));
    // Holds the outline at the point where the label was pressed, not where the drag distance was
    // passed.
    glisser->setHotSpot(m_depart);
    glisser->exec(Qt::MoveAction);
}

void EtiquetteMot::mouseReleaseEvent(QMouseEvent* e)
{
    m_bouton = Qt::NoButton;
    e->accept();
}

CaseTriee::CaseTriee(Wph_melangee* fenetre, QWidget* parent, int index)
    : QLabel(parent), m_fenetre(fenetre), m_index(index)
{
    // Without this Qt delivers none of the drag events handled below.
    setAcceptDrops(true);
}

void CaseTriee::dragEnterEvent(QDragEnterEvent* e)
{
    if (porteEtiquette(e->mimeData()))
        e->acceptProposedAction();
}

void CaseTriee::dragMoveEvent(QDragMoveEvent* e)
{
    if (porteEtiquette(e->mimeData()))
        e->acceptProposedAction();
}

void CaseTriee::dropEvent(QDropEvent* e)
{
    if (!porteEtiquette(e->mimeData()))
        return;
    bool ok = false;
    // A payload that is not a number is dropped here; a number outside the pool is turned away by
    // triee_DragDrop.
    const int source = QString::fromLatin1(e->mimeData()->data(QString::fromLatin1(kMimeEtiquette))).toInt(&ok);
    if (!ok)
        return;
    e->acceptProposedAction();
    m_fenetre->triee_DragDrop(m_index, source);
}

// ---- The window -----------------------------------------------------------------

Wph_melangee::Wph_melangee()
    : FenetreExercice(QString::fromUtf8(NOM), QStringLiteral("phrmel_aide"), 9510, 7590, 660)
{
    // The index given to each label is its position in Etiquette1, and afficher_phrase puts entry
    // i of Listmottriee on it. Position and size are placeholders until placerEnLignes runs;
    // registering with controles is what lets it find the label.
    for (int i = 0; i < kEtiquettes; ++i) {
        auto* e = new EtiquetteMot(this, zone, i);
        e->setObjectName(QStringLiteral("Etiquette1(%1)").arg(i));
        e->setTextFormat(Qt::PlainText);
        e->setFrameShape(QFrame::Box);
        rt::setFond(e, couleur::jaune_pale);
        controles.police(controles.ajouter(e, rt::Genre::Etiquette, 0, 0, 600, 300),
                         QStringLiteral("MS Sans Serif"), kPointsCase);
        e->hide();
        Etiquette1 << e;
    }
    for (int i = 0; i < kEtiquettes; ++i) {
        auto* c = new CaseTriee(this, zone, i);
        c->setObjectName(QStringLiteral("triee(%1)").arg(i));
        c->setTextFormat(Qt::PlainText);
        c->setFrameShape(QFrame::Box);
        rt::setFond(c, Qt::white);
        rt::setEncre(c, kVert);
        c->setText(caseVide());
        controles.police(controles.ajouter(c, rt::Genre::Etiquette, 0, 0, 600, 300),
                         QStringLiteral("MS Sans Serif"), kPointsCase);
        c->hide();
        triee << c;
    }

    Etiquette3 = etiquette_phrases(controles, Picture1, QStringLiteral("Etiquette3"), {120, 210, 1500, 255});
    Etiquette3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    score = etiquette_phrases(controles, Picture1, QStringLiteral("score"), {1680, 150, 600, 330}, 9, true);
    Etiquette4 = etiquette_phrases(controles, Picture1, QStringLiteral("Etiquette4"), {2460, 210, 1600, 255});
    Etiquette4->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    nranger = etiquette_phrases(controles, Picture1, QStringLiteral("nranger"), {4120, 150, 600, 330}, 9, true);
    for (QLabel* compteur : {score, nranger})
        compteur->setAlignment(Qt::AlignCenter);

    // The two signs share one place; at most one of them shows.
    just = image_phrases(controles, Picture1, QStringLiteral("just"), {5160, 90, 480, 480}, images_exo::juste());
    faux = image_phrases(controles, Picture1, QStringLiteral("faux"), {5160, 90, 480, 480}, images_exo::faux());
    just->hide();
    faux->hide();

    Suivante = bouton_phrases(controles, Picture1, QStringLiteral("Suivante"), {6720, 140, 1100, 375});
    Suivante->hide();
    Finphmelangee = bouton_phrases(controles, Picture1, QStringLiteral("Finphmelangee"), {8160, 140, 1100, 375});

    connect(Suivante, &QPushButton::clicked, this, &Wph_melangee::Suivante_Click);
    connect(Finphmelangee, &QPushButton::clicked, this, &Wph_melangee::Finphmelangee_Click);
    setBoutonFin(Finphmelangee);
}

void Wph_melangee::charger()
{
    mettreAEchelle();
    rt::setPointeurEcran(rt::Pointeur::Fleche);
    peindre_fenetre_phrases(this, {Finphmelangee, Suivante});
    aide->setText(texte(55));           // "Help"
    Finphmelangee->setText(texte(86));  // "End"
    Suivante->setText(texte(110));      // "Next"
    Etiquette3->setText(texte(103));    // "number of tries:"
    Etiquette4->setText(texte(111));    // "words to arrange:"
    rt::Randomize();

    // Back to the "no mark yet" value, which noterPhrase and the End button both test.
    note_cumulee = 999;
    decouper_phrases();
    // Needs the count that decouper_phrases has just set.
    phrase_suivante = tirer_phrase(nb_phrases_liste);
    afficher_phrase();
    rt::setPointeurEcran(rt::Pointeur::Defaut);
}

// Serves both as the caption and as the test for a free slot. A placed word can't be mistaken for
// it, since its caption holds more than blanks.
QString Wph_melangee::caseVide() { return QString(8, QLatin1Char(' ')); }

bool Wph_melangee::prePlace(const QString& item) { return item.size() == 1 && kPrePlaces.contains(item.at(0)); }

void Wph_melangee::decouper_phrases()
{
    Liste1 = phrases_du_texte(OptionsPhrases::lignesGardees());
    nb_phrases_liste = rt::sature16(Liste1.size());
}

void Wph_melangee::afficher_phrase()
{
    texte_inadapte = 0;
    case_suivante = 0;
    rt::Randomize();

    // Each call overwrites listmot and Listmottriee, and the code below uses them as they were
    // left by the accepted sentence. Its 4 to 32 items keep every index below inside the pools.
    const qsizetype choisie = choisir_phrase(Liste1, phrase_suivante, [this](const QString& phrase) {
        mots_phrase_melangee(phrase, listmot, Listmottriee);
        if (listmot.size() < kItemsMin || listmot.size() > kItemsMax)
            return false;
        // Marks and lone hyphens only: nothing would be left to arrange.
        return !std::all_of(listmot.cbegin(), listmot.cend(), prePlace);
    });
    if (choisie < 0) {
        rt::MsgBox(QStringLiteral("Ce texte n'est pas compatible avec cet exercice!"));
        texte_inadapte = 1;
        return;
    }

    nb_essais = 0;
    nb_bien_places = 0;
    score->setText(QStringLiteral("0"));

    const int n = static_cast<int>(listmot.size());
    QList<QLabel*> montrees;
    for (int i = 0; i < n; ++i) {
        const QString mot = lire(Listmottriee, i);
        EtiquetteMot* e = Etiquette1.at(i);
        // Past the words, and a lone hyphen (it has its slot already).
        if (mot.isEmpty() || mot == QLatin1String("-")) {
            e->setText(QString());
            e->hide();
            continue;
        }
        // The blank on each side is part of the caption: both placement checks add the same blanks
        // to the expected word, so the three places must change together.
        e->setText(QLatin1Char(' ') + mot + QLatin1Char(' '));
        e->show();
        montrees << e;
    }
    placerEnLignes(montrees, kGauche, kHautMots);

    int prePlaces = 0;
    for (int i = 0; i < n; ++i) {
        CaseTriee* c = triee.at(i);
        // Frame and background are set again because a mark in the previous sentence may have
        // removed them, and viderCase does not restore them.
        c->setFrameShape(QFrame::Box);
        rt::setFond(c, Qt::white);
        c->show();
        c->raise();
        if (!prePlace(listmot.at(i)))
            continue;
        ++prePlaces;
        c->setText(listmot.at(i));
        rt::setEncre(c, rt::QBColor(0));
        if (rt::Controle* k = controles.trouver(c)) {
            // Marks are shown larger than words; viderCase puts the word size back before the slot
            // is used again.
            k->taillePolice = kPointsMarque * g.facteur();
            rt::appliquer(*k);
        }
        c->setFrameShape(QFrame::NoFrame);
        // Transparent: the window shows through around the mark.
        c->setProperty("rt_fond", QVariant());
        c->setAutoFillBackground(false);
    }
    // Comes after the captions and font sizes are set, because the widths depend on them.
    placerCases();
    // Six items of which two are marks leave 4 words to arrange. The result is at least 1, since a
    // sentence made of marks alone was refused above.
    mots_a_ranger = static_cast<qint16>(n - prePlaces);
    nranger->setText(QString::number(mots_a_ranger));
}

// Each label must be registered with controles, and it is fitted to its caption before its width
// is used. At factor 1, labels 1200 wide start at 240, 1490, 2740 and so on; the seventh starts at
// 7740 and moves x to 8990, past 8000, so the eighth starts the next row at 240, 480 lower.
void Wph_melangee::placerEnLignes(const QList<QLabel*>& etiquettes, double x0, double y0)
{
    const double f = g.facteur();
    double x = x0 * f;
    double y = y0 * f;
    for (QLabel* e : etiquettes) {
        ajuster_a_la_legende(controles, e);
        rt::Controle* c = controles.trouver(e);
        controles.placer(*c, x, y, c->largeur, c->hauteur);
        x += c->largeur + kEcart * f;
        // The label that passes the limit stays on its row.
        if (x > kLimiteLigne * f) {
            x = x0 * f;
            y += kPasLigne * f;
        }
    }
}

void Wph_melangee::placerCases()
{
    // Marks are included, so the slots keep the order of the sentence.
    QList<QLabel*> cases;
    for (int i = 0; i < listmot.size() && i < kEtiquettes; ++i)
        cases << triee.at(i);
    placerEnLignes(cases, kGauche, kHautCases);
}

void Wph_melangee::montrerSigne(bool juste)
{
    just->setVisible(juste);
    faux->setVisible(!juste);
}

// ---- Placing a word ----------------------------------------------------------------

bool Wph_melangee::Etiquette1_MouseDown(int index, Qt::MouseButton bouton)
{
    // A label that is hidden is already placed or not used by this sentence.
    EtiquetteMot* e = Etiquette1.value(index);
    if (finEnCours() || !e || e->isHidden())
        return false;
    if (bouton == Qt::RightButton) {
        // The shortcut steps over one mark before the next free slot.
        const QString item = lire(listmot, case_suivante);
        // After "chat" in slot 1, with a comma in slot 2, case_suivante is 2; the step makes it 3,
        // where the next word is expected. The step is kept even if the word pressed turns out
        // wrong.
        if (item.size() == 1 && kSautes.contains(item.at(0)))
            ++case_suivante;
        CaseTriee* c = triee.value(case_suivante);
        if (c && c->text() == caseVide()
            && e->text() == QLatin1Char(' ') + lire(listmot, case_suivante) + QLatin1Char(' ')) {
            c->setText(e->text());
            e->hide();
            montrerSigne(true);
            // Only a right press that succeeds counts as a try; a wrong one just shows the wrong
            // sign and may still become a drag, counted when it is dropped.
            ++nb_essais;
            ++nb_bien_places;
            ++case_suivante;
            apresPlacement();
            return false;
        }
    } else if (bouton != Qt::LeftButton) {
        return false;
    }
    // The wrong sign until the word lands in its slot.
    montrerSigne(false);
    return true;
}

void Wph_melangee::triee_DragDrop(int index, int source)
{
    CaseTriee* c = triee.value(index);
    EtiquetteMot* e = Etiquette1.value(source);
    // Tested before the count, so a drop with an unknown index, or of a word already placed, costs
    // no try.
    if (finEnCours() || !c || c->isHidden() || !e || e->isHidden())
        return;
    // Every drop is a try, whatever the slot holds.
    ++nb_essais;
    if (c->text() == caseVide()) {
        // Equal words are interchangeable: the captions are compared.
        if (e->text() == QLatin1Char(' ') + lire(listmot, index) + QLatin1Char(' ')) {
            c->setText(e->text());
            e->hide();
            montrerSigne(true);
            ++nb_bien_places;
            // The right-button shortcut carries on from the slot just filled, even when the pupil
            // skipped earlier ones.
            case_suivante = static_cast<qint16>(index + 1);
        } else {
            montrerSigne(false);
        }
    }
    apresPlacement();
}

void Wph_melangee::apresPlacement()
{
    // Both callers update nb_bien_places before coming here; Next stays hidden until the last word
    // is in.
    if (nb_bien_places >= mots_a_ranger)
        Suivante->show();
    score->setText(QString::number(nb_essais));
    // A placed word widens its slot: the rows are laid out again.
    placerCases();
}

// ---- Next and End ----------------------------------------------------------------

void Wph_melangee::noterPhrase()
{
    note_phrase = rt::sature16(notes::phrase_melangee(nb_bien_places, mots_a_ranger, nb_essais));
    // Each new sentence is half of the new running mark.
    if (note_cumulee != 999)
        note_cumulee = rt::sature16(notes::phrases_melangees(note_cumulee, note_phrase));
    else
        note_cumulee = note_phrase;
}

// Restores the word font size and the green ink, which a mark had changed, and the blank caption,
// which afficher_phrase does not set for word slots.
void Wph_melangee::viderCase(CaseTriee* c)
{
    c->setText(caseVide());
    if (rt::Controle* k = controles.trouver(c)) {
        k->taillePolice = kPointsCase * g.facteur();
        rt::appliquer(*k);
    }
    rt::setEncre(c, kVert);
    c->hide();
}

void Wph_melangee::Suivante_Click()
{
    if (finEnCours())
        return;
    // The whole pool is cleared, not just the labels of the last sentence: the next one may be
    // shorter, and afficher_phrase touches only the first ones.
    for (EtiquetteMot* e : Etiquette1) {
        e->setText(QString());
        e->hide();
    }
    for (CaseTriee* c : triee)
        viderCase(c);
    // Must come before afficher_phrase, which resets the tries and placed words this mark is
    // computed from.
    noterPhrase();
    afficher_phrase();
    rt::setPointeurEcran(rt::Pointeur::Defaut);
    Suivante->hide();
    just->hide();
    faux->hide();
}

void Wph_melangee::Finphmelangee_Click()
{
    if (!commencerFin())
        return;
    // Nothing tried and no earlier sentence marked: the window closes and the pupil's record is
    // left alone.
    if (nb_essais < 1 && note_cumulee == 999) {
        fermer();
        return;
    }
    g.resultats_a_sauver = 1;
    // The sentence on show counts as it stands.
    noterPhrase();
    cumuler_note(kSlot, note_cumulee);
    cumuler_lisibilite();
    // A guarded pointer, taken before closing: it turns null if the main window is destroyed
    // meanwhile, and the test below then skips it.
    QPointer<Feuille1> f = rt::existante<Feuille1>();
    fermer();
    if (f)
        f->Minuterie1->setEnabled(true);
}

// ---- A text without a usable sentence ------------------------------------------

void Wph_melangee::showEvent(QShowEvent* e)
{
    FenetreExercice::showEvent(e);
    // The load has said why; the window goes as soon as it is up.
    if (texte_inadapte == 1)
        QMetaObject::invokeMethod(this, &Wph_melangee::Form_Activate, Qt::QueuedConnection);
}

void Wph_melangee::Form_Activate()
{
    // The flag is tested again because this slot is public; on a usable text it does nothing and
    // does not start the ending.
    if (texte_inadapte != 1 || !commencerFin())
        return;
    rt::setPointeurEcran(rt::Pointeur::Defaut);
    QPointer<Feuille1> f = rt::existante<Feuille1>();
    // The main text comes back too, also when the results window had hidden
    // it: the main window would otherwise stay without its text.
    fermer();
    if (f)
        rt::setEncre(f->Texte1, rt::QBColor(0));
}

} // namespace tav
