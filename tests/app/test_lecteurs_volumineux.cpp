// Every reader of a file of the program folder over a 1 MB file of the
// shapes that cost a reader most (one endless word or line, a separator
// repeated, many different words, quotes that never close, numbers of a
// million digits): each one within tens of MB, going through its file a
// few times at most. Over what anyone can put in the shared folder in
// place of a file (a FIFO, a link to a FIFO or to a device, a folder):
// each one answers that the file is not available without reading from
// it, and leaves the thing as it is. And each reader of a record file
// over a file longer than its format allows (2 GB that cost no disk, or
// one byte too many): refused with the file and the reason, none of it
// read, nothing written, the process within tens of MB. Each reader
// outside the record files takes a file of exactly its bound and refuses
// one byte more. And a file written over in place is cut to its new length
// only once the new bytes are on the disk. (How fast they read is the
// benchmark's business.)
#include "app/aide_html.h"
#include "app/etat.h"
#include "app/menus_exercices.h"
#include "app/boites.h"
#include "app/parametres.h"
#include "exercises_text/wflash.h"
#include "pupils/drapeaux.h"
#include "pupils/groupe.h"
#include "pupils/magasin.h"
#include "pupils/progression.h"
#include "runtime/fichiers.h"
#include "tests/support/boites.h"
#include "tests/support/environnement.h"
#include "tests/support/lecteurs.h"
#include "utilities/fichier_consignes.h"
#include "utilities/fichier_intrus.h"
#include "utilities/fichier_mots_outils.h"
#include "utilities/fichier_qcm.h"
#include "utilities/fichier_series.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLocale>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <functional>
#include <mutex>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using tav::FicheEleve;
using tav::g;
namespace magasin = tav::magasin;

// ---- The order of a write's steps on the disk -------------------------------

// While a journal is open on a thread, the writes, syncs and cuts of files
// that thread makes are noted in it, in order ("write", "sync", "cut"),
// on their way to the system's own calls.
namespace {
thread_local QStringList* t_journal = nullptr;

template <class F>
F suivante(const char* nom)
{
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, nom));
}

void noter(const char* pas)
{
    if (t_journal)
        t_journal->append(QString::fromLatin1(pas));
}
} // namespace

// Named by their symbols: the headers may map the names to the 64-bit
// forms, which are interposed too.
extern "C" ssize_t tavtest_pwrite(int fd, const void* b, size_t n, off_t o) __asm__("pwrite");
extern "C" ssize_t tavtest_pwrite(int fd, const void* b, size_t n, off_t o)
{
    noter("write");
    static const auto f = suivante<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    return f(fd, b, n, o);
}
extern "C" ssize_t tavtest_pwrite64(int fd, const void* b, size_t n, off_t o) __asm__("pwrite64");
extern "C" ssize_t tavtest_pwrite64(int fd, const void* b, size_t n, off_t o)
{
    noter("write");
    static const auto f = suivante<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite64");
    return f(fd, b, n, o);
}
extern "C" int tavtest_ftruncate(int fd, off_t n) __asm__("ftruncate");
extern "C" int tavtest_ftruncate(int fd, off_t n)
{
    noter("cut");
    static const auto f = suivante<int (*)(int, off_t)>("ftruncate");
    return f(fd, n);
}
extern "C" int tavtest_ftruncate64(int fd, off_t n) __asm__("ftruncate64");
extern "C" int tavtest_ftruncate64(int fd, off_t n)
{
    noter("cut");
    static const auto f = suivante<int (*)(int, off_t)>("ftruncate64");
    return f(fd, n);
}
extern "C" int tavtest_fdatasync(int fd) __asm__("fdatasync");
extern "C" int tavtest_fdatasync(int fd)
{
    noter("sync");
    static const auto f = suivante<int (*)(int)>("fdatasync");
    return f(fd);
}
extern "C" int tavtest_fsync(int fd) __asm__("fsync");
extern "C" int tavtest_fsync(int fd)
{
    noter("sync");
    static const auto f = suivante<int (*)(int)>("fsync");
    return f(fd);
}

namespace {

constexpr qsizetype kMega = 1024 * 1024;

// What a reading may add to the peak of resident memory. The sanitizer
// build holds freed memory back for a while (its quarantine, 256 MB): its
// peak grows by all that a reading allocates, not by what it keeps.
#ifdef TAVORO_SANITIZE
constexpr qint64 kPicMax = 256 * kMega;
#else
constexpr qint64 kPicMax = 64 * kMega;
#endif

// A reading goes through its file a few times at most (a group's names,
// one pupil and the check before an addition read it once each; a damaged
// settings file is read again as it is emptied). One that went back to
// the file for each record or item would read it thousands of times.
constexpr qint64 kRelecturesMax = 4;

// What the process reads beside the files a reading is given: the fonts'
// configuration the first time a window shows a text (160 KB here), the
// lines of /proc it is measured by.
constexpr qint64 kAutresLectures = 512 * 1024;

// The bytes this process has read so far, from files, devices and pipes
// alike (read and pread, as the kernel counts them in /proc/self/io).
qint64 octetsLus()
{
    QFile f(QStringLiteral("/proc/self/io"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& ligne : f.readAll().split('\n'))
        if (ligne.startsWith("rchar:"))
            return ligne.mid(6).trimmed().toLongLong();
    return -1;
}

// ---- What can stand in place of a file -------------------------------------

// Ends the test program when the reading it watches has not come back in
// time: a reader blocked on a FIFO, or reading a device without end, would
// otherwise hang the run.
class Garde {
public:
    Garde(const QByteArray& quoi, std::chrono::milliseconds delai)
        : m_fil([this, quoi, delai] {
              std::unique_lock<std::mutex> verrou(m_mutex);
              if (!m_fin.wait_for(verrou, delai, [this] { return m_fini; })) {
                  std::fprintf(stderr, "FAIL: %s: no answer after %lld ms, the reader is blocked\n", quoi.constData(),
                               static_cast<long long>(delai.count()));
                  std::fflush(stderr);
                  std::abort();
              }
          })
    {
    }
    ~Garde()
    {
        {
            std::lock_guard<std::mutex> verrou(m_mutex);
            m_fini = true;
        }
        m_fin.notify_all();
        m_fil.join();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_fin;
    bool m_fini = false;
    std::thread m_fil;
};

// Each reader as the program runs it on the file of that name in the
// program folder, and what it makes of a file it cannot read: "not
// available" in its own way.
struct LecteurFichier {
    const char* nom;
    QString fichier; // in the program folder, or in the user's data folder ("donnees:")
    std::function<QString(const tavtest::Environnement&)> lire;
    QString attendu;
};

const QList<LecteurFichier>& lecteursFichiers()
{
    using Env = tavtest::Environnement;
    static const QList<LecteurFichier> l = {
        {"preferences (passe.dat)", QStringLiteral("passe.dat"),
         [](const Env&) {
             g.code_eleve_exige = 1;
             tav::lire_passe_dat();
             return QString::number(g.code_eleve_exige);
         },
         QStringLiteral("0")},
        {"instructions shown (consigne.dat)", QStringLiteral("consigne.dat"),
         [](const Env&) {
             g.affichage_consignes = 1;
             tav::lire_consigne_dat();
             return QString::number(g.affichage_consignes);
         },
         QStringLiteral("0")},
        {"translations (traduc.dat)", QStringLiteral("traduc.dat"),
         [](const Env&) {
             g.source_discrimination = 1;
             tav::lire_traduc_dat();
             return QString::number(g.source_discrimination);
         },
         QStringLiteral("0")},
        {"default group (defaut.dat)", QStringLiteral("defaut.dat"),
         [](const Env&) {
             tav::lire_defaut_dat();
             return g.groupe_defaut;
         },
         QStringLiteral("inconnue.tav")},
        {"teacher password (pw.dat)", QStringLiteral("pw.dat"),
         [](const Env&) {
             tav::lire_pw_dat();
             return QStringLiteral("%1 %2").arg(g.secret_maitre.pbkdf2).arg(g.code_maitre == tav::digest_par_defaut());
         },
         QStringLiteral("0 1")},
        {"screen font (screen.dat)", QStringLiteral("donnees:cadet-ormond/Tavoro 32 us/screen.dat"),
         [](const Env&) {
             g.langue = QStringLiteral("English");
             g.police_ecran = QStringLiteral("Arial");
             tav::lire_screen_dat();
             return g.police_ecran;
         },
         QStringLiteral("Times New Roman")},
        {"group file", QStringLiteral("cm1.tav"),
         [](const Env& env) {
             QList<FicheEleve> fiches;
             return QString::number(magasin::FichierGroupe(env.programme(), QStringLiteral("cm1.tav")).fiches(fiches).ok());
         },
         QStringLiteral("0")},
        {"progression file", QStringLiteral("cm1.pro"),
         [](const Env& env) {
             QList<magasin::FicheProgression> fiches;
             return QString::number(magasin::lireProgression(env.programme(), QStringLiteral("cm1.tav"), fiches).ok());
         },
         QStringLiteral("0")},
        {"busy flag", magasin::nomDrapeau(QStringLiteral("Anna"), QStringLiteral("cm1.tav")),
         [](const Env& env) {
             magasin::Drapeau d(env.programme());
             return QString::number(d.prendre(QStringLiteral("Anna"), QStringLiteral("cm1.tav")) == magasin::Prise::Erreur);
         },
         QStringLiteral("1")},
        {"quiz", QStringLiteral("chat.qcm"),
         [](const Env& env) {
             kal::LectureQcm l;
             return QString::number(kal::lire_fichier_qcm(env.programme() + QStringLiteral("chat.qcm"), l)
                                    == kal::EtatFichierQcm::Illisible);
         },
         QStringLiteral("1")},
        {"odd-one-out themes", QStringLiteral("listea.itr"),
         [](const Env& env) {
             QStringList lignes;
             return QString::number(kal::lire_fichier_intrus(env.programme() + QStringLiteral("listea.itr"),
                                                             kal::kMaxThemesEditeur, lignes)
                                    == kal::EtatFichierIntrus::Illisible);
         },
         QStringLiteral("1")},
        {"function words", QStringLiteral("chat.da1"),
         [](const Env& env) {
             QStringList mots;
             return QString::number(kal::lire_fichier_mots_outils(env.programme() + QStringLiteral("chat.da1"), mots));
         },
         QStringLiteral("0")},
        {"similar-words series", QStringLiteral("discrim.lim"),
         [](const Env& env) {
             QStringList items;
             return QString::number(kal::lire_fichier_series(env.programme() + QStringLiteral("discrim.lim"), items)
                                    == kal::EtatSeries::Illisible);
         },
         QStringLiteral("1")},
        {"list counted by the exercises' menus", QStringLiteral("fr_ital.lim"),
         [](const Env&) { return QString::number(tav::entrees_liste(QStringLiteral("fr_ital.lim")).has_value()); },
         QStringLiteral("0")},
        {"group instructions", QStringLiteral("cm1.cns"),
         [](const Env& env) {
             QString texte;
             return QString::number(kal::lire_fichier_consignes(env.programme() + QStringLiteral("cm1.cns"), texte)
                                    == kal::EtatConsignes::Illisible);
         },
         QStringLiteral("1")},
        {"flash words of the text", QStringLiteral("chat.fsh"),
         [](const Env&) {
             g.fichier_texte = QStringLiteral("chat.txt");
             return QString::number(tav::lire_mots_du_texte().size());
         },
         QStringLiteral("0")},
        {"text, list or quiz tested before use", QStringLiteral("listea.txt"),
         [](const Env& env) { return QString::number(rt::lisible(env.programme() + QStringLiteral("listea.txt"))); },
         QStringLiteral("0")},
        {"text opened", QStringLiteral("chat.txt"),
         [](const Env& env) {
             QByteArray octets;
             return QString::number(static_cast<int>(rt::lireTout(env.programme() + QStringLiteral("chat.txt"), octets,
                                                                  1700)));
         },
         QString::number(static_cast<int>(rt::Lecture::Erreur))},
        {"toolbar picture", QStringLiteral("icones_barre/b1.jpg"),
         [](const Env& env) {
             QPixmap p;
             return QString::number(rt::lireImage(env.programme() + QStringLiteral("icones_barre/b1.jpg"), p));
         },
         QStringLiteral("0")},
        {"help page's picture", QStringLiteral("aide/b1.png"),
         [](const Env& env) {
             // A page of its own beside the planted picture: the page
             // shows, without the picture.
             env.ecrire(QString::fromUtf8(tav::kFichierAide),
                        "<html><body><p>Help</p><img src=\"aide/b1.png\"><img src=\"aide/x.png\"></body></html>");
             QFile::remove(env.programme() + QStringLiteral("aide/x.png"));
             QFile::link(env.programme() + QStringLiteral("aide/b1.png"), env.programme() + QStringLiteral("aide/x.png"));
             g.langue = QStringLiteral("English");
             tav::menu_aide();
             QTextBrowser* b = tav::fenetre_aide();
             b->document()->adjustSize(); // lays the page out: its pictures are loaded
             const QString texte = b->toPlainText().trimmed();
             b->close();
             return texte.left(4);
         },
         QStringLiteral("Help")},
    };
    return l;
}

// ---- Files longer than their format allows ----------------------------------

constexpr qint64 kDeuxGiga = qint64(2) * 1024 * 1024 * 1024;

// A line of /proc/self/status, in bytes ("VmHWM", "VmSize").
qint64 memoire(const char* champ)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& ligne : f.readAll().split('\n'))
        if (ligne.startsWith(QByteArray(champ) + ':'))
            return ligne.mid(qstrlen(champ) + 1).trimmed().split(' ').value(0).toLongLong() * 1024;
    return -1;
}

// The peak of resident memory starts again from what the process holds now.
void repartirDuPic()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

// While it lives the process may take a GB more of address space at most:
// a reader that still read gigabytes fails at once instead of taking the
// machine's memory (not in the sanitizer build, whose allocator reserves
// its space its own way).
class PlafondAdresses {
public:
    PlafondAdresses()
    {
#ifndef TAVORO_SANITIZE
        const qint64 taille = memoire("VmSize");
        if (taille <= 0 || ::getrlimit(RLIMIT_AS, &m_ancien) != 0)
            return;
        struct rlimit plafond = m_ancien;
        plafond.rlim_cur = static_cast<rlim_t>(taille + qint64(1024) * 1024 * 1024);
        if (m_ancien.rlim_max != RLIM_INFINITY && plafond.rlim_cur > m_ancien.rlim_max)
            return;
        m_pose = ::setrlimit(RLIMIT_AS, &plafond) == 0;
#endif
    }
    ~PlafondAdresses()
    {
        if (m_pose)
            ::setrlimit(RLIMIT_AS, &m_ancien);
    }
    PlafondAdresses(const PlafondAdresses&) = delete;
    PlafondAdresses& operator=(const PlafondAdresses&) = delete;

private:
    struct rlimit m_ancien {};
    bool m_pose = false;
};

// Runs the gesture under that ceiling: the test fails when the peak of
// resident memory grew by kPicMax or more, or the process read more than
// `permis` bytes beside what it reads anyway.
void dansLesBornes(const std::function<void()>& geste, qint64 permis)
{
    qint64 pic = 0;
    qint64 depart = 0;
    qint64 lus = 0;
    {
        const PlafondAdresses plafond;
        repartirDuPic();
        depart = memoire("VmHWM");
        lus = octetsLus();
        geste();
        lus = octetsLus() - lus;
        pic = memoire("VmHWM");
    }
    QVERIFY2(pic - depart < kPicMax, qPrintable(QStringLiteral("%1 MB more").arg((pic - depart) / kMega)));
    QVERIFY2(lus <= permis + kAutresLectures,
             qPrintable(QStringLiteral("%1 bytes read, %2 for the reading").arg(lus).arg(permis)));
}

// The length and the disk blocks of a file: a sparse file of 2 GB has no
// block, and any byte written over it would take one.
QPair<qint64, qint64> etendue(const QString& chemin)
{
    struct stat st {};
    if (::stat(QFile::encodeName(chemin).constData(), &st) != 0)
        return {-1, -1};
    return {st.st_size, st.st_blocks};
}

// Runs the reader as the user meets it: when the file is refused, the
// message box that tells it is expected, and its last line (the file and
// the reason) is what the reader shows; else no box may come, or the one
// named `fenetre`, which `lire` reads before it is closed by `bouton`.
QString avecBoite(bool refuse, const std::function<QString()>& lire, const QString& fenetre = {},
                  const std::function<QString(QWidget*)>& lireFenetre = {}, const QString& bouton = {})
{
    tavtest::Repondeur rep;
    QString vu;
    if (refuse) {
        rep.attendre(QStringLiteral("aff_msg"), [&vu](QWidget* w) {
            vu = static_cast<tav::AffMsg*>(w)->Label1->text().section(QLatin1Char('\n'), -1);
            tavtest::cliquerSur(w, QStringLiteral("Command1"));
        });
    } else if (!fenetre.isEmpty()) {
        rep.attendre(fenetre, [&](QWidget* w) {
            vu = lireFenetre(w);
            tavtest::cliquerSur(w, bouton);
        });
    }
    const QString lu = lire();
    if (!rep.termine())
        return rep.erreurs().join(QLatin1Char('\n'));
    return refuse || !fenetre.isEmpty() ? vu : lu;
}

// Each reader of a record file as the program runs it, on the file of that
// name in the program folder: what it shows of the file (numbers read, or
// the line of its message that names the file and the reason).
struct LecteurBorne {
    const char* nom;
    QString fichier;
    qint64 borne;              // the longest file its format allows
    QByteArray enregistrement; // what fills a file the reader takes
    QString format;            // the reason of a refusal, %1 standing for the file's length
    std::function<QString(const tavtest::Environnement&, bool refuse)> lire;
    QString lu;                // what it shows of a file it takes
};

const QList<LecteurBorne>& lecteursBornes()
{
    using Env = tavtest::Environnement;
    namespace mg = tav::magasin;
    static const QString anna = mg::nom20(QStringLiteral("Anna"));
    static const QString groupe = QStringLiteral(
        "the file is larger than a group can be (%1 bytes; at most 3,014,564 bytes, 32,767 pupils of 92 bytes)");
    static const QString progression = QStringLiteral(
        "the file is larger than a progression chart can be (%1 bytes; at most 1,179,612 bytes, 32,767 records of 36 "
        "bytes)");
    static const QList<LecteurBorne> l = {
        {"group file, its means at the start", QStringLiteral("cm1.tav"), mg::kTailleGroupeMax,
         mg::encoderFiche(FicheEleve{anna, 100, 50, 27, {}, {}}), groupe,
         [](const Env&, bool refuse) {
             return avecBoite(refuse, [] {
                 tav::calculer_moyennes_groupe(QStringLiteral("cm1.tav"));
                 return QStringLiteral("%1 %2").arg(g.nb_eleves).arg(g.efficacite_groupe);
             });
         },
         QStringLiteral("32767 27")},
        {"group file, its pupils and a pupil added", QStringLiteral("cm1.tav"), mg::kTailleGroupeMax,
         mg::encoderFiche(FicheEleve{anna, 100, 50, 27, {}, {}}), groupe,
         [](const Env& env, bool) {
             mg::FichierGroupe f(env.programme(), QStringLiteral("cm1.tav"));
             int n = 0;
             QStringList noms;
             FicheEleve fiche;
             bool trouve = false;
             const QList<mg::Resultat> lectures{f.compter(n), f.noms(noms), f.lire(anna, fiche, trouve)};
             for (const mg::Resultat& r : lectures)
                 if (!r.ok())
                     return r.fichier + QStringLiteral(": ") + r.raison;
             // A group as full as a group can be takes no one more.
             bool ajoute = false;
             const FicheEleve zoe{mg::nom20(QStringLiteral("Zoe"))};
             const mg::Resultat ajout = f.ajouterSiAbsent(zoe, ajoute);
             const mg::Resultat ajout2 = f.ajouter(zoe);
             return QStringLiteral("%1 %2 %3, added: %4 %5")
                 .arg(n)
                 .arg(noms.size())
                 .arg(fiche.efficacite)
                 .arg(ajout.erreur == EFBIG && !ajoute ? QStringLiteral("no") : QStringLiteral("yes"),
                      ajout2.erreur == EFBIG ? QStringLiteral("no") : QStringLiteral("yes"));
         },
         QStringLiteral("32767 32767 27, added: no no")},
        // Bob's record and Anna's in turn, Bob's last at the bound: one
        // byte less cuts the last record, which is not Anna's.
        {"progression chart", QStringLiteral("cm1.pro"), mg::kTailleProgressionMax,
         mg::encoderProgression({mg::nom20(QStringLiteral("Bob")), 90, QStringLiteral("cm1.tav")})
             + mg::encoderProgression({anna, 120, QStringLiteral("cm1.tav")}),
         progression,
         [](const Env&, bool refuse) {
             g.fiche_eleve.nom = anna;
             // Taken: the chart and its number of rates.
             return avecBoite(
                 refuse, [] { tav::menu_progression(); return QString(); }, QStringLiteral("w_progression"),
                 [](QWidget* w) { return static_cast<tav::WProgression*>(w)->Etiquette8->text(); },
                 QStringLiteral("Commande1"));
         },
         QStringLiteral("16383")},
        {"progression file, every record", QStringLiteral("cm1.pro"), mg::kTailleProgressionMax,
         mg::encoderProgression({anna, 120, QStringLiteral("cm1.tav")}), progression,
         [](const Env& env, bool) {
             QList<mg::FicheProgression> fiches;
             const mg::Resultat r = mg::lireProgression(env.programme(), QStringLiteral("cm1.tav"), fiches);
             return r.ok() ? QString::number(fiches.size()) : r.fichier + QStringLiteral(": ") + r.raison;
         },
         QStringLiteral("32767")},
        {"busy flag", QStringLiteral("flags/Annacm1.flg"), mg::kTailleDrapeauMax, QByteArray(1, 'x'),
         QStringLiteral("the file is larger than a busy flag can be (%1 bytes; at most 40 bytes)"),
         [](const Env&, bool refuse) {
             return avecBoite(refuse, [] {
                 if (tav::prendre_drapeau(anna, QStringLiteral("cm1.tav")) != 0)
                     return QStringLiteral("not taken");
                 tav::liberer_drapeau(anna, QStringLiteral("cm1.tav"));
                 return QStringLiteral("taken");
             });
         },
         QStringLiteral("taken")},
    };
    return l;
}

// ---- Readers of a bounded length -------------------------------------------

// `debut`, then `bourrage` up to n bytes.
QByteArray complete(const QByteArray& debut, qint64 n, char bourrage)
{
    return debut + QByteArray(n - debut.size(), bourrage);
}

// A picture of 2 x 2 points as a PNG file holds it.
QByteArray png()
{
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray octets;
    QBuffer b(&octets);
    b.open(QIODevice::WriteOnly);
    image.save(&b, "PNG");
    return octets;
}

// Each reader of the program folder's files (outside the record files,
// which their formats bound) as the program runs it on the file of that
// name: what it makes of a file of n bytes whose content it takes, then
// what it shows of a file it reads and of one it refuses.
struct LecteurTaille {
    const char* nom;
    QString fichier; // in the program folder, or in the user's data folder ("donnees:")
    qint64 borne;
    std::function<QByteArray(qint64 n)> contenu;
    std::function<QString(const tavtest::Environnement&)> lire;
    QString lu;
    QString refuse;
};

// A preferences file of one line, padded with spaces, that `lire` takes
// into the program's state; `pris` tells what it took.
LecteurTaille reglage(const char* nom, const QString& fichier, const QByteArray& ligne, void (*lire)(),
                      QString (*pris)(), const QString& lu, const QString& refuse)
{
    return {nom,
            fichier,
            rt::kTailleLueMax,
            [ligne](qint64 n) { return complete(ligne, n, ' '); },
            [lire, pris](const tavtest::Environnement&) {
                lire();
                return pris();
            },
            lu,
            refuse};
}

const QList<LecteurTaille>& lecteursTailles()
{
    using Env = tavtest::Environnement;
    static const QList<LecteurTaille> l = {
        {"preferences (passe.dat)", QStringLiteral("passe.dat"), rt::kTailleLueMax,
         [](qint64 n) { return complete(tav::octets_passe_dat({1, 0, 0, 1, 0, 0, 3}), n, '\0'); },
         [](const Env&) {
             tav::lire_passe_dat();
             return QStringLiteral("%1 %2").arg(g.code_eleve_exige).arg(g.liste_intrus);
         },
         QStringLiteral("1 3"), QStringLiteral("0 1")},
        reglage("instructions shown (consigne.dat)", QStringLiteral("consigne.dat"), " 1 \r\n", tav::lire_consigne_dat,
                [] { return QString::number(g.affichage_consignes); }, QStringLiteral("1"), QStringLiteral("0")),
        reglage("translations (traduc.dat)", QStringLiteral("traduc.dat"), " 1 \r\n", tav::lire_traduc_dat,
                [] { return QString::number(g.source_discrimination); }, QStringLiteral("1"), QStringLiteral("0")),
        reglage("default group (defaut.dat)", QStringLiteral("defaut.dat"), "cm2.tav\r\n", tav::lire_defaut_dat,
                [] { return g.groupe_defaut; }, QStringLiteral("cm2.tav"), QStringLiteral("inconnue.tav")),
        reglage("teacher password (pw.dat)", QStringLiteral("pw.dat"), "12345\r\n", tav::lire_pw_dat,
                [] { return QString::number(g.code_maitre); }, QStringLiteral("12345"),
                QString::number(tav::digest_par_defaut())),
        {"screen font (screen.dat)", QStringLiteral("donnees:cadet-ormond/Tavoro 32 us/screen.dat"), rt::kTailleLueMax,
         [](qint64 n) { return complete("Verdana\r\n", n, ' '); },
         [](const Env&) {
             g.langue = QStringLiteral("English");
             g.police_ecran = QStringLiteral("Arial");
             tav::lire_screen_dat();
             return g.police_ecran;
         },
         QStringLiteral("Verdana"), QStringLiteral("Times New Roman")},
        {"list counted by the exercises' menus", QStringLiteral("fr_ital.lim"), rt::kTailleLueMax,
         [](qint64 n) { return complete("/cat/cap/\r\n/dog/dot/\r\n", n, ' '); },
         [](const Env&) {
             const std::optional<QStringList> items = tav::entrees_liste(QStringLiteral("fr_ital.lim"));
             return items ? items->join(QLatin1Char(' ')) : QStringLiteral("not available");
         },
         QStringLiteral("/cat/cap/ /dog/dot/"), QStringLiteral("not available")},
        {"flash words of the text", QStringLiteral("chat.fsh"), rt::kTailleLueMax,
         // The ten words the exercise takes.
         [](qint64 n) { return complete("cat,dog,pen,sun,hat,cup,box,bed,car,bus\r\n", n, ' '); },
         [](const Env&) {
             g.fichier_texte = QStringLiteral("chat.txt");
             return tav::lire_mots_du_texte().join(QLatin1Char(' '));
         },
         QStringLiteral("cat dog pen sun hat cup box bed car bus"), QString()},
        {"help page", QString::fromUtf8(tav::kFichierAide), rt::kTailleLueMax,
         [](qint64 n) { return complete("<html><body><p>Help</p></body></html>", n, ' '); },
         [](const Env&) {
             g.langue = QStringLiteral("English");
             tav::menu_aide();
             QTextBrowser* b = tav::fenetre_aide();
             const QString texte = b->toPlainText().trimmed();
             b->close();
             return texte;
         },
         QStringLiteral("Help"), QString()},
        {"help page's picture", QStringLiteral("photo.png"), rt::kTailleImageMax,
         [](qint64 n) { return complete(png(), n, '\0'); },
         [](const Env& env) {
             env.ecrire(QString::fromUtf8(tav::kFichierAide), "<html><body><p>Help</p></body></html>");
             g.langue = QStringLiteral("English");
             tav::menu_aide();
             QTextBrowser* b = tav::fenetre_aide();
             const QVariant v = b->loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("photo.png")));
             b->close();
             return QString::number(v.toByteArray().size());
         },
         QString::number(rt::kTailleImageMax), QStringLiteral("0")},
        {"toolbar or memory game picture", QStringLiteral("icones_barre/b1.jpg"), rt::kTailleImageMax,
         [](qint64 n) { return complete(png(), n, '\0'); },
         [](const Env& env) {
             QPixmap p;
             if (!rt::lireImage(env.programme() + QStringLiteral("icones_barre/b1.jpg"), p))
                 return QStringLiteral("not available");
             return QStringLiteral("%1x%2").arg(p.width()).arg(p.height());
         },
         QStringLiteral("2x2"), QStringLiteral("not available")},
        {"text, list or quiz tested before use", QStringLiteral("listea.txt"), rt::kTailleLueMax,
         [](qint64 n) { return complete("The cat.\r\n", n, ' '); },
         [](const Env& env) { return QString::number(rt::lisible(env.programme() + QStringLiteral("listea.txt"))); },
         QStringLiteral("1"), QStringLiteral("0")},
        {"group instructions", QStringLiteral("cm1.cns"), rt::kTailleLueMax,
         [](qint64 n) { return complete("Read the text.\r\n", n, ' '); },
         [](const Env& env) {
             QString texte;
             const kal::EtatConsignes e = kal::lire_fichier_consignes(env.programme() + QStringLiteral("cm1.cns"), texte);
             return e == kal::EtatConsignes::Lu ? texte.left(14) : QStringLiteral("not available");
         },
         QStringLiteral("Read the text."), QStringLiteral("not available")},
        {"similar-words series", QStringLiteral("discrim.lim"), rt::kTailleLueMax,
         [](qint64 n) { return complete("/cat/cap/\r\n", n, ' '); },
         [](const Env& env) {
             QStringList items;
             const kal::EtatSeries e = kal::lire_fichier_series(env.programme() + QStringLiteral("discrim.lim"), items);
             return e == kal::EtatSeries::Lu ? items.join(QLatin1Char(' ')) : QStringLiteral("not available");
         },
         QStringLiteral("/cat/cap/"), QStringLiteral("not available")},
        {"odd-one-out themes", QStringLiteral("listea.itr"), rt::kTailleLueMax,
         [](qint64 n) { return complete(" cat dog pen \r\n", n, ' '); },
         [](const Env& env) {
             QStringList lignes;
             const kal::EtatFichierIntrus e = kal::lire_fichier_intrus(env.programme() + QStringLiteral("listea.itr"),
                                                                        kal::kMaxThemesEditeur, lignes);
             return e == kal::EtatFichierIntrus::Illisible ? QStringLiteral("not available") : lignes.value(0).trimmed();
         },
         QStringLiteral("cat dog pen"), QStringLiteral("not available")},
        {"function words", QStringLiteral("chat.da1"), rt::kTailleLueMax,
         [](qint64 n) { return complete("cat\r\ndog\r\n", n, ' '); },
         [](const Env& env) {
             QStringList mots;
             if (!kal::lire_fichier_mots_outils(env.programme() + QStringLiteral("chat.da1"), mots))
                 return QStringLiteral("not available");
             return mots.join(QLatin1Char(' '));
         },
         QStringLiteral("cat dog"), QStringLiteral("not available")},
        {"quiz", QStringLiteral("chat.qcm"), rt::kTailleLueMax,
         [](qint64 n) { return complete("Who?\r\nA cat\r\nA dog\r\nA pen\r\nA cat\r\n", n, ' '); },
         [](const Env& env) {
             kal::LectureQcm l;
             if (kal::lire_fichier_qcm(env.programme() + QStringLiteral("chat.qcm"), l) != kal::EtatFichierQcm::Lu)
                 return QStringLiteral("not available");
             return l.questions.value(0).at(0);
         },
         QStringLiteral("Who?"), QStringLiteral("not available")},
    };
    return l;
}

// Where a reader's file lies: in the program folder, or in the user's data
// folder for a name that begins with "donnees:".
QString cheminDe(const tavtest::Environnement& env, const QString& fichier)
{
    const QString prefixe = QStringLiteral("donnees:");
    return fichier.startsWith(prefixe) ? env.donnees() + QLatin1Char('/') + fichier.mid(prefixe.size())
                                       : env.programme() + fichier;
}

} // namespace

class TestLecteursVolumineux : public QObject {
    Q_OBJECT

private slots:
    void unMega_data();
    void unMega();
    void fichiersSpeciaux_data();
    void fichiersSpeciaux();
    void auDelaDuFormat_data();
    void auDelaDuFormat();
    void aLaBorne_data();
    void aLaBorne();
    void ecritureSurUnFichierGeant();
    void ordreEcritureEnPlace_data();
    void ordreEcritureEnPlace();
};

void TestLecteursVolumineux::unMega_data()
{
    QTest::addColumn<int>("lecteur");
    QTest::addColumn<QByteArray>("octets");
    const auto& lecteurs = tavtest::lecteursContenu();
    for (int i = 0; i < lecteurs.size(); ++i)
        for (const tavtest::FormeContenu& forme : tavtest::formesCouteuses())
            QTest::addRow("%s, %s", lecteurs.at(i).nom, forme.nom) << i << forme.octets(kMega);
}

void TestLecteursVolumineux::unMega()
{
    QFETCH(int, lecteur);
    QFETCH(QByteArray, octets);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);

    const tavtest::LecteurContenu& l = tavtest::lecteursContenu().at(lecteur);
    dansLesBornes([&] { l.lire(env, octets); }, kRelecturesMax * l.fichiers * octets.size());
}

void TestLecteursVolumineux::fichiersSpeciaux_data()
{
    using tavtest::Piege;
    QTest::addColumn<int>("lecteur");
    QTest::addColumn<Piege>("piege");
    const QList<QPair<const char*, Piege>> pieges = {{"FIFO", Piege::Fifo},
                                                     {"link to a FIFO", Piege::LienFifo},
                                                     {"link to /dev/zero", Piege::LienZero},
                                                     {"link to nothing elsewhere", Piege::LienRien},
                                                     {"folder", Piege::Dossier}};
    for (int i = 0; i < lecteursFichiers().size(); ++i)
        for (const auto& [nom, piege] : pieges)
            QTest::addRow("%s, %s", lecteursFichiers().at(i).nom, nom) << i << piege;
}

void TestLecteursVolumineux::fichiersSpeciaux()
{
    QFETCH(int, lecteur);
    QFETCH(tavtest::Piege, piege);
    const LecteurFichier& l = lecteursFichiers().at(lecteur);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    const QString chemin = cheminDe(env, l.fichier);
    QVERIFY(QDir().mkpath(QFileInfo(chemin).absolutePath()));
    QTemporaryDir ailleurs;
    QVERIFY(tavtest::poserPiege(chemin, piege, ailleurs.path()));
    const auto avant = tavtest::identite(chemin);

    QString lu;
    {
        const Garde garde(QByteArray(l.nom), std::chrono::seconds(20));
        const qint64 avantLecture = octetsLus();
        lu = l.lire(env);
        // Nothing read from it: a reader that took a device for a file
        // would read zeros up to its bound.
        const qint64 lus = octetsLus() - avantLecture;
        QVERIFY2(lus <= kAutresLectures, qPrintable(QStringLiteral("%1 bytes read").arg(lus)));
    }
    // A link to nothing is a missing file to the reader, which may have its
    // own answer to that: what matters is that nothing is made where it
    // leads.
    if (piege != tavtest::Piege::LienRien)
        QCOMPARE(lu, l.attendu);
    // What was put there stays as it was: nothing replaced, nothing written.
    QCOMPARE(tavtest::identite(chemin), avant);
    tavtest::verifierAilleurs(ailleurs.path(), QByteArray());
}

void TestLecteursVolumineux::auDelaDuFormat_data()
{
    QTest::addColumn<int>("lecteur");
    QTest::addColumn<qint64>("taille"); // -1: 2 GB without a block on the disk
    QTest::addColumn<bool>("refuse");
    for (int i = 0; i < lecteursBornes().size(); ++i) {
        const LecteurBorne& l = lecteursBornes().at(i);
        QTest::addRow("%s, 2 GB", l.nom) << i << qint64(-1) << true;
        QTest::addRow("%s, one byte over the bound", l.nom) << i << l.borne + 1 << true;
        QTest::addRow("%s, the bound", l.nom) << i << l.borne << false;
        QTest::addRow("%s, one byte under the bound", l.nom) << i << l.borne - 1 << false;
    }
}

void TestLecteursVolumineux::auDelaDuFormat()
{
    QFETCH(int, lecteur);
    QFETCH(qint64, taille);
    QFETCH(bool, refuse);
    const LecteurBorne& l = lecteursBornes().at(lecteur);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    g.fichier_groupe = QStringLiteral("cm1.tav");
    const QString chemin = env.programme() + l.fichier;
    QByteArray octets;
    if (taille < 0) {
        env.ecrire(l.fichier, QByteArray());
        QVERIFY(QFile::resize(chemin, kDeuxGiga));
    } else {
        octets = l.enregistrement.repeated(taille / l.enregistrement.size() + 1).left(taille);
        env.ecrire(l.fichier, octets);
    }
    const auto avant = etendue(chemin);

    QString lu;
    // Refused on its length alone; taken, read a few times at most.
    dansLesBornes([&] { lu = l.lire(env, refuse); }, refuse ? 0 : kRelecturesMax * taille);
    if (QTest::currentTestFailed())
        return;
    if (!refuse) {
        QCOMPARE(lu, l.lu);
        return;
    }
    // The length with the thousands separators of the messages' language.
    QCOMPARE(lu, chemin + QStringLiteral(": ")
                     + l.format.arg(QLocale(QLocale::English).toString(taille < 0 ? kDeuxGiga : taille)));
    // Nothing written over it, nothing cut off it.
    QCOMPARE(etendue(chemin), avant);
    if (taille >= 0)
        QCOMPARE(env.lire(l.fichier), octets);
}

void TestLecteursVolumineux::aLaBorne_data()
{
    QTest::addColumn<int>("lecteur");
    QTest::addColumn<bool>("auDela"); // one byte over the bound
    for (int i = 0; i < lecteursTailles().size(); ++i) {
        const LecteurTaille& l = lecteursTailles().at(i);
        QTest::addRow("%s, the bound", l.nom) << i << false;
        QTest::addRow("%s, one byte over the bound", l.nom) << i << true;
    }
}

void TestLecteursVolumineux::aLaBorne()
{
    QFETCH(int, lecteur);
    QFETCH(bool, auDela);
    const LecteurTaille& l = lecteursTailles().at(lecteur);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    const QString chemin = cheminDe(env, l.fichier);
    QVERIFY(QDir().mkpath(QFileInfo(chemin).absolutePath()));
    const QByteArray octets = l.contenu(l.borne + (auDela ? 1 : 0));
    {
        QFile f(chemin);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(octets), octets.size());
    }
    QCOMPARE(l.lire(env), auDela ? l.refuse : l.lu);
    // Read or not, the file stays as it is.
    QCOMPARE(QFileInfo(chemin).size(), octets.size());
}

// A file written over in place by a shorter content (a text saved under
// the name of a longer one, under the lock or not) is cut to its new
// length only once the new bytes are on the disk: cut first, a crash
// before they got there would leave neither the old content nor the new.
void TestLecteursVolumineux::ordreEcritureEnPlace_data()
{
    QTest::addColumn<bool>("verrou");
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<QStringList>("pas"); // the steps on the disk, in order
    const QStringList ecritCoupe{"write", "sync", "cut", "sync"};
    QTest::newRow("shorter text") << false << QByteArray("The cat.\r\n") << ecritCoupe;
    QTest::newRow("shorter text, under the lock") << true << QByteArray("The cat.\r\n") << ecritCoupe;
    QTest::newRow("emptied") << false << QByteArray() << QStringList{"sync", "cut", "sync"};
}

void TestLecteursVolumineux::ordreEcritureEnPlace()
{
    QFETCH(bool, verrou);
    QFETCH(QByteArray, octets);
    QFETCH(QStringList, pas);
    tavtest::Environnement env;
    const QString chemin = env.programme() + QStringLiteral("texte.txt");
    env.ecrire(QStringLiteral("texte.txt"), QByteArray(5000, 'o'));

    QStringList journal;
    bool ecrit = false;
    t_journal = &journal;
    ecrit = verrou ? rt::ecrireSousVerrou(chemin, octets) == 0 : rt::ecrireTout(chemin, octets);
    t_journal = nullptr;
    QVERIFY(ecrit);
    QCOMPARE(journal, pas);
    QCOMPARE(env.lire(QStringLiteral("texte.txt")), octets);
}

// A file written over in place (a text saved under the name of a file
// that is there) is not read whole first to be put back should the write
// fail: over 2 GB, the save reads none of it, within tens of MB.
void TestLecteursVolumineux::ecritureSurUnFichierGeant()
{
    tavtest::Environnement env;
    const QString chemin = env.programme() + QStringLiteral("texte.txt");
    env.ecrire(QStringLiteral("texte.txt"), QByteArray());
    QVERIFY(QFile::resize(chemin, kDeuxGiga));

    bool ecrit = false;
    dansLesBornes([&] { ecrit = rt::ecrireTout(chemin, "The cat.\r\n"); }, 0);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(ecrit);
    QCOMPARE(env.lire(QStringLiteral("texte.txt")), QByteArray("The cat.\r\n"));
}

QTEST_MAIN(TestLecteursVolumineux)
#include "test_lecteurs_volumineux.moc"
