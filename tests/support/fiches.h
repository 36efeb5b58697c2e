// Pupil records and group files for the tests.
#pragma once

#include "app/etat.h"
#include "tests/support/impression.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace tavtest {

// A record of that name (cut or padded to 20) with these running values.
tav::FicheEleve fiche(const QString& nom, qint32 vitesse = 0, qint32 comprehension = 0, qint32 efficacite = 0);

// The bytes of a group file holding these records in this order.
QByteArray groupe(const QList<tav::FicheEleve>& fiches);

} // namespace tavtest
