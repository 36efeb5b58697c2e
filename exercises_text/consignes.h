// The instruction boxes of the exercises: one small modal box per exercise
// with one or two instruction texts above an OK button. All of them are
// built by the same class from one row of a table; they keep no state and
// hand nothing back, OK only unloads the box so that its opener goes on.
#pragma once

#include "app/fabrique_controles.h"
#include "runtime/boite.h"

#include <QColor>
#include <QLabel>
#include <QPushButton>
#include <QStringList>

namespace tav {

// One box of the table. Sizes are the design ones (scale factor 1).
struct DescriptionConsigne {
    const char* nom = nullptr;
    double largeur, hauteur;   // outer size, twips
    PlaceTwips etiquette1;
    PlaceTwips etiquette2;     // largeur 0: the box has a single text
    PlaceTwips bouton;
    const char* legendeBouton = nullptr;
    int texte1;                // entries of the text table
    int texte2;                // 0: none
    QColor fond;
    QColor fondBouton;
    bool horsBarreDesTaches;   // kept out of the task bar
};

class Consigne : public rt::Boite {
    Q_OBJECT
public:
    // The box's load runs here: size, scaling, centring, texts, colours.
    explicit Consigne(const DescriptionConsigne& d);

    QLabel* Etiquette1 = nullptr;
    QLabel* Etiquette2 = nullptr;        // nullptr in the boxes with a single text
    QPushButton* Commande1 = nullptr;

    const DescriptionConsigne& description() const { return m_desc; }

    // The width of the thin frame the box draws around its client area,
    // in twips (a dialog frame, not scaled with the screen).
    static constexpr double kCadreTwips = 45;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QLabel* etiquette(const QString& nom, const PlaceTwips& r);

    const DescriptionConsigne& m_desc;
    QWidget* m_client = nullptr;
};

// The table of the fourteen boxes, and their names in table order.
const QList<DescriptionConsigne>& descriptions_consignes();
QStringList noms_consignes();
// The row of a box, or nullptr for a name that is not an instruction box.
const DescriptionConsigne* description_consigne(const QString& nom);

// Makes every instruction box available by its name.
void installer_consignes();

} // namespace tav
