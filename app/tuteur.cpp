#include "app/tuteur.h"

#include "app/etat.h"
#include "app/feuille1.h"
#include "app/lanceur.h"
#include "runtime/formes.h"
#include "runtime/pointeur.h"

#include <QAction>
#include <QPointer>
#include <memory>

namespace tav {

namespace {

// The advice may only be offered on a text being read (shown and locked,
// never one being typed), to a chosen pupil who has not refused it, with
// the instructions closed and tutor mode on.
bool conseilPossible(Feuille1* f)
{
    return rt::visible(f->Texte1) && f->Texte1->verrouille() && g.nom_eleve != QLatin1String("new")
        && g.fenetre_consignes == 0 && g.tuteur_refuse == 0 && f->action(QStringLiteral("tuteur"))->isChecked();
}

void tickTuteur(Feuille1* f, bool& conseilOuvert)
{
    // The timer keeps ticking inside the advice box's own modal loop: those
    // ticks must not open a second box over the first.
    if (conseilOuvert || !conseilPossible(f))
        return;
    QWidget* conseil = rt::Registre::charger(QStringLiteral("conseil"));
    if (!conseil)
        return;
    conseilOuvert = true;
    montrer_modal(conseil);
    conseilOuvert = false;

    if (g.exercice_conseille == 0)
        return;
    // Slots 13 and 14 are the launcher's numbers 15 and 16.
    if (g.exercice_conseille > 12)
        g.exercice_conseille += 2;
    lancer_exercice(g.exercice_conseille);
    rt::setPointeurEcran(rt::Pointeur::Defaut);
}

void montrerConsignes(Feuille1* f)
{
    f->action(QStringLiteral("tuteur"))->setChecked(false);
    montrer_forme(QStringLiteral("consignes"));
}

} // namespace

void installer_tuteur(Feuille1* f)
{
    QPointer<Feuille1> fenetre(f);
    auto conseilOuvert = std::make_shared<bool>(false);

    QObject::connect(f->Minuterie1, &rt::Minuterie::tick, f, [fenetre, conseilOuvert] {
        if (fenetre)
            tickTuteur(fenetre, *conseilOuvert);
    });

    QObject::connect(f->Timer1, &rt::Minuterie::tick, f, [fenetre] {
        if (!fenetre)
            return;
        montrerConsignes(fenetre);
        // The instructions window switches this timer off when it loads;
        // without it the tick must still come only once.
        if (!rt::Registre::existante(QStringLiteral("consignes")))
            fenetre->Timer1->setEnabled(false);
    });

    QObject::connect(f->action(QStringLiteral("menu_consigne")), &QAction::triggered, f, [fenetre] {
        if (fenetre)
            montrerConsignes(fenetre);
    });

    // A checkable action: Qt has already reversed the mark. The timer is
    // reversed on its own, so a mark and a timer that disagree stay so.
    QObject::connect(f->action(QStringLiteral("tuteur")), &QAction::triggered, f, [fenetre](bool coche) {
        if (!fenetre)
            return;
        if (coche)
            g.tuteur_refuse = 0;
        fenetre->Minuterie1->setEnabled(!fenetre->Minuterie1->enabled());
    });
}

} // namespace tav
