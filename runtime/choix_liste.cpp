#include "runtime/choix_liste.h"

#include <QEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPersistentModelIndex>

#include <utility>

namespace rt {

namespace {

class SuiviDuChoix final : public QObject {
public:
    SuiviDuChoix(QListWidget* liste, std::function<void(QListWidgetItem*)> choix)
        : QObject(liste), m_liste(liste), m_choix(std::move(choix))
    {
        liste->installEventFilter(this);
        liste->viewport()->installEventFilter(this);
        connect(liste, &QListWidget::itemSelectionChanged, this, &SuiviDuChoix::selectionChangee);
        connect(liste, &QListWidget::itemClicked, this, &SuiviDuChoix::clic);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
            // A new press: its click is a choice of its own unless the
            // press moves the selection.
            if (o == m_liste->viewport())
                m_dejaChoisi = QPersistentModelIndex();
            enGeste();
            break;
        case QEvent::KeyPress:
            if (o == m_liste)
                enGeste();
            break;
        case QEvent::MouseMove:
            if (o == m_liste->viewport() && static_cast<QMouseEvent*>(e)->buttons() != Qt::NoButton)
                enGeste();
            break;
        default:
            break;
        }
        return false;
    }

private:
    // The list's own keys or the pointer on it are at work until the
    // event that carries them has been handled.
    void enGeste()
    {
        if (m_geste)
            return;
        m_geste = true;
        QMetaObject::invokeMethod(this, [this] { m_geste = false; }, Qt::QueuedConnection);
    }

    void selectionChangee()
    {
        // Only the keys of the list itself, and the pointer, choose by
        // moving the selection; what code selects chooses nothing, even
        // while the list has the focus (the row after one removed by a
        // button pressed through the bus, which leaves the focus where it
        // is). The bus reports a click on the row it selected.
        if (!m_geste || !m_liste->hasFocus()) {
            // The row chosen before is no longer the selection's doing.
            m_dejaChoisi = QPersistentModelIndex();
            return;
        }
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
    bool m_geste = false;
};

} // namespace

void surChoix(QListWidget* liste, std::function<void(QListWidgetItem*)> choix)
{
    new SuiviDuChoix(liste, std::move(choix));
}

} // namespace rt
