// The change of the teacher password, in three stages: the current
// password, the new one, the new one again. The new password is kept in
// pw.dat as a salted key, never in the clear.
#pragma once

#include "runtime/boite.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tav {

class Mp : public rt::Boite {
    Q_OBJECT
public:
    static constexpr const char* NOM = "mp";
    Mp();

    QLabel* Label1;
    QLineEdit* Text1;
    QPushButton* Command2; // stage 1
    QPushButton* Command4; // "Cancel"
    QLabel* Label2;
    QLineEdit* Text2;
    QPushButton* Command3; // stage 2
    QLabel* Label3;
    QLineEdit* Text3;
    QPushButton* Command1; // stage 3

protected:
    void showEvent(QShowEvent* e) override;

private:
    void ancien();
    void nouveau();
    void confirmation();
};

// The menu "Teacher": the change form, modally.
void menu_mot_de_passe();

} // namespace tav
