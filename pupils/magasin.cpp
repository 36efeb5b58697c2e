#include "pupils/magasin.h"

#include "runtime/attente.h"
#include "runtime/chemins.h"
#include "runtime/cp1252.h"
#include "runtime/echec_fichier.h"
#include "runtime/enregistrements.h"
#include "runtime/nombres.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace tav::magasin {

namespace {

constexpr int kLongueurNom = 20;
constexpr int kLongueurGroupe = 12;
constexpr int kVitesseMax = 30000;
// Bytes 20..39: the second 20-byte record of a flag file, the one whose
// lock says "this pupil is busy".
constexpr int kDebutVerrouDrapeau = 20;
constexpr int kLongueurVerrouDrapeau = 20;

// ---- little-endian fields, byte by byte (the 92-byte record has no
// alignment a struct could match) ----

void poser16(QByteArray& b, int pos, qint16 v)
{
    const auto u = static_cast<quint16>(v);
    b[pos] = static_cast<char>(u & 0xFF);
    b[pos + 1] = static_cast<char>(u >> 8);
}

void poser32(QByteArray& b, int pos, qint32 v)
{
    const auto u = static_cast<quint32>(v);
    for (int i = 0; i < 4; ++i)
        b[pos + i] = static_cast<char>((u >> (8 * i)) & 0xFF);
}

qint16 prendre16(const QByteArray& b, int pos)
{
    const auto o = [&](int i) { return static_cast<quint16>(static_cast<unsigned char>(b[pos + i])); };
    return static_cast<qint16>(static_cast<quint16>(o(0) | (o(1) << 8)));
}

qint32 prendre32(const QByteArray& b, int pos)
{
    quint32 u = 0;
    for (int i = 0; i < 4; ++i)
        u |= static_cast<quint32>(static_cast<unsigned char>(b[pos + i])) << (8 * i);
    return static_cast<qint32>(u);
}

QByteArray completer(const QByteArray& octets, int longueur)
{
    QByteArray r = octets.left(longueur);
    if (r.size() < longueur)
        r.append(QByteArray(longueur - r.size(), '\0'));
    return r;
}

// A record's name field holds a pupil unless its first byte is 0.
bool sansEleve(const QByteArray& nom) { return nom.isEmpty() || nom.at(0) == '\0'; }

Resultat erreur(const QString& fichier, const QString& raison) { return {Statut::Erreur, fichier, raison}; }

Resultat erreurSysteme(const rt::FichierEnregistrements& f)
{
    Resultat r = erreur(f.chemin(), f.raison());
    r.erreur = f.erreur();
    return r;
}

Resultat occupe(const QString& fichier)
{
    return {Statut::Occupe, fichier, QStringLiteral("the file is in use at another workstation")};
}

Resultat issueVerrou(rt::Verrouillage v, const rt::FichierEnregistrements& f)
{
    switch (v) {
    case rt::Verrouillage::Obtenu:
        return {};
    case rt::Verrouillage::Refuse:
        return occupe(f.chemin());
    case rt::Verrouillage::Erreur:
        break;
    }
    return erreurSysteme(f);
}

// The outcome of opening (and creating when missing) a shared file under
// its lock: a failure to open a file that is not there in a folder that is
// was a failure to create it.
Resultat issueOuverture(rt::Verrouillage v, const rt::FichierEnregistrements& f, bool creer)
{
    Resultat r = issueVerrou(v, f);
    if (creer && r.statut == Statut::Erreur && f.erreur() != ENOENT && f.erreur() != ENOTDIR) {
        struct stat st {};
        r.creation = ::lstat(QFile::encodeName(f.chemin()).constData(), &st) != 0 && errno == ENOENT;
    }
    return r;
}

QString nomGroupe(const QString& fichierGroupe) { return fichierGroupe.left(qMax<qsizetype>(0, fichierGroupe.size() - 4)); }

// Any work on a shared record file, from its open to its close, done so
// that the file's lock is held only while the work runs. It is tried first right
// here, giving up at once when another station holds the file; then the
// wait for the lock and the work under it, up to the close that lets it
// go, run together in the thread that waits (rt::attendreSansFiger), from
// what the caller handed over. So the interface thread never holds the lock
// while it wakes up after the wait: it only gets the outcome.
// `travail(attente)` opens and locks waiting at most `attente` ms, then
// works on what it captured (copies, never the program's state); busy
// before it read anything, it may run a second time. `fait`, when given,
// says whether the work did what was asked (the pupil found, the name
// free): a wait whose work could not is told to the user as a failure, and
// the keys typed under its hourglass must not answer that message.
Resultat sousVerrou(int attente, const std::function<Resultat(int attente)>& travail,
                    const std::function<bool()>& fait = {})
{
    Resultat r = travail(0);
    if (r.statut != Statut::Occupe || attente <= 0)
        return r;
    rt::attendreSansFiger([&r, &travail, &fait, attente] {
        r = travail(attente);
        return r.ok() && (!fait || fait());
    });
    return r;
}

// The index of the first record 1..count (from 0) whose name field is
// exactly these 20 bytes; -1 when none. A name with no pupil matches none.
qint64 chercher(const QByteArray& contenu, qint64 nombre, const QByteArray& nom)
{
    if (sansEleve(nom))
        return -1;
    for (qint64 i = 0; i < nombre; ++i) {
        if (std::memcmp(contenu.constData() + i * kLongueurFiche, nom.constData(), kLongueurNom) == 0)
            return i;
    }
    return -1;
}

// A file longer than its format allows, refused before anything of it is
// read: its length and the most the format holds (`maximum` bytes, which
// `detail` may tell), for the message; `sorte` names what it should be.
Resultat tropLong(const QString& fichier, qint64 longueur, const QString& sorte, qint64 maximum,
                  const QString& detail = {})
{
    Resultat r = erreur(fichier, rt::raison_trop_grand(sorte, longueur, maximum, detail));
    r.erreur = EFBIG;
    return r;
}

// The length of a locked record file, refused past `nombre` records of
// `taille` bytes, the most its format holds; the message names what the
// file should be (`sorte`: "a group") and its records (`enregistrements`).
Resultat longueurBornee(rt::FichierEnregistrements& f, qint64& longueur, const QString& sorte, qint64 nombre,
                        const QString& enregistrements, qint64 taille)
{
    if (!f.longueur(longueur))
        return erreurSysteme(f);
    if (longueur > nombre * taille)
        return tropLong(f.chemin(), longueur, sorte, nombre * taille,
                        QStringLiteral("%1 %2 of %3 bytes")
                            .arg(rt::nombre_en_clair(nombre), enregistrements, rt::nombre_en_clair(taille)));
    return {};
}

// The length of a locked group file, refused past the largest group.
Resultat longueurGroupe(rt::FichierEnregistrements& f, qint64& longueur)
{
    return longueurBornee(f, longueur, QStringLiteral("a group"), kElevesMax, QStringLiteral("pupils"),
                          kLongueurFiche);
}

// Records 1..count of a locked group file, the last one zero-padded when
// the file ends inside it.
Resultat lireContenu(rt::FichierEnregistrements& f, QByteArray& contenu, qint64& nombre)
{
    qint64 longueur = 0;
    if (Resultat r = longueurGroupe(f, longueur); !r.ok())
        return r;
    nombre = nombreEnregistrements(longueur, kLongueurFiche);
    if (!f.lirePlage(0, nombre * kLongueurFiche, contenu))
        return erreurSysteme(f);
    return {};
}

// An append to a group that holds the most pupils a group can hold: the
// file would grow past what every reader takes.
Resultat groupePlein(const QString& fichier)
{
    Resultat r = erreur(fichier, QStringLiteral("the group is full (%1 pupils, the most a group can hold)")
                                     .arg(rt::nombre_en_clair(kElevesMax)));
    r.erreur = EFBIG;
    return r;
}

// The n whole records of a group file's content, in file order.
QList<FicheEleve> decoderFiches(const QByteArray& contenu, qint64 n)
{
    QList<FicheEleve> fiches;
    fiches.reserve(n);
    for (qint64 i = 0; i < n; ++i)
        fiches << decoderFiche(contenu.mid(i * kLongueurFiche, kLongueurFiche));
    return fiches;
}

// Bytes of a file name that could leave its folder or that no file system
// of the stations accepts.
bool interditDansUnNom(unsigned char o)
{
    switch (o) {
    case '/':
    case '\\':
    case ':':
    case '*':
    case '?':
    case '"':
    case '<':
    case '>':
    case '|':
        return true;
    default:
        break;
    }
    // Controls, DEL, and the five undefined bytes that decode to C1 controls.
    return o < 0x20 || o == 0x7F || o == 0x81 || o == 0x8D || o == 0x8F || o == 0x90 || o == 0x9D;
}

// Bytes a flag file name writes as "%XX": the forbidden ones, and "%"
// itself so that the coding can be told apart.
bool aCoder(unsigned char o) { return o == '%' || interditDansUnNom(o); }

QString coderPourFichier(const QString& texte)
{
    QString r;
    const QByteArray octets = rt::encoder1252(texte);
    for (const char c : octets) {
        const auto o = static_cast<unsigned char>(c);
        if (aCoder(o))
            r += QStringLiteral("%%1").arg(o, 2, 16, QLatin1Char('0')).toUpper();
        else
            r += rt::car1252(o);
    }
    return r;
}

// The flag file's name inside the flags folder.
QString fichierDrapeau(const QString& nom, const QString& fichierGroupe)
{
    return coderPourFichier(rt::Trim(nom)) + coderPourFichier(nomGroupe(fichierGroupe)) + QStringLiteral(".flg");
}

QString dossierDrapeaux(const QString& dossier) { return rt::resoudre(dossier, QStringLiteral("flags")) + QLatin1Char('/'); }

// The flags folder opened once, itself and not a link in its place: flags
// are created, checked and deleted relative to it, so that nothing of the
// program is written or deleted outside its folder, not even when the
// folder is swapped for a link after this opening. False, with the reason
// for the flag file `fichier` in *erreur, when it cannot be.
bool ouvrirDossierDrapeaux(rt::DossierOuvert& flags, const QString& dossier, const QString& fichier = {},
                           Resultat* erreur = nullptr)
{
    const QString chemin = dossierDrapeaux(dossier);
    if (flags.ouvrir(chemin))
        return true;
    if (erreur) {
        struct stat st {};
        if (::lstat(QFile::encodeName(chemin.chopped(1)).constData(), &st) == 0 && S_ISLNK(st.st_mode))
            *erreur = {Statut::Erreur, chemin + fichier, QStringLiteral("the flags folder is a link"), ELOOP};
        else
            *erreur = {Statut::Erreur, chemin + fichier, flags.raison(), flags.erreur()};
    }
    return false;
}

QByteArray contenuDrapeau()
{
    // Two 20-byte records, each the counted text "drapeau fichier" (16-bit
    // length 15) and three filler bytes.
    QByteArray enr(20, '\0');
    poser16(enr, 0, 15);
    enr.replace(2, 15, QByteArrayLiteral("drapeau fichier"));
    return enr + enr;
}

} // namespace

// ---- Formats ----

QByteArray champFixe(const QString& texte, int largeur)
{
    // Encoded first, then cut in bytes: a character is never split.
    QByteArray b = rt::encoder1252(texte).left(largeur);
    if (b.size() < largeur)
        b.append(QByteArray(largeur - b.size(), ' '));
    return b;
}

QString nom20(const QString& nom) { return rt::decoder1252(champFixe(nom, kLongueurNom)); }

QString sansControles(const QString& nom)
{
    // C0 controls and DEL: the characters that end or split a line or a
    // field. The undefined bytes of Windows-1252 (read as C1 codes) are
    // letters of some old file and stay.
    QString r = nom;
    for (QChar& c : r)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QLatin1Char(' ');
    return r;
}

QString nomSaisi(const QString& nom) { return nom20(sansControles(nom)); }

QByteArray encoderFiche(const FicheEleve& fiche)
{
    QByteArray b(kLongueurFiche, '\0');
    b.replace(0, kLongueurNom, champFixe(fiche.nom, kLongueurNom));
    poser32(b, 20, fiche.vitesse);
    poser32(b, 24, fiche.comprehension);
    poser32(b, 28, fiche.efficacite);
    for (int k = 1; k <= 15; ++k) {
        poser16(b, 32 + 2 * (k - 1), fiche.notes[k]);
        poser16(b, 62 + 2 * (k - 1), fiche.nb_faits[k]);
    }
    return b;
}

FicheEleve decoderFiche(const QByteArray& octets)
{
    const QByteArray b = completer(octets, kLongueurFiche);
    FicheEleve f;
    f.nom = rt::decoder1252(b.left(kLongueurNom));
    f.vitesse = prendre32(b, 20);
    f.comprehension = prendre32(b, 24);
    f.efficacite = prendre32(b, 28);
    for (int k = 1; k <= 15; ++k) {
        f.notes[k] = prendre16(b, 32 + 2 * (k - 1));
        f.nb_faits[k] = prendre16(b, 62 + 2 * (k - 1));
    }
    return f;
}

QByteArray encoderProgression(const FicheProgression& p)
{
    QByteArray b(kLongueurProgression, '\0');
    b.replace(0, kLongueurNom, champFixe(p.nom, kLongueurNom));
    poser32(b, 20, qBound<qint32>(0, p.efficacite, kEfficaciteMax));
    b.replace(24, kLongueurGroupe, champFixe(p.groupe, kLongueurGroupe));
    return b;
}

FicheProgression decoderProgression(const QByteArray& octets)
{
    const QByteArray b = completer(octets, kLongueurProgression);
    FicheProgression p;
    p.nom = rt::decoder1252(b.left(kLongueurNom));
    p.efficacite = prendre32(b, 20);
    p.groupe = rt::decoder1252(b.mid(24, kLongueurGroupe));
    return p;
}

qint64 nombreEnregistrements(qint64 longueur, int longueurEnregistrement)
{
    return rt::nombreEnregistrements(longueur, longueurEnregistrement);
}

bool nomFichierGroupeValide(const QString& fichier)
{
    return rt::nomSimpleAvecExtension(fichier, QStringLiteral(".tav"));
}

bool nomGroupeSaisiValide(const QString& nom)
{
    if (nom.isEmpty() || nom.contains(QLatin1Char('.')) || !rt::representable1252(nom))
        return false;
    for (const char c : rt::encoder1252(nom))
        if (interditDansUnNom(static_cast<unsigned char>(c)))
            return false;
    return nomFichierGroupeValide(nom + QStringLiteral(".tav"));
}

QList<FicheEleve> sansResultats(const QList<FicheEleve>& fiches)
{
    QList<FicheEleve> r;
    for (const FicheEleve& f : fiches) {
        if (f.nom.isEmpty() || f.nom.at(0) == QChar(0))
            continue;
        FicheEleve vide;
        vide.nom = f.nom;
        r << vide;
    }
    return r;
}

qint32 nombreExercices(const FicheEleve& fiche)
{
    qint32 n = 0;
    for (const int k : {1, 3, 8, 9, 10, 13, 14})
        n += fiche.nb_faits[k];
    return n;
}

// ---- Group file ----

FichierGroupe::FichierGroupe(const QString& dossier, const QString& fichier) : m_dossier(dossier), m_fichier(fichier) {}

QString FichierGroupe::chemin() const { return rt::resoudre(m_dossier, m_fichier); }

Resultat FichierGroupe::ouvrir(rt::FichierEnregistrements& f, bool exclusif, int attente) const
{
    if (!nomFichierGroupeValide(m_fichier))
        return erreur(m_dossier + m_fichier, QStringLiteral("not a group file name"));
    const rt::Verrouillage v = rt::ouvrirVerrouille(f, chemin(), m_creer,
                                                    exclusif ? rt::Verrou::Exclusif : rt::Verrou::Partage,
                                                    attente < 0 ? m_attente : attente);
    return issueOuverture(v, f, m_creer);
}

Resultat FichierGroupe::ouvrirEtLire(rt::FichierEnregistrements& f, bool exclusif, QByteArray& contenu,
                                     qint64& n, int attente) const
{
    const Resultat r = ouvrir(f, exclusif, attente);
    if (!r.ok())
        return r;
    return lireContenu(f, contenu, n);
}

Resultat FichierGroupe::creer()
{
    if (!nomFichierGroupeValide(m_fichier))
        return erreur(m_dossier + m_fichier, QStringLiteral("not a group file name"));
    rt::FichierEnregistrements f;
    if (!f.ouvrir(chemin(), true))
        return erreurSysteme(f);
    return {};
}

Resultat FichierGroupe::lireTout(QByteArray& contenu, qint64& n) const
{
    return sousVerrou(m_attente, [this, &contenu, &n](int attente) {
        rt::FichierEnregistrements f;
        return ouvrirEtLire(f, false, contenu, n, attente);
    });
}

Resultat FichierGroupe::compter(int& nombre)
{
    nombre = 0;
    return sousVerrou(m_attente, [this, &nombre](int attente) {
        rt::FichierEnregistrements f;
        Resultat r = ouvrir(f, false, attente);
        if (!r.ok())
            return r;
        qint64 longueur = 0;
        if (r = longueurGroupe(f, longueur); !r.ok())
            return r;
        nombre = static_cast<int>(nombreEnregistrements(longueur, kLongueurFiche));
        return Resultat{};
    });
}

Resultat FichierGroupe::noms(QStringList& noms)
{
    noms.clear();
    QByteArray contenu;
    qint64 n = 0;
    if (const Resultat r = lireTout(contenu, n); !r.ok())
        return r;
    for (qint64 i = 0; i < n; ++i) {
        const QByteArray nom = contenu.mid(i * kLongueurFiche, kLongueurNom);
        if (!sansEleve(nom))
            noms << rt::decoder1252(nom);
    }
    return {};
}

Resultat FichierGroupe::fiches(QList<FicheEleve>& fiches)
{
    fiches.clear();
    QByteArray contenu;
    qint64 n = 0;
    if (const Resultat r = lireTout(contenu, n); !r.ok())
        return r;
    fiches = decoderFiches(contenu, n);
    return {};
}

Resultat FichierGroupe::lire(const QString& nom, FicheEleve& fiche, bool& trouve)
{
    trouve = false;
    fiche = FicheEleve{};
    fiche.nom = nom20(nom);
    QByteArray contenu;
    qint64 n = 0;
    if (const Resultat r = lireTout(contenu, n); !r.ok())
        return r;
    const qint64 i = chercher(contenu, n, champFixe(nom, kLongueurNom));
    if (i >= 0) {
        fiche = decoderFiche(contenu.mid(i * kLongueurFiche, kLongueurFiche));
        trouve = true;
    }
    return {};
}

Resultat FichierGroupe::ajouterSiAbsent(const FicheEleve& fiche, bool& ajoute)
{
    ajoute = false;
    const QByteArray enr = encoderFiche(fiche);
    if (sansEleve(enr.left(kLongueurNom)))
        return erreur(chemin(), QStringLiteral("the record holds no pupil name"));
    return sousVerrou(m_attente, [this, enr, &ajoute](int attente) -> Resultat {
        rt::FichierEnregistrements f;
        // The test and the append under one exclusive lock: two stations
        // naming a pupil alike at the same moment make one record, not two.
        QByteArray contenu;
        qint64 n = 0;
        Resultat r = ouvrirEtLire(f, true, contenu, n, attente);
        if (!r.ok())
            return r;
        if (chercher(contenu, n, enr.left(kLongueurNom)) >= 0)
            return {};
        if (n >= kElevesMax)
            return groupePlein(f.chemin());
        if (!f.ecrireEntier(n + 1, enr))
            return erreurSysteme(f);
        ajoute = true;
        return {};
    }, [&ajoute] { return ajoute; });
}

Resultat FichierGroupe::ajouter(const FicheEleve& fiche)
{
    const QByteArray enr = encoderFiche(fiche);
    if (sansEleve(enr.left(kLongueurNom)))
        return erreur(chemin(), QStringLiteral("the record holds no pupil name"));
    return sousVerrou(m_attente, [this, enr](int attente) {
        rt::FichierEnregistrements f;
        Resultat r = ouvrir(f, true, attente);
        if (!r.ok())
            return r;
        // The record number is taken under the lock: two stations adding
        // at once get one record each. A partial last fragment smaller than
        // half a record is not a record, and is written over.
        qint64 longueur = 0;
        if (r = longueurGroupe(f, longueur); !r.ok())
            return r;
        const qint64 n = nombreEnregistrements(longueur, kLongueurFiche);
        if (n >= kElevesMax)
            return groupePlein(f.chemin());
        if (!f.ecrireEntier(n + 1, enr))
            return erreurSysteme(f);
        return Resultat{};
    });
}

Resultat FichierGroupe::reecrire(const FicheEleve& fiche, bool& trouve)
{
    // A copy: the write-back may run in the thread that waits.
    return modifier(fiche.nom, [copie = fiche](FicheEleve& f) { f = copie; }, trouve);
}

Resultat FichierGroupe::modifier(const QString& nom, const std::function<void(FicheEleve&)>& changer, bool& trouve)
{
    trouve = false;
    return sousVerrou(m_attente, [this, cle = champFixe(nom, kLongueurNom), &changer, &trouve](int attente)
                                 -> Resultat {
        rt::FichierEnregistrements f;
        QByteArray contenu;
        qint64 n = 0;
        Resultat r = ouvrirEtLire(f, true, contenu, n, attente);
        if (!r.ok())
            return r;
        // Records 1..count only: a pupil erased meanwhile at another
        // station is reported, never written as a new or nameless record.
        const qint64 i = chercher(contenu, n, cle);
        if (i < 0)
            return {};
        FicheEleve fiche = decoderFiche(contenu.mid(i * kLongueurFiche, kLongueurFiche));
        changer(fiche);
        if (!f.ecrireEntier(i + 1, encoderFiche(fiche)))
            return erreurSysteme(f);
        trouve = true;
        return {};
    }, [&trouve] { return trouve; });
}

Resultat FichierGroupe::supprimer(const QString& nom, int& supprimes)
{
    supprimes = 0;
    return sousVerrou(m_attente, [this, cle = champFixe(nom, kLongueurNom), &supprimes](int attente) {
        rt::FichierEnregistrements f;
        QByteArray contenu;
        qint64 n = 0;
        Resultat r = ouvrirEtLire(f, true, contenu, n, attente);
        if (!r.ok() || sansEleve(cle))
            return r;
        QByteArray reste;
        int enleves = 0;
        for (qint64 i = 0; i < n; ++i) {
            const QByteArray enr = contenu.mid(i * kLongueurFiche, kLongueurFiche);
            if (enr.startsWith(cle)) {
                ++enleves;
                continue;
            }
            // Records without a pupil are dropped with the rewrite.
            if (!sansEleve(enr))
                reste += enr;
        }
        if (enleves == 0)
            return r;
        // The lock stays on the old file until f closes: a station waiting
        // for it then finds the name leads to the new file and reopens it.
        if (!f.remplacerContenu(reste))
            return erreurSysteme(f);
        supprimes = enleves;
        return r;
    });
}

Resultat FichierGroupe::creerAvec(const QList<FicheEleve>& fiches, bool& existait)
{
    existait = false;
    if (!nomFichierGroupeValide(m_fichier))
        return erreur(m_dossier + m_fichier, QStringLiteral("not a group file name"));
    QByteArray contenu;
    for (const FicheEleve& fiche : fiches)
        contenu += encoderFiche(fiche);
    return sousVerrou(m_attente, [chemin = chemin(), contenu, &existait](int attente) {
        rt::FichierEnregistrements f;
        Resultat r =
            issueOuverture(rt::ouvrirVerrouille(f, chemin, true, rt::Verrou::Exclusif, attente), f, true);
        if (!r.ok())
            return r;
        qint64 longueur = 0;
        if (!f.longueur(longueur))
            return erreurSysteme(f);
        if (longueur > 0) {
            existait = true;
            return r;
        }
        // Written whole or not at all: no other station ever reads half a
        // copy.
        if (!contenu.isEmpty() && !f.remplacerContenu(contenu))
            return erreurSysteme(f);
        return r;
    }, [&existait] { return !existait; });
}

Resultat FichierGroupe::reinitialiser(int& nombre)
{
    nombre = 0;
    return sousVerrou(m_attente, [this, &nombre](int attente) {
        rt::FichierEnregistrements f;
        QByteArray contenu;
        qint64 n = 0;
        Resultat r = ouvrirEtLire(f, true, contenu, n, attente);
        if (!r.ok())
            return r;
        QByteArray neuf;
        const QList<FicheEleve> vides = sansResultats(decoderFiches(contenu, n));
        for (const FicheEleve& fiche : vides)
            neuf += encoderFiche(fiche);
        if (!f.remplacerContenu(neuf))
            return erreurSysteme(f);
        nombre = static_cast<int>(vides.size());
        return r;
    });
}

namespace {
// Deletes a shared record file under its exclusive lock, so that no
// station is in the middle of a write when it goes.
Resultat effacerFichier(const QString& chemin, int attente)
{
    return sousVerrou(attente, [chemin](int attenteMs) {
        rt::FichierEnregistrements f;
        const rt::Verrouillage v = rt::ouvrirVerrouille(f, chemin, false, rt::Verrou::Exclusif, attenteMs);
        if (v == rt::Verrouillage::Erreur && f.erreur() == ENOENT)
            return Resultat{};
        Resultat r = issueVerrou(v, f);
        if (!r.ok())
            return r;
        if (!f.supprimerNom() && f.erreur() != 0)
            return erreurSysteme(f);
        return r;
    });
}
} // namespace

Resultat FichierGroupe::effacer()
{
    if (!nomFichierGroupeValide(m_fichier))
        return erreur(m_dossier + m_fichier, QStringLiteral("not a group file name"));
    return effacerFichier(chemin(), m_attente);
}

Resultat effacerProgression(const QString& dossier, const QString& fichierGroupe)
{
    if (!nomFichierGroupeValide(fichierGroupe))
        return erreur(dossier + fichierGroupe, QStringLiteral("not a group file name"));
    return effacerFichier(rt::resoudre(dossier, nomGroupe(fichierGroupe) + QStringLiteral(".pro")), kAttenteVerrou);
}


namespace {

// Opens the group's progression file (the group name and ".pro"), created
// when missing, and locks it whole, waiting at most `attente` ms.
Resultat ouvrirProgression(rt::FichierEnregistrements& f, const QString& dossier, const QString& fichierGroupe,
                           rt::Verrou mode, int attente = kAttenteVerrou)
{
    if (!nomFichierGroupeValide(fichierGroupe))
        return erreur(dossier + fichierGroupe, QStringLiteral("not a group file name"));
    const QString chemin = rt::resoudre(dossier, nomGroupe(fichierGroupe) + QStringLiteral(".pro"));
    return issueOuverture(rt::ouvrirVerrouille(f, chemin, true, mode, attente), f, true);
}

} // namespace

Resultat ajouterProgression(const QString& dossier, const QString& fichierGroupe, const FicheProgression& p)
{
    FicheProgression q = p;
    q.groupe = fichierGroupe;
    return sousVerrou(kAttenteVerrou, [dossier, fichierGroupe, enr = encoderProgression(q)](int attente) -> Resultat {
        rt::FichierEnregistrements f;
        Resultat r = ouvrirProgression(f, dossier, fichierGroupe, rt::Verrou::Exclusif, attente);
        if (!r.ok())
            return r;
        qint64 n = 0;
        if (!f.compter(kLongueurProgression, n) || !f.ecrireEntier(n + 1, enr))
            return erreurSysteme(f);
        return {};
    });
}

namespace {

// The records of the group's progression file, the last one zero-padded
// when the file ends inside it, under a shared lock, so that no record is
// seen half written by another station.
Resultat lireContenuProgression(const QString& dossier, const QString& fichierGroupe, QByteArray& contenu,
                                qint64& n)
{
    return sousVerrou(kAttenteVerrou, [&dossier, &fichierGroupe, &contenu, &n](int attente) {
        rt::FichierEnregistrements f;
        Resultat r = ouvrirProgression(f, dossier, fichierGroupe, rt::Verrou::Partage, attente);
        if (!r.ok())
            return r;
        qint64 longueur = 0;
        if (r = longueurBornee(f, longueur, QStringLiteral("a progression chart"), kProgressionsMax,
                               QStringLiteral("records"), kLongueurProgression);
            !r.ok())
            return r;
        n = nombreEnregistrements(longueur, kLongueurProgression);
        if (!f.lirePlage(0, n * kLongueurProgression, contenu))
            return erreurSysteme(f);
        return r;
    });
}

QByteArray sansBlancsFinaux(QByteArray b)
{
    while (b.endsWith(' '))
        b.chop(1);
    return b;
}

} // namespace

Resultat lireProgression(const QString& dossier, const QString& fichierGroupe, QList<FicheProgression>& fiches)
{
    fiches.clear();
    qint64 n = 0;
    QByteArray contenu;
    Resultat r = lireContenuProgression(dossier, fichierGroupe, contenu, n);
    if (!r.ok())
        return r;
    fiches.reserve(n);
    for (qint64 i = 0; i < n; ++i)
        fiches.append(decoderProgression(contenu.mid(i * kLongueurProgression, kLongueurProgression)));
    return {};
}

Resultat lireSerieProgression(const QString& dossier, const QString& fichierGroupe, const QString& nom20,
                              SerieProgression& serie)
{
    serie = SerieProgression{};
    QByteArray contenu;
    Resultat r = lireContenuProgression(dossier, fichierGroupe, contenu, serie.nombre);
    if (!r.ok())
        return r;
    // A character the name field cannot hold is stored as "?": the name is
    // compared as it was written.
    const QByteArray nom = champFixe(nom20, kLongueurNom);
    const QByteArray groupe = sansBlancsFinaux(champFixe(fichierGroupe, kLongueurGroupe));
    const char* d = contenu.constData();
    for (qint64 i = 0; i < serie.nombre; ++i, d += kLongueurProgression) {
        const QByteArray enr = QByteArray::fromRawData(d, kLongueurProgression);
        const qint32 e = prendre32(enr, kLongueurNom);
        serie.derniere = e;
        if (std::memcmp(d, nom.constData(), kLongueurNom) != 0)
            continue;
        const char* champ = d + kLongueurNom + 4;
        qsizetype utile = kLongueurGroupe;
        while (utile > 0 && champ[utile - 1] == ' ')
            --utile;
        if (utile == groupe.size() && std::memcmp(champ, groupe.constData(), static_cast<size_t>(utile)) == 0)
            serie.valeurs.append(e);
    }
    return {};
}

// ---- Group means ----

Moyennes calculerMoyennes(const QList<FicheEleve>& fiches)
{
    Moyennes m;
    m.nombre = static_cast<int>(fiches.size());
    if (fiches.isEmpty())
        return m;
    qint64 vitesse = 0;
    qint64 comprehension = 0;
    qint64 efficacite = 0;
    qint64 n = 0;
    std::array<qint64, 16> sommes{};
    for (const FicheEleve& f : fiches) {
        const qint32 v = qMin<qint32>(f.vitesse, kVitesseMax);
        // Speed, comprehension and efficiency: only pupils who have a speed,
        // and whose three values can be true.
        if (v > 0 && comprehensionVraie(f.comprehension) && efficaciteVraie(f.efficacite)) {
            vitesse += v;
            comprehension += f.comprehension;
            efficacite += f.efficacite;
            ++n;
        }
        // Slot means: every pupil's mark (a negative one adds nothing),
        // shared among those who did the slot.
        for (int k = 1; k <= 14; ++k) {
            if (!noteVraie(f.notes[k]) || !nombreVrai(f.nb_faits[k]))
                continue;
            sommes[k] += qMax<qint16>(0, f.notes[k]);
            if (f.nb_faits[k] != 0)
                ++m.effectifs[k];
        }
    }
    if (n == 0)
        n = 1;
    const auto moyenne = [](qint64 somme, qint64 diviseur) {
        return rt::sature32(rt::arrondi(static_cast<double>(somme) / static_cast<double>(diviseur)));
    };
    m.vitesse = moyenne(vitesse, n);
    m.comprehension = moyenne(comprehension, n);
    m.efficacite = moyenne(efficacite, n);
    for (int k = 1; k <= 14; ++k) {
        if (m.effectifs[k] == 0)
            m.effectifs[k] = 1;
        m.moyennes[k] = moyenne(sommes[k], m.effectifs[k]);
    }
    return m;
}

// ---- Busy flags ----

QString nomDrapeau(const QString& nom, const QString& fichierGroupe)
{
    return QStringLiteral("flags/") + fichierDrapeau(nom, fichierGroupe);
}

Drapeau::Drapeau(const QString& dossier) : m_dossier(dossier) {}

Drapeau::~Drapeau() { liberer(); }

bool Drapeau::tenu() const { return m_fichier && m_fichier->ouvert(); }

QString Drapeau::cheminTenu() const { return tenu() ? m_chemin : QString(); }

Prise Drapeau::prendre(const QString& nom, const QString& fichierGroupe, Resultat* erreur)
{
    auto echec = [&](Prise p, const Resultat& r) {
        if (erreur)
            *erreur = r;
        return p;
    };
    if (erreur)
        *erreur = {};
    if (!nomFichierGroupeValide(fichierGroupe))
        return echec(Prise::Erreur, {Statut::Erreur, m_dossier + fichierGroupe, QStringLiteral("not a group file name")});
    const QString fichier = fichierDrapeau(nom, fichierGroupe);
    rt::DossierOuvert flags;
    Resultat r;
    if (!ouvrirDossierDrapeaux(flags, m_dossier, fichier, &r))
        return echec(Prise::Erreur, r);
    const QString chemin = flags.chemin() + fichier;
    if (tenu()) {
        if (chemin == m_chemin)
            return Prise::Prise;
        liberer();
    }

    // A holder releases by deleting the name while it still holds the lock;
    // a file locked just before that is no longer the flag, so the name is
    // checked after the lock, and the take starts again with what the name
    // then leads to.
    for (int essai = 0; essai < 3; ++essai) {
        auto f = std::make_unique<rt::FichierEnregistrements>();
        if (!f->ouvrir(flags, fichier, true))
            return echec(Prise::Erreur, erreurSysteme(*f));
        switch (f->verrouiller(rt::Verrou::Exclusif, kDebutVerrouDrapeau, kLongueurVerrouDrapeau)) {
        case rt::Verrouillage::Obtenu:
            break;
        case rt::Verrouillage::Refuse:
            return echec(Prise::Refusee, occupe(chemin));
        case rt::Verrouillage::Erreur:
            return echec(Prise::Erreur, erreurSysteme(*f));
        }
        if (!f->toujoursLa()) {
            if (f->erreur() != 0 && f->erreur() != ENOENT)
                return echec(Prise::Erreur, erreurSysteme(*f));
            continue;
        }
        // The content is never tested; it is written for the old stations'
        // format. A stale flag of a dead station is simply rewritten, but a
        // file longer than a flag is no flag of any station: it is left as
        // it is, and said.
        qint64 longueur = 0;
        if (!f->longueur(longueur))
            return echec(Prise::Erreur, erreurSysteme(*f));
        if (longueur > kTailleDrapeauMax)
            return echec(Prise::Erreur,
                         tropLong(chemin, longueur, QStringLiteral("a busy flag"), kTailleDrapeauMax));
        if (!f->ecrire(1, contenuDrapeau())) {
            const Resultat ecriture = erreurSysteme(*f);
            f->supprimerNom();
            return echec(Prise::Erreur, ecriture);
        }
        m_fichier = std::move(f);
        m_chemin = chemin;
        return Prise::Prise;
    }
    // The name kept changing under us: other stations are taking and
    // releasing this very flag right now.
    return echec(Prise::Refusee, occupe(chemin));
}

void Drapeau::liberer()
{
    if (!m_fichier)
        return;
    // Deleted while still locked, then closed: nobody can lock the old file
    // in between and believe he holds the flag. The name is deleted in the
    // folder the flag was taken in, through its descriptor.
    const std::unique_ptr<rt::FichierEnregistrements> f = std::move(m_fichier);
    m_chemin.clear();
    if (f->ouvert())
        f->supprimerNom();
}

int Drapeau::purger(const QString& dossier)
{
    rt::DossierOuvert flags;
    if (!ouvrirDossierDrapeaux(flags, dossier))
        return 0;
    int supprimes = 0;
    for (const QString& nom : flags.noms()) {
        if (!nom.endsWith(QLatin1String(".flg"), Qt::CaseInsensitive))
            continue;
        rt::FichierEnregistrements f;
        if (!f.ouvrir(flags, nom, false))
            continue;
        // Only a flag whose lock we win is free; a held one (also one held
        // by this very process) refuses it and stays.
        if (f.verrouiller(rt::Verrou::Exclusif, kDebutVerrouDrapeau, kLongueurVerrouDrapeau)
            != rt::Verrouillage::Obtenu)
            continue;
        if (f.supprimerNom())
            ++supprimes;
    }
    return supprimes;
}

int Drapeau::compter(const QString& dossier, const QString& fichierGroupe, Resultat* erreur)
{
    if (!nomFichierGroupeValide(fichierGroupe))
        return 0;
    rt::DossierOuvert flags;
    Resultat r;
    if (!ouvrirDossierDrapeaux(flags, dossier, {}, &r)) {
        // No flags folder, no flag; one that cannot be read may hold any.
        if (r.erreur == ENOENT)
            return 0;
        if (erreur)
            *erreur = r;
        return -1;
    }
    const QString fin = coderPourFichier(nomGroupe(fichierGroupe)) + QStringLiteral(".flg");
    // Hidden files count too: a pupil whose name starts with "." has one.
    int n = 0;
    for (const QString& nom : flags.noms())
        if (nom.endsWith(fin, Qt::CaseInsensitive) && flags.fichierRegulier(nom))
            ++n;
    return n;
}

} // namespace tav::magasin
