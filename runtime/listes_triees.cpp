#include "runtime/listes_triees.h"

#include <QDir>

namespace rt {

int comparerSansCasse(const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive); }

QListWidgetItem* insererTrie(QListWidget* liste, const QString& texte, const QVariant& donnee)
{
    int i = 0;
    while (i < liste->count() && comparerSansCasse(liste->item(i)->text(), texte) <= 0)
        ++i;
    auto* item = new QListWidgetItem(texte);
    if (donnee.isValid())
        item->setData(Qt::UserRole, donnee);
    liste->insertItem(i, item);
    return item;
}

qsizetype insererTrie(QStringList& liste, const QString& texte)
{
    qsizetype i = 0;
    while (i < liste.size() && comparerSansCasse(liste.at(i), texte) <= 0)
        ++i;
    liste.insert(i, texte);
    return i;
}

QStringList fichiersTries(const QString& dossier, const QString& motif)
{
    QDir d(dossier);
    d.setNameFilters({motif});
    d.setFilter(QDir::Files); // no folders, no hidden files
    QStringList noms;
    for (const QString& nom : d.entryList())
        insererTrie(noms, nom);
    return noms;
}

} // namespace rt
