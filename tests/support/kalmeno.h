// Kalmeno started in the test process the way its main starts it, and the
// answers its boxes need.
#pragma once

#include <QByteArray>
#include <QMessageBox>
#include <functional>
#include <QString>
#include <QWidget>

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

// The window the start form's menu command of that name opens (Kalmeno
// started first when it is not), or nullptr.
QWidget* ouvrirDepuisMenu(const QString& commande, const QString& forme);
template <class F>
F* ouvrirEditeur(const char* commande)
{
    return qobject_cast<F*>(ouvrirDepuisMenu(QString::fromUtf8(commande), QString::fromUtf8(F::NOM)));
}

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

// The one message box `action` opens, answered with `bouton`: what it
// showed (a warning when it never came).
MessageVu message(const std::function<void()>& action, QMessageBox::StandardButton bouton = QMessageBox::Ok);

// Empty when the message is Kalmeno's for a file that could not be written
// because of what stands where it goes (by default a folder, as
// `pourquoi` says): "recording error ", then that the file was not saved
// and why, the file and what is wrong with it; else what differs.
QString ecartErreurEnregistrement(const MessageVu& vu, const QString& fichier,
                                  const QString& pourquoi = QStringLiteral("a folder stands where the file should be"));

// A test data file's bytes (empty when it cannot be read).
QByteArray contenuFichier(const QString& chemin);

} // namespace tavtest
