// Several stations saving results into one group at once: each station is
// a process of its own that, for every save, takes its pupil's busy flag,
// reads his record, folds a mark into it and writes it back (the read and
// the write-back under one lock of the group file), appends a record to
// the progression file, then releases the flag. Every save is timed as the
// user lives it, from the flag to its release; at the end nothing may be
// missing from either file.
//
// The same save path is run two ways, in turns within one run (with,
// without, with, without...): as the program runs it, on the interface
// thread of a process with a window shown, where a save that finds the
// file locked waits under the waiting window (rt::attendreSansFiger); and,
// as the floor, in a thread of its own, where nothing waits beside the
// save. Each pair of runs gives the ratio of their 99th percentile and of
// their slowest save; the median of the ratios is printed last.
//
// Whether the lock went to the stations in turn is measured, not assumed:
// every save notes when it first asked for the group file and when it was
// served (its record read under the lock), and a save that asked later but
// was served first overtook it.
#include "bench/banc.h"
#include "bench/donnees.h"
#include "bench/mesure.h"

#include "pupils/magasin.h"
#include "runtime/enregistrements.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <limits>
#include <memory>
#include <string>
#include <thread>

namespace banc {

namespace mg = tav::magasin;

namespace {

const QString kGroupe = QStringLiteral("inconnue.tav");

// How a station runs its saves: on the interface thread beside a window
// (the program's way), or in a thread of its own (the floor).
const QString kFenetre = QStringLiteral("window");
const QString kFil = QStringLiteral("thread");

struct Options {
    QString dossier;
    int id = 0, postes = 1, sauvegardes = 100, eleves = 300;
    QString facon = kFenetre;
};

[[noreturn]] void echouer(const QString& raison)
{
    std::cout << "FAIL " << raison.toStdString() << std::endl;
    std::exit(2);
}

void verifier(const mg::Resultat& r, const char* quoi)
{
    if (!r.ok())
        echouer(QStringLiteral("%1: %2: %3").arg(QLatin1String(quoi), r.fichier, r.raison));
}

// One save of one station: its whole time, when it began, when it first
// asked for the group file and when it was served (the system's monotonic
// clock, the same for every process).
struct Sauvegarde {
    double ms = 0;
    qint64 debut = 0, demande = 0, servi = 0; // ns
};

struct Bilan {
    QList<Sauvegarde> sauvegardes; // every save of every station

    // ms from the first save's start to the last save's end.
    double total() const
    {
        qint64 premier = std::numeric_limits<qint64>::max(), dernier = 0;
        for (const Sauvegarde& s : sauvegardes) {
            premier = std::min(premier, s.debut);
            dernier = std::max(dernier, s.debut + static_cast<qint64>(s.ms * 1e6));
        }
        return sauvegardes.isEmpty() ? 0 : static_cast<double>(dernier - premier) / 1e6;
    }

    QList<double> temps() const
    {
        QList<double> t;
        for (const Sauvegarde& s : sauvegardes)
            t << s.ms;
        return t;
    }
};

qint64 maintenant()
{
    struct timespec t {};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<qint64>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// Starts the stations, lets them go together, collects their saves.
Bilan lancer(const QString& programme, const Options& o)
{
    std::vector<std::unique_ptr<QProcess>> procs;
    for (int i = 0; i < o.postes; ++i) {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->setProcessEnvironment(environnementPropre());
        p->start(programme, {QStringLiteral("--poste"), o.dossier, QString::number(i), QString::number(o.postes),
                             QString::number(o.sauvegardes), QString::number(o.eleves), o.facon});
        if (!p->waitForStarted(10000) || !p->waitForReadyRead(10000) || p->readLine().trimmed() != "ready")
            echouer(QStringLiteral("station %1 did not start").arg(i));
        procs.push_back(std::move(p));
    }
    // QProcess sends what is written only when it is waited on: each "go"
    // goes out now, or the stations would start one after another.
    for (auto& p : procs)
        p->write("go\n");
    for (auto& p : procs)
        if (!p->waitForBytesWritten(10000))
            echouer(QStringLiteral("a station did not get go"));
    Bilan b;
    for (auto& p : procs) {
        if (!p->waitForFinished(120000) || p->exitCode() != 0)
            echouer(QStringLiteral("a station failed: ") + QString::fromUtf8(p->readAll()));
        for (const QByteArray& ligne : p->readAll().split('\n')) {
            if (!ligne.startsWith("t "))
                continue;
            for (const QByteArray& v : ligne.mid(2).split(';')) {
                const QList<QByteArray> champs = v.split(',');
                if (champs.size() == 4)
                    b.sauvegardes << Sauvegarde{champs[0].toDouble() / 1000.0, champs[1].toLongLong(),
                                                champs[2].toLongLong(), champs[3].toLongLong()};
            }
        }
    }
    return b;
}

// How many saves were overtaken by a save that asked for the group file
// later but was served first, and the most overtakes of one save. The
// saves hold the file one at a time: the order in which they were served
// is the order in which the lock was handed over.
QPair<int, int> depassements(const QList<Sauvegarde>& s)
{
    int depassees = 0, pire = 0;
    for (const Sauvegarde& a : s) {
        int n = 0;
        for (const Sauvegarde& b : s)
            n += b.demande > a.demande && b.servi < a.servi;
        depassees += n > 0;
        pire = std::max(pire, n);
    }
    return {depassees, pire};
}

// The group and progression files fresh: the pupils with no mark yet.
void preparer(const QString& dossier, int eleves)
{
    QDir(dossier).removeRecursively();
    QDir().mkpath(dossier + QStringLiteral("flags"));
    QList<tav::FicheEleve> fiches = fichesGroupe(nomsEleves(eleves));
    for (tav::FicheEleve& f : fiches)
        f.nb_faits[1] = 0;
    ecrireGroupe(dossier + kGroupe, fiches);
}

// Saves missing from the group file and from the progression file.
QPair<int, int> pertes(const QString& dossier, int attendues)
{
    QList<tav::FicheEleve> fiches;
    verifier(mg::FichierGroupe(dossier, kGroupe).fiches(fiches), "read");
    int comptees = 0;
    for (const tav::FicheEleve& f : fiches)
        comptees += f.nb_faits[1];
    QList<mg::FicheProgression> progression;
    verifier(mg::lireProgression(dossier, kGroupe, progression), "progression");
    return {attendues - comptees, attendues - static_cast<int>(progression.size())};
}

// A figure as the table prints it, with the ratio given (a median of
// ratios is not the ratio of two medians).
void afficherRatio(const QString& action, int taille, double mesure, double plancher, double ratio)
{
    std::printf("%-48s %7d %10.1f %-5s %10.1f %8.2f\n", qPrintable(action), taille, mesure, "ms", plancher, ratio);
    std::fflush(stdout);
}

} // namespace

int poste(const QStringList& a)
{
    if (a.size() < 5)
        echouer(QStringLiteral("--poste folder id stations saves pupils [window|thread]"));
    Options o{a.at(0), a.at(1).toInt(), a.at(2).toInt(), a.at(3).toInt(), a.at(4).toInt(), a.value(5, kFenetre)};
    QStringList miens;
    const QStringList noms = nomsEleves(o.eleves);
    for (int k = o.id; k < noms.size(); k += o.postes)
        miens << mg::nom20(noms.at(k));
    mg::FichierGroupe groupe(o.dossier, kGroupe);
    mg::Drapeau drapeau(o.dossier);
    // The moment each save first asks for the group file (a save that
    // finds it locked asks again when it settles down to wait).
    const QString cheminGroupe = groupe.chemin();
    std::atomic<qint64> demande{0};
    rt::setObservateurVerrous([&](const QString& chemin, rt::Verrou) {
        qint64 rien = 0;
        if (chemin == cheminGroupe)
            demande.compare_exchange_strong(rien, maintenant());
    });

    // The program's way: a window shown and painted, its interface thread
    // doing the saves.
    std::unique_ptr<QWidget> fenetre;
    if (o.facon == kFenetre) {
        fenetre = std::make_unique<QWidget>();
        fenetre->resize(400, 300);
        fenetre->show();
        if (!QTest::qWaitForWindowExposed(fenetre.get()))
            echouer(QStringLiteral("the station's window was never shown"));
    }

    std::cout << "ready" << std::endl;
    std::string go;
    if (!std::getline(std::cin, go) || go != "go")
        return 3;
    QStringList sauvegardes;
    const auto sauver = [&] {
        for (int j = 0; j < o.sauvegardes; ++j) {
            const QString& nom = miens.at(j % miens.size());
            const qint32 efficacite = 1 + (o.id * o.sauvegardes + j) % 300;
            demande = 0;
            qint64 servi = 0;
            const qint64 debut = maintenant();
            QElapsedTimer t;
            t.start();
            mg::Resultat r;
            if (drapeau.prendre(nom, kGroupe, &r) != mg::Prise::Prise)
                echouer(QStringLiteral("flag of %1: %2").arg(nom, r.raison));
            bool trouve = false;
            verifier(groupe.modifier(
                         nom,
                         [efficacite, &servi](tav::FicheEleve& f) {
                             servi = maintenant();
                             f.nb_faits[1] = static_cast<qint16>(f.nb_faits[1] + 1);
                             f.efficacite = efficacite;
                         },
                         trouve),
                     "write back");
            if (!trouve)
                echouer(nom + QStringLiteral(" missing"));
            if (demande == 0)
                echouer(QStringLiteral("the group file's lock request was not seen"));
            verifier(mg::ajouterProgression(o.dossier, kGroupe, {nom, efficacite, kGroupe}), "progression");
            drapeau.liberer();
            sauvegardes << QStringLiteral("%1,%2,%3,%4").arg(t.nsecsElapsed() / 1000).arg(debut).arg(demande.load())
                               .arg(servi);
        }
    };
    if (fenetre) {
        sauver();
    } else {
        std::thread fil(sauver);
        fil.join();
    }
    std::cout << "t " << sauvegardes.join(QLatin1Char(';')).toStdString() << std::endl;
    return 0;
}

QList<Ligne> mesurerPostes(const QString& programme, int postes, int sauvegardes, int eleves, int paires)
{
    QTemporaryDir racine;
    const QString dossier = racine.path() + QStringLiteral("/programme/");
    const int n = postes * sauvegardes;
    const QString quoi = QStringLiteral("%1 stations saving, ").arg(postes);

    struct Tour {
        Bilan bilan;
        QPair<int, int> pertes, depassements;
    };
    const auto tour = [&](const QString& facon) {
        preparer(dossier, eleves);
        Tour t;
        t.bilan = lancer(programme, {dossier, 0, postes, sauvegardes, eleves, facon});
        t.pertes = pertes(dossier, n);
        t.depassements = depassements(t.bilan.sauvegardes);
        return t;
    };
    // With the waiting window, then without, in turns: what the machine
    // does meanwhile weighs on both alike.
    QList<Tour> avec, sans;
    for (int i = 0; i < paires; ++i) {
        avec << tour(kFenetre);
        sans << tour(kFil);
    }

    const auto figure = [](const Tour& t, double p) { return percentile(t.bilan.temps(), p); };
    const auto medianes = [&](const std::function<double(const Tour&)>& f, const QList<Tour>& tours) {
        QList<double> v;
        for (const Tour& t : tours)
            v << f(t);
        return mediane(v);
    };
    QList<Ligne> l;
    // The tail, pair by pair, then the median of the pairs' ratios.
    const QList<QPair<QString, double>> queues = {{QStringLiteral("99th percentile"), 0.99},
                                                  {QStringLiteral("slowest save"), 1.0}};
    for (const auto& [nom, p] : queues) {
        QList<double> ratios;
        for (int i = 0; i < paires; ++i) {
            const double a = figure(avec.at(i), p), b = figure(sans.at(i), p);
            ratios << (b > 0 ? a / b : 0);
            afficherRatio(quoi + nom + QStringLiteral(", pair %1").arg(i + 1), n, a, b, ratios.last());
        }
        const double a = medianes([&](const Tour& t) { return figure(t, p); }, avec);
        const double b = medianes([&](const Tour& t) { return figure(t, p); }, sans);
        afficherRatio(quoi + nom + QStringLiteral(", median"), n, a, b, mediane(ratios));
        l << Ligne{quoi + nom, n, a, b};
    }
    const auto ajouter = [&](const QString& nom, double mesure, double plancher, const QString& unite) {
        l << Ligne{quoi + nom, n, mesure, plancher, unite};
        afficherLigne(l.last());
    };
    ajouter(QStringLiteral("median save"), medianes([&](const Tour& t) { return figure(t, 0.5); }, avec),
            medianes([&](const Tour& t) { return figure(t, 0.5); }, sans), QStringLiteral("ms"));
    ajouter(QStringLiteral("all saves"), medianes([](const Tour& t) { return t.bilan.total(); }, avec),
            medianes([](const Tour& t) { return t.bilan.total(); }, sans), QStringLiteral("ms"));
    // Every run counts for the losses, with the window or not.
    int perduesGroupe = 0, perduesProgression = 0;
    for (const Tour& t : avec + sans) {
        perduesGroupe += t.pertes.first;
        perduesProgression += t.pertes.second;
    }
    ajouter(QStringLiteral("saves lost (group file)"), perduesGroupe, 0, QStringLiteral("saves"));
    ajouter(QStringLiteral("saves lost (progression)"), perduesProgression, 0, QStringLiteral("saves"));
    const double depassees = medianes([](const Tour& t) { return t.depassements.first; }, avec);
    ajouter(QStringLiteral("saves overtaken"), depassees, 0, QStringLiteral("saves"));
    ajouter(QStringLiteral("most overtakes of one save"),
            medianes([](const Tour& t) { return t.depassements.second; }, avec), 0, QStringLiteral("saves"));
    if (depassees > 0)
        std::cout << "  The group file's lock was not handed over in turn: the kernel wakes the station\n"
                     "  that waited longest, but a station asking at the moment the lock is free takes\n"
                     "  it first. The save times above are the tail as measured, not a bound."
                  << std::endl;
    return l;
}

} // namespace banc
