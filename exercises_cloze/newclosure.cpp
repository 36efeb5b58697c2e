#include "exercises_cloze/newclosure.h"

#include "app/analyse.h"
#include "app/boites.h"
#include "app/etat.h"
#include "app/feuille1.h"
#include "app/lanceur.h"
#include "app/textes_ui.h"
#include "exercises_cloze/feuille_closure.h"
#include "exercises_text/aide_exo.h"
#include "pupils/eleves.h"
#include "runtime/boite_texte.h"
#include "runtime/couleurs.h"
#include "runtime/hasard.h"
#include "runtime/nombres.h"
#include "runtime/pointeur.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTextCursor>
#include <algorithm>

namespace tav {

namespace {

double facteur() { return g.facteur_ecran > 0 ? g.facteur_ecran : 1.0; }

const QColor kFondTrou(224, 224, 224);
const QColor kFondBoutons(217, 239, 34);
const QColor kTouche(255, 255, 192);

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

QLabel* etiquette(QWidget* parent, const QString& nom)
{
    auto* e = new QLabel(parent);
    e->setObjectName(nom);
    e->setTextFormat(Qt::PlainText);
    return e;
}

void setTaille(QLabel* e, int points)
{
    QFont f = e->font();
    f.setPointSize(points > 0 ? points : 1);
    e->setFont(f);
}

Feuille1* feuille() { return rt::existante<Feuille1>(); }

} // namespace

double Newclosure::limiteLigne() { return 480 * facteur(); }

Newclosure::Newclosure()
    : FenetreExercice(QString::fromUtf8(NOM), QStringLiteral("closure_aide"), 9630, 7590, 660)
{
    rt::setFond(zone, rt::QBColor(15));

    fond = new rt::Canevas(zone, QStringLiteral("fond"));
    fond->setAutoFillBackground(true);

    for (int i = 0; i < kNbTrous; ++i) {
        QLabel* e = etiquette(fond, QStringLiteral("Etiquette1(%1)").arg(i));
        rt::setFond(e, kFondTrou);
        e->hide();
        Etiquette1 << e;
    }

    Texte1 = new rt::BoiteTexte(zone, QStringLiteral("Texte1"));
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

    auto bouton = [this](const QString& nom, double l, double t, double w, double h) {
        auto* b = new QPushButton(Picture1);
        b->setObjectName(nom);
        b->setAutoDefault(false);
        controles.police(controles.ajouter(b, rt::Genre::Bouton, l, t, w, h), QStringLiteral("Arial"), 9.75);
        return b;
    };
    auto legende = [this](const QString& nom, double l, double t, double w, double h, bool gras) {
        QLabel* e = etiquette(Picture1, nom);
        e->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        controles.police(controles.ajouter(e, rt::Genre::Etiquette, l, t, w, h), QStringLiteral("Arial"), 9.75,
                         gras);
        return e;
    };

    SSPanel1 = new QFrame(Picture1);
    SSPanel1->setObjectName(QStringLiteral("SSPanel1"));
    SSPanel1->setFrameShape(QFrame::Panel);
    SSPanel1->setFrameShadow(QFrame::Raised);
    SSPanel1->hide();
    controles.ajouter(SSPanel1, rt::Genre::Cadre, 15, 15, 3330, 615);
    for (int i = 0; i < 2; ++i) {
        QLabel* k = etiquette(SSPanel1, QStringLiteral("clavier(%1)").arg(i));
        k->setAlignment(Qt::AlignCenter);
        k->setFrameShape(QFrame::Box);
        rt::setFond(k, kTouche);
        rt::setEncre(k, palette().color(QPalette::WindowText));
        controles.police(controles.ajouter(k, rt::Genre::Etiquette, 300.0 * i, 15, 300, 300),
                         QStringLiteral("Arial"), 12);
        clavier << k;
    }

    commencer = bouton(QStringLiteral("commencer"), 3480, 135, 1215, 375);
    Commande2 = bouton(QStringLiteral("Commande2"), 3480, 135, 1215, 375);
    Commande2->hide();
    Etiquette4 = legende(QStringLiteral("Etiquette4"), 4780, 165, 1600, 285, false);
    Etiquette4->hide();
    newclosure_sc = legende(QStringLiteral("newclosure_sc"), 6400, 150, 495, 315, true);
    newclosure_sc->setText(QStringLiteral("0"));
    newclosure_sc->hide();
    duree = legende(QStringLiteral("duree"), 7020, 150, 600, 315, true);
    duree->setText(QStringLiteral("0"));
    duree->hide();
    for (QLabel* e : {newclosure_sc, duree}) {
        rt::setFond(e, rt::QBColor(14));
        rt::setEncre(e, QColor(0, 0, 255));
        e->setAlignment(Qt::AlignCenter);
    }
    Etiquette3 = legende(QStringLiteral("Etiquette3"), 7650, 165, 240, 285, false);
    Etiquette3->hide();

    imp = etiquette(Picture1, QStringLiteral("imp"));
    imp->setPixmap(imprimante());
    imp->setScaledContents(true);
    imp->hide();
    controles.ajouter(imp, rt::Genre::Image, 7920, 90, 450, 480);

    Commande1 = bouton(QStringLiteral("Commande1"), 8400, 135, 1100, 375);

    Liste_mots_otes = new QListWidget(zone);
    Liste_mots_otes->setObjectName(QStringLiteral("Liste_mots_otes"));
    Liste_mots_otes->hide();
    controles.ajouter(Liste_mots_otes, rt::Genre::Liste, 0, 0, 1200, 1200);

    Minuterie1 = new rt::Minuterie(this, QStringLiteral("Minuterie1"));
    controles.ajouterSansTaille(Minuterie1, rt::Genre::Minuterie);

    connect(commencer, &QPushButton::clicked, this, &Newclosure::commencer_Click);
    connect(Commande2, &QPushButton::clicked, this, &Newclosure::Commande2_Click);
    connect(Commande1, &QPushButton::clicked, this, &Newclosure::Commande1_Click);
    connect(Minuterie1, &rt::Minuterie::tick, this, &Newclosure::Minuterie1_Timer);

    placerZoneTexte();
}

void Newclosure::charger()
{
    const double fe = facteur();
    mettreAEchelle();
    aide->setText(texte(55));

    const double taille = (g.texte_courant.size() > 599 ? 12 : 14) * fe;
    QFont f = Texte1->font();
    f.setPointSizeF(taille);
    Texte1->setFont(f);
    taille_police = static_cast<int>(rt::arrondi(taille));
    for (QLabel* e : Etiquette1) {
        QFont p = e->font();
        if (!g.police_ecran.isEmpty())
            p.setFamily(g.police_ecran);
        p.setPointSize(taille_police > 0 ? taille_police : 1);
        e->setFont(p);
    }

    clavier_bloque = 1;
    commencer->setText(texte(84));
    Commande2->setText(texte(85));
    Commande1->setText(texte(86));
    Etiquette4->setText(texte(87));
    Etiquette3->setText(texte(120));

    cocherTuteurSelon(1, 8);

    rt::setPointeurEcran(rt::Pointeur::Sablier);
    rt::Randomize();
    fond->setUnite(rt::Unite::Points);
    fond->setForeColor(rt::QBColor(0));
    rt::setFond(fond, rt::QBColor(15));
    fond->setCurrentX(2);
    fond->setCurrentY(0);

    g.nb_mots = 1;

    if (Feuille1* f1 = feuille())
        Texte1->setTexte(f1->Texte1->texte());
    for (QLabel* e : {duree, Etiquette3, newclosure_sc, Etiquette4})
        e->show();
    rt::setPointeurEcran(rt::Pointeur::Defaut);

    for (QPushButton* b : {commencer, Commande2, Commande1})
        rt::setFond(b, kFondBoutons);
    rt::setFond(SSPanel1, rt::QBColor(15));
    commencer->show();
    Commande1->show();
    Picture1->update();

    g.score_exercice = 0;
    trou_courant = 0;
    essais_trou = 0;
    dernier_trou = 4;
}

// ---- Layout ----------------------------------------------------------------

void Newclosure::resizeEvent(QResizeEvent* e)
{
    FenetreExercice::resizeEvent(e);
    placerZoneTexte();
}

void Newclosure::placerZoneTexte()
{
    const int bande = rt::enPixels(660 * facteur());
    const QRect r(0, 0, zone->width(), std::max(0, zone->height() - bande));
    fond->setGeometry(r);
    Texte1->setGeometry(r);
    cache->setGeometry(r);
    cache->raise();
    Picture1->raise();
}

QString Newclosure::jeton(int k) const
{
    Feuille1* f = feuille();
    if (!f || k < 0 || k >= f->listemot->count())
        return QString();
    return f->listemot->item(k)->text();
}

void Newclosure::passerLigne(const QString& t)
{
    fond->setCurrentY(fond->currentY() + fond->TextHeight(t) + interligne);
    fond->setCurrentX(6);
}

void Newclosure::poserTrou(int b, int k, const QString& mot)
{
    const double largeur = fond->TextWidth(mot);
    Trou& t = trous[b];
    t.tag = QString::number(k);
    t.gauche = fond->currentX() + 1;
    t.haut = fond->currentY();
    t.largeur = largeur + 1;
    t.hauteur = fond->TextHeight(mot);
    Etiquette1[b]->setGeometry(fond->rectangle(t.gauche, t.haut, t.largeur, t.hauteur));
    longueurs_trous[b] = static_cast<int>(mot.size());
    fond->setCurrentX(fond->currentX() + 1 + largeur);
}

void Newclosure::commencer_Click()
{
    aide->setEnabled(false);
    rt::setPointeurEcran(rt::Pointeur::Sablier);
    clavier_bloque = 0;
    Texte1->hide();

    const double fe = facteur();
    Feuille1* f = feuille();
    const qsizetype n = f ? f->Texte1->texte().size() : 0;
    const double taille = (n < 600 ? 14 : 12) * fe;
    interligne = n < 600 ? 2 : 0;
    QFont police = fond->police();
    police.setPointSizeF(taille);
    if (!g.police_ecran.isEmpty())
        police.setFamily(g.police_ecran);
    fond->setPolice(police);
    taille_police = static_cast<int>(rt::arrondi(taille));

    SSPanel1->show();
    if (g.langue == QLatin1String("English")) {
        clavier[0]->hide();
        clavier[1]->hide();
    }

    dernier_trou = n < 300 ? 4 : 9;

    rt::Randomize();
    fond->Cls();
    fond->setCurrentX(6);
    fond->setCurrentY(0);
    trou_courant = 0;

    g.premier_trou = static_cast<int>((rt::Int(static_cast<double>(rt::Rnd()) * 5 - 1) + 1) * 2);
    if (g.debut_texte != QLatin1String("mot"))
        g.premier_trou += 1;
    g.indice_mot = g.premier_trou;
    g.pas_trous = static_cast<int>(2 * rt::Int((g.nb_elements - 1) / 20.0));

    const double limite = limiteLigne();
    auto deborde = [this, limite](const QString& t) {
        return t.size() > 2 && fond->currentX() + fond->TextWidth(t) > limite;
    };
    g.nb_mots = 0;
    int k = 0;
    while (k <= g.nb_elements - 1) {
        if (k == g.indice_mot && g.indice_mot < g.nb_elements && g.nb_mots <= dernier_trou) {
            const QString mot = jeton(k);
            if (deborde(mot))
                passerLigne(mot);
            poserTrou(g.nb_mots, k, mot);
            g.indice_mot += g.pas_trous;
            ++g.nb_mots;
            ++k;
        }
        const QString t = jeton(k);
        if (deborde(t))
            passerLigne(t);
        fond->Print(t, false);
        if (t.contains(QLatin1Char('\n')))
            fond->setCurrentX(6);
        ++k;
    }
    if (g.nb_mots - 1 < dernier_trou)
        dernier_trou = g.nb_mots - 1;

    rt::setPointeurEcran(rt::Pointeur::Defaut);
    commencer->hide();
    Minuterie1->setInterval(1000);
    Minuterie1->setEnabled(true);
    debut_chrono = secondes_horloge();
    duree->setText(QStringLiteral("0"));

    for (int i = 0; i <= dernier_trou; ++i)
        Etiquette1[i]->show();
    rt::setFond(Etiquette1[0], rt::QBColor(14));
    Commande2->show();
    Commande2->setFocus();
    g.indice_mot = g.premier_trou;
    if (f)
        if (QAction* a = f->action(QStringLiteral("imp_exo")); a && a->isChecked())
            imp->show();
}

// ---- Answers -----------------------------------------------------------------

void Newclosure::Form_KeyPress(QChar c)
{
    if (trou_courant > dernier_trou)
        return;
    if (clavier_bloque == 1)
        return;
    QLabel* trou = Etiquette1[trou_courant];
    setTaille(trou, taille_police);
    if (c == QLatin1Char('*'))
        trou->setText(jeton(g.indice_mot).left(1));
    if (c == QLatin1Char('\t')) {
        Commande2_Click();
        return;
    }
    QString legende = trou->text();
    if (c == QLatin1Char('\b')) {
        if (!legende.isEmpty())
            trou->setText(legende.chopped(1));
        return;
    }
    if (!est_car_mot(c))
        return;
    if (legende.size() >= longueurs_trous[trou_courant])
        return;
    trou->setText(legende + c);
}

bool Newclosure::apercuTouche(QKeyEvent* e)
{
    if (clavier_bloque == 1)
        return true;
    QChar c;
    switch (e->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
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
    Form_KeyPress(c);
    if (c == QLatin1Char('\t'))
        return true;
    if (c == QLatin1Char('\r') || c == QLatin1Char(' ')) {
        // The focused button takes Enter and Space as a press; our buttons
        // are not default buttons, so it is done here, once.
        auto* b = qobject_cast<QPushButton*>(focusWidget());
        if (b && b->isVisible() && b->isEnabled() && !finEnCours())
            b->click();
        return true;
    }
    return false;
}

void Newclosure::clavier_Click(int index)
{
    if (index < 0 || index >= clavier.size())
        return;
    if (trou_courant > dernier_trou || trou_courant < 0)
        return;
    QLabel* trou = Etiquette1[trou_courant];
    trou->setText(trou->text() + clavier[index]->text());
}

void Newclosure::Commande2_Click()
{
    if (duree_secondes == 0)
        duree_secondes = 1;
    if (trou_courant > dernier_trou)
        return;
    g.tampon_reponse = Etiquette1[trou_courant]->text();
    QString copie = g.tampon_reponse;
    verifier_reponse(copie);
    if (essais_trou < 2 && modeTuteur() && g.couleur_reponse == 12) {
        proposerMots();
        return;
    }
    accepter();
}

void Newclosure::accepter()
{
    essais_trou = 0;
    QLabel* trou = Etiquette1[trou_courant];
    QFont police = trou->font();
    police.setPointSize(taille_police > 0 ? taille_police : 1);
    police.setUnderline(true);
    trou->setFont(police);
    trou->setText(jeton(g.indice_mot));
    rt::setFond(trou, rt::QBColor(15));
    rt::setEncre(trou, rt::QBColor(g.couleur_reponse));

    g.indice_mot += g.pas_trous;
    ++trou_courant;
    newclosure_sc->setText(QString::number(g.score_exercice));
    if (trou_courant <= dernier_trou) {
        rt::setFond(Etiquette1[trou_courant], rt::QBColor(14));
        return;
    }

    Minuterie1->setEnabled(false);
    Commande2->hide();
    const int note =
        static_cast<int>(rt::arrondi(static_cast<double>(g.score_exercice) / (dernier_trou + 1) * 10));
    g.score_exercice = note;
    const double vitesse = vitesse_mots(g.nb_elements / 2.0, static_cast<double>(duree_secondes), 3600 * 3);
    cumuler_vitesse(vitesse, note);
    cumuler_note(1, note);
    m_termine = true;
}

// Draws the place of the next proposed word among the digits left.
int Newclosure::ordonner()
{
    const int reste = static_cast<int>(m_reserve.size());
    int p = static_cast<int>(rt::Int(1 + static_cast<double>(rt::Rnd()) * reste));
    p = std::clamp(p, 1, reste);
    const int chiffre = m_reserve.at(p - 1).digitValue();
    m_reserve.remove(p - 1, 1);
    return chiffre;
}

void Newclosure::proposerMots()
{
    const double fe = facteur();
    for (int i = 0; i <= dernier_trou; ++i)
        indices_trous[i] = static_cast<int>(rt::Val(trous[i].tag));

    AideExo* a = rt::forme<AideExo>();
    if (!a)
        return;
    const double haut = trous[trou_courant].haut <= 120 * fe ? 3000 * fe : 100 * fe;
    int nombre = 0;
    if (essais_trou == 0) {
        a->Dessin1->hide();
        a->dessin2->show();
        a->setHautTwips(haut);
        nombre = dernier_trou + 1;
        m_reserve = QStringLiteral("0123456789").left(nombre);
        for (int i = 0; i < nombre; ++i)
            a->proposer(i, jeton(indices_trous[ordonner()]));
    } else {
        rt::Randomize();
        a->Etiquette1->setText(texte(83));
        a->setHautTwips(haut);
        a->setHauteurTwips(3600 * fe);
        a->dessin2->show();
        a->Dessin1->hide();
        indices_trous[2] = g.indice_mot;
        const int parmi = std::min(dernier_trou + 1, 8);
        for (int s = 0; s < 2; ++s) {
            indices_trous[s] = static_cast<int>(rt::Val(trous[s].tag));
            for (int essai = 0; essai < 10 && indices_trous[s] == indices_trous[2]; ++essai) {
                const int b = static_cast<int>(rt::Int(static_cast<double>(rt::Rnd()) * parmi));
                indices_trous[s] = static_cast<int>(rt::Val(trous[std::clamp(b, 0, kNbTrous - 1)].tag));
            }
        }
        nombre = 3;
        m_reserve = QStringLiteral("012");
        for (int i = 0; i < nombre; ++i)
            a->proposer(i, jeton(indices_trous[ordonner()]));
    }
    ++essais_trou;
    montrerModal(a);

    QLabel* trou = Etiquette1[trou_courant];
    setTaille(trou, taille_police);
    if (Feuille1* f = feuille())
        trou->setText(f->transfert->text());
}

// ---- Clock and end -----------------------------------------------------------

void Newclosure::Minuterie1_Timer()
{
    if (finEnCours())
        return;
    duree_secondes = secondes_horloge() - debut_chrono;
    if (duree_secondes <= kLimiteSecondes) {
        duree->setText(QString::number(duree_secondes));
        return;
    }
    // End shows boxes of its own: it waits for the first tick with none up.
    if (boiteModaleOuverte())
        return;
    Commande1_Click();
}

void Newclosure::Commande1_Click()
{
    if (!commencerFin())
        return;
    Minuterie1->setEnabled(false);

    if (g.score_exercice > 0 || m_termine)
        g.resultats_a_sauver = 1;

    if (trou_courant >= dernier_trou && modeTuteur()) {
        const double secondes = duree_secondes == 0 ? 1.0 : static_cast<double>(duree_secondes);
        g.vitesse_exercice = rt::sature32(rt::arrondi(vitesse_mots(g.nb_elements / 2.0, secondes, 3600 * 3)));
        g.comprehension_exercice = 10 * g.score_exercice;
        cache->show();
        cache->raise();
        repaint();
        montrerModal(rt::Registre::charger(QStringLiteral("tuteur")));
        if (Feuille1* f = feuille())
            f->Minuterie1->setEnabled(true);
    }

    cumuler_lisibilite();
    ajouter_exercice();
    fermer();
}

// ---- Mouse -------------------------------------------------------------------

void Newclosure::Texte1_MouseDown(Qt::MouseButton bouton)
{
    if (bouton == Qt::LeftButton)
        return;
    message(texte(251), ImageMessage::Danger);
    QTextCursor c = Texte1->textCursor();
    c.clearSelection();
    Texte1->setTextCursor(c);
}

// The sheet of this exercise, printed once: the picture goes once the sheet
// has gone to the printer (it stays when no printer took it).
void Newclosure::imp_Click()
{
    FeuilleTrous feuille;
    feuille.titre = texte(82);
    for (int i = 0; i < kNbTrous; ++i)
        feuille.tags << trous[i].tag;
    feuille.motsOtes = Liste_mots_otes;
    if (imprimer_feuille_trous(feuille))
        imp->hide();
}

bool Newclosure::eventFilter(QObject* o, QEvent* e)
{
    // The filter sees every event of the program, from before this
    // window's controls exist.
    if (!Minuterie1)
        return FenetreExercice::eventFilter(o, e);
    switch (e->type()) {
    case QEvent::Resize:
        if (o == zone)
            placerZoneTexte();
        break;
    case QEvent::MouseButtonPress: {
        const auto bouton = static_cast<QMouseEvent*>(e)->button();
        if (o == Texte1->viewport() && !finEnCours()) {
            if (bouton == Qt::LeftButton)
                break;
            Texte1_MouseDown(bouton);
            return true;
        }
        if (bouton != Qt::LeftButton)
            break;
        for (int i = 0; i < clavier.size(); ++i)
            if (o == clavier[i]) {
                clavier_Click(i);
                return true;
            }
        if (o == imp) {
            imp_Click();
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
