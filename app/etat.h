// Module-level shared state of Tavoro32: one copy for the program's life.
// Every subsystem reads and writes these variables; reinitialiser_etat()
// puts them back to their start values (0 or "") so each test starts clean.
#pragma once

#include <QString>
#include <array>
#include <cstdint>

namespace tav {

// One pupil record as held in memory (92 bytes on disk).
struct FicheEleve {
    QString nom;              // exactly 20 characters, blank-padded
    qint32 vitesse = 0;       // words per hour (running mean)
    qint32 comprehension = 0; // percent (running mean)
    qint32 efficacite = 0;
    std::array<qint16, 16> notes{};    // index 1..15 used
    std::array<qint16, 16> nb_faits{}; // index 1..15 used
};

// The teacher secret as read from pw.dat: either a legacy digest or a
// salted PBKDF2 record (the form this build writes).
struct SecretMaitre {
    bool pbkdf2 = false;
    qint32 digest = 0;     // legacy digest (also the built-in default)
    int iterations = 0;    // PBKDF2 fields when pbkdf2 is true
    QByteArray sel;
    QByteArray cle;
};

struct Etat {
    // Start-up and program folder
    QString dossier_commun;
    double facteur_ecran = 0.0;
    // The scale the windows are drawn at: 1 until the screen's factor is
    // known.
    double facteur() const { return facteur_ecran > 0 ? facteur_ecran : 1.0; }
    QString police_ecran;
    QString version_appli;
    QString langue;
    QString lecteur_appli;   // always "" on this platform
    QString dossier_appli;   // program folder, ends with "/"
    int plein_ecran = 0;
    int taille_affichage = 0;
    int verrouillage = 0;

    // Settings read from the program folder
    int affichage_consignes = 0;
    int fenetre_consignes = 0;
    int source_discrimination = 0;
    QString groupe_defaut;
    int code_eleve_exige = 0;
    int texte_protege = 0;
    int modification_permise = 0;   // -1 true, 0 false
    int correction_erreurs = 0;
    int erreurs_anagrammes = 0;
    int type_erreurs = 0;
    int option_duel = 0;
    int mode_duel = 0;
    int liste_intrus = 0;
    int bruitage = 0;
    qint32 code_maitre = 0;
    qint32 code_saisi = 0;
    SecretMaitre secret_maitre;

    // Tutor and timers
    int tuteur_refuse = 0;
    int exercice_conseille = 0;
    int mode_liste_mots = 0;

    // Current pupil and group
    QString nom_eleve;
    QString fichier_groupe;
    int nb_eleves = 0;
    int nb_exercices = 0;
    int resultats_a_sauver = 0;
    int bibliotheque_groupe = 0;
    FicheEleve fiche_eleve;
    std::array<qint32, 16> moyennes_groupe{};
    std::array<qint32, 16> effectifs_groupe{};
    qint32 vitesse_groupe = 0;
    qint32 comprehension_groupe = 0;
    qint32 efficacite_groupe = 0;
    int etat_drapeau = 0;
    int efficacite_exercice = 0;
    // Efficiency held by the progression record buffer: the last record
    // saved or read by the progression chart.
    qint32 efficacite_progression = 0;

    // Current text
    QString texte_courant;
    QString fichier_texte;
    QString debut_texte;
    int nb_elements = 0;
    int nb_mots = 0;
    int nb_mots_differents = 0;
    int nb_phrases = 0;
    int lisibilite = 0;
    QString texte_choisi;
    int nb_mots_fichier = 0;
    int nb_mots_liste = 0;
    int majuscules_mots = 0; // the dictionary lists its words in capitals

    // Exercises
    int nb_joueurs = 0;
    int niveau_robby = 0;
    int premier_trou = 0;   // first selected word's token index
    int pas_trous = 0;      // tokens between two selected words
    int indice_mot = 0;
    QString tampon_reponse;
    int couleur_reponse = 0;
    int score_exercice = 0;
    qint32 vitesse_exercice = 0;
    qint32 comprehension_exercice = 0;

    // Built-in word lists: the function-word cloze's chosen list and the
    // joker nouns of text reconstruction (" word word ... word ").
    QString liste_mots_outils;
    QString mots_joker;
    // The similar-word series, entries 0 to 405 ("/word/word/.../" each):
    // 1 to 404 the built-in ones once filled, the teacher's file may take
    // 1 to 400. nb_listes_discrimination: the built-in count, 0 until the
    // first filling.
    std::array<QString, 406> listes_discrimination{};
    int nb_listes_discrimination = 0;
    // The odd-one-out themes, entries 1 to 43 (0 unused): one blank, the
    // heading, then each word after one blank. Built-in themes fill 1 to
    // 41; an external theme list may fill up to 43.
    std::array<QString, 44> themes_intrus;

    // Shared boxes
    int reponse_oui = 0;
    QString saisie;
    QString mot_de_passe_saisi;
};

// The one shared copy.
extern Etat g;

void reinitialiser_etat();

} // namespace tav
