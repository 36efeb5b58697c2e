// The windows that grow with a school: the pupil picker, the teacher's
// pupil list, the group results, the progression chart and the library
// picker, each opened by its real gesture on generated files, beside the
// floor of reading, sorting and filling a bare Qt list (or drawing a bare
// curve) from the same file. The teacher's pupil list is timed from the
// password's OK, with a pw.dat of the build's rounds: its floor derives
// the same key with libcrypto before it fills its list.
#include "bench/banc.h"
#include "bench/donnees.h"
#include "bench/mesure.h"

#include "app/etat.h"
#include "app/feuille1.h"
#include "app/parametres.h"
#include "pupils/magasin.h"
#include "pupils/motpasse.h"
#include "pupils/resultats_groupe.h"
#include "runtime/formes.h"
#include "tests/support/boites.h"
#include "tests/support/environnement.h"
#include "tests/support/texte.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <numeric>

#include <openssl/evp.h>

namespace banc {

namespace mg = tav::magasin;
using tav::g;

namespace {

const QString kGroupe = QStringLiteral("inconnue.tav");

// ---- The floor: bare Qt ---------------------------------------------------

// The texts sorted as the desktop sorts them, each key made once.
QStringList trier(const QStringList& textes)
{
    QCollator c(QLocale(QLocale::English, QLocale::UnitedStates));
    c.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<QCollatorSortKey> cles;
    cles.reserve(textes.size());
    for (const QString& t : textes)
        cles.push_back(c.sortKey(t));
    std::vector<qsizetype> ordre(textes.size());
    std::iota(ordre.begin(), ordre.end(), 0);
    std::stable_sort(ordre.begin(), ordre.end(),
                     [&cles](qsizetype a, qsizetype b) { return cles[a].compare(cles[b]) < 0; });
    QStringList r;
    r.reserve(textes.size());
    for (qsizetype i : ordre)
        r << textes.at(i);
    return r;
}

double listeNue(const std::function<QStringList()>& lire)
{
    QElapsedTimer t;
    t.start();
    const QStringList tries = trier(lire());
    QListWidget liste;
    liste.resize(300, 250);
    liste.addItems(tries);
    peindre(&liste, &liste);
    return ms(t);
}

class CourbeNue : public QWidget {
public:
    QPolygonF points;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setPen(QPen(Qt::blue, 0));
        p.drawPolyline(points);
    }
};

// The teacher password's check in bare libcrypto: the key of the typed
// text derived with the salt and rounds of pw.dat.
double cleNue(const tav::SecretMaitre& secret, const QByteArray& motDePasse)
{
    QElapsedTimer t;
    t.start();
    unsigned char cle[32];
    const int ok = PKCS5_PBKDF2_HMAC(motDePasse.constData(), static_cast<int>(motDePasse.size()),
                                     reinterpret_cast<const unsigned char*>(secret.sel.constData()),
                                     static_cast<int>(secret.sel.size()), secret.iterations, EVP_sha256(),
                                     static_cast<int>(sizeof cle), cle);
    return ok == 1 ? ms(t) : -1;
}

double courbeNue(const QString& dossier, const QString& eleve)
{
    QElapsedTimer t;
    t.start();
    QFile f(dossier + QStringLiteral("inconnue.pro"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray contenu = f.readAll();
    const QByteArray nom = mg::champFixe(eleve, 20);
    QList<qint32> valeurs;
    for (qsizetype i = 0; i + mg::kLongueurProgression <= contenu.size(); i += mg::kLongueurProgression) {
        if (std::memcmp(contenu.constData() + i, nom.constData(), 20) != 0)
            continue;
        qint32 e = 0;
        std::memcpy(&e, contenu.constData() + i + 20, 4);
        valeurs << e;
    }
    CourbeNue c;
    c.resize(440, 330);
    c.points.reserve(valeurs.size());
    const double pas = 500.0 / std::max<qsizetype>(1, valeurs.size());
    for (qsizetype i = 0; i < valeurs.size(); ++i)
        c.points << QPointF((30 + pas * i) * 440 / 600, (320 - valeurs.at(i)) * 330 / 480.0);
    peindre(&c, &c);
    return ms(t);
}

// ---- The real windows ---------------------------------------------------------

tav::Feuille1* fenetrePrincipale()
{
    tav::Feuille1* f = tavtest::fenetreAvecTexte(QStringLiteral("The lighthouse stands on the rock. It is old."));
    g.fichier_groupe = kGroupe;
    g.bibliotheque_groupe = 0;
    // The teacher password of the folder's pw.dat, else the built-in one.
    tav::lire_pw_dat();
    f->activer(QStringLiteral("groupe"), true);
    f->show();
    QCoreApplication::processEvents();
    return f;
}

const QString kMotDePasse = QStringLiteral("tavoro");

void motDePasse(QWidget* boite)
{
    boite->findChild<QLineEdit*>(QStringLiteral("saisie_mp"))->setText(kMotDePasse);
}

void validerMotDePasse(QWidget* boite)
{
    QTest::keyClick(boite->findChild<QLineEdit*>(QStringLiteral("saisie_mp")), Qt::Key_Return);
}

struct Action {
    QString nom;
    QList<int> tailles;
    // Writes the files for a size into the program folder.
    std::function<void(const tavtest::Environnement&, int)> preparer;
    // The window as the user opens it.
    std::function<Ouverture(tav::Feuille1*)> ouverture;
    std::function<double(const tavtest::Environnement&)> plancher;
};

QList<Action> actions(const QList<int>& listes, const QList<int>& courbe, const QList<int>& textes)
{
    const auto groupe = [](const tavtest::Environnement& env, int n) {
        ecrireGroupe(env.programme() + kGroupe, nomsEleves(n));
    };
    const auto nomsLus = [](const tavtest::Environnement& env) {
        return [&env] {
            QStringList noms;
            static_cast<void>(mg::FichierGroupe(env.programme(), kGroupe).noms(noms));
            return noms;
        };
    };
    const auto lignesLues = [](const tavtest::Environnement& env) {
        return [&env] {
            QList<tav::FicheEleve> fiches;
            static_cast<void>(mg::FichierGroupe(env.programme(), kGroupe).fiches(fiches));
            QStringList lignes;
            for (const tav::FicheEleve& f : fiches)
                lignes << tav::ligne_resultats_groupe(f);
            return lignes;
        };
    };
    const QString eleve = QStringLiteral("Élodie Dupré");
    return {
        {QStringLiteral("pupil picker"), listes, groupe,
         [](tav::Feuille1* f) {
             return Ouverture{[f] { tavtest::cliquerSur(f->Image1, QStringLiteral("VisualButtonEx1(16)")); },
                              QStringLiteral("eleves"), QStringLiteral("listenoms"), {}, {}, {}};
         },
         [nomsLus](const tavtest::Environnement& env) { return listeNue(nomsLus(env)); }},
        {QStringLiteral("teacher's pupil list, from the password's OK"), listes,
         [groupe](const tavtest::Environnement& env, int n) {
             groupe(env, n);
             // A password the teacher set, at the build's rounds.
             if (!tav::ecrire_pw_dat(tav::secret_maitre_pour(kMotDePasse)))
                 std::fprintf(stderr, "pw.dat could not be written: the built-in password is timed\n");
         },
         [](tav::Feuille1* f) {
             return Ouverture{[f] { f->action(QStringLiteral("changer"))->trigger(); }, QStringLiteral("changer_eleve"),
                              QStringLiteral("listenoms"), QStringLiteral("motpasse"), motDePasse,
                              validerMotDePasse};
         },
         [nomsLus](const tavtest::Environnement& env) {
             const double cle = cleNue(g.secret_maitre, kMotDePasse.toUtf8());
             return cle < 0 ? -1 : cle + listeNue(nomsLus(env));
         }},
        {QStringLiteral("group results"), listes, groupe,
         [](tav::Feuille1* f) {
             return Ouverture{[f] { f->action(QStringLiteral("res_groupe"))->trigger(); },
                              QStringLiteral("resultats_groupe"), QStringLiteral("liste_eleves"), {}, {}, {}};
         },
         [lignesLues](const tavtest::Environnement& env) { return listeNue(lignesLues(env)); }},
        {QStringLiteral("progression chart"), courbe,
         [eleve](const tavtest::Environnement& env, int n) {
             ecrireGroupe(env.programme() + kGroupe, {eleve});
             ecrireProgression(env.programme() + QStringLiteral("inconnue.pro"), eleve, kGroupe, n);
         },
         [eleve](tav::Feuille1* f) {
             return Ouverture{[f, eleve] {
                                  g.fiche_eleve = tav::FicheEleve{};
                                  g.fiche_eleve.nom = mg::nom20(eleve);
                                  g.nom_eleve = g.fiche_eleve.nom;
                                  f->activer(QStringLiteral("progression"), true);
                                  f->action(QStringLiteral("progression"))->trigger();
                              },
                              QStringLiteral("w_progression"), QStringLiteral("dessin"), {}, {}, {}};
         },
         [eleve](const tavtest::Environnement& env) { return courbeNue(env.programme(), eleve); }},
        {QStringLiteral("library picker"), textes,
         [](const tavtest::Environnement& env, int n) { ecrireTextes(env.programme(), n); },
         [](tav::Feuille1* f) {
             return Ouverture{[f] { f->action(QStringLiteral("bib"))->trigger(); }, QStringLiteral("bibliotheque"),
                              QStringLiteral("File1"), {}, {}, {}};
         },
         [](const tavtest::Environnement& env) {
             return listeNue([&env] {
                 return QDir(env.programme()).entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Unsorted);
             });
         }},
    };
}

} // namespace

QStringList nomsFenetres()
{
    QStringList noms;
    for (const Action& a : actions({}, {}, {}))
        noms << a.nom;
    return noms;
}

QList<Ligne> mesurerFenetres(const Tailles& tailles, int fois)
{
    QList<Ligne> lignes;
    for (const Action& a : actions(tailles.listes, tailles.courbe, tailles.textes)) {
        if (!a.nom.contains(tailles.action))
            continue;
        for (int n : a.tailles) {
            tavtest::Environnement env;
            tavtest::preparerEtat(env);
            a.preparer(env, n);
            tav::Feuille1* f = fenetrePrincipale();
            // A first run of each warms the fonts and the file cache up.
            chronometrer(a.ouverture(f));
            a.plancher(env);
            // In turns: a machine that gets busier during the run slows
            // the figure and its floor alike, not all the figures first.
            const Paires p = enAlternance(
                fois, [&] { return chronometrer(a.ouverture(f)); }, [&] { return a.plancher(env); });
            ajouterPaires(lignes, a.nom, n, p);
        }
    }
    return lignes;
}

} // namespace banc
