#include "runtime/listes_triees.h"

namespace rt {

QListWidgetItem* insererTrie(QListWidget* liste, const QString& texte, const QVariant& donnee)
{
    int i = 0;
    while (i < liste->count() && QString::compare(liste->item(i)->text(), texte, Qt::CaseInsensitive) <= 0)
        ++i;
    auto* item = new QListWidgetItem(texte);
    if (donnee.isValid())
        item->setData(Qt::UserRole, donnee);
    liste->insertItem(i, item);
    return item;
}

} // namespace rt
