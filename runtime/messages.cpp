/*
 * Shows modal message boxes under a program title shared by them all. MsgBox normalises the text's
 * line ends, picks the caption, the icon and the buttons, then blocks in exec() until the user
 * answers.
 */
#include "runtime/messages.h"

#include "runtime/boite.h"

#include <QApplication>
#include <QRegularExpression>

namespace rt {

static QString s_titre = QStringLiteral("Tavoro 32 US");

QString titreProgramme() { return s_titre; }
void setTitreProgramme(const QString& titre) { s_titre = titre; }

QString sautsDeLigne(const QString& texte)
{
    // The two-character forms come first: were "\r" tried before "\r\n", the text "a\r\nb" would
    // get two breaks instead of one.
    static const QRegularExpression fin(QStringLiteral("\r\n|\n\r|\r|\n"));
    QString t = texte;
    t.replace(fin, QStringLiteral("\n"));
    return t;
}

int MsgBox(const QString& texte, Boutons boutons, Icone icone, const QString& titre, bool titreVide)
{
    QMessageBox box(QApplication::activeWindow());
    box.setObjectName(QStringLiteral("MsgBox"));
    // Without this, Qt could take a text holding tags for rich text and hide them.
    box.setTextFormat(Qt::PlainText);
    box.setText(sautsDeLigne(texte));
    box.setWindowTitle(titreVide ? QString() : (titre.isEmpty() ? s_titre : titre));
    // A box that shows no caption is still named, by the program.
    if (titreVide)
        box.setAccessibleName(s_titre);
    switch (icone) {
    case Icone::Aucune: box.setIcon(QMessageBox::NoIcon); break;
    case Icone::Avertissement: box.setIcon(QMessageBox::Warning); break;
    case Icone::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case Icone::Question: box.setIcon(QMessageBox::Question); break;
    }
    switch (boutons) {
    case Boutons::Ok:
        // Enter and Esc both close a box whose only button is OK.
        box.setStandardButtons(QMessageBox::Ok);
        // Set after the standard buttons, because Qt ignores a default or escape button that the
        // box does not hold yet.
        box.setDefaultButton(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Ok);
        break;
    case Boutons::OkAnnuler:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Ok);
        break;
    case Boutons::OuiNon:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        // No escape button is named: Qt gives Esc to the box's single No button, whichever button
        // is the default.
        box.setDefaultButton(QMessageBox::No);
        break;
    case Boutons::OuiNonDefautOui:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        break;
    }
    // Must exist before exec(). Declared after the box, it is destroyed before it, once the answer
    // has been taken.
    RetourDuFocus retour;
    return box.exec();
}

} // namespace rt
