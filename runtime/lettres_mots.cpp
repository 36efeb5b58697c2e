/*
 * Builds the string on the first call and returns the same object by reference afterwards.
 */
#include "runtime/lettres_mots.h"

namespace rt {

const QString& lettresDeMot()
{
    static const QString lettres = QStringLiteral(
        "0123456789AZERTYUIOPMLKJHGFDSQWXCVBNazertyuiopmlkjhgfdsqwxcvbn"
        "ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖÙÚÛÜÝßàáâãäæçèéêëìíîïðñòóôõöùúûüýþÿ'-");
    return lettres;
}

} // namespace rt
