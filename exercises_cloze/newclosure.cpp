/*
 * Runs a cloze exercise that hides evenly spaced words of the current text and has the pupil type
 * them back in order. commencer_Click walks the token list once, writing each token or a blank in
 * its place. From then on g.indice_mot, the hidden token, and trou_courant, its label, have to
 * advance together. Tab or Commande2_Click checks an answer and goes either to proposerMots for
 * help or to accepter, which moves on and computes the mark once accepterTrou returns true.
 */
#include "exercises_cloze/newclosure.h"

#include "app/analyse.h"
#include "app/etat.h"
#include "app/feuille1.h"
#include "app/lanceur.h"
#include "app/textes_ui.h"
#include "exercises_text/aide_exo.h"
#include "exercises_text/notes.h"
#include "pupils/eleves.h"
#include "runtime/couleurs.h"
#include "runtime/hasard.h"
#include "runtime/messages.h"
#include "runtime/nombres.h"
#include "runtime/pointeur.h"

#include <algorithm>

namespace tav {

Newclosure::Newclosure()
    : ClozeCommun(QString::fromUtf8(NOM), QStringLiteral("closure_aide"), kNbTrous, QStringLiteral("newclosure_sc"),
                  QStringLiteral("Etiquette4"), Panneau{})
{
    newclosure_sc = m_score;
    Etiquette4 = m_legende;

    Liste_mots_otes = new QListWidget(zone);
    Liste_mots_otes->setObjectName(QStringLiteral("Liste_mots_otes"));
    Liste_mots_otes->hide();
    controles.ajouter(Liste_mots_otes, rt::Genre::Liste, 0, 0, 1200, 1200);
}

void Newclosure::charger()
{
    mettreAEchelle();
    chargerCommun();
    cocherTuteurSelon(1, 8);

    rt::setPointeurEcran(rt::Pointeur::Sablier);
    rt::Randomize();
    rt::setPointeurEcran(rt::Pointeur::Defaut);
    rt::setFond(SSPanel1, rt::QBColor(15));

    essais_trou = 0;
    dernier_trou = 4;
}

// ---- Layout ----------------------------------------------------------------

void Newclosure::commencer_Click()
{
    const rt::EnCours enCours(this, __func__);
    if (!enCours)
        return;
    const qsizetype n = commencerCommun(2);
    // An index, not a count: 4 allows up to five blanks and 9 up to ten. The walk below lowers it
    // when the text yields fewer.
    dernier_trou = n < 300 ? 4 : 9;
    rt::Randomize();

    // Gives an even index from 0 to 8: a draw of 0.5 makes 1.5, cut to 1, then (1 + 1) * 2 = 4.
    // Words sit at even indices when the text opens with a word; otherwise the added 1 moves the
    // blank onto the odd ones.
    g.premier_trou = static_cast<int>((rt::Int(static_cast<double>(rt::Rnd()) * 5 - 1) + 1) * 2);
    if (g.debut_texte != QLatin1String("mot"))
        g.premier_trou += 1;
    g.indice_mot = g.premier_trou;
    // Always even, so each step lands on a word and not a separator: 201 tokens give 2 * 10 = 20.
    // Under 21 tokens the step is 0; k still moves past the first blank, so just that one is
    // placed.
    g.pas_trous = static_cast<int>(2 * rt::Int((g.nb_elements - 1) / 20.0));

    // Words of one or two characters never wrap.
    const double limite = limiteLigne();
    auto deborde = [this, limite](const QString& t) {
        return t.size() > 2 && fond->currentX() + fond->TextWidth(t) > limite;
    };
    g.nb_mots = 0;
    int k = 0;
    while (k <= g.nb_elements - 1) {
        if (k == g.indice_mot && g.indice_mot < g.nb_elements && g.nb_mots <= dernier_trou) {
            const QString mot = jeton(k);
            if (deborde(mot))
                passerLigne(mot);
            poserTrou(g.nb_mots, k, mot, 1);
            g.indice_mot += g.pas_trous;
            ++g.nb_mots;
            ++k;
        }
        // Also reached right after a blank, with k already moved on, so the separator following
        // the hidden word is written in the same pass.
        const QString t = jeton(k);
        if (deborde(t))
            passerLigne(t);
        fond->Print(t, false);
        if (t.contains(QLatin1Char('\n')))
            fond->setCurrentX(margeGauche());
        ++k;
    }
    // Three blanks placed give 2. With none it becomes -1, and the checks against trou_courant
    // then turn away keys and Commande2_Click.
    if (g.nb_mots - 1 < dernier_trou)
        dernier_trou = g.nb_mots - 1;
    // The walk left this past the last blank; answering starts again from the first and accepter
    // repeats the same steps.
    g.indice_mot = g.premier_trou;

    if (g.nb_mots == 0) {
        // So short a text leaves no word to hide: there is nothing to
        // answer, and Next word is not offered. The pupil is told why; End
        // remains.
        rt::setPointeurEcran(rt::Pointeur::Defaut);
        commencer->hide();
        rt::MsgBox(QStringLiteral("This text is too short: no word can be hidden in it. Choose a longer text."));
        return;
    }
    demarrer();
}

// ---- Answers -----------------------------------------------------------------

bool Newclosure::caractereAdmis(QChar c) const { return est_car_mot(c); }

void Newclosure::Form_KeyPress(QChar c)
{
    if (trou_courant > dernier_trou)
        return;
    if (clavier_bloque == 1)
        return;
    QLabel* trou = Etiquette1[trou_courant];
    tailleTrou(trou);
    // An asterisk gives away the first letter of the hidden word, then still goes through
    // editerTrou like other keys.
    if (c == QLatin1Char('*'))
        trou->setText(jeton(g.indice_mot).left(1));
    if (c == QLatin1Char('\t')) {
        Commande2_Click();
        return;
    }
    editerTrou(c);
}

void Newclosure::Commande2_Click()
{
    const rt::EnCours enCours(this, __func__);
    if (!enCours)
        return;
    if (duree_secondes == 0)
        duree_secondes = 1;
    if (trou_courant > dernier_trou)
        return;
    g.tampon_reponse = Etiquette1[trou_courant]->text();
    QString copie = g.tampon_reponse;
    verifier_reponse(copie);
    // In tutor mode a wrong answer (colour 12) brings help twice per blank; the third wrong one is
    // accepted as it stands.
    if (essais_trou < 2 && modeTuteur() && g.couleur_reponse == 12) {
        proposerMots();
        return;
    }
    accepter();
}

void Newclosure::accepter()
{
    essais_trou = 0;
    // Keeps the token of the blank being closed, since the shared index moves to the next one
    // before accepterTrou is called.
    const int k = g.indice_mot;
    g.indice_mot += g.pas_trous;
    if (!accepterTrou(k, true, false))
        return;
    const int note = static_cast<int>(notes::closure(g.score_exercice, dernier_trou + 1));
    plierResultats(1, note);
}

// Draws the place of the next proposed word among the digits left.
int Newclosure::ordonner()
{
    // Removing the digit drawn keeps a word's place from coming up twice. With "012" left, a draw
    // of 0.5 gives position 2, returns 1 and leaves "02". The reserve must not be empty; callers
    // draw exactly as many times as it has digits.
    const int reste = static_cast<int>(m_reserve.size());
    int p = static_cast<int>(rt::Int(1 + static_cast<double>(rt::Rnd()) * reste));
    p = std::clamp(p, 1, reste);
    const int chiffre = m_reserve.at(p - 1).digitValue();
    m_reserve.remove(p - 1, 1);
    return chiffre;
}

void Newclosure::proposerMots()
{
    const double fe = g.facteur();
    // Refilled on each call because the second help overwrites the first three entries.
    for (int i = 0; i <= dernier_trou; ++i)
        indices_trous[i] = static_cast<int>(rt::Val(trous[i].tag));

    AideExo* a = rt::forme<AideExo>();
    if (!a)
        return;
    const double haut = trous[trou_courant].haut <= 120 * fe ? 3000 * fe : 100 * fe;
    int nombre = 0;
    if (essais_trou == 0) {
        a->Dessin1->hide();
        a->dessin2->show();
        a->setHautTwips(haut);
        nombre = dernier_trou + 1;
        m_reserve = QStringLiteral("0123456789").left(nombre);
        for (int i = 0; i < nombre; ++i)
            a->proposer(i, jeton(indices_trous[ordonner()]));
    } else {
        rt::Randomize();
        a->Etiquette1->setText(texte(83));
        a->setHautTwips(haut);
        a->setHauteurTwips(3600 * fe);
        a->dessin2->show();
        a->Dessin1->hide();
        // Slot 2 holds the right word and slots 0 and 1 the wrong ones; ordonner then shuffles the
        // order in which they are shown.
        indices_trous[2] = g.indice_mot;
        const int parmi = std::min(dernier_trou + 1, 8);
        for (int s = 0; s < 2; ++s) {
            indices_trous[s] = static_cast<int>(rt::Val(trous[s].tag));
            // Redraws while the slot holds the right word. The limit of ten ends the loop when
            // there is a single blank and every draw gives that same word.
            for (int essai = 0; essai < 10 && indices_trous[s] == indices_trous[2]; ++essai) {
                const int b = static_cast<int>(rt::Int(static_cast<double>(rt::Rnd()) * parmi));
                indices_trous[s] = static_cast<int>(rt::Val(trous[std::clamp(b, 0, kNbTrous - 1)].tag));
            }
        }
        nombre = 3;
        m_reserve = QStringLiteral("012");
        for (int i = 0; i < nombre; ++i)
            a->proposer(i, jeton(indices_trous[ordonner()]));
    }
    ++essais_trou;
    montrerModal(a);

    QLabel* trou = Etiquette1[trou_courant];
    tailleTrou(trou);
    // The text left in transfert only fills the blank; it is not checked until the pupil validates
    // again.
    if (Feuille1* f = feuille())
        trou->setText(f->transfert->text());
}

// ---- End ---------------------------------------------------------------------

// The feedback comes at the last blank already, with the answers so far.
bool Newclosure::retourTuteur() const { return trou_courant >= dernier_trou; }

void Newclosure::plierLisibilite() { cumuler_lisibilite(); }

void Newclosure::imp_Click() { imprimerFeuille(texte(82), Liste_mots_otes); }

} // namespace tav
