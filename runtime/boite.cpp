#include "runtime/boite.h"

#include "runtime/fin_session.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

namespace rt {

namespace {

bool utilisable(const QWidget* w) { return w && w->isVisible() && w->isEnabled(); }

void presser(QAbstractButton* b)
{
    if (utilisable(b))
        b->click();
}

} // namespace

Boite::Boite(const QString& nom, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(nom);
    setModal(true);
    setSizeGripEnabled(false);
}

int Boite::afficherModal()
{
    // The session ends with nobody left to answer: the box is answered
    // without being shown.
    if (reponduSansQuestion(this))
        return 0;
    sansBoutonParDefaut(this);
    RetourDuFocus retour;
    return exec();
}

void Boite::reject()
{
    // Only the box's buttons close it (Esc presses one of them, or none).
}

void Boite::closeEvent(QCloseEvent* e) { e->ignore(); }

void Boite::showEvent(QShowEvent* e)
{
    // However its caller placed it, a box is whole on the screen, and so is
    // every control on it.
    garderSurEcran(this);
    rentrerDansConteneurs(controles);
    // Buttons do not answer Enter by themselves: the box decides below.
    sansBoutonParDefaut(this);
    setFixedSize(size());
    // A box that asks for text opens in its first text box, unless the form
    // has placed the focus itself.
    if (!focusWidget() || !champDeSaisie(focusWidget())) {
        QWidget* w = this;
        while ((w = w->nextInFocusChain()) != this) {
            if (champDeSaisie(w) && w->isEnabled() && !w->isHidden() && isAncestorOf(w)) {
                w->setFocus(Qt::OtherFocusReason);
                break;
            }
        }
    }
    QDialog::showEvent(e);
}

QAbstractButton* Boite::boutonEchap() const
{
    QAbstractButton* seul = nullptr;
    for (QWidget* w : findChildren<QWidget*>()) {
        if (!utilisable(w))
            continue;
        if (champDeSaisie(w))
            return nullptr;
        if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            if (seul)
                return nullptr;
            seul = b;
        }
    }
    return seul;
}

void Boite::keyPressEvent(QKeyEvent* e)
{
    // Here come the keys the focused control left: a button never takes
    // Enter by itself in a box, a text box leaves it after its own use.
    if (e->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)) {
        QDialog::keyPressEvent(e);
        return;
    }
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A key held down presses once: its repeats would press the
        // focused button again at each one.
        if (e->isAutoRepeat()) {
            e->accept();
            return;
        }
        // A check box or an option takes Space, not Enter.
        if (auto* b = qobject_cast<QAbstractButton*>(focusWidget()); b && !b->isCheckable())
            presser(b);
        else if (m_defaut)
            presser(m_defaut);
        else
            presser(boutonEchap());
        e->accept();
        return;
    case Qt::Key_Escape:
        presser(m_fermer ? m_fermer.data() : boutonEchap());
        e->accept();
        return;
    default:
        QDialog::keyPressEvent(e);
    }
}

void sansBoutonParDefaut(QWidget* w)
{
    for (QPushButton* b : w->findChildren<QPushButton*>()) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
}

bool champDeSaisie(const QWidget* w)
{
    if (auto* l = qobject_cast<const QLineEdit*>(w))
        return !l->isReadOnly();
    if (auto* t = qobject_cast<const QTextEdit*>(w))
        return !t->isReadOnly();
    if (auto* t = qobject_cast<const QPlainTextEdit*>(w))
        return !t->isReadOnly();
    if (auto* c = qobject_cast<const QComboBox*>(w))
        return c->isEditable();
    return qobject_cast<const QAbstractSpinBox*>(w) != nullptr;
}

RetourDuFocus::RetourDuFocus()
{
    m_focus = QApplication::focusWidget();
    if (!m_focus)
        if (QWidget* f = QApplication::activeWindow())
            m_focus = f->focusWidget();
}

RetourDuFocus::~RetourDuFocus()
{
    QWidget* w = m_focus;
    if (!w || !w->isVisible() || !w->isEnabled() || w->focusPolicy() == Qt::NoFocus)
        return;
    // Another box is up now (the caller's next one): it keeps the keyboard.
    if (QWidget* modale = QApplication::activeModalWidget(); modale && modale != w->window())
        return;
    if (!w->window()->isActiveWindow())
        w->window()->activateWindow();
    if (!w->hasFocus())
        w->setFocus(Qt::ActiveWindowFocusReason);
}

} // namespace rt
