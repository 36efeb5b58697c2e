// The programs' widget style: Fusion, except that a caption wider than its
// control (a label's text, the caption of a push button, an option button
// or a check box) goes on over several lines when the control is tall
// enough for them, as the forms' captions were designed to; and that the
// mark of an option button or a check box on a form scaled down shrinks
// with the form, as its caption's font does.
#pragma once

class QWidget;

namespace rt {

// Makes the programs' style the application's style.
void installer_style();

// Whether the application's style draws a caption too wide for its
// control over several lines.
bool legendesSurPlusieursLignes();

// An option button or a check box on a form scaled by `facteur`: below 1,
// its mark (the circle or the box) and the gap between the mark and its
// caption shrink by that factor too, so that the mark stays whole in the
// scaled control and the caption keeps the room its design gave it. The
// factors of successive scalings multiply.
void mettreMarqueAEchelle(QWidget* controle, double facteur);

} // namespace rt
