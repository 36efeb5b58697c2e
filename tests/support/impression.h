// Printing in tests: while a SortiePdf lives, every document goes to a PDF
// file of its own instead of the printer; the file is removed before and
// after.
#pragma once

#include <QByteArray>
#include <QString>

namespace tavtest {

class SortiePdf {
public:
    explicit SortiePdf(const QString& nom = QStringLiteral("test"));
    ~SortiePdf();
    SortiePdf(const SortiePdf&) = delete;
    SortiePdf& operator=(const SortiePdf&) = delete;

    const QString& chemin() const { return m_chemin; }
    QByteArray contenu() const;

private:
    QString m_chemin;
};

} // namespace tavtest
