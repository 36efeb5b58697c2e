// The multiple-document frame that holds the dictation window. It carries
// along its bottom edge its own copy of the main window's toolbar, hidden
// until a dictation ends; closing it ends the program.
#pragma once

#include "runtime/bouton_image.h"
#include "runtime/echelle.h"

#include <QList>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace tav {

class Mdi1 : public QMainWindow {
    Q_OBJECT
public:
    static constexpr const char* NOM = "MDI1";
    Mdi1();

    rt::TableControles controles;

    QMdiArea* zone = nullptr;
    // The toolbar strip and its 19 pictures (18, the dictation, hidden).
    QWidget* Image1 = nullptr;
    QList<rt::BoutonImage*> VisualButtonEx1;

    // Shows the frame: maximised when the about box's OK asked for the
    // full screen at start-up, else at its centred place.
    void montrer();
    // Shows a window inside the frame (the frame first); the child's
    // unloading leaves the frame open.
    QMdiSubWindow* accueillir(QWidget* enfant);

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void cliquer(int indice);
    void survoler(int indice);
    void disposer();

    QWidget* m_centre = nullptr;
};

// Loads the frame when needed and shows the window inside it.
QMdiSubWindow* montrer_dans_mdi1(QWidget* enfant);

} // namespace tav
