// Printing in tests: while a SortiePdf lives, every document goes to a PDF
// file of its own instead of the printer; the file is removed before and
// after.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <optional>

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

// The base of a test class whose every case prints into a PDF file of its
// own, named after `nom`: the file is there from init to cleanup.
class TestAvecPdf : public QObject {
    Q_OBJECT
public:
    explicit TestAvecPdf(const QString& nom) : m_nom(nom) {}

protected:
    const SortiePdf& sortie() const { return *m_sortie; }

private slots:
    void init() { m_sortie.emplace(m_nom); }
    void cleanup() { m_sortie.reset(); }

private:
    QString m_nom;
    std::optional<SortiePdf> m_sortie;
};

} // namespace tavtest
