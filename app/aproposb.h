// The about box: version and language; at start-up also the place where
// the screen font is chosen and stored.
#pragma once

#include "runtime/boite.h"
#include "runtime/dialogue_commun.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace tav {

// What this build is, for the two version labels: its word size and the
// system it runs on ("Version 64 bits for Linux"), then the system's family
// and version ("Debian 12"). `noyau` and `famille` are the system's own
// names (kernel type "linux", "darwin", "winnt"...; distribution "debian",
// "ubuntu"..., "unknown" when the system does not say, and then the
// kernel's version stands in).
QString version_du_programme(int bits, const QString& noyau);
QString famille_du_systeme(const QString& noyau, const QString& famille, const QString& version,
                           const QString& versionNoyau);

class Aproposb : public rt::Boite {
    Q_OBJECT
public:
    static constexpr const char* NOM = "aproposb";
    Aproposb();

    QLabel* Image1 = nullptr;
    QLabel* Etiquette2 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Commande1 = nullptr;
    rt::DialogueCommun* CommonDialog1 = nullptr;
    // Display-size pictures and options, kept hidden and inert.
    QLabel* Image2 = nullptr;
    QLabel* Image3 = nullptr;
    QLabel* Image4 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QRadioButton* Option3 = nullptr;

    // Hides the start-up controls (the box opened from the menu).
    void cacherControlesDemarrage();

private:
    void polices();
    void ok();
};

} // namespace tav
