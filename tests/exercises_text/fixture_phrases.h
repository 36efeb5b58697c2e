// What the tests of the two sentence windows (incomplete sentences, mixed-up
// text) share: a main window holding an analysed text on a clock the test
// moves, the pupil's record as an end may change it, the answer of a box by
// its OK button, and the check that a window is really gone.
#pragma once

#include "app/etat.h"
#include "app/feuille1.h"
#include "runtime/formes.h"
#include "runtime/hasard.h"
#include "tests/support/boites.h"
#include "tests/support/texte.h"

#include <QCoreApplication>
#include <QPointer>

namespace fixture {

// The test's clock, in seconds since midnight.
inline double& horloge()
{
    static double h = 0;
    return h;
}

// The main window with `texte` as its current text; the clock reads 1000.
inline tav::Feuille1* fenetreAvecTexte(const QString& texte)
{
    tav::Feuille1* f = tavtest::fenetreAvecTexte(texte);
    horloge() = 1000;
    rt::setHorloge([] { return horloge(); });
    return f;
}

// The fields of the record an end may change, for one exercise slot.
struct Releve {
    qint16 note, fait, note15, fait15;
    qint32 vitesse, comprehension;
    int nb_exercices, a_sauver;
    bool operator==(const Releve&) const = default;
};

inline Releve releve(int slot)
{
    const auto& f = tav::g.fiche_eleve;
    return {f.notes[slot], f.nb_faits[slot], f.notes[15], f.nb_faits[15], f.vitesse, f.comprehension,
            tav::g.nb_exercices, tav::g.resultats_a_sauver};
}

inline void poser(int slot, const Releve& r)
{
    auto& f = tav::g.fiche_eleve;
    f.notes[slot] = r.note;
    f.nb_faits[slot] = r.fait;
    f.notes[15] = r.note15;
    f.nb_faits[15] = r.fait15;
    f.vitesse = r.vitesse;
    f.comprehension = r.comprehension;
    tav::g.nb_exercices = r.nb_exercices;
    tav::g.resultats_a_sauver = r.a_sauver;
}

// Destroyed, and no longer in the registry under its name.
template <class W>
bool disparue(const QPointer<W>& w)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return w.isNull() && !rt::Registre::existante(QString::fromUtf8(W::NOM));
}

// The next box is `nom`; `avant` runs while it is up, then its OK button
// (Commande1) closes it.
inline void attendreBoite(tavtest::Repondeur& rep, const QString& nom,
                          const tavtest::Repondeur::Action& avant = {})
{
    rep.attendre(nom, [avant](QWidget* b) {
        if (avant)
            avant(b);
        tavtest::cliquerSur(b, QStringLiteral("Commande1"));
    });
}

} // namespace fixture

Q_DECLARE_METATYPE(fixture::Releve)
