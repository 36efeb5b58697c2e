#include "tests/support/environnement.h"

#include "app/demarrage.h"
#include "app/etat.h"
#include "app/services.h"
#include "app/textes_ui.h"
#include "exercises_cloze/installation.h"
#include "exercises_text/installation.h"
#include "games/installation.h"
#include "pupils/installation.h"
#include "runtime/formes.h"
#include "runtime/hasard.h"
#include "runtime/pointeur.h"
#include "runtime/programme.h"
#include "runtime/style.h"
#include "utilities/demarrage.h"
#include "utilities/etat.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>

namespace tavtest {

Environnement::Environnement() : m_fins(std::make_shared<int>(0))
{
    QDir().mkpath(programme());
    QDir().mkpath(donnees());
    QDir().mkpath(runtime());
    QFile::setPermissions(runtime(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_DATA_HOME", donnees().toUtf8());
    qputenv("XDG_RUNTIME_DIR", runtime().toUtf8());

    rt::Registre::toutDecharger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    tav::reinitialiser_etat();
    tav::reinitialiser_sortie();
    tav::services::table() = {};
    tav::installer_pupils();
    tav::installer_exercices_texte();
    tav::installer_exercices_cloze();
    tav::installer_jeux();
    kal::reinitialiser_etat();
    kal::installer_kalmeno();
    rt::setDossierProgramme(programme());
    rt::reinitialiserFin();
    rt::setHorloge(nullptr);
    rt::scripterTirages({});
    rt::setPointeurEcran(rt::Pointeur::Defaut);
    tav::installer_substitutions_polices();
    // The programs' own style, as their main functions install it.
    if (!rt::legendesSurPlusieursLignes())
        rt::installer_style();
    auto fins = m_fins;
    rt::setCrochetFin([fins] {
        ++*fins;
        // The goodbye box would stay open: the process is not ending.
        rt::Registre::decharger(QStringLiteral("maj"));
    });
}

Environnement::~Environnement()
{
    rt::Registre::toutDecharger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    rt::setCrochetFin(nullptr);
    rt::reinitialiserFin();
}

QString Environnement::programme() const { return m_racine.path() + QStringLiteral("/programme/"); }
QString Environnement::donnees() const { return m_racine.path() + QStringLiteral("/donnees"); }
QString Environnement::runtime() const { return m_racine.path() + QStringLiteral("/run"); }

void Environnement::ecrire(const QString& nom, const QByteArray& octets) const
{
    const QString chemin = programme() + nom;
    QDir().mkpath(QFileInfo(chemin).path());
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(octets);
}

QByteArray Environnement::lire(const QString& nom) const
{
    QFile f(programme() + nom);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

bool Environnement::existe(const QString& nom) const { return QFileInfo::exists(programme() + nom); }

void preparerEtat(const Environnement& env, double facteur)
{
    tav::textes_anglais();
    tav::g.dossier_appli = env.programme();
    tav::g.dossier_commun = env.donnees();
    tav::g.facteur_ecran = facteur;
    tav::g.police_ecran = QStringLiteral("Times New Roman");
    tav::g.verrouillage = 1;
}

} // namespace tavtest
