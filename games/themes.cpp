/*
 * Holds a fixed table of vocabulary strings and copies it into the shared state g, where the rest
 * of the program reads it. The table is private to this file and is built at the first request;
 * the one public function walks it and overwrites the matching entries of g.themes_intrus. Data
 * goes one way only: nothing here reads g back, so a later change to the shared entries never
 * reaches the table, and another call brings the built-in text back.
 */
#include "games/themes.h"

#include "app/etat.h"

#include <QString>
#include <array>

namespace tav {

namespace {

// Theme k is entry k - 1 here. The words keep their stored order and their
// repeats: both take part in the draws.
const std::array<QString, kThemesIntegres>& themes_integres()
{
    // Built once, at the first call, and kept until the program ends. Each string begins and ends
    // with a blank and has single blanks between words, so every word, the heading and the last
    // one included, stands between two blanks; a new row or word must keep this. For example, row
    // 3 opens with " heating light": "heating" is the heading, "light" its first word. "town hall"
    // in row 8 counts as "town" and "hall". The array has a fixed size: a row too many does not
    // compile, but a row too few compiles and leaves an empty string at the end, so
    // kThemesIntegres must change with the rows. The ç of "façade" needs the source to be read in
    // its right encoding.
    static const std::array<QString, kThemesIntegres> themes = {
        QStringLiteral(" house balcony building cellar chamber fireplace corridor hall residence stairs staircase façade front window attic loft rent house wall gate lounge lock bell roof pane window "), // 1
        QStringLiteral(" furniture cupboard sofa chair shelf armchair furniture carpet curtain seat stool footstool "), // 2
        QStringLiteral(" heating light match ash ashes heat coal hot heating heat flame hearth gas radiator heater stove "), // 3
        QStringLiteral(" food butter sweet candy chocolate jam cream pancake dessert sweet spinach delicacy cheese cake ham food bread soup victuals roast salt sugar fruit tart bread meat "), // 4
        QStringLiteral(" castle Lord knight crown duke duchess emperor majesty majestic noble prince princess queen king kingdom "), // 5
        QStringLiteral(" body beard skin lungs blood vein belly face eyes foot breast chest mouth gorge leg lip hand member chin moustache muscular muscle nose eye ear bone arm heart bodily body neck tooth finger toe back stomach liver forehead knee "), // 6
        QStringLiteral(" clothes overall cap dress knit jacket garment clothes up clothing raincoat coat trousers overcoat hat stand sweater pullover dress underwear apron sweater jumper hat boot helmet cap belt hat sock shoe file shirt nightdress blouse suit costume scarf glove "), // 7
        QStringLiteral(" town inn restaurant church fountain town hall panel part of town street alley pavement village "), // 8
        QStringLiteral(" agriculture campaign barn harvest farmer seed sow furrow tractor country field farmer cultivate fertilizer manure stable mow farmhouse farmer "), // 9
        QStringLiteral(" flower bouquet poppy bloom florist carnation rose tulip violet daffodil lilac orchid cornflower "), // 10
        QStringLiteral(" fruit almond banana cherry strawberry raspberry fruit grape nut orange peach pear apple "), // 11
        QStringLiteral(" tree birch bush forest poplar fir trunk oak cedar cypress elm "), // 12
        QStringLiteral(" hunt rifle hunter game miss track fowl gun shoot hunting shot "), // 13
        QStringLiteral(" farm donkey cow calf veal piglet goat cattle ox duck cat horse dog pig cock rabbit sheep mutton goose pork foal hen chicken chick "), // 14
        QStringLiteral(" wild camel lion wolf bear fox tiger buffalo mink hare squirrel leopard zebra monkey "), // 15
        QStringLiteral(" bird raven swallow sparrow seagull bird parrot pigeon canary magpie owl pheasant dove starling stork "), // 16
        QStringLiteral(" fish herring mackerel fish shark sardine salmon sole tuna trout eel cod "), // 17
        QStringLiteral(" insect bee spider ant insect fly mosquito butterfly bug grasshopper beetle moth dragonfly "), // 18
        QStringLiteral(" metal steel alloy aluminium silver bronze copper iron mercury metal metallic gold lead "), // 19
        QStringLiteral(" weather shower fog foggy cloud cloudy overcast thunderstorm rain dew temperature storm weather thunder earthquake wind misty flash of lightning lightning flake cold cold frost frost drop hail snow snow "), // 20
        QStringLiteral(" game ball balloon marble chess game play toy doll slide swing paperplane "), // 21
        QStringLiteral(" sports boxing race races ski wrestle football soccer slip slide gymnastics sports tennis bike "), // 22
        QStringLiteral(" space astronaut star rocket moon world planet satellite sun universe jupiter uranus "), // 23
        QStringLiteral(" number one hundred seven twenty two thousand ten eighteen nineteen seventeen tenth dozen nine number fifteen sixteen "), // 24
        QStringLiteral(" calendar autumn December summer winter January November spring season September "), // 25
        QStringLiteral(" profession butcher baker smith engineer joiner profession job tool worker workman fireman "), // 26
        QStringLiteral(" shopping buy display shop warehouse store tradesman dealer bargain merchandise money prize shop salesgirl sell sale purchase buyer boutique shop cashdesk till client customer buyer trade commerce "), // 27
        QStringLiteral(" mail address envelope dispatch postman mailman telegram cable stamp pillar letter postbox postmark "), // 28
        QStringLiteral(" state administration politician freedom mayor minister country politician policy political politics president republic citizen democracy delegate deputy election State government govern governor "), // 29
        QStringLiteral(" justice amend solicitor jury justice complaint prison prisoner lawcourt lawyer lawyer inquiry enquiry policeman judge judgement judge jurist lawyer "), // 30
        QStringLiteral(" army arm colonel cobat fight major flag native country troop regiment sabre sergeant soldier military General cannon captian "), // 31
        QStringLiteral(" virtue affectionate relation love anguish caress conscience fear disappointment emotion envy shame anxiety "), // 32
        QStringLiteral(" vice brutal defect hate impolite rude ungrateful jealous mean lie liar mockery proud arrogant lazy cruelty worry passion afraid mercy sadness "), // 33
        QStringLiteral(" cleanliness bath wash clean wipe clean clean sound healthy soap bathe service maintenance careful care toilet lavatory "), // 34
        QStringLiteral(" education bulletin report exercise book briefcase college pencil pen dictation school writing instruction teach practice exercise rubber teacher manual handbook professor break pen board table "), // 35
        QStringLiteral(" calculation estimating calculator centimetre division height kilogramme kilometre length measure meter square metre cubic metre metric operation weight "), // 36
        QStringLiteral(" information notify inform brochure communicate writer author newspaper paper journalism journalist poem poetry daily tell specialist journal novel "), // 37
        QStringLiteral(" geography volcano hill waste bleak cave grotto island mointain chain mountain hill country region top valley "), // 38
        QStringLiteral(" medecine ambulance doctor pain fever temperature flu heal cure hospital nursing sick illness sickness disease doctor medicament wound medicine suffering cough treatment "), // 39
        QStringLiteral(" music song singing trumpet violin cello sing singer concert flute guitar instrument musical musician music pianist piano drum "), // 40
        QStringLiteral(" family anniversary brother marriage bridegroom bride married father boy fellow grandmother grandpa grandfather Mummy Mum husband marriage marriage wedding baby cousin child husband family wife daughter son brother "), // 41
    };
    // The reference stays valid after the return because the array is static; with a plain local
    // array it would dangle.
    return themes;
}

} // namespace

// Needs no earlier call and can be repeated: each call writes the same texts at the same places,
// whatever a previous list left there. It writes by index without checking or resizing, so
// themes_intrus must already reach index 41. A QString assignment shares the characters until one
// side is modified, so the copies are cheap and editing an entry of g leaves the built-in text
// intact.
void remplir_themes_intrus()
{
    // Bound by reference: plain auto would copy the whole array of strings at each call.
    const auto& themes = themes_integres();
    // The shared table counts themes from 1 and the array from 0, hence the shift: k = 1 takes
    // themes[0], the house words, and k = 41 takes themes[40], the family words. The loop must
    // start at 1, since k = 0 would index before the array, and must include kThemesIntegres, or
    // the last theme would keep its old content.
    for (int k = 1; k <= kThemesIntegres; ++k)
        g.themes_intrus[k] = themes[k - 1];
}

} // namespace tav
