#include "exercises_text/wrecons.h"

#include "app/analyse.h"
#include "app/boites.h"
#include "app/etat.h"
#include "app/feuille1.h"
#include "app/impression.h"
#include "app/textes_ui.h"
#include "exercises_text/aide_exo.h"
#include "exercises_text/images_ranger.h"
#include "exercises_text/images_recons.h"
#include "exercises_text/notes.h"
#include "games/listes_mots.h"
#include "pupils/eleves.h"
#include "runtime/boite_texte.h"
#include "runtime/bouton_image.h"
#include "runtime/couleurs.h"
#include "runtime/hasard.h"
#include "runtime/nombres.h"
#include "runtime/pointeur.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QTextCursor>

namespace tav {

namespace {

const QColor kBouton(217, 239, 34);
const QColor kBleuFonce(0, 0, 128);
const QColor kBleu(0, 0, 255);
const QColor kJaune(255, 255, 0);

// Slot of this exercise in the pupil's record, and the mean below which
// tutor mode is switched on.
constexpr int kSlot = 2;
constexpr int kSeuilTuteur = 8;
// Joker nouns a hint can draw: items 1 to 56 of the list.
constexpr int kTirageJoker = 56;
// Words of the hint popup: eight drawn nouns and the next two words.
constexpr int kProposes = 10;

const QString kBlanc = QStringLiteral(" ");

bool duel() { return g.mode_duel == 1; }

// The current text as the main window holds it (CR LF line ends).
QString texteCourant()
{
    const Feuille1* f = rt::existante<Feuille1>();
    return f ? f->Texte1->texte() : QString();
}

// A word character that goes on a word: the hyphen does not count, so a
// word found before a hyphen is shown.
bool prolongeLeMot(QChar c) { return est_car_mot(c) && c != QLatin1Char('-'); }

} // namespace

// ---- The text work, free of the window ------------------------------------

QString masquer_mot(const QString& texte, qsizetype p, qsizetype longueur)
{
    QString r = texte;
    const qsizetype debut = p - 1;
    const qsizetype n = std::min<qsizetype>({longueur, Wrecons::kMasqueMax, r.size() - debut});
    for (qsizetype i = 0; i < n; ++i)
        r[debut + i] = QLatin1Char('_');
    return r;
}

QString retirer_mot(const QString& liste, const QString& mot)
{
    const QString cadre = kBlanc + mot + kBlanc;
    QString r = liste;
    qsizetype p = r.indexOf(cadre);
    while (p >= 0) {
        r.replace(p, cadre.size(), kBlanc);
        p = r.indexOf(cadre, p);
    }
    return r;
}

QString reveler_mot(const QString& masque, const QString& texte, const QString& mot)
{
    if (mot.isEmpty())
        return masque;
    QString r = masque;
    const qsizetype n = mot.size();
    for (qsizetype p = texte.indexOf(mot); p >= 0; p = texte.indexOf(mot, p + 1)) {
        const qsizetype apres = p + n;
        const bool avantLibre = p == 0 || r.at(p - 1) != QLatin1Char('_');
        const bool apresLibre = apres >= r.size() || r.at(apres) != QLatin1Char('_');
        const bool finDeMot = apres >= texte.size() || !prolongeLeMot(texte.at(apres));
        if (avantLibre && apresLibre && finDeMot)
            r.replace(p, n, mot);
    }
    return r;
}

QStringList mots_de_liste(const QString& liste) { return liste.split(QLatin1Char(' '), Qt::SkipEmptyParts); }

// ---- The window --------------------------------------------------------------

Wrecons::Wrecons() : FenetreExercice(QString::fromUtf8(NOM), QStringLiteral("recons_aide"), 9630, 7590, 840)
{
    rt::setFond(zone, Qt::white);

    Texte = new rt::BoiteTexte(zone, QStringLiteral("Texte"));
    Texte->setAccessibleName(texte(2)); // "Text"
    Texte->setFrameShape(QFrame::NoFrame);
    Texte->setReadOnly(true);
    Texte->setTabChangesFocus(true);
    Texte->setContextMenuPolicy(Qt::NoContextMenu);
    rt::setFond(Texte, Qt::white);
    controles.police(controles.ajouter(Texte, rt::Genre::Texte, 0, 0, 9630, 7590), QStringLiteral("Arial"), 12);

    // The bar's controls, in twips of the bar, with their design font.
    auto place = [this](QWidget* w, const char* nom, rt::Genre genre, QList<double> geo, double points,
                        bool gras = false) {
        w->setObjectName(QString::fromUtf8(nom));
        controles.police(controles.ajouter(w, genre, geo[0], geo[1], geo[2], geo[3]), QStringLiteral("Arial"), points,
                         gras);
    };
    auto nouveauBouton = [&](const char* nom, QList<double> geo) {
        auto* b = new QPushButton(Picture1);
        b->setAutoDefault(false);
        place(b, nom, rt::Genre::Bouton, geo, 9.75);
        return b;
    };
    auto nouvelleEtiquette = [&](const char* nom, QList<double> geo, bool compteur) {
        auto* e = new QLabel(Picture1);
        e->setTextFormat(Qt::PlainText);
        place(e, nom, rt::Genre::Etiquette, geo, compteur ? 12 : 9, compteur);
        if (compteur) {
            e->setAlignment(Qt::AlignCenter);
            e->setFrameShape(QFrame::Box);
            rt::setFond(e, kJaune);
            rt::setEncre(e, kBleu);
        } else {
            e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        e->hide();
        return e;
    };

    commencer = nouveauBouton("commencer", {120, 230, 1100, 375});
    quest = new QLabel(Picture1);
    quest->setTextFormat(Qt::PlainText);
    rt::setEncre(quest, kBleu);
    place(quest, "quest", rt::Genre::Etiquette, {1360, 60, 2200, 285}, 9.75, true);
    quest->hide();
    reponse = new QLineEdit(Picture1);
    reponse->setAccessibleName(QStringLiteral("Answer"));
    rt::setFond(reponse, Qt::white);
    rt::setEncre(reponse, kBleuFonce);
    place(reponse, "reponse", rt::Genre::Texte, {1360, 360, 2200, 390}, 12);
    reponse->hide();
    joker = nouveauBouton("joker", {3680, 360, 900, 375});
    joker->hide();

    auto image = [&](const char* nom, const QPixmap& p) {
        auto* e = new QLabel(Picture1);
        e->setScaledContents(true);
        e->setPixmap(p);
        place(e, nom, rt::Genre::Image, {4700, 120, 600, 600}, 9);
        e->hide();
        return e;
    };
    just = image("just", images_ranger::juste(64));
    faux = image("faux", images_ranger::faux(64));

    tessais = nouvelleEtiquette("tessais", {5400, 135, 1600, 255}, false);
    nessais = nouvelleEtiquette("nessais", {7080, 90, 700, 330}, true);
    Etiq_score = nouvelleEtiquette("Etiq_score", {5400, 495, 1600, 255}, false);
    score = nouvelleEtiquette("score", {7080, 450, 700, 330}, true);
    // The two players stand where the counters of a pupil alone stand.
    Label4 = nouvelleEtiquette("Label4", {5400, 135, 1600, 255}, false);
    Label2 = nouvelleEtiquette("Label2", {7080, 90, 700, 330}, true);
    Label5 = nouvelleEtiquette("Label5", {5400, 495, 1600, 255}, false);
    Label3 = nouvelleEtiquette("Label3", {7080, 450, 700, 330}, true);

    fin = nouveauBouton("fin", {8430, 230, 1100, 375});

    SSPanel1 = new QFrame(Picture1);
    SSPanel1->setFrameShape(QFrame::Panel);
    SSPanel1->setFrameShadow(QFrame::Raised);
    place(SSPanel1, "SSPanel1", rt::Genre::Cadre, {1360, 780, 5655, 390}, 9);
    SSPanel1->hide();
    // Every row one line, the created keys from 730.
    creerClavier(controles, SSPanel1, {Rangee::Panneau, 130, 430, 15, 300, 300, 730, 730});

    imp = new rt::BoutonImage(zone, QStringLiteral("imp"));
    imp->setFocusPolicy(Qt::NoFocus);
    imp->setAccessibleName(texte(165)); // "Print"
    imp->setImage(images_recons::imprimante());
    controles.ajouter(imp, rt::Genre::Image, 8880, 120, 600, 600);
    imp->hide();

    Minuterie1 = new rt::Minuterie(this, QStringLiteral("Minuterie1"));
    controles.ajouterSansTaille(Minuterie1, rt::Genre::Minuterie);

    connect(commencer, &QPushButton::clicked, this, &Wrecons::commencer_Click);
    connect(joker, &QPushButton::clicked, this, &Wrecons::joker_Click);
    connect(fin, &QPushButton::clicked, this, &Wrecons::Fin_Click);
    setBoutonFin(fin);
    connect(imp, &rt::BoutonImage::clicked, this, &Wrecons::imp_Click);
    connect(Minuterie1, &rt::Minuterie::tick, this, &Wrecons::Minuterie1_Timer);
}

void Wrecons::charger()
{
    const double fe = g.facteur();
    mettreAEchelle();
    imp->raise();

    aide->setText(texte(55)); // "Help"
    if (rt::Controle* c = controles.trouver(Texte)) {
        c->taillePolice = (texteCourant().size() >= 600 ? 12 : 14) * fe;
        rt::appliquer(*c);
    }
    rt::setFond(fin, kBouton);
    rt::setFond(commencer, kBouton);
    fin->setText(texte(86));         // "End"
    commencer->setText(texte(84));   // "Begin"
    joker->setText(texte(101));      // "Joker"
    quest->setText(texte(102));      // "Your answer"
    tessais->setText(texte(103));    // "number of tries:"
    Etiq_score->setText(texte(104)); // "correct answers:"

    construireClavier(g.langue);

    g.mots_joker.clear();
    if (g.mode_liste_mots == 1)
        remplir_mots_joker();

    if (duel())
        demanderJoueurs();

    decouper_mots_joker(g.mots_joker);
    rt::setPointeurEcran(rt::Pointeur::Fleche);

    cocherTuteurSelon(kSlot, kSeuilTuteur);
    if (duel()) {
        if (Feuille1* f = rt::existante<Feuille1>())
            f->action(QStringLiteral("tuteur"))->setChecked(false);
        for (QWidget* w : {static_cast<QWidget*>(Etiq_score), static_cast<QWidget*>(score),
                           static_cast<QWidget*>(nessais), static_cast<QWidget*>(tessais)})
            w->hide();
    } else {
        for (QLabel* e : {Label4, Label5, Label2, Label3})
            e->hide();
    }

    // The reading countdown starts now: the load's questions are behind us.
    Minuterie1->setInterval(1000);
    Minuterie1->setEnabled(true);
    debut_lecture = rt::sature32(secondes_horloge());
    duree_lecture = 0;

    Texte->setPlainText(rt::versLF(texteCourant()));
    commencer->show();
    reponse->hide();
    quest->hide();
    joker->hide();
    nb_essais = 0;
    nb_justes = 0;
    points_joueur1 = 0;
    points_joueur2 = 0;
    Label2->setText(QStringLiteral("0"));
    Label3->setText(QStringLiteral("0"));
    etat_aide = 0;
}

void Wrecons::demanderJoueurs()
{
    message(texte(297), ImageMessage::Succes); // "2 players option enabled: ..."
    if (g.nom_eleve != QLatin1String("new")) {
        joueur1 = g.fiche_eleve.nom;
    } else {
        joueur1 = demander(texte(187) + QStringLiteral(" N°1 ?"));
        if (joueur1.isEmpty())
            joueur1 = texte(60) + QStringLiteral(" 1");
    }
    joueur2 = demander(texte(187) + QStringLiteral(" N°2 ?"));
    if (joueur2.isEmpty())
        joueur2 = texte(60) + QStringLiteral(" 2");
    quest->setText(joueur2);
    Label5->setText(joueur2);
    // Blanks only: a stored name is padded with them.
    Label4->setText(QString(joueur1).remove(QRegularExpression(QStringLiteral("^ +| +$"))));
}

void Wrecons::decouper_mots_joker(const QString& texte)
{
    rt::setPointeurEcran(rt::Pointeur::Sablier);
    listemot = decouper(texte, OptionsMots::mots());
    g.nb_mots_liste = static_cast<int>(listemot.size());
    rt::setPointeurEcran(rt::Pointeur::Defaut);
}

// ---- Reading ------------------------------------------------------------------

double Wrecons::temps_lecture()
{
    const double mots = g.nb_elements / 2.0;
    // A text the analysis found no sentence in reads as one sentence.
    const double phrases = g.nb_phrases > 0 ? g.nb_phrases : 1;
    return mots + mots / phrases;
}

void Wrecons::Minuterie1_Timer()
{
    // A tick still queued when Begin or End stopped the countdown does
    // nothing.
    if (finEnCours() || !Minuterie1->enabled())
        return;
    duree_lecture = rt::sature32(secondes_horloge() - debut_lecture);
    if (temps_lecture() < duree_lecture) {
        Minuterie1->setEnabled(false);
        commencer_Click();
    }
}

void Wrecons::commencer_Click()
{
    const rt::EnCours enCours(this, __func__);
    if (!enCours)
        return;
    if (finEnCours() || !rt::visible(commencer))
        return;
    Minuterie1->setEnabled(false);
    rt::setPointeurEcran(rt::Pointeur::Sablier);

    texte_masque = texteCourant();
    mots_caches.clear();
    nb_mots_caches = 0;
    nb_justes = 0;
    score->setText(QString::number(nb_justes));
    nb_essais = 0;
    nessais->setText(QString::number(nb_essais));

    if (g.langue != QLatin1String("English"))
        SSPanel1->show();

    // Each word is looked for from the start of the copy masked so far: its
    // n-th token normally masks its n-th place, but a search may stop inside
    // a word that stays visible (the first word of the text, a word ending
    // with an apostrophe ...), which is then partly masked instead.
    const Feuille1* f = rt::existante<Feuille1>();
    const int nbJetons = f ? f->listemot->count() : 0;
    for (int i = g.debut_texte == QLatin1String("mot") ? 0 : 1; i <= g.nb_elements - 1; i += 2) {
        const QString jeton = i < nbJetons ? f->listemot->item(i)->text() : QString();
        if (jeton.size() <= 3 || jeton.endsWith(QLatin1Char('\'')))
            continue;
        const qsizetype p = texte_masque.indexOf(jeton) + 1;
        // Never at the very first character of the text.
        if (p <= 1)
            continue;
        // The list still lacks its closing blank here: its last word counts
        // as one of its words, so a word is counted once.
        if (!(mots_caches + kBlanc).contains(kBlanc + jeton + kBlanc))
            nb_mots_caches = rt::sature16(nb_mots_caches + 1LL);
        texte_masque = masquer_mot(texte_masque, p, jeton.size());
        mots_caches += kBlanc + jeton;
    }
    mots_caches += kBlanc;

    rt::setPointeurEcran(rt::Pointeur::Defaut);
    Texte->setPlainText(rt::versLF(texte_masque));
    commencer->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{reponse, quest, tessais, nessais, Etiq_score, score})
        w->show();
    reponse->setFocus();
    joker->setVisible(!modeTuteur());

    if (duel()) {
        if (Feuille1* fe = rt::existante<Feuille1>())
            fe->action(QStringLiteral("tuteur"))->setChecked(false);
        for (QWidget* w : std::initializer_list<QWidget*>{joker, Etiq_score, score, nessais, tessais})
            w->hide();
        for (QWidget* w : std::initializer_list<QWidget*>{Label2, Label3, Label4, Label5})
            w->show();
    }

    if (Feuille1* fe = rt::existante<Feuille1>())
        if (QAction* a = fe->action(QStringLiteral("imp_exo")); a && a->isChecked())
            montrerImprimante(true);
}

void Wrecons::montrerImprimante(bool montrer)
{
    // The print picture stands at the text's top right: while it shows,
    // the text keeps clear of it instead of running under it.
    imp->setVisible(montrer);
    rt::Controle* t = controles.trouver(Texte);
    const rt::Controle* i = controles.trouver(imp);
    if (!t || !i)
        return;
    if (m_largeurTexte < 0)
        m_largeurTexte = t->largeur;
    const double largeur = montrer ? std::min(m_largeurTexte, i->gauche - t->gauche) : m_largeurTexte;
    controles.deplacer(*t, t->gauche, t->haut, largeur, t->hauteur);
}

// ---- Answers ------------------------------------------------------------------

void Wrecons::montrerVerdict(bool juste)
{
    just->setVisible(juste);
    faux->setVisible(!juste);
}

void Wrecons::verifier_reponse(const QString& reponseDonnee)
{
    if (finEnCours())
        return;
    nb_essais = rt::sature16(nb_essais + 1LL);
    nessais->setText(QString::number(nb_essais));

    if (!mots_caches.contains(kBlanc + reponseDonnee + kBlanc)) {
        reponse->clear();
        if (modeTuteur()) {
            proposer_mots();
            return;
        }
        etat_aide = 0;
        montrerVerdict(false);
        changer_joueur();
        return;
    }

    mots_caches = retirer_mot(mots_caches, reponseDonnee);
    const bool juste = joker_utilise != 1;
    texte_masque = reveler_mot(texte_masque, texteCourant(), reponseDonnee);
    Texte->setPlainText(rt::versLF(texte_masque));
    reponse->clear();

    if (juste) {
        nb_justes = rt::sature16(nb_justes + 1LL);
        montrerVerdict(true);
        changer_joueur();
        score->setText(QString::number(nb_justes));
        joker_utilise = 0;
        etat_aide = 0;
    } else {
        // A word the joker handed over: shown, but no point.
        montrerVerdict(true);
        changer_joueur();
    }
    joker_utilise = 0;

    if (mots_caches == kBlanc) {
        reponse->hide();
        quest->hide();
        joker->hide();
    }
}

QString Wrecons::motAuHasard()
{
    return motListe(static_cast<int>(rt::Int(rt::Rnd() * static_cast<double>(kTirageJoker) + 1)));
}

void Wrecons::proposer_mots()
{
    const QStringList restants = mots_de_liste(mots_caches);
    // With nothing left to find (a text without any masked word) there is
    // no right word to offer: the miss is only shown.
    if (restants.isEmpty()) {
        montrerVerdict(false);
        return;
    }

    QPointer<Wrecons> moi(this);
    AideExo* popup = rt::forme<AideExo>();
    if (etat_aide == 0) {
        rt::Randomize();
        for (int i = 0; i < 8; ++i)
            mots_proposes[i] = motAuHasard();
        mots_proposes[8] = restants.at(0);
        mots_proposes[9] = restants.size() > 1 ? restants.at(1) : motAuHasard();

        // Dealt to the labels in random order: each label takes the slot
        // named by a digit drawn out of those left.
        QString code = QStringLiteral("0123456789");
        int n = kProposes;
        for (int i = 0; i < kProposes; ++i) {
            const auto p = static_cast<qsizetype>(rt::Int(1 + static_cast<double>(rt::Rnd()) * n));
            const int emplacement = code.at(p - 1).digitValue();
            code.remove(p - 1, 1);
            --n;
            if (popup)
                popup->proposer(i, mots_proposes[emplacement]);
        }
        if (popup) {
            popup->Dessin1->show();
            popup->dessin2->hide();
            montrerModal(popup);
        }
        if (!moi)
            return;
        etat_aide = 1;
    } else {
        if (popup) {
            const double fe = g.facteur();
            popup->setHauteurTwips(4100 * fe);
            popup->dessin2->show();
            popup->Dessin1->hide();
            popup->placerMessage(70 * fe, 4000 * fe);
            popup->setTaillePoliceMessage(18 * fe);
            popup->handbis->hide();
            popup->hand->show();
            popup->Etiquette1->setText(texte(105)); // "No! This word is not in the text. ..."
            montrerModal(popup);
        }
        if (!moi)
            return;
        joker->show();
        joker->setFocus();
    }
    if (Feuille1* f = rt::existante<Feuille1>())
        reponse->setText(f->transfert->text());
    just->hide();
    faux->hide();
}

void Wrecons::joker_Click()
{
    const rt::EnCours enCours(this, __func__);
    if (!enCours)
        return;
    const QStringList restants = mots_de_liste(mots_caches);
    if (finEnCours() || restants.isEmpty())
        return;
    reponse->setText(restants.first());
    nessais->setText(QString::number(nb_essais));
    joker_utilise = 1;
    reponse->setFocus();
    etat_aide = 0;
    if (modeTuteur())
        joker->hide();
}

void Wrecons::changer_joueur()
{
    if (g.mode_duel == 0)
        return;
    const QString surLeTour = quest->text();
    if (rt::visible(just) && surLeTour == joueur2) {
        points_joueur2 = rt::sature16(points_joueur2 + 1LL);
        Label3->setText(QString::number(points_joueur2));
    }
    if (rt::visible(just) && surLeTour == joueur1) {
        points_joueur1 = rt::sature16(points_joueur1 + 1LL);
        Label2->setText(QString::number(points_joueur1));
    }
    quest->setText(surLeTour == joueur2 ? joueur1 : joueur2);
}

void Wrecons::clavier_Click(int indice)
{
    if (!clavier.contains(indice))
        return;
    reponse->setText(reponse->text() + clavier.value(indice)->text());
    // A hidden box (every word found) cannot take the focus.
    if (rt::visible(reponse)) {
        reponse->setFocus();
        reponse->end(false);
    }
}

// ---- Keys and mouse -------------------------------------------------------------

bool Wrecons::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress)
        m_cibleTouche = qobject_cast<QWidget*>(o);
    if (e->type() == QEvent::MouseButtonPress && !finEnCours()) {
        auto* m = static_cast<QMouseEvent*>(e);
        if (o == Texte->viewport() && m->button() != Qt::LeftButton) {
            Texte_MouseDown(m->button());
            return true;
        }
    }
    return FenetreExercice::eventFilter(o, e);
}

void Wrecons::Texte_MouseDown(Qt::MouseButton bouton)
{
    if (bouton == Qt::LeftButton)
        return;
    message(texte(251), ImageMessage::Danger); // "locked text!"
    QTextCursor c = Texte->textCursor();
    c.clearSelection();
    Texte->setTextCursor(c);
}

bool Wrecons::apercuTouche(QKeyEvent* e)
{
    QWidget* cible = m_cibleTouche;
    if (cible == reponse) {
        if (e->key() == Qt::Key_Space)
            return true;
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            if (!reponse->text().isEmpty())
                verifier_reponse(reponse->text());
            return true;
        }
        return false;
    }
    if (cible == Texte || cible == Texte->viewport()) {
        // Tab moves on as anywhere else.
        if (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab)
            return false;
        // A character typed into the text sends the pupil to his answer.
        const bool caractere = !e->text().isEmpty() || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter
                               || e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Escape;
        if (caractere) {
            QTextCursor c = Texte->textCursor();
            c.setPosition(0);
            Texte->setTextCursor(c);
            if (rt::visible(reponse))
                reponse->setFocus();
        }
        return true;
    }
    // The window's own controls keep their keys; the window itself takes
    // none.
    if (cible && cible != this && cible != zone && cible != Picture1 && cible != SSPanel1)
        return false;
    return true;
}

// ---- End and the printed sheet ----------------------------------------------------

void Wrecons::Fin_Click()
{
    // The countdown first: its tick must not run Begin under the end's box.
    if (!commencerFin())
        return;
    Minuterie1->setEnabled(false);

    if (duel()) {
        QString annonce;
        if (points_joueur1 == points_joueur2)
            annonce = texte(229); // "We draw a match!"
        else
            annonce = texte(214) + kBlanc + (points_joueur1 > points_joueur2 ? joueur1 : joueur2)
                      + QStringLiteral("!") + texte(213); // "Well Done! " ... " You win !"
        message(annonce, ImageMessage::Succes);
        fermer();
        return;
    }
    if (nb_mots_caches == 0 || nb_essais == 0) {
        fermer();
        return;
    }

    g.resultats_a_sauver = 1;
    nb_justes = static_cast<qint16>(notes::reconstitution(nb_justes, nb_mots_caches, nb_essais));
    cumuler_note(kSlot, nb_justes);
    cumuler_lisibilite();
    if (Feuille1* f = rt::existante<Feuille1>())
        f->Minuterie1->setEnabled(true);
    fermer();
}

void Wrecons::imp_Click()
{
    // One sheet per window: the picture is gone once it has printed.
    if (finEnCours() || !rt::visible(imp))
        return;
    FeuilleImprimee feuille;
    feuille.titre = texte(16); // "Reconstitute"
    feuille.ligneVideApresTitre = true;
    const QString caches = mots_caches;
    feuille.masque = [caches](int, const QString& t, int) -> int {
        if (!caches.contains(kBlanc + t + kBlanc))
            return -1;
        return static_cast<int>(rt::arrondi(t.size() * 1.3));
    };
    imprimer_texte_masque(feuille);
    montrerImprimante(false);
}

} // namespace tav
