#include "exercises_cloze/dictee.h"

#include "app/etat.h"
#include "app/feuille1.h"
#include "app/mdi1.h"
#include "app/textes_ui.h"
#include "exercises_text/outils_phrases.h"
#include "runtime/couleurs.h"
#include "runtime/echelle.h"
#include "runtime/hasard.h"
#include "runtime/imprimante.h"
#include "runtime/messages.h"
#include "runtime/nombres.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <algorithm>

namespace tav {

namespace {

const QColor kFond(128, 128, 255);
const QColor kGris(192, 192, 192);
const QColor kJaune(255, 255, 0);
const QColor kBleu(0, 0, 255);

// The keys that validate a typed word (besides Enter) and never reach the
// answer box.
const QString kSeparateurs = QStringLiteral(" ,;.:!?");

// Where the rebuilt text wraps, in twips at a scale factor of 1.
constexpr double kLargeurLignes = 9000;
// On the sheet a line ends this far before the printable width, in twips.
constexpr double kMargeFeuille = 4000;

// Writing positions are 16-bit twips, taken to the nearest.
qint16 vers16(double x) { return rt::sature16(rt::arrondi(x)); }

QString sansBlancsDevant(QString t)
{
    qsizetype i = 0;
    while (i < t.size() && t.at(i) == QLatin1Char(' '))
        ++i;
    return t.mid(i);
}

// Width of the longest line and height of every line of a text, in pixels.
QSizeF mesure(const QFontMetricsF& fm, const QString& t)
{
    const QStringList lignes = t.split(QLatin1Char('\n'));
    double largeur = 0;
    for (const QString& l : lignes)
        largeur = std::max(largeur, fm.horizontalAdvance(l));
    return QSizeF(largeur, fm.height() * lignes.size());
}

} // namespace

QString mot_a_dire(const QString& jeton, const QString& separateur, bool boutonMot)
{
    // A few French words are respelt the way a speech engine would say
    // them right.
    const QString u = rt::majuscules(jeton);
    QString t;
    if (u == QLatin1String("QU"))
        t = boutonMot ? QStringLiteral("ku u '") + separateur : jeton;
    else if (u == QLatin1String("QU'"))
        t = boutonMot ? jeton + separateur : QStringLiteral("cuhu apostrophe'");
    else if (u == QLatin1String("LES") || u == QLatin1String("DES") || u == QLatin1String("CES"))
        t = rt::minuscules(u.left(1)) + QStringLiteral("é ") + (boutonMot ? separateur : QString());
    else
        t = boutonMot ? jeton + separateur : jeton;
    if (t.size() == 2 && t.at(1) == QLatin1Char('\''))
        t = t.left(1) + QStringLiteral(" '");
    return t;
}

Dictee::Dictee() : FenetreExercice(QString::fromUtf8(NOM), QString(), 9510, 6960, 0)
{
    // No strip of its own: the grey label along the bottom stands for it.
    Picture1->hide();
    rt::setFond(zone, kFond);
    m_policeFenetre = QFont(QStringLiteral("Arial"));
    m_policeFenetre.setPointSizeF(12);
    m_policeFenetre.setBold(true);

    const QString arial = QStringLiteral("Arial");

    // Behind everything else along the bottom.
    Etiquette1 = etiquette_phrases(controles, zone, QStringLiteral("Etiquette1"), {0, 6050, 12000, 1920}, 12, true);
    Etiquette1->setAutoFillBackground(true);
    Etiquette1->setFrameShape(QFrame::Box);
    rt::setFond(Etiquette1, kGris);

    Image1 = new rt::Canevas(zone, QStringLiteral("Image1"));
    Image1->setAutoFillBackground(true);
    rt::setFond(Image1, rt::QBColor(15));
    controles.police(controles.ajouter(Image1, rt::Genre::Image, 120, 60, 9315, 5400), arial, 12, true);

    // The two speech buttons carry the window's own font.
    auto boutonParole = [&](const QString& nom, double gauche) {
        QPushButton* b = bouton_phrases(controles, zone, nom, {gauche, 5520, 1695, 495});
        controles.police(*controles.trouver(b), arial, 12, true);
        return b;
    };
    vox = boutonParole(QStringLiteral("vox"), 120);
    Command1 = boutonParole(QStringLiteral("Command1"), 2040);

    Texte1 = new QLineEdit(zone);
    Texte1->setObjectName(QStringLiteral("Texte1"));
    Texte1->setAccessibleName(QStringLiteral("Answer"));
    Texte1->setAlignment(Qt::AlignCenter);
    Texte1->setContextMenuPolicy(Qt::NoContextMenu);
    rt::setFond(Texte1, rt::QBColor(15));
    rt::setEncre(Texte1, rt::QBColor(0));
    controles.police(controles.ajouter(Texte1, rt::Genre::Texte, 3840, 5520, 3855, 485), arial, 15.75, true);

    HScroll1 = new QScrollBar(Qt::Horizontal, zone);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    HScroll1->setRange(-10, 10);
    controles.ajouter(HScroll1, rt::Genre::BarreDefilement, 7800, 5520, 1665, 480);

    creerClavier(controles, zone, {Rangee::Fenetre, 15, 315, 6440, 300, 300, 0, 0});

    auto legende = [&](const QString& nom, const PlaceTwips& place) {
        QLabel* e = etiquette_phrases(controles, zone, nom, place, 8.25, false);
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        rt::setEncre(e, kJaune);
        return e;
    };
    auto compteur = [&](const QString& nom, const PlaceTwips& place) {
        QLabel* e = etiquette_phrases(controles, zone, nom, place, 9, true);
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        e->setFrameShape(QFrame::Box);
        e->setAutoFillBackground(true);
        rt::setFond(e, kGris);
        rt::setEncre(e, kBleu);
        return e;
    };
    Etiquette2 = legende(QStringLiteral("Etiquette2"), {1260, 6160, 2955, 375});
    affscore = compteur(QStringLiteral("affscore"), {4320, 6165, 495, 300});
    affscore->setText(QStringLiteral("  --"));
    Etiquette3 = legende(QStringLiteral("Etiquette3"), {4800, 6160, 1260, 375});
    totscore = compteur(QStringLiteral("totscore"), {6165, 6165, 495, 300});

    Command2 = bouton_phrases(controles, zone, QStringLiteral("Command2"), {6720, 6150, 1380, 372});
    Command2->hide();
    Commande1 = bouton_phrases(controles, zone, QStringLiteral("Commande1"), {8280, 6150, 1128, 372});

    mot_tape = etiquette_phrases(controles, zone, QStringLiteral("mot_tape"), {}, 9.75, true);
    mot_suivant = etiquette_phrases(controles, zone, QStringLiteral("mot_suivant"), {}, 9.75, true);
    mot_tape->hide();
    mot_suivant->hide();

    connect(vox, &QPushButton::clicked, this, &Dictee::vox_Click);
    connect(Command1, &QPushButton::clicked, this, &Dictee::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Dictee::Command2_Click);
    connect(Commande1, &QPushButton::clicked, this, &Dictee::Commande1_Click);
    setBoutonFin(Commande1);
}

void Dictee::charger()
{
    mettreAEchelle();
    rt::Randomize();

    setWindowTitle(texte(301)); // "Dictation"
    aide->setText(texte(55)); // "Help"
    aide->setEnabled(false);
    Etiquette2->setText(texte(302)); // "You wrote exactly"
    Etiquette3->setText(QLatin1Char(' ') + texte(116)); // " words about"
    Commande1->setText(texte(86)); // "End"
    Command1->setText(texte(304)); // "Word"
    vox->setText(texte(303)); // "Sentence"

    Listmot_tape.clear();
    mots_justes = 0;
    totscore->setText(QString::number(rt::Int((g.nb_elements - 1) / 2.0) + 1));

    // The picture prints in its own (scaled) font.
    Image1->setPolice(Image1->font());
    Image1->Cls();
    Image1->raise();
    x_ecriture = 0;
    y_ecriture = 0;
    Image1->setCurrentX(0);
    Image1->setCurrentY(0);

    if (g.debut_texte == QLatin1String("mot")) {
        indice_courant = 0;
    } else {
        // The separator that opens the text is written first; the next word
        // goes after it as the window's own font measures it.
        const QString debut = jeton_texte(0);
        Image1->Print(debut, false);
        Image1->setCurrentX(x_ecriture + largeurFenetre(debut));
        x_ecriture = vers16(Image1->currentX());
        indice_courant = 1;
    }

    fin_phrase = 0;
    phrase();

    Command2->setText(texte(165)); // "Print"

    construireClavier(g.langue);
    m_charge = true;

    // Into the frame, maximised, with a border and a title but no buttons;
    // the frame's toolbar waits for the end of the dictation.
    devenirEnfant();
    if (Mdi1* m = rt::forme<Mdi1>()) {
        m->Image1->hide();
        m_cadre = m->accueillir(this);
    }
    if (m_cadre) {
        m_cadre->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        m_cadre->showMaximized();
    }
    etirerBande();
    Texte1->setFocus();
}

// ---- Measures ------------------------------------------------------------------

double Dictee::largeurFenetre(const QString& t) const
{
    return mesure(QFontMetricsF(m_policeFenetre, this), t).width() * rt::twipsParPixel();
}

double Dictee::hauteurFenetre(const QString& t) const
{
    return mesure(QFontMetricsF(m_policeFenetre, this), t).height() * rt::twipsParPixel();
}

void Dictee::ajuster(QLabel* e)
{
    rt::Controle* c = controles.trouver(e);
    if (!c)
        return;
    // Blanks count: a separator of one blank is as wide as a blank.
    const QSizeF s = mesure(QFontMetricsF(e->font(), e), e->text());
    controles.placer(*c, c->gauche, c->haut, s.width() * rt::twipsParPixel(), s.height() * rt::twipsParPixel());
}

double Dictee::largeurTwips(QLabel* e)
{
    rt::Controle* c = controles.trouver(e);
    return c ? c->largeur : 0;
}

double Dictee::hauteurTwips(QLabel* e)
{
    rt::Controle* c = controles.trouver(e);
    return c ? c->hauteur : 0;
}

// ---- Sentences and words -----------------------------------------------------------

void Dictee::phrase()
{
    phrase_courante.clear();
    const int dernier = g.nb_elements - 1;
    for (int k = fin_phrase; k <= dernier; ++k) {
        const QString t = jeton_texte(k);
        phrase_courante += t;
        const bool fin = k == dernier || t.contains(QLatin1Char('.')) || t.contains(QLatin1Char('?')) ||
                         t.contains(QLatin1Char('!')) || t.contains(QLatin1Char(';')) ||
                         t.contains(QLatin1Char('\n'));
        if (fin) {
            phrase_courante = sansBlancsDevant(phrase_courante);
            fin_phrase = rt::sature16(k + 1LL);
            return;
        }
    }
}

bool Dictee::Texte1_KeyPress(QChar c)
{
    const bool entree = c == QLatin1Char('\r');
    const bool separateur = !c.isNull() && kSeparateurs.contains(c);
    if (!entree && !separateur)
        return false;
    // Enter validates even an empty answer; a separator only a word.
    if (entree || !rt::Trim(Texte1->text()).isEmpty())
        verif();
    return true;
}

void Dictee::verif()
{
    const int i = indice_courant;
    const QString reponse = Texte1->text();
    const QString mot = jeton_texte(i);
    const QString separateur = jeton_texte(i + 1);
    Listmot_tape.append(reponse);

    mot_tape->setText(mot);
    ajuster(mot_tape);
    mot_suivant->setText(separateur);
    ajuster(mot_suivant);
    Image1->setTaillePolice(mot_tape->font().pointSizeF());

    const bool juste = rt::Trim(reponse) == rt::Trim(mot);
    if (juste)
        mots_justes = rt::sature16(mots_justes + 1LL);
    Image1->setForeColor(rt::QBColor(juste ? 0 : 12));

    const double largeurMot = largeurTwips(mot_tape);
    if (x_ecriture + largeurMot > kLargeurLignes * g.facteur()) {
        Image1->setCurrentX(0);
        x_ecriture = 0;
        Image1->setCurrentY(y_ecriture + hauteurTwips(mot_tape));
    }

    // The text's word, never what was typed, with its separator.
    Image1->Print(mot + separateur, false);
    Image1->setCurrentX(x_ecriture + largeurMot + largeurTwips(mot_suivant));
    x_ecriture = vers16(Image1->currentX());
    y_ecriture = vers16(Image1->currentY());
    if (separateur.contains(QLatin1Char('\n'))) {
        // A new paragraph, indented by two blanks.
        Image1->setCurrentX(0);
        x_ecriture = 0;
        Image1->Print(QStringLiteral("  "), false);
        x_ecriture = vers16(Image1->currentX());
    }

    indice_courant = rt::sature16(i + 2LL);
    if (indice_courant >= fin_phrase)
        phrase();
    affscore->setText(QString::number(mots_justes));

    if (indice_courant >= g.nb_elements - 1) {
        Texte1->hide();
        Command1->hide();
        vox->hide();
        Command2->show();
        return;
    }
    dire(mot_a_dire(jeton_texte(indice_courant), jeton_texte(indice_courant + 1), false));
    Texte1->clear();
    Texte1->setFocus();
}

void Dictee::dire(const QString& t)
{
    texte_parle = t;
    emit aDire(t);
}

void Dictee::Command1_Click()
{
    Feuille1* f = rt::existante<Feuille1>();
    if (f)
        f->setCursor(Qt::WaitCursor);
    dire(mot_a_dire(jeton_texte(indice_courant), jeton_texte(indice_courant + 1), true));
    if (f)
        f->setCursor(Qt::ArrowCursor);
    Texte1->setFocus();
}

void Dictee::vox_Click()
{
    Feuille1* f = rt::existante<Feuille1>();
    if (f)
        f->setCursor(Qt::WaitCursor);
    // The sentence keeps the spoken names: a second click says the same.
    phrase_courante.replace(QLatin1Char(','), texte(308)); // "comma"
    phrase_courante.replace(QLatin1Char('.'), texte(323)); // " Point"
    phrase_courante.replace(QLatin1Char(';'), texte(309)); // "semi-colon"
    phrase_courante.replace(QLatin1Char('?'), texte(310)); // "question mark"
    phrase_courante.replace(QLatin1Char(':'), texte(324)); // " two points"
    dire(phrase_courante);
    if (f)
        f->setCursor(Qt::ArrowCursor);
    Texte1->setFocus();
}

// ---- The sheet ---------------------------------------------------------------------

void Dictee::Command2_Click()
{
    rt::Imprimante& p = rt::Imprimante::instance();
    p.setUnite(rt::UnitePapier::Twips);
    p.setNomPolice(g.police_ecran);
    p.setTaillePolice(14);
    p.setGras(false);
    p.setForeColor(rt::QBColor(0));
    // A long dictation goes on to the next sheet.
    p.setPagesAutomatiques(true);
    p.setCurrentX(10);
    p.setCurrentY(5);
    x_ecriture = 10;
    y_ecriture = 5;

    p.Print(g.nom_eleve + QStringLiteral(" / ") + g.fichier_groupe);
    p.Print(QString());

    // The separator printed with a word: the one after it when the text
    // starts with a word, the one before it otherwise.
    const int d = g.debut_texte == QLatin1String("mot") ? 0 : 1;
    for (qsizetype k = 0; k < Listmot_tape.size(); ++k) {
        const QString tape = Listmot_tape.at(k);
        const int n = static_cast<int>(k);
        const QString attendu = jeton_texte(d + 2 * n);
        const QString separateur = jeton_texte(2 * n + 1 - d);
        p.setForeColor(rt::QBColor(rt::Trim(tape) == rt::Trim(attendu) ? 0 : 12));

        const double largeur = largeurFenetre(tape);
        if (x_ecriture + largeur > p.ScaleWidth() - kMargeFeuille) {
            p.setCurrentX(10);
            x_ecriture = 10;
            p.setCurrentY(y_ecriture + 2 * hauteurFenetre(tape));
        }
        p.Print(d == 0 ? tape + separateur : separateur + tape, false);
        p.setCurrentX(x_ecriture + largeur + largeurFenetre(separateur + QLatin1Char(' ')));
        x_ecriture = vers16(p.currentX());
        y_ecriture = vers16(p.currentY());
        if (separateur.contains(QLatin1Char('\n'))) {
            p.setCurrentX(0);
            x_ecriture = 0;
            p.Print(QStringLiteral("  "), false);
            x_ecriture = vers16(p.currentX());
        }
    }
    rt::terminer_impression();
}

// ---- Accent keys -------------------------------------------------------------------

void Dictee::clavier_Click(int index)
{
    rt::BoutonImage* t = clavier.value(index);
    // Once the last word is checked the answer box is gone: nothing to
    // write into.
    if (!t || Texte1->isHidden())
        return;
    Texte1->setText(Texte1->text() + t->text());
    Texte1->setFocus();
    Texte1->setCursorPosition(static_cast<int>(Texte1->text().size()));
}

// ---- Mouse, layout and end -----------------------------------------------------------

void Dictee::Texte1_MouseDown(Qt::MouseButton bouton)
{
    if (bouton != Qt::LeftButton)
        rt::MsgBox(texte(137)); // "NO!"
}

bool Dictee::eventFilter(QObject* o, QEvent* e)
{
    // The filter sees every event of the program, from before the load.
    if (!m_charge || finEnCours())
        return FenetreExercice::eventFilter(o, e);
    if (o == Texte1 && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        QChar c;
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
            c = QLatin1Char('\r');
        else if (!k->text().isEmpty())
            c = k->text().at(0);
        if (Texte1_KeyPress(c))
            return true;
    } else if (e->type() == QEvent::MouseButtonPress) {
        const Qt::MouseButton b = static_cast<QMouseEvent*>(e)->button();
        if (o == Texte1 && b != Qt::LeftButton) {
            Texte1_MouseDown(b);
            return true;
        }
    }
    return FenetreExercice::eventFilter(o, e);
}

void Dictee::resizeEvent(QResizeEvent* e)
{
    FenetreExercice::resizeEvent(e);
    if (m_charge)
        etirerBande();
}

void Dictee::etirerBande()
{
    // On a small screen the frame's title and menu bars, which keep their
    // size, leave the window lower than its scaled design: the rows under
    // the text (the speech buttons, the answer box, the strip and the
    // accent keys) move up by what is missing, and the text's picture
    // gives it up; they go back down as far as their design when the
    // window grows again.
    if (rt::Controle* image = controles.trouver(Image1)) {
        const double basImage = image->haut + image->hauteur;
        QList<rt::Controle*> dessous;
        double bas = 0;
        for (rt::Controle* c : controles.tous()) {
            if (!c->widget || !c->aTaille || c == image || c->haut < basImage)
                continue;
            dessous << c;
            if (c->widget != Etiquette1 && !c->widget->isHidden())
                bas = std::max(bas, c->haut + c->hauteur);
        }
        const double remontee =
            std::clamp(m_remontee + bas - rt::enTwips(zone->height()), 0.0, m_remontee + image->hauteur);
        const double pas = remontee - m_remontee;
        if (pas != 0 && !dessous.isEmpty()) {
            m_remontee = remontee;
            for (rt::Controle* c : dessous)
                controles.deplacer(*c, c->gauche, c->haut - pas, c->largeur, c->hauteur);
            controles.deplacer(*image, image->gauche, image->haut, image->largeur, image->hauteur - pas);
        }
    }
    // The grey strip runs to the window's right and bottom edges, whatever
    // its size (and no further: nothing on it may be cut).
    if (rt::Controle* c = controles.trouver(Etiquette1))
        controles.placer(*c, c->gauche, c->haut, std::max(0.0, rt::enTwips(zone->width()) - c->gauche),
                         std::max(0.0, rt::enTwips(zone->height()) - c->haut));
}

void Dictee::Commande1_Click()
{
    if (!commencerFin())
        return;
    // Nothing is folded, but the pupil's record is offered for saving.
    g.resultats_a_sauver = 1;
    if (Mdi1* m = rt::existante<Mdi1>())
        m->Image1->show();
    if (Feuille1* f = rt::existante<Feuille1>()) {
        f->Texte1->show();
        f->Minuterie1->setEnabled(true);
    }
    // The frame stays open.
    rt::Registre::decharger(this);
}

} // namespace tav
