/*
 * Three independent fillers assign the shared strings that the exercises search or draw from.
 * liste_articles and liste_prepositions write the same string, so whichever ran last decides the
 * list in force. remplir_mots_joker has a string of its own and disturbs neither.
 */
#include "games/listes_mots.h"

#include "app/etat.h"

namespace tav {

// Each piece after the first starts with a word and every piece ends with
// a blank, so the pieces join without doubling a blank.

void liste_articles()
{
    // A word added here needs its own closing blank even at the end of a piece: "all " and "he "
    // join as "all he ", while "all" and "he " would fuse into "allhe " and both words would be
    // lost to a search.
    g.liste_mots_outils = QStringLiteral(" a an the a I you he she it we they thus that such when each either some any many few all ")
                          + QStringLiteral("he which its yourself everyone everybody anyone anybody ")
                          + QStringLiteral("my mine us our ours your yours his hers them him I me ")
                          + QStringLiteral("her their theirs who whom whose whoever whomever whosever ")
                          + QStringLiteral("other otherwise ");
}

void liste_prepositions()
{
    g.liste_mots_outils =
        QStringLiteral(" by down during except for from in inside into like near of off on since to toward through under until ")
        + QStringLiteral("above about across after against along among around at before behind below beneath beside between ")
        + QStringLiteral("till unless until what when where whether while why either neither not up upon with within ")
        + QStringLiteral("and after although as because before but how if nor once or since so that though ")
        + QStringLiteral("slowly very where whence ever immediately almost thus wisely perhaps no more most ")
        + QStringLiteral("and but or however nevertheless neither nor where when after while because if unless since whether ");
}

void remplir_mots_joker()
{
    // Repeats take up places of their own: marriage stands at three positions, cellar at one.
    // Removing a repeat therefore shifts the nouns behind it and changes what a given position
    // yields.
    g.mots_joker =
        QStringLiteral(" balcony building cellar chamber fireplace light match ash ashes heat coal hot heating heat flame hearth ")
        + QStringLiteral("butter sweet candy chocolate jam cream pancake dessert sweet song singing trumpet violin cello sing singer ")
        + QStringLiteral("anniversary brother marriage bridegroom bride married father boy fellow grandmother grandpa grandfather "
                         "Mummy Mum husband marriage marriage wedding baby cousin child husband family wife daughter son brother ");
}

} // namespace tav
