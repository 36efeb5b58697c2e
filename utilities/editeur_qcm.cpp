/*
 * Edits a quiz held in table_questions, where rows from 1 are questions and columns 1 to 5 are the
 * five fields. afficher_question copies the row of question_courante into the fields and
 * stocker_champs copies them back, so what is typed counts only once a move or valider has stored
 * it. The form alternates between mode_consultation, for browsing and file work, and mode_saisie,
 * which leaves just valider and annuler to get out. Files pass through lire_qcm and ecrire_qcm,
 * which both use the path in g.fichier_qcm, so callers set it first.
 */
#include "utilities/editeur_qcm.h"

#include "runtime/couleurs.h"
#include "runtime/imprimante.h"
#include "runtime/menus.h"
#include "runtime/nombres.h"
#include "runtime/pointeur.h"
#include "utilities/boites.h"
#include "utilities/etat.h"
#include "utilities/fichier_qcm.h"
#include "utilities/textes.h"

#include <QEvent>
#include <QFileInfo>

#include <algorithm>

namespace kal {

namespace {

const QString kFiltre = QStringLiteral("text files (*.qcm)|*.qcm");

// Where the file dialogs open: the folder of the quiz file last chosen,
// else the program folder.
QString dossierDialogue()
{
    return g.fichier_qcm.isEmpty() ? g.dossier_appli : QFileInfo(g.fichier_qcm).absolutePath();
}

} // namespace

// The left edge is the same for all the fields. The event filter installed here is what lets a
// click in a field switch the form to entry mode.
QLineEdit* Feuille1::champ(const QString& nom, double haut, double largeur, double hauteur, const QColor& encre)
{
    auto* t = new QLineEdit(contenu);
    t->setObjectName(nom);
    t->setContextMenuPolicy(Qt::DefaultContextMenu);
    controles.police(controles.ajouter(t, rt::Genre::Texte, 240, haut, largeur, hauteur),
                     QStringLiteral("Arial"), 9, true);
    rt::setFond(t, Qt::white);
    rt::setEncre(t, encre);
    t->installEventFilter(this);
    // A field read must come back whole; a line break or a character the
    // file cannot hold is turned at once into what it will be.
    filtrer_saisie(t, champ_qcm);
    return t;
}

// Hides the base class's method of that name to fix the height at 495, so the base version has to
// be called by its full name.
QPushButton* Feuille1::bouton(const QString& nom, double gauche, double haut, double largeur)
{
    return FormeEnfant::bouton(nom, gauche, haut, largeur, 495);
}

QFrame* Feuille1::ligne(const QString& nom, double gauche, double haut, double largeur, double hauteur,
                        const QColor& couleur)
{
    auto* l = new QFrame(contenu);
    l->setObjectName(nom);
    // Lets clicks through to whatever lies beneath the line.
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    rt::setFond(l, couleur);
    controles.ajouter(l, rt::Genre::Ligne, gauche, haut, largeur, hauteur);
    return l;
}

Feuille1::Feuille1() : FormeEnfant(QStringLiteral("Feuille1"), 9120, 6555, true)
{
    rt::setFond(contenu, QColor(255, 255, 128));

    etiquette1 = etiquette(QStringLiteral("etiquette1"), 240, 120, 972, 372, 9);
    etiq_q = etiquette(QStringLiteral("etiq_q"), 1320, 120, 492, 372, 9);
    Etiquette4 = etiquette(QStringLiteral("Etiquette4"), 3120, 120, 2535, 375, 9);
    etiq_nq = etiquette(QStringLiteral("etiq_nq"), 5760, 120, 492, 372, 9);
    Texte1 = champ(QStringLiteral("Texte1"), 720, 6012, 396, Qt::black);
    Etiquette2 = etiquette(QStringLiteral("Etiquette2"), 240, 1680, 1932, 252, 9);
    Texte2 = champ(QStringLiteral("Texte2"), 2040, 6024, 372, QColor(0, 128, 0));
    Etiquette3 = etiquette(QStringLiteral("Etiquette3"), 240, 2520, 2412, 252, 9);
    Texte3 = champ(QStringLiteral("Texte3"), 2880, 6024, 384, QColor(255, 0, 0));
    Texte4 = champ(QStringLiteral("Texte4"), 3360, 6036, 372, QColor(255, 0, 0));
    Texte5 = champ(QStringLiteral("Texte5"), 3840, 6024, 372, QColor(255, 0, 0));

    Commande10 = bouton(QStringLiteral("Commande10"), 240, 4440, 495);
    Commande3 = bouton(QStringLiteral("Commande3"), 960, 4440, 495);
    Commande2 = bouton(QStringLiteral("Commande2"), 1680, 4440, 495);
    Commande11 = bouton(QStringLiteral("Commande11"), 2400, 4440, 495);
    Commande10->setText(QStringLiteral("I<"));
    Commande3->setText(QStringLiteral("<"));
    Commande2->setText(QStringLiteral(">"));
    Commande11->setText(QStringLiteral(">I"));
    // The signs drawn say nothing to a screen reader.
    Commande10->setAccessibleName(QStringLiteral("First question"));
    Commande3->setAccessibleName(QStringLiteral("Previous question"));
    Commande2->setAccessibleName(QStringLiteral("Next question"));
    Commande11->setAccessibleName(QStringLiteral("Last question"));
    // Two buttons share each of the two middle places; until the first
    // change of mode the browsing ones lie in front.
    Commande9 = bouton(QStringLiteral("Commande9"), 3240, 4440, 1455);
    // Qt stacks a later sibling above an earlier one, so Commande4 covers Commande9 here and
    // Commande8 covers Commande12 below. Changing the order of creation would change which button
    // is seen at the start.
    Commande4 = bouton(QStringLiteral("Commande4"), 3240, 4440, 1455);
    Commande12 = bouton(QStringLiteral("Commande12"), 4800, 4440, 1455);
    Commande8 = bouton(QStringLiteral("Commande8"), 4800, 4440, 1455);
    Commande6 = bouton(QStringLiteral("Commande6"), 6960, 240, 1815);
    Commande5 = bouton(QStringLiteral("Commande5"), 6960, 960, 1815);
    Commande7 = bouton(QStringLiteral("Commande7"), 6960, 1680, 1815);
    Commande13 = bouton(QStringLiteral("Commande13"), 6960, 2520, 1815);
    Commande1 = bouton(QStringLiteral("Commande1"), 7080, 5520, 1695);

    std::tie(Label6, Label7) = logo(QStringLiteral("Label6"), 7335, 4485, QStringLiteral("Label7"), 7485, 4635, true);

    // An etched line between the fields and the file buttons, another under
    // the question field.
    Line1 = ligne(QStringLiteral("Line1"), 6480, 120, 15, 6240, QColor(128, 128, 128));
    Line2 = ligne(QStringLiteral("Line2"), 6510, 120, 15, 6240, Qt::white);
    Line3 = ligne(QStringLiteral("Line3"), 240, 1365, 6240, 15, QColor(128, 128, 128));
    Line4 = ligne(QStringLiteral("Line4"), 225, 1395, 6270, 15, Qt::white);

    Dialogue1 = new rt::DialogueCommun(this, QStringLiteral("Dialogue1"));
    controles.ajouterSansTaille(Dialogue1, rt::Genre::DialogueCommun);
    aide = ajouterCommande(QStringLiteral("aide"));

    connect(Commande10, &QPushButton::clicked, this, [this] { deplacer(Deplacement::Premiere); });
    connect(Commande3, &QPushButton::clicked, this, [this] { deplacer(Deplacement::Precedente); });
    connect(Commande2, &QPushButton::clicked, this, [this] { deplacer(Deplacement::Suivante); });
    connect(Commande11, &QPushButton::clicked, this, [this] { deplacer(Deplacement::Derniere); });
    connect(Commande4, &QPushButton::clicked, this, &Feuille1::nouvelle);
    connect(Commande9, &QPushButton::clicked, this, &Feuille1::valider);
    connect(Commande8, &QPushButton::clicked, this, &Feuille1::supprimer);
    connect(Commande12, &QPushButton::clicked, this, &Feuille1::annuler);
    connect(Commande5, &QPushButton::clicked, this, &Feuille1::creer);
    connect(Commande6, &QPushButton::clicked, this, &Feuille1::ouvrir);
    connect(Commande7, &QPushButton::clicked, this, &Feuille1::sauver);
    connect(Commande13, &QPushButton::clicked, this, &Feuille1::imprimer);
    connect(Commande1, &QPushButton::clicked, this, &Feuille1::fermer);
    // The Help menu has no items: a click on it answers.
    connect(aide, &QAction::triggered, this, &Feuille1::aide_qcm);
}

void Feuille1::chargerForme()
{
    vider_questions();
    nb_questions = 0;
    setWindowTitle(texte(T::Quiz));
    rt::setTitre(aide, texte(T::Help));
    etiquette1->setText(texte(T::Question) + QStringLiteral(" n°"));
    Etiquette4->setText(texte(T::TheQuizIncludes));
    Etiquette2->setText(texte(T::CorrectAnswer));
    Etiquette3->setText(texte(T::WrongAnswers));
    Commande4->setText(rt::legende(texte(T::New)));
    Commande9->setText(rt::legende(texte(T::Save)));
    Commande8->setText(rt::legende(texte(T::Delete)));
    Commande12->setText(rt::legende(texte(T::Delete)));
    // Both show "Delete": a screen reader tells them apart.
    Commande8->setAccessibleName(QStringLiteral("Delete the question"));
    Commande12->setAccessibleName(QStringLiteral("Delete what was typed"));
    // Each field is read by its label; the three wrong answers share one.
    Texte1->setAccessibleName(texte(T::Question));
    Etiquette2->setBuddy(Texte2);
    const std::array<QLineEdit*, 3> fausses{Texte3, Texte4, Texte5};
    // k runs from 0, so the names end in 1, 2 and 3.
    for (size_t k = 0; k < fausses.size(); ++k)
        fausses[k]->setAccessibleName(texte(T::WrongAnswers) + QStringLiteral(" %1").arg(k + 1));
    Commande6->setText(rt::legende(texte(T::OpenAQuiz)));
    Commande5->setText(rt::legende(texte(T::CreateAQuiz)));
    Commande7->setText(rt::legende(texte(T::SaveTheQuiz)));
    Commande13->setText(rt::legende(texte(T::PrintTheQuiz)));
    Commande1->setText(rt::legende(texte(T::End)));
    // The fields stay closed until creer or ouvrir calls activer_controles; eventFilter ignores
    // clicks in them until then.
    for (QLineEdit* t : champs())
        t->setEnabled(false);
}

// Acts on the release and still passes the event on, so the click also places the caret as usual.
// Repeating it while already in entry mode changes nothing.
bool Feuille1::eventFilter(QObject* o, QEvent* e)
{
    // A click in an enabled field starts editing the question shown.
    if (e->type() == QEvent::MouseButtonRelease) {
        for (QLineEdit* t : champs())
            if (o == t && t->isEnabled())
                mode_saisie();
    }
    return FormeEnfant::eventFilter(o, e);
}

// The clamp keeps the row within 0 to 51 whatever question_courante holds. Row 0 can come up:
// cancelling a new question when the count was 0 brings question_courante back to 0. Field k, from
// 0, is column k + 1.
void Feuille1::afficher_question()
{
    const auto& ligne = table_questions[std::clamp(question_courante, 0, 51)];
    const auto c = champs();
    for (int k = 0; k < 5; ++k)
        c[k]->setText(ligne[k + 1]);
    etiq_q->setText(QString::number(question_courante));
    etiq_nq->setText(QString::number(nb_questions));
}

bool Feuille1::verifier_question()
{
    // A field of blanks counts as filled.
    for (QLineEdit* t : champs()) {
        if (t->text().isEmpty()) {
            message(texte(T::QuestionNotValid));
            return false;
        }
    }
    return true;
}

// Checks nothing itself: deplacer and valider call verifier_question first, so a row is not
// overwritten with an incomplete question.
void Feuille1::stocker_champs()
{
    auto& ligne = table_questions[std::clamp(question_courante, 0, 51)];
    const auto c = champs();
    for (int k = 0; k < 5; ++k)
        ligne[k + 1] = c[k]->text();
}

// Browsing, file, print and End buttons are disabled together, so a question being typed cannot be
// left behind except through valider or annuler. The two buttons that share places with those are
// hidden, not just disabled, so that they do not cover them.
void Feuille1::mode_saisie()
{
    for (QPushButton* b : {Commande10, Commande3, Commande2, Commande11})
        b->setEnabled(false);
    Commande4->hide();
    Commande8->hide();
    for (QPushButton* b : {Commande9, Commande12}) {
        b->show();
        b->setEnabled(true);
    }
    for (QPushButton* b : {Commande6, Commande5, Commande7, Commande13, Commande1})
        b->setEnabled(false);
}

// The mirror of mode_saisie: a button added to one of its lists has to be added here too, or it
// would stay disabled after the first entry.
void Feuille1::mode_consultation()
{
    for (QPushButton* b : {Commande10, Commande3, Commande2, Commande11})
        b->setEnabled(true);
    for (QPushButton* b : {Commande4, Commande8}) {
        b->show();
        b->setEnabled(true);
    }
    Commande9->hide();
    Commande12->hide();
    for (QPushButton* b : {Commande6, Commande5, Commande7, Commande13, Commande1})
        b->setEnabled(true);
}

// Opens what chargerForme left closed, once there is a quiz to work on. It also enables the
// browsing buttons and shows Commande8, so a caller that wants entry mode must call mode_saisie
// afterwards.
void Feuille1::activer_controles()
{
    for (QLineEdit* t : champs())
        t->setEnabled(true);
    for (QPushButton* b : {Commande10, Commande3, Commande2, Commande11, Commande4, Commande8, Commande7,
                           Commande13})
        b->setEnabled(true);
    Commande8->show();
}

// Empties the boxes but not the table, and refreshes both counters; creer empties the table
// separately.
void Feuille1::vider_champs()
{
    for (QLineEdit* t : champs())
        t->clear();
    etiq_q->setText(QString::number(question_courante));
    etiq_nq->setText(QString::number(nb_questions));
}

void Feuille1::vider_questions()
{
    for (int i = 1; i <= kMaxQuestionsQcm; ++i)
        for (int k = 1; k <= 5; ++k)
            table_questions[i][k].clear();
}

// The fields are stored before question_courante changes; the other way round they would overwrite
// the row moved to. An incomplete question blocks the move. With 3 questions, Previous from 1
// gives 0 and wraps to 3, and Next from 3 gives 4 and wraps to 1.
void Feuille1::deplacer(Deplacement d)
{
    if (!verifier_question())
        return;
    stocker_champs();
    // The moves wrap round at both ends.
    switch (d) {
    case Deplacement::Premiere:
        question_courante = 1;
        break;
    case Deplacement::Precedente:
        if (--question_courante <= 0)
            question_courante = nb_questions;
        break;
    case Deplacement::Suivante:
        if (++question_courante > nb_questions)
            question_courante = 1;
        break;
    case Deplacement::Derniere:
        question_courante = nb_questions;
        break;
    }
    afficher_question();
}

void Feuille1::nouvelle()
{
    const rt::EnCours enCours(this, __func__);
    if (!enCours)
        return;
    // The count is raised before the test, so the refusal has to put it back to the maximum.
    if (++nb_questions > kMaxQuestionsQcm) {
        message(texte(T::Maxi50Questions));
        nb_questions = kMaxQuestionsQcm;
        return;
    }
    // Tells annuler that the last question was only just added and may be taken back; valider
    // clears it.
    nouvelle_en_attente = true;
    mode_saisie();
    question_courante = nb_questions;
    for (QLineEdit* t : champs())
        t->clear();
    // Fills the fields from the row the new question takes, so that row, and not the clearing
    // above, decides what they finally show.
    afficher_question();
}

void Feuille1::valider()
{
    const rt::EnCours enCours(this, __func__);
    if (!enCours)
        return;
    // An incomplete question leaves the form in entry mode with the typed text still in the
    // fields.
    if (!verifier_question())
        return;
    stocker_champs();
    nouvelle_en_attente = false;
    mode_consultation();
}

void Feuille1::annuler()
{
    const rt::EnCours enCours(this, __func__);
    if (!enCours)
        return;
    mode_consultation();
    // Otherwise the fields keep what was typed: a later move stores it.
    if (nouvelle_en_attente) {
        nouvelle_en_attente = false;
        --nb_questions;
        question_courante = nb_questions;
        afficher_question();
    }
}

void Feuille1::supprimer()
{
    const rt::EnCours enCours(this, __func__);
    if (!enCours)
        return;
    if (nb_questions == 0)
        return;
    if (!question(texte(T::DeleteThisQuestion)))
        return;
    // The last question has none after it to move up, so its row is emptied and the one before is
    // shown.
    if (question_courante == nb_questions) {
        for (int k = 1; k <= 5; ++k)
            table_questions[question_courante][k].clear();
        question_courante = std::max(1, question_courante - 1);
    } else {
        // Every later question moves up one row; the last takes the row
        // after the quiz.
        for (int i = std::max(question_courante, 0); i <= nb_questions && i < 51; ++i)
            for (int k = 1; k <= 5; ++k)
                table_questions[i][k] = table_questions[i + 1][k];
    }
    // Deleting the sole question empties it but leaves the count at 1.
    nb_questions = std::max(1, nb_questions - 1);
    afficher_question();
}

void Feuille1::creer()
{
    const rt::EnCours enCours(this, __func__);
    if (!enCours)
        return;
    // Five is also the least that sauver accepts, so a smaller quiz is dropped without a question.
    if (nb_questions >= 5)
        proposer_sauvegarde_qcm();
    vider_questions();
    // A new quiz counts one question from the start, still blank, which is the one being typed.
    nb_questions = 1;
    question_courante = 1;
    // Must come before mode_saisie, which then disables the browsing and file buttons again and
    // hides Commande8.
    activer_controles();
    mode_saisie();
    vider_champs();
    Texte1->setFocus();
}

void Feuille1::ouvrir()
{
    const rt::EnCours enCours(this, __func__);
    if (!enCours)
        return;
    // Asked before the dialog opens. A save made here sets g.fichier_qcm, so the dialog below
    // starts in the folder of that file.
    if (nb_questions >= 5)
        proposer_sauvegarde_qcm();
    if (!Dialogue1->ouvrir(dossierDialogue(), kFiltre))
        return;
    g.fichier_qcm = Dialogue1->FileName;
    // lire_qcm fills just the rows it gets, so without this the rows of a longer earlier quiz
    // would remain behind a shorter one.
    vider_questions();
    lire_qcm();
    activer_controles();
}

void Feuille1::lire_qcm()
{
    LectureQcm l;
    const EtatFichierQcm etat = lire_fichier_qcm(g.fichier_qcm, l);
    // The questions read, and the lines of a question dropped at the end.
    for (qsizetype i = 0; i < l.questions.size() && i < kMaxQuestionsQcm; ++i)
        for (int k = 0; k < 5; ++k)
            table_questions[i + 1][k + 1] = l.questions.at(i)[k];
    // The count is the reader's, not the size of its list. When the list is longer, the extra
    // lines wait in the row after the quiz, where nouvelle will show them.
    nb_questions = l.nombre;
    question_courante = 1;
    if (etat == EtatFichierQcm::Lu) {
        setWindowTitle(g.fichier_qcm);
    } else {
        // Nothing of the quiz shown before is held any more: the editor
        // shows an empty quiz under its own caption.
        setWindowTitle(texte(T::Quiz));
        message(etat == EtatFichierQcm::Absent ? texte(T::FileBlank) + g.fichier_qcm + texte(T::DontExist)
                                               : texte(T::ReadingError) + g.fichier_qcm);
    }
    afficher_question();
}

// Columns 1 to 5 of the table become entries 0 to 4 of the question written, the reverse of the
// shift in lire_qcm. A failure is reported here, before false is returned.
bool Feuille1::ecrire_qcm()
{
    QList<QuestionQcm> questions;
    for (int i = 1; i <= nb_questions; ++i) {
        QuestionQcm q;
        for (int k = 0; k < 5; ++k)
            q[k] = table_questions[i][k + 1];
        questions.append(q);
    }
    QString raison;
    if (!ecrire_fichier_qcm(g.fichier_qcm, questions, &raison)) {
        message_enregistrement(g.fichier_qcm, raison);
        return false;
    }
    return true;
}

void Feuille1::sauver()
{
    const rt::EnCours enCours(this, __func__);
    if (!enCours)
        return;
    if (nb_questions < 5) {
        message(texte(T::FiveQuestionsNeeded));
        return;
    }
    if (!Dialogue1->enregistrer(dossierDialogue(), kFiltre))
        return;
    QString chemin = Dialogue1->FileName;
    // The comparison is made in capitals, so "animaux.qcm" and "ANIMAUX.QCM" stay as they are
    // while "animaux" becomes "animaux.qcm".
    if (rt::majuscules(rt::Right(chemin, 4)) != QLatin1String(".QCM"))
        chemin += QStringLiteral(".qcm");
    g.fichier_qcm = chemin;
    ecrire_qcm();
}

void Feuille1::proposer_sauvegarde_qcm()
{
    if (!question(texte(T::SaveCurrentQuiz)))
        return;
    // The open dialog, which takes any name typed in it.
    if (!Dialogue1->ouvrir(dossierDialogue(), kFiltre, false))
        return;
    g.fichier_qcm = Dialogue1->FileName;
    ecrire_qcm();
}

void Feuille1::fermer()
{
    const rt::EnCours enCours(this, __func__);
    if (!enCours)
        return;
    // The test is on the number of questions, not on changes, so the offer also comes for a quiz
    // just saved.
    if (nb_questions >= 5)
        proposer_sauvegarde_qcm();
    rt::Registre::decharger(this);
}

void Feuille1::aide_qcm()
{
    message(texte(T::FileForTheQuiz) + QStringLiteral(". ") + texte(T::FiveQuestionsNeeded));
}

// Prints the stored rows, not the fields. mode_saisie disables the Print button, so a question has
// to be validated or cancelled before this can be clicked.
void Feuille1::imprimer()
{
    rt::setPointeurEcran(rt::Pointeur::Sablier);
    rt::Imprimante& p = rt::Imprimante::instance();
    p.abandonner();
    p.setUnite(rt::UnitePapier::Caracteres);
    p.setGras(false);
    p.setTaillePolice(12);
    // Fifty questions run over several sheets.
    p.setPagesAutomatiques(true);
    p.setCurrentY(1);
    p.setCurrentX(1);
    p.Print(texte(T::QuestionsFromTheQuiz) + g.fichier_qcm);
    p.Print(p.regle());
    for (int i = 1; i <= nb_questions; ++i) {
        const auto& ligne = table_questions[i];
        // Bold is set again for each question, because the answers below it switch it off.
        p.setGras(true);
        p.Print(QString());
        p.Print(QString::number(i) + QLatin1Char(' ') + ligne[1]);
        p.setGras(false);
        for (int k = 2; k <= 5; ++k)
            p.Print(ligne[k]);
    }
    rt::terminer_impression();
    // Puts back the arrow in place of the hourglass set at the start; a way out added above would
    // have to do the same.
    rt::setPointeurEcran(rt::Pointeur::Fleche);
}

} // namespace kal
