// The instruction boxes: their load (texts, captions, colours, geometry at
// two screen factors), the colours they show from the Exercises menu and
// from an exercise's Help menu, and OK letting the menu go on to the
// exercise window.
#include "app/etat.h"
#include "app/feuille1.h"
#include "app/lanceur.h"
#include "exercises_text/consignes.h"
#include "runtime/couleurs.h"
#include "runtime/echelle.h"
#include "runtime/formes.h"
#include "runtime/pointeur.h"
#include "tests/support/boites.h"
#include "tests/support/environnement.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <cmath>
#include <memory>

using tav::g;

namespace {

const QColor kVert(217, 239, 34);
const QColor kVertBouton(154, 216, 43);
const QColor kBlanc(255, 255, 255);
const QColor kJaune(255, 233, 10);

// What a box looks like, as the pupil sees it: the colour of the box
// around the labels and the colour of the button's face.
struct Rendu {
    QColor fond;
    QColor bouton;
};

Rendu rendu(tav::Consigne* b)
{
    const QImage img = b->grab().toImage();
    // Just inside the frame, left of and above every label.
    const int cadre = rt::enPixels(tav::Consigne::kCadreTwips);
    const QPoint coin(cadre + 1, cadre + 1);
    // On the button's face, left of its caption.
    const QPoint haut = b->Commande1->mapTo(b, QPoint(0, 0));
    const QPoint face = haut + QPoint(4, b->Commande1->height() / 2);
    return {img.pixelColor(coin), img.pixelColor(face)};
}

// The main window with a current text and the exercise menus enabled.
tav::Feuille1* fenetreAvecTexte()
{
    tav::Feuille1* f = rt::forme<tav::Feuille1>();
    f->Timer1->setEnabled(false);
    f->Texte1->setTexte(QStringLiteral("The cat sat. The dog ran."));
    f->Texte1->setVerrouille(true);
    f->Texte1->show();
    f->activer(QStringLiteral("exo"), true);
    g.nb_phrases = 2;
    g.nb_mots_differents = 10;
    g.source_discrimination = 0;
    rt::setPointeurEcran(rt::Pointeur::Defaut);
    return f;
}

// The style shades a button's face around its colour: the face counts
// as that colour when it has its hue (a box colour painted over it would
// be white, or another green or yellow).
bool memeTeinte(const QColor& vu, const QColor& attendu)
{
    const double ecart = std::abs(vu.hsvHueF() - attendu.hsvHueF()) * 360;
    return vu.hsvSaturationF() > 0.3 && ecart <= 4;
}

QRect pixels(double l, double t, double w, double h, double f)
{
    return QRect(rt::enPixels(l * f), rt::enPixels(t * f), rt::enPixels(w * f), rt::enPixels(h * f));
}

} // namespace

class TestConsignes : public QObject {
    Q_OBJECT
private slots:
    void noms();
    void chargement_data();
    void chargement();
    void affichage_data();
    void affichage();
    void texteTropLong();
    void clavier_data();
    void clavier();
};

void TestConsignes::noms()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    const QStringList attendus = {"closure_aide", "recons_aide", "outils_aide",  "flash_aide", "phrmel_aide",
                                  "phrinc_aide",  "phresp_aide", "vit_aide",     "motid_aide", "intr_aide",
                                  "ordalph_aide", "mem_aide",    "texte_mel_aide", "erreur_aide"};
    QCOMPARE(tav::noms_consignes(), attendus);
    for (const QString& nom : attendus) {
        QVERIFY2(rt::Registre::disponible(nom), qPrintable(nom));
        QVERIFY(tav::description_consigne(nom));
    }
    QVERIFY(!tav::description_consigne(QStringLiteral("aide_exo")));
}

void TestConsignes::chargement_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<double>("facteur");
    QTest::addColumn<QSizeF>("taille");
    QTest::addColumn<QRectF>("etiquette1");
    QTest::addColumn<QRectF>("etiquette2"); // empty: no second label
    QTest::addColumn<QRectF>("bouton");
    QTest::addColumn<QString>("legende");
    QTest::addColumn<QString>("texte1");
    QTest::addColumn<QString>("texte2");
    QTest::addColumn<QColor>("fond");
    QTest::addColumn<QColor>("fondBouton");

    struct Ligne {
        const char* nom;
        QSizeF taille;
        QRectF e1, e2, bouton;
        const char* legende;
        const char* texte1;
        const char* texte2;
        QColor fond, fondBouton;
    };
    const Ligne lignes[] = {
        {"closure_aide", {5625, 1800}, {180, 120, 5055, 1455}, {}, {4965, 1275, 495, 375}, "OK",
         "You must find the missing words. First read the whole text, then click on <<Begin>>. The answer you "
         "type appears in the yellow field. The enter key validates your answer and goes to the next field.",
         nullptr, kVert, kVertBouton},
        {"recons_aide", {5730, 2055}, {228, 60, 5220, 960}, {210, 1080, 5310, 810}, {5025, 1590, 540, 315}, "OK",
         "You must reconstitute the text. You can propose your answer in a random order. An exact answer is "
         "displayed at all their location in the text.",
         "If you use the joker, you get penalties.", kVert, kVertBouton},
        {"outils_aide", {5295, 1770}, {195, 120, 4830, 1005}, {}, {4485, 1110, 510, 375}, "OK",
         "After reading the whole text, you must find the missing words. These words are very frequent in a "
         "text. ",
         nullptr, kVert, kVertBouton},
        {"flash_aide", {5730, 2520}, {90, 90, 5430, 1305}, {90, 1440, 5445, 720}, {4935, 1920, 555, 360}, "OK",
         "You will practice your visual reading. When you click in the field indicated by the hand, a word "
         "appears shortly at the location of the *****. Click the same word in the list above.",
         " Success will speed up the display, failure will slow it down.", kBlanc, kVert},
        {"phrmel_aide", {5445, 1680}, {105, 90, 5010, 1365}, {}, {4605, 990, 570, 405}, "OK",
         "The words of a sentence are displayed in disorder. Drag them to their right place.", nullptr, kBlanc,
         kVert},
        {"phrinc_aide", {5625, 1575}, {120, 135, 5235, 900}, {}, {4650, 960, 645, 360}, "OK",
         "An incomplete sentence is displayed. Click on the missing word which is among the proposed words.",
         nullptr, kBlanc, kVert},
        {"phresp_aide", {5385, 2100}, {180, 105, 4935, 1665}, {}, {4440, 1440, 675, 375}, "OK",
         "A sentence is displayed without spaces between the words. Insert spaces: click at the location or use "
         "the arrows key and the spacebar. A click on a space will erase it.",
         nullptr, kBlanc, kVert},
        {"vit_aide", {5730, 1620}, {180, 120, 5235, 1245}, {}, {4665, 960, 660, 405}, "OK",
         "A word is displayed below the text. Search this word in the text and double click on it. The exercise "
         "proposes 10 words to find quickly.",
         nullptr, kVert, kVertBouton},
        {"motid_aide", {5460, 1515}, {180, 135, 4965, 765}, {}, {4425, 795, 735, 390}, "OK",
         "A word is displayed in a frame. Click on the same word in the proposed list.", nullptr, kVert,
         kVertBouton},
        {"intr_aide", {6105, 1755}, {135, 105, 5775, 1185}, {}, {5160, 1080, 675, 360}, "OK",
         "Three lists of words are displayed. In each list there is an intruder. Click on the intruder.",
         nullptr, kVert, kVertBouton},
        {"ordalph_aide", {5700, 1410}, {135, 120, 5295, 825}, {}, {4680, 855, 630, 330}, "OK",
         "A list of words is proposed. Order the words by draging and droping them at their right place.",
         nullptr, kVert, kVertBouton},
        {"mem_aide", {5250, 1830}, {165, 120, 4845, 1455}, {}, {4464, 1200, 600, 360}, "OK",
         "Cards are displayed. You can turn over 2 cards by clicking them. If the 2 cards are identical, you "
         "continue with playing otherwise, the computer plays.",
         nullptr, kJaune, kVert},
        {"texte_mel_aide", {5475, 1605}, {105, 90, 4905, 1245}, {}, {4680, 1080, 480, 312}, "ok",
         "A mixed text is displayed. Sort the sentences by draging them: use the green field as a temporary "
         "zone.",
         nullptr, kJaune, kVert},
        {"erreur_aide", {5430, 1785}, {120, 150, 4935, 1230}, {}, {4620, 1080, 600, 420}, "Ok",
         "A text is displayed on screen with errors. Find them quickly: click on them. Once you have found the "
         "10 errors, the Timer is stopped",
         nullptr, kVert, kVertBouton},
    };
    for (double facteur : {1.0, 1.7}) {
        for (const Ligne& l : lignes)
            QTest::addRow("%s x%.1f", l.nom, facteur)
                << QString::fromUtf8(l.nom) << facteur << l.taille << l.e1 << l.e2 << l.bouton
                << QString::fromUtf8(l.legende) << QString::fromUtf8(l.texte1)
                << (l.texte2 ? QString::fromUtf8(l.texte2) : QString()) << l.fond << l.fondBouton;
    }
}

void TestConsignes::chargement()
{
    QFETCH(QString, nom);
    QFETCH(double, facteur);
    QFETCH(QSizeF, taille);
    QFETCH(QRectF, etiquette1);
    QFETCH(QRectF, etiquette2);
    QFETCH(QRectF, bouton);
    QFETCH(QString, legende);
    QFETCH(QString, texte1);
    QFETCH(QString, texte2);
    QFETCH(QColor, fond);
    QFETCH(QColor, fondBouton);
    tavtest::Environnement env;
    tavtest::preparerEtat(env, facteur);
    g.police_ecran = QStringLiteral("DejaVu Sans");

    auto* b = qobject_cast<tav::Consigne*>(rt::Registre::charger(nom));
    QVERIFY(b);
    QCOMPARE(b->objectName(), nom);

    // Texts and the fixed caption of the button.
    QCOMPARE(b->Etiquette1->text(), texte1);
    QCOMPARE(b->findChild<QLabel*>(QStringLiteral("Etiquette2")) != nullptr, !texte2.isNull());
    if (b->Etiquette2)
        QCOMPARE(b->Etiquette2->text(), texte2);
    QCOMPARE(b->Commande1->text(), legende);
    QCOMPARE(b->findChildren<QLabel*>().size(), texte2.isNull() ? 1 : 2);
    QCOMPARE(b->findChildren<QPushButton*>().size(), 1);

    // Own colours of the load.
    QCOMPARE(rt::fond(b), fond);
    QCOMPARE(rt::fond(b->Commande1), fondBouton);

    // No title bar, and a fixed size: the outer size times the factor.
    QVERIFY(b->windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(b->windowTitle().isEmpty());
    // Only the cloze's box stays out of the task bar.
    QCOMPARE((b->windowFlags() & Qt::WindowType_Mask) == Qt::Tool, nom == QLatin1String("closure_aide"));
    const QSize tailleAttendue(rt::enPixels(taille.width() * facteur), rt::enPixels(taille.height() * facteur));
    QCOMPARE(b->size(), tailleAttendue);
    QCOMPARE(rt::tailleTwips(b), taille * facteur);

    // Centred on the whole screen, in whole twips.
    const QSizeF e = rt::ecranTwips();
    const double gauche = (std::llround(e.width()) - std::llround(taille.width() * facteur)) / 2;
    const double haut = (std::llround(e.height()) - std::llround(taille.height() * facteur)) / 2;
    QCOMPARE(b->pos(), QPoint(rt::enPixels(gauche), rt::enPixels(haut)));

    // Controls in the client area, inside the frame, scaled with the
    // screen font; the labels wrap in their fixed rectangles and the
    // button is drawn over the last label's corner.
    const int cadre = rt::enPixels(tav::Consigne::kCadreTwips);
    auto place = [b](QWidget* w) { return QRect(w->mapTo(b, QPoint(0, 0)), w->size()); };
    auto attendu = [cadre, facteur](const QRectF& r) {
        return pixels(r.x(), r.y(), r.width(), r.height(), facteur).translated(cadre, cadre);
    };
    QCOMPARE(place(b->Etiquette1), attendu(etiquette1));
    QCOMPARE(place(b->Commande1), attendu(bouton));
    QVERIFY(b->Etiquette1->wordWrap());
    QCOMPARE(b->Etiquette1->font().family(), QStringLiteral("DejaVu Sans"));
    QCOMPARE(b->Etiquette1->font().pointSizeF(), 9 * facteur);
    QVERIFY(!b->Etiquette1->font().bold());
    QCOMPARE(b->Commande1->font().family(), QStringLiteral("DejaVu Sans"));
    QCOMPARE(b->Commande1->font().pointSizeF(), 8.25 * facteur);
    QVERIFY(b->Commande1->font().bold());
    QLabel* derniere = b->Etiquette1;
    if (b->Etiquette2) {
        QCOMPARE(place(b->Etiquette2), attendu(etiquette2));
        QVERIFY(b->Etiquette2->wordWrap());
        QCOMPARE(b->Etiquette2->font().pointSizeF(), 9 * facteur);
        derniere = b->Etiquette2;
    }
    QVERIFY(place(derniere).intersects(place(b->Commande1)));
    QWidget* client = b->Commande1->parentWidget();
    QVERIFY(client->children().indexOf(b->Commande1) > client->children().indexOf(derniere));
    // Only the button can take the focus.
    QCOMPARE(b->Etiquette1->focusPolicy(), Qt::NoFocus);
    QVERIFY(b->Commande1->focusPolicy() != Qt::NoFocus);
}

void TestConsignes::affichage_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("menu");    // empty: shown by the exercise's Help menu
    QTest::addColumn<QString>("fenetre"); // the exercise the menu opens after the box
    QTest::addColumn<QColor>("fond");
    QTest::addColumn<QColor>("bouton");

    // From the Exercises menu the white and yellow boxes turn green; the
    // button keeps the colour of its load.
    QTest::newRow("flash_aide from the menu") << "flash_aide" << "flash" << "Wflash" << kVert << kVert;
    QTest::newRow("flash_aide from Help") << "flash_aide" << "" << "" << kBlanc << kVert;
    QTest::newRow("phrmel_aide from the menu") << "phrmel_aide" << "Ph_melang" << "Wph_melangee" << kVert << kVert;
    QTest::newRow("phresp_aide from Help") << "phresp_aide" << "" << "" << kBlanc << kVert;
    QTest::newRow("texte_mel_aide from the menu")
        << "texte_mel_aide" << "texte_mel" << "texte_melange" << kVert << kVert;
    QTest::newRow("texte_mel_aide from Help") << "texte_mel_aide" << "" << "" << kJaune << kVert;
    // The memory box is not repainted by its menu items.
    QTest::newRow("mem_aide from j_seul") << "mem_aide" << "j_seul" << "mem_ico" << kJaune << kVert;
    QTest::newRow("mem_aide from n2_confirmé") << "mem_aide" << "n2_confirmé" << "Wmemory" << kJaune << kVert;
    QTest::newRow("mem_aide from Help") << "mem_aide" << "" << "" << kJaune << kVert;
    // Green boxes look the same both ways.
    QTest::newRow("vit_aide from the menu") << "vit_aide" << "VITESSE" << "Wvitesse" << kVert << kVertBouton;
    QTest::newRow("vit_aide from Help") << "vit_aide" << "" << "" << kVert << kVertBouton;
    QTest::newRow("recons_aide from a_deux") << "recons_aide" << "a_deux" << "Wrecons" << kVert << kVertBouton;
    QTest::newRow("erreur_aide from the menu") << "erreur_aide" << "ch_erreurs" << "glouton" << kVert << kVertBouton;
}

void TestConsignes::affichage()
{
    QFETCH(QString, nom);
    QFETCH(QString, menu);
    QFETCH(QString, fenetre);
    QFETCH(QColor, fond);
    QFETCH(QColor, bouton);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);

    // The exercise windows do not exist yet: a bare window stands in for
    // the one the menu opens, and notes whether the box was still up.
    struct Journal {
        QStringList ouvertes;
        bool boiteEncoreLa = false;
    };
    // Shared with the stand-in, which stays registered after this case.
    auto journal = std::make_shared<Journal>();
    tav::Feuille1* f = nullptr;
    if (!menu.isEmpty()) {
        f = fenetreAvecTexte();
        rt::Registre::enregistrer(fenetre, [journal, fenetre, nom] {
            journal->ouvertes << fenetre;
            journal->boiteEncoreLa = rt::Registre::existante(nom) != nullptr;
            return new QWidget;
        });
    }

    tavtest::Repondeur rep;
    QPointer<QWidget> vue;
    Rendu r;
    QColor fondDeclare, boutonDeclare;
    QWidget* focus = nullptr;
    rep.attendre(nom, [&](QWidget* w) {
        auto* b = qobject_cast<tav::Consigne*>(w);
        QVERIFY(b);
        vue = b;
        fondDeclare = rt::fond(b);
        boutonDeclare = rt::fond(b->Commande1);
        r = rendu(b);
        focus = b->focusWidget();
        QTest::mouseClick(b->Commande1, Qt::LeftButton);
    });

    if (menu.isEmpty()) {
        // An exercise's Help menu: load the box and show it modally.
        tav::montrer_modal(rt::Registre::charger(nom));
    } else {
        QAction* a = f->action(menu);
        QVERIFY(a);
        a->trigger();
    }
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));

    QCOMPARE(fondDeclare, fond);
    QCOMPARE(boutonDeclare, bouton);
    QCOMPARE(r.fond, fond);
    QVERIFY2(memeTeinte(r.bouton, bouton), qPrintable(r.bouton.name() + " for " + bouton.name()));
    QVERIFY(vue);
    QCOMPARE(focus, static_cast<QWidget*>(vue->findChild<QPushButton*>(QStringLiteral("Commande1"))));

    // OK unloaded the box ...
    QVERIFY(!rt::Registre::existante(nom));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!vue);
    // ... and only then did the menu open its exercise.
    if (!menu.isEmpty()) {
        QCOMPARE(journal->ouvertes, QStringList{fenetre});
        QVERIFY(!journal->boiteEncoreLa);
        QVERIFY(rt::Registre::existante(fenetre));
    }
}

void TestConsignes::texteTropLong()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    g.police_ecran = QStringLiteral("DejaVu Sans Mono");
    auto* b = qobject_cast<tav::Consigne*>(rt::Registre::charger(QStringLiteral("flash_aide")));
    QVERIFY(b);
    // A text that needs more lines than its label has (a wider font or a
    // longer wording would do the same).
    b->Etiquette1->setText(b->Etiquette1->text().repeated(3));
    const QRect avant = b->Etiquette1->geometry();
    const QSize boite = b->size();
    QVERIFY(b->Etiquette1->heightForWidth(avant.width()) > avant.height());

    tavtest::Repondeur rep;
    QRect pendant;
    QSize boitePendant;
    rep.attendre(QStringLiteral("flash_aide"), [&](QWidget* w) {
        auto* c = static_cast<tav::Consigne*>(w);
        QApplication::processEvents();
        pendant = c->Etiquette1->geometry();
        boitePendant = c->size();
        QTest::mouseClick(c->Commande1, Qt::LeftButton);
    });
    tav::montrer_modal(b);
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    // Neither the label nor the box follows the text.
    QCOMPARE(pendant, avant);
    QCOMPARE(boitePendant, boite);
}

void TestConsignes::clavier_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<int>("touche");
    QTest::addColumn<bool>("fermee");
    for (const QString& nom : tav::noms_consignes()) {
        QTest::addRow("%s, Enter", qPrintable(nom)) << nom << int(Qt::Key_Return) << true;
        QTest::addRow("%s, Esc", qPrintable(nom)) << nom << int(Qt::Key_Escape) << true;
    }
    QTest::newRow("closure_aide, keypad Enter") << "closure_aide" << int(Qt::Key_Enter) << true;
    QTest::newRow("closure_aide, Space") << "closure_aide" << int(Qt::Key_Space) << true;
    QTest::newRow("closure_aide, a letter") << "closure_aide" << int(Qt::Key_A) << false;
}

// Its only button has the focus: Enter and Space press it, and Esc closes
// the box as it does any message.
void TestConsignes::clavier()
{
    QFETCH(QString, nom);
    QFETCH(int, touche);
    QFETCH(bool, fermee);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tavtest::Repondeur rep;
    bool fermeeParLaTouche = false;
    rep.attendre(nom, [&](QWidget* w) {
        QWidget* focus = w->focusWidget();
        QTest::keyClick(focus ? focus : w, Qt::Key(touche));
        fermeeParLaTouche = !rt::Registre::existante(nom);
        if (!fermeeParLaTouche)
            tavtest::cliquerSur(w, QStringLiteral("Commande1"));
    });
    tav::montrer_modal(rt::Registre::charger(nom));
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(fermeeParLaTouche, fermee);
    QVERIFY(!rt::Registre::existante(nom));
}

QTEST_MAIN(TestConsignes)
#include "test_consignes.moc"
