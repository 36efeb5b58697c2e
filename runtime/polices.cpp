/*
 * Registers application-wide substitutes that Qt's font matching uses when a family is missing, so
 * the call should come before the forms choose their fonts.
 */
#include "runtime/polices.h"

#include <QFont>

namespace rt {

void installer_substitutions_polices()
{
    QFont::insertSubstitution(QStringLiteral("Comic Sans MS"), QStringLiteral("Comic Neue"));
    QFont::insertSubstitution(QStringLiteral("Comic Sans Ms"), QStringLiteral("Comic Neue"));
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
}

} // namespace rt
