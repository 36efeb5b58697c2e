/*
 * Runs a word-recognition game and supplies the path and word-file helpers that go with the
 * current text. The constructor lays out the window, fills ten boxes from the text and then
 * replaces those words if the text has a usable word file. Each round draws a code from
 * codes_restants, shows its word for temps_affichage seconds, masks it and sets attente_reponse,
 * which lets one box click count as the answer. That click adjusts the display time and, when
 * right, retires the drawn code, so codes_restants and nb_restants shrink together. Closing after
 * at least one answer turns the counts into a mark and folds it into the pupil's record.
 */
#include "exercises_text/wflash.h"

#include "app/couleurs_programme.h"
#include "app/etat.h"
#include "app/feuille1.h"
#include "app/textes_ui.h"
#include "exercises_text/images_exercices.h"
#include "exercises_text/images_flash.h"
#include "exercises_text/notes.h"
#include "pupils/bibliotheque.h"
#include "runtime/bouton_image.h"
#include "runtime/chemins.h"
#include "runtime/couleurs.h"
#include "runtime/fichiers.h"
#include "runtime/formes.h"
#include "runtime/hasard.h"
#include "runtime/listes.h"
#include "runtime/nombres.h"
#include "runtime/pointeur.h"

#include <QListWidget>
#include <QKeyEvent>
#include <cmath>

namespace tav {

namespace {

// The flash is written in colour value 2: practically black.
const QColor kEncreFlash(2, 0, 0);

// Slot of this exercise in the pupil's record.
constexpr int kSlot = 4;
// The shortest display time the adaptive option goes down to.
constexpr double kTempsMinimum = 0.1;
// Must not be less than Wflash::kBoites: prendreMotsDuFichier reads one item for each box without
// checking the length again.
constexpr int kMotsFichier = 10;

// One letter for each box, in box order: the letter minus 'A' is the box index, so 'C' stands for
// box 2. A change in the number of boxes needs the same change here.
const QString kCodes = QStringLiteral("ABCDEFGHIJ");
// The same mask replaces every word, so its length gives no hint about the word just shown.
const QString kMasque = QStringLiteral("*****************");

// The ten word boxes: two columns of five.
constexpr double kGaucheColonnes[2] = {960, 5400};
constexpr double kHautLignes[5] = {600, 1440, 2280, 3120, 3960};

} // namespace

// ---- The text's word file ------------------------------------------------------

QString base_du_texte()
{
    // Only the name counts: a text opened from elsewhere keeps its word
    // file beside the others.
    const QString nom = g.fichier_texte.mid(g.fichier_texte.lastIndexOf(QLatin1Char('/')) + 1);
    // Cuts four characters whatever they are: "conte.txt" gives "conte", and a name of exactly
    // four characters gives an empty base.
    return nom.size() < 4 ? nom : rt::Left(nom, nom.size() - 4);
}

QString chemin_fichier_du_texte(const QString& extension)
{
    // No text file is current.
    if (g.fichier_texte.isEmpty() || g.fichier_texte.endsWith(QLatin1Char('/')))
        return QString();
    const QString base = base_du_texte();
    QString dossier = g.dossier_appli;
    // The slash is added because nom_groupe supplies a folder name here, while the base name and
    // extension are resolved against a folder.
    if (g.bibliotheque_groupe == 1)
        dossier = rt::resoudre(g.dossier_appli, nom_groupe(g.fichier_groupe)) + QLatin1Char('/');
    return rt::resoudre(dossier, base + extension);
}

QStringList lire_mots_du_texte()
{
    const QString chemin = chemin_fichier_du_texte(QStringLiteral(".fsh"));
    QByteArray octets;
    if (chemin.isEmpty() || rt::lireTout(chemin, octets) != rt::Lecture::Ok)
        return {};
    // Items past the tenth change nothing: a file is used or not by its
    // first ten.
    rt::LecteurListe lecteur(octets);
    QStringList mots;
    // All or nothing: if an item is missing before the tenth, the words already read are dropped,
    // so callers get either ten words or an empty list.
    while (mots.size() < kMotsFichier) {
        const std::optional<QString> item = lecteur.texte();
        if (!item)
            return {};
        mots << *item;
    }
    return mots;
}

// ---- The window -------------------------------------------------------------------

Wflash::Wflash() : FenetreExercice(QString::fromUtf8(NOM), QStringLiteral("flash_aide"), 9630, 7590, 900)
{
    // Names the widget and registers it with its design position and size. The returned entry lets
    // a caller set the font in the same expression.
    auto placer = [this](QWidget* w, const char* nom, rt::Genre genre, double l, double t, double larg,
                         double haut) -> rt::Controle& {
        w->setObjectName(QString::fromUtf8(nom));
        return controles.ajouter(w, genre, l, t, larg, haut);
    };
    auto etiquette = [&](QWidget* parent, const char* nom, double l, double t, double larg, double haut,
                         double points, bool gras) {
        auto* e = new QLabel(parent);
        e->setTextFormat(Qt::PlainText);
        controles.police(placer(e, nom, rt::Genre::Etiquette, l, t, larg, haut), QStringLiteral("Arial"), points,
                         gras);
        return e;
    };
    auto image = [&](const char* nom, double l, double t, const QPixmap& p) {
        auto* i = new QLabel(zone);
        i->setScaledContents(true);
        i->setPixmap(p);
        placer(i, nom, rt::Genre::Image, l, t, 840, 840);
        return i;
    };
    auto encadrer = [](QLabel* e) {
        e->setFrameShape(QFrame::Box);
        e->setAlignment(Qt::AlignCenter);
        rt::setFond(e, Qt::white);
    };

    for (int k = 0; k < kBoites; ++k) {
        auto* e = new rt::BoutonImage(zone, QStringLiteral("Etiquette1(%1)").arg(k));
        e->commeEtiquette();
        // Boxes fill the left column first, then the right: k = 7 gives column 7 / 5 = 1 and row 7
        // % 5 = 2, that is 5400 across and 2280 down.
        controles.police(controles.ajouter(e, rt::Genre::Etiquette, kGaucheColonnes[k / 5], kHautLignes[k % 5],
                                           2775, 495),
                         QStringLiteral("Arial"), 12);
        e->setCadre(true);
        rt::setFond(e, Qt::white);
        Etiquette1[k] = e;
        // k is captured by value, so each box keeps its own index after the loop has moved on.
        connect(e, &rt::BoutonImage::clicked, this, [this, k] { Etiquette1_Click(k); });
    }

    Label1 = etiquette(zone, "Label1", 3000, 4800, 3135, 615, 8, false);
    encadrer(Label1);
    flash = new rt::BoutonImage(zone);
    flash->commeEtiquette();
    // Its stars say nothing to a screen reader.
    flash->setAccessibleName(QStringLiteral("Flash word"));
    flash->setText(QStringLiteral("********"));
    controles.police(placer(flash, "flash", rt::Genre::Etiquette, 3120, 4920, 2895, 420), QStringLiteral("Arial"),
                     12.75);

    // Right or wrong at the left of the flash box, the invitation at its
    // right; each pair shares its place.
    Image3 = image("Image3", 1560, 4680, images_exo::faux());
    Image4 = image("Image4", 1560, 4680, images_exo::juste());
    Image1 = image("Image1", 6780, 4680, images_flash::invitation());
    Image2 = image("Image2", 6780, 4680, images_flash::attente());
    Image1->hide();
    Image2->hide();

    swit = new QPushButton(zone);
    placer(swit, "swit", rt::Genre::Bouton, 0, 0, 255, 255);
    swit->hide();

    // The bottom strip: the two options with their pictures, the counters
    // and End.
    Option1 = new QRadioButton(Picture1);
    placer(Option1, "Option1", rt::Genre::Option, 120, 330, 255, 255);
    Image5 = new rt::BoutonImage(Picture1, QStringLiteral("Image5"));
    // The picture stays out of the Tab order; keyboard focus goes to the radio button beside it,
    // which does the same job.
    Image5->setFocusPolicy(Qt::NoFocus);
    // The interface texts have no caption for the two display times.
    Image5->setAccessibleName(QStringLiteral("Adaptive display time"));
    Image5->setImage(images_flash::adaptatif());
    controles.ajouter(Image5, rt::Genre::Image, 420, 60, 780, 780);
    Option2 = new QRadioButton(Picture1);
    placer(Option2, "Option2", rt::Genre::Option, 1440, 330, 255, 255);
    // Each option is read by the picture beside it.
    Option1->setAccessibleName(Image5->accessibleName());
    Image6 = new rt::BoutonImage(Picture1, QStringLiteral("Image6"));
    Image6->setFocusPolicy(Qt::NoFocus);
    Image6->setAccessibleName(QStringLiteral("Fixed display time"));
    Option2->setAccessibleName(Image6->accessibleName());
    Image6->setImage(images_flash::fixe());
    controles.ajouter(Image6, rt::Genre::Image, 1740, 60, 780, 780);

    texte1 = etiquette(Picture1, "texte1", 2700, 330, 1700, 255, 9, false);
    flashscore = etiquette(Picture1, "flashscore", 4450, 285, 600, 330, 9, true);
    etiquette3 = etiquette(Picture1, "etiquette3", 5150, 330, 1700, 255, 9, false);
    nessais = etiquette(Picture1, "nessais", 6900, 285, 600, 330, 9, true);
    for (QLabel* e : {texte1, etiquette3})
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (QLabel* e : {flashscore, nessais})
        encadrer(e);

    Finflash = new QPushButton(Picture1);
    Finflash->setAutoDefault(false);
    controles.police(placer(Finflash, "Finflash", rt::Genre::Bouton, 8430, 262, 1100, 375), QStringLiteral("Arial"),
                     9.75);

    // Load: the frame's scaling, then the window's own set-up.
    mettreAEchelle();
    // setChecked does not emit clicked, so Option1_Click does not run and the starting time chosen
    // below from the pupil's record stands.
    Option1->setChecked(true);
    codes_restants = kCodes;
    for (QWidget* w : {zone, Picture1, static_cast<QWidget*>(Option1), static_cast<QWidget*>(Option2)})
        rt::setFond(w, couleur::jaune_exercice);
    rt::setFond(Finflash, couleur::vert_bouton);

    // From here on nb_restants equals the length of codes_restants, and nb_restants plus nb_justes
    // stays at ten. flasher_mot and Etiquette1_Click both count on this.
    nb_restants = kBoites;
    nb_justes = 0;
    attente_reponse = 0;
    pas_temps = 0.15;
    nb_essais = 0;
    // A recorded value of 5 or less starts at half a second, a higher one at the shortest time.
    // Clicking an option later replaces this start.
    temps_affichage = g.fiche_eleve.notes[kSlot] <= 5 ? 0.5 : 0.1;

    rt::Randomize();
    flashlist.clear();
    aide->setText(texte(55));         // "Help"
    Finflash->setText(texte(86));     // "End"
    texte1->setText(texte(87));       // "correct answers:"
    etiquette3->setText(texte(103));  // "number of tries:"

    // Words from the text go in first, so the boxes are already filled if the word file turns out
    // to be unusable. It appends to flashlist, which therefore has to be emptied beforehand.
    choisirMotsDuTexte();
    rt::setPointeurEcran(rt::Pointeur::Fleche);
    Image1->show();
    prendreMotsDuFichier();

    // Without tracking, Qt sends move events only while a button is held, and eventFilter could
    // not restore the arrow on a plain move.
    zone->setMouseTracking(true);
    connect(flash, &rt::BoutonImage::clicked, this, &Wflash::flash_Click);
    connect(swit, &QPushButton::clicked, this, &Wflash::swit_Click);
    connect(Option1, &QRadioButton::clicked, this, &Wflash::Option1_Click);
    connect(Option2, &QRadioButton::clicked, this, &Wflash::Option2_Click);
    connect(Image5, &rt::BoutonImage::clicked, this, &Wflash::Image5_Click);
    connect(Image6, &rt::BoutonImage::clicked, this, &Wflash::Image6_Click);
    connect(Finflash, &QPushButton::clicked, this, &Wflash::Finflash_Click);
    setBoutonFin(Finflash);
}

QString Wflash::motFlashlist(int i) const { return i >= 0 && i < flashlist.size() ? flashlist.at(i) : QString(); }

void Wflash::choisirMotsDuTexte()
{
    // One of the first five words, then every pas_trous tokens; a word of
    // fewer than 4 characters gives way to the next one, and past the end
    // the walk starts again one word after the first.
    const int decalage = g.debut_texte == QLatin1String("mot") ? 0 : 1;
    const double r = rt::Rnd();
    // With r = 0.5, 5 * 0.5 - 1 = 1.5 is cut to 1, plus 1 is 2, times 2 is token 4, plus the
    // offset. Words stand at every second token, so the offset picks the parity that holds words.
    g.premier_trou = static_cast<int>(rt::arrondi((rt::Int(5.0 * r - 1) + 1) * 2.0)) + decalage;
    g.indice_mot = g.premier_trou;
    // Ten steps span about the whole text: 201 tokens give 200 / 20 = 10, so a step of 20. The
    // factor 2 keeps the step even, so the walk stays on words.
    g.pas_trous = 2 * static_cast<int>(rt::Int((g.nb_elements - 1) / 20.0));
    nb_mots = 1;
    const Feuille1* f = rt::existante<Feuille1>();
    for (int k = 0; k < kBoites; ++k) {
        const QString mot = jeton(f, g.indice_mot);
        Etiquette1[k]->setText(mot);
        flashlist << mot;
        g.indice_mot += g.pas_trous;
        // Only one shift is made: the word after a short one is taken whatever its length. The
        // first word is not tested at all.
        if (jeton(f, g.indice_mot).size() < 4 && g.indice_mot < g.nb_elements - 1)
            g.indice_mot += 2;
        // Short-word shifts can push the walk past the end. With 201 tokens, a start at 8 and a
        // step of 20, an index of 208 goes back to 10.
        if (g.indice_mot > g.nb_elements - 1)
            g.indice_mot = g.premier_trou + 2;
        ++nb_mots;
    }
}

void Wflash::prendreMotsDuFichier()
{
    const QStringList mots = lire_mots_du_texte();
    if (mots.isEmpty())
        return;
    // The list holds exactly ten words here, so at(k) stays in range for every box. Boxes and
    // flashlist are rewritten together because a flash shows flashlist while an answer is compared
    // with the box.
    mots_fichier = mots;
    g.premier_trou = 1;
    g.pas_trous = 1;
    flashlist.clear();
    nb_mots = 1;
    for (int k = 0; k < kBoites; ++k) {
        Etiquette1[k]->setText(mots_fichier.at(k));
        flashlist << mots_fichier.at(k);
        ++g.indice_mot;
        ++nb_mots;
    }
}

// ---- A flash ---------------------------------------------------------------------

void Wflash::flasher_mot()
{
    // Once every word is found codes_restants is empty, and the draw below would read outside it.
    if (nb_restants == 0)
        return;
    rt::Randomize();
    // Gives 1 to nb_restants. With "ACF" left and a draw of 0.5, 3 * 0.5 + 1 = 2.5 is cut to 2,
    // which picks 'C', box 2. The position is kept so that a right answer can remove this very
    // code.
    position_tiree = static_cast<int>(rt::Int(nb_restants * static_cast<double>(rt::Rnd()) + 1));
    indice_flash = codes_restants.at(position_tiree - 1).unicode() - 'A';

    rt::setEncre(flash, kEncreFlash);
    flash->setText(motFlashlist(indice_flash));
    // Paints at once: the wait that follows handles no events, so a queued update would appear
    // only after the word had been masked.
    flash->repaint();
    attendreAffichage();

    // Read back before the mask overwrites it; this is the text the clicked box is compared with.
    mot_flashe = flash->text();
    flash->setText(kMasque);
    Image2->show();
    Image1->hide();
}

void Wflash::attendreAffichage()
{
    // The word stays exactly the display time: no event is handled
    // meanwhile, so clicks and keys made during the flash come after it, in
    // order.
    rt::attendre_horloge(temps_affichage);
}

void Wflash::flash_Click()
{
    // A new flash before any answer simply replaces the pending one: no try is counted, and the
    // earlier word's code stays in the draw.
    flasher_mot();
    attente_reponse = 1;
}

void Wflash::swit_Click() { flash_Click(); }

bool Wflash::apercuTouche(QKeyEvent* e)
{
    if (e->key() != Qt::Key_Space)
        return false;
    // Taken here, or it would also check the focused display-time option
    // (a focused command button has taken its Space before it comes here).
    Image2->show();
    Image1->hide();
    flasher_mot();
    attente_reponse = 1;
    return true;
}

bool Wflash::eventFilter(QObject* o, QEvent* e)
{
    if (o == zone && e->type() == QEvent::MouseMove)
        rt::setPointeurEcran(rt::Pointeur::Fleche);
    return FenetreExercice::eventFilter(o, e);
}

// ---- An answer ----------------------------------------------------------------------

void Wflash::Etiquette1_Click(int indice)
{
    // A flash accepts one answer. Clicks before the first flash, or after the answer to the last
    // one, count neither as tries nor as errors.
    if (attente_reponse == 0 || indice < 0 || indice >= kBoites)
        return;
    ++nb_essais;
    nessais->setText(QString::number(nb_essais));
    const int avant = nb_justes;

    rt::BoutonImage* boite = Etiquette1[indice];
    // Compares the words, not the box numbers, so if two boxes hold the same word either one is
    // right. The code removed is still the drawn one, not the clicked box's.
    if (boite->text() == mot_flashe) {
        // In adaptive steps 0.5 becomes 0.35, then 0.2, then 0.05, which is raised to 0.1. With
        // the fixed option the step is 0 and the time stays at 1.0.
        temps_affichage -= pas_temps;
        if (temps_affichage <= kTempsMinimum)
            temps_affichage = kTempsMinimum;
        ++nb_justes;
        rt::setEncre(boite, rt::QBColor(2));
        codes_restants.remove(position_tiree - 1, 1);
        --nb_restants;
    } else {
        rt::setEncre(boite, rt::QBColor(4));
        // The code is left in codes_restants, so a missed word can be drawn again, now with a
        // longer display in the adaptive option.
        temps_affichage += pas_temps;
    }

    // A count that moved since the click began means a right answer, so exactly one of the two
    // verdict pictures is visible.
    Image4->setVisible(nb_justes != avant);
    Image3->setVisible(nb_justes == avant);
    Image1->show();
    Image2->hide();
    mot_flashe.clear();
    flashscore->setText(QString::number(nb_justes));

    // The tenth right answer ends the game: the flash controls disappear and the boxes stop taking
    // clicks, leaving End to close the window.
    if (nb_justes > 9) {
        for (QWidget* w : {static_cast<QWidget*>(swit), static_cast<QWidget*>(flash), static_cast<QWidget*>(Image1),
                           static_cast<QWidget*>(Image2)})
            w->hide();
        for (rt::BoutonImage* b : Etiquette1)
            b->setEnabled(false);
    }
    attente_reponse = 0;
}

// ---- The options ---------------------------------------------------------------------

void Wflash::Option1_Click()
{
    // Choosing the option again restarts from half a second, whatever time the answers had
    // reached.
    temps_affichage = 0.5;
    pas_temps = 0.15;
}

void Wflash::Image5_Click()
{
    // Checking the button from code does not emit clicked, so the handler has to be called
    // explicitly to set the times.
    Option1->setChecked(true);
    Option1_Click();
}

void Wflash::Option2_Click()
{
    temps_affichage = 1.0;
    pas_temps = 0;
}

void Wflash::Image6_Click()
{
    Option2->setChecked(true);
    Option2_Click();
}

// ---- End ---------------------------------------------------------------------------------

void Wflash::Finflash_Click()
{
    if (!commencerFin())
        return;
    // With no answer given there is nothing to mark: the window closes without touching the record
    // or asking for a save.
    if (nb_essais == 0) {
        fermer();
        return;
    }
    g.resultats_a_sauver = 1;
    const long long note = notes::flash(nb_justes, nb_essais);
    cumuler_note(kSlot, static_cast<int>(note));
    // The main window may not exist, so its timer is started only when it is found.
    if (Feuille1* f = rt::existante<Feuille1>())
        f->Minuterie1->setEnabled(true);
    fermer();
}

} // namespace tav
