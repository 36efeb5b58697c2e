// The help window, the remaining commands of the "?" menu and the roads of
// the toolbar and side-panel pictures, driven on the real main window; the
// help page the build ships, with its pictures, and each exercise played
// to the point where its help says the mark is saved, and the group file
// read back.
#include "app/aide_html.h"
#include "app/etat.h"
#include "app/feuille1.h"
#include "app/images.h"
#include "app/services.h"
#include "app/textes_ui.h"
#include "exercises_cloze/newclosure.h"
#include "exercises_cloze/newoutils.h"
#include "exercises_text/exercice.h"
#include "exercises_text/notes.h"
#include "exercises_text/texte_melange.h"
#include "exercises_text/wph_melangee.h"
#include "exercises_text/wranger.h"
#include "exercises_text/wvitesse.h"
#include "games/glouton.h"
#include "games/qcm.h"
#include "games/wdiscriminer.h"
#include "games/wintrus.h"
#include "pupils/drapeaux.h"
#include "pupils/eleves.h"
#include "pupils/magasin.h"
#include "runtime/bouton_image.h"
#include "runtime/echelle.h"
#include "runtime/formes.h"
#include "runtime/nombres.h"
#include "tests/games/fixture_memoire.h"
#include "tests/support/boites.h"
#include "tests/support/environnement.h"
#include "tests/support/exercices.h"
#include "tests/support/images.h"
#include "tests/support/texte.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QLineEdit>
#include <QMap>
#include <QMimeData>
#include <QTest>
#include <QTextBrowser>
#include <QTextBlock>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>

using tav::g;
namespace mg = tav::magasin;

namespace {

const QString kTexte = QStringLiteral("The cat sat on the mat. The dog ran away from the big red barn.");

void ecrireFichier(const QString& chemin, const QByteArray& octets)
{
    QDir().mkpath(QFileInfo(chemin).absolutePath());
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(octets);
}

QString dossierAideUtilisateur(const tavtest::Environnement& env)
{
    return env.donnees() + QStringLiteral("/cadet-ormond/Tavoro 32 us/");
}

QByteArray page(const QString& mot, const QString& liens = {})
{
    return (QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body><p>") + mot
            + QStringLiteral("</p>") + liens + QStringLiteral("</body></html>"))
        .toUtf8();
}

// Runs a gesture and notes the name of every modal box it opens. A box
// named in `reponses` is answered once by a click on the button given
// there; any other is closed as soon as it is seen (unloaded when it is a
// form, else rejected). A box that will not close fails the wait instead
// of hanging the run.
QStringList boitesOuvertes(const std::function<void()>& geste, const QMap<QString, QString>& reponses = {})
{
    QStringList vues;
    QList<QPointer<QWidget>> vus;
    QTimer t;
    t.setInterval(30);
    QObject::connect(&t, &QTimer::timeout, [&vues, &vus, &reponses] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w)
            return;
        const bool nouvelle = !vus.contains(w);
        if (nouvelle) {
            vus << w;
            vues << w->objectName();
        }
        if (reponses.contains(w->objectName())) {
            if (nouvelle)
                tavtest::cliquerSur(w, reponses.value(w->objectName()));
        } else if (rt::Registre::existante(w->objectName()) == w) {
            rt::Registre::decharger(w);
        } else if (auto* d = qobject_cast<QDialog*>(w)) {
            d->done(0);
        }
    });
    t.start();
    geste();
    tavtest::attendreQue([] { return QApplication::activeModalWidget() == nullptr; });
    t.stop();
    return vues;
}

// Clicks the link whose text is `texte` in the help window, at its place on
// the screen.
void cliquerLien(QTextBrowser* b, const QString& texte)
{
    const QTextCursor c = b->document()->find(texte);
    QVERIFY2(!c.isNull(), qPrintable(texte));
    QTextCursor milieu(b->document());
    milieu.setPosition(c.selectionStart() + 1);
    const QPoint p = b->cursorRect(milieu).center();
    QTest::mouseClick(b->viewport(), Qt::LeftButton, Qt::NoModifier, p);
}

// The main window of a fresh program folder opens its help window; null
// when no window shows.
QTextBrowser* aideOuverte()
{
    tav::Feuille1* f = rt::forme<tav::Feuille1>();
    f->Timer1->setEnabled(false);
    f->action(QStringLiteral("aide"))->trigger();
    QTextBrowser* b = tav::fenetre_aide();
    return b && QTest::qWaitForWindowExposed(b) ? b : nullptr;
}

// The help page as the build ships it in the program folder.
QString dossierLivre() { return qEnvironmentVariable("TAVORO_PROGRAM_DIR") + QStringLiteral("/"); }

QString pageLivree()
{
    QFile f(dossierLivre() + QString::fromUtf8(tav::kFichierAide));
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

// Every value of an attribute in the page, in page order.
QStringList valeurs(const QString& page, const QString& attribut)
{
    QStringList v;
    const QRegularExpression re(QStringLiteral("\\b%1\\s*=\\s*\"([^\"]*)\"").arg(attribut),
                                QRegularExpression::CaseInsensitiveOption);
    for (auto it = re.globalMatch(page); it.hasNext();)
        v << it.next().captured(1);
    return v;
}

// The name the help page gives a toolbar picture: its file name, in PNG.
QString imageAide(int indice)
{
    return QString::fromUtf8(tav::kDossierImagesAide) + QLatin1Char('/') + tav::fichier_image_aide(indice);
}

// Share of the picture's pixels that stand out from its corner, and the
// count of dark pixels (the outlines that make a drawing readable).
struct Encre {
    double part = 0;
    int sombres = 0;
};

Encre encre(const QImage& image)
{
    const QImage im = image.convertToFormat(QImage::Format_RGB32);
    const int fond = qGray(im.pixel(0, 0));
    Encre e;
    int n = 0;
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x) {
            const int l = qGray(im.pixel(x, y));
            n += std::abs(l - fond) > 60;
            e.sombres += l < 100;
        }
    e.part = im.isNull() ? 0 : double(n) / (im.width() * im.height());
    return e;
}

// A small picture of one colour, saved as JPEG.
void ecrireJpeg(const QString& chemin, const QColor& couleur)
{
    QImage image(7, 9, QImage::Format_RGB32);
    image.fill(couleur);
    QDir().mkpath(QFileInfo(chemin).absolutePath());
    QVERIFY(image.save(chemin, "JPG"));
}

// The document position of the first anchor named `nom`, or -1.
int positionAncre(QTextDocument* d, const QString& nom)
{
    for (QTextBlock b = d->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().anchorNames().contains(nom))
                return it.fragment().position();
    return -1;
}

// The middle of the longest piece of text linked to `href`, or -1.
int positionLien(QTextDocument* d, const QString& href)
{
    int meilleure = -1, longueur = 0;
    for (QTextBlock b = d->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (f.charFormat().anchorHref() == href && f.length() > longueur) {
                longueur = f.length();
                meilleure = f.position() + f.length() / 2;
            }
        }
    return meilleure;
}

// The words of a piece of the page as the window shows them: no tags,
// the entities read, every run of blanks one space.
QString sansBalises(QString html)
{
    html.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    html.replace(QStringLiteral("&gt;"), QStringLiteral(">")).replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    html.replace(QStringLiteral("&nbsp;"), QStringLiteral(" ")).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return html.simplified();
}

// The section of the page that starts at anchor `ancre`, to the next
// heading.
QString section(const QString& page, const QString& ancre)
{
    const int d = page.indexOf(QStringLiteral("<a name=\"%1\"></a>").arg(ancre));
    if (d < 0)
        return QString();
    const int f = page.indexOf(QRegularExpression(QStringLiteral("<h[23]>")), d);
    return page.mid(d, f < 0 ? -1 : f - d);
}

// The worked examples of the page: each sentence that starts "For
// example,".
QStringList exemples(const QString& html)
{
    QStringList e;
    const QRegularExpression re(QStringLiteral("For example, [^.]*\\."));
    for (auto it = re.globalMatch(sansBalises(html)); it.hasNext();)
        e << it.next().captured(0);
    return e;
}

// An example of the help, the numbers it gives (its result last), and
// the program's own rule for its case: from the numbers before the
// result, what the program computes.
struct Exemple {
    const char* ancre;
    const char* forme; // the sentence, each number a (\d[\d,]*)
    std::function<long long(const QList<long long>&)> regle;
};

const QList<Exemple>& exemplesDeLAide()
{
    namespace n = tav::notes;
    using L = const QList<long long>&;
    static const QList<Exemple> e = {
        {"closure", "For example, # right words out of # give a mark of #.", [](L v) { return n::closure(v[0], v[1]); }},
        {"reconstitute", "For example, # words found out of # in # tries give a mark of #.",
         [](L v) { return n::reconstitution(v[0], v[1], v[2]); }},
        {"frequent", "For example, # right words out of # give a mark of #.",
         [](L v) { return n::mots_frequents(v[0], v[1]); }},
        {"flash", "For example, # right answers in # tries give a mark of #.", [](L v) { return n::flash(v[0], v[1]); }},
        {"mixedsentences", "For example, a sentence of # words placed in # drops gives a mark of #.",
         [](L v) { return n::phrase_melangee(v[0], v[0], v[1]); }},
        {"incomplete", "For example, # right sentences out of # in # tries give a mark of #.",
         [](L v) { return n::phrases_incompletes(v[0], v[1], v[2]); }},
        {"withoutspaces", "For example, # right words out of # give a mark of #.",
         [](L v) { return n::sans_espaces(v[0], v[1]); }},
        {"fastreading", "For example, # words found give a mark of #.", [](L v) { return n::lecture_rapide(v[0]); }},
        {"similar", "For example, # right rows on # screens give a mark of #.",
         [](L v) { return n::mots_semblables(v[0], v[1]); }},
        {"intruder", "For example, # right clicks out of # give a mark of #.", [](L v) { return n::intrus(v[0], v[1]); }},
        {"alphabetical", "For example, # words placed with # wrong drops give a mark of #.",
         [](L v) { return n::ordre_alphabetique(v[0], tav::Wranger::kMots, v[1]); }},
        {"memorywords", "For example, alone, # pairs in # tries give a mark of #.",
         [](L v) { return n::memoire(v[0], v[1], false); }},
        {"memorypictures", "For example, alone, # pairs in # tries give a mark of #.",
         [](L v) { return n::memoire(v[0], v[1], false); }},
        {"quiz", "For example, # right answers out of # questions give a mark of #.",
         [](L v) { return n::quiz(v[0], v[1]); }},
        {"mixedtext", "For example, # corrections that find a sentence out of place give a mark of #.",
         [](L v) { return n::texte_melange(v[0]); }},
        {"errors", "For example, # errors found out of # in # clicks give a mark of #.",
         [](L v) { return n::texte_erreurs(v[0], v[2], v[1]); }},
        {"notes", "For example, # % of right answers at # words an hour give an efficiency of #.",
         [](L v) { return rt::efficacite(v[0], v[1]); }},
        {"resultats", "For example, # % at # words an hour give an efficiency of #.",
         [](L v) { return rt::efficacite(v[0], v[1]); }},
    };
    return e;
}

// The sentence form as a pattern: each "#" a number, written with or
// without thousands separators.
QRegularExpression motif(const char* forme)
{
    QString re = QRegularExpression::escape(QString::fromUtf8(forme));
    re.replace(QStringLiteral("\\#"), QStringLiteral("(\\d[\\d,]*)"));
    return QRegularExpression(QLatin1Char('^') + re + QLatin1Char('$'));
}

const QStringList kFenetres = {"newclosure",  "Wrecons",  "newoutils",    "Wflash",  "Wph_melangee", "Wph_incompl",
                               "Wespaces",    "Wvitesse", "Wdiscriminer", "Wintrus", "Wranger",      "Wmemory",
                               "mem_ico",     "qcm",      "texte_melange", "glouton", "", "", "dictee"};

// ---- The help's pictures and the fonts -------------------------------------------

// The build draws the help's pictures with the fonts of the machine that
// builds: their words (a "?", "cat", figures) are as those fonts make them.
// A check of a picture file against the toolbar's drawing must hold with
// any fonts, the test's and the build's being two sets.

// The fonts a run of the build step's program sees.
enum class Polices {
    Memes,         // this test's
    SansLaFamille, // the machine's, but the family the pictures' words ask for
    Aucune,        // none at all
};

// The family the toolbar's words ask for (a sans serif one), and the one
// this test's fonts give them, as the font configuration names it
// (without the foundry Qt adds to tell two families of one name apart);
// "" when this test has no font.
QString familleDonnee()
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setStyleHint(QFont::SansSerif);
    f.setBold(true);
    f.setPixelSize(20);
    return QFontInfo(f).family().remove(QRegularExpression(QStringLiteral(" \\[[^]]*\\]$")));
}

// Runs the images_aide build step's program, as the build runs it, to
// write the pictures into `dossier`, with those fonts; its font settings
// go in `travail`. "" when it wrote them, else what went wrong.
QString dessinerImagesAide(const QString& dossier, Polices polices, const QString& travail)
{
    const QString programme = qEnvironmentVariable("TAVORO_ECRIRE_IMAGES_AIDE");
    if (programme.isEmpty())
        return QStringLiteral("TAVORO_ECRIRE_IMAGES_AIDE names no program");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    if (polices != Polices::Memes) {
        // A font configuration of its own: this test's (the machine's, or
        // the one the test was given) without the family, or an empty
        // folder of fonts.
        QString systeme = env.value(QStringLiteral("FONTCONFIG_FILE"));
        if (systeme.isEmpty())
            systeme = QStringLiteral("/etc/fonts/fonts.conf");
        QString conf = QStringLiteral("<?xml version=\"1.0\"?>\n<fontconfig>\n");
        if (polices == Polices::SansLaFamille) {
            conf += QStringLiteral("<include ignore_missing=\"yes\">%1</include>\n").arg(systeme.toHtmlEscaped());
            conf += QStringLiteral("<selectfont><rejectfont><pattern><patelt name=\"family\"><string>%1</string>"
                                   "</patelt></pattern></rejectfont></selectfont>\n")
                        .arg(familleDonnee().toHtmlEscaped());
        } else {
            QDir(travail).mkpath(QStringLiteral("vide"));
            conf += QStringLiteral("<dir>%1/vide</dir>\n").arg(travail.toHtmlEscaped());
        }
        conf += QStringLiteral("<cachedir>%1/cache</cachedir>\n</fontconfig>\n").arg(travail.toHtmlEscaped());
        QFile f(travail + QStringLiteral("/fonts.conf"));
        if (!f.open(QIODevice::WriteOnly) || f.write(conf.toUtf8()) < 0)
            return QStringLiteral("cannot write ") + f.fileName();
        f.close();
        env.insert(QStringLiteral("FONTCONFIG_FILE"), f.fileName());
    }
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(programme, {dossier});
    if (!p.waitForFinished(20000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QStringLiteral("%1: %2 %3")
            .arg(programme, p.errorString(), QString::fromLocal8Bit(p.readAllStandardError()));
    return QString();
}

// Share of the pixels two pictures of one size have alike.
double partCommune(const QImage& a, const QImage& b)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    if (x.size() != y.size() || x.isNull())
        return 0;
    qint64 memes = 0;
    for (int l = 0; l < x.height(); ++l) {
        const auto* px = reinterpret_cast<const QRgb*>(x.constScanLine(l));
        const auto* py = reinterpret_cast<const QRgb*>(y.constScanLine(l));
        for (int c = 0; c < x.width(); ++c)
            memes += px[c] == py[c];
    }
    return double(memes) / (qint64(x.width()) * x.height());
}

// The toolbar's nineteen drawings, as this test's fonts make them.
QList<QImage> dessinsDeLaBarre()
{
    QList<QImage> d;
    for (int i = 0; i < 19; ++i)
        d << tav::images::barre(i).toImage().convertToFormat(QImage::Format_RGB32);
    return d;
}

// Whatever fonts drew it, a help picture is its toolbar drawing: its size,
// most of its pixels, and more of them than any other drawing has. The
// words are a small part of a picture (drawn with other fonts, or none,
// 91 % of its pixels or more stay as they were), and two pictures have
// less than half of their pixels alike (44 % at most). "" when it is,
// else how it is not.
const double kPartMinimale = 0.6;
QString ecartImageAide(const QImage& lue, int indice, const QList<QImage>& dessins)
{
    if (lue.size() != dessins.at(indice).size())
        return QStringLiteral("%1 x %2 pixels").arg(lue.width()).arg(lue.height());
    const double part = partCommune(lue, dessins.at(indice));
    if (part < kPartMinimale)
        return QStringLiteral("%1 of its pixels as drawn").arg(part);
    for (int j = 0; j < dessins.size(); ++j)
        if (j != indice && partCommune(lue, dessins.at(j)) >= part)
            return QStringLiteral("as near picture %1 as its own").arg(j);
    return QString();
}

// ---- When an exercise's mark is saved -------------------------------------------

// The exercise clock: a little later at each reading, so that the waits of
// the exercises (a flashed word, two cards in view) end; `attendre` moves
// it on by whole seconds, as the pupil's time passes.
double s_heure = 1000;
void demarrerHorloge()
{
    s_heure = 1000;
    rt::setHorloge([] { return s_heure += 0.01; });
}
void attendre(double secondes) { s_heure += secondes; }

// Every exercise but the memory game with words runs on this text:
// sentences of five words or more, articles, more than one sentence, no "_".
const QString kTexteExercices = QStringLiteral(
    "The lighthouse stands on the rock. Its light turns all night long. Ships pass far away on the dark sea. "
    "The keeper climbs the stairs every evening. Birds sleep on the cliffs near the old tower.");

// The control of the exercise window named `nom`.
template <class T = QWidget>
T* controle(QWidget* w, const QString& nom)
{
    T* c = w->findChild<T*>(nom);
    if (!c)
        qWarning("no control %s in %s", qPrintable(nom), qPrintable(w->objectName()));
    return c;
}

// A click of the left button in the middle of a control, or at `point`.
void cliquer(QWidget* c, QPoint point = {})
{
    if (!c)
        QFAIL("no control to click");
    QTest::mouseClick(c, Qt::LeftButton, Qt::NoModifier, point.isNull() ? c->rect().center() : point);
}

// Words dropped the way a drag ends: its data entering the target, then
// dropped there.
void lacher(QWidget* cible, QMimeData* donnees)
{
    const std::unique_ptr<QMimeData> d(donnees);
    tavtest::lacher(cible, d.get());
}

// One exercise as its help states the condition of a mark: its
// section, where the toolbar opens it, its slot in the pupil's record, the
// sentence of its "Your mark" paragraph, what is set up before it opens,
// and how a pupil plays that condition exactly (`complet`), or all of it
// but its last step. The exercise ends by its End afterwards, when its
// window is still there.
struct Condition {
    const char* nom;
    const char* ancre;
    int numero;
    int slot;
    const char* phrase;
    std::function<void(const tavtest::Environnement&)> preparer;
    std::function<void(tav::FenetreExercice*, bool complet)> jouer;
};

// Next word pressed on every blank of a cloze after Begin (left empty:
// wrong, accepted at once without the tutor), or on all but the last.
void repondreAuxTrous(tav::FenetreExercice* w, int trous, bool complet)
{
    QVERIFY(trous > 1);
    auto* suivant = controle<QAbstractButton>(w, QStringLiteral("Commande2"));
    for (int b = 0; b < trous - (complet ? 0 : 1); ++b)
        cliquer(suivant);
}

// Text with errors played for a few seconds: the first error clicked
// when `erreur`, then `vides` clicks on the text away from its words.
void cliquerGlouton(tav::FenetreExercice* w, bool erreur, int vides)
{
    auto* t = qobject_cast<tav::Glouton*>(w);
    attendre(5);
    t->Minuterie2_Timer();
    if (erreur) {
        cliquer(t->Etiquette1.at(0));
        QCOMPARE(t->err_trouvee->text(), QStringLiteral("1"));
    }
    for (int i = 0; i < vides; ++i) {
        const QPoint p(t->fond->width() - 4 - 12 * i, t->fond->height() - 4);
        QVERIFY(t->fond->childAt(p) == nullptr);
        cliquer(t->fond, p);
    }
}

const char* const kErreurs = "Your mark is saved once you have clicked the text 8 times and found at least one error.";

const QList<Condition>& conditions()
{
    using W = tav::FenetreExercice*;
    const auto rien = [](const tavtest::Environnement&) {};
    // A pair first (cards k and k + 10 of the scripted deal), so that the
    // pupil plays again: no turn of Robby's in between; then a third card.
    const auto troisCartes = [](W w, bool complet) {
        auto* j = qobject_cast<tav::JeuMemoire*>(w);
        memtest::prendrePaires(j, {0});
        if (complet)
            memtest::cliquerCarte(j, 1);
    };
    static const QList<Condition> c = {
        {"closure", "closure", 1, 1, "Your mark is saved once you answer the last hidden word.", rien,
         [](W w, bool complet) {
             cliquer(controle(w, QStringLiteral("commencer")));
             repondreAuxTrous(w, qobject_cast<tav::Newclosure*>(w)->dernier_trou + 1, complet);
         }},
        {"reconstitute", "reconstitute", 2, 2, "Your mark is saved once you have typed one answer and pressed Enter.",
         rien,
         [](W w, bool complet) {
             cliquer(controle(w, QStringLiteral("commencer")));
             auto* reponse = controle<QLineEdit>(w, QStringLiteral("reponse"));
             QVERIFY(reponse && reponse->isVisible());
             QTest::keyClicks(reponse, QStringLiteral("zebra"));
             if (complet)
                 QTest::keyClick(reponse, Qt::Key_Return);
         }},
        {"frequent words", "frequent", 3, 3, "Your mark is saved once you answer the last hidden word.", rien,
         [](W w, bool complet) {
             cliquer(controle(w, QStringLiteral("commencer")));
             repondreAuxTrous(w, qobject_cast<tav::Newoutils*>(w)->nb_trous, complet);
         }},
        {"flash words", "flash", 4, 4, "Your mark is saved once you have answered one flashed word.", rien,
         [](W w, bool complet) {
             cliquer(controle(w, QStringLiteral("flash")));
             if (complet)
                 cliquer(controle(w, QStringLiteral("Etiquette1(3)")));
         }},
        {"mixed sentences", "mixedsentences", 5, 5,
         "Your mark is saved once you have dropped one word on the row below.", rien,
         [](W w, bool complet) {
             if (!complet)
                 return;
             // The first word shown, wherever it belongs, onto the first place.
             auto* m = qobject_cast<tav::Wph_melangee*>(w);
             int source = 0;
             while (source < m->Etiquette1.size() && !rt::visible(m->Etiquette1[source]))
                 ++source;
             auto* d = new QMimeData;
             d->setData(QString::fromLatin1(tav::kMimeEtiquette), QByteArray::number(source));
             lacher(controle(w, QStringLiteral("triee(0)")), d);
         }},
        {"incomplete sentences", "incomplete", 6, 6, "Your mark is saved once you have clicked one of the words.", rien,
         [](W w, bool complet) {
             if (complet)
                 cliquer(controle(w, QStringLiteral("rep(0)")));
         }},
        {"sentences without spaces", "withoutspaces", 7, 7,
         "Your mark is saved each time you click Correction: one mark for each sentence.", rien,
         [](W w, bool complet) {
             if (complet)
                 cliquer(controle(w, QStringLiteral("correction")));
         }},
        {"fast reading", "fastreading", 8, 8, "Your mark is saved once you have clicked the text 8 times.", rien,
         [](W w, bool complet) {
             auto* v = qobject_cast<tav::Wvitesse*>(w);
             cliquer(controle(w, QStringLiteral("Command1")));
             attendre(5);
             v->Minuterie1_Timer();
             // Clicks far enough apart never make a double click.
             for (int i = 0; i < (complet ? 8 : 7); ++i) {
                 QTextCursor c(v->Texte1->document());
                 c.setPosition(1 + 9 * i);
                 cliquer(v->Texte1->viewport(), v->Texte1->cursorRect(c).center());
             }
         }},
        {"similar words", "similar", 9, 9,
         "Your mark is saved once you finish a screen of 6 rows and the next screen comes.", rien,
         [](W w, bool complet) {
             auto* d = qobject_cast<tav::Wdiscriminer*>(w);
             // The first word of each row, never the model's twin: six
             // mistakes, and the screen waits for Next.
             for (int k = 0; k < tav::Wdiscriminer::kLignes; ++k)
                 QTest::mouseClick(d->mots[k][0], Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
             attendre(20);
             d->Minuterie1_Timer();
             QVERIFY(rt::visible(d->suivant));
             if (complet)
                 cliquer(d->suivant);
         }},
        {"intruder", "intruder", 10, 10, "Your mark is saved once you have made 3 clicks.", rien,
         [](W w, bool complet) {
             auto* t = qobject_cast<tav::Wintrus*>(w);
             cliquer(controle(w, QStringLiteral("Liste1(0)")));
             cliquer(controle(w, QStringLiteral("Liste2(0)")));
             if (complet)
                 cliquer(controle(w, QStringLiteral("liste3(0)")));
             attendre(20);
             t->Minuterie1_Timer();
         }},
        {"alphabetical order, a word placed", "alphabetical", 11, 11,
         "Your mark is saved once a word is placed or a wrong drop has cost a point.", rien,
         [](W w, bool complet) {
             if (!complet)
                 return;
             auto* r = qobject_cast<tav::Wranger*>(w);
             for (int i = 0; i < r->Etiquette1.size(); ++i)
                 if (rt::visible(r->Etiquette1[i]) && r->Etiquette1[i]->text() == r->motAttendu(0)) {
                     lacher(r->rang[0], tav::Wranger::donneesGlisser(i));
                     return;
                 }
             QFAIL("no word for the first place");
         }},
        {"alphabetical order, a wrong drop", "alphabetical", 11, 11,
         "Your mark is saved once a word is placed or a wrong drop has cost a point.", rien,
         [](W w, bool complet) {
             if (!complet)
                 return;
             auto* r = qobject_cast<tav::Wranger*>(w);
             for (int i = 0; i < r->Etiquette1.size(); ++i)
                 if (rt::visible(r->Etiquette1[i]) && r->Etiquette1[i]->text() != r->motAttendu(0)) {
                     lacher(r->rang[0], tav::Wranger::donneesGlisser(i));
                     QCOMPARE(r->ptspenalites->text(), QStringLiteral("1"));
                     return;
                 }
             QFAIL("no word for a wrong drop");
         }},
        {"memory with words", "memorywords", 12, 12, "Your mark is saved once you have turned over 3 cards.",
         [](const tavtest::Environnement&) {
             tavtest::fenetreAvecTexte(memtest::texteDix());
             rt::scripterTirages(memtest::tiragesDonne(memtest::identite(10), 10));
         },
         troisCartes},
        {"memory with pictures", "memorypictures", 13, 12, "Your mark is saved once you have turned over 3 cards.",
         [](const tavtest::Environnement&) {
             rt::scripterTirages(memtest::tiragesDonne(memtest::identite(10), 50));
         },
         troisCartes},
        {"quiz", "quiz", 14, 12, "Your mark is saved once you have gone on to a second question.",
         [](const tavtest::Environnement& env) {
             QByteArray quiz;
             for (int k = 1; k <= 6; ++k)
                 quiz += QStringLiteral("Question %1\r\nRight %1\r\nWrong %1 a\r\nWrong %1 b\r\nWrong %1 c\r\n")
                             .arg(k)
                             .toLatin1();
             env.ecrire(QStringLiteral("sea.qcm"), quiz);
         },
         [](W w, bool complet) {
             auto* q = qobject_cast<tav::qcm*>(w);
             const QList<QListWidgetItem*> items = q->Fichier1->findItems(QStringLiteral("sea.qcm"), Qt::MatchExactly);
             QCOMPARE(items.size(), 1);
             cliquer(q->Fichier1->viewport(), q->Fichier1->visualItemRect(items.first()).center());
             cliquer(controle(w, QStringLiteral("Etiquette10(0)")));
             QVERIFY(rt::visible(q->Suivante));
             if (complet)
                 cliquer(q->Suivante);
         }},
        // Every End saves it: the step less is no End, the window closing
        // by itself when the group has been left too long.
        {"mixed text", "mixedtext", 15, 13, "Your mark is saved whenever you click End.", rien,
         [](W w, bool complet) {
             if (complet)
                 return;
             attendre(601);
             qobject_cast<tav::texte_melange*>(w)->Minuterie1_Timer();
         }},
        // Both halves of its condition: eight clicks with an error among
        // them, seven; eight with an error, eight with none.
        {"text with errors, eight clicks", "errors", 16, 14, kErreurs, rien,
         [](W w, bool complet) { cliquerGlouton(w, true, complet ? 7 : 6); }},
        {"text with errors, an error found", "errors", 16, 14, kErreurs, rien,
         [](W w, bool complet) { cliquerGlouton(w, complet, complet ? 7 : 8); }},
    };
    return c;
}

// ---- The group file the marks are saved in ---------------------------------------

const QString kGroupe = QStringLiteral("inconnue.tav");

// The record of that (20-character) name as the group file holds it on
// disk now, its bytes read and decoded; no name when it is not there.
tav::FicheEleve ficheSurDisque(const tavtest::Environnement& env, const QString& nom)
{
    const QByteArray octets = env.lire(kGroupe);
    for (qsizetype i = 0; i + mg::kLongueurFiche <= octets.size(); i += mg::kLongueurFiche) {
        const tav::FicheEleve f = mg::decoderFiche(octets.mid(i, mg::kLongueurFiche));
        if (f.nom == nom)
            return f;
    }
    return {};
}

// The sentences of the "Your mark" paragraph of an exercise's section, as
// the window shows them.
QStringList phrasesDeLaNote(const QString& page, const QString& ancre)
{
    const QRegularExpressionMatch note =
        QRegularExpression(QStringLiteral("<p><b>Your mark.</b>(.*?)</p>"), QRegularExpression::DotMatchesEverythingOption)
            .match(section(page, ancre));
    return sansBalises(note.captured(1)).split(QRegularExpression(QStringLiteral("(?<=\\.) ")), Qt::SkipEmptyParts);
}

} // namespace

Q_DECLARE_METATYPE(Polices)

class TestAide : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void pageMontree_data();
    void pageMontree();
    void fenetreUniqueEtFermeeALaSortie();
    void autreLangue();
    void liens_data();
    void liens();
    void menuAide_data();
    void menuAide();
    void barre_data();
    void barre();
    void panneau_data();
    void panneau();
    void sectionsDesExercices_data();
    void sectionsDesExercices();
    void exemplesCalcules_data();
    void exemplesCalcules();
    void toutExempleCalcule();
    void noteGardee_data();
    void noteGardee();
    void liensEtImagesDeLaPage();
    void imagesEtPolices_data();
    void imagesEtPolices();
    void liensSuivisDansLaFenetre();
    void imagesLisibles_data();
    void imagesLisibles();
    void imagesDistinctes();
    void imagesDeLEcole_data();
    void imagesDeLEcole();
};

void TestAide::cleanup()
{
    if (QTextBrowser* b = tav::fenetre_aide())
        delete b;
}

void TestAide::pageMontree_data()
{
    QTest::addColumn<QString>("utilisateur"); // name of the user's copy, "" for none
    QTest::addColumn<bool>("programme");      // a copy in the program folder
    QTest::addColumn<QString>("attendu");     // word of the page shown

    QTest::newRow("user's copy first") << "Help_tavoro.html" << true << "USERPAGE";
    QTest::newRow("user's copy only") << "Help_tavoro.html" << false << "USERPAGE";
    QTest::newRow("other capitals") << "help_TAVORO.html" << false << "USERPAGE";
    QTest::newRow("program folder copy") << "" << true << "PROGRAMPAGE";
    QTest::newRow("no file at all") << "" << false << "Help file not found.";
}

void TestAide::pageMontree()
{
    QFETCH(QString, utilisateur);
    QFETCH(bool, programme);
    QFETCH(QString, attendu);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    if (!utilisateur.isEmpty())
        ecrireFichier(dossierAideUtilisateur(env) + utilisateur, page(QStringLiteral("USERPAGE")));
    if (programme)
        env.ecrire(QStringLiteral("Help_tavoro.html"), page(QStringLiteral("PROGRAMPAGE")));
    tav::Feuille1* f = rt::forme<tav::Feuille1>();
    f->Timer1->setEnabled(false);

    QVERIFY(boitesOuvertes([f] { f->action(QStringLiteral("aide"))->trigger(); }).isEmpty());
    QTextBrowser* b = tav::fenetre_aide();
    QVERIFY(b);
    QCOMPARE(b->objectName(), QStringLiteral("aide_html"));
    QVERIFY(b->isVisible());
    QCOMPARE(b->toPlainText().trimmed(), attendu);
    // The program goes on: no end, the main window still there.
    QCOMPARE(env.fins(), 0);
    QCOMPARE(rt::existante<tav::Feuille1>(), f);
}

void TestAide::fenetreUniqueEtFermeeALaSortie()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    env.ecrire(QStringLiteral("Help_tavoro.html"), page(QStringLiteral("FIRST")));
    tav::Feuille1* f = rt::forme<tav::Feuille1>();
    f->Timer1->setEnabled(false);
    f->action(QStringLiteral("aide"))->trigger();
    QPointer<QTextBrowser> b = tav::fenetre_aide();
    QVERIFY(b);
    // A second "Help" reuses the open window and shows the page as it is now.
    env.ecrire(QStringLiteral("Help_tavoro.html"), page(QStringLiteral("SECOND")));
    f->action(QStringLiteral("aide"))->trigger();
    QCOMPARE(tav::fenetre_aide(), b.data());
    QCOMPARE(b->toPlainText().trimmed(), QStringLiteral("SECOND"));
    const QWidgetList hauts = QApplication::topLevelWidgets();
    QCOMPARE(std::count_if(hauts.begin(), hauts.end(),
                           [](QWidget* w) { return w->objectName() == QLatin1String("aide_html") && w->isVisible(); }),
             1);
    // The user closes it: the next "Help" opens a new one.
    b->close();
    QTRY_VERIFY(!b);
    f->action(QStringLiteral("aide"))->trigger();
    b = tav::fenetre_aide();
    QVERIFY(b && b->isVisible());
    // The program's exit closes it.
    tavtest::Repondeur rep;
    rep.attendre(QStringLiteral("maj"),
                 [](QWidget* w) { tavtest::cliquerSur(w, QStringLiteral("VisualButtonEx1")); });
    f->action(QStringLiteral("quitter"))->trigger();
    QVERIFY2(rep.termine(), qPrintable(rep.erreurs().join('\n')));
    QTRY_VERIFY(!b || !b->isVisible());
    QCOMPARE(env.fins(), 1);
}

void TestAide::autreLangue()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    env.ecrire(QStringLiteral("Help_tavoro.html"), page(QStringLiteral("PAGE")));
    tav::Feuille1* f = rt::forme<tav::Feuille1>();
    g.langue = QStringLiteral("Deutsch");
    f->action(QStringLiteral("aide"))->trigger();
    QVERIFY(!tav::fenetre_aide());
}

void TestAide::liens_data()
{
    QTest::addColumn<QString>("lien");
    QTest::addColumn<QString>("apres"); // the page shown after the click

    QTest::newRow("page next to it") << "other.html" << "OTHERPAGE";
    QTest::newRow("anchor of the page") << "#bas" << "HELPPAGE";
    QTest::newRow("web") << "http://example.com/" << "HELPPAGE";
    QTest::newRow("mail") << "mailto:someone@example.com" << "HELPPAGE";
    QTest::newRow("page outside the folder") << "../secret.html" << "HELPPAGE";
    QTest::newRow("absolute file") << "file:///etc/hostname" << "HELPPAGE";
    QTest::newRow("missing page") << "nothing.html" << "HELPPAGE";
}

void TestAide::liens()
{
    QFETCH(QString, lien);
    QFETCH(QString, apres);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    const QString dossier = dossierAideUtilisateur(env);
    ecrireFichier(dossier + QStringLiteral("Help_tavoro.html"),
                  page(QStringLiteral("HELPPAGE"),
                       QStringLiteral("<p><a href=\"%1\">LINKTEXT</a></p><a name=\"bas\"></a>").arg(lien)));
    ecrireFichier(dossier + QStringLiteral("other.html"), page(QStringLiteral("OTHERPAGE")));
    ecrireFichier(env.donnees() + QStringLiteral("/cadet-ormond/secret.html"), page(QStringLiteral("SECRET")));
    QTextBrowser* b = aideOuverte();
    QVERIFY(b);
    QVERIFY(b->toPlainText().contains(QStringLiteral("LINKTEXT")));
    cliquerLien(b, QStringLiteral("LINKTEXT"));
    QTest::qWait(50);
    QCOMPARE(b->toPlainText().section(QLatin1Char('\n'), 0, 0).trimmed(), apres);
    QCOMPARE(tav::fenetre_aide(), b);
}

void TestAide::menuAide_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("texte");       // a current text shown first
    QTest::addColumn<QStringList>("boites"); // the modal boxes it opens

    QTest::newRow("about") << "about" << false << QStringList{"aproposb"};
    QTest::newRow("informations") << "nom_texte" << true << QStringList{"Wanalyse"};
    QTest::newRow("informations without text") << "nom_texte" << false << QStringList{};
    QTest::newRow("dictionary") << "dico" << true << QStringList{"dictionn"};
    QTest::newRow("preferences") << "pref" << false << QStringList{"options"};
    QTest::newRow("teacher") << "passwrd" << false << QStringList{"mp"};
    QTest::newRow("help") << "aide" << false << QStringList{};
}

void TestAide::menuAide()
{
    QFETCH(QString, item);
    QFETCH(bool, texte);
    QFETCH(QStringList, boites);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = texte ? tavtest::fenetreAvecTexte(kTexte) : rt::forme<tav::Feuille1>();
    f->Timer1->setEnabled(false);
    f->activer(item, true);
    QCOMPARE(boitesOuvertes([f, item] { f->action(item)->trigger(); }), boites);
    QCOMPARE(tav::fenetre_aide() != nullptr, item == QLatin1String("aide"));
    QCOMPARE(env.fins(), 0);
}

void TestAide::barre_data()
{
    QTest::addColumn<int>("indice");
    QTest::addColumn<QString>("fenetre"); // the exercise window it opens
    QTest::addColumn<QString>("appel");   // or the pupils' routine it calls
    for (int i = 0; i < 19; ++i) {
        const QString appel = i == 16 ? QStringLiteral("pupil") : i == 17 ? QStringLiteral("group") : QString();
        QTest::newRow(qPrintable(QStringLiteral("picture %1").arg(i))) << i << kFenetres[i] << appel;
    }
}

void TestAide::barre()
{
    QFETCH(int, indice);
    QFETCH(QString, fenetre);
    QFETCH(QString, appel);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    QStringList charges;
    for (const QString& nom : kFenetres)
        if (!nom.isEmpty())
            rt::Registre::enregistrer(nom, [nom, &charges] {
                charges << nom;
                return new QWidget;
            });
    QStringList appels;
    tav::services::table().bouton_eleve = [&appels] { appels << QStringLiteral("pupil"); };
    tav::services::table().bouton_groupe = [&appels] { appels << QStringLiteral("group"); };
    tav::Feuille1* f = tavtest::fenetreAvecTexte(kTexte);
    g.nb_mots_differents = 12;

    const QStringList vues = boitesOuvertes(
        [f, indice] { QTest::mouseClick(f->VisualButtonEx1.at(indice), Qt::LeftButton); });
    QCOMPARE(appels, appel.isEmpty() ? QStringList{} : QStringList{appel});
    QCOMPARE(charges, fenetre.isEmpty() ? QStringList{} : QStringList{fenetre});
    // Straight into the exercise: no instruction box first.
    QVERIFY2(vues.isEmpty() || !fenetre.isEmpty(), qPrintable(vues.join(',')));
    QVERIFY(!vues.contains(QStringLiteral("consignes")));
    for (const QString& nom : kFenetres)
        if (!nom.isEmpty())
            rt::Registre::enregistrer(nom, {});
}

void TestAide::panneau_data()
{
    QTest::addColumn<QString>("image");
    QTest::addColumn<int>("bouton");
    QTest::addColumn<QString>("menu"); // the menu whose click it repeats

    QTest::newRow("preferences") << "b_pref" << int(Qt::LeftButton) << "pref";
    QTest::newRow("library") << "b_bib" << int(Qt::LeftButton) << "bib";
    QTest::newRow("results, left button") << "notes_eleve" << int(Qt::LeftButton) << "resul";
    QTest::newRow("results, right button") << "notes_eleve" << int(Qt::RightButton) << "res_groupe";
}

void TestAide::panneau()
{
    QFETCH(QString, image);
    QFETCH(int, bouton);
    QFETCH(QString, menu);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::Feuille1* f = tavtest::fenetreAvecTexte(kTexte);
    auto* b = f->findChild<rt::BoutonImage*>(image);
    QVERIFY(b);
    f->activer(menu, true);
    const QStringList parMenu = boitesOuvertes([f, menu] { f->action(menu)->trigger(); });
    QVERIFY(!parMenu.isEmpty());
    const QStringList parImage = boitesOuvertes(
        [b, bouton] { QTest::mouseClick(b, Qt::MouseButton(bouton)); });
    QCOMPARE(parImage, parMenu);
}

void TestAide::sectionsDesExercices_data()
{
    // Each exercise of the toolbar has its section, under the name its
    // picture's tool tip gives, with that picture.
    QTest::addColumn<int>("image");   // index of its toolbar picture
    QTest::addColumn<QString>("ancre");
    const char* const ancres[16] = {"closure",       "reconstitute", "frequent",       "flash",
                                    "mixedsentences", "incomplete",   "withoutspaces",  "fastreading",
                                    "similar",       "intruder",     "alphabetical",   "memorywords",
                                    "memorypictures", "quiz",        "mixedtext",      "errors"};
    for (int i = 0; i < 16; ++i)
        QTest::newRow(ancres[i]) << i << QString::fromUtf8(ancres[i]);
}

void TestAide::sectionsDesExercices()
{
    QFETCH(int, image);
    QFETCH(QString, ancre);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    const QString page = pageLivree();
    QVERIFY2(!page.isEmpty(), "no help page in the program folder");

    const QString partie = section(page, ancre);
    QVERIFY2(!partie.isEmpty(), qPrintable(ancre));
    // The heading is the exercise's name as the toolbar names it.
    const QString nom = tav::texte(tav::texte_bulle_barre(image));
    QVERIFY2(partie.startsWith(QStringLiteral("<a name=\"%1\"></a>").arg(ancre) + nom + QStringLiteral("</h3>")),
             qPrintable(partie.left(80)));
    QVERIFY(partie.contains(QStringLiteral("<img src=\"%1\"").arg(imageAide(image))));
    QVERIFY(partie.contains(QStringLiteral("What to do")));
    // The pupil's mark in two short sentences and one example.
    const QRegularExpressionMatch note =
        QRegularExpression(QStringLiteral("<p><b>Your mark.</b>(.*?)</p>"), QRegularExpression::DotMatchesEverythingOption)
            .match(partie);
    QVERIFY(note.hasMatch());
    const QStringList phrases =
        sansBalises(note.captured(1)).split(QRegularExpression(QStringLiteral("(?<=\\.) ")), Qt::SkipEmptyParts);
    QCOMPARE(phrases.size(), 3);
    QCOMPARE(exemples(note.captured(1)).size(), 1);
    for (const QString& p : phrases)
        QVERIFY2(p.split(QLatin1Char(' ')).size() <= 18, qPrintable(p));
    // The overview of the toolbar leads to it.
    QVERIFY(page.contains(QStringLiteral("<a href=\"#%1\"><img src=\"%2\"").arg(ancre, imageAide(image))));
}

void TestAide::exemplesCalcules_data()
{
    QTest::addColumn<int>("indice");
    for (int i = 0; i < exemplesDeLAide().size(); ++i)
        QTest::newRow(exemplesDeLAide().at(i).ancre) << i;
}

void TestAide::exemplesCalcules()
{
    // The numbers of each worked example are what the program's own rule
    // gives for that case: a mark, an efficiency.
    QFETCH(int, indice);
    const Exemple& e = exemplesDeLAide().at(indice);
    const QString page = pageLivree();
    QVERIFY2(!page.isEmpty(), "no help page in the program folder");
    const QStringList phrases = exemples(section(page, QString::fromUtf8(e.ancre)));
    QCOMPARE(phrases.size(), 1);
    const QRegularExpressionMatch m = motif(e.forme).match(phrases.first());
    QVERIFY2(m.hasMatch(), qPrintable(phrases.first()));
    QList<long long> nombres;
    for (int i = 1; i <= m.lastCapturedIndex(); ++i)
        nombres << m.captured(i).remove(QLatin1Char(',')).toLongLong();
    const long long dit = nombres.takeLast();
    QVERIFY2(e.regle(nombres) == dit, qPrintable(QStringLiteral("%1: the program gives %2")
                                                      .arg(phrases.first()).arg(e.regle(nombres))));
}

void TestAide::toutExempleCalcule()
{
    // No worked example of the page escapes the check above: each is one
    // of its forms, in its section.
    const QString page = pageLivree();
    QVERIFY2(!page.isEmpty(), "no help page in the program folder");
    QStringList verifies;
    for (const Exemple& e : exemplesDeLAide())
        verifies << exemples(section(page, QString::fromUtf8(e.ancre)));
    QStringList tous = exemples(page);
    QVERIFY(tous.size() >= 18);
    std::sort(tous.begin(), tous.end());
    std::sort(verifies.begin(), verifies.end());
    QCOMPARE(tous, verifies);
}

void TestAide::noteGardee_data()
{
    QTest::addColumn<int>("indice");
    QTest::addColumn<bool>("complet"); // the condition played to the end, or all but its last step
    for (int i = 0; i < conditions().size(); ++i) {
        const QString nom = QString::fromUtf8(conditions().at(i).nom);
        QTest::newRow(qPrintable(nom + QStringLiteral(": as the help says"))) << i << true;
        QTest::newRow(qPrintable(nom + QStringLiteral(": one step less"))) << i << false;
    }
}

void TestAide::noteGardee()
{
    // Each exercise's "Your mark" states when the mark is saved in the
    // pupil's record: played exactly so, then the pupil changed through the
    // toolbar with the save answered yes, her record in the group file on
    // disk holds one more mark of its slot, the one she earned; one step
    // less, the slot on disk stays as it was.
    QFETCH(int, indice);
    QFETCH(bool, complet);
    const Condition& c = conditions().at(indice);
    const QString page = pageLivree();
    QVERIFY2(!page.isEmpty(), "no help page in the program folder");
    const QStringList phrases = phrasesDeLaNote(page, QString::fromUtf8(c.ancre));
    QVERIFY2(phrases.contains(QString::fromUtf8(c.phrase)), qPrintable(phrases.join(QLatin1Char('\n'))));
    QCOMPARE(phrases.filter(QRegularExpression(QStringLiteral("^Your mark is saved"))).size(), 1);

    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    tav::creer_dossier_flags();
    // Anna's marks leave the tutor off, as she has it unchecked: no hint or
    // feedback box between the steps.
    tav::FicheEleve anna;
    anna.nom = mg::nom20(QStringLiteral("Anna"));
    for (int k = 1; k <= 14; ++k) {
        anna.notes[k] = 9;
        anna.nb_faits[k] = 2;
    }
    tav::FicheEleve bob;
    bob.nom = mg::nom20(QStringLiteral("Bob"));
    env.ecrire(kGroupe, mg::encoderFiche(bob) + mg::encoderFiche(anna));
    tav::Feuille1* f = tavtest::fenetreAvecTexte(kTexteExercices);
    f->Timer1->setEnabled(false);
    demarrerHorloge();
    c.preparer(env);
    g.fichier_groupe = kGroupe;
    QCOMPARE(tav::prendre_drapeau(anna.nom, kGroupe), 0);
    QVERIFY(tav::choisir_eleve(anna.nom));
    f->action(QStringLiteral("tuteur"))->setChecked(false);
    const tav::FicheEleve avant = ficheSurDisque(env, anna.nom);
    QCOMPARE(avant.nb_faits[c.slot], qint16(2));

    // Opened from the toolbar, played, then ended; no box comes on the way
    // (a refused text, a file missing would end the play early).
    QPointer<tav::FenetreExercice> w;
    const QStringList boites = boitesOuvertes([&] {
        tav::lancer_exercice(c.numero);
        w = tavtest::exerciceOuvert();
        if (!w)
            return;
        tavtest::attendreExposee(w);
        f->action(QStringLiteral("tuteur"))->setChecked(false);
        c.jouer(w, complet);
        if (!QTest::currentTestFailed() && w && !w->finEnCours())
            cliquer(w->boutonFin());
    });
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(boites.isEmpty(), qPrintable(boites.join(QStringLiteral(", "))));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY2(w.isNull(), "the exercise is still open");
    const tav::FicheEleve jouee = g.fiche_eleve;

    // Another pupil's turn: the pupil picture of the toolbar, "Save the
    // results ?" answered yes when it comes, its message closed, the
    // picker left without a choice.
    const QStringList sauvee = {QStringLiteral("aff_input"), QStringLiteral("aff_msg"), QStringLiteral("eleves")};
    const QStringList change = boitesOuvertes(
        [f] { tavtest::cliquerSur(f->Image1, QStringLiteral("VisualButtonEx1(16)")); },
        {{sauvee[0], QStringLiteral("bouton_oui")}, {sauvee[1], QStringLiteral("Command1")},
         {sauvee[2], QStringLiteral("Commande2")}});
    QVERIFY2(change == sauvee || (!complet && change == sauvee.mid(2)), qPrintable(change.join(QStringLiteral(", "))));
    QCOMPARE(g.nom_eleve, QStringLiteral("new"));

    const tav::FicheEleve apres = ficheSurDisque(env, anna.nom);
    QCOMPARE(apres.nom, anna.nom);
    if (complet) {
        QCOMPARE(int(apres.nb_faits[c.slot]), avant.nb_faits[c.slot] + 1);
        QCOMPARE(apres.notes[c.slot], jouee.notes[c.slot]);
    } else {
        QCOMPARE(apres.nb_faits[c.slot], avant.nb_faits[c.slot]);
        QCOMPARE(apres.notes[c.slot], avant.notes[c.slot]);
    }
}

void TestAide::liensEtImagesDeLaPage()
{
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    const QString page = pageLivree();
    QVERIFY2(!page.isEmpty(), "no help page in the program folder");

    const QStringList ancres = valeurs(page, QStringLiteral("name"));
    for (const QString& a : ancres)
        QVERIFY2(ancres.count(a) == 1, qPrintable(QStringLiteral("anchor twice: ") + a));
    // Every link leads to an anchor of the page: the window follows no
    // other kind of link.
    const QStringList liens = valeurs(page, QStringLiteral("href"));
    QVERIFY(liens.size() > 30);
    for (const QString& l : liens) {
        QVERIFY2(l.startsWith(QLatin1Char('#')), qPrintable(l));
        QVERIFY2(ancres.contains(l.mid(1)), qPrintable(QStringLiteral("no anchor for ") + l));
    }
    // Every picture is in the program folder, and is the toolbar's drawing
    // of that picture, whatever fonts the build drew its words with.
    const QStringList images = valeurs(page, QStringLiteral("src"));
    QVERIFY(!images.isEmpty());
    const QList<QImage> dessins = dessinsDeLaBarre();
    for (const QString& src : images) {
        QImage lue(dossierLivre() + src);
        QVERIFY2(!lue.isNull(), qPrintable(src));
        int indice = -1;
        for (int i = 0; i < 19; ++i)
            if (imageAide(i) == src)
                indice = i;
        QVERIFY2(indice >= 0, qPrintable(src));
        const QString ecart = ecartImageAide(lue, indice, dessins);
        QVERIFY2(ecart.isEmpty(), qPrintable(src + QStringLiteral(": ") + ecart));
    }
}

void TestAide::imagesEtPolices_data()
{
    // The pictures of the program folder, and those the build step draws
    // with other fonts than this test's, as a build on another machine or
    // before a font was installed (or removed) drew them.
    QTest::addColumn<bool>("livrees"); // the program folder's, else drawn now
    QTest::addColumn<Polices>("polices");
    QTest::newRow("the program folder's") << true << Polices::Memes;
    QTest::newRow("drawn with this test's fonts") << false << Polices::Memes;
    QTest::newRow("drawn without the family their words ask for") << false << Polices::SansLaFamille;
    QTest::newRow("drawn with no font at all") << false << Polices::Aucune;
}

void TestAide::imagesEtPolices()
{
    QFETCH(bool, livrees);
    QFETCH(Polices, polices);
    if (polices != Polices::Memes && familleDonnee().isEmpty())
        QSKIP("this test runs with no font: there are no other fonts to draw with");
    QTemporaryDir travail;
    QVERIFY(travail.isValid());
    QString dossier = dossierLivre() + QString::fromUtf8(tav::kDossierImagesAide);
    if (!livrees) {
        dossier = travail.filePath(QStringLiteral("aide"));
        const QString erreur = dessinerImagesAide(dossier, polices, travail.path());
        QVERIFY2(erreur.isEmpty(), qPrintable(erreur));
    }
    const QList<QImage> dessins = dessinsDeLaBarre();
    int autres = 0;
    for (int i = 0; i < 19; ++i) {
        const QString fichier = QDir(dossier).filePath(tav::fichier_image_aide(i));
        const QImage lue(fichier);
        QVERIFY2(!lue.isNull(), qPrintable(fichier));
        const QString ecart = ecartImageAide(lue, i, dessins);
        QVERIFY2(ecart.isEmpty(), qPrintable(fichier + QStringLiteral(": ") + ecart));
        autres += lue.convertToFormat(QImage::Format_RGB32) != dessins.at(i);
    }
    // Drawn now with this test's fonts, the step writes the very drawings;
    // with other fonts, their words at least are not those of this test
    // (else the row would show nothing).
    if (!livrees && polices == Polices::Memes)
        QCOMPARE(autres, 0);
    if (polices != Polices::Memes)
        QVERIFY2(autres > 0, "the other fonts drew the pictures as this test's do");
}

void TestAide::liensSuivisDansLaFenetre()
{
    // Clicking each link of the shipped page in the help window brings its
    // section to the top (or the window to its end).
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    QVERIFY2(!pageLivree().isEmpty(), "no help page in the program folder");
    env.ecrire(QString::fromUtf8(tav::kFichierAide), pageLivree().toUtf8());
    QTextBrowser* b = aideOuverte();
    QVERIFY(b);
    const QUrl source = b->source();
    QScrollBar* barre = b->verticalScrollBar();

    QStringList vus;
    for (const QString& href : valeurs(pageLivree(), QStringLiteral("href"))) {
        if (vus.contains(href))
            continue;
        vus << href;
        const int lien = positionLien(b->document(), href);
        QVERIFY2(lien >= 0, qPrintable(href));
        QTextCursor c(b->document());
        c.setPosition(lien);
        b->setTextCursor(c);
        b->ensureCursorVisible();
        QTest::mouseClick(b->viewport(), Qt::LeftButton, Qt::NoModifier, b->cursorRect(c).center());
        const int ancre = positionAncre(b->document(), href.mid(1));
        QVERIFY2(ancre >= 0, qPrintable(href));
        QTextCursor a(b->document());
        a.setPosition(ancre);
        const int attendu = std::min(b->cursorRect(a).top() + barre->value(), barre->maximum());
        QVERIFY2(std::abs(barre->value() - attendu) <= 1,
                 qPrintable(QStringLiteral("%1: at %2, expected %3").arg(href).arg(barre->value()).arg(attendu)));
        // Still the same page.
        QCOMPARE(b->source().adjusted(QUrl::RemoveFragment), source);
    }
}

void TestAide::imagesLisibles_data()
{
    QTest::addColumn<int>("indice");
    for (int i = 0; i < 19; ++i)
        QTest::newRow(qPrintable(QStringLiteral("picture %1").arg(i))) << i;
}

void TestAide::imagesLisibles()
{
    // What the toolbar button shows on the screens the program is made
    // for: a drawing with ink and outlines, not an empty or washed-out tile.
    QFETCH(int, indice);
    const QSize ecrans[] = {{800, 600}, {1280, 1024}, {1920, 1080}};
    for (const QSize& ecran : ecrans) {
        tavtest::Environnement env;
        const double f = rt::facteur_pour(rt::enTwips(ecran.width()), rt::enTwips(ecran.height()));
        tavtest::preparerEtat(env, f);
        tav::Feuille1* w = rt::forme<tav::Feuille1>();
        rt::BoutonImage* b = w->VisualButtonEx1.at(indice);
        QCOMPARE(b->size(), QSize(rt::enPixels(495 * f), rt::enPixels(555 * f)));
        const QImage vue = b->grab().toImage();
        const Encre e = encre(vue);
        const QString ou = QStringLiteral("%1x%2: %3 of ink, %4 dark pixels")
                               .arg(ecran.width()).arg(ecran.height()).arg(e.part).arg(e.sombres);
        QVERIFY2(e.part >= 0.15, qPrintable(ou));
        QVERIFY2(e.sombres >= 40, qPrintable(ou));
        rt::Registre::decharger(w);
    }
}

void TestAide::imagesDistinctes()
{
    // A pupil who does not tell colours apart tells every toolbar picture
    // from every other at the size the strip shows them on the smallest
    // screen (about 40 pixels at 800 x 600), in grey: no two cover nearly
    // the same pixels with their ink (the outlines, the words' bars, the
    // strong colours: what is darker than any tile).
    tavtest::Environnement env;
    const double f = rt::facteur_pour(rt::enTwips(800), rt::enTwips(600));
    tavtest::preparerEtat(env, f);
    tav::Feuille1* w = rt::forme<tav::Feuille1>();
    QList<QBitArray> masques;
    for (int i = 0; i < 19; ++i) {
        const QImage vue = w->VisualButtonEx1.at(i)->grab().toImage();
        QVERIFY2(vue.width() <= 45, qPrintable(QString::number(vue.width())));
        masques << tavtest::encre(vue, vue.size(), 170);
    }
    for (int i = 0; i < masques.size(); ++i)
        for (int j = i + 1; j < masques.size(); ++j) {
            const double ecart = tavtest::ecartEncre(masques[i], masques[j]);
            QVERIFY2(ecart >= 0.3, qPrintable(QStringLiteral("pictures %1 (%2) and %3 (%4) share %5 of their ink")
                                                  .arg(i).arg(tav::texte(tav::texte_bulle_barre(i)))
                                                  .arg(j).arg(tav::texte(tav::texte_bulle_barre(j)))
                                                  .arg(1.0 - ecart)));
        }
}

void TestAide::imagesDeLEcole_data()
{
    // A JPEG file of "icones_barre" replaces the drawing, whatever the case
    // of its name; a file that is not a picture, or none, leaves it. The
    // help window shows what the toolbar shows.
    QTest::addColumn<int>("indice");
    QTest::addColumn<QString>("fichier"); // written in icones_barre, "" for none
    QTest::addColumn<bool>("jpeg");       // a real picture, else junk
    QTest::addColumn<bool>("remplace");

    QTest::newRow("exercise picture") << 2 << "b3.jpg" << true << true;
    QTest::newRow("name in capitals") << 4 << "B5.JPG" << true << true;
    QTest::newRow("last exercise") << 15 << "b16.jpg" << true << true;
    QTest::newRow("pupil picture") << 16 << "eleve.jpg" << true << true;
    QTest::newRow("not a picture") << 0 << "b1.jpg" << false << false;
    QTest::newRow("no file") << 7 << "" << false << false;
    QTest::newRow("other picture's file") << 9 << "b11.jpg" << true << false;
}

void TestAide::imagesDeLEcole()
{
    QFETCH(int, indice);
    QFETCH(QString, fichier);
    QFETCH(bool, jpeg);
    QFETCH(bool, remplace);
    tavtest::Environnement env;
    tavtest::preparerEtat(env);
    const QString chemin = env.programme() + QStringLiteral("icones_barre/") + fichier;
    if (!fichier.isEmpty() && jpeg)
        ecrireJpeg(chemin, Qt::red);
    else if (!fichier.isEmpty())
        env.ecrire(QStringLiteral("icones_barre/") + fichier, "not a picture");
    env.ecrire(QString::fromUtf8(tav::kFichierAide), pageLivree().toUtf8());

    QTextBrowser* b = aideOuverte();
    QVERIFY(b);
    const QImage montree = rt::forme<tav::Feuille1>()->VisualButtonEx1.at(indice)->pixmap().toImage();
    const QImage dessin = tav::images::barre(indice).toImage();
    QCOMPARE(montree == dessin, !remplace);
    if (remplace) {
        QCOMPARE(montree.size(), QSize(7, 9));
        QVERIFY(qRed(montree.pixel(3, 4)) > 200 && qGreen(montree.pixel(3, 4)) < 60);
    }

    const QVariant dansAide = b->document()->resource(QTextDocument::ImageResource, QUrl(imageAide(indice)));
    QVERIFY(dansAide.isValid());
    const QImage aide = dansAide.typeId() == QMetaType::QImage ? dansAide.value<QImage>()
                                                               : dansAide.value<QPixmap>().toImage();
    QCOMPARE(aide.convertToFormat(QImage::Format_RGB32), montree.convertToFormat(QImage::Format_RGB32));
}

QTEST_MAIN(TestAide)
#include "test_aide.moc"
