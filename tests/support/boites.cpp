/*
 * Answers the modal boxes that the code under test opens, while the call that opened them is still
 * blocked. A Repondeur looks at the active modal window on a timer, matches it by object name with
 * the first expectation in its queue and runs that expectation's action; so expectations must be
 * queued, in order of appearance, before the call that opens the boxes. What goes wrong is
 * collected as errors, which the test reads at the end through termine(). The free functions
 * supply common actions, and GardeBoites separately fails the test and closes a box that stays
 * open too long.
 */
#include "tests/support/boites.h"

#include "runtime/bouton_image.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QThread>

namespace tavtest {

Repondeur::Repondeur(int delaiMs) : m_delaiMs(delaiMs)
{
    // A modal window already up is the test's own stage, not a box to
    // answer: it counts as seen (answered again only when expected).
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->isModal())
            m_repondues.append(w);
    // The timer also fires inside a box's own event loop, which is what lets the test act while
    // its own code is blocked.
    m_timer.setInterval(20);
    connect(&m_timer, &QTimer::timeout, this, &Repondeur::verifier);
    m_timer.start();
}

Repondeur::~Repondeur() { m_timer.stop(); }

// Also restarts the wait, so time that passed before this call does not count against the new
// expectation.
void Repondeur::attendre(const QString& nom, Action action)
{
    m_attentes.append({nom, std::move(action)});
    m_ecoule = 0;
}

void Repondeur::cliquer(const QString& nomBox, const QString& bouton)
{
    attendre(nomBox, [bouton](QWidget* w) { cliquerSur(w, bouton); });
}

// An expectation leaves the queue just before its action is scheduled, so an empty queue does not
// prove that the last action has run.
bool Repondeur::termine() const { return m_attentes.isEmpty() && m_erreurs.isEmpty(); }

void Repondeur::verifier()
{
    QWidget* w = QApplication::activeModalWidget();
    if (!w) {
        if (!m_attentes.isEmpty()) {
            // Counts only ticks without a modal window. With a limit of 1000 ms, 50 ticks of 20 ms
            // are still allowed and the 51st reports the box.
            m_ecoule += m_timer.interval();
            if (m_ecoule > m_delaiMs) {
                m_erreurs << QStringLiteral("box never shown: ") + m_attentes.first().nom;
                // One missing box gives one error, not one for each expectation behind it; boxes
                // that still come later are reported as unexpected.
                m_attentes.clear();
            }
        }
        return;
    }
    // A destroyed box leaves a null pointer in the list.
    m_repondues.removeAll(QPointer<QWidget>());
    // Between scheduling an action and running it, further ticks must not handle the same box
    // again.
    if (m_actionEnCours || !w->isVisible())
        return;
    const bool dejaVue = m_repondues.contains(w);
    if (dejaVue && (m_attentes.isEmpty() || m_attentes.first().nom != w->objectName()))
        return; // back on top, not expected again
    if (!dejaVue)
        m_repondues.append(w);
    m_vues << w->objectName();
    if (m_attentes.isEmpty() || m_attentes.first().nom != w->objectName()) {
        QString texte;
        if (auto* mb = qobject_cast<QMessageBox*>(w))
            texte = mb->text();
        // The expectation at the head of the queue stays there, and the box is closed so that the
        // blocked call can return.
        m_erreurs << QStringLiteral("unexpected box: ") + w->objectName() + QStringLiteral(" ") + texte;
        fermerBoite(w);
        return;
    }
    Attente a = m_attentes.takeFirst();
    m_ecoule = 0;
    m_actionEnCours = true;
    // Answer outside this timer slot, once the box has settled in its loop.
    QPointer<QWidget> boite(w);
    QTimer::singleShot(0, this, [this, boite, a] {
        // Cleared before the action runs, so that a box opened by the action itself can be
        // answered while the action waits for it.
        m_actionEnCours = false;
        if (boite)
            a.action(boite);
    });
}

void repondreFichier(Repondeur& rep, const QString& chemin)
{
    rep.attendre(QStringLiteral("dialogue_fichier"), [chemin](QWidget* w) {
        auto* d = static_cast<QFileDialog*>(w);
        // An empty path plays the user who cancels.
        if (chemin.isEmpty()) {
            d->reject();
            return;
        }
        d->selectFile(chemin);
        // selectFile() leaves the name field alone while it has the focus:
        // the path is typed there, as a user would.
        if (auto* nom = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            nom->setText(chemin);
        // QFileDialog makes accept() protected; through the base class it is public, and the
        // virtual call still reaches the file dialog's own version.
        static_cast<QDialog*>(d)->accept();
        if (d->isVisible()) {
            // The dialog refused the path: never leave it open over the test.
            qWarning("file dialog refused %s", qPrintable(chemin));
            d->reject();
        }
    });
}

void taper(QWidget* w, const QString& texte)
{
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const QChar c = texte.at(i);
        if (c == QLatin1Char('\n')) {
            QTest::keyClick(w, Qt::Key_Return);
        } else if (c.unicode() < 0x80
                   && (c.isUpper() || QByteArrayView("~!@#$%^&*()_+{}|:\"<>?").contains(c.toLatin1()))) {
            // Capitals and these signs are sent with Shift held, as on a US keyboard.
            QTest::sendKeyEvent(QTest::Click, w, QTest::asciiToKey(c.toLatin1()), QString(c), Qt::ShiftModifier);
        } else if (c.unicode() < 0x80) {
            QTest::keyClicks(w, QString(c));
        } else {
            QString car(c);
            // A character beyond U+FFFF takes two QChars; both go in one key press, and the index
            // moves past the second.
            if (c.isHighSurrogate() && i + 1 < texte.size())
                car += texte.at(++i);
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, car, Qt::NoModifier);
        }
    }
}

// The root itself may be the target. An unknown name only gives a warning and no click, so a box
// that waited for it stays open.
void cliquerSur(QWidget* racine, const QString& nom)
{
    QWidget* cible = racine->objectName() == nom ? racine : racine->findChild<QWidget*>(nom);
    if (!cible) {
        qWarning("no control named %s", qPrintable(nom));
        return;
    }
    QTest::mouseClick(cible, Qt::LeftButton, Qt::NoModifier, cible->rect().center());
}

void attendreBoite(Repondeur& rep, const QString& nom, const Repondeur::Action& avant, const QString& bouton)
{
    rep.attendre(nom, [avant, bouton](QWidget* b) {
        if (avant)
            avant(b);
        cliquerSur(b, bouton);
    });
}

// Both pointers are written when the box appears, after this function has returned, so their
// targets must live until then. The title may be null, the text may not.
void attendreMessage(Repondeur& rep, QString* texte, QString* titre)
{
    rep.attendre(QStringLiteral("MsgBox"), [texte, titre](QWidget* w) {
        auto* mb = static_cast<QMessageBox*>(w);
        *texte = mb->text();
        if (titre)
            *titre = mb->windowTitle();
        cliquerBouton(mb, QMessageBox::Ok);
    });
}

// Returns an empty string when the message has the expected shape, else a description of the first
// difference. The shape is "quoi: pourquoi. advice.", an empty line, then "fichier: reason".
QString ecartMessageEchec(const QString& texte, const QString& quoi, const QString& pourquoi,
                          const QString& fichier)
{
    const QString t = texte;
    const QString debut = quoi + QStringLiteral(": ") + pourquoi + QStringLiteral(". ");
    const qsizetype vide = t.indexOf(QStringLiteral("\n\n"));
    if (!t.startsWith(debut) || vide < 0)
        return QStringLiteral("not \"%1...\" then an empty line: \"%2\"").arg(debut, t);
    // The advice lies between the opening and the empty line: in "x: y. Retry." the opening takes
    // 6 characters and the empty line starts at 12, which leaves "Retry.".
    const QString conseil = t.mid(debut.size(), vide - debut.size());
    if (conseil.isEmpty() || !conseil.endsWith(QLatin1Char('.')) || conseil.contains(QLatin1Char('/')))
        return QStringLiteral("what to do is not a plain sentence: \"%1\"").arg(conseil);
    const QString detail = t.mid(vide + 2);
    // The extra 2 is the colon and blank: a detail of just that length names the file but gives no
    // reason.
    if (!detail.startsWith(fichier + QStringLiteral(": ")) || detail.size() == fichier.size() + 2)
        return QStringLiteral("not the file \"%1\" and the system's reason: \"%2\"").arg(fichier, detail);
    return QString();
}

// The condition is tested before the first wait, and qWait() keeps events running so that it can
// become true.
bool attendreQue(const std::function<bool()>& condition, int delaiMs)
{
    QElapsedTimer t;
    t.start();
    while (!condition()) {
        if (t.elapsed() > delaiMs)
            return false;
        QTest::qWait(10);
    }
    return true;
}

void fermerBoite(QWidget* boite)
{
    // done() ends the dialog's loop directly, whereas a message box may ignore close() when it has
    // no escape button.
    if (auto* d = qobject_cast<QDialog*>(boite))
        d->done(0);
    else
        boite->close();
}

void cliquerBouton(QWidget* boite, QMessageBox::StandardButton bouton)
{
    auto* mb = qobject_cast<QMessageBox*>(boite);
    QAbstractButton* b = mb ? mb->button(bouton) : nullptr;
    if (!b) {
        // Closed before QFAIL, which returns from this function at once and would leave the box
        // open.
        fermerBoite(boite);
        QFAIL(qPrintable(QStringLiteral("the box %1 has no button %2").arg(boite->objectName()).arg(int(bouton))));
    }
    b->click();
}

GardeBoites::GardeBoites(int delaiMs) : m_delaiMs(delaiMs)
{
    m_timer.setInterval(100);
    connect(&m_timer, &QTimer::timeout, this, &GardeBoites::verifier);
    m_timer.start();
}

void GardeBoites::verifier()
{
    // Only a box whose own loop runs holds the test: a window the test
    // shows and works on itself does not.
    QWidget* w = QApplication::activeModalWidget();
    if (!w || !w->isVisible() || QThread::currentThread()->loopLevel() == 0) {
        m_boite = nullptr;
        return;
    }
    // A box seen for the first time only starts the clock, so the limit applies to each box and
    // not to their sum.
    if (w != m_boite) {
        m_boite = w;
        m_depuis.start();
        return;
    }
    if (m_depuis.elapsed() < m_delaiMs)
        return;
    QString texte;
    if (auto* mb = qobject_cast<QMessageBox*>(w))
        texte = mb->text();
    else if (auto* l = w->findChild<QLabel*>(QStringLiteral("Label1")))
        texte = l->text();
    const QString echec = QStringLiteral("box %1 \"%2\" held the test %3 s with nobody closing it")
                              .arg(w->objectName(), texte)
                              .arg(m_depuis.elapsed() / 1000);
    m_boite = nullptr;
    // Records the failure without leaving the test function; closing the box next lets the blocked
    // call return.
    QTest::qFail(qPrintable(echec), __FILE__, __LINE__);
    fermerBoite(w);
}

} // namespace tavtest
