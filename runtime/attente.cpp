#include "runtime/attente.h"

#include "runtime/pointeur.h"

#include <QAbstractEventDispatcher>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QThread>

#include <atomic>
#include <thread>

namespace rt {

namespace {

// Waits in progress on the interface thread (one inside another when the
// assistive technology reaches a road that waits too).
int s_attentes = 0;

// A window the window manager asks to close stays open: its close handler
// would start the program's end, or a save, in the middle of the wait.
class SansFermeture : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::Close || !e->spontaneous())
            return false;
        e->ignore();
        return true;
    }
};

} // namespace

bool attenteEnCours() { return s_attentes > 0; }

void attendreSansFiger(const std::function<void()>& travail)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!qobject_cast<QGuiApplication*>(app) || QThread::currentThread() != app->thread()) {
        travail();
        return;
    }
    QAbstractEventDispatcher* boucle = QAbstractEventDispatcher::instance();
    if (!boucle) {
        travail();
        return;
    }

    const Pointeur avant = pointeurEcran();
    setPointeurEcran(Pointeur::Sablier);
    SansFermeture sansFermeture;
    app->installEventFilter(&sansFermeture);
    ++s_attentes;

    std::atomic<bool> fini{false};
    std::thread ouvrier([&] {
        travail();
        fini.store(true);
        boucle->wakeUp();
    });
    // Everything but the user's input: the window system's paints and
    // exposures, the posted events (repaints, the assistive technology's
    // calls), the toolkit's timers. The input stays in the window system's
    // queue until an event loop takes it without this restriction.
    while (!fini.load())
        boucle->processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers
                              | QEventLoop::WaitForMoreEvents);
    ouvrier.join();

    --s_attentes;
    app->removeEventFilter(&sansFermeture);
    setPointeurEcran(avant);
}

} // namespace rt
