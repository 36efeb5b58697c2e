/*
 * Edits themes held in two places: listmot has the words of the theme on screen, lignes has the
 * whole set as one text line per theme. The word methods work on listmot and leave lignes alone;
 * ranger_theme joins the list into the current line, and montrer_theme splits a line back into the
 * list. A move or a new theme must therefore store first and show afterwards, or the edits on
 * screen are lost. Files and printing work from lignes. Mouse and key events pass through
 * eventFilter, which drives the help labels and turns Append back on.
 */
#include "utilities/editeur_themes.h"

#include "runtime/choix_liste.h"
#include "runtime/couleurs.h"
#include "runtime/imprimante.h"
#include "runtime/menus.h"
#include "runtime/pointeur.h"
#include "utilities/boites.h"
#include "utilities/demarrage.h"
#include "utilities/etat.h"
#include "utilities/fichier_intrus.h"
#include "utilities/textes.h"

#include <QEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

namespace kal {

namespace {

// A description, a bar, then the pattern. Open and Save share it, so both dialogs offer the same
// *.itr files.
const QString kFiltre = QStringLiteral("text files (*.itr)|*.itr");
const QColor kBleu(0, 0, 255);
// A theme is left, or a new one added, only with its heading and 11 words;
// the theme shown when saving needs its heading and 4 words.
constexpr int kItemsPourQuitter = 12;
constexpr int kItemsPourSauver = 5;
// The fewest themes a save accepts. sauver_intrus checks it, and fermer checks it beforehand so
// that too few themes keep the window open.
constexpr int kThemesMini = 4;
// New themes are added up to 49; Append stops at more than 48.
constexpr int kThemesAjoutes = 49;
constexpr int kThemesAppend = 48;

} // namespace

// Builds and wires the controls; most captions are left to chargerForme, which takes them from the
// text table.
FormIntrus::FormIntrus() : FormeEnfant(QString::fromUtf8(NOM), 9300, 6675, true)
{
    rt::setFond(contenu, QColor(255, 255, 128));

    precedente = bouton(QStringLiteral("precedente"), 120, 420, 645, 540);
    precedente->setText(QStringLiteral("<"));
    theme = etiquette(QStringLiteral("theme"), 840, 420, 2115, 540, 9.75, true);
    theme->setFrameShape(QFrame::Box);
    theme->setAlignment(Qt::AlignCenter);
    suivante = bouton(QStringLiteral("suivante"), 3045, 420, 645, 540);
    suivante->setText(QStringLiteral(">"));
    // The signs drawn say nothing to a screen reader.
    precedente->setAccessibleName(QStringLiteral("Previous theme"));
    suivante->setAccessibleName(QStringLiteral("Next theme"));
    Label2 = etiquette(QStringLiteral("Label2"), 3675, 840, 750, 255);
    Label2->setAlignment(Qt::AlignRight | Qt::AlignTop);
    lig_courante = etiquette(QStringLiteral("lig_courante"), 4410, 840, 360, 255);
    lig_courante->setAlignment(Qt::AlignRight | Qt::AlignTop);
    Label1 = etiquette(QStringLiteral("Label1"), 4755, 840, 135, 225);
    Label1->setText(QStringLiteral("/"));
    nombre_lig = etiquette(QStringLiteral("nombre_lig"), 4875, 840, 495, 255);
    nouveau_theme = bouton(QStringLiteral("nouveau_theme"), 3840, 1320, 1575, 495);
    sup_theme = bouton(QStringLiteral("sup_theme"), 3840, 2040, 1575, 495);

    listmot = new QListWidget(contenu);
    listmot->setObjectName(QStringLiteral("listmot"));
    listmot->setAccessibleName(QStringLiteral("Words of the topic"));
    listmot->setSelectionMode(QAbstractItemView::SingleSelection);
    controles.ajouter(listmot, rt::Genre::Liste, 120, 1365, 3570, 3375);
    nombre_mots = etiquette(QStringLiteral("nombre_mots"), 3795, 4455, 495, 285);

    mot_saisi = new QLineEdit(contenu);
    mot_saisi->setObjectName(QStringLiteral("mot_saisi"));
    mot_saisi->setAccessibleName(QStringLiteral("Word"));
    controles.ajouter(mot_saisi, rt::Genre::Texte, 120, 5325, 3570, 495);
    // What the field shows is what a save writes.
    filtrer_saisie(mot_saisi, mot_theme);

    ajouter = bouton(QStringLiteral("ajouter"), 120, 5880, 1095, 495);
    modifier = bouton(QStringLiteral("modifier"), 1440, 5880, 1095, 495);
    supprimer = bouton(QStringLiteral("supprimer"), 2640, 5880, 1095, 495);
    ouvrir = bouton(QStringLiteral("ouvrir"), 6480, 240, 2055, 495);
    creer = bouton(QString::fromUtf8("créer"), 6480, 960, 2055, 495);
    sauver = bouton(QStringLiteral("sauver"), 6480, 1800, 2055, 495);
    imprimer = bouton(QStringLiteral("imprimer"), 6480, 2640, 2055, 495);
    fin = bouton(QStringLiteral("fin"), 6480, 5520, 2055, 495);
    logo(QStringLiteral("Label10"), 7005, 3975, QStringLiteral("Label9"), 7155, 4125, true);

    Label8 = etiquette(QStringLiteral("Label8"), 3765, 45, 1590, 750, 8.25, true);
    Label3 = etiquette(QStringLiteral("Label3"), 3795, 2670, 1545, 1680, 8.25, true);
    // Labels 4 to 7 lie almost on top of one another below the list (tops at 4800 and 4815), so
    // survol has to hide the others before it shows one of them.
    Label4 = etiquette(QStringLiteral("Label4"), 105, 4815, 4740, 435, 8.25, true);
    Label5 = etiquette(QStringLiteral("Label5"), 120, 4800, 5295, 390);
    Label6 = etiquette(QStringLiteral("Label6"), 90, 4800, 5565, 375);
    Label7 = etiquette(QStringLiteral("Label7"), 75, 4800, 5460, 405);
    for (QLabel* l : {Label8, Label3, Label4, Label5, Label6, Label7}) {
        rt::setEncre(l, kBleu);
        l->setWordWrap(true);
    }
    for (QLabel* l : {lig_courante, Label1, nombre_lig, nombre_mots})
        rt::setEncre(l, kBleu);

    dialogue1 = new rt::DialogueCommun(this, QStringLiteral("dialogue1"));
    controles.ajouterSansTaille(dialogue1, rt::Genre::DialogueCommun);
    // Created after the widgets that eventFilter and survol use, so a non-null aide tells
    // eventFilter that they all exist.
    aide = ajouterCommande(QStringLiteral("aide"));

    // Tab from the field goes to Append first.
    setTabOrder(mot_saisi, ajouter);

    // Without tracking, Qt sends mouse moves only while a button is held, and the help labels
    // would not follow the pointer.
    contenu->setMouseTracking(true);
    contenu->installEventFilter(this);
    // The list's viewport is watched as well as the list, because the viewport is the widget that
    // receives the mouse events over the rows.
    for (QWidget* w : {static_cast<QWidget*>(ajouter), static_cast<QWidget*>(modifier),
                       static_cast<QWidget*>(supprimer), static_cast<QWidget*>(mot_saisi),
                       static_cast<QWidget*>(listmot), listmot->viewport(), static_cast<QWidget*>(theme)}) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }

    connect(ajouter, &QPushButton::clicked, this, &FormIntrus::ajouter_mot);
    // Return in the field appends directly, whether or not the Append button is enabled.
    connect(mot_saisi, &QLineEdit::returnPressed, this, &FormIntrus::ajouter_mot);
    // A word chosen by a click, the arrows or a screen reader goes into the
    // field.
    rt::surChoix(listmot, [this](QListWidgetItem* item) { choisir_mot(item); });
    // The item is chosen first because supprimer_mot does nothing without a selected row and a
    // text in the field; choisir_mot provides both.
    connect(listmot, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        choisir_mot(item);
        supprimer_mot();
    });
    connect(modifier, &QPushButton::clicked, this, &FormIntrus::remplacer_mot);
    connect(supprimer, &QPushButton::clicked, this, &FormIntrus::supprimer_mot);
    connect(suivante, &QPushButton::clicked, this, [this] { changer_theme(1); });
    connect(precedente, &QPushButton::clicked, this, [this] { changer_theme(-1); });
    connect(nouveau_theme, &QPushButton::clicked, this, &FormIntrus::nouveau);
    connect(sup_theme, &QPushButton::clicked, this, &FormIntrus::supprimer_theme);
    connect(creer, &QPushButton::clicked, this, &FormIntrus::creer_fichier);
    connect(ouvrir, &QPushButton::clicked, this, &FormIntrus::ouvrir_fichier);
    connect(sauver, &QPushButton::clicked, this, &FormIntrus::sauver_intrus);
    connect(imprimer, &QPushButton::clicked, this, &FormIntrus::imprimer_themes);
    connect(fin, &QPushButton::clicked, this, &FormIntrus::fermer);
    connect(aide, &QAction::triggered, this, [] {
        message(texte(T::Min4Topics) + QLatin1Char(' ') + texte(T::TwelveWordsPerTopic));
    });
}

// Starts from one empty theme, with table, list, counters and labels reset together, then fills in
// the captions. nom_fichier is not touched here.
void FormIntrus::chargerForme()
{
    lignes.fill(QString());
    nb_themes = 1;
    theme_courant = 1;
    listmot->clear();
    compte_mots = 0;
    montrerCompte();
    theme->clear();
    mot_saisi->clear();
    lig_courante->setText(QStringLiteral("1"));
    nombre_lig->setText(QStringLiteral("1"));
    setWindowTitle(texte(T::Intrder));
    rt::setTitre(aide, texte(T::Help));
    Label2->setText(texte(T::Topic));
    nouveau_theme->setText(rt::legende(texte(T::NewTopic)));
    sup_theme->setText(rt::legende(texte(T::DeleteTopic)));
    ajouter->setText(rt::legende(texte(T::Append)));
    modifier->setText(rt::legende(texte(T::Replace)));
    supprimer->setText(rt::legende(texte(T::Delete)));
    ouvrir->setText(rt::legende(texte(T::OpenIntruderFile)));
    creer->setText(rt::legende(texte(T::CreateIntruderFile)));
    sauver->setText(rt::legende(texte(T::SaveIntruderFile)));
    imprimer->setText(rt::legende(texte(T::PrintFile)));
    fin->setText(rt::legende(texte(T::End)));
    Label8->setText(texte(T::TopicOfTheList));
    Label3->setText(texte(T::ToCreateTheList));
    Label4->setText(texte(T::EditionField));
    Label5->setText(texte(T::AddTheWord));
    Label6->setText(texte(T::ReplaceTheClickedWord));
    Label7->setText(texte(T::DeleteTheClickedWord));
    // The help labels start hidden; survol is what shows them.
    for (QLabel* l : {Label8, Label3, Label4, Label5, Label6, Label7})
        l->hide();
}

// Only watches: each path ends in the base class filter, so no event is swallowed here.
bool FormIntrus::eventFilter(QObject* o, QEvent* e)
{
    // The frame's window filters the form's events from its construction.
    if (!aide)
        return FormeEnfant::eventFilter(o, e);
    switch (e->type()) {
    case QEvent::MouseMove:
        // Only a move over the form's own background is the form's.
        if (o == contenu && contenu->childAt(static_cast<QMouseEvent*>(e)->position().toPoint()))
            break;
        survol(o);
        break;
    // Entering the background is left out because no check for a child under the pointer is made
    // here; the MouseMove case does that check.
    case QEvent::Enter:
        if (o != contenu)
            survol(o);
        break;
    // ajouter_mot and choisir_mot turn Append off. A click in the field turns it back on, so a
    // word just picked from the list can also be appended as a new one.
    case QEvent::MouseButtonPress:
        if (o == mot_saisi)
            ajouter->setEnabled(true);
        break;
    // Keys that produce no text, such as the arrows or Shift, leave Append as it is.
    case QEvent::KeyPress:
        if (o == mot_saisi && !static_cast<QKeyEvent*>(e)->text().isEmpty())
            ajouter->setEnabled(true);
        break;
    default:
        break;
    }
    return FormeEnfant::eventFilter(o, e);
}

// Shows the help label of the control under the pointer. The background hides all six before the
// help setting is tested, so labels already on screen disappear even when help has since been
// turned off.
void FormIntrus::survol(QObject* o)
{
    const QList<QLabel*> bas{Label3, Label4, Label5, Label6, Label7, Label8};
    if (o == contenu) {
        for (QLabel* l : bas)
            l->hide();
        return;
    }
    if (aide_activer() != 1)
        return;
    QLabel* montre = nullptr;
    // Stays true for the three word buttons and the field, whose labels share one place. The list
    // and the heading set it to false: their labels have places of their own and may stay beside
    // another one.
    bool cacher = true;
    if (o == ajouter)
        montre = Label5;
    else if (o == modifier)
        montre = Label6;
    else if (o == supprimer)
        montre = Label7;
    else if (o == mot_saisi)
        montre = Label4;
    else if (o == listmot || o == listmot->viewport()) {
        montre = Label3;
        cacher = false;
    } else if (o == theme) {
        montre = Label8;
        cacher = false;
    }
    if (!montre)
        return;
    if (cacher)
        for (QLabel* l : bas)
            if (l != montre)
                l->hide();
    montre->show();
}

// The dialogs start in the folder of the last chosen file, or in the program folder while no file
// has been chosen.
QString FormIntrus::dossierDialogue() const
{
    return nom_fichier.isEmpty() ? g.dossier_appli : QFileInfo(nom_fichier).absolutePath();
}

// ---- The table -----------------------------------------------------------------

void FormIntrus::ranger_theme()
{
    QStringList items;
    for (int i = 0; i < listmot->count(); ++i)
        items.append(listmot->item(i)->text());
    lignes[std::clamp(theme_courant, 1, kMaxThemesEditeur)] = ligne_theme(items);
}

// Replaces the list with the words of a line. compte_mots is counted again from 0 so that it
// agrees with the number of rows, heading included.
void FormIntrus::decouper_theme(const QString& ligne)
{
    listmot->clear();
    compte_mots = 0;
    for (const QString& mot : mots_theme(ligne)) {
        listmot->addItem(mot);
        ++compte_mots;
    }
    montrerCompte();
}

void FormIntrus::montrerCompte() { nombre_mots->setText(QString::number(compte_mots)); }

// Shows line k without storing the theme that was on screen, so callers that want to keep it call
// ranger_theme first. k must lie between 1 and nb_themes, and nb_themes must already be up to
// date, since it is displayed here.
void FormIntrus::montrer_theme(int k)
{
    theme_courant = k;
    decouper_theme(lignes[k]);
    theme->setText(listmot->count() > 0 ? listmot->item(0)->text() : QString());
    lig_courante->setText(QString::number(k));
    nombre_lig->setText(QString::number(nb_themes));
}

// Reads into a separate list and touches the table only after success, which is what keeps the old
// themes when reading fails.
bool FormIntrus::lire_intrus(const QString& chemin)
{
    QStringList lues;
    if (lire_fichier_intrus(chemin, kMaxThemesEditeur, lues) != EtatFichierIntrus::Lu) {
        message(texte(T::FileBlank) + chemin + texte(T::DontExist));
        return false;
    }
    lignes.fill(QString());
    for (qsizetype i = 0; i < lues.size(); ++i)
        lignes[i + 1] = lues.at(i);
    // An empty file holds one empty theme, as a new table does: a count of
    // 0 would make the next new theme land on line 1 and wipe what the
    // teacher typed there.
    nb_themes = std::max(1, static_cast<int>(lues.size()));
    return true;
}

bool FormIntrus::ecrire_intrus(const QString& chemin)
{
    QStringList l;
    for (int i = 1; i <= nb_themes; ++i)
        l.append(lignes[i]);
    QString raison;
    if (ecrire_fichier_intrus(chemin, l, &raison))
        return true;
    message_enregistrement(chemin, raison);
    return false;
}

// ---- The word list -------------------------------------------------------------

void FormIntrus::ajouter_mot()
{
    if (nb_themes > kThemesAppend || mot_saisi->text().isEmpty())
        return;
    listmot->addItem(mot_saisi->text());
    if (listmot->count() == 1)
        theme->setText(mot_saisi->text());
    mot_saisi->clear();
    ++compte_mots;
    montrerCompte();
    // Stays off until a click or a key in the field turns it on again through eventFilter.
    ajouter->setEnabled(false);
}

// Copies the item into the field and switches the buttons to editing: Replace and Delete on,
// Append off. A null item, meaning no choice, changes nothing.
void FormIntrus::choisir_mot(QListWidgetItem* item)
{
    if (!item)
        return;
    listmot->setCurrentItem(item);
    mot_saisi->setText(item->text());
    modifier->setEnabled(true);
    supprimer->setEnabled(true);
    ajouter->setEnabled(false);
}

// Needs both a selected row and a text in the field. The new word takes the same row, so the order
// and compte_mots stay the same.
void FormIntrus::remplacer_mot()
{
    const QList<QListWidgetItem*> choisis = listmot->selectedItems();
    if (mot_saisi->text().isEmpty() || choisis.isEmpty())
        return;
    const int rang = listmot->row(choisis.constFirst());
    delete listmot->takeItem(rang);
    listmot->insertItem(rang, mot_saisi->text());
    // Row 0 is the heading, so the label above the list has to follow it.
    if (rang == 0)
        theme->setText(mot_saisi->text());
    listmot->clearSelection();
    mot_saisi->clear();
    modifier->setEnabled(false);
    supprimer->setEnabled(false);
}

// Removes the selected row; the field must also hold a text, which choisir_mot sees to.
// compte_mots is lowered by hand to keep step with the list.
void FormIntrus::supprimer_mot()
{
    const QList<QListWidgetItem*> choisis = listmot->selectedItems();
    if (mot_saisi->text().isEmpty() || choisis.isEmpty())
        return;
    delete listmot->takeItem(listmot->row(choisis.constFirst()));
    // Nothing stays selected: a second Delete removes nothing more.
    listmot->clearSelection();
    listmot->setCurrentItem(nullptr);
    --compte_mots;
    montrerCompte();
    mot_saisi->clear();
    supprimer->setEnabled(false);
    modifier->setEnabled(false);
}

// ---- Themes --------------------------------------------------------------------

bool FormIntrus::assez_de_mots(int minimum)
{
    if (listmot->count() >= minimum)
        return true;
    message(texte(T::TwelveWordsPerTopic));
    return false;
}

// Moves by pas, 1 or -1, and wraps round at both ends. With 4 themes, next from 4 gives 5 and so
// 1; previous from 1 gives 0 and so 4. With a single theme both directions show it again.
void FormIntrus::changer_theme(int pas)
{
    if (!assez_de_mots(kItemsPourQuitter))
        return;
    ranger_theme();
    int k = theme_courant + pas;
    if (k > nb_themes)
        k = 1;
    if (k < 1)
        k = nb_themes;
    montrer_theme(k);
}

// Stores the current theme, then opens an empty one after the last. Once the table has reached
// kThemesAjoutes themes nothing is added, and the last theme is shown instead.
void FormIntrus::nouveau()
{
    if (!assez_de_mots(kItemsPourQuitter))
        return;
    ranger_theme();
    if (nb_themes < kThemesAjoutes) {
        ++nb_themes;
        lignes[nb_themes].clear();
    }
    montrer_theme(nb_themes);
}

// The list on screen is not stored first, since it belongs to the theme being removed. The last
// remaining theme is kept.
void FormIntrus::supprimer_theme()
{
    const rt::EnCours enCours(this, __func__);
    if (!enCours)
        return;
    if (!question(texte(T::DeleteQ)) || nb_themes < 2)
        return;
    int k = theme_courant;
    if (k < nb_themes) {
        for (int i = k; i < nb_themes; ++i)
            lignes[i] = lignes[i + 1];
    } else {
        k = 1;
    }
    // After a shift the old last line is a copy of the one before it; clearing it keeps the lines
    // above the count empty. The count must drop only after this, as it is the index here.
    lignes[nb_themes].clear();
    --nb_themes;
    montrer_theme(k);
}

// ---- Files ---------------------------------------------------------------------

void FormIntrus::sauver_intrus()
{
    const rt::EnCours enCours(this, __func__);
    if (!enCours)
        return;
    if (nb_themes < kThemesMini) {
        message(texte(T::Min4Topics));
        return;
    }
    if (!assez_de_mots(kItemsPourSauver))
        return;
    // Stored before the dialog opens: a cancelled save still leaves the edits in the table.
    ranger_theme();
    if (!dialogue1->enregistrer(dossierDialogue(), kFiltre))
        return;
    nom_fichier = dialogue1->FileName;
    ecrire_intrus(nom_fichier);
}

// Back to one empty theme. nom_fichier is kept, so the next dialog still starts in the folder of
// the last file.
void FormIntrus::vider_table()
{
    lignes.fill(QString());
    listmot->clear();
    compte_mots = 0;
    montrerCompte();
    theme->clear();
    theme_courant = 1;
    nb_themes = 1;
    lig_courante->setText(QStringLiteral("1"));
    nombre_lig->setText(QStringLiteral("1"));
}

// Turns on the buttons that need a set of themes to work on. Create and Open both end with it,
// Open even after a cancelled dialog.
void FormIntrus::rendre_disponibles()
{
    for (QPushButton* b : {sauver, imprimer, sup_theme, nouveau_theme, precedente, suivante})
        b->setEnabled(true);
}

void FormIntrus::creer_fichier()
{
    const rt::EnCours enCours(this, __func__);
    if (!enCours)
        return;
    if (!lignes[1].isEmpty() && question(texte(T::SaveTheWords)))
        sauver_intrus();
    vider_table();
    rendre_disponibles();
}

// Offers to save the present themes before choosing a file. The view changes only when the read
// succeeds; otherwise the table and the theme on screen stay as they were.
void FormIntrus::ouvrir_fichier()
{
    const rt::EnCours enCours(this, __func__);
    if (!enCours)
        return;
    if (!lignes[1].isEmpty() && question(texte(T::SaveTheWords)))
        sauver_intrus();
    if (dialogue1->ouvrir(dossierDialogue(), kFiltre)) {
        nom_fichier = dialogue1->FileName;
        if (lire_intrus(nom_fichier))
            montrer_theme(1);
    }
    rendre_disponibles();
}

void FormIntrus::fermer()
{
    const rt::EnCours enCours(this, __func__);
    if (!enCours)
        return;
    if (!lignes[1].isEmpty() && question(texte(T::SaveTheWords))) {
        if (nb_themes < kThemesMini) {
            message(texte(T::Min4Topics));
            return;
        }
        sauver_intrus();
    }
    rt::Registre::decharger(this);
}

// ---- Printing ------------------------------------------------------------------

void FormIntrus::imprimer_themes()
{
    rt::setPointeurEcran(rt::Pointeur::Sablier);
    rt::Imprimante& p = rt::Imprimante::instance();
    p.abandonner();
    p.setUnite(rt::UnitePapier::Caracteres);
    p.setGras(false);
    p.setTaillePolice(10);
    // With automatic paging off, test_page alone starts new pages, so it has to run after each
    // row.
    p.setPagesAutomatiques(false);
    p.setCurrentY(1);
    p.setCurrentX(1);
    const double W = p.ScaleWidth() - 25;
    double rangee = 4;
    int coupures = 0;
    double x = 0;
    // Starts a page once rangee has reached the page height, and puts both rangee and the pen back
    // to 1. Returns true when it did so.
    const auto test_page = [&p, &rangee]() {
        if (rangee < p.ScaleHeight())
            return false;
        p.NewPage();
        rangee = 1;
        p.setCurrentY(1);
        return true;
    };
    p.Print(texte(T::WordsOfTheFile) + nom_fichier);
    p.Print(p.regle());
    for (int i = 1; i <= nb_themes; ++i) {
        const QString& L = lignes[i];
        const qsizetype n = L.size();
        p.setCurrentX(1);
        p.Print(QString::number(i) + QLatin1Char(' '), false);
        // Characters are printed in runs: the pen after each character is
        // the run's start plus the width of the run so far.
        QString run;
        double debut = p.currentX();
        for (qsizetype j = 1; j <= n; ++j) {
            const QChar c = L.at(j - 1);
            // indexOf counts from 0 and j from 1, so the search begins just after the current
            // character. pos is the next blank's place counted from 1, or 0 when there is none
            // left.
            const qsizetype blanc = L.indexOf(QLatin1Char(' '), j);
            const qsizetype pos = blanc < 0 ? 0 : blanc + 1;
            // Cuts at a blank when the word after it would not fit. With W = 60 and no cut yet, a
            // next blank at 61 cuts here and one at 58 does not; after one cut the limit is 120.
            // Before the last word there may be no further blank, so the pen position plus the
            // characters left is compared: 50 + 12 reaches 60 and cuts.
            const bool couper = c == QLatin1Char(' ')
                                && ((pos == 0 && x + static_cast<double>(n - j) >= W)
                                    || (pos != 0 && static_cast<double>(pos) - coupures * W >= W));
            if (couper) {
                p.Print(run, false);
                run.clear();
                p.Print(QString());
                ++coupures;
                ++rangee;
                // May put rangee back to 1, so the pen is placed only after this call.
                test_page();
                p.setCurrentX(5);
                p.setCurrentY(rangee);
                x = 5;
                debut = 5;
                // The blank at the cut is dropped, so the next row starts with a word at column 5.
                continue;
            }
            run += c;
            x = debut + p.TextWidth(run);
        }
        p.Print(run);
        ++rangee;
        // Positions start again at 1 in the next line, so its cuts must be counted from 0.
        coupures = 0;
        if (test_page()) {
            p.setCurrentX(5);
            x = 5;
        }
    }
    rt::terminer_impression();
    rt::setPointeurEcran(rt::Pointeur::Fleche);
}

} // namespace kal
