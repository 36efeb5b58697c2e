// Memory left behind by exercises: a process of its own opens the
// exercises one after the other on the main window's text, as the toolbar
// does, lets each one show, and ends it; its resident memory after the
// first exercise and after the last one are compared.
#include "bench/banc.h"
#include "bench/mesure.h"

#include "app/etat.h"
#include "app/feuille1.h"
#include "app/lanceur.h"
#include "exercises_text/exercice.h"
#include "runtime/formes.h"
#include "tests/support/environnement.h"
#include "tests/support/texte.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <iostream>

namespace banc {

namespace {

// The exercises of the toolbar that open on a text alone.
const int kExercices[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

const char* const kTexte = "The lighthouse stands on the rock. Its light turns all night long. Ships pass far away "
                           "on the dark sea. The keeper climbs the stairs every evening. Birds sleep on the cliffs "
                           "near the old tower. In the morning the fog rolls in from the cold water.";

// The exercise window now open, if any.
tav::FenetreExercice* ouverte()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* e = qobject_cast<tav::FenetreExercice*>(w); e && rt::Registre::existante(e->objectName()) == e)
            return e;
    return nullptr;
}

// Opens exercise `numero` and ends it; false when it opened nothing.
bool ouvrirEtFinir(int numero)
{
    // A box an exercise opens at its start (a file to choose, a message)
    // is answered by its cancel or OK button.
    QTimer fermeBoites;
    QObject::connect(&fermeBoites, &QTimer::timeout, [] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            d->done(0);
        else if (QWidget* m = QApplication::activeModalWidget())
            rt::Registre::decharger(m);
    });
    fermeBoites.start(50);
    tav::lancer_exercice(numero);
    tav::FenetreExercice* e = ouverte();
    if (!e)
        return false;
    (void)QTest::qWaitForWindowExposed(e);
    QTest::qWait(50);
    e->fermer();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    return true;
}

} // namespace

int exercices(const QStringList& arguments)
{
    const int n = arguments.value(0, QStringLiteral("50")).toInt();
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = tavtest::fenetreAvecTexte(QString::fromLatin1(kTexte));
    f->show();
    (void)QTest::qWaitForWindowExposed(f);
    const double avant = memoireResidente();
    double apresUn = -1;
    int faits = 0;
    QStringList ouverts;
    for (int i = 0; faits < n && i < 20 * n; ++i) {
        const int numero = kExercices[i % std::size(kExercices)];
        if (!ouvrirEtFinir(numero))
            continue;
        if (i < static_cast<int>(std::size(kExercices)))
            ouverts << QString::number(numero);
        if (++faits == 1)
            apresUn = memoireResidente();
    }
    std::cout << "avant " << avant << "\nun " << apresUn << "\ntous " << memoireResidente() << "\nfaits " << faits
              << "\nouverts " << ouverts.join(QLatin1Char(',')).toStdString() << std::endl;
    return 0;
}

QList<Ligne> mesurerMemoire(const QString& programme, int exercices)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(programme, {QStringLiteral("--exercices"), QString::number(exercices)});
    if (!p.waitForFinished(600000) || p.exitCode() != 0) {
        std::cout << "the exercises' process failed" << std::endl;
        return {};
    }
    QMap<QByteArray, QByteArray> v;
    for (const QByteArray& ligne : p.readAllStandardOutput().split('\n')) {
        const qsizetype blanc = ligne.indexOf(' ');
        if (blanc > 0)
            v.insert(ligne.left(blanc), ligne.mid(blanc + 1));
    }
    std::cout << "exercises opened: " << v.value("ouverts").toStdString() << std::endl;
    const int faits = v.value("faits").toInt();
    QList<Ligne> l;
    l << Ligne{QStringLiteral("memory after the first exercise"), 1, v.value("un").toDouble(),
               v.value("avant").toDouble(), QStringLiteral("MB")};
    l << Ligne{QStringLiteral("memory after %1 exercises").arg(faits), faits, v.value("tous").toDouble(),
               v.value("un").toDouble(), QStringLiteral("MB")};
    for (const Ligne& x : l)
        afficherLigne(x);
    return l;
}

} // namespace banc
