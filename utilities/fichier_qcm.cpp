#include "utilities/fichier_qcm.h"

#include "runtime/cp1252.h"
#include "runtime/fichiers.h"

namespace kal {

namespace {

// One line of the data from `pos`: false when no data is left. The line
// end (CR LF or a lone CR) is consumed and not returned.
bool ligneSuivante(const QByteArray& octets, qsizetype& pos, QByteArray& ligne)
{
    if (pos >= octets.size())
        return false;
    qsizetype fin = octets.indexOf('\r', pos);
    if (fin < 0)
        fin = octets.size();
    ligne = octets.mid(pos, fin - pos);
    pos = fin;
    if (pos < octets.size()) {
        ++pos; // the CR
        if (pos < octets.size() && octets.at(pos) == '\n')
            ++pos;
    }
    return true;
}

} // namespace

LectureQcm lire_qcm(const QByteArray& octets)
{
    LectureQcm l;
    qsizetype pos = 0;
    while (pos < octets.size() && l.nombre < kMaxQuestionsQcm) {
        ++l.nombre;
        QuestionQcm q;
        bool complete = true;
        for (QString& champ : q) {
            QByteArray ligne;
            if (!ligneSuivante(octets, pos, ligne)) {
                complete = false;
                break;
            }
            champ = rt::decoder1252(ligne);
        }
        l.questions.append(q);
        if (!complete) {
            // A question cut short: only the first two questions of a file
            // may stay incomplete.
            if (l.nombre > 2)
                --l.nombre;
            break;
        }
    }
    return l;
}

EtatFichierQcm lire_fichier_qcm(const QString& chemin, LectureQcm& lecture)
{
    lecture = LectureQcm{};
    QByteArray octets;
    switch (rt::lireTout(chemin, octets)) {
    case rt::Lecture::Ok:
        lecture = lire_qcm(octets);
        return EtatFichierQcm::Lu;
    case rt::Lecture::Absent:
        return EtatFichierQcm::Absent;
    case rt::Lecture::Erreur:
        break;
    }
    return EtatFichierQcm::Illisible;
}

QString champ_qcm(const QString& texte)
{
    QString t = texte;
    t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    t.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return rt::filtrer1252(t);
}

QByteArray octets_qcm(const QList<QuestionQcm>& questions)
{
    QByteArray octets;
    for (const QuestionQcm& q : questions) {
        for (const QString& champ : q) {
            octets += rt::encoder1252(champ_qcm(champ));
            octets += "\r\n";
        }
    }
    return octets;
}

bool ecrire_fichier_qcm(const QString& chemin, const QList<QuestionQcm>& questions, QString* raison)
{
    return rt::remplacerFichier(chemin, octets_qcm(questions), raison);
}

} // namespace kal
