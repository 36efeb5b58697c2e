/*
 * Draws come from one shared generator unless scripted values are queued, and the clock counts
 * from midnight unless a replacement function is set. The real clock reads the time of day once,
 * at first use, then adds monotonic elapsed time, so it runs past 86400 instead of wrapping.
 */
#include "runtime/hasard.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QThread>
#include <QTime>
#include <random>

namespace rt {

namespace {
std::mt19937& generateur()
{
    // The fixed seed gives the same sequence in each run until Randomize() is called.
    static std::mt19937 g(12345u);
    return g;
}
QList<float> s_scripts;
std::function<double()> s_horloge;

struct Origine {
    QElapsedTimer ecoule;
    double depuisMinuit;
    Origine()
    {
        ecoule.start();
        depuisMinuit = QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
    }
};
Origine& origine()
{
    static Origine o;
    return o;
}
} // namespace

void Randomize()
{
    generateur().seed(static_cast<unsigned>(QDateTime::currentMSecsSinceEpoch() & 0xffffffffu));
}

float Rnd()
{
    if (!s_scripts.isEmpty())
        return s_scripts.takeFirst();
    std::uniform_real_distribution<float> d(0.0f, 1.0f);
    float x = d(generateur());
    // Rounding to float can yield exactly 1.0; folding it to 0 keeps the range half open.
    return x >= 1.0f ? 0.0f : x;
}

void scripterTirages(const QList<float>& tirages) { s_scripts = tirages; }

double Timer()
{
    if (s_horloge)
        return s_horloge();
    const Origine& o = origine();
    return o.depuisMinuit + o.ecoule.elapsed() / 1000.0;
}

void setHorloge(std::function<double()> horloge) { s_horloge = std::move(horloge); }

void attendre_horloge(double secondes)
{
    const double debut = Timer();
    QElapsedTimer reel;
    reel.start();
    const qint64 secours = static_cast<qint64>(secondes * 1000) + 1000;
    while (Timer() - debut < secondes && reel.elapsed() < secours)
        QThread::usleep(500);
}

} // namespace rt
