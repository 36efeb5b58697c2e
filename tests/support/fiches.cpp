#include "tests/support/fiches.h"

#include "pupils/magasin.h"
#include "runtime/imprimante.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace tavtest {

tav::FicheEleve fiche(const QString& nom, qint32 vitesse, qint32 comprehension, qint32 efficacite)
{
    tav::FicheEleve f;
    f.nom = tav::magasin::nom20(nom);
    f.vitesse = vitesse;
    f.comprehension = comprehension;
    f.efficacite = efficacite;
    return f;
}

QByteArray groupe(const QList<tav::FicheEleve>& fiches)
{
    QByteArray b;
    for (const auto& f : fiches)
        b += tav::magasin::encoderFiche(f);
    return b;
}

SortiePdf::SortiePdf()
    : m_chemin(QDir::tempPath() + QStringLiteral("/tavoro_test_%1.pdf").arg(QCoreApplication::applicationPid()))
{
    QFile::remove(m_chemin);
    rt::Imprimante::setSortiePdf(m_chemin);
}

SortiePdf::~SortiePdf()
{
    rt::Imprimante::setSortiePdf(QString());
    QFile::remove(m_chemin);
}

QByteArray SortiePdf::contenu() const
{
    QFile f(m_chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace tavtest
