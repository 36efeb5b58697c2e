#include "pupils/drapeaux.h"

#include "app/etat.h"
#include "pupils/groupe.h"
#include "pupils/magasin.h"
#include "runtime/chemins.h"
#include "runtime/echec_fichier.h"
#include "runtime/messages.h"
#include "runtime/programme.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <memory>
#include <sys/stat.h>

namespace tav {

namespace {
std::unique_ptr<magasin::Drapeau>& drapeau()
{
    static std::unique_ptr<magasin::Drapeau> d;
    return d;
}

int& ressource()
{
    static int id = 0;
    return id;
}

QString message_occupe()
{
    if (g.langue == QStringLiteral("Français"))
        return QStringLiteral("Cet élève est entrain de travailler! ");
    if (g.langue == QStringLiteral("Deutsch"))
        return QStringLiteral("Dieser Schüler arbeitet!");
    if (g.langue == QLatin1String("Italiano"))
        return QStringLiteral("Questo alunno lavora!");
    if (g.langue == QStringLiteral("Española"))
        return QStringLiteral("Este alumno trabaja!");
    return QStringLiteral("This pupil is working!");
}
} // namespace

QString dossier_flags() { return rt::resoudre(g.dossier_appli, QStringLiteral("flags")) + QLatin1Char('/'); }

namespace {
// Makes the flags folder when it is missing (one level: a program folder
// that is gone is not made again here); 0 when it is there, else the
// system's error number.
int faire_dossier_flags()
{
    const QString dossier = dossier_flags();
    if (QFileInfo(dossier).isDir())
        return 0;
    if (::mkdir(QFile::encodeName(dossier).constData(), 0777) == 0 || errno == EEXIST)
        return 0;
    return errno;
}
} // namespace

void creer_dossier_flags()
{
    // A failure is left to the users of the folder: the load goes on, and
    // the first take tries again and tells why.
    faire_dossier_flags();
}

int prendre_drapeau(const QString& nom, const QString& fichier_groupe, const QString& quoi)
{
    const QString echec = quoi.isEmpty() ? selon_lecteur(QStringLiteral("Your name could not be chosen"),
                                                         QStringLiteral("The pupil could not be chosen"))
                                         : quoi;
    const bool test = g.etat_drapeau == -1;
    g.etat_drapeau = 0;
    const QString chemin = g.dossier_appli + magasin::nomDrapeau(nom, fichier_groupe);
    // The teacher's deletion test: a pupil nobody holds has no flag to take.
    if (test && !QFileInfo::exists(chemin))
        return 0;
    // One flag at a time: the one held before is let go.
    liberer_drapeau(nom, fichier_groupe);
    // The folder that could not be made at start (or has gone since): its
    // own error is the reason, not the flag's "no such file" that follows.
    if (const int e = faire_dossier_flags(); e != 0) {
        QString dossier = dossier_flags();
        dossier.chop(1);
        message_fichier(echec, {magasin::Statut::Erreur, dossier, rt::raison_echec(dossier, e), e});
        return -1;
    }
    auto& d = drapeau();
    d = std::make_unique<magasin::Drapeau>(g.dossier_appli);
    magasin::Resultat erreur;
    switch (d->prendre(nom, fichier_groupe, &erreur)) {
    case magasin::Prise::Prise:
        // The end of the program lets it go too.
        ressource() = rt::ajouterRessource([] { liberer_drapeau(QString(), QString()); });
        return 0;
    case magasin::Prise::Refusee:
        rt::MsgBox(message_occupe() + QLatin1Char('\r'));
        return -1;
    case magasin::Prise::Erreur:
        message_fichier(echec, erreur);
        return -1;
    }
    return -1;
}

void liberer_drapeau(const QString&, const QString&)
{
    if (drapeau())
        drapeau()->liberer();
    if (ressource() != 0) {
        rt::retirerRessource(ressource());
        ressource() = 0;
    }
}

} // namespace tav
