// The files of a large school, generated: groups of pupils, the
// progression file of one pupil saved many times, a library of texts.
#pragma once

#include "app/etat.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace banc {

// n distinct pupil names of at most 20 characters, capitals, small letters
// and accents mixed, in alphabetical order (as a teacher's import leaves
// them, and the order in which a list filled item by item from the top
// does the most work).
QStringList nomsEleves(int n);

// These pupils, each with results, and a group file of them.
QList<tav::FicheEleve> fichesGroupe(const QStringList& noms);
void ecrireGroupe(const QString& chemin, const QList<tav::FicheEleve>& fiches);
void ecrireGroupe(const QString& chemin, const QStringList& noms);

// A progression file of n records of that pupil in that group.
void ecrireProgression(const QString& chemin, const QString& nom, const QString& fichierGroupe, int n);

// n text files in the folder (created when missing).
void ecrireTextes(const QString& dossier, int n);

} // namespace banc
