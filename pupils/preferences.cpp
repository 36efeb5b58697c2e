/*
 * Builds the preferences form and saves what the teacher changes in it, behind the teacher
 * password. The constructor lays out the controls, reads the parameter files, fills the controls
 * from the shared state g, and connects the clicks last. A click on a setting brings up the
 * password field, and that field being shown is the mark that something changed. OK closes the
 * form at once while the field is hidden; otherwise it checks the password, writes four files and
 * copies the values into g. The menu function runs the form modally, then reads passe.dat again.
 */
#include "pupils/preferences.h"

#include "app/boites.h"
#include "app/couleurs_programme.h"
#include "app/etat.h"
#include "app/feuille1.h"
#include "app/parametres.h"
#include "app/textes_ui.h"
#include "pupils/motpasse.h"
#include "runtime/choix_liste.h"
#include "runtime/couleurs.h"
#include "runtime/echec_fichier.h"
#include "runtime/fichiers.h"
#include "runtime/formes.h"
#include "runtime/listes_triees.h"
#include "runtime/messages.h"


namespace tav {

namespace {

const QColor kTitre(0, 0, 255);
const QColor kExercice(192, 64, 0);
const QString kPolice = QStringLiteral("MS Sans Serif");

// A box as the 0 or 1 that the parameter files and g hold.
int coche(const QAbstractButton* b) { return b->isChecked() ? 1 : 0; }

} // namespace

// The order matters: every control is registered before the scaling, and the files are read before
// g is copied into the controls. The handlers are connected to clicked(), which Qt does not emit
// for setChecked(), so filling the form never asks for the password.
Options::Options() : rt::Boite(QString::fromUtf8(NOM))
{
    // Registers a control at its design position and gives it the common font. Sizes here are
    // those of the design; the scaling further down works on what was registered.
    auto placer = [this](QWidget* w, rt::Genre genre, double l, double t, double largeur, double hauteur,
                         bool gras = false) {
        controles.police(controles.ajouter(w, genre, l, t, largeur, hauteur), kPolice, 8.25, gras);
    };
    auto etiquette = [this, &placer](const QString& nom, const QColor& encre, double l, double t, double largeur) {
        auto* e = new QLabel(this);
        e->setObjectName(nom);
        e->setTextFormat(Qt::PlainText);
        rt::setEncre(e, encre);
        placer(e, rt::Genre::Etiquette, l, t, largeur, 255, true);
        return e;
    };
    auto caseACocher = [&placer](QWidget* parent, const QString& nom, double l, double t) {
        auto* c = new QCheckBox(parent);
        c->setObjectName(nom);
        placer(c, rt::Genre::Case, l, t, 2700, 255);
        return c;
    };
    // Qt makes radio buttons of one parent exclude each other. The parent passed here therefore
    // decides the group: Option3 to Option6 share Picture1, Option1 and Option2 share Picture2,
    // and a choice in one group leaves the other alone.
    auto option = [&placer](QWidget* parent, const QString& nom, double t) {
        auto* o = new QRadioButton(parent);
        o->setObjectName(nom);
        placer(o, rt::Genre::Option, 60, t, 3300, 285);
        return o;
    };
    auto image = [this](QWidget* parent, const QString& nom, double t, double hauteur) {
        auto* p = new QWidget(parent);
        p->setObjectName(nom);
        controles.ajouter(p, rt::Genre::Image, 60, t, 3480, hauteur);
        return p;
    };
    auto cadre = [this](const QString& nom, double t, double hauteur) {
        auto* c = new QGroupBox(this);
        c->setObjectName(nom);
        controles.ajouter(c, rt::Genre::Cadre, 135, t, 3600, hauteur);
        return c;
    };

    Etiquette1 = etiquette(QStringLiteral("Etiquette1"), kTitre, 135, 165, 3700);
    Coche2 = caseACocher(this, QStringLiteral("Coche2"), 225, 420);
    Check1 = caseACocher(this, QStringLiteral("Check1"), 225, 705);
    Label4 = etiquette(QStringLiteral("Label4"), kTitre, 135, 1095, 3700);
    Label9 = etiquette(QStringLiteral("Label9"), kExercice, 135, 1440, 2400);
    Frame2 = cadre(QStringLiteral("Frame2"), 1755, 1560);
    // Positions are counted from the parent, not from the window: the last option starts at 1020
    // and is 285 high, so it ends at 1305, within the 1380 of this container.
    Picture1 = image(Frame2, QStringLiteral("Picture1"), 120, 1380);
    Option3 = option(Picture1, QStringLiteral("Option3"), 30);
    Option4 = option(Picture1, QStringLiteral("Option4"), 360);
    Option5 = option(Picture1, QStringLiteral("Option5"), 690);
    Option6 = option(Picture1, QStringLiteral("Option6"), 1020);
    Label7 = etiquette(QStringLiteral("Label7"), kExercice, 90, 3465, 2400);
    Check3 = caseACocher(this, QStringLiteral("Check3"), 225, 3735);
    Frame1 = cadre(QStringLiteral("Frame1"), 4170, 1140);
    Picture2 = image(Frame1, QStringLiteral("Picture2"), 270, 780);
    Option1 = option(Picture2, QStringLiteral("Option1"), 30);
    Option2 = option(Picture2, QStringLiteral("Option2"), 390);
    Label6 = etiquette(QStringLiteral("Label6"), kExercice, 4035, 90, 2600);
    Check2 = caseACocher(this, QStringLiteral("Check2"), 4140, 420);
    Label11 = etiquette(QStringLiteral("Label11"), kExercice, 4035, 735, 2600);
    Check5 = caseACocher(this, QStringLiteral("Check5"), 4140, 1050);
    Label2 = etiquette(QStringLiteral("Label2"), kTitre, 4005, 1440, 2700);
    gr_def = new QLabel(this);
    gr_def->setObjectName(QStringLiteral("gr_def"));
    gr_def->setTextFormat(Qt::PlainText);
    gr_def->setFrameShape(QFrame::Box);
    placer(gr_def, rt::Genre::Etiquette, 4005, 1755, 2600, 330);
    File1 = new QListWidget(this);
    File1->setObjectName(QStringLiteral("File1"));
    File1->setAccessibleName(QStringLiteral("Groups"));
    placer(File1, rt::Genre::Liste, 4005, 2205, 2600, 1215);
    Label10 = etiquette(QStringLiteral("Label10"), kTitre, 3990, 3600, 2600);
    Check4 = caseACocher(this, QStringLiteral("Check4"), 4140, 3870);
    // Hidden, yet still part of the saved values: it is checked from g.bruitage and ok() reads it
    // back, so a setting of 1 survives a save.
    Coche1 = caseACocher(this, QStringLiteral("Coche1"), 4140, 4500);
    Coche1->hide();
    Etiquette2 = new QLabel(this);
    Etiquette2->setObjectName(QStringLiteral("Etiquette2"));
    Etiquette2->setTextFormat(Qt::PlainText);
    Etiquette2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    placer(Etiquette2, rt::Genre::Etiquette, 135, 5835, 2700, 285);
    Texte1 = champ_mot_de_passe(this, QStringLiteral("Texte1"), couleur::jaune_pale);
    placer(Texte1, rt::Genre::Texte, 2985, 5790, 2355, 375);
    Commande1 = new QPushButton(QStringLiteral("OK"), this);
    Commande1->setObjectName(QStringLiteral("Commande1"));
    placer(Commande1, rt::Genre::Bouton, 5505, 5790, 1095, 420);

    // The speech-voice choice of another build: hidden, and it does nothing.
    auto* voiceCB = new QComboBox(this);
    voiceCB->setObjectName(QStringLiteral("voiceCB"));
    controles.ajouter(voiceCB, rt::Genre::Combo, 4005, 4500, 2600, 315);
    auto* sapi4CB = new QCheckBox(this);
    sapi4CB->setObjectName(QStringLiteral("sapi4CB"));
    controles.ajouter(sapi4CB, rt::Genre::Case, 4005, 4875, 2600, 255);
    QList<QWidget*> caches{voiceCB, sapi4CB};
    // Object name, then text number. A 0 leaves the label blank, and no text is looked up for it.
    const QList<std::pair<const char*, int>> etiquettesCachees{
        {"Label5", 307}, {"Label8", 0}, {"Label13", 0}, {"Label14", 180}, {"Label3", 0}};
    // Each label goes 255 below the one before: 5160, 5415, 5670, 5925, 6180.
    double haut = 5160;
    for (const auto& [nom, entree] : etiquettesCachees) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(nom));
        l->setTextFormat(Qt::PlainText);
        if (entree != 0)
            l->setText(texte(entree)); // "Current voice", "Available voices"
        controles.ajouter(l, rt::Genre::Etiquette, 4005, haut, 2600, 255);
        caches.append(l);
        haut += 255;
    }
    for (QWidget* w : caches)
        w->hide();

    // Load
    const double s = g.facteur_ecran > 1 ? 0.8 * g.facteur_ecran : g.facteur_ecran;
    // Above a screen factor of 1 the form grows by only four fifths of it: a factor of 1.5 gives s
    // = 1.2, so a width of 8262 and a height of 8316. Up to 1 the factor is used as it is. The
    // window and its controls must take the same s, or the controls would no longer fit the
    // window.
    rt::dimensionner(this, 6885 * s, 6930 * s);
    rt::mettre_a_echelle(controles, s, rt::PolitiquePolice::Aucune, g.police_ecran);
    rt::centrer(this);
    if (Feuille1* f = rt::existante<Feuille1>())
        f->Timer1->setEnabled(false);
    // Read before the values are copied from g into the controls below.
    lire_passe_dat();
    lire_consigne_dat();
    lire_traduc_dat();

    setWindowTitle(texte(57)); // "Preferences"
    Etiquette1->setText(texte(237));
    Coche2->setText(texte(238));
    Check1->setText(texte(239));
    Label4->setText(texte(240));
    Label9->setText(texte(26));
    Option3->setText(texte(241));
    Option4->setText(texte(242));
    Option5->setText(texte(243));
    Option6->setText(texte(244));
    Label7->setText(texte(40));
    Check3->setText(texte(245));
    Frame1->setTitle(texte(246));
    Option1->setText(texte(141));
    Option2->setText(texte(142));
    Label6->setText(texte(16));
    Check2->setText(texte(247));
    Label11->setText(texte(25));
    Check5->setText(texte(248));
    Label2->setText(texte(249));
    Label10->setText(texte(157));
    Check4->setText(texte(50));
    Etiquette2->setText(texte(231));
    // Filled before the choice handler is connected, so adding the names cannot pass for a choice
    // by the teacher.
    File1->addItems(rt::fichiersTries(g.dossier_appli, QStringLiteral("*.tav")));

    // Values: set here, they count as no change.
    Coche1->setChecked(g.bruitage == 1);
    Check2->setChecked(g.mode_duel == 1);
    // The place in this list plus one is the list's number: 1 is Option3, 4 is Option6. With
    // g.liste_intrus at 2, index 1 checks Option4. A number outside 1 to 4 checks none of them
    // here. ok() rebuilds the number from the same order, so both lists must stay alike.
    const QList<QRadioButton*> listes{Option3, Option4, Option5, Option6};
    if (g.liste_intrus >= 1 && g.liste_intrus <= 4)
        listes.at(g.liste_intrus - 1)->setChecked(true);
    (g.type_erreurs == 1 ? Option1 : Option2)->setChecked(true);
    Check4->setChecked(g.affichage_consignes == 1);
    Check5->setChecked(g.source_discrimination == 1);
    if (g.code_eleve_exige == 1)
        Coche2->setChecked(true);
    if (g.texte_protege == 1)
        Check1->setChecked(true);
    // Adds to the test of g.mode_duel above: either value at 1 checks the box, and this one never
    // clears it.
    if (g.option_duel == 1)
        Check2->setChecked(true);
    if (g.correction_erreurs == 1)
        Check3->setChecked(true);
    gr_def->setText(g.groupe_defaut);
    Etiquette2->hide();
    Texte1->hide();

    rt::setFond(this, couleur::vert);
    for (QWidget* w : std::initializer_list<QWidget*>{Option1, Option2, Option3, Option4, Option5, Option6, Frame1,
                                                      Frame2, Picture1, Picture2, Coche2, Check1, Check2, Check3,
                                                      Check4, Check5})
        rt::setFond(w, couleur::vert);
    rt::setFond(gr_def, Qt::white);
    rt::setFond(Commande1, couleur::vert_bouton);

    // A change by the teacher shows the password field.
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{Coche2, Check1, Check2, Check3, Option1,
                                                                      Option2, Option3})
        connect(b, &QAbstractButton::clicked, this, [this] { montrerMotDePasse(); });
    connect(Check4, &QAbstractButton::clicked, this, [this] {
        montrerMotDePasse();
        // Without the instructions, the tutor guides the pupils.
        if (!Check4->isChecked())
            if (Feuille1* f = rt::existante<Feuille1>())
                f->action(QStringLiteral("tuteur"))->setChecked(true);
    });
    // Brings up the field without its caption; a caption already shown by another change stays.
    connect(Check5, &QAbstractButton::clicked, this, [this] { montrerMotDePasse(false); });
    // A group chosen by a click, the arrows or a screen reader.
    rt::surChoix(File1, [this](QListWidgetItem* item) {
        montrerMotDePasse();
        // The choice waits in this label: g.groupe_defaut changes only when ok() accepts the
        // password.
        gr_def->setText(item->text());
    });
    connect(Coche1, &QAbstractButton::clicked, this, [this] {
        montrerMotDePasse();
        g.bruitage = ~g.bruitage;
    });
    const QString absent = texte(296); // "This file is not available in the directory of Tavoro! ..."
    const QString absentBC = QStringLiteral("Il faudra saisir ce fichier, car il n'est pas dans le répertoire de Tavoro!");
    // The message is captured by copy because the constructor's locals are gone when the click
    // comes. Option3 has no such test, as no file is looked for when it is chosen.
    connect(Option4, &QAbstractButton::clicked, this, [=, this] { testerListe(Option4, QStringLiteral("listea.itr"), absent); });
    connect(Option5, &QAbstractButton::clicked, this, [=, this] { testerListe(Option5, QStringLiteral("listeb.itr"), absentBC); });
    connect(Option6, &QAbstractButton::clicked, this, [=, this] { testerListe(Option6, QStringLiteral("listec.itr"), absentBC); });
    // Enter in the password field is OK.
    setBoutonParDefaut(Commande1);
    connect(Commande1, &QPushButton::clicked, this, &Options::ok);
}

// Marks the form as changed by showing Texte1, the state ok() tests. isHidden() tells whether the
// field itself was hidden, whatever the state of the window around it. A second change returns
// early, so the focus does not jump back to the field each time.
void Options::montrerMotDePasse(bool avecEtiquette)
{
    if (avecEtiquette)
        Etiquette2->show();
    if (!Texte1->isHidden())
        return;
    // The field comes up ready for the password.
    Texte1->show();
    Texte1->setFocus(Qt::OtherFocusReason);
}

void Options::testerListe(QRadioButton* option, const QString& fichier, const QString& absent)
{
    const rt::EnCours enCours(this, __func__);
    if (!enCours)
        return;
    // Nothing is asked or reported unless the form is on screen.
    if (!isVisible())
        return;
    montrerMotDePasse();
    option->setChecked(true);
    if (!rt::lisible(chemin_parametre(fichier)))
        rt::MsgBox(absent); // the choice stays: the game falls back on its own list
}

// Ends in one of three ways: no change, and the form just closes; password not accepted, and it
// closes without writing a file; password right, and the files are written, then g is updated.
// Each way unloads the form last, and no control is used after that.
void Options::ok()
{
    const rt::EnCours enCours(this, __func__);
    if (!enCours)
        return;
    if (Texte1->isHidden()) {
        rt::Registre::decharger(this);
        return;
    }
    if (const Verification v = verification_mot_de_passe(Texte1->text()); v != Verification::Bon) {
        // Emptied before the message, so the typed text does not stay in the field while the
        // message is up.
        Texte1->clear();
        message_verification(v); // "Incorrect password!", or the check could not be made
        rt::Registre::decharger(this);
        return;
    }
    Texte1->clear();

    const QList<QRadioButton*> listes{Option3, Option4, Option5, Option6};
    // Stays 0 when no list is checked; Option5, third in the list, gives 3.
    int r7 = 0;
    for (int i = 0; i < listes.size(); ++i)
        if (listes.at(i)->isChecked())
            r7 = i + 1;
    // The values for passe.dat, read again by index further down, so their order must not change.
    // The fourth is reversed: 0 means Option1 is checked. With Coche2, Option1 and Option5 checked
    // and the rest clear, this is 1, 0, 0, 0, 0, 0, 3.
    const std::array<qint16, 7> r{static_cast<qint16>(coche(Coche2)),
                                  static_cast<qint16>(coche(Check1)),
                                  static_cast<qint16>(coche(Check3)),
                                  static_cast<qint16>(Option1->isChecked() ? 0 : 1),
                                  static_cast<qint16>(coche(Check2)),
                                  static_cast<qint16>(coche(Coche1)),
                                  static_cast<qint16>(r7)};
    // Set before the writes, because traduc.dat is written from g.
    g.source_discrimination = coche(Check5);
    g.liste_intrus = r7;

    // Each file on its own: one that cannot be written keeps its old
    // content, the others and the values are still saved, and the teacher
    // is told which.
    QList<rt::EchecFichier> echecs;
    int fichiers = 0;
    // Counts every file tried and keeps the ones that failed. The reason must come in by
    // reference: the write that fills it is itself an argument of the same call, and C++ does not
    // fix the order of arguments, so a copy could be taken before the write has run.
    auto noter = [&echecs, &fichiers](bool ecrit, const QString& nom, const QString& raison) {
        ++fichiers;
        const QString chemin = chemin_parametre(nom);
        if (!ecrit)
            echecs.append({chemin, rt::cause_echec(chemin), raison});
    };
    QString raison;
    noter(ecrire_passe_dat(r, &raison), QStringLiteral("passe.dat"), raison);
    noter(ecrire_consigne_dat(coche(Check4), &raison), QStringLiteral("consigne.dat"), raison);
    noter(ecrire_traduc_dat(g.source_discrimination, &raison), QStringLiteral("traduc.dat"), raison);
    if (!gr_def->text().isEmpty())
        g.groupe_defaut = gr_def->text();
    // Written after the update just above, so the file gets the newly chosen group. With an empty
    // label the group already in g is written back.
    noter(ecrire_defaut_dat(g.groupe_defaut, &raison), QStringLiteral("defaut.dat"), raison);

    g.bruitage = coche(Coche1);
    g.mode_duel = coche(Check2);
    if (Feuille1* f = rt::existante<Feuille1>())
        f->activer(QStringLiteral("modifier"), !Check1->isChecked());
    // Back to 0 first; only the Option1 case below raises it to 1, the value by which the
    // constructor checks Option1 again.
    g.type_erreurs = 0;
    g.code_eleve_exige = r[0];
    g.texte_protege = r[1];
    g.option_duel = r[4];
    g.correction_erreurs = r[2];
    if (r[3] == 0) {
        g.erreurs_anagrammes = 1;
        g.type_erreurs = 1;
    } else {
        g.erreurs_anagrammes = 0;
    }
    // Takes 0 or -1, unlike the 0 and 1 of the values around it: a test against 1 would never
    // match.
    g.modification_permise = r[1] == 1 ? 0 : -1;
    // With no list checked, r7 is 0 and g falls back to list 1, the one of Option3.
    g.liste_intrus = (r7 >= 1 && r7 <= 4) ? r7 : 1;
    if (g.option_duel == 1)
        g.mode_duel = 1;

    // The wording depends on the count: four failures out of four say that nothing was saved, one
    // to three say that some were not. The values in g are already set by then, whatever the files
    // did.
    if (!echecs.isEmpty())
        message(rt::message_echec(echecs.size() == fichiers ? QStringLiteral("The preferences were not saved")
                                                            : QStringLiteral("Some of the preferences were not saved"),
                                  rt::Lecteur::Maitre, echecs),
                ImageMessage::Danger);
    rt::Registre::decharger(this);
}

// The second read comes once the form has closed, however it was closed: after a save, a refused
// password or no change at all.
void menu_preferences()
{
    rt::forme<Options>()->afficherModal();
    lire_passe_dat();
}

} // namespace tav
