// The module routines over the current group file: they work on the shared
// state (fiche_eleve, fichier_groupe, the group means) and report file
// errors to the user.
#pragma once

#include "pupils/magasin.h"
#include "runtime/echec_fichier.h"

#include <QString>

namespace tav {

// Shows a file error (the danger picture): `quoi` says what did not happen
// ("Your results were not saved"), then why and what to do, in the words
// for whoever acts now unless the lecteur is given; the program goes on.
void message_fichier(const QString& quoi, const magasin::Resultat& r,
                     rt::Lecteur lecteur = rt::lecteur_courant());
// The same for a reading that makes the file when it is missing: when the
// making failed, the message says that `fichier` ("The group's file")
// could not be created instead of `quoi`.
void message_lecture(const QString& quoi, const QString& fichier, const magasin::Resultat& r,
                     rt::Lecteur lecteur = rt::lecteur_courant());
rt::EchecFichier echec_de(const magasin::Resultat& r);

// The words for whoever acts now: the pupil is told of "your results",
// the teacher of "the pupil's results".
QString selon_lecteur(const QString& eleve, const QString& maitre);

magasin::FichierGroupe groupe_courant();

// Loads the record of that pupil into fiche_eleve (speed capped at 30000
// in memory) and sets nb_exercices; a pupil not in the group gets zeros and
// the requested name. False, with its message told and fiche_eleve left as
// it was, when the group's file could not be read.
bool lire_fiche_eleve(const QString& nom);

// Group means of a group file into the shared variables and the group
// labels of the results window.
void calculer_moyennes_groupe(const QString& fichier);

// Sets a label of the results window (loaded hidden when it exists).
void legende_resultats(const QString& etiquette, const QString& texte);

} // namespace tav
