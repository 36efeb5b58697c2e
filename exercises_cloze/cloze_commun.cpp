/*
 * Carries the part of a fill-in-the-blanks exercise that does not depend on which words are
 * hidden. The constructor builds the controls and chargerCommun fills them. A derived window then
 * calls commencerCommun, lays out the text with poserTrou and passerLigne, and ends with demarrer,
 * which undoes the hourglass set by the first call. From there trou_courant says which blank
 * receives input, accepterTrou moves it forward, and plierResultats records the mark before
 * Commande1_Click closes the window. Fonts, the pen and the blanks are measured in points on the
 * surface, while the controls are placed in design units through controles.
 */
#include "exercises_cloze/cloze_commun.h"

#include "app/boites.h"
#include "app/etat.h"
#include "app/feuille1.h"
#include "app/textes_ui.h"
#include "exercises_cloze/feuille_closure.h"
#include "runtime/boite_texte.h"
#include "runtime/couleurs.h"
#include "runtime/nombres.h"
#include "runtime/pointeur.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTextCursor>
#include <algorithm>

namespace tav {

namespace {

// Resting colour of a blank: it turns QBColor(14) when its turn comes and QBColor(15) once
// accepterTrou has filled it.
const QColor kFondTrou(224, 224, 224);
const QColor kFondBoutons(217, 239, 34);

// The print picture of the strip: a small printer with a sheet coming out.
QPixmap imprimante()
{
    QPixmap p(32, 32);
    p.fill(Qt::transparent);
    QPainter d(&p);
    d.setRenderHint(QPainter::Antialiasing);
    d.setPen(QPen(Qt::black, 1));
    d.setBrush(Qt::white);
    d.drawRect(9, 2, 14, 10);
    d.setBrush(QColor(160, 160, 160));
    d.drawRoundedRect(3, 11, 26, 11, 2, 2);
    d.setBrush(Qt::white);
    d.drawRect(8, 19, 16, 10);
    d.setPen(QPen(Qt::darkGray, 1));
    for (int y = 22; y <= 26; y += 2)
        d.drawLine(10, y, 22, y);
    d.setPen(Qt::NoPen);
    d.setBrush(QColor(0, 160, 0));
    d.drawEllipse(QPointF(25, 15), 1.5, 1.5);
    return p;
}

// Plain text is forced because QLabel otherwise guesses the format, and a token that looks like
// markup would be rendered instead of shown as written.
QLabel* etiquette(QWidget* parent, const QString& nom)
{
    auto* e = new QLabel(parent);
    e->setObjectName(nom);
    e->setTextFormat(Qt::PlainText);
    return e;
}

} // namespace

Feuille1* ClozeCommun::feuille() { return rt::existante<Feuille1>(); }

// An index outside the list, or no main window, gives an empty string, so callers need no range
// check of their own.
QString ClozeCommun::jeton(int k)
{
    Feuille1* f = feuille();
    if (!f || k < 0 || k >= f->listemot->count())
        return QString();
    return f->listemot->item(k)->text();
}

// The text box is 9600 twips wide in the design and a point is 20 twips, hence 480 points before
// scaling.
double ClozeCommun::limiteLigne() { return 480 * g.facteur(); }

// The number of labels comes in as a parameter because nombreTrous() is pure virtual and cannot be
// called while the base is being constructed. The labels must be at least as many as nombreTrous()
// later returns, since the code indexes Etiquette1 up to that count.
ClozeCommun::ClozeCommun(const QString& nom, const QString& boiteAide, int nbTrous, const QString& nomScore,
                         const QString& nomLegende, Panneau panneau)
    : FenetreExercice(nom, boiteAide, 9630, 7590, 660)
{
    rt::setFond(zone, rt::QBColor(15));

    fond = new rt::Canevas(zone, QStringLiteral("fond"));
    fond->setAutoFillBackground(true);

    for (int i = 0; i < nbTrous; ++i) {
        QLabel* e = etiquette(fond, QStringLiteral("Etiquette1(%1)").arg(i));
        rt::setFond(e, kFondTrou);
        e->hide();
        Etiquette1 << e;
    }
    trous.resize(nbTrous);
    // A length of zero makes editerTrou refuse every character, so a blank that poserTrou has not
    // placed cannot be typed into.
    longueurs_trous.fill(0, nbTrous + 1);

    Texte1 = new rt::BoiteTexte(zone, QStringLiteral("Texte1"));
    Texte1->setAccessibleName(texte(2)); // "Text"
    Texte1->setFrameShape(QFrame::NoFrame);
    Texte1->setContextMenuPolicy(Qt::NoContextMenu);
    Texte1->viewport()->setContextMenuPolicy(Qt::NoContextMenu);
    Texte1->setVerrouille(true);
    rt::setFond(Texte1, rt::QBColor(15));
    controles.police(controles.ajouter(Texte1, rt::Genre::Texte, 0, 0, 9600, 6900),
                     QStringLiteral("Arial"), 12);

    cache = etiquette(zone, QStringLiteral("cache"));
    rt::setFond(cache, rt::QBColor(15));
    cache->hide();

    auto bouton = [this](const QString& n, double l, double t, double w, double h) {
        auto* b = new QPushButton(Picture1);
        b->setObjectName(n);
        b->setAutoDefault(false);
        controles.police(controles.ajouter(b, rt::Genre::Bouton, l, t, w, h), QStringLiteral("Arial"), 9.75);
        return b;
    };
    auto legende = [this](const QString& n, double l, double t, double w, double h, bool gras) {
        QLabel* e = etiquette(Picture1, n);
        e->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        controles.police(controles.ajouter(e, rt::Genre::Etiquette, l, t, w, h), QStringLiteral("Arial"), 9.75,
                         gras);
        return e;
    };

    // With the default width of 3330 the panel ends at 3345, just left of Begin at 3480; a wider
    // panel has to keep clear of that button.
    SSPanel1 = new QFrame(Picture1);
    SSPanel1->setObjectName(QStringLiteral("SSPanel1"));
    SSPanel1->setFrameShape(QFrame::Panel);
    SSPanel1->setFrameShadow(QFrame::Raised);
    SSPanel1->hide();
    controles.ajouter(SSPanel1, rt::Genre::Cadre, 15, 15, panneau.largeur, 615);
    // French keys from 600, the other one-line rows from 730.
    creerClavier(controles, SSPanel1,
                 {Rangee::PanneauDeuxRangs, 0, 300, panneau.hautTouche, 300, panneau.hauteurTouche, 600, 730});

    // Begin and Next word occupy the same rectangle, so only one may be visible at a time;
    // demarrer makes the exchange.
    commencer = bouton(QStringLiteral("commencer"), 3480, 135, 1215, 375);
    Commande2 = bouton(QStringLiteral("Commande2"), 3480, 135, 1215, 375);
    Commande2->hide();
    m_legende = legende(nomLegende, 4780, 165, 1600, 285, false);
    m_legende->hide();
    m_score = legende(nomScore, 6400, 150, 495, 315, true);
    m_score->setText(QStringLiteral("0"));
    m_score->hide();
    duree = legende(QStringLiteral("duree"), 7020, 150, 600, 315, true);
    duree->setText(QStringLiteral("0"));
    duree->hide();
    for (QLabel* e : {m_score, duree}) {
        rt::setFond(e, rt::QBColor(14));
        rt::setEncre(e, QColor(0, 0, 255));
        e->setAlignment(Qt::AlignCenter);
    }
    Etiquette3 = legende(QStringLiteral("Etiquette3"), 7650, 165, 240, 285, false);
    Etiquette3->hide();

    imp = new rt::BoutonImage(Picture1, QStringLiteral("imp"));
    imp->setFocusPolicy(Qt::NoFocus);
    imp->setImage(imprimante());
    imp->setAccessibleName(texte(165)); // "Print"
    imp->hide();
    controles.ajouter(imp, rt::Genre::Image, 7920, 90, 450, 480);

    Commande1 = bouton(QStringLiteral("Commande1"), 8400, 135, 1100, 375);

    // eventFilter takes a null Minuterie1 to mean that construction is not finished. Whatever the
    // filter and placerZoneTexte use (fond, Texte1, cache) must therefore be created before this
    // line.
    Minuterie1 = new rt::Minuterie(this, QStringLiteral("Minuterie1"));
    controles.ajouterSansTaille(Minuterie1, rt::Genre::Minuterie);

    connect(commencer, &QPushButton::clicked, this, &ClozeCommun::commencer_Click);
    connect(Commande2, &QPushButton::clicked, this, &ClozeCommun::Commande2_Click);
    connect(Commande1, &QPushButton::clicked, this, &ClozeCommun::Commande1_Click);
    setBoutonFin(Commande1);
    connect(Minuterie1, &rt::Minuterie::tick, this, &ClozeCommun::Minuterie1_Timer);
    connect(imp, &rt::BoutonImage::clicked, this, [this] { imp_Click(); });

    placerZoneTexte();
}

void ClozeCommun::chargerCommun()
{
    aide->setText(texte(55));

    // A text of 599 characters gets 14 points and one of 600 gets 12, the same boundary as in
    // commencerCommun.
    const double taille = (g.texte_courant.size() > 599 ? 12 : 14) * g.facteur();
    QFont f = Texte1->font();
    f.setPointSizeF(taille);
    Texte1->setFont(f);
    taille_police = static_cast<int>(rt::arrondi(taille));
    for (QLabel* e : Etiquette1) {
        QFont p = e->font();
        if (!g.police_ecran.isEmpty())
            p.setFamily(g.police_ecran);
        // Qt accepts only point sizes above zero, hence the floor of 1.
        p.setPointSize(taille_police > 0 ? taille_police : 1);
        e->setFont(p);
    }

    // While this is 1, apercuTouche swallows the keys it is given; commencerCommun sets it back to
    // 0.
    clavier_bloque = 1;
    commencer->setText(texte(84));
    Commande2->setText(texte(85));
    Commande1->setText(texte(86));
    m_legende->setText(texte(87));
    Etiquette3->setText(texte(120));

    // The unit is chosen before the pen is placed, because pen positions and text measures are
    // then read in points, as the fields of Trou are.
    fond->setUnite(rt::Unite::Points);
    fond->setForeColor(rt::QBColor(0));
    rt::setFond(fond, rt::QBColor(15));
    fond->setCurrentX(2);
    fond->setCurrentY(0);

    g.nb_mots = 1;

    if (Feuille1* f1 = feuille())
        Texte1->setTexte(f1->Texte1->texte());
    for (QLabel* e : {duree, Etiquette3, m_score, m_legende})
        e->show();

    for (QPushButton* b : {commencer, Commande2, Commande1})
        rt::setFond(b, kFondBoutons);
    commencer->show();
    Commande1->show();
    Picture1->update();

    g.score_exercice = 0;
    trou_courant = 0;

    construireClavier(g.langue);
}

// ---- Layout ----------------------------------------------------------------

void ClozeCommun::resizeEvent(QResizeEvent* e)
{
    FenetreExercice::resizeEvent(e);
    placerZoneTexte();
}

// Gives the surface, the text box and the cover the same rectangle, everything above the strip.
// The 660 must stay equal to the strip height passed to the base constructor. A zone shorter than
// the strip gives a height of zero, not a negative one.
void ClozeCommun::placerZoneTexte()
{
    const int bande = rt::enPixels(660 * g.facteur());
    const QRect r(0, 0, zone->width(), std::max(0, zone->height() - bande));
    fond->setGeometry(r);
    Texte1->setGeometry(r);
    cache->setGeometry(r);
    cache->raise();
    Picture1->raise();
}

// The font has to be set before the derived window lays out words, since every width and line
// height is measured with it. Without a main window the length counts as 0, which selects 14
// points and the short-text gap.
qsizetype ClozeCommun::commencerCommun(double interligneCourt)
{
    aide->setEnabled(false);
    rt::setPointeurEcran(rt::Pointeur::Sablier);
    clavier_bloque = 0;
    Texte1->hide();

    Feuille1* f = feuille();
    const qsizetype n = f ? f->Texte1->texte().size() : 0;
    const double taille = (n < 600 ? 14 : 12) * g.facteur();
    interligne = n < 600 ? interligneCourt : 0;
    QFont police = fond->police();
    police.setPointSizeF(taille);
    if (!g.police_ecran.isEmpty())
        police.setFamily(g.police_ecran);
    fond->setPolice(police);
    taille_police = static_cast<int>(rt::arrondi(taille));

    SSPanel1->show();

    fond->Cls();
    fond->setCurrentX(margeGauche());
    fond->setCurrentY(0);
    trou_courant = 0;
    // Clearing the tags matters for printing too: a label that this layout does not use must reach
    // imprimerFeuille with an empty tag.
    for (Trou& t : trous)
        t = Trou{};
    return n;
}

// Needs at least one blank, as label 0 is coloured without a test, and the blanks must already
// have been placed by poserTrou.
void ClozeCommun::demarrer()
{
    rt::setPointeurEcran(rt::Pointeur::Defaut);
    commencer->hide();
    Minuterie1->setInterval(1000);
    Minuterie1->setEnabled(true);
    // Elapsed time is later taken as a difference from this reading and not by counting ticks, so
    // a late or lost tick does not shorten the measured time.
    debut_chrono = secondes_horloge();
    duree->setText(QStringLiteral("0"));

    for (int i = 0; i < nombreTrous(); ++i)
        Etiquette1[i]->show();
    rt::setFond(Etiquette1[0], rt::QBColor(14));
    Commande2->show();
    // The focus is given after Begin is hidden and Next word shown, because a hidden widget cannot
    // take it.
    Commande2->setFocus();
    if (Feuille1* f = feuille())
        if (QAction* a = f->action(QStringLiteral("imp_exo")); a && a->isChecked())
            imp->show();
}

// With the pen at 0, a text height of 20 and a gap of 5, the next line starts at 25.
void ClozeCommun::passerLigne(const QString& t)
{
    fond->setCurrentY(fond->currentY() + fond->TextHeight(t) + interligne);
    fond->setCurrentX(margeGauche());
}

// The label starts `ecart` to the right of the pen and is also `ecart` wider than the word. With
// the pen at 100, a gap of 3 and a word 40 wide, it covers 103 to 146 while the pen moves on to
// 143. The word's length is kept as the typing limit for editerTrou.
void ClozeCommun::poserTrou(int b, int k, const QString& mot, double ecart)
{
    const double largeur = fond->TextWidth(mot);
    Trou& t = trous[b];
    t.tag = QString::number(k);
    t.gauche = fond->currentX() + ecart;
    t.haut = fond->currentY();
    t.largeur = largeur + ecart;
    t.hauteur = fond->TextHeight(mot);
    Etiquette1[b]->setGeometry(fond->rectangle(t.gauche, t.haut, t.largeur, t.hauteur));
    longueurs_trous[b] = static_cast<int>(mot.size());
    fond->setCurrentX(fond->currentX() + ecart + largeur);
}

// ---- Answers -----------------------------------------------------------------

void ClozeCommun::tailleTrou(QLabel* trou) const
{
    QFont f = trou->font();
    f.setPointSize(taille_police > 0 ? taille_police : 1);
    trou->setFont(f);
}

// The caller must make sure a blank is open, as trou_courant is used as an index without a test.
// Backspace is handled before caractereAdmis, so a window need not admit it, and it does nothing
// on an empty blank. Under a five-letter word the sixth character is dropped.
void ClozeCommun::editerTrou(QChar c)
{
    QLabel* trou = Etiquette1[trou_courant];
    const QString legende = trou->text();
    if (c == QLatin1Char('\b')) {
        if (!legende.isEmpty())
            trou->setText(legende.chopped(1));
        return;
    }
    if (!caractereAdmis(c))
        return;
    if (legende.size() >= longueurs_trous[trou_courant])
        return;
    trou->setText(legende + c);
}

// Once the last blank is accepted trou_courant equals nombreTrous(), so this turns false and Tab
// moves the focus again.
bool ClozeCommun::tabulationExercice() const
{
    return clavier_bloque != 1 && tabulationSaisie() && trou_courant >= 0 && trou_courant < nombreTrous();
}

bool ClozeCommun::apercuTouche(QKeyEvent* e)
{
    // Before Begin the text stays locked and nothing is typed; the window's
    // buttons, which Tab reaches, take their own keys before they come here,
    // so that Begin does not need the mouse.
    if (clavier_bloque == 1)
        return true;
    // Stays null for keys that carry no text, such as Shift or the arrows; those are left to the
    // focused control.
    QChar c;
    switch (e->key()) {
    case Qt::Key_Tab:
        c = QLatin1Char('\t');
        break;
    case Qt::Key_Backspace:
        c = QLatin1Char('\b');
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        c = QLatin1Char('\r');
        break;
    default:
        if (!e->text().isEmpty())
            c = e->text().at(0);
        break;
    }
    if (c.isNull())
        return false;
    // The character also reaches the focused control (the list chooser);
    // a focused button has taken Enter and Space before they come here.
    Form_KeyPress(c);
    // Only Tab is reported as consumed, so that it does not also move the focus; other characters
    // continue on their way.
    return c == QLatin1Char('\t');
}

void ClozeCommun::clavier_Click(int index)
{
    if (!clavier.contains(index))
        return;
    // After the last blank the accent keys have nowhere to write, and the index would be out of
    // range.
    if (trou_courant >= nombreTrous() || trou_courant < 0)
        return;
    QLabel* trou = Etiquette1[trou_courant];
    trou->setText(trou->text() + clavier[index]->text());
}

// The caller must have updated g.score_exercice and g.couleur_reponse first, as both are displayed
// here. With ten blanks, accepting index 9 brings trou_courant to 10 and returns true; a lower
// index returns false and highlights its successor.
bool ClozeCommun::accepterTrou(int k, bool souligne, bool gras)
{
    QLabel* trou = Etiquette1[trou_courant];
    QFont police = trou->font();
    police.setPointSize(taille_police > 0 ? taille_police : 1);
    police.setUnderline(souligne);
    police.setBold(gras);
    trou->setFont(police);
    trou->setText(jeton(k));
    rt::setFond(trou, rt::QBColor(15));
    rt::setEncre(trou, rt::QBColor(g.couleur_reponse));

    ++trou_courant;
    m_score->setText(QString::number(g.score_exercice));
    if (trou_courant < nombreTrous()) {
        rt::setFond(Etiquette1[trou_courant], rt::QBColor(14));
        return false;
    }
    return true;
}

// The running count in g.score_exercice is replaced by the final mark, which Commande1_Click reads
// afterwards. The speed uses the duration stored by the last clock tick. m_termine lets End save
// the result even when the mark is 0.
void ClozeCommun::plierResultats(int slot, int note)
{
    Minuterie1->setEnabled(false);
    Commande2->hide();
    g.score_exercice = note;
    const double vitesse = vitesse_mots(g.nb_elements / 2.0, static_cast<double>(duree_secondes), 3600 * 3);
    cumuler_vitesse(vitesse, note);
    cumuler_note(slot, note);
    m_termine = true;
}

// ---- Clock and end -----------------------------------------------------------

void ClozeCommun::Minuterie1_Timer()
{
    if (finEnCours())
        return;
    duree_secondes = secondes_horloge() - debut_chrono;
    // A duration of exactly 1900 is still displayed; the first tick above it goes on to end the
    // exercise.
    if (duree_secondes <= kLimiteSecondes) {
        duree->setText(QString::number(duree_secondes));
        return;
    }
    // End shows boxes of its own: it waits for the first tick with none up.
    if (boiteModaleOuverte())
        return;
    Commande1_Click();
}

// Serves both the End button and the clock's time limit, and does nothing when commencerFin()
// refuses.
void ClozeCommun::Commande1_Click()
{
    if (!commencerFin())
        return;
    // Stopped before the tutor's box opens, so that no further tick arrives while it is up.
    Minuterie1->setEnabled(false);

    // A finished exercise is saved whatever its mark.
    if (g.score_exercice > 0 || m_termine)
        g.resultats_a_sauver = 1;

    if (retourTuteur() && modeTuteur()) {
        // Ending before the first tick leaves the duration at 0; one second is used instead so the
        // speed is not computed over no time.
        const double secondes = duree_secondes == 0 ? 1.0 : static_cast<double>(duree_secondes);
        g.vitesse_exercice = rt::sature32(rt::arrondi(vitesse_mots(g.nb_elements / 2.0, secondes, 3600 * 3)));
        g.comprehension_exercice = 10 * g.score_exercice;
        cache->show();
        cache->raise();
        // repaint() draws at once, where update() would wait for the event loop, so the cover
        // hides the text before the tutor appears.
        repaint();
        montrerModal(rt::Registre::charger(QStringLiteral("tuteur")));
        if (Feuille1* f = feuille())
            f->Minuterie1->setEnabled(true);
    }

    plierLisibilite();
    ajouter_exercice();
    fermer();
}

// ---- Mouse and printing ------------------------------------------------------

void ClozeCommun::Texte1_MouseDown(Qt::MouseButton bouton)
{
    if (bouton == Qt::LeftButton)
        return;
    message(texte(251), ImageMessage::Danger);
    QTextCursor c = Texte1->textCursor();
    c.clearSelection();
    Texte1->setTextCursor(c);
}

void ClozeCommun::imprimerFeuille(const QString& titre, QListWidget* banque)
{
    FeuilleTrous page;
    page.titre = titre;
    // Every entry is copied, unused ones included, so a position in page.tags matches the blank's
    // index.
    for (const Trou& t : trous)
        page.tags << t.tag;
    page.motsOtes = banque;
    if (imprimer_feuille_trous(page))
        imp->hide();
}

bool ClozeCommun::eventFilter(QObject* o, QEvent* e)
{
    // The filter sees every event of the program, from before this
    // window's controls exist.
    if (!Minuterie1)
        return FenetreExercice::eventFilter(o, e);
    switch (e->type()) {
    case QEvent::Resize:
        // The zone can change size in a resize of its own, so the areas are laid out again here as
        // well as in resizeEvent.
        if (o == zone)
            placerZoneTexte();
        break;
    case QEvent::MouseButtonPress: {
        const auto bouton = static_cast<QMouseEvent*>(e)->button();
        // Mouse presses on a scrolling text widget go to its viewport, so that is the object to
        // compare. A left press takes the normal path; any other is consumed here and never
        // reaches the text box.
        if (o == Texte1->viewport() && !finEnCours()) {
            if (bouton == Qt::LeftButton)
                break;
            Texte1_MouseDown(bouton);
            return true;
        }
        break;
    }
    default:
        break;
    }
    return FenetreExercice::eventFilter(o, e);
}

} // namespace tav
