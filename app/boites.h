// The shared boxes of the program: a message with an optional error or
// success picture, a yes/no question and a one-line input. Each use is a
// new instance, so each starts from its design state.
#pragma once

#include "runtime/boite.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tav {

class AffMsg : public rt::Boite {
    Q_OBJECT
public:
    static constexpr const char* NOM = "aff_msg";
    AffMsg();
    QPushButton* Command1 = nullptr;
    QLabel* danger = nullptr;
    QLabel* robot_smile = nullptr;
    QLabel* Label1 = nullptr;

protected:
    // A message longer than the box was made for: the box grows downwards
    // so that the picture and OK stand below the whole text.
    void showEvent(QShowEvent* e) override;
};

class AffInput : public rt::Boite {
    Q_OBJECT
public:
    static constexpr const char* NOM = "aff_input";
    AffInput();
    QPushButton* bouton_oui = nullptr;
    QPushButton* bouton_non = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr;
};

class AffSaisie : public rt::Boite {
    Q_OBJECT
public:
    static constexpr const char* NOM = "aff_saisie";
    AffSaisie();
    QPushButton* Command1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr;
};

enum class ImageMessage { Aucune, Danger, Succes };

// Caption of a label as the program builds it: plain text, every form of
// line end one break.
void setLegende(QLabel* etiquette, const QString& texte);

// The usual uses of the three boxes.
void message(const QString& texte, ImageMessage image = ImageMessage::Aucune);
bool question(const QString& texte);           // reponse_oui == 1
QString demander(const QString& invite);        // saisie

} // namespace tav
