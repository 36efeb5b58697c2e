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

class ApercuClavier : public QObject {
public:
    explicit ApercuClavier(QWidget* fenetre);
    ~ApercuClavier() override;
    void setActif(bool actif) { m_actif = actif; }
    bool actif() const { return m_actif; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void tabuler(bool enAvant);
    QPointer<QWidget> m_fenetre;
    bool m_actif = false;
};

} // namespace rt
