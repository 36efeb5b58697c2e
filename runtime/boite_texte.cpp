/*
 * Holds a text box's contents in two forms: LF inside the widget's document, CR LF for callers.
 * Setting text converts it one way and reading an editable box converts it back, while a read-only
 * box answers from a stored copy. Text added while the box is editable passes through a filter
 * hooked to the document's change signal.
 */
#include "runtime/boite_texte.h"

#include "runtime/cp1252.h"

#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace rt {

QString versLF(const QString& t)
{
    QString r = t;
    // Pairs go first: with lone CRs replaced before them, "a\r\nb" would gain a second line end.
    r.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    r.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return r;
}

QString versCRLF(const QString& t)
{
    QString r = versLF(t);
    r.replace(QChar(QChar::ParagraphSeparator), QLatin1Char('\n'));
    r.replace(QChar(QChar::LineSeparator), QLatin1Char('\n'));
    r.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return r;
}

BoiteTexte::BoiteTexte(QWidget* parent, const QString& nom) : QPlainTextEdit(parent)
{
    setObjectName(nom);
    setContextMenuPolicy(Qt::NoContextMenu);
    setTabChangesFocus(true);
    viewport()->setCursor(Qt::ArrowCursor);
    connect(document(), &QTextDocument::contentsChange, this,
            [this](int position, int, int ajoutes) { filtrer(position, ajoutes); });
}

void BoiteTexte::filtrer(int position, int ajoutes)
{
    // The insertText below signals a change again; the flag stops that re-entry.
    if (m_filtrage || ajoutes <= 0 || isReadOnly())
        return;
    m_filtrage = true;
    QTextDocument* doc = document();
    int fin = position + ajoutes;
    for (int i = position; i < fin; ++i) {
        const QChar c = doc->characterAt(i);
        if (c.isNull() || c == QChar::ParagraphSeparator || c == QChar::LineSeparator
            || c == QLatin1Char('\n') || octet1252(c) >= 0)
            continue;
        // A character outside the 16-bit range takes two positions.
        const int largeur = (c.isHighSurrogate() && doc->characterAt(i + 1).isLowSurrogate()) ? 2 : 1;
        QTextCursor curseur(doc);
        curseur.setPosition(i);
        curseur.setPosition(i + largeur, QTextCursor::KeepAnchor);
        curseur.insertText(QStringLiteral("?"));
        // A surrogate pair shrinks to one "?": with position 4 and 3 added, fin drops from 7 to 6.
        fin -= largeur - 1;
    }
    m_filtrage = false;
}

bool BoiteTexte::canInsertFromMimeData(const QMimeData* source) const
{
    return !isReadOnly() && source && source->hasText();
}

void BoiteTexte::insertFromMimeData(const QMimeData* source)
{
    if (!canInsertFromMimeData(source))
        return;
    // Through the cursor, as typed text goes: the filter above sees it.
    insertPlainText(versLF(source->text()));
}

QString BoiteTexte::texte() const
{
    // Locked, the caller gets back exactly what it set, unfiltered.
    if (isReadOnly())
        return m_modele;
    // toPlainText() would turn no-break spaces into blanks: the raw text
    // keeps every character.
    return versCRLF(document()->toRawText());
}

void BoiteTexte::setTexte(const QString& texte)
{
    m_modele = texte;
    setPlainText(versLF(texte));
}

void BoiteTexte::setVerrouille(bool verrouille)
{
    // Taken before setReadOnly, since afterwards texte() would return the old m_modele and lose
    // the edits.
    if (verrouille)
        m_modele = texte();
    setReadOnly(verrouille);
}

} // namespace rt
