// Every reader of a file of the program folder over a 1 MB file of the
// shapes that cost a reader most (one endless word or line, a separator
// repeated, many different words, quotes that never close, numbers of a
// million digits): each one done within a second. And over what anyone can
// put in the shared folder in place of a file (a FIFO, a link to a FIFO or
// to a device, a folder): each one answers at once that the file is not
// available, and leaves the thing as it is.
#include "app/aide_html.h"
#include "app/etat.h"
#include "app/menus_exercices.h"
#include "app/parametres.h"
#include "exercises_text/wflash.h"
#include "pupils/magasin.h"
#include "runtime/boite_texte.h"
#include "runtime/cp1252.h"
#include "runtime/fichiers.h"
#include "runtime/listes.h"
#include "tests/support/environnement.h"
#include "utilities/fichier_consignes.h"
#include "utilities/fichier_intrus.h"
#include "utilities/fichier_mots_outils.h"
#include "utilities/fichier_qcm.h"
#include "utilities/fichier_series.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <thread>

using tav::FicheEleve;
using tav::g;
namespace magasin = tav::magasin;

namespace {

constexpr qsizetype kMega = 1024 * 1024;

// A second for each reader; the sanitizer build, not optimised and
// checking every access, runs them up to ten times slower.
#ifdef TAVORO_SANITIZE
constexpr qint64 kLimiteMs = 10000;
#else
constexpr qint64 kLimiteMs = 1000;
#endif

QByteArray repete(const QByteArray& motif) { return motif.repeated(kMega / motif.size() + 1).left(kMega); }

// A million bytes of different words: "a1 a2 a3 ...".
QByteArray motsDifferents()
{
    QByteArray b;
    b.reserve(kMega + 16);
    for (int i = 0; b.size() < kMega; ++i)
        b += "m" + QByteArray::number(i) + ' ';
    return b.left(kMega);
}

using Lecteur = std::function<void(const tavtest::Environnement&, const QByteArray&)>;

// Each reader as the program runs it on a file of that content.
const QList<QPair<const char*, Lecteur>>& lecteurs()
{
    static const QList<QPair<const char*, Lecteur>> l = {
        {"list items", [](const tavtest::Environnement&, const QByteArray& b) {
             rt::LecteurListe lecteur(b);
             while (lecteur.texte()) {}
         }},
        {"list numbers", [](const tavtest::Environnement&, const QByteArray& b) {
             rt::LecteurListe lecteur(b);
             while (!lecteur.fin())
                 lecteur.entier32();
         }},
        {"text", [](const tavtest::Environnement&, const QByteArray& b) {
             // As the main window and the instructions viewer take a text in;
             // the window looks at the words of 1700 bytes at most.
             rt::filtrer1252(rt::versCRLF(rt::decoderTexte(b)));
         }},
        {"group file", [](const tavtest::Environnement& env, const QByteArray& b) {
             env.ecrire(QStringLiteral("cm1.tav"), b);
             tav::magasin::FichierGroupe f(env.programme(), QStringLiteral("cm1.tav"));
             QList<tav::FicheEleve> fiches;
             QVERIFY(f.fiches(fiches).ok());
             tav::magasin::calculerMoyennes(fiches);
             QStringList noms;
             QVERIFY(f.noms(noms).ok());
             tav::FicheEleve fiche;
             bool trouve = false;
             QVERIFY(f.lire(QStringLiteral("nobody"), fiche, trouve).ok());
         }},
        {"progression file", [](const tavtest::Environnement& env, const QByteArray& b) {
             env.ecrire(QStringLiteral("cm1.pro"), b);
             QList<tav::magasin::FicheProgression> fiches;
             QVERIFY(tav::magasin::lireProgression(env.programme(), QStringLiteral("cm1.tav"), fiches).ok());
         }},
        {"settings files", [](const tavtest::Environnement& env, const QByteArray& b) {
             for (const char* nom : {"passe.dat", "consigne.dat", "defaut.dat", "pw.dat"})
                 env.ecrire(QString::fromLatin1(nom), b);
             tav::lire_passe_dat();
             tav::lire_consigne_dat();
             tav::lire_defaut_dat();
             tav::lire_pw_dat();
         }},
        {"series", [](const tavtest::Environnement&, const QByteArray& b) { kal::items_series(b); }},
        {"themes", [](const tavtest::Environnement&, const QByteArray& b) { kal::lire_intrus(b, kal::kMaxThemesEditeur); }},
        {"function words", [](const tavtest::Environnement&, const QByteArray& b) { kal::mots_outils(b); }},
        {"quiz", [](const tavtest::Environnement&, const QByteArray& b) { kal::lire_qcm(b); }},
        {"instructions", [](const tavtest::Environnement& env, const QByteArray& b) {
             env.ecrire(QStringLiteral("cm1.cns"), b);
             QString texte;
             kal::lire_fichier_consignes(env.programme() + QStringLiteral("cm1.cns"), texte);
         }},
    };
    return l;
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

} // namespace

class TestLecteursVolumineux : public QObject {
    Q_OBJECT

private slots:
    void unMega_data();
    void unMega();
    void fichiersSpeciaux_data();
    void fichiersSpeciaux();
};

void TestLecteursVolumineux::unMega_data()
{
    QTest::addColumn<int>("lecteur");
    QTest::addColumn<QByteArray>("octets");

    const QList<QPair<const char*, QByteArray>> formes = {
        {"one word", repete("a")},
        {"different words", motsDifferents()},
        {"short sentences", repete("Il lit. ")},
        {"apostrophes", repete("'")},
        {"hyphens", repete("-il")},
        {"blanks", repete(" ")},
        {"line ends", repete("\r\n")},
        {"commas", repete(",")},
        {"open quote", "\"" + repete("x")},
        {"quotes", repete("\"")},
        {"digits", repete("7")},
        {"Windows-1252 letters", repete("\xE9t\xE9 ")},
        {"UTF-8 letters", repete("\xC3\xA9t\xC3\xA9 ")},
        {"zeros", QByteArray(kMega, '\0')},
    };
    for (int i = 0; i < lecteurs().size(); ++i)
        for (const auto& [forme, octets] : formes)
            QTest::addRow("%s, %s", lecteurs().at(i).first, forme) << i << octets;
}

void TestLecteursVolumineux::unMega()
{
    QFETCH(int, lecteur);
    QFETCH(QByteArray, octets);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);

    QElapsedTimer chrono;
    chrono.start();
    lecteurs().at(lecteur).second(env, octets);
    QVERIFY2(chrono.elapsed() < kLimiteMs, qPrintable(QStringLiteral("%1 ms").arg(chrono.elapsed())));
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
    const QString prefixe = QStringLiteral("donnees:");
    const QString chemin = l.fichier.startsWith(prefixe) ? env.donnees() + QLatin1Char('/') + l.fichier.mid(prefixe.size())
                                                         : env.programme() + l.fichier;
    QVERIFY(QDir().mkpath(QFileInfo(chemin).absolutePath()));
    QTemporaryDir ailleurs;
    QVERIFY(tavtest::poserPiege(chemin, piege, ailleurs.path()));
    const auto avant = tavtest::identite(chemin);

    QString lu;
    {
        const Garde garde(QByteArray(l.nom), std::chrono::seconds(20));
        QElapsedTimer chrono;
        chrono.start();
        lu = l.lire(env);
        QVERIFY2(chrono.elapsed() < kLimiteMs, qPrintable(QStringLiteral("%1 ms").arg(chrono.elapsed())));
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

QTEST_MAIN(TestLecteursVolumineux)
#include "test_lecteurs_volumineux.moc"
