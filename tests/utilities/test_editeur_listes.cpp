// The function-word list editor driven as a teacher drives it: a text
// opened, words double-clicked into the list, deleted, saved as a list file
// and read back by the cloze's reader, with its checks and messages.
#include "runtime/couleurs.h"
#include "runtime/echelle.h"
#include "runtime/formes.h"
#include "tests/support/boites.h"
#include "tests/support/environnement.h"
#include "tests/support/kalmeno.h"
#include "utilities/cadre.h"
#include "utilities/editeur_listes.h"
#include "utilities/fichier_mots_outils.h"

#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QTextCursor>
#include <QTextBlock>

using tavtest::MessageVu;
using tavtest::message;

namespace {

QByteArray donnee(const char* nom)
{
    return tavtest::contenuFichier(QFINDTESTDATA(QStringLiteral("donnees/") + QLatin1String(nom)));
}

kal::FeuilleOutils* editeur() { return tavtest::ouvrirEditeur<kal::FeuilleOutils>("outils"); }

// "Open text file" answered with that path (no list yet: no question).
void ouvrir(kal::FeuilleOutils* e, const QString& chemin)
{
    tavtest::Repondeur rep;
    tavtest::repondreFichier(rep, chemin);
    e->Command2->click();
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
}

// The editor with the sample text of the program folder opened.
kal::FeuilleOutils* avecTexte(const tavtest::Environnement& env)
{
    env.ecrire(QStringLiteral("histoire.txt"), donnee("histoire.txt"));
    kal::FeuilleOutils* e = editeur();
    ouvrir(e, env.programme() + QStringLiteral("histoire.txt"));
    return e;
}

// Where the pointer lies over character `position` of the text (its left
// part), in the viewport's coordinates.
QPoint surCaractere(kal::FeuilleOutils* e, int position)
{
    QTextCursor c(e->texte->document());
    c.setPosition(position);
    e->texte->setTextCursor(c);
    e->texte->ensureCursorVisible();
    const QRect r = e->texte->cursorRect(c);
    return QPoint(r.left() + 2, r.center().y());
}

// A double-click as the mouse makes it: a press and a release, then the
// second press (the double-click) and its release.
void doubleClicSur(QWidget* w, const QPoint& point)
{
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, point);
    QTest::mouseDClick(w, Qt::LeftButton, Qt::NoModifier, point);
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, point);
}

// Double-clicks occurrence `n` (0 the first) of `extrait` in the text, on
// its character `decalage`.
void doubleClic(kal::FeuilleOutils* e, const QString& extrait, int decalage = 0, int n = 0)
{
    const QString t = e->texte->document()->toPlainText();
    qsizetype p = -1;
    for (int i = 0; i <= n; ++i)
        p = t.indexOf(extrait, p + 1);
    QVERIFY2(p >= 0, qPrintable(extrait));
    doubleClicSur(e->texte->viewport(), surCaractere(e, static_cast<int>(p) + decalage));
}

// Double-clicks word `ligne` of the list.
void doubleClicListe(kal::FeuilleOutils* e, int ligne)
{
    doubleClicSur(e->mots->viewport(), e->mots->visualItemRect(e->mots->item(ligne)).center());
}

// The words double-clicked, each where it first stands as a whole word.
void choisir(kal::FeuilleOutils* e, const QStringList& mots)
{
    for (const QString& m : mots)
        doubleClic(e, QLatin1Char(' ') + m + QLatin1Char(' '), 1);
}

// "Save file" answered with that path.
void enregistrer(kal::FeuilleOutils* e, const QString& chemin, QString* propose = nullptr)
{
    tavtest::Repondeur rep;
    rep.attendre(QStringLiteral("dialogue_fichier"), [chemin, propose](QWidget* w) {
        auto* d = static_cast<QFileDialog*>(w);
        if (propose && !d->selectedFiles().isEmpty())
            *propose = d->selectedFiles().constFirst();
        if (chemin.isEmpty()) {
            d->reject();
            return;
        }
        if (auto* nom = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            nom->setText(chemin);
        d->selectFile(chemin);
        static_cast<QDialog*>(d)->accept();
    });
    e->enr_mot->click();
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
}

bool visible(QWidget* w) { return rt::visible(w); }

} // namespace

class TestEditeurListes : public QObject {
    Q_OBJECT
private slots:
    void chargement();
    void lectureDuTexte_data();
    void lectureDuTexte();
    void nomDuTexte();
    void motDuDoubleClic_data();
    void motDuDoubleClic();
    void creerEnregistrerRelire();
    void supprimer();
    void trenteNeufMots();
    void listeVide();
    void questions_data();
    void questions();
    void clavierEtBoutonDroit();
    void etiquettesDAide();
    void erreurEcriture();
};

void TestEditeurListes::chargement()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    kal::FeuilleOutils* e = editeur();
    QVERIFY(e);
    kal::MDIForm1* cadre = rt::existante<kal::MDIForm1>();
    QCOMPARE(e->objectName(), QStringLiteral("feuille_outils"));
    QCOMPARE(e->windowTitle(), QStringLiteral("Frequent words"));
    // At its design size, not maximised: the frame keeps its own caption.
    QVERIFY(!e->isMaximized());
    QCOMPARE(rt::tailleTwips(e), QSizeF(rt::enTwips(rt::enPixels(8385)), rt::enTwips(rt::enPixels(6390))));
    QCOMPARE(cadre->windowTitle(), QStringLiteral("Util_tavoro"));
    QCOMPARE(cadre->zone->activeSubWindow(), e);
    QCOMPARE(rt::fond(e->contenu), QColor(255, 255, 128));
    QCOMPARE(e->nb_mots_outils, 0);
    QCOMPARE(e->nbmot_label->text(), QStringLiteral("0"));
    QCOMPARE(e->Label4->text(), QString());
    QVERIFY(e->texte->texte().isEmpty());
    QCOMPARE(e->mots->count(), 0);
    QVERIFY(!visible(e->enr_mot));
    const QList<QPair<QPushButton*, QString>> boutons{{e->supp_mot, "Delete word"}, {e->enr_mot, "Save file"},
                                                      {e->Command2, "Open text file"}, {e->Command1, "End"}};
    for (const auto& [b, t] : boutons)
        QCOMPARE(b->text(), t);
    for (QLabel* l : {e->Label1, e->Label2, e->Label3, e->Label5})
        QVERIFY(!visible(l));
    QCOMPARE(e->Label5->text(), QStringLiteral("3 files (extension  .da1, da2 et da3) for each text "));
    QCOMPARE(e->Label2->text(), QStringLiteral("delete selected word from the list: double-click also deletes it"));
    QCOMPARE(e->mots->palette().color(QPalette::Text), QColor(0, 0, 255));
    QCOMPARE(e->mots->geometry(), QRect(rt::enPixels(210), rt::enPixels(210), rt::enPixels(2640), rt::enPixels(4620)));

    const MessageVu vu = message([e] { e->aide->trigger(); });
    QCOMPARE(vu.texte, QStringLiteral("3 files (extension  .da1, da2 et da3) for each text "));
    QCOMPARE(vu.titre, QStringLiteral("Kalmeno"));
}

void TestEditeurListes::lectureDuTexte_data()
{
    QTest::addColumn<int>("taille"); // bytes of the text, -1: no such file, -2: a folder
    QTest::addColumn<QString>("texteMessage");
    QTest::addColumn<QString>("titre");
    QTest::newRow("99 bytes: too short") << 99 << "Text too short ! (mini=100 bytes) " << "Kalmeno";
    QTest::newRow("100 bytes: read") << 100 << "" << "";
    QTest::newRow("1700 bytes: read") << 1700 << "" << "";
    QTest::newRow("1701 bytes: too long") << 1701 << "Text too long ! (maxi=1700 bytes)" << "Kalmeno";
    QTest::newRow("missing") << -1 << QString::fromUtf8("Erreur lors d'une tentative d'ouverture de fichier, réessayez.")
                             << "Editeur de texte";
    QTest::newRow("a folder") << -2 << QString::fromUtf8("Erreur lors d'une tentative d'ouverture de fichier, réessayez.")
                              << "Editeur de texte";
}

void TestEditeurListes::lectureDuTexte()
{
    QFETCH(int, taille);
    QFETCH(QString, texteMessage);
    QFETCH(QString, titre);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    // A text and two listed words are there before.
    kal::FeuilleOutils* e = avecTexte(env);
    choisir(e, {"cat", "dog"});
    QCOMPARE(e->Label4->text(), QStringLiteral("histoire.txt"));

    QByteArray octets;
    for (int i = 0; octets.size() < taille; ++i)
        octets += (i % 50 == 49) ? QByteArray("\r\n") : QByteArray("w");
    octets.truncate(std::max(taille, 0));
    const QString nom = QStringLiteral("t%1.txt").arg(taille);
    if (taille >= 0)
        env.ecrire(nom, octets);
    else if (taille == -2)
        QVERIFY(QDir().mkpath(env.programme() + nom));
    if (taille < 0) {
        // The open dialog only takes files: the reading step on its own.
        const MessageVu vu = message([e, &env, &nom] { e->lire_texte_outils(env.programme() + nom); });
        QCOMPARE(vu.texte, texteMessage);
        QCOMPARE(vu.titre, titre);
        QCOMPARE(vu.icone, QMessageBox::Warning); // the exclamation icon
        QVERIFY(e->texte->texte().isEmpty());
        return;
    }

    tavtest::Repondeur rep;
    MessageVu question;
    MessageVu vu;
    tavtest::repondreMessage(rep, QMessageBox::No, &question);
    tavtest::repondreFichier(rep, env.programme() + nom);
    if (!texteMessage.isEmpty())
        tavtest::repondreMessage(rep, QMessageBox::Ok, &vu);
    e->Command2->click();
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(question.texte, QStringLiteral("save the words ?"));
    QCOMPARE(question.defaut, QMessageBox::Yes);
    QCOMPARE(question.icone, QMessageBox::Warning); // the exclamation icon
    QCOMPARE(vu.texte, texteMessage);
    QCOMPARE(vu.titre, titre);
    if (!texteMessage.isEmpty()) {
        QCOMPARE(vu.icone, QMessageBox::NoIcon);
        // Refused: an empty text, the list and its name as they were.
        QVERIFY(e->texte->texte().isEmpty());
        QCOMPARE(e->nb_mots_outils, 2);
        QCOMPARE(e->mots->count(), 2);
        QCOMPARE(e->Label4->text(), QStringLiteral("histoire.txt"));
        return;
    }
    // Read byte for byte (line ends as CR LF); the list starts again.
    QCOMPARE(e->texte->texte().toLatin1(), octets);
    QCOMPARE(e->nb_mots_outils, 0);
    QCOMPARE(e->mots->count(), 0);
    QCOMPARE(e->nbmot_label->text(), QStringLiteral("0"));
    QCOMPARE(e->Label4->text(), nom);
}

void TestEditeurListes::nomDuTexte()
{
    // A long name shows its last 12 characters.
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    env.ecrire(QStringLiteral("abcdefghijkl.txt"), donnee("histoire.txt"));
    kal::FeuilleOutils* e = editeur();
    ouvrir(e, env.programme() + QStringLiteral("abcdefghijkl.txt"));
    QCOMPARE(e->Label4->text(), QStringLiteral("efghijkl.txt"));
    QVERIFY(visible(e->enr_mot) && e->enr_mot->isEnabled());
}

void TestEditeurListes::motDuDoubleClic_data()
{
    QTest::addColumn<QString>("extrait");  // where the double-click falls
    QTest::addColumn<int>("decalage");     // on this character of it
    QTest::addColumn<QString>("liste");    // the word listed
    QTest::newRow("a plain word") << " dog " << 2 << "dog";
    QTest::newRow("on its last letter") << " dog " << 3 << "dog";
    QTest::newRow("a comma after it") << "house," << 0 << "house";
    QTest::newRow("two marks: the cut at the last mark's place") << "etc.;" << 1 << "etc.";
    QTest::newRow("an apostrophe: the part after it, its stop kept") << QString::fromUtf8("l'école.") << 3
                                                                     << QString::fromUtf8("école.");
    QTest::newRow("an apostrophe inside") << "don't" << 0 << "t";
    QTest::newRow("the first word of a line") << "They" << 1 << "They";
    QTest::newRow("only blanks: an empty entry") << ".  was" << 1 << "";
}

void TestEditeurListes::motDuDoubleClic()
{
    QFETCH(QString, extrait);
    QFETCH(int, decalage);
    QFETCH(QString, liste);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    kal::FeuilleOutils* e = avecTexte(env);
    doubleClic(e, extrait, decalage);
    QCOMPARE(e->liste(), QStringList{liste});
    QCOMPARE(e->nb_mots_outils, 1);
    QCOMPARE(e->nbmot_label->text(), QStringLiteral("1"));
    // The text itself is left as it was.
    QCOMPARE(e->texte->texte().toLatin1(), donnee("histoire.txt"));
}

void TestEditeurListes::creerEnregistrerRelire()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    kal::FeuilleOutils* e = avecTexte(env);
    choisir(e, {"the", "and", "a"});
    // Alphabetical, whatever the order of the clicks.
    QCOMPARE(e->liste(), (QStringList{"a", "and", "the"}));
    QCOMPARE(e->nbmot_label->text(), QStringLiteral("3"));

    // The dialog proposes the text's first list file beside it.
    QString propose;
    enregistrer(e, env.programme() + QStringLiteral("histoire.da1"), &propose);
    QCOMPARE(propose, env.programme() + QStringLiteral("histoire.da1"));
    QCOMPARE(env.lire(QStringLiteral("histoire.da1")), donnee("trois.da1"));
    // Saving keeps the list.
    QCOMPARE(e->nb_mots_outils, 3);

    // The cloze's reader takes the same words back.
    QStringList lus;
    QVERIFY(kal::lire_fichier_mots_outils(env.programme() + QStringLiteral("histoire.da1"), lus));
    QCOMPARE(lus, (QStringList{"a", "and", "the"}));

    // A second list of the same text, under the name typed, as typed.
    choisir(e, {"dog"});
    enregistrer(e, env.programme() + QStringLiteral("histoire.da2"));
    QCOMPARE(env.lire(QStringLiteral("histoire.da2")), QByteArray("a\r\nand\r\ndog\r\nthe\r\n\r\n"));
    // Cancelled: nothing written.
    enregistrer(e, QString());
    QCOMPARE(QDir(env.programme()).entryList({"*.da*"}, QDir::Files).size(), 2);
}

void TestEditeurListes::supprimer()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    kal::FeuilleOutils* e = avecTexte(env);
    choisir(e, {"cat", "dog", "sat"});
    // Nothing selected: nothing happens.
    e->supp_mot->click();
    QCOMPARE(e->nb_mots_outils, 3);
    // The selected word goes.
    QListWidgetItem* dog = e->mots->item(1);
    QTest::mouseClick(e->mots->viewport(), Qt::LeftButton, Qt::NoModifier, e->mots->visualItemRect(dog).center());
    e->supp_mot->click();
    QCOMPARE(e->liste(), (QStringList{"cat", "sat"}));
    QCOMPARE(e->nbmot_label->text(), QStringLiteral("2"));
    e->supp_mot->click();
    QCOMPARE(e->nb_mots_outils, 2);
    // A double-click in the list does the same.
    doubleClicListe(e, 0);
    QCOMPARE(e->liste(), QStringList{"sat"});
    QVERIFY(e->supp_mot->isEnabled() && e->enr_mot->isEnabled());
    // The last word gone: both buttons off until a word comes again.
    doubleClicListe(e, 0);
    QCOMPARE(e->nb_mots_outils, 0);
    QCOMPARE(e->nbmot_label->text(), QStringLiteral("0"));
    QVERIFY(!e->supp_mot->isEnabled() && !e->enr_mot->isEnabled());
    choisir(e, {"cat"});
    QVERIFY(e->supp_mot->isEnabled() && e->enr_mot->isEnabled());
}

void TestEditeurListes::trenteNeufMots()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    kal::FeuilleOutils* e = avecTexte(env);
    // The same word may be listed again and again.
    for (int i = 0; i < 39; ++i)
        doubleClic(e, QStringLiteral(" cat "), 1);
    QCOMPARE(e->nb_mots_outils, 39);
    QCOMPARE(e->mots->count(), 39);
    const MessageVu vu = message([e] { doubleClic(e, QStringLiteral(" dog "), 1); });
    QCOMPARE(vu.texte, QStringLiteral("39 words maximum!"));
    QCOMPARE(e->nb_mots_outils, 39);
    QVERIFY(!e->liste().contains(QStringLiteral("dog")));
    // One deleted: one more allowed.
    e->mots->setCurrentRow(0);
    e->supp_mot->click();
    doubleClic(e, QStringLiteral(" dog "), 1);
    QCOMPARE(e->nb_mots_outils, 39);
    QCOMPARE(e->liste().last(), QStringLiteral("dog"));

    // Saved, 39 lines and the empty one.
    enregistrer(e, env.programme() + QStringLiteral("long.da3"));
    QByteArray attendu;
    for (int i = 0; i < 38; ++i)
        attendu += "cat\r\n";
    QCOMPARE(env.lire(QStringLiteral("long.da3")), attendu + "dog\r\n\r\n");
}

void TestEditeurListes::listeVide()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    kal::FeuilleOutils* e = avecTexte(env);
    const MessageVu vu = message([e] { e->enr_mot->click(); });
    QCOMPARE(vu.texte, QStringLiteral("no word in the list!"));
    QVERIFY(QDir(env.programme()).entryList({"*.da*"}, QDir::Files).isEmpty());
    // An empty entry is a word like another: written as an empty line.
    doubleClic(e, QStringLiteral(".  was"), 1);
    enregistrer(e, env.programme() + QStringLiteral("vide.da1"));
    QCOMPARE(env.lire(QStringLiteral("vide.da1")), QByteArray("\r\n\r\n"));
}

void TestEditeurListes::questions_data()
{
    QTest::addColumn<bool>("fin");   // End, else Open text file
    QTest::addColumn<bool>("oui");
    QTest::newRow("End, No: closed, nothing written") << true << false;
    QTest::newRow("End, Yes: saved, then closed") << true << true;
    QTest::newRow("Open, Yes: saved, then the open dialog") << false << true;
}

void TestEditeurListes::questions()
{
    QFETCH(bool, fin);
    QFETCH(bool, oui);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    kal::FeuilleOutils* e = avecTexte(env);
    choisir(e, {"the", "and", "a"});
    // Saved once already: the question comes all the same.
    enregistrer(e, env.programme() + QStringLiteral("avant.da1"));

    tavtest::Repondeur rep;
    MessageVu vu;
    tavtest::repondreMessage(rep, oui ? QMessageBox::Yes : QMessageBox::No, &vu);
    if (oui)
        tavtest::repondreFichier(rep, env.programme() + QStringLiteral("histoire.da3"));
    if (!fin)
        tavtest::repondreFichier(rep, env.programme() + QStringLiteral("histoire.txt"));
    (fin ? e->Command1 : e->Command2)->click();
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QCOMPARE(vu.texte, QStringLiteral("save the words ?"));
    QCOMPARE(env.existe(QStringLiteral("histoire.da3")), oui);
    if (oui)
        QCOMPARE(env.lire(QStringLiteral("histoire.da3")), donnee("trois.da1"));
    QCoreApplication::processEvents();
    if (fin) {
        QVERIFY(!rt::existante<kal::FeuilleOutils>());
        // Opened again: a fresh editor.
        kal::FeuilleOutils* nouveau = editeur();
        QCOMPARE(nouveau->nb_mots_outils, 0);
        QVERIFY(nouveau->texte->texte().isEmpty());
        QVERIFY(!visible(nouveau->enr_mot));
    } else {
        // The text opened again: the list starts afresh.
        QCOMPARE(e->nb_mots_outils, 0);
        QCOMPARE(e->mots->count(), 0);
    }
}

void TestEditeurListes::clavierEtBoutonDroit()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    kal::FeuilleOutils* e = avecTexte(env);
    choisir(e, {"cat", "dog"});
    e->mots->setCurrentRow(0);
    const QByteArray avant = e->texte->texte().toLatin1();
    for (QWidget* w : {static_cast<QWidget*>(e->texte), e->texte->viewport(), static_cast<QWidget*>(e->mots)}) {
        w->setFocus();
        QTest::keyClicks(w, QStringLiteral("xyz"));
        QTest::keyClick(w, Qt::Key_Delete);
        QTest::keyClick(w, Qt::Key_Backspace);
        QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
    }
    QCOMPARE(e->texte->texte().toLatin1(), avant);
    QCOMPARE(e->liste(), (QStringList{"cat", "dog"}));
    QCOMPARE(e->mots->currentRow(), 0);
    // The arrow keys choose a word of the list, Tab goes on to "Delete
    // word" and Space deletes the word chosen: no mouse needed.
    e->mots->setFocus();
    QTest::keyClick(e->mots, Qt::Key_Down);
    QCOMPARE(e->mots->currentRow(), 1);
    QTest::keyClick(e->mots, Qt::Key_Tab);
    QCOMPARE(e->focusWidget(), e->texte);
    QTest::keyClick(e->texte, Qt::Key_Tab);
    QCOMPARE(e->focusWidget(), e->supp_mot);
    QTest::keyClick(e->supp_mot, Qt::Key_Space);
    QCOMPARE(e->liste(), (QStringList{"cat"}));
    QCOMPARE(e->nb_mots_outils, 1);
    // In the text the caret keys move the caret, and Enter adds the word
    // the caret is in, or the one it ends, as a double-click does.
    const int dog = static_cast<int>(e->texte->toPlainText().indexOf(QStringLiteral(" dog "))) + 1;
    QVERIFY(dog > 0);
    QTextCursor c = e->texte->textCursor();
    c.setPosition(dog);
    e->texte->setTextCursor(c);
    e->texte->setFocus();
    QTest::keyClick(e->texte, Qt::Key_Right);
    QCOMPARE(e->texte->textCursor().position(), dog + 1);
    QTest::keyClick(e->texte, Qt::Key_Return);
    QCOMPARE(e->liste(), (QStringList{"cat", "dog"}));
    c.setPosition(dog + 3); // right after "dog"
    e->texte->setTextCursor(c);
    QTest::keyClick(e->texte, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(e->liste(), (QStringList{"cat", "dog", "dog"}));
    QCOMPARE(e->texte->texte().toLatin1(), avant);

    const MessageVu vu = message([e] {
        QTest::mousePress(e->texte->viewport(), Qt::RightButton, Qt::NoModifier, surCaractere(e, 5));
    });
    QCOMPARE(vu.texte, QStringLiteral("Bouton droit interdit!"));
    QTest::mouseRelease(e->texte->viewport(), Qt::RightButton, Qt::NoModifier, surCaractere(e, 5));
    QCOMPARE(e->nb_mots_outils, 3);
}

void TestEditeurListes::etiquettesDAide()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    kal::FeuilleOutils* e = avecTexte(env);
    struct Pas {
        QWidget* sous;
        QList<QLabel*> montres;
    };
    // Each control shows its label; the form itself hides them all.
    const QList<Pas> parcours{{e->texte->viewport(), {e->Label1}},
                              {e->mots->viewport(), {e->Label3}},
                              {e->supp_mot, {e->Label2}},
                              {e->enr_mot, {e->Label5}},
                              {e->contenu, {}},
                              {e->supp_mot, {e->Label2}},
                              {e->texte->viewport(), {e->Label1}}};
    // Between the list and the text: the form itself.
    const QPoint coinVide(rt::enPixels(2990), rt::enPixels(2000));
    // The pointer starts away from the controls (a move to where it already
    // is moves nothing).
    QTest::mouseMove(e->contenu, coinVide);
    for (const Pas& p : parcours) {
        QTest::mouseMove(p.sous, p.sous == e->contenu ? coinVide : p.sous->rect().center());
        QTRY_VERIFY2(std::all_of(p.montres.begin(), p.montres.end(), visible), qPrintable(p.sous->objectName()));
        if (p.sous == e->contenu)
            QTRY_VERIFY(!visible(e->Label1) && !visible(e->Label2) && !visible(e->Label3) && !visible(e->Label5));
    }
    // The text help stays over the delete help it leaves behind: only the
    // labels it names are hidden.
    QVERIFY(!visible(e->Label2) && !visible(e->Label3));
}

void TestEditeurListes::erreurEcriture()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    kal::FeuilleOutils* e = avecTexte(env);
    choisir(e, {"cat"});
    QVERIFY(QDir().mkpath(env.programme() + QStringLiteral("dossier.da1")));
    bool ecrit = true;
    const MessageVu vu = message([e, &env, &ecrit] { ecrit = e->ecrire_mots_outils(env.programme() + "dossier.da1"); });
    QVERIFY(!ecrit);
    const QString ecart = tavtest::ecartErreurEnregistrement(vu, env.programme() + QStringLiteral("dossier.da1"));
    QVERIFY2(ecart.isEmpty(), qPrintable(ecart));
    QVERIFY(QFileInfo(env.programme() + QStringLiteral("dossier.da1")).isDir());
    QCOMPARE(e->liste(), QStringList{"cat"});
}

QTEST_MAIN(TestEditeurListes)
#include "test_editeur_listes.moc"
