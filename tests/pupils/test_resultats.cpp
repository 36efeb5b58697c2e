// The pupil results window opened from the Results menu of the main
// window: the pupil's bars against the group means of a real group file,
// the values and the record they change, the hover colours, the print, and
// a click on a row opening its exercise.
#include "app/etat.h"
#include "app/feuille1.h"
#include "pupils/groupe.h"
#include "pupils/magasin.h"
#include "pupils/resultats.h"
#include "runtime/boite_texte.h"
#include "runtime/couleurs.h"
#include "runtime/figures.h"
#include "runtime/formes.h"
#include "runtime/imprimante.h"
#include "tests/support/boites.h"
#include "tests/support/environnement.h"
#include "tests/support/fiches.h"
#include "tests/support/texte.h"

#include <QAbstractButton>
#include <QFile>
#include <QMessageBox>
#include <QScopeGuard>
#include <QTest>

using tav::g;
using tavtest::fiche;
namespace mg = tav::magasin;

Q_DECLARE_METATYPE(tav::FicheEleve)

namespace {

const QString kTexte = QStringLiteral(
    "The little cat sleeps on the warm mat near the kitchen door. A big brown dog runs in the green garden every "
    "morning. The happy children play with a red ball after school. Their mother reads a long story in the quiet "
    "evening.");

// Two pupils. Means: speed 16000, comprehension 70; slot 1: (6 + 9) / 2
// taken to 8; slot 3: 4 (one pupil did it); slot 5: a negative mark counts
// 0; slot 10: 10.
QByteArray groupeDeDeux()
{
    tav::FicheEleve a = fiche("Anna", 12000, 80);
    a.efficacite = 51;
    a.notes[1] = 6;
    a.nb_faits[1] = 1;
    a.notes[3] = 4;
    a.nb_faits[3] = 2;
    a.notes[10] = 10;
    a.nb_faits[10] = 1;
    tav::FicheEleve b = fiche("Bob", 20000, 60);
    b.efficacite = 64;
    b.notes[1] = 9;
    b.nb_faits[1] = 1;
    b.notes[5] = -3;
    b.nb_faits[5] = 1;
    b.notes[10] = 10;
    b.nb_faits[10] = 1;
    return mg::encoderFiche(a) + mg::encoderFiche(b);
}

// The main window on a current text and the two pupils' group.
tav::Feuille1* preparer(tavtest::Environnement& env, const QString& texte = kTexte, double facteur = 1.0)
{
    tavtest::preparerEtat(env, facteur);
    env.ecrire("cm1.tav", groupeDeDeux());
    tav::Feuille1* f = tavtest::fenetreAvecTexte(texte);
    g.fichier_groupe = QStringLiteral("cm1.tav");
    f->activer(QStringLiteral("eleve"), true);
    tav::calculer_moyennes_groupe(g.fichier_groupe);
    return f;
}

QString libelle(QWidget* w, const QString& nom)
{
    const auto* l = w->findChild<QLabel*>(nom);
    return l ? l->text() : QStringLiteral("(no label %1)").arg(nom);
}

double largeur(tav::Resultats* r, const QString& nom) { return r->controles.trouver(nom)->largeur; }

QColor encre(QWidget* w) { return w->palette().color(QPalette::WindowText); }

// The window the Results menu shows: `action` runs while it is shown, then
// "Ok" closes it unless the action closed it.
void attendreResultats(tavtest::Repondeur& rep, const std::function<void(tav::Resultats*)>& action)
{
    rep.attendre(QStringLiteral("resultats"), [action](QWidget* w) {
        auto* r = static_cast<tav::Resultats*>(w);
        action(r);
        if (rt::Registre::existante(QStringLiteral("resultats")) == r)
            tavtest::cliquerSur(r, QStringLiteral("Commande1"));
    });
}

void menuResultats(tav::Feuille1* f) { f->action(QStringLiteral("resul"))->trigger(); }

// The box that refuses a row, when one is expected.
void attendreMessage(tavtest::Repondeur& rep, const QString& message, QString& vu, QString& titre)
{
    if (message.isEmpty())
        return;
    rep.attendre(QStringLiteral("MsgBox"), [&vu, &titre](QWidget* w) {
        auto* mb = static_cast<QMessageBox*>(w);
        vu = mb->text();
        titre = mb->windowTitle();
        tavtest::cliquerBouton(mb, QMessageBox::Ok);
    });
}

// Every value label of the window, in reading order.
const QStringList kValeurs = {"VITESSE", "COMPREHENSION", "EFFICACITE", "vitesse_gr", "compreh_gr", "eff_gr",
                              "lisibilité"};

} // namespace

class TestResultats : public QObject {
    Q_OBJECT
private slots:
    void remplissage_data();
    void remplissage();
    void legendes();
    void survol();
    void impression();
    void lignes_data();
    void lignes();
    void listeExterne_data();
    void listeExterne();
};

void TestResultats::remplissage_data()
{
    QTest::addColumn<double>("facteur");
    QTest::addColumn<QString>("nom");            // "new": no pupil chosen
    QTest::addColumn<tav::FicheEleve>("eleve");
    QTest::addColumn<int>("vitesseGroupe");      // 0: the group file's mean
    QTest::addColumn<QStringList>("valeurs");    // as kValeurs
    QTest::addColumn<QList<double>>("barresGroupe"); // rows 0..13, twips
    QTest::addColumn<QList<double>>("barresEleve");
    QTest::addColumn<QStringList>("fois");       // FREQ(0..13)
    QTest::addColumn<QList<int>>("ficheApres");  // speed, efficiency, notes(3)

    // Group bars at factor 1: slot 1 mean 8, slot 3 mean 4, slot 10 mean 10
    // clipped from 1815 to the chart's 1812.
    QList<double> groupe(14, 0.0);
    groupe[0] = 1452;
    groupe[2] = 726;
    groupe[9] = 1812;
    const QStringList zeros(14, QStringLiteral("0"));

    QTest::newRow("no pupil") << 1.0 << "new" << fiche("new") << 0
                              << QStringList{"0", "55", "0", "16000", "70", "60", "0"} << groupe
                              << QList<double>(14, 0.0) << zeros << QList<int>{0, 0, 0};

    tav::FicheEleve anna = fiche("Anna", 20000, 80);
    anna.notes[1] = 10;   // clipped like a group bar
    anna.nb_faits[1] = 5;
    anna.notes[3] = -4;   // an empty bar, 0 in the record from now on
    anna.nb_faits[3] = 1;
    anna.notes[4] = 3;
    anna.nb_faits[4] = 2;
    anna.notes[15] = 42;
    QList<double> barresAnna(14, 0.0);
    barresAnna[0] = 1812;
    barresAnna[3] = 544.5;
    QStringList foisAnna = zeros;
    foisAnna[0] = "5";
    foisAnna[2] = "1";
    foisAnna[3] = "2";
    QTest::newRow("pupil with marks") << 1.0 << "Anna" << anna << 0
                                      << QStringList{"20000", "80", "86", "16000", "70", "60", "42"} << groupe
                                      << barresAnna << foisAnna << QList<int>{20000, 86, 0};

    QTest::newRow("speed above the cap")
        << 1.0 << "Anna" << fiche("Anna", 45000, 80) << 0
        << QStringList{"30000", "80", "129", "16000", "70", "60", "0"} << groupe << QList<double>(14, 0.0) << zeros
        << QList<int>{30000, 129, 0};
    // Values no result can make (a damaged record) show blank, and the
    // record keeps them: a comprehension over 100 (and the efficiency made
    // from it), a mark over 10 (no bar), a negative count.
    tav::FicheEleve abimee = fiche("Anna", 30000, 200);
    abimee.notes[2] = 257;
    abimee.nb_faits[2] = 257;
    abimee.nb_faits[5] = -3;
    QStringList foisAbimee = zeros;
    foisAbimee[1] = "257";
    foisAbimee[4] = "";
    QTest::newRow("damaged record")
        << 1.0 << "Anna" << abimee << 0 << QStringList{"30000", "", "", "16000", "70", "60", "0"} << groupe
        << QList<double>(14, 0.0) << foisAbimee << QList<int>{30000, 0, 0};
    QTest::newRow("group speed above 30000")
        << 1.0 << "Anna" << fiche("Anna", 1000, 50) << 30001
        << QStringList{"1000", "50", "2", ">30000", "70", "112", "0"} << groupe << QList<double>(14, 0.0) << zeros
        << QList<int>{1000, 2, 0};

    // At factor 1.5 the bars and the chart grow alike: 10 points (2722.5)
    // is clipped to 2718.
    tav::FicheEleve quatre = fiche("Anna");
    quatre.notes[1] = 4;
    QList<double> groupe15(14, 0.0);
    groupe15[0] = 2178;
    groupe15[2] = 1089;
    groupe15[9] = 2718;
    QList<double> eleve15(14, 0.0);
    eleve15[0] = 1089;
    QTest::newRow("factor 1.5") << 1.5 << "Anna" << quatre << 0
                                << QStringList{"0", "55", "0", "16000", "70", "60", "0"} << groupe15 << eleve15
                                << zeros << QList<int>{0, 0, 0};
}

void TestResultats::remplissage()
{
    QFETCH(double, facteur);
    QFETCH(QString, nom);
    QFETCH(tav::FicheEleve, eleve);
    QFETCH(int, vitesseGroupe);
    QFETCH(QStringList, valeurs);
    QFETCH(QList<double>, barresGroupe);
    QFETCH(QList<double>, barresEleve);
    QFETCH(QStringList, fois);
    QFETCH(QList<int>, ficheApres);

    tavtest::Environnement env;
    tav::Feuille1* f = preparer(env, kTexte, facteur);
    // A caption written while the window is loaded hidden stays until it
    // is unloaded (a pupil chosen before showed 55).
    tav::legende_resultats(QStringLiteral("COMPREHENSION"), QStringLiteral("55"));
    QVERIFY(rt::Registre::existante(QStringLiteral("resultats")));
    g.nom_eleve = nom == QLatin1String("new") ? nom : mg::nom20(nom);
    g.fiche_eleve = eleve;
    if (vitesseGroupe)
        g.vitesse_groupe = vitesseGroupe;

    QStringList vues;
    QList<double> groupe;
    QList<double> barres;
    QStringList freq;
    QString titre;
    QString nomAffiche;
    tavtest::Repondeur rep;
    attendreResultats(rep, [&](tav::Resultats* r) {
        for (const QString& v : kValeurs)
            vues << libelle(r, v);
        for (int k = 0; k < 14; ++k) {
            groupe << largeur(r, QStringLiteral("moy_graph(%1)").arg(k));
            barres << largeur(r, QStringLiteral("Forme1(%1)").arg(k));
            freq << r->FREQ[k]->text();
        }
        titre = r->windowTitle();
        nomAffiche = r->Etiquette23->text();
    });
    menuResultats(f);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));

    QCOMPARE(vues, valeurs);
    QCOMPARE(groupe, barresGroupe);
    QCOMPARE(barres, barresEleve);
    QCOMPARE(freq, fois);
    QCOMPARE(titre, QStringLiteral("Results of: ") + g.nom_eleve);
    QCOMPARE(nomAffiche, nom);
    // What filling changed stays in the record; nothing is pending for that.
    QCOMPARE(g.fiche_eleve.vitesse, ficheApres[0]);
    QCOMPARE(g.fiche_eleve.efficacite, ficheApres[1]);
    QCOMPARE(int(g.fiche_eleve.notes[3]), ficheApres[2]);
    QCOMPARE(g.resultats_a_sauver, 0);
    // "Ok" unloaded it: the next opening starts from the design captions.
    QCOMPARE(rt::Registre::existante(QStringLiteral("resultats")), nullptr);
    QCOMPARE(rt::forme<tav::Resultats>()->COMPREHENSION->text(), QStringLiteral("0"));
}

void TestResultats::legendes()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Resultats* r = rt::forme<tav::Resultats>();
    QStringList lignes;
    for (QLabel* e : r->Etiquette1)
        lignes << e->text();
    QCOMPARE(lignes, (QStringList{"Closure", "Reconstitute", "Frequent words", "Flash words", "Mixed sentences",
                                  "Incomplete sentences", "Sentences without spaces", "Fast reading", "Similar words",
                                  "Intruder", "Alphabetical order", "Memory (pictures), Quiz...", "Mixed text",
                                  "Text with errors"}));
    QCOMPARE(r->Etiquette23->text(), QStringLiteral("Pupil"));
    QCOMPARE(r->Commande2->text(), QStringLiteral("Print"));
    QCOMPARE(r->Commande1->text(), QStringLiteral("Ok"));
    QCOMPARE(r->lisibilite->objectName(), QStringLiteral("lisibilité"));
    QCOMPARE(rt::fond(r), QColor(217, 239, 34));
    QCOMPARE(rt::fond(r->Commande1), QColor(154, 216, 43));
    QCOMPARE(r->ligne_survolee, 0);
}

void TestResultats::survol()
{
    tavtest::Environnement env;
    tav::Feuille1* f = preparer(env);
    QList<QColor> apres3;
    QList<QColor> apres7;
    QList<QColor> dehors;
    int survolee = -1;
    tavtest::Repondeur rep;
    attendreResultats(rep, [&](tav::Resultats* r) {
        const auto couleurs = [r] { return QList<QColor>{encre(r->Etiquette1[3]), encre(r->Etiquette1[7])}; };
        // Moves delivered to the window, which hands them to what lies under
        // the pointer (the main window, full screen, is beneath it).
        const auto bouger = [r](QWidget* sur) {
            QTest::mouseMove(r->windowHandle(), sur->mapTo(r, sur->rect().center()));
        };
        bouger(r->Etiquette1[3]);
        apres3 = couleurs();
        bouger(r->Etiquette1[7]);
        apres7 = couleurs();
        survolee = r->ligne_survolee;
        // Over the chart: a shape is part of the window for the mouse.
        bouger(r->Forme12);
        dehors = couleurs();
    });
    menuResultats(f);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(apres3, (QList<QColor>{Qt::white, Qt::black}));
    QCOMPARE(apres7, (QList<QColor>{Qt::black, Qt::white}));
    QCOMPARE(survolee, 7);
    QCOMPARE(dehors, (QList<QColor>{Qt::black, Qt::black}));
}

void TestResultats::impression()
{
    tavtest::Environnement env;
    tav::Feuille1* f = preparer(env);
    tavtest::SortiePdf pdf;
    QImage imprimee;
    QImage sansBoutons;
    QImage avecBoutons;
    bool boutonsRemontres = false;
    int elements = 0;
    tavtest::Repondeur rep;
    attendreResultats(rep, [&](tav::Resultats* r) {
        tavtest::cliquerSur(r, QStringLiteral("Commande2"));
        const QList<rt::ElementPage>& page = rt::Imprimante::instance().page();
        elements = page.size();
        if (elements == 1 && page[0].genre == rt::ElementPage::Genre::Image && page[0].x == 0 && page[0].y == 0)
            imprimee = page[0].image.convertToFormat(QImage::Format_ARGB32);
        boutonsRemontres = rt::visible(r->Commande1) && rt::visible(r->Commande2);
        avecBoutons = r->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        r->Commande1->hide();
        r->Commande2->hide();
        sansBoutons = r->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        r->Commande1->show();
        r->Commande2->show();
    });
    menuResultats(f);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(elements, 1);
    QVERIFY(boutonsRemontres);
    // The window's image without its two buttons.
    QVERIFY(!imprimee.isNull());
    QCOMPARE(imprimee, sansBoutons);
    QVERIFY(imprimee != avecBoutons);
    QVERIFY(pdf.contenu().startsWith("%PDF"));
}

void TestResultats::lignes_data()
{
    QTest::addColumn<int>("ligne");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("ouverte");  // the exercise window, "" none
    QTest::addColumn<QString>("message");  // the refusal, "" none

    QTest::newRow("0 cloze") << 0 << kTexte << "newclosure" << "";
    QTest::newRow("1 reconstruction, single player") << 1 << kTexte << "Wrecons" << "";
    QTest::newRow("2 function-word cloze") << 2 << kTexte << "newoutils" << "";
    QTest::newRow("3 flash words") << 3 << kTexte << "Wflash" << "";
    QTest::newRow("4 mixed sentences") << 4 << kTexte << "Wph_melangee" << "";
    QTest::newRow("4 without a sentence mark") << 4 << "the cat sat on the mat and the dog ran away" << ""
                                               << "Ce texte ne comporte pas de phrase!";
    QTest::newRow("5 incomplete sentences") << 5 << kTexte << "Wph_incompl" << "";
    QTest::newRow("5 without a sentence mark") << 5 << "the cat sat on the mat and the dog ran away" << ""
                                               << "Ce texte ne comporte pas de phrase!";
    QTest::newRow("6 sentences without spaces") << 6 << kTexte << "Wespaces" << "";
    QTest::newRow("7 fast reading") << 7 << kTexte << "Wvitesse" << "";
    QTest::newRow("8 similar words") << 8 << kTexte << "Wdiscriminer" << "";
    QTest::newRow("9 odd one out") << 9 << kTexte << "Wintrus" << "";
    QTest::newRow("10 alphabetical order") << 10 << kTexte << "Wranger" << "";
    QTest::newRow("11 memory and quiz") << 11 << kTexte << "qcm" << "";
    QTest::newRow("12 mixed-up text") << 12 << kTexte << "texte_melange" << "";
    QTest::newRow("12 one sentence") << 12 << "The little cat sleeps on the warm mat near the kitchen door." << ""
                                     << "Il faut au moins 2 phrases!";
    QTest::newRow("13 text with errors") << 13 << kTexte << "glouton" << "";
}

void TestResultats::lignes()
{
    QFETCH(int, ligne);
    QFETCH(QString, texte);
    QFETCH(QString, ouverte);
    QFETCH(QString, message);
    tavtest::Environnement env;
    tav::Feuille1* f = preparer(env, texte);
    g.nom_eleve = mg::nom20("Anna");
    g.fiche_eleve = fiche("Anna", 5000, 60);
    g.mode_duel = 1; // two-player mode was on

    tavtest::Repondeur rep;
    QString vu;
    QString titre;
    attendreResultats(rep, [ligne](tav::Resultats* r) {
        tavtest::cliquerSur(r, QStringLiteral("Etiquette1(%1)").arg(ligne));
    });
    attendreMessage(rep, message, vu, titre);
    menuResultats(f);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(vu, message);
    if (!message.isEmpty())
        QCOMPARE(titre, QStringLiteral("Tavoro 32 US"));

    // Closed in every case.
    QCOMPARE(rt::Registre::existante(QStringLiteral("resultats")), nullptr);
    if (ouverte.isEmpty()) {
        // Back on the main window as it was.
        QVERIFY(rt::visible(f->Texte1));
        QVERIFY(rt::visible(f->Image1));
        return;
    }
    QWidget* w = rt::Registre::existante(ouverte);
    QVERIFY(w);
    QVERIFY(w->isVisible());
    QVERIFY(!w->isModal());
    QVERIFY(!rt::visible(f->Texte1));
    QVERIFY(!rt::visible(f->Image1));
    if (ligne == 1)
        QCOMPARE(g.mode_duel, 0);
}

void TestResultats::listeExterne_data()
{
    QTest::addColumn<int>("source");       // source_discrimination
    QTest::addColumn<QByteArray>("fichier"); // discrim.lim, "-" missing
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("titre");
    QTest::addColumn<bool>("ouverte");

    // One series a line, its words apart by blanks.
    const QByteArray cinq = "cat cap can\r\nbat bad\r\nsun sum\r\npin pen\r\nmop map\r\n";
    QTest::newRow("built-in lists") << 0 << QByteArray("-") << "" << "" << true;
    QTest::newRow("file missing") << 1 << QByteArray("-") << "Pas de fichier externe disponible!" << "" << false;
    QTest::newRow("empty file") << 1 << QByteArray() << "" << "" << false;
    QTest::newRow("five series") << 1 << cinq << "Le fichier ne contient pas assez de mots!" << "Tavoro 32 US"
                                 << false;
    QTest::newRow("six series") << 1 << cinq + "hot hat\r\n" << "" << "" << true;
}

void TestResultats::listeExterne()
{
    QFETCH(int, source);
    QFETCH(QByteArray, fichier);
    QFETCH(QString, message);
    QFETCH(QString, titre);
    QFETCH(bool, ouverte);
    tavtest::Environnement env;
    tav::Feuille1* f = preparer(env);
    // A stand-in for the similar-words window: only what the row checks
    // before opening it is looked at here.
    const QString nom = QStringLiteral("Wdiscriminer");
    rt::Registre::enregistrer(nom, [nom] {
        auto* w = new QWidget;
        w->setObjectName(nom);
        return w;
    });
    const auto retirer = qScopeGuard([nom] { rt::Registre::enregistrer(nom, nullptr); });
    g.source_discrimination = source;
    g.mode_liste_mots = 0;
    if (fichier != "-")
        env.ecrire("discrim.lim", fichier);

    tavtest::Repondeur rep;
    QString vu;
    QString titreVu;
    attendreResultats(rep, [](tav::Resultats* r) { tavtest::cliquerSur(r, QStringLiteral("Etiquette1(8)")); });
    attendreMessage(rep, message, vu, titreVu);
    menuResultats(f);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(vu, message);
    QCOMPARE(titreVu, titre);
    QCOMPARE(g.mode_liste_mots, 1);
    QWidget* w = rt::Registre::existante(nom);
    QCOMPARE(w && w->isVisible(), ouverte);
    QCOMPARE(rt::visible(f->Texte1), !ouverte);
    QCOMPARE(rt::visible(f->Image1), !ouverte);
}

QTEST_MAIN(TestResultats)
#include "test_resultats.moc"
