// The teacher's settings files: readers (and the screen-font writer) of the
// one-value files of the program folder and of the screen-font file.
#pragma once

#include <QByteArray>
#include <QString>
#include <array>

namespace tav {

struct SecretMaitre;

void lire_passe_dat();
void lire_consigne_dat();
void lire_traduc_dat();
void lire_defaut_dat();
void lire_pw_dat();
void lire_screen_dat();
// Writes the screen font of the interface language (nothing to write, and
// true, for a language without one); false and the reason in *raison when
// the file could not be written.
[[nodiscard]] bool ecrire_screen_dat(QString* raison = nullptr);
// The user's screen-font file: "" when there is none (see dossier_langue).
QString chemin_screen_dat();

// The folder of the screen-font file for the interface language, ending
// with "/"; "" when there is none (another language, or no data folder).
QString dossier_langue();

// Bytes of passe.dat as the preferences write them: records 1 to 7, each a
// 16-bit integer tagged with type code 2, 604 bytes in all.
QByteArray octets_passe_dat(const std::array<qint16, 7>& valeurs);

// The one line of pw.dat for a salted secret:
// "pbkdf2-sha256$<iterations>$<salt base64>$<key base64>" CR LF.
QByteArray octets_pw_dat(const SecretMaitre& secret);

// The rounds a pw.dat item may ask for: up to ten times what the program
// writes, which a school computer checks well within a second. Outside
// them the item is damaged like any other: anyone who can write the folder
// could otherwise make every password entry of every station hang.
constexpr int kToursPbkdf2Min = 1000;
constexpr int kToursPbkdf2Max = 1000000;

// Writers of the settings files. Each replaces its whole file at once, so
// a failed write leaves the old content; false and the reason in *raison
// when the file could not be written.
[[nodiscard]] bool ecrire_passe_dat(const std::array<qint16, 7>& valeurs, QString* raison = nullptr);
[[nodiscard]] bool ecrire_consigne_dat(int valeur, QString* raison = nullptr);
[[nodiscard]] bool ecrire_traduc_dat(int valeur, QString* raison = nullptr);
[[nodiscard]] bool ecrire_defaut_dat(const QString& groupe, QString* raison = nullptr);
[[nodiscard]] bool ecrire_pw_dat(const SecretMaitre& secret, QString* raison = nullptr);

// The path a settings file of the program folder is read from and written
// to (its existing spelling when only the case differs).
QString chemin_parametre(const QString& nom);

// The built-in teacher digest (a build setting).
qint32 digest_par_defaut();

} // namespace tav
