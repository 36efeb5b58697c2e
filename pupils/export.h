// The results export: the whole current group written as a tab-separated
// text file that a spreadsheet opens (group name + ".xls", Windows-1252,
// CR LF line ends, a TAB after every field). Nothing reads it back.
#pragma once

#include "app/etat.h"
#include "pupils/magasin.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace tav {

// The title of an exercise slot 1..14 as the export and the results window
// write it.
QString titre_exercice(int slot);

// A record that holds no pupil: its name starts with byte 0.
bool sans_eleve(const FicheEleve& fiche);

// The export's name for a group file: its group name and ".xls".
QString fichier_export(const QString& fichier_groupe);

// The file's bytes: the header line, then one line per pupil record in
// file order (the name as stored, speed, comprehension, efficiency, then
// each slot's mean and count), numbers with a blank before those not
// negative. A record that holds no pupil (name starting with byte 0) gives
// no line.
QByteArray contenu_export(const QList<FicheEleve>& fiches);

// Writes the export of that group file into the program folder, replacing
// an earlier one in one step (a failure leaves the earlier file as it was).
// Sets nb_eleves to the group's record count; fiche_eleve is left alone.
magasin::Resultat exporter_resultats(const QString& fichier_groupe);

} // namespace tav
