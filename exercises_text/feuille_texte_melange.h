// The printed sheet of the mixed-up text: the sentences of the shown group
// in the order they stand on the screen, each behind a circle in which the
// pupil writes its rank.
#pragma once

namespace tav {

class texte_melange;

// Prints the sheet at once, without asking. False when nothing could be
// printed (the user has been told why).
bool imprimer_feuille_texte_melange(texte_melange& fenetre);

} // namespace tav
