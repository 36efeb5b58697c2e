/*
 * Holds the program's process-wide state: its folders and arguments, the release callbacks, the
 * help windows and the ending flag. Other code registers callbacks and windows as it runs; fin()
 * then raises the flag, runs the callbacks, closes the windows and leaves through the hook or
 * _Exit. Nothing here is locked, so calls must not overlap between threads.
 */
#include "runtime/programme.h"

#include <QCoreApplication>
#include <QList>
#include <QPair>
#include <QDir>
#include <QMap>
#include <QPointer>
#include <QStandardPaths>
#include <cstdio>
#ifdef TAVORO_SANITIZE
#include <sanitizer/lsan_interface.h>
#endif
#include <cstdlib>

namespace rt {

namespace {
QString s_dossier;
QString s_lancement;
// Keyed by increasing id, so the end runs the callbacks in the order they were added.
QMap<int, std::function<void()>> s_ressources;
int s_prochainId = 1;
// A QPointer turns null when its window is deleted, so a help window may go away without being
// taken off the list.
QList<QPointer<QWidget>> s_aides;
bool s_fin = false;
std::function<void()> s_crochet;

QString avecBarre(QString d)
{
    if (!d.endsWith(QLatin1Char('/')))
        d += QLatin1Char('/');
    return d;
}
} // namespace

QString dossierProgramme()
{
    if (s_dossier.isEmpty())
        s_dossier = avecBarre(QCoreApplication::applicationDirPath());
    return s_dossier;
}

void setDossierProgramme(const QString& dossier) { s_dossier = avecBarre(dossier); }

QString dossierLancement()
{
    // Fixed at the first call: unless the folder was set beforehand, that call must come before
    // anything changes the current folder.
    if (s_lancement.isEmpty())
        s_lancement = QDir::currentPath();
    return s_lancement;
}

void setDossierLancement(const QString& dossier) { s_lancement = dossier; }

static QStringList s_arguments;

QStringList argumentsProgramme() { return s_arguments; }
void setArgumentsProgramme(const QStringList& arguments) { s_arguments = arguments; }

QString dossierDonnees()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

int ajouterRessource(std::function<void()> liberer)
{
    const int id = s_prochainId++;
    s_ressources.insert(id, std::move(liberer));
    return id;
}

void retirerRessource(int id) { s_ressources.remove(id); }

void ajouterFenetreAide(QWidget* w) { s_aides.append(w); }

void fermerFenetresAide()
{
    // Works on a copy with the list already emptied, so a close that adds or closes help windows
    // cannot disturb the loop.
    const auto aides = s_aides;
    s_aides.clear();
    for (const QPointer<QWidget>& w : aides)
        if (w)
            w->close();
}

void fin()
{
    if (s_fin)
        return;
    // Raised before any callback or window runs, so a fin() called from one of them returns at
    // once.
    s_fin = true;
    // The callbacks run from a copy: one that calls retirerRessource() changes only the emptied
    // map, not the one being walked.
    const auto ressources = s_ressources;
    s_ressources.clear();
    for (const auto& liberer : ressources)
        if (liberer)
            liberer();
    fermerFenetresAide();
    // With a hook the process survives and s_fin stays true, so a later fin() does nothing until
    // reinitialiserFin().
    if (s_crochet) {
        s_crochet();
        return;
    }
    // _Exit need not write out buffered C streams, so they are flushed first.
    std::fflush(nullptr);
#ifdef TAVORO_SANITIZE
    // _Exit runs no exit handler, the leak check's among them: it is run
    // here, and a leak ends the process with the sanitizer's report.
    __lsan_do_leak_check();
#endif
    std::_Exit(0);
}

bool finEnCours() { return s_fin; }

void setCrochetFin(std::function<void()> crochet) { s_crochet = std::move(crochet); }

void reinitialiserFin() { s_fin = false; }

QString nomDuSysteme(const QString& noyau)
{
    static const QList<QPair<QString, QString>> noms = {{QStringLiteral("linux"), QStringLiteral("Linux")},
                                                         {QStringLiteral("darwin"), QStringLiteral("macOS")},
                                                         {QStringLiteral("macos"), QStringLiteral("macOS")},
                                                         {QStringLiteral("winnt"), QStringLiteral("Windows")},
                                                         {QStringLiteral("freebsd"), QStringLiteral("FreeBSD")}};
    for (const auto& [n, nom] : noms)
        if (noyau == n)
            return nom;
    QString systeme = noyau;
    // An empty name is returned as it is, since it has no first character to index.
    if (!systeme.isEmpty())
        systeme[0] = systeme[0].toUpper();
    return systeme;
}

} // namespace rt
