// A timer control: it runs only while it is enabled AND its interval is
// above 0 (a Qt timer of interval 0 would fire continuously). Turning it
// off and on again restarts the count. It does not tick while the program
// waits for another station (attendreSansFiger).
#pragma once

#include <QObject>
#include <QTimer>

namespace rt {

class Minuterie : public QObject {
    Q_OBJECT
public:
    explicit Minuterie(QObject* parent = nullptr, const QString& nom = QString());

    bool enabled() const { return m_actif; }
    void setEnabled(bool actif);
    int interval() const { return m_intervalle; }
    void setInterval(int ms);
    // True while the underlying timer actually counts.
    bool enMarche() const { return m_timer.isActive(); }

signals:
    void tick();

private:
    void mettreAJour();
    QTimer m_timer;
    bool m_actif = false;
    int m_intervalle = 0;
};

} // namespace rt
