// The password prompt (the teacher password, and the pupil code when
// results are saved) and the teacher-password check.
#pragma once

#include "app/etat.h"
#include "runtime/boite.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tav {

class MotPasse : public rt::Boite {
    Q_OBJECT
public:
    static constexpr const char* NOM = "motpasse";
    MotPasse();
    QLabel* Label1 = nullptr;
    QLineEdit* saisie_mp = nullptr;
    QPushButton* Commande1 = nullptr;

private:
    void valider();
};

// A password box: a "*" for each character typed, on that background.
QLineEdit* champ_mot_de_passe(QWidget* parent, const QString& nom, const QColor& fond);

// Legacy digest of a text into code_saisi: the multiplier times the sum of
// each Windows-1252 code times its position, reduced to 32 bits.
void code_mot_de_passe(const QString& texte);

// What the check of a text against the teacher password found: right,
// wrong, or nothing, when the crypto library could not derive the text's
// key (then the text is neither let in nor called wrong).
enum class Verification { Bon, Faux, Impossible };

// The check of a text against the teacher password (the salted key of
// pw.dat, or the legacy digest). The key is derived through
// rt::attendreSansFiger: the windows stay painted, with the hourglass,
// while it is computed.
Verification verification_mot_de_passe(const QString& texte);
// Whether it is right.
bool mot_de_passe_maitre_valide(const QString& texte);

// Tells what a check found when it is not right: "Incorrect password!",
// or that the password could not be checked.
void message_verification(Verification v);

// The words of a key the crypto library could not derive, after what did
// not happen (`quoi`): why, and what to do.
QString message_cle_impossible(const QString& quoi);

// The check every guarded operation runs first: the prompt, then
// message_verification() when the text is not right. True when it is.
bool verifier_mot_de_passe_maitre();

// A new teacher secret for that password: a random 16-byte salt and the
// 32-byte PBKDF2 key, with the build's number of rounds, derived as the
// check derives it (the windows stay painted). The key is empty when the
// crypto library could not derive it: such a secret must not be saved.
SecretMaitre secret_maitre_pour(const QString& motDePasse);

// PBKDF2 with HMAC-SHA256, from libcrypto; a count below 1 is one round.
// Empty when the library fails (or for a length below 1).
QByteArray pbkdf2_sha256(const QByteArray& motDePasse, const QByteArray& sel, int iterations, int longueur);

// Whether two keys are equal, in a time that does not depend on where they
// differ (libcrypto's CRYPTO_memcmp); keys of different lengths differ.
bool egaux_en_temps_constant(const QByteArray& a, const QByteArray& b);

} // namespace tav
