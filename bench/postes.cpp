// Several stations saving results into one group at once: each station is
// a process of its own that, for every save, takes its pupil's busy flag,
// reads his record, folds a mark into it and writes it back (the read and
// the write-back under one lock of the group file), appends a record to
// the progression file, then releases the flag. Every save is timed as the
// user lives it, from the flag to its release; at the end nothing may be
// missing from either file.
//
// Whether the lock went to the stations in turn is measured, not assumed:
// every save notes when it asked for the group file and when it was done
// with it, and a save that asked later but was served first overtook it.
#include "bench/banc.h"
#include "bench/donnees.h"
#include "bench/mesure.h"

#include "pupils/magasin.h"
#include "runtime/enregistrements.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <ctime>
#include <iostream>
#include <limits>
#include <memory>
#include <string>

namespace banc {

namespace mg = tav::magasin;

namespace {

const QString kGroupe = QStringLiteral("inconnue.tav");

struct Options {
    QString dossier;
    int id = 0, postes = 1, sauvegardes = 100, eleves = 300;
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

// One save of one station: its whole time, when it began, and when it
// asked for the group file and was done with it (the system's monotonic
// clock, the same for every process).
struct Sauvegarde {
    double ms = 0;
    qint64 debut = 0, demande = 0, fin = 0; // ns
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
                             QString::number(o.sauvegardes), QString::number(o.eleves)});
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
// write-backs hold the file one at a time: the order in which they end is
// the order in which the lock was handed over.
QPair<int, int> depassements(const QList<Sauvegarde>& s)
{
    int depassees = 0, pire = 0;
    for (const Sauvegarde& a : s) {
        int n = 0;
        for (const Sauvegarde& b : s)
            n += b.demande > a.demande && b.fin < a.fin;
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

} // namespace

int poste(const QStringList& a)
{
    if (a.size() < 5)
        echouer(QStringLiteral("--poste folder id stations saves pupils"));
    Options o{a.at(0), a.at(1).toInt(), a.at(2).toInt(), a.at(3).toInt(), a.at(4).toInt()};
    QStringList miens;
    const QStringList noms = nomsEleves(o.eleves);
    for (int k = o.id; k < noms.size(); k += o.postes)
        miens << mg::nom20(noms.at(k));
    mg::FichierGroupe groupe(o.dossier, kGroupe);
    mg::Drapeau drapeau(o.dossier);
    // The moment each save asks for the group file.
    const QString cheminGroupe = groupe.chemin();
    qint64 demande = 0;
    rt::setObservateurVerrous([&](const QString& chemin, rt::Verrou) {
        if (chemin == cheminGroupe)
            demande = maintenant();
    });

    std::cout << "ready" << std::endl;
    std::string go;
    if (!std::getline(std::cin, go) || go != "go")
        return 3;
    QStringList sauvegardes;
    for (int j = 0; j < o.sauvegardes; ++j) {
        const QString& nom = miens.at(j % miens.size());
        const qint32 efficacite = 1 + (o.id * o.sauvegardes + j) % 300;
        const qint64 debut = maintenant();
        QElapsedTimer t;
        t.start();
        mg::Resultat r;
        if (drapeau.prendre(nom, kGroupe, &r) != mg::Prise::Prise)
            echouer(QStringLiteral("flag of %1: %2").arg(nom, r.raison));
        bool trouve = false;
        verifier(groupe.modifier(
                     nom,
                     [efficacite](tav::FicheEleve& f) {
                         f.nb_faits[1] = static_cast<qint16>(f.nb_faits[1] + 1);
                         f.efficacite = efficacite;
                     },
                     trouve),
                 "write back");
        const qint64 fin = maintenant();
        if (!trouve)
            echouer(nom + QStringLiteral(" missing"));
        if (demande == 0)
            echouer(QStringLiteral("the group file's lock request was not seen"));
        verifier(mg::ajouterProgression(o.dossier, kGroupe, {nom, efficacite, kGroupe}), "progression");
        drapeau.liberer();
        sauvegardes << QStringLiteral("%1,%2,%3,%4").arg(t.nsecsElapsed() / 1000).arg(debut).arg(demande).arg(fin);
    }
    std::cout << "t " << sauvegardes.join(QLatin1Char(';')).toStdString() << std::endl;
    return 0;
}

QList<Ligne> mesurerPostes(const QString& programme, int postes, int sauvegardes, int eleves)
{
    QTemporaryDir racine;
    const QString dossier = racine.path() + QStringLiteral("/programme/");
    // The floor: one station alone, nobody to wait for.
    preparer(dossier, eleves);
    const Bilan seul = lancer(programme, {dossier, 0, 1, sauvegardes, eleves});
    const double unitaire = percentile(seul.temps(), 0.5);

    preparer(dossier, eleves);
    const Bilan tous = lancer(programme, {dossier, 0, postes, sauvegardes, eleves});
    const auto [groupe, progression] = pertes(dossier, postes * sauvegardes);
    const auto [depassees, pire] = depassements(tous.sauvegardes);

    const int n = postes * sauvegardes;
    const QList<double> temps = tous.temps();
    const QString quoi = QStringLiteral("%1 stations saving, ").arg(postes);
    QList<Ligne> l;
    l << Ligne{quoi + QStringLiteral("median save"), n, percentile(temps, 0.5), unitaire};
    l << Ligne{quoi + QStringLiteral("99th percentile"), n, percentile(temps, 0.99), postes * unitaire};
    // A station served in turn waits for each other station once.
    l << Ligne{quoi + QStringLiteral("slowest save"), n, percentile(temps, 1.0), postes * unitaire};
    // All of them, beside the stations saving one after another.
    l << Ligne{quoi + QStringLiteral("all saves"), n, tous.total(), postes * seul.total()};
    l << Ligne{quoi + QStringLiteral("saves lost (group file)"), n, static_cast<double>(groupe), 0, QStringLiteral("saves")};
    l << Ligne{quoi + QStringLiteral("saves lost (progression)"), n, static_cast<double>(progression), 0,
               QStringLiteral("saves")};
    l << Ligne{quoi + QStringLiteral("saves overtaken"), n, static_cast<double>(depassees), 0, QStringLiteral("saves")};
    l << Ligne{quoi + QStringLiteral("most overtakes of one save"), n, static_cast<double>(pire), 0,
               QStringLiteral("saves")};
    for (const Ligne& x : l)
        afficherLigne(x);
    if (depassees > 0)
        std::cout << "  The group file's lock was not handed over in turn: the kernel wakes the station\n"
                     "  that waited longest, but a station asking at the moment the lock is free takes\n"
                     "  it first. The save times above are the tail as measured, not a bound."
                  << std::endl;
    return l;
}

} // namespace banc
