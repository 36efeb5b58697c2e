/*
 * Runs a multiple-choice quiz read from a .qcm file, putting back into play each question until it
 * is answered right. A quiz starts from the current text's own file or from a click in the list;
 * both ways go through lire_qcm, then demarrer, then tirer_question. From there Etiquette10_Click
 * judges an answer and Suivante_Click draws the next question, until the reserve is empty or the
 * pupil ends. m_quiz tells whether a quiz is running, reponse_donnee whether the question shown
 * has been judged, and position_tiree links the draw to the later removal from the reserve.
 */
#include "games/qcm.h"

#include "app/etat.h"
#include "app/feuille1.h"
#include "app/impression.h"
#include "app/textes_ui.h"
#include "exercises_text/images_recons.h"
#include "exercises_text/notes.h"
#include "exercises_text/outils_phrases.h"
#include "exercises_text/wflash.h"
#include "games/images_qcm.h"
#include "pupils/bibliotheque.h"
#include "runtime/boite_texte.h"
#include "runtime/chemins.h"
#include "runtime/couleurs.h"
#include "runtime/fichiers.h"
#include "runtime/hasard.h"
#include "runtime/imprimante.h"
#include "runtime/listes_triees.h"
#include "runtime/messages.h"
#include "runtime/nombres.h"
#include "runtime/pointeur.h"
#include "utilities/fichier_qcm.h"

#include <QPointer>

namespace tav {

namespace {

const QColor kBouton(217, 239, 34);
const QColor kFond(183, 166, 234);
const QColor kBande(255, 255, 128);
const QColor kEncreQuestion(128, 0, 128);
const QColor kFondCompteur(255, 255, 0);
const QColor kEncreCompteur(0, 0, 255);
const QColor kEncreLegende(192, 64, 0);

// Palette colours of the answers.
constexpr int kNoir = 0;
constexpr int kVert = 2;
constexpr int kRougeClair = 12;
constexpr int kBlanc = 15;

// What the question and the answers show until a quiz starts.
constexpr int kTraitsQuestion = 87;
constexpr int kTraitsReponse = 81;

// The answer boxes' tops, in twips.
constexpr double kHautsReponses[4] = {1800, 2640, 3480, 4320};

// A row of "-" as long as the design's, but never longer than the label
// shows at its font.
QString traits(const QLabel* e, int nombre)
{
    const QFontMetrics fm(e->font());
    int place = e->contentsRect().width() - 2 * e->margin();
    // With a frame and no indent set, QLabel indents its text by half the width of an "x", so that
    // much is lost to the dashes; centred text is spared the deduction.
    if (e->frameWidth() > 0 && e->indent() < 0 && !(e->alignment() & Qt::AlignHCenter))
        place -= fm.horizontalAdvance(QLatin1Char('x')) / 2;
    int n = nombre;
    // Shortens by one dash at a time until the row fits: where 60 fit, a request for 87 gives 60.
    // It stops at one dash even in a label too narrow for it.
    while (n > 1 && fm.boundingRect(QRect(), 0, QString(n, QLatin1Char('-'))).width() > place)
        --n;
    return QString(n, QLatin1Char('-'));
}

QString nombre(int n) { return QString::number(n); }

// The group's own folder, ending with "/"; the program folder when no group
// is chosen.
QString dossier_groupe()
{
    const QString nom = nom_groupe(g.fichier_groupe);
    if (!rt::nomSimple(nom))
        return g.dossier_appli;
    return rt::resoudre(g.dossier_appli, nom) + QLatin1Char('/');
}

} // namespace

QString qcm::dossier_des_qcm()
{
    // One .qcm file in the group's folder is enough to choose it. offrir_liste fills the list from
    // this folder and Fichier1_Click resolves the clicked name against it, so both must keep
    // asking here.
    const QString groupe = dossier_groupe();
    if (!rt::fichiersTries(groupe, QStringLiteral("*.qcm")).isEmpty())
        return groupe;
    return g.dossier_appli;
}

qcm::qcm() : FenetreExercice(QString::fromUtf8(NOM), QString(), 9510, 7590, 1065)
{
    rt::TableControles& t = controles;
    auto image = [&](const QString& nom, const PlaceTwips& r, const QPixmap& p) {
        return image_phrases(t, zone, nom, r, p);
    };
    auto compteur = [&](QWidget* parent, const QString& nom, const PlaceTwips& r, double taille,
                        const QColor& fond, Qt::Alignment alignement) {
        QLabel* e = etiquette_phrases(t, parent, nom, r, taille);
        e->setFrameShape(QFrame::Box);
        e->setAlignment(alignement | Qt::AlignVCenter);
        rt::setFond(e, fond);
        rt::setEncre(e, kEncreCompteur);
        e->setText(QStringLiteral("0"));
        return e;
    };
    auto legende = [&](QWidget* parent, const QString& nom, const PlaceTwips& r, double taille) {
        QLabel* e = etiquette_phrases(t, parent, nom, r, taille);
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return e;
    };
    auto bulleTexte = [&](const QString& nom, const PlaceTwips& r, double taille, Qt::Alignment alignement) {
        QLabel* e = etiquette_phrases(t, zone, nom, r, taille);
        e->setWordWrap(true);
        e->setAlignment(alignement);
        e->hide();
        return e;
    };

    // Left column: the counters of the questions, the robot and its bubble,
    // the file list.
    Etiquette7 = legende(zone, QStringLiteral("Etiquette7"), {540, 45, 1500, 255}, 9);
    Etiquette5 = compteur(zone, QStringLiteral("Etiquette5"), {2070, 90, 405, 300}, 9, kBande, Qt::AlignRight);
    Etiquette8 = legende(zone, QStringLiteral("Etiquette8"), {30, 420, 1995, 420}, 8.25);
    Etiquette6 = compteur(zone, QStringLiteral("Etiquette6"), {2055, 495, 420, 300}, 9, kBande, Qt::AlignRight);

    // Siblings created later lie above earlier ones, so the bubble must come before the four texts
    // placed on it. These share its space: the handlers hide one before or as they show another.
    bulle = image(QStringLiteral("bulle"), {60, 825, 2505, 2025}, images_qcm::bulle());
    serie = bulleTexte(QStringLiteral("série"), {540, 1230, 1455, 615}, 12, Qt::AlignLeft | Qt::AlignTop);
    repondre = bulleTexte(QStringLiteral("répondre"), {585, 975, 1485, 1020}, 12, Qt::AlignLeft | Qt::AlignTop);
    oui = bulleTexte(QStringLiteral("oui"), {765, 1230, 1095, 495}, 18, Qt::AlignCenter);
    non = bulleTexte(QStringLiteral("non"), {585, 1260, 1455, 495}, 18, Qt::AlignLeft | Qt::AlignTop);

    // The robot's poses at one place, from back to front.
    const PlaceTwips robot{240, 2880, 1050, 975};
    Dessin3 = image(QStringLiteral("Dessin3"), robot, images_qcm::robot_content());
    Dessin1 = image(QStringLiteral("Dessin1"), robot, images_qcm::robot(false, false));
    dessin2 = image(QStringLiteral("dessin2"), robot, images_qcm::robot(true, false));
    Dessin4 = image(QStringLiteral("Dessin4"), robot, images_qcm::robot(true, true));
    Dessin5 = image(QStringLiteral("Dessin5"), robot, images_qcm::robot(false, true));
    mainh = image(QStringLiteral("mainh"), {1560, 2880, 840, 975}, images_qcm::main_vers_les_reponses());
    hand = image(QStringLiteral("hand"), {0, 3840, 750, 1275}, images_qcm::main_vers_le_bas(0));
    handbis = image(QStringLiteral("handbis"), {0, 3840, 555, 1200}, images_qcm::main_vers_le_bas(1));
    for (QLabel* e : {Dessin3, Dessin5, mainh})
        e->hide();

    Fichier1 = new rt::ListeFichiers(zone, QStringLiteral("Fichier1"));
    Fichier1->setAccessibleName(QStringLiteral("Quizzes"));
    t.police(t.ajouter(Fichier1, rt::Genre::Liste, 0, 4920, 2610, 990), QStringLiteral("Arial"), 9);
    rt::setFond(Fichier1, Qt::white);
    rt::setEncre(Fichier1, Qt::black);

    // Right part: the question over its band, the four answers.
    Etiquette9 = etiquette_phrases(t, zone, QStringLiteral("Etiquette9"), {2610, -30, 9375, 6135}, 8.25);
    // The background and this band are created before the question and the answers, which would
    // otherwise be covered by them.
    Etiquette2 = etiquette_phrases(t, zone, QStringLiteral("Etiquette2"), {2610, -30, 9530, 1590}, 8.25);
    rt::setFond(Etiquette2, kBande);

    question = etiquette_active(t, zone, QStringLiteral("question"), 0, {3300, 204, 6132, 1200}, 12);
    // Quiz text comes from a file and must appear as typed. With QLabel's automatic format, a
    // question about an HTML tag could be rendered as markup instead of showing the tag.
    question->setTextFormat(Qt::PlainText);
    question->setWordWrap(true);
    question->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    rt::setFond(question, kBande);
    rt::setEncre(question, kEncreQuestion);

    suite = bouton_phrases(t, zone, QStringLiteral("suite"), {2700, 765, 555, 705});
    t.police(*t.trouver(suite), QStringLiteral("Arial"), 12);
    suite->setText(QStringLiteral(">"));
    suite->setAccessibleName(QStringLiteral("Next question")); // the sign says nothing to a screen reader
    vox = bouton_phrases(t, zone, QStringLiteral("vox"), {2700, 30, 405, 375});
    // Speech is silent in this program: the button never shows.
    vox->hide();

    for (int i = 0; i < 4; ++i) {
        EtiquetteActive* e = etiquette_active(t, zone, QStringLiteral("Etiquette10(%1)").arg(i), i,
                                              {2880, kHautsReponses[i], 6252, 612}, 12);
        e->setTextFormat(Qt::PlainText);
        e->setFrameShape(QFrame::Box);
        e->setWordWrap(true);
        e->setAlignment(Qt::AlignCenter);
        rt::setFond(e, Qt::white);
        // The boxes stay dead while they show dashes; demarrer enables them once there are answers
        // to click.
        e->setEnabled(false);
        // One slot serves the four boxes and uses the number it receives as an index into
        // Etiquette10, so the boxes must be appended in the order of i.
        connect(e, &EtiquetteActive::clic, this, &qcm::Etiquette10_Click);
        Etiquette10 << e;
    }

    // The bottom strip.
    imp = etiquette_active(t, Picture1, QStringLiteral("imp"), 0, {3060, 450, 510, 465}, 8.25);
    imp->setPixmap(images_recons::imprimante());
    imp->setScaledContents(true);
    imp->setCursor(Qt::PointingHandCursor);
    imp->hide();
    Etiquette11 = legende(Picture1, QStringLiteral("Etiquette11"), {3750, 435, 1875, 285}, 8.25);
    score = compteur(Picture1, QStringLiteral("score"), {5700, 405, 600, 255}, 9, kFondCompteur, Qt::AlignHCenter);
    Etiquette3 = legende(Picture1, QStringLiteral("Etiquette3"), {3675, 690, 1920, 270}, 8.25);
    ncoup = compteur(Picture1, QStringLiteral("ncoup"), {5700, 690, 600, 255}, 9, kFondCompteur, Qt::AlignHCenter);
    for (QLabel* e : {Etiquette11, Etiquette3})
        rt::setEncre(e, kEncreLegende);
    Suivante = bouton_phrases(t, Picture1, QStringLiteral("Suivante"), {6660, 450, 1272, 408});
    Commande1 = bouton_phrases(t, Picture1, QStringLiteral("Commande1"), {8475, 450, 1100, 432});

    Minuterie1 = new rt::Minuterie(this, QStringLiteral("Minuterie1"));
    Minuterie2 = new rt::Minuterie(this, QStringLiteral("Minuterie2"));
    Minuterie3 = new rt::Minuterie(this, QStringLiteral("Minuterie3"));
    for (rt::Minuterie* m : {Minuterie1, Minuterie2, Minuterie3})
        t.ajouterSansTaille(m, rt::Genre::Minuterie);

    // This window has no instructions of its own.
    aide->setText(QStringLiteral("aide"));
    aide->setEnabled(false);

    // A quiz is taken by a click, or from the keyboard by Enter on it (the
    // arrows only move among the files).
    for (auto signal : {&QListWidget::itemClicked, &QListWidget::itemActivated}) {
        // A single gesture can send both signals, since itemActivated may also come from a click
        // or a double click, depending on the platform. Once the first has started the quiz,
        // Fichier1_Click drops the second because m_quiz is set.
        connect(Fichier1, signal, this, [this](QListWidgetItem* item) {
            if (item)
                Fichier1_Click(item->text());
        });
    }
    connect(question, &EtiquetteActive::clic, this, &qcm::question_Click);
    connect(imp, &EtiquetteActive::clic, this, &qcm::imp_Click);
    connect(suite, &QPushButton::clicked, this, &qcm::suite_Click);
    connect(Suivante, &QPushButton::clicked, this, &qcm::Suivante_Click);
    connect(Commande1, &QPushButton::clicked, this, &qcm::Commande1_Click);
    setBoutonFin(Commande1);
    connect(Minuterie1, &rt::Minuterie::tick, this, &qcm::Minuterie1_Timer);
    connect(Minuterie2, &rt::Minuterie::tick, this, &qcm::Minuterie2_Timer);
    connect(Minuterie3, &rt::Minuterie::tick, this, &qcm::Minuterie3_Timer);

    // The scaling step: no control here has a bold font.
    mettreAEchelle();
    // The dashes are set after the scaling because traits measures the label's width and font as
    // they stand.
    question->setText(traits(question, kTraitsQuestion));
    for (EtiquetteActive* e : std::as_const(Etiquette10))
        e->setText(traits(e, kTraitsReponse));
}

// ---- Load -------------------------------------------------------------------------

void qcm::charger()
{
    for (QPushButton* b : {Commande1, Suivante, suite})
        rt::setFond(b, kBouton);
    rt::setFond(Etiquette9, kFond);
    Commande1->setText(texte(86));   // "End"
    Suivante->setText(texte(138));   // "Next"
    Etiquette11->setText(texte(104)); // "correct answers:"
    Etiquette3->setText(texte(103)); // "number of tries:"
    repondre->setText(texte(132));   // "Click on the answer"
    serie->setText(texte(133));      // "Choose a file"
    Etiquette7->setText(texte(134)); // "question n°"
    Etiquette8->setText(texte(135)); // "there are:"
    oui->setText(texte(136));        // "YES!"
    non->setText(texte(137));        // "NO!"

    lettres_questions.clear();
    // Each question gets one character, its number plus 64: 1 is "A", 26 is "Z", 27 is "[". They
    // are never shown; one character per question lets the reserve be a string from which a
    // position is removed, and tirer_question subtracts 64 to get the number back.
    for (int k = 1; k <= kMaxQuestions; ++k)
        lettres_questions += QChar(64 + k);
    reponse_donnee = 0;
    nom_qcm.clear();

    // At most one of the three timers runs at a time: Minuterie1 while a quiz is being chosen,
    // Minuterie2 while an answer is awaited, Minuterie3 after a wrong answer.
    Minuterie1->setInterval(500);
    Minuterie2->setInterval(400);
    Minuterie3->setInterval(300);
    Minuterie2->setEnabled(false);
    Minuterie3->setEnabled(false);
    Minuterie1->setEnabled(true);

    // The program folder's drive would be made current here; paths on this
    // platform carry no drive.
    Suivante->hide();
    suite->setEnabled(false);
    Dessin3->hide();
    // The count starts at 1 because it counts questions shown and the first one is drawn without
    // passing through Suivante_Click. Ten questions all answered right thus end at 10 tries and 10
    // right answers.
    nb_essais = 1;
    nb_bonnes = 0;

    rt::setFond(zone, rt::QBColor(kBlanc));
    show();
    for (QWidget* w : std::initializer_list<QWidget*>{Etiquette2, Etiquette3, Etiquette5, Etiquette6, Etiquette7,
                                                      Etiquette8, Etiquette9, Etiquette11, score, ncoup, serie,
                                                      Dessin1, dessin2, Dessin4, hand, handbis, question, bulle})
        w->show();
    for (EtiquetteActive* e : Etiquette10)
        e->show();
    rt::setPointeurEcran(rt::Pointeur::Fleche);

    const QString base = base_du_texte();
    nom_qcm = base + QStringLiteral(".qcm");

    // The text's own quiz, in the group's library, starts at once.
    if (g.bibliotheque_groupe == 1 && !base.isEmpty()
        && rt::lisible(rt::resoudre(dossier_groupe(), nom_qcm))) {
        // Nothing is left to do after this call, as it offers the list itself when the file is
        // refused. Testing that the file is readable first spares a text without a quiz the
        // message of lire_qcm.
        ouvrir_qcm_texte();
        return;
    }
    offrir_liste();
}

void qcm::offrir_liste()
{
    Fichier1->setMotif(QStringLiteral("*.qcm"));
    Fichier1->setDossier(dossier_des_qcm());
}

void qcm::resizeEvent(QResizeEvent* e)
{
    // Both labels keep their left edge, 2610 twips, and take the rest of the width: an area 9510
    // twips wide leaves them 6900. In an area narrower than that edge the width stops at 0 instead
    // of going negative.
    FenetreExercice::resizeEvent(e);
    // The background and the question's band run to the window's right
    // edge whatever its width.
    for (QLabel* fond : {Etiquette9, Etiquette2})
        if (rt::Controle* c = controles.trouver(fond))
            controles.placer(*c, c->gauche, c->haut, std::max(0.0, rt::enTwips(zone->width()) - c->gauche),
                             c->hauteur);
}

// ---- Choosing and reading a quiz ----------------------------------------------------

void qcm::robotAttentif()
{
    // Swaps the waving timer for the one that blinks the robot alone. Dessin4 is shown first
    // because alterner does nothing when both poses are hidden.
    Minuterie1->setEnabled(false);
    Dessin4->show();
    Minuterie2->setEnabled(true);
}

void qcm::ouvrir_qcm_texte()
{
    robotAttentif();
    const QString base = base_du_texte() + QStringLiteral(".qcm");
    // This form with a backslash is for people to read, in the title, the message and the
    // worksheet's heading. The file itself is opened from the folder and the bare name.
    nom_qcm = nom_groupe(g.fichier_groupe) + QLatin1Char('\\') + base;
    setWindowTitle(QStringLiteral("Quiz:...\\") + nom_qcm);
    if (lire_qcm(rt::resoudre(dossier_groupe(), base)))
        demarrer();
    else
        offrir_liste();
}

void qcm::Fichier1_Click(const QString& nom)
{
    // While a quiz runs, a further choice would overwrite table_qcm under the question on screen.
    // After a refused file m_quiz is still false and the list still there, so another file can be
    // chosen.
    if (finEnCours() || m_quiz)
        return;
    robotAttentif();
    nom_qcm = nom;
    if (lire_qcm(rt::resoudre(dossier_des_qcm(), nom)))
        demarrer();
}

bool qcm::lire_qcm(const QString& chemin)
{
    // A file that cannot be opened holds no question.
    kal::LectureQcm lecture;
    // Rows and columns shift from base 0 to base 1: questions[0][1] becomes table_qcm[1][2]. In
    // the table, column 1 is the question, column 2 the right answer and columns 3 to 5 the wrong
    // ones. Questions beyond kMaxQuestions are dropped.
    kal::lire_fichier_qcm(chemin, lecture);
    nb_questions_lues = std::min(lecture.nombre, kMaxQuestions);
    for (int k = 1; k <= nb_questions_lues; ++k)
        for (int c = 1; c <= 5; ++c)
            table_qcm[k][c] = lecture.questions.at(k - 1).at(c - 1);
    // The table has already been overwritten when a file is refused here, so callers must not
    // start a quiz on false.
    if (nb_questions_lues < kMinQuestions) {
        rt::MsgBox(QStringLiteral("Le fichier ") + nom_qcm + QStringLiteral(" n'est pas conforme!"));
        return false;
    }
    return true;
}

void qcm::demarrer()
{
    m_quiz = true;
    Fichier1->hide();
    // The printer picture appears when the main window exists and its imp_exo action is ticked;
    // otherwise it keeps the hidden state the constructor gave it.
    if (Feuille1* f = rt::existante<Feuille1>())
        if (QAction* a = f->action(QStringLiteral("imp_exo")); a && a->isChecked())
            imp->show();
    serie->hide();
    repondre->show();
    mainh->show();
    hand->hide();
    handbis->hide();
    ncoup->setText(nombre(nb_essais));
    // From here on nb_restantes equals the length of reserve_questions, and the two must change
    // together. Twelve questions give 12 and the letters "A" to "L".
    nb_restantes = nb_questions_lues;
    reserve_questions = lettres_questions.left(nb_questions_lues);
    for (EtiquetteActive* e : Etiquette10)
        e->setEnabled(true);
    tirer_question();
}

// ---- Questions and answers ------------------------------------------------------------

QList<int> qcm::ordre_reponses()
{
    // Draws the four answer columns without repetition, taking each one out of the string. Draws
    // of 0.6, 0, 0.5 and 0.2 pick places 3, 1, 2 and 1, which gives the order 4, 2, 5, 3. The
    // place stays within 1 to k as long as Rnd is at least 0 and below 1.
    QString colonnes = QStringLiteral("2345");
    QList<int> ordre;
    for (int k = 4; k >= 1; --k) {
        const auto j = static_cast<qsizetype>(rt::Int(1 + static_cast<double>(rt::Rnd()) * k));
        ordre << colonnes.at(j - 1).digitValue();
        colonnes.remove(j - 1, 1);
    }
    return ordre;
}

void qcm::tirer_question()
{
    if (nb_restantes <= 0)
        return;
    for (EtiquetteActive* e : Etiquette10)
        e->setEnabled(true);
    rt::Randomize();
    // The draw is a place in the reserve, not a question number. With "ACF" left, a draw of 0.5
    // gives Int(2.5) = 2, hence "C", question 3. The place is kept because a right answer removes
    // that very character.
    position_tiree = static_cast<int>(rt::Int(nb_restantes * static_cast<double>(rt::Rnd()) + 1));
    question_tiree = reserve_questions.at(position_tiree - 1).unicode() - 64;
    const auto& ligne = table_qcm[question_tiree];
    question->setText(ligne[1]);
    const QList<int> ordre = ordre_reponses();
    for (int i = 0; i < 4; ++i) {
        Etiquette10[i]->setText(ligne[ordre[i]]);
        // Undoes the red and green left by the previous answer.
        rt::setEncre(Etiquette10[i], rt::QBColor(kNoir));
    }
    // The number shown is the question's rank in the file, so it jumps about as questions are
    // drawn; the total stays the same throughout the quiz.
    Etiquette5->setText(nombre(question_tiree));
    Etiquette6->setText(nombre(nb_questions_lues));
}

void qcm::Etiquette10_Click(int i)
{
    // Once an answer is judged, further clicks are ignored until the next question. Without this,
    // a second click on the right box would raise the score again and take another question out of
    // the reserve.
    if (finEnCours() || !m_quiz || reponse_donnee == 1 || i < 0 || i >= Etiquette10.size())
        return;
    mainh->hide();
    Minuterie2->setEnabled(false);
    dessin2->hide();
    Dessin4->hide();
    repondre->hide();

    // Compared as it is written, case and blanks included: a box showing
    // the same text as the right answer is right too.
    const QString& juste = table_qcm[question_tiree][2];
    if (Etiquette10[i]->text() != juste) {
        // A miss leaves the reserve alone, so the question can be drawn again, even immediately.
        // The right answer is also shown in green.
        rt::setEncre(Etiquette10[i], rt::QBColor(kRougeClair));
        non->show();
        oui->hide();
        // Dessin1 has to be visible before Minuterie3 starts, as alterner needs one pose to begin
        // from.
        Dessin1->show();
        Minuterie3->setEnabled(true);
        for (EtiquetteActive* e : Etiquette10)
            if (e->text() == juste)
                rt::setEncre(e, rt::QBColor(kVert));
    } else {
        // Removal goes by the place drawn, which holds good because no other draw has taken place
        // since. Taking place 2 out of "ACF" leaves "AF", and nb_restantes follows from 3 to 2.
        reserve_questions.remove(position_tiree - 1, 1);
        --nb_restantes;
        ++nb_bonnes;
        oui->show();
        non->hide();
        Dessin3->show();
        Dessin1->hide();
        rt::setEncre(Etiquette10[i], rt::QBColor(kVert));
    }
    Suivante->show();
    suite->setEnabled(true);
    score->setText(nombre(nb_bonnes));
    reponse_donnee = 1;

    if (nb_restantes == 0) {
        // Events go on being handled while the message is open, so the window may be gone when it
        // closes. The QPointer then reads null and the end is not run on a destroyed object.
        QPointer<qcm> moi(this);
        rt::MsgBox(texte(86) + QStringLiteral(": ") + texte(38)); // "End: Quiz"
        if (moi)
            Commande1_Click();
    }
}

void qcm::Suivante_Click()
{
    if (finEnCours() || !m_quiz)
        return;
    // Reopens the answer boxes to Etiquette10_Click, which ignores clicks while this is 1.
    reponse_donnee = 0;
    oui->hide();
    non->hide();
    repondre->show();
    for (QLabel* e : {Dessin1, Dessin3, Dessin5})
        e->hide();
    mainh->show();
    Minuterie2->setEnabled(true);
    Minuterie3->setEnabled(false);
    // Both poses are shown again after the answer hid them; the first tick of Minuterie2 hides
    // Dessin4 and leaves dessin2.
    dessin2->show();
    Dessin4->show();

    // Every question not yet answered right is in play, the one just shown
    // included.
    tirer_question();

    Suivante->hide();
    suite->setEnabled(false);
    // The try is counted when the question is shown, not when it is answered. Ten questions with
    // two misses on the way therefore end at 12 tries for 10 right answers.
    ++nb_essais;
    ncoup->setText(nombre(nb_essais));
}

void qcm::suite_Click()
{
    if (!m_quiz)
        return;
    reponse_donnee = 0;
    Suivante_Click();
}

void qcm::question_Click()
{
    // Before a quiz has started there is no question to draw from.
    if (!m_quiz)
        return;
    // A click on the question moves on even when it has not been answered. The skipped question
    // stays in the reserve, and the new one counts as a further try.
    reponse_donnee = 0;
    Suivante_Click();
}

// ---- End ------------------------------------------------------------------------------

void qcm::Commande1_Click()
{
    if (!commencerFin())
        return;
    rt::setPointeurEcran(rt::Pointeur::Fleche);
    for (rt::Minuterie* m : {Minuterie1, Minuterie2, Minuterie3})
        m->setEnabled(false);

    // Held in a QPointer because the window is closed between here and the last use; it reads null
    // if the main window has gone in the meantime.
    QPointer<Feuille1> f = rt::existante<Feuille1>();
    // A mark needs more than one question shown.
    if (nb_essais > 1) {
        g.resultats_a_sauver = 1;
        // The cast drops the decimals rather than rounding: 16.7 would be recorded as 16.
        const int note = static_cast<int>(notes::quiz(nb_bonnes, nb_essais));
        cumuler_note(kSlot, note);
        if (f)
            f->Minuterie1->setEnabled(true);
    }
    fermer();
    if (f)
        rt::setEncre(f->Texte1, rt::QBColor(kNoir));
}

// ---- The worksheet --------------------------------------------------------------------

void qcm::imp_Click()
{
    if (finEnCours() || nom_qcm.isEmpty())
        return;
    rt::setPointeurEcran(rt::Pointeur::Sablier);
    // The printer object is shared, so the unit, font, size and weight are set again here instead
    // of being taken as an earlier print left them.
    rt::Imprimante& p = rt::Imprimante::instance();
    p.abandonner();
    p.setUnite(rt::UnitePapier::Caracteres);
    p.setNomPolice(g.police_ecran);
    p.setTaillePolice(12);
    p.setGras(false);
    // Fifty questions run over several sheets.
    p.setPagesAutomatiques(true);
    p.setCurrentX(1);
    p.setCurrentY(1);
    p.Print(texte(38) + QStringLiteral(":  ") + nom_qcm); // "Quiz"
    p.Print(p.regle());
    // Prints the whole table in the order of the file, whatever has been answered so far.
    // ordre_reponses works on its own strings, so printing in mid-quiz changes neither the reserve
    // nor the boxes on screen.
    for (int k = 1; k <= nb_questions_lues; ++k) {
        const auto& ligne = table_qcm[k];
        p.setGras(true);
        p.Print(QString());
        p.Print(QLatin1Char(' ') + nombre(k) + QLatin1Char(' ') + ligne[1]);
        p.setGras(false);
        // A fresh order for the sheet; the right answer is not marked.
        rt::Randomize();
        for (int colonne : ordre_reponses())
            p.Print(QStringLiteral("  O  ") + ligne[colonne]);
    }
    // Printed once per quiz; when no printer took the sheet the picture
    // stays, so that it can be tried again.
    if (finir_feuille())
        imp->hide();
}

// ---- Animations -------------------------------------------------------------------------

namespace {

// One blink between two poses at one place: the one shown gives way to the
// other. The pose now shown, nullptr when neither was.
QWidget* alterner(QWidget* a, QWidget* b)
{
    // isHidden tells whether the pose itself was hidden, whereas isVisible would also be false
    // when its window is not showing. When both poses are shown, as after Suivante_Click, a is
    // hidden and b stays, so one tick is enough to leave a single pose.
    if (!a->isHidden()) {
        a->hide();
        b->show();
        return b;
    }
    if (!b->isHidden()) {
        b->hide();
        a->show();
        return a;
    }
    return nullptr;
}

} // namespace

void qcm::Minuterie1_Timer()
{
    if (finEnCours())
        return;
    // The hand waves in step with the lamp.
    if (QWidget* pose = alterner(Dessin4, dessin2)) {
        // The hands follow the pose just shown: hand goes with dessin2, handbis with Dessin4. When
        // neither pose was showing, they stay as they were.
        hand->setVisible(pose == dessin2);
        handbis->setVisible(pose == Dessin4);
    }
}

void qcm::Minuterie2_Timer()
{
    // The hands are left out here because demarrer has hidden them. After a refused file they stay
    // as the last tick of Minuterie1 left them.
    if (!finEnCours())
        alterner(Dessin4, dessin2);
}

void qcm::Minuterie3_Timer()
{
    // Goes on after a wrong answer until Suivante_Click or the end stops the timer.
    if (!finEnCours())
        alterner(Dessin1, Dessin5);
}

} // namespace tav
