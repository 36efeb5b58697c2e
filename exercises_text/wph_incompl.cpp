#include "exercises_text/wph_incompl.h"

#include "app/analyse.h"
#include "app/etat.h"
#include "app/feuille1.h"
#include "app/textes_ui.h"
#include "exercises_text/images_exercices.h"
#include "exercises_text/notes.h"
#include "pupils/eleves.h"
#include "runtime/couleurs.h"
#include "runtime/hasard.h"
#include "runtime/listes_triees.h"
#include "runtime/messages.h"
#include "runtime/nombres.h"
#include "runtime/pointeur.h"

#include <QSet>
#include <algorithm>
#include <cmath>

namespace tav {

namespace {

// Slot of this exercise in the pupil's record; below this mark average the
// window turns the tutor mode on.
constexpr int kSlot = 6;
constexpr int kSeuilTuteur = 8;
// A sentence needs this many words to be tried.
constexpr int kMotsMinimum = 5;
// The blank is made of at most this many underscores.
constexpr int kLongueurBlanc = 27;

const double kGaucheRep[2] = {240, 2640};
const double kHautRep[4] = {3675, 4155, 4635, 5115};

QString nom_rep(int i) { return QStringLiteral("rep(%1)").arg(i); }

} // namespace

Wph_incompl::Wph_incompl()
    : FenetreExercice(QString::fromUtf8(NOM), QStringLiteral("phrinc_aide"), 9510, 7590, 990)
{
    question = etiquette_phrases(controles, zone, QStringLiteral("question"), {240, 240, 9015, 3165}, 12);
    question->setWordWrap(true);
    question->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    question->setFrameShape(QFrame::Box);
    question->setAutoFillBackground(true);
    rt::setFond(question, Qt::white);

    for (int i = 0; i < 8; ++i) {
        EtiquetteActive* e = etiquette_active(controles, zone, nom_rep(i), i,
                                              {kGaucheRep[i / 4], kHautRep[i % 4], 1200, 360}, 12);
        e->setFrameShape(QFrame::Box);
        e->setAutoFillBackground(true);
        e->hide();
        connect(e, &EtiquetteActive::clic, this, &Wph_incompl::rep_Click);
        rep << e;
    }

    propo = new QListWidget(zone);
    propo->setObjectName(QStringLiteral("propo"));
    propo->setAccessibleName(QStringLiteral("Proposals"));
    propo->hide();

    Finphincompl = bouton_phrases(controles, Picture1, QStringLiteral("Finphincompl"), {8475, 375, 1100, 375});
    Suivante = bouton_phrases(controles, Picture1, QStringLiteral("Suivante"), {6630, 375, 1095, 375});
    Suivante->hide();
    Etiquette2 = legende_compteur(controles, Picture1, QStringLiteral("Etiquette2"), {1800, 60, 2370, 255}, 9);
    score = compteur(controles, Picture1, QStringLiteral("score"), {4215, 60, 300, 300}, Qt::AlignRight);
    Etiquette3 = legende_compteur(controles, Picture1, QStringLiteral("Etiquette3"), {1470, 390, 2700, 255}, 9);
    nbrph = compteur(controles, Picture1, QStringLiteral("nbrph"), {4215, 375, 300, 300}, Qt::AlignRight);
    // A right answer after a wrong click leaves both pictures up: the right
    // one, the later, lies on top.
    faux = image_phrases(controles, Picture1, QStringLiteral("faux"), {5268, 0, 1050, 975}, images_exo::faux());
    just = image_phrases(controles, Picture1, QStringLiteral("just"), {5268, 0, 1050, 975}, images_exo::juste());

    Minuterie1 = new rt::Minuterie(this, QStringLiteral("Minuterie1"));
    controles.ajouterSansTaille(Minuterie1, rt::Genre::Minuterie);

    connect(Finphincompl, &QPushButton::clicked, this, &Wph_incompl::Finphincompl_Click);
    setBoutonFin(Finphincompl);
    connect(Suivante, &QPushButton::clicked, this, &Wph_incompl::Suivante_Click);
    connect(Minuterie1, &rt::Minuterie::tick, this, &Wph_incompl::Minuterie1_Timer);

    mettreAEchelle();
}

void Wph_incompl::charger()
{
    cocherTuteurSelon(kSlot, kSeuilTuteur);
    Minuterie1->setInterval(1000);
    Minuterie1->setEnabled(false);
    just->hide();
    faux->hide();

    g.score_exercice = 0;
    nb_essais = 0;
    nb_phrases_vues = 0;
    erreurs_phrase = 0;
    texte_inadapte = 0;
    dernier_choix = 7;
    score->setText(QStringLiteral("0"));

    peindre_fenetre_phrases(this, {Finphincompl, Suivante});

    aide->setText(texte(55));          // "Help"
    Suivante->setText(texte(110));     // "Next"
    Finphincompl->setText(texte(86));  // "End"
    Etiquette2->setText(texte(103));   // "number of tries:"
    Etiquette3->setText(texte(113));   // "number of arranged sentences"

    decouper_phrases();
    // Any sentence may come first; the generator is used as it was seeded.
    phrase_suivante = static_cast<int>(rt::Int(nb_phrases_liste * static_cast<double>(rt::Rnd())));
    preparer_phrase();
}

// ---- The text ---------------------------------------------------------------

void Wph_incompl::decouper_phrases()
{
    Liste1 = phrases_du_texte(OptionsPhrases::phrasesIncompletes());
    nb_phrases_liste = static_cast<int>(Liste1.size());
    phrase_complete = Liste1.isEmpty() ? QString() : Liste1.last();
}

void Wph_incompl::decouper_mots(const QString& phrase)
{
    rt::setPointeurEcran(rt::Pointeur::Sablier);
    listmot = decouper(phrase, OptionsMots::mots());
    Listmottrouee = listmot;
    nb_mots_phrase = static_cast<int>(listmot.size());
    rt::setPointeurEcran(rt::Pointeur::Defaut);
}

void Wph_incompl::preparer_phrase()
{
    rt::Randomize();
    phrase_trouvee = 0;
    texte_inadapte = 0;
    nb_mots_phrase = 0;

    // From phrase_suivante on, every sentence once at most; the chosen one
    // is s and phrase_suivante points after it.
    QString s;
    int essais = 0;
    while (nb_mots_phrase < kMotsMinimum) {
        s = Liste1.value(phrase_suivante);
        decouper_mots(s);
        ++essais;
        ++phrase_suivante;
        if (phrase_suivante == nb_phrases_liste)
            phrase_suivante = 0;
        if (essais > nb_phrases_liste) {
            texte_inadapte = 1;
            break;
        }
    }
    if (texte_inadapte == 1) {
        rt::MsgBox(QStringLiteral("Ce texte ne permet pas de faire cet exercice!"));
        Minuterie1->setEnabled(true);
        return;
    }

    propo->clear();
    phrase_complete = s;

    // Any word but the sentence's last.
    mot_cache = static_cast<int>(rt::Int((nb_mots_phrase - 1) * static_cast<double>(rt::Rnd())));
    const QString w = listmot.value(mot_cache);

    // The blank: found from a lower bound of the word's place, after a blank
    // when there is one (a word opening the sentence and met again later is
    // blanked later), with as many underscores as the word has letters.
    QString q = s;
    qsizetype borne = 0;
    for (int i = 0; i < mot_cache; ++i)
        borne += listmot.at(i).size();
    qsizetype debut = q.indexOf(QLatin1Char(' ') + w, borne);
    if (debut >= 0)
        ++debut;
    else
        debut = q.indexOf(w, borne);
    if (debut >= 0) {
        const qsizetype n = std::min<qsizetype>({w.size(), kLongueurBlanc, q.size() - debut});
        q.replace(debut, n, QString(n, QLatin1Char('_')));
    }

    tirer_propositions(w);

    ++nb_phrases_vues;
    question->setText(q);

    for (int i = 0; i < propo->count(); ++i) {
        rep[i]->setText(QLatin1Char(' ') + propo->item(i)->text() + QLatin1Char(' '));
        ajuster_taille(controles, rep[i]);
        rt::setFond(rep[i], rt::QBColor(15));
        rep[i]->show();
    }
}

void Wph_incompl::tirer_propositions(const QString& mot)
{
    rt::insererTrie(propo, mot);

    // A word of the text at a position not drawn yet for this sentence; the
    // same word may come twice, and may be the blanked one.
    const int decalage = g.debut_texte == QLatin1String("mot") ? 0 : 1;
    const double moities = (g.nb_elements - 1) / 2.0;
    // A short text has fewer positions than proposals: every position is
    // offered once and the draw stops there instead of running forever.
    const long long positions = rt::Int(moities * static_cast<double>(std::nextafter(1.0f, 0.0f))) + 1;
    const int distracteurs = static_cast<int>(std::min<long long>(dernier_choix, std::max(0LL, positions)));

    const Feuille1* f = rt::existante<Feuille1>();
    QSet<int> tires;
    for (int d = 0; d < distracteurs; ++d) {
        int k = 0;
        do {
            k = static_cast<int>(2 * rt::Int(moities * static_cast<double>(rt::Rnd()))) + decalage;
        } while (tires.contains(k));
        tires.insert(k);
        g.indice_mot = k;
        rt::insererTrie(propo, jeton(f, k));
    }
}

// ---- The pupil's clicks -----------------------------------------------------

void Wph_incompl::rep_Click(int i)
{
    if (finEnCours() || i < 0 || i >= rep.size())
        return;
    // Clicks after the right answer are not counted.
    if (phrase_trouvee == 1)
        return;
    ++nb_essais;
    // The caption against the blanked word: a proposal spelled the same,
    // wherever it was drawn from, is right too.
    if (rep[i]->text() == QLatin1Char(' ') + listmot.value(mot_cache) + QLatin1Char(' ')) {
        question->setText(phrase_complete);
        phrase_trouvee = 1;
        ++g.score_exercice;
        just->show();
        rt::setFond(rep[i], rt::QBColor(10));
        nbrph->setText(QString::number(nb_phrases_vues));
        Suivante->show();
    } else {
        faux->show();
        ++erreurs_phrase;
        rt::setFond(rep[i], rt::QBColor(12));
    }
    score->setText(QString::number(nb_essais));
}

void Wph_incompl::Suivante_Click()
{
    if (finEnCours())
        return;
    // In tutor mode a sentence that cost a wrong click makes the following
    // ones easier: four proposals instead of eight.
    if (!modeTuteur())
        dernier_choix = 7;
    else if (erreurs_phrase > 0)
        dernier_choix = 3;
    for (EtiquetteActive* e : rep)
        e->hide();
    preparer_phrase();
    Suivante->hide();
    just->hide();
    faux->hide();
    erreurs_phrase = 0;
}

// ---- The unfit text's timer and the end ------------------------------------------

void Wph_incompl::Minuterie1_Timer()
{
    if (finEnCours() || texte_inadapte != 1)
        return;
    // Not from under an open box: the first tick after it closes.
    if (boiteModaleOuverte())
        return;
    Finphincompl_Click();
}

void Wph_incompl::Finphincompl_Click()
{
    if (!commencerFin())
        return;
    Minuterie1->setEnabled(false);

    if (nb_essais == 0) {
        fermer();
        return;
    }

    g.resultats_a_sauver = 1;
    // Each try beyond one per sentence shown costs a point; the mark may be
    // negative and is folded as it is.
    const long long note = notes::phrases_incompletes(g.score_exercice, nb_phrases_vues, nb_essais);
    g.score_exercice = static_cast<int>(note);
    cumuler_note(kSlot, g.score_exercice);
    cumuler_lisibilite();

    if (Feuille1* f = rt::existante<Feuille1>())
        f->Minuterie1->setEnabled(true);
    fermer();
}

} // namespace tav
