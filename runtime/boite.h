// A fixed dialog box that only its own buttons close: no title-bar
// buttons, and the window's close request does nothing. The keyboard works
// as on any desktop: Space and Enter press the focused button; Enter from
// another control presses the box's default button when the form gives it
// one. A box with a single button and nothing to type in (a message) has
// that button as its default, and Esc presses it too; in any other box Esc
// does nothing, unless the form names the button Esc presses. A box that
// asks for typed text opens with its first text box focused, and the focus
// goes back where it was once the box is gone.
#pragma once

#include <QDialog>
#include <QPointer>
#include "runtime/echelle.h"

#include <QAbstractButton>

namespace rt {

class Boite : public QDialog {
    Q_OBJECT
public:
    explicit Boite(const QString& nom, QWidget* parent = nullptr);

    TableControles controles;

    // Shows the box modally (the program waits until it is unloaded). Once
    // the session ends with nobody left to answer, it is answered without
    // being shown (repondreSansQuestions).
    int afficherModal();

    // The button Enter presses from a control that is not a button.
    void setBoutonParDefaut(QAbstractButton* b) { m_defaut = b; }
    // The only button of a message box (Esc presses it), or nullptr.
    QAbstractButton* boutonEchap() const;
    // The button Esc presses in a box of more than one button that a
    // window of figures closes (its OK beside its Print), as it closes a
    // message.
    void setBoutonFermer(QAbstractButton* b) { m_fermer = b; }

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    QPointer<QAbstractButton> m_defaut;
    QPointer<QAbstractButton> m_fermer;
};

// Turns off default and auto-default on every push button of a widget.
void sansBoutonParDefaut(QWidget* w);

// Whether a widget takes typed text (a line, or an editable text).
bool champDeSaisie(const QWidget* w);

// Put on the stack around a modal box's loop: once the box is gone, the
// focus goes back to the control that had it before, when that control can
// still take it (the box's own closing does not always hand the keyboard
// back to the window under it).
class RetourDuFocus {
public:
    RetourDuFocus();
    ~RetourDuFocus();
    RetourDuFocus(const RetourDuFocus&) = delete;
    RetourDuFocus& operator=(const RetourDuFocus&) = delete;

private:
    QPointer<QWidget> m_focus;
};

} // namespace rt
