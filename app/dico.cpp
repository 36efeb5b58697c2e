/*
 * Shows the different words of the current text with their frequency or length, in three orders,
 * and prints or saves the rows as shown. The "ini" mode reads the main window's word list into
 * three hidden lists that run in parallel: Liste1 the words, Liste2 their counts, Liste4 their
 * lengths. The other modes leave those lists alone and only rebuild the visible liste3 from them.
 * Each row begins with what it is sorted by, so sorting plain text gives the order wanted.
 */
#include "app/dico.h"

#include "app/couleurs_programme.h"
#include "app/etat.h"
#include "app/fabrique_controles.h"
#include "app/feuille1.h"
#include "app/fichiers_du_programme.h"
#include "app/infos.h"
#include "app/textes_ui.h"
#include "runtime/couleurs.h"
#include "runtime/cp1252.h"
#include "runtime/fichiers.h"
#include "runtime/formes.h"
#include "runtime/imprimante.h"
#include "runtime/listes_triees.h"
#include "runtime/messages.h"
#include "runtime/nombres.h"
#include "runtime/pointeur.h"

#include <QFileInfo>

namespace tav {

namespace {

// The count or the length as the sortable key of a row: two digits at
// least, so that 9 comes before 10.
QString cle(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// Used as storage only: the list is never shown, and its parent deletes it.
QListWidget* liste_cachee(QWidget* parent, const QString& nom)
{
    auto* l = new QListWidget(parent);
    l->setObjectName(nom);
    l->hide();
    return l;
}

} // namespace

QString ligne_dictionnaire(OrdreDico ordre, const QString& mot, int compte, int longueur)
{
    // For "chat", seen 3 times, the rows are "chat" padded to 25 characters, a space and 3; or "03
    // chat" by frequency; or "04 chat" by length.
    switch (ordre) {
    case OrdreDico::Alphabetique:
        // leftJustified() pads but does not cut: a word of more than 25 characters stays whole and
        // pushes its count to the right.
        return mot.leftJustified(25, QLatin1Char(' ')) + QLatin1Char(' ') + QString::number(compte);
    case OrdreDico::Frequence:
        return cle(compte) + QLatin1Char(' ') + mot;
    case OrdreDico::Longueur:
        break;
    }
    return cle(longueur) + QLatin1Char(' ') + mot;
}

void listes_dictionnaire(const QString& mode)
{
    Dictionn* d = rt::existante<Dictionn>();
    if (!d)
        return;
    rt::setPointeurEcran(rt::Pointeur::Sablier);
    d->liste3->clear();
    if (mode == QLatin1String("ini")) {
        d->Liste1->clear();
        d->Liste2->clear();
        d->Liste4->clear();
        const Feuille1* f = rt::existante<Feuille1>();
        // The smaller of the two counts keeps item(i) from returning null; without the main window
        // nothing is read and the lists stay empty.
        const int n = f ? std::min(g.nb_elements, f->listemot->count()) : 0;
        // Takes every other element, starting with the first when the text begins with a word and
        // with the second otherwise: 0, 2, 4 or 1, 3, 5.
        for (int i = g.debut_texte == QLatin1String("mot") ? 0 : 1; i < n; i += 2) {
            QString w = f->listemot->item(i)->text();
            // Done before the search below, so that "Chat" and "chat" become one entry; with
            // capitals off they remain two.
            if (g.majuscules_mots == 1)
                w = rt::majuscules(w);
            if (w == QLatin1String("T"))
                continue;
            const QList<QListWidgetItem*> deja = d->Liste1->findItems(w, Qt::MatchExactly | Qt::MatchCaseSensitive);
            if (!deja.isEmpty()) {
                // The same row number means the same word in all three hidden lists, so they must
                // be added to together and never sorted. "LE CHAT LE" gives the words LE, CHAT,
                // the counts 2, 1 and the lengths 2, 4.
                QListWidgetItem* compte = d->Liste2->item(d->Liste1->row(deja.constFirst()));
                compte->setText(QString::number(compte->text().toInt() + 1));
                continue;
            }
            d->Liste1->addItem(w);
            d->Liste2->addItem(QStringLiteral("1"));
            d->Liste4->addItem(QString::number(w.size()));
        }
    }
    // A mode that is none of the three names tested, such as "long", gives the order by length.
    const OrdreDico ordre = mode == QLatin1String("ini") || mode == QLatin1String("alpha") ? OrdreDico::Alphabetique
        : mode == QLatin1String("frequence")                                                ? OrdreDico::Frequence
                                                                                            : OrdreDico::Longueur;
    QStringList lignes;
    for (int k = 0; k < d->Liste1->count(); ++k)
        lignes.append(ligne_dictionnaire(ordre, d->Liste1->item(k)->text(), d->Liste2->item(k)->text().toInt(),
                                         d->Liste4->item(k)->text().toInt()));
    // Only the visible list is sorted; the hidden ones keep the order in which the words first
    // appear.
    rt::remplirTrie(d->liste3, lignes);
    rt::setPointeurEcran(rt::Pointeur::Fleche);
}

Dictionn::Dictionn() : rt::Boite(QString::fromUtf8(NOM))
{
    police_de_fenetre(this);

    const PoliceDessin arial{"Arial", 9};
    Option1 = creer_option(controles, this, QStringLiteral("Option1"), {120, 120, 2532, 276}, arial);
    Option2 = creer_option(controles, this, QStringLiteral("Option2"), {120, 480, 2772, 360}, arial);
    Option3 = creer_option(controles, this, QStringLiteral("Option3"), {120, 912, 3252, 372}, arial);

    liste3 = new QListWidget(this);
    liste3->setObjectName(QStringLiteral("liste3"));
    liste3->setAccessibleName(QStringLiteral("Words"));
    rt::setFond(liste3, Qt::white);
    controles.police(controles.ajouter(liste3, rt::Genre::Liste, 120, 1320, 3690, 1740), QStringLiteral("Courier"),
                     9.75, true);

    Check1 = creer_case(controles, this, QStringLiteral("Check1"), {120, 3240, 1410, 240}, {"Arial", 8.25});
    Check1->setChecked(true);
    md = creer_case_valeur(controles, this, QStringLiteral("md"), {120, 3540, 660, 345}, arial, couleur::jaune_pale,
                           Qt::AlignLeft);
    Etiquette1 = creer_etiquette(controles, this, QStringLiteral("Etiquette1"), {915, 3585, 2775, 300}, arial);
    Commande2 = creer_bouton(controles, this, QStringLiteral("Commande2"), {120, 3960, 1212, 372}, arial);
    Commande3 = creer_bouton(controles, this, QStringLiteral("Commande3"), {120, 4440, 1212, 372}, arial);
    Commande1 = creer_bouton(controles, this, QStringLiteral("Commande1"), {3165, 4380, 672, 456}, arial);
    Commande1->setText(QStringLiteral("Ok"));

    Liste1 = liste_cachee(this, QStringLiteral("Liste1"));
    Liste2 = liste_cachee(this, QStringLiteral("Liste2"));
    Liste4 = liste_cachee(this, QStringLiteral("Liste4"));
    Dialogue1 = new rt::DialogueCommun(this, QStringLiteral("Dialogue1"));
    // The dialogue has no place or size in the window, so it is registered apart from the controls
    // that get scaled.
    controles.ajouterSansTaille(Dialogue1, rt::Genre::DialogueCommun);

    // clicked comes from the user and not from setChecked(), so charger() and majuscules() can
    // check Option1 without filling the list a second time through ordre().
    connect(Check1, &QCheckBox::clicked, this, &Dictionn::majuscules);
    connect(Option1, &QRadioButton::clicked, this, [this] { ordre(QStringLiteral("alpha")); });
    connect(Option2, &QRadioButton::clicked, this, [this] { ordre(QStringLiteral("frequence")); });
    connect(Option3, &QRadioButton::clicked, this, [this] { ordre(QStringLiteral("long")); });
    connect(Commande1, &QPushButton::clicked, this, [this] { rt::Registre::decharger(this); });
    connect(Commande2, &QPushButton::clicked, this, &Dictionn::imprimer);
    connect(Commande3, &QPushButton::clicked, this, &Dictionn::enregistrer);
}

void Dictionn::charger()
{
    const double fe = g.facteur_ecran;
    rt::dimensionner(this, 4125 * fe, 5430 * fe);
    rt::mettre_a_echelle(controles, fe, rt::PolitiquePolice::Polices, g.police_ecran);
    // The scaling was given police_ecran, so Courier is named again after it: the padded words and
    // their counts line up only in a font of fixed width.
    if (rt::Controle* c = controles.trouver(liste3)) {
        c->police = QStringLiteral("Courier");
        controles.placer(*c, c->gauche, c->haut, c->largeur, 1740 * fe);
    }
    QFont fixe = liste3->font();
    // If Courier is not installed, the hint steers Qt to another typewriter font.
    fixe.setStyleHint(QFont::TypeWriter);
    fixe.setItalic(false);
    liste3->setFont(fixe);
    rt::centrer(this);

    setWindowTitle(texte(168) + g.fichier_texte); // "List of the words of "
    rt::setFond(this, couleur::vert);
    for (QWidget* w : {static_cast<QWidget*>(Option1), static_cast<QWidget*>(Option2),
                       static_cast<QWidget*>(Option3), static_cast<QWidget*>(Check1)})
        rt::setFond(w, couleur::vert);
    for (QPushButton* b : {Commande1, Commande2, Commande3})
        rt::setFond(b, couleur::vert_bouton);
    Option1->setText(texte(161)); // "Alphabetical order"
    Option2->setText(texte(162)); // "Ascending frequency"
    Option3->setText(texte(163)); // "Ascending length"
    Commande2->setText(texte(165)); // "Print"
    Commande3->setText(texte(166)); // "Save"
    Check1->setText(texte(164));    // "Capitals"
    Etiquette1->setText(texte(167)); // "Different words:"
    Option1->setChecked(true);

    // The first figure comes from g; once Check1 is clicked, majuscules() replaces it with the
    // number of rows.
    md->setText(QString::number(g.nb_mots_differents));
    // Must agree with Check1, checked in the constructor, and be set before the call below, which
    // reads it.
    g.majuscules_mots = 1;
    listes_dictionnaire(QStringLiteral("ini"));
}

void Dictionn::majuscules()
{
    g.majuscules_mots = Check1->isChecked() ? 1 : 0;
    // The text has to be read again, because the capitals decide which words are merged. This mode
    // sorts alphabetically, hence Option1 checked just after, and the number of rows is right only
    // once the list is filled.
    listes_dictionnaire(QStringLiteral("ini"));
    Option1->setChecked(true);
    md->setText(rt::signe_nombre(liste3->count()));
}

void Dictionn::ordre(const QString& mode)
{
    rt::setPointeurEcran(rt::Pointeur::Sablier);
    // Sorting changes neither the words nor their number, so md is left alone.
    listes_dictionnaire(mode);
    rt::setPointeurEcran(rt::Pointeur::Fleche);
}

void Dictionn::imprimer()
{
    rt::setPointeurEcran(rt::Pointeur::Sablier);
    rt::Imprimante& p = rt::Imprimante::instance();
    // Positions and page sizes below are in characters and lines, which lets text lengths be added
    // straight to x.
    p.setUnite(rt::UnitePapier::Caracteres);
    p.setTaillePolice(12);
    p.setNomPolice(g.police_ecran);

    // The alphabetical rows also carry the count, so the heading says so for that order only.
    const QString libelle = Option1->isChecked() ? Option1->text() + QStringLiteral(" (+fréquence)")
                                         : (Option2->isChecked() ? Option2->text() : Option3->text());
    p.setCurrentY(1);
    p.setCurrentX(5);
    p.Print(texte(168) + g.fichier_texte + QLatin1Char(' ') + libelle);
    // A line of underscores as long as the page is wide in characters.
    p.Print(QString(static_cast<qsizetype>(rt::arrondi(p.ScaleWidth())), QLatin1Char('_')));
    // "Words: " ... " Different words: "
    p.Print(texte(169) + rt::signe_nombre(mots_de_la_liste(g.nb_elements)) + texte(170)
            + rt::signe_nombre(liste3->count()));

    // Rows down one column after another; a column that would not fit
    // across the page starts the next page.
    const auto longueur = [this](int i) { return i < liste3->count() ? liste3->item(i)->text().size() : 0; };
    double x = 5;
    p.setCurrentY(5);
    for (int i = 0; i < liste3->count(); ++i) {
        p.setCurrentX(x);
        p.Print(liste3->item(i)->text());
        // Past the fifth line from the bottom, the next row starts a new column. The second row's
        // length stands for the column's width and the first row's for the next one. Alphabetical
        // rows with a one-digit count have 27 characters, so x goes from 5 to 57; on a page 80
        // wide, 57 + 27 is too much and a new page begins.
        if (p.currentY() > p.ScaleHeight() - 5) {
            x += longueur(1) + 25;
            if (x + longueur(0) > p.ScaleWidth()) {
                p.NewPage();
                x = 5;
            }
            p.setCurrentY(5);
        }
    }
    rt::terminer_impression();
    rt::setPointeurEcran(rt::Pointeur::Fleche);
}

void Dictionn::enregistrer()
{
    // Giving up the choice of a file ends here, with nothing written.
    if (!choisir_fichier_a_ecrire(Dialogue1, g.dossier_appli, QStringLiteral("text files (*.txt)|*.txt")))
        return;
    const QString chemin = Dialogue1->FileName;
    // The question comes only for a file that exists, and any answer but Yes leaves it untouched.
    if (QFileInfo::exists(chemin) && rt::MsgBox(texte(171), rt::Boutons::OuiNon) != QMessageBox::Yes) // "Overwrite file ?"
        return;
    // The rows are saved in the order on screen, with their padding or number. All the text is put
    // together first, so that one call writes it and one result tells whether it failed.
    QString contenu;
    for (int i = 0; i < liste3->count(); ++i)
        contenu += liste3->item(i)->text() + QStringLiteral("\r\n");
    if (!rt::ecrireTout(chemin, rt::encoder1252(contenu)))
        rt::MsgBox(QStringLiteral("Erreur lors d'une tentative de fermeture de fichier, réessayez."), rt::Boutons::Ok,
                   rt::Icone::Exclamation);
}

} // namespace tav
