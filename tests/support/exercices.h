// What the tests of the exercise windows share: a clock of the test's own,
// the fields of the pupil's record an exercise may change, the window found
// by its name, opened by the launcher, by its menu or by name, and the check
// that it is really gone.
#pragma once

#include "runtime/formes.h"
#include "runtime/hasard.h"
#include "tests/support/boites.h"
#include "tests/support/texte.h"

#include <QCoreApplication>
#include <QMetaType>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>

class QMimeData;

namespace tav {
class Feuille1;
class FenetreExercice;
}

namespace tavtest {

// ---- The clock and the main window --------------------------------------------

// The test's clock, in seconds since midnight; the test moves it by hand.
double& horloge();
// The program reads the test's clock from now on; it reads `depart`.
void demarrerHorloge(double depart = 1000);
// The main window with `texte` as its current text (fenetreAvecTexte) and
// the test's clock reading 1000.
tav::Feuille1* fenetreSurHorloge(const QString& texte);

// The main window's text and picture hidden, as the results window leaves
// them when it opens an exercise.
void masquerTexte(tav::Feuille1* f);
// The same on the main window already loaded, which it gives.
tav::Feuille1* masquerTexte();
// The main window's text and picture shown again.
bool texteMontre(const tav::Feuille1* f);

// ---- The pupil's record --------------------------------------------------------

// The fields an exercise's end may change, for one exercise slot: its mark
// average and count, the readability's (slot 15), the running speed and
// comprehension, the exercise count and the "results to save" flag.
struct Releve {
    qint16 note, fait, note15, fait15;
    qint32 vitesse, comprehension;
    int nb_exercices, a_sauver;
    bool operator==(const Releve&) const = default;
};

Releve releve(int slot);
void poser(int slot, const Releve& r);
// Shown by a failed comparison.
char* toString(const Releve& r);

// ---- The window ----------------------------------------------------------------

// How the pupil reaches an exercise: its form, its number on the launcher,
// its entry of the exercise menus and the instruction box that entry shows
// first.
struct Exercice {
    const char* fenetre;
    int numero;
    const char* menu;
    const char* consigne;
};

// The launcher; the exercise menu; the form shown by name, as the results
// window does.
enum class Route { Lanceur, Menu, Forme };

// The exercise window loaded under its name, if any.
template <class W>
W* ouverte()
{
    return qobject_cast<W*>(rt::Registre::existante(QString::fromUtf8(W::NOM)));
}

// Destroyed, and no longer in the registry under its name.
template <class W>
bool disparue(const QPointer<W>& w)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return w.isNull() && !rt::Registre::existante(QString::fromUtf8(W::NOM));
}

// The end of a drag over `cible`: the drag enters it, then drops these data
// there (the application sends a drop only to the widget the drag entered).
void lacher(QWidget* cible, const QMimeData* donnees, Qt::MouseButton bouton = Qt::LeftButton);

// The rows of a table of the font size a window takes from its text's
// length: columns "longueur" (characters), "facteur" (the screen factor)
// and "points"; 14 points under 600 characters, 12 from 600 on, times the
// factor, at factor 1 and at `facteur`.
void lignesTaillePolice(double facteur);

// Waits until an opened window is on the screen (warns when it never is).
void attendreExposee(QWidget* w);

// The next box is the exercise's instruction box, answered by OK; while it
// is up, `pendant` runs and `fenetreSousLaBoite` (when given) notes whether
// the exercise window is up already.
void attendreConsigne(Repondeur& rep, const Exercice& e, bool* fenetreSousLaBoite = nullptr,
                      const Repondeur::Action& pendant = {});

// The next box is the exercise's instruction box: its first text goes to
// `texte`, OK closes it.
void lireConsigne(Repondeur& rep, const Exercice& e, QString* texte);

// The boxes of an exercise that refuses the current text, opened by that
// route: its instruction box first when it comes from the menu, then a
// plain message box whose text goes to `message`.
void attendreRefus(Repondeur& rep, const Exercice& e, Route route, QString* message);

// Opens the exercise by that route (the menu's instruction box must be
// expected already) and gives the form then loaded, or for Route::Forme
// what showing it by name gave.
QWidget* ouvrir(const Exercice& e, Route route);

// The two ways of opening the exercise as the rows of a data table: a
// column "parLeMenu", the rows "launcher number N" and "menu <entry>".
void lignesOuverture(const Exercice& e);

// Opens the exercise by the launcher or by its menu, its instruction box
// answered by OK before the window comes up; "" when every box came as
// expected, else what went wrong.
QString ouvrirPar(const Exercice& e, bool parLeMenu, const Repondeur::Action& pendantLaConsigne = {});

// Opens the exercise by the launcher, the way the toolbar does; the draws
// are scripted beforehand.
template <class W>
W* lancer(const Exercice& e)
{
    ouvrir(e, Route::Lanceur);
    W* w = ouverte<W>();
    attendreExposee(w);
    return w;
}

// The same with these draws scripted first.
template <class W>
W* lancer(const Exercice& e, const QList<float>& tirages)
{
    rt::scripterTirages(tirages);
    return lancer<W>(e);
}

// The same on the main window holding `texte` as its current text.
template <class W>
W* lancerSurTexte(const Exercice& e, const QString& texte, const QList<float>& tirages)
{
    fenetreAvecTexte(texte);
    return lancer<W>(e, tirages);
}

// A tick that comes while a box is up over the exercise window:
// `ouvrirBoite` brings up the box `nom` (closed by its button `bouton`) and
// `tic` runs under it. "" when the window stayed up under the box, its end
// not begun; else what went wrong.
template <class W>
QString ticSousUneBoite(W* w, const QString& nom, const std::function<void()>& ouvrirBoite,
                        const std::function<void()>& tic, const QString& bouton = QStringLiteral("Commande1"))
{
    Repondeur rep;
    bool resteOuverte = false;
    attendreBoite(
        rep, nom,
        [&](QWidget*) {
            tic();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            resteOuverte = ouverte<W>() == w && !w->finEnCours();
        },
        bouton);
    ouvrirBoite();
    QStringList ecarts = rep.erreurs();
    if (!rep.termine() && ecarts.isEmpty())
        ecarts << QStringLiteral("an expected box never came");
    if (!resteOuverte)
        ecarts << QStringLiteral("the window closed or began its end under the box");
    else if (ouverte<W>() != w)
        ecarts << QStringLiteral("the window is gone after the box");
    return ecarts.join(QLatin1Char('\n'));
}

// The same with the exercise's instruction box, brought up by its Help menu.
template <class W>
QString ticSousLaConsigne(W* w, const Exercice& e, const std::function<void()>& tic)
{
    return ticSousUneBoite(w, QString::fromUtf8(e.consigne), [w] { w->aide->trigger(); }, tic);
}

// Closes every box that comes up while it lives: a dialog is answered by
// done(0), another modal form unloaded.
class FermeBoites {
public:
    explicit FermeBoites(int intervalle = 50);

private:
    QTimer m_minuterie;
};

// The exercise window loaded now (a window of its own, or one placed
// inside the frame window), or nullptr.
tav::FenetreExercice* exerciceOuvert();

// Opens exercise `numero` by the launcher, as the toolbar does, waits until
// its window is on the screen and ends it by the last step of every end; a
// box the exercise brings up at its start is closed. False when the
// launcher opened no exercise window.
bool ouvrirEtFinir(int numero);

} // namespace tavtest

Q_DECLARE_METATYPE(tavtest::Releve)
Q_DECLARE_METATYPE(tavtest::Route)
