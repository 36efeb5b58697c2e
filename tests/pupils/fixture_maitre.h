// Shared steps of the tests of the teacher's windows: the main window on a
// group file, the password prompt answered, the message boxes noted.
#pragma once

#include "app/boites.h"
#include "app/etat.h"
#include "app/feuille1.h"
#include "app/parametres.h"
#include "pupils/magasin.h"
#include "runtime/formes.h"
#include "tests/support/boites.h"
#include "tests/support/environnement.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

namespace tavtest::maitre {

inline tav::FicheEleve fiche(const QString& nom, qint32 vitesse = 0)
{
    tav::FicheEleve f;
    f.nom = tav::magasin::nom20(nom);
    f.vitesse = vitesse;
    return f;
}

inline QByteArray groupe(const QList<tav::FicheEleve>& fiches)
{
    QByteArray b;
    for (const auto& f : fiches)
        b += tav::magasin::encoderFiche(f);
    return b;
}

// The main window over a group file of these pupils, the teacher password
// being the built-in one (no pw.dat).
inline tav::Feuille1* fenetre(Environnement& env, const QList<tav::FicheEleve>& fiches = {})
{
    preparerEtat(env);
    env.ecrire(QStringLiteral("inconnue.tav"), groupe(fiches));
    tav::lire_pw_dat();
    return rt::forme<tav::Feuille1>();
}

// Replaces a field's text by typing, as the teacher would.
inline void saisir(QLineEdit* champ, const QString& texte)
{
    champ->selectAll();
    QTest::keyClick(champ, Qt::Key_Delete);
    QTest::keyClicks(champ, texte);
}

// The next box is the password prompt: the text typed, then Enter.
inline void taperMotPasse(Repondeur& rep, const QString& texte)
{
    rep.attendre(QStringLiteral("motpasse"), [texte](QWidget* w) {
        auto* champ = w->findChild<QLineEdit*>(QStringLiteral("saisie_mp"));
        QTest::keyClicks(champ, texte);
        QTest::keyClick(champ, Qt::Key_Return);
    });
}

// The next box is aff_msg: its text (" [danger]" added when the danger
// picture shows) goes to *vus, then OK.
inline void noterMessage(Repondeur& rep, QStringList* vus)
{
    rep.attendre(QStringLiteral("aff_msg"), [vus](QWidget* w) {
        auto* m = static_cast<tav::AffMsg*>(w);
        *vus << m->Label1->text() + (m->danger->isHidden() ? QString() : QStringLiteral(" [danger]"));
        cliquerSur(w, QStringLiteral("Command1"));
    });
}

// The next box is a plain message box: its text goes to *vus, then OK.
inline void noterMsgBox(Repondeur& rep, QStringList* vus)
{
    rep.attendre(QStringLiteral("MsgBox"), [vus](QWidget* w) {
        auto* m = static_cast<QMessageBox*>(w);
        *vus << m->text();
        tavtest::cliquerBouton(m, QMessageBox::Ok);
    });
}

} // namespace tavtest::maitre
