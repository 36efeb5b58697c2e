#include "app/aide_html.h"

#include "app/demarrage.h"
#include "app/etat.h"
#include "app/feuille1.h"
#include "app/images.h"
#include "runtime/bouton_image.h"
#include "runtime/chemins.h"
#include "runtime/fichiers.h"
#include "runtime/formes.h"
#include "runtime/programme.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>

namespace tav {

namespace {

QPointer<QTextBrowser> s_fenetre;

// The help folder of the English program inside the data home.
const char* const kDossierAnglais = "cadet-ormond/Tavoro 32 us/";

QString dansDossier(const QString& dossier)
{
    if (dossier.isEmpty())
        return QString();
    QString d = dossier;
    if (!d.endsWith(QLatin1Char('/')))
        d += QLatin1Char('/');
    const QString chemin = rt::resoudre(d, QString::fromUtf8(kFichierAide));
    return QFileInfo(chemin).isFile() ? chemin : QString();
}

// A link is followed only when it stays inside the folder of the page
// shown: an anchor of the page, or another page next to it.
bool lienSuivi(const QTextBrowser* b, const QUrl& lien)
{
    if (lien.isRelative() && lien.path().isEmpty())
        return true;
    const QUrl page = b->source();
    if (!page.isLocalFile())
        return false;
    const QUrl cible = page.resolved(lien);
    if (!cible.isLocalFile())
        return false;
    const QString dossier = QFileInfo(page.toLocalFile()).absolutePath();
    const QFileInfo f(cible.toLocalFile());
    return f.isFile() && QDir::cleanPath(f.absolutePath()) == QDir::cleanPath(dossier);
}

// The toolbar picture a help page names "aide/<toolbar file>.png", or -1.
int imageDeLaBarre(const QUrl& nom)
{
    const QString chemin = nom.path();
    const QString fichier = QFileInfo(chemin).fileName();
    if (QFileInfo(QFileInfo(chemin).path()).fileName() != QLatin1String(kDossierImagesAide))
        return -1;
    for (int i = 0; i < 19; ++i) {
        if (fichier == fichier_image_aide(i))
            return i;
    }
    return -1;
}

// The help shows each toolbar picture as the toolbar shows it now, a
// school's own picture from "icones_barre" included; the files beside
// the page are the built-in pictures, for a page opened elsewhere.
class FenetreAide : public QTextBrowser {
public:
    QVariant loadResource(int type, const QUrl& nom) override
    {
        if (type == QTextDocument::ImageResource) {
            const int i = imageDeLaBarre(nom);
            if (i >= 0) {
                if (Feuille1* f = rt::existante<Feuille1>(); f && i < f->VisualButtonEx1.size())
                    return f->VisualButtonEx1.at(i)->pixmap();
                return images::barre(i);
            }
        }
        // The page and its pictures are files of the program folder, read
        // by the program's one rule: a FIFO or a device put in their place
        // is not available, never waited on. What cannot be read is an
        // empty resource, not none: the document would open the file
        // itself otherwise.
        const QUrl url = nom.isRelative() ? source().resolved(nom) : nom;
        if (!url.isLocalFile())
            return QVariant();
        QByteArray octets;
        const qint64 maximum = type == QTextDocument::ImageResource ? rt::kTailleImageMax : rt::kTailleLueMax;
        if (rt::lireTout(url.toLocalFile(), octets, maximum) != rt::Lecture::Ok)
            octets.clear();
        return QVariant(octets);
    }
};

// A third of the screen is too narrow to read in; the whole screen hides
// the program. The window takes most of the screen's height and a
// comfortable reading width.
QSize tailleFenetre()
{
    const QScreen* ecran = QGuiApplication::primaryScreen();
    if (!ecran)
        return QSize(640, 480);
    const QRect r = ecran->availableGeometry();
    const int largeur = qBound(qMin(600, r.width()), r.width() * 3 / 5, 980);
    const int hauteur = qMax(qMin(480, r.height()), r.height() * 4 / 5);
    return QSize(largeur, hauteur);
}

// Large enough for a child to read: a little smaller on a small screen,
// where the window is narrow.
double taillePolice()
{
    const QScreen* ecran = QGuiApplication::primaryScreen();
    return ecran && ecran->availableGeometry().height() >= 900 ? 12 : 11;
}

QTextBrowser* creerFenetre()
{
    auto* b = new FenetreAide;
    QFont police = b->font();
    police.setPointSizeF(taillePolice());
    b->setFont(police);
    b->setObjectName(QStringLiteral("aide_html"));
    b->setAttribute(Qt::WA_DeleteOnClose);
    b->setWindowTitle(QStringLiteral("Tavoro 32 - Help"));
    b->setOpenExternalLinks(false);
    b->setOpenLinks(false);
    QObject::connect(b, &QTextBrowser::anchorClicked, b, [b](const QUrl& lien) {
        if (!lienSuivi(b, lien))
            return;
        if (lien.isRelative() && lien.path().isEmpty())
            b->scrollToAnchor(lien.fragment());
        else
            b->setSource(b->source().resolved(lien));
    });
    b->resize(tailleFenetre());
    rt::ajouterFenetreAide(b);
    return b;
}

} // namespace

QString chemin_aide()
{
    const QString commun = g.dossier_commun.isEmpty()
                               ? QString()
                               : QDir(g.dossier_commun).filePath(QString::fromUtf8(kDossierAnglais));
    QString chemin = dansDossier(commun);
    if (chemin.isEmpty())
        chemin = dansDossier(rt::dossierProgramme());
    return chemin;
}

void menu_aide()
{
    if (g.langue != QStringLiteral("English"))
        return;
    g.dossier_commun = dossier_special(35);
    if (!s_fenetre)
        s_fenetre = creerFenetre();
    const QString chemin = chemin_aide();
    if (chemin.isEmpty()) {
        s_fenetre->setSource(QUrl());
        s_fenetre->setPlainText(QStringLiteral("Help file not found."));
    } else {
        // The page as it is on disk now, even when it was shown before.
        const QUrl url = QUrl::fromLocalFile(chemin);
        if (s_fenetre->source() == url)
            s_fenetre->reload();
        else
            s_fenetre->setSource(url);
    }
    s_fenetre->show();
    s_fenetre->raise();
    s_fenetre->activateWindow();
}

QTextBrowser* fenetre_aide() { return s_fenetre; }

} // namespace tav
