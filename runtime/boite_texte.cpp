#include "runtime/boite_texte.h"

namespace rt {

QString versLF(const QString& t)
{
    QString r = t;
    r.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    r.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return r;
}

QString versCRLF(const QString& t)
{
    QString r = versLF(t);
    r.replace(QChar(0x2029), QLatin1Char('\n'));
    r.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return r;
}

BoiteTexte::BoiteTexte(QWidget* parent, const QString& nom) : QPlainTextEdit(parent)
{
    setObjectName(nom);
    setContextMenuPolicy(Qt::NoContextMenu);
    setTabChangesFocus(true);
    viewport()->setCursor(Qt::ArrowCursor);
}

QString BoiteTexte::texte() const
{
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
    if (verrouille)
        m_modele = texte();
    setReadOnly(verrouille);
}

} // namespace rt
