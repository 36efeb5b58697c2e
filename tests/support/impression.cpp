/*
 * Sends the program's printing to one PDF file from construction to destruction, through a setting
 * shared by the whole process: of two objects alive together, the later one gets the documents.
 */
#include "tests/support/impression.h"

#include "runtime/imprimante.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace tavtest {

SortiePdf::SortiePdf(const QString& nom)
    : m_chemin(QDir::tempPath() + QStringLiteral("/tavoro_%1_%2.pdf").arg(nom).arg(QCoreApplication::applicationPid()))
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
