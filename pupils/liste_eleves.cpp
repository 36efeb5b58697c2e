#include "pupils/liste_eleves.h"

#include "app/boites.h"
#include "app/couleurs_programme.h"
#include "app/etat.h"
#include "app/feuille1.h"
#include "app/impression.h"
#include "app/textes_ui.h"
#include "pupils/drapeaux.h"
#include "pupils/eleves.h"
#include "pupils/groupe.h"
#include "pupils/magasin.h"
#include "pupils/motpasse.h"
#include "pupils/sauvegarde.h"
#include "runtime/choix_liste.h"
#include "runtime/couleurs.h"
#include "runtime/cp1252.h"
#include "runtime/fichiers.h"
#include "runtime/formes.h"
#include "runtime/imprimante.h"
#include "runtime/messages.h"
#include "runtime/nombres.h"
#include "runtime/pointeur.h"

#include <QScopeGuard>

namespace tav {

namespace {


enum class Ajout { Ajoute, Existe, Echec };

// A typed or imported name (control characters already blanks) that names
// nobody: nothing but blanks would give a pupil without a name.
bool sans_nom(const QString& nom) { return nom.trimmed().isEmpty(); }

// Appends a new pupil, all results 0, unless the group file already holds
// that name (the test and the append are one step on the shared file).
Ajout ajouter_eleve(const QString& nom20)
{
    FicheEleve fiche;
    fiche.nom = nom20;
    bool ajoute = false;
    const magasin::Resultat r = groupe_courant().ajouterSiAbsent(fiche, ajoute);
    if (!r.ok()) {
        message_fichier(QStringLiteral("The pupil was not added"), r, rt::Lecteur::Maitre);
        return Ajout::Echec;
    }
    return ajoute ? Ajout::Ajoute : Ajout::Existe;
}

// The lines of an imported file, whatever its line ends.
QStringList lignes(const QByteArray& octets)
{
    QString t = rt::decoderTexte(octets);
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t.split(QLatin1Char('\n'));
}

} // namespace

ChangerEleve::ChangerEleve() : rt::Boite(QString::fromUtf8(NOM))
{
    auto police = [this](QWidget* w, rt::Genre genre, double l, double t, double largeur, double hauteur) {
        controles.police(controles.ajouter(w, genre, l, t, largeur, hauteur), QStringLiteral("Arial"), 8.25, true);
    };
    auto etiquette = [this, &police](const QString& nom, double l, double t, double largeur, double hauteur) {
        auto* e = new QLabel(this);
        e->setObjectName(nom);
        e->setTextFormat(Qt::PlainText);
        police(e, rt::Genre::Etiquette, l, t, largeur, hauteur);
        return e;
    };
    auto bouton = [this, &police](const QString& nom, double l, double t, double largeur, double hauteur) {
        auto* b = new QPushButton(this);
        b->setObjectName(nom);
        police(b, rt::Genre::Bouton, l, t, largeur, hauteur);
        return b;
    };
    Etiquette1 = etiquette(QStringLiteral("Etiquette1"), 240, 120, 1515, 255);
    Etiquette2 = etiquette(QStringLiteral("Etiquette2"), 240, 360, 2292, 372);
    Etiquette2->setFrameShape(QFrame::Box);
    Etiquette3 = etiquette(QStringLiteral("Etiquette3"), 240, 840, 1695, 255);
    nenr = etiquette(QStringLiteral("nenr"), 2040, 840, 492, 372);
    nenr->setAlignment(Qt::AlignRight | Qt::AlignTop);
    listenoms = new QListWidget(this);
    listenoms->setObjectName(QStringLiteral("listenoms"));
    listenoms->setAccessibleName(QStringLiteral("Pupils"));
    police(listenoms, rt::Genre::Liste, 240, 1080, 2295, 1950);
    Commande4 = bouton(QStringLiteral("Commande4"), 2730, 375, 1212, 492);
    Commande3 = bouton(QStringLiteral("Commande3"), 2730, 915, 1212, 492);
    Command1 = bouton(QStringLiteral("Command1"), 2730, 1605, 1215, 525);
    Commande2 = bouton(QStringLiteral("Commande2"), 2730, 2565, 1212, 492);
    Commande1 = bouton(QStringLiteral("Commande1"), 2730, 3210, 1212, 492);
    imprimliste = bouton(QStringLiteral("imprimliste"), 240, 3210, 1470, 510);
    Dialogue1 = new rt::DialogueCommun(this, QStringLiteral("Dialogue1"));
    controles.ajouterSansTaille(Dialogue1, rt::Genre::DialogueCommun);

    // Load
    const double f = g.facteur_ecran;
    rt::dimensionner(this, 4290 * f, 4515 * f);
    rt::mettre_a_echelle(controles, f, rt::PolitiquePolice::Aucune, g.police_ecran, true);
    controles.placer(*controles.trouver(listenoms), 240 * f, 1080 * f, 2295 * f, 1950 * f);
    rt::centrer(this);
    Etiquette2->clear();
    Etiquette1->setText(texte(60));  // "Pupil:"
    Etiquette3->setText(texte(181)); // "Pupils:"
    Commande4->setText(texte(182));  // "Erase"
    Commande3->setText(texte(183));  // "Add"
    Command1->setText(texte(321));   // "Import"
    Commande2->setText(texte(178));  // "Cancel"
    Commande1->setText(QStringLiteral("Ok"));
    imprimliste->setText(texte(184)); // "Print the list"
    legendes();
    liberer_drapeau(g.nom_eleve, g.fichier_groupe);
    for (QPushButton* b : {Commande4, Commande3, Command1, Commande2, Commande1, imprimliste})
        rt::setFond(b, couleur::vert_bouton);
    rt::setFond(this, couleur::vert);
    rt::setFond(Etiquette2, Qt::white);
    rt::setFond(listenoms, Qt::white);
    rt::setEncre(listenoms, Qt::black);

    // A pupil chosen by a click, the arrows or a screen reader is selected.
    rt::surChoix(listenoms, [this](QListWidgetItem* item) { selectionner(item); });
    connect(listenoms, &QListWidget::itemDoubleClicked, this, &ChangerEleve::doubleClic);
    connect(Commande1, &QPushButton::clicked, this, &ChangerEleve::ok);
    connect(Commande2, &QPushButton::clicked, this, [this] { rt::Registre::decharger(this); });
    connect(Commande3, &QPushButton::clicked, this, &ChangerEleve::ajouter);
    connect(Command1, &QPushButton::clicked, this, &ChangerEleve::importer);
    connect(Commande4, &QPushButton::clicked, this, &ChangerEleve::effacer);
    connect(imprimliste, &QPushButton::clicked, this, &ChangerEleve::imprimer);
}

void ChangerEleve::legendes()
{
    setWindowTitle(texte(179) + g.fichier_groupe); // "Pupils per group "
    nenr->setText(QString::number(g.nb_eleves));
}

void ChangerEleve::reconstruire()
{
    listenoms->clear();
    remplir_liste_eleves(listenoms);
    nenr->setText(QString::number(g.nb_eleves));
}

void ChangerEleve::selectionner(QListWidgetItem* item)
{
    if (item && !item->text().isEmpty())
        Etiquette2->setText(item->text());
}

void ChangerEleve::doubleClic(QListWidgetItem* item)
{
    const rt::EnCours enCours(this, __func__);
    if (!enCours)
        return;
    if (!item || item->text().isEmpty())
        return;
    Etiquette2->setText(item->text());
    if (prendre_drapeau(Etiquette2->text(), g.fichier_groupe) == -1 || !choisir_eleve(Etiquette2->text())) {
        // Working at another station, or the record unreadable: the list
        // stays open.
        Etiquette2->clear();
        return;
    }
    rt::Registre::decharger(this);
}

void ChangerEleve::ok()
{
    const rt::EnCours enCours(this, __func__);
    if (!enCours)
        return;
    if (!Etiquette2->text().isEmpty()) {
        if (prendre_drapeau(Etiquette2->text(), g.fichier_groupe) == -1 || !choisir_eleve(Etiquette2->text()))
            Etiquette2->clear();
    }
    rt::Registre::decharger(this);
}

void ChangerEleve::ajouter()
{
    const rt::EnCours enCours(this, __func__);
    if (!enCours)
        return;
    const QString nom = magasin::nomSaisi(demander(texte(187))); // "Pupils name:"
    if (sans_nom(nom))
        return;
    const Ajout a = ajouter_eleve(nom);
    // Read again from the file: names added at another station show too.
    reconstruire();
    if (a == Ajout::Existe) {
        rt::MsgBox(texte(188)); // "This anme already exists !"
        return;
    }
    if (a == Ajout::Ajoute && g.code_eleve_exige == 1)
        rt::MsgBox(texte(189) + rt::signe_nombre(code_eleve(nom, g.fichier_groupe))); // "Pupils code: "
}

void ChangerEleve::importer()
{
    const rt::EnCours enCours(this, __func__);
    if (!enCours)
        return;
    rt::MsgBox(texte(320)); // how the file must be laid out
    if (!Dialogue1->ouvrir(g.dossier_appli, QStringLiteral("text files (*.txt)|*.txt")))
        return;
    QByteArray octets;
    if (rt::lireTout(Dialogue1->FileName, octets) != rt::Lecture::Ok) {
        message_fichier(QStringLiteral("The names were not imported"),
                        {magasin::Statut::Erreur, Dialogue1->FileName, QStringLiteral("the file cannot be read")},
                        rt::Lecteur::Maitre);
        return;
    }
    for (const QString& ligne : lignes(octets)) {
        const QString nom = magasin::nomSaisi(ligne);
        if (sans_nom(nom))
            continue;
        const Ajout a = ajouter_eleve(nom);
        if (a == Ajout::Echec)
            break; // what was appended stays
        if (a == Ajout::Existe)
            rt::MsgBox(nom + QLatin1Char(' ') + texte(188));
    }
    reconstruire();
}

void ChangerEleve::effacer()
{
    const rt::EnCours enCours(this, __func__);
    if (!enCours)
        return;
    const QString nom = Etiquette2->text();
    if (nom.isEmpty())
        return;
    if (!verifier_mot_de_passe_maitre())
        return;
    // The pupil's flag is held from the test to the end of the erase, so
    // that no station can take him meanwhile.
    if (prendre_drapeau(nom, g.fichier_groupe, QStringLiteral("The pupil was not erased")) == -1)
        return;
    const auto lacher = qScopeGuard([] { liberer_drapeau(QString(), QString()); });

    AffInput* q = rt::forme<AffInput>();
    setLegende(q->Label1, texte(186) + QStringLiteral("\n\r") + nom + QLatin1Char('?')); // "Erase the results of:"
    QFont police = q->Label1->font();
    police.setPointSizeF(12 * g.facteur_ecran);
    q->Label1->setFont(police);
    q->afficherModal();
    if (g.reponse_oui != 1)
        return;

    int supprimes = 0;
    const magasin::Resultat r = groupe_courant().supprimer(nom, supprimes);
    if (!r.ok())
        message_fichier(QStringLiteral("The pupil was not erased"), r, rt::Lecteur::Maitre);
    reconstruire();
    if (g.nb_eleves == 0) {
        g.nom_eleve = QStringLiteral("new");
        if (Feuille1* f = rt::existante<Feuille1>())
            f->setLegendeMenu(QStringLiteral("eleve"), texte(60) + g.nom_eleve);
    }
    Etiquette2->clear();
}

void ChangerEleve::imprimer()
{
    const rt::EnCours enCours(this, __func__);
    if (!enCours)
        return;
    if (!verifier_mot_de_passe_maitre())
        return;
    rt::setPointeurEcran(rt::Pointeur::Sablier);
    rt::Imprimante& p = rt::Imprimante::instance();
    p.setUnite(rt::UnitePapier::Caracteres);
    p.setNomPolice(g.police_ecran);
    p.setTaillePolice(12);
    p.setCurrentY(1);
    p.setCurrentX(0);
    p.Print(p.regle());
    p.Print(QString());
    p.setCurrentX(0);
    p.setTaillePolice(8);
    p.Print(texte(179) + g.fichier_groupe + QStringLiteral("> avec leur code"));
    p.setTaillePolice(12);
    p.setCurrentX(0);
    p.Print(p.regle());
    p.Print(QString());
    p.setCurrentY(6);
    p.setCurrentX(0);
    for (int i = 0; i < listenoms->count(); ++i) {
        const QString nom = listenoms->item(i)->text();
        p.Print(nom + QStringLiteral(" (") + rt::signe_nombre(code_eleve(nom, g.fichier_groupe)) + QStringLiteral(" )"));
    }
    rt::terminer_impression();
    rt::setPointeurEcran(rt::Pointeur::Fleche);
}

void menu_liste_eleves()
{
    if (!verifier_mot_de_passe_maitre())
        return;
    // From here on the teacher acts: the save of the outgoing pupil too.
    const rt::GesteDuMaitre maitre;
    // Saved first, released after: the outgoing pupil stays held while his
    // results are written. Results that could not be written keep him the
    // current pupil: the list does not open.
    if (g.resultats_a_sauver == 1 && !enregistrer_resultats())
        return;
    liberer_drapeau(g.nom_eleve, g.fichier_groupe);
    ChangerEleve* c = rt::forme<ChangerEleve>();
    reinitialiser_eleve();
    c->reconstruire();
    // Loaded with the main window, the list may still show the group of
    // that time.
    c->legendes();
    c->afficherModal();
    minuteries_apres_choix();
}

} // namespace tav
