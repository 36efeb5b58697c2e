#include "runtime/accessibilite.h"

#include "runtime/attente.h"
#include "runtime/boite_texte.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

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
                s = sansEsperluette(bouton()->text()).trimmed();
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
        // the action.
        if (clicRefuse(b))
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

// ---- Menu items ----------------------------------------------------------

// The menu or menu bar that shows the command.
QWidget* porteur(const QAction* a)
{
    for (QObject* o : a->associatedObjects()) {
        if (qobject_cast<QMenu*>(o) || qobject_cast<QMenuBar*>(o))
            return static_cast<QWidget*>(o);
    }
    return nullptr;
}

// A command of a menu or of the menu bar, as the toolkit describes it, but
// named without its padding and chosen or opened only where a click could.
class CommandeAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    CommandeAccessible(QAction* a, QWidget* porteur) : m_action(a), m_porteur(porteur) {}

    bool isValid() const override { return m_action && m_porteur; }
    QObject* object() const override { return m_action; }
    QWindow* window() const override
    {
        for (QWidget* w = m_porteur; w; w = w->parentWidget()) {
            if (QWindow* f = w->windowHandle())
                return f;
        }
        return nullptr;
    }

    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_porteur); }
    int childCount() const override { return m_action && m_action->menu() ? 1 : 0; }
    QAccessibleInterface* child(int index) const override
    {
        return index == 0 && childCount() ? QAccessible::queryAccessibleInterface(m_action->menu()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* c) const override
    {
        return c && childCount() && c->object() == m_action->menu() ? 0 : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        QAccessibleInterface* c = child(0);
        return c && c->rect().contains(x, y) ? c : nullptr;
    }

    QAccessible::Role role() const override
    {
        return m_action && m_action->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
    }

    QString text(QAccessible::Text t) const override
    {
        if (!m_action)
            return QString();
        if (t == QAccessible::Name)
            return sansEsperluette(m_action->text()).trimmed();
        if (t == QAccessible::Accelerator) {
            if (!m_action->shortcut().isEmpty())
                return m_action->shortcut().toString(QKeySequence::NativeText);
            return QKeySequence::mnemonic(m_action->text()).toString(QKeySequence::NativeText);
        }
        return QString();
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override
    {
        if (!isValid())
            return QRect();
        QRect r;
        if (auto* barre = qobject_cast<QMenuBar*>(m_porteur.data()))
            r = barre->actionGeometry(m_action);
        else if (auto* menu = qobject_cast<QMenu*>(m_porteur.data()))
            r = menu->actionGeometry(m_action);
        return r.translated(m_porteur->mapToGlobal(QPoint(0, 0)));
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid())
            return s;
        if (!m_porteur->isVisible() || !m_action->isVisible())
            s.invisible = true;
        QAction* active = nullptr;
        if (auto* barre = qobject_cast<QMenuBar*>(m_porteur.data()))
            active = barre->activeAction();
        else if (auto* menu = qobject_cast<QMenu*>(m_porteur.data()))
            active = menu->activeAction();
        s.focused = active == m_action;
        if (m_porteur->style()->styleHint(QStyle::SH_Menu_MouseTracking))
            s.hotTracked = true;
        s.disabled = m_action->isSeparator() || !m_action->isEnabled();
        s.checkable = m_action->isCheckable();
        s.checked = m_action->isChecked();
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override
    {
        if (!m_action || m_action->isSeparator())
            return {};
        return {m_action->menu() ? showMenuAction() : pressAction()};
    }

    void doAction(const QString& action) override
    {
        if (!isValid() || !m_action->isEnabled() || clicRefuse(m_porteur))
            return;
        if (action == pressAction()) {
            // Chosen after the caller has had its reply, as a button's
            // click: a command that opens a box must not hold the
            // assistive technology's call.
            QTimer::singleShot(0, m_action, [a = m_action, p = m_porteur] {
                if (a && p && a->isEnabled() && !clicRefuse(p))
                    a->trigger();
            });
        } else if (action == showMenuAction()) {
            if (m_action->menu() && m_action->menu()->isVisible())
                m_action->menu()->hide();
            else if (auto* barre = qobject_cast<QMenuBar*>(m_porteur.data()))
                barre->setActiveAction(m_action);
            else if (auto* menu = qobject_cast<QMenu*>(m_porteur.data()))
                menu->setActiveAction(m_action);
        }
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<QAction> m_action;
    QPointer<QWidget> m_porteur;
};

// ---- Lists ----------------------------------------------------------------

// One row of a list, read as it is now (the list's description keeps one
// per row and drops those past its end).
class ElementAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    ElementAccessible(QListWidget* liste, int ligne) : m_liste(liste), m_ligne(ligne) {}

    QListWidgetItem* element() const { return m_liste ? m_liste->item(m_ligne) : nullptr; }

    bool isValid() const override { return element() != nullptr; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_liste ? m_liste->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_liste); }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::ListItem; }

    QString text(QAccessible::Text t) const override
    {
        const QListWidgetItem* e = element();
        if (!e)
            return QString();
        if (t == QAccessible::Name) {
            const QString nom = e->data(Qt::AccessibleTextRole).toString();
            return (nom.isEmpty() ? e->text() : nom).trimmed();
        }
        if (t == QAccessible::Description)
            return e->data(Qt::AccessibleDescriptionRole).toString();
        return QString();
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override
    {
        const QListWidgetItem* e = element();
        if (!e)
            return QRect();
        const QRect r = m_liste->visualItemRect(e);
        return QRect(m_liste->viewport()->mapToGlobal(r.topLeft()), r.size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        const QListWidgetItem* e = element();
        if (!e)
            return s;
        const QRect r = m_liste->visualItemRect(e);
        s.invisible = e->isHidden() || !m_liste->isVisible();
        s.offscreen = !m_liste->viewport()->rect().intersects(r);
        s.disabled = !(e->flags() & Qt::ItemIsEnabled) || !m_liste->isEnabled();
        s.selectable = (e->flags() & Qt::ItemIsSelectable) && m_liste->selectionMode() != QAbstractItemView::NoSelection;
        s.selected = e->isSelected();
        s.focusable = true;
        s.focused = m_liste->hasFocus() && m_liste->currentItem() == e;
        s.active = m_liste->currentItem() == e;
        s.checkable = (e->flags() & Qt::ItemIsUserCheckable) != 0;
        s.checked = s.checkable && e->checkState() == Qt::Checked;
        s.multiSelectable = m_liste->selectionMode() == QAbstractItemView::MultiSelection
                            || m_liste->selectionMode() == QAbstractItemView::ExtendedSelection;
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override { return {toggleAction()}; }

    // Selects the row, or clears it, as the toolkit's own description does,
    // where a click could.
    void doAction(const QString& action) override
    {
        QListWidgetItem* e = element();
        if (action != toggleAction() || !e || !m_liste->isEnabled() || clicRefuse(m_liste)
            || m_liste->selectionMode() == QAbstractItemView::NoSelection)
            return;
        if (e->isSelected()) {
            e->setSelected(false);
            return;
        }
        if (m_liste->selectionMode() == QAbstractItemView::SingleSelection)
            m_liste->setCurrentItem(e);
        else
            e->setSelected(true);
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<QListWidget> m_liste;
    int m_ligne;
};

class ListeAccessible : public QAccessibleWidget {
public:
    explicit ListeAccessible(QListWidget* l) : QAccessibleWidget(l, QAccessible::List) {}
    ~ListeAccessible() override { oublierAuDela(0); }

    QListWidget* liste() const { return static_cast<QListWidget*>(widget()); }

    int childCount() const override
    {
        // Rows gone: their descriptions go with them.
        oublierAuDela(liste()->count());
        return liste()->count();
    }

    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        if (index >= m_elements.size())
            m_elements.resize(index + 1, 0);
        if (!m_elements.at(index)) {
            auto* e = new ElementAccessible(liste(), index);
            m_elements[index] = QAccessible::registerAccessibleInterface(e);
        }
        return QAccessible::accessibleInterface(m_elements.at(index));
    }

    int indexOfChild(const QAccessibleInterface* c) const override
    {
        const QAccessible::Id id = c ? QAccessible::uniqueId(const_cast<QAccessibleInterface*>(c)) : 0;
        return id ? int(m_elements.indexOf(id)) : -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QPoint p = liste()->viewport()->mapFromGlobal(QPoint(x, y));
        QListWidgetItem* e = liste()->itemAt(p);
        return e ? child(liste()->row(e)) : nullptr;
    }

    // Its own name, else its label's (a buddy).
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? QAccessibleWidget::text(t).trimmed() : QAccessibleWidget::text(t);
    }

private:
    void oublierAuDela(int nombre) const
    {
        while (m_elements.size() > nombre) {
            if (const QAccessible::Id id = m_elements.takeLast())
                QAccessible::deleteAccessibleInterface(id);
        }
    }

    mutable QList<QAccessible::Id> m_elements;
};

// ---- Text boxes -------------------------------------------------------------

// The multi-line box: its text read as the toolkit reads a text box; its
// selection, caret and content changed only where the keyboard could, and
// its content only while it is editable.
class TexteAccessible : public QAccessibleWidget,
                        public QAccessibleTextInterface,
                        public QAccessibleEditableTextInterface {
public:
    explicit TexteAccessible(BoiteTexte* b) : QAccessibleWidget(b, QAccessible::EditableText) {}

    BoiteTexte* boite() const { return static_cast<BoiteTexte*>(widget()); }
    bool libre() const { return !clicRefuse(boite()); }
    bool modifiable() const { return libre() && !boite()->isReadOnly(); }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (t == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = boite()->isReadOnly();
        s.editable = !s.readOnly;
        s.multiLine = true;
        s.selectableText = true;
        return s;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return boite()->toPlainText();
        if (t == QAccessible::Name)
            return QAccessibleWidget::text(t).trimmed();
        return QAccessibleWidget::text(t);
    }

    // -- reading

    QString text(int debut, int fin) const override
    {
        QTextCursor c(boite()->document());
        c.setPosition(qBound(0, debut, characterCount()));
        c.setPosition(qBound(0, fin, characterCount()), QTextCursor::KeepAnchor);
        QString t = c.selectedText();
        t.replace(QChar(QChar::ParagraphSeparator), QLatin1Char('\n'));
        t.replace(QChar(QChar::LineSeparator), QLatin1Char('\n'));
        return t;
    }

    int characterCount() const override { return boite()->document()->characterCount() - 1; }
    int cursorPosition() const override { return boite()->textCursor().position(); }
    int selectionCount() const override { return boite()->textCursor().hasSelection() ? 1 : 0; }

    void selection(int index, int* debut, int* fin) const override
    {
        const QTextCursor c = boite()->textCursor();
        *debut = *fin = 0;
        if (index == 0 && c.hasSelection()) {
            *debut = c.selectionStart();
            *fin = c.selectionEnd();
        }
    }

    QRect characterRect(int offset) const override
    {
        QTextCursor c(boite()->document());
        c.setPosition(qBound(0, offset, characterCount()));
        QRect r = boite()->cursorRect(c);
        const QString car = text(offset, offset + 1);
        r.setWidth(qMax(1, boite()->fontMetrics().horizontalAdvance(car)));
        return QRect(boite()->viewport()->mapToGlobal(r.topLeft()), r.size());
    }

    int offsetAtPoint(const QPoint& point) const override
    {
        const QPoint p = boite()->viewport()->mapFromGlobal(point);
        if (!boite()->viewport()->rect().contains(p))
            return -1;
        return boite()->cursorForPosition(p).position();
    }

    QString attributes(int offset, int* debut, int* fin) const override
    {
        *debut = 0;
        *fin = characterCount();
        Q_UNUSED(offset);
        return QString();
    }

    QString textAtOffset(int offset, QAccessible::TextBoundaryType genre, int* debut, int* fin) const override
    {
        return morceau(offset, genre, debut, fin);
    }

    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType genre, int* debut, int* fin) const override
    {
        int d = 0;
        int f = 0;
        morceau(offset, genre, &d, &f);
        if (d <= 0) {
            *debut = *fin = -1;
            return QString();
        }
        return morceau(d - 1, genre, debut, fin);
    }

    QString textAfterOffset(int offset, QAccessible::TextBoundaryType genre, int* debut, int* fin) const override
    {
        int d = 0;
        int f = 0;
        morceau(offset, genre, &d, &f);
        if (f >= characterCount() || f <= offset) {
            *debut = *fin = -1;
            return QString();
        }
        return morceau(f, genre, debut, fin);
    }

    // -- what changes the box

    void setSelection(int index, int debut, int fin) override
    {
        if (index != 0 || !libre())
            return;
        QTextCursor c = boite()->textCursor();
        c.setPosition(qBound(0, debut, characterCount()));
        c.setPosition(qBound(0, fin, characterCount()), QTextCursor::KeepAnchor);
        boite()->setTextCursor(c);
    }
    void addSelection(int debut, int fin) override { setSelection(0, debut, fin); }
    void removeSelection(int index) override
    {
        if (index != 0 || !libre())
            return;
        QTextCursor c = boite()->textCursor();
        c.clearSelection();
        boite()->setTextCursor(c);
    }
    void setCursorPosition(int position) override
    {
        if (!libre())
            return;
        QTextCursor c = boite()->textCursor();
        c.setPosition(qBound(0, position, characterCount()));
        boite()->setTextCursor(c);
    }
    void scrollToSubstring(int debut, int fin) override
    {
        if (!libre())
            return;
        QTextCursor c(boite()->document());
        c.setPosition(qBound(0, fin, characterCount()));
        const QRect r = boite()->cursorRect(c);
        c.setPosition(qBound(0, debut, characterCount()));
        const QRect r0 = boite()->cursorRect(c);
        QScrollBar* barre = boite()->verticalScrollBar();
        if (r0.top() < 0 || r.bottom() > boite()->viewport()->height())
            barre->setValue(barre->value() + r0.top());
    }

    // Through a cursor, as typed text goes: the box's filter sees it.
    void deleteText(int debut, int fin) override { replaceText(debut, fin, QString()); }
    void insertText(int offset, const QString& texte) override { replaceText(offset, offset, texte); }
    void replaceText(int debut, int fin, const QString& texte) override
    {
        if (!modifiable())
            return;
        QTextCursor c(boite()->document());
        c.setPosition(qBound(0, debut, characterCount()));
        c.setPosition(qBound(0, fin, characterCount()), QTextCursor::KeepAnchor);
        c.insertText(versLF(texte));
    }

private:
    QString morceau(int offset, QAccessible::TextBoundaryType genre, int* debut, int* fin) const
    {
        const int n = characterCount();
        if (offset < 0 || offset > n) {
            *debut = *fin = -1;
            return QString();
        }
        if (genre == QAccessible::NoBoundary) {
            *debut = 0;
            *fin = n;
            return text(0, n);
        }
        QTextCursor c(boite()->document());
        c.setPosition(offset);
        const QPair<int, int> bornes = QAccessible::qAccessibleTextBoundaryHelper(c, genre);
        *debut = bornes.first;
        *fin = bornes.second;
        return text(bornes.first, bornes.second);
    }
};

QAccessibleInterface* fabrique(const QString&, QObject* objet)
{
    // A command of a menu or of the menu bar.
    if (auto* a = qobject_cast<QAction*>(objet)) {
        QWidget* p = porteur(a);
        return p ? new CommandeAccessible(a, p) : nullptr;
    }
    if (auto* l = qobject_cast<QListWidget*>(objet))
        return new ListeAccessible(l);
    if (auto* t = qobject_cast<BoiteTexte*>(objet))
        return new TexteAccessible(t);
    // Every button but the tool buttons, which keep the toolkit's own
    // description (their menus).
    if (qobject_cast<QToolButton*>(objet))
        return nullptr;
    auto* b = qobject_cast<QAbstractButton*>(objet);
    return b ? new BoutonAccessible(b) : nullptr;
}

} // namespace

bool clicRefuse(const QWidget* w)
{
    // While the program waits for another station, clicks wait their turn.
    if (attenteEnCours())
        return true;
    const QWidget* modale = QApplication::activeModalWidget();
    if (!modale || !w)
        return false;
    // Whether f is the window a or a window that a opened.
    auto dans = [](const QWidget* f, const QWidget* a) {
        for (; f; f = f->parentWidget() ? f->parentWidget()->window() : nullptr) {
            if (f == a)
                return true;
        }
        return false;
    };
    const QWidget* fenetre = w->window();
    if (dans(fenetre, modale))
        return false;
    if (modale->windowModality() == Qt::WindowModal)
        return dans(modale, fenetre);
    return true;
}

void installerAccessibilite()
{
    static bool fait = false;
    if (fait)
        return;
    fait = true;
    QAccessible::installFactory(fabrique);
}

} // namespace rt
