// Program-wide variables of Kalmeno: one copy for the program's run.
// reinitialiser_etat() puts them back to their start values (empty) so that
// each test starts clean.
#pragma once

#include <QString>

namespace kal {

struct Etat {
    // The program folder, with a trailing "/"; the drive is always "" here.
    QString lecteur_appli;
    QString dossier_appli;
    // The interface language, "English"; set with the text table.
    QString langue_utilitaire;
    // The prompt of the yes/no question an editor is about to ask.
    QString question_message;
    // The quiz file last chosen in one of the quiz editor's file dialogs;
    // it outlives the editor's window.
    QString fichier_qcm;
    // What the frame and every child multiply their design geometry and
    // font sizes by: on a screen too small for the design, Tavoro32's
    // screen factor or less, so that the frame with its menu bar and the
    // title bars fits; else 1 (they are never enlarged). Set by the
    // frame's load.
    double facteur_ecran = 1.0;
};

extern Etat g;

void reinitialiser_etat();

} // namespace kal
