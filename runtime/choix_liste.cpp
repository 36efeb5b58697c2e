#include "runtime/choix_liste.h"

#include <QEvent>
#include <QListWidget>
#include <QPersistentModelIndex>

#include <utility>

namespace rt {

namespace {

class SuiviDuChoix final : public QObject {
public:
    SuiviDuChoix(QListWidget* liste, std::function<void(QListWidgetItem*)> choix)
        : QObject(liste), m_liste(liste), m_choix(std::move(choix))
    {
        liste->viewport()->installEventFilter(this);
        connect(liste, &QListWidget::itemSelectionChanged, this, &SuiviDuChoix::selectionChangee);
        connect(liste, &QListWidget::itemClicked, this, &SuiviDuChoix::clic);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        // A new press: its click is a choice of its own unless the press
        // moves the selection.
        if (e->type() == QEvent::MouseButtonPress)
            m_dejaChoisi = QPersistentModelIndex();
        return false;
    }

private:
    void selectionChangee()
    {
        // Only the keys of the list itself, and the pointer, move the
        // selection while it has the focus; what the code behind a button
        // selects (the row after one it removed) chooses nothing. The bus
        // reports a click on the row it selected.
        if (!m_liste->hasFocus())
            return;
        QListWidgetItem* ligne = m_liste->currentItem();
        if (!ligne || !ligne->isSelected()) {
            const QList<QListWidgetItem*> choisies = m_liste->selectedItems();
            ligne = choisies.isEmpty() ? nullptr : choisies.constFirst();
        }
        m_dejaChoisi = ligne ? QPersistentModelIndex(m_liste->indexFromItem(ligne)) : QPersistentModelIndex();
        if (ligne)
            m_choix(ligne);
    }

    void clic(QListWidgetItem* ligne)
    {
        // The click that reports the row the selection has just moved to.
        const QPersistentModelIndex deja = std::exchange(m_dejaChoisi, QPersistentModelIndex());
        if (deja.isValid() && deja == m_liste->indexFromItem(ligne))
            return;
        m_choix(ligne);
    }

    QListWidget* m_liste;
    std::function<void(QListWidgetItem*)> m_choix;
    // The row the last change of the selection chose, until a press.
    QPersistentModelIndex m_dejaChoisi;
};

} // namespace

void surChoix(QListWidget* liste, std::function<void(QListWidgetItem*)> choix)
{
    new SuiviDuChoix(liste, std::move(choix));
}

} // namespace rt
