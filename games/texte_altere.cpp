#include "games/texte_altere.h"

#include "app/etat.h"
#include "exercises_text/exercice.h"
#include "exercises_text/outils_phrases.h"
#include "runtime/canevas.h"
#include "runtime/hasard.h"
#include "runtime/nombres.h"

#include <algorithm>

namespace tav {

namespace {

// In many fonts a small l and a capital I look alike, so "lIs" would pass
// for a plain word: it is turned round.
QString sans_lIs(const QString& mot)
{
    return mot == QLatin1String("lIs") ? QStringLiteral("slI") : mot;
}

// What a word that refuses to change becomes: a run of small letters as long
// as the word, ten at most.
const QString kRemplacement = QStringLiteral("lislnldldl");

// The vowels whose first occurrence is replaced, and the replacements.
const QString kVoyellesCherchees = QStringLiteral("aeoiuéàAEIOU");
const QString kVoyelles = QStringLiteral("aeiou");

// Token limit of a line, in points.
double limite_ligne()
{
    const double fe = g.facteur();
    return 480 * fe;
}

// A token of three characters or more that would run past the limit goes
// to the start of a line, leaving a blank line above it.
void renvoyer_si_trop_long(rt::Canevas& surface, const QString& t)
{
    if (t.size() > 2 && surface.currentX() + surface.TextWidth(t) > limite_ligne()) {
        surface.setCurrentY(surface.currentY() + surface.TextHeight(t));
        surface.Print(QString());
    }
}

} // namespace

QString faire_anagramme(const QString& mot)
{
    QString reste = mot;
    QString resultat;
    qsizetype lettres_restantes = mot.size();
    for (qsizetype k = 0; k < mot.size(); ++k) {
        const double r = rt::Rnd();
        const double n = static_cast<double>(lettres_restantes);
        // 1 .. n - 1 while two or more are left: the last one stays last.
        const qsizetype p = static_cast<qsizetype>(rt::Int((n - 1) * r + 1));
        const qsizetype i = std::clamp<qsizetype>(p - 1, 0, reste.size() - 1);
        resultat += reste.at(i);
        reste.remove(i, 1);
        --lettres_restantes;
    }
    if (resultat == mot)
        std::reverse(resultat.begin(), resultat.end());
    if (mot.size() == 1)
        resultat = QStringLiteral("u");
    return sans_lIs(resultat);
}

QString alterer_lettres(const QString& mot)
{
    QString resultat = mot;
    if (mot == QLatin1String("le") || mot == QLatin1String("Le")) {
        resultat = QStringLiteral("la");
    } else if (mot == QLatin1String("la") || mot == QLatin1String("La")) {
        resultat = QStringLiteral("le");
    } else {
        for (qsizetype i = 0; i < resultat.size(); ++i) {
            if (!kVoyellesCherchees.contains(resultat.at(i)))
                continue;
            const qsizetype p = static_cast<qsizetype>(rt::Int(5.0 * rt::Rnd() + 1));
            resultat[i] = kVoyelles.at(std::clamp<qsizetype>(p - 1, 0, kVoyelles.size() - 1));
            break;
        }
    }
    if (resultat == mot)
        resultat = kRemplacement.left(mot.size());
    return sans_lIs(resultat);
}

int choisir_mots_a_alterer()
{
    const double r = rt::Rnd();
    // 0, 2, 4, 6 or 8: one of the first five words.
    g.premier_trou = static_cast<int>(2 * (rt::Int(5 * r - 1) + 1));
    if (g.debut_texte != QLatin1String("mot"))
        g.premier_trou += 1;
    g.indice_mot = g.premier_trou;
    g.pas_trous = static_cast<int>(2 * rt::Int((g.nb_elements - 1) / 20.0));
    return g.nb_elements >= 60 ? 9 : 4;
}

int dessiner_texte_altere(rt::Canevas& surface, int derniere_etiquette, const PlacerMot& placer)
{
    surface.setCurrentX(6);
    surface.setCurrentY(0);
    int etiquette = 0;
    int i = 0;
    while (i <= g.nb_elements - 1) {
        if (i == g.indice_mot && g.indice_mot < g.nb_elements && etiquette <= derniere_etiquette) {
            const QString mot = jeton_texte(i);
            renvoyer_si_trop_long(surface, mot);
            placer(etiquette, i, surface.currentX(), surface.currentY());
            // The text goes on after the word of the text, whatever the
            // width of its altered form.
            surface.setCurrentX(surface.currentX() + 1 + surface.TextWidth(mot));
            g.indice_mot += g.pas_trous;
            ++etiquette;
            ++i;
        }
        const QString t = jeton_texte(i);
        renvoyer_si_trop_long(surface, t);
        surface.Print(t, false);
        if (t.contains(QLatin1Char('\n')))
            surface.setCurrentX(6);
        ++i;
    }
    return etiquette;
}

} // namespace tav
