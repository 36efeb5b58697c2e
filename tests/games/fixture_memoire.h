// What the memory-game tests share: a clock that moves at each read (so the
// waits of the games end at once) with a hook that lets a test look at the
// window during a wait, the scripted draws of a deal, the openings, and a
// click on a card that goes to whatever widget lies at the card's centre.
#pragma once

#include "app/etat.h"
#include "app/feuille1.h"
#include "app/lanceur.h"
#include "games/jeu_memoire.h"
#include "games/mem_ico.h"
#include "games/wmemory.h"
#include "runtime/couleurs.h"
#include "runtime/formes.h"
#include "runtime/hasard.h"
#include "tests/support/boites.h"
#include "tests/support/exercices.h"
#include "tests/support/texte.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTest>
#include <functional>

namespace memtest {

inline double& horloge()
{
    static double h = 1000;
    return h;
}
inline double& pas()
{
    static double p = 0.05;
    return p;
}
inline std::function<void()>& pendantLecture()
{
    static std::function<void()> f;
    return f;
}

inline void installerHorloge(double p = 0.05)
{
    horloge() = 1000;
    pas() = p;
    pendantLecture() = nullptr;
    rt::setHorloge([] {
        horloge() += pas();
        if (pendantLecture())
            pendantLecture()();
        return horloge();
    });
}

// Ten different words; word k stands at position k of the word list.
inline const QStringList kMots = {"Apple", "berry", "cherry", "damson", "elder",
                                  "figs",  "grape", "hazel",  "kiwis",  "lemon"};
inline QString texteDix() { return kMots.join(QLatin1Char(' ')) + QLatin1Char('.'); }
// How the word game writes word k on its cards.
inline QString carteMot(int k) { return QLatin1Char(' ') + kMots.at(k % 10).toUpper() + QLatin1Char(' '); }

inline QList<int> identite(int n)
{
    QList<int> l;
    for (int i = 0; i < n; ++i)
        l << i;
    return l;
}

// The draw that gives position p out of n.
inline float tirage(int p, int n) { return static_cast<float>((p + 0.5) / n); }

// The draws of a deal: each drawn position out of n, then the place of
// each card among the twenty entries (by default card k gets entry k, so
// cards k and k + 10 make a pair).
inline QList<float> tiragesDonne(const QList<int>& positions, int n, QList<int> places = {})
{
    QList<float> t;
    for (int p : positions)
        t << tirage(p, n);
    if (places.isEmpty())
        places = identite(20);
    for (int j : places)
        t << tirage(j, 20);
    return t;
}

template <class T>
T* ouverte()
{
    return qobject_cast<T*>(rt::Registre::existante(QString::fromUtf8(T::NOM)));
}

// Opens the word game as its openers do, with the draws given.
inline tav::Wmemory* ouvrirMots(int joueurs, int niveau, const QList<float>& tirages)
{
    tav::g.nb_joueurs = joueurs;
    tav::g.niveau_robby = niveau;
    rt::scripterTirages(tirages);
    auto* w = qobject_cast<tav::Wmemory*>(tav::montrer_forme(QStringLiteral("Wmemory")));
    if (w && !QTest::qWaitForWindowExposed(w))
        qWarning("memory window not exposed");
    return w;
}
inline tav::Wmemory* ouvrirMots(int joueurs = 1, int niveau = 1)
{
    return ouvrirMots(joueurs, niveau, tiragesDonne(identite(10), 10));
}

inline tav::mem_ico* ouvrirImages(int joueurs, int niveau, const QList<float>& tirages)
{
    tav::g.nb_joueurs = joueurs;
    tav::g.niveau_robby = niveau;
    rt::scripterTirages(tirages);
    auto* w = qobject_cast<tav::mem_ico*>(tav::charger_forme(QStringLiteral("mem_ico")));
    if (w && !QTest::qWaitForWindowExposed(w))
        qWarning("memory window not exposed");
    return w;
}
// Slots 0 to 9 chosen, card k getting entry k.
inline tav::mem_ico* ouvrirImages(int joueurs = 1, int niveau = 1)
{
    return ouvrirImages(joueurs, niveau, tiragesDonne(identite(10), 50));
}

// A click on card k the way the pupil clicks: on whatever lies at the
// card's centre in the window.
inline void cliquerCarte(tav::JeuMemoire* w, int k)
{
    const QPoint centre = w->Etiquette1[k]->geometry().center();
    QWidget* cible = w->zone->childAt(centre);
    if (!cible)
        cible = w->zone;
    QTest::mouseClick(cible, Qt::LeftButton, {}, cible->mapFrom(w->zone, centre));
}

// Takes pairs (k, k + 10) of a board dealt with the default places.
inline void prendrePaires(tav::JeuMemoire* w, const QList<int>& paires)
{
    for (int k : paires) {
        cliquerCarte(w, k);
        cliquerCarte(w, k + 10);
    }
}

// The main window holding `texte` as its current text, on the moving clock.
inline tav::Feuille1* principale(const QString& texte = texteDix())
{
    tav::Feuille1* f = tavtest::fenetreAvecTexte(texte);
    installerHorloge();
    return f;
}

// Opens a game by the launcher's number when `menu` is "", else by that
// menu entry, its instruction box "mem_aide" answered by OK; "" when every
// box came as expected, else what went wrong.
inline QString ouvrirParLanceurOuMenu(int numero, const QString& menu)
{
    tavtest::Repondeur rep;
    if (menu.isEmpty()) {
        tav::lancer_exercice(numero);
    } else {
        rep.cliquer(QStringLiteral("mem_aide"), QStringLiteral("Commande1"));
        if (tav::Feuille1* f = rt::existante<tav::Feuille1>())
            f->action(menu)->trigger();
    }
    if (!rep.termine())
        return rep.erreurs().isEmpty() ? QStringLiteral("an expected box never came") : rep.erreurs().join(QLatin1Char('\n'));
    return {};
}

// The main window as an opened game leaves it: text and picture hidden,
// the text in blue, so that the End can be seen to bring them back.
inline void masquerPourLaFin(tav::Feuille1* f)
{
    tavtest::masquerTexte(f);
    rt::setEncre(f->Texte1, QColor(0, 0, 200));
}

// Takes `paires` pairs from the last ones down (so that misses on cards 0
// and 1 stay possible), then misses (0, 1) `rates` times.
inline void jouerPairesPuisRates(tav::JeuMemoire* w, int paires, int rates)
{
    for (int i = 0; i < paires; ++i)
        prendrePaires(w, {9 - i});
    for (int i = 0; i < rates; ++i) {
        cliquerCarte(w, 0);
        cliquerCarte(w, 1);
    }
}

inline QColor fond(const QWidget* w) { return rt::fond(w); }

inline bool disparue(const QPointer<QWidget>& w)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return w.isNull();
}

inline const QColor kGris(192, 192, 192);
inline const QColor kJaune(255, 255, 0);
inline const QColor kDos(255, 255, 128);

} // namespace memtest
