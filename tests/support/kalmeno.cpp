/*
 * Starts Kalmeno in the test process and reaches its forms through the registry of loaded ones:
 * the frame first, then the start form, whose menu actions are triggered to open the editors.
 * Message boxes are answered by replies handed to a Repondeur before the action that opens the box
 * runs, and what the box showed comes back in a MessageVu.
 */
#include "tests/support/kalmeno.h"

#include "runtime/formes.h"
#include "tests/support/boites.h"
#include "utilities/cadre.h"
#include "utilities/demarrage.h"
#include "utilities/editeur_qcm.h"
#include "utilities/intro.h"

#include <QAbstractButton>
#include <QFile>
#include <QTest>

namespace tavtest {

kal::MDIForm1* demarrerKalmeno()
{
    kal::demarrer();
    kal::MDIForm1* cadre = rt::existante<kal::MDIForm1>();
    if (cadre && !QTest::qWaitForWindowExposed(cadre))
        qWarning("Kalmeno's frame not exposed");
    return cadre;
}

kal::Feuille1* ouvrirEditeurQcm()
{
    kal::Intro* intro = rt::existante<kal::Intro>();
    if (!intro)
        intro = rt::forme<kal::Intro>();
    intro->qcm->trigger();
    return rt::existante<kal::Feuille1>();
}

QWidget* ouvrirDepuisMenu(const QString& commande, const QString& forme)
{
    if (!rt::existante<kal::MDIForm1>())
        demarrerKalmeno();
    kal::Intro* intro = rt::existante<kal::Intro>();
    if (!intro)
        return nullptr;
    // An unknown command triggers nothing, yet a window named `forme` that was loaded earlier is
    // still returned: a result does not prove that the command opened it.
    if (QAction* a = intro->fichier->findChild<QAction*>(commande))
        a->trigger();
    return rt::Registre::existante(forme);
}

void repondreMessage(Repondeur& rep, QMessageBox::StandardButton bouton, MessageVu* vu)
{
    rep.attendre(QStringLiteral("MsgBox"), [bouton, vu](QWidget* w) {
        auto* mb = static_cast<QMessageBox*>(w);
        if (vu) {
            vu->texte = mb->text();
            vu->titre = mb->windowTitle();
            vu->icone = mb->icon();
            if (QPushButton* d = mb->defaultButton())
                vu->defaut = mb->standardButton(d);
        }
        // A box without the wanted button is closed with 0, so that the action waiting on it can
        // go on.
        if (QAbstractButton* b = mb->button(bouton))
            b->click();
        else
            mb->done(0);
    });
}

MessageVu message(const std::function<void()>& action, QMessageBox::StandardButton bouton)
{
    Repondeur rep;
    MessageVu vu;
    // The reply is set before the action runs, since a modal box would hold action() until it is
    // answered.
    repondreMessage(rep, bouton, &vu);
    action();
    if (!rep.termine())
        qWarning("%s", qPrintable(rep.erreurs().join('\n')));
    return vu;
}

QString ecartErreurEnregistrement(const MessageVu& vu, const QString& fichier, const QString& pourquoi)
{
    const QString debut = QStringLiteral("recording error \n");
    if (!vu.texte.startsWith(debut))
        return QStringLiteral("not \"%1...\": \"%2\"").arg(debut, vu.texte);
    return ecartMessageEchec(vu.texte.mid(debut.size()), QStringLiteral("The file was not saved"), pourquoi, fichier);
}

QByteArray contenuFichier(const QString& chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace tavtest
