/*
 * Times a window from inside the running application: an event filter on qApp sees the box appear
 * and the content paint, and zero-delay timers put the reaction off until that event has been
 * handled. chronometrer installs the filter, then runs the gesture, which returns once the filter
 * or a guard timer has closed the window from the event loop nested in it. The other functions
 * turn runs into medians and paired ratios, prepare a child process's environment and read
 * resident memory.
 */
#include "bench/mesure.h"

#include "runtime/formes.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QListWidget>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <malloc.h>
#include <unistd.h>

namespace banc {

namespace {

// The widget itself, or the list whose viewport it is.
bool estContenu(const QObject* o, const QString& nom)
{
    if (o->objectName() == nom)
        return true;
    const auto* zone = qobject_cast<const QAbstractScrollArea*>(o->parent());
    // A scroll area paints on its viewport, so the name is looked up on the parent; the area's
    // other children are turned away.
    return zone && zone->viewport() == o && zone->objectName() == nom;
}

class Guetteur : public QObject {
public:
    explicit Guetteur(const Ouverture& o) : m_o(o) {}
    QElapsedTimer chrono;
    double resultat = -1;

protected:
    bool eventFilter(QObject* objet, QEvent* e) override
    {
        if (!objet->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(objet);
        if (e->type() == QEvent::Show && !m_o.boite.isEmpty() && w->isWindow() && w->objectName() == m_o.boite
            && !m_boiteVue) {
            m_boiteVue = true;
            QPointer<QWidget> boite(w);
            // The filter runs before the box handles its Show event, so the answer waits for the
            // event loop; by then the box may be gone.
            QTimer::singleShot(0, this, [this, boite] {
                if (boite && m_o.repondre)
                    m_o.repondre(boite);
                // Restarted after the filling in, which is not timed, and before OK, which is.
                chrono.restart();
                if (boite && m_o.valider)
                    m_o.valider(boite);
            });
        } else if (e->type() == QEvent::Paint && !m_peint && w->window()->objectName() == m_o.fenetre
                   && estContenu(w, m_o.contenu)) {
            m_peint = true;
            // Noted once this paint (and the rest of the window's) is done.
            QPointer<QWidget> fenetre(w->window());
            QTimer::singleShot(0, this, [this, fenetre] { attendreToutesLesLignes(fenetre); });
        }
        return false;
    }

    // A list that would lay its rows out after its first paint (showing
    // an empty box first) is not shown yet: the time runs until every row
    // has its place.
    void attendreToutesLesLignes(const QPointer<QWidget>& fenetre)
    {
        const auto* l = fenetre ? fenetre->findChild<QListWidget*>(m_o.contenu) : nullptr;
        // An empty list passes at once; otherwise the last row stands for all, checked again at
        // each turn of the event loop.
        if (l && l->count() > 0 && !l->visualItemRect(l->item(l->count() - 1)).isValid()) {
            QTimer::singleShot(0, this, [this, fenetre] { attendreToutesLesLignes(fenetre); });
            return;
        }
        // Read before the window is unloaded, so that closing it is not timed.
        resultat = ms(chrono);
        if (fenetre)
            rt::Registre::decharger(fenetre);
    }

private:
    const Ouverture& m_o;
    bool m_boiteVue = false;
    bool m_peint = false;
};

} // namespace

double chronometrer(const Ouverture& o)
{
    Guetteur g(o);
    qApp->installEventFilter(&g);
    // A window that never paints must not hang the run.
    QTimer garde;
    garde.setSingleShot(true);
    // Fires while geste is still blocked: closing the window and the active modal dialog is what
    // lets it return.
    QObject::connect(&garde, &QTimer::timeout, [&o] {
        if (QWidget* w = rt::Registre::existante(o.fenetre))
            rt::Registre::decharger(w);
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            d->done(0);
    });
    garde.start(60000);
    g.chrono.start();
    o.geste();
    qApp->removeEventFilter(&g);
    // processEvents alone may leave deletions asked for with deleteLater pending, and they would
    // weigh on the next timing.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    return g.resultat;
}

void peindre(QWidget* fenetre, QWidget* contenu)
{
    class Attente : public QObject {
    public:
        Attente(QWidget* c, QEventLoop& b) : m_c(c), m_b(b) {}

    protected:
        bool eventFilter(QObject* o, QEvent* e) override
        {
            const auto* zone = qobject_cast<QAbstractScrollArea*>(m_c);
            const QObject* cible = zone ? static_cast<QObject*>(zone->viewport()) : m_c;
            // The quit is queued so that the paint is handled first, and so that a paint during
            // show(), before exec(), still ends the loop.
            if (e->type() == QEvent::Paint && o == cible)
                QTimer::singleShot(0, &m_b, &QEventLoop::quit);
            return false;
        }

    private:
        QWidget* m_c;
        QEventLoop& m_b;
    };
    QEventLoop boucle;
    Attente a(contenu, boucle);
    qApp->installEventFilter(&a);
    QTimer::singleShot(60000, &boucle, &QEventLoop::quit);
    fenetre->show();
    boucle.exec();
    qApp->removeEventFilter(&a);
}

double percentile(QList<double> valeurs, double p)
{
    std::sort(valeurs.begin(), valeurs.end());
    // The index is p times the count, rounded down and held to the last figure: at 0.5, five
    // figures give index 2, the middle, and four also give index 2, the upper of the middle two;
    // at 1.0 the largest comes out.
    return valeurs.isEmpty()
               ? 0
               : valeurs.at(std::min<qsizetype>(valeurs.size() - 1, static_cast<qsizetype>(p * valeurs.size())));
}

double mediane(const QList<double>& valeurs)
{
    return valeurs.isEmpty() ? -1 : percentile(valeurs, 0.5);
}

double mediane(int fois, const std::function<double()>& mesure)
{
    QList<double> v;
    for (int i = 0; i < fois; ++i)
        v << mesure();
    return mediane(v);
}

Paires enAlternance(int fois, const std::function<double()>& mesure, const std::function<double()>& plancher)
{
    Paires p;
    for (int i = 0; i < fois; ++i) {
        const double m = mesure();
        const double f = plancher();
        p.mesures << m;
        p.planchers << f;
        // A failed run (-1) or a zero floor gives no ratio, though both figures are kept: 30 over
        // 10 adds 3, 30 over -1 adds nothing. So ratios can be shorter than the other lists.
        if (m >= 0 && f > 0)
            p.ratios << m / f;
    }
    return p;
}

QProcessEnvironment environnementPropre()
{
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    e.remove(QStringLiteral("XDG_DATA_HOME"));
    return e;
}

double memoireResidente(bool rogner)
{
    // What the event loop does next anyway: the windows closed meanwhile
    // are deleted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // After the deletions, so that the memory they freed can go back too.
    if (rogner)
        ::malloc_trim(0);
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> champs = f.readAll().split(' ');
    if (champs.size() < 2)
        return -1;
    // The second field counts resident pages: 25600 pages of 4096 bytes make 100 MB.
    return champs.at(1).toDouble() * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

} // namespace banc
