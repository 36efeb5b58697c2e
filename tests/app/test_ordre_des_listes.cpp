// Every sorted list of both programs shows the same alphabetical order:
// case not counted, an accented letter among its base letter (bob, école,
// Élodie, Émile, eve, Max, Zero), never after "z". Each list is reached the
// way its user reaches it, on real files, whatever the machine's language
// (a machine with none set sorts as English does).
#include "app/dico.h"
#include "app/etat.h"
#include "app/feuille1.h"
#include "app/impression.h"
#include "app/lanceur.h"
#include "app/parametres.h"
#include "exercises_cloze/newclosure.h"
#include "exercises_text/wph_incompl.h"
#include "exercises_text/wranger.h"
#include "games/qcm.h"
#include "pupils/magasin.h"
#include "runtime/cp1252.h"
#include "runtime/formes.h"
#include "runtime/hasard.h"
#include "runtime/imprimante.h"
#include "runtime/liste_fichiers.h"
#include "tests/support/boites.h"
#include "tests/support/environnement.h"
#include "tests/support/exercices.h"
#include "tests/support/impression.h"
#include "tests/support/kalmeno.h"
#include "tests/support/listes.h"
#include "tests/support/texte.h"
#include "utilities/editeur_consignes.h"
#include "utilities/editeur_listes.h"

#include <QLineEdit>
#include <QTest>
#include <QTextBlock>

using tav::g;
namespace mg = tav::magasin;

namespace {

// The names as they arrive (file order, text order), and as every list
// must show them.
const QStringList kArrivee = {"Zero", "Max", "\u00C9lodie", "bob", "\u00E9cole", "\u00C9mile", "eve"};
const QStringList kOrdre = {"bob", "\u00E9cole", "\u00C9lodie", "\u00C9mile", "eve", "Max", "Zero"};

using Lister = std::function<QStringList(const tavtest::Environnement&)>;

// What a list shows, reduced to the names: the entries that are one of
// `noms` once `nom` has taken away what the list adds around a name.
QStringList lesNoms(const QStringList& entrees, const std::function<QString(const QString&)>& nom,
                    const QStringList& noms = kArrivee)
{
    QStringList r;
    for (const QString& e : entrees) {
        const QString n = nom(e);
        for (const QString& attendu : noms)
            if (n.compare(attendu, Qt::CaseInsensitive) == 0)
                r << attendu;
    }
    return r;
}

QString tel(const QString& e) { return e.trimmed(); }
QString sansExtension(const QString& e) { return e.section(QLatin1Char('.'), 0, -2); }
QString premierMot(const QString& e) { return e.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty); }
QString sansVirgule(const QString& e) { return e.endsWith(QLatin1String(", ")) ? e.chopped(2) : e; }

void fichiers(const tavtest::Environnement& env, const QString& extension)
{
    for (const QString& n : kArrivee)
        env.ecrire(n + extension, "x");
}

QByteArray groupe()
{
    QByteArray b;
    for (const QString& n : kArrivee) {
        tav::FicheEleve f;
        f.nom = mg::nom20(n);
        b += mg::encoderFiche(f);
    }
    return b;
}

// The main window on a short text, its group the default one.
tav::Feuille1* principale()
{
    tav::Feuille1* f = tavtest::fenetreAvecTexte(QStringLiteral("The lighthouse stands on the rock. It is old."));
    tav::lire_pw_dat();
    f->activer(QStringLiteral("groupe"), true);
    return f;
}

void motDePasse(tavtest::Repondeur& rep)
{
    rep.attendre(QStringLiteral("motpasse"), [](QWidget* w) {
        auto* champ = w->findChild<QLineEdit*>(QStringLiteral("saisie_mp"));
        QTest::keyClicks(champ, QStringLiteral("tavoro"));
        QTest::keyClick(champ, Qt::Key_Return);
    });
}

// The box `nom` that `geste` brings up: the entries of its list `liste`,
// then the box is put away as its Cancel does.
QStringList lireBoite(const QString& nom, const QString& liste, const std::function<void()>& geste,
                      bool avecMotDePasse = false)
{
    tavtest::Repondeur rep;
    if (avecMotDePasse)
        motDePasse(rep);
    QStringList vus;
    rep.attendre(nom, [&vus, liste](QWidget* w) {
        vus = tavtest::elements(w->findChild<QListWidget*>(liste));
        rt::Registre::decharger(w);
    });
    geste();
    if (!rep.termine())
        qWarning("%s", qPrintable(rep.erreurs().join(QLatin1Char('\n'))));
    return vus;
}

// The text made of the names, first word "The", for the exercises that
// draw their words from it.
const QString kPhrase = QStringLiteral("The Zero Max \u00C9lodie bob \u00E9cole \u00C9mile eve.");

using Geste = std::function<void(tav::Feuille1*)>;

Geste menu(const char* action)
{
    return [action](tav::Feuille1* f) { f->action(QString::fromLatin1(action))->trigger(); };
}

Geste bouton(int i)
{
    return [i](tav::Feuille1* f) { tavtest::cliquerSur(f->Image1, QStringLiteral("VisualButtonEx1(%1)").arg(i)); };
}

// A box of the main program over files of the names (each name and
// `extension`; the names in the group file when there is none): the names
// its list shows, the box brought up by `geste`.
Lister parBoite(const char* extension, const char* boite, const char* liste, const Geste& geste,
                bool avecMotDePasse = false, const std::function<QString(const QString&)>& nom = sansExtension)
{
    return [=](const tavtest::Environnement& env) {
        if (extension)
            fichiers(env, QString::fromLatin1(extension));
        else
            env.ecrire(QStringLiteral("inconnue.tav"), groupe());
        tav::Feuille1* f = principale();
        return lesNoms(lireBoite(QString::fromLatin1(boite), QString::fromLatin1(liste), [f, geste] { geste(f); },
                                 avecMotDePasse),
                       nom);
    };
}

QStringList questionnaires(const tavtest::Environnement& env)
{
    fichiers(env, QStringLiteral(".qcm"));
    principale();
    tav::lancer_exercice(14);
    auto* w = tavtest::ouverte<tav::qcm>();
    if (!w)
        return {};
    const QStringList vus = w->Fichier1->noms();
    w->fermer();
    return lesNoms(vus, sansExtension);
}

QStringList dictionnaire(const tavtest::Environnement&)
{
    tavtest::fenetreAvecTexte(kPhrase);
    g.fichier_texte = QStringLiteral("noms.txt");
    auto* d = rt::forme<tav::Dictionn>();
    const QStringList vus = tavtest::elements(d->liste3);
    rt::Registre::decharger(d);
    return lesNoms(vus, premierMot);
}

QStringList ordreAlphabetique(const tavtest::Environnement&)
{
    tavtest::fenetreSurHorloge(kPhrase);
    // Words 1 to 7 drawn, "The" never: (j - 0.5) / 7 lands on word j.
    QList<float> tirages;
    for (int j = 1; j <= 7; ++j)
        tirages << static_cast<float>((j - 0.5) / 7);
    auto* w = tavtest::lancer<tav::Wranger>({"Wranger", 11, "ranger", "ordalph_aide"}, tirages);
    if (!w)
        return {};
    QStringList attendus;
    for (int i = 0; i < tav::Wranger::kMots; ++i)
        attendus << w->motAttendu(i);
    w->fermer();
    return lesNoms(attendus, tel);
}

QStringList propositions(const tavtest::Environnement&)
{
    // The names' sentence tried, its first word blanked, the other names
    // and "cat" drawn as the seven other proposals.
    tavtest::fenetreSurHorloge(QStringLiteral("Zero Max \u00C9lodie bob \u00E9cole \u00C9mile eve. The cat sat on the mat."));
    const double moities = (g.nb_elements - 1) / 2.0;
    QList<float> tirages{0.25f, static_cast<float>(0.5 / 6)};
    for (int m : {1, 2, 3, 4, 5, 6, 8})
        tirages << static_cast<float>((m + 0.5) / moities);
    for (int i = 0; i < 400; ++i)
        tirages << static_cast<float>((i * 37 % 100) / 100.0);
    auto* w = tavtest::lancer<tav::Wph_incompl>({"Wph_incompl", 6, "Ph_incompl", "phrinc_aide"}, tirages);
    if (!w)
        return {};
    QStringList vus;
    for (const auto* e : w->rep)
        if (rt::visible(e))
            vus << e->text();
    w->fermer();
    return lesNoms(vus, tel);
}

QStringList banqueImprimee(const tavtest::Environnement&)
{
    tavtest::SortiePdf sortie(QStringLiteral("ordre_banque"));
    tavtest::fenetreAvecTexte(QStringLiteral("The lighthouse stands on the rock."));
    tav::FeuilleImprimee f;
    f.titre = QStringLiteral("Find the missing words in the text.");
    f.avecBanque = true;
    f.banque = kArrivee;
    tav::imprimer_texte_masque(f);
    QStringList vus;
    for (const rt::ElementPage& e : rt::Imprimante::instance().page())
        if (e.genre == rt::ElementPage::Genre::Texte)
            vus << e.texte;
    return lesNoms(vus, sansVirgule);
}

const QStringList kCinqNoms = {"Zero", "Max", "\u00C9lodie", "bob", "\u00E9cole"};

QStringList banqueDuTexteATrous(const tavtest::Environnement&)
{
    // 21 words, a blank on every other one from the first: the five names.
    QStringList mots;
    for (int i = 0; i < 21; ++i)
        mots << (i % 2 == 0 && i / 2 < kCinqNoms.size() ? kCinqNoms.at(i / 2) : QStringLiteral("word%1").arg(i));
    tavtest::SortiePdf sortie(QStringLiteral("ordre_trous"));
    tav::Feuille1* f = tavtest::fenetreAvecTexte(mots.join(QLatin1Char(' ')) + QLatin1Char('.'));
    g.fiche_eleve.notes[1] = 9;
    f->action(QStringLiteral("tuteur"))->setChecked(false);
    f->action(QStringLiteral("imp_exo"))->setChecked(true);
    auto* w = qobject_cast<tav::Newclosure*>(tav::montrer_forme(QStringLiteral("newclosure")));
    if (!w)
        return {};
    rt::scripterTirages({0.1f});
    QTest::mouseClick(w->commencer, Qt::LeftButton);
    w->imp_Click();
    const QStringList vus = tavtest::elements(w->Liste_mots_otes);
    w->fermer();
    return lesNoms(vus, sansVirgule, kCinqNoms);
}

QStringList motsOutils(const tavtest::Environnement& env)
{
    // A text long enough for the editor (100 characters at least).
    env.ecrire(QStringLiteral("noms.txt"),
               rt::encoder1252(kPhrase + QStringLiteral(" The lighthouse stands on the rock. It is old and tall, and "
                                                        "it looks over the sea.")));
    auto* e = tavtest::ouvrirEditeur<kal::FeuilleOutils>("outils");
    if (!e)
        return {};
    tavtest::Repondeur rep;
    tavtest::repondreFichier(rep, env.programme() + QStringLiteral("noms.txt"));
    e->Command2->click();
    if (!rep.termine())
        qWarning("%s", qPrintable(rep.erreurs().join(QLatin1Char('\n'))));
    // Each name double-clicked in the text, in text order.
    const QString texte = e->texte->document()->toPlainText();
    for (const QString& n : kArrivee) {
        QTextCursor c(e->texte->document());
        c.setPosition(static_cast<int>(texte.indexOf(QLatin1Char(' ') + n) + 2));
        e->texte->setTextCursor(c);
        const QRect r = e->texte->cursorRect(c);
        const QPoint p(r.left() + 1, r.center().y());
        QTest::mouseClick(e->texte->viewport(), Qt::LeftButton, Qt::NoModifier, p);
        QTest::mouseDClick(e->texte->viewport(), Qt::LeftButton, Qt::NoModifier, p);
        QTest::mouseRelease(e->texte->viewport(), Qt::LeftButton, Qt::NoModifier, p);
    }
    return lesNoms(tavtest::elements(e->mots), tel);
}

QStringList consignesDesGroupes(const tavtest::Environnement& env)
{
    fichiers(env, QStringLiteral(".tav"));
    auto* e = tavtest::ouvrirEditeur<kal::Consignes>("menu_consigne");
    return e ? lesNoms(e->File1->noms(), sansExtension) : QStringList();
}

} // namespace

Q_DECLARE_METATYPE(Lister)

class TestOrdreDesListes : public QObject {
    Q_OBJECT
private slots:
    void liste_data();
    void liste();
};

void TestOrdreDesListes::liste_data()
{
    QTest::addColumn<Lister>("lister");
    QTest::addColumn<QStringList>("attendu");

    const auto ligne = [](const char* nom, Lister l, const QStringList& attendu = kOrdre) {
        QTest::newRow(nom) << l << attendu;
    };
    // Tavoro32
    ligne("pupil picker", parBoite(nullptr, "eleves", "listenoms", bouton(16), false, tel));
    ligne("teacher's pupil list", parBoite(nullptr, "changer_eleve", "listenoms", menu("changer"), true, tel));
    ligne("group results", parBoite(nullptr, "resultats_groupe", "liste_eleves", menu("res_groupe"), false,
                                    [](const QString& e) { return e.left(20).trimmed(); }));
    ligne("library picker", parBoite(".txt", "bibliotheque", "File1", menu("bib")));
    ligne("list of groups", parBoite(".tav", "changer_classe", "Fichier1", menu("changer_c")));
    ligne("group box of the toolbar", parBoite(".tav", "classes", "Fichier1", bouton(17)));
    ligne("group management", parBoite(".tav", "creer_groupe", "Fichier1", menu("creer_g"), true));
    ligne("preferences' groups", parBoite(".tav", "options", "File1", menu("pref")));
    ligne("quiz files", questionnaires);
    ligne("dictionary of the text", dictionnaire);
    ligne("alphabetical order exercise", ordreAlphabetique);
    ligne("incomplete sentence's proposals", propositions);
    ligne("printed word bank", banqueImprimee);
    ligne("cloze's word bank", banqueDuTexteATrous, {"bob", "\u00E9cole", "\u00C9lodie", "Max", "Zero"});
    // Kalmeno
    ligne("function-word list", motsOutils);
    ligne("groups of the instructions editor", consignesDesGroupes);
}

void TestOrdreDesListes::liste()
{
    QFETCH(Lister, lister);
    QFETCH(QStringList, attendu);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    QCOMPARE(lister(env), attendu);
}

QTEST_MAIN(TestOrdreDesListes)
#include "test_ordre_des_listes.moc"
