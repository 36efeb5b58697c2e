/*
 * Prints the main window's token list, either as plain text or as a sheet with chosen tokens
 * replaced by underscores. imprimer_texte_masque opens the sheet with commencer_feuille, walks the
 * tokens while keeping its own body line number, and closes with finir_feuille. That order
 * matters: the first call sets units, font and hourglass, the last sends the sheet and restores
 * the arrow. For each unmasked token genre_marque selects how quotes, dashes and line ends are
 * printed; retour_avant then looks at the next token to decide on a break.
 */
#include "app/impression.h"

#include "app/etat.h"
#include "app/feuille1.h"
#include "app/textes_ui.h"
#include "runtime/formes.h"
#include "runtime/imprimante.h"
#include "runtime/listes_triees.h"
#include "runtime/messages.h"
#include "runtime/pointeur.h"

#include <QMessageBox>

namespace tav {

namespace {

const QString kPonctuation = QStringLiteral("!:;.,?'");

bool ponctue(const QString& t)
{
    for (QChar c : t)
        if (kPonctuation.contains(c))
            return true;
    return false;
}

// Puts the pen at (col, ligne).
void placer(rt::Imprimante& p, double col, double ligne)
{
    p.setCurrentX(col);
    p.setCurrentY(ligne);
}

// An index out of range gives an empty string, so the printing loop can ask for token k + 1 even
// on the last one.
QString jeton(const Feuille1* f, int k)
{
    if (!f || k < 0 || k >= f->listemot->count())
        return QString();
    return f->listemot->item(k)->text();
}

} // namespace

rt::Imprimante& commencer_feuille(const QString& titre, bool ligneVideApresTitre)
{
    rt::setPointeurEcran(rt::Pointeur::Sablier);
    rt::Imprimante& p = rt::Imprimante::instance();
    p.abandonner();
    p.setUnite(rt::UnitePapier::Caracteres);
    p.setNomPolice(g.police_ecran);
    p.setTaillePolice(12);
    if (titre.isEmpty()) {
        placer(p, 5, 1);
        p.Print(g.fichier_texte);
        p.Print(p.regle());
        return p;
    }
    p.setCurrentY(1);
    auto ligne = [&p](const QString& t) {
        p.setCurrentX(1);
        p.Print(t);
    };
    ligne(p.regle());
    ligne(QString());
    p.setTaillePolice(8);
    ligne(titre);
    p.setTaillePolice(12);
    ligne(p.regle());
    if (ligneVideApresTitre)
        ligne(QString());
    return p;
}

bool finir_feuille()
{
    const bool imprime = rt::terminer_impression();
    rt::setPointeurEcran(rt::Pointeur::Fleche);
    return imprime;
}

bool retour_avant(double col, const QString& suivant, double largeur)
{
    // With a page 80 wide the limit is 75: at column 70 a five-letter word breaks the line, a
    // four-letter one stays.
    return col + suivant.size() >= largeur - 5 && !ponctue(suivant) && suivant != QStringLiteral(" ")
           && !suivant.contains(u'\n');
}


// The tests run from general to specific and the last match wins, so their order counts: ".\n-" is
// first 1 for its dash, then 6 for the line end before it.
int genre_marque(const QString& t)
{
    const QChar lf(u'\n');
    int genre = 0;
    if (t.contains(u'«') || t.contains(u'»') || t.contains(u'-'))
        genre = 1;
    if (t.contains(QString(lf) + u'«'))
        genre = 2;
    if (t.contains(QString(u'«') + lf))
        genre = 3;
    if (t.contains(QString(lf) + u'»'))
        genre = 4;
    if (t.contains(QString(u'»') + lf))
        genre = 5;
    if (t.contains(QString(lf) + u'-'))
        genre = 6;
    return genre;
}

bool imprimer_texte_masque(const FeuilleImprimee& feuille)
{
    rt::Imprimante& p = commencer_feuille(feuille.titre, feuille.ligneVideApresTitre);

    const Feuille1* f = rt::existante<Feuille1>();
    const double W = p.ScaleWidth();
    double col = 1;
    // The first body line depends on the title alone; ligneVideApresTitre does not move it.
    int ligne = feuille.titre.isEmpty() ? 5 : 6;
    placer(p, col, ligne);
    int masques = 0;
    const int n = f ? f->listemot->count() : 0;
    // A new body line, two units down.
    auto sauter = [&](double colonne) {
        // The pen is placed from this counter, not from where printing left it, so a line end
        // inside a printed token cannot shift the body.
        ligne += 2;
        placer(p, colonne, ligne);
    };
    for (int k = 0; k < n; ++k) {
        const QString t = jeton(f, k);
        const QString suivant = jeton(f, k + 1);
        // The callback gets the count of tokens masked before this one. A result of 0 prints
        // nothing but still counts as masked.
        const int soulignes = feuille.masque ? feuille.masque(k, t, masques) : -1;
        if (soulignes >= 0) {
            p.Print(QString(soulignes, QLatin1Char('_')), false);
            ++masques;
        } else {
            switch (genre_marque(t)) {
            case 0:
                p.Print(t, false);
                if (t.contains(u'\n'))
                    sauter(1);
                break;
            case 1:
                // A token too long for the line is split. With W 80 and col 72, ",» " reaches 75:
                // "," stays, "» " opens the next line at column 0, and the pen moves to 3.
                if (col + t.size() >= W - 5 && ponctue(t)) {
                    p.Print(t.left(1), false);
                    sauter(0);
                    p.Print(t.right(2), false);
                    p.setCurrentX(3);
                } else {
                    p.Print(t, false);
                }
                break;
            case 2:
            case 4:
                p.Print(t.left(1), false);
                sauter(1);
                p.Print(QStringLiteral("\""), false);
                p.setCurrentX(3);
                break;
            case 3:
                p.Print(t.left(2), false);
                sauter(1);
                p.Print(t.right(2), false);
                p.setCurrentX(3);
                break;
            case 5:
                p.Print(t, false);
                sauter(1);
                break;
            case 6:
                // For ".\n- " the full stop ends the old line, then a dash opens the new one and
                // the text resumes at column 3.
                p.Print(t.left(1), false);
                sauter(1);
                p.Print(QStringLiteral("-"), false);
                p.setCurrentX(3);
                break;
            }
        }
        // The column is read back from the printer because the branches above move the pen in
        // different ways.
        col = p.currentX();
        if (retour_avant(col, suivant, W)) {
            col = 1;
            sauter(1);
        }
    }

    if (feuille.avecBanque) {
        placer(p, 0, ligne + 2);
        p.Print(p.regle());
        QStringList tries;
        for (const QString& mot : feuille.banque)
            tries.append(mot + QStringLiteral(", "));
        rt::trierAlphabetique(tries);
        for (const QString& item : tries)
            p.Print(item, false);
    }
    return finir_feuille();
}

void imprimer_texte()
{
    if (rt::MsgBox(texte(194), rt::Boutons::OkAnnuler, rt::Icone::Aucune, g.fichier_texte) != QMessageBox::Ok)
        return;
    Feuille1* f = rt::existante<Feuille1>();
    if (f)
        f->nmot->setText(QStringLiteral("0"));
    // The default sheet has no title, mask or bank: file name as heading and every token printed
    // as it is.
    imprimer_texte_masque(FeuilleImprimee{});
}

} // namespace tav
