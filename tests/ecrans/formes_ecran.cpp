// Every form of both programs, opened on a screen of the size given by
// TAVORO_ECRAN (for instance "800x600", or "683x384@2": a screen of
// 1366x768 pixels at scale factor 2, 683x384 to the program), must fit:
// the window on the screen, every control inside its window or frame,
// every caption inside its control at its font, the mark of every option
// and check box whole, and a child window whole in the frame that holds it,
// with nothing left to scroll to.
#include "app/etat.h"
#include "app/feuille1.h"
#include "app/aproposb.h"
#include "app/boites.h"
#include "app/dico.h"
#include "app/infos.h"
#include "app/lanceur.h"
#include "app/maj.h"
#include "pupils/eleves.h"
#include "pupils/motpasse.h"
#include "runtime/echelle.h"
#include "runtime/formes.h"
#include "runtime/style.h"
#include "tests/support/environnement.h"
#include "tests/support/exercices.h"
#include "tests/support/kalmeno.h"
#include "tests/support/texte.h"
#include "exercises_text/aide_exo.h"
#include "runtime/echec_fichier.h"
#include "utilities/cadre.h"
#include "utilities/editeur_consignes.h"
#include "utilities/editeur_listes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

using tavtest::Environnement;

// ---- What the eye sees -----------------------------------------------------------

QString nomDe(const QWidget* w)
{
    // Walks up from the control to its window and puts each name in front of the last, so a button
    // `commencer` in a window `Wrecons` reads "Wrecons.commencer". Widgets without a name add
    // nothing, so the path may skip levels.
    QStringList chemin;
    for (const QWidget* p = w; p; p = p->parentWidget()) {
        if (!p->objectName().isEmpty() && !p->objectName().startsWith(QLatin1String("qt_")))
            chemin.prepend(p->objectName());
        // The window's own name is already in the path when the walk ends. A dialog can have
        // another window as parent, and going on would put that window's name in front.
        if (p->isWindow())
            break;
    }
    return chemin.join(QLatin1Char('.'));
}

// Tells the controls of the forms from the widgets Qt makes for itself, such as a scroll area's
// viewport. Position, caption and overlap are checked for named widgets only; verifierEnfants
// still goes through the unnamed ones to reach what they hold.
bool nomme(const QWidget* w)
{
    return !w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_"));
}

// Writes the place, then the size: a QRect(10, 20, 80, 25) gives "10,20 80x25".
QString rect(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Whether `texte` fits in `r` at that font: on one line, or over several
// when the control breaks its caption into lines.
bool tient(const QFontMetrics& fm, const QRect& r, int drapeaux, const QString& texte, bool plusieursLignes,
           QRect* besoin)
{
    // Measured on one line first; the word wrap is tried only if that is too wide and the control
    // may wrap. In a 100x20 rectangle, a caption of 160x14 that wraps to 95x28 passes on width and
    // fails on height. `besoin` keeps the last measure, so the message gives the wrapped size.
    QRect b = fm.boundingRect(r, drapeaux, texte);
    if (b.width() > r.width() && plusieursLignes)
        b = fm.boundingRect(r, drapeaux | Qt::TextWordWrap, texte);
    *besoin = b;
    // The width is tested again after wrapping, because a single word longer than the line cannot
    // be broken and still sticks out.
    return b.width() <= r.width() && b.height() <= r.height();
}

// The rectangle a label gives its text, as the label lays it out.
QRect rectTexte(const QLabel* l)
{
    QRect cr = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
    int indent = l->indent();
    // A negative indent means that the label works it out itself: with a frame, half the width of
    // an "x" less the margin. With an "x" 8 pixels wide and no margin, the text starts 4 pixels
    // further in. Without a frame the indent stays negative and the next test leaves it out.
    if (indent < 0 && l->frameWidth() > 0)
        indent = l->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - l->margin();
    // The indent is taken only from the edge the text hangs from, so centred text loses nothing.
    // The alignment is first turned into the visual one, as left and right change places in a
    // right-to-left layout.
    if (indent > 0) {
        const Qt::Alignment a = QStyle::visualAlignment(l->layoutDirection(), l->alignment());
        if (a & Qt::AlignLeft)
            cr.setLeft(cr.left() + indent);
        if (a & Qt::AlignRight)
            cr.setRight(cr.right() - indent);
        if (a & Qt::AlignTop)
            cr.setTop(cr.top() + indent);
        if (a & Qt::AlignBottom)
            cr.setBottom(cr.bottom() - indent);
    }
    return cr;
}

// Each kind of control supplies four things: its text, the rectangle its style leaves for it, the
// drawing flags, and whether it may wrap. One call to tient at the end then judges them all. A
// kind with no branch here returns unchecked, so a new kind of control needs a branch of its own.
void verifierTexte(const QWidget* w, QStringList& ecarts)
{
    const bool plusieurs = rt::legendesSurPlusieursLignes();
    QString texte;
    QRect r;
    int drapeaux = 0;
    bool renvoi = plusieurs;
    if (auto* l = qobject_cast<const QLabel*>(w)) {
        // A picture has no caption to measure, and the font metrics would count the tags of rich
        // text as characters. AutoText labels are put to the same test Qt uses to guess which of
        // the two they hold.
        if (l->pixmap().isNull() == false || l->textFormat() == Qt::RichText
            || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text())))
            return;
        texte = l->text();
        r = rectTexte(l);
        drapeaux = int(QStyle::visualAlignment(l->layoutDirection(), l->alignment()));
        // Line ends after the last line of a text hung from the top show
        // nothing.
        if (drapeaux & Qt::AlignTop)
            while (texte.endsWith(QLatin1Char('\n')))
                texte.chop(1);
        // A label may wrap by its own setting even where captions in general do not. Buttons keep
        // the general answer, while group box titles and combo boxes set it to false.
        renvoi = plusieurs || l->wordWrap();
    } else if (auto* b = qobject_cast<const QAbstractButton*>(w)) {
        // The style works out its rectangles from this option rather than from the widget alone:
        // initFrom copies the size, state, direction and font metrics, and the text is added by
        // hand.
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.text = b->text();
        texte = b->text();
        if (qobject_cast<const QPushButton*>(b)) {
            r = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
            // With TextShowMnemonic the ampersand of a shortcut is not measured: "&End" counts as
            // "End".
            drapeaux = Qt::AlignCenter | Qt::TextShowMnemonic;
        } else if (qobject_cast<const QRadioButton*>(b)) {
            r = b->style()->subElementRect(QStyle::SE_RadioButtonContents, &opt, b);
            drapeaux = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic;
        } else if (qobject_cast<const QCheckBox*>(b)) {
            r = b->style()->subElementRect(QStyle::SE_CheckBoxContents, &opt, b);
            drapeaux = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic;
        } else {
            // Other buttons, such as tool buttons, have no contents rectangle asked for here and
            // are left out.
            return;
        }
    } else if (auto* gb = qobject_cast<const QGroupBox*>(w)) {
        if (gb->title().isEmpty())
            return;
        texte = gb->title();
        // The title is measured on one line against the whole box, so what this finds in practice
        // is a title wider than its frame.
        r = QRect(QPoint(0, 0), gb->size());
        drapeaux = Qt::AlignLeft | Qt::AlignTop;
        renvoi = false;
    } else if (auto* c = qobject_cast<const QComboBox*>(w)) {
        // An editable combo box shows its text in a line edit, which scrolls; only the fixed text
        // of the others can be cut.
        if (c->currentText().isEmpty() || c->isEditable())
            return;
        QStyleOptionComboBox opt;
        opt.initFrom(c);
        // The edit field leaves out the arrow, so a text that would run under it is reported.
        r = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
        texte = c->currentText();
        drapeaux = Qt::AlignLeft | Qt::AlignVCenter;
        renvoi = false;
    } else {
        return;
    }
    if (texte.isEmpty())
        return;
    QRect besoin;
    // Line ends are written as \n in the message so that each finding stays on one line of the
    // report. The font's family and size are given because a substituted font changes what the
    // caption needs.
    if (!tient(w->fontMetrics(), r, drapeaux, texte, renvoi, &besoin))
        ecarts << QStringLiteral("%1: \"%2\" needs %3x%4, has %5x%6 (%7 %8pt)")
                      .arg(nomDe(w), QString(texte).replace(QLatin1Char('\n'), QLatin1String("\\n")))
                      .arg(besoin.width())
                      .arg(besoin.height())
                      .arg(r.width())
                      .arg(r.height())
                      .arg(w->font().family())
                      .arg(w->font().pointSizeF());
}

// The circle of an option and the box of a check box show whole: the
// control is as tall and as wide as the mark its style draws, and neither
// its containers nor a control over it cut the mark off.
void verifierMarque(const QWidget* w, QStringList& ecarts)
{
    auto* b = qobject_cast<const QAbstractButton*>(w);
    const bool option = qobject_cast<const QRadioButton*>(w) != nullptr;
    // Anything but an option or a check box leaves here, which lets verifierEnfants call this for
    // every visible child without sorting them first.
    if (!b || (!option && !qobject_cast<const QCheckBox*>(w)))
        return;
    QStyleOptionButton opt;
    opt.initFrom(b);
    const QRect marque = b->style()->subElementRect(option ? QStyle::SE_RadioButtonIndicator
                                                           : QStyle::SE_CheckBoxIndicator,
                                                    &opt, b);
    // The visible region already leaves out what the containers clip and what other controls
    // cover, so one subtraction finds both faults. A mark at 0,2 of 13x13 in a control 10 pixels
    // high spans rows 2 to 14; rows 10 to 14 are lost and the message says "0,10 13x5". The
    // control must be shown, as the region of a hidden one is empty.
    const QRegion cache = QRegion(marque) - b->visibleRegion();
    if (!cache.isEmpty())
        ecarts << QStringLiteral("%1: its mark (%2) is cut, %3 of it hidden (the control is %4)")
                      .arg(nomDe(w), rect(marque), rect(cache.boundingRect()), rect(w->geometry()));
}

// A child window stands whole in the part of its frame that shows, and so
// do the controls of a window that scrolls them: a button reached only by
// scrolling (an editor's End below the frame's edge) is cut for the user.
void verifierEntier(const QAbstractScrollArea* zone, const QRect& contenu, QStringList& ecarts)
{
    // The content's geometry is given in the viewport's coordinates, hence the origin at 0,0. A
    // content of 640x500 in a viewport of 640x480 is reported, its last 20 rows being reached only
    // by scrolling; one of exactly 640x480 passes.
    const QRect vue(QPoint(0, 0), zone->viewport()->size());
    if (!vue.contains(contenu))
        ecarts << QStringLiteral("%1: its content (%2) is not whole in what it shows (%3)")
                      .arg(nomDe(zone), rect(contenu), rect(vue));
}

// What a pupil reads in a text box or a list must not lie under another
// control, and a list shows a few rows at once.
void verifierLecture(const QWidget* w, QStringList& ecarts)
{
    auto* zone = qobject_cast<const QAbstractScrollArea*>(w);
    if (!zone && !qobject_cast<const QLineEdit*>(w))
        return;
    // Both forms of this rectangle are in the parent's coordinates, to compare with the geometry
    // of the siblings. For a text box or a list only the viewport counts, so a control lying over
    // its border or scroll bars is not reported.
    const QRect lu = zone ? QRect(zone->viewport()->mapTo(w, QPoint(0, 0)), zone->viewport()->size()).translated(w->pos())
                          : w->geometry();
    // Qt keeps children in stacking order, the topmost last. Only the siblings after `w` can cover
    // it, so the loop starts just past its own index; those before it lie underneath. A parent is
    // required, which holds since verifierEnfants passes children only.
    const QObjectList freres = w->parentWidget()->children();
    for (qsizetype i = freres.indexOf(const_cast<QWidget*>(w)) + 1; i < freres.size(); ++i) {
        auto* dessus = qobject_cast<QWidget*>(freres.at(i));
        if (dessus && !dessus->isWindow() && dessus->isVisible() && nomme(dessus) && dessus->geometry().intersects(lu))
            ecarts << QStringLiteral("%1: covers part of %2 (%3 over %4)")
                          .arg(nomDe(dessus), nomDe(w), rect(dessus->geometry()), rect(lu));
    }
    if (auto* liste = qobject_cast<const QListWidget*>(w)) {
        // Whole rows only: with a font 16 pixels high, a viewport of 63 gives 3 and is reported,
        // one of 64 gives 4 and passes. qMax keeps a font height of zero from dividing by zero.
        const int rangees = zone->viewport()->height() / qMax(1, liste->fontMetrics().height());
        if (rangees < 4)
            ecarts << QStringLiteral("%1: shows %2 rows only").arg(nomDe(w)).arg(rangees);
    }
}

// Goes down the tree depth first. It first checks that what a scrolling parent holds is whole in
// its view, then each visible child, then that child's own children. The findings pile up in
// `ecarts`, so one run reports all the faults of a form rather than the first.
void verifierEnfants(const QWidget* parent, QStringList& ecarts)
{
    if (auto* mdi = qobject_cast<const QMdiArea*>(parent)) {
        // The visible child windows are joined into one rectangle, an empty one taking the value
        // of the first it is joined with. If it is still null, no child window is shown and there
        // is nothing to check.
        QRect tous;
        for (QMdiSubWindow* s : mdi->subWindowList())
            if (s->isVisible())
                tous |= s->geometry();
        if (!tous.isNull())
            verifierEntier(mdi, tous, ecarts);
    } else if (auto* zone = qobject_cast<const QScrollArea*>(parent)) {
        if (zone->widget() && zone->widget()->isVisible())
            verifierEntier(zone, zone->widget()->geometry(), ecarts);
    }
    // True when `parent` is the viewport of a scroll area. Its children may lie beyond its edges,
    // and for child windows and scrolled content verifierEntier has already reported that once for
    // the whole, so the test of each child against its parent is dropped.
    const auto* zone = qobject_cast<const QAbstractScrollArea*>(parent->parentWidget());
    const bool dansUneVue = zone && zone->viewport() == parent;
    for (QObject* o : parent->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        // Windows of their own are placed on the screen, not in the parent, so the frame test
        // would mean nothing for them. Passing over a hidden widget passes over all it holds.
        if (!w || w->isWindow() || !w->isVisible())
            continue;
        if (nomme(w)) {
            // One pixel is allowed on each side. In a frame 100 wide, a control 80 wide may stand
            // at x = 21, its last column being 100, but not at 22.
            const QRect dedans = QRect(QPoint(0, 0), parent->size()).adjusted(-1, -1, 1, 1);
            if (!dansUneVue && !dedans.contains(w->geometry()))
                ecarts << QStringLiteral("%1: at %2, outside its %3 (%4)")
                              .arg(nomDe(w), rect(w->geometry()), parent->isWindow() ? QStringLiteral("window")
                                                                                     : QStringLiteral("frame"),
                                   rect(QRect(QPoint(0, 0), parent->size())));
            verifierTexte(w, ecarts);
            verifierLecture(w, ecarts);
        }
        // Outside the test of the name, so that options and check boxes without a name have their
        // marks checked too.
        verifierMarque(w, ecarts);
        verifierEnfants(w, ecarts);
    }
}

// Gathers every finding for one form; an empty list means that it fits. The form itself is checked
// here, against the screen and for its own caption, because verifierEnfants starts with the
// children.
QStringList ecartsDe(QWidget* fenetre)
{
    QStringList ecarts;
    const QRect ecran = QGuiApplication::primaryScreen()->geometry();
    if (fenetre->isWindow() && !ecran.contains(fenetre->geometry()))
        ecarts << QStringLiteral("%1: at %2, off the screen (%3)")
                      .arg(nomDe(fenetre), rect(fenetre->geometry()), rect(ecran));
    // Without a window manager nothing maximises a window: a full-screen
    // one must have the screen's size of its own.
    const QRect disponible = QGuiApplication::primaryScreen()->availableGeometry();
    // The normal geometry is the size a maximised window has when nothing maximises it. On a
    // screen of 800x600, a window marked as maximised with a normal size of 640x480 is reported,
    // even if it happens to fill the screen in this run.
    if (fenetre->isWindow() && (fenetre->windowState() & Qt::WindowMaximized)
        && !fenetre->normalGeometry().contains(disponible))
        ecarts << QStringLiteral("%1: full screen, but %2 where no window manager maximises it")
                      .arg(nomDe(fenetre), rect(fenetre->normalGeometry()));
    verifierTexte(fenetre, ecarts);
    verifierEnfants(fenetre, ecarts);
    return ecarts;
}

// ---- Opening the forms -----------------------------------------------------------------

const char* const kTexte =
    "Our class has a small garden behind the gym. In spring we dig the soil and plant beans, carrots and "
    "sunflowers. Every pupil has a job. Some water the plants, others pull out the weeds, and two pupils "
    "write the height of the sunflowers in a notebook each Friday. In June the beans are ready to pick. We "
    "cook them in the school kitchen and eat them with a little butter. The sunflowers grow taller than our "
    "teacher! When autumn comes, we collect their seeds. We keep some for next year and give the rest to "
    "the birds in winter.";

// The program folder of the case being checked.
const Environnement* s_env = nullptr;

// One row of the test: its name in the report and the function that brings the form to the state
// to check. Making the list opens nothing; `ouvrir` runs only when its own row does.
struct Forme {
    // Only the pointer is kept, so it must outlive the list; the rows all pass string literals.
    const char* nom;
    // Returns the widget that ecartsDe is to check, or null when the state could not be reached,
    // which fails the case.
    std::function<QWidget*()> ouvrir;
};

// The main window, full screen, holding the text.
tav::Feuille1* principale()
{
    tav::Feuille1* f = tavtest::fenetreAvecTexte(QString::fromUtf8(kTexte));
    f->montrer();
    return f;
}

// A form shown by its name over the main window.
QWidget* montrer(const char* nom)
{
    principale();
    // A name that gives no form leaves `w` null; it is returned as it is, and the test then fails
    // with its own message.
    QWidget* w = rt::Registre::charger(QString::fromUtf8(nom));
    if (w)
        w->show();
    return w;
}

// The same for a form whose type is known here: the typed pointer lets a row call the form's own
// methods once it is shown.
template <class T>
T* montrer()
{
    principale();
    T* w = rt::forme<T>();
    w->show();
    return w;
}

// The form loaded over the main window, not yet shown: its caller fills it
// first, as the program's callers do.
template <class T>
T* charger()
{
    principale();
    return rt::forme<T>();
}

// False when the form has no such button: the state the case names was
// never reached, and the case fails rather than check another.
bool cliquer(QWidget* w, const char* nom)
{
    // A null `w` counts as a missing button, so a caller can pass on what montrer_forme returned
    // without testing it. The search goes down through all the levels of the form.
    auto* b = w ? w->findChild<QAbstractButton*>(QString::fromUtf8(nom)) : nullptr;
    if (!b) {
        qWarning("no button %s", nom);
        return false;
    }
    // The slots connected to the button run before this returns, so the next button of a list
    // finds the form as this one left it.
    b->click();
    return true;
}

// The exercise, its buttons `boutons` clicked in turn, with printing of
// exercises offered or not.
Forme exercice(const char* ligne, const char* nom, bool impression = false, QStringList boutons = {})
{
    // The lambda keeps copies of its arguments because it runs long after this function has
    // returned.
    return {ligne, [nom, impression, boutons] {
                tav::Feuille1* f = principale();
                // Set before the form is opened, and set for false as well as for true, so the row
                // does not depend on what the menu had before.
                f->action(QStringLiteral("imp_exo"))->setChecked(impression);
                QWidget* w = tav::montrer_forme(QString::fromUtf8(nom));
                for (const QString& b : boutons)
                    if (!cliquer(w, qPrintable(b)))
                        return static_cast<QWidget*>(nullptr);
                // The window that holds it (the dictation's frame).
                return w ? w->window() : nullptr;
            }};
}

// The place in this list is what links forme_data to forme: each builds the list anew and the row
// carries only an index. The order must therefore come out the same on each call, and nothing here
// may depend on the state of a case outside the lambdas.
QList<Forme> formes()
{
    QList<Forme> t;
    t.append({"Feuille1", [] { return principale(); }});
    t.append({"aproposb at start", [] { return montrer<tav::Aproposb>(); }});
    t.append({"aproposb from the menu", [] {
                  // Shown first with its start-up controls, which are then hidden.
                  tav::Aproposb* a = montrer<tav::Aproposb>();
                  a->cacherControlesDemarrage();
                  return a;
              }});
    t.append({"aff_msg", [] {
                  auto* b = charger<tav::AffMsg>();
                  tav::setLegende(b->Label1, QStringLiteral("The results are not saved: this pupil is no longer in the group!"));
                  b->danger->show();
                  b->show();
                  return b;
              }});
    t.append({"aff_msg with a success", [] {
                  auto* b = charger<tav::AffMsg>();
                  tav::setLegende(b->Label1, QStringLiteral("Results are saved!"));
                  b->robot_smile->show();
                  b->show();
                  return b;
              }});
    // The longest messages the box shows: a file error, with the file's
    // path and the system's reason.
    t.append({"aff_msg with a file error", [] {
                  // `s_env` is read when the row runs, not when the list is built: forme_data
                  // builds the list while the pointer is still null. Any use of it must stay
                  // inside a lambda.
                  auto* b = charger<tav::AffMsg>();
                  tav::setLegende(b->Label1, rt::message_echec(QStringLiteral("Your name could not be chosen"),
                                                               rt::Lecteur::Eleve,
                                                               {s_env->programme() + "flags/Annacm1.flg",
                                                                rt::CauseFichier::LectureSeule,
                                                                QStringLiteral("Read-only file system")}));
                  b->danger->show();
                  b->show();
                  return b;
              }});
    t.append({"aff_input", [] {
                  auto* b = charger<tav::AffInput>();
                  tav::setLegende(b->Label1, QStringLiteral("initialize results\n\rcm1.tav?"));
                  b->show();
                  return b;
              }});
    t.append({"aff_saisie", [] {
                  auto* b = charger<tav::AffSaisie>();
                  tav::setLegende(b->Label1, QStringLiteral("Pupils name: N°2 ?"));
                  b->show();
                  return b;
              }});
    t.append({"dictionn", [] { return montrer<tav::Dictionn>(); }});
    t.append({"Wanalyse", [] { return montrer<tav::Wanalyse>(); }});
    t.append({"maj", [] { return montrer<tav::Maj>(); }});
    t.append({"eleves", [] { return montrer<tav::Eleves>(); }});
    t.append({"motpasse", [] { return montrer<tav::MotPasse>(); }});
    // Forms that need nothing but their name, opened through the registry. The lambda copies the
    // pointer `nom`, since the loop variable is gone by the time it runs.
    for (const char* nom :
         {"bibliotheque", "aide_exo", "closure_aide", "recons_aide", "outils_aide", "flash_aide", "phrmel_aide",
          "phrinc_aide", "phresp_aide", "vit_aide", "motid_aide", "intr_aide", "ordalph_aide", "mem_aide",
          "texte_mel_aide", "erreur_aide", "ordi_gagne", "joueur_g", "match_nul", "conseil", "consignes",
          "creer_groupe", "changer_classe", "classes", "changer_eleve", "mp", "options", "w_progression",
          "resultats", "resultats_groupe", "tuteur", "remarque"})
        t.append({nom, [nom] { return montrer(nom); }});
    t.append({"creer_groupe with a group selected", [] {
                  QWidget* w = montrer("creer_groupe");
                  // The signal is emitted by hand on the first entry, which runs the connected
                  // slots without a mouse event; the list's current row is not changed by this.
                  if (auto* l = w->findChild<QListWidget*>(QStringLiteral("Fichier1")); l && l->count() > 0)
                      emit l->itemClicked(l->item(0));
                  return w;
              }});
    // The hint popup as each of its callers fills it.
    t.append({"aide_exo with ten words", [] {
                  principale();
                  auto* a = rt::forme<tav::AideExo>();
                  const QStringList mots = {"sunflowers", "carrots", "notebook", "kitchen", "butter",
                                            "teacher", "autumn", "garden", "winter", "height"};
                  // The words go in at places 0 to 9, one for each of the ten.
                  for (int i = 0; i < mots.size(); ++i)
                      a->proposer(i, mots.at(i));
                  a->Dessin1->show();
                  a->show();
                  return static_cast<QWidget*>(a);
              }});
    t.append({"aide_exo with the joker's message", [] {
                  principale();
                  auto* a = rt::forme<tav::AideExo>();
                  // Read when the row runs, so the sizes follow the screen of this run: at a
                  // factor of 0.5, 4000 becomes 2000 and the font size 18 becomes 9.
                  const double f = tav::g.facteur_ecran;
                  a->placerMessage(70 * f, 4000 * f);
                  a->setTaillePoliceMessage(18 * f);
                  a->Etiquette1->setText(QStringLiteral("No! This word is not in the text. You can use the joker."));
                  a->dessin2->show();
                  a->hand->show();
                  a->handbis->hide();
                  a->setHauteurTwips(4100 * f);
                  a->show();
                  return static_cast<QWidget*>(a);
              }});
    t.append({"aide_exo of the odd one out", [] {
                  principale();
                  auto* a = rt::forme<tav::AideExo>();
                  const double f = tav::g.facteur_ecran;
                  a->placerMessage(100 * f, 4000 * f);
                  a->setTaillePoliceMessage(16 * f);
                  a->Etiquette1->setText(QStringLiteral("No! The topic of this list is: "));
                  // The same index 7 serves for the label that receives the word and for
                  // montrerDuDoigt below; change them together.
                  a->Etiquette2[7]->setText(QStringLiteral("transport"));
                  a->Etiquette2[7]->show();
                  a->montrerDuDoigt(7, 16 * f);
                  a->Dessin1->show();
                  a->setHauteurTwips(3800 * f);
                  a->show();
                  return static_cast<QWidget*>(a);
              }});
    // Most exercises are checked as they open. The rows named "begun" also click the starting
    // button, `Command1` here and `commencer` elsewhere, to check the controls of the exercise
    // under way; the rows named "printing" open it with `imp_exo` checked.
    t.append(exercice("Wvitesse", "Wvitesse"));
    t.append(exercice("Wvitesse begun", "Wvitesse", false, {"Command1"}));
    t.append(exercice("Wrecons", "Wrecons"));
    t.append(exercice("Wrecons printing", "Wrecons", true));
    t.append(exercice("Wrecons begun", "Wrecons", true, {"commencer"}));
    t.append(exercice("Wflash", "Wflash"));
    t.append(exercice("Wph_melangee", "Wph_melangee"));
    t.append(exercice("Wph_incompl", "Wph_incompl"));
    t.append(exercice("Wespaces", "Wespaces"));
    t.append(exercice("Wranger", "Wranger"));
    t.append(exercice("texte_melange", "texte_melange"));
    t.append(exercice("texte_melange printing", "texte_melange", true));
    t.append(exercice("newclosure", "newclosure"));
    t.append(exercice("newclosure begun", "newclosure", true, {"commencer"}));
    // Not made with exercice(), which would load the long text: this state needs a text of two
    // words. A missing button gives null and fails the case.
    t.append({"newclosure begun on a text too short", [] {
                  tavtest::fenetreAvecTexte(QStringLiteral("Hi there."))->montrer();
                  QWidget* w = tav::montrer_forme(QStringLiteral("newclosure"));
                  return cliquer(w, "commencer") ? w : nullptr;
              }});
    t.append(exercice("newoutils", "newoutils"));
    t.append(exercice("newoutils begun", "newoutils", true, {"commencer"}));
    t.append(exercice("dictee", "dictee"));
    t.append(exercice("glouton", "glouton"));
    t.append(exercice("Wdiscriminer", "Wdiscriminer"));
    t.append(exercice("Wintrus", "Wintrus"));
    t.append(exercice("Wintrus printing", "Wintrus", true));
    t.append(exercice("Wmemory", "Wmemory"));
    t.append(exercice("mem_ico", "mem_ico"));
    t.append(exercice("qcm", "qcm"));
    t.append(exercice("qcm printing", "qcm", true));
    t.append({"Wrecons for two players", [] {
                  // The two-player state is set before the exercise opens. leftJustified(20) pads
                  // "Anna" with 16 spaces, to the 20 characters given for the name in
                  // `fiche_eleve`.
                  tav::g.mode_duel = 1;
                  tav::g.nom_eleve = QStringLiteral("Anna");
                  tav::g.fiche_eleve.nom = QStringLiteral("Anna").leftJustified(20);
                  // Borrows the opener of an ordinary exercise row; its row name is left empty
                  // because only `ouvrir` is used.
                  QWidget* w = exercice("", "Wrecons", false, {"commencer"}).ouvrir();
                  return w;
              }});
    t.append({"Kalmeno", [] { return static_cast<QWidget*>(tavtest::demarrerKalmeno()); }});
    // The function-word editor with a text read, its words listed, and
    // each of its help labels shown as the pointer would show them.
    t.append({"Kalmeno outils with a text", [] {
                  s_env->ecrire(QStringLiteral("garden.txt"), QByteArray(kTexte));
                  tavtest::demarrerKalmeno();
                  auto* e = tavtest::ouvrirEditeur<kal::FeuilleOutils>("outils");
                  tavtest::Repondeur rep;
                  // The answer is prepared before the click, because the click brings up the file
                  // dialog and does not return until it is closed. Fermeur leaves that dialog
                  // alone, so without this answer the row would wait on it.
                  tavtest::repondreFichier(rep, s_env->programme() + QStringLiteral("garden.txt"));
                  e->Command2->click();
                  for (QLabel* l : {e->Label1, e->Label2, e->Label3, e->Label5})
                      l->show();
                  // The frame is returned rather than the editor, so the check covers both: the
                  // frame on the screen, and the editor whole in the frame's area.
                  return static_cast<QWidget*>(rt::existante<kal::MDIForm1>());
              }});
    t.append({"Kalmeno menu_consigne with a group chosen", [] {
                  // The files are written before the program starts. `cm1.cns` below bears the
                  // name of the group chosen further down, `cm1.tav`.
                  for (const char* groupe : {"cm1.tav", "cm2.tav", "ce1.tav", "ce2.tav", "inconnue.tav"})
                      s_env->ecrire(QString::fromUtf8(groupe), QByteArray());
                  s_env->ecrire(QStringLiteral("cm1.cns"), QByteArray("Read the text twice.\r\n"));
                  tavtest::demarrerKalmeno();
                  auto* e = tavtest::ouvrirEditeur<kal::Consignes>("menu_consigne");
                  e->choisir_groupe(QStringLiteral("cm1.tav"));
                  return static_cast<QWidget*>(rt::existante<kal::MDIForm1>());
              }});
    t.append({"Kalmeno mots_identiques with a file", [] {
                  QByteArray series;
                  // Eight lines of six words each, so that the editor is checked with content in
                  // it.
                  for (int i = 0; i < 8; ++i)
                      series += "/bat/bet/bit/bot/but/bag/\r\n";
                  s_env->ecrire(QStringLiteral("discrim.lim"), series);
                  tavtest::demarrerKalmeno();
                  tavtest::ouvrirDepuisMenu(QStringLiteral("mots_identiques"), QString());
                  return static_cast<QWidget*>(rt::existante<kal::MDIForm1>());
              }});
    // The row's name also gives the menu entry: "Kalmeno " is 8 characters long, so mid(8) turns
    // "Kalmeno qcm" into "qcm". A name added here must keep that prefix exactly.
    for (const char* editeur : {"Kalmeno qcm", "Kalmeno intrus", "Kalmeno outils", "Kalmeno mots_identiques",
                                "Kalmeno menu_consigne"})
        t.append({editeur, [editeur] {
                      tavtest::demarrerKalmeno();
                      tavtest::ouvrirDepuisMenu(QString::fromUtf8(editeur).mid(8), QString());
                      return static_cast<QWidget*>(rt::existante<kal::MDIForm1>());
                  }});
    return t;
}

// Closes whatever box comes up while a form opens (but a file dialog), and
// notes it.
class Fermeur : public QObject {
public:
    // Polls by timer because a modal box runs an event loop of its own inside the call that opened
    // it: the timer still fires there and closes the box, and the opener can go on. Without it a
    // row that raises a box would never come back.
    Fermeur()
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            QWidget* m = QApplication::activeModalWidget();
            // File dialogs are answered by the rows that open them.
            if (!m || m == epargnee || m->objectName() == QLatin1String("dialogue_fichier"))
                return;
            vues << m->objectName();
            // done(0) ends a dialog with the result of a refusal, as if it had been cancelled; any
            // other modal widget is simply closed.
            if (auto* d = qobject_cast<QDialog*>(m))
                d->done(0);
            else
                m->close();
        });
        m_timer.start(50);
    }
    // Names of the boxes closed, in order. They are printed as a warning and do not fail the case.
    QStringList vues;
    // The form being checked, shown modeless.
    QPointer<QWidget> epargnee;

private:
    // Belongs to the object, so the polling ends with the case that created it.
    QTimer m_timer;
};

} // namespace

// Runs one case for each entry of formes(), on the single screen that main set up before Qt
// started. Each case has its own Environnement and Fermeur, made anew and dropped at its end.
class TestFormesEcran : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        const QScreen* s = QGuiApplication::primaryScreen();
        const QSize e = s->geometry().size();
        qInfo("screen %dx%d at scale %g, factor %f", e.width(), e.height(), s->devicePixelRatio(),
              rt::facteur_ecran_courant());
        // The offscreen screen has no window manager to pass these on to.
        static QtMessageHandler suivant = nullptr;
        // A message handler is a plain function and its lambda can capture nothing, so the
        // previous handler is kept in a static variable. Everything but the messages with that
        // opening is passed on to it, and warnings and failures still reach the report.
        suivant = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& contexte, const QString& texte) {
            if (!texte.startsWith(QLatin1String("This plugin does not support")))
                suivant(type, contexte, texte);
        });
    }

    // The row carries an index rather than the opener, which would have to be declared to Qt's
    // meta-type system. The form's name becomes the row's tag, by which a single case can be run
    // from the command line.
    void forme_data()
    {
        QTest::addColumn<int>("indice");
        const QList<Forme> t = formes();
        for (int i = 0; i < t.size(); ++i)
            QTest::newRow(t.at(i).nom) << i;
    }

    // The order matters: the folder and the state first, then Fermeur and `s_env`, and only then
    // the opener, which relies on all of them. The form is measured once it is exposed and its
    // pending events are handled.
    void forme()
    {
        QFETCH(int, indice);
        Environnement env;
        tavtest::preparerEtat(env, rt::facteur_ecran_courant());
        // As the about box's OK leaves it at start-up.
        tav::g.plein_ecran = -1;
        Fermeur fermeur;
        // Points to a local of this case, so it holds only until the case ends; each case sets it
        // again before it opens its form.
        s_env = &env;
        QWidget* w = formes().at(indice).ouvrir();
        QVERIFY2(w, "the form did not open");
        // Known only once the opener has returned. From here on the polling leaves the form alone,
        // even if it is the active modal widget.
        fermeur.epargnee = w;
        // Before the window is exposed its visible regions are not settled, and the marks would be
        // reported as hidden.
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // Layouts and scroll bars settle on posted events.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        // Measured before the picture is taken but judged after it, so that a form that fails
        // still leaves its picture to look at.
        const QStringList ecarts = ecartsDe(w);
        // TAVORO_CAPTURES=<folder>: the screen as the form left it, for the
        // eye (<form>_<size>.png).
        if (const QString captures = qEnvironmentVariable("TAVORO_CAPTURES"); !captures.isEmpty()) {
            QDir().mkpath(captures);
            const QString nom = QStringLiteral("%1/%2_%3.png")
                                    .arg(captures, QString::fromLatin1(QTest::currentDataTag()),
                                         qEnvironmentVariable("TAVORO_ECRAN", QStringLiteral("ecran")));
            // Window 0 stands for the whole screen, so the picture also shows what lies around and
            // behind the form. A picture that cannot be saved fails the case.
            QVERIFY(w->screen()->grabWindow(0).save(nom));
        }
        if (!fermeur.vues.isEmpty())
            qWarning("boxes: %s", qPrintable(fermeur.vues.join(", ")));
        QVERIFY2(ecarts.isEmpty(), qPrintable(QLatin1Char('\n') + ecarts.join(QLatin1Char('\n'))));
    }
};

// Everything about the screen is settled before QApplication is built, because the platform plugin
// reads its configuration at that moment. Without TAVORO_ECRAN nothing is written and the platform
// stays as the environment gives it.
int main(int argc, char* argv[])
{
    // The offscreen screen takes the size asked for. A scale factor is
    // given as an X desktop gives it, by the screen's dots per inch: Qt
    // then shows the programs a screen of the logical size, each of its
    // points two (or more) pixels.
    const QByteArray taille = qgetenv("TAVORO_ECRAN");
    // Declared at this level so that the folder, and the configuration in it, lasts until the
    // program ends; it is then removed.
    QTemporaryDir dossier;
    if (!taille.isEmpty()) {
        // "683x384@2" splits into "683x384" and "2", then the first part into 683 and 384. Without
        // an "@" there is one part and the scale is 1.
        const QList<QByteArray> te = taille.split('@');
        const QList<QByteArray> lh = te.at(0).split('x');
        bool ok = lh.size() == 2 && te.size() <= 2;
        // Each number is read only if all before it were good, and `ok` then takes its result, so
        // one failure carries through to the end. "800" alone gives one part instead of two and is
        // refused at once.
        const int largeur = ok ? lh.at(0).toInt(&ok) : 0;
        const int hauteur = ok ? lh.at(1).toInt(&ok) : 0;
        const int echelle = ok && te.size() == 2 ? te.at(1).toInt(&ok) : 1;
        const QString chemin = dossier.path() + QStringLiteral("/ecran.json");
        QFile f(chemin);
        // The file is opened last, after the values are found good, so a refused size writes
        // nothing. Zero and negative values are refused here, as toInt accepts them.
        if (!ok || largeur <= 0 || hauteur <= 0 || echelle <= 0 || !f.open(QIODevice::WriteOnly)) {
            fprintf(stderr, "TAVORO_ECRAN: WIDTHxHEIGHT or WIDTHxHEIGHT@SCALE\n");
            return 2;
        }
        // For "683x384@2" this writes a screen of 1366x768 with 192 dots per inch against a base
        // of 96. Qt derives the factor 2 from these two, so `dpr` stays at 1 and the program sees
        // 683x384.
        f.write(QStringLiteral("{\"screens\": [{\"name\": \"ecran\", \"x\": 0, \"y\": 0, \"width\": %1, "
                               "\"height\": %2, \"logicalDpi\": %3, \"logicalBaseDpi\": 96, \"dpr\": 1}]}")
                    .arg(largeur * echelle)
                    .arg(hauteur * echelle)
                    .arg(96 * echelle)
                    .toUtf8());
        // Closed before QApplication is built, so that all of the text is on the disk when the
        // plugin reads it.
        f.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + chemin.toUtf8());
    }
    QApplication app(argc, argv);
    // After QApplication, which a style needs, and before any form is made, so that all are
    // measured in the style they are shown in.
    rt::installer_style();

    TestFormesEcran t;
    // The result is the number of failed cases, so the program ends with 0 only when every form
    // fits.
    return QTest::qExec(&t, argc, argv);
}

#include "formes_ecran.moc"
