/*
 * Sorts texts, fills list widgets and inserts single entries through one shared collator, so that
 * the different ways of building a list agree on the order. Bulk sorting orders row numbers
 * instead of the texts, which lets attached data follow its text. Single insertion searches by
 * halving and therefore needs a list already in this order. Both put a new text behind those that
 * compare equal.
 */
#include "runtime/listes_triees.h"

#include <QCollatorSortKey>
#include <QDir>
#include <QSignalBlocker>

#include <algorithm>
#include <numeric>
#include <vector>

namespace rt {

QCollator collationPour(const QLocale& langue)
{
    // Without a real language, US English stands in, so that letters sort alphabetically and not
    // by character code.
    const bool sansLangue = langue.language() == QLocale::C || langue.language() == QLocale::AnyLanguage;
    QCollator c(sansLangue ? QLocale(QLocale::English, QLocale::UnitedStates) : langue);
    c.setCaseSensitivity(Qt::CaseInsensitive);
    c.setNumericMode(false);
    c.setIgnorePunctuation(false);
    return c;
}

const QCollator& collation()
{
    // Built at first use: a default locale set after the first comparison no longer changes the
    // order.
    static const QCollator c = collationPour(QLocale());
    return c;
}

int comparerAlphabetique(const QString& a, const QString& b) { return collation().compare(a, b); }

QList<qsizetype> ordreAlphabetique(const QStringList& textes)
{
    const QCollator& c = collation();
    std::vector<QCollatorSortKey> cles;
    cles.reserve(static_cast<size_t>(textes.size()));
    for (const QString& t : textes)
        cles.push_back(c.sortKey(t));
    // Each entry is an index into textes: pomme, Abricot, cerise gives 1, 2, 0. The stable sort
    // leaves equal texts in their arrival order.
    QList<qsizetype> ordre(textes.size());
    std::iota(ordre.begin(), ordre.end(), qsizetype(0));
    std::stable_sort(ordre.begin(), ordre.end(), [&cles](qsizetype a, qsizetype b) {
        return cles[static_cast<size_t>(a)].compare(cles[static_cast<size_t>(b)]) < 0;
    });
    return ordre;
}

namespace {

QStringList dansLOrdre(const QStringList& textes, const QList<qsizetype>& ordre)
{
    QStringList tries;
    tries.reserve(textes.size());
    for (qsizetype i : ordre)
        tries.append(textes.at(i));
    return tries;
}

} // namespace

void trierAlphabetique(QStringList& textes) { textes = dansLOrdre(textes, ordreAlphabetique(textes)); }

void remplirTrie(QListWidget* liste, const QStringList& textes, const QVariantList& donnees)
{
    // The items already there arrived first: among equal texts they stay
    // in front.
    QStringList tous;
    QVariantList valeurs;
    const int avant = liste->count();
    tous.reserve(avant + textes.size());
    valeurs.reserve(avant + textes.size());
    for (int i = 0; i < avant; ++i) {
        // Only the text and the Qt::UserRole value are carried over, and they must be read now
        // because clear() deletes the items.
        tous.append(liste->item(i)->text());
        valeurs.append(liste->item(i)->data(Qt::UserRole));
    }
    tous += textes;
    // value() gives an invalid variant past the end, so donnees may be shorter than textes.
    for (qsizetype i = 0; i < textes.size(); ++i)
        valeurs.append(donnees.value(i));

    const QList<qsizetype> ordre = ordreAlphabetique(tous);
    // One insertion of every row: the view lays the list out once.
    liste->clear();
    liste->addItems(dansLOrdre(tous, ordre));
    // Silenced only after the rows are inserted: the view must hear of those, but not of a data
    // change for each row.
    const QSignalBlocker silence(liste->model());
    for (qsizetype r = 0; r < ordre.size(); ++r) {
        const QVariant& v = valeurs.at(ordre.at(r));
        if (v.isValid())
            liste->item(static_cast<int>(r))->setData(Qt::UserRole, v);
    }
}

QListWidgetItem* insererTrie(QListWidget* liste, const QString& texte, const QVariant& donnee)
{
    // The first item that sorts after the text, by halving.
    int bas = 0;
    int haut = liste->count();
    while (bas < haut) {
        const int milieu = bas + (haut - bas) / 2;
        // An equal text also moves the lower bound, so the new item lands behind its equals.
        if (comparerAlphabetique(liste->item(milieu)->text(), texte) <= 0)
            bas = milieu + 1;
        else
            haut = milieu;
    }
    auto* item = new QListWidgetItem(texte);
    if (donnee.isValid())
        item->setData(Qt::UserRole, donnee);
    liste->insertItem(bas, item);
    return item;
}

qsizetype insererTrie(QStringList& liste, const QString& texte)
{
    const auto it = std::upper_bound(liste.begin(), liste.end(), texte, [](const QString& a, const QString& b) {
        return comparerAlphabetique(a, b) < 0;
    });
    const qsizetype i = it - liste.begin();
    liste.insert(i, texte);
    return i;
}

QStringList fichiersTries(const QString& dossier, const QString& motif)
{
    // QDir would take an empty path as the current folder.
    if (dossier.isEmpty())
        return {};
    // QDir::Files without System or Hidden: regular files (and links to
    // them) only, no folders, no dot-files; name filters ignore case.
    QStringList noms = QDir(dossier).entryList({motif}, QDir::Files, QDir::Unsorted);
    trierAlphabetique(noms);
    return noms;
}

} // namespace rt
