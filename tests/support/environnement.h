// Each test case gets a fresh program folder, data home and runtime folder,
// the shared state at its start values and no form loaded.
#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace tavtest {

class Environnement {
public:
    Environnement();
    ~Environnement();

    // The program folder, ending with "/".
    QString programme() const;
    // The user's data home (the common application-data folder).
    QString donnees() const;
    QString runtime() const;

    // Writes a file of the program folder.
    void ecrire(const QString& nom, const QByteArray& octets) const;
    QByteArray lire(const QString& nom) const;
    bool existe(const QString& nom) const;

    // Number of times the program's end was reached.
    int fins() const { return *m_fins; }

private:
    QTemporaryDir m_racine;
    std::shared_ptr<int> m_fins;
};

// Prepares the state the start-up leaves before the main window loads
// (text table, program folder, factor 1, screen font) without showing the
// about box.
void preparerEtat(const Environnement& env, double facteur = 1.0);

} // namespace tavtest
