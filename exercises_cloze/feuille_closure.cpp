#include "exercises_cloze/feuille_closure.h"

#include "app/etat.h"
#include "app/feuille1.h"
#include "app/impression.h"
#include "runtime/formes.h"
#include "runtime/listes_triees.h"
#include "runtime/nombres.h"

#include <QListWidget>

namespace tav {

namespace {

// The tokens the blanks cover, in text order: the labels are taken in turn,
// each one matching the first token at its index. An empty Tag ends the
// blanks (it would read as token 0 and mask a word the exercise never hid).
QList<int> jetons_masques(const QStringList& tags, const QListWidget* listemot)
{
    QList<int> masques;
    const int n = listemot ? listemot->count() : 0;
    for (int k = 0; k < n && masques.size() < tags.size(); ++k) {
        const QString& tag = tags.at(masques.size());
        if (tag.isEmpty())
            break;
        if (rt::Val(tag) == k)
            masques << k;
    }
    return masques;
}

} // namespace

bool imprimer_feuille_trous(const FeuilleTrous& feuille)
{
    const Feuille1* f = rt::existante<Feuille1>();
    const QListWidget* listemot = f ? f->listemot : nullptr;
    const QList<int> masques = jetons_masques(feuille.tags, listemot);

    FeuilleImprimee page;
    page.titre = feuille.titre;
    page.masque = [&masques](int k, const QString& t, int rang) {
        if (rang >= masques.size() || masques.at(rang) != k)
            return -1;
        g.nb_mots = rang + 1;
        return static_cast<int>(t.size());
    };
    if (feuille.motsOtes) {
        feuille.motsOtes->clear();
        QStringList otes;
        for (int k : masques)
            otes.append(listemot->item(k)->text() + QStringLiteral(", "));
        rt::remplirTrie(feuille.motsOtes, otes);
        page.avecBanque = true;
        for (int i = 0; i < feuille.motsOtes->count(); ++i)
            page.banque << feuille.motsOtes->item(i)->text().chopped(2);
    }
    g.nb_mots = 0;
    return imprimer_texte_masque(page);
}

} // namespace tav
