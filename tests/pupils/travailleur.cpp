// One workstation for the multi-process tests: a separate process working
// on a shared program folder through the pupils store, as a station does.
//
//   travailleur --dir D --id I --mode M [--iters K] [--seed S] [--groupe G]
//
// Barrier modes (append, samenames, own, shared, churn, fold, progress) print
// "ready", wait for the line "go" so that all workers start together, work,
// then print one summary line "ok ..." and exit 0. Any inconsistency they
// see prints "FAIL seed=S: reason" and exits 2.
//
// Mode station answers one line per command read on stdin, for the tests
// that drive several stations step by step:
//   take <name> <group>   -> taken | refused | error <reason>
//   release               -> released
//   purge                 -> purged <n>
//   lock <file>           -> locked | refused | error <reason>
//                            (a file of the folder, locked whole for
//                            writing without waiting, held until unlock)
//   unlock                -> unlocked
//   await <fifo> <then>   -> waiting; then, once a byte comes through
//                            the FIFO, lets the locked file go, after
//                            deleting its name while it is still locked
//                            (then "delete", as the group erase does) or
//                            not ("unlock"), and answers nothing more
//   replace <file> <text> -> temporary <path>, then, after any line read,
//                            replaced | error <reason>
//                            (the file replaced by the text as every
//                            replacement writes, stopped once its
//                            temporary is written and before its rename:
//                            killed meanwhile, the station leaves it)
//   exit
// (name and group percent-encoded in UTF-8, so blanks and odd characters
// travel intact).
#include "pupils/magasin.h"
#include "runtime/enregistrements.h"
#include "runtime/fichiers.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <random>
#include <string>
#include <thread>
#include <unistd.h>

using namespace tav;
using namespace tav::magasin;

namespace {

struct Options {
    QString dossier;
    int id = 0;
    QString mode;
    int iterations = 100;
    quint32 graine = 1;
    QString groupe = QStringLiteral("cm1.tav");
};

Options g_options;
std::mt19937 g_hasard;

void dire(const QString& ligne)
{
    std::cout << ligne.toStdString() << std::endl;
}

[[noreturn]] void echouer(const QString& raison)
{
    dire(QStringLiteral("FAIL seed=%1 id=%2: %3").arg(g_options.graine).arg(g_options.id).arg(raison));
    std::exit(2);
}

void verifier(const Resultat& r, const char* quoi)
{
    if (!r.ok())
        echouer(QStringLiteral("%1: status %2, %3: %4")
                    .arg(QLatin1String(quoi))
                    .arg(static_cast<int>(r.statut))
                    .arg(r.fichier, r.raison));
}

// 0 to 2 ms, so that the stations interleave differently at every run.
void pauseAuHasard()
{
    std::this_thread::sleep_for(std::chrono::microseconds(g_hasard() % 2001));
}

void attendreDepart()
{
    dire(QStringLiteral("ready"));
    std::string ligne;
    if (!std::getline(std::cin, ligne) || ligne != "go")
        std::exit(3);
}

// The record the append mode writes for worker i, pupil j; the test
// derives it the same way to check every byte came through.
FicheEleve ficheAjout(int i, int j)
{
    FicheEleve f;
    f.nom = nom20(QStringLiteral("W%1_%2").arg(i).arg(j));
    f.vitesse = i * 1000 + j;
    for (int k = 1; k <= 15; ++k) {
        f.notes[k] = static_cast<qint16>(k);
        f.nb_faits[k] = static_cast<qint16>(j % 7);
    }
    return f;
}

int modeAjout(FichierGroupe& groupe)
{
    for (int j = 0; j < g_options.iterations; ++j) {
        bool ajoute = false;
        verifier(groupe.ajouterSiAbsent(ficheAjout(g_options.id, j), ajoute), "append");
        if (!ajoute)
            echouer(QStringLiteral("W%1_%2 found before it was added").arg(g_options.id).arg(j));
        pauseAuHasard();
    }
    dire(QStringLiteral("ok added=%1").arg(g_options.iterations));
    return 0;
}

int modeMemesNoms(FichierGroupe& groupe)
{
    QList<int> ordre;
    for (int n = 0; n < 30; ++n)
        ordre << n;
    std::shuffle(ordre.begin(), ordre.end(), g_hasard);
    int ajoutes = 0;
    for (const int n : ordre) {
        FicheEleve f;
        f.nom = nom20(QStringLiteral("S%1").arg(n));
        f.vitesse = g_options.id;
        bool ajoute = false;
        verifier(groupe.ajouterSiAbsent(f, ajoute), "append if absent");
        if (ajoute)
            ++ajoutes;
        pauseAuHasard();
    }
    dire(QStringLiteral("ok added=%1").arg(ajoutes));
    return 0;
}

// Take the pupil's flag, load, fold, write back, release: what a station
// does for every exercise of its pupil.
void travaillerSur(FichierGroupe& groupe, Drapeau& drapeau, const QString& nom)
{
    Resultat r;
    const Prise p = drapeau.prendre(nom, g_options.groupe, &r);
    if (p != Prise::Prise)
        echouer(QStringLiteral("own pupil %1 not taken (%2): %3").arg(nom).arg(static_cast<int>(p)).arg(r.raison));
    pauseAuHasard();
    FicheEleve f;
    bool trouve = false;
    verifier(groupe.lire(nom, f, trouve), "read");
    if (!trouve)
        echouer(QStringLiteral("own pupil %1 missing").arg(nom));
    f.nb_faits[1] = static_cast<qint16>(f.nb_faits[1] + 1);
    f.vitesse += 10;
    pauseAuHasard();
    verifier(groupe.reecrire(f, trouve), "write back");
    if (!trouve)
        echouer(QStringLiteral("own pupil %1 missing at write-back").arg(nom));
    drapeau.liberer();
}

int modePropres(FichierGroupe& groupe)
{
    Drapeau drapeau(g_options.dossier);
    for (int j = 0; j < g_options.iterations; ++j) {
        for (int p = 0; p < 4; ++p) {
            travaillerSur(groupe, drapeau, QStringLiteral("O%1_%2").arg(g_options.id).arg(p));
            pauseAuHasard();
        }
    }
    dire(QStringLiteral("ok updated=%1").arg(4 * g_options.iterations));
    return 0;
}

int modePartage(FichierGroupe& groupe)
{
    const QByteArray marqueur = QFile::encodeName(g_options.dossier + QStringLiteral("marker"));
    const QString nom = QStringLiteral("Shared");
    Drapeau drapeau(g_options.dossier);
    int pris = 0;
    int refuses = 0;
    QElapsedTimer chrono;
    chrono.start();
    // At most 2000 takes each, so the 16-bit count of 8 workers stays far
    // from saturation and the sum can be checked exactly.
    while (chrono.elapsed() < 2000 && pris < 2000) {
        Resultat r;
        const Prise p = drapeau.prendre(nom, g_options.groupe, &r);
        if (p == Prise::Refusee) {
            ++refuses;
            pauseAuHasard();
            continue;
        }
        if (p == Prise::Erreur)
            echouer(QStringLiteral("take failed: %1: %2").arg(r.fichier, r.raison));
        // Only the holder may get here: the marker made with O_EXCL proves
        // that no two stations hold the pupil at the same time.
        const int m = ::open(marqueur.constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
        if (m < 0)
            echouer(errno == EEXIST ? QStringLiteral("two holders of the shared pupil")
                                    : QStringLiteral("marker: %1").arg(errno));
        ::close(m);
        FicheEleve f;
        bool trouve = false;
        verifier(groupe.lire(nom, f, trouve), "read");
        if (!trouve)
            echouer(QStringLiteral("shared pupil missing"));
        f.nb_faits[1] = static_cast<qint16>(f.nb_faits[1] + 1);
        pauseAuHasard();
        verifier(groupe.reecrire(f, trouve), "write back");
        if (!trouve)
            echouer(QStringLiteral("shared pupil missing at write-back"));
        FicheProgression prog;
        prog.nom = f.nom;
        prog.efficacite = 1 + g_options.id;
        verifier(ajouterProgression(g_options.dossier, g_options.groupe, prog), "progression");
        if (::unlink(marqueur.constData()) != 0)
            echouer(QStringLiteral("marker vanished while held"));
        drapeau.liberer();
        ++pris;
        pauseAuHasard();
    }
    dire(QStringLiteral("ok took=%1 refused=%2").arg(pris).arg(refuses));
    return 0;
}

// Every station folds a mark into the one shared pupil's record, without
// busy flags, each read and write-back one locked step: no fold may be
// lost. Each save is timed, from its lock request to the end of its write.
int modeCumul(FichierGroupe& groupe)
{
    const QString nom = nom20(QStringLiteral("Shared"));
    double plusLente = 0;
    for (int j = 0; j < g_options.iterations; ++j) {
        QElapsedTimer t;
        t.start();
        bool trouve = false;
        verifier(groupe.modifier(nom, [](FicheEleve& f) { f.nb_faits[1] = static_cast<qint16>(f.nb_faits[1] + 1); },
                                 trouve),
                 "fold");
        plusLente = std::max(plusLente, t.nsecsElapsed() / 1e6);
        if (!trouve)
            echouer(QStringLiteral("shared pupil missing"));
        pauseAuHasard();
    }
    dire(QStringLiteral("ok folded=%1 slowest=%2").arg(g_options.iterations).arg(qRound(plusLente)));
    return 0;
}

int modeRemous(FichierGroupe& groupe)
{
    FicheEleve f;
    f.nom = nom20(QStringLiteral("Churn"));
    for (int j = 0; j < g_options.iterations; ++j) {
        int supprimes = 0;
        verifier(groupe.supprimer(f.nom, supprimes), "delete");
        if (supprimes != 1)
            echouer(QStringLiteral("deleted %1 Churn records").arg(supprimes));
        pauseAuHasard();
        bool ajoute = false;
        f.vitesse = j;
        verifier(groupe.ajouterSiAbsent(f, ajoute), "append if absent");
        if (!ajoute)
            echouer(QStringLiteral("Churn still there after its deletion"));
        pauseAuHasard();
    }
    dire(QStringLiteral("ok churned=%1").arg(g_options.iterations));
    return 0;
}

int modeProgression()
{
    for (int j = 0; j < g_options.iterations; ++j) {
        FicheProgression p;
        p.nom = QStringLiteral("P%1").arg(g_options.id);
        p.efficacite = (g_options.id * 10 + j) % 300;
        verifier(ajouterProgression(g_options.dossier, g_options.groupe, p), "progression");
        pauseAuHasard();
    }
    dire(QStringLiteral("ok appended=%1").arg(g_options.iterations));
    return 0;
}

QString argument(const QString& texte) { return QString::fromUtf8(QByteArray::fromPercentEncoding(texte.toUtf8())); }

int modeStation()
{
    Drapeau drapeau(g_options.dossier);
    rt::FichierEnregistrements tenu;
    dire(QStringLiteral("ready"));
    std::string ligne;
    while (std::getline(std::cin, ligne)) {
        const QStringList mots = QString::fromStdString(ligne).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (mots.isEmpty())
            continue;
        const QString commande = mots.first();
        if (commande == QLatin1String("take") && mots.size() == 3) {
            Resultat r;
            switch (drapeau.prendre(argument(mots[1]), argument(mots[2]), &r)) {
            case Prise::Prise:
                dire(QStringLiteral("taken"));
                break;
            case Prise::Refusee:
                dire(QStringLiteral("refused"));
                break;
            case Prise::Erreur:
                dire(QStringLiteral("error ") + r.raison);
                break;
            }
        } else if (commande == QLatin1String("release")) {
            drapeau.liberer();
            dire(QStringLiteral("released"));
        } else if (commande == QLatin1String("lock") && mots.size() == 2) {
            if (!tenu.ouvrir(g_options.dossier + argument(mots[1]), true)) {
                dire(QStringLiteral("error ") + tenu.raison());
                continue;
            }
            switch (tenu.verrouiller(rt::Verrou::Exclusif, 0, 0)) {
            case rt::Verrouillage::Obtenu:
                dire(QStringLiteral("locked"));
                break;
            case rt::Verrouillage::Refuse:
                tenu.fermer();
                dire(QStringLiteral("refused"));
                break;
            case rt::Verrouillage::Erreur:
                dire(QStringLiteral("error ") + tenu.raison());
                tenu.fermer();
                break;
            }
        } else if (commande == QLatin1String("await") && mots.size() == 3) {
            // Read and written at once: the open never waits for the
            // other end.
            const int fifo = ::open(QFile::encodeName(argument(mots[1])).constData(), O_RDWR | O_CLOEXEC);
            if (fifo < 0) {
                dire(QStringLiteral("error ") + QString::fromLocal8Bit(std::strerror(errno)));
                continue;
            }
            dire(QStringLiteral("waiting"));
            char octet = 0;
            while (::read(fifo, &octet, 1) < 0 && errno == EINTR) {
            }
            ::close(fifo);
            if (mots[2] == QLatin1String("delete"))
                static_cast<void>(tenu.supprimerNom());
            tenu.fermer();
        } else if (commande == QLatin1String("replace") && mots.size() == 3) {
            rt::setObservateurRemplacements([](const QString& temporaire) {
                dire(QStringLiteral("temporary ") + QString::fromLatin1(temporaire.toUtf8().toPercentEncoding()));
                std::string suite;
                std::getline(std::cin, suite);
            });
            QString raison;
            const bool fait =
                rt::remplacerFichier(g_options.dossier + argument(mots[1]), argument(mots[2]).toUtf8(), &raison);
            rt::setObservateurRemplacements({});
            dire(fait ? QStringLiteral("replaced") : QStringLiteral("error ") + raison);
        } else if (commande == QLatin1String("unlock")) {
            tenu.fermer();
            dire(QStringLiteral("unlocked"));
        } else if (commande == QLatin1String("purge")) {
            dire(QStringLiteral("purged %1").arg(Drapeau::purger(g_options.dossier)));
        } else if (commande == QLatin1String("exit")) {
            break;
        } else {
            dire(QStringLiteral("unknown command"));
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        const QString& cle = args[i];
        const QString& valeur = args[i + 1];
        if (cle == QLatin1String("--dir"))
            g_options.dossier = valeur.endsWith(QLatin1Char('/')) ? valeur : valeur + QLatin1Char('/');
        else if (cle == QLatin1String("--id"))
            g_options.id = valeur.toInt();
        else if (cle == QLatin1String("--mode"))
            g_options.mode = valeur;
        else if (cle == QLatin1String("--iters"))
            g_options.iterations = valeur.toInt();
        else if (cle == QLatin1String("--seed"))
            g_options.graine = valeur.toUInt();
        else if (cle == QLatin1String("--groupe"))
            g_options.groupe = valeur;
    }
    if (g_options.dossier.isEmpty() || g_options.mode.isEmpty()) {
        std::cerr << "usage: travailleur --dir D --id I --mode M [--iters K] [--seed S] [--groupe G]" << std::endl;
        return 3;
    }
    g_hasard.seed(g_options.graine);

    if (g_options.mode == QLatin1String("station"))
        return modeStation();

    FichierGroupe groupe(g_options.dossier, g_options.groupe);
    attendreDepart();
    if (g_options.mode == QLatin1String("append"))
        return modeAjout(groupe);
    if (g_options.mode == QLatin1String("samenames"))
        return modeMemesNoms(groupe);
    if (g_options.mode == QLatin1String("own"))
        return modePropres(groupe);
    if (g_options.mode == QLatin1String("shared"))
        return modePartage(groupe);
    if (g_options.mode == QLatin1String("churn"))
        return modeRemous(groupe);
    if (g_options.mode == QLatin1String("fold"))
        return modeCumul(groupe);
    if (g_options.mode == QLatin1String("progress"))
        return modeProgression();
    echouer(QStringLiteral("unknown mode ") + g_options.mode);
}
