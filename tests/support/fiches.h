// Pupil records, group files and printed documents for the tests.
#pragma once

#include "app/etat.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace tavtest {

// A record of that name (cut or padded to 20) with these running values.
tav::FicheEleve fiche(const QString& nom, qint32 vitesse = 0, qint32 comprehension = 0, qint32 efficacite = 0);

// The bytes of a group file holding these records in this order.
QByteArray groupe(const QList<tav::FicheEleve>& fiches);

// While it lives, documents go to a PDF file of its own, removed after.
class SortiePdf {
public:
    SortiePdf();
    ~SortiePdf();
    SortiePdf(const SortiePdf&) = delete;
    SortiePdf& operator=(const SortiePdf&) = delete;

    QString chemin() const { return m_chemin; }
    QByteArray contenu() const;

private:
    QString m_chemin;
};

} // namespace tavtest
