// The similar-word series built into the program: 404 series of six
// look-alike words, from two-letter words to ten-letter ones, roughly
// alphabetical within each length band. The similar-words exercise draws its
// three levels from three consecutive thirds of the table.
#pragma once

#include <QString>
#include <QStringList>

namespace tav {

// Number of built-in series.
constexpr int kSeriesIntegrees = 404;

// listes_discrimination(1..404) := the built-in series, in order, and
// nb_listes_discrimination := 404. No other entry is touched: whatever the
// teacher's file or a text's own words put in entries 1 to 404 is replaced.
void remplir_listes_discrimination();

// The words of one series, in order, case kept: every run of word
// characters followed by a character that is not one ("/" or a blank
// among them). Two "/" in a row give no word, and a run that reaches the
// end of the string is no word (a series always ends with "/").
QStringList mots_de_serie(const QString& serie);

} // namespace tav
