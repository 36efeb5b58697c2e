/*
 * Prints through a Qt printer and painter opened on demand, and records each item in a page model
 * even when no printer could be opened. Methods that measure or print call ouvrir() first, which
 * creates the document or returns the state of the one under way; pen, font, colour and unit set
 * beforehand carry into it. EndDoc() or abandonner() destroys the document and resets the pen,
 * colour and automatic paging, but the page model stays until the next opening clears it.
 */
#include "runtime/imprimante.h"

#include "runtime/echelle.h"
#include "runtime/messages.h"
#include "runtime/nombres.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>

namespace rt {

namespace {

// Read when a document opens, so a change takes effect with the next document.
QString g_sortiePdf;

// Twips of one unit across and down.
double twipsX(UnitePapier u) { return u == UnitePapier::Caracteres ? 120.0 : 1.0; }
double twipsY(UnitePapier u) { return u == UnitePapier::Caracteres ? 240.0 : 1.0; }

} // namespace

// The painter is declared after the printer so that it is destroyed first, while its device still
// exists. With imprimable false the document serves only for measuring and for the page model.
struct Imprimante::Document {
    QPrinter printer{QPrinter::HighResolution};
    QPainter painter;
    bool imprimable = false;
};

Imprimante::Imprimante()
{
    m_police.setPointSizeF(12);
}

Imprimante& Imprimante::instance()
{
    static Imprimante imprimante;
    return imprimante;
}

void Imprimante::setSortiePdf(const QString& chemin) { g_sortiePdf = chemin; }
QString Imprimante::sortiePdf() { return g_sortiePdf; }

bool Imprimante::ouvrir()
{
    // A document that failed to open is kept as unprintable, so later calls do not try again until
    // EndDoc() or abandonner() drops it.
    if (m_doc)
        return m_doc->imprimable;
    m_doc = std::make_unique<Document>();
    m_page.clear();
    m_feuille = 1;
    m_erreur.clear();
    QPrinter& p = m_doc->printer;
    if (!g_sortiePdf.isEmpty()) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(g_sortiePdf);
    } else {
        const QPrinterInfo defaut = QPrinterInfo::defaultPrinter();
        if (defaut.isNull()) {
            // The page is still laid out (on an A4 sheet) so that nothing
            // depends on whether a printer is there; only EndDoc fails.
            p.setOutputFormat(QPrinter::PdfFormat);
            m_erreur = QStringLiteral("No printer is available.");
            return false;
        }
        p.setPrinterName(defaut.printerName());
    }
    // With full page off, the painter's origin is the corner of the printable area, which is where
    // the pen's 0, 0 lies.
    p.setFullPage(false);
    if (!m_doc->painter.begin(&p)) {
        m_erreur = QStringLiteral("The printer could not start the document.");
        return false;
    }
    m_doc->imprimable = true;
    return true;
}

ElementPage Imprimante::element(ElementPage::Genre genre, double x, double y) const
{
    ElementPage e;
    e.genre = genre;
    e.x = x;
    e.y = y;
    e.unite = m_unite;
    e.feuille = m_feuille;
    e.couleur = m_couleur;
    return e;
}

void Imprimante::setUnite(UnitePapier u)
{
    // The pen stays where it is on the paper.
    m_x = m_x * twipsX(m_unite) / twipsX(u);
    // From cells to twips, row 3 becomes 3 * 240 / 1 = 720. Both conversions need the old unit, so
    // m_unite changes last.
    m_y = m_y * twipsY(m_unite) / twipsY(u);
    m_unite = u;
}

double Imprimante::unitesParPixel(bool horizontal) const
{
    // At 600 dpi a pixel is 1440 / 600 = 2.4 twips, that is 0.02 of a cell across or 0.01 down.
    // The resolution comes from m_doc, so ouvrir() must have run before.
    const double twipsParPixel = 1440.0 / m_doc->printer.resolution();
    return twipsParPixel / (horizontal ? twipsX(m_unite) : twipsY(m_unite));
}

double Imprimante::ScaleWidth()
{
    ouvrir();
    return m_doc->printer.pageRect(QPrinter::DevicePixel).width() * unitesParPixel(true);
}

double Imprimante::ScaleHeight()
{
    ouvrir();
    return m_doc->printer.pageRect(QPrinter::DevicePixel).height() * unitesParPixel(false);
}

QString Imprimante::regle()
{
    // The width is counted in the current unit, so the length is in characters only while the unit
    // is Caracteres.
    return QString(static_cast<qsizetype>(std::max(0LL, arrondi(ScaleWidth()))), QLatin1Char('_'));
}

double Imprimante::TextWidth(const QString& t)
{
    ouvrir();
    const QFontMetricsF fm(m_police, &m_doc->printer);
    double max = 0;
    // The widest line counts, not the sum; carriage returns are removed so that CR LF text
    // measures like LF text.
    for (const QString& ligne : t.split(QLatin1Char('\n')))
        max = std::max(max, fm.horizontalAdvance(QString(ligne).remove(QLatin1Char('\r'))));
    return max * unitesParPixel(true);
}

double Imprimante::TextHeight(const QString& t)
{
    ouvrir();
    const QFontMetricsF fm(m_police, &m_doc->printer);
    // An empty text is one line high, which Print() relies on for its line step.
    return fm.height() * unitesParPixel(false) * (t.count(QLatin1Char('\n')) + 1);
}

void Imprimante::Print(const QString& t, bool finDeLigne)
{
    const bool imprimable = ouvrir();
    const double hauteur = TextHeight(QString());
    const QStringList lignes = t.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lignes.size(); ++i) {
        if (i > 0) {
            m_x = 0;
            m_y += hauteur;
        }
        QString ligne = lignes.at(i);
        ligne.remove(QLatin1Char('\r'));
        // An empty line has already moved the pen; it records nothing and does not start a new
        // sheet.
        if (ligne.isEmpty())
            continue;
        // On a sheet 60 high, a line of height 1 at 59.5 would end at 60.5, so it moves to the
        // next sheet. At the very top there is no break, since a line too tall for any sheet would
        // only leave a blank one behind.
        if (m_pagesAutomatiques && m_y > 0 && m_y + hauteur > ScaleHeight()) {
            if (imprimable)
                m_doc->printer.newPage();
            ++m_feuille;
            m_x = 0;
            m_y = 0;
        }
        ElementPage e = element(ElementPage::Genre::Texte, m_x, m_y);
        e.texte = ligne;
        e.taillePolice = m_police.pointSizeF();
        e.police = m_police.family();
        e.gras = m_police.bold();
        m_page.append(e);
        if (imprimable) {
            QPainter& p = m_doc->painter;
            p.setFont(m_police);
            p.setPen(m_couleur);
            const QFontMetricsF fm(m_police, &m_doc->printer);
            // drawText() takes the baseline, while the pen marks the top of the line, hence the
            // added ascent.
            p.drawText(QPointF(m_x / unitesParPixel(true), m_y / unitesParPixel(false) + fm.ascent()), ligne);
        }
        m_x += TextWidth(ligne);
    }
    if (finDeLigne) {
        m_x = 0;
        m_y += hauteur;
    }
}

void Imprimante::Circle(double x, double y, double rayon)
{
    const bool imprimable = ouvrir();
    ElementPage e = element(ElementPage::Genre::Cercle, x, y);
    e.rayon = rayon;
    m_page.append(e);
    if (imprimable) {
        // One horizontal radius serves both axes, so the circle stays round although a cell is
        // twice as tall as wide: 10 cells are 1200 twips each way.
        const double rx = rayon / unitesParPixel(true);
        m_doc->painter.setPen(m_couleur);
        m_doc->painter.drawEllipse(QPointF(x / unitesParPixel(true), y / unitesParPixel(false)), rx, rx);
    }
}

void Imprimante::PaintPicture(const QImage& image, const QString& nom)
{
    const bool imprimable = ouvrir();
    // The picture keeps the size it has on the screen.
    const double ratio = image.devicePixelRatio() > 0 ? image.devicePixelRatio() : 1.0;
    // An image 200 pixels wide with a ratio of 2 counts as 100 screen pixels before the conversion
    // to twips.
    const double largeurTwips = image.width() / ratio * twipsParPixel();
    const double hauteurTwips = image.height() / ratio * twipsParPixel();
    ElementPage e = element(ElementPage::Genre::Image, m_x, m_y);
    e.image = image;
    e.texte = nom;
    e.largeur = largeurTwips / twipsX(m_unite);
    e.hauteur = hauteurTwips / twipsY(m_unite);
    m_page.append(e);
    if (imprimable) {
        const double pixelsParTwip = m_doc->printer.resolution() / 1440.0;
        m_doc->painter.drawImage(QRectF(m_x / unitesParPixel(true), m_y / unitesParPixel(false),
                                        largeurTwips * pixelsParTwip, hauteurTwips * pixelsParTwip),
                                 image);
    }
}

void Imprimante::NewPage()
{
    // The sheet number advances even without a printer, so the page model still keeps the sheets
    // apart.
    if (ouvrir() && !m_doc->printer.newPage())
        m_erreur = QStringLiteral("The printer could not start a new page.");
    ++m_feuille;
    m_x = 0;
    m_y = 0;
}

bool Imprimante::EndDoc()
{
    if (!m_doc)
        return true; // nothing was printed
    bool ok = m_doc->imprimable;
    // Ending the painter completes the output, so it must happen before the document is destroyed.
    // When ouvrir() had failed, its reason stays in m_erreur for terminer_impression().
    if (ok && !m_doc->painter.end()) {
        m_erreur = QStringLiteral("The printer could not print the document.");
        ok = false;
    }
    m_doc.reset();
    m_x = 0;
    m_y = 0;
    m_pagesAutomatiques = false;
    m_couleur = Qt::black;
    return ok;
}

void Imprimante::abandonner()
{
    if (m_doc && m_doc->imprimable) {
        // The abort has to come while the painter is still active, because ending the painter
        // completes the job.
        m_doc->printer.abort();
        m_doc->painter.end();
    }
    m_doc.reset();
    m_x = 0;
    m_y = 0;
    m_pagesAutomatiques = false;
    m_couleur = Qt::black;
}

bool terminer_impression()
{
    Imprimante& p = Imprimante::instance();
    if (p.EndDoc())
        return true;
    MsgBox(QStringLiteral("Nothing was printed: ") + p.erreur());
    return false;
}

void imprimer_forme(QWidget* forme)
{
    if (!forme)
        return;
    Imprimante& p = Imprimante::instance();
    // Only the pen is reset: a document already under way receives the picture on its current
    // sheet and is then ended.
    p.setCurrentX(0);
    p.setCurrentY(0);
    p.PaintPicture(forme->grab().toImage(), forme->objectName());
    terminer_impression();
}

} // namespace rt
