#include "games/wintrus.h"

#include "app/analyse.h"
#include "app/etat.h"
#include "app/fabrique_controles.h"
#include "app/feuille1.h"
#include "app/impression.h"
#include "app/textes_ui.h"
#include "exercises_text/aide_exo.h"
#include "exercises_text/images_recons.h"
#include "exercises_text/notes.h"
#include "games/themes.h"
#include "runtime/couleurs.h"
#include "runtime/hasard.h"
#include "runtime/imprimante.h"
#include "runtime/messages.h"
#include "runtime/nombres.h"
#include "runtime/pointeur.h"
#include "utilities/fichier_intrus.h"

#include <QPointer>

namespace tav {

namespace {

const QColor kFond(254, 210, 50);
const QColor kBouton(168, 224, 27);
const QColor kEncreLegende(192, 64, 0);
const QColor kEncreCompteur(0, 0, 255);

// Slot of this exercise in the pupil's record, and the mark under which
// the tutor is switched on when the window opens.
constexpr int kSlot = 10;
constexpr int kSeuilTuteur = 8;
// Past this many seconds the window closes by itself.
constexpr long long kLimiteSecondes = 600;
// Words a screen shows, for the reading speed.
constexpr int kMotsParEcran = 30;

// Answer colours of the palette.
constexpr int kVert = 10;
constexpr int kRouge = 12;
constexpr int kBlanc = 15;

// The character that names theme (or item) k.
QChar code(int k) { return QChar(64 + k); }

// The characters of codes 65 up to 64 + n, in code order.
QString codes(int n)
{
    QString s;
    for (int k = 1; k <= n; ++k)
        s += code(k);
    return s;
}

// The characters of the given themes, in that order.
QString codes(std::initializer_list<int> themes)
{
    QString s;
    for (int k : themes)
        s += code(k);
    return s;
}

// Levels: easy themes 1 to 21, difficult 22 to 41, moderate a mix of both.
const QString kFacile = codes(21);
const QString kDifficile = codes(41).mid(21);
const QString kModere = codes({17, 19, 22, 23, 24, 25, 26, 27, 28, 29, 32});
// An external list names up to 41 themes; its 42nd and 43rd lines are kept
// but never drawn.
const QString kListeExterne = codes(41);
// Item numbers a column draws from: the first 40 words of a theme.
const QString kItems = codes(41);
// Rows of the intruders: 1 to 9, never the top row.
const QString kRangs = codes(10);

// The words a theme needs to fill a column, and to give an intruder to
// any of the rows 1 to 9.
constexpr int kMotsMinimum = 9;

const PoliceDessin kPoliceBande{"MS Sans Serif", 8.25};
// End and Next read as large as the buttons of the other exercise windows.
const PoliceDessin kPoliceBoutons{"MS Sans Serif", 9.75};

// Takes the character at position p (1-based) out of `reste` and gives the
// number it names.
int prendre(QString& reste, long long p)
{
    const auto i = static_cast<qsizetype>(p - 1);
    const int k = reste.at(i).unicode() - 64;
    reste.remove(i, 1);
    return k;
}

double tirage() { return static_cast<double>(rt::Rnd()); }

Feuille1* feuille() { return rt::existante<Feuille1>(); }

bool caseCochee(const char* nom)
{
    Feuille1* f = feuille();
    QAction* a = f ? f->action(QString::fromUtf8(nom)) : nullptr;
    return a && a->isChecked();
}

// A theme of the table is drawn only when it holds enough words: a short
// theme of a teacher's file would leave rows of a column empty, or give an
// empty intruder that every click would contain.
bool themeUtilisable(int k)
{
    if (k < 1 || k >= static_cast<int>(g.themes_intrus.size()))
        return false;
    return decouper(g.themes_intrus[k], OptionsMots::mots()).size() - 1 >= kMotsMinimum;
}

} // namespace

Wintrus::Wintrus() : FenetreExercice(QString::fromUtf8(NOM), QStringLiteral("intr_aide"), 9510, 7590, 760)
{
    rt::setFond(zone, kFond);
    rt::setFond(Picture1, kFond);

    // The word columns, each label a click target.
    const double gauches[kColonnes] = {510, 3810, 7100};
    const char* noms[kColonnes] = {"Liste1", "Liste2", "liste3"};
    QList<rt::BoutonImage*>* colonnes[kColonnes] = {&Liste1, &Liste2, &liste3};
    for (int j = 0; j < kColonnes; ++j) {
        for (int k = 0; k < kLignes; ++k) {
            auto* e = new rt::BoutonImage(zone, QStringLiteral("%1(%2)").arg(QString::fromUtf8(noms[j])).arg(k));
            e->commeEtiquette();
            e->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            e->setCursor(Qt::ArrowCursor);
            e->setCadre(true);
            rt::setFond(e, rt::QBColor(kBlanc));
            controles.police(controles.ajouter(e, rt::Genre::Etiquette, gauches[j], 225 + 480.0 * k, 2500, 500),
                             QStringLiteral("MS Sans Serif"), 12);
            colonnes[j]->append(e);
        }
    }

    Commande1 = creer_bouton(controles, Picture1, QStringLiteral("Commande1"), {8475, 145, 1100, 375}, kPoliceBoutons);
    suivant = creer_bouton(controles, Picture1, QStringLiteral("suivant"), {7065, 145, 1065, 375}, kPoliceBoutons);
    suivant->hide();

    niveau = new QFrame(Picture1);
    niveau->setObjectName(QStringLiteral("niveau"));
    niveau->setFrameShape(QFrame::NoFrame);
    // Ends with the strip it stands in (the options need 545 of it).
    controles.ajouter(niveau, rt::Genre::Cadre, 4545, 150, 2475, 610);
    Picture2 = new QWidget(niveau);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    controles.ajouter(Picture2, rt::Genre::Image, 90, 90, 2295, 455);
    Option3 = creer_option(controles, Picture2, QStringLiteral("Option3"), {0, 0, 1080, 215}, kPoliceBande);
    Option2 = creer_option(controles, Picture2, QStringLiteral("Option2"), {1080, 0, 1215, 215}, kPoliceBande);
    Option1 = creer_option(controles, Picture2, QStringLiteral("Option1"), {0, 240, 1080, 215}, kPoliceBande);
    Option1->hide();

    Etiquette2 = creer_etiquette(controles, Picture1, QStringLiteral("Etiquette2"), {2025, -15, 1815, 255},
                                 kPoliceBande, Qt::AlignRight | Qt::AlignVCenter);
    affscore = creer_case_valeur(controles, Picture1, QStringLiteral("affscore"), {3930, 0, 495, 255}, kPoliceBande,
                                 Qt::white, Qt::AlignHCenter);
    Etiquette3 = creer_etiquette(controles, Picture1, QStringLiteral("Etiquette3"), {1950, 285, 1890, 255},
                                 kPoliceBande, Qt::AlignRight | Qt::AlignVCenter);
    nessais = creer_case_valeur(controles, Picture1, QStringLiteral("nessais"), {3930, 285, 495, 255}, kPoliceBande,
                                Qt::white, Qt::AlignHCenter);
    Etiquette4 = creer_etiquette(controles, Picture1, QStringLiteral("Etiquette4"), {810, 150, 700, 255},
                                 kPoliceBande, Qt::AlignRight | Qt::AlignVCenter);
    duree = creer_case_valeur(controles, Picture1, QStringLiteral("duree"), {1575, 150, 450, 300}, kPoliceBande,
                              Qt::white, Qt::AlignHCenter);

    imp = new rt::BoutonImage(zone, QStringLiteral("imp"));
    imp->setFocusPolicy(Qt::NoFocus);
    imp->setAccessibleName(texte(165)); // "Print"
    imp->setImage(images_recons::imprimante());
    controles.ajouter(imp, rt::Genre::Image, 8850, 5790, 510, 465);
    imp->hide();

    Minuterie1 = new rt::Minuterie(this, QStringLiteral("Minuterie1"));
    controles.ajouterSansTaille(Minuterie1, rt::Genre::Minuterie);

    for (int k = 0; k < kLignes; ++k) {
        connect(Liste1[k], &rt::BoutonImage::clicked, this, [this, k] { Liste1_Click(k); });
        connect(Liste2[k], &rt::BoutonImage::clicked, this, [this, k] { Liste2_Click(k); });
        connect(liste3[k], &rt::BoutonImage::clicked, this, [this, k] { liste3_Click(k); });
    }
    connect(Commande1, &QPushButton::clicked, this, &Wintrus::Commande1_Click);
    setBoutonFin(Commande1);
    connect(suivant, &QPushButton::clicked, this, &Wintrus::suivant_Click);
    // A click, not a change of state: choosing the level shown again still
    // starts a new screen, and the load's own choice starts none.
    connect(Option1, &QRadioButton::clicked, this, &Wintrus::Option1_Click);
    connect(Option2, &QRadioButton::clicked, this, &Wintrus::Option2_Click);
    connect(Option3, &QRadioButton::clicked, this, &Wintrus::Option3_Click);
    connect(imp, &rt::BoutonImage::clicked, this, &Wintrus::imp_Click);
    connect(Minuterie1, &rt::Minuterie::tick, this, &Wintrus::Minuterie1_Timer);
}

rt::BoutonImage* Wintrus::etiquette(int j, int k) const
{
    const QList<rt::BoutonImage*>* colonne = j == 1 ? &Liste1 : j == 2 ? &Liste2 : &liste3;
    return colonne->value(k);
}

// ---- Load -------------------------------------------------------------------

void Wintrus::charger()
{
    // Every control gets the screen font; bold is off throughout (the
    // design sets none).
    mettreAEchelle(rt::PolitiquePolice::PolicesEtCombos);
    imp->raise();

    // The tutor mark follows the pupil's average here and stays so.
    cocherTuteurSelon(kSlot, kSeuilTuteur);

    if (caseCochee("imp_exo")) {
        imp->show();
        suivant->show();
    }

    aide->setText(texte(55));        // "Help"
    Commande1->setText(texte(86));   // "End"
    suivant->setText(texte(110));    // "Next"
    Etiquette2->setText(texte(87));  // "correct answers:"
    Etiquette3->setText(texte(103)); // "number of tries:"
    Etiquette4->setText(texte(119)); // "time"
    Option3->setText(texte(123));    // "easy"
    Option1->setText(texte(124));    // "moderate"
    Option2->setText(texte(125));    // "difficult"
    rt::setFond(Commande1, kBouton);
    rt::setFond(suivant, kBouton);
    for (QWidget* w : {static_cast<QWidget*>(niveau), Picture2, static_cast<QWidget*>(Option1),
                       static_cast<QWidget*>(Option2), static_cast<QWidget*>(Option3)})
        rt::setFond(w, kFond);
    for (QLabel* e : {Etiquette2, Etiquette3, Etiquette4}) {
        e->setAutoFillBackground(false);
        rt::setEncre(e, kEncreLegende);
    }
    for (QLabel* e : {affscore, nessais, duree})
        rt::setEncre(e, kEncreCompteur);

    g.score_exercice = 0;
    remplir_themes_intrus();

    rt::Randomize();
    Minuterie1->setInterval(1000);
    Minuterie1->setEnabled(true);
    colonnes_faites = 0;
    debut_ecran = secondes_horloge();

    cocherNiveau(Option3);
    nb_justes = 0;
    nb_essais = 0;
    duree->setText(QStringLiteral("0"));
    temps_cumule = 0;
    nb_ecrans = 1;

    static const char* const kFichiers[] = {"listea.itr", "listeb.itr", "listec.itr"};
    if (g.liste_intrus >= 2 && g.liste_intrus <= 4) {
        preparer_liste_externe();
        lire_liste_itr(QString::fromUtf8(kFichiers[g.liste_intrus - 2]));
    }

    construire_ecran();
}

void Wintrus::cocherNiveau(QRadioButton* option)
{
    // Options of one frame exclude each other; clearing all of them needs
    // the exclusion off for a moment.
    for (QRadioButton* o : {Option1, Option2, Option3}) {
        o->setAutoExclusive(false);
        o->setChecked(o == option);
        o->setAutoExclusive(true);
    }
}

// ---- External theme lists ----------------------------------------------------

void Wintrus::preparer_liste_externe()
{
    cocherNiveau(nullptr);
    for (QRadioButton* o : {Option1, Option2, Option3})
        o->hide();
    niveau->hide();
    for (int j = 1; j <= kColonnes; ++j)
        for (int k = 0; k < kLignes; ++k) {
            etiquette(j, k)->setEnabled(true);
            rt::setFond(etiquette(j, k), rt::QBColor(kBlanc));
        }
    suivant->setVisible(caseCochee("imp_exo"));
    colonnes_faites = 0;
    Minuterie1->setEnabled(true);
    debut_ecran = secondes_horloge();
}

void Wintrus::lire_liste_itr(const QString& nom)
{
    QStringList lignes;
    const kal::EtatFichierIntrus etat =
        kal::lire_fichier_intrus(g.dossier_appli + nom, kal::kMaxThemesExercice, lignes);
    // The lines read go into the table even when the file is then refused
    // for one line too many: the fallback rewrites only the built-in part.
    for (int i = 0; i < lignes.size(); ++i)
        g.themes_intrus[i + 1] = lignes.at(i);
    const int n = static_cast<int>(lignes.size());
    if (etat != kal::EtatFichierIntrus::Lu || n < 4) {
        refuserListe(nom);
        return;
    }

    rt::Randomize();
    Minuterie1->setInterval(1000);
    Minuterie1->setEnabled(true);
    colonnes_faites = 0;
    debut_ecran = secondes_horloge();

    lettres_niveau = kListeExterne;
    nb_themes_niveau = n;
    cocherNiveau(nullptr);
    for (QRadioButton* o : {Option1, Option2, Option3})
        o->hide();

    nb_justes = 0;
    nb_essais = 0;
    duree->setText(QStringLiteral("0"));
    temps_cumule = 0;
    nb_ecrans = 1;
    // A file whose first screen cannot be built is refused like an
    // unreadable one; the load builds the first screen anew either way.
    if (!construire_ecran())
        refuserListe(nom);
}

void Wintrus::refuserListe(const QString& nom)
{
    rt::MsgBox(texte(94) + QStringLiteral(" <") + nom + QStringLiteral("> ") + texte(96) + texte(295));
    remplir_themes_intrus();
    cocherNiveau(Option3);
    for (QRadioButton* o : {Option1, Option2, Option3})
        o->show();
    niveau->show();
    nb_ecrans = 1;
    // For this opening and the later ones, until the preferences are read
    // again; the preferences file itself is left as it is.
    g.liste_intrus = 1;
}

// ---- Building a screen ------------------------------------------------------

bool Wintrus::construire_ecran()
{
    rt::Randomize();
    listintrus.clear();

    if (Option2->isChecked()) {
        lettres_niveau = kDifficile;
        nb_themes_niveau = static_cast<int>(kDifficile.size());
    } else if (Option3->isChecked()) {
        lettres_niveau = kFacile;
        nb_themes_niveau = static_cast<int>(kFacile.size());
    }

    // Four different themes; the level itself stays for later screens.
    QString reste = lettres_niveau.left(nb_themes_niveau);
    for (qsizetype i = reste.size() - 1; i >= 0; --i)
        if (!themeUtilisable(reste.at(i).unicode() - 64))
            reste.remove(i, 1);
    if (reste.size() < 4) {
        rt::setPointeurEcran(rt::Pointeur::Fleche);
        return false;
    }
    for (int i = 1; i <= 4; ++i) {
        const auto n = static_cast<double>(reste.size());
        themes_ecran[i] = prendre(reste, rt::Int(tirage() * n) + 1);
    }

    decouper_mots(g.themes_intrus[themes_ecran[4]]);
    for (int i = 0; i < kLignes; ++i)
        listintrus.append(listmot.value(i));

    tirer_rangs_intrus();

    for (int j = 1; j <= kColonnes; ++j) {
        decouper_mots(g.themes_intrus[themes_ecran[j]]);
        tirer_positions_mots();
        titres_colonnes[j] = listmot.value(0);
        for (int k = 0; k < kLignes; ++k) {
            const QString mot = k == rangs_intrus[j] ? listintrus.value(rangs_intrus[j])
                                                     : listmot.value(positions_mots[k]);
            etiquette(j, k)->setText(QLatin1Char(' ') + mot + QLatin1Char(' '));
        }
    }
    rt::setPointeurEcran(rt::Pointeur::Fleche);
    return true;
}

void Wintrus::decouper_mots(const QString& theme)
{
    rt::setPointeurEcran(rt::Pointeur::Sablier);
    listmot = decouper(theme, OptionsMots::mots());
}

void Wintrus::tirer_positions_mots()
{
    // Only the first 40 words of a long theme take part. Each draw takes
    // one of the items 1 to m - 1 not taken yet.
    QString reste = kItems;
    double n = std::min<double>(listmot.size(), 41);
    for (int k = 0; k < kLignes; ++k) {
        positions_mots[k] = prendre(reste, rt::Int(tirage() * (n - 1)) + 1);
        n -= 1;
    }
}

void Wintrus::tirer_rangs_intrus()
{
    QString reste = kRangs;
    double n = 10;
    for (int j = 1; j <= kColonnes; ++j) {
        rangs_intrus[j] = prendre(reste, rt::Int(tirage() * (n - 1)) + 1);
        n -= 1;
    }
}

// ---- Answers ------------------------------------------------------------------

void Wintrus::Liste1_Click(int index) { repondre(1, index); }
void Wintrus::Liste2_Click(int index) { repondre(2, index); }
void Wintrus::liste3_Click(int index) { repondre(3, index); }

void Wintrus::montrerCompteurs()
{
    affscore->setText(rt::signe_nombre(nb_justes));
    nessais->setText(rt::signe_nombre(nb_essais));
}

void Wintrus::repondre(int j, int index)
{
    rt::BoutonImage* e = etiquette(j, index);
    if (finEnCours() || !e || !e->isEnabled())
        return;
    const int rang = rangs_intrus[j];
    // A caption that holds the intruder anywhere is right, so a word that
    // contains it counts too.
    const bool juste = e->text().contains(listintrus.value(rang));

    if (modeTuteur() && !juste) {
        QPointer<Wintrus> moi(this);
        montrerIndice(j);
        if (!moi)
            return;
        ++nb_essais;
        nessais->setText(rt::signe_nombre(nb_essais));
        return;
    }

    ++colonnes_faites;
    ++nb_essais;
    if (juste) {
        rt::setFond(e, rt::QBColor(kVert));
        ++nb_justes;
    } else {
        rt::setFond(e, rt::QBColor(kRouge));
        rt::setFond(etiquette(j, rang), rt::QBColor(kVert));
    }
    for (int k = 0; k < kLignes; ++k)
        etiquette(j, k)->setEnabled(false);
    montrerCompteurs();
}

void Wintrus::montrerIndice(int j)
{
    AideExo* a = rt::forme<AideExo>();
    if (!a)
        return;
    const double fe = g.facteur();
    a->placerMessage(100 * fe, 4000 * fe);
    a->setTaillePoliceMessage(16 * fe);
    a->Etiquette1->setText(texte(126)); // "No! The topic of this list is: "
    QLabel* titre = a->Etiquette2.value(7);
    titre->setText(titres_colonnes[j]);
    titre->show();
    // The topic ends the message's sentence: as large as the message, with
    // the hand pointing at it.
    a->montrerDuDoigt(7, 16 * fe);
    // The doubtful figure, over the one the popup shows by default.
    a->Dessin1->show();
    a->Dessin1->raise();
    a->setHauteurTwips(3800 * fe);
    montrerModal(a);
}

// ---- The clock and the next screen -------------------------------------------

void Wintrus::Minuterie1_Timer()
{
    // A stopped clock keeps the time as it is, whatever tick is queued.
    if (finEnCours() || !Minuterie1->enabled())
        return;
    const long long total = temps_cumule + secondes_horloge() - debut_ecran;
    if (total > kLimiteSecondes) {
        // Closing under an open box would pull the window from beneath
        // it: the first tick after the box is gone closes.
        if (boiteModaleOuverte() || !commencerFin())
            return;
        temps_cumule = 0;
        temps_total = 0;
        Minuterie1->setEnabled(false);
        fermer();
        return;
    }
    temps_total = total;
    if (colonnes_faites == kColonnes) {
        Minuterie1->setEnabled(false);
        suivant->show();
        temps_cumule = temps_total;
    }
    duree->setText(QString::number(temps_total));
}

void Wintrus::ecranSuivant()
{
    if (finEnCours())
        return;
    ++nb_ecrans;
    for (int j = 1; j <= kColonnes; ++j)
        for (int k = 0; k < kLignes; ++k) {
            etiquette(j, k)->setEnabled(true);
            rt::setFond(etiquette(j, k), rt::QBColor(kBlanc));
        }
    suivant->setVisible(caseCochee("imp_exo"));
    colonnes_faites = 0;
    Minuterie1->setEnabled(true);
    construire_ecran();
    debut_ecran = secondes_horloge();
}

void Wintrus::suivant_Click() { ecranSuivant(); }

void Wintrus::Option1_Click()
{
    lettres_niveau = kModere;
    nb_themes_niveau = static_cast<int>(kModere.size());
    ecranSuivant();
}

void Wintrus::Option2_Click() { ecranSuivant(); }

void Wintrus::Option3_Click() { ecranSuivant(); }

// ---- End ----------------------------------------------------------------------

void Wintrus::Commande1_Click()
{
    // The clock first: its tick must not close the window while this end
    // waits on the feedback box.
    if (!commencerFin())
        return;
    Minuterie1->setEnabled(false);

    if (nb_essais <= 2 || temps_total == 0) {
        fermer();
        return;
    }

    g.resultats_a_sauver = 1;
    const int note = static_cast<int>(notes::intrus(nb_justes, nb_essais));
    g.score_exercice = note;
    const double v = vitesse_mots(static_cast<double>(kMotsParEcran) * nb_ecrans,
                                  static_cast<double>(temps_total), 7200);

    QPointer<Wintrus> moi(this);
    if (modeTuteur()) {
        g.vitesse_exercice = rt::sature32(static_cast<long long>(v));
        g.comprehension_exercice = 10 * note;
        montrerModal(rt::Registre::charger(QStringLiteral("tuteur")));
    }

    cumuler_note(kSlot, note);
    cumuler_vitesse(v, note);
    ajouter_exercice();

    if (Feuille1* f = feuille())
        f->Minuterie1->setEnabled(true);
    if (moi)
        fermer();
}

// ---- Printing -------------------------------------------------------------------

void Wintrus::imp_Click()
{
    if (finEnCours())
        return;
    rt::Imprimante& p = commencer_feuille(texte(293)); // "In each row, surround the intruder!"
    const double W = p.ScaleWidth();
    const long long quart = rt::Int(W / 4);
    // Columns 1, W/4 and 2 x W/4 counted from 1 at the left edge, as tab
    // stops count: cell 0 is column 1.
    const double colonnes[kColonnes] = {0, static_cast<double>(quart - 1), static_cast<double>(2 * quart - 1)};
    for (int k = 0; k < kLignes; ++k)
        for (int j = 1; j <= kColonnes; ++j) {
            p.setCurrentX(colonnes[j - 1]);
            p.setCurrentY(5 + k);
            p.Print(etiquette(j, k)->text(), false);
        }
    finir_feuille();
}

} // namespace tav
