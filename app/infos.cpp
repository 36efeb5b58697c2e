/*
 * Works out the figures of the current text and shows them in a modal window. figures_texte does
 * the arithmetic from the token list, the raw text and the sentence count, without touching any
 * widget. The Wanalyse constructor builds the controls, scales them, then reads the main window
 * and the shared state g to fill them in. brancher_infos ties this window and the dictionary to
 * the main window's menu actions.
 */
#include "app/infos.h"

#include "app/analyse.h"
#include "app/couleurs_programme.h"
#include "app/dico.h"
#include "app/etat.h"
#include "app/fabrique_controles.h"
#include "app/feuille1.h"
#include "app/textes_ui.h"
#include "runtime/couleurs.h"
#include "runtime/formes.h"
#include "runtime/nombres.h"
#include "runtime/pointeur.h"

#include <QListWidget>
#include <QLocale>
#include <algorithm>

namespace tav {

namespace {

// m / (2 p) with one decimal digit, a half going away from zero, worked in
// whole numbers so that no binary fraction tips a half either way.
QString un_chiffre_apres_virgule(long long m, long long p)
{
    // A sentence count of zero or less is taken as 1, which avoids a division by zero.
    if (p <= 0)
        p = 1;
    const bool negatif = m < 0;
    // This is the value in tenths, and adding p, half the divisor, rounds it. For m = 7 and p = 2,
    // 1.75 gives (70 + 2) / 4 = 18, shown as 1.8. The sign is set aside first because integer
    // division cuts towards zero.
    const long long dixiemes = (10 * (negatif ? -m : m) + p) / (2 * p);
    // The minus is dropped when the result rounds to zero, so "-0.0" never appears. The decimal
    // separator follows the user's locale.
    return (negatif && dixiemes > 0 ? QStringLiteral("-") : QString()) + QString::number(dixiemes / 10)
        + QLocale().decimalPoint() + QString::number(dixiemes % 10);
}

QStringList jetons_de(const QListWidget* liste)
{
    QStringList r;
    r.reserve(liste->count());
    for (int i = 0; i < liste->count(); ++i)
        r << liste->item(i)->text();
    return r;
}

} // namespace

// Words and separators alternate, so about half the tokens are words: 5 tokens give 2 + 1 = 3, and
// 6 give Int(2.5) + 1 = 3 as well.
int mots_de_la_liste(int nb_elements) { return static_cast<int>(rt::Int((nb_elements - 1) / 2.0)) + 1; }

FiguresTexte figures_texte(const QStringList& jetons, const QString& debut, int nb_phrases, const QString& texte)
{
    FiguresTexte f;
    const int n = static_cast<int>(jetons.size());
    // Must be set before the readability below, which uses it.
    f.mots = mots_de_la_liste(n);
    f.differents = compter_mots_differents(jetons, debut);
    f.phrases = nb_phrases;
    const int lettres = static_cast<int>(std::count_if(texte.begin(), texte.end(), est_car_mot));
    // The analysis' readability with this window's word count, never below 0.
    f.lisibilite = std::max(0, indice_lisibilite(lettres, f.mots, nb_phrases));
    // Half the tokens but one, not the word count, per sentence.
    f.motsParPhrase = un_chiffre_apres_virgule(n - 1, nb_phrases);
    return f;
}

Wanalyse::Wanalyse() : rt::Boite(QString::fromUtf8(NOM))
{
    police_de_fenetre(this);

    const PoliceDessin arial{"Arial", 9};
    const auto legende = [this, &arial](const char* nom, PlaceTwips p) {
        QLabel* e = creer_etiquette(controles, this, QString::fromUtf8(nom), p, arial, Qt::AlignRight | Qt::AlignTop);
        rt::setEncre(e, Qt::blue);
        return e;
    };
    const auto valeur = [this, &arial](const char* nom, PlaceTwips p) {
        QLabel* e =
            creer_case_valeur(controles, this, QString::fromUtf8(nom), p, arial, couleur::jaune_pale, Qt::AlignRight);
        // Placeholder until the end of the constructor, where each box gets its figure.
        e->setText(QStringLiteral("*******"));
        return e;
    };
    Etiquette5 = legende("Etiquette5", {1365, 180, 2115, 210});
    nmots = valeur("nmots", {3570, 150, 600, 285});
    Etiquette11 = legende("Etiquette11", {1095, 525, 2385, 210});
    ttr_l = valeur("ttr_l", {3570, 495, 600, 285});
    Etiquette8 = legende("Etiquette8", {1320, 870, 2145, 210});
    nph = valeur("nph", {3570, 855, 600, 285});
    Etiquette9 = legende("Etiquette9", {1065, 1215, 2415, 210});
    mp = valeur("mp", {3570, 1215, 600, 285});
    Etiquette1 = legende("Etiquette1", {2475, 1560, 1005, 210});
    fl = valeur("fl", {3570, 1575, 600, 285});
    Commande1 = creer_bouton(controles, this, QStringLiteral("Commande1"), {3300, 2115, 885, 345}, {"Arial", 9, true});
    Commande1->setText(QStringLiteral("Ok"));
    // The figures are computed only in the constructor, so the window is unloaded rather than
    // hidden; a hidden one would keep the old text's numbers.
    connect(Commande1, &QPushButton::clicked, this, [this] { rt::Registre::decharger(this); });

    // Load
    const double fe = g.facteur_ecran;
    rt::dimensionner(this, 4590 * fe, 3120 * fe);
    // Comes after the last control is created, since it works on the `controles` collection handed
    // to each creation call.
    rt::mettre_a_echelle(controles, fe, rt::PolitiquePolice::Polices, g.police_ecran);
    rt::centrer(this);
    setWindowTitle(texte(172) + g.fichier_texte); // "Informations about the text "
    rt::setFond(this, couleur::vert);
    rt::setFond(Commande1, couleur::vert_bouton);
    Etiquette5->setText(texte(173));  // "Words:"
    Etiquette11->setText(texte(174)); // "Different words:"
    Etiquette8->setText(texte(175));  // "Sentences:"
    Etiquette9->setText(texte(176));  // "Words per sentences:"
    Etiquette1->setText(texte(177));  // "Readability:"
    rt::setPointeurEcran(rt::Pointeur::Sablier);

    const Feuille1* f = rt::existante<Feuille1>();
    // Without a main window the default figures are used: zeros, and an empty words-per-sentence
    // box. The sentence box reads g directly and does not depend on this.
    const FiguresTexte chiffres = f ? figures_texte(jetons_de(f->listemot), g.debut_texte, g.nb_phrases, f->Texte1->texte())
                                    : FiguresTexte{};
    nph->setText(QString::number(g.nb_phrases));
    nmots->setText(QString::number(chiffres.mots));
    ttr_l->setText(QString::number(chiffres.differents));
    fl->setText(QString::number(chiffres.lisibilite));
    mp->setText(chiffres.motsParPhrase);
    rt::setPointeurEcran(rt::Pointeur::Fleche);
}

void brancher_infos(Feuille1* f)
{
    // Passing f as context ends the connection with the main window, so the captured pointer is
    // not used after it is gone. With an empty text the command does nothing.
    QObject::connect(f->action(QStringLiteral("nom_texte")), &QAction::triggered, f, [f] {
        if (!f->Texte1->texte().isEmpty())
            rt::forme<Wanalyse>()->afficherModal();
    });
    QObject::connect(f->action(QStringLiteral("dico")), &QAction::triggered, f,
                     [] { rt::forme<Dictionn>()->afficherModal(); });
}

} // namespace tav
