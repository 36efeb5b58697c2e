/*
 * Runs the teacher's window for creating, erasing and resetting groups. Choosing a group in the
 * list copies its file name into Etiquette1, and the commands read their target from there.
 * Erasing and resetting follow the same path: refuse the current group, refuse while pupils are at
 * work, ask for confirmation, change the group file, then erase its progression chart. Creating
 * asks for a name, checks it, optionally copies the pupils' names from the selected group, and
 * makes the file before the folder of texts. The group that was current at opening is kept in
 * groupe_initial for the whole life of the window.
 */
#include "pupils/gestion_groupes.h"

#include "app/boites.h"
#include "app/couleurs_programme.h"
#include "app/etat.h"
#include "app/textes_ui.h"
#include "pupils/groupe.h"
#include "pupils/magasin.h"
#include "runtime/chemins.h"
#include "runtime/choix_liste.h"
#include "runtime/couleurs.h"
#include "runtime/formes.h"
#include "runtime/messages.h"
#include "runtime/nombres.h"

#include <QDir>

namespace tav {

namespace {

// The words of one language for refusing an erase or a reset, in UTF-8.
struct Refus {
    const char* langue = nullptr;
    const char* ouverture = nullptr; // before the count, or nullptr
    const char* travail = nullptr;
    const char* refus = nullptr;
    // Used alone, without a count, when a reset is refused.
    const char* travailReinitialisation = nullptr;
};

const Refus kRefus[] = {
    {"Français", "Il y a", "élève(s) entrain de travailler! ", "Suppression impossible!",
     "Elève(s) entrain de travailler! "},
    {"Deutsch", nullptr, "Schüler arbeiten!", "Löschen unmöglich!", "Schüler arbeiten!"},
    {"English", nullptr, "Pupils are working!", "Delete impossible!", "Pupils are working!"},
    {"Italiano", nullptr, "Alunni lavorano!", "Soppressione impossibile!", "Alunni lavorano!"},
    {"Española", nullptr, "Alumnos trabajan!", "Supresión imposible!", "Alumnos trabajan!"},
};

// The language name must match exactly. An unknown one gives nullptr, and both callers then fall
// back on English words.
const Refus* refusDeLaLangue()
{
    for (const Refus& r : kRefus)
        if (g.langue == QString::fromUtf8(r.langue))
            return &r;
    return nullptr;
}

// The question of an erase or a reset: the command, a line break, the
// group and "?".
QString questionSur(int entree, const QString& fichier)
{
    // For entry 182 and "abc.tav" this gives "Erase", a line break and "abc.tav?".
    return texte(entree) + QStringLiteral("\n\r") + fichier + QLatin1Char('?');
}

} // namespace

int eleves_au_travail(const QString& fichier_groupe, magasin::Resultat* erreur)
{
    // Purged before counting, so that the count is made on the folder as the purge leaves it.
    magasin::Drapeau::purger(g.dossier_appli);
    return magasin::Drapeau::compter(g.dossier_appli, fichier_groupe, erreur);
}

QString refus_effacement(int nombre)
{
    const Refus* r = refusDeLaLangue();
    QString t;
    if (r && r->ouverture)
        t += QString::fromUtf8(r->ouverture);
    // signe_nombre puts a blank before a number that is not negative, which is why "Il y a" needs
    // none at its end. In French, 3 gives "Il y a 3 élève(s) entrain de travailler! ", then the
    // refusal on the next line.
    t += rt::signe_nombre(nombre) + QLatin1Char(' ');
    if (!r)
        return t + QStringLiteral("Pupils are working!Delete impossible!");
    return t + QString::fromUtf8(r->travail) + QLatin1Char('\r') + QString::fromUtf8(r->refus);
}

QString refus_reinitialisation()
{
    const Refus* r = refusDeLaLangue();
    return r ? QString::fromUtf8(r->travailReinitialisation) : QStringLiteral("Pupils are working!");
}

namespace {

// The pupils at work in the group, by their busy flags; -1 when the flags
// folder cannot be read, the teacher told why under `titre`.
int compterAuTravail(const QString& fichier, const QString& titre)
{
    magasin::Resultat flags;
    const int n = eleves_au_travail(fichier, &flags);
    if (n < 0)
        message_fichier(titre, flags, rt::Lecteur::Maitre);
    return n;
}

} // namespace

// Creates the controls, enters them in the table at their design size in twips, scales them, then
// sets texts, colours and signals.
CreerGroupe::CreerGroupe() : rt::Boite(QString::fromUtf8(NOM))
{
    Label1 = nouveau_controle<QLabel>(this, "Label1");
    Label1->setAlignment(Qt::AlignCenter);
    Etiquette1 = nouveau_controle<QLabel>(this, "Etiquette1");
    Etiquette1->setFrameShape(QFrame::Box);
    Etiquette1->setAutoFillBackground(true);
    Label2 = nouveau_controle<QLabel>(this, "Label2");
    Label2->setAlignment(Qt::AlignCenter);
    Fichier1 = new rt::ListeFichiers(this, QStringLiteral("Fichier1"));
    Fichier1->setAccessibleName(QStringLiteral("Groups"));
    Frame1 = nouveau_controle<QGroupBox>(this, "Frame1");
    Command1 = nouveau_controle<QPushButton>(Frame1, "Command1");
    Picture1 = nouveau_controle<QWidget>(Frame1, "Picture1");
    Option1 = nouveau_controle<QRadioButton>(Picture1, "Option1");
    Option2 = nouveau_controle<QRadioButton>(Picture1, "Option2");
    Frame2 = nouveau_controle<QGroupBox>(this, "Frame2");
    Command2 = nouveau_controle<QPushButton>(Frame2, "Command2");
    Command3 = nouveau_controle<QPushButton>(Frame2, "Command3");
    Commande2 = nouveau_controle<QPushButton>(this, "Commande2");
    Commande1 = nouveau_controle<QPushButton>(this, "Commande1");

    const QString arial = QStringLiteral("Arial");
    // Positions are relative to the parent widget: Command1 at 135, 180 is counted from the corner
    // of Frame1, not of the window.
    auto place = [&](QWidget* w, rt::Genre genre, double x, double y, double l, double h) {
        controles.police(controles.ajouter(w, genre, x, y, l, h), arial, 8.25, true);
    };
    place(Label1, rt::Genre::Etiquette, 105, 120, 1845, 300);
    place(Etiquette1, rt::Genre::Etiquette, 240, 435, 1575, 495);
    place(Label2, rt::Genre::Etiquette, 75, 945, 1845, 300);
    place(Fichier1, rt::Genre::Liste, 240, 1260, 1575, 2610);
    place(Frame1, rt::Genre::Cadre, 2040, 90, 3015, 2025);
    place(Command1, rt::Genre::Bouton, 135, 180, 2655, 510);
    // Entered without a font, as it only groups the two option buttons and has no text of its own.
    controles.ajouter(Picture1, rt::Genre::Image, 120, 840, 2775, 1095);
    place(Option1, rt::Genre::Option, 0, 0, 2415, 375);
    place(Option2, rt::Genre::Option, 0, 420, 2385, 615);
    place(Frame2, rt::Genre::Cadre, 2055, 2265, 2295, 1620);
    place(Command2, rt::Genre::Bouton, 165, 330, 1590, 525);
    place(Command3, rt::Genre::Bouton, 165, 915, 1590, 555);
    place(Commande2, rt::Genre::Bouton, 2040, 4140, 1740, 570);
    place(Commande1, rt::Genre::Bouton, 3915, 4140, 1095, 570);
    Commande1->setText(QStringLiteral("Ok"));
    // The starting state matches an empty selection: creation without transfer, and no erase or
    // reset on offer. selectionner opens these up.
    Option1->setChecked(true);
    Option2->setEnabled(false);
    Frame2->hide();
    Command2->hide();

    // Load
    const double f = g.facteur_ecran;
    rt::dimensionner(this, 5265 * f, 5445 * f);
    // Comes after the last control is entered, so that the whole table is scaled.
    rt::mettre_a_echelle(controles, f, rt::PolitiquePolice::Aucune, g.police_ecran, true);
    // Kept for two uses: erase and reset refuse this group, and fermer puts it back as the current
    // one.
    groupe_initial = g.fichier_groupe;
    Fichier1->setMotif(QStringLiteral("*.tav"));
    Fichier1->setDossier(g.dossier_appli);
    rt::centrer(this);
    setWindowTitle(texte(45));             // "Group"
    Label1->setText(texte(315));           // "selected group:"
    // Takes its title from Label1, so the label's text has to be set first.
    Frame2->setTitle(Label1->text());
    Label2->setText(texte(316));           // "existing groups:"
    Command1->setText(texte(322));         // "Create a group"
    Option1->setText(texte(313));          // "without transfer"
    Option2->setText(texte(314));          // "with transfer of the names of selected group"
    Command2->setText(texte(182));         // "Erase"
    Command3->setText(texte(317));         // "initialize results"
    Commande2->setText(texte(178));        // "Cancel"
    // The casts give the braced list a single element type, without which the loop would not
    // compile.
    for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(Frame1), Picture1,
                       static_cast<QWidget*>(Option1), static_cast<QWidget*>(Option2), static_cast<QWidget*>(Frame2)})
        rt::setFond(w, couleur::vert);
    rt::setFond(Etiquette1, Qt::white);
    for (QPushButton* b : {Command1, Command2, Command3, Commande2, Commande1})
        rt::setFond(b, couleur::vert_bouton);

    // A group chosen by the keyboard or a screen reader is selected as by a
    // click.
    rt::surChoix(Fichier1, [this](QListWidgetItem* item) { selectionner(item); });
    connect(Command1, &QPushButton::clicked, this, &CreerGroupe::creer);
    connect(Command2, &QPushButton::clicked, this, &CreerGroupe::effacer);
    connect(Command3, &QPushButton::clicked, this, &CreerGroupe::reinitialiser);
    connect(Commande1, &QPushButton::clicked, this, &CreerGroupe::fermer);
    connect(Commande2, &QPushButton::clicked, this, &CreerGroupe::fermer);
}

void CreerGroupe::selectionner(QListWidgetItem* item)
{
    // A missing or empty item changes nothing: the earlier selection stays.
    if (!item || item->text().isEmpty())
        return;
    // From here on this text is the selected group; creer, effacer and reinitialiser read it, not
    // the list.
    Etiquette1->setText(item->text());
    Option2->setEnabled(true);
    Command2->show();
    Frame2->show();
}

void CreerGroupe::oublierSelection()
{
    Etiquette1->clear();
    // The list's highlight goes too: the same group chosen again, by the
    // keyboard or a screen reader, is selected again.
    Fichier1->clearSelection();
    Frame2->hide();
    // No group selected: nothing to take the names from.
    Option2->setEnabled(false);
    Option1->setChecked(true);
}

// Ok and Cancel both end here. The commands act on the files at once, so closing neither applies
// nor undoes anything they did.
void CreerGroupe::fermer()
{
    g.fichier_groupe = groupe_initial;
    rt::Registre::decharger(this);
}

void CreerGroupe::creer()
{
    // Held until the method returns, and so also while the input window and the messages are open.
    const rt::EnCours enCours(this, __func__);
    if (!enCours)
        return;
    AffSaisie* saisie = rt::forme<AffSaisie>();
    setLegende(saisie->Label1, texte(216) + QStringLiteral("\n\r") + texte(217)); // "Name of the group", "maxi 8 characters"
    // The two-line caption is set at 8 points times the screen factor, so 12 at a factor of 1.5;
    // appliquer then carries the changed entry over to the label.
    if (rt::Controle* c = saisie->controles.trouver(saisie->Label1)) {
        c->taillePolice = 8 * g.facteur_ecran;
        rt::appliquer(*c);
    }
    saisie->afficherModal();
    // The typed name comes back through the shared state, not from the window. An empty one ends
    // the command without a message.
    const QString reponse = g.saisie;
    if (reponse.isEmpty())
        return;
    // Control characters are dealt with before the cut, so the 8 characters are counted on the
    // cleaned name: "abcdefghij" becomes "abcdefgh", and the file "abcdefgh.tav".
    const QString nom = rt::Left(magasin::sansControles(reponse), 8);
    // A "." or a name no station's file system accepts (or one that would
    // reach outside the program folder) is refused without a word.
    if (!magasin::nomGroupeSaisiValide(nom))
        return;
    const QString fichier = nom + QStringLiteral(".tav");
    // The list is reread first, so that a group made at another station since the window opened is
    // found too. "Classe.tav" and "classe.tav" count as the same name.
    Fichier1->rafraichir();
    if (!Fichier1->trouverSansCasse(fichier).isEmpty()) {
        message(texte(188)); // "This anme already exists !"
        return;
    }

    // The names are read before anything is made: a copy that cannot be
    // read leaves no half-made group behind.
    QList<FicheEleve> fiches;
    // Names are copied only when the transfer is asked for and a group is selected; otherwise the
    // list stays empty and the new group starts without pupils.
    if (Option2->isChecked() && !Etiquette1->text().isEmpty()) {
        magasin::FichierGroupe source(g.dossier_appli, Etiquette1->text());
        source.fixerCreation(false);
        const magasin::Resultat r = source.fiches(fiches);
        if (!r.ok()) {
            message_fichier(QStringLiteral("The group was not created"), r, rt::Lecteur::Maitre);
            return;
        }
        fiches = magasin::sansResultats(fiches);
    }
    // The check in the list may be out of date by now. creerAvec reports a file that already
    // exists through this flag and not as an error, hence the separate test after the one on the
    // result.
    bool existait = false;
    const magasin::Resultat r = magasin::FichierGroupe(g.dossier_appli, fichier).creerAvec(fiches, existait);
    Fichier1->rafraichir();
    if (!r.ok()) {
        message_fichier(QStringLiteral("The group was not created"), r, rt::Lecteur::Maitre);
        return;
    }
    if (existait) {
        // Made at another station in the meantime.
        message(texte(188));
        return;
    }
    // The folder bears the group's name without ".tav". mkpath also succeeds when the folder is
    // already there. If it fails, the group itself remains and only a message is shown.
    const QString dossier = rt::resoudre(g.dossier_appli, nom);
    if (!QDir().mkpath(dossier))
        message_fichier(QStringLiteral("The group's folder of texts was not made"),
                        {magasin::Statut::Erreur, dossier, QStringLiteral("the group's text folder cannot be made")},
                        rt::Lecteur::Maitre);
}

void CreerGroupe::effacer()
{
    const rt::EnCours enCours(this, __func__);
    if (!enCours)
        return;
    const QString fichier = Etiquette1->text();
    if (fichier.isEmpty())
        return;
    // Case is ignored, so the current group is recognised under another mix of capitals as well.
    if (fichier.compare(groupe_initial, Qt::CaseInsensitive) == 0) {
        message(texte(318)); // "You cannot remove the current group!"
        return;
    }
    // Below 0 the flags could not be read and the teacher has already been told; above 0 pupils
    // are at work. Only 0 leads on to the question.
    const int n = compterAuTravail(fichier, QStringLiteral("The group was not erased"));
    if (n < 0)
        return;
    if (n > 0) {
        rt::MsgBox(refus_effacement(n));
        return;
    }
    if (!question(questionSur(182, fichier))) // "Erase"
        return;
    magasin::Resultat r = magasin::FichierGroupe(g.dossier_appli, fichier).effacer();
    if (!r.ok()) {
        message_fichier(QStringLiteral("The group was not erased"), r, rt::Lecteur::Maitre);
    } else {
        // Reached only once the group file is erased, so a group that could not be erased keeps
        // its chart.
        r = magasin::effacerProgression(g.dossier_appli, fichier);
        if (!r.ok())
            message_fichier(QStringLiteral("The group was erased, but not its progression chart"), r,
                            rt::Lecteur::Maitre);
    }
    // Done after a failure too: the selection is dropped and the list shows what is really in the
    // folder.
    oublierSelection();
    Fichier1->rafraichir();
}

// Sets the group's results back to zero in its file, then erases the chart drawn from its history.
// A refusal, a "no" or a failure on the group file returns early and leaves the selection in
// place, so the teacher can try again.
void CreerGroupe::reinitialiser()
{
    const rt::EnCours enCours(this, __func__);
    if (!enCours)
        return;
    const QString fichier = Etiquette1->text();
    if (fichier.isEmpty())
        return;
    // The same file as the current group, also under another spelling.
    if (fichier == groupe_initial
        || rt::resoudre(g.dossier_appli, fichier) == rt::resoudre(g.dossier_appli, groupe_initial)) {
        message(texte(319)); // "Results of the current group are not initialisable!"
        return;
    }
    const int n = compterAuTravail(fichier, QStringLiteral("The results were not set back to zero"));
    if (n < 0)
        return;
    if (n > 0) {
        rt::MsgBox(refus_reinitialisation());
        return;
    }
    if (!question(questionSur(317, fichier))) // "initialize results"
        return;
    magasin::FichierGroupe groupe(g.dossier_appli, fichier);
    groupe.fixerCreation(false);
    int nombre = 0;
    magasin::Resultat r = groupe.reinitialiser(nombre);
    if (!r.ok()) {
        // The group file is as it was; its history stays with it.
        message_fichier(QStringLiteral("The results were not set back to zero"), r, rt::Lecteur::Maitre);
        return;
    }
    // Follows the group file on purpose: if this step fails, the results are already at zero, and
    // the message says so.
    r = magasin::effacerProgression(g.dossier_appli, fichier);
    if (!r.ok())
        message_fichier(QStringLiteral("The results were set back to zero, but the group's progression chart was not "
                                       "erased"),
                        r, rt::Lecteur::Maitre);
    // The list is not reread here, unlike after an erase, because a reset adds or removes no
    // group.
    oublierSelection();
}

} // namespace tav
