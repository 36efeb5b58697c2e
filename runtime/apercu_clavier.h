// Key preview of a window: while it is on, every key pressed in that window
// is dropped before any of its controls sees it, so typing changes nothing.
// Moving the focus with Tab passes, and a focused button still takes its
// keys (Space, Enter), so the window can be worked from the keyboard;
// shortcut overrides pass, so menu accelerators keep working; other windows
// are untouched.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace rt {

// Whether Tab stops at `w`, a control inside `racine` (a window, a window
// placed inside another, or any part of one): it takes the focus by Tab,
// is shown (as far as `racine` goes) and enabled.
bool arretTab(const QWidget* racine, const QWidget* w);
// The first control of `racine` in the focus chain that Tab stops at, or
// nullptr.
QWidget* premierArretTab(QWidget* racine);
// The keys that only move a caret or the current row (the arrows, Home,
// End, Page Up and Page Down): they change no text.
bool toucheDeDeplacement(int touche);
// Moves the focus from the focused control of `racine` to the next control,
// or the previous one, that Tab stops at, never out of it. False when there
// is none to go to.
bool tabuler(QWidget* racine, bool enAvant);

class ApercuClavier : public QObject {
public:
    explicit ApercuClavier(QWidget* fenetre);
    ~ApercuClavier() override;
    void setActif(bool actif) { m_actif = actif; }
    bool actif() const { return m_actif; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QPointer<QWidget> m_fenetre;
    bool m_actif = false;
};

} // namespace rt
