#include "games/wmemory.h"

#include "app/analyse.h"
#include "app/etat.h"
#include "app/feuille1.h"
#include "exercises_text/wflash.h"
#include "runtime/boite_texte.h"
#include "runtime/formes.h"
#include "runtime/hasard.h"
#include "runtime/nombres.h"
#include "runtime/pointeur.h"

#include <QFontMetricsF>

namespace tav {

namespace {

// Wider than this, a word does not fit on its card.
constexpr double kLargeurMax = 1270;
// Redraws of a whole deal after which words are taken as drawn.
constexpr int kTiragesMax = 500;
// From this many different words on, the cards get no words of one or two
// letters.
constexpr int kMotsPourPlancher = 40;

QString encadrer(const QString& mot) { return QLatin1Char(' ') + rt::majuscules(mot) + QLatin1Char(' '); }

} // namespace

Wmemory::Wmemory() : JeuMemoire(QString::fromUtf8(NOM), kVarianteMots)
{
    for (int k = 0; k < kCartes; ++k) {
        const rt::Controle* carte = controles.trouver(Etiquette1[k]);
        auto* e = new QLabel(zone);
        e->setObjectName(QStringLiteral("Etiquette2(%1)").arg(k));
        e->setTextFormat(Qt::PlainText);
        e->setAlignment(Qt::AlignCenter);
        // The whole card takes the clicks, its word included.
        e->setAttribute(Qt::WA_TransparentForMouseEvents);
        controles.police(controles.ajouter(e, rt::Genre::Etiquette, carte->gauche + 60, carte->haut + 480, 1275, 375),
                         QStringLiteral("MS Sans Serif"), 9, true);
        e->hide();
        Etiquette2[k] = e;
    }

    // Load
    charger_commun();
    decouper_mots();
    distribuer_cartes();
    liste_perso_chargee = 0;
    memo_perso();
    if (liste_perso_chargee == 1)
        distribuer_cartes();
    colorerCarres();
    rt::setPointeurEcran(rt::Pointeur::Defaut);
}

QString Wmemory::cleFace(int k) const { return k >= 0 && k < kCartes ? Etiquette2[k]->text() : QString(); }

QWidget* Wmemory::faceDe(int k) const { return Etiquette2[k]; }

void Wmemory::decouper_mots()
{
    const Feuille1* f = rt::existante<Feuille1>();
    g.texte_courant = f ? f->Texte1->texte() : QString();
    listnontriee.clear();
    g.nb_mots_liste = 0;
    rt::setPointeurEcran(rt::Pointeur::Sablier);
    for (const QString& mot : decouper(g.texte_courant, OptionsMots::motsMajuscules())) {
        listnontriee << QLatin1Char(' ') + mot + QLatin1Char(' ');
        ++g.nb_mots_liste;
    }
    rt::setPointeurEcran(rt::Pointeur::Defaut);
}

void Wmemory::memo_perso()
{
    // A missing, unreadable or too short file leaves the text's words.
    const QStringList mots = lire_mots_du_texte();
    if (mots.isEmpty())
        return;
    listnontriee.clear();
    g.nb_mots_liste = 0;
    for (const QString& mot : mots) {
        listnontriee << encadrer(mot);
        ++g.nb_mots_liste;
    }
    liste_perso_chargee = 1;
}

bool Wmemory::mot_refuse(const QString& entree) const
{
    const QString ecrit = QLatin1Char('/') + entree;
    // Measured in the window's own design font, whatever the screen.
    QFont police(QStringLiteral("MS Sans Serif"));
    police.setPointSizeF(8.25);
    police.setBold(true);
    const double largeur = QFontMetricsF(police, this).horizontalAdvance(ecrit) * rt::twipsParPixel();
    const int plancher = g.nb_mots_differents >= kMotsPourPlancher ? 6 : 2;
    return largeur > kLargeurMax || ecrit.size() < plancher || listcouple.contains(entree);
}

void Wmemory::distribuer_cartes()
{
    const int n = g.nb_mots_liste;
    auto tirer = [n] { return static_cast<int>(rt::Int(rt::Rnd() * static_cast<double>(n))); };
    listcouple.clear();
    int redessins = 0;
    for (int i = 0; i < kPaires; ++i) {
        int p = tirer();
        while (mot_refuse(entreeListe(listnontriee, p))) {
            p = tirer();
            // Past the limit the word just drawn is taken as it is: a text
            // without ten good words still gets its board.
            if (++redessins > kTiragesMax)
                break;
        }
        listcouple << entreeListe(listnontriee, p);
    }
    const std::array<int, kCartes> places = etaler_paires();
    for (int k = 0; k < kCartes; ++k)
        Etiquette2[k]->setText(entreeListe(listcouple, places[k]));
}

} // namespace tav
