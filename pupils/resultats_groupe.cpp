#include "pupils/resultats_groupe.h"

#include "app/couleurs_programme.h"
#include "app/textes_ui.h"
#include "pupils/bibliotheque.h"
#include "pupils/controles_resultats.h"
#include "pupils/drapeaux.h"
#include "pupils/eleves.h"
#include "pupils/export.h"
#include "pupils/groupe.h"
#include "pupils/magasin.h"
#include "pupils/sauvegarde.h"
#include "runtime/couleurs.h"
#include "runtime/formes.h"
#include "runtime/imprimante.h"
#include "runtime/listes_triees.h"
#include "runtime/messages.h"
#include "runtime/nombres.h"
#include "runtime/pointeur.h"

namespace tav {

namespace {

using namespace controles_resultats;

const QColor kEncreTitres(0, 0, 255);
constexpr double kTaillePoliceListe = 11;
constexpr double kHauteurListe = 2985;
// Width of the speed and comprehension columns of a row.
constexpr int kColonne = 8;

// Printout on the character grid: left margin, first line of the rows,
// lines kept free at the foot of a page, blanks between two columns.
constexpr double kMarge = 5;
constexpr double kPremiereLigne = 5;
constexpr double kPied = 5;
constexpr int kEntreColonnes = 25;

QLabel* titre(ResultatsGroupe* w, const QString& nom, double gauche, double haut, double largeur, double hauteur,
              Qt::Alignment alignement)
{
    QLabel* e = etiquette(w->controles, w, nom, gauche, haut, largeur, hauteur, QStringLiteral("Arial"), 8.25);
    e->setAlignment(alignement | Qt::AlignVCenter);
    rt::setEncre(e, kEncreTitres);
    return e;
}

} // namespace

QString ligne_resultats_groupe(const FicheEleve& fiche)
{
    // A signed form longer than its column is written whole; a value that
    // cannot be true leaves its column blank.
    const auto colonne = [](qint32 n, bool vrai) { return vrai ? rt::signe_nombre(n) : QString(); };
    return fiche.nom + colonne(fiche.vitesse, magasin::vitesseVraie(fiche.vitesse)).leftJustified(kColonne, QLatin1Char(' '))
           + colonne(fiche.comprehension, magasin::comprehensionVraie(fiche.comprehension))
                 .leftJustified(kColonne, QLatin1Char(' '))
           + colonne(fiche.efficacite, magasin::efficaciteVraie(fiche));
}

ResultatsGroupe::ResultatsGroupe() : rt::Boite(QString::fromUtf8(NOM))
{
    Label1 = titre(this, QStringLiteral("Label1"), 120, 75, 1080, 210, Qt::AlignLeft);
    Label2 = titre(this, QStringLiteral("Label2"), 2310, 45, 975, 270, Qt::AlignHCenter);
    // As wide as the room between its neighbours: "Comprehension" is wider
    // than its column.
    Label3 = titre(this, QStringLiteral("Label3"), 3315, 45, 1320, 285, Qt::AlignHCenter);
    Label4 = titre(this, QStringLiteral("Label4"), 4665, 45, 1005, 225, Qt::AlignHCenter);
    liste_eleves = new QListWidget(this);
    liste_eleves->setObjectName(QStringLiteral("liste_eleves"));
    liste_eleves->setAccessibleName(QStringLiteral("Pupils"));
    controles.police(controles.ajouter(liste_eleves, rt::Genre::Liste, 100, 375, 5430, kHauteurListe),
                     QStringLiteral("Courier New"), kTaillePoliceListe);
    rt::setFond(liste_eleves, Qt::white);
    rt::setEncre(liste_eleves, Qt::black);
    Command2 = bouton(controles, this, QStringLiteral("Command2"), 100, 3510, 1125, 435, 9.75);
    Command1 = bouton(controles, this, QStringLiteral("Command1"), 4650, 3525, 890, 435, 9.75);

    // Load. The fonts keep their names, so the list stays in the fixed
    // pitch that lines its columns up.
    const double f = g.facteur_ecran;
    rt::dimensionner(this, 5700 * f, 4170 * f);
    rt::mettre_a_echelle(controles, f, rt::PolitiquePolice::Aucune, g.police_ecran, true);
    rt::Controle* liste = controles.trouver(liste_eleves);
    liste->taillePolice = kTaillePoliceListe * f;
    controles.placer(*liste, liste->gauche, liste->haut, liste->largeur, kHauteurListe * f);
    QFont police = liste_eleves->font();
    police.setStyleHint(QFont::TypeWriter);
    liste_eleves->setFont(police);
    rt::centrer(this);
    Label1->setText(texte(69));   // "NAME:"
    Label2->setText(texte(266));  // "words/hour"
    Label3->setText(texte(260));  // "Comprehension"
    Label4->setText(texte(261));  // "Efficiency"
    Command2->setText(texte(165)); // "Print"
    Command1->setText(QStringLiteral("Ok"));
    remplir();
    rt::setFond(Command1, couleur::vert_bouton);
    rt::setFond(Command2, couleur::vert_bouton);
    rt::setFond(this, couleur::vert);
    setWindowTitle(texte(47)); // "Resultats of the group"

    connect(Command1, &QPushButton::clicked, this, [this] { rt::Registre::decharger(this); });
    connect(Command2, &QPushButton::clicked, this, &ResultatsGroupe::imprimer);
}

void ResultatsGroupe::remplir()
{
    // A missing group file is created empty: the table is then empty.
    QList<FicheEleve> fiches;
    const magasin::Resultat r = groupe_courant().fiches(fiches);
    if (!r.ok()) {
        message_lecture(QStringLiteral("The group's results could not be shown"), QStringLiteral("The group's file"), r);
        return;
    }
    QStringList lignes;
    lignes.reserve(fiches.size());
    for (const FicheEleve& fiche : fiches)
        if (!sans_eleve(fiche))
            lignes.append(ligne_resultats_groupe(fiche));
    rt::remplirTrie(liste_eleves, lignes);
    g.nb_eleves = static_cast<int>(fiches.size());
}

void ResultatsGroupe::imprimer()
{
    const rt::EnCours enCours(this, __func__);
    if (!enCours)
        return;
    rt::setPointeurEcran(rt::Pointeur::Sablier);
    rt::Imprimante& p = rt::Imprimante::instance();
    p.setUnite(rt::UnitePapier::Caracteres);
    p.setTaillePolice(12);
    p.setCurrentY(1);
    p.setCurrentX(kMarge);
    p.Print(texte(268) + g.fichier_groupe); // "Results of "
    const QString regle(static_cast<qsizetype>(rt::arrondi(p.ScaleWidth())), QLatin1Char('_'));
    p.setCurrentX(0);
    p.Print(regle);
    p.setCurrentX(kMarge);
    p.Print(texte(69) + QString(11, QLatin1Char(' ')) + texte(266) + QLatin1Char('_') + texte(260) + QLatin1Char('_')
            + texte(261));
    p.setCurrentX(0);
    p.Print(regle);

    const int n = liste_eleves->count();
    // Columns are spaced by the second row's length (all rows are about
    // as long).
    const qsizetype pas = n > 1 ? liste_eleves->item(1)->text().size() : 0;
    const qsizetype premiere = n > 0 ? liste_eleves->item(0)->text().size() : 0;
    double x = kMarge;
    p.setCurrentY(kPremiereLigne);
    for (int i = 0; i < n; ++i) {
        p.setCurrentX(x);
        p.Print(liste_eleves->item(i)->text());
        if (p.currentY() > p.ScaleHeight() - kPied) {
            x += pas + kEntreColonnes;
            if (x + premiere > p.ScaleWidth()) {
                x = kMarge;
                p.NewPage();
            }
            p.setCurrentY(kPremiereLigne);
        }
    }
    rt::terminer_impression();
    rt::setPointeurEcran(rt::Pointeur::Fleche);
}

bool mettre_eleve_de_cote()
{
    // Saved first, released after: the pupil stays held while his results
    // are written. Results that could not be written keep him the current
    // pupil.
    if (g.resultats_a_sauver != 0 && !enregistrer_resultats())
        return false;
    liberer_drapeau(g.nom_eleve, g.fichier_groupe);
    reinitialiser_eleve();
    return true;
}

void menu_resultats_groupe()
{
    if (!mettre_eleve_de_cote())
        return;
    rt::forme<ResultatsGroupe>()->afficherModal();
}

void menu_exporter_resultats()
{
    // "Export the results of the group " LF " The filename is: "
    if (rt::MsgBox(texte(201) + fichier_export(g.fichier_groupe), rt::Boutons::OuiNon) != QMessageBox::Yes)
        return;
    // The export holds the group file as it stood before any pending
    // results are saved.
    const magasin::Resultat r = exporter_resultats(g.fichier_groupe);
    if (!r.ok()) {
        message_fichier(QStringLiteral("The results were not exported"), r);
        return;
    }
    mettre_eleve_de_cote();
}

} // namespace tav
