#include "exercises_text/texte_melange.h"

#include "app/analyse.h"
#include "app/etat.h"
#include "app/feuille1.h"
#include "app/lanceur.h"
#include "app/textes_ui.h"
#include "exercises_text/feuille_texte_melange.h"
#include "exercises_text/images_incompletes.h"
#include "exercises_text/notes.h"
#include "pupils/eleves.h"
#include "runtime/couleurs.h"
#include "runtime/hasard.h"
#include "runtime/nombres.h"
#include "runtime/pointeur.h"

#include <QPointer>
#include <algorithm>

namespace tav {

namespace {

// Slot of this exercise in the pupil's record.
constexpr int kSlot = 13;
// Sentences of a group.
constexpr int kGroupe = 5;
// Past this many seconds on one group the window closes by itself.
constexpr long long kLimiteSecondes = 600;
// Words per second make words per hour with this factor; the feedback box
// is shown three times that figure.
constexpr double kFacteurVitesse = 1800;
constexpr double kFacteurRetour = 1800 * 3;

const QColor kFondChamp(125, 202, 26);
const QColor kJuste(0, 128, 0);

// First top of a group and the gap between two labels, in twips.
constexpr double kHautGroupe = 60;
constexpr double kEcart = 108;

} // namespace

texte_melange::texte_melange()
    : FenetreExercice(QString::fromUtf8(NOM), QStringLiteral("texte_mel_aide"), 9510, 7590, 1000)
{
    for (int i = 0; i <= kChampVert; ++i) {
        const double haut = 60 + 360 * i;
        EtiquetteActive* e = etiquette_active(controles, zone, QStringLiteral("Etiquette1(%1)").arg(i), i,
                                              {240, haut, 9200, 300}, 12);
        e->setWordWrap(true);
        e->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        e->setAutoFillBackground(true);
        rt::setFond(e, Qt::white);
        e->setGlissable(true);
        e->setVisible(i == kChampVert);
        connect(e, &EtiquetteActive::appui, this, [this](int j, Qt::MouseButton) { Etiquette1_MouseDown(j); });
        connect(e, &EtiquetteActive::depot, this, &texte_melange::Etiquette1_DragDrop);
        Etiquette1 << e;
    }

    Commande1 = bouton_phrases(controles, Picture1, QStringLiteral("Commande1"), {8475, 385, 1100, 384});
    Commande2 = bouton_phrases(controles, Picture1, QStringLiteral("Commande2"), {6795, 385, 1215, 372});
    encore = bouton_phrases(controles, Picture1, QStringLiteral("encore"), {6870, 385, 1185, 405});
    encore->hide();
    duree = compteur(controles, Picture1, QStringLiteral("duree"), {180, 420, 600, 300}, Qt::AlignHCenter);
    Etiquette4 = legende_compteur(controles, Picture1, QStringLiteral("Etiquette4"), {825, 420, 150, 255}, 9);
    Etiquette4->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Etiquette3 = legende_compteur(controles, Picture1, QStringLiteral("Etiquette3"), {990, 420, 1900, 255}, 8.25);
    nessai = compteur(controles, Picture1, QStringLiteral("nessai"), {2940, 420, 600, 300}, Qt::AlignHCenter);

    imp = new EtiquetteActive(0, Picture1);
    imp->setObjectName(QStringLiteral("imp"));
    imp->setPixmap(images_phrases::imprimante());
    imp->setScaledContents(true);
    imp->setCursor(Qt::PointingHandCursor);
    imp->hide();
    controles.ajouter(imp, rt::Genre::Image, 5235, 420, 510, 465);
    connect(imp, &EtiquetteActive::clic, this, &texte_melange::imp_Click);

    // Both pictures are up when the window opens, the right one on top.
    Dessin1 = image_phrases(controles, Picture1, QStringLiteral("Dessin1"), {4020, 0, 1050, 975},
                            images_phrases::faux());
    dessin2 = image_phrases(controles, Picture1, QStringLiteral("dessin2"), {4020, 0, 1050, 975},
                            images_phrases::juste());

    Minuterie1 = new rt::Minuterie(this, QStringLiteral("Minuterie1"));
    controles.ajouterSansTaille(Minuterie1, rt::Genre::Minuterie);

    connect(Commande1, &QPushButton::clicked, this, &texte_melange::Commande1_Click);
    setBoutonFin(Commande1);
    connect(Commande2, &QPushButton::clicked, this, &texte_melange::Commande2_Click);
    connect(encore, &QPushButton::clicked, this, &texte_melange::encore_Click);
    connect(Minuterie1, &rt::Minuterie::tick, this, &texte_melange::Minuterie1_Timer);

    mettreAEchelle();
    // The labels size themselves to their captions from the start.
    for (EtiquetteActive* e : Etiquette1)
        ajuster_taille(controles, e);
}

void texte_melange::charger()
{
    rt::setFond(Etiquette1[kChampVert], kFondChamp);
    peindre_fenetre_phrases(this);
    for (QPushButton* b : {Commande1, Commande2, encore})
        rt::setFond(b, bouton_phrases());

    aide->setText(texte(55));        // "Help"
    Commande1->setText(texte(86));   // "End"
    encore->setText(texte(110));     // "Next"
    Etiquette3->setText(texte(103)); // "number of tries:"
    Etiquette4->setText(texte(120)); // "s"
    Commande2->setText(texte(117));  // "Correction"

    rt::setPointeurEcran(rt::Pointeur::Fleche);
    if (Feuille1* f = rt::existante<Feuille1>())
        if (QAction* a = f->action(QStringLiteral("imp_exo")); a && a->isChecked())
            imp->show();

    rt::Randomize();
    etiquette_source = 99;
    nb_echecs = 0;
    g.comprehension_exercice = 0;
    g.vitesse_exercice = 0;
    g.score_exercice = 0;
    debut_groupe = 0;

    decouper_phrases();

    const int n = std::min(kGroupe, nb_phrases_liste);
    taille_groupe = n;
    show();
    phrases_restantes = nb_phrases_liste - n;
    disposer_groupe(n, false);

    Minuterie1->setInterval(1000);
    Minuterie1->setEnabled(true);
    debut_chrono = secondes_horloge();
}

void texte_melange::decouper_phrases()
{
    Liste1 = phrases_du_texte(OptionsPhrases::texteMelange());
    nb_phrases_liste = static_cast<int>(Liste1.size());
}

void texte_melange::decouper_mots_phrase(const QString& phrase)
{
    rt::setPointeurEcran(rt::Pointeur::Sablier);
    listmot = decouper(phrase, OptionsMots::impression());
    nb_mots_phrase = static_cast<int>(listmot.size());
}

// ---- Groups -----------------------------------------------------------------

void texte_melange::legende(int i, const QString& texte)
{
    Etiquette1[i]->setText(texte);
    ajuster_taille(controles, Etiquette1[i]);
}

void texte_melange::disposer_groupe(int n, bool suivant)
{
    double y = kHautGroupe;
    QString code = QStringLiteral("ABCDE");
    int r = n;
    for (int p = 0; p < n; ++p) {
        // Never the last remaining letter while two or more remain: the
        // group's last sentence always lands in the lowest label.
        const double u = rt::Rnd();
        const long long debut = rt::Int(1 + (r - 1) * u);
        const QChar lettre = code.at(debut - 1);
        code.remove(debut - 1, 1);
        --r;

        EtiquetteActive* e = Etiquette1[p];
        placer_haut(controles, e, y);
        legende(p, Liste1.value(debut_groupe + lettre.unicode() - u'A'));
        e->show();
        if (suivant)
            rt::setEncre(e, rt::QBColor(0));
        y += hauteur_twips(controles, e) + kEcart * g.facteur();
    }

    EtiquetteActive* champ = Etiquette1[kChampVert];
    placer_haut(controles, champ, y);
    if (suivant) {
        champ->show();
        rt::setEncre(champ, rt::QBColor(0));
        rt::setFond(champ, kFondChamp);
        champ->setEnabled(true);
    }
}

void texte_melange::demarrer_chrono()
{
    Minuterie1->setInterval(1000);
    Minuterie1->setEnabled(true);
    debut_chrono = secondes_horloge();
}

// ---- Drag and drop ------------------------------------------------------------

void texte_melange::Etiquette1_MouseDown(int i)
{
    if (finEnCours())
        return;
    etiquette_source = i;
}

void texte_melange::Etiquette1_DragDrop(int j, int source)
{
    if (finEnCours() || j < 0 || j > kChampVert || source < 0 || source > kChampVert)
        return;
    // A sentence only goes onto an empty label: a slot a move emptied, or
    // the green field.
    if (j == source || !Etiquette1[j]->text().isEmpty())
        return;
    legende(j, Etiquette1[source]->text());
    legende(source, QString());

    // The labels from j down are stacked again under j; those above it, and
    // the emptied one among them, keep their places.
    double y = haut_twips(controles, Etiquette1[j]);
    for (int i = j; i <= taille_groupe; ++i) {
        placer_haut(controles, Etiquette1[i], y);
        y += hauteur_twips(controles, Etiquette1[i]) + kEcart * g.facteur();
    }
    Commande2->show();
}

// ---- Correction and Next --------------------------------------------------------

void texte_melange::Commande2_Click()
{
    if (finEnCours())
        return;
    if (duree_secondes < 1)
        duree_secondes = 1;

    // The hidden empty labels of a short group match the empty entries past
    // the end of the list; the green field is not compared.
    bool enOrdre = true;
    for (int i = 0; i < kGroupe; ++i) {
        if (Etiquette1[i]->text() == Liste1.value(debut_groupe + i)) {
            rt::setEncre(Etiquette1[i], kJuste);
        } else {
            rt::setEncre(Etiquette1[i], rt::QBColor(12));
            enOrdre = false;
        }
    }

    if (enOrdre) {
        Minuterie1->setEnabled(false);
        g.score_exercice = static_cast<int>(notes::texte_melange(nb_echecs));
        dessin2->show();
        Dessin1->hide();
        pause();
        Commande2->hide();
        for (EtiquetteActive* e : Etiquette1)
            rt::setEncre(e, rt::QBColor(0));
        Etiquette1[kChampVert]->setEnabled(false);
    } else {
        ++nb_echecs;
        Dessin1->show();
        dessin2->hide();
        pause();
    }
    nessai->setText(QString::number(nb_echecs));
    Commande2->hide();
    if (enOrdre)
        encore->setVisible(phrases_restantes >= 2);
}

void texte_melange::encore_Click()
{
    if (finEnCours())
        return;
    Dessin1->hide();
    dessin2->hide();
    for (int i = 0; i <= kChampVert; ++i) {
        Etiquette1[i]->hide();
        legende(i, QString());
    }

    int n = kGroupe;
    if (phrases_restantes < kGroupe) {
        n = phrases_restantes;
        phrases_restantes = 0;
    } else {
        phrases_restantes -= kGroupe;
    }
    debut_groupe += kGroupe;
    etiquette_source = 99;

    disposer_groupe(n, true);
    demarrer_chrono();
    encore->hide();
    Commande2->show();
}

// ---- The clock, printing and the end -----------------------------------------------

void texte_melange::Minuterie1_Timer()
{
    // A stopped clock keeps the time the group took, whatever tick is queued.
    if (finEnCours() || !Minuterie1->enabled())
        return;
    const long long ecoule = secondes_horloge() - debut_chrono;
    if (ecoule > kLimiteSecondes) {
        // Not from under an open box or a running drag: the first tick after
        // it closes.
        if (boiteModaleOuverte() || EtiquetteActive::glissementEnCours() || !commencerFin())
            return;
        Minuterie1->setEnabled(false);
        fermer();
        return;
    }
    duree_secondes = ecoule;
    duree->setText(QString::number(duree_secondes));
}

// The sheet of the shown group, printed once: the picture goes once the
// sheet has gone to the printer (it stays when no printer took it).
void texte_melange::imp_Click()
{
    if (finEnCours())
        return;
    if (imprimer_feuille_texte_melange(*this))
        imp->hide();
}

void texte_melange::Commande1_Click()
{
    // The clock first: its tick must not close the window while this end
    // waits on the feedback box.
    if (!commencerFin())
        return;
    Minuterie1->setEnabled(false);

    const double s = duree_secondes <= 0 ? 1.0 : static_cast<double>(duree_secondes);
    const double mots = g.nb_elements / 2.0;
    const int note = g.score_exercice;

    QPointer<texte_melange> moi(this);
    if (note > 0 && modeTuteur()) {
        g.vitesse_exercice = rt::sature32(rt::arrondi(vitesse_mots(mots, s, kFacteurRetour)));
        g.comprehension_exercice = 10 * note;
        repaint();
        montrerModal(rt::Registre::charger(QStringLiteral("tuteur")));
        if (Feuille1* f = rt::existante<Feuille1>())
            f->Minuterie1->setEnabled(true);
    }

    // An End always records, a mark of 0 when no group was ever in order.
    cumuler_note(kSlot, note);
    g.resultats_a_sauver = 1;
    cumuler_vitesse(vitesse_mots(mots, s, kFacteurVitesse), note);
    cumuler_lisibilite();
    ajouter_exercice();

    if (moi)
        fermer();
}

} // namespace tav
