/*
 * Runs a form where a teacher picks a group file and reads or edits the instruction text that goes
 * with it. choisir_groupe is the centre: it offers to save the text being left, derives the new
 * file name, reads that file and sets which buttons show. Two things carry the mode:
 * edition_consigne, which eventFilter consults before letting typing through, and the visibility
 * of Command2, which choisir_groupe and fermer take as the sign that there may be something to
 * save. Saving and deleting go through chemin_consigne, so they act on whatever fichier_consigne
 * names at that moment.
 */
#include "utilities/editeur_consignes.h"

#include "runtime/chemins.h"
#include "runtime/couleurs.h"
#include "runtime/fichiers.h"
#include "runtime/menus.h"
#include "runtime/messages.h"
#include "utilities/boites.h"
#include "utilities/etat.h"
#include "utilities/fichier_consignes.h"
#include "utilities/images.h"
#include "utilities/textes.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMouseEvent>

namespace kal {

namespace {

// choisir_groupe compares the derived file name with this one to choose between the red caption
// and the green one.
const QString kConsignesDepart = QStringLiteral("inconnue.cns");

} // namespace

// The buttons are 450 wide and the constructor places them at 210, 660 and 1110, so they touch
// without overlapping. They start hidden because no group is chosen yet; choisir_groupe and
// montrerEdition show them.
rt::BoutonImage* Consignes::boutonPressePapier(const QString& nom, double gauche, int image)
{
    auto* b = new rt::BoutonImage(contenu, nom);
    b->setImage(images::presse_papier(image));
    b->setCadre(true);
    controles.ajouter(b, rt::Genre::Bouton, gauche, 5790, 450, 405);
    b->hide();
    return b;
}

Consignes::Consignes() : FormeEnfant(QStringLiteral("consignes"), 9120, 6540, true)
{
    rt::setFond(contenu, QColor(255, 255, 128));

    Label1 = etiquette(QStringLiteral("Label1"), 210, 105, 1800, 330);
    File1 = new rt::ListeFichiers(contenu, QStringLiteral("File1"));
    Label1->setBuddy(File1); // "List of groups"
    // Tall enough to show several groups at once: the instructions box
    // starts below it.
    controles.ajouter(File1, rt::Genre::Liste, 210, 420, 2325, 1200);
    Label2 = etiquette(QStringLiteral("Label2"), 2835, 720, 1905, 435);
    Label2->setAlignment(Qt::AlignRight | Qt::AlignTop);
    etiquette1 = etiquette(QStringLiteral("etiquette1"), 5040, 840, 2220, 330);
    etiquette1->setFrameShape(QFrame::Box);
    etiquette1->setWordWrap(false);

    Text1 = new rt::BoiteTexte(contenu, QStringLiteral("Text1"));
    Text1->setAccessibleName(QStringLiteral("Instructions"));
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // An instruction needs no tab character: Tab leaves the box.
    Text1->setTabChangesFocus(true);
    controles.ajouter(Text1, rt::Genre::Texte, 210, 1680, 7050, 3855);

    Command2 = bouton(QStringLiteral("Command2"), 7440, 720, 1335, 435);
    Command3 = bouton(QStringLiteral("Command3"), 7440, 1320, 1350, 435);
    Command4 = bouton(QStringLiteral("Command4"), 7455, 1920, 1335, 435);
    Command1 = bouton(QStringLiteral("Command1"), 7440, 5040, 1365, 435);
    for (QPushButton* b : {Command1, Command2, Command3, Command4})
        rt::setFond(b, QApplication::palette().color(QPalette::Base));
    for (QPushButton* b : {Command2, Command3, Command4})
        b->hide();

    couper = boutonPressePapier(QStringLiteral("couper"), 210, 1);
    copier = boutonPressePapier(QStringLiteral("copier"), 660, 2);
    coller = boutonPressePapier(QStringLiteral("coller"), 1110, 3);
    // The utilities' texts have no caption for them: named by what they do.
    couper->setAccessibleName(QStringLiteral("Cut"));
    copier->setAccessibleName(QStringLiteral("Copy"));
    coller->setAccessibleName(QStringLiteral("Paste"));

    message = etiquette(QStringLiteral("message"), 1710, 5790, 5790, 435);
    rt::setEncre(message, Qt::red);

    presse_papier = new rt::BoiteTexte(contenu, QStringLiteral("presse_papier"));
    controles.ajouter(presse_papier, rt::Genre::Texte, 7875, 3150, 1065, 1485);
    presse_papier->hide();

    Text1->installEventFilter(this);
    // A scroll area receives keys on the widget itself but mouse and drop events on its viewport,
    // so the filter has to sit on both.
    Text1->viewport()->installEventFilter(this);

    // A click or Enter chooses a group; the arrow keys only move.
    connect(File1, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) { choisir_groupe(i->text()); });
    connect(File1, &QListWidget::itemActivated, this, [this](QListWidgetItem* i) { choisir_groupe(i->text()); });
    connect(Command2, &QPushButton::clicked, this, &Consignes::sauver);
    connect(Command3, &QPushButton::clicked, this, &Consignes::modifier);
    connect(Command4, &QPushButton::clicked, this, &Consignes::supprimer);
    connect(Command1, &QPushButton::clicked, this, &Consignes::fermer);
    connect(couper, &rt::BoutonImage::clicked, this, &Consignes::couper_texte);
    connect(copier, &rt::BoutonImage::clicked, this, &Consignes::copier_texte);
    connect(coller, &rt::BoutonImage::clicked, this, &Consignes::coller_texte);
}

void Consignes::chargerForme()
{
    edition_consigne = 0;
    setWindowTitle(texte(T::Instruction));
    Label1->setText(texte(T::ListOfGroups));
    Label2->setText(texte(T::NameOfTheInstructionsFile));
    Command2->setText(rt::legende(texte(T::Save)));
    Command3->setText(rt::legende(texte(T::Modify)));
    Command4->setText(rt::legende(texte(T::Delete)));
    Command1->setText(rt::legende(texte(T::End)));
    File1->setMotif(QStringLiteral("*.tav"));
    File1->setDossier(g.dossier_appli);
}

bool Consignes::eventFilter(QObject* o, QEvent* e)
{
    // The frame's window filters the form's events from its construction.
    if (Text1 && (o == Text1 || o == Text1->viewport())) {
        switch (e->type()) {
        case QEvent::KeyPress: {
            // While typing is not allowed, every key that types a character
            // is cancelled; keys that type none (Delete, the arrows) act,
            // and Tab moves on as from any control.
            const auto* k = static_cast<QKeyEvent*>(e);
            if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab)
                break;
            // Letters, Backspace and Enter carry text in their key event and stop here. Delete is
            // excepted by name because its event can carry a character too.
            if (edition_consigne == 0 && !k->text().isEmpty() && k->key() != Qt::Key_Delete)
                return true;
            break;
        }
        case QEvent::InputMethod:
        case QEvent::Drop:
            if (edition_consigne == 0)
                return true;
            break;
        case QEvent::MouseButtonPress: {
            const Qt::MouseButton b = static_cast<QMouseEvent*>(e)->button();
            if (b == Qt::RightButton) {
                // The label member called message hides the function of the same name, hence the
                // kal:: prefix in this class.
                kal::message(texte(T::RightButtonProhibited));
                return true;
            }
            // The selection paste of the middle button types too.
            if (b == Qt::MiddleButton && edition_consigne == 0)
                return true;
            break;
        }
        default:
            break;
        }
    }
    return FormeEnfant::eventFilter(o, e);
}

QString Consignes::chemin_consigne() const { return rt::resoudre(g.dossier_appli, fichier_consigne); }

bool Consignes::question_sauver()
{
    g.question_message = texte(T::SaveTheInstructions);
    return rt::MsgBox(g.question_message, rt::Boutons::OuiNon, rt::Icone::Exclamation, texte(T::Instruction))
           == QMessageBox::Yes;
}

// Any state other than Lu leaves texte_consigne empty, which choisir_groupe then takes as leave to
// type. The result goes to the member and not to the box: the caller puts it there.
void Consignes::lire_consigne(const QString& nom)
{
    texte_consigne.clear();
    QString contenu;
    if (lire_fichier_consignes(rt::resoudre(g.dossier_appli, nom), contenu) == EtatConsignes::Lu)
        texte_consigne = consignes_du_contenu(contenu);
    else
        kal::message(texte(T::NoInstructionsForYourGroup));
}

// modifier passes true; choisir_groupe passes false when it found no text, so there is nothing to
// offer for deletion. A false argument does not hide Command4: the caller has done that already.
void Consignes::montrerEdition(bool avecSupprimer)
{
    Command2->show();
    if (avecSupprimer)
        Command4->show();
    for (rt::BoutonImage* b : {couper, copier, coller})
        b->show();
    edition_consigne = 1;
}

void Consignes::choisir_groupe(const QString& fichierGroupe)
{
    edition_consigne = 0;
    Command3->show();
    // Leaving the group being edited: its text may be saved first.
    if (!Text1->texte().isEmpty() && rt::visible(Command2) && question_sauver())
        sauver();
    Command2->hide();
    Command4->hide();
    couper->hide();
    coller->hide();
    copier->show();
    fichier_consigne = nom_consignes(fichierGroupe);
    etiquette1->setText(fichier_consigne);
    rt::setEncre(etiquette1, Qt::black);
    lire_consigne(fichier_consigne);
    // Empty covers both a file that could not be read and one that was read but yields no text.
    if (texte_consigne.isEmpty()) {
        // No instructions yet: they can be typed at once.
        rt::setEncre(etiquette1, QColor(128, 128, 128));
        montrerEdition(false);
    }
    Text1->setTexte(texte_consigne);
    if (fichier_consigne == kConsignesDepart) {
        message->setText(texte(T::InstructionGivenAtStart));
        rt::setEncre(message, QColor(255, 0, 0));
    } else {
        message->setText(texte(T::InstructionsForTheGroup));
        rt::setEncre(message, QColor(0, 128, 0));
    }
}

void Consignes::modifier()
{
    montrerEdition(true);
}

void Consignes::sauver()
{
    const rt::EnCours enCours(this, __func__);
    if (!enCours)
        return;
    const QString t = Text1->texte();
    // Three dots or fewer than five characters do not count as an instruction: "Lire" (4) is
    // refused, "Lire." (5) is written.
    if (t == QLatin1String("...") || t.size() < 5) {
        kal::message(texte(T::InstructionNotAvailable));
        return;
    }
    // The text stays in the box when it cannot be written.
    QString raison;
    if (!ecrire_fichier_consignes(chemin_consigne(), t, &raison))
        kal::message_enregistrement(chemin_consigne(), raison);
}

// The editing mode stays as it was: Command2 remains visible and edition_consigne remains 1, so a
// new text can be typed and saved under the same name.
void Consignes::supprimer()
{
    const rt::EnCours enCours(this, __func__);
    if (!enCours)
        return;
    g.question_message = texte(T::DeleteQ) + QStringLiteral(":\n\r") + etiquette1->text() + QLatin1Char('?');
    if (rt::MsgBox(g.question_message, rt::Boutons::OuiNonDefautOui) != QMessageBox::Yes)
        return;
    // No such file: nothing happens, the text stays.
    if (rt::supprimerFichier(chemin_consigne()))
        Text1->setTexte(QString());
}

void Consignes::couper_texte()
{
    // The copy comes first because it reads the selection that the removal destroys.
    copier_texte();
    QTextCursor c = Text1->textCursor();
    c.removeSelectedText();
    Text1->setTextCursor(c);
}

void Consignes::copier_texte()
{
    QTextCursor c = Text1->textCursor();
    QString selection = c.selectedText();
    // Qt gives the paragraph breaks of a selection as U+2029; they become plain line feeds for the
    // clipboard.
    selection.replace(QChar(QChar::ParagraphSeparator), QLatin1Char('\n'));
    QClipboard* pp = QApplication::clipboard();
    pp->clear();
    pp->setText(selection);
    // The editor's own buffer: the piece and one blank.
    presse_papier->setTexte(rt::versCRLF(selection) + QLatin1Char(' '));
}

// Inserts from the form's own buffer, not from the system clipboard, so text copied in another
// program does not come through this button. The blank added by copier_texte comes along: "mot" is
// inserted as "mot ". A selection in the box is replaced.
void Consignes::coller_texte()
{
    QTextCursor c = Text1->textCursor();
    c.insertText(rt::versLF(presse_papier->texte()));
    Text1->setTextCursor(c);
}

void Consignes::fermer()
{
    if (rt::visible(Command2) && question_sauver())
        sauver();
    // Unloading comes last, since sauver still needs the text box and the file name.
    rt::Registre::decharger(this);
}

} // namespace kal
