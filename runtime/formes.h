// One instance per form. The first touch of a form creates it, and its
// constructor runs the form's load, so a caller may set captions and colours
// after the load and before showing it. Unloading removes the instance from
// the registry at once (the widget itself is deleted later), so the next
// touch starts again from the design state. A form whose factory is not
// registered is absent: touching it gives nullptr and opens nothing.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

namespace rt {

// A form whose load runs once it is in the registry, so that code its load
// calls can already reach it by name (the constructor builds the controls,
// charger() is the load).
class Chargeable {
public:
    virtual ~Chargeable() = default;
    virtual void charger() = 0;
};

class Registre {
public:
    using Fabrique = std::function<QWidget*()>;

    // Makes a form available under its name (later registrations replace
    // earlier ones).
    static void enregistrer(const QString& nom, Fabrique fabrique);
    static bool disponible(const QString& nom);

    // The loaded instance, creating (and loading) it when needed; nullptr
    // when no such form is available.
    static QWidget* charger(const QString& nom);

    // The loaded instance or nullptr; never creates.
    static QWidget* existante(const QString& nom);

    // Unloads: ends a modal loop, hides, schedules deletion, forgets it,
    // and drops the pictures the style kept of its controls.
    static void decharger(const QString& nom);
    static void decharger(QWidget* forme);

    // Unloads every form (tests start each case from nothing).
    static void toutDecharger();
};

// A handler of a form at work: the first thing on the stack of a handler
// that may open a modal box. While it runs, a second call of the same
// handler (a click queued, or sent by assistive technology, while its box
// is up) finds it false and returns at once, so the handler runs once; and
// unloading the form then only hides it: the form is deleted once the last
// of its running handlers has returned, never under one of them. No guarded
// handler starts while the program waits for another station's lock
// (attendreSansFiger).
//
//     const rt::EnCours enCours(this, __func__);
//     if (!enCours)
//         return;
//
// A handler is known by its name (a lambda gives one of its own).
class EnCours {
public:
    EnCours(QWidget* forme, const char* gestionnaire);
    ~EnCours();
    EnCours(const EnCours&) = delete;
    EnCours& operator=(const EnCours&) = delete;
    explicit operator bool() const { return m_premier; }

private:
    QPointer<QWidget> m_forme;
    const QWidget* m_cle = nullptr;
    const char* m_gestionnaire = nullptr;
    bool m_premier;
};

// Whether a handler of that form is at work.
bool enCours(const QWidget* forme);

// Typed access to a form class T that declares `static constexpr auto NOM`.
template <class T>
T* forme()
{
    if (!Registre::disponible(QString::fromUtf8(T::NOM)))
        Registre::enregistrer(QString::fromUtf8(T::NOM), [] { return new T; });
    return static_cast<T*>(Registre::charger(QString::fromUtf8(T::NOM)));
}

template <class T>
T* existante()
{
    return static_cast<T*>(Registre::existante(QString::fromUtf8(T::NOM)));
}

template <class T>
void decharger()
{
    Registre::decharger(QString::fromUtf8(T::NOM));
}

// A form's own Visible flag (true even before its window is shown).
inline bool visible(const QWidget* w) { return w && !w->isHidden(); }

} // namespace rt
