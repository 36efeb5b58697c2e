#include "runtime/boite.h"

#include <QCloseEvent>
#include <QPushButton>

namespace rt {

Boite::Boite(const QString& nom, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(nom);
    setModal(true);
    setSizeGripEnabled(false);
}

int Boite::afficherModal()
{
    sansBoutonParDefaut(this);
    return exec();
}

void Boite::reject()
{
    // Esc must not close the box: only its buttons do.
}

void Boite::closeEvent(QCloseEvent* e) { e->ignore(); }

void Boite::showEvent(QShowEvent* e)
{
    // However its caller placed it, a box is whole on the screen, and so is
    // every control on it.
    garderSurEcran(this);
    rentrerDansConteneurs(controles);
    sansBoutonParDefaut(this);
    setFixedSize(size());
    QDialog::showEvent(e);
}

void sansBoutonParDefaut(QWidget* w)
{
    for (QPushButton* b : w->findChildren<QPushButton*>()) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
}

} // namespace rt
