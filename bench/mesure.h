// Timing the real windows offscreen: from the user's gesture to the moment
// the window's content has been painted, then the window is closed as its
// Cancel button would.
#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QProcessEnvironment>
#include <QString>
#include <functional>

class QWidget;

namespace banc {

// What is timed: `geste` opens the window named `fenetre` (it returns once
// the window has closed again, as a modal window does); the time runs until
// the widget named `contenu` of that window (or the viewport of the list of
// that name) has been painted. When `boite` is given, that box comes first:
// `repondre` fills it in, and the time starts as `valider` presses its OK,
// so that what the program does with the answer (a password checked) is
// timed with the window.
struct Ouverture {
    std::function<void()> geste;
    QString fenetre;
    QString contenu;
    QString boite;
    std::function<void(QWidget*)> repondre;
    std::function<void(QWidget*)> valider;
};

// Milliseconds until the content has been painted (a list: with every row
// in its place); -1 when the window was never painted within 60 s.
double chronometrer(const Ouverture& o);

// Shows a bare widget and waits until `contenu` (or its viewport) has been
// painted.
void peindre(QWidget* fenetre, QWidget* contenu);

// Milliseconds since the timer started, with fractions.
inline double ms(const QElapsedTimer& t) { return static_cast<double>(t.nsecsElapsed()) / 1e6; }

// The figure at share `p` (0 to 1) of the figures in order, 0 for none.
double percentile(QList<double> valeurs, double p);
// The median of a few figures (-1 for none), and of a few runs of
// `mesure` (in ms).
double mediane(const QList<double>& valeurs);
double mediane(int fois, const std::function<double()>& mesure);

// A figure and its floor measured in turns (figure, floor, figure,
// floor...), so that whatever else the machine does weighs on both alike:
// each pair's ratio, and the medians.
struct Paires {
    QList<double> mesures, planchers, ratios;
    double mesure() const { return mediane(mesures); }
    double plancher() const { return mediane(planchers); }
    double ratio() const { return mediane(ratios); }
};
Paires enAlternance(int fois, const std::function<double()>& mesure, const std::function<double()>& plancher);

// The environment for a process of this program started by another part
// of the run: without the folders of a test environment since gone.
QProcessEnvironment environnementPropre();

// Resident memory of this process in MB, as it stands while the program
// runs; rogner first makes the heap give back what it can to the system,
// which the program itself never does (a figure to be labelled so).
double memoireResidente(bool rogner = false);

} // namespace banc
