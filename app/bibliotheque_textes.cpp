/*
 * Lists the text files of one folder and hands the picked name to the caller through
 * g.texte_choisi. The constructor sizes and places the box first, then fills the list from
 * dossier_bibliotheque(). A pick and Cancel both unload the box, but only the pick writes
 * texte_choisi.
 */
#include "app/bibliotheque_textes.h"

#include "app/etat.h"
#include "app/feuille1.h"
#include "app/textes_ui.h"
#include "runtime/chemins.h"
#include "runtime/couleurs.h"
#include "runtime/formes.h"
#include "runtime/nombres.h"

namespace tav {

QString dossier_bibliotheque()
{
    if (g.bibliotheque_groupe != 1)
        return g.dossier_appli;
    // Dropping the last four characters removes a dot and a three-letter extension: "ce1.txt"
    // gives the folder "ce1". The group file name must therefore have at least four characters.
    return rt::resoudre(g.dossier_appli, rt::Left(g.fichier_groupe, g.fichier_groupe.size() - 4)) + QLatin1Char('/');
}

Bibliotheque::Bibliotheque() : rt::Boite(QString::fromUtf8(NOM))
{
    setWindowFlag(Qt::WindowTitleHint, false);
    setAccessibleName(texte(9)); // "Library": no caption shows
    File1 = new rt::ListeFichiers(this, QStringLiteral("File1"));
    File1->setAccessibleName(QStringLiteral("Texts"));
    controles.police(controles.ajouter(File1, rt::Genre::Liste, 15, 15, 4230, 2730), QStringLiteral("Arial"), 12);
    Command1 = new QPushButton(this);
    Command1->setObjectName(QStringLiteral("Command1"));
    controles.police(controles.ajouter(Command1, rt::Genre::Bouton, 30, 2820, 4125, 285),
                     QStringLiteral("MS Sans Serif"), 8.25, true);
    rt::setFond(File1, QColor(255, 255, 0));

    // Load
    const double f = g.facteur_ecran;
    rt::dimensionner(this, 4290 * f, 3165 * f);
    rt::mettre_a_echelle(controles, f, rt::PolitiquePolice::Polices, g.police_ecran);
    // Done after the scaling: left, top and width are passed on as they then stand, and only the
    // height is worked out again from its design value.
    if (rt::Controle* c = controles.trouver(File1))
        controles.placer(*c, c->gauche, c->haut, c->largeur, 2730 * f);
    // Near the main window's top left corner, not centred.
    if (Feuille1* fe = rt::existante<Feuille1>())
        move(rt::enPixels(rt::enTwips(fe->x()) + 700 * f), rt::enPixels(rt::enTwips(fe->y()) + 700 * f));
    else
        rt::centrer(this);
    File1->setMotif(QStringLiteral("*.txt"));
    File1->setDossier(dossier_bibliotheque());
    Command1->setText(texte(178)); // "Cancel"

    // A click or Enter picks; the arrow keys only move through the names.
    connect(File1, &QListWidget::itemClicked, this, &Bibliotheque::choisir);
    connect(File1, &QListWidget::itemActivated, this, &Bibliotheque::choisir);
    // Cancel leaves texte_choisi as it was before the box opened.
    connect(Command1, &QPushButton::clicked, this, [this] { rt::Registre::decharger(this); });
}

void Bibliotheque::choisir(QListWidgetItem* item)
{
    if (!item || item->text().isEmpty())
        return;
    // Taken before the unload, because the item belongs to the list in this box.
    g.texte_choisi = item->text();
    rt::Registre::decharger(this);
}

} // namespace tav
