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

    QLabel* Image1;
    QLabel* Etiquette2;
    QLabel* Label7;
    QLabel* Label3;
    QLabel* Label2;
    QPushButton* Command1;
    QPushButton* Commande1;
    rt::DialogueCommun* CommonDialog1;
    // Display-size pictures and options, kept hidden and inert.
    QLabel* Image2;
    QLabel* Image3;
    QLabel* Image4;
    QRadioButton* Option1;
    QRadioButton* Option2;
    QRadioButton* Option3;

    // Hides the start-up controls (the box opened from the menu).
    void cacherControlesDemarrage();

private:
    void polices();
    void ok();
};

} // namespace tav
