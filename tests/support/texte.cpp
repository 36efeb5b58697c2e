/*
 * Makes a text the main window's current one by the analysis steps in their order: line ends
 * turned into CR LF, blanks normalised, sentences counted, words split. jeton() then reads the
 * word list of that same window, so fenetreAvecTexte() comes first.
 */
#include "tests/support/texte.h"

#include "app/analyse.h"
#include "app/etat.h"
#include "app/feuille1.h"
#include "runtime/boite_texte.h"
#include "runtime/formes.h"

namespace tavtest {

tav::Feuille1* fenetreAvecTexte(const QString& texte)
{
    using tav::g;
    tav::Feuille1* f = rt::forme<tav::Feuille1>();
    f->Timer1->setEnabled(false);
    f->Minuterie1->setEnabled(false);
    g.texte_courant = rt::versCRLF(texte);
    f->Texte1->setVerrouille(true);
    f->Texte1->setTexte(g.texte_courant);
    tav::normaliser_espaces(f->Texte1->texte());
    // Counted without the analysis' warnings: tests give texts without
    // capitals or punctuation on purpose.
    g.nb_phrases = tav::compter_phrases_texte(f->Texte1->texte());
    tav::decouper_mots(f->Texte1->texte());
    f->Texte1->show();
    f->Image1->show();
    f->activer(QStringLiteral("exo"), true);
    g.mode_liste_mots = 1;
    return f;
}

QString jeton(int k)
{
    const QListWidgetItem* item = rt::existante<tav::Feuille1>()->listemot->item(k);
    return item ? item->text() : QString();
}

QString texteDeLongueur(int longueur)
{
    QString texte;
    while (texte.size() < longueur)
        texte += QStringLiteral("The cat sat on the mat. ");
    // Room is kept for the full stop. For 30 characters, two sentences of 24 make 48, cut to 29,
    // and the stop makes 30; the last word may be cut short.
    texte.truncate(longueur - 1);
    texte += QLatin1Char('.');
    return texte;
}

} // namespace tavtest
