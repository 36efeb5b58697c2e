// The progression chart: the current pupil's efficiency at each save, read
// from the group's progression file, drawn as a curve on a scale of 0 to
// 300 with the start efficiency (mean of the first five values), the
// present one and the progress since the start.
#pragma once

#include "pupils/magasin.h"
#include "runtime/boite.h"
#include "runtime/dessin.h"

#include <QLabel>
#include <QPushButton>

namespace tav {

class WProgression : public rt::Boite {
    Q_OBJECT
public:
    static constexpr const char* NOM = "w_progression";
    WProgression();

    // The chart: 600 x 480 units over the whole window, y = 320 - e. The
    // curve is the broken line "Line5" from the first value's point, which
    // "Line5(0)" marks, to the last value's.
    rt::Dessin* dessin;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Etiquette1;
    QLabel* Etiquette5;
    QLabel* Etiquette9;
    QLabel* Etiquette6;
    QLabel* Etiquette7;
    QLabel* Etiquette8;
    QLabel* Etiquette13;
    QLabel* Etiquette12;
    QLabel* Etiquette14;
    QLabel* Etiquette11;
    QLabel* Etiquette10;
    QLabel* Etiquette15;
    QLabel* Etiquette16;
    QPushButton* Commande2;
    QPushButton* Commande1;

    // How reading the progression file went; the window is not shown when
    // it failed.
    const magasin::Resultat& lecture() const { return m_lecture; }

private:
    void tracer(const magasin::SerieProgression& serie);
    void imprimer();
    // A place given in chart units, as twips of the window.
    double enTwipsX(double x) const;
    double enTwipsY(double y) const;

    magasin::Resultat m_lecture;
};

// The menu "Progression": the chart of the current pupil, or "No
// progression file for this group!" when the file cannot be read.
void menu_progression();

} // namespace tav
