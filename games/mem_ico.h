// The memory game with pictures: the cards hide ten of fifty pictures, each
// on two cards. The pictures are the JPEG files of the program folder's
// "ico_memo" folder, in name order, or the built-in ones where a file is
// missing or cannot be read.
#pragma once

#include "games/images_memoire.h"
#include "games/jeu_memoire.h"

#include <QPixmap>

namespace tav {

class mem_ico : public JeuMemoire {
    Q_OBJECT
public:
    static constexpr const char* NOM = "mem_ico";
    static constexpr int kImages = images_memoire::kIcones;
    // Its load shows the window.
    mem_ico();

    // The fifty picture slots, and the picture of each card with the slot
    // it comes from.
    std::array<QPixmap, kImages> Dessin3;
    std::array<QLabel*, kCartes> Dessin4{};
    std::array<int, kCartes> image_carte{};

    QString cleFace(int k) const override;
    QWidget* faceDe(int k) const override;

public slots:
    void distribuer_cartes();

private:
    void chargerImages();
};

} // namespace tav
