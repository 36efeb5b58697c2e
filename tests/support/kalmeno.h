// Kalmeno started in the test process the way its main starts it, and the
// answers its boxes need.
#pragma once

#include <QMessageBox>
#include <QString>

namespace kal {
class MDIForm1;
class Feuille1;
} // namespace kal

namespace tavtest {

class Repondeur;

// Starts Kalmeno (after the Environnement of the case): the frame loads,
// with the start form, and shows.
kal::MDIForm1* demarrerKalmeno();

// The quiz editor, opened from the start form's menu.
kal::Feuille1* ouvrirEditeurQcm();

// What a message box showed when it was answered.
struct MessageVu {
    QString texte;
    QString titre;
    QMessageBox::StandardButton defaut = QMessageBox::NoButton;
    QMessageBox::Icon icone = QMessageBox::NoIcon;
};

// The next box is a message box: it is noted in `vu` (when given) and
// answered with `bouton`.
void repondreMessage(Repondeur& rep, QMessageBox::StandardButton bouton, MessageVu* vu = nullptr);

} // namespace tavtest
