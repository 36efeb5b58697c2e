// Routines of the pupils subsystem that the shell calls. The pupils
// library fills them in when the program starts; until then (and in tests
// that leave them out) each call does nothing.
#pragma once

#include <QList>
#include <QString>
#include <functional>

namespace tav {
class Feuille1;
}

namespace tav::services {

struct Table {
    std::function<void()> verifier_bibliotheque;
    std::function<void()> creer_dossier_flags;
    std::function<void(const QString&)> calculer_moyennes_groupe;
    // False when the results could not be written and were kept.
    std::function<bool()> enregistrer_resultats;
    std::function<void(const QString&, const QString&)> liberer_drapeau;
    // No pupil current any more, as at start: her name, results and the
    // menus and timers that follow the choice of a pupil.
    std::function<void()> oublier_eleve;
    std::function<void()> bouton_eleve;
    std::function<void()> bouton_groupe;
    // Each connects the main window's menus and buttons that open the
    // pupils' windows; run once when the main window is built.
    QList<std::function<void(Feuille1*)>> branchements;
};

Table& table();

void verifier_bibliotheque();
void creer_dossier_flags();
void calculer_moyennes_groupe(const QString& fichier);
bool enregistrer_resultats();
void liberer_drapeau(const QString& nom, const QString& groupe);
void oublier_eleve();
void bouton_eleve();
void bouton_groupe();
void brancher(Feuille1* f);

} // namespace tav::services
