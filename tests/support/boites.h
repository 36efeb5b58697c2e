// Answers modal boxes from a timer, the way a user would, and fails the
// test within seconds when an unexpected box appears or an expected one
// never does: an unanswered modal box must never hang the test run.
#pragma once

#include <QElapsedTimer>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace tavtest {

class Repondeur : public QObject {
    Q_OBJECT
public:
    using Action = std::function<void(QWidget*)>;

    explicit Repondeur(int delaiMs = 5000);
    ~Repondeur() override;

    // The next modal box must be named `nom`; `action` answers it.
    void attendre(const QString& nom, Action action);
    // Clicks the named button of the box.
    void cliquer(const QString& nomBox, const QString& bouton);

    // True when every expected box came and no other did.
    bool termine() const;
    QStringList erreurs() const { return m_erreurs; }
    QStringList vues() const { return m_vues; }

private:
    void verifier();

    struct Attente {
        QString nom;
        Action action;
    };
    QList<Attente> m_attentes;
    QStringList m_erreurs;
    QStringList m_vues;
    QTimer m_timer;
    int m_delaiMs;
    int m_ecoule = 0;
    // Boxes already answered: a box back on top after another one closed
    // over it is answered again only when it is the next one expected.
    QList<QPointer<QWidget>> m_repondues;
    bool m_actionEnCours = false;
};

// The next box is the file dialog: answered with that path, as typed in
// its name field; an empty path cancels it.
void repondreFichier(Repondeur& rep, const QString& chemin);

// Types into a widget as a user would: Enter for a line end, capitals and
// the shifted signs of a US keyboard with Shift pressed before the key and
// released after it, and the characters beyond ASCII as a keyboard layout
// gives them (text only).
void taper(QWidget* w, const QString& texte);

// Clicks a widget found by name among the children of `racine`.
void cliquerSur(QWidget* racine, const QString& nom);

// The next box is `nom`; `avant` runs while it is up, then its button
// `bouton` closes it.
void attendreBoite(Repondeur& rep, const QString& nom, const Repondeur::Action& avant = {},
                   const QString& bouton = QStringLiteral("Commande1"));

// The next box is a plain message box: its text (and title) are noted and
// its OK button closes it.
void attendreMessage(Repondeur& rep, QString* texte, QString* titre = nullptr);

// Empty when `texte` is the message of a failed file operation: `quoi`
// (what did not happen), the cause in plain words `pourquoi`, what to do,
// then, after an empty line, the file `fichier` and the system's reason;
// else what differs.
QString ecartMessageEchec(const QString& texte, const QString& quoi, const QString& pourquoi,
                          const QString& fichier);

// Spins the event loop until the condition holds or the delay runs out
// (a guard against a hang: a loaded machine only makes the wait longer).
bool attendreQue(const std::function<bool()>& condition, int delaiMs = 60000);

// Closes a box the way the test would refuse it (its dialog rejected).
void fermerBoite(QWidget* boite);

// Clicks that standard button of a message box; a box without it fails
// the test and is closed as a refused box, the test going on from there.
void cliquerBouton(QWidget* boite, QMessageBox::StandardButton bouton);

// Watches, while it lives, for a modal box that holds the test in its loop
// for longer than the delay with nobody closing it (no answer expected, or
// an answer that did not close it): the test then fails with the box's
// name and text, and the box is closed so that the test goes on instead
// of hanging until the run is killed.
class GardeBoites : public QObject {
    Q_OBJECT
public:
    explicit GardeBoites(int delaiMs = 10000);

private:
    void verifier();
    QTimer m_timer;
    QPointer<QWidget> m_boite;
    QElapsedTimer m_depuis;
    int m_delaiMs;
};

} // namespace tavtest
