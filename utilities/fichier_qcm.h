// Quiz files (.qcm): a run of questions of five lines each, the question,
// its right answer and three wrong answers, with no header, count or
// separator. Windows-1252 text, every line ending with CR LF. The quiz
// editor writes and reads them, the main program's quiz reads them; this is
// the one reader and the one writer of the format, so both programs always
// agree on what a file holds.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <array>

namespace kal {

// A quiz holds at most this many questions.
constexpr int kMaxQuestionsQcm = 50;

// The five fields of a question in file order: the question, the right
// answer, then the three wrong answers.
using QuestionQcm = std::array<QString, 5>;

struct LectureQcm {
    // The questions read, in file order. When an incomplete last question
    // was dropped, the lines read of it follow the kept ones, so this may
    // hold one question more than `nombre`.
    QList<QuestionQcm> questions;
    // The number of questions the quiz holds (0 to 50).
    int nombre = 0;
};

// Reads a file's bytes. A line ends at CR LF or at a lone CR (a lone LF
// stays in the field); a last line without a line end runs to the end of
// the data. A question cut short by the end of the data is dropped when it
// would be the third question or a later one, and kept with its missing
// fields empty when it is the first or second. At most 50 questions are
// read; the rest of the data is ignored.
LectureQcm lire_qcm(const QByteArray& octets);

enum class EtatFichierQcm { Lu, Absent, Illisible };

// Reads a quiz file; `lecture` is empty unless the file was read.
EtatFichierQcm lire_fichier_qcm(const QString& chemin, LectureQcm& lecture);

// A field as the format can hold it: a CR (alone or before an LF) would end
// the line and shift every question after it, so it becomes one blank; a
// character with no Windows-1252 byte becomes "?". A lone LF stays.
QString champ_qcm(const QString& texte);

// The bytes of a quiz: each field of each question as one line, CR LF after
// every line.
QByteArray octets_qcm(const QList<QuestionQcm>& questions);

// Writes the quiz over the file of that name. A failed write leaves the
// file that was there untouched. False on failure.
[[nodiscard]] bool ecrire_fichier_qcm(const QString& chemin, const QList<QuestionQcm>& questions, QString* raison = nullptr);

} // namespace kal
