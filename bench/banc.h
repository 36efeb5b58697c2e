// The benchmark's parts and its table.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace banc {

// One figure of the table: an action at one size, its time and the floor
// of the same work in bare Qt.
struct Ligne {
    QString action;
    int taille = 0;
    double ms = 0;
    double plancher = 0;
    QString unite = QStringLiteral("ms");
    // The ratio printed, when it is not ms / plancher (the median of the
    // ratios of figures measured in pairs with their floor).
    double ratio = -1;
};

struct Tailles {
    QList<int> listes{1000, 2000, 10000};
    QList<int> courbe{1000, 3000, 10000, 30000};
    QList<int> textes{1000, 5000, 10000};
    QString action; // only the action whose name holds this text
};

void afficherLigne(const Ligne& l);

struct Paires;
// The figure of an action measured in pairs with its floor (the medians,
// and the median of the pairs' ratios) added to `lignes` and printed, the
// ratio of each pair on a line below it.
void ajouterPaires(QList<Ligne>& lignes, const QString& action, int taille, const Paires& p);

// The windows, `fois` runs each (the median is kept).
QList<Ligne> mesurerFenetres(const Tailles& tailles, int fois);
// The names of the windows timed, as the table prints them.
QStringList nomsFenetres();

// Stations (separate processes of this program) saving at once, with the
// waiting window and without it in turns, `paires` runs of each.
QList<Ligne> mesurerPostes(const QString& programme, int postes, int sauvegardes, int eleves, int paires);
// One station's part of that run (the program started with --poste).
int poste(const QStringList& arguments);

// The readers of the program folder's files over 100 KB and 1 MB files of
// the content that costs each most (sizes in KB), `fois` runs each in
// turns with their floor; only the readers whose name holds `action`.
QList<Ligne> mesurerLecteurs(int fois, const QString& action);
// The names the readers' figures go by.
QStringList nomsLecteurs();

// Memory after opening and ending exercises, in a process of its own.
QList<Ligne> mesurerMemoire(const QString& programme, int exercices);
// That process (the program started with --exercices).
int exercices(const QStringList& arguments);

} // namespace banc
