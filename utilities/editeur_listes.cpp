/*
 * Lets a teacher open a short text, pick words from it and save them as a list file. A left
 * double-click or Enter in the text passes through eventFilter to a selection method, which marks
 * the word, and then to ajouter_mot, which reads that selection back, trims it with
 * mot_selectionne and inserts it in the list. nb_mots_outils is kept beside the list widget and
 * decides when the form offers to save, when the list is full and when the buttons are switched
 * off. m_fichierTexte remembers the last accepted text and gives the dialogs their folder and
 * proposed name.
 */
#include "utilities/editeur_listes.h"

#include "runtime/apercu_clavier.h"
#include "runtime/couleurs.h"
#include "runtime/cp1252.h"
#include "runtime/fichiers.h"
#include "runtime/listes_triees.h"
#include "runtime/menus.h"
#include "runtime/messages.h"
#include "runtime/nombres.h"
#include "utilities/boites.h"
#include "utilities/demarrage.h"
#include "utilities/etat.h"
#include "utilities/fichier_mots_outils.h"
#include "utilities/textes.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>
#include <QFileInfo>
#include <QMouseEvent>
#include <QTextBlock>

namespace kal {

namespace {

// Both limits count bytes of the file, before decoding, and both are inclusive: 100 and 1700 pass.
constexpr qint64 kTexteMaxi = 1700;
constexpr qint64 kTexteMini = 100;
const QColor kRouge(255, 0, 0);

// Decides where words end for the selection code below. Punctuation is not a blank, so "chat," is
// selected with its comma, which mot_selectionne cuts off later.
bool blanc(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

} // namespace

FeuilleOutils::FeuilleOutils() : FormeEnfant(QString::fromUtf8(NOM), 8385, 6390, false)
{
    rt::setFond(contenu, QColor(255, 255, 128));

    mots = new QListWidget(contenu);
    mots->setObjectName(QStringLiteral("mots"));
    mots->setAccessibleName(QStringLiteral("Words"));
    mots->setSelectionMode(QAbstractItemView::SingleSelection);
    controles.police(controles.ajouter(mots, rt::Genre::Liste, 210, 210, 2640, 4620), QStringLiteral("Arial"),
                     9.75);
    rt::setEncre(mots, QColor(0, 0, 255));

    texte = new rt::BoiteTexte(contenu, QStringLiteral("texte"));
    texte->setAccessibleName(QStringLiteral("Text"));
    texte->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Nothing changes the text here: it is only read and clicked, or
    // walked with the caret keys.
    texte->setVerrouille(true);
    // Keyboard selection is what gives a text that cannot be edited a caret to move, and Enter
    // picks the word at that caret.
    texte->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    controles.police(controles.ajouter(texte, rt::Genre::Texte, 3135, 195, 5070, 4845), QStringLiteral("Arial"),
                     9.75);

    nbmot_label = etiquette(QStringLiteral("nbmot_label"), 240, 4995, 540, 330);
    controles.police(*controles.trouver(nbmot_label), QStringLiteral("MS Sans Serif"), 8.25);
    supp_mot = bouton(QStringLiteral("supp_mot"), 1200, 4920, 1695, 600);
    enr_mot = bouton(QStringLiteral("enr_mot"), 1200, 5640, 1695, 600);
    // Stays hidden until ouvrir_texte has accepted a text.
    enr_mot->hide();
    Command2 = bouton(QStringLiteral("Command2"), 6600, 5160, 1575, 500);
    Command1 = bouton(QStringLiteral("Command1"), 6600, 5760, 1575, 500);
    Label4 = etiquette(QStringLiteral("Label4"), 3120, 5040, 2415, 375, 8.25);
    Label1 = etiquette(QStringLiteral("Label1"), 3120, 5400, 3255, 495);
    Label2 = etiquette(QStringLiteral("Label2"), 3240, 5520, 3135, 615);
    Label3 = etiquette(QStringLiteral("Label3"), 3120, 5520, 3255, 495);
    Label5 = etiquette(QStringLiteral("Label5"), 3120, 5880, 3195, 390, 8.25, true);
    for (QLabel* l : {Label4, Label1, Label2, Label3, Label5})
        rt::setEncre(l, kRouge);
    for (QLabel* l : {Label1, Label2, Label3, Label5})
        l->hide();
    std::tie(Label6, Label7) = logo(QStringLiteral("Label6"), 345, 5310, QStringLiteral("Label7"), 540, 5460, true);

    dialogue1 = new rt::DialogueCommun(this, QStringLiteral("dialogue1"));
    controles.ajouterSansTaille(dialogue1, rt::Genre::DialogueCommun);
    aide = ajouterCommande(QStringLiteral("aide"));

    // Mouse moves show the help labels; keys never reach the text or the
    // list; the text answers double-clicks and refuses the right button.
    contenu->setMouseTracking(true);
    contenu->installEventFilter(this);
    for (QWidget* w : {static_cast<QWidget*>(texte), texte->viewport(), static_cast<QWidget*>(mots),
                       mots->viewport(), static_cast<QWidget*>(supp_mot), static_cast<QWidget*>(enr_mot)}) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }

    connect(Command2, &QPushButton::clicked, this, &FeuilleOutils::ouvrir_texte);
    connect(supp_mot, &QPushButton::clicked, this, &FeuilleOutils::supprimer_mot);
    // The first press of the double-click has already selected the item, so supprimer_mot finds it
    // through the selection and needs no argument.
    connect(mots, &QListWidget::itemDoubleClicked, this, &FeuilleOutils::supprimer_mot);
    connect(enr_mot, &QPushButton::clicked, this, &FeuilleOutils::enregistrer);
    connect(Command1, &QPushButton::clicked, this, &FeuilleOutils::fermer);
    connect(aide, &QAction::triggered, this, &FeuilleOutils::aide_outils);
}

void FeuilleOutils::chargerForme()
{
    nb_mots_outils = 0;
    // The text box member called texte hides the function that supplies the captions, hence
    // kal::texte in this class.
    setWindowTitle(kal::texte(T::FrequentWords));
    rt::setTitre(aide, kal::texte(T::Help));
    supp_mot->setText(rt::legende(kal::texte(T::DeleteWord)));
    enr_mot->setText(rt::legende(kal::texte(T::SaveFile)));
    Command2->setText(rt::legende(kal::texte(T::OpenTextFile)));
    Command1->setText(rt::legende(kal::texte(T::End)));
    Label5->setText(kal::texte(T::ThreeFilesForEachText));
    Label1->setText(kal::texte(T::DoubleClickOnWords));
    Label2->setText(kal::texte(T::DeleteSelectedWord));
    Label3->setText(kal::texte(T::WordsToBeSaved));
    montrerCompte();
}

// aide is the last pointer the constructor fills, so testing it alone tells that the controls
// compared below exist. Returning true swallows an event; a break hands it on to the base class.
bool FeuilleOutils::eventFilter(QObject* o, QEvent* e)
{
    // The frame's window filters the form's events from its construction.
    if (!aide)
        return FormeEnfant::eventFilter(o, e);
    switch (e->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::InputMethod:
        // Typing changes neither the text nor the list: Tab moves on from
        // both, the arrow keys move the caret in the text and choose a word
        // of the list, and the buttons take their own keys.
        if (o == contenu || qobject_cast<QAbstractButton*>(o))
            break;
        if (o == texte && e->type() == QEvent::KeyPress) {
            // Enter adds the word at the caret, as a double-click does.
            const auto* k = static_cast<QKeyEvent*>(e);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                // A held Enter repeats: the first press adds the word, and the repeats are
                // swallowed without adding it again.
                if (!k->isAutoRepeat() && !texte->texte().isEmpty()) {
                    selectionnerMotAuCurseur();
                    ajouter_mot();
                }
                return true;
            }
        }
        // The type test must stay in front: an input method event is not a QKeyEvent, and the cast
        // would misread it.
        if (e->type() != QEvent::InputMethod && toucheAdmise(o, static_cast<QKeyEvent*>(e)->key()))
            break;
        return true;
    case QEvent::MouseMove:
        // A move a control leaves unhandled comes up to the form: only one
        // over the form itself is the form's.
        if (o == contenu && contenu->childAt(static_cast<QMouseEvent*>(e)->position().toPoint()))
            break;
        survol(o);
        break;
    // Shows the label as soon as the pointer arrives on a control, without waiting for a move. The
    // form itself is left to the MouseMove case.
    case QEvent::Enter:
        if (o != contenu)
            survol(o);
        break;
    case QEvent::MouseButtonPress:
        if (o == texte->viewport() && static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
            message(QStringLiteral("Bouton droit interdit!"));
            return true;
        }
        break;
    case QEvent::MouseButtonDblClick:
        if (o == texte->viewport() && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
            // The event's position is in viewport coordinates, which is what cursorForPosition
            // expects. Returning true afterwards keeps Qt's own word selection, which has other
            // word limits, from replacing this one.
            selectionnerMot(static_cast<QMouseEvent*>(e)->position().toPoint());
            ajouter_mot();
            return true;
        }
        break;
    default:
        break;
    }
    return FormeEnfant::eventFilter(o, e);
}

// Tab is let through for any filtered control, so focus can always leave; the moving keys pass
// only for the list and the text.
bool FeuilleOutils::toucheAdmise(const QObject* o, int touche) const
{
    if (touche == Qt::Key_Tab || touche == Qt::Key_Backtab)
        return true;
    return (o == mots || o == texte) && rt::toucheDeDeplacement(touche);
}

void FeuilleOutils::survol(QObject* o)
{
    // Over the form itself every help label goes, whatever the switch says.
    if (o == contenu) {
        for (QLabel* l : {Label1, Label2, Label3, Label5})
            l->hide();
        return;
    }
    if (aide_activer() != 1)
        return;
    QList<QLabel*> montres;
    QList<QLabel*> caches;
    if (o == texte || o == texte->viewport()) {
        montres = {Label1};
        caches = {Label2, Label3};
    } else if (o == mots || o == mots->viewport()) {
        montres = {Label3};
        caches = {Label1, Label2};
    } else if (o == supp_mot) {
        montres = {Label2};
        caches = {Label1, Label3, Label5};
    } else if (o == enr_mot) {
        Label5->setText(kal::texte(T::ThreeFilesForEachText));
        montres = {Label5};
        caches = {Label1, Label2, Label3};
    }
    // Label1 spans 5400 to 5895 while Label2 and Label3 start at 5520, so two shown together would
    // overprint. Hiding therefore comes before showing. For a control not named above both lists
    // are empty and nothing changes.
    for (QLabel* l : caches)
        l->hide();
    for (QLabel* l : montres)
        l->show();
}

// The number comes from nb_mots_outils and not from the widget's own count, so code that adds or
// removes words must change that member and then call this.
void FeuilleOutils::montrerCompte() { nbmot_label->setText(QString::number(nb_mots_outils)); }

QStringList FeuilleOutils::liste() const
{
    QStringList r;
    for (int i = 0; i < mots->count(); ++i)
        r.append(mots->item(i)->text());
    return r;
}

// ---- The text ---------------------------------------------------------------

void FeuilleOutils::ouvrir_texte()
{
    const rt::EnCours enCours(this, __func__);
    if (!enCours)
        return;
    if (nb_mots_outils > 0 && question(kal::texte(T::SaveTheWords)))
        enregistrer();
    setCursor(Qt::ArrowCursor);
    const QString dossier = m_fichierTexte.isEmpty() ? g.dossier_appli : QFileInfo(m_fichierTexte).absolutePath();
    if (!dialogue1->ouvrir(dossier, QStringLiteral("text files (*.txt)|*.txt")))
        return;
    const QString chemin = dialogue1->FileName;
    // lire_texte_outils returns nothing: an empty text box afterwards is the sign that the file
    // was refused. The name is therefore remembered only after the test below.
    lire_texte_outils(chemin);
    // A text refused leaves the list, its count and the name as they were.
    if (texte->texte().isEmpty())
        return;
    m_fichierTexte = chemin;
    // Takes the part after the last slash, then its last 12 characters: ".../histoire_longue.txt"
    // shows as "e_longue.txt". Without a slash lastIndexOf gives -1, and the whole path is the
    // name.
    Label4->setText(rt::Right(chemin.mid(chemin.lastIndexOf(QLatin1Char('/')) + 1), 12));
    enr_mot->show();
    mots->clear();
    nb_mots_outils = 0;
    montrerCompte();
}

void FeuilleOutils::lire_texte_outils(const QString& chemin)
{
    // Emptied first, so that each way out on failure leaves the empty box ouvrir_texte tests for.
    texte->setTexte(QString());
    QByteArray octets;
    qint64 taille = 0;
    // Not read past the longest text taken.
    if (rt::lireTout(chemin, octets, kTexteMaxi, &taille) != rt::Lecture::Ok) {
        // taille starts at 0, so a failure that reports no size falls through to the general
        // message; one above the limit means the file was simply too long.
        if (taille > kTexteMaxi)
            message(kal::texte(T::TextTooLong));
        else
            rt::MsgBox(QString::fromUtf8("Erreur lors d'une tentative d'ouverture de fichier, réessayez."),
                       rt::Boutons::Ok, rt::Icone::Exclamation, QStringLiteral("Editeur de texte"));
        return;
    }
    if (octets.size() >= kTexteMini)
        // Read as the main program reads its texts, so the words picked are
        // spelt as the cloze finds them.
        texte->setTexte(rt::filtrer1252(rt::decoderTexte(octets)));
    else
        message(kal::texte(T::TextTooShort));
}

void FeuilleOutils::selectionnerMot(const QPoint& point)
{
    QTextCursor c = texte->cursorForPosition(point);
    // The character under the pointer: the caret lands on the nearer edge,
    // so a pointer left of it lies over the character before.
    int i = c.positionInBlock();
    // In "le chat", a pointer on the right half of the "c" (character 3) puts the caret at 4,
    // whose left edge lies beyond the pointer, so i goes back to 3. On the left half the caret is
    // already at 3 and stays.
    if (i > 0 && point.x() < texte->cursorRect(c).left())
        --i;
    selectionnerMot(c, i);
}

void FeuilleOutils::selectionnerMotAuCurseur()
{
    QTextCursor c = texte->textCursor();
    c.clearSelection();
    const QString ligne = c.block().text();
    // The character after the caret, or the word that ends at it.
    int i = c.positionInBlock();
    // In "le chat" with the caret at 2, character 2 is a blank and character 1 is not, so i
    // becomes 1 and "le" is chosen. At the end of the line i equals the size; that test comes
    // first because at(i) would be out of range.
    if (i > 0 && (i >= ligne.size() || blanc(ligne.at(i))) && !blanc(ligne.at(i - 1)))
        --i;
    selectionnerMot(c, i);
}

// In "le chat noir" with i = 4, debut goes back to 3 and fin runs to 7, then over the blank to 8,
// which selects "chat ". With i = 2 only the blank is selected. When i is at the end of the line,
// as on an empty one, debut and fin stay equal and nothing is selected.
void FeuilleOutils::selectionnerMot(QTextCursor c, int i)
{
    const QTextBlock bloc = c.block();
    const QString ligne = bloc.text();
    const int n = static_cast<int>(ligne.size());
    int debut = i;
    int fin = i;
    if (i < n && !blanc(ligne.at(i))) {
        while (debut > 0 && !blanc(ligne.at(debut - 1)))
            --debut;
        while (fin < n && !blanc(ligne.at(fin)))
            ++fin;
        while (fin < n && blanc(ligne.at(fin)))
            ++fin;
    } else if (i < n) {
        while (debut > 0 && blanc(ligne.at(debut - 1)))
            --debut;
        while (fin < n && blanc(ligne.at(fin)))
            ++fin;
    }
    // debut and fin count within the line, so the block's position turns them into document
    // positions. The first call sets the anchor, the second drags the caret away from it.
    c.setPosition(bloc.position() + debut);
    c.setPosition(bloc.position() + fin, QTextCursor::KeepAnchor);
    texte->setTextCursor(c);
}

QString FeuilleOutils::mot_selectionne(const QString& selection)
{
    QString w = selection;
    while (!w.isEmpty() && blanc(w.back()))
        w.chop(1);
    // The cut falls at the first of the last mark, in this order, that the
    // word holds.
    qsizetype p = 0;
    // p is the index plus one, which keeps 0 free to mean "no mark". For "fin?!" the "!" at 4
    // gives 5, then the "?" at 3 gives 4, and left(3) leaves "fin".
    for (const QChar marque : QStringLiteral(",.;!?:")) {
        const qsizetype k = w.indexOf(marque);
        if (k >= 0)
            p = k + 1;
    }
    // "l'arbre" becomes "arbre". p was measured in the whole word and would point at the wrong
    // place in what is left, so it is reset.
    const qsizetype apostrophe = w.indexOf(QLatin1Char('\''));
    if (apostrophe >= 0) {
        w = w.mid(apostrophe + 1);
        p = 0;
    }
    if (p != 0)
        w = w.left(p - 1);
    return mot_outil(w);
}

// ---- The list ---------------------------------------------------------------

void FeuilleOutils::ajouter_mot()
{
    // Tested before the insertion, so a full list is left untouched.
    if (nb_mots_outils >= kMaxMotsOutils) {
        message(kal::texte(T::ThirtyNineWordsMaximum));
        return;
    }
    rt::insererTrie(mots, mot_selectionne(texte->textCursor().selectedText()));
    ++nb_mots_outils;
    montrerCompte();
    // Undoes the disabling that supprimer_mot does when the last word goes.
    supp_mot->setEnabled(true);
    enr_mot->setEnabled(true);
}

void FeuilleOutils::supprimer_mot()
{
    const QList<QListWidgetItem*> choisis = mots->selectedItems();
    if (choisis.isEmpty())
        return;
    // takeItem hands the item over to the caller, so it has to be deleted here.
    delete mots->takeItem(mots->row(choisis.constFirst()));
    // Nothing stays selected: a second Delete removes nothing more.
    mots->clearSelection();
    mots->setCurrentItem(nullptr);
    --nb_mots_outils;
    montrerCompte();
    if (nb_mots_outils == 0) {
        supp_mot->setEnabled(false);
        enr_mot->setEnabled(false);
    }
}

void FeuilleOutils::enregistrer()
{
    const rt::EnCours enCours(this, __func__);
    if (!enCours)
        return;
    // Can be reached with no words, because ouvrir_texte shows the Save button next to a list it
    // has just emptied.
    if (nb_mots_outils == 0) {
        message(kal::texte(T::NoWordInTheList));
        return;
    }
    // The dialog proposes the text's first list file beside the text, never
    // the text itself.
    QString dossier = g.dossier_appli;
    // The open dialog left the text's own path in FileName; cleared here, it cannot be proposed as
    // the file to write.
    dialogue1->FileName.clear();
    if (!m_fichierTexte.isEmpty()) {
        const QFileInfo fi(m_fichierTexte);
        dossier = fi.absolutePath();
        // Cutting four characters removes ".txt": "/cours/conte.txt" proposes "/cours/conte.da1".
        dialogue1->FileName = dossier + QLatin1Char('/') + rt::Left(fi.fileName(), fi.fileName().size() - 4)
                              + QStringLiteral(".da1");
    }
    if (!dialogue1->enregistrer(dossier, QStringLiteral("text files (*.da*)|*.da*")))
        return;
    ecrire_mots_outils(dialogue1->FileName);
}

bool FeuilleOutils::ecrire_mots_outils(const QString& chemin)
{
    QString raison;
    if (ecrire_fichier_mots_outils(chemin, liste(), &raison))
        return true;
    message_enregistrement(chemin, raison);
    return false;
}

void FeuilleOutils::fermer()
{
    const rt::EnCours enCours(this, __func__);
    if (!enCours)
        return;
    // The test looks at the number of words, not at whether they changed, so the question also
    // comes after a save. enregistrer takes a guard under its own method name while this one is
    // held.
    if (nb_mots_outils > 0 && question(kal::texte(T::SaveTheWords)))
        enregistrer();
    rt::Registre::decharger(this);
}

void FeuilleOutils::aide_outils() { message(kal::texte(T::ThreeFilesForEachText)); }

} // namespace kal
