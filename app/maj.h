// The goodbye box: its one button ends the program.
#pragma once

#include "runtime/boite.h"
#include "runtime/bouton_image.h"

#include <QLabel>

namespace tav {

class Maj : public rt::Boite {
    Q_OBJECT
public:
    static constexpr const char* NOM = "maj";
    Maj();
    QLabel* Etiquette1 = nullptr;
    QLabel* Dessin1 = nullptr;
    rt::BoutonImage* VisualButtonEx1 = nullptr;

    // Shown and hidden again at once while results are written.
    void flash();
};

} // namespace tav
