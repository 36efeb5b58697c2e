// The programs' widget style: Fusion, except that a caption wider than its
// control (a label's text, the caption of a push button, an option button
// or a check box) goes on over several lines when the control is tall
// enough for them, as the forms' captions were designed to.
#pragma once

namespace rt {

// Makes the programs' style the application's style.
void installer_style();

// Whether the application's style draws a caption too wide for its
// control over several lines.
bool legendesSurPlusieursLignes();

} // namespace rt
