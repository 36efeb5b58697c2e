#include "exercises_text/clavier_accents.h"

#include "app/etat.h"
#include "runtime/couleurs.h"
#include "runtime/nombres.h"

#include <QApplication>

namespace tav {

namespace {

const QColor kFondTouche(255, 255, 192);
constexpr double kPas = 300;
// The two lines of the longest rows of a cloze window's panel.
constexpr double kHautLigne1 = 15;
constexpr double kHautLigne2 = 315;
constexpr int kDerniereDeLaLigne1 = 10;

// A whole number of twips, halves to even.
double arrondi(double twips) { return static_cast<double>(rt::arrondi(twips)); }

} // namespace

void ClavierAccents::clavier_fr()
{
    const QString lettres = QStringLiteral("âêëîïôöû");
    if (m_dessin.rangee == Rangee::Fenetre) {
        rangee(lettres, false);
        return;
    }
    // In a panel, keys 2 to 7, each at its own place, of key 0's size.
    clavier.value(0)->setText(lettres.mid(0, 1));
    clavier.value(1)->setText(lettres.mid(1, 1));
    const rt::Controle* c0 = m_table->trouver(clavier.value(0));
    for (int k = 2; k <= 7; ++k) {
        rt::BoutonImage* t = creerTouche(k, (m_dessin.gaucheFrancais + kPas * (k - 2)) * g.facteur(), c0->haut,
                                         c0->largeur, c0->hauteur);
        t->setText(lettres.mid(k, 1));
        t->show();
    }
}

void ClavierAccents::clavier_ger() { rangee(QStringLiteral("ßäëüöæÄËÖÜ"), false); }
void ClavierAccents::clavier_es() { rangee(QStringLiteral("áéíóúñáéíóúñÁÉÍÓÚÑ"), true); }
void ClavierAccents::clavier_it() { rangee(QStringLiteral("àèéìòóùÀÈÉÌÒÓÙ"), true); }
void ClavierAccents::clavier_oc() { rangee(QStringLiteral("àáéèíóòú"), false); }

void ClavierAccents::creerClavier(rt::TableControles& table, QWidget* conteneur, const DessinClavier& dessin)
{
    m_table = &table;
    m_conteneur = conteneur;
    m_dessin = dessin;
    for (int k = 0; k < 2; ++k) {
        rt::BoutonImage* t = creerTouche(k, k == 0 ? dessin.gauche0 : dessin.gauche1, dessin.haut, dessin.largeur,
                                         dessin.hauteur);
        table.police(*table.trouver(t), QStringLiteral("Arial"), 12);
    }
}

void ClavierAccents::construireClavier(const QString& langue)
{
    // The exact names only: any other value, "English" among them, has no
    // row; English hides even the two design keys.
    if (langue == QLatin1String("English")) {
        clavier[0]->hide();
        clavier[1]->hide();
    } else if (langue == QStringLiteral("Français"))
        clavier_fr();
    else if (langue == QLatin1String("Deutsch"))
        clavier_ger();
    else if (langue == QStringLiteral("Española"))
        clavier_es();
    else if (langue == QLatin1String("Italiano"))
        clavier_it();
    else if (langue == QLatin1String("Occitan"))
        clavier_oc();
}

rt::BoutonImage* ClavierAccents::creerTouche(int index, double gauche, double haut, double largeur, double hauteur)
{
    // A label in a box that takes clicks: no focus, the letter centred.
    auto* t = new rt::BoutonImage(m_conteneur, QStringLiteral("clavier(%1)").arg(index));
    t->commeEtiquette();
    t->setCadre(true);
    t->setAlignment(Qt::AlignCenter);
    rt::setFond(t, kFondTouche);
    rt::setEncre(t, QApplication::palette().color(QPalette::WindowText));
    rt::Controle& c = m_table->ajouter(t, rt::Genre::Etiquette, gauche, haut, largeur, hauteur);
    // A created key writes as key 0 writes (after the scaling step).
    if (const rt::Controle* c0 = m_table->trouver(clavier.value(0)))
        m_table->police(c, c0->police, c0->taillePolice, c0->gras);
    clavier.insert(index, t);
    QObject::connect(t, &rt::BoutonImage::clicked, t, [this, index] { clavier_Click(index); });
    return t;
}

void ClavierAccents::rangee(const QString& lettres, bool deuxLignes)
{
    rt::BoutonImage* t0 = clavier.value(0);
    rt::BoutonImage* t1 = clavier.value(1);
    const rt::Controle* c0 = m_table->trouver(t0);
    const rt::Controle* c1 = m_table->trouver(t1);
    if (!c0 || !c1)
        return;
    t0->setText(lettres.mid(0, 1));
    t1->setText(lettres.mid(1, 1));

    const double f = g.facteur();
    const double pas = kPas * f;
    double gauche = 0;
    double haut = c0->haut;
    switch (m_dessin.rangee) {
    case Rangee::Fenetre:
        // One line right after key 1, whatever its length.
        gauche = c1->gauche + pas;
        haut = m_dessin.haut * f;
        break;
    case Rangee::PanneauDeuxRangs:
        if (deuxLignes) {
            // Two lines, the first where the French row starts.
            gauche = arrondi(m_dessin.gaucheFrancais * f);
            haut = arrondi(kHautLigne1 * f);
            break;
        }
        [[fallthrough]];
    case Rangee::Panneau:
        gauche = m_dessin.gaucheRangee * f;
        break;
    }
    for (int k = 3; k <= lettres.size(); ++k) {
        rt::BoutonImage* t = creerTouche(k, gauche, haut, pas, c0->hauteur);
        t->setText(lettres.mid(k - 1, 1));
        t->show();
        if (m_dessin.rangee == Rangee::Fenetre)
            t->raise();
        gauche += pas;
        if (deuxLignes && m_dessin.rangee == Rangee::PanneauDeuxRangs && k == kDerniereDeLaLigne1) {
            haut = arrondi(kHautLigne2 * f);
            gauche = 0;
        }
    }
}

} // namespace tav
