// A fixed dialog box that only its own buttons close: no title-bar
// buttons, Esc and the window's close request do nothing, and no button is
// a default one (Enter answers nothing by itself).
#pragma once

#include <QDialog>
#include "runtime/echelle.h"

namespace rt {

class Boite : public QDialog {
    Q_OBJECT
public:
    explicit Boite(const QString& nom, QWidget* parent = nullptr);

    TableControles controles;

    // Shows the box modally (the program waits until it is unloaded).
    int afficherModal();

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
};

// Turns off default and auto-default on every push button of a widget.
void sansBoutonParDefaut(QWidget* w);

} // namespace rt
