#include "app/parametres.h"

#include "app/etat.h"
#include "runtime/chemins.h"
#include "runtime/fichiers.h"
#include "runtime/listes.h"
#include "runtime/nombres.h"
#include "tavoro_config.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>

namespace tav {

namespace {

QString chemin(const QString& nom) { return chemin_parametre(nom); }

// One number item of a one-value file; on failure the variable is 0 and an
// empty file takes the place of a missing or unreadable one. A file that
// could not be read because of an I/O error is left as it is. That repair
// is no save anybody asked for: where it cannot be done (a folder this
// station may not write, a link in place of the file) the file stays as it
// is and the default value holds, which is all the reading promises, so
// its result is not told.
int lire_un_nombre(const QString& nom)
{
    const QString c = chemin(nom);
    QByteArray octets;
    const rt::Lecture l = rt::lireTout(c, octets);
    if (l == rt::Lecture::Ok) {
        rt::LecteurListe lecteur(octets);
        if (auto v = lecteur.entier16())
            return *v;
        static_cast<void>(rt::vider(c));
    } else if (l == rt::Lecture::Absent) {
        static_cast<void>(rt::creerSiAbsent(c));
    }
    return 0;
}

bool lire_base64(const QString& t, int taille, QByteArray& out)
{
    auto r = QByteArray::fromBase64Encoding(t.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!r || r.decoded.size() != taille)
        return false;
    out = r.decoded;
    return true;
}

bool ecrire(const QString& nom, const QByteArray& octets, QString* raison)
{
    return rt::remplacerFichier(chemin(nom), octets, raison);
}

} // namespace

QString chemin_parametre(const QString& nom) { return rt::resoudre(g.dossier_appli, nom); }

QByteArray octets_pw_dat(const SecretMaitre& secret)
{
    // Base64 holds no comma, blank or quote: the line stays one text item.
    const QString item = QStringLiteral("pbkdf2-sha256$%1$%2$%3")
                             .arg(secret.iterations)
                             .arg(QString::fromLatin1(secret.sel.toBase64()),
                                  QString::fromLatin1(secret.cle.toBase64()));
    return rt::ligneTexte(item);
}

bool ecrire_passe_dat(const std::array<qint16, 7>& valeurs, QString* raison)
{
    return ecrire(QStringLiteral("passe.dat"), octets_passe_dat(valeurs), raison);
}

bool ecrire_consigne_dat(int valeur, QString* raison)
{
    return ecrire(QStringLiteral("consigne.dat"), rt::ligneNombre(valeur), raison);
}

bool ecrire_traduc_dat(int valeur, QString* raison)
{
    return ecrire(QStringLiteral("traduc.dat"), rt::ligneNombre(valeur), raison);
}

bool ecrire_defaut_dat(const QString& groupe, QString* raison)
{
    // A name the reader would cut (a comma, a line end, outer blanks, a
    // leading quote) is written between quotes, which the reader takes
    // whole; any other name is written as it is.
    return ecrire(QStringLiteral("defaut.dat"), rt::ligneTexteIntact(groupe), raison);
}

bool ecrire_pw_dat(const SecretMaitre& secret, QString* raison)
{
    return ecrire(QStringLiteral("pw.dat"), octets_pw_dat(secret), raison);
}

qint32 digest_par_defaut() { return static_cast<qint32>(TAVORO_DEFAULT_DIGEST); }

QByteArray octets_passe_dat(const std::array<qint16, 7>& valeurs)
{
    QByteArray b(6 * 100 + 4, '\0');
    for (int n = 0; n < 7; ++n) {
        const int o = n * 100;
        b[o] = 2;
        b[o + 1] = 0;
        const auto v = static_cast<quint16>(valeurs[n]);
        b[o + 2] = static_cast<char>(v & 0xff);
        b[o + 3] = static_cast<char>(v >> 8);
    }
    return b;
}

void lire_passe_dat()
{
    const QString c = chemin(QStringLiteral("passe.dat"));
    QByteArray octets;
    rt::Lecture l = rt::lireTout(c, octets);
    if (l == rt::Lecture::Absent) {
        if (rt::creerSiAbsent(c))
            l = rt::Lecture::Ok;
    }
    // A file that cannot be opened at all reads as seven empty records:
    // the defaults, not whatever the variables held before.
    if (l != rt::Lecture::Ok)
        octets.clear();

    g.type_erreurs = 0;
    for (int n = 1; n <= 7; ++n) {
        const qsizetype o = static_cast<qsizetype>(n - 1) * 100;
        int valeur = 0;
        if (o + 4 <= octets.size()) {
            const auto u = [&](qsizetype i) { return static_cast<quint8>(octets.at(o + i)); };
            const int type = u(0) | (u(1) << 8);
            if (type == 2)
                valeur = static_cast<qint16>(static_cast<quint16>(u(2) | (u(3) << 8)));
            else if (type != 0)
                return; // a damaged record ends the reading; what is set stays
        }
        const bool binaire = valeur == 0 || valeur == 1;
        switch (n) {
        case 1:
            if (binaire)
                g.code_eleve_exige = valeur;
            break;
        case 2:
            if (binaire)
                g.texte_protege = valeur;
            g.modification_permise = valeur != 1 ? -1 : 0;
            break;
        case 3:
            if (binaire)
                g.correction_erreurs = valeur;
            break;
        case 4:
            if (valeur == 0) {
                g.erreurs_anagrammes = 1;
                g.type_erreurs = 1;
            } else if (valeur == 1) {
                g.erreurs_anagrammes = 0;
            }
            break;
        case 5:
            if (binaire)
                g.option_duel = valeur;
            if (valeur == 1)
                g.mode_duel = 1;
            break;
        case 6:
            break;
        case 7:
            g.liste_intrus = (valeur >= 1 && valeur <= 4) ? valeur : 1;
            break;
        }
    }
}

void lire_consigne_dat() { g.affichage_consignes = lire_un_nombre(QStringLiteral("consigne.dat")); }

void lire_traduc_dat() { g.source_discrimination = lire_un_nombre(QStringLiteral("traduc.dat")); }

void lire_defaut_dat()
{
    const QString c = chemin(QStringLiteral("defaut.dat"));
    QByteArray octets;
    const rt::Lecture l = rt::lireTout(c, octets);
    if (l == rt::Lecture::Ok) {
        rt::LecteurListe lecteur(octets);
        // Only a group file name of the program folder: the main window
        // creates the file it names, and any other name ("cm1" without its
        // ".tav") would make every start report a file error.
        if (auto t = lecteur.texte(); t && rt::nomSimpleAvecExtension(*t, QStringLiteral(".tav"))) {
            g.groupe_defaut = *t;
            return;
        }
        // Put right as lire_un_nombre does, and for the same reason untold.
        static_cast<void>(rt::vider(c));
    } else if (l == rt::Lecture::Absent) {
        static_cast<void>(rt::creerSiAbsent(c));
    }
    g.groupe_defaut = QStringLiteral("inconnue.tav");
}

void lire_pw_dat()
{
    g.secret_maitre = SecretMaitre{};
    g.code_maitre = digest_par_defaut();
    g.secret_maitre.digest = g.code_maitre;

    QByteArray octets;
    if (rt::lireTout(chemin(QStringLiteral("pw.dat")), octets) != rt::Lecture::Ok)
        return;
    rt::LecteurListe lecteur(octets);
    const auto item = lecteur.texte();
    if (!item)
        return;

    const QStringList parts = item->split(QLatin1Char('$'));
    if (parts.size() == 4 && parts.at(0) == QLatin1String("pbkdf2-sha256")) {
        bool ok = false;
        const int iterations = parts.at(1).toInt(&ok);
        SecretMaitre s;
        if (ok && iterations >= kToursPbkdf2Min && iterations <= kToursPbkdf2Max
            && lire_base64(parts.at(2), 16, s.sel) && lire_base64(parts.at(3), 32, s.cle)) {
            s.pbkdf2 = true;
            s.iterations = iterations;
            g.secret_maitre = s;
            g.code_maitre = 0;
        }
        return;
    }

    // A legacy digest. Anything that is not a number, or 0 (the digest of
    // the empty password), keeps the built-in digest: a damaged file must
    // never open the teacher's commands to an empty password.
    const auto v = rt::valeurNombre(*item);
    if (!v)
        return;
    const double r = std::nearbyint(*v);
    if (r < -2147483648.0 || r > 2147483647.0 || r == 0.0)
        return;
    g.code_maitre = static_cast<qint32>(r);
    g.secret_maitre.digest = g.code_maitre;
}

QString dossier_langue()
{
    QString code;
    if (g.langue == QStringLiteral("Français"))
        code = QStringLiteral("fr");
    else if (g.langue == QLatin1String("Deutsch"))
        code = QStringLiteral("ger");
    else if (g.langue == QLatin1String("English"))
        code = QStringLiteral("us");
    else if (g.langue == QLatin1String("Italiano"))
        code = QStringLiteral("it");
    else if (g.langue == QStringLiteral("Española"))
        code = QStringLiteral("es");
    // Without a data folder the path would start at the filesystem root.
    if (code.isEmpty() || g.dossier_commun.isEmpty())
        return QString();
    QString d = g.dossier_commun;
    if (!d.endsWith(QLatin1Char('/')))
        d += QLatin1Char('/');
    return d + QStringLiteral("cadet-ormond/Tavoro 32 ") + code + QLatin1Char('/');
}

void lire_screen_dat()
{
    const QString d = dossier_langue();
    if (d.isEmpty()) {
        if (!g.dossier_commun.isEmpty())
            return; // another language: nothing is read
        g.police_ecran = QStringLiteral("Times New Roman");
        g.taille_affichage = 2;
        return;
    }
    QByteArray octets;
    if (rt::lireTout(chemin_screen_dat(), octets) == rt::Lecture::Ok) {
        rt::LecteurListe lecteur(octets);
        if (auto t = lecteur.texte(); t && !t->isEmpty()) {
            g.police_ecran = *t;
            return;
        }
    }
    g.police_ecran = QStringLiteral("Times New Roman");
    g.taille_affichage = 2;
}

QString chemin_screen_dat()
{
    const QString d = dossier_langue();
    return d.isEmpty() ? QString() : d + QStringLiteral("screen.dat");
}

bool ecrire_screen_dat(QString* raison)
{
    const QString c = chemin_screen_dat();
    if (c.isEmpty())
        return true;
    if (!QDir().mkpath(QFileInfo(c).path())) {
        if (raison)
            *raison = QStringLiteral("the folder cannot be made");
        return false;
    }
    // Quoted when the reader would cut the name or drop its outer blanks.
    return rt::remplacerFichier(c, rt::ligneTexteIntact(g.police_ecran), raison);
}

} // namespace tav
