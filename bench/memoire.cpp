// Memory left behind by exercises: a process of its own opens the
// exercises one after the other on the main window's text, as the toolbar
// does, lets each one show, and ends it; its resident memory after the
// first exercise and after the last one are compared. The figures are read
// as the program runs; a second process, whose heap gives back what it can
// before each reading (which the program never asks of it), gives the
// trimmed figures beside them.
#include "bench/banc.h"
#include "bench/mesure.h"

#include "app/etat.h"
#include "app/feuille1.h"
#include "tests/support/environnement.h"
#include "tests/support/exercices.h"
#include "tests/support/texte.h"

#include <QApplication>
#include <QProcess>
#include <QTest>

#include <iostream>
#include <malloc.h>

namespace banc {

namespace {

// The exercises of the toolbar that open on a text alone.
const int kExercices[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

const char* const kTexte = "The lighthouse stands on the rock. Its light turns all night long. Ships pass far away "
                           "on the dark sea. The keeper climbs the stairs every evening. Birds sleep on the cliffs "
                           "near the old tower. In the morning the fog rolls in from the cold water.";

} // namespace

int exercices(const QStringList& arguments)
{
    const int n = arguments.value(0, QStringLiteral("50")).toInt();
    const bool rogner = arguments.contains(QStringLiteral("--rogner"));
    const auto memoire = [rogner] { return memoireResidente(rogner); };
    const bool detail = qEnvironmentVariableIsSet("TAVORO_BANC_DETAIL");
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = tavtest::fenetreAvecTexte(QString::fromLatin1(kTexte));
    f->show();
    (void)QTest::qWaitForWindowExposed(f);
    std::cout << "avant " << memoire() << std::endl;
    int faits = 0;
    QStringList ouverts;
    for (int i = 0; faits < n && i < 20 * n; ++i) {
        const int numero = kExercices[i % std::size(kExercices)];
        if (!tavtest::ouvrirEtFinir(numero))
            continue;
        if (i < static_cast<int>(std::size(kExercices)))
            ouverts << QString::number(numero);
        ++faits;
        // After the first, after one of each kind (each has loaded what
        // its first opening loads once), after all.
        const double mo = memoire();
        if (faits == 1)
            std::cout << "un " << mo << std::endl;
        if (i == static_cast<int>(std::size(kExercices)) - 1)
            std::cout << "chacun " << faits << ' ' << mo << std::endl;
        if (detail)
            std::cerr << "exercise " << numero << ": " << mo << " MB, heap in use "
                      << ::mallinfo2().uordblks / 1024 << " KB, " << QApplication::allWidgets().size() << " widgets"
                      << std::endl;
    }
    std::cout << "tous " << faits << ' ' << memoire() << "\nouverts "
              << ouverts.join(QLatin1Char(',')).toStdString() << std::endl;
    return 0;
}

namespace {

// The readings of one run of the exercises' process; empty when it failed.
QMap<QByteArray, QList<QByteArray>> lancerExercices(const QString& programme, int exercices, bool rogner)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.setProcessEnvironment(environnementPropre());
    QStringList arguments{QStringLiteral("--exercices"), QString::number(exercices)};
    if (rogner)
        arguments << QStringLiteral("--rogner");
    p.start(programme, arguments);
    QMap<QByteArray, QList<QByteArray>> v;
    if (!p.waitForFinished(600000) || p.exitCode() != 0) {
        std::cout << "the exercises' process failed" << std::endl;
        return v;
    }
    for (const QByteArray& ligne : p.readAllStandardOutput().split('\n')) {
        QList<QByteArray> champs = ligne.split(' ');
        if (champs.size() >= 2)
            v.insert(champs.takeFirst(), champs);
    }
    return v;
}

QList<Ligne> lignesMemoire(const QMap<QByteArray, QList<QByteArray>>& v, const QString& suffixe)
{
    const auto mo = [&v](const char* cle) { return v.value(cle).value(v.value(cle).size() - 1).toDouble(); };
    const auto nombre = [&v](const char* cle) { return v.value(cle).value(0).toInt(); };
    const QString unite = QStringLiteral("MB");
    QList<Ligne> l;
    l << Ligne{QStringLiteral("memory after the first exercise") + suffixe, 1, mo("un"), mo("avant"), unite};
    if (v.contains("chacun"))
        l << Ligne{QStringLiteral("memory after one of each kind") + suffixe, nombre("chacun"), mo("chacun"), mo("un"),
                   unite};
    l << Ligne{QStringLiteral("memory after %1 exercises").arg(nombre("tous")) + suffixe, nombre("tous"), mo("tous"),
               v.contains("chacun") ? mo("chacun") : mo("un"), unite};
    return l;
}

} // namespace

QList<Ligne> mesurerMemoire(const QString& programme, int exercices)
{
    const auto telle = lancerExercices(programme, exercices, false);
    const auto rognee = lancerExercices(programme, exercices, true);
    if (telle.isEmpty() || rognee.isEmpty())
        return {};
    std::cout << "exercises opened: " << telle.value("ouverts").value(0).toStdString() << std::endl;
    const QList<Ligne> l = lignesMemoire(telle, QString()) + lignesMemoire(rognee, QStringLiteral(" (trimmed)"));
    for (const Ligne& x : l)
        afficherLigne(x);
    return l;
}

} // namespace banc
