// Routines of the pupils subsystem that the shell calls. The pupils
// library fills them in when the program starts; until then (and in tests
// that leave them out) each call does nothing.
#pragma once

#include <QString>
#include <functional>

namespace tav::services {

struct Table {
    std::function<void()> verifier_bibliotheque;
    std::function<void()> creer_dossier_flags;
    std::function<void(const QString&)> calculer_moyennes_groupe;
    std::function<void()> enregistrer_resultats;
    std::function<void(const QString&, const QString&)> liberer_drapeau;
    std::function<void()> bouton_eleve;
};

Table& table();

void verifier_bibliotheque();
void creer_dossier_flags();
void calculer_moyennes_groupe(const QString& fichier);
void enregistrer_resultats();
void liberer_drapeau(const QString& nom, const QString& groupe);
void bouton_eleve();

} // namespace tav::services
