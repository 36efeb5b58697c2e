// Quiz files (.qcm) of any bytes, as the quiz and the quiz editor read
// them: at most 50 questions of five fields, and the questions read, saved
// by the editor, read back the same.
#include "tests/fuzz/commun.h"

#include "utilities/fichier_qcm.h"

using namespace kal;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille)
{
    const LectureQcm l = lire_qcm(fuzz::octets(donnees, taille));
    FUZZ_VERIFIER(l.nombre >= 0 && l.nombre <= kMaxQuestionsQcm);
    FUZZ_VERIFIER(l.questions.size() == l.nombre || l.questions.size() == l.nombre + 1);

    const QList<QuestionQcm> gardees = l.questions.first(l.nombre);
    for (const QuestionQcm& q : gardees)
        for (const QString& champ : q)
            FUZZ_EGAUX(champ_qcm(champ), champ);

    const LectureQcm relue = lire_qcm(octets_qcm(gardees));
    FUZZ_EGAUX(relue.nombre, l.nombre);
    FUZZ_VERIFIER(relue.questions == gardees);
    return 0;
}
