// Typing into the answer of each exercise window that takes a typed answer
// as a keyboard really types: Shift held down over several keys, a key
// pressed while the one before is still down, the joker and punctuation
// signs that need Shift.
#include "app/etat.h"
#include "app/feuille1.h"
#include "app/lanceur.h"
#include "exercises_cloze/dictee.h"
#include "exercises_cloze/newclosure.h"
#include "exercises_cloze/newoutils.h"
#include "exercises_text/wrecons.h"
#include "runtime/formes.h"
#include "runtime/hasard.h"
#include "tests/support/boites.h"
#include "tests/support/environnement.h"
#include "tests/support/exercices.h"
#include "tests/support/texte.h"

#include <QTest>
#include <functional>

using tav::g;

namespace {

// One key going down or up, with the modifiers held and its text.
struct Touche {
    bool appui;
    Qt::Key touche;
    QString texte;
    Qt::KeyboardModifiers modificateurs;
};
using Frappe = QList<Touche>;

Touche bas(Qt::Key k, const QString& t = {}, Qt::KeyboardModifiers m = Qt::NoModifier) { return {true, k, t, m}; }
Touche haut(Qt::Key k, const QString& t = {}, Qt::KeyboardModifiers m = Qt::NoModifier) { return {false, k, t, m}; }

// Two keys overlapping: the second goes down before the first comes up.
Frappe chevauchees(Qt::Key k1, const QString& t1, Qt::Key k2, const QString& t2)
{
    return {bas(k1, t1), bas(k2, t2), haut(k1, t1), haut(k2, t2)};
}

// Shift held down over the keys given.
Frappe avecMaj(const QList<QPair<Qt::Key, QString>>& touches)
{
    const auto maj = Qt::ShiftModifier;
    Frappe f{bas(Qt::Key_Shift, {}, maj)};
    for (const auto& [k, t] : touches)
        f << bas(k, t, maj) << haut(k, t, maj);
    f << haut(Qt::Key_Shift);
    return f;
}

// The window opened on its text, ready for an answer: where the keys go
// and what the answer reads.
struct Pret {
    QWidget* cible = nullptr;
    std::function<QString()> reponse;
};

Pret preparer(const QString& fenetre)
{
    if (fenetre == QLatin1String("newclosure")) {
        // The first blank hides "cat".
        tavtest::fenetreAvecTexte(QStringLiteral("cat dog sun pig box hen cup map fox jug owl bed."));
        g.fiche_eleve.notes[1] = 9;
        tavtest::demarrerHorloge();
        auto* w = qobject_cast<tav::Newclosure*>(tav::montrer_forme(QStringLiteral("newclosure")));
        rt::scripterTirages(QList<float>{0.1f});
        QTest::mouseClick(w->commencer, Qt::LeftButton);
        return {w->focusWidget(), [w] { return w->Etiquette1[0]->text(); }};
    }
    if (fenetre == QLatin1String("newoutils")) {
        // The first blank hides "The".
        tav::Feuille1* f = tavtest::fenetreAvecTexte(QStringLiteral("The cat and the dog sat on the old mat."));
        f->action(QStringLiteral("tuteur"))->setChecked(false);
        tavtest::demarrerHorloge();
        auto* w = qobject_cast<tav::Newoutils*>(tav::montrer_forme(QStringLiteral("newoutils")));
        QTest::mouseClick(w->commencer, Qt::LeftButton);
        return {w->focusWidget(), [w] { return w->Etiquette1[0]->text(); }};
    }
    if (fenetre == QLatin1String("Wrecons")) {
        tavtest::fenetreAvecTexte(
            QStringLiteral("Alpha bravo charlie delta foxtrot hotel india juliet kilo lima mike oscar papa."));
        g.mode_duel = 0;
        tav::lancer_exercice(2);
        auto* w = tavtest::ouverte<tav::Wrecons>();
        QTest::mouseClick(w->commencer, Qt::LeftButton);
        w->reponse->setFocus();
        return {w->reponse, [w] { return w->reponse->text(); }};
    }
    tavtest::fenetreAvecTexte(QStringLiteral("Le chat dort."));
    tav::lancer_exercice(19);
    auto* w = rt::existante<tav::Dictee>();
    w->Texte1->setFocus();
    return {w->Texte1, [w] { return w->Texte1->text(); }};
}

} // namespace

Q_DECLARE_METATYPE(Frappe)

class TestFrappeExercices : public QObject {
    Q_OBJECT
private slots:
    void frappe_data();
    void frappe();
};

void TestFrappeExercices::frappe_data()
{
    QTest::addColumn<QString>("fenetre");
    QTest::addColumn<Frappe>("touches");
    QTest::addColumn<QString>("reponse");
    const auto k = [](Qt::Key t, const char* s) { return qMakePair(t, QString::fromLatin1(s)); };
    for (const char* n : {"newclosure", "newoutils", "Wrecons", "dictee"}) {
        const QString f = QString::fromLatin1(n);
        QTest::addRow("%s, second key down before the first is up", n)
            << f << chevauchees(Qt::Key_C, "c", Qt::Key_A, "a") << "ca";
        QTest::addRow("%s, capitals under one Shift", n)
            << f << avecMaj({k(Qt::Key_C, "C"), k(Qt::Key_A, "A")}) << "CA";
    }
    // The cloze's joker gives the hidden word's first letter.
    QTest::newRow("newclosure, joker") << "newclosure" << avecMaj({k(Qt::Key_Asterisk, "*")}) << "c";
    QTest::newRow("newclosure, capital then joker")
        << "newclosure" << avecMaj({k(Qt::Key_C, "C"), k(Qt::Key_Asterisk, "*")}) << "c";
    // Signs typed with Shift.
    QTest::newRow("newoutils, punctuation under one Shift")
        << "newoutils" << avecMaj({k(Qt::Key_Question, "?"), k(Qt::Key_Exclam, "!"), k(Qt::Key_Colon, ":")})
        << "?!:";
    QTest::newRow("Wrecons, punctuation under one Shift")
        << "Wrecons" << avecMaj({k(Qt::Key_Question, "?"), k(Qt::Key_Exclam, "!"), k(Qt::Key_Colon, ":")})
        << "?!:";
}

void TestFrappeExercices::frappe()
{
    QFETCH(QString, fenetre);
    QFETCH(Frappe, touches);
    QFETCH(QString, reponse);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    const Pret p = preparer(fenetre);
    QVERIFY(p.cible);
    for (const Touche& t : touches)
        QTest::sendKeyEvent(t.appui ? QTest::Press : QTest::Release, p.cible, t.touche, t.texte, t.modificateurs);
    QCOMPARE(p.reponse(), reponse);
}

QTEST_MAIN(TestFrappeExercices)
#include "test_frappe_exercices.moc"
