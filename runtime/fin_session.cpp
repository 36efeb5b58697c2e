#include "runtime/fin_session.h"

#include "runtime/attente.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace rt {

namespace {

// The self-pipe: the handler writes the signal's number to [1], the
// interface thread reads [0].
int s_tube[2] = {-1, -1};

FinDeSession s_fin;
std::function<void(Boite*)> s_reponse;
std::function<bool(QSessionManager&)> s_permise;

// Runs in whatever thread the signal lands on, between any two
// instructions: nothing but a write, which is safe there, and errno as it
// was.
void surSignal(int numero)
{
    const int avant = errno;
    const char octet = static_cast<char>(numero);
    // A full pipe already holds a signal not yet read: this one adds
    // nothing.
    [[maybe_unused]] const ssize_t n = ::write(s_tube[1], &octet, 1);
    errno = avant;
}

void terminer()
{
    // Inside a wait the program's state belongs to the work that waits:
    // the end comes right after it.
    if (attenteEnCours()) {
        QTimer::singleShot(20, QCoreApplication::instance(), terminer);
        return;
    }
    if (s_fin.terminer)
        s_fin.terminer();
}

// Reads the signals the pipe holds, then ends the program.
class Ecoute : public QObject {
public:
    explicit Ecoute(int descripteur) : m_notif(descripteur, QSocketNotifier::Read, this)
    {
        connect(&m_notif, &QSocketNotifier::activated, this, [] {
            char octets[64];
            while (::read(s_tube[0], octets, sizeof octets) > 0) {
            }
            terminer();
        });
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    // The session manager's order to end the program reaches it as the
    // application's Quit, which would close the windows one by one, the
    // main window's close asking questions nobody answers any more. Every
    // Quit is taken as that order: the programs never quit Qt's loop
    // themselves (they end through their exit routine, and do not quit on
    // their last window's close).
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == QCoreApplication::instance() && e->type() == QEvent::Quit) {
            terminer();
            return true;
        }
        return false;
    }

private:
    QSocketNotifier m_notif;
};

bool installerSignaux()
{
    if (::pipe2(s_tube, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    struct sigaction action {};
    action.sa_handler = surSignal;
    sigemptyset(&action.sa_mask);
    // A call of another thread that the signal interrupts (a wait for a
    // lock, a read) goes on as if nothing came.
    action.sa_flags = SA_RESTART;
    for (const int numero : {SIGTERM, SIGHUP}) {
        // A signal the program was started ignoring stays ignored (nohup).
        struct sigaction avant {};
        if (::sigaction(numero, nullptr, &avant) == 0 && avant.sa_handler == SIG_IGN)
            continue;
        ::sigaction(numero, &action, nullptr);
    }
    return true;
}

} // namespace

void installerFinDeSession(FinDeSession fin)
{
    s_fin = std::move(fin);
    static QPointer<Ecoute> ecoute;
    if (!ecoute && (s_tube[0] >= 0 || installerSignaux()))
        ecoute = new Ecoute(s_tube[0]);
    static QMetaObject::Connection session;
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()); app && !session)
        session = QObject::connect(app, &QGuiApplication::commitDataRequest, app, [](QSessionManager& sm) {
            // Nothing to save: no interaction asked of the session manager.
            if (!s_fin.sauvegarder)
                return;
            const bool questions = s_permise ? s_permise(sm) : sm.allowsInteraction();
            s_fin.sauvegarder(questions);
            // The session manager waits for the user's answers until told
            // they are given.
            if (questions)
                sm.release();
        });
}

void repondreSansQuestions(std::function<void(Boite*)> reponse) { s_reponse = std::move(reponse); }

bool reponduSansQuestion(Boite* b)
{
    if (!s_reponse)
        return false;
    s_reponse(b);
    return true;
}

void setInteractionPermise(std::function<bool(QSessionManager&)> permise) { s_permise = std::move(permise); }

} // namespace rt
