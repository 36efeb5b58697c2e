/*
 * Opens exercise windows by each route, answers the boxes on the way and reads or sets the pupil's
 * fields around them. A modal box holds the call that brought it up, so the expected boxes must be
 * queued on a Repondeur before ouvrir() is called, in the order they will appear. The clock and
 * tav::g are shared by the whole process, so a test sets them before it opens a window. Windows
 * are looked up in the registry by name, since a widget can outlive its unloading until its
 * deferred deletion is delivered.
 */
#include "tests/support/exercices.h"

#include "app/etat.h"
#include "app/feuille1.h"
#include "app/lanceur.h"
#include "exercises_text/exercice.h"
#include "runtime/boite_texte.h"
#include "runtime/hasard.h"
#include "tests/support/texte.h"

#include <QApplication>
#include <QDialog>
#include <QDropEvent>
#include <QLabel>
#include <QTest>
#include <QTimer>

namespace tavtest {

double& horloge()
{
    static double h = 0;
    return h;
}

void demarrerHorloge(double depart)
{
    horloge() = depart;
    // The lambda reads the variable at each call, so `horloge() += 5` moves the program's time by
    // five seconds at once. It stays installed until the next Environnement removes it.
    rt::setHorloge([] { return horloge(); });
}

tav::Feuille1* fenetreSurHorloge(const QString& texte)
{
    tav::Feuille1* f = fenetreAvecTexte(texte);
    // Started after the window is loaded, so the loading itself does not run on the test's clock.
    demarrerHorloge();
    return f;
}

void masquerTexte(tav::Feuille1* f)
{
    f->Texte1->hide();
    f->Image1->hide();
}

tav::Feuille1* masquerTexte()
{
    tav::Feuille1* f = rt::existante<tav::Feuille1>();
    masquerTexte(f);
    return f;
}

bool texteMontre(const tav::Feuille1* f) { return rt::visible(f->Texte1) && rt::visible(f->Image1); }

Releve releve(int slot)
{
    const auto& f = tav::g.fiche_eleve;
    // The values follow the order of Releve's fields, so a field added there needs its place here,
    // in poser() and in toString().
    return {f.notes[slot], f.nb_faits[slot], f.notes[15], f.nb_faits[15], f.vitesse, f.comprehension,
            tav::g.nb_exercices, tav::g.resultats_a_sauver};
}

void poser(int slot, const Releve& r)
{
    auto& f = tav::g.fiche_eleve;
    f.notes[slot] = r.note;
    f.nb_faits[slot] = r.fait;
    f.notes[15] = r.note15;
    f.nb_faits[15] = r.fait15;
    f.vitesse = r.vitesse;
    f.comprehension = r.comprehension;
    tav::g.nb_exercices = r.nb_exercices;
    tav::g.resultats_a_sauver = r.a_sauver;
}

char* toString(const Releve& r)
{
    // QCOMPARE finds this overload through the namespace of Releve and frees the result with
    // delete[], hence qstrdup.
    return qstrdup(QStringLiteral("slot %1/%2, readability %3/%4, speed %5, comprehension %6, exercises %7, "
                                  "to save %8")
                       .arg(r.note)
                       .arg(r.fait)
                       .arg(r.note15)
                       .arg(r.fait15)
                       .arg(r.vitesse)
                       .arg(r.comprehension)
                       .arg(r.nb_exercices)
                       .arg(r.a_sauver)
                       .toLatin1()
                       .constData());
}

void lacher(QWidget* cible, const QMimeData* donnees, Qt::MouseButton bouton)
{
    const QPointF point(cible->rect().center());
    QDragEnterEvent entree(point.toPoint(), Qt::MoveAction, donnees, bouton, Qt::NoModifier);
    // sendEvent returns once the handlers have run, so `donnees` need only live until the end of
    // this function and stays the caller's.
    QApplication::sendEvent(cible, &entree);
    QDropEvent depot(point, Qt::MoveAction, donnees, bouton, Qt::NoModifier);
    QApplication::sendEvent(cible, &depot);
}

void attendreExposee(QWidget* w)
{
    // A null window is accepted, which is what lancer() passes when nothing opened.
    if (w && !QTest::qWaitForWindowExposed(w))
        qWarning("exercise window %s not on the screen after 5 s", qPrintable(w->objectName()));
}

void attendreConsigne(Repondeur& rep, const Exercice& e, bool* fenetreSousLaBoite, const Repondeur::Action& pendant)
{
    const QString fenetre = QString::fromUtf8(e.fenetre);
    // The answer runs after this function has returned: the name and `pendant` are captured by
    // copy, while the flag is a bare pointer that must live until the box has been answered.
    attendreBoite(rep, QString::fromUtf8(e.consigne), [fenetre, fenetreSousLaBoite, pendant](QWidget* b) {
        if (fenetreSousLaBoite)
            *fenetreSousLaBoite = rt::Registre::existante(fenetre) != nullptr;
        if (pendant)
            pendant(b);
    });
}

void lireConsigne(Repondeur& rep, const Exercice& e, QString* texte)
{
    attendreConsigne(rep, e, nullptr, [texte](QWidget* b) {
        // `texte` keeps its former value when the box has no such label.
        if (auto* etiquette = b->findChild<QLabel*>(QStringLiteral("Etiquette1")))
            *texte = etiquette->text();
    });
}

void attendreRefus(Repondeur& rep, const Exercice& e, Route route, QString* message)
{
    if (route == Route::Menu)
        attendreConsigne(rep, e);
    attendreMessage(rep, message);
}

QWidget* ouvrir(const Exercice& e, Route route)
{
    const QString fenetre = QString::fromUtf8(e.fenetre);
    switch (route) {
    case Route::Lanceur:
        // Returns only after any modal box on the way is closed. If the exercise refuses to open,
        // the lookup at the end gives nullptr.
        tav::lancer_exercice(e.numero);
        break;
    case Route::Menu:
        if (tav::Feuille1* f = rt::existante<tav::Feuille1>())
            f->action(QString::fromUtf8(e.menu))->trigger();
        break;
    case Route::Forme:
        return tav::montrer_forme(fenetre);
    }
    return rt::Registre::existante(fenetre);
}

void lignesOuverture(const Exercice& e)
{
    QTest::addColumn<bool>("parLeMenu");
    QTest::newRow(qPrintable(QStringLiteral("launcher number %1").arg(e.numero))) << false;
    QTest::newRow(qPrintable(QStringLiteral("menu %1").arg(QString::fromUtf8(e.menu)))) << true;
}

void lignesTaillePolice(double facteur)
{
    QTest::addColumn<int>("longueur");
    QTest::addColumn<double>("facteur");
    QTest::addColumn<double>("points");
    for (double f : {1.0, facteur}) {
        // The suffix keeps the row names apart. With a factor of 1.25 the rows expect 14 and 12
        // points, then 17.5 and 15.
        const QString suite = f == 1.0 ? QString() : QStringLiteral(", factor %1").arg(f);
        QTest::newRow(qPrintable(QStringLiteral("599 characters") + suite)) << 599 << f << 14.0 * f;
        QTest::newRow(qPrintable(QStringLiteral("600 characters") + suite)) << 600 << f << 12.0 * f;
    }
}

QString ouvrirPar(const Exercice& e, bool parLeMenu, const Repondeur::Action& pendantLaConsigne)
{
    Repondeur rep;
    bool fenetreSousLaBoite = false;
    if (parLeMenu)
        attendreConsigne(rep, e, &fenetreSousLaBoite, pendantLaConsigne);
    ouvrir(e, parLeMenu ? Route::Menu : Route::Lanceur);
    QStringList ecarts = rep.erreurs();
    // The general message is added only when the Repondeur has noted nothing more precise. By the
    // launcher no box is expected, so one that comes is an error.
    if (!rep.termine() && ecarts.isEmpty())
        ecarts << QStringLiteral("an expected box never came");
    if (fenetreSousLaBoite)
        ecarts << QStringLiteral("the window was up under its instruction box");
    return ecarts.join(QLatin1Char('\n'));
}

FermeBoites::FermeBoites(int intervalle)
{
    // The timer goes on firing inside the loop of a modal box. Each tick closes the topmost box
    // only, so stacked boxes go one by one.
    QObject::connect(&m_minuterie, &QTimer::timeout, [] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            d->done(0);
        else if (QWidget* m = QApplication::activeModalWidget())
            rt::Registre::decharger(m);
    });
    m_minuterie.start(intervalle);
}

tav::FenetreExercice* exerciceOuvert()
{
    for (QWidget* w : QApplication::allWidgets())
        if (auto* x = qobject_cast<tav::FenetreExercice*>(w); x && rt::Registre::existante(x->objectName()) == x)
            return x;
    return nullptr;
}

bool ouvrirEtFinir(int numero)
{
    // Lives until the return, so boxes brought up by the launch or by the closing are answered
    // too.
    FermeBoites fermeBoites;
    tav::lancer_exercice(numero);
    tav::FenetreExercice* e = exerciceOuvert();
    if (!e)
        return false;
    attendreExposee(e);
    QTest::qWait(20);
    e->fermer();
    // processEvents() may leave deferred deletions waiting when called outside an event loop, so
    // they are delivered by hand; the next line then handles what the destruction posted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    return true;
}

} // namespace tavtest
