#include "runtime/accessibilite.h"

#include "runtime/attente.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QKeySequence>
#include <QPushButton>
#include <QToolButton>

namespace rt {

namespace {

QString sansEsperluette(QString t)
{
    // "&&" is a drawn "&"; a lone "&" marks the mnemonic.
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (t.at(i) == QLatin1Char('&'))
            t.remove(i, 1);
    }
    return t;
}

class BoutonAccessible : public QAccessibleWidget {
public:
    explicit BoutonAccessible(QAbstractButton* b) : QAccessibleWidget(b)
    {
        addControllingSignal(b->isCheckable() ? QStringLiteral("toggled(bool)") : QStringLiteral("clicked()"));
    }

    QAbstractButton* bouton() const { return static_cast<QAbstractButton*>(widget()); }

    QAccessible::Role role() const override
    {
        QAbstractButton* b = bouton();
        if (auto* p = qobject_cast<QPushButton*>(b); p && p->menu())
            return QAccessible::ButtonMenu;
        if (b->isCheckable())
            return b->autoExclusive() ? QAccessible::RadioButton : QAccessible::CheckBox;
        return QAccessible::PushButton;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        QAbstractButton* b = bouton();
        s.checkable = b->isCheckable();
        s.checked = b->isChecked();
        s.pressed = b->isDown();
        if (auto* p = qobject_cast<QPushButton*>(b)) {
            s.defaultButton = p->isDefault();
            s.hasPopup = p->menu() != nullptr;
        }
        return s;
    }

    QString text(QAccessible::Text t) const override
    {
        QString s;
        if (t == QAccessible::Name) {
            s = widget()->accessibleName();
            if (s.isEmpty())
                s = sansEsperluette(bouton()->text());
        } else if (t == QAccessible::Accelerator) {
            const QKeySequence k = QKeySequence::mnemonic(bouton()->text());
            if (!k.isEmpty())
                s = k.toString(QKeySequence::NativeText);
        }
        return s.isEmpty() ? QAccessibleWidget::text(t) : s;
    }

    QStringList actionNames() const override
    {
        QStringList noms;
        if (widget()->isEnabled()) {
            const QAccessible::Role r = role();
            if (r == QAccessible::ButtonMenu)
                noms << showMenuAction();
            else if (r == QAccessible::CheckBox || r == QAccessible::RadioButton)
                noms << toggleAction();
            else
                noms << pressAction();
        }
        return noms + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override
    {
        QAbstractButton* b = bouton();
        if (action != pressAction() && action != toggleAction() && action != showMenuAction()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        if (!b->isEnabled() || !b->isVisible())
            return;
        // A click on a window under a modal box does nothing: neither does
        // the action. Nor while the program waits for another station,
        // when clicks wait their turn.
        QWidget* modale = QApplication::activeModalWidget();
        if ((modale && b->window() != modale) || attenteEnCours())
            return;
        if (auto* p = qobject_cast<QPushButton*>(b); p && p->menu()) {
            p->showMenu();
            return;
        }
        // The click, answered after the caller has had its reply: a handler
        // that opens a box must not hold the assistive technology's call.
        // A check box or an option button changes its state as a click
        // changes it, and its click handlers run.
        b->animateClick();
    }

    QStringList keyBindingsForAction(const QString& action) const override
    {
        if (action == pressAction() || action == toggleAction())
            return {QKeySequence(Qt::Key_Space).toString(QKeySequence::NativeText)};
        return QAccessibleWidget::keyBindingsForAction(action);
    }
};

QAccessibleInterface* fabrique(const QString&, QObject* objet)
{
    // Every button but the tool buttons, which keep the toolkit's own
    // description (their menus).
    if (qobject_cast<QToolButton*>(objet))
        return nullptr;
    auto* b = qobject_cast<QAbstractButton*>(objet);
    return b ? new BoutonAccessible(b) : nullptr;
}

} // namespace

void installerAccessibilite()
{
    static bool fait = false;
    if (fait)
        return;
    fait = true;
    QAccessible::installFactory(fabrique);
}

} // namespace rt
