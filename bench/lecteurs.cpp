// The readers of the program folder's files over big files: each reader
// on the shape of content that costs it most (found by a first reading of
// every shape at 1 MB), at 100 KB and at 1 MB, beside the floor of the
// same bytes cut at every separator, each piece made a text, in bare Qt
// (the files written and read back with QFile when the reader is given
// files). A reader whose time grows faster than its file shows in the
// growth lines.
#include "bench/banc.h"
#include "bench/mesure.h"

#include "tests/support/environnement.h"
#include "tests/support/lecteurs.h"

#include <QFile>

namespace banc {

namespace {

double lecture(const tavtest::LecteurContenu& l, const tavtest::Environnement& env, const QByteArray& octets)
{
    QElapsedTimer t;
    t.start();
    l.lire(env, octets);
    return ms(t);
}

double lectureNue(const tavtest::LecteurContenu& l, const tavtest::Environnement& env, const QByteArray& octets)
{
    QElapsedTimer t;
    t.start();
    QByteArray lu = octets;
    for (int i = 0; i < l.fichiers; ++i) {
        const QString chemin = env.programme() + QStringLiteral("plancher%1.dat").arg(i);
        QFile f(chemin);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(octets) != octets.size())
            return -1;
        f.close();
        if (!f.open(QIODevice::ReadOnly))
            return -1;
        lu = f.readAll();
    }
    QStringList morceaux;
    qsizetype debut = 0;
    for (qsizetype i = 0; i <= lu.size(); ++i) {
        const char c = i < lu.size() ? lu.at(i) : ',';
        if (c == ',' || c == '\r' || c == '\n' || c == ' ') {
            morceaux << QString::fromLatin1(lu.constData() + debut, i - debut);
            debut = i + 1;
        }
    }
    return morceaux.isEmpty() ? -1 : ms(t);
}

} // namespace

QStringList nomsLecteurs()
{
    QStringList noms;
    for (const tavtest::LecteurContenu& l : tavtest::lecteursContenu())
        noms << QStringLiteral("reading: ") + QString::fromLatin1(l.nom);
    return noms;
}

QList<Ligne> mesurerLecteurs(int fois, const QString& action)
{
    constexpr qsizetype kMega = 1024 * 1024;
    QList<Ligne> lignes;
    for (const tavtest::LecteurContenu& l : tavtest::lecteursContenu()) {
        const QString nom = QStringLiteral("reading: ") + QString::fromLatin1(l.nom);
        if (!nom.contains(action))
            continue;
        tavtest::Environnement env;
        tavtest::preparerEtat(env);
        const tavtest::FormeContenu* pire = nullptr;
        double plusLong = -1;
        for (const tavtest::FormeContenu& f : tavtest::formesCouteuses()) {
            const double t = lecture(l, env, f.octets(kMega));
            if (t > plusLong) {
                plusLong = t;
                pire = &f;
            }
        }
        for (const qsizetype taille : {qsizetype(100 * 1024), kMega}) {
            const QByteArray octets = pire->octets(taille);
            const Paires p = enAlternance(
                fois, [&] { return lecture(l, env, octets); }, [&] { return lectureNue(l, env, octets); });
            ajouterPaires(lignes, nom + QStringLiteral(" (") + QString::fromLatin1(pire->nom) + QLatin1Char(')'),
                          static_cast<int>(taille / 1024), p);
        }
    }
    return lignes;
}

} // namespace banc
