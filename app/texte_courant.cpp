// The current text of the main window: how it comes in (a file, the
// library, typing) and goes out (saving), and the three text states of the
// window: no text, a text shown (locked, keys swallowed), a text being typed
// or modified.
#include "app/feuille1.h"

#include "app/analyse.h"
#include "app/boites.h"
#include "app/etat.h"
#include "app/fichiers_du_programme.h"
#include "app/textes_ui.h"
#include "runtime/chemins.h"
#include "runtime/couleurs.h"
#include "runtime/cp1252.h"
#include "runtime/fichiers.h"
#include "runtime/formes.h"
#include "runtime/messages.h"
#include "runtime/nombres.h"
#include "runtime/pointeur.h"
#include "runtime/programme.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QFileInfo>

namespace tav {

namespace {

// The dialog takes its filter as a label, a bar and a pattern. Opening and saving share this one,
// so both show the same kind of file.
const QString kFiltreTextes = QStringLiteral("text files (*.txt)|*.txt");

// A refusal of the save: the box's text at 8 points times the factor, with
// its danger picture.
void refus(const QString& texte)
{
    AffMsg* b = rt::forme<AffMsg>();
    // The new size goes into the control's record first and appliquer then puts it into effect.
    // Without a record the box still opens, at the size it already has.
    if (rt::Controle* c = b->controles.trouver(b->Label1)) {
        c->taillePolice = 8 * g.facteur_ecran;
        rt::appliquer(*c);
    }
    setLegende(b->Label1, texte);
    b->danger->show();
    b->afficherModal();
}

// The bare file name of a path written with either kind of slash. In "C:\textes\loup.txt" the last
// bar is at 9, so mid(10) gives "loup.txt". With no bar both searches give -1 and mid(0) returns
// the whole string.
QString apresDerniereBarre(const QString& chemin)
{
    const qsizetype n = std::max(chemin.lastIndexOf(QLatin1Char('/')), chemin.lastIndexOf(QLatin1Char('\\')));
    return chemin.mid(n + 1);
}

} // namespace

void Feuille1::activer(const QStringList& noms, bool actif)
{
    for (const QString& n : noms)
        activer(n, actif);
}

void Feuille1::taillePoliceTexte(double points)
{
    if (rt::Controle* c = controles.trouver(Texte1)) {
        c->taillePolice = points;
        rt::appliquer(*c);
    }
}

// Loads a file into g.texte_courant and leaves the text box alone; the caller puts the text in the
// box afterwards. On false g.texte_courant keeps its former value. silencieux mutes the general
// read error but not the two messages about length.
bool Feuille1::lire_texte(const QString& chemin, bool silencieux)
{
    Frame2->hide();
    constexpr qint64 kTailleMax = 1700;
    QByteArray octets;
    qint64 taille = 0;
    // lireTout fails for an oversized file as for an unreadable one; the size it reports in taille
    // tells the two apart.
    if (rt::lireTout(chemin, octets, kTailleMax, &taille) != rt::Lecture::Ok) {
        if (taille > kTailleMax)
            rt::MsgBox(texte(191)); // "The text is too long ! (maxi=1700 characters)"
        else if (!silencieux)
            rt::MsgBox(QStringLiteral("Erreur lors d'une tentative d'ouverture de fichier."));
        return false;
    }
    // The count is in bytes of the file, before decoding. A short file gets the message and is
    // still loaded; an empty one gets the message and is then refused.
    if (octets.size() < 100)
        rt::MsgBox(texte(192)); // "The text is too short ! (mini <100 characters)"
    if (octets.isEmpty())
        return false;
    // The box keeps CR LF line ends and Windows-1252 characters only, the
    // form every limit and every save is counted in.
    g.texte_courant = rt::filtrer1252(rt::versCRLF(rt::decoderTexte(octets)));
    return true;
}

// True means that the file was written. A No to the overwrite question and a write error both give
// false, and the caller must then leave the text in editing.
bool Feuille1::ecrire_texte(const QString& chemin)
{
    if (QFileInfo::exists(chemin)
        && rt::MsgBox(texte(171), rt::Boutons::OuiNon) != QMessageBox::Yes) // "Overwrite file ?"
        return false;
    // The line end added here costs two bytes, which the upper limit in enregistrer_texte allows
    // for.
    const QByteArray octets = rt::encoder1252(Texte1->texte() + QStringLiteral("\r\n"));
    // Both ways of writing end in one code where 0 is success: the locked write returns its own,
    // the plain one gives a bool that is turned into 0 or 75.
    const int erreur = g.verrouillage == 1 ? rt::ecrireSousVerrou(chemin, octets)
                                           : (rt::ecrireTout(chemin, octets) ? 0 : 75);
    if (erreur != 0) {
        rt::MsgBox(QStringLiteral("Erreur=") + QString::number(erreur));
        return false;
    }
    return true;
}

// Puts g.texte_courant, just filled by lire_texte, in the box and keeps it if it has at least one
// sentence; otherwise the former text, lock and sentence count return. The caller sets
// g.fichier_texte on true, so a refused text leaves the current name unchanged.
bool Feuille1::adopter_texte(bool barreSiRefus)
{
    // lire_texte has already replaced g.texte_courant, so the way back has to start from what the
    // box still holds. These three values must be taken before the box and the count change.
    const QString precedent = Texte1->texte();
    const bool etaitVerrouille = Texte1->verrouille();
    const int phrasesPrecedentes = g.nb_phrases;

    // Short texts get larger letters: with a factor of 1.5, 599 characters are shown at 21 points
    // and 600 at 18.
    taillePoliceTexte((g.texte_courant.size() < 600 ? 14 : 12) * g.facteur_ecran);
    Texte1->setVerrouille(true);
    Texte1->setTexte(g.texte_courant);
    rt::setPointeurEcran(rt::Pointeur::Sablier);
    // The box is read again for each step, so a change that one step makes to it reaches the next.
    // The test below relies on the sentence count made here.
    normaliser_espaces(Texte1->texte());
    compter_phrases(Texte1->texte());
    decouper_mots(Texte1->texte());

    if (g.nb_phrases != 0) {
        m_apercu->setActif(true);
        Texte1->show();
        activer({QStringLiteral("exo"), QStringLiteral("dico"), QStringLiteral("nom_texte"),
                 QStringLiteral("eleve"), QStringLiteral("imprimer"), QStringLiteral("imp_exo"),
                 QStringLiteral("groupe"), QStringLiteral("bib")},
                true);
        activer({QStringLiteral("enregistrer"), QStringLiteral("edition")}, false);
        // For a protected text the command is left as it was, not switched off.
        if (g.texte_protege == 0)
            activer(QStringLiteral("modifier"), true);
        Image1->show();
        setCursor(Qt::ArrowCursor);
        return true;
    }
    // No sentence: the previous text comes back as it was.
    Texte1->setVerrouille(true);
    Texte1->setTexte(precedent);
    // The lock comes back last, so a text that was being typed can be typed in again.
    Texte1->setVerrouille(etaitVerrouille);
    g.texte_courant = precedent;
    g.nb_phrases = phrasesPrecedentes;
    // The words were last cut from the refused text, so they are cut again from the former one.
    // The sentence count needs no new pass, its old value having been kept.
    decouper_mots(precedent);
    rt::setPointeurEcran(rt::Pointeur::Fleche);
    if (barreSiRefus)
        Image1->show();
    return false;
}

// Opening by the file dialog: choose, read, adopt, and take the file's name last. A cancelled
// dialog or a failed read leaves the current text and its name as they were.
void Feuille1::afficher_un_texte()
{
    // The casts give the braced list a single element type; pointers to different classes would
    // not let the loop deduce one.
    for (QWidget* w : {static_cast<QWidget*>(notes_eleve), static_cast<QWidget*>(b_pref),
                       static_cast<QWidget*>(b_outils), static_cast<QWidget*>(Frame2)})
        w->hide();
    setCursor(Qt::ArrowCursor);
    if (!dialogue1->ouvrir(g.dossier_appli, kFiltreTextes))
        return;
    const QString chemin = dialogue1->FileName;
    if (!lire_texte(chemin))
        return;
    if (adopter_texte(true))
        g.fichier_texte = apresDerniereBarre(chemin);
}

// The library window answers through g.texte_choisi. The bare ".txt" set beforehand means no
// choice, so closing the window without choosing, or failing to load it, ends the command here.
void Feuille1::bibliotheque()
{
    g.texte_choisi = QStringLiteral(".txt");
    if (auto* b = qobject_cast<QDialog*>(rt::Registre::charger(QStringLiteral("bibliotheque"))))
        b->exec();
    if (g.texte_choisi == QLatin1String(".txt"))
        return;
    // The chosen name is appended with no separator, so g.dossier_appli must already end with one;
    // the group folder gets its own below.
    QString dossier = g.dossier_appli;
    // A group's library is the folder named like its file without the last four characters:
    // "inconnue.tav" has 12, so Left keeps 8 and gives "inconnue".
    if (g.bibliotheque_groupe == 1)
        dossier = rt::resoudre(g.dossier_appli, rt::Left(g.fichier_groupe, g.fichier_groupe.size() - 4))
            + QLatin1Char('/');
    if (!lire_texte(dossier + g.texte_choisi))
        return;
    if (adopter_texte(false))
        g.fichier_texte = g.texte_choisi;
}

// Starts an empty text in the typing state. g.texte_courant and g.fichier_texte keep describing
// the former text until enregistrer_texte succeeds.
void Feuille1::nouveau_texte()
{
    rt::setEncre(Texte1, rt::QBColor(0));
    if (rt::Controle* c = controles.trouver(Texte1)) {
        c->police = g.police_ecran;
        c->taillePolice = 12 * g.facteur_ecran;
        rt::appliquer(*c);
    }
    Texte1->show();
    Texte1->setVerrouille(false);
    Texte1->setEnabled(true);
    Texte1->setTexte(QString());
    Texte1->setFocus();
    // m_apercu goes off when the box is unlocked for typing; adopter_texte and enregistrer_texte
    // switch it on again with the lock.
    m_apercu->setActif(false);
    for (QWidget* w : {static_cast<QWidget*>(notes_eleve), static_cast<QWidget*>(b_pref),
                       static_cast<QWidget*>(b_outils), static_cast<QWidget*>(Frame2)})
        w->hide();
    rt::setPointeurEcran(rt::Pointeur::Defaut);
    activer({QStringLiteral("enregistrer"), QStringLiteral("edition")}, true);
    activer({QStringLiteral("modifier"), QStringLiteral("exo"), QStringLiteral("dico"), QStringLiteral("eleve"),
             QStringLiteral("groupe"), QStringLiteral("nom_texte")},
            false);
    Image1->hide();
}

// Unlocks the shown text for typing without emptying it. Unlike nouveau_texte it also closes the
// way to the library while the changes are unsaved.
void Feuille1::modifier_texte()
{
    m_apercu->setActif(false);
    rt::setPointeurEcran(rt::Pointeur::Defaut);
    Texte1->setVerrouille(false);
    for (QWidget* w : {static_cast<QWidget*>(notes_eleve), static_cast<QWidget*>(b_pref),
                       static_cast<QWidget*>(b_outils), static_cast<QWidget*>(b_bib),
                       static_cast<QWidget*>(Frame2)})
        w->hide();
    activer({QStringLiteral("edition"), QStringLiteral("enregistrer")}, true);
    activer({QStringLiteral("exo"), QStringLiteral("dico"), QStringLiteral("modifier"), QStringLiteral("eleve"),
             QStringLiteral("bib"), QStringLiteral("groupe"), QStringLiteral("nom_texte")},
            false);
    Image1->hide();
}

// Checks the typed text, writes it, and only then returns the window to the locked state. Each
// refusal comes before that change, so the user can correct the text and save again.
void Feuille1::enregistrer_texte()
{
    // A leading hyphen goes, even when a later check refuses the save.
    if (Texte1->texte().startsWith(QLatin1Char('-')))
        Texte1->setTexte(Texte1->texte().mid(1));
    compter_phrases(Texte1->texte());
    // A text without a sentence ends the save with no message.
    if (g.nb_phrases == 0)
        return;
    const qsizetype longueur = Texte1->texte().size();
    if (longueur < 100) {
        refus(texte(192));
        return;
    }
    // 1698 characters and the two of the line end added by ecrire_texte make 1700, the most that
    // lire_texte accepts, so a saved text can be opened again.
    if (longueur > 1698) {
        refus(texte(191));
        return;
    }
    if (Texte1->texte().contains(QLatin1Char('_'))) {
        refus(texte(252));
        return;
    }
    if (!choisir_fichier_a_ecrire(dialogue1, g.dossier_appli, kFiltreTextes))
        return;
    const QString chemin = dialogue1->FileName;
    // Nothing written (the answer No, or a write error): the text stays in
    // editing, it must not become current under a name that does not hold it.
    if (!ecrire_texte(chemin))
        return;
    // This comes after the write, so what it changes in the box is not in the file.
    // g.texte_courant is taken from the box further down, after this step.
    normaliser_espaces(Texte1->texte());
    decouper_mots(Texte1->texte());
    Texte1->setEnabled(true);
    activer({QStringLiteral("edition"), QStringLiteral("enregistrer")}, false);
    activer({QStringLiteral("exo"), QStringLiteral("dico"), QStringLiteral("imp_exo"), QStringLiteral("eleve"),
             QStringLiteral("groupe"), QStringLiteral("bib")},
            true);
    // Texts protected by the teacher stay protected after a save.
    if (g.texte_protege == 0)
        activer(QStringLiteral("modifier"), true);
    m_apercu->setActif(true);
    setCursor(Qt::ArrowCursor);
    // At most the last 12 characters of the name are kept: "loup.txt" stays whole,
    // "grand_mechant.txt" becomes "_mechant.txt".
    g.fichier_texte = rt::Right(apresDerniereBarre(chemin), 12);
    Texte1->setVerrouille(true);
    g.texte_courant = Texte1->texte();
    activer(QStringLiteral("nom_texte"), true);
    Image1->show();
}

// Items 0 and 1 follow the selection in the box; item 2 is enabled with or without one.
void Feuille1::preparer_edition()
{
    const bool selection = Texte1->textCursor().hasSelection();
    activer(QStringLiteral("edititem(0)"), selection);
    activer(QStringLiteral("edititem(1)"), selection);
    activer(QStringLiteral("edititem(2)"), true);
}

// Loads the first text at start, from the command line or else intro.txt. It has its own version
// of the steps of adopter_texte, because it leaves the lock of the box alone and ends with other
// commands enabled.
void Feuille1::texte_de_depart()
{
    const QStringList arguments = rt::argumentsProgramme();
    const bool ligneDeCommande = !arguments.isEmpty();
    QString chemin;
    // The name the text goes by: the command line as the user gave it, or
    // the bare start-text name, never the folder it was found in.
    const QString nom = ligneDeCommande ? arguments.join(QLatin1Char(' ')) : QStringLiteral("intro.txt");
    if (ligneDeCommande) {
        // The whole command line names the file; a relative path is taken
        // from where the program was started.
        chemin = nom;
        // Arguments split at spaces were joined again above: "mon" and "texte.txt" give "mon
        // texte.txt", looked for in the launch folder.
        if (QDir::isRelativePath(chemin))
            chemin = QDir(rt::dossierLancement()).filePath(chemin);
    } else {
        chemin = rt::resoudre(g.dossier_appli, QStringLiteral("intro.txt"));
    }
    // A missing intro.txt raises no read error, while a file the user named does. The result is
    // not tested; what decides is whether g.texte_courant holds anything.
    lire_texte(chemin, !ligneDeCommande);
    if (g.texte_courant.isEmpty())
        return;

    const QString precedent = Texte1->texte();
    taillePoliceTexte((g.texte_courant.size() < 600 ? 14 : 12) * g.facteur_ecran);
    Texte1->setTexte(g.texte_courant);
    rt::setPointeurEcran(rt::Pointeur::Sablier);
    normaliser_espaces(Texte1->texte());
    compter_phrases(Texte1->texte());
    decouper_mots(Texte1->texte());
    // No sentence found: the box, g.texte_courant and the words go back to the former text, and
    // g.fichier_texte has not been touched yet.
    if (g.nb_phrases == 0) {
        Texte1->setTexte(precedent);
        g.texte_courant = precedent;
        decouper_mots(precedent);
        rt::setPointeurEcran(rt::Pointeur::Fleche);
        if (ligneDeCommande)
            Image1->show();
        return;
    }
    Texte1->show();
    activer({QStringLiteral("exo"), QStringLiteral("dico"), QStringLiteral("nom_texte"), QStringLiteral("eleve"),
             QStringLiteral("imprimer"), QStringLiteral("imp_exo"), QStringLiteral("groupe")},
            true);
    activer({QStringLiteral("enregistrer"), QStringLiteral("edition")}, false);
    if (g.modification_permise != 0)
        activer(QStringLiteral("modifier"), true);
    g.fichier_texte = nom;
    Image1->show();
    setCursor(Qt::ArrowCursor);
    rt::setPointeurEcran(rt::Pointeur::Fleche);
    // This must stay last, since it takes back "imprimer" and "modifier", which the lines above
    // may have enabled.
    if (ligneDeCommande)
        activer({QStringLiteral("bib"), QStringLiteral("open"), QStringLiteral("modifier"), QStringLiteral("nouveau"),
                 QStringLiteral("imprimer"), QStringLiteral("infos")},
                false);
}

} // namespace tav
