// The dictation inside its frame, on a real main window and a real current
// text: the text rebuilt word by word as the pupil types through real key
// events, the spoken texts of the Sentence and Word buttons, the printed
// sheet (a real PDF and its page model in twips), the end, the right-button
// message and the accent keys.
#include "app/etat.h"
#include "app/feuille1.h"
#include "app/lanceur.h"
#include "app/mdi1.h"
#include "exercises_cloze/dictee.h"
#include "runtime/couleurs.h"
#include "runtime/formes.h"
#include "runtime/imprimante.h"
#include "tests/support/boites.h"
#include "tests/support/environnement.h"
#include "tests/support/exercices.h"
#include "tests/support/impression.h"
#include "tests/support/texte.h"

#include <QFile>
#include <QFontMetricsF>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPrinterInfo>
#include <QTest>
#include <cmath>

using tav::Dictee;
using tav::g;
using rt::ElementPage;

namespace {

// A text in the main window, then the dictation opened the one way the
// program opens it: exercise 19 of the launcher.
Dictee* ouvrir(const QString& texte)
{
    tavtest::fenetreAvecTexte(texte);
    tav::lancer_exercice(19);
    return rt::existante<Dictee>();
}

// Real key presses in the answer box; '\r' is Enter.
void taper(Dictee* w, const QString& touches)
{
    for (QChar c : touches) {
        if (c == QLatin1Char('\r'))
            QTest::keyClick(w->Texte1, Qt::Key_Return);
        else if (c.unicode() < 128)
            QTest::keyClick(w->Texte1, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, w->Texte1, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// A run as "text|colour index" (0 black, 12 light red, -1 any other).
QString run(const QString& texte, const QColor& couleur)
{
    const int n = couleur == rt::QBColor(12) ? 12 : couleur == rt::QBColor(0) ? 0 : -1;
    return texte + QLatin1Char('|') + QString::number(n);
}

// The runs of the picture.
QStringList traces(const Dictee* w)
{
    QStringList r;
    for (const rt::Trace& t : w->Image1->traces())
        r << run(t.texte, t.couleur);
    return r;
}

double largeur(const rt::Trace& t) { return QFontMetricsF(t.police).horizontalAdvance(t.texte) * rt::twipsParPixel(); }

// The body runs of the printed sheet (after the heading).
QStringList imprimes()
{
    QStringList r;
    const QList<ElementPage>& page = rt::Imprimante::instance().page();
    for (qsizetype i = 1; i < page.size(); ++i)
        r << run(page.at(i).texte, page.at(i).couleur);
    return r;
}

// Deferred deletions done: an unloaded window is gone.
void vider()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

} // namespace

class TestDictee : public QObject {
    Q_OBJECT
private slots:
    void chargement_data();
    void chargement();
    void reconstruction_data();
    void reconstruction();
    void retourALaLigne_data();
    void retourALaLigne();
    void motADire_data();
    void motADire();
    void boutonsParole();
    void impression_data();
    void impression();
    void impressionLongue();
    void sansImprimante();
    void fin_data();
    void fin();
    void boutonDroit_data();
    void boutonDroit();
    void clavierAccents_data();
    void clavierAccents();
};

void TestDictee::chargement_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("indice");
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<QStringList>("dessin");
    QTest::newRow("starts with a word") << "Le chat dort." << 3 << 0 << "Le chat dort." << QStringList{};
    // The total counts the opening and closing separators as one word more.
    QTest::newRow("starts with a separator") << "\"Le chat dort.\"" << 4 << 1 << "\"Le chat dort. \""
                                             << QStringList{"\"|0"};
    QTest::newRow("ends with a word") << "Le chat dort. Il mange" << 5 << 0 << "Le chat dort. " << QStringList{};
}

void TestDictee::chargement()
{
    QFETCH(QString, texte);
    QFETCH(int, total);
    QFETCH(int, indice);
    QFETCH(QString, phrase);
    QFETCH(QStringList, dessin);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    Dictee* w = ouvrir(texte);
    QVERIFY(w);

    // Inside the frame, its only child, maximised, with a title and no
    // button to close it; the frame's toolbar waits for the end.
    tav::Mdi1* m = rt::existante<tav::Mdi1>();
    QVERIFY(m);
    QVERIFY(m->isVisible());
    QVERIFY(m->Image1->isHidden());
    QCOMPARE(m->zone->subWindowList().size(), 1);
    QMdiSubWindow* s = m->zone->subWindowList().constFirst();
    QCOMPARE(s, w->cadre());
    QCOMPARE(s->widget(), w);
    QVERIFY(!w->isWindow());
    QVERIFY(s->isMaximized());
    QVERIFY(!(s->windowFlags() & Qt::WindowCloseButtonHint));
    QVERIFY(!(s->windowFlags() & Qt::WindowSystemMenuHint));
    QVERIFY(!(s->windowFlags() & Qt::FramelessWindowHint));
    QCOMPARE(w->windowTitle(), QStringLiteral("Dictation"));

    // Captions and counters.
    QCOMPARE(w->aide->text(), QStringLiteral("Help"));
    QVERIFY(!w->aide->isEnabled());
    QCOMPARE(w->Etiquette2->text(), QStringLiteral("You wrote exactly"));
    QCOMPARE(w->Etiquette3->text(), QStringLiteral(" words about"));
    QCOMPARE(w->Commande1->text(), QStringLiteral("End"));
    QCOMPARE(w->Command1->text(), QStringLiteral("Word"));
    QCOMPARE(w->vox->text(), QStringLiteral("Sentence"));
    QCOMPARE(w->Command2->text(), QStringLiteral("Print"));
    QCOMPARE(w->affscore->text(), QStringLiteral("  --"));
    QCOMPARE(w->totscore->text(), QString::number(total));
    QVERIFY(rt::visible(w->Texte1) && rt::visible(w->vox) && rt::visible(w->Command1));
    QVERIFY(!rt::visible(w->Command2));
    QVERIFY(w->Listmot_tape.isEmpty());
    QCOMPARE(int(w->indice_courant), indice);
    QCOMPARE(w->phrase_courante, phrase);
    QCOMPARE(traces(w), dessin);
    if (!dessin.isEmpty()) {
        QCOMPARE(w->Image1->traces().constFirst().x, 0.0);
        QCOMPARE(w->Image1->traces().constFirst().y, 0.0);
        QVERIFY(w->x_ecriture > 0);
    }

    // The grey strip reaches the window's right and bottom edges, and not
    // past them.
    QVERIFY(tavtest::attendreQue([w] { return w->width() > 200; }));
    QTRY_COMPARE(w->Etiquette1->x() + w->Etiquette1->width(), w->zone->width());
    QTRY_COMPARE(w->Etiquette1->y() + w->Etiquette1->height(), w->zone->height());
}

void TestDictee::reconstruction_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("touches");
    QTest::addColumn<QStringList>("dessin");
    QTest::addColumn<QStringList>("tapes");
    QTest::addColumn<QString>("score");
    QTest::addColumn<bool>("fini");

    QTest::newRow("right, wrong, right") << "Le chat dort." << "Le\rchien\rdort\r"
                                         << QStringList{"Le |0", "chat |12", "dort.|0"}
                                         << QStringList{"Le", "chien", "dort"} << "2" << true;
    QTest::newRow("separator keys validate") << "Le chat dort." << "Le chat,dort."
                                             << QStringList{"Le |0", "chat |0", "dort.|0"}
                                             << QStringList{"Le", "chat", "dort"} << "3" << true;
    QTest::newRow("case counts") << "Le chat dort." << "le\rchat\r"
                                 << QStringList{"Le |12", "chat |0"} << QStringList{"le", "chat"} << "1" << false;
    QTest::newRow("Enter on an empty box") << "Le chat dort." << "\r" << QStringList{"Le |12"} << QStringList{""}
                                           << "0" << false;
    QTest::newRow("separator on an empty box") << "Le chat dort." << " ,;.:!?" << QStringList{} << QStringList{}
                                               << "  --" << false;
    QTest::newRow("line break") << "Le chat.\r\nIl dort." << "Le chat Il dort "
                                << QStringList{"Le |0", "chat. |0", "  |0", "Il |0", "dort.|0"}
                                << QStringList{"Le", "chat", "Il", "dort"} << "4" << true;
    QTest::newRow("starts with a separator") << "\"Le chat dort.\"" << "Le chat dort "
                                             << QStringList{"\"|0", "Le |0", "chat |0", "dort. \"|0"}
                                             << QStringList{"Le", "chat", "dort"} << "3" << true;
    // The last word, with no separator after it, is never asked.
    QTest::newRow("ends with a word") << "Le chat dort. Il mange" << "Le chat dort Il "
                                      << QStringList{"Le |0", "chat |0", "dort. |0", "Il |0"}
                                      << QStringList{"Le", "chat", "dort", "Il"} << "4" << true;
}

void TestDictee::reconstruction()
{
    QFETCH(QString, texte);
    QFETCH(QString, touches);
    QFETCH(QStringList, dessin);
    QFETCH(QStringList, tapes);
    QFETCH(QString, score);
    QFETCH(bool, fini);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    Dictee* w = ouvrir(texte);
    QVERIFY(w);
    taper(w, touches);

    QCOMPARE(traces(w), dessin);
    QCOMPARE(w->Listmot_tape, tapes);
    QCOMPARE(w->affscore->text(), score);
    QCOMPARE(rt::visible(w->Command2), fini);
    QCOMPARE(rt::visible(w->Texte1), !fini);
    QCOMPARE(rt::visible(w->vox), !fini);
    QCOMPARE(rt::visible(w->Command1), !fini);
    // A separator key never reaches the box; the box is emptied after each
    // check but keeps the last answer at the end.
    if (!fini)
        QCOMPARE(w->Texte1->text(), QString());
    else
        QCOMPARE(w->Texte1->text(), tapes.constLast());

    // Each word follows the previous one on its line; a line break starts
    // a line one line lower, after two blanks.
    const QList<rt::Trace>& t = w->Image1->traces();
    const int premier = g.debut_texte == QLatin1String("mot") ? 0 : 1;
    for (qsizetype i = premier + 1; i < t.size(); ++i) {
        if (t.at(i).y == t.at(i - 1).y) {
            QVERIFY2(std::abs(t.at(i).x - (t.at(i - 1).x + largeur(t.at(i - 1)))) <= 1.0,
                     qPrintable(t.at(i).texte));
        } else {
            QCOMPARE(t.at(i).texte, QStringLiteral("  "));
            QCOMPARE(t.at(i).x, 0.0);
            QVERIFY(std::abs(t.at(i).y - t.at(i - 1).y - w->Image1->TextHeight(QStringLiteral("x"))) <= 1.0);
        }
    }
    // The first word goes after an opening separator, on the first line.
    if (premier == 1 && t.size() > 1) {
        QVERIFY(t.at(1).x > 0);
        QCOMPARE(t.at(1).y, 0.0);
    }
}

void TestDictee::retourALaLigne_data()
{
    QTest::addColumn<double>("facteur");
    QTest::newRow("factor 1") << 1.0;
    QTest::newRow("factor 1.5") << 1.5;
}

void TestDictee::retourALaLigne()
{
    QFETCH(double, facteur);
    tavtest::Environnement env;
    tavtest::preparerEtat(env, facteur);
    QStringList mots{QStringLiteral("Elephant")};
    for (int i = 1; i < 60; ++i)
        mots << QStringLiteral("elephant");
    Dictee* w = ouvrir(mots.join(QLatin1Char(' ')) + QLatin1Char('.'));
    QVERIFY(w);
    taper(w, QString(mots.join(QLatin1Char(' '))) + QLatin1Char(' '));
    QVERIFY(rt::visible(w->Command2));

    // Lines one line height apart; a word starts a line when it would pass
    // 9000 twips (times the factor), never otherwise.
    const QList<rt::Trace>& t = w->Image1->traces();
    QCOMPARE(t.size(), 60);
    const double limite = 9000 * facteur;
    const double ligne = w->Image1->TextHeight(QStringLiteral("x"));
    int lignes = 1;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const double mot = QFontMetricsF(t.at(i).police).horizontalAdvance(mots.at(i)) *
                           rt::twipsParPixel();
        QVERIFY2(t.at(i).x + mot <= limite + 1, qPrintable(QString::number(i)));
        if (i == 0)
            continue;
        if (t.at(i).y != t.at(i - 1).y) {
            ++lignes;
            QCOMPARE(t.at(i).x, 0.0);
            QVERIFY(std::abs(t.at(i).y - t.at(i - 1).y - ligne) <= 1.0);
            // The word did not fit after the previous one.
            QVERIFY(t.at(i - 1).x + largeur(t.at(i - 1)) + mot > limite - 1);
        }
    }
    QVERIFY(lignes > 2);
}

void TestDictee::motADire_data()
{
    QTest::addColumn<QString>("jeton");
    QTest::addColumn<QString>("separateur");
    QTest::addColumn<QString>("bouton");
    QTest::addColumn<QString>("verif");
    QTest::newRow("any word") << "chat" << ", " << "chat, " << "chat";
    QTest::newRow("qu") << "qu" << " " << "ku u ' " << "qu";
    QTest::newRow("QU, no separator") << "Qu" << "" << "ku u '" << "Qu";
    QTest::newRow("qu'") << "qu'" << " " << "qu' " << "cuhu apostrophe'";
    QTest::newRow("les") << "les" << " " << "lé  " << "lé ";
    QTest::newRow("Des") << "Des" << "," << "dé ," << "dé ";
    QTest::newRow("CES") << "CES" << "." << "cé ." << "cé ";
    // An elided one-letter word alone is spelt out.
    QTest::newRow("elided letter") << "l'" << "" << "l '" << "l '";
    QTest::newRow("elided letter and separator") << "l'" << " " << "l' " << "l '";
    QTest::newRow("two letters") << "le" << "" << "le" << "le";
}

void TestDictee::motADire()
{
    QFETCH(QString, jeton);
    QFETCH(QString, separateur);
    QFETCH(QString, bouton);
    QFETCH(QString, verif);
    QCOMPARE(tav::mot_a_dire(jeton, separateur, true), bouton);
    QCOMPARE(tav::mot_a_dire(jeton, separateur, false), verif);
}

void TestDictee::boutonsParole()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    Dictee* w = ouvrir(QStringLiteral("Le chat, le chien: la souris. Qui dort? Lui; moi."));
    QVERIFY(w);
    tav::Feuille1* f = rt::existante<tav::Feuille1>();

    // Each spoken text is built under the main window's hourglass.
    QStringList dits;
    QList<Qt::CursorShape> pointeurs;
    connect(w, &Dictee::aDire, this, [&](const QString& t) {
        dits << t;
        pointeurs << f->cursor().shape();
    });
    const auto cliquer = [&](QPushButton* b) {
        w->Commande1->setFocus();
        QTest::mouseClick(b, Qt::LeftButton);
        QCOMPARE(f->cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(w->focusWidget(), static_cast<QWidget*>(w->Texte1));
    };

    cliquer(w->Command1);
    cliquer(w->vox);
    cliquer(w->vox);
    QCOMPARE(dits, (QStringList{"Le ", "Le chatcomma le chien two points la souris Point ",
                                "Le chatcomma le chien two points la souris Point "}));
    QCOMPARE(pointeurs, (QList<Qt::CursorShape>{Qt::WaitCursor, Qt::WaitCursor, Qt::WaitCursor}));

    // A check says the next word alone; the word and the count do not move
    // with the buttons.
    dits.clear();
    taper(w, QStringLiteral("Le "));
    QCOMPARE(dits, QStringList{"chat"});
    cliquer(w->Command1);
    QCOMPARE(dits.constLast(), QStringLiteral("chat, "));
    QCOMPARE(int(w->indice_courant), 2);
    QCOMPARE(w->affscore->text(), QStringLiteral("1"));

    // The next sentences come as the words are checked.
    taper(w, QStringLiteral("chat le chien la souris "));
    cliquer(w->vox);
    QCOMPARE(dits.constLast(), QStringLiteral("Qui dortquestion mark "));
    taper(w, QStringLiteral("Qui dort "));
    cliquer(w->vox);
    QCOMPARE(dits.constLast(), QStringLiteral("Luisemi-colon "));
    QCOMPARE(w->affscore->text(), QStringLiteral("8"));
}

void TestDictee::impression_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("touches");
    QTest::addColumn<QStringList>("feuille");
    // What the pupil typed, right or wrong, coloured like the picture.
    QTest::newRow("right, wrong, right") << "Le chat dort." << "Le\rchien\rdort\r"
                                         << QStringList{"Le |0", "chien |12", "dort.|0"};
    QTest::newRow("empty answer: its separator only") << "Le chat dort." << "\rchat\rdort\r"
                                                      << QStringList{" |12", "chat |0", "dort.|0"};
    // Each typed word after the separator before it.
    QTest::newRow("starts with a separator") << "\"Le chat dort.\"" << "Le chat dor "
                                             << QStringList{"\"Le|0", " chat|0", " dor|12"};
    QTest::newRow("line break") << "Le chat.\r\nIl dort." << "Le chat Il dort "
                                << QStringList{"Le |0", "chat. |0", "  |0", "Il |0", "dort.|0"};
}

void TestDictee::impression()
{
    QFETCH(QString, texte);
    QFETCH(QString, touches);
    QFETCH(QStringList, feuille);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tavtest::SortiePdf pdf(QStringLiteral("dictee"));
    Dictee* w = ouvrir(texte);
    QVERIFY(w);
    g.nom_eleve = QStringLiteral("Pierre");
    g.fichier_groupe = QStringLiteral("classe.tav");
    taper(w, touches);
    const QStringList dessin = traces(w);
    QTest::mouseClick(w->Command2, Qt::LeftButton);

    QVERIFY(pdf.contenu().startsWith("%PDF"));
    const QList<ElementPage>& page = rt::Imprimante::instance().page();
    QVERIFY(!page.isEmpty());
    const ElementPage titre = page.constFirst();
    QCOMPARE(titre.texte, QStringLiteral("Pierre / classe.tav"));
    QCOMPARE(titre.unite, rt::UnitePapier::Twips);
    QCOMPARE(titre.x, 10.0);
    QCOMPARE(titre.y, 5.0);
    QCOMPARE(titre.taillePolice, 14.0);
    QCOMPARE(titre.police, g.police_ecran);
    QCOMPARE(titre.couleur, rt::QBColor(0));
    QCOMPARE(imprimes(), feuille);
    // After the heading and an empty line the pen starts at the left edge.
    const QList<ElementPage> copie = page;
    rt::Imprimante& p = rt::Imprimante::instance();
    p.setUnite(rt::UnitePapier::Twips);
    const double ligne = p.TextHeight(QStringLiteral("x"));
    p.abandonner();
    QCOMPARE(copie.at(1).x, 0.0);
    QVERIFY(std::abs(copie.at(1).y - (titre.y + 2 * ligne)) < 1.0);
    for (qsizetype i = 2; i < copie.size(); ++i) {
        if (copie.at(i).texte == QLatin1String("  ")) {
            QCOMPARE(copie.at(i).x, 0.0);
            QVERIFY(std::abs(copie.at(i).y - copie.at(i - 1).y - ligne) < 1.0);
        } else {
            QCOMPARE(copie.at(i).y, copie.at(i - 1).y);
            QVERIFY(copie.at(i).x > copie.at(i - 1).x);
        }
        QCOMPARE(copie.at(i).unite, rt::UnitePapier::Twips);
    }
    // The printer's colour goes back to black with the document.
    QCOMPARE(rt::Imprimante::instance().foreColor(), rt::QBColor(0));

    // A second click prints a second sheet; nothing of the window changes.
    QFile::remove(pdf.chemin());
    QTest::mouseClick(w->Command2, Qt::LeftButton);
    QVERIFY(pdf.contenu().startsWith("%PDF"));
    QCOMPARE(imprimes(), feuille);
    QCOMPARE(traces(w), dessin);
}

void TestDictee::impressionLongue()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tavtest::SortiePdf pdf(QStringLiteral("dictee_longue"));
    QStringList mots{QStringLiteral("Butterfly")};
    for (int i = 1; i < 400; ++i)
        mots << QStringLiteral("butterfly");
    Dictee* w = ouvrir(mots.join(QLatin1Char(' ')) + QLatin1Char('.'));
    QVERIFY(w);
    taper(w, mots.join(QLatin1Char(' ')) + QLatin1Char(' '));
    QTest::mouseClick(w->Command2, Qt::LeftButton);
    QVERIFY(pdf.contenu().startsWith("%PDF"));

    // Lines end 4000 twips before the printable width and start again at
    // the margin of 10 twips; a long sheet goes on to a second sheet.
    rt::Imprimante& p = rt::Imprimante::instance();
    const QList<ElementPage> page = p.page();
    p.setUnite(rt::UnitePapier::Twips);
    const double largeurPage = p.ScaleWidth();
    p.abandonner();
    QCOMPARE(page.size(), 401);
    int retours = 0;
    for (qsizetype i = 2; i < page.size(); ++i) {
        QVERIFY(page.at(i).x <= largeurPage - 4000);
        if (page.at(i).feuille == page.at(i - 1).feuille && page.at(i).y > page.at(i - 1).y) {
            ++retours;
            QCOMPARE(page.at(i).x, 10.0);
        }
    }
    QVERIFY(retours > 5);
    QVERIFY(page.constLast().feuille > 1);
}

void TestDictee::sansImprimante()
{
    if (!QPrinterInfo::defaultPrinter().isNull())
        QSKIP("this machine has a printer");
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    rt::Imprimante::setSortiePdf(QString());
    Dictee* w = ouvrir(QStringLiteral("Le chat dort."));
    QVERIFY(w);
    taper(w, QStringLiteral("Le chat dort "));
    // The pupil is told; the window goes on.
    tavtest::Repondeur rep;
    QString vu;
    rep.attendre(QStringLiteral("MsgBox"), [&vu](QWidget* b) {
        vu = static_cast<QMessageBox*>(b)->text();
        tavtest::cliquerBouton(b, QMessageBox::Ok);
    });
    QTest::mouseClick(w->Command2, Qt::LeftButton);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QVERIFY(vu.startsWith(QStringLiteral("Nothing was printed")));
    QCOMPARE(rt::existante<Dictee>(), w);
    QVERIFY(rt::visible(w->Command2));
}

void TestDictee::fin_data()
{
    QTest::addColumn<QString>("touches");
    QTest::newRow("right after opening") << "";
    QTest::newRow("halfway") << "Le ";
    QTest::newRow("after the last word") << "Le chat dort ";
}

void TestDictee::fin()
{
    QFETCH(QString, touches);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    QPointer<Dictee> w = ouvrir(QStringLiteral("Le chat dort."));
    QVERIFY(w);
    tav::Feuille1* f = rt::existante<tav::Feuille1>();
    tav::Mdi1* m = rt::existante<tav::Mdi1>();
    taper(w, touches);

    tavtest::masquerTexte(f);
    f->Minuterie1->setEnabled(false);
    g.resultats_a_sauver = 0;
    g.nb_exercices = 3;
    g.fiche_eleve.notes[15] = 40;
    g.fiche_eleve.nb_faits[15] = 2;
    g.fiche_eleve.vitesse = 9000;
    g.fiche_eleve.comprehension = 70;
    const tav::FicheEleve avant = g.fiche_eleve;
    const auto inchangee = [&avant] {
        const tav::FicheEleve& f = g.fiche_eleve;
        return f.notes == avant.notes && f.nb_faits == avant.nb_faits && f.vitesse == avant.vitesse &&
               f.comprehension == avant.comprehension;
    };

    // No box of any kind.
    tavtest::Repondeur rep;
    QTest::mouseClick(w->Commande1, Qt::LeftButton);
    // A second End that was already queued does nothing.
    if (w)
        w->Commande1_Click();
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));

    QCOMPARE(g.resultats_a_sauver, 1);
    QCOMPARE(int(g.nb_exercices), 3);
    QVERIFY(inchangee());
    QVERIFY(f->Minuterie1->enabled());
    QVERIFY(rt::visible(f->Texte1));
    QVERIFY(!rt::visible(f->Image1));
    QVERIFY(rt::visible(m->Image1));
    vider();
    QVERIFY(w.isNull());
    QVERIFY(tavtest::attendreQue([m] { return m->zone->subWindowList().isEmpty(); }));
    QCOMPARE(rt::existante<tav::Mdi1>(), m);
    QVERIFY(m->isVisible());

    // The next dictation starts from the first word, in the same frame.
    tav::lancer_exercice(19);
    Dictee* d = rt::existante<Dictee>();
    QVERIFY(d);
    QVERIFY(d != w);
    QCOMPARE(int(d->indice_courant), 0);
    QVERIFY(d->Listmot_tape.isEmpty());
    QVERIFY(d->Image1->traces().isEmpty());
    QCOMPARE(rt::existante<tav::Mdi1>(), m);
    QCOMPARE(m->zone->subWindowList().size(), 1);
    QVERIFY(m->Image1->isHidden());
    // Asked again, the open one is only raised.
    tav::lancer_exercice(19);
    QCOMPARE(rt::existante<Dictee>(), d);
    QCOMPARE(m->zone->subWindowList().size(), 1);
}

void TestDictee::boutonDroit_data()
{
    QTest::addColumn<Qt::MouseButton>("bouton");
    QTest::addColumn<bool>("message");
    QTest::newRow("right") << Qt::RightButton << true;
    QTest::newRow("middle") << Qt::MiddleButton << true;
    QTest::newRow("left") << Qt::LeftButton << false;
}

void TestDictee::boutonDroit()
{
    QFETCH(Qt::MouseButton, bouton);
    QFETCH(bool, message);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    Dictee* w = ouvrir(QStringLiteral("Le chat dort."));
    QVERIFY(w);
    taper(w, QStringLiteral("Lx"));
    tavtest::Repondeur rep;
    QString vu;
    if (message)
        rep.attendre(QStringLiteral("MsgBox"), [&vu](QWidget* b) {
            auto* mb = static_cast<QMessageBox*>(b);
            vu = mb->windowTitle() + QLatin1Char('|') + mb->text();
            tavtest::cliquerBouton(mb, QMessageBox::Ok);
        });
    QTest::mousePress(w->Texte1, bouton, {}, QPoint(5, 5));
    QTest::mouseRelease(w->Texte1, bouton, {}, QPoint(5, 5));
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    if (message)
        QCOMPARE(vu, QStringLiteral("Tavoro 32 US|NO!"));
    QCOMPARE(w->Texte1->text(), QStringLiteral("Lx"));
    QVERIFY(w->Listmot_tape.isEmpty());
}

void TestDictee::clavierAccents_data()
{
    QTest::addColumn<QString>("langue");
    QTest::addColumn<double>("facteur");
    QTest::addColumn<QString>("lettres"); // keys 0, 1, then 3 and up; "" none
    QTest::newRow("English") << "English" << 1.0 << "";
    // Only the exact name hides the design keys.
    QTest::newRow("english") << "english" << 1.0 << "";
    QTest::newRow("French") << QStringLiteral("Français") << 1.0 << QStringLiteral("âêëîïôöû");
    QTest::newRow("German, factor 1.5") << "Deutsch" << 1.5 << QStringLiteral("ßäëüöæÄËÖÜ");
    QTest::newRow("Spanish") << QStringLiteral("Española") << 1.0 << QStringLiteral("áéíóúñáéíóúñÁÉÍÓÚÑ");
    QTest::newRow("Italian") << "Italiano" << 1.0 << QStringLiteral("àèéìòóùÀÈÉÌÒÓÙ");
    QTest::newRow("Occitan") << "Occitan" << 1.0 << QStringLiteral("àáéèíóòú");
}

void TestDictee::clavierAccents()
{
    QFETCH(QString, langue);
    QFETCH(double, facteur);
    QFETCH(QString, lettres);
    tavtest::Environnement env;
    tavtest::preparerEtat(env, facteur);
    g.langue = langue;
    Dictee* w = ouvrir(QStringLiteral("Le chat dort."));
    QVERIFY(w);

    if (lettres.isEmpty()) {
        QCOMPARE(w->clavier.keys(), (QList<int>{0, 1}));
        QCOMPARE(rt::visible(w->clavier[0]), langue != QLatin1String("English"));
        QCOMPARE(rt::visible(w->clavier[1]), langue != QLatin1String("English"));
        return;
    }
    // One row on the window after keys 0 and 1, without a gap and without a
    // key 2.
    QList<int> cles{0, 1};
    for (int k = 3; k <= lettres.size(); ++k)
        cles << k;
    QCOMPARE(w->clavier.keys(), cles);
    for (int k : cles) {
        rt::BoutonImage* t = w->clavier.value(k);
        QCOMPARE(t->objectName(), QStringLiteral("clavier(%1)").arg(k));
        QVERIFY(rt::visible(t));
        QCOMPARE(t->text(), lettres.mid(k < 2 ? k : k - 1, 1));
        const rt::Controle* c = w->controles.trouver(t);
        const double gauche = k < 2 ? 15 + 300 * k : 615 + 300 * (k - 3);
        QVERIFY(std::abs(c->gauche - gauche * facteur) < 1e-6);
        QCOMPARE(c->haut, 6440 * facteur);
        QCOMPARE(c->largeur, 300 * facteur);
        QCOMPARE(c->hauteur, 300 * facteur);
        QCOMPARE(t->font().family(), w->clavier.value(0)->font().family());
    }

    // A click appends the letter to the answer, caret after it.
    taper(w, QStringLiteral("f"));
    w->Commande1->setFocus();
    QTest::mouseClick(w->clavier.value(0), Qt::LeftButton);
    QTest::mouseClick(w->clavier.value(lettres.size()), Qt::LeftButton);
    QCOMPARE(w->Texte1->text(), QStringLiteral("f") + lettres.left(1) + lettres.right(1));
    QCOMPARE(w->Texte1->cursorPosition(), 3);
    QCOMPARE(w->focusWidget(), static_cast<QWidget*>(w->Texte1));
    // No grading, no check.
    QVERIFY(w->Listmot_tape.isEmpty());

    // Once the dictation is over the keys write nothing.
    w->Texte1->clear();
    taper(w, QStringLiteral("Le chat dort "));
    QVERIFY(!rt::visible(w->Texte1));
    QTest::mouseClick(w->clavier.value(0), Qt::LeftButton);
    QCOMPARE(w->Texte1->text(), QStringLiteral("dort"));
}

QTEST_MAIN(TestDictee)
#include "test_dictee.moc"
