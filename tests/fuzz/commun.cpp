#include "tests/fuzz/commun.h"

#include "app/etat.h"
#include "app/textes_ui.h"
#include "runtime/enregistrements.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>

namespace fuzz {

namespace {

// The processor time one input may cost a reader: a loaded machine shares
// its processors out more slowly, but does not make a reader's work more.
// Replayed alone, the slowest inputs kept so far take about half of it in
// this unoptimised, instrumented build.
constexpr qint64 kLimiteCalculMs = 1000;

qint64 tempsCalculMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<qint64>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

QTemporaryDir* racine()
{
    // Deleted by the exit handlers: libFuzzer ends the process with exit().
    static std::unique_ptr<QTemporaryDir> r = [] {
        const QString base = QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QStringLiteral("/dev/shm")
                                                                                : QDir::tempPath();
        return std::make_unique<QTemporaryDir>(base + QStringLiteral("/tavoro-fuzz-XXXXXX"));
    }();
    if (!r->isValid()) {
        std::fprintf(stderr, "no temporary folder: %s\n", qPrintable(r->errorString()));
        std::abort();
    }
    return r.get();
}

} // namespace

QString dossier() { return racine()->path() + QLatin1Char('/'); }

void ecrire(const QString& nom, const QByteArray& octets)
{
    const QString chemin = dossier() + nom;
    QDir().mkpath(QFileInfo(chemin).absolutePath());
    QFile f(chemin);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(octets) != octets.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(chemin));
        std::abort();
    }
}

QByteArray lire(const QString& nom)
{
    QFile f(dossier() + nom);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool existe(const QString& nom) { return QFileInfo::exists(dossier() + nom); }

void vider()
{
    QDir d(dossier());
    for (const QFileInfo& fi : d.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (fi.isDir() && !fi.isSymLink())
            QDir(fi.filePath()).removeRecursively();
        else
            QFile::remove(fi.filePath());
    }
}

void seul(const QString& nom, const QByteArray& octets)
{
    vider();
    preparerEtat();
    ecrire(nom, octets);
}

QByteArray enregistrements(const QByteArray& octets, int longueur)
{
    const qint64 n = rt::nombreEnregistrements(octets.size(), longueur);
    QByteArray r = octets.left(n * longueur);
    r.append(QByteArray(n * longueur - r.size(), '\0'));
    return r;
}

void preparerEtat()
{
    tav::reinitialiser_etat();
    tav::textes_anglais();
    tav::g.dossier_appli = dossier();
    tav::g.dossier_commun = dossier() + QStringLiteral("commun");
    tav::g.langue = QStringLiteral("English");
    tav::g.facteur_ecran = 1.0;
}

void echec(const char* fichier, int ligne, const char* condition, const QString& detail)
{
    std::fprintf(stderr, "\n%s:%d: failed: %s\n", fichier, ligne, condition);
    if (!detail.isEmpty())
        std::fprintf(stderr, "  %s\n", detail.toUtf8().constData());
    std::fflush(stderr);
    std::abort();
}

} // namespace fuzz

// libFuzzer's call of each target, put through this one by the linker
// (--wrap, tests/fuzz/CMakeLists.txt): the input fails when the target
// took more than its processor time, and libFuzzer keeps it as it keeps a
// crash.
extern "C" int __real_LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille);
extern "C" int __wrap_LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille)
{
    const qint64 avant = fuzz::tempsCalculMs();
    const int r = __real_LLVMFuzzerTestOneInput(donnees, taille);
    const qint64 duree = fuzz::tempsCalculMs() - avant;
    if (duree > fuzz::kLimiteCalculMs)
        fuzz::echec(__FILE__, __LINE__, "processor time within the limit",
                    QStringLiteral("%1 ms for one input of %2 bytes (at most %3 ms)")
                        .arg(duree)
                        .arg(taille)
                        .arg(fuzz::kLimiteCalculMs));
    return r;
}
