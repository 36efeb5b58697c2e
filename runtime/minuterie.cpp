#include "runtime/minuterie.h"

#include "runtime/attente.h"

namespace rt {

Minuterie::Minuterie(QObject* parent, const QString& nom) : QObject(parent)
{
    setObjectName(nom);
    // No tick while the program waits for another station: its handler
    // would run in the middle of the handler that waits. The next tick
    // comes one interval later.
    connect(&m_timer, &QTimer::timeout, this, [this] {
        if (!attenteEnCours())
            emit tick();
    });
}

void Minuterie::setEnabled(bool actif)
{
    const bool relancer = actif != m_actif || !actif;
    m_actif = actif;
    if (relancer)
        m_timer.stop();
    mettreAJour();
}

void Minuterie::setInterval(int ms)
{
    m_intervalle = ms;
    m_timer.stop();
    mettreAJour();
}

void Minuterie::mettreAJour()
{
    if (m_actif && m_intervalle > 0) {
        if (!m_timer.isActive())
            m_timer.start(m_intervalle);
    } else {
        m_timer.stop();
    }
}

} // namespace rt
