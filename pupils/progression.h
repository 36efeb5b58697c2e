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
    rt::Dessin* dessin = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Etiquette1 = nullptr;
    QLabel* Etiquette5 = nullptr;
    QLabel* Etiquette9 = nullptr;
    QLabel* Etiquette6 = nullptr;
    QLabel* Etiquette7 = nullptr;
    QLabel* Etiquette8 = nullptr;
    QLabel* Etiquette13 = nullptr;
    QLabel* Etiquette12 = nullptr;
    QLabel* Etiquette14 = nullptr;
    QLabel* Etiquette11 = nullptr;
    QLabel* Etiquette10 = nullptr;
    QLabel* Etiquette15 = nullptr;
    QLabel* Etiquette16 = nullptr;
    QPushButton* Commande2 = nullptr;
    QPushButton* Commande1 = nullptr;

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
// progression file for this group!" when the file cannot be read; a file
// in use at another station, or longer than a progression file can be, is
// told with its name and the reason instead.
void menu_progression();

} // namespace tav
