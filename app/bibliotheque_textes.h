// The library picker: the text files of the library, the current group's
// own folder when it has files, else the program folder. A pick leaves the
// file name in texte_choisi; ".txt" there means nothing was picked.
#pragma once

#include "runtime/boite.h"
#include "runtime/liste_fichiers.h"

#include <QPushButton>

namespace tav {

class Bibliotheque : public rt::Boite {
    Q_OBJECT
public:
    static constexpr const char* NOM = "bibliotheque";
    Bibliotheque();
    rt::ListeFichiers* File1 = nullptr;
    QPushButton* Command1 = nullptr;

private:
    void choisir(QListWidgetItem* item);
};

// The folder the library lists, ending with "/".
QString dossier_bibliotheque();

} // namespace tav
