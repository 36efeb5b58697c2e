#include "app/lanceur.h"

#include "app/etat.h"
#include "app/feuille1.h"
#include "app/textes_ui.h"
#include "runtime/boite.h"
#include "runtime/formes.h"
#include "runtime/messages.h"
#include "runtime/nombres.h"
#include "runtime/pointeur.h"

#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>

namespace tav {

namespace {

// The windows opened without any condition, by number.
struct Exercice {
    int numero;
    const char* forme = nullptr;
};
const Exercice kSansCondition[] = {
    {1, "newclosure"},   {3, "newoutils"},   {4, "Wflash"},  {5, "Wph_melangee"},
    {6, "Wph_incompl"},  {7, "Wespaces"},    {8, "Wvitesse"}, {11, "Wranger"},
};

// A text is current once it has been analysed and locked for reading.
bool texteCourant(Feuille1*& f)
{
    f = rt::existante<Feuille1>();
    return f && f->Texte1->verrouille() && g.nb_phrases >= 1;
}

// Ends a local loop when a modal form that is not a dialog is hidden.
class FinAuMasquage : public QObject {
public:
    explicit FinAuMasquage(QEventLoop& boucle) : m_boucle(boucle) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Hide)
            m_boucle.quit();
        return QObject::eventFilter(o, e);
    }

private:
    QEventLoop& m_boucle;
};

// The exercise windows show no caption: a screen reader names each by its
// menu command (entry of the text table).
struct NomDeFenetre {
    const char* forme;
    int texte;
};
const NomDeFenetre kNomsDeFenetres[] = {
    {"newclosure", 15},  {"Wrecons", 16},     {"newoutils", 19}, {"Wflash", 20},       {"Wph_melangee", 21},
    {"Wph_incompl", 22}, {"Wespaces", 23},    {"Wvitesse", 24},  {"Wdiscriminer", 25}, {"Wintrus", 26},
    {"Wranger", 27},     {"mem_ico", 28},     {"Wmemory", 33},   {"qcm", 38},          {"texte_melange", 39},
    {"glouton", 40},     {"dictee", 301},
};

void nommer(QWidget* w, const QString& nom)
{
    if (w && w->accessibleName().isEmpty()) {
        const QString n = nom_de_fenetre(nom);
        if (!n.isEmpty())
            w->setAccessibleName(n);
    }
}

} // namespace

QString nom_de_fenetre(const QString& forme)
{
    for (const NomDeFenetre& n : kNomsDeFenetres)
        if (forme == QLatin1String(n.forme))
            return texte(n.texte);
    return QString();
}

QWidget* montrer_forme(const QString& nom)
{
    QWidget* w = rt::Registre::charger(nom);
    // A form that unloaded itself while loading has nothing left to show.
    if (!w || rt::Registre::existante(nom) != w)
        return nullptr;
    nommer(w, nom);
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

QWidget* charger_forme(const QString& nom)
{
    QWidget* w = rt::Registre::charger(nom);
    if (!w || rt::Registre::existante(nom) != w)
        return nullptr;
    nommer(w, nom);
    return w;
}

void montrer_modal(QWidget* forme)
{
    if (!forme)
        return;
    if (auto* b = qobject_cast<rt::Boite*>(forme)) {
        b->afficherModal();
        return;
    }
    rt::RetourDuFocus retour;
    if (auto* d = qobject_cast<QDialog*>(forme)) {
        d->exec();
        return;
    }
    QPointer<QWidget> garde(forme);
    QEventLoop boucle;
    FinAuMasquage filtre(boucle);
    forme->installEventFilter(&filtre);
    QObject::connect(forme, &QObject::destroyed, &boucle, &QEventLoop::quit);
    forme->setWindowModality(Qt::ApplicationModal);
    forme->show();
    forme->raise();
    forme->activateWindow();
    if (!forme->isHidden())
        boucle.exec(QEventLoop::DialogExec);
    if (garde)
        garde->removeEventFilter(&filtre);
}

void lancer_exercice(int numero)
{
    Feuille1* f = nullptr;
    if (!texteCourant(f))
        return;

    switch (numero) {
    case 2:
        if (f->Texte1->texte().contains(QLatin1Char('_'))) {
            // The reconstruction uses "_" for its blanks.
            rt::MsgBox(texte(252));
            rt::setPointeurEcran(rt::Pointeur::Fleche);
            f->Image1->show();
            f->Texte1->show();
            f->update();
            return;
        }
        montrer_forme(QStringLiteral("Wrecons"));
        return;
    case 9:
    case 10:
        // Without a word list these two have nothing to work on.
        if (g.mode_liste_mots != 1)
            return;
        montrer_forme(numero == 9 ? QStringLiteral("Wdiscriminer") : QStringLiteral("Wintrus"));
        return;
    case 12:
        if (g.nb_mots_differents < 10) {
            rt::MsgBox(texte(196) + rt::signe_nombre(g.nb_mots_differents) + texte(197));
            return;
        }
        g.nb_joueurs = 2;
        g.niveau_robby = 2;
        montrer_forme(QStringLiteral("Wmemory"));
        return;
    case 13:
        g.nb_joueurs = 2;
        g.niveau_robby = 2;
        charger_forme(QStringLiteral("mem_ico"));
        return;
    case 14:
        // The program folder's drive would be made current here; paths on
        // this platform carry no drive, so there is nothing to change.
        charger_forme(QStringLiteral("qcm"));
        return;
    case 15:
        if (g.nb_phrases <= 1) {
            rt::MsgBox(texte(298));
            return;
        }
        montrer_forme(QStringLiteral("texte_melange"));
        return;
    case 16:
        charger_forme(QStringLiteral("glouton"));
        return;
    case 19:
        montrer_forme(QStringLiteral("dictee"));
        return;
    default:
        for (const Exercice& e : kSansCondition)
            if (e.numero == numero) {
                montrer_forme(QString::fromUtf8(e.forme));
                return;
            }
        return;
    }
}

void verifier_reponse(QString& reponse)
{
    QString attendu;
    if (Feuille1* f = rt::existante<Feuille1>())
        if (g.indice_mot >= 0 && g.indice_mot < f->listemot->count())
            attendu = f->listemot->item(g.indice_mot)->text();

    if (rt::Trim(reponse) == rt::Trim(attendu)) {
        g.couleur_reponse = 2;
        ++g.score_exercice;
    } else {
        reponse = rt::minuscules(reponse);
        // Each letter of the word counts at each of its places, wherever it
        // turns up in the answer: a pupil who has most letters is close.
        int trouvees = 0;
        for (QChar c : attendu)
            if (reponse.contains(rt::minuscules(QString(c))))
                ++trouvees;
        if (trouvees >= 2.0 / 3.0 * attendu.size()) {
            g.couleur_reponse = 6;
            ++g.score_exercice;
        } else {
            g.couleur_reponse = 12;
        }
    }
    pause();
}

void pause() {}

} // namespace tav
