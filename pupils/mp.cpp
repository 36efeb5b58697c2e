#include "pupils/mp.h"

#include "app/boites.h"
#include "app/couleurs_programme.h"
#include "app/etat.h"
#include "app/parametres.h"
#include "app/textes_ui.h"
#include "pupils/motpasse.h"
#include "runtime/couleurs.h"
#include "runtime/echec_fichier.h"
#include "runtime/formes.h"
#include "runtime/messages.h"
#include "runtime/pointeur.h"

namespace tav {

namespace {

// A new password must be longer than this.
constexpr int kLongueurMinimale = 3;

bool assez_long(const QLineEdit* champ)
{
    if (champ->text().size() > kLongueurMinimale)
        return true;
    rt::MsgBox(QStringLiteral("mot trop court!"));
    return false;
}

} // namespace

Mp::Mp() : rt::Boite(QString::fromUtf8(NOM))
{
    auto etiquette = [this](const QString& nom, int entree, double haut) {
        auto* l = new QLabel(texte(entree), this);
        l->setObjectName(nom);
        l->setTextFormat(Qt::PlainText);
        controles.ajouter(l, rt::Genre::Etiquette, 105, haut, 2600, 300);
        return l;
    };
    auto champ = [this](const QString& nom, double gauche, double haut) {
        QLineEdit* c = champ_mot_de_passe(this, nom, couleur::jaune_pale);
        controles.ajouter(c, rt::Genre::Texte, gauche, haut, 2355, 375);
        return c;
    };
    auto bouton = [this](const QString& nom, const QString& legende, double haut) {
        auto* b = new QPushButton(legende, this);
        b->setObjectName(nom);
        controles.ajouter(b, rt::Genre::Bouton, 2835, haut, 855, 405);
        rt::setFond(b, couleur::vert_bouton);
        return b;
    };
    const QString ok = QStringLiteral("OK");
    Label1 = etiquette(QStringLiteral("Label1"), 233, 90); // "current password"
    Text1 = champ(QStringLiteral("Text1"), 315, 495);
    Command2 = bouton(QStringLiteral("Command2"), ok, 480);
    Command4 = bouton(QStringLiteral("Command4"), texte(178), 1065); // "Cancel"
    Label2 = etiquette(QStringLiteral("Label2"), 234, 1725); // "new password"
    Text2 = champ(QStringLiteral("Text2"), 315, 2235);
    Command3 = bouton(QStringLiteral("Command3"), ok, 2220);
    Label3 = etiquette(QStringLiteral("Label3"), 235, 2925); // "second time"
    Text3 = champ(QStringLiteral("Text3"), 300, 3375);
    Command1 = bouton(QStringLiteral("Command1"), ok, 3345);
    // Each field is read by its label.
    Label1->setBuddy(Text1);
    Label2->setBuddy(Text2);
    Label3->setBuddy(Text3);

    // Load: the design size, not scaled; centred; only stage 1 shows.
    setWindowTitle(texte(232)); // "New password"
    rt::dimensionner(this, 3915, 4275);
    rt::setFond(this, couleur::vert);
    rt::centrer(this);
    for (QWidget* w : {static_cast<QWidget*>(Label2), static_cast<QWidget*>(Text2), static_cast<QWidget*>(Command3),
                       static_cast<QWidget*>(Label3), static_cast<QWidget*>(Text3), static_cast<QWidget*>(Command1)})
        w->hide();

    // Enter in a stage's field is that stage's OK.
    setBoutonParDefaut(Command2);
    connect(Command2, &QPushButton::clicked, this, &Mp::ancien);
    connect(Command3, &QPushButton::clicked, this, &Mp::nouveau);
    connect(Command1, &QPushButton::clicked, this, &Mp::confirmation);
    connect(Command4, &QPushButton::clicked, this, [this] { rt::Registre::decharger(this); });
}

void Mp::showEvent(QShowEvent* e)
{
    rt::Boite::showEvent(e);
    // The teacher may resize this window.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void Mp::ancien()
{
    const rt::EnCours enCours(this, __func__);
    if (!enCours)
        return;
    rt::setPointeurEcran(rt::Pointeur::Sablier);
    const Verification v = verification_mot_de_passe(Text1->text());
    rt::setPointeurEcran(rt::Pointeur::Fleche);
    if (v != Verification::Bon) {
        message_verification(v);
        return;
    }
    Label2->show();
    Text2->show();
    Command3->show();
    Text2->setFocus(Qt::OtherFocusReason);
    setBoutonParDefaut(Command3);
}

void Mp::nouveau()
{
    const rt::EnCours enCours(this, __func__);
    if (!enCours)
        return;
    if (!assez_long(Text2))
        return;
    Label3->show();
    Text3->show();
    Command1->show();
    Text3->setFocus(Qt::OtherFocusReason);
    setBoutonParDefaut(Command1);
}

void Mp::confirmation()
{
    const rt::EnCours enCours(this, __func__);
    if (!enCours)
        return;
    // The new password may have been shortened since its own "OK".
    if (!assez_long(Text2))
        return;
    if (Text3->text() != Text2->text()) {
        message(texte(236)); // "error"
        return;
    }
    rt::setPointeurEcran(rt::Pointeur::Sablier);
    const SecretMaitre secret = secret_maitre_pour(Text3->text());
    const QString nonEnregistre = QStringLiteral("The new password was not saved (the old one is still valid)");
    // A secret without its key would read as a damaged pw.dat: the
    // built-in password would hold at every station. Nothing is wrong with
    // the file then: the teacher is not sent to it.
    if (secret.cle.isEmpty()) {
        rt::setPointeurEcran(rt::Pointeur::Fleche);
        message(message_cle_impossible(nonEnregistre), ImageMessage::Danger);
        return;
    }
    QString raison;
    const bool ecrit = ecrire_pw_dat(secret, &raison);
    rt::setPointeurEcran(rt::Pointeur::Fleche);
    if (!ecrit) {
        // Kept in memory only, the new password would hold until the
        // program ends while every other station and the next start keep
        // the old one: the old one stays, and the teacher is told.
        const QString chemin = chemin_parametre(QStringLiteral("pw.dat"));
        message(rt::message_echec(nonEnregistre, rt::Lecteur::Maitre, {chemin, rt::cause_echec(chemin), raison}),
                ImageMessage::Danger);
        return;
    }
    g.secret_maitre = secret;
    g.code_maitre = 0;
    rt::Registre::decharger(this);
}

void menu_mot_de_passe() { rt::forme<Mp>()->afficherModal(); }

} // namespace tav
