// The program's own pictures, drawn in code: every picture a window is
// designed with (the files of the program folder may replace the toolbar's).
#pragma once

#include <QPixmap>

namespace tav::images {

QPixmap danger();        // error: a red warning triangle
QPixmap robot_smile();   // success: a smiling robot
QPixmap question();      // the yes/no box's picture
QPixmap saisie();        // the input box's picture
QPixmap au_revoir();     // the goodbye box's picture
QPixmap bouton_fin();    // the goodbye box's button face
QPixmap a_propos();      // the about box's picture
// Toolbar and side-panel pictures: index 0..18 of the toolbar, then
// 19 preferences, 20 library, 21 results.
QPixmap barre(int indice);

} // namespace tav::images

namespace tav {

// The picture files of the toolbar in the folder "icones_barre", index
// 0..18.
QString fichier_image_barre(int indice);
// The help page's copy of the same picture: the same name, in PNG.
QString fichier_image_aide(int indice);

} // namespace tav
