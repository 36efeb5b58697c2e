/*
 * Cuts the main window's text into sentences, picks one that suits an exercise, and makes, paints
 * and resizes controls placed in twips. The size of the list that decouper_phrases_texte returns
 * bounds the draw in tirer_phrase, and that draw can serve as the starting index for
 * choisir_phrase. The caller owns that index and keeps it between calls, so a later search goes on
 * from where the last one stopped.
 */
#include "exercises_text/phrases_texte.h"

#include "app/analyse.h"
#include "app/etat.h"
#include "app/feuille1.h"
#include "runtime/boite_texte.h"
#include "runtime/couleurs.h"
#include "runtime/formes.h"
#include "runtime/hasard.h"
#include "runtime/nombres.h"

namespace tav {

QStringList decouper_phrases_texte()
{
    Feuille1* f = rt::existante<Feuille1>();
    // With no main window the text is empty, and it still replaces the previous texte_courant.
    g.texte_courant = f ? f->Texte1->texte() : QString();
    return decouper_phrases(g.texte_courant, OptionsPhrases::lignesGardees());
}

qint16 tirer_phrase(qsizetype nombre)
{
    const double r = rt::Rnd();
    // With 7 sentences and r = 0.6, 4.2 gives index 4; a count of 0 gives 0.
    return rt::sature16(rt::Int(static_cast<double>(nombre) * r));
}

qsizetype choisir_phrase(const QStringList& phrases, qint16& suivante,
                         const std::function<bool(const QString&)>& utilisable)
{
    const qsizetype n = phrases.size();
    for (qsizetype essai = 0; essai < n; ++essai) {
        // A draw is always below the count; a list that shrank since wraps.
        const qsizetype i = (suivante >= 0 && suivante < n) ? suivante : 0;
        // Moved on before the test, so an accepted sentence is not the first one tried next time.
        // With 3 sentences and a start of 2, the order is 2, 0, 1.
        suivante = static_cast<qint16>(i + 1 < n ? i + 1 : 0);
        if (utilisable(phrases.at(i)))
            return i;
    }
    return -1;
}

QLabel* etiquette_phrases(FenetreExercice* w, QWidget* parent, const QString& nom, const QRectF& twips,
                          double points, bool gras)
{
    auto* e = new QLabel(parent);
    e->setObjectName(nom);
    e->setTextFormat(Qt::PlainText);
    rt::Controle& c = w->controles.ajouter(e, rt::Genre::Etiquette, twips.left(), twips.top(), twips.width(),
                                           twips.height());
    w->controles.police(c, QStringLiteral("Arial"), points, gras);
    return e;
}

QPushButton* bouton_phrases(FenetreExercice* w, QWidget* parent, const QString& nom, const QRectF& twips)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(nom);
    // A key never presses a button here: the windows read every key first.
    b->setAutoDefault(false);
    rt::Controle& c = w->controles.ajouter(b, rt::Genre::Bouton, twips.left(), twips.top(), twips.width(),
                                           twips.height());
    w->controles.police(c, QStringLiteral("Arial"), 9.75);
    return b;
}

void peindre_fenetre_phrases(FenetreExercice* w, const QList<QPushButton*>& boutons)
{
    const QColor fond(217, 223, 28);
    rt::setFond(w->zone, fond);
    rt::setFond(w->Picture1, fond);
    for (QPushButton* b : boutons)
        rt::setFond(b, QColor(154, 216, 43));
}

void ajuster_a_la_legende(rt::TableControles& table, QWidget* w)
{
    rt::Controle* c = table.trouver(w);
    if (!c)
        return;
    // The hint follows the current caption, so set the text first; it is in pixels, hence the
    // conversion to twips below.
    const QSize taille = w->sizeHint();
    table.placer(*c, c->gauche, c->haut, rt::enTwips(taille.width()), rt::enTwips(taille.height()));
}

} // namespace tav
