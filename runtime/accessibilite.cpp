#include "runtime/accessibilite.h"

#include "runtime/attente.h"
#include "runtime/boite_texte.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDial>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextBrowser>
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

// ---- Any control ---------------------------------------------------------------

// A control as the program describes it: named without the blanks that pad
// what the screen shows, and its focus, asked for through the bus (the
// action SetFocus, or the bus's focus request), given only where a click
// could give it: in a window under a modal box, the control would have it
// as soon as the box goes.
class ControleAccessible : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;

    QString text(QAccessible::Text t) const override
    {
        const QString s = QAccessibleWidget::text(t);
        return t == QAccessible::Name ? s.trimmed() : s;
    }

    void doAction(const QString& action) override
    {
        if (!clicRefuse(widget()))
            QAccessibleWidget::doAction(action);
    }
};

// ---- Buttons --------------------------------------------------------------------

QMenu* menuDe(const QAbstractButton* b)
{
    if (auto* p = qobject_cast<const QPushButton*>(b))
        return p->menu();
    if (auto* t = qobject_cast<const QToolButton*>(b))
        return t->menu();
    return nullptr;
}

// Whether a click on b only opens its menu.
bool ouvreSonMenu(const QAbstractButton* b)
{
    if (!menuDe(b))
        return false;
    auto* t = qobject_cast<const QToolButton*>(b);
    return !t || t->popupMode() == QToolButton::InstantPopup;
}

class BoutonAccessible : public ControleAccessible {
public:
    explicit BoutonAccessible(QAbstractButton* b) : ControleAccessible(b)
    {
        addControllingSignal(b->isCheckable() ? QStringLiteral("toggled(bool)") : QStringLiteral("clicked()"));
    }

    QAbstractButton* bouton() const { return static_cast<QAbstractButton*>(widget()); }

    QAccessible::Role role() const override
    {
        QAbstractButton* b = bouton();
        if (ouvreSonMenu(b))
            return QAccessible::ButtonMenu;
        if (menuDe(b))
            return QAccessible::ButtonDropDown;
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
        s.hasPopup = menuDe(b) != nullptr;
        if (auto* p = qobject_cast<QPushButton*>(b))
            s.defaultButton = p->isDefault();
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
        return s.isEmpty() ? ControleAccessible::text(t) : s;
    }

    QStringList actionNames() const override
    {
        QStringList noms;
        if (widget()->isEnabled()) {
            QAbstractButton* b = bouton();
            if (menuDe(b))
                noms << showMenuAction();
            if (!ouvreSonMenu(b))
                noms << (b->isCheckable() ? toggleAction() : pressAction());
        }
        return noms + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override
    {
        QAbstractButton* b = bouton();
        if (action != pressAction() && action != toggleAction() && action != showMenuAction()) {
            ControleAccessible::doAction(action);
            return;
        }
        if (!b->isEnabled() || !b->isVisible())
            return;
        // A click on a window under a modal box does nothing: neither does
        // the action.
        if (clicRefuse(b))
            return;
        if (action == showMenuAction() || ouvreSonMenu(b)) {
            if (auto* p = qobject_cast<QPushButton*>(b); p && p->menu())
                p->showMenu();
            else if (auto* t = qobject_cast<QToolButton*>(b); t && t->menu())
                t->showMenu();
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

// The menu that shows m as its submenu now, or null.
QMenu* menuOuvreur(const QMenu* m)
{
    for (QObject* o : m->menuAction()->associatedObjects()) {
        auto* p = qobject_cast<QMenu*>(o);
        if (p && p != m && p->isVisible())
            return p;
    }
    return nullptr;
}

// Closes the open menus that show a command about to be chosen, as a click
// on it closes them: the menu that holds it with the submenus it has open,
// and every menu that opened it, up to the menu bar, which lets go of its
// highlight; a command of the menu bar itself closes the menu open from
// the bar. Else the chain would stay up over the box the command opens,
// taking the keyboard from it.
void fermerLesMenus(QWidget* porteur)
{
    QMenu* m = qobject_cast<QMenu*>(porteur);
    if (auto* barre = qobject_cast<QMenuBar*>(porteur))
        m = barre->activeAction() ? barre->activeAction()->menu() : nullptr;
    if (!m || !m->isVisible())
        return;
    for (QAction* a = m->activeAction(); a && a->menu() && a->menu()->isVisible() && a->menu() != m;
         a = m->activeAction())
        m = a->menu();
    QList<QPointer<QMenu>> chaine;
    for (; m && !chaine.contains(m); m = menuOuvreur(m))
        chaine.append(m);
    for (const QPointer<QMenu>& c : std::as_const(chaine)) {
        if (c)
            c->close();
    }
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
            // assistive technology's call. Its menus close first, as they
            // do for a click.
            QTimer::singleShot(0, m_action, [a = m_action, p = m_porteur] {
                if (!a || !p || !a->isEnabled() || clicRefuse(p))
                    return;
                fermerLesMenus(p);
                if (a && a->isEnabled())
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
// per row and drops those past its end). Every list view is read so: the
// program's lists and those of the toolkit's boxes and drop-down lists.
class ElementAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    ElementAccessible(QListView* liste, int ligne) : m_liste(liste), m_ligne(ligne) {}

    QModelIndex index() const
    {
        if (!m_liste || !m_liste->model())
            return QModelIndex();
        return m_liste->model()->index(m_ligne, m_liste->modelColumn(), m_liste->rootIndex());
    }

    bool isValid() const override { return index().isValid(); }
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
        const QModelIndex i = index();
        if (!i.isValid())
            return QString();
        if (t == QAccessible::Name) {
            const QString nom = i.data(Qt::AccessibleTextRole).toString();
            return (nom.isEmpty() ? i.data(Qt::DisplayRole).toString() : nom).trimmed();
        }
        if (t == QAccessible::Description)
            return i.data(Qt::AccessibleDescriptionRole).toString();
        return QString();
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override
    {
        const QModelIndex i = index();
        if (!i.isValid())
            return QRect();
        const QRect r = m_liste->visualRect(i);
        return QRect(m_liste->viewport()->mapToGlobal(r.topLeft()), r.size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        const QModelIndex i = index();
        if (!i.isValid())
            return s;
        const Qt::ItemFlags drapeaux = i.flags();
        const QAbstractItemView::SelectionMode mode = m_liste->selectionMode();
        s.invisible = m_liste->isRowHidden(m_ligne) || !m_liste->isVisible();
        s.offscreen = !m_liste->viewport()->rect().intersects(m_liste->visualRect(i));
        s.disabled = !(drapeaux & Qt::ItemIsEnabled) || !m_liste->isEnabled();
        s.selectable = (drapeaux & Qt::ItemIsSelectable) && mode != QAbstractItemView::NoSelection;
        s.selected = m_liste->selectionModel() && m_liste->selectionModel()->isSelected(i);
        s.focusable = true;
        s.active = m_liste->currentIndex() == i;
        s.focused = m_liste->hasFocus() && s.active;
        s.checkable = (drapeaux & Qt::ItemIsUserCheckable) != 0;
        s.checked = s.checkable && i.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        s.multiSelectable = mode == QAbstractItemView::MultiSelection || mode == QAbstractItemView::ExtendedSelection;
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override { return {toggleAction()}; }

    // Selects the row, or clears it, as the toolkit's own description does,
    // where a click could. A row selected so is also reported as clicked,
    // as the pointer's click on it is: a window that acts on a click in
    // its list (a picker that takes the row, a list whose click fills a
    // field) acts the same for a screen reader's user. The click comes
    // after the caller has had its reply, as a button's does.
    void doAction(const QString& action) override
    {
        const QModelIndex i = index();
        if (action != toggleAction() || !i.isValid() || !m_liste->isEnabled() || clicRefuse(m_liste)
            || m_liste->selectionMode() == QAbstractItemView::NoSelection || !m_liste->selectionModel())
            return;
        QItemSelectionModel* selection = m_liste->selectionModel();
        if (selection->isSelected(i)) {
            selection->select(i, QItemSelectionModel::Deselect);
            return;
        }
        // What the selection's signals do may take the list away.
        const QPointer<QListView> garde = m_liste;
        const QPersistentModelIndex ligne = i;
        if (m_liste->selectionMode() == QAbstractItemView::SingleSelection)
            selection->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
        else
            selection->select(i, QItemSelectionModel::Select);
        if (!garde)
            return;
        QListView* liste = garde;
        QTimer::singleShot(0, liste, [liste, ligne] {
            if (ligne.isValid() && liste->selectionModel() && liste->selectionModel()->isSelected(ligne)
                && liste->isEnabled() && !clicRefuse(liste))
                emit liste->clicked(ligne);
        });
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<QListView> m_liste;
    int m_ligne;
};

class ListeAccessible : public ControleAccessible {
public:
    explicit ListeAccessible(QListView* l) : ControleAccessible(l, QAccessible::List) {}
    ~ListeAccessible() override { oublierAuDela(0); }

    QListView* liste() const { return static_cast<QListView*>(widget()); }

    // The list of a drop-down list is its child, not its popup frame's.
    QAccessibleInterface* parent() const override
    {
        for (QWidget* p = liste()->parentWidget(); p; p = p->parentWidget()) {
            if (auto* c = qobject_cast<QComboBox*>(p); c && c->view() == liste())
                return QAccessible::queryAccessibleInterface(c);
        }
        return ControleAccessible::parent();
    }

    int childCount() const override
    {
        const int n = liste()->model() ? liste()->model()->rowCount(liste()->rootIndex()) : 0;
        // Rows gone: their descriptions go with them.
        oublierAuDela(n);
        return n;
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
        const QModelIndex i = liste()->indexAt(liste()->viewport()->mapFromGlobal(QPoint(x, y)));
        return i.isValid() && i.parent() == liste()->rootIndex() ? child(i.row()) : nullptr;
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

// ---- Text fields and boxes ---------------------------------------------------

// What a field of one line and a box of many lines share: their text read
// through the bus, and every change the bus asks for (selection, caret,
// scrolling, content) made only where the keyboard could, the content
// only while the control is editable, and as typed text goes in.
class SaisieAccessible : public ControleAccessible,
                         public QAccessibleTextInterface,
                         public QAccessibleEditableTextInterface {
public:
    using ControleAccessible::ControleAccessible;
    using QAccessibleTextInterface::text;

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (t == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return ControleAccessible::interface_cast(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = ControleAccessible::state();
        s.readOnly = lectureSeule();
        s.editable = !s.readOnly;
        s.selectableText = true;
        return s;
    }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Value ? valeur() : ControleAccessible::text(t);
    }

    // The whole content, given through the bus.
    void setText(QAccessible::Text t, const QString& texte) override
    {
        if (t == QAccessible::Value)
            replaceText(0, characterCount(), texte);
        else
            ControleAccessible::setText(t, texte);
    }

    QString attributes(int, int* debut, int* fin) const override
    {
        *debut = 0;
        *fin = characterCount();
        return QString();
    }

    // -- what changes the control

    void setSelection(int index, int debut, int fin) override
    {
        if (index == 0 && libre())
            selectionner(borne(debut), borne(fin));
    }
    void addSelection(int debut, int fin) override { setSelection(0, debut, fin); }
    void removeSelection(int index) override
    {
        if (index == 0 && libre())
            selectionner(cursorPosition(), cursorPosition());
    }
    void setCursorPosition(int position) override
    {
        if (libre())
            selectionner(borne(position), borne(position));
    }
    void scrollToSubstring(int debut, int fin) override
    {
        if (libre())
            montrer(borne(debut), borne(fin));
    }
    void deleteText(int debut, int fin) override { replaceText(debut, fin, QString()); }
    void insertText(int offset, const QString& texte) override { replaceText(offset, offset, texte); }
    void replaceText(int debut, int fin, const QString& texte) override
    {
        if (libre() && !lectureSeule())
            remplacer(borne(debut), borne(fin), texte);
    }

protected:
    virtual QString valeur() const = 0;
    virtual bool lectureSeule() const = 0;
    // From the anchor to the caret; the caret alone where they meet.
    virtual void selectionner(int ancre, int position) = 0;
    virtual void montrer(int debut, int fin) = 0;
    virtual void remplacer(int debut, int fin, const QString& texte) = 0;

    bool libre() const { return !clicRefuse(widget()); }
    int borne(int position) const { return qBound(0, position, characterCount()); }
};

// A box of many lines (the program's text boxes, the help): its text read
// as the toolkit reads a text box. The help is a document, which a screen
// reader lets its user browse line by line, not a label read out whole.
template <class Editeur>
class BoiteAccessible final : public SaisieAccessible {
public:
    explicit BoiteAccessible(Editeur* b)
        : SaisieAccessible(b, qobject_cast<QTextBrowser*>(b) ? QAccessible::Document : QAccessible::EditableText)
    {
    }

    Editeur* boite() const { return static_cast<Editeur*>(widget()); }

    QAccessible::State state() const override
    {
        QAccessible::State s = SaisieAccessible::state();
        s.multiLine = true;
        return s;
    }

    using SaisieAccessible::text;
    QString text(int debut, int fin) const override
    {
        QTextCursor c(boite()->document());
        c.setPosition(borne(debut));
        c.setPosition(borne(fin), QTextCursor::KeepAnchor);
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
        c.setPosition(borne(offset));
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

protected:
    QString valeur() const override { return boite()->toPlainText(); }
    bool lectureSeule() const override { return boite()->isReadOnly(); }

    void selectionner(int ancre, int position) override
    {
        QTextCursor c = boite()->textCursor();
        c.setPosition(ancre);
        c.setPosition(position, QTextCursor::KeepAnchor);
        boite()->setTextCursor(c);
    }

    void montrer(int debut, int fin) override
    {
        QTextCursor c(boite()->document());
        c.setPosition(fin);
        const QRect r = boite()->cursorRect(c);
        c.setPosition(debut);
        const QRect r0 = boite()->cursorRect(c);
        QScrollBar* barre = boite()->verticalScrollBar();
        if (r0.top() < 0 || r.bottom() > boite()->viewport()->height())
            barre->setValue(barre->value() + r0.top());
    }

    // Through a cursor, as typed text goes: the box's filter sees it.
    void remplacer(int debut, int fin, const QString& texte) override
    {
        QTextCursor c(boite()->document());
        c.setPosition(debut);
        c.setPosition(fin, QTextCursor::KeepAnchor);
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

// A field of one line. What a password field holds is never read out: its
// value is a star per character, its text nothing.
class ChampAccessible final : public SaisieAccessible {
public:
    explicit ChampAccessible(QLineEdit* c) : SaisieAccessible(c, QAccessible::EditableText) {}

    QLineEdit* champ() const { return static_cast<QLineEdit*>(widget()); }
    bool masque() const { return champ()->echoMode() != QLineEdit::Normal; }

    QAccessible::State state() const override
    {
        QAccessible::State s = SaisieAccessible::state();
        s.passwordEdit = masque();
        return s;
    }

    using SaisieAccessible::text;
    QString text(QAccessible::Text t) const override
    {
        const QString s = SaisieAccessible::text(t);
        if (s.isEmpty() && t == QAccessible::Description)
            return champ()->placeholderText();
        return s;
    }

    QString text(int debut, int fin) const override
    {
        if (masque() || debut > fin)
            return QString();
        const int d = borne(debut);
        return champ()->text().mid(d, borne(fin) - d);
    }

    int characterCount() const override { return int(champ()->text().size()); }
    int cursorPosition() const override { return champ()->cursorPosition(); }
    int selectionCount() const override { return champ()->hasSelectedText() ? 1 : 0; }

    void selection(int index, int* debut, int* fin) const override
    {
        *debut = *fin = 0;
        if (index == 0 && champ()->hasSelectedText()) {
            *debut = champ()->selectionStart();
            *fin = champ()->selectionEnd();
        }
    }

    // Measured from the caret, whose place the field tells.
    QRect characterRect(int offset) const override
    {
        const QRect curseur = champ()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const QFontMetrics fm = champ()->fontMetrics();
        const QString montre = champ()->displayText();
        const int x = curseur.x() + fm.horizontalAdvance(montre.left(borne(offset)))
                      - fm.horizontalAdvance(montre.left(champ()->cursorPosition()));
        const int largeur = qMax(1, fm.horizontalAdvance(montre.mid(borne(offset), 1)));
        return QRect(champ()->mapToGlobal(QPoint(x, curseur.y())), QSize(largeur, curseur.height()));
    }

    int offsetAtPoint(const QPoint& point) const override
    {
        const QPoint p = champ()->mapFromGlobal(point);
        return champ()->rect().contains(p) ? champ()->cursorPositionAt(p) : -1;
    }

    QString textAtOffset(int offset, QAccessible::TextBoundaryType genre, int* debut, int* fin) const override
    {
        if (masque())
            return rien(debut, fin);
        return QAccessibleTextInterface::textAtOffset(offset, genre, debut, fin);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType genre, int* debut, int* fin) const override
    {
        if (masque())
            return rien(debut, fin);
        return QAccessibleTextInterface::textBeforeOffset(offset, genre, debut, fin);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType genre, int* debut, int* fin) const override
    {
        if (masque())
            return rien(debut, fin);
        return QAccessibleTextInterface::textAfterOffset(offset, genre, debut, fin);
    }

protected:
    QString valeur() const override
    {
        switch (champ()->echoMode()) {
        case QLineEdit::Normal:
            return champ()->text();
        case QLineEdit::NoEcho:
            return QString();
        default:
            return QString(champ()->text().size(), QLatin1Char('*'));
        }
    }
    bool lectureSeule() const override { return champ()->isReadOnly(); }

    void selectionner(int ancre, int position) override
    {
        if (ancre == position)
            champ()->setCursorPosition(position);
        else
            champ()->setSelection(ancre, position - ancre);
    }

    // The field scrolls to its caret.
    void montrer(int debut, int fin) override
    {
        champ()->setCursorPosition(fin);
        champ()->setCursorPosition(debut);
    }

    // As typed text: the field's length limit and its filters see it.
    void remplacer(int debut, int fin, const QString& texte) override
    {
        selectionner(debut, fin);
        champ()->insert(texte);
    }

private:
    static QString rien(int* debut, int* fin)
    {
        *debut = *fin = -1;
        return QString();
    }
};

// ---- Drop-down lists, scroll bars and sliders --------------------------------

// A drop-down list: its list opened or closed by the bus only where a click
// could; what it shows is read at any time.
class ListeDeroulanteAccessible final : public ControleAccessible {
public:
    explicit ListeDeroulanteAccessible(QComboBox* c) : ControleAccessible(c, QAccessible::ComboBox) {}

    QComboBox* liste() const { return static_cast<QComboBox*>(widget()); }

    // Its list, and the field where one types in it.
    QList<QWidget*> parties() const
    {
        QList<QWidget*> p;
        if (QAbstractItemView* v = liste()->view())
            p << v;
        if (QLineEdit* e = liste()->lineEdit())
            p << e;
        return p;
    }
    int childCount() const override { return int(parties().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const QList<QWidget*> p = parties();
        return index >= 0 && index < p.size() ? QAccessible::queryAccessibleInterface(p.at(index)) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* c) const override
    {
        return c && c->object() ? int(parties().indexOf(qobject_cast<QWidget*>(c->object()))) : -1;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return liste()->lineEdit() ? liste()->lineEdit()->text() : liste()->currentText();
        const QString s = ControleAccessible::text(t);
        return s.isEmpty() && t == QAccessible::Name ? liste()->currentText().trimmed() : s;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = ControleAccessible::state();
        s.expandable = true;
        s.hasPopup = true;
        s.expanded = liste()->view() && liste()->view()->isVisible();
        s.editable = liste()->isEditable();
        return s;
    }

    QStringList actionNames() const override
    {
        QStringList noms;
        if (widget()->isEnabled())
            noms << showMenuAction() << pressAction();
        return noms + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override
    {
        if (action != showMenuAction() && action != pressAction()) {
            ControleAccessible::doAction(action);
            return;
        }
        QComboBox* c = liste();
        if (!c->isEnabled() || !c->isVisible() || clicRefuse(c))
            return;
        if (c->view() && c->view()->isVisible())
            c->hidePopup();
        else
            c->showPopup();
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

// A scroll bar or a slider: its value read at any time, set through the bus
// only where a click could set it.
class ReglageAccessible final : public ControleAccessible, public QAccessibleValueInterface {
public:
    explicit ReglageAccessible(QAbstractSlider* r)
        : ControleAccessible(r, qobject_cast<QScrollBar*>(r) ? QAccessible::ScrollBar
                                : qobject_cast<QDial*>(r)    ? QAccessible::Dial
                                                             : QAccessible::Slider)
    {
    }

    QAbstractSlider* reglage() const { return static_cast<QAbstractSlider*>(widget()); }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return ControleAccessible::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Value ? QString::number(reglage()->value()) : ControleAccessible::text(t);
    }

    QVariant currentValue() const override { return reglage()->value(); }
    QVariant maximumValue() const override { return reglage()->maximum(); }
    QVariant minimumValue() const override { return reglage()->minimum(); }
    QVariant minimumStepSize() const override { return reglage()->singleStep(); }
    void setCurrentValue(const QVariant& valeur) override
    {
        if (reglage()->isEnabled() && !clicRefuse(reglage()))
            reglage()->setValue(valeur.toInt());
    }
};

// ---- Labels -----------------------------------------------------------------------

// A label: named by what it shows, without the blanks and line breaks that
// pad it on the screen (a pupil's name filled to 20 letters, a word framed
// by blanks and line ends), as plain text; a picture when it shows one.
class EtiquetteAccessible final : public ControleAccessible {
public:
    explicit EtiquetteAccessible(QLabel* l) : ControleAccessible(l, QAccessible::StaticText) {}

    QLabel* etiquette() const { return static_cast<QLabel*>(widget()); }

    QAccessible::Role role() const override
    {
        const QLabel* l = etiquette();
        return l->text().isEmpty() && !l->pixmap().isNull() ? QAccessible::Graphic : QAccessible::StaticText;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name || !widget()->accessibleName().isEmpty())
            return ControleAccessible::text(t);
        const QLabel* l = etiquette();
        QString s = l->text();
        if (l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(s))) {
            QTextDocument d;
            d.setHtml(s);
            s = d.toPlainText();
        } else if (l->buddy()) {
            // The "&" before a mnemonic shows only as an underline.
            s = sansEsperluette(s);
        }
        return s.trimmed();
    }

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation genre) const override
    {
        auto r = ControleAccessible::relations(genre);
        if ((genre & QAccessible::Labelled) && etiquette()->buddy())
            if (QAccessibleInterface* i = QAccessible::queryAccessibleInterface(etiquette()->buddy()))
                r.append({i, QAccessible::Labelled});
        return r;
    }
};

// ---- Windows within a frame -----------------------------------------------------

// A window inside the frame of many windows: named by its caption, and
// brought to the front by the bus's focus request only where a click could.
class SousFenetreAccessible final : public ControleAccessible {
public:
    explicit SousFenetreAccessible(QMdiSubWindow* f) : ControleAccessible(f, QAccessible::Window) {}

    QMdiSubWindow* sousFenetre() const { return static_cast<QMdiSubWindow*>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            QString titre = sousFenetre()->windowTitle();
            titre.remove(QLatin1String("[*]"));
            if (!titre.trimmed().isEmpty())
                return titre.trimmed();
        }
        return ControleAccessible::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = ControleAccessible::state();
        const QMdiSubWindow* f = sousFenetre();
        s.movable = s.sizeable = !f->isMaximized();
        const QWidget* focus = QApplication::focusWidget();
        s.focused = focus && (focus == f || f->isAncestorOf(focus));
        if (const QWidget* zone = f->parentWidget(); zone && !zone->contentsRect().intersects(f->geometry()))
            s.offscreen = true;
        return s;
    }

    // Only what it holds, not the parts of its frame.
    int childCount() const override { return sousFenetre()->widget() ? 1 : 0; }
    QAccessibleInterface* child(int index) const override
    {
        return index == 0 && childCount() ? QAccessible::queryAccessibleInterface(sousFenetre()->widget()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* c) const override
    {
        return c && childCount() && c->object() == sousFenetre()->widget() ? 0 : -1;
    }
};

QAccessibleInterface* fabrique(const QString& classe, QObject* objet)
{
    // A command of a menu or of the menu bar.
    if (auto* a = qobject_cast<QAction*>(objet)) {
        QWidget* p = porteur(a);
        return p ? new CommandeAccessible(a, p) : nullptr;
    }
    if (!objet || !objet->isWidgetType())
        return nullptr;
    if (auto* l = qobject_cast<QListView*>(objet))
        return new ListeAccessible(l);
    if (auto* t = qobject_cast<QPlainTextEdit*>(objet))
        return new BoiteAccessible<QPlainTextEdit>(t);
    if (auto* t = qobject_cast<QTextEdit*>(objet))
        return new BoiteAccessible<QTextEdit>(t);
    // The field of a spin box is described with its box.
    if (auto* c = qobject_cast<QLineEdit*>(objet); c && !qobject_cast<QAbstractSpinBox*>(c->parentWidget()))
        return new ChampAccessible(c);
    if (auto* c = qobject_cast<QComboBox*>(objet))
        return new ListeDeroulanteAccessible(c);
    if (auto* r = qobject_cast<QAbstractSlider*>(objet))
        return new ReglageAccessible(r);
    if (auto* b = qobject_cast<QAbstractButton*>(objet))
        return new BoutonAccessible(b);
    if (auto* f = qobject_cast<QMdiSubWindow*>(objet))
        return new SousFenetreAccessible(f);
    if (auto* l = qobject_cast<QLabel*>(objet))
        return new EtiquetteAccessible(l);
    if (auto* z = qobject_cast<QScrollArea*>(objet))
        return new ControleAccessible(z, QAccessible::Client);
    // A plain widget (a drawing, a panel): the toolkit's description, its
    // focus request refused where a click is. The toolkit asks for it once
    // no more precise description of the widget's class was found.
    if (classe == QLatin1String("QWidget"))
        return new ControleAccessible(static_cast<QWidget*>(objet));
    return nullptr;
}

// ---- The pile of modal boxes ---------------------------------------------------

// The window that opened w (its parent's window), or null. A popup list
// that has no parent, a field's completion list, is opened by its field.
const QWidget* ouvreur(const QWidget* w)
{
    if (w->parentWidget())
        return w->parentWidget()->window();
    if (w->windowType() == Qt::Popup && w->focusProxy())
        return w->focusProxy()->window();
    return nullptr;
}

// Whether f is the window a or a window that a opened, however far down.
bool dansOuOuvertePar(const QWidget* f, const QWidget* a)
{
    for (; f; f = ouvreur(f)) {
        if (f == a)
            return true;
    }
    return false;
}

void fermerLesListesDessous();

// The modal boxes in the order they were shown, the last shown last: a box
// need not be a child of the box beneath it (two boxes of the program,
// each opened by the code behind the other), so only this order tells
// which one is on top, as the toolkit's own blocking of clicks does.
class PileDesBoites final : public QObject {
public:
    explicit PileDesBoites(QObject* parent) : QObject(parent) {}

    QList<QPointer<QWidget>> montrees;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // Shown or hidden by the program, not by the window system (a
        // window restored from the task bar keeps its place in the pile).
        if ((e->type() == QEvent::Show || e->type() == QEvent::Hide) && !e->spontaneous() && o->isWidgetType()) {
            auto* w = static_cast<QWidget*>(o);
            if (w->isWindow()) {
                montrees.removeIf([w](const QPointer<QWidget>& b) { return !b || b == w; });
                if (e->type() == QEvent::Show && w->windowModality() != Qt::NonModal) {
                    montrees.append(w);
                    fermerLesListesDessous();
                }
            }
        }
        return false;
    }
};

QPointer<PileDesBoites> s_pile;

void suivreLesBoites()
{
    if (!s_pile && qApp) {
        s_pile = new PileDesBoites(qApp);
        qApp->installEventFilter(s_pile);
    }
}

// The modal boxes up now, the active one (shown last) first. A box shown
// before the pile was kept counts as the lowest.
QList<const QWidget*> boitesModales()
{
    suivreLesBoites();
    QList<const QWidget*> pile;
    auto modaleVisible = [](const QWidget* w) {
        return w && w->isVisible() && w->isWindow() && w->windowModality() != Qt::NonModal;
    };
    if (s_pile) {
        for (auto i = s_pile->montrees.crbegin(); i != s_pile->montrees.crend(); ++i) {
            if (modaleVisible(*i))
                pile.append(*i);
        }
    }
    const auto fenetres = QApplication::topLevelWidgets();
    for (const QWidget* w : fenetres) {
        if (modaleVisible(w) && !pile.contains(w))
            pile.append(w);
    }
    return pile;
}

// Whether a modal box blocks the window f. From the box shown last down:
// the first box that holds the window, or opened it, lets it act; a box
// beneath it no longer counts. A box modal to the program blocks every
// other window; a box modal to its window blocks its chain of openers and
// every window they opened. A menu or a list that pops up is judged by the
// window it was opened from: a box's own menu, drop-down or completion
// list acts, a menu of the window beneath does not.
bool bloqueeParUneBoite(const QWidget* fenetre)
{
    for (const QWidget* modale : boitesModales()) {
        if (dansOuOuvertePar(fenetre, modale))
            return false;
        if (modale->windowModality() == Qt::ApplicationModal)
            return true;
        for (const QWidget* a = ouvreur(modale); a; a = ouvreur(a)) {
            if (dansOuOuvertePar(fenetre, a))
                return true;
        }
    }
    return false;
}

// A box that comes up closes the menus and lists left open beneath it:
// they would keep the keyboard and the pointer from the box and act
// beneath it (a menu's command opening a second box, Return choosing in a
// list instead of answering the box). The toolkit closes them itself for
// most windows, but not for a tool window such as an exercise's
// instructions.
void fermerLesListesDessous()
{
    QList<QPointer<QWidget>> dessous;
    const auto fenetres = QApplication::topLevelWidgets();
    for (QWidget* f : fenetres) {
        if (f->windowType() == Qt::Popup && f->isVisible() && bloqueeParUneBoite(f))
            dessous.append(f);
    }
    for (const QPointer<QWidget>& f : std::as_const(dessous)) {
        if (!f || !f->isVisible())
            continue;
        if (auto* liste = qobject_cast<QComboBox*>(f->parentWidget()))
            liste->hidePopup();
        else
            f->close();
    }
}

} // namespace

bool clicRefuse(const QWidget* w)
{
    // While the program waits for another station, clicks wait their turn.
    if (attenteEnCours())
        return true;
    return w && bloqueeParUneBoite(w->window());
}

void installerAccessibilite()
{
    static bool fait = false;
    if (!fait) {
        fait = true;
        QAccessible::installFactory(fabrique);
    }
    suivreLesBoites();
}

} // namespace rt
