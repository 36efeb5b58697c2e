// A workstation for the multi-station tests: a separate process (the
// worker in station mode) on a shared program folder, driven one command
// at a time.
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <memory>

namespace tavtest {

inline QString cheminTravailleur() { return qEnvironmentVariable("TAVORO_TRAVAILLEUR"); }

class Poste {
public:
    explicit Poste(const QString& dossier) : m_p(std::make_unique<QProcess>())
    {
        m_p->setProgram(cheminTravailleur());
        m_p->setArguments({QStringLiteral("--dir"), dossier, QStringLiteral("--mode"), QStringLiteral("station")});
        m_p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_p->start();
        m_pret = m_p->waitForStarted(10000) && ligne() == QLatin1String("ready");
    }
    ~Poste()
    {
        if (m_p->state() != QProcess::NotRunning) {
            m_p->write("exit\n");
            if (!m_p->waitForFinished(5000))
                tuer();
        }
    }
    Poste(const Poste&) = delete;
    Poste& operator=(const Poste&) = delete;

    bool pret() const { return m_pret; }

    // The station's answer to one command; empty when it gave none.
    QString commande(const QString& texte)
    {
        m_p->write(texte.toUtf8() + '\n');
        return ligne();
    }
    QString prendre(const QString& nom, const QString& groupe)
    {
        return commande(QStringLiteral("take ") + QString::fromLatin1(nom.toUtf8().toPercentEncoding()) + QLatin1Char(' ')
                        + QString::fromLatin1(groupe.toUtf8().toPercentEncoding()));
    }
    QString liberer() { return commande(QStringLiteral("release")); }
    QString purger() { return commande(QStringLiteral("purge")); }
    // Ends the station as a crash or a power cut would: no release.
    void tuer()
    {
        m_p->kill();
        m_p->waitForFinished(5000);
    }
    // Ends the station the normal way (it releases what it holds).
    bool quitter()
    {
        m_p->write("exit\n");
        return m_p->waitForFinished(5000) && m_p->exitStatus() == QProcess::NormalExit && m_p->exitCode() == 0;
    }

private:
    QString ligne()
    {
        while (!m_p->canReadLine()) {
            if (!m_p->waitForReadyRead(10000))
                return {};
        }
        return QString::fromUtf8(m_p->readLine()).trimmed();
    }

    std::unique_ptr<QProcess> m_p;
    bool m_pret = false;
};

} // namespace tavtest
