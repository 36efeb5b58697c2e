/*
 * Fills a list widget by clearing it and adding what fichiersTries() returns. Each change of
 * folder or pattern rereads everything, so the selection is lost.
 */
#include "runtime/liste_fichiers.h"

#include "runtime/listes_triees.h"

namespace rt {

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
    addItems(fichiersTries(m_dossier, m_motif));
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
    // The listed spelling is returned: a search for notes.txt can give Notes.TXT. Among names
    // differing only in case, the first listed wins.
    for (int i = 0; i < count(); ++i)
        if (QString::compare(item(i)->text(), nom, Qt::CaseInsensitive) == 0)
            return item(i)->text();
    return {};
}

} // namespace rt
