/*
 * Deals ten picture numbers over twenty cards and gives each card a label carrying its picture.
 * The base class supplies the cards, the play and the shuffled places; distribuer_cartes fills
 * image_carte, which cleFace then turns into the text two cards are compared by. The constructor
 * builds the labels before the deal, because the deal paints them.
 */
#include "games/mem_ico.h"

#include "app/etat.h"
#include "runtime/fichiers.h"
#include "runtime/hasard.h"
#include "runtime/listes_triees.h"
#include "runtime/nombres.h"
#include "runtime/pointeur.h"

namespace tav {

mem_ico::mem_ico() : JeuMemoire(QString::fromUtf8(NOM), kVarianteImages)
{
    // The built-in pictures go in first, so chargerImages has just to overwrite the slots whose
    // file it could read.
    for (int i = 0; i < kImages; ++i)
        Dessin3[i] = images_memoire::icone(i);
    for (int k = 0; k < kCartes; ++k) {
        const rt::Controle* carte = controles.trouver(Etiquette1[k]);
        auto* d = new QLabel(zone);
        d->setObjectName(QStringLiteral("Dessin4(%1)").arg(k));
        d->setScaledContents(true);
        // The picture lies over its card; letting mouse events through keeps the presses arriving
        // at the card beneath.
        d->setAttribute(Qt::WA_TransparentForMouseEvents);
        controles.ajouter(d, rt::Genre::Image, carte->gauche + 105, carte->haut + 105, 1185, 1005);
        d->hide();
        Dessin4[k] = d;
    }

    // Load
    charger_commun();
    distribuer_cartes();
    colorerCarres();
    rt::setPointeurEcran(rt::Pointeur::Defaut);
    show();
    raise();
    activateWindow();
}

QString mem_ico::cleFace(int k) const
{
    return k >= 0 && k < kCartes ? QString::number(image_carte[k]) : QString();
}

QWidget* mem_ico::faceDe(int k) const { return Dessin4[k]; }

void mem_ico::chargerImages()
{
    // A slot without a file of its own, or whose file cannot be read,
    // keeps its built-in picture; past fifty files the rest are unused.
    const QString dossier = g.dossier_appli + QStringLiteral("ico_memo/");
    const QStringList noms = rt::fichiersTries(dossier, QStringLiteral("*.jpg"));
    for (int i = 0; i < kImages && i < noms.size(); ++i) {
        QPixmap p;
        if (rt::lireImage(dossier + noms.at(i), p))
            Dessin3[i] = p;
    }
}

void mem_ico::distribuer_cartes()
{
    chargerImages();
    listnontriee.clear();
    for (int i = 0; i < kImages; ++i)
        listnontriee << QString::number(i);
    g.nb_mots_liste = kImages;

    listcouple.clear();
    QList<int> choisies;
    for (int i = 0; i < kPaires; ++i) {
        int n;
        // Drawing again on a repeat ends because ten different numbers are wanted out of fifty.
        do
            n = static_cast<int>(rt::Int(rt::Rnd() * static_cast<double>(kImages)));
        while (n < 0 || n >= kImages || choisies.contains(n));
        choisies << n;
        listcouple << QString::number(n);
    }
    const std::array<int, kCartes> places = etaler_paires();
    // Entries 3 and 13 of listcouple hold the same number, so the cards whose places are 3 and 13
    // form a pair.
    for (int k = 0; k < kCartes; ++k) {
        image_carte[k] = entreeListe(listcouple, places[k]).toInt();
        Dessin4[k]->setPixmap(Dessin3[image_carte[k]]);
    }
}

} // namespace tav
