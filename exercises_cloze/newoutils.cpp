#include "exercises_cloze/newoutils.h"

#include "app/analyse.h"
#include "app/boites.h"
#include "app/etat.h"
#include "app/feuille1.h"
#include "app/lanceur.h"
#include "app/textes_ui.h"
#include "exercises_text/notes.h"
#include "exercises_text/wflash.h"
#include "games/listes_mots.h"
#include "runtime/hasard.h"
#include "runtime/messages.h"
#include "runtime/nombres.h"
#include "runtime/pointeur.h"
#include "utilities/fichier_mots_outils.h"

#include <algorithm>

namespace tav {

namespace {

// Every mark with two blanks on each side: a separator matches when it is
// the mark alone or the mark and one blank.
const QString kPonctuation = QStringLiteral("  ;  .  ,  ?  !  :  ");

} // namespace

Newoutils::Newoutils()
    : ClozeCommun(QString::fromUtf8(NOM), QStringLiteral("outils_aide"), kNbTrous, QStringLiteral("newoutils_sc"),
                  QStringLiteral("Etiquette5"), Panneau{3300, 0, 330})
{
    newoutils_sc = m_score;
    Etiquette5 = m_legende;

    // Over the accent panel: the list stays within reach when Begin finds
    // none of its words and shows the panel.
    ListeModif1 = new QComboBox(Picture1);
    ListeModif1->setObjectName(QStringLiteral("ListeModif1"));
    ListeModif1->setEditable(false);
    controles.police(controles.ajouter(ListeModif1, rt::Genre::Combo, 120, 150, 3150, 315), QStringLiteral("Arial"),
                     9);
    ListeModif1->raise();
    connect(ListeModif1, &QComboBox::activated, this, &Newoutils::ListeModif1_Click);
}

void Newoutils::charger()
{
    mettreAEchelle(rt::PolitiquePolice::PolicesEtCombos);
    chargerCommun();
    trou_maxi = kNbTrous - 1;
    nb_trous = 0;

    {
        const QSignalBlocker bloque(ListeModif1);
        ListeModif1->clear();
        if (g.mode_liste_mots == 1)
            liste_articles();
        const QString base = base_du_texte();
        const QString externe = QStringLiteral(" (") + texte(94) + QLatin1Char(')');
        ListeModif1->addItems({texte(91), texte(92), base + QStringLiteral(".da1") + externe,
                               base + QStringLiteral(".da2") + externe, base + QStringLiteral(".da3") + externe,
                               texte(93)});
        ListeModif1->setCurrentIndex(Articles);
    }
    ListeModif1_Click();

    rt::setPointeurEcran(rt::Pointeur::Sablier);
    rt::Randomize();
    rt::setPointeurEcran(rt::Pointeur::Fleche);
}

// ---- The list ----------------------------------------------------------------

void Newoutils::ListeModif1_Click()
{
    g.liste_mots_outils.clear();
    const int choix = ListeModif1->currentIndex();
    if (g.mode_liste_mots == 1) {
        if (choix == Ponctuation)
            g.liste_mots_outils = kPonctuation;
        else if (choix == Prepositions)
            liste_prepositions();
        else if (choix == Articles)
            liste_articles();
    }
    if (choix < Externe1 || choix > Externe3)
        return;

    const QString extension = QStringLiteral(".da%1").arg(choix - Externe1 + 1);
    if (lireListe(chemin_fichier_du_texte(extension)))
        return;
    message(texte(95) + QStringLiteral(" <") + base_du_texte() + extension + QStringLiteral("> ") + texte(96),
            ImageMessage::Danger);
    ListeModif1->setCurrentIndex(Articles);
    ListeModif1_Click();
}

// The teacher's list: one word a line (or comma-separated), in any order
// and number; empty fields and lone blanks are skipped, the words taken in
// lower case.
bool Newoutils::lireListe(const QString& chemin)
{
    QStringList mots;
    if (!kal::lire_fichier_mots_outils(chemin, mots))
        return false;
    QString liste;
    for (const QString& mot : mots)
        liste += QLatin1Char(' ') + mot.toLower();
    g.liste_mots_outils = liste + QLatin1Char(' ');
    return true;
}

// ---- Layout ----------------------------------------------------------------

void Newoutils::commencer_Click()
{
    const rt::EnCours enCours(this, __func__);
    if (!enCours)
        return;
    const double f = g.facteur();
    commencerCommun(static_cast<double>(rt::arrondi(2 * f)));
    g.nb_mots = 0;
    nb_trous = 0;

    // Case is not counted: a capitalised article, or the pronoun I, is a
    // word of its list.
    const QString liste = g.liste_mots_outils.toLower();
    const double limite = limiteLigne();
    for (int p = 0; p < g.nb_elements; ++p) {
        const QString t = jeton(p);
        const double largeur = fond->TextWidth(t);
        const bool deborde = fond->currentX() + largeur > limite;
        if (!t.isEmpty() && nb_trous <= trou_maxi
            && liste.contains(QLatin1Char(' ') + t.toLower() + QLatin1Char(' '))) {
            if (deborde)
                passerLigne(t);
            poserTrou(nb_trous, p, t, f);
            ++nb_trous;
            g.nb_mots = nb_trous;
            continue;
        }
        // Narrow tokens (punctuation, blanks) stay on their line.
        if (largeur > 10 && deborde)
            passerLigne(t);
        fond->Print(t, false);
        if (t.contains(QLatin1Char('\n')))
            fond->setCurrentX(margeGauche());
    }

    if (nb_trous > 0) {
        ListeModif1->hide();
        demarrer();
        return;
    }
    // Another list may be chosen and Begin pressed again.
    rt::setPointeurEcran(rt::Pointeur::Defaut);
    rt::MsgBox(texte(299) + ListeModif1->currentText());
}

// ---- Answers -----------------------------------------------------------------

double Newoutils::margeGauche() const { return 4 * g.facteur(); }

bool Newoutils::caractereAdmis(QChar c) const
{
    return QStringView(u",;:!?.").contains(c) || est_car_mot(c);
}

void Newoutils::Form_KeyPress(QChar c)
{
    if (clavier_bloque == 1)
        return;
    if (trou_courant >= nb_trous)
        return;
    tailleTrou(Etiquette1[trou_courant]);
    editerTrou(c);
}

// Every answer is accepted at once, whatever the tutor mode.
void Newoutils::Commande2_Click()
{
    const rt::EnCours enCours(this, __func__);
    if (!enCours)
        return;
    if (duree_secondes == 0)
        duree_secondes = 1;
    if (trou_courant >= nb_trous)
        return;
    g.tampon_reponse = Etiquette1[trou_courant]->text();
    g.indice_mot = static_cast<int>(rt::Val(trous[trou_courant].tag));
    QString copie = g.tampon_reponse;
    verifier_reponse(copie);
    if (!accepterTrou(g.indice_mot, false, ListeModif1->currentIndex() == Ponctuation))
        return;
    const int note = static_cast<int>(notes::mots_frequents(g.score_exercice, nb_trous));
    plierResultats(3, note);
}

// ---- End ---------------------------------------------------------------------

// Feedback only once every blank is answered.
bool Newoutils::retourTuteur() const { return trou_courant >= nb_trous && duree_secondes > 0; }

// Readability into slot 15, its first value decided by the count: an
// average of 0 already counted is averaged with the new text's value like
// any other (the first value is the mean of one).
void Newoutils::plierLisibilite()
{
    FicheEleve& fiche = g.fiche_eleve;
    const int nombre = std::max<int>(fiche.nb_faits[15], 0);
    fiche.notes[15] =
        rt::sature16(rt::Int((static_cast<double>(fiche.notes[15]) * nombre + g.lisibilite) / (nombre + 1.0)));
    fiche.nb_faits[15] = rt::sature16(nombre + 1LL);
}

void Newoutils::imp_Click() { imprimerFeuille(texte(97) + ListeModif1->currentText() + texte(98), nullptr); }

} // namespace tav
