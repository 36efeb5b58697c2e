// The group instructions editor driven as a teacher drives it: a group
// chosen, its instructions viewed, typed, modified, saved, deleted, with
// the clipboard buttons, and the files read back by the main program's
// instructions viewer. A group is chosen through the accessibility bus as
// by a click.
#include "app/etat.h"
#include "pupils/consignes_groupe.h"
#include "runtime/accessibilite.h"
#include "runtime/couleurs.h"
#include "runtime/formes.h"
#include "tests/support/boites.h"
#include "tests/support/environnement.h"
#include "tests/support/kalmeno.h"
#include "utilities/cadre.h"
#include "utilities/editeur_consignes.h"
#include "utilities/etat.h"
#include "utilities/fichier_consignes.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QClipboard>
#include <QFile>
#include <QMenuBar>
#include <QTest>

using tavtest::MessageVu;
using tavtest::message;

namespace {

// The words the data rows use for the colour of the file name: choisirUnGroupe() reads "noire" as
// black and anything else as the grey (128, 128, 128).
const QString kNoire = QStringLiteral("noire");
const QString kGrise = QStringLiteral("grise");

// A data file that is not found gives an empty path and so empty bytes, without a message here. In
// enregistrer_data() empty bytes mean "refused", so a missing file shows up there as a refusal
// that does not come.
QByteArray donnee(const char* nom)
{
    return tavtest::contenuFichier(QFINDTESTDATA(QStringLiteral("donnees/") + QLatin1String(nom)));
}

// Kalmeno is started on the way when no frame exists, so a case only has to set up its
// Environnement first. The result is nullptr when the window did not open.
kal::Consignes* editeur() { return tavtest::ouvrirEditeur<kal::Consignes>("menu_consigne"); }

// Clicks a group file of the list, answering the boxes that come with
// `reponses` (in order); the boxes seen are returned.
QList<MessageVu> choisir(kal::Consignes* e, const QString& groupe,
                         const QList<QMessageBox::StandardButton>& reponses = {})
{
    // A group that is not in the list gives a warning and an empty result, on which vus.at(0)
    // cannot be used. The cases therefore write their .tav files before they open the editor.
    const QList<QListWidgetItem*> items = e->File1->findItems(groupe, Qt::MatchExactly);
    if (items.isEmpty()) {
        qWarning("no group file %s", qPrintable(groupe));
        return {};
    }
    // The list has its full size from the start because each reply keeps the address of its own
    // element and fills it when its box comes. Appending inside the loop could move the elements
    // and leave those addresses dangling.
    QList<MessageVu> vus(reponses.size());
    tavtest::Repondeur rep;
    for (qsizetype i = 0; i < reponses.size(); ++i)
        tavtest::repondreMessage(rep, reponses.at(i), &vus[i]);
    // All replies are in place before the click: a box opened by it would hold the click until
    // someone answers. The item is clicked at its centre, on the viewport, which is where a list
    // view receives its mouse events.
    QTest::mouseClick(e->File1->viewport(), Qt::LeftButton, Qt::NoModifier,
                      e->File1->visualItemRect(items.constFirst()).center());
    // A box that did not come only warns. Its MessageVu stays empty, so the caller's comparison of
    // the text is what fails the case.
    if (!rep.termine())
        qWarning("%s", qPrintable(rep.erreurs().join('\n')));
    return vus;
}

// The state the buttons show: Save, Delete, Modify, cut, copy, paste.
QString etat(kal::Consignes* e)
{
    // One digit per button, 1 when visible, then a blank and edition_consigne. While viewing only
    // Modify and copy are shown, third and fifth, which gives "001010 0".
    QString s;
    for (QWidget* w : std::initializer_list<QWidget*>{e->Command2, e->Command4, e->Command3, e->couper, e->copier,
                                                      e->coller})
        s += rt::visible(w) ? QLatin1Char('1') : QLatin1Char('0');
    return s + QLatin1Char(' ') + QString::number(e->edition_consigne);
}

const QString kAucun = QStringLiteral("000000 0");      // no group chosen
const QString kConsultation = QStringLiteral("001010 0"); // viewing
// Delete alone is hidden here, and saving does not bring it out: enregistrer() expects this same
// state after the file has been written.
const QString kNouvelles = QStringLiteral("101111 1");    // editing new instructions
const QString kEdition = QStringLiteral("111111 1");      // editing after Modify

// The keys go in where the caret stands, which after a group is loaded is the start of the text.
// That is why changerDeGroupe() and fin() find their typing in front of the old words; a case that
// wants it elsewhere moves the caret first.
void taper(kal::Consignes* e, const QString& texte)
{
    e->Text1->setFocus();
    tavtest::taper(e->Text1, texte);
}

// The instructions the main program's viewer shows to a pupil of that
// group.
QString vuParLesEleves(const QString& groupe)
{
    // The viewer takes its group from the main program's state, so this is set before the form is
    // loaded. It stays set afterwards, and the next call overwrites it.
    tav::g.fichier_groupe = groupe;
    tav::g.nom_eleve = QStringLiteral("new");
    auto* c = static_cast<tav::ConsignesGroupe*>(rt::Registre::charger(QStringLiteral("consignes")));
    const QString t = c ? c->Text1->texte() : QStringLiteral("<none>");
    if (c)
        c->Command1_Click();
    return t;
}

} // namespace

// Each case makes its own Environnement and calls preparerEtat() before the editor opens, then
// writes the files it needs, so no case counts on files or choices left by another. Slots ending
// in _data give the rows for the slot of the same name.
class TestEditeurConsignes : public QObject {
    Q_OBJECT
private slots:
    void chargement();
    void choisirUnGroupe_data();
    void choisirUnGroupe();
    void groupeChoisiParLeBus();
    void enregistrer_data();
    void enregistrer();
    void modifierEtRelire();
    void saisieBloquee();
    void changerDeGroupe_data();
    void changerDeGroupe();
    void supprimer_data();
    void supprimer();
    void pressePapier();
    void fin_data();
    void fin();
    void erreurEcriture();
};

void TestEditeurConsignes::chargement()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    // Two of the five files must stay out of the list: notes.txt and cm1.cns. CE2.TAV must be in
    // it, so the extension is matched whatever its case.
    for (const char* f : {"inconnue.tav", "cm1.tav", "CE2.TAV", "notes.txt", "cm1.cns"})
        env.ecrire(QString::fromLatin1(f), "x");
    kal::Consignes* e = editeur();
    QVERIFY(e);
    kal::MDIForm1* cadre = rt::existante<kal::MDIForm1>();
    QCOMPARE(e->objectName(), QStringLiteral("consignes"));
    QCOMPARE(e->windowTitle(), QStringLiteral("Instruction"));
    // The editor fills the frame, and the caption of a maximised child window is shown in brackets
    // after the frame's own title.
    QVERIFY(e->isMaximized());
    QCOMPARE(cadre->windowTitle(), QStringLiteral("Util_tavoro - [Instruction]"));
    // No menu of its own.
    QVERIFY(e->barreMenus().isEmpty());
    QVERIFY(cadre->menuBar()->actions().isEmpty());
    QCOMPARE(e->File1->noms(), (QStringList{"CE2.TAV", "cm1.tav", "inconnue.tav"}));
    QCOMPARE(e->Label1->text(), QStringLiteral("list of groups"));
    QCOMPARE(e->Label2->text(), QStringLiteral("name of the instructions file:"));
    QCOMPARE(e->Command1->text(), QStringLiteral("End"));
    QCOMPARE(e->Command2->text(), QStringLiteral("Save"));
    QCOMPARE(e->Command3->text(), QStringLiteral("Modify"));
    QCOMPARE(e->Command4->text(), QStringLiteral("Delete"));
    QCOMPARE(etat(e), kAucun);
    QVERIFY(e->Text1->texte().isEmpty());
    QVERIFY(e->fichier_consigne.isEmpty());
    QCOMPARE(rt::fond(e->contenu), QColor(255, 255, 128));
    QCOMPARE(e->message->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    // Nothing typed goes in while no group is chosen.
    taper(e, QStringLiteral("abc"));
    QVERIFY(e->Text1->texte().isEmpty());
}

void TestEditeurConsignes::choisirUnGroupe_data()
{
    QTest::addColumn<QString>("groupe");
    QTest::addColumn<QVariant>("contenu"); // the .cns on disk, invalid: none
    QTest::addColumn<QString>("fichier");
    QTest::addColumn<QString>("couleur");  // of the file name
    QTest::addColumn<bool>("absent");      // the "no instructions" message
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("boutons"); // the state of the buttons
    QTest::addColumn<QString>("legende");
    QTest::addColumn<QColor>("couleurLegende");
    const QColor rouge(255, 0, 0);
    const QColor vert(0, 128, 0);
    const QString depart = QStringLiteral("Instruction given at the start of Tavoro");
    const QString groupe = QStringLiteral("Intructions for the group: ");
    // The file ends with a line end that the box does not show: one is dropped on loading, and
    // saving puts it back.
    QTest::newRow("default group with instructions")
        << "inconnue.tav" << QVariant(donnee("groupe.cns")) << "inconnue.cns" << kNoire << false
        << "Read the text slowly.\r\nThen answer the questions." << kConsultation << depart << rouge;
    QTest::newRow("a group with instructions")
        << "group1.tav" << QVariant(QByteArray("Work in pairs.\r\n")) << "group1.cns" << kNoire << false
        << "Work in pairs." << kConsultation << groupe << vert;
    QTest::newRow("no file: editing new instructions at once")
        << "group1.tav" << QVariant() << "group1.cns" << kGrise << true << "" << kNouvelles << groupe << vert;
    QTest::newRow("an empty file: the same without the message")
        << "group1.tav" << QVariant(QByteArray()) << "group1.cns" << kGrise << false << "" << kNouvelles << groupe
        << vert;
    // Dropping the one line end leaves nothing, so this counts as no instructions. The file does
    // exist, however, so the message stays away, as for the empty file.
    QTest::newRow("a line end alone: no instructions either")
        << "group1.tav" << QVariant(QByteArray("\r\n")) << "group1.cns" << kGrise << false << "" << kNouvelles
        << groupe << vert;
    // "Hello" with two line ends is 9 bytes; one line end goes and 7 characters stay. Trimming
    // every line end would lose a blank line the teacher typed.
    QTest::newRow("only one line end dropped")
        << "group1.tav" << QVariant(QByteArray("Hello\r\n\r\n")) << "group1.cns" << kNoire << false << "Hello\r\n"
        << kConsultation << groupe << vert;
    // The name shown is made from the group's own spelling, CM2.TAV giving CM2.cns, while the case
    // writes the file as cm2.CNS: it has to be found without regard to case. The byte E9 is é in
    // Windows-1252.
    QTest::newRow("another spelling on disk")
        << "CM2.TAV" << QVariant(QByteArray("Caf\xE9 time\r\n")) << "CM2.cns" << kNoire << false
        << QString::fromUtf8("Café time") << kConsultation << groupe << vert;
}

void TestEditeurConsignes::choisirUnGroupe()
{
    QFETCH(QString, groupe);
    QFETCH(QVariant, contenu);
    QFETCH(QString, fichier);
    QFETCH(QString, couleur);
    QFETCH(bool, absent);
    QFETCH(QString, texte);
    QFETCH(QString, boutons);
    QFETCH(QString, legende);
    QFETCH(QColor, couleurLegende);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    env.ecrire(groupe, "");
    // An invalid QVariant means that no .cns is written, whereas a valid one holding no bytes
    // writes an empty file. The two rows differ in the message, so isValid() is asked and not
    // whether the bytes are empty.
    if (contenu.isValid())
        env.ecrire(fichier == QLatin1String("CM2.cns") ? QStringLiteral("cm2.CNS") : fichier, contenu.toByteArray());
    kal::Consignes* e = editeur();
    const QList<MessageVu> vus =
        choisir(e, groupe, absent ? QList<QMessageBox::StandardButton>{QMessageBox::Ok} : QList<QMessageBox::StandardButton>{});
    if (absent) {
        QCOMPARE(vus.at(0).texte, QStringLiteral("There are no instructions for your goup!"));
        QCOMPARE(vus.at(0).titre, QStringLiteral("Kalmeno"));
    }
    QCOMPARE(e->fichier_consigne, fichier);
    QCOMPARE(e->etiquette1->text(), fichier);
    QCOMPARE(e->etiquette1->palette().color(QPalette::WindowText),
             couleur == kNoire ? QColor(Qt::black) : QColor(128, 128, 128));
    QCOMPARE(e->Text1->texte(), texte);
    // The editor keeps the loaded text in texte_consigne as well, already without the final line
    // end, exactly as the box shows it.
    QCOMPARE(e->texte_consigne, texte);
    QCOMPARE(etat(e), boutons);
    QCOMPARE(e->message->text(), legende);
    QCOMPARE(e->message->palette().color(QPalette::WindowText), couleurLegende);
}

// A screen reader's selection of a group file through the bus shows the
// group's instructions, as a click on it does.
void TestEditeurConsignes::groupeChoisiParLeBus()
{
    rt::installerAccessibilite();
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    for (const char* f : {"inconnue.tav", "cm1.tav"})
        env.ecrire(QString::fromLatin1(f), "x");
    env.ecrire(QStringLiteral("cm1.cns"), "Work in pairs.\r\n");
    kal::Consignes* e = editeur();
    QVERIFY(e);
    QCOMPARE(e->File1->noms(), (QStringList{"cm1.tav", "inconnue.tav"}));
    // Child 0 is the first line of the list, cm1.tav, which the check of the names just above
    // makes sure of.
    QAccessibleInterface* ligne = QAccessible::queryAccessibleInterface(e->File1)->child(0);
    QVERIFY(ligne && ligne->actionInterface());
    ligne->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    // The action may take effect only once events have run, so the comparison is tried again for
    // up to 60 seconds. When the file name is there the text and the buttons are compared at once.
    QTRY_COMPARE_WITH_TIMEOUT(e->fichier_consigne, QStringLiteral("cm1.cns"), 60000);
    QCOMPARE(e->Text1->texte(), QStringLiteral("Work in pairs."));
    QCOMPARE(etat(e), kConsultation);
}

// The rows sit on both sides of the limit: "Hey!", with 4 characters, is refused and "Hello", with
// 5, is written. The final CR LF is added on saving and is not part of what was typed.
void TestEditeurConsignes::enregistrer_data()
{
    QTest::addColumn<QString>("tape");
    QTest::addColumn<QByteArray>("ecrit"); // empty: refused
    QTest::newRow("3 characters: refused") << "Hi!" << QByteArray();
    QTest::newRow("three dots: refused") << "..." << QByteArray();
    QTest::newRow("nothing: refused") << "" << QByteArray();
    QTest::newRow("4 characters: refused") << "Hey!" << QByteArray();
    QTest::newRow("5 characters: written with CR LF") << "Hello" << QByteArray("Hello\r\n");
    QTest::newRow("two lines") << "Read the text slowly.\nThen answer the questions." << donnee("groupe.cns");
    // The single line feed typed between the words becomes CR LF in the file, so "Hi\nyo" is
    // written as 6 bytes plus the 2 of the final line end.
    QTest::newRow("a line end counts two") << "Hi\nyo" << QByteArray("Hi\r\nyo\r\n");
    // Each accented letter takes one byte in the file: C9 for É and E8 for è.
    QTest::newRow("Windows-1252 letters") << QString::fromUtf8("Élèves, lisez!") << QByteArray("\xC9l\xE8ves, lisez!\r\n");
}

void TestEditeurConsignes::enregistrer()
{
    QFETCH(QString, tape);
    QFETCH(QByteArray, ecrit);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    env.ecrire(QStringLiteral("group1.tav"), "");
    kal::Consignes* e = editeur();
    // The group has no .cns, so the choice brings the "no instructions" message, answered with OK,
    // and goes straight to editing.
    choisir(e, QStringLiteral("group1.tav"), {QMessageBox::Ok});
    QCOMPARE(etat(e), kNouvelles);
    taper(e, tape);
    // Empty bytes in the row stand for a refusal: the message comes, no file appears, the state
    // stays as it was, and the case ends here.
    if (ecrit.isEmpty()) {
        const MessageVu vu = message([e] { e->Command2->click(); });
        QCOMPARE(vu.texte, QStringLiteral("Instruction not available or not valid!"));
        QVERIFY(!env.existe(QStringLiteral("group1.cns")));
        QCOMPARE(etat(e), kNouvelles);
        return;
    }
    e->Command2->click();
    QCOMPARE(env.lire(QStringLiteral("group1.cns")), ecrit);
    // Saving changes no state; saved again and again, the file stays the
    // same.
    QCOMPARE(etat(e), kNouvelles);
    // Choosing the same group again while editing asks whether to save. After No the file just
    // written is read back, which leads to viewing, and from there Modify can be clicked.
    choisir(e, QStringLiteral("group1.tav"), {QMessageBox::No});
    QCOMPARE(etat(e), kConsultation);
    e->Command3->click();
    // The final line end goes to the file and not to the box. If it were put in the box too, the
    // second save would write it twice and the file would grow with each click.
    for (int i = 0; i < 3; ++i)
        e->Command2->click();
    QCOMPARE(env.lire(QStringLiteral("group1.cns")), ecrit);
    // The main program's viewer shows what was typed, with the final line
    // end.
    QCOMPARE(vuParLesEleves(QStringLiteral("group1.tav")), QString::fromLatin1(ecrit));
}

// Takes existing instructions through the whole round: viewed, modified, saved, then read by
// Kalmeno's own reader and by the viewer of the main program, which must both give the same text.
void TestEditeurConsignes::modifierEtRelire()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    env.ecrire(QStringLiteral("inconnue.tav"), "");
    env.ecrire(QStringLiteral("inconnue.cns"), donnee("groupe.cns"));
    kal::Consignes* e = editeur();
    choisir(e, QStringLiteral("inconnue.tav"));
    QCOMPARE(etat(e), kConsultation);
    e->Command3->click();
    QCOMPARE(etat(e), kEdition);
    // Modify leaves the caret where it was, so it is moved to the end before the new line is
    // typed.
    QTextCursor c = e->Text1->textCursor();
    c.movePosition(QTextCursor::End);
    e->Text1->setTextCursor(c);
    taper(e, QStringLiteral("\nGood luck!"));
    e->Command2->click();
    // The box lacks the last line end of the file. The line feed typed first takes its place, and
    // saving adds a new one after the sentence, so the result is the old bytes, "Good luck!" and
    // CR LF.
    const QByteArray attendu = donnee("groupe.cns") + "Good luck!\r\n";
    QCOMPARE(env.lire(QStringLiteral("inconnue.cns")), attendu);
    QString lu;
    QCOMPARE(kal::lire_fichier_consignes(env.programme() + QStringLiteral("inconnue.cns"), lu),
             kal::EtatConsignes::Lu);
    QCOMPARE(lu, QString::fromLatin1(attendu));
    QCOMPARE(vuParLesEleves(QStringLiteral("inconnue.tav")), QString::fromLatin1(attendu));
}

void TestEditeurConsignes::saisieBloquee()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    env.ecrire(QStringLiteral("cm1.tav"), "");
    env.ecrire(QStringLiteral("cm1.cns"), "Work in pairs.\r\n");
    kal::Consignes* e = editeur();
    choisir(e, QStringLiteral("cm1.tav"));
    QCOMPARE(etat(e), kConsultation);
    // With the caret at 0, the Delete key further down takes away the W, the first letter, and
    // typing it again at the end restores the text.
    QTextCursor c = e->Text1->textCursor();
    c.setPosition(0);
    e->Text1->setTextCursor(c);
    // Nothing that types a character goes in while viewing.
    taper(e, QStringLiteral("abc"));
    QTest::keyClick(e->Text1, Qt::Key_Return);
    QTest::keyClick(e->Text1, Qt::Key_Backspace);
    QTest::keyClick(e->Text1, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(e->Text1->texte(), QStringLiteral("Work in pairs."));
    // A key that types none still acts, but cannot be saved: Save is
    // hidden.
    QTest::keyClick(e->Text1, Qt::Key_Delete);
    QCOMPARE(e->Text1->texte(), QStringLiteral("ork in pairs."));
    QVERIFY(!rt::visible(e->Command2));
    // The right button is refused, whatever the state.
    const MessageVu vu = message([e] {
        // The press alone has to bring the box. The release is sent only after the answer, so that
        // the button does not stay down for the steps that follow.
        QTest::mousePress(e->Text1->viewport(), Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    });
    QCOMPARE(vu.texte, QStringLiteral("Right button prohibited!"));
    QTest::mouseRelease(e->Text1->viewport(), Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    // Modify: typing allowed.
    e->Command3->click();
    taper(e, QStringLiteral("W"));
    QCOMPARE(e->Text1->texte(), QStringLiteral("Work in pairs."));
}

void TestEditeurConsignes::changerDeGroupe_data()
{
    QTest::addColumn<bool>("oui");
    QTest::newRow("No: the first group's file untouched") << false;
    QTest::newRow("Yes: saved before the second is read") << true;
}

void TestEditeurConsignes::changerDeGroupe()
{
    QFETCH(bool, oui);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    env.ecrire(QStringLiteral("cm1.tav"), "");
    env.ecrire(QStringLiteral("cm2.tav"), "");
    env.ecrire(QStringLiteral("cm1.cns"), "Work in pairs.\r\n");
    env.ecrire(QStringLiteral("cm2.cns"), "Read aloud.\r\n");
    kal::Consignes* e = editeur();
    choisir(e, QStringLiteral("cm1.tav"));
    e->Command3->click();
    taper(e, QStringLiteral(" Quietly."));
    // Another question was asked before: this one asks its own.
    kal::g.question_message = QStringLiteral("save the words ?");
    // With Yes, cm1.cns must be written before the box takes the text of cm2. Saving after the new
    // group was read would put the wrong text into a file, which the checks of both the file and
    // the box would show.
    const QList<MessageVu> vus = choisir(e, QStringLiteral("cm2.tav"), {oui ? QMessageBox::Yes : QMessageBox::No});
    QCOMPARE(vus.at(0).texte, QStringLiteral("Save the Instructions?"));
    QCOMPARE(vus.at(0).titre, QStringLiteral("Instruction"));
    // No is the default button, so pressing Enter on the question leaves the file as it was.
    QCOMPARE(vus.at(0).defaut, QMessageBox::No);
    QCOMPARE(vus.at(0).icone, QMessageBox::Warning); // the exclamation icon
    QCOMPARE(env.lire(QStringLiteral("cm1.cns")),
             oui ? QByteArray(" Quietly.Work in pairs.\r\n") : QByteArray("Work in pairs.\r\n"));
    QCOMPARE(e->fichier_consigne, QStringLiteral("cm2.cns"));
    QCOMPARE(e->Text1->texte(), QStringLiteral("Read aloud."));
    QCOMPARE(etat(e), kConsultation);
    // Viewing: another group is chosen without a question.
    choisir(e, QStringLiteral("cm1.tav"));
    QCOMPARE(e->fichier_consigne, QStringLiteral("cm1.cns"));
}

void TestEditeurConsignes::supprimer_data()
{
    QTest::addColumn<bool>("oui");
    QTest::addColumn<bool>("fichier"); // the file still there when Delete is clicked
    QTest::newRow("Yes: the file goes, the text is emptied") << true << true;
    QTest::newRow("No: nothing happens") << false << true;
    QTest::newRow("Yes, no such file: the text stays") << true << false;
}

void TestEditeurConsignes::supprimer()
{
    QFETCH(bool, oui);
    QFETCH(bool, fichier);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    env.ecrire(QStringLiteral("group1.tav"), "");
    env.ecrire(QStringLiteral("group1.cns"), "Work in pairs.\r\n");
    kal::Consignes* e = editeur();
    choisir(e, QStringLiteral("group1.tav"));
    e->Command3->click();
    // The file goes while the editor still shows its text and its Delete button, so the click
    // meets a file that is no longer there.
    if (!fichier)
        QFile::remove(env.programme() + QStringLiteral("group1.cns"));
    const MessageVu vu = message([e] { e->Command4->click(); }, oui ? QMessageBox::Yes : QMessageBox::No);
    QCOMPARE(vu.texte, QStringLiteral("Delete?:\ngroup1.cns?"));
    // The stored question has a line feed followed by a carriage return, but the box shows the
    // line feed alone. The two checks hold both forms.
    QCOMPARE(kal::g.question_message, QStringLiteral("Delete?:\n\rgroup1.cns?"));
    QCOMPARE(vu.icone, QMessageBox::NoIcon);
    // The file is left only in the row where it was there and the answer was No.
    QCOMPARE(env.existe(QStringLiteral("group1.cns")), fichier && !oui);
    // The text is emptied only when a file was really deleted. With Yes and no file it stays, so
    // the teacher can still save it.
    QCOMPARE(e->Text1->texte(), oui && fichier ? QString() : QStringLiteral("Work in pairs."));
    // The state stays editing.
    QCOMPARE(etat(e), kEdition);
    // Nothing for the pupils any more.
    if (oui)
        QCOMPARE(vuParLesEleves(QStringLiteral("group1.tav")), QString());
}

void TestEditeurConsignes::pressePapier()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    env.ecrire(QStringLiteral("group1.tav"), "");
    kal::Consignes* e = editeur();
    choisir(e, QStringLiteral("group1.tav"), {QMessageBox::Ok});
    taper(e, QStringLiteral("Say bonjour to all."));
    QTextCursor c = e->Text1->textCursor();
    // "Say " fills positions 0 to 3, so 4 to 11 selects the seven letters of "bonjour".
    c.setPosition(4);
    c.setPosition(11, QTextCursor::KeepAnchor);
    e->Text1->setTextCursor(c);
    QTest::mouseClick(e->copier, Qt::LeftButton);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("bonjour"));
    // The system clipboard gets the bare selection, while the editor's own buffer, presse_papier,
    // gets it with a blank added. The paste button reads the buffer, as the pastes below show.
    QCOMPARE(e->presse_papier->texte(), QStringLiteral("bonjour "));
    // Pasted at the caret: the word and a blank.
    c.clearSelection();
    c.movePosition(QTextCursor::End);
    e->Text1->setTextCursor(c);
    QTest::mouseClick(e->coller, Qt::LeftButton);
    QCOMPARE(e->Text1->texte(), QStringLiteral("Say bonjour to all.bonjour "));
    // Text copied elsewhere is not what the paste button takes.
    QApplication::clipboard()->setText(QStringLiteral("other"));
    QTest::mouseClick(e->coller, Qt::LeftButton);
    QCOMPARE(e->Text1->texte(), QStringLiteral("Say bonjour to all.bonjour bonjour "));
    // Cut: the selection goes; a paste over a selection replaces it.
    c.setPosition(0);
    c.setPosition(4, QTextCursor::KeepAnchor);
    e->Text1->setTextCursor(c);
    QTest::mouseClick(e->couper, Qt::LeftButton);
    QCOMPARE(e->Text1->texte(), QStringLiteral("bonjour to all.bonjour bonjour "));
    // The selection "Say " already ends with a blank, and the added one makes two.
    QCOMPARE(e->presse_papier->texte(), QStringLiteral("Say  "));
    c = e->Text1->textCursor();
    c.setPosition(0);
    c.setPosition(7, QTextCursor::KeepAnchor);
    e->Text1->setTextCursor(c);
    QTest::mouseClick(e->coller, Qt::LeftButton);
    // The paste replaces the seven letters of "bonjour". The two blanks of the buffer and the one
    // before "to" make three in a row.
    QCOMPARE(e->Text1->texte(), QStringLiteral("Say   to all.bonjour bonjour "));
    // Lines keep their line ends through the buffer.
    e->Text1->setTexte(QStringLiteral("one\r\ntwo"));
    e->Text1->selectAll();
    QTest::mouseClick(e->copier, Qt::LeftButton);
    QCOMPARE(e->presse_papier->texte(), QStringLiteral("one\r\ntwo "));
}

void TestEditeurConsignes::fin_data()
{
    QTest::addColumn<int>("etape"); // 0 viewing, 1 editing, answered No; 2 editing, Yes
    QTest::newRow("viewing: no question") << 0;
    QTest::newRow("editing, No") << 1;
    QTest::newRow("editing, Yes: saved") << 2;
}

void TestEditeurConsignes::fin()
{
    QFETCH(int, etape);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    env.ecrire(QStringLiteral("group1.tav"), "");
    env.ecrire(QStringLiteral("group1.cns"), "Work in pairs.\r\n");
    kal::Consignes* e = editeur();
    choisir(e, QStringLiteral("group1.tav"));
    // In step 0 nothing is modified and no reply is set, since End must then close the editor
    // without a question.
    if (etape > 0) {
        e->Command3->click();
        taper(e, QStringLiteral("Now "));
    }
    tavtest::Repondeur rep;
    MessageVu vu;
    if (etape > 0)
        tavtest::repondreMessage(rep, etape == 2 ? QMessageBox::Yes : QMessageBox::No, &vu);
    e->Command1->click();
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    if (etape > 0) {
        QCOMPARE(vu.texte, QStringLiteral("Save the Instructions?"));
        QCOMPARE(vu.titre, QStringLiteral("Instruction"));
    }
    // Only Yes writes the file. "Now " comes first because the caret was still at the start of the
    // text.
    QCOMPARE(env.lire(QStringLiteral("group1.cns")),
             etape == 2 ? QByteArray("Now Work in pairs.\r\n") : QByteArray("Work in pairs.\r\n"));
    // Events run before the registry is asked, so that what closing left in the queue is done.
    QCoreApplication::processEvents();
    QVERIFY(!rt::existante<kal::Consignes>());
    // Opened again: no group chosen.
    kal::Consignes* nouveau = editeur();
    // A new editor starts without a group: neither the file name nor the editing state of the
    // closed one may carry over.
    QCOMPARE(etat(nouveau), kAucun);
    QVERIFY(nouveau->fichier_consigne.isEmpty());
}

void TestEditeurConsignes::erreurEcriture()
{
    // The file cannot be written: said so, the text stays in the box.
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    env.ecrire(QStringLiteral("group1.tav"), "");
    kal::Consignes* e = editeur();
    choisir(e, QStringLiteral("group1.tav"), {QMessageBox::Ok});
    taper(e, QStringLiteral("Hello there"));
    // A folder takes the name of the file, so it cannot be written. It is made after the choice of
    // the group, which therefore still finds no instructions and opens an empty text for editing.
    QVERIFY(QDir().mkpath(env.programme() + QStringLiteral("group1.cns")));
    const MessageVu vu = message([e] { e->Command2->click(); });
    // An empty result means that the message is the expected one; otherwise it says what differs,
    // and QVERIFY2 prints it.
    const QString ecart = tavtest::ecartErreurEnregistrement(vu, env.programme() + QStringLiteral("group1.cns"));
    QVERIFY2(ecart.isEmpty(), qPrintable(ecart));
    QCOMPARE(e->Text1->texte(), QStringLiteral("Hello there"));
    // The failed save must leave what stands in its way: the folder is neither removed nor
    // replaced.
    QVERIFY(QFileInfo(env.programme() + QStringLiteral("group1.cns")).isDir());
}

// The class is declared in this .cpp file, so the code moc makes for it has to be included here,
// after the class.
QTEST_MAIN(TestEditeurConsignes)
#include "test_editeur_consignes.moc"
