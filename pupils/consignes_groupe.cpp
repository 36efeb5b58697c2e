#include "pupils/consignes_groupe.h"

#include "app/boites.h"
#include "app/etat.h"
#include "app/feuille1.h"
#include "app/textes_ui.h"
#include "pupils/images_conseil.h"
#include "pupils/images_retour.h"
#include "runtime/chemins.h"
#include "runtime/couleurs.h"
#include "runtime/formes.h"
#include "runtime/messages.h"
#include "utilities/fichier_consignes.h"

#include <QCloseEvent>
#include <QMouseEvent>

namespace tav {

namespace {

const QColor kFond(128, 255, 128);
const QColor kBleu(0, 0, 255);
const QString kDefaut = QStringLiteral("inconnue.cns");
const QString kCRLF = QStringLiteral("\r\n");

} // namespace

QString fichier_consignes()
{
    const QString& groupe = g.fichier_groupe;
    if (groupe == QLatin1String("inconnue.tav") || groupe.size() < 4)
        return kDefaut;
    // The group file name comes from a settings file: a name with a folder
    // part would read a file outside the program folder.
    const QString nom = kal::nom_consignes(groupe);
    return rt::nomSimple(nom) ? nom : kDefaut;
}

ConsignesGroupe::ConsignesGroupe()
{
    setObjectName(QString::fromUtf8(NOM));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setWindowTitle(QString());
    // No caption shows: named by what it is.
    setAccessibleName(QStringLiteral("Instructions of the group"));

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignRight | Qt::AlignTop);
    Label1->setWordWrap(true);
    rt::setEncre(Label1, kBleu);
    controles.police(controles.ajouter(Label1, rt::Genre::Etiquette, 2160, 30, 5580, 570), QStringLiteral("Arial"),
                     12);

    Text1 = new rt::BoiteTexte(this, QStringLiteral("Text1"));
    Text1->setAccessibleName(QStringLiteral("Instructions"));
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text1->setContextMenuPolicy(Qt::NoContextMenu);
    Text1->setVerrouille(true);
    controles.police(controles.ajouter(Text1, rt::Genre::Texte, 135, 630, 7950, 4995), QStringLiteral("Arial"), 12);

    Command1 = new QPushButton(this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setAutoDefault(false);
    controles.police(controles.ajouter(Command1, rt::Genre::Bouton, 8280, 2160, 1110, 585), QStringLiteral("Arial"),
                     8.25);

    Dessin1 = new QLabel(this);
    Dessin1->setObjectName(QStringLiteral("Dessin1"));
    Dessin1->setScaledContents(true);
    Dessin1->setPixmap(images_retour::robot(true, false));
    controles.ajouter(Dessin1, rt::Genre::Image, 8190, 210, 1050, 975);

    handbis = new QLabel(this);
    handbis->setObjectName(QStringLiteral("handbis"));
    handbis->setScaledContents(true);
    handbis->setPixmap(images_conseil::main_vers_la_gauche());
    controles.ajouter(handbis, rt::Genre::Image, 8080, 1440, 1200, 555);

    vox = new QPushButton(this);
    vox->setObjectName(QStringLiteral("vox"));
    Command2 = new rt::BoutonImage(this, QStringLiteral("Command2"));
    HScroll1 = new QScrollBar(Qt::Horizontal, this);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    HScroll1->setRange(-10, 10);
    for (QWidget* w : {static_cast<QWidget*>(vox), static_cast<QWidget*>(Command2), static_cast<QWidget*>(HScroll1)}) {
        controles.ajouter(w, rt::Genre::Autre, 0, 0, 0, 0);
        w->hide();
    }

    Text1->installEventFilter(this);
    Text1->viewport()->installEventFilter(this);
    connect(Command1, &QPushButton::clicked, this, &ConsignesGroupe::Command1_Click);

    // Load
    const double f = g.facteur_ecran;
    rt::mettre_a_echelle(controles, f, rt::PolitiquePolice::Polices, g.police_ecran);
    rt::couvrirEcran(this);
    rt::setFond(this, kFond);

    g.fenetre_consignes = 1;
    const QString salut = texte(144) + QStringLiteral(", ") + g.nom_eleve + kCRLF; // "Hello "
    Command1->setText(texte(156)); // "close"

    // Read once, without a lock: the teacher's utilities may rewrite the
    // file meanwhile, the viewer keeps what it read. Any failure only
    // leaves the text empty. The utilities write Windows-1252; a file a
    // teacher saved from a Linux editor in UTF-8 is shown as written.
    QString consignes;
    kal::lire_fichier_consignes(rt::resoudre(g.dossier_appli, fichier_consignes()), consignes);

    // "Instructions for your group!" / "There are no instructions for your group!"
    setLegende(Label1, salut + texte(consignes.isEmpty() ? 155 : 154) + kCRLF);
    Text1->setTexte(consignes);

    if (Feuille1* principale = rt::existante<Feuille1>()) {
        principale->Timer1->setEnabled(false);
        principale->activer(QStringLiteral("file"), true);
    }
}

void ConsignesGroupe::Command1_Click()
{
    g.fenetre_consignes = 0;
    rt::Registre::decharger(this);
}

bool ConsignesGroupe::eventFilter(QObject* o, QEvent* e)
{
    switch (e->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        // The instructions are the teacher's: nothing typed reaches them.
        return true;
    case QEvent::MouseButtonPress:
        if (o == Text1->viewport() && static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
            rt::MsgBox(texte(251)); // "locked text!"
            return true;
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(o, e);
}

void ConsignesGroupe::closeEvent(QCloseEvent* e)
{
    // Closed by the window system (the viewer has no close box of its own):
    // the same as "close", or the tutor would stay silent for good.
    e->ignore();
    if (rt::Registre::existante(objectName()) == this)
        Command1_Click();
}

void installer_consignes_groupe()
{
    rt::Registre::enregistrer(QString::fromUtf8(ConsignesGroupe::NOM), [] { return new ConsignesGroupe; });
}

} // namespace tav
