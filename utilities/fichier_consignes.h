// A group's instructions: "<group file name less its extension>.cns" in
// the program folder ("inconnue.cns" for the default group "inconnue.tav").
// The text as typed, its line ends CR LF, then one CR LF; Windows-1252. The
// instructions editor writes and reads it, the main program's instructions
// viewer reads it.
#pragma once

#include <QByteArray>
#include <QString>

namespace kal {

// The instruction file's name of a group file: its name less its last 4
// characters (the extension ".tav"), then ".cns".
QString nom_consignes(const QString& fichierGroupe);

enum class EtatConsignes { Lu, Absent, Illisible };

// The whole content of an instruction file as text: Windows-1252, or UTF-8
// when a teacher saved it so from another editor. `texte` is empty unless
// the file was read.
EtatConsignes lire_fichier_consignes(const QString& chemin, QString& texte);

// The instructions as typed: the content less the one CR LF that ends it.
QString consignes_du_contenu(const QString& contenu);

// The bytes of an instruction file: the text, then CR LF. A character with
// no Windows-1252 byte is written "?".
QByteArray octets_consignes(const QString& texte);

// Replaces the file at once; a failed write leaves the file that was there
// untouched. False (and the reason) on failure.
[[nodiscard]] bool ecrire_fichier_consignes(const QString& chemin, const QString& texte, QString* raison = nullptr);

} // namespace kal
