/*
 * Edits the word-series file, one series at a time, with a second file holding each series
 * followed by its translations in bilingual mode. The tables hold one text line per series, from
 * row 1 up to nb_series, and the fields show the row numbered serie_courante. A line reaches the
 * fields by being split into the hidden list listmot, then copied from there; it goes back when
 * the fields are joined into a row. Moving, appending and saving first require the shown fields to
 * be filled, then store them before going on. The disk is read on loading or on a mode change, and
 * written only by a save.
 */
#include "utilities/editeur_series.h"

#include "runtime/chemins.h"
#include "runtime/couleurs.h"
#include "runtime/menus.h"
#include "runtime/nombres.h"
#include "utilities/boites.h"
#include "utilities/etat.h"
#include "utilities/fichier_series.h"
#include "utilities/textes.h"

#include <QApplication>
#include <QEvent>

#include <algorithm>

namespace kal {

namespace {

// Shown in bilingual mode in place of the T::Min6Series text. The figure 6 is written into the
// sentence while the test uses kMinSeries, so the two must be changed together.
const QString kMin6Bilingue = QString::fromUtf8("Vous devez saisir 6 séries (6x6 mots + traduction) minimum");

} // namespace

// Builds one word field, the same way for both columns; only the position and width vary, the
// height being fixed at 435.
QLineEdit* MotDiscr::champ(const QString& nom, double gauche, double haut, double largeur)
{
    auto* t = new QLineEdit(contenu);
    t->setObjectName(nom);
    controles.police(controles.ajouter(t, rt::Genre::Texte, gauche, haut, largeur, 435), QStringLiteral("Arial"),
                     9.75);
    // What the field shows is what a save writes: no comma, which would
    // cut the series line in two for both programs.
    filtrer_saisie(t, mot_serie);
    // Lets eventFilter see the mouse presses in this field, from which the form learns that the
    // series may have changed.
    t->installEventFilter(this);
    return t;
}

// Builds the controls and their connections only. The captions, the file contents and the starting
// state come from chargerForme.
MotDiscr::MotDiscr() : FormeEnfant(QString::fromUtf8(NOM), 8865, 6810, true)
{
    rt::setFond(contenu, QColor(255, 255, 128));

    Label1 = etiquette(QStringLiteral("Label1"), 105, 105, 645, 330);
    compteur = etiquette(QStringLiteral("compteur"), 840, 105, 540, 330);
    Label3 = etiquette(QStringLiteral("Label3"), 2205, 105, 1380, 330, 9.75);
    Label3->setAlignment(Qt::AlignRight | Qt::AlignTop);
    Label2 = etiquette(QStringLiteral("Label2"), 3780, 105, 2640, 330, 9.75);

    Option1 = new QRadioButton(contenu);
    Option1->setObjectName(QStringLiteral("Option1"));
    controles.ajouter(Option1, rt::Genre::Option, 6810, 150, 1380, 225);
    Option2 = new QRadioButton(contenu);
    Option2->setObjectName(QStringLiteral("Option2"));
    controles.ajouter(Option2, rt::Genre::Option, 6810, 570, 1380, 225);
    Option1->setChecked(true);
    // Nothing shows the mode switch: the editor works on discrim.lim.
    Option1->hide();
    Option2->hide();

    // One row per word: the word on the left, its translation on the right, 525 units apart. Row 0
    // lies at 525 and row 2 at 525 + 2 x 525 = 1575. The translations start hidden because the
    // form opens in monolingual mode.
    for (int i = 0; i < kMotsParSerie; ++i) {
        const double haut = 525 + 525 * i;
        Text1[i] = champ(QStringLiteral("Text1(%1)").arg(i), 315, haut, 2220);
        Text2[i] = champ(QStringLiteral("Text2(%1)").arg(i), 2835, haut, 2430);
        Text1[i]->setAccessibleName(QStringLiteral("Word %1").arg(i + 1));
        Text2[i]->setAccessibleName(QStringLiteral("Translation %1").arg(i + 1));
        Text2[i]->hide();
    }

    Command4 = bouton(QStringLiteral("Command4"), 315, 3780, 330, 435);
    Command3 = bouton(QStringLiteral("Command3"), 735, 3780, 435, 435);
    Command2 = bouton(QStringLiteral("Command2"), 1575, 3780, 435, 435);
    Command5 = bouton(QStringLiteral("Command5"), 2100, 3780, 330, 435);
    Command4->setText(QStringLiteral("I<"));
    Command3->setText(QStringLiteral("<"));
    Command2->setText(QStringLiteral(">"));
    Command5->setText(QStringLiteral(">I"));
    // The signs drawn say nothing to a screen reader.
    Command4->setAccessibleName(QStringLiteral("First series"));
    Command3->setAccessibleName(QStringLiteral("Previous series"));
    Command2->setAccessibleName(QStringLiteral("Next series"));
    Command5->setAccessibleName(QStringLiteral("Last series"));
    Command6 = bouton(QStringLiteral("Command6"), 315, 4515, 2115, 435);
    Command8 = bouton(QStringLiteral("Command8"), 315, 5145, 2115, 435);
    Command7 = bouton(QStringLiteral("Command7"), 2835, 5145, 2325, 435);
    Command1 = bouton(QStringLiteral("Command1"), 6360, 5145, 1950, 435);
    rt::setFond(Command1, QApplication::palette().color(QPalette::Base));

    // Never shown: this list is the buffer between a series line and the fields. decouper_serie
    // fills it, and afficher_serie or afficher_traduction reads it.
    listmot = new QListWidget(contenu);
    listmot->setObjectName(QStringLiteral("listmot"));
    listmot->setAccessibleName(QStringLiteral("Words"));
    controles.ajouter(listmot, rt::Genre::Liste, 6510, 3570, 1590, 810);
    listmot->hide();

    aide = ajouterCommande(QStringLiteral("aide"));

    connect(Command4, &QPushButton::clicked, this, [this] { deplacer(Deplacement::Premiere); });
    connect(Command3, &QPushButton::clicked, this, [this] { deplacer(Deplacement::Precedente); });
    connect(Command2, &QPushButton::clicked, this, [this] { deplacer(Deplacement::Suivante); });
    connect(Command5, &QPushButton::clicked, this, [this] { deplacer(Deplacement::Derniere); });
    connect(Command6, &QPushButton::clicked, this, &MotDiscr::ajouter);
    connect(Command8, &QPushButton::clicked, this, &MotDiscr::supprimer);
    connect(Command7, &QPushButton::clicked, this, &MotDiscr::enregistrer);
    connect(Command1, &QPushButton::clicked, this, &MotDiscr::fermer);
    connect(Option1, &QRadioButton::clicked, this, [this] { changer_mode(false); });
    connect(Option2, &QRadioButton::clicked, this, [this] { changer_mode(true); });
    connect(aide, &QAction::triggered, this, &MotDiscr::aide_series);
}

// The mode flags must be set before lire_series, since nom_fichier picks the file from them.
// lire_series also sets nb_series, so series 1 can be shown straight after it.
void MotDiscr::chargerForme()
{
    serie_courante = 1;
    series_modifiees = 0;
    mode_monolingue = 1;
    mode_bilingue = 0;
    lire_series();
    decouper_serie(table_series[1]);
    afficher_serie();
    compteur->setText(QStringLiteral("1"));
    Label2->setText(kFichierSeries);
    setWindowTitle(texte(T::SimilarWords));
    rt::setTitre(aide, texte(T::Help));
    Label1->setText(texte(T::FileColon));
    Label3->setText(texte(T::ExternalFileColon));
    Option1->setText(QStringLiteral("monolingue"));
    Option2->setText(QStringLiteral("bilingue"));
    Command6->setText(rt::legende(texte(T::Append)));
    Command8->setText(rt::legende(texte(T::Delete)));
    Command7->setText(rt::legende(texte(T::Save)));
    Command1->setText(rt::legende(texte(T::End)));
}

bool MotDiscr::eventFilter(QObject* o, QEvent* e)
{
    // A click in a field counts as a change; typing alone does not.
    if (e->type() == QEvent::MouseButtonPress) {
        const auto est = [o](QLineEdit* t) { return t == o; };
        if (std::any_of(Text1.begin(), Text1.end(), est) || std::any_of(Text2.begin(), Text2.end(), est))
            series_modifiees = 1;
    }
    // The press is only noted, not consumed: it still goes on to the base class, so the field
    // takes the click as usual.
    return FormeEnfant::eventFilter(o, e);
}

QString MotDiscr::nom_fichier() const { return mode_bilingue == 1 ? kFichierSeriesBilingue : kFichierSeries; }

// ---- Fields, lines and tables ------------------------------------------------

void MotDiscr::compter_mots_manquants()
{
    // Counts the empty fields on screen, not those in the tables. Two empty words and one empty
    // translation give 3 in bilingual mode, but 2 in monolingual mode, where the hidden
    // translations are left out.
    const auto vide = [](QLineEdit* t) { return t->text().isEmpty(); };
    mots_manquants = static_cast<int>(std::count_if(Text1.begin(), Text1.end(), vide));
    if (mode_bilingue == 1)
        mots_manquants += static_cast<int>(std::count_if(Text2.begin(), Text2.end(), vide));
}

void MotDiscr::afficher_serie()
{
    // Row 1 stands for the whole table here: when it is empty nothing has been loaded or stored,
    // and listmot may still hold the words of an earlier line. The fields are then left as they
    // are.
    if (table_series[1].isEmpty())
        return;
    // A line with too few words leaves the remaining fields empty, and verifier_mots then blocks
    // moving or saving until they are filled.
    for (int i = 0; i < kMotsParSerie; ++i)
        Text1[i]->setText(i < listmot->count() ? listmot->item(i)->text() : QString());
}

void MotDiscr::afficher_traduction()
{
    // Same test as in afficher_serie, on the translations. Returning here also skips the show()
    // below, so changer_mode sets the visibility of these fields itself.
    if (table_traductions[1].isEmpty())
        return;
    for (int i = 0; i < kMotsParSerie; ++i) {
        Text2[i]->show();
        Text2[i]->setText(i < listmot->count() ? listmot->item(i)->text() : QString());
    }
}

// Copies the fields into row k of the tables, replacing what was there. It does not check for
// empty fields; the callers run verifier_mots first.
void MotDiscr::ranger_serie(int k)
{
    QStringList mots;
    QStringList traductions;
    for (int i = 0; i < kMotsParSerie; ++i) {
        mots.append(Text1[i]->text());
        traductions.append(Text2[i]->text());
    }
    // The clamp keeps the index inside the table whatever k is. Translations have their own,
    // separate limit.
    table_series[std::clamp(k, 0, kMaxSeries)] = ligne_serie(mots);
    if (mode_bilingue == 1)
        table_traductions[std::clamp(k, 0, kMaxSeriesBilingues)] = ligne_serie(traductions);
}

void MotDiscr::decouper_serie(const QString& ligne)
{
    // An empty line leaves the previous words in listmot, so the caller relies on the display
    // methods to decide whether to use them.
    if (ligne.isEmpty())
        return;
    listmot->clear();
    listmot->addItems(mots_serie(ligne));
}

// Replaces the tables with the contents of the current mode's file and sets nb_series, which is at
// least 1 on return. It neither changes serie_courante nor fills the fields; the callers do that
// next.
void MotDiscr::lire_series()
{
    for (QLineEdit* t : Text1)
        t->clear();
    // Emptied before reading, so that no row of the former file survives when the new one is
    // shorter or cannot be read.
    table_series.fill(QString());
    if (mode_bilingue == 1) {
        table_traductions.fill(QString());
        for (QLineEdit* t : Text2)
            t->clear();
    }
    QStringList items;
    // On failure the tables stay empty and nb_series is 1: the user starts from one blank series
    // and can build the file from there.
    if (lire_fichier_series(rt::resoudre(g.dossier_appli, nom_fichier()), items) != EtatSeries::Lu) {
        message(texte(T::FileBlank) + QLatin1Char('<') + nom_fichier() + QLatin1Char('>') + texte(T::DontExist));
        nb_series = 1;
        return;
    }
    // Items past the 400th are not read.
    const int compte = static_cast<int>(std::min<qsizetype>(items.size(), kMaxSeries));
    if (mode_bilingue == 1) {
        // A series line, then its translations; a last unpaired line is
        // not read.
        nb_series = compte / 2;
        // Rows count from 1 and items from 0, so series k is item 2k - 2 and its translations item
        // 2k - 1. With 7 items, nb_series is 3: series 3 takes items 4 and 5, and item 6 is left
        // out.
        for (int k = 1; k <= nb_series; ++k) {
            table_series[k] = items.at(2 * k - 2);
            table_traductions[k] = items.at(2 * k - 1);
        }
    } else {
        nb_series = compte;
        for (int k = 1; k <= nb_series; ++k)
            table_series[k] = items.at(k - 1);
    }
    for (QLineEdit* t : Text1)
        t->clear();
    // No complete series: one empty series.
    nb_series = std::max(nb_series, 1);
}

bool MotDiscr::ecrire_series()
{
    // Lays the lines out in the order lire_series expects: one per series, or in bilingual mode
    // the series and then its translations, so 7 series give 14 lines. The two methods must change
    // together.
    QStringList lignes;
    for (int k = 1; k <= nb_series; ++k) {
        lignes.append(table_series[k]);
        if (mode_bilingue == 1)
            lignes.append(table_traductions[k]);
    }
    // The file stays as it was when it cannot be written, and so do the
    // tables.
    const QString chemin = rt::resoudre(g.dossier_appli, nom_fichier());
    QString raison;
    if (ecrire_fichier_series(chemin, lignes, &raison))
        return true;
    message_enregistrement(chemin, raison);
    return false;
}

// ---- Commands ----------------------------------------------------------------

void MotDiscr::montrer_serie(int k)
{
    // k must lie between 1 and nb_series. Words and translations share listmot, so the words have
    // to reach their fields before the translations are split into it.
    decouper_serie(table_series[k]);
    afficher_serie();
    compteur->setText(QString::number(k));
    if (mode_bilingue == 1) {
        decouper_serie(table_traductions[k]);
        afficher_traduction();
    }
}

// Returns true when no field is empty; otherwise tells the user how many are missing. Callers give
// up on false, before touching the tables.
bool MotDiscr::verifier_mots()
{
    compter_mots_manquants();
    if (mots_manquants == 0)
        return true;
    message(texte(T::MissingWords) + rt::signe_nombre(mots_manquants));
    return false;
}

void MotDiscr::deplacer(Deplacement d)
{
    if (!verifier_mots())
        return;
    // Must come before serie_courante changes, or the words on screen would be stored under the
    // number of the series moved to.
    ranger_serie(serie_courante);
    // No wrap-around at either end.
    switch (d) {
    case Deplacement::Premiere:
        serie_courante = 1;
        break;
    case Deplacement::Precedente:
        serie_courante = std::max(serie_courante - 1, 1);
        break;
    case Deplacement::Suivante:
        // With 8 series, a move on from series 8 gives min(9, 8) = 8: the series is stored and
        // shown again.
        serie_courante = std::min(serie_courante + 1, nb_series);
        break;
    case Deplacement::Derniere:
        serie_courante = nb_series;
        break;
    }
    montrer_serie(serie_courante);
}

void MotDiscr::ajouter()
{
    if (!verifier_mots())
        return;
    // At the limit the last series is opened empty: what is typed there
    // replaces it when stored.
    nb_series = std::min(nb_series + 1, mode_bilingue == 1 ? kMaxSeriesBilingues : kMaxSeries);
    // Stores the series on screen under its own number, before serie_courante moves to the new one
    // and the fields are emptied. The new series gets its row only at the next move, append or
    // save.
    ranger_serie(serie_courante);
    serie_courante = nb_series;
    for (QLineEdit* t : Text1)
        t->clear();
    if (mode_bilingue == 1)
        for (QLineEdit* t : Text2)
            t->clear();
    compteur->setText(QString::number(serie_courante));
    series_modifiees = 0;
}

void MotDiscr::supprimer()
{
    const rt::EnCours enCours(this, __func__);
    // The guard is tested before the question, so a call it turns down neither asks nor deletes
    // anything.
    if (!enCours)
        return;
    if (!question(texte(T::DeleteQ)))
        return;
    // Matters when the last series is deleted, since the loop below then has nothing to move up;
    // otherwise the row is overwritten.
    table_series[serie_courante].clear();
    // Closes the gap. Deleting series 3 of 5 moves rows 4 and 5 to 3 and 4, leaves 4 series and
    // shows series 2. Row 5 keeps its old line, but lies past nb_series and so is not written.
    for (int k = serie_courante; k < nb_series; ++k)
        table_series[k] = table_series[k + 1];
    if (mode_bilingue == 1) {
        // The translations shift in step with the series, or each later series would be paired
        // with its neighbour's translations.
        table_traductions[serie_courante].clear();
        for (int k = serie_courante; k < nb_series; ++k)
            table_traductions[k] = table_traductions[k + 1];
    }
    nb_series = std::max(nb_series - 1, 1);
    // The series before the deleted one is shown. After series 1 is deleted the number stays 1,
    // where the former second series now stands.
    serie_courante = std::max(serie_courante - 1, 1);
    montrer_serie(serie_courante);
}

// Returns true when the save is refused, after telling the user why; false means that there are
// enough series.
bool MotDiscr::refuser_si_trop_peu()
{
    if (nb_series >= kMinSeries)
        return false;
    message(mode_bilingue == 1 ? kMin6Bilingue : texte(T::Min6Series));
    return true;
}

void MotDiscr::enregistrer()
{
    if (!verifier_mots())
        return;
    // Stored before the count is tested, so a refused save still keeps the fields in the tables;
    // only the file is left untouched.
    ranger_serie(serie_courante);
    if (refuser_si_trop_peu())
        return;
    // The flag falls only after a successful write; after a failure fermer will still offer to
    // save.
    if (ecrire_series())
        series_modifiees = 0;
}

void MotDiscr::fermer()
{
    const rt::EnCours enCours(this, __func__);
    if (!enCours)
        return;
    // The question is asked only when a change was noted. Unloading comes last because saving
    // still reads the fields and the tables.
    if (series_modifiees == 1 && question(texte(T::SaveTheWords)))
        enregistrer();
    rt::Registre::decharger(this);
}

void MotDiscr::aide_series()
{
    QString t = texte(T::FileBlank) + QLatin1Char('<') + Label2->text() + QLatin1Char('>');
    // A count of 1 also covers a file that could not be read or held no complete series, so the
    // minimum is recalled instead of a count.
    if (nb_series == 1)
        t += texte(T::Min6Series);
    else
        t += texte(T::Contains) + rt::signe_nombre(nb_series) + texte(T::Series) + QLatin1Char('!');
    message(t + texte(T::Maxi400Series));
}

// Switches between the two files, offering first to save the one being left. Fields and tables are
// then reloaded from the other file, starting at series 1.
void MotDiscr::changer_mode(bool bilingue)
{
    // The option clicked again changes nothing.
    if ((mode_bilingue == 1) == bilingue)
        return;
    if (series_modifiees == 1 && question(texte(T::SaveTheWords))) {
        // Tested here as well as in enregistrer, because with too few series the switch itself
        // must be given up, not only the save.
        if (refuser_si_trop_peu()) {
            // The click has already moved the selection, so it is put back to match the mode still
            // in force. setChecked does not emit clicked, so this does not call changer_mode
            // again.
            Option1->setChecked(mode_monolingue == 1);
            Option2->setChecked(mode_bilingue == 1);
            return;
        }
        // Must run while the flags still describe the old mode: they decide the file name and
        // whether translations are written.
        enregistrer();
    }
    series_modifiees = 0;
    mode_monolingue = bilingue ? 0 : 1;
    mode_bilingue = bilingue ? 1 : 0;
    serie_courante = 1;
    // From here on the new flags apply, so the other file is read and serie_courante must already
    // be back at 1.
    lire_series();
    decouper_serie(table_series[1]);
    afficher_serie();
    // The translation fields show in the bilingual mode, so that a new
    // bilingual file can be begun.
    for (QLineEdit* t : Text2)
        t->setVisible(bilingue);
    if (bilingue) {
        decouper_serie(table_traductions[1]);
        afficher_traduction();
    }
    compteur->setText(QStringLiteral("1"));
    Label2->setText(nom_fichier());
}

} // namespace kal
