#include "runtime/liste_fichiers.h"

#include "runtime/listes_triees.h"

#include <QDir>

namespace rt {

QStringList fichiersDuDossier(const QString& dossier, const QString& motif)
{
    if (dossier.isEmpty())
        return {};
    // QDir::Files without System or Hidden: regular files (and links to
    // them) only, no folders, no dot-files; name filters ignore case.
    const QStringList trouves = QDir(dossier).entryList({motif}, QDir::Files);
    QStringList r;
    for (const QString& nom : trouves)
        insererTrie(r, nom);
    return r;
}

ListeFichiers::ListeFichiers(QWidget* parent, const QString& nom) : QListWidget(parent)
{
    setObjectName(nom);
}

void ListeFichiers::setDossier(const QString& dossier)
{
    m_dossier = dossier;
    rafraichir();
}

void ListeFichiers::setMotif(const QString& motif)
{
    m_motif = motif;
    rafraichir();
}

void ListeFichiers::rafraichir()
{
    clear();
    for (const QString& nom : fichiersDuDossier(m_dossier, m_motif))
        addItem(nom);
}

QStringList ListeFichiers::noms() const
{
    QStringList r;
    for (int i = 0; i < count(); ++i)
        r << item(i)->text();
    return r;
}

QString ListeFichiers::trouverSansCasse(const QString& nom) const
{
    for (int i = 0; i < count(); ++i)
        if (comparerSansCasse(item(i)->text(), nom) == 0)
            return item(i)->text();
    return {};
}

} // namespace rt
