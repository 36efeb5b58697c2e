#include "runtime/attente.h"

#include "runtime/pointeur.h"

#include <QAbstractEventDispatcher>
#include <QBasicTimer>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QThread>
#include <QTimerEvent>
#include <QWindow>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace rt {

namespace {

// Waits in progress on the interface thread (one inside another when the
// assistive technology reaches a road that waits too).
int s_attentes = 0;

// How long keys typed during a wait are kept for a window to take them:
// no window gets the keyboard in that time, they go.
constexpr int kGardeTouches = 5000;

// The input the user gives that would act: it reaches nothing while a wait
// runs (keys aside).
bool entreeQuiAgit(QEvent::Type t)
{
    switch (t) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::NativeGesture:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

// Watches the user's input while a wait runs and for the keys it kept.
//
// During a wait nothing the user does acts: clicks and other input reach
// nothing and are lost, a window is not closed by the window manager, and
// every key pressed or released is kept instead, in order. Afterwards the
// kept keys go, in order, to the window that has the keyboard then, once
// it has it: the box the handler opened after its wait when it opens one
// (once the window manager has made it active), else the window typed in.
// Keys typed after the wait while some are still kept join them, so the
// order holds. A key so delivered is the same key sent to that window:
// it moves the focus, types, presses the default button as any key does,
// but no shortcut of the menus runs from it. A wait that fails drops them
// all: what follows it is the message of the failure, which must wait for
// a key pressed once it is seen.
class Garde : public QObject {
public:
    static Garde& instance()
    {
        static Garde* g = new Garde; // lives as long as the program
        return *g;
    }

    void debut()
    {
        installer();
        m_minuterie.stop();
    }

    void oublier()
    {
        m_touches.clear();
        if (s_attentes == 0)
            desinstaller();
    }

    void fin(bool reussie)
    {
        if (!reussie)
            m_touches.clear();
        if (s_attentes > 0)
            return;
        if (m_touches.empty()) {
            desinstaller();
            return;
        }
        // Never here: the handler that waited goes on first; the next turn
        // of whatever event loop runs then hands them over.
        m_depuis.start();
        m_minuterie.start(10, this);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        const QEvent::Type t = e->type();
        // Asked before a key press whether it is someone's shortcut, by
        // the toolkit itself (not marked as coming from the window system):
        // accepted, the key is a plain key, kept with the others; left
        // alone, a menu's shortcut would run its handler inside the wait.
        if (t == QEvent::ShortcutOverride) {
            e->accept();
            return true;
        }
        // Only what comes from the window system: the keys this object
        // hands over itself pass.
        if (!e->spontaneous())
            return false;
        if (t == QEvent::KeyPress || t == QEvent::KeyRelease) {
            // A key reaches its window first, then the window hands it to
            // its focus: kept at the window, so it is kept once.
            if (o->isWindowType())
                m_touches.emplace_back(static_cast<QKeyEvent*>(e->clone()));
            return true;
        }
        if (s_attentes == 0)
            return false;
        if (t == QEvent::Close) {
            e->ignore();
            return true;
        }
        return entreeQuiAgit(t);
    }

    void timerEvent(QTimerEvent* e) override
    {
        if (e->timerId() != m_minuterie.timerId())
            return;
        livrer();
    }

private:
    Garde() = default;

    void installer()
    {
        if (!m_installe)
            QCoreApplication::instance()->installEventFilter(this);
        m_installe = true;
    }

    void desinstaller()
    {
        m_minuterie.stop();
        if (m_installe)
            QCoreApplication::instance()->removeEventFilter(this);
        m_installe = false;
    }

    // The window that has the keyboard and may take it now: none while a
    // modal box that it does not belong to is up (a box shown but not yet
    // made active by the window manager).
    static QWindow* fenetreClavier()
    {
        QWindow* w = QGuiApplication::focusWindow();
        if (!w || !w->isVisible())
            return nullptr;
        QWindow* modale = QGuiApplication::modalWindow();
        if (modale && modale != w && !modale->isAncestorOf(w, QWindow::IncludeTransients))
            return nullptr;
        return w;
    }

    void livrer()
    {
        if (s_attentes > 0)
            return;
        // One key at a time, the window asked again before each: a key
        // may open a box, which takes the keys that follow it. A key that
        // opens one runs its loop from here: the timer is started anew
        // before each key, since a timer does not fire again inside its
        // own handler, so that its next turn, in that loop, hands the box
        // the rest.
        while (!m_touches.empty()) {
            QPointer<QWindow> fenetre = fenetreClavier();
            if (!fenetre)
                break;
            std::unique_ptr<QKeyEvent> touche = std::move(m_touches.front());
            m_touches.pop_front();
            m_depuis.start();
            touche->setAccepted(true);
            m_minuterie.start(10, this);
            QCoreApplication::sendEvent(fenetre, touche.get());
            if (s_attentes > 0)
                return;
        }
        if (m_touches.empty()) {
            if (s_attentes == 0)
                desinstaller();
            return;
        }
        if (m_depuis.elapsed() > kGardeTouches) {
            m_touches.clear();
            desinstaller();
        }
    }

    std::deque<std::unique_ptr<QKeyEvent>> m_touches;
    QBasicTimer m_minuterie;
    QElapsedTimer m_depuis;
    bool m_installe = false;
};

// The thread the waits' work runs in, kept from one wait to the next. A
// thread made anew for every wait starts behind every other task of a busy
// machine (milliseconds under load) before it even asks for the lock; a
// thread that sleeps until it is given work wakes at once.
class Ouvrier {
public:
    static Ouvrier& instance()
    {
        static Ouvrier* o = new Ouvrier; // lives as long as the program
        return *o;
    }

    // Runs `travail` in this thread, then sets `fini` and wakes `boucle`.
    // False when it is busy with another wait's work (a wait inside a
    // wait): the caller then makes a thread of its own.
    bool confier(const std::function<void()>& travail, std::atomic<bool>& fini, QAbstractEventDispatcher* boucle)
    {
        const std::lock_guard<std::mutex> verrou(m_mutex);
        if (m_travail)
            return false;
        m_travail = &travail;
        m_fini = &fini;
        m_boucle = boucle;
        m_condition.notify_one();
        return true;
    }

    // Returns once the thread is done with the last work handed to it,
    // its wake-up of the caller's loop included: the loop may go once the
    // caller returns.
    void attendreFin() { const std::lock_guard<std::mutex> verrou(m_mutex); }

private:
    Ouvrier() { std::thread([this] { tourner(); }).detach(); }

    [[noreturn]] void tourner()
    {
        std::unique_lock<std::mutex> verrou(m_mutex);
        for (;;) {
            m_condition.wait(verrou, [this] { return m_travail != nullptr; });
            const std::function<void()>* travail = m_travail;
            verrou.unlock();
            (*travail)();
            verrou.lock();
            // The caller's work and flag live on its stack until it sees
            // the flag: nothing of them is touched after it is set.
            std::atomic<bool>* fini = m_fini;
            QAbstractEventDispatcher* boucle = m_boucle;
            m_travail = nullptr;
            fini->store(true);
            boucle->wakeUp();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_condition;
    const std::function<void()>* m_travail = nullptr;
    std::atomic<bool>* m_fini = nullptr;
    QAbstractEventDispatcher* m_boucle = nullptr;
};

} // namespace

bool attenteEnCours() { return s_attentes > 0; }

bool attendreSansFiger(const std::function<bool()>& travail)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!qobject_cast<QGuiApplication*>(app) || QThread::currentThread() != app->thread())
        return travail();
    QAbstractEventDispatcher* boucle = QAbstractEventDispatcher::instance();
    if (!boucle)
        return travail();

    const Pointeur avant = pointeurEcran();
    setPointeurEcran(Pointeur::Sablier);
    ++s_attentes;
    Garde::instance().debut();

    // Written by the thread that works, read here once it is done.
    bool reussie = false;
    const std::function<void()> tache = [&travail, &reussie] { reussie = travail(); };
    std::atomic<bool> fini{false};
    std::thread propre;
    if (!Ouvrier::instance().confier(tache, fini, boucle))
        propre = std::thread([&] {
            tache();
            fini.store(true);
            boucle->wakeUp();
        });
    // Everything but the socket notifiers: the window system's paints,
    // exposures and input (which the guard keeps from acting), the posted
    // events (repaints, the assistive technology's calls), the toolkit's
    // timers.
    while (!fini.load())
        boucle->processEvents(QEventLoop::ExcludeSocketNotifiers | QEventLoop::WaitForMoreEvents);
    if (propre.joinable())
        propre.join();
    else
        Ouvrier::instance().attendreFin();

    --s_attentes;
    Garde::instance().fin(reussie);
    setPointeurEcran(avant);
    return reussie;
}

void oublierTouchesGardees()
{
    if (QCoreApplication* app = QCoreApplication::instance(); app && QThread::currentThread() == app->thread())
        Garde::instance().oublier();
}

} // namespace rt
