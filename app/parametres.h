// The teacher's settings files: readers (and the screen-font writer) of the
// one-value files of the program folder and of the screen-font file.
#pragma once

#include <QByteArray>
#include <QString>
#include <array>

namespace tav {

void lire_passe_dat();
void lire_consigne_dat();
void lire_traduc_dat();
void lire_defaut_dat();
void lire_pw_dat();
void lire_screen_dat();
void ecrire_screen_dat();

// The folder of the screen-font file for the interface language, ending
// with "/"; "" when there is none (another language, or no data folder).
QString dossier_langue();

// Bytes of passe.dat as the preferences write them: records 1 to 7, each a
// 16-bit integer tagged with type code 2, 604 bytes in all.
QByteArray octets_passe_dat(const std::array<qint16, 7>& valeurs);

// The built-in teacher digest (a build setting).
qint32 digest_par_defaut();

} // namespace tav
