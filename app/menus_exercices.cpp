#include "app/menus_exercices.h"

#include "app/couleurs_programme.h"
#include "app/etat.h"
#include "app/feuille1.h"
#include "app/lanceur.h"
#include "app/textes_ui.h"
#include "runtime/chemins.h"
#include "runtime/couleurs.h"
#include "runtime/fichiers.h"
#include "runtime/formes.h"
#include "runtime/messages.h"
#include "runtime/nombres.h"
#include "runtime/pointeur.h"
#include "utilities/fichier_series.h"

#include <QAction>
#include <QPointer>
#include <functional>
#include <vector>

namespace tav {

namespace {

enum class Ouverture { Montree, Chargee };

struct Commande {
    const char* menu = nullptr;
    // Checks the text and sets the variant; false refuses the command.
    std::function<bool(Feuille1*)> avant;
    const char* boite = nullptr;  // nullptr: no instruction box
    bool fondBoite;     // the box gets the program's green after its load
    bool pointeur;      // hourglass until the window has loaded
    const char* fenetre = nullptr;
    Ouverture ouverture;
};

bool marquesDePhrase(Feuille1* f)
{
    const QString t = f->Texte1->texte();
    for (QChar c : {u'.', u'?', u'!', u';'})
        if (t.contains(c))
            return true;
    rt::MsgBox(texte(198));
    return false;
}

bool motsDifferents()
{
    if (g.nb_mots_differents >= 10)
        return true;
    rt::MsgBox(texte(196) + rt::signe_nombre(g.nb_mots_differents) + texte(197));
    return false;
}

bool deuxPhrases()
{
    if (g.nb_phrases > 1)
        return true;
    rt::MsgBox(texte(298));
    return false;
}

bool fichierDiscrimination()
{
    if (g.source_discrimination != 1)
        return true;
    compter_entrees_liste(QStringLiteral("discrim.lim"));
    // None: the counter has already said why when the file is missing.
    if (g.nb_mots_fichier == 0)
        return false;
    if (g.nb_mots_fichier < 6) {
        rt::MsgBox(texte(195));
        return false;
    }
    return true;
}

bool memoire(int joueurs, int niveau, bool mots)
{
    if (mots && !motsDifferents())
        return false;
    g.nb_joueurs = joueurs;
    if (niveau)
        g.niveau_robby = niveau;
    return true;
}

const std::vector<Commande>& commandes()
{
    using O = Ouverture;
    static const std::vector<Commande> t = {
        {"closure", nullptr, "closure_aide", false, false, "newclosure", O::Montree},
        {"seul", [](Feuille1*) { g.mode_duel = 0; return true; }, nullptr, false, false, "Wrecons", O::Montree},
        {"a_deux", [](Feuille1*) { g.mode_duel = 1; return true; }, "recons_aide", false, false, "Wrecons", O::Montree},
        {"outils", nullptr, "outils_aide", false, false, "newoutils", O::Montree},
        {"flash", nullptr, "flash_aide", true, false, "Wflash", O::Montree},
        {"Ph_melang", marquesDePhrase, "phrmel_aide", true, true, "Wph_melangee", O::Montree},
        {"Ph_incompl", marquesDePhrase, "phrinc_aide", true, false, "Wph_incompl", O::Montree},
        {"ph_espaces", nullptr, "phresp_aide", true, false, "Wespaces", O::Montree},
        {"VITESSE", nullptr, "vit_aide", true, false, "Wvitesse", O::Montree},
        {"mots_identiques",
         [](Feuille1*) {
             // Set first and kept even when the file then refuses.
             g.mode_liste_mots = 1;
             return fichierDiscrimination();
         },
         "motid_aide", true, true, "Wdiscriminer", O::Montree},
        {"intrus", [](Feuille1*) { g.mode_liste_mots = 1; return true; }, "intr_aide", true, true, "Wintrus", O::Montree},
        {"ranger", nullptr, "ordalph_aide", true, true, "Wranger", O::Montree},
        {"j_seul", [](Feuille1*) { return memoire(1, 0, false); }, "mem_aide", false, true, "mem_ico", O::Chargee},
        {"n_débutant", [](Feuille1*) { return memoire(2, 1, false); }, "mem_aide", false, true, "mem_ico", O::Chargee},
        {"n_confirmé", [](Feuille1*) { return memoire(2, 2, false); }, "mem_aide", false, true, "mem_ico", O::Chargee},
        {"j2_seul", [](Feuille1*) { return memoire(1, 0, true); }, "mem_aide", false, true, "Wmemory", O::Montree},
        {"n2_débutant", [](Feuille1*) { return memoire(2, 1, true); }, "mem_aide", false, true, "Wmemory", O::Montree},
        {"n2_confirmé", [](Feuille1*) { return memoire(2, 2, true); }, "mem_aide", false, true, "Wmemory", O::Montree},
        // The program folder's drive would be made current first; paths on
        // this platform carry no drive.
        {"quiz", nullptr, nullptr, false, true, "qcm", O::Chargee},
        {"texte_mel", [](Feuille1*) { return deuxPhrases(); }, "texte_mel_aide", true, false, "texte_melange", O::Montree},
        {"ch_erreurs", nullptr, "erreur_aide", false, false, "glouton", O::Chargee},
    };
    return t;
}

void executer(Feuille1* f, const Commande& c)
{
    if (c.avant && !c.avant(f))
        return;
    if (c.boite) {
        // A box not available yet is skipped: the exercise still opens.
        if (QWidget* boite = rt::Registre::charger(QString::fromUtf8(c.boite))) {
            // Named after its exercise, which shows after it.
            boite->setAccessibleName(nom_de_fenetre(QString::fromUtf8(c.fenetre)) + QStringLiteral(": instructions"));
            if (c.fondBoite)
                rt::setFond(boite, couleur::vert);
            montrer_modal(boite);
        }
    }
    if (c.pointeur)
        rt::setPointeurEcran(rt::Pointeur::Sablier);
    const QString nom = QString::fromUtf8(c.fenetre);
    QWidget* w = c.ouverture == Ouverture::Montree ? montrer_forme(nom) : charger_forme(nom);
    // The window puts the pointer back once loaded; without a window
    // nothing would.
    if (!w && c.pointeur)
        rt::setPointeurEcran(rt::Pointeur::Defaut);
}

} // namespace

void installer_menus_exercices(Feuille1* f)
{
    QPointer<Feuille1> fenetre(f);
    for (const Commande& c : commandes()) {
        QAction* a = f->action(QString::fromUtf8(c.menu));
        if (!a)
            continue;
        QObject::connect(a, &QAction::triggered, f, [fenetre, &c] {
            if (fenetre)
                executer(fenetre, c);
        });
    }
    // "imp_exo" is a checkable action: Qt reverses its mark on each click,
    // which is all the command does, so no handler is connected.
}

void compter_entrees_liste(const QString& nom)
{
    compter_entrees_liste(nom, texte(193), rt::Icone::Avertissement); // "external file not available!"
}

std::optional<QStringList> entrees_liste(const QString& nom)
{
    QByteArray octets;
    if (rt::lireTout(rt::resoudre(g.dossier_appli, nom), octets) != rt::Lecture::Ok)
        return std::nullopt;
    // Read as the series editor reads it, so both programs agree.
    return kal::items_series(octets);
}

void compter_entrees_liste(const QString& nom, const QString& absent, rt::Icone icone)
{
    g.nb_mots_fichier = 0;
    const std::optional<QStringList> items = entrees_liste(nom);
    if (!items) {
        rt::MsgBox(absent, rt::Boutons::Ok, icone, QString(), true);
        return;
    }
    g.nb_mots_fichier = static_cast<int>(items->size());
}

} // namespace tav
