#include "exercises_text/wespaces.h"

#include "app/analyse.h"
#include "app/etat.h"
#include "app/feuille1.h"
#include "app/textes_ui.h"
#include "exercises_text/notes.h"
#include "exercises_text/outils_phrases.h"
#include "pupils/eleves.h"
#include "runtime/apercu_clavier.h"
#include "runtime/couleurs.h"
#include "runtime/hasard.h"
#include "runtime/messages.h"
#include "runtime/nombres.h"
#include "runtime/pointeur.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTextCursor>
#include <algorithm>

namespace tav {

namespace {

// Slot of this exercise in the pupil's record.
constexpr int kSlot = 7;
// A sentence is shown when it has at least this many words.
constexpr int kMotsMin = 4;
// Design twips: a drawn line ends after the word that passes this.
constexpr double kLimiteLigne = 8000;
constexpr double kPointsDessin = 14;

} // namespace

Wespaces::Wespaces() : FenetreExercice(QString::fromUtf8(NOM), QStringLiteral("phresp_aide"), 9630, 7590, 660)
{
    // The correction is drawn on a white picture under the sentence box.
    Image1 = new rt::Canevas(zone, QStringLiteral("Image1"));
    Image1->setUnite(rt::Unite::Twips);
    rt::setFond(Image1, Qt::white);
    controles.police(controles.ajouter(Image1, rt::Genre::Image, 240, 360, 9120, 5400), QStringLiteral("Arial"),
                     kPointsDessin);

    Texte1 = new rt::BoiteTexte(zone, QStringLiteral("Texte1"));
    Texte1->setAccessibleName(QStringLiteral("Sentence"));
    // Typed into: the pointer a text being typed shows.
    Texte1->viewport()->setCursor(Qt::IBeamCursor);
    Texte1->setFrameShape(QFrame::Box);
    Texte1->setTabChangesFocus(true);
    Texte1->setUndoRedoEnabled(false);
    Texte1->setContextMenuPolicy(Qt::NoContextMenu);
    Texte1->setAcceptDrops(false);
    Texte1->setAttribute(Qt::WA_InputMethodEnabled, false);
    rt::setFond(Texte1, Qt::white);
    rt::setEncre(Texte1, Qt::black);
    controles.police(controles.ajouter(Texte1, rt::Genre::Texte, 240, 360, 9120, 5400), QStringLiteral("Arial"), 18);
    Image1->lower();

    correction = bouton_phrases(controles, Picture1, QStringLiteral("correction"), {120, 140, 1100, 375});
    Suivante = bouton_phrases(controles, Picture1, QStringLiteral("Suivante"), {1320, 140, 1100, 375});
    Suivante->hide();
    Etiquette2 = etiquette_phrases(controles, Picture1, QStringLiteral("Etiquette2"), {2580, 210, 1000, 255});
    Etiquette2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    affscore = etiquette_phrases(controles, Picture1, QStringLiteral("affscore"), {3660, 150, 600, 330}, 9, true);
    Etiquette3 = etiquette_phrases(controles, Picture1, QStringLiteral("Etiquette3"), {4320, 210, 1200, 255});
    Etiquette3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    totscore = etiquette_phrases(controles, Picture1, QStringLiteral("totscore"), {5580, 150, 600, 330}, 9, true);
    for (QLabel* compteur : {affscore, totscore})
        compteur->setAlignment(Qt::AlignCenter);
    montrerResultats(false);
    Commande1 = bouton_phrases(controles, Picture1, QStringLiteral("Commande1"), {8430, 140, 1100, 375});

    // Enabled at design: it starts counting once the load gives it its
    // interval.
    Minuterie1 = new rt::Minuterie(this, QStringLiteral("Minuterie1"));
    Minuterie1->setEnabled(true);
    controles.ajouterSansTaille(Minuterie1, rt::Genre::Minuterie);

    connect(correction, &QPushButton::clicked, this, &Wespaces::correction_Click);
    connect(Suivante, &QPushButton::clicked, this, &Wespaces::Suivante_Click);
    connect(Commande1, &QPushButton::clicked, this, &Wespaces::Commande1_Click);
    setBoutonFin(Commande1);
    connect(Minuterie1, &rt::Minuterie::tick, this, &Wespaces::Minuterie1_Timer);
}

void Wespaces::charger()
{
    mettreAEchelle();
    peindre_fenetre_phrases(this, {Commande1, correction, Suivante});
    Suivante->setText(texte(110));    // "Next"
    aide->setText(texte(55));         // "Help"
    Etiquette2->setText(texte(115));  // "You find"
    Etiquette3->setText(texte(116));  // "words about"
    correction->setText(texte(117));  // "Correction"
    Commande1->setText(texte(86));    // "End"
    rt::Randomize();

    Liste1 = phrases_du_texte(OptionsPhrases::lignesGardees());
    nb_phrases_liste = rt::sature16(Liste1.size());
    phrase_suivante = tirer_phrase(nb_phrases_liste);
    if (!choisirPhrase()) {
        // Closed like an exercise with nothing done: no record, no flag.
        rt::MsgBox(QStringLiteral("Ce texte ne permet pas de faire cet execice!"));
        Minuterie1->setEnabled(false);
        fermer();
        return;
    }
    afficher_sans_espaces();
    Minuterie1->setInterval(500);
}

// ---- The sentence ----------------------------------------------------------------

QStringList Wespaces::decouper_mots(const QString& phrase)
{
    rt::setPointeurEcran(rt::Pointeur::Sablier);
    const QStringList mots = decouper(phrase, OptionsMots::mots());
    rt::setPointeurEcran(rt::Pointeur::Defaut);
    return mots;
}

bool Wespaces::choisirPhrase()
{
    return choisir_phrase(Liste1, phrase_suivante, [this](const QString& phrase) {
               phrase_choisie = phrase;
               listmot = decouper_mots(phrase);
               nb_mots_phrase = rt::sature16(listmot.size());
               liste_mots_phrase.clear();
               for (const QString& mot : listmot)
                   liste_mots_phrase += QLatin1Char('/') + mot + QLatin1Char('/');
               return nb_mots_phrase >= kMotsMin;
           })
           >= 0;
}

void Wespaces::afficher_sans_espaces()
{
    dernier_caractere = phrase_choisie.right(1);
    QString t = phrase_choisie;
    t.remove(QLatin1Char(' '));
    t.remove(QLatin1Char(','));
    // A sentence ended by a line break shows nothing for it.
    while (t.endsWith(QLatin1Char('\r')) || t.endsWith(QLatin1Char('\n')))
        t.chop(1);
    changerTexte(t);
}

// ---- Editing ----------------------------------------------------------------------

int Wespaces::curseur() const { return Texte1->textCursor().position(); }

void Wespaces::placerCurseur(int position)
{
    const int longueur = static_cast<int>(Texte1->toPlainText().size());
    QTextCursor c = Texte1->textCursor();
    c.setPosition(std::clamp(position, 0, longueur));
    Texte1->setTextCursor(c);
}

void Wespaces::changerTexte(const QString& texte)
{
    Texte1->setPlainText(texte);
    position_curseur = rt::sature16(position_curseur + 1);
    placerCurseur(position_curseur);
}

bool Wespaces::apercuTouche(QKeyEvent* e)
{
    const int touche = e->key();
    // Every key: the caret is noted and a selection shrinks to its start,
    // so that nothing typed could ever replace it.
    QTextCursor c = Texte1->textCursor();
    const int debut = c.selectionStart();
    if (c.hasSelection()) {
        c.setPosition(debut);
        Texte1->setTextCursor(c);
    }
    position_curseur = rt::sature16(debut);

    const QString t = Texte1->toPlainText();
    const int p = position_curseur;
    if (p < 0 || p > t.size())
        return true;

    switch (touche) {
    case Qt::Key_Space:
        // From any control: a focused button (Correction, Next) has taken
        // its Space before it comes here.
        changerTexte(QString(t).insert(p, QLatin1Char(' ')));
        return true;
    case Qt::Key_Backspace:
        if (p > 0 && t.at(p - 1) == QLatin1Char(' ')) {
            changerTexte(QString(t).remove(p - 1, 1));
            // Back where the blank was.
            placerCurseur(position_curseur - 2);
        }
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (QApplication::focusWidget() == Texte1 && rt::visible(correction))
            correction_Click();
        return true;
    default:
        // Caret keys move the caret; every other key is dropped.
        return !rt::toucheDeDeplacement(touche);
    }
}

bool Wespaces::eventFilter(QObject* o, QEvent* e)
{
    if (Texte1 && o == Texte1->viewport() && !finEnCours()) {
        switch (e->type()) {
        case QEvent::MouseButtonPress: {
            auto* m = static_cast<QMouseEvent*>(e);
            if (m->button() == Qt::LeftButton) {
                Texte1->setFocus(Qt::MouseFocusReason);
                m_positionClic = Texte1->cursorForPosition(m->position().toPoint()).position();
                m_clicArme = true;
            } else {
                // Any button gives the sentence the focus, as a click does.
                Texte1->setFocus(Qt::MouseFocusReason);
                m_clicArme = false;
                Texte1_MouseDown(m->button());
            }
            return true;
        }
        case QEvent::MouseButtonDblClick:
            // A double click is one click: its first half has acted.
            m_clicArme = false;
            return true;
        case QEvent::MouseButtonRelease: {
            auto* m = static_cast<QMouseEvent*>(e);
            if (m_clicArme && m->button() == Qt::LeftButton) {
                m_clicArme = false;
                Texte1_Click(m_positionClic);
            }
            return true;
        }
        case QEvent::MouseMove:
            // No selection by dragging.
            return true;
        default:
            break;
        }
    }
    if (Texte1 && o == Texte1 && e->type() == QEvent::FocusIn)
        Texte1_GotFocus();
    return FenetreExercice::eventFilter(o, e);
}

void Wespaces::Texte1_Click(int position)
{
    const QString t = Texte1->toPlainText();
    if (position < 0 || position > t.size())
        return;
    position_curseur = rt::sature16(position);
    // A blank just after the click point goes; anywhere else one comes.
    if (position < t.size() && t.at(position) == QLatin1Char(' '))
        changerTexte(QString(t).remove(position, 1));
    else
        changerTexte(QString(t).insert(position, QLatin1Char(' ')));
}

void Wespaces::Texte1_MouseDown(Qt::MouseButton bouton)
{
    if (bouton != Qt::LeftButton)
        rt::MsgBox(QStringLiteral("Utilisez le bouton de gauche svp!"));
}

// ---- Focus ------------------------------------------------------------------------

void Wespaces::Minuterie1_Timer()
{
    if (finEnCours())
        return;
    Texte1->setFocus(Qt::OtherFocusReason);
}

void Wespaces::Texte1_GotFocus() { Minuterie1->setEnabled(false); }

// ---- Correction ---------------------------------------------------------------------

void Wespaces::montrerResultats(bool visibles)
{
    for (QLabel* e : {Etiquette2, affscore, Etiquette3, totscore})
        e->setVisible(visibles);
}

void Wespaces::dessinerMots(const QStringList& mots, const std::function<QColor(const QString&)>& couleur)
{
    const double limite = kLimiteLigne * g.facteur();
    for (const QString& mot : mots) {
        Image1->setForeColor(couleur(mot));
        Image1->Print(mot + QLatin1Char(' '), false);
        // The word stays where it is; only the next one wraps.
        if (Image1->currentX() > limite)
            Image1->Print(QString());
    }
}

void Wespaces::correction_Click()
{
    // Once per sentence: the button is gone after its correction.
    if (finEnCours() || !rt::visible(correction))
        return;
    montrerResultats(true);
    rt::setPointeurEcran(rt::Pointeur::Sablier);
    listmotdec = decouper_mots(Texte1->toPlainText());

    g.score_exercice = 0;
    Image1->Cls();
    QFont police = Image1->police();
    police.setFamily(g.police_ecran);
    police.setPointSizeF(kPointsDessin * g.facteur());
    police.setBold(false);
    Image1->setPolice(police);
    Image1->setForeColor(rt::QBColor(0));
    Image1->raise();

    // A word is right wherever the sentence has it, as often as written.
    dessinerMots(listmotdec, [this](const QString& mot) {
        const bool juste = liste_mots_phrase.contains(QLatin1Char('/') + mot + QLatin1Char('/'));
        if (juste)
            ++g.score_exercice;
        return rt::QBColor(juste ? 0 : 12);
    });
    // The closing sign in the last word's colour.
    Image1->Print(dernier_caractere);
    const QColor vert = rt::QBColor(2);
    dessinerMots(listmot, [vert](const QString&) { return vert; });
    Image1->setForeColor(vert);
    Image1->Print(dernier_caractere);

    rt::setPointeurEcran(rt::Pointeur::Defaut);
    totscore->setText(QString::number(nb_mots_phrase));
    affscore->setText(QString::number(g.score_exercice));

    g.score_exercice = static_cast<int>(notes::sans_espaces(g.score_exercice, nb_mots_phrase));
    cumuler_note(kSlot, g.score_exercice);
    cumuler_lisibilite();

    Suivante->show();
    correction->hide();
}

// ---- Next and End ---------------------------------------------------------------------

void Wespaces::Suivante_Click()
{
    if (finEnCours())
        return;
    Image1->lower();
    Texte1->show();
    Liste1 = phrases_du_texte(OptionsPhrases::lignesGardees());
    nb_phrases_liste = rt::sature16(Liste1.size());
    montrerResultats(false);
    correction->show();
    Suivante->hide();
    // The sentence just done is usable, so there is always one.
    if (choisirPhrase())
        afficher_sans_espaces();
    Texte1->setFocus(Qt::OtherFocusReason);
    placerCurseur(0);
}

void Wespaces::Commande1_Click()
{
    if (!commencerFin())
        return;
    Minuterie1->setEnabled(false);
    // Every correction has folded its own mark already.
    g.resultats_a_sauver = 1;
    QPointer<Feuille1> f = rt::existante<Feuille1>();
    fermer();
    if (f)
        f->Minuterie1->setEnabled(true);
}

} // namespace tav
