#include "app/aide_html.h"

#include "app/demarrage.h"
#include "app/etat.h"
#include "runtime/chemins.h"
#include "runtime/programme.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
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

QTextBrowser* creerFenetre()
{
    auto* b = new QTextBrowser;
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
    b->resize(640, 480);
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
