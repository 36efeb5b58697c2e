// The printer: one document at a time, printed with a pen position in
// character cells (120 twips across, 240 down) or in twips, the way the
// program lays its sheets out. The document starts with the first thing
// printed and goes to the printer at EndDoc. What was printed is also kept
// as a page model (each run of text, circle or picture at its place, in the
// unit of the moment, with its sheet number) that tests read; tests send the
// pages to a PDF file instead of the default printer.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QString>
#include <memory>

class QWidget;

namespace rt {

enum class UnitePapier { Caracteres, Twips };

struct ElementPage {
    enum class Genre { Texte, Cercle, Image };
    Genre genre = Genre::Texte;
    QString texte;
    double x = 0, y = 0;   // in the unit the document used then
    UnitePapier unite = UnitePapier::Caracteres;
    double taillePolice = 0;
    QString police;
    bool gras = false;
    QColor couleur = Qt::black; // text and circles
    double rayon = 0;      // circles
    int feuille = 1;       // sheet of the document, from 1
    QImage image;          // pictures, drawn at their size on the screen
    double largeur = 0, hauteur = 0; // pictures, in the unit of the moment
};

class Imprimante {
public:
    static Imprimante& instance();

    // Tests: documents go to this PDF file ("" goes back to the printer).
    static void setSortiePdf(const QString& chemin);
    static QString sortiePdf();

    void setUnite(UnitePapier u);
    UnitePapier unite() const { return m_unite; }

    // The printable page in the current unit (0 until known).
    double ScaleWidth();
    double ScaleHeight();

    double currentX() const { return m_x; }
    double currentY() const { return m_y; }
    void setCurrentX(double x) { m_x = x; }
    void setCurrentY(double y) { m_y = y; }

    void setNomPolice(const QString& nom) { m_police.setFamily(nom); }
    void setTaillePolice(double points) { m_police.setPointSizeF(points); }
    double taillePolice() const { return m_police.pointSizeF(); }
    void setGras(bool gras) { m_police.setBold(gras); }
    bool gras() const { return m_police.bold(); }
    // The colour of what is printed next; black again once the document
    // has ended.
    void setForeColor(const QColor& c) { m_couleur = c; }
    QColor foreColor() const { return m_couleur; }

    // A rule of "_" across the printable width (in characters, rounded).
    QString regle();

    double TextWidth(const QString& t);
    double TextHeight(const QString& t);

    // Listings that run over several sheets: until the document ends, a
    // line that would pass the bottom of the sheet goes to the top of a new
    // one. Off by default: sheets laid out at fixed places stay on one page.
    void setPagesAutomatiques(bool oui) { m_pagesAutomatiques = oui; }

    // Prints at the pen; a line feed in the text starts the next line at
    // the left edge. With `finDeLigne` the pen then goes to the start of the
    // next line, else it stays after the text.
    void Print(const QString& t, bool finDeLigne = true);
    void Circle(double x, double y, double rayon);
    // Draws a picture with its top left corner at the pen, at the size it
    // has on the screen; the pen does not move.
    void PaintPicture(const QImage& image, const QString& nom = QString());
    // Ends the sheet; what follows goes to the top of the next one.
    void NewPage();

    // Sends the document to the printer. False (and the reason in
    // erreur()) when there was no printer or it failed; the program goes on.
    bool EndDoc();
    // Drops the document without printing it.
    void abandonner();

    QString erreur() const { return m_erreur; }
    // The last document's pages (every sheet, each element with its sheet
    // number), kept after EndDoc until the next one starts.
    const QList<ElementPage>& page() const { return m_page; }

private:
    Imprimante();
    bool ouvrir();
    double unitesParPixel(bool horizontal) const;
    // A page element of that kind at (x, y), in the unit and on the sheet
    // of the moment.
    ElementPage element(ElementPage::Genre genre, double x, double y) const;

    struct Document;
    std::unique_ptr<Document> m_doc;
    UnitePapier m_unite = UnitePapier::Caracteres;
    double m_x = 0, m_y = 0;
    QFont m_police;
    QColor m_couleur = Qt::black;
    QList<ElementPage> m_page;
    bool m_pageEnCours = false;
    int m_feuille = 1;
    bool m_pagesAutomatiques = false;
    QString m_erreur;
};

// Ends the document; when it could not be printed, tells the user why and
// gives false.
bool terminer_impression();

// Prints a window's image at the top left of the page and ends the document
// (the run time's print-the-form operation): what is hidden in the window
// is not printed.
void imprimer_forme(QWidget* forme);

} // namespace rt
