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

    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton* Command2 = nullptr; // stage 1
    QPushButton* Command4 = nullptr; // "Cancel"
    QLabel* Label2 = nullptr;
    QLineEdit* Text2 = nullptr;
    QPushButton* Command3 = nullptr; // stage 2
    QLabel* Label3 = nullptr;
    QLineEdit* Text3 = nullptr;
    QPushButton* Command1 = nullptr; // stage 3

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
