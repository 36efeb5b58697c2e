// The benchmark of the actions that grow with a school's data: lists of
// thousands of pupils, a progression file that gains a record at every
// save, a library of thousands of texts, 8 and 32 stations saving at once,
// and the memory that exercises leave behind. Each figure is printed
// beside its floor (the same work in bare Qt; for the stations, the same
// saves without the waiting window, N pairs of runs in turns) and their
// ratio; the growth lines show how each action grows when its data grows
// tenfold.
//
//   tavoro_bench [--fois N] [--rapide] [--seulement fenetres|postes|memoire|lecteurs] [--action TEXT]
//
// --action times only the windows and readers whose name holds the text.
#include "bench/banc.h"
#include "bench/mesure.h"

#include <QApplication>
#include <QMap>

#include <algorithm>
#include <cstdio>
#include <iostream>

namespace banc {

void afficherLigne(const Ligne& l)
{
    const double ratio = l.ratio >= 0 ? l.ratio : l.plancher > 0 ? l.ms / l.plancher : 0;
    std::printf("%-48s %7d %10.1f %-5s %10.1f %8s\n", qPrintable(l.action), l.taille, l.ms, qPrintable(l.unite),
                l.plancher, l.plancher > 0 ? qPrintable(QString::number(ratio, 'f', 2)) : "-");
    std::fflush(stdout);
}

void ajouterPaires(QList<Ligne>& lignes, const QString& action, int taille, const Paires& p)
{
    Ligne l{action, taille, p.mesure(), p.plancher()};
    l.ratio = p.ratio();
    lignes << l;
    afficherLigne(l);
    QStringList paires;
    for (double r : p.ratios)
        paires << QString::number(r, 'f', 2);
    std::printf("  ratio of each pair: %s\n", qPrintable(paires.join(QLatin1Char(' '))));
    std::fflush(stdout);
}

namespace {

// For each action measured at a size and at ten times (or more) that
// size: how much its time grew, beside how much its data grew.
void afficherCroissance(const QList<Ligne>& lignes)
{
    if (lignes.isEmpty())
        return;
    std::printf("\n%-48s %15s %10s %10s\n", "growth", "data", "time", "floor");
    QMap<QString, QList<Ligne>> parAction;
    QStringList ordre;
    for (const Ligne& l : lignes) {
        if (!parAction.contains(l.action))
            ordre << l.action;
        parAction[l.action] << l;
    }
    for (const QString& a : ordre) {
        const QList<Ligne>& v = parAction.value(a);
        const Ligne& petit = v.first();
        for (const Ligne& grand : v) {
            if (grand.taille < 10 * petit.taille || petit.ms <= 0)
                continue;
            std::printf("%-48s %6d->%-6d x%-6.0f x%-9.1f x%-9.1f\n", qPrintable(a), petit.taille, grand.taille,
                        static_cast<double>(grand.taille) / petit.taille, grand.ms / petit.ms,
                        petit.plancher > 0 ? grand.plancher / petit.plancher : 0.0);
        }
    }
}

} // namespace

} // namespace banc

namespace {

// The offscreen platform says at every window that it cannot pass size
// hints on or raise it, and a process without a runtime folder says so:
// noise in the table.
QtMessageHandler g_avant = nullptr;

void filtrerMessages(QtMsgType type, const QMessageLogContext& contexte, const QString& message)
{
    if (message.contains(QLatin1String("propagateSizeHints")) || message.contains(QLatin1String("support raise()"))
        || message.contains(QLatin1String("XDG_RUNTIME_DIR")))
        return;
    if (g_avant)
        g_avant(type, contexte, message);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    g_avant = qInstallMessageHandler(filtrerMessages);
    QApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    if (args.value(0) == QLatin1String("--poste"))
        return banc::poste(args.mid(1));
    if (args.value(0) == QLatin1String("--exercices"))
        return banc::exercices(args.mid(1));

    const auto usage = [] {
        std::cerr << "usage: tavoro_bench [--fois N] [--rapide] [--seulement fenetres|postes|memoire|lecteurs]"
                     " [--action TEXT]\n";
        return 3;
    };
    int fois = 5;
    QString seulement;
    banc::Tailles tailles;
    bool action = false;
    for (int i = 0; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--fois") && i + 1 < args.size()) {
            bool ok = false;
            fois = args.at(++i).toInt(&ok);
            if (!ok || fois < 1)
                return usage();
        } else if (args.at(i) == QLatin1String("--seulement") && i + 1 < args.size()
                   && QStringList{QStringLiteral("fenetres"), QStringLiteral("postes"), QStringLiteral("memoire"),
                                  QStringLiteral("lecteurs")}
                          .contains(args.at(i + 1))) {
            seulement = args.at(++i);
        } else if (args.at(i) == QLatin1String("--action") && i + 1 < args.size()) {
            tailles.action = args.at(++i);
            action = true;
        } else if (args.at(i) == QLatin1String("--rapide")) {
            tailles = {{100, 1000}, {100, 1000}, {100, 1000}, tailles.action};
        } else {
            return usage();
        }
    }
    // An action is one of the windows or readers: the stations and the
    // memory run are not timed with it.
    if (action) {
        const bool fenetres = seulement.isEmpty() || seulement == QLatin1String("fenetres");
        const bool lecteurs = seulement.isEmpty() || seulement == QLatin1String("lecteurs");
        if (!fenetres && !lecteurs) {
            std::cerr << "tavoro_bench: --action chooses among the windows and readers, not with --seulement "
                      << qPrintable(seulement) << "\n";
            return 3;
        }
        QStringList noms;
        if (fenetres)
            noms += banc::nomsFenetres();
        if (lecteurs)
            noms += banc::nomsLecteurs();
        if (std::none_of(noms.cbegin(), noms.cend(),
                         [&tailles](const QString& n) { return n.contains(tailles.action); })) {
            std::cerr << "tavoro_bench: no window's or reader's name holds \"" << qPrintable(tailles.action)
                      << "\"; they are: " << qPrintable(noms.join(QStringLiteral(", "))) << "\n";
            return 3;
        }
    }

    const QString moi = QCoreApplication::applicationFilePath();
    std::printf("%-48s %7s %10s %-5s %10s %8s\n", "action", "size", "measured", "", "floor", "ratio");
    QList<banc::Ligne> lignes;
    if (seulement.isEmpty() || seulement == QLatin1String("fenetres"))
        lignes += banc::mesurerFenetres(tailles, fois);
    if ((seulement.isEmpty() && !action) || seulement == QLatin1String("postes")) {
        banc::mesurerPostes(moi, 8, 100, 300, fois);
        banc::mesurerPostes(moi, 32, 100, 300, fois);
    }
    if ((seulement.isEmpty() && !action) || seulement == QLatin1String("memoire"))
        banc::mesurerMemoire(moi, 50);
    if (seulement.isEmpty() || seulement == QLatin1String("lecteurs"))
        lignes += banc::mesurerLecteurs(fois, tailles.action);
    banc::afficherCroissance(lignes);
    return 0;
}
