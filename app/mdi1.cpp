#include "app/mdi1.h"

#include "app/demarrage.h"
#include "app/etat.h"
#include "app/feuille1.h"
#include "app/images.h"
#include "app/textes_ui.h"
#include "runtime/chemins.h"
#include "runtime/couleurs.h"
#include "runtime/formes.h"
#include "runtime/messages.h"
#include "runtime/programme.h"

#include <QCloseEvent>
#include <QEvent>
#include <algorithm>

namespace tav {

namespace {

// Left edges of the pictures in the strip: the exercises in a row, then
// the hidden dictation picture, the pupils and the groups.
double gauche(int i)
{
    if (i <= 15)
        return 150 + 525.0 * i;
    return i == 16 ? 9135 : (i == 17 ? 9660 : 8550);
}

} // namespace

Mdi1::Mdi1()
{
    setObjectName(QString::fromUtf8(NOM));
    setWindowIcon(images::barre(18));
    setWindowTitle(rt::titreProgramme());
    m_centre = new QWidget(this);
    m_centre->setObjectName(QStringLiteral("centre"));
    setCentralWidget(m_centre);

    zone = new QMdiArea(m_centre);
    zone->setObjectName(QStringLiteral("zone"));
    zone->setBackground(QColor(224, 224, 224));

    Image1 = new QWidget(m_centre);
    Image1->setObjectName(QStringLiteral("Image1"));
    rt::setFond(Image1, Qt::white);
    Image1->setMouseTracking(true);
    Image1->installEventFilter(this);
    Image1->hide();
    controles.ajouter(Image1, rt::Genre::Image, 0, 0, 10260, 660);
    for (int i = 0; i < 19; ++i) {
        auto* b = new rt::BoutonImage(Image1, QStringLiteral("VisualButtonEx1(%1)").arg(i));
        b->setImage(images::barre(i));
        controles.ajouter(b, rt::Genre::Image, gauche(i), 60, 495, 555);
        if (i == 18)
            b->hide();
        connect(b, &rt::BoutonImage::clicked, this, [this, i] { cliquer(i); });
        connect(b, &rt::BoutonImage::survole, this, [this, i] { survoler(i); });
        VisualButtonEx1.append(b);
    }

    // Load
    if (g.police_ecran.isEmpty())
        g.police_ecran = QStringLiteral("Comic Sans Ms");
    const double f = g.facteur_ecran;
    rt::dimensionner(this, 10380 * f, 7590 * f);
    rt::mettre_a_echelle(controles, f, rt::PolitiquePolice::Polices, g.police_ecran);
    rt::centrer(this);
    if (g.plein_ecran == -1)
        rt::couvrirEcran(this);
    const QString dossier = g.dossier_appli + QStringLiteral("icones_barre/");
    for (int i = 0; i < 19; ++i) {
        VisualButtonEx1[i]->setToolTip(texte(texte_bulle_barre(i)));
        VisualButtonEx1[i]->chargerImage(rt::resoudre(dossier, fichier_image_barre(i)));
    }
    disposer();
}

void Mdi1::montrer()
{
    show();
    raise();
    activateWindow();
}

QMdiSubWindow* Mdi1::accueillir(QWidget* enfant)
{
    montrer();
    QMdiSubWindow* s = zone->addSubWindow(enfant);
    // The child unloads itself (hidden, deleted later): its frame inside the
    // area goes with it, the area stays.
    connect(enfant, &QObject::destroyed, s, &QObject::deleteLater);
    s->show();
    return s;
}

QMdiSubWindow* montrer_dans_mdi1(QWidget* enfant)
{
    Mdi1* m = rt::forme<Mdi1>();
    return m ? m->accueillir(enfant) : nullptr;
}

void Mdi1::cliquer(int indice)
{
    // The same as a click on the main window's picture of that index.
    if (Feuille1* f = rt::existante<Feuille1>())
        emit f->VisualButtonEx1.at(indice)->clicked();
    // An exercise opens in a window of its own: the strip goes until the
    // next dictation ends.
    if (indice != 16 && indice != 17)
        Image1->hide();
}

void Mdi1::survoler(int indice)
{
    for (int i = 0; i < VisualButtonEx1.size(); ++i)
        VisualButtonEx1[i]->setCadre(i == indice);
}

void Mdi1::closeEvent(QCloseEvent* e)
{
    // Closing the frame is the program's exit.
    e->ignore();
    if (rt::finEnCours())
        return;
    quitter();
}

void Mdi1::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    disposer();
}

bool Mdi1::eventFilter(QObject* o, QEvent* e)
{
    if (o == Image1) {
        if (e->type() == QEvent::Show || e->type() == QEvent::Hide) {
            disposer();
        } else if (e->type() == QEvent::MouseMove) {
            // Off the pictures: no picture is marked, here nor on the main
            // window's side panel.
            for (rt::BoutonImage* b : VisualButtonEx1)
                b->setCadre(false);
            if (Feuille1* f = rt::existante<Feuille1>())
                for (rt::BoutonImage* b : {f->b_pref, f->b_bib, f->notes_eleve})
                    b->setCadre(false);
        }
    }
    return QMainWindow::eventFilter(o, e);
}

void Mdi1::disposer()
{
    // The strip lies along the bottom edge, across the whole width; the
    // area of the child windows takes the rest.
    const double largeur = rt::enTwips(m_centre->width());
    const double hauteur = rt::enTwips(m_centre->height());
    double bas = hauteur;
    if (rt::Controle* c = controles.trouver(Image1)) {
        controles.placer(*c, 0, hauteur - c->hauteur, largeur, c->hauteur);
        if (!Image1->isHidden())
            bas -= c->hauteur;
    }
    zone->setGeometry(0, 0, m_centre->width(), rt::enPixels(std::max(0.0, bas)));
}

} // namespace tav
