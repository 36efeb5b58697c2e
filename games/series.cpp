/*
 * Supplies the built-in word series and cuts a series text into its words. The series are fixed
 * literals, several words to a text with a slash before, between and after them; one function
 * copies them into the shared state g, where they are numbered from 1, and records how many there
 * are. The other takes the text of one series and returns its words as a list, leaving out a last
 * word that nothing closes. It reads neither the table nor g, so it works on a text from elsewhere
 * too and needs no earlier call. Code that looks up a series in g does need the table to have been
 * copied first.
 */
#include "games/series.h"

#include "app/analyse.h"
#include "app/etat.h"

namespace tav {

namespace {

// Index i + 1 of the table is kSeries[i]. The words are as they are shown,
// capitals included; a few series are irregular and kept so: 46 holds seven
// words, 109, 139, 151, 187, 293, 294, 328 and 342 an empty slot, 342 and
// 397 one word twice.
constexpr const char16_t* kSeries[kSeriesIntegrees] = {
    // 1-5
    u"/am/an/as/at/be/by/",
    u"/do/go/he/if/in/is/",
    u"/it/me/my/no/of/Oh/",
    u"/on/or/so/to/up/us/",
    u"/all/and/any/are/arm/ask/",
    // 6-10
    u"/bad/bar/bed/big/bin/bit/",
    u"/box/boy/bug/but/can/cat/",
    u"/cry/cut/day/did/dir/dog/",
    u"/dry/end/etc/eye/far/fee/",
    u"/few/fix/fly/for/get/God/",
    // 11-15
    u"/got/gut/had/has/hat/him/",
    u"/hip/his/hot/how/inn/its/",
    u"/law/lee/leg/let/lie/low/",
    u"/man/may/men/new/nor/not/",
    u"/now/off/old/one/our/out/",
    // 16-20
    u"/own/pay/pen/per/pin/put/",
    u"/ran/rid/rum/run/sat/saw/",
    u"/say/sea/see/set/sir/sit/",
    u"/arch/area/arm/armor/army/art/",
    u"/bait/bald/ball/bank/bark/barn/",
    // 21-25
    u"/base/bay/beam/bed/bee/beg/",
    u"/best/bike/bill/boil/bolt/bow/",
    u"/bowl/bump/burp/bush/bust/busy/",
    u"/base/cape/card/care/cart/case/",
    u"/cash/clan/claw/clay/clot/coal/",
    // 26-30
    u"/coat/code/coil/coin/coma/cone/",
    u"/cook/cork/cost/cyst/dash/date/",
    u"/dawn/deaf/defy/dial/dive/dome/",
    u"/dose/doze/drop/duel/dull/dune/",
    u"/easy/else/emit/even/evil/exile/",
    // 31-35
    u"/face/fair/fame/fare/fate/feed/",
    u"/feel/fern/file/film/flat/flow/",
    u"/bark/base/foal/free/gang/gash/",
    u"/gate/goal/golf/good/gulf/gull/",
    u"/hair/hall/ham/harp/have/herd/",
    // 36-40
    u"/high/hip/hive/horse/hold/home/",
    u"/hoof/hook/hoot/horn/hot/howl/",
    u"/ink/iris/item/jack/jam/jazz/",
    u"/join/judo/jury/key/kiss/knit/",
    u"/lace/lake/lama/lane/last/law/",
    // 41-45
    u"/lawn/lay/lazy/lead/leak/left/",
    u"/lemur/liar/lick/lie/like/limp/",
    u"/loan/lobe/look/loop/Lord/low/",
    u"/maid/male/man/mane/map/mark/",
    u"/mast/mat/mate/May/meat/melt/",
    // 46-50
    u"/menu/mess/mill/mine/mink/mint/Miss/",
    u"/Mafia/magic/maid/major/make/many/",
    u"/minor/minus/model/money/monk/mood/",
    u"/tyrant/udder/ugly/under/unit/unity/",
    u"/watch/wave/weak/week/well/when/",
    // 51-55
    u"/when/whip/wide/wife/will/wind/",
    u"/worry/worse/wrap/wreck/yard/year/",
    u"/yield/yours/zebra/aboard/about/above/",
    u"/abroad/abrupt/absorb/absurd/abuse/accent/",
    u"/across/action/actor/actual/adapt/adjust/",
    // 56-60
    u"/adjust/adopt/adult/adverb/advise/aerial/",
    u"/affect/afford/after/again/agency/agree/",
    u"/agreed/alert/enable/along/amber/ambush/",
    u"/among/anger/angle/angry/ankle/annoy/",
    u"/annul/apart/appeal/apple/apply/April/",
    // 61-65
    u"/arcade/argue/arise/arrow/aside/asleep/",
    u"/aspect/asthma/atomic/attack/attain/attend/",
    u"/attend/audit/avenge/avenue/avoid/bacon/",
    u"/battle/beach/beard/beast/beggar/belief/",
    u"/belly/below/benign/berry/better/Bible/",
    // 66-70
    u"/biceps/birch/birth/bishop/black/blade/",
    u"/blame/blank/bleed/blind/block/blood/",
    u"/bloom/blunt/board/bodily/boring/botany/",
    u"/bother/boxing/braces/brain/brake/brave/",
    u"/bread/break/breast/breath/brick/bride/",
    // 71-75
    u"/bring/brisk/brook/broom/broth/brown/",
    u"/bruise/brush/brutal/bubble/buckle/budder/",
    u"/build/bulky/burden/burst/button/buyer/",
    u"/bypass/cabin/cable/camera/candle/cannon/",
    u"/carbon/caress/carpet/catch/cause/caviar/",
    // 76-80
    u"/cavity/centre/chain/chair/chaos/charm/",
    u"/check/cheek/cheer/cheese/chess/chest/",
    u"/child/choir/cigar/claim/class/clause/",
    u"/clean/clear/clergy/client/climb/cloth/",
    u"/cloud/clutch/coach/coast/cocoa/codify/",
    // 81-85
    u"/coffin/colon/colony/comma/common/consul/",
    u"/convex/convoy/corpse/costs/couch/cough/",
    u"/count/couple/cover/crack/crane/crash/",
    u"/crater/cream/create/creep/crime/cross/",
    u"/crowd/cruel/crunch/curse/cycle/dagger/",
    // 86-90
    u"/daily/damage/dance/death/decay/decree/",
    u"/deduct/defuse/degree/delay/delete/depth/",
    u"/design/despot/devil/diesel/digit/dirty/",
    u"/diver/divert/divine/docks/doctor/double/",
    u"/doubt/dozen/draft/drama/drawer/dream/",
    // 91-95
    u"/dress/drill/drink/drive/drown/eagle/",
    u"/early/earth/easily/eczema/effect/eighty/",
    u"/either/elbow/eleven/embers/emblem/embryo/",
    u"/emerge/empire/empty/enemy/engage/enjoy/",
    u"/Eskimo/esteem/evolve/exceed/except/excess/",
    // 96-100
    u"/exodus/exotic/expand/expect/expert/extent/",
    u"/faint/faking/false/family/famine/farmer/",
    u"/farmer/fasten/favored/ferry/fetch/field/",
    u"/fight/filing/filter/final/flame/flash/",
    u"/float/floor/flour/flute/fodder/foetus/",
    // 101-105
    u"/funnel/funny/furfur/furrow/father/gadget/",
    u"/galaxy/gallop/garden/genius/greater/giant/",
    u"/girdle/glance/glass/glider/glove/goods/",
    u"/goose/gorge/grant/grape/grass/grave/",
    u"/gravel/gravy/grease/greedy/Greek/green/",
    // 106-110
    u"/greet/grief/grind/grocer/groove/gross/",
    u"/group/grumpy/guard/guest/guide/gutter/",
    u"/habit/handle/happy/harass/hasty/hated/",
    u"/healer/heart/heaven/heavy//hermit/hernia/",
    u"/heroic/heroin/hoard/hoarse/hoecake/holder/",
    // 111-115
    u"/honey/horse/hotel/house/human/hunter/",
    u"/hurry/ideal/image/impact/import/incest/",
    u"/incite/indeed/induce/inject/inner/insert/",
    u"/insult/intact/intend/invade/invite/invoke/",
    u"/kiosk/knife/knock/laborer/ladder/ladies/",
    // 116-120
    u"/lagoon/lament/larynx/laugh/leader/learn/",
    u"/lease/least/leave/legal/legend/lemon/",
    u"/lentil/lesson/level/libido/light/limit/",
    u"/linear/linker/liquid/litter/little/lively/",
    u"/liver/lizard/local/locate/lodger/loose/",
    // 121-125
    u"/loosen/lorry/lotion/lounge/lower/lungs/",
    u"/magnet/mammal/maniac/manure/marble/March/",
    u"/margin/marry/martyr/match/mature/means/",
    u"/medium/melon/melted/member/mental/mercy/",
    u"/merry/metal/metric/middle/mirage/mirror/",
    // 126-130
    u"/mishap/model/modest/money/month/moral/",
    u"/morale/mortar/mosaic/mosque/motive/motor/",
    u"/motto/mouse/mouth/moving/murder/music/",
    u"/mutual/muzzle/naked/narrow/nation/native/",
    u"/navel/needy/nerve/never/nibble/nickel/",
    // 131-135
    u"/niece/night/ninety/noise/north/notify/",
    u"/notion/novel/novice/nudist/nurse/oasis/",
    u"/ocean/offer/often/olive/onion/opaque/",
    u"/opera/orange/order/organ/origin/owner/",
    u"/paint/panic/pants/paper/parade/parcel/",
    // 136-140
    u"/party/pasta/patent/patrol/patron/peace/",
    u"/peach/peanut/pearl/pebble/pedal/photo/",
    u"/policy/polish/poppy/porous/porter/poster/",
    u"/point//pound/power/praise/preach/press/",
    u"/price/pride/print/proud/prove/pulley/",
    // 141-145
    u"/pulse/pupil/puppet/purify/purse/python/",
    u"/quarry/queen/query/quota/rabbit/rabies/",
    u"/racism/racket/radio/rainy/raise/ramble/",
    u"/racial/range/ransom/rapid/ratify/ration/",
    u"/raven/reach/reader/ready/recall/recent/",
    // 146-150
    u"/recoil/reform/regard/régimlet/regret/relief/",
    u"/remain/remedy/renew/repair/report/resort/",
    u"/retina/reveal/revolt/right/rigid/river/",
    u"/roast/robot/round/route/rowing/rubber/",
    u"/rudder/ruins/ruler/runner/rustic/rusty/",
    // 151-155
    u"/safety/salad/saliva/salty//sandal/sauce/",
    u"/saving/savor/scale/scarf/scene/scent/",
    u"/sector/seize/senate/serene/serve/settle/",
    u"/shake/shall/shame/share/shark/sharp/",
    u"/slowly/slump/smell/smile/smith/smoke/",
    // 156-160
    u"/smoked/snack/snail/snake/sober/social/",
    u"/solemn/solid/solve/sonata/sordid/sound/",
    u"/source/south/Spain/speed/spell/spend/",
    u"/sphere/spice/spill/spiral/split/spoil/",
    u"/spoils/spongy/spoon/spring/squint/stable/",
    // 161-165
    u"/stage/stamp/stand/start/State/static/",
    u"/steal/steam/steel/steep/steer/steppe/",
    u"/stereo/stern/stick/sticky/stiff/still/",
    u"/sting/stink/stone/stork/storm/strait/",
    u"/straw/street/strict/strip/stripe/studio/",
    // 166-170
    u"/study/stuff/stupor/style/submit/subtle/",
    u"/sugar/sultan/summer/sunny/swamp/swear/",
    u"/study/sweat/sweep/sweet/swing/sword/",
    u"/syntax/table/tailor/talent/taste/tattoo/",
    u"/teach/teapot/teeth/telex/temple/tennis/",
    // 171-175
    u"/abolish/abrupt/abscess/absent/accent/accept/",
    u"/accept/access/account/accuse/achieve/acrobat/",
    u"/across/acrylic/action/active/speech/adjust/",
    u"/permit/almond/always/amateur/amnesia/amnesty/",
    u"/amount/anaemia/anarchy/anatomy/anchor/animal/",
    // 176-180
    u"/animate/anomaly/answer/appoint/approve/archaic/",
    u"/arrest/arrive/article/artist/aspirin/assert/",
    u"/austere/author/autopsy/aviator/bakery/balance/",
    u"/balloon/banana/bandage/bandit/banker/banquet/",
    u"/baptism/barber/basket/battery/battle/bearer/",
    // 181-185
    u"/beauty/beetle/before/behave/behind/belong/",
    u"/between/beyond/bikini/binary/bitter/bivouac/",
    u"/bladder/blister/blocked/bloody/blouse/blow/",
    u"/boarder/boiling/boring/borrow/bottle/bouquet/",
    u"/bridge/brigade/brittle/broken/broker/bronze/",
    // 186-190
    u"/brooch/bubble/budget/builder/burden/bushel/",
    u"/branch/breast/breath//butter/button/buzzer/",
    u"/cabinet/calcium/calorie/camera/Canada/cancel/",
    u"/cancer/candle/capsize/caption/capture/career/",
    u"/caress/carpet/carrot/cartoon/castle/cattle/",
    // 191-195
    u"/cellar/chamber/chance/change/channel/chapel/",
    u"/charity/cheeky/cheese/cherry/chicken/cholera/",
    u"/church/cinema/circle/circuit/circus/citizen/",
    u"/clarify/client/closed/clothes/clumsy/coarse/",
    u"/coastal/coconut/coffee/collar/collect/college/",
    // 196-200
    u"/colors/comedy/command/compact/complex/conceal/",
    u"/conical/connect/consent/consign/contact/contest/",
    u"/convert/cooker/cooking/copious/copper/costly/",
    u"/cotton/council/counter/country/couple/course/",
    u"/cousin/create/credit/cruelty/cruise/crystal/",
    // 201-205
    u"/custom/cutlet/damage/dancer/danger/darken/",
    u"/decade/decide/decimal/declare/defame/defeat/",
    u"/defect/defend/define/deflate/degrade/degree/",
    u"/deprive/descent/design/desire/detail/detect/",
    u"/detour/devalue/devoted/differ/digest/dilute/",
    // 206-210
    u"/diploma/direct/disarm/discern/disdain/disgust/",
    u"/dismiss/disobey/display/divide/divorce/docker/",
    u"/doctor/donkey/double/doubts/draught/drawer/",
    u"/flight/flipper/florist/flower/folder/follow/",
    u"/foreign/forest/forever/forget/formal/format/",
    // 211-215
    u"/former/formula/fourth/France/freezer/French/",
    u"/gaseous/gastric/genuine/geology/German/gesture/",
    u"/granny/granule/gravity/Greece/grenade/grimace/",
    u"/ground/growth/guilty/guitar/hairdo/hammer/",
    u"/handful/handle/hanger/happen/hardly/harmful/",
    // 216-220
    u"/harmful/harmony/harness/harpoon/harvest/hawker/",
    u"/health/heating/hectares/hectic/height/helmet/",
    u"/hinder/harpoon/hollow/homage/homonym/honest/",
    u"/honors/hormone/horror/hostage/hostile/hunger/",
    u"/hungry/husband/hygiene/iceberg/ignore/illegal/",
    // 221-225
    u"/imagine/implore/import/impress/impulse/income/",
    u"/inertia/inflict/inform/inhuman/finished/initial/",
    u"/injury/inland/inquire/insect/inside/inspect/",
    u"/insulin/insure/intense/invent/invest/invite/",
    u"/Islamic/island/isolate/jacket/jaundice/joiner/",
    // 226-230
    u"/fencing/ferment/fertile/fianceé/fiction/figure/",
    u"/knight/lacquer/lateral/lawsuit/lawyer/leaded/",
    u"/mansion/margin/market/Marxism/matador/medical/",
    u"/meeting/melody/memory/mending/mercury/merely/",
    u"/lobster/located/lounge/lovely/lumbago/luxury/",
    // 231-235
    u"/mirror/misery/missile/mission/mobile/mockery/",
    u"/muscle/museum/musical/mussel/mutton/mutual/",
    u"/mystery/namely/napkin/narrow/nature/nausea/",
    u"/nuclear/number/object/obtain/occupy/office/",
    u"/division/divorce/doctrine/dogmatic/dolphin/downfall/",
    // 236-240
    u"/elegance/elegant/embassy/embrace/emigrant/emperor/",
    u"/emulsion/enclose/endorse/enforce/engineer/enlarge/",
    u"/eternal/eternity/euphoric/evacuate/evening/example/",
    u"/example/excavate/exchange/excited/exclaim/execute/",
    u"/foreman/forever/forgery/forgive/formerly/fortune/",
    // 241-245
    u"/founder/fraction/fracture/fragile/fragment/freedom/",
    u"/freezer/freight/friendly/fritter/function/funeral/",
    u"/furious/furnish/gangrene/gangster/general/generous/",
    u"/genetics/genuine/geometry/Germany/glorify/glorious/",
    u"/hateful/heading/hearing/heating/heavenly/heiress/",
    // 246-250
    u"/hepatitis/hermetic/herring/hooligan/hopeful/horrible/",
    u"/however/humanity/humidity/humorous/Hungary/husband/",
    u"/hygienic/hypnosis/identify/identity/ideology/illegal/",
    u"/illusion/imagine/imitate/immense/immortal/immunity/",
    u"/down/governor/graceful/graduate/grandpa/greenery/",
    // 251-255
    u"/guerilla/hammock/handbag/handicap/immunize/imprison/",
    u"/impurity/incident/included/indecent/infernal/inherit/",
    u"/innocent/innovate/insolent/insomnia/inspire/install/",
    u"/install/instinct/institute/insured/interior/interval/",
    u"/interval/intrepid/intrigue/intention/invalid/invasion/",
    // 256-260
    u"/inventor/invoice/irrigate/irritate/direction/Italian/",
    u"/January/jealous/journey/kangaroo/kitchen/laborers/",
    u"/landing/lantern/latitude/laborers/learning/leather/",
    u"/legality/leopard/library/lifeboat/lifeless/lipstick/",
    u"/liqueur/literal/literary/live/liven/locality/",
    // 261-265
    u"/machine/magnetic/maintain/majestic/manager/manicure/",
    u"/marathon/marking/married/massage/material/maturity/",
    u"/maximum/measles/measure/mediate/mediocre/meeting/",
    u"/membrane/mention/meridian/message/metallic/militant/",
    u"/military/militate/million/minimum/mistake/mixture/",
    // 266-270
    u"/mobility/mobilize/modesty/molecule/monarchy/monopoly/",
    u"/monster/monthly/morning/motivate/mouthful/monarchy/",
    u"/partner/passion/passport/pastime/paternal/patient/",
    u"/silicon/sincere/singing/singular/sinister/skeleton/",
    u"/speaker/special/specific/specimen/spelling/spinach/",
    // 271-275
    u"/splendid/sponsor/squadron/squirrel/stadium/starter/",
    u"/starter/station/stencil/stocking/stomach/storage/",
    u"/strategy/strength/stretch/striped/stubborn/student/",
    u"/stuffed/stutter/subject/subsidy/succeed/success/",
    u"/suffice/sugared/suicide/superior/support/suppose/",
    // 276-280
    u"/require/resident/respect/restrict/retired/revalue/",
    u"/revision/rigorous/robbery/romantic/sabotage/retired/",
    u"/sanitary/sardine/satisfy/saturate/sausage/savannah/",
    u"/milkier/cafeséhers/ferries/premier/derriere/janeiro/",
    u"/savings/sciatica/science/scorpion/seagull/sedative/",
    // 281-285
    u"/seventh/several/shameful/sharpen/shipper/shocking/",
    u"/shooting/shortage/shorten/shortly/skilful/slacken/",
    u"/teaspoon/teenager/televise/tenacity/tend/tentacle/",
    u"/triangle/triumph/trolley/trouble/troubles/trumpet/",
    u"/velocity/venereal/version/vertical/vexation/victory/",
    // 286-290
    u"/village/vinegar/violence/violent/virtual/virtuoso/",
    u"/visible/visitor/vitality/vitamin/vocation/voucher/",
    u"/absolute/abundance/accident/accuracy/acoustic/purchase/",
    u"/activity/actually/addicted/adequate/adjective/aeroplane/",
    u"/assemble/assembly/assistant/asterisk/astonish/astrology/",
    // 291-295
    u"/bookshop/boulevard/bracelet/breakdown/breathing/brilliant/",
    u"/carnival/carriage/cartilage/cassette/cataclysm/catholic/",
    u"/carnival//certainty/challenge/charming/chemical/chilblain/",
    u"/chlorine/circulate/classical/cleaning//clothing/coalition/",
    u"/collapse/colored/coloring/committee/communism/community/",
    // 296-300
    u"/condition/consider/consonant/constant/consumer/continual/",
    u"/continue/contract/contrast/convince/corrosion/courteous/",
    u"/cultivate/cupboard/currency/darkness/daughter/deadlock/",
    u"/December/decision/decisive/decorate/decrease/deduction/",
    u"/deficient/definite/deflation/dehydrate/deliberate/delicate/",
    // 301-305
    u"/delicate/delighted/delinquent/delivery/deodorant/depressed/",
    u"/describe/desecrate/detailed/detection/detective/detention/",
    u"/determine/diameter/diarrhoea/dictator/difficult/diminish/",
    u"/diphtheria/diplomacy/diplomat/discount/discover/discovery/",
    u"/discreet/dishonest/disinfect/dismount/disorder/dispatch/",
    // 306-310
    u"/dissident/dissolve/distance/distract/district/distrust/",
    u"/diversify/divorced/dizziness/document/dominate/downhill/",
    u"/drafting/dressing/duration/dynamism/dynamite/earnings/",
    u"/economic/editorial/effective/efficient/elephant/elevator/",
    u"/elocution/eloquence/embroider/emigrant/emigrate/emotional/",
    // 311-315
    u"/employed/employee/employer/endurance/engineer/engraving/",
    u"/everyday/evolution/excellent/exchange/exciting/exclusive/",
    u"/framework/frequent/friendly/frighten/frostbite/function/",
    u"/furniture/gardener/gatepost/genealogy/generator/generous/",
    u"/graceful/grateful/guardian/gratitude/greeting/guard/",
    // 316-320
    u"/hospital/humorous/humiliate/hydraulic/hypnotism/hypocrisy/",
    u"/impatient/impetuous/importer/hypnotism/improvise/inactive/",
    u"/inflation/ingenuous/injection/innocent/inorganic/insolence/",
    u"/inspector/instruct/integrity/intensity/intensive/intercept/",
    u"/lavatory/lawcourt/lemonade/lethargic/leukaemia/lifeboat/",
    // 321-325
    u"/luxurious/magazine/mainland/majority/mandarin/mandatory/",
    u"/manoeuvre/marriage/mainland/mattress/maturity/mayor/",
    u"/mealtime/meanwhile/mechanic/mechanics/mediator/medicine/",
    u"/medicine/mentality/mercenary/merchant/midnight/migraine/",
    u"/military/miniature/minister/minority/mistrust/moderate/",
    // 326-330
    u"/monastery/monetary/monopoly/monument/morality/mortality/",
    u"/mortgage/mosquito/motorcar/mourning/moustache/mortality/",
    u"/multiply/mushroom/musician//national/navigator/converge/",
    u"/normally/northern/notebook/notoriety/November/nowadays/",
    u"/obedient/objective/obsession/occasion/offensive/official/",
    // 331-335
    u"/offspring/ointment/omelette/omission/opponent/opportune/",
    u"/opposite/oppressed/optician/optimist/organizer/original/",
    u"/original/oscillate/outdated/outgoing/outward/overdraw/",
    u"/overseas/overtake/overwork/painting/parachute/paradise/",
    u"/parallel/paralysis/partition/passport/password/patience/",
    // 336-340
    u"/patrimony/patriarch/pavement/peaceful/pendulum/perforate/",
    u"/periphery/perpetual/persevere/personal/physical/physicist/",
    u"/platform/pleasure/plugging/pneumonia/politics/populated/",
    u"/position/positive/possible/postcard/postmark/potential/",
    u"/included/increase/incurable/incursion/indebted/indicate/",
    // 341-345
    u"/landowner/landslide/language/laughter/lightning/likewise/",
    u"/multiply//negation/negation/negative/neurology/nonsense/",
    u"/powerless/precious/precipice/precisely/precision/pregnancy/",
    u"/pregnant/pressure/primitive/principle/probably/proclaim/",
    u"/professor/programmer/progress/projector/propeller/property/",
    // 346-350
    u"/prototype/pseudonym/punctual/purchase/quantity/question/",
    u"/quotation/radiation/radiator/radio/railroad/raincoat/",
    u"/rational/rationing/receipts/receiver/recently/reception/",
    u"/recovery/rectangle/reduction/reference/register/regulate/",
    u"/rejoicing/relation/relative/reliable/religious/remember/",
    // 351-355
    u"/remember/renounce/repayment/republic/research/resemble/",
    u"/resistor/resources/retailer/rucksack/sacrifice/sacrilege/",
    u"/saleable/sanctuary/satellite/Saturday/saucepan/schooling/",
    u"/scientist/scissors/scorpion/Scotland/scramble/sculptor/",
    u"/sculpture/seasonal/secondary/secretion/seduction/sellable/",
    // 356-360
    u"/sensible/sentence/separate/shipment/shopping/shoulder/",
    u"/showroom/signpost/simplify/simulate/slaughter/slippery/",
    u"/sumptuous/sunshade/sunstroke/superior/superpose/supervise/",
    u"/sumptuous/supplier/suppress/supremacy/surprise/surprised/",
    u"/survivor/suspicion/syllable/symbolic/sympathy/symposium/",
    // 361-365
    u"/indicator/indirect/industry/infection/infinite/infirmary/",
    u"/interest/interpret/interview/intimate/intrusion/invention/",
    u"/tomorrow/tormented/tradition/training/transfer/transmit/",
    u"/traveler/treasure/treasurer/treatment/tropical/trousers/",
    u"/stubborn/stupidity/submarine/subtitles/successor/suddenly/",
    // 366-370
    u"/appreciate/aquamarine/archeology/aristocrat/arithmetic/asparagus/",
    u"/amplifier/annulment/anonymous/antibiotic/antiquity/antiseptic/",
    u"/instructor/instrument/insulation/insurance/interstate/interrupt/",
    u"/intervene/interview/intestine/intimidate/intonation/invariable/",
    u"/influence/initiative/injustice/innocence/insolvent/inspection/",
    // 371-375
    u"/influence/literature/litigation/liveliness/locksmith/loneliness/",
    u"/malevolent/manipulate/masculine/meanwhile/mechanical/mediation/",
    u"/member/messenger/microscope/misfortune/monotonous/morphology/",
    u"/negotiator/neighbors/neutralize/nightclub/nightmare/nomination/",
    u"/stubborn/stupidity/submarine/subtitles/successor/suddenly/",
    // 376-380
    u"/peninsula/perfumery/permanent/perplexed/philosophy/photocopy/",
    u"/notepaper/numerical/nutritious/number/economic/photocopy/",
    u"/poisonous/policeman/political/politician/pollution/perplexed/",
    u"/president/pretended/privileged/procedure/procession/processor/",
    u"/productive/profitable/projectile/pronounce/propaganda/proportion/",
    // 381-385
    u"/recovered/reduction/reference/reflection/regression/relaxation/",
    u"/remainder/remarkable/removable/renovation/replenish/represent/",
    u"/repression/repulsive/reputation/respected/retirement/rheumatism/",
    u"/supersonic/supplement/suppleness/surcharge/surprising/surrender/",
    u"/stupidity/submission/subscribe/subscriber/subsidize/substance/",
    // 386-390
    u"/substitute/successive/sunflower/suspension/suspicion/suspicious/",
    u"/stagnancy/starboard/statement/strangling/stretcher/structure/",
    u"/threshold/timetable/tolerance/toxicology/trademark/transform/",
    u"/transform/transient/translate/transport/traumatize/treatment/",
    u"/tremendous/underline/underpass/underwear/underworld/unexpected/",
    // 391-395
    u"/unfaithful/unhealthy/universal/unoccupied/unofficial/unpleasant/",
    u"/unpopular/unpunished/unskilled/unstitch/vaccinate/valuables/",
    u"/therefore/thickness/thinkable/tremendous/thoughtful/thousandth/",
    u"/valuation/variation/vegetation/versatile/vibration/violation/",
    u"/visibility/voluntary/wallpaper/Wednesday/wholesale/witchcraft/",
    // 396-400
    u"/smuggling/solidarity/somersault/sometimes/southeast/specialist/",
    u"/infallible/infinitive/inflexible/influence/instructor/instructor/",
    u"/secretary/seductive/selection/instructor/negative/sensitive/",
    u"/premature/prescribe/variation/presidency/propulsion/Protestant/",
    u"/system/teacher/technical/technician/technocrat/therefore/",
    // 401-404
    u"/impregnate/impresario/impressive/importance/imprudence/inaugurate/",
    u"/housework/Hungarian/hurricane/illiterate/immediate/impossible/",
    u"/department/departure/dependent/deplorable/detention/detonation/",
    u"/favorable/financial/financing/finishing/fireworks/fisherman/",
};

} // namespace

// Writes slots 1 to kSeriesIntegrees of the list in g and then the count, so a second call puts
// the built-in texts back over whatever those slots held. Slots above that range are not cleared;
// only the count tells where the built-in series stop. To add a series, raise kSeriesIntegrees
// together with the table: with more literals than the constant allows, the array does not
// compile, while with fewer the places at the end are null pointers, which the loop would still
// copy and count as series.
void remplir_listes_discrimination()
{
    // The table counts from 0 and the list in g from 1, hence the i + 1: i = 0 puts
    // "/am/an/as/at/be/by/" in slot 1, and i = 45 puts the text from "menu" to "Miss" in slot 46.
    // Slot 0 is left untouched, and the list must accept indexes up to kSeriesIntegrees itself,
    // one more than the table's last index. No length is passed to fromUtf16, so it reads up to
    // the zero that ends a literal; the literals being UTF-16 already, accented letters arrive
    // unchanged. The QString holds its own copy of the text.
    for (int i = 0; i < kSeriesIntegrees; ++i)
        g.listes_discrimination[i + 1] = QString::fromUtf16(kSeries[i]);
    // With numbering from 1, the count is also the number of the last built-in series, so a loop
    // over them runs from 1 up to and including this value. Stopping one short, as with a list
    // that starts at 0, would miss the last series, the one that begins with "favorable". The
    // value is assigned, not added to, so calling the function again does not make the count grow.
    g.nb_listes_discrimination = kSeriesIntegrees;
}

// Works in two steps: cut the text into words, then look at its very last character to decide
// whether the last word counts. A series that ends in a slash, as the built-in ones do, has its
// last word closed; a text that breaks off on a word character loses that word. So "/am/an/" keeps
// "an", while "/am/an" gives only "am", and a text made of one unclosed word gives an empty list.
// Callers should take the number of words from the list and not assume six: series 46 has seven,
// and an empty or unclosed text can give none.
QStringList mots_de_serie(const QString& serie)
{
    // The cutting follows the word options of the text analysis, and the test after it asks
    // est_car_mot about the last character, so both must agree on what belongs to a word; if one
    // changed alone, a closed word could be dropped or an unclosed one kept. The order of the
    // conditions matters as well: back() may not be called on an empty string, so isEmpty() comes
    // first and stops the test there, and removeLast() needs at least one word in the list, which
    // the last condition makes sure of.
    QStringList mots = decouper(serie, OptionsMots::mots());
    // The words come whole only when something closes them.
    if (!serie.isEmpty() && est_car_mot(serie.back()) && !mots.isEmpty())
        mots.removeLast();
    // At most one word, the last, has been taken off; the others stay as they were cut and in the
    // order of the text. Nothing here changes capitals, sorts the words or removes a repeated one,
    // so a caller that needs distinct words has to check for that itself. The list belongs to the
    // caller, and changing it does not alter the series text it came from.
    return mots;
}

} // namespace tav
