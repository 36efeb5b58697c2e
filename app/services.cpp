/*
 * Forwards the shell's calls to functions held in one shared table, read afresh each time, so a
 * slot filled later serves the next call.
 */
#include "app/services.h"

namespace tav::services {

Table& table()
{
    // Built on first use, so code running during static initialisation can already fill it.
    static Table t;
    return t;
}

void verifier_bibliotheque()
{
    // Calling an empty std::function would throw std::bad_function_call.
    if (table().verifier_bibliotheque)
        table().verifier_bibliotheque();
}

void creer_dossier_flags()
{
    if (table().creer_dossier_flags)
        table().creer_dossier_flags();
}

void calculer_moyennes_groupe(const QString& fichier)
{
    if (table().calculer_moyennes_groupe)
        table().calculer_moyennes_groupe(fichier);
}

bool enregistrer_resultats()
{
    // An empty slot gives true: with nothing to save, no failure is reported.
    return !table().enregistrer_resultats || table().enregistrer_resultats();
}

void liberer_drapeau(const QString& nom, const QString& groupe)
{
    if (table().liberer_drapeau)
        table().liberer_drapeau(nom, groupe);
}

void oublier_eleve()
{
    if (table().oublier_eleve)
        table().oublier_eleve();
}

void bouton_eleve()
{
    if (table().bouton_eleve)
        table().bouton_eleve();
}

void bouton_groupe()
{
    if (table().bouton_groupe)
        table().bouton_groupe();
}

void brancher(Feuille1* f)
{
    // Runs in list order; a second call would run every connector again.
    for (const auto& b : table().branchements)
        if (b)
            b(f);
}

} // namespace tav::services
